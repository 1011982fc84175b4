/*
 * Drives the launcher's update from the click to the files on disk, against a test server that
 * serves version lists and files and records each request. Tests register their lists, write the
 * server's settings into peronik.ini and only then make the main window. Answers to questions must
 * be queued before the click, because the click returns only when the update is over. What happens
 * in between is seen through the server's OnPiece hook, which runs while a file is being sent.
 * Results are read from the recorded requests, the questions and messages the fixture collects,
 * and the installation's files.
 */
#include "MainWindowFixture.h"
#include "TestUpdateServer.h"

#include "platform/Platform.h"
#include "ui/main/TfrmUpdater.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

// "Aktualizuj peronik" and the window "Aktualizator" as a user meets them: the channel each
// button chooses, the window painting and its bar moving while files come, closing it to stop, the
// automatic check when the main window is made, and the layout with longer texts.
class TestUpdaterWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buttonChoosesChannel_data();
    void buttonChoosesChannel();
    void rightButtonAsksBeta();
    void windowPaintsDuringDownload();
    void closingStopsTheUpdate();
    void automaticCheckAtStart_data();
    void automaticCheckAtStart();
    void oldVersionRemovedAtStart();
    void layoutWithLongerTexts();
};

namespace {

// Opens the settings page first, then hands out the button only if a user could click it. Null
// stands for missing, hidden or disabled, so callers verify the pointer before use.
QPushButton *updateButton(MainWindowFixture &f)
{
    QTest::mouseClick(f.Find<QToolButton>(QStringLiteral("btnSettings")), Qt::LeftButton);
    auto *button = f.Find<QPushButton>(QStringLiteral("btnCheckUpdate"));
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

// The window is made by the code under test and not handed out, so it is searched for among the
// top-level widgets. Tests use the result both ways: non-null to reach the window during an
// update, null to prove it is gone afterwards.
TfrmUpdater *updaterWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *updater = qobject_cast<TfrmUpdater *>(w); updater && updater->objectName() == QLatin1String("frmUpdater"))
            return updater;
    return nullptr;
}

// Counts the paintings of one widget.
class TPaintCounter : public QObject
{
public:
    int Count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        // False lets the event go on to the widget; true would swallow the painting that is being
        // counted.
        return false;
    }
};

// Does two things at once: registers the file on the server and returns the version list's line
// for it, so list and content cannot disagree on the hash. The line holds 126, source, destination
// and SHA-256, parted by single spaces, so names used here should contain none. Pieces and delay
// matter to tests that watch or interrupt the transfer.
QByteArray line(TTestUpdateServer &server, const QString &source, const QString &destination, const QByteArray &bytes,
                int pieces = 1, int delay = 0)
{
    server.File(source, bytes, pieces, delay);
    return "126 " + source.toUtf8() + ' ' + destination.toUtf8() + ' ' + TTestUpdateServer::Sha256(bytes) + "\r\n";
}

} // namespace

// The sign of the interval picks the list: negative means beta, while zero and positive mean the
// regular one.
void TestUpdaterWindow::buttonChoosesChannel_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("list");
    QTest::newRow("interval 10: regular list") << 10 << "version.txt";
    QTest::newRow("interval 0: regular list") << 0 << "version.txt";
    QTest::newRow("interval -7: beta list") << -7 << "version_beta.txt";
}

void TestUpdaterWindow::buttonChoosesChannel()
{
    QFETCH(int, interval);
    QFETCH(QString, list);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TTestUpdateServer server;
    QVERIFY2(server.Valid(), qPrintable(server.Error()));
    // Both lists are served, so a wrong choice shows up as a wrong request and not as a failed
    // download. Version 125 counts as up to date, whereas 126 in the other tests offers an update.
    server.List(QStringLiteral("version.txt"), "125\r\n");
    server.List(QStringLiteral("version_beta.txt"), "125\r\n");
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"),
                    server.LauncherSettings() + "UpdateInterval=" + QByteArray::number(interval) + "\r\n"));
    f.Show();
    const int lastUpdate = f.Main->Settings().LastUpdate;
    QPushButton *button = updateButton(f);
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Aktualizuj peronik"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The exact list of requests matters: the version list, then its signature, and nothing after
    // them since there is no newer version.
    QCOMPARE(server.Requests, (QStringList{"/velmora/" + list, "/velmora/" + list + ".sig"}));
    QCOMPARE(f.Desktop.Messages, QStringList{QStringLiteral("Posiadasz najnowszą wersję.")});
    QVERIFY(!updaterWindow()); // freed after the check
    QCOMPARE(f.Main->Settings().LastUpdate, lastUpdate); // a check on demand moves no date
}

