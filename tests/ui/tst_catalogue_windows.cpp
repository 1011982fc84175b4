/*
 * Drives the vehicle search window and the livery base window of the catalogue browser with
 * simulated clicks and keys, then checks what they list and what changes in the main window. Each
 * test builds its own TFixture, opens the main window through OPEN or OPEN_SEARCH, and reaches
 * widgets by object name. Expected lists are read from the item models, so they depend on the
 * exact contents and order of the demo installation or the small catalogue. The layout tests
 * instead measure the widgets' geometry at two window sizes, first with the window's own texts and
 * then with lengthened ones.
 */
#include "MainWindowFixture.h"

#include "core/TTrain.h"
#include "core/TVehicle.h"
#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/browsers/TfrmSearch.h"
#include "ui/browsers/TfrmTextureBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// Both windows over the demo installation, or over the small catalogue of the logic tests.
class TFixture : public MainWindowFixture
{
public:
    // The demo is used as it stands. The small catalogue starts from an empty installation, and
    // the fixture folder is copied into it.
    explicit TFixture(bool smallCatalogue = false)
        : MainWindowFixture(smallCatalogue ? Installation::Empty : Installation::Demo)
    {
        if (smallCatalogue) {
            // The copy happens here, before Open() shows the main window. Paths are taken relative
            // to the fixture folder, so the subfolders keep their places inside the installation.
            const QString from = FixturePath(QStringLiteral("trainsets/catalogue_search"));
            QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                QFile f(file);
                m_copied = f.open(QIODevice::ReadOnly) && Write(QDir(from).relativeFilePath(file), f.readAll());
            }
        }
    }
    // Must come before any other use of the windows: it shows the main window and triggers the
    // action that leads to the catalogue page. It returns a bool instead of verifying, so that the
    // OPEN macro can end the test itself.
    bool Open()
    {
        if (!Valid() || !m_copied)
            return false;
        Show();
        Find<QAction>(QStringLiteral("actDepo"))->trigger();
        return true;
    }

    TCatalogueBrowser *Catalogue() const { return Main->Catalogue(); }
    // Searches only below the main window and gives null when the name or the type does not match.
    // The search and livery base windows are looked up with Windows() instead.
    template <class T> T *Named(const char *name) const { return Main->findChild<T *>(QLatin1String(name)); }

    // The windows of that name; deleted windows are gone first.
    static QList<QWidget *> Windows(const char *name)
    {
        // A widget closed with deletion pending stays among the top-level widgets until its
        // DeferredDelete event is delivered. Without this line a window just closed would still be
        // counted.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QWidget *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name))
                found << w;
        return found;
    }

    // Serves both for the first opening and for a repeated click. It gives null unless exactly one
    // such window exists, so a second copy fails the test just as a missing one does.
    TfrmSearch *OpenSearch() const
    {
        QTest::mouseClick(Named<QPushButton>("btnSearch"), Qt::LeftButton);
        const auto windows = Windows("frmSearch");
        return windows.size() == 1 ? qobject_cast<TfrmSearch *>(windows.first()) : nullptr;
    }
    // Through the livery list's menu item "Baza taboru".
    TfrmTextureBase *OpenTextureBase() const
    {
        // The item is looked up in the menu that really popped up over the list, so a menu that
        // does not open and an item that cannot be clicked both end in null.
        QMenu *menu = Gesture::ContextMenu(Named<QListWidget>("lbTextures"));
        if (!menu || !Gesture::ClickMenuItem(menu, menu->findChild<QAction *>(QStringLiteral("miDepo"))))
            return nullptr;
        const auto windows = Windows("frmTextureBase");
        return windows.size() == 1 ? qobject_cast<TfrmTextureBase *>(windows.first()) : nullptr;
    }

    // An empty string means that nothing is selected; otherwise it is the caption of the first
    // selected row.
    QString ChosenLivery() const
    {
        const auto selected = Named<QListWidget>("lbTextures")->selectedItems();
        return selected.isEmpty() ? QString() : selected.constFirst()->text();
    }

private:
    // Starts as true because the demo copies nothing and Open() must still let it through.
    bool m_copied = true;
};

// QVERIFY2 returns from the function it stands in, so this belongs directly in a test method. In a
// helper it would end only the helper, and the test would go on without a window.
#define OPEN(f) QVERIFY2((f).Open(), "the installation could not be opened")
// The demo open on the page "Magazyn" with the search window shown.
#define OPEN_SEARCH(f, search)                                                                                     \
    OPEN(f);                                                                                                       \
    TfrmSearch *search = (f).OpenSearch();                                                                         \
    QVERIFY(search)

