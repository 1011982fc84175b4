// The loader's fast paths against the plain ways they replace, on generated and random inputs: a
// difference in any token, line count, decoded character or header field fails here.
#include "core/TCodePage.h"
#include "LogicAccess.h"
#include "core/TData.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "formats/ReaderText.h"
#include "formats/TTextureIndex.h"
#include "formats/TWordPool.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A snapshot of where a tokenizer stands. The defaulted comparison covers all five fields, so a
// token with the right text but a wrong line number still counts as a difference.
struct TToken
{
    TptTokenKind kind;
    int pos;
    int len;
    int line;
    // Index in the text of the first character of the current line, counted like pos; it is not a
    // column.
    int linePos;
    bool operator==(const TToken &) const = default;
};

// QTest finds this by argument-dependent lookup and prints it when two tokens differ in QCOMPARE.
// QTest frees the returned buffer, so it has to come from QTest::toString.
char *toString(const TToken &t)
{
    return QTest::toString(QStringLiteral("kind %1 at %2+%3 line %4/%5")
                               .arg(int(t.kind)).arg(t.pos).arg(t.len).arg(t.line).arg(t.linePos));
}

// From 730 (U+02DA) up every UTF-16 unit is a word character; below that only ASCII letters,
// digits and the underscore are. So Ж (1046) belongs to words, while ż (380) and Ł (321) do not
// and split the word around them.
bool isIdentChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 730;
}

// The token rules written out character by character, with no tables: what the tokenizer must match.
std::vector<TToken> referenceTokens(const QString &text)
{
    std::vector<TToken> tokens;
    // utf16() ends in a zero, which lets the rules below look one unit ahead without a length
    // check. A zero inside the text ends the tokens just the same.
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    int run = 0, line = 0, linePos = 0;
    for (;;) {
        const int start = run;
        const char16_t c = s[run];
        TptTokenKind kind;
        if (c == 0) {
            // The end is a token too, with length 0, so the result is never empty and its last
            // entry carries the final line count.
            tokens.push_back({ptNull, start, 0, line, linePos});
            return tokens;
        } else if (c == 10 || c == 13) {
            kind = ptCRLF;
            ++run;
            if (c == 13 && s[run] == 10)
                ++run;
            ++line;
            linePos = run;
        } else if (c <= 32) {
            kind = ptSpace;
            // Control characters count as blanks. Zero is left out so that the run can't pass the
            // terminator, and line breaks are left out because they are tokens of their own.
            while (s[run] >= 1 && s[run] <= 32 && s[run] != 10 && s[run] != 13)
                ++run;
        } else if (c == u'/') {
            ++run;
            kind = ptSlash;
            if (s[run] == u'/') {
                kind = ptSlashesComment;
                // The comment stops in front of its line break, which then becomes the next token
                // and does the line counting.
                while (s[run] != 0 && s[run] != 10 && s[run] != 13)
                    ++run;
            }
        } else if (c >= u'0' && c <= u'9') {
            kind = ptInteger;
            ++run;
            for (;; ++run) {
                const char16_t d = s[run];
                // Two dots end a number, so "1..2" gives the integer 1, two dot symbols and the
                // integer 2, while "1.2.3" is one float. The letter e is taken anywhere but a sign
                // is not: "3e-5" gives "3e", "-" and "5", and "1eFirstInit" gives "1e" followed by
                // the word FirstInit.
                if (d == u'.' && s[run + 1] == u'.')
                    break;
                if (d == u'.')
                    kind = ptFloat;
                else if (!(d >= u'0' && d <= u'9') && d != u'e' && d != u'E')
                    break;
            }
        } else if (isIdentChar(c)) {
            // A digit never gets here as the first character, since the number rule above takes
            // it; inside a word it is an ordinary character.
            kind = ptIdentifier;
            while (isIdentChar(s[run]))
                ++run;
        } else {
            ++run;
            switch (c) {
            case u',': kind = ptComma; break;
            case u'=': kind = ptEqual; break;
            case u'*': kind = ptStar; break;
            case u'[': kind = ptSquareOpen; break;
            case u']': kind = ptSquareClose; break;
            // Anything left over is one character long. "#", "$", "{", "|", "}" and letters below
            // 730 outside ASCII end up as ptUnknown.
            default: kind = QStringView(u"!\"%&'()+-.:;<>?@\\^`~").contains(QChar(c)) ? ptSymbol : ptUnknown;
            }
        }
        tokens.push_back({kind, start, run - start, line, linePos});
    }
}

