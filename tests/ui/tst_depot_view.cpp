// The depot list and its actions beside the trainset list, on a generated demo installation: the
// loader's hand-over, adding, renaming, removing, reading another depot file, both orders, taking
// depot trainsets into a scenario trainset and saving edits of depot trainsets on closing.
#include "MainWindowFixture.h"
#include "TUnreadableFile.h"
#include "LogicAccess.h"

#include "core/TData.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"
#include "settings/TSettings.h"
#include "trainsets/DepotRules.h"
#include "trainsets/TDepot.h"
#include "trainsets/TTrainOperations.h"
#include "ui/editor/TDepotView.h"
#include "ui/main/TMain.h"
#include "ui/editor/TTrainView.h"
#include "ui/editor/TVehicleStrip.h"
#include "ui/main/TfrmStart.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

// Exercises the depot through the real widgets and checks each effect in up to three places: the
// depot in memory (TData::get().Depot, shared by the whole process), the lbDepot list and the
// bytes of the depot file. Each test makes its own MainWindowFixture, and all but the last one
// declared put a TDepotWindow on it, which writes the depot file and builds the two views. Load()
// must then run the loader until it has handed over, because the depot commands are disabled
// before that. Answers to dialogs are queued in the fake desktop before an action is triggered,
// and the desktop records what was asked.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// These constants are whole lines of a depot file. Vehicle name and texture differ on purpose
// (B_111a_1 against 111a-ic-b), since some checks search by the one and some by the other.
const QByteArray Ev07 = "node -1 0 EV07-101 dynamic pkp\\ev07 ev07-101 ev07 0 headdriver 67.BP.TA 0 enddynamic";
const QByteArray Car111a = "node -1 0 B_111a_1 dynamic osobowe\\111a 111a-ic-b 111a 0 nobody 83.BP 42 pasazerowie enddynamic";
const QByteArray Et22 = "node -1 0 ET22#1047 dynamic PKP\\ET22 et22-1047 et22 0 headdriver 3.BG 0 enddynamic";
const QByteArray Eaos1 = "node -1 0 Eaos_1 dynamic Towarowe\\Eaos eaos-pkpc-1 eaos 0 nobody 3.BGF L60 58 wegiel enddynamic";
const QByteArray Eaos2 = "node -1 0 Eaos_2 dynamic Towarowe\\Eaos eaos-pkpc-2 eaos 0 nobody 3.BGF 58 Wegiel enddynamic";
const QByteArray Car111aB =
    "node -1 0 B_111a_2 dynamic osobowe\\111a 111a-pkp-b.dds 111a 0 nobody 3.BP.WF2 L60 35 pasazerowie enddynamic";

// Three trainsets whose orders differ: by name ekspres, Poranny, Zenon; by first vehicle Zenon
// (B_111a_2), ekspres (ET22#1047), Poranny (EV07-101).
const QByteArray DepotText = "[TRAINSET0=Poranny]\r\n00=" + Ev07 + "\r\n01=" + Car111a + "\r\n[TRAINSET1=ekspres]\r\n00="
                             + Et22 + "\r\n01=" + Eaos1 + "\r\n02=" + Eaos2 + "\r\n[TRAINSET2=Zenon]\r\n00=" + Car111aB
                             + "\r\n";

// Neither order is that of DepotText, which is Poranny, ekspres, Zenon, so a list left unsorted
// fails the comparison. This is the order in force when no setting was changed.
const QStringList ByVehicle{"Zenon", "ekspres", "Poranny"};
// Holds only when upper and lower case count as equal: by plain character codes 'P' (80) comes
// before 'e' (101) and ekspres would be last.
const QStringList ByName{"ekspres", "Poranny", "Zenon"};

// A missing or unopenable file gives the same empty array as an empty file, so a test that must
// tell them apart asks QFileInfo::exists as well.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    // The file may have just come into being, so path lookups remembered from before must be
    // dropped. This happens after a failed write too.
    Platform::invalidatePathCache();
    return ok;
}

QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

QStringList actionTexts(const QMenu &menu)
{
    QStringList result;
    for (const QAction *action : menu.actions())
        result << action->text();
    return result;
}

// Follows the order of the depot in memory, which is also the order of the rows in lbDepot right
// after the list is filled.
QStringList depotNames()
{
    QStringList names;
    for (const auto &train : TData::get().Depot)
        names << train->TrainName;
    return names;
}

// The names of the trainset headers of a depot file, in file order.
QStringList fileNames(const QByteArray &bytes)
{
    QStringList names;
    for (const QString &line : TextFiles::SplitLines(TextFiles::Decode(bytes, false))) {
        // From "[TRAINSET1=ekspres]" the section after the first '=' is "ekspres]", and chopping
        // one character leaves the name. A name that itself contains '=' stays whole, as the
        // section runs to the end of the line.
        if (line.startsWith(QLatin1String("[TRAINSET")))
            names << line.section(u'=', 1).chopped(1);
    }
    return names;
}

// The lines of one trainset in a scenario text, from its "trainset" line to "endtrainset".
QStringList trainsetBlock(const QString &text, const QString &name)
{
    const QStringList lines = TextFiles::SplitLines(text);
    QStringList block;
    for (const QString &line : lines) {
        // Skips lines until the block has begun; once it is not empty, every line is taken. The
        // space after the name keeps a search for "Os_9" from stopping at "Os_91234". A name that
        // is not found gives an empty list.
        if (block.isEmpty() && !line.trimmed().startsWith(QLatin1String("trainset ") + name + u' '))
            continue;
        block << line.trimmed();
        // The closing line is already in the block here. Without one the block would run to the
        // end of the text.
        if (line.trimmed().startsWith(QLatin1String("endtrainset")))
            break;
    }
    return block;
}

// The names of a trainset's vehicles; a trainset that is not there gives a marker instead, so the
// comparison fails and the suite goes on.
QStringList vehicleNames(const TTrain *train)
{
    if (!train)
        return {QStringLiteral("<no trainset>")};
    QStringList names;
    for (const TVehicle &v : train->Vehicles)
        names << v.Name;
    return names;
}

// Gives null for an index outside the list, so that a failed re-read ends in a failed check and
// not in a crash; vehicleNames accepts that null.
const TTrain *trainAt(const TDepotList &list, int index)
{
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
}

// The trainset list and the depot view on one window over the fixture's demo installation, whose
// depot file holds depotText (no file when it is empty). The scenario "demo_osobowy" is shown.
class TDepotWindow
{
public:
    // Builds everything in the order the parts depend on each other: depot file, fixture data,
    // settings, trainset view, depot view. The loader is not started here, so a test can look at
    // the window before the hand-over.
    TDepotWindow(MainWindowFixture &fixture, const QByteArray &depotText) : Root(fixture.Root), desktop(fixture.Desktop)
    {
        // Clears whatever depot file is there, so that an empty depotText really means no file.
        QFile::remove(DepotFile());
        if (!depotText.isEmpty())
            writeFile(DepotFile(), depotText);
        fixture.Load();
        scn = fixture.Scenario(QStringLiteral("demo_osobowy.scn"));
        // Both views are given these settings, so they are made first and must outlive the views.
        settings = std::make_unique<TSettings>(TUtil::get());
        // Parent of both views and, through the layout, of their panels. It owns them, which is
        // why trains and depot are plain pointers.
        owner = std::make_unique<QWidget>();
        trains = new TTrainView(*settings, owner.get());
        trains->StartPageActive = [] { return false; }; // the page "Magazyn": lbTrains2 leads
        depot = new TDepotView(*settings, *trains, owner.get());
        auto *layout = new QVBoxLayout(owner.get());
        layout->addWidget(trains->scenarioTrainsPanel());
        layout->addWidget(depot->depotPanel());
        layout->addWidget(trains->infoPanel());
        layout->addWidget(trains->strip());
        // The window gets a size and is shown because the tests send mouse clicks at positions
        // inside the lists and the strip, which need laid out widgets.
        owner->resize(700, 600);
        owner->show();
        // What the main window does when the scenario browser shows a scenario.
        trains->FillTrainList(scn);
        trains->lbTrainsClick();
    }

