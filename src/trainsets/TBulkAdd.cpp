/*
 * Turns a catalogue list into a series of additions at the front of a trainset. Choice works out
 * all positions beforehand; AddAtFront then walks through them, setting the livery before each
 * AddVehicle call.
 */
#include "TBulkAdd.h"

#include "core/TTexture.h"

#include <QStringList>

#include <exception>

QList<int> TBulkAdd::Choice(const QList<const TTexture *> &entries, TKind kind)
{
    QList<int> chosen;
    QStringList added;
    for (int i = 0; i < entries.size(); ++i) {
        // Null entries are listed too, as the test for them comes only below.
        if (kind == bkEveryEntry) {
            chosen << i;
            continue;
        }
        if (!entries[i])
            continue;
        for (const TModel &model : entries[i]->Models) {
            // Names are remembered across entries: models A and B in entry 0, then B and C in
            // entry 1, give 0, 0, 1.
            if (added.contains(model.Model, Qt::CaseSensitive))
                continue;
            added << model.Model;
            chosen << i;
        }
    }
    return chosen;
}

bool TBulkAdd::AddAtFront(TTrainOperations &ops, const QList<TTexture *> &entries, TKind kind,
                          const std::function<void(int)> &choose)
{
    const QList<const TTexture *> constEntries(entries.cbegin(), entries.cend());
    try {
        for (int i : Choice(constEntries, kind)) {
            if (choose) {
                choose(i);
            } else {
                TEditorInputs inputs = ops.Inputs();
                inputs.Texture = entries[i];
                ops.SetInputs(inputs);
            }
            if (ops.AddVehicle(0, nullptr, false, false) == rfNone)
                return false;
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}