void TestUpdaterWindow::rightButtonAsksBeta()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TTestUpdateServer server;
    QVERIFY2(server.Valid(), qPrintable(server.Error()));
    // Only the beta list is registered, and the interval of 10 would send a left click to the
    // regular one, so the update can succeed only if the right button overrides the interval.
    server.List(QStringLiteral("version_beta.txt"), "126\r\n" + line(server, "beta.exe", "PeronikBeta.exe", "beta build"));
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), server.LauncherSettings() + "UpdateInterval=10\r\n"));
    f.Show();
    QPushButton *button = updateButton(f);
    QVERIFY(button);
    // One answer for the one question expected: yes to the update.
    f.Desktop.Answers = {true};
    QTest::mousePress(button, Qt::RightButton);
    QTest::mouseRelease(button, Qt::RightButton);
    QCOMPARE(server.Requests.first(), QStringLiteral("/velmora/version_beta.txt"));
    QCOMPARE(f.Desktop.Questions, QStringList{QStringLiteral("Dostępna jest nowsza wersja. Zaktualizować program?")});
    QCOMPARE(f.Desktop.Messages, QStringList{QStringLiteral("Program został zaktualizowany.")});
    QCOMPARE(f.Read(QStringLiteral("PeronikBeta.exe")), QByteArray("beta build"));
}

void TestUpdaterWindow::windowPaintsDuringDownload()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TTestUpdateServer server;
    QVERIFY2(server.Valid(), qPrintable(server.Error()));
    const QByteArray big(64000, 'n');
    // Sending the file in eight delayed pieces gives the hook eight looks at the window while the
    // download is under way.
    server.List(QStringLiteral("version.txt"), "126\r\n" + line(server, "n.exe", "PeronikNew.exe", big, 8, 30));
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), server.LauncherSettings()));
    f.Show();
    QPushButton *button = updateButton(f);
    QVERIFY(button);

    TPaintCounter paints;
    QList<int> values, paintsSeen;
    QStringList labels;
    // These start true and are only ever combined with &&, so a single bad piece leaves its flag
    // false. The hook just records, because a QVERIFY inside the lambda would leave the lambda and
    // not the test.
    bool shown = true, barShown = true, busy = true, modal = true;
    QString title;
    const QString shots = qEnvironmentVariable("PERONIK_SHOTS");
    server.OnPiece = [&](const QString &path, int piece) {
        if (!path.endsWith(QLatin1String("n.exe")))
            return;
        TfrmUpdater *window = updaterWindow();
        // Without a window there is no bar or label to read, so the hook notes the failure and
        // returns before using them.
        if (!window) {
            shown = false;
            return;
        }
        auto *bar = window->findChild<QProgressBar *>(QStringLiteral("pbProgress"));
        // Counting starts at the first piece, so the first entry of paintsSeen is 0 and later ones
        // tell how often the bar was painted since.
        if (piece == 0)
            bar->installEventFilter(&paints);
        title = window->windowTitle();
        shown = shown && window->isVisible();
        barShown = barShown && bar->isVisible();
        modal = modal && window->isModal();
        // overrideCursor() is null when no cursor is set, so it is tested before its shape is
        // read.
        busy = busy && QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        values << bar->value();
        paintsSeen << paints.Count;
        labels << window->findChild<QLabel *>(QStringLiteral("lbUpdate"))->text();
        // Pictures are saved only when PERONIK_SHOTS names a directory; a normal run skips this.
        // Piece 5 is the sixth, when the bar is well on its way.
        if (piece == 5 && !shots.isEmpty()) {
            window->grab().save(QDir(shots).filePath(QStringLiteral("aktualizator.png")));
            if (QScreen *screen = window->screen())
                screen->grabWindow(0).save(QDir(shots).filePath(QStringLiteral("aktualizator_screen.png")));
        }
    };
    f.Desktop.Answers = {true};
    QTest::mouseClick(button, Qt::LeftButton);

    // Checked first: it shows that the hook found the window at each piece, and the first() and
    // last() calls below need a list that is not empty.
    QCOMPARE(values.size(), 8);
    QVERIFY(shown);
    QVERIFY(barShown);
    QVERIFY(busy);
    QVERIFY(modal);
    QCOMPARE(title, QStringLiteral("Aktualizator"));
    QCOMPARE(labels.first(), QStringLiteral("Aktualizuję..."));
    // The bar moves piece by piece, and the window is painted again between pieces: it never freezes.
    QCOMPARE(values.first(), 0);
    // Equal neighbours pass; only a bar that goes backwards fails.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY2(values.last() >= 75, qPrintable(QString::number(values.last())));
    // Eight looks leave seven gaps, and five paintings are enough, which gives room for repaints
    // that Qt merges.
    QVERIFY2(paintsSeen.last() - paintsSeen.first() >= 5, qPrintable(QString::number(paintsSeen.last())));
    QCOMPARE(f.Read(QStringLiteral("PeronikNew.exe")), big);
    QCOMPARE(f.Desktop.Messages, QStringList{QStringLiteral("Program został zaktualizowany.")});
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!updaterWindow());
}

