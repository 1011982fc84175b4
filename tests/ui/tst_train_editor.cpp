// The trainset editor of the page "Magazyn" on a generated demo installation, driven as a user
// would: catalogue choices, the add button, drops on the strip, the options panel, the number box,
// the clipboard, the trainset menu, and a start whose generated scenario carries every edit.
#include "MainWindowFixture.h"
#include "LogicAccess.h"

#include "core/TData.h"
#include "core/TRandom.h"
#include "core/TUtil.h"
#include "platform/Platform.h"
#include "trainsets/TEditorRules.h"
#include "trainsets/TTrainOperations.h"
#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/editor/TDepotView.h"
#include "ui/main/TMain.h"
#include "ui/editor/TTrainEditor.h"
#include "ui/editor/TTrainView.h"
#include "ui/editor/TVehicleStrip.h"
#include "ui/main/TfrmStart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace TEditorRules;

// The number test carries an optional answer in a test data column, so the type has to be known to
// Qt's meta-type system. The optional keeps a cancelled question, which has no value, apart from
// an answer that is merely empty.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The demo installation with the main window shown on the page "Magazyn" and the scenario
// "demo_osobowy" chosen; its first trainset (EV07 with three coaches) is selected.
class TFixture : public MainWindowFixture
{
public:
    // Returns false at the first step that does not work out, which OPEN turns into a test
    // failure. A test must not go on after that: Vehicles() and many of the checks dereference
    // Train() without asking whether there is one.
    bool Open()
    {
        if (!Valid())
            return false;
        Show();
        Main->Settings().State().setCheck(TCtl::cbCloseApp, false);
        if (!SelectNode(QStringLiteral("demo_osobowy")))
            return false;
        // The page comes before the row: lbTrains2 sits on the page this action opens, and the
        // click below is meant for a list that is on display.
        Action("actDepo")->trigger();
        auto *list2 = Find<QListWidget>("lbTrains2");
        if (list2->count() == 0)
            return false;
        Gesture::ClickRow(list2, 0);
        // The name pins down which trainset row 0 is. The vehicle indices and couplings expected
        // all over the tests hold only for this one.
        return Train() && Train()->TrainName == QLatin1String("Os_91234");
    }

    // Looks through the whole window by object name and type, and yields nullptr when either
    // differs. Many callers use the result at once, so a widget that is renamed or changes its
    // class needs the same change here.
    template <typename T> T *Find(const char *name) const { return Main->findChild<T *>(QLatin1String(name)); }
    QAction *Action(const char *name) const { return Find<QAction>(name); }
    TTrain *Train() const { return Main->Train(); }
    // A reference to the live trainset, fetched anew on each call. Tests read the editor's results
    // through it and also change vehicles behind the editor's back. It needs a selected trainset.
    TVehicles &Vehicles() const { return Main->Train()->Vehicles; }
    int Sel() const { return Main->SelVehicle(); }
    TVehicleStrip *Strip() const { return Main->TrainView()->vehicleStrip(); }
    TTrainEditor *Editor() const { return Main->Editor(); }

    // The catalogue browser's type, model and livery, picked as a user does.
    TTexture *Choose(TTyp type, const QString &mini, int livery = 0)
    {
        // The order is type, model, livery, since the model is looked up in the box as it stands
        // after the type was picked. The enum value serves as the row of cbTypes, so the two
        // orders must agree.
        if (!Gesture::Choose(Find<QComboBox>("cbTypes"), int(type)))
            return nullptr;
        auto *models = Find<QComboBox>("cbModels");
        // The fixed-string match ignores letter case but wants the whole text; findText gives -1
        // for a model that the box does not hold.
        if (!Gesture::Choose(models, models->findText(mini, Qt::MatchFixedString)))
            return nullptr;
        auto *liveries = Find<QListWidget>("lbTextures");
        QListWidgetItem *item = liveries->item(livery);
        if (!item)
            return nullptr;
        // An item's rectangle depends on how far the list is scrolled. Without this step the
        // centre of a later livery could lie outside the viewport and the click would miss it.
        liveries->scrollToItem(item);
        QTest::mouseClick(liveries->viewport(), Qt::LeftButton, {}, liveries->visualItemRect(item).center());
        // The answer comes from the catalogue and not from the clicked item, so a caller comparing
        // against it also finds out whether the click took effect.
        return Main->Catalogue()->Texture();
    }

    // Selects a vehicle with the left button on its picture.
    void ClickVehicle(int i) const
    {
        // The picture's geometry is taken as coordinates of the strip's content, and the event
        // goes straight to that widget. A vehicle scrolled out of view can therefore be clicked as
        // well. The index must belong to a vehicle that has a picture.
        const QRect r = Strip()->picture(i)->geometry();
        QTest::mouseClick(Strip()->content(), Qt::LeftButton, {}, QPoint(r.left() + 2, r.center().y()));
    }

    // A drag of ours held over the point of the receiver; dropped when welcome and drop is set.
    bool Drag(QWidget *receiver, const QPoint &pos, TDragSource source, int tag, bool drop = true) const
    {
        // The drag events hold only a bare pointer to this data, so it has to live until the last
        // of them has been handled; the unique_ptr frees it on return.
        std::unique_ptr<QMimeData> data(TVehicleStrip::DragData(source, tag));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        // Enter, move and drop are sent by hand in the order of a real drag. Starting a real one
        // would run its own event loop and wait for the mouse.
        QDragEnterEvent enter(pos, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &enter);
        QDragMoveEvent move(pos, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &move);
        // Qt creates drag events in the ignored state, so this is true only when the receiver
        // accepted both the enter and the move.
        const bool accepted = enter.isAccepted() && move.isAccepted();
        // As in a real drag, a refused one never gets its drop. With drop set to false the caller
        // merely learns whether the drag would be welcome and the trainset stays as it is.
        if (accepted && drop) {
            QDropEvent event(QPointF(pos), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(receiver, &event);
        }
        return accepted;
    }
    // Point over the left or right half of a vehicle's picture, or of the frame.
    // Over the picture of vehicle i; a vehicle without a picture fails the test instead of the suite.
    QPoint OverPicture(int i, bool right) const
    {
        const QLabel *picture = Strip()->picture(i);
        if (!picture) {
            // qFail only records the failure; the running test function goes on. That is why a
            // point outside any picture is returned instead of dereferencing the missing label.
            QTest::qFail(qPrintable(QStringLiteral("no picture of vehicle %1 in the strip").arg(i)), __FILE__, __LINE__);
            return QPoint(-1, -1);
        }
        const QRect r = picture->geometry();
        // The points lie a quarter of the width from either edge, well clear of the middle where
        // the halves meet. For a picture starting at 100 and 80 wide they are 120 and 160.
        return QPoint(r.left() + (right ? r.width() * 3 / 4 : r.width() / 4), r.center().y());
    }
    // The same quarter points, taken over the frame. The frame goes with the selected vehicle, so
    // the point depends on the selection and has to be computed after the click that makes it.
    QPoint OverFrame(bool right) const
    {
        const QRect r = Strip()->frame()->geometry();
        return QPoint(r.left() + (right ? r.width() * 3 / 4 : r.width() / 4), r.center().y());
    }
    // These are viewport coordinates, so the receiver of the drag must be the strip's viewport,
    // whereas OverPicture and OverFrame go with its content.
    QPoint OverBackground() const { return QPoint(Strip()->viewport()->width() - 4, 10); }

    // The three-part EN57 appended through a drop on the strip's background.
    TTexture *AppendEN57()
    {
        // Only the head "ra" is chosen and dropped; the other two parts are brought along by the
        // editor. The head's livery remains the catalogue's choice afterwards, which refusedDrops
        // makes use of. The result is null when the livery is not found or the drop is refused.
        TTexture *ra = Choose(tyEZT, QStringLiteral("EN57_1001ra"));
        if (!ra || !Drag(Strip()->viewport(), OverBackground(), dsMini, 0))
            return nullptr;
        return ra;
    }

};

// This has to be a macro: QVERIFY2 returns from the function it stands in, and here that must be
// the test itself, not a helper the test would carry on after.
#define OPEN(f) QVERIFY2((f).Open(), "the demo installation could not be opened")

// Reduces a trainset to its liveries' Plik values in running order, with an empty string for a
// vehicle without a texture. Comparing two such lists checks composition and order at once, though
// not settings such as coupling or load.
QStringList skins(const TVehicles &vehicles)
{
    QStringList result;
    for (const TVehicle &v : vehicles)
        result << (v.Texture ? v.Texture->Plik : QString());
    return result;
}

// Where the check box of a list item sits, so that a click ticks it.
QPoint checkIndicator(QListWidget *list, int row)
{
    // The point lies half an indicator's width behind a margin of 3 pixels. With an indicator of
    // 13 and an item starting at 0 that is x = 9, inside the box.
    const QRect r = list->visualItemRect(list->item(row));
    const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
    return QPoint(r.left() + 3 + indicator / 2, r.center().y());
}

} // namespace

