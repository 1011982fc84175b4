/*
 * Checks how text is cut into tokens, first on TmwPasLex alone and then through TLexer, whose
 * reads join tokens into words, values and skipped comments. Tables of rows feed the larger tests:
 * a _data slot fills columns, and the slot of the same name fetches them for one row at a time.
 * Each test sets a text with SetOrigin, which already makes the first token current, then steps
 * forward and compares kind, text, offset or line. Offsets, lines and columns count from zero, and
 * ptNull marks the end of the text. The tests also fix where a read stops, because callers carry
 * on from the token left current.
 */
#include "core/TUtil.h"
#include "LogicAccess.h"
#include "formats/TLexer.h"
#include "formats/TmwPasLex.h"

#include <QDir>
#include <QTest>

#include <utility>

namespace {

// Looks the name up by ordinal, so the table must list the kinds in the same order as the enum.
// The index is not checked; pass only real kinds, not TptTokenKindCount.
QString kindName(TptTokenKind kind)
{
    static const char *const names[] = {
        "ptComma", "ptCRLF", "ptEqual", "ptError", "ptFloat", "ptIdentifier", "ptInteger", "ptMinus", "ptNull",
        "ptSlash", "ptSlashesComment", "ptSpace", "ptSquareClose", "ptSquareOpen", "ptStar", "ptSymbol", "ptUnknown"};
    // Catches a kind added or removed without touching the table. It compares counts only, so a
    // changed order has to be matched by hand.
    static_assert(std::size(names) == TptTokenKindCount);
    return QString::fromLatin1(names[kind]);
}

// "ptIdentifier abc" per token, so a failing comparison shows kind and text side by side.
QStringList describe(std::initializer_list<std::pair<TptTokenKind, QString>> tokens)
{
    // Builds the same "kind text" form as tokenize(), so the two lists can be compared entry by
    // entry. Change the format in both places or the token rows stop matching.
    QStringList out;
    for (const auto &[kind, text] : tokens)
        out << kindName(kind) + u' ' + text;
    return out;
}

// Runs the main tokenizer to ptNull and returns one entry per token, leaving out the end itself.
// On trouble it returns a single message instead of the tokens, which then shows up as the actual
// value in the failed comparison.
QStringList tokenize(const QString &text)
{
    TmwPasLex lex;
    lex.SetOrigin(text);
    QStringList out;
    while (lex.TokenID() != ptNull) {
        // TokenView, Token and TokenLen are three ways to read the same token; checking them here
        // covers every text that passes through this helper.
        if (lex.TokenView() != lex.Token() || lex.TokenLen() != lex.Token().size())
            return {QStringLiteral("view and copy differ at %1").arg(lex.TokenPos())};
        out << kindName(lex.TokenID()) + u' ' + lex.Token();
        lex.Next();
        // Stops the loop if Next ever fails to reach the end, so the test fails instead of
        // hanging. Texts used here must therefore stay at 1000 tokens or fewer.
        if (out.size() > 1000)
            return {QStringLiteral("no end of text")};
    }
    return out;
}

} // namespace

// Gives QCOMPARE readable points in its failure messages. It stands outside the unnamed namespace
// so that argument-dependent lookup can find it, and QCOMPARE frees the returned buffer.
char *toString(const TTokenPoint &point)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(point.X).arg(point.Y));
}

// Lets both types travel through QVariant as test table columns. The declarations have to come
// before the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(TptTokenKind)
Q_DECLARE_METATYPE(TptTokenKinds)

class TestTokenizer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these slots through the meta-object and runs them in the order declared. A
    // _data slot must keep the exact name of its test plus the suffix, or the test runs without
    // rows.
    void kindsKeepTheirOrder();
    void tokens_data();
    void tokens();
    void lines_data();
    void lines();
    void textEndsAtFirstZero();
    void emptyText();
    void freshTokenizerIsAtEnd();
    void nextNoJunkAndNoSpace();
    void nextID_data();
    void nextID();
    void runPos();
    void posXY();
    void lookAhead();
    void lookAheadCountsLineBreak();
    void setOriginRestarts();
    void kindSet();

    // From here on the tests go through TLexer and look at its Lexer member to see where a read
    // stopped.
    void readWord_data();
    void readWord();
    void readUntil_data();
    void readUntil();
    void readValue_data();
    void readValue();
    void skipBlockComment_data();
    void skipBlockComment();
};

