// Where windows go on screens of several sizes: the placement rules on their own, then the main
// window and the other windows on the offscreen screen this run was given (CTest runs the suite
// once per screen size, see tests/CMakeLists.txt), remembered and restored through peronik.ini.
#include "MainWindowFixture.h"
#include "ui/main/TMain.h"
#include "ui/main/TWindowPlacement.h"
#include "ui/main/TfrmAbout.h"
#include "ui/settings/TfrmKeyboard.h"
#include "ui/settings/TfrmUART.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Along each axis the window's frame lies on the screen; where it cannot fit even at its minimum
// size, it starts at the screen's edge, so that its caption and menu strip stay reachable.
bool reachableAlong(int start, int length, int minimumLength, int areaStart, int areaLength)
{
    // The minimum decides, not the present length: a window 1100 long that could shrink to 800
    // fails on an area of 1024, while one whose minimum is 1030 only has to start at the area's
    // edge.
    if (minimumLength <= areaLength)
        return start >= areaStart && start + length <= areaStart + areaLength;
    return start == areaStart;
}

bool reachable(const QWidget &w, QString *why)
{
    const QRect a = available();
    const QRect frame = w.frameGeometry();
    // Minimum sizes speak of the client area while the screen has to hold the whole frame, so the
    // frame's extra width and height are added before the comparison.
    const QSize extra = frame.size() - w.size();
    const bool ok = reachableAlong(frame.x(), frame.width(), w.minimumWidth() + extra.width(), a.x(), a.width())
                    && reachableAlong(frame.y(), frame.height(), w.minimumHeight() + extra.height(), a.y(), a.height());
    if (!ok)
        *why = QStringLiteral("frame %1,%2 %3x%4 on available %5,%6 %7x%8")
                   .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                   .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height());
    return ok;
}

bool centredAlong(int start, int length, int areaStart, int areaLength)
{
    // Centring something longer than the area would put its start before the edge, so the edge
    // itself counts as centred.
    if (length > areaLength)
        return start == areaStart;
    // Halving drops a remainder, hence the one pixel allowed: 885 on 1366 starting at 240 has its
    // middle at 240 + 442 = 682, against 683 for the area.
    return qAbs((start + length / 2) - (areaStart + areaLength / 2)) <= 1;
}

bool centred(const QWidget &w)
{
    const QRect a = available();
    const QRect frame = w.frameGeometry();
    return centredAlong(frame.x(), frame.width(), a.x(), a.width())
           && centredAlong(frame.y(), frame.height(), a.y(), a.height());
}

// A macro because QVERIFY2 returns from the function it stands in: a helper function would end
// only itself and the test would run on. The reason filled in by reachable() becomes the failure
// text.
#define VERIFY_PLACED(w)                                                                                              \
    do {                                                                                                              \
        QString why;                                                                                                  \
        QVERIFY2(reachable(w, &why), qPrintable(why));                                                                \
    } while (false)

// Serves both to prepare peronik.ini and to look for what the program wrote there, so the order x,
// y, width, height must match the program's own. The position is that of the frame, the size that
// of the client area.
QString geometryLine(const QRect &r)
{
    return QStringLiteral("WindowGeometry=%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The two rule tests hand rectangles to TWindowPlacement and need no window, so their expected
// values are fixed. The others show real windows and derive what they expect from the screen of
// the run, skipping exact comparisons where it is too small.
class TstWindowPlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void centredRule_data();
    void centredRule();
    void withinRule_data();
    void withinRule();

    void firstStartFitsAndIsCentred();
    void restoredWithinTheScreen_data();
    void restoredWithinTheScreen();
    void rememberedWhenClosed();
    void maximizedRemembersNoGeometry();
    void bigThumbnailsKeepTheWindowOnScreen();
    void otherWindowsFitAndAreCentred();
    void qtDialogsAreWatchedToo();
};

void TstWindowPlacement::centredRule_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("expected"); // the frame's rectangle

    const QSize min(800, 666);
    QTest::newRow("fits: centred") << QRect(0, 0, 1920, 1080) << QSize(884, 738) << min << QSize()
                                   << QRect(518, 171, 884, 738);
    // The frame adds 10 and 30, so 894x768 is centred: (1920 - 894) / 2 = 513 and (1080 - 768) / 2
    // = 156.
    QTest::newRow("frame counted") << QRect(0, 0, 1920, 1080) << QSize(884, 738) << min << QSize(10, 30)
                                   << QRect(513, 156, 894, 768);
    // A height of 738 does not fit into 728, but the minimum of 666 does, so the height becomes
    // 728 and starts below the panel at 40.
    QTest::newRow("panel on top: centred on what is left") << QRect(0, 40, 1366, 728) << QSize(884, 738) << min
                                                           << QSize() << QRect(0 + 241, 40, 884, 728);
    // With 24 of frame, 762 would be needed; the frame is cut to 700, which leaves a client height
    // of 676, still above 666.
    QTest::newRow("too tall: shrinks to the available height") << QRect(0, 0, 1024, 700) << QSize(884, 738) << min
                                                               << QSize(0, 24) << QRect(70, 0, 884, 700);
    // The minimum plus the frame is 804x690, larger than 800x600 both ways, so the size stops
    // there and the corner goes to 0,0.
    QTest::newRow("smaller than the minimum: top-left kept on screen")
        << QRect(0, 0, 800, 600) << QSize(884, 738) << min << QSize(4, 24) << QRect(0, 0, 804, 690);
    QTest::newRow("second screen to the right") << QRect(1920, 0, 1280, 800) << QSize(884, 738) << min << QSize()
                                                << QRect(2118, 31, 884, 738);
}

