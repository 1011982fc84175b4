/*
 * Drives the catalogue browser the way a user does, by picking a type, then a model, then a livery
 * in widgets found by their object names. Each pick refills the lists below it, and the tests
 * compare the lists, the detail labels and the browser's Texture() and ModelIndex() with entries
 * of the demo installation. TFixture loads that installation and hosts the browser either in a
 * bare window, through Browser(), or in the main window, through Show(). One of the two must have
 * run before a widget is looked up. Folders opened and messages shown are read back from the
 * fixture's Desktop.
 */
#include "MainWindowFixture.h"
#include "LogicAccess.h"

#include "core/TData.h"
#include "core/TTrain.h"
#include "core/TUtil.h"
#include "core/TVehicle.h"
#include "platform/Platform.h"
#include "settings/TSettings.h"
#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/main/TMain.h"
#include "ui/editor/TTrainView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEnterEvent>
#include <QFile>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QAbstractItemView>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// The demo installation read into a store of the test's own, with the catalogue browser on a
// window of its own or the main window.
class TFixture : public MainWindowFixture
{
public:
    TFixture() { Load(); }
    // Main belongs to the base class and would otherwise be destroyed after the members declared
    // here. The window goes before the settings because the browser in it was built with a
    // reference to them.
    ~TFixture()
    {
        Main.reset();
        m_owner.reset();
        m_settings.reset();
    }

    // Meant to be called once per fixture: a second call would replace the settings while the
    // window of the first browser still exists.
    TCatalogueBrowser &Browser()
    {
        m_settings = std::make_unique<TSettings>(TUtil::get());
        m_owner = std::make_unique<QWidget>();
        m_browser = new TCatalogueBrowser(*m_settings, m_owner.get());
        auto *layout = new QHBoxLayout(m_owner.get());
        // Adding the panels to the layout makes them children of the window, and this is what lets
        // Find() reach them from there.
        layout->addWidget(m_browser->texturesPanel());
        layout->addWidget(m_browser->vehicleInfoPages());
        m_owner->resize(600, 500);
        // Mouse clicks and item rectangles need a window that is shown and laid out.
        m_owner->show();
        return *m_browser;
    }

    // Searches the main window if there is one, else the browser's own window. The result is null
    // if no child has both the name and the type, and callers such as Text() use it unchecked.
    template <class T> T *Find(const char *name) const
    {
        QWidget *root = Main ? static_cast<QWidget *>(Main.get()) : m_owner.get();
        return root->findChild<T *>(QLatin1String(name));
    }
    QString Text(const char *label) const { return Find<QLabel>(label)->text(); }
    QComboBox *Types() const { return Find<QComboBox>("cbTypes"); }
    QComboBox *Models() const { return Find<QComboBox>("cbModels"); }
    QListWidget *Liveries() const { return Find<QListWidget>("lbTextures"); }

