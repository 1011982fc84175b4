/*
 * Shows the trainsets of one scenario in two parallel lists and keeps track of which trainset and
 * which vehicle are selected. FillTrainList writes the same rows to both lists and stores a
 * trainset index in each row. A row selection passes through lbTrainsClick, which mirrors it to
 * the other list and records the index, and then through ShowTrain, which updates the texts and
 * draws the strip. Drawing the strip selects a vehicle again and emits the signals other parts of
 * the window listen to. Changes of the two filters go through the settings state and come back as
 * a refill. The flag m_filling silences the list handlers whenever the code itself moves rows.
 */
#include "ui/editor/TTrainView.h"

#include "ui/browsers/TScenarioBrowser.h"
#include "ui/editor/TVehicleStrip.h"
#include "core/TData.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"
#include "trainsets/TTrainListing.h"
#include "trainsets/TrainRules.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These ids serve three purposes: they key the settings state, give the check boxes their object
// names and tell filterChanged which filter was meant.
const TCtl OnlyForDriving = TCtl::chOnlyForDriving;
const TCtl ShowAI = TCtl::chShowAI;

// The minimum width keeps an empty value from collapsing to nothing. The object name matters later
// too, as addPair derives the caption's name from it.
QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(40);
    return label;
}

} // namespace

TTrainView::TTrainView(TSettings &settings, QWidget *owner)
    : QObject(owner)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("TrainView"));
    createTrainListPanel(owner);
    createScenarioTrainsPanel(owner);
    createInfoPanel(owner);

    m_sbTrain = new TVehicleStrip(m_util, owner);
    // The strip passes only a position, so the hint is looked up in whatever trainset is selected
    // at that moment. The range check covers a position that the current trainset does not have.
    m_sbTrain->HintFor = [this](int vehicle) {
        const TTrain *train = Train();
        if (!train || vehicle < 0 || vehicle >= int(train->Vehicles.size()))
            return QString();
        return TTrainListing::CarNumberHint(m_util.Messages(), train->Vehicles[vehicle]);
    };
    connect(m_sbTrain, &TVehicleStrip::pictureClicked, this,
            [this](int vehicle, bool sync) { SelectStripVehicle(vehicle, sync); });
    connect(m_sbTrain, &TVehicleStrip::frameClicked, this, &TTrainView::onFrameClicked);

    const TSettingsState &state = m_settings.State();
    // The remembered values start equal to the state, so a first notification that brings no new
    // value does not refill the list.
    m_onlyForDriving = state.check(OnlyForDriving);
    m_showAI = state.check(ShowAI);
    bindFilter(m_chOnlyForDriving, OnlyForDriving);
    bindFilter(m_chShowAI, ShowAI);
    connect(&m_settings.State(), &TSettingsState::controlChanged, this, &TTrainView::filterChanged);
}

// The hint callback captures this view, so a strip that lives longer would call into a destroyed
// object. The signal connections need no such step, because Qt drops them together with their
// receiver.
TTrainView::~TTrainView()
{
    // The strip belongs to the owner and may outlive the view.
    if (m_sbTrain)
        m_sbTrain->HintFor = nullptr;
}