    ~TDepotWindow()
    {
        // The views go before the settings they were given. The order of the members would give
        // the same result, since they are destroyed in reverse order of declaration; keep settings
        // declared before owner.
        owner.reset(); // the views, their widgets and the loader
        settings.reset();
    }

    QString DepotFile() const { return QDir(Root).filePath(QStringLiteral("peronik/magazyn.ini")); }

    // Starts the loader and lets the window run until it has handed over.
    bool Load()
    {
        depot->StartLoader();
        // Waiting processes events, which is how the loader's result gets into the window. Gives
        // false if the loader has not handed over after 120 seconds.
        return QTest::qWaitFor([this] { return depot->Ready(); }, 120000);
    }

    // Looks by object name through all descendants of the window and gives null when there is
    // none. Tests that call through the result at once rely on the name being right.
    template<class T> T *find(const char *name) const { return owner->findChild<T *>(QLatin1String(name)); }
    QAction *action(const char *name) const { return find<QAction>(name); }
    QListWidget *lbDepot() const { return depot->depotList(); }

    // Selects the lbDepot item of the depot trainset named name, as a click would.
    bool SelectDepot(const QString &name)
    {
        for (int row = 0; row < lbDepot()->count(); ++row) {
            // The item carries the index of its trainset in the depot as user data. The name is
            // compared in the depot and not in the item, whose text is a longer caption. Of two
            // trainsets with the same name the first is taken.
            const int index = lbDepot()->item(row)->data(Qt::UserRole).toInt();
            if (TData::get().Depot[size_t(index)]->TrainName == name) {
                Gesture::ClickRow(lbDepot(), row);
                // Confirms that the click landed on the row. A real click is used because it also
                // makes the depot list the current one, which selecting a row from the program
                // does not do, as handOver shows.
                return lbDepot()->currentRow() == row;
            }
        }
        return false;
    }

    // Gives -1 for an unknown name. Callers that turn the result into size_t without a check must
    // know that the trainset is there.
    int DepotIndex(const QString &name) const
    {
        // Hides the member of the same name: inside this method depot is the list of trainsets,
        // not the view.
        const auto &depot = TData::get().Depot;
        for (size_t i = 0; i < depot.size(); ++i) {
            if (depot[i]->TrainName == name)
                return int(i);
        }
        return -1;
    }

    QString Root;
    TFakeDesktop &desktop;
    TScenario *scn = nullptr;
    // Declared before owner so that it is destroyed after the views.
    std::unique_ptr<TSettings> settings;
    std::unique_ptr<QWidget> owner;
    // Owned by owner, like depot below; both pointers dangle once owner is reset.
    TTrainView *trains = nullptr;
    TDepotView *depot = nullptr;
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is called first and
// fills the table; the test then runs once for each row and reads it with QFETCH.
class TestDepotView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void handOver();
    void userActsWhileLoaderReads();
    void addToDepot_data();
    void addToDepot();
    void addToDepotNeedsVehicles();
    void unreadableDepotIsKeptUntilChanged();
    void rename_data();
    void rename();
    void remove_data();
    void remove();
    void loadFromFile_data();
    void loadFromFile();
    void sortOrders_data();
    void sortOrders();
    void sortChoiceFollowsSettings();
    void takeFromDepot_data();
    void takeFromDepot();
    void appendNeedsVehicles();
    void depotMenu();
    void handOverWithDepotListCurrent();
    void closingWhileLoaderReads();
    void editedDepotTrainKeepsItsSelection();
    void saveIfChanged_data();
    void saveIfChanged();
    void failingSaveKeepsMemory();
    void mainWindowDepotToStart();

};

// Compares the state before and after the hand-over: commands disabled and the scenario trainset
// shown, then the sorted list with its last item selected, while the shown trainset and the file
// stay as they were.
void TestDepotView::handOver()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.scn);
    TDepotView *depot = w.depot;
    const char *actions[] = {"actAddToDepo", "actRemoveFromDepot", "actChangeName", "actLoadDepoFromFile"};
    for (const char *name : actions) {
        QVERIFY2(w.action(name), name);
        QVERIFY2(!w.action(name)->isEnabled(), name);
    }
    QCOMPARE(w.action("actAddToDepo")->text(), QStringLiteral("Dodaj do magazynu"));
    QCOMPARE(w.action("actRemoveFromDepot")->text(), QStringLiteral("Usuń z magazynu"));
    QCOMPARE(w.action("actChangeName")->text(), QStringLiteral("Zmień nazwę..."));
    QCOMPARE(w.action("actLoadDepoFromFile")->text(), QStringLiteral("Dodaj składy z pliku..."));
    QVERIFY(w.find<QWidget>("btnRemoveFromDepot"));
    QVERIFY(!depot->Ready());
    QVERIFY(w.trains->Train()); // the scenario trainset is shown meanwhile
    // Kept as an address, so that the check after the hand-over proves the very same trainset is
    // still shown and not one that merely looks alike.
    const TTrain *shown = w.trains->Train();

    QVERIFY(w.Load());
    // The file starts with Poranny but the depot now starts with Zenon, so the sorting was done as
    // part of the hand-over.
    QCOMPARE(depotNames(), ByVehicle);
    QCOMPARE(texts(w.lbDepot()).size(), 3);
    for (int row = 0; row < 3; ++row) {
        const int index = w.lbDepot()->item(row)->data(Qt::UserRole).toInt();
        // Row and depot index agree because the list is filled from the depot after sorting.
        QCOMPARE(index, row);
        QCOMPARE(w.lbDepot()->item(row)->text(), DepotCaption(Msgs(), *TData::get().Depot[size_t(row)]));
    }
    QVERIFY(w.lbDepot()->item(2)->text().startsWith(QLatin1String("Poranny: ")));
    QCOMPARE(w.lbDepot()->currentRow(), 2);
    // Selecting the last item is not a click: the scenario trainset stays the shown one.
    QCOMPARE(w.trains->SelList(), slSCN);
    QCOMPARE(w.trains->Train(), shown);
    for (const char *name : actions)
        QVERIFY2(w.action(name)->isEnabled(), name);
    // Index 0 is Zenon with its single car B_111a_2, hence also the one picture expected on the
    // strip after the click below.
    QCOMPARE(TData::get().Depot[0]->Vehicles.size(), size_t(1));
    QVERIFY(TData::get().Depot[0]->Vehicles[0].Texture != TData::get().Placeholder()); // matched in the catalogue
    QCOMPARE(readFile(w.DepotFile()), DepotText); // the hand-over writes nothing

    // A click on an item makes the depot list current.
    Gesture::ClickRow(w.lbDepot(), 0);
    QCOMPARE(w.trains->SelList(), slDEPO);
    QCOMPARE(w.trains->SelTrain(), 0);
    QCOMPARE(w.trains->Train(), TData::get().Depot[0].get());
    QCOMPARE(w.trains->vehicleStrip()->pictureCount(), 1);

    // A second start of the loader does nothing.
    depot->StartLoader();
    // Lets queued events run once, so that anything a second start may have posted would arrive
    // before the size is checked.
    QTest::qWait(0);
    QCOMPARE(TData::get().Depot.size(), size_t(3));
}

