#pragma once

#include <string>

// No operation of the geodatabase throws. One that fails answers false, 0, null or an empty text, changes nothing, and
// leaves its reason here.

namespace lumbra {

struct GeodbError {
  enum class Code {
    kNone,
    kInvalid,
    kNotFound,
    kExists,
    kRefused,
    kLocked,
    kReadOnly,
    kFull,
    kDamaged,
    kForeign,
    kFile
  };

  Code code = Code::kNone;
  std::string reason;  ///< Fit to be shown to a user. It never holds a password.
};

/// The latest failure on this thread. A success does not clear it.
const GeodbError& LastGeodbError();

}  // namespace lumbra
