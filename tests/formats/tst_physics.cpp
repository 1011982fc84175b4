/*
 * Checks how vehicle physics files and the load weights table are turned into records, and which
 * faults are logged on the way. A test writes small files into a temporary installation, or takes
 * a fixture or an in-memory source, and builds a local TUtil and mostly a TData, which Ctx() and
 * Store() then hand to the readers. These objects must therefore exist before the reader is
 * called. Records are flattened to one line of text by describe() and weights by loads(), so one
 * comparison covers all the listed values. The log is compared as well, since a wrong or surplus
 * message is also a failure.
 */
#include "TestSupport.h"
#include "LogicAccess.h"
#include "core/Numbers.h"
#include "core/TData.h"
#include "core/TUtil.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns void because QVERIFY and QCOMPARE leave the enclosing function with a plain return when
// they fail.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile::open creates no folders, so the parents are made first; mkpath also succeeds when
    // they already exist.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the byte count catches a short write, which would otherwise show up later as a
    // puzzling reader result.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Puts the record on one line: A and B are the front and rear couplers, each as flag/control type.
// Text fields print as nothing when empty, so an untouched record gives "M=0 V=0 L=0 LA= ML=0 A=0/
// B=0/".
QString describe(const TPhysics &p)
{
    return QStringLiteral("M=%1 V=%2 L=%3 LA=%4 ML=%5 A=%6/%7 B=%8/%9")
        .arg(Numbers::FloatToStr(p.Mass), Numbers::FloatToStr(p.VMax), Numbers::FloatToStr(p.Length), p.LoadAccepted)
        .arg(p.MaxLoad)
        .arg(p.AllowedFlagA)
        .arg(p.ControlTypeA)
        .arg(p.AllowedFlagB)
        .arg(p.ControlTypeB);
}

// Keeps the order of the store, so a comparison also checks that kinds come in file order. A kind
// with an empty name shows as "=1000".
QStringList loads(const TData &data)
{
    QStringList out;
    for (const TLoad &l : data.Loads)
        out << l.Name + u'=' + QString::number(l.Weight);
    return out;
}

// Record "x" of "grp\veh", read from the installation of the current services (or from source).
TPhysics readRecordX(const TPhysicsReader::TSource &source = {})
{
    TPhysics phys;
    phys.Name = QStringLiteral("x");
    phys.Dir = QStringLiteral("grp\\veh");
    // An empty include path with null parameters asks for the record's own file; an included file
    // would be given both.
    if (source)
        TPhysicsReader::ReadPhysicsFile(Ctx(), phys, QString(), nullptr, source);
    else
        TPhysicsReader::ReadPhysicsFile(Ctx(), phys, QString(), nullptr);
    return phys;
}

// The prefixes must match the logged text character for character, since whole log lines are
// compared. The rows append the line number here, and below the token without its bracket: "(p1"
// is logged as "p1".
const QString parseFault = QStringLiteral("Błąd parsowania grp\\veh\\x.fiz, linia: ");
const QString referenceFault = QStringLiteral("Błąd prztwarzania elementu fizyki. Token: ");
const QString weightsFault = QStringLiteral("Błąd wczytywania wag jednostek ładunków.");

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name then runs once per row.
class TestPhysics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void physicsFile_data();
    void physicsFile();
    void deepIncludeChainIsCut();
    void repeatedIncludesAreReadOnce();
    void readPhysicsFillsStoreInOrderIgnoringCase();
    void readPhysicsLogsInListOrder();
    void loadWeights_data();
    void loadWeights();
    void missingLoadWeightsFile();
    void loadWeightsHonourUtf8Switch();
};

