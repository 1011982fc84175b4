#include "TScenarioReader.h"

#include "TEntryReader.h"

#include "ParallelFor.h"
#include "ReaderText.h"
#include "ScenarioKeywords.h"
#include "core/Numbers.h"
#include "core/TError.h"
#include "core/TLog.h"
#include "core/TRandom.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <future>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using ReaderText::ErrorMessage;
using ReaderText::SameText;

namespace {

// What the header comments in front of "FirstInit" tell about a scenario.
struct THeader
{
    QString ID = QStringLiteral("-");
    QString Title;
    QStringList Desc;
    QString Image;
    QStringList Files;
    bool Old = false;
};

void applyHeaderMarker(QStringView comment, THeader &header)
{
    // Only the first marker of this order counts; the value follows "//$x ".
    const QString value = comment.mid(5).toString();
    if (comment.contains(u"$n"))
        header.Title = value;
    else if (comment.contains(u"$d"))
        header.Desc << value;
    else if (comment.contains(u"$f"))
        header.Files << value;
    else if (comment.contains(u"$i"))
        header.Image = value;
    else if (comment.contains(u"$l"))
        header.ID = value;
    else if (comment.contains(u"$a"))
        header.Old = true;
}

// True when the scan stopped on "FirstInit"; false when the text ended first.
bool scanHeader(const QString &text, THeader &header)
{
    TLexer reader;
    TmwPasLex &lex = reader.Lexer;
    lex.SetOrigin(text);
    auto atFirstInit = [&] { return lex.TokenID() == ptIdentifier && lex.TokenView() == u"FirstInit"; };
    // Checked on the very first word too, or a file opening with it would be read on.
    if (atFirstInit())
        return true;
    while (lex.TokenID() != ptNull) {
        if (lex.TokenID() == ptSlashesComment) {
            const QStringView comment = lex.TokenView();
            if (comment.contains(u'$'))
                applyHeaderMarker(comment, header);
        } else if (lex.TokenID() == ptSlash) {
            reader.SkipBlockComment();
        }
        // Lines without a slash or an "F" hold neither comments nor "FirstInit": no need to tokenize them.
        lex.SkipLinesWithout([](char16_t c) { return c == u'/' || c == u'F'; });
        lex.NextNoSpace();
        if (atFirstInit())
            return true;
    }
    return false;
}

// The header scan reacts to nothing but "//" comments, block comments and the word "FirstInit", so a
// line without "/", "*", "F" or a terminator matters to it only by holding a word or not: inside a
// block comment a word between a star and a slash keeps them from closing it. Such lines are not
// decoded; each run of them stands in the scanned text as one line holding "x", or an empty line
// when the run is blank. Interesting lines are decoded whole, so every token on them is the token
// of the whole text.
class THeaderText
{
public:
    explicit THeaderText(TextFiles::TEncoding encoding) : m_encoding(encoding) {}

    // Appends bytes of the text proper; every piece but the last ends on a line feed.
    void append(QByteArrayView bytes)
    {
        const char *const data = bytes.data();
        const qsizetype n = bytes.size();
        qsizetype pos = 0;
        while (pos < n) {
            const qsizetype hit = nextInteresting(data, pos, n);
            qsizetype lineStart = hit;
            while (hit < n && lineStart > pos && data[lineStart - 1] != '\n')
                --lineStart;
            if (lineStart > pos)
                m_text += blankRun(data + pos, lineStart - pos) ? QStringView(u"\n") : QStringView(u"x\n");
            if (hit == n)
                break;
            const void *feed = std::memchr(data + hit, '\n', size_t(n - hit));
            const qsizetype lineEnd = feed ? static_cast<const char *>(feed) - data + 1 : n;
            const QByteArrayView line = bytes.sliced(lineStart, lineEnd - lineStart);
            m_text += TextFiles::DecodePiece(m_encoding, line, m_atStart && lineStart == 0);
            pos = lineEnd;
        }
        m_atStart = false;
        // Cached hits lie in this piece; the next piece starts afresh.
        m_next.fill(-1);
    }

    const QString &text() const { return m_text; }

private:
    static bool blankRun(const char *p, qsizetype n)
    {
        // Bytes 1 to 32 are blanks and line breaks; a 0 never reaches a run.
        for (qsizetype i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) > 32)
                return false;
        return true;
    }

