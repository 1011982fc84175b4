/*
 * Checks how textures.txt catalogues under the dynamic folder become texture entries and shared
 * physics records. Most slots write a small folder tree, construct TUtil and then TData, run the
 * reader and compare the store and the log. Entries are flattened to one line of text so that a
 * whole catalogue can be compared at once. The store keeps a placeholder at index 0, so read
 * entries start at 1 and their links are indices into that same list. Physics records belong to
 * the store, and models merely point to them.
 */
#include "TestSupport.h"
#include "LogicAccess.h"
#include "core/TData.h"
#include "core/TUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Parent folders are created on the way. The test macros return from this helper alone, so after a
// failure the calling slot goes on with the file missing.
void writeFile(const QString &root, const QString &relative, const QByteArray &bytes)
{
    const QString path = QDir(root).filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One line per entry: livery, models (model, mini, alternative mini, physics), category, parts and links,
// archival flag, description and errors.
QString describe(const TTexture &t)
{
    QStringList models;
    // A model m with mini Sx, an empty MiniD and a physics record named m reads "m,Sx, fiz m". The
    // comma before the blank is the empty third field.
    for (const TModel &m : t.Models)
        models << m.Model + u',' + m.Mini + u',' + m.MiniD + (m.Fiz ? QStringLiteral(" fiz ") + m.Fiz->Name : QStringLiteral(" nofiz"));
    // The links are printed as PrevTexID/NextTexID, with -1 where there is no neighbour.
    QString line = QStringLiteral("%1 | %2 | %3 crew %4 links %5/%6")
                       .arg(t.Plik, models.join(QStringLiteral(" ; ")), Types::name(t.Typ))
                       .arg(t.Crew)
                       .arg(t.PrevTexID)
                       .arg(t.NextTexID);
    if (t.Archive)
        line += QStringLiteral(" archive");
    if (!t.Desc.isEmpty())
        line += QStringLiteral(" desc ") + t.Desc;
    if (!t.Errors.isEmpty())
        line += QStringLiteral(" | ") + t.Errors.names().join(u',');
    return line;
}

QStringList entries(const TData &data)
{
    // Index 0 is skipped as the placeholder, so the first line of the result describes entry 1.
    // Keep this shift in mind when reading link numbers.
    QStringList out;
    for (size_t i = 1; i < data.Textures.size(); ++i)
        out << describe(*data.Textures[i]);
    return out;
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void catalogueLines_data();
    void catalogueLines();
    void entriesKeepTheirIndex();
    void walkSortsFoldersAndIgnoresCase();
    void readCatalogueFileTakesGivenEntryDir();
    void missingDynamicFolderGivesNothing();
    void liveriesOfOneModelShareOnePhysicsRecord();
    void readingFindsMostRecentExistingRecord();
    void findPhysics_data();
    void findPhysics();
    void textureDescription_data();
    void textureDescription();
    void utf8SwitchDecidesEncoding();
};

void TestCatalogue::catalogueLines_data()
{
    QTest::addColumn<QByteArray>("catalogue");
    QTest::addColumn<QStringList>("files"); // besides textures.txt, in dynamic\grp\veh
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("physicsRecords");
    QTest::addColumn<QStringList>("log"); // "%PATH%" stands for the catalogue file's path

    // With both files present a model raises no error, so rows using this list can concentrate on
    // the syntax of the lines.
    const QStringList mFiles{"m.fiz", "m.mmd"};

    // A type line applies to the entries below it. Both entries name model m, hence one physics
    // record for two liveries.
    QTest::newRow("type line s")
        << QByteArray("!=s\r\nt1=m,Sx\r\nt2=m,Sy\r\n") << mFiles
        << QStringList{"t1 | m,Sx, fiz m | tySPALINOWOZ crew 0 links -1/-1",
                       "t2 | m,Sy, fiz m | tySPALINOWOZ crew 0 links -1/-1"}
        << 1 << QStringList();
    QTest::newRow("category starts electric")
        << QByteArray("t1=m,Sx\n") << mFiles << QStringList{"t1 | m,Sx, fiz m | tyELEKTROWOZ crew 0 links -1/-1"}
        << 1 << QStringList();
    // The star takes the category from the first letter of the mini, in either case: Bdhm gives
    // tyB and wagon gives tyW. The first group of t4 has no mini, so Acar from the second group
    // decides.
    QTest::newRow("type star takes mini initials")
        << QByteArray("!=*\nt1=m,Bdhm\nt2=m,wagon\nt3=m,?x\nt4=m,=m,Acar\n") << mFiles
        << QStringList{"t1 | m,Bdhm, fiz m | tyB crew 0 links -1/-1", "t2 | m,wagon, fiz m | tyW crew 0 links -1/-1",
                       "t3 | m,?x, fiz m | tyUNKNOWN crew 0 links -1/-1",
                       "t4 | m,, fiz m ; m,Acar, fiz m | tyA crew 0 links -1/-1"}
        << 1 << QStringList();
    // An unknown letter in a type line gives tyINNE, while an unknown initial under the star gives
    // tyUNKNOWN. The two must not be merged.
    QTest::newRow("unknown type letter")
        << QByteArray("!=q\nt1=m,x\n") << mFiles << QStringList{"t1 | m,x, fiz m | tyINNE crew 0 links -1/-1"} << 1
        << QStringList();
    // Crew is the number of parts less one. The group closes after three entries and a new one
    // opens by itself: a, b and c are 1, 2 and 3, so b links 1/3 and c ends with -1, then d at 4
    // starts again with -1/5.
    QTest::newRow("three parts chain in groups of three")
        << QByteArray("^3\na=m,x\nb=m,x\nc=m,x\nd=m,x\ne=m,x\nf=m,x\n") << mFiles
        << QStringList{"a | m,x, fiz m | tyELEKTROWOZ crew 2 links -1/2", "b | m,x, fiz m | tyELEKTROWOZ crew 2 links 1/3",
                       "c | m,x, fiz m | tyELEKTROWOZ crew 2 links 2/-1",
                       "d | m,x, fiz m | tyELEKTROWOZ crew 2 links -1/5",
                       "e | m,x, fiz m | tyELEKTROWOZ crew 2 links 4/6",
                       "f | m,x, fiz m | tyELEKTROWOZ crew 2 links 5/-1"}
        << 1 << QStringList();
    // A count of 1 behaves like no count at all: crew 0 and no links.
    QTest::newRow("one part is no chain")
        << QByteArray("^1\na=m,x\nb=m,x\n") << mFiles
        << QStringList{"a | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1", "b | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1"}
        << 1 << QStringList();
    // Picture extensions are removed in either letter case, along with a blank before the equal
    // sign. Just the last one goes, so a.b.dds keeps a.b, and .v2 stays because it is part of the
    // name.
    QTest::newRow("livery extension removed")
        << QByteArray("t1.bmp=m,x\na.b.dds=m,x\nc.v2=m,x\nd.TGA =m,x\n") << mFiles
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1",
                       "a.b | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1",
                       "c.v2 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1",
                       "d | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1"}
        << 1 << QStringList();
    // A further equal sign opens another model group in the same entry, and each group brings its
    // own physics record.
    QTest::newRow("two model groups")
        << QByteArray("t1=m,mini1,alt1=m2,mini2\n") << QStringList{"m.fiz", "m.mmd", "m2.fiz", "m2.mmd"}
        << QStringList{"t1 | m,mini1,alt1 fiz m ; m2,mini2, fiz m2 | tyELEKTROWOZ crew 0 links -1/-1"} << 2
        << QStringList();
    // Three fields instead of eight are logged as a fault, yet the entry is kept with its
    // description and without an error flag. The blank before the slashes stays in the mini.
    QTest::newRow("short description")
        << QByteArray("t1=m,x //v1,Mark_one,owner\n") << mFiles
        << QStringList{"t1 | m,x , fiz m | tyELEKTROWOZ crew 0 links -1/-1 desc v1,Mark_one,owner"} << 1
        << QStringList{QStringLiteral("Błąd przetwarzania opisu tekstury: v1,Mark_one,owner")};
    // Unlike the mini in the row above, MiniD loses the blank before the slashes.
    QTest::newRow("description after alternative mini and a blank")
        << QByteArray("t1=m,x,alt //a,b,c,d,e,f,g,h\n") << mFiles
        << QStringList{"t1 | m,x,alt fiz m | tyELEKTROWOZ crew 0 links -1/-1 desc a,b,c,d,e,f,g,h"} << 1
        << QStringList();
    // A missing mini is left empty and is not an error.
    QTest::newRow("model without mini")
        << QByteArray("t1=m\n") << mFiles << QStringList{"t1 | m,, fiz m | tyELEKTROWOZ crew 0 links -1/-1"} << 1
        << QStringList();
    QTest::newRow("comment line with equal sign is no entry")
        << QByteArray("// t0=m,x\nt1=m,x\n") << mFiles
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1"} << 1 << QStringList();
    QTest::newRow("hash, at and star lines ignored")
        << QByteArray("#t0=m,x\n@t0=m,x\n*t0=m,x\nt1=m,x\n") << mFiles
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1"} << 1 << QStringList();
    // The equal sign is looked for in front of the slashes, so a comment cannot turn a line into
    // an entry.
    QTest::newRow("equal sign only inside the comment is no entry")
        << QByteArray("t0 // a=b\nt1=m,x\n") << mFiles
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1"} << 1 << QStringList();
    // The marker works forward from its line: t1 above it stays unmarked.
    QTest::newRow("archival marker applies below")
        << QByteArray("t1=m,x\n$a\nt2=m,x\n") << mFiles
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1",
                       "t2 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1 archive"}
        << 1 << QStringList();
    // The failed number stops the reading of this file. What was read before it stays, t2 is lost,
    // and the log names the file with the cause.
    QTest::newRow("non-digit after caret ends the file")
        << QByteArray("t1=m,x\n^x\nt2=m,x\n") << mFiles
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1"} << 1
        << QStringList{QStringLiteral("Błąd parsowania %PATH%, szczegóły błędu: 'x' is not a valid integer value")};
    // The entry survives without physics: its pointer stays null, it is flagged, and no record is
    // added.
    QTest::newRow("missing physics")
        << QByteArray("t1=m,x\n") << QStringList{"m.mmd"}
        << QStringList{"t1 | m,x, nofiz | tyELEKTROWOZ crew 0 links -1/-1 | teNoPhysics"} << 0 << QStringList();
    // The two files are checked separately, so lacking multimedia does not cost the entry its
    // physics record.
    QTest::newRow("missing multimedia")
        << QByteArray("t1=m,x\n") << QStringList{"m.fiz"}
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1 | teNoMultimedia"} << 1 << QStringList();
    // When m.fiz is absent, mdumb.fiz is tried, and the model itself takes the longer name.
    QTest::newRow("only dumb physics extends the model name")
        << QByteArray("t1=m,x\n") << QStringList{"mdumb.fiz", "mdumb.mmd"}
        << QStringList{"t1 | mdumb,x, fiz mdumb | tyELEKTROWOZ crew 0 links -1/-1"} << 1 << QStringList();
    // Once the name is extended, multimedia is looked up as mdumb.mmd, so an existing m.mmd does
    // not help.
    QTest::newRow("dumb model looks for its own multimedia")
        << QByteArray("t1=m,x\n") << QStringList{"mdumb.fiz", "m.mmd"}
        << QStringList{"t1 | mdumb,x, fiz mdumb | tyELEKTROWOZ crew 0 links -1/-1 | teNoMultimedia"} << 1
        << QStringList();
    // The second livery searches for a record named m, but the first one was stored as mdumb. The
    // search fails and another record is made, giving 2 where plain physics would give 1.
    QTest::newRow("dumb liveries are not found under the plain name")
        << QByteArray("t1=m,x\nt2=m,x\n") << QStringList{"mdumb.fiz", "mdumb.mmd"}
        << QStringList{"t1 | mdumb,x, fiz mdumb | tyELEKTROWOZ crew 0 links -1/-1",
                       "t2 | mdumb,x, fiz mdumb | tyELEKTROWOZ crew 0 links -1/-1"}
        << 2 << QStringList();
    QTest::newRow("plain physics preferred to dumb")
        << QByteArray("t1=m,x\n") << QStringList{"m.fiz", "mdumb.fiz", "m.mmd"}
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1"} << 1 << QStringList();
    // Files match in whatever letter case, but the record keeps the name from the catalogue line,
    // m and not M.
    QTest::newRow("model files found ignoring letter case")
        << QByteArray("t1=m,x\n") << QStringList{"M.FIZ", "m.Mmd"}
        << QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1"} << 1 << QStringList();
    // The sub-folder stays part of the model and physics name, while the entry's directory remains
    // that of the catalogue.
    QTest::newRow("model in a sub-folder")
        << QByteArray("t1=Sub\\m,x\n") << QStringList{"sub/M.fiz", "sub/m.mmd"}
        << QStringList{"t1 | Sub\\m,x, fiz Sub\\m | tyELEKTROWOZ crew 0 links -1/-1"} << 1 << QStringList();
    // Writing readme.txt below it makes m.fiz a folder, which must not pass for a physics file.
    QTest::newRow("folder of that name is no physics file")
        << QByteArray("t1=m,x\n") << QStringList{"m.fiz/readme.txt", "m.mmd"}
        << QStringList{"t1 | m,x, nofiz | tyELEKTROWOZ crew 0 links -1/-1 | teNoPhysics"} << 0 << QStringList();
}

