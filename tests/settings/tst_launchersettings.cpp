/*
 * Checks the launcher's settings store TSettings from the outside: a test puts ini files,
 * executables or shaders into a TSettingsTestEnv folder, calls the store, and compares the files,
 * the option state and the recorded messages. ReadOwnSettings and SaveOwnSettings handle
 * peronik/peronik.ini, while ReadSettings and SaveSettings work with rx18.ini. Apart from
 * dayNumber, which needs no store, each test builds its own environment, so no options pass from
 * one test to the next. Order matters within a test: callbacks, the update checker and the date go
 * in before the read that uses them, and executables must exist before the list is filled.
 */
#include "SettingsTestEnv.h"
#include "LogicAccess.h"

#include "PeWriter.h"
#include "core/TError.h"
#include "platform/Platform.h"
#include "settings/TUpdateChecker.h"

#include <QTest>

namespace {

// Stands in for the real update check: it performs nothing and appends the arguments of each call,
// so a test can verify both how often a check was started and on which channel. Pass it to
// SetUpdateChecker before ReadOwnSettings(true), because the check is started during that read.
class TRecordingChecker : public TUpdateChecker
{
public:
    QList<QPair<bool, bool>> Calls; // Beta, ReturnInfo
    void UpdateProgram(bool Beta, bool ReturnInfo) override { Calls.append({Beta, ReturnInfo}); }
};

// Handed to SetToday so that interval arithmetic does not depend on the clock. Its day number is
// 45422, the figure the tests below count from.
const QDate kToday(2024, 5, 10);

} // namespace

// The launcher's own file peronik\peronik.ini, the executable list, the update interval,
// presets, the experimental renderer and the tone-mapping shader.
class TestLauncherSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writtenInOrderWithConditions();
    void defaultsWriteOnlyTheAlwaysKeys();
    void readCaseInsensitiveKeys();
    void updateSourceWrittenOnlyWhenSet();
    void nonIntegerStopsReading();
    void missingFileChecksUpdatesAndChoosesFirstExe();
    void dayNumber();
    // QtTest pairs slots by name: updateInterval_data fills the table, then updateInterval runs
    // once per row. Renaming one slot of such a pair without the other breaks the link.
    void updateInterval_data();
    void updateInterval();
    void exeList();
    void exeNamingMissingFile();
    void language();
    void presets();
    void presetNames_data();
    void presetNames();
    void experimentalRenderer_data();
    void experimentalRenderer();
    void experimentalWithdrawnKeepsFileValue();
    void rendererChoice();
    void angleVisibility();
    void toneMapping();
    void launcherFileFailureReported();
    void defaultsActionKeepsLauncherOptions();
    void languageSwitch();

private:
    static void makeExecutable(const TSettingsTestEnv &env, const QString &name, const PeWriter::Options *version);
};

