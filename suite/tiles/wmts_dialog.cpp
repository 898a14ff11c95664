/*
 * Asks for a service's address, layer and matrix set in a modal form and builds the layer's URL
 * from them. Each edit builds the URL anew to decide whether OK is enabled, and accepting builds
 * it once more from the same fields.
 */
#include "suite/tiles/wmts_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "lumbra/document/interfaces/image_layer.h"
#include "platform/os/encoding.h"
#include "suite/tiles/tile_source.h"
#include "suite/widgets/dialogs.h"
#include "suite/widgets/qt_types.h"

namespace lumbra {
namespace {

// Trimmed, so an address of spaces alone counts as empty.
std::string TextOf(const QLineEdit& edit) { return FromQt(edit.text().trimmed()); }

}  // namespace

std::optional<std::string> AskForWmtsUrl() {
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(QObject::tr("添加 WMTS 服务"));
  dialog.setMinimumWidth(560);

  // Declared after the dialog, these are destroyed before it, so it never deletes them as its
  // children.
  QFormLayout form(&dialog);
  QLineEdit address;
  QLineEdit layer;
  QLineEdit matrix_set("WebMercatorQuad");
  QLabel hint;
  QDialogButtonBox* const buttons = MakeDialogButtons(dialog);
  form.addRow(QObject::tr("服务地址："), &address);
  form.addRow(QObject::tr("图层："), &layer);
  form.addRow(QObject::tr("瓦片矩阵集："), &matrix_set);
  form.addRow(&hint);
  form.addRow(buttons);

  const auto url = [&] { return WmtsUrl(TextOf(address), TextOf(layer), TextOf(matrix_set)); };
  const auto check = [&] {
    // The limit is on the size in GBK, where a Chinese character takes two bytes.
    const bool fits = GbkSize(url()) <= kLongestServerUrl;
    hint.setText(fits ? QObject::tr("地址也可以是瓦片文件夹，或含 {TileMatrix}、{TileRow}、{TileCol} 的模板。")
                      : QObject::tr("地址太长，无法保存在图层中。"));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(fits && !TextOf(address).empty());
  };
  for (QLineEdit* edit : {&address, &layer, &matrix_set}) QObject::connect(edit, &QLineEdit::textChanged, check);
  // No edit has happened yet, so this first call sets the hint and disables OK.
  check();

  return RunDialog(dialog) == QDialog::Accepted ? std::optional(url()) : std::nullopt;
}

}  // namespace lumbra
