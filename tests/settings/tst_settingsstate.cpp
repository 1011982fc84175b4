#include "settings/TSettingsState.h"

#include <QSignalSpy>
#include <QTest>

// The controls without widgets: defaults, the side effects of setting them, the dependent rules,
// the resolution list and the field-of-view check.
class TestSettingsState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsReset();
    void defaultsLeaveNotResetControls();
    void rangesAndPositions();
    void changeSignal();
    void removeItemMovesChoice();
    void fpsLimiterEnablesNumber();
    void soundAndResolutionBoxes();
    void rendererRules_data();
    void rendererRules();
    void angleAction();
    void feedbackPanels_data();
    void feedbackPanels();
    void fillResolutions();
    void fieldOfView_data();
    void fieldOfView();
    void sortMenuItems();
    void threeStateBoxes();
};

void TestSettingsState::defaultsReset()
{
    TSettingsState s;
    s.setCheck(QStringLiteral("chFullScreen"), true);
    s.setCheck(QStringLiteral("chDebuglog"), false);
    s.setPosition(QStringLiteral("cbShadowRange"), 0);
    s.setValue(QStringLiteral("tbSoundVolume"), 3);
    s.setValue(QStringLiteral("tbShadowSize"), 9);
    s.setText(QStringLiteral("edFriction"), QStringLiteral("2"));
    s.setText(QStringLiteral("cbConvertmodels"), QStringLiteral("143"));
    s.setCheckState(QStringLiteral("chMipmaps"), Qt::Checked);
    s.setPosition(QStringLiteral("cbLang"), 2);
    s.SetDefaultSettings();
    QVERIFY(!s.check(QStringLiteral("chFullScreen")));
    QVERIFY(s.check(QStringLiteral("chDebuglog")));
    QCOMPARE(s.currentText(QStringLiteral("cbShadowRange")), QStringLiteral("Bardzo wysoki (400m)"));
    QCOMPARE(s.currentText(QStringLiteral("cbShadowMapSize")), QStringLiteral("Umiarkowana (2048)"));
    QCOMPARE(s.value(QStringLiteral("tbSoundVolume")), 15);
    QCOMPARE(s.value(QStringLiteral("tbShadowSize")), 2); // 0 shown as the minimum
    QCOMPARE(s.text(QStringLiteral("edFriction")), QStringLiteral("1.0"));
    QCOMPARE(s.text(QStringLiteral("cbConvertmodels")), QStringLiteral("0"));
    QCOMPARE(s.checkState(QStringLiteral("chMipmaps")), Qt::PartiallyChecked);
    QCOMPARE(s.currentText(QStringLiteral("cbLang")), QStringLiteral("PL"));
    QCOMPARE(s.currentText(QStringLiteral("cbFeedbackmode")), QStringLiteral("Caps-CA/SHP, Scroll-opory rozr. (1)"));
    QCOMPARE(s.currentText(QStringLiteral("cbMultisampling")), QStringLiteral("x4"));
    QCOMPARE(s.currentText(QStringLiteral("cbAnisotropicfiltering")), QStringLiteral("Wysoka"));
    QCOMPARE(s.currentText(QStringLiteral("cbMaxtexturesize")), QStringLiteral("16384"));
    QCOMPARE(s.currentText(QStringLiteral("cbSmokeFidelity")), QStringLiteral("Niska"));
    QCOMPARE(s.currentText(QStringLiteral("cbShadowRank")), QStringLiteral("Wszystkie"));
    QCOMPARE(s.currentText(QStringLiteral("cbShadowsCabRange")), QStringLiteral("Standardowy (30m)"));
    QCOMPARE(s.value(QStringLiteral("seDynamicLights")), 7);
    QCOMPARE(s.text(QStringLiteral("edFeedbackport")), QStringLiteral("888"));
}

