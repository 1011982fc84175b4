// The main window's frame on a generated demo installation: start-up and shutdown, page
// switching, help, links, language, big thumbnails, activation and the START button up to a run
// of the simulator stand-in.
#include "MainWindowFixture.h"
#include "LogicAccess.h"
#include "core/TData.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "ui/main/TMain.h"
#include "ui/browsers/TScenarioBrowser.h"
#include "ui/editor/TTrainView.h"
#include "ui/main/TfrmAbout.h"
#include "ui/main/TfrmStart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// Mouse moved over the START button with or without Ctrl.
void moveOverStart(const MainWindowFixture &f, bool ctrl)
{
    // The event is built by hand because QTest::mouseMove takes no keyboard modifiers, and
    // sendEvent delivers it before returning, so callers can read StartTag() on the next line. The
    // point (5, 5) is in the button's own coordinates and is mapped to the screen for the global
    // position.
    QPushButton *button = f.StartButton();
    const QPointF local(5, 5);
    QMouseEvent move(QEvent::MouseMove, local, button->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QApplication::sendEvent(button, &move);
}

bool isBold(const QWidget *w) { return w->font().bold(); }

// A click on the box's indicator: a stretched box takes no clicks right of its caption.
void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

} // namespace

// Each test except the first builds its own MainWindowFixture, so settings, files and recorded
// messages never carry over from one test to the next. What a test needs on disk at start-up is
// written between REQUIRE_FIXTURE and f.Show(). The splash is the exception: it is one shared
// instance, so a test that makes it must also see it destroyed.
class TstMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splashSingleInstanceAndAfterDestruction();
    void startUpReportsFillTheSplash();
    void firstShowing();
    void showPage_data();
    void showPage();
    void versionLabels();
    void helpMenu_data();
    void helpMenu();
    void openHelp_data();
    void openHelp();
    void links_data();
    void links();
    void settingsColumnTwoWay();
    void languageChange_data();
    void languageChange();
    void languageItemWithoutFlagIsLogged();
    void bigThumbnailsAtFirstShowing_data();
    void bigThumbnailsAtFirstShowing();
    void bigThumbnailsToggle();
    void startCaption_data();
    void startCaption();
    void startPopupFollowsStart();
    void captionFollowsChangesWhenIdle();
    void ctrlTrackingOverWindow();
    void activation();
    void closingWritesBothSettingsFiles();
    void destructionWritesLog();
    void endToEndStart_data();
    void endToEndStart();
    void startClosesProgramWhenAsked();
    void startWritesChosenWeather();
};

void TstMain::splashSingleInstanceAndAfterDestruction()
{
    // GetInstance() makes the splash if there is none and returns the same one afterwards, while
    // Instance() only looks. The checks after Destroy() therefore use Instance(), since
    // GetInstance() would make a new splash and hide the result.
    TfrmStart *splash = TfrmStart::GetInstance();
    QCOMPARE(TfrmStart::GetInstance(), splash);
    QCOMPARE(splash->windowTitle(), QStringLiteral("Peronik Velmora"));
    QCOMPARE(splash->size(), QSize(400, 149));
    QCOMPARE(splash->lbProgress()->text(), QStringLiteral("Uruchamiam program..."));
    // The maximum has to equal the number of start-up reports. startUpReportsFillTheSplash counts
    // them: four while loading, one for making the window and two during the first showing, 7 in
    // all. A new loading step needs both places changed.
    QCOMPARE(splash->pbProgress()->maximum(), 7);
    QVERIFY(splash->lbProgress()->font().bold());

    // One call does two things: it replaces the caption and moves the bar on by one step, so the
    // bar stands at 1 after the first report.
    TfrmStart::UpdateLabel(QStringLiteral("Etap"));
    QCOMPARE(splash->lbProgress()->text(), QStringLiteral("Etap"));
    QCOMPARE(splash->pbProgress()->value(), 1);

    // A QPointer turns null when its object is deleted. Checking it straight after Destroy(), with
    // no event loop in between, shows that the splash is deleted at once and not merely hidden or
    // queued for deletion.
    QPointer<TfrmStart> watched(splash);
    TfrmStart::Destroy();
    QVERIFY(watched.isNull());
    QVERIFY(!TfrmStart::Instance());
    TfrmStart::UpdateLabel(QStringLiteral("Po zamknięciu")); // must neither crash nor bring it back
    QVERIFY(!TfrmStart::Instance());
}

void TstMain::startUpReportsFillTheSplash()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // The splash must exist before loading begins, because UpdateLabel() does nothing without an
    // instance and the first captions would be lost.
    TfrmStart *splash = TfrmStart::GetInstance();
    QStringList reports;
    // The caption is read at the moment the bar moves, so this also requires UpdateLabel() to set
    // the text before the value; the other way round each entry would be the caption before.
    // QProgressBar ignores values above its maximum, so a report after the seventh would not be
    // recorded.
    connect(splash->pbProgress(), &QProgressBar::valueChanged, splash,
            [&reports, splash](int) { reports << splash->lbProgress()->text(); });
    QPointer<TfrmStart> watched(splash);

    // The data loader knows nothing of the splash and only calls the function given here with each
    // caption. The caption on the next line is sent by the test itself and has to fall between
    // loading and showing to take the fifth place in the expected list.
    f.Load([](const QString &caption) { TfrmStart::UpdateLabel(caption); });
    TfrmStart::UpdateLabel(QStringLiteral("Tworzę okno programu..."));
    f.Show();

    const TUtil &util = f.Util();
    const QStringList expected = {util.LabelStr(CAP_LOADING_DEPOT),    util.LabelStr(CAP_LOADING_PHYSICS),
                                  util.LabelStr(CAP_LOADING_SCN),      util.LabelStr(CAP_LOADING_WEIGHTS),
                                  QStringLiteral("Tworzę okno programu..."), util.LabelStr(LAB_LOAD_SETTINGS),
                                  util.LabelStr(LAB_LOAD_SCENERIES)};
    // Comparing whole lists checks the order as well as the captions, and a step reported twice or
    // left out fails too.
    QCOMPARE(reports, expected);
    QVERIFY(watched.isNull()); // the first showing ends with the splash gone
}

