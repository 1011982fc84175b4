/*
 * Ties the vehicle panel, the trainset and load menus, drag and drop and the editing actions to
 * the vehicle selected in the view. Selecting a vehicle fills the panel through
 * ShowVehicleOptions(), with m_showing set so that the filling is not taken for input; the
 * player's changes are written straight to the vehicle. Larger edits go through runOperation(),
 * which gives TTrainOperations the trainset, the selection and the panel's values, writes the
 * selection back and passes the returned flags to Refresh(). Refresh() redraws what the flags name
 * and ends in UpdateActions(), which sets the actions' states.
 */
#include "ui/editor/TTrainEditor.h"

#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/common/TLanguages.h"
#include "ui/editor/TDepotView.h"
#include "ui/editor/TTrainView.h"
#include "ui/editor/TVehicleStrip.h"
#include "ui/editor/TfrmTexRandomizer.h"
#include "ui/common/TWrappingCheckBox.h"
#include "ui/main/TListControls.h"
#include "core/TDesktop.h"
#include "core/TTrain.h"
#include "core/TUtil.h"
#include "formats/TEntryReader.h"
#include "trainsets/TTexRandomizer.h"
#include "trainsets/TTrainListing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <climits>

using namespace TEditorRules;

namespace {

// A push button that stands for an action. Only the enabled state is followed later; caption, hint
// and visibility are copied once, so a later change of those in the action does not reach the
// button.
QPushButton *actionButton(QAction *action, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(QLatin1String(name));
    // An action without a hint of its own answers with its caption, and a hint that only repeats
    // the button's text is dropped.
    button->setToolTip(action->toolTip() == action->text() ? QString() : action->toolTip());
    button->setEnabled(action->isEnabled());
    button->setVisible(action->isVisible());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [action, button] {
        button->setEnabled(action->isEnabled());
    });
    return button;
}

// The caption of a control, named after it (lbLoadType for cbLoadType) so language files find it.
QLabel *caption(const QString &text, QWidget *control, QWidget *parent, const QString &hint = QString())
{
    auto *label = new QLabel(text, parent);
    const QString name = control->objectName();
    // Counts the lower-case letters in front: "cbLoadType" gives 2, the rest is "LoadType" and the
    // label becomes "lbLoadType". The control must have its object name by now, or the label would
    // be called just "lb".
    qsizetype prefix = 0;
    while (prefix < name.size() && name[prefix].isLower())
        ++prefix;
    label->setObjectName(QStringLiteral("lb") + name.mid(prefix));
    if (!hint.isEmpty())
        label->setToolTip(hint);
    return label;
}

} // namespace

TTrainEditor::TTrainEditor(TTrainView &view, TCatalogueBrowser &catalogue, QWidget *owner)
    : QObject(owner), m_view(view), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("TrainEditor"));
    // The actions come first, because the pages' buttons and the menus copy their captions, hints
    // and states when they are made.
    createActions(owner);

    m_pnlVehicleOptions = new QWidget(owner);
    m_pnlVehicleOptions->setObjectName(QStringLiteral("pnlVehicleOptions"));
    auto *layout = new QHBoxLayout(m_pnlVehicleOptions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_pcConfig = new QTabWidget(m_pnlVehicleOptions);
    m_pcConfig->setObjectName(QStringLiteral("pcConfig"));
    m_pcConfig->addTab(createConfigPage(), QStringLiteral("Konfiguracja"));
    m_pcConfig->addTab(createBrakePage(), QStringLiteral("Hamulec"));
    m_pcOtherSettings = new QTabWidget(m_pnlVehicleOptions);
    m_pcOtherSettings->setObjectName(QStringLiteral("pcOtherSettings"));
    m_pcOtherSettings->addTab(createCouplerPage(), QStringLiteral("Sprzęg"));
    m_pcOtherSettings->addTab(createConditionPage(), QStringLiteral("Stan techniczny"));
    QTabWidget *info = m_catalogue.vehicleInfoPages();
    // These pages are made by the catalogue; moved here they become children of this panel, which
    // shows and deletes them.
    info->setParent(m_pnlVehicleOptions);
    // Widths that keep every caption whole from the window's default width up; the rest is shared out.
    // Each column at least as wide as its pages and all its tabs need (the layouts know, once the
    // window's font and style apply); the rest is shared out.
    for (QTabWidget *pages : {m_pcConfig, m_pcOtherSettings, info}) {
        // Clears a minimum set on the pages elsewhere, so that the width their contents and tabs
        // ask for decides.
        pages->setMinimumWidth(0);
        pages->setUsesScrollButtons(false);
    }
    // The stretch factors 5, 4 and 4 divide the width: of 1300 pixels about 500, 400 and 400, as
    // long as no column needs more than its share.
    layout->addWidget(m_pcConfig, 5);
    layout->addWidget(m_pcOtherSettings, 4);
    layout->addWidget(info, 4);

    createMenus(owner);

    // The catalogue's pages come after the view's selection handler, so that the load kinds of the
    // vehicle are offered before the panel selects one.
    connect(&m_catalogue, &TCatalogueBrowser::loadKindsChanged, this, [this](const QStringList &kinds) {
        // The kinds are replaced without signals. addItems() on an empty box makes the first kind
        // current, so the index is set back to -1; otherwise that kind would look like the
        // vehicle's load.
        const QSignalBlocker blocker(m_cbLoadType);
        m_cbLoadType->clear();
        m_cbLoadType->addItems(kinds);
        m_cbLoadType->setCurrentIndex(-1);
    });
    // The signal's arguments are not used: the vehicle is fetched from the view, and without one
    // the panel keeps what it shows.
    connect(&m_view, &TTrainView::vehicleSelected, this, [this](int, bool) {
        if (TVehicle *v = selectedVehicle())
            ShowVehicleOptions(*v);
    });
    connect(&m_catalogue, &TCatalogueBrowser::liveryDoubleClicked, this, &TTrainEditor::lbTexturesDblClick);
    connect(&m_catalogue, &TCatalogueBrowser::choiceChanged, this, &TTrainEditor::UpdateActions);
    // The strip shows scenario and depot trainsets alike, so the list the trainset comes from
    // decides which menu opens. For a depot trainset nothing opens while no depot view is set.
    connect(&m_view, &TTrainView::frameMenuRequested, this, [this](const QPoint &pos) {
        if (m_view.SelList() == slDEPO) {
            if (m_depot)
                m_depot->depotMenu()->popup(pos);
        } else {
            PopupTrainsets(pos, true);
        }
    });
    connect(&m_view, &TTrainView::trainsMenuRequested, this, [this](const QPoint &pos) { PopupTrainsets(pos, false); });

    TVehicleStrip *strip = m_view.vehicleStrip();
    strip->AcceptDrop = [this](const TDrop &drop) { return AcceptsDrop(drop); };
    strip->Drop = [this](const TDrop &drop) { DropOnStrip(drop); };

    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, &TTrainEditor::clipboardChanged);
        // Asked once by hand, since dataChanged() tells only of later changes and the clipboard
        // may hold a trainset already.
        clipboardChanged();
    }
    UpdateActions();
}