void TestSettingsState::defaultsLeaveNotResetControls()
{
    TSettingsState s;
    s.setCheck(QStringLiteral("chTrainMan"), false);
    s.setCheck(QStringLiteral("chFullScreenWindowed"), true);
    s.setValue(QStringLiteral("seFPSLimit"), 55);
    s.setPosition(QStringLiteral("cbBuffer"), 1);
    s.setCheck(QStringLiteral("cbCloseApp"), false);
    s.setPosition(QStringLiteral("cbBattery"), 2);
    s.setPosition(QStringLiteral("cbHDR"), 1);
    s.SetDefaultSettings();
    QVERIFY(!s.check(QStringLiteral("chTrainMan")));
    QVERIFY(s.check(QStringLiteral("chFullScreenWindowed")));
    QCOMPARE(s.value(QStringLiteral("seFPSLimit")), 55);
    QCOMPARE(s.position(QStringLiteral("cbBuffer")), 1);
    QVERIFY(!s.check(QStringLiteral("cbCloseApp")));
    QCOMPARE(s.position(QStringLiteral("cbBattery")), 2);
    QCOMPARE(s.position(QStringLiteral("cbHDR")), 1);
}

void TestSettingsState::rangesAndPositions()
{
    TSettingsState s;
    s.setValue(QStringLiteral("tbSoundVolume"), 99);
    QCOMPARE(s.value(QStringLiteral("tbSoundVolume")), 20);
    s.setValue(QStringLiteral("tbBrakeStep"), 1);
    QCOMPARE(s.value(QStringLiteral("tbBrakeStep")), 4);
    s.setValue(QStringLiteral("edUpdateInterval"), -7); // no limits
    QCOMPARE(s.value(QStringLiteral("edUpdateInterval")), -7);
    s.setPosition(QStringLiteral("cbMultisampling"), 9);
    QCOMPARE(s.position(QStringLiteral("cbMultisampling")), -1);
    QCOMPARE(s.currentText(QStringLiteral("cbMultisampling")), QString());
    s.setPosition(QStringLiteral("cbConvertmodels"), 1);
    QCOMPARE(s.text(QStringLiteral("cbConvertmodels")), QStringLiteral("143"));
    s.setText(QStringLiteral("cbConvertmodels"), QStringLiteral("135"));
    QCOMPARE(s.position(QStringLiteral("cbConvertmodels")), -1);
    QVERIFY(s.has(QStringLiteral("chAngle")));
    QVERIFY(!s.has(QStringLiteral("changle")));
}

void TestSettingsState::changeSignal()
{
    TSettingsState s;
    QSignalSpy spy(&s, &TSettingsState::controlChanged);
    s.setCheck(QStringLiteral("chPause"), true);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.takeFirst().at(0).toString(), QStringLiteral("chPause"));
    s.setCheck(QStringLiteral("chPause"), true);
    s.setValue(QStringLiteral("tbSoundVolume"), 15);
    s.setText(QStringLiteral("edFriction"), QStringLiteral("1.0"));
    QCOMPARE(spy.size(), 0); // nothing changed
    s.setPosition(QStringLiteral("cbDrawRange"), 2);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.takeFirst().at(0).toString(), QStringLiteral("cbDrawRange"));
    s.setEnabled(QStringLiteral("edFriction"), false);
    QCOMPARE(spy.size(), 1);
}

void TestSettingsState::removeItemMovesChoice()
{
    TSettingsState s;
    const QString r = QStringLiteral("cbGfxrenderer");
    s.addItem(r, QStringLiteral("experimental"));
    s.setPosition(r, 4);
    QCOMPARE(s.currentText(r), QStringLiteral("experimental"));
    s.removeItem(r, 4);
    QCOMPARE(s.position(r), -1);
    s.setPosition(r, 3);
    s.removeItem(r, 0);
    QCOMPARE(s.currentText(r), QStringLiteral("Stary"));
}

void TestSettingsState::fpsLimiterEnablesNumber()
{
    TSettingsState s;
    QVERIFY(!s.isEnabled(QStringLiteral("seFPSLimit")));
    QCOMPARE(s.value(QStringLiteral("seFPSLimit")), 30);
    s.setCheck(QStringLiteral("chFPSLimiter"), true);
    QVERIFY(s.isEnabled(QStringLiteral("seFPSLimit")));
    s.SetDefaultSettings();
    QVERIFY(!s.isEnabled(QStringLiteral("seFPSLimit")));
}

