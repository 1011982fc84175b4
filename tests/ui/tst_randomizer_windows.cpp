// "Losuj tekstury" with its options window "Zmiana tekstur" and the rules editor "Reguły losowania
// tekstur", driven offscreen over the installation of tests/fixtures/trainsets/randomizer.
#include "MainWindowFixture.h"

#include "core/TRandom.h"
#include "core/TUtil.h"
#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/editor/TfrmRules.h"
#include "ui/editor/TfrmTexRandomizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// The fixture installation with the main window shown on the page "Start" and the scenario
// "losowanie" chosen: "Os1" [EV09, 111a of 2010, 112a of 2011, B10] and "EZT1" [ED72 ra, rb].
class TFixture : public MainWindowFixture
{
public:
    // The base starts from an empty installation and the test tree is copied into its root
    // afterwards. A constructor cannot return a result, so a failed copy is kept in m_copied and
    // makes Open() return false. Files that have to exist at start-up, such as an extra scenario
    // or a language file, are written between construction and Open().
    TFixture() : MainWindowFixture(Installation::Empty)
    {
        m_copied = CopyTree(FixturePath(QStringLiteral("trainsets/randomizer")), Root);
    }

    // Call this before using the main window, and check its result: false means that the fixture,
    // the copy or the selection failed. The two rows required at the end are the two trainsets of
    // the scenario, so later tests may rely on rows 0 and 1.
    bool Open()
    {
        if (!Valid() || !m_copied)
            return false;
        Show();
        // What the start-up check says of this bare installation is not the business of these tests.
        Desktop.Messages.clear();
        return SelectNode(QStringLiteral("losowanie")) && Find<QListWidget>("lbTrains")->count() == 2;
    }

    template <typename T> T *Find(const char *name) const { return Main->findChild<T *>(QLatin1String(name)); }
    TScenario *SCN() const { return Main->SCN(); }
    // Skins in vehicle order, as a copy, so a list taken before a draw can be compared with one
    // taken after it. The index is not checked and has to name an existing trainset.
    QStringList Skins(int train) const
    {
        QStringList skins;
        for (const TVehicle &v : SCN()->Trains[size_t(train)]->Vehicles)
            skins << v.ReplacableSkin;
        return skins;
    }

    // The rules editor over the catalogue browser of the main window, shown.
    std::unique_ptr<TfrmRules> OpenRules()
    {
        auto window = std::make_unique<TfrmRules>(Util(), Data(), *Main->Catalogue());
        window->show();
        // Null when the window is not exposed in time, in which case the local pointer destroys it
        // on return. Callers therefore test the pointer before using it. The rules file has to be
        // written before this call, as the tests expect its rows right after opening.
        return QTest::qWaitForWindowExposed(window.get()) ? std::move(window) : nullptr;
    }

    // Clicks "Losuj tekstury"; handle gets the options window while it is open and ends it.
    bool Randomize(const std::function<void(TfrmTexRandomizer &)> &handle)
    {
        bool opened = false;
        // Queued before the click because the click does not return while the modal window is
        // open. The timer fires inside the event loop of that window, which is the one moment when
        // it can be handled.
        QTimer::singleShot(0, Main.get(), [&] {
            if (auto *window = qobject_cast<TfrmTexRandomizer *>(QApplication::activeModalWidget())) {
                opened = true;
                handle(*window);
                // A QVERIFY that fails inside handle leaves just that function, so the window may
                // still be open here. Without this the modal loop would go on and the click below
                // would never return.
                if (window->isVisible())
                    window->reject();
            }
        });
        QTest::mouseClick(Find<QToolButton>("btnRandomTex"), Qt::LeftButton);
        return opened;
    }

private:
    bool m_copied = true;
};

// The counterpart of TFixture::Find for windows other than the main one. It gives null for an
// unknown name or a wrong type, and the tests dereference the result directly.
template <typename T> T *child(QWidget &window, const char *name) { return window.findChild<T *>(QLatin1String(name)); }

// A click on a box's indicator, as a user would tick it.
void clickBox(QAbstractButton *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Selecting everything first makes the digits replace the old number instead of being added to it.
// The box has to be enabled, since a disabled widget takes no key events.
void retype(QSpinBox *box, int value)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
}