void TestCatalogue::catalogueLines()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    QFETCH(int, physicsRecords);
    QFETCH(QStringList, log);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The catalogue and its model files must be on disk before the reader runs, since it looks for
    // them while it parses.
    writeFile(root.path(), QStringLiteral("dynamic/grp/veh/textures.txt"), catalogue);
    for (const QString &f : files)
        writeFile(root.path(), QStringLiteral("dynamic/grp/veh/") + f, "x");

    TUtil util(root.path());
    TData data;
    // Ctx() and Store() take no argument, yet the results are then looked for in util and data, so
    // both objects must be alive before this call.
    TCatalogueReader::ReadCatalogue(Ctx(), Store());

    QCOMPARE(entries(data), expected);
    QCOMPARE(int(data.Physics.size()), physicsRecords);
    // Directories are stored relative to dynamic and with a backslash, whatever the platform.
    for (size_t i = 1; i < data.Textures.size(); ++i)
        QCOMPARE(data.Textures[i]->Dir, QStringLiteral("grp\\veh"));
    for (const auto &p : data.Physics)
        QCOMPARE(p->Dir, QStringLiteral("grp\\veh"));
    // The temporary folder differs from run to run, so the expected path can be filled in just
    // now, and through util.Path to get the same spelling as the log.
    log.replaceInStrings(QStringLiteral("%PATH%"), util.Path(QStringLiteral("dynamic\\grp\\veh\\textures.txt")));
    QCOMPARE(util.Log(), log);
}

