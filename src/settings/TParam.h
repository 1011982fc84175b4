#pragma once

#include <QString>

// One logical line of the simulator's settings file: an option (Name, Value and the comment that
// followed it), a comment line (only Desc, starting with "//"), or an option added by the program
// (Desc a plain description without "//", Value filled at the next write).
struct TParam
{
    QString Name;
    QString Value;
    QString Desc;
    // An option whose value the controls could not take: its line as read, written back unchanged
    // while the controls still give what they gave after reading (KeptWrites).
    QString Kept;
    QString KeptWrites;
};