// Creates a file the launcher can offer as a simulator. A null version gives a plain script,
// enough where only the name and the execute permission count; otherwise PeWriter writes a program
// file from the given options. A QVERIFY failing here returns from this helper only: the test is
// marked as failed, but the caller carries on.
void TestLauncherSettings::makeExecutable(const TSettingsTestEnv &env, const QString &name,
                                          const PeWriter::Options *version)
{
    const QString path = env.Path(name);
    if (version)
        QVERIFY(PeWriter::Write(path, *version));
    else
        env.Write(name, "#!/bin/sh\n");
    // Adds the execute permission to those the file already has. On Unix a newly written file
    // lacks it and would be left out of the list, as exeList shows with rx18_data.exe.
    QFile(path).setPermissions(QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// Moves the options away from their defaults so that the conditional keys appear too, then
// compares the whole file: a missing, extra or moved key fails. Compare
// defaultsWriteOnlyTheAlwaysKeys, where six keys remain.
void TestLauncherSettings::writtenInOrderWithConditions()
{
    TSettingsTestEnv env;
    makeExecutable(env, QStringLiteral("rx18.exe"), nullptr);
    TSettings &s = *env.Settings;
    // Has to come before the cbEXE choice below: it fills the list with "Autom." at 0 and rx18.exe
    // at 1, so position 1 is written as exe=rx18.exe.
    s.FillExeList();
    TSettingsState &st = s.State();
    st.setPosition(TCtl::cbLang, 1);
    st.setCheck(TCtl::cbCloseApp, false);
    st.setCheck(TCtl::cbBigThumbnail, true);
    st.setCheck(TCtl::chOnlyForDriving, false);
    st.setCheck(TCtl::chShowAI, true);
    st.setCheck(TCtl::chAutoExpandTree, true);
    st.setCheck(TCtl::chHideArchival, true);
    st.setCheck(TCtl::chHideArchivalVehicles, false);
    // Has no key of its own in the file: it is written as SortByVehicleName=no, and reading that
    // value ticks this item and clears miSortByVehicleName.
    st.setCheck(TCtl::miSortByTrackName, true);
    s.IgnoreIrrelevant = true;
    st.setCheck(TCtl::chLogExt, true);
    s.UART = QStringLiteral("COM3 9600 0.05");
    st.setPosition(TCtl::cbEXE, 1);
    s.WindowMaximized = true;
    st.setPosition(TCtl::cbBattery, 2);
    s.LastUpdate = 45000;
    // The sign is part of the setting: the size is the number of days and a minus selects the test
    // channel, so it has to survive the round trip.
    st.setValue(TCtl::edUpdateInterval, -7);
    st.setPosition(TCtl::cbHDR, 1);
    // The scenario is supplied by a callback rather than held as an option. When the file is read
    // it arrives in TUtil's InitSCN, not in the store's state.
    s.SelectedScenario = [] { return std::optional<QString>(QStringLiteral("Linia 8.scn")); };
    QVERIFY(s.SaveOwnSettings());
    QCOMPARE(env.Lines(QStringLiteral("peronik/peronik.ini")),
             (QStringList{"lang=en", "AutoClosingApp=no", "MiniPic=yes", "OnlyForDriving=no", "ShowAI=yes",
                          "AutoExpandTree=yes", "HideArchival=yes", "HideArchivalVehicles=no", "SortByVehicleName=no",
                          "IgnoreIrrevelant=yes", "LogExt=yes", "UART=COM3 9600 0.05", "exe=rx18.exe",
                          "WindowMaximized=yes", "Battery=2", "LastUpdate=45000", "UpdateInterval=-7", "HDR=1",
                          "InitSCN=Linia 8.scn"}));

    // Read back into a fresh store: the same options.
    TSettings other(TUtil::get());
    other.SetUpdateChecker(nullptr);
    QVERIFY(other.ReadOwnSettings(false));
    const TSettingsState &o = other.State();
    QVERIFY(!o.check(TCtl::cbCloseApp));
    QVERIFY(o.check(TCtl::cbBigThumbnail));
    QVERIFY(!o.check(TCtl::chOnlyForDriving));
    QVERIFY(o.check(TCtl::chShowAI));
    QVERIFY(o.check(TCtl::chHideArchival));
    QVERIFY(!o.check(TCtl::chHideArchivalVehicles));
    QVERIFY(o.check(TCtl::miSortByTrackName));
    QVERIFY(!o.check(TCtl::miSortByVehicleName));
    QVERIFY(other.IgnoreIrrelevant);
    QCOMPARE(other.UART, QStringLiteral("COM3 9600 0.05"));
    QCOMPARE(o.currentText(TCtl::cbEXE), QStringLiteral("rx18.exe"));
    QVERIFY(other.WindowMaximized);
    QCOMPARE(o.position(TCtl::cbBattery), 2);
    QCOMPARE(other.LastUpdate, 45000);
    QCOMPARE(o.value(TCtl::edUpdateInterval), -7);
    QCOMPARE(o.position(TCtl::cbHDR), 1);
    QCOMPARE(env.Util->InitSCN, QStringLiteral("Linia 8.scn"));
    QCOMPARE(env.Util->Lang, QStringLiteral("en"));

    // ExeIndex is a position in ExeItems, "Autom." included, so 1 means rx18.exe.
    const TLauncherOptions options = other.LauncherOptions();
    QCOMPARE(options.ExeItems, (QStringList{"Autom.", "rx18.exe"}));
    QCOMPARE(options.ExeIndex, 1);
    QCOMPARE(options.Battery, 2);
    QVERIFY(!options.CloseApp);
    QVERIFY(options.IgnoreIrrelevant);
}

// With no file to read, the store keeps its defaults and the conditional keys are left out. The
// exe key is absent as well: without an executable the list is empty and cbEXE stays at -1. HDR=-1
// likewise records that nothing is selected.
void TestLauncherSettings::defaultsWriteOnlyTheAlwaysKeys()
{
    TSettingsTestEnv env;
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadOwnSettings(true));
    QVERIFY(s.SaveOwnSettings());
    QCOMPARE(env.Lines(QStringLiteral("peronik/peronik.ini")),
             (QStringList{"lang=pl", "SortByVehicleName=yes", "Battery=0", "LastUpdate=0", "UpdateInterval=10",
                          "HDR=-1"}));
}

void TestLauncherSettings::readCaseInsensitiveKeys()
{
    TSettingsTestEnv env;
    // Each line probes one rule of the parser. A line without "=" and an unknown key are passed
    // over without a message, and reading goes on: uart, further down, still arrives.
    env.Write(QStringLiteral("peronik/peronik.ini"),
              "AUTOCLOSINGAPP=no\r\nbattery=1\r\nhdr=0\r\nhidearchivalvehicles=maybe\r\n"
              "no equals sign\r\nUnknownKey=5\r\nlogext=YES\r\nuart=a=b\r\nShowAI =yes\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadOwnSettings(false));
    QVERIFY(!s.State().check(TCtl::cbCloseApp));
    QCOMPARE(s.State().position(TCtl::cbBattery), 1);
    QCOMPARE(s.State().position(TCtl::cbHDR), 0);
    QVERIFY(s.State().check(TCtl::chHideArchivalVehicles)); // ticked unless "no"
    QVERIFY(!s.State().check(TCtl::chLogExt));              // values compare exactly
    QCOMPARE(s.UART, QStringLiteral("a=b"));                             // value after the first "="
    QVERIFY(!s.State().check(TCtl::chShowAI));              // "ShowAI " is another key
    QVERIFY(env.Desktop.Messages.isEmpty());
}

// Covers the three keys that describe the update source: they are read whatever their letter case,
// written after all the others, and left out of the file when empty.
void TestLauncherSettings::updateSourceWrittenOnlyWhenSet()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("peronik/peronik.ini"),
              "updateurl= https://updates.example.net/velmora/ \r\nUPDATEKEY=AAAA\r\nUpdateCAFile=certs\\ca.pem\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadOwnSettings(false));
    // The blanks around the address in the file are gone: the value is trimmed on reading.
    QCOMPARE(s.UpdateURL, QStringLiteral("https://updates.example.net/velmora/"));
    QCOMPARE(s.UpdateKey, QStringLiteral("AAAA"));
    QCOMPARE(s.UpdateCAFile, QStringLiteral("certs\\ca.pem"));
    QVERIFY(s.SaveOwnSettings());
    const QStringList lines = env.Lines(QStringLiteral("peronik/peronik.ini"));
    QCOMPARE(lines.mid(lines.size() - 3),
             (QStringList{"UpdateURL=https://updates.example.net/velmora/", "UpdateKey=AAAA",
                          "UpdateCAFile=certs\\ca.pem"}));

    s.UpdateURL.clear();
    s.UpdateKey.clear();
    s.UpdateCAFile.clear();
    QVERIFY(s.SaveOwnSettings());
    // UpdateInterval shares the prefix but belongs to the keys that are written regardless, so it
    // is the one exception. LastUpdate does not start with "Update" and passes the first
    // condition.
    for (const QString &line : env.Lines(QStringLiteral("peronik/peronik.ini")))
        QVERIFY2(!line.startsWith(QLatin1String("Update"), Qt::CaseInsensitive)
                     || line.startsWith(QLatin1String("UpdateInterval=")),
                 qPrintable(line));
}

// Options take effect line by line, with no rollback: MiniPic, read before the bad number, stays
// set, while ShowAI after it is never reached. The failure also skips the work that follows
// reading, namely the update check and the choice of a default executable.
void TestLauncherSettings::nonIntegerStopsReading()
{
    TSettingsTestEnv env;
    // Without an executable cbEXE would be -1 in any case. With one present, a successful read
    // would have chosen "Autom.", so the -1 checked at the end really comes from the failure.
    makeExecutable(env, QStringLiteral("rx18.exe"), nullptr);
    env.Write(QStringLiteral("peronik/peronik.ini"), "MiniPic=yes\r\nBattery=dwa\r\nShowAI=yes\r\n");
    TRecordingChecker checker;
    TSettings &s = *env.Settings;
    s.SetUpdateChecker(&checker);
    s.SetToday([] { return kToday; });
    QVERIFY(!s.ReadOwnSettings(true));
    const QString message = QStringLiteral("Błąd wczytywania ustawień (plik peronik\\peronik.ini).\r\n"
                                           "Szczegóły błędu:\r\n'dwa' is not a valid integer value");
    QCOMPARE(env.Desktop.Messages, QStringList{message});
    QCOMPARE(env.Util->Log().last(), message);
    QVERIFY(s.State().check(TCtl::cbBigThumbnail)); // before the failure
    QVERIFY(!s.State().check(TCtl::chShowAI));      // after it
    QVERIFY(checker.Calls.isEmpty());                           // no update check
    QCOMPARE(s.State().position(TCtl::cbEXE), -1);  // no default executable
}

// A missing file is not an error: the read succeeds with the defaults. LastUpdate 0 and interval
// 10 make a check due, since 45422 days have passed, and it runs on the ordinary channel.
void TestLauncherSettings::missingFileChecksUpdatesAndChoosesFirstExe()
{
    TSettingsTestEnv env;
    makeExecutable(env, QStringLiteral("rx18.exe"), nullptr);
    TRecordingChecker checker;
    TSettings &s = *env.Settings;
    s.SetUpdateChecker(&checker);
    s.SetToday([] { return kToday; });
    // FillExeList is not called here; the read lists the executables itself and, with no exe key
    // to follow, selects the first entry.
    QVERIFY(s.ReadOwnSettings(true));
    QCOMPARE(checker.Calls, (QList<QPair<bool, bool>>{{false, false}}));
    // The recorder does nothing but note the call, so it is the store that enters today's date.
    QCOMPARE(s.LastUpdate, 45422);
    QCOMPARE(s.State().currentText(TCtl::cbEXE), QStringLiteral("Autom."));
    // Reading alone does not create the file. SaveSettings, although it is given rx18.ini, writes
    // the launcher's file as well.
    QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("peronik/peronik.ini"))));
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QVERIFY(QFileInfo::exists(env.Path(QStringLiteral("peronik/peronik.ini"))));
}