void TTrainEditor::createActions(QWidget *owner)
{
    auto action = [owner](const char *name, const QString &text, const QString &hint = QString()) {
        auto *a = new QAction(text, owner);
        a->setObjectName(QLatin1String(name));
        if (!hint.isEmpty())
            a->setToolTip(hint);
        // A shortcut works only for an action that belongs to a widget, so each action is added to
        // the owner as well as parented to it.
        owner->addAction(a);
        return a;
    };
    // These two are made by the catalogue, which offers them as well; the editor adds the shortcut
    // and connects the work they do.
    m_actAddVehicle = m_catalogue.actAddVehicle();
    m_actRemoveVehicle = m_catalogue.actRemoveVehicle();
    m_actRemoveVehicle->setShortcut(QKeySequence(Qt::Key_Delete));
    owner->addAction(m_actAddVehicle);
    owner->addAction(m_actRemoveVehicle);
    m_actRemoveTrain = action("actRemoveTrain", QStringLiteral("Usuń wszystkie pojazdy ze składu"));
    m_actRemoveTrain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m_actCopyCoupler = action("actCopyCoupler", QStringLiteral("«"), QStringLiteral("Kopiuj z poprzedniego  pojazdu"));
    m_actAutoCoupler = action("actAutoCoupler", QStringLiteral("Auto"), QStringLiteral("Automatycznie ustaw sprzęgi"));
    m_actCopyLoad = action("actCopyLoad", QStringLiteral("Kopiuj ładunek z poprzedniego pojazdu"));
    m_actCopyLoadToAll = action("actCopyLoadToAll",
                                QStringLiteral("Dodaj ten ładunek do wszystkich możliwych następnych pojazdów"));
    m_actSetMaxLoadToAll = action("actSetMaxLoadToAll", QStringLiteral("Ustaw maksymalny ładunek dla wszystkich pojazdów"));
    m_actRandomLoad = action("actRandomLoad", QStringLiteral("Losowy ładunek dla pociągu"));
    m_actSetNumber = action("actSetNumber", QStringLiteral("Ustaw numer"));
    m_actSetNumber->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_actTrainRandomOrder = action(
        "actTrainRandomOrder", QStringLiteral("Losowa kolejność wagonów (od zaznaczonego)"),
        QStringLiteral("Zmienia losowo kolejność wagonów w składzie od zaznaczonego pojazdu do końca składu."));
    m_actTrainRandomTurn = action("actTrainRandomTurn", QStringLiteral("Losowe obrócenie wagonów (od zaznaczonego)"));
    m_actCopyToClipboard = action("actCopyToClipboard", QStringLiteral("Skopiuj pociąg do schowka"));
    m_actPasteFromClipboard = action("actPasteFromClipboard", QStringLiteral("Zastąp składem ze schowka"));

    connect(m_actAddVehicle, &QAction::triggered, this, &TTrainEditor::actAddVehicleExecute);
    connect(m_actRemoveVehicle, &QAction::triggered, this, &TTrainEditor::actRemoveVehicleExecute);
    connect(m_actRemoveTrain, &QAction::triggered, this, &TTrainEditor::actRemoveTrainExecute);
    connect(m_actCopyCoupler, &QAction::triggered, this, &TTrainEditor::actCopyCouplerExecute);
    connect(m_actAutoCoupler, &QAction::triggered, this, &TTrainEditor::actAutoCouplerExecute);
    connect(m_actCopyLoad, &QAction::triggered, this, &TTrainEditor::actCopyLoadExecute);
    connect(m_actCopyLoadToAll, &QAction::triggered, this, &TTrainEditor::actCopyLoadToAllExecute);
    connect(m_actSetMaxLoadToAll, &QAction::triggered, this, &TTrainEditor::actSetMaxLoadToAllExecute);
    connect(m_actRandomLoad, &QAction::triggered, this, &TTrainEditor::actRandomLoadExecute);
    connect(m_actSetNumber, &QAction::triggered, this, &TTrainEditor::actSetNumberExecute);
    connect(m_actTrainRandomOrder, &QAction::triggered, this, &TTrainEditor::actTrainRandomOrderExecute);
    connect(m_actTrainRandomTurn, &QAction::triggered, this, &TTrainEditor::actTrainRandomTurnExecute);
    connect(m_actCopyToClipboard, &QAction::triggered, this, &TTrainEditor::actCopyToClipboardExecute);
    connect(m_actPasteFromClipboard, &QAction::triggered, this, &TTrainEditor::actPasteFromClipboardExecute);
    connect(m_view.actRandomTex(), &QAction::triggered, this, &TTrainEditor::actRandomTexExecute);
}

