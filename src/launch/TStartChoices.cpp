#include "TStartChoices.h"

#include "core/Numbers.h"

#include <cmath>

TStartChoices TStartChoices::FromScenario(const TScenario &scn, const QDate &today)
{
    TStartChoices choices;
    const TConfig &config = scn.Config;
    choices.Day = Clamp(config.Day > 0 ? config.Day : today.dayOfYear(), 1, 365);
    const double temperature = config.Temperature;
    // Rounded half to even, as the track bar takes it; a value beyond belief shows the default.
    const int degrees = temperature >= -50 && temperature <= 50 ? int(std::nearbyint(temperature)) : 15;
    choices.Temperature = Clamp(degrees, -15, 45);
    choices.FogPosition = Clamp(2510 - config.FogEnd, 10, 2500);
    if (config.Time.isValid())
        choices.Time = config.Time.time();
    for (const TInclude &include : scn.Includes)
        if (include.Kind == itDefEnabled)
            choices.CheckedOptional.push_back(include);
    return choices;
}