void TstMain::firstShowing()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // Loading is called apart from showing so that the version and date can be set in between: the
    // window fills its version label from them when it is made or shown.
    f.Load();
    f.Util().FileVersion = QStringLiteral("1.4.2");
    f.Util().FileDateStr = QStringLiteral(" 03.05.2026");
    // The time of start is unset until the first showing stamps it, which is checked again below.
    // Activation compares against this time to decide whether to look at the simulator's settings
    // file, as the test activation() shows.
    QVERIFY(!f.Util().StartApp.isValid());
    TMain &main = f.Show();

    QCOMPARE(main.objectName(), QStringLiteral("Main"));
    QCOMPARE(main.windowTitle(), QStringLiteral("Peronik"));
    auto *version = f.Find<QLabel>(QStringLiteral("lbVersion"));
    QCOMPARE(version->text(), QStringLiteral("1.4.2"));
    QCOMPARE(version->toolTip(), QStringLiteral(" 03.05.2026"));
    auto *pages = f.Find<QTabWidget>(QStringLiteral("Pages"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsStart"));
    // The tab bar stays hidden, so the tool buttons and ShowPage() are the way between pages. The
    // count of four is the three pages they reach and tsKeyboard, which has no button of its own.
    QVERIFY(pages->tabBar()->isHidden());
    QCOMPARE(pages->count(), 4);
    QVERIFY(isBold(f.Find<QToolButton>(QStringLiteral("btnScenarios"))));
    QVERIFY(!isBold(f.Find<QToolButton>(QStringLiteral("btnDepot"))));
    QVERIFY(f.Util().StartApp.isValid());
    QVERIFY(QFileInfo::exists(f.Path(QStringLiteral("dynamic/textures.ini")))); // EmptyTextures ran
    QVERIFY(f.Tree()->topLevelItemCount() > 0);                                  // the scenario list was built
    // The demo installation is complete: no report of a broken installation.
    QVERIFY2(f.Desktop.Messages.isEmpty(), qPrintable(f.Desktop.Messages.join(u'\n')));
}

// The number is the argument of ShowPage(), and each row ties it to the page's object name, the
// one button that turns bold and whether the trainset strip and its information panel stay in
// view.
void TstMain::showPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("boldButton");
    QTest::addColumn<bool>("stripVisible");
    QTest::newRow("scenarios") << 0 << "tsStart" << "btnScenarios" << true;
    QTest::newRow("depot") << 1 << "tsMagazine" << "btnDepot" << true;
    QTest::newRow("settings hides the strips") << 2 << "tsSettings" << "btnSettings" << false;
}

void TstMain::showPage()
{
    QFETCH(int, page);
    QFETCH(QString, shown);
    QFETCH(QString, boldButton);
    QFETCH(bool, stripVisible);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    // Go through another page first, so the bold font must move.
    main.ShowPage(page == 2 ? 1 : 2);
    // Rows 0 and 1 arrive from the settings page, where the strips are hidden, so they also show
    // that the strips come back. Row 2 arrives from the depot page and shows that they go away.
    main.ShowPage(page);

    QCOMPARE(f.Find<QTabWidget>(QStringLiteral("Pages"))->currentWidget()->objectName(), shown);
    // isVisibleTo(&main) asks whether the widget would be seen whenever the main window is, so the
    // answer does not depend on the window's own state on the screen.
    QCOMPARE(main.TrainView()->infoPanel()->isVisibleTo(&main), stripVisible);
    QCOMPARE(main.TrainView()->strip()->isVisibleTo(&main), stripVisible);
    // All three buttons are checked in each row: exactly one may be bold, so a button left bold
    // from the page before fails as well.
    for (const char *name : {"btnScenarios", "btnDepot", "btnSettings"})
        QCOMPARE(isBold(f.Find<QToolButton>(QLatin1String(name))), boldButton == QLatin1String(name));
    if (page == 2)
        QVERIFY(!main.Settings().State().isVisible(TCtl::chAngle)); // no ANGLE libraries in the demo
}

// The two neighbouring labels react differently: a single click on the caption opens the settings
// page, and a double click on the number opens the modal "O programie" window.
void TstMain::versionLabels()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Load();
    f.Util().FileVersion = QStringLiteral("2.0.7");
    TMain &main = f.Show();
    auto *caption = f.Find<QLabel>(QStringLiteral("lbVersionCaption"));
    QCOMPARE(caption->text(), QStringLiteral("Wersja:"));
    QTest::mouseClick(caption, Qt::LeftButton);
    QCOMPARE(f.Find<QTabWidget>(QStringLiteral("Pages"))->currentWidget()->objectName(), QStringLiteral("tsSettings"));
    QVERIFY(isBold(f.Find<QToolButton>(QStringLiteral("btnSettings"))));

    main.ShowPage(0);
    QString title, shownVersion;
    // The timer has to be set before the double click, because the modal window runs its own event
    // loop and the click does not return until it is closed. The timer fires inside that loop,
    // notes the texts and rejects the window. If another window or none is active, the texts stay
    // empty and the comparisons below fail.
    QTimer::singleShot(0, &main, [&] {
        if (auto *about = qobject_cast<TfrmAbout *>(QApplication::activeModalWidget())) {
            title = about->windowTitle();
            shownVersion = about->lbVersion()->text();
            about->reject();
        }
    });
    QTest::mouseDClick(f.Find<QLabel>(QStringLiteral("lbVersion")), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("O programie"));
    QCOMPARE(shownVersion, QStringLiteral("2.0.7"));
    QVERIFY(!QApplication::activeModalWidget());
}

