/*
 * Checks TTrainView by reading back what it puts into the trainset lists, the vehicle strip, the
 * summary labels and the two memos. Tests that need exact numbers build CodeFixture, a small
 * scenario of coloured pictures in memory; the two demo tests load an installation through
 * MainWindowFixture instead. The usual path is FillTrainList, which lists the trainsets passing
 * the filters and makes row 0 current, then lbTrainsClick or a row change, which shows one. Until
 * that second step SelTrain stays -1. After an edit to a shown trainset the test itself calls
 * DrawStrip, ShowTrainSummary or RefreshTrainCaption before looking at the result.
 */
#include "MainWindowFixture.h"
#include "LogicAccess.h"
#include "trainsets/TCatalogueView.h"

#include "core/TData.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "settings/TSettings.h"
#include "trainsets/TTrainListing.h"
#include "trainsets/TrainRules.h"
#include "ui/browsers/TScenarioBrowser.h"
#include "ui/editor/TTrainView.h"
#include "ui/editor/TVehicleStrip.h"

#include <QCheckBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The two frame colours the strip is expected to use: yellow around a vehicle with a driver in a
// cab, lime around one without.
const QColor Yellow(255, 255, 0);
const QColor Lime(50, 205, 50);
const QColor Dark(0, 0, 128);     // left half of the car picture
const QColor Light(200, 200, 255); // its right half
const QColor Red(200, 30, 30);     // the locomotive picture

// A mini picture whose halves differ, so that mirroring shows.
void writeMini(const QString &path, int width, const QColor &left, const QColor &right)
{
    // The whole picture takes the right colour first, then columns 0 to width / 2 - 1 are
    // overwritten: in a 100 pixel picture 0 to 49 are left and 50 to 99 right. Equal colours give
    // a plain picture.
    QImage image(width, 30, QImage::Format_RGB32);
    image.fill(right);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, left);
    // A failed QVERIFY returns from this helper only, so the caller goes on and the test fails
    // later as well.
    QVERIFY(image.save(path, "BMP"));
}