QStringList rows(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList items(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// One "name=text" entry for each button, such as "btn0=111A", in child order and not by position
// on the screen. Taking direct children alone keeps out buttons nested deeper in the scrolled
// widget.
QStringList buttonCaptions(QWidget &window)
{
    QStringList captions;
    auto *box = child<QScrollArea>(window, "sbButtons");
    for (const QPushButton *b : box->widget()->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
        captions << b->objectName() + u'=' + b->text();
    return captions;
}

// Every widget showing text at 40 % longer texts: nothing cut, nothing overlapping its siblings,
// the window within the smallest main window.
void checkRoomForLongerTexts(QDialog &window)
{
    // The integer division rounds down and the added 1 makes even the shortest text grow:
    // "Dopasuj" with 7 characters gets 7 * 2 / 5 + 1 = 3 more and ends at 10.
    for (QLabel *label : window.findChildren<QLabel *>())
        label->setText(label->text() + QString(label->text().size() * 2 / 5 + 1, u'x'));
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        button->setText(button->text() + QString(button->text().size() * 2 / 5 + 1, u'x'));
    // Combo boxes are not among the widgets measured below, but their longer items can widen the
    // layout and so count towards the size of the window.
    for (QComboBox *box : window.findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, box->itemText(i) + QString(box->itemText(i).size() * 2 / 5 + 1, u'x'));
    // New texts only mark the layout as outdated. It has to be recalculated and the pending events
    // delivered first, or the checks below would measure the geometry of the short texts.
    window.layout()->activate();
    QApplication::processEvents();
    // A failing check here returns from this helper alone. The test is marked as failed, but its
    // caller goes on.
    QVERIFY2(window.width() <= 800 && window.height() <= 666, qPrintable(QStringLiteral("%1x%2").arg(window.width()).arg(window.height())));

    // The rules editor's name buttons show model names, which are not translated, in a box that scrolls.
    const QWidget *names = window.findChild<QWidget *>(QStringLiteral("sbButtons"));
    QList<QWidget *> texts;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // isVisibleTo asks whether the widget would show if the window did, so widgets hidden on
        // purpose are left out without depending on the state of the window itself.
        if (!w->isVisibleTo(&window) || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)))
            continue;
        // The pointer is null in a window without such a box, and then nothing is left out.
        if (names && names->isAncestorOf(w))
            continue;
        texts << w;
        const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
        QVERIFY2(!w->objectName().isEmpty(), qPrintable(QStringLiteral("unnamed widget with text ") + name));
        QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(name + QStringLiteral(" is cut")));
        // Widgets can have different parents, so their own coordinates cannot be compared.
        // Everything is converted to those of the window.
        const QRect inWindow(w->mapTo(&window, QPoint()), w->size());
        QVERIFY2(window.rect().contains(inWindow), qPrintable(name + QStringLiteral(" leaves the window")));
    }
    // Starting k at i + 1 tests each pair once and no widget against itself. Widgets that merely
    // touch pass: a rectangle at x 0 with width 10 covers 0 to 9 and does not intersect one
    // starting at 10.
    for (int i = 0; i < texts.size(); ++i)
        for (int k = i + 1; k < texts.size(); ++k) {
            const QRect a(texts[i]->mapTo(&window, QPoint()), texts[i]->size());
            const QRect b(texts[k]->mapTo(&window, QPoint()), texts[k]->size());
            QVERIFY2(!a.intersects(b), qPrintable(texts[i]->objectName() + QStringLiteral(" overlaps ") + texts[k]->objectName()));
        }
}

} // namespace

// Qt Test runs each private slot as a test of its own. Each builds its own TFixture, so files,
// windows, messages and answers do not carry over. The random generator is a single shared
// instance, so tests that draw seed it before each draw.
class TestRandomizerWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void actionFollowsTheList();
    void optionsWindow();
    void optionsWindowSpeaksTheLanguage();
    void dopasujRandomizesAndKeepsTheRow();
    void closingWithoutDopasujChangesNothing();
    void chosenOptionsAreUsed();
    void rulesEditorOpensFromOptions();
    void rulesShownAndButtons();
    void addModelsFromCatalogueTypes();
    void removeNameAfterTheClick();
    void firstRuleWithoutFile();
    void saveWritesCommentsAndQuotes();
    void failedSaveReported();
    void roomForLongerTexts();
};