// The folder przepisy_kolejowe decides whether the submenu with the instructions is offered; the
// entry for the program's own help is there in both rows.
void TstMain::helpMenu_data()
{
    QTest::addColumn<bool>("regulations");
    QTest::newRow("no przepisy_kolejowe: help file only") << false;
    QTest::newRow("przepisy_kolejowe present") << true;
}

void TstMain::helpMenu()
{
    QFETCH(bool, regulations);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    if (regulations)
        QVERIFY(f.Write(QStringLiteral("przepisy_kolejowe/ie-1.pdf"), "%PDF-1.4\n"));
    f.Show();
    auto *btnHelp = f.Find<QToolButton>(QStringLiteral("btnHelp"));
    QCOMPARE(btnHelp->text(), QStringLiteral("?"));
    QCOMPARE(btnHelp->toolTip(), QStringLiteral("Otwórz plik pomocy"));
    QTest::mouseClick(btnHelp, Qt::LeftButton);
    auto *pmHelp = f.Find<QMenu>(QStringLiteral("pmHelp"));
    QVERIFY(pmHelp->isVisible());
    auto *instructions = f.Find<QMenu>(QStringLiteral("miInstructions"));
    // A submenu is shown or hidden through its menuAction(); the QMenu itself is not visible until
    // it is popped up, so its own visibility would say nothing here.
    QCOMPARE(instructions->menuAction()->isVisible(), regulations);
    QCOMPARE(instructions->title(), QStringLiteral("Instrukcje PKP PLK:"));
    QCOMPARE(instructions->actions().size(), 4);
    QVERIFY(f.Find<QAction>(QStringLiteral("miOpenHelp"))->isVisible());
    Gesture::CloseMenu(pmHelp);
    QVERIFY(!pmHelp->isVisible());

    // The action is triggered directly, so it runs even in the row where its submenu is hidden.
    // That row then shows what happens when the document is missing: one message naming the path
    // below the installation and nothing opened.
    f.Find<QAction>(QStringLiteral("miIe1"))->trigger();
    if (regulations) {
        QCOMPARE(f.Desktop.Opened.size(), 1);
        QVERIFY(f.Desktop.Opened.first().endsWith(QStringLiteral("ie-1.pdf")));
    } else {
        QCOMPARE(f.Desktop.Messages,
                 QStringList{f.Util().LabelStr(CAP_FILE_NOT_FOUND, QStringLiteral("\\przepisy_kolejowe\\ie-1.pdf"))});
    }
    // Only ie-1.pdf was written, so this document is missing in both rows. In the row without the
    // folder this is the second message, hence last().
    f.Find<QAction>(QStringLiteral("InstrukcjaoprowadzeniumanewrwIr91"))->trigger(); // missing in both cases
    QVERIFY(f.Desktop.Messages.last().endsWith(QStringLiteral("\\przepisy_kolejowe\\ir-9.pdf")));
}

// The language code is compared without regard to case, and a language other than Polish gets the
// English help. The empty string in the first column stands for a removed entry, not for an entry
// with an empty value.
void TstMain::openHelp_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    QTest::newRow("PL in capitals opens the Polish help") << "PL" << "readme.html";
    QTest::newRow("cz opens the English help") << "cz" << "en-readme.html";
    QTest::newRow("no lang entry opens nothing") << "" << "";
}

void TstMain::openHelp()
{
    QFETCH(QString, lang);
    QFETCH(QString, opened);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // Both help files exist in every row, so a wrong choice opens the wrong file and is caught by
    // its name, instead of ending in a message about a missing file.
    QVERIFY(f.Write(QStringLiteral("readme.html"), "<html></html>"));
    QVERIFY(f.Write(QStringLiteral("en-readme.html"), "<html></html>"));
    TMain &main = f.Show();
    // The parameter is changed after the window is shown and without the language list, so the
    // rows also show that the language is looked up when the help is opened and not remembered
    // from start-up.
    if (lang.isEmpty())
        main.Settings().RemoveParam(QStringLiteral("lang"));
    else
        main.Settings().FindParam(QStringLiteral("lang"))->Value = lang;
    QTest::mouseClick(f.Find<QToolButton>(QStringLiteral("btnHelp")), Qt::LeftButton);
    QVERIFY(Gesture::ClickMenuItem(f.Find<QMenu>(QStringLiteral("pmHelp")), f.Find<QAction>(QStringLiteral("miOpenHelp"))));
    // Without the entry the command ends silently: no file is opened and no message is shown.
    if (opened.isEmpty()) {
        QVERIFY(f.Desktop.Opened.isEmpty());
        QVERIFY(f.Desktop.Messages.isEmpty());
    } else {
        QCOMPARE(f.Desktop.Opened.size(), 1);
        QCOMPARE(QFileInfo(f.Desktop.Opened.first()).fileName(), opened);
    }
}

// The hint on the website's picture is made from the address by keeping only the host: the second
// row's website has a path, "/start", which does not appear in its hint. Absent and empty keys
// both lead to the built-in addresses.
void TstMain::links_data()
{
    QTest::addColumn<QByteArray>("ownFile"); // empty: no peronik.ini
    QTest::addColumn<QString>("facebook");
    QTest::addColumn<QString>("website");
    QTest::addColumn<QString>("hint");
    QTest::newRow("defaults without the keys")
        << QByteArray() << "https://www.facebook.com/velmora.symulator" << "https://velmora.example.org"
        << "Odwiedź naszą stronę velmora.example.org";
    QTest::newRow("keys in any letter case")
        << QByteArray("lang=pl\r\nfacebookurl=https://fb.example/kolej\r\nWEBSITEURL=https://kolej.example.net/start\r\n")
        << "https://fb.example/kolej" << "https://kolej.example.net/start" << "Odwiedź naszą stronę kolej.example.net";
    QTest::newRow("empty values keep the defaults")
        << QByteArray("FacebookUrl=\r\nWebsiteUrl=\r\n") << "https://www.facebook.com/velmora.symulator"
        << "https://velmora.example.org" << "Odwiedź naszą stronę velmora.example.org";
}

