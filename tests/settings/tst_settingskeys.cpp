/*
 * Feeds small rx18.ini files through the settings store and checks both directions: which control
 * state a line produces, and which value the controls put back. The file tests share one path: a
 * test environment receives the file, ReadSettings fills the controls held by TSettingsState,
 * SaveSettings writes them out, and FindParam or the file itself shows the result. Tables hold one
 * case per row, with a vertical bar between file lines. The last tests look at the key table and
 * its rounding directly, without a file.
 */
#include "SettingsTestEnv.h"
#include "LogicAccess.h"

#include <QTest>

// The key table: how each key's value sets its controls and how the controls write it back.
class TestSettingsKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order declared. A slot ending in _data fills the table for
    // the test of the same name, which then runs once per row.
    void readAndWrite_data();
    void readAndWrite();
    void valueThatDoesNotConvert_data();
    void valueThatDoesNotConvert();
    void resolution_data();
    void resolution();
    void skipPipelineSurvivesLaterBoxes();
    void keysNeverAdded();
    void conditionalKeys();
    void addedKeysAreKnownAndDescribed();
    void roundHalfEven_data();
    void roundHalfEven();

private:
    static QString shown(const TSettingsState &state, TCtl id);
};

// Turns a control into text, so that one string column can describe boxes, lists, numbers and text
// fields alike.
QString TestSettingsKeys::shown(const TSettingsState &state, TCtl id)
{
    const TControl &c = state.control(id);
    switch (c.Kind) {
    case TControlKind::Check:
    case TControlKind::Check3:
        // Undetermined is kept apart from unticked because the two save differently: an unticked
        // three-state box writes no, an undetermined one leaves its key out.
        return c.State == Qt::Checked ? QStringLiteral("ticked")
             : c.State == Qt::Unchecked ? QStringLiteral("unticked")
                                        : QStringLiteral("undetermined");
    case TControlKind::List:
        // A position of -1 means no choice and has to be caught before Items is indexed.
        return c.Position < 0 ? QStringLiteral("<none>") : c.Items[c.Position];
    case TControlKind::Number:
        // Numbers appear in the control's own units: a vehicle volume of 0.5 is held, and shown,
        // as 5.
        return QString::number(c.Value);
    default:
        // Text fields end up here, and so does cbConvertmodels, whose text can be typed freely.
        return c.Text;
    }
}

