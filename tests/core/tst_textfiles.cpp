/*
 * Covers the way of text between files and strings: decoding bytes, splitting and joining lines,
 * and saving and reading through a temporary folder. A byte order mark decides the encoding when
 * there is one; without it a switch chooses UTF-8 or the platform's single-byte page. Save
 * functions return an error text that is empty on success, while ReadText returns a bool and can
 * fill in an error. Tests that depend on windows-1250 as the default page skip themselves
 * elsewhere.
 */
#include "core/TCodePage.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char PolishLetters[] = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
// The same letters in windows-1250.
const QByteArray PolishCp1250("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");

// Gives a marker text when the file can't be opened, so that a missing file is not mistaken for an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Encodes each UTF-16 unit as two bytes without a mark; the callers put the mark in front. For
// U+0105 the result is 01 05 in big-endian order and 05 01 otherwise.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        // The braces make an array holding one byte, which also works when that byte is zero.
        bytes += bigEndian ? QByteArray{1, hi} + lo : QByteArray{1, lo} + hi;
    }
    return bytes;
}

} // namespace

class TestTextFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void cp1250PolishRoundTrip();
    void everyByteRoundTrips_data();
    void everyByteRoundTrips();
    void unmappableBecomeQuestionMarks();
    void codePageNames_data();
    void codePageNames();
    void splitLines_data();
    void splitLines();
    void joinLines();
    void saveLinesWritesCodePageAndCrLf();
    void saveUtf8Lines();
    void saveBytesCreatesFoldersAndReplaces();
    void saveBytesReportsFailure();
    void readText();
};

// Windows reads files in its ANSI page; the cases that spell out bytes assume windows-1250.
#define REQUIRE_CP1250() \
    if (Platform::singleByteCodePage() != "windows-1250") \
        QSKIP("the default single-byte page is not windows-1250 here")

void TestTextFiles::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("expected");

    const QString polish = QString::fromUtf8(PolishLetters);
    const QByteArray bomUtf8("\xEF\xBB\xBF");
    // The mark wins over the switch, which is why the same bytes appear with both settings and
    // give the same text.
    QTest::newRow("UTF-8 mark, code page default") << bomUtf8 + polish.toUtf8() << false << polish;
    QTest::newRow("UTF-8 mark, utf8 default") << bomUtf8 + polish.toUtf8() << true << polish;
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE") + utf16(polish, false) << false << polish;
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF") + utf16(polish, true) << true << polish;
    QTest::newRow("no mark, code page") << PolishCp1250 << false << polish;
    QTest::newRow("no mark, utf8 switch") << polish.toUtf8() << true << polish;
    // The two UTF-8 bytes of one letter become two characters, since each byte is looked up in the
    // page on its own.
    QTest::newRow("UTF-8 bytes read as code page")
        << QByteArray("\xC5\x82") << false << QString::fromUtf8("Ĺ‚");
    QTest::newRow("mark only") << bomUtf8 << false << QString();
    QTest::newRow("empty") << QByteArray() << true << QString();
    // The literal is split because b is a hex digit and would be drawn into the \xFF escape.
    QTest::newRow("invalid UTF-8 becomes replacement") << QByteArray("a\xFF" "b") << true
                                                       << QString::fromUtf8("a\xEF\xBF\xBD" "b");
    QTest::newRow("line breaks kept") << QByteArray("a\r\nb\n") << false << "a\r\nb\n";
}

void TestTextFiles::decode()
{
    // Has to be a macro used in the test itself: QSKIP returns from the function it stands in, so
    // from a helper the test would carry on.
    REQUIRE_CP1250();
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, expected);
    QCOMPARE(TextFiles::Decode(bytes, utf8), expected);
}

void TestTextFiles::cp1250PolishRoundTrip()
{
    REQUIRE_CP1250();
    const QString polish = QString::fromUtf8(PolishLetters);
    // Checked against fixed bytes as well, because a round trip alone would also pass if both
    // directions had the same mistake.
    QCOMPARE(TextFiles::EncodeSingleByte(polish), PolishCp1250);
    QCOMPARE(TextFiles::Decode(TextFiles::EncodeSingleByte(polish), false), polish);
}

void TestTextFiles::everyByteRoundTrips_data()
{
    QTest::addColumn<QByteArray>("page");
    // The pages are looked up by name, so these rows do not depend on the platform's default. Both
    // pages have unassigned bytes, such as 0x98, which must survive as well.
    QTest::newRow("windows-1250") << QByteArray("windows-1250");
    QTest::newRow("windows-1251") << QByteArray("windows-1251");
}

void TestTextFiles::everyByteRoundTrips()
{
    QFETCH(QByteArray, page);
    const TCodePage *codePage = TCodePage::find(page);
    QVERIFY(codePage);
    QByteArray all;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = codePage->decode(all);
    // One UTF-16 unit for each byte, none dropped or merged.
    QCOMPARE(text.size(), 256);
    QCOMPARE(codePage->encode(text), all);
}

void TestTextFiles::unmappableBecomeQuestionMarks()
{
    REQUIRE_CP1250();
    // Cyrillic is not in windows-1250, the euro sign is; an emoji is one character, one mark.
    QCOMPARE(TextFiles::EncodeSingleByte(QStringLiteral("Ж€😀x")), QByteArray("?\x80?x"));
    QCOMPARE(TCodePage::windows1251().encode(QStringLiteral("Жł")), QByteArray("\xC6?"));
}

