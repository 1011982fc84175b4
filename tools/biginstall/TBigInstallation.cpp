/*
 * Writes a complete benchmark installation through one TDemoWriter: fixed base files first, then
 * the vehicle catalogue, then the scenarios. The catalogue step cycles through a class table,
 * writes physics, multimedia and livery files folder by folder, and sorts the vehicles into pools
 * of locomotives, cars and units. The scenario step draws its trains from those pools, so it has
 * to run second. Content comes from seeded generators, so adding, removing or reordering a draw
 * changes whatever follows it in the same stream.
 */
#include "TBigInstallation.h"

#include "TDemoFormats.h"
#include "TDemoInstallation.h"
#include "TDemoPainter.h"
#include "TDemoRandom.h"

#include <QFileInfo>

#include <cmath>
#include <iterator>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Row of the class table. Kind picks the pool, an empty Engine turns the physics into a car file
// without motor tables, and a MaxLoad of 0 is written as no value.
struct ClassDef
{
    const char *Name;
    char Category;   // type-line letter; '*' takes it from the mini initial
    char Kind;       // 'l', 'u' (two-part unit), 'c'
    double Length;
    int Mass;
    int VMax;
    const char *Load;
    int MaxLoad;
    const char *Flag;
    const char *Control;
    const char *Engine;
    const char *Mini; // initial of the mini picture
};

// Folder i takes row i % 25, so row order decides what a small run contains: scale 0.01 gives 8
// folders, EV07 to ST44, with no cars or units. Tests such as i % 25 == 11 and i % 50 == 7
// therefore hit fixed rows too, ED72 and ST44; adding a row moves them.
const ClassDef kClasses[] = {
    {"EV07", 'e', 'l', 15.92, 80000, 125, "", 0, "67", "Pneumatic", "ElectricSeriesMotor", ""},
    {"EP07", 'e', 'l', 15.92, 80000, 125, "", 0, "67", "Pneumatic", "ElectricSeriesMotor", ""},
    {"ET22", 'e', 'l', 19.24, 120000, 125, "", 0, "7", "Electric", "ElectricSeriesMotor", ""},
    {"ET41", 'e', 'l', 34.35, 164000, 125, "", 0, "15", "Electric", "ElectricSeriesMotor", ""},
    {"EP09", 'e', 'l', 16.74, 84000, 160, "", 0, "99", "Pneumatic", "ElectricSeriesMotor", ""},
    {"SM42", 's', 'l', 14.24, 74000, 90, "", 0, "7", "Diesel", "DieselElectric", ""},
    {"SM48", 's', 'l', 16.97, 116000, 100, "", 0, "7", "Diesel", "DieselElectric", ""},
    {"ST44", 's', 'l', 17.55, 116000, 100, "", 0, "3", "Diesel", "DieselElectric", ""},
    {"SU45", 's', 'l', 19.24, 105000, 120, "", 0, "67", "Diesel", "DieselElectric", ""},
    {"SP32", 's', 'l', 15.40, 72000, 100, "", 0, "67", "Diesel", "DieselElectric", ""},
    {"EN57", 'z', 'u', 20.85, 45000, 110, "Pasazerowie", 70, "15", "EZT", "ElectricSeriesMotor", ""},
    {"ED72", 'z', 'u', 21.50, 58000, 120, "Pasazerowie", 64, "15", "EZT", "ElectricSeriesMotor", ""},
    {"SN84", 'a', 'l', 24.00, 48000, 120, "Pasazerowie", 62, "7", "SN", "DieselEngine", ""},
    {"111A", '*', 'c', 24.50, 39000, 160, "Pasazerowie", 66, "83", "Pneumatic", "", "B"},
    {"112A", '*', 'c', 24.50, 40500, 160, "Pasazerowie", 54, "83", "Pneumatic", "", "A"},
    {"152A", '*', 'c', 24.50, 41000, 160, "Pasazerowie", 60, "83", "Pneumatic", "", "B"},
    {"120A", '*', 'c', 24.50, 44000, 160, "Pasazerowie", 42, "83", "Pneumatic", "", "W"},
    {"Bdhpumn", '*', 'c', 24.50, 38000, 120, "Pasazerowie", 80, "83", "Pneumatic", "", "B"},
    {"Eaos", 'E', 'c', 14.04, 22500, 100, "Wegiel,Kruszywo,Piasek", 60, "3", "Pneumatic", "", "E"},
    {"Eanos", 'E', 'c', 15.74, 25000, 100, "Wegiel,Kruszywo,Zlom", 62, "3", "Pneumatic", "", "E"},
    {"Zaes", 'Z', 'c', 12.94, 24500, 100, "Paliwo", 60, "3", "Pneumatic", "", "Z"},
    {"Sgs", '*', 'c', 19.64, 21000, 100, "Kontener20,Kontener40", 3, "3", "Pneumatic", "", "S"},
    {"Falns", 'F', 'c', 15.74, 25000, 100, "Wegiel,Kruszywo,Zboze", 62, "3", "Pneumatic", "", "F"},
    {"Gags", 'G', 'c', 16.52, 27000, 100, "Zboze,Cement", 40, "3", "Pneumatic", "", "G"},
    {"Uacs", '*', 'c', 13.40, 23000, 100, "Cement", 55, "3", "Pneumatic", "", "U"},
};

