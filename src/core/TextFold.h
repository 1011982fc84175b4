#pragma once

#include <QString>

// Folding used by the searches: Latin letters with diacritics (ł and Ł included) become their
// base letters, Cyrillic stays, other characters that the Cyrillic code page 1251 lacks and that
// have no best fit become "?".
QString FoldText(const QString &text);
bool ContainsFolded(const QString &text, const QString &fragment); // ignoring letter case
bool SameFolded(const QString &a, const QString &b);               // ignoring letter case
