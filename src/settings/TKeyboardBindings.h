#pragma once

#include "TKeyParam.h"

#include <QList>
#include <QStringList>

// The simulator's keyboard file "rx18_input-keyboard.ini": its bindings in file order, and every other
// line (comments, blank lines, lines without "//") kept where it stands so that writing the file back
// changes nothing but the binding lines.
class TKeyboardBindings
{
public:
    // The bindings of a keyboard file's text.
    static TKeyboardBindings Parse(const QString &text);
    // The file's text: binding lines in the fixed form "Name  Key2 Key3 Key // Desc" (the key first,
    // "Name  Key Key3 Key2 // Desc", when Key2 is no modifier), the other lines as read, lines joined
    // by CR LF.
    QString Compose() const;

    QList<TKeyParam> Params; // KeyParams, in file order

    // The description as the grid shows it: at most 70 characters.
    static QString ShownDesc(const TKeyParam &param);
    // Indexes of the other bindings with the same key combination: the same main key and the same set
    // of modifiers, letter case ignored; empty for a binding without a main key.
    QList<int> Conflicts(int index) const;
    // The search of "Szukaj": the first binding after the one at `after` whose shown description
    // contains text (both upper-cased), then once more from the first; -1 when none matches.
    int Find(const QString &text, int after) const;
    // The main keys of the bindings a combination button frames: mode "", "ctrl", "shift" or "ctrl+shift".
    QStringList CombinationKeys(const QString &mode) const;

private:
    // The file's lines; a binding line holds its binding's index instead of text.
    struct TLine
    {
        int Binding = -1;
        QString Text;
    };
    QList<TLine> m_lines;
};