// The lengths of these lists are repeated as plain numbers where they are indexed: 10 owners, 4
// suffixes, 12 stations, 20 scenario groups. Changing a list means changing those bounds as well.
const char *const kOwners[] = {"PKP_Intercity", "PKP_Cargo",     "Koleje_Mazowieckie", "Przewozy_Regionalne", "DB_Cargo_Polska",
                               "CTL_Logistics", "Lotos_Kolej",   "Orlen_KolTrans",     "Koleje_Śląskie",      "PCC_Intermodal"};
const char *const kGroupSuffix[] = {"", "_Archiwum", "_Modernizacje", "_Dodatki"};
const char *const kStations[] = {"Zalesie_Górne", "Wólka_Radomska", "Kamionka", "Brzezinki", "Kępa_Miejska", "Stare_Zalesie",
                                 "Radom_Główny", "Łęczna", "Żabno", "Ślesin", "Bór_Zapilski", "Dęblin_Wschodni"};
const char *const kScenarioGroups[] = {"Linia 8",        "Aglomeracja",       "Stacje",           "Magistrala E20", "Linie lokalne",
                                       "Ruch towarowy",   "Porty",             "Góry",             "Ćwiczenia",      "Archiwum",
                                       "Przewozy nocne", "Bocznice",          "Linia 7",          "Linia 1",        "Kolej podmiejska",
                                       "Węzeł Łódź",     "Węzeł Kraków",      "Pomorze",          "Śląsk",          "Mazury"};

} // namespace

// A scale that is zero, negative or not a number falls back to 1.0, so the counts can rely on a
// positive factor.
TBigInstallation::TBigInstallation(const QString &outputDir, double scale)
    : m_writer(outputDir), m_scale(scale > 0 ? scale : 1.0), m_standIn(TDemoInstallation::DefaultStandIn())
{
    m_writer.SetAtomic(false);
}

// Rounds to the nearest whole number but never below 1, so a tiny scale still yields one of each:
// at 0.1, 800 becomes 80, while 3 becomes 0.3, rounds to 0 and is lifted to 1.
int TBigInstallation::Scaled(int count) const
{
    return qMax(1, int(std::lround(count * m_scale)));
}

int TBigInstallation::Folders() const { return Scaled(800); }
int TBigInstallation::Scenarios() const { return Scaled(400); }
// Huge scenarios are the first ones of the total, not extra ones, hence the cap: 3 of 400 at scale
// 1, while at 0.001 both counts are 1 and the single scenario is a huge one.
int TBigInstallation::HugeScenarios() const { return qMin(Scenarios(), qMax(1, Scaled(3))); }

// Only a failed Prepare returns early. Later write errors stay in the writer: the loops stop once
// Ok() turns false, and the result is read from it at the end.
bool TBigInstallation::Generate()
{
    if (!m_writer.Prepare(MarkerName(), u8("Duża syntetyczna instalacja Velmory wygenerowana przez peronik-biginstall.\n"
                                           "Ten katalog jest czyszczony przy ponownym generowaniu.\n")))
        return false;
    TDemoInstallation::WriteBaseFolders(m_writer);
    TDemoInstallation::WriteLoadWeights(m_writer);
    TDemoInstallation::WriteSettings(m_writer);
    TDemoInstallation::WriteKeyboard(m_writer);
    m_writer.WriteImage(QStringLiteral("textures/mini/other.bmp"), TDemoPainter::OtherMini(), "BMP");
    if (!m_standIn.isEmpty() && QFileInfo(m_standIn).isFile())
        TDemoInstallation::WriteStandIn(m_writer, m_standIn);
    WriteCatalogue();
    WriteScenarios();
    return m_writer.Ok();
}

