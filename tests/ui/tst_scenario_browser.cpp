/*
 * Tests the scenario browser against scenario files written into an installation set up for the
 * test. A test usually writes its files, calls the fixture's Load to read them and create the
 * browser, sets options if it needs them, and then calls ScenariosList, which builds the tree and
 * makes the first selection. From there it drives tree items, actions and inputs, found by object
 * name, and compares widgets, the scenario's Config, the log and the recorded desktop calls. The
 * order matters: widgets exist only after Load, and a file rewritten later counts only after the
 * reload action has run.
 */
#include "MainWindowFixture.h"
#include "LogicAccess.h"
#include "core/TData.h"
#include "core/TUtil.h"
#include "platform/Platform.h"
#include "settings/TSettings.h"
#include "ui/browsers/TScenarioBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include <memory>
#include <stdexcept>

namespace {

// A scenario file: header lines and the part in front of FirstInit. Without trainsets a scenario
// is read again each time it is shown, as it has nothing that marks it as read.
QString scenarioText(const QString &header, const QString &front = QString())
{
    // The header always ends its own line, so an entry such as //$a needs no line break from the
    // caller. With "//$a" and no front the text is //$a, an empty line, then FirstInit.
    return header + QStringLiteral("\r\n") + front + QStringLiteral("\r\nFirstInit\r\n");
}

// An installation of its own: the scenarios written by the test, the services, the store, the
// settings and the browser on a window of its own.
class TBrowserFixture : public MainWindowFixture
{
public:
    // Installation::Demo: the demo installation instead of an empty folder
    explicit TBrowserFixture(Installation installation = Installation::Empty) : MainWindowFixture(installation)
    {
        // The picture test saves straight into this folder with QImage::save, which does not
        // create folders. mkpath makes scenery and images in one call. The demo installation is
        // left as it comes.
        if (installation == Installation::Empty)
            QDir(MainWindowFixture::Root).mkpath(QStringLiteral("scenery/images"));
    }

    // The window goes first because the browser was created with it as parent and holds on to the
    // settings object passed by reference. Resetting the settings first would leave a live browser
    // with a dangling reference.
    ~TBrowserFixture()
    {
        m_owner.reset();
        m_settings.reset();
    }

    // Scenario files are written in UTF-8 with a byte-order mark, which the reader honours.
    bool WriteScenario(const QString &name, const QString &text)
    {
        return Write(QStringLiteral("scenery/") + name + QStringLiteral(".scn"), "\xEF\xBB\xBF" + text.toUtf8());
    }

    // Reads the installation and creates the browser; the tree is not built yet.
    TScenarioBrowser &Load()
    {
        // The qualified call is needed, as this Load hides the one in the base class and would
        // otherwise call itself. The data is read before the browser is created, so ScenariosList
        // finds the store filled.
        MainWindowFixture::Load();
        m_settings = std::make_unique<TSettings>(TUtil::get());
        m_owner = std::make_unique<QWidget>();
        Browser = new TScenarioBrowser(*m_settings, m_owner.get());
        // The lambda reads Now on each call, so the tests get a fixed day and time instead of the
        // machine's, and a changed Now takes effect at once. It captures the fixture, which
        // outlives the browser.
        Browser->setClock([this] { return Now; });
        auto *layout = new QHBoxLayout(m_owner.get());
        // Adding the two panels to the layout makes them children of the window. That is what lets
        // Find reach everything inside them through the window.
        layout->addWidget(Browser->treePanel(), 1);
        layout->addWidget(Browser->missionsPages(), 2);
        // Showing the window at a fixed size gives the widgets a real geometry, which the mouse
        // clicks and the height checks on the attachments depend on.
        m_owner->resize(900, 420);
        m_owner->show();
        return *Browser;
    }

    // Works only after Load, since the window does not exist before. An unknown name or a
    // different widget type gives nullptr, and most callers use the result without a check, so a
    // renamed widget ends in a crash rather than a failed comparison.
    template <class T> T *Find(const QString &name) const { return m_owner->findChild<T *>(name); }
    QTreeWidget *Tree() const { return Find<QTreeWidget>(QStringLiteral("tvSCN")); }
    TSettingsState &State() { return m_settings->State(); }
    TSettings &Settings() { return *m_settings; }
    QWidget *Owner() const { return m_owner.get(); }
    // The accessor has the same name as the base class member and hides it, which is why the
    // member is always written with its class here.
    QString Root() const { return MainWindowFixture::Root; }

    // The name is compared with its case, unlike InitSCN. The pointer is borrowed from the store,
    // so it can be compared directly with SCN() to show that the browser uses the store's own
    // object and not a copy.
    TScenario *Scenario(const QString &name) const
    {
        for (const auto &scn : TData::get().Scenarios)
            if (scn->Name == name)
                return scn.get();
        return nullptr;
    }

