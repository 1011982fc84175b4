#pragma once

#include "TTrainOperations.h"

#include <QList>

#include <functional>

struct TTexture;

// The two bulk tools of the advanced settings window: every entry of a catalogue list, or one
// vehicle per model name of the list, added to the front of a trainset.
class TBulkAdd
{
public:
    enum TKind {
        bkEveryEntry, // every entry, first to last
        bkEveryModel, // per entry, once for each of its models whose name no earlier model had
    };

    // Positions in entries of what the tool adds, in the order it adds them. Model names compare
    // exactly, case included; an entry that brings two new names is listed twice.
    static QList<int> Choice(const QList<const TTexture *> &entries, TKind kind);

    // Adds the chosen entries one by one at position 0, without linked parts, so the trainset ends
    // with them in reverse order in front of its vehicles. Before each addition choose(i) makes
    // entry i the chosen livery of ops (the window selects it in its list); without choose the
    // entry is handed to ops directly. False at the first addition that adds nothing or throws;
    // what was added before stays.
    static bool AddAtFront(TTrainOperations &ops, const QList<TTexture *> &entries, TKind kind,
                           const std::function<void(int)> &choose = {});
};
