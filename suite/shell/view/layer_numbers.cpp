#include "suite/shell/view/layer_numbers.h"

#include <fmt/format.h>

#include <QMenu>
#include <algorithm>
#include <charconv>
#include <map>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/group_layer.h"
#include "platform/os/messages.h"
#include "suite/project/project_library.h"
#include "suite/shell/shell_calls.h"
#include "suite/shell/view/map_selector.h"
#include "suite/shell/view/map_view.h"

namespace lumbra {
namespace {

std::vector<Ref<IDataLayer>> DataLayersBehind(IMapLayer& layer) {
  if (const auto numbered = As<IDataLayer>(&layer)) return {numbered};

  std::vector<Ref<IMapLayer>> inner;
  if (const auto cad = As<IDressLayer>(&layer)) {
    Ref<ISFeatureLayer> features;
    Ref<IAnnotationLayer> texts;
    if (cad->get_SFeatureLayer(&features) == S_OK) inner.push_back(features);
    if (cad->get_AnnoLayer(&texts) == S_OK) inner.push_back(texts);
  } else if (const auto file = As<I6XFileLayer>(&layer)) {
    inner = ChildLayersOf(*file);
  }

  std::vector<Ref<IDataLayer>> layers;
  for (const Ref<IMapLayer>& each : inner) {
    if (auto numbered = each.As<IDataLayer>()) layers.push_back(std::move(numbered));
  }
  return layers;
}

std::optional<int32_t> ParseNumber(std::string_view text) {
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? std::optional(number)
                                                                                   : std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string ListedNumbers(const LayerNumbers& numbers) {
  std::string listed;
  for (const LayerNumber& number : numbers.List()) {
    listed += fmt::format("{}{}{}{}", listed.empty() ? "" : ", ", number.number,
                          number.name.empty() ? "" : " " + number.name, number.on ? "" : " (关)");
  }
  return listed.empty() ? "无" : listed;
}

/// What the user typed, read by `parse`; nothing, after telling the user, when it does not read.
template <class Parse>
auto AskForNumbers(const TextQuestion& question, Parse parse) -> decltype(parse(std::string_view())) {
  const std::optional<std::string> text = AskForText(question);
  if (!text) return std::nullopt;
  auto parsed = parse(*text);
  if (!parsed) _uiMsgWarning("无法识别图层号: " + *text);
  return parsed;
}

bool AskForCurrentNumber(const LayerNumbers& numbers) {
  const std::optional<int32_t> number =
      AskForNumbers({.caption = "当前图层号",
                     .prompt = "已有的图层号: " + ListedNumbers(numbers) + "\n新要素的图层号:",
                     .suggestion = std::to_string(numbers.Current())},
                    ParseLayerNumber);
  if (number) numbers.SetCurrent(*number);
  return number.has_value();
}

bool AskForReplacement(const LayerNumbers& numbers) {
  const auto renumbering = AskForNumbers(
      {.caption = "替换图层号", .prompt = "已有的图层号: " + ListedNumbers(numbers) + "\n原图层号和新图层号, 如 2 5:"},
      ParseRenumbering);
  if (renumbering) numbers.Replace(renumbering->first, renumbering->second);
  return renumbering.has_value();
}

bool AskForSelectedNumber(const LayerNumbers& numbers) {
  const std::optional<int32_t> number =
      AskForNumbers({.caption = "修改选中要素的图层号", .prompt = "选中要素的新图层号:"}, ParseLayerNumber);
  if (!number) return false;
  if (numbers.RenumberSelected(*number) == 0) {
    _uiMsgWarning("该图层没有选中的要素。");
    return false;
  }
  return true;
}

}  // namespace

LayerNumbers::LayerNumbers(IMapLayer& layer) : layers_(DataLayersBehind(layer)) {}

std::vector<LayerNumber> LayerNumbers::List() const {
  std::map<int32_t, LayerNumber> listed;
  for (const Ref<IDataLayer>& layer : layers_) {
    layer->LoadLayerNumbers();
    int32_t count = 0;
    layer->get_LayerNoCount(&count);
    for (int32_t index = 0; index < count; ++index) {
      tag_LayerControlOper info;
      if (layer->GetLayerNoInfo(index, &info) != S_OK || listed.contains(info.layer_no)) continue;
      LayerNumber& number = listed[info.layer_no];
      number = {info.layer_no, info.on != 0, {}};
      layer->GetLayerName(info.layer_no, &number.name);  // S_FALSE also with a name.
    }
  }

  std::vector<LayerNumber> numbers;
  for (auto& [_, number] : listed) numbers.push_back(std::move(number));
  return numbers;
}

int32_t LayerNumbers::Current() const {
  int32_t number = 0;
  if (!layers_.empty()) layers_.front()->GetCurLayerNo(&number);
  return number;
}

void LayerNumbers::TurnOnOffAll(bool on) const {
  for (const Ref<IDataLayer>& layer : layers_) layer->TurnOnOffAllLayer(on ? 1 : 0);
}

void LayerNumbers::SetCurrent(int32_t number) const {
  for (const Ref<IDataLayer>& layer : layers_) layer->SetCurLayerNo(number);
}

void LayerNumbers::Replace(int32_t old_number, int32_t new_number) const {
  for (const Ref<IDataLayer>& layer : layers_) {
    layer->ReplaceLayerNo(old_number, new_number);
    layer->LoadLayerNumbers();  // The list still names the old number until the numbers are read again.
  }
}

int64_t LayerNumbers::RenumberSelected(int32_t number) const {
  int64_t renumbered = 0;
  for (const Ref<IDataLayer>& layer : layers_) {
    const auto selection = layer.As<ILayerSelection>();
    const auto selected = selection ? MapSelector::SelectedIn(*selection) : std::nullopt;
    for (const ObjectId id : selected.value_or(std::vector<ObjectId>())) {
      layer->UpdateElementLayerNo(id, number);
      ++renumbered;
    }
    if (selected && !selected->empty()) layer->LoadLayerNumbers();
  }
  return renumbered;
}

std::optional<int32_t> ParseLayerNumber(std::string_view text) { return ParseNumber(Trimmed(text)); }

std::optional<std::pair<int32_t, int32_t>> ParseRenumbering(std::string_view text) {
  text = Trimmed(text);
  for (const std::string_view separator : {"->", ",", "，", " "}) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) continue;
    const auto old_number = ParseLayerNumber(text.substr(0, at));
    const auto new_number = ParseLayerNumber(text.substr(at + separator.size()));
    if (old_number && new_number) return std::pair(*old_number, *new_number);
    return std::nullopt;
  }
  return std::nullopt;
}