// Controls that a row's file does not mention still hold their defaults, and several rows count on
// that, for example where a value matches no entry and the default choice stays.
void TestSettingsKeys::readAndWrite_data()
{
    QTest::addColumn<QString>("file");    // lines of rx18.ini, "|" between lines
    QTest::addColumn<QString>("shown");   // control=state pairs separated by ";"
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written"); // value of the key's first entry after a write, or <removed>

    QTest::newRow("check box yes") << "fullscreen yes" << "chFullScreen=ticked" << "fullscreen" << "yes";
    // The word is compared with its letter case: Yes does not tick the box, and the unticked box
    // then writes no.
    QTest::newRow("check box other than yes") << "inactivepause Yes" << "chInactivepause=unticked" << "inactivepause"
                                              << "no";
    // This box has the opposite sense to its key: no in the file ticks it, and ticked is saved as
    // no.
    QTest::newRow("gamepad inverted no") << "input.gamepad no" << "chInputgamepad=ticked" << "input.gamepad" << "no";
    QTest::newRow("gamepad inverted yes") << "input.gamepad yes" << "chInputgamepad=unticked" << "input.gamepad"
                                          << "yes";
    // The file has no line for python.mipmaps, so chMipmaps keeps its undetermined default.
    QTest::newRow("three-state read") << "gfx.usegles yes|gfx.shadergamma no"
                                      << "chUseGLES=ticked;chShaderGamma=unticked;chMipmaps=undetermined"
                                      << "gfx.shadergamma" << "no";
    // Saving adds many missing keys, but a box in the third state has no value to give, so its key
    // stays out.
    QTest::newRow("three-state undetermined not written") << "pause no" << "chMipmaps=undetermined"
                                                           << "python.mipmaps" << "<removed>";

    // The sign of each number belongs to an inversion box, and the size of the first one picks the
    // list entry. -2.3 ticks the horizontal box and 2.3 selects Wysoka; on saving the entry gives
    // 2.3 and the box puts the minus back.
    QTest::newRow("mousescale high, inverted") << "mousescale -2.3 0.5"
                                               << "cbMouseScale=Wysoka;chMouseInversionHorizontal=ticked;"
                                                  "chMouseInversionVertical=unticked"
                                               << "mousescale" << "-2.3 0.5";
    // An entry covers a band of values but writes one fixed number: 1.3 and 1.9 both select
    // Standardowa and come back as 1.5.
    QTest::newRow("mousescale 1.3 standard") << "mousescale 1.3 0.5" << "cbMouseScale=Standardowa" << "mousescale"
                                             << "1.5 0.5";
    QTest::newRow("mousescale 1.9 standard") << "mousescale 1.9 0.5" << "cbMouseScale=Standardowa" << "mousescale"
                                             << "1.5 0.5";
    QTest::newRow("mousescale low, vertical inverted")
        << "mousescale 0.9 -0.5" << "cbMouseScale=Niska;chMouseInversionVertical=ticked" << "mousescale"
        << "1.0 -0.5";
    // Two blanks between the numbers still read as one separator, and saving leaves a single
    // blank.
    QTest::newRow("mousescale very high") << "mousescale 3.2  0.5" << "cbMouseScale=Bardzo wysoka" << "mousescale"
                                          << "3.2 0.5";

    // The boxes stand for the two lowest bits, 1 for chDebuglog and 2 for chDebugLogVis. The word
    // yes ticks both, so 1 + 2 = 3 is saved.
    QTest::newRow("debuglog yes") << "debuglog yes" << "chDebuglog=ticked;chDebugLogVis=ticked" << "debuglog" << "3";
    // 12 is 8 + 4, so neither box's bit is set. Saving must keep the higher bits, or 0 would come
    // back.
    QTest::newRow("debuglog 12: both flags, no box") << "debuglog 12" << "chDebuglog=unticked;chDebugLogVis=unticked"
                                                     << "debuglog" << "12";
    QTest::newRow("debuglog no") << "debuglog no" << "chDebuglog=unticked;chDebugLogVis=unticked" << "debuglog"
                                 << "0";
    // 5 is 4 + 1: the 1 ticks chDebuglog, the 2 is absent, and the 4, which has no box, is kept on
    // saving.
    QTest::newRow("debuglog 5") << "debuglog 5" << "chDebuglog=ticked;chDebugLogVis=unticked" << "debuglog" << "5";

    // Saving writes the distance of the chosen entry, not the number read: 15 selects the 10m
    // entry and turns into 10, and further down 81 turns into 100.
    QTest::newRow("cab shadows 15") << "gfx.shadows.cab.range 15" << "cbShadowsCabRange=Bardzo niski (10m)"
                                    << "gfx.shadows.cab.range" << "10";
    QTest::newRow("cab shadows 0") << "gfx.shadows.cab.range 0" << "cbShadowsCabRange=Wyłączone"
                                   << "gfx.shadows.cab.range" << "0";
    QTest::newRow("cab shadows 81") << "gfx.shadows.cab.range 81" << "cbShadowsCabRange=Bardzo wysoki (100m)"
                                    << "gfx.shadows.cab.range" << "100";
    // The first line selects 50m and the negative number behind it changes nothing, so the saved
    // value is 50 and not the default of 30.
    QTest::newRow("cab shadows -5 leaves the choice")
        << "gfx.shadows.cab.range 50|gfx.shadows.cab.range -5" << "cbShadowsCabRange=Wysoki (50m)"
        << "gfx.shadows.cab.range" << "50";

    // Here too the entry decides the saved number: 1.5 already belongs to the entry for 3, and 0
    // belongs to the entry for 1.
    QTest::newRow("reflections 1.5") << "gfx.reflections.framerate 1.5" << "cbReflectionsFramerate=Niska (3)"
                                     << "gfx.reflections.framerate" << "3";
    QTest::newRow("reflections 0") << "gfx.reflections.framerate 0" << "cbReflectionsFramerate=Bardzo niska (1)"
                                   << "gfx.reflections.framerate" << "1";
    QTest::newRow("reflections 60") << "gfx.reflections.framerate 60" << "cbReflectionsFramerate=60 FPS"
                                    << "gfx.reflections.framerate" << "60";

    // The first number sets the map size and the third the range. A range of 300 selects the 250m
    // entry, so only the third number changes on saving.
    QTest::newRow("shadowtune 4096 250 300 300") << "shadowtune 4096 250 300 300"
                                                 << "cbShadowMapSize=Wysoka (4096);cbShadowRange=Wysoki (250m)"
                                                 << "shadowtune" << "4096 250 250 300";
    // An empty value is accepted, but it does not keep the defaults: the range becomes 50m, where
    // SetDefaultSettings had chosen 400m.
    QTest::newRow("shadowtune empty") << "shadowtune" << "cbShadowMapSize=Umiarkowana (2048);cbShadowRange=Niski (50m)"
                                      << "shadowtune" << "2048 250 50 300";
    // The second and fourth numbers have no control and are saved as 250 and 300 whatever the file
    // said, here 1 and 1. The unknown size 999 falls back to 2048.
    QTest::newRow("shadowtune unknown size") << "shadowtune 999 1 30 1"
                                             << "cbShadowMapSize=Umiarkowana (2048);cbShadowRange=Bardzo niski (25m)"
                                             << "shadowtune" << "2048 250 25 300";

    // The bar counts tenths: 0.25 gives 2.5, the half goes to the even neighbour 2, and 0.2 is
    // saved.
    QTest::newRow("volume 0.25") << "sound.volume 0.25" << "tbSoundVolume=2" << "sound.volume" << "0.2";
    // 7.5 also goes to its even neighbour, this time upwards. Together with the row above, this
    // tells half-to-even from a rule that sends halves one way.
    QTest::newRow("volume 0.75 half to even") << "sound.volume 0.75" << "tbSoundVolume=8" << "sound.volume" << "0.8";
    // 5 would be 50 tenths, but the bar ends at 20, so saving lowers the value to 2.
    QTest::newRow("volume 5 stops at 20") << "sound.volume 5" << "tbSoundVolume=20" << "sound.volume" << "2";
    QTest::newRow("volume negative stops at 0") << "sound.volume -1" << "tbSoundVolume=0" << "sound.volume" << "0";
    QTest::newRow("vehicle volume 0.5") << "sound.volume.vehicle 0.5" << "tbVehiclesSounds=5"
                                        << "sound.volume.vehicle" << "0.5";
    // This key is saved because the file already has it; keysNeverAdded covers a file without it.
    QTest::newRow("radio volume kept when present") << "sound.volume.radio 0.3" << "tbRadioVolume=3"
                                                    << "sound.volume.radio" << "0.3";
    // The bar begins at 2, so 0 cannot be held and saving raises the value to 0.2.
    QTest::newRow("shadow angle below its minimum") << "gfx.shadow.angle.min 0" << "tbShadowSize=2"
                                                    << "gfx.shadow.angle.min" << "0.2";
    QTest::newRow("brake step 1.5") << "brakestep 1.5" << "tbBrakeStep=15" << "brakestep" << "1.5";

    QTest::newRow("renderer legacy") << "gfxrenderer legacy" << "cbGfxrenderer=Uproszczony" << "gfxrenderer"
                                     << "legacy";
    QTest::newRow("renderer simple") << "gfxrenderer simple" << "cbGfxrenderer=Stary" << "gfxrenderer" << "simple";
    QTest::newRow("renderer unknown leaves the choice") << "gfxrenderer simple|gfxrenderer fancy"
                                                        << "cbGfxrenderer=Stary" << "gfxrenderer" << "simple";
    // With no matching entry the choice is cleared, and the word from the file has to survive the
    // save because no control can supply it.
    QTest::newRow("renderer experimental not offered") << "gfxrenderer experimental" << "cbGfxrenderer=<none>"
                                                       << "gfxrenderer" << "experimental";
    // Two keys decide this entry together: full with a skipped pipeline is the entry at position
    // 1, not the one named Pełny.
    QTest::newRow("full with skipped pipeline") << "gfxrenderer full|gfx.skippipeline yes"
                                                << "cbGfxrenderer=Uproszczony shaderowy;chSkipPipeline=ticked"
                                                << "gfx.skippipeline" << "yes";

    QTest::newRow("texture size listed") << "maxtexturesize 4096" << "cbMaxtexturesize=4096" << "maxtexturesize"
                                         << "4096";
    // A size missing from the list selects 16384, and that number then replaces the one in the
    // file.
    QTest::newRow("texture size not listed") << "maxtexturesize 3000" << "cbMaxtexturesize=16384"
                                             << "maxtexturesize" << "16384";
    QTest::newRow("cab texture size listed") << "maxcabtexturesize 1024" << "cbMaxcabtexturesize=1024"
                                             << "maxcabtexturesize" << "1024";
    // For cab textures the fallback is the entry without scaling. It has no number to write, so
    // the key is taken out.
    QTest::newRow("cab texture size not listed") << "maxcabtexturesize 777"
                                                 << "cbMaxcabtexturesize=Domyślnie (bez skalowania)"
                                                 << "maxcabtexturesize" << "<removed>";

    QTest::newRow("multisampling 3") << "multisampling 3" << "cbMultisampling=x8" << "multisampling" << "3";
    // A position outside the list becomes -1, and this key writes the position as it stands.
    QTest::newRow("multisampling 9 clears the choice") << "multisampling 9" << "cbMultisampling=<none>"
                                                       << "multisampling" << "-1";
    QTest::newRow("feedback mode 3") << "feedbackmode 3" << "cbFeedbackmode=LPT (3)" << "feedbackmode" << "3";
    QTest::newRow("anisotropic 16") << "anisotropicfiltering 16" << "cbAnisotropicfiltering=Bardzo wysoka"
                                    << "anisotropicfiltering" << "16";
    // Unlike multisampling, a number without an entry changes nothing here: the default Wysoka
    // stays and its 8 replaces the 3.
    QTest::newRow("anisotropic 3 leaves the choice") << "anisotropicfiltering 3" << "cbAnisotropicfiltering=Wysoka"
                                                     << "anisotropicfiltering" << "8";
    QTest::newRow("spline fidelity 4") << "splinefidelity 4" << "cbSplinefidelity=Bardzo wysoka" << "splinefidelity"
                                       << "4";
    QTest::newRow("smoke fidelity 1") << "gfx.smoke.fidelity 1" << "cbSmokeFidelity=Bardzo niska"
                                      << "gfx.smoke.fidelity" << "1";
    // The factor is rounded to a whole number, halves to even, before an entry is looked up.
    QTest::newRow("draw range 2.5 rounds to 2") << "gfx.drawrange.factor.max 2.5" << "cbDrawRange=Wysoki"
                                                << "gfx.drawrange.factor.max" << "2";
    // 3.5 rounds to 4, which clears the choice, and a missing choice is saved as 0.
    QTest::newRow("draw range 3.5 rounds to 4, no such entry") << "gfx.drawrange.factor.max 3.5"
                                                               << "cbDrawRange=<none>" << "gfx.drawrange.factor.max"
                                                               << "0";
    QTest::newRow("shadow rank 1") << "gfx.shadow.rank.cutoff 1" << "cbShadowRank=Tylko ważne"
                                   << "gfx.shadow.rank.cutoff" << "1";
    QTest::newRow("framebuffer 2") << "gfx.framebuffer.fidelity 2" << "cbBuffer=1080p" << "gfx.framebuffer.fidelity"
                                   << "2";
    // The list position is the value minus one, so 4 is position 3, Własne. That entry writes no
    // number and its key is removed.
    QTest::newRow("framebuffer 4 is Własne, key removed") << "gfx.framebuffer.fidelity 4" << "cbBuffer=Własne"
                                                          << "gfx.framebuffer.fidelity" << "<removed>";
    // 7 has no entry of its own, yet the state ends on Własne, so the key goes out just as it does
    // for 4.
    QTest::newRow("framebuffer 7: none, then Własne") << "gfx.framebuffer.fidelity 7"
                                                      << "cbBuffer=Własne" << "gfx.framebuffer.fidelity"
                                                      << "<removed>";
    QTest::newRow("python priority idle") << "pyscreenrendererpriority idle" << "cbPyscreenrendererpriority=Brak"
                                          << "pyscreenrendererpriority" << "idle";

    // The blank behind feedbackport leaves an empty value. The field must become empty instead of
    // keeping its default 888, and the key stays in the store.
    QTest::newRow("empty feedback port") << "feedbackport |friction 0.8" << "edFeedbackport=;edFriction=0.8"
                                         << "feedbackport" << "";
    // Neither reading nor saving limits this angle: 80 passes through unchanged, although
    // CheckFieldOfView would replace it with 45.
    QTest::newRow("field of view as text") << "fieldofview 80" << "edFieldofview=80" << "fieldofview" << "80";
    QTest::newRow("convert models typed") << "convertmodels 7" << "cbConvertmodels=7" << "convertmodels" << "7";
    QTest::newRow("dynamic lights 9 stops at 7") << "dynamiclights 9" << "seDynamicLights=7" << "dynamiclights"
                                                 << "7";
    QTest::newRow("physics threads 1") << "async.trainThreads 1" << "seThreads=1" << "async.trainThreads" << "1";
    // A thread count of 0 is saved by removing the key, and the second store must then do without
    // it as well.
    QTest::newRow("physics threads 0 removed") << "async.trainThreads 0" << "seThreads=0" << "async.trainThreads"
                                               << "<removed>";
    // One key feeds two controls: it ticks the limiter box and fills in the number.
    QTest::newRow("fps limit 60") << "fpslimit 60" << "chFPSLimiter=ticked;seFPSLimit=60" << "fpslimit" << "60";
    QTest::newRow("fps limit 500 stops at 100") << "fpslimit 500" << "seFPSLimit=100" << "fpslimit" << "100";
    // Reading vulkan ticks chAngle, and that box in turn ticks chUseGLES and unticks
    // chCompressTex, neither of which the file names.
    QTest::newRow("angle vulkan") << "gfx.angleplatform vulkan" << "chAngle=ticked;chUseGLES=ticked;chCompressTex=unticked"
                                  << "gfx.angleplatform" << "vulkan";
    // The side effects of chAngle happen at its own line, so lines further down still have the
    // last word.
    QTest::newRow("angle, later keys override") << "gfx.angleplatform vulkan|gfx.usegles no|compresstex yes"
                                                << "chUseGLES=unticked;chCompressTex=ticked" << "gfx.usegles" << "no";
    QTest::newRow("angle other value") << "gfx.angleplatform opengl" << "chAngle=unticked" << "gfx.angleplatform"
                                       << "<removed>";
    QTest::newRow("language en") << "lang en" << "cbLang=EN" << "lang" << "en";
    // A language the list lacks is added to it in capitals and saved in small letters.
    QTest::newRow("language unknown appended") << "lang sk" << "cbLang=SK" << "lang" << "sk";
}