// One generator serves the whole catalogue, so an extra draw in one folder shifts the random
// values of every later folder.
void TBigInstallation::WriteCatalogue()
{
    TDemoRandom random(0xB16C47A1ULL);
    const int folders = Folders();
    const int classCount = int(std::size(kClasses));
    for (int i = 0; i < folders && m_writer.Ok(); ++i) {
        const ClassDef &c = kClasses[i % classCount];
        const QString cls = QString::fromLatin1(c.Name);
        // Twenty consecutive folders share an owner and the suffix changes every 200, which gives
        // 40 groups before names repeat at 800. Folder 215 has owner index 10 % 10 = 0 and suffix
        // index 1: PKP_Intercity_Archiwum.
        const QString group = u8(kOwners[(i / 20) % 10]) + QString::fromLatin1(kGroupSuffix[(i / 200) % 4]);
        const QString folder = QStringLiteral("%1_%2").arg(cls).arg(i, 3, 10, QLatin1Char('0'));
        const QString dir = QStringLiteral("dynamic/%1/%2/").arg(group, folder);
        // Scenario form of the same folder, in lower case. Folder 10 is written to
        // dynamic/PKP_Intercity/EN57_010/ and referred to as pkp_intercity\en57_010.
        const QString scnDir = (group + QLatin1Char('\\') + folder).toLower();
        const bool unit = c.Kind == 'u';
        const QString base = QStringLiteral("%1_%2").arg(cls.toLower()).arg(i, 3, 10, QLatin1Char('0'));
        // A unit has a head and a tail model, en57_010ra and en57_010rb. Other classes get two
        // alternative models, such as ev07_000 and ev07_000b, which the liveries share out between
        // them.
        const QStringList models = unit ? QStringList{base + QStringLiteral("ra"), base + QStringLiteral("rb")}
                                        : QStringList{base, base + QStringLiteral("b")};

        // Physics: one file per model, a shared include with parameters in every other folder.
        for (int m = 0; m < models.size(); ++m) {
            // The same test further down keeps this model out of the scenario pools; change both
            // together.
            if (m == 1 && i % 50 == 7)
                continue; // a model whose physics is missing, as in many real installations
            TDemoPhysicsData p;
            p.Title = u8("%1 – plik fizyki modelu %2").arg(cls, models[m]);
            p.Category = QString::fromLatin1(c.Engine).isEmpty() ? QStringLiteral("car") : QStringLiteral("train");
            p.Type = cls;
            p.Mass = QString::number(c.Mass + random.Range(-20, 20) * 100);
            p.VMax = QString::number(c.VMax);
            p.Length = QString::number(c.Length, 'f', 2);
            p.LoadAccepted = QString::fromLatin1(c.Load);
            p.MaxLoad = c.MaxLoad ? QString::number(c.MaxLoad) : QString();
            p.FlagA = QString::fromLatin1(c.Flag);
            p.ControlA = QString::fromLatin1(c.Control);
            // The head has flag A 15 and flag B -31, the tail the reverse, so the two parts mirror
            // each other. A filled FlagB also makes PhysicsText write two coupler lines instead of
            // one.
            if (unit) {
                p.FlagB = QStringLiteral("-31");
                p.ControlB = p.ControlA;
                if (m == 1)
                    std::swap(p.FlagA, p.FlagB);
            }
            p.Engine = QString::fromLatin1(c.Engine);
            p.Doors = QString::fromLatin1(c.Load) == QLatin1String("Pasazerowie");
            p.HashComments = random.Chance(70);
            p.MassOnNextLine = random.Chance(20);
            // Drawn for cars as well, although PhysicsText writes the tables only when there is an
            // engine.
            p.TableRows = random.Range(60, 220);
            // Cars have no motor tables, so their bulk is in the other sections.
            p.ExtraSections = p.Engine.isEmpty() ? random.Range(40, 110) : random.Range(15, 70);
            // PhysicsText runs its own generator from this seed, so the number of draws it makes
            // does not disturb the catalogue stream.
            p.Seed = random.Next();
            // Even folders do this for the first model, folders ending in 5 for the second. Mass
            // and top speed travel as include parameters, for example "include
            // wspolne_ev07_000.fiz 80000 125 end" when the mass offset is 0. The line must be
            // built before p.Mass is cleared; clearing it leaves M out of the main file, so the
            // mass stands only in the include line.
            if ((i % 2 == 0 && m == 0) || (i % 10 == 5 && m == 1)) {
                const QString include = QStringLiteral("wspolne_%1.fiz").arg(models[m]);
                p.Includes << QStringLiteral("include %1 %2 %3 end").arg(include, p.Mass, p.VMax);
                p.Mass.clear();
                TDemoPhysicsData shared;
                shared.Title = u8("wspólne parametry serii %1: (p1) masa, (p2) prędkość maksymalna").arg(cls);
                shared.Category = p.Category;
                shared.Type = cls;
                shared.Mass = QStringLiteral("(p1)");
                shared.VMax = QStringLiteral("(p2)");
                shared.Length = p.Length;
                shared.FlagA = p.FlagA;
                shared.ControlA = p.ControlA;
                shared.ExtraSections = random.Range(10, 40);
                shared.Seed = random.Next();
                m_writer.WriteText(dir + include, TDemoFormats::PhysicsText(shared));
            }
            m_writer.WriteText(dir + models[m] + QStringLiteral(".fiz"), TDemoFormats::PhysicsText(p));
            // Folders 3, 40, 77 and so on get no multimedia file for either model.
            if (i % 37 != 3)
                m_writer.WriteText(dir + models[m] + QStringLiteral(".mmd"), u8("// multimedia %1\nsounds: syrena.wav 1.0\n").arg(models[m]));
        }

        // Catalogue: three to five liveries; two-part units list head and tail per livery.
        QString text = u8("// %1 – malowania serii %2\n").arg(folder, cls);
        text += QStringLiteral("!=%1\n").arg(QLatin1Char(c.Category));
        if (unit)
            text += QStringLiteral("^2\n");
        if (i % 25 == 11)
            text += QStringLiteral("$a\n");
        // Units get two liveries with a line per part, four lines in all; other classes get three,
        // four or five lines depending on i % 3.
        const int liveries = unit ? 2 : 3 + i % 3;
        QList<Vehicle> unitParts;
        for (int k = 0; k < liveries; ++k) {
            const QString owner = u8(kOwners[random.Range(0, 9)]);
            const int parts = unit ? 2 : 1;
            for (int part = 0; part < parts; ++part) {
                // Single vehicles alternate between their two models: liveries 1, 3 and 5 use the
                // first, 2 and 4 the second.
                const QString model = unit ? models[part] : models[k % 2];
                // Folder number, livery number and, for units, the part suffix keep names
                // distinct: ev07-0-1, or en57-10-1ra and en57-10-1rb.
                const QString livery = QStringLiteral("%1-%2-%3%4").arg(cls.toLower()).arg(i).arg(k + 1).arg(unit ? (part ? QStringLiteral("rb") : QStringLiteral("ra")) : QString());
                const QString mini = QStringLiteral("%1%2_%3_%4").arg(QString::fromLatin1(c.Mini), cls).arg(i).arg(k + 1);
                QString line = livery + (k % 4 == 3 ? QStringLiteral(".tga") : QStringLiteral(".dds")) + QLatin1Char('=') + model
                    + QLatin1Char(',') + mini;
                if (k % 3 == 1)
                    line += QLatin1Char(',') + mini + QStringLiteral("_alt");
                // Adds a second model and mini pair to the same texture. Folder 4 gives
                // ep09-4-1.dds=ep09_004,EP09_4_1=ep09_004b,EP09_4_1b.
                if (!unit && k == 0 && i % 9 == 4)
                    line += QLatin1Char('=') + models[1] + QLatin1Char(',') + mini + QStringLiteral("b");
                // The long form has exactly eight comma-separated fields. Its date stays valid by
                // construction: years 2010 to 2024, months 01 to 09, days 10 to 19.
                if ((i + k) % 7 == 5) // a description of fewer than eight fields
                    line += QStringLiteral("//%1,%2").arg(cls, owner);
                else
                    line += QStringLiteral("//1.%1,%2-%3,%4,%5,20%6-0%7-1%8,ZNTK,Autor_%9,_")
                                .arg(k)
                                .arg(cls)
                                .arg(i)
                                .arg(owner, u8(kStations[random.Range(0, 11)]))
                                .arg(10 + random.Range(0, 14))
                                .arg(random.Range(1, 9))
                                .arg(random.Range(0, 9))
                                .arg(random.Range(1, 40));
                text += line + QLatin1Char('\n');
                // Only k = 2 qualifies, as k stays below 5, so the note follows the third livery
                // and units do not get it.
                if (k % 5 == 2)
                    text += QStringLiteral("# wariant testowy bez wpisu\n");

                Vehicle v;
                v.Dir = scnDir;
                v.Livery = livery;
                v.Model = model;
                v.Kind = c.Kind;
                v.Part = part;
                v.Parts = parts;
                const QStringList loads = QString::fromLatin1(c.Load).split(QLatin1Char(','), Qt::SkipEmptyParts);
                // One accepted load is fixed per pool entry here, in lower case, and reused
                // whenever a scenario picks that vehicle.
                v.Load = loads.isEmpty() ? QString() : loads[random.Range(0, int(loads.size()) - 1)].toLower();
                v.MaxLoad = c.MaxLoad;
                // Folder 7 has four liveries, and the second and fourth use st44_007b, so just two
                // reach the pool. A unit must not land on this test: its tail would be skipped and
                // the push below would not happen.
                if (i % 50 == 7 && model == models.value(1))
                    continue; // no physics: scenarios leave it out
                if (unit) {
                    unitParts << v;
                    // Units enter the pool whole, head before tail, once the last part is known.
                    if (part == parts - 1) {
                        m_units << unitParts;
                        unitParts.clear();
                    }
                } else if (c.Kind == 'l') {
                    m_locos << v;
                } else {
                    m_cars << v;
                }
            }
        }
        m_writer.WriteText(dir + QStringLiteral("textures.txt"), text);
    }
}

