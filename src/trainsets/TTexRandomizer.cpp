#include "TTexRandomizer.h"

#include "TTexRules.h"
#include "TrainRules.h"
#include "VehicleNaming.h"

#include "core/TRandom.h"

#include <exception>

namespace {

// A vehicle without a catalogue entry behaves like one pointing at the placeholder.
int idOf(const TVehicle &v) { return v.Texture ? v.Texture->ID : 0; }
int nextOf(const TVehicle &v) { return v.Texture ? v.Texture->NextTexID : -1; }
int prevOf(const TVehicle &v) { return v.Texture ? v.Texture->PrevTexID : -1; }
TTyp typOf(const TVehicle &v) { return v.Texture ? v.Texture->Typ : tyUNKNOWN; }

bool crewless(const TVehicle &v) { return v.CabOccupancy == coPassenger || v.CabOccupancy == coNobody; }

// The model a filter or a name check looks at: the one of that index, else the first.
const TModel *modelAt(const TTexture &t, int index)
{
    if (t.Models.empty())
        return nullptr;
    return &t.Models[index >= 0 && size_t(index) < t.Models.size() ? size_t(index) : 0];
}

QString ownMini(const TVehicle &v)
{
    if (!v.Texture || v.ModelID < 0 || size_t(v.ModelID) >= v.Texture->Models.size())
        return QString();
    return v.Texture->Models[size_t(v.ModelID)].Mini;
}

QString what(const std::exception &e) { return QString::fromLocal8Bit(e.what()); }

} // namespace

TTexRandomizer::TTexRandomizer(const TReadContext &context, const TData &data) : m_context(context), m_data(&data)
{
    TTexRulesFile rules;
    QString error;
    const bool read = TTexRules::Load(context, rules, &error);
    for (const QStringList &rule : rules.Rules)
        TexStock.push_back({rule});
    if (!read)
        context.LogAdd(QStringLiteral("Błąd wczytywania reguł (peronik\\reguly.txt). Szczegóły błędu: ") + error);
}

void TTexRandomizer::SetOptions(const TTexRandomizerOptions &options)
{
    if (options.RevDiff) {
        RevisionTolerance = options.TexAgeDiff;
        RevYear = options.UserYear ? options.Year : -1;
    } else {
        RevisionTolerance = -1;
    }
    WithoutArchival = options.WithoutArchival;
}

TTexture *TTexRandomizer::entryAt(int id) const
{
    const auto &textures = m_data->Textures;
    return id >= 0 && size_t(id) < textures.size() ? textures[size_t(id)].get() : nullptr;
}

bool TTexRandomizer::RevisionYear(const QString &Revision, int &year)
{
    const QString piece = Revision.mid(6, 4);
    qsizetype i = 0;
    if (i < piece.size() && (piece[i] == u'+' || piece[i] == u'-'))
        ++i;
    if (i == piece.size())
        return false;
    for (qsizetype k = i; k < piece.size(); ++k)
        if (piece[k] < u'0' || piece[k] > u'9')
            return false;
    year = piece.toInt();
    return true;
}

bool TTexRandomizer::RandomTex(TScenario &SCN, const std::function<bool(TTexRandomizer &)> &ShowOptions,
                               const TEditorInputs &Inputs)
{
    RevYear = -1;
    RevisionTolerance = -1;
    if (!ShowOptions || !ShowOptions(*this))
        return false;
    for (const auto &train : SCN.Trains) {
        if (!train)
            continue;
        RandomTex(SCN, *train, Inputs);
        TVehicles &vehicles = train->Vehicles;
        for (int j = 0; j < int(vehicles.size()); ++j)
            if (typOf(vehicles[size_t(j)]) == tyEZT || vehicles[size_t(j)].CabOccupancy == coHeadDriver)
                AutoCoupler(m_context, vehicles, j);
    }
    return true;
}

