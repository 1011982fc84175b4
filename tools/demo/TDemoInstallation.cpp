/*
 * Builds a small but complete simulator installation on disk. The vehicle folders come from a
 * table assembled in memory, which one pass turns into catalogues, physics files and pictures. The
 * scenarios are fixed texts that refer to those vehicles, and to tracks, pictures and timetables,
 * by name, so a rename in one place needs the same rename in the others. Generate drives the run
 * and must have the target directory prepared before the first file is written. Output goes
 * through one writer, asked for its overall success at the end, while m_error holds the messages
 * raised here.
 */
#include "TDemoInstallation.h"

#include "TDemoFormats.h"
#include "TDemoPainter.h"
#include "TDemoRandom.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#ifndef PERONIK_STANDIN_PATH
// The build may define this path. The fallback keeps the file compiling without it, and Generate
// then tests whatever path it was given before it touches the output directory.
#define PERONIK_STANDIN_PATH ""
#endif

namespace {

// Turns a UTF-8 literal into a QString, for texts with Polish letters and for raw literals. Keep
// the parentheses at the call: u8 directly before a quote is a C++ literal prefix and gives a
// different type. The source must be compiled with UTF-8 as its narrow character set, or the
// letters come out wrong.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// ---------------------------------------------------------------------------------------------
// Vehicle catalogue of the demo world

enum class TFizKind { Own, DumbOnly, None };

// One model of a folder, from which WriteCatalogue derives a set of files sharing a base name:
// physics, an empty .t3d and, where wanted, a .mmd. The defaults describe an ordinary coach, so
// demoFolders changes just the fields in which a vehicle differs.
struct ModelDef
{
    // Base name of the model's files, and the key by which catalogue entries and scenario lines
    // refer to it.
    QString Name;
    // Decides which vehicle shape is drawn in the small pictures. It has no effect on the physics
    // file.
    TMiniKind Kind = TMiniKind::Coach;
    // Sets the width of the small picture. The length in the physics file is a separate text in
    // Physics.Length, so a change of vehicle length has to be made in both places.
    double Length = 15;
    // Left at its defaults where Fiz is None, because PhysicsText is then not called for the
    // model.
    TDemoPhysicsData Physics;
    // Own writes name.fiz, DumbOnly writes namedumb.fiz, and None writes no physics file at all.
    // The "dumb" suffix also goes onto the .t3d and .mmd names, since the three share one base.
    TFizKind Fiz = TFizKind::Own;
    // False leaves the .mmd file out, so that the tree also holds vehicles without one.
    bool Mmd = true;
};

// One "=model,picture" part of a catalogue entry. Model should equal the Name of a ModelDef in the
// same folder; a name that is not found still gets its picture, drawn as a coach of length 15.
struct ModelRef
{
    QString Model;
    QString Mini;
    // Name of an alternative picture. When empty, catalogueLine leaves out the field together with
    // its comma, and no second picture is drawn.
    QString MiniD;
};

// One livery of a folder. A livery may serve several models, each with pictures of its own, while
// the two colours are shared by the pictures drawn for the entry.
struct EntryDef
{
    QString Livery;
    QList<ModelRef> Models;
    QString Desc;
    QColor Body;
    QColor Stripe;
    // True puts a blank between the last picture name and the "//" of the description, the other
    // spelling a reader of the catalogue has to accept.
    bool BlankBeforeComment = false;
};

// A catalogue line in file order: either literal text or an entry. Both kinds share one list
// because directives such as "!=e" or "$a" stand between the entries, and their position would be
// lost in separate lists.
struct LineDef
{
    QString Raw;
    // Selects the half that counts: Raw is ignored when this is true, Entry when it is false.
    bool IsEntry = false;
    EntryDef Entry;
};

// A vehicle folder, written to dynamic/Group/Folder. Lines become textures.txt in the order they
// were added, Models and ExtraFiles become files beside it, and the entries yield the livery files
// and pictures.
struct FolderDef
{
    FolderDef(const QString &group, const QString &folder) : Group(group), Folder(folder) {}

    QString Group;
    QString Folder;
    QList<ModelDef> Models;
    QList<LineDef> Lines;
    QList<QPair<QString, QString>> ExtraFiles; // further physics files (includes), name and text