// Pins the first and last ordinal and three between them. With ptComma at 0 and ptUnknown at 16
// there are 17 kinds, the same number as the table in kindName().
void TestTokenizer::kindsKeepTheirOrder()
{
    // Stop sets and saved kinds depend on the ordinals.
    QCOMPARE(int(ptComma), 0);
    QCOMPARE(int(ptIdentifier), 5);
    QCOMPARE(int(ptNull), 8);
    QCOMPARE(int(ptSlashesComment), 10);
    QCOMPARE(int(ptUnknown), 16);
}

// In each row the expected texts, joined together, give the input back: blanks, breaks and unknown
// characters come out as tokens and nothing is dropped.
void TestTokenizer::tokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("identifier with digits and underscore")
        << QStringLiteral("_EV07a1") << describe({{ptIdentifier, "_EV07a1"}});
    // The hyphen ends the identifier and is reported as ptSymbol, even though the enum also has a
    // ptMinus kind.
    QTest::newRow("vehicle name with hyphen")
        << QStringLiteral("ET22-1234") << describe({{ptIdentifier, "ET22"}, {ptSymbol, "-"}, {ptInteger, "1234"}});
    QTest::newRow("dotted key")
        << QStringLiteral("scenario.weather.temperature")
        << describe({{ptIdentifier, "scenario"}, {ptSymbol, "."}, {ptIdentifier, "weather"}, {ptSymbol, "."},
                     {ptIdentifier, "temperature"}});
    QTest::newRow("one decimal point is a float") << QStringLiteral("12.5") << describe({{ptFloat, "12.5"}});
    QTest::newRow("trailing point is a float") << QStringLiteral("7.") << describe({{ptFloat, "7."}});
    // A point followed by a second point does not belong to the number. "1..2" thus gives the
    // integer 1, two symbols and the integer 2, while "7." above keeps its single point.
    QTest::newRow("two dots are a range")
        << QStringLiteral("1..2") << describe({{ptInteger, "1"}, {ptSymbol, "."}, {ptSymbol, "."}, {ptInteger, "2"}});
    QTest::newRow("float before a range")
        << QStringLiteral("1.5..3")
        << describe({{ptFloat, "1.5"}, {ptSymbol, "."}, {ptSymbol, "."}, {ptInteger, "3"}});
    QTest::newRow("dots separated by digits stay one float") << QStringLiteral("1.2.3") << describe({{ptFloat, "1.2.3"}});
    // The point alone decides between float and integer. An exponent letter is taken into the
    // number but does not change its kind, so "1e5" stays ptInteger.
    QTest::newRow("exponent without dot is an integer") << QStringLiteral("1e5") << describe({{ptInteger, "1e5"}});
    QTest::newRow("capital exponent") << QStringLiteral("2E3") << describe({{ptInteger, "2E3"}});
    // The number takes the "e" and stops at the sign, giving "1.5e", "-" and "3". Code that needs
    // the whole number has to join the tokens again, as ReadValue does for "1.25e-2".
    QTest::newRow("negative exponent splits")
        << QStringLiteral("1.5e-3") << describe({{ptFloat, "1.5e"}, {ptSymbol, "-"}, {ptInteger, "3"}});
    QTest::newRow("no sign is read") << QStringLiteral("-4") << describe({{ptSymbol, "-"}, {ptInteger, "4"}});
    QTest::newRow("digits then letters") << QStringLiteral("12abc") << describe({{ptInteger, "12"}, {ptIdentifier, "abc"}});
    // The comment token stops before the line break, so the break still arrives as a ptCRLF token
    // of its own.
    QTest::newRow("comment with $o holds the rest of the line")
        << QStringLiteral("//$o Lokomotywa elektryczna, 3 kV\r\nx")
        << describe({{ptSlashesComment, "//$o Lokomotywa elektryczna, 3 kV"}, {ptCRLF, "\r\n"}, {ptIdentifier, "x"}});
    QTest::newRow("comment ends at lone CR")
        << QStringLiteral("a//b c\rd")
        << describe({{ptIdentifier, "a"}, {ptSlashesComment, "//b c"}, {ptCRLF, "\r"}, {ptIdentifier, "d"}});
    QTest::newRow("empty comment at end") << QStringLiteral("//") << describe({{ptSlashesComment, "//"}});
    QTest::newRow("single slash")
        << QStringLiteral("a/ /b")
        << describe({{ptIdentifier, "a"}, {ptSlash, "/"}, {ptSpace, " "}, {ptSlash, "/"}, {ptIdentifier, "b"}});
    // These letters have codes 322, 261 and 281, below the limit of 730, so each becomes a
    // ptUnknown token by itself. Only the plain "k" forms an identifier.
    QTest::newRow("polish letters below 730 break words")
        << QStringLiteral("łąkę")
        << describe({{ptUnknown, QStringLiteral("ł")}, {ptUnknown, QStringLiteral("ą")}, {ptIdentifier, "k"},
                     {ptUnknown, QStringLiteral("ę")}});
    QTest::newRow("cyrillic starts an identifier") << QStringLiteral("ЭП2К") << describe({{ptIdentifier, QStringLiteral("ЭП2К")}});
    QTest::newRow("cyrillic continues an identifier")
        << QStringLiteral("Tor_Жук 1") << describe({{ptIdentifier, QStringLiteral("Tor_Жук")}, {ptSpace, " "}, {ptInteger, "1"}});
    // Tests both sides of the limit: U+02D9 is 729 and ends the identifier "a", U+02DA is 730 and
    // starts a new one. Code 127 is unknown as well.
    QTest::newRow("last unknown code and first identifier code")
        << QStringLiteral("a\u02D9\u02DA\x7f")
        << describe({{ptIdentifier, "a"}, {ptUnknown, QString(QChar(729))}, {ptIdentifier, QString(QChar(730))},
                     {ptUnknown, QString(QChar(127))}});
    QTest::newRow("symbols")
        << QStringLiteral("!\"%&'()+-.:;<>?@\\^`~")
        << describe({{ptSymbol, "!"}, {ptSymbol, "\""}, {ptSymbol, "%"}, {ptSymbol, "&"}, {ptSymbol, "'"},
                     {ptSymbol, "("}, {ptSymbol, ")"}, {ptSymbol, "+"}, {ptSymbol, "-"}, {ptSymbol, "."},
                     {ptSymbol, ":"}, {ptSymbol, ";"}, {ptSymbol, "<"}, {ptSymbol, ">"}, {ptSymbol, "?"},
                     {ptSymbol, "@"}, {ptSymbol, "\\"}, {ptSymbol, "^"}, {ptSymbol, "`"}, {ptSymbol, "~"}});
    QTest::newRow("unknown characters")
        << QStringLiteral("#$|{}")
        << describe({{ptUnknown, "#"}, {ptUnknown, "$"}, {ptUnknown, "|"}, {ptUnknown, "{"}, {ptUnknown, "}"}});
    QTest::newRow("brackets and punctuation")
        << QStringLiteral("[a=b,c]*")
        << describe({{ptSquareOpen, "["}, {ptIdentifier, "a"}, {ptEqual, "="}, {ptIdentifier, "b"}, {ptComma, ","},
                     {ptIdentifier, "c"}, {ptSquareClose, "]"}, {ptStar, "*"}});
    // Seven characters, control codes and spaces mixed, come out as one ptSpace token. CR and LF
    // are the exception, as the next row shows.
    QTest::newRow("control characters are one blank")
        << QStringLiteral("a \t\x01\x0b\x0c\x1f b") << describe({{ptIdentifier, "a"}, {ptSpace, " \t\x01\x0b\x0c\x1f "}, {ptIdentifier, "b"}});
    QTest::newRow("blank does not swallow line breaks")
        << QStringLiteral(" \r\n\n ")
        << describe({{ptSpace, " "}, {ptCRLF, "\r\n"}, {ptCRLF, "\n"}, {ptSpace, " "}});
    // Only CR followed by LF is joined into one break; in the reverse order each character is its
    // own token.
    QTest::newRow("LF CR are two breaks") << QStringLiteral("\n\r") << describe({{ptCRLF, "\n"}, {ptCRLF, "\r"}});
}

