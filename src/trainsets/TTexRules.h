#pragma once

#include "core/TReadContext.h"

#include <QList>
#include <QString>
#include <QStringList>

// The texture randomizer's rules file peronik\reguly.txt. Each line is one rule: model names
// separated by commas, blanks belonging to the names, empty names dropped; a line whose first
// character is "#" is a comment. A name holding a blank, a control character, a comma or a
// double quote is written in double quotes with each quote inside doubled, and read back without
// them, so a rule keeps its names across a save.
struct TTexRulesFile
{
    QStringList Comments;       // the comment lines, in file order, as written
    QList<QStringList> Rules;   // every other line (empty ones too), names in file order
};

namespace TTexRules {

inline const QString RelativePath = QStringLiteral("peronik\\reguly.txt");

// The names of one rule line.
QStringList SplitNames(const QString &line);
TTexRulesFile Parse(const QString &text);
// Reads the installation's rules file, in the single-byte code page unless it has a byte-order
// mark. A missing file gives no rules and true; an unreadable one false with the reason in error.
bool Load(const TReadContext &context, TTexRulesFile &rules, QString *error = nullptr);

QString QuoteName(const QString &name);
QString JoinNames(const QStringList &names);
// The lines of the file: the comments first, unchanged, then one line per rule that has names.
QStringList Compose(const TTexRulesFile &rules);
// Writes the file atomically (the peronik folder is made when missing); empty on success, else
// the reason, and the old file stays.
QString Save(const TReadContext &context, const TTexRulesFile &rules);

// The rules editor's form of a rule: sorted ignoring letter case, each name once ignoring case.
QStringList SortedRule(const QStringList &names);
// Adds a name at its sorted place; false when the rule already holds it (ignoring case).
bool AddName(QStringList &rule, const QString &name);
// Deletes the name equal to Name ignoring case from rule R; a rule left without names is removed.
void RemoveElement(QList<QStringList> &rules, int R, const QString &Name);

} // namespace TTexRules
