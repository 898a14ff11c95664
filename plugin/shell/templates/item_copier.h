#pragma once

#include <set>
#include <string>
#include <vector>

#include "common/data/naming/data_url.h"
#include "common/utility/wait_cursor.h"

namespace lumbra {

class CGDataBase;
class CQelDataIdentifier;
class CQelDataTmplItem;

/// Copies the classes of one template into a database or a dataset. It overwrites nothing without asking, and remembers
/// an answer that the user gives for all.
class ItemCopier {
 public:
  /// `source` is null for a template without data. A `single` item is asked about with fewer options.
  ItemCopier(CGDataBase* source, std::string_view target_url, bool single)
      : source_(source), target_(target_url), single_(single) {}

  /// Sets the item's result URL when it is copied. False when the whole copy is to end.
  bool Copy(CQelDataTmplItem& item, std::string_view class_name);
  void ReportFailures() const;

 private:
  enum class Choice { kCancel, kOverwrite, kOverwriteAll, kRename, kRenameAll };

  /// False when the user cancels.
  bool SettleCollision(CQelDataUrl& destination);
  Choice Ask(const CQelDataUrl& taken, const CQelDataUrl& free);
  bool WouldOverwriteOthers(const CQelDataIdentifier& source, const CQelDataUrl& destination) const;

  CGDataBase* source_;
  CQelDataUrl target_;
  bool single_;
  CQelWaitCursor waiting_;
  Choice last_choice_ = Choice::kCancel;
  std::set<int32_t> created_ids_;
  std::vector<std::string> failed_urls_;
};

}  // namespace lumbra