void TestUpdaterWindow::closingStopsTheUpdate()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TTestUpdateServer server;
    QVERIFY2(server.Valid(), qPrintable(server.Error()));
    // The three files stand for the stages of an interrupted update: one listed before the large
    // file, the large one in ten pieces, and one listed after it.
    server.List(QStringLiteral("version.txt"), "126\r\n" + line(server, "a.txt", "readme.html", "new readme")
                                                   + line(server, "n.exe", "PeronikNew.exe", QByteArray(50000, 'n'), 10, 20)
                                                   + line(server, "c.txt", "c.txt", "c"));
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), server.LauncherSettings()));
    f.Show();
    QPushButton *button = updateButton(f);
    QVERIFY(button);
    // Taken once the main window is up, so files written at its start are not counted as traces of
    // the update.
    const auto before = TreeSnapshot(f.Root);
    server.OnPiece = [&](const QString &path, int piece) {
        // Pieces count from 0, so Escape arrives at the fourth of ten, with the file partly sent.
        if (path.endsWith(QLatin1String("n.exe")) && piece == 3)
            if (TfrmUpdater *window = updaterWindow())
                QTest::keyClick(window, Qt::Key_Escape);
    };
    f.Desktop.Answers = {true};
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.Desktop.Messages, QStringList{QStringLiteral("Wystąpił błąd podczas aktualizacji programu.\n"
                                                            "Szczegóły błędu: Przerwano pobieranie.")});
    QVERIFY(!server.Requests.contains(QStringLiteral("/velmora/c.txt")));
    // The tree must match as a whole: neither the new readme.html nor a part of PeronikNew.exe may
    // remain.
    QCOMPARE(TreeSnapshot(f.Root), before);
    QVERIFY(!QApplication::overrideCursor());
}

// Rows sit on both sides of the limit. The interval's absolute value is the number of days to wait
// and its sign picks the list: with -7, six days give no check and seven give the beta list. An
// interval of 0 is already due on the same day.
void TestUpdaterWindow::automaticCheckAtStart_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("daysSinceCheck");
    QTest::addColumn<QString>("list"); // empty: no check
    QTest::newRow("10, nine days") << 10 << 9 << "";
    QTest::newRow("10, ten days") << 10 << 10 << "version.txt";
    QTest::newRow("-7, six days") << -7 << 6 << "";
    QTest::newRow("-7, seven days: beta") << -7 << 7 << "version_beta.txt";
    QTest::newRow("0, same day") << 0 << 0 << "version.txt";
}