void TestSettingsState::soundAndResolutionBoxes()
{
    TSettingsState s;
    const QStringList bars{"tbSoundVolume",       "tbRadioVolume",  "tbVehiclesSounds",
                           "tbPositionalsSounds", "tbGlobalSounds", "tbVolumePaused"};
    s.setCheck(QStringLiteral("chSoundenabled"), false);
    for (const QString &bar : bars)
        QVERIFY2(!s.isEnabled(bar), qPrintable(bar));
    s.setCheck(QStringLiteral("chSoundenabled"), true);
    for (const QString &bar : bars)
        QVERIFY2(s.isEnabled(bar), qPrintable(bar));
    s.setCheck(QStringLiteral("chFullScreenWindowed"), true);
    QVERIFY(!s.isEnabled(QStringLiteral("cbResolution")));
    s.setCheck(QStringLiteral("chFullScreenWindowed"), false);
    QVERIFY(s.isEnabled(QStringLiteral("cbResolution")));
}

void TestSettingsState::rendererRules_data()
{
    QTest::addColumn<int>("renderer");
    QTest::addColumn<QString>("enabled");  // controls enabled at that renderer
    QTest::addColumn<QString>("disabled"); // controls disabled at that renderer
    QTest::addColumn<bool>("skipPipeline");
    QTest::newRow("Pełny") << 0 << "chMotionBlur chChromaticAberration chShadowMap chExtraEffects cbHDR chEnvmap "
                                   "cbShadowMapSize tbShadowSize"
                           << "chUsevbo chFPSLimiter chShadows" << false;
    QTest::newRow("Uproszczony shaderowy") << 1 << "chShadowMap chExtraEffects cbHDR chEnvmap cbShadowRank"
                                           << "chMotionBlur chChromaticAberration chUsevbo chFPSLimiter chShadows"
                                           << true;
    QTest::newRow("Uproszczony") << 2 << "chUsevbo chFPSLimiter chShadows chEnvmap cbShadowsCabRange "
                                         "cbReflectionsFramerate"
                                 << "chMotionBlur chShadowMap chExtraEffects cbHDR" << false;
    QTest::newRow("Stary") << 3 << "chUsevbo chFPSLimiter cbReflectionsFidelity"
                           << "chMotionBlur chShadowMap cbHDR chShadows chEnvmap cbShadowRange tbShadowSize" << false;
    QTest::newRow("experimental") << 4 << "chMotionBlur chChromaticAberration chShadowMap cbHDR chEnvmap"
                                  << "chUsevbo chFPSLimiter chShadows" << false;
    QTest::newRow("no choice") << -1 << "cbReflectionsFidelity"
                               << "chMotionBlur chUsevbo chShadowMap chShadows chEnvmap" << false;
}

void TestSettingsState::rendererRules()
{
    QFETCH(int, renderer);
    QFETCH(QString, enabled);
    QFETCH(QString, disabled);
    QFETCH(bool, skipPipeline);
    TSettingsState s;
    s.addItem(QStringLiteral("cbGfxrenderer"), QStringLiteral("experimental"));
    s.setCheck(QStringLiteral("chSkipPipeline"), !skipPipeline);
    s.setPosition(QStringLiteral("cbGfxrenderer"), renderer);
    s.UpdateSettingsControls();
    for (const QString &name : enabled.split(QLatin1Char(' ')))
        QVERIFY2(s.isEnabled(name), qPrintable(name));
    for (const QString &name : disabled.split(QLatin1Char(' ')))
        QVERIFY2(!s.isEnabled(name), qPrintable(name));
    QCOMPARE(s.check(QStringLiteral("chSkipPipeline")), skipPipeline);
    QVERIFY(!s.isVisible(QStringLiteral("chSkipPipeline")));
}

void TestSettingsState::angleAction()
{
    TSettingsState s;
    s.setCheck(QStringLiteral("chAngle"), true);
    QCOMPARE(s.checkState(QStringLiteral("chUseGLES")), Qt::Checked);
    QCOMPARE(s.checkState(QStringLiteral("chShaderGamma")), Qt::Checked);
    QCOMPARE(s.checkState(QStringLiteral("chMipmaps")), Qt::Unchecked);
    QVERIFY(!s.check(QStringLiteral("chCompressTex")));
    QVERIFY(!s.check(QStringLiteral("chPythonThreadedUpload")));
    QVERIFY(!s.isEnabled(QStringLiteral("chPythonThreadedUpload")));

    s.setCheck(QStringLiteral("chAngle"), false);
    QVERIFY(s.isEnabled(QStringLiteral("chPythonThreadedUpload")));
    QVERIFY(!s.check(QStringLiteral("chPythonThreadedUpload")));
    QCOMPARE(s.checkState(QStringLiteral("chUseGLES")), Qt::Checked);
    QCOMPARE(s.checkState(QStringLiteral("chShaderGamma")), Qt::Checked);
    QVERIFY(!s.check(QStringLiteral("chCompressTex")));

    // Ticking an already ticked box is no click.
    s.setCheck(QStringLiteral("chAngle"), true);
    s.setCheck(QStringLiteral("chCompressTex"), true);
    s.setCheck(QStringLiteral("chAngle"), true);
    QVERIFY(s.check(QStringLiteral("chCompressTex")));
}

