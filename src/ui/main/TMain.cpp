/*
 * Builds the launcher's main window and steers it from loading to starting the simulator. The
 * constructor creates the scenario browser, train view, catalogue, editor and depot and joins them
 * by signals and callbacks, then FormCreate() reads the program's own settings; the first showing
 * reads the remaining settings and lists the scenarios. The current selection is kept by the
 * browser and the train view and is asked for when needed: startRequest() gathers it both for the
 * START caption and for the launch. Closing saves settings and depot, and destruction writes the
 * log before the parts are deleted in a fixed order.
 */
#include "ui/main/TMain.h"

#include "platform/gui/TQtTranslations.h"
#include "ui/settings/TKeyboardPage.h"
#include "ui/settings/TSettingsPages.h"
#include "ui/settings/TStateBinder.h"

#include "launch/TInstallationCheck.h"

#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/editor/TDepotView.h"
#include "ui/main/TPictures.h"
#include "ui/browsers/TScenarioBrowser.h"
#include "ui/editor/TTrainEditor.h"
#include "ui/editor/TTrainView.h"
#include "ui/common/TLanguages.h"
#include "ui/main/TListControls.h"
#include "ui/main/TWindowPlacement.h"
#include "ui/main/TfrmAbout.h"
#include "ui/main/TfrmStart.h"
#include "ui/main/TfrmUpdater.h"
#include "core/TData.h"
#include "core/TDesktop.h"
#include "core/TTrain.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "launch/TStartCaption.h"
#include "update/TUpdater.h"
#include "platform/Platform.h"
#include "ui/settings/TfrmSettingsAdv.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOptionTabWidgetFrame>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The two web addresses: defaults here, overridable in peronik\peronik.ini (FacebookUrl, WebsiteUrl).
const QString kFacebookDefault = QStringLiteral("https://www.facebook.com/velmora.symulator");
const QString kWebsiteDefault = QStringLiteral("https://velmora.example.org");

// Shared by the rows of the open list and by the closed box, so both draw a language alike.
constexpr int kLangItemHeight = 38;
constexpr int kStripHeight = 54;
constexpr int kBigStripHeight = 84;
// Equals kBigStripHeight minus kStripHeight (84 - 54), so the window grows by just what the strip
// gains and the pages keep their height. Change the three together.
constexpr int kBigThumbnailGrowth = 30;
const QString kSettingsFile = QStringLiteral("rx18.ini");

// The language list draws its items with the window's cbLangDrawItem.
class TLangDelegate : public QStyledItemDelegate
{
public:
    TLangDelegate(TMain *main, QObject *parent) : QStyledItemDelegate(parent), m_main(main) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // cbLangDrawItem() changes font and pen, which must not leak into whatever the view paints
        // next.
        painter->save();
        m_main->cbLangDrawItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), kLangItemHeight};
    }

private:
    // Not owned. The delegate is a child of the combo box inside this window, so the window
    // outlives it.
    TMain *m_main;
};

QFont tahoma(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Undoes setBold() on the menu buttons when another page is chosen.
void setPlain(QWidget *w)
{
    QFont f = w->font();
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    w->setFont(f);
}

void setBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The window's pages: their tabs are hidden (the menu buttons switch them), and a hidden tab bar
// takes no room in the window's minimum height either.
class TPageControl : public QTabWidget
{
public:
    using QTabWidget::QTabWidget;

    // Takes the largest page in each direction when the tabs are hidden: pages of 300 by 200 and
    // 250 by 400 ask for 300 by 400, plus the style's frame. isVisibleTo() is used because it also
    // answers correctly before the window is shown.
    QSize minimumSizeHint() const override
    {
        if (tabBar()->isVisibleTo(this))
            return QTabWidget::minimumSizeHint();
        // Starts from zero, and each page's explicit minimum counts too. A page without a layout
        // has the invalid hint (-1, -1), which its minimum size raises to at least 0.
        QSize pages(0, 0);
        for (int i = 0; i < count(); ++i)
            if (const QWidget *page = widget(i))
                pages = pages.expandedTo(page->minimumSizeHint().expandedTo(page->minimumSize()));
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        // The style adds room for the tab bar from this field, so it is zeroed and only the frame
        // remains.
        option.tabBarSize = QSize(0, 0);
        return style()->sizeFromContents(QStyle::CT_TabWidget, &option, pages, this);
    }
};

} // namespace