void TestDepotView::userActsWhileLoaderReads()
{
    // A depot large enough that the user can act before it is read.
    QByteArray big;
    // Gives 3000 trainsets of three vehicles each, 9000 vehicle lines to read. How many rounds fit
    // in before the hand-over depends on the machine, so the number is only logged.
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        big += "[TRAINSET" + QByteArray::number(i) + "=S" + QByteArray::number(i) + "]\r\n00=" + Et22 + "\r\n01="
               + Eaos1 + "\r\n02=" + Eaos2 + "\r\n";
    }
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, big);
    TDepotView *depot = w.depot;
    QMenu replace, append;
    QListWidget *lbTrains2 = w.trains->trainList2();
    QVERIFY(lbTrains2 && lbTrains2->count() > 0);
    depot->StartLoader();

    int rounds = 0;
    // Each round tries the same commands and expects the same untouched state. The body assumes
    // that the loader has not handed over yet, so the pause that lets it do so stands after the
    // checks.
    while (!depot->Ready()) {
        ++rounds;
        // The user selects scenario trainsets, opens the menus and tries every depot command.
        lbTrains2->setCurrentRow(rounds % lbTrains2->count());
        QMenu *pmDepot = Gesture::ContextMenu(w.lbDepot());
        QCOMPARE(pmDepot, depot->depotMenu());
        Gesture::CloseMenu(pmDepot);
        QVERIFY(!depot->FillTrainsetSubmenus(&replace, &append));
        QVERIFY(replace.actions().isEmpty() && append.actions().isEmpty());
        for (const char *name :
             {"actAddToDepo", "actRemoveFromDepot", "actChangeName", "actLoadDepoFromFile", "miLoadDepoFromFile",
              "miChangeName", "miSortBy", "miSortByTrackName"}) {
            QAction *action = w.action(name);
            QVERIFY2(action, name);
            // Only the main actions must be disabled here; the menu entries are merely triggered
            // and must have no effect. QAction ignores a trigger while it is set disabled, so the
            // triggers below also cover entries that are still enabled.
            if (QLatin1String(name).startsWith(QLatin1String("act")))
                QVERIFY2(!action->isEnabled(), name);
            action->trigger();
        }
        QVERIFY(!w.action("miSortBy")->isVisible() || !w.action("miSortBy")->isEnabled());
        // Answers are kept ready so that a command which wrongly got as far as a dialog would go
        // on and change something. The dialog would also be recorded, and the checks after the
        // loop expect no record.
        w.desktop.InputAnswers = {QStringLiteral("X")};
        w.desktop.FileAnswers = {w.DepotFile()};
        depot->actAddToDepo()->trigger();
        QTest::mouseClick(w.lbDepot()->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); // on the empty list
        // Called directly, past the disabled actions, to show that the methods themselves also
        // refuse to work before the hand-over.
        depot->RemoveDepotTrain(0);
        depot->LoadMagazine();
        depot->RefreshSelectedCaption();
        QVERIFY(depot->SaveIfChanged());
        QCOMPARE(depot->SelectedDepotTrain(), -1);
        QCOMPARE(w.lbDepot()->count(), 0);
        QCOMPARE(TData::get().Depot.size(), size_t(0));
        QCOMPARE(w.trains->SelList(), slSCN);
        // Runs the event loop, through which a loader that is done can hand over. Without this
        // turn Ready() might never change and the loop would not end.
        QTest::qWait(1);
        QVERIFY2(rounds < 1000000, "the loader never handed over");
    }
    qInfo("rounds of user actions before the hand-over: %d", rounds);
    // No round reached a name or file dialog, although the triggers were sent every time.
    QVERIFY(w.desktop.Inputs.isEmpty());
    QVERIFY(w.desktop.FileDialogs.isEmpty());
    QCOMPARE(TData::get().Depot.size(), size_t(count));
    QCOMPARE(w.lbDepot()->count(), count);
    // Samples every 97th row, from 0 to 2910, which is 31 rows. That is enough to notice a shifted
    // or repeated index.
    for (int row = 0; row < count; row += 97)
        QCOMPARE(w.lbDepot()->item(row)->data(Qt::UserRole).toInt(), row);
    QCOMPARE(w.lbDepot()->currentRow(), count - 1);
    // Byte for byte the text written at the start: neither the commands tried too early nor the
    // hand-over saved anything.
    QCOMPARE(readFile(w.DepotFile()), big);
    // The same two menus were refused and left empty in every round; now they get one entry for
    // each trainset.
    QVERIFY(depot->FillTrainsetSubmenus(&replace, &append));
    QCOMPARE(replace.actions().size(), count);
    QVERIFY(w.action("actRemoveFromDepot")->isEnabled());
}

void TestDepotView::addToDepot_data()
{
    // An optional without a value stands for a cancelled dialog, one holding an empty string for a
    // confirmed empty field. The two lead to different names, so a plain string would not do. The
    // type is declared to Qt's metatype system so that it can be a column.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("name");

    QTest::newRow("typed name") << std::optional<QString>(QStringLiteral("Mój skład")) << QStringLiteral("Mój skład");
    QTest::newRow("cancel keeps the trainset's name") << std::optional<QString>() << QStringLiteral("Os_91234");
    // When adding, a confirmed empty field is taken as the name. Renaming treats the same answer
    // differently and changes nothing.
    QTest::newRow("empty answer") << std::optional<QString>(QString()) << QString();
}

// Adds the shown scenario trainset and follows the copy into memory, list and file, then changes
// the original to prove that nothing is shared between them.
void TestDepotView::addToDepot()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, name);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    TTrain *source = w.trains->Train();
    QVERIFY(source);
    QCOMPARE(source->TrainName, QStringLiteral("Os_91234"));
    QVERIFY(w.action("actAddToDepo")->isEnabled());

    w.desktop.InputAnswers = {answer};
    w.action("actAddToDepo")->trigger();
    QCOMPARE(w.desktop.Inputs, (QStringList{"Nazwa pociągu", "Nazwa pociągu:"}));
    QCOMPARE(TData::get().Depot.size(), size_t(4));
    const int index = w.DepotIndex(name);
    QVERIFY(index >= 0);
    // A reference to the trainset itself, which the depot holds through a pointer. It stays good
    // as long as the trainset is in the depot, even if the entries are reordered.
    const TTrain &added = *TData::get().Depot[size_t(index)];
    QCOMPARE(vehicleNames(&added), vehicleNames(source));
    // Different addresses: the vehicles are copies. The texture compared below is the same one, as
    // it comes from the catalogue.
    QVERIFY(&added.Vehicles[0] != &source->Vehicles[0]);
    QCOMPARE(added.Vehicles[0].Texture, source->Vehicles[0].Texture);
    // Track and description belong to the place in the scenario and are not taken along.
    QVERIFY(added.Track.isEmpty() && added.Desc.isEmpty());
    QVERIFY(texts(w.lbDepot()).contains(DepotCaption(Msgs(), added)));

    // Saved at once, in the order of the list.
    const QByteArray file = readFile(w.DepotFile());
    QCOMPARE(fileNames(file), depotNames());
    TDepotList reread;
    // Reads the saved text back with the program's own reader. Since the file follows the list,
    // the added trainset must turn up at the same index as in memory.
    TDepot::ReadDepotText(Ctx(), Store(), TextFiles::Decode(file, false), reread);
    QCOMPARE(reread.size(), size_t(4));
    QVERIFY(trainAt(reread, index));
    QCOMPARE(trainAt(reread, index)->TrainName, name);
    QCOMPARE(vehicleNames(trainAt(reread, index)), vehicleNames(source));

    // The depot's copy is its own: editing the scenario leaves it.
    source->Vehicles.clear();
    QCOMPARE(added.Vehicles.size(), size_t(4));
}

