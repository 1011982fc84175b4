/*
 * Drives the main window through real mouse clicks and key presses and checks that its settings
 * pages, the settings state in memory and the files on disk agree. Each test builds its own
 * MainWindowFixture, so no state passes from one test to the next, and files a test needs at start
 * are written before the window is shown. The helpers open a page, find the page of a control,
 * pull the values of a key out of rx18.ini and compare a widget with TSettingsState. Changes are
 * followed from the gesture to the widget, and to the file once the window is closed or a button
 * has saved it. User prompts and messages go through the fixture's desktop, which supplies answers
 * and records what was reported.
 */
#include "MainWindowFixture.h"
#include "PeWriter.h"
#include "TCli.h"

#include "settings/TControlId.h"
#include "settings/TSettingsState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The settings tab as a user works with it: every control shows the state read from rx18.ini,
// changes made with the mouse and keys reach the file, presets, defaults and the renderer rules.
class TestSettingsPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAreNeverWindowsOfTheirOwn();
    void everyControlShowsItsState();
    // Qt Test pairs this slot with the test of the same name by the _data suffix, so the two have
    // to be renamed together.
    void userChangesReachTheFile_data();
    void userChangesReachTheFile();
    void readingDoesNotRunUserHandlers();
    void defaultsButton();
    void presets();
    void presetNameThatCannotBeAFile();
    void rendererChoice();
    void experimentalRendererFollowsExecutable();
    void angleBoxFollowsLibraries();
    void feedbackPanels();
    void toneMappingCopiesShader();
    void windowAgreesWithCli();
    void unusualFileShownAndKept();
};

namespace {

// Every widget shown as a window of its own while it watches the application.
class TWindowsShown : public QObject
{
public:
    TWindowsShown() { qApp->installEventFilter(this); }
    ~TWindowsShown() override { qApp->removeEventFilter(this); }
    // Guarded pointers, because a widget may be deleted between its Show event and the moment the
    // list is examined; such an entry then reads as null.
    QList<QPointer<QWidget>> Shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Whether the widget is a window is asked at the moment of the event. A control without a
        // parent counts as one here even if a layout adopts it straight afterwards.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            Shown << static_cast<QWidget *>(watched);
        // The event is only observed; returning true would swallow it and the widget would not get
        // its Show event.
        return false;
    }
};

// The main window on the settings tab, with the page of that index shown.
void openSettingsPage(MainWindowFixture &f, int page)
{
    QTest::mouseClick(f.Find<QToolButton>(QStringLiteral("btnSettings")), Qt::LeftButton);
    auto *pages = f.Find<QTabWidget>(QStringLiteral("pcSettings"));
    QTabBar *bar = pages->tabBar();
    // The click is aimed at the middle of the tab's rectangle in the coordinates of the bar, so
    // the bar and not the tab widget has to receive it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QCOMPARE(pages->currentIndex(), page);
}

// Finds the page by ancestry, so a control nested in group boxes or panels is found too. This lets
// a data row name only the control. Returns -1 when the widget lies on none of the pages.
int pageOf(MainWindowFixture &f, QWidget *widget)
{
    auto *pages = f.Find<QTabWidget>(QStringLiteral("pcSettings"));
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(widget))
            return i;
    return -1;
}

// The lines of rx18.ini for a key, as "key value" without the comment.
QStringList keyLines(MainWindowFixture &f, const QString &key)
{
    QStringList found;
    // The key is escaped because its dots would otherwise match any character, and the white space
    // after it keeps "sound.volume" from matching "sound.volume.radio 0.3". The value ends at the
    // first slash or tab: "moj.klucz 7 // zostaje" yields "7". A value holding a slash would be
    // cut there.
    const QRegularExpression line(QStringLiteral("^%1\\s+([^/\\t]*)").arg(QRegularExpression::escape(key)));
    for (const QString &l : f.Lines(QStringLiteral("rx18.ini"))) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            found << m.captured(1).trimmed();
    }
    // Holds the values alone, in file order, with one entry for each line of the key. A duplicated
    // key gives several entries and a missing one gives an empty list, so comparing with a
    // one-element list also proves that the key stands there once.
    return found;
}