    // Looks through groups and scenarios alike, at any depth, and takes the first match if a text
    // occurs twice. Callers pass the result on to setCurrentItem, where nullptr would mean no
    // current item at all.
    QTreeWidgetItem *Item(const QString &text) const
    {
        const QList<QTreeWidgetItem *> found = Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    QStringList TopLevel() const
    {
        QStringList texts;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            texts << Tree()->topLevelItem(i)->text(0);
        return texts;
    }

    // A group that is missing gives the same empty list as one without children, so an empty
    // result alone does not tell the two apart.
    QStringList Children(const QString &group) const
    {
        QStringList texts;
        if (const QTreeWidgetItem *item = Item(group))
            for (int i = 0; i < item->childCount(); ++i)
                texts << item->child(i)->text(0);
        return texts;
    }

    // Asks the tab bar and not the page itself: a page that is not the current one is hidden even
    // though its tab can be seen.
    bool InfoTabShown() const
    {
        const QTabWidget *pages = Browser->missionsPages();
        return pages->isTabVisible(pages->indexOf(Find<QWidget>(QStringLiteral("tsInfo"))));
    }

    // Owned by the window through its parent, not by this pointer. It is null until Load has run.
    TScenarioBrowser *Browser = nullptr;
    QDateTime Now = QDateTime(QDate(2024, 3, 1), QTime(9, 5, 42)); // day 61

private:
    std::unique_ptr<TSettings> m_settings;
    std::unique_ptr<QWidget> m_owner;
};

// The store's order is the file names' order: the two "tory" scenarios come before "alpha".
void writeGroupedScenarios(TBrowserFixture &f)
{
    f.WriteScenario(QStringLiteral("a_tory_a"), scenarioText(QStringLiteral("//$d Pierwszy z grupy\r\n//$l tory")));
    f.WriteScenario(QStringLiteral("a_tory_b"), scenarioText(QStringLiteral("//$d Drugi z grupy\r\n//$l tory")));
    f.WriteScenario(QStringLiteral("alpha"), scenarioText(QStringLiteral("//$d Bez grupy")));
}

} // namespace

// The class is declared in a source file, so its moc output has to be included at the end of that
// file. Qt Test runs the private slots in the order they are declared here; a slot ending in _data
// supplies the rows for the slot of the same name.
class TestScenarioBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void widgetsAsNamed();
    void ungroupedBeforeGroups();
    void archivalFilterHidesGroup();
    void initialSelection_data();
    void initialSelection();
    void groupWithoutAutoExpandKeepsScenario();
    void refreshFromTrainList();
    void weatherFromScenarioFile();
    void weatherMapping_data();
    void weatherMapping();
    void seasonAndDayFollowEachOther();
    void overcastChoiceWritesScenario();
    void restoreWeather();
    void attachments();
    void picture();
    void infoTab();
    void reloadShowsOnlyNewProblems();
    void failingStepShowsProblems();
    void choicesAfterUserChanges();
    void openScenarioDir();
#ifdef PERONIK_WITH_DEMO
    void demoInstallation();
#endif
};

// ScenariosList is not called, so these are the values the widgets have before any scenario is
// shown. The object names checked here are the ones the other tests use to find their widgets.
void TestScenarioBrowser::widgetsAsNamed()
{
    TBrowserFixture f;
    f.Load();
    QTreeWidget *tree = f.Tree();
    QVERIFY(tree);
    QCOMPARE(tree->indentation(), 19);
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(tree->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(f.Find<QAction>(QStringLiteral("actReloadScenarios"))->text(), QStringLiteral("Przeładuj scenerie"));
    QCOMPARE(f.Find<QAction>(QStringLiteral("actOpenScenarioDir"))->text(), QStringLiteral("Otwórz folder zawierający"));
    auto *hide = f.Find<QCheckBox>(QStringLiteral("chHideArchival"));
    QCOMPARE(hide->text(), QStringLiteral("Ukryj scenariusze archiwalne"));
    QCOMPARE(hide->toolTip(), QStringLiteral("Zaznacz, by ukryć scenariusze przestarzałe."));

    QTabWidget *pages = f.Browser->missionsPages();
    QCOMPARE(pages->objectName(), QStringLiteral("pcMissions"));
    QCOMPARE(pages->count(), 4);
    const QStringList tabs{"Opis służby", "Rozkład jazdy", "Pogoda", "Informacje"};
    const QStringList names{"tsDescription", "tsDetails", "tsWeather", "tsInfo"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pages->tabText(i), tabs[i]);
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
    }
    QCOMPARE(f.Find<QLabel>(QStringLiteral("imScenario"))->size(), QSize(225, 171));
    QCOMPARE(f.Browser->meMission()->objectName(), QStringLiteral("meMission"));
    QCOMPARE(f.Browser->meTimetable()->objectName(), QStringLiteral("meTimetable"));
    QCOMPARE(f.Find<QTimeEdit>(QStringLiteral("dtTime"))->displayFormat(), QStringLiteral("HH:mm"));
    auto *day = f.Find<QSpinBox>(QStringLiteral("seDay"));
    QCOMPARE(QList<int>({day->minimum(), day->maximum()}), QList<int>({1, 365}));
    auto *temperature = f.Find<QSlider>(QStringLiteral("tbTemperature"));
    // Both slider ranges matter to the weather tests: values from a scenario outside them have to
    // be brought to a position the slider can hold.
    QCOMPARE(QList<int>({temperature->minimum(), temperature->maximum(), temperature->value()}), QList<int>({-15, 45, 15}));
    QCOMPARE(f.Find<QLabel>(QStringLiteral("lbTemperature"))->text(), QStringLiteral("15°C"));
    auto *fog = f.Find<QSlider>(QStringLiteral("tbFog"));
    QCOMPARE(QList<int>({fog->minimum(), fog->maximum(), fog->value()}), QList<int>({10, 2500, 2000}));
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbOvercast"))->count(), 7);
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbSeason"))->itemText(0), QStringLiteral("Aktualna data"));
    QCOMPARE(f.Find<QAction>(QStringLiteral("actCurrentTime"))->text(), QStringLiteral("Bieżący czas"));
    QCOMPARE(f.Find<QAction>(QStringLiteral("actRestoreWeather"))->text(), QStringLiteral("Przywróć domyślną pogodę"));
    QCOMPARE(f.Find<QLabel>(QStringLiteral("lbOptional"))->text(), QStringLiteral("Elementy opcjonalne:"));
    QVERIFY(f.Find<QListWidget>(QStringLiteral("clOptional")));
    QVERIFY(f.Find<QPlainTextEdit>(QStringLiteral("meInfo"))->isReadOnly());
    QVERIFY(f.Find<QPlainTextEdit>(QStringLiteral("meDesc"))->isReadOnly());
    QVERIFY(f.Find<QScrollArea>(QStringLiteral("sbAttachments")));
    // With no scenario shown there are neither problems nor optional elements, hence no
    // information tab.
    QVERIFY(!f.Browser->SCN());
    QVERIFY(!f.InfoTabShown());
}