// Builds one train, either one to three units or a locomotive followed by the given number of
// cars. The caller's generator is passed by reference and keeps advancing, so trains in a file
// differ from each other.
QString TBigInstallation::TrainsetText(TDemoRandom &random, int number, int cars)
{
    QString t = QStringLiteral("trainset P_%1 t_%2 %3 %4\n").arg(number).arg(random.Range(1, 9999)).arg(random.Range(0, 400)).arg(
        random.Chance(20) ? random.Range(10, 80) : 0);
    if (random.Chance(60))
        t += u8("//$o %1Pociąg nr %2\n").arg(random.Chance(50) ? QStringLiteral("-") : QString()).arg(number);
    if (random.Chance(10))
        t += QStringLiteral("//$decor\n");
    // With no units in the pool the draw is not made at all, so the stream differs from a run that
    // has them. When units are chosen, cars is ignored.
    const bool unit = !m_units.isEmpty() && random.Chance(20);
    const auto vehicleLine = [&](const Vehicle &v, const QString &dist, const QString &occupancy, const QString &settings) {
        TDemoVehicleEntry s;
        s.Name = QStringLiteral("%1_%2").arg(v.Model.toUpper()).arg(random.Range(1, 999));
        s.Number = random.Chance(10) ? random.Range(1, 3000) : 0;
        s.Dir = v.Dir;
        // A few entries break the link to the catalogue deliberately in form: "none", or the
        // livery with an x appended, a name the catalogue step does not produce.
        s.Skin = random.Chance(3) ? QStringLiteral("none") : random.Chance(1) ? v.Livery + QStringLiteral("x") : v.Livery;
        s.Model = v.Model;
        s.Dist = dist;
        s.Occupancy = occupancy;
        s.Settings = settings;
        if (!v.Load.isEmpty() && random.Chance(60)) {
            s.LoadType = v.Load;
            s.LoadCount = random.Range(1, qMax(1, v.MaxLoad));
            if (random.Chance(15))
                s.MaxLoad = v.MaxLoad;
        }
        return QLatin1Char(' ') + TDemoFormats::VehicleText(s, true) + QLatin1Char('\n');
    };
    if (unit) {
        const int count = random.Range(1, 3);
        for (int u = 0; u < count; ++u) {
            const QList<Vehicle> &parts = m_units[random.Range(0, int(m_units.size()) - 1)];
            const bool turned = random.Chance(30);
            // A turned unit is listed tail first with -1 as distance. The driver goes to the first
            // vehicle of the train, whichever part that is, and the settings depend on position
            // too: 159.BP inside a unit, 15.BP on its last listed part.
            for (int p = 0; p < parts.size(); ++p) {
                const Vehicle &v = parts[turned ? parts.size() - 1 - p : p];
                t += vehicleLine(v, turned ? QStringLiteral("-1") : QStringLiteral("0"),
                                 u == 0 && p == 0 ? QStringLiteral("headdriver") : QStringLiteral("nobody"),
                                 p + 1 < parts.size() ? QStringLiteral("159.BP") : QStringLiteral("15.BP"));
            }
        }
    } else {
        // Very small scales can leave m_cars empty, and the checks here and in the car loop keep
        // Range from being asked for an index into an empty list.
        if (!m_locos.isEmpty())
            t += vehicleLine(m_locos[random.Range(0, int(m_locos.size()) - 1)], QStringLiteral("0"), QStringLiteral("headdriver"),
                             QStringLiteral("3.BP.TA"));
        const QString brakes[] = {QStringLiteral("3.BG"), QStringLiteral("3.BGH"), QStringLiteral("3.BPH.WF2.TA"),
                                  QStringLiteral("83.BP"), QStringLiteral("3.BG1T"), QStringLiteral("3")};
        for (int k = 0; k < cars && !m_cars.isEmpty(); ++k)
            t += vehicleLine(m_cars[random.Range(0, int(m_cars.size()) - 1)], QStringLiteral("0"), QStringLiteral("nobody"),
                             brakes[random.Range(0, 5)]);
    }
    t += QStringLiteral("endtrainset\n\n");
    return t;
}

