/*
 * Exercises TSettingsState on its own, with no settings file and no widgets. The tests set a
 * control and then look at what else moved: a number pulled into its limits, other controls
 * ticked, enabled or shown, a change signal sent. Some effects come with the setter itself, while
 * others are asked for through SetDefaultSettings, UpdateSettingsControls, FillResolutions or
 * CheckFieldOfView. Tests that need a state build a fresh one, so the values a new state starts
 * with are part of what they check.
 */
#include "settings/TSettingsState.h"

#include <QSignalSpy>
#include <QTest>

// The controls without widgets: defaults, the side effects of setting them, the dependent rules,
// the resolution list and the field-of-view check.
class TestSettingsState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlNames_data();
    void controlNames();
    void stateHoldsEveryControlOnce();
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

void TestSettingsState::controlNames_data()
{
    QTest::addColumn<TCtl>("id");
    // One row per control, so a new enumerator is covered without touching this test.
    for (const TCtl id : AllControls())
        QTest::newRow(qPrintable(ControlName(id))) << id;
}

// Windows and tests find widgets by these names, so each names one control and leads back to it.
void TestSettingsState::controlNames()
{
    QFETCH(TCtl, id);
    const QString name = ControlName(id);
    QVERIFY(!name.isEmpty());
    const std::optional<TCtl> found = ControlByName(name);
    QVERIFY(found);
    QCOMPARE(*found, id);
    int named = 0;
    for (const TCtl other : AllControls())
        named += ControlName(other) == name ? 1 : 0;
    QCOMPARE(named, 1);
    // This also requires at least one small letter in every name, since a name all in capitals
    // would find itself.
    QVERIFY(!ControlByName(name.toUpper())); // names compare with their letter case
    // The name has to match as a whole; a trailing blank is not trimmed away.
    QVERIFY(!ControlByName(name + QLatin1Char(' ')));
}

void TestSettingsState::stateHoldsEveryControlOnce()
{
    QCOMPARE(AllControls().size(), ControlCount);
    // The enumerators must run from 0 without gaps and be listed in that order, so that a
    // control's number is also its index.
    for (std::size_t i = 0; i < AllControls().size(); ++i)
        QCOMPARE(AllControls()[i], TCtl(i));
    QVERIFY(!ControlByName(QString()));

    TSettingsState s;
    const std::span<const TControl> created = s.controls();
    QCOMPARE(created.size(), AllControls().size());
    for (std::size_t i = 0; i < created.size(); ++i) {
        const TCtl id = AllControls()[i];
        QCOMPARE(created[i].Id, id);
        // Comparing addresses shows that control() refers to the stored object and does not hand
        // out a copy.
        QCOMPARE(&s.control(id), &created[i]);
    }
}

