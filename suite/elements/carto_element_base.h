#pragma once

#include <string>

#include "platform/framework/carto/carto_element.h"
#include "platform/geometry/rect.h"
#include "platform/object/object.h"
#include "platform/storage/persist.h"

namespace lumbra {

class Reader;
class Writer;

/// What the north arrow, the legend and the scale bar share: their settings, their stream, and the panel behind them.
class CartoElementBase : public Implements<ICartoElement, IPersistStream> {
 public:
  HRESULT Draw(IDisplay* display, const D_RECT& envelope) override;
  HRESULT GetDrsType(Drs_Type* type) override { return Give(type, type_); }

  HRESULT get_Bound(D_RECT* bound) override { return Give(bound, settings_.bound); }
  HRESULT put_Bound(const D_RECT& bound) override { return Change(settings_.bound, bound); }
  HRESULT get_Name(std::string* name) override { return Give(name, settings_.name); }
  HRESULT put_Name(std::string_view name) override { return Change(settings_.name, name); }
  HRESULT get_Visible(int32_t* visible) override { return Give(visible, settings_.visible); }
  HRESULT put_Visible(int32_t visible) override { return Change(settings_.visible, visible != 0); }
  HRESULT get_FastDraw(int32_t* fast) override { return Give(fast, settings_.fast_draw); }
  HRESULT put_FastDraw(int32_t fast) override { return Change(settings_.fast_draw, fast); }
  HRESULT get_IsDispFrame(int32_t* framed) override { return Give(framed, settings_.framed); }
  HRESULT put_IsDispFrame(int32_t framed) override { return Change(settings_.framed, framed); }
  HRESULT get_ZoomMode(uint16_t* mode) override { return Give(mode, settings_.zoom_mode); }
  HRESULT put_ZoomMode(uint16_t mode) override { return Change(settings_.zoom_mode, mode); }

  HRESULT GetClassID(Guid* class_id) override { return Give(class_id, class_id_); }
  HRESULT IsDirty() override { return OkOrFalse(dirty_); }
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, bool clear_dirty) override;

 protected:
  CartoElementBase(const Guid& class_id, Drs_Type type, std::string_view name);

  /// Draws the element itself into `box`, which is in window pixels.
  virtual void Paint(IDisplay& display, const D_RECT& box) = 0;

  /// Whether the element needs a white panel even without its frame, to be read over the map.
  virtual bool HasBackground() const { return false; }

  /// What a class stores behind the common settings.
  virtual void LoadContent(Reader& /*reader*/) {}
  virtual void SaveContent(Writer& /*writer*/) const {}

  const std::string& name() const { return settings_.name; }

  template <class Setting, class Value>
  HRESULT Change(Setting& setting, Value&& value) {
    setting = std::forward<Value>(value);
    dirty_ = true;
    return S_OK;
  }

 private:
  struct Settings {
    std::string name;
    D_RECT bound;
    int32_t visible = 1;
    int32_t fast_draw = 0;  ///< Edges are not smoothed.
    int32_t framed = 0;
    uint16_t zoom_mode = kDefaultZoomMode;
  };

  template <class Archive>
  friend void Transfer(Archive& ar, Settings& settings);

  Guid class_id_;
  Drs_Type type_;
  Settings settings_;
  bool dirty_ = false;
};

}  // namespace lumbra
