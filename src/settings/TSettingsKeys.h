#pragma once

#include "TControlId.h"

#include <QString>

#include <optional>
#include <span>

class TSettingsState;

// What a key reads into and writes from: the controls and the few values that have none.
struct TKeyTarget
{
    TSettingsState &State;
    bool &DebugLogTrack;
    bool &DebugLogSpeed;
    std::optional<QString> &Width;  // last `width` read in this reading, applied at its end
    std::optional<QString> &Height; // last `height` read
};

// One key of the simulator's settings file and how its control shows it.
struct TSettingsKey
{
    const char *Key;
    TCtl Control; // the control that shows the key (the first one where several do)
    // Sets the controls from a value; throws TError when the value does not convert.
    void (*Read)(TKeyTarget &target, const TSettingsKey &key, const QString &value);
    // The value the controls give; nothing keeps the entry's value as it is.
    std::optional<QString> (*Write)(const TKeyTarget &target, const TSettingsKey &key);
    const char *Words = ""; // file values by list position, separated by "|", where the key needs them
};

// A key that a write appends when the file lacks it, with its description.
struct TMissingKey
{
    const char *Key;
    const char *Desc; // UTF-8; nullptr for none
};

// The key table of the simulator's settings file as data.
class TSettingsKeys
{
public:
    static std::span<const TSettingsKey> Table();
    // Keys compare exactly, case included.
    static const TSettingsKey *Find(const QString &key);
    // In the order in which they are appended.
    static std::span<const TMissingKey> AddedWhenMissing();
    static QString Description(const TMissingKey &key); // empty for none

    // Halves to the even neighbour, as the simulator's values are rounded.
    static double RoundHalfEven(double value);
};
