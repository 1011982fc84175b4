// The keyboard window: its cap table, the lookup by name, framing the keys of a binding, the four
// combination buttons held down and released, the conflicts in red and the window itself.
#include "ui/settings/TfrmKeyboard.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Pixels are compared with these colours for exact equality, alpha included, so a blended edge
// pixel does not count as a frame.
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// Whether the 2-pixel frame of this colour runs along all four edges of the cap's rectangle: the
// pen is centred on the edge, so one of the two pixels nearest each edge's midpoint carries it.
bool framed(const QImage &image, const TKey &key, const QColor &colour)
{
    // For a cap at (87, 144) sized 39 x 39 the midpoints are x = 87 + 19 = 106 and y = 144 + 19 =
    // 163.
    const QRect r = key.Rect();
    const int midX = r.x() + r.width() / 2;
    const int midY = r.y() + r.height() / 2;
    auto either = [&](QPoint a, QPoint b) { return image.pixelColor(a) == colour || image.pixelColor(b) == colour; };
    // QRect::right() would give x + width - 1, one pixel short of the edge the pen is centred on.
    // Here the edge is x + width, so for that cap the pixels at 125 and 126 are tried.
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    // All four edges have to match, so a single line of the right colour beside the cap, such as
    // part of a neighbour's frame, is not taken for its own frame.
    return either({r.x() - 1, midY}, {r.x(), midY}) && either({right - 1, midY}, {right, midY})
           && either({midX, r.y() - 1}, {midX, r.y()}) && either({midX, bottom - 1}, {midX, bottom});
}

// A name's place in this list is the cap index used throughout the tests: "A" is 0, "0" is 26,
// "num_enter" is 51, "f1" is 52, "space" is 92. "shift", "ctrl" and "alt" stand twice, left key
// first (70 and 71, 72 and 73, 74 and 75). Inserting or moving a name shifts the expected indexes
// in all the data tables.
const char *const kOrder[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "num_0", "num_1", "num_2", "num_3",
    "num_4", "num_5", "num_6", "num_7", "num_8", "num_9", "num_*", "num_+", "num_-", "num_.", "num_/", "num_enter",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "f13", "f14", "f15", "f16",
    "numlock", "scrolllock", "shift", "shift", "ctrl", "ctrl", "alt", "alt", ";", "=", ",", "-", ".", "/", "\\",
    "]", "[", "'", "backspace", "tab", "enter", "pause", "capslock", "escape", "space", "pageup", "pagedown", "end",
    "home", "left", "up", "right", "down", "printscreen", "insert", "delete"};

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so every
// case starts with a new window, fresh counters and no frames. The window's two callbacks are
// replaced by lambdas with fixed answers that record their calls. Results are judged by reading
// the label's pixmap back and listing which caps carry a frame, so the tests follow what is drawn
// and not the window's inner state.
class TstKeyboardWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void window();
    void captions_data();
    void captions();
    void closingDestroys();
    void capsInOrder();
    void capRectangles_data();
    void capRectangles();
    void findKeyCap_data();
    void findKeyCap();
    void viewKeysFramesThoseCaps();
    void viewKeysStartsFromThePlainPicture();
    void combinationButtons_data();
    void combinationButtons();
    void conflictsInRed();

private:
    // Gives null when no child has this name and type. picture() dereferences the result at once,
    // so it needs the label to exist.
    template <typename T> T *find(const char *name) const { return m_window->findChild<T *>(QLatin1String(name)); }
    // Takes the pixmap's own pixels, not the label as it appears on screen, so cap coordinates
    // hold even where the window shows the picture scaled.
    QImage picture() const { return find<QLabel>("imKeyboard")->pixmap().toImage(); }
    // The caps framed in the colour, by list index.
    QList<int> framedCaps(const QColor &colour) const;
    // Lets an expected list be written inside QCOMPARE: a bare braced list would be split by the
    // macro at its commas.
    QList<int> indexes(std::initializer_list<int> list) const { return QList<int>(list); }

    // Turns null by itself when the window is destroyed, which closingDestroys() checks and
    // cleanup() depends on.
    QPointer<TfrmKeyboard> m_window;
    // The modes the window asked combinations for, in order of the calls.
    QStringList m_modes;
    // How often the window asked for the selected binding to be shown again. Direct calls of
    // ViewKeys() do not count here.
    int m_shown = 0;
};

