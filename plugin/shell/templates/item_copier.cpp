#include "plugin/shell/templates/item_copier.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/data/copy/class_copy.h"
#include "common/data/naming/data_identifier.h"
#include "platform/object/text.h"
#include "plugin/shell/templates/template_item.h"

namespace lumbra {
namespace {

std::string Shown(const CQelDataUrl& url) { return url.Format(/*without_login=*/true); }

}  // namespace

bool ItemCopier::Copy(CQelDataTmplItem& item, std::string_view class_name) {
  const CQelDataIdentifier source(source_, item.class_name.value, item.class_kind.value, /*open=*/true);
  if (!source.object) return !single_;

  // Without a name of its own the copy takes the source's, and the question is about the class of that name.
  CQelDataUrl destination = target_;
  destination.class_name = class_name.empty() ? source.class_name : class_name;
  if (destination.dataset.empty()) destination.dataset = source.dataset;
  destination.SetXClsType(item.class_kind.value);
  destination.FormatUrl();

  if (!SettleCollision(destination)) return false;
  tagQelDataCopyOption options;
  if (WouldOverwriteOthers(source, destination)) options.flags = options.kRenameIfExists;
  const int32_t id = CSCopyUrlToUrl(source.url, destination.text(), &options);

  if (id > 0) {
    item.result_url = destination.text();
    created_ids_.insert(id);
  } else {
    failed_urls_.push_back(Shown(destination));
  }
  return true;
}

void ItemCopier::ReportFailures() const {
  if (!failed_urls_.empty()) _uiMsgWarning("在创建以下数据时发生错误\n" + Join(failed_urls_, "\n"));
}

bool ItemCopier::SettleCollision(CQelDataUrl& destination) {
  if (last_choice_ == Choice::kOverwriteAll || !destination.IsExist()) return true;

  // Only the name that is taken, of the class or else of the dataset, is replaced: the rest of the renamed URL tells
  // where the item in the way lies.
  const CQelDataUrl renamed = CQelDataUrl(destination).RenameIfExist();
  CQelDataUrl free = destination;
  if (free.IsXCls()) {
    free.class_name = renamed.class_name;
  } else {
    free.dataset = renamed.dataset;
  }
  free.FormatUrl();
  if (last_choice_ != Choice::kRenameAll) last_choice_ = Ask(destination, free);

  if (last_choice_ == Choice::kRename || last_choice_ == Choice::kRenameAll) destination = free;
  return last_choice_ != Choice::kCancel;
}

ItemCopier::Choice ItemCopier::Ask(const CQelDataUrl& taken, const CQelDataUrl& free) {
  OptionQuestion question{"数据已存在", fmt::format("目标数据 {} 已存在，是否覆盖？", Shown(taken))};
  std::vector<Choice> choices{Choice::kCancel};
  const auto offer = [&](Choice choice, std::string text) {
    choices.push_back(choice);
    question.options.push_back(std::move(text));
  };

  offer(Choice::kOverwrite, single_ ? "覆盖该数据(&O)" : "覆盖一次(&O)");
  if (!single_) offer(Choice::kOverwriteAll, "全部覆盖(&W)");
  offer(Choice::kRename, "重命名为(&R)\n" + Shown(free));
  if (!single_) offer(Choice::kRenameAll, "自动重命名(&M)");

  const size_t answer = _uiOptionDialog(question);
  waiting_.Restore();
  return answer < choices.size() ? choices[answer] : Choice::kCancel;
}

/// A network brings its members along under their own names. They may take the place of what this copy made, and of the
/// members of a network that the user agreed to overwrite, but of nothing else.
bool ItemCopier::WouldOverwriteOthers(const CQelDataIdentifier& source, const CQelDataUrl& destination) const {
  auto* const network = dynamic_cast<CGeomNetCls*>(source.object);
  if (!network) return false;

  const CQelDataIdentifier target(destination.text(), /*open=*/true);
  if (!target.database_object) return false;

  const auto* const replaced = dynamic_cast<CGeomNetCls*>(target.object);
  return std::ranges::any_of(network->GetMemberSFeatureCls(), [&](const std::shared_ptr<CSFeatureCls>& member) {
    const int32_t taken = target.database_object->xcls_IsExist(SpaceKind::kSimpleFeatureClass, member->GetSpaceName());
    return taken > 0 && !created_ids_.contains(taken) && !(replaced && replaced->GetFCls(taken));
  });
}

}  // namespace lumbra