void TestTokenizer::tokens()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(tokenize(text), expected);
}

// The "lines" column is the zero-based line of the last token, which equals the number of breaks
// before it. In "a\r\r\nb" the first CR stands alone and the CR LF pair counts once, giving 2.
void TestTokenizer::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lastColumn"); // column of the last token

    QTest::newRow("CR LF counts once") << QStringLiteral("a\r\n b") << 1 << 1;
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << 1 << 0;
    QTest::newRow("lone LF") << QStringLiteral("a\n  b") << 1 << 2;
    QTest::newRow("CR CR LF counts twice") << QStringLiteral("a\r\r\nb") << 2 << 0;
    QTest::newRow("LF CR counts twice") << QStringLiteral("a\n\rb") << 2 << 0;
    QTest::newRow("mixed endings") << QStringLiteral("a\r\nb\nc\rd") << 3 << 0;
    QTest::newRow("no break") << QStringLiteral("ab cd") << 0 << 3;
}

void TestTokenizer::lines()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(int, lastColumn);

    TmwPasLex lex;
    lex.SetOrigin(text);
    TTokenPoint last;
    while (lex.TokenID() != ptNull) {
        // The position is taken before each step, so after the loop it belongs to the last real
        // token and not to the end. It can be compared with LineNumber because no row ends in a
        // line break.
        last = lex.PosXY();
        lex.Next();
    }
    QCOMPARE(lex.LineNumber(), lines);
    QCOMPARE(last.Y, lines);
    QCOMPARE(last.X, lastColumn);
}