void TestPhysics::physicsFile_data()
{
    // files: pairs of a path relative to the vehicle folder dynamic/grp/veh and its content; the record
    // is "x" in "grp\veh". The installation lies one level below the temporary folder.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("log");

    // The full stop or colon after a section word is not part of the word, and keys the record has
    // no use for, such as W, are passed over.
    QTest::newRow("mass velocity length")
        << QStringList{"x.fiz", "Param. M=80000 Vmax=120\r\nDimensions: L=14.2 W=2.9\r\n"}
        << "M=80000 V=120 L=14.2 LA= ML=0 A=0/ B=0/" << QStringList();
    QTest::newRow("max load truncated, accepted loads as written")
        << QStringList{"x.fiz", "Load: MaxLoad=40.9 LoadAccepted=Wegiel,Piasek\r\n"}
        << "M=0 V=0 L=0 LA=Wegiel,Piasek ML=40 A=0/ B=0/" << QStringList();
    // A negative flag f is stored as 128 - f, so -3 becomes 131. No rear section is given, so B
    // takes the same value.
    QTest::newRow("negative allowed flag")
        << QStringList{"x.fiz", "BuffCoupl1. AllowedFlag=-3\r\n"} << "M=0 V=0 L=0 LA= ML=0 A=131/ B=131/"
        << QStringList();
    // A record without a rear flag gets both the flag and the control type of the front coupler.
    QTest::newRow("one coupler section serves both ends")
        << QStringList{"x.fiz", "BuffCoupl. AllowedFlag=3 ControlType=Auto\r\n"}
        << "M=0 V=0 L=0 LA= ML=0 A=3/Auto B=3/Auto" << QStringList();
    // A written -1 is stored as 128 + 1 = 129, so it cannot be mistaken for the -1 that marks a
    // rear flag not yet given.
    QTest::newRow("each coupler its own section")
        << QStringList{"x.fiz", "BuffCoupl1. AllowedFlag=3 ControlType=A1\r\nBuffCoupl2. AllowedFlag=-1 ControlType=B2\r\n"}
        << "M=0 V=0 L=0 LA= ML=0 A=3/A1 B=129/B2" << QStringList();
    // "Brakes" is no section the reader knows, so Param stays open and M on the second line is
    // still the mass.
    QTest::newRow("section stays open across lines")
        << QStringList{"x.fiz", "Param. Vmax=100\r\nBrakes: M=5000\r\n"} << "M=5000 V=100 L=0 LA= ML=0 A=0/ B=0/"
        << QStringList();
    QTest::newRow("key of another section ignored")
        << QStringList{"x.fiz", "Load: M=5000 L=3\r\n"} << "M=0 V=0 L=0 LA= ML=0 A=0/ B=0/" << QStringList();
    // The hash drops the rest of its line and closes the section as well, so M=5000 on the next
    // line belongs to nothing.
    QTest::newRow("hash comment closes the section")
        << QStringList{"x.fiz", "Param. Vmax=100 # M=1\r\nM=5000\r\n"} << "M=0 V=100 L=0 LA= ML=0 A=0/ B=0/"
        << QStringList();
    // Unlike the hash, "//" only hides the rest of its line: M=1 is skipped, Param is still open,
    // and M=2 is taken.
    QTest::newRow("slashes comment leaves the section open")
        << QStringList{"x.fiz", "Param. // M=1\r\nM=2\r\n"} << "M=2 V=0 L=0 LA= ML=0 A=0/ B=0/" << QStringList();
    // The first M is ignored because "param" opens no section; in the second line the section
    // opens but neither key matches.
    QTest::newRow("keywords keep their letter case")
        << QStringList{"x.fiz", "param. M=1\r\nParam. vmax=3 m=4\r\n"} << "M=0 V=0 L=0 LA= ML=0 A=0/ B=0/"
        << QStringList();
    // The fault ends the reading of the file: M stays, while L in Dimensions is never reached.
    // B=-1 shows that the final copying of the front coupler to the rear was skipped too.
    QTest::newRow("value that is no number keeps what came before")
        << QStringList{"x.fiz", "Param. M=80000 Vmax=fast L=1\r\nDimensions: L=14.2\r\n"}
        << "M=80000 V=0 L=0 LA= ML=0 A=0/ B=-1/" << QStringList{parseFault + u'0'};
    // The faulty value is on the third line, which is number 2. Vmax=1 after it keeps the reader
    // on that line when the fault is raised.
    QTest::newRow("line number counted from zero")
        << QStringList{"x.fiz", "// header\r\nParam.\r\n M=heavy Vmax=1\r\n"}
        << "M=0 V=0 L=0 LA= ML=0 A=0/ B=-1/" << QStringList{parseFault + u'2'};
    QTest::newRow("line number after a value ending its line")
        << QStringList{"x.fiz", "Param.\r\nM=heavy\r\n"} << "M=0 V=0 L=0 LA= ML=0 A=0/ B=-1/"
        << QStringList{parseFault + u'2'};
    // 3.0 is refused although its value is whole, and ControlType behind it is then not read.
    QTest::newRow("integer flag must be an integer")
        << QStringList{"x.fiz", "BuffCoupl. AllowedFlag=3.0 ControlType=Auto\r\n"}
        << "M=0 V=0 L=0 LA= ML=0 A=0/ B=-1/" << QStringList{parseFault + u'0'};
    // The words between the file name and "end" are the parameters: (p1 gives 70000 and (p2 gives
    // Auto. The include writes into the same record, so Vmax from the includer stays.
    QTest::newRow("include with parameter references")
        << QStringList{"x.fiz", "Param. Vmax=100\r\ninclude common.inc 70000 Auto end\r\n", "common.inc",
                       "Param. M=(p1\r\nBuffCoupl. ControlType=(p2\r\n"}
        << "M=70000 V=100 L=0 LA= ML=0 A=0/Auto B=0/Auto" << QStringList();
    // Without "end" the list swallows the rest of the file: Wegiel, Piasek, "Load:", "MaxLoad=9".
    // The third one is what (p3 yields, and MaxLoad is never read as a key, hence ML=0.
    QTest::newRow("include parameters run to the end of the text")
        << QStringList{"x.fiz", "Param. M=5\r\ninclude tail.inc Wegiel Piasek\r\nLoad: MaxLoad=9\r\n", "tail.inc",
                       "Load: LoadAccepted=(p3\r\n"}
        << "M=5 V=0 L=0 LA=Load: ML=0 A=0/ B=0/" << QStringList();
    // A file is read to its end before its includes, wherever the include line stands. M therefore
    // goes 1, 2, 3, Vmax goes 1, 2, and L keeps the 1 that only x.fiz sets.
    QTest::newRow("includes replace values, nested include read last")
        << QStringList{"x.fiz", "include a.inc end\r\nParam. M=1 Vmax=1\r\nDimensions: L=1\r\n", "a.inc",
                       "include b.inc end\r\nParam. M=2 Vmax=2\r\n", "b.inc", "Param. M=3\r\n"}
        << "M=3 V=2 L=1 LA= ML=0 A=0/ B=0/" << QStringList();
    // The open section belongs to one file; M=5 in the include has none and is ignored although
    // Param is open in x.fiz.
    QTest::newRow("include starts with no open section")
        << QStringList{"x.fiz", "Param.\r\ninclude a.inc end\r\n", "a.inc", "M=5\r\n"}
        << "M=0 V=0 L=0 LA= ML=0 A=0/ B=0/" << QStringList();
    // The copy from front to rear waits until the includes are read, so the 5 from b.inc is kept
    // instead of being replaced by 3.
    QTest::newRow("rear coupler from an include")
        << QStringList{"x.fiz", "BuffCoupl. AllowedFlag=3\r\ninclude b.inc end\r\n", "b.inc", "BuffCoupl2. AllowedFlag=5\r\n"}
        << "M=0 V=0 L=0 LA= ML=0 A=3/ B=5/" << QStringList();
    // Include paths start from the vehicle folder, so this one names dynamic/common/c.inc, still
    // within the installation.
    QTest::newRow("include in another folder of the installation")
        << QStringList{"x.fiz", "include ..\\..\\common\\c.inc 9 end\r\n", "../../common/c.inc", "Param. M=(p1\r\n"}
        << "M=9 V=0 L=0 LA= ML=0 A=0/ B=0/" << QStringList();
    // Four steps up from inst/dynamic/grp/veh lead to the temporary folder above inst. The file
    // does exist there, so M=1 shows that it was refused and not just absent; nothing is logged.
    QTest::newRow("include outside the installation is missing")
        << QStringList{"x.fiz", "Param. M=1\r\ninclude ..\\..\\..\\..\\outside.inc end\r\n", "../../../../outside.inc",
                       "Param. M=666\r\n"}
        << "M=1 V=0 L=0 LA= ML=0 A=0/ B=0/" << QStringList();
    QTest::newRow("missing include is skipped")
        << QStringList{"x.fiz", "Param. M=1\r\ninclude nothing.inc end\r\n"} << "M=1 V=0 L=0 LA= ML=0 A=0/ B=0/"
        << QStringList();
    QTest::newRow("file including itself is read once")
        << QStringList{"x.fiz", "Param. M=1\r\ninclude x.fiz end\r\n"} << "M=1 V=0 L=0 LA= ML=0 A=0/ B=0/"
        << QStringList();
    // The chain is x.fiz, a.inc, b.inc, and a.inc named again is not entered. Both values arrive
    // and no fault is logged.
    QTest::newRow("includes in a cycle end")
        << QStringList{"x.fiz", "include a.inc end\r\n", "a.inc", "include b.inc end\r\nParam. M=1\r\n", "b.inc",
                       "include a.inc end\r\nParam. Vmax=2\r\n"}
        << "M=1 V=2 L=0 LA= ML=0 A=0/ B=0/" << QStringList();
    // Only the include is broken off. M=2 read before the fault stays, and the includer still
    // finishes with its copy to the rear coupler, so B=3. The message names x.fiz, while the line
    // number counts within bad.inc.
    QTest::newRow("error in an include keeps the includer")
        << QStringList{"x.fiz", "BuffCoupl. AllowedFlag=3\r\ninclude bad.inc end\r\n", "bad.inc",
                       "Param. M=2 Vmax=oops // bad\r\n"}
        << "M=2 V=0 L=0 LA= ML=0 A=3/ B=3/" << QStringList{parseFault + u'0'};
    // The record's own file has no parameters, so the reference is logged and yields empty text.
    // Empty text is no number, which raises the second fault.
    QTest::newRow("parameter reference in the record's own file")
        << QStringList{"x.fiz", "Param. M=(p1\r\n"} << "M=0 V=0 L=0 LA= ML=0 A=0/ B=-1/"
        << QStringList{referenceFault + QStringLiteral("p1"), parseFault + u'0'};
    // The same empty text is acceptable for a text field, so only the reference is logged and
    // MaxLoad=4 is still read.
    QTest::newRow("reference to a missing parameter gives empty text")
        << QStringList{"x.fiz", "include a.inc X end\r\n", "a.inc", "Load: LoadAccepted=(p2 MaxLoad=4\r\n"}
        << "M=0 V=0 L=0 LA= ML=4 A=0/ B=0/" << QStringList{referenceFault + QStringLiteral("p2")};
    // Zero counts as a given flag, so nothing is copied and the rear control type stays empty
    // instead of becoming A1.
    QTest::newRow("allowed flag zero on the rear coupler stays zero")
        << QStringList{"x.fiz", "BuffCoupl1. AllowedFlag=3 ControlType=A1\r\nBuffCoupl2. AllowedFlag=0\r\n"}
        << "M=0 V=0 L=0 LA= ML=0 A=3/A1 B=0/" << QStringList();
    // Other parameters make it another reading: M goes 1, 2, 1. The first two readings have no
    // second parameter and log a fault each; the third supplies Auto.
    QTest::newRow("one include named again with other parameters")
        << QStringList{"x.fiz", "include a.inc 1 end\r\ninclude a.inc 2 end\r\ninclude a.inc 1 Auto end\r\n",
                       "a.inc", "Param. M=(p1\r\nBuffCoupl. ControlType=(p2\r\n"}
        << "M=1 V=0 L=0 LA= ML=0 A=0/Auto B=0/Auto"
        << QStringList{referenceFault + QStringLiteral("p2"), referenceFault + QStringLiteral("p2")};
    // A missing file reads like an empty one. B is 0 and not -1 because the reading reaches its
    // end and copies the front flag.
    QTest::newRow("missing file") << QStringList() << "M=0 V=0 L=0 LA= ML=0 A=0/ B=0/" << QStringList();
    QTest::newRow("dumb file when the plain one is missing")
        << QStringList{"xdumb.fiz", "Param. M=3\r\n"} << "M=3 V=0 L=0 LA= ML=0 A=0/ B=0/" << QStringList();
    // The dumb file is a fallback only; its values are not merged with those of the plain file.
    QTest::newRow("plain file before the dumb one")
        << QStringList{"x.fiz", "Param. M=1\r\n", "xdumb.fiz", "Param. M=3\r\n"} << "M=1 V=0 L=0 LA= ML=0 A=0/ B=0/"
        << QStringList();
}

