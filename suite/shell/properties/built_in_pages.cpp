/*
 * Lays out the property pages of the map and of a layer. A fill function builds editors over the
 * fields of one settings object, and `SettingsPage` joins that settings type, a title and the fill
 * function into a page. The editors work on references into the settings, so the settings must
 * outlive the widgets. The fill functions return nothing and do not touch the layer: edits gather
 * in the settings until their `WriteTo` checks them and passes them on. Small helpers shared by
 * the pages build groups, hints, scale boxes and switched rows.
 */
#include "suite/shell/properties/built_in_pages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "platform/framework/pane_kit.h"
#include "platform/geodb/kinds.h"
#include "platform/geometry/spatial_reference.h"
#include "platform/object/class_registry.h"
#include "suite/shell/properties/layer_settings.h"
#include "suite/shell/properties/map_settings.h"
#include "suite/shell/properties/settings_page.h"
#include "suite/shell/shell_calls.h"
#include "suite/widgets/value_editors.h"

namespace lumbra {
namespace {

// The titles are template arguments of `SettingsPage`, so they have to be constants with static
// storage; a local string would not do.
constexpr std::string_view kGeneralTitle = "配置属性\\常规";
constexpr std::string_view kDisplayTitle = "配置属性\\显示";
constexpr std::string_view kLabelTitle = "配置属性\\标注";
constexpr std::string_view kFilterTitle = "配置属性\\过滤";
constexpr std::string_view kNoteTitle = "配置属性\\动态注记";
constexpr std::string_view kLoginTitle = "配置属性\\数据连接";

// The numbers are the layer's own state values, not positions in the list, so the order here can
// change without changing what is stored.
constexpr NamedValue kStates[] = {{kLayerInvisible, "关闭"},
                                  {kLayerVisible, "锁定 (仅显示)"},
                                  {kLayerSelectable, "可选择"},
                                  {kLayerEditable, "打开 (可编辑)"},
                                  {kLayerActive, "当前编辑"}};
constexpr NamedValue kRegionFills[] = {{0, "仅填充"}, {1, "仅边线"}, {2, "填充和边线"}};
// -1 is what `DisplaySettings` puts in a choice that the layer leaves to the map, and its
// `WriteTo` takes a value of 0 or more as chosen. The entry that follows the map must therefore
// stay negative.
constexpr NamedValue kShownChoices[] = {{-1, "跟随地图"}, {1, "显示"}, {0, "不显示"}};
constexpr NamedValue kGrowthChoices[] = {{-1, "跟随地图"}, {1, "随图缩放"}, {0, "固定 (毫米)"}};

constexpr NamedValue kDisplayModes[] = {{0, "不显示符号"}, {1, "显示符号"}};

constexpr int kLastLabelLevel = 8;
constexpr int kLargestNoteSize = 200;
constexpr int kLargestLabelHeight = 200;
constexpr int kLargestReduceStep = 1000;
// Keeps a newly typed symbol scale above zero.
constexpr double kSmallestSymbolScale = 1e-6;

const ValueEditors kEdit;

// Returns the form so that the caller can add rows at once. The form is installed on the group box
// and the group box goes to the page's widget, so the reference holds as long as the page does.
QFormLayout& AddGroup(QVBoxLayout& page, const QString& title) {
  auto* const group = MakeChild<QGroupBox>(title);
  page.addWidget(group);
  return *MakeChild<QFormLayout>(group);
}

// Takes its colour from the palette's placeholder role rather than a fixed grey, so that it stays
// readable when the theme changes.
QLabel* Hint(const QString& text) {
  auto* const hint = MakeChild<QLabel>(text);
  hint->setWordWrap(true);
  hint->setForegroundRole(QPalette::PlaceholderText);
  return hint;
}

/// A box for a display scale, with a button that takes the view's.
QWidget* ScaleEditor(double& scale) {
  NumberEdit* const box = kEdit.Number(scale);
  auto* const button = MakeChild<QToolButton>();
  button->setText("取当前比率");
  // The box is the context of the connection, which ends with it, so the captured pointer is not
  // used after the box is gone.
  QObject::connect(button, &QToolButton::clicked, box, [box] {
    // Goes through the box and not straight to `scale`, because the box would not show a direct
    // write. The cast rounds to about seven significant digits. When the view gives no scale, the
    // box keeps its number.
    if (double current = 0; CLGetCurrScale(&current)) box->setValue(static_cast<float>(current));
  });

  auto* const editor = MakeChild<QWidget>();
  auto* const row = MakeChild<QHBoxLayout>(editor);
  // The row sits inside a widget of its own, whose default margins would push the box out of line
  // with the other rows.
  row->setContentsMargins({});
  row->addWidget(box, /*stretch=*/1);
  row->addWidget(button);
  return editor;
}

// Used both for a whole layer and for its labels. Equal limits, such as the initial 0 and 0, mean
// no limit, which is why the checks in `WriteTo` refuse a maximum below the minimum but not one
// equal to it.
void AddScaleLimits(QVBoxLayout& page, double& minimum, double& maximum) {
  QFormLayout& form = AddGroup(page, "显示范围");
  form.addRow("最小显示比率:", ScaleEditor(minimum));
  form.addRow("最大显示比率:", ScaleEditor(maximum));
  form.addRow(Hint("显示比率是每个地图单位所占的像素数。两个比率相等时不作限制。"));
}

// The check box takes the place of the row's label, so one row holds both the switch and the value
// that it governs.
void AddSwitchedRow(QFormLayout& form, const QString& label, bool& on, QWidget* editor) {
  QCheckBox* const box = kEdit.Switch(label, on);
  form.addRow(box, EnabledBy(box, editor));
}

// `Record` is deduced from the symbol, so the same call serves point, line and region records, and
// `kEdit.Symbol` gets the record in its own type.
template <class Record>
void AddSymbolRow(QFormLayout& form, const QString& label, SpareSymbol<Record>& symbol) {
  AddSwitchedRow(form, label, symbol.used, kEdit.Symbol(symbol.record));
}

void FillGeneral(QVBoxLayout& page, GeneralSettings& settings) {
  GeneralSettings::Values& values = settings.values;
  QFormLayout& form = AddGroup(page, "图层");
  form.addRow("名称(&N):", kEdit.Text(values.name));
  form.addRow("状态(&S):", kEdit.Choice(values.state, kStates));
  // The lower bound gives way to a smaller stored scale. A stored 2 gives a bound of 0.000001, but
  // a stored 0 gives a bound of 0, so the value that the layer already has stays within the range
  // of the box.
  form.addRow("符号比例(&Y):", kEdit.Number(values.symbol_scale, std::min(kSmallestSymbolScale, values.symbol_scale)));

  if (!settings.source.empty()) {
    auto* const source = MakeChild<QLineEdit>(ToQt(settings.source));
    source->setReadOnly(true);
    // A line edit leaves the cursor behind the text it is given and scrolls there. Moving it to
    // the start shows the beginning of a long URL.
    source->setCursorPosition(0);
    form.addRow("数据源:", source);
  }
  AddScaleLimits(page, values.scales.minimum, values.scales.maximum);
}

// The rows depend on the geometry of the class. While that is unknown, `Holds` is true for the
// three kinds, so the point, line and region rows appear together.
void FillSymbols(QFormLayout& form, DisplaySettings& settings) {
  DisplayOptions& options = settings.options;
  form.addRow("透明度 %(&T):", kEdit.Number(options.transparency, 0, 100));

  if (settings.Holds(SimpleGeometry::kPoint)) AddSymbolRow(form, "统一点符号", options.point);
  if (settings.Holds(SimpleGeometry::kLine)) {
    AddSymbolRow(form, "统一线型", options.line);
    AddSymbolRow(form, "显示线方向", options.direction);
    // The step starts at 1 and stays in the box's range even while the switch is off; `WriteTo`
    // stores the switch and the step as separate properties.
    AddSwitchedRow(form, "抽稀显示，步长", options.reduce_lines,
                   kEdit.Number(options.reduce_step, 1, kLargestReduceStep));
  }
  if (settings.Holds(SimpleGeometry::kRegion)) {
    AddSymbolRow(form, "统一区填充", options.region);
    form.addRow("区显示方式(&F):", kEdit.Choice(options.region_fill, kRegionFills));
    form.addRow("区边线(&B):", kEdit.Symbol(options.region_border));
  }
}

void FillDisplay(QVBoxLayout& page, DisplaySettings& settings) {
  DisplayOptions& options = settings.options;
  FillSymbols(AddGroup(page, "符号"), settings);

  // These four are the `DriverChoice` options. The page edits only their `value`; `used` is worked
  // out from it in `DisplaySettings::WriteTo`.
  QFormLayout& drawing = AddGroup(page, "绘制");
  drawing.addRow("符号化(&S):", kEdit.Choice(options.symbols_shown.value, kShownChoices));
  drawing.addRow("符号大小(&Z):", kEdit.Choice(options.sizes_grow.value, kGrowthChoices));
  drawing.addRow("笔宽(&P):", kEdit.Choice(options.pens_grow.value, kGrowthChoices));
  drawing.addRow("坐标点(&V):", kEdit.Choice(options.axis_points.value, kShownChoices));

  // The two limits are independent: either can be on alone, and nothing compares them. With 0.5 in
  // the first and 10 in the second, line widths go below 0.5 pixels per map unit, and symbols and
  // widths stop growing above 10.
  QFormLayout& limits = AddGroup(page, "随显示比率变化");
  AddSwitchedRow(limits, "小于此比率时不显示线宽", options.no_symbols.used, ScaleEditor(options.no_symbols.scale));
  AddSwitchedRow(limits, "大于此比率时不再放大符号与线宽", options.constant_size.used,
                 ScaleEditor(options.constant_size.scale));
}

/// Lists the fields, and takes a braced list of several as typed.
QComboBox* LabelFieldEditor(LabelPageSettings& settings) {
  auto* const box = MakeChild<QComboBox>();
  box->setEditable(true);
  // The order of these steps matters. The first item added to an empty combo box becomes current
  // and fills the edit text, so the stored text is set after the items. The connection comes last,
  // since otherwise filling the list would overwrite the stored spec with the name of the first
  // field.
  for (const std::string& field : settings.fields) box->addItem(ToQt(field));
  box->setEditText(ToQt(settings.record.spec));
  QObject::connect(box, &QComboBox::editTextChanged,
                   [&settings](const QString& text) { settings.record.spec = FromQt(text.trimmed()); });
  return box;
}

void FillLabels(QVBoxLayout& page, LabelPageSettings& settings) {
  QCheckBox* const enabled = kEdit.Switch("显示标注(&E)", settings.enabled);
  // The layout is made on the widget that `EnabledBy` gives back, and `parentWidget` finds that
  // widget again for the page. Whatever is added to `body` is thus switched as a whole, because Qt
  // disables children along with their parent.
  auto* const body = MakeChild<QVBoxLayout>(EnabledBy(enabled, MakeChild<QWidget>()));
  body->setContentsMargins({});
  page.addWidget(enabled);
  page.addWidget(body->parentWidget());

  LabelRecord& record = settings.record;
  QFormLayout& text = AddGroup(*body, "文字");
  text.addRow("标注字段(&F):", LabelFieldEditor(settings));
  // The example has two parts divided by the bar. With a 管径 of 300 and a 材质 of 铸铁, the first gives
  // DN300, and the second gives 铸铁 with neither prefix nor suffix.
  text.addRow("", Hint("多个字段写作 {前缀,字段,后缀|...}，如 {DN,管径,|,材质,}"));
  text.addRow("字高，像素(&H):", kEdit.Number(record.height, 1, kLargestLabelHeight));
  text.addRow("颜色(&C):", kEdit.ColorNumber(record.color));
  text.addRow("光晕(&L):", kEdit.ColorNumber(record.halo_color, "无"));

  QFormLayout& placing = AddGroup(*body, "避让");
  placing.addRow("优先级，1 最先(&P):", kEdit.Number(settings.level, 1, kLastLabelLevel));
  placing.addRow(kEdit.Switch("避开点符号", settings.avoids_points));
  // These limits belong to the label record and are separate from the layer's own on the general
  // page.
  AddScaleLimits(*body, record.min_scale, record.max_scale);
}

/// Lists the fields, and takes what is typed.
QComboBox* FieldEditor(std::string& field, const std::vector<std::string>& fields) {
  auto* const box = MakeChild<QComboBox>();
  box->setEditable(true);
  for (const std::string& name : fields) box->addItem(ToQt(name));
  // Set after the items and before the connection, for the same reason as in `LabelFieldEditor`.
  box->setEditText(ToQt(field));
  // The text is not matched against the list, so a name that the class lacks is accepted here.
  QObject::connect(box, &QComboBox::editTextChanged, [&field](const QString& text) { field = FromQt(text.trimmed()); });
  return box;
}

/// Four boxes for a rectangle, with a button that takes the view's.
QWidget* RectangleEditor(D_RECT& rectangle) {
  auto* const editor = MakeChild<QWidget>();
  auto* const grid = MakeChild<QFormLayout>(editor);
  grid->setContentsMargins({});
  // The order has to match `corners` below, which the button copies by index. The explicit lower
  // bound lets coordinates be negative.
  NumberEdit* const boxes[] = {
      kEdit.Number(rectangle.xmin, -NumberEdit::kLargest), kEdit.Number(rectangle.ymin, -NumberEdit::kLargest),
      kEdit.Number(rectangle.xmax, -NumberEdit::kLargest), kEdit.Number(rectangle.ymax, -NumberEdit::kLargest)};
  grid->addRow("最小 X:", boxes[0]);
  grid->addRow("最小 Y:", boxes[1]);
  grid->addRow("最大 X:", boxes[2]);
  grid->addRow("最大 Y:", boxes[3]);

  auto* const button = MakeChild<QToolButton>();
  button->setText("取当前视图范围");
  // The array of pointers is captured by value, since the local one is gone by the time of a
  // click. The form makes the boxes children of `editor`, so the connection ends with them.
  QObject::connect(button, &QToolButton::clicked, editor, [boxes] {
    if (D_RECT view; CLGetCurrRect(&view)) {
      const double corners[] = {view.xmin, view.ymin, view.xmax, view.ymax};
      for (size_t i = 0; i < std::size(corners); ++i) boxes[i]->setValue(corners[i]);
    }
  });
  grid->addRow("", button);
  return editor;
}

void FillFilter(QVBoxLayout& page, FilterSettings& settings) {
  FilterSettings::Values& values = settings.values;
  QFormLayout& attributes = AddGroup(page, "属性过滤");
  QComboBox* const fields = MakeChild<QComboBox>();
  for (const std::string& name : settings.fields) fields->addItem(ToQt(name));
  QLineEdit* const condition = kEdit.Text(values.condition);
  // `textActivated` comes from the user's choice and not from filling the list, and it comes again
  // when the same field is picked twice. The name goes in at the cursor with a space after it, so
  // that an operator can be typed next.
  QObject::connect(fields, &QComboBox::textActivated, condition, [condition](const QString& field) {
    condition->insert(field + " ");
    condition->setFocus();
  });
  attributes.addRow("条件(&C):", condition);
  attributes.addRow("插入字段(&F):", fields);
  attributes.addRow(Hint("如 管径 >= 300 AND 材质 = '铸铁'。"));

  QFormLayout& area = AddGroup(page, "空间过滤");
  // The saved polygon is only mentioned: it stays in force unless the user turns the rectangle on.
  if (settings.HasPolygon()) area.addRow(Hint("图层已有多边形过滤范围；设定矩形将取代它。"));
  QCheckBox* const by_rectangle = kEdit.Switch("只显示矩形范围内的要素(&R)", values.by_rectangle);
  // A saved rectangle locks the switch on, because `WriteTo` refuses to take a spatial filter
  // away. Its corners and the two options below can still be changed.
  by_rectangle->setEnabled(!settings.HasRectangle());
  area.addRow(by_rectangle);
  auto* const details = MakeChild<QWidget>();
  auto* const form = MakeChild<QFormLayout>(details);
  form->setContentsMargins({});
  form->addRow(RectangleEditor(values.rectangle));
  form->addRow(kEdit.Switch("按外包矩形判断(&B)", values.by_bounds));
  form->addRow(kEdit.Switch("仅完全在范围内者(&I)", values.inside_only));
  area.addRow(EnabledBy(by_rectangle, details));
  // Drawing does not apply the filter; only the network uses it, for its graded display.
  page.addWidget(
      Hint("过滤条件随图层保存, 但图层绘制时并不按它过滤; 要暂时只显示部分要素, 请用 限制显示。"
           "管网的管线图层在每次绘制时由管网的分级显示写入条件。"));
}

// The display mode stands outside the switched body, as it does not depend on whether notes are
// shown.
void FillNotes(QVBoxLayout& page, NoteSettings& settings) {
  NoteSettings::Values& values = settings.values;
  QFormLayout& display = AddGroup(page, "显示");
  display.addRow("显示方式(&D):", kEdit.Choice(values.display_mode, kDisplayModes));

  QCheckBox* const shown = kEdit.Switch("显示动态注记(&E)", values.shown);
  page.addWidget(shown);
  auto* const body = MakeChild<QVBoxLayout>(EnabledBy(shown, MakeChild<QWidget>()));
  body->setContentsMargins({});
  page.addWidget(body->parentWidget());

  QFormLayout& note = AddGroup(*body, "注记");
  note.addRow("注记字段(&F):", FieldEditor(values.field, settings.fields));
  // The upper bound is that of the 16-bit field that holds the mode.
  note.addRow("方式(&M):", kEdit.Number(values.mode, 0, INT16_MAX));
  note.addRow("字体编号(&O):", kEdit.Number(values.font, 0));
  note.addRow("字高(&H):", kEdit.Number(values.size, 0, kLargestNoteSize));
  note.addRow("颜色(&C):", kEdit.ColorNumber(values.colour));
}

void FillLogin(QVBoxLayout& page, LoginSettings& settings) {
  LoginSettings::Values& values = settings.values;
  QFormLayout& source = AddGroup(page, "数据源");
  source.addRow("数据服务器(&S):", kEdit.Text(values.server));
  source.addRow("数据库编号(&D):", kEdit.Number(values.database_id, 0, INT32_MAX));
  source.addRow("类编号(&C):", kEdit.Number(values.class_id, 0, INT32_MAX));

  QFormLayout& login = AddGroup(page, "登录");
  login.addRow("用户名(&U):", kEdit.Text(values.login));
  // Edits `new_password`, which starts empty, so the stored password does not reach the widget.
  // The placeholder tells whether there is one.
  QLineEdit* const password = kEdit.Text(settings.new_password);
  password->setEchoMode(QLineEdit::Password);
  password->setPlaceholderText(settings.HasPassword() ? "已有密码，留空则不更改" : "无密码");
  login.addRow("新密码(&P):", password);
  page.addWidget(Hint("图层按数据 URL 连接时不用这些设定。更改在图层下次连接数据时生效，例如重新打开工程后。"));
}

// Gives one of three texts: help for blank input, the name of a reference that can be read, or a
// message that it cannot. The map page shows it below the target.
QString NameOfReference(const QString& typed) {
  if (typed.trimmed().isEmpty()) return "可键入 EPSG 代码 (如 EPSG:4547)、WKT 或 PROJ 字符串。";

  const std::optional<MAP_SRSstruct> reference = MAP_SRSstruct::From(FromQt(typed.trimmed()));
  return reference ? ToQt(reference->Name()) : "无法识别的坐标系";
}

void FillMap(QVBoxLayout& page, MapSettings& settings) {
  QFormLayout& map = AddGroup(page, "地图");
  map.addRow("名称(&N):", kEdit.Text(settings.name));
  map.addRow("描述(&D):", kEdit.Text(settings.description));

  QLineEdit* const target = kEdit.Text(settings.target);
  // Worked out once here, so that the stored target has its name before the user edits anything.
  QLabel* const target_name = Hint(NameOfReference(target->text()));
  // Not at each key: the search for a half-typed name is slow.
  QObject::connect(target, &QLineEdit::editingFinished, target_name,
                   [=] { target_name->setText(NameOfReference(target->text())); });

  QFormLayout& projection = AddGroup(page, "投影");
  // The target is not tied to this switch and can be entered while projection is off.
  projection.addRow(kEdit.Switch("动态投影：把各图层投影到目标坐标系显示(&P)", settings.projected));
  projection.addRow("目标坐标系(&T):", target);
  projection.addRow("", target_name);
}

const Module kModule{ClassOf<SettingsPage<GeneralSettings, kGeneralTitle, FillGeneral>>(CLSID_GeneralLayerPage)};

}  // namespace

// The map page shares its title with the general page of a layer but edits `MapSettings`. In these
// lines the fill function must take the very settings type named beside it.
Ref<IUnknown> CreateMapPage() { return SettingsPage<MapSettings, kGeneralTitle, FillMap>::Create(); }
Ref<IUnknown> CreateDisplayPage() { return SettingsPage<DisplaySettings, kDisplayTitle, FillDisplay>::Create(); }
Ref<IUnknown> CreateLabelPage() { return SettingsPage<LabelPageSettings, kLabelTitle, FillLabels>::Create(); }
Ref<IUnknown> CreateFilterPage() { return SettingsPage<FilterSettings, kFilterTitle, FillFilter>::Create(); }
Ref<IUnknown> CreateNotePage() { return SettingsPage<NoteSettings, kNoteTitle, FillNotes>::Create(); }
Ref<IUnknown> CreateLoginPage() { return SettingsPage<LoginSettings, kLoginTitle, FillLogin>::Create(); }

}  // namespace lumbra