// A zero character ends the text even though the QString goes on: five characters go in and only
// "ab" comes out.
void TestTokenizer::textEndsAtFirstZero()
{
    const QString text(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    QCOMPARE(tokenize(text), describe({{ptIdentifier, "ab"}}));
}

// Every way of stepping must stay put at the end, with the kind still ptNull and RunPos still 0,
// so a caller may step once too often without leaving the text.
void TestTokenizer::emptyText()
{
    const QString text;
    TmwPasLex lex;
    lex.SetOrigin(text);
    QCOMPARE(lex.TokenID(), ptNull);
    QCOMPARE(lex.TokenLen(), 0);
    lex.NextNoJunk();
    QCOMPARE(lex.TokenID(), ptNull);
    lex.NextNoSpace();
    QCOMPARE(lex.TokenID(), ptNull);
    lex.Next();
    QCOMPARE(lex.TokenID(), ptNull);
    QCOMPARE(lex.RunPos(), 0);
    QCOMPARE(lex.AheadTokenID(), ptNull);
}

// A tokenizer that was never given a text behaves as if at the end, and a null pointer counts as
// an empty text.
void TestTokenizer::freshTokenizerIsAtEnd()
{
    TmwPasLex lex;
    QCOMPARE(lex.TokenID(), ptNull);
    lex.Next();
    QCOMPARE(lex.TokenID(), ptNull);
    lex.SetOrigin(static_cast<const char16_t *>(nullptr));
    QCOMPARE(lex.TokenID(), ptNull);
}

void TestTokenizer::nextNoJunkAndNoSpace()
{
    const QString text(QStringLiteral("a  // uwaga\r\n  b"));
    TmwPasLex lex;
    lex.SetOrigin(text);
    // NextNoSpace passes the blank but stops on the comment. NextNoJunk, tried below on the same
    // text, also passes the comment and the line break and lands on "b".
    lex.NextNoSpace();
    QCOMPARE(lex.TokenID(), ptSlashesComment);
    QCOMPARE(lex.Token(), QStringLiteral("// uwaga"));

    lex.SetOrigin(text);
    lex.NextNoJunk();
    QCOMPARE(lex.TokenID(), ptIdentifier);
    QCOMPARE(lex.Token(), QStringLiteral("b"));
    // A line break passed over as junk still counts towards the line number.
    QCOMPARE(lex.LineNumber(), 1);
    lex.NextNoJunk();
    QCOMPARE(lex.TokenID(), ptNull);
}

// NextID steps before it compares, so a match under the current token is left behind: "=x=" starts
// on offset 0 and finds 2. The last position in each row is the length of the text, since the test
// expects ptNull after the final call.
void TestTokenizer::nextID_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TptTokenKind>("id");
    QTest::addColumn<QList<int>>("positions"); // TokenPos after each call

    QTest::newRow("passes over the current match")
        << QStringLiteral("a = b = c") << ptEqual << QList<int>{2, 6, 9};
    QTest::newRow("starting on a match") << QStringLiteral("=x=") << ptEqual << QList<int>{2, 3};
    QTest::newRow("no match stops at the end") << QStringLiteral("a b c") << ptComma << QList<int>{5, 5};
}

