#pragma once

#include <string>
#include <string_view>

#include "plugin/shell/typed_props.h"

namespace lumbra {

/// One class that a template carries. Items below an item are stored and shown, but their data is never touched.
class CQelDataTmplItem : public CQelPropReference {
 public:
  /// Appends a child whose class the next save copies into the template. Null for an invalid URL.
  CQelDataTmplItem* AddItemFromUrl(std::string_view url);
  /// Deletes a child; false for any other item.
  bool RemoveItem(const CQelDataTmplItem* item) { return items.Remove(item); }

  /// The project group that the item goes into; nothing for a name without "/".
  std::optional<std::string> GroupName() const;
  /// What the created class is called unless the user says otherwise.
  std::string ShortName() const;

  /// "class" or "group/class".
  CQelProp<std::string> name{*this, "m_strName"};
  // The class inside the template's data.
  CQelProp<int32_t, VT_I4> class_kind{*this, "m_nXClsType"};
  CQelProp<std::string> class_name{*this, "m_strXClsName"};
  CQelPropArray<CQelDataTmplItem> items{*this, "m_arrChildren"};

  // The rest is not stored.
  std::string source_url;    ///< The class that is still to be imported. It may carry a login.
  std::string display_path;  ///< "dataset/class", once the template's data is open.
  std::string result_url;    ///< What the last instantiation created.
  bool removed = false;      ///< The next save takes the item and its class out.
  bool structure_only = true;
};

}  // namespace lumbra