void TstMain::links()
{
    QFETCH(QByteArray, ownFile);
    QFETCH(QString, facebook);
    QFETCH(QString, website);
    QFETCH(QString, hint);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    if (!ownFile.isEmpty())
        QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), ownFile));
    f.Show();
    auto *velmora = f.Find<QLabel>(QStringLiteral("imVelmora"));
    auto *fb = f.Find<QLabel>(QStringLiteral("imFacebook"));
    QCOMPARE(velmora->toolTip(), hint);
    QCOMPARE(fb->toolTip(), QStringLiteral("Odwiedź nas na Facebooku"));
    QTest::mouseClick(fb, Qt::LeftButton);
    QTest::mouseClick(velmora, Qt::LeftButton);
    // The order of the list is the order of the two clicks above, Facebook first and the website
    // second.
    QCOMPARE(f.Desktop.Opened, (QStringList{facebook, website}));

    // Addresses the user set survive the rewrite of the launcher's file on closing.
    f.Main->FormClose();
    QString saved;
    QVERIFY(TextFiles::ReadText(f.Path(QStringLiteral("peronik/peronik.ini")), false, saved));
    // The expected result is worked out from the row: true only where the address came from the
    // user's file. In the other two rows the defaults must not be written, or they would from then
    // on count as the user's own. The search respects case, so it also shows that a key read as
    // "facebookurl" is written back as "FacebookUrl".
    QCOMPARE(saved.contains(QStringLiteral("FacebookUrl=") + facebook + QStringLiteral("\r\n")),
             facebook.contains(QStringLiteral("fb.example")));
    QCOMPARE(saved.contains(QStringLiteral("WebsiteUrl=") + website + QStringLiteral("\r\n")),
             website.contains(QStringLiteral("kolej.example")));
}

// The settings page and TSettingsState mirror each other. The first half changes the state and
// reads the widgets, the second changes the widgets and reads the state; a control wired in one
// direction only fails in one of the halves.
void TstMain::settingsColumnTwoWay()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    main.ShowPage(2);
    TSettingsState &state = main.Settings().State();

    // State to widgets.
    auto *exe = f.Find<QComboBox>(QStringLiteral("cbEXE"));
    QCOMPARE(exe->count(), state.items(TCtl::cbEXE).size());
    QCOMPARE(exe->currentIndex(), state.position(TCtl::cbEXE));
    QVERIFY(exe->currentIndex() >= 0); // the first entry is chosen without a saved one
    state.setCheck(TCtl::chLogExt, true);
    QVERIFY(f.Find<QCheckBox>(QStringLiteral("chLogExt"))->isChecked());
    // A negative number is used because the state does not limit it: the spin box's range must
    // admit it, otherwise the box would clamp the value and no longer agree with the state.
    state.setValue(TCtl::edUpdateInterval, -7);
    QCOMPARE(f.Find<QSpinBox>(QStringLiteral("edUpdateInterval"))->value(), -7);

    // Widgets to state.
    auto *battery = f.Find<QComboBox>(QStringLiteral("cbBattery"));
    QCOMPARE(battery->count(), 3);
    QCOMPARE(battery->itemText(2), QStringLiteral("Zawsze włączona"));
    // Setting the index from code is enough to reach the state here, unlike the lists of the
    // weather page, which need a user's activation (see startWritesChosenWeather).
    battery->setCurrentIndex(2);
    QCOMPARE(state.position(TCtl::cbBattery), 2);
    auto *close = f.Find<QCheckBox>(QStringLiteral("cbCloseApp"));
    QCOMPARE(close->text(), QStringLiteral("Zamknij peronik automatycznie"));
    QVERIFY(close->isChecked());
    // The box starts ticked, as checked above, so one click must clear it. The next box is
    // expected to start clear and become ticked.
    clickBox(close);
    QVERIFY(!state.check(TCtl::cbCloseApp));
    auto *expand = f.Find<QCheckBox>(QStringLiteral("chAutoExpandTree"));
    clickBox(expand);
    QVERIFY(state.check(TCtl::chAutoExpandTree));
    f.Find<QSpinBox>(QStringLiteral("edUpdateInterval"))->setValue(3);
    QCOMPARE(state.value(TCtl::edUpdateInterval), 3);
    // An index of -1 means no executable is chosen and must reach the state as it is. This is the
    // state in which the START button reports a missing executable, see the "noExe" row of
    // startCaption.
    exe->setCurrentIndex(-1);
    QCOMPARE(state.position(TCtl::cbEXE), -1);

    const QStringList pages = {QStringLiteral("Ogólne"), QStringLiteral("Grafika"), QStringLiteral("Dźwięk | Fizyka"),
                               QStringLiteral("Sterowanie")};
    auto *pcSettings = f.Find<QTabWidget>(QStringLiteral("pcSettings"));
    QCOMPARE(pcSettings->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(pcSettings->tabText(i), pages[i]);
    QVERIFY(f.Find<QPushButton>(QStringLiteral("btnCheckUpdate"))->isEnabled()); // the updater: tst_updater_window
    QCOMPARE(f.Find<QPushButton>(QStringLiteral("btnCheckUpdate"))->text(), QStringLiteral("Aktualizuj peronik"));
    QCOMPARE(f.Find<QPushButton>(QStringLiteral("btnAbout"))->text(), QStringLiteral("O Peroniku"));
}

void TstMain::languageChange_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("saved");
    QTest::newRow("the stored language saves nothing") << 0 << false;
    QTest::newRow("another language saves both files") << 1 << true;
}