void TstKeyboardWindow::init()
{
    // One test object serves all the cases, so what an earlier case recorded has to be dropped.
    m_modes.clear();
    m_shown = 0;
    m_window = new TfrmKeyboard;
    m_window->SetCombinationKeys([this](const QString &mode) {
        m_modes << mode;
        // The empty mode stands for keys without a modifier. "nokey" has no cap, so only "b" (1)
        // and "f5" (56) can be framed.
        if (mode.isEmpty())
            return QStringList{QStringLiteral("f5"), QStringLiteral("b"), QStringLiteral("nokey")};
        if (mode == QLatin1String("ctrl"))
            return QStringList{QStringLiteral("c"), QStringLiteral("num_enter")};
        if (mode == QLatin1String("shift"))
            return QStringList{QStringLiteral("d"), QStringLiteral("\\")};
        // Reached by any mode not handled above; the tests use it for "ctrl+shift".
        return QStringList{QStringLiteral("space")};
    });
    // As the main window does: released buttons show the selected binding again.
    m_window->SetOnShowSelected([this] {
        ++m_shown;
        m_window->ViewKeys(QStringLiteral("q"), QString(), QString());
    });
    m_window->show();
    // The tests read geometry and send mouse events, so they wait for the window to be on screen.
    // A failure here makes Qt Test skip the case.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// After closingDestroys() the pointer is already null, and deleting null does nothing.
void TstKeyboardWindow::cleanup() { delete m_window; }

// Tests every cap against one copy of the picture. The result runs in ascending index order,
// whatever order the keys were named in, so "f5", "b" comes back as {1, 56}. Two caps with the
// same rectangle, such as f13 and f16, would both be reported.
QList<int> TstKeyboardWindow::framedCaps(const QColor &colour) const
{
    const QImage image = picture();
    QList<int> found;
    for (int i = 0; i < m_window->Keys().size(); ++i)
        if (framed(image, m_window->Keys()[i], colour))
            found << i;
    return found;
}

void TstKeyboardWindow::window()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("frmKeyboard"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Wizualizacja klawiatury"));
    QVERIFY(m_window->isWindow());
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    const QRect available = m_window->screen()->availableGeometry();
    const QPoint centre = available.center();
    // The picture at its own 960 x 276 pixels where the screen has room for it; on a narrower screen
    // the window fits the screen and the picture is scaled, its proportions kept.
    QVERIFY(m_window->frameGeometry().width() <= available.width());
    // The window must be able to shrink to a screen 800 pixels wide with 16 pixels to spare.
    QVERIFY(m_window->minimumWidth() <= 800 - 16);
    QVERIFY(qAbs(m_window->geometry().center().x() - centre.x()) <= 4);
    QVERIFY(qAbs(m_window->geometry().center().y() - centre.y()) <= 4);

    auto *image = find<QLabel>("imKeyboard");
    QVERIFY(image);
    // Full size is expected only where 960 pixels and a 16-pixel reserve fit. The height of 344 is
    // the 276 of the picture plus 68 below it.
    if (available.width() >= 960 + 16) {
        QCOMPARE(m_window->size(), QSize(960, 344));
        QCOMPARE(image->geometry(), QRect(0, 0, 960, 276));
    } else {
        QVERIFY(m_window->width() < 960);
        QCOMPARE(image->width(), m_window->width());
        // A width of 784 gives 784 * 276 / 960 = 225 in whole numbers (225.4 exactly); one pixel
        // of difference is allowed for rounding.
        QVERIFY(qAbs(image->height() - image->width() * 276 / 960) <= 1);
    }
    // The caps are framed in the picture's own pixels, whatever size it is shown at.
    QCOMPARE(image->pixmap().size(), QSize(960, 276));
    QVERIFY(framedCaps(kLime).isEmpty());

    const auto groups = m_window->findChildren<QGroupBox *>();
    // captions() looks the group box up without a name and relies on there being just one.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first()->title(), QStringLiteral("Zobacz wykorzystane kombinacje"));
    QVERIFY(groups.first()->geometry().top() >= image->geometry().bottom());
    QVERIFY(m_window->rect().contains(groups.first()->geometry()));
}

void TstKeyboardWindow::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain") << "btnKeyPlain" << QStringLiteral("Zwykłe");
    QTest::newRow("ctrl") << "btnKeyCTRL" << QStringLiteral("Ctrl");
    QTest::newRow("shift") << "btnKeySHIFT" << QStringLiteral("Shift");
    QTest::newRow("ctrl+shift") << "btnKeyCTRLSHIFT" << QStringLiteral("Ctrl + Shift");
}