void TestCatalogue::entriesKeepTheirIndex()
{
    QTemporaryDir root;
    // No model files are needed here: entries with errors are stored and numbered like the others.
    writeFile(root.path(), QStringLiteral("dynamic/g/a/textures.txt"), "a1=m,x\n^2\na2=m,x\na3=m,x\n");
    writeFile(root.path(), QStringLiteral("dynamic/g/b/textures.txt"), "b1=m,x\n");
    TUtil util(root.path());
    TData data;
    TCatalogueReader::ReadCatalogue(Ctx(), Store());
    // One placeholder, three entries from the first catalogue and one from the second make 5.
    QCOMPARE(int(data.Textures.size()), 5);
    for (size_t i = 0; i < data.Textures.size(); ++i)
        QCOMPARE(data.Textures[i]->ID, int(i));
    // Entry 3 is the second part of the pair 2 and 3, so going back along the links ends at 2.
    // Entry 1 stands before the caret line and is outside the group.
    QCOMPARE(data.Textures[3]->FirstIndex(Store().Textures), 2);
    // Grouping state belongs to one file: the next file's entry is not linked.
    QCOMPARE(data.Textures[4]->PrevTexID, -1);
    QCOMPARE(data.Textures[4]->Crew, 0);
}

void TestCatalogue::walkSortsFoldersAndIgnoresCase()
{
    // Group and vehicle folders in mixed case; a group-level file and a folder without a catalogue;
    // model files whose letter case differs from the catalogue lines.
    TUtil util(FixturePath(QStringLiteral("formats/catalogue_mixed_case")));
    TData data;
    TCatalogueReader::ReadCatalogue(Ctx(), Store());

    QStringList seen;
    for (size_t i = 1; i < data.Textures.size(); ++i)
        seen << data.Textures[i]->Dir + u' ' + data.Textures[i]->Plik;
    // Plain character order would put B_grp before a_grp and EV07 before eu06, so this sequence
    // needs a sort that ignores case. Within a file the order of the lines is kept.
    QCOMPARE(seen, (QStringList{"a_grp\\eu06 eu06-001", "a_grp\\EV07 EV07-001", "a_grp\\EV07 EV07-002",
                                "B_grp\\Wagon wagon-a", "B_grp\\Wagon wagon-b"}));

    // Model names keep the spelling of their catalogue line, but Wagon and wagon lead to the same
    // physics record, which keeps the spelling of its first use.
    QCOMPARE(entries(data),
             (QStringList{"eu06-001 | EU06,e-eu06, fiz EU06 | tyELEKTROWOZ crew 0 links -1/-1",
                          "EV07-001 | EV07,e-ev07,e-ev07d fiz EV07 | tyELEKTROWOZ crew 0 links -1/-1 desc "
                          "2018,EV07-001,PKP_IC,Gdynia,P4,ZNTK_Oleśnica,Jan_Kowalski,Anna_Nowak",
                          "EV07-002 | EV07,e-ev07, fiz EV07 | tyELEKTROWOZ crew 0 links -1/-1",
                          "wagon-a | Wagon,Bdhpumn, fiz Wagon | tyB crew 0 links -1/-1",
                          "wagon-b | wagon,Bdhpumn, fiz Wagon | tyB crew 0 links -1/-1"}));
    // Underscores become blanks in the separate field, while the description above still has them.
    QCOMPARE(data.Textures[2]->Works, QStringLiteral("ZNTK Oleśnica"));
    // Five entries use three models, hence three records.
    QCOMPARE(int(data.Physics.size()), 3);
    QCOMPARE(util.Log(), QStringList());
}

