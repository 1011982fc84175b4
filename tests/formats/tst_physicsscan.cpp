// The physics reader's skipping scan against a plain token-by-token walk: the scan may pass over
// tokens the reader ignores, but every record field and log line must come out the same.
#include "TBigInstallation.h"
#include "LogicAccess.h"
#include "TDemoInstallation.h"
#include "TGuardedPage.h"

#include "core/Numbers.h"
#include "core/TData.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "formats/ScenarioKeywords.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>


namespace {

// Words that open a section. The list is built once and shared by the plain reader, the stop test
// of the scan and the random text, so a word added here reaches all three.
const QStringList &sectionWords()
{
    static const QStringList words = {u"Param"_qs, u"Load"_qs, u"Dimensions"_qs,
                                      u"BuffCoupl"_qs, u"BuffCoupl1"_qs, u"BuffCoupl2"_qs};
    return words;
}

// Keys that carry a value. Which section each belongs to is decided in TPlainReader::read, so a
// new key needs a branch there as well.
const QStringList &keyWords()
{
    static const QStringList words = {u"M"_qs, u"Vmax"_qs, u"LoadAccepted"_qs, u"MaxLoad"_qs,
                                      u"L"_qs, u"AllowedFlag"_qs, u"ControlType"_qs};
    return words;
}

// Tells where the physics scan has to stop. The comparison is exact, so M is wanted while MM, Mx
// and m are passed over.
bool readerWord(QStringView t)
{
    return t == u"include" || sectionWords().contains(t) || keyWords().contains(t);
}

// The plain physics reader: every token walked with NextNoJunk, words compared as text.
struct TPlainReader
{
    // Paths of the files now being read, outermost first. A file already in it is not entered
    // again, which ends include loops.
    QStringList chain;
    // Kept apart from the log of TUtil, so that compareReaders can set these lines against those
    // of the real reader.
    QStringList log;

    // Returns the value at the current token, resolving a parameter reference. With Params {"5",
    // "x"}, "(p2" gives n = 2 and so "x". A number outside 1 to 2, text that is no number, or a
    // null Params, as in the record's own file, logs a fault and gives an empty string.
    QString value(TLexer &reader, const QStringList *Params)
    {
        TmwPasLex &lex = reader.Lexer;
        if (lex.TokenID() != ptSymbol || lex.TokenView() != u"(")
            return reader.ReadWord();
        // Next rather than NextNoJunk: the reference has to follow the bracket directly, and a
        // blank there becomes the token and fails as a number.
        lex.Next();
        bool ok = false;
        const int n = lex.TokenView().mid(1).toInt(&ok);
        if (Params && ok && n >= 1 && n <= Params->size())
            return Params->at(n - 1);
        log << TUtil::get().LabelStr(LOG_PHYSICS_PARSE_FAULT) + u' ' + lex.Token();
        return {};
    }