// What a widget shows of its control, compared with the state; empty when they agree.
QString disagreement(QObject *object, const TSettingsState &state, TCtl id)
{
    const QString name = ControlName(id);
    if (auto *box = qobject_cast<QCheckBox *>(object)) {
        // Only a box with three states is held against the state's three-way value; an ordinary
        // box is compared with the plain yes or no.
        const Qt::CheckState expected = box->isTristate() ? state.checkState(id)
                                                          : (state.check(id) ? Qt::Checked : Qt::Unchecked);
        if (box->checkState() != expected)
            return name + QStringLiteral(": box %1, state %2").arg(box->checkState()).arg(expected);
    } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The items are compared before the position, since equal positions mean nothing when the
        // lists differ.
        if (items != state.items(id))
            return name + QStringLiteral(": items ") + items.join(u'|');
        if (combo->currentIndex() != state.position(id))
            return name + QStringLiteral(": position %1, state %2").arg(combo->currentIndex()).arg(state.position(id));
    } else if (auto *slider = qobject_cast<QSlider *>(object)) {
        // The range is checked along with the value, because a slider silently pulls a value
        // outside its range to the nearest end.
        if (slider->value() != state.value(id) || slider->minimum() != state.minimum(id)
            || slider->maximum() != state.maximum(id))
            return name + QStringLiteral(": bar %1, state %2").arg(slider->value()).arg(state.value(id));
    } else if (auto *spin = qobject_cast<QSpinBox *>(object)) {
        if (spin->value() != state.value(id))
            return name + QStringLiteral(": spin %1, state %2").arg(spin->value()).arg(state.value(id));
    } else if (auto *edit = qobject_cast<QLineEdit *>(object)) {
        if (edit->text() != state.text(id))
            return name + QStringLiteral(": edit ") + edit->text();
    }
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        // A Qt widget also reports itself disabled when one of its parents is, so the state has to
        // account for a switched-off group as well.
        if (widget->isEnabled() != state.isEnabled(id))
            return name + QStringLiteral(": enabled %1").arg(widget->isEnabled());
        // Visibility is asked relative to the parent. A plain isVisible would be false for every
        // control on a tab page that is not the current one, while this tells whether the control
        // itself was hidden.
        if (widget->isVisibleTo(widget->parentWidget()) != state.isVisible(id))
            return name + QStringLiteral(": visible %1").arg(state.isVisible(id));
    } else if (auto *action = qobject_cast<QAction *>(object)) {
        if (action->isVisible() != state.isVisible(id))
            return name + QStringLiteral(": action visible %1").arg(action->isVisible());
    }
    return {};
}

// Every control of the three pages, with its widget, agrees with the state.
void compareAllPageControls(MainWindowFixture &f)
{
    const TSettingsState &state = f.Main->Settings().State();
    for (const TCtl id : AllControls()) {
        // The pages hold the controls from the first of "Ogólne" to the last of "Dźwięk | Fizyka".
        if (int(id) < int(TCtl::chFullScreen) || int(id) > int(TCtl::tbBrakeSpeed))
            continue;
        QObject *object = f.Main->findChild<QObject *>(ControlName(id));
        QVERIFY2(object, qPrintable(ControlName(id) + QStringLiteral(" is not on the pages")));
        const QString problem = disagreement(object, state, id);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

} // namespace

void TestSettingsPages::controlsAreNeverWindowsOfTheirOwn()
{
    // A control made without its parent and shown before it is laid out flashes up as a window of its
    // own on the desktop, however briefly.
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // Has to stand before Show, or the windows that appear during the first showing would be
    // missed.
    TWindowsShown windows;
    TMain &main = f.Show();
    openSettingsPage(f, 0);
    // Proves that the filter works at all; without it an empty list of strays could simply mean
    // that nothing was recorded.
    QVERIFY(windows.Shown.contains(&main));
    QStringList strays;
    for (const QPointer<QWidget> &widget : windows.Shown)
        if (widget && widget != &main && main.isAncestorOf(widget))
            strays << widget->objectName();
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(u' ')));
}