void TestDepotView::addToDepotNeedsVehicles()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    QVERIFY(w.action("actAddToDepo")->isEnabled());
    // No selection in the scenario list.
    w.trains->trainList2()->setCurrentRow(-1);
    QVERIFY(!w.action("actAddToDepo")->isEnabled());
    // A selected trainset without vehicles.
    const int row = 0;
    // The item's user data is an index into the scenario's trainsets. The vehicles are cleared
    // before the row is selected, because the selection is what makes the action look at the
    // trainset again.
    w.scn->Trains[size_t(w.trains->trainList2()->item(row)->data(Qt::UserRole).toInt())]->Vehicles.clear();
    // The current row was -1, so this is a real change and sends the signal. Selecting a row that
    // is already current would send none.
    w.trains->trainList2()->setCurrentRow(row);
    QVERIFY(!w.action("actAddToDepo")->isEnabled());
    w.desktop.InputAnswers = {QStringLiteral("Pusty")};
    w.depot->actAddToDepo()->setEnabled(true); // even a stale enabled state adds nothing
    w.depot->actAddToDepo()->trigger();
    QCOMPARE(TData::get().Depot.size(), size_t(3));
    // The empty trainset is refused before the name is asked for, so the prepared answer is still
    // unused.
    QVERIFY(w.desktop.Inputs.isEmpty());
}

// The column saved tells whether the file is written, which does not always go with a changed
// name: cancelling keeps the name but still saves, a confirmed empty field does neither.
void TestDepotView::rename_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");

    using A = std::optional<QString>;
    QTest::newRow("typed") << A(QStringLiteral("Nocny")) << QStringLiteral("Nocny") << true;
    QTest::newRow("typed blanks kept") << A(QStringLiteral(" Nocny  ")) << QStringLiteral(" Nocny  ") << true;
    // Three blanks end up as an empty name, while blanks around other characters are kept, as the
    // row above shows.
    QTest::newRow("only blanks clear the name") << A(QStringLiteral("   ")) << QString() << true;
    QTest::newRow("empty answer changes nothing") << A(QString()) << QStringLiteral("Poranny") << false;
    QTest::newRow("cancel keeps the name") << A() << QStringLiteral("Poranny") << true;
}

void TestDepotView::rename()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    QVERIFY(w.SelectDepot(QStringLiteral("Poranny")));
    // Points to the trainset and not to its place in the depot, so it is still the right one after
    // the depot has been sorted anew.
    TTrain *train = TData::get().Depot[size_t(w.DepotIndex(QStringLiteral("Poranny")))].get();
    QVERIFY(w.action("actChangeName")->isVisible());

    w.desktop.InputAnswers = {answer};
    w.action("miChangeName")->trigger();
    QCOMPARE(w.desktop.Inputs, (QStringList{"Zmiana nazwy pociągu", "Nazwa pociągu:"}));
    QCOMPARE(train->TrainName, name);
    QCOMPARE(TData::get().Depot.size(), size_t(3));
    const QByteArray file = readFile(w.DepotFile());
    if (saved) {
        // Proves a write even when the name was kept: the original file starts with Poranny, but
        // the depot in memory starts with Zenon, so the orders agree only in a file saved since.
        QCOMPARE(fileNames(file), depotNames());
        QVERIFY(texts(w.lbDepot()).contains(DepotCaption(Msgs(), *train)));
    } else {
        QCOMPARE(file, DepotText);
    }
    // The strip shows the trainset of the selected item, whatever the new order.
    QCOMPARE(w.trains->Train(), TData::get().Depot[size_t(w.depot->SelectedDepotTrain())].get());
}

// What is left keeps the order by vehicle: taking ekspres out of Zenon, ekspres, Poranny leaves
// Zenon, Poranny.
void TestDepotView::remove_data()
{
    QTest::addColumn<QStringList>("removed"); // selected and removed one after another
    QTest::addColumn<QStringList>("left");

    QTest::newRow("one of three") << QStringList{"ekspres"} << QStringList{"Zenon", "Poranny"};
    QTest::newRow("the last shown one") << QStringList{"Poranny"} << QStringList{"Zenon", "ekspres"};
    QTest::newRow("every one") << QStringList{"ekspres", "Zenon", "Poranny"} << QStringList{};
}

void TestDepotView::remove()
{
    QFETCH(QStringList, removed);
    QFETCH(QStringList, left);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    for (const QString &name : removed) {
        QVERIFY(w.SelectDepot(name));
        QCOMPARE(w.trains->SelList(), slDEPO);
        QVERIFY(w.action("actRemoveFromDepot")->isEnabled());
        // Empties the record for each removal, so that a question is blamed on the step that asked
        // it.
        w.desktop.Questions.clear();
        w.action("actRemoveFromDepot")->trigger();
        QVERIFY(w.desktop.Questions.isEmpty()); // no question is asked
    }
    QCOMPARE(depotNames(), left);
    QCOMPARE(w.lbDepot()->count(), int(left.size()));
    QCOMPARE(fileNames(readFile(w.DepotFile())), left);
    // Removing the last trainset leaves an empty file and does not delete it. This needs its own
    // check, because readFile gives the same for both cases.
    QVERIFY(QFileInfo::exists(w.DepotFile()));
    if (left.isEmpty()) {
        // With nothing left to show, trainset and vehicle both go back to -1 and the strip is
        // emptied, so no later edit can reach a removed trainset.
        QCOMPARE(w.trains->SelTrain(), -1);
        QCOMPARE(w.trains->SelVehicle(), -1);
        QVERIFY(!w.trains->Train());
        QCOMPARE(w.trains->vehicleStrip()->pictureCount(), 0);
        QVERIFY(!w.action("actRemoveFromDepot")->isEnabled());
        QVERIFY(!w.action("actChangeName")->isVisible());
        QCOMPARE(readFile(w.DepotFile()), QByteArray());
    } else {
        // The last item is selected and shown.
        QCOMPARE(w.lbDepot()->currentRow(), int(left.size()) - 1);
        QCOMPARE(w.trains->SelTrain(), int(left.size()) - 1);
        const TTrain *shown = w.trains->Train();
        QVERIFY(shown);
        QCOMPARE(shown->TrainName, left.last());
        QCOMPARE(w.trains->vehicleStrip()->pictureCount(), int(shown->Vehicles.size()));
    }
    // An index outside the depot changes nothing.
    w.depot->RemoveDepotTrain(int(left.size()));
    // On an emptied depot the call before this one passes 0, which is outside as well, so both
    // ends of the range are covered for every row.
    w.depot->RemoveDepotTrain(-1);
    QCOMPARE(depotNames(), left);
}

void TestDepotView::loadFromFile_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("file chosen") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TestDepotView::loadFromFile()
{
    QFETCH(bool, chosen);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    QTemporaryDir other;
    const QString otherPath = other.filePath(QStringLiteral("inny.ini"));
    // Covers a comment line, a header number that does not start at 0 and a header without a
    // number. Aaa starts with B_111a_1, which sorts before Zenon's B_111a_2, so the appended
    // trainset must come to the front and not stay at the end.
    const QByteArray otherText = "; z innego komputera\r\n[TRAINSET5=Aaa]\r\n00=" + Car111a + "\r\n01=" + Car111aB
                                 + "\r\n[TRAINSET=bez numeru]\r\n00=" + Ev07 + "\r\n";
    QVERIFY(writeFile(otherPath, otherText));
    if (chosen)
        w.desktop.FileAnswers = {otherPath};

    w.action("miLoadDepoFromFile")->trigger();
    QCOMPARE(w.desktop.FileDialogs.size(), 1);
    QCOMPARE(w.desktop.FileDialogs[0], (QStringList{"Pliki INI|*.ini|Wszystkie pliki|*.*", "*.ini", "magazyn.ini"}));
    // Without a prepared answer the fake dialog counts as cancelled; then neither the depot nor
    // its file may change.
    if (!chosen) {
        QCOMPARE(depotNames(), ByVehicle);
        QCOMPARE(readFile(w.DepotFile()), DepotText);
        return;
    }
    // Appended (the header without a number opens no section), sorted and saved.
    QCOMPARE(depotNames(), (QStringList{"Aaa", "Zenon", "ekspres", "Poranny"}));
    QCOMPARE(w.lbDepot()->count(), 4);
    QCOMPARE(fileNames(readFile(w.DepotFile())), depotNames());
    // The file read from is only a source; saving goes to the depot's own file.
    QCOMPARE(readFile(otherPath), otherText);
}