    // The user's picks.
    void PickType(TTyp typ) const { QVERIFY(Gesture::Choose(Types(), int(typ))); }
    bool PickModel(const QString &mini) const
    {
        // Case counts here, because model names in the catalogue may differ in their capitals, as
        // "B_111a_PKP" and "b_111a_PR" do. A name not in the list gives row -1.
        return Gesture::Choose(Models(), Models()->findText(mini, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    void ClickLivery(int row) const
    {
        QListWidget *list = Liveries();
        // Scrolling comes first so that the item's rectangle lies inside the visible part. The
        // click goes to the viewport because that rectangle is in its coordinates.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    QString ChosenLivery() const
    {
        // Asks for the selection and not the current item, since a list can have a current row
        // that is not selected.
        const auto selected = Liveries()->selectedItems();
        return selected.isEmpty() ? QString() : selected.constFirst()->text();
    }

    static QStringList Items(const QComboBox *combo)
    {
        QStringList result;
        for (int i = 0; i < combo->count(); ++i)
            result << combo->itemText(i);
        return result;
    }
    static QStringList Items(const QListWidget *list)
    {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->text();
        return result;
    }

    // Returns the first entry with exactly this Plik, or null. The store keeps ownership, so the
    // pointer must not outlive the fixture.
    TTexture *Entry(const QString &plik) const
    {
        for (const auto &t : TData::get().Textures)
            if (t->Plik == plik)
                return t.get();
        return nullptr;
    }

private:
    std::unique_ptr<TSettings> m_settings;
    std::unique_ptr<QWidget> m_owner;
    TCatalogueBrowser *m_browser = nullptr;
};

} // namespace

class TestCatalogueBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this slot first and calls none of the tests if it fails or skips. The fixture
    // made here is gone at the end of it; each test builds a new one.
    void initTestCase()
    {
        const MainWindowFixture f;
        REQUIRE_FIXTURE(f);
    }
    void widgetsAsNamed();
    void pickTypeModelLivery();
    void archivalFilter();
    void multiUnitKeepsLiveryPosition();
    void showVehicleInCatalogue();
    void texturesMenu();
    void modelPictures();
    void labelHandlers();
    void mainWindowPage();
};

void TestCatalogueBrowser::widgetsAsNamed()
{
    TFixture f;
    f.Browser();
    // Number and order of the types are fixed, because the rows double as TTyp values. Checking
    // the first, a middle and the last row would show a shift.
    QCOMPARE(f.Types()->count(), 32);
    QCOMPARE(f.Types()->itemText(0), QStringLiteral("Elektrowozy"));
    QCOMPARE(f.Types()->itemText(27), QStringLiteral("Ciężarówki"));
    QCOMPARE(f.Types()->itemText(31), QStringLiteral("Inne"));
    // Nothing is picked at the start, so models and liveries have to be empty as well.
    QCOMPARE(f.Types()->currentIndex(), -1);
    QCOMPARE(f.Models()->count(), 0);
    QCOMPARE(f.Liveries()->count(), 0);
    QCOMPARE(f.Find<QCheckBox>("chHideArchivalVehicles")->text(), QStringLiteral("Ukryj archiwalne pojazdy"));
    QVERIFY(f.Find<QCheckBox>("chHideArchivalVehicles")->isChecked());
    QCOMPARE(f.Liveries()->toolTip(), QStringLiteral("Kliknij dwukrotnie na liście aby podmienić teksturę."));
    QCOMPARE(f.Find<QLabel>("imMini")->toolTip(),
             QStringLiteral("Kliknij dwukrotnie lub przeciągnij i upuść miniaturkę aby użyć wybraną teksturę."));
    auto *pages = f.Find<QTabWidget>("pcVehicleInfo");
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QStringLiteral("Ogólne"));
    QCOMPARE(pages->tabText(1), QStringLiteral("O teksturze"));
    QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("tsGeneralInfo"));
    QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("tsAboutTex"));
    QCOMPARE(f.Text("lbModelCaption"), QStringLiteral("Model:"));
    // Each value's caption is named after the value, so language files reach it.
    const QList<QPair<const char *, const char *>> captions{
        {"lbVMax", "VMax [km/h]:"},     {"lbMass", "Masa [t]:"},         {"lbLength", "Długość [m]:"},
        {"lbTexPhoto", "Zdjęcia:"},     {"lbTexRevision", "Data rew.:"}, {"lbTexStation", "Stacja:"},
        {"lbTexOwner", "Operator:"},    {"lbTexAuthor", "Autor:"},       {"lbTexWorks", "Rewizja:"}};
    for (const auto &[value, caption] : captions) {
        auto *label = pages->findChild<QLabel *>(QLatin1String(value) + QStringLiteral("Caption"));
        // The value's name is the failure message, as the line number alone would not tell which
        // pass of the loop failed.
        QVERIFY2(label, value);
        QCOMPARE(label->text(), QString::fromUtf8(caption));
        QVERIFY(pages->findChild<QLabel *>(QLatin1String(value)));
    }
}