TToken current(const TmwBasePasLex &lex)
{
    return {lex.TokenID(), lex.TokenPos(), lex.TokenLen(), lex.LineNumber(), lex.LinePos()};
}

// Random text built from pieces that meet every token rule, their borders and the line breaks.
QString tokenSoup(QRandomGenerator &random, int pieces)
{
    static const QStringList parts = {
        u"node"_qs, u"FirstInit"_qs, u"F"_qs, u"Fx"_qs, u"//"_qs, u"//$n Tytuł"_qs, u"/"_qs, u"/*"_qs, u"*/"_qs,
        u" "_qs, u"\t"_qs, u"  \x01"_qs, u"\r"_qs, u"\n"_qs, u"\r\n"_qs, u"\n\r"_qs, u"12"_qs, u"1.5"_qs,
        u"1..2"_qs, u"3e-5"_qs, u"1.2.3"_qs, u"."_qs, u","_qs, u"="_qs, u"["_qs, u"]"_qs, u"#"_qs, u"$"_qs,
        u"{"_qs, u"|"_qs, u"}"_qs, u"-"_qs, u"ż"_qs, u"Łódź"_qs, u"Ж"_qs, u"жук"_qs, u"\u02D9"_qs,
        u"\u02DA"_qs, u"\u007F"_qs, u"_a9"_qs, u"trainset"_qs, u"endtrainset"_qs, u"include"_qs,
        u"config"_qs, u"EV07-001"_qs, u"\\"_qs, u"!"_qs, u"~"_qs, u"\""_qs,
    };
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += parts[random.bounded(int(parts.size()))];
    return text;
}

// Has to name the same characters as the predicate handed to SkipLinesWithout in
// skippedLinesHoldNothingWanted; otherwise the two walks there would collect different tokens.
bool holdsWanted(QStringView token) { return token.contains(u'/') || token.contains(u'F'); }

// A plain header scan: the tokens in front of "FirstInit", walked one by one.
QString referenceHeader(const QString &text)
{
    // The dash stays as the ID when no "$l" comment comes before the end of the header, so the
    // reader under test must give the same default.
    QString id = u"-"_qs, title, image;
    QStringList desc, files;
    bool old = false;
    TEntryReader reader(Ctx(), Store(), text);
    TmwPasLex &lex = reader.Lexer;
    // Only a whole identifier token counts. "XFirstInit" is a different word, but "12FirstInit"
    // splits into a number and the word and so does end the header.
    auto atFirstInit = [&] { return lex.TokenID() == ptIdentifier && lex.TokenView() == u"FirstInit"; };
    if (!atFirstInit()) {
        while (lex.TokenID() != ptNull) {
            if (lex.TokenID() == ptSlashesComment) {
                const QStringView c = lex.TokenView();
                // Five characters are cut off the front: two slashes, the dollar sign, the letter
                // and a blank, so "//$n Tytuł" gives "Tytuł". For a bare "//$a", four characters
                // long, the value is empty.
                const QString value = c.mid(5).toString();
                // The first marker in this order wins, wherever it stands in the comment. "//$n
                // Tytuł//$d Opis" is one comment, so it sets the title to "Tytuł//$d Opis" and
                // adds no description. Title, image and ID keep the last value seen, while
                // descriptions and files pile up.
                if (c.contains(u"$n"))
                    title = value;
                else if (c.contains(u"$d"))
                    desc << value;
                else if (c.contains(u"$f"))
                    files << value;
                else if (c.contains(u"$i"))
                    image = value;
                else if (c.contains(u"$l"))
                    id = value;
                else if (c.contains(u"$a"))
                    old = true;
            } else if (lex.TokenID() == ptSlash) {
                // A slash goes to the reader without a look at what follows it; a block comment
                // has no token kind of its own in the rules above.
                reader.SkipBlockComment();
            }
            lex.NextNoSpace();
            // Tested after each step, before the next token is looked at, so tag comments behind
            // FirstInit are never read.
            if (atFirstInit())
                break;
        }
    }
    return QStringList{id, title, desc.join(u';'), image, files.join(u';'), QString::number(old)}.join(u'|');
}

// Joins the fields in the same order and with the same separators as referenceHeader; the two
// strings are compared whole, so a field added to one has to be added to the other.
QString headerFields(const TScenario &s)
{
    return QStringList{s.ID, s.Title, s.Desc.join(u';'), s.Image, s.Files.join(u';'), QString::number(s.Old)}.join(u'|');
}

