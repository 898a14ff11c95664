#pragma once

#include <atomic>

#include "lumbra/document/interfaces/map_layer.h"
#include "platform/object/object.h"

namespace lumbra {

/// Tells a drawing to stop. One thread may set it while another draws.
class CCancel final : public Object<CCancel, ICancel> {
 public:
  HRESULT get_bCancel(int32_t* cancelled) override { return Give(cancelled, cancelled_.load()); }

  HRESULT put_bCancel(int32_t cancelled) override {
    cancelled_ = cancelled;
    return S_OK;
  }

 private:
  std::atomic<int32_t> cancelled_ = 0;
};

}  // namespace lumbra
