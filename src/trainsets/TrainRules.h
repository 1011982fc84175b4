#pragma once

#include "core/TData.h"
#include "core/TMessages.h"
#include "core/TReadContext.h"
#include "core/Units.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Rules of composing a trainset that need no window: couplings, turned and multi-part units,
// crew of added vehicles, loads, the summary and the caption of a trainset. Faults of a vehicle's
// data go to the context's log.

// Coupling flags at a vehicle's rear, as the editor lists them.
enum TCouplerFlag {
    cfMechanical = 1, cfBrake = 2, cfControl = 4, cfHighVoltage = 8,
    cfGangway = 16, cfAir8atm = 32, cfHeating = 64, cfLocked = 128
};

struct TTrainSummary
{
    double Length = 0;
    double Mass = 0;
    double Load = 0;
    int Count = 0;
};

int AllowedFlagOf(const TReadContext &context, const TVehicle &vehicle, bool Front);
QString ControlTypeOf(const TReadContext &context, const TVehicle &vehicle, bool Front);
// The flags of a value taken apart from 128 down to 1 (a bit mask of the flags present).
int FlagSet(int value);
int CommonFlags(int a, int b);
void AutoCoupler(const TReadContext &context, TVehicles &vehicles, int I);
bool CouplerChangeAllowed(const TReadContext &context, const TVehicles &vehicles, int I, int Old, int New);
void TurnUnit(const TReadContext &context, TVehicles &vehicles, int I);
bool CanDropAt(const TVehicles &vehicles, int S, int T);
TCabOccupancy DefaultCabOccupancy(const TVehicles &vehicles, int P);
bool IsDrivable(const TTrain &train);
bool CountsInMass(const TVehicle &vehicle, bool WithDriven);
TTrainSummary TrainSummary(const TReadContext &context, const TData &data, const TTrain *train, bool WithDriven);
bool AcceptsLoad(const TPhysics *physics, const QString &LoadName);
int LoadLimit(const TVehicle &vehicle);
void SetMaxLoads(TVehicles &vehicles);
void CopyLoadForward(TVehicles &vehicles, int I, const QString &LoadName, int Count);
void RandomLoads(TVehicles &vehicles);
QString TrainCaption(const TMessages &messages, const TTrain &train);

// Brake setting codes behind the editor's three boxes (item index <-> code).
QStringList BrakeCaptions();
QStringList BrakeStateCaptions();
QStringList BrakeAdjustCaptions();
QString BrakeCode(int item);       // "", "G", "P", "R", "M", "Q"
QString BrakeStateCode(int item);  // "", "0", "1"
QString BrakeAdjustCode(int item); // "", "T", "H", "F"
// Item for a stored code; -1 when the code selects nothing (the box keeps its selection).
int BrakeItem(const QString &code);
int BrakeStateItem(const QString &code);
int BrakeAdjustItem(const QString &code);