void TstKeyboardWindow::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto *button = m_window->findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    // Besides its text, the button must sit directly in the group box, not elsewhere in the
    // window.
    QCOMPARE(button->parentWidget(), m_window->findChild<QGroupBox *>());
    QVERIFY(button->isVisible());
}

void TstKeyboardWindow::closingDestroys()
{
    // Searches the application's living top-level widgets, hidden ones included, so a window
    // merely hidden by close() would still be found.
    auto named = [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("frmKeyboard"))
                return widget;
        // The cast gives both return statements the type QWidget *, as the lambda's deduced return
        // type requires.
        return static_cast<QWidget *>(nullptr);
    };
    // Shows that the search does find the open window; without this the null at the end would
    // prove nothing.
    QCOMPARE(named(), m_window.data());
    QVERIFY(m_window->close());
    // A deletion put off with deleteLater() waits for an event loop, and none runs between these
    // lines, so the posted deletion is carried out here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_window.isNull());
    QCOMPARE(named(), nullptr);
}

void TstKeyboardWindow::capsInOrder()
{
    QStringList expected;
    for (const char *name : kOrder)
        expected << QLatin1String(name);
    // Guards the expected table itself, so a name dropped from it is reported as such before the
    // lists are compared.
    QCOMPARE(expected.size(), 104);
    QStringList names;
    for (const TKey &key : m_window->Keys())
        names << key.ASCII;
    QCOMPARE(names, expected);
}

void TstKeyboardWindow::capRectangles_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::addColumn<QRect>("rect");
    // Each row holds a place in kOrder, the cap's key code and its rectangle in picture pixels.
    QTest::newRow("A") << 0 << 65 << QRect(87, 144, 39, 39);
    QTest::newRow("Q") << 16 << 81 << QRect(76, 103, 39, 39);
    QTest::newRow("Z") << 25 << 90 << QRect(108, 185, 39, 39);
    QTest::newRow("0 after 9 on the picture") << 26 << 48 << QRect(423, 61, 39, 40);
    QTest::newRow("num_4 a pixel higher") << 40 << 100 << QRect(787, 143, 40, 39);
    QTest::newRow("num_+ two rows high") << 47 << 107 << QRect(911, 103, 39, 80);
    QTest::newRow("num_enter without a code") << 51 << 0 << QRect(911, 185, 39, 80);
    QTest::newRow("f1 wider than f2") << 52 << 112 << QRect(95, 13, 40, 40);
    QTest::newRow("f2") << 53 << 113 << QRect(137, 13, 39, 40);
    QTest::newRow("f13 narrow") << 64 << 124 << QRect(628, 13, 14, 40);
    // The same rectangle as f13, so the two caps cannot be told apart by their frames.
    QTest::newRow("f16 on f13") << 67 << 127 << QRect(628, 13, 14, 40);
    QTest::newRow("numlock") << 68 << 144 << QRect(787, 62, 40, 39);
    QTest::newRow("left shift") << 70 << 160 << QRect(13, 185, 93, 39);
    QTest::newRow("right shift") << 71 << 161 << QRect(517, 185, 109, 39);
    QTest::newRow("right alt") << 75 << 165 << QRect(464, 226, 61, 39);
    QTest::newRow("backslash") << 82 << 220 << QRect(566, 103, 60, 39);
    QTest::newRow("enter") << 88 << 13 << QRect(537, 144, 89, 39);
    QTest::newRow("space") << 92 << 32 << QRect(178, 226, 284, 39);
    QTest::newRow("delete last") << 103 << 46 << QRect(645, 103, 39, 39);
}

void TstKeyboardWindow::capRectangles()
{
    QFETCH(int, index);
    QFETCH(int, code);
    QFETCH(QRect, rect);
    const TKey &key = m_window->Keys().at(index);
    QCOMPARE(key.Key, code);
    // The fields are compared one by one with the parts of the expected rectangle, so a failure
    // names the side that is off.
    QCOMPARE(key.Position, rect.topLeft());
    QCOMPARE(key.Width, rect.width());
    QCOMPARE(key.Height, rect.height());
}

void TstKeyboardWindow::findKeyCap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index"); // -1: no cap
    QTest::newRow("file's small letter") << "a" << 0;
    QTest::newRow("capital letter") << "A" << 0;
    // Two caps bear this name, at 70 and 71; the lookup has to return the first.
    QTest::newRow("shift is the left one") << "shift" << 70;
    QTest::newRow("ctrl is the left one") << "ctrl" << 72;
    QTest::newRow("alt is the left one") << "alt" << 74;
    QTest::newRow("any letter case") << "Num_Enter" << 51;
    QTest::newRow("backslash") << "\\" << 82;
    QTest::newRow("unknown") << "f17" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("blanks are not trimmed") << " a" << -1;
}