void TestTokenizer::nextID()
{
    QFETCH(QString, text);
    QFETCH(TptTokenKind, id);
    QFETCH(QList<int>, positions);

    TmwPasLex lex;
    lex.SetOrigin(text);
    for (int expected : positions) {
        lex.NextID(id);
        QCOMPARE(lex.TokenPos(), expected);
        QVERIFY(lex.TokenID() == id || lex.TokenID() == ptNull);
    }
    QCOMPARE(lex.TokenID(), ptNull);
}

void TestTokenizer::runPos()
{
    const QString text(QStringLiteral("abc def\nghi"));
    TmwPasLex lex;
    lex.SetOrigin(text);
    // RunPos is the offset just past the current token, where the next one begins: "abc" covers 0
    // to 2, so it is 3.
    QCOMPARE(lex.RunPos(), 3);
    // SetRunPos reads the token at the new offset at once; no Next is needed. "def" starts at 4
    // and leaves RunPos at 7.
    lex.SetRunPos(4);
    QCOMPARE(lex.Token(), QStringLiteral("def"));
    QCOMPARE(lex.TokenPos(), 4);
    QCOMPARE(lex.RunPos(), 7);
    lex.SetRunPos(7);
    QCOMPARE(lex.TokenID(), ptCRLF);
    // The length of the text is a valid offset and gives ptNull.
    lex.SetRunPos(text.size());
    QCOMPARE(lex.TokenID(), ptNull);
}

void TestTokenizer::posXY()
{
    const QString text(QStringLiteral("ab cd\r\n  ef\n\ng"));
    TmwPasLex lex;
    lex.SetOrigin(text);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(lex.PosXY(), (TTokenPoint{0, 0}));
    lex.NextNoJunk();
    QCOMPARE(lex.PosXY(), (TTokenPoint{3, 0}));
    lex.NextNoJunk();
    QCOMPARE(lex.Token(), QStringLiteral("ef"));
    QCOMPARE(lex.PosXY(), (TTokenPoint{2, 1}));
    QCOMPARE(lex.LinePos(), 7);
    lex.NextNoJunk();
    QCOMPARE(lex.PosXY(), (TTokenPoint{0, 3}));
}

void TestTokenizer::lookAhead()
{
    const QString text(QStringLiteral("a , \r\n b // c */\r\n d"));
    TmwPasLex lex;
    lex.SetOrigin(text);
    QCOMPARE(lex.AheadToken(), QStringLiteral("a")); // both start on the first token

    // InitAhead places the second tokenizer on the first token after the main one that is not
    // junk, here the comma. AheadNext then skips junk in the same way, crossing the break to "b"
    // and the comment to "d".
    lex.InitAhead();
    QCOMPARE(lex.AheadTokenID(), ptComma);
    lex.AheadNext();
    QCOMPARE(lex.AheadToken(), QStringLiteral("b"));
    QCOMPARE(lex.AheadTokenView().toString(), QStringLiteral("b"));
    lex.AheadNext();
    QCOMPARE(lex.AheadToken(), QStringLiteral("d"));
    QCOMPARE(lex.AheadLex().LineNumber(), 2);
    lex.AheadNext();
    QCOMPARE(lex.AheadTokenID(), ptNull);

    // The main tokenizer has not moved.
    QCOMPARE(lex.Token(), QStringLiteral("a"));
    QCOMPARE(lex.TokenPos(), 0);
    QCOMPARE(lex.LineNumber(), 0);

    lex.NextNoJunk();
    lex.NextNoJunk();
    // The look-ahead does not follow the main tokenizer by itself; InitAhead has to be called
    // again after the main one has moved from "a" to "b".
    lex.InitAhead();
    QCOMPARE(lex.Token(), QStringLiteral("b"));
    QCOMPARE(lex.AheadToken(), QStringLiteral("d")); // the comment is junk
}