// Gives null for an unknown name or a wrong type. The tests mostly use the result directly, so
// renaming a widget in a window means changing the name here too.
template <class T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// Reads the model and not the painted rows, so rows scrolled out of sight count too and the order
// is that of the model.
QStringList listTexts(const QAbstractItemView *view, int column = 0)
{
    QStringList texts;
    const QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, column).data().toString();
    return texts;
}

// Scrolling comes first, because the rectangle of a row out of sight lies outside the viewport and
// the click would miss it. The events go to the viewport, which is the widget that receives the
// mouse in an item view.
void clickRow(QAbstractItemView *view, int row, int column = 0, Qt::MouseButton button = Qt::LeftButton)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), button, {}, view->visualRect(index).center());
}

void doubleClickRow(QAbstractItemView *view, int row, int column = 0)
{
    // The single click scrolls the row into view and selects it, as a user's first press would.
    // The position for the double click is worked out only after that, since scrolling moves the
    // row.
    const QModelIndex index = view->model()->index(row, column);
    clickRow(view, row, column);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Gives the middle of a column's header in the coordinates of the header's viewport, scrolling
// included: a section starting at 100 and 60 wide gives x = 130. The middle keeps the press off
// the section borders, where a header can start a resize instead.
QPoint headerPoint(QTableView *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
}

// A check box reacts only on its indicator and caption. In a box stretched by its layout the
// centre may be empty space, so the click goes 8 pixels from the left edge.
void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Where a window's layout fails: widgets showing text without a name, cut short of their text,
// reaching out of their parent, or overlapping a named sibling.
QStringList layoutProblems(QWidget *window)
{
    QStringList problems;
    const auto widgets = window->findChildren<QWidget *>();
    // Qt gives its own inner widgets, such as the viewport of a scroll area, names that start with
    // "qt_". They are not part of the window's design and are left out.
    auto internal = [](const QWidget *w) { return w->objectName().startsWith(QLatin1String("qt_")); };
    for (QWidget *w : widgets) {
        // Visibility is asked relative to the window, so controls hidden in the present state,
        // such as the date pickers during a text search, are not measured. Widgets that are
        // windows of their own have no place in this layout.
        if (!w->isVisibleTo(window) || internal(w) || w->isWindow())
            continue;
        const auto *button = qobject_cast<QAbstractButton *>(w);
        if (button && button->text().isEmpty())
            continue; // a picture only, as the clear button of an edit
        // A header view is an item view too, but it is made by its table and has no name of its
        // own, so it must not be reported.
        const bool showsText = qobject_cast<QLabel *>(w) || button
                            || qobject_cast<QGroupBox *>(w) || qobject_cast<QComboBox *>(w)
                            || qobject_cast<QLineEdit *>(w) || qobject_cast<QDateEdit *>(w)
                            || (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QHeaderView *>(w));
        // The class name stands in for a missing object name, so that the report still points at
        // something.
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                        : w->objectName();
        if (showsText && w->objectName().isEmpty())
            problems << QStringLiteral("%1 has no name").arg(name);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A wrapping label gives way in height, so it is cut when it is lower than its text
            // needs at the present width. Any other label is cut when it is narrower than its
            // hint.
            const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                               : label->width() < label->sizeHint().width();
            if (cut)
                problems << QStringLiteral("%1 cut").arg(name);
        } else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)) {
            // The width must reach the full hint, which includes the caption, while the minimum is
            // enough for the height.
            if (w->width() < w->sizeHint().width() || w->height() < w->minimumSizeHint().height())
                problems << QStringLiteral("%1 cut").arg(name);
        } else if (qobject_cast<QGroupBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QDateEdit *>(w)) {
            // The content of an edit may be longer than the field and scrolls inside it, so only
            // the minimum size is required here.
            if (w->width() < w->minimumSizeHint().width() || w->height() < w->minimumSizeHint().height())
                problems << QStringLiteral("%1 cut").arg(name);
        }
        QWidget *parent = w->parentWidget();
        // The grandparent is a scroll area when the parent is its viewport. Content there may
        // rightly be larger than its parent, so its position is not checked.
        if (w->objectName().isEmpty() || !parent || qobject_cast<QAbstractScrollArea *>(parent->parentWidget()))
            continue;
        // Geometry is given in the parent's coordinates, hence the comparison with rect(), which
        // starts at 0,0, and not with the parent's own geometry.
        if (!parent->rect().contains(w->geometry()))
            problems << QStringLiteral("%1 out of its parent").arg(name);
        for (QObject *o : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(o);
            // Comparing the names reports a pair once: with "a" and "b" overlapping, only the turn
            // of "a" adds a line. Widgets that merely touch do not intersect.
            if (sibling && sibling != w && sibling->isVisibleTo(window) && !sibling->objectName().isEmpty()
                && !internal(sibling) && !sibling->isWindow() && sibling->geometry().intersects(w->geometry())
                && w->objectName() < sibling->objectName())
                problems << QStringLiteral("%1 overlaps %2").arg(name, sibling->objectName());
        }
    }
    return problems;
}