void TestTextFiles::codePageNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("found");
    QTest::newRow("windows-1250") << QByteArray("windows-1250") << QByteArray("windows-1250");
    QTest::newRow("capitals") << QByteArray("Windows-1251") << QByteArray("windows-1251");
    QTest::newRow("cp alias") << QByteArray("cp1250") << QByteArray("windows-1250");
    QTest::newRow("other page") << QByteArray("windows-1252") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestTextFiles::codePageNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, found);
    const TCodePage *page = TCodePage::find(name);
    // An unknown name gives a null page, shown here as an empty name to fit the column.
    QCOMPARE(page ? page->name() : QByteArray(), found);
}

void TestTextFiles::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("mixed breaks") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    // A break ends a line rather than starting one, so nothing follows the last break. Two breaks
    // at the end therefore give one empty line, and empty text gives no line at all.
    QTest::newRow("final break adds no line") << "a\r\n" << QStringList{"a"};
    QTest::newRow("empty line before final break") << "a\r\n\r\n" << QStringList{"a", ""};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("single break") << "\n" << QStringList{""};
    // Only CR followed by LF counts as a single break. In the reverse order each character ends a
    // line, which leaves an empty one between them.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("no break") << "abc" << QStringList{"abc"};
    QTest::newRow("blanks kept") << " a \r\n\tb" << QStringList{" a ", "\tb"};
    QTest::newRow("CR CR is two breaks") << "a\r\rb" << QStringList{"a", "", "b"};
    QTest::newRow("final CR") << "a\r" << QStringList{"a"};
    // The CR after the second CR LF stands alone and ends an empty line, so the text splits into
    // a, b, c, an empty line, d and e.
    QTest::newRow("lone CR among CR LF") << "a\rb\r\nc\r\n\rd\ne" << QStringList{"a", "b", "c", "", "d", "e"};
    QTest::newRow("lone LF among CR LF") << "a\r\nb\nc\r\nd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("break first") << "\r\nx" << QStringList{"", "x"};
}

void TestTextFiles::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(TextFiles::SplitLines(text), expected);
}

void TestTextFiles::joinLines()
{
    // The last line gets its CR LF too, which SplitLines drops again, so joined lines come back
    // unchanged.
    QCOMPARE(TextFiles::JoinLines({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
    QCOMPARE(TextFiles::JoinLines({}), QString());
    QCOMPARE(TextFiles::SplitLines(TextFiles::JoinLines({"x", "y"})), QStringList({"x", "y"}));
}

void TestTextFiles::saveLinesWritesCodePageAndCrLf()
{
    REQUIRE_CP1250();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("magazyn.ini"));
    QCOMPARE(TextFiles::SaveLines(path, {QStringLiteral("Łódź"), QString(), QStringLiteral("żółw")}), QString());
    // The d is written as \x64 because a plain d would be read as part of the \xF3 escape before
    // it.
    QCOMPARE(readAll(path), QByteArray("\xA3\xF3\x64\x9F\r\n\r\n\xBF\xF3\xB3w\r\n"));
    QString text;
    QVERIFY(TextFiles::ReadText(path, false, text));
    QCOMPARE(TextFiles::SplitLines(text), QStringList({QStringLiteral("Łódź"), QString(), QStringLiteral("żółw")}));
}

void TestTextFiles::saveUtf8Lines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QCOMPARE(TextFiles::SaveUtf8Lines(path, {QStringLiteral("ł")}), QString());
    // No byte order mark is written in front, and the result is the same whatever the platform's
    // code page is.
    QCOMPARE(readAll(path), QByteArray("\xC5\x82\r\n"));
}

void TestTextFiles::saveBytesCreatesFoldersAndReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("peronik/presets/#mine.ini"));
    // Neither parent folder exists yet. The first content is longer than the second, so a file
    // that was overwritten but not shortened would keep a visible tail.
    QCOMPARE(TextFiles::SaveBytes(path, "first version, longer"), QString());
    QCOMPARE(readAll(path), QByteArray("first version, longer"));
    QCOMPARE(TextFiles::SaveBytes(path, "second"), QString());
    QCOMPARE(readAll(path), QByteArray("second"));
    // Saving nothing must leave an existing empty file, which readAll tells apart from a missing
    // one.
    QCOMPARE(TextFiles::SaveBytes(path, QByteArray()), QString());
    QCOMPARE(readAll(path), QByteArray());
    // Nothing but the file itself is left behind.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("peronik/presets"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("#mine.ini")});
}

void TestTextFiles::saveBytesReportsFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder in the way of the file, and a file in the way of a parent folder.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    QVERIFY(!TextFiles::SaveBytes(dir.filePath(QStringLiteral("taken")), "x").isEmpty());
    QCOMPARE(TextFiles::SaveBytes(dir.filePath(QStringLiteral("plain")), "x"), QString());
    QVERIFY(!TextFiles::SaveBytes(dir.filePath(QStringLiteral("plain/child.txt")), "x").isEmpty());
    // The failed save below this path must leave the file that was in the way unchanged.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("plain"))), QByteArray("x"));
}

void TestTextFiles::readText()
{
    REQUIRE_CP1250();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The text is given a value first to show that a failed read leaves it as it was.
    QString text = QStringLiteral("untouched"), error;
    QVERIFY(!TextFiles::ReadText(dir.filePath(QStringLiteral("missing.txt")), false, text, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(text, QStringLiteral("untouched"));

    const QString path = dir.filePath(QStringLiteral("utf8.txt"));
    QCOMPARE(TextFiles::SaveBytes(path, QStringLiteral("źdźbło").toUtf8()), QString());
    // The error argument is optional and left out here.
    QVERIFY(TextFiles::ReadText(path, true, text));
    QCOMPARE(text, QStringLiteral("źdźbło"));
    // The same bytes without the switch: the read still succeeds, since any byte is valid in a
    // single-byte page, but the letters come out wrong.
    QVERIFY(TextFiles::ReadText(path, false, text));
    QVERIFY(text != QStringLiteral("źdźbło")); // without the switch the bytes are code page text
}

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