QWidget *TTrainEditor::createConfigPage()
{
    auto *page = new QWidget(m_pcConfig);
    page->setObjectName(QStringLiteral("tsConfig"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);

    m_cbDriverType = new QComboBox(page);
    m_cbDriverType->setObjectName(QStringLiteral("cbDriverType"));
    m_cbDriverType->addItems({QStringLiteral("Maszynista (kabina A)"), QStringLiteral("Maszynista (kabina B)"),
                              QStringLiteral("Pasażer"), QStringLiteral("Brak obsady")});
    m_cbLoadType = new QComboBox(page);
    m_cbLoadType->setObjectName(QStringLiteral("cbLoadType"));
    m_cbLoadType->setMinimumContentsLength(6);
    // The crew texts are few and fixed, so that box may be as wide as the longest. The load kinds
    // change with the vehicle, so the load box keeps to a width of 6 characters and the column
    // does not jump.
    m_cbDriverType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbLoadType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_seLoadCount = new QSpinBox(page);
    m_seLoadCount->setObjectName(QStringLiteral("seLoadCount"));
    // No count can be entered until showLoadCount() sets the bounds of a vehicle.
    m_seLoadCount->setRange(0, 0);
    m_btnLoadMenu = new QPushButton(QStringLiteral("Opcje..."), page);
    m_btnLoadMenu->setObjectName(QStringLiteral("btnLoadMenu"));
    // Their captions wrap in the narrow column rather than widen it.
    m_chReversed = new TWrappingCheckBox(QStringLiteral("Odwrócony"), page);
    m_chReversed->setObjectName(QStringLiteral("chReversed"));
    m_chRefAmbientTemp = new TWrappingCheckBox(QStringLiteral("Chłodziwo w temp. otoczenia"), page);
    m_chRefAmbientTemp->setObjectName(QStringLiteral("chRefAmbientTemp"));

    // Captions above the boxes, as on the brake page: the column stays narrow enough for the
    // window's smallest width, and a longer caption in another language takes no room from a box.
    grid->setVerticalSpacing(1);
    grid->addWidget(caption(QStringLiteral("Obsada:"), m_cbDriverType, page), 0, 0, 1, 2);
    grid->addWidget(m_cbDriverType, 1, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("Ładunek:"), m_cbLoadType, page), 2, 0, 1, 2);
    grid->addWidget(m_cbLoadType, 3, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("Ilość ładunku:"), m_seLoadCount, page), 4, 0, 1, 2);
    // Room for four digits, with a fixed allowance for the frame and the arrows.
    m_seLoadCount->setMinimumWidth(m_seLoadCount->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 32);
    grid->addWidget(m_seLoadCount, 5, 0);
    TListControls::RoomyButton(m_btnLoadMenu);
    grid->addWidget(m_btnLoadMenu, 5, 1);
    grid->setHorizontalSpacing(4);
    grid->addItem(new QSpacerItem(0, 3), 6, 0);
    grid->addWidget(m_chReversed, 7, 0, 1, 2);
    grid->addWidget(m_chRefAmbientTemp, 8, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(9, 1);

    // activated() and clicked() come only from the player, not from setCurrentIndex() or
    // setChecked(), so filling the panel writes nothing back through them. valueChanged() of the
    // spin box comes in both cases and therefore needs the m_showing test.
    connect(m_cbDriverType, &QComboBox::activated, this, &TTrainEditor::cbDriverTypeChange);
    connect(m_cbLoadType, &QComboBox::activated, this, &TTrainEditor::cbLoadTypeChange);
    connect(m_seLoadCount, &QSpinBox::valueChanged, this, [this] {
        if (!m_showing)
            seLoadCountChange();
    });
    connect(m_chReversed, &QCheckBox::clicked, this, &TTrainEditor::chReversedClick);
    connect(m_chRefAmbientTemp, &QCheckBox::clicked, this, &TTrainEditor::chRefAmbientTempClick);
    // m_pmLoad is made later, by createMenus(), and is read only at the click. The action states
    // are renewed first, and the menu items follow them through changed().
    connect(m_btnLoadMenu, &QPushButton::clicked, this, [this] {
        UpdateActions();
        m_pmLoad->popup(QCursor::pos());
    });
    return page;
}

QWidget *TTrainEditor::createBrakePage()
{
    auto *page = new QWidget(m_pcConfig);
    page->setObjectName(QStringLiteral("tsBrake"));
    // Captions above the boxes: the brake settings are long texts and get the page's full width.
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    auto combo = [page, column](const char *name, const QString &text, const QStringList &items) {
        auto *box = new QComboBox(page);
        // The name must be set before caption() is called, which derives the label's name from it.
        box->setObjectName(QLatin1String(name));
        box->addItems(items);
        column->addWidget(caption(text, box, page));
        column->addWidget(box);
        column->addSpacing(4);
        return box;
    };
    // Only the index of the chosen item is passed on to setBrakes(), which turns it into a code.
    // The texts may be translated, but their order must not change.
    m_cbBrakeActing = combo("cbBrakeActing", QStringLiteral("Nastawa:"), BrakeCaptions());
    m_cbBrakeState = combo("cbBrakeState", QStringLiteral("Wyłącznik:"), BrakeStateCaptions());
    m_cbBrakeAdjust = combo("cbBrakeAdjust", QStringLiteral("Dostosowanie:"), BrakeAdjustCaptions());
    column->addStretch(1);
    connect(m_cbBrakeActing, &QComboBox::activated, this, &TTrainEditor::cbBrakeActingChange);
    connect(m_cbBrakeState, &QComboBox::activated, this, &TTrainEditor::cbBrakeStateChange);
    connect(m_cbBrakeAdjust, &QComboBox::activated, this, &TTrainEditor::cbBrakeAdjustChange);
    return page;
}