void FillLayerNumberMenu(QMenu& menu, MapView& view, CurrentPath current) {
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, current] {
    const Ref<IMapLayer> layer = LayerAt(current);
    const bool numbered = layer && LayerNumbers(*layer).Any();
    for (QAction* action : menu.actions()) action->setEnabled(numbered);
  });
  const auto on_numbers = [&view, current](auto change, bool changes_data) {
    return [&view, current, change, changes_data] {
      const Ref<IMapLayer> layer = ChosenLayer(current);
      if (!layer) return;
      const LayerNumbers numbers(*layer);
      if (!numbers.Any()) {
        _uiMsgWarning("该图层没有图层号。");
        return;
      }
      if (!change(numbers)) return;
      if (changes_data) CXSetDirty(CLGetGlobalQelData(), true);
      view.Invalidate();
    };
  };
  // Only layers that draw as older projects did, without themes, hide what is switched off; so the window says it.
  const auto turning_all = [&view](bool on) {
    return [&view, on](const LayerNumbers& numbers) {
      numbers.TurnOnOffAll(on);
      emit view.StatusChanged(on ? QObject::tr("图层号已全部打开")
                                 : QObject::tr("图层号已全部关闭: 其要素不能再选择; 按专题绘制的图层仍然显示它们"));
      return true;
    };
  };
  menu.addAction(QObject::tr("全部打开"), &view, on_numbers(turning_all(true), false));
  menu.addAction(QObject::tr("全部关闭"), &view, on_numbers(turning_all(false), false));
  menu.addAction(QObject::tr("当前图层号..."), &view, on_numbers(AskForCurrentNumber, false));
  menu.addAction(QObject::tr("替换图层号..."), &view, on_numbers(AskForReplacement, true));
  menu.addAction(QObject::tr("修改选中要素的图层号..."), &view, on_numbers(AskForSelectedNumber, true));
}

}  // namespace lumbra