// A scenario front like the simulator's: header comments, sections and many track lines.
QString scenarioText(QRandomGenerator &random, int tracks)
{
    QString text = u"//$n Trasa próbna\r\n//$d Opis\r\n"_qs;
    for (int i = 0; i < tracks; ++i) {
        // Half of the draws, 6 to 11, fall through to the plain track line; the rest each give one
        // special line.
        switch (random.bounded(12)) {
        case 0: text += u"//$d linia %1\r\n"_qs.arg(i); break;
        case 1: text += u"/* //$l ukryty */\r\n"_qs; break;
        case 2: text += u"/*\r\n//$i obraz\r\n*/ node\r\n"_qs; break;
        // The word inside a comment is part of the comment token and must not end the header.
        case 3: text += u"// FirstInit w komentarzu\r\n"_qs; break;
        // The F in the name and the trailing comment keep this line from being passed over as
        // plain; the tag at its end must still be found. It also ends in a lone LF, and the next
        // case in a lone CR.
        case 4: text += u"node -1 0 F%1 track normal 10 endtrack //$f plik\n"_qs.arg(i); break;
        case 5: text += u"config movelight 3 endconfig\r"_qs; break;
        default:
            text += u"node -1 0 s_%1 track normal 285 1.435 0.25 rail_screw 4 tpbps-new2 1.1 -169.00 0 endtrack\r\n"_qs.arg(i);
        }
    }
    // Three texts in four get an end of header, the others are scanned to their last token. "//$a
    // po" comes after the end, so a scan that runs too far shows up as a wrong Old field.
    if (random.bounded(4) != 0)
        text += u"XFirstInit 12FirstInit\r\nFirstInit\r\n//$a po\r\n"_qs;
    return text;
}

// Lines for header scans: comments, block comments split over lines, stars and slashes apart,
// "FirstInit" whole and inside other words, terminators, blank and long plain lines, CR-only breaks.
QString headerSoup(QRandomGenerator &random, int pieces)
{
    // Some pieces change the token they touch: U+02DB in front of FirstInit makes a longer word,
    // while ż in front of it leaves FirstInit whole. The zero character ends the tokens early, and
    // U+FEFF puts a byte order mark in the middle of the text.
    static const QStringList parts = {
        u"node -1 0 s_1 track normal 285 1.435 endtrack"_qs, u"FirstInit"_qs, u"XFirstInit"_qs, u"FirstInitX"_qs,
        u"1eFirstInit"_qs, u"F"_qs, u"//$n Tytuł"_qs, u"//$d Opis"_qs, u"//$a"_qs, u"//$l L8 */"_qs, u"/*"_qs,
        u"*/"_qs, u"*"_qs, u"/"_qs, u" "_qs, u"\t"_qs, u"\r"_qs, u"\n"_qs, u"\r\n"_qs, u"\r\n\r\n"_qs, u"ż"_qs,
        u"Łódź"_qs, u"\u02DB"_qs, u"\u00E9F"_qs, u"x"_qs, u"12"_qs, u"config"_qs, u"#"_qs, QString(QChar(0)),
        u"\uFEFF"_qs, u"$"_qs,
    };
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += parts[random.bounded(int(parts.size()))];
    return text;
}

// Bytes of a header text: code page, or UTF-8 with or without a mark and with stray bytes that are
// no valid UTF-8 (a lone lead byte, a cut sequence, 0xFF).
QByteArray headerBytes(QRandomGenerator &random, const QString &text, bool utf8, bool mark)
{
    // The code page has no mark and no invalid sequences to try, so the mark argument has no
    // effect here.
    if (!utf8)
        return TextFiles::EncodeSingleByte(text);
    QByteArray bytes = mark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QByteArray body = text.toUtf8();
    static const char *const stray[] = {"\xC3", "\xE2\x82", "\xFF", "\xEF\xBB\xBF"};
    for (const char b : body) {
        // Drawn for each byte, not each character, so a stray sequence can also split a letter of
        // several bytes. In front of the very first byte, "\xEF\xBB\xBF" acts as a mark even when
        // none was asked for.
        if (random.bounded(40) == 0)
            bytes += stray[random.bounded(4)];
        bytes += b;
    }
    return bytes;
}

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for the slot
// of the same name without the ending. Generators are seeded with constants or from the row, so a
// failing round comes back on the next run.
class TestFastPaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokensMatchRules();
    void entryWordMatchesTokenWalk();
    void skippedLinesHoldNothingWanted();
    void decodeMatchesTable();
    void decodeIntoReusedTextMatchesDecode();
    void sameTextMatchesQt();
    void vehicleWordInTrainset();
    void textureIndexMatchesFoldedSearch();
    void foldedKeyMatchesQt();
    void scenarioHeaderMatchesPlainScan();
    void headerSoupMatchesPlainScan_data();
    void headerSoupMatchesPlainScan();
    void decodingInPiecesMatchesWhole_data();
    void decodingInPiecesMatchesWhole();
    void scenarioListMatchesOneByOne();
    void wordPoolKeepsOneCopy();
    void rareWordSearchMatchesQt();
};