QWidget *TTrainEditor::createCouplerPage()
{
    auto *page = new QWidget(m_pcOtherSettings);
    page->setObjectName(QStringLiteral("tsCoupler"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    m_clCouplers = new QListWidget(page);
    m_clCouplers->setObjectName(QStringLiteral("clCouplers"));
    m_clCouplers->setSelectionMode(QAbstractItemView::NoSelection);
    m_clCouplers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_clCouplers->setMinimumWidth(m_clCouplers->fontMetrics().horizontalAdvance(QStringLiteral("Wysokie napięcie")) + 36);
    // Row k stands for bit k of the coupler flags, as ShowCoupler() ticks them, so the order of
    // the captions is part of the meaning.
    for (const QString &text : CouplerCaptions()) {
        auto *item = new QListWidgetItem(text, m_clCouplers);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Mouse events of an item view arrive at its viewport, so the filter has to watch that and not
    // the list.
    m_clCouplers->viewport()->installEventFilter(this);
    TListControls::ToggleOnClick(m_clCouplers);
    layout->addWidget(m_clCouplers, 1);
    // The buttons under the list: beside it they would take the width the captions need.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    QPushButton *copy = actionButton(m_actCopyCoupler, "btnCopyCoupler", page);
    TListControls::RoomyButton(copy);
    QPushButton *autoCoupler = actionButton(m_actAutoCoupler, "btnAutoCoupler", page);
    TListControls::RoomyButton(autoCoupler);
    buttons->addWidget(copy);
    buttons->addWidget(autoCoupler);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // itemChanged() also comes when ShowCoupler() sets the ticks, and m_showing tells the two
    // apart. This is connected after the items were made, so their first Unchecked state does not
    // arrive here.
    connect(m_clCouplers, &QListWidget::itemChanged, this, [this] {
        if (m_showing)
            return;
        // The modifiers noted at the mouse button are joined with those held now, so a tick set
        // from the keyboard counts Ctrl as well. They are cleared afterwards, so that one click's
        // Ctrl does not act on the next change.
        clCouplersMouseUp(m_couplerModifiers | QGuiApplication::keyboardModifiers());
        m_couplerModifiers = Qt::NoModifier;
    });
    return page;
}

QWidget *TTrainEditor::createConditionPage()
{
    auto *page = new QWidget(m_pcOtherSettings);
    page->setObjectName(QStringLiteral("tsCondition"));
    auto *form = new QFormLayout(page);
    form->setContentsMargins(6, 6, 6, 6);
    auto edit = [this, page, form](const char *name, const QString &text, const QString &hint) {
        auto *e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(70);
        form->addRow(caption(text, e, page, hint), e);
        // textChanged() is sent for setText() too, so without the m_showing test filling one field
        // would already write to the vehicle.
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (!m_showing)
                edConditionChange(e);
        });
        return e;
    };
    m_edSway = edit("edSway", QStringLiteral("Wężykowanie:"), QStringLiteral("Prawdopodobieństwo (%) wężykowania"));
    m_edFlatness = edit("edFlatness", QStringLiteral("Podkucie:"), QStringLiteral("Podkucie w mm."));
    m_edFlatnessRand = edit("edFlatnessRand", QStringLiteral("Maks. podkucie:"),
                            QStringLiteral("Losowa wartość podkucia od 0 do podanej wartości (mm)"));
    m_edFlatnessProb = edit("edFlatnessProb", QStringLiteral("Prawd. podkucia:"),
                            QStringLiteral("Prawdopodobieństwo wystąpienia (%) podkucia"));
    return page;
}

void TTrainEditor::createMenus(QWidget *owner)
{
    m_pmTrainsets = new QMenu(owner);
    m_pmTrainsets->setObjectName(QStringLiteral("pmTrainsets"));
    auto item = [this](QMenu *menu, QAction *action, const char *name) {
        QAction *mi = menu->addAction(action->text());
        mi->setObjectName(QLatin1String(name));
        // Only a hint of the action's own: without one the item's follows its caption, also in
        // another language.
        if (action->toolTip() != QAction(action->text()).toolTip())
            mi->setToolTip(action->toolTip());
        // Shown beside the caption only: the window's action owns the key, a popup's item never
        // takes it while the menu is closed.
        mi->setShortcut(action->shortcut());
        mi->setEnabled(action->isEnabled());
        connect(mi, &QAction::triggered, action, &QAction::trigger);
        // Only the enabled state is followed at once; in the trainset menu, pmTrainsetsPopup()
        // also sets which items are visible, just before it opens.
        connect(action, &QAction::changed, mi, [action, mi] { mi->setEnabled(action->isEnabled()); });
        // Remembered as a pair, so that pmTrainsetsPopup() can go through all items and bring each
        // in line with its action.
        m_menuItems.append(qMakePair(mi, action));
        return mi;
    };
    item(m_pmTrainsets, m_actCopyToClipboard, "miCopyToClipboard");
    item(m_pmTrainsets, m_actPasteFromClipboard, "miPasteFromClipboard");
    m_miReplaceTrain = m_pmTrainsets->addMenu(QStringLiteral("Zamień na skład z magazynu"));
    m_miReplaceTrain->setObjectName(QStringLiteral("miReplaceTrain"));
    // The submenu and the action that opens it are two objects, and the caption belongs to the
    // action, so it has a name of its own.
    m_miReplaceTrain->menuAction()->setObjectName(QStringLiteral("actReplaceTrain"));
    m_miAddTrain = m_pmTrainsets->addMenu(QStringLiteral("Dołącz skład z magazynu"));
    m_miAddTrain->setObjectName(QStringLiteral("miAddTrain"));
    m_miAddTrain->menuAction()->setObjectName(QStringLiteral("actAddTrain"));
    item(m_pmTrainsets, m_actRemoveVehicle, "miRemoveVehicle");
    item(m_pmTrainsets, m_actRemoveTrain, "miRemoveTrain");
    m_miTrainSchedule = m_pmTrainsets->addMenu(QStringLiteral("Zestawienie"));
    m_miTrainSchedule->setObjectName(QStringLiteral("miTrainSchedule"));
    item(m_miTrainSchedule, m_actTrainRandomOrder, "miTrainRandomOrder");
    item(m_miTrainSchedule, m_actTrainRandomTurn, "miTrainRandomTurn");
    connect(m_pmTrainsets, &QMenu::aboutToShow, this, &TTrainEditor::pmTrainsetsPopup);

    m_pmLoad = new QMenu(owner);
    m_pmLoad->setObjectName(QStringLiteral("pmLoad"));
    item(m_pmLoad, m_actCopyLoadToAll, "miCopyLoadToAllNext");
    item(m_pmLoad, m_actSetMaxLoadToAll, "miSetMaxLoadToAll");
    item(m_pmLoad, m_actCopyLoad, "miCopyLoad");
    item(m_pmLoad, m_actRandomLoad, "miRandomLoad");
}

// Each call with a depot view adds a menu item and connections, so it is to be called once.
void TTrainEditor::setDepotView(TDepotView *depot)
{
    m_depot = depot;
    if (!depot)
        return;
    // The depot item sits third in the trainset menu, after the clipboard items.
    QAction *add = depot->actAddToDepo();
    // value(2) is the third entry, and the new item goes in front of it. If the menu were shorter
    // it would give nullptr, and insertAction() would then append.
    QList<QAction *> actions = m_pmTrainsets->actions();
    m_miAddToDepo = new QAction(add->text(), m_pmTrainsets);
    m_miAddToDepo->setObjectName(QStringLiteral("miAddToDepo"));
    m_miAddToDepo->setEnabled(add->isEnabled());
    m_pmTrainsets->insertAction(actions.value(2), m_miAddToDepo);
    connect(m_miAddToDepo, &QAction::triggered, add, &QAction::trigger);
    connect(add, &QAction::changed, m_miAddToDepo, [add, this] { m_miAddToDepo->setEnabled(add->isEnabled()); });
    m_menuItems.append(qMakePair(m_miAddToDepo, add));
    // A trainset replaced or extended from the depot submenus is redrawn in the same way as one
    // changed by the editor's own operations.
    connect(depot, &TDepotView::trainsetEdited, this, &TTrainEditor::Refresh);
    depot->setCopyToClipboardAction(m_actCopyToClipboard);
}

QStringList TTrainEditor::loadKinds() const
{
    QStringList kinds;
    for (int i = 0; i < m_cbLoadType->count(); ++i)
        kinds << m_cbLoadType->itemText(i);
    return kinds;
}

TVehicles *TTrainEditor::vehicles() const
{
    TTrain *train = m_view.Train();
    return train ? &train->Vehicles : nullptr;
}

TVehicle *TTrainEditor::selectedVehicle() const
{
    TVehicles *list = vehicles();
    const int v = m_view.SelVehicle();
    // A selection left over from a longer trainset fails the range test and counts as none. The
    // pointer leads into the trainset's list, so it must not be kept across an operation that adds
    // or removes vehicles.
    return list && v >= 0 && v < int(list->size()) ? &(*list)[size_t(v)] : nullptr;
}

TEditorInputs TTrainEditor::Inputs() const
{
    // A snapshot taken when the operation starts, so that TTrainOperations works on values and
    // needs no access to the widgets.
    TEditorInputs inputs;
    inputs.Texture = m_catalogue.Texture();
    inputs.ModelName = m_catalogue.ModelName();
    TVehiclePanelValues &panel = inputs.Panel;
    panel.Sway = m_edSway->text();
    panel.Flatness = m_edFlatness->text();
    panel.FlatnessRand = m_edFlatnessRand->text();
    panel.FlatnessProb = m_edFlatnessProb->text();
    panel.BrakeItem = m_cbBrakeActing->currentIndex();
    panel.BrakeStateItem = m_cbBrakeState->currentIndex();
    panel.BrakeAdjustItem = m_cbBrakeAdjust->currentIndex();
    panel.LoadType = m_cbLoadType->currentText();
    panel.LoadCount = m_seLoadCount->value();
    return inputs;
}

void TTrainEditor::runOperation(const std::function<TRefresh(TTrainOperations &)> &operation)
{
    TTrain *train = m_view.Train();
    if (!train)
        return;
    // The operation works on the trainset itself but on its own copy of the selection, which is
    // why the selection has to be fetched back afterwards.
    TTrainOperations ops(m_util.Context(), m_data, train, m_view.SelVehicle(), Inputs());
    const TRefresh refresh = operation(ops);
    // Must come before Refresh(), because the redraw takes the selected vehicle from the view.
    m_view.setSelVehicle(ops.SelVehicle());
    Refresh(refresh);
}

void TTrainEditor::drawStrip() { m_view.DrawStrip(m_view.Train()); }

void TTrainEditor::Refresh(TRefresh refresh)
{
    if (refresh & rfTrainLists)
        m_view.FillTrainList(m_view.SCN());
    if (refresh & rfCaption)
        m_view.RefreshTrainCaption();
    // A redrawn strip selects the vehicle again, which also fills the panel and the summary.
    if (refresh & rfStrip)
        drawStrip();
    else if (refresh & rfVehicleImage)
        RefreshVehicleImage();
    // With rfStrip and rfSummary both set, the strip is drawn once and this call is skipped; with
    // rfSummary alone only the summary is renewed.
    if ((refresh & rfSummary) && !(refresh & rfStrip))
        m_view.ShowTrainSummary();
    if (refresh & rfCoupler)
        if (const TVehicle *v = selectedVehicle())
            ShowCoupler(v->Coupler);
    // Runs whatever the flags say, since an operation may change the number of vehicles or the
    // selection, and the actions depend on both.
    UpdateActions();
}

void TTrainEditor::ShowVehicleOptions(const TVehicle &V)
{
    // Set for the whole filling, because the text fields and the coupler list send their signals
    // for changes made by code too.
    m_showing = true;
    ShowCoupler(V.Coupler);
    // A code for which the box has no item gives a negative index. The box then keeps its former
    // choice, and the vehicle keeps its code until the player picks an item.
    const int brake = BrakeItem(V.Brake);
    if (brake >= 0)
        m_cbBrakeActing->setCurrentIndex(brake);
    const int state = BrakeStateItem(V.BrakeState);
    if (state >= 0)
        m_cbBrakeState->setCurrentIndex(state);
    const int adjust = BrakeAdjustItem(V.BrakeAdjust);
    if (adjust >= 0)
        m_cbBrakeAdjust->setCurrentIndex(adjust);
    const struct
    {
        QLineEdit *Edit;
        int Value;
    } condition[] = {{m_edSway, V.Sway}, {m_edFlatness, V.Flatness}, {m_edFlatnessRand, V.FlatnessRand},
                     {m_edFlatnessProb, V.FlatnessProb}};
    for (const auto &c : condition)
        if (c.Value >= 0)
            c.Edit->setText(QString::number(c.Value));
    // The items stand in the order of TCabOccupancy's values, so index and value are cast into
    // each other here and in cbDriverTypeChange(). An item put in between would shift both.
    m_cbDriverType->setCurrentIndex(int(V.CabOccupancy));
    m_chReversed->setChecked(V.Dist == -1);
    m_chRefAmbientTemp->setChecked(V.ThermoDynamic);
    // A load kind this vehicle does not offer gives a negative index, which leaves the box empty
    // instead of naming a wrong kind. The kinds must therefore be in the box before the panel is
    // filled.
    m_cbLoadType->setCurrentIndex(LoadKindItem(loadKinds(), V.LoadType));
    m_showing = false;
    // Called after m_showing is cleared: it blocks the box's signals itself and calls
    // seLoadCountChange() directly when a count has to be corrected.
    showLoadCount(V);
}

// The box takes the vehicle's bounds; a count above them shows as the bound, and a vehicle whose
// count may be edited keeps that lower value.
void TTrainEditor::showLoadCount(const TVehicle &V)
{
    const int limit = LoadLimit(V);
    {
        const QSignalBlocker blocker(m_seLoadCount);
        // A limit of 0 or less means no upper bound. The range is set before the value, which
        // would otherwise be cut to the bounds of the vehicle shown before.
        m_seLoadCount->setRange(0, limit > 0 ? limit : INT_MAX);
        m_seLoadCount->setValue(V.Loadquantity);
    }
    // With a limit of 50 and a quantity of 80 the box shows 50. The two differ, so
    // seLoadCountChange() runs and stores 50 in the vehicle if its count may be edited.
    if (m_seLoadCount->value() != V.Loadquantity)
        seLoadCountChange();
}

void TTrainEditor::ShowCoupler(int Value)
{
    // ShowVehicleOptions() calls this with m_showing already set, so the former value is put back
    // at the end. Clearing the flag would let the rest of the panel's filling pass for input.
    const bool showing = m_showing;
    m_showing = true;
    const int flags = FlagSet(Value);
    // Bit k belongs to row k: flags of 5, binary 101, tick rows 0 and 2 and clear the others.
    for (int k = 0; k < m_clCouplers->count(); ++k)
        m_clCouplers->item(k)->setCheckState(flags & (1 << k) ? Qt::Checked : Qt::Unchecked);
    // The hint shows the value as the vehicle stores it, before FlagSet() has turned it into
    // ticks.
    m_clCouplers->setToolTip(QString::number(Value));
    m_showing = showing;
}

void TTrainEditor::RefreshVehicleImage()
{
    TVehicle *v = selectedVehicle();
    TVehicleStrip *strip = m_view.vehicleStrip();
    const int sel = m_view.SelVehicle();
    // Without a picture for the vehicle on the strip there is nothing to renew.
    if (!v || !strip->picture(sel))
        return;
    try {
        if (const TModel *model = v->Model())
            m_catalogue.ShowMiniPicture(*model);
    } catch (const std::exception &) {
        // A vehicle without a model gets an empty picture from the strip.
    }
    strip->RefreshPicture(sel, *v);
    // Selects the vehicle again once its picture has been renewed.
    m_view.SelectStripVehicle(sel, true);
}

void TTrainEditor::redrawFrame()
{
    if (const TVehicle *v = selectedVehicle())
        m_view.vehicleStrip()->DrawFrame(m_view.SelVehicle(), TTrainListing::FrameColor(v->CabOccupancy));
}

void TTrainEditor::cbDriverTypeChange()
{
    TVehicle *v = selectedVehicle();
    if (!v || m_cbDriverType->currentIndex() < 0)
        return;
    v->CabOccupancy = TCabOccupancy(m_cbDriverType->currentIndex());
    redrawFrame();
    // The selection itself stays, but the view's listeners must look at the vehicle again; the
    // depot view, for one, renews its action states on this signal.
    Q_EMIT m_view.selectionChanged();
}

void TTrainEditor::cbLoadTypeChange()
{
    if (TVehicle *v = selectedVehicle())
        v->LoadType = m_cbLoadType->currentText();
    // The states of the load actions depend on the vehicle's load type, which has just changed.
    UpdateActions();
}

void TTrainEditor::seLoadCountChange()
{
    TVehicle *v = selectedVehicle();
    if (!v)
        return;
    if (LoadCountEditable(*v)) {
        v->Loadquantity = m_seLoadCount->value();
        m_view.ShowTrainSummary();
    } else {
        // The vehicle's count may not be edited, so the box goes back to it. Signals are blocked,
        // or setting the value would call this method again.
        const QSignalBlocker blocker(m_seLoadCount);
        m_seLoadCount->setValue(v->Loadquantity);
    }
}

void TTrainEditor::chReversedClick()
{
    // The tick itself is not read. TurnUnit() turns the unit the vehicle belongs to, and the
    // redraw below selects the vehicle again, which sets the box from its Dist.
    if (TVehicles *list = vehicles(); list && selectedVehicle())
        TurnUnit(m_util.Context(), *list, m_view.SelVehicle());
    drawStrip();
    UpdateActions();
}

void TTrainEditor::chRefAmbientTempClick()
{
    if (TVehicle *v = selectedVehicle())
        v->ThermoDynamic = m_chRefAmbientTemp->isChecked();
}

// Shared by the three brake boxes: field names the member to write and code turns the item's index
// into the text stored there. A negative item, a box without a choice, changes nothing.
void TTrainEditor::setBrakes(int item, QString TVehicle::*field, QString (*code)(int))
{
    TVehicles *list = vehicles();
    if (!list || !selectedVehicle() || item < 0)
        return;
    // The setting goes to every vehicle of the selected one's unit, so the vehicles of a unit do
    // not end up with different brakes.
    for (int i : UnitIndexes(*list, m_view.SelVehicle()))
        (*list)[size_t(i)].*field = code(item);
}

void TTrainEditor::cbBrakeActingChange() { setBrakes(m_cbBrakeActing->currentIndex(), &TVehicle::Brake, &BrakeCode); }

void TTrainEditor::cbBrakeAdjustChange()
{
    setBrakes(m_cbBrakeAdjust->currentIndex(), &TVehicle::BrakeAdjust, &BrakeAdjustCode);
}

void TTrainEditor::cbBrakeStateChange()
{
    setBrakes(m_cbBrakeState->currentIndex(), &TVehicle::BrakeState, &BrakeStateCode);
}

void TTrainEditor::edConditionChange(QLineEdit *edit)
{
    TVehicle *v = selectedVehicle();
    if (!v)
        return;
    // Runs at each change of the text, so half-typed and empty fields are parsed and stored as
    // well.
    const int value = TTrainOperations::LeadingInt(edit->text());
    if (edit == m_edSway)
        v->Sway = value;
    else if (edit == m_edFlatness)
        v->Flatness = value;
    else if (edit == m_edFlatnessRand)
        v->FlatnessRand = value;
    else if (edit == m_edFlatnessProb)
        v->FlatnessProb = value;
}

void TTrainEditor::clCouplersMouseUp(Qt::KeyboardModifiers modifiers)
{
    TVehicles *list = vehicles();
    if (!list || !selectedVehicle())
        return;
    // Collected in row order, because CouplerFromTicks() knows a tick only by its place in the
    // list.
    QList<bool> ticked;
    for (int k = 0; k < m_clCouplers->count(); ++k)
        ticked << (m_clCouplers->item(k)->checkState() == Qt::Checked);
    const int sel = m_view.SelVehicle();
    // The value that comes back is stored and shown, not the one the ticks gave. So when the edit
    // was changed or refused, the list corrects itself through ShowCoupler(), whose m_showing
    // keeps that from starting another edit.
    const TCouplerEdit edit = EditCoupler(m_util.Context(), *list, sel, CouplerFromTicks(ticked), modifiers & Qt::ControlModifier);
    (*list)[size_t(sel)].Coupler = edit.Value;
    ShowCoupler(edit.Value);
    if (edit.Refused)
        m_util.Desktop().ShowMessage(m_util.LabelStr(LAB_WRONG_CONNECTION));
}

bool TTrainEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The check box toggles on release; the modifiers of that release decide about Ctrl.
    if (watched == m_clCouplers->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick))
        m_couplerModifiers = static_cast<QMouseEvent *>(event)->modifiers();
    // The event is only looked at and goes on to the list, which still has to toggle the check
    // box.
    return QObject::eventFilter(watched, event);
}