// Moves a number of controls away from their defaults first, so that a reset that skipped one of
// them would show. The remaining checks cover controls that were not touched before the reset.
void TestSettingsState::defaultsReset()
{
    TSettingsState s;
    s.setCheck(TCtl::chFullScreen, true);
    s.setCheck(TCtl::chDebuglog, false);
    s.setPosition(TCtl::cbShadowRange, 0);
    s.setValue(TCtl::tbSoundVolume, 3);
    s.setValue(TCtl::tbShadowSize, 9);
    s.setText(TCtl::edFriction, QStringLiteral("2"));
    s.setText(TCtl::cbConvertmodels, QStringLiteral("143"));
    s.setCheckState(TCtl::chMipmaps, Qt::Checked);
    s.setPosition(TCtl::cbLang, 2);
    s.SetDefaultSettings();
    QVERIFY(!s.check(TCtl::chFullScreen));
    QVERIFY(s.check(TCtl::chDebuglog));
    QCOMPARE(s.currentText(TCtl::cbShadowRange), QStringLiteral("Bardzo wysoki (400m)"));
    QCOMPARE(s.currentText(TCtl::cbShadowMapSize), QStringLiteral("Umiarkowana (2048)"));
    QCOMPARE(s.value(TCtl::tbSoundVolume), 15);
    QCOMPARE(s.value(TCtl::tbShadowSize), 2); // 0 shown as the minimum
    QCOMPARE(s.text(TCtl::edFriction), QStringLiteral("1.0"));
    // The editable list goes back to the text 0, although 143 had been entered before.
    QCOMPARE(s.text(TCtl::cbConvertmodels), QStringLiteral("0"));
    // For a three-state box the default is undetermined, which is neither yes nor no.
    QCOMPARE(s.checkState(TCtl::chMipmaps), Qt::PartiallyChecked);
    QCOMPARE(s.currentText(TCtl::cbLang), QStringLiteral("PL"));
    QCOMPARE(s.currentText(TCtl::cbFeedbackmode), QStringLiteral("Caps-CA/SHP, Scroll-opory rozr. (1)"));
    QCOMPARE(s.currentText(TCtl::cbMultisampling), QStringLiteral("x4"));
    QCOMPARE(s.currentText(TCtl::cbAnisotropicfiltering), QStringLiteral("Wysoka"));
    QCOMPARE(s.currentText(TCtl::cbMaxtexturesize), QStringLiteral("16384"));
    QCOMPARE(s.currentText(TCtl::cbSmokeFidelity), QStringLiteral("Niska"));
    QCOMPARE(s.currentText(TCtl::cbShadowRank), QStringLiteral("Wszystkie"));
    QCOMPARE(s.currentText(TCtl::cbShadowsCabRange), QStringLiteral("Standardowy (30m)"));
    QCOMPARE(s.value(TCtl::seDynamicLights), 7);
    QCOMPARE(s.text(TCtl::edFeedbackport), QStringLiteral("888"));
}

// SetDefaultSettings covers only part of the controls. The ones set here must come through it
// unchanged, so adding one of them to the reset would break this test.
void TestSettingsState::defaultsLeaveNotResetControls()
{
    TSettingsState s;
    s.setCheck(TCtl::chTrainMan, false);
    s.setCheck(TCtl::chFullScreenWindowed, true);
    s.setValue(TCtl::seFPSLimit, 55);
    s.setPosition(TCtl::cbBuffer, 1);
    s.setCheck(TCtl::cbCloseApp, false);
    s.setPosition(TCtl::cbBattery, 2);
    s.setPosition(TCtl::cbHDR, 1);
    s.SetDefaultSettings();
    QVERIFY(!s.check(TCtl::chTrainMan));
    QVERIFY(s.check(TCtl::chFullScreenWindowed));
    // The number survives although the reset unticks the limiter box and so disables the field.
    QCOMPARE(s.value(TCtl::seFPSLimit), 55);
    QCOMPARE(s.position(TCtl::cbBuffer), 1);
    QVERIFY(!s.check(TCtl::cbCloseApp));
    QCOMPARE(s.position(TCtl::cbBattery), 2);
    QCOMPARE(s.position(TCtl::cbHDR), 1);
}

void TestSettingsState::rangesAndPositions()
{
    TSettingsState s;
    // Numbers outside the limits are moved to the nearest limit: 99 becomes 20, and below, 1
    // becomes the minimum 4.
    s.setValue(TCtl::tbSoundVolume, 99);
    QCOMPARE(s.value(TCtl::tbSoundVolume), 20);
    s.setValue(TCtl::tbBrakeStep, 1);
    QCOMPARE(s.value(TCtl::tbBrakeStep), 4);
    s.setValue(TCtl::edUpdateInterval, -7); // no limits
    QCOMPARE(s.value(TCtl::edUpdateInterval), -7);
    // Positions are not pulled to the nearest entry: one behind the end clears the choice, and the
    // current text is then empty.
    s.setPosition(TCtl::cbMultisampling, 9);
    QCOMPARE(s.position(TCtl::cbMultisampling), -1);
    QCOMPARE(s.currentText(TCtl::cbMultisampling), QString());
    // In an editable list, choosing an entry sets the text, while setting the text afterwards
    // drops the choice.
    s.setPosition(TCtl::cbConvertmodels, 1);
    QCOMPARE(s.text(TCtl::cbConvertmodels), QStringLiteral("143"));
    s.setText(TCtl::cbConvertmodels, QStringLiteral("135"));
    QCOMPARE(s.position(TCtl::cbConvertmodels), -1);
    QVERIFY(ControlByName(u"chAngle"));
    QVERIFY(!ControlByName(u"changle"));
}

