#pragma once

#include "settings/SettingsKeys.h"

namespace Keys {
inline constexpr const char *Php = "Software\\Veltrano\\PHP\\";
} // namespace Keys

namespace Values {
// The wall-clock time a script may run before the engine stops it, in seconds; 0 for no limit.
inline constexpr ValueDef PhpTimeLimit{Keys::Php, "Time Limit", ValueKind::Integer, "30"};
} // namespace Values