// Day numbers count from 30 December 1899 as day 0, so 1 January 1900, two days later, is 2.
// LastUpdate is stored in this form.
void TestLauncherSettings::dayNumber()
{
    QCOMPARE(TSettings::DayNumber(QDate(1899, 12, 30)), 0);
    QCOMPARE(TSettings::DayNumber(QDate(1900, 1, 1)), 2);
    QCOMPARE(TSettings::DayNumber(kToday), 45422);
}

// A check is due when the days since the last one reach the size of the interval, and a negative
// interval turns on Beta. With -7 and seven days, 7 >= 7 starts a test-channel check; six days do
// not. Zero is always reached, so it checks even on the same day.
void TestLauncherSettings::updateInterval_data()
{
    QTest::addColumn<int>("daysSinceCheck");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("checks");
    QTest::addColumn<bool>("beta");
    QTest::newRow("-7 after seven days: test channel") << 7 << -7 << true << true;
    QTest::newRow("-7 after six days") << 6 << -7 << false << false;
    QTest::newRow("0 at every start") << 0 << 0 << true << false;
    QTest::newRow("10 after nine days") << 9 << 10 << false << false;
    QTest::newRow("10 after ten days") << 10 << 10 << true << false;
    QTest::newRow("1 on the same day") << 0 << 1 << false << false;
    QTest::newRow("1 the next day") << 1 << 1 << true << false;
}