// Every text of the window made 40 % longer, as a translation may make it.
void lengthenTexts(QWidget *window)
{
    // Adding 4 before dividing by 5 rounds the 40 % up: 10 characters get (20 + 4) / 5 = 4 more,
    // one character gets 1, and an empty text stays empty. Nothing restores the old texts, so a
    // second call lengthens the already longer ones.
    auto longer = [](const QString &text) { return text + QString((text.size() * 2 + 4) / 5, QLatin1Char('m')); };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(longer(label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty())
            button->setText(longer(button->text()));
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            group->setTitle(longer(group->title()));
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, longer(combo->itemText(i)));
    }
}

// The window at the sizes the main window is used at, with its own texts and with longer ones.
void checkLayout(QWidget *window, const QString &shotName)
{
    // Pictures are saved only when this variable names a folder, and the checks do not depend on
    // them. A failed check here leaves only this function; QtTest records the failure and the
    // calling test goes on.
    const QString shots = qEnvironmentVariable("PERONIK_SHOTS");
    // The plain texts must come first, because lengthening is not undone.
    for (const bool longer : {false, true}) {
        if (longer)
            lengthenTexts(window);
        for (const QSize size : {QSize(800, 666), QSize(884, 768)}) {
            // The whole layout takes the new texts in at once, as it does before the next painting.
            QApplication::sendPostedEvents();
            window->layout()->activate();
            // Resizing only asks for the new size. The events processed next let the layout place
            // the widgets before they are measured.
            window->resize(size);
            QApplication::processEvents();
            const QString at = QStringLiteral("%1x%2%3").arg(size.width()).arg(size.height()).arg(longer ? " longer" : "");
            // A widget cannot be made smaller than its minimum size, so a layout that needs more
            // room than asked for shows up here as a different size.
            QVERIFY2(window->size() == size, qPrintable(at + QStringLiteral(": the window does not fit")));
            const QStringList problems = layoutProblems(window);
            QVERIFY2(problems.isEmpty(), qPrintable(at + QStringLiteral(": ") + problems.join(QStringLiteral("; "))));
            // The name holds the width but not the height, which is enough to tell the two sizes
            // apart, as in "search_800_longer.png".
            if (!shots.isEmpty())
                window->grab().save(QDir(shots).filePath(QStringLiteral("%1_%2%3.png")
                                                             .arg(shotName)
                                                             .arg(size.width())
                                                             .arg(longer ? "_longer" : "")));
        }
    }
}

} // namespace

// QtTest runs each private slot as a test. Since each makes its own fixture, none relies on
// windows or choices left by another.
class TestCatalogueWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchWindowOnce();
    void searchTyping();
    void searchKindsAndFilter();
    void searchClickShowsEntry();
    void searchDoubleClickReskins();
    void searchLayout();
    void textureBaseOnce();
    void textureBaseDoubleClick();
    void textureBaseFilters();
    void textureBaseSortAndMenu();
    void textureBasePictures();
    void textureBaseLayout();
    void textureBaseTypesInAnotherLanguage();
};

// At most one search window exists, and its choices live only as long as the window does.
void TestCatalogueWindows::searchWindowOnce()
{
    TFixture f;
    OPEN_SEARCH(f, search);
    QVERIFY(search->isVisible());
    QCOMPARE(search->windowTitle(), QStringLiteral("Szukanie pojazdu"));
    QCOMPARE(f.Catalogue()->SearchWindow(), search);
    // Shown again, not made again.
    search->showMinimized();
    QCOMPARE(f.OpenSearch(), search);
    QVERIFY(search->isVisible() && !search->isMinimized());
    // Closing destroys it; the next click makes a new one with fresh choices.
    QTest::keyClicks(child<QLineEdit>(search, "edText"), QStringLiteral("ev07"));
    search->close();
    // Windows() delivers the pending deletion, so the browser's own pointer is asked only after
    // this line.
    QVERIFY(TFixture::Windows("frmSearch").isEmpty());
    QVERIFY(!f.Catalogue()->SearchWindow());
    TfrmSearch *again = f.OpenSearch();
    QVERIFY(again);
    QCOMPARE(child<QLineEdit>(again, "edText")->text(), QString());
    QCOMPARE(child<QComboBox>(again, "cbSearchType")->currentIndex(), 0);
    QVERIFY(child<QRadioButton>(again, "rbAllTypes")->isChecked());
    // Both ends of a fresh date range are the same day.
    QCOMPARE(child<QDateEdit>(again, "dtRevStart")->date(), child<QDateEdit>(again, "dtRevEnd")->date());
}