// Compares twice, first with the fixture's own file and then with one full of different values, so
// a widget that merely keeps its initial look fails the second time.
void TestSettingsPages::everyControlShowsItsState()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    openSettingsPage(f, 0);
    compareAllPageControls(f);

    // A file that sets every key away from what the demo has: the pages follow the new reading.
    const QByteArray other = "fullscreen yes\r\ninactivepause no\r\npause yes\r\nmousescale -3.0 -0.5\r\n"
                             "input.gamepad no\r\nfeedbackmode 3\r\nfeedbackport 632\r\ndebugmode yes\r\n"
                             "ai.trainman no\r\nfullscreenwindowed yes\r\ngfx.framebuffer.fidelity 2\r\n"
                             "maxtexturesize 1024\r\nmaxcabtexturesize 2048\r\nsplinefidelity 4\r\n"
                             "anisotropicfiltering 1\r\nmultisampling 0\r\ngfx.drawrange.factor.max 3\r\n"
                             "gfxrenderer legacy\r\nvsync yes\r\ngfx.smoke no\r\ngfx.smoke.fidelity 4\r\n"
                             "gfx.postfx.chromaticaberration.enabled yes\r\ngfx.postfx.motionblur.enabled no\r\n"
                             "gfx.extraeffects no\r\ngfx.envmap.enabled no\r\nusevbo no\r\ngfx.skiprendering yes\r\n"
                             "dynamiclights 3\r\ngfx.shadowmap.enabled no\r\nshadows no\r\n"
                             "gfx.reflections.framerate 25\r\nshadowtune 8192 250 25 300\r\n"
                             "gfx.shadows.cab.range 0\r\ngfx.shadow.rank.cutoff 1\r\ngfx.shadow.angle.min 0.7\r\n"
                             "gfx.reflections.fidelity 2\r\nfieldofview 60\r\nfpslimit 45\r\npython.enabled no\r\n"
                             "python.threadedupload no\r\npyscreenrendererpriority idle\r\nsoundenabled no\r\n"
                             "sound.volume 0.4\r\nsound.volume.radio 0.3\r\nsound.volume.vehicle 0.2\r\n"
                             "sound.volume.positional 0.1\r\nsound.volume.ambient 0\r\nsound.volume.paused 0.9\r\n"
                             "fullphysics no\r\nenabletraction no\r\nlivetraction no\r\nphysicslog yes\r\n"
                             "debuglog 2\r\nmultiplelogs yes\r\ncrashdamage no\r\nfriction 0.5\r\nbrakestep 2.2\r\n"
                             "brakespeed 0.6\r\n";
    QVERIFY(f.Write(QStringLiteral("rx18.ini"), other));
    // Reading comes first and the update of the controls second, as the update has to present the
    // newly read state.
    QVERIFY(f.Main->Settings().ReadSettings());
    f.Main->Settings().UpdateSettingsControls();
    compareAllPageControls(f);
    QVERIFY(f.Find<QCheckBox>(QStringLiteral("chFullScreen"))->isChecked());
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbFeedbackmode"))->currentText(), QStringLiteral("LPT (3)"));
    QVERIFY(f.Find<QWidget>(QStringLiteral("pnlFeedBackPort"))->isVisibleTo(f.Main.get()));
    // The volume bar counts in tenths, so 0.4 in the file stands at 4.
    QCOMPARE(f.Find<QSlider>(QStringLiteral("tbSoundVolume"))->value(), 4);
    QVERIFY(!f.Find<QSlider>(QStringLiteral("tbSoundVolume"))->isEnabled()); // sound is off
    QVERIFY(!f.Find<QComboBox>(QStringLiteral("cbResolution"))->isEnabled()); // automatic resolution
}

// Each row is one gesture on one control and the value its key must have in rx18.ini afterwards.
// The values are chosen to differ from what the gesture would leave if it had no effect.
void TestSettingsPages::userChangesReachTheFile_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("gesture"); // click, choose N, key K, type T
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");

    QTest::newRow("check box") << "chVsync" << "click" << "vsync" << "yes";
    QTest::newRow("inverted check box") << "chInputgamepad" << "click" << "input.gamepad" << "no";
    QTest::newRow("list by position") << "cbMultisampling" << "choose 3" << "multisampling" << "3";
    // The position is not what is written here: the list stands for distances, and its sixth
    // entry, position 5, becomes 100.
    QTest::newRow("list of thresholds") << "cbShadowsCabRange" << "choose 5" << "gfx.shadows.cab.range" << "100";
    QTest::newRow("list of words") << "cbPyscreenrendererpriority" << "choose 4" << "pyscreenrendererpriority"
                                   << "off";
    // Both mouse rows write to the same key, which holds two numbers. The list sets their size,
    // and the vertical box turns the sign of the second one only.
    QTest::newRow("mouse sensitivity") << "cbMouseScale" << "choose 3" << "mousescale" << "3.2 0.5";
    QTest::newRow("mouse inversion") << "chMouseInversionVertical" << "click" << "mousescale" << "1.5 -0.5";
    // The bar ends at 20 tenths, written as 2; the brake step bar in the next row starts at 4
    // tenths, written as 0.4.
    QTest::newRow("track bar to its end") << "tbSoundVolume" << "key End" << "sound.volume" << "2";
    QTest::newRow("track bar to its start") << "tbBrakeStep" << "key Home" << "brakestep" << "0.4";
    QTest::newRow("spin box") << "seDynamicLights" << "type 3" << "dynamiclights" << "3";
    QTest::newRow("edit") << "edFriction" << "type 2.5" << "friction" << "2.5";
    // An entry the field does not accept is not kept: 80 ends up in the file as 45, whereas 60 in
    // the next row passes unchanged.
    QTest::newRow("field of view out of range") << "edFieldofview" << "type 80" << "fieldofview" << "45";
    QTest::newRow("field of view in range") << "edFieldofview" << "type 60" << "fieldofview" << "60";
    QTest::newRow("log box") << "chDebugLogVis" << "click" << "debuglog" << "1";
}