void TTrainEditor::actAddVehicleExecute()
{
    // The trainset is tested here, so vehicles() below cannot give nullptr.
    if (!m_actAddVehicle->isEnabled() || !m_view.Train() || !m_catalogue.Texture())
        return;
    // The place is worked out from the unit of the selected vehicle, so that the new vehicle goes
    // behind the unit and not into it. It is computed before the operation changes the list.
    const int position = PositionBehindUnit(*vehicles(), m_view.SelVehicle());
    runOperation([position](TTrainOperations &ops) { return ops.AddVehicle(position, nullptr, true, true); });
}

void TTrainEditor::actRemoveVehicleExecute()
{
    TTrain *train = m_view.Train();
    if (!train || !selectedVehicle())
        return;
    // Not done through runOperation(), because removing the last vehicle of a depot trainset must
    // also take the trainset out of the depot.
    TTrainOperations ops(m_util.Context(), m_data, train, m_view.SelVehicle(), Inputs());
    ops.RemoveVehicles(m_view.SelVehicle());
    m_view.setSelVehicle(ops.SelVehicle());
    // An emptied depot trainset leaves the depot, and train must not be used after that. A
    // scenario trainset stays in its list without vehicles and only gets a new caption.
    if (m_view.SelList() == slDEPO && train->Vehicles.empty()) {
        if (m_depot)
            m_depot->RemoveDepotTrain(m_view.SelTrain());
    } else {
        m_view.RefreshTrainCaption();
    }
    // Asks the view for its trainset again, since the one held above may be gone with its depot
    // entry.
    drawStrip();
    UpdateActions();
}

