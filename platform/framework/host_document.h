#pragma once

#include <string>
#include <string_view>

#include "platform/framework/document_item.h"
#include "platform/framework/map_view.h"

namespace lumbra {

/// The top item of a document tree.
struct IHostDocument : Interface<"FB8B0B48-1C22-4A29-B3E0-9B874D26E89E"_guid> {
  /// The item that the user works on; null for none.
  virtual HRESULT SetCurrentItem(IDocumentItem* item) = 0;
  virtual HRESULT GetCurrentItem(Ref<IDocumentItem>* item) = 0;
};

/// How items tell their document of changes: after the change, except that a removal is told just before it.
struct IHostDocumentEvents : Interface<"1699670E-F0D2-4849-AAFF-2BEE6C91C4B2"_guid> {
  /// The value of a removed property is empty.
  virtual HRESULT OnItemPropertyChanged(IDocumentItem* item, std::string_view name, const Variant& value) = 0;
  virtual HRESULT OnItemInserted(IDocumentItem* item, IDocumentGroupItem* parent) = 0;
  virtual HRESULT OnItemRemoved(IDocumentItem* item, IDocumentGroupItem* parent) = 0;
};

/// A document as a file that is open in a view.
struct IHostDocumentRoot : Interface<"E1E11822-0962-4989-A335-36B7DE79F88B"_guid> {
  /// The document's file; empty until it has one.
  virtual HRESULT get_PathName(std::string* path) = 0;
  virtual HRESULT put_PathName(std::string_view path) = 0;

  /// Null without one. The document does not keep its view alive.
  virtual HRESULT get_ActiveView(Ref<IMapView>* view) = 0;
  virtual HRESULT put_ActiveView(IMapView* view) = 0;

  /// Whether the maps draw their marks.
  virtual HRESULT get_ShowMarks(bool* show) = 0;
  virtual HRESULT put_ShowMarks(bool show) = 0;
};

/// The view of the document that `item` lies in, or null.
Ref<IMapView> ActiveViewOf(IUnknown* item);

/// The document that the user works on; null on a server. Being current does not keep a document alive.
Ref<IHostDocumentRoot> g_GetDocument();
void SetCurrentDocument(IHostDocumentRoot* document);

}  // namespace lumbra