void TestLauncherSettings::updateInterval()
{
    QFETCH(int, daysSinceCheck);
    QFETCH(int, interval);
    QFETCH(bool, checks);
    QFETCH(bool, beta);
    TSettingsTestEnv env;
    // Works backwards from the fixed date: for seven days, 45422 - 7 = 45415 goes into the file as
    // LastUpdate.
    const int last = TSettings::DayNumber(kToday) - daysSinceCheck;
    env.Write(QStringLiteral("peronik/peronik.ini"),
              QStringLiteral("LastUpdate=%1\r\nUpdateInterval=%2\r\n").arg(last).arg(interval).toLatin1());
    TRecordingChecker checker;
    TSettings &s = *env.Settings;
    s.SetUpdateChecker(&checker);
    s.SetToday([] { return kToday; });
    QVERIFY(s.ReadOwnSettings(true));
    QCOMPARE(checker.Calls.size(), checks ? 1 : 0);
    // Calls is empty when no check was due, and first() must not be used on an empty list.
    if (checks)
        QCOMPARE(checker.Calls.first(), qMakePair(beta, false));
    // A check that was not due leaves the old date in place. Moving it forward at every start
    // would keep the interval from ever running out.
    QCOMPARE(s.LastUpdate, checks ? TSettings::DayNumber(kToday) : last);
}

// An entry needs a name starting with "rx18" in either letter case, the .exe ending, and to be a
// file the platform regards as executable. The files are created out of order so that the sorting
// shows.
void TestLauncherSettings::exeList()
{
    {
        // Without any match even "Autom." is not added, so the list is empty and reading the
        // settings has nothing to select.
        TSettingsTestEnv empty;
        empty.Settings->FillExeList();
        QVERIFY(empty.Settings->State().items(TCtl::cbEXE).isEmpty());
        QVERIFY(empty.Settings->ReadOwnSettings(true));
        QCOMPARE(empty.Settings->State().position(TCtl::cbEXE), -1);
    }
    TSettingsTestEnv env;
    makeExecutable(env, QStringLiteral("rx18_beta.exe"), nullptr);
    makeExecutable(env, QStringLiteral("RX18A.exe"), nullptr);
    makeExecutable(env, QStringLiteral("rx18.exe"), nullptr);
    makeExecutable(env, QStringLiteral("other.exe"), nullptr);
    env.Write(QStringLiteral("rx18_data.exe"), "not executable");
    QVERIFY(QDir().mkpath(env.Path(QStringLiteral("rx18_folder.exe"))));
    TSettings &s = *env.Settings;
    s.FillExeList();
    // Names are ordered as if in lower case: after "rx18" come "." (46), "_" (95) and "a" (97),
    // which puts RX18A.exe last. By the same rule rx18_data.exe belongs straight after
    // rx18_beta.exe, at index 3.
    QStringList expected{"Autom.", "rx18.exe", "rx18_beta.exe", "RX18A.exe"}; // letter case ignored
    // Where the name alone makes a program (Windows), a text file named .exe is offered too.
    if (Platform::isExecutableFile(env.Path(QStringLiteral("rx18_data.exe"))))
        expected.insert(3, QStringLiteral("rx18_data.exe"));
    QCOMPARE(s.State().items(TCtl::cbEXE), expected);
    // Filling the list selects nothing; the choice is made while reading the launcher's file.
    QCOMPARE(s.State().position(TCtl::cbEXE), -1);
}

