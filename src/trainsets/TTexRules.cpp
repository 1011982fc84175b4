/*
 * Converts the text of the rules file to lists of model names and back, and edits such lists in
 * memory. Load sends the text through Parse and SplitNames; Save returns through Compose,
 * JoinNames and QuoteName, so the quoting added there must stay the mirror of what SplitNames
 * removes. SortedRule, AddName and RemoveElement touch only the lists passed in, and a change
 * reaches the disk only through Save.
 */
#include "TTexRules.h"

#include "core/TextFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace TTexRules {

namespace {

bool isComment(const QString &line) { return line.startsWith(QLatin1Char('#')); }

bool sameName(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

bool needsQuotes(const QString &name)
{
    // A leading "#" would turn the line into a comment when the name comes first.
    if (name.startsWith(QLatin1Char('#')))
        return true;
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.unicode() <= 0x20 || c == QLatin1Char(',') || c == QLatin1Char('"') || c.category() == QChar::Other_Control;
    });
}

} // namespace

// Walks the line once, one name per turn of the outer loop. The line "a ""b""",c gives the names a
// "b" and c: the doubled quotes become single ones, and the comma after the closing quote ends the
// name.
QStringList SplitNames(const QString &line)
{
    QStringList names;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i <= n) {
        QString name;
        if (i < n && line[i] == QLatin1Char('"')) {
            // A quoted name runs to the quote that is not doubled; an unclosed one to the line's end.
            for (++i; i < n; ++i) {
                if (line[i] != QLatin1Char('"')) {
                    name += line[i];
                } else if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                    name += QLatin1Char('"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        // Takes an unquoted name whole, or whatever follows a closing quote up to the comma, so
        // "a"b reads as ab.
        for (; i < n && line[i] != QLatin1Char(','); ++i)
            name += line[i];
        if (!name.isEmpty())
            names << name;
        ++i; // the comma
    }
    return names;
}

TTexRulesFile Parse(const QString &text)
{
    TTexRulesFile rules;
    for (const QString &line : TextFiles::SplitLines(text)) {
        // Only the very first character counts, so a line with a blank before "#" is split as a
        // rule.
        if (isComment(line))
            rules.Comments << line;
        else
            rules.Rules << SplitNames(line);
    }
    return rules;
}

bool Load(const TReadContext &context, TTexRulesFile &rules, QString *error)
{
    // Cleared before any return, so a missing or unreadable file leaves no rules of an earlier
    // load behind.
    rules = {};
    const QString path = context.Path(RelativePath);
    if (!QFileInfo::exists(path))
        return true;
    QString text;
    // Written in the single-byte code page whatever the "utf8" switch says, so read that way too.
    if (!TextFiles::ReadText(path, false, text, error))
        return false;
    rules = Parse(text);
    return true;
}

QString QuoteName(const QString &name)
{
    if (!needsQuotes(name))
        return name;
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString JoinNames(const QStringList &names)
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &name : names)
        quoted << QuoteName(name);
    return quoted.join(QLatin1Char(','));
}

QStringList Compose(const TTexRulesFile &rules)
{
    QStringList lines = rules.Comments;
    // Empty lines of the file were parsed as empty rules and are dropped here.
    for (const QStringList &rule : rules.Rules)
        if (!rule.isEmpty())
            lines << JoinNames(rule);
    return lines;
}

QString Save(const TReadContext &context, const TTexRulesFile &rules)
{
    const QString path = context.Path(RelativePath);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
    return TextFiles::SaveLines(path, Compose(rules));
}

// Of names differing only in case the first spelling stays: b, A, B becomes A, b.
QStringList SortedRule(const QStringList &names)
{
    QStringList rule;
    for (const QString &name : names)
        AddName(rule, name);
    return rule;
}

bool AddName(QStringList &rule, const QString &name)
{
    if (std::any_of(rule.cbegin(), rule.cend(), [&](const QString &n) { return sameName(n, name); }))
        return false;
    // The binary search needs a rule already sorted ignoring case. Rules fresh from Parse are in
    // file order, so they go through SortedRule first.
    const auto at = std::upper_bound(rule.begin(), rule.end(), name, [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    rule.insert(at, name);
    return true;
}

void RemoveElement(QList<QStringList> &rules, int R, const QString &Name)
{
    if (R < 0 || R >= rules.size())
        return;
    QStringList &rule = rules[R];
    const auto it = std::find_if(rule.begin(), rule.end(), [&](const QString &n) { return sameName(n, Name); });
    if (it != rule.end())
        rule.erase(it);
    // Removing the rule moves the later ones down by one, so indexes above R held by a caller no
    // longer fit.
    if (rule.isEmpty())
        rules.removeAt(R);
}

} // namespace TTexRules