void TestFastPaths::tokensMatchRules()
{
    QRandomGenerator random(20261214);
    for (int round = 0; round < 400; ++round) {
        const QString text = tokenSoup(random, random.bounded(1, 60));
        const std::vector<TToken> expected = referenceTokens(text);
        TmwPasLex lex;
        lex.SetOrigin(text);
        // SetOrigin already stands on the first token, so that one is recorded before the first
        // Next. The loop records the end token as well, which referenceTokens also stores.
        std::vector<TToken> got{current(lex)};
        while (lex.TokenID() != ptNull) {
            lex.Next();
            got.push_back(current(lex));
        }
        QCOMPARE(got, expected);
    }
}

// The next word of a vehicle entry, told by characters, is what passing over junk tokens and gluing
// tokens up to a blank, a line break or a comment gives, from any token on; the tokenizer ends where
// those leave it, line count included.
void TestFastPaths::entryWordMatchesTokenWalk()
{
    QRandomGenerator random(14122026);
    for (int round = 0; round < 400; ++round) {
        const QString text = tokenSoup(random, random.bounded(1, 40));
        const std::vector<TToken> tokens = referenceTokens(text);
        // Starts from every token in turn, the end token included, so the call also has to agree
        // when nothing is left to read.
        for (size_t from = 0; from < tokens.size(); ++from) {
            TLexer walk, words;
            walk.Lexer.SetOrigin(text);
            words.Lexer.SetOrigin(text);
            for (size_t k = 0; k < from; ++k) {
                walk.Lexer.Next();
                words.Lexer.Next();
            }
            walk.Lexer.NextNoJunk();
            const QString expected = walk.ReadUntilView({ptCRLF, ptSpace, ptSlashesComment}).toString();
            QCOMPARE(words.Lexer.NextEntryWord().toString(), expected);
            // The word alone is not enough: the caller reads on from here, so both tokenizers must
            // stand on the same token with the same line count.
            QCOMPARE(current(words.Lexer), current(walk.Lexer));
        }
    }
}

void TestFastPaths::skippedLinesHoldNothingWanted()
{
    QRandomGenerator random(777);
    for (int round = 0; round < 400; ++round) {
        const QString text = tokenSoup(random, random.bounded(1, 80));
        TmwPasLex plain, skipping;
        plain.SetOrigin(text);
        skipping.SetOrigin(text);
        std::vector<TToken> seen, seenSkipping;
        // The plain walk looks at every token and keeps the wanted ones with their positions and
        // line numbers, so a skip that loses count of lines fails even if it misses no token.
        for (; plain.TokenID() != ptNull; plain.Next())
            if (holdsWanted(plain.TokenView()))
                seen.push_back(current(plain));
        for (; skipping.TokenID() != ptNull; skipping.Next()) {
            if (holdsWanted(skipping.TokenView()))
                seenSkipping.push_back(current(skipping));
            // Called after each token, hence also from the middle of a line and from a line break.
            // The current token has been recorded by then, and the loop's Next moves on from
            // wherever the skip stopped.
            skipping.SkipLinesWithout([](char16_t c) { return c == u'/' || c == u'F'; });
        }
        QCOMPARE(seenSkipping, seen);
        QCOMPARE(current(skipping), current(plain)); // the end, with every line counted
    }
}