void TestRandomizerWindows::actionFollowsTheList()
{
    TFixture f;
    // The scenario is written before Open() so that it is there when the main window starts and
    // can be selected by its name later.
    REQUIRE_FIXTURE(f);
    // A scenario whose only trainset has nobody to drive it lists nothing.
    QVERIFY(f.Write(QStringLiteral("scenery/pusty.scn"),
                    "//$n Pusty\r\nFirstInit\r\ntrainset T tor 0 0\r\n"
                    " node -1 0 w dynamic osobowe\\b10 b10-01 b10 0 nobody 3 enddynamic\r\nendtrainset\r\n"));
    QVERIFY(f.Open());
    auto *action = f.Find<QAction>("actRandomTex");
    auto *button = f.Find<QToolButton>("btnRandomTex");
    QCOMPARE(button->text(), QStringLiteral("Losuj tekstury"));
    QVERIFY(WaitUntilIdle());
    QVERIFY(action->isEnabled());
    QVERIFY(button->isEnabled());
    QVERIFY(f.SelectNode(QStringLiteral("pusty")));
    QCOMPARE(f.Find<QListWidget>("lbTrains")->count(), 0);
    QVERIFY(WaitUntilIdle());
    QVERIFY(!action->isEnabled());
    QVERIFY(!button->isEnabled());
    // Going back to the first scenario shows that the action is switched in both directions and
    // does not stay off after one empty list.
    QVERIFY(f.SelectNode(QStringLiteral("losowanie")));
    QVERIFY(WaitUntilIdle());
    QVERIFY(action->isEnabled());
}

// Nearly all checks run in the function given to Randomize, while the window is open. A failed one
// leaves that function, Randomize closes the window, and the final check of opened covers the case
// where no window came up at all.
void TestRandomizerWindows::optionsWindow()
{
    TFixture f;
    QVERIFY(f.Open());
    const bool opened = f.Randomize([](TfrmTexRandomizer &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Zmiana tekstur"));
        QVERIFY(w.isModal());
        auto *era = child<QLabel>(w, "lbEra");
        QCOMPARE(era->text(), QStringLiteral("EPOKA"));
        QVERIFY(era->font().bold());
        QVERIFY(era->alignment() & Qt::AlignHCenter);
        auto *revDiff = child<QCheckBox>(w, "chRevDiff");
        auto *age = child<QSpinBox>(w, "seTexAgeDiff");
        auto *own = child<QRadioButton>(w, "rbTextureRevYear");
        auto *user = child<QRadioButton>(w, "rbUserYear");
        auto *year = child<QSpinBox>(w, "seYear");
        auto *archival = child<QCheckBox>(w, "chWithoutArchival");
        QCOMPARE(revDiff->text(), QStringLiteral("Różnica rewizji nie większa niż"));
        QCOMPARE(own->text(), QStringLiteral("względem daty rewizji obecnej tekstury"));
        QCOMPARE(user->text(), QStringLiteral("względem roku:"));
        QCOMPARE(archival->text(), QStringLiteral("Nie losuj tekstur oznaczonych jako archiwalne"));
        QCOMPARE(child<QPushButton>(w, "btnRules")->text(), QStringLiteral("Ustaw reguły losowania"));
        QCOMPARE(child<QLabel>(w, "lbTestVersion")->text(), QStringLiteral("Wersja testowa- mogą wystąpić błędy."));
        QVERIFY(child<QLabel>(w, "lbTestVersion")->font().italic());
        QCOMPARE(child<QPushButton>(w, "btnOK")->text(), QStringLiteral("Dopasuj"));
        // The first six controls on pnlEra, in that order from top to bottom.
        QWidget *panel = child<QWidget>(w, "pnlEra");
        // The four controls that stand below one another. The two number boxes are missing here
        // because they stand beside their captions and are compared by x further down.
        const QList<QWidget *> order{era, revDiff, own, user};
        // The casts give all elements one type, without which the loop could not deduce the type
        // of its list.
        for (QWidget *c : {static_cast<QWidget *>(era), static_cast<QWidget *>(revDiff), static_cast<QWidget *>(age),
                           static_cast<QWidget *>(own), static_cast<QWidget *>(user), static_cast<QWidget *>(year)})
            QVERIFY2(panel->isAncestorOf(c), qPrintable(c->objectName()));
        for (int i = 1; i < order.size(); ++i)
            QVERIFY(order[i - 1]->mapTo(&w, QPoint()).y() < order[i]->mapTo(&w, QPoint()).y());
        QVERIFY(age->mapTo(&w, QPoint()).x() > revDiff->mapTo(&w, QPoint()).x());
        QVERIFY(year->mapTo(&w, QPoint()).x() > user->mapTo(&w, QPoint()).x());

        // Initial state and bounds.
        QVERIFY(revDiff->isChecked() && own->isChecked() && !user->isChecked() && archival->isChecked());
        QCOMPARE(age->value(), 3);
        QCOMPARE(age->minimum(), 2);
        QCOMPARE(age->maximum(), 8);
        QCOMPARE(year->value(), 2018);
        QCOMPARE(year->minimum(), 1950);
        QCOMPARE(year->maximum(), 2050);
        QVERIFY(age->isEnabled() && !year->isEnabled());

        // Unticking the condition disables only the number beside it.
        clickBox(revDiff);
        // Two independent rules are checked from here: the age box follows the tick, the year box
        // follows the choice of "względem roku:". The year is switched on while the tick is off,
        // which shows that neither depends on the other. Choosing the other radio button unticks
        // this one and switches the year off again.
        QVERIFY(!age->isEnabled());
        QVERIFY(own->isEnabled() && user->isEnabled());
        clickBox(user);
        QVERIFY(year->isEnabled());
        clickBox(revDiff);
        QVERIFY(age->isEnabled());
        clickBox(own);
        QVERIFY(!year->isEnabled());
        w.reject();
    });
    QVERIFY(opened);
}

