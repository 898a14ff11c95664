#pragma once

#include <cstdint>

#include "platform/object/unknown.h"

class QWidget;

namespace lumbra {

class CGDataBase;

/// The class that a provider describes. The database stays open for as long as the provider is used.
struct MetaContext {
  CGDataBase* database = nullptr;
  int32_t class_id = 0;
};

/// Supplies pages of the metadata sheet. Providers are registered by ProgID under the data types that they describe;
/// see "common/data/host/data_types.h".
struct IMetaPageProvider : Interface<"C9267535-EC73-4B64-BBE9-F042D6C86250"_guid> {
  virtual HRESULT Initialize(const MetaContext& context) = 0;
  virtual HRESULT GetPageCount(int32_t* count) = 0;
  /// Makes the page, counted from 0, as a child of `parent`. Its window title names it. Null when there is none.
  virtual HRESULT GetPage(int32_t index, QWidget* parent, QWidget** page) = 0;
};

/// Enters the desktop's own provider for every kind of class. `CLLoadEssendtial` does so.
void RegisterClassMetaProvider();

}  // namespace lumbra
