#pragma once

#include "TVehicle.h"

#include <vector>

struct TTrain
{
    QString TrainName;
    QString Track;
    double Dist = 0;
    double Vel = 0;
    std::vector<TVehicle> Vehicles; // from the head of the trainset
    QString Desc;
    bool AI = false;
    QString TimeTable;
    QString Logo;
    QString Mini;
    bool Irrelevant = false;
};

// Orderings used by the depot: -1 when either trainset is empty, else a case-insensitive comparison.
int CompareByTrainName(const TTrain &a, const TTrain &b);
int CompareByFirstVehicle(const TTrain &a, const TTrain &b);