// A name that is no longer in the folder falls back to "Autom." at 0 instead of leaving the choice
// empty. A later read on the same store selects by name again.
void TestLauncherSettings::exeNamingMissingFile()
{
    TSettingsTestEnv env;
    makeExecutable(env, QStringLiteral("rx18.exe"), nullptr);
    makeExecutable(env, QStringLiteral("rx18_beta.exe"), nullptr);
    env.Write(QStringLiteral("peronik/peronik.ini"), "exe=rx18_old.exe\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadOwnSettings(true));
    QCOMPARE(s.State().position(TCtl::cbEXE), 0);

    env.Write(QStringLiteral("peronik/peronik.ini"), "exe=rx18_beta.exe\r\n");
    QVERIFY(s.ReadOwnSettings(true));
    QCOMPARE(s.State().currentText(TCtl::cbEXE), QStringLiteral("rx18_beta.exe"));
}

void TestLauncherSettings::language()
{
    TSettingsTestEnv env;
    TSettings &s = *env.Settings;
    QStringList translated;
    s.OnChangeLanguage = [&translated](const QString &lang) { translated << lang; };

    env.Write(QStringLiteral("peronik/peronik.ini"), "lang=pl\r\n");
    QVERIFY(s.ReadOwnSettings(true));
    QVERIFY(translated.isEmpty()); // Polish at start: nothing to translate
    QCOMPARE(env.Util->Lang, QStringLiteral("pl"));
    QCOMPARE(env.Util->Label(CAP_NO).Ident, QStringLiteral("CAP_NO"));

    // The argument decides here: at start (true) Polish needs no translation, but on a later read
    // (false) the texts may be in another language, so the callback runs for "pl" too.
    QVERIFY(s.ReadOwnSettings(false));
    QCOMPARE(translated, QStringList{"pl"});

    env.Write(QStringLiteral("peronik/peronik.ini"), "lang=en\r\nShowAI=yes\r\n");
    QVERIFY(s.ReadOwnSettings(true));
    QCOMPARE(translated, (QStringList{"pl", "en"}));
    QCOMPARE(env.Util->Lang, QStringLiteral("en"));

    // A translation that fails is a reading error of the launcher's file.
    s.OnChangeLanguage = [](const QString &) { throw TError(QStringLiteral("no property Foo")); };
    // The file still says ShowAI=yes after its lang line. Clearing the option first shows that
    // reading stopped when the translation threw, because the option stays cleared.
    s.State().setCheck(TCtl::chShowAI, false);
    QVERIFY(!s.ReadOwnSettings(true));
    QVERIFY(!s.State().check(TCtl::chShowAI));
    QVERIFY(env.Desktop.Messages.last().endsWith(QStringLiteral("\r\nno property Foo")));
}

// A preset is a file peronik/#name.ini, shown without the "#" and the ending, which is why
// notes.ini is not listed. Applying one loads it into the store in place of the current
// parameters; rx18.ini changes only when the settings are saved.
void TestLauncherSettings::presets()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause no\r\nuart COM1\r\n");
    env.Write(QStringLiteral("peronik/#zima.ini"), "pause yes\r\n");
    env.Write(QStringLiteral("peronik/#Lato.ini"), "pause no\r\n");
    env.Write(QStringLiteral("peronik/notes.ini"), "x\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    QVERIFY(!s.PresetAvailable());
    s.LoadPresets();
    QCOMPARE(s.State().items(TCtl::cbPreset), (QStringList{"Lato", "zima"}));
    QCOMPARE(s.State().position(TCtl::cbPreset), 0);
    QVERIFY(s.PresetAvailable());

    s.State().setPosition(TCtl::cbPreset, 1);
    QVERIFY(s.ApplyPreset());
    QVERIFY(s.State().check(TCtl::chPause));
    QVERIFY(!s.FindParam(QStringLiteral("uart"))); // the preset's lines replace the list
    QCOMPARE(env.Read(QStringLiteral("rx18.ini")), QByteArray("pause no\r\nuart COM1\r\n")); // until the next save

    // The list still holds "zima" although its file is gone, so ApplyPreset has to cope with a
    // stale entry: it reports the missing file and returns false.
    QVERIFY(QFile::remove(env.Path(QStringLiteral("peronik/#zima.ini"))));
    QVERIFY(!s.ApplyPreset());
    QCOMPARE(env.Desktop.Messages, QStringList{"Nie znaleziono wybranego pliku."});

    // Saving under an existing name replaces it without a question.
    s.State().setCheck(TCtl::chPause, true);
    QVERIFY(s.SavePreset(QStringLiteral("Lato")));
    QVERIFY(env.Read(QStringLiteral("peronik/#Lato.ini")).startsWith("pause yes\r\n"));
    QVERIFY(env.Desktop.Questions.isEmpty());
    // Saving also reads the folder again, so the deleted "zima" drops out of the list.
    QCOMPARE(s.State().items(TCtl::cbPreset), QStringList{"Lato"});
}

// Three outcomes: saved, silently ignored, or refused with a message. A name of blanks alone
// counts as no name, yet blanks around a real name are kept, so " noc " becomes "# noc .ini".
// Separators and ".." are refused because the name becomes part of a path.
void TestLauncherSettings::presetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file"); // empty: nothing saved
    QTest::addColumn<bool>("reported");
    QTest::newRow("as typed") << "moje_ustawienia" << "peronik/#moje_ustawienia.ini" << false;
    QTest::newRow("blanks kept") << " noc " << "peronik/# noc .ini" << false;
    QTest::newRow("blanks only: nothing") << "   " << "" << false;
    QTest::newRow("empty: nothing") << "" << "" << false;
    QTest::newRow("parent folder refused") << "../x" << "" << true;
    QTest::newRow("two dots refused") << ".." << "" << true;
    QTest::newRow("slash refused") << "a/b" << "" << true;
    QTest::newRow("backslash refused") << "a\\b" << "" << true;
}