void TestPhysics::physicsFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QFETCH(QStringList, log);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString install = root.filePath(QStringLiteral("inst"));
    const QString vehicle = install + QStringLiteral("/dynamic/grp/veh/");
    QVERIFY(QDir().mkpath(vehicle));
    // The list alternates path and content, hence the step of two. cleanPath resolves the "../" in
    // names that leave the vehicle folder.
    for (qsizetype i = 0; i + 1 < files.size(); i += 2)
        writeFile(QDir::cleanPath(vehicle + files[i]), files[i + 1].toLatin1());

    TUtil util(install);
    TData data;
    QCOMPARE(describe(readRecordX()), expected);
    QCOMPARE(util.Log(), log);
}

void TestPhysics::deepIncludeChainIsCut()
{
    // Five thousand files, each including the next: the reading stops 32 levels down, says where,
    // and keeps what the files above that level gave.
    QTemporaryDir root;
    // x.fiz is level 0 with M=0 and file n.inc is level n with M=n, so the final mass tells how
    // deep the reading went.
    const QString install = root.filePath(QStringLiteral("inst"));
    const QString vehicle = install + QStringLiteral("/dynamic/grp/veh/");
    writeFile(vehicle + QStringLiteral("x.fiz"), "Param. M=0\r\ninclude 1.inc end\r\n");
    for (int i = 1; i < 5000; ++i)
        writeFile(vehicle + QString::number(i) + QStringLiteral(".inc"),
                  QStringLiteral("Param. M=%1\r\ninclude %2.inc end\r\n").arg(i).arg(i + 1).toLatin1());
    TUtil util(install);
    // M=32 means that 32.inc was read and its include of 33.inc was not followed.
    QCOMPARE(describe(readRecordX()), QStringLiteral("M=32 V=0 L=0 LA= ML=0 A=0/ B=0/"));
    const QStringList log = util.Log();
    QCOMPARE(log.size(), 1);
    QVERIFY2(log[0].startsWith(QStringLiteral("Zbyt głęboko zagnieżdżone pliki fizyki (ponad 32 poziomów)")),
             qPrintable(log[0]));
    // The message ends with the path of the last file read, the one whose include was cut off.
    QVERIFY2(log[0].endsWith(QDir::toNativeSeparators(vehicle + QStringLiteral("32.inc"))), qPrintable(log[0]));
}

