// The launcher's own settings file, the executable list, presets and the renderer options.
#include "TSettings.h"

#include "TUpdateChecker.h"
#include "core/Numbers.h"
#include "core/TDesktop.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace {

// Goes through util.Path before the file is read or written, while the fault messages show it in
// this short form.
const QString kOwnFile = QStringLiteral("peronik\\peronik.ini");
// Shown in the list and also stored in the file: choosing it saves the line "exe=Autom.", which
// readExe finds again by its text.
const QString kAutomatic = QStringLiteral("Autom.");
const QString kExperimental = QStringLiteral("experimental");

QString yes() { return QStringLiteral("yes"); }
QString no() { return QStringLiteral("no"); }

// One line of peronik.ini: how it is applied and, in file order, when and how it is written.
struct TOwnKey
{
    // Matched without regard to case on reading and written exactly as spelled here.
    const char *Key;
    // Gets the text after the first "=" untrimmed; only readLang looks at firstRun.
    void (*Read)(TSettings &s, const QString &value, bool firstRun);
    std::optional<QString> (*Write)(const TSettings &s); // nothing: no line
};

using S = TSettings;
using Opt = std::optional<QString>;

// A box kept as "yes" when ticked, or as "no" when unticked: only the other state is written.
template <bool WrittenWhenTicked>
Opt boxLine(const TSettings &s, TCtl box)
{
    // A missing line leaves the box as it was created, so the omitted state has to equal the
    // Created state in the control table. cbCloseApp is created ticked and uses boxLine<false>:
    // ticked gives no line, unticked gives "AutoClosingApp=no". Changing one side without the
    // other would make an omitted line come back as the wrong state.
    const bool ticked = s.State().check(box);
    if (ticked != WrittenWhenTicked)
        return std::nullopt;
    return ticked ? yes() : no();
}

// Stores the language first and then reports it through OnChangeLanguage, which may be unset. The
// report is left out in one case, "pl" on a first run; "pl" on a later reading and other languages
// on a first run are still reported.
void readLang(S &s, const QString &v, bool firstRun)
{
    TUtil &util = s.Util();
    util.FillLangLabels();
    util.Lang = v;
    if (!(firstRun && v == QLatin1String("pl")) && s.OnChangeLanguage)
        s.OnChangeLanguage(v);
}

void readExe(S &s, const QString &v, bool)
{
    // An exact match wins, so two names that differ only in case stay distinct; the loop runs only
    // when there is none and stops at the first match. A name that is no longer in the list gives
    // -1, which ReadOwnSettings later turns into the first entry.
    const QStringList items = s.State().items(TCtl::cbEXE);
    qsizetype at = items.indexOf(v);
    for (qsizetype i = 0; at < 0 && i < items.size(); ++i) // names come from a case-insensitive file system
        if (items[i].compare(v, Qt::CaseInsensitive) == 0)
            at = i;
    s.State().setPosition(TCtl::cbEXE, int(at));
}

// A malformed value is ignored: the window is then centred as on a first start.
QRect geometryFromText(const QString &v)
{
    // "10,20,1280,720" gives a window of 1280 by 720 at (10, 20). Spaces around a number are
    // accepted and the position may be negative, but three parts, a non-number or a width of 0
    // give a null rectangle, which the Write of WindowGeometry then leaves out.
    const QStringList parts = v.split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    int n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    return n[2] > 0 && n[3] > 0 ? QRect(n[0], n[1], n[2], n[3]) : QRect();
}

