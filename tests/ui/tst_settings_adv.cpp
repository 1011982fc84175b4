// The advanced settings window on a generated demo installation: opened by a right press on
// "Ustawienia", its controls mirroring the settings state both ways, the log view and the three
// bulk tools working on the trainset selected in the main window.
#include "MainWindowFixture.h"

#include "core/TData.h"
#include "core/TTrain.h"
#include "core/TUtil.h"
#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/main/TMain.h"
#include "ui/settings/TfrmSettingsAdv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <climits>

namespace {

// SelectTrainset compares the name of the selected trainset with this label, so a demo
// installation whose first trainset has changed makes SelectTrainset return false, before any tool
// is tried on the wrong vehicles.
const QString kTrainsetLabel = QStringLiteral("Os_91234");

// Drives the window through clicks and reads results back from the widgets, the settings state and
// the data. Find looks through the whole main window, InAdv only below the advanced window, which
// is itself a child of the main one.
class TFixture : public MainWindowFixture
{
public:
    using MainWindowFixture::MainWindowFixture;

    // The search goes through all levels of children and needs both the object name and the type T
    // to match; otherwise the result is null.
    template <typename T> T *Find(const char *name) const { return Main->findChild<T *>(QLatin1String(name)); }
    TfrmSettingsAdv *Adv() const { return Main->findChild<TfrmSettingsAdv *>(QStringLiteral("frmSettingsAdv")); }
    template <typename T> T *InAdv(const char *name) const { return Adv()->findChild<T *>(QLatin1String(name)); }
    TSettingsState &State() const { return Main->Settings().State(); }

    // The main window shown, the advanced window told how many processors there are.
    TfrmSettingsAdv *ShowMain(int processors = 4)
    {
        Show();
        Main->Settings().State().setCheck(TCtl::cbCloseApp, false);
        // The lambda keeps its own copy of the number because it is called after this function has
        // returned. It has to be in place before RightPressSettings: threadsMaximum shows that the
        // answer is used when the window opens.
        Adv()->ProcessorCount = [processors] { return processors; };
        return Adv();
    }

    // "demo_osobowy" chosen on the page "Magazyn" with its first trainset selected.
    bool SelectTrainset()
    {
        if (!SelectNode(QStringLiteral("demo_osobowy")))
            return false;
        Find<QAction>("actDepo")->trigger();
        auto *list2 = Find<QListWidget>("lbTrains2");
        // An empty list is reported as a failed selection, so no click is sent to a row that does
        // not exist.
        if (list2->count() == 0)
            return false;
        Gesture::ClickRow(list2, 0);
        // The null check comes first because a click that selects nothing leaves no trainset to
        // ask for its name.
        return Main->Train() && Main->Train()->TrainName == kTrainsetLabel;
    }

    // A right press on the main menu button "Ustawienia".
    void RightPressSettings() const
    {
        auto *button = Find<QToolButton>("btnSettings");
        QTest::mousePress(button, Qt::RightButton);
        QTest::mouseRelease(button, Qt::RightButton);
    }

