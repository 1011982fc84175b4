#pragma once

#include "TTexture.h"

// One vehicle, in a trainset or placed singly. Plain value: copying it copies every field,
// the catalogue reference included (AssignTo).
struct TVehicle
{
    double MinDist = 0;
    double MaxDist = 0;
    QString Name;
    QString Dir;
    QString ReplacableSkin;
    QString TypeChk;
    QString PathName;
    double Dist = 0;
    TCabOccupancy CabOccupancy = coHeadDriver;
    double Vel = 0;
    QString Settings;
    int Coupler = 0;
    QString Brake;
    QString BrakeState;
    QString BrakeAdjust;
    int Sway = 0;
    int Flatness = 0;
    int FlatnessRand = 0;
    int FlatnessProb = 0;
    int Loadquantity = 0;
    QString LoadType;
    bool ThermoDynamic = false;
    TTexture *Texture = nullptr; // not owned; lives in TData::Textures
    int ModelID = 0;
    int Number = 0;
    int MaxLoad = 0;
    // A depot line the reader could not take whole, and the vehicle's written form when it was
    // read: the depot writes the line back as it was while the written form is still the same.
    QString KeptText;
    QString KeptAs;

    // nullptr without a catalogue entry; throws std::out_of_range for an invalid ModelID.
    const TModel *Model() const;
    TPhysics *Fiz() const;
    void AssignTo(TVehicle &Dest) const { Dest = *this; }
};