// Each test builds and opens its own TFixture and then works through real mouse clicks, drag
// events and actions. The results are read from two sides, the vehicles of the trainset and the
// widgets showing them, so an edit that reaches only one of them is noticed. Where a test does not
// wait for the program to become idle, it calls UpdateActions() itself before it looks at or
// triggers most actions.
class TestTrainEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageLayout();
    void actions_data();
    void actions();
    void adding_data();
    void adding();
    void refusedDrops_data();
    void refusedDrops();
    void moveUnitByFrame();
    void reskinByDoubleClick();
    void couplingFlags_data();
    void couplingFlags();
    void brakeOfMultiPartUnit();
    void optionsPanel();
    void optionsPanelKeepsItsHeight();
    void randomLoadShownInTheBox();
    void setNumber_data();
    void setNumber();
    void clipboardRoundTrip();
    void removing();
    void trainsetsMenu();
    void actionsFollowChangesWhenIdle();
    void depotTab();
    void startCarriesEdits();
    void stripRedrawCachesPictures();
};

// Pins down texts, object names, tab order and which container holds which control. The other
// tests find their widgets by these names and indices, so a change of layout should show up here
// first.
void TestTrainEditor::pageLayout()
{
    TFixture f;
    OPEN(f);
    auto *pcTrains = f.Find<QTabWidget>("pcTrains");
    QVERIFY(pcTrains);
    QCOMPARE(pcTrains->tabText(0), QStringLiteral("Składy na scenerii"));
    QCOMPARE(pcTrains->tabText(1), QStringLiteral("Składy w magazynie"));
    QCOMPARE(pcTrains->widget(0)->objectName(), QStringLiteral("tsSCNTrains"));
    QCOMPARE(pcTrains->widget(1)->objectName(), QStringLiteral("tsDepoTrains"));
    // The two filters sit above lbTrains2, the depot button below it, all on the scenario tab.
    QWidget *tab = pcTrains->widget(0);
    auto *only = f.Find<QCheckBox>("chOnlyForDriving");
    auto *ai = f.Find<QCheckBox>("chShowAI");
    auto *list = f.Find<QListWidget>("lbTrains2");
    auto *add = f.Find<QPushButton>("btnAddToDepo");
    for (QWidget *w : {static_cast<QWidget *>(only), static_cast<QWidget *>(ai), static_cast<QWidget *>(list),
                       static_cast<QWidget *>(add)})
        QVERIFY2(tab->isAncestorOf(w), qPrintable(w->objectName()));
    // The controls need not share a direct parent, so their own y() values could not be compared;
    // mapping to the tab gives all of them one origin.
    auto top = [tab](QWidget *w) { return w->mapTo(tab, QPoint(0, 0)).y(); };
    QVERIFY(top(only) < top(list));
    QVERIFY(top(ai) < top(list));
    // The lower edge of the list may touch the button's upper edge but must not pass it.
    QVERIFY(top(list) + list->height() <= top(add));
    QCOMPARE(add->text(), f.Main->Depot()->actAddToDepo()->text());
    QVERIFY(only->isChecked());
    QVERIFY(!ai->isChecked());
    // Not on the page "Start" any more.
    QVERIFY(!f.Main->TrainView()->trainListPanel()->isAncestorOf(only));
    QVERIFY(f.Find<QWidget>("tsDepoTrains")->isAncestorOf(f.Find<QWidget>("lbDepot")));

    auto *options = f.Find<QWidget>("pnlVehicleOptions");
    QVERIFY(options && f.Find<QWidget>("tsMagazine")->isAncestorOf(options));
    const struct
    {
        const char *Control;
        QStringList Tabs;
    } pages[] = {{"pcConfig", {QStringLiteral("Konfiguracja"), QStringLiteral("Hamulec")}},
                 {"pcOtherSettings", {QStringLiteral("Sprzęg"), QStringLiteral("Stan techniczny")}},
                 {"pcVehicleInfo", {QStringLiteral("Ogólne"), QStringLiteral("O teksturze")}}};
    for (const auto &p : pages) {
        auto *pc = f.Find<QTabWidget>(p.Control);
        QVERIFY2(pc && options->isAncestorOf(pc), p.Control);
        QStringList tabs;
        for (int i = 0; i < pc->count(); ++i)
            tabs << pc->tabText(i);
        QCOMPARE(tabs, p.Tabs);
    }
    auto *driver = f.Find<QComboBox>("cbDriverType");
    // Rows follow the crew enum: optionsPanel casts its values to row numbers. The count together
    // with the first and last text notices an inserted or reordered entry.
    QCOMPARE(driver->count(), 4);
    QCOMPARE(driver->itemText(0), QStringLiteral("Maszynista (kabina A)"));
    QCOMPARE(driver->itemText(3), QStringLiteral("Brak obsady"));
    QCOMPARE(f.Find<QPushButton>("btnLoadMenu")->text(), QStringLiteral("Opcje..."));
    QCOMPARE(f.Find<QCheckBox>("chReversed")->text(), QStringLiteral("Odwrócony"));
    QCOMPARE(f.Find<QCheckBox>("chRefAmbientTemp")->text(), QStringLiteral("Chłodziwo w temp. otoczenia"));
    QCOMPARE(f.Find<QComboBox>("cbBrakeActing")->itemText(4), QStringLiteral("R + magn. ham. szynowy"));
    // There is one item per bit of the coupling value, item i standing for 1 << i. "Ukrotnienie"
    // at row 2 is therefore the flag worth 4, which couplingFlags and startCarriesEdits click on.
    QCOMPARE(f.Find<QListWidget>("clCouplers")->count(), 8);
    QCOMPARE(f.Find<QListWidget>("clCouplers")->item(2)->text(), QStringLiteral("Ukrotnienie"));
    for (const char *edit : {"edSway", "edFlatness", "edFlatnessRand", "edFlatnessProb"})
        QVERIFY2(f.Find<QLineEdit>(edit), edit);
    // Caption and tooltip are joined into one string, so a right hint on the wrong label is not
    // found either.
    QStringList hints;
    for (const QLabel *label : f.Find<QWidget>("tsCondition")->findChildren<QLabel *>())
        hints << label->text() + QLatin1Char('=') + label->toolTip();
    QVERIFY(hints.contains(QStringLiteral("Wężykowanie:=Prawdopodobieństwo (%) wężykowania")));
    QVERIFY(hints.contains(QStringLiteral("Maks. podkucie:=Losowa wartość podkucia od 0 do podanej wartości (mm)")));
    QVERIFY(f.Find<QWidget>("tsCoupler")->isAncestorOf(f.Find<QPushButton>("btnCopyCoupler")));
    QVERIFY(f.Find<QWidget>("tsGeneralInfo")->isAncestorOf(f.Find<QPushButton>("btnRemoveVehicle")));
}

