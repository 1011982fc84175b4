/*
 * Shows the depot's trainsets in a list with its own menu and actions, and keeps the list, the
 * vehicle strip and the saved file in step. StartLoader() starts the loader, whose callback
 * handOver() sets m_ready; until then the code here stays away from the depot. A depot action
 * changes the store, has it saved and refills the list through LoadMagazine(), which also sorts
 * the depot and makes the strip follow. List items carry their trainset's depot index, which holds
 * only until the next sort. m_savedLines is the text of the depot as last saved, and
 * SaveIfChanged() compares against it.
 */
#include "ui/editor/TDepotView.h"

#include "ui/editor/TTrainView.h"
#include "core/TData.h"
#include "core/TDesktop.h"
#include "core/TLabels.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"
#include "trainsets/DepotRules.h"
#include "trainsets/TDepot.h"
#include "trainsets/TDepotLoader.h"

#include <QAction>
#include <QActionGroup>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace {

const TCtl SortByVehicleName = TCtl::miSortByVehicleName;
const TCtl SortByTrackName = TCtl::miSortByTrackName;

// Menu captions take "&" as the mark of a shortcut letter; a trainset name may hold one.
QString menuText(QString text)
{
    // A trainset named "A & B" becomes "A && B" here, which the menu draws as "A & B".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QAction *newAction(QObject *parent, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, parent);
    // Language file lines find an action by this name, so renaming it cuts off its translation.
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TDepotView::TDepotView(TSettings &settings, TTrainView &trains, QWidget *owner)
    : QObject(owner), m_settings(settings), m_trains(trains)
{
    m_actAddToDepo = newAction(this, "actAddToDepo", QStringLiteral("Dodaj do magazynu"));
    m_actRemoveFromDepot = newAction(this, "actRemoveFromDepot", QStringLiteral("Usuń z magazynu"));
    m_actChangeName = newAction(this, "actChangeName", QStringLiteral("Zmień nazwę..."));
    m_actLoadDepoFromFile = newAction(this, "actLoadDepoFromFile", QStringLiteral("Dodaj składy z pliku..."));
    connect(m_actAddToDepo, &QAction::triggered, this, &TDepotView::actAddToDepoExecute);
    connect(m_actRemoveFromDepot, &QAction::triggered, this, &TDepotView::actRemoveFromDepotExecute);
    connect(m_actChangeName, &QAction::triggered, this, &TDepotView::actChangeNameExecute);
    connect(m_actLoadDepoFromFile, &QAction::triggered, this, &TDepotView::actLoadDepoFromFileExecute);

    // The actions must exist by now: the panel's button takes one as its default action, and the
    // menu items copy their captions and states.
    createPanel(owner);
    createMenu(owner);

    connect(&m_trains, &TTrainView::selectionChanged, this, &TDepotView::UpdateActions);
    // Adding to the depot depends on the row chosen in a scenario list, so both lists are watched
    // as far as they exist.
    for (QListWidget *list : {m_trains.trainList(), m_trains.trainList2()}) {
        if (list)
            connect(list, &QListWidget::currentRowChanged, this, &TDepotView::UpdateActions);
    }
    // m_ready is still false, so this first run disables the depot actions until the hand-over.
    UpdateActions();
}

TDepotView::~TDepotView() = default;

void TDepotView::createPanel(QWidget *owner)
{
    m_panel = new QWidget(owner);
    m_panel->setObjectName(QStringLiteral("pnlDepot"));
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);

    m_lbDepot = new QListWidget(m_panel);
    m_lbDepot->setObjectName(QStringLiteral("lbDepot"));
    m_lbDepot->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_lbDepot, 1);
    // While fillDepotList() rebuilds the list, m_filling keeps its row changes from putting a
    // trainset on the strip; only the action states are renewed.
    connect(m_lbDepot, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            lbDepotClick();
        UpdateActions();
    });
    // A click on the row that is already current changes no row, yet it must bring the depot
    // trainset back when a scenario trainset was shown meanwhile. When a click does change the row
    // both signals arrive, and lbDepotClick() returns at the second because the trainset is
    // selected already.
    connect(m_lbDepot, &QListWidget::itemClicked, this, [this] { lbDepotClick(); });
    // m_pmDepot is read when the menu is asked for, since createMenu() runs only after this
    // method. The position is in the viewport's coordinates, not the list's.
    connect(m_lbDepot, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_pmDepot->popup(m_lbDepot->viewport()->mapToGlobal(pos)); });

    m_btnRemoveFromDepot = new QToolButton(m_panel);
    m_btnRemoveFromDepot->setObjectName(QStringLiteral("btnRemoveFromDepot"));
    m_btnRemoveFromDepot->setDefaultAction(m_actRemoveFromDepot);
    m_btnRemoveFromDepot->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_btnRemoveFromDepot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_btnRemoveFromDepot);
}

