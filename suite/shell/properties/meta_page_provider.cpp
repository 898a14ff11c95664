/*
 * Describes one stored class on pages for the metadata sheet, and enters the provider in the
 * settings registry. Initialize opens the class and reads its structure; the page count and the
 * pages depend on both, so it has to come first. RegisterClassMetaProvider then writes the ProgID
 * under the data type of each kind for which a class can be made.
 */
#include "suite/shell/properties/meta_page_provider.h"

#include <fmt/format.h>

#include <QFormLayout>
#include <QLabel>

#include "common/data/host/data_types.h"
#include "platform/geodb/classes/table_class.h"
#include "platform/object/class_registry.h"
#include "platform/object/object.h"
#include "platform/os/settings_registry.h"
#include "suite/shell/data/field_table.h"
#include "suite/shell/properties/class_facts.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

constexpr Guid CLSID_ClassMetaProvider = "A4E81F27-6D3B-4C95-8F10-B72C5D09E6A3"_guid;
constexpr std::string_view kProgId = "Lumbra.ClassMetaProvider.1";

QWidget* MakeFactsPage(CStoredCls& cls, QWidget* parent) {
  auto* const page = MakeChild<QWidget>(parent);
  page->setWindowTitle(QObject::tr("常规"));

  auto* const form = MakeChild<QFormLayout>(page);
  form->setHorizontalSpacing(20);
  form->setVerticalSpacing(10);
  for (const ClassFact& fact : FactsOf(cls)) {
    auto* const value = MakeChild<QLabel>(ToQt(fact.value), page);
    // Values are shown as they stand; by default a label would render text that looks like markup.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    form->addRow(ToQt(fact.name) + ":", value);
  }
  return page;
}

QWidget* MakeFieldsPage(const CATT_STRU& structure, QWidget* parent) {
  auto* const page = MakeChild<FieldTable>(structure, /*read_only=*/true, parent);
  page->setWindowTitle(QObject::tr("字段"));
  return page;
}

/// Describes a class of any kind: its facts, and its fields when it has any. Its pages hold copies, and may outlive it.
class ClassMetaProvider final : public Object<ClassMetaProvider, IMetaPageProvider> {
 public:
  HRESULT Initialize(const MetaContext& context) override {
    cls_ = OpenClass(context.database, context.class_id);
    // Emptied first, so that a provider initialised again does not keep the fields of its former
    // class. A class that did not open, or is no CTableCls, leaves it empty.
    structure_ = {};
    if (dynamic_cast<CTableCls*>(cls_.get())) cls_->att_GetStru(&structure_);
    return OkOrFalse(cls_ != nullptr);
  }

  HRESULT GetPageCount(int32_t* count) override { return Give(count, PageCount()); }

  HRESULT GetPage(int32_t index, QWidget* parent, QWidget** page) override {
    Give(page, nullptr);
    if (!page || index < 0 || index >= PageCount()) return S_FALSE;
    return Give(page, index == 0 ? MakeFactsPage(*cls_, parent) : MakeFieldsPage(structure_, parent));
  }

 private:
  // Gives 0 without a class, 1 for a class without fields and 2 for one with fields. So index 0 is
  // the facts page, and index 1 passes the check in GetPage only when there are fields to list.
  int32_t PageCount() const { return (cls_ ? 1 : 0) + (structure_.fields.empty() ? 0 : 1); }

  std::unique_ptr<CStoredCls> cls_;
  CATT_STRU structure_;
};

const Module kModule{ClassOf<ClassMetaProvider>(CLSID_ClassMetaProvider, kProgId)};

}  // namespace

void RegisterClassMetaProvider() {
  for (int32_t kind = 1; kind <= SpaceKind::kCadClass; ++kind) {
    if (!MakeClass(kind)) continue;

    const std::string key = fmt::format("{}\\{}\\{}", kDataTypesKey, DataTypeOfKind(kind).ToString(), kProgId);
    // A key that already has its text is left alone, so registering again does not overwrite it.
    if (!ReadSetting(key, "")) WriteSetting(key, "", "类的元数据");
  }
}

}  // namespace lumbra