// Performs the gesture of the row, closes the window so that the settings are written, and reads
// the key back from the file.
void TestSettingsPages::userChangesReachTheFile()
{
    QFETCH(QString, control);
    QFETCH(QString, gesture);
    QFETCH(QString, key);
    QFETCH(QString, written);

    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    QWidget *widget = f.Find<QWidget>(control);
    QVERIFY2(widget, qPrintable(control));
    openSettingsPage(f, pageOf(f, widget));
    // A row is only meaningful for a control the user can reach with the fixture's settings; this
    // stops early if it is hidden or greyed out.
    QVERIFY(widget->isVisible() && widget->isEnabled());

    // The first word selects the gesture and the rest is its argument: "choose 3" splits into
    // "choose" and "3", while "click" leaves the argument empty.
    const QString verb = gesture.section(u' ', 0, 0);
    const QString argument = gesture.section(u' ', 1);
    if (verb == QLatin1String("click")) {
        // The click lands near the left edge, on the box itself. The middle of a wide check box
        // may lie beyond its label, where a click does not toggle it.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
    } else if (verb == QLatin1String("choose")) {
        QVERIFY(Gesture::Choose(qobject_cast<QComboBox *>(widget), argument.toInt()));
    } else if (verb == QLatin1String("key")) {
        widget->setFocus();
        QTest::keyClick(widget, argument == QLatin1String("End") ? Qt::Key_End : Qt::Key_Home);
    } else {
        widget->setFocus();
        // Selects the present content, so the typed text replaces it instead of being added to it.
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(widget, argument);
        // Confirming the field is what checks it (as leaving it does).
        QTest::keyClick(widget, Qt::Key_Return);
    }
    QVERIFY(f.Main->close());
    const QStringList values = keyLines(f, key);
    QVERIFY2(!values.isEmpty(), qPrintable(key + QStringLiteral(" missing")));
    // If the key stands on several lines, every one of them must carry the new value.
    for (const QString &value : values)
        QCOMPARE(value, written);
}

// Choosing a renderer by hand unticks the shadow and effects boxes, or the frame limiter, as
// rendererChoice shows. The file written here combines settings such a choice would have cleared,
// so any handler that ran during reading would be noticed.
void TestSettingsPages::readingDoesNotRunUserHandlers()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    openSettingsPage(f, 1);
    // The renderer read from the file is not a choice of the user: the shader boxes stay as read.
    QVERIFY(f.Write(QStringLiteral("rx18.ini"),
                    "gfxrenderer full\r\ngfx.skippipeline yes\r\ngfx.shadowmap.enabled yes\r\n"
                    "gfx.extraeffects yes\r\nfpslimit 40\r\n"));
    QVERIFY(f.Main->Settings().ReadSettings());
    // The list entry comes from two keys together: the renderer "full" with the pipeline skipped
    // is shown as the simplified shader one.
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbGfxrenderer"))->currentText(), QStringLiteral("Uproszczony shaderowy"));
    QVERIFY(f.Find<QCheckBox>(QStringLiteral("chShadowMap"))->isChecked());
    QVERIFY(f.Find<QCheckBox>(QStringLiteral("chExtraEffects"))->isChecked());
    QVERIFY(f.Find<QCheckBox>(QStringLiteral("chFPSLimiter"))->isChecked());
    QVERIFY(f.Desktop.Messages.isEmpty());
}

// Moves one control on the first page and one on the last away from the defaults, so the button is
// seen to reset pages other than the open one.
void TestSettingsPages::defaultsButton()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    openSettingsPage(f, 0);
    auto *full = f.Find<QCheckBox>(QStringLiteral("chFullScreen"));
    QTest::mouseClick(full, Qt::LeftButton, {}, QPoint(6, full->height() / 2));
    QVERIFY(full->isChecked());
    openSettingsPage(f, 2);
    auto *volume = f.Find<QSlider>(QStringLiteral("tbSoundVolume"));
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_Home);
    QCOMPARE(volume->value(), 0);

    QTest::mouseClick(f.Find<QPushButton>(QStringLiteral("btnDefaultSettings")), Qt::LeftButton);
    QVERIFY(!full->isChecked());
    // 15 tenths, which the file below shows as 1.5.
    QCOMPARE(volume->value(), 15);
    compareAllPageControls(f);
    // The defaults are written at once.
    QCOMPARE(keyLines(f, QStringLiteral("fullscreen")), QStringList{QStringLiteral("no")});
    QCOMPARE(keyLines(f, QStringLiteral("sound.volume")), QStringList{QStringLiteral("1.5")});
}