void TTrainView::createTrainListPanel(QWidget *owner)
{
    m_trainListPanel = new QWidget(owner);
    m_trainListPanel->setObjectName(QStringLiteral("pnlTrainList"));
    auto *layout = new QVBoxLayout(m_trainListPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    auto *header = new QHBoxLayout;
    m_lbTrainsCaption = new QLabel(QStringLiteral("SKŁADY NA SCENERII"), m_trainListPanel);
    m_lbTrainsCaption->setObjectName(QStringLiteral("lbTrainsCaption"));
    QFont bold = m_lbTrainsCaption->font();
    bold.setBold(true);
    m_lbTrainsCaption->setFont(bold);
    m_actRandomTex = new QAction(QStringLiteral("Losuj tekstury"), owner);
    m_actRandomTex->setObjectName(QStringLiteral("actRandomTex"));
    m_actRandomTex->setEnabled(false); // the editor enables it while the list has trainsets
    m_btnRandomTex = new QToolButton(m_trainListPanel);
    m_btnRandomTex->setObjectName(QStringLiteral("btnRandomTex"));
    // As its default action, actRandomTex gives the button its text and its enabled state, so only
    // the action has to be switched.
    m_btnRandomTex->setDefaultAction(m_actRandomTex);
    header->addWidget(m_lbTrainsCaption);
    header->addStretch(1);
    header->addWidget(m_btnRandomTex);
    layout->addLayout(header);

    m_lbTrains = new QListWidget(m_trainListPanel);
    m_lbTrains->setObjectName(QStringLiteral("lbTrains"));
    m_lbTrains->setSelectionMode(QAbstractItemView::SingleSelection);
    // A scenario may hold thousands of trainsets: the rows are laid out a batch at a time, those in
    // view first, so the list shows at once and the rest follows while the window stays responsive.
    m_lbTrains->setLayoutMode(QListView::Batched);
    connectTrainList(m_lbTrains);
    layout->addWidget(m_lbTrains, 1);

    m_lbTrains->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport has
    // to do the mapping; the list widget itself would be off by its frame.
    connect(m_lbTrains, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        Q_EMIT trainsMenuRequested(m_lbTrains->viewport()->mapToGlobal(pos));
    });
}

void TTrainView::createScenarioTrainsPanel(QWidget *owner)
{
    m_scnTrainsPanel = new QWidget(owner);
    m_scnTrainsPanel->setObjectName(QStringLiteral("pnlSCNTrains"));
    auto *layout = new QVBoxLayout(m_scnTrainsPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto *filters = new QHBoxLayout;
    m_chOnlyForDriving = new QCheckBox(QStringLiteral("Tylko do prowadzenia"), m_scnTrainsPanel);
    m_chOnlyForDriving->setObjectName(ControlName(OnlyForDriving));
    m_chShowAI = new QCheckBox(QStringLiteral("Pokazuj pociągi AI"), m_scnTrainsPanel);
    m_chShowAI->setObjectName(ControlName(ShowAI));
    filters->addWidget(m_chOnlyForDriving);
    filters->addWidget(m_chShowAI);
    filters->addStretch(1);
    layout->addLayout(filters);

    m_lbTrains2 = new QListWidget(m_scnTrainsPanel);
    m_lbTrains2->setObjectName(QStringLiteral("lbTrains2"));
    m_lbTrains2->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lbTrains2->setLayoutMode(QListView::Batched);
    m_lbTrains2->setContextMenuPolicy(Qt::CustomContextMenu);
    connectTrainList(m_lbTrains2);
    connect(m_lbTrains2, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        Q_EMIT trainsMenuRequested(m_lbTrains2->viewport()->mapToGlobal(pos));
    });
    layout->addWidget(m_lbTrains2, 1);
}