void TestTrainEditor::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    // The two defaults mean different things. An empty hint leaves the tooltip unchecked, while an
    // empty key sequence demands that the action has no shortcut. The texts hold Polish letters
    // and are read as UTF-8.
    auto row = [](const char *name, const char *text, const char *hint = "", QKeySequence key = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text) << QString::fromUtf8(hint) << key;
    };
    row("actAddVehicle", "Dodaj pojazd", "", QKeySequence(Qt::Key_Insert));
    row("actRemoveVehicle", "Usuń pojazd", "", QKeySequence(Qt::Key_Delete));
    row("actRemoveTrain", "Usuń wszystkie pojazdy ze składu", "", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    row("actCopyCoupler", "«", "Kopiuj z poprzedniego  pojazdu");
    row("actAutoCoupler", "Auto", "Automatycznie ustaw sprzęgi");
    row("actCopyLoad", "Kopiuj ładunek z poprzedniego pojazdu");
    row("actCopyLoadToAll", "Dodaj ten ładunek do wszystkich możliwych następnych pojazdów");
    row("actSetMaxLoadToAll", "Ustaw maksymalny ładunek dla wszystkich pojazdów");
    row("actRandomLoad", "Losowy ładunek dla pociągu");
    row("actSetNumber", "Ustaw numer", "", QKeySequence(Qt::CTRL | Qt::Key_N));
    row("actTrainRandomOrder", "Losowa kolejność wagonów (od zaznaczonego)",
        "Zmienia losowo kolejność wagonów w składzie od zaznaczonego pojazdu do końca składu.");
    row("actTrainRandomTurn", "Losowe obrócenie wagonów (od zaznaczonego)");
    row("actCopyToClipboard", "Skopiuj pociąg do schowka");
    row("actPasteFromClipboard", "Zastąp składem ze schowka");
}

void TestTrainEditor::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    TFixture f;
    OPEN(f);
    auto *action = f.Main->findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // A QAction without a tooltip of its own reports one derived from its text, so there is
    // nothing empty to compare with in rows without a hint.
    if (!hint.isEmpty())
        QCOMPARE(action->toolTip(), hint);
    QCOMPARE(action->shortcut(), shortcut);
    // Shortcuts work in the window: the action belongs to it.
    QVERIFY(f.Main->actions().contains(action));
}

// "position" is the index the new vehicle must end up at. "target" counts only for drops on a
// picture and "right" only for pictures and the frame; the other rows fill them with -1 and false.
void TestTrainEditor::adding_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("position");
    QTest::newRow("button behind the locomotive") << QStringLiteral("button") << 0 << -1 << false << 1;
    QTest::newRow("button behind the last coach") << QStringLiteral("button") << 3 << -1 << false << 4;
    // The selection stays on vehicle 0 here, so the expected 3 can only come from the place of the
    // drop: the right half of vehicle 2 means behind it, the left half in the next row means index
    // 2, before it.
    QTest::newRow("mini onto the right half of vehicle 2") << QStringLiteral("picture") << 0 << 2 << true << 3;
    QTest::newRow("mini onto the left half of vehicle 2") << QStringLiteral("picture") << 0 << 2 << false << 2;
    // The frame surrounds the selected vehicle 1, so its right half gives 2 and its left half 1.
    QTest::newRow("mini onto the right half of the frame") << QStringLiteral("frame") << 1 << -1 << true << 2;
    QTest::newRow("mini onto the left half of the frame") << QStringLiteral("frame") << 1 << -1 << false << 1;
    QTest::newRow("mini onto the strip's background") << QStringLiteral("background") << 0 << -1 << false << 4;
}

void TestTrainEditor::adding()
{
    QFETCH(QString, how);
    QFETCH(int, selected);
    QFETCH(int, target);
    QFETCH(bool, right);
    QFETCH(int, position);
    TFixture f;
    OPEN(f);
    f.ClickVehicle(selected);
    QCOMPARE(f.Sel(), selected);
    TTexture *chosen = f.Choose(tyB, QStringLiteral("B_111a_IC"));
    QVERIFY(chosen);
    // The expectation is built from the state before the gesture. Position 3 gives vehicles 0, 1
    // and 2, the new one, then the former vehicle 3; a lost or swapped vehicle fails the
    // comparison too.
    QStringList expected = skins(f.Vehicles());
    expected.insert(position, chosen->Plik);
    // The test has not gone back to waiting for input, so the enabled states are brought up to
    // date by hand.
    f.Editor()->UpdateActions();
    QVERIFY(f.Action("actAddVehicle")->isEnabled());

    if (how == QLatin1String("button"))
        QTest::mouseClick(f.Find<QPushButton>("btnAddVehicle"), Qt::LeftButton);
    else if (how == QLatin1String("picture"))
        QVERIFY(f.Drag(f.Strip()->content(), f.OverPicture(target, right), dsMini, 0));
    else if (how == QLatin1String("frame"))
        QVERIFY(f.Drag(f.Strip()->content(), f.OverFrame(right), dsMini, 0));
    else
        QVERIFY(f.Drag(f.Strip()->viewport(), f.OverBackground(), dsMini, 0));

    QCOMPARE(skins(f.Vehicles()), expected);
    // Whichever way it came in, the new vehicle is selected and framed afterwards. The count label
    // and the captions in both trainset lists must have followed as well.
    QCOMPARE(f.Sel(), position);
    QCOMPARE(f.Strip()->pictureCount(), 5);
    QCOMPARE(f.Strip()->frameTag(), position);
    QCOMPARE(f.Find<QLabel>("lbCountVehicles")->text(), QStringLiteral("5"));
    QCOMPARE(f.Find<QListWidget>("lbTrains2")->currentItem()->text(), TrainCaption(Msgs(), *f.Train()));
    QCOMPARE(f.Find<QListWidget>("lbTrains")->currentItem()->text(), TrainCaption(Msgs(), *f.Train()));
}

void TestTrainEditor::refusedDrops_data()
{
    QTest::addColumn<QString>("case_");
    QTest::newRow("mini over the first vehicle (equal tags)") << QStringLiteral("first");
    QTest::newRow("mini without a chosen livery") << QStringLiteral("noLivery");
    QTest::newRow("frame onto a later part of a multi-part unit") << QStringLiteral("unitPart");
    QTest::newRow("frame onto the background") << QStringLiteral("frameBackground");
    QTest::newRow("something not of ours") << QStringLiteral("foreign");
}