void TDepotView::createMenu(QWidget *owner)
{
    m_pmDepot = new QMenu(owner);
    m_pmDepot->setObjectName(QStringLiteral("pmDepot"));

    m_miCopyToClipboard2 = newAction(m_pmDepot, "miCopyToClipboard2", QStringLiteral("Skopiuj pociąg do schowka"));
    m_miCopyToClipboard2->setVisible(false);
    // The action is looked up at the click, so the item works with whichever action is set then
    // and does nothing once that action is deleted, as the QPointer is null by then.
    connect(m_miCopyToClipboard2, &QAction::triggered, this, [this] {
        if (m_actCopyToClipboard)
            m_actCopyToClipboard->trigger();
    });
    m_pmDepot->addAction(m_miCopyToClipboard2);
    m_miLoadDepoFromFile = menuItem("miLoadDepoFromFile", m_actLoadDepoFromFile);
    m_miChangeName = menuItem("miChangeName", m_actChangeName);

    m_miSortBy = m_pmDepot->addMenu(QStringLiteral("Sortuj według..."));
    m_miSortBy->setObjectName(QStringLiteral("pmSortBy"));
    m_miSortBy->menuAction()->setObjectName(QStringLiteral("miSortBy"));
    m_miSortByVehicleName = newAction(m_miSortBy, "miSortByVehicleName", QStringLiteral("Sortuj wg nazwy pojazdu"));
    m_miSortByTrackName = newAction(m_miSortBy, "miSortByTrackName", QStringLiteral("Sortuj wg nazwy pociągu"));
    // An action group is exclusive by default, so choosing one order takes the mark off the other.
    auto *group = new QActionGroup(m_miSortBy);
    for (QAction *item : {m_miSortByVehicleName, m_miSortByTrackName}) {
        item->setCheckable(true);
        group->addAction(item);
        m_miSortBy->addAction(item);
        bindSortItem(item);
    }
    connect(&m_settings.State(), &TSettingsState::controlChanged, this, &TDepotView::sortStateChanged);
    connect(m_pmDepot, &QMenu::aboutToShow, this, &TDepotView::pmDepotPopup);
}

QAction *TDepotView::menuItem(const char *name, QAction *action)
{
    auto *item = newAction(m_pmDepot, name, action->text());
    // Run once now and again at each change of the action, so a caption set later by a language
    // file reaches the item too. The item is the context of the connection, which therefore ends
    // with it.
    const auto follow = [item, action] {
        item->setText(action->text());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
    };
    follow();
    connect(action, &QAction::changed, item, follow);
    connect(item, &QAction::triggered, action, [action] { action->trigger(); });
    m_pmDepot->addAction(item);
    return item;
}

// The launcher's settings state holds which order is chosen, so the choice is saved with them.
void TDepotView::bindSortItem(QAction *item)
{
    // setChecked() sends no triggered(), so taking over the stored order here does not start a
    // sort.
    item->setChecked(m_settings.State().check(sortControl(item)));
    connect(item, &QAction::triggered, this, [this, item] { sortByClick(item); });
}

TCtl TDepotView::sortControl(const QAction *item) const
{
    return item == m_miSortByVehicleName ? SortByVehicleName : SortByTrackName;
}

