/*
 * Drives the key binding page through simulated mouse and keyboard input and checks the result in
 * the widgets and in the saved file. Each test builds its own fixture, puts the binding file in
 * place or removes it, and only then shows the window and opens the control tab, so no state
 * passes from one test to the next. Helpers at the top do the clicking and read rows back as text.
 * Expected row numbers and texts all derive from one shared sample file, so a change to that
 * sample affects nearly every test.
 */
#include "MainWindowFixture.h"

#include "core/TUtil.h"
#include "ui/settings/TfrmKeyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// The page "Sterowanie" as a player uses it: find a binding by its description, change its keys,
// see conflicts, open the keyboard picture and save with the file's comments intact.
class TestKeyboardPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visitFillsGrid();
    void editAndSaveKeepsComments();
    void leavingDropsUnsavedChanges();
    void searchWrapsAround();
    void conflictsMarked();
    void keyboardWindowOnce();
    void noFile();
};

namespace {

const QByteArray KeyboardFile = "// przypisania klawiszy\r\n"
                                "\r\n"
                                "hornlow    a // Syrena niska\r\n"
                                "hornhigh  shift  a // Syrena wysoka\r\n"
                                "brakeincrease    num_5 // Hamulec zespolony: zwiekszenie\r\n"
                                "brakedecrease  ctrl shift b // Hamulec zespolony: zmniejszenie\r\n"
                                "sandbox  shift ctrl b // Piasecznica\r\n"
                                "// koniec\r\n";

// The settings button must be clicked first, as the tab bar belongs to the settings pages. The tab
// is looked up by its page widget, so its position may change without breaking the tests.
void openControlTab(MainWindowFixture &f)
{
    QTest::mouseClick(f.Find<QToolButton>(QStringLiteral("btnSettings")), Qt::LeftButton);
    auto *pages = f.Find<QTabWidget>(QStringLiteral("pcSettings"));
    QTabBar *bar = pages->tabBar();
    const int control = pages->indexOf(f.Find<QWidget>(QStringLiteral("tsControl")));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(control).center());
}

// Takes the first tab by position, unlike openControlTab, so index 0 must stay a page other than
// the control tab. The settings must already be open.
void openGeneralTab(MainWindowFixture &f)
{
    QTabBar *bar = f.Find<QTabWidget>(QStringLiteral("pcSettings"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
}

void clickRow(QTableWidget *grid, int row)
{
    // visualItemRect is in viewport coordinates, so a row scrolled out of view would put the click
    // outside the viewport. Column 3 is the description.
    grid->scrollToItem(grid->item(row, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 3)).center());
}

// Every cell must hold an item, even an unused key column, because the text is read without a null
// check.
QStringList gridRow(QTableWidget *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << grid->item(row, c)->text();
    return cells;
}

} // namespace

void TestKeyboardPage::visitFillsGrid()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("rx18_input-keyboard.ini"), KeyboardFile));
    f.Show();
    openControlTab(f);
    auto *grid = f.Find<QTableWidget>(QStringLiteral("KeysGrid"));
    QCOMPARE(grid->rowCount(), 5);
    QStringList header;
    for (int c = 0; c < 4; ++c)
        header << grid->horizontalHeaderItem(c)->text();
    QCOMPARE(header, (QStringList{QStringLiteral("Przycisk 1"), QStringLiteral("Przycisk 2"),
                                  QStringLiteral("Przycisk 3"), QStringLiteral("Opis funkcji")}));
    // The file has "shift  a", yet the grid puts the main key first and the modifier after it; the
    // unused third key stays empty.
    QCOMPARE(gridRow(grid, 1), (QStringList{QStringLiteral("a"), QStringLiteral("shift"), QString(),
                                            QStringLiteral("Syrena wysoka")}));
    // The first binding is shown in the three lists.
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbKey1"))->currentText(), QStringLiteral("a"));
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbKey2"))->currentText(), QString());

    // Row 3 comes from "ctrl shift b": b moves to the first list, and the modifiers follow in file
    // order.
    clickRow(grid, 3);
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbKey1"))->currentText(), QStringLiteral("b"));
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbKey2"))->currentText(), QStringLiteral("ctrl"));
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbKey3"))->currentText(), QStringLiteral("shift"));
}

void TestKeyboardPage::editAndSaveKeepsComments()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("rx18_input-keyboard.ini"), KeyboardFile));
    f.Show();
    openControlTab(f);
    auto *grid = f.Find<QTableWidget>(QStringLiteral("KeysGrid"));
    clickRow(grid, 2);
    auto *key1 = f.Find<QComboBox>(QStringLiteral("cbKey1"));
    QVERIFY(Gesture::Choose(key1, key1->findText(QStringLiteral("num_8"))));
    auto *key2 = f.Find<QComboBox>(QStringLiteral("cbKey2"));
    QVERIFY(Gesture::Choose(key2, key2->findText(QStringLiteral("ctrl"))));
    // The grid shows the new keys before anything is saved.
    QCOMPARE(gridRow(grid, 2).mid(0, 2), (QStringList{QStringLiteral("num_8"), QStringLiteral("ctrl")}));

    QTest::mouseClick(f.Find<QPushButton>(QStringLiteral("btnSaveKeyboard")), Qt::LeftButton);
    // Splitting on the full CR LF pair also checks the line endings: with bare line feeds the text
    // would stay in one piece and the comparisons below would fail.
    const QStringList lines = QString::fromLatin1(f.Read(QStringLiteral("rx18_input-keyboard.ini"))).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("// przypisania klawiszy"));
    QCOMPARE(lines.value(1), QString());
    // On saving the order turns round again: the grid's num_8, ctrl is written as ctrl, num_8,
    // with two spaces as separator. The description after the slashes is not compared.
    QVERIFY2(lines.value(4).startsWith(QStringLiteral("brakeincrease  ctrl  num_8 // ")), qPrintable(lines.value(4)));
    QCOMPARE(lines.value(7), QStringLiteral("// koniec"));
}