// Each case makes a drag that has to be turned down and then checks that the trainset is
// unchanged. Some also make a similar drag that is welcome, which shows that the refusal comes
// from the rule in question and not from a badly built event.
void TestTrainEditor::refusedDrops()
{
    QFETCH(QString, case_);
    TFixture f;
    OPEN(f);
    QVERIFY(f.AppendEN57()); // EV07, three coaches, EN57 ra, s, rb
    f.ClickVehicle(1);
    const QStringList before = skins(f.Vehicles());
    // Starts as true so that a case which never sets it fails at the end instead of passing
    // unnoticed.
    bool accepted = true;
    if (case_ == QLatin1String("first")) {
        // The EN57 appended above is still chosen, so a missing livery cannot be the reason for
        // the refusal below.
        QVERIFY(f.Main->Catalogue()->Texture());
        // The mini drag carries tag 0, the same number as the first vehicle, and is refused there.
        // Over vehicle 2 the tags differ and the very same data is accepted.
        accepted = f.Drag(f.Strip()->content(), f.OverPicture(0, true), dsMini, 0);
        // The same drag is welcome one vehicle further.
        QVERIFY(f.Drag(f.Strip()->content(), f.OverPicture(2, true), dsMini, 0, false));
    } else if (case_ == QLatin1String("noLivery")) {
        f.Find<QListWidget>("lbTextures")->setCurrentItem(nullptr);
        QVERIFY(!f.Main->Catalogue()->Texture());
        // The second drag is made only when the first was refused, as it should be; one welcome
        // drag of the two is enough to fail the test.
        accepted = f.Drag(f.Strip()->content(), f.OverPicture(2, true), dsMini, 0)
                   || f.Drag(f.Strip()->viewport(), f.OverBackground(), dsMini, 0);
        f.Editor()->UpdateActions();
        QVERIFY(!f.Action("actAddVehicle")->isEnabled());
    } else if (case_ == QLatin1String("unitPart")) {
        // The unit takes up indices 4 to 6. The left halves of 5 and 6 mean a place before its
        // second or third part, and a vehicle put there would tear the unit apart.
        accepted = f.Drag(f.Strip()->content(), f.OverPicture(5, false), dsFrame, 1)
                   || f.Drag(f.Strip()->content(), f.OverPicture(6, false), dsFrame, 1);
        // Behind the unit's last part there is nothing to split.
        QVERIFY(f.Drag(f.Strip()->content(), f.OverPicture(3, false), dsFrame, 1, false));
    } else if (case_ == QLatin1String("frameBackground")) {
        accepted = f.Drag(f.Strip()->viewport(), f.OverBackground(), dsFrame, 1);
    } else {
        // Plain text, even the name of an existing vehicle, is not a drag of the strip's own.
        // Refusing the enter event is enough, since no drop follows a refused entry.
        QMimeData text;
        text.setText(QStringLiteral("EV07"));
        QDragEnterEvent enter(f.OverPicture(2, true), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Strip()->content(), &enter);
        accepted = enter.isAccepted();
    }
    QVERIFY(!accepted);
    QCOMPARE(skins(f.Vehicles()), before);
}

void TestTrainEditor::moveUnitByFrame()
{
    TFixture f;
    OPEN(f);
    TTexture *ra = f.AppendEN57();
    QVERIFY(ra);
    // The first four vehicles and the three of the unit are kept apart, so that the expected order
    // after the move can be written as one list behind the other.
    QStringList parts = skins(f.Vehicles()).mid(4);
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.first(), ra->Plik);
    const QStringList front = skins(f.Vehicles()).mid(0, 4);
    // The middle part's frame dropped on the first vehicle: the whole unit moves to the front.
    f.ClickVehicle(5);
    QCOMPARE(f.Strip()->frameTag(), 5);
    // The trainset goes from EV07, three coaches, ra, s, rb to ra, s, rb, EV07, three coaches.
    // Although part 5 was dragged, the selection lands on index 0, the head of the moved unit.
    QVERIFY(f.Drag(f.Strip()->content(), f.OverPicture(0, false), dsFrame, f.Strip()->frameTag()));
    QCOMPARE(skins(f.Vehicles()), parts + front);
    QCOMPARE(f.Sel(), 0);
    QCOMPARE(f.Strip()->frameTag(), 0);
    QCOMPARE(f.Find<QListWidget>("lbTrains2")->currentItem()->text(), TrainCaption(Msgs(), *f.Train()));
}

void TestTrainEditor::reskinByDoubleClick()
{
    TFixture f;
    OPEN(f);
    // A coach of another livery, double clicked on the list: the selected coach takes it in place.
    f.ClickVehicle(2);
    // Choose has already clicked this livery once; the trainset is changed by the double click
    // alone. The size staying at 4 tells replacing from inserting.
    TTexture *coach = f.Choose(tyB, QStringLiteral("B_111a_PKP"));
    QVERIFY(coach);
    auto *liveries = f.Find<QListWidget>("lbTextures");
    QTest::mouseDClick(liveries->viewport(), Qt::LeftButton, {}, liveries->visualItemRect(liveries->currentItem()).center());
    QCOMPARE(f.Vehicles().size(), size_t(4));
    QCOMPARE(f.Vehicles()[2].Texture, coach);

    // The EN57 head on the mini picture over a coach: another family, so the coach gives way to the
    // whole unit standing where it stood.
    f.ClickVehicle(2);
    TTexture *ra = f.Choose(tyEZT, QStringLiteral("EN57_1001ra"));
    QVERIFY(ra);
    QTest::mouseDClick(f.Find<QLabel>("imMini"), Qt::LeftButton);
    // Four vehicles, less the coach that gave way, plus the three parts of the unit make 6.
    QCOMPARE(f.Vehicles().size(), size_t(6));
    QCOMPARE(f.Vehicles()[2].Texture, ra);
    // PrevTexID names the livery that goes before a part within its unit, so this shows the second
    // part standing directly behind the head.
    QCOMPARE(f.Vehicles()[3].Texture->PrevTexID, ra->ID);
    QCOMPARE(f.Strip()->pictureCount(), 6);
}

void TestTrainEditor::couplingFlags_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("onText"); // the click lands on the item's text, not on its box
    // The coach's coupling is 83 (mechanical, brake, gangway, heating); the next coach has no control line.
    QTest::newRow("control line refused") << 2 << false << 83 << true << false;
    // 83 is 64 + 16 + 2 + 1. Item 2 stands for 4, so Ctrl lets the click through and 87 results;
    // without Ctrl the value stays 83 and a message appears.
    QTest::newRow("control line kept with Ctrl") << 2 << true << 87 << false << false;
    // Item 6 stands for 64, and 83 - 64 = 19. Taking a flag away asks for no Ctrl and brings up no
    // message.
    QTest::newRow("flag taken away") << 6 << false << 19 << false << false;
    QTest::newRow("flag taken away by a click on its text") << 6 << false << 19 << false << true;
    QTest::newRow("control line kept with Ctrl, click on its text") << 2 << true << 87 << false << true;
}

void TestTrainEditor::couplingFlags()
{
    QFETCH(int, item);
    QFETCH(bool, ctrl);
    QFETCH(int, kept);
    QFETCH(bool, message);
    QFETCH(bool, onText);
    TFixture f;
    OPEN(f);
    f.ClickVehicle(1);
    QCOMPARE(f.Vehicles()[1].Coupler, 83);
    f.Main->findChild<QTabWidget *>(QStringLiteral("pcOtherSettings"))->setCurrentIndex(0);
    auto *list = f.Find<QListWidget>("clCouplers");
    QCOMPARE(list->toolTip(), QStringLiteral("83"));
    const QRect itemRect = list->visualItemRect(list->item(item));
    // Well to the right of the box: with an indicator of 13 and an item starting at 0, x is 3 + 26
    // + 8 = 37. Qt itself toggles an item only on its box, so a click here tests the editor's own
    // handling.
    const QPoint text(itemRect.left() + 3 + 2 * list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + 8,
                      itemRect.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier,
                      onText ? text : checkIndicator(list, item));
    QCOMPARE(f.Vehicles()[1].Coupler, kept);
    // After a refusal the tick must be gone again: item 2 with 83 gives 83 & 4 = 0, so the box has
    // to be unchecked.
    QCOMPARE(list->item(item)->checkState() == Qt::Checked, (kept & (1 << item)) != 0);
    QCOMPARE(list->toolTip(), QString::number(kept));
    QCOMPARE(f.Desktop.Messages,
             message ? QStringList{QStringLiteral("Niedopuszczalny rodzaj połączenia między tymi pojazdami.")}
                     : QStringList());
    // The coupling buttons: copy from the coach in front, then recompute all.
    f.Editor()->UpdateActions();
    // The steps from here on do not depend on the row. Copying overwrites whatever the click left,
    // and the automatic coupling has to find its way back to 83 from there.
    QVERIFY(f.Action("actCopyCoupler")->isEnabled());
    f.Action("actCopyCoupler")->trigger();
    QCOMPARE(f.Vehicles()[1].Coupler, f.Vehicles()[0].Coupler);
    f.Action("actAutoCoupler")->trigger();
    QCOMPARE(f.Vehicles()[1].Coupler, 83);
    QCOMPARE(list->toolTip(), QStringLiteral("83"));
}

