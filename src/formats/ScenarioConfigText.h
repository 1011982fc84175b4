#pragma once

#include "core/TScenario.h"

// The scenario text in front of "FirstInit" with the chosen weather and time written in.
QString ChangeConfig(const QString &text, const TConfig &config);
