#pragma once

#include "core/TReadContext.h"

// Writes the simulator's loading-screen picture "textures\logo.bmp" from the named logo, or a
// random "logo*.jpg" when it is missing; a failure is logged and keeps the previous picture.
bool PrepareLoadingScreen(const TReadContext &context, const QString &LogoPath);
