/*
 * Holds the one preferences object, built on first use.
 */
#include "platform/framework/preferences.h"

namespace lumbra {

Preferences& CurrentPreferences() {
  static Preferences preferences;
  return preferences;
}

}  // namespace lumbra