// Sets the filter for vehicle i; false when the vehicle is passed over.
bool TTexRandomizer::fillFilter(const TVehicles &vehicles, int i)
{
    TTexFilter &f = m_filter;
    const TVehicle &v = vehicles[size_t(i)];
    f.Mini.clear();
    f.Owner.clear();
    f.Drive = v.CabOccupancy == coHeadDriver || v.CabOccupancy == coRearDriver;

    const TTexture *E = v.Texture;
    if (!E || E->ID < 1) {
        // No catalogue entry: a category is guessed from where it stands and from its neighbours.
        auto takeFrom = [&f](const TVehicle &other) {
            f.Typ = typOf(other);
            f.Mini = QStringList{ownMini(other)};
            f.ModelID = other.ModelID;
        };
        const int count = int(vehicles.size());
        if (v.Dir.contains(QLatin1String("road\\"))) {
            f.Typ = tySAMOCHOD;
        } else if (v.Dir.contains(QLatin1String("river\\"))) {
            f.Typ = tyINNE;
        } else if (f.Drive) {
            f.Typ = tySPALINOWOZ;
            f.Mini = QStringList{QStringLiteral("st44")};
        } else if (i > 0 && crewless(vehicles[size_t(i - 1)])) {
            takeFrom(vehicles[size_t(i - 1)]);
        } else if (i + 1 < count && crewless(vehicles[size_t(i + 1)])) {
            takeFrom(vehicles[size_t(i + 1)]);
        } else {
            f.Typ = tyA;
            f.Mini = QStringList{QStringLiteral("A_112A")};
            f.ModelID = 0;
        }
        return true;
    }

    const bool single = E->PrevTexID < 0 && E->NextTexID < 0;
    const bool plikET4 = E->Plik.contains(QLatin1String("ET4"));
    const bool plik112E = E->Plik.contains(QLatin1String("112E"));
    if (single && (E->Typ == tySZYNOBUS || E->Typ == tyEZT || (E->Typ == tyELEKTROWOZ && (plikET4 || plik112E))))
        return false;
    if (plik112E || E->PrevTexID > 0)
        return false;
    // A turned multi-part vehicle stands with its first part last; replacing it part by part
    // would tear the unit apart, so it keeps its livery.
    if (E->NextTexID >= 0 && v.Dist < 0)
        return false;
    int year = 0;
    if (!RevisionYear(E->Revision, year))
        return false;

    f.Typ = E->Typ;
    f.Mini = QStringList{ownMini(v)};
    f.ModelID = v.ModelID;
    f.Wreck = E->Plik.contains(QLatin1String("wreck")) || E->Plik.contains(QLatin1String("wrak"));
    if (f.Typ != tyEZT && f.Typ != tySZYNOBUS)
        f.Owner = E->Owner;
    f.RevDate = year;
    f.RevTolerance = RevisionTolerance;
    return true;
}

void TTexRandomizer::RandomTex(TScenario &SCN, TTrain &Train, const TEditorInputs &Inputs)
{
    TTrainOperations operations(m_context, *m_data, &Train, -1, Inputs);
    // The list may grow or shrink on the way as multi-part vehicles get their parts.
    for (int i = 0; i < int(Train.Vehicles.size()); ++i) {
        if (!fillFilter(Train.Vehicles, i))
            continue;
        if (m_filter.Mini.isEmpty())
            m_filter.Mini << QStringLiteral("empty");
        // The first rule that mentions the vehicle's model, even inside a longer name, adds its names.
        const QString first = m_filter.Mini.first().toUpper();
        if (!first.isEmpty()) {
            for (const TTexStock &rule : TexStock) {
                QString text;
                for (const QString &name : rule.Stock)
                    text += name + QLatin1String("\r\n");
                if (text.toUpper().contains(first)) {
                    m_filter.Mini << rule.Stock;
                    break;
                }
            }
        }
        const QList<int> candidates = FindCandidates(m_filter);
        if (candidates.size() >= 2) {
            TTexture *drawn = entryAt(candidates[TRandom::instance().Next(int(candidates.size()))]);
            ApplyTexture(operations, SCN, i, drawn, m_filter.ModelID);
        }
    }
}

