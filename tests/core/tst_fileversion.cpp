/*
 * Checks that the version number is read correctly from Windows executables and that damaged or
 * foreign input gives an empty string. PeWriter builds small images in memory and reports the
 * offsets of their structures; the tests pass the bytes to GetFileVersionFromImage, or write them
 * to disk for GetFileVersion. Valid images come first, then single damaged fields, every short
 * prefix, single changed bytes and random data. The program's own executables are read as well.
 */
#include "PeWriter.h"
#include "core/TUtil.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <random>

// No state is shared between the tests; each one builds its own image.
class TestFileVersion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a function ending in _data first and then runs the test of the same name once
    // for each row.
    void readsGeneratedImages_data();
    void readsGeneratedImages();
    void formatPattern_data();
    void formatPattern();
    void readsFromFile();
    void programsCarryTheirVersion_data();
    void programsCarryTheirVersion();
    void filesWithoutVersion_data();
    void filesWithoutVersion();
    void damagedStructures_data();
    void damagedStructures();
    void truncatedImagesYieldNothing();
    void corruptedBytesNeverCrash();
    void randomGarbage();
};

void TestFileVersion::readsGeneratedImages_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("release");
    QTest::addColumn<int>("build");
    QTest::addColumn<bool>("pe32Plus");
    QTest::addColumn<bool>("iconFirst");
    QTest::addColumn<QString>("expected");

    // With the icon entry in front, the reader has to search the resource types for the version
    // instead of taking the first.
    QTest::newRow("32-bit, version after an icon") << 1 << 2 << 3 << 4 << false << true << "1.2.3";
    QTest::newRow("32-bit, version only") << 24 << 10 << 7 << 0 << false << false << "24.10.7";
    QTest::newRow("64-bit header") << 5 << 0 << 12 << 99 << true << true << "5.0.12";
    QTest::newRow("all zero") << 0 << 0 << 0 << 0 << false << true << "0.0.0";
    // Each part is a 16-bit half of a larger word, so 65535 is the largest value. The build number
    // never shows, since three placeholders take only major, minor and release.
    QTest::newRow("largest halves, build ignored") << 65535 << 65535 << 65535 << 65535 << true << false
                                                   << "65535.65535.65535";
}

void TestFileVersion::readsGeneratedImages()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, release);
    QFETCH(int, build);
    QFETCH(bool, pe32Plus);
    QFETCH(bool, iconFirst);
    QFETCH(QString, expected);

    PeWriter::Options options;
    options.major = quint16(major);
    options.minor = quint16(minor);
    options.release = quint16(release);
    options.build = quint16(build);
    options.pe32Plus = pe32Plus;
    options.iconBeforeVersion = iconFirst;
    QCOMPARE(GetFileVersionFromImage(PeWriter::Build(options), QStringLiteral("%d.%d.%d")), expected);
}

// Placeholders are filled from left to right with 3, 14 and 15. A fourth %d stays as text, %%
// becomes a single percent sign, and other conversions are left alone.
void TestFileVersion::formatPattern_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "%d.%d.%d" << "3.14.15";
    QTest::newRow("surrounding text") << "v%d-%d (build %d)" << "v3-14 (build 15)";
    QTest::newRow("fewer placeholders") << "%d.%d" << "3.14";
    QTest::newRow("extra placeholder kept") << "%d.%d.%d.%d" << "3.14.15.%d";
    QTest::newRow("percent sign") << "%d%%" << "3%";
    QTest::newRow("other conversions untouched") << "%s %d" << "%s 3";
}

void TestFileVersion::formatPattern()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    PeWriter::Options options;
    options.major = 3;
    options.minor = 14;
    options.release = 15;
    // Not zero, so that the build number would be noticed if it got into the text.
    options.build = 92;
    QCOMPARE(GetFileVersionFromImage(PeWriter::Build(options), format), expected);
}

void TestFileVersion::readsFromFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rx18.exe"));
    PeWriter::Options options;
    options.major = 2;
    options.minor = 7;
    options.release = 1;
    QVERIFY(PeWriter::Write(path, options));
    QCOMPARE(GetFileVersion(path, QStringLiteral("%d.%d.%d")), QStringLiteral("2.7.1"));
}

// The program's own executables: built for Windows they carry a version resource, which is where the
// program takes the version it shows; elsewhere there is none and the version the build was given is shown.
void TestFileVersion::programsCarryTheirVersion_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("launcher") << QStringLiteral(PERONIK_LAUNCHER_EXECUTABLE);
    QTest::newRow("command-line tool") << QStringLiteral(PERONIK_CLI_EXECUTABLE);
}