// The order matters throughout. Actions come before the menu buttons that show them, m_pages
// before the pages made as its children, and the Magazyn page before the connections to m_editor
// and m_depot, which it creates. FormCreate() runs near the end because reading the settings can
// change texts and states of finished widgets.
TMain::TMain(QWidget *parent, bool automaticUpdateCheck) : QWidget(parent), m_automaticUpdateCheck(automaticUpdateCheck)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Peronik"));
    setWindowIcon(QIcon(TPictures::AppIcon()));
    setFont(tahoma(13));
    setMouseTracking(true);

    // Made before the train view, which is given the browser's two memos.
    m_browser = new TScenarioBrowser(m_settings, this);
    m_trainView = new TTrainView(m_settings, this);
    m_trainView->setMissionMemos(m_browser->meMission(), m_browser->meTimetable());
    m_trainView->setScenarioBrowser(m_browser);
    // Callbacks can run while the window is still being built, so a missing m_pages counts as the
    // start page and a missing m_depot is skipped.
    m_trainView->StartPageActive = [this] { return !m_pages || m_pages->currentIndex() == 0; };
    m_trainView->RefreshDepotCaption = [this] {
        if (m_depot)
            m_depot->RefreshSelectedCaption();
    };
    // The click handler is called by hand, since refilling the list from code is not a click by
    // the user.
    m_browser->OnFillTrains = [this](TScenario *scn) {
        m_trainView->FillTrainList(scn);
        m_trainView->lbTrainsClick();
    };

    m_binder = new TStateBinder(m_settings.State(), this);
    m_settingsPages = new TSettingsPages(m_util, m_settings, *m_binder, this);
    m_keyboardPage = new TKeyboardPage(m_util, m_settings, this);
    connect(m_settingsPages, &TSettingsPages::bigThumbnailClicked, this, &TMain::cbBigThumbnailClick);

    CreateActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(CreateMenuStrip());

    // Page numbers are written as literals elsewhere in this class: 0 is Start, 1 Magazyn, 2
    // Ustawienia. The tabs have to be added in this order.
    m_pages = new TPageControl(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->addTab(CreateStartPage(), QStringLiteral("Start"));
    m_pages->addTab(CreateMagazinePage(), QStringLiteral("Magazyn"));
    m_pages->addTab(CreateSettingsPage(), QStringLiteral("Ustawienia"));
    auto *keyboard = new QWidget(m_pages);
    keyboard->setObjectName(QStringLiteral("tsKeyboard"));
    m_pages->addTab(keyboard, QStringLiteral("Mapowanie klawiszy"));
    layout->addWidget(m_pages, 1);

    // Built by the train view but placed outside the pages, so that Start and Magazyn share them;
    // ShowPage() hides both on the later pages.
    m_pnlInfoTrain = m_trainView->infoPanel();
    m_sbTrain = m_trainView->strip();
    layout->addWidget(m_pnlInfoTrain);
    layout->addWidget(m_sbTrain);

    m_btnStart = new QPushButton(QStringLiteral("START"), this);
    m_btnStart->setObjectName(QStringLiteral("btnStart"));
    m_btnStart->setFont(tahoma(16, true));
    m_btnStart->setMinimumHeight(44);
    // Tracking reports mouse moves without a pressed button, and the event filter reads the Ctrl
    // key from them.
    m_btnStart->setMouseTracking(true);
    m_btnStart->setContextMenuPolicy(Qt::CustomContextMenu);
    m_btnStart->installEventFilter(this);
    m_btnStart->setEnabled(false);
    m_pmStart = new QMenu(this);
    m_pmStart->setObjectName(QStringLiteral("pmStart"));
    m_pmStart->addAction(m_actStartWithoutSaveSettings);
    auto *withoutVehicle = m_pmStart->addAction(QStringLiteral("Uruchom bez pojazdu"));
    withoutVehicle->setObjectName(QStringLiteral("miStartWithoutVehicle")); // kept inert: Ctrl+click does it
    connect(m_pmStart, &QMenu::aboutToShow, this, &TMain::pmStartPopup);
    // Goes through the action, whose trigger() does nothing while it is disabled, so button and
    // shortcut obey the same gate.
    connect(m_btnStart, &QPushButton::clicked, m_actStart, &QAction::trigger);
    connect(m_btnStart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_pmStart->popup(m_btnStart->mapToGlobal(pos)); });
    layout->addWidget(m_btnStart);

    resize(884, 768);
    setMinimumSize(800, 666);
    setProperty("placed", true); // placed at the first showing, once the remembered place is known

    // Of the settings only cbEXE updates the button at once; the effect of others is picked up
    // when the program next goes idle.
    connect(&m_settings.State(), &TSettingsState::controlChanged, this, [this](TCtl id) {
        if (id == TCtl::cbEXE)
            actStartUpdate();
    });
    connect(m_trainView, &TTrainView::selectionChanged, this, &TMain::actStartUpdate);
    connect(m_browser, &TScenarioBrowser::scenarioShown, this, &TMain::actStartUpdate);
    connect(m_browser, &TScenarioBrowser::scenariosReloaded, this, &TMain::actStartUpdate);
    // The caption follows the choices whenever the program waits for input, as an idle handler would.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        // Emitted each time the event loop is about to sleep, so these slots run very often and
        // have to stay cheap.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMain::actStartUpdate);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, m_editor, &TTrainEditor::UpdateActions);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, m_depot, &TDepotView::UpdateActions);
    }

    FormCreate();
    // After FormCreate, so that the launcher's file has been read; a child window, it lives as long as this one.
    auto *settingsAdv = new TfrmSettingsAdv(m_util, m_data, m_settings, *this);
    settingsAdv->ShowOnRightPress(m_btnSettings);
}

// FormDestroy() comes first because it still reads the settings and the data for the log.
TMain::~TMain()
{
    FormDestroy();
    // The parts hold references to the settings and to each other; the editor and the depot, which
    // use the others, go first.
    delete m_editor;
    delete m_depot;
    // Cleared at once, because deleting the remaining parts can still call back into this window,
    // where null pointers are tested for.
    m_editor = nullptr;
    m_depot = nullptr;
    delete m_catalogue;
    delete m_trainView;
    delete m_browser;
    m_catalogue = nullptr;
    m_trainView = nullptr;
    m_browser = nullptr;
    // Left to QWidget, the remaining children would be deleted only after this class's members are
    // gone, though some of them refer to m_settings and m_util. The list is read anew each time
    // because one deletion can remove further entries.
    while (!children().isEmpty())
        delete children().constFirst();
}

// Each action is also added to the window itself, so its shortcut works even when no visible menu
// or button holds it. The object names let findChild() reach the actions later.
void TMain::CreateActions()
{
    auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    m_actScenarios = action("actScenarios", QStringLiteral("Scenariusze"));
    m_actDepo = action("actDepo", QStringLiteral("Magazyn"));
    m_actSettings = action("actSettings", QStringLiteral("Ustawienia"));
    m_actAbout = action("actAbout", QStringLiteral("O Peroniku"));
    m_actStart = action("actStart", QStringLiteral("Start"));
    // Return on the main keyboard and Enter on the number pad are different keys to Qt, so both
    // are listed.
    m_actStart->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    m_actStart->setEnabled(false);
    m_actStartWithoutSaveSettings = action("actStartWithoutSaveSettings", QStringLiteral("Uruchom bez zapisu ustawień symulatora"));
    m_actDefaultSettings = action("actDefaultSettings", QStringLiteral("Przywróć ustawienia domyślne"));
    m_actCheckUpdate = action("actCheckUpdate", QStringLiteral("Aktualizuj peronik"));

    connect(m_actScenarios, &QAction::triggered, this, [this] { ShowPage(0); });
    connect(m_actDepo, &QAction::triggered, this, [this] { ShowPage(1); });
    connect(m_actSettings, &QAction::triggered, this, [this] { ShowPage(2); });
    connect(m_actAbout, &QAction::triggered, this, &TMain::actAboutExecute);
    connect(m_actStart, &QAction::triggered, this, &TMain::actStartExecute);
    connect(m_actStartWithoutSaveSettings, &QAction::triggered, this, &TMain::actStartWithoutSaveSettingsExecute);
    connect(m_actDefaultSettings, &QAction::triggered, this, [this] { m_settings.DefaultSettings(); });
    connect(m_actCheckUpdate, &QAction::triggered, this, &TMain::actCheckUpdateExecute);
}