    // The first of "/", "*", "F" and 0 at or after pos, or n. Each byte's next position is looked up
    // with memchr and kept until the scan passes it.
    qsizetype nextInteresting(const char *data, qsizetype pos, qsizetype n)
    {
        static constexpr char Wanted[] = {'/', '*', 'F', '\0'};
        qsizetype best = n;
        for (size_t k = 0; k < std::size(Wanted); ++k) {
            qsizetype &at = m_next[k];
            if (at < pos) {
                const void *p = std::memchr(data + pos, Wanted[k], size_t(n - pos));
                at = p ? static_cast<const char *>(p) - data : n;
            }
            best = std::min(best, at);
        }
        return best;
    }

    TextFiles::TEncoding m_encoding;
    QString m_text;
    bool m_atStart = true;
    std::array<qsizetype, 4> m_next{-1, -1, -1, -1};
};

// Appends the rest of the file; read straight into place, as appending a large block costs more
// than reading it.
void readRest(QFile &file, QByteArray &bytes)
{
    const qsizetype have = bytes.size();
    const qint64 size = file.size();
    if (size > have) {
        bytes.resize(qsizetype(size));
        const qint64 got = file.read(bytes.data() + have, size - have);
        bytes.truncate(have + std::max<qint64>(got, 0));
    }
    // A file that grew meanwhile, or one whose size is not known in advance.
    if (file.error() == QFileDevice::NoError && !file.atEnd())
        bytes += file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TError(file.errorString());
}

// The entries of a zero-terminated text that the caller keeps alive, read into SCN. The reading stops
// at the first token of the top level (outside any entry or block comment) that starts at or behind
// until; the result is where that token starts, or the end of the text. threw: the reading ended on a
// fault, as logged.
int readEntries(TEntryReader &reader, TScenario &SCN, const char16_t *text, int until, bool &threw)
{
    TmwPasLex &lex = reader.Lexer;
    lex.SetOrigin(text);
    threw = false;
    try {
        while (lex.TokenID() != ptNull) {
            if (lex.TokenPos() >= until)
                break;
            if (lex.TokenID() == ptSlash) {
                reader.SkipBlockComment();
            } else if (lex.TokenID() == ptIdentifier) {
                const QStringView token = lex.TokenView();
                // "trainset" has eight letters: shorter identifiers need no search.
                if (token.size() >= 8 && token.contains(u"trainset") && !token.contains(u"endtrainset")) {
                    SCN.Trains.push_back(reader.ParseTrainset());
                } else if (token == u"node") {
                    // Only vehicle nodes are read: "dynamic" must follow the name, which is
                    // looked for as the first identifier after "node" or the token after it.
                    lex.InitAhead();
                    while (lex.AheadTokenID() != ptIdentifier && lex.AheadTokenID() != ptNull)
                        lex.AheadNext();
                    if (!SameText(lex.AheadTokenView(), u"dynamic"))
                        lex.AheadNext();
                    if (SameText(lex.AheadTokenView(), u"dynamic"))
                        SCN.Vehicles.push_back(reader.ParseDynamic(false));
                }
            }
            lex.NextNoJunk();
        }
    } catch (const std::exception &e) {
        reader.Context().LogAdd(QStringLiteral("# Błąd parsowania składu. Szczegóły błędu: ") + ErrorMessage(e));
        threw = true;
    }
    return lex.TokenPos();
}

void parseEntries(const TReadContext &context, const TData &data, TScenario &SCN, const char16_t *text)
{
    TEntryReader reader(context, data);
    bool threw = false;
    readEntries(reader, SCN, text, INT_MAX, threw);
}

// The entries of a large text read in pieces by two threads, this one and a helper, while this one
// still has other work: the helper begins at once, this thread joins in when it comes to Finish. The
// text is cut where a line begins with "trainset"; each piece is read until its reading comes, at the
// top level, to the next cut or past it. Read in one go, the reading would pass every cut the same way
// only when each piece's reading comes to the next cut exactly; otherwise (a cut inside a block
// comment or an unclosed trainset) the pieces are of no use and the text is read in one go.
class TEntriesInPieces
{
public:
    // Below this many characters a second thread gains nothing.
    static constexpr qsizetype MinimumSize = 256 * 1024;