// The signal reports real changes only, once for each, with the control's id as its first
// argument. Anything that reacts to it can rely on not being called for a value that was already
// there.
void TestSettingsState::changeSignal()
{
    TSettingsState s;
    QSignalSpy spy(&s, &TSettingsState::controlChanged);
    s.setCheck(TCtl::chPause, true);
    QCOMPARE(spy.size(), 1);
    // takeFirst also empties the spy, so the next count starts from 0.
    QCOMPARE(spy.takeFirst().at(0).value<TCtl>(), TCtl::chPause);
    s.setCheck(TCtl::chPause, true);
    // 15 and 1.0 are the values a new state starts with, so setting them again has to stay silent.
    s.setValue(TCtl::tbSoundVolume, 15);
    s.setText(TCtl::edFriction, QStringLiteral("1.0"));
    QCOMPARE(spy.size(), 0); // nothing changed
    s.setPosition(TCtl::cbDrawRange, 2);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.takeFirst().at(0).value<TCtl>(), TCtl::cbDrawRange);
    s.setEnabled(TCtl::edFriction, false);
    // Enabling or disabling counts as a change too, even though the control's value stays the
    // same.
    QCOMPARE(spy.size(), 1);
}

void TestSettingsState::removeItemMovesChoice()
{
    TSettingsState s;
    const TCtl r = TCtl::cbGfxrenderer;
    // The list starts with four entries, so the added one is at position 4.
    s.addItem(r, QStringLiteral("experimental"));
    s.setPosition(r, 4);
    QCOMPARE(s.currentText(r), QStringLiteral("experimental"));
    s.removeItem(r, 4);
    // Removing the chosen entry leaves no choice; the neighbour does not take its place.
    QCOMPARE(s.position(r), -1);
    s.setPosition(r, 3);
    // Removing an entry in front of the choice shifts the positions. The choice must stay with the
    // entry Stary, which moves from 3 to 2.
    s.removeItem(r, 0);
    QCOMPARE(s.currentText(r), QStringLiteral("Stary"));
}

void TestSettingsState::fpsLimiterEnablesNumber()
{
    TSettingsState s;
    QVERIFY(!s.isEnabled(TCtl::seFPSLimit));
    QCOMPARE(s.value(TCtl::seFPSLimit), 30);
    s.setCheck(TCtl::chFPSLimiter, true);
    QVERIFY(s.isEnabled(TCtl::seFPSLimit));
    // The reset unticks the limiter box, and the number field has to follow it without a further
    // call.
    s.SetDefaultSettings();
    QVERIFY(!s.isEnabled(TCtl::seFPSLimit));
}

// Each box governs other controls as soon as it changes: sound switches the six volume bars, and
// windowed full screen switches the resolution list. Both directions are checked, so that a
// control cannot stay disabled for good.
void TestSettingsState::soundAndResolutionBoxes()
{
    TSettingsState s;
    const TCtl bars[] = {TCtl::tbSoundVolume,       TCtl::tbRadioVolume,  TCtl::tbVehiclesSounds,
                         TCtl::tbPositionalsSounds, TCtl::tbGlobalSounds, TCtl::tbVolumePaused};
    s.setCheck(TCtl::chSoundenabled, false);
    for (const TCtl bar : bars)
        QVERIFY2(!s.isEnabled(bar), qPrintable(ControlName(bar)));
    s.setCheck(TCtl::chSoundenabled, true);
    for (const TCtl bar : bars)
        QVERIFY2(s.isEnabled(bar), qPrintable(ControlName(bar)));
    s.setCheck(TCtl::chFullScreenWindowed, true);
    QVERIFY(!s.isEnabled(TCtl::cbResolution));
    s.setCheck(TCtl::chFullScreenWindowed, false);
    QVERIFY(s.isEnabled(TCtl::cbResolution));
}

