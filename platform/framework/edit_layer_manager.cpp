/*
 * Keeps one process-wide table whose entries tie a view and a list to a layer under a mask of
 * kinds. A put strips those kinds from the layer's older entries and then appends, and a lookup
 * scans from the back, so the latest put wins. Views, layers and owners are held weakly; lookups
 * and removals sweep out entries whose view or layer has gone. The active-view calls resolve the
 * view first and then take the same paths.
 */
#include "platform/framework/edit_layer_manager.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/object/class_registry.h"
#include "platform/object/weak_ref.h"

namespace lumbra {
namespace {

// Registered kinds start at bit 16, above the fixed `kEdit` bits, which leaves room for sixteen
// classes in the 32-bit mask.
constexpr uint32_t kFirstRegisteredKind = 0x10000;

/// One layer in one list of one view.
struct Entry {
  WeakRef<IUnknown> view;
  EditList list;
  uint32_t kinds;
  WeakRef<IUnknown> layer;
  WeakRef<IUnknown> owner;

  bool IsOfView(IUnknown* other) const { return IsSameObject(view.Lock().get(), other); }
  bool IsOfLayer(IUnknown* other) const { return IsSameObject(layer.Lock().get(), other); }
  bool IsIn(IUnknown* other_view, EditList other_list) const { return list == other_list && IsOfView(other_view); }
};

struct EditLists {
  // Recursive because `PutEditLayer` holds it while `RemoveEditLayer` and then `RemoveEntries`
  // lock it again; a plain mutex would deadlock there.
  std::recursive_mutex mutex;
  std::vector<Entry> entries;  ///< The one put last comes last.
  WeakRef<IMapView> active_view;
  std::map<Guid, uint32_t> registered_kinds;
  uint32_t next_kind = kFirstRegisteredKind;
};

EditLists& SharedLists() {
  static EditLists lists;
  return lists;
}

class EditLayerManager final : public Object<EditLayerManager, IEditLayerManager> {
 public:
  HRESULT RegisterEditLayerType(const Guid& layer_class, uint32_t* kind) override {
    const std::scoped_lock lock(lists_.mutex);
    const auto [registered, is_new] = lists_.registered_kinds.try_emplace(layer_class, lists_.next_kind);
    // Moves on only for a new class: the first gets 0x10000, the second 0x20000. After 0x80000000
    // the shift gives 0 and stays there, so later classes are recorded without a bit.
    if (is_new) lists_.next_kind <<= 1;
    Give(kind, registered->second);
    return OkOrFalse(registered->second != 0);
  }

  HRESULT GetEditLayer(IUnknown* view, EditList list, uint32_t kinds, Ref<IUnknown>* owner,
                       Ref<IUnknown>* layer) override {
    if (!layer) return E_POINTER;

    const std::scoped_lock lock(lists_.mutex);
    DropStaleEntries();
    // Reverse iteration meets the newest entry first, and one bit shared with `kinds` is enough to
    // match.
    const auto found = std::find_if(lists_.entries.rbegin(), lists_.entries.rend(), [&](const Entry& entry) {
      return (entry.kinds & kinds) && entry.IsIn(view, list);
    });
    const bool listed = found != lists_.entries.rend();
    *layer = listed ? found->layer.Lock() : nullptr;
    // The sweep does not look at owners, so a listed layer can come with a null owner.
    Give(owner, listed ? found->owner.Lock() : nullptr);
    return OkOrFalse(listed);
  }

  HRESULT PutEditLayer(IUnknown* view, EditList list, uint32_t kinds, IUnknown* layer, IUnknown* owner) override {
    if (!view || !layer || kinds == 0) return S_FALSE;

    const std::scoped_lock lock(lists_.mutex);
    // Prevents duplicates and makes the layer the newest for these kinds. If its entry has 0x3 and
    // the put is for 0x1, the old entry keeps 0x2 and a new one with 0x1 goes to the end.
    RemoveEditLayer(view, list, kinds, layer);
    lists_.entries.push_back({IdentityOf(view), list, kinds, IdentityOf(layer), IdentityOf(owner)});
    return S_OK;
  }

  HRESULT RemoveEditLayer(IUnknown* view, EditList list, uint32_t kinds, IUnknown* layer) override {
    const std::scoped_lock lock(lists_.mutex);
    bool listed = false;
    for (Entry& entry : lists_.entries) {
      if (!(entry.kinds & kinds) || !entry.IsIn(view, list) || !entry.IsOfLayer(layer)) continue;
      // Other kinds of the entry survive. One left with 0 is erased by the sweep after the loop,
      // since erasing here would invalidate the iteration.
      entry.kinds &= ~kinds;
      listed = true;
    }
    DropStaleEntries();
    return OkOrFalse(listed);
  }

  HRESULT GetAVEditLayer(EditList list, uint32_t kinds, Ref<IUnknown>* owner, Ref<IUnknown>* layer) override {
    return GetEditLayer(ActiveView().get(), list, kinds, owner, layer);
  }

  HRESULT PutAVEditLayer(EditList list, uint32_t kinds, IUnknown* layer, IUnknown* owner) override {
    return PutEditLayer(ActiveView().get(), list, kinds, layer, owner);
  }

  HRESULT RemoveAVEditLayer(EditList list, uint32_t kinds, IUnknown* layer) override {
    return RemoveEditLayer(ActiveView().get(), list, kinds, layer);
  }

  HRESULT GetActiveView(Ref<IMapView>* view) override {
    if (!view) return E_POINTER;
    *view = ActiveView();
    return OkOrFalse(view->get());
  }

  HRESULT PutActiveView(IMapView* view) override {
    const std::scoped_lock lock(lists_.mutex);
    lists_.active_view = view;
    return S_OK;
  }

  HRESULT RemoveFromAllMapView(IUnknown* layer) override {
    return RemoveEntries([&](const Entry& entry) { return entry.IsOfLayer(layer); });
  }

  HRESULT RemoveEditList(IUnknown* view) override {
    if (IsSameObject(ActiveView().get(), view)) PutActiveView(nullptr);
    return ResetEditList(view);
  }

  HRESULT RemoveAllEditList() override {
    PutActiveView(nullptr);
    return ResetAllEditList();
  }

  HRESULT ResetEditList(IUnknown* view) override {
    return RemoveEntries([&](const Entry& entry) { return entry.IsOfView(view); });
  }

  HRESULT ResetAllEditList() override {
    return RemoveEntries([](const Entry&) { return true; });
  }

 private:
  // Returns a strong reference, so the view outlives the lock for as long as the caller holds the
  // result.
  Ref<IMapView> ActiveView() {
    const std::scoped_lock lock(lists_.mutex);
    return lists_.active_view.Lock();
  }

  HRESULT RemoveEntries(const auto& matches) {
    const std::scoped_lock lock(lists_.mutex);
    std::erase_if(lists_.entries, matches);
    return S_OK;
  }

  void DropStaleEntries() {
    RemoveEntries([](const Entry& entry) { return entry.kinds == 0 || !entry.view.Lock() || !entry.layer.Lock(); });
  }

  EditLists& lists_ = SharedLists();
};

const Module kModule{ClassOf<EditLayerManager>(CLSID_EditLayerManager)};

}  // namespace
}  // namespace lumbra