QWidget *TMain::CreateMenuStrip()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlMenu"));
    strip->setFixedHeight(50);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(4);

    // A default action lends the button its text and enabled state, so changing the action later,
    // for instance by translation, changes the button as well.
    auto menuButton = [strip, row](const char *name, QAction *action) {
        auto *b = new QToolButton(strip);
        b->setObjectName(QLatin1String(name));
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedWidth(150);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
        return b;
    };
    m_btnScenarios = menuButton("btnScenarios", m_actScenarios);
    m_btnDepot = menuButton("btnDepot", m_actDepo);
    m_btnSettings = menuButton("btnSettings", m_actSettings);
    setBold(m_btnScenarios); // page 0 is the page shown first

    m_btnHelp = new QToolButton(strip);
    m_btnHelp->setObjectName(QStringLiteral("btnHelp"));
    m_btnHelp->setText(QStringLiteral("?"));
    m_btnHelp->setToolTip(QStringLiteral("Otwórz plik pomocy"));
    m_btnHelp->setFixedWidth(40);
    m_btnHelp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_btnHelp->setFont(tahoma(16, true));
    m_btnHelp->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_btnHelp);

    m_pmHelp = new QMenu(this);
    m_pmHelp->setObjectName(QStringLiteral("pmHelp"));
    auto *miOpenHelp = m_pmHelp->addAction(QStringLiteral("Otwórz plik pomocy"));
    miOpenHelp->setObjectName(QStringLiteral("miOpenHelp"));
    connect(miOpenHelp, &QAction::triggered, this, &TMain::miOpenHelpClick);
    m_miInstructions = m_pmHelp->addMenu(QStringLiteral("Instrukcje PKP PLK:"));
    m_miInstructions->setObjectName(QStringLiteral("miInstructions"));
    const struct
    {
        const char *Name;
        const char *Caption;
        const char *File;
    } instructions[] = {
        {"miIe1", "Instrukcja sygnalizacji (Ie-1)", "\\przepisy_kolejowe\\ie-1.pdf"},
        {"InstrukcjaoprowadzeniuruchupocigwIr11", "Instrukcja o prowadzeniu ruchu pociągów (Ir-1)",
         "\\przepisy_kolejowe\\ir-1.pdf"},
        {"Instrukcjaoprowadzeniuradiocznoci1", "Instrukcja o prowadzeniu radiołączności (Ir-5)",
         "\\przepisy_kolejowe\\ir-5.pdf"},
        {"InstrukcjaoprowadzeniumanewrwIr91", "Instrukcja o prowadzeniu manewrów (Ir-9)",
         "\\przepisy_kolejowe\\ir-9.pdf"},
    };
    // Captions hold Polish letters and are read as UTF-8, while names and paths are plain Latin-1.
    // The path is copied into the lambda because the table is gone by the time the user clicks.
    for (const auto &item : instructions) {
        QAction *a = m_miInstructions->addAction(QString::fromUtf8(item.Caption));
        a->setObjectName(QLatin1String(item.Name));
        const QString file = QLatin1String(item.File);
        connect(a, &QAction::triggered, this, [this, file] { m_util.OpenFile(file); });
    }
    connect(m_pmHelp, &QMenu::aboutToShow, this, &TMain::pmHelpPopup);
    connect(m_btnHelp, &QToolButton::clicked, this, [this] { m_pmHelp->popup(QCursor::pos()); });

    auto *version = new QWidget(strip);
    version->setObjectName(QStringLiteral("pnlVersion"));
    auto *versionColumn = new QVBoxLayout(version);
    versionColumn->setContentsMargins(6, 0, 6, 0);
    versionColumn->setSpacing(0);
    m_lbVersionCaption = new QLabel(QStringLiteral("Wersja:"), version);
    m_lbVersionCaption->setObjectName(QStringLiteral("lbVersionCaption"));
    m_lbVersion = new QLabel(version);
    m_lbVersion->setObjectName(QStringLiteral("lbVersion"));
    setBold(m_lbVersion);
    // A QLabel has no clicked signal, so clicks on these labels are caught in eventFilter(); the
    // two pictures further down work the same way.
    for (QLabel *label : {m_lbVersionCaption, m_lbVersion}) {
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        versionColumn->addWidget(label);
    }
    row->addWidget(version);
    row->addStretch(1);

    m_cbLang = new QComboBox(strip);
    m_cbLang->setToolTip(QStringLiteral("język/language/jazyk/nyelv"));
    m_cbLang->setFixedSize(60, 44);
    m_cbLang->setItemDelegate(new TLangDelegate(this, m_cbLang));
    m_cbLang->installEventFilter(this);
    // Ties the list to its setting before the signal is connected. activated is emitted only for a
    // choice made by the user, so setting the index from code does not run cbLangChange().
    m_binder->List(m_cbLang, TCtl::cbLang);
    connect(m_cbLang, &QComboBox::activated, this, [this] { cbLangChange(); });
    row->addWidget(m_cbLang);

    m_imFacebook = new QLabel(strip);
    m_imFacebook->setObjectName(QStringLiteral("imFacebook"));
    m_imFacebook->setPixmap(TPictures::Facebook(40));
    m_imFacebook->setToolTip(QStringLiteral("Odwiedź nas na Facebooku"));
    m_imVelmora = new QLabel(strip);
    m_imVelmora->setObjectName(QStringLiteral("imVelmora"));
    m_imVelmora->setPixmap(TPictures::VelmoraLogo(40));
    for (QLabel *picture : {m_imFacebook, m_imVelmora}) {
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        row->addWidget(picture);
    }
    return strip;
}