void TestCatalogue::readCatalogueFileTakesGivenEntryDir()
{
    QTemporaryDir root;
    writeFile(root.path(), QStringLiteral("dynamic/Grp/Veh/textures.txt"), "t1=m,x\n");
    writeFile(root.path(), QStringLiteral("dynamic/Grp/Veh/m.fiz"), "");
    TUtil util(root.path());
    TData data;
    // The directory as another reader would write it: letter case differs from the disk.
    TCatalogueReader::ReadCatalogueFile(Ctx(), Store(), util.Path(QStringLiteral("dynamic\\grp\\veh\\textures.txt")),
                                  QStringLiteral("grp\\veh"));
    // With m.fiz present and no m.mmd, the flag also shows that the files were found despite the
    // different case of the given path.
    QCOMPARE(entries(data), QStringList{"t1 | m,x, fiz m | tyELEKTROWOZ crew 0 links -1/-1 | teNoMultimedia"});
    // The directory is taken over as passed, not corrected to the Grp\Veh found on disk. The
    // physics record must agree with it, because lookups go by directory and name.
    QCOMPARE(data.Textures[1]->Dir, QStringLiteral("grp\\veh"));
    QCOMPARE(data.Physics[0]->Dir, QStringLiteral("grp\\veh"));
}

void TestCatalogue::missingDynamicFolderGivesNothing()
{
    QTemporaryDir root;
    TUtil util(root.path());
    TData data;
    TCatalogueReader::ReadCatalogue(Ctx(), Store());
    // An absent folder leaves just the placeholder and is not logged by the reader.
    QCOMPARE(int(data.Textures.size()), 1);
    QCOMPARE(util.Log(), QStringList());
}