    // Index 0 is the log, 1 the settings and 2 the tools, in the order that layout checks. The
    // page is changed by a click on its tab, so callers open the window first.
    void ShowPage(int index) const
    {
        QTabBar *bar = InAdv<QTabWidget>("pcAdv")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // Another livery of the coach "111a-ic-b" with the same mini picture and the models named.
    void AddLivery(const QString &plik, const QStringList &models)
    {
        // The loop below does not stop at a match, so the last texture with the wanted Plik would
        // be the one copied.
        TTexture *original = nullptr;
        for (const auto &t : Data().Textures)
            if (t->Plik == QLatin1String("111a-ic-b"))
                original = t.get();
        // A failure here leaves only this helper. The calling test runs on, although it is already
        // marked as failed.
        QVERIFY(original);
        auto t = std::make_unique<TTexture>(*original);
        // The ID is the index the new entry is about to get: with 20 textures present it becomes
        // 20. It is therefore taken before the push_back below.
        t->ID = int(Data().Textures.size());
        t->Plik = plik;
        // The copy brings the models of the original along; they are dropped so that the livery
        // has exactly the ones named by the caller.
        t->Models.clear();
        // Taking Mini from the first model of the original puts the new livery under the same
        // entry of "cbModels", where ChooseCoaches looks for it.
        for (const QString &model : models)
            t->Models.push_back({model, original->Models[0].Mini, {}, original->Models[0].Fiz});
        Data().Textures.push_back(std::move(t));
    }

    // The coaches of the mini "B_111a_IC" in the catalogue list; their liveries in list order.
    QStringList ChooseCoaches() const
    {
        // If one of the two choices fails, the list goes back empty, and the caller's comparison
        // with the expected liveries fails instead of reading rows of another model.
        QStringList liveries;
        if (!Gesture::Choose(Find<QComboBox>("cbTypes"), int(tyB)))
            return liveries;
        auto *models = Find<QComboBox>("cbModels");
        // MatchFixedString compares the whole text without regard to case, so the capitals used in
        // the combo box do not matter.
        if (!Gesture::Choose(models, models->findText(QStringLiteral("B_111a_IC"), Qt::MatchFixedString)))
            return liveries;
        auto *list = Find<QListWidget>("lbTextures");
        for (int row = 0; row < list->count(); ++row)
            liveries << list->item(row)->text();
        return liveries;
    }

    // The skins of the selected trainset from its first vehicle to its last, duplicates kept. A
    // trainset must be selected, since its vehicles are read without a check.
    QStringList Liveries() const
    {
        QStringList names;
        for (const TVehicle &v : Main->Train()->Vehicles)
            names << v.ReplacableSkin;
        return names;
    }
};

// A left click on the box's indicator, where a user clicks it.
void clickBox(QCheckBox *box)
{
    // The style knows where it draws the indicator, so the position is asked from it. A click in
    // the middle of the widget could miss, because a check box wider than its caption does not
    // react over its whole width.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

} // namespace

// Lets a list of check states travel through the test table as a column and come back through
// QFETCH. It has to stand at global scope and before the first use of that column type.
Q_DECLARE_METATYPE(Qt::CheckState)

class TstSettingsAdv : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order they are declared. Each test builds a fixture of its
    // own, so none relies on what an earlier one left behind.
    void openedByRightPress();
    void layout();
    // A slot with the suffix _data fills the table for the test of the same name, which then runs
    // once for each row with a new fixture.
    void checkBoxes_data();
    void checkBoxes();
    void editableListAndThreads();
    void threadsMaximum_data();
    void threadsMaximum();
    void ignoreIrrelevant();
    void ignoreIrrelevantFromFile();
    void logView();
    void logEndShownWhateverTheFont_data();
    void logEndShownWhateverTheFont();
    void clearLog();
    void toolsFollowSelection();
    void removeAllTrains_data();
    void removeAllTrains();
    void removeAllTrainsFault();
    void addVehicles_data();
    void addVehicles();
};

void TstSettingsAdv::openedByRightPress()
{
    TFixture f;
    REQUIRE_FIXTURE(f);
    TfrmSettingsAdv *adv = f.ShowMain();
    QVERIFY(adv);
    QVERIFY(!adv->isVisible());
    // The left button is tried first as a counter-check: only the right one may open the advanced
    // window.
    QTest::mouseClick(f.Find<QToolButton>("btnSettings"), Qt::LeftButton);
    QVERIFY(!adv->isVisible());

    f.RightPressSettings();
    QVERIFY(adv->isVisible());
    QVERIFY(!adv->isModal());
    QCOMPARE(adv->windowTitle(), QStringLiteral("Ustawienia zaawansowane"));
    QCOMPARE(f.InAdv<QTabWidget>("pcAdv")->currentWidget()->objectName(), QStringLiteral("tsLog"));

    // The window of the program's own does not count as another program: START stays available.
    QApplication::setActiveWindow(f.Main.get());
    const bool startBefore = f.StartButton()->isEnabled();
    // Without this check the comparison below would also pass if START had been disabled from the
    // beginning.
    QVERIFY(startBefore);
    QApplication::setActiveWindow(adv);
    QCOMPARE(f.StartButton()->isEnabled(), startBefore);

    // Closing only hides it; the next press shows the same window with the page left open.
    f.ShowPage(2);
    // Page 2 was chosen just before because it differs from the log page of the first opening.
    // Finding "tsTools" after reopening therefore proves that the page was kept and not reset.
    adv->close();
    QVERIFY(!adv->isVisible());
    f.RightPressSettings();
    QCOMPARE(f.Adv(), adv);
    QVERIFY(adv->isVisible());
    QCOMPARE(f.InAdv<QTabWidget>("pcAdv")->currentWidget()->objectName(), QStringLiteral("tsTools"));
}

void TstSettingsAdv::layout()
{
    TFixture f;
    REQUIRE_FIXTURE(f);
    TfrmSettingsAdv *adv = f.ShowMain();
    f.RightPressSettings();
    QCOMPARE(adv->size(), QSize(673, 313));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(adv->minimumSize(), adv->maximumSize());

    auto *pages = f.InAdv<QTabWidget>("pcAdv");
    QCOMPARE(pages->count(), 3);
    const QStringList captions{QStringLiteral("Dziennik zdarzeń"), QStringLiteral("Ustawienia zaawansowane"),
                               QStringLiteral("Narzędzia")};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pages->tabText(i), captions[i]);

