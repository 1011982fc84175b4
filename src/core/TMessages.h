#pragma once

#include "TLabels.h"

#include <array>

// The message table: every text the program composes, in the current language.
class TMessages
{
public:
    TMessages(); // the Polish defaults

    QString LabelStr(TLabels id) const { return m_labels[id].Text; }
    // The message with its "%s" filled by arg.
    QString LabelStr(TLabels id, const QString &arg) const;
    TLabelEntry &Label(TLabels id) { return m_labels[id]; }
    void SetLabelText(TLabels id, const QString &text) { m_labels[id].Text = text; }
    // Gives every entry its identifier, the name language files use.
    void FillLangLabels();

private:
    std::array<TLabelEntry, TLabelsCount> m_labels;
};