void TestCatalogue::liveriesOfOneModelShareOnePhysicsRecord()
{
    QTemporaryDir root;
    // t2 spells the model in another case and t3 adds a second group, so sharing is tried across
    // case and across groups.
    writeFile(root.path(), QStringLiteral("dynamic/g/v/textures.txt"), "t1=m,x\nt2=M,x\nt3=m,x=n,y\n");
    for (const char *f : {"m.fiz", "m.mmd", "n.fiz", "n.mmd"})
        writeFile(root.path(), QStringLiteral("dynamic/g/v/") + QLatin1String(f), "");
    // The same model name in another folder must get its own record, since the directory is part
    // of the identity.
    writeFile(root.path(), QStringLiteral("dynamic/g/w/textures.txt"), "u1=m,x\n");
    writeFile(root.path(), QStringLiteral("dynamic/g/w/m.fiz"), "");
    TUtil util(root.path());
    TData data;
    TCatalogueReader::ReadCatalogue(Ctx(), Store());

    QCOMPARE(int(data.Physics.size()), 3); // g\v m, g\v n, g\w m
    // A borrowed pointer: the record is owned by data.Physics and lives as long as data does.
    TPhysics *m = data.Textures[1]->Models[0].Fiz;
    QVERIFY(m);
    QCOMPARE(data.Textures[2]->Models[0].Fiz, m);
    QCOMPARE(data.Textures[3]->Models[0].Fiz, m);
    QVERIFY(data.Textures[3]->Models[1].Fiz != m);
    QVERIFY(data.Textures[4]->Models[0].Fiz != m);
    QCOMPARE(data.Textures[4]->Models[0].Fiz->Dir, QStringLiteral("g\\w"));
    QCOMPARE(TCatalogueReader::FindPhysics(Store(), QStringLiteral("G\\V"), QStringLiteral("M")), m);
}