    TEntriesInPieces(const TReadContext &context, const TData &data) : m_context(context), m_data(data) {}
    TEntriesInPieces(const TEntriesInPieces &) = delete;
    TEntriesInPieces &operator=(const TEntriesInPieces &) = delete;
    ~TEntriesInPieces() { Abandon(); }

    // text: zero-terminated after size characters, alive and unchanged until Finish or Abandon. The
    // helper splits front (the text in front of the entries) into lines first, which this thread would
    // otherwise do once its scan is over.
    void Start(const char16_t *text, qsizetype size, QStringView front)
    {
        m_text = text;
        cut(size);
        m_frontLinesReady = m_frontLines.get_future();
        m_thread = std::thread([this, front] {
            try {
                m_frontLines.set_value(TextFiles::SplitLines(front));
            } catch (...) {
                m_frontLines.set_exception(std::current_exception());
            }
            work();
        });
    }

    // The lines of front once split; nullptr when nothing was started.
    QStringList *FrontLines()
    {
        if (!m_frontLinesReady.valid())
            return nullptr;
        m_frontLinesTaken = m_frontLinesReady.get();
        return &m_frontLinesTaken;
    }

    // What was read is of no use (the text behind "FirstInit" changed): the helper stops.
    void Abandon()
    {
        m_abandoned = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    // Reads what is left, then moves the trainsets, vehicles and log lines read into scn and the
    // context's log, in the order of the text. False when nothing was started or the pieces did not meet.
    bool Finish(TScenario &scn)
    {
        if (!m_thread.joinable())
            return false;
        work();
        m_thread.join();
        for (size_t i = 0; i + 1 < m_pieces.size() && !m_pieces[i].Threw; ++i)
            if (m_pieces[i].From + m_pieces[i].Reached != m_pieces[i + 1].From)
                return false;
        QStringList lines;
        for (TPiece &piece : m_pieces) {
            std::move(piece.Result.Trains.begin(), piece.Result.Trains.end(), std::back_inserter(scn.Trains));
            std::move(piece.Result.Vehicles.begin(), piece.Result.Vehicles.end(), std::back_inserter(scn.Vehicles));
            lines += piece.Log;
            // A reading in one go would have ended there too.
            if (piece.Threw)
                break;
        }
        if (!lines.isEmpty())
            m_context.Log().Add(lines);
        return true;
    }

private:
    // Large enough that the pieces' own costs are small, small enough for both threads to finish
    // together.
    static constexpr qsizetype PieceSize = 64 * 1024;

    struct TPiece
    {
        int From = 0, To = 0; // in the text
        TScenario Result;
        QStringList Log;
        int Reached = 0; // from From: where the reading came to the top level at To or past it
        bool Threw = false;
    };

    void cut(qsizetype size)
    {
        const QStringView text(m_text, size);
        qsizetype from = 0;
        while (from < size) {
            qsizetype to = size;
            if (size - from > PieceSize * 3 / 2) {
                const qsizetype found = text.indexOf(u"\ntrainset", from + PieceSize);
                if (found >= 0)
                    to = found + 1;
            }
            m_pieces.emplace_back();
            m_pieces.back().From = int(from);
            m_pieces.back().To = int(to);
            from = to;
        }
    }

    // Takes pieces no thread has taken yet until none is left.
    void work()
    {
        TLog log;
        const TReadContext context(m_context.Dir(), m_context.Utf8(), log, m_context.Messages());
        TEntryReader reader(context, m_data); // one per thread: what it works out serves every piece
        for (;;) {
            const size_t i = m_next.fetch_add(1);
            if (i >= m_pieces.size() || m_abandoned)
                return;
            TPiece &piece = m_pieces[i];
            const int before = log.Count();
            piece.Reached = readEntries(reader, piece.Result, m_text + piece.From, piece.To - piece.From, piece.Threw);
            if (log.Count() > before)
                piece.Log = log.Lines().mid(before);
        }
    }

    const TReadContext &m_context;
    const TData &m_data;
    const char16_t *m_text = nullptr;
    std::vector<TPiece> m_pieces;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_abandoned{false};
    std::promise<QStringList> m_frontLines;
    std::future<QStringList> m_frontLinesReady;
    QStringList m_frontLinesTaken;
    std::thread m_thread;
};

qsizetype lastLineBreak(const QString &text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (text[i] == u'\n' || text[i] == u'\r')
            return i;
    return -1;
}

// "8:15" or "8:15:30".
QTime parseTimeOfDay(const QString &word)
{
    const QStringList parts = word.split(u':');
    int values[3] = {0, 0, 0};
    bool valid = parts.size() == 2 || parts.size() == 3;
    for (qsizetype i = 0; valid && i < parts.size(); ++i) {
        const QString &part = parts[i];
        valid = !part.isEmpty() && part.size() <= 2
                && std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (valid)
            values[i] = part.toInt();
    }
    const QTime time(values[0], values[1], values[2]);
    if (!valid || !time.isValid())
        throw TError(QStringLiteral("'%1' is not a valid time").arg(word));
    return time;
}

} // namespace