// Follows a preset through its life: saved under a name, applied, deleted behind the window's
// back, and finally a save that is cancelled.
void TestSettingsPages::presets()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    openSettingsPage(f, 0);
    auto *list = f.Find<QComboBox>(QStringLiteral("cbPreset"));
    auto *apply = f.Find<QPushButton>(QStringLiteral("btnPreset"));
    auto *full = f.Find<QCheckBox>(QStringLiteral("chFullScreen"));
    QVERIFY(!full->isChecked());

    // The answer has to be in place before the click, as the prompt is answered while the click is
    // being handled. The spaces around the name are deliberate: they are kept both in the file
    // name, "#" plus the name plus ".ini", and in the list.
    f.Desktop.InputAnswers = {QStringLiteral(" mój zestaw ")};
    QTest::mouseClick(f.Find<QPushButton>(QStringLiteral("btnPresetSave")), Qt::LeftButton);
    QCOMPARE(f.Desktop.Inputs, (QStringList{f.Util().LabelStr(LAB_SAVE_PRESET), f.Util().LabelStr(LAB_SET_PRESET_NAME)}));
    QVERIFY(QFile::exists(f.Path(QStringLiteral("peronik/# mój zestaw .ini"))));
    QVERIFY(list->findText(QStringLiteral(" mój zestaw ")) >= 0);
    QVERIFY(Gesture::Choose(list, list->findText(QStringLiteral(" mój zestaw "))));
    QVERIFY(apply->isEnabled());

    // A change after saving is undone by applying the preset; rx18.ini is written only later.
    QTest::mouseClick(full, Qt::LeftButton, {}, QPoint(6, full->height() / 2));
    QVERIFY(full->isChecked());
    QTest::mouseClick(apply, Qt::LeftButton);
    QVERIFY(!full->isChecked());

    // A preset that vanished since it was listed.
    QVERIFY(QFile::remove(f.Path(QStringLiteral("peronik/# mój zestaw .ini"))));
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(f.Desktop.Messages.last(), f.Util().LabelStr(LAB_FILE_NOT_FOUND));

    // Cancelling the name saves nothing.
    const int before = list->count();
    // An answer without a value stands for a cancelled prompt.
    f.Desktop.InputAnswers = {std::nullopt};
    QTest::mouseClick(f.Find<QPushButton>(QStringLiteral("btnPresetSave")), Qt::LeftButton);
    QCOMPARE(list->count(), before);
}

// A name with path separators must be refused with a message and leave no file, neither above the
// program's directory nor by way of the preset directory. The settings file is compared byte for
// byte with a copy taken before.
void TestSettingsPages::presetNameThatCannotBeAFile()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    openSettingsPage(f, 0);
    const QByteArray settings = f.Read(QStringLiteral("rx18.ini"));
    f.Desktop.InputAnswers = {QStringLiteral("../../wyjście")};
    QTest::mouseClick(f.Find<QPushButton>(QStringLiteral("btnPresetSave")), Qt::LeftButton);
    QVERIFY(!f.Desktop.Messages.isEmpty()); // reported, in the program's language
    QVERIFY2(f.Desktop.Messages.last().contains(QStringLiteral("Nazwa zestawu ustawień nie może zawierać")),
             qPrintable(f.Desktop.Messages.last()));
    QVERIFY(!QFile::exists(f.Path(QStringLiteral("../wyjście.ini"))));
    QVERIFY(!QFile::exists(f.Path(QStringLiteral("peronik/#../../wyjście.ini"))));
    QCOMPARE(f.Read(QStringLiteral("rx18.ini")), settings); // nothing else written over
}

