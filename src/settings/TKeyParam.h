#pragma once

#include <QString>

// One keyboard binding of the simulator: its command, the description shown to the user and the
// main key with up to two modifiers ("shift", "ctrl" or empty).
struct TKeyParam
{
    QString Name;
    QString Desc; // whole, as in the file (the grid shows at most 70 characters)
    QString Key;
    QString Key2;
    QString Key3;
};