void TstMain::languageChange()
{
    QFETCH(int, item);
    QFETCH(bool, saved);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    auto *lang = f.Find<QComboBox>(QStringLiteral("cbLang"));
    QCOMPARE(lang->toolTip(), QStringLiteral("język/language/jazyk/nyelv"));
    QCOMPARE(lang->count(), 4);
    QCOMPARE(lang->currentText(), QStringLiteral("PL"));
    // Choosing an item counts as a choice even when it is the current one, so row 0 really runs
    // the handler and shows that the handler itself notices the unchanged language.
    QVERIFY(Gesture::Choose(lang, item));
    // The demo installation has no peronik.ini of its own, so its existence tells whether the
    // settings were saved.
    QCOMPARE(QFileInfo::exists(f.Path(QStringLiteral("peronik/peronik.ini"))), saved);
    if (saved) {
        QVERIFY(f.Lines(QStringLiteral("peronik/peronik.ini")).contains(QStringLiteral("lang=en")));
        QCOMPARE(main.Settings().FindParam(QStringLiteral("lang"))->Value, QStringLiteral("en"));
    }
}

void TstMain::languageItemWithoutFlagIsLogged()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    // The new item becomes the fifth, index 4, and has no flag picture; it is the one drawn last
    // below.
    main.Settings().State().addItem(TCtl::cbLang, QStringLiteral("DE"));
    auto *lang = f.Find<QComboBox>(QStringLiteral("cbLang"));
    QCOMPARE(lang->count(), 5);
    const QString internal = f.Util().LabelStr(LOG_INTERNAL_ERROR);

    QPixmap canvas(60, 38);
    QPainter painter(&canvas);
    // The message may already be in the log, so only the increase counts: none for an item with a
    // flag, exactly one for an item without. The drawing method is called directly so that the
    // number of drawings is known; an opened list could paint an item several times.
    const int before = f.Util().Log().count(internal);
    main.cbLangDrawItem(painter, QRect(0, 0, 60, 38), 1, false); // "EN" has its flag
    QCOMPARE(f.Util().Log().count(internal), before);
    main.cbLangDrawItem(painter, QRect(0, 0, 60, 38), 4, false);
    QCOMPARE(f.Util().Log().count(internal), before + 1);
    QVERIFY(f.Desktop.Messages.isEmpty()); // logged, never shown
}

void TstMain::bigThumbnailsAtFirstShowing_data()
{
    QTest::addColumn<bool>("big");
    QTest::newRow("saved as on: 30 pixels taller") << true;
    QTest::newRow("saved as off: 30 pixels lower") << false;
}

void TstMain::bigThumbnailsAtFirstShowing()
{
    QFETCH(bool, big);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    if (big)
        QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), "MiniPic=yes\r\n"));
    f.Load();
    // The window is made here and not through f.Show(), because its height has to be read between
    // construction and the first showing. It is declared after the fixture and so is destroyed
    // before it.
    auto main = std::make_unique<TMain>();
    const int designed = main->height();
    QCOMPARE(designed, 768);
    main->show();
    // As designed, unless the screen is lower than that: the window then fits the screen.
    const int room = main->screen()->availableGeometry().height() - (main->frameGeometry().height() - main->height());
    // With enough room the height is 768 + 30 = 798 with big thumbnails and 768 - 30 = 738
    // without. With room for only 750 pixels, the first becomes 750 and the second stays 738. The
    // window's change goes with the strip's two heights below, 84 and 54, which lie 30 apart.
    QCOMPARE(main->height(), std::min(designed + (big ? 30 : -30), room));
    QCOMPARE(main->TrainView()->strip()->height(), big ? 84 : 54);
    QCOMPARE(main->MiniFactor(), big ? 2 : 1);
    QCOMPARE(main->TrainView()->MiniFactor(), big ? 2 : 1);
}

void TstMain::bigThumbnailsToggle()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    main.ShowPage(2);
    auto *box = f.Find<QCheckBox>(QStringLiteral("cbBigThumbnail"));
    QCOMPARE(box->text(), QStringLiteral("Duże miniaturki"));
    // The start height already includes the 30 pixels taken off at the first showing with small
    // thumbnails, so ticking the box adds 30 to that and clearing it returns exactly here.
    const int low = main.height();
    // The second round catches drift: a change that is added but not fully taken back would show
    // only when the switch is repeated.
    for (int round = 0; round < 2; ++round) {
        clickBox(box);
        QCOMPARE(main.height(), low + 30);
        QCOMPARE(main.TrainView()->strip()->height(), 84);
        QCOMPARE(main.MiniFactor(), 2);
        clickBox(box);
        QCOMPARE(main.height(), low);
        QCOMPARE(main.TrainView()->strip()->height(), 54);
        QCOMPARE(main.MiniFactor(), 1);
    }
}

// Each row breaks one condition of a state in which START is possible. Holding Ctrl lifts the need
// for a trainset, as the row "ctrlNoTrain" shows, but not while the depot list is the active one.
// A passenger counts as crew just as a driver does.
void TstMain::startCaption_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no executable chosen") << "noExe" << "Brak wybranego exe w ustawieniach" << false;
    QTest::newRow("a group node selected") << "group" << "Brak wybranego scenariusza" << false;
    QTest::newRow("no node selected") << "noNode" << "Brak wybranego scenariusza" << false;
    QTest::newRow("depot list active, Ctrl held") << "depotCtrl" << "Przejdź do wyboru składu" << false;
    QTest::newRow("Ctrl held without a trainset") << "ctrlNoTrain" << "START" << true;
    QTest::newRow("no trainset") << "noTrain" << "Wybierz skład do prowadzenia" << false;
    QTest::newRow("trainset without vehicles") << "noVehicle" << "Wybierz pojazd do prowadzenia" << false;
    QTest::newRow("vehicle without crew") << "nobody" << "Brak obsady pojazdu" << false;
    QTest::newRow("passenger in the vehicle") << "passenger" << "START" << true;
    QTest::newRow("driver in the vehicle") << "driver" << "START" << true;
}