void TestScenarioBrowser::ungroupedBeforeGroups()
{
    TBrowserFixture f;
    writeGroupedScenarios(f);
    TScenarioBrowser &browser = f.Load();
    // The spy has to be in place before ScenariosList, because the first scenario is shown during
    // that call.
    QSignalSpy shown(&browser, &TScenarioBrowser::scenarioShown);
    browser.ScenariosList();

    // The files give the order a_tory_a, a_tory_b, alpha, so the group "tory" is created first,
    // yet "alpha" stands above it. Display order and creation order differ, and the initial
    // selection follows the latter.
    QCOMPARE(f.TopLevel(), (QStringList{"alpha", "tory"}));
    QCOMPARE(f.Children(QStringLiteral("tory")), (QStringList{"a_tory_a", "a_tory_b"}));
    // The first node added was the group, so its first scenario is shown.
    QCOMPARE(f.Tree()->currentItem()->text(0), QStringLiteral("a_tory_a"));
    QCOMPARE(browser.SCN(), f.Scenario(QStringLiteral("a_tory_a")));
    QVERIFY(browser.ScenarioSelected());
    // Building the tree and setting the current item must lead to one showing only, not one for
    // each item added.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(f.Find<QPlainTextEdit>(QStringLiteral("meDesc"))->toPlainText(), QStringLiteral("Pierwszy z grupy"));
    QCOMPARE(f.Settings().SelectedScenario(), std::optional<QString>(QStringLiteral("a_tory_a")));
    QVERIFY(f.Util().Log().contains(QStringLiteral("-> Ładowanie scenerii a_tory_a")));
}

void TestScenarioBrowser::archivalFilterHidesGroup()
{
    TBrowserFixture f;
    // Both members of "Dawne" are archival, so hiding them leaves the group empty and it has to go
    // as well. They give the group and the archival mark in opposite order to show that the order
    // of header lines does not matter. stary3 covers an archival scenario outside any group.
    f.WriteScenario(QStringLiteral("nowy"), scenarioText(QStringLiteral("//$l Linia")));
    f.WriteScenario(QStringLiteral("stary1"), scenarioText(QStringLiteral("//$a\r\n//$l Dawne")));
    f.WriteScenario(QStringLiteral("stary2"), scenarioText(QStringLiteral("//$l Dawne\r\n//$a")));
    f.WriteScenario(QStringLiteral("stary3"), scenarioText(QStringLiteral("//$a")));
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    // "Dawne" precedes "Linia" although nowy, the member of "Linia", is the first file. The order
    // of the files therefore does not decide the order of the groups.
    QCOMPARE(f.TopLevel(), (QStringList{"stary3", "Dawne", "Linia"}));

    auto *box = f.Find<QCheckBox>(QStringLiteral("chHideArchival"));
    auto *action = f.Find<QAction>(QStringLiteral("actHideArchival"));
    // A real click takes the user's path: the stored setting, the action and the tree all have to
    // follow the box.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(f.State().check(TCtl::chHideArchival));
    QVERIFY(action->isChecked());
    QCOMPARE(f.TopLevel(), QStringList{"Linia"});

    // The launcher's settings set the box without a rebuild.
    f.State().setCheck(TCtl::chHideArchival, false);
    QVERIFY(!box->isChecked());
    QVERIFY(!action->isChecked());
    // The tree still shows the filtered list while the filter is off. This is the intended state
    // after a change through the settings; the tree catches up at the next rebuild.
    QCOMPARE(f.TopLevel(), QStringList{"Linia"});

    // The action starts unchecked, so the first trigger turns the filter on and the second turns
    // it off. Both rebuild the tree, and the second brings back the scenarios that were left out.
    action->trigger();
    QVERIFY(box->isChecked());
    QVERIFY(f.State().check(TCtl::chHideArchival));
    QCOMPARE(f.TopLevel(), QStringList{"Linia"});
    action->trigger();
    QCOMPARE(f.TopLevel(), (QStringList{"stary3", "Dawne", "Linia"}));
}

void TestScenarioBrowser::initialSelection_data()
{
    QTest::addColumn<QString>("initSCN");
    QTest::addColumn<bool>("autoExpand");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("shown"); // empty: nothing shown
    // The rows cover the ways a start name can resolve: a scenario in another case, a group that
    // passes the selection to its first child, a group that keeps it, and a name that matches
    // nothing. In the last row the choice falls back to a_tory_a, the first scenario of the node
    // added first.
    QTest::newRow("InitSCN in capitals") << "ALPHA" << false << "alpha" << "alpha";
    QTest::newRow("InitSCN naming a group, auto-expand on") << "tory" << true << "a_tory_a" << "a_tory_a";
    QTest::newRow("InitSCN naming a group, auto-expand off") << "TORY" << false << "tory" << "";
    QTest::newRow("InitSCN of a scenario gone") << "usuniety" << false << "a_tory_a" << "a_tory_a";
}

void TestScenarioBrowser::initialSelection()
{
    QFETCH(QString, initSCN);
    QFETCH(bool, autoExpand);
    QFETCH(QString, selected);
    QFETCH(QString, shown);
    TBrowserFixture f;
    writeGroupedScenarios(f);
    TScenarioBrowser &browser = f.Load();
    // Both values are set between Load and ScenariosList: the settings object exists only after
    // Load, and ScenariosList is the call that uses them for the first selection.
    f.Util().InitSCN = initSCN;
    f.State().setCheck(TCtl::chAutoExpandTree, autoExpand);
    browser.ScenariosList();

    QTreeWidgetItem *current = f.Tree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), selected);
    QVERIFY(current->isSelected());
    // In the row with a group and no auto-expand, the tree has a current item but the browser has
    // no scenario. That is why the selected text and the shown scenario are separate columns.
    QCOMPARE(browser.SCN(), shown.isEmpty() ? nullptr : f.Scenario(shown));
    QCOMPARE(browser.ScenarioSelected(), !shown.isEmpty());
    QCOMPARE(f.Find<QAction>(QStringLiteral("actRestoreWeather"))->isEnabled(), !shown.isEmpty());
    if (autoExpand)
        QVERIFY(f.Item(QStringLiteral("tory"))->isExpanded());
}