// The panels are made by the browser and the train view and are only arranged here. Collapsing is
// switched off so that dragging a splitter cannot squeeze a panel to nothing.
QWidget *TMain::CreateStartPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsStart"));
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *split = new QSplitter(Qt::Horizontal, page);
    split->setObjectName(QStringLiteral("splStart"));
    split->addWidget(m_browser->treePanel());
    auto *right = new QSplitter(Qt::Vertical, split);
    right->setObjectName(QStringLiteral("splStartRight"));
    right->addWidget(m_browser->missionsPages());
    right->addWidget(m_trainView->trainListPanel());
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setChildrenCollapsible(false);
    right->setChildrenCollapsible(false);
    layout->addWidget(split);
    return page;
}

// Page "Magazyn": the catalogue browser on the left; on the right the trainset lists of the
// scenario and of the depot above the vehicle options.
QWidget *TMain::CreateMagazinePage()
{
    // m_pages must exist already, as it is the parent. The catalogue, the editor and the depot are
    // all created here, in an order set by who needs whom.
    auto *magazine = new QWidget(m_pages);
    magazine->setObjectName(QStringLiteral("tsMagazine"));
    m_catalogue = new TCatalogueBrowser(m_settings, magazine);
    // As wide as its contents ask where the page has room, never narrower than 200 pixels.
    m_catalogue->texturesPanel()->setMinimumWidth(200);
    m_catalogue->OnReselectVehicle = [this] {
        if (SelVehicle() >= 0)
            m_trainView->SelectStripVehicle(SelVehicle(), true);
    };
    // Answers an empty string when no trainset or vehicle is selected, or when the index lies
    // beyond the trainset's vehicles.
    m_catalogue->SelectedTypeChk = [this] {
        const TTrain *train = Train();
        const int v = SelVehicle();
        return train && v >= 0 && v < int(train->Vehicles.size()) ? train->Vehicles[v].TypeChk : QString();
    };
    // Follows a selection only when sync is set and the index is within the trainset. Qt calls
    // slots in the order of connection, so this connection has to be made before the editor is
    // created.
    connect(m_trainView, &TTrainView::vehicleSelected, this, [this](int vehicle, bool sync) {
        const TTrain *train = Train();
        if (!sync || !train || vehicle < 0 || vehicle >= int(train->Vehicles.size()))
            return;
        const TVehicle &v = train->Vehicles[vehicle];
        try {
            if (const TModel *model = v.Model())
                m_catalogue->ShowMiniPicture(*model);
        } catch (const std::out_of_range &) {
            // No model to picture; the catalogue entry is still shown.
        }
        m_catalogue->ShowVehicleInCatalogue(v);
    });
    // After the catalogue's handler: the panel selects among the load kinds the catalogue offers.
    m_editor = new TTrainEditor(*m_trainView, *m_catalogue, this);

    m_pcTrains = new QTabWidget(magazine);
    m_pcTrains->setObjectName(QStringLiteral("pcTrains"));
    auto *scnTab = new QWidget(m_pcTrains);
    scnTab->setObjectName(QStringLiteral("tsSCNTrains"));
    auto *scnLayout = new QVBoxLayout(scnTab);
    scnLayout->setContentsMargins(4, 4, 4, 4);
    scnLayout->addWidget(m_trainView->scenarioTrainsPanel(), 1);
    // Needed before the button below, which copies the caption and state of one of its actions.
    m_depot = new TDepotView(m_settings, *m_trainView, magazine);
    auto *addToDepo = new QPushButton(m_depot->actAddToDepo()->text(), scnTab);
    addToDepo->setObjectName(QStringLiteral("btnAddToDepo"));
    QAction *actAddToDepo = m_depot->actAddToDepo();
    // A QPushButton does not follow a QAction by itself: the state is copied once here and again
    // whenever the action reports a change.
    addToDepo->setEnabled(actAddToDepo->isEnabled());
    connect(addToDepo, &QPushButton::clicked, actAddToDepo, &QAction::trigger);
    connect(actAddToDepo, &QAction::changed, addToDepo,
            [addToDepo, actAddToDepo] { addToDepo->setEnabled(actAddToDepo->isEnabled()); });
    TListControls::RoomyButton(addToDepo);
    scnLayout->addWidget(addToDepo, 0, Qt::AlignLeft);
    m_pcTrains->addTab(scnTab, QStringLiteral("Składy na scenerii"));
    auto *depoTab = new QWidget(m_pcTrains);
    depoTab->setObjectName(QStringLiteral("tsDepoTrains"));
    auto *depoLayout = new QVBoxLayout(depoTab);
    depoLayout->setContentsMargins(4, 4, 4, 4);
    depoLayout->addWidget(m_depot->depotPanel());
    m_pcTrains->addTab(depoTab, QStringLiteral("Składy w magazynie"));
    // The editor was made before the depot existed, so it receives the depot afterwards.
    m_editor->setDepotView(m_depot);
    // Connected after both tabs are in place, because adding the first tab already emits
    // currentChanged.
    connect(m_pcTrains, &QTabWidget::currentChanged, this, &TMain::pcTrainsChange);

    // The catalogue and the trainset lists side by side, the vehicle options across the whole width
    // below them: its three page controls need more room than is left beside the catalogue.
    auto *layout = new QVBoxLayout(magazine);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *top = new QHBoxLayout;
    top->addWidget(m_catalogue->texturesPanel());
    top->addWidget(m_pcTrains, 1);
    layout->addLayout(top, 1);
    layout->addWidget(m_editor->optionsPanel());
    return magazine;
}