// The list follows every key: nothing for one character, the matches from the second on.
void TestCatalogueWindows::searchTyping()
{
    TFixture f;
    OPEN_SEARCH(f, search);
    auto *text = child<QLineEdit>(search, "edText");
    auto *list = child<QListView>(search, "lbList");
    QTest::keyClicks(text, QStringLiteral("e"));
    QCOMPARE(listTexts(list), QStringList());
    QTest::keyClicks(text, QStringLiteral("v07"));
    // The comparison covers the order as well: "ev07-005" comes after "ev07-330", so the list is
    // not sorted by its text.
    QCOMPARE(listTexts(list), (QStringList{"ev07-101", "ev07-145 [EV07_145z]", "ev07-203", "ev07-330",
                                          "ev07-005 [EV07_005d]"}));
    // Three of the four characters go, leaving "e", which is again too short to search for.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Backspace);
    QCOMPARE(listTexts(list), QStringList());
    // Polish letters typed without their diacritics, in capitals.
    text->clear();
    QTest::keyClicks(text, QStringLiteral("WARS"));
    QCOMPARE(listTexts(list), QStringList{"wrmnouz-wars"});
}

// Covers the search kinds and the vehicle type filter together: a change of either refreshes the
// list without typing again.
void TestCatalogueWindows::searchKindsAndFilter()
{
    TFixture f;
    OPEN_SEARCH(f, search);
    auto *kind = child<QComboBox>(search, "cbSearchType");
    auto *text = child<QLineEdit>(search, "edText");
    auto *list = child<QListView>(search, "lbList");
    // The kinds are chosen by index below, so one added or removed would shift them; the count and
    // the last caption catch that.
    QCOMPARE(kind->count(), 9);
    QCOMPARE(kind->itemText(8), QStringLiteral("Stacji macierzystej"));

    QVERIFY(Gesture::Choose(kind, 2)); // "Operatora": the whole name
    QTest::keyClicks(text, QStringLiteral("pkp inter"));
    // Part of an operator's name finds nothing. Only the completed "pkp intercity" matches.
    QCOMPARE(listTexts(list), QStringList());
    QTest::keyClicks(text, QStringLiteral("city"));
    QCOMPARE(listTexts(list).size(), 10);
    // Of the 10 entries found, 4 are electric locomotives and 4 are wagons, so the other 2 pass
    // neither filter.
    QTest::mouseClick(child<QRadioButton>(search, "rbElectric"), Qt::LeftButton);
    QCOMPARE(listTexts(list), (QStringList{"ep09-012", "ep09-047", "ev07-101", "ev07-145 [EV07_145z]"}));
    QTest::mouseClick(child<QRadioButton>(search, "rbWagons"), Qt::LeftButton);
    QCOMPARE(listTexts(list), (QStringList{"111a-pkp-b", "111a-ic-b [B_111a_IC_nr]", "112a-ic-a", "wrmnouz-ic"}));

    // "Roku rewizji": the date pickers in place of the text.
    QVERIFY(Gesture::Choose(kind, 5));
    auto *dates = child<QWidget>(search, "pnlDate");
    QVERIFY(dates->isVisible());
    QVERIFY(!text->isVisible() && !child<QLabel>(search, "lbSearch")->isVisible());
    QVERIFY(!child<QLabel>(search, "lbExample")->isVisible());
    QCOMPARE(listTexts(list), QStringList()); // the pickers start at one day
    // The demo writes its revisions year first: none is a date, all count as day zero.
    child<QDateEdit>(search, "dtRevStart")->setDate(QDate(1899, 12, 30));
    QVERIFY(listTexts(list).contains(QStringLiteral("wrmnouz-ic")));
    QVERIFY(!listTexts(list).contains(QStringLiteral("ev07-101"))); // the wagons filter stays
    // Day zero is 30 December 1899, so 1 January 1900 is day 2, and a range starting there leaves
    // out the entries counted as day zero.
    child<QDateEdit>(search, "dtRevStart")->setDate(QDate(1900, 1, 1));
    QCOMPARE(listTexts(list), QStringList());

    // The text typed earlier was only hidden, not cleared, and is searched for again under the new
    // kind.
    QVERIFY(Gesture::Choose(kind, 0));
    QVERIFY(!dates->isVisible() && text->isVisible());
    QCOMPARE(listTexts(list), QStringList()); // "pkp intercity" is no texture name
}