    auto *log = f.InAdv<QPlainTextEdit>("meLog");
    QVERIFY(log->isReadOnly());
    QCOMPARE(log->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(f.InAdv<QPushButton>("btnClearLog")->text(), QStringLiteral("Wyczyść log"));

    const struct
    {
        const char *Name;
        const char *Caption;
        bool Tristate;
    } boxes[] = {{"chCompressTex", "Kompresja tekstur TGA", false},
                 {"chScaleSpeculars", "Skalowanie składowej specular", false},
                 {"chUseGLES", "Użyj OpenGL ES", true},
                 {"chShaderGamma", "Gamma w shaderach", true},
                 {"chMipmaps", "Mipmapy ekranów", true},
                 {"chIgnoreIrrevelant", "Nie wczytuj składów-dekoracji", false},
                 {"chGfxresourcemove", "Tryb konserwacji pamięci", false},
                 {"chGfxresourcesweep", "Usuwaj nieużywane tekstury z OpenGL", false}};
    for (const auto &b : boxes) {
        auto *box = f.InAdv<QCheckBox>(b.Name);
        // Names the missing box in the failure message and stops before the pointer is used.
        QVERIFY2(box, b.Name);
        // simplified() turns line breaks and runs of spaces into single spaces, so a caption
        // broken over two lines still matches.
        QCOMPARE(box->text().simplified(), QString::fromUtf8(b.Caption));
        QCOMPARE(box->isTristate(), b.Tristate);
    }
    auto *convert = f.InAdv<QComboBox>("cbConvertmodels");
    QVERIFY(convert->isEditable());
    QCOMPARE(convert->count(), 2);
    QCOMPARE(convert->itemText(0), QStringLiteral("0"));
    QCOMPARE(convert->itemText(1), QStringLiteral("143"));
    QVERIFY(f.InAdv<QSpinBox>("seThreads"));

    // The legend shows the three states and cannot be clicked.
    const struct
    {
        const char *Caption;
        Qt::CheckState State;
    } legend[] = {{"Opcja włączona", Qt::Checked},
                  {"Opcja wyłączona", Qt::Unchecked},
                  {"Opcja nieaktywna", Qt::PartiallyChecked}};
    auto *panel = f.InAdv<QWidget>("pnlLegend");
    // Disabling the panel disables the boxes inside it, which is what keeps the samples from being
    // clicked.
    QVERIFY(!panel->isEnabled());
    // The samples are compared with the table by position, so the order in which the panel holds
    // its children is part of the check. The same goes for the tool buttons further down.
    const QList<QCheckBox *> samples = panel->findChildren<QCheckBox *>();
    QCOMPARE(samples.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(samples[i]->text(), QString::fromUtf8(legend[i].Caption));
        QCOMPARE(samples[i]->checkState(), legend[i].State);
    }
    QLabel *caption = panel->findChild<QLabel *>();
    QCOMPARE(caption->text(), QStringLiteral("Legenda:"));
    QVERIFY(caption->font().italic());

    const struct
    {
        const char *Name;
        const char *Caption;
    } actions[] = {{"actRemoveAllTrains", "Usuń wszystkie składy ze scenerii"},
                   {"actAddVehiclesCategory", "Dodaj wszystkie pojazdy z kategorii"},
                   {"actAddVehiclesMMD", "Dodaj wszystkie MMD z kategorii"}};
    const QList<QToolButton *> buttons = f.InAdv<QWidget>("tsTools")->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Compares the action objects themselves, so a button with the right caption but a
        // different action fails.
        QCOMPARE(buttons[i]->defaultAction(), f.InAdv<QAction>(actions[i].Name));
        QCOMPARE(buttons[i]->text(), QString::fromUtf8(actions[i].Caption));
    }
}