void TTrainView::createInfoPanel(QWidget *owner)
{
    m_pnlInfoTrain = new QWidget(owner);
    m_pnlInfoTrain->setObjectName(QStringLiteral("pnlInfoTrain"));
    // The figures on one row, the starting track beside them where the row has room for its whole
    // name and on a row of its own below them where it has not.
    m_infoGrid = new QGridLayout(m_pnlInfoTrain);
    m_infoGrid->setContentsMargins(4, 2, 4, 2);
    m_infoGrid->setSpacing(0);
    m_infoFigures = new QWidget(m_pnlInfoTrain);
    m_infoTrack = new QWidget(m_pnlInfoTrain);
    auto *figures = new QHBoxLayout(m_infoFigures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(4);
    auto *trackRow = new QHBoxLayout(m_infoTrack);
    trackRow->setContentsMargins(0, 0, 0, 0);
    trackRow->setSpacing(4);
    // The track's row asks for no width of its own: beside the figures it would otherwise keep the
    // window from being made narrower than both together; the arrangement follows the width instead.
    m_infoTrack->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_infoGrid->addWidget(m_infoFigures, 0, 0);
    m_infoGrid->addWidget(m_infoTrack, 0, 1);
    m_infoGrid->setColumnStretch(1, 1);
    m_pnlInfoTrain->installEventFilter(this);
    // Picks the row by comparing the value with m_lbTrack, so that label must exist before its
    // pair is added. The cast relies on both rows having been given a QHBoxLayout above. The
    // caption is named after its value, for example lbTrainMassCaption. Each figure is followed by
    // a gap of 14 pixels, which also separates the last figure from the track when both share a
    // row.
    auto addPair = [&](const QString &caption, QLabel *value, int stretch) {
        QWidget *parent = value == m_lbTrack ? m_infoTrack : m_infoFigures;
        auto *layout = static_cast<QHBoxLayout *>(parent->layout());
        value->setParent(parent);
        auto *label = new QLabel(caption, parent);
        label->setObjectName(value->objectName() + QStringLiteral("Caption"));
        layout->addWidget(label);
        layout->addWidget(value, stretch);
        if (value != m_lbTrack)
            layout->addSpacing(14);
    };
    m_lbTrainMass = valueLabel(QStringLiteral("lbTrainMass"), m_pnlInfoTrain);
    m_lbTrainLength = valueLabel(QStringLiteral("lbTrainLength"), m_pnlInfoTrain);
    m_lbCountVehicles = valueLabel(QStringLiteral("lbCountVehicles"), m_pnlInfoTrain);
    m_lbTrainBrutto = valueLabel(QStringLiteral("lbTrainBrutto"), m_pnlInfoTrain);
    m_lbTrack = valueLabel(QStringLiteral("lbTrack"), m_pnlInfoTrain);
    addPair(QStringLiteral("Masa [t]:"), m_lbTrainMass, 0);
    addPair(QStringLiteral("Długość [m]:"), m_lbTrainLength, 0);
    addPair(QStringLiteral("Liczba pojazdów:"), m_lbCountVehicles, 0);
    addPair(QStringLiteral("Masa brutto [t]:"), m_lbTrainBrutto, 0);
    // Only the track has a stretch of 1, so its value label takes the spare width of its row.
    addPair(QStringLiteral("Tor początkowy:"), m_lbTrack, 1);
}

// Must run again whenever the panel's width or the track's text changes, since both enter the
// comparison. With figures of 500 pixels, a track of 200 and margins of 4 + 4, 708 are needed: a
// panel 708 wide keeps one row, at 707 the track moves below. The grid's spacing is 0 and is
// therefore not counted.
void TTrainView::ArrangeInfoPanel()
{
    const QMargins m = m_infoGrid->contentsMargins();
    const int needed = m_infoFigures->sizeHint().width() + m_infoTrack->sizeHint().width() + m.left() + m.right();
    const bool oneRow = needed <= m_pnlInfoTrain->width();
    const int row = oneRow ? 0 : 1;
    // The grid itself is asked where the track sits, so no separate flag can fall out of step. If
    // the row is already right, nothing is touched, which spares a new layout on every resize.
    int at = m_infoGrid->indexOf(m_infoTrack), r = 0, c = 0, rs = 0, cs = 0;
    m_infoGrid->getItemPosition(at, &r, &c, &rs, &cs);
    if (r == row)
        return;
    m_infoGrid->removeWidget(m_infoTrack);
    if (oneRow)
        m_infoGrid->addWidget(m_infoTrack, 0, 1);
    else
        m_infoGrid->addWidget(m_infoTrack, 1, 0, 1, 2);
}

bool TTrainView::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed: the event still goes on to the panel through the base class.
    if (watched == m_pnlInfoTrain && event->type() == QEvent::Resize)
        ArrangeInfoPanel();
    return QObject::eventFilter(watched, event);
}

// The box gets its value before the connection is made, so setting it up does not write back to
// the state. Later toggles only write to the state; the refill comes from the state's own change
// signal.
void TTrainView::bindFilter(QCheckBox *box, TCtl id)
{
    box->setChecked(m_settings.State().check(id));
    connect(box, &QCheckBox::toggled, this, [this, id](bool on) { m_settings.State().setCheck(id, on); });
}