void TestTrainEditor::brakeOfMultiPartUnit()
{
    TFixture f;
    OPEN(f);
    QVERIFY(f.AppendEN57());
    f.ClickVehicle(5);
    f.Main->findChild<QTabWidget *>(QStringLiteral("pcConfig"))->setCurrentIndex(1);
    const QString engine = f.Vehicles()[0].Brake;
    // The row of each box and the code it writes into the vehicle, with a pointer to the member
    // concerned, so that one loop can check all three settings.
    const struct
    {
        const char *Box;
        int Item;
        QString TVehicle::*Field;
        QString Code;
    } boxes[] = {{"cbBrakeActing", 5, &TVehicle::Brake, QStringLiteral("Q")},
                 {"cbBrakeState", 2, &TVehicle::BrakeState, QStringLiteral("1")},
                 {"cbBrakeAdjust", 3, &TVehicle::BrakeAdjust, QStringLiteral("F")}};
    for (const auto &b : boxes) {
        auto *box = f.Find<QComboBox>(b.Box);
        box->setCurrentIndex(b.Item);
        // setCurrentIndex does not emit activated(), which Qt keeps for choices made by the user,
        // so the signal is sent by hand.
        Q_EMIT box->activated(b.Item);
        // Only the middle part, 5, is selected, yet the setting has to reach all three parts of
        // the unit.
        for (int i = 4; i < 7; ++i)
            QCOMPARE(f.Vehicles()[size_t(i)].*b.Field, b.Code);
    }
    // The locomotive and the coach next to the unit keep their brakes: the change spreads through
    // the unit and no further.
    QCOMPARE(f.Vehicles()[0].Brake, engine);
    QCOMPARE(f.Vehicles()[3].Brake, QStringLiteral("P"));
    // Selecting a vehicle shows its own settings again.
    f.ClickVehicle(3);
    // Row 2 is the one for the code "P" that this coach still has; row 5, chosen for the unit,
    // must not linger in the box.
    QCOMPARE(f.Find<QComboBox>("cbBrakeActing")->currentIndex(), 2);
}

// One long run through the panel in which later steps build on earlier ones: the 50 passengers set
// for the first coach are what the second one receives further down. Moving or dropping a step
// changes the numbers expected after it.
void TestTrainEditor::optionsPanel()
{
    TFixture f;
    OPEN(f);
    f.ClickVehicle(1); // coach with 42 passengers, at most 66
    auto *load = f.Find<QComboBox>("cbLoadType");
    auto *count = f.Find<QSpinBox>("seLoadCount");
    // The load kinds of its physics; its own "pasazerowie" shows as that kind (load kinds ignore
    // letter case) and stays as the scenario wrote it.
    QCOMPARE(load->count(), 1);
    QCOMPARE(load->itemText(0), QStringLiteral("Pasazerowie"));
    QCOMPARE(load->currentIndex(), 0);
    QCOMPARE(f.Vehicles()[1].LoadType, QStringLiteral("pasazerowie"));
    QCOMPARE(count->value(), 42);
    QCOMPARE(count->maximum(), 66);
    count->setValue(50);
    QCOMPARE(f.Vehicles()[1].Loadquantity, 50);
    QCOMPARE(f.Find<QComboBox>("cbDriverType")->currentIndex(), int(coNobody));

    // A load count typed for the locomotive is put back.
    f.ClickVehicle(0);
    QCOMPARE(f.Find<QComboBox>("cbDriverType")->currentIndex(), int(coHeadDriver));
    const int stored = f.Vehicles()[0].Loadquantity;
    // The limit is raised first, since a spin box cuts a value down to its maximum. Otherwise the
    // editor might never see stored + 7 and the putting back would go untested.
    count->setMaximum(100);
    count->setValue(stored + 7);
    QCOMPARE(count->value(), stored);
    QCOMPARE(f.Vehicles()[0].Loadquantity, stored);

    // Crew: the frame takes the colour of the new crew.
    auto *driver = f.Find<QComboBox>("cbDriverType");
    driver->setCurrentIndex(int(coNobody));
    Q_EMIT driver->activated(int(coNobody));
    QCOMPARE(f.Vehicles()[0].CabOccupancy, coNobody);
    QCOMPARE(f.Strip()->frameColor(), QColor(50, 205, 50));

    // Wheel condition: the leading integer, on every change of the text.
    f.ClickVehicle(2);
    auto *sway = f.Find<QLineEdit>("edSway");
    sway->clear();
    // Typed key by key, the text runs through "2", "25" and "25x"; the vehicle follows each change
    // and ends with 25.
    QTest::keyClicks(sway, QStringLiteral("25x"));
    QCOMPARE(f.Vehicles()[2].Sway, 25);
    auto *flat = f.Find<QLineEdit>("edFlatnessProb");
    flat->setText(QStringLiteral("abc"));
    // Text without a leading number counts as 0 and does not leave the previous value standing.
    QCOMPARE(f.Vehicles()[2].FlatnessProb, 0);

    // Turning the coach: mirrored, marked, and the box follows the vehicle.
    auto *reversed = f.Find<QCheckBox>("chReversed");
    QVERIFY(!reversed->isChecked());
    // A click near the left edge at half height lands on the indicator, whatever the length of the
    // caption.
    QTest::mouseClick(reversed, Qt::LeftButton, {}, QPoint(6, reversed->height() / 2));
    // A turned vehicle is marked by a Dist of -1.0, which startCarriesEdits later expects in the
    // generated scenario too.
    QCOMPARE(f.Vehicles()[2].Dist, -1.0);
    QVERIFY(reversed->isChecked());
    f.ClickVehicle(1);
    QVERIFY(!reversed->isChecked());

    auto *ambient = f.Find<QCheckBox>("chRefAmbientTemp");
    QTest::mouseClick(ambient, Qt::LeftButton, {}, QPoint(6, ambient->height() / 2));
    // Compared with the box as it is after the click, because the coach's initial setting is not
    // laid down here.
    QCOMPARE(f.Vehicles()[1].ThermoDynamic, ambient->isChecked());

    // The coach in front wrote its load in small letters; the box knows that kind as "Pasazerowie",
    // and so does the copy.
    f.ClickVehicle(2);
    QCOMPARE(f.Vehicles()[1].LoadType, QStringLiteral("pasazerowie"));
    f.Editor()->UpdateActions();
    f.Action("actCopyLoad")->trigger();
    QCOMPARE(f.Vehicles()[2].Loadquantity, 50);
    QCOMPARE(f.Vehicles()[2].LoadType, QStringLiteral("Pasazerowie"));
    QCOMPARE(count->value(), 50);

    // Loads: from the coach in front, then to every following one that takes it.
    f.ClickVehicle(3);
    QCOMPARE(count->maximum(), 60); // its own limit
    // Set in the data and not through the box, to a value within the last coach's limit of 60, so
    // that the copy can arrive whole as 12.
    f.Vehicles()[2].Loadquantity = 12;
    f.Editor()->UpdateActions();
    f.Action("actCopyLoad")->trigger();
    QCOMPARE(f.Vehicles()[3].Loadquantity, 12);
    QCOMPARE(f.Vehicles()[3].LoadType, QStringLiteral("Pasazerowie"));
    QCOMPARE(count->value(), 12);
    f.ClickVehicle(2);
    QCOMPARE(load->currentText(), QStringLiteral("Pasazerowie"));
    count->setValue(20);
    f.Editor()->UpdateActions();
    QVERIFY(f.Action("actCopyLoadToAll")->isEnabled());
    f.Action("actCopyLoadToAll")->trigger();
    QCOMPARE(f.Vehicles()[3].Loadquantity, 20);
    f.Action("actSetMaxLoadToAll")->trigger();
    // Vehicle 1 stands in front of the selected one and is filled up as well: this action covers
    // the whole trainset, whereas the one before it works from the selection backwards.
    QCOMPARE(f.Vehicles()[1].Loadquantity, 66);
    QCOMPARE(count->value(), f.Vehicles()[2].Loadquantity);
}