// Moves the selection to the list on the visible tab: the source is set first, then the trainset,
// and the views are redrawn from both. ShowPage() also calls this directly.
void TMain::pcTrainsChange()
{
    if (m_pcTrains->currentIndex() == 1) {
        m_trainView->setSelList(slDEPO);
        m_trainView->setSelTrain(m_depot->SelectedDepotTrain());
    } else {
        m_trainView->setSelList(slSCN);
        const QListWidgetItem *item = m_trainView->trainList()->currentItem();
        // The item's UserRole data holds the trainset's index. A current item that is not
        // highlighted counts as no selection, giving -1.
        m_trainView->setSelTrain(item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1);
    }
    // With no trainset, a vehicle left selected from the other list would be meaningless, so it is
    // cleared before the redraw.
    if (m_trainView->SelTrain() < 0)
        m_trainView->SelectNone();
    m_trainView->ShowTrain();
    m_editor->UpdateActions();
    actStartUpdate();
}

// Pages of settings come from m_settingsPages and m_keyboardPage; this method adds the tabs and
// the row of buttons below them.
QWidget *TMain::CreateSettingsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsSettings"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);

    m_pcSettings = new QTabWidget(page);
    m_pcSettings->setObjectName(QStringLiteral("pcSettings"));
    m_pcSettings->addTab(m_settingsPages->CreateGeneralPage(m_pcSettings), QStringLiteral("Ogólne"));
    m_pcSettings->addTab(m_settingsPages->CreateGraphicsPage(m_pcSettings), QStringLiteral("Grafika"));
    m_pcSettings->addTab(m_settingsPages->CreateSoundPhysicsPage(m_pcSettings), QStringLiteral("Dźwięk | Fizyka"));
    m_pcSettings->addTab(m_keyboardPage->Create(m_pcSettings), QStringLiteral("Sterowanie"));
    // Every visit of "Sterowanie" reads the keyboard file again, dropping unsaved changes.
    connect(m_pcSettings, &QTabWidget::currentChanged, this, [this](int index) {
        // The keyboard page is recognised as the last tab, here and in ShowPage(), so a tab added
        // after it would break both.
        if (index == m_pcSettings->count() - 1)
            m_keyboardPage->Visit();
    });
    layout->addWidget(m_pcSettings, 1);

    auto *buttons = new QHBoxLayout;
    // These buttons copy their action's caption once and merely trigger it when clicked.
    m_btnCheckUpdate = new QPushButton(m_actCheckUpdate->text(), page);
    m_btnCheckUpdate->setObjectName(QStringLiteral("btnCheckUpdate"));
    connect(m_btnCheckUpdate, &QPushButton::clicked, m_actCheckUpdate, &QAction::trigger);
    m_btnCheckUpdate->installEventFilter(this); // the right button asks the beta channel
    auto *about = new QPushButton(m_actAbout->text(), page);
    about->setObjectName(QStringLiteral("btnAbout"));
    connect(about, &QPushButton::clicked, m_actAbout, &QAction::trigger);
    auto *defaults = new QPushButton(m_actDefaultSettings->text(), page);
    defaults->setObjectName(QStringLiteral("btnDefaultSettings"));
    connect(defaults, &QPushButton::clicked, m_actDefaultSettings, &QAction::trigger);
    for (QPushButton *button : {m_btnCheckUpdate, about, defaults})
        TListControls::RoomyButton(button);
    buttons->addWidget(m_btnCheckUpdate);
    buttons->addWidget(about);
    buttons->addStretch(1);
    buttons->addWidget(defaults);
    layout->addLayout(buttons);
    return page;
}

// This and the queries below accept missing parts, because they can be called while the window is
// being built or torn down. The answers are then a null pointer, -1 or slSCN.
TScenario *TMain::SCN() const { return m_browser ? m_browser->SCN() : nullptr; }
void TMain::SelectTexture(TTexture *Tex, int ModelID)
{
    if (m_catalogue)
        m_catalogue->SelectTexture(Tex, ModelID);
}

TSelectedList TMain::SelList() const { return m_trainView ? m_trainView->SelList() : slSCN; }
int TMain::SelTrain() const { return m_trainView ? m_trainView->SelTrain() : -1; }
int TMain::SelVehicle() const { return m_trainView ? m_trainView->SelVehicle() : -1; }
TTrain *TMain::Train() const { return m_trainView ? m_trainView->Train() : nullptr; }

// Runs once from the constructor, before the window is visible. Whatever has to react to the
// program's own settings must be hooked up before ReadOwnSettings().
void TMain::FormCreate()
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            AppActivate();
        else
            AppDeactivate();
    });
    TUpdater::RemoveOldVersion(m_util);
    // Without the automatic check no checker is registered, and updates are then asked for by
    // hand.
    if (m_automaticUpdateCheck)
        m_settings.SetUpdateChecker(this);
    // Set before the settings are read, so that a language reported during reading already reaches
    // this window's texts.
    m_settings.OnChangeLanguage = [this](const QString &lang) { TLanguages::ChangeLanguage(m_util, this, lang); };
    m_settings.ReadOwnSettings(true);
    TQtTranslations::Apply(m_util.Lang);
    // An empty entry in the settings means the built-in address.
    m_facebookUrl = m_settings.FacebookUrl.isEmpty() ? kFacebookDefault : m_settings.FacebookUrl;
    m_websiteUrl = m_settings.WebsiteUrl.isEmpty() ? kWebsiteDefault : m_settings.WebsiteUrl;
    // The tooltip names just the host. An address written without a scheme parses with an empty
    // host, and then the whole text is shown.
    const QString site = QUrl(m_websiteUrl).host();
    m_imVelmora->setToolTip(QStringLiteral("Odwiedź naszą stronę ") + (site.isEmpty() ? m_websiteUrl : site));
    // Added to the present state, so other state flags are kept. PlaceWindow() later sees the
    // maximized state and leaves the window alone.
    if (m_settings.WindowMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// The remembered rectangle is invalid when none has been stored and also after closing maximized,
// since FormClose() then stores an empty one; in both cases the window is centred.
void TMain::PlaceWindow()
{
    if (isMaximized() || isFullScreen())
        return; // the system places it; the normal size stays as made
    if (m_settings.WindowGeometry.isValid())
        TWindowPlacement::Restore(this, m_settings.WindowGeometry);
    else
        TWindowPlacement::Centre(this);
}

void TMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance on restoring a minimized
    // window, and must not load anything again.
    if (!m_shown && !event->spontaneous())
        FormShow();
}

