#include "plugin/shell/dialogs/meta_sheet.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "common/data/host/data_types.h"
#include "platform/object/class_registry.h"
#include "suite/shell/properties/meta_page_provider.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

class CMetaSheet final : public QDialog {
 public:
  CMetaSheet(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    resize(600, 460);

    auto* const layout = MakeChild<QVBoxLayout>(this);
    layout->addWidget(pages_);
    layout->addWidget(MakeDialogButtons(*this, QDialogButtonBox::Close));
  }

  void AddPagesOf(IMetaPageProvider& provider) {
    int32_t count = 0;
    provider.GetPageCount(&count);
    for (int32_t index = 0; index < count; ++index) {
      QWidget* page = nullptr;
      provider.GetPage(index, pages_, &page);
      if (page) pages_->addTab(page, page->windowTitle());
    }
  }

 private:
  QTabWidget* pages_ = MakeChild<QTabWidget>(this);
};

/// Those that are registered for the type and can be created.
std::vector<Ref<IMetaPageProvider>> ProvidersFor(const Guid& type) {
  std::vector<std::string> prog_ids;
  AptGetTypeProgID(type.ToString(), prog_ids);

  std::vector<Ref<IMetaPageProvider>> providers;
  for (const std::string& prog_id : prog_ids) {
    Guid class_id;
    if (!AptProgID2Guid(prog_id, class_id)) continue;
    if (const auto provider = CreateInstance<IMetaPageProvider>(class_id)) providers.push_back(provider);
  }
  return providers;
}

}  // namespace

void ShowMetaSheet(CGDataBase& database, CObjectSpace* cls) {
  tagQelDataType type;
  if (!DTGetDataType(cls, type)) return;

  // The providers must outlive their pages, and so the sheet.
  const std::vector<Ref<IMetaPageProvider>> providers = ProvidersFor(type.type);
  CMetaSheet sheet(QObject::tr("元数据"), DialogParent());
  for (const Ref<IMetaPageProvider>& provider : providers) {
    provider->Initialize({&database, type.class_id});
    sheet.AddPagesOf(*provider);
  }
  RunDialog(sheet);
}

}  // namespace lumbra