void TstMain::startCaption()
{
    QFETCH(QString, setup);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    // Selecting the scenario also selects a trainset and a vehicle in it. The two checks that
    // follow secure this start, since the rows below take something away from it and index
    // Vehicles with SelVehicle().
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    QVERIFY(main.Train());
    QVERIFY(main.SelVehicle() >= 0);

    if (setup == QLatin1String("noExe")) {
        main.Settings().State().setPosition(TCtl::cbEXE, -1);
    } else if (setup == QLatin1String("group")) {
        QVERIFY(f.SelectNode(QStringLiteral("Linia 8")));
    } else if (setup == QLatin1String("noNode")) {
        f.Tree()->setCurrentItem(nullptr);
    } else if (setup == QLatin1String("depotCtrl")) {
        // The trainset stays selected in this row; what blocks the start is that the active list
        // is the depot and not the scenario's.
        main.TrainView()->setSelList(slDEPO);
        moveOverStart(f, true);
        QCOMPARE(main.StartTag(), 1);
    } else if (setup == QLatin1String("ctrlNoTrain")) {
        main.TrainView()->SelectNone();
        moveOverStart(f, true);
        QCOMPARE(main.StartTag(), 1);
    } else if (setup == QLatin1String("noTrain")) {
        main.TrainView()->SelectNone();
        moveOverStart(f, false);
        QCOMPARE(main.StartTag(), 0);
    } else if (setup == QLatin1String("noVehicle")) {
        // The vehicles are removed behind the view's back, so the view has to be told through
        // ShowTrain(). Without it the selection would keep its old index into a list that is now
        // empty.
        main.Train()->Vehicles.clear();
        main.TrainView()->ShowTrain();
        QCOMPARE(main.SelVehicle(), -1);
    } else {
        const TCabOccupancy occupancy = setup == QLatin1String("nobody")      ? coNobody
                                        : setup == QLatin1String("passenger") ? coPassenger
                                                                              : coHeadDriver;
        main.Train()->Vehicles[size_t(main.SelVehicle())].CabOccupancy = occupancy;
    }
    // The update normally runs when the program is idle; calling it directly makes the result
    // available at once, without waiting for the event loop.
    main.actStartUpdate();
    QPushButton *start = f.StartButton();
    QCOMPARE(start->text(), caption);
    QCOMPARE(start->isEnabled(), enabled);
    // The action is checked beside the button because the keyboard shortcut and the menu go
    // through the action, and the two must agree.
    QCOMPARE(f.Find<QAction>(QStringLiteral("actStart"))->isEnabled(), enabled);
}

void TstMain::startPopupFollowsStart()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    auto *menu = f.Find<QMenu>(QStringLiteral("pmStart"));
    auto *withoutSave = f.Find<QAction>(QStringLiteral("actStartWithoutSaveSettings"));
    QCOMPARE(withoutSave->text(), QStringLiteral("Uruchom bez zapisu ustawień symulatora"));
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Uruchom bez pojazdu"));
    auto *start = f.Find<QAction>(QStringLiteral("actStart"));
    QVERIFY(start->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Return)));

    // The off state is tested first and the on state second on the same window, which shows that
    // the popup follows the button each time and is not decided once at start-up.
    QVERIFY(f.SelectNode(QStringLiteral("Linia 8")));
    main.actStartUpdate();
    QVERIFY(!start->isEnabled()); // a group, no scenario
    QVERIFY(!f.StartButton()->isEnabled());
    QCOMPARE(Gesture::ContextMenu(f.StartButton()), nullptr); // no menu on a button that is off

    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    main.actStartUpdate();
    QVERIFY(start->isEnabled());
    QCOMPARE(Gesture::ContextMenu(f.StartButton()), menu);
    QVERIFY(withoutSave->isEnabled());
    Gesture::CloseMenu(menu);
    QCOMPARE(f.StartButton()->font().bold(), true);
}

void TstMain::captionFollowsChangesWhenIdle()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    QVERIFY(WaitUntilIdle()); // whatever the showing left pending (activation) is handled here
    QCOMPARE(f.StartButton()->text(), QStringLiteral("START"));
    // A change that nobody announces, as an edit of the crew elsewhere would be.
    main.Train()->Vehicles[size_t(main.SelVehicle())].CabOccupancy = coNobody;
    // Nothing here calls actStartUpdate(). Waiting until the program is idle gives the idle update
    // its turn, and that update alone has to notice the changed crew.
    QVERIFY(WaitUntilIdle());
    QCOMPARE(f.StartButton()->text(), QStringLiteral("Brak obsady pojazdu"));
    QVERIFY(!f.StartButton()->isEnabled());
}

void TstMain::ctrlTrackingOverWindow()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    // The event goes to the main window itself, with a point at its left edge halfway down, so the
    // window's own handling is tested and not that of a child widget lying there.
    auto moveOverWindow = [&main](Qt::KeyboardModifiers modifiers) {
        const QPointF local(2, main.height() / 2);
        QMouseEvent move(QEvent::MouseMove, local, main.mapToGlobal(local), Qt::NoButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(&main, &move);
    };
    moveOverWindow(Qt::ControlModifier);
    QCOMPARE(main.StartTag(), 1);
    // The same value is kept on the button as the dynamic property "tag", and both have to agree.
    QCOMPARE(f.StartButton()->property("tag").toInt(), 1);
    // Another modifier does not count as Ctrl: moving with Shift puts the tag back to 0. The tag
    // is refreshed by mouse movement, so each move decides it anew.
    moveOverWindow(Qt::ShiftModifier);
    QCOMPARE(main.StartTag(), 0);
    moveOverStart(f, true);
    QCOMPARE(main.StartTag(), 1);
    moveOverStart(f, false);
    QCOMPARE(main.StartTag(), 0);
}