// The order of the choices matters: position 1 clears the shader boxes, position 2 frees the
// limiter so it can be ticked, and position 0 has to clear the limiter without bringing the shader
// boxes back.
void TestSettingsPages::rendererChoice()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    openSettingsPage(f, 1);
    auto *renderer = f.Find<QComboBox>(QStringLiteral("cbGfxrenderer"));
    auto *shadowMap = f.Find<QCheckBox>(QStringLiteral("chShadowMap"));
    auto *effects = f.Find<QCheckBox>(QStringLiteral("chExtraEffects"));
    QVERIFY(shadowMap->isChecked() && effects->isChecked());

    QVERIFY(Gesture::Choose(renderer, 1)); // "Uproszczony shaderowy"
    QVERIFY(!shadowMap->isChecked());
    QVERIFY(!effects->isChecked());
    QVERIFY(f.Find<QCheckBox>(QStringLiteral("chSkipPipeline"))->isChecked());
    // Motion blur is not available with this renderer.
    QVERIFY(!f.Find<QCheckBox>(QStringLiteral("chMotionBlur"))->isEnabled());

    QVERIFY(Gesture::Choose(renderer, 2)); // "Uproszczony": VBO and the FPS limiter become available
    QVERIFY(f.Find<QCheckBox>(QStringLiteral("chUsevbo"))->isEnabled());
    auto *limiter = f.Find<QCheckBox>(QStringLiteral("chFPSLimiter"));
    QVERIFY(limiter->isEnabled());
    QTest::mouseClick(limiter, Qt::LeftButton, {}, QPoint(6, limiter->height() / 2));
    QVERIFY(f.Find<QSpinBox>(QStringLiteral("seFPSLimit"))->isEnabled());

    QVERIFY(Gesture::Choose(renderer, 0)); // "Pełny" unticks the limiter; the shader boxes stay off
    QVERIFY(!limiter->isChecked());
    QVERIFY(!shadowMap->isChecked());
    QVERIFY(f.Main->close());
    QCOMPARE(keyLines(f, QStringLiteral("gfxrenderer")), QStringList{QStringLiteral("full")});
    QCOMPARE(keyLines(f, QStringLiteral("gfx.skippipeline")), QStringList{QStringLiteral("no")});
    QCOMPARE(keyLines(f, QStringLiteral("gfx.shadowmap.enabled")), QStringList{QStringLiteral("no")});
    // With the limiter unticked the key is absent from the file altogether, not written as zero.
    QVERIFY(keyLines(f, QStringLiteral("fpslimit")).isEmpty());
}

// The fifth renderer is offered from program version 25.4 on. Two executables that differ only in
// the minor number, 4 and 3, test both sides of that limit.
void TestSettingsPages::experimentalRendererFollowsExecutable()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    PeWriter::Options newer;
    newer.major = 25;
    newer.minor = 4;
    QVERIFY(PeWriter::Write(f.Path(QStringLiteral("rx18_nowy.exe")), newer));
    PeWriter::Options older = newer;
    older.minor = 3;
    QVERIFY(PeWriter::Write(f.Path(QStringLiteral("rx18_stary.exe")), older));
    for (const char *name : {"rx18_nowy.exe", "rx18_stary.exe"}) {
        QFile file(f.Path(QLatin1String(name)));
        // The generated files get the execute permission, which matters on platforms where a
        // program is recognised by it.
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser));
    }
    f.Show();
    openSettingsPage(f, 0);
    auto *exe = f.Find<QComboBox>(QStringLiteral("cbEXE"));
    auto *renderer = f.Find<QComboBox>(QStringLiteral("cbGfxrenderer"));

    const QStringList offered = [exe] {
        QStringList items;
        for (int i = 0; i < exe->count(); ++i)
            items << exe->itemText(i);
        return items;
    }();
    // The whole list is put in the failure message, so a missing executable can be told from an
    // oddly named one.
    QVERIFY2(offered.contains(QStringLiteral("rx18_nowy.exe")), qPrintable(offered.join(u'|')));
    QVERIFY(Gesture::Choose(exe, exe->findText(QStringLiteral("rx18_nowy.exe"))));
    QCOMPARE(renderer->count(), 5);
    QCOMPARE(renderer->itemText(4), QStringLiteral("experimental"));
    openSettingsPage(f, 1);
    QVERIFY(Gesture::Choose(renderer, 4));
    QCOMPARE(f.Desktop.Messages.last(),
             QStringLiteral("Renderer eksperymentalny jako testowy może nie działać stabilnie na wszystkich komputerach."));
    QVERIFY(f.Find<QCheckBox>(QStringLiteral("chMotionBlur"))->isEnabled());

    openSettingsPage(f, 0);
    QVERIFY(Gesture::Choose(exe, exe->findText(QStringLiteral("rx18_stary.exe"))));
    QCOMPARE(renderer->count(), 4);
    // The chosen entry was the one removed, so no renderer is selected; the list does not fall
    // back to another.
    QCOMPARE(renderer->currentIndex(), -1); // withdrawn while chosen
}