// Seeds its generator from the index, so a scenario's draws do not depend on how many scenarios
// were written before it. The pools must already be filled, as vehicles are chosen from them.
QString TBigInstallation::ScenarioText(int index, bool huge)
{
    TDemoRandom random(0x5CE0000ULL + quint64(index) * 7919ULL);
    const QString from = u8(kStations[random.Range(0, 11)]).replace(QLatin1Char('_'), QLatin1Char(' '));
    const QString to = u8(kStations[random.Range(0, 11)]).replace(QLatin1Char('_'), QLatin1Char(' '));
    QString t;
    t += u8("//$n %1 %2 – %3\n").arg(huge ? u8("Wielka sieć") : u8("Trasa")).arg(from, to);
    t += u8("//$d Syntetyczny scenariusz nr %1 do pomiarów wydajności.\n").arg(index);
    t += u8("//$d Relacja %1 – %2, ruch mieszany pasażerski i towarowy.\n").arg(from, to);
    if (random.Chance(85))
        t += QStringLiteral("//$l %1\n").arg(u8(kScenarioGroups[random.Range(0, 19)]));
    if (index % 25 == 13)
        t += QStringLiteral("//$a\n");
    t += QStringLiteral("\nconfig\n movelight %1\n scenario.weather.temperature %2\n scenario.time.override %3:%4\n joinduplicatedevents yes\nendconfig\n")
             .arg(random.Range(1, 365))
             .arg(random.Range(-15, 35))
             .arg(random.Range(0, 23))
             .arg(random.Range(0, 59), 2, 10, QLatin1Char('0'));
    t += QStringLiteral("atmo 0 0 0 %1 %2 0 0 0 %3 endatmo\n")
             .arg(random.Range(100, 800))
             .arg(random.Range(800, 2500))
             .arg(QString::number(random.Range(0, 15) / 10.0));
    t += QStringLiteral("time %1:%2 0 0 endtime\n").arg(random.Range(0, 23)).arg(random.Range(0, 59), 2, 10, QLatin1Char('0'));
    // WriteScenarios creates siec_00 to siec_19 with the same two-digit padding; scenario 27
    // includes siec_07.
    t += QStringLiteral("include tory\\siec_%1.scm end\n").arg(index % 20, 2, 10, QLatin1Char('0'));
    // Must match the i % 10 == 4 test in WriteScenarios, which writes the included file. Scenario
    // 14 gets ruch_14.scm and the value 14 % 3 = 2 after $optional.
    if (index % 10 == 4)
        t += u8("include opcje\\ruch_%1.scm end //$optional,%2,Dodatkowy ruch nr %1\n//endoptional\n").arg(index).arg(index % 3);
    t += QLatin1Char('\n');
    // Only huge scenarios follow the scale here; ordinary ones stay between 50 and 800 tracks
    // whatever the scale.
    const int tracks = huge ? Scaled(15000) : random.Range(50, 800);
    t += TDemoInstallation::TrackNodes(QStringLiteral("s%1").arg(index), tracks, random.Next());
    t += QStringLiteral("\nFirstInit\n\n");

    const int trainsets = huge ? Scaled(3000) : random.Range(2, 40);
    // The factor 10000 keeps train numbers apart between scenarios as long as each has at most
    // 10000 trains: train 15 of scenario 2 is P_20015.
    for (int n = 0; n < trainsets; ++n)
        t += TrainsetText(random, index * 10000 + n, random.Range(2, 14));
    const int single = huge ? Scaled(1500) : random.Range(0, 30);
    for (int n = 0; n < single && !m_cars.isEmpty(); ++n) {
        const Vehicle &v = m_cars[random.Range(0, int(m_cars.size()) - 1)];
        TDemoVehicleEntry s;
        s.Name = QStringLiteral("Odst_%1").arg(n);
        s.Dir = v.Dir;
        s.Skin = v.Livery;
        s.Model = v.Model;
        // Uses the prefix and the count handed to TrackNodes above, so the number stays within 1
        // to tracks.
        s.Track = QStringLiteral("s%1_%2").arg(index).arg(random.Range(1, tracks), 3, 10, QLatin1Char('0'));
        s.Dist = QString::number(random.Range(0, 200));
        s.Vel = QStringLiteral("0");
        t += TDemoFormats::VehicleText(s, false) + QLatin1Char('\n');
    }
    // Scenarios 9, 29, 49 and so on take one of the three shared train files; 29 % 3 = 2 selects
    // wspolne_2.scm.
    if (index % 20 == 9)
        t += QStringLiteral("include sklady\\wspolne_%1.scm end\n").arg(index % 3);
    return t;
}