// A click shows the entry in the catalogue browser with the model that matched.
void TestCatalogueWindows::searchClickShowsEntry()
{
    TFixture f;
    OPEN_SEARCH(f, search);
    auto *text = child<QLineEdit>(search, "edText");
    auto *list = child<QListView>(search, "lbList");
    QTest::keyClicks(text, QStringLiteral("ev07-145"));
    QCOMPARE(listTexts(list).size(), 1);
    clickRow(list, 0);
    // Type, model and livery are separate controls in the browser. The click has to set all three
    // to the same entry.
    QCOMPARE(f.Named<QComboBox>("cbTypes")->currentText(), QStringLiteral("Elektrowozy"));
    QCOMPARE(f.Named<QComboBox>("cbModels")->currentText(), QStringLiteral("EV07_145"));
    QCOMPARE(f.ChosenLivery(), QStringLiteral("ev07-145"));

    // Found by its second model: that model is shown.
    QVERIFY(Gesture::Choose(child<QComboBox>(search, "cbSearchType"), 6));
    text->clear();
    QTest::keyClicks(text, QStringLiteral("EV07P"));
    QCOMPARE(listTexts(list), QStringList{"ev07-203"});
    clickRow(list, 0);
    QCOMPARE(f.Named<QComboBox>("cbModels")->currentText(), QStringLiteral("EV07P_203"));
    QCOMPARE(f.ChosenLivery(), QStringLiteral("ev07-203"));
    // The index counts from 0, so 1 is the second model of the livery.
    QCOMPARE(f.Catalogue()->ModelIndex(), 1);
}

// A double click does what a double click on the livery list does: the selected vehicle takes it.
void TestCatalogueWindows::searchDoubleClickReskins()
{
    TFixture f;
    OPEN(f);
    // A vehicle must be selected before the double click, or there would be nothing to take the
    // livery.
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    auto *trains = f.Named<QListWidget>("lbTrains2");
    QVERIFY(trains->count() > 0);
    Gesture::ClickRow(trains, 0);
    const int vehicle = f.Main->SelVehicle();
    // Checked before the index is used below, where a negative value cast to size_t would become a
    // huge one.
    QVERIFY(vehicle >= 0);
    TfrmSearch *search = f.OpenSearch();
    QVERIFY(search);
    QTest::keyClicks(child<QLineEdit>(search, "edText"), QStringLiteral("ev07-330"));
    doubleClickRow(child<QListView>(search, "lbList"), 0);
    QCOMPARE(f.Main->Train()->Vehicles[size_t(vehicle)].Texture->Plik, QStringLiteral("ev07-330"));
    QVERIFY(search->isVisible()); // the search stays open for the next vehicle
}

// Checks the window in both of its states, since hidden widgets are skipped: first with the text
// field and a filled list, then with the date pickers in its place.
void TestCatalogueWindows::searchLayout()
{
    TFixture f;
    OPEN_SEARCH(f, search);
    QTest::keyClicks(child<QLineEdit>(search, "edText"), QStringLiteral("ev07"));
    checkLayout(search, QStringLiteral("search"));
    QVERIFY(Gesture::Choose(child<QComboBox>(search, "cbSearchType"), 5));
    checkLayout(search, QStringLiteral("search_dates"));
}