// SCN and ScenarioSelected answer different questions. SCN is the scenario last shown and survives
// a move to a group, while ScenarioSelected tells whether the tree's current item is a scenario.
// Actions that need a selected scenario have to go by the second.
void TestScenarioBrowser::groupWithoutAutoExpandKeepsScenario()
{
    TBrowserFixture f;
    writeGroupedScenarios(f);
    TScenarioBrowser &browser = f.Load();
    f.Util().InitSCN = QStringLiteral("alpha");
    browser.ScenariosList();
    QCOMPARE(browser.SCN(), f.Scenario(QStringLiteral("alpha")));
    int filled = 0;
    // Set only after the first scenario has been shown, so the counter starts at zero and counts
    // just the later moves.
    browser.OnFillTrains = [&](TScenario *) { ++filled; };

    f.Tree()->setCurrentItem(f.Item(QStringLiteral("tory")));
    QCOMPARE(browser.SCN(), f.Scenario(QStringLiteral("alpha")));
    QCOMPARE(f.Find<QPlainTextEdit>(QStringLiteral("meDesc"))->toPlainText(), QStringLiteral("Bez grupy"));
    QCOMPARE(filled, 0);
    QVERIFY(!browser.ScenarioSelected());
    QVERIFY(!f.Find<QAction>(QStringLiteral("actRestoreWeather"))->isEnabled());

    // Going back to the scenario already shown does nothing either.
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("alpha")));
    QCOMPARE(filled, 0);
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("a_tory_b")));
    // This is the first move to a scenario other than the one shown, so it is the first to fill
    // the train list: alpha, tory and alpha again leave the count at 0, a_tory_b makes it 1.
    QCOMPARE(filled, 1);
    QCOMPARE(browser.SCN(), f.Scenario(QStringLiteral("a_tory_b")));
}

void TestScenarioBrowser::refreshFromTrainList()
{
    TBrowserFixture f;
    writeGroupedScenarios(f);
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    QList<TScenario *> filled;
    browser.OnFillTrains = [&](TScenario *scn) { filled << scn; };
    auto *other = new QCheckBox(f.Owner());
    other->setObjectName(QStringLiteral("chShowAI"));
    // The two boxes differ in nothing but their object name, so the name decides whether the train
    // list is filled again. The tree's selection does not change in either call.
    browser.tvSCNChange(other);
    QVERIFY(filled.isEmpty());
    auto *onlyForDriving = new QCheckBox(f.Owner());
    onlyForDriving->setObjectName(QStringLiteral("chOnlyForDriving"));
    browser.tvSCNChange(onlyForDriving);
    // The list is filled for the scenario already shown. Selecting the same tree item again would
    // not do this, so the filter box needs its own way in.
    QCOMPARE(filled, QList<TScenario *>{f.Scenario(QStringLiteral("a_tory_a"))});
}

// Follows the values from the text of the file to the widgets. The temperature 72 lies above the
// slider's maximum of 45 and is shown as 15, not as 45.
void TestScenarioBrowser::weatherFromScenarioFile()
{
    TBrowserFixture f;
    f.WriteScenario(QStringLiteral("lato"),
                    scenarioText(QStringLiteral("//$d Lato"),
                                 QStringLiteral("config\r\n movelight 200\r\n scenario.weather.temperature 72\r\nendconfig\r\n"
                                                "atmo 0 0 0 2000 2000 0 0 0 0.59 endatmo\r\ntime 14:20 0 0 endtime\r\n")));
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    QCOMPARE(browser.SCN(), f.Scenario(QStringLiteral("lato")));
    QCOMPARE(f.Find<QSpinBox>(QStringLiteral("seDay"))->value(), 200);
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbSeason"))->currentText(), QStringLiteral("Lato"));
    QCOMPARE(f.Find<QSlider>(QStringLiteral("tbTemperature"))->value(), 15);
    QCOMPARE(f.Find<QLabel>(QStringLiteral("lbTemperature"))->text(), QStringLiteral("15°C"));
    // The slider runs against the fog distance: position = 2510 - fog end, so 2000 gives 510. A
    // larger fog end in the file means a lower position.
    QCOMPARE(f.Find<QSlider>(QStringLiteral("tbFog"))->value(), 510);
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbOvercast"))->currentText(), QStringLiteral("Małe zachmurzenie"));
    QCOMPARE(f.Find<QTimeEdit>(QStringLiteral("dtTime"))->time(), QTime(14, 20));
    QCOMPARE(browser.SCN()->Config.Overcast, 0.59); // showing writes nothing back
}

void TestScenarioBrowser::weatherMapping_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<int>("fogEnd");
    QTest::addColumn<double>("overcast");
    QTest::addColumn<int>("shownDay");
    QTest::addColumn<QString>("season");
    QTest::addColumn<int>("shownTemperature");
    QTest::addColumn<int>("shownFog");
    QTest::addColumn<QString>("overcastItem");
    // Day 0 stands for the clock's day, which is 61 for 1 March of a leap year (31 + 29 + 1).
    // Overcast 0.6 is just over a border: 0.59 in the test above still gives "Małe zachmurzenie".
    QTest::newRow("day 0 is today, overcast 0.6") << 0 << 15.0 << 2000 << 0.6 << 61 << "Zima" << 15 << 510 << "Intensywne";
    // A temperature below the range stops at the minimum, so -20 becomes -15, whereas 72 in the
    // next row falls back to 15. The two ends are treated differently.
    QTest::newRow("temperature -20, overcast -1") << 300 << -20.0 << 1000 << -1.0 << 300 << "Jesień" << -15 << 1510
                                                   << "Losowe";
    // The fog end 9000 would give 2510 - 9000 = -6490, which is held at the slider's minimum of
    // 10.
    QTest::newRow("temperature 72, fog end beyond") << 120 << 72.0 << 9000 << 1.2 << 120 << "Wiosna" << 15 << 10
                                                    << "Lekkie opady";
    // 20.5 goes to the even neighbour 20; rounding half up would give 21. The fog end 0 would give
    // 2510 and is held at the maximum of 2500.
    QTest::newRow("half to even") << 359 << 20.5 << 0 << 0.0 << 359 << "Zima" << 20 << 2500 << "Bezchmurnie";
}

