/*
 * Builds the contents of demo files in memory: physics and vehicle entries as text, a one-page PDF
 * and a WAV tone as bytes. The functions keep no state between calls and write nothing to disk;
 * callers receive the finished string or byte array. Physics text fills its numbers from a
 * generator seeded by its input, while the other formats depend on their arguments alone.
 */
#include "TDemoFormats.h"

#include "TDemoRandom.h"

#include <QtEndian>

#include <cmath>

namespace {

// Returns the pair with a leading space, or nothing at all for an empty value. Callers rely on
// this to drop a key by clearing its field, as with a mass that is supplied by an include.
QString keyValue(const QString &key, const QString &value)
{
    return value.isEmpty() ? QString() : QLatin1Char(' ') + key + QLatin1Char('=') + value;
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

// Appends the sections in a fixed order while drawing from one local generator. Several draws
// happen only with an engine or a second coupler, so changing such a field also changes the random
// numbers in the sections after it.
QString TDemoFormats::PhysicsText(const TDemoPhysicsData &s)
{
    TDemoRandom random(s.Seed);
    QString t;
    // Section headings switch between the two comment styles with HashComments; the other comments
    // in the file keep //.
    const auto ruler = [&](const QString &title) {
        if (s.HashComments)
            t += QStringLiteral("# ---------- %1 ----------\n").arg(title);
        else
            t += QStringLiteral("// ---------- %1 ----------\n").arg(title);
    };

    t += QStringLiteral("// %1\n").arg(s.Title);
    t += QStringLiteral("// Plik fizyki symulatora Velmora. Wartości w jednostkach SI, o ile nie podano inaczej.\n");
    t += QStringLiteral("// Nie zmieniać kolejności sekcji – niektóre wpisy zależą od poprzednich.\n\n");

    // Each entry is already a complete include line, parameters and closing "end" included, and is
    // copied as it stands.
    for (const QString &include : s.Includes)
        t += include + QLatin1Char('\n');
    if (!s.Includes.isEmpty())
        t += QLatin1Char('\n');

    ruler(QStringLiteral("parametry ogólne"));
    t += QStringLiteral("Param. Category=%1").arg(s.Category) + keyValue(QStringLiteral("Type"), s.Type);
    // The mass goes either here or on a continuation line below the section, never in both places.
    // An empty mass is left out of both.
    if (!s.MassOnNextLine)
        t += keyValue(QStringLiteral("M"), s.Mass);
    t += QStringLiteral(" Mred=0") + keyValue(QStringLiteral("Vmax"), s.VMax);
    t += s.Engine.isEmpty() ? QStringLiteral(" PWR=0 SandCap=0") : QStringLiteral(" PWR=%1 SandCap=%2").arg(random.Range(4, 30) * 100).arg(random.Range(2, 8) * 100);
    t += QStringLiteral(" HeatingP=0 LightP=0\n");
    if (s.MassOnNextLine && !s.Mass.isEmpty())
        t += QStringLiteral("       M=%1 // masa służbowa\n").arg(s.Mass);

    // Either field alone is enough to produce the section, and keyValue drops whichever is empty.
    if (!s.LoadAccepted.isEmpty() || !s.MaxLoad.isEmpty())
        t += QStringLiteral("Load:") + keyValue(QStringLiteral("MaxLoad"), s.MaxLoad) + keyValue(QStringLiteral("LoadQ"), s.LoadQ)
            + keyValue(QStringLiteral("LoadAccepted"), s.LoadAccepted) + QStringLiteral(" OverLoadFactor=1.1 LoadSpeed=10 UnLoadSpeed=10\n");

    ruler(QStringLiteral("wymiary i zestawy kołowe"));
    t += QStringLiteral("Dimensions:") + keyValue(QStringLiteral("L"), s.Length) + keyValue(QStringLiteral("H"), s.Height)
        + keyValue(QStringLiteral("W"), s.Width) + QStringLiteral(" Cx=0.3 Floor=1.2\n");
    // Decimals are drawn as whole tenths and then divided: 25 becomes 2.5, so one decimal place
    // shows the value exactly.
    t += QStringLiteral("Wheels: D=%1 Dl=0.92 Dt=0.92 AIM=%2 Tw=1.5 Axle=%3 Ad=%4 Bd=%5 Rmin=%6 BearingType=Roll\n")
             .arg(s.Engine.isEmpty() ? QStringLiteral("0.92") : QStringLiteral("1.25"))
             .arg(random.Range(300, 1800))
             .arg(s.Engine.isEmpty() ? QStringLiteral("2'2'") : QStringLiteral("Bo'Bo'"))
             .arg(fixed(random.Range(20, 40) / 10.0, 1), fixed(random.Range(80, 140) / 10.0, 1))
             .arg(random.Range(8, 15) * 10);

    ruler(QStringLiteral("hamulec"));
    t += QStringLiteral("Brake: BrakeValve=%1 NBpA=%2 MBF=%3 TBF=%4 Size=%5 MaxBP=3.8 MaxLBP=3.8 TareMaxBP=%6 MedMaxBP=%7 "
                        "BCN=%8 BCR=0.178 BCD=0.203 BCM=5.56 BCS=0.025 BSA=0.06 BM=%9 BVV=300 MinCP=5.0 MaxCP=8.0 "
                        "BrakeDelays=GPR BrakeMethod=P10-Bg\n")
             .arg(s.Engine.isEmpty() ? QStringLiteral("K") : QStringLiteral("EP2"))
             .arg(random.Range(2, 4))
             .arg(random.Range(20, 60) * 10)
             .arg(random.Range(20, 60))
             .arg(random.Range(10, 20))
             .arg(fixed(random.Range(15, 38) / 10.0, 1), fixed(random.Range(20, 38) / 10.0, 1))
             .arg(random.Range(1, 4))
             .arg(random.Range(40, 90) * 10);
    if (s.Doors)
        t += QStringLiteral("Doors: OpenCtrl=Passenger CloseCtrl=Conductor DoorOpenSpeed=0.4 DoorCloseSpeed=0.3 DoorMaxShiftL=0.75 "
                            "DoorMaxShiftR=0.75 DoorOpenMethod=Shift DoorClosureWarning=Yes DoorBlocked=Yes PlatformSpeed=0.5\n");

    // FlagB alone decides the layout. Without it a single BuffCoupl line is written; with it there
    // are BuffCoupl1 and BuffCoupl2, each with its own flag and control type.
    const bool two = !s.FlagB.isEmpty();
    ruler(QStringLiteral("sprzęgi i zderzaki"));
    t += QStringLiteral("%1. CType=%2 kB=%3 DmaxB=0.1 FmaxB=%4 kC=%5 DmaxC=0.08 FmaxC=%6 beta=0.5")
             .arg(two ? QStringLiteral("BuffCoupl1") : QStringLiteral("BuffCoupl"),
                  s.Engine == QLatin1String("ElectricSeriesMotor") && two ? QStringLiteral("Automatic") : QStringLiteral("Screw"))
             .arg(random.Range(30, 80))
             .arg(random.Range(600, 1500))
             .arg(random.Range(30, 80))
             .arg(random.Range(600, 1500))
         + keyValue(QStringLiteral("AllowedFlag"), s.FlagA) + keyValue(QStringLiteral("ControlType"), s.ControlA) + QLatin1Char('\n');
    if (two)
        t += QStringLiteral("BuffCoupl2. CType=Screw kB=%1 DmaxB=0.1 FmaxB=%2 kC=%3 DmaxC=0.08 FmaxC=%4 beta=0.5")
                 .arg(random.Range(30, 80))
                 .arg(random.Range(600, 1500))
                 .arg(random.Range(30, 80))
                 .arg(random.Range(600, 1500))
             + keyValue(QStringLiteral("AllowedFlag"), s.FlagB) + keyValue(QStringLiteral("ControlType"), s.ControlB) + QLatin1Char('\n');

    ruler(QStringLiteral("sterowanie"));
    // Vehicles without an engine get 0 for the last three values, and no numbers are drawn for
    // them.
    t += QStringLiteral("Cntrl. BrakeSystem=Pneumatic BCPN=%1 BDelay1=%2 BDelay2=%3 BDelay3=%4 BDelay4=%5 ASB=Manual LocalBrake=%6 "
                        "DynamicBrake=Passive MCPN=%7 SCPN=%8 SCIM=%9 AutoRelay=Optional CoupledCtrl=No ScndS=No\n")
             .arg(random.Range(4, 7))
             .arg(random.Range(10, 20))
             .arg(random.Range(20, 40))
             .arg(random.Range(10, 20))
             .arg(random.Range(20, 40))
             .arg(s.Engine.isEmpty() ? QStringLiteral("ManualBrake") : QStringLiteral("PneumaticBrake"))
             .arg(s.Engine.isEmpty() ? 0 : random.Range(12, 43))
             .arg(s.Engine.isEmpty() ? 0 : random.Range(2, 6))
             .arg(s.Engine.isEmpty() ? 0 : random.Range(1, 3));
    t += QStringLiteral("Security: AwareSystem=%1 AwareDelay=60 SoundSignalDelay=5 EmergencyBrakeDelay=5\n")
             .arg(s.Engine.isEmpty() ? QStringLiteral("None") : QStringLiteral("Active,CabSignal"));
    t += QStringLiteral("Lights: Light=%1 LMaxVoltage=%2 LMaxCurrent=%3\n")
             .arg(s.Engine.isEmpty() ? QStringLiteral("Battery") : QStringLiteral("Generator"))
             .arg(s.Engine.isEmpty() ? 24 : 110)
             .arg(random.Range(10, 80));

    if (!s.Engine.isEmpty()) {
        ruler(QStringLiteral("napęd"));
        // Only the electric motor type gets a current collector and non-zero voltages; any other
        // engine is written as Mains with zeros.
        t += QStringLiteral("Power: EnginePower=%1 CollectorsNo=%2 MaxVoltage=%3 MinV=%4 CSW=%5\n")
                 .arg(s.Engine == QLatin1String("ElectricSeriesMotor") ? QStringLiteral("CurrentCollector") : QStringLiteral("Mains"))
                 .arg(s.Engine == QLatin1String("ElectricSeriesMotor") ? 2 : 0)
                 .arg(s.Engine == QLatin1String("ElectricSeriesMotor") ? 4000 : 0)
                 .arg(s.Engine == QLatin1String("ElectricSeriesMotor") ? 2400 : 0)
                 .arg(random.Range(1, 4));
        t += QStringLiteral("Engine: EngineType=%1 trans=%2:%3 Volt=%4 WindingRes=%5 nmax=%6\n")
                 .arg(s.Engine)
                 .arg(random.Range(15, 22))
                 .arg(random.Range(60, 85))
                 .arg(s.Engine == QLatin1String("ElectricSeriesMotor") ? 3000 : 0)
                 .arg(fixed(random.Range(10, 40) / 100.0, 2))
                 .arg(random.Range(15, 25) * 100);
        t += QStringLiteral("Circuit: CircuitRes=%1 IminLo=%2 IminHi=%3 ImaxLo=%4 ImaxHi=%5\n")
                 .arg(fixed(random.Range(5, 20) / 100.0, 2))
                 .arg(random.Range(30, 45) * 10)
                 .arg(random.Range(45, 60) * 10)
                 .arg(random.Range(60, 75) * 10)
                 .arg(random.Range(75, 95) * 10);
        // A row count of zero or less falls back to 6. The motor table stops at 8 rows while the
        // resistor list uses the full count, so 150 gives 8 and 150 rows.
        const int rows = s.TableRows > 0 ? s.TableRows : 6;
        t += QStringLiteral("MotorParamTable:\n");
        for (int i = 0; i < qMin(rows, 8); ++i)
            t += QStringLiteral(" %1 %2 %3 %4 %5\n")
                     .arg(i)
                     .arg(fixed(random.Range(100, 900) / 10.0, 1))
                     .arg(fixed(random.Range(1, 99) / 100.0, 2))
                     .arg(fixed(random.Range(100, 900) / 10.0, 1))
                     .arg(fixed(random.Range(1, 99) / 100.0, 2));
        t += QStringLiteral("END-MPT\n");
        // Size has to equal the number of rows the loop below writes, which is why both use the
        // same variable.
        t += QStringLiteral("RList: Size=%1 RVent=Automatic RVentnmax=1 RVentCutOff=0.4\n").arg(rows);
        for (int i = 0; i < rows; ++i) {
            t += QStringLiteral(" %1 %2 %3 %4 %5")
                     .arg(fixed(random.Range(0, 2500) / 100.0, 2), 7)
                     .arg(random.Range(0, 1))
                     .arg(random.Range(1, 4))
                     .arg(random.Range(0, 1))
                     .arg(fixed(random.Range(0, 100) / 100.0, 2));
            // Labels rows 0, 5, 10 and so on; 150 rows carry 30 labels.
            if (i % 5 == 0)
                t += QStringLiteral("   // pozycja %1 nastawnika").arg(i);
            t += QLatin1Char('\n');
        }
        t += QStringLiteral("END-RL\n");
    }

    // Sections a real file carries for the simulator; the launcher passes over them.
    for (int n = 0; n < s.ExtraSections; ++n) {
        if (n % 4 == 0)
            t += QStringLiteral("\n// --- blok uzupełniający %1: dane dodatkowe symulatora, nieużywane przez edytor składów ---\n").arg(n + 1);
        const QString names[] = {QStringLiteral("Blending"), QStringLiteral("SpringBrake"), QStringLiteral("Sanding"),
                                 QStringLiteral("Heating"), QStringLiteral("Radio"), QStringLiteral("Compressor"),
                                 QStringLiteral("Pipes"), QStringLiteral("Springs")};
        // Names repeat every eight sections, but the section number is part of each key: section 9
        // is SpringBrake again, with keys Par9x0, Par9x1 and onwards.
        t += names[n % 8] + QStringLiteral(": ");
        const int keys = random.Range(6, 14);
        for (int k = 0; k < keys; ++k)
            t += QStringLiteral("Par%1x%2=%3 ").arg(n).arg(k).arg(fixed(random.Range(0, 100000) / 100.0, 2));
        t += QLatin1Char('\n');
        const int rows = random.Range(2, 6);
        for (int r = 0; r < rows; ++r)
            t += QStringLiteral("   %1 %2 %3 %4 // wartości tabelaryczne\n")
                     .arg(fixed(random.Range(0, 1000) / 10.0, 1), fixed(random.Range(0, 1000) / 10.0, 1),
                          fixed(random.Range(0, 1000) / 10.0, 1), fixed(random.Range(0, 1000) / 10.0, 1));
    }
    t += QStringLiteral("\n// koniec pliku\n");
    return t;
}

// Fields are positional, so their order matters. Inside a trainset the track is left out and the
// settings take the place where a free-standing vehicle has its velocity. A locomotive may read:
// node -1 0 EV07_000_12 dynamic pkp_intercity\ev07_000 ev07-0-1 ev07_000 0 headdriver 3.BP.TA 0
// enddynamic.
QString TDemoFormats::VehicleText(const TDemoVehicleEntry &v, bool inTrainset)
{
    QString t = QStringLiteral("node -1 0 ") + v.Name;
    if (v.Number > 0)
        t += QLatin1Char('#') + QString::number(v.Number);
    t += QStringLiteral(" dynamic ") + v.Dir + QLatin1Char(' ') + v.Skin + QLatin1Char(' ') + v.Model;
    if (!inTrainset)
        t += QLatin1Char(' ') + v.Track;
    t += QLatin1Char(' ') + v.Dist + QLatin1Char(' ') + v.Occupancy + QLatin1Char(' ') + (inTrainset ? v.Settings : v.Vel);
    // Zero is a real limit and is written as L0; only a negative value omits the field.
    if (v.MaxLoad >= 0)
        t += QStringLiteral(" L") + QString::number(v.MaxLoad);
    // A load needs both a count and a type. If either is absent, a single 0 holds the place.
    if (v.LoadCount > 0 && !v.LoadType.isEmpty())
        t += QLatin1Char(' ') + QString::number(v.LoadCount) + QLatin1Char(' ') + v.LoadType;
    else
        t += QStringLiteral(" 0");
    t += QStringLiteral(" enddynamic");
    return t;
}

// Assembles a one-page PDF whose variants differ only in the width of the red bar: variant 3 draws
// it 80 + 3 * 20 = 140 units wide.
QByteArray TDemoFormats::PdfDocument(int variant)
{
    const QByteArray stream = QByteArray("q\n0.15 0.25 0.55 RG 6 w\n40 40 515 762 re S\n")
        + QByteArray("0.85 0.1 0.1 rg\n") + QByteArray::number(80 + variant * 20) + " 640 420 60 re f\n"
        + QByteArray("0.3 0.3 0.3 RG 2 w\n")
        + QByteArray("80 560 m 515 560 l S\n80 520 m 515 520 l S\n80 480 m 515 480 l S\n80 440 m 400 440 l S\nQ\n");
    // Objects are numbered from 1 by their position here, and references such as "2 0 R" are
    // written by hand, so inserting or moving one means renumbering them. Length is taken from the
    // finished stream.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The offset must be noted before the object is appended, since the cross-reference table
        // needs the byte where it starts. The header takes 15 bytes, so the first entry is
        // 0000000015.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = pdf.size();
    // Counts one more than the objects because entry 0 is the head of the free list. PDF requires
    // entries of exactly 20 bytes, hence the ten-digit padding and the space before each newline.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Produces 8-bit mono PCM at 8000 samples per second, one byte per sample after a 44-byte header.
// 500 ms gives 4000 samples and 4044 bytes. The product of rate and milliseconds must fit an int,
// which limits a tone to about 268 seconds.
QByteArray TDemoFormats::WavTone(int frequency, int milliseconds)
{
    const int rate = 8000;
    const int samples = rate * milliseconds / 1000;
    QByteArray wav(44 + samples, '\0');
    char *d = wav.data();
    const auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, d + at); };
    const auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, d + at); };
    memcpy(d, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // samples.
    put32(4, quint32(36 + samples));
    memcpy(d + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    // Bytes per second equals the sample rate only because a sample is one byte on one channel;
    // another depth or channel count changes this field and the two after it.
    put32(28, rate);
    put16(32, 1);
    put16(34, 8);
    memcpy(d + 36, "data", 4);
    put32(40, quint32(samples));
    // Integer triangle wave: no floating point, so every machine writes the same bytes.
    const int period = qMax(2, rate / qMax(1, frequency));
    // The period is a whole number of samples, so pitch is approximate: 440 Hz gives 8000 / 440 =
    // 18. In that case the byte climbs from 28 at phase 0 to 128 at phase 9 and is back at 39 by
    // phase 17. The clamps on the period avoid division by zero for a frequency of 0 or one above
    // the sample rate.
    for (int i = 0; i < samples; ++i) {
        const int phase = i % period;
        const int tri = phase < period / 2 ? phase * 200 / period : (period - phase) * 200 / period;
        d[44 + i] = char(28 + tri);
    }
    return wav;
}