void TestFastPaths::decodeMatchesTable()
{
    QRandomGenerator random(1250);
    for (const TCodePage *page : {&TCodePage::windows1250(), &TCodePage::windows1251()}) {
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes(random.bounded(0, 70), Qt::Uninitialized);
            // The share is 0 to 3, and doubled it is compared with a draw from 0 to 7: none, a
            // quarter, half or three quarters of the bytes lie above 0x7F.
            const int highShare = random.bounded(0, 4); // none, a few, many, most bytes above 0x7F
            for (char &b : bytes)
                b = char(random.bounded(8) < highShare * 2 ? random.bounded(128, 256) : random.bounded(0, 128));
            QString expected;
            for (const char b : bytes)
                expected += QChar(page->toUnicode(static_cast<unsigned char>(b)));
            QCOMPARE(page->decode(bytes), expected);
        }
    }
}

void TestFastPaths::decodeIntoReusedTextMatchesDecode()
{
    // One text reused for inputs that grow and shrink, as the physics reader reuses its buffer.
    QRandomGenerator random(1251);
    // Declared outside both loops, so it carries the previous result, even across the change of
    // code page, into the next call.
    QString text;
    for (const TCodePage *page : {&TCodePage::windows1250(), &TCodePage::windows1251()}) {
        for (int round = 0; round < 300; ++round) {
            // Every tenth round may reach 4999 bytes and the others stay below 40, so a long
            // result is often followed by a short one and leftover characters would show.
            QByteArray bytes(random.bounded(0, round % 10 == 0 ? 5000 : 40), Qt::Uninitialized);
            const bool high = random.bounded(2) == 0;
            for (char &b : bytes)
                b = char(high && random.bounded(6) == 0 ? random.bounded(128, 256) : random.bounded(0, 128));
            page->decodeInto(bytes, text);
            QCOMPARE(text, page->decode(bytes));
            QCOMPARE(text.utf16()[text.size()], u'\0'); // the tokenizer stops at the terminator
        }
    }
}

void TestFastPaths::sameTextMatchesQt()
{
    // Letters that fold across the ASCII border, punctuation one bit away from letters, Polish letters.
    const QString units = u"aAzZkKsS@`[{]}^~_\u212A\u017F\u0141\u0142\u017B\u017C\u00DF0"_qs;
    QRandomGenerator random(42);
    for (int round = 0; round < 5000; ++round) {
        const int size = random.bounded(0, 5);
        QString a, b;
        for (int i = 0; i < size; ++i) {
            a += units[random.bounded(int(units.size()))];
            // One unit in three is copied from a, so that equal and nearly equal texts turn up
            // often enough.
            b += random.bounded(3) == 0 ? a.back() : units[random.bounded(int(units.size()))];
        }
        // One pair in ten differs in length.
        if (random.bounded(10) == 0)
            b += u'a';
        QCOMPARE(ReaderText::SameText(a, b), a.compare(b, Qt::CaseInsensitive) == 0);
    }
}

void TestFastPaths::vehicleWordInTrainset()
{
    // Any identifier holding "node" (exact case) opens a vehicle inside a trainset.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TUtil util(dir.path());
    TData data;
    // "nodnode" and "nodenode" try a match that starts over after a partial or complete one;
    // "NODE" and "Node" must not match.
    const QStringList words = {u"node"_qs, u"xnodey"_qs, u"nodnode"_qs, u"nodenode"_qs, u"NODE"_qs, u"Node"_qs,
                               u"nod"_qs, u"n"_qs, u"nodx"_qs, u"anod"_qs, u"node_9"_qs};
    for (const QString &word : words) {
        const std::unique_ptr<TTrain> train = TEntryReader::ParseTrainFromClipBoard(Ctx(), Store(), 
            u"trainset t tor 0 0\r\n%1 -1 0 EV07 dynamic PKP\\EV07 ev07 ev07 0 headdriver 3 0 enddynamic\r\nendtrainset\r\n"_qs
                .arg(word));
        // A train has to come back even when the word opens no vehicle; it is then empty.
        QVERIFY(train);
        QCOMPARE(train->Vehicles.size(), size_t(QStringView(word).contains(u"node") ? 1 : 0));
    }
}