void TstSettingsAdv::checkBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<Qt::CheckState>>("cycle"); // the state after each click, from unticked

    // Both cycles end on Unchecked, the state they start from, so a full round of clicks is
    // covered.
    const QList<Qt::CheckState> three{Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked};
    const QList<Qt::CheckState> two{Qt::Checked, Qt::Unchecked};
    QTest::newRow("GLES three states") << "chUseGLES" << three;
    QTest::newRow("shader gamma three states") << "chShaderGamma" << three;
    QTest::newRow("mipmaps three states") << "chMipmaps" << three;
    QTest::newRow("texture compression two states") << "chCompressTex" << two;
    QTest::newRow("specular scaling two states") << "chScaleSpeculars" << two;
    QTest::newRow("resource move two states") << "chGfxresourcemove" << two;
    QTest::newRow("resource sweep two states") << "chGfxresourcesweep" << two;
}

void TstSettingsAdv::checkBoxes()
{
    QFETCH(QString, name);
    QFETCH(QList<Qt::CheckState>, cycle);
    TFixture f;
    REQUIRE_FIXTURE(f);
    f.ShowMain();
    f.RightPressSettings();
    f.ShowPage(1);
    const TCtl id = *ControlByName(name);
    auto *box = f.InAdv<QCheckBox>(qPrintable(name));
    QVERIFY(box->isEnabled());

    // The state shown in the box, without the box echoing it back as a change of its own.
    for (Qt::CheckState shown : {Qt::Unchecked, cycle.constFirst(), Qt::Unchecked}) {
        // Setting a state that is already there must send no signal, and a real change exactly
        // one. A second signal would mean that the box wrote the change back. The first pass
        // depends on the state the settings start with, which is why the expected count is worked
        // out and not fixed.
        const bool differs = f.State().checkState(id) != shown;
        // A new spy in each pass starts its count at zero.
        QSignalSpy changes(&f.State(), &TSettingsState::controlChanged);
        f.State().setCheckState(id, shown);
        QCOMPARE(box->checkState(), shown);
        QCOMPARE(changes.size(), differs ? 1 : 0);
    }

    // Now the other direction, from the box to the state. It relies on the loop above having ended
    // on Unchecked, the start of each cycle.
    for (Qt::CheckState next : cycle) {
        clickBox(box);
        QCOMPARE(box->checkState(), next);
        QCOMPARE(f.State().checkState(id), next);
    }
}