void TTrainEditor::actRemoveTrainExecute()
{
    TTrain *train = m_view.Train();
    if (!train)
        return;
    // A depot trainset is removed as a whole, so its vehicles need not be taken out one by one as
    // below.
    if (m_view.SelList() == slDEPO) {
        if (m_depot)
            m_depot->RemoveDepotTrain(m_view.SelTrain());
        drawStrip();
        UpdateActions();
        return;
    }
    TTrainOperations ops(m_util.Context(), m_data, train, m_view.SelVehicle(), Inputs());
    // With nothing selected the selection is -1, and max() turns that into 0, the first vehicle,
    // which exists as long as the loop runs. The operations object keeps its own selection up to
    // date between the steps.
    while (!train->Vehicles.empty())
        ops.RemoveVehicle(std::max(0, ops.SelVehicle()));
    m_view.setSelVehicle(ops.SelVehicle());
    m_view.RefreshTrainCaption();
    drawStrip();
    UpdateActions();
}

void TTrainEditor::actCopyCouplerExecute()
{
    TVehicles *list = vehicles();
    const int sel = m_view.SelVehicle();
    // The first vehicle has none in front of it, so the selection must be at least 1: with 3
    // selected, the coupler of vehicle 2 is copied, counting from 0.
    if (!list || !selectedVehicle() || sel < 1)
        return;
    (*list)[size_t(sel)].Coupler = (*list)[size_t(sel - 1)].Coupler;
    ShowCoupler((*list)[size_t(sel)].Coupler);
}