void TestLauncherSettings::presetNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(bool, reported);
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    // Taken before saving, so that a refused name can be shown to leave no new entry in the
    // folder, not even an empty peronik.
    const QStringList before = QDir(env.Path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(s.SavePreset(name), !file.isEmpty());
    if (!file.isEmpty()) {
        QVERIFY(QFileInfo(env.Path(file)).isFile());
        QCOMPARE(s.State().items(TCtl::cbPreset), QStringList{name});
        // The preset holds more than the line read from rx18.ini: the store's other parameters
        // follow it, beginning with width.
        QVERIFY(env.Read(file).startsWith("pause yes\r\nwidth "));
    } else {
        QVERIFY(!QDir(env.Path(QStringLiteral("peronik"))).exists()
                || QDir(env.Path(QStringLiteral("peronik"))).entryList({QStringLiteral("#*")}).isEmpty());
        QCOMPARE(QDir(env.Path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // Looks one level above the environment's folder, where a name such as "../x" could
        // otherwise have put a file.
        QVERIFY(!QFileInfo::exists(QDir(env.Dir.path()).filePath(QStringLiteral("../x.ini"))));
    }
    QCOMPARE(!env.Desktop.Messages.isEmpty(), reported);
    if (reported)
        QVERIFY(env.Desktop.Messages.first().startsWith(QStringLiteral("Nie udało się utworzyć pliku: peronik\\#")));
}

// The extra renderer needs version 25.4 or later, compared as numbers with the major part first.
// The rows 9.99 and 100.0 guard against comparing text, where "9" would come after "25" and "100"
// before it.
void TestLauncherSettings::experimentalRenderer_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("withVersion");
    QTest::addColumn<bool>("offered");
    QTest::newRow("25.3 not offered") << 25 << 3 << true << false;
    QTest::newRow("25.4 offered") << 25 << 4 << true << true;
    QTest::newRow("100.0 offered") << 100 << 0 << true << true;
    QTest::newRow("9.99 not offered") << 9 << 99 << true << false;
    QTest::newRow("no version resource") << 0 << 0 << false << false;
}

void TestLauncherSettings::experimentalRenderer()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, withVersion);
    QFETCH(bool, offered);
    TSettingsTestEnv env;
    PeWriter::Options version;
    version.major = quint16(major);
    version.minor = quint16(minor);
    version.withVersion = withVersion;
    makeExecutable(env, QStringLiteral("rx18.exe"), &version);
    env.Write(QStringLiteral("peronik/peronik.ini"), "exe=rx18.exe\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadOwnSettings(true));
    const QStringList renderers = s.State().items(TCtl::cbGfxrenderer);
    // Four renderers are always listed; "experimental" is the fifth when the chosen program's
    // version allows it.
    QCOMPARE(renderers.size(), offered ? 5 : 4);
    QCOMPARE(renderers.contains(QStringLiteral("experimental")), offered);

    // "Autom." names no file: the entry is withdrawn.
    s.State().setPosition(TCtl::cbEXE, 0);
    s.RendererExperimental();
    QCOMPARE(s.State().items(TCtl::cbGfxrenderer).size(), 4);
}