void TestFileVersion::programsCarryTheirVersion()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // The file itself tells whether it was built for Windows, as such executables begin with the
    // letters MZ.
    const bool windows = file.read(2) == "MZ";
    file.close();
    const QString resource = GetFileVersion(path, QStringLiteral("%d.%d.%d"));
    QCOMPARE(resource, windows ? QStringLiteral(PERONIK_VERSION) : QString());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The version shown must be the same on both kinds of system: from the resource where there is
    // one, otherwise the one given to the build.
    const TUtil util(dir.path(), {}, path);
    QCOMPARE(util.FileVersion, QStringLiteral(PERONIK_VERSION));
}

void TestFileVersion::filesWithoutVersion_data()
{
    QTest::addColumn<QByteArray>("content");
    PeWriter::Options noVersion;
    noVersion.withVersion = false;
    QTest::newRow("resources without a version") << PeWriter::Build(noVersion);
    QTest::newRow("empty file") << QByteArray();
    // Passes the check for MZ, but at 33 bytes it ends before offset 0x3C, where the position of
    // the PE header is stored.
    QTest::newRow("text file") << QByteArray("MZ but not really an executable\r\n");
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x7F escape.
    QTest::newRow("ELF header") << QByteArray("\x7F" "ELF\x02\x01\x01", 7) + QByteArray(200, '\0');
}

void TestFileVersion::filesWithoutVersion()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("file.exe"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(GetFileVersion(path, QStringLiteral("%d.%d.%d")), QString());
    // A file that does not exist gives the same empty result as one without a version.
    QCOMPARE(GetFileVersion(dir.filePath(QStringLiteral("missing.exe")), QStringLiteral("%d.%d.%d")), QString());
}

void TestFileVersion::damagedStructures_data()
{
    const PeWriter::Layout l = PeWriter::LayoutOf({});
    const int imageSize = int(PeWriter::Build({}).size());
    // The signature and file header take 24 bytes, the 32-bit optional header has 96 before its
    // data directories, and the resource directory is the third entry of 8 bytes: 24 + 96 + 16 =
    // 136 bytes past the PE header.
    const int resourceRva = l.peHeader + 24 + 96 + 2 * 8;
    // Skips the 16-byte directory header, the 8-byte first entry and the 4-byte id of the second,
    // which lands on that entry's target.
    const int versionTypeTarget = l.resources + 16 + 8 + 4; // second type entry (after the icon)
    // Each row overwrites width bytes at offset with value, lowest byte first. The first row's
    // 0x5A4E thus puts the bytes 4E 5A, "NZ", where "MZ" was.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("value");
    QTest::newRow("no MZ") << 0 << 2 << quint32(0x5A4E);
    QTest::newRow("PE offset beyond the file") << 0x3C << 4 << quint32(0xFFFFFFF0);
    // Only two of the four signature bytes would still lie inside the image.
    QTest::newRow("PE offset at the very end") << 0x3C << 4 << quint32(imageSize - 2);
    QTest::newRow("no PE signature") << l.peHeader << 4 << quint32(0x00004551);
    QTest::newRow("unknown optional header") << l.peHeader + 24 << 2 << quint32(0x0107);
    // A size of 96 ends exactly where the data directories begin, so the resource entry is no
    // longer covered.
    QTest::newRow("optional header too small for the directories") << l.peHeader + 20 << 2 << quint32(96);
    QTest::newRow("huge section count") << l.peHeader + 6 << 2 << quint32(0xFFFF);
    QTest::newRow("section data beyond the file") << l.sectionTable + 20 << 4 << quint32(0x7FFFFFF0);
    QTest::newRow("section raw size beyond the file") << l.sectionTable + 16 << 4 << quint32(0x7FFFFFF0);
    QTest::newRow("no resource directory") << resourceRva << 4 << quint32(0);
    QTest::newRow("resource directory outside the sections") << resourceRva << 4 << quint32(0x00900000);
    QTest::newRow("no type entries") << l.resources + 14 << 2 << quint32(0);
    QTest::newRow("type entry points far away") << versionTypeTarget << 4 << quint32(0xFFFFFFFF);
    // The high bit marks a subdirectory and the remaining offset 0 is the root itself; the next
    // row clears that bit, which makes the entry plain data.
    QTest::newRow("type entry points back to the root") << versionTypeTarget << 4 << quint32(0x80000000);
    QTest::newRow("type entry is data, not a directory") << versionTypeTarget << 4 << quint32(0x00000010);
    QTest::newRow("fixed info signature") << l.fixedInfo << 4 << quint32(0xFEEF04BE);
    QTest::newRow("value length too short") << l.versionInfo + 2 << 2 << quint32(0);
    // The fixed info starts 40 bytes into the block and is 52 long, so it needs 92; a length of 60
    // ends inside it.
    QTest::newRow("block length cuts the fixed info") << l.versionInfo << 2 << quint32(60);
    QTest::newRow("wrong key") << l.versionInfo + 6 << 2 << quint32(0x57);
}