void TTrainEditor::actAutoCouplerExecute()
{
    runOperation([](TTrainOperations &ops) { return ops.AutoCouplerAll(); });
}

void TTrainEditor::actCopyLoadExecute()
{
    TVehicles *list = vehicles();
    TVehicle *v = selectedVehicle();
    const int sel = m_view.SelVehicle();
    // A selected vehicle implies a list, so list needs no test of its own before it is used below.
    if (!v || sel < 1)
        return;
    const TVehicle &previous = (*list)[size_t(sel - 1)];
    // Looked up as the box shows a vehicle's load: a scenario's "pasazerowie" is the kind "Pasazerowie".
    const int item = LoadKindItem(loadKinds(), previous.LoadType);
    // The selected vehicle does not offer the previous one's load kind, so it keeps its own load,
    // and its count as well.
    if (item < 0)
        return;
    m_cbLoadType->setCurrentIndex(item);
    // The box's spelling is stored, not the previous vehicle's, so the load matches one of this
    // vehicle's own kinds from now on.
    v->LoadType = m_cbLoadType->itemText(item);
    v->Loadquantity = previous.Loadquantity;
    // The quantity was copied without regard to this vehicle's limit, and this call cuts it: 60
    // copied to a vehicle with a limit of 40 becomes 40 if its count may be edited.
    showLoadCount(*v);
    m_view.ShowTrainSummary();
}

void TTrainEditor::actCopyLoadToAllExecute()
{
    TVehicles *list = vehicles();
    if (!list || !selectedVehicle())
        return;
    // Kind and count come from the panel, not from the vehicle, so what the boxes show is what the
    // following vehicles are offered.
    CopyLoadForward(*list, m_view.SelVehicle(), m_cbLoadType->currentText(), m_seLoadCount->value());
    m_view.ShowTrainSummary();
}

void TTrainEditor::actSetMaxLoadToAllExecute()
{
    TVehicles *list = vehicles();
    if (!list || !selectedVehicle())
        return;
    SetMaxLoads(*list);
    // The selected vehicle's quantity was changed behind the panel, so the box has to read it
    // again before the summary is drawn.
    showLoadCount(*selectedVehicle());
    m_view.ShowTrainSummary();
}

void TTrainEditor::actRandomLoadExecute()
{
    TVehicles *list = vehicles();
    if (!list || !selectedVehicle())
        return;
    RandomLoads(*list);
    // The selected vehicle got a new kind too; a box still naming the old one would hand that on
    // to the next copy of the load.
    m_cbLoadType->setCurrentIndex(LoadKindItem(loadKinds(), selectedVehicle()->LoadType));
    showLoadCount(*selectedVehicle());
    m_view.ShowTrainSummary();
}

void TTrainEditor::actSetNumberExecute()
{
    TVehicle *v = selectedVehicle();
    if (!v)
        return;
    TUtil &util = m_util;
    QString answer = QString::number(v->Number);
    // Cancelling ends here and leaves the number as it was.
    if (!util.Desktop().InputQuery(util.LabelStr(LAB_CAR_NO), util.LabelStr(LAB_CAR_NO), answer))
        return;
    // The box is modal: the selection cannot have changed meanwhile.
    v->Number = NumberFromAnswer(answer);
    RefreshVehicleImage();
}

void TTrainEditor::actTrainRandomOrderExecute()
{
    runOperation([](TTrainOperations &ops) { return ops.ShuffleWagons(); });
}

void TTrainEditor::actTrainRandomTurnExecute()
{
    runOperation([](TTrainOperations &ops) { return ops.TurnWagonsRandomly(); });
}

void TTrainEditor::actCopyToClipboardExecute()
{
    if (TTrain *train = m_view.Train())
        QGuiApplication::clipboard()->setText(TTrainOperations::TrainText(*train));
}

void TTrainEditor::actPasteFromClipboardExecute()
{
    if (!m_view.Train())
        return;
    const std::unique_ptr<TTrain> pasted = TEntryReader::ParseTrainFromClipBoard(m_util.Context(), m_data, QGuiApplication::clipboard()->text());
    // Text that gives no trainset leaves the present one untouched, as nothing has been replaced
    // yet.
    if (!pasted)
        return;
    // runOperation() calls the function before it returns, so the reference to the local trainset
    // holds.
    runOperation([&pasted](TTrainOperations &ops) { return ops.ReplaceVehicles(pasted->Vehicles); });
}

void TTrainEditor::lbTexturesDblClick()
{
    if (!m_catalogue.Texture() || !selectedVehicle())
        return;
    runOperation([](TTrainOperations &ops) { return ops.ReskinFromCatalogue(); });
}

void TTrainEditor::clipboardChanged()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // The text is examined only when the clipboard changes; UpdateActions(), which runs far more
    // often, needs just the remembered answer.
    m_clipboardHoldsTrain = clipboard && ClipboardHoldsTrainset(clipboard->text());
    UpdateActions();
}