// The state is the filters' truth: a click, a preset or the launcher's file all end here, and the
// list follows whenever a filter really changed.
void TTrainView::filterChanged(TCtl id)
{
    const bool onlyForDriving = id == OnlyForDriving;
    if (!onlyForDriving && id != ShowAI)
        return;
    const TSettingsState &state = m_settings.State();
    QCheckBox *box = onlyForDriving ? m_chOnlyForDriving : m_chShowAI;
    const bool checked = state.check(id);
    {
        // Without the blocker, setChecked would emit toggled and write the value to the state
        // again from inside its own notification.
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
        box->setEnabled(state.isEnabled(id));
    }
    // A notification may concern only the enabled state of the box. Comparing with the last value
    // handled keeps such a change from refilling the list and losing the selected row.
    bool &last = onlyForDriving ? m_onlyForDriving : m_showAI;
    if (checked != last) {
        last = checked;
        chOnlyForDrivingClick();
    }
}

QScrollArea *TTrainView::strip() const { return m_sbTrain; }

TVehicleStrip *TTrainView::vehicleStrip() const { return m_sbTrain; }

// Both memos are held by QPointer, so a memo that was never set or has been destroyed reads as
// null and is skipped when texts are written.
void TTrainView::setMissionMemos(QPlainTextEdit *meMission, QPlainTextEdit *meTimetable)
{
    m_meMission = meMission;
    m_meTimetable = meTimetable;
}

void TTrainView::setScenarioBrowser(TScenarioBrowser *browser) { m_browser = browser; }

// The pictures take the new size at the next DrawStrip.
void TTrainView::setMiniFactor(int factor) { m_sbTrain->setMiniFactor(factor); }

int TTrainView::MiniFactor() const { return m_sbTrain->MiniFactor(); }

// The same index means different trainsets depending on m_selList, so both must be set to match.
// The range is checked on each call, so an index beyond the end of a shortened list gives nullptr.
// The caller gets a plain pointer and no ownership.
TTrain *TTrainView::Train() const
{
    if (m_selTrain < 0)
        return nullptr;
    if (m_selList == slDEPO) {
        TData *data = TData::current();
        if (!data || m_selTrain >= int(data->Depot.size()))
            return nullptr;
        return data->Depot[m_selTrain].get();
    }
    if (!m_scn || m_selTrain >= int(m_scn->Trains.size()))
        return nullptr;
    return m_scn->Trains[m_selTrain].get();
}

void TTrainView::FillTrainList(TScenario *scn)
{
    // Indexes into another scenario's trainsets mean nothing here.
    if (scn != m_scn && m_selList == slSCN) {
        m_selTrain = -1;
        m_selVehicle = -1;
    }
    m_scn = scn;
    const TSettingsState &state = m_settings.State();
    // Clearing the lists and setting the current row would otherwise run lbTrainsClick. As a
    // result, row 0 becomes current below without m_selTrain following it; lbTrainsClick has to
    // run afterwards for that trainset to be selected and shown.
    m_filling = true;
    m_lbTrains->clear();
    m_lbTrains2->clear();
    if (scn) {
        const QList<TTrainListItem> items =
            TTrainListing::ListItems(m_util.Messages(), scn->Trains, state.check(OnlyForDriving), state.check(ShowAI));
        QStringList captions;
        captions.reserve(items.size());
        for (const TTrainListItem &entry : items)
            captions << entry.Caption;
        // Both lists get identical rows in the same order, which is what lets lbTrainsClick mirror
        // a selection by row number alone.
        for (QListWidget *list : {m_lbTrains, m_lbTrains2}) {
            list->addItems(captions); // all rows in one insertion
            // The trainset each row stands for: no view shows this role, so the rows just made need
            // not be announced as changed one by one.
            const QSignalBlocker quiet(list->model());
            for (qsizetype row = 0; row < items.size(); ++row)
                list->item(int(row))->setData(Qt::UserRole, items[row].Index);
        }
    }
    if (m_lbTrains->count() == 0) {
        ClearStrip();
        ClearTrainDetails();
    } else {
        m_lbTrains->setCurrentRow(0);
        m_lbTrains2->setCurrentRow(0);
    }
    m_filling = false;
}