void TestDepotView::sortOrders_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("saved"); // the launcher's setting

    QTest::newRow("by train name") << QStringList{"miSortByTrackName"} << ByName << "SortByVehicleName=no";
    QTest::newRow("back to vehicle name") << QStringList{"miSortByTrackName", "miSortByVehicleName"} << ByVehicle
                                          << "SortByVehicleName=yes";
    // Triggering the entry that is already checked must not uncheck it: one of the two orders
    // stays chosen.
    QTest::newRow("checked item again") << QStringList{"miSortByVehicleName"} << ByVehicle << "SortByVehicleName=yes";
}

void TestDepotView::sortOrders()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, order);
    QFETCH(QString, saved);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QAction *byVehicle = w.action("miSortByVehicleName");
    QAction *byName = w.action("miSortByTrackName");
    QVERIFY(byVehicle && byName);
    QCOMPARE(byVehicle->text(), QStringLiteral("Sortuj wg nazwy pojazdu"));
    QCOMPARE(byName->text(), QStringLiteral("Sortuj wg nazwy pociągu"));
    QCOMPARE(w.action("miSortBy")->text(), QStringLiteral("Sortuj według..."));
    // Looked at before the loader starts, so this is the choice that holds when no setting says
    // otherwise.
    QVERIFY(byVehicle->isChecked() && !byName->isChecked());
    QVERIFY(w.Load());

    for (const QString &click : clicks)
        w.action(click.toLatin1().constData())->trigger();
    QCOMPARE(depotNames(), order);
    // The caption starts with the trainset's name and a colon, so the part before the first colon
    // is the name.
    QCOMPARE(w.lbDepot()->item(0)->text().section(u':', 0, 0), order[0]);
    const bool vehicleOrder = order == ByVehicle;
    QCOMPARE(byVehicle->isChecked(), vehicleOrder);
    QCOMPARE(byName->isChecked(), !vehicleOrder);
    // The menu entries and the setting must agree, because it is the setting that is saved and
    // read at the next start.
    QCOMPARE(w.settings->State().check(TCtl::miSortByVehicleName), vehicleOrder);

    // The choice is kept in the launcher's settings file.
    QVERIFY(w.settings->SaveOwnSettings());
    const QByteArray own = readFile(QDir(f.Root).filePath(QStringLiteral("peronik/peronik.ini")));
    QVERIFY2(own.contains(saved.toLatin1() + "\r\n"), own.constData());
    QFile::remove(QDir(f.Root).filePath(QStringLiteral("peronik/peronik.ini")));

    // The depot file written next follows the list.
    QVERIFY(w.SelectDepot(order.last()));
    // Answers with the name the trainset already has. A rename saves even then, which gives a
    // write of the file without touching the order.
    w.desktop.InputAnswers = {order.last()};
    w.action("actChangeName")->trigger();
    QCOMPARE(fileNames(readFile(w.DepotFile())), order);
}

void TestDepotView::sortChoiceFollowsSettings()
{
    // The launcher's settings file read at start (or a preset) sets the items; the list is sorted
    // by it at the hand-over.
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    // Changes the setting and not the menu entry, the way a settings file would. Both entries must
    // follow, and the loader must find the choice in place, so this comes before Load().
    w.settings->State().setCheck(TCtl::miSortByTrackName, true);
    QVERIFY(w.action("miSortByTrackName")->isChecked());
    QVERIFY(!w.action("miSortByVehicleName")->isChecked());
    QVERIFY(w.Load());
    QCOMPARE(depotNames(), ByName);
}

void TestDepotView::takeFromDepot_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("from");

    QTest::newRow("replace with a freight train") << false << QStringLiteral("ekspres");
    QTest::newRow("replace with one car") << false << QStringLiteral("Zenon");
    QTest::newRow("append a freight train") << true << QStringLiteral("ekspres");
    QTest::newRow("append one car") << true << QStringLiteral("Zenon");
}

// Works on a scenario trainset of four vehicles. Replacing it with ekspres leaves 3, appending
// ekspres gives 4 + 3 = 7 with the copies starting at offset 4.
void TestDepotView::takeFromDepot()
{
    QFETCH(bool, append);
    QFETCH(QString, from);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    TTrain *train = w.trains->Train();
    QVERIFY(train);
    // A copy by value, since the trainset's own vehicles are about to change.
    const TVehicles before = train->Vehicles;
    const int lastOld = int(before.size()) - 1;
    train->Vehicles[size_t(lastOld)].Coupler = 0; // recomputed at the join when appending
    const TTrain *source = TData::get().Depot[size_t(w.DepotIndex(from))].get();
    const QStringList sourceNames = vehicleNames(source);

    QMenu replaceMenu, appendMenu;
    QVERIFY(w.depot->FillTrainsetSubmenus(&replaceMenu, &appendMenu));
    // The entries stand in the order of the list and so of the depot. That is why a depot index
    // can be used further down to pick the entry to trigger.
    QCOMPARE(actionTexts(replaceMenu), texts(w.lbDepot()));
    QCOMPARE(actionTexts(appendMenu), texts(w.lbDepot()));
    QVERIFY(appendMenu.menuAction()->isEnabled());

    // Must be set up before the entry is triggered, because it records only signals sent from then
    // on.
    QSignalSpy edited(w.depot, &TDepotView::trainsetEdited);
    QMenu &menu = append ? appendMenu : replaceMenu;
    menu.actions().at(w.DepotIndex(from))->trigger();
    QCOMPARE(edited.size(), 1);
    const TRefresh refresh = edited[0][0].value<TRefresh>();
    QVERIFY(refresh.testFlag(rfStrip));
    QVERIFY(refresh.testFlag(rfCaption));
    // Only appending touches the coupling of an old vehicle, the one at the join, so only then is
    // a refresh of the coupler asked for.
    QCOMPARE(refresh.testFlag(rfCoupler), append);
    QCOMPARE(w.trains->SelVehicle(), 0);

    const int offset = append ? int(before.size()) : 0;
    QCOMPARE(train->Vehicles.size(), size_t(offset) + source->Vehicles.size());
    for (size_t i = 0; i < source->Vehicles.size(); ++i) {
        const TVehicle &copy = train->Vehicles[size_t(offset) + i];
        QCOMPARE(copy.Texture, source->Vehicles[i].Texture);
        QCOMPARE(copy.TypeChk, source->Vehicles[i].TypeChk);
        QCOMPARE(copy.CabOccupancy, source->Vehicles[i].CabOccupancy);
    }
    QCOMPARE(vehicleNames(source), sourceNames); // the depot trainset stays as it was
    if (append) {
        // Leaves out the old last vehicle, whose coupling is checked separately below.
        for (int i = 0; i < lastOld; ++i)
            QCOMPARE(train->Vehicles[size_t(i)].Name, before[size_t(i)].Name);
        // Works out the expected coupling on a copy: it is set to 0 as before the join and
        // computed with the next vehicle already in place, since the result may depend on the
        // neighbour.
        TVehicles expected = train->Vehicles;
        expected[size_t(lastOld)].Coupler = 0;
        AutoCoupler(Ctx(), expected, lastOld);
        // Without this check the comparison below could pass with 0 on both sides, that is, with
        // no coupling computed at all.
        QVERIFY(expected[size_t(lastOld)].Coupler != 0);
        QCOMPARE(train->Vehicles[size_t(lastOld)].Coupler, expected[size_t(lastOld)].Coupler);
    }
}