    // Adds a line exactly as given, without the line end, which WriteCatalogue appends. Such a
    // line produces no livery file or picture, even when its text looks like an entry.
    void raw(const QString &text) { Lines.append(LineDef{text, false, {}}); }
    void entry(const QString &livery, const QList<ModelRef> &models, const QString &desc, QColor body, QColor stripe,
               bool blankBeforeComment = false)
    {
        // Filled by position, so the values must follow the field order of LineDef and EntryDef.
        // Body and Stripe have the same type, and swapping them would compile and merely paint the
        // vehicles wrongly.
        Lines.append(LineDef{QString(), true, EntryDef{livery, models, desc, body, stripe, blankBeforeComment}});
    }
    // Finds a model by name without regard to letter case and returns the first match, or null
    // when there is none. The pointer leads into Models and is good only until that list is
    // changed.
    const ModelDef *model(const QString &name) const
    {
        for (const ModelDef &m : Models)
            if (m.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &m;
        return nullptr;
    }
};

// Fills the fields that the vehicles have in common; the rest keep the struct's defaults and are
// set afterwards where needed. Nearly all parameters are texts, so the compiler will not notice
// two of them in the wrong order. An empty text leaves its key out of the physics file.
TDemoPhysicsData physics(const QString &title, const QString &type, const QString &mass, const QString &vmax,
                         const QString &length, const QString &flag, const QString &control, const QString &engine,
                         quint64 seed)
{
    TDemoPhysicsData p;
    p.Title = title;
    p.Type = type;
    p.Mass = mass;
    p.VMax = vmax;
    p.Length = length;
    p.FlagA = flag;
    p.ControlA = control;
    p.Engine = engine;
    p.Seed = seed;
    // A vehicle without an engine is a car, as with the coaches. The rule looks at the engine text
    // alone, so the driving trailer en57ra, which has none, becomes a car while the motor coach
    // en57s becomes a train.
    p.Category = engine.isEmpty() ? QStringLiteral("car") : QStringLiteral("train");
    return p;
}

// Couples the drawing data with the physics data and leaves Fiz and Mmd at their defaults, a
// physics file under the model's own name and a .mmd file. Callers change those on the returned
// value.
ModelDef model(const QString &name, TMiniKind kind, double length, const TDemoPhysicsData &physics)
{
    ModelDef m;
    m.Name = name;
    m.Kind = kind;
    m.Length = length;
    m.Physics = physics;
    return m;
}

// Pictures whose file name is written in other letter case than the catalogue names them, as a
// Windows-made installation often has.
QString miniFileName(const QString &mini)
{
    // The catalogue text keeps SM42_2001 while the file becomes sm42_2001.bmp. On a file system
    // that tells letter case apart, the picture is found only by a lookup that ignores case. The
    // comparison here is exact, so the name must be spelled as in the entry.
    if (mini == QLatin1String("SM42_2001"))
        return QStringLiteral("sm42_2001");
    if (mini == QLatin1String("E_eaos_PKPC_1"))
        return QStringLiteral("E_Eaos_pkpc_1");
    // Other names go through unchanged. Only the file name is altered here; catalogueLine writes
    // the name as the entry gives it.
    return mini;
}

// Catalogue names without a picture, so that the alternative picture falls back to the main one.
bool miniLeftOut(const QString &mini)
{
    // drawMini returns early for this name, so no bitmap is written although textures.txt still
    // names it. The spelling must match the entry et22-2001.dds, or the gap in the pictures
    // disappears.
    return mini == QLatin1String("ET22_2001x");
}

// Builds the whole table anew on each call, one block per folder so that the local names f and m
// can be used again. Within a block the folder is appended last, because the list takes a copy and
// later changes to f would be lost. The seeds 101 to 126 are all different, and a new vehicle
// should take a fresh one.
QList<FolderDef> demoFolders()
{
    QList<FolderDef> folders;
    // Colours used by several liveries. The pictures in WritePictures repeat some of them as plain
    // numbers, so a change here does not reach those.
    const QColor white(238, 238, 232), red(200, 40, 40), icBlue(40, 70, 130), yellow(236, 196, 50);

    {
        // This folder has two models in one catalogue and gathers most line forms: comments, a
        // category line, one and two picture names, two models in one entry, and a livery without
        // a file suffix.
        FolderDef f{QStringLiteral("PKP"), QStringLiteral("EV07")};
        f.Models << model(QStringLiteral("ev07"), TMiniKind::Electric, 15.92,
                          physics(u8("EV07 – lokomotywa elektryczna uniwersalna"), QStringLiteral("EV07"), QStringLiteral("80000"),
                                  QStringLiteral("125"), QStringLiteral("15.92"), QStringLiteral("67"),
                                  QStringLiteral("Pneumatic"), QStringLiteral("ElectricSeriesMotor"), 101));
        f.Models << model(QStringLiteral("ev07p"), TMiniKind::Electric, 15.92,
                          physics(u8("EV07 – odmiana z pantografami nożycowymi"), QStringLiteral("EV07"), QStringLiteral("80500"),
                                  QStringLiteral("125"), QStringLiteral("15.92"), QStringLiteral("67"),
                                  QStringLiteral("Pneumatic"), QStringLiteral("ElectricSeriesMotor"), 102));
        // Index 1 is ev07p, the second model appended above. Inserting another model before it
        // would move the setting to the wrong vehicle.
        f.Models[1].Physics.HashComments = false;
        f.raw(u8("// Velmora – katalog malowań lokomotywy EV07"));
        f.raw(u8("// plik=model,miniatura[,miniatura alternatywna] //wersja,oznaczenie,właściciel,stacja,rewizja,zakład,autor,zdjęcia"));
        // Sets the category of the entries after it to the letter given. It has to come before the
        // first entry it should cover.
        f.raw(QStringLiteral("!=e"));
        f.entry(QStringLiteral("ev07-101.dds"), {{QStringLiteral("ev07"), QStringLiteral("EV07_101"), {}}},
                u8("1.0,EV07-101,PKP_Intercity,Lokomotywownia_Warszawa_Grochów,2018-04-12,ZNTK_Oleśnica,Jan_Kowalski,Piotr_Nowak"),
                icBlue, white);
        // The third name is the alternative picture. It is drawn with the same colours and shape
        // as the main one but with the Variant flag set.
        f.entry(QStringLiteral("ev07-145.dds"), {{QStringLiteral("ev07"), QStringLiteral("EV07_145"), QStringLiteral("EV07_145z")}},
                u8("1.1,EV07-145,PKP_Intercity,Lokomotywownia_Kraków_Prokocim,2019-10-03,Newag_Nowy_Sącz,Jan_Kowalski,Anna_Wiśniewska"),
                icBlue, red);
        // One livery for two models: the line becomes "ev07-203.tga=ev07,EV07_203=ev07p,EV07P_203"
        // followed by the description. demo_towarowy uses this livery with the second model,
        // ev07p. The .tga suffix is kept for the livery file too.
        f.entry(QStringLiteral("ev07-203.tga"),
                {{QStringLiteral("ev07"), QStringLiteral("EV07_203"), {}}, {QStringLiteral("ev07p"), QStringLiteral("EV07P_203"), {}}},
                u8("1.0,EV07-203,PKP_Cargo,Lokomotywownia_Tarnowskie_Góry,2016-07-21,ZNTK_Mińsk_Mazowiecki,Tomasz_Zieliński,_"),
                QColor(95, 105, 95), yellow);
        // Has the shape of an entry, equals sign and comma included, but starts with "#". A reader
        // that looks only for "=" would take it for a vehicle; no livery file or picture exists
        // for it.
        f.raw(QStringLiteral("# ev07-999=ev07,EV07_999 (malowanie wycofane)"));
        // No suffix on the livery, so the catalogue shows the bare name while liveryFile creates
        // ev07-330.dds. The description stops after three of the eight fields named in the heading
        // line.
        f.entry(QStringLiteral("ev07-330"), {{QStringLiteral("ev07"), QStringLiteral("EV07_330"), {}}},
                QStringLiteral("0.9,EV07-330,PKP_Cargo"), QColor(20, 105, 65), yellow);
        // Marks what follows as archived. It stands behind the current liveries, so that just
        // ev07-005 is affected in this folder.
        f.raw(QStringLiteral("$a"));
        // The final true asks for a blank before the "//". The two "_" fields at the end stand for
        // unknown values, which is different from leaving the fields out.
        f.entry(QStringLiteral("ev07-005.dds"), {{QStringLiteral("ev07"), QStringLiteral("EV07_005"), QStringLiteral("EV07_005d")}},
                u8("0.5,EV07-005,PKP,Lokomotywownia_Olsztyn,1998-05-02,ZNTK_Oleśnica,_,_"), QColor(25, 90, 60),
                QColor(205, 205, 205), true);
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("PKP"), QStringLiteral("ET22")};
        ModelDef m = model(QStringLiteral("et22"), TMiniKind::Electric, 19.24,
                           physics(u8("ET22 – lokomotywa elektryczna towarowa"), QStringLiteral("ET22"), QStringLiteral("120000"),
                                   QStringLiteral("125"), QStringLiteral("19.24"), QStringLiteral("7"), QStringLiteral("Electric"),
                                   QStringLiteral("ElectricSeriesMotor"), 103));
        // A second coupler value gives the two ends of the locomotive different settings. It is
        // set before the model is appended, since Models holds a copy.
        m.Physics.FlagB = QStringLiteral("3");
        m.Physics.ControlB = QStringLiteral("Pneumatic");
        f.Models << m;
        f.raw(QStringLiteral("!=e"));
        f.entry(QStringLiteral("et22-1047.dds"), {{QStringLiteral("et22"), QStringLiteral("ET22_1047"), {}}},
                u8("1.0,ET22-1047,PKP_Cargo,Lokomotywownia_Katowice,2020-02-14,Pafawag_Wrocław,Marek_Lewandowski,Marek_Lewandowski"),
                QColor(60, 100, 60), yellow);
        f.entry(QStringLiteral("et22-1120.dds"), {{QStringLiteral("et22"), QStringLiteral("ET22_1120"), {}}},
                u8("1.0,ET22-1120,PKP_Cargo,Lokomotywownia_Gdynia,2017-11-30,ZNLE_Gliwice,Marek_Lewandowski,_"), QColor(170, 60, 40),
                white);
        // Another line that is no entry, this time starting with "@". The equals sign sits inside
        // ordinary text.
        f.raw(QStringLiteral("@ malowanie testowe w przygotowaniu: et22-1200=et22,ET22_1200"));
        // The alternative name ET22_2001x is the one miniLeftOut suppresses. The description has
        // seven fields instead of eight, so the last one is missing rather than given as "_".
        f.entry(QStringLiteral("et22-2001.dds"), {{QStringLiteral("et22"), QStringLiteral("ET22_2001"), QStringLiteral("ET22_2001x")}},
                u8("1.2,ET22-2001,DB_Cargo_Polska,Zabrze,2021-06-01,Newag_Gliwice,Ewa_Kamińska"), QColor(200, 30, 30), white);
        // The description is a single field without commas, with neither a version number nor an
        // owner to split off.
        f.entry(QStringLiteral("et22-555.dds"), {{QStringLiteral("et22"), QStringLiteral("ET22_555"), {}}},
                u8("ET22-555_w_malowaniu_zielonym"), QColor(30, 110, 50), QColor(220, 220, 220));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("PKP"), QStringLiteral("EP09")};
        f.Models << model(QStringLiteral("ep09"), TMiniKind::Electric, 16.74,
                          physics(u8("EP09 – lokomotywa elektryczna pasażerska dużych prędkości"), QStringLiteral("EP09"),
                                  QStringLiteral("84000"), QStringLiteral("160"), QStringLiteral("16.74"), QStringLiteral("99"),
                                  QStringLiteral("Pneumatic"), QStringLiteral("ElectricSeriesMotor"), 104));
        f.entry(QStringLiteral("ep09-012.dds"), {{QStringLiteral("ep09"), QStringLiteral("EP09_012"), {}}},
                u8("1.0,EP09-012,PKP_Intercity,Lokomotywownia_Warszawa_Olszynka,2019-03-11,ZNTK_Mińsk_Mazowiecki,Anna_Wiśniewska,Anna_Wiśniewska"),
                yellow, red);
        f.entry(QStringLiteral("ep09-047.dds"), {{QStringLiteral("ep09"), QStringLiteral("EP09_047"), {}}},
                u8("1.0,EP09-047,PKP_Intercity,Lokomotywownia_Kraków,2021-08-19,Pesa_Bydgoszcz,Anna_Wiśniewska,_"), icBlue, white);
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Spalinowe"), QStringLiteral("SM42")};
        ModelDef m = model(QStringLiteral("sm42"), TMiniKind::Diesel, 14.24,
                           physics(u8("SM42 – lokomotywa spalinowa manewrowa"), QStringLiteral("SM42"), QStringLiteral("74000"),
                                   QStringLiteral("90"), QStringLiteral("14.24"), QStringLiteral("7"), QStringLiteral("Diesel"),
                                   QStringLiteral("DieselElectric"), 105));
        // Puts the mass key on a line of its own in the physics file, while the Param section is
        // still open. A reader that treats a line end as the end of a section would lose the mass.
        m.Physics.MassOnNextLine = true;
        f.Models << m;
        f.raw(QStringLiteral("!=s"));
        f.entry(QStringLiteral("sm42-1001.dds"), {{QStringLiteral("sm42"), QStringLiteral("SM42_1001"), {}}},
                u8("1.0,SM42-1001,PKP_Cargo,Lokomotywownia_Ostrów_Wielkopolski,2015-09-09,Fablok_Chrzanów,Krzysztof_Wójcik,Krzysztof_Wójcik"),
                QColor(230, 170, 40), red);
        f.entry(QStringLiteral("sm42-2001.dds"), {{QStringLiteral("sm42"), QStringLiteral("SM42_2001"), {}}},
                u8("1.0,SM42-2001,PKP_Intercity,Lokomotywownia_Warszawa,2018-01-25,Newag,Krzysztof_Wójcik,_"), icBlue, white);
        f.entry(QStringLiteral("sm42-1222"), {{QStringLiteral("sm42"), QStringLiteral("SM42_1222"), {}}},
                u8("1.1,SM42-1222,CTL_Logistics,Bocznica_Tarnobrzeg,2016-12-05,ZNTK_Poznań,Krzysztof_Wójcik,Paweł_Kowalczyk"),
                QColor(250, 110, 20), QColor(40, 40, 40));
        // The description starts with the designation instead of a version number, so its first
        // field cannot be taken for a version without looking at it.
        f.entry(QStringLiteral("sm42-pkm.dds"), {{QStringLiteral("sm42"), QStringLiteral("SM42_PKM"), {}}},
                QStringLiteral("SM42-pkm,Pomorska_Kolej"), QColor(200, 30, 50), white);
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Spalinowe"), QStringLiteral("st44")};
        f.Models << model(QStringLiteral("st44"), TMiniKind::Diesel, 17.55,
                          physics(u8("ST44 – lokomotywa spalinowa towarowa"), QStringLiteral("ST44"), QStringLiteral("116000"),
                                  QStringLiteral("100"), QStringLiteral("17.55"), QStringLiteral("3"), QStringLiteral("Diesel"),
                                  QStringLiteral("DieselElectric"), 106));
        f.raw(QStringLiteral("!=s"));
        f.entry(QStringLiteral("st44-1201.dds"), {{QStringLiteral("st44"), QStringLiteral("ST44_1201"), {}}},
                u8("1.0,ST44-1201,PKP_Cargo,Lokomotywownia_Łuków,2014-06-30,ZNTK_Poznań,Grzegorz_Mazur,Grzegorz_Mazur"),
                QColor(40, 110, 60), yellow);
        f.entry(QStringLiteral("st44-2005.dds"), {{QStringLiteral("st44"), QStringLiteral("ST44_2005"), {}}},
                u8("1.0,ST44-2005,Orlen_KolTrans,Płock,2019-02-02,ZNTK_Poznań,Grzegorz_Mazur,_"), QColor(150, 30, 30), white);
        // Starts with "*" and has no equals sign, one more form of line that must be passed over.
        f.raw(u8("* uwaga: ST44-3000 tylko w malowaniu szarym"));
        f.entry(QStringLiteral("st44-3000.dds"), {{QStringLiteral("st44"), QStringLiteral("ST44_3000"), {}}},
                u8("0.8,ST44-3000,Lotos_Kolej,Gdańsk,2012-09-14,Newag,Grzegorz_Mazur,Barbara_Jankowska"), QColor(80, 80, 80),
                QColor(240, 160, 20));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Spalinowe"), QStringLiteral("SU45")};
        ModelDef m = model(QStringLiteral("su45"), TMiniKind::Diesel, 19.24,
                           physics(u8("SU45 – lokomotywa spalinowa pasażerska"), QStringLiteral("SU45"), QStringLiteral("105000"),
                                   QStringLiteral("120"), QStringLiteral("19.24"), QStringLiteral("67"), QStringLiteral("Diesel"),
                                   QStringLiteral("DieselElectric"), 107));
        // This vehicle gets no .mmd file, unlike the other diesel locomotives in the table.
        m.Mmd = false;
        f.Models << m;
        f.raw(QStringLiteral("!=s"));
        f.entry(QStringLiteral("su45-120.dds"), {{QStringLiteral("su45"), QStringLiteral("SU45_120"), {}}},
                u8("1.0,SU45-120,PKP_Przewozy_Regionalne,Lokomotywownia_Kielce,2013-03-03,ZNTK_Poznań,Dariusz_Krawczyk,_"),
                QColor(200, 60, 40), white);
        f.entry(QStringLiteral("su45-205.dds"), {{QStringLiteral("su45"), QStringLiteral("SU45_205"), {}}},
                u8("1.0,SU45-205,PKP_Intercity,Lokomotywownia_Szczecin,2017-05-17,ZNTK_Poznań,Dariusz_Krawczyk,Dariusz_Krawczyk"),
                icBlue, white);
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Ezt"), QStringLiteral("EN57")};
        ModelDef ra = model(QStringLiteral("en57ra"), TMiniKind::EmuHead, 20.7,
                            physics(u8("EN57 – wagon rozrządczy ra (kabina A)"), QStringLiteral("EN57ra"), QStringLiteral("37000"),
                                    QStringLiteral("110"), QStringLiteral("20.7"), QStringLiteral("15"), QStringLiteral("EZT"),
                                    QString(), 108));
        // The two ends differ: 15 at the cab end and -31 towards the middle of the unit. The rear
        // part below has the same two values the other way round.
        ra.Physics.FlagB = QStringLiteral("-31");
        ra.Physics.ControlB = QStringLiteral("EZT");
        ra.Physics.LoadAccepted = QStringLiteral("Pasazerowie");
        ra.Physics.MaxLoad = QStringLiteral("56");
        ra.Physics.LoadQ = QStringLiteral("pcs");
        ra.Physics.Doors = true;
        ModelDef s = model(QStringLiteral("en57s"), TMiniKind::EmuMiddle, 21.0,
                           physics(u8("EN57 – wagon silnikowy s"), QStringLiteral("EN57s"), QStringLiteral("56000"), QStringLiteral("110"),
                                   QStringLiteral("21.0"), QStringLiteral("-31"), QStringLiteral("EZT"),
                                   QStringLiteral("ElectricSeriesMotor"), 109));
        s.Physics.FlagB = QStringLiteral("-31");
        s.Physics.ControlB = QStringLiteral("EZT");
        s.Physics.LoadAccepted = QStringLiteral("Pasazerowie");
        s.Physics.MaxLoad = QStringLiteral("76");
        s.Physics.LoadQ = QStringLiteral("pcs");
        s.Physics.Doors = true;
        // Copied only after ra is complete, so the second control type, the load fields and the
        // doors carry over. Anything added to ra below this line would be missing from rb.
        ModelDef rb = ra;
        rb.Name = QStringLiteral("en57rb");
        rb.Kind = TMiniKind::EmuTail;
        rb.Physics.Title = u8("EN57 – wagon rozrządczy rb (kabina B)");
        rb.Physics.Type = QStringLiteral("EN57rb");
        // The coupler values of ra are exchanged here: ra has 15 and -31, rb has -31 and 15, so
        // that the ends with -31 face the middle part. The seed is replaced as well.
        rb.Physics.FlagA = QStringLiteral("-31");
        rb.Physics.FlagB = QStringLiteral("15");
        rb.Physics.Seed = 110;
        f.Models << ra << s << rb;
        f.raw(u8("// EN57 – trzyczłonowy elektryczny zespół trakcyjny; człony w kolejności ra, s, rb"));
        f.raw(QStringLiteral("!=z"));
        // The number equals the parts of one unit. The loop below therefore emits the entries in
        // runs of three, ra, s, rb, without another line in between.
        f.raw(QStringLiteral("^3"));
        // Three units with their shared data; the parts are multiplied out below. The texts are
        // plain char pointers, and the fields that may hold Polish letters go through u8, while
        // number and date are plain ASCII.
        const struct
        {
            const char *number, *owner, *depot, *date, *works;
            QColor body, stripe;
        } units[] = {
            {"1001", "Koleje_Mazowieckie", "Sekcja_Warszawa_Grochów", "2019-05-14", "ZNTK_Mińsk_Mazowiecki", white, QColor(40, 130, 60)},
            {"1500", "Przewozy_Regionalne", "Sekcja_Radom", "2016-10-22", "Pesa_Bydgoszcz", white, QColor(40, 80, 160)},
            {"0850", "PKP", "Lokomotywownia_Warszawa_Olszynka", "1999-04-01", "Pafawag_Wrocław", QColor(40, 110, 70),
             QColor(230, 210, 150)},
        };
        // Three units times three parts give nine entries. The unit must be the outer loop: with
        // the loops exchanged, the parts of one unit would no longer stand next to each other.
        for (const auto &unit : units) {
            for (const char *part : {"ra", "s", "rb"}) {
                const QString number = QString::fromLatin1(unit.number), p = QString::fromLatin1(part);
                // For number 1001 and part ra this gives the livery en57-1001ra.dds, the model
                // en57ra and the picture EN57_1001ra. Unit 0850 is written without the suffix,
                // which liveryFile adds again for the file name.
                f.entry(QStringLiteral("en57-%1%2%3").arg(number, p, number == QLatin1String("0850") ? QString() : QStringLiteral(".dds")),
                        {{QStringLiteral("en57") + p, QStringLiteral("EN57_%1%2").arg(number, p), {}}},
                        QStringLiteral("1.0,EN57-%1%2,%3,%4,%5,%6,Michał_Szymański,Michał_Szymański")
                            .arg(number, p, u8(unit.owner), u8(unit.depot), QString::fromLatin1(unit.date), u8(unit.works)),
                        unit.body, unit.stripe);
            }
        }
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Ezt"), QStringLiteral("ED72")};
        ModelDef ra = model(QStringLiteral("ed72ra"), TMiniKind::EmuHead, 21.5,
                            physics(u8("ED72 – człon ra"), QStringLiteral("ED72ra"), QStringLiteral("58000"), QStringLiteral("120"),
                                    QStringLiteral("21.5"), QStringLiteral("15"), QStringLiteral("EZT"),
                                    QStringLiteral("ElectricSeriesMotor"), 111));
        ra.Physics.FlagB = QStringLiteral("-31");
        ra.Physics.ControlB = QStringLiteral("EZT");
        ra.Physics.LoadAccepted = QStringLiteral("Pasazerowie");
        ra.Physics.MaxLoad = QStringLiteral("64");
        ra.Physics.LoadQ = QStringLiteral("pcs");
        // Taken over from the finished ra, including the engine, so both parts of this unit are
        // powered. Name, shape, title, type, couplers and seed are then replaced.
        ModelDef rb = ra;
        rb.Name = QStringLiteral("ed72rb");
        rb.Kind = TMiniKind::EmuTail;
        rb.Physics.Title = u8("ED72 – człon rb");
        rb.Physics.Type = QStringLiteral("ED72rb");
        rb.Physics.FlagA = QStringLiteral("-31");
        rb.Physics.FlagB = QStringLiteral("15");
        rb.Physics.Seed = 112;
        f.Models << ra << rb;
        f.raw(QStringLiteral("!=z"));
        // Units of two parts, so the entries below come in pairs, ra before rb, for 004 and then
        // for 020.
        f.raw(QStringLiteral("^2"));
        f.entry(QStringLiteral("ed72-004ra.dds"), {{QStringLiteral("ed72ra"), QStringLiteral("ED72_004ra"), {}}},
                u8("1.0,ED72-004ra,Koleje_Mazowieckie,Sekcja_Siedlce,2018-03-09,ZNTK_Mińsk_Mazowiecki,Joanna_Pawlak,_"),
                QColor(200, 200, 190), red);
        f.entry(QStringLiteral("ed72-004rb.dds"), {{QStringLiteral("ed72rb"), QStringLiteral("ED72_004rb"), {}}},
                u8("1.0,ED72-004rb,Koleje_Mazowieckie,Sekcja_Siedlce,2018-03-09,ZNTK_Mińsk_Mazowiecki,Joanna_Pawlak,_"),
                QColor(200, 200, 190), red);
        f.entry(QStringLiteral("ed72-020ra.dds"), {{QStringLiteral("ed72ra"), QStringLiteral("ED72_020ra"), {}}},
                u8("1.0,ED72-020ra,Przewozy_Regionalne,Sekcja_Gdynia,2015-08-08,ZNTK_Mińsk_Mazowiecki,Joanna_Pawlak,Joanna_Pawlak"),
                yellow, QColor(40, 40, 120));
        f.entry(QStringLiteral("ed72-020rb.dds"), {{QStringLiteral("ed72rb"), QStringLiteral("ED72_020rb"), {}}},
                u8("1.0,ED72-020rb,Przewozy_Regionalne,Sekcja_Gdynia,2015-08-08,ZNTK_Mińsk_Mazowiecki,Joanna_Pawlak,Joanna_Pawlak"),
                yellow, QColor(40, 40, 120));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Ezt"), QStringLiteral("SN84")};
        ModelDef m = model(QStringLiteral("sn84"), TMiniKind::Railbus, 24.0,
                           physics(u8("SN84 – szynobus spalinowy"), QStringLiteral("SN84"), QStringLiteral("48000"), QStringLiteral("120"),
                                   QStringLiteral("24.0"), QStringLiteral("7"), QStringLiteral("SN"), QStringLiteral("DieselEngine"), 113));
        // Passengers are counted in pieces, so LoadQ has to be changed from its default of tonnes
        // along with the limit. The same three settings return for the coaches.
        m.Physics.LoadAccepted = QStringLiteral("Pasazerowie");
        m.Physics.MaxLoad = QStringLiteral("62");
        m.Physics.LoadQ = QStringLiteral("pcs");
        m.Physics.Doors = true;
        f.Models << m;
        f.raw(QStringLiteral("!=a"));
        f.entry(QStringLiteral("sn84-001.dds"), {{QStringLiteral("sn84"), QStringLiteral("SN84_001"), QStringLiteral("SN84_001b")}},
                u8("1.0,SN84-001,Przewozy_Regionalne,Sekcja_Radom,2020-11-11,Pesa_Bydgoszcz,Łukasz_Grabowski,Łukasz_Grabowski"),
                QColor(220, 30, 40), white);
        f.entry(QStringLiteral("sn84-007.dds"), {{QStringLiteral("sn84"), QStringLiteral("SN84_007"), {}}},
                u8("1.0,SN84-007,Koleje_Śląskie,Sekcja_Katowice,2021-01-20,Pesa_Bydgoszcz,Łukasz_Grabowski,_"), yellow,
                QColor(40, 120, 60));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Osobowe"), QStringLiteral("111A")};
        ModelDef m = model(QStringLiteral("111a"), TMiniKind::Coach, 24.5,
                           physics(u8("111A – wagon osobowy klasy 2"), QStringLiteral("111A"), QStringLiteral("39000"),
                                   QStringLiteral("160"), QStringLiteral("24.5"), QStringLiteral("83"), QStringLiteral("Pneumatic"),
                                   QString(), 114));
        m.Physics.LoadAccepted = QStringLiteral("Pasazerowie");
        m.Physics.MaxLoad = QStringLiteral("66");
        m.Physics.LoadQ = QStringLiteral("pcs");
        m.Physics.Doors = true;
        f.Models << m;
        f.raw(u8("// wagony klasy 2 – kategoria z pierwszej litery miniatury"));
        // With "*" the category is not fixed but comes from the first letter of the picture name:
        // B_111a_PKP gives B. In folders with this line the picture names thus carry meaning and
        // cannot be chosen freely.
        f.raw(QStringLiteral("!=*"));
        f.entry(QStringLiteral("111a-pkp-b.dds"), {{QStringLiteral("111a"), QStringLiteral("B_111a_PKP"), {}}},
                u8("1.0,Bdnu_50_51_20-40_123-4,PKP_Intercity,Warszawa_Grochów,2018-08-08,Pafawag_Wrocław,Agnieszka_Dąbrowska,_"),
                QColor(30, 100, 60), white);
        f.entry(QStringLiteral("111a-ic-b.dds"), {{QStringLiteral("111a"), QStringLiteral("B_111a_IC"), QStringLiteral("B_111a_IC_nr")}},
                u8("1.1,Bdnu_61_51_20-70_456-1,PKP_Intercity,Kraków_Płaszów,2020-04-04,Pesa_Bydgoszcz,Agnieszka_Dąbrowska,Agnieszka_Dąbrowska"),
                icBlue, white);
        // The picture name begins with a small b, while the others in this folder begin with a
        // capital. Under the "*" rule the letter reaches the reader in that form.
        f.entry(QStringLiteral("111a-pr-b.tga"), {{QStringLiteral("111a"), QStringLiteral("b_111a_PR"), {}}},
                u8("1.0,Bdhpumn_50_51_20-29_301-7,Przewozy_Regionalne,Radom,2016-02-29,ZNTK_Mińsk_Mazowiecki,Agnieszka_Dąbrowska,_"),
                QColor(60, 60, 140), yellow);
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Osobowe"), QStringLiteral("112A")};
        ModelDef m = model(QStringLiteral("112a"), TMiniKind::Coach, 24.5,
                           physics(u8("112A – wagon osobowy klasy 1"), QStringLiteral("112A"), QStringLiteral("40500"),
                                   QStringLiteral("160"), QStringLiteral("24.5"), QStringLiteral("83"), QStringLiteral("Pneumatic"),
                                   QString(), 115));
        m.Physics.LoadAccepted = QStringLiteral("Pasazerowie");
        m.Physics.MaxLoad = QStringLiteral("54");
        m.Physics.LoadQ = QStringLiteral("pcs");
        m.Physics.Doors = true;
        f.Models << m;
        f.raw(QStringLiteral("!=*"));
        f.entry(QStringLiteral("112a-ic-a.dds"), {{QStringLiteral("112a"), QStringLiteral("A_112a_IC"), {}}},
                u8("1.0,Adnu_61_51_19-70_101-3,PKP_Intercity,Warszawa_Olszynka,2019-09-19,Pesa_Bydgoszcz,Agnieszka_Dąbrowska,_"),
                icBlue, yellow);
        f.entry(QStringLiteral("112a-pkp-a.dds"), {{QStringLiteral("112a"), QStringLiteral("A_112a_PKP"), {}}},
                u8("1.0,Adnu_50_51_19-40_077-0,PKP,Warszawa_Grochów,2010-10-10,Pafawag_Wrocław,Agnieszka_Dąbrowska,_"),
                QColor(30, 100, 60), yellow);
        f.entry(QStringLiteral("112a-tlk-a.dds"), {{QStringLiteral("112a"), QStringLiteral("A_112a_TLK"), QStringLiteral("A_112a_TLK2")}},
                u8("1.1,Adnu_61_51_19-70_210-8,PKP_Intercity_TLK,Gdynia_Grabówek,2021-12-01,ZNTK_Mińsk_Mazowiecki,Agnieszka_Dąbrowska,Ewa_Kamińska"),
                QColor(40, 50, 110), QColor(230, 230, 230));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Osobowe"), QStringLiteral("WRmnouz")};
        // Has a shape of its own, and its pictures begin with W, so the "*" rule puts it into a
        // different category from the coaches. The Doors setting stays false, unlike for the 111A
        // and 112A.
        ModelDef m = model(QStringLiteral("wrmnouz"), TMiniKind::Dining, 24.5,
                           physics(u8("WRmnouz – wagon restauracyjny"), QStringLiteral("WRmnouz"), QStringLiteral("45000"),
                                   QStringLiteral("160"), QStringLiteral("24.5"), QStringLiteral("83"), QStringLiteral("Pneumatic"),
                                   QString(), 116));
        m.Physics.LoadAccepted = QStringLiteral("Pasazerowie");
        m.Physics.MaxLoad = QStringLiteral("42");
        m.Physics.LoadQ = QStringLiteral("pcs");
        f.Models << m;
        f.raw(QStringLiteral("!=*"));
        f.entry(QStringLiteral("wrmnouz-wars.dds"), {{QStringLiteral("wrmnouz"), QStringLiteral("W_WRmnouz_WARS"), {}}},
                u8("1.0,WRmnouz_61_51_88-70_003-5,WARS,Warszawa_Grochów,2019-07-07,ZNTK_Mińsk_Mazowiecki,Zofia_Wieczorek,_"),
                QColor(140, 30, 40), white);
        f.entry(QStringLiteral("wrmnouz-ic.dds"), {{QStringLiteral("wrmnouz"), QStringLiteral("W_WRmnouz_IC"), {}}},
                u8("1.0,WRmnouz_61_51_88-70_011-8,PKP_Intercity,Kraków_Płaszów,2021-03-30,Pesa_Bydgoszcz,Zofia_Wieczorek,Zofia_Wieczorek"),
                icBlue, red);
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Osobowe"), QStringLiteral("Bhp")};
        ModelDef m = model(QStringLiteral("bhp"), TMiniKind::Coach, 24.2,
                           physics(u8("Bhp – wagon osobowy starszego typu"), QStringLiteral("Bhp"), QStringLiteral("36000"),
                                   QStringLiteral("120"), QStringLiteral("24.2"), QStringLiteral("83"), QStringLiteral("Pneumatic"),
                                   QString(), 117));
        m.Physics.LoadAccepted = QStringLiteral("Pasazerowie");
        m.Physics.MaxLoad = QStringLiteral("80");
        m.Physics.LoadQ = QStringLiteral("pcs");
        f.Models << m;
        // Stands before the first entry, so the whole folder counts as archived. demo_archiwalny,
        // demo_zima and demo_towarowy still use these coaches.
        f.raw(QStringLiteral("$a"));
        f.raw(u8("// wagony wycofane z eksploatacji – zachowane dla starszych scenariuszy"));
        f.raw(QStringLiteral("!=*"));
        f.entry(QStringLiteral("bhp-pkp-1.dds"), {{QStringLiteral("bhp"), QStringLiteral("B_bhp_PKP1"), {}}},
                u8("0.7,Bhp_50_51_20-28_001-2,PKP,Radom,2004-04-04,ZNTK_Mińsk_Mazowiecki,_,_"), QColor(30, 90, 60), QColor(30, 90, 60));
        f.entry(QStringLiteral("bhp-pkp-2.dds"), {{QStringLiteral("bhp"), QStringLiteral("B_bhp_PKP2"), {}}},
                u8("0.7,Bhp_50_51_20-28_014-5,PKP,Skarżysko-Kamienna,2004-04-04,ZNTK_Mińsk_Mazowiecki,_,_"), QColor(35, 95, 70),
                QColor(200, 190, 150));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Towarowe"), QStringLiteral("Eaos")};
        ModelDef m = model(QStringLiteral("eaos"), TMiniKind::OpenWagon, 14.04,
                           physics(u8("Eaos – wagon węglarka czteroosiowa"), QStringLiteral("Eaos"), QStringLiteral("22500"),
                                   QStringLiteral("100"), QStringLiteral("14.04"), QStringLiteral("3"), QStringLiteral("Pneumatic"),
                                   QString(), 118));
        // The load data come from the included file, so LoadAccepted and MaxLoad stay empty here.
        // The words after the file name fill its parameters: (p1) becomes 60 and (p2) the list of
        // loads, which must contain no blanks because a blank ends a parameter.
        m.Physics.Includes << QStringLiteral("include wagon_e_ladunek.fiz 60 Wegiel,Kruszywo,Piasek,Buraki,Drewno end");
        // A comment line put through the same list, which places it in the physics text next to
        // the include.
        m.Physics.Includes << u8("// parametry ładunku podane w pliku wspólnym dla węglarek");
        f.Models << m;
        // The included file itself includes wagon_hamulec_towarowy.fiz, so a reader has to follow
        // includes to a second level. Both files are written beside the model, and the names must
        // match the include lines.
        f.ExtraFiles << qMakePair(QStringLiteral("wagon_e_ladunek.fiz"),
                                  u8("// Wspólne parametry ładunku węglarek serii E\n"
                                     "// (p1) – ładowność w tonach, (p2) – przyjmowane ładunki\n"
                                     "Load: MaxLoad=(p1) LoadQ=t LoadAccepted=(p2) OverLoadFactor=1.1 LoadSpeed=20 UnLoadSpeed=40\n"
                                     "include wagon_hamulec_towarowy.fiz end\n"));
        f.ExtraFiles << qMakePair(QStringLiteral("wagon_hamulec_towarowy.fiz"),
                                  u8("# wspólny hamulec wagonów towarowych\n"
                                     "Brake: BrakeValve=K NBpA=4 MBF=300 TBF=30 Size=14 MaxBP=3.8 BCN=1 BrakeDelays=GP\n"));
        f.raw(QStringLiteral("!=E"));
        f.entry(QStringLiteral("eaos-pkpc-1.dds"), {{QStringLiteral("eaos"), QStringLiteral("E_eaos_PKPC_1"), QStringLiteral("E_eaos_PKPC_1w")}},
                u8("1.0,Eaos_31_51_533_1_001-2,PKP_Cargo,Katowice,2017-03-03,ZNTK_Ostrów,Paweł_Kowalczyk,_"), QColor(90, 70, 50),
                QColor(60, 40, 30));
        f.entry(QStringLiteral("eaos-pkpc-2.dds"), {{QStringLiteral("eaos"), QStringLiteral("E_eaos_PKPC_2"), {}}},
                u8("1.0,Eaos_31_51_533_1_045-9,PKP_Cargo,Gliwice,2018-05-05,ZNTK_Ostrów,Paweł_Kowalczyk,_"), QColor(100, 60, 40),
                QColor(70, 45, 30));
        f.entry(QStringLiteral("eaos-ctl.dds"), {{QStringLiteral("eaos"), QStringLiteral("E_eaos_CTL"), {}}},
                u8("1.0,Eaos_31_51_533_8_212-0,CTL_Logistics,Tarnobrzeg,2019-01-15,ZNTK_Ostrów,Paweł_Kowalczyk,Paweł_Kowalczyk"),
                QColor(60, 60, 60), QColor(250, 110, 20));
        // Comment line with an equals sign, a comma and a picture name. No bitmap is drawn for
        // that name, so taking the line for an entry would leave a vehicle without a picture.
        f.raw(QStringLiteral("// eaos-lotos=eaos,E_eaos_LOTOS  (komentarz z '=' nie jest wpisem)"));
        f.entry(QStringLiteral("eaos-dbc.dds"), {{QStringLiteral("eaos"), QStringLiteral("E_eaos_DBC"), {}}},
                u8("1.0,Eaos_31_51_533_6_130-4,DB_Cargo_Polska,Zabrze,2020-10-10,ZNTK_Ostrów,Paweł_Kowalczyk,_"), QColor(160, 40, 30),
                QColor(90, 30, 20));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Towarowe"), QStringLiteral("Zaes")};
        // Mass and top speed are passed empty, so neither key appears in the main file. They
        // arrive by way of the include below.
        ModelDef m = model(QStringLiteral("zaes"), TMiniKind::Tank, 12.94,
                           physics(u8("Zaes – wagon cysterna na produkty naftowe"), QStringLiteral("Zaes"), QString(), QString(),
                                   QStringLiteral("12.94"), QStringLiteral("3"), QStringLiteral("Pneumatic"), QString(), 119));
        m.Physics.LoadAccepted = QStringLiteral("Paliwo");
        m.Physics.MaxLoad = QStringLiteral("60");
        m.Physics.LoadQ = QStringLiteral("m3");
        // Inside the included file "M=(p1) Vmax=(p2)" turns into M=24500 and Vmax=100. The order
        // of the two numbers matters, since parameters are matched by position.
        m.Physics.Includes << QStringLiteral("include cysterna_wspolne.fiz 24500 100 end");
        f.Models << m;
        f.ExtraFiles << qMakePair(QStringLiteral("cysterna_wspolne.fiz"),
                                  u8("// Parametry wspólne cystern: (p1) masa własna [kg], (p2) prędkość maksymalna [km/h]\n"
                                     "Param. Category=car M=(p1) Vmax=(p2)\n"
                                     "# dalsze dane w pliku głównym\n"));
        f.raw(QStringLiteral("!=Z"));
        f.entry(QStringLiteral("zaes-orlen.dds"), {{QStringLiteral("zaes"), QStringLiteral("Z_zaes_ORLEN"), {}}},
                u8("1.0,Zaes_33_51_784_0_120-1,Orlen_KolTrans,Płock,2018-06-06,Wagony_Świdnica,Bartosz_Zając,_"), QColor(40, 40, 40),
                QColor(240, 140, 20));
        f.entry(QStringLiteral("zaes-lotos.dds"), {{QStringLiteral("zaes"), QStringLiteral("Z_zaes_LOTOS"), {}}},
                u8("1.0,Zaes_33_51_784_2_033-5,Lotos_Kolej,Gdańsk,2019-09-09,Wagony_Świdnica,Bartosz_Zając,Bartosz_Zając"),
                QColor(200, 200, 200), QColor(40, 90, 170));
        // Three fields are "_" and the last ones are missing altogether, so this entry shows both
        // ways of having no value.
        f.entry(QStringLiteral("zaes-szary.dds"), {{QStringLiteral("zaes"), QStringLiteral("Z_zaes_szary"), {}}},
                QStringLiteral("0.9,Zaes,_,_,_"), QColor(130, 130, 130), QColor(90, 90, 90));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Towarowe"), QStringLiteral("Sgs")};
        ModelDef m = model(QStringLiteral("sgs"), TMiniKind::Flat, 19.64,
                           physics(u8("Sgs – wagon platforma do przewozu kontenerów"), QStringLiteral("Sgs"), QStringLiteral("21000"),
                                   QStringLiteral("100"), QStringLiteral("19.64"), QStringLiteral("3"), QStringLiteral("Pneumatic"),
                                   QString(), 120));
        // Two container kinds counted in pieces, with a limit of 3. A load count in a scenario
        // therefore means containers here and not tonnes.
        m.Physics.LoadAccepted = QStringLiteral("Kontener20,Kontener40");
        m.Physics.MaxLoad = QStringLiteral("3");
        m.Physics.LoadQ = QStringLiteral("pcs");
        // The second vehicle of the table without a .mmd file, here a wagon with a regular physics
        // file.
        m.Mmd = false;
        f.Models << m;
        f.raw(QStringLiteral("!=*"));
        f.entry(QStringLiteral("sgs-pkpc.dds"), {{QStringLiteral("sgs"), QStringLiteral("S_sgs_PKPC"), QStringLiteral("S_sgs_PKPC_pusty")}},
                u8("1.0,Sgs_31_51_455_3_101-2,PKP_Cargo,Poznań_Franowo,2020-02-20,Tabor_Dębica,Oliwia_Sikora,_"), QColor(70, 70, 80),
                QColor(200, 40, 40));
        f.entry(QStringLiteral("sgs-cl.dds"), {{QStringLiteral("sgs"), QStringLiteral("S_sgs_CL"), {}}},
                u8("1.0,Sgs_31_51_455_3_222-6,PCC_Intermodal,Gliwice,2021-04-14,Tabor_Dębica,Oliwia_Sikora,Oliwia_Sikora"),
                QColor(70, 70, 80), QColor(40, 100, 180));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Towarowe"), QStringLiteral("Falns")};
        ModelDef m = model(QStringLiteral("falns"), TMiniKind::Hopper, 15.74,
                           physics(u8("Falns – wagon samowyładowczy"), QStringLiteral("Falns"), QStringLiteral("25000"),
                                   QStringLiteral("100"), QStringLiteral("15.74"), QStringLiteral("3"), QStringLiteral("Pneumatic"),
                                   QString(), 121));
        m.Physics.LoadAccepted = QStringLiteral("Wegiel,Kruszywo,Zboze");
        // The limit has a fraction, so it must be read as a real number. LoadQ is not set and
        // stays at its default of tonnes.
        m.Physics.MaxLoad = QStringLiteral("62.5");
        f.Models << m;
        f.raw(QStringLiteral("!=F"));
        f.entry(QStringLiteral("falns-pkpc.dds"), {{QStringLiteral("falns"), QStringLiteral("F_falns_PKPC"), {}}},
                u8("1.0,Falns_31_51_664_0_101-3,PKP_Cargo,Szczecin_Port,2016-06-16,Wagony_Świdnica,Kamil_Duda,_"), QColor(80, 60, 50),
                QColor(150, 150, 150));
        f.entry(QStringLiteral("falns-ctl.dds"), {{QStringLiteral("falns"), QStringLiteral("F_falns_CTL"), {}}},
                u8("1.0,Falns_31_51_664_8_017-5,CTL_Logistics,Tarnobrzeg,2017-07-17,Wagony_Świdnica,Kamil_Duda,Kamil_Duda"),
                QColor(70, 70, 70), QColor(250, 110, 20));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Towarowe"), QStringLiteral("Gags")};
        ModelDef m = model(QStringLiteral("gags"), TMiniKind::Covered, 16.52,
                           physics(u8("Gags – wagon kryty"), QStringLiteral("Gags"), QStringLiteral("27000"), QStringLiteral("100"),
                                   QStringLiteral("16.52"), QStringLiteral("3"), QStringLiteral("Pneumatic"), QString(), 122));
        m.Physics.LoadAccepted = QStringLiteral("Zboze,Cement");
        m.Physics.MaxLoad = QStringLiteral("40.9");
        f.Models << m;
        f.raw(QStringLiteral("!=G"));
        f.entry(QStringLiteral("gags-pkpc.dds"), {{QStringLiteral("gags"), QStringLiteral("G_gags_PKPC"), {}}},
                u8("1.0,Gags_21_51_150_2_301-1,PKP_Cargo,Lublin,2015-05-15,Zastal_Zielona_Góra,Kamil_Duda,_"), QColor(110, 60, 40),
                QColor(200, 200, 200));
        f.entry(QStringLiteral("gags-pkp.dds"), {{QStringLiteral("gags"), QStringLiteral("G_gags_PKP"), {}}},
                u8("0.9,Gags_21_51_150_0_004-7,PKP,Lublin,2008-08-08,Zastal_Zielona_Góra,_,_"), QColor(100, 55, 35),
                QColor(170, 170, 160));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Inne"), QStringLiteral("Drezyna")};
        ModelDef m = model(QStringLiteral("wm15"), TMiniKind::Draisine, 6.0,
                           physics(u8("WM15 – drezyna motorowa"), QStringLiteral("WM15"), QStringLiteral("9000"), QStringLiteral("60"),
                                   QStringLiteral("6.0"), QStringLiteral("-3"), QStringLiteral("Mechanical"),
                                   QStringLiteral("DieselEngine"), 123));
        f.Models << m;
        f.raw(QStringLiteral("!=d"));
        f.entry(QStringLiteral("wm15-pkp.dds"), {{QStringLiteral("wm15"), QStringLiteral("d_wm15_PKP"), {}}},
                u8("1.0,WM15-212,PKP_PLK,Zakład_Linii_Kolejowych_Radom,2014-04-14,Zakłady_Mechaniczne_Bumar,Wojciech_Kubiak,_"),
                yellow, QColor(40, 40, 40));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Inne"), QStringLiteral("Pomiarowy")};
        ModelDef m = model(QStringLiteral("pomiarowy"), TMiniKind::WorkCar, 16.0,
                           physics(u8("Wagon pomiarowy – fizyka uproszczona (dumb)"), QStringLiteral("Pomiarowy"),
                                   QStringLiteral("32000"), QStringLiteral("100"), QStringLiteral("16.0"), QStringLiteral("3"),
                                   QStringLiteral("Pneumatic"), QString(), 124));
        // The files are then named pomiarowydumb.fiz, .t3d and .mmd, while the catalogue names the
        // model pomiarowy. Scenarios write pomiarowydumb as the model, so a lookup has to try the
        // name with and without the suffix.
        m.Fiz = TFizKind::DumbOnly;
        f.Models << m;
        // Kept in the same folder with an ordinary physics file, so that one catalogue covers both
        // naming schemes.
        ModelDef z = model(QStringLiteral("zgarniacz"), TMiniKind::WorkCar, 14.0,
                           physics(u8("Zgarniacz tłucznia"), QStringLiteral("ZT"), QStringLiteral("41000"), QStringLiteral("80"),
                                   QStringLiteral("14.0"), QStringLiteral("3"), QStringLiteral("Pneumatic"), QString(), 125));
        f.Models << z;
        f.raw(QStringLiteral("!=r"));
        f.entry(QStringLiteral("pomiarowy-plk.dds"), {{QStringLiteral("pomiarowy"), QStringLiteral("r_pomiarowy_PLK"), {}}},
                u8("1.0,Wagon_pomiarowy_WP-01,PKP_PLK,Warszawa_Praga,2019-06-19,ZNTK_Mińsk_Mazowiecki,Wojciech_Kubiak,_"), yellow,
                QColor(40, 40, 40));
        // A second category line in one folder: the entry above has r, the one below k. The
        // picture below still begins with r_, because with an explicit letter the picture name is
        // not consulted.
        f.raw(QStringLiteral("!=k"));
        f.entry(QStringLiteral("zgarniacz-plk.dds"), {{QStringLiteral("zgarniacz"), QStringLiteral("r_zgarniacz_PLK"), {}}},
                u8("Zgarniacz_tłucznia,PKP_PLK"), QColor(240, 150, 30), QColor(40, 40, 40));
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Inne"), QStringLiteral("Autosan")};
        // Given default physics because no physics file is written for it. The folder still
        // receives the model file, the .mmd, the liveries and the pictures.
        ModelDef m = model(QStringLiteral("autosan"), TMiniKind::Bus, 11.0, TDemoPhysicsData());
        m.Fiz = TFizKind::None;
        f.Models << m;
        f.raw(u8("// autobus komunikacji zastępczej – bez pliku fizyki"));
        f.raw(QStringLiteral("!=b"));
        f.entry(QStringLiteral("autosan-pks.dds"), {{QStringLiteral("autosan"), QStringLiteral("b_autosan_PKS"), {}}},
                u8("1.0,Autosan_H9,PKS_Radom,Dworzec_autobusowy,2012-12-12,Autosan_Sanok,Wojciech_Kubiak,_"),
                QColor(220, 200, 170), red);
        f.entry(QStringLiteral("autosan-zkm.dds"), {{QStringLiteral("autosan"), QStringLiteral("b_autosan_ZKM"), {}}},
                u8("1.0,Autosan_H9,Komunikacja_zastępcza,_,2015-03-15,Autosan_Sanok,Wojciech_Kubiak,_"), QColor(40, 120, 180),
                white);
        folders << f;
    }
    {
        FolderDef f{QStringLiteral("Inne"), QStringLiteral("Postacie")};
        // The picture is drawn for a length of 1.0 while the physics file says 0.5. The control
        // type is passed empty, so its key is left out.
        ModelDef m = model(QStringLiteral("dyzurny"), TMiniKind::Person, 1.0,
                           physics(u8("Dyżurny ruchu – postać"), QStringLiteral("Osoba"), QStringLiteral("80"), QStringLiteral("5"),
                                   QStringLiteral("0.5"), QStringLiteral("0"), QString(), QString(), 126));
        f.Models << m;
        f.raw(QStringLiteral("!=h"));
        f.entry(QStringLiteral("dyzurny.dds"), {{QStringLiteral("dyzurny"), QStringLiteral("h_dyzurny"), {}}},
                u8("1.0,Dyżurny_ruchu,PKP_PLK,Wólka_Radomska,2020-01-01,_,Wojciech_Kubiak,_"), QColor(40, 50, 100), QColor(30, 30, 30));
        folders << f;
    }
    return folders;
}