// Losing the entry from the list must not lose the user's setting: with nothing selected, saving
// keeps the value gfxrenderer had in the file.
void TestLauncherSettings::experimentalWithdrawnKeepsFileValue()
{
    TSettingsTestEnv env;
    PeWriter::Options version;
    version.major = 25;
    version.minor = 4;
    makeExecutable(env, QStringLiteral("rx18.exe"), &version);
    env.Write(QStringLiteral("peronik/peronik.ini"), "exe=rx18.exe\r\n");
    env.Write(QStringLiteral("rx18.ini"), "gfxrenderer experimental\r\n");
    TSettings &s = *env.Settings;
    // Goes before ReadSettings: choosing rx18.exe adds the "experimental" entry, which must be in
    // the list for the value in rx18.ini to be selected.
    QVERIFY(s.ReadOwnSettings(true));
    QVERIFY(s.ReadSettings());
    QCOMPARE(s.State().currentText(TCtl::cbGfxrenderer), QStringLiteral("experimental"));
    s.State().setPosition(TCtl::cbEXE, 0);
    s.RendererExperimental();
    QCOMPARE(s.State().position(TCtl::cbGfxrenderer), -1);
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(s.FindParam(QStringLiteral("gfxrenderer"))->Value, QStringLiteral("experimental"));
    // Position 0 is written out by name, unlike -1, for which no exe key appears.
    QVERIFY(env.Read(QStringLiteral("peronik/peronik.ini")).contains("exe=Autom.\r\n"));
}

// The first two entries both save gfxrenderer as "full" and differ only in gfx.skippipeline: "yes"
// for position 1, "no" for position 0. A change to one of these parameters has to keep the pair
// distinguishable.
void TestLauncherSettings::rendererChoice()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "gfxrenderer legacy\r\nfpslimit 40\r\n");
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    QVERIFY(s.ReadSettings());
    TSettingsState &st = s.State();
    QVERIFY(st.check(TCtl::chFPSLimiter));

    st.setPosition(TCtl::cbGfxrenderer, 1); // "Uproszczony shaderowy"
    // Choosing the simplified renderer clears the options checked below and disables the frame
    // limit field. Going back to position 0 does not restore the shadow and effect options, as the
    // later checks show.
    s.GfxrendererChange();
    QVERIFY(!st.check(TCtl::chShadowMap));
    QVERIFY(!st.check(TCtl::chExtraEffects));
    QVERIFY(!st.check(TCtl::chFPSLimiter));
    QVERIFY(!st.isEnabled(TCtl::seFPSLimit));
    QVERIFY(st.check(TCtl::chSkipPipeline));
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(s.FindParam(QStringLiteral("gfxrenderer"))->Value, QStringLiteral("full"));
    QCOMPARE(s.FindParam(QStringLiteral("gfx.skippipeline"))->Value, QStringLiteral("yes"));
    // A cleared limiter removes the parameter altogether instead of leaving the old 40 behind.
    QVERIFY(!s.FindParam(QStringLiteral("fpslimit")));

    st.setPosition(TCtl::cbGfxrenderer, 0); // "Pełny" again
    s.GfxrendererChange();
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(s.FindParam(QStringLiteral("gfx.skippipeline"))->Value, QStringLiteral("no"));
    QVERIFY(!st.check(TCtl::chShadowMap)); // not ticked again
    QVERIFY(!st.check(TCtl::chExtraEffects));
    QVERIFY(env.Desktop.Messages.isEmpty());

    // Added by hand because no program with a version exists here; after the four fixed entries it
    // gets index 4. Of the choices made in this test, it alone brings up a message.
    st.addItem(TCtl::cbGfxrenderer, QStringLiteral("experimental"));
    st.setPosition(TCtl::cbGfxrenderer, 4);
    s.GfxrendererChange();
    QCOMPARE(env.Desktop.Messages, QStringList{QStringLiteral(
                                       "Renderer eksperymentalny jako testowy może nie działać stabilnie na "
                                       "wszystkich komputerach.")});
}

// The ANGLE option is shown only when both libEGL.dll and libGLESv2.dll are present. Hiding it
// affects the display alone: the value from the file is still saved.
void TestLauncherSettings::angleVisibility()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "gfx.angleplatform vulkan\r\n");
    env.Write(QStringLiteral("libEGL.dll"), "x");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    s.UpdateAngleVisibility();
    QVERIFY(!s.State().isVisible(TCtl::chAngle));
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(s.FindParam(QStringLiteral("gfx.angleplatform"))->Value, QStringLiteral("vulkan")); // still written
    env.Write(QStringLiteral("libGLESv2.dll"), "x");
    s.UpdateAngleVisibility();
    QVERIFY(s.State().isVisible(TCtl::chAngle));
}