void TTrainView::connectTrainList(QListWidget *list)
{
    // A mouse press makes the row current before it selects it, so the selection is what is followed
    // (arrow keys change both). A click on the selected row shows its trainset when another is shown.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_filling)
            lbTrainsClick();
    });
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // While the scenario's list is current, an ordinary click has already stored this index
        // through the selection handler, so the comparison prevents a second drawing.
        if (!m_filling && item->data(Qt::UserRole).toInt() != m_selTrain)
            lbTrainsClick();
    });
}

// Moves a row without running the handlers. The former flag is restored rather than cleared, so a
// call made during a fill does not end the silence early.
void TTrainView::selectRow(QListWidget *list, int row)
{
    const bool filling = m_filling;
    m_filling = true;
    list->setCurrentRow(row);
    m_filling = filling;
}

// The list of the visible page leads and the other one follows. After that both agree, so the rest
// can read m_lbTrains whichever list was clicked.
void TTrainView::lbTrainsClick()
{
    // Without the callback the start page is assumed, so lbTrains leads.
    const bool startPage = !StartPageActive || StartPageActive();
    if (startPage)
        selectRow(m_lbTrains2, m_lbTrains->currentRow());
    else
        selectRow(m_lbTrains, m_lbTrains2->currentRow());
    // While the depot list is the current one, its index must not be taken for a scenario's.
    if (m_selList != slSCN)
        return;
    const QListWidgetItem *item = m_lbTrains->currentItem();
    // In Qt an item can stay current after it was deselected, so being current is not enough to
    // count as a choice.
    if (!item || !item->isSelected()) {
        SelectNone();
        return;
    }
    m_selTrain = item->data(Qt::UserRole).toInt();
    ShowTrain();
}

// When a browser is set, the refresh is left to it; otherwise the list is refilled here from the
// scenario already shown. The first row is then chosen in both lists, so it does not matter which
// one leads. Because selectRow is silent, lbTrainsClick is called explicitly to show that
// trainset.
void TTrainView::chOnlyForDrivingClick()
{
    if (m_browser)
        m_browser->tvSCNChange(m_chOnlyForDriving);
    else if (m_scn)
        FillTrainList(m_scn);
    if (m_lbTrains2->count() > 0) {
        selectRow(m_lbTrains2, 0);
        selectRow(m_lbTrains, 0);
        lbTrainsClick();
    }
}

void TTrainView::ShowTrain()
{
    TTrain *train = Train();
    if (!train) {
        ClearStrip();
        ClearTrainDetails();
        Q_EMIT selectionChanged();
        return;
    }
    // The vehicle must be chosen before DrawStrip, which selects m_selVehicle as soon as the
    // pictures exist.
    m_selVehicle = TTrainListing::InitialVehicle(*train);
    ShowMission(*train);
    m_lbTrains2->setToolTip(train->Desc);
    DrawStrip(train);
    if (m_browser)
        m_browser->LoadScenarioPicture(TTrainListing::TrainPicture(*train, m_scn));
    const QString track = TTrainListing::TrackText(*train);
    m_lbTrack->setText(track);
    m_lbTrack->setToolTip(track);
    // The new track name changes the width its row needs, so the arrangement is checked again even
    // though the panel was not resized.
    ArrangeInfoPanel();
    Q_EMIT selectionChanged();
}

void TTrainView::ShowMission(const TTrain &train)
{
    if (m_meMission)
        m_meMission->setPlainText(TTrainListing::MissionLines(m_util.Messages(), train).join(QLatin1Char('\n')));
    if (m_meTimetable)
        m_meTimetable->setPlainText(TTrainListing::TimetableText(m_util.Context(), train));
}