void TestUpdaterWindow::automaticCheckAtStart()
{
    QFETCH(int, interval);
    QFETCH(int, daysSinceCheck);
    QFETCH(QString, list);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TTestUpdateServer server;
    QVERIFY2(server.Valid(), qPrintable(server.Error()));
    server.List(QStringLiteral("version.txt"), "125\r\n");
    server.List(QStringLiteral("version_beta.txt"), "125\r\n");
    // LastUpdate is stored as a day number, so plain subtraction sets the last check back: today -
    // 9 is nine days ago.
    const int today = TSettings::DayNumber(QDate::currentDate());
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"),
                    server.LauncherSettings()
                        + QStringLiteral("LastUpdate=%1\r\nUpdateInterval=%2\r\n").arg(today - daysSinceCheck).arg(interval).toUtf8()));
    f.Load();
    // Constructed by the test itself, since the check belongs to making the main window: the
    // requests are examined right after this line, without showing the window or clicking.
    auto main = std::make_unique<TMain>(nullptr, true);
    if (list.isEmpty()) {
        QVERIFY(server.Requests.isEmpty());
        QCOMPARE(main->Settings().LastUpdate, today - daysSinceCheck);
    } else {
        QCOMPARE(server.Requests, (QStringList{"/velmora/" + list, "/velmora/" + list + ".sig"}));
        // The date moves even though 125 brings nothing new; a check on demand, by contrast,
        // leaves it alone.
        QCOMPARE(main->Settings().LastUpdate, today);
    }
    QVERIFY(f.Desktop.Messages.isEmpty()); // silent: "up to date" is not told
    main->FormClose();
    // FormClose() comes first, so this reads the date as it stands in the file after closing,
    // moved or unmoved.
    QVERIFY(f.Lines(QStringLiteral("peronik/peronik.ini"))
                .contains(QStringLiteral("LastUpdate=%1").arg(list.isEmpty() ? today - daysSinceCheck : today)));
}

void TestUpdaterWindow::oldVersionRemovedAtStart()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // The file is put there before the window is made, because the removal is expected during
    // start. Its name comes from Platform, so the test follows whatever name the program uses.
    QVERIFY(f.Write(Platform::oldExecutableName(), "the build before"));
    f.Show();
    QVERIFY(!QFileInfo::exists(f.Path(Platform::oldExecutableName())));
}

void TestUpdaterWindow::layoutWithLongerTexts()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Show();
    // Lengthens a text by two fifths, rounded down: the 25 characters of "Sprawdzam
    // aktualizacje..." gain 10 and become 35.
    auto longer = [](const QString &text) { return text + QString(text.size() * 2 / 5, u'x'); };
    auto fits = [](QWidget *w) {
        // A widget's position is relative to its parent, so it is mapped to the window before
        // asking whether it lies inside. The width is held against sizeHint() because a squeezed
        // widget can lie inside and still cut its text.
        const QRect inWindow(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        return w->isVisible() && w->width() >= w->sizeHint().width() && w->window()->rect().contains(inWindow);
    };
    QPushButton *button = updateButton(f);
    QVERIFY(button);
    button->setText(longer(button->text()));
    for (const QSize size : {QSize(800, 666), QSize(884, 768)}) {
        f.Main->resize(size);
        // Lets pending layout work finish, so the button is measured at its new size and not the
        // old one.
        QApplication::processEvents();
        QVERIFY2(fits(button), qPrintable(QStringLiteral("btnCheckUpdate at %1x%2").arg(size.width()).arg(size.height())));
    }

    // Built directly, without starting an update, so its texts and bar can be set by hand and no
    // server is needed.
    TfrmUpdater window(f.Util(), f.Main->Settings());
    auto *label = window.findChild<QLabel *>(QStringLiteral("lbUpdate"));
    auto *bar = window.findChild<QProgressBar *>(QStringLiteral("pbProgress"));
    QVERIFY(label);
    QVERIFY(bar);
    QCOMPARE(label->text(), QStringLiteral("Sprawdzam aktualizacje..."));
    // The window is not shown yet, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the bar would appear along with the window.
    QVERIFY(!bar->isVisibleTo(&window));
    for (const QString &text : {QStringLiteral("Sprawdzam aktualizacje..."), QStringLiteral("Aktualizuję...")}) {
        window.SetLabel(longer(text));
        window.SetProgressVisible(true);
        // Must come before the measuring, because fits() demands a visible widget.
        window.ShowWindow();
        QVERIFY2(fits(label), qPrintable(label->text()));
        QVERIFY(fits(bar));
        // 800 x 666 is the smaller main window size tried above, so the updater with its longer
        // texts still fits within it.
        QVERIFY(window.width() <= 800 && window.height() <= 666);
        window.HideWindow();
    }
}

QTEST_MAIN(TestUpdaterWindow)
#include "tst_updater_window.moc"