void TestPhysics::repeatedIncludesAreReadOnce()
{
    // Each of thirty files includes the next thirty times: 30^30 readings if followed one by one.
    QMap<QString, QString> files;
    // The thirty lines are identical, parameter included, so one reading can stand for them all.
    // With differing parameters the file would have to be read again.
    files[QStringLiteral("x.fiz")] = QStringLiteral("Param. M=1\r\n") + QStringLiteral("include 1.inc 7 end\r\n").repeated(30);
    // Files 1 to 29 pass their own number on, except that 29.inc passes 120. Only 30.inc sets
    // anything from it, so V=120 proves that the last level was reached with the right parameter.
    for (int i = 1; i <= 30; ++i)
        files[QString::number(i) + QStringLiteral(".inc")] =
            (i == 30 ? QStringLiteral("Param. Vmax=(p1\r\n")
                     : QStringLiteral("include %1.inc %2 end\r\n").arg(i + 1).arg(i == 29 ? 120 : i).repeated(30));
    QMap<QString, int> reads;
    const TPhysicsReader::TSource source = [&](const QString &relative, QString &path, QString &text) {
        // The reader asks with a folder in front and backslashes between; the table knows only
        // bare names.
        const QString name = relative.section(u'\\', -1);
        path = relative;
        if (!files.contains(name))
            return false;
        // Counted after the check for the name, so only requests that deliver text are counted.
        ++reads[name];
        text = files[name];
        return true;
    };
    // The folder does not exist, so the values can only come from the source.
    TUtil util(QStringLiteral("/nonexistent"));
    QCOMPARE(describe(readRecordX(source)), QStringLiteral("M=1 V=120 L=0 LA= ML=0 A=0/ B=0/"));
    // x.fiz and the thirty includes make 31 files, and the loop requires one reading of each.
    QCOMPARE(reads.size(), 31);
    for (auto it = reads.cbegin(); it != reads.cend(); ++it)
        QCOMPARE(it.value(), 1);
    QVERIFY(util.Log().isEmpty());
}