void TestSettingsState::feedbackPanels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("port");
    QTest::addColumn<bool>("com");
    QTest::newRow("off") << 0 << false << false;
    QTest::newRow("keyboard lights") << 1 << false << false;
    QTest::newRow("LPT") << 3 << true << false;
    QTest::newRow("PoKeys") << 4 << false << false;
    QTest::newRow("COM") << 5 << false << true;
    QTest::newRow("no choice") << 9 << false << false;
}

void TestSettingsState::feedbackPanels()
{
    QFETCH(int, mode);
    QFETCH(bool, port);
    QFETCH(bool, com);
    TSettingsState s;
    s.setPosition(QStringLiteral("cbFeedbackmode"), 3);
    s.setPosition(QStringLiteral("cbFeedbackmode"), 5);
    s.setPosition(QStringLiteral("cbFeedbackmode"), mode);
    QCOMPARE(s.isVisible(QStringLiteral("pnlFeedBackPort")), port);
    QCOMPARE(s.isVisible(QStringLiteral("actCOM")), com);
}

void TestSettingsState::fillResolutions()
{
    TSettingsState s;
    QList<QSize> modes{{1920, 1080}, {800, 600}, {799, 600}, {1024, 599}, {1920, 1080}, {1280, 1024}};
    s.setDisplayModeSource([&modes] { return modes; });
    s.FillResolutions();
    const QStringList expected{"1920 x 1080", "800 x 600", "1280 x 1024"};
    QCOMPARE(s.items(QStringLiteral("cbResolution")), expected);
    s.FillResolutions();
    QCOMPARE(s.items(QStringLiteral("cbResolution")), expected);
    modes = {{2560, 1440}, {800, 600}};
    s.FillResolutions(); // never cleared, only extended
    QCOMPARE(s.items(QStringLiteral("cbResolution")), expected + QStringList{"2560 x 1440"});
}

void TestSettingsState::fieldOfView_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("80 too wide") << "80" << "45";
    QTest::newRow("75 kept") << "75" << "75";
    QTest::newRow("10 kept") << "10" << "10";
    QTest::newRow("9 too narrow") << "9" << "45";
    QTest::newRow("not a number") << "4a" << "45";
    QTest::newRow("empty") << "" << "45";
}

void TestSettingsState::fieldOfView()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TSettingsState s;
    s.setText(QStringLiteral("edFieldofview"), typed);
    s.CheckFieldOfView();
    QCOMPARE(s.text(QStringLiteral("edFieldofview")), kept);
}

void TestSettingsState::sortMenuItems()
{
    TSettingsState s;
    QVERIFY(s.check(QStringLiteral("miSortByVehicleName")));
    s.setCheck(QStringLiteral("miSortByTrackName"), true);
    QVERIFY(!s.check(QStringLiteral("miSortByVehicleName")));
    s.setCheck(QStringLiteral("miSortByVehicleName"), true);
    QVERIFY(!s.check(QStringLiteral("miSortByTrackName")));
}

void TestSettingsState::threeStateBoxes()
{
    TSettingsState s;
    QCOMPARE(s.checkState(QStringLiteral("chUseGLES")), Qt::PartiallyChecked);
    QVERIFY(!s.check(QStringLiteral("chUseGLES")));
    s.setCheckState(QStringLiteral("chPause"), Qt::PartiallyChecked); // a two-state box has no third state
    QCOMPARE(s.checkState(QStringLiteral("chPause")), Qt::Checked);
}

QTEST_GUILESS_MAIN(TestSettingsState)
#include "tst_settingsstate.moc"