void TestFastPaths::textureIndexMatchesFoldedSearch()
{
    // Directories that differ only in letter case, Polish letters among them, spelt every way.
    const QStringList dirs = {u"Grupa\\Wagon"_qs, u"grupa\\wagon"_qs, u"GRUPA\\WAGON"_qs, u"Grupa\\Wagon2"_qs,
                              u"Żuraw\\ł"_qs, u"żuraw\\Ł"_qs, u"inna\\x"_qs};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TUtil util(dir.path());
    TData data;
    QRandomGenerator random(3);
    for (int i = 0; i < 40; ++i) {
        auto texture = std::make_unique<TTexture>();
        texture->ID = int(data.Textures.size());
        // Leaving out the last directory makes it a query without any entry, for which the index
        // must give an empty list.
        texture->Dir = dirs[random.bounded(int(dirs.size()) - 1)]; // none in the last directory
        data.Textures.push_back(std::move(texture));
    }
    // Built once all textures are in place.
    const TTextureIndex index(data);
    for (const QString &query : dirs + QStringList{u"GRUPA\\wagon"_qs, u"ŻURAW\\Ł"_qs, QString()}) {
        // Positions in ascending order; as the lists are compared whole, the index has to return
        // its entries in the order of data.Textures.
        QList<int> expected;
        for (size_t i = 0; i < data.Textures.size(); ++i)
            if (data.Textures[i]->Dir.toCaseFolded() == query.toCaseFolded())
                expected << int(i);
        QCOMPARE(index.Entries(query), expected);
    }
}

void TestFastPaths::foldedKeyMatchesQt()
{
    // ASCII on both sides of the letters, Polish and Cyrillic letters, the Kelvin sign and a long s
    // (which fold into ASCII), a surrogate pair.
    const QString units = u"aAzZ@[`{_09\\Łłż\u0416\u212A\u017F\u00DF\U0001D400"_qs;
    QRandomGenerator random(7);
    // Shared by all rounds, so each call meets what the previous one left in it.
    QString buffer;
    for (int round = 0; round < 3000; ++round) {
        QString s;
        for (int i = random.bounded(0, 8); i > 0; --i)
            s += units[random.bounded(int(units.size()))];
        if (random.bounded(2) == 0)
            s.removeIf([](QChar c) { return c.unicode() >= 0x80; }); // all ASCII
        QCOMPARE(ReaderText::FoldedKey(s, buffer), s.toCaseFolded());
    }
}

void TestFastPaths::scenarioHeaderMatchesPlainScan()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(u"scenery"_qs));
    TUtil util(dir.path());
    TData data;
    QRandomGenerator random(4050);
    // Small files are read whole; the large ones go through the first-piece path as well.
    for (const int tracks : {0, 1, 5, 40, 300, 4000}) {
        for (int round = 0; round < 4; ++round) {
            const QString text = scenarioText(random, tracks);
            const QString path = dir.path() + u"/scenery/p.scn"_qs;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QByteArray bytes = TextFiles::EncodeSingleByte(text);
            QCOMPARE(file.write(bytes), bytes.size());
            // Closing writes out what QFile still buffers; the reader opens the file by its path
            // and would otherwise see only part of it.
            file.close();
            const std::unique_ptr<TScenario> scn = TScenarioReader::ReadScenarioHeader(Ctx(), path);
            // The reference decodes the written bytes instead of using text, so a character the
            // code page can't hold is changed in the same way on both sides.
            QCOMPARE(headerFields(*scn), referenceHeader(TextFiles::Decode(bytes, false)));
        }
    }
}

void TestFastPaths::headerSoupMatchesPlainScan_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<int>("plainLines"); // long plain lines in front, to reach past the first piece read
    // The values follow the order of the columns above: utf8, mark, plainLines.
    QTest::newRow("code page") << false << false << 0;
    QTest::newRow("utf8 switch") << true << false << 0;
    QTest::newRow("utf8 mark") << true << true << 0;
    QTest::newRow("code page, beyond the first piece") << false << false << 2600;
    QTest::newRow("utf8 mark, beyond the first piece") << true << true << 2600;
}