// Takes raw bytes, not a QString, so that the encoding of the text on disk is exactly what the
// caller wrote.
void writeText(const QString &path, const QByteArray &bytes)
{
    // QFile creates no folders, so the path is made first; mkpath accepts one that exists already.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts exact matches only, so a blended edge pixel is not counted. The area must lie within the
// image.
int countColor(const QImage &image, const QRect &area, const QColor &color)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

// The scenario indexes in row order. Each row carries its trainset's index under Qt::UserRole,
// because with filters on the row number and the index differ: row 1 may be trainset 3.
QList<int> listedIndexes(const QListWidget *list)
{
    QList<int> result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->data(Qt::UserRole).toInt();
    return result;
}

// An installation and a scenario made in code. Trainsets:
//   0 "Os_1"    locomotive (driver) + three cars; timetable named by its entry
//   1 "AI_1"    AI: locomotive (driver) + car
//   2 "Stoi"    two cars, nobody at either end
//   3 "os_2"    car with a passenger, car, locomotive driven from cab B; timetable by its name; 40 km/h
//   4 "Obr"     locomotive (driver), a turned car, a turned vehicle of the placeholder entry
struct CodeFixture
{
    // Declared first because data is initialised from it; being first it is also destroyed last,
    // after the widgets and settings.
    MainWindowFixture base{MainWindowFixture::Installation::Empty};
    TData *data = &base.Data();
    TScenario scn;
    TTexture *loco = nullptr;
    TTexture *car = nullptr;
    std::unique_ptr<TSettings> settings;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<QPlainTextEdit> meMission;
    std::unique_ptr<QPlainTextEdit> meTimetable;
    // A plain pointer: owner is its parent and deletes it.
    TTrainView *view = nullptr;

    CodeFixture()
    {
        const QString root = base.Root;
        QDir(root).mkpath(QStringLiteral("textures/mini"));
        QDir(root).mkpath(QStringLiteral("scenery/rozklady"));
        writeMini(root + QStringLiteral("/textures/mini/ev07.bmp"), 80, Red, Red);
        writeMini(root + QStringLiteral("/textures/mini/a_414.bmp"), 100, Dark, Light);
        writeMini(root + QStringLiteral("/textures/mini/other.bmp"), 60, Dark, Light);
        // The letters after \xb3 are escapes too, because a hex escape takes as many hex digits as
        // follow: "\xb3ad" would be read as one number. The byte b3 is the "ł" that
        // missionAndTimetable expects.
        writeText(root + QStringLiteral("/scenery/rozklady/os_1.txt"), "Rozk\xb3\x61\x64 Os 1\r\nZalesie 10:30\r\n");
        // This file lies directly in scenery, where the search by trainset name finds it; os_1.txt
        // lies in a subfolder and is reached only through the entry set on trainset 0.
        writeText(root + QStringLiteral("/scenery/os_2.txt"), "Rozk\xb3\x61\x64 Os 2\r\n");

        // The locomotive is entered before the car, so the car's physics comes second;
        // summaryPanel relies on that when it changes Physics[1].
        loco = entry(tyELEKTROWOZ, QStringLiteral("EV07"), 80000, 16);
        car = entry(tyA, QStringLiteral("A_414"), 40000, 24.5);

        addTrain(QStringLiteral("Os_1"), {{loco, coHeadDriver}, {car, coNobody}, {car, coNobody}, {car, coNobody}});
        // A backslash, other letter case and no extension, although the file is rozklady/os_1.txt:
        // the lookup has to cope with all three.
        scn.Trains[0]->TimeTable = QStringLiteral("Rozklady\\OS_1");
        scn.Trains[0]->Desc = QStringLiteral("Osobowy do Zalesia");
        addTrain(QStringLiteral("AI_1"), {{loco, coHeadDriver}, {car, coNobody}});
        scn.Trains[1]->AI = true;
        scn.Trains[1]->Desc = QStringLiteral("Towarowy");
        addTrain(QStringLiteral("Stoi"), {{car, coNobody}, {car, coNobody}});
        addTrain(QStringLiteral("os_2"), {{car, coPassenger}, {car, coNobody}, {loco, coRearDriver}});
        scn.Trains[3]->Vel = 40;
        scn.Trains[3]->Track = QStringLiteral("t_peron_2");
        addTrain(QStringLiteral("Obr"), {{loco, coHeadDriver}, {car, coNobody}, {data->Placeholder(), coNobody}});
        // Dist of -1 means the vehicle stands turned. addTrain has no argument for it, so it is
        // set afterwards.
        scn.Trains[4]->Vehicles[1].Dist = -1;
        scn.Trains[4]->Vehicles[2].Dist = -1;

        settings = std::make_unique<TSettings>(TUtil::get());
        owner = std::make_unique<QWidget>();
        meMission = std::make_unique<QPlainTextEdit>();
        meTimetable = std::make_unique<QPlainTextEdit>();
        view = new TTrainView(*settings, owner.get());
        view->setMissionMemos(meMission.get(), meTimetable.get());
        auto *layout = new QVBoxLayout(owner.get());
        layout->addWidget(view->trainListPanel());
        layout->addWidget(view->scenarioTrainsPanel());
        layout->addWidget(view->infoPanel());
        layout->addWidget(view->strip());
        // The window has to be wider than the first trainset's 380 pixels, or the click past the
        // last picture in clickingPictureSelectsVehicle would miss the strip's viewport.
        owner->resize(700, 500);
        owner->show();
    }

    ~CodeFixture()
    {
        // Left to the members' own order, the memos would go before owner, since they are declared
        // after it, and the view would outlive widgets it was given. Resetting owner first removes
        // the view while the memos and the settings still exist.
        owner.reset(); // the view and its widgets
        settings.reset();
    }

    // Adds a catalogue entry with one model, whose name serves as the picture's name too. Mass is
    // in kilograms and length in metres: 80000 is shown as 80 t.
    TTexture *entry(TTyp typ, const QString &mini, double mass, double length)
    {
        auto fiz = std::make_unique<TPhysics>();
        fiz->Mass = mass;
        fiz->Length = length;
        data->Physics.push_back(std::move(fiz));
        auto t = std::make_unique<TTexture>();
        t->ID = int(data->Textures.size());
        t->Typ = typ;
        // The model keeps a bare pointer to the physics record. The record is held through a
        // unique_ptr, so its address stays valid when later entries make the list grow.
        t->Models.push_back(TModel{mini, mini, QString(), data->Physics.back().get()});
        data->Textures.push_back(std::move(t));
        return data->Textures.back().get();
    }

    // Appends a trainset whose vehicles are named after it and numbered from 0, so "Os_1" starts
    // with "Os_1_0", a name that appears in the list captions. Its track is "t_" and the name
    // unless a test sets another.
    void addTrain(const QString &name, const QList<QPair<TTexture *, TCabOccupancy>> &vehicles)
    {
        auto train = std::make_unique<TTrain>();
        train->TrainName = name;
        train->Track = QStringLiteral("t_") + name;
        int k = 0;
        for (const auto &[texture, crew] : vehicles) {
            TVehicle v;
            v.Name = name + QLatin1Char('_') + QString::number(k++);
            v.Texture = texture;
            // Reads the first model unconditionally, so a texture passed in, the placeholder
            // included, must have at least one.
            v.TypeChk = texture->Models[0].Model;
            v.CabOccupancy = crew;
            train->Vehicles.push_back(v);
        }
        scn.Trains.push_back(std::move(train));
    }

    QListWidget *list() const { return owner->findChild<QListWidget *>(QStringLiteral("lbTrains")); }
    TVehicleStrip *strip() const { return owner->findChild<TVehicleStrip *>(QStringLiteral("sbTrain")); }
    // The label is used without a null check, so the name must belong to an existing label under
    // owner.
    QString label(const char *name) const { return owner->findChild<QLabel *>(QLatin1String(name))->text(); }

    // The list row of the trainset with this index in the scenario chosen with the arrow keys, as a
    // keyboard user does (clicks are shown in clickOnRowShowsTrainset); the current row is left and
    // come back to.
    void selectTrain(int index)
    {
        QListWidget *lb = list();
        const int row = listedIndexes(lb).indexOf(index);
        QVERIFY2(row >= 0, "trainset not listed");
        lb->setFocus();
        // Arriving on a row that is already current changes nothing and would show nothing, as
        // after FillTrainList, when row 0 is current but not shown. So the selection steps off
        // first, upwards from the last row and downwards otherwise.
        if (lb->currentRow() == row) {
            QVERIFY2(lb->count() > 1, "no other row to move to");
            QTest::keyClick(lb, row == lb->count() - 1 ? Qt::Key_Up : Qt::Key_Down);
        }
        // Only one of the two loops runs. Every key press passes through the rows between, so
        // trainsets on the way are shown too and selectionChanged may come more than once.
        while (lb->currentRow() < row)
            QTest::keyClick(lb, Qt::Key_Down);
        while (lb->currentRow() > row)
            QTest::keyClick(lb, Qt::Key_Up);
    }

    // What the main window does when the scenario browser shows a scenario: the list filled and
    // its first trainset shown.
    void showScenario(TScenario *scenario)
    {
        view->FillTrainList(scenario);
        view->lbTrainsClick();
    }
};

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once for each
// row. The tests build their own fixture inside the slot, so an edit to a trainset does not reach
// the next test or row.
class TestTrainView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void controlsAndCaptions();
    void filters_data();
    void filters();
    void filtersFollowTheSettingsState();
    void selectingFillsStripInOrder_data();
    void selectingFillsStripInOrder();
    void clickingPictureSelectsVehicle();
    void rightClickSelectsWithoutSync();
    void turnedVehicleIsMirroredAndMarked();
    void carNumberHint();
    void summaryPanel_data();
    void summaryPanel();
    void missionAndTimetable();
    void scrollPositionKeptAcrossRedraw();
    void redrawReadsNoFiles();
    void bigThumbnails();
    void missingPictureGivesEmptyPicture();
    void selectNone();
    void clickOnRowShowsTrainset();
    void emptyListClearsDetails();
    void refreshTrainCaption();
    void secondListFollowsFirst_data();
    void secondListFollowsFirst();
    void demoScenarios();
    void demoFilterRefreshesThroughBrowser();
};