void TestPhysics::readPhysicsFillsStoreInOrderIgnoringCase()
{
    // Folder, file and include names on disk differ in letter case from the catalogue and the include line.
    TUtil util(FixturePath(QStringLiteral("formats/physics_mixed_case")));
    TData data;
    // "broken" is listed twice and "nofile" has no file, to show that a repeated record gets its
    // own values and log line, and that an absent one keeps its place in the list.
    for (const char *name : {"loco", "broken", "Wagon", "nofile", "broken"}) {
        auto p = std::make_unique<TPhysics>();
        p->Name = QLatin1String(name);
        p->Dir = QStringLiteral("grp\\veh");
        data.Physics.push_back(std::move(p));
    }
    TPhysicsReader::ReadPhysics(Ctx(), Store());
    QStringList seen;
    for (const auto &p : data.Physics)
        seen << describe(*p);
    QCOMPARE(seen, (QStringList{"M=80000 V=125 L=16.3 LA= ML=0 A=3/Auto B=3/Auto",
                                "M=1200 V=0 L=0 LA= ML=0 A=0/ B=-1/",
                                "M=21000 V=120 L=14.2 LA=Wegiel,Piasek ML=40 A=3/ B=3/",
                                "M=0 V=0 L=0 LA= ML=0 A=0/ B=0/",
                                "M=1200 V=0 L=0 LA= ML=0 A=0/ B=-1/"}));
    const QString broken = QStringLiteral("Błąd parsowania grp\\veh\\broken.fiz, linia: 1");
    // One line per record, not per file. "nofile" adds none.
    QCOMPARE(util.Log(), (QStringList{broken, broken}));
}