void TstSettingsAdv::editableListAndThreads()
{
    TFixture f;
    REQUIRE_FIXTURE(f);
    f.ShowMain(4);
    f.RightPressSettings();
    f.ShowPage(1);

    auto *convert = f.InAdv<QComboBox>("cbConvertmodels");
    QVERIFY(Gesture::Choose(convert, 1));
    QCOMPARE(f.State().text(TCtl::cbConvertmodels), QStringLiteral("143"));
    QCOMPARE(f.State().position(TCtl::cbConvertmodels), 1);
    // Selecting everything makes the typed digits replace "143" instead of being added to it.
    convert->lineEdit()->selectAll();
    QTest::keyClicks(convert->lineEdit(), QStringLiteral("77"));
    QCOMPARE(f.State().text(TCtl::cbConvertmodels), QStringLiteral("77"));
    // "77" is not one of the two list entries, so the text is kept while the position becomes -1.
    QCOMPARE(f.State().position(TCtl::cbConvertmodels), -1);
    f.State().setText(TCtl::cbConvertmodels, QStringLiteral("0"));
    QCOMPARE(convert->currentText(), QStringLiteral("0"));

    auto *threads = f.InAdv<QSpinBox>("seThreads");
    QCOMPARE(threads->maximum(), 4);
    f.State().setValue(TCtl::seThreads, 1);
    QCOMPARE(threads->value(), 1);
    threads->setFocus();
    // One step up from the 1 set above gives 2, and the state must follow the key press.
    QTest::keyClick(threads, Qt::Key_Up);
    QCOMPARE(f.State().value(TCtl::seThreads), 2);
    // 9 is above the maximum of 4 taken from the processor count. The box shows 4, and the state
    // must hold 4 as well, not the 9 it was given.
    f.State().setValue(TCtl::seThreads, 9);
    QCOMPARE(threads->value(), 4);
    QCOMPARE(f.State().value(TCtl::seThreads), 4);
}

void TstSettingsAdv::threadsMaximum_data()
{
    QTest::addColumn<int>("processors");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("logged");
    QTest::newRow("six processors") << 6 << 6 << false;
    QTest::newRow("one processor") << 1 << 1 << false;
    // Zero and negative answers are treated alike: the limit becomes INT_MAX, so any positive
    // number of threads can be entered, and a line goes to the log.
    QTest::newRow("system cannot tell") << 0 << INT_MAX << true;
    QTest::newRow("negative answer") << -1 << INT_MAX << true;
}

void TstSettingsAdv::threadsMaximum()
{
    QFETCH(int, processors);
    QFETCH(int, maximum);
    QFETCH(bool, logged);
    TFixture f;
    REQUIRE_FIXTURE(f);
    f.ShowMain(processors);
    const QString line = QStringLiteral("Nieudane pobranie dostępnej ilości wątków komputera.");
    // Emptying the log just before opening makes sure that a line found afterwards was written by
    // the opening itself.
    f.Util().ClearLog();
    f.RightPressSettings();
    QCOMPARE(f.State().maximum(TCtl::seThreads), maximum);
    QCOMPARE(f.InAdv<QSpinBox>("seThreads")->maximum(), maximum);
    QCOMPARE(f.Util().Log().contains(line), logged);
    // The line is the last one and already in view.
    if (logged)
        QVERIFY(f.InAdv<QPlainTextEdit>("meLog")->toPlainText().endsWith(line));
}

void TstSettingsAdv::ignoreIrrelevant()
{
    TFixture f;
    REQUIRE_FIXTURE(f);
    TfrmSettingsAdv *adv = f.ShowMain();
    auto *box = f.InAdv<QCheckBox>("chIgnoreIrrevelant");
    QVERIFY(!box->isChecked());

    // The field set while the window is hidden is shown when it opens.
    f.Main->Settings().IgnoreIrrelevant = true;
    f.RightPressSettings();
    QVERIFY(box->isChecked());
    f.ShowPage(1);
    clickBox(box);
    // A click reaches the field at once, with no need to close the window first.
    QVERIFY(!f.Main->Settings().IgnoreIrrelevant);
    clickBox(box);
    QVERIFY(f.Main->Settings().IgnoreIrrelevant);
    adv->hide();
    // Changed while the window is hidden, after it has already been open once: each opening must
    // read the field again, not just the first.
    f.Main->Settings().IgnoreIrrelevant = false;
    f.RightPressSettings();
    QVERIFY(!box->isChecked());
}