// Under another language the options window takes its section of that language's file when it opens.
void TestRandomizerWindows::optionsWindowSpeaksTheLanguage()
{
    TFixture f;
    // Both files have to exist before Open(), since the language is already set when the main
    // window starts.
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), "lang=en\r\n"));
    // The text begins with a UTF-8 byte order mark. The line without a key below the section name
    // supplies the window title, while the others address a control and its caption by name.
    QVERIFY(f.Write(QStringLiteral("peronik/lang-en.txt"),
                    "\xEF\xBB\xBF[frmTexRandomizer]\r\nNew liveries\r\nbtnOK.Caption=Match\r\n"
                    "rbUserYear.Caption=against the year:\r\n"));
    QVERIFY(f.Open());
    // Filled while the window is open and compared after it has closed, so a mismatch ends the
    // test itself and not just the inner function.
    QString title, ok, year;
    QVERIFY(f.Randomize([&](TfrmTexRandomizer &w) {
        title = w.windowTitle();
        ok = child<QPushButton>(w, "btnOK")->text();
        year = child<QRadioButton>(w, "rbUserYear")->text();
    }));
    QCOMPARE(title, QStringLiteral("New liveries"));
    QCOMPARE(ok, QStringLiteral("Match"));
    QCOMPARE(year, QStringLiteral("against the year:"));
    // The section translates the title and two captions only. Leaving out the other controls must
    // not lead to a message.
    QVERIFY(f.Desktop.Messages.isEmpty());
}

void TestRandomizerWindows::dopasujRandomizesAndKeepsTheRow()
{
    TFixture f;
    QVERIFY(f.Open());
    auto *list = f.Find<QListWidget>("lbTrains");
    // The second row is chosen on purpose: a list that fell back to its first row after being
    // filled again would pass unnoticed with row 0.
    Gesture::ClickRow(list, 1);
    QCOMPARE(f.Main->SelTrain(), 1);
    const QStringList before = f.Skins(0);
    bool changed = false;
    // A draw may pick the skins already in use, so up to ten seeds are tried until one changes the
    // trainset. Fixed seeds keep the run repeatable.
    for (int seed = 1; seed <= 10 && !changed; ++seed) {
        TRandom::instance().Seed(quint64(seed));
        QVERIFY(f.Randomize([](TfrmTexRandomizer &w) { QTest::mouseClick(child<QPushButton>(w, "btnOK"), Qt::LeftButton); }));
        const QStringList after = f.Skins(0);
        QCOMPARE(after.size(), 4);
        // The window opens with a difference of 3 years around the texture's own revision. For the
        // 111a of 2010 that spans 2007 to 2013, so 111a-x14, 4 years away, must not appear.
        // Keeping the present skin is allowed.
        QVERIFY2(QStringList({QStringLiteral("111a-x07"), QStringLiteral("111a-x10"), QStringLiteral("111a-x13")}).contains(after[1]),
                 qPrintable(after[1]));
        changed = after != before;
        // The list is filled again with the same row selected and its trainset shown.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(f.Main->SelTrain(), 1);
        QCOMPARE(f.Find<QListWidget>("lbTrains2")->currentRow(), 1);
    }
    QVERIFY(changed);
    QVERIFY2(f.Desktop.Messages.isEmpty(), qPrintable(f.Desktop.Messages.join(QLatin1Char('|'))));
}

void TestRandomizerWindows::closingWithoutDopasujChangesNothing()
{
    TFixture f;
    QVERIFY(f.Open());
    auto *list = f.Find<QListWidget>("lbTrains");
    Gesture::ClickRow(list, 1);
    // Both trainsets are joined into one list, so a change in either shows, whichever row is
    // selected.
    const QStringList before = f.Skins(0) + f.Skins(1);
    for (int seed = 1; seed <= 5; ++seed) {
        // Several seeds are used because a single unwanted draw could happen to return the old
        // skins and hide itself.
        TRandom::instance().Seed(quint64(seed));
        QVERIFY(f.Randomize([](TfrmTexRandomizer &w) { QTest::keyClick(&w, Qt::Key_Escape); }));
        QCOMPARE(f.Skins(0) + f.Skins(1), before);
    }
    // The list is filled again all the same, with the row kept.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(f.Main->SelTrain(), 1);
}