// Without a trainset nothing of the last one may stay on screen.
void TTrainView::ClearTrainDetails()
{
    ShowSummaryTexts(TTrainListing::SummaryTexts(m_util.Context(), m_data, nullptr));
    m_lbTrack->clear();
    m_lbTrack->setToolTip(QString());
    if (m_meMission)
        m_meMission->clear();
    if (m_meTimetable)
        m_meTimetable->clear();
}

// The trainset passed in should be the one Train() returns: the pictures come from the argument,
// but the vehicle selection and the summary look the trainset up again through Train().
void TTrainView::DrawStrip(TTrain *train)
{
    if (!train) {
        ClearStrip();
        ShowTrainSummary();
        return;
    }
    m_sbTrain->DrawStrip(*train);
    // The vehicle is selected only after drawing and only if the strip has a picture for it.
    // Passing true makes the catalogue follow, so each redraw also emits vehicleSelected and
    // selectionChanged.
    if (m_sbTrain->picture(m_selVehicle))
        SelectStripVehicle(m_selVehicle, true);
    ShowTrainSummary();
}

void TTrainView::ClearStrip() { m_sbTrain->ClearStrip(); }

// Positions outside the trainset are ignored: with five vehicles, 0 to 4 are accepted. The new
// position is stored before the signals go out, so receivers that ask SelVehicle() already get it.
void TTrainView::SelectStripVehicle(int vehicle, bool Sync, bool fromFrame)
{
    const TTrain *train = Train();
    if (!train || vehicle < 0 || vehicle >= int(train->Vehicles.size()))
        return;
    m_selVehicle = vehicle;
    // A click on the frame comes from the vehicle it already surrounds, so the frame need not be
    // drawn again.
    if (!fromFrame)
        m_sbTrain->DrawFrame(vehicle, TTrainListing::FrameColor(train->Vehicles[vehicle].CabOccupancy));
    Q_EMIT vehicleSelected(vehicle, Sync);
    Q_EMIT selectionChanged();
}

// The right button leaves the selection as it is and only passes on the position for the menu;
// other buttons do nothing.
void TTrainView::onFrameClicked(int vehicle, Qt::MouseButton button, const QPoint &globalPos)
{
    if (button == Qt::LeftButton)
        SelectStripVehicle(vehicle, true, true);
    else if (button == Qt::RightButton)
        Q_EMIT frameMenuRequested(globalPos);
}

void TTrainView::ShowTrainSummary() { ShowSummaryTexts(TTrainListing::SummaryTexts(m_util.Context(), m_data, Train())); }

void TTrainView::ShowSummaryTexts(const TTrainSummaryTexts &texts)
{
    m_lbTrainMass->setText(texts.Mass);
    m_lbTrainLength->setText(texts.Length);
    m_lbCountVehicles->setText(texts.Count);
    m_lbTrainBrutto->setText(texts.Brutto);
}

// Changes the text of the existing rows instead of refilling, so the selection and the index
// stored in each row survive an edit. A depot trainset has no row in these lists, so its caption
// is left to the callback, if one is set.
void TTrainView::RefreshTrainCaption()
{
    const TTrain *train = Train();
    if (!train)
        return;
    if (m_selList == slDEPO) {
        if (RefreshDepotCaption)
            RefreshDepotCaption();
        return;
    }
    QListWidgetItem *item = m_lbTrains->currentItem();
    if (!item)
        return;
    const QString caption = TrainCaption(m_util.Messages(), *train);
    item->setText(caption);
    // Falls back to the row of lbTrains when lbTrains2 has no current row. If lbTrains2 has no
    // such row, item() returns null and only the first list is updated.
    const int row = m_lbTrains2->currentRow() >= 0 ? m_lbTrains2->currentRow() : m_lbTrains->currentRow();
    if (QListWidgetItem *item2 = m_lbTrains2->item(row))
        item2->setText(caption);
}

// The indexes are reset before the signal, so receivers find Train() returning nullptr. Which list
// is current, m_selList, stays unchanged.
void TTrainView::SelectNone()
{
    m_selTrain = -1;
    m_selVehicle = -1;
    Q_EMIT selectionChanged();
}
