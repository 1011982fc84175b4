#include "TFoldedMatch.h"

#include "core/TextFold.h"

namespace {

// Most catalogue texts are plain ASCII, which folding leaves as it is; they skip the copy.
bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString folded(const QString &text) { return isAscii(text) ? text : FoldText(text); }

} // namespace

TFoldedMatch::TFoldedMatch(const QString &fragment) : m_folded(FoldText(fragment)) {}

bool TFoldedMatch::ContainedIn(const QString &text) const
{
    if (m_folded.isEmpty() || text.size() < m_folded.size())
        return false;
    return folded(text).contains(m_folded, Qt::CaseInsensitive);
}

bool TFoldedMatch::Equals(const QString &text) const
{
    if (text.size() != m_folded.size() && isAscii(text))
        return false;
    return folded(text).compare(m_folded, Qt::CaseInsensitive) == 0;
}