void TestRandomizerWindows::chosenOptionsAreUsed()
{
    TFixture f;
    QVERIFY(f.Open());
    // Around 2014 at most 1 year: the 111a of 2010 can only become the one of 2013 or of 2014, and
    // archival liveries are allowed but none lies in that window.
    for (int seed = 1; seed <= 6; ++seed) {
        TRandom::instance().Seed(quint64(seed));
        QVERIFY(f.Randomize([](TfrmTexRandomizer &w) {
            retype(child<QSpinBox>(w, "seTexAgeDiff"), 2);
            QTest::keyClick(child<QSpinBox>(w, "seTexAgeDiff"), Qt::Key_Down);
            // This has to come before the year is typed, because the year box is disabled until
            // its radio button is chosen. The age box needs no such step, as its tick is set from
            // the start.
            clickBox(child<QRadioButton>(w, "rbUserYear"));
            retype(child<QSpinBox>(w, "seYear"), 2014);
            clickBox(child<QCheckBox>(w, "chWithoutArchival"));
            // Read before "Dopasuj" is clicked, so a mismatch here points to the window and not to
            // the draw that follows.
            const TTexRandomizerOptions o = w.Options();
            QVERIFY(o.RevDiff && o.UserYear && !o.WithoutArchival);
            QCOMPARE(o.TexAgeDiff, 2); // the spin box stops at its lower bound
            QCOMPARE(o.Year, 2014);
            QTest::mouseClick(child<QPushButton>(w, "btnOK"), Qt::LeftButton);
        }));
        const QString wagon = f.Skins(0).value(1);
        // With a difference of 2 around 2014 the range is 2012 to 2016. The present livery of 2010
        // lies outside it, so unlike with the initial options the wagon has to change on the very
        // first draw. Should the trainset have no second vehicle, value(1) gives an empty string
        // and the check fails.
        QVERIFY2(wagon == QLatin1String("111a-x13") || wagon == QLatin1String("111a-x14"), qPrintable(wagon));
    }
}

void TestRandomizerWindows::rulesEditorOpensFromOptions()
{
    TFixture f;
    QVERIFY(f.Open());
    QString title;
    QStringList shownRows;
    QVERIFY(f.Write(QStringLiteral("peronik/reguly.txt"), "111a,112a\r\n"));
    QVERIFY(f.Randomize([&](TfrmTexRandomizer &w) {
        // The same technique as in Randomize, one level deeper: the timer is queued first, then
        // the click opens a second modal window whose event loop runs it. Rejecting the editor
        // lets the click return.
        QTimer::singleShot(0, &w, [&] {
            if (auto *rules = qobject_cast<TfrmRules *>(QApplication::activeModalWidget())) {
                title = rules->windowTitle();
                shownRows = rows(child<QListWidget>(*rules, "lbRules"));
                rules->reject();
            }
        });
        QTest::mouseClick(child<QPushButton>(w, "btnRules"), Qt::LeftButton);
        QVERIFY(w.isVisible()); // back in the options window
        w.reject();
    }));
    QCOMPARE(title, QStringLiteral("Reguły losowania tekstur"));
    // Each name in a row is preceded by a space, the first one too. The empty string is the row
    // that starts a new rule.
    QCOMPARE(shownRows, (QStringList{QStringLiteral(" 111a 112a"), QString()}));
}

