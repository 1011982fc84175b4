#pragma once

#include "core/TData.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// Catalogue entries grouped by vehicle directory, so matching a vehicle looks at the few liveries
// of its own directory instead of the whole catalogue.
class TTextureIndex
{
public:
    explicit TTextureIndex(const TData &data);

    // Indices of the entries whose Dir equals dir ignoring letter case, in catalogue order.
    const QList<int> &Entries(const QString &dir) const;

    // The index of a store's catalogue, rebuilt when the catalogue has grown or another store is
    // asked for. Safe to call from the depot loader thread too.
    static std::shared_ptr<const TTextureIndex> Of(const TData &data);

private:
    static QString Key(const QString &dir) { return dir.toCaseFolded(); }

    QHash<QString, QList<int>> m_byDir;
    // The same lists under each directory exactly as the catalogue spells it, which is how scenarios
    // mostly spell it too: such a look-up needs no folded copy of the name.
    QHash<QString, QList<int>> m_byExactDir;
    std::uint64_t m_store = 0;
    size_t m_size = 0;
};