void TestCatalogueBrowser::pickTypeModelLivery()
{
    TFixture f;
    TCatalogueBrowser &browser = f.Browser();
    f.PickType(tyELEKTROWOZ);
    // Names follow each other as text without regard to case: "ET22_2001" comes before "ET22_555"
    // since digits are compared one by one, and "EV07_330" before "EV07P_203" since '_' sorts
    // before a lower-case p but after a capital one.
    QCOMPARE(TFixture::Items(f.Models()),
             (QStringList{"EP09_012", "EP09_047", "ET22_1047", "ET22_1120", "ET22_2001", "ET22_555", "EV07_101",
                          "EV07_145", "EV07_203", "EV07_330", "EV07P_203"}));
    // Images run parallel to the rows of the model list, one for each, so a row can be used as an
    // index into them.
    QCOMPARE(int(browser.Images().size()), f.Models()->count());
    for (const QImage &image : browser.Images())
        QVERIFY(!image.isNull());
    // The first model is chosen with its liveries, none of them yet.
    QCOMPARE(f.Models()->currentIndex(), 0);
    QCOMPARE(TFixture::Items(f.Liveries()), QStringList{"ep09-012"});
    QVERIFY(!browser.Texture());

    // Created after the type was picked, so it counts just what the model pick and the click bring
    // about. The check below asks for at least two signals and leaves the exact number open.
    QSignalSpy choice(&browser, &TCatalogueBrowser::choiceChanged);
    QVERIFY(f.PickModel(QStringLiteral("ET22_2001")));
    QCOMPARE(TFixture::Items(f.Liveries()), QStringList{"et22-2001"});
    f.ClickLivery(0);
    QVERIFY(choice.count() >= 2);
    QCOMPARE(browser.Texture(), f.Entry(QStringLiteral("et22-2001")));
    // Counts within the entry's own list of models and not in the combo box, so a livery with one
    // model gives 0 wherever that model stands in the list.
    QCOMPARE(browser.ModelIndex(), 0);
    QVERIFY(!f.Find<QLabel>("imMini")->pixmap().isNull());

    QCOMPARE(f.Text("lbModel"), QStringLiteral("PKP\\ET22\\et22"));
    QCOMPARE(f.Find<QLabel>("lbModel")->toolTip(), QStringLiteral("dynamic\\PKP\\ET22\\"));
    QCOMPARE(f.Text("lbVMax"), QStringLiteral("125"));
    QCOMPARE(f.Text("lbMass"), QStringLiteral("120"));
    QCOMPARE(f.Text("lbLength"), QStringLiteral("19.24"));
    QCOMPARE(f.Text("lbTexOwner"), QStringLiteral("DB Cargo Polska"));
    QCOMPARE(f.Text("lbTexStation"), QStringLiteral("Zabrze"));
    QCOMPARE(f.Text("lbTexRevision"), QStringLiteral("2021-06-01"));
    QCOMPARE(f.Text("lbTexWorks"), QStringLiteral("Newag Gliwice"));
    QCOMPARE(f.Text("lbTexAuthor"), QStringLiteral("Ewa Kamińska"));
    // This entry has no photo credit, and the label must be blank instead of keeping an older
    // text.
    QCOMPARE(f.Text("lbTexPhoto"), QString());

    // The model of a second livery model of one entry lists that entry under it too.
    QVERIFY(f.PickModel(QStringLiteral("EV07P_203")));
    f.ClickLivery(0);
    // EV07P_203 is the second model of its entry, hence index 1. The model label has to follow
    // that index: it shows ev07p, although the entry's first model is another one.
    QCOMPARE(browser.ModelIndex(), 1);
    QCOMPARE(f.Text("lbModel"), QStringLiteral("PKP\\EV07\\ev07p"));

    // A type without entries empties both lists.
    f.PickType(tyZWIERZE);
    QCOMPARE(f.Models()->count(), 0);
    QCOMPARE(f.Liveries()->count(), 0);
    QVERIFY(browser.Images().empty());
    QVERIFY(!browser.Texture());
}