void TDepotView::sortStateChanged(TCtl id)
{
    if (id != SortByVehicleName && id != SortByTrackName)
        return;
    const TSettingsState &state = m_settings.State();
    for (QAction *item : {m_miSortByVehicleName, m_miSortByTrackName}) {
        // The marks follow the state here, so the items stay silent; both are set, as neither may
        // rely on a signal from the other.
        const QSignalBlocker blocker(item);
        item->setChecked(state.check(sortControl(item)));
    }
}

void TDepotView::sortByClick(QAction *item)
{
    TSettingsState &state = m_settings.State();
    const bool byVehicle = item == m_miSortByVehicleName;
    // Both controls are written, one the opposite of the other: the sort reads only
    // SortByVehicleName, but the menu marks read both. Before the hand-over LoadMagazine() does
    // nothing, and the choice stored here takes effect at the first fill.
    state.setCheck(SortByVehicleName, byVehicle);
    state.setCheck(SortByTrackName, !byVehicle);
    LoadMagazine();
}

QWidget *TDepotView::depotPanel() const { return m_panel; }
QListWidget *TDepotView::depotList() const { return m_lbDepot; }
QMenu *TDepotView::depotMenu() const { return m_pmDepot; }
QAction *TDepotView::actAddToDepo() const { return m_actAddToDepo; }
QAction *TDepotView::actRemoveFromDepot() const { return m_actRemoveFromDepot; }
QAction *TDepotView::actChangeName() const { return m_actChangeName; }
QAction *TDepotView::actLoadDepoFromFile() const { return m_actLoadDepoFromFile; }

void TDepotView::StartLoader()
{
    // One loader for the life of the view; a second would read into the same depot.
    if (m_loader)
        return;
    m_loader = new TDepotLoader(m_util.Context(), m_data, [this] { handOver(); }, QString(), this);
    m_loader->Start();
}

bool TDepotView::Ready() const { return m_ready; }

void TDepotView::handOver()
{
    // The order matters. LoadMagazine() returns at once unless m_ready is set, and the lines must
    // be taken before it sorts, so that it finds the depot equal to them and carries the sorted
    // order over as saved.
    m_ready = true;
    m_savedLines = TDepot::DepotLines(m_data.Depot);
    LoadMagazine();
    if (m_loader && m_loader->ReadFailed()) {
        // Told once; the file is written again only by a depot action of the player's.
        m_readFailed = true;
        const QString text = TDepot::UnreadableText();
        m_util.LogAdd(text);
        m_util.Desktop().ShowMessage(text);
    }
}

void TDepotView::LoadMagazine()
{
    if (!m_ready)
        return;
    TUtil &util = m_util;
    try {
        // Sorting alone is no edit: a depot as saved stays "saved" in its new order, so closing
        // writes only when a trainset really changed.
        const bool saved = TDepot::DepotLines(m_data.Depot) == m_savedLines;
        fillDepotList();
        // If the file held trainsets B, A and the sort gives A, B, the lines are taken again and
        // nothing counts as changed. With an unsaved edit in the depot the old lines stay, and
        // closing still writes.
        if (saved)
            m_savedLines = TDepot::DepotLines(m_data.Depot);
        // Runs after the fill, as it takes the depot index from the item the fill has just made
        // current.
        followSelection();
    } catch (const std::exception &e) {
        const QString text = util.LabelStr(LOG_DEPO_LOAD_EXCEPT) + u' ' + QString::fromLocal8Bit(e.what());
        util.LogAdd(text);
        util.Desktop().ShowMessage(text);
    }
    UpdateActions();
}