void TestFastPaths::headerSoupMatchesPlainScan()
{
    QFETCH(bool, utf8);
    QFETCH(bool, mark);
    QFETCH(int, plainLines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(u"scenery"_qs));
    TUtil util(dir.path(), utf8 ? QStringList{u"utf8"_qs} : QStringList());
    // Makes sure the switch took effect. The reference is decoded with the row's utf8 value, so a
    // setting that was ignored would make the header comparison meaningless.
    QCOMPARE(util.Utf8(), utf8);
    TData data;
    // Gives each row its own sequence: 1250, 8 and 9 for the short rows, 3850 and 2609 for the
    // long ones.
    QRandomGenerator random(plainLines + (utf8 ? 8 : 1250) + (mark ? 1 : 0));
    const QString path = dir.path() + u"/scenery/p.scn"_qs;
    // A long round builds, writes and scans about 200 KB, so far fewer of them are run.
    const int rounds = plainLines > 0 ? 24 : 600;
    for (int round = 0; round < rounds; ++round) {
        QString text = headerSoup(random, random.bounded(1, 50));
        if (plainLines > 0) {
            // The interesting part lands in front of the first piece's end, across it, or behind it.
            const int lines = plainLines - 200 + random.bounded(400);
            QString plain;
            for (int i = 0; i < lines; ++i)
                plain += u"node -1 0 s0_%1 track normal 285 1.435 0.25 16 flat vis rail 4 1.1 endtrack\r\n"_qs.arg(i);
            text = headerSoup(random, 6) + u"\r\n"_qs + plain + text;
        }
        const QByteArray bytes = headerBytes(random, text, utf8, mark);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        const std::unique_ptr<TScenario> scn = TScenarioReader::ReadScenarioHeader(Ctx(), path);
        QCOMPARE(headerFields(*scn), referenceHeader(TextFiles::Decode(bytes, utf8)));
    }
}

void TestFastPaths::decodingInPiecesMatchesWhole_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::newRow("code page") << false;
    QTest::newRow("utf8") << true;
}

void TestFastPaths::decodingInPiecesMatchesWhole()
{
    QFETCH(bool, utf8);
    QRandomGenerator random(utf8 ? 65001 : 1250);
    for (int round = 0; round < 500; ++round) {
        const QString text = headerSoup(random, random.bounded(0, 30));
        const QByteArray bytes = headerBytes(random, text, utf8, random.bounded(3) == 0);
        // Set by EncodingOf to the number of bytes the mark takes up; decoding in pieces starts
        // behind it.
        qsizetype mark = 0;
        const TextFiles::TEncoding encoding = TextFiles::EncodingOf(bytes, utf8, mark);
        // The encoding follows the setting alone here, whether or not a mark is present.
        QCOMPARE(encoding, utf8 ? TextFiles::TEncoding::Utf8 : TextFiles::TEncoding::SingleByte);
        // Pieces cut after random line feeds.
        QString pieces;
        qsizetype from = mark;
        while (from < bytes.size()) {
            // A start beyond the end finds nothing, and the rest becomes the last piece. The line
            // feed stays with the piece it ends, so every piece has at least one byte and the loop
            // moves on. The byte 0x0A is never part of a longer UTF-8 sequence, so no character is
            // cut in two.
            qsizetype to = bytes.indexOf('\n', from + random.bounded(0, 8));
            to = to < 0 ? bytes.size() : to + 1;
            const QByteArrayView piece = QByteArrayView(bytes).sliced(from, to - from);
            // The last argument is true for the first piece only. A later piece may also begin
            // with the bytes of a mark, because headerSoup and headerBytes scatter them through
            // the text.
            pieces += TextFiles::DecodePiece(encoding, piece, from == mark);
            from = to;
        }
        QCOMPARE(pieces, TextFiles::Decode(bytes, utf8));
    }
}

void TestFastPaths::scenarioListMatchesOneByOne()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(u"scenery"_qs));
    TUtil util(dir.path());
    // The list is read into Store() and the results are taken from data.Scenarios below, so
    // Store() has to lead to this object.
    TData data;
    QRandomGenerator random(9);
    QStringList names;
    for (int i = 0; i < 60; ++i) {
        // Nine of the sixty files get a "$gen_" name; the rest alternate between "Trasa_" and
        // "trasa_", so that an order by letter case would separate them.
        const QString name = (i % 7 == 3 ? u"$gen_%1.scn"_qs : i % 2 ? u"Trasa_%1.scn"_qs : u"trasa_%1.scn"_qs).arg(i);
        // The destructor closes the file at the end of each pass, before anything reads it.
        QFile file(dir.path() + u"/scenery/"_qs + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TextFiles::EncodeSingleByte(scenarioText(random, random.bounded(0, 30))));
        // Files starting with "$" are on disk but must stay out of the list.
        if (!name.startsWith(u'$'))
            names << name;
    }
    // The order the list must have: letter case ignored, digits compared as text, so
    // "trasa_12.scn" comes before "trasa_2.scn". Case decides only between names that are
    // otherwise equal.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    QStringList expected;
    for (const QString &name : names)
        expected << name + u'|' + headerFields(*TScenarioReader::ReadScenarioHeader(Ctx(), util.Path(u"scenery\\"_qs + name)));

    TScenarioReader::ReadScenarioList(Ctx(), Store());
    QStringList got;
    // Name comes without the file ending, so it is put back to match the expected lines.
    for (const auto &scn : data.Scenarios)
        got << scn->Name + u".scn|"_qs + headerFields(*scn);
    QCOMPARE(got, expected);
    // Reading these files must leave no message in the log.
    QCOMPARE(util.Log(), QStringList());
}