void TstSettingsAdv::ignoreIrrelevantFromFile()
{
    TFixture f;
    REQUIRE_FIXTURE(f);
    // The file has to exist before ShowMain, as the setting is expected right after it. The key is
    // spelled IgnoreIrrevelant, unlike the field IgnoreIrrelevant, and the check at the end looks
    // for that same spelling.
    QVERIFY(f.Write(QStringLiteral("peronik/peronik.ini"), "IgnoreIrrevelant=yes\r\n"));
    f.ShowMain();
    QVERIFY(f.Main->Settings().IgnoreIrrelevant);
    QVERIFY(f.InAdv<QCheckBox>("chIgnoreIrrevelant")->isChecked());
    QVERIFY(!f.Adv()->isVisible());
    // Closing the main window must leave the line in the file, in the same yes form.
    f.Main->close();
    QVERIFY(f.Lines(QStringLiteral("peronik/peronik.ini")).contains(QStringLiteral("IgnoreIrrevelant=yes")));
}

void TstSettingsAdv::logView()
{
    TFixture f;
    REQUIRE_FIXTURE(f);
    TfrmSettingsAdv *adv = f.ShowMain();
    TUtil &util = f.Util();
    // Sixty entries are more than the log page can show at once, which gives the scroll bar a
    // range to test.
    for (int i = 0; i < 60; ++i)
        util.LogAdd(QStringLiteral("wpis %1").arg(i));
    auto *timer = adv->findChild<QTimer *>(QStringLiteral("Timer"));
    // The timer rests while the window is hidden and starts when it opens.
    QVERIFY(!timer->isActive());

    f.RightPressSettings();
    auto *log = f.InAdv<QPlainTextEdit>("meLog");
    QCOMPARE(log->toPlainText(), util.Log().join(QLatin1Char('\n')));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QScrollBar *bar = log->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    // As many lines as shown: the view is left as it is, whatever the lines say.
    timer->setInterval(10);
    const QString shown = log->toPlainText();
    const int count = util.LogCount();
    util.ClearLog();
    // Fills up to the earlier count instead of adding a fixed number, because clearing does not
    // have to leave the log empty; clearLog finds a "*" in it.
    while (util.LogCount() < count)
        util.LogAdd(QStringLiteral("inny wpis"));
    QSignalSpy ticks(timer, &QTimer::timeout);
    // Two ticks are awaited so that the handling of at least the first is complete before the text
    // is compared. A single tick might be seen while it is still being handled.
    QVERIFY(ticks.wait(5000));
    QVERIFY(ticks.wait(5000));
    QCOMPARE(log->toPlainText(), shown);

    // One more line makes the count differ from what is shown, and the next tick then loads the
    // whole log, including the lines ignored so far.
    util.LogAdd(QStringLiteral("ostatni wpis"));
    QTRY_COMPARE(log->toPlainText(), util.Log().join(QLatin1Char('\n')));
    QCOMPARE(bar->value(), bar->maximum());

    adv->hide();
    QVERIFY(!timer->isActive());
    util.LogAdd(QStringLiteral("po zamknięciu"));
    // Earlier ticks are dropped, then 100 ms are given to a timer that had been firing every 10
    // ms; silence shows that hiding stopped it.
    ticks.clear();
    QVERIFY(!ticks.wait(100));
    QVERIFY(!log->toPlainText().endsWith(QStringLiteral("po zamknięciu")));
}

void TstSettingsAdv::logEndShownWhateverTheFont_data()
{
    QTest::addColumn<qreal>("points");
    // Different sizes give different line heights, so the number of lines that fit, and any line
    // cut off at the bottom edge, varies from row to row.
    for (const qreal points : {7.5, 8.0, 9.0, 10.0, 11.0, 12.0, 13.5, 16.0})
        QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(points))) << points;
}