void TestPhysics::readPhysicsLogsInListOrder()
{
    // Enough records for the list to be shared out; record i fails on line i after a faulty reference,
    // and every third record shares one file with the record before it.
    QTemporaryDir root;
    const QString vehicle = root.filePath(QStringLiteral("dynamic/grp/veh/"));
    TUtil util(root.path());
    TData data;
    QStringList expectedLog;
    QStringList expectedValues;
    for (int i = 0; i < 300; ++i) {
        // Records 2, 5, 8 and so on take the file of the record before them, so r2.fiz is never
        // written and r1.fiz serves two records.
        const int file = i % 3 == 2 ? i - 1 : i;
        if (file == i)
            writeFile(vehicle + QStringLiteral("r%1.fiz").arg(i),
                      QStringLiteral("Param. M=%1\r\nLoad: LoadAccepted=(p1\r\n%2LoadAccepted=(p1 Param. M=bad x\r\n")
                          .arg(i)
                          .arg(QString(i, u'\n'))
                          .toLatin1());
        auto p = std::make_unique<TPhysics>();
        p->Name = QStringLiteral("r%1").arg(file);
        p->Dir = QStringLiteral("grp\\veh");
        data.Physics.push_back(std::move(p));
        // Three lines per record: a fault for each of the two references, then the failed number.
        // Sharing a file does not reduce them.
        expectedLog << referenceFault + QStringLiteral("p1") << referenceFault + QStringLiteral("p1")
                    << QStringLiteral("Błąd parsowania grp\\veh\\r%1.fiz, linia: %2").arg(file).arg(file + 2);
        // The bad second M raises its fault before anything is stored, so the mass from the first
        // line remains.
        expectedValues << QStringLiteral("M=%1 V=0 L=0 LA= ML=0 A=0/ B=-1/").arg(file);
    }
    TPhysicsReader::ReadPhysics(Ctx(), Store());
    QStringList values;
    for (const auto &p : data.Physics)
        values << describe(*p);
    QCOMPARE(values, expectedValues);
    QCOMPARE(util.Log(), expectedLog);
}

