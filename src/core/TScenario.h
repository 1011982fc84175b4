#pragma once

#include "TTrain.h"

#include <QDateTime>
#include <QTime>
#include <memory>

// Weather, season and time of a scenario (a value, copied).
struct TConfig
{
    int Day = 0;
    double Temperature = 0;
    int FogStart = 0;
    int FogEnd = 0;
    double Overcast = 0;
    QTime StartTime = QTime(0, 0);
    QDateTime Time; // start moment chosen for the run
    bool TimeNamed = false; // the scenario file names a start time ("time" entry)
    QString Other;  // other words of the "config" section, each followed by one blank
};

// An optional scenario element.
struct TInclude
{
    QString Path; // relative to "scenery\"
    QString Desc;
    TIncludeType Kind = itDefDisabled;
};

struct TScenario
{
    QString ID; // group key in the scenario tree
    QString Path;
    QString Name;
    QString Title;
    QStringList Desc;
    QString Image;
    QStringList Files;
    std::vector<TInclude> Includes;
    std::vector<std::unique_ptr<TTrain>> Trains;
    std::vector<TVehicle> Vehicles;
    QStringList Other;
    TConfig Config;
    bool Old = false;

    // Both lists empty means the scenario has not been parsed in full yet.
    bool IsParsed() const { return !Trains.empty() || !Vehicles.empty(); }
};