void TScenarioReader::ReadScenarioList(const TReadContext &context, TData &data)
{
    const QString folder = context.Path(QStringLiteral("scenery"));
    QStringList names = QDir(folder).entryList({QStringLiteral("*.scn")}, QDir::Files, QDir::NoSort);
    // A folder that cannot be listed looks empty; it is named instead of passed over in silence.
    if (names.isEmpty() && QFileInfo(folder).isDir()
        && (!QFileInfo(folder).isReadable() || !QFileInfo(folder).isExecutable()))
        context.LogAdd(QStringLiteral("Błąd wczytywania scenerii ") + QDir::toNativeSeparators(folder));
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    names.removeIf([](const QString &name) { return name.startsWith(u'$'); });
    // Headers are independent of one another, so they are read side by side; the list and the log
    // are then filled in name order, as a single reader would.
    std::vector<std::unique_ptr<TScenario>> headers(size_t(names.size()));
    ParallelFor(headers.size(), [&](size_t i) {
        // One unreadable file must not hide the scenarios listed after it.
        try {
            headers[i] = ReadScenarioHeader(context, context.Path(QStringLiteral("scenery\\") + names[qsizetype(i)]));
        } catch (const std::exception &) {
        }
    });
    for (size_t i = 0; i < headers.size(); ++i) {
        if (headers[i])
            data.Scenarios.push_back(std::move(headers[i]));
        else
            context.LogAdd(QStringLiteral("Błąd wczytywania scenerii ") + names[qsizetype(i)]);
    }
}

std::unique_ptr<TScenario> TScenarioReader::ReadScenarioHeader(const TReadContext &context, const QString &path)
{
    auto scn = std::make_unique<TScenario>();
    scn->ID = QStringLiteral("-");
    scn->Path = path;
    const QString fileName = QFileInfo(path).fileName();
    scn->Name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TError(file.errorString());
    const bool utf8 = context.Utf8();
    // The header ends at "FirstInit", usually near the top of files that run to megabytes, so a
    // first piece is read alone; only when the scan does not stop inside it is the whole file read.
    // A file known to be smaller is asked for as it is: a read makes room for all it is asked for.
    constexpr qint64 PieceSize = 256 * 1024;
    const qint64 known = file.size();
    QByteArray bytes = file.read(known > 0 && known < PieceSize ? known + 1 : PieceSize);
    if (file.error() != QFileDevice::NoError)
        throw TError(file.errorString());
    THeader header;
    qsizetype mark = 0;
    const TextFiles::TEncoding encoding = TextFiles::EncodingOf(bytes, utf8, mark);
    if (encoding != TextFiles::TEncoding::Other) {
        THeaderText scanned(encoding);
        bool found = false;
        qsizetype done = mark;
        if (bytes.size() == PieceSize && !file.atEnd()) {
            // Everything in front of the piece's last line feed scans as in the whole file.
            const qsizetype cut = bytes.lastIndexOf('\n');
            if (cut >= mark) {
                scanned.append(QByteArrayView(bytes).sliced(done, cut + 1 - done));
                done = cut + 1;
                found = scanHeader(scanned.text(), header);
            }
            if (!found) {
                header = THeader();
                readRest(file, bytes);
            }
        }
        if (!found) {
            scanned.append(QByteArrayView(bytes).sliced(done));
            scanHeader(scanned.text(), header);
        }
    } else {
        bool found = false;
        if (bytes.size() == PieceSize && !file.atEnd()) {
            // The piece may end inside a character; everything in front of its last line break
            // decodes and tokenizes as in the whole file.
            QString text = TextFiles::Decode(bytes, utf8);
            const qsizetype cut = lastLineBreak(text);
            if (cut >= 0) {
                text.truncate(cut);
                found = scanHeader(text, header);
            }
            if (!found) {
                header = THeader();
                readRest(file, bytes);
            }
        }
        if (!found)
            scanHeader(TextFiles::Decode(bytes, utf8), header);
    }
    scn->ID = header.ID;
    scn->Title = header.Title;
    scn->Desc = header.Desc;
    scn->Image = header.Image;
    scn->Files = header.Files;
    scn->Old = header.Old;
    return scn;
}

