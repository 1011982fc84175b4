#pragma once

#include <QString>

class TData;
class TUtil;

// What the program checks and repairs in the installation once its data has been loaded.
class TInstallationCheck
{
public:
    // Composes, shows and logs the report of an incomplete installation; returns the report.
    static QString CheckInstallation(TUtil &util, const TData &data, int exeCount);
    // Creates an empty "dynamic\textures.ini" when it is missing (the simulator wants one).
    static void EmptyTextures(TUtil &util);
};
