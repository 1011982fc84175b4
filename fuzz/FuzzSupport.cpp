/*
 * Stops at the first line that is neither "*" nor a missing-vehicle notice; no lines means no
 * faults.
 */
#include "FuzzSupport.h"

namespace FuzzSupport {

bool HasFaults(const QStringList &lines)
{
    for (const QString &line : lines)
        if (line != QLatin1String("*") && !line.startsWith(QLatin1String("# Braki dla pojazdu: ")))
            return true;
    return false;
}

} // namespace FuzzSupport