// Names in both columns are separated by blanks. A row lists only some controls, so one that
// appears in neither column is not checked for that renderer.
void TestSettingsState::rendererRules_data()
{
    QTest::addColumn<int>("renderer");
    QTest::addColumn<QString>("enabled");  // controls enabled at that renderer
    QTest::addColumn<QString>("disabled"); // controls disabled at that renderer
    QTest::addColumn<bool>("skipPipeline");
    QTest::newRow("Pełny") << 0 << "chMotionBlur chChromaticAberration chShadowMap chExtraEffects cbHDR chEnvmap "
                                   "cbShadowMapSize tbShadowSize"
                           << "chUsevbo chFPSLimiter chShadows" << false;
    // This is the one renderer that skips the pipeline. It keeps the shadow map but loses motion
    // blur and chromatic aberration, which the full renderer offers.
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
    // Having no choice is a state of its own: most of the controls listed here are off, but
    // cbReflectionsFidelity stays available.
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
    // Position 4 exists only once this entry is added; without it the row for 4 would fall back to
    // no choice.
    s.addItem(TCtl::cbGfxrenderer, QStringLiteral("experimental"));
    // The box starts at the opposite of the expected value, so the test passes only if the rules
    // really set it.
    s.setCheck(TCtl::chSkipPipeline, !skipPipeline);
    s.setPosition(TCtl::cbGfxrenderer, renderer);
    s.UpdateSettingsControls();
    for (const QString &name : enabled.split(QLatin1Char(' '))) {
        const std::optional<TCtl> id = ControlByName(name);
        QVERIFY2(id, qPrintable(name));
        QVERIFY2(s.isEnabled(*id), qPrintable(name));
    }
    for (const QString &name : disabled.split(QLatin1Char(' '))) {
        const std::optional<TCtl> id = ControlByName(name);
        QVERIFY2(id, qPrintable(name));
        QVERIFY2(!s.isEnabled(*id), qPrintable(name));
    }
    QCOMPARE(s.check(TCtl::chSkipPipeline), skipPipeline);
    // The box is kept in step with the renderer by the rules and stays hidden for each of them.
    QVERIFY(!s.isVisible(TCtl::chSkipPipeline));
}

// Ticking chAngle sets five other boxes and disables one of them. Unticking only enables that one
// again; the earlier states are not remembered or brought back.
void TestSettingsState::angleAction()
{
    TSettingsState s;
    s.setCheck(TCtl::chAngle, true);
    QCOMPARE(s.checkState(TCtl::chUseGLES), Qt::Checked);
    QCOMPARE(s.checkState(TCtl::chShaderGamma), Qt::Checked);
    QCOMPARE(s.checkState(TCtl::chMipmaps), Qt::Unchecked);
    QVERIFY(!s.check(TCtl::chCompressTex));
    QVERIFY(!s.check(TCtl::chPythonThreadedUpload));
    QVERIFY(!s.isEnabled(TCtl::chPythonThreadedUpload));

    s.setCheck(TCtl::chAngle, false);
    QVERIFY(s.isEnabled(TCtl::chPythonThreadedUpload));
    QVERIFY(!s.check(TCtl::chPythonThreadedUpload));
    QCOMPARE(s.checkState(TCtl::chUseGLES), Qt::Checked);
    QCOMPARE(s.checkState(TCtl::chShaderGamma), Qt::Checked);
    QVERIFY(!s.check(TCtl::chCompressTex));

    // Ticking an already ticked box is no click.
    s.setCheck(TCtl::chAngle, true);
    // chCompressTex is ticked by hand after the action ran. If the next line ran the action again,
    // this tick would be lost.
    s.setCheck(TCtl::chCompressTex, true);
    s.setCheck(TCtl::chAngle, true);
    QVERIFY(s.check(TCtl::chCompressTex));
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
    // 9 is outside the list, so it becomes no choice, and both panels must be hidden.
    QTest::newRow("no choice") << 9 << false << false;
}

