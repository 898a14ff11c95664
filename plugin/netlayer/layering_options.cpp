/*
 * Keeps the layering settings of a network, a head of single values and a list of levels, and
 * moves them to and from a stream. The object's getters, setters, Save and Load all work on one
 * `Layering`, where a level's id is its position in the list. Save and Load must name the same
 * items in the same order, since nothing in the stream tells them apart. ReadLayering and
 * WriteLayering copy the whole state through the interface alone, so they do not depend on the
 * class here.
 */
#include "plugin/netlayer/layering_options.h"

#include "platform/object/dispatch_table.h"
#include "platform/storage/variant_item.h"

namespace lumbra {
namespace {

/// A stream that ends early still gives this many levels, of zeros. More are believed only when their bytes are there.
constexpr int32_t kLevelsTakenOnTrust = 1024;
// A level is stored as four items: name, edge, color and scale. Each is counted as a type tag and
// at least one more byte, so with a tag of two bytes a level takes no less than 4 * 3 = 12 bytes.
constexpr uint64_t kSmallestStoredLevel = 4 * (sizeof(VarType) + 1);

/// Reads the next item into `value`. An item that is not there counts as zero; one that does not convert, as failure.
template <class T>
bool ReadItem(Reader& reader, T& value) {
  const auto item = reader.Read<Variant>();
  const auto keep = [&](const auto& converted) {
    if (converted) value = static_cast<T>(*converted);
    return converted.has_value();
  };
  // A value that is wanted as a Variant is taken with whatever type it has, so this case cannot
  // fail. An edge may be a number or a text, depending on the field.
  if constexpr (std::same_as<T, Variant>) {
    return keep(std::optional(item));
  } else if constexpr (std::same_as<T, std::string>) {
    return keep(item.ToText());
  } else if constexpr (std::same_as<T, double>) {
    return keep(item.ToDouble());
  } else {
    // Whole numbers and the enums for mode and order share this case, since Save writes them all
    // as I4.
    return keep(item.ToInt32());
  }
}

// The fold reads from left to right and stops at the first failure. The arguments must therefore
// stand in stream order, and those before the failing one already have their new values.
bool ReadItems(Reader& reader, auto&... values) { return (ReadItem(reader, values) && ...); }

class CQelNetLayeringOptions final : public Object<CQelNetLayeringOptions, IQelNetLayeringOptions, MultiDispatch> {
  using Level = CQelNetLayeringInfo;

 public:
  HRESULT get_Enable(int32_t* enable) override { return Give(enable, state_.enable, E_INVALIDARG); }
  HRESULT put_Enable(int32_t enable) override { return Give(&state_.enable, enable); }
  HRESULT get_FieldName(std::string* name) override { return Give(name, state_.field_name, E_INVALIDARG); }
  HRESULT put_FieldName(std::string_view name) override { return Give(&state_.field_name, name); }
  HRESULT get_FieldType(int32_t* type) override { return Give(type, state_.field_type, E_INVALIDARG); }
  HRESULT put_FieldType(int32_t type) override { return Give(&state_.field_type, type); }
  HRESULT get_Mode(QelNetLayeringMode* mode) override { return Give(mode, state_.mode, E_INVALIDARG); }
  HRESULT put_Mode(QelNetLayeringMode mode) override { return Give(&state_.mode, mode); }
  HRESULT get_Order(QelNetLayeringOrder* order) override { return Give(order, state_.order, E_INVALIDARG); }
  HRESULT put_Order(QelNetLayeringOrder order) override { return Give(&state_.order, order); }
  HRESULT get_CustomColor(int32_t* custom) override { return Give(custom, state_.custom_color, E_INVALIDARG); }
  HRESULT put_CustomColor(int32_t custom) override { return Give(&state_.custom_color, custom); }

  HRESULT AddLayer(int32_t* id) override { return AddLayers(1, id); }