void TestFileVersion::damagedStructures()
{
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(quint32, value);
    QByteArray image = PeWriter::Build({});
    // Shows that the untouched image has a version, so the empty result below is due to the damage
    // alone.
    QCOMPARE(GetFileVersionFromImage(image, QStringLiteral("%d.%d.%d")), QStringLiteral("1.0.0"));
    // A row whose offset no longer fits the layout fails here instead of writing outside the
    // image.
    QVERIFY(offset >= 0 && offset + width <= image.size());
    for (int i = 0; i < width; ++i)
        image[offset + i] = char((value >> (8 * i)) & 0xFF);
    QCOMPARE(GetFileVersionFromImage(image, QStringLiteral("%d.%d.%d")), QString());
}

void TestFileVersion::truncatedImagesYieldNothing()
{
    const QByteArray image = PeWriter::Build({});
    // The file version occupies bytes 8 to 15 of the fixed info, so a prefix shorter than this
    // lacks part of it and must give nothing.
    const int needed = PeWriter::LayoutOf({}).fixedInfo + 16;
    QCOMPARE(GetFileVersionFromImage(image, QStringLiteral("%d.%d.%d")), QStringLiteral("1.0.0"));
    for (int size = 0; size < needed; ++size) {
        // A copy of exactly that size, so reading past it would touch memory that is not ours.
        const QByteArray prefix(image.constData(), size);
        QVERIFY2(GetFileVersionFromImage(prefix, QStringLiteral("%d.%d.%d")).isEmpty(),
                 qPrintable(QString::number(size)));
    }
}

void TestFileVersion::corruptedBytesNeverCrash()
{
    // Some changed bytes do no harm and others alter the number itself, so either an empty string
    // or three numbers is accepted. The point is that no single byte leads to a crash or to other
    // text.
    static const QRegularExpression versionForm(QStringLiteral("^(\\d+\\.\\d+\\.\\d+)?$"));
    for (const bool pe32Plus : {false, true}) {
        PeWriter::Options options;
        options.pe32Plus = pe32Plus;
        const QByteArray image = PeWriter::Build(options);
        for (int at = 0; at < image.size(); ++at) {
            for (const char value : {'\x00', '\x7F', '\xFF'}) {
                // A fresh copy each time keeps the damage to one byte.
                QByteArray damaged = image;
                damaged[at] = value;
                const QString version = GetFileVersionFromImage(damaged, QStringLiteral("%d.%d.%d"));
                QVERIFY2(versionForm.match(version).hasMatch(), qPrintable(version));
            }
        }
    }
}

void TestFileVersion::randomGarbage()
{
    // The fixed seed repeats the same bytes on each run, so a failure can be reproduced.
    std::mt19937 engine(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    const QByteArray valid = PeWriter::Build({});
    for (int round = 0; round < 300; ++round) {
        // Keep the real headers now and then so the walk gets past the first checks.
        QByteArray garbage = round % 2 ? valid.left(0x200) : QByteArray("MZ");
        // The new bytes have no defined value until the loop below fills them. Sizes grow with the
        // round: round 0 is just "MZ", while round 299 adds 2093 bytes to the kept headers.
        garbage.resize(garbage.size() + round * 7);
        for (qsizetype i = round % 2 ? 0x200 : 2; i < garbage.size(); ++i)
            garbage[i] = char(byte(engine));
        // Every third round aims the low byte of the PE header offset at 0x40; the size check
        // keeps that write inside the array.
        if (garbage.size() > 0x40 && round % 3 == 0)
            garbage[0x3C] = char(0x40);
        // No chance of a valid resource tree with the key and signature in random bytes.
        QCOMPARE(GetFileVersionFromImage(garbage, QStringLiteral("%d.%d.%d")), QString());
    }
}

QTEST_GUILESS_MAIN(TestFileVersion)
#include "tst_fileversion.moc"
