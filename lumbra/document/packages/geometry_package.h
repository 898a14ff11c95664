#pragma once

#include <cstdint>
#include <vector>

#include "platform/object/object.h"

namespace lumbra {

struct IDisplay;

/// A list of feature classes of the local server, each by its database's ID and its own. `done` receives 1 or 0.
struct IGeometryPackage : Interface<"822567D6-EE96-434D-ADFB-E13ED6E2E03E"_guid> {
  /// When the class does not open, the user is told and the answer is S_FALSE. It is listed all the same.
  virtual HRESULT Append(int32_t database_id, int32_t class_id, int16_t* done) = 0;
  virtual HRESULT get_Num(int32_t* count) = 0;
  /// Indices start at 0.
  virtual HRESULT Get(int32_t index, int32_t* database_id, int32_t* class_id, int16_t* done) = 0;
  /// Not implemented: a package grows only at its end.
  virtual HRESULT Insert(int32_t index, int32_t database_id, int32_t class_id, int16_t* done) = 0;
  /// Draws nothing.
  virtual HRESULT Draw(IDisplay* display) = 0;
};

class CGeometryPackage final : public Object<CGeometryPackage, IGeometryPackage> {
 public:
  HRESULT Append(int32_t database_id, int32_t class_id, int16_t* done) override;
  HRESULT get_Num(int32_t* count) override { return Give(count, static_cast<int32_t>(classes_.size()), S_OK); }
  HRESULT Get(int32_t index, int32_t* database_id, int32_t* class_id, int16_t* done) override;
  HRESULT Insert(int32_t index, int32_t database_id, int32_t class_id, int16_t* done) override;
  HRESULT Draw(IDisplay*) override { return S_OK; }

 private:
  struct ListedClass {
    int32_t database_id;
    int32_t class_id;
  };

  std::vector<ListedClass> classes_;
};

}  // namespace lumbra