void TestSettingsKeys::readAndWrite()
{
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(QString, key);
    QFETCH(QString, written);
    TSettingsTestEnv env;
    // The bars become CRLF line ends, and the last line gets one too.
    env.Write(QStringLiteral("rx18.ini"), TextFiles::EncodeSingleByte(file.split(QLatin1Char('|')).join(
                                              QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    TSettings &s = *env.Settings;
    // Defaults come first, since reading changes only the controls that the file's lines lead to.
    s.SetDefaultSettings();
    QVERIFY(s.ReadSettings());
    // An accepted file must leave no message; if there is one, its text becomes the failure text.
    QVERIFY2(env.Desktop.Messages.isEmpty(), qPrintable(env.Desktop.Messages.join('\n')));
    for (const QString &pair : shown.split(QLatin1Char(';'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // Rows name controls as strings, so a misspelt name stops here and is reported before the
        // empty optional could be dereferenced.
        const std::optional<TCtl> id = ControlByName(pair.left(eq));
        QVERIFY2(id, qPrintable(pair.left(eq)));
        // The fetched variable shown hides the function of the same name, hence the class prefix.
        QCOMPARE(TestSettingsKeys::shown(s.State(), *id), pair.mid(eq + 1));
    }
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    // A missing key comes back as a null pointer and has to be tested before its value is used.
    const TParam *param = s.FindParam(key);
    QCOMPARE(param ? param->Value : QStringLiteral("<removed>"), written);

    // What was written reads back to the same value in a fresh store.
    TSettings again(TUtil::get());
    again.SetUpdateChecker(nullptr);
    // This store is built without the test environment's help, so it needs its own list of display
    // modes before it reads.
    again.State().setDisplayModeSource([] { return QList<QSize>{{1920, 1080}, {1280, 720}, {1024, 768}}; });
    again.SetDefaultSettings();
    QVERIFY(again.ReadSettings());
    // A second save shows that the saved form is stable: 1.3 became 1.5 in the first pass, and 1.5
    // has to stay 1.5 in this one.
    QVERIFY(again.SaveSettings(QStringLiteral("rx18.ini")));
    const TParam *reread = again.FindParam(key);
    QCOMPARE(reread ? reread->Value : QStringLiteral("<removed>"), written);
}

// The value column is the whole text behind the key, because the message must quote it in full
// even when only one of its numbers is wrong.
void TestSettingsKeys::valueThatDoesNotConvert_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("one number in mousescale") << "mousescale 1.5" << "mousescale" << "1.5";
    QTest::newRow("two numbers in shadowtune") << "shadowtune 2048 250" << "shadowtune" << "2048 250";
    QTest::newRow("word as volume") << "sound.volume abc" << "sound.volume" << "abc";
    QTest::newRow("word as debuglog") << "debuglog maybe" << "debuglog" << "maybe";
    // Volumes accept fractions, but a list position has to be a whole number.
    QTest::newRow("fraction as list position") << "feedbackmode 1.5" << "feedbackmode" << "1.5";
    QTest::newRow("fraction as radius") << "shadowtune 2048 250 300.5 300" << "shadowtune" << "2048 250 300.5 300";
}

void TestSettingsKeys::valueThatDoesNotConvert()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TSettingsTestEnv env;
    // The bad line stands first, so that the line behind it can show whether reading continued.
    env.Write(QStringLiteral("rx18.ini"), line.toLatin1() + "\r\nfullscreen yes\r\n");
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    // One bad value is enough for a false result, even though the other lines take effect.
    QVERIFY(!s.ReadSettings());
    QCOMPARE(env.Desktop.Messages.size(), 1);
    const QString message = env.Desktop.Messages.first();
    // Key and value are compared exactly, while the error details under the last heading are left
    // open.
    QVERIFY2(message.contains(QStringLiteral("\r\nParametr:: ") + key + QStringLiteral("\r\nBłędna wartość:: ") + value
                              + QStringLiteral("\r\nSzczegóły błędu::\r\n")),
             qPrintable(message));
    QVERIFY(s.State().check(TCtl::chFullScreen)); // reading went on behind the bad value
}

void TestSettingsKeys::resolution_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QSize>>("modes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // 640 x 480 is too small for the list, which starts at 800 x 600. The last entry is therefore
    // 1024 x 768, and that is what the fallback rows expect.
    const QList<QSize> modes{{1920, 1080}, {1280, 720}, {1024, 768}, {640, 480}};
    QTest::newRow("offered") << "width 1280|height 720" << modes << "1280 x 720" << "1280" << "720";
    QTest::newRow("not offered: last entry") << "width 1366|height 768" << modes << "1024 x 768" << "1024" << "768";
    QTest::newRow("height missing: last entry") << "width 1920" << modes << "1024 x 768" << "1024" << "768";
    // When keys are repeated, the last values decide the choice, and after saving the entry that
    // FindParam returns carries them as well.
    QTest::newRow("later entry wins") << "width 800|height 600|width 1920|height 1080" << modes << "1920 x 1080"
                                      << "1920" << "1080";
    // Without modes the list is empty and there is no choice to write, so the size in the file
    // must not be touched.
    QTest::newRow("display unknown: the file keeps its size") << "width 1366|height 768" << QList<QSize>()
                                                              << "" << "1366" << "768";
}

void TestSettingsKeys::resolution()
{
    QFETCH(QString, file);
    QFETCH(QList<QSize>, modes);
    QFETCH(QString, shown);
    QFETCH(QString, width);
    QFETCH(QString, height);
    TSettingsTestEnv env(modes);
    env.Write(QStringLiteral("rx18.ini"), file.split(QLatin1Char('|')).join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    QCOMPARE(s.State().currentText(TCtl::cbResolution), shown);
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(s.FindParam(QStringLiteral("width"))->Value, width);
    QCOMPARE(s.FindParam(QStringLiteral("height"))->Value, height);
}

void TestSettingsKeys::skipPipelineSurvivesLaterBoxes()
{
    // The sound and resolution boxes re-run the dependent rules; while reading they must not
    // undo the simplified pipeline that an earlier line asked for.
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"),
              "gfxrenderer full\r\ngfx.skippipeline yes\r\nsoundenabled no\r\nfullscreenwindowed yes\r\n");
    TSettings &s = *env.Settings;
    s.SetDefaultSettings();
    QVERIFY(s.ReadSettings());
    s.UpdateSettingsControls();
    // Position 1 is the entry that saves as full together with gfx.skippipeline yes.
    QCOMPARE(s.State().position(TCtl::cbGfxrenderer), 1);
    // The other two lines still have their effect: sound off disables the volume bar, and windowed
    // full screen disables the resolution list.
    QVERIFY(!s.State().isEnabled(TCtl::tbSoundVolume));
    QVERIFY(!s.State().isEnabled(TCtl::cbResolution));
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QCOMPARE(s.FindParam(QStringLiteral("gfxrenderer"))->Value, QStringLiteral("full"));
    QCOMPARE(s.FindParam(QStringLiteral("gfx.skippipeline"))->Value, QStringLiteral("yes"));

    // A click on the box outside reading still applies every rule.
    s.State().setPosition(TCtl::cbGfxrenderer, 0);
    // The file switched sound off, so ticking the box is a real change and runs the rules. With
    // the renderer now at position 0 they untick chSkipPipeline.
    s.State().setCheck(TCtl::chSoundenabled, true);
    QVERIFY(!s.State().check(TCtl::chSkipPipeline));
}

// Some keys are saved only if the file already had them. Both controls receive a value here, and
// still neither key may appear.
void TestSettingsKeys::keysNeverAdded()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    s.State().setValue(TCtl::tbRadioVolume, 3);
    s.State().setValue(TCtl::tbBrakeSpeed, 20);
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    QVERIFY(!s.FindParam(QStringLiteral("sound.volume.radio")));
    QVERIFY(!s.FindParam(QStringLiteral("brakespeed")));
    // The written bytes are searched as well, so that a key missing from the store cannot slip
    // into the file unnoticed.
    const QByteArray written = env.Read(QStringLiteral("rx18.ini"));
    QVERIFY(!written.contains("sound.volume.radio"));
    QVERIFY(!written.contains("brakespeed"));
}

// These keys come and go with their controls: saved while a control has something to say, removed
// once it is back at its neutral setting. One store goes through both directions, so the second
// save has to delete what the first one added.
void TestSettingsKeys::conditionalKeys()
{
    TSettingsTestEnv env;
    env.Write(QStringLiteral("rx18.ini"), "pause yes\r\n");
    TSettings &s = *env.Settings;
    QVERIFY(s.ReadSettings());
    TSettingsState &st = s.State();
    st.setPosition(TCtl::cbMaxcabtexturesize, 2);
    st.setCheck(TCtl::chAngle, true);
    st.setCheck(TCtl::chFPSLimiter, true);
    st.setValue(TCtl::seFPSLimit, 45);
    // The range must include 3 before the value is set, because setValue pulls a number into the
    // current limits.
    st.setRange(TCtl::seThreads, 0, 8);
    st.setValue(TCtl::seThreads, 3);
    // Position 0 is saved as 1, one more than the position.
    st.setPosition(TCtl::cbBuffer, 0);
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    const QStringList lines = env.Lines(QStringLiteral("rx18.ini"));
    // Appended after the list, in this order.
    QCOMPARE(lines.mid(lines.size() - 5),
             (QStringList{QStringLiteral("maxcabtexturesize 1024\t\t\t\t//skalowanie tekstur kabiny do podanego rozmiaru"),
                          QStringLiteral("gfx.angleplatform vulkan"), QStringLiteral("fpslimit 45\t\t\t\t\t//ograniczenie fps"),
                          QStringLiteral("async.trainThreads 3\t\t\t\t//(0) Ilość wątków liczenia fizyki pojazdów "
                                         "(0 = w głównym wątku)"),
                          QStringLiteral("gfx.framebuffer.fidelity 1")}));
    // The ANGLE box ticked the two three-state boxes and unticked the third.
    QVERIFY(lines.contains(QStringLiteral("gfx.usegles yes")));
    QVERIFY(lines.contains(QStringLiteral("gfx.shadergamma yes")));
    QVERIFY(lines.contains(QStringLiteral("python.mipmaps no\t\t\t\t//(yes) Tworzenie mipmap dla tekstur generowanych "
                                          "skryptami pythona")));

    st.setPosition(TCtl::cbMaxcabtexturesize, 0);
    st.setCheck(TCtl::chAngle, false);
    st.setCheck(TCtl::chFPSLimiter, false);
    st.setValue(TCtl::seThreads, 0);
    // Position 3 is Własne, the entry without a number.
    st.setPosition(TCtl::cbBuffer, 3);
    // Unticking chAngle does not take back the tick in chUseGLES, so the third state is set by
    // hand to make its key disappear.
    st.setCheckState(TCtl::chUseGLES, Qt::PartiallyChecked);
    QVERIFY(s.SaveSettings(QStringLiteral("rx18.ini")));
    for (const char *key : {"maxcabtexturesize", "gfx.angleplatform", "fpslimit", "async.trainThreads",
                            "gfx.framebuffer.fidelity", "gfx.usegles"})
        QVERIFY2(!s.FindParam(QLatin1String(key)), key);
    // chShaderGamma was ticked along with chAngle and nobody reset it, so its key has to remain.
    QVERIFY(s.FindParam(QStringLiteral("gfx.shadergamma")));
}

// Ties the list of keys that saving adds to the key table: a listed key must be found in the table
// and may occur only once.
void TestSettingsKeys::addedKeysAreKnownAndDescribed()
{
    const auto added = TSettingsKeys::AddedWhenMissing();
    // The count and the indexes 46 and 59 below depend on the list's order, so adding or moving a
    // key means adjusting them too.
    QCOMPARE(added.size(), std::size_t(65));
    QStringList keys;
    for (const TMissingKey &k : added) {
        QVERIFY2(TSettingsKeys::Find(QLatin1String(k.Key)), k.Key);
        keys << QLatin1String(k.Key);
    }
    QCOMPARE(keys.first(), QStringLiteral("width"));
    QCOMPARE(keys.last(), QStringLiteral("brakestep"));
    // removeDuplicates returns how many entries it dropped, so 0 means that no key is listed
    // twice.
    QCOMPARE(keys.removeDuplicates(), 0);
    QCOMPARE(TSettingsKeys::Description(added[46]),
             QStringLiteral("(135) tworzenie plików modeli binarnych E3D z T3D: 0 - wyłączone, +1 - nowe Opacity, "
                            "+2 - z optymalizacją, +4 - z bananami, +128 - rozszerzony pod exe C++, niekompatybilny ze "
                            "starymi"));
    // A key without a description yields an empty string.
    QCOMPARE(TSettingsKeys::Description(added[59]), QString());
    // Lookup respects letter case: fullscreen is a key, Fullscreen is not.
    QVERIFY(!TSettingsKeys::Find(QStringLiteral("Fullscreen")));
    QVERIFY(!TSettingsKeys::Find(QStringLiteral("uart")));
}

// Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.51 goes to the
// nearer 3. Negative halves mirror the positive ones.
void TestSettingsKeys::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("2.51") << 2.51 << 3.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
    QTest::newRow("0.4") << 0.4 << 0.0;
}

void TestSettingsKeys::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(TSettingsKeys::RoundHalfEven(value), rounded);
}

// A core application without GUI is enough, since the controls are plain state. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettingsKeys)
#include "tst_settingskeys.moc"