// Equal words come back as one string whose characters never move, however the pool grows: readers key
// what they work out from a word by that address.
void TestFastPaths::wordPoolKeepsOneCopy()
{
    TWordPool pool;
    // The empty word comes back empty and takes no place in the pool; the count of 5000 below
    // depends on that.
    QCOMPARE(pool.Shared(u""), QString());
    std::vector<QString> first;
    for (int i = 0; i < 5000; ++i)
        first.push_back(pool.Shared(QStringLiteral("PKP\\EV07-%1").arg(i)));
    QCOMPARE(pool.Size(), 5000);
    for (int i = 0; i < 5000; ++i) {
        const QString again = pool.Shared(QStringLiteral("PKP\\EV07-%1").arg(i));
        QCOMPARE(again, QStringLiteral("PKP\\EV07-%1").arg(i));
        // constData doesn't detach, so equal addresses mean that both strings share one block of
        // characters.
        QCOMPARE(again.constData(), first[size_t(i)].constData());
    }
    // Words alike but for letter case, length or a last character are different words.
    const QString a = pool.Shared(u"pkp\\ev07-1"), b = pool.Shared(u"PKP\\EV07-10x"), c = pool.Shared(u"PKP\\EV07-2");
    QVERIFY(a.constData() != first[1].constData() && b.constData() != first[10].constData());
    QCOMPARE(c.constData(), first[2].constData());
    QCOMPARE(pool.Size(), 5002);
    // Words shorter than four characters, and words that differ only in their last characters.
    const QStringList shortWords = {u"a"_qs, u"b"_qs, u"ab"_qs, u"ba"_qs, u"abc"_qs, u"abd"_qs, u"abcd"_qs,
                                    u"abcde"_qs, u"abcdf"_qs, u"ż"_qs, u"żż"_qs};
    std::vector<QString> kept;
    for (const QString &w : shortWords)
        kept.push_back(pool.Shared(w));
    for (qsizetype i = 0; i < shortWords.size(); ++i) {
        QCOMPARE(kept[size_t(i)], shortWords[i]);
        QCOMPARE(pool.Shared(shortWords[i]).constData(), kept[size_t(i)].constData());
    }
    // All eleven short words are new and the second request for each adds nothing, so the pool
    // ends at 5013.
    QCOMPARE(pool.Size(), 5002 + shortWords.size());
}

// The search for "FirstInit" by its first letter finds what Qt's own search finds, wherever the word
// is, however often its first letter comes before it, and when only a part of it ends the text.
void TestFastPaths::rareWordSearchMatchesQt()
{
    QRandomGenerator random(1412);
    // Joined pieces give false starts such as "FFirstInit" and "FirstIniFirstInit", where the
    // search has to go on from a later F. "firstinit" must not match, as the case counts.
    const QStringList pieces = {u"F"_qs, u"Fi"_qs, u"FirstIni"_qs, u"FirstInit"_qs, u"xFirstInit"_qs, u"ż"_qs,
                                u"node -1 0 F1 track"_qs, u"\r\n"_qs, u"firstinit"_qs};
    for (int round = 0; round < 2000; ++round) {
        QString text;
        for (int i = random.bounded(0, 12); i > 0; --i)
            text += pieces[random.bounded(int(pieces.size()))];
        // With "F" and "t" the first letter is the whole word, so nothing is left to compare after
        // it is found.
        for (const QStringView word : {QStringView(u"FirstInit"), QStringView(u"F"), QStringView(u"t")})
            QCOMPARE(ReaderText::IndexOfRare(text, word), QStringView(text).indexOf(word));
    }
    // Like Qt, an empty word is found at the start, and a word in an empty text is not found.
    QCOMPARE(ReaderText::IndexOfRare(u"abc", u""), 0);
    QCOMPARE(ReaderText::IndexOfRare(u"", u"FirstInit"), -1);
}

// Runs on QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestFastPaths)
#include "tst_fastpaths.moc"