void TestRandomizerWindows::rulesShownAndButtons()
{
    TFixture f;
    QVERIFY(f.Open());
    QVERIFY(f.Write(QStringLiteral("peronik/reguly.txt"), "# komentarz\r\n112a,111a\r\n113a\r\n"));
    std::unique_ptr<TfrmRules> rules = f.OpenRules();
    QVERIFY(rules);
    TfrmRules &w = *rules;
    auto *list = child<QListWidget>(w, "lbRules");
    // The comment is no rule; names come back sorted; the last row starts a new rule.
    QCOMPARE(rows(list), (QStringList{QStringLiteral(" 111a 112a"), QStringLiteral(" 113a"), QString()}));
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 20);
    // The single-name rule is clicked first, so the second click has to replace its button and not
    // merely add to it. The captions are in capitals although the rows show the names in small
    // letters.
    Gesture::ClickRow(list, 1);
    QCOMPARE(buttonCaptions(w), QStringList{QStringLiteral("btn0=113A")});
    Gesture::ClickRow(list, 0);
    QCOMPARE(buttonCaptions(w), (QStringList{QStringLiteral("btn0=111A"), QStringLiteral("btn1=112A")}));
    auto *first = child<QPushButton>(w, "btn0");
    QVERIFY(first->width() >= 50);
    // The layout places new buttons in a later pass of the event loop, so their positions are
    // awaited and not read at once.
    QTRY_VERIFY(first->mapTo(&w, QPoint()).x() < child<QPushButton>(w, "btn1")->mapTo(&w, QPoint()).x());

    // The type and model boxes start with the catalogue browser's items.
    auto *types = child<QComboBox>(w, "cbTypes");
    QCOMPARE(types->count(), f.Main->Catalogue()->TypeItems().size());
    QCOMPARE(types->currentIndex(), 0);
    QCOMPARE(types->itemText(0), QStringLiteral("Elektrowozy"));
    QCOMPARE(types->maxVisibleItems(), 16);
    const QStringList models = items(child<QComboBox>(w, "cbModels"));
    QVERIFY(!models.isEmpty());
    QCOMPARE(models, f.Main->Catalogue()->ModelItems());
    QCOMPARE(child<QComboBox>(w, "cbModels")->maxVisibleItems(), 16);
}

void TestRandomizerWindows::addModelsFromCatalogueTypes()
{
    TFixture f;
    QVERIFY(f.Open());
    QVERIFY(f.Write(QStringLiteral("peronik/reguly.txt"), "112a,111a\r\n"));
    std::unique_ptr<TfrmRules> rules = f.OpenRules();
    QVERIFY(rules);
    TfrmRules &w = *rules;
    auto *types = child<QComboBox>(w, "cbTypes");
    auto *models = child<QComboBox>(w, "cbModels");
    auto *add = child<QPushButton>(w, "btnAdd");
    QCOMPARE(add->text(), QStringLiteral("Dodaj do reguły"));
    QCOMPARE(child<QPushButton>(w, "btnSave")->text(), QStringLiteral("Zapisz reguły"));

    // The models of category A, sorted; of the multiple units only the parts that come first.
    QVERIFY(Gesture::Choose(types, int(tyA)));
    QCOMPARE(items(models), (QStringList{QStringLiteral("111a"), QStringLiteral("112a"), QStringLiteral("112e"), QStringLiteral("999x")}));
    QCOMPARE(models->currentIndex(), 0);
    QVERIFY(Gesture::Choose(types, int(tyEZT)));
    QCOMPARE(items(models), (QStringList{QStringLiteral("ed59"), QStringLiteral("ed72ra"), QStringLiteral("en57ra")}));

    // Without a model to add the button is off.
    QVERIFY(Gesture::Choose(types, int(tyPAROWOZ)));
    QCOMPARE(models->count(), 0);
    QVERIFY(!add->isEnabled());

    // Added at its sorted place.
    QVERIFY(Gesture::Choose(types, int(tyA)));
    // Index 3 is "999x" in the list checked above. No rule has been clicked yet, and the name goes
    // to the first one.
    QVERIFY(Gesture::Choose(models, 3));
    QTest::mouseClick(add, Qt::LeftButton);
    auto *list = child<QListWidget>(w, "lbRules");
    QCOMPARE(rows(list).first(), QStringLiteral(" 111a 112a 999x"));
    QCOMPARE(buttonCaptions(w).size(), 3);
    // Twice: refused with the message.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(f.Desktop.Messages, QStringList{QStringLiteral("Taki pojazd jest już w tej regule.")});
    QCOMPARE(rows(list).first(), QStringLiteral(" 111a 112a 999x"));

    // The empty last row becomes a rule; no new empty row is offered.
    Gesture::ClickRow(list, 1);
    // Index 0 is "111a", which the first rule already holds. Duplicates are refused within one
    // rule only, so the second rule may take it.
    QVERIFY(Gesture::Choose(models, 0));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(rows(list), (QStringList{QStringLiteral(" 111a 112a 999x"), QStringLiteral(" 111a")}));
    QCOMPARE(w.Rules().size(), 2);
}