void TestTokenizer::lookAheadCountsLineBreak()
{
    const QString text(QStringLiteral("x\n\r\ny z"));
    TmwPasLex lex;
    lex.SetOrigin(text);
    lex.InitAhead();
    QCOMPARE(lex.AheadToken(), QStringLiteral("y"));
    QCOMPARE(lex.AheadLex().PosXY(), (TTokenPoint{0, 2}));
    lex.NextNoJunk();
    QCOMPARE(lex.PosXY(), lex.AheadLex().PosXY());
}

void TestTokenizer::setOriginRestarts()
{
    const QString first(QStringLiteral("a\nb\nc"));
    const QString second(QStringLiteral("z"));
    TmwPasLex lex;
    lex.SetOrigin(first);
    // No token before the end matches ptNull, so this runs through the whole text and leaves a
    // line count of 2 for the next SetOrigin to clear.
    lex.NextID(ptNull);
    QCOMPARE(lex.LineNumber(), 2);
    lex.SetOrigin(second);
    QCOMPARE(lex.LineNumber(), 0);
    QCOMPARE(lex.LinePos(), 0);
    QCOMPARE(lex.Token(), QStringLiteral("z"));
    // SetOrigin also moves the look-ahead to the new text, without a call to InitAhead.
    QCOMPARE(lex.AheadToken(), QStringLiteral("z"));
}

void TestTokenizer::kindSet()
{
    // Being constexpr, the set must be buildable at compile time. It holds the lowest and the
    // highest ordinal, so the loop tests both ends of the range as well as the gaps between.
    constexpr TptTokenKinds set{ptComma, ptUnknown, ptNull};
    for (int k = 0; k < TptTokenKindCount; ++k) {
        const auto kind = TptTokenKind(k);
        QCOMPARE(set.contains(kind), kind == ptComma || kind == ptUnknown || kind == ptNull);
    }
    QVERIFY(TptTokenKinds{}.isEmpty());
    QVERIFY((set - ptNull + ptNull) == set);
    QVERIFY(!(set - ptComma).contains(ptComma));
    QVERIFY((TptTokenKinds{ptStar} + TptTokenKinds{ptSlash}) == (TptTokenKinds{ptSlash, ptStar}));
}

// A word runs until a blank, a line break or the end of the text. Other kinds, such as commas,
// brackets and unknown letters, are joined into it, and the token that stopped the read stays
// current.
void TestTokenizer::readWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<TptTokenKind>("endsOn");

    QTest::newRow("up to a blank") << QStringLiteral("abc def") << QStringLiteral("abc") << ptSpace;
    QTest::newRow("glues symbols and numbers")
        << QStringLiteral("EV07-123.mmd=1,2;x\r\n") << QStringLiteral("EV07-123.mmd=1,2;x") << ptCRLF;
    // The word contains a blank here because the comment is a single token reaching to the end of
    // the line, and ReadWord takes tokens whole.
    QTest::newRow("comment glued to a word")
        << QStringLiteral("ET41//druga połowa\r\nx") << QStringLiteral("ET41//druga połowa") << ptCRLF;
    QTest::newRow("polish word") << QStringLiteral("łąkę\tx") << QStringLiteral("łąkę") << ptSpace;
    QTest::newRow("to the end of text") << QStringLiteral("a[1]*b") << QStringLiteral("a[1]*b") << ptNull;
    // Starting on a stop gives an empty word and does not move. A loop over words must step past
    // the blank or break itself, or it will read the same empty word again and again.
    QTest::newRow("starting on a blank") << QStringLiteral(" abc") << QString() << ptSpace;
    QTest::newRow("starting on a line break") << QStringLiteral("\nabc") << QString() << ptCRLF;
    QTest::newRow("empty text") << QString() << QString() << ptNull;
}