// As with the search window, a second opening gives the same window, while closing and opening
// again starts afresh with the first type and the first sort column.
void TestCatalogueWindows::textureBaseOnce()
{
    TFixture f;
    OPEN(f);
    TfrmTextureBase *base = f.OpenTextureBase();
    QVERIFY(base);
    QCOMPARE(base->windowTitle(), QStringLiteral("Baza taboru"));
    QCOMPARE(f.OpenTextureBase(), base);
    auto *types = child<QListWidget>(base, "lbTypes");
    QCOMPARE(types->count(), 29);
    QCOMPARE(types->currentRow(), 0);
    auto *models = child<QTableView>(base, "sgModels");
    auto *grid = child<QTableView>(base, "sgDepo");
    // Only the first three models are compared. The names stand in column 1 of both tables.
    QCOMPARE(listTexts(models, 1).mid(0, 3), (QStringList{"EP09_012", "EP09_047", "ET22_1047"}));
    // The first model is already chosen on opening, so its liveries are shown without a click.
    QCOMPARE(listTexts(grid, 1), QStringList{"ep09-012"});
    QCOMPARE(grid->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Data rewizji"));
    clickRow(models, 2);
    QCOMPARE(listTexts(grid, 1), QStringList{"et22-1047"});
    // With 29 types the rows run from 0 to 28, so this is the last one.
    Gesture::ClickRow(types, 28); // "Inne"
    QCOMPARE(types->item(28)->text(), QStringLiteral("Inne"));
    QCOMPARE(listTexts(models, 1), QStringList{"r_zgarniacz_PLK"});

    base->close();
    QVERIFY(TFixture::Windows("frmTextureBase").isEmpty());
    TfrmTextureBase *again = f.OpenTextureBase();
    QVERIFY(again);
    QCOMPARE(child<QListWidget>(again, "lbTypes")->currentRow(), 0);
    QCOMPARE(again->SortColumn(), 0);
}

// A double click shows the livery in the catalogue browser and closes the window; without a
// livery row it does nothing.
void TestCatalogueWindows::textureBaseDoubleClick()
{
    TFixture f;
    OPEN(f);
    TfrmTextureBase *base = f.OpenTextureBase();
    QVERIFY(base);
    Gesture::ClickRow(child<QListWidget>(base, "lbTypes"), 2); // "Parowozy": none in the demo
    auto *grid = child<QTableView>(base, "sgDepo");
    QCOMPARE(grid->model()->rowCount(), 0);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // The count is still 1 after Windows() has delivered pending deletions, so the double click
    // did not close the window.
    QCOMPARE(TFixture::Windows("frmTextureBase").size(), 1);

    Gesture::ClickRow(child<QListWidget>(base, "lbTypes"), 6); // "Wagony B"
    auto *models = child<QTableView>(base, "sgModels");
    // Looked up by name so that the test does not depend on the model's place in the list. A
    // missing name gives -1, which the next check catches.
    const int row = int(listTexts(models, 1).indexOf(QStringLiteral("B_111a_IC")));
    QVERIFY(row >= 0);
    clickRow(models, row);
    // On the header: sorts first, then acts on the selected livery.
    QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, headerPoint(grid, 4));
    QCOMPARE(f.ChosenLivery(), QStringLiteral("111a-ic-b"));
    QCOMPARE(f.Named<QComboBox>("cbModels")->currentText(), QStringLiteral("B_111a_IC"));
    QVERIFY(TFixture::Windows("frmTextureBase").isEmpty());

    // The double click destroyed the window and its tables, so both pointers have to be fetched
    // again before further use.
    base = f.OpenTextureBase();
    QVERIFY(base);
    grid = child<QTableView>(base, "sgDepo");
    doubleClickRow(grid, 0, 5);
    QCOMPARE(f.ChosenLivery(), QStringLiteral("ep09-012"));
    QVERIFY(TFixture::Windows("frmTextureBase").isEmpty());
}

// Runs through the filters of the livery base on the small catalogue, where the expected rows are
// few. Checked filters apply together and stay in force when the type changes.
void TestCatalogueWindows::textureBaseFilters()
{
    TFixture f(true);
    OPEN(f);
    f.Named<QAction>("actOpenDepo")->trigger();
    auto windows = TFixture::Windows("frmTextureBase");
    QCOMPARE(windows.size(), 1);
    QWidget *base = windows.first();
    auto *models = child<QTableView>(base, "sgModels");
    auto *grid = child<QTableView>(base, "sgDepo");
    QCOMPARE(listTexts(models, 1), (QStringList{"ET22_799", "ET22_1001", "ET22_zuraw"}));
    clickRow(models, 1);
    QCOMPARE(listTexts(grid, 1), (QStringList{"et22-1001", "et22-szary"}));

    // A checked text filter with an empty text lets nothing through.
    auto *texName = child<QCheckBox>(base, "cbTexName");
    clickBox(texName);
    QCOMPARE(listTexts(models, 1), QStringList());
    QCOMPARE(listTexts(grid, 1), QStringList());
    // One character does not refresh yet, the second does.
    auto *edit = child<QLineEdit>(base, "edTexName");
    QTest::keyClicks(edit, QStringLiteral("1"));
    QCOMPARE(listTexts(models, 1), QStringList());
    // "10" occurs in "et22-1001" but not in "et22-szary", so the model stays listed with just one
    // of its two liveries.
    QTest::keyClicks(edit, QStringLiteral("0"));
    QCOMPARE(listTexts(models, 1), QStringList{"ET22_1001"});
    QCOMPARE(listTexts(grid, 1), QStringList{"et22-1001"});
    clickBox(texName);
    QCOMPARE(listTexts(models, 1).size(), 3);
    // The model shown stays while the filters change.
    QCOMPARE(listTexts(grid, 1), (QStringList{"et22-1001", "et22-szary"}));

    // An unchecked filter's input changes nothing; a checked date picker refreshes at once.
    child<QLineEdit>(base, "edOperator")->setText(QStringLiteral("PKP Cargo"));
    QCOMPARE(listTexts(models, 1).size(), 3);
    auto *revEnd = child<QDateEdit>(base, "dtRevEnd");
    revEnd->setDate(QDate(2010, 1, 1));
    clickBox(child<QCheckBox>(base, "cbRevEnd"));
    // The model name now comes in lower case: "et22-1001" of 2015 falls out and "et22-szary"
    // remains. The comparison is case-sensitive, so this spelling is part of what is checked.
    QCOMPARE(listTexts(models, 1), (QStringList{"et22_1001", "ET22_zuraw"}));
    revEnd->setDate(QDate(2010, 5, 1));
    // Moving the end from 1 January to 1 May 2010 brings in ET22_799.
    QCOMPARE(listTexts(models, 1), (QStringList{"ET22_799", "et22_1001", "ET22_zuraw"}));
    // The operator typed while this filter was off takes effect now, on top of the date, and
    // leaves one model.
    clickBox(child<QCheckBox>(base, "cbOperator"));
    QCOMPARE(listTexts(models, 1), QStringList{"ET22_799"});

    Gesture::ClickRow(child<QListWidget>(base, "lbTypes"), 8); // "Wagony E"
    // Only the liveries up to 1 May 2010 of PKP Cargo: eaos-2 of the end of 2009.
    QCOMPARE(listTexts(models, 1), QStringList{"E_eaos"});
    QCOMPARE(listTexts(grid, 1), QStringList{"eaos-2"});
    // With the date filter off, "eaos-1" returns. The operator filter is still on, so both
    // liveries have passed it.
    clickBox(child<QCheckBox>(base, "cbRevEnd"));
    QCOMPARE(listTexts(models, 1), QStringList{"E_eaos"});
    QCOMPARE(listTexts(grid, 1), (QStringList{"eaos-1", "eaos-2"}));
}