void TScenarioReader::ParseScenario(const TReadContext &context, const TData &data, TScenario &SCN)
{
    context.LogAdd(QStringLiteral("-> ") + context.LabelStr(LOG_PARSE_SCN) + u' ' + SCN.Name);

    TScenarioReader reader(context);
    TmwPasLex &lex = reader.Lexer;
    TConfig config;
    config.Day = 0;
    config.Temperature = 15;
    config.FogStart = 0;
    config.FogEnd = 0;
    config.Overcast = 0;
    config.StartTime = QTime(10, 30);
    config.Time = QDateTime::currentDateTime();
    // The configuration is copied into the scenario at every identifier; the copy that counts
    // is the one after the last identifier reached, so it is made once when the scan ends.
    bool configReached = false;
    bool scanning = false;
    QString text;
    qsizetype firstInit = -1;
    QString otherText; // the front's lines as text, once something has been cut out of it
    bool cutDone = false;
    auto front = [&] { return QStringView(text).first(std::max<qsizetype>(firstInit, 0)); };
    // frontLines: the front's lines when split already.
    auto settle = [&](QStringList *frontLines = nullptr) {
        if (!scanning)
            return;
        scanning = false;
        SCN.Other = cutDone ? TextFiles::SplitLines(otherText)
                    : frontLines ? std::move(*frontLines)
                                 : TextFiles::SplitLines(front());
        if (configReached)
            SCN.Config = config;
    };

    try {
        QString error;
        if (!TextFiles::ReadText(SCN.Path, context.Utf8(), text, &error))
            throw TError(error);
        firstInit = ReaderText::IndexOfRare(text, u"FirstInit");
        // Let go of before the helper starts: freeing what one thread allocated while that thread
        // allocates has both wait on the allocator's locks.
        SCN.Trains.clear();
        SCN.Vehicles.clear();
        SCN.Includes.clear();
        // The text behind "FirstInit" is read in place; it is copied only once an include is added to it.
        const qsizetype behindFrom = std::max<qsizetype>(firstInit, 0);
        // A large scenario's entries are read by a second thread while this one scans for the words its
        // settings come from, and by both once the scan is done. Their log lines wait until the scan's are
        // in, so the log reads as from one reader; the reading stands unless the scan brings a file in
        // behind "FirstInit".
        TEntriesInPieces ahead(context, data);
        if (text.size() - behindFrom >= TEntriesInPieces::MinimumSize)
            ahead.Start(reinterpret_cast<const char16_t *>(text.utf16()) + behindFrom, text.size() - behindFrom,
                        front());

        QString behind;
        bool behindCopied = false;
        // The files already brought in behind "FirstInit"; the scenario's own text is there already.
        QSet<QString> expanded{Platform::fileKey(SCN.Path)};
        scanning = true;

        reader.SetText(text);
        // Once an identifier has been reached, the loop below reacts to nothing but the five words and
        // lone slashes, so everything else (track lines, mostly) is passed over without producing it.
        const auto advance = [&] {
            if (configReached)
                lex.NextWanted([](QStringView t) { return ScenarioKeywords::IsKeyword(t); }, ScenarioKeywords::Quiet, true,
                               [](const char16_t *p) { return ScenarioKeywords::MayStart(p); },
                               [](const char16_t *p) { return ScenarioKeywords::SkipQuiet(p); });
            else
                lex.NextNoSpace();
        };
        // Only blanks are passed over at the start: a file may open with "config" or "include".
        if (lex.IsSpace())
            lex.NextNoSpace();
        while (lex.TokenID() != ptNull) {
            // Most identifiers are none of the five words reacted to below; their length rules them out.
            if (lex.TokenID() == ptIdentifier && !ScenarioKeywords::MayBeKeyword(lex.TokenLen())) {
                configReached = true;
                advance();
                continue;
            }
            bool advanced = false;
            if (lex.TokenID() == ptSlash) {
                reader.SkipBlockComment();
            } else if (lex.TokenID() == ptIdentifier) {
                if (SameText(lex.TokenView(), u"description")) {
                    while (lex.TokenID() != ptNull && !SameText(lex.TokenView(), u"enddescription"))
                        lex.Next();
                }
                const QStringView keyword = lex.TokenView();
                if (SameText(keyword, u"config")) {
                    reader.ParseConfig(config);
                } else if (SameText(keyword, u"atmo")) {
                    reader.ParseAtmo(config);
                } else if (SameText(keyword, u"time")) {
                    lex.NextNoJunk();
                    const QTime time = parseTimeOfDay(reader.ReadWord());
                    config.StartTime = time;
                    config.Time = QDateTime(QDate::currentDate(), time);
                    config.TimeNamed = true;
                }
                configReached = true;

                if (SameText(lex.TokenView(), u"include")) {
                    const int includePos = lex.TokenPos();
                    lex.NextNoJunk();
                    const QString name = reader.ReadUntil({ptSpace, ptCRLF, ptSlashesComment});
                    lex.NextNoJunk();
                    if (firstInit < 0 || includePos > firstInit) {
                        // A name taken from the scenario must not lead out of the installation.
                        const QString path = context.Path(QStringLiteral("scenery\\") + name);
                        // Each file is brought in once: a file named again (or a scenario naming itself
                        // thousands of times) would multiply the text without adding anything new.
                        const QString key = Platform::fileKey(path);
                        if (Platform::isInside(context.Dir(), path) && QFileInfo(path).isFile()
                            && !expanded.contains(key)) {
                            expanded.insert(key);
                            QString included;
                            if (!TextFiles::ReadText(path, context.Utf8(), included, &error))
                                throw TError(error);
                            if (!behindCopied) {
                                behind = text.mid(behindFrom);
                                behindCopied = true;
                            }
                            if (!behind.isEmpty() && !behind.endsWith(u'\n') && !behind.endsWith(u'\r'))
                                behind += QStringLiteral("\r\n");
                            behind += included + QStringLiteral("\r\n");
                        } else if (!key.isEmpty() && expanded.contains(key)) {
                            context.LogAdd(QStringLiteral("# Plik ") + name
                                           + QStringLiteral(" jest już dołączony, pominięto ponowne dołączenie"));
                        }
                    } else if (lex.TokenView() == u"end") {
                        lex.NextNoSpace();
                        advanced = true;
                        if (lex.TokenID() == ptSlashesComment && lex.TokenView().contains(u"$optional")) {
                            SCN.Includes.push_back(MakeInclude(name, lex.Token()));
                            if (!cutDone) {
                                otherText = TextFiles::JoinLines(TextFiles::SplitLines(front()));
                                cutDone = true;
                            }
                            const QString start = QStringLiteral("include ") + name;
                            // The keyword was taken in any letter case; so is its line.
                            const qsizetype from = otherText.indexOf(start, 0, Qt::CaseInsensitive);
                            if (from >= 0) {
                                const qsizetype end = otherText.indexOf(u"endoptional", from + start.size());
                                if (end >= 0)
                                    otherText.remove(from, end + 11 - from);
                            }
                        }
                    }
                }
            }
            if (!advanced)
                advance();
        }
        settle(ahead.FrontLines());
        if (behindCopied) {
            ahead.Abandon();
            ParseEntries(context, data, SCN, behind);
        } else if (!ahead.Finish(SCN))
            parseEntries(context, data, SCN, reinterpret_cast<const char16_t *>(text.utf16()) + behindFrom);
    } catch (const std::exception &e) {
        settle();
        context.LogAdd(QStringLiteral("# Błąd parsowania ") + SCN.Path + QStringLiteral(", linia: ")
                    + QString::number(lex.LineNumber()) + QStringLiteral(" Szczegóły błędu: ") + ErrorMessage(e));
    }
}