// Writes the shared track and train files first, then each scenario, preceded by its optional
// traffic file where it has one. File names and intervals here have to agree with the include
// lines in ScenarioText.
void TBigInstallation::WriteScenarios()
{
    for (int i = 0; i < 20 && m_writer.Ok(); ++i)
        m_writer.WriteText(QStringLiteral("scenery/tory/siec_%1.scm").arg(i, 2, 10, QLatin1Char('0')),
                           TDemoInstallation::TrackNodes(QStringLiteral("siec%1").arg(i), Scaled(400), 900 + i));
    // One generator runs through all three shared files, so a change to the first also alters the
    // other two.
    TDemoRandom shared(0x5A11ULL);
    for (int i = 0; i < 3 && m_writer.Ok(); ++i) {
        QString text = u8("// składy wspólne nr %1\n").arg(i);
        for (int n = 0; n < 20; ++n)
            text += TrainsetText(shared, 900000 + i * 100 + n, shared.Range(3, 10));
        m_writer.WriteText(QStringLiteral("scenery/sklady/wspolne_%1.scm").arg(i), text);
    }

    const int scenarios = Scenarios();
    const int huge = HugeScenarios();
    // The index runs on across both kinds: at scale 1, 0 to 2 become wielka_siec_1 to
    // wielka_siec_3 and ordinary names begin at trasa_003.
    for (int i = 0; i < scenarios && m_writer.Ok(); ++i) {
        const bool isHuge = i < huge;
        if (i % 10 == 4)
            m_writer.WriteText(QStringLiteral("scenery/opcje/ruch_%1.scm").arg(i),
                               TDemoInstallation::TrackNodes(QStringLiteral("opc%1").arg(i), 20, 500 + i));
        const QString name = isHuge ? QStringLiteral("wielka_siec_%1.scn").arg(i + 1) : QStringLiteral("trasa_%1.scn").arg(i, 3, 10, QLatin1Char('0'));
        m_writer.WriteText(QStringLiteral("scenery/") + name, ScenarioText(i, isHuge));
    }
}
