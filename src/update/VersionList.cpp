/*
 * Turns the text of a version list into words and file entries, and writes hashes into a list
 * before it is signed. Lines and AnnouncedBuild serve the update check, NewerFiles checks and
 * collects the entries to download, and WithHashes rebuilds the text around new hash words. The
 * last two both split lines through WordSpans and test paths with IsSafeRelativePath, so they
 * agree on quotes, blanks and allowed paths. NewerFiles reports a bad line by throwing TError,
 * WithHashes through its error argument.
 */
#include "VersionList.h"

#include "core/Numbers.h"
#include "core/TError.h"
#include "core/TextFiles.h"

namespace VersionList {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }

QString lineError(int line, const QString &what)
{
    return QStringLiteral("Wiersz %1 listy wersji %2").arg(line).arg(what);
}

} // namespace

QStringList Lines(const QByteArray &list) { return TextFiles::SplitLines(TextFiles::Decode(list, true)); }

QList<TWord> WordSpans(const QString &line)
{
    QList<TWord> words;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        TWord word;
        word.Start = i;
        // Quotes count only at the start of a word; later in an unquoted word they are plain
        // characters. The line "a ""b"" c" d gives the words a "b" c and d. A quote left open
        // takes in the rest of the line.
        if (line[i] == u'"') {
            for (++i; i < n; ++i) {
                if (line[i] != u'"') {
                    word.Text += line[i];
                } else if (i + 1 < n && line[i + 1] == u'"') {
                    word.Text += u'"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < n && !isBlank(line[i]))
                word.Text += line[i++];
        }
        // Length covers the quotes and doubled quotes, so it can exceed the size of Text: the word
        // "" has Length 2 and an empty Text. WithHashes needs these raw positions to edit the
        // line.
        word.Length = i - word.Start;
        words.append(word);
    }
    return words;
}

QStringList Words(const QString &line)
{
    QStringList words;
    for (const TWord &w : WordSpans(line))
        words << w.Text;
    return words;
}

std::optional<int> AnnouncedBuild(const QStringList &lines)
{
    int build = 0;
    if (lines.isEmpty() || !Numbers::TryStrToInt(lines.first().trimmed(), build))
        return std::nullopt;
    return build;
}

QStringList PathParts(const QString &path)
{
    QStringList parts;
    QString part;
    for (const QChar c : path) {
        if (isSeparator(c)) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is added even when empty, so "a/" gives "a" and "". IsSafeRelativePath relies
    // on such empty parts to refuse leading, trailing and doubled separators.
    parts << part;
    return parts;
}

bool IsSafeRelativePath(const QString &path)
{
    if (path.trimmed().isEmpty() || path.contains(u':'))
        return false;
    // Parts are compared whole: "a/../b" is refused, while "a/..b" passes.
    for (const QString &part : PathParts(path))
        if (part.isEmpty() || part == QLatin1String("..") || part.contains(QChar(0)))
            return false;
    return true;
}

bool IsSha256Hex(const QString &word)
{
    if (word.size() != 64)
        return false;
    for (const QChar c : word)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

QList<TVersionFile> NewerFiles(const QStringList &lines, int ownBuild)
{
    QList<TVersionFile> files;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int number = int(i + 1);
        if (lines[i].trimmed().isEmpty())
            throw TError(lineError(number, QStringLiteral("jest pusty.")));
        // A line that is not empty after trimming holds at least one word, which makes
        // words.first() valid.
        const QStringList words = Words(lines[i]);
        int build = 0;
        if (!Numbers::TryStrToInt(words.first(), build) || build <= ownBuild)
            continue;
        if (words.size() < 3)
            throw TError(lineError(number, QStringLiteral("ma mniej niż trzy słowa.")));
        if (words.size() < 4 || !IsSha256Hex(words[3]))
            throw TError(lineError(number, QStringLiteral("nie podaje sumy SHA-256 pliku.")));
        for (const QString &path : {words[1], words[2]})
            if (!IsSafeRelativePath(path))
                throw TError(lineError(number, QStringLiteral("podaje niedozwoloną ścieżkę \"%1\".").arg(path)));
        files.append({number, build, words[1], words[2], words[3].toLower().toLatin1()});
    }
    return files;
}

QByteArray WithHashes(const QByteArray &list,
                      const std::function<std::optional<QByteArray>(const QString &source, QString *error)> &hashOf,
                      QString *error)
{
    const QByteArray bom("\xEF\xBB\xBF");
    const QString text = TextFiles::Decode(list, true);
    QString result;
    qsizetype at = 0;
    int number = 0;
    // Lets a failing check report and leave in one statement. It captures number by reference and
    // so names the line being read.
    auto fail = [&](const QString &what) {
        if (error)
            *error = lineError(number, what);
        return QByteArray();
    };
    while (at < text.size()) {
        qsizetype end = at;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // Moves next past exactly one line break, be it CR LF, CR or LF. In "a\r\nb", end is 1 and
        // next becomes 3; in "\n\n", next stops at 1, and the second break belongs to an empty
        // line.
        qsizetype next = end;
        if (next < text.size() && text[next] == u'\r')
            ++next;
        if (next < text.size() && text[next] == u'\n' && (next == end || text[end] == u'\r'))
            ++next;
        QString line = text.mid(at, end - at);
        const QString lineBreak = text.mid(end, next - end);
        at = next;
        if (++number == 1) {
            int build = 0;
            if (!Numbers::TryStrToInt(line.trimmed(), build))
                return fail(QStringLiteral("nie jest numerem wersji."));
        } else if (line.trimmed().isEmpty()) {
            return fail(QStringLiteral("jest pusty."));
        } else {
            const QList<TWord> words = WordSpans(line);
            int build = 0;
            // There is no comparison of builds as in NewerFiles: an entry of any build gets a
            // hash, and a line whose first word is no number is kept as it stands.
            if (Numbers::TryStrToInt(words.first().Text, build)) {
                if (words.size() < 3)
                    return fail(QStringLiteral("ma mniej niż trzy słowa."));
                for (const int w : {1, 2})
                    if (!IsSafeRelativePath(words[w].Text))
                        return fail(QStringLiteral("podaje niedozwoloną ścieżkę \"%1\".").arg(words[w].Text));
                QString reason;
                const std::optional<QByteArray> hash = hashOf(words[1].Text, &reason);
                if (!hash)
                    return fail(reason);
                const QString hex = QString::fromLatin1(*hash);
                if (words.size() >= 4) {
                    // The span includes quotes, so a quoted fourth word is replaced whole, and
                    // words after it stay.
                    line.replace(words[3].Start, words[3].Length, hex);
                } else {
                    // The hash goes directly behind the third word, before any trailing blanks: in
                    // "126 a b " it is inserted at position 7.
                    const qsizetype third = words[2].Start + words[2].Length;
                    line.insert(third, QLatin1Char(' ') + hex);
                }
            }
        }
        result += line + lineBreak;
    }
    if (number == 0) {
        if (error)
            *error = QStringLiteral("Lista wersji jest pusta.");
        return {};
    }
    // A UTF-8 byte-order mark at the start of the input is written in front again, since result is
    // built from decoded text.
    return (list.startsWith(bom) ? bom : QByteArray()) + result.toUtf8();
}

} // namespace VersionList
