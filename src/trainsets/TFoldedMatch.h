#pragma once

#include <QString>

// A search text folded once and tested against many texts: letter case and Polish diacritics are
// ignored on both sides, as ContainsFolded and SameFolded do.
class TFoldedMatch
{
public:
    explicit TFoldedMatch(const QString &fragment);

    // An empty fragment is contained in nothing: a filter whose box was left empty finds no name.
    bool ContainedIn(const QString &text) const;
    bool Equals(const QString &text) const;

private:
    QString m_folded;
};