// The check box and the action are two handles on one setting. Clicking the box must uncheck the
// action, triggering the action must check the box, and either way the model list is rebuilt at
// once.
void TestCatalogueBrowser::archivalFilter()
{
    TFixture f;
    TCatalogueBrowser &browser = f.Browser();
    f.PickType(tyB);
    const QStringList current{"B_111a_IC", "B_111a_PKP", "b_111a_PR"};
    QCOMPARE(TFixture::Items(f.Models()), current);

    auto *box = f.Find<QCheckBox>("chHideArchivalVehicles");
    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(!browser.actHideArchivalVehices()->isChecked());
    // The two archival models join the three current ones, and the pictures follow with 3 + 2 = 5.
    // Hiding them again brings both back to 3.
    QCOMPARE(TFixture::Items(f.Models()), (current + QStringList{"B_bhp_PKP1", "B_bhp_PKP2"}));
    QCOMPARE(int(browser.Images().size()), 5);
    QVERIFY(f.PickModel(QStringLiteral("B_bhp_PKP2")));
    QCOMPARE(TFixture::Items(f.Liveries()), QStringList{"bhp-pkp-2"});

    browser.actHideArchivalVehices()->trigger();
    QVERIFY(box->isChecked());
    QCOMPARE(TFixture::Items(f.Models()), current);
    QCOMPARE(int(browser.Images().size()), 3);
}

// For multiple units a new model keeps the row chosen in the livery list: row 0 picked under
// ED72_004ra becomes row 0 under EN57_1001ra, and Texture() moves along without a click. For
// wagons the same steps end with nothing chosen.
void TestCatalogueBrowser::multiUnitKeepsLiveryPosition()
{
    TFixture f;
    TCatalogueBrowser &browser = f.Browser();
    f.PickType(tyEZT);
    // Only the first units give models.
    QCOMPARE(TFixture::Items(f.Models()),
             (QStringList{"ED72_004ra", "ED72_020ra", "EN57_0850ra", "EN57_1001ra", "EN57_1500ra"}));
    f.ClickLivery(0);
    QCOMPARE(f.ChosenLivery(), QStringLiteral("ed72-004ra"));
    QVERIFY(f.PickModel(QStringLiteral("EN57_1001ra")));
    QCOMPARE(f.ChosenLivery(), QStringLiteral("en57-1001ra"));
    QCOMPARE(browser.Texture(), f.Entry(QStringLiteral("en57-1001ra")));
    QCOMPARE(f.Text("lbModel"), QStringLiteral("Ezt\\EN57\\en57ra"));

    // A wagon type leaves the list without a choice.
    f.PickType(tyA);
    f.ClickLivery(0);
    // Makes sure that a livery really was chosen, so that the empty choice after the next pick is
    // the effect of that pick.
    QVERIFY(browser.Texture());
    QVERIFY(f.PickModel(QStringLiteral("A_112a_PKP")));
    QCOMPARE(f.ChosenLivery(), QString());
    QVERIFY(!browser.Texture());
}