void TestTrainView::controlsAndCaptions()
{
    CodeFixture f;
    QWidget *owner = f.owner.get();
    auto *caption = owner->findChild<QLabel *>(QStringLiteral("lbTrainsCaption"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("SKŁADY NA SCENERII"));
    QVERIFY(caption->font().bold());
    auto *only = owner->findChild<QCheckBox *>(QStringLiteral("chOnlyForDriving"));
    auto *ai = owner->findChild<QCheckBox *>(QStringLiteral("chShowAI"));
    QVERIFY(only && ai);
    // The filters belong above lbTrains2 on the page "Magazyn", not to the list of the page "Start".
    QWidget *scnPanel = f.view->scenarioTrainsPanel();
    QVERIFY(scnPanel->isAncestorOf(only) && scnPanel->isAncestorOf(ai));
    QVERIFY(!f.view->trainListPanel()->isAncestorOf(only));
    // The two widgets may have different parents, so both positions are mapped into the panel
    // before their heights are compared.
    QVERIFY(only->mapTo(scnPanel, QPoint()).y() < f.view->trainList2()->mapTo(scnPanel, QPoint()).y());
    QCOMPARE(f.view->trainList2()->objectName(), QStringLiteral("lbTrains2"));
    QCOMPARE(only->text(), QStringLiteral("Tylko do prowadzenia"));
    QCOMPARE(ai->text(), QStringLiteral("Pokazuj pociągi AI"));
    QVERIFY(only->isChecked());
    QVERIFY(!ai->isChecked());
    auto *action = owner->findChild<QAction *>(QStringLiteral("actRandomTex"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Losuj tekstury"));
    // Nothing has been filled in yet at this point, so there is no trainset to draw textures for.
    QVERIFY(!action->isEnabled());
    QVERIFY(owner->findChild<QWidget *>(QStringLiteral("btnRandomTex")));
    QVERIFY(owner->findChild<QWidget *>(QStringLiteral("pnlInfoTrain")));
    QCOMPARE(f.view->strip()->objectName(), QStringLiteral("sbTrain"));
    QCOMPARE(f.view->strip()->height(), 54);
    QCOMPARE(f.view->strip()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QStringList captions = {QStringLiteral("Masa [t]:"), QStringLiteral("Długość [m]:"),
                                  QStringLiteral("Liczba pojazdów:"), QStringLiteral("Masa brutto [t]:"),
                                  QStringLiteral("Tor początkowy:")};
    // The captions are looked up by text among all labels of the panel, so neither their order nor
    // their object names matter here.
    QStringList shown;
    for (const QLabel *label : f.view->infoPanel()->findChildren<QLabel *>())
        shown << label->text();
    for (const QString &text : captions)
        QVERIFY2(shown.contains(text), qPrintable(text));

    f.view->FillTrainList(&f.scn);
    // A driven vehicle at the head is given by its own name and a run of equal cars is folded into
    // one item with a count. In os_2 the locomotive stands last and appears by its model name.
    QCOMPARE(f.list()->item(0)->text(), QStringLiteral("Os_1_0 + A_414(3)"));
    // Row 1 is trainset 3, since the default filters leave out AI_1 and Stoi.
    QCOMPARE(f.list()->item(1)->text(), QStringLiteral("A_414(2) + EV07"));
}

void TestTrainView::filters_data()
{
    QTest::addColumn<bool>("onlyForDriving");
    QTest::addColumn<bool>("showAI");
    QTest::addColumn<QList<int>>("listed");

    // Trainset 3 counts as drivable although its first vehicle carries only a passenger, because
    // the driver sits in the last one. Trainset 2 has nobody at either end and 1 is run by AI.
    QTest::newRow("only drivable, no AI") << true << false << QList<int>{0, 3, 4};
    QTest::newRow("only drivable, AI too") << true << true << QList<int>{0, 1, 3, 4};
    QTest::newRow("everything but AI") << false << false << QList<int>{0, 2, 3, 4};
    QTest::newRow("everything") << false << true << QList<int>{0, 1, 2, 3, 4};
}

void TestTrainView::filters()
{
    QFETCH(bool, onlyForDriving);
    QFETCH(bool, showAI);
    QFETCH(QList<int>, listed);
    CodeFixture f;
    f.view->FillTrainList(&f.scn);
    // The list before any click: only drivable trainsets and no AI, as the boxes start.
    QCOMPARE(listedIndexes(f.list()), (QList<int>{0, 3, 4}));
    // The first item is selected without being shown; the scenario browser shows it next.
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(f.view->SelTrain(), -1);
    f.showScenario(&f.scn);

    auto *only = f.owner->findChild<QCheckBox *>(QStringLiteral("chOnlyForDriving"));
    auto *ai = f.owner->findChild<QCheckBox *>(QStringLiteral("chShowAI"));
    // A box is clicked only if it differs from the wanted state. The first row therefore clicks
    // nothing and checks the defaults, while "everything" clicks both and fills the list twice.
    if (only->isChecked() != onlyForDriving)
        QTest::mouseClick(only, Qt::LeftButton);
    if (ai->isChecked() != showAI)
        QTest::mouseClick(ai, Qt::LeftButton);
    QCOMPARE(f.settings->State().check(TCtl::chOnlyForDriving), onlyForDriving);
    QCOMPARE(f.settings->State().check(TCtl::chShowAI), showAI);
    QCOMPARE(listedIndexes(f.list()), listed);
    // After a filter change the first listed trainset is shown.
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(f.view->SelTrain(), listed.first());
    // Trainset 0 passes each filter combination, so it is first in all four rows.
    QCOMPARE(f.view->Train(), f.scn.Trains[0].get());
}

void TestTrainView::filtersFollowTheSettingsState()
{
    CodeFixture f;
    f.view->FillTrainList(&f.scn);
    auto *ai = f.owner->findChild<QCheckBox *>(QStringLiteral("chShowAI"));
    // The state is changed without touching the box: the box and the list must both follow it.
    f.settings->State().setCheck(TCtl::chShowAI, true);
    QVERIFY(ai->isChecked());
    QCOMPARE(listedIndexes(f.list()), (QList<int>{0, 1, 3, 4}));
    f.settings->State().setCheck(TCtl::chOnlyForDriving, false);
    QCOMPARE(listedIndexes(f.list()), (QList<int>{0, 1, 2, 3, 4}));
    // Another change of the state (not of the two filters) leaves the list and selection alone.
    f.selectTrain(2);
    f.settings->State().setCheck(TCtl::cbBigThumbnail, true);
    // A refill would have gone back to row 0 and trainset 0, so a selection still on 2 shows that
    // none took place.
    QCOMPARE(f.view->SelTrain(), 2);
}

void TestTrainView::selectingFillsStripInOrder_data()
{
    QTest::addColumn<int>("train");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QColor>("frame");

    // Widths follow the picture files: 80 for the locomotive and 100 for a car. The vehicle
    // selected at first is the driven one, even at the far end, or the first vehicle when nobody
    // drives.
    QTest::newRow("driven from the head") << 0 << QList<int>{80, 100, 100, 100} << 0 << Yellow;
    QTest::newRow("driven from its end") << 3 << QList<int>{100, 100, 80} << 2 << Yellow;
    QTest::newRow("nobody at the end of an unfiltered list") << 2 << QList<int>{100, 100} << 0 << Lime;
}

void TestTrainView::selectingFillsStripInOrder()
{
    QFETCH(int, train);
    QFETCH(QList<int>, widths);
    QFETCH(int, selected);
    QFETCH(QColor, frame);
    CodeFixture f;
    // Set before filling, because trainset 2 would not be listed otherwise.
    f.settings->State().setCheck(TCtl::chOnlyForDriving, false);
    f.view->FillTrainList(&f.scn);
    QSignalSpy changed(f.view, &TTrainView::selectionChanged);
    f.selectTrain(train);
    // Not an exact count: moving with the arrow keys shows the rows passed on the way as well.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(f.view->SelTrain(), train);
    QCOMPARE(f.view->Train(), f.scn.Trains[train].get());

    TVehicleStrip *strip = f.strip();
    QCOMPARE(strip->pictureCount(), widths.size());
    int left = 0;
    // Pictures stand edge to edge from 0. For os_2 they start at 0, 100 and 200, and the content
    // ends at 280.
    for (int i = 0; i < widths.size(); ++i) {
        auto *picture = strip->findChild<QLabel *>(QStringLiteral("Image") + QString::number(i));
        QVERIFY(picture);
        QCOMPARE(picture->property("tag").toInt(), i);
        QCOMPARE(picture->geometry(), QRect(left, 0, widths[i], 30));
        left += widths[i];
    }
    // One index further there must be no picture, so nothing is left over from a longer trainset
    // shown before.
    QVERIFY(!strip->findChild<QLabel *>(QStringLiteral("Image") + QString::number(widths.size())));
    QCOMPARE(strip->widget()->width(), left);

    QCOMPARE(f.view->SelVehicle(), selected);
    QCOMPARE(strip->frameTag(), selected);
    QCOMPARE(strip->frameColor(), frame);
    // The frame reaches one pixel past the picture on the left and right and three below: an 80 by
    // 30 picture at 0 gets a frame at -1 that is 82 wide and 33 high.
    QCOMPARE(strip->frame()->geometry(), strip->picture(selected)->geometry().adjusted(-1, 0, 1, 3));
    const QImage drawn = strip->frame()->grab().toImage();
    // Column 1 at half height lies on the frame's left edge, so this checks what is painted and
    // not only the stored colour.
    QCOMPARE(drawn.pixelColor(1, drawn.height() / 2), frame);
}

void TestTrainView::clickingPictureSelectsVehicle()
{
    CodeFixture f;
    f.showScenario(&f.scn);
    QCOMPARE(f.view->SelVehicle(), 0);
    TVehicleStrip *strip = f.strip();
    QSignalSpy selected(f.view, &TTrainView::vehicleSelected);
    QSignalSpy changed(f.view, &TTrainView::selectionChanged);

    QTest::mouseClick(strip->picture(2), Qt::LeftButton);
    QCOMPARE(f.view->SelVehicle(), 2);
    QCOMPARE(strip->frameTag(), 2);
    QCOMPARE(strip->frameColor(), Lime);
    // Moving the selection must leave a single frame in the strip and not one for each vehicle
    // selected so far.
    QCOMPARE(strip->findChildren<QWidget *>(QStringLiteral("shSelection")).size(), 1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 2);
    // The second argument is true for the left button; rightClickSelectsWithoutSync expects false
    // for the right one.
    QCOMPARE(selected.at(0).at(1).toBool(), true);
    QCOMPARE(changed.count(), 1);
    QImage drawn = strip->frame()->grab().toImage();
    QCOMPARE(drawn.pixelColor(1, drawn.height() / 2), Lime);

    QTest::mouseClick(strip->picture(0), Qt::LeftButton);
    QCOMPARE(f.view->SelVehicle(), 0);
    // Vehicle 0 is the driven locomotive, so its frame is yellow again after the lime one of the
    // car.
    QCOMPARE(strip->frameColor(), Yellow);
    drawn = strip->frame()->grab().toImage();
    QCOMPARE(drawn.pixelColor(drawn.width() - 2, drawn.height() / 2), Yellow);
    QCOMPARE(strip->findChildren<QWidget *>(QStringLiteral("shSelection")).size(), 1);

    // A click on the frame selects its vehicle again.
    selected.clear();
    // The click goes to the content widget at the frame's centre, in the content's own
    // coordinates, because the frame covers the picture there.
    QTest::mouseClick(strip->widget(), Qt::LeftButton, {}, strip->frame()->geometry().center());
    QCOMPARE(f.view->SelVehicle(), 0);
    QCOMPARE(selected.count(), 1);
    // Past the last picture nothing is selected.
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, QPoint(strip->widget()->width() + 20, 10));
    QCOMPARE(f.view->SelVehicle(), 0);
}

void TestTrainView::rightClickSelectsWithoutSync()
{
    CodeFixture f;
    f.showScenario(&f.scn);
    QSignalSpy selected(f.view, &TTrainView::vehicleSelected);
    QSignalSpy menu(f.view, &TTrainView::frameMenuRequested);
    // Picture 3 is not the selected one yet, so the right button here selects it and asks for no
    // menu. Only the second click, now on the frame, does.
    QTest::mouseClick(f.strip()->picture(3), Qt::RightButton);
    QCOMPARE(f.view->SelVehicle(), 3);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(1).toBool(), false);
    QCOMPARE(menu.count(), 0);
    // The right button on the frame asks for the trainset menu and keeps the selection.
    QTest::mouseClick(f.strip()->widget(), Qt::RightButton, {}, f.strip()->frame()->geometry().center());
    QCOMPARE(menu.count(), 1);
    QCOMPARE(f.view->SelVehicle(), 3);
}

void TestTrainView::turnedVehicleIsMirroredAndMarked()
{
    CodeFixture f;
    f.view->FillTrainList(&f.scn);
    f.selectTrain(4);
    TVehicleStrip *strip = f.strip();
    QCOMPARE(strip->pictureCount(), 3);
    // Trainset 4 shows three cases side by side: a locomotive standing forward, a turned car and a
    // turned vehicle of the placeholder entry.
    const QImage loco = strip->picture(0)->pixmap().toImage();
    const QImage turned = strip->picture(1)->pixmap().toImage();
    const QImage unknown = strip->picture(2)->pixmap().toImage();
    QCOMPARE(turned.size(), QSize(100, 30));

    // The car picture is dark on its left; turned, the dark half is on the right.
    QCOMPARE(turned.pixelColor(95, 27), Dark);
    QCOMPARE(turned.pixelColor(30, 27), Light);
    // The mark is looked for in columns and rows 4 to 21. More than ten white pixels are enough,
    // so its exact shape may change.
    QVERIFY(countColor(turned, QRect(4, 4, 18, 18), Qt::white) > 10);
    // Without a category the picture keeps its side and still gets the mark.
    QCOMPARE(unknown.pixelColor(55, 27), Light);
    QCOMPARE(unknown.pixelColor(25, 27), Dark);
    QVERIFY(countColor(unknown, QRect(4, 4, 18, 18), Qt::white) > 10);
    // Vehicles standing forward are neither mirrored nor marked.
    QCOMPARE(countColor(loco, loco.rect(), Qt::white), 0);

    f.selectTrain(0);
    const QImage forward = strip->picture(1)->pixmap().toImage();
    QCOMPARE(forward.pixelColor(5, 27), Dark);
    // No test picture contains pure white, so a single white pixel could come only from the mark.
    QCOMPARE(countColor(forward, forward.rect(), Qt::white), 0);

    // An offset of -2 is no turn for the strip.
    f.scn.Trains[0]->Vehicles[1].Dist = -2;
    // Changing the scenario's data redraws nothing by itself. Train() is the same object as
    // Trains[0], so the strip now sees the new offset.
    f.view->DrawStrip(f.view->Train());
    QCOMPARE(strip->picture(1)->pixmap().toImage().pixelColor(5, 27), Dark);
}

void TestTrainView::carNumberHint()
{
    CodeFixture f;
    f.showScenario(&f.scn);
    // Set after the trainset was shown: the hint is worked out when asked for, with no redraw
    // between.
    f.scn.Trains[0]->Vehicles[1].Number = 12;
    TVehicleStrip *strip = f.strip();
    QCOMPARE(strip->HintFor(1), QStringLiteral("Numer wagonu: 12"));
    QCOMPARE(strip->HintFor(2), QString());

    QWidget *content = strip->widget();
    const QPoint bare = strip->picture(2)->geometry().center();
    // The events are sent directly, which avoids waiting for the hover delay. The car without a
    // number comes first, because a tooltip already on screen would spoil the check that none is
    // visible.
    QHelpEvent none(QEvent::ToolTip, bare, content->mapToGlobal(bare));
    QApplication::sendEvent(content, &none);
    QVERIFY(!QToolTip::isVisible());
    const QPoint over = strip->picture(1)->geometry().center();
    QHelpEvent help(QEvent::ToolTip, over, content->mapToGlobal(over));
    QApplication::sendEvent(content, &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Numer wagonu: 12"));
}

void TestTrainView::summaryPanel_data()
{
    QTest::addColumn<int>("train");
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("brutto");
    QTest::addColumn<QString>("track");

    // Three cars of 40 t stay under 200 t: the locomotive counts as well.
    QTest::newRow("light trainset") << 0 << "200" << "89.5" << "4" << "200" << "t_Os_1";
    // Two cars and the locomotive: 160 t and 65 m. The speed is added to the track only when the
    // trainset has one, here 40.
    QTest::newRow("with velocity") << 3 << "160" << "65" << "3" << "160" << "t_peron_2 (40km/h)";
}

void TestTrainView::summaryPanel()
{
    QFETCH(int, train);
    CodeFixture f;
    f.view->FillTrainList(&f.scn);
    f.selectTrain(train);
    QTEST(f.label("lbTrainMass"), "mass");
    QTEST(f.label("lbTrainLength"), "length");
    QTEST(f.label("lbCountVehicles"), "count");
    QTEST(f.label("lbTrainBrutto"), "brutto");
    QTEST(f.label("lbTrack"), "track");
    QTEST(f.owner->findChild<QLabel *>(QStringLiteral("lbTrack"))->toolTip(), "track");

    // A heavier trainset leaves its driven locomotive out; loads count in the gross mass.
    TTrain *shown = f.view->Train();
    // Vehicle 1 is a car in both trainsets. Three more make six cars, 240 t, in Os_1 and five
    // cars, 200 t, in os_2, so the second row stands exactly on the limit.
    shown->Vehicles.push_back(shown->Vehicles[1]);
    shown->Vehicles.push_back(shown->Vehicles[1]);
    shown->Vehicles.push_back(shown->Vehicles[1]);
    // One unit of this load weighs 1500 kg. Two units add 3 t, so a 40 t car comes to 43 t gross.
    f.data->Loads = {{QStringLiteral("Wegiel"), 1500}};
    f.data->Physics[1]->LoadAccepted = QStringLiteral("Wegiel");
    for (TVehicle &v : shown->Vehicles) {
        v.LoadType = v.Texture == f.car ? QStringLiteral("Wegiel") : QString();
        v.Loadquantity = v.Texture == f.car ? 2 : 0;
    }
    f.view->ShowTrainSummary();
    // Both trainsets have one locomotive. It is missing from the two masses but still counted as a
    // vehicle: Os_1 gives 240, 258 and 7, os_2 gives 200, 215 and 6.
    const int cars = int(shown->Vehicles.size()) - 1;
    QCOMPARE(f.label("lbTrainMass"), QString::number(cars * 40));
    QCOMPARE(f.label("lbTrainBrutto"), QString::number(cars * 43));
    QCOMPARE(f.label("lbCountVehicles"), QString::number(cars + 1));
}

void TestTrainView::missionAndTimetable()
{
    CodeFixture f;
    // Without this trainset 1 would not be listed and could not be selected.
    f.settings->State().setCheck(TCtl::chShowAI, true);
    f.view->FillTrainList(&f.scn);
    f.selectTrain(0);
    QCOMPARE(f.meMission->toPlainText(), QStringLiteral("Osobowy do Zalesia"));
    // The file's CR LF pairs arrive as single line ends and the one closing the file leaves no
    // empty line.
    QCOMPARE(f.meTimetable->toPlainText(), QStringLiteral("Rozkład Os 1\nZalesie 10:30"));

    f.selectTrain(1);
    QCOMPARE(f.meMission->toPlainText(), QStringLiteral("Pociąg prowadzony przez komputer.\nTowarowy"));
    // AI_1 has neither an entry nor a file of its own name, so the memo must be emptied and not
    // keep the timetable of trainset 0.
    QCOMPARE(f.meTimetable->toPlainText(), QString());

    f.selectTrain(3); // no entry: found by the trainset's name
    QCOMPARE(f.meTimetable->toPlainText(), QStringLiteral("Rozkład Os 2"));

    // A timetable entry naming a missing file falls back to the name as well.
    f.scn.Trains[3]->TimeTable = QStringLiteral("rozklady\\brak");
    // The timetable is read when a trainset is shown, so another one is visited before coming back
    // with the changed entry.
    f.selectTrain(0);
    f.selectTrain(3);
    QCOMPARE(f.meTimetable->toPlainText(), QStringLiteral("Rozkład Os 2"));
}

void TestTrainView::scrollPositionKeptAcrossRedraw()
{
    CodeFixture f;
    TTrain &train = *f.scn.Trains[0];
    // 56 copies of the first car on top of the four vehicles make 60, added before the first
    // drawing.
    for (int i = 0; i < 56; ++i)
        train.Vehicles.push_back(train.Vehicles[1]);
    f.showScenario(&f.scn);
    TVehicleStrip *strip = f.strip();
    QCOMPARE(strip->pictureCount(), 60);
    QCOMPARE(strip->widget()->width(), 80 + 59 * 100);
    QScrollBar *bar = strip->horizontalScrollBar();
    // The content is 5980 wide in a window of 700, which leaves ample room for the position 2345.
    QVERIFY(bar->maximum() > 3000);
    bar->setValue(2345);

    f.view->DrawStrip(f.view->Train());
    QCOMPARE(bar->value(), 2345);
    QCOMPARE(strip->pictureCount(), 60);

    // A shorter trainset keeps what fits of the position.
    train.Vehicles.resize(10);
    f.view->DrawStrip(f.view->Train());
    // Ten vehicles take 80 + 9 * 100 = 980 pixels, so 2345 is out of reach and the bar stops at
    // its new end.
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(strip->widget()->width(), 980);

    f.view->ClearStrip();
    QCOMPARE(strip->pictureCount(), 0);
    QVERIFY(!strip->frame());
    QCOMPARE(bar->value(), 0);
}

void TestTrainView::redrawReadsNoFiles()
{
    CodeFixture f;
    TTrain &train = *f.scn.Trains[0];
    for (int i = 0; i < 56; ++i)
        train.Vehicles.push_back(train.Vehicles[1 + i % 3]);
    train.Vehicles[7].Dist = -1;
    f.showScenario(&f.scn);
    TVehicleStrip *strip = f.strip();
    // Two files for 60 pictures. The turned vehicle 7 adds none, as it is mirrored from the
    // picture already read.
    QCOMPARE(strip->cachedFiles(), 2);
    // Pictures are read once: removing the files changes nothing on the next redraw.
    QVERIFY(QFile::remove(f.base.Path(QStringLiteral("textures/mini/a_414.bmp"))));
    QVERIFY(QFile::remove(f.base.Path(QStringLiteral("textures/mini/ev07.bmp"))));
    // New files take the old names with other colours: the car turns red and the locomotive dark.
    // A second reading would show in the pixels and not just in the count.
    writeMini(f.base.Path(QStringLiteral("textures/mini/a_414.bmp")), 100, Red, Red);
    writeMini(f.base.Path(QStringLiteral("textures/mini/ev07.bmp")), 80, Dark, Dark);
    f.view->DrawStrip(f.view->Train());
    QCOMPARE(strip->cachedFiles(), 2);
    QCOMPARE(strip->pictureCount(), 60);
    QCOMPARE(strip->picture(0)->pixmap().toImage().pixelColor(5, 5), Red);
    // Mirrored, the cached car is dark at column 95; the replaced file would give red.
    QCOMPARE(strip->picture(7)->pixmap().toImage().pixelColor(95, 27), Dark);
}

void TestTrainView::bigThumbnails()
{
    CodeFixture f;
    f.showScenario(&f.scn);
    f.view->setMiniFactor(2);
    QCOMPARE(f.view->MiniFactor(), 2);
    // The strip grows by the 30 pixels the doubled pictures need: 54 becomes 84.
    QCOMPARE(f.view->strip()->height(), 84);
    // The factor changes the strip's height at once; the pictures get their new size when the
    // strip is drawn again.
    f.view->DrawStrip(f.view->Train());
    TVehicleStrip *strip = f.strip();
    QCOMPARE(strip->picture(0)->geometry(), QRect(0, 0, 160, 60));
    QCOMPARE(strip->picture(1)->geometry(), QRect(160, 0, 200, 60));
    QCOMPARE(strip->frame()->geometry(), QRect(-1, 0, 162, 63));
    f.view->setMiniFactor(1);
    QCOMPARE(f.view->strip()->height(), 54);
}

void TestTrainView::missingPictureGivesEmptyPicture()
{
    CodeFixture f;
    QVERIFY(QFile::remove(f.base.Path(QStringLiteral("textures/mini/other.bmp"))));
    TTrain &train = *f.scn.Trains[0];
    TVehicle orphan = train.Vehicles[1];
    orphan.Texture = nullptr; // matched to no catalogue entry at all
    // The orphan goes in right behind the locomotive, which moves the first car to index 2, where
    // it then gets the placeholder.
    train.Vehicles.insert(train.Vehicles.begin() + 1, orphan);
    train.Vehicles[2].Texture = f.data->Placeholder(); // no picture of its own, no other.bmp
    f.showScenario(&f.scn);
    TVehicleStrip *strip = f.strip();
    QCOMPARE(strip->pictureCount(), 5);
    // A vehicle without a picture still has its place in the strip with zero width, so the indexes
    // of pictures and vehicles stay equal. Otherwise the click on picture 3 below would select
    // another vehicle.
    QCOMPARE(strip->picture(1)->width(), 0);
    QCOMPARE(strip->picture(2)->width(), 0);
    // Only the locomotive's 80 pixels lie before it; the two empty pictures add nothing.
    QCOMPARE(strip->picture(3)->geometry().left(), 80);
    QTest::mouseClick(strip->picture(3), Qt::LeftButton);
    QCOMPARE(f.view->SelVehicle(), 3);
}

void TestTrainView::selectNone()
{
    CodeFixture f;
    f.showScenario(&f.scn);
    QCOMPARE(f.view->SelTrain(), 0);
    // Created after the scenario is shown, so it counts only the signal from SelectNone.
    QSignalSpy changed(f.view, &TTrainView::selectionChanged);
    f.view->SelectNone();
    QCOMPARE(f.view->SelTrain(), -1);
    QCOMPARE(f.view->SelVehicle(), -1);
    QCOMPARE(f.view->Train(), nullptr);
    QCOMPARE(changed.count(), 1);
    // Shown again by a click on its row, the trainset starts at its initial vehicle.
    f.selectTrain(0);
    QCOMPARE(f.view->SelTrain(), 0);
    QCOMPARE(f.view->SelVehicle(), 0);
}

// A click on a trainset's row shows it, whether the row was current (as the first one is after
// filling) or not.
void TestTrainView::clickOnRowShowsTrainset()
{
    CodeFixture f;
    f.view->FillTrainList(&f.scn);
    QCOMPARE(f.list()->currentRow(), 0);
    // Row 1 holds trainset 3 under the default filters.
    Gesture::ClickRow(f.list(), 1);
    QCOMPARE(f.view->SelTrain(), 3);
    Gesture::ClickRow(f.list(), 0);
    // The second click finds the row current already, so no row change is there to trigger the
    // showing.
    Gesture::ClickRow(f.list(), 0);
    QCOMPARE(f.view->SelTrain(), 0);
}

void TestTrainView::emptyListClearsDetails()
{
    CodeFixture f;
    f.showScenario(&f.scn);
    QVERIFY(!f.label("lbTrainMass").isEmpty());
    QVERIFY(!f.meTimetable->toPlainText().isEmpty());

    TScenario other; // only a trainset nobody drives
    // A copy of Stoi, which the filter for drivable trainsets leaves out, so the list stays empty
    // although the scenario has a trainset.
    other.Trains.push_back(std::make_unique<TTrain>(*f.scn.Trains[2]));
    f.showScenario(&other);
    QCOMPARE(f.list()->count(), 0);
    QCOMPARE(f.view->SelTrain(), -1);
    QCOMPARE(f.view->SelVehicle(), -1);
    QCOMPARE(f.strip()->pictureCount(), 0);
    // Having nothing to select must also wipe what the previous scenario left in the labels and
    // memos.
    for (const char *name : {"lbTrainMass", "lbTrainLength", "lbCountVehicles", "lbTrainBrutto", "lbTrack"})
        QVERIFY2(f.label(name).isEmpty(), name);
    QVERIFY(f.meMission->toPlainText().isEmpty());
    QVERIFY(f.meTimetable->toPlainText().isEmpty());
}

void TestTrainView::refreshTrainCaption()
{
    CodeFixture f;
    f.view->FillTrainList(&f.scn);
    f.selectTrain(3);
    // Removes the locomotive and with it the only driver. The row stays listed, because refreshing
    // the caption rewrites its text without applying the filters again.
    f.scn.Trains[3]->Vehicles.pop_back();
    f.view->RefreshTrainCaption();
    QCOMPARE(f.list()->currentItem()->text(), QStringLiteral("A_414(2)"));
    QCOMPARE(f.list()->item(0)->text(), QStringLiteral("Os_1_0 + A_414(3)"));
}

void TestTrainView::secondListFollowsFirst_data()
{
    QTest::addColumn<bool>("startPage");
    QTest::newRow("page Start: lbTrains leads") << true;
    QTest::newRow("page Magazyn: lbTrains2 leads") << false;
}

void TestTrainView::secondListFollowsFirst()
{
    QFETCH(bool, startPage);
    CodeFixture f;
    // The view asks this callback which page is in front; the list of that page is the one whose
    // row changes count.
    f.view->StartPageActive = [startPage] { return startPage; };
    f.scn.Trains[3]->Desc = QStringLiteral("Osobowy z Zalesia");
    f.view->FillTrainList(&f.scn);
    QListWidget *first = f.list();
    QListWidget *second = f.view->trainList2();
    QCOMPARE(listedIndexes(second), listedIndexes(first));
    QCOMPARE(second->currentRow(), 0);
    QListWidget *leading = startPage ? first : second;
    QListWidget *following = startPage ? second : first;
    // The row is set on the leading list alone; the other list and the selected trainset have to
    // follow.
    leading->setCurrentRow(1); // trainset 3
    QCOMPARE(following->currentRow(), 1);
    QCOMPARE(f.view->SelTrain(), 3);
    QCOMPARE(second->toolTip(), f.scn.Trains[3]->Desc);
    // An edit rewrites the caption in both lists.
    f.scn.Trains[3]->Vehicles.pop_back();
    f.view->RefreshTrainCaption();
    QCOMPARE(first->item(1)->text(), QStringLiteral("A_414(2)"));
    QCOMPARE(second->item(1)->text(), QStringLiteral("A_414(2)"));
    QCOMPARE(second->item(0)->text(), QStringLiteral("Os_1_0 + A_414(3)"));
    // The depot list's selection is not taken for a scenario trainset.
    f.view->setSelList(slDEPO);
    // The scenario has trainsets 0 to 4, so 7 cannot come from a list row: if it survives the row
    // change, the scenario list did not overwrite it.
    f.view->setSelTrain(7);
    leading->setCurrentRow(0);
    QCOMPARE(f.view->SelTrain(), 7);
    QCOMPARE(following->currentRow(), 0);
}

// The demo installation read as at start-up: timetables named by "//$r" (in other letter case)
// and by the trainset's name, and a unit standing turned.
void TestTrainView::demoScenarios()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Load();
    TUtil &util = f.Util();
    auto scenario = [&f](const QString &file) { return f.Scenario(file); };
    TSettings settings(TUtil::get());
    QWidget owner;
    QPlainTextEdit meMission, meTimetable;
    auto *view = new TTrainView(settings, &owner);
    view->setMissionMemos(&meMission, &meTimetable);
    auto *layout = new QVBoxLayout(&owner);
    layout->addWidget(view->trainListPanel());
    layout->addWidget(view->infoPanel());
    layout->addWidget(view->strip());
    owner.resize(884, 320);
    owner.show();
    // Joins the file's lines with plain line feeds, the form toPlainText returns, so that line
    // ends on disk do not matter in the comparison.
    auto fileText = [&](const QString &relative) {
        QString text;
        TextFiles::ReadText(util.Path(relative), false, text);
        return TextFiles::SplitLines(text).join(QLatin1Char('\n'));
    };

    TScenario *ezt = scenario(QStringLiteral("demo_ezt.scn"));
    QVERIFY(ezt);
    view->FillTrainList(ezt); // then shown, as the main window does
    view->lbTrainsClick();
    const TTrain *km = view->Train();
    QVERIFY(km);
    QCOMPARE(km->TrainName, QStringLiteral("KM_19201"));
    QVERIFY(!meTimetable.toPlainText().isEmpty());
    // The entry holds no extension, so ".txt" is added here.
    QCOMPARE(meTimetable.toPlainText(), fileText(QStringLiteral("scenery\\") + km->TimeTable + QStringLiteral(".txt")));
    TVehicleStrip *strip = view->vehicleStrip();
    QCOMPARE(strip->pictureCount(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(strip->picture(i)->width() > 0, qPrintable(QString::number(i)));
    // The second unit stands turned: its pictures are its mini pictures mirrored, and marked.
    for (int i = 0; i < 6; ++i) {
        const TVehicle &v = km->Vehicles[i];
        QCOMPARE(v.Dist == -1, i >= 3);
        // Both images are brought to one format first, since images in different formats do not
        // compare equal.
        const QImage source = QImage(TCatalogueView::MiniPath(util.Context(), *v.Model())).convertToFormat(QImage::Format_RGB32);
        const QImage shown = strip->picture(i)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), source.size());
        const QImage expected = i >= 3 ? source.mirrored(true, false) : source;
        // The mark lies within the first 24 columns and rows. Right of it the picture must match
        // to the pixel; the corner itself must match for the first three vehicles and differ for
        // the turned ones.
        const QRect clear(24, 0, source.width() - 24, source.height()); // right of the mark
        QCOMPARE(shown.copy(clear), expected.copy(clear));
        QCOMPARE(shown.copy(0, 0, 24, 24) == expected.copy(0, 0, 24, 24), i < 3);
    }

    TScenario *freight = scenario(QStringLiteral("demo_towarowy.scn"));
    QVERIFY(freight);
    view->FillTrainList(freight);
    view->lbTrainsClick();
    QCOMPARE(view->Train()->TrainName, QStringLiteral("TDE_63401"));
    QVERIFY(view->Train()->TimeTable.isEmpty());
    // With no entry in the scenario, the file named after the trainset is taken.
    QCOMPARE(meTimetable.toPlainText(), fileText(QStringLiteral("scenery\\TDE_63401.txt")));
    QVERIFY(!meTimetable.toPlainText().isEmpty());
    QCOMPARE(strip->pictureCount(), 10);
    QCOMPARE(owner.findChild<QLabel *>(QStringLiteral("lbCountVehicles"))->text(), QStringLiteral("10"));

    // Pictures for a look by eye: PERONIK_SHOTS=<folder>.
    const QString shots = qEnvironmentVariable("PERONIK_SHOTS");
    if (!shots.isEmpty()) {
        QTest::mouseClick(strip->picture(3), Qt::LeftButton);
        owner.grab().save(shots + QStringLiteral("/train_view.png"));
        view->FillTrainList(ezt);
        view->lbTrainsClick();
        QTest::mouseClick(strip->picture(4), Qt::LeftButton);
        strip->grab().save(shots + QStringLiteral("/strip.png"));
        view->setMiniFactor(2);
        view->DrawStrip(view->Train());
        // The larger strip needs a new layout; pending events are handled first so that the saved
        // picture shows it.
        QApplication::processEvents();
        owner.grab().save(shots + QStringLiteral("/train_view_big.png"));
    }
}

// With the scenario browser, a filter change has the browser show the scenario again, which
// fills the list through the main window's hook.
void TestTrainView::demoFilterRefreshesThroughBrowser()
{
    MainWindowFixture f;
    REQUIRE_FIXTURE(f);
    f.Load();
    TSettings settings(TUtil::get());
    QWidget owner;
    auto *browser = new TScenarioBrowser(settings, &owner);
    auto *view = new TTrainView(settings, &owner);
    // The memos belong to the browser here, so the view writes into widgets it shares with it.
    view->setMissionMemos(browser->meMission(), browser->meTimetable());
    view->setScenarioBrowser(browser);
    int fills = 0;
    // Stands in for the main window's hook and counts its calls, which tells a refresh through the
    // browser from one the view does alone.
    browser->OnFillTrains = [&](TScenario *scn) {
        ++fills;
        view->FillTrainList(scn);
        view->lbTrainsClick();
    };
    browser->ScenariosList(); // shows the first scenario
    QVERIFY(browser->SCN());
    QVERIFY(fills >= 1);
    QCOMPARE(view->SCN(), browser->SCN());
    const int shownLines = view->trainList()->count();
    QVERIFY(shownLines >= 1);
    // The first listed trainset need not have index 0 in a loaded scenario, so the index is read
    // from the row.
    QCOMPARE(view->SelTrain(), view->trainList()->item(0)->data(Qt::UserRole).toInt());

    const int before = fills;
    QTest::mouseClick(owner.findChild<QCheckBox *>(QStringLiteral("chShowAI")), Qt::LeftButton);
    // Exactly one more: the click has the scenario shown again once.
    QCOMPARE(fills, before + 1);
    QCOMPARE(view->SCN(), browser->SCN());
    // Showing AI trainsets can only add rows, never remove them.
    QVERIFY(view->trainList()->count() >= shownLines);
    QCOMPARE(view->trainList()->currentRow(), 0);
    QVERIFY(view->Train());
    QCOMPARE(browser->meMission()->toPlainText(), TTrainListing::MissionLines(Msgs(), *view->Train()).join(QLatin1Char('\n')));
}

// Supplies main with a QApplication, which the widgets need. The .moc include after it brings in
// the meta-object code, because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestTrainView)
#include "tst_train_view.moc"
