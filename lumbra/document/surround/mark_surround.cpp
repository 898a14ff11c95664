#include "lumbra/document/surround/mark_surround.h"

#include "lumbra/document/map/map_interfaces.h"
#include "platform/framework/host_document.h"
#include "platform/geometry/rect.h"
#include "platform/object/class_registry.h"
#include "platform/object/dispatch_table.h"

namespace lumbra {
namespace {

bool DocumentShowsMarks(IMap* map) {
  bool show = false;
  if (const auto document = FindAncestor<IHostDocumentRoot>(map)) document->get_ShowMarks(&show);
  return show;
}

}  // namespace

HRESULT CMarkSurround::CreateMarkElement(const Guid& class_id, Ref<IMarkElement>* mark) {
  if (!mark) return S_FALSE;
  *mark = nullptr;

  const auto created = CreateInstance<IMarkElement>(class_id);
  if (!created) return S_FALSE;

  const Ref<IMap> map = map_.Lock();
  created->put_Map(map.get());
  const Ref<IMapView> view = ActiveViewOf(map.get());
  if (D_RECT extent; view && view->get_Extent(&extent) == S_OK) created->put_DispEnvelope(extent);
  if (created->ShowMarkWizard() != S_OK) return S_FALSE;

  Hold(*created, class_id);
  created->AdjustEnv();
  *mark = created;
  return PostMarkInsert(map.get(), created.get());
}

HRESULT CMarkSurround::AddElement(IMarkElement* mark) {
  if (!As<IPersist>(mark)) return S_FALSE;

  const Ref<IMap> map = map_.Lock();
  mark->put_Map(map.get());
  Hold(*mark, PersistentClassOf(mark));
  return PostMarkInsert(map.get(), mark);
}

void CMarkSurround::Hold(IMarkElement& mark, const Guid& class_id) {
  elements_.Add(&mark, class_id);
  modified_ = true;
  ListenTo(mark);
}

void CMarkSurround::ListenTo(IMarkElement& mark) {
  const auto pass_on = [this](DISPID event, std::span<const Variant> arguments) {
    if (event != kMarkPropertyChanged || arguments.size() != 3) return;
    OnDispMessage(kMessageMarkChanged, arguments[1], arguments[2], arguments[0].object().As<IMarkElement>().get());
  };
  subscriptions_[elements_.FindId(&mark)] = Subscription(&mark, DIID_IMarkEvents, pass_on);
}

HRESULT CMarkSurround::Clear() {
  for (const Ref<IMarkElement>& mark : Marks()) DelElement(mark.get());
  elements_.Rewind();
  return S_OK;
}

HRESULT CMarkSurround::DelElement(IMarkElement* mark) {
  const Ref<IMarkElement> kept = mark;
  const uint32_t id = elements_.Remove(mark);
  if (id == 0) return S_FALSE;

  PostMarkRemove(map_.Lock().get(), mark);
  subscriptions_.erase(id);
  modified_ = true;
  return S_OK;
}

HRESULT CMarkSurround::EnumElement(Enum_Layer_Travel step, Ref<IMarkElement>* mark, int16_t* position) {
  if (!mark) return S_FALSE;

  *mark = elements_.Step(step).As<IMarkElement>();
  const bool found = static_cast<bool>(*mark);
  Give(position, elements_.ReportedPosition(found));
  return OkOrFalse(found);
}

HRESULT CMarkSurround::get_element(int32_t index, Ref<IMarkElement>* mark) {
  const std::vector<Ref<IMarkElement>> marks = Marks();
  if (!mark || index < 1 || index > std::ssize(marks)) return S_FALSE;

  *mark = marks[index - 1];
  elements_.MoveBehind(mark->get());
  return S_OK;
}

HRESULT CMarkSurround::GetMarkEnumerator(Ref<IMarkEnumerator>* marks) {
  std::vector<Variant> snapshot;
  for (const Ref<IMarkElement>& mark : Marks()) snapshot.push_back(Variant::Unknown(mark.get()));
  return Give(marks, MakeSnapshotEnumerator(std::move(snapshot)));
}

std::vector<Ref<IMarkElement>> CMarkSurround::Marks() const {
  std::vector<Ref<IMarkElement>> marks;
  for (const uint32_t id : elements_.GetIds()) {
    if (auto mark = elements_.GetChild(id).As<IMarkElement>()) marks.push_back(std::move(mark));
  }
  return marks;
}

HRESULT CMarkSurround::put_Map(IMap* map) { return Keep(map_, map); }

HRESULT CMarkSurround::get_Map(Ref<IMap>* map) { return Give(map, map_.Lock()); }

HRESULT CMarkSurround::Draw(IDisplay* display) {
  if (!DocumentShowsMarks(map_.Lock().get())) return S_FALSE;

  std::vector<D_RECT> occupied;
  for (const Ref<IMarkElement>& mark : Marks()) {
    const auto placement = mark.As<IMarkPlacement>();
    if (placement) placement->SetOccupiedRects(occupied);
    if (mark->Draw(display) == S_OK && placement) placement->GetDrawnRect(&occupied.emplace_back());
  }
  return S_OK;
}

HRESULT CMarkSurround::StartRamble(uint32_t interval_ms, int32_t wait_first, int32_t only_visible) {
  tour_.Start(std::chrono::milliseconds(interval_ms), wait_first != 0, only_visible != 0);
  return S_OK;
}

HRESULT CMarkSurround::PauseRamble() {
  tour_.Pause();
  return S_OK;
}

HRESULT CMarkSurround::ContinueRamble() {
  tour_.Continue();
  return S_OK;
}

HRESULT CMarkSurround::StopRamble() {
  tour_.Stop();
  return S_OK;
}

HRESULT CMarkSurround::OnDispMessage(int32_t message, const Variant& name, const Variant& value, IMarkElement* sender) {
  const Ref<IMap> map = map_.Lock();
  if (message == kMessageMarkChanged) PostPropertyChange(map.get(), sender, name.text(), value);
  if (message == kMessageMarkRemoved) PostMarkRemove(map.get(), sender);
  return S_OK;
}

HRESULT CMarkSurround::PostPropertyChange(IMap* map, IMarkElement* mark, std::string_view name, const Variant& value) {
  Fire(kOnPropertyChange, {Variant::Unknown(map), Variant::Unknown(mark), Variant::Text(name), value});
  return S_OK;
}

HRESULT CMarkSurround::PostMarkInsert(IMap* map, IMarkElement* mark) {
  Fire(kOnMarkInsert, {Variant::Unknown(map), Variant::Unknown(mark)});
  return S_OK;
}

HRESULT CMarkSurround::PostMarkRemove(IMap* map, IMarkElement* mark) {
  Fire(kOnMarkRemove, {Variant::Unknown(map), Variant::Unknown(mark)});
  return S_OK;
}

std::span<const DispatchMember> CMarkSurround::DispatchTable() const {
  static constexpr DispatchMember kTable[] = {
      Method<&IMarkSurroundEventsPoster::PostPropertyChange>("PostPropertyChange"),
      Method<&IMarkSurroundEventsPoster::PostMarkInsert>("PostMarkInsert"),
      Method<&IMarkSurroundEventsPoster::PostMarkRemove>("PostMarkRemove"),
  };
  return kTable;
}

HRESULT CMarkSurround::Load(IStorage* storage) {
  if (!storage) return S_FALSE;

  subscriptions_.clear();
  elements_.Load(storage);
  for (const Ref<IMarkElement>& mark : Marks()) {
    mark->put_Map(map_.Lock().get());
    ListenTo(*mark);
  }
  modified_ = false;
  return S_OK;
}

HRESULT CMarkSurround::Save(IStorage* storage, bool /*same_as_load*/) {
  if (elements_.Save(storage) == 0) return S_FALSE;

  modified_ = false;
  return S_OK;
}

}  // namespace lumbra