void TMain::FormShow()
{
    if (m_shown)
        return;
    // Set before the long work, so that a second show event raised during it does not start the
    // loading again.
    m_shown = true;
    TUtil &util = m_util;
    TfrmStart::UpdateLabel(util.LabelStr(LAB_LOAD_SETTINGS));
    m_depot->StartLoader();
    // Defaults go in first and the stored values are read over them; the controls are updated
    // last, from the combined result.
    m_settings.SetDefaultSettings();
    m_settings.ReadSettings();
    m_settings.UpdateSettingsControls();
    // A remembered size already holds the strip's height.
    ApplyThumbnailSize(!m_settings.WindowGeometry.isValid());
    // Comes after the strip has its height, so that centring uses the window's final size.
    PlaceWindow();
    TInstallationCheck::EmptyTextures(util);
    m_lbVersion->setText(util.FileVersion);
    m_lbVersion->setToolTip(util.FileDateStr);
    m_trainView->SelectNone();
    TfrmStart::UpdateLabel(util.LabelStr(LAB_LOAD_SCENERIES));
    ScenariosList();
    // Hidden only now; from here on TPageControl leaves the tab bar out of the minimum height.
    m_pages->tabBar()->hide();
    m_pages->setCurrentIndex(0);
    TInstallationCheck::CheckInstallation(util, m_data, int(m_settings.State().items(TCtl::cbEXE).size()));
    // Until this is set, AppActivate() does not check the settings file, so activations during
    // loading are ignored.
    util.StartApp = QDateTime::currentDateTime();
    TfrmStart::Destroy();
    actStartUpdate();
}

void TMain::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

// The window's state is stored in m_settings before SaveSettings() so that it is part of what gets
// written. A maximized window saves no rectangle, because its size is the screen's and not the
// user's choice.
void TMain::FormClose()
{
    m_settings.WindowMaximized = isMaximized();
    m_settings.WindowGeometry = isMaximized() ? QRect() : TWindowPlacement::Remembered(this);
    m_settings.SaveSettings(kSettingsFile);
    m_depot->SaveIfChanged();
}

// Writes the log to disk, and does so only once. With no current TUtil there is neither a log nor
// a path, so it leaves at once.
void TMain::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    TUtil *util = TUtil::current();
    if (!util)
        return;
    // Only with the extended log: one line is added for each listed error a texture has, so a
    // texture lacking both file and model gives two lines.
    if (m_settings.State().check(TCtl::chLogExt) && TData::current()) {
        const struct
        {
            TTexError Error;
            TLabels Label;
        } flags[] = {{teNoFile, LOG_TEX_NO_FILE},
                     {teNoModel, LOG_TEX_NO_MODEL},
                     {teNoPhysics, LOG_TEX_NO_PHYSICS},
                     {teNoMultimedia, LOG_TEX_NO_MULTIMEDIA}};
        for (const auto &texture : TData::current()->Textures)
            for (const auto &f : flags)
                if (texture->Errors.contains(f.Error))
                    util->LogAdd(util->LabelStr(f.Label) + QLatin1Char(' ') + texture->Dir + QLatin1Char('\\')
                                 + texture->Plik);
    }
    const QString folder = util->Path(QStringLiteral("peronik"));
    QDir().mkpath(folder);
    // The folder may just have been created behind the path cache's back, so the cache is dropped
    // before the folder is looked up; the same is done after writing the file.
    Platform::invalidatePathCache();
    if (!QFileInfo(folder).isDir())
        return;
    // An empty result means success; otherwise it holds the reason, which is shown to the user
    // after the file's name.
    const QString error = TextFiles::SaveLines(util->Path(QStringLiteral("peronik\\bledy.txt")), util->Log());
    Platform::invalidatePathCache();
    if (!error.isEmpty())
        util->Desktop().ShowMessage(util->LabelStr(CAP_CREATE_FILE_FAULT, QStringLiteral("peronik\\bledy.txt"))
                                    + QLatin1Char(' ') + error);
}

QWidget *TMain::page(int index) const { return m_pages->widget(index); }

// Switches the page and brings what depends on it into line: strip, bold menu button, active
// trainset list and settings lists.
void TMain::ShowPage(int Value)
{
    const int settingsIndex = m_pages->indexOf(page(2));
    // With the settings at index 2, the panel and the strip are visible for pages 0 and 1.
    m_pnlInfoTrain->setVisible(Value < settingsIndex);
    m_sbTrain->setVisible(Value < settingsIndex);
    m_pages->setCurrentIndex(Value);
    QToolButton *buttons[] = {m_btnScenarios, m_btnDepot, m_btnSettings};
    for (QToolButton *b : buttons)
        setPlain(b);
    // Pages beyond the third have no menu button, and the test keeps the index inside the array.
    if (Value >= 0 && Value < 3)
        setBold(buttons[Value]);
    if (m_pages->currentIndex() == 0) {
        // The depot list belongs to the page "Magazyn"; "Start" works on the scenario's trainsets.
        m_trainView->setSelList(slSCN);
        // Changing the tab would call pcTrainsChange() only if the tab really changed. Blocking
        // the signal and calling it by hand gives exactly one call in either case.
        const QSignalBlocker blocker(m_pcTrains);
        m_pcTrains->setCurrentIndex(0);
        pcTrainsChange();
    }
    if (m_pages->currentIndex() == 2) {
        m_settings.UpdateAngleVisibility();
        // Presets are loaded on the first visit and tried again on later visits as long as the
        // list is empty.
        if (m_settings.State().items(TCtl::cbPreset).isEmpty())
            m_settings.LoadPresets();
        // Coming back with "Sterowanie" already open changes no tab, so its signal stays silent
        // and the visit is reported here.
        if (m_pcSettings->currentIndex() == m_pcSettings->count() - 1)
            m_keyboardPage->Visit();
    }
    actStartUpdate();
}