void TestKeyboardPage::leavingDropsUnsavedChanges()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("rx18_input-keyboard.ini"), KeyboardFile));
    f.Show();
    openControlTab(f);
    auto *grid = f.Find<QTableWidget>(QStringLiteral("KeysGrid"));
    auto *key1 = f.Find<QComboBox>(QStringLiteral("cbKey1"));
    // No row is clicked first: the first binding is already selected, so the choice lands in row
    // 0.
    QVERIFY(Gesture::Choose(key1, key1->findText(QStringLiteral("z"))));
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("z"));
    // Going to another tab and back without saving must bring back the file's key, a in place of
    // z. The same grid pointer is used afterwards, so the page has to refill its grid, not replace
    // it.
    openGeneralTab(f);
    openControlTab(f);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("a"));
}

void TestKeyboardPage::searchWrapsAround()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("rx18_input-keyboard.ini"), KeyboardFile));
    f.Show();
    openControlTab(f);
    auto *grid = f.Find<QTableWidget>(QStringLiteral("KeysGrid"));
    auto *edit = f.Find<QLineEdit>(QStringLiteral("edSearchKey"));
    auto *find = f.Find<QPushButton>(QStringLiteral("btnSearchKey"));
    // One letter is not enough to enable the search. The capitals also show that case is ignored,
    // since the descriptions have "Hamulec".
    QTest::keyClicks(edit, QStringLiteral("H"));
    QVERIFY(!find->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("AMULEC"));
    QVERIFY(find->isEnabled());
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(grid->currentRow(), 2);
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(grid->currentRow(), 3);
    QTest::mouseClick(find, Qt::LeftButton); // no more below: from the top again
    QCOMPARE(grid->currentRow(), 2);
    // A found row is selected as if clicked, so the key lists follow it.
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbKey1"))->currentText(), QStringLiteral("num_5"));
}

void TestKeyboardPage::conflictsMarked()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("rx18_input-keyboard.ini"), KeyboardFile));
    f.Show();
    openControlTab(f);
    auto *grid = f.Find<QTableWidget>(QStringLiteral("KeysGrid"));
    // "ctrl shift b" and "shift ctrl b" are the same combination.
    QVERIFY(grid->item(3, 3)->toolTip().contains(QStringLiteral("sandbox")));
    // Each tooltip names the command on the other side of the conflict. Row 0 stays unmarked
    // although row 1 also uses a, because shift makes that a different combination.
    QVERIFY(grid->item(4, 3)->toolTip().contains(QStringLiteral("brakedecrease")));
    QVERIFY(grid->item(0, 3)->toolTip().isEmpty());
    QCOMPARE(grid->item(3, 0)->background(), grid->item(4, 0)->background());
    QVERIFY(grid->item(3, 0)->background() != grid->item(0, 0)->background());

    clickRow(grid, 4);
    auto *key1 = f.Find<QComboBox>(QStringLiteral("cbKey1"));
    QVERIFY(Gesture::Choose(key1, key1->findText(QStringLiteral("p"))));
    // Changing one side must clear the mark on both, so the row that was not edited has to be
    // refreshed too.
    QVERIFY(grid->item(3, 3)->toolTip().isEmpty());
    QVERIFY(grid->item(4, 3)->toolTip().isEmpty());
}

void TestKeyboardPage::keyboardWindowOnce()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("rx18_input-keyboard.ini"), KeyboardFile));
    f.Show();
    openControlTab(f);
    auto *view = f.Find<QPushButton>(QStringLiteral("btnKeyboardView"));
    QVERIFY(view->isEnabled());
    QTest::mouseClick(view, Qt::LeftButton);
    QTest::mouseClick(view, Qt::LeftButton);
    QList<QWidget *> windows;
    // The window is searched for among the top-level widgets by object name; two presses must
    // leave one visible.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmKeyboard") && w->isVisible())
            windows << w;
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->windowTitle(), QStringLiteral("Wizualizacja klawiatury"));
    // Closing destroys it; the next press makes a new one.
    QPointer<QWidget> first = windows.first();
    first->close();
    // QPointer turns null when the widget is destroyed, and the check retries because deletion may
    // wait for the event loop.
    QTRY_VERIFY(first.isNull());
    QTest::mouseClick(view, Qt::LeftButton);
    QWidget *second = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmKeyboard"))
            second = w;
    QVERIFY(second && second->isVisible());
    second->close();
}

void TestKeyboardPage::noFile()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    // The result is ignored, so it does not matter whether the fixture had put a file there.
    // Without one the page must still open, with an empty grid and its controls disabled.
    QFile::remove(f.Path(QStringLiteral("rx18_input-keyboard.ini")));
    f.Show();
    openControlTab(f);
    QCOMPARE(f.Find<QTableWidget>(QStringLiteral("KeysGrid"))->rowCount(), 0);
    QVERIFY(!f.Find<QPushButton>(QStringLiteral("btnKeyboardView"))->isEnabled());
    QVERIFY(!f.Find<QComboBox>(QStringLiteral("cbKey1"))->isEnabled());
}

QTEST_MAIN(TestKeyboardPage)
#include "tst_keyboard_page.moc"