// Goes the other way round: from a vehicle to its place in the catalogue. The vehicle here is a
// later unit of a multiple unit, and the browser must show the first unit, en57-1001ra, because
// later units are not listed.
void TestCatalogueBrowser::showVehicleInCatalogue()
{
    TFixture f;
    TCatalogueBrowser &browser = f.Browser();
    QSignalSpy loads(&browser, &TCatalogueBrowser::loadKindsChanged);

    TVehicle rear;
    rear.Texture = f.Entry(QStringLiteral("en57-1001rb"));
    rear.Dir = rear.Texture->Dir;
    // Written in capitals on purpose. The label shows no mark for it, so letter case must not
    // count as a different type.
    rear.TypeChk = QStringLiteral("EN57RB");
    browser.ShowVehicleInCatalogue(rear);
    QCOMPARE(f.Types()->currentIndex(), int(tyEZT));
    QCOMPARE(f.Models()->currentText(), QStringLiteral("EN57_1001ra"));
    QCOMPARE(f.ChosenLivery(), QStringLiteral("en57-1001ra"));
    QCOMPARE(f.Text("lbModel"), QStringLiteral("Ezt\\EN57\\en57ra"));
    QCOMPARE(f.Text("lbVMax"), QStringLiteral("110"));
    // One vehicle shown means one signal, even though type, model and livery all change on the
    // way.
    QCOMPARE(loads.count(), 1);
    QCOMPARE(browser.LoadKinds(), QStringList{"Pasazerowie"});
    QCOMPARE(browser.Texture(), f.Entry(QStringLiteral("en57-1001ra")));
    QCOMPARE(browser.ModelIndex(), 0);

    // A type that does not fit the vehicle's entry is flagged with " (!)" behind the model; the
    // entry is found through Texture all the same.
    rear.TypeChk = QStringLiteral("en57rb_stary");
    browser.ShowVehicleInCatalogue(rear);
    QCOMPARE(f.Text("lbModel"), QStringLiteral("Ezt\\EN57\\en57ra (!)"));

    // An archival livery while archival vehicles are hidden: no model to choose, and no liveries of
    // the model shown before.
    QVERIFY(f.Find<QCheckBox>("chHideArchivalVehicles")->isChecked());
    TVehicle archival;
    archival.Texture = f.Entry(QStringLiteral("ev07-005"));
    archival.Dir = archival.Texture->Dir;
    archival.TypeChk = QStringLiteral("ev07");
    browser.ShowVehicleInCatalogue(archival);
    // The type is still switched to that of the vehicle, although the hidden model cannot be
    // chosen in it.
    QCOMPARE(f.Types()->currentIndex(), int(tyELEKTROWOZ));
    QCOMPARE(f.Models()->currentIndex(), -1);
    QCOMPARE(f.Liveries()->count(), 0);

    // Not in the catalogue, but its directory is: the first entry of that directory. Without
    // physics it has no load kinds, whatever the vehicle shown before had.
    browser.ShowVehicleInCatalogue(rear);
    QCOMPARE(browser.LoadKinds(), QStringList{"Pasazerowie"});
    TVehicle lost;
    lost.Texture = TData::get().Placeholder();
    // Lower case on purpose: the directory has to be found although the catalogue writes it as
    // PKP\\ET22.
    lost.Dir = QStringLiteral("pkp\\et22");
    browser.ShowVehicleInCatalogue(lost);
    QVERIFY(browser.LoadKinds().isEmpty());
    // Listeners must be told about the empty list too, or they would go on offering the loads of
    // the vehicle before.
    QCOMPARE(loads.last().at(0).toStringList(), QStringList());
    QCOMPARE(f.Types()->currentIndex(), int(tyELEKTROWOZ));
    QCOMPARE(f.Models()->currentText(), QStringLiteral("ET22_1047"));
    QCOMPARE(TFixture::Items(f.Liveries()), QStringList{"et22-1047"});
    QCOMPARE(f.Text("lbModel"), QStringLiteral("PKP\\ET22\\et22"));
    QCOMPARE(f.Text("lbTexStation"), QStringLiteral("Lokomotywownia Katowice"));

    lost.Dir = QStringLiteral("Nieznane\\Nic");
    // Fills the lists first, so that the checks below show them being cleared and not just never
    // filled. With an unknown directory there is nothing to fall back on and even the type is
    // unset.
    browser.ShowVehicleInCatalogue(rear);
    browser.ShowVehicleInCatalogue(lost);
    QVERIFY(browser.LoadKinds().isEmpty());
    QCOMPARE(f.Types()->currentIndex(), -1);
    QCOMPARE(f.Models()->currentIndex(), -1);
    QCOMPARE(f.Liveries()->count(), 0);
    QVERIFY(!browser.Texture());
}

void TestCatalogueBrowser::texturesMenu()
{
    TFixture f;
    TCatalogueBrowser &browser = f.Browser();
    auto *menu = f.Find<QMenu>("pmTextures");
    QVERIFY(menu);
    QStringList names, texts;
    // The separator is an action as well. It gives the empty name and text at index 2 and has to
    // be counted when actions are addressed by number.
    for (const QAction *a : menu->actions()) {
        names << a->objectName();
        texts << a->text();
    }
    QCOMPARE(names, (QStringList{"miCopyTexture", "miOpenTexDir", "", "miDepo"}));
    QCOMPARE(texts, (QStringList{"Skopiuj nazwę do schowka", "Otwórz folder zawierający", "", "Baza taboru"}));

    QCOMPARE(Gesture::ContextMenu(f.Liveries()), menu);
    // The first two items act on a livery, so they are hidden as long as none is chosen. Their
    // visibility is checked after opening the menu, once without and once with a choice.
    QVERIFY(!menu->actions()[0]->isVisible());
    QVERIFY(!menu->actions()[1]->isVisible());
    Gesture::CloseMenu(menu);
    browser.SelectTexture(f.Entry(QStringLiteral("sm42-pkm")), 0);
    QCOMPARE(f.ChosenLivery(), QStringLiteral("sm42-pkm"));
    QCOMPARE(Gesture::ContextMenu(f.Liveries()), menu);
    QVERIFY(menu->actions()[0]->isVisible());
    QVERIFY(menu->actions()[1]->isVisible());

    QVERIFY(Gesture::ClickMenuItem(menu, menu->actions()[1]));
    QCOMPARE(f.Desktop.Explored.size(), 1);
    // The path may come with the platform's own separators, so it is brought to slashes before its
    // end is compared.
    QVERIFY(QDir::fromNativeSeparators(f.Desktop.Explored.constFirst()).endsWith(QStringLiteral("Spalinowe/SM42")));
}