  // `id` receives the position of the first new level, and the others follow it. With three levels
  // present, a count of 2 gives id 3 and leaves five levels.
  HRESULT AddLayers(int32_t count, int32_t* id) override {
    if (!id) return E_INVALIDARG;
    // A count below one is no error, but `id` is then left untouched.
    if (count < 1) return S_OK;
    *id = LevelCount();
    state_.levels.resize(state_.levels.size() + count);
    return S_OK;
  }

  HRESULT GetLayerCount(int32_t* count) override { return Give(count, LevelCount(), E_INVALIDARG); }

  // Ids are positions, so those handed out before are void after this, and the next level added
  // gets 0 again.
  HRESULT ClearLayers() override {
    state_.levels.clear();
    return S_OK;
  }

  HRESULT SetLayerName(int32_t id, std::string_view name) override { return Set(id, &Level::name, name); }
  HRESULT GetLayerName(int32_t id, std::string* name) override { return Get(id, &Level::name, name); }
  HRESULT SetLayerEdge(int32_t id, const Variant& edge) override { return Set(id, &Level::edge, edge); }
  HRESULT GetLayerEdge(int32_t id, Variant* edge) override { return Get(id, &Level::edge, edge); }
  HRESULT SetLayerColor(int32_t id, int32_t color) override { return Set(id, &Level::color, color); }
  HRESULT GetLayerColor(int32_t id, int32_t* color) override { return Get(id, &Level::color, color); }
  HRESULT SetLayerScale(int32_t id, double scale) override { return Set(id, &Level::scale, scale); }
  HRESULT GetLayerScale(int32_t id, double* scale) override { return Get(id, &Level::scale, scale); }

  HRESULT Save(IStream* stream) override {
    using V = Variant;
    Writer writer;
    // The number of levels closes the head, because Load needs it before it can tell how many
    // groups of four items follow.
    writer(V::I4(state_.enable), V::Text(state_.field_name), V::I4(state_.field_type), V::I4(state_.mode),
           V::I4(state_.order), V::I4(state_.custom_color), V::I4(LevelCount()));
    for (const Level& level : state_.levels) {
      writer(V::Text(level.name), level.edge, V::I4(level.color), V::R8(level.scale));
    }
    // The items are gathered in the writer first, and the stream is touched only here. A null
    // stream counts as a failure.
    return OkOrFalse(stream && writer.WriteTo(*stream));
  }

  HRESULT Load(IStream* stream) override {
    if (!stream) return S_FALSE;
    Reader reader(*stream);
    int32_t count = 0;
    // The items go straight into `state_`. When the head cannot be read, the old levels are still
    // there, since they are cleared only further down.
    if (!ReadItems(reader, state_.enable, state_.field_name, state_.field_type, state_.mode, state_.order,
                   state_.custom_color, count)) {
      return S_FALSE;
    }
    // The sign is tested first, because the product is unsigned and a negative count would turn
    // into a huge one. At 12 bytes a level, a count of 2000 needs 24000 bytes left in the stream,
    // while 1000 passes even with none left. The product is computed in 64 bits, so a large count
    // cannot wrap round and slip through.
    if (count < 0 || (count > kLevelsTakenOnTrust && count * kSmallestStoredLevel > reader.remaining())) return S_FALSE;

    state_.levels.clear();
    // One `level` serves all rounds. Nothing of the previous one shows through, since a round
    // reaches push_back only after all four items have been assigned.
    for (Level level; LevelCount() < count; state_.levels.push_back(level)) {
      if (!ReadItems(reader, level.name, level.edge, level.color, level.scale)) return S_FALSE;
    }
    return S_OK;
  }

 private:
  int32_t LevelCount() const { return static_cast<int32_t>(state_.levels.size()); }
  bool HasLevel(int32_t id) const { return id >= 0 && id < LevelCount(); }

  // Takes the field as a pointer to member, so that the id check stands in one place for all level
  // setters. An id outside the list gives E_INVALIDARG and changes nothing.
  HRESULT Set(int32_t id, auto Level::*field, const auto& value) {
    return HasLevel(id) ? Give(&(state_.levels[id].*field), value) : E_INVALIDARG;
  }