// Selecting one vehicle after another must not make the panel, and the lists above it, jump.
void TestTrainEditor::optionsPanelKeepsItsHeight()
{
    TFixture f;
    OPEN(f);
    auto *info = f.Find<QTabWidget>("pcVehicleInfo");
    auto *options = f.Find<QWidget>("pnlVehicleOptions");
    info->setCurrentIndex(1);
    f.ClickVehicle(0);
    // A new layout takes effect only once its events have been handled; measured earlier, the
    // height could still be the old one.
    QApplication::processEvents();
    const int height = options->height();
    for (int i = 1; i < int(f.Vehicles().size()); ++i) {
        f.ClickVehicle(i);
        QApplication::processEvents();
        QCOMPARE(options->height(), height);
    }
}

// The drawn kind of the selected wagon shows in the load box, so that it is the one copied on.
void TestTrainEditor::randomLoadShownInTheBox()
{
    TFixture f;
    OPEN(f);
    f.ClickVehicle(3);
    QVERIFY(f.Choose(tyG, QStringLiteral("G_gags_PKPC")));
    f.Editor()->UpdateActions();
    f.Action("actAddVehicle")->trigger();
    // The wagon went in behind the selected vehicle 3, the last one, and was selected itself, so
    // the load box now shows its kinds.
    QCOMPARE(f.Sel(), 4);
    auto *load = f.Find<QComboBox>("cbLoadType");
    QCOMPARE(load->count(), 2); // Zboze, Cement
    QSet<QString> shown;
    // Fixed seeds make the draws repeatable from run to run, and sixteen of them have to bring up
    // both kinds at least once. The comparison inside the loop holds for each single draw.
    for (int seed = 1; seed <= 16; ++seed) {
        TRandom::instance().Seed(seed);
        f.Editor()->UpdateActions();
        f.Action("actRandomLoad")->trigger();
        QCOMPARE(load->currentText(), f.Vehicles()[4].LoadType);
        shown << load->currentText();
    }
    QCOMPARE(shown.size(), 2);
}

void TestTrainEditor::setNumber_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("hint");
    QTest::newRow("number typed") << std::optional<QString>(QStringLiteral("1234")) << 1234
                                  << QStringLiteral("Numer wagonu: 1234");
    // Only the leading digits count, so "12ab" becomes 12.
    QTest::newRow("number with text behind") << std::optional<QString>(QStringLiteral("12ab")) << 12
                                             << QStringLiteral("Numer wagonu: 12");
    // An empty answer is still an answer: the number goes to 0 and the hint disappears. The
    // cancelled question below leaves the old 7 alone.
    QTest::newRow("empty answer") << std::optional<QString>(QString()) << 0 << QString();
    QTest::newRow("cancelled") << std::optional<QString>() << 7 << QStringLiteral("Numer wagonu: 7");
}

void TestTrainEditor::setNumber()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(int, number);
    QFETCH(QString, hint);
    TFixture f;
    OPEN(f);
    f.ClickVehicle(2);
    // A number other than 0 beforehand, so that keeping it on cancel can be told from clearing it.
    f.Vehicles()[2].Number = 7;
    // Queued before the action is triggered, because the question is asked and answered within
    // trigger().
    f.Desktop.InputAnswers << answer;
    f.Editor()->UpdateActions();
    f.Action("actSetNumber")->trigger();
    QCOMPARE(f.Desktop.Inputs, (QStringList{QStringLiteral("Numer wagonu:"), QStringLiteral("Numer wagonu:")}));
    QCOMPARE(f.Vehicles()[2].Number, number);
    QCOMPARE(f.Strip()->HintFor(2), hint);
    QCOMPARE(f.Sel(), 2);
    QCOMPARE(f.Strip()->frameTag(), 2);
}

void TestTrainEditor::clipboardRoundTrip()
{
    TFixture f;
    OPEN(f);
    // This text is no trainset, so pasting must not be offered. It also replaces whatever an
    // earlier test or program left on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("short"));
    f.Editor()->UpdateActions();
    QVERIFY(!f.Action("actPasteFromClipboard")->isVisible());
    QVERIFY(f.Action("actCopyToClipboard")->isVisible());
    const QStringList before = skins(f.Vehicles());
    f.Action("actCopyToClipboard")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), TTrainOperations::TrainText(*f.Train()));

    f.Action("actRemoveTrain")->trigger();
    QVERIFY(f.Vehicles().empty());
    f.Editor()->UpdateActions();
    QVERIFY(!f.Action("actCopyToClipboard")->isVisible());
    QVERIFY(!f.Action("actRemoveTrain")->isVisible());
    QVERIFY(f.Action("actPasteFromClipboard")->isVisible());
    f.Action("actPasteFromClipboard")->trigger();
    // The trainset was emptied in between, so the vehicles can only come from the clipboard text.
    // Crew and coupling are checked besides, as equal liveries would not show their loss.
    QCOMPARE(skins(f.Vehicles()), before);
    QCOMPARE(f.Vehicles()[0].CabOccupancy, coHeadDriver);
    QCOMPARE(f.Vehicles()[1].Coupler, 83);
    QCOMPARE(f.Strip()->pictureCount(), 4);
    QCOMPARE(f.Sel(), 0);
}

void TestTrainEditor::removing()
{
    TFixture f;
    OPEN(f);
    QVERIFY(f.AppendEN57());
    QCOMPARE(f.Vehicles().size(), size_t(7));
    // The unit goes as a whole; the selection stays on an existing vehicle.
    f.ClickVehicle(6);
    QTest::mouseClick(f.Find<QPushButton>("btnRemoveVehicle"), Qt::LeftButton);
    QCOMPARE(f.Vehicles().size(), size_t(4));
    // Seven vehicles less the three of the unit leave 0 to 3. The selected index 6 is gone, so the
    // selection moves to the last vehicle left.
    QCOMPARE(f.Sel(), 3);
    QCOMPARE(f.Strip()->pictureCount(), 4);
    QCOMPARE(f.Find<QListWidget>("lbTrains")->currentItem()->text(), TrainCaption(Msgs(), *f.Train()));
    f.Action("actRemoveTrain")->trigger();
    QVERIFY(f.Vehicles().empty());
    // -1 stands for no selection, which goes with an empty trainset.
    QCOMPARE(f.Sel(), -1);
    QCOMPARE(f.Strip()->pictureCount(), 0);
    f.Editor()->UpdateActions();
    QVERIFY(!f.Action("actRemoveVehicle")->isEnabled());
    QVERIFY(!f.Find<QPushButton>("btnRemoveVehicle")->isEnabled());
    // An empty trainset takes the chosen livery at position 0.
    TTexture *loco = f.Choose(tyELEKTROWOZ, QStringLiteral("EV07_145"));
    f.Editor()->UpdateActions();
    f.Action("actAddVehicle")->trigger();
    QCOMPARE(f.Vehicles().size(), size_t(1));
    QCOMPARE(f.Vehicles()[0].Texture, loco);
    // A locomotive that opens an empty trainset gets a driver without anybody choosing one.
    QCOMPARE(f.Vehicles()[0].CabOccupancy, coHeadDriver);
}

