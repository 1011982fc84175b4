#include "TKeyboardBindings.h"

#include "core/TextFiles.h"

#include <algorithm>

namespace {

const QString kComment = QStringLiteral("//");
const int kShownDescLength = 70;

bool isModifier(const QString &word) { return word == QLatin1String("shift") || word == QLatin1String("ctrl"); }

// Words of the text before "//"; blanks and tabs separate them, runs of them count as one.
QStringList keyWords(QStringView text)
{
    QStringList words;
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == QLatin1Char(' ') || text[at] == QLatin1Char('\t')))
            ++at;
        const qsizetype start = at;
        while (at < text.size() && text[at] != QLatin1Char(' ') && text[at] != QLatin1Char('\t'))
            ++at;
        if (at > start)
            words << text.mid(start, at - start).toString();
    }
    return words;
}

// The modifiers of a binding as a set, so that "shift ctrl" and "ctrl shift" compare equal.
QStringList modifierSet(const TKeyParam &param)
{
    QStringList set;
    for (const QString &key : {param.Key2, param.Key3}) {
        const QString word = key.trimmed().toLower();
        if (!word.isEmpty() && !set.contains(word))
            set << word;
    }
    std::sort(set.begin(), set.end());
    return set;
}

QString composeBinding(const TKeyParam &p)
{
    // The reader takes the last word for the key only behind a modifier it knows ("shift", "ctrl");
    // behind any other word ("SHIFT", a second key) the key stays first, as such a line was read, so
    // the line reads back as the same binding instead of swapping its words at every save.
    const bool keyFirst = !p.Key2.isEmpty() && !isModifier(p.Key2);
    const QString &first = keyFirst ? p.Key : p.Key2;
    const QString &last = keyFirst ? p.Key2 : p.Key;
    return p.Name + QLatin1String("  ") + first + QLatin1Char(' ') + p.Key3 + QLatin1Char(' ') + last
        + QLatin1String(" // ") + p.Desc;
}

} // namespace

TKeyboardBindings TKeyboardBindings::Parse(const QString &text)
{
    TKeyboardBindings bindings;
    for (const QString &line : TextFiles::SplitLines(text)) {
        const qsizetype comment = line.indexOf(kComment);
        const QStringList words = comment < 0 ? QStringList() : keyWords(QStringView(line).left(comment));
        if (words.isEmpty()) {
            bindings.m_lines.append(TLine{-1, line});
            continue;
        }
        TKeyParam p;
        p.Name = words[0];
        // The description starts after "//" and the one character (normally a blank) that follows it.
        p.Desc = line.mid(comment + 3);
        const QStringList keys = words.mid(1, 3);
        const bool modifierFirst = !keys.isEmpty() && isModifier(keys[0]);
        switch (keys.size()) {
        case 0:
            break;
        case 1:
            p.Key = keys[0];
            break;
        case 2:
            p.Key = modifierFirst ? keys[1] : keys[0];
            p.Key2 = modifierFirst ? keys[0] : keys[1];
            break;
        default:
            p.Key = modifierFirst ? keys[2] : keys[0];
            p.Key2 = modifierFirst ? keys[0] : keys[2];
            p.Key3 = keys[1];
            break;
        }
        bindings.m_lines.append(TLine{int(bindings.Params.size()), QString()});
        bindings.Params.append(p);
    }
    return bindings;
}

QString TKeyboardBindings::Compose() const
{
    QStringList lines;
    lines.reserve(m_lines.size());
    int bindingLines = 0;
    for (const TLine &line : m_lines) {
        if (line.Binding < 0) {
            lines << line.Text;
        } else {
            ++bindingLines;
            // A binding removed from the list since reading leaves no line behind.
            if (line.Binding < Params.size())
                lines << composeBinding(Params[line.Binding]);
        }
    }
    // Bindings added since reading have no place in the file yet: they go to its end.
    for (qsizetype i = bindingLines; i < Params.size(); ++i)
        lines << composeBinding(Params[i]);
    return TextFiles::JoinLines(lines);
}

QString TKeyboardBindings::ShownDesc(const TKeyParam &param) { return param.Desc.left(kShownDescLength); }

QList<int> TKeyboardBindings::Conflicts(int index) const
{
    QList<int> found;
    if (index < 0 || index >= Params.size())
        return found;
    const TKeyParam &own = Params[index];
    const QString key = own.Key.trimmed();
    if (key.isEmpty())
        return found;
    const QStringList modifiers = modifierSet(own);
    for (int i = 0; i < Params.size(); ++i) {
        if (i == index)
            continue;
        const TKeyParam &other = Params[i];
        if (other.Key.trimmed().compare(key, Qt::CaseInsensitive) == 0 && modifierSet(other) == modifiers)
            found << i;
    }
    return found;
}

int TKeyboardBindings::Find(const QString &text, int after) const
{
    const QString wanted = text.toUpper();
    auto matches = [&](int i) { return ShownDesc(Params[i]).toUpper().contains(wanted); };
    for (int i = std::max(after + 1, 0); i < Params.size(); ++i)
        if (matches(i))
            return i;
    for (int i = 0; i < Params.size(); ++i)
        if (matches(i))
            return i;
    return -1;
}

QStringList TKeyboardBindings::CombinationKeys(const QString &mode) const
{
    const QString ctrl = QStringLiteral("ctrl"), shift = QStringLiteral("shift");
    auto is = [](const QString &key, const QString &word) { return key.compare(word, Qt::CaseInsensitive) == 0; };
    QStringList keys;
    for (const TKeyParam &p : Params) {
        bool framed = false;
        QString key = p.Key;
        if (mode.isEmpty()) {
            framed = p.Key2.isEmpty() && p.Key3.isEmpty();
            key = key.trimmed();
        } else if (mode == QLatin1String("ctrl+shift")) {
            framed = (is(p.Key2, ctrl) && is(p.Key3, shift)) || (is(p.Key2, shift) && is(p.Key3, ctrl));
        } else if (mode == ctrl || mode == shift) {
            framed = is(p.Key2, mode) || is(p.Key3, mode);
        }
        // A binding without a main key has no cap to frame.
        if (framed && !key.isEmpty())
            keys << key;
    }
    return keys;
}