void TDepotView::fillDepotList()
{
    TDepotList &depot = m_data.Depot;
    // The rollback resets the flag on every way out, an exception included; left set, it would
    // keep row changes from reaching the strip.
    const QScopedValueRollback<bool> filling(m_filling, true);
    m_lbDepot->clear();
    const bool byVehicle = m_settings.State().check(SortByVehicleName);
    // This sorts the store's own list, not a copy, so every depot index held elsewhere is out of
    // date afterwards.
    SortDepot(depot, byVehicle ? TDepotOrder::ByFirstVehicle : TDepotOrder::ByTrainName);
    for (size_t i = 0; i < depot.size(); ++i) {
        const QString text = DepotCaption(m_util.Messages(), *depot[i]);
        auto *item = new QListWidgetItem(text);
        // Row and index agree at this moment, but readers take the index from here and not from
        // the row.
        item->setData(Qt::UserRole, int(i));
        item->setToolTip(text);
        m_lbDepot->addItem(item);
    }
    // The last row becomes current whatever was selected before: with 3 trainsets it is row 2. An
    // empty depot leaves no current item, and SelectedDepotTrain() then gives -1.
    if (m_lbDepot->count() > 0)
        m_lbDepot->setCurrentRow(m_lbDepot->count() - 1);
}

// Sorting reorders the depot under the selection's index. A depot trainset shown on the strip
// would then be another one than the one edits reach, so the strip follows the list's selection.
void TDepotView::followSelection()
{
    // A scenario trainset on the strip is untouched by a sort of the depot.
    if (m_trains.SelList() != slDEPO)
        return;
    const int selected = SelectedDepotTrain();
    if (selected < 0) {
        m_trains.SelectNone();
        m_trains.ClearStrip();
        return;
    }
    // Shown again even if the number is the same as before, because another trainset may stand
    // behind it after the sort.
    m_trains.setSelTrain(selected);
    m_trains.ShowTrain();
}

void TDepotView::lbDepotClick()
{
    if (!m_ready)
        return;
    const int selected = SelectedDepotTrain();
    if (selected < 0)
        return;
    if (m_trains.SelList() == slDEPO && m_trains.SelTrain() == selected)
        return;
    // List and number are set together before the strip is drawn, because number 2 means one
    // trainset in the scenario and another in the depot.
    m_trains.setSelList(slDEPO);
    m_trains.setSelTrain(selected);
    m_trains.ShowTrain();
}