void TestLauncherSettings::toneMapping()
{
    TSettingsTestEnv env;
    TSettings &s = *env.Settings;
    env.Write(QStringLiteral("shaders/tonemapping.glsl"), "old");
    QVERIFY(!s.ChangeHDR(true)); // no shader kept by the launcher: the simulator's stays
    QCOMPARE(env.Read(QStringLiteral("shaders/tonemapping.glsl")), QByteArray("old"));
    QVERIFY(env.Desktop.Messages.isEmpty());

    env.Write(QStringLiteral("peronik/Reinhard.glsl"), "reinhard");
    env.Write(QStringLiteral("peronik/ACESFilm.glsl"), "aces");
    QVERIFY(s.ChangeHDR(true));
    QCOMPARE(env.Read(QStringLiteral("shaders/tonemapping.glsl")), QByteArray("reinhard"));
    QVERIFY(s.ChangeHDR(false));
    QCOMPARE(env.Read(QStringLiteral("shaders/tonemapping.glsl")), QByteArray("aces"));

    // A folder in place of the target makes the replacement fail. The file has to go first, since
    // mkpath cannot create a folder where a file has the same name. Unlike a missing source, this
    // failure is reported.
    QVERIFY(QFile::remove(env.Path(QStringLiteral("shaders/tonemapping.glsl"))));
    QVERIFY(QDir().mkpath(env.Path(QStringLiteral("shaders/tonemapping.glsl"))));
    QVERIFY(!s.ChangeHDR(true));
    QCOMPARE(env.Desktop.Messages.size(), 1);
    QVERIFY(env.Desktop.Messages.first().startsWith(
        QStringLiteral("Wystąpił błąd przy próbie zmiany algorytmu. Szczegóły błędu: ")));
}

void TestLauncherSettings::launcherFileFailureReported()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\n");
    // A plain file named peronik blocks creation of the folder, so the launcher's file cannot be
    // written. SaveSettings then reports once and returns false, but goes on to write rx18.ini.
    env.Write(QStringLiteral("peronik"), "a file where the folder should be");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    QVERIFY(!s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(env.Desktop.Messages.size(), 1);
    QVERIFY(env.Desktop.Messages.first().startsWith(
        QStringLiteral("Nie udało się utworzyć pliku: peronik\\peronik.ini\r\n")));
    // The simulator's settings are still written.
    QVERIFY(env.Read(QStringLiteral("rx18.ini")).startsWith("pause yes\r\nwidth "));
}

// DefaultSettings resets the simulator's parameters and saves at once, without asking and without
// a separate SaveSettings call. The launcher's own options survive: AutoClosingApp=no and
// Battery=1 are still in its file.
void TestLauncherSettings::defaultsActionKeepsLauncherOptions()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\nfullscreen yes\r\n");
    env.Write(QStringLiteral("peronik/peronik.ini"), "AutoClosingApp=no\r\nBattery=1\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadOwnSettings(true));
    QVERIFY(s.ReadSettings());
    QVERIFY(s.DefaultSettings());
    QVERIFY(env.Desktop.Questions.isEmpty());
    QVERIFY(!s.State().check(TCtl::chPause));
    // Parameters that were in the file keep their places; only their values change.
    QCOMPARE(env.Lines(QStringLiteral("rx18.ini")).mid(0, 2), (QStringList{"pause no", "fullscreen no"}));
    QCOMPARE(env.Lines(QStringLiteral("peronik/peronik.ini")),
             (QStringList{"lang=pl", "AutoClosingApp=no", "SortByVehicleName=yes", "Battery=1", "LastUpdate=0",
                          "UpdateInterval=10", "HDR=-1"}));
}

void TestLauncherSettings::languageSwitch()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "lang pl\r\npause yes\r\n");
    TSettings &s = *env.Settings;
    QStringList translated;
    s.OnChangeLanguage = [&translated](const QString &lang) { translated << lang; };
    QVERIFY(s.ReadOwnSettings(true));
    QVERIFY(s.ReadSettings());
    // The list shows "PL" while the file holds "pl", so the comparison must ignore letter case, or
    // an unchanged language would count as a switch.
    QVERIFY(!s.LanguageChanged()); // "PL" equals "pl"
    s.State().setPosition(TCtl::cbLang, 3);
    // A real change does everything in one call: it runs the callback with the lower-case code,
    // sets TUtil's Lang and saves rx18.ini, whose first line is checked without any SaveSettings
    // here.
    QVERIFY(s.LanguageChanged());
    QCOMPARE(translated, QStringList{"hu"});
    QCOMPARE(env.Util->Lang, QStringLiteral("hu"));
    QCOMPARE(env.Lines(QStringLiteral("rx18.ini")).first(), QStringLiteral("lang hu"));
    QCOMPARE(s.State().currentText(TCtl::cbLang), QStringLiteral("HU"));
}

QTEST_GUILESS_MAIN(TestLauncherSettings)
#include "tst_launchersettings.moc"