// The order here is the order of the lines in the written file. A save builds the file from this
// table alone, so a line with a key that is not listed is skipped on reading and disappears with
// the next successful write. A new option needs a Read that accepts what its Write returns.
const TOwnKey kOwnKeys[] = {
    {"lang", readLang,
     [](const S &s) -> Opt { return s.State().currentText(TCtl::cbLang).toLower(); }},
    {"AutoClosingApp", [](S &s, const QString &v, bool) { s.State().setCheck(TCtl::cbCloseApp, v == yes()); },
     [](const S &s) { return boxLine<false>(s, TCtl::cbCloseApp); }},
    {"MiniPic", [](S &s, const QString &v, bool) { s.State().setCheck(TCtl::cbBigThumbnail, v == yes()); },
     [](const S &s) { return boxLine<true>(s, TCtl::cbBigThumbnail); }},
    {"OnlyForDriving",
     [](S &s, const QString &v, bool) { s.State().setCheck(TCtl::chOnlyForDriving, v == yes()); },
     [](const S &s) { return boxLine<false>(s, TCtl::chOnlyForDriving); }},
    {"ShowAI", [](S &s, const QString &v, bool) { s.State().setCheck(TCtl::chShowAI, v == yes()); },
     [](const S &s) { return boxLine<true>(s, TCtl::chShowAI); }},
    {"AutoExpandTree",
     [](S &s, const QString &v, bool) { s.State().setCheck(TCtl::chAutoExpandTree, v == yes()); },
     [](const S &s) { return boxLine<true>(s, TCtl::chAutoExpandTree); }},
    {"HideArchival", [](S &s, const QString &v, bool) { s.State().setCheck(TCtl::chHideArchival, v == yes()); },
     [](const S &s) { return boxLine<true>(s, TCtl::chHideArchival); }},
    {"HideArchivalVehicles",
     [](S &s, const QString &v, bool) { s.State().setCheck(TCtl::chHideArchivalVehicles, v != no()); },
     [](const S &s) { return boxLine<false>(s, TCtl::chHideArchivalVehicles); }},
    {"SortByVehicleName",
     [](S &s, const QString &v, bool) {
         // Both boxes are set because unticking one does not tick the other; only ticking one
         // unticks its partner, in TSettingsState::afterCheck.
         s.State().setCheck(TCtl::miSortByVehicleName, v == yes());
         s.State().setCheck(TCtl::miSortByTrackName, v == no());
     },
     [](const S &s) -> Opt { return s.State().check(TCtl::miSortByVehicleName) ? yes() : no(); }},
    {"IgnoreIrrevelant", [](S &s, const QString &v, bool) { s.IgnoreIrrelevant = v == yes(); },
     [](const S &s) -> Opt { return s.IgnoreIrrelevant ? Opt(yes()) : std::nullopt; }},
    {"LogExt", [](S &s, const QString &v, bool) { s.State().setCheck(TCtl::chLogExt, v == yes()); },
     [](const S &s) { return boxLine<true>(s, TCtl::chLogExt); }},
    {"UART", [](S &s, const QString &v, bool) { s.UART = v; },
     [](const S &s) -> Opt { return s.UART.isEmpty() ? std::nullopt : Opt(s.UART); }},
    {"exe", readExe,
     [](const S &s) -> Opt {
         // Without a selection there is no name to keep, as when no executable was found.
         if (s.State().position(TCtl::cbEXE) < 0)
             return std::nullopt;
         return s.State().currentText(TCtl::cbEXE);
     }},
    // The command that starts a Windows simulator on other systems; kept only when the user set it.
    {"Wine", [](S &s, const QString &v, bool) { s.Wine = v.trimmed(); },
     [](const S &s) -> Opt { return s.Wine.isEmpty() ? std::nullopt : Opt(s.Wine); }},
    {"WindowMaximized",
     [](S &s, const QString &v, bool) {
         // Only "yes" has an effect: another value leaves the flag as it was, matching the Write,
         // which has no line for a window that is not maximized.
         if (v == yes())
             s.WindowMaximized = true;
     },
     [](const S &s) -> Opt { return s.WindowMaximized ? Opt(yes()) : std::nullopt; }},
    // Where the main window was left: "x,y,width,height"; only a normal window has one.
    {"WindowGeometry", [](S &s, const QString &v, bool) { s.WindowGeometry = geometryFromText(v); },
     [](const S &s) -> Opt {
         if (s.WindowMaximized || !s.WindowGeometry.isValid())
             return std::nullopt;
         const QRect &g = s.WindowGeometry;
         return QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
     }},
    {"Battery",
     [](S &s, const QString &v, bool) { s.State().setPosition(TCtl::cbBattery, Numbers::StrToInt(v)); },
     [](const S &s) -> Opt { return QString::number(s.State().position(TCtl::cbBattery)); }},
    {"LastUpdate", [](S &s, const QString &v, bool) { s.LastUpdate = Numbers::StrToInt(v); },
     [](const S &s) -> Opt { return QString::number(s.LastUpdate); }},
    {"UpdateInterval",
     [](S &s, const QString &v, bool) { s.State().setValue(TCtl::edUpdateInterval, Numbers::StrToInt(v)); },
     [](const S &s) -> Opt { return QString::number(s.State().value(TCtl::edUpdateInterval)); }},
    {"HDR", [](S &s, const QString &v, bool) { s.State().setPosition(TCtl::cbHDR, Numbers::StrToInt(v)); },
     [](const S &s) -> Opt { return QString::number(s.State().position(TCtl::cbHDR)); }},
    {"InitSCN", [](S &s, const QString &v, bool) { s.Util().InitSCN = v; },
     [](const S &s) -> Opt { return s.SelectedScenario ? s.SelectedScenario() : std::nullopt; }},
    // The two web addresses of the main window; kept only when the user set them.
    {"WebsiteUrl", [](S &s, const QString &v, bool) { s.WebsiteUrl = v.trimmed(); },
     [](const S &s) -> Opt { return s.WebsiteUrl.isEmpty() ? std::nullopt : Opt(s.WebsiteUrl); }},
    {"FacebookUrl", [](S &s, const QString &v, bool) { s.FacebookUrl = v.trimmed(); },
     [](const S &s) -> Opt { return s.FacebookUrl.isEmpty() ? std::nullopt : Opt(s.FacebookUrl); }},
    // Where updates come from; kept only when the user set them.
    {"UpdateURL", [](S &s, const QString &v, bool) { s.UpdateURL = v.trimmed(); },
     [](const S &s) -> Opt { return s.UpdateURL.isEmpty() ? std::nullopt : Opt(s.UpdateURL); }},
    {"UpdateKey", [](S &s, const QString &v, bool) { s.UpdateKey = v.trimmed(); },
     [](const S &s) -> Opt { return s.UpdateKey.isEmpty() ? std::nullopt : Opt(s.UpdateKey); }},
    {"UpdateCAFile", [](S &s, const QString &v, bool) { s.UpdateCAFile = v.trimmed(); },
     [](const S &s) -> Opt { return s.UpdateCAFile.isEmpty() ? std::nullopt : Opt(s.UpdateCAFile); }},
};