void TstWindowPlacement::centredRule()
{
    QFETCH(QRect, available);
    QFETCH(QSize, wanted);
    QFETCH(QSize, minimum);
    QFETCH(QSize, frame);
    QFETCH(QRect, expected);
    QCOMPARE(TWindowPlacement::Centred(available, wanted, minimum, frame), expected);
}

void TstWindowPlacement::withinRule_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("saved"); // frame position, client size
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 1366, 768);
    QTest::newRow("inside: unchanged") << screen << QRect(100, 20, 900, 700) << QSize() << QRect(100, 20, 900, 700);
    // The size stays and the position moves back just far enough: 1366 - 900 = 466 and 768 - 700 =
    // 68.
    QTest::newRow("past the right and bottom: moved in")
        << screen << QRect(900, 300, 900, 700) << QSize() << QRect(466, 68, 900, 700);
    QTest::newRow("above and left of the screen: moved in")
        << screen << QRect(-300, -50, 900, 700) << QSize() << QRect(0, 0, 900, 700);
    QTest::newRow("left on a screen that is gone") << screen << QRect(3000, 1500, 900, 700) << QSize()
                                                   << QRect(466, 68, 900, 700);
    QTest::newRow("bigger than the screen: shrunk") << screen << QRect(0, 0, 1900, 1000) << QSize(0, 30)
                                                    << QRect(0, 0, 1366, 768);
    // The width fits after a move to 1024 - 1000 = 24. The height shrinks from 700 only to the
    // minimum of 666, which still exceeds 600, so the top goes to the edge.
    QTest::newRow("never below the minimum") << QRect(0, 0, 1024, 600) << QRect(50, 50, 1000, 700) << QSize()
                                             << QRect(24, 0, 1000, 666);
    QTest::newRow("below a top panel") << QRect(0, 32, 1280, 768) << QRect(10, 0, 884, 738) << QSize()
                                       << QRect(10, 32, 884, 738);
}

void TstWindowPlacement::withinRule()
{
    QFETCH(QRect, available);
    QFETCH(QRect, saved);
    QFETCH(QSize, frame);
    QFETCH(QRect, expected);
    QCOMPARE(TWindowPlacement::Within(available, saved, QSize(800, 666), frame), expected);
}

void TstWindowPlacement::firstStartFitsAndIsCentred()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    VERIFY_PLACED(main);
    QVERIFY(centred(main));
    QVERIFY(main.width() >= 800 && main.height() >= 666);
    // As designed where the screen has room: 884 wide, 30 pixels lower with small thumbnails.
    const QSize extra = main.frameGeometry().size() - main.size();
    if (available().width() >= 884 + extra.width() && available().height() >= 738 + extra.height())
        QCOMPARE(main.size(), QSize(884, 738));
}

void TstWindowPlacement::restoredWithinTheScreen_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("exact"); // fits the screen as saved, so comes back unchanged

    const QRect a = available();
    QTest::newRow("where it was left") << a.x() + 3 << a.y() + 2 << 800 << 666 << true;
    QTest::newRow("far off the screen") << a.right() + 2000 << a.bottom() + 900 << 850 << 700 << false;
    QTest::newRow("above the screen's top") << a.x() + 20 << a.y() - 400 << 820 << 680 << false;
    QTest::newRow("bigger than the screen") << a.x() << a.y() << 4000 << 3000 << false;
    QTest::newRow("smaller than the minimum") << a.x() << a.y() << 300 << 200 << false;
}

