#pragma once

#include "TrainRules.h"

#include <QList>
#include <QString>
#include <QStringList>

// Decisions of the trainset editor that need no window: where an added vehicle goes, which
// actions and menu items are available, what a coupling edit, a drop or a typed number does.
namespace TEditorRules {

// Position right behind the unit of the selected vehicle (0 in an empty trainset).
int PositionBehindUnit(const TVehicles &vehicles, int SelVehicle);

// What the actions look at; VehicleCount is 0 without a selected trainset.
struct TEditorState
{
    bool LiveryChosen = false;
    int SelTrain = -1;
    int SelVehicle = -1;
    int VehicleCount = 0;
    QString LoadType; // of the selected vehicle
    bool ClipboardHoldsTrain = false;
};

// Enabled (or, where named so, visible) state of each editor action.
struct TActionStates
{
    bool AddVehicle = false;
    bool RemoveVehicle = false;
    bool RemoveTrainVisible = false;
    bool CopyCoupler = false;
    bool AutoCoupler = false;
    bool CopyLoad = false;
    bool CopyLoadToAll = false;
    bool SetMaxLoadToAll = false;
    bool RandomLoad = false;
    bool SetNumber = false;
    bool TrainRandomOrder = false;
    bool TrainRandomTurn = false;
    bool CopyToClipboardVisible = false;
    bool PasteFromClipboardVisible = false;
};
TActionStates ActionStates(const TEditorState &state);

// Clipboard text that may be a trainset: at least 101 characters holding "dynamic".
bool ClipboardHoldsTrainset(const QString &text);

// The trainset menu: whether it opens at all and which of its items show.
struct TTrainsetsPopup
{
    bool Opens = false;
    bool RemoveVehicleVisible = false;
    bool TrainRandomOrderVisible = false;
    bool TrainScheduleVisible = false;
};
TTrainsetsPopup TrainsetsPopup(bool FromStrip, int SelVehicle, int VehicleCount, int ListedTrains);

// Items of the coupling list, item k being the flag 2^k.
QStringList CouplerCaptions();
// Coupling value of the ticked items (item k is the flag 2^k).
int CouplerFromTicks(const QList<bool> &ticked);
// A coupling typed by ticking: Value is what the vehicle keeps; Refused asks for the message.
struct TCouplerEdit
{
    int Value = 0;
    bool Refused = false;
};
TCouplerEdit EditCoupler(const TReadContext &context, const TVehicles &vehicles, int I, int New, bool CtrlHeld);

// Only units and cars with a load kind take a typed load count.
bool LoadCountEditable(const TVehicle &vehicle);
// Item of the load box holding this load kind (the exact spelling first, else ignoring letter
// case); -1 when the box does not offer it.
int LoadKindItem(const QStringList &kinds, const QString &LoadType);
// Number typed into the number box: an empty answer is 0, otherwise the leading integer.
int NumberFromAnswer(const QString &answer);

// Drag and drop on the vehicle strip. Only the catalogue's mini picture (tag 0) and the selection
// frame (tag = selected vehicle) are ever dragged.
enum TDragSource { dsMini, dsFrame };
enum TDropTarget { dtPicture, dtFrame, dtBackground };
struct TDrop
{
    TDragSource Source = dsMini;
    int SourceTag = 0;
    TDropTarget Target = dtBackground;
    int TargetTag = -1;     // the picture's or frame's vehicle
    bool RightHalf = false; // the drop point lies right of the target's middle
};
bool AcceptsDrop(const TVehicles &vehicles, const TDrop &drop, bool LiveryChosen, int SelTrain);

enum TDropKind { dkNone, dkAdd, dkMove };
struct TDropEffect
{
    TDropKind Kind = dkNone;
    int From = -1; // dkMove: the dragged vehicle
    int To = -1;   // dkAdd: the insert position; dkMove: the target
};
TDropEffect DropEffect(const TVehicles &vehicles, const TDrop &drop);

} // namespace TEditorRules