void TestDepotView::appendNeedsVehicles()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    TTrain *train = w.trains->Train();
    QVERIFY(train);
    train->Vehicles.clear();
    QMenu replaceMenu, appendMenu;
    QVERIFY(w.depot->FillTrainsetSubmenus(&replaceMenu, &appendMenu));
    QVERIFY(!appendMenu.menuAction()->isEnabled());
    QVERIFY(replaceMenu.menuAction()->isEnabled());
    QSignalSpy edited(w.depot, &TDepotView::trainsetEdited);
    // Disabling the submenu does not disable the entries inside it, so a trigger still arrives.
    // The handler itself must refuse, and without sending trainsetEdited.
    appendMenu.actions().at(0)->trigger();
    QVERIFY(train->Vehicles.empty());
    QCOMPARE(edited.size(), 0);
    // Replacing an empty trainset is allowed.
    replaceMenu.actions().at(0)->trigger();
    QCOMPARE(train->Vehicles.size(), TData::get().Depot[0]->Vehicles.size());
    QCOMPARE(edited.size(), 1);

    // A depot emptied later: the menus are emptied and not offered.
    while (!TData::get().Depot.empty()) {
        // The action removes the selected trainset, so a row is selected before each pass. The
        // loop ends because every pass shortens the depot by one.
        w.lbDepot()->setCurrentRow(0);
        w.action("actRemoveFromDepot")->trigger();
    }
    // Both menus still hold entries from the earlier call; a refusal must clear them too, or they
    // would offer trainsets that are gone.
    QVERIFY(!w.depot->FillTrainsetSubmenus(&replaceMenu, &appendMenu));
    QVERIFY(replaceMenu.actions().isEmpty() && appendMenu.actions().isEmpty());
}

// Opens the menu in turn before the hand-over, with a selection, without one and with an empty
// depot, and checks which entries are offered each time.
void TestDepotView::depotMenu()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QMenu *pm = w.depot->depotMenu();
    QCOMPARE(pm->objectName(), QStringLiteral("pmDepot"));
    QStringList names;
    for (const QAction *a : pm->actions())
        names << a->objectName();
    QCOMPARE(names, (QStringList{"miCopyToClipboard2", "miLoadDepoFromFile", "miChangeName", "miSortBy"}));
    QCOMPARE(Gesture::ContextMenu(w.lbDepot()), pm);
    QVERIFY(!w.action("miLoadDepoFromFile")->isEnabled());
    QVERIFY(!w.action("miSortBy")->isVisible());
    QVERIFY(!w.action("miCopyToClipboard2")->isVisible()); // the editor has no copy action here
    Gesture::CloseMenu(pm);

    // The editor hands over its copy action.
    auto *copy = new QAction(QStringLiteral("Skopiuj pociąg do schowka"), w.owner.get());
    copy->setObjectName(QStringLiteral("actCopyToClipboard"));
    w.depot->setCopyToClipboardAction(copy);
    QSignalSpy copied(copy, &QAction::triggered);
    QVERIFY(w.Load());
    QCOMPARE(Gesture::ContextMenu(w.lbDepot()), pm);
    QVERIFY(w.action("miLoadDepoFromFile")->isEnabled());
    QVERIFY(w.action("miSortBy")->isVisible());
    QVERIFY(w.action("miChangeName")->isVisible());
    QAction *item = w.action("miCopyToClipboard2");
    QVERIFY(item->isVisible());
    // The entry stands in for the editor's action: it takes over its text, passes a click on to it
    // and follows its visibility, even between two openings of the menu.
    QCOMPARE(item->text(), copy->text());
    QVERIFY(Gesture::ClickMenuItem(pm, item));
    QCOMPARE(copied.size(), 1);
    copy->setVisible(false); // the editor's rule: the selected trainset has no vehicles
    QVERIFY(!item->isVisible());

    // No selection in lbDepot: no renaming; an empty depot: no sorting.
    w.lbDepot()->setCurrentRow(-1);
    QCOMPARE(Gesture::ContextMenu(w.lbDepot()), pm);
    QVERIFY(!w.action("miChangeName")->isVisible());
    QVERIFY(!w.action("actRemoveFromDepot")->isEnabled());
    Gesture::CloseMenu(pm);
    while (!TData::get().Depot.empty())
        w.depot->RemoveDepotTrain(0);
    QCOMPARE(Gesture::ContextMenu(w.lbDepot()), pm);
    QVERIFY(!w.action("miSortBy")->isVisible());
    // Reading another file stays possible with an empty depot, as it is a way to fill it again.
    QVERIFY(w.action("miLoadDepoFromFile")->isEnabled());
    Gesture::CloseMenu(pm);
}

void TestDepotView::handOverWithDepotListCurrent()
{
    // The depot tab opened before the hand-over: the list is empty and nothing is shown; the
    // hand-over shows the selected (last) depot trainset.
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    w.trains->setSelList(slDEPO);
    // The list is still empty, so this selects -1, meaning no trainset.
    w.trains->setSelTrain(w.depot->SelectedDepotTrain());
    w.trains->ShowTrain();
    QCOMPARE(w.trains->SelTrain(), -1);
    QCOMPARE(w.trains->vehicleStrip()->pictureCount(), 0);
    QVERIFY(w.Load());
    // Index 2 is Poranny, the last by vehicle name, with two vehicles and so two pictures. Unlike
    // in handOver, the selection is shown at once, because the depot list was already the current
    // one.
    QCOMPARE(w.trains->SelTrain(), 2);
    QCOMPARE(w.trains->Train()->TrainName, QStringLiteral("Poranny"));
    QCOMPARE(w.trains->vehicleStrip()->pictureCount(), 2);
}

void TestDepotView::closingWhileLoaderReads()
{
    QByteArray big;
    for (int i = 0; i < 2000; ++i)
        big += "[TRAINSET" + QByteArray::number(i) + "=S" + QByteArray::number(i) + "]\r\n00=" + Et22 + "\r\n";
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    {
        // The inner block ends the window's life right after the loader was started, without
        // waiting for it. The test passes only if destroying the window copes with a loader that
        // may still be reading.
        TDepotWindow w(f, big);
        w.depot->StartLoader();
        QVERIFY(w.depot->SaveIfChanged()); // nothing handed over, nothing to save
    } // the window goes while the loader may still read
    // Closing early must not write the depot, which is still empty in memory, over the file that
    // was being read.
    QCOMPARE(readFile(QDir(f.Root).filePath(QStringLiteral("peronik/magazyn.ini"))), big);
}

void TestDepotView::editedDepotTrainKeepsItsSelection()
{
    // A depot trainset edited on the strip shows its caption alone until the list is filled again;
    // reordering the depot keeps the shown trainset the one edits reach.
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    QVERIFY(w.SelectDepot(QStringLiteral("ekspres")));
    TTrain *ekspres = w.trains->Train();
    QCOMPARE(ekspres->TrainName, QStringLiteral("ekspres"));
    TTrainOperations(Ctx(), Store(), ekspres, 0).RemoveVehicles(2);
    // Renews only the text of the selected item. The list is not refilled, so the selection and
    // the shown trainset stay.
    w.depot->RefreshSelectedCaption();
    QCOMPARE(w.lbDepot()->currentItem()->text(), TrainCaption(Msgs(), *ekspres));

    w.action("miSortByTrackName")->trigger();
    // Sorting refills the list, which brings back the full captions and selects the last item. By
    // name that is Zenon, so the selection moves away from the edited ekspres.
    QCOMPARE(w.lbDepot()->currentItem()->text(), DepotCaption(Msgs(), *TData::get().Depot.back()));
    // The strip must move along with the selection; otherwise an edit would go to a trainset other
    // than the one marked in the list.
    QCOMPARE(w.trains->Train(), TData::get().Depot[size_t(w.depot->SelectedDepotTrain())].get());
    QCOMPARE(w.trains->vehicleStrip()->pictureCount(), int(w.trains->Train()->Vehicles.size()));
}