void TstSettingsAdv::logEndShownWhateverTheFont()
{
    // The system's font and its size are the user's choice; the newest entry is in view whichever it is.
    QFETCH(qreal, points);
    const QFont before = QApplication::font();
    // The font belongs to the whole application and would carry over into later tests. The guard
    // restores it even when a check fails and returns early, and being declared before the fixture
    // it runs after the windows are gone.
    const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    QFont font = before;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    TFixture f;
    REQUIRE_FIXTURE(f);
    f.ShowMain();
    for (int i = 0; i < 60; ++i)
        f.Util().LogAdd(QStringLiteral("wpis %1").arg(i));
    f.RightPressSettings();
    QScrollBar *bar = f.InAdv<QPlainTextEdit>("meLog")->verticalScrollBar();
    // With nothing to scroll, value and maximum would both be 0 and the next comparison would
    // prove nothing.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TstSettingsAdv::clearLog()
{
    TFixture f;
    REQUIRE_FIXTURE(f);
    f.ShowMain();
    f.Util().LogAdd(QStringLiteral("wpis"));
    f.RightPressSettings();
    auto *log = f.InAdv<QPlainTextEdit>("meLog");
    QVERIFY(log->toPlainText().endsWith(QStringLiteral("wpis")));
    QTest::mouseClick(f.InAdv<QPushButton>("btnClearLog"), Qt::LeftButton);
    // A cleared log is not empty: it holds one line with "*".
    QCOMPARE(f.Util().Log(), QStringList{QStringLiteral("*")});
    // Compared without waiting, so the view has to be refreshed by the click itself and not by the
    // next tick of the timer.
    QCOMPARE(log->toPlainText(), QStringLiteral("*"));
}

void TstSettingsAdv::toolsFollowSelection()
{
    TFixture f;
    REQUIRE_FIXTURE(f);
    f.ShowMain();
    f.RightPressSettings();
    f.ShowPage(2);
    const QList<QToolButton *> buttons = f.InAdv<QWidget>("tsTools")->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 3);
    QVERIFY(f.SelectTrainset());
    for (QToolButton *button : buttons)
        QTRY_VERIFY(button->isEnabled());

    // The depot tab with no depot trainset chosen leaves no trainset selected.
    auto *tabs = f.Find<QTabWidget>("pcTrains");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    // Moving to the depot tab drops the selection; going back to tab 0 below must restore it
    // without another click on the list.
    QVERIFY(!f.Main->Train());
    for (QToolButton *button : buttons)
        QTRY_VERIFY(!button->isEnabled());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QVERIFY(f.Main->Train());
    for (QToolButton *button : buttons)
        QTRY_VERIFY(button->isEnabled());
}

void TstSettingsAdv::removeAllTrains_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes empties every trainset") << true;
    QTest::newRow("no changes nothing") << false;
}

void TstSettingsAdv::removeAllTrains()
{
    QFETCH(bool, answer);
    TFixture f;
    REQUIRE_FIXTURE(f);
    f.ShowMain();
    QVERIFY(f.SelectTrainset());
    TScenario *scn = f.Main->SCN();
    QList<size_t> before;
    for (const auto &train : scn->Trains)
        before << train->Vehicles.size();
    // With a single trainset the test could not tell emptying all of them from emptying only the
    // selected one.
    QVERIFY(before.size() > 1);

    f.RightPressSettings();
    f.ShowPage(2);
    // The answer is laid down before the click because the question is asked while the click is
    // being handled.
    f.Desktop.Answers = {answer};
    QTest::mouseClick(f.InAdv<QToolButton>("btnRemoveAllTrains"), Qt::LeftButton);
    QCOMPARE(f.Desktop.Questions, QStringList{QStringLiteral("Usunąć wszystkie pojazdy na scenerii?")});
    QVERIFY(f.Desktop.Messages.isEmpty());
    for (size_t i = 0; i < scn->Trains.size(); ++i)
        QCOMPARE(scn->Trains[i]->Vehicles.size(), answer ? size_t(0) : before[qsizetype(i)]);
    // After yes no trainset stays selected, so the button goes grey. After no both the selection
    // and the button remain.
    QCOMPARE(f.Main->Train() == nullptr, answer);
    QCOMPARE(f.InAdv<QToolButton>("btnRemoveAllTrains")->isEnabled(), !answer);
}