void TstKeyboardWindow::findKeyCap()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    const TKey *cap = m_window->FindKeyCap(name);
    // Pointers are compared, so the lookup must return the element of the window's own list and
    // not a copy, and null where no cap has the name.
    QCOMPARE(cap, index < 0 ? nullptr : &m_window->Keys()[index]);
}

void TstKeyboardWindow::viewKeysFramesThoseCaps()
{
    m_window->ViewKeys(QStringLiteral("a"), QStringLiteral("shift"), QStringLiteral("ctrl"));
    QCOMPARE(framedCaps(kLime), indexes({0, 70, 72}));
    // The unknown and the empty name frame nothing and raise no error. The frames of the previous
    // call, 0, 70 and 72, must be gone as well.
    m_window->ViewKeys(QStringLiteral("num_enter"), QStringLiteral("nokey"), QString());
    QCOMPARE(framedCaps(kLime), indexes({51}));
    QVERIFY(picture().pixelColor(m_window->Keys()[51].Rect().center()) != kLime); // a frame, not a filled cap
}

void TstKeyboardWindow::viewKeysStartsFromThePlainPicture()
{
    const QImage plain = picture();
    m_window->ViewKeys(QStringLiteral("z"), QString(), QString());
    // Makes sure a frame was drawn at all, so that the equality below means it was removed.
    QVERIFY(picture() != plain);
    m_window->ViewKeys(QString(), QString(), QString());
    // Three empty names frame no cap. Whole images are compared, so a single pixel left over from
    // Z's frame fails the test.
    QCOMPARE(picture(), plain);
}

void TstKeyboardWindow::combinationButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("caps");
    // The caps follow from the answers set in init(): "b" is 1 and "f5" is 56. They must be listed
    // in ascending order, as framedCaps() returns them.
    QTest::newRow("Zwykłe") << "btnKeyPlain" << QString() << QList<int>{1, 56};
    QTest::newRow("Ctrl") << "btnKeyCTRL" << "ctrl" << QList<int>{2, 51};
    QTest::newRow("Shift") << "btnKeySHIFT" << "shift" << QList<int>{3, 82};
    QTest::newRow("Ctrl + Shift") << "btnKeyCTRLSHIFT" << "ctrl+shift" << QList<int>{92};
}

void TstKeyboardWindow::combinationButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QFETCH(QList<int>, caps);
    auto *pushButton = m_window->findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    m_window->ViewKeys(QStringLiteral("q"), QString(), QString());
    QCOMPARE(framedCaps(kLime), indexes({16}));

    // Only the press is sent, so the button stays down while the next checks run.
    QTest::mousePress(pushButton, Qt::LeftButton);
    // Qt treats a null and an empty string as equal, so for the plain button either form passes.
    QCOMPARE(m_modes, QStringList{mode});
    QCOMPARE(framedCaps(kLime), caps); // the selected binding's Q is gone while the button is down
    QCOMPARE(m_shown, 0);

    QTest::mouseRelease(pushButton, Qt::LeftButton);
    // Releasing calls the other callback once, which frames Q (16) again, and asks for no further
    // combinations.
    QCOMPARE(m_shown, 1);
    QCOMPARE(framedCaps(kLime), indexes({16}));
    QCOMPARE(m_modes.size(), 1);
}

void TstKeyboardWindow::conflictsInRed()
{
    m_window->ViewKeys(QStringLiteral("a"), QStringLiteral("ctrl"), QString());
    m_window->ViewConflicts({QStringLiteral("a"), QStringLiteral("ctrl"), QString()});
    // Both named caps turn red and the empty third name adds none. They were lime just before, so
    // the next check shows that no lime is left on them.
    QCOMPARE(framedCaps(kRed), indexes({0, 72}));
    QVERIFY(framedCaps(kLime).isEmpty());
    // Showing a binding again has to clear the red frames, even on the very caps it frames in
    // lime.
    m_window->ViewKeys(QStringLiteral("a"), QStringLiteral("ctrl"), QString());
    QVERIFY(framedCaps(kRed).isEmpty());
    QCOMPARE(framedCaps(kLime), indexes({0, 72}));
}

QTEST_MAIN(TstKeyboardWindow)
#include "tst_keyboard_window.moc"