void TestPhysics::loadWeights_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("logged");

    QTest::newRow("entries on lines")
        << QByteArray("wegiel: 1000\r\npiasek: 1500\r\n") << QStringList{"wegiel=1000", "piasek=1500"} << false;
    QTest::newRow("entries on one line")
        << QByteArray("wegiel: 1000 piasek:\t1500") << QStringList{"wegiel=1000", "piasek=1500"} << false;
    QTest::newRow("blank lines in front") << QByteArray("\r\n\r\n  wegiel: 1000\r\n") << QStringList{"wegiel=1000"}
                                          << false;
    // The 1000 glued to the colon is lost with the name's word, and the next token, 5, becomes the
    // weight.
    QTest::newRow("weight glued to the colon takes the next token")
        << QByteArray("wegiel:1000 5 piasek: 1500\r\n") << QStringList{"wegiel=5", "piasek=1500"} << false;
    // The token after "wegiel:1000" is "piasek", which is no integer, so reading stops. "zwir" was
    // complete and stays; "wegiel" is not added.
    QTest::newRow("weight glued to the colon before a name stops")
        << QByteArray("zwir: 7\r\nwegiel:1000\r\npiasek: 1500\r\n") << QStringList{"zwir=7"} << true;
    // There are no comments in this table: the entry behind the hash is read like any other.
    QTest::newRow("hash at line start is passed over")
        << QByteArray("# wegiel: 1000\r\npiasek: 1500\r\n") << QStringList{"wegiel=1000", "piasek=1500"} << false;
    // A bad weight ends the whole reading, so the valid "zwir" behind it is not taken either.
    QTest::newRow("bad weight keeps kinds before it")
        << QByteArray("wegiel: 1000\r\npiasek: ciezki\r\nzwir: 3\r\n") << QStringList{"wegiel=1000"} << true;
    QTest::newRow("fraction is no integer") << QByteArray("wegiel: 10.5\r\n") << QStringList() << true;
    QTest::newRow("word without colon has an empty name")
        << QByteArray("wegiel 1000\r\n") << QStringList{"=1000"} << false;
    QTest::newRow("name without weight at the end")
        << QByteArray("wegiel: 1000\r\npiasek:") << QStringList{"wegiel=1000"} << true;
    // An empty file is no fault, unlike a name whose weight is missing.
    QTest::newRow("empty file") << QByteArray() << QStringList() << false;
}

void TestPhysics::loadWeights()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QFETCH(bool, logged);

    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("data/load_weights.txt")), text);
    TUtil util(root.path());
    TData data;
    TLoadWeightsReader::ReadLoadWeights(Ctx(), Store());
    QCOMPARE(loads(data), expected);
    // The message carries no line number, so one fixed text serves all faulty rows.
    QCOMPARE(util.Log(), logged ? QStringList{weightsFault} : QStringList());
}

void TestPhysics::missingLoadWeightsFile()
{
    QTemporaryDir root;
    TUtil util(root.path());
    TData data;
    TLoadWeightsReader::ReadLoadWeights(Ctx(), Store());
    QVERIFY(data.Loads.empty());
    // The table is optional: without it there are no kinds and nothing is logged.
    QCOMPARE(util.Log(), QStringList());
}

void TestPhysics::loadWeightsHonourUtf8Switch()
{
    QTemporaryDir root;
    // Folder and file names in another letter case than the program writes them.
    writeFile(root.filePath(QStringLiteral("Data/Load_Weights.TXT")), QStringLiteral("węgiel: 1000\r\n").toUtf8());
    {
        TUtil util(root.path(), {QStringLiteral("utf8")});
        TData data;
        TLoadWeightsReader::ReadLoadWeights(Ctx(), Store());
        QCOMPARE(loads(data), QStringList{QStringLiteral("węgiel=1000")});
    }
    // Opening for writing only truncates, so these bytes replace the UTF-8 ones. The escape ends
    // after "ea" because "g" is no hexadecimal digit.
    writeFile(root.filePath(QStringLiteral("Data/Load_Weights.TXT")), "w\xeagiel: 1000\r\n"); // code page 1250
    {
        TUtil util(root.path());
        TData data;
        TLoadWeightsReader::ReadLoadWeights(Ctx(), Store());
        QCOMPARE(loads(data), QStringList{QStringLiteral("węgiel=1000")});
    }
}

QTEST_GUILESS_MAIN(TestPhysics)
#include "tst_physics.moc"