// Joins the livery, one "=model,picture" part per model and the description. For ev07-145 the
// result begins "ev07-145.dds=ev07,EV07_145,EV07_145z//1.1,EV07-145". No line end is added; the
// caller does that for raw lines and entries alike.
QString catalogueLine(const EntryDef &e)
{
    QString line = e.Livery;
    // The equals sign is written before each model, so several models need no further separator
    // and the first part follows the livery directly.
    for (const ModelRef &m : e.Models) {
        line += QLatin1Char('=') + m.Model + QLatin1Char(',') + m.Mini;
        if (!m.MiniD.isEmpty())
            line += QLatin1Char(',') + m.MiniD;
    }
    // An empty description drops the "//" too, so the line does not end in an empty comment.
    if (!e.Desc.isEmpty())
        line += (e.BlankBeforeComment ? QStringLiteral(" //") : QStringLiteral("//")) + e.Desc;
    return line;
}

QString liveryFile(const QString &livery)
{
    return livery.contains(QLatin1Char('.')) ? livery : livery + QStringLiteral(".dds");
}

} // namespace

// ---------------------------------------------------------------------------------------------

TDemoInstallation::TDemoInstallation(const QString &outputDir) : m_writer(outputDir), m_standIn(DefaultStandIn()) {}

QString TDemoInstallation::DefaultStandIn()
{
    return QString::fromUtf8(PERONIK_STANDIN_PATH);
}