void TTrainEditor::UpdateActions()
{
    // Everything the states depend on is gathered here and ActionStates() decides, so a new
    // condition belongs there and in TEditorState. What follows only hands out the results.
    TEditorState state;
    state.LiveryChosen = m_catalogue.Texture() != nullptr;
    const TTrain *train = m_view.Train();
    // Without a trainset the number is -1, whatever the view still holds.
    state.SelTrain = train ? m_view.SelTrain() : -1;
    state.SelVehicle = m_view.SelVehicle();
    state.VehicleCount = train ? int(train->Vehicles.size()) : 0;
    if (const TVehicle *v = selectedVehicle())
        state.LoadType = v->LoadType;
    state.ClipboardHoldsTrain = m_clipboardHoldsTrain;
    const TActionStates a = ActionStates(state);
    m_actAddVehicle->setEnabled(a.AddVehicle);
    m_actRemoveVehicle->setEnabled(a.RemoveVehicle);
    // Visibility and enabled state go together, so that Ctrl+Delete does nothing while the action
    // is not offered.
    m_actRemoveTrain->setVisible(a.RemoveTrainVisible);
    m_actRemoveTrain->setEnabled(a.RemoveTrainVisible);
    m_actCopyCoupler->setEnabled(a.CopyCoupler);
    m_actAutoCoupler->setEnabled(a.AutoCoupler);
    m_actCopyLoad->setEnabled(a.CopyLoad);
    m_actCopyLoadToAll->setEnabled(a.CopyLoadToAll);
    m_actSetMaxLoadToAll->setEnabled(a.SetMaxLoadToAll);
    m_actRandomLoad->setEnabled(a.RandomLoad);
    m_actSetNumber->setEnabled(a.SetNumber);
    m_actTrainRandomOrder->setEnabled(a.TrainRandomOrder);
    m_actTrainRandomTurn->setEnabled(a.TrainRandomTurn);
    m_actCopyToClipboard->setVisible(a.CopyToClipboardVisible);
    m_actCopyToClipboard->setEnabled(a.CopyToClipboardVisible);
    m_actPasteFromClipboard->setVisible(a.PasteFromClipboardVisible);
    // The action may be visible without a trainset, but pasting replaces one, so it is enabled
    // only when there is one.
    m_actPasteFromClipboard->setEnabled(a.PasteFromClipboardVisible && train);
    m_view.actRandomTex()->setEnabled(m_view.trainList()->count() > 0);
}

void TTrainEditor::actRandomTexExecute()
{
    TScenario *scn = m_view.SCN();
    if (!scn)
        return;
    QListWidget *list = m_view.trainList();
    // Refilling the list below loses the current row, so it is remembered here.
    const int row = list->currentRow();
    try {
        TTexRandomizer randomizer(m_util.Context(), m_data);
        // Parts added on the way start plain: the options panel belongs to another page and to
        // another vehicle, and the command-line tool has none.
        randomizer.RandomTex(*scn, [this](TTexRandomizer &r) {
            // Made on demand inside the callback, which returns false when the player leaves the
            // window without accepting; the options are handed over only after that test.
            TfrmTexRandomizer window(m_util, m_data, m_catalogue, qobject_cast<QWidget *>(parent()));
            // The captions in the code are Polish, so that language needs no file.
            if (m_util.Lang != QLatin1String("pl"))
                TLanguages::TranslateWindow(m_util, &window, m_util.Lang);
            if (window.exec() != QDialog::Accepted)
                return false;
            r.SetOptions(window.Options());
            return true;
        });
    } catch (const std::exception &e) {
        m_util.LogAdd(m_util.LabelStr(LAB_RANDOM_TEX_EXCEPT) + u' ' + QString::fromLocal8Bit(e.what()), true);
    }
    // Runs after an exception too, since some vehicles may have been changed before it.
    m_view.FillTrainList(scn);
    if (row >= 0 && row < list->count()) {
        // The row is put back silently, and the single call of lbTrainsClick() below then shows
        // the trainset once.
        const QSignalBlocker blocker(list);
        list->setCurrentRow(row);
    }
    m_view.lbTrainsClick();
    UpdateActions();
}

bool TTrainEditor::PrepareTrainsetsMenu(bool FromStrip)
{
    // Kept in a member because pmTrainsetsPopup() also runs from the menu's aboutToShow(), which
    // passes no arguments.
    m_fromStrip = FromStrip;
    const TTrain *train = m_view.Train();
    const TTrainsetsPopup popup = TrainsetsPopup(FromStrip, m_view.SelVehicle(),
                                                 train ? int(train->Vehicles.size()) : 0, m_view.trainList()->count());
    if (!popup.Opens)
        return false;
    // Running this twice does no harm: aboutToShow() does it again when the menu opens, and the
    // depot submenus are emptied before each fill.
    pmTrainsetsPopup();
    return true;
}

void TTrainEditor::PopupTrainsets(const QPoint &globalPos, bool FromStrip)
{
    if (PrepareTrainsetsMenu(FromStrip))
        m_pmTrainsets->popup(globalPos);
}

void TTrainEditor::pmTrainsetsPopup()
{
    // The actions must be up to date before the loop copies their states to the items.
    UpdateActions();
    for (const auto &[item, action] : std::as_const(m_menuItems)) {
        item->setVisible(action->isVisible());
        item->setEnabled(action->isEnabled());
    }
    const TTrain *train = m_view.Train();
    const TTrainsetsPopup popup = TrainsetsPopup(m_fromStrip, m_view.SelVehicle(),
                                                 train ? int(train->Vehicles.size()) : 0, m_view.trainList()->count());
    // A second pass, because the first gives each item its action's visibility and would undo
    // these exceptions. The test on the parent limits the first case to the trainset menu's own
    // item.
    for (const auto &[item, action] : std::as_const(m_menuItems)) {
        if (action == m_actRemoveVehicle && item->parent() == m_pmTrainsets)
            item->setVisible(popup.RemoveVehicleVisible);
        else if (action == m_actTrainRandomOrder)
            item->setVisible(popup.TrainRandomOrderVisible);
    }
    m_miTrainSchedule->menuAction()->setVisible(popup.TrainScheduleVisible);
    // A false result means there is no depot view, or its depot is empty or not handed over yet;
    // both submenus are then hidden, as they would open empty.
    const bool depot = m_depot && m_depot->FillTrainsetSubmenus(m_miReplaceTrain, m_miAddTrain);
    m_miReplaceTrain->menuAction()->setVisible(depot);
    m_miAddTrain->menuAction()->setVisible(depot);
    m_miAddTrain->menuAction()->setEnabled(depot && train && !train->Vehicles.empty());
}

bool TTrainEditor::AcceptsDrop(const TDrop &drop) const
{
    const TTrain *train = m_view.Train();
    // The rules take a list by reference, so an empty one stands in when there is no trainset.
    // Being static it is made once, and neither choice copies vehicles.
    static const TVehicles none;
    return TEditorRules::AcceptsDrop(train ? train->Vehicles : none, drop, m_catalogue.Texture() != nullptr,
                                     train ? m_view.SelTrain() : -1);
}

void TTrainEditor::DropOnStrip(const TDrop &drop)
{
    TVehicles *list = vehicles();
    // The rules are asked again at the drop itself, so nothing depends on the strip having asked
    // before.
    if (!list || !AcceptsDrop(drop))
        return;
    // Worked out before the operation touches the list, so From and To refer to the places at the
    // time of the drop. An effect that neither adds nor moves changes nothing.
    const TDropEffect effect = DropEffect(*list, drop);
    if (effect.Kind == dkAdd)
        runOperation([effect](TTrainOperations &ops) { return ops.AddVehicle(effect.To, nullptr, true, true); });
    else if (effect.Kind == dkMove)
        runOperation([effect](TTrainOperations &ops) { return ops.MoveVehicle(effect.From, effect.To); });
}
