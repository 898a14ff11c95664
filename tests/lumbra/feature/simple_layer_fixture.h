#pragma once

#include "tests/support/class_layer_test.h"

namespace lumbra {

class SimpleLayerTest : public ClassLayerTest<ISFeatureLayer, CLSID_SFeatureLayer> {
 protected:
  static CSFeatureCls* ClassOf(const Ref<ISFeatureLayer>& layer) {
    CSFeatureCls* cls = nullptr;
    layer->get_SFeatureClass(&cls);
    return cls;
  }

  /// Pipes of cast iron red, those of PE green; steel keeps its own blue.
  static Ref<IGisClassTheme> AddMaterialTheme(const Ref<ISFeatureLayer>& layer) {
    const auto theme = ThemesOf(layer)->AddClassTheme("材质");
    theme->AddField({.name = "材质", .values = {"铸铁", "PE"}});
    theme->SetItemInfo(0, {.symbols = {.line = LineOf(kRed)}});
    theme->SetItemInfo(1, {.symbols = {.line = LineOf(kGreen)}});
    theme->SetOn(true);
    return theme;
  }

  /// The colours of the four pipes from south to north: r, g, b, "." for none and "?" for any other.
  std::string PipeColours() const {
    std::string colours;
    for (const double y : {20, 40, 60, 80}) {
      Color seen = kWhite;
      for (const double dy : {-0.5, 0.5}) seen = seen == kWhite ? canvas_.At(30, y + dy) : seen;
      colours += seen == kRed ? 'r' : seen == kGreen ? 'g' : seen == kBlue ? 'b' : seen == kWhite ? '.' : '?';
    }
    return colours;
  }

  /// Draws on a cleared canvas.
  std::string DrawPipes(const Ref<ISFeatureLayer>& layer) {
    canvas_.Clear();
    layer->Draw(0, canvas_.display(), nullptr);
    return PipeColours();
  }
};

}  // namespace lumbra