bool TDemoInstallation::Generate()
{
    // Removes the message of an earlier run, so that a second call on the same object does not
    // report an old failure.
    m_error.clear();
    // Checked before anything is wiped, so a bad path leaves an earlier tree as it was.
    if (m_standIn.isEmpty() || !QFileInfo(m_standIn).isFile()) {
        // The path is put into the message because it may come from the build rather than from the
        // user, who would otherwise not know which file was looked for.
        m_error = QStringLiteral("The simulator stand-in was not found (%1); pass --standin PATH.").arg(m_standIn);
        return false;
    }
    // Clears or creates the target directory and leaves the marker file in it. This has to come
    // before the first write, because what an earlier run produced is removed here. A failure ends
    // the run with nothing written by the steps below.
    if (!m_writer.Prepare(MarkerName(), u8("Instalacja demonstracyjna Velmory wygenerowana przez peronik-demo.\n"
                                           "Ten katalog jest czyszczony przy ponownym generowaniu.\n")))
        return false;
    WriteBaseFolders(m_writer);
    WriteCatalogue();
    WriteLoadWeights(m_writer);
    WriteScenarios();
    WriteScenarioFiles();
    WritePictures();
    WriteModelsAndSounds();
    WriteSettings(m_writer);
    WriteKeyboard(m_writer);
    WriteStandIn(m_writer, m_standIn);
    // The language files are copied first, even if an earlier write failed; only when that
    // succeeds is the writer asked. The steps above return nothing, so Ok() is the one place where
    // their failures come to light.
    return WriteLanguageFiles() && m_writer.Ok();
}

// The names are used twice by WriteLanguageFiles, for the source and for the copy. Adding a
// language takes a new name here and a file of that name in the source directory.
QStringList TDemoInstallation::LanguageFiles()
{
    return {QStringLiteral("lang-cz.txt"), QStringLiteral("lang-en.txt"), QStringLiteral("lang-hu.txt"),
            QStringLiteral("lang-pl.txt")};
}