void TestCatalogueBrowser::modelPictures()
{
    TFixture f;
    TCatalogueBrowser &browser = f.Browser();
    // A model without a picture of its own is drawn with "other.bmp".
    auto extra = std::make_unique<TTexture>();
    // The ID has to equal the index in Textures, so it is taken just before the entry is appended.
    extra->ID = int(TData::get().Textures.size());
    extra->Plik = QStringLiteral("kon-1");
    extra->Typ = tyZWIERZE;
    extra->Dir = QStringLiteral("Inne\\Kon");
    extra->Models.push_back(TModel{QStringLiteral("kon"), QStringLiteral("z_kon_bez_obrazka"), QString(), nullptr});
    // Has to happen before the type is picked, as that is when the model list is filled from the
    // store. The demo data has no other entry of this type, so the list holds exactly this one.
    TData::get().Textures.push_back(std::move(extra));
    f.PickType(tyZWIERZE);
    QCOMPARE(TFixture::Items(f.Models()), QStringList{"z_kon_bez_obrazka"});
    const QImage other(TUtil::get().Path(QStringLiteral("textures\\mini\\other.bmp")));
    QVERIFY(!other.isNull());
    QCOMPARE(browser.Images().at(0), other);

    // Without "other.bmp" either, the type change stops with a message and keeps the models shown.
    f.PickType(tyA);
    const QStringList models = TFixture::Items(f.Models());
    const QString path = TUtil::get().Path(QStringLiteral("textures\\mini\\other.bmp"));
    QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
    // Paths are looked up through a cache. It has to be dropped after each rename, or the browser
    // could still be given the answer from before.
    Platform::invalidatePathCache();
    f.PickType(tyZWIERZE);
    // The file is put back before anything is checked. A failing check returns from the test at
    // once and would leave the installation without the picture.
    const bool restored = QFile::rename(path + QStringLiteral(".away"), path);
    Platform::invalidatePathCache();
    QVERIFY(restored);
    QCOMPARE(f.Desktop.Messages.size(), 1);
    QVERIFY(f.Desktop.Messages.constFirst().startsWith(QStringLiteral("Nie znaleziono pliku: ")));
    QCOMPARE(TFixture::Items(f.Models()), models);
    // The failed change must not touch the pictures either, or they would no longer match the
    // models still on show.
    QCOMPARE(int(browser.Images().size()), models.size());
}

void TestCatalogueBrowser::labelHandlers()
{
    TFixture f;
    TCatalogueBrowser &browser = f.Browser();
    QString typeChk;
    // Supplies the type of the selected vehicle from outside the browser. The lambda refers to the
    // local variable, so assigning typeChk later changes the answer without setting the callback
    // again.
    browser.SelectedTypeChk = [&typeChk] { return typeChk; };
    auto *model = f.Find<QLabel>("lbModel");
    auto *caption = f.Find<QLabel>("lbModelCaption");

    // Nothing to open or copy yet.
    QTest::mouseDClick(model, Qt::LeftButton);
    QVERIFY(f.Desktop.Explored.isEmpty());
    // A known text in the clipboard shows that the double click on the caption copied nothing; an
    // empty clipboard could not tell that from copying an empty type.
    QGuiApplication::clipboard()->setText(QStringLiteral("przed"));
    QTest::mouseDClick(caption, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("przed"));

    // From here on the two labels do different things: the model label opens the folder of the
    // chosen entry, while the caption copies what SelectedTypeChk returns.
    browser.SelectTexture(f.Entry(QStringLiteral("zaes-lotos")), 0);
    QTest::mouseDClick(model, Qt::LeftButton);
    QCOMPARE(f.Desktop.Explored.size(), 1);
    QVERIFY(QDir::fromNativeSeparators(f.Desktop.Explored.constFirst()).endsWith(QStringLiteral("dynamic/Towarowe/Zaes/")));
    typeChk = QStringLiteral("zaes");
    QTest::mouseDClick(caption, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("zaes"));

    // The texts of "O teksturze" keep to one line and may be cut; each reads in full as its hint.
    for (const char *name : {"lbTexStation", "lbTexPhoto", "lbTexRevision", "lbTexOwner", "lbTexAuthor", "lbTexWorks"}) {
        auto *label = f.Find<QLabel>(name);
        // Without this an empty text would equal an empty hint and the loop would pass for a label
        // that shows nothing.
        QVERIFY2(!label->text().isEmpty(), name);
        // Clears the hint first, so that the one found afterwards can only come from the enter
        // event. sendEvent delivers it before returning, so no waiting is needed.
        label->setToolTip(QString());
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(label, &enter);
        QCOMPARE(label->toolTip(), label->text());
    }
}