void TScenarioReader::ParseConfig(TConfig &config)
{
    config.Day = 0;
    config.Temperature = 15;
    config.Other.clear();
    try {
        Lexer.NextNoSpace();
        while (Lexer.TokenID() != ptNull && Lexer.TokenView() != u"endconfig") {
            // A section left open ends where the trainsets begin: they are no configuration.
            if (Lexer.TokenID() == ptIdentifier && Lexer.TokenView() == u"FirstInit")
                break;
            const QStringView token = Lexer.TokenView();
            if (Lexer.TokenID() == ptSlash) {
                SkipBlockComment();
            } else if (SameText(token, u"movelight")) {
                Lexer.NextNoJunk();
                config.Day = Numbers::StrToInt(ReadWord());
            } else if (SameText(token, u"scenario")) {
                const QStringView key = ReadWordView();
                if (SameText(key, u"scenario.weather.temperature")) {
                    Lexer.NextNoJunk();
                    config.Temperature = Numbers::StrToFloat(ReadWord());
                } else if (SameText(key, u"scenario.time.override")) {
                    // The generated copy writes its own start time.
                    Lexer.NextNoJunk();
                    ReadWordView();
                }
            } else {
                config.Other += token;
                config.Other += u' ';
            }
            Lexer.NextNoSpace();
        }
    } catch (const std::exception &e) {
        m_context.LogAdd(QStringLiteral("# Błąd parsowania sekcji config. Szczegóły błędu: ") + ErrorMessage(e));
    }
}

