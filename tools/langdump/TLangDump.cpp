/*
 * Turns window texts and message labels into the lines of a language file, and those lines into
 * its bytes. The functions share one section shape: a header in brackets, a caption line for
 * windows, then lines holding "=". SectionLines writes that shape and ReplaceWindowSections relies
 * on it to find where an old section ends. Nothing is kept between calls.
 */
#include "TLangDump.h"

#include "core/TMessages.h"

#include <cmath>

namespace TLangDump {

QStringList SectionLines(const TNamedSection &window)
{
    QStringList lines{QLatin1Char('[') + window.Name + QLatin1Char(']'), window.Section.Caption};
    for (const TLanguageFile::TWindowLine &line : window.Section.Lines)
        lines << line.Component + QLatin1Char('.') + line.Property + QLatin1Char('=') + line.Value;
    return lines;
}

QStringList LabelLines(TMessages &messages)
{
    QStringList lines{QStringLiteral("[labels]")};
    for (int i = 0; i < TLabelsCount; ++i) {
        TLabelEntry &entry = messages.Label(TLabels(i));
        lines << entry.Ident + QLatin1Char('=') + entry.Text;
    }
    return lines;
}

// Copies all lines outside the named sections, then appends the new sections in the order of
// windows. The line after a header is skipped unread as the caption, so it may be empty or hold
// "=". With "[A]", "Cap", "x.y=1", "", "[B]" and A replaced, i goes 0, 2, 3, stays on the blank
// line, and the loop moves on to "[B]". Without that blank line, i steps back so that "[B]" is not
// lost.
QStringList ReplaceWindowSections(const QStringList &lines, const QList<TNamedSection> &windows)
{
    const auto isHeader = [&windows](const QString &line) {
        for (const TNamedSection &window : windows)
            if (line == QLatin1Char('[') + window.Name + QLatin1Char(']'))
                return true;
        return false;
    };
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isHeader(lines[i])) {
            kept << lines[i];
            continue;
        }
        // The header, the caption line and the component lines after it.
        i += 2;
        while (i < lines.size() && lines[i].contains(QLatin1Char('=')))
            ++i;
        // With the blank line that parted it from the next section.
        if (i >= lines.size() || !lines[i].isEmpty())
            --i;
    }
    // Old blank lines at the end go first, so exactly one parts the kept text from the first new
    // section.
    while (!kept.isEmpty() && kept.last().isEmpty())
        kept.removeLast();
    for (const TNamedSection &window : windows) {
        if (!kept.isEmpty())
            kept << QString();
        kept << SectionLines(window);
    }
    return kept;
}

QString Stretch(const QString &text, int percent)
{
    QString result;
    result.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            // Markup stays whole.
            const qsizetype end = text.indexOf(QLatin1Char('>'), i);
            const qsizetype stop = end < 0 ? text.size() : end + 1;
            result += text.mid(i, stop - i);
            i = stop;
        } else if (c.isLetter()) {
            qsizetype end = i;
            while (end < text.size() && text[end].isLetter())
                ++end;
            const QString word = text.mid(i, end - i);
            result += word;
            // A placeholder's letter ("%s", "%d") is not a word.
            if (i == 0 || text[i - 1] != QLatin1Char('%')) {
                // "Plik" at 50 percent gets 2 letters and becomes "Plikpl"; "OK" at 150 gets 3,
                // wrapping round to "OKoko". One letter at 30 percent rounds to none.
                const qsizetype extra = qsizetype(std::lround(double(word.size()) * percent / 100.0));
                for (qsizetype k = 0; k < extra; ++k)
                    result += word[k % word.size()].toLower();
            }
            i = end;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

QByteArray FileBytes(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace TLangDump