void TestTokenizer::readWord()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(TptTokenKind, endsOn);

    TLexer lexer;
    lexer.Lexer.SetOrigin(text);
    QCOMPARE(lexer.ReadWord(), word);
    QCOMPARE(lexer.Lexer.TokenID(), endsOn);

    // The first read has used up the word, so the text is set again before the view variant is
    // held to the same result.
    lexer.Lexer.SetOrigin(text);
    QCOMPARE(lexer.ReadWordView().toString(), word);
    QCOMPARE(lexer.Lexer.TokenID(), endsOn);
}

// ReadUntil stops only at the kinds in the set or at the end of the text. The stop token is not
// part of the result and stays current.
void TestTokenizer::readUntil_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TptTokenKinds>("stop");
    QTest::addColumn<QString>("word");
    QTest::addColumn<TptTokenKind>("endsOn");

    QTest::newRow("stops at equal") << QStringLiteral("key.name=5") << TptTokenKinds{ptEqual}
                                    << QStringLiteral("key.name") << ptEqual;
    // Blanks and line breaks are ordinary content unless the set names them, so this result spans
    // two lines.
    QTest::newRow("collects blanks not in the set")
        << QStringLiteral("a b\r\nc,d") << TptTokenKinds{ptComma} << QStringLiteral("a b\r\nc") << ptComma;
    QTest::newRow("blank in the set") << QStringLiteral("a b,c") << TptTokenKinds{ptSpace, ptComma}
                                      << QStringLiteral("a") << ptSpace;
    QTest::newRow("no stop reaches the end") << QStringLiteral("a b") << TptTokenKinds{ptComma}
                                             << QStringLiteral("a b") << ptNull;
    // The end stops the read even when the set does not contain ptNull.
    QTest::newRow("empty set reads everything") << QStringLiteral("x // y") << TptTokenKinds{}
                                                << QStringLiteral("x // y") << ptNull;
    // The current token is tested before anything is collected, so the result is empty and the
    // read does not move.
    QTest::newRow("current token in the set") << QStringLiteral("]x") << TptTokenKinds{ptSquareClose} << QString()
                                              << ptSquareClose;
}

void TestTokenizer::readUntil()
{
    QFETCH(QString, text);
    QFETCH(TptTokenKinds, stop);
    QFETCH(QString, word);
    QFETCH(TptTokenKind, endsOn);

    TLexer lexer;
    lexer.Lexer.SetOrigin(text);
    QCOMPARE(lexer.ReadUntil(stop), word);
    QCOMPARE(lexer.Lexer.TokenID(), endsOn);
}

// "(pN" stands for entry N of the list, counted from 1: "(p3" gives "trzeci". The name stays the
// current token, so the closing bracket is left to the caller. Text without an opening bracket is
// read as a plain word.
void TestTokenizer::readValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withParams");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("currentToken"); // after the call
    QTest::addColumn<QString>("logged");       // empty: nothing logged

    // Compared character by character with the logged line, so it has to match the text that
    // ReadValue logs exactly. The text of the current token follows it.
    const QString fault = QStringLiteral("Błąd prztwarzania elementu fizyki. Token: ");
    QTest::newRow("third parameter") << QStringLiteral("(p3) x") << true << QStringLiteral("trzeci")
                                     << QStringLiteral("p3") << QString();
    QTest::newRow("first parameter") << QStringLiteral("(p1") << true << QStringLiteral("pierwszy")
                                     << QStringLiteral("p1") << QString();
    QTest::newRow("plain word") << QStringLiteral("1.25e-2 x") << true << QStringLiteral("1.25e-2")
                                << QStringLiteral(" ") << QString();
    QTest::newRow("plain word without list") << QStringLiteral("abc") << false << QStringLiteral("abc") << QString()
                                             << QString();
    // The list has three entries, so 4 is past the end. As with 0, a missing digit or a missing
    // list, the value is empty and one line is logged.
    QTest::newRow("no such entry") << QStringLiteral("(p4") << true << QString() << QStringLiteral("p4")
                                   << fault + QStringLiteral("p4");
    QTest::newRow("entry zero") << QStringLiteral("(p0") << true << QString() << QStringLiteral("p0")
                                << fault + QStringLiteral("p0");
    QTest::newRow("no digit") << QStringLiteral("(px") << true << QString() << QStringLiteral("px")
                              << fault + QStringLiteral("px");
    QTest::newRow("no list") << QStringLiteral("(p2") << false << QString() << QStringLiteral("p2")
                             << fault + QStringLiteral("p2");
    QTest::newRow("text ends after the bracket") << QStringLiteral("(") << true << QString() << QString()
                                                 << fault;
}