void TstSettingsAdv::removeAllTrainsFault()
{
    // An installation without scenarios: a depot trainset can be selected, but no scenario is shown.
    TFixture f(MainWindowFixture::Installation::Empty);
    REQUIRE_FIXTURE(f);
    QVERIFY(f.Write(QStringLiteral("peronik/magazyn.ini"),
                    "[TRAINSET0=Poranny]\r\n00=node -1 0 EV07-101 dynamic pkp\\ev07 ev07-101 ev07 0 headdriver "
                    "67.BP.TA 0 enddynamic\r\n"));
    f.ShowMain();
    f.Find<QAction>("actDepo")->trigger();
    auto *tabs = f.Find<QTabWidget>("pcTrains");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    auto *depot = f.Find<QListWidget>("lbDepot");
    // The depot list may fill with a delay, so the test waits for a row before it clicks on one.
    QTRY_VERIFY(depot->count() > 0);
    Gesture::ClickRow(depot, 0);
    // The tool needs a selected trainset to be enabled and a missing scenario to fail; these two
    // checks confirm that both hold.
    QVERIFY(f.Main->Train());
    QVERIFY(!f.Main->SCN());
    const size_t vehicles = f.Main->Train()->Vehicles.size();
    // Messages from starting up on an empty installation are dropped, so the list compared below
    // holds only what the tool reported.
    f.Desktop.Messages.clear();

    f.RightPressSettings();
    f.ShowPage(2);
    f.Desktop.Answers = {true};
    QTest::mouseClick(f.InAdv<QToolButton>("btnRemoveAllTrains"), Qt::LeftButton);
    QCOMPARE(f.Desktop.Questions.size(), 1);
    QCOMPARE(f.Desktop.Messages, QStringList{QStringLiteral("Wystąpił błąd podczas operacji.")});
    QCOMPARE(f.Main->Train()->Vehicles.size(), vehicles);
}

// Each vehicle is put at the head of the trainset, so the list is taken from top to bottom but
// ends up reversed: a, then b before a, then c before b.
void TstSettingsAdv::addVehicles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("front"); // the liveries added in front of the trainset's own

    // The list shows 111a-ic-a (model "111a"), 111a-ic-b (the demo's, "111a") and 111a-ic-c (two new models).
    QTest::newRow("every entry, in reverse order")
        << "btnAddVehiclesCategory" << QStringList{"111a-ic-c", "111a-ic-b", "111a-ic-a"};
    // A vehicle is added for each model name not met before. 111a-ic-a brings "111a", 111a-ic-b
    // has only that name and is skipped, and 111a-ic-c adds two for "111a_v1" and "111a_v2", which
    // gives c, c, a from the front.
    QTest::newRow("one per model name") << "btnAddVehiclesMMD"
                                        << QStringList{"111a-ic-c", "111a-ic-c", "111a-ic-a"};
}

void TstSettingsAdv::addVehicles()
{
    QFETCH(QString, button);
    QFETCH(QStringList, front);
    TFixture f;
    REQUIRE_FIXTURE(f);
    // The textures must be loaded before AddLivery can copy one.
    f.Load();
    f.AddLivery(QStringLiteral("111a-ic-a"), {QStringLiteral("111a")});
    f.AddLivery(QStringLiteral("111a-ic-c"), {QStringLiteral("111a_v1"), QStringLiteral("111a_v2")});
    f.ShowMain();
    QVERIFY(f.SelectTrainset());
    QCOMPARE(f.ChooseCoaches(),
             (QStringList{"111a-ic-a", "111a-ic-b", "111a-ic-c"}));
    // Taken before the tool runs, so the comparison below shows that the old vehicles keep their
    // order behind the new ones.
    const QStringList before = f.Liveries();

    f.RightPressSettings();
    f.ShowPage(2);
    QTest::mouseClick(f.InAdv<QToolButton>(qPrintable(button)), Qt::LeftButton);
    QVERIFY(f.Desktop.Messages.isEmpty());
    QCOMPARE(f.Liveries(), front + before);
    QCOMPARE(f.Main->Train()->TrainName, kTrainsetLabel);
    // The entry added last stays chosen in the catalogue list.
    QCOMPARE(f.Main->Catalogue()->Texture()->Plik, QStringLiteral("111a-ic-c"));
}

// Supplies main() with the application object that widgets need. The include after it is required
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstSettingsAdv)
#include "tst_settings_adv.moc"
