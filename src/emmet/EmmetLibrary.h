#pragma once

#include <QString>

class EmmetEngine;

namespace EmmetLibrary {

// The library in the application folder, relative to it.
inline constexpr const char *kScript = "emmet/emmet.js";

// The engine with the library of appDir evaluated, loaded on the first call; throws AppError
// when the plugin or the library cannot be loaded (the next call tries again).
EmmetEngine &engine(const QString &appDir);
bool loaded();

} // namespace EmmetLibrary