void TestDepotView::saveIfChanged_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<bool>("written");

    QTest::newRow("nothing changed") << 0 << false;
    QTest::newRow("coupling of a depot vehicle") << 1 << true;
    QTest::newRow("vehicle removed from a depot trainset") << 2 << true;
    QTest::newRow("saved by a rename, nothing since") << 3 << false;
    QTest::newRow("depot trainset replaced from another") << 4 << true;
    QTest::newRow("added and sorted to the front, nothing since") << 5 << false;
    QTest::newRow("edited, then sorted") << 6 << true;
}

// Makes one edit, deletes the depot file and calls SaveIfChanged. Whether the file is there
// afterwards tells if a write was found necessary.
void TestDepotView::saveIfChanged()
{
    QFETCH(int, edit);
    QFETCH(bool, written);
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    QVERIFY(w.SelectDepot(QStringLiteral("ekspres")));
    TTrain *ekspres = w.trains->Train();
    switch (edit) {
    case 1:
        // Changed straight in memory with no action or signal, so only a comparison of the
        // contents can find it.
        ekspres->Vehicles[1].Coupler = 0;
        break;
    case 2:
        TTrainOperations(Ctx(), Store(), ekspres, 0).RemoveVehicles(1);
        break;
    case 3:
        w.desktop.InputAnswers = {QStringLiteral("ekspres 2")};
        w.action("actChangeName")->trigger();
        break;
    case 4: {
        QMenu replaceMenu, appendMenu;
        QVERIFY(w.depot->FillTrainsetSubmenus(&replaceMenu, &appendMenu));
        // The depot trainset ekspres is the shown one here, so the entry replaces its vehicles
        // with those of Zenon. The depot is thus source and target at once.
        replaceMenu.actions().at(w.DepotIndex(QStringLiteral("Zenon")))->trigger();
        break;
    }
    case 5:
        // By name, Aaa goes to the front and every other trainset moves up by one index. Adding
        // saved the depot already, so the moved indexes must not look like a change.
        w.action("miSortByTrackName")->trigger();
        w.desktop.InputAnswers = {QStringLiteral("Aaa")};
        w.action("actAddToDepo")->trigger();
        QCOMPARE(depotNames().first(), QStringLiteral("Aaa"));
        break;
    case 6:
        ekspres->Vehicles[1].Coupler = 0;
        // Sorting after an edit must not make the depot count as saved; the changed coupling still
        // has to reach the file.
        w.action("miSortByTrackName")->trigger();
        break;
    default:
        break;
    }
    // Taken before the save, so the file is compared with the depot as the edit left it.
    const QStringList expected = TDepot::DepotLines(TData::get().Depot);
    // Without a file, a write shows; an unneeded one would make the file again.
    QVERIFY(QFile::remove(w.DepotFile()));
    Platform::invalidatePathCache();
    // The result is true both when the file was written and when there was nothing to write; it is
    // false only when a needed write fails, as failingSaveKeepsMemory shows.
    QVERIFY(w.depot->SaveIfChanged());
    QCOMPARE(QFileInfo::exists(w.DepotFile()), written);
    if (written) {
        QCOMPARE(readFile(w.DepotFile()), TextFiles::EncodeSingleByte(TextFiles::JoinLines(expected)));
        // Saved once: a second closing writes nothing more.
        QVERIFY(QFile::remove(w.DepotFile()));
        Platform::invalidatePathCache();
        QVERIFY(w.depot->SaveIfChanged());
        QVERIFY(!QFileInfo::exists(w.DepotFile()));
    }
}

void TestDepotView::failingSaveKeepsMemory()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    QVERIFY(w.Load());
    const QString folder = QDir(f.Root).filePath(QStringLiteral("peronik"));
    const QString away = QDir(f.Root).filePath(QStringLiteral("peronik_away"));
    // With its folder moved away the depot file cannot be written, which makes the save fail
    // without any change to file permissions.
    QVERIFY(QDir().rename(folder, away));
    Platform::invalidatePathCache();
    // Moves the folder back on every way out of the test, as a failed QVERIFY returns at once. It
    // is declared after the fixture and the window and is therefore destroyed before them, while
    // the installation is still in place.
    struct TRestore
    {
        QString from, to;
        ~TRestore()
        {
            QDir().rename(from, to);
            Platform::invalidatePathCache();
        }
    } restore{away, folder};

    TTrain *poranny = TData::get().Depot[size_t(w.DepotIndex(QStringLiteral("Poranny")))].get();
    poranny->Vehicles[0].Coupler = 0;
    const QStringList edited = TDepot::DepotLines(TData::get().Depot);
    const int logCount = TUtil::get().LogCount();
    QVERIFY(!w.depot->SaveIfChanged());
    // One line for one failed save: the fault is told in the log, not repeated for each trainset.
    QCOMPARE(TUtil::get().LogCount(), logCount + 1);
    QCOMPARE(TUtil::get().Log().last(), QStringLiteral("Błąd zapisu magazynu."));
    // The failed save must not undo the edit, or there would be nothing left to save later.
    QCOMPARE(TDepot::DepotLines(TData::get().Depot), edited);
    QVERIFY(!QFileInfo::exists(folder)); // no folder made for it

    // A depot action under the same fault: logged, the change stays in memory, closing retries.
    QVERIFY(w.SelectDepot(QStringLiteral("Zenon")));
    w.action("actRemoveFromDepot")->trigger();
    QCOMPARE(depotNames(), (QStringList{"ekspres", "Poranny"}));
    QCOMPARE(TUtil::get().Log().last(), QStringLiteral("Błąd zapisu magazynu."));
    QCOMPARE(TUtil::get().LogCount(), logCount + 2);
    QVERIFY(QDir().rename(away, folder));
    Platform::invalidatePathCache();
    // The folder is back already, so the destructor must not move anything: a rename from an empty
    // name fails and changes nothing.
    restore.from.clear();
    // Saves both changes made during the fault, the coupling of Poranny and the removal of Zenon,
    // so a failed save does not mark them as done.
    QVERIFY(w.depot->SaveIfChanged());
    QCOMPARE(fileNames(readFile(w.DepotFile())), (QStringList{"ekspres", "Poranny"}));
    // Poranny was TRAINSET0 in the original file. The headers are numbered anew by position when
    // saving, and it is now second.
    QVERIFY(readFile(w.DepotFile()).contains("[TRAINSET1=Poranny]\r\n00=node"));
}