void TestScenarioBrowser::weatherMapping()
{
    QFETCH(int, day);
    QFETCH(double, temperature);
    QFETCH(int, fogEnd);
    QFETCH(double, overcast);
    QFETCH(int, shownDay);
    QFETCH(QString, season);
    QFETCH(int, shownTemperature);
    QFETCH(int, shownFog);
    QFETCH(QString, overcastItem);
    TBrowserFixture f;
    TScenarioBrowser &browser = f.Load();
    f.Find<QSpinBox>(QStringLiteral("seDay"))->setValue(180); // so that every row changes the day
    // A scenario built by hand and passed straight to ApplyScenarioWeather allows values to be
    // tried without a file, and needs neither the tree nor a selection.
    TScenario scn;
    scn.Config.Day = day;
    scn.Config.Temperature = temperature;
    scn.Config.FogEnd = fogEnd;
    scn.Config.Overcast = overcast;
    browser.ApplyScenarioWeather(&scn);
    QCOMPARE(f.Find<QSpinBox>(QStringLiteral("seDay"))->value(), shownDay);
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbSeason"))->currentText(), season);
    QCOMPARE(f.Find<QSlider>(QStringLiteral("tbTemperature"))->value(), shownTemperature);
    QCOMPARE(f.Find<QLabel>(QStringLiteral("lbTemperature"))->text(), QString::number(shownTemperature) + "°C");
    QCOMPARE(f.Find<QSlider>(QStringLiteral("tbFog"))->value(), shownFog);
    QCOMPARE(f.Find<QComboBox>(QStringLiteral("cbOvercast"))->currentText(), overcastItem);
    // Showing a value must not replace it with the one the chosen item stands for; 0.6, for
    // instance, would turn into 0.7, the value that choosing "Intensywne" writes.
    QCOMPARE(scn.Config.Overcast, overcast);
}

void TestScenarioBrowser::seasonAndDayFollowEachOther()
{
    TBrowserFixture f;
    f.Load();
    auto *season = f.Find<QComboBox>(QStringLiteral("cbSeason"));
    auto *day = f.Find<QSpinBox>(QStringLiteral("seDay"));
    day->setValue(200);
    QCOMPARE(season->currentText(), QStringLiteral("Lato"));

    season->setCurrentIndex(4);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user. The
    // test emits it by hand so that the browser treats the change as one.
    Q_EMIT season->activated(4);
    QCOMPARE(day->value(), 15);
    QCOMPARE(season->currentText(), QStringLiteral("Zima"));

    // "Aktualna data" sets today's day; the day then names its season.
    season->setCurrentIndex(0);
    Q_EMIT season->activated(0);
    QCOMPARE(day->value(), 61);
    // The combo box does not stay on "Aktualna data": the new day sets it in turn, and day 61
    // still counts as "Zima".
    QCOMPARE(season->currentText(), QStringLiteral("Zima"));

    QTest::keyClick(day, Qt::Key_Up); // day 62
    // Day 61 was winter and day 66 is spring, so the season has to change with the day alone,
    // without a choice in the combo box.
    day->setValue(66);
    QCOMPARE(season->currentText(), QStringLiteral("Wiosna"));
}

void TestScenarioBrowser::overcastChoiceWritesScenario()
{
    TBrowserFixture f;
    f.WriteScenario(QStringLiteral("chmury"),
                    scenarioText(QString(), QStringLiteral("atmo 0 0 0 500 500 0 0 0 0.59 endatmo\r\n")));
    TScenarioBrowser &browser = f.Load();
    auto *overcast = f.Find<QComboBox>(QStringLiteral("cbOvercast"));
    // Before a scenario is shown a choice goes nowhere.
    overcast->setCurrentIndex(5);
    // SCN is still null here, so the handler has to cope with having no scenario to write to.
    Q_EMIT overcast->activated(5);

    browser.ScenariosList();
    TScenario *scn = browser.SCN();
    QVERIFY(scn);
    QCOMPARE(overcast->currentText(), QStringLiteral("Małe zachmurzenie"));
    overcast->setCurrentIndex(3);
    Q_EMIT overcast->activated(3);
    QCOMPARE(overcast->currentText(), QStringLiteral("Intensywne"));
    // A choice writes a fixed value into the scenario held in memory: 0.59 from the file becomes
    // 0.7. Showing leaves Config alone; only a choice by the user changes it.
    QCOMPARE(scn->Config.Overcast, 0.7);
    overcast->setCurrentIndex(0);
    Q_EMIT overcast->activated(0);
    QCOMPARE(scn->Config.Overcast, -1.5);
}

void TestScenarioBrowser::restoreWeather()
{
    TBrowserFixture f;
    f.WriteScenario(QStringLiteral("pogoda"),
                    scenarioText(QString(), QStringLiteral("config\r\n movelight 100\r\n scenario.weather.temperature 5\r\n"
                                                           "endconfig\r\natmo 0 0 0 800 800 0 0 0 1.0 endatmo\r\n"
                                                           "time 8:15 0 0 endtime\r\n")));
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    auto *day = f.Find<QSpinBox>(QStringLiteral("seDay"));
    auto *temperature = f.Find<QSlider>(QStringLiteral("tbTemperature"));
    auto *fog = f.Find<QSlider>(QStringLiteral("tbFog"));
    auto *time = f.Find<QTimeEdit>(QStringLiteral("dtTime"));
    auto *overcast = f.Find<QComboBox>(QStringLiteral("cbOvercast"));
    day->setValue(300);
    temperature->setValue(30);
    fog->setValue(2400);
    f.Find<QAction>(QStringLiteral("actCurrentTime"))->trigger();
    // The clock gives 9:05:42 and the field has to hold 9:05:00, so the seconds are dropped before
    // the time is set.
    QCOMPARE(time->time(), QTime(9, 5));
    overcast->setCurrentIndex(6);
    Q_EMIT overcast->activated(6);

    auto *restore = f.Find<QAction>(QStringLiteral("actRestoreWeather"));
    QVERIFY(restore->isEnabled());
    // Restoring shows the scenario's Config again without reading the file. Day, temperature, fog
    // and time come back because moving those widgets never wrote to Config.
    restore->trigger();
    QCOMPARE(day->value(), 100);
    QCOMPARE(temperature->value(), 5);
    // The fog end 800 from the file gives 2510 - 800 = 1710.
    QCOMPARE(fog->value(), 1710);
    QCOMPARE(time->time(), QTime(8, 15));
    // The cloud cover chosen since is what the scenario holds now.
    QCOMPARE(overcast->currentText(), QStringLiteral("Duże opady"));
}