void TMain::ScenariosList() { m_browser->ScenariosList(); }

void TMain::actStartUpdate()
{
    // Signals reach this method while the constructor is still at work and while the window is
    // being destroyed, so a missing part ends it quietly.
    if (!m_btnStart || !m_browser || !m_trainView || !TUtil::current())
        return;
    const TStartCaption caption = startRequest().Caption(m_util.Messages());
    m_btnStart->setText(caption.Caption);
    // Never while another program is active: a click that activates Peronik must not start.
    const bool enabled = caption.Enabled && m_appActive;
    // Action and button are set together, as the button only triggers the action and does not
    // follow its state.
    m_actStart->setEnabled(enabled);
    m_btnStart->setEnabled(enabled);
}

// Copied just before the menu opens, so the entry is available exactly when START is.
void TMain::pmStartPopup() { m_actStartWithoutSaveSettings->setEnabled(m_actStart->isEnabled()); }

void TMain::actStartExecute() { StartSimulation(true); }

void TMain::actStartWithoutSaveSettingsExecute() { StartSimulation(false); }

// Launches with the present choices. WithSave is handed to the request, and the launcher receives
// the saving itself as a function, so nothing is written before it calls that function.
void TMain::StartSimulation(bool WithSave)
{
    // The choices may have changed since the last idle moment, so the button is brought up to date
    // before its state is trusted.
    actStartUpdate();
    TScenario *scn = SCN();
    if (!m_actStart->isEnabled() || !scn)
        return;
    // Keeps a second click or shortcut from starting the simulator twice while the launch is under
    // way.
    m_btnStart->setEnabled(false);
    m_actStart->setEnabled(false);

    TStartRequest request = startRequest();
    // Added only here, because the caption is worked out without it.
    request.Choices = m_browser->Choices();
    TSimulatorLauncher launcher(m_util, [this] { return m_settings.SaveSettings(kSettingsFile); }, m_startProcess);
    m_lastStart = request.Start(launcher, WithSave);
    // close() passes through closeEvent(), so settings and depot are saved as on any exit.
    // Otherwise the window stays and the button is worked out again.
    if (m_lastStart.CloseApp) {
        close();
        return;
    }
    actStartUpdate();
}

// Gathers a new snapshot at every call. It refers to the current scenario and trainset, so use it
// at once and do not keep it across a change of selection.
TStartRequest TMain::startRequest() const
{
    TStartRequest request;
    request.Scenario = SCN();
    request.ScenarioSelected = m_browser->ScenarioSelected();
    request.SelList = SelList();
    request.Train = Train();
    request.SelTrain = SelTrain();
    request.SelVehicle = SelVehicle();
    request.CtrlHeld = m_startTag == 1;
    request.Options = m_settings.LauncherOptions();
    return request;
}

void TMain::SetStartTag(bool ctrlHeld)
{
    const int tag = ctrlHeld ? 1 : 0;
    // Mouse moves arrive in great numbers; leaving when nothing changed avoids rebuilding the
    // caption for each.
    if (tag == m_startTag)
        return;
    m_startTag = tag;
    m_btnStart->setProperty("tag", tag);
    actStartUpdate();
}

void TMain::mouseMoveEvent(QMouseEvent *event)
{
    // Ctrl is noticed when the mouse moves, over the window here and over START through
    // eventFilter().
    SetStartTag(event->modifiers() & Qt::ControlModifier);
    QWidget::mouseMoveEvent(event);
}