// The box depends on two library files being present; a single byte as content is enough. After
// each change on disk the test leaves the settings tab and returns, because the files are looked
// for on entering it.
void TestSettingsPages::angleBoxFollowsLibraries()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    auto *angle = f.Find<QCheckBox>(QStringLiteral("chAngle"));
    openSettingsPage(f, 1);
    QVERIFY(!angle->isVisible());

    QVERIFY(f.Write(QStringLiteral("libEGL.dll"), "x"));
    QVERIFY(f.Write(QStringLiteral("libGLESv2.dll"), "x"));
    QTest::mouseClick(f.Find<QToolButton>(QStringLiteral("btnScenarios")), Qt::LeftButton);
    openSettingsPage(f, 1); // checked on every visit of the tab
    QVERIFY(angle->isVisible());
    QTest::mouseClick(angle, Qt::LeftButton, {}, QPoint(6, angle->height() / 2));
    QVERIFY(angle->isChecked());
    auto *threaded = f.Find<QCheckBox>(QStringLiteral("chPythonThreadedUpload"));
    // Ticking the box both clears the threaded upload and locks it; unticking it below unlocks it
    // again.
    QVERIFY(!threaded->isChecked());
    QVERIFY(!threaded->isEnabled());
    QTest::mouseClick(angle, Qt::LeftButton, {}, QPoint(6, angle->height() / 2));
    QVERIFY(threaded->isEnabled());

    // Removing one of the two libraries is enough to hide the box.
    QVERIFY(QFile::remove(f.Path(QStringLiteral("libEGL.dll"))));
    QTest::mouseClick(f.Find<QToolButton>(QStringLiteral("btnScenarios")), Qt::LeftButton);
    openSettingsPage(f, 1);
    QVERIFY(!angle->isVisible());
}

// Position 3 brings up the port panel and position 5 the COM button, never both, and the initial
// mode shows neither.
void TestSettingsPages::feedbackPanels()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    openSettingsPage(f, 0);
    auto *mode = f.Find<QComboBox>(QStringLiteral("cbFeedbackmode"));
    QWidget *port = f.Find<QWidget>(QStringLiteral("pnlFeedBackPort"));
    QWidget *com = f.Find<QWidget>(QStringLiteral("btnCOM"));
    QVERIFY(!port->isVisible() && !com->isVisible());
    QVERIFY(Gesture::Choose(mode, 3));
    QVERIFY(port->isVisible() && !com->isVisible());
    QVERIFY(Gesture::Choose(mode, 5));
    QVERIFY(!port->isVisible() && com->isVisible());
    QVERIFY(f.Main->findChild<QAction *>(QStringLiteral("actCOM"))->isVisible());

    // "Konfiguracja COM" opens the serial line window; its button saves and closes it.
    bool opened = false;
    // The timer has to be set before the click, which does not return while the modal window is
    // open. The window's own event loop runs this function, and pressing the button in it lets the
    // click below finish.
    QTimer::singleShot(0, this, [&opened] {
        auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        opened = window && window->objectName() == QLatin1String("frmUART");
        if (window)
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnCloseAndSave")), Qt::LeftButton);
    });
    QTest::mouseClick(qobject_cast<QPushButton *>(com), Qt::LeftButton);
    QVERIFY(opened);
    // The mode is already in the file although the main window is still open, so saving in the
    // serial window wrote it.
    QCOMPARE(keyLines(f, QStringLiteral("feedbackmode")), QStringList{QStringLiteral("5")});
}

// The choice in the list replaces shaders/tonemapping.glsl at once with the matching file from
// peronik. Each source has its own text, so the copy can be recognised; the position itself is
// kept in peronik.ini when the window closes.
void TestSettingsPages::toneMappingCopiesShader()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("peronik/Reinhard.glsl"), "// reinhard\n"));
    QVERIFY(f.Write(QStringLiteral("peronik/ACESFilm.glsl"), "// aces\n"));
    f.Show();
    openSettingsPage(f, 1);
    auto *hdr = f.Find<QComboBox>(QStringLiteral("cbHDR"));
    QVERIFY(Gesture::Choose(hdr, 1));
    QCOMPARE(f.Read(QStringLiteral("shaders/tonemapping.glsl")), QByteArray("// aces\n"));
    QVERIFY(Gesture::Choose(hdr, 0));
    QCOMPARE(f.Read(QStringLiteral("shaders/tonemapping.glsl")), QByteArray("// reinhard\n"));
    QVERIFY(f.Main->close());
    QVERIFY(f.Lines(QStringLiteral("peronik/peronik.ini")).contains(QStringLiteral("HDR=0")));
}