void TstMain::activation()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    main.actStartUpdate();
    QVERIFY(f.StartButton()->isEnabled());

    main.AppDeactivate();
    QVERIFY(!f.StartButton()->isEnabled());
    main.actStartUpdate(); // the idle update keeps it off while another program is active
    QVERIFY(!f.StartButton()->isEnabled());

    // rx18.ini changed by another program after it was read.
    QFile::setPermissions(f.Path(QStringLiteral("rx18.ini")),
                          QFile::permissions(f.Path(QStringLiteral("rx18.ini"))) | QFile::WriteOwner);
    // ReadWrite opens the file without emptying it, which WriteOnly would do, and setFileTime()
    // needs an open file. Only the time changes, not the content.
    QFile ini(f.Path(QStringLiteral("rx18.ini")));
    QVERIFY(ini.open(QIODevice::ReadWrite));
    // A minute ahead of now is later than the time noted at start-up, even on a file system that
    // stores times coarsely.
    QVERIFY(ini.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    ini.close();
    const QString question = f.Util().LabelStr(CAP_SET_CHANGED);

    // Two activations with the same changed file differ only in the time of start: with it at this
    // moment no question is asked, with it ten seconds back the question comes. The limit lies
    // between the two, so neither depends on how fast the test runs.
    f.Util().StartApp = QDateTime::currentDateTime(); // just started: no look at the file
    main.AppActivate();
    QVERIFY(f.StartButton()->isEnabled());
    QVERIFY(!f.Desktop.Questions.contains(question));

    main.AppDeactivate();
    f.Util().StartApp = QDateTime::currentDateTime().addSecs(-10);
    main.AppActivate();
    QVERIFY(f.StartButton()->isEnabled());
    // The whole list is compared, so the question must have been asked exactly once during the
    // test.
    QCOMPARE(f.Desktop.Questions, QStringList{question});
}

void TstMain::closingWritesBothSettingsFiles()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // Both files are taken away, and with peronik.ini its whole folder, before the window is made.
    // What is read after closing must therefore have been written by this run, and closing must
    // also create the folder.
    QVERIFY(QFile::remove(f.Path(QStringLiteral("rx18.ini"))));
    QVERIFY(QDir(f.Path(QStringLiteral("peronik"))).removeRecursively());
    TMain &main = f.Show();
    main.Settings().State().setCheck(TCtl::chFullScreen, true);
    main.Settings().State().setCheck(TCtl::cbCloseApp, false);
    QVERIFY(main.close());

    const QStringList own = f.Lines(QStringLiteral("peronik/peronik.ini"));
    // The state's cbCloseApp is stored under the key AutoClosingApp, as "yes" or "no".
    QVERIFY2(own.contains(QStringLiteral("AutoClosingApp=no")), qPrintable(own.join(u'|')));
    QVERIFY(own.contains(QStringLiteral("lang=pl")));
    const QStringList sim = f.Lines(QStringLiteral("rx18.ini"));
    // Exactly one line is required: a second fullscreen line with the same value would fail as
    // much as a missing one.
    QVERIFY2(sim.filter(QRegularExpression(QStringLiteral("^fullscreen\\s+yes"))).size() == 1, qPrintable(sim.join(u'|')));
}