void TestCatalogue::readingFindsMostRecentExistingRecord()
{
    QTemporaryDir root;
    writeFile(root.path(), QStringLiteral("dynamic/g/v/textures.txt"), "t1=m,x\n");
    writeFile(root.path(), QStringLiteral("dynamic/g/v/m.fiz"), "");
    TUtil util(root.path());
    TData data;
    // Both records match the catalogue's directory and model when case is ignored, which creates a
    // tie to be settled.
    for (const char *dir : {"g\\v", "G\\V"}) {
        auto p = std::make_unique<TPhysics>();
        p->Name = QStringLiteral("M");
        p->Dir = QLatin1String(dir);
        data.Physics.push_back(std::move(p));
    }
    TCatalogueReader::ReadCatalogue(Ctx(), Store());
    // The count stays at 2, so the reader reused a record that was there before it started. The
    // tie goes to the one added last.
    QCOMPARE(int(data.Physics.size()), 2);
    QCOMPARE(data.Textures[1]->Models[0].Fiz, data.Physics[1].get());
}

void TestCatalogue::findPhysics_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected"); // index in the store's list, -1 for none

    QTest::newRow("exact") << "a\\b" << "x" << 0;
    QTest::newRow("letter case ignored") << "A\\B" << "X" << 0;
    // Records 1 and 3 are equal apart from letter case. The later one, 3, must be found.
    QTest::newRow("most recent of equal records") << "c\\d" << "y" << 3;
    QTest::newRow("name and directory must both match") << "a\\b" << "y" << -1;
    // Joined with a backslash, this pair and record 0 would both read a\b\x. A lookup by one
    // combined text has to keep the two parts apart.
    QTest::newRow("directory and name are not one text") << "a" << "b\\x" << -1;
    // Ignoring case must cover letters outside ASCII too.
    QTest::newRow("polish letters ignore case") << QStringLiteral("Ł\\Ó") << QStringLiteral("Ż") << 4;
    QTest::newRow("empty") << "" << "" << -1;
}