// Reads the files from the source directory fixed at build time and writes them to peronik/ in the
// new tree. Unlike the other steps it can fail on the reading side, which the writer knows nothing
// about, hence its own return value.
bool TDemoInstallation::WriteLanguageFiles()
{
    // Copied byte for byte: UTF-8 with a byte-order mark, as shipped.
    for (const QString &name : LanguageFiles()) {
        // PERONIK_LANG_DIR has to be defined as a string literal: it is joined with "/" by the
        // compiler before QStringLiteral sees it, so a variable would not do.
        QFile file(QStringLiteral(PERONIK_LANG_DIR "/") + name);
        // Opened without the Text flag, which would change line ends on some platforms. The first
        // unreadable file ends the copying; files copied before it stay in place, and the message
        // names the file and the system's reason.
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("Cannot read the language file %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        m_writer.WriteBytes(QStringLiteral("peronik/") + name, file.readAll());
    }
    return true;
}

// Creates the top-level folders up front, so they exist even where a later step puts nothing into
// them. It works on the writer passed in and uses no member, as do the other steps that take a
// writer.
void TDemoInstallation::WriteBaseFolders(TDemoWriter &writer)
{
    for (const char *dir : {"dynamic", "sounds", "models", "scenery", "textures", "data", "shaders", "peronik"})
        writer.MakeDir(QString::fromLatin1(dir));
}

// Turns the table of demoFolders into files. For each folder it writes the catalogue first, then
// the files of the models, the included physics files, and last the liveries and pictures, which
// need both the entry (colours) and the model (shape and length).
void TDemoInstallation::WriteCatalogue()
{
    // Lower-case names of the pictures drawn so far. Two names that differ just in letter case
    // would be the same file on some systems, so they count as one here.
    QSet<QString> drawn;
    // Draws a picture once: the first style given for a name wins, and later calls with that name
    // do nothing. An empty name, as with a missing alternative picture, is ignored too, so callers
    // need no test of their own.
    const auto drawMini = [&](const QString &name, const TMiniStyle &style) {
        if (name.isEmpty() || miniLeftOut(name) || drawn.contains(name.toLower()))
            return;
        drawn.insert(name.toLower());
        // The name is changed by miniFileName only at this point, after the tests, which work on
        // the name as it stands in the catalogue.
        m_writer.WriteImage(QStringLiteral("textures/Mini/%1.bmp").arg(miniFileName(name)), TDemoPainter::Mini(style), "BMP");
    };

    // The list returned by demoFolders lives until the loop ends, so references and pointers into
    // a folder stay good throughout its body.
    for (const FolderDef &f : demoFolders()) {
        const QString dir = QStringLiteral("dynamic/%1/%2/").arg(f.Group, f.Folder);
        // Collected completely before writing, since WriteText takes the whole file at once. Every
        // line gets a line feed, the last one included.
        QString catalogue;
        for (const LineDef &line : f.Lines)
            catalogue += (line.IsEntry ? catalogueLine(line.Entry) : line.Raw) + QLatin1Char('\n');
        m_writer.WriteText(dir + QStringLiteral("textures.txt"), catalogue);

        for (const ModelDef &m : f.Models) {
            // One base name for the three files below. For the measuring car it is pomiarowydumb;
            // for models of kind Own or None it is simply the model's name.
            const QString base = m.Fiz == TFizKind::DumbOnly ? m.Name + QStringLiteral("dumb") : m.Name;
            if (m.Fiz != TFizKind::None)
                m_writer.WriteText(dir + base + QStringLiteral(".fiz"), TDemoFormats::PhysicsText(m.Physics));
            // An empty file: its presence shows that the model exists. It is written for all
            // kinds, even for the bus, which has no physics file.
            m_writer.WriteBytes(dir + base + QStringLiteral(".t3d"), QByteArray());
            // The sounds named in the text are the three files that WriteModelsAndSounds puts
            // directly into sounds/. Renaming one of those means changing this text as well.
            if (m.Mmd)
                m_writer.WriteText(dir + base + QStringLiteral(".mmd"),
                                   u8("// plik multimediów pojazdu %1\n"
                                      "sounds: syrena.wav 1.0 sprezarka.wav 0.8 hamulec.wav 1.0\n"
                                      "smoke: none\n").arg(base));
        }
        // These go into the same folder as the models, because the include lines name them without
        // a path.
        for (const auto &extra : f.ExtraFiles)
            m_writer.WriteText(dir + extra.first, extra.second);

        // A second pass over the same lines, now for the files that belong to entries. Raw lines
        // are skipped, so commented-out vehicles leave no trace beyond the catalogue text.
        for (const LineDef &line : f.Lines) {
            if (!line.IsEntry)
                continue;
            // Empty as well; the name is what counts. For a livery without a suffix the file still
            // gets .dds, so catalogue and directory differ in spelling there.
            m_writer.WriteBytes(dir + liveryFile(line.Entry.Livery), QByteArray());
            for (const ModelRef &ref : line.Entry.Models) {
                // May be null when an entry names a model the folder lacks. The next lines then
                // fall back to a coach of length 15, the same values ModelDef has by default.
                const ModelDef *m = f.model(ref.Model);
                // Made anew for each model. Variant is set to true further down and would
                // otherwise carry over to the main picture of the next model in an entry with two,
                // such as ev07-203.
                TMiniStyle style;
                style.Kind = m ? m->Kind : TMiniKind::Coach;
                style.Body = line.Entry.Body;
                style.Stripe = line.Entry.Stripe;
                style.Width = TDemoPainter::MiniWidth(m ? m->Length : 15);
                drawMini(ref.Mini, style);
                // Set between the two calls, so that the main picture is drawn plain and the
                // alternative one differs visibly from it while keeping colours and size.
                style.Variant = true;
                drawMini(ref.MiniD, style);
            }
        }
    }
    // A picture tied to no catalogue entry, written once after the folders and without passing
    // through the set of drawn names.
    m_writer.WriteImage(QStringLiteral("textures/Mini/other.bmp"), TDemoPainter::OtherMini(), "BMP");
}

// Weights per unit of load. The names are in lower case although wagons and scenarios also write
// Wegiel or Pasazerowie, so they must be matched without regard to case. One line holds two pairs,
// which means a reader has to go by words and not by lines.
void TDemoInstallation::WriteLoadWeights(TDemoWriter &writer)
{
    writer.WriteText(QStringLiteral("data/load_weights.txt"),
                     QStringLiteral("pasazerowie: 75\n"
                                    "wegiel: 1000\n"
                                    "kruszywo: 1000 piasek: 1000\n"
                                    "drewno: 1000\n"
                                    "zboze: 1000\n"
                                    "cement: 1000\n"
                                    "paliwo: 850\n"
                                    "kontener20: 2200\n"
                                    "kontener40: 3800\n"
                                    "zlom: 1000\n"));
}

// Makes a chain of count track pieces, each starting where the one before ended, and returns it as
// text. The seed selects the course of the line, and a different seed for each file keeps the
// lines apart. A count of zero or less gives an empty text.
QString TDemoInstallation::TrackNodes(const QString &prefix, int count, quint64 seed)
{
    TDemoRandom random(seed);
    QString text;
    // The starting point is drawn before the loop, x first and then z. Inserting another draw
    // ahead of these would shift all values that follow for the same seed.
    double x = random.Range(-5000, 5000), z = random.Range(-5000, 5000);
    for (int i = 1; i <= count; ++i) {
        // Lengths are multiples of five: a draw of 12 gives a piece of length 60.
        const int length = random.Range(5, 60) * 5;
        // The sideways step is a multiple of a quarter, because the division is by 4.0 and not by
        // the integer 4. A draw of 7 gives 1.75, which the two decimals below print exactly.
        // Starting at x = 100, a piece of length 60 ends at 160.
        const double nx = x + length, nz = z + random.Range(-20, 20) / 4.0;
        // The number is filled with zeros to three digits, so prefix t_agl yields t_agl_002. That
        // keeps the generated pieces apart from the named track t_agl_2, which is written into the
        // same file and which scenarios refer to.
        text += QStringLiteral("node -1 0 %1_%2 track normal %3 1.435 0.25 %4 20 0 flat vis rail_screw_used1 4 tpbps-new2 0.2 0.5 1.1 "
                               "%5 0 %6 0 0 0 0 0 0 %7 0 %8 0 endtrack\n")
                    .arg(prefix)
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(length)
                    .arg(random.Range(10, 30))
                    .arg(QString::number(x, 'f', 2), QString::number(z, 'f', 2), QString::number(nx, 'f', 2),
                         QString::number(nz, 'f', 2));
        // Must stay behind the text above, which needs both the old and the new point. Without
        // this step the pieces would all begin at the same place.
        x = nx;
        z = nz;
    }
    return text;
}

// The names WriteScenarios writes, including the "$" copy. Nothing ties the two together, so a
// scenario added or renamed there has to be entered here as well, in the same letter case.
QStringList TDemoInstallation::ScenarioFiles()
{
    return {QStringLiteral("demo_osobowy.scn"),    QStringLiteral("demo_towarowy.scn"),  QStringLiteral("demo_ezt.scn"),
            QStringLiteral("demo_manewry.scn"),    QStringLiteral("demo_zima.scn"),      QStringLiteral("Demo_Szynobus.scn"),
            QStringLiteral("demo_bez_firstinit.scn"), QStringLiteral("demo_archiwalny.scn"), QStringLiteral("demo_include.scn"),
            QStringLiteral("$demo_osobowy.scn")};
}

// Writes the scenarios as raw literals, in which backslashes stand for themselves. A vehicle line
// names folder, livery and model, which must match demoFolders unless a gap is intended, as with
// the steam engine in demo_manewry. Track names must appear in the lists of WriteScenarioFiles,
// pictures in WritePictures. Folder names vary in letter case and liveries in the suffix, so both
// spellings of a reference occur.
void TDemoInstallation::WriteScenarios()
{
    // Player's passenger train, an AI freight, optional elements of every kind, attachments.
    m_writer.WriteText(QStringLiteral("scenery/demo_osobowy.scn"), u8(R"(//$n Osobowy do Radomia
//$d Poranny pociąg osobowy Os 91234 z Zalesia Górnego do Radomia Głównego.
//$d Prowadzisz EV07 z trzema wagonami; na szlaku mijasz pociąg towarowy z węglem.
//$d Za semaforem wyjazdowym obowiązuje ograniczenie prędkości do 40 km/h.
//$i osobowy.jpg
//$f pl scenery\dokumenty\instrukcja_osobowy.pdf Instrukcja scenariusza
//$f pl scenery\dokumenty\rozklad_os_91234.txt Rozkład jazdy Os 91234
//$l Linia 8
// Scenariusz demonstracyjny symulatora Velmora.

/*
  Teren i tory pochodzą z plików w katalogu scenery\tory i scenery\teren.
  Elementy opcjonalne użytkownik włącza w programie uruchomieniowym.
*/

description
 Pociąg osobowy relacji Zalesie Górne – Radom Główny, czas jazdy około 40 minut.
 Na stacji Wólka Radomska krzyżowanie z pociągiem towarowym.
enddescription

config
 movelight 120
 scenario.weather.temperature 14.5
 scenario.time.override 7:40
 joinduplicatedevents yes
 scenario.weather.wind 3
endconfig

atmo 0.4 0.5 0.7 400 1800 0.6 0.6 0.65 0.4 endatmo

time 7:40 0 0 endtime

include tory\linia8.scm end
include teren\zalesie.scm 1.0 0.5 end
include Opcje\ruch_manewrowy.scm end //$optional,0,Dodatkowy ruch manewrowy na stacji Zalesie Górne
//endoptional
include opcje\semafory_swietlne.scm end //$optional;1;Semafory świetlne zamiast kształtowych
//endoptional
include teren\las_wiosna.scm end //$optional|2|Las wzdłuż szlaku
//endoptional

node -1 0 nastawnia_zg model 1250.0 0.0 -340.0 90 budynki\nastawnia.t3d none endmodel
node -1 0 slup_zg_1 model 1262.5 0.0 -338.0 0 tory\slup_trakcyjny.t3d none endmodel
event zg_odjazd_os multiple 0.0 none sem_zg_wyj endevent

FirstInit

// pociąg prowadzony przez gracza
trainset Os_91234 t_zg_peron_2 65 0
//$o Os 91234 Zalesie Górne – Radom Główny, 3 wagony
//$r os_91234
//$il pkp_ic
//$it sklad_os.jpg
 node -1 0 EV07-101 dynamic pkp\ev07 ev07-101 ev07 0 headdriver 67.BP.TA 0 enddynamic
 node -1 0 B_111a_1 dynamic osobowe\111a 111a-ic-b 111a 0 nobody 83.BP 42 pasazerowie enddynamic
 node -1 0 A_112a_1 dynamic Osobowe\112A 112a-ic-a 112a 0 nobody 83.BP 18 Pasazerowie enddynamic
 node -1 0 B_111a_2 dynamic osobowe\111a 111a-pkp-b.dds 111a 0 nobody 3.BP.WF2 L60 35 pasazerowie enddynamic
endtrainset

trainset TME_44210 t_szlak_zw_3 320 40
//$o -Pociąg towarowy z węglem, prowadzony przez komputer
 node -1 0 ET22#1047 dynamic PKP\ET22 et22-1047 et22 0 headdriver 3.BG 0 enddynamic
 node -1 0 Eaos_1 dynamic Towarowe\Eaos eaos-pkpc-1 eaos 0 nobody 3.BGF L60 58 wegiel enddynamic
 node -1 0 Eaos_2 dynamic Towarowe\Eaos eaos-pkpc-2 eaos 0 nobody 3.BGF 58 Wegiel enddynamic
 node -1 0 Eaos_3 dynamic Towarowe\Eaos eaos-pkpc-1 eaos 0 nobody 3.BGF 60 kruszywo enddynamic
 node -1 0 Eaos_4 dynamic Towarowe\Eaos eaos-ctl eaos 0 nobody 3.BGT 0 enddynamic
endtrainset

/* skład wyłączony z ruchu – zostawiony do prób
trainset Os_91236 t_zg_peron_1 40 0
 node -1 0 SM42-1001 dynamic spalinowe\sm42 sm42-1001 sm42 0 headdriver 3 0 enddynamic
endtrainset
*/

// wagony odstawione na torze bocznym
node -1 0 Gags_7 dynamic towarowe\gags gags-pkpc gags t_zg_boczny_4 30 nobody 0 0 enddynamic
node -1 0 Eaos_31 dynamic towarowe\eaos eaos-pkpc-2 eaos t_zg_boczny_4 45 nobody 0 L60 40 wegiel enddynamic
)"));

    // Freight: loads, load limits, brake and wheel settings, a load the wagon does not take.
    m_writer.WriteText(QStringLiteral("scenery/demo_towarowy.scn"), u8(R"(//$n Węgiel z Kamionki
//$d Ciężki pociąg towarowy z węglem ze stacji Kamionka do elektrowni Brzezinki.
//$d Skład: ET22 i dziewięć wagonów; zwróć uwagę na nastawę hamulca G.
//$i towarowy.jpg
//$f pl scenery\dokumenty\karta_proby_hamulca.txt Karta próby hamulca
//$l Linia 8

config
 movelight 250
 scenario.weather.temperature 8
 scenario.time.override 21:10
 shadows no
endconfig
atmo 0 0 0 200 900 0 0 0 1.1 endatmo
time 21:10 0 0 endtime

include tory\linia8.scm end
include teren\kamionka.scm end
include opcje\pociag_pomocniczy.scm end //$optional,1,Pociąg pomocniczy na torze 5
// pociąg pomocniczy stoi na torze 5 stacji Kamionka
//endoptional

FirstInit

trainset TDE_63401 t_kam_5 120 0
//$o Pociąg towarowy TDE 63401 Kamionka – Brzezinki Elektrownia
//$il logo2
 node -1 0 ET22#1120 dynamic pkp\et22 et22-1120 et22 0 headdriver 3.BPH.WF2.TA 0 enddynamic
 node -1 0 Eaos_11 dynamic towarowe\eaos eaos-pkpc-1 eaos 0 nobody 3.BGH L60 60 wegiel enddynamic
 node -1 0 Eaos_12 dynamic towarowe\eaos eaos-pkpc-2 eaos 0 nobody 3.BGH 60 wegiel enddynamic
 node -1 0 Eaos_13 dynamic towarowe\eaos eaos-dbc eaos 0 nobody 3.BGH 40 buraki enddynamic
 node -1 0 Falns_11 dynamic towarowe\falns falns-pkpc falns 0 nobody 3.BGF 62 zboze enddynamic
 node -1 0 Falns_12 dynamic towarowe\falns falns-ctl falns 0 nobody -3.BGF 55 kruszywo enddynamic
 node -1 0 Zaes_11 dynamic towarowe\zaes zaes-lotos zaes 0 nobody 3.BG L50 50 paliwo enddynamic
 node -1 0 Sgs_11 dynamic towarowe\sgs sgs-pkpc sgs 0 nobody 3.BG 2 kontener40 enddynamic
 node -1 0 Gags_11 dynamic towarowe\gags gags-pkp gags 0 nobody 3.BG 20 wegiel enddynamic
 node -1 0 Eaos_14 dynamic towarowe\eaos eaos-ctl eaos 0 nobody 3.BG1T.WR5P10 0 enddynamic
endtrainset

trainset Os_91237 t_kam_2 40 0
//$o -Osobowy Kamionka – Zalesie Górne
 node -1 0 EV07-203 dynamic pkp\ev07 ev07-203 ev07p 0 headdriver 67.BP 0 enddynamic
 node -1 0 Bhp_3 dynamic osobowe\bhp bhp-pkp-1 bhp 0 nobody 83.BP 20 pasazerowie enddynamic
endtrainset
)"));

    // Multiple units, one of them turned; this file carries a UTF-8 byte-order mark.
    m_writer.WriteUtf8Bom(QStringLiteral("scenery/demo_ezt.scn"), u8(R"(//$n Podwójny EN57 w szczycie
//$d Poranny szczyt przewozowy w aglomeracji: dwa zespoły EN57 w trakcji wielokrotnej.
//$d Drugi zespół jest obrócony – jego człon rb jedzie za pierwszym zespołem.
//$i ezt.jpg
//$l Aglomeracja

config
 movelight 300
 scenario.weather.temperature 6.5
endconfig
atmo 0 0 0 300 1500 0 0 0 0.7 endatmo
time 6:05 0 0 endtime
include tory\aglomeracja.scm end
include teren\las_jesien.scm end //$optional,2,Jesienny las przy przystanku Kępa
//endoptional

FirstInit

trainset KM_19201 t_agl_peron_1 80 0
//$o Os 19201 Kępa Miejska – Stare Zalesie, dwa zespoły EN57
//$r Rozklady\KM_19201
//$il km
 node -1 0 EN57-1001ra dynamic ezt\en57 en57-1001ra en57ra 0 headdriver 159.BP 30 pasazerowie enddynamic
 node -1 0 EN57-1001s dynamic ezt\en57 en57-1001s en57s 0 nobody 159.BP 60 pasazerowie enddynamic
 node -1 0 EN57-1001rb dynamic ezt\en57 en57-1001rb en57rb 0 nobody 15.BP 30 pasazerowie enddynamic
 node -1 0 EN57-1500rb dynamic Ezt\EN57 en57-1500rb en57rb -1 nobody 159.BP 25 pasazerowie enddynamic
 node -1 0 EN57-1500s dynamic Ezt\EN57 en57-1500s en57s -1 nobody 159.BP 50 pasazerowie enddynamic
 node -1 0 EN57-1500ra dynamic Ezt\EN57 en57-1500ra en57ra -1 nobody 3.BP 20 pasazerowie enddynamic
endtrainset

trainset KM_19304 t_agl_2 250 30
//$o -Os 19304 Stare Zalesie – Kępa Miejska
 node -1 0 ED72-004ra dynamic ezt\ed72 ed72-004ra ed72ra 0 headdriver 159.BP 0 enddynamic
 node -1 0 ED72-004rb dynamic ezt\ed72 ed72-004rb ed72rb 0 nobody 3.BP 0 enddynamic
endtrainset

trainset KM_19306 t_agl_4 60 0
//$o -Zespół w starym malowaniu czeka na torze odstawczym
 node -1 0 EN57-0850ra dynamic ezt\en57 en57-0850ra en57ra 0 headdriver 159 0 enddynamic
 node -1 0 EN57-0850s dynamic ezt\en57 en57-0850s en57s 0 nobody 159 0 enddynamic
 node -1 0 EN57-0850rb dynamic ezt\en57 en57-0850rb en57rb 0 nobody 3 0 enddynamic
endtrainset
)"));

    // Shunting: livery "none", a vehicle the catalogue lacks, decoration, vehicles placed singly.
    m_writer.WriteText(QStringLiteral("scenery/demo_manewry.scn"), u8(R"(//$n Manewry na stacji Wólka Radomska
//$d Zestawianie składu towarowego lokomotywą SM42.
//$d Na torach stoją wagony odstawione, po stacji jeździ drezyna WM15.
//$i manewry.jpg
//$l Stacje

config
 movelight 180
 scenario.weather.temperature 22
 scenario.time.override 13:30
endconfig
atmo 0 0 0 800 2500 0 0 0 0 endatmo
time 13:30 0 0 endtime
include tory\wolka.scm end

FirstInit

trainset Manewry_1 t_wr_3 40 0
//$o Lokomotywa manewrowa z dwiema cysternami
 node -1 0 SM42-2001 dynamic spalinowe\sm42 none sm42 0 headdriver 3 0 enddynamic
 node -1 0 Zaes_5 dynamic Towarowe\Zaes zaes-orlen zaes 0 nobody 3.BG 0 enddynamic
 node -1 0 Zaes_6 dynamic Towarowe\Zaes zaes-orlen zaes 0 nobody 3.BG L40 35 paliwo enddynamic
endtrainset

trainset Parowoz_muzealny t_wr_8 20 0
//$o Parowóz muzealny – brak w katalogu pojazdów
//$decor
 node -1 0 Ty2-1001 dynamic parowozy\ty2 ty2-1001 ty2 0 nobody 3 0 enddynamic
 node -1 0 Gags_1 dynamic towarowe\gags gags-pkpc gags 0 nobody 3 0 enddynamic
endtrainset

trainset Odstawione t_wr_9 60 0
//$decor
//$o Wagony odstawione na torze 9
 node -1 0 Sgs_1 dynamic towarowe\sgs sgs-pkpc sgs 0 nobody 3.BG1 2 kontener20 enddynamic
 node -1 0 Sgs_2 dynamic towarowe\sgs sgs-cl sgs 0 nobody 3.BG0 0 enddynamic
endtrainset

node -1 0 WM15_1 dynamic inne\drezyna wm15-pkp wm15 t_wr_1 150 headdriver 20 0 enddynamic
node -1 0 Dyzurny_1 dynamic Inne\Postacie dyzurny dyzurny t_wr_peron 12 passenger 0 0 enddynamic
node -1 0 Autosan_1 dynamic inne\autosan autosan-pks autosan droga_wr_1 35 headdriver 30 0 enddynamic
node -1 0 Pomiarowy_1 dynamic inne\pomiarowy pomiarowy-plk pomiarowydumb t_wr_7 80 nobody 0 0 enddynamic
)"));

    // Winter: clamped fog values, heavy snowfall, a picture named in other letter case.
    m_writer.WriteText(QStringLiteral("scenery/demo_zima.scn"), u8(R"(//$n Zimowy poranek
//$d Mroźny poranek, intensywne opady śniegu i słaba widoczność.
//$d SU45 z wagonami Bhp jedzie do Starego Zalesia; na stacji czeka ST44 z wagonami samowyładowczymi.
//$i Zima.JPG
//$l Aglomeracja

config
 movelight 15
 scenario.weather.temperature -12
 scenario.time.override 6:50
 snowfall yes
endconfig
atmo 0 0 0 5 9000 0 0 0 1.5 endatmo
time 6:50 0 0 endtime
include tory\aglomeracja.scm end
include teren\las_zima.scm end //$optional,2,Zaśnieżony las
//endoptional
include opcje\odsniezarka.scm end //$optional,0,Pług odśnieżny na torze 2
//endoptional

FirstInit

trainset Os_19411 t_agl_peron_2 50 0
//$o Os 19411 z ogrzewanymi wagonami
//$r os_19411
 node -1 0 SU45#120 dynamic spalinowe\su45 su45-120 su45 0 headdriver 67.BP.TA 0 enddynamic
 node -1 0 Bhp_1 dynamic osobowe\bhp bhp-pkp-1 bhp 0 nobody 67.BP 12 pasazerowie enddynamic
 node -1 0 Bhp_2 dynamic osobowe\bhp bhp-pkp-2 bhp 0 nobody 67.BP 15 pasazerowie enddynamic
 node -1 0 WR_1 dynamic osobowe\wrmnouz wrmnouz-wars wrmnouz 0 nobody 3.BP 0 enddynamic
endtrainset

trainset TG_55102 t_agl_4 100 0
//$o -Towarowy TG 55102 czeka na wyjazd
 node -1 0 ST44-1201 dynamic spalinowe\st44 st44-1201 st44 0 headdriver 3.BG.TA 0 enddynamic
 node -1 0 Falns_1 dynamic towarowe\falns falns-pkpc falns 0 nobody 3.BGF L62 62 wegiel enddynamic
 node -1 0 Falns_2 dynamic towarowe\falns falns-ctl falns 0 nobody 3.BGF 50 zboze enddynamic
endtrainset
)"));

    // No group: listed at the top level. No atmo entry, so the defaults apply.
    m_writer.WriteText(QStringLiteral("scenery/Demo_Szynobus.scn"), u8(R"(//$n Szynobusem przez Kamionkę
//$d Krótki kurs szynobusu SN84 po linii lokalnej.
//$d Scenariusz bez grupy – widoczny na najwyższym poziomie listy.
//$i szynobus.jpg

config
 movelight 160
endconfig
time 13:05 0 0 endtime
include tory\lokalna.scm end
include opcje\pasazerowie_peron.scm end //$optional,1,Podróżni na peronach
//endoptional

FirstInit

trainset R_33251 t_lok_1 30 0
//$o R 33251 Kamionka – Brzezinki
 node -1 0 SN84-001 dynamic Ezt\SN84 sn84-001 sn84 0 reardriver 7.BP 24 pasazerowie enddynamic
endtrainset

trainset R_33252 t_lok_4 10 0
//$o -R 33252 w przeciwnym kierunku
 node -1 0 SN84-007 dynamic ezt\sn84 sn84-007.dds sn84 0 headdriver 7.BP 40 pasazerowie enddynamic
endtrainset
)"));

    // An older file without the keyword that starts the moving part.
    m_writer.WriteText(QStringLiteral("scenery/demo_bez_firstinit.scn"), u8(R"(//$n Bez sekcji początkowej
//$d Starszy format pliku: składy zapisane wprost, bez słowa kluczowego części ruchomej.
//$l Stacje

config
 movelight 200
 scenario.weather.temperature 18
endconfig
time 16:45 0 0 endtime
include tory\lokalna.scm end

trainset Os_91300 t_lok_2 100 0
//$o Osobowy z lokomotywą SM42
 node -1 0 SM42-1222 dynamic spalinowe\sm42 sm42-1222 sm42 0 headdriver 3.BP 0 enddynamic
 node -1 0 B_111a_5 dynamic osobowe\111a 111a-pr-b 111a 0 nobody 3.BP 10 pasazerowie enddynamic
endtrainset

node -1 0 WM15_2 dynamic inne\drezyna wm15-pkp wm15 t_lok_3 20 headdriver 0 0 enddynamic
)"));

    // The "//$a" line marks the scenario as archived. Its vehicles, ev07-005 and the two bhp
    // liveries, all stand behind a "$a" line in their catalogues, so scenario and liveries belong
    // to the archive together.
    m_writer.WriteText(QStringLiteral("scenery/demo_archiwalny.scn"), u8(R"(//$n Dawny osobowy z EV07-005
//$a
//$d Scenariusz z dawnej wersji symulatora, zachowany dla porządku.
//$d Korzysta z archiwalnych malowań pojazdów.
//$i archiwalny.jpg
//$l Linia 8

config
 movelight 240
 scenario.weather.temperature 11
endconfig
atmo 0 0 0 600 2000 0 0 0 0.3 endatmo
time 10:15 0 0 endtime
include tory\linia8.scm end

FirstInit

trainset Os_1101 t_zg_peron_1 65 0
//$o Osobowy w malowaniu z lat dziewięćdziesiątych
 node -1 0 EV07-005 dynamic pkp\ev07 ev07-005 ev07 0 headdriver 67.BP 0 enddynamic
 node -1 0 Bhp_7 dynamic osobowe\bhp bhp-pkp-2 bhp 0 nobody 67.BP 10 pasazerowie enddynamic
 node -1 0 Bhp_8 dynamic osobowe\bhp bhp-pkp-1 bhp 0 nobody 3.BP 10 pasazerowie enddynamic
endtrainset
)"));

    // Trainsets coming from an included file behind the keyword.
    m_writer.WriteText(QStringLiteral("scenery/demo_include.scn"), u8(R"(//$n Składy z pliku dołączanego
//$d Część składów tego scenariusza pochodzi z osobnego pliku sklady\dodatkowe_sklady.scm.
//$i stacja.jpg
//$l Stacje

config
 movelight 90
 scenario.weather.temperature 10
endconfig
atmo 0 0 0 500 500 0 0 0 0.5 endatmo
time 9:00 0 0 endtime
include tory\wolka.scm end

FirstInit

trainset RE_2410 t_wr_1 100 0
//$o Przyspieszony RE 2410 z lokomotywą EP09
//$r Rozklady\RE_2410
//$il logo3
 node -1 0 EP09-012 dynamic pkp\ep09 ep09-012 ep09 0 headdriver 99.BR.TA 0 enddynamic
 node -1 0 A_112a_3 dynamic osobowe\112a 112a-ic-a 112a 0 nobody 83.BR 20 pasazerowie enddynamic
 node -1 0 WR_2 dynamic osobowe\wrmnouz wrmnouz-wars wrmnouz 0 nobody 83.BR 0 enddynamic
 node -1 0 B_111a_7 dynamic osobowe\111a 111a-ic-b 111a 0 nobody 3.BM 30 pasazerowie enddynamic
endtrainset

include sklady\dodatkowe_sklady.scm end
)"));

    // A copy the launcher wrote at an earlier start; the scenario list leaves "$" files out.
    m_writer.WriteText(QStringLiteral("scenery/$demo_osobowy.scn"), u8(R"(config 
scenario.time.override 7:40 
scenario.weather.temperature 14.5 
movelight 120 
joinduplicatedevents yes 
endconfig
atmo 0 0 0 1200 1200 0 0 0 0.4 endatmo
time 7:40 0 0 endtime 

//$n Osobowy do Radomia
//$d Poranny pociąg osobowy Os 91234 z Zalesia Górnego do Radomia Głównego.
//$l Linia 8
include tory\linia8.scm end
include teren\zalesie.scm 1.0 0.5 end
FirstInit
trainset Os_91234 t_zg_peron_2 65 0
node -1 0 EV07-101 dynamic pkp\ev07 ev07-101 ev07 0 headdriver 67.BP.TA 0 enddynamic
node -1 0 B_111a_1 dynamic osobowe\111a 111a-ic-b 111a 0 nobody 83.BP 42 pasazerowie enddynamic
node -1 0 A_112a_1 dynamic Osobowe\112A 112a-ic-a 112a 0 nobody 83.BP 18 Pasazerowie enddynamic
node -1 0 B_111a_2 dynamic osobowe\111a 111a-pkp-b 111a 0 nobody 3.BP.WF2 L60 35 pasazerowie enddynamic
 endtrainset

)"));
}

// Writes what the scenarios refer to: tracks, terrain, optional elements, further trainsets,
// timetables and documents. The folders are called Tory, Sklady and Dokumenty here while scenarios
// write tory, sklady and dokumenty, and use backslashes. On a file system that tells case apart,
// these files are found only by a lookup that ignores it.
void TDemoInstallation::WriteScenarioFiles()
{
    // Builds a track file from two parts: the tracks that scenarios name, in a straight row, and a
    // generated chain that merely gives the file some bulk.
    const auto tracks = [](const QString &title, const QStringList &named, const QString &prefix, int count, quint64 seed) {
        QString text = QStringLiteral("// %1\n").arg(title);
        // Each named track is 100 long and starts where the previous one ends: the first runs from
        // 0.0 to 100.0, the second from 100.0 to 200.0. The length in the text and the two steps
        // of 100 have to be changed together.
        double x = 0;
        for (const QString &name : named) {
            // The three values are passed in one call, which replaces them in a single pass. A
            // percent sign inside a track name would therefore not be taken for another
            // placeholder.
            text += QStringLiteral("node -1 0 %1 track normal 100 1.435 0.25 20 20 0 flat vis rail_screw_used1 4 tpbps-new2 0.2 0.5 1.1 "
                                   "%2 0 0 0 0 0 0 0 0 %3 0 0 0 endtrack\n")
                        .arg(name, QString::number(x, 'f', 1), QString::number(x + 100, 'f', 1));
            x += 100;
        }
        // The lambda captures nothing, so this call compiles only as long as TrackNodes is a
        // static member.
        return text + TrackNodes(prefix, count, seed);
    };
    // Shared by demo_osobowy, demo_towarowy and demo_archiwalny, which is why tracks of several
    // stations are listed. Removing a name would leave a trainset in one of them without its
    // track.
    m_writer.WriteText(QStringLiteral("scenery/Tory/linia8.scm"),
                       tracks(u8("linia 8: Zalesie Górne – Wólka Radomska – Kamionka"),
                              {QStringLiteral("t_zg_peron_1"), QStringLiteral("t_zg_peron_2"), QStringLiteral("t_zg_boczny_4"),
                               QStringLiteral("t_szlak_zw_3"), QStringLiteral("t_kam_2"), QStringLiteral("t_kam_5")},
                              QStringLiteral("t_l8"), 40, 8));
    m_writer.WriteText(QStringLiteral("scenery/Tory/aglomeracja.scm"),
                       tracks(u8("linia aglomeracyjna: Kępa Miejska – Stare Zalesie"),
                              {QStringLiteral("t_agl_peron_1"), QStringLiteral("t_agl_peron_2"), QStringLiteral("t_agl_2"),
                               QStringLiteral("t_agl_4")},
                              QStringLiteral("t_agl"), 30, 9));
    // A road is added to the tracks because demo_manewry places the bus on droga_wr_1, which is no
    // railway track. It is joined behind the generated text with a line end of its own.
    m_writer.WriteText(QStringLiteral("scenery/Tory/wolka.scm"),
                       tracks(u8("stacja Wólka Radomska"),
                              {QStringLiteral("t_wr_1"), QStringLiteral("t_wr_2"), QStringLiteral("t_wr_3"), QStringLiteral("t_wr_6"),
                               QStringLiteral("t_wr_7"), QStringLiteral("t_wr_8"), QStringLiteral("t_wr_9"), QStringLiteral("t_wr_peron")},
                              QStringLiteral("t_wr"), 20, 10)
                           + QStringLiteral("node -1 0 droga_wr_1 road normal 200 6 0.8 20 20 0 flat vis asfalt 4 pobocze 0.2 0.5 1.1 "
                                            "0 0 -30 0 0 0 0 0 0 200 0 -30 0 endroad\n"));
    m_writer.WriteText(QStringLiteral("scenery/Tory/lokalna.scm"),
                       tracks(u8("linia lokalna Kamionka – Brzezinki"),
                              {QStringLiteral("t_lok_1"), QStringLiteral("t_lok_2"), QStringLiteral("t_lok_3"), QStringLiteral("t_lok_4")},
                              QStringLiteral("t_lok"), 25, 11));

    // Scatters the given number of objects over an area around the origin. Each call makes its own
    // generator, so the files do not depend on the order in which they are written, and changing
    // one leaves the others alone.
    const auto scenery = [](const QString &title, int objects, quint64 seed) {
        TDemoRandom random(seed);
        QString text = QStringLiteral("// %1\n").arg(title);
        // Counts from 1, and the number is not padded, so the names are obiekt_1, obiekt_2 and so
        // on. They repeat from file to file, also when a scenario includes several of them. The
        // doubled backslashes below are needed because these are ordinary literals, and single
        // ones reach the file.
        for (int i = 1; i <= objects; ++i)
            text += QStringLiteral("node -1 0 obiekt_%1 model %2 0.0 %3 %4 %5 none endmodel\n")
                        .arg(i)
                        .arg(random.Range(-3000, 3000))
                        .arg(random.Range(-3000, 3000))
                        .arg(random.Range(0, 359))
                        .arg(random.Chance(50) ? QStringLiteral("budynki\\nastawnia.t3d") : QStringLiteral("tory\\slup_trakcyjny.t3d"));
        return text;
    };
    // The line in front explains two parameters; demo_osobowy passes 1.0 and 0.5 for them in its
    // include. The comment of the lambda follows it as a second line.
    m_writer.WriteText(QStringLiteral("scenery/teren/zalesie.scm"),
                       u8("// teren stacji Zalesie Górne; (p1) – skala drzew, (p2) – gęstość zabudowy\n") + scenery(u8("zabudowa"), 12, 21));
    m_writer.WriteText(QStringLiteral("scenery/teren/kamionka.scm"), scenery(u8("teren stacji Kamionka"), 10, 22));
    m_writer.WriteText(QStringLiteral("scenery/teren/las_wiosna.scm"), scenery(u8("las wzdłuż szlaku – wiosna"), 30, 23));
    // A ready terrain block beside the element; the launcher does not include it again.
    QByteArray sbt("SBT1");
    // Fills the block up to 256 bytes, four of the mark and 252 from this formula: 11, 48, 85 and
    // so on, with i = 7 giving 270, cut to 14. The content is the same in each run, and no value
    // repeats within the block.
    for (int i = 0; i < 252; ++i)
        sbt.append(char((i * 37 + 11) & 0xFF));
    m_writer.WriteBytes(QStringLiteral("scenery/teren/las_wiosna.sbt"), sbt);
    m_writer.WriteText(QStringLiteral("scenery/teren/las_jesien.scm"), scenery(u8("las przy przystanku Kępa – jesień"), 25, 24));
    m_writer.WriteText(QStringLiteral("scenery/teren/las_zima.scm"), scenery(u8("zaśnieżony las"), 25, 25));

    // Holds a complete trainset. demo_osobowy includes it ahead of the FirstInit keyword, so a
    // trainset can turn up there once the element is switched on. The scenario writes the folder
    // as Opcje, the file goes to opcje.
    m_writer.WriteText(QStringLiteral("scenery/opcje/ruch_manewrowy.scm"), u8(R"(// element opcjonalny: ruch manewrowy na stacji Zalesie Górne
trainset Manewry_zg t_zg_boczny_4 10 0
 node -1 0 SM42-1001 dynamic spalinowe\sm42 sm42-1001 sm42 0 headdriver 3 0 enddynamic
endtrainset
)"));
    m_writer.WriteText(QStringLiteral("scenery/opcje/semafory_swietlne.scm"),
                       u8("// element opcjonalny: semafory świetlne\n") + scenery(u8("semafory"), 6, 26));
    // Stands on t_kam_5, the same track as the freight train of demo_towarowy but at another
    // distance, 300 against 120. Its second vehicle uses the model name with the "dumb" suffix.
    m_writer.WriteText(QStringLiteral("scenery/opcje/pociag_pomocniczy.scm"), u8(R"(// element opcjonalny: pociąg pomocniczy na torze 5
trainset Pomocniczy t_kam_5 300 0
 node -1 0 ST44-2005 dynamic spalinowe\st44 st44-2005 st44 0 headdriver 3.BG 0 enddynamic
 node -1 0 Pomiarowy_5 dynamic inne\pomiarowy pomiarowy-plk pomiarowydumb 0 nobody 3 0 enddynamic
endtrainset
)"));
    // A vehicle placed singly: the track name and the distance are part of the line itself, since
    // there is no trainset line to supply them.
    m_writer.WriteText(QStringLiteral("scenery/opcje/odsniezarka.scm"), u8(R"(// element opcjonalny: pług odśnieżny
node -1 0 Plug_1 dynamic inne\pomiarowy zgarniacz-plk zgarniacz t_agl_2 40 nobody 0 0 enddynamic
)"));
    m_writer.WriteText(QStringLiteral("scenery/opcje/pasazerowie_peron.scm"),
                       u8("// element opcjonalny: podróżni na peronach\n") + scenery(u8("podróżni"), 8, 27));

    // Has no FirstInit of its own, because demo_include names it behind that keyword. Besides two
    // trainsets it holds a single wagon on t_wr_9, so a reader has to look for both kinds in an
    // included file. The last trainset spells its load once as kontener40 and once as Kontener40.
    m_writer.WriteText(QStringLiteral("scenery/Sklady/dodatkowe_sklady.scm"), u8(R"(// Składy dołączane do scenariusza demo_include
trainset TLK_1122 t_wr_2 200 0
//$o -TLK 1122 przejeżdża bez zatrzymania
 node -1 0 EV07-145 dynamic PKP\EV07 ev07-145 ev07 0 headdriver 67.BP 0 enddynamic
 node -1 0 B_111a_8 dynamic osobowe\111a 111a-ic-b 111a 0 nobody 83.BP 50 pasazerowie enddynamic
 node -1 0 B_111a_9 dynamic osobowe\111a 111a-ic-b 111a 0 nobody 3.BP 50 pasazerowie enddynamic
endtrainset

trainset TME_44500 t_wr_6 50 0
//$o -Towarowy z kontenerami
 node -1 0 ET22-2001 dynamic pkp\et22 et22-2001 et22 0 headdriver 3.BG 0 enddynamic
 node -1 0 Sgs_5 dynamic towarowe\sgs sgs-cl sgs 0 nobody 3.BG 2 kontener40 enddynamic
 node -1 0 Sgs_6 dynamic towarowe\sgs sgs-pkpc sgs 0 nobody 3.BG 1 Kontener40 enddynamic
endtrainset

node -1 0 Eaos_40 dynamic towarowe\eaos eaos-ctl eaos t_wr_9 10 nobody 0 0 enddynamic
)"));

    // Sets out a timetable as plain text in fixed columns. The rows are lists of texts in the
    // order of the headings: station, arrival, departure, track and speed.
    const auto timetable = [](const QString &train, const QString &route, const QList<QStringList> &rows) {
        QString text = u8("Rozkład jazdy pociągu %1\nRelacja: %2\n\n").arg(train, route);
        text += u8("Stacja                     Przyjazd  Odjazd  Tor  Vmax\n");
        text += QStringLiteral("-------------------------------------------------------\n");
        // Columns are padded on the right to 26, 9, 7 and 4 characters, plus one blank, so they
        // begin at 0, 27, 37, 45 and 50. The spacing of the heading has to agree with that. Longer
        // texts are not cut but push the rest along, and a row with too few values leaves the
        // missing columns blank.
        for (const QStringList &row : rows)
            text += QStringLiteral("%1 %2 %3 %4 %5\n")
                        .arg(row.value(0).leftJustified(26), row.value(1).leftJustified(9), row.value(2).leftJustified(7),
                             row.value(3).leftJustified(4), row.value(4));
        return text;
    };
    // Found through "//$r os_91234" in demo_osobowy, which names the file without its suffix. The
    // dash in the first and last rows marks the missing arrival and departure.
    m_writer.WriteText(QStringLiteral("scenery/os_91234.txt"),
                       timetable(QStringLiteral("Os 91234"), u8("Zalesie Górne – Radom Główny"),
                                 {{u8("Zalesie Górne"), u8("–"), QStringLiteral("7:40"), QStringLiteral("2"), QStringLiteral("40")},
                                  {u8("Wólka Radomska"), QStringLiteral("7:52"), QStringLiteral("7:54"), QStringLiteral("1"), QStringLiteral("100")},
                                  {u8("Kamionka"), QStringLiteral("8:05"), QStringLiteral("8:06"), QStringLiteral("2"), QStringLiteral("100")},
                                  {u8("Radom Główny"), QStringLiteral("8:21"), u8("–"), QStringLiteral("4"), QStringLiteral("60")}}));
    m_writer.WriteText(QStringLiteral("scenery/os_19411.txt"),
                       timetable(QStringLiteral("Os 19411"), u8("Kępa Miejska – Stare Zalesie"),
                                 {{u8("Kępa Miejska"), u8("–"), QStringLiteral("6:50"), QStringLiteral("2"), QStringLiteral("60")},
                                  {u8("Kępa Północna"), QStringLiteral("6:58"), QStringLiteral("6:59"), QStringLiteral("1"), QStringLiteral("80")},
                                  {u8("Stare Zalesie"), QStringLiteral("7:14"), u8("–"), QStringLiteral("3"), QStringLiteral("40")}}));
    // No "//$r" line names this file. It carries the name of the trainset TDE_63401 in
    // demo_towarowy, so it can be found only by way of that name.
    m_writer.WriteText(QStringLiteral("scenery/TDE_63401.txt"),
                       timetable(QStringLiteral("TDE 63401"), u8("Kamionka – Brzezinki Elektrownia"),
                                 {{u8("Kamionka"), u8("–"), QStringLiteral("21:10"), QStringLiteral("5"), QStringLiteral("40")},
                                  {u8("Brzezinki"), QStringLiteral("21:38"), QStringLiteral("21:45"), QStringLiteral("3"), QStringLiteral("60")},
                                  {u8("Brzezinki Elektrownia"), QStringLiteral("21:58"), u8("–"), QStringLiteral("12"), QStringLiteral("20")}}));
    // Lies in a subfolder, which the scenario gives as Rozklady\KM_19201 with a capital letter and
    // a backslash. A reference of that kind is thus a path and not just a file name.
    m_writer.WriteText(QStringLiteral("scenery/rozklady/KM_19201.txt"),
                       timetable(QStringLiteral("Os 19201"), u8("Kępa Miejska – Stare Zalesie"),
                                 {{u8("Kępa Miejska"), u8("–"), QStringLiteral("6:05"), QStringLiteral("1"), QStringLiteral("60")},
                                  {u8("Kępa Północna"), QStringLiteral("6:12"), QStringLiteral("6:13"), QStringLiteral("1"), QStringLiteral("100")},
                                  {u8("Stare Zalesie"), QStringLiteral("6:27"), u8("–"), QStringLiteral("2"), QStringLiteral("40")}}));
    m_writer.WriteText(QStringLiteral("scenery/rozklady/RE_2410.txt"),
                       timetable(QStringLiteral("RE 2410"), u8("Wólka Radomska – Radom Główny"),
                                 {{u8("Wólka Radomska"), u8("–"), QStringLiteral("9:00"), QStringLiteral("1"), QStringLiteral("120")},
                                  {u8("Radom Główny"), QStringLiteral("9:19"), u8("–"), QStringLiteral("2"), QStringLiteral("60")}}));

    // The documents are the targets of the "//$f" lines. There is one PDF and two text files, so
    // an attachment cannot be assumed to be of a single type.
    m_writer.WriteBytes(QStringLiteral("scenery/Dokumenty/instrukcja_osobowy.pdf"), TDemoFormats::PdfDocument(1));
    // A shortened print of the timetable above, with the first and the last station only. Times
    // must be kept equal to those in scenery/os_91234.txt by hand.
    m_writer.WriteText(QStringLiteral("scenery/Dokumenty/rozklad_os_91234.txt"),
                       timetable(QStringLiteral("Os 91234"), u8("Zalesie Górne – Radom Główny (wydruk)"),
                                 {{u8("Zalesie Górne"), u8("–"), QStringLiteral("7:40"), QStringLiteral("2"), QStringLiteral("40")},
                                  {u8("Radom Główny"), QStringLiteral("8:21"), u8("–"), QStringLiteral("4"), QStringLiteral("60")}}));
    m_writer.WriteText(QStringLiteral("scenery/Dokumenty/karta_proby_hamulca.txt"),
                       u8("KARTA PRÓBY HAMULCA\n\n"
                          "Pociąg: TDE 63401        Stacja: Kamionka\n"
                          "Rodzaj próby: szczegółowa\n"
                          "Nastawa hamulca: G       Ciężar brutto: 1850 t\n"
                          "Masa hamująca wymagana: 1020 t, rzeczywista: 1135 t\n"
                          "Wynik próby: pozytywny\n"));
}

// Draws the scenario pictures and the small logos. Their names come from the "//$i", "//$it" and
// "//$il" lines of the scenarios; demo_zima asks for Zima.JPG while zima.jpg is written, another
// difference in letter case.
void TDemoInstallation::WritePictures()
{
    // The style is filled by position, so the values must keep to the field order of TSceneStyle.
    // The last two colours of each row repeat the body and stripe of a catalogue vehicle: 110,
    // 150, 60 is landscape for the railbus, and 220, 30, 40 with the off-white is livery sn84-001.
    // A livery recoloured in demoFolders needs the same change here.
    const struct
    {
        const char *file;
        TSceneStyle style;
    } scenes[] = {
        {"osobowy.jpg", {11, QColor(110, 160, 220), QColor(95, 140, 70), QColor(40, 70, 130), QColor(238, 238, 232), false, false, 4}},
        {"towarowy.jpg", {12, QColor(60, 70, 110), QColor(70, 90, 55), QColor(60, 100, 60), QColor(236, 196, 50), false, true, 9}},
        {"ezt.jpg", {13, QColor(150, 170, 200), QColor(120, 120, 70), QColor(238, 238, 232), QColor(40, 130, 60), false, false, 6}},
        {"manewry.jpg", {14, QColor(120, 180, 235), QColor(140, 150, 90), QColor(230, 170, 40), QColor(200, 40, 40), false, false, 3}},
        {"zima.jpg", {15, QColor(170, 180, 195), QColor(235, 238, 242), QColor(200, 60, 40), QColor(238, 238, 232), true, false, 4}},
        {"szynobus.jpg", {16, QColor(120, 175, 230), QColor(110, 150, 60), QColor(220, 30, 40), QColor(238, 238, 232), false, false, 1}},
        {"archiwalny.jpg", {17, QColor(150, 160, 170), QColor(100, 120, 70), QColor(25, 90, 60), QColor(205, 205, 205), false, false, 3}},
        {"stacja.jpg", {18, QColor(100, 150, 215), QColor(90, 130, 70), QColor(236, 196, 50), QColor(200, 40, 40), false, false, 5}},
        {"sklad_os.jpg", {19, QColor(130, 170, 225), QColor(100, 140, 80), QColor(40, 70, 130), QColor(238, 238, 232), false, false, 4}},
    };
    for (const auto &scene : scenes)
        m_writer.WriteImage(QStringLiteral("scenery/Images/%1").arg(QString::fromLatin1(scene.file)), TDemoPainter::Scene(scene.style),
                            "JPEG", 85);

    // The position in this list is passed to the painter and selects the logo, so reordering the
    // names changes the pictures. Scenarios give these names without the suffix, as in "//$il km".
    const char *logos[] = {"logo1.jpg", "logo2.jpg", "logo3.jpg", "pkp_ic.jpg", "km.jpg"};
    // The bound has to equal the number of names above: a larger one would read past the array, a
    // smaller one would leave logos out.
    for (int i = 0; i < 5; ++i)
        m_writer.WriteImage(QStringLiteral("textures/logo/%1").arg(QString::fromLatin1(logos[i])), TDemoPainter::Logo(i), "JPEG", 80);
}

// Supplies the models that the scenery texts name, the sounds named in the .mmd files and one
// shader. Vehicle models are not among them; WriteCatalogue creates those beside their catalogues.
void TDemoInstallation::WriteModelsAndSounds()
{
    // One text for three models: a mesh without vertices, so there is nothing to draw. Unlike the
    // empty model files of the vehicles, these have readable content.
    const QString t3d = u8("// model zastępczy instalacji demonstracyjnej\n"
                           "Parent: none\n"
                           "Type: Mesh\n"
                           "Name: bryla\n"
                           "Anim: false\n"
                           "NumVerts: 0\n");
    m_writer.WriteText(QStringLiteral("models/budynki/nastawnia.t3d"), t3d);
    // The texture of the signal box is an empty file next to its model; the other two models have
    // none.
    m_writer.WriteBytes(QStringLiteral("models/budynki/nastawnia.dds"), QByteArray());
    m_writer.WriteText(QStringLiteral("models/tory/slup_trakcyjny.t3d"), t3d);
    m_writer.WriteText(QStringLiteral("models/Sygnalizacja/semafor_s1.t3d"), t3d);

    // The arguments are pitch and duration in milliseconds, kept short so that the files stay
    // small. These first three names are repeated in the .mmd text, while the bird sound in
    // Ambient is not.
    m_writer.WriteBytes(QStringLiteral("sounds/syrena.wav"), TDemoFormats::WavTone(440, 300));
    m_writer.WriteBytes(QStringLiteral("sounds/sprezarka.wav"), TDemoFormats::WavTone(90, 400));
    m_writer.WriteBytes(QStringLiteral("sounds/hamulec.wav"), TDemoFormats::WavTone(200, 250));
    m_writer.WriteBytes(QStringLiteral("sounds/Ambient/ptaki.wav"), TDemoFormats::WavTone(1800, 200));

    m_writer.WriteText(QStringLiteral("shaders/tonemapping.glsl"),
                       QStringLiteral("// tone mapping (Reinhard)\n"
                                      "vec3 tonemap(vec3 x)\n"
                                      "{\n"
                                      "    return x / (x + vec3(1.0));\n"
                                      "}\n"));
}

// Writes rx18.ini with the keys the launcher edits, together with lines that are awkward on
// purpose: repeated keys, keys without a value and values holding several words. The order of the
// lines matters, because a key can occur twice.
void TDemoInstallation::WriteSettings(TDemoWriter &writer)
{
    // Laid out the way the launcher itself writes the file: comments start at column 48.
    const auto line = [](const QString &key, const QString &value, const QString &comment = QString()) {
        QString text = key + QLatin1Char(' ') + value;
        // Without a comment the line ends right after the value, with no trailing tabs.
        if (comment.isEmpty())
            return text;
        // Counted in characters, not bytes, so a letter with an accent takes one place.
        const int length = int(text.size());
        // Enough tabs to reach column 48 with stops every 8. "width 1920" is 10 long and gets 5
        // tabs: 16, 24, 32, 40, 48. A text of exactly 24 gets 3, since a tab at a stop moves on to
        // the next one.
        const int tabs = length < 8 ? 6 : length < 16 ? 5 : length < 24 ? 4 : length < 32 ? 3 : length < 40 ? 2 : length < 48 ? 1 : 0;
        // From 48 characters on there is no tab left to add, and one blank keeps the comment from
        // running into the value.
        return text + (tabs ? QString(tabs, QLatin1Char('\t')) : QStringLiteral(" ")) + QStringLiteral("//") + comment;
    };
    QStringList l;
    l << u8("// Velmora – plik ustawień symulatora (rx18.ini)");
    l << u8("// Każda linia: klucz, spacja, wartość; komentarze zaczynają się od dwóch ukośników.");
    // Names a scenario written by WriteScenarios and must follow if that file is renamed.
    l << line(QStringLiteral("sceneryfile"), QStringLiteral("demo_osobowy.scn"), u8("scenariusz uruchamiany bez parametrów"));
    // The name of the locomotive with a driver in demo_osobowy, spelled as in its node line. It
    // belongs to the scenario set in the line above.
    l << line(QStringLiteral("humanctrlvehicle"), QStringLiteral("EV07-101"));
    l << line(QStringLiteral("width"), QStringLiteral("1920"), u8("(800) szerokość ekranu"));
    l << line(QStringLiteral("height"), QStringLiteral("1080"), u8("(600) wysokość ekranu"));
    l << line(QStringLiteral("fullscreenwindowed"), QStringLiteral("no"), u8("(no) yes: automatyczna rozdzielczosc"));
    l << line(QStringLiteral("fullscreen"), QStringLiteral("no"), u8("(no) yes: tryb pełnoekranowy"));
    l << line(QStringLiteral("inactivepause"), QStringLiteral("yes"), u8("(yes) zatrzymanie programu, jeśli nie jest aktywnym oknem"));
    l << line(QStringLiteral("pause"), QStringLiteral("no"));
    l << QString();
    l << u8("// --- grafika ---");
    l << line(QStringLiteral("gfxrenderer"), QStringLiteral("full"), u8("(full/legacy/simple) pełny lub uproszczony tryb renderowania"));
    l << line(QStringLiteral("gfx.skippipeline"), QStringLiteral("no"));
    l << line(QStringLiteral("shadows"), QStringLiteral("yes"), u8("(yes) renderowanie cieni"));
    // The value consists of four numbers. A reader has to take the text up to the comment as the
    // value, not just the first word after the key.
    l << line(QStringLiteral("shadowtune"), QStringLiteral("4096 250 250 300"), u8("parametry shadowmapy"));
    l << line(QStringLiteral("vsync"), QStringLiteral("no"));
    // The same key as the line before in other letters and with the opposite value. Keys are
    // compared exactly, so the "no" above is the one that counts, and a rewrite of the file has to
    // leave this line alone.
    l << line(QStringLiteral("VSync"), QStringLiteral("yes"), u8("klucz w innej wielkości liter – symulator go nie zna"));
    l << line(QStringLiteral("usevbo"), QStringLiteral("yes"));
    l << line(QStringLiteral("dynamiclights"), QStringLiteral("7"), u8("(7) 1-7 ilość świateł OpenGL"));
    l << line(QStringLiteral("gfx.shadowmap.enabled"), QStringLiteral("yes"));
    l << line(QStringLiteral("gfx.extraeffects"), QStringLiteral("yes"));
    l << line(QStringLiteral("gfx.shadows.cab.range"), QStringLiteral("30"));
    l << line(QStringLiteral("gfx.envmap.enabled"), QStringLiteral("yes"));
    l << line(QStringLiteral("gfx.reflections.framerate"), QStringLiteral("1"));
    l << line(QStringLiteral("gfx.reflections.fidelity"), QStringLiteral("1"));
    l << line(QStringLiteral("gfx.postfx.motionblur.enabled"), QStringLiteral("yes"), u8("(yes) Rozmycie powodowane ruchem"));
    l << line(QStringLiteral("gfx.postfx.chromaticaberration.enabled"), QStringLiteral("no"));
    l << line(QStringLiteral("gfx.smoke"), QStringLiteral("yes"));
    l << line(QStringLiteral("gfx.smoke.fidelity"), QStringLiteral("2"));
    l << line(QStringLiteral("gfx.drawrange.factor.max"), QStringLiteral("2"));
    l << line(QStringLiteral("gfx.shadow.rank.cutoff"), QStringLiteral("3"));
    l << line(QStringLiteral("gfx.shadow.angle.min"), QStringLiteral("0.2"));
    l << line(QStringLiteral("gfx.framebuffer.fidelity"), QStringLiteral("2"));
    // A setting the launcher does not handle, as the comment in the file says. Such lines have to
    // survive when the file is changed and saved.
    l << line(QStringLiteral("gfx.format.color"), QStringLiteral("R11F_G11F_B10F"), u8("format bufora koloru – nieobsługiwany przez program uruchomieniowy"));
    l << line(QStringLiteral("gfx.skiprendering"), QStringLiteral("no"));
    l << line(QStringLiteral("gfx.resource.sweep"), QStringLiteral("no"));
    l << line(QStringLiteral("gfx.resource.move"), QStringLiteral("no"));
    l << line(QStringLiteral("scalespeculars"), QStringLiteral("yes"));
    l << line(QStringLiteral("compresstex"), QStringLiteral("yes"));
    l << line(QStringLiteral("maxtexturesize"), QStringLiteral("8192"));
    l << line(QStringLiteral("maxcabtexturesize"), QStringLiteral("4096"), u8("skalowanie tekstur kabiny do podanego rozmiaru"));
    l << line(QStringLiteral("multisampling"), QStringLiteral("2"));
    l << line(QStringLiteral("anisotropicfiltering"), QStringLiteral("8"));
    l << line(QStringLiteral("splinefidelity"), QStringLiteral("2"));
    l << line(QStringLiteral("convertmodels"), QStringLiteral("0"));
    // The first of two lines with this key. The value 45 is the one found by a lookup; the second,
    // with 50, stands at the end of the file.
    l << line(QStringLiteral("fieldofview"), QStringLiteral("45"), u8("(45) 15-75 kąt widzenia kamery w pionie"));
    l << QString();
    l << u8("// --- dźwięk ---");
    l << line(QStringLiteral("soundenabled"), QStringLiteral("yes"));
    l << line(QStringLiteral("sound.volume"), QStringLiteral("1.5"), u8("globalna głośność dźwięków"));
    l << line(QStringLiteral("sound.volume.radio"), QStringLiteral("0.8"));
    l << line(QStringLiteral("sound.volume.vehicle"), QStringLiteral("1"));
    l << line(QStringLiteral("sound.volume.positional"), QStringLiteral("0.8"));
    l << line(QStringLiteral("sound.volume.ambient"), QStringLiteral("0.6"));
    l << line(QStringLiteral("sound.volume.paused"), QStringLiteral("0.2"));
    l << QString();
    l << u8("// --- fizyka i sterowanie ---");
    l << line(QStringLiteral("fullphysics"), QStringLiteral("yes"));
    l << line(QStringLiteral("enabletraction"), QStringLiteral("yes"));
    l << line(QStringLiteral("livetraction"), QStringLiteral("yes"));
    l << line(QStringLiteral("crashdamage"), QStringLiteral("yes"));
    l << line(QStringLiteral("friction"), QStringLiteral("1.0"), u8("(1.0) mnożnik dla współczynnika tarcia"));
    l << line(QStringLiteral("brakestep"), QStringLiteral("1"));
    l << line(QStringLiteral("brakespeed"), QStringLiteral("1.2"));
    l << line(QStringLiteral("async.trainThreads"), QStringLiteral("2"), u8("(0) Ilość wątków liczenia fizyki pojazdów (0 = w głównym wątku)"));
    l << line(QStringLiteral("ai.trainman"), QStringLiteral("yes"), u8("wirtualny manewrowy"));
    l << line(QStringLiteral("debugmode"), QStringLiteral("no"));
    l << line(QStringLiteral("physicslog"), QStringLiteral("no"));
    l << line(QStringLiteral("debuglog"), QStringLiteral("3"));
    l << line(QStringLiteral("multiplelogs"), QStringLiteral("no"));
    l << line(QStringLiteral("input.gamepad"), QStringLiteral("yes"));
    l << line(QStringLiteral("mousescale"), QStringLiteral("1.5 0.5"), u8("(3.2 0.5) czułość myszy"));
    l << line(QStringLiteral("feedbackmode"), QStringLiteral("1"));
    l << line(QStringLiteral("feedbackport"), QStringLiteral("888"));
    // A key with nothing behind it. It is added as plain text because the helper would put a blank
    // after the key.
    l << QStringLiteral("uarttune");
    l << line(QStringLiteral("uartdebug"), QStringLiteral("no"));
    // The value ends with a separator, so splitting it at the bars gives an empty last part.
    l << line(QStringLiteral("uartfeature"), QStringLiteral("main|train|"));
    l << QString();
    l << u8("// --- skrypty i inne ---");
    l << line(QStringLiteral("python.enabled"), QStringLiteral("yes"));
    l << line(QStringLiteral("python.threadedupload"), QStringLiteral("yes"));
    l << line(QStringLiteral("python.mipmaps"), QStringLiteral("yes"));
    l << line(QStringLiteral("pyscreenrendererpriority"), QStringLiteral("lower"));
    // The value contains two slashes, which are also the sign for a comment. Cutting the line at
    // the first "//" would shorten the value, so the comment must be recognised more carefully.
    l << QStringLiteral("zmq.address tcp://127.0.0.1:5556");
    l << line(QStringLiteral("lang"), QStringLiteral("pl"), u8("(pl) język dla napisów"));
    // Repeats a key from the graphics part with another value. It must stay below the first one,
    // otherwise the two would change roles.
    l << line(QStringLiteral("fieldofview"), QStringLiteral("50"), u8("powtórzony klucz – wcześniejszy wpis ma pierwszeństwo przy wyszukiwaniu"));
    // join puts line feeds between the lines only, so one more is added to end the last line.
    writer.WriteText(QStringLiteral("rx18.ini"), l.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// Writes the key bindings, most of them through one helper and the last few by hand in forms that
// a person might have typed. Names and keys are plain ASCII, while descriptions hold Polish
// letters and are converted accordingly.
void TDemoInstallation::WriteKeyboard(TDemoWriter &writer)
{
    // As the launcher writes a binding: name, two blanks, modifiers, the key, " // ", description.
    const auto bind = [](const char *name, const char *key2, const char *key3, const char *key, const char *desc) {
        // Empty modifiers leave their blanks behind: a binding without any has four blanks between
        // name and key, as in "aidriverdisable    q // ...". A reader must therefore split at runs
        // of blanks. The five texts are replaced in one pass, so nothing inside them is taken for
        // a placeholder.
        return QStringLiteral("%1  %2 %3 %4 // %5")
            .arg(QString::fromLatin1(name), QString::fromLatin1(key2), QString::fromLatin1(key3), QString::fromLatin1(key), u8(desc));
    };
    QStringList l;
    l << u8("// Velmora – przypisania klawiszy");
    l << u8("// polecenie  [modyfikator] [modyfikator] klawisz // opis");
    l << QString();
    l << bind("aidriverenable", "shift", "", "q", "Włączenie prowadzenia przez komputer");
    l << bind("aidriverdisable", "", "", "q", "Wyłączenie prowadzenia przez komputer");
    l << bind("mastercontrollerincrease", "", "", "num_+", "Zwiększenie nastawnika");
    l << bind("mastercontrollerincreasefast", "shift", "", "num_+", "Szybkie zwiększenie nastawnika");
    l << bind("mastercontrollerdecrease", "", "", "num_-", "Zmniejszenie nastawnika");
    l << bind("mastercontrollerdecreasefast", "shift", "", "num_-", "Szybkie zmniejszenie nastawnika");
    // The key itself ends in a slash, directly before the " // " of the description. Looking for
    // the mark with its blanks around it keeps the two apart.
    l << bind("secondcontrollerincrease", "", "", "num_/", "Zwiększenie bocznika");
    l << bind("secondcontrollerdecrease", "", "", "num_*", "Zmniejszenie bocznika");
    l << bind("independentbrakeincrease", "", "", "num_1", "Hamulec lokomotywy – dohamowanie");
    l << bind("independentbrakeincreasefast", "shift", "", "num_1", "Hamulec lokomotywy – szybkie dohamowanie");
    l << bind("independentbrakedecrease", "", "", "num_7", "Hamulec lokomotywy – odhamowanie");
    l << bind("independentbrakebailoff", "", "", "num_4", "Odluźniacz");
    l << bind("trainbrakeincrease", "", "", "num_3", "Hamulec zespolony – hamowanie");
    l << bind("trainbrakedecrease", "", "", "num_9", "Hamulec zespolony – luzowanie");
    l << bind("trainbrakecharging", "", "", "num_.", "Napełnianie uderzeniowe");
    l << bind("trainbrakerelease", "", "", "num_6", "Pozycja jazdy");
    l << bind("trainbrakefirstservice", "", "", "num_8", "Pierwszy stopień hamowania");
    l << bind("trainbrakeservice", "", "", "num_5", "Hamowanie służbowe");
    l << bind("trainbrakefullservice", "", "", "num_2", "Hamowanie pełne");
    l << bind("trainbrakeemergency", "", "", "num_0", "Hamowanie nagłe");
    l << bind("wheelspinbrakeactivate", "", "", "num_enter", "Przyhamowanie przy poślizgu kół");
    l << bind("manualbrakeincrease", "ctrl", "", "num_1", "Hamulec ręczny – dokręcenie");
    l << bind("manualbrakedecrease", "ctrl", "", "num_7", "Hamulec ręczny – luzowanie");
    // Both modifiers at once. The key b is used by this and the next two lines, which differ only
    // in modifiers: shift and ctrl, shift alone, none. A binding is thus identified by key and
    // modifiers together.
    l << bind("alarmchaintoggle", "shift", "ctrl", "b", "Hamulec bezpieczeństwa");
    l << bind("brakeactingspeedincrease", "shift", "", "b", "Nastawa hamulca – zmiana na szybszą");
    l << bind("brakeactingspeeddecrease", "", "", "b", "Nastawa hamulca – zmiana na wolniejszą");
    l << bind("sandboxactivate", "", "", "s", "Piasecznica");
    l << bind("reverserincrease", "", "", "d", "Nawrotnik – do przodu");
    l << bind("reverserdecrease", "", "", "r", "Nawrotnik – do tyłu");
    l << bind("linebreakertoggle", "", "", "m", "Wyłącznik szybki");
    l << bind("convertertoggle", "", "", "x", "Przetwornica");
    l << bind("compressortoggle", "", "", "c", "Sprężarka");
    l << bind("motoroverloadrelaythresholdtoggle", "shift", "", "f", "Próg przekaźników nadmiarowych");
    l << bind("notchingrelaytoggle", "", "", "g", "Przekaźnik samoczynnego rozruchu");
    l << bind("epbrakecontroltoggle", "ctrl", "", "z", "Hamulec elektropneumatyczny");
    l << bind("pantographtogglefront", "", "", "p", "Pantograf przedni");
    l << bind("pantographtogglerear", "", "", "o", "Pantograf tylny");
    l << bind("alerteracknowledge", "", "", "space", "Czuwak – kasowanie");
    l << bind("hornlowactivate", "", "", "a", "Syrena – ton niski");
    l << bind("hornhighactivate", "shift", "", "a", "Syrena – ton wysoki");
    l << bind("radiotoggle", "ctrl", "", "r", "Radiotelefon – włączenie");
    l << bind("radiochannelincrease", "shift", "", "r", "Radiotelefon – następny kanał");
    l << bind("doortoggleleft", "", "", ",", "Drzwi po lewej stronie");
    l << bind("doortoggleright", "", "", ".", "Drzwi po prawej stronie");
    // The key is a single slash, so the line reads "/ // " before the description. Searching for
    // two slashes without the blanks would still work, but treating any slash as the start of the
    // comment would lose the key.
    l << bind("departureannounce", "", "", "/", "Sygnał odjazdu");
    l << bind("heatingtoggle", "", "", "h", "Ogrzewanie składu");
    l << bind("lightspresetactivatenext", "shift", "", "t", "Następny zestaw świateł");
    l << bind("headlighttoggleleft", "ctrl", "", "y", "Reflektor lewy");
    l << bind("headlighttoggleright", "ctrl", "", "i", "Reflektor prawy");
    l << bind("headlighttoggleupper", "ctrl", "", "u", "Reflektor górny");
    l << bind("redmarkertoggleleft", "shift", "ctrl", "y", "Sygnał końca pociągu – lewy");
    l << bind("redmarkertoggleright", "shift", "ctrl", "i", "Sygnał końca pociągu – prawy");
    l << bind("interiorlighttoggle", "", "", "'", "Oświetlenie kabiny");
    l << bind("instrumentlighttoggle", "", "", ";", "Oświetlenie przyrządów");
    l << bind("batterytoggle", "ctrl", "", "j", "Bateria");
    l << bind("cabchangeforward", "", "", "home", "Przejście do kabiny przedniej");
    l << bind("cabchangebackward", "", "", "end", "Przejście do kabiny tylnej");
    // Ten bindings from one pattern, in which both placeholders of the first text take the same
    // number: for 3 the line is "generictoggle3    3 // " with the numbered description. The four
    // blanks are those the helper leaves for two empty modifiers.
    for (int i = 0; i <= 9; ++i)
        l << QStringLiteral("generictoggle%1    %1 // ").arg(i) + u8("Przełącznik ogólny %1").arg(i);
    l << bind("timejump", "shift", "", "f5", "Przyspieszenie czasu symulacji");
    l << bind("viewturn", "", "", "insert", "Obrót widoku");
    // Hand-edited lines: key before modifiers, a long description, lines that are no bindings.
    l << u8("waterpumptoggle  w shift // Pompa wody");
    // The key comes first and two modifiers follow, the reverse of what the helper writes. The
    // words have to be told apart by what they are, not by their place.
    l << u8("fuelpumptoggle  e shift ctrl // Pompa paliwa");
    // The description is longer than the seventy characters the launcher keeps, according to the
    // text itself, so reading and saving this line does not give the same text back.
    l << u8("oilpumptoggle    k // Pompa oleju – długi opis, który program uruchomieniowy skraca do siedemdziesięciu znaków przy odczycie");
    // Names a command that is bound properly two lines further down. If the "#" line were read as
    // a binding, the command would appear twice.
    l << u8("# stare przypisanie: motorblowerstogglefront  n");
    l << QString();
    l << bind("motorblowerstogglefront", "", "", "n", "Wentylatory silników trakcyjnych");
    // The file name begins with the name of the simulator's executable, like rx18.ini. The last
    // line gets its line feed here.
    writer.WriteText(QStringLiteral("rx18_input-keyboard.ini"), l.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// Puts a program into the tree under the name of the simulator, so that the launcher has something
// to start. The source is given by the caller and was checked in Generate before the tree was
// cleared.
void TDemoInstallation::WriteStandIn(TDemoWriter &writer, const QString &standIn)
{
    writer.CopyExecutable(standIn, QStringLiteral("rx18"));
    // Where executables carry a suffix (rx18.exe), the launcher looks for that name too.
    const QString suffix = QFileInfo(standIn).suffix();
    if (!suffix.isEmpty())
        writer.CopyExecutable(standIn, QStringLiteral("rx18.") + suffix);
}