void TestTrainEditor::trainsetsMenu()
{
    TFixture f;
    OPEN(f);
    TTrainEditor *editor = f.Editor();
    QMenu *menu = editor->trainsetsMenu();
    QStringList names;
    // A submenu appears in the list as an action of its own whose name is not the menu's, so the
    // name is taken from the menu behind it.
    for (QAction *a : menu->actions())
        names << (a->menu() ? a->menu()->objectName() : a->objectName());
    QCOMPARE(names, (QStringList{QStringLiteral("miCopyToClipboard"), QStringLiteral("miPasteFromClipboard"),
                                 QStringLiteral("miAddToDepo"), QStringLiteral("miReplaceTrain"),
                                 QStringLiteral("miAddTrain"), QStringLiteral("miRemoveVehicle"),
                                 QStringLiteral("miRemoveTrain"), QStringLiteral("miTrainSchedule")}));
    auto item = [menu](const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); };
    // Text and visibility of a submenu's entry belong to its menuAction(), so that is what the
    // checks below need.
    auto sub = [menu](const char *name) { return menu->findChild<QMenu *>(QLatin1String(name))->menuAction(); };
    QCOMPARE(sub("miTrainSchedule")->text(), QStringLiteral("Zestawienie"));
    // The items name the keys of their actions.
    QCOMPARE(item("miRemoveVehicle")->shortcut(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(item("miRemoveTrain")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    f.ClickVehicle(1);
    // The call sets the visibility of the items and returns whether the menu may open at all, so
    // it has to come before the items are looked at. With true it adds the items concerning a
    // single vehicle.
    QVERIFY(editor->PrepareTrainsetsMenu(false));
    QVERIFY(!item("miRemoveVehicle")->isVisible());
    QVERIFY(!sub("miTrainSchedule")->isVisible());
    QVERIFY(item("miCopyToClipboard")->isVisible());
    QVERIFY(!sub("miReplaceTrain")->isVisible()); // the depot has not been handed over
    QVERIFY(!sub("miAddTrain")->isVisible());

    QVERIFY(editor->PrepareTrainsetsMenu(true));
    QVERIFY(item("miRemoveVehicle")->isVisible());
    QVERIFY(sub("miTrainSchedule")->isVisible());
    QVERIFY(item("miTrainRandomOrder")->isVisible());
    f.ClickVehicle(3);
    QVERIFY(editor->PrepareTrainsetsMenu(true));
    // Vehicle 3 is the last one; with it selected the submenu stays hidden even though vehicle
    // items were asked for.
    QVERIFY(!sub("miTrainSchedule")->isVisible());

    // A right click on the frame opens it.
    const QRect frame = f.Strip()->frame()->geometry();
    QTest::mouseClick(f.Strip()->content(), Qt::RightButton, {}, frame.center());
    // Retries while events are being handled, so the menu may open with some delay after the
    // click.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();

    // Without any listed trainset the menu stays closed.
    f.Find<QListWidget>("lbTrains")->clear();
    // Only the list widget was emptied and the trainset still exists: the decision rests on what
    // is listed.
    QVERIFY(!editor->PrepareTrainsetsMenu(false));

    auto *load = editor->loadMenu();
    QStringList loadNames;
    for (QAction *a : load->actions())
        loadNames << a->objectName();
    QCOMPARE(loadNames, (QStringList{QStringLiteral("miCopyLoadToAllNext"), QStringLiteral("miSetMaxLoadToAll"),
                                     QStringLiteral("miCopyLoad"), QStringLiteral("miRandomLoad")}));
}

// Enabled and visible states are evaluated whenever the program waits for input.
void TestTrainEditor::actionsFollowChangesWhenIdle()
{
    TFixture f;
    OPEN(f);
    f.ClickVehicle(1);
    // This test never calls UpdateActions() itself. Waiting for idleness has to be enough, or the
    // states would go stale in normal use.
    QVERIFY(WaitUntilIdle());
    QVERIFY(f.Action("actTrainRandomOrder")->isEnabled());
    QVERIFY(f.Action("actCopyToClipboard")->isVisible());
    // Changes that nobody announces: the trainset loses its vehicles behind the selection, then all.
    f.Vehicles().resize(2);
    QVERIFY(WaitUntilIdle());
    QVERIFY(!f.Action("actTrainRandomOrder")->isEnabled());
    QVERIFY(f.Action("actRemoveVehicle")->isEnabled());
    // The selection is not told about this, so the next evaluation has to cope with an index that
    // points past the end of an empty trainset.
    f.Vehicles().clear();
    QVERIFY(WaitUntilIdle());
    QVERIFY(!f.Action("actRemoveVehicle")->isEnabled());
    QVERIFY(!f.Action("actCopyToClipboard")->isVisible());
    QVERIFY(!f.Action("actRemoveTrain")->isVisible());
}

void TestTrainEditor::depotTab()
{
    TFixture f;
    OPEN(f);
    // Kept as a pointer, so that coming back to the first tab is checked to give the very same
    // trainset and not just one with the same name.
    TTrain *scenarioTrain = f.Train();
    auto *pcTrains = f.Find<QTabWidget>("pcTrains");
    pcTrains->setCurrentIndex(1);
    QCOMPARE(f.Main->SelList(), slDEPO);
    QCOMPARE(f.Main->SelTrain(), f.Main->Depot()->SelectedDepotTrain());
    // Called by hand, as the button's text would otherwise follow only later. On the depot tab the
    // button leads to choosing a trainset instead of starting.
    f.Main->actStartUpdate();
    QCOMPARE(f.Find<QPushButton>("btnStart")->text(), QStringLiteral("Przejdź do wyboru składu"));
    pcTrains->setCurrentIndex(0);
    QCOMPARE(f.Main->SelList(), slSCN);
    QCOMPARE(f.Train(), scenarioTrain);
    f.Main->actStartUpdate();
    QCOMPARE(f.Find<QPushButton>("btnStart")->text(), QStringLiteral("START"));
    // The page "Start" always works on the scenario's trainsets.
    pcTrains->setCurrentIndex(1);
    f.Action("actScenarios")->trigger();
    QCOMPARE(pcTrains->currentIndex(), 0);
    QCOMPARE(f.Main->SelList(), slSCN);
    QCOMPARE(f.Train(), scenarioTrain);
}

// Every edit is part of the store's scenario, so the generated copy carries it.
void TestTrainEditor::startCarriesEdits()
{
    TFixture f;
    OPEN(f);
    QVERIFY(f.AppendEN57());
    f.ClickVehicle(0);
    TTexture *coach = f.Choose(tyA, QStringLiteral("A_112a_TLK"));
    QVERIFY(coach);
    QTest::mouseClick(f.Find<QPushButton>("btnAddVehicle"), Qt::LeftButton); // at 1
    f.Desktop.InputAnswers << std::optional<QString>(QStringLiteral("4711"));
    // The coach just added at index 1 is selected, so the number, the brake and the flat spot set
    // here all go to it.
    f.Action("actSetNumber")->trigger();
    auto *brake = f.Find<QComboBox>("cbBrakeActing");
    brake->setCurrentIndex(3);
    Q_EMIT brake->activated(3);
    f.Find<QLineEdit>("edFlatness")->setText(QStringLiteral("3"));
    f.ClickVehicle(2);
    auto *reversed = f.Find<QCheckBox>("chReversed");
    QTest::mouseClick(reversed, Qt::LeftButton, {}, QPoint(6, reversed->height() / 2));
    auto *list = f.Find<QListWidget>("clCouplers");
    // Ctrl keeps the control line flag even between vehicles that do not allow it; without it the
    // click would be refused and the check for bit 4 below would fail.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, checkIndicator(list, 2));
    f.ClickVehicle(0);
    // The locomotive, the added coach, the three original coaches and the three parts of the EN57
    // make 8.
    QCOMPARE(f.Vehicles().size(), size_t(8));
    QCOMPARE(f.Vehicles()[1].Number, 4711);
    QCOMPARE(f.Vehicles()[2].Dist, -1.0);
    QCOMPARE(f.Vehicles()[2].Coupler & 4, 4);

    // The generated scenario from before is removed, so whatever is read further down must have
    // been written by this start. The removal is checked too: the file has to be there at this
    // point.
    QVERIFY(QFile::remove(QDir(f.Root).filePath(QStringLiteral("scenery/$demo_osobowy.scn"))));
    f.Main->actStartUpdate();
    QCOMPARE(f.Find<QPushButton>("btnStart")->text(), QStringLiteral("START"));
    QTest::mouseClick(f.Find<QPushButton>("btnStart"), Qt::LeftButton);
    QVERIFY2(f.Main->LastStart().Started, qPrintable(f.Main->LastStart().Error));

    const QString generated = QString::fromLatin1(f.Read(QStringLiteral("scenery/$demo_osobowy.scn")));
    const qsizetype begin = generated.indexOf(QStringLiteral("trainset Os_91234"));
    QVERIFY(begin >= 0);
    const qsizetype end = generated.indexOf(QStringLiteral("endtrainset"), begin);
    QVERIFY(end > begin);
    // The 11 is the length of "endtrainset", so the closing word belongs to the text handed over.
    // Reading it back with the program's own parser allows a comparison field by field, whatever
    // the spacing of the file.
    const std::unique_ptr<TTrain> written =
        TEntryReader::ParseTrainFromClipBoard(Ctx(), Store(), generated.mid(begin, end + 11 - begin));
    QVERIFY(written);
    const TVehicles &edited = f.Vehicles();
    QCOMPARE(written->Vehicles.size(), edited.size());
    for (size_t i = 0; i < edited.size(); ++i) {
        const TVehicle &w = written->Vehicles[i];
        const TVehicle &e = edited[i];
        // Holds the vehicle's index as text, so that a failure names the vehicle. It needs a
        // variable of its own because "at" points into its memory.
        const QByteArray number = QByteArray::number(qulonglong(i));
        const char *at = number.constData();
        QVERIFY2(w.Texture == e.Texture, at);
        QVERIFY2(w.Number == e.Number, at);
        QVERIFY2(w.Brake == e.Brake && w.BrakeState == e.BrakeState && w.BrakeAdjust == e.BrakeAdjust, at);
        QVERIFY2(w.Coupler == e.Coupler, at);
        QVERIFY2(w.Dist == e.Dist, at);
        QVERIFY2(w.CabOccupancy == e.CabOccupancy, at);
        // The entry writes wheel values above 0 only; read back, an unwritten one is negative.
        QVERIFY2(qMax(0, w.Flatness) == qMax(0, e.Flatness) && qMax(0, w.Sway) == qMax(0, e.Sway), at);
        QVERIFY2(w.LoadType == e.LoadType && w.Loadquantity == e.Loadquantity, at);
    }
    // Fixed values besides the comparison with the edited trainset: if an edit had never reached
    // the vehicle, both sides would agree and the loop above would pass.
    QCOMPARE(written->Vehicles[1].Texture, coach);
    QCOMPARE(written->Vehicles[1].Brake, QStringLiteral("R"));
    QCOMPARE(written->Vehicles[1].Flatness, 3);
}

// Redrawing reads every mini picture once; the strip of a long trainset is rebuilt from the cache.
void TestTrainEditor::stripRedrawCachesPictures()
{
    TFixture f;
    OPEN(f);
    f.ClickVehicle(3);
    TTexture *coach = f.Choose(tyB, QStringLiteral("B_111a_IC"));
    QVERIFY(coach);
    // The action follows the catalogue's choice at once, not only when the program is idle.
    QVERIFY(f.Action("actAddVehicle")->isEnabled());
    f.Action("actAddVehicle")->trigger();
    // Counted once the first new coach is in, when its picture has been read. Further coaches of
    // the same livery must not add to this number.
    const int files = f.Strip()->cachedFiles();
    // Goes from 5 vehicles to 60, one per trigger. The guard ends the loop after 60 tries, so an
    // action that stops adding leads to a failed check and not to an endless test.
    for (int guard = 0; guard < 60 && f.Vehicles().size() < 60; ++guard)
        f.Action("actAddVehicle")->trigger();
    QCOMPARE(f.Strip()->pictureCount(), 60);
    QCOMPARE(f.Sel(), 59);
    QCOMPARE(f.Strip()->cachedFiles(), files);
    f.ClickVehicle(10);
    f.Action("actRemoveVehicle")->trigger();
    QCOMPARE(f.Strip()->pictureCount(), 59);
    // Removing a vehicle redraws the strip as well and must neither read a file again nor drop one
    // from the cache.
    QCOMPARE(f.Strip()->cachedFiles(), files);

    // Pictures for a look by eye: PERONIK_SHOTS=<folder>.
    const QString shots = qEnvironmentVariable("PERONIK_SHOTS");
    // Without the variable the test ends here. This part checks nothing; it only builds a varied
    // trainset and saves pictures of the window.
    if (!shots.isEmpty()) {
        f.Action("actRemoveTrain")->trigger();
        f.Choose(tyELEKTROWOZ, QStringLiteral("EV07_145"));
        f.Action("actAddVehicle")->trigger();
        f.AppendEN57();
        f.Choose(tyB, QStringLiteral("B_111a_IC"));
        f.Action("actAddVehicle")->trigger();
        f.ClickVehicle(f.Sel());
        auto *reversed = f.Find<QCheckBox>("chReversed");
        QTest::mouseClick(reversed, Qt::LeftButton, {}, QPoint(6, reversed->height() / 2));
        f.ClickVehicle(2);
        for (const QSize size : {QSize(884, 768), QSize(1280, 800), QSize(800, 666)}) {
            f.Main->resize(size);
            // Lets the layout settle at the new size before the window is grabbed. The width goes
            // into the file name, as in magazyn_884.png.
            QApplication::processEvents();
            f.Main->grab().save(QDir(shots).filePath(QStringLiteral("magazyn_%1.png").arg(size.width())));
        }
        f.Main->findChild<QTabWidget *>(QStringLiteral("pcConfig"))->setCurrentIndex(1);
        f.Main->findChild<QTabWidget *>(QStringLiteral("pcOtherSettings"))->setCurrentIndex(1);
        QApplication::processEvents();
        f.Main->grab().save(QDir(shots).filePath(QStringLiteral("magazyn_tabs.png")));
        f.Main->resize(884, 768);
        f.Action("actScenarios")->trigger();
        QApplication::processEvents();
        f.Main->grab().save(QDir(shots).filePath(QStringLiteral("start.png")));
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestTrainEditor)
#include "tst_train_editor.moc"