// Runs the settings command on the fixture's directory while the window is open with nothing
// changed, then compares the JSON it prints with the widgets. Differences point to the two reading
// the same files differently.
void TestSettingsPages::windowAgreesWithCli()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    openSettingsPage(f, 0);

    // The command-line tool reads the same files with services of its own.
    QString text, errors;
    QTextStream out(&text), err(&errors);
    TCli cli;
    RegisterSettingsCommand(cli);
    QCOMPARE(cli.Run({QStringLiteral("--dir"), f.Root, QStringLiteral("settings")}, QString(), out, err), 0);
    // The stream buffers its output, so without the flush the string might still be empty or cut
    // off.
    out.flush();
    const QJsonObject controls = QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("Controls")).toObject();
    QVERIFY(!controls.isEmpty());

    for (auto it = controls.begin(); it != controls.end(); ++it) {
        QObject *object = f.Main->findChild<QObject *>(it.key());
        if (!object)
            continue; // shown by another window (advanced settings, the depot menu)
        const QJsonValue value = it.value();
        // A JSON document needs an object or array at its top, so the single value is wrapped in
        // an object to be printed.
        const QString where = it.key() + QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(QJsonObject{{it.key(), value}}).toJson(QJsonDocument::Compact));
        if (auto *box = qobject_cast<QCheckBox *>(object)) {
            // JSON null stands for the undecided middle state of a box with three states.
            if (value.isNull())
                QVERIFY2(box->checkState() == Qt::PartiallyChecked, qPrintable(where));
            else
                QVERIFY2(box->isChecked() == value.toBool(), qPrintable(where));
        } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
            // A list is reported either as an object with position and text or as a bare string.
            // The text is compared only when something is selected, as a position of -1 has none.
            if (value.isObject()) {
                QVERIFY2(combo->currentIndex() == value[QStringLiteral("Position")].toInt(), qPrintable(where));
                QVERIFY2(combo->currentIndex() < 0 || combo->currentText() == value[QStringLiteral("Text")].toString(),
                         qPrintable(where));
            } else {
                QVERIFY2(combo->currentText() == value.toString(), qPrintable(where));
            }
        } else if (auto *slider = qobject_cast<QSlider *>(object)) {
            QVERIFY2(slider->value() == value.toInt(), qPrintable(where));
        } else if (auto *spin = qobject_cast<QSpinBox *>(object)) {
            QVERIFY2(spin->value() == value.toInt(), qPrintable(where));
        } else if (auto *edit = qobject_cast<QLineEdit *>(object)) {
            QVERIFY2(edit->text() == value.toString(), qPrintable(where));
        }
    }
}

// Out-of-range numbers are brought to the nearest limit on reading and written back that way: a
// volume of 5 would be 50 tenths, stops at 20 and is saved as 2. In the literal, the key right
// after the byte-order mark must not begin with a letter from a to f, which C++ would take as part
// of the hexadecimal escape.
void TestSettingsPages::unusualFileShownAndKept()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // A byte-order mark, CR-only and mixed line ends, out-of-range numbers, a duplicate and an unknown key.
    QVERIFY(f.Write(QStringLiteral("rx18.ini"),
                    "\xEF\xBB\xBFsound.volume 5\rdynamiclights 12\r\nmoj.klucz 7 // zostaje\n"
                    "fieldofview 30\r\nfieldofview 40\r\n// komentarz\r\nbrakestep -3\r\n"));
    f.Show();
    openSettingsPage(f, 2);
    QCOMPARE(f.Find<QSlider>(QStringLiteral("tbSoundVolume"))->value(), 20); // brought to the bar's end
    QCOMPARE(f.Find<QSlider>(QStringLiteral("tbBrakeStep"))->value(), 4);
    openSettingsPage(f, 1);
    QCOMPARE(f.Find<QSpinBox>(QStringLiteral("seDynamicLights"))->value(), 7);
    QCOMPARE(f.Find<QLineEdit>(QStringLiteral("edFieldofview"))->text(), QStringLiteral("40")); // the last one read
    QVERIFY(f.Main->close());

    QCOMPARE(keyLines(f, QStringLiteral("sound.volume")), QStringList{QStringLiteral("2")});
    QCOMPARE(keyLines(f, QStringLiteral("dynamiclights")), QStringList{QStringLiteral("7")});
    QCOMPARE(keyLines(f, QStringLiteral("brakestep")), QStringList{QStringLiteral("0.4")});
    // Both lines of the duplicated key stay, and both now carry the value that was in force.
    QCOMPARE(keyLines(f, QStringLiteral("fieldofview")), (QStringList{QStringLiteral("40"), QStringLiteral("40")}));
    const QStringList lines = f.Lines(QStringLiteral("rx18.ini"));
    // An unknown key keeps its value and comment (the line is laid out as every other).
    QCOMPARE(keyLines(f, QStringLiteral("moj.klucz")), QStringList{QStringLiteral("7")});
    // Asking for the first match by value gives an empty string when there is none, so the check
    // fails instead of reading past the list.
    QVERIFY(lines.filter(QStringLiteral("moj.klucz")).value(0).endsWith(QStringLiteral("// zostaje")));
    QVERIFY(lines.contains(QStringLiteral("// komentarz")));
}

// Supplies main with a QApplication. The include after it is needed because a class with Q_OBJECT
// is defined in a source file, so its generated code has to be compiled here.
QTEST_MAIN(TestSettingsPages)
#include "tst_settings_pages.moc"