void TstMain::destructionWritesLog()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(QDir(f.Path(QStringLiteral("peronik"))).removeRecursively());
    TMain &main = f.Show();
    main.Settings().State().setCheck(TCtl::chLogExt, true);
    f.Util().LogAdd(QStringLiteral("Wpis przed zamknięciem"));

    QStringList problems;
    const struct
    {
        TTexError Error;
        TLabels Label;
    } flags[] = {{teNoFile, LOG_TEX_NO_FILE},
                 {teNoModel, LOG_TEX_NO_MODEL},
                 {teNoPhysics, LOG_TEX_NO_PHYSICS},
                 {teNoMultimedia, LOG_TEX_NO_MULTIMEDIA}};
    // The list is built in the order the program writes it: texture by texture, and within a
    // texture in the order of flags. A texture with two of the errors gives two lines. The result
    // is compared as a list, so changing either loop breaks the comparison.
    for (const auto &texture : TData::get().Textures)
        for (const auto &flag : flags)
            if (texture->Errors.contains(flag.Error))
                problems << f.Util().LabelStr(flag.Label) + u' ' + texture->Dir + u'\\' + texture->Plik;
    QVERIFY(!problems.isEmpty()); // the demo has models without physics and without a model file

    // Only the window is destroyed here; the fixture and its TUtil live on, so the log can still
    // be read and compared with the file.
    f.Main.reset();
    QVERIFY(QFileInfo(f.Path(QStringLiteral("peronik"))).isDir());
    QFile file(f.Path(QStringLiteral("peronik/bledy.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList written = f.Util().Log(); // the catalogue problems were added before writing
    // The problems must be the last entries of the log. With 10 entries and 3 problems, for
    // example, mid(7) gives the three to compare.
    QCOMPARE(written.mid(written.size() - problems.size()), problems);
    QVERIFY(written.contains(QStringLiteral("Wpis przed zamknięciem")));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // The text is searched only up to its last plain ASCII letter, because the bytes of the Polish
    // letter that follows depend on the file's encoding.
    QVERIFY(bytes.contains("Wpis przed zamkni"));
    // Joining n entries puts n - 1 line ends between them, and the file has one more after the
    // last: 3 entries give 2 + 1 = 3. Counting in the joined text rather than taking the number of
    // entries keeps this right when an entry itself contains a line end.
    QCOMPARE(bytes.count("\r\n"), qsizetype(written.join(QStringLiteral("\r\n")).count(QStringLiteral("\r\n")) + 1));
}

void TstMain::endToEndStart_data()
{
    QTest::addColumn<bool>("withSave");
    QTest::addColumn<bool>("withTrainset");
    QTest::newRow("START") << true << true;
    QTest::newRow("without saving the settings") << false << true;
    QTest::newRow("Ctrl held without a trainset") << true << false;
}

void TstMain::endToEndStart()
{
    QFETCH(bool, withSave);
    QFETCH(bool, withTrainset);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // The generated scenario is removed first, so the one read at the end must come from this
    // start.
    QVERIFY(QFile::remove(f.Path(QStringLiteral("scenery/$demo_osobowy.scn"))));
    TMain &main = f.Show();
    main.Settings().State().setCheck(TCtl::cbCloseApp, false);
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    QVERIFY(main.SCN());
    if (withTrainset) {
        auto *trains = f.Find<QListWidget>(QStringLiteral("lbTrains"));
        QVERIFY(trains->count() > 0);
        Gesture::ClickRow(trains, 0);
        QVERIFY(main.Train());
    } else {
        main.TrainView()->SelectNone();
        moveOverStart(f, true);
    }
    // Removed only after the window has read it, so that its presence later depends on the start
    // alone: START writes the settings anew, and the action without saving leaves the file absent.
    QVERIFY(QFile::remove(f.Path(QStringLiteral("rx18.ini"))));
    main.actStartUpdate();
    QCOMPARE(f.StartButton()->text(), QStringLiteral("START"));

    if (withSave)
        QTest::mouseClick(f.StartButton(), Qt::LeftButton);
    else
        f.Find<QAction>(QStringLiteral("actStartWithoutSaveSettings"))->trigger();

    QVERIFY2(main.LastStart().Started, qPrintable(main.LastStart().Error));
    QVERIFY(main.isVisible()); // cbCloseApp unticked
    QCOMPARE(QFileInfo::exists(f.Path(QStringLiteral("rx18.ini"))), withSave);

    // Without a trainset the simulator still gets "-v", followed by an empty name. The check on
    // the next line makes sure that a chosen vehicle has a name, since otherwise both cases would
    // look alike.
    const QString vehicle = withTrainset ? main.Train()->Vehicles[size_t(main.SelVehicle())].Name : QString();
    QVERIFY(!withTrainset || !vehicle.isEmpty());
    const QStringList record = QString::fromLocal8Bit(f.Read(QStringLiteral("standin-record.txt")))
                                   .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(record.size(), 1);
    // Empty fields are kept on purpose: in the row without a trainset the fifth field is the empty
    // vehicle name and must still be counted.
    const QStringList fields = record.first().split(u'\t');
    QCOMPARE(fields.size(), 5);
    // Both paths are made canonical because the same folder can be spelt in different ways, for
    // instance when the temporary folder is reached through a symbolic link.
    QCOMPARE(QFileInfo(fields[0]).canonicalFilePath(), QFileInfo(f.Root).canonicalFilePath());
    QCOMPARE(fields.mid(1), (QStringList{QStringLiteral("-s"), QStringLiteral("$demo_osobowy.scn"),
                                         QStringLiteral("-v"), vehicle}));

    const QByteArray generated = f.Read(QStringLiteral("scenery/$demo_osobowy.scn"));
    QVERIFY(generated.contains("FirstInit"));
    QVERIFY(generated.startsWith("config "));
    if (withTrainset)
        QVERIFY(generated.contains(vehicle.toLatin1()));
}

void TstMain::startClosesProgramWhenAsked()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    // The option is on by default. The other tests that start the simulator switch it off so that
    // the window stays open; this one relies on the default.
    QVERIFY(main.Settings().State().check(TCtl::cbCloseApp));
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    main.actStartUpdate();
    f.Find<QAction>(QStringLiteral("actStart"))->trigger();
    QVERIFY2(main.LastStart().Started, qPrintable(main.LastStart().Error));
    // By the time the action returns the window is closed, though the object still exists in the
    // fixture and can be asked.
    QVERIFY(!main.isVisible());
    QVERIFY(QFileInfo::exists(f.Path(QStringLiteral("peronik/peronik.ini")))); // closing saved the settings
    QVERIFY(QFileInfo::exists(f.Path(QStringLiteral("standin-record.txt"))));
}

// What the user sets on the weather page is what the generated scenario carries.
void TstMain::startWritesChosenWeather()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    main.Settings().State().setCheck(TCtl::cbCloseApp, false);
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    auto *trains = f.Find<QListWidget>(QStringLiteral("lbTrains"));
    QVERIFY(trains->count() > 0);
    Gesture::ClickRow(trains, 0);
    QVERIFY(main.Train());

    auto *season = f.Find<QComboBox>(QStringLiteral("cbSeason"));
    // As a user's choice: the lists react to activation, not to every index change.
    QVERIFY(Gesture::Choose(season, season->findText(QStringLiteral("Zima"))));
    // Choosing the season sets the day as well: winter gives day 15, which appears again as
    // "movelight 15" in the generated text.
    QCOMPARE(f.Find<QSpinBox>(QStringLiteral("seDay"))->value(), 15);
    auto *overcast = f.Find<QComboBox>(QStringLiteral("cbOvercast"));
    QVERIFY(Gesture::Choose(overcast, overcast->findText(QStringLiteral("Intensywne"))));
    f.Find<QSlider>(QStringLiteral("tbFog"))->setValue(2000);
    f.Find<QSlider>(QStringLiteral("tbTemperature"))->setValue(-5);
    // Nine hours and five minutes show both rules of the time's form: the hour is written without
    // a leading zero and the minutes with one, "9:05".
    f.Find<QTimeEdit>(QStringLiteral("dtTime"))->setTime(QTime(9, 5));

    main.actStartUpdate();
    QTest::mouseClick(f.StartButton(), Qt::LeftButton);
    QVERIFY2(main.LastStart().Started, qPrintable(main.LastStart().Error));

    const QString generated = QString::fromLatin1(f.Read(QStringLiteral("scenery/$demo_osobowy.scn")));
    // The start of the file is compared as one text, which fixes the order of time, temperature
    // and day, and the blank before each line end. A failure prints the first 200 characters
    // actually written.
    QVERIFY2(generated.startsWith(QStringLiteral("config \r\nscenario.time.override 9:05 \r\n"
                                                 "scenario.weather.temperature -5 \r\nmovelight 15 \r\n")),
             qPrintable(generated.left(200)));
    QVERIFY(generated.contains(QStringLiteral("atmo 0 0 0 510 510 0 0 0 0.7 endatmo")));
    // The chosen cloud cover has to reach the scenario object in memory as well as the text, where
    // the same 0.7 stands before "endatmo".
    QCOMPARE(main.SCN()->Config.Overcast, 0.7);
}

// The macro supplies main() with a QApplication, which the widgets need. The generated moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstMain)
#include "tst_main.moc"