void TstWindowPlacement::restoredWithinTheScreen()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, exact);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    const QRect saved(x, y, width, height);
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), (geometryLine(saved) + QStringLiteral("\r\n")).toLatin1()));
    TMain &main = f.Show();
    VERIFY_PLACED(main);
    QVERIFY(main.width() >= 800 && main.height() >= 666);
    // Together with the line above, this pins the row of 300x200 to exactly 800x666, and keeps a
    // window from coming back larger than it was saved.
    QVERIFY(main.width() <= qMax(width, 800) && main.height() <= qMax(height, 666));
    const QSize extra = main.frameGeometry().size() - main.size();
    // A row marked exact may still not fit the screen of this run: saved 3 pixels from the left
    // and 800 wide, it leaves a screen 800 wide, and is then judged by the checks above alone.
    if (exact && available().contains(QRect(saved.topLeft(), saved.size() + extra))) {
        QCOMPARE(main.pos(), saved.topLeft());
        QCOMPARE(main.size(), saved.size());
    }
}

void TstWindowPlacement::rememberedWhenClosed()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    const QRect a = available();
    main.move(a.topLeft() + QPoint(1, 1));
    QTest::qWait(1);
    const QRect left(main.pos(), main.size());
    QVERIFY(main.close());
    const QStringList lines = f.Lines(QStringLiteral("peronik/peronik.ini"));
    QVERIFY2(lines.contains(geometryLine(left)), qPrintable(lines.join(u'|')));
    QVERIFY(!lines.contains(QStringLiteral("WindowMaximized=yes")));

    // The next start comes back there, within the screen.
    f.Main.reset();
    TMain &again = f.Show();
    VERIFY_PLACED(again);
    QCOMPARE(again.size(), left.size());
    // The position is compared only if the saved corner with the present frame lies on the screen;
    // elsewhere the placement rules may have moved the window.
    if (a.contains(again.frameGeometry()) && a.contains(QRect(left.topLeft(), again.frameGeometry().size())))
        QCOMPARE(again.pos(), left.topLeft());
}

void TstWindowPlacement::maximizedRemembersNoGeometry()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // A geometry line is there from the start, so the check after closing shows that it is
    // removed, not merely left unwritten.
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), "WindowGeometry=10,10,900,700\r\n"));
    TMain &main = f.Show();
    main.showMaximized();
    QTRY_VERIFY(main.isMaximized());
    QVERIFY(main.close());
    const QStringList lines = f.Lines(QStringLiteral("peronik/peronik.ini"));
    QVERIFY(lines.contains(QStringLiteral("WindowMaximized=yes")));
    QVERIFY2(!lines.join(u'|').contains(QStringLiteral("WindowGeometry")), qPrintable(lines.join(u'|')));

    f.Main.reset();
    TMain &again = f.Show();
    QVERIFY(again.isMaximized());
}

void TstWindowPlacement::bigThumbnailsKeepTheWindowOnScreen()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    // Pushed against the bottom edge, where 30 more pixels would leave the screen.
    const QRect a = available();
    // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 767 and a frame 700
    // high, y = 767 - 700 + 1 = 68 and the frame ends exactly at the edge.
    main.move(main.x(), a.bottom() - main.frameGeometry().height() + 1);
    main.ShowPage(2);
    auto *box = f.Find<QCheckBox>(QStringLiteral("cbBigThumbnail"));
    QVERIFY(box);
    const int before = main.height();
    // Clicked near the left end because a check box reacts on its mark and text, not on the empty
    // width beside them.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(box->isChecked());
    VERIFY_PLACED(main);
    const QSize extra = main.frameGeometry().size() - main.size();
    // Full growth is expected only where it fits: 676 + 30 + 24 of frame is 730, too much for a
    // height of 700, and then only the placement counts.
    if (before + 30 + extra.height() <= a.height())
        QCOMPARE(main.height(), before + 30);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    VERIFY_PLACED(main);
}

void TstWindowPlacement::otherWindowsFitAndAreCentred()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();

    // Declared after the fixture, so the dialog is destroyed before its parent window, which would
    // otherwise try to delete an object on the stack.
    TfrmAbout about(QStringLiteral("1.2.3"), &main);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    VERIFY_PLACED(about);
    QVERIFY(centred(about));
    about.close();

    TfrmUART uart(main.Settings(), &main);
    uart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&uart));
    VERIFY_PLACED(uart);
    QVERIFY(centred(uart));
    uart.close();

    TfrmKeyboard keyboard(&main); // 960 pixels wide: on a narrower screen its left edge stays reachable
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
    VERIFY_PLACED(keyboard);
    QVERIFY(centred(keyboard));
    keyboard.close();
}

void TstWindowPlacement::qtDialogsAreWatchedToo()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TMain &main = f.Show();
    // Set up on the application object before the box is shown, because the box is a plain Qt
    // class with no placement code of its own.
    TWindowPlacement::WatchAll(qApp);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Peronik"), QStringLiteral("Tekst komunikatu."),
                    QMessageBox::Ok, &main);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::qWait(10); // the box sizes itself while shown; its place is looked at again after that
    VERIFY_PLACED(box);
    QVERIFY(centred(box));
}

QTEST_MAIN(TstWindowPlacement)
#include "tst_window_placement.moc"