// Handles events of child widgets that have no suitable signal. Returning true swallows the event,
// while the other branches fall through so that the widget still gets it.
bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_btnCheckUpdate && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // A right click on the update button asks for the beta and wants the outcome reported.
        UpdateProgram(true, true);
        return true;
    }
    if (watched == m_btnStart && event->type() == QEvent::MouseMove) {
        SetStartTag(static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier);
    } else if ((watched == m_lbVersion || watched == m_lbVersionCaption) && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lbVersionClick();
    } else if (watched == m_lbVersion && event->type() == QEvent::MouseButtonDblClick) {
        // The double click follows the first click's release, so the settings page is already open
        // behind this window. It works on the version number but not on its caption.
        actAboutExecute();
        return true;
    } else if ((watched == m_imFacebook || watched == m_imVelmora) && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_imFacebook)
            imFacebookClick();
        else
            imVelmoraClick();
    } else if (watched == m_cbLang && event->type() == QEvent::Paint) {
        // The closed list shows the chosen flag the way the drop-down draws it.
        QStylePainter p(m_cbLang);
        // The combo box is drawn entirely here and its own painting is suppressed by returning
        // true, so frame, arrow and content all have to be covered.
        QStyleOptionComboBox option;
        option.initFrom(m_cbLang);
        option.editable = false;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        if (m_cbLang->view() && m_cbLang->view()->isVisible())
            option.state |= QStyle::State_On;
        p.drawComplexControl(QStyle::CC_ComboBox, option);
        // The item is laid out across the full width of the box, as in the open list, and clipped
        // to the edit field so that it does not cover the arrow.
        const QRect field = m_cbLang->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, m_cbLang);
        if (m_cbLang->currentIndex() >= 0) {
            p.save();
            p.setClipRect(field);
            cbLangDrawItem(p, QRect(0, field.top(), m_cbLang->width(), kLangItemHeight), m_cbLang->currentIndex(),
                           false);
            p.restore();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMain::cbLangDrawItem(QPainter &painter, const QRect &rect, int index, bool selected)
{
    painter.fillRect(rect, m_cbLang->palette().brush(selected ? QPalette::Highlight : QPalette::Base));
    const QString text = m_cbLang->itemText(index);
    // Leaves out the width of a scroll bar: with a box of 60 pixels and a scroll bar of 16, the
    // centre is 22 pixels from the left, and a flag 30 wide starts at 7.
    const int centre = rect.left() + (m_cbLang->width() - m_cbLang->style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / 2;
    const QPixmap flag = TPictures::Flag(text);
    // A language without a flag leaves just the background, and the error is logged on every
    // repaint.
    if (flag.isNull()) {
        m_util.LogAdd(m_util.LabelStr(LOG_INTERNAL_ERROR));
        return;
    }
    painter.drawPixmap(centre - flag.width() / 2, rect.top(), flag);
    painter.setFont(m_cbLang->font());
    painter.setPen(m_cbLang->palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    // Moved down by 14 but as tall as the row, so in a row of 38 pixels the text is centred 33
    // below the top, over the lower part of the flag's area.
    painter.drawText(QRect(centre - textWidth / 2, rect.top() + 14, rect.width(), rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void TMain::cbLangChange()
{
    // Changing the language can refill this list and lose its choice, so the index is remembered
    // and put back. The box belongs to another part, is found by name and may be absent.
    auto *types = findChild<QComboBox *>(QStringLiteral("cbTypes"));
    const int typesIndex = types ? types->currentIndex() : -1;
    m_settings.LanguageChanged();
    // Qt's own texts follow after LanguageChanged(), which is given the chance to set Lang first.
    TQtTranslations::Apply(m_util.Lang);
    if (types)
        types->setCurrentIndex(typesIndex);
}

void TMain::pmHelpPopup()
{
    // The folder is looked for at every opening, so the submenu appears or disappears without a
    // restart.
    m_miInstructions->menuAction()->setVisible(
        QFileInfo(m_util.Path(QStringLiteral("\\przepisy_kolejowe"))).isDir());
}

void TMain::miOpenHelpClick()
{
    const TParam *lang = m_settings.FindParam(QStringLiteral("lang"));
    if (!lang)
        return;
    // Polish gets its own help file, whatever the letter case of the setting; every other language
    // gets the English one.
    m_util.OpenFile(lang->Value.compare(QLatin1String("pl"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("\\readme.html")
                              : QStringLiteral("\\en-readme.html"));
}

// The added height can push the window past the edge of the screen, so it is moved back inside.
void TMain::cbBigThumbnailClick()
{
    ApplyThumbnailSize(true);
    TWindowPlacement::KeepInside(this);
}

// Applies the thumbnail choice to the strip's height, the drawing scale and, if asked, the window.
void TMain::ApplyThumbnailSize(bool resizeWindow)
{
    const bool big = m_settings.State().check(TCtl::cbBigThumbnail);
    m_sbTrain->setFixedHeight(big ? kBigStripHeight : kStripHeight);
    m_miniFactor = big ? 2 : 1;
    m_trainView->setMiniFactor(m_miniFactor);
    // Adds or removes a fixed 30 pixels and does not look at the previous state, so ask for it
    // once per change. From the built height of 768 the first showing gives 798 with big pictures
    // and 738 with small ones.
    if (resizeWindow && !isMaximized() && !isFullScreen())
        resize(width(), height() + (big ? kBigThumbnailGrowth : -kBigThumbnailGrowth));
    // The new scale shows only after a redraw, which needs both a scenario and a trainset.
    if (SCN())
        if (TTrain *train = Train())
            m_trainView->DrawStrip(train);
}

void TMain::lbVersionClick()
{
    ShowPage(2);
    // The focus goes to the update button after the page switch, as it sits on the page just
    // shown.
    m_btnCheckUpdate->setFocus();
}

// A negative update interval stands for the beta channel; zero or more asks for the regular one.
void TMain::actCheckUpdateExecute() { UpdateProgram(m_settings.State().value(TCtl::edUpdateInterval) < 0, true); }

void TMain::UpdateProgram(bool Beta, bool ReturnInfo) { TfrmUpdater::UpdateProgram(m_util, m_settings, Beta, ReturnInfo); }

void TMain::actAboutExecute()
{
    TfrmAbout about(m_util.FileVersion, this);
    // Translated before exec() shows the window, and left as built for "pl".
    if (m_util.Lang != QLatin1String("pl"))
        TLanguages::TranslateWindow(m_util, &about, m_util.Lang);
    about.exec();
}

void TMain::imFacebookClick() { m_util.Desktop().OpenInShell(m_facebookUrl); }

void TMain::imVelmoraClick() { m_util.Desktop().OpenInShell(m_websiteUrl); }

void TMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Needed beside applicationStateChanged because activation can also move between windows of
    // this program.
    if (event->type() == QEvent::ActivationChange) {
        // Another window of this program (the advanced settings) keeps the program active.
        if (isActiveWindow() || QApplication::activeWindow())
            AppActivate();
        else
            AppDeactivate();
    }
}

// Reached both from applicationStateChanged and from changeEvent(), so one activation can run it
// twice and each step has to bear repetition. The settings file is checked only when more than
// 3000 ms have passed since loading ended: returning after 2 seconds skips it, after 5 seconds
// does not.
void TMain::AppActivate()
{
    TUtil &util = m_util;
    // Set before actStartUpdate(), which keeps START disabled while this is false.
    m_appActive = true;
    // The two vehicle actions are looked up by name because this class keeps no pointers to them;
    // one that is absent is skipped.
    if (auto *remove = findChild<QAction *>(QStringLiteral("actRemoveVehicle")))
        remove->setShortcut(QKeySequence(Qt::Key_Delete));
    if (auto *add = findChild<QAction *>(QStringLiteral("actAddVehicle")))
        add->setShortcut(QKeySequence(Qt::Key_Insert));
    actStartUpdate();
    SetNumberFormats();
    // The question below activates the window again when it closes; one question is enough.
    if (!m_checkingSettings && util.StartApp.isValid()
        && util.StartApp.msecsTo(QDateTime::currentDateTime()) > 3000) {
        m_checkingSettings = true;
        m_settings.CheckSettingsFile();
        m_checkingSettings = false;
    }
}

// Disables START at once without working out the caption. Idle updates keep it disabled while
// m_appActive is false.
void TMain::AppDeactivate()
{
    m_appActive = false;
    m_actStart->setEnabled(false);
    m_btnStart->setEnabled(false);
}