  HRESULT Get(int32_t id, auto Level::*field, auto* value) const {
    return HasLevel(id) ? Give(value, state_.levels[id].*field, E_INVALIDARG) : E_INVALIDARG;
  }

  std::span<const DispatchMember> DispatchTable() const override {
    using I = IQelNetLayeringOptions;
    // Static, so that the returned span stays valid after the call.
    static constexpr DispatchMember kTable[] = {
        Property<&I::get_Enable, &I::put_Enable>("Enable"),
        Property<&I::get_FieldName, &I::put_FieldName>("FieldName"),
        Property<&I::get_FieldType, &I::put_FieldType>("FieldType"),
        Property<&I::get_Mode, &I::put_Mode>("Mode"),
        Property<&I::get_Order, &I::put_Order>("Order"),
        Property<&I::get_CustomColor, &I::put_CustomColor>("CustomColor"),
        Method<&I::AddLayer>("AddLayer"),
        Method<&I::AddLayers>("AddLayers"),
        Method<&I::GetLayerCount>("GetLayerCount"),
        Method<&I::ClearLayers>("ClearLayers"),
        Method<&I::SetLayerName>("SetLayerName"),
        Method<&I::GetLayerName>("GetLayerName"),
        Method<&I::SetLayerEdge>("SetLayerEdge"),
        Method<&I::GetLayerEdge>("GetLayerEdge"),
        Method<&I::SetLayerColor>("SetLayerColor"),
        Method<&I::GetLayerColor>("GetLayerColor"),
        Method<&I::SetLayerScale>("SetLayerScale"),
        Method<&I::GetLayerScale>("GetLayerScale"),
        Method<&I::Save>("Save"),
        Method<&I::Load>("Load"),
    };
    return kTable;
  }

  Layering state_;
};

}  // namespace

HRESULT CreateLayeringOptions(IUnknown* outer, Ref<IUnknown>* options) {
  return CQelNetLayeringOptions::CreateInside(outer, options);
}

// The results of the calls are not looked at. `count` starts at zero, so when no number is given,
// no level is asked for.
Layering ReadLayering(IQelNetLayeringOptions& options) {
  Layering layering;
  options.get_Enable(&layering.enable);
  options.get_FieldName(&layering.field_name);
  options.get_FieldType(&layering.field_type);
  options.get_Mode(&layering.mode);
  options.get_Order(&layering.order);
  options.get_CustomColor(&layering.custom_color);

  int32_t count = 0;
  options.GetLayerCount(&count);
  for (int32_t id = 0; id < count; ++id) {
    // The reference holds for the whole round, because the list grows again only at the start of
    // the next one.
    CQelNetLayeringInfo& level = layering.levels.emplace_back();
    options.GetLayerName(id, &level.name);
    options.GetLayerEdge(id, &level.edge);
    options.GetLayerColor(id, &level.color);
    options.GetLayerScale(id, &level.scale);
  }
  return layering;
}

void WriteLayering(IQelNetLayeringOptions& options, const Layering& layering) {
  options.put_Enable(layering.enable);
  options.put_FieldName(layering.field_name);
  options.put_FieldType(layering.field_type);
  options.put_Mode(layering.mode);
  options.put_Order(layering.order);
  options.put_CustomColor(layering.custom_color);

  // AddLayer appends, so without this a second write of three levels would leave six.
  options.ClearLayers();
  for (const CQelNetLayeringInfo& level : layering.levels) {
    int32_t id = 0;
    // The id comes from the object instead of a counter here, so the setters below address the
    // level that was just added.
    options.AddLayer(&id);
    options.SetLayerName(id, level.name);
    options.SetLayerEdge(id, level.edge);
    options.SetLayerColor(id, level.color);
    options.SetLayerScale(id, level.scale);
  }
}

}  // namespace lumbra
