/*
 * Builds the message table by label index and composes texts from its entries.
 */
#include "TMessages.h"

TMessages::TMessages()
{
    for (int i = 0; i < TLabelsCount; ++i)
        m_labels[i].Text = Labels::defaultText(TLabels(i));
}

QString TMessages::LabelStr(TLabels id, const QString &arg) const
{
    QString text = m_labels[id].Text;
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    // Only the first "%s" is replaced; a text without one comes back unchanged and arg goes
    // unused.
    if (at >= 0)
        text.replace(at, 2, arg);
    return text;
}

void TMessages::FillLangLabels()
{
    for (int i = 0; i < TLabelsCount; ++i)
        m_labels[i].Ident = Labels::identName(TLabels(i));
}