// Returns nullptr for an unknown key. The key is not trimmed, so a space before "=" makes the line
// unknown.
const TOwnKey *findOwnKey(const QString &key)
{
    for (const TOwnKey &k : kOwnKeys)
        if (key.compare(QLatin1String(k.Key), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// Presets are told from peronik.ini in the same folder by the leading "#"; LoadPresets relies on
// that prefix and on the ".ini" ending when it cuts the name out again.
QString presetFile(const QString &name) { return QStringLiteral("peronik\\#") + name + QStringLiteral(".ini"); }

// "%.2d%.2d": major and minor, each at least two digits.
QString twoDigits(const QString &number) { return number.size() < 2 ? number.rightJustified(2, QLatin1Char('0')) : number; }

} // namespace

// Counts days from 30 December 1899, so 1 January 1900 is day 2. LastUpdate is stored in this
// count, and a different base would shift the stored values against today's.
int TSettings::DayNumber(const QDate &date) { return int(QDate(1899, 12, 30).daysTo(date)); }

// Replaces the list and thereby clears the selection, so it has to run before the "exe" line is
// applied and not after it.
void TSettings::FillExeList()
{
    const TUtil &util = m_util;
    const QDir dir(util.Dir);
    QStringList names;
    const QFileInfoList found = dir.entryInfoList(Platform::simulatorExecutablePatterns(), QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : found)
        if (!names.contains(info.fileName()) && Platform::isExecutableFile(info.filePath()))
            names << info.fileName();
    // Names equal but for case are ordered by an exact comparison, which keeps the order the same
    // from one start to the next: "RX18.exe" comes before "rx18.exe".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    if (!names.isEmpty())
        names.prepend(kAutomatic); // sorts ahead of every "rx18" name
    m_state.setItems(TCtl::cbEXE, names);
}

// Fills the executable list, applies the file over the current values, then runs the update check
// and settles the executable and renderer lists. A missing file is no fault: the created values
// stand and the later steps still run. A fault is logged and returns false before those steps.
bool TSettings::ReadOwnSettings(bool FirstRun)
{
    TUtil &util = m_util;
    FillExeList();
    const QString path = util.Path(kOwnFile);
    m_ownUnreadable.reset();
    if (QFileInfo(path).isFile()) {
        bool unreadable = false;
        try {
            QString text, error;
            // The flag separates a file that could not be read from one with a value that could
            // not be applied; only the first kind is kept from being overwritten. The exception
            // leads both to the same log message below.
            if (!TextFiles::ReadText(path, false, text, &error)) {
                unreadable = true;
                throw TError(error + QStringLiteral("\r\n") + UnreadableNote());
            }
            ApplyOwnText(text, FirstRun);
        } catch (const std::exception &e) {
            // TError carries its message as a QString; for other exceptions only the bytes of
            // what() are there, read in the local encoding.
            const auto *own = dynamic_cast<const TError *>(&e);
            const QString detail = own ? own->message() : QString::fromLocal8Bit(e.what());
            util.LogAdd(util.LabelStr(CAP_LOAD_SETTINGS_FAULT, kOwnFile) + QStringLiteral("\r\n")
                            + util.LabelStr(CAP_FAULT_DETAIL) + QStringLiteral("\r\n") + detail,
                        true);
            // Like rx18.ini: a file that could not be read is kept until the player changes something.
            if (unreadable)
                m_ownUnreadable = OwnLines();
            return false;
        }
    }

    if (m_updateChecker) {
        const qint64 today = DayNumber(m_today());
        const qint64 interval = m_state.value(TCtl::edUpdateInterval);
        // True once at least |interval| days have passed. With interval 10 and LastUpdate 45000,
        // day 45009 gives 45000 < 45000 and no check, day 45010 gives 45000 < 45001 and a check.
        // Interval 0 also checks again on the same day. The arithmetic is in 64 bits because the
        // control accepts INT_MIN, whose absolute value does not fit an int.
        if (LastUpdate < today - std::llabs(interval) + 1) {
            // The sign of the interval is passed on as the first argument, while its size alone
            // sets the waiting time.
            m_updateChecker->UpdateProgram(interval < 0, false);
            // The day is noted whatever the check brings, and reaches the file with the next
            // SaveOwnSettings.
            LastUpdate = int(today);
        }
    }
    // Covers a missing "exe" line as well as a name no longer in the list. With an empty list
    // setPosition turns 0 back into -1.
    if (m_state.position(TCtl::cbEXE) < 0)
        m_state.setPosition(TCtl::cbEXE, 0);
    // Comes last because it looks at the version of the executable selected above.
    RendererExperimental();
    return true;
}

// Lines are applied in file order, so a repeated key ends with its last value. An exception from a
// Read leaves the earlier lines applied and the later ones not.
void TSettings::ApplyOwnText(const QString &text, bool FirstRun)
{
    for (const QString &line : TextFiles::SplitLines(text)) {
        // Only the first "=" separates, which lets a value such as a web address contain more of
        // them. Lines without one are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (const TOwnKey *key = findOwnKey(line.left(eq)))
            key->Read(*this, line.mid(eq + 1), FirstRun);
    }
}

// Gives the text that a save would write now. ReadOwnSettings keeps such a list after a failed
// reading, and SaveOwnSettings compares against it to see whether something changed.
QStringList TSettings::OwnLines() const
{
    QStringList lines;
    for (const TOwnKey &key : kOwnKeys)
        if (const std::optional<QString> value = key.Write(*this))
            lines << QLatin1String(key.Key) + QLatin1Char('=') + *value;
    return lines;
}

bool TSettings::SaveOwnSettings()
{
    const QStringList lines = OwnLines();
    if (m_ownUnreadable) {
        if (*m_ownUnreadable == lines)
            return true; // nothing the player changed: the unreadable file stays
        // Something did change, so from here on the file is replaced, and later saves no longer
        // compare.
        m_ownUnreadable.reset();
    }
    const QString error = TextFiles::SaveLines(m_util.Path(kOwnFile), lines);
    // Runs before the error is looked at, so the cache is dropped after a failed write too.
    Platform::invalidatePathCache();
    if (!error.isEmpty()) {
        ReportWriteFault(kOwnFile, error);
        return false;
    }
    return true;
}

// ExeIndex refers to ExeItems, so the two are taken together; it is -1 when nothing is selected.
TLauncherOptions TSettings::LauncherOptions() const
{
    TLauncherOptions o;
    o.ExeItems = m_state.items(TCtl::cbEXE);
    o.ExeIndex = m_state.position(TCtl::cbEXE);
    o.Battery = m_state.position(TCtl::cbBattery);
    o.CloseApp = m_state.check(TCtl::cbCloseApp);
    o.IgnoreIrrelevant = IgnoreIrrelevant;
    o.Wine = Wine;
    return o;
}

void TSettings::LoadPresets()
{
    const QDir dir(m_util.Path(QStringLiteral("peronik")));
    QStringList names;
    // Listed by name: the file system's own order differs between systems.
    for (const QString &file : dir.entryList({QStringLiteral("#*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names << file.mid(1, file.size() - 5);
    const TCtl list = TCtl::cbPreset;
    // Clears the old selection; the first preset is chosen next, and with no presets it stays at
    // -1, which PresetAvailable reports as false.
    m_state.setItems(list, names);
    if (!names.isEmpty())
        m_state.setPosition(list, 0);
}

bool TSettings::PresetAvailable() const { return m_state.position(TCtl::cbPreset) >= 0; }

// Refuses ".." anywhere, so "a..b" is refused as well. An empty name passes here; SavePreset turns
// blank names away itself.
bool TSettings::IsSafePresetName(const QString &Name)
{
    return !Name.contains(QLatin1Char('/')) && !Name.contains(QLatin1Char('\\')) && !Name.contains(QLatin1String(".."));
}

bool TSettings::ApplyPreset()
{
    TUtil &util = m_util;
    if (!PresetAvailable())
        return false;
    const QString name = m_state.currentText(TCtl::cbPreset);
    // The file is looked up again because it may have been removed since the list was filled.
    if (!IsSafePresetName(name) || !QFileInfo(util.Path(presetFile(name))).isFile()) {
        util.Desktop().ShowMessage(util.LabelStr(LAB_FILE_NOT_FOUND));
        return false;
    }
    // ReadSettings gets the name with "#" but without folder and ending, unlike SaveSettings,
    // which SavePreset calls with the whole relative path.
    const bool ok = ReadSettings(QStringLiteral("#") + name);
    UpdateSettingsControls();
    return ok;
}

bool TSettings::SavePreset(const QString &Name)
{
    // A blank name ends without a message, unlike a refused one, which is reported.
    if (Name.trimmed().isEmpty())
        return false;
    TUtil &util = m_util;
    const QString file = presetFile(Name);
    // The first test looks at the name alone, the second at the resolved path, which has to lie in
    // the preset folder.
    if (!IsSafePresetName(Name) || !Platform::isInside(util.Path(QStringLiteral("peronik")), util.Path(file))) {
        ReportWriteFault(file, QStringLiteral("Nazwa zestawu ustawień nie może zawierać znaków \"/\", \"\\\" ani \"..\"."));
        return false;
    }
    const bool ok = SaveSettings(file);
    // Reloads the list after a failed save too, so it shows what the folder holds.
    LoadPresets();
    return ok;
}

// Takes the extra renderer out and adds it back only if the selected executable is new enough, so
// repeated calls never list it twice. Being appended to the four fixed entries it gets position 4,
// the number that TSettingsState::UpdateEnabledStates tests for.
void TSettings::RendererExperimental()
{
    const TCtl renderer = TCtl::cbGfxrenderer;
    const qsizetype at = m_state.items(renderer).indexOf(kExperimental);
    if (at >= 0)
        m_state.removeItem(renderer, int(at));

    const QString exe = m_state.currentText(TCtl::cbEXE);
    if (exe.isEmpty())
        return;
    const QString path = m_util.Path(exe);
    if (!QFileInfo(path).isFile())
        return;
    // Only a version of exactly two parts is accepted.
    const QStringList version = GetFileVersion(path, QStringLiteral("%d.%d")).split(QLatin1Char('.'));
    if (version.size() != 2)
        return;
    int number = 0;
    // Padding makes the joined number comparable: "25.4" becomes "2504" and passes, "25.3" becomes
    // 2503 and does not. Without it "25.4" would be 254 and fall below "24.12" with 2412.
    if (Numbers::TryStrToInt(twoDigits(version[0]) + twoDigits(version[1]), number) && number > 2503)
        m_state.addItem(renderer, kExperimental);
}

bool TSettings::ChangeHDR(bool Reinhard)
{
    TUtil &util = m_util;
    QFile source(util.Path(Reinhard ? QStringLiteral("peronik\\Reinhard.glsl") : QStringLiteral("peronik\\ACESFilm.glsl")));
    if (!source.open(QIODevice::ReadOnly))
        return false; // the simulator keeps its shader
    const QByteArray shader = source.readAll();
    // readAll cannot report a failure itself, so the error is checked before the target is
    // touched; otherwise a partly read shader could replace the whole one.
    if (source.error() != QFileDevice::NoError)
        return false;
    const QString error = TextFiles::SaveBytes(util.Path(QStringLiteral("shaders\\tonemapping.glsl")), shader);
    Platform::invalidatePathCache();
    if (!error.isEmpty()) {
        util.LogAdd(util.LabelStr(CAP_ALGORITHM_FAULT) + QLatin1Char(' ') + error, true);
        return false;
    }
    return true;
}

// Adjusts the boxes that the chosen renderer rules out and only then refreshes the dependent
// controls.
void TSettings::GfxrendererChange()
{
    const int r = m_state.position(TCtl::cbGfxrenderer);
    const bool experimental = m_state.currentText(TCtl::cbGfxrenderer) == kExperimental;
    if (r == 1) {
        m_state.setCheck(TCtl::chShadowMap, false);
        m_state.setCheck(TCtl::chExtraEffects, false);
    }
    // These are the renderers for which UpdateEnabledStates disables the limiter; unticking it
    // also disables seFPSLimit through afterCheck.
    if (r == 0 || r == 1 || experimental)
        m_state.setCheck(TCtl::chFPSLimiter, false);
    UpdateSettingsControls();
    if (experimental)
        m_util.Desktop().ShowMessage(QStringLiteral(
            "Renderer eksperymentalny jako testowy może nie działać stabilnie na wszystkich komputerach."));
}

void TSettings::UpdateAngleVisibility()
{
    const TUtil &util = m_util;
    // Both libraries have to be present. Only the visibility changes, the tick stays as it is.
    m_state.setVisible(TCtl::chAngle, QFileInfo(util.Path(QStringLiteral("libEGL.dll"))).isFile()
                                          && QFileInfo(util.Path(QStringLiteral("libGLESv2.dll"))).isFile());
}