void TestDepotView::mainWindowDepotToStart()
{
    // The whole window: a scenario trainset goes to the depot under a name, is edited there, then
    // replaces a scenario trainset, and the start writes it; closing saves the edit.
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    const QString root = f.Root;
    const QString depotFile = QDir(root).filePath(QStringLiteral("peronik/magazyn.ini"));
    // Written before the window is shown, because the main window starts the loader itself; this
    // test only waits for it.
    QVERIFY(writeFile(depotFile, DepotText));
    TFakeDesktop &desktop = f.Desktop;
    f.Show();
    std::unique_ptr<TMain> &main = f.Main;
    // The test goes on using the main window after the start, so the start must not close it.
    main->Settings().State().setCheck(TCtl::cbCloseApp, false);
    TDepotView *depot = main->Depot();
    QVERIFY(depot);
    QVERIFY(QTest::qWaitFor([depot] { return depot->Ready(); }, 120000));
    const auto find = [&main](const char *name) { return main->findChild<QObject *>(QLatin1String(name)); };

    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    qobject_cast<QAction *>(find("actDepo"))->trigger();
    auto *pcTrains = qobject_cast<QTabWidget *>(find("pcTrains"));
    QVERIFY(pcTrains);
    QCOMPARE(pcTrains->currentIndex(), 0);
    TTrainView *trains = main->TrainView();
    Gesture::ClickRow(trains->trainList2(), 0);
    TTrain *scenarioTrain = trains->Train();
    QVERIFY(scenarioTrain);
    // A copy of the name, needed later to find the trainset in the generated scenario.
    const QString trainName = scenarioTrain->TrainName;
    QCOMPARE(scenarioTrain->Vehicles.size(), size_t(4));

    // To the depot under a name of the user's.
    desktop.InputAnswers = {QStringLiteral("Mój skład")};
    auto *btnAddToDepo = qobject_cast<QPushButton *>(find("btnAddToDepo"));
    QVERIFY(btnAddToDepo && btnAddToDepo->isEnabled());
    QTest::mouseClick(btnAddToDepo, Qt::LeftButton);
    QCOMPARE(TData::get().Depot.size(), size_t(4));
    // The file holds single-byte text, so it is decoded before a search for a name with Polish
    // letters.
    QVERIFY(TextFiles::Decode(readFile(depotFile), false).contains(QStringLiteral("=Mój skład]\r\n")));

    // Edited there: its last car removed on the strip.
    pcTrains->setCurrentIndex(1);
    QListWidget *lbDepot = depot->depotList();
    int row = -1;
    for (int i = 0; i < lbDepot->count(); ++i) {
        // Searches by caption, as a user would. The row is not fixed, since it depends on where
        // the new name was sorted in; -1 means not found.
        if (lbDepot->item(i)->text().startsWith(QStringLiteral("Mój skład: ")))
            row = i;
    }
    QVERIFY(row >= 0);
    Gesture::ClickRow(lbDepot, row);
    QCOMPARE(trains->SelList(), slDEPO);
    TTrain *depotTrain = trains->Train();
    QCOMPARE(depotTrain->TrainName, QStringLiteral("Mój skład"));
    // Pictures count from 0, so this is the fourth and last vehicle.
    QTest::mouseClick(trains->vehicleStrip()->picture(3), Qt::LeftButton);
    QCOMPARE(trains->SelVehicle(), 3);
    qobject_cast<QAction *>(find("actRemoveVehicle"))->trigger();
    QCOMPARE(depotTrain->Vehicles.size(), size_t(3));

    // Into the scenario trainset through the trainset menu.
    pcTrains->setCurrentIndex(0);
    QCOMPARE(trains->SelList(), slSCN);
    // Going back to the first page shows the scenario trainset again, still selected; the edit on
    // the depot page touched only the copy.
    QCOMPARE(trains->Train(), scenarioTrain);
    auto *pmTrainsets = qobject_cast<QMenu *>(find("pmTrainsets"));
    auto *miReplaceTrain = qobject_cast<QMenu *>(find("miReplaceTrain"));
    QVERIFY(pmTrainsets && miReplaceTrain);
    // Sends the signal that opening the menu would send, on which the submenu is filled, without
    // putting a popup on the screen.
    Q_EMIT pmTrainsets->aboutToShow();
    QVERIFY(miReplaceTrain->menuAction()->isVisible());
    // Finds the place by identity and not by name, and that place is also the position of the
    // entry in the submenu.
    const int index = int(std::find_if(TData::get().Depot.begin(), TData::get().Depot.end(),
                                       [depotTrain](const auto &t) { return t.get() == depotTrain; })
                          - TData::get().Depot.begin());
    QCOMPARE(miReplaceTrain->actions().size(), int(TData::get().Depot.size()));
    // Captioned as its list item, which shows the caption alone since the edit.
    QCOMPARE(miReplaceTrain->actions().at(index)->text(), TrainCaption(Msgs(), *depotTrain));
    miReplaceTrain->actions().at(index)->trigger();
    // Down from 4: the copy edited in the depot, one car short, has taken the place of the
    // original vehicles.
    QCOMPARE(scenarioTrain->Vehicles.size(), size_t(3));
    QCOMPARE(trains->vehicleStrip()->pictureCount(), 3);

    // The start writes the trainset as it stands now.
    qobject_cast<QAction *>(find("actScenarios"))->trigger();
    main->actStartUpdate();
    QTest::mouseClick(main->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    QVERIFY2(main->LastStart().Started, qPrintable(main->LastStart().Error));
    QString generated;
    QVERIFY(TextFiles::ReadText(QDir(root).filePath(QStringLiteral("scenery/$demo_osobowy.scn")), false, generated));
    const QStringList block = trainsetBlock(generated, trainName);
    QCOMPARE(block.size(), 5); // trainset, three vehicles, endtrainset
    QVERIFY(block[1].contains(QLatin1String(" ev07-101 ")));
    // This is the texture of the car removed in the depot, so its absence shows that the edit came
    // through the depot into the written scenario.
    QVERIFY(!block.join(u' ').contains(QLatin1String("111a-pkp-b")));
    QVERIFY(block[2].contains(QLatin1String("111a-ic-b")));
    QVERIFY(block[3].contains(QLatin1String("112a-ic-a")));

    // Closing saves the edited depot trainset.
    main->close();
    // The window is destroyed before the file is read again, so whatever is saved on closing has
    // been written by then.
    main.reset();
    TfrmStart::Destroy();
    TDepotList reread;
    TDepot::ReadDepotText(Ctx(), Store(), TextFiles::Decode(readFile(depotFile), false), reread);
    // Searched by name, as the order in the file depends on the sorting.
    const auto saved = std::find_if(reread.begin(), reread.end(),
                                    [](const auto &t) { return t->TrainName == QStringLiteral("Mój skład"); });
    QVERIFY(saved != reread.end());
    QCOMPARE((*saved)->Vehicles.size(), size_t(3));
    Platform::invalidatePathCache();
}

void TestDepotView::unreadableDepotIsKeptUntilChanged()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    TDepotWindow w(f, DepotText);
    // On Windows the file held open by another program, on Linux a link to memory.
    TUnreadableFile unreadable(w.DepotFile());
    // Without a way to make the file unreadable on this system the rest would prove nothing, so
    // the test is skipped and not passed.
    if (!unreadable.IsMade())
        QSKIP("no unreadable file on this system");
    QVERIFY(w.Load());
    // Told once, with what will happen to the file.
    QCOMPARE(w.desktop.Messages, QStringList{TDepot::UnreadableText()});
    QVERIFY(TData::get().Depot.empty());
    // The depot in memory is empty only because reading failed. Saving that emptiness would wipe
    // the player's file, so it does not count as a change.
    QVERIFY(w.depot->SaveIfChanged()); // closing writes nothing
    QVERIFY(!unreadable.ReplacedSince());
    QCOMPARE(w.desktop.Messages.size(), 1);

    // The player adds a trainset, knowing the file will be replaced: the depot is saved. (The other
    // program lets go of the file first, and the file goes, as a link leading nowhere writable does.)
    QVERIFY(unreadable.Release());
    QFile::remove(w.DepotFile());
    QVERIFY(!QFileInfo::exists(w.DepotFile()));
    w.desktop.InputAnswers = {QStringLiteral("Nowy")};
    w.action("actAddToDepo")->trigger();
    // The new trainset is the only one and gets number 0: nothing of the file that could not be
    // read is carried over.
    QVERIFY(readFile(w.DepotFile()).startsWith("[TRAINSET0=Nowy]"));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDepotView)
#include "tst_depot_view.moc"
