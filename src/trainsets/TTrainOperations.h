#pragma once

#include "TrainRules.h"

#include <QFlags>
#include <QList>
#include <QString>

// Values of the vehicle options panel that a newly added vehicle takes over: the four wheel text
// boxes as typed, the selected items of the three brake boxes (-1 for a box without a selection),
// the load box's text and the load count.
struct TVehiclePanelValues
{
    QString Sway;
    QString Flatness;
    QString FlatnessRand;
    QString FlatnessProb;
    int BrakeItem = -1;
    int BrakeStateItem = -1;
    int BrakeAdjustItem = -1;
    QString LoadType;
    int LoadCount = 0;
};

// What the window offers the editing operations: the livery chosen in the catalogue browser
// (nullptr when none), the mini name chosen in its model box and the options panel.
struct TEditorInputs
{
    TTexture *Texture = nullptr;
    QString ModelName;
    TVehiclePanelValues Panel;
};

// What the window has to redraw after an operation.
enum TRefreshFlag {
    rfNone = 0,
    rfCaption = 1,      // the selected trainset's caption in its list
    rfStrip = 2,        // the vehicle strip, keeping its scroll position (and the summary with it)
    rfVehicleImage = 4, // only the selected vehicle's picture
    rfSummary = 8,      // the trainset summary
    rfCoupler = 16,     // the coupling boxes of the selected vehicle
    rfTrainLists = 32,  // the trainset lists of the shown scenario
};
Q_DECLARE_FLAGS(TRefresh, TRefreshFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TRefresh)

// The operations that change the vehicles of the selected trainset. They work on the trainset and
// the selected vehicle index given at construction and report what has to be redrawn; the new
// selection is read back with SelVehicle(). Random draws go through TRandom.
class TTrainOperations
{
public:
    // data: the store whose catalogue holds the parts of multi-part units.
    TTrainOperations(const TReadContext &context, const TData &data, TTrain *train = nullptr, int selVehicle = -1,
                     TEditorInputs inputs = {});

    TTrain *Train() const { return m_train; }
    int SelVehicle() const { return m_selVehicle; }
    const TEditorInputs &Inputs() const { return m_inputs; }
    void SetInputs(const TEditorInputs &inputs) { m_inputs = inputs; }

    // Gives the vehicle the entry's livery and the model whose mini is ModelName (ignoring case;
    // the first model when none matches). Couplings, brakes, crew and orientation stay.
    static void AssignTexToVehicle(TVehicle &Vehicle, TTexture *Tex, const QString &ModelName);

    // Inserts Tex (nullptr: the chosen livery) with its linked parts and selects it.
    TRefresh AddVehicle(int Position, TTexture *Tex, bool CheckPrev, bool CheckNext);
    // The insertion alone; returns the position the vehicle was inserted at (-1 when nothing was).
    int AddingVehicle(int Position, TTexture *Tex, bool CheckPrev, bool CheckNext);

    // Removes the unit of the vehicle at Index (found in Vehicles, by default the trainset's own).
    // Both return the number of vehicles removed; couplings are not recomputed.
    int RemoveVehicles(int Index, const TVehicles *Vehicles = nullptr);
    int RemoveVehicle(int Index, const QList<int> *Indexes = nullptr);
    // Empties every trainset of the scenario; afterwards no trainset is selected. False on failure.
    bool RemoveAllTrains(TScenario *SCN);

    // Moves the unit of the vehicle at From so that it stands at To; couplings travel with it.
    TRefresh MoveVehicle(int From, int To);

    // Gives the selected vehicle's unit the chosen livery: in place for the same model family,
    // otherwise by replacing the unit.
    TRefresh ReskinFromCatalogue();
    // Position of the unit's part that comes first in catalogue order.
    int UnitStart(int I) const;
    // Gives the following catalogue parts of F to the following vehicles of the unit starting at s;
    // returns how many vehicles got a new entry.
    int ReskinFollowers(TTexture *F, int s);
    TRefresh ReplaceUnit(TTexture *T, int I);

    TRefresh AutoCouplerAll();
    TRefresh ShuffleWagons();
    TRefresh TurnWagonsRandomly();

    TRefresh ReplaceVehicles(const TVehicles &Source);
    TRefresh AppendVehicles(const TVehicles &Source);

    // Clipboard text of a trainset; an empty Track becomes "none" in the trainset too.
    static QString TrainText(TTrain &Train);

    // The text's leading integer (blanks and a sign allowed in front); 0 when it has none.
    static int LeadingInt(const QString &text);

private:
    TVehicles *vehicles() const { return m_train ? &m_train->Vehicles : nullptr; }
    bool validIndex(int i) const;
    void keepSelectionValid();
    void moveOne(int from, int to);

    TTexture *entryAt(int id) const;

    TReadContext m_context;
    const TData *m_data;
    TTrain *m_train = nullptr;
    int m_selVehicle = -1;
    TEditorInputs m_inputs;
};