void TestScenarioBrowser::attachments()
{
    TBrowserFixture f;
    // The entries use backslashes and a case that differs from the file on disk, as
    // Rozklady/et22.pdf is written below. The second entry has no file at all, yet still gets its
    // button; the lack is reported only on a click.
    f.WriteScenario(QStringLiteral("dokumenty"),
                    scenarioText(QStringLiteral("//$f pl rozklady\\ET22.pdf Rozkład jazdy\r\n"
                                                "//$f pl rozklady\\brak.pdf Karta próby hamulca\r\n")));
    QStringList many;
    for (int i = 0; i < 5; ++i)
        many << QStringLiteral("//$f pl doc\\plik%1.txt Dokument %1").arg(i);
    f.WriteScenario(QStringLiteral("dokumenty_wiele"), scenarioText(many.join(QStringLiteral("\r\n"))));
    f.Write(QStringLiteral("Rozklady/et22.pdf"), "%PDF");
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    auto *box = f.Find<QScrollArea>(QStringLiteral("sbAttachments"));
    // The buttons are looked up anew on each call, since they belong to the scenario shown and
    // pointers from an earlier list must not be used after a change of scenario.
    auto buttons = [&] { return box->widget()->findChildren<QPushButton *>(); };

    QList<QPushButton *> shown = buttons();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0]->text(), QStringLiteral("Rozkład jazdy"));
    QCOMPARE(shown[0]->toolTip(), QStringLiteral("rozklady\\ET22.pdf"));
    QCOMPARE(shown[1]->text(), QStringLiteral("Karta próby hamulca"));
    QVERIFY(box->widget()->layout()->indexOf(shown[0]) < box->widget()->layout()->indexOf(shown[1]));
    QCOMPARE(shown[0]->height(), 25);
    // The area grows with its content: two buttons of 25 make 50.
    QCOMPARE(box->height(), 50);

    QTest::mouseClick(shown[0], Qt::LeftButton);
    QCOMPARE(f.Desktop.Opened.size(), 1);
    // The file on disk, whose name is cased otherwise; where names ignore case, the path may keep the
    // case the scenario writes it in.
    const QString opened = QFileInfo(f.Desktop.Opened[0]).canonicalFilePath();
    const QString onDisk = QFileInfo(f.Root() + QStringLiteral("/Rozklady/et22.pdf")).canonicalFilePath();
    // canonicalFilePath returns an empty string for a file that does not exist. This check comes
    // first so that such a path fails with its own message.
    QVERIFY2(!opened.isEmpty(), qPrintable(f.Desktop.Opened[0] + QStringLiteral(" does not exist")));
    QCOMPARE_PATH(opened, onDisk);
    QTest::mouseClick(shown[1], Qt::LeftButton);
    // The count stays at 1: for a missing file the user gets a message and nothing is handed to
    // the desktop.
    QCOMPARE(f.Desktop.Opened.size(), 1);
    QCOMPARE(f.Desktop.Messages, QStringList{"Nie znaleziono pliku: rozklady\\brak.pdf"});

    f.Tree()->setCurrentItem(f.Item(QStringLiteral("dokumenty_wiele")));
    shown = buttons();
    // Five and not seven: the two buttons of the previous scenario must be gone from the area's
    // widget at once, because findChildren would still list them.
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown[4]->text(), QStringLiteral("Dokument 4"));
    // Five buttons would need 125, but the area stops at 100, the height of four, and the rest has
    // to be scrolled to.
    QCOMPARE(box->height(), 100);
}

void TestScenarioBrowser::picture()
{
    TBrowserFixture f;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(f.Root() + QStringLiteral("/scenery/images/widok.jpg"), "JPG"));
    QVERIFY(image.save(f.Root() + QStringLiteral("/scenery/images/inny.jpg"), "PNG")); // not a JPEG at all
    // Four cases in the order of the tree: a picture whose name is cased differently from the
    // file, no picture, a file that cannot be decoded, and a file that does not exist. Each name
    // starts with a letter that keeps this order.
    f.WriteScenario(QStringLiteral("a_obraz"), scenarioText(QStringLiteral("//$i WIDOK.jpg")));
    f.WriteScenario(QStringLiteral("b_bez_obrazu"), scenarioText(QString()));
    f.WriteScenario(QStringLiteral("c_zly_obraz"), scenarioText(QStringLiteral("//$i inny.jpg")));
    f.WriteScenario(QStringLiteral("d_brak_obrazu"), scenarioText(QStringLiteral("//$i brak.jpg")));
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    auto *picture = f.Find<QLabel>(QStringLiteral("imScenario"));
    QCOMPARE(picture->pixmap().size(), QSize(40, 30));

    f.Tree()->setCurrentItem(f.Item(QStringLiteral("b_bez_obrazu")));
    QVERIFY(picture->pixmap().isNull());

    // Puts a picture back by hand, as the scenario before it cleared the label. Without this, a
    // picture that was kept and one that was cleared would look the same in the next check.
    browser.LoadScenarioPicture(QStringLiteral("widok.jpg"));
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("c_zly_obraz")));
    QCOMPARE(picture->pixmap().size(), QSize(40, 30)); // unreadable: the picture stays
    QCOMPARE(f.Util().Log().last(), QStringLiteral("Nie udało się wczytać miniaturki scenariusza inny.jpg"));

    // Remembers the length of the log so that only lines added from here on are searched. A
    // missing file clears the picture silently, unlike one that cannot be decoded.
    const int logSize = f.Util().LogCount();
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("d_brak_obrazu")));
    QVERIFY(picture->pixmap().isNull());
    QVERIFY(!f.Util().Log().mid(logSize).contains(QStringLiteral("Nie udało się wczytać miniaturki scenariusza brak.jpg")));
}