void TScenarioReader::ParseAtmo(TConfig &config)
{
    try {
        for (int i = 0; i < 4; ++i)
            Lexer.NextNoJunk();
        config.FogStart = Clamp(Numbers::StrToInt(Lexer.Token()), 10, 2500);
        Lexer.NextNoSpace();
        config.FogEnd = Clamp(Numbers::StrToInt(Lexer.Token()), config.FogStart, 2500);
        // Visibility varies from run to run between the scenario's two values.
        config.FogEnd = config.FogStart + TRandom::instance().Next(config.FogEnd - config.FogStart);
        for (int i = 0; i < 3; ++i)
            Lexer.NextNoJunk();
        Lexer.NextNoSpace();
        if (Lexer.TokenView() != u"endatmo")
            config.Overcast = Numbers::StrToFloat(ReadWord());
    } catch (const std::exception &e) {
        m_context.LogAdd(QStringLiteral("# Błąd parsowania wpisu atmo. Szczegóły błędu: ") + ErrorMessage(e));
    }
}

TInclude TScenarioReader::MakeInclude(const QString &name, const QString &comment)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= comment.size(); ++i) {
        if (i < comment.size() && comment[i] != u',' && comment[i] != u';' && comment[i] != u'|')
            continue;
        qsizetype from = start;
        while (from < i && (comment[from] == u' ' || comment[from] == u'\t'))
            ++from;
        pieces << comment.mid(from, i - from);
        start = i + 1;
    }
    auto piece = [&](qsizetype index) -> const QString & {
        if (index >= pieces.size())
            throw TError(QStringLiteral("List index out of bounds (%1)").arg(index));
        return pieces[index];
    };
    TInclude include;
    const int kind = Numbers::StrToInt(piece(1));
    // A kind the program does not know is offered like an element that is off by default.
    include.Kind = kind == itDefEnabled ? itDefEnabled : kind == itTerrain ? itTerrain : itDefDisabled;
    include.Desc = piece(2);
    include.Path = name;
    return include;
}

void TScenarioReader::ParseEntries(const TReadContext &context, const TData &data, TScenario &SCN,
                                   const QString &text)
{
    parseEntries(context, data, SCN, reinterpret_cast<const char16_t *>(text.utf16()));
}

TScenarioReader::TScenarioReader(const TReadContext &context, QString text) : m_context(context)
{
    SetText(std::move(text));
}

void TScenarioReader::SetText(QString text)
{
    m_text = std::move(text);
    Lexer.SetOrigin(m_text);
}