void TestRandomizerWindows::removeNameAfterTheClick()
{
    TFixture f;
    QVERIFY(f.Open());
    QVERIFY(f.Write(QStringLiteral("peronik/reguly.txt"), "111a,112a\r\n113a\r\n114a,115a\r\n"));
    std::unique_ptr<TfrmRules> rules = f.OpenRules();
    QVERIFY(rules);
    TfrmRules &w = *rules;
    auto *list = child<QListWidget>(w, "lbRules");

    // "No" keeps the name.
    Gesture::ClickRow(list, 0);
    f.Desktop.Answers = {false};
    QTest::mouseClick(child<QPushButton>(w, "btn1"), Qt::LeftButton);
    QCOMPARE(f.Desktop.Questions, QStringList{QStringLiteral("Usunąć wybrany element reguły?")});
    // Removal happens after the click has returned, so the row is checked only after a short wait.
    // An immediate check would pass even if "No" removed the name a moment later.
    QTest::qWait(20);
    QCOMPARE(rows(list).first(), QStringLiteral(" 111a 112a"));

    // "Yes": the name goes once the click has returned.
    f.Desktop.Answers = {true};
    // A QPointer turns null when its object is destroyed, which lets the test tell "still there"
    // from "deleted" without touching a dead button. Deleting the button inside its own click
    // handler would destroy it while its code is running.
    QPointer<QPushButton> clicked = child<QPushButton>(w, "btn1");
    QTest::mouseClick(clicked, Qt::LeftButton);
    QVERIFY(clicked); // still there while its click is handled
    QTRY_COMPARE(rows(list).first(), QStringLiteral(" 111a"));
    QVERIFY(!clicked);
    QCOMPARE(buttonCaptions(w), QStringList{QStringLiteral("btn0=111A")});
    // The timer that carries out the delayed removal has to be stopped afterwards, or it would
    // fire again with nothing left to remove.
    QVERIFY(!child<QTimer>(w, "Timer")->isActive());

    // The only name of a rule: the row goes, the rule behind it keeps its names.
    Gesture::ClickRow(list, 1);
    f.Desktop.Answers = {true};
    QTest::mouseClick(child<QPushButton>(w, "btn0"), Qt::LeftButton);
    // Awaited as well, since removing a whole row is delayed in the same way.
    QTRY_COMPARE(rows(list), (QStringList{QStringLiteral(" 111a"), QStringLiteral(" 114a 115a"), QString()}));
}

void TestRandomizerWindows::firstRuleWithoutFile()
{
    TFixture f;
    QVERIFY(f.Open());
    std::unique_ptr<TfrmRules> rules = f.OpenRules();
    QVERIFY(rules);
    TfrmRules &w = *rules;
    auto *list = child<QListWidget>(w, "lbRules");
    // Without a rules file the editor still opens and offers just the row for a new rule.
    QCOMPARE(rows(list), QStringList{QString()});
    QVERIFY(Gesture::Choose(child<QComboBox>(w, "cbTypes"), int(tyB)));
    QVERIFY(Gesture::Choose(child<QComboBox>(w, "cbModels"), 0));
    QTest::mouseClick(child<QPushButton>(w, "btnAdd"), Qt::LeftButton);
    QCOMPARE(rows(list), QStringList{QStringLiteral(" b10")});
    f.Desktop.Answers = {true};
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
    QCOMPARE(f.Desktop.Questions.last(), QStringLiteral("Zapisać ustalone reguły?"));
    // Compared byte for byte, including the line end. The file did not exist before, so saving has
    // to create it.
    QCOMPARE(f.Read(QStringLiteral("peronik/reguly.txt")), QByteArray("b10\r\n"));
}

void TestRandomizerWindows::saveWritesCommentsAndQuotes()
{
    TFixture f;
    QVERIFY(f.Open());
    // Unsorted names, a comment after a rule and an empty line: each of them is treated
    // differently when the rules are shown and saved.
    const QByteArray old = "113a,112a\r\n# samochody\r\n\r\n";
    QVERIFY(f.Write(QStringLiteral("peronik/reguly.txt"), old));
    std::unique_ptr<TfrmRules> rules = f.OpenRules();
    QVERIFY(rules);
    TfrmRules &w = *rules;
    auto *list = child<QListWidget>(w, "lbRules");
    // The empty line is an empty row, the new-rule row follows it.
    QCOMPARE(rows(list), (QStringList{QStringLiteral(" 112a 113a"), QString(), QString()}));
    Gesture::ClickRow(list, 1);
    QVERIFY(Gesture::Choose(child<QComboBox>(w, "cbTypes"), int(tyCIEZAROWKA)));
    QCOMPARE(child<QComboBox>(w, "cbModels")->currentText(), QStringLiteral("star 266"));
    QTest::mouseClick(child<QPushButton>(w, "btnAdd"), Qt::LeftButton);
    // The first model of the type is taken without choosing it. It is added after "star 266" but
    // sorts before it, as the saved text below shows.
    QVERIFY(Gesture::Choose(child<QComboBox>(w, "cbTypes"), int(tySAMOCHOD)));
    QTest::mouseClick(child<QPushButton>(w, "btnAdd"), Qt::LeftButton);

    // "No": nothing written.
    f.Desktop.Answers = {false};
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
    QCOMPARE(f.Read(QStringLiteral("peronik/reguly.txt")), old);
    f.Desktop.Answers = {true};
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
    // Saving normalises the file: the comment moves to the top, names are sorted, a name
    // containing a space is quoted, and the empty last row leaves no line.
    QCOMPARE(f.Read(QStringLiteral("peronik/reguly.txt")), QByteArray("# samochody\r\n112a,113a\r\nfiat126,\"star 266\"\r\n"));
    QVERIFY(f.Desktop.Messages.isEmpty());

    // What the editor wrote, the randomizer reads as the same rule.
    TTexRandomizer randomizer(f.Util().Context(), f.Data());
    QCOMPARE(int(randomizer.TexStock.size()), 2);
    QCOMPARE(randomizer.TexStock[1].Stock, (QStringList{QStringLiteral("fiat126"), QStringLiteral("star 266")}));
}