void TestScenarioBrowser::infoTab()
{
    TBrowserFixture f;
    f.WriteScenario(QStringLiteral("a_czysty"), scenarioText(QString(), QStringLiteral("include tory\\a.scm end\r\n")));
    // The fields after $optional may be separated by commas, semicolons or vertical bars, and each
    // entry uses another one. The number is the kind: 0 starts unchecked, 1 starts checked, and 2
    // is terrain, which never reaches the list.
    f.WriteScenario(QStringLiteral("b_opcje"),
                    scenarioText(QString(), QStringLiteral("include opcje\\ruch.scm end //$optional,0,Ruch manewrowy\r\n"
                                                           "//endoptional\r\n"
                                                           "include opcje\\semafory.scm end //$optional;1;Semafory\r\n"
                                                           "//endoptional\r\n"
                                                           "include teren\\las.scm end //$optional|2|Las\r\n"
                                                           "//endoptional\r\n")));
    f.WriteScenario(QStringLiteral("c_teren"), scenarioText(QString(), QStringLiteral("include teren\\las.scm end "
                                                                                      "//$optional|2|Las\r\n//endoptional\r\n")));
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    QCOMPARE(browser.SCN(), f.Scenario(QStringLiteral("a_czysty")));
    QVERIFY(!f.InfoTabShown());

    f.Tree()->setCurrentItem(f.Item(QStringLiteral("b_opcje")));
    QVERIFY(f.InfoTabShown());
    auto *list = f.Find<QListWidget>(QStringLiteral("clOptional"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Ruch manewrowy (opcje\\ruch.scm)"));
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Semafory (opcje\\semafory.scm)"));
    QCOMPARE(list->item(1)->checkState(), Qt::Checked);
    // isHidden is used because it reports only whether the widget itself was hidden. isVisible
    // would be false here in any case while another tab is the current one.
    QVERIFY(!list->isHidden());
    QVERIFY(!f.Find<QLabel>(QStringLiteral("lbOptional"))->isHidden());
    // No problems are reported, so the optional elements alone are enough to bring up the tab.
    QVERIFY(f.Find<QPlainTextEdit>(QStringLiteral("meInfo"))->toPlainText().isEmpty());

    // A terrain element alone is not offered.
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("c_teren")));
    QCOMPARE(list->count(), 0);
    QVERIFY(list->isHidden());
    QVERIFY(!f.InfoTabShown());
}

void TestScenarioBrowser::reloadShowsOnlyNewProblems()
{
    TBrowserFixture f;
    // The entry stops after the kind and has no description, which the reader reports as a parsing
    // problem. Both files have the same error, so a leak from one scenario to another would show
    // up as a second line.
    const QString broken = QStringLiteral("include opcje\\a.scm end //$optional,1\r\n//endoptional\r\n");
    f.WriteScenario(QStringLiteral("bledny"), scenarioText(QString(), broken));
    f.WriteScenario(QStringLiteral("inny"), scenarioText(QString(), broken));
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    auto *info = f.Find<QPlainTextEdit>(QStringLiteral("meInfo"));
    const QStringList first = info->toPlainText().split(u'\n');
    // Splitting an empty text also gives one element, an empty string. The size alone would
    // therefore pass with no problem at all, and the check of the beginning is what proves there
    // is one.
    QCOMPARE(first.size(), 1);
    QVERIFY2(first[0].startsWith(QStringLiteral(" Błąd parsowania ")), qPrintable(first[0]));
    QVERIFY(f.InfoTabShown());

    // Replaces one error with another, so the text has to change after the reload. If old problems
    // were kept, there would be two lines.
    f.WriteScenario(QStringLiteral("bledny"), scenarioText(QString(), QStringLiteral("time 25:99 0 0 endtime\r\n")));
    QSignalSpy reloaded(&browser, &TScenarioBrowser::scenariosReloaded);
    f.Find<QAction>(QStringLiteral("actReloadScenarios"))->trigger();
    QCOMPARE(reloaded.count(), 1);
    const QStringList second = info->toPlainText().split(u'\n');
    QCOMPARE(second.size(), 1);
    QVERIFY2(second[0].startsWith(QStringLiteral(" Błąd parsowania ")), qPrintable(second[0]));
    // Both messages begin alike, so only this comparison shows that the problem comes from the new
    // content of the file.
    QVERIFY(second[0] != first[0]);
    QVERIFY(f.InfoTabShown());
    QCOMPARE(f.TopLevel(), (QStringList{"bledny", "inny"}));

    f.WriteScenario(QStringLiteral("bledny"), scenarioText(QString()));
    f.Find<QAction>(QStringLiteral("actReloadScenarios"))->trigger();
    QVERIFY(info->toPlainText().isEmpty());
    QVERIFY(!f.InfoTabShown());
}

// Showing a scenario is a chain of steps: the train list is filled before the weather is set, and
// the problems come at the end. An exception in the middle must cost only the steps between, and
// must not leave the browser on the previous scenario or without its report.
void TestScenarioBrowser::failingStepShowsProblems()
{
    TBrowserFixture f;
    f.WriteScenario(QStringLiteral("a_dobry"), scenarioText(QString(), QStringLiteral("config\r\n movelight 100\r\nendconfig\r\n")));
    f.WriteScenario(QStringLiteral("b_zly"),
                    scenarioText(QString(), QStringLiteral("config\r\n movelight 250\r\nendconfig\r\n"
                                                           "include x.scm end //$optional,1\r\n//endoptional\r\n")));
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    QCOMPARE(f.Find<QSpinBox>(QStringLiteral("seDay"))->value(), 100);
    // Set after a_dobry has been shown, so day 100 is already in the field and can be told from
    // the 250 of b_zly.
    browser.OnFillTrains = [](TScenario *) { throw std::runtime_error("lista składów"); };
    QSignalSpy shown(&browser, &TScenarioBrowser::scenarioShown);

    f.Tree()->setCurrentItem(f.Item(QStringLiteral("b_zly")));
    QCOMPARE(browser.SCN(), f.Scenario(QStringLiteral("b_zly")));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(f.Find<QSpinBox>(QStringLiteral("seDay"))->value(), 100); // weather step skipped
    QVERIFY(f.Find<QPlainTextEdit>(QStringLiteral("meInfo"))->toPlainText().startsWith(QStringLiteral(" Błąd parsowania ")));
    QVERIFY(f.InfoTabShown());
    // The browser stays usable.
    browser.OnFillTrains = nullptr;
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("a_dobry")));
    QCOMPARE(browser.SCN(), f.Scenario(QStringLiteral("a_dobry")));
    QVERIFY(!f.InfoTabShown());
}