QList<int> TTexRandomizer::FindCandidates(TTexFilter &Filter) const
{
    QList<int> result;
    try {
        const auto &textures = m_data->Textures;
        for (size_t index = 0; index < textures.size(); ++index) {
            const TTexture &t = *textures[index];
            if (t.Typ != Filter.Typ || !t.Errors.isEmpty() || (WithoutArchival && t.Archive))
                continue;
            const TModel *model = modelAt(t, Filter.ModelID);
            if (!model)
                continue;
            bool named = false;
            for (const QString &name : Filter.Mini)
                named = named || QString::compare(name, model->Mini, Qt::CaseInsensitive) == 0;
            if (!named)
                continue;
            if (!Filter.Owner.isEmpty()) {
                if (t.Owner != Filter.Owner)
                    continue;
                if (Filter.RevTolerance > 0) {
                    if (RevYear > 0)
                        Filter.RevDate = RevYear;
                    int year = 0;
                    if (!RevisionYear(t.Revision, year) || year < Filter.RevDate - Filter.RevTolerance
                        || year > Filter.RevDate + Filter.RevTolerance)
                        continue;
                }
            }
            result << int(index);
        }
    } catch (const std::exception &e) {
        m_context.LogAdd(QStringLiteral("Błąd wyszukiwania tekstur. Szczegóły błędu: ") + what(e));
    }
    return result;
}

void TTexRandomizer::ApplyTexture(TTrainOperations &Operations, const TScenario &SCN, int I, TTexture *T, int ModelID)
{
    try {
        applyTexture(Operations, SCN, I, T, ModelID);
    } catch (const std::exception &e) {
        m_context.LogAdd(QStringLiteral("Błąd edycji pojazdu. Szczegóły błędu: ") + what(e));
    }
}

void TTexRandomizer::applyTexture(TTrainOperations &operations, const TScenario &scn, int I, TTexture *T, int modelID)
{
    TTrain *train = operations.Train();
    if (!train || !T || I < 0 || I >= int(train->Vehicles.size()))
        return;
    TVehicles &vehicles = train->Vehicles;
    TVehicle &vehicle = vehicles[size_t(I)];
    if (vehicle.Texture == T)
        return;
    // A locomotive or unit must not take a name that two vehicles of the scenario already bear.
    if (typOf(vehicle) <= tyEZT) {
        const TModel *named = modelAt(*T, vehicle.ModelID);
        if ((named && IsVehicleName(scn, named->MiniD) > 0) || IsVehicleName(scn, T->Plik) > 0)
            return;
    }

    // The drawn livery was matched on this model, so the vehicle keeps it (parts added behind it
    // take their first model).
    const TModel *model = modelAt(*T, modelID);
    TEditorInputs inputs = operations.Inputs();
    inputs.ModelName = model ? model->Mini : QString();
    operations.SetInputs(inputs);
    TTrainOperations::AssignTexToVehicle(vehicle, T, inputs.ModelName);

    if (T->NextTexID >= 0) {
        if (TTexture *following = entryAt(T->NextTexID)) {
            const int P = I + 1;
            if (P >= int(vehicles.size()) || prevOf(vehicles[size_t(P)]) < 0)
                operations.AddVehicle(P, following, false, true);
            else
                applyTexture(operations, scn, P, following, vehicles[size_t(P)].ModelID);
        }
    }
    removeLeftoverParts(operations);
}

// Parts of the old vehicle that the new one has no room for: a part whose preceding part is not
// in front of it, behind a vehicle that has no following part.
void TTexRandomizer::removeLeftoverParts(TTrainOperations &operations)
{
    TVehicles &v = operations.Train()->Vehicles;
    for (int k = 0; k + 1 < int(v.size());) {
        const TVehicle &a = v[size_t(k)];
        const TVehicle &b = v[size_t(k + 1)];
        // A turned unit stands in reverse: its parts have their preceding part behind them.
        const bool turnedUnit = b.Dist < 0 && k + 2 < int(v.size()) && idOf(v[size_t(k + 2)]) == prevOf(b);
        if (nextOf(a) < 0 && prevOf(b) > 0 && !turnedUnit && operations.RemoveVehicles(k + 1) > 0)
            continue; // the vehicle now behind k is looked at too
        ++k;
    }
}
