#pragma once

#include <string>

#include "platform/object/unknown.h"

class QWidget;

namespace lumbra {

/// One page of a property sheet.
///
/// The sheet calls `SetObject` and `get_Title` when it opens. When the user first turns to the page it calls
/// `CreatePage` and then `Refresh`, which is the first fill. `Apply` comes only after that. The sheet destroys the
/// page's window before it releases the page.
struct IRLIPropertyPage : Interface<"076BAC46-82A6-4D71-A82A-39DBF553FF27"_guid> {
  /// `parent` owns the window. Null when it could not be made.
  virtual HRESULT CreatePage(QWidget* parent, QWidget** page) = 0;
  /// Writes the page's settings to the object: S_FALSE when that changed nothing. A failure, which the page has
  /// explained, keeps the sheet open on it.
  virtual HRESULT Apply() = 0;
  /// S_FALSE when the page is not for such an object; the sheet then leaves it out.
  virtual HRESULT SetObject(IUnknown* object) = 0;
  /// The page's place in the sheet's tree, with backslashes between the levels.
  virtual HRESULT get_Title(std::string* title) = 0;
  /// Fills the page from the object.
  virtual HRESULT Refresh() = 0;
};

}  // namespace lumbra
