#pragma once

#include "core/TReadContext.h"

class TUtil;

#include "TStartChoices.h"

#include <QStringList>
#include <functional>

// The generated copy of a scenario that a start hands to the simulator: the chosen weather and
// time, the optional elements, every trainset and singly placed vehicle from the records, and a
// unique name for the driven vehicle. The user's own scenario file is never touched.
class TScenarioGenerator
{
public:
    // Tells whether a file exists, given its path relative to the installation directory.
    using TExists = std::function<bool(const QString &relativePath)>;

    // The lines of the copy. Changes the scenario as a start does: its configuration takes the
    // choices, the selected trainset's velocity follows the battery choice and the driven vehicle
    // (or, in a multiple unit, every vehicle of its trainset) gets its unique name.
    // exists defaults to a look into the context's installation.
    static QStringList Generate(const TReadContext &context, TScenario &scn, const TStartChoices &choices, const TExists &exists = {});

    // "scenery\$<name>.scn", relative to the installation directory.
    static QString RelativePath(const TScenario &scn);

    // Writes the lines to the copy, replacing an earlier one. Returns an empty text on success;
    // a failure is logged and shown, and its text returned.
    static QString Save(TUtil &util, const TScenario &scn, const QStringList &lines);
};