void TestCatalogueBrowser::mainWindowPage()
{
    TFixture f;
    // Builds the main window, and Find() searches it from here on; Browser() is not called in this
    // test.
    f.Show();
    auto *page = f.Find<QWidget>("tsMagazine");
    QVERIFY(page);
    QCOMPARE(f.Find<QWidget>("pnlTextures")->parentWidget(), page);
    // The catalogue details are one of the three page controls of the vehicle options.
    auto *options = f.Find<QWidget>("pnlVehicleOptions");
    QVERIFY(options && page->isAncestorOf(options));
    QCOMPARE(f.Find<QWidget>("pcVehicleInfo")->parentWidget(), options);

    // Goes through the main window to check that the call reaches the same browser whose widgets
    // are on this page.
    f.Main->SelectTexture(f.Entry(QStringLiteral("eaos-pkpc-1")), 0);
    QCOMPARE(f.Types()->currentIndex(), int(tyE));
    QCOMPARE(f.ChosenLivery(), QStringLiteral("eaos-pkpc-1"));
    QCOMPARE(f.Main->Catalogue()->Texture(), f.Entry(QStringLiteral("eaos-pkpc-1")));

    // Look at it: PERONIK_GRAB_DIR=/some/dir keeps a picture of the page.
    const QString grabs = qEnvironmentVariable("PERONIK_GRAB_DIR");
    if (!grabs.isEmpty()) {
        f.Find<QTabWidget>("Pages")->setCurrentWidget(page);
        // Gives the event loop time to lay out and paint the page before it is grabbed.
        QTest::qWait(50);
        QVERIFY(f.Main->grab().save(QDir(grabs).filePath(QStringLiteral("magazine.png"))));
        f.Models()->showPopup();
        QTest::qWait(50);
        // The open list of a combo box is a window of its own, so a grab of the main window would
        // not contain it.
        QVERIFY(f.Models()->view()->window()->grab().save(QDir(grabs).filePath(QStringLiteral("models.png"))));
        f.Models()->hidePopup();
    }

    // A vehicle selected on the strip with sync shows its entry.
    QVERIFY(f.SelectNode(QStringLiteral("demo_osobowy")));
    const TTrain *train = f.Main->Train();
    QVERIFY(train && !train->Vehicles.empty());
    const int last = int(train->Vehicles.size()) - 1;
    // The last vehicle is used as it may be a later unit, which makes the walk below matter.
    f.Main->TrainView()->SelectStripVehicle(last, true);
    const TTexture *first = train->Vehicles[last].Texture;
    // Follows PrevTexID, an index into Textures, back until it is negative, and so arrives at the
    // first unit. That is the entry the catalogue lists and must have selected, as with
    // en57-1001rb and en57-1001ra above.
    while (first->PrevTexID >= 0)
        first = TData::get().Textures[first->PrevTexID].get();
    QCOMPARE(f.Types()->currentIndex(), int(first->Typ));
    QCOMPARE(f.ChosenLivery(), first->Plik);
}

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestCatalogueBrowser)
#include "tst_catalogue_browser.moc"