void TestRandomizerWindows::failedSaveReported()
{
    TFixture f;
    QVERIFY(f.Open());
    QByteArray old = "111a,112a\r\n";
    QVERIFY(f.Write(QStringLiteral("peronik/reguly.txt"), old));
    std::unique_ptr<TfrmRules> rules = f.OpenRules();
    QVERIFY(rules);
    TfrmRules &w = *rules;
    auto *list = child<QListWidget>(w, "lbRules");
    Gesture::ClickRow(list, 0);
    QVERIFY(Gesture::Choose(child<QComboBox>(w, "cbTypes"), int(tyA)));
    // Adds "112e" and "999x", the last two models of this type. The text to be saved is then 21
    // bytes long against the 11 on disk, so an unchanged file cannot be mistaken for a successful
    // save.
    for (int i = 2; i < 4; ++i) {
        QVERIFY(Gesture::Choose(child<QComboBox>(w, "cbModels"), i));
        QTest::mouseClick(child<QPushButton>(w, "btnAdd"), Qt::LeftButton);
    }
    f.Desktop.Answers = {true};
    // Wrapped in a function so that WithWriteFailing can make the click while writing fails. The
    // answer set above confirms the question that saving asks.
    const auto save = [&] { QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton); };
    // False means that a failing write could not be arranged here, so the test is skipped and not
    // failed.
    if (!WithWriteFailing(f.Path(QStringLiteral("peronik/reguly.txt")), 8, save))
        QSKIP("no failing write on this system");
    QCOMPARE(f.Read(QStringLiteral("peronik/reguly.txt")), old);
    QCOMPARE(f.Desktop.Messages.size(), 1);
    // Only the beginning is compared, because the rest of the message may differ between systems.
    // The path is shown with a backslash on every platform.
    QVERIFY2(f.Desktop.Messages.first().startsWith(QStringLiteral("Nie udało się utworzyć pliku: peronik\\reguly.txt ")),
             qPrintable(f.Desktop.Messages.first()));
    QCOMPARE(f.Util().Log().last(), f.Desktop.Messages.first());
    // The editor stays open after a failed save, so the edited rules are not lost.
    QVERIFY(w.isVisible());
}

void TestRandomizerWindows::roomForLongerTexts()
{
    TFixture f;
    QVERIFY(f.Open());
    // The options window is checked over two sizes of the main window, while the limit in
    // checkRoomForLongerTexts stays the same for both.
    for (const QSize size : {QSize(800, 666), QSize(884, 768)}) {
        f.Main->resize(size);
        QVERIFY(f.Randomize([](TfrmTexRandomizer &w) {
            checkRoomForLongerTexts(w);
            w.reject();
        }));
    }
    QVERIFY(f.Write(QStringLiteral("peronik/reguly.txt"), "111a,112a,113a,A_112A,999x\r\n"));
    std::unique_ptr<TfrmRules> rules = f.OpenRules();
    QVERIFY(rules);
    TfrmRules &w = *rules;
    Gesture::ClickRow(child<QListWidget>(w, "lbRules"), 0);
    // Makes sure that the name buttons exist before the measuring starts. Their texts are
    // lengthened too, but they may exceed the visible part of their scrolling box.
    QCOMPARE(buttonCaptions(w).size(), 5);
    checkRoomForLongerTexts(w);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRandomizerWindows)
#include "tst_randomizer_windows.moc"
