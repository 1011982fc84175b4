#pragma once

#include "TTrainOperations.h"

#include "core/TData.h"
#include "core/TReadContext.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

// One rule of the rules file: model names declared interchangeable, in file order.
struct TTexStock
{
    QStringList Stock;
};

// What a drawn livery must match; reused from vehicle to vehicle, so fields a vehicle does not
// set keep the previous vehicle's values.
struct TTexFilter
{
    TTyp Typ = tyUNKNOWN;
    QStringList Mini;   // the vehicle's own (or guessed) model name first, then those of its rule
    int ModelID = 0;    // model of a candidate whose Mini is compared
    QString Owner;      // empty: no operator or revision condition
    bool Drive = false;
    int RevDate = 0;
    int RevTolerance = 0; // 0 or less: no revision condition
    bool Multiple = false;
    QString Model;
    bool Wreck = false;
};

// The state of the options window "Zmiana tekstur"; the defaults are its initial state.
struct TTexRandomizerOptions
{
    bool RevDiff = true;         // "Różnica rewizji nie większa niż"
    int TexAgeDiff = 3;          // the years beside it
    bool UserYear = false;       // "względem roku:" instead of each livery's own revision
    int Year = 2018;
    bool WithoutArchival = true; // "Nie losuj tekstur oznaczonych jako archiwalne"
};

// Gives the vehicles of a scenario's trainsets new liveries drawn from the catalogue: same
// category, a model of the same rule, optionally the same operator, a revision date near the
// vehicle's own (or a chosen year) and no archival liveries. Multi-part vehicles are replaced part
// by part, adding or removing parts as the drawn vehicle needs. Draws go through TRandom.
class TTexRandomizer
{
public:
    // Reads the rules file; a file that cannot be read is logged and gives the rules read so far.
    TTexRandomizer(const TReadContext &context, const TData &data);

    std::vector<TTexStock> TexStock;
    int RevisionTolerance = -1; // -1: no revision condition
    int RevYear = -1;           // -1: each vehicle's own revision year
    bool WithoutArchival = false;

    // Takes the options as the options window gives them.
    void SetOptions(const TTexRandomizerOptions &options);

    // Asks for the options (ShowOptions sets them and returns false when the user closed the window
    // without "Dopasuj": then nothing changes), then randomizes every trainset of the scenario.
    // Inputs: the editor's panel values that parts added on the way take over.
    bool RandomTex(TScenario &SCN, const std::function<bool(TTexRandomizer &)> &ShowOptions,
                   const TEditorInputs &Inputs = {});
    // Randomizes the vehicles of one trainset of SCN with the options already set.
    void RandomTex(TScenario &SCN, TTrain &Train, const TEditorInputs &Inputs = {});

    // Catalogue indexes of the liveries matching the filter, in catalogue order.
    QList<int> FindCandidates(TTexFilter &Filter) const;
    // Gives vehicle I the entry T (its model ModelID, or the first), adding or removing parts.
    void ApplyTexture(TTrainOperations &Operations, const TScenario &SCN, int I, TTexture *T, int ModelID);

    // The year of a revision date "dd.mm.yyyy": its characters 7 to 10 as an integer.
    static bool RevisionYear(const QString &Revision, int &year);

private:
    void applyTexture(TTrainOperations &operations, const TScenario &scn, int I, TTexture *T, int modelID);
    void removeLeftoverParts(TTrainOperations &operations);
    bool fillFilter(const TVehicles &vehicles, int i);
    TTexture *entryAt(int id) const;

    TReadContext m_context;
    const TData *m_data;
    TTexFilter m_filter;
};