void TestCatalogue::findPhysics()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(int, expected);
    TUtil util(QDir::tempPath());
    TData data;
    // The expected column counts positions in this list, so new records belong at the end.
    const QList<QPair<QString, QString>> records{{"a\\b", "x"}, {"c\\d", "y"}, {"e", "x"}, {"C\\D", "Y"},
                                                 {QStringLiteral("ł\\ó"), QStringLiteral("ż")}};
    for (const auto &[d, n] : records) {
        auto p = std::make_unique<TPhysics>();
        p->Dir = d;
        p->Name = n;
        data.Physics.push_back(std::move(p));
    }
    TPhysics *found = TCatalogueReader::FindPhysics(Store(), dir, name);
    QCOMPARE(found, expected < 0 ? nullptr : data.Physics[expected].get());
}

void TestCatalogue::textureDescription_data()
{
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("logged");

    QTest::newRow("eight fields, underscores become blanks")
        << "1.0,EV07-001,PKP_IC,Gdynia_Grabówek,P4,ZNTK,Jan_Kowalski,A_Nowak"
        << QStringList{"1.0", "EV07-001", "PKP IC", QStringLiteral("Gdynia Grabówek"), "P4", "ZNTK", "Jan Kowalski",
                       "A Nowak"}
        << false;
    // Fields are cut at the commas and not trimmed.
    QTest::newRow("blanks belong to the fields")
        << " a , b,c,d,e,f,g, h " << QStringList{" a ", " b", "c", "d", "e", "f", "g", " h "} << false;
    // The ninth field is dropped without a log line; just too few fields count as a fault.
    QTest::newRow("more than eight fields") << "a,b,c,d,e,f,g,h,i"
                                            << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"} << false;
    // Fields are filled from the front as far as the text goes. The rest stay empty, and the fault
    // is logged.
    QTest::newRow("fewer fields fill the first ones")
        << "a,b_c,d" << QStringList{"a", "b c", "d", "", "", "", "", ""} << true;
    // Seven commas make eight fields. Their number counts, not their content, so nothing is
    // logged.
    QTest::newRow("empty fields count") << ",,,,,,," << QStringList{"", "", "", "", "", "", "", ""} << false;
}

void TestCatalogue::textureDescription()
{
    QFETCH(QString, desc);
    QFETCH(QStringList, fields);
    QFETCH(bool, logged);
    TUtil util(QDir::tempPath());
    TTexture t;
    t.Desc = desc;
    TCatalogueReader::ParseTextureDescription(Ctx(), t);
    QCOMPARE((QStringList{t.Version, t.Mark, t.Owner, t.Station, t.Revision, t.Works, t.Author, t.Photos}), fields);
    // Splitting must leave the original text as it was, underscores and blanks included.
    QCOMPARE(t.Desc, desc);
    QCOMPARE(util.Log(),
             logged ? QStringList{QStringLiteral("Błąd przetwarzania opisu tekstury: ") + desc} : QStringList());
}

void TestCatalogue::utf8SwitchDecidesEncoding()
{
    QTemporaryDir root;
    // The bytes on disk are UTF-8 in both halves of the test, so the switch alone makes the
    // difference.
    writeFile(root.path(), QStringLiteral("dynamic/g/v/textures.txt"),
              QStringLiteral("t1=m,x //a,b,c,Łódź,e,f,g,h\n").toUtf8());
    {
        // The separate scopes end the first TUtil and TData before the second pair is built, so
        // settings and entries do not carry over.
        TUtil util(root.path(), {QStringLiteral("utf8")});
        TData data;
        TCatalogueReader::ReadCatalogue(Ctx(), Store());
        QCOMPARE(data.Textures[1]->Station, QStringLiteral("Łódź"));
    }
    {
        TUtil util(root.path());
        TData data;
        TCatalogueReader::ReadCatalogue(Ctx(), Store());
        // Without the switch each byte is read as one character. Three of the four letters take
        // two bytes in UTF-8, so the field has 7 characters instead of 4.
        QCOMPARE(data.Textures[1]->Station.size(), QStringLiteral("Łódź").toUtf8().size());
    }
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