    // Reads one file into Phys and then, recursively, the files it includes. An empty IncludePath
    // means the record's own file, and a null Params marks that outermost call.
    void read(TPhysics &Phys, const QString &IncludePath, const QStringList *Params)
    {
        // Marks the rear coupling as not given. It is set in the outermost call alone, because an
        // included file must not wipe out a flag already read.
        if (!Params)
            Phys.AllowedFlagB = -1;
        TUtil &util = TUtil::get();
        const QString folder = u"dynamic\\"_qs + Phys.Dir + u'\\';
        QString path, text;
        // The location test comes first, so a path that leads out of the installation is refused
        // before the file is looked at. path is set even when loading fails, which is why the
        // failure branch below clears it.
        const auto load = [&](const QString &relative) {
            path = util.Path(relative);
            return Platform::isInside(util.Dir, path) && QFileInfo(path).isFile()
                && TextFiles::ReadText(path, util.Utf8(), text);
        };
        // The record itself may fall back from name.fiz to namedumb.fiz. An include gets no second
        // try.
        const bool found = !IncludePath.isEmpty()
            ? load(folder + IncludePath)
            : load(folder + Phys.Name + u".fiz"_qs) || load(folder + Phys.Name + u"dumb.fiz"_qs);
        // A missing file is read as an empty text instead of ending the call, so the closing step
        // that copies the front coupling to the rear still runs for such a record.
        if (!found) {
            path.clear();
            text.clear();
        } else if (chain.contains(path)) {
            return;
        }

        TLexer reader;
        TmwPasLex &lex = reader.Lexer;
        lex.SetOrigin(text);
        try {
            // Includes are gathered here and read after the whole file. A value from an included
            // file therefore replaces one from the including file, even one written below the
            // include line.
            std::vector<TPhysicsInc> includes;
            QString section;
            while (lex.TokenID() != ptNull) {
                if (lex.TokenID() == ptIdentifier) {
                    // "include p.fiz 5 x end" gives the path p.fiz and the parameters 5 and x.
                    // Without an end, the parameters run to the end of the text.
                    if (lex.TokenView() == u"include") {
                        lex.NextNoJunk();
                        TPhysicsInc include;
                        include.Path = reader.ReadWord();
                        lex.NextNoJunk();
                        while (lex.TokenID() != ptNull && lex.TokenView() != u"end") {
                            include.Params.append(reader.ReadWord());
                            lex.NextNoJunk();
                        }
                        includes.push_back(include);
                    }
                    // The token is examined afresh because an include has moved the lexer to its
                    // end word or to the end of the text.
                    const QString word = lex.TokenID() == ptIdentifier ? lex.Token() : QString();
                    if (sectionWords().contains(word)) {
                        // The section stays open until the next section word or a "#". A key
                        // counts only inside its own section, so an M under Load is ignored.
                        section = word;
                    } else if ((section == u"Param" && (word == u"M" || word == u"Vmax"))
                               || (section == u"Load" && (word == u"LoadAccepted" || word == u"MaxLoad"))
                               || (section == u"Dimensions" && word == u"L")
                               || (section.startsWith(u"BuffCoupl")
                                   && (word == u"AllowedFlag" || word == u"ControlType"))) {
                        // The first step reaches the token after the key, normally "=", and the
                        // second the value. The token between is not checked.
                        lex.NextNoJunk();
                        lex.NextNoJunk();
                        const QString v = value(reader, Params);
                        const bool rear = section == u"BuffCoupl2";
                        // MaxLoad drops its fraction, so 40.9 becomes 40, and is clamped to the
                        // int range first because converting a larger double to int is undefined
                        // in C++.
                        if (word == u"M")
                            Phys.Mass = Numbers::StrToFloat(v);
                        else if (word == u"Vmax")
                            Phys.VMax = Numbers::StrToFloat(v);
                        else if (word == u"LoadAccepted")
                            Phys.LoadAccepted = v;
                        else if (word == u"MaxLoad")
                            Phys.MaxLoad = int(std::clamp(std::trunc(Numbers::StrToFloat(v)), -2147483648.0, 2147483647.0));
                        else if (word == u"L")
                            Phys.Length = Numbers::StrToFloat(v);
                        else if (word == u"AllowedFlag") {
                            // A negative flag is stored as 128 minus its value, so -3 becomes 131.
                            const qint64 f = Numbers::StrToInt(v);
                            (rear ? Phys.AllowedFlagB : Phys.AllowedFlagA) = int(f < 0 ? 128 - f : f);
                        } else {
                            (rear ? Phys.ControlTypeB : Phys.ControlTypeA) = v;
                        }
                    }
                } else if (lex.TokenID() == ptUnknown && lex.TokenView() == u"#") {
                    // The rest of the line is a comment. Next is needed here because NextNoJunk
                    // would pass over the very line break the loop waits for. The section closes
                    // too, so keys on later lines need a new section word.
                    while (lex.TokenID() != ptCRLF && lex.TokenID() != ptNull)
                        lex.Next();
                    section.clear();
                }
                lex.NextNoJunk();
            }
            // The file stays on the chain just while its includes are read. Including the same
            // file twice in a row is therefore allowed, and only nesting it in itself is blocked.
            // Missing files have no path and are left out.
            if (!path.isEmpty())
                chain.append(path);
            for (const TPhysicsInc &include : includes)
                read(Phys, include.Path, &include.Params);
            if (!path.isEmpty())
                chain.removeLast();
        } catch (const TError &) {
            // Values read before the error stay in Phys, while the includes gathered so far and
            // the coupling step below are skipped. An error inside an included file is caught by
            // that call, so the including file carries on.
            log << u"Błąd parsowania "_qs + Phys.Dir + u'\\' + Phys.Name + u".fiz, linia: "_qs
                    + QString::number(lex.LineNumber());
            return;
        }
        // Runs after the includes, so a BuffCoupl2 section found in one of them still counts
        // before the front values are copied to the rear.
        if (!Params && Phys.AllowedFlagB == -1) {
            Phys.AllowedFlagB = Phys.AllowedFlagA;
            Phys.ControlTypeB = Phys.ControlTypeA;
        }
    }
};

// Turns a record into one comparable line. Seventeen significant digits are enough to tell any two
// different doubles apart, so no rounding hides a deviation.
QString fields(const TPhysics &p)
{
    return QStringList{p.Dir, p.Name, QString::number(p.Mass, 'g', 17), QString::number(p.VMax, 'g', 17),
                       QString::number(p.Length, 'g', 17), p.LoadAccepted, QString::number(p.MaxLoad),
                       QString::number(p.AllowedFlagA), QString::number(p.AllowedFlagB), p.ControlTypeA,
                       p.ControlTypeB}
        .join(u'|');
}

// Reads every physics record of the store with the real reader and with the plain one; both must
// agree field by field and line by line.
void compareReaders()
{
    TData &data = TData::get();
    TUtil &util = TUtil::get();
    // With no records both lists would be empty and the comparison would pass without testing
    // anything.
    QVERIFY(!data.Physics.empty());
    // The log of TUtil keeps growing, so the expected one starts from what is already there.
    QStringList expected, expectedLog = util.Log();
    for (const auto &record : data.Physics) {
        // The plain reader fills a fresh record that shares just the folder and name. It has to
        // leave the stored one untouched, as ReadPhysics fills that in place afterwards.
        TPhysics phys;
        phys.Dir = record->Dir;
        phys.Name = record->Name;
        TPlainReader plain;
        plain.read(phys, QString(), nullptr);
        expected << fields(phys);
        expectedLog << plain.log;
    }
    TPhysicsReader::ReadPhysics(Ctx(), Store());
    QStringList got;
    for (const auto &record : data.Physics)
        got << fields(*record);
    QCOMPARE(got, expected);
    QCOMPARE(util.Log(), expectedLog);
}

// Random physics text from the words the reader reacts to, their near misses, and everything that
// moves a token border: numbers glued to words, "//" and "#" comments, parameter references, breaks.
QString physicsSoup(QRandomGenerator &random, int pieces)
{
    static const QStringList others = {
        u"include"_qs, u"end"_qs, u"="_qs, u"= "_qs, u"#"_qs, u"//"_qs, u"/"_qs, u"(p1"_qs, u"(p2"_qs,
        u"(p9"_qs, u"("_qs, u"(x"_qs, u" "_qs, u"  "_qs, u"\t"_qs, u"\r"_qs, u"\n"_qs, u"\r\n"_qs,
        u"\n\r"_qs, u"12"_qs, u"-3"_qs, u"40.9"_qs, u"1e"_qs, u"1E2"_qs, u"1..2"_qs, u"7."_qs, u"."_qs,
        u":"_qs, u"x"_qs, u"MM"_qs, u"Mx"_qs, u"LoadX"_qs, u"_L"_qs, u"ż"_qs, u"Ж"_qs, u"e"_qs,
        u"p.fiz"_qs, u"q.fiz"_qs, u"abc"_qs, u","_qs, u"x1"_qs, u"1.5"_qs, u"1e"_qs, u"ЖЖ"_qs, u"\u02DB"_qs,
        u"Par0x1=758.59"_qs, u"C"_qs, u"i"_qs,
    };
    QString text;
    // Of ten picks, two give a section word, two a key, one an assignment such as "=37 ", and five
    // a piece from the list. No separator is put between them, so M followed by x becomes the near
    // miss Mx.
    for (int i = 0; i < pieces; ++i) {
        const int pick = random.bounded(10);
        if (pick < 2)
            text += sectionWords()[random.bounded(int(sectionWords().size()))];
        else if (pick < 4)
            text += keyWords()[random.bounded(int(keyWords().size()))];
        else if (pick == 4)
            text += u"="_qs + QString::number(random.bounded(-5, 500)) + u' ';
        else
            text += others[random.bounded(int(others.size()))];
    }
    return text;
}

// Stores the text in a single-byte encoding. As in any helper, a failing QVERIFY returns from here
// and not from the test that called it.
void writeText(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray bytes = TextFiles::EncodeSingleByte(text);
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Tests the scan at two levels: token by token against the walk, then through whole records read
// from random files and from generated installations. The random generators have fixed seeds, so a
// failure can be repeated.
class TestPhysicsScan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanReachesWhatTheWalkReaches_data();
    void scanReachesWhatTheWalkReaches();
    void scenarioScanStaysWithinItsText();
    void readerMatchesWalkOnSoups();
    void readerMatchesWalkOnInstallations_data();
    void readerMatchesWalkOnInstallations();
};

void TestPhysicsScan::scanReachesWhatTheWalkReaches_data()
{
    QTest::addColumn<bool>("scenario");
    QTest::newRow("physics words and #") << false;
    QTest::newRow("scenario keywords, any case, and lone slashes") << true;
}

void TestPhysicsScan::scanReachesWhatTheWalkReaches()
{
    QFETCH(bool, scenario);
    // The scenario reader's words in every letter case, near misses and block comment slashes.
    static const QStringList scenarioPieces = {
        u"time"_qs, u"TIME"_qs, u"Atmo"_qs, u"config"_qs, u"cOnfig"_qs, u"include"_qs, u"INCLUDE"_qs,
        u"description"_qs, u"enddescription"_qs, u"times"_qs, u"xtime"_qs, u"1time"_qs, u"/*"_qs, u"*/"_qs,
        u"/"_qs, u"//"_qs, u"ćtime"_qs, u"tim"_qs, u"d"_qs, u"a"_qs, u"tIME"_qs, u"ti"_qs, u"t"_qs, u"at"_qs,
        u"aTm"_qs, u"co"_qs, u"Conf"_qs, u"in"_qs, u"iNclud"_qs, u"de"_qs, u"descriptio"_qs, u"t\u0130me"_qs,
        u"a\u212Amo"_qs, u"tt"_qs, u"dd"_qs, u"track"_qs, u"rail"_qs, u"flat"_qs,
        u"node -1 0 s0_11686 track normal 245 1.435 0.25 29 20 0 flat vis rail_screw_used1 4 tpbps-new2 0.2"_qs,
        u"  żółta łąka 0.5 1.1 1899931.00 0 -1163.75 0 0 0 0 0 0 1900176.00 0 -1160.50 0 endtrack\r\n"_qs,
    };
    const auto scenarioWord = [](QStringView t) {
        for (const char16_t *w : {u"time", u"atmo", u"config", u"include", u"description"})
            if (t.compare(QStringView(w), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Quiet holds one flag for each ASCII character. The letters passed for physics are the first
    // letters of the words in readerWord, so a new word with another initial needs its letter
    // added here.
    const std::array<bool, 128> quiet = scenario ? ScenarioKeywords::Quiet : TmwBasePasLex::QuietTable(u"iPLDBMVAC");
    // The scenario reader's own test of where a word may begin, which must rule out no word.
    const auto mayStart = [&](const char16_t *p) { return !scenario || ScenarioKeywords::MayStart(p); };
    // In physics mode this returns its argument and mayStart accepts every place, so that row
    // tests the scan with the quiet table alone.
    const auto skip = [&](const char16_t *p) { return scenario ? ScenarioKeywords::SkipQuiet(p) : p; };
    QRandomGenerator random(scenario ? 2025 : 2024);
    for (int round = 0; round < 200; ++round) {
        QString text;
        // In scenario mode about half the pieces come from the scenario list and the rest are
        // single pieces of physics soup. In physics mode the short circuit saves the extra random
        // draw.
        for (int piece = 0; piece < 60; ++piece)
            text += scenario && random.bounded(2) ? scenarioPieces[random.bounded(int(scenarioPieces.size()))]
                                                  : physicsSoup(random, 1);
        const auto wanted = [&](QStringView t) { return scenario ? scenarioWord(t) : readerWord(t); };
        // From every position, as the reader resumes the scan wherever its own reading stopped.
        for (int start = 0; start <= text.size(); ++start) {
            TmwPasLex scan, walk;
            scan.SetOrigin(text);
            walk.SetOrigin(text);
            scan.SetRunPos(start);
            walk.SetRunPos(start);
            // One call has to land where the walk below stops: at a wanted word, a "#", the end of
            // the text or, in scenario mode, a lone slash. The walk steps before it tests, so a
            // token at the starting position is not simply returned again.
            scan.NextWanted(wanted, quiet, scenario, mayStart, skip);
            do
                walk.NextNoJunk();
            while (!(walk.TokenID() == ptNull || (walk.TokenID() == ptIdentifier && wanted(walk.TokenView()))
                     || (walk.TokenID() == ptUnknown && walk.TokenView() == u"#")
                     || (scenario && walk.TokenID() == ptSlash)));
            QCOMPARE(scan.TokenID(), walk.TokenID());
            QCOMPARE(scan.TokenPos(), walk.TokenPos());
            QCOMPARE(scan.TokenLen(), walk.TokenLen());
            // Line number and line start are compared as well, because the scan must still count
            // the line breaks in the text it skips; error messages quote that number.
            QCOMPARE(scan.LineNumber(), walk.LineNumber());
            QCOMPARE(scan.LinePos(), walk.LinePos());
        }
    }
}

void TestPhysicsScan::readerMatchesWalkOnSoups()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + u"/dynamic/kolej/wagon/"_qs;
    QVERIFY(QDir().mkpath(folder));
    TUtil util(dir.path());
    TData data;
    QRandomGenerator random(77);
    for (int i = 0; i < 150; ++i) {
        const QString name = u"w%1"_qs.arg(i);
        // Between 1 and 119 pieces, since the upper bound is exclusive.
        QString text = physicsSoup(random, random.bounded(1, 120));
        // Includes with parameters, some of them to files that include back.
        if (i % 3 == 0)
            text.insert(random.bounded(int(text.size()) + 1),
                        u"\ninclude p.fiz %1 x end\n"_qs.arg(random.bounded(-9, 900)));
        if (i % 5 == 0)
            text += u"\ninclude q.fiz (p1 7 end"_qs;
        if (i % 4 == 1)
            text += u"\ninclude brak.fiz 1 end\n"_qs; // a missing include reads as an empty text
        // Every seventh record has no file at all, so its empty reading follows a full one.
        if (i % 7 != 6)
            writeText(folder + name + (i % 11 == 0 ? u"dumb.fiz"_qs : u".fiz"_qs), text);
        auto phys = std::make_unique<TPhysics>();
        phys->Dir = u"kolej\\wagon"_qs;
        phys->Name = name;
        data.Physics.push_back(std::move(phys));
    }
    // The include inserted above passes two parameters, so (p3 refers past their end and tests the
    // fault path of value().
    writeText(folder + u"p.fiz"_qs, u"Param M=(p1 Vmax=(p2 Load MaxLoad=(p3\n"_qs + physicsSoup(random, 80));
    // The include of q.fiz in itself is there for the chain check, without which the recursion
    // would not end.
    writeText(folder + u"q.fiz"_qs, physicsSoup(random, 80) + u"\ninclude w0.fiz end\ninclude q.fiz end"_qs);
    // Has to come after the loop and both shared files, as the records are read from disk only
    // now.
    compareReaders();
}

void TestPhysicsScan::readerMatchesWalkOnInstallations_data()
{
    QTest::addColumn<bool>("big");
    QTest::newRow("demo installation") << false;
    QTest::newRow("big installation, small scale") << true;
}

void TestPhysicsScan::readerMatchesWalkOnInstallations()
{
    QFETCH(bool, big);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dir = tmp.path() + u"/velmora"_qs;
    if (big) {
        // The third row of figures is the size: a scale of 0.05 keeps the generated installation
        // small enough for a unit test.
        TBigInstallation install(dir, 0.05);
        QVERIFY2(install.Generate(), qPrintable(install.Error()));
    } else {
        TDemoInstallation install(dir);
        QVERIFY2(install.Generate(), qPrintable(install.Error()));
    }
    TUtil util(dir);
    TData data;
    // Supplies the physics records that compareReaders walks through, so it has to run first.
    TCatalogueReader::ReadCatalogue(Ctx(), Store());
    compareReaders();
}

// The scenario scan tells many characters at once; it must not read past the end of a text that ends
// where readable memory ends, whatever the text's length and however it ends.
void TestPhysicsScan::scenarioScanStaysWithinItsText()
{
    const TGuardedPage memory;
    QVERIFY(memory.Data());
    const auto wanted = [](QStringView t) { return ScenarioKeywords::IsKeyword(t); };
    const auto mayStart = [](const char16_t *p) { return ScenarioKeywords::MayStart(p); };
    const auto skip = [](const char16_t *p) { return ScenarioKeywords::SkipQuiet(p); };
    const QString filler = u"node -1 0 s0_1 track normal 245 1.435 0.25 29 20 0 flat vis rail 4 tpbps 0.2 "_qs;
    for (const QString &tail : {u"ti"_qs, u"t"_qs, u"time"_qs, u"x\r\n"_qs, u"/"_qs, u"//c"_qs, u"#"_qs, u"ż"_qs}) {
        for (int length = 1; length <= 48; ++length) {
            // Taking the rightmost characters keeps the tail at the very end. Lengths from 1 to 48
            // also shift where the text starts, and short ones cut into the tail itself: "x\r\n"
            // at length 1 is a bare "\n".
            const QString text = (filler + filler + tail).right(length);
            // The terminator in the last character of the page.
            char16_t *const start = reinterpret_cast<char16_t *>(memory.End()) - (length + 1);
            std::copy(text.utf16(), text.utf16() + length, start);
            start[length] = 0;
            TmwPasLex scan, plain;
            // The scan reads straight from the guarded page, so a read beyond the terminator would
            // crash the test. The plain lexer works on the ordinary string.
            scan.SetOrigin(start);
            plain.SetOrigin(text);
            do {
                scan.NextWanted(wanted, ScenarioKeywords::Quiet, true, mayStart, skip);
                // Without the skip function this takes the ordinary path through the same scan and
                // so gives the expected token for each step.
                plain.NextWanted(wanted, ScenarioKeywords::Quiet, true, mayStart);
                QCOMPARE(scan.TokenPos(), plain.TokenPos());
                QCOMPARE(scan.TokenID(), plain.TokenID());
            } while (scan.TokenID() != ptNull);
            // The end token has to sit on the terminator, neither before nor beyond it.
            QCOMPARE(scan.TokenPos(), length);
        }
    }
}

QTEST_GUILESS_MAIN(TestPhysicsScan)
#include "tst_physicsscan.moc"