int TDepotView::SelectedDepotTrain() const
{
    const QListWidgetItem *item = m_lbDepot->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

QListWidgetItem *TDepotView::itemOfTrain(int index) const
{
    // The current item is tried first and spares the search through the rows in the usual case;
    // nullptr means that no item carries the index.
    if (QListWidgetItem *item = m_lbDepot->currentItem(); item && item->data(Qt::UserRole).toInt() == index)
        return item;
    for (int row = 0; row < m_lbDepot->count(); ++row) {
        if (m_lbDepot->item(row)->data(Qt::UserRole).toInt() == index)
            return m_lbDepot->item(row);
    }
    return nullptr;
}

void TDepotView::RemoveDepotTrain(int I)
{
    // Index -1, which the remove action passes when nothing is selected, ends at the test below.
    // The call after it needs its "::" to reach the free function instead of this method. If it
    // reports failure, m_savedLines keeps the old text, so LoadMagazine() does not take the depot
    // for saved.
    TDepotList &depot = m_data.Depot;
    if (!m_ready || I < 0 || I >= int(depot.size()))
        return;
    // Removed from memory whatever the save gives: the failure is in the log and the next save retries.
    if (::RemoveDepotTrain(m_util.Context(), m_data, I))
        m_savedLines = TDepot::DepotLines(depot);
    // With the depot list current, the strip shows the last trainset now, or nothing.
    LoadMagazine();
}

void TDepotView::RefreshSelectedCaption()
{
    if (!m_ready || m_trains.SelList() != slDEPO)
        return;
    const TTrain *train = m_trains.Train();
    if (!train)
        return;
    // Only the caption changes and nothing is sorted, so the indexes in the items and in the
    // selection stay valid while the player edits.
    if (QListWidgetItem *item = itemOfTrain(m_trains.SelTrain())) {
        item->setText(TrainCaption(m_util.Messages(), *train));
        item->setToolTip(item->text());
    }
}

bool TDepotView::FillTrainsetSubmenus(QMenu *miReplaceTrain, QMenu *miAddTrain)
{
    // Both submenus are emptied before the test on the depot, so no item of an earlier fill is
    // left when false is returned.
    for (QMenu *menu : {miReplaceTrain, miAddTrain}) {
        if (menu)
            menu->clear();
    }
    if (!m_ready || m_data.Depot.empty())
        return false;
    const TDepotList &depot = m_data.Depot;
    for (size_t i = 0; i < depot.size(); ++i) {
        const TTrain *source = depot[i].get();
        const QListWidgetItem *item = itemOfTrain(int(i));
        // The list's caption is preferred, so that menu and list name a trainset alike.
        const QString caption = menuText(item ? item->text() : DepotCaption(m_util.Messages(), *source));
        if (miReplaceTrain) {
            // The item keeps the trainset's address and not its index, since a sort would put
            // another trainset behind the same index.
            connect(miReplaceTrain->addAction(caption), &QAction::triggered, this,
                    [this, source] { takeFromDepot(source, false); });
        }
        if (miAddTrain) {
            connect(miAddTrain->addAction(caption), &QAction::triggered, this,
                    [this, source] { takeFromDepot(source, true); });
        }
    }
    if (miAddTrain) {
        const TTrain *train = m_trains.Train();
        miAddTrain->menuAction()->setEnabled(train && !train->Vehicles.empty());
    }
    return true;
}

void TDepotView::takeFromDepot(const TTrain *source, bool append)
{
    TTrain *train = m_trains.Train();
    if (!m_ready || !train)
        return;
    // The item may outlive a change of the depot; only a trainset still there is taken.
    const TDepotList &depot = m_data.Depot;
    // Only addresses are compared, so a pointer to a trainset that has been deleted is never
    // followed.
    if (std::none_of(depot.begin(), depot.end(), [source](const auto &t) { return t.get() == source; }))
        return;
    if (append && train->Vehicles.empty())
        return;
    TTrainOperations operations(m_util.Context(), m_data, train, m_trains.SelVehicle());
    TRefresh refresh;
    if (append) {
        // Counted before the append, because source may be the very trainset on the strip: with 3
        // vehicles the count must stay 3 and not follow the growing list.
        const int count = int(source->Vehicles.size());
        refresh = operations.AppendVehicles(source->Vehicles);
        CoupleAppendedTrain(m_util.Context(), train->Vehicles, count);
        // The couplings are changed after the operation has named what to redraw, so their flag is
        // added by hand.
        refresh |= rfCoupler;
    } else {
        refresh = operations.ReplaceVehicles(source->Vehicles);
    }
    // The operation may have moved the selection, and the editor redraws as soon as it gets the
    // signal, so the new one must be in the view first.
    m_trains.setSelVehicle(operations.SelVehicle());
    Q_EMIT trainsetEdited(refresh);
    UpdateActions();
}

bool TDepotView::saveDepot()
{
    // Built once, so the text written and the text remembered as saved are the same. After a
    // failed write both fields stay as they were, and a later save tries again.
    const QStringList lines = TDepot::DepotLines(m_data.Depot);
    if (!TDepot::SaveDepotLines(m_util.Context(), lines, TDepot::DepotPath(m_util.Context())))
        return false;
    m_savedLines = lines;
    // The unreadable file has been replaced by a good one, so closing may save again.
    m_readFailed = false;
    return true;
}

bool TDepotView::SaveIfChanged()
{
    // A depot file that could not be read stays as it is until the player changes the depot.
    if (!m_ready || m_readFailed)
        return true;
    // Comparing the whole text also finds edits the trainset editor made directly in a depot
    // trainset.
    if (TDepot::DepotLines(m_data.Depot) == m_savedLines)
        return true;
    return saveDepot();
}

void TDepotView::setCopyToClipboardAction(QAction *action)
{
    if (m_actCopyToClipboard)
        disconnect(m_actCopyToClipboard, nullptr, this, nullptr);
    m_actCopyToClipboard = action;
    if (action)
        connect(action, &QAction::changed, this, &TDepotView::copyToClipboardChanged);
    // Called by hand because connecting sends no signal; this is also what hides the item when the
    // action is null.
    copyToClipboardChanged();
}

void TDepotView::copyToClipboardChanged()
{
    QAction *action = m_actCopyToClipboard;
    m_miCopyToClipboard2->setVisible(action && action->isVisible());
    m_miCopyToClipboard2->setEnabled(action && action->isEnabled());
    if (action)
        m_miCopyToClipboard2->setText(action->text());
}

QListWidget *TDepotView::scenarioList() const
{
    QListWidget *list = m_trains.trainList2();
    return list ? list : m_trains.trainList();
}

TTrain *TDepotView::selectedScenarioTrain() const
{
    const QListWidget *list = scenarioList();
    TScenario *scn = m_trains.SCN();
    const QListWidgetItem *item = list ? list->currentItem() : nullptr;
    if (!scn || !item)
        return nullptr;
    const int index = item->data(Qt::UserRole).toInt();
    // The number comes from the list item, so it is tested against the scenario before use; one
    // that does not fit counts as no selection.
    if (index < 0 || index >= int(scn->Trains.size()))
        return nullptr;
    return scn->Trains[size_t(index)].get();
}

void TDepotView::UpdateActions()
{
    const bool listed = m_ready && m_lbDepot->currentItem();
    const TTrain *source = m_ready ? selectedScenarioTrain() : nullptr;
    m_actAddToDepo->setEnabled(source && !source->Vehicles.empty());
    m_actRemoveFromDepot->setEnabled(listed);
    m_actChangeName->setEnabled(listed);
    m_actChangeName->setVisible(listed);
    m_actLoadDepoFromFile->setEnabled(m_ready);
    m_miSortBy->menuAction()->setEnabled(m_ready);
    // m_ready must be tested first: before the hand-over not even empty() may be asked of the
    // depot, which the loader thread is filling.
    m_miSortBy->menuAction()->setVisible(m_ready && !m_data.Depot.empty());
}

void TDepotView::pmDepotPopup()
{
    copyToClipboardChanged();
    UpdateActions();
}

void TDepotView::actAddToDepoExecute()
{
    const TTrain *source = m_ready ? selectedScenarioTrain() : nullptr;
    if (!source || source->Vehicles.empty())
        return;
    TUtil &util = m_util;
    // Cancelling keeps the proposed name, as the input box answers with its default then.
    QString name = source->TrainName;
    util.Desktop().InputQuery(util.LabelStr(LAB_TRAIN_NAME), util.LabelStr(LAB_TRAIN_NAME) + u':', name);
    AddDepotTrain(m_data.Depot, *source, name);
    // Saved before the refill, so that after a successful save LoadMagazine() finds the depot
    // equal to the saved lines and only carries the new order over.
    saveDepot();
    LoadMagazine();
}

void TDepotView::actRemoveFromDepotExecute() { RemoveDepotTrain(SelectedDepotTrain()); }

void TDepotView::actChangeNameExecute()
{
    const int index = m_ready ? SelectedDepotTrain() : -1;
    TDepotList &depot = m_data.Depot;
    // Covers -1, which stands both for no selection and for a depot not yet handed over.
    if (index < 0 || index >= int(depot.size()))
        return;
    TUtil &util = m_util;
    TTrain &train = *depot[size_t(index)];
    QString answer = train.TrainName;
    util.Desktop().InputQuery(util.LabelStr(LAB_TRAIN_NAME_CHANGE), util.LabelStr(LAB_TRAIN_NAME) + u':', answer);
    if (!RenameDepotTrain(train, answer))
        return;
    saveDepot();
    LoadMagazine();
}

void TDepotView::actLoadDepoFromFileExecute()
{
    if (!m_ready)
        return;
    const QString path = m_util.Desktop().OpenFileName(QStringLiteral("Pliki INI|*.ini|Wszystkie pliki|*.*"),
                                                             QStringLiteral("*.ini"), QStringLiteral("magazyn.ini"));
    if (path.isEmpty())
        return;
    TDepot::ReadDepot(m_util.Context(), m_data, path);
    // Here the refill comes before the save, so the file is written in the sorted order.
    LoadMagazine();
    saveDepot();
}
