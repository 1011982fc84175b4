#pragma once

#include "TUartChoices.h"

#include <QString>

class TSettings;

// The serial keys of rx18.ini (uart, uarttune, uartdebug, uartfeature), which the key table leaves
// alone: read from the settings' entry list into a record and written back from it.
class TUartSettings
{
public:
    static TUartChoices Read(const TSettings &settings);
    // Updates the entry list and the remembered line, then writes rx18.ini and the launcher's file.
    // False when a file could not be written (already reported by the settings).
    static bool Save(TSettings &settings, const TUartChoices &choices);

    // The uartfeature value for the ticked instruments, always in the newer "word|" form.
    static QString FeatureValue(const TUartChoices &choices);
    // Ticks the instruments named by a uartfeature value of either form.
    static void ApplyFeatureValue(const QString &value, TUartChoices &choices);

    static QString Word(TUartFeature feature);
};