void TestTokenizer::readValue()
{
    QFETCH(QString, text);
    QFETCH(bool, withParams);
    QFETCH(QString, value);
    QFETCH(QString, currentToken);
    QFETCH(QString, logged);

    TUtil util(QDir::tempPath());
    const QStringList params{QStringLiteral("pierwszy"), QStringLiteral("drugi"), QStringLiteral("trzeci")};
    // Only lines added by ReadValue should count, so the log size is taken after TUtil has been
    // set up and before the read.
    const int logBefore = util.LogCount();

    TLexer lexer;
    lexer.Lexer.SetOrigin(text);
    QCOMPARE(lexer.ReadValue(withParams ? &params : nullptr, util.Context()), value);
    QCOMPARE(lexer.Lexer.Token(), currentToken);
    if (logged.isEmpty()) {
        QCOMPARE(util.LogCount(), logBefore);
    } else {
        QCOMPARE(util.LogCount(), logBefore + 1);
        QCOMPARE(util.Log().last(), logged);
    }
}

void TestTokenizer::skipBlockComment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stopPos");      // TokenPos after the call
    QTest::addColumn<TptTokenKind>("stopKind");
    QTest::addColumn<QString>("following"); // first token after the closing slash

    QTest::newRow("plain") << QStringLiteral("/* a b */ x") << 7 << ptStar << QStringLiteral("x");
    QTest::newRow("empty comment") << QStringLiteral("/**/y") << 2 << ptStar << QStringLiteral("y");
    QTest::newRow("blanks and breaks between slash and star")
        << QStringLiteral("/ \r\n * a */x") << 9 << ptStar << QStringLiteral("x");
    QTest::newRow("blank between closing star and slash")
        << QStringLiteral("/* a * / x") << 5 << ptStar << QStringLiteral("x");
    QTest::newRow("slash comment hides the closing on its line")
        << QStringLiteral("/* a // b */\r\n c */ d") << 17 << ptStar << QStringLiteral("d");
    QTest::newRow("stars inside") << QStringLiteral("/* ** * */z") << 8 << ptStar << QStringLiteral("z");
    // Without a star after the slash nothing is skipped, and the slash at 0 remains current.
    QTest::newRow("not a block comment") << QStringLiteral("/ x") << 0 << ptSlash << QStringLiteral("x");
    QTest::newRow("never closed") << QStringLiteral("/* a b") << 6 << ptNull << QString();
}

void TestTokenizer::skipBlockComment()
{
    QFETCH(QString, text);
    QFETCH(int, stopPos);
    QFETCH(TptTokenKind, stopKind);
    QFETCH(QString, following);

    TLexer lexer;
    lexer.Lexer.SetOrigin(text);
    QCOMPARE(lexer.Lexer.TokenID(), ptSlash);
    lexer.SkipBlockComment();
    QCOMPARE(lexer.Lexer.TokenID(), stopKind);
    QCOMPARE(lexer.Lexer.TokenPos(), stopPos);

    // Two steps are needed after a closing star, one to the slash and one past it. NextNoJunk
    // allows for the blank in "* /".
    if (stopKind == ptStar) {
        lexer.Lexer.NextNoJunk();
        QCOMPARE(lexer.Lexer.TokenID(), ptSlash);
    }
    // A lone slash needs just this one step, and at the end of the text there is nothing to pass,
    // so the token stays empty.
    if (stopKind != ptNull)
        lexer.Lexer.NextNoJunk();
    QCOMPARE(lexer.Lexer.Token(), following);
}

// Runs the tests without a GUI application. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTokenizer)
#include "tst_tokenizer.moc"