void TestScenarioBrowser::choicesAfterUserChanges()
{
    TBrowserFixture f;
    f.WriteScenario(QStringLiteral("opcje"),
                    scenarioText(QString(), QStringLiteral("include opcje\\a.scm end //$optional,1,A\r\n//endoptional\r\n"
                                                           "include opcje\\b.scm end //$optional,0,B\r\n//endoptional\r\n"
                                                           "include opcje\\c.scm end //$optional,1,C\r\n//endoptional\r\n"
                                                           "include teren\\t.scm end //$optional,2,T\r\n//endoptional\r\n"
                                                           "time 6:30 0 0 endtime\r\n")));
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    TStartChoices choices = browser.Choices();
    // Before any change by the user the choices mirror the scenario: its time, and the two
    // elements of kind 1, A and C.
    QCOMPARE(choices.Time, QTime(6, 30));
    QCOMPARE(choices.CheckedOptional.size(), size_t(2));

    f.Find<QSlider>(QStringLiteral("tbFog"))->setValue(10);
    f.Find<QSpinBox>(QStringLiteral("seDay"))->setValue(42);
    f.Find<QSlider>(QStringLiteral("tbTemperature"))->setValue(-7);
    f.Find<QTimeEdit>(QStringLiteral("dtTime"))->setTime(QTime(9, 5));
    auto *list = f.Find<QListWidget>(QStringLiteral("clOptional"));
    // Takes A out and puts B in; C stays as it was. The terrain element T has no row, so it does
    // not shift the indices.
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Checked);

    // Choices returns a snapshot, so it has to be called again after the widgets have changed.
    choices = browser.Choices();
    // The fog is passed on as the slider's position and is not turned back into a distance; that
    // would be 2500 for position 10.
    QCOMPARE(choices.FogPosition, 10);
    QCOMPARE(choices.Day, 42);
    QCOMPARE(choices.Temperature, -7);
    QCOMPARE(choices.Time, QTime(9, 5));
    QStringList paths;
    for (const TInclude &include : choices.CheckedOptional)
        paths << include.Path + u'|' + include.Desc + u'|' + QString::number(include.Kind);
    // The kind is still the one from the file: B keeps 0 although it is now checked. The order is
    // that of the file, not the order of checking.
    QCOMPARE(paths, (QStringList{"opcje\\b.scm|B|0", "opcje\\c.scm|C|1"}));
}

void TestScenarioBrowser::openScenarioDir()
{
    TBrowserFixture f;
    writeGroupedScenarios(f);
    TScenarioBrowser &browser = f.Load();
    browser.ScenariosList();
    auto *open = f.Find<QAction>(QStringLiteral("actOpenScenarioDir"));
    open->trigger();
    QCOMPARE(f.Desktop.Explored.size(), 1);
    QCOMPARE(QFileInfo(f.Desktop.Explored[0]).canonicalFilePath(),
             QFileInfo(f.Root() + QStringLiteral("/scenery")).canonicalFilePath());
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("tory")));
    // With a group as the current item the action does nothing, although a scenario is still being
    // shown. The count of opened folders stays at 1.
    open->trigger();
    QCOMPARE(f.Desktop.Explored.size(), 1);
}

#ifdef PERONIK_WITH_DEMO
void TestScenarioBrowser::demoInstallation()
{
    TBrowserFixture f(MainWindowFixture::Installation::Demo);
    REQUIRE_FIXTURE(f);
    TScenarioBrowser &browser = f.Load();
    // The name is given in capitals and belongs to a scenario inside a group, so the search for it
    // has to ignore case and go below the top level.
    f.Util().InitSCN = QStringLiteral("DEMO_OSOBOWY");
    browser.ScenariosList();

    QCOMPARE(f.TopLevel(), (QStringList{"Demo_Szynobus", "Aglomeracja", "Linia 8", "Stacje"}));
    QCOMPARE(f.Children(QStringLiteral("Linia 8")), (QStringList{"demo_archiwalny", "demo_osobowy", "demo_towarowy"}));
    QCOMPARE(browser.SCN()->Name, QStringLiteral("demo_osobowy"));
    QCOMPARE(f.Find<QLabel>(QStringLiteral("imScenario"))->pixmap().isNull(), false);
    const QList<QPushButton *> buttons =
        f.Find<QScrollArea>(QStringLiteral("sbAttachments"))->widget()->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[1]->text(), QStringLiteral("Rozkład jazdy Os 91234"));
    QCOMPARE(f.Find<QListWidget>(QStringLiteral("clOptional"))->count(), 2);
    QVERIFY(f.InfoTabShown());
    QCOMPARE(f.Find<QSpinBox>(QStringLiteral("seDay"))->value(), 120);

    f.Find<QCheckBox>(QStringLiteral("chHideArchival"))->click();
    // The group loses its archival member but stays, as two others remain. The filter is left on
    // for the rest of the test.
    QCOMPARE(f.Children(QStringLiteral("Linia 8")), (QStringList{"demo_osobowy", "demo_towarowy"}));

    // Look at it: PERONIK_GRAB_DIR=/some/dir keeps pictures of the pages.
    const QString grabs = qEnvironmentVariable("PERONIK_GRAB_DIR");
    if (!grabs.isEmpty()) {
        QTabWidget *pages = browser.missionsPages();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            // Grabs the whole window once for each page, so the tree is in every picture. The
            // index in the file name keeps the pages apart.
            f.Owner()->grab().save(QStringLiteral("%1/browser_%2.png").arg(grabs).arg(i));
        }
    }

    // A vehicle missing from the catalogue (reader) and entries without their sound files (catalogue).
    f.Tree()->setCurrentItem(f.Item(QStringLiteral("demo_manewry")));
    const QStringList problems = f.Find<QPlainTextEdit>(QStringLiteral("meInfo"))->toPlainText().split(u'\n');
    QVERIFY2(problems.size() >= 2, qPrintable(problems.join(u'|')));
    // The reader's problem is expected first. Those from the catalogue follow, and the one named
    // below may stand anywhere among them.
    QVERIFY(problems[0].startsWith(QStringLiteral(" Braki dla pojazdu: Ty2-1001")));
    QVERIFY(problems.contains(QStringLiteral("sgs-pkpc - brak pliku multimediów.")));
    QVERIFY(f.InfoTabShown());
    // There is nothing optional to offer here, so it is the problems that keep the tab visible.
    QCOMPARE(f.Find<QListWidget>(QStringLiteral("clOptional"))->count(), 0);
    if (!grabs.isEmpty())
        f.Owner()->grab().save(grabs + QStringLiteral("/browser_problems.png"));
}
#endif

QTEST_MAIN(TestScenarioBrowser)
#include "tst_scenario_browser.moc"