void TestSettingsState::feedbackPanels()
{
    QFETCH(int, mode);
    QFETCH(bool, port);
    QFETCH(bool, com);
    TSettingsState s;
    // Going through 3 and 5 first shows each panel once, so that the mode under test also has to
    // hide what an earlier mode left visible.
    s.setPosition(TCtl::cbFeedbackmode, 3);
    s.setPosition(TCtl::cbFeedbackmode, 5);
    s.setPosition(TCtl::cbFeedbackmode, mode);
    QCOMPARE(s.isVisible(TCtl::pnlFeedBackPort), port);
    QCOMPARE(s.isVisible(TCtl::actCOM), com);
}

void TestSettingsState::fillResolutions()
{
    TSettingsState s;
    // A mode needs at least 800 by 600: 799 x 600 and 1024 x 599 fail by one pixel in one
    // direction each. The repeated 1920 x 1080 is listed once, and the order of the source is
    // kept.
    QList<QSize> modes{{1920, 1080}, {800, 600}, {799, 600}, {1024, 599}, {1920, 1080}, {1280, 1024}};
    // The lambda refers to modes, so assigning a new list further down changes what the next fill
    // receives.
    s.setDisplayModeSource([&modes] { return modes; });
    s.FillResolutions();
    const QStringList expected{"1920 x 1080", "800 x 600", "1280 x 1024"};
    QCOMPARE(s.items(TCtl::cbResolution), expected);
    s.FillResolutions();
    QCOMPARE(s.items(TCtl::cbResolution), expected);
    modes = {{2560, 1440}, {800, 600}};
    s.FillResolutions(); // never cleared, only extended
    // 1920 x 1080 stays although the display no longer reports it, and the new size goes to the
    // end, so existing positions do not shift.
    QCOMPARE(s.items(TCtl::cbResolution), expected + QStringList{"2560 x 1440"});
}

// Whole numbers from 10 to 75 are kept, both ends included. Anything else, text and an empty field
// among them, is replaced by 45.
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
    s.setText(TCtl::edFieldofview, typed);
    // setText takes the text as typed; the limits apply only when this check is called.
    s.CheckFieldOfView();
    QCOMPARE(s.text(TCtl::edFieldofview), kept);
}

// The two sort items exclude each other: ticking one unticks the other, in both directions. A new
// state sorts by vehicle name.
void TestSettingsState::sortMenuItems()
{
    TSettingsState s;
    QVERIFY(s.check(TCtl::miSortByVehicleName));
    s.setCheck(TCtl::miSortByTrackName, true);
    QVERIFY(!s.check(TCtl::miSortByVehicleName));
    s.setCheck(TCtl::miSortByVehicleName, true);
    QVERIFY(!s.check(TCtl::miSortByTrackName));
}

void TestSettingsState::threeStateBoxes()
{
    TSettingsState s;
    QCOMPARE(s.checkState(TCtl::chUseGLES), Qt::PartiallyChecked);
    // check() is true only for a full tick, so code that must tell undetermined from unticked has
    // to use checkState().
    QVERIFY(!s.check(TCtl::chUseGLES));
    s.setCheckState(TCtl::chPause, Qt::PartiallyChecked); // a two-state box has no third state
    // The undetermined state counts as ticked for a two-state box, not as unticked.
    QCOMPARE(s.checkState(TCtl::chPause), Qt::Checked);
}

// No GUI application is created, which works because this state needs no widgets.
QTEST_GUILESS_MAIN(TestSettingsState)
#include "tst_settingsstate.moc"