void TestCatalogueWindows::textureBaseSortAndMenu()
{
    TFixture f(true);
    OPEN(f);
    f.Named<QAction>("actOpenDepo")->trigger();
    // value(0) gives null for an empty list, where first() would fail, so a missing window is
    // reported by the next check.
    auto *base = qobject_cast<TfrmTextureBase *>(TFixture::Windows("frmTextureBase").value(0));
    QVERIFY(base);
    auto *models = child<QTableView>(base, "sgModels");
    auto *grid = child<QTableView>(base, "sgDepo");
    clickRow(models, 1);
    QCOMPARE(listTexts(grid, 1), (QStringList{"et22-1001", "et22-szary"}));

    // A press on a header sorts by that column and marks it; the numbers follow the new order.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, headerPoint(grid, 5));
    // Sorting by this column reverses the two rows, which shows that the order really changed.
    QCOMPARE(base->SortColumn(), 5);
    QCOMPARE(listTexts(grid, 1), (QStringList{"et22-szary", "et22-1001"}));
    QCOMPARE(listTexts(grid, 0), (QStringList{"1.", "2."}));
    QCOMPARE(grid->model()->headerData(5, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
             QColor(Qt::yellow));
    // Only the sorted column carries a colour; the others return no value for that role.
    QVERIFY(!grid->model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).isValid());
    // The revision as written, day first: "12.03.2015" before "2008".
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::RightButton, {}, headerPoint(grid, 7));
    // The right button sorts too. The values are compared as text, so "1" precedes "2" although
    // 2015 is the later year.
    QCOMPARE(base->SortColumn(), 7);
    QCOMPARE(listTexts(grid, 1), (QStringList{"et22-1001", "et22-szary"}));
    // Another model keeps the sort column.
    clickRow(models, 0);
    QCOMPARE(base->SortColumn(), 7);

    // Back to the model with two liveries, because the steps below need a second row. Still sorted
    // by column 7, that row is "et22-szary".
    clickRow(models, 1);
    auto *menu = base->findChild<QMenu *>(QStringLiteral("pmMenu"));
    auto *copy = base->findChild<QAction *>(QStringLiteral("miCopy"));
    auto *openDir = base->findChild<QAction *>(QStringLiteral("miOpenDir"));
    QVERIFY(menu && copy && openDir);
    // The press with the right button notes the cell under it, and that text is what the copy item
    // puts on the clipboard.
    clickRow(grid, 1, 6, Qt::RightButton);
    QCOMPARE(base->Cell(), QStringLiteral("Kraków"));
    QCOMPARE(Gesture::ContextMenu(grid, grid->visualRect(grid->model()->index(1, 6)).center()), menu);
    QVERIFY(copy->isVisible() && openDir->isVisible());
    QVERIFY(Gesture::ClickMenuItem(menu, copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Kraków"));

    // A press on the header points at no cell, so the copy item is hidden there while the folder
    // item stays.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::RightButton, {}, headerPoint(grid, 1));
    QCOMPARE(Gesture::ContextMenu(grid->horizontalHeader(), headerPoint(grid, 1)), menu);
    QVERIFY(!copy->isVisible());
    QVERIFY(Gesture::ClickMenuItem(menu, openDir));
    QCOMPARE(f.Desktop.Explored.size(), 1);
    // The recorded path may use backslashes on Windows, so it is converted before the comparison.
    QCOMPARE(QDir::fromNativeSeparators(f.Desktop.Explored.first()), f.Path(QStringLiteral("dynamic/PKP/ET22")));

    // Without model rows the folder item is hidden.
    Gesture::ClickRow(child<QListWidget>(base, "lbTypes"), 2);
    QCOMPARE(Gesture::ContextMenu(models, QPoint(5, 5)), menu);
    QVERIFY(!openDir->isVisible());
    // No item was clicked, so the menu is still open and has to be closed here.
    Gesture::CloseMenu(menu);
}

// Each mini picture is read once; painting again takes them from memory.
void TestCatalogueWindows::textureBasePictures()
{
    TFixture f(true);
    OPEN(f);
    f.Named<QAction>("actOpenDepo")->trigger();
    auto *base = qobject_cast<TfrmTextureBase *>(TFixture::Windows("frmTextureBase").value(0));
    QVERIFY(base);
    Gesture::ClickRow(child<QListWidget>(base, "lbTypes"), 8); // "Wagony E": E_eaos and E_eaos_2
    auto *grid = child<QTableView>(base, "sgDepo");
    QCOMPARE(listTexts(grid, 2), (QStringList{"E_eaos", "E_eaos_2"}));
    // Grabbing paints the rows at once, without waiting for the event loop, and painting is what
    // loads the pictures.
    grid->viewport()->grab();
    QCOMPARE(base->CachedPictures(), 2);
    QCOMPARE(base->RowPicture(1).size(), QSize(12, 4));
    // With the file gone, a second reading would fail. The same size after the next painting
    // therefore shows that the picture came from memory.
    QFile::remove(f.Path(QStringLiteral("textures/mini/E_eaos_2.bmp")));
    grid->viewport()->grab();
    QCOMPARE(base->CachedPictures(), 2);
    QCOMPARE(base->RowPicture(1).size(), QSize(12, 4));
    // A livery without a picture of its own is drawn with "other.bmp".
    Gesture::ClickRow(child<QListWidget>(base, "lbTypes"), 1);
    QCOMPARE(listTexts(grid, 2), QStringList{""});
    grid->viewport()->grab();
    // The two earlier pictures are kept when the type changes, so the substitute makes 3.
    QCOMPARE(base->CachedPictures(), 3);
    QVERIFY(!base->RowPicture(0).isNull());
}

// A single pass is enough, as this test has no second state of the window to check.
void TestCatalogueWindows::textureBaseLayout()
{
    TFixture f;
    OPEN(f);
    TfrmTextureBase *base = f.OpenTextureBase();
    QVERIFY(base);
    checkLayout(base, QStringLiteral("texture_base"));
}

// Type captions of a language file longer than the Polish ones: the list is as wide as they need.
void TestCatalogueWindows::textureBaseTypesInAnotherLanguage()
{
    TFixture f;
    OPEN(f);
    const QString types = QStringLiteral("Elektrische Lokomotiven mit langem Namen|Triebwagen|Wagen");
    // The file has to exist and the language has to be set before the window is made. The three
    // bytes in front are the UTF-8 byte order mark, and the bars separate the captions.
    QVERIFY(f.Write(QStringLiteral("peronik/lang-xx.txt"),
                    "\xEF\xBB\xBF" + QStringLiteral("[frmTextureBase]\r\nRolling stock\r\nlbTypes.Items.Text=%1\r\n")
                                          .arg(types).toUtf8()));
    f.Util().Lang = QStringLiteral("xx");
    TfrmTextureBase *base = f.OpenTextureBase();
    QVERIFY(base);
    auto *list = child<QListWidget>(base, "lbTypes");
    // Three rows instead of the usual 29 show that the captions came from the file.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), types.section(u'|', 0, 0));
    const int widest = list->fontMetrics().horizontalAdvance(list->item(0)->text());
    // The viewport is compared, not the list, because the frame and a scroll bar take their share
    // of the list's width.
    QVERIFY2(list->viewport()->width() >= widest,
             qPrintable(QStringLiteral("%1 px for %2 px").arg(list->viewport()->width()).arg(widest)));
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in a source file, so its generated moc code is included below it.
QTEST_MAIN(TestCatalogueWindows)
#include "tst_catalogue_windows.moc"
