#pragma once

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/interfaces/reserved_classes.h"

// Classes that stay registered for the clients that create them, and do nothing.

namespace lumbra {

class CFoucsObjPool final : public Object<CFoucsObjPool, IFoucsObjPool, MultiDispatch> {
  std::span<const DispatchMember> DispatchTable() const override { return {}; }
};

class CSelection final : public Object<CSelection, ISelection> {};
class CAnnotateMap final : public Object<CAnnotateMap, IAnnotateMap> {};
class CClassify final : public Object<CClassify, IClassify> {};

class CLayerLogin final : public Object<CLayerLogin, ILayerLogin> {
 public:
  HRESULT get_DataSource(std::string*) override { return S_FALSE; }
  HRESULT put_DataSource(OptionalText) override { return S_OK; }
  HRESULT GetGDBLogInfo(std::string*, int32_t*, std::string*, std::string*, int32_t*) override { return S_OK; }
  HRESULT SetGDBLogInfo(OptionalText, int32_t, OptionalText, OptionalText, int32_t) override { return S_OK; }
  HRESULT ConnectData(int16_t*) override { return S_OK; }
};

}  // namespace lumbra
