/*
 * Builds the scenario tree and the tabbed pages that go with it, and keeps them in step with the
 * chosen node. ScenariosList fills the tree from a plan; a change of the current node runs
 * tvSCNChange, which can walk a group down to its first scenario or shows a scenario through
 * ShowScenario, ShowScenarioInfo and UpdateInfoTab, in that order. m_scn holds the last scenario
 * shown and may differ from the current node, since a group can be current while the pages keep
 * their content. Choices reads the user's settings back from the widgets, whereas the overcast
 * choice goes straight into the scenario.
 */
#include "ui/browsers/TScenarioBrowser.h"
#include "core/TDesktop.h"

#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/TScenarioReader.h"
#include "launch/TScenarioView.h"
#include "settings/TSettings.h"
#include "ui/main/TListControls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const TCtl HideArchival = TCtl::chHideArchival;
const TCtl AutoExpand = TCtl::chAutoExpandTree;
// Both roles have the same number, which does no harm because one is used on tree items and the
// other on items of the optional list.
constexpr int ScenarioRole = Qt::UserRole;
constexpr int IncludeRole = Qt::UserRole;
constexpr int AttachmentHeight = 25;
constexpr int AttachmentsMaxHeight = 100;

// Gives nullptr for a missing item as well as for a node that carries no scenario; callers treat
// the latter as a group.
TScenario *scenarioOf(const QTreeWidgetItem *item)
{
    return item ? static_cast<TScenario *>(item->data(0, ScenarioRole).value<void *>()) : nullptr;
}

QPlainTextEdit *memo(const QString &name, bool readOnly, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

QToolButton *actionButton(QAction *action, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QSlider *trackBar(const QString &name, int minimum, int maximum, int position, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setValue(position);
    return slider;
}

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// m_clock is set in the initializer list because createWeatherPage already reads it. The tab
// widget has to exist before the pages, which are parented and added to it, and UpdateInfoTab
// needs the list and panel made by createInfoPage.
TScenarioBrowser::TScenarioBrowser(TSettings &settings, QWidget *owner)
    : QObject(owner), m_settings(settings), m_owner(owner), m_clock([] { return QDateTime::currentDateTime(); })
{
    createTree();
    m_pcMissions = new QTabWidget(owner);
    m_pcMissions->setObjectName(QStringLiteral("pcMissions"));
    createDescriptionPage();
    createDetailsPage();
    createWeatherPage();
    createInfoPage();
    UpdateInfoTab();

    TSettingsState &state = m_settings.State();
    connect(&state, &TSettingsState::controlChanged, this, [this](TCtl id) {
        // A change made elsewhere only updates the check marks here; the tree is not rebuilt by
        // it.
        if (id == HideArchival)
            SyncHideArchival();
    });
    SyncHideArchival();
    // The settings ask through this callback for the text of the current node, be it a group or a
    // scenario. No current node is reported as nullopt, which keeps it apart from an empty text.
    m_settings.SelectedScenario = [this]() -> std::optional<QString> {
        if (const QTreeWidgetItem *item = m_tvSCN->currentItem())
            return item->text(0);
        return std::nullopt;
    };
}

// The callback captured this object, so it must be taken back before the object goes away while
// the settings live on.
TScenarioBrowser::~TScenarioBrowser() { m_settings.SelectedScenario = nullptr; }

void TScenarioBrowser::createTree()
{
    m_treePanel = new QWidget(m_owner);
    m_treePanel->setObjectName(QStringLiteral("pnlScenarios"));
    auto *layout = new QVBoxLayout(m_treePanel);
    layout->setContentsMargins(0, 0, 0, 0);

    m_tvSCN = new QTreeWidget(m_treePanel);
    m_tvSCN->setObjectName(QStringLiteral("tvSCN"));
    m_tvSCN->setHeaderHidden(true);
    m_tvSCN->setColumnCount(1);
    m_tvSCN->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tvSCN->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tvSCN->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tvSCN->setAllColumnsShowFocus(true);
    m_tvSCN->setIndentation(19);
    m_tvSCN->setUniformRowHeights(true);
    // The chosen scenario stays marked while the user works on the other pages.
    QPalette palette = m_tvSCN->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_tvSCN->setPalette(palette);
    layout->addWidget(m_tvSCN);

    m_pmScenarios = new QMenu(m_tvSCN);
    m_pmScenarios->setObjectName(QStringLiteral("pmScenarios"));
    m_actReloadScenarios = new QAction(QStringLiteral("Przeładuj scenerie"), m_tvSCN);
    m_actReloadScenarios->setObjectName(QStringLiteral("actReloadScenarios"));
    m_actOpenScenarioDir = new QAction(QStringLiteral("Otwórz folder zawierający"), m_tvSCN);
    m_actOpenScenarioDir->setObjectName(QStringLiteral("actOpenScenarioDir"));
    m_pmScenarios->addAction(m_actReloadScenarios);
    m_pmScenarios->addAction(m_actOpenScenarioDir);
    m_tvSCN->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tvSCN, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_pmScenarios->popup(m_tvSCN->viewport()->mapToGlobal(pos)); });
    connect(m_actReloadScenarios, &QAction::triggered, this, &TScenarioBrowser::actReloadScenariosExecute);
    connect(m_actOpenScenarioDir, &QAction::triggered, this, &TScenarioBrowser::actOpenScenarioDirExecute);
    connect(m_tvSCN, &QTreeWidget::currentItemChanged, this, [this] {
        // Updated before tvSCNChange because that handler returns early for groups, and the
        // restore action has to follow those nodes too.
        actRestoreWeatherUpdate();
        tvSCNChange(m_tvSCN);
    });

    m_actHideArchival = new QAction(QStringLiteral("Ukryj scenariusze archiwalne"), m_treePanel);
    m_actHideArchival->setObjectName(QStringLiteral("actHideArchival"));
    m_actHideArchival->setCheckable(true);
    m_actHideArchival->setToolTip(QStringLiteral("Zaznacz, by ukryć scenariusze przestarzałe."));
    m_chHideArchival = new QCheckBox(m_actHideArchival->text(), m_treePanel);
    m_chHideArchival->setObjectName(ControlName(HideArchival));
    m_chHideArchival->setToolTip(m_actHideArchival->toolTip());
    layout->addWidget(m_chHideArchival);
    // Only the user's toggles rebuild the tree; the launcher's settings set the box silently.
    connect(m_chHideArchival, &QCheckBox::clicked, this, &TScenarioBrowser::actHideArchivalExecute);
    connect(m_actHideArchival, &QAction::triggered, this, &TScenarioBrowser::actHideArchivalExecute);
}

void TScenarioBrowser::createDescriptionPage()
{
    m_tsDescription = new QWidget(m_pcMissions);
    m_tsDescription->setObjectName(QStringLiteral("tsDescription"));
    auto *layout = new QVBoxLayout(m_tsDescription);
    m_meMission = memo(QStringLiteral("meMission"), true, m_tsDescription);
    // Room for about four lines of text plus 12 pixels for the margins: with a line spacing of 15
    // the limit is 72.
    m_meMission->setMaximumHeight(m_meMission->fontMetrics().lineSpacing() * 4 + 12);
    layout->addWidget(m_meMission);

    auto *pnlScenario = new QWidget(m_tsDescription);
    pnlScenario->setObjectName(QStringLiteral("pnlScenario"));
    auto *row = new QHBoxLayout(pnlScenario);
    row->setContentsMargins(0, 0, 0, 0);
    m_meDesc = memo(QStringLiteral("meDesc"), true, pnlScenario);
    m_imScenario = new QLabel(pnlScenario);
    m_imScenario->setObjectName(QStringLiteral("imScenario"));
    m_imScenario->setFixedSize(225, 171);
    // The picture is stretched to the fixed 225 by 171 label whatever its own proportions are.
    m_imScenario->setScaledContents(true);
    row->addWidget(m_meDesc, 1);
    row->addWidget(m_imScenario, 0, Qt::AlignTop);
    layout->addWidget(pnlScenario, 1);
    m_pcMissions->addTab(m_tsDescription, QStringLiteral("Opis służby"));
}

void TScenarioBrowser::createDetailsPage()
{
    m_tsDetails = new QWidget(m_pcMissions);
    m_tsDetails->setObjectName(QStringLiteral("tsDetails"));
    auto *layout = new QVBoxLayout(m_tsDetails);
    m_meTimetable = memo(QStringLiteral("meTimetable"), true, m_tsDetails);
    layout->addWidget(m_meTimetable, 1);

    m_sbAttachments = new QScrollArea(m_tsDetails);
    m_sbAttachments->setObjectName(QStringLiteral("sbAttachments"));
    m_sbAttachments->setFrameShape(QFrame::NoFrame);
    m_sbAttachments->setWidgetResizable(true);
    m_sbAttachments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(m_sbAttachments);
    m_attachmentsLayout = new QVBoxLayout(content);
    m_attachmentsLayout->setContentsMargins(0, 0, 0, 0);
    m_attachmentsLayout->setSpacing(0);
    // The stretch keeps the buttons at the top. FillAttachments removes it with the old buttons
    // and has to add it again after the new ones.
    m_attachmentsLayout->addStretch(1);
    m_sbAttachments->setWidget(content);
    // With no attachments the area takes no height; FillAttachments sets the height by their
    // number.
    m_sbAttachments->setFixedHeight(0);
    layout->addWidget(m_sbAttachments);
    m_pcMissions->addTab(m_tsDetails, QStringLiteral("Rozkład jazdy"));
}

void TScenarioBrowser::createWeatherPage()
{
    m_tsWeather = new QWidget(m_pcMissions);
    m_tsWeather->setObjectName(QStringLiteral("tsWeather"));
    auto *grid = new QGridLayout(m_tsWeather);
    const QDateTime now = m_clock();

    m_dtTime = new QTimeEdit(m_tsWeather);
    m_dtTime->setObjectName(QStringLiteral("dtTime"));
    m_dtTime->setDisplayFormat(QStringLiteral("HH:mm"));
    m_dtTime->setTime(QTime(10, 30));
    m_actCurrentTime = new QAction(QStringLiteral("Bieżący czas"), m_tsWeather);
    m_actCurrentTime->setObjectName(QStringLiteral("actCurrentTime"));
    connect(m_actCurrentTime, &QAction::triggered, this, &TScenarioBrowser::actCurrentTimeExecute);
    grid->addWidget(namedLabel("lbTime", QStringLiteral("Godzina:"), m_tsWeather), 0, 0);
    grid->addWidget(m_dtTime, 0, 1);
    grid->addWidget(actionButton(m_actCurrentTime, QStringLiteral("btnCurrentTime"), m_tsWeather), 0, 2, Qt::AlignLeft);

    m_seDay = new QSpinBox(m_tsWeather);
    m_seDay->setObjectName(QStringLiteral("seDay"));
    m_seDay->setRange(1, 365);
    // The last day of a leap year is number 366, which is outside the box's range, so it becomes
    // 365.
    m_seDay->setValue(std::min(now.date().dayOfYear(), 365));
    m_cbSeason = new QComboBox(m_tsWeather);
    m_cbSeason->setObjectName(QStringLiteral("cbSeason"));
    m_cbSeason->addItems(TScenarioView::SeasonItems());
    m_cbSeason->setCurrentIndex(0);
    // The activated signal comes only from the user's choice, so the index set by seDayChange does
    // not lead back into cbSeasonChange.
    connect(m_cbSeason, &QComboBox::activated, this, &TScenarioBrowser::cbSeasonChange);
    connect(m_seDay, &QSpinBox::valueChanged, this, &TScenarioBrowser::seDayChange);
    grid->addWidget(namedLabel("lbDay", QStringLiteral("Dzień w roku:"), m_tsWeather), 1, 0);
    grid->addWidget(m_seDay, 1, 1);
    grid->addWidget(m_cbSeason, 1, 2);

    m_tbTemperature = trackBar(QStringLiteral("tbTemperature"), -15, 45, 15, m_tsWeather);
    m_lbTemperature = new QLabel(TScenarioView::TemperatureText(m_tbTemperature->value()), m_tsWeather);
    m_lbTemperature->setObjectName(QStringLiteral("lbTemperature"));
    // Reserves the width of a reading at the low end of the slider, so that the slider does not
    // change its length as the text changes.
    m_lbTemperature->setMinimumWidth(m_lbTemperature->fontMetrics().horizontalAdvance(QStringLiteral("-15°C ")));
    connect(m_tbTemperature, &QSlider::valueChanged, this, &TScenarioBrowser::ConfigChange);
    auto *temperature = new QHBoxLayout;
    temperature->addWidget(m_tbTemperature, 1);
    temperature->addWidget(m_lbTemperature);
    grid->addWidget(namedLabel("lbTemperatureCaption", QStringLiteral("Temperatura"), m_tsWeather), 2, 0);
    grid->addLayout(temperature, 2, 1, 1, 2);

    m_tbFog = trackBar(QStringLiteral("tbFog"), 10, 2500, 2000, m_tsWeather);
    connect(m_tbFog, &QSlider::valueChanged, this, &TScenarioBrowser::ConfigChange);
    auto *fog = new QHBoxLayout;
    // The captions put good visibility at the low end of the slider: position 10 is the best and
    // 2500 the worst. The value handed out by Choices is this slider position.
    fog->addWidget(namedLabel("lbFogGood", QStringLiteral("Dobra"), m_tsWeather));
    fog->addWidget(m_tbFog, 1);
    fog->addWidget(namedLabel("lbFogBad", QStringLiteral("Zła"), m_tsWeather));
    grid->addWidget(namedLabel("lbFog", QStringLiteral("Widoczność"), m_tsWeather), 3, 0);
    grid->addLayout(fog, 3, 1, 1, 2);

    m_cbOvercast = new QComboBox(m_tsWeather);
    m_cbOvercast->setObjectName(QStringLiteral("cbOvercast"));
    m_cbOvercast->addItems(TScenarioView::OvercastItems());
    m_cbOvercast->setCurrentIndex(TScenarioView::OvercastIndex(0));
    // As with the season box, only the user's choice runs the handler. Setting the index in
    // ApplyScenarioWeather therefore does not write to the scenario.
    connect(m_cbOvercast, &QComboBox::activated, this, &TScenarioBrowser::cbOvercastChange);
    grid->addWidget(namedLabel("lbOvercast", QStringLiteral("Zachmurzenie / opady"), m_tsWeather), 4, 0);
    grid->addWidget(m_cbOvercast, 4, 1, 1, 2);

    m_actRestoreWeather = new QAction(QStringLiteral("Przywróć domyślną pogodę"), m_tsWeather);
    m_actRestoreWeather->setObjectName(QStringLiteral("actRestoreWeather"));
    // There is nothing to restore until a scenario is chosen; actRestoreWeatherUpdate enables the
    // action then.
    m_actRestoreWeather->setEnabled(false);
    connect(m_actRestoreWeather, &QAction::triggered, this, &TScenarioBrowser::actRestoreWeatherExecute);
    grid->addWidget(actionButton(m_actRestoreWeather, QStringLiteral("btnRestoreWeather"), m_tsWeather), 5, 0, 1, 3,
                    Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(6, 1);
    m_pcMissions->addTab(m_tsWeather, QStringLiteral("Pogoda"));
}

void TScenarioBrowser::createInfoPage()
{
    m_tsInfo = new QWidget(m_pcMissions);
    m_tsInfo->setObjectName(QStringLiteral("tsInfo"));
    auto *layout = new QVBoxLayout(m_tsInfo);
    layout->addWidget(namedLabel("lbInfo", QStringLiteral("Błędy w scenariuszu:"), m_tsInfo));
    auto *splitter = new QSplitter(Qt::Vertical, m_tsInfo);
    splitter->setObjectName(QStringLiteral("splInfo"));
    // Neither the messages nor the optional elements can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    m_meInfo = memo(QStringLiteral("meInfo"), true, splitter);
    m_meInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    splitter->addWidget(m_meInfo);

    m_pnlOptional = new QWidget(splitter);
    m_pnlOptional->setObjectName(QStringLiteral("pnlOptional"));
    auto *optional = new QVBoxLayout(m_pnlOptional);
    optional->setContentsMargins(0, 0, 0, 0);
    m_lbOptional = new QLabel(QStringLiteral("Elementy opcjonalne:"), m_pnlOptional);
    m_lbOptional->setObjectName(QStringLiteral("lbOptional"));
    m_clOptional = new QListWidget(m_pnlOptional);
    m_clOptional->setObjectName(QStringLiteral("clOptional"));
    TListControls::ToggleOnClick(m_clOptional);
    optional->addWidget(m_lbOptional);
    optional->addWidget(m_clOptional, 1);
    splitter->addWidget(m_pnlOptional);
    layout->addWidget(splitter, 1);
    m_pcMissions->addTab(m_tsInfo, QStringLiteral("Informacje"));
}

// Follows the current tree node, so it is nullptr on a group, while m_scn still points to the
// scenario last shown.
TScenario *TScenarioBrowser::SelectedScenario() const { return scenarioOf(m_tvSCN->currentItem()); }

// Copies the planned nodes below the parent in their order, descending until a node has no
// children. An item keeps only a plain pointer to its scenario and does not own it, so the
// scenarios must outlive the items that show them.
void TScenarioBrowser::addNodes(QTreeWidgetItem *parent, const std::vector<TScenarioNode> &nodes)
{
    for (const TScenarioNode &node : nodes) {
        auto *item = new QTreeWidgetItem(parent, {node.Text});
        item->setData(0, ScenarioRole, QVariant::fromValue(static_cast<void *>(node.Scenario)));
        addNodes(item, node.Children);
    }
}

// Rebuilds the tree from the stored setting and the loaded scenarios, then selects the node the
// plan names. Painting is off meanwhile, so the user does not see the intermediate states.
void TScenarioBrowser::ScenariosList()
{
    const bool hideArchival = m_settings.State().check(HideArchival);
    const TScenarioTree plan = TScenarioView::PlanTree(m_data.Scenarios, hideArchival, m_util.InitSCN);
    m_tvSCN->setUpdatesEnabled(false);
    {
        // Holds back currentItemChanged, so that no scenario is shown from a half-built tree. The
        // block must end before the selection below, which relies on that signal to fill the
        // pages.
        const QSignalBlocker blocker(m_tvSCN);
        m_tvSCN->clear();
        addNodes(m_tvSCN->invisibleRootItem(), plan.Nodes);
    }
    QTreeWidgetItem *selected = nullptr;
    // The plan gives the selection as a path of indexes, one for each level: {2, 0, 1} means the
    // third top item, its first child, and the second child of that. An empty path leaves the tree
    // without a selection.
    for (int i = 0; i < int(plan.Selected.size()); ++i) {
        const int index = plan.Selected[i];
        selected = i == 0 ? m_tvSCN->topLevelItem(index) : selected->child(index);
    }
    if (selected)
        m_tvSCN->setCurrentItem(selected); // shows the scenario through tvSCNChange
    if (m_tvSCN->topLevelItemCount() > 0)
        m_tvSCN->setFocus();
    m_tvSCN->setUpdatesEnabled(true);
    // Needed here as well because the clearing was done with signals blocked: if nothing was
    // selected afterwards, no handler has updated the action.
    actRestoreWeatherUpdate();
}

// Handles both kinds of node. A scenario is shown unless it is on the pages already; a group is
// opened down to its first child if automatic expanding is on, and otherwise leaves the pages
// unchanged.
void TScenarioBrowser::tvSCNChange(QObject *sender)
{
    QTreeWidgetItem *item = m_tvSCN->currentItem();
    if (!item)
        return;
    TScenario *scn = scenarioOf(item);
    if (!scn) {
        if (!m_settings.State().check(AutoExpand) || item->childCount() == 0)
            return;
        // Everything is closed first, then the path from this item up to the root is opened, which
        // leaves a single open branch.
        m_tvSCN->collapseAll();
        for (QTreeWidgetItem *open = item; open; open = open->parent())
            open->setExpanded(true);
        // A nested group repeats the step: choosing A, which holds B, which holds scenario S,
        // selects B and then S. The descent ends at a scenario or at a group without children. The
        // nested call has done the showing, hence the return.
        m_tvSCN->setCurrentItem(item->child(0)); // runs this handler for the child
        return;
    }
    // A sender bearing the name of the chOnlyForDriving control forces the same scenario through
    // ShowScenario again, and with it through OnFillTrains. The tree itself or a null sender does
    // not.
    const bool refresh = sender && sender->objectName() == ControlName(TCtl::chOnlyForDriving);
    // Returning to the shown scenario, for instance from a group, keeps the weather and optional
    // elements the user has set, which ShowScenario would overwrite.
    if (scn == m_scn && !refresh)
        return;
    // The order matters: ShowScenario may parse and write to the log, ShowScenarioInfo then
    // collects the lines, and UpdateInfoTab decides from their number and the filled list whether
    // the tab is seen.
    ShowScenario(scn);
    ShowScenarioInfo(m_scn);
    UpdateInfoTab();
}

// Fills the pages from the scenario, parsing it on first use. A standard exception ends the
// filling at the step that threw, so later steps such as the weather are left out, but
// scenarioShown is emitted in either case. The messages and the tab's visibility are left to the
// caller on success.
void TScenarioBrowser::ShowScenario(TScenario *scn)
{
    if (!scn)
        return;
    // Set before the steps that may throw, so that the catch block and later overcast changes
    // refer to this scenario.
    m_scn = scn;
    TUtil &util = m_util;
    try {
        if (!scn->IsParsed())
            TScenarioReader::ParseScenario(m_util.Context(), m_data, *scn);
        util.LogAdd(QStringLiteral("-> ") + util.LabelStr(LOG_LOAD_SCN) + u' ' + scn->Name);
        FillAttachments(*scn);
        FillOptional(*scn);
        if (scn->Image.isEmpty())
            m_imScenario->clear();
        else
            LoadScenarioPicture(scn->Image);
        m_meDesc->setPlainText(scn->Desc.join(u'\n'));
        // The callback is optional. Calling an empty std::function would throw, and the catch
        // block below would then skip the weather.
        if (OnFillTrains)
            OnFillTrains(scn);
        ApplyScenarioWeather(scn);
    } catch (const std::exception &e) {
        // Logged before the messages are collected, because InfoLines is given the log to read.
        util.LogAdd(QString::fromUtf8(e.what()));
        ShowScenarioInfo(m_scn);
    }
    Q_EMIT scenarioShown(scn);
}

void TScenarioBrowser::FillAttachments(const TScenario &scn)
{
    // takeAt hands over the layout item but not its widget, so both are deleted. The stretch has
    // no widget, and deleting a null pointer does nothing. The loop ends when the layout is empty
    // and takeAt gives nullptr.
    while (QLayoutItem *item = m_attachmentsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget *content = m_sbAttachments->widget();
    for (int i = 0; i < int(scn.Files.size()); ++i) {
        const TAttachment attachment = TScenarioView::ParseAttachment(scn.Files[i]);
        auto *button = new QPushButton(attachment.Caption, content);
        button->setObjectName(QStringLiteral("btnAttachment%1").arg(i));
        button->setToolTip(attachment.Path);
        button->setFixedHeight(AttachmentHeight);
        // The path is copied into the handler because the attachment exists only for this pass of
        // the loop, while the button may be clicked much later.
        connect(button, &QPushButton::clicked, this, [this, path = attachment.Path] { m_util.OpenFile(path); });
        m_attachmentsLayout->addWidget(button);
    }
    m_attachmentsLayout->addStretch(1);
    // The area grows with the buttons up to a limit and scrolls beyond it: three attachments take
    // 75 pixels, six take 100 and none take 0.
    m_sbAttachments->setFixedHeight(std::min(AttachmentHeight * int(scn.Files.size()), AttachmentsMaxHeight));
}

// Replaces the list with the scenario's includes, so ticks made for the scenario shown before are
// lost.
void TScenarioBrowser::FillOptional(const TScenario &scn)
{
    m_clOptional->clear();
    for (const TInclude &include : scn.Includes) {
        // Terrain is not offered as a choice, and so it does not appear in Choices either.
        if (include.Kind == itTerrain)
            continue;
        auto *item = new QListWidgetItem(TScenarioView::OptionalItemText(include), m_clOptional);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Only the kind enabled by default starts ticked; the user may then change it.
        item->setCheckState(include.Kind == itDefEnabled ? Qt::Checked : Qt::Unchecked);
        // The item carries its own copy of the include, so Choices can return it without going
        // back to the scenario.
        item->setData(IncludeRole, QVariant::fromValue(include));
    }
    // This only turns the panel on. Hiding it is left to UpdateInfoTab, which counts the list
    // items rather than the includes.
    if (!scn.Includes.empty()) {
        m_pnlOptional->setVisible(true);
        m_lbOptional->setVisible(true);
        m_clOptional->setVisible(true);
    }
}

// Shows the messages for the scenario and records their number for UpdateInfoTab, which therefore
// has to be called afterwards. A null scenario leaves the memo empty and the count at zero.
void TScenarioBrowser::ShowScenarioInfo(TScenario *scn)
{
    m_meInfo->clear();
    m_infoLines = 0;
    if (!scn)
        return;
    const QStringList lines = TScenarioView::InfoLines(m_util.Messages(), m_util.Log(), *scn);
    m_infoLines = int(lines.size());
    m_meInfo->setPlainText(lines.join(u'\n'));
}

// The tab is seen when it has something to tell: three messages without optional elements show it
// with the memo alone, two elements without messages show it with the panel, and neither hides it.
void TScenarioBrowser::UpdateInfoTab()
{
    const bool optional = m_clOptional->count() > 0;
    m_pnlOptional->setVisible(optional);
    m_lbOptional->setVisible(optional);
    m_clOptional->setVisible(optional);
    m_pcMissions->setTabVisible(m_pcMissions->indexOf(m_tsInfo), m_infoLines > 0 || optional);
}

// Puts the scenario's start values into the widgets, over whatever the user has set there. It
// serves both the first showing and the restore action; a null scenario changes nothing.
void TScenarioBrowser::ApplyScenarioWeather(TScenario *scn)
{
    if (!scn)
        return;
    const TStartChoices shown = TStartChoices::FromScenario(*scn, m_clock().date());
    // A changed day also moves the season box through seDayChange. The box and the sliders hold
    // values to their ranges, so a temperature of 50 would be shown as 45.
    m_seDay->setValue(shown.Day);
    m_tbTemperature->setValue(shown.Temperature);
    m_tbFog->setValue(shown.FogPosition);
    m_cbOvercast->setCurrentIndex(TScenarioView::OvercastIndex(scn->Config.Overcast));
    m_dtTime->setTime(shown.Time);
}

void TScenarioBrowser::LoadScenarioPicture(const QString &name)
{
    TUtil &util = m_util;
    const QString path = util.Path(QStringLiteral("scenery\\images\\") + name);
    // A picture that is named but not present just leaves the label empty, without a log entry.
    if (!QFileInfo(path).isFile()) {
        m_imScenario->clear();
        return;
    }
    QImageReader reader(path, "jpeg");
    reader.setAutoDetectImageFormat(false); // pictures are JPEG whatever their name says
    const QImage image = reader.read();
    if (image.isNull()) {
        util.LogAdd(util.LabelStr(LOG_SCN_MINI_LOAD_FAULT) + u' ' + name);
        return;
    }
    m_imScenario->setPixmap(QPixmap::fromImage(image));
}

// Gathers what the user has set at the moment of the call. Optional elements come in list order
// and only if ticked. Overcast is not set here because cbOvercastChange has already stored it in
// the scenario.
TStartChoices TScenarioBrowser::Choices() const
{
    TStartChoices choices;
    choices.FogPosition = m_tbFog->value();
    choices.Day = m_seDay->value();
    choices.Temperature = m_tbTemperature->value();
    choices.Time = m_dtTime->time();
    for (int i = 0; i < m_clOptional->count(); ++i) {
        const QListWidgetItem *item = m_clOptional->item(i);
        if (item->checkState() == Qt::Checked)
            choices.CheckedOptional.push_back(item->data(IncludeRole).value<TInclude>());
    }
    return choices;
}

// Makes the action and the check box mirror the stored setting. Their signals are blocked so that
// this update is not announced as a change.
void TScenarioBrowser::SyncHideArchival()
{
    const bool checked = m_settings.State().check(HideArchival);
    const QSignalBlocker actionBlocker(m_actHideArchival);
    const QSignalBlocker boxBlocker(m_chHideArchival);
    m_actHideArchival->setChecked(checked);
    m_chHideArchival->setChecked(checked);
}

// The setting is stored first because ScenariosList reads it from there and not from the argument.
// The sync brings the other of the two controls in line with the one that was clicked.
void TScenarioBrowser::actHideArchivalExecute(bool checked)
{
    m_settings.State().setCheck(HideArchival, checked);
    SyncHideArchival();
    ScenariosList();
}

// Parses every scenario again, including those parsed before. The scenario objects stay the same,
// so the pointers in the tree remain valid and the tree is not rebuilt.
void TScenarioBrowser::actReloadScenariosExecute()
{
    for (const auto &scn : m_data.Scenarios)
        TScenarioReader::ParseScenario(m_util.Context(), m_data, *scn);
    Q_EMIT scenariosReloaded();
    // The pages are refreshed directly, since tvSCNChange would return at once for a scenario that
    // is already shown. With a group or nothing selected they are left as they are.
    if (TScenario *scn = SelectedScenario()) {
        ShowScenario(scn);
        ShowScenarioInfo(scn);
        UpdateInfoTab();
    }
}

void TScenarioBrowser::actOpenScenarioDirExecute()
{
    // Does nothing on a group, which has no file whose folder could be opened.
    if (const TScenario *scn = SelectedScenario())
        m_util.Desktop().ExploreFolder(QDir::toNativeSeparators(QFileInfo(scn->Path).absolutePath()));
}

// On a group the argument is nullptr, which ApplyScenarioWeather ignores.
void TScenarioBrowser::actRestoreWeatherExecute() { ApplyScenarioWeather(SelectedScenario()); }

void TScenarioBrowser::actRestoreWeatherUpdate() { m_actRestoreWeather->setEnabled(ScenarioSelected()); }

void TScenarioBrowser::actCurrentTimeExecute()
{
    const QTime now = m_clock().time();
    // Seconds are dropped, as the box shows only hours and minutes: 14:07:52 becomes 14:07:00.
    m_dtTime->setTime(QTime(now.hour(), now.minute()));
}

void TScenarioBrowser::cbSeasonChange(int index)
{
    const int day = TScenarioView::SeasonDay(index, m_clock().date());
    // A result of zero or less means there is no day to set, and the day box keeps its value.
    // Otherwise the new day runs seDayChange, which sets the season box to match.
    if (day > 0)
        m_seDay->setValue(day);
}

// Moves the season box after the day without running cbSeasonChange, so a day typed by the user is
// not replaced by the one that stands for its season. A negative index leaves the box alone.
void TScenarioBrowser::seDayChange(int day)
{
    const int index = TScenarioView::SeasonIndex(day);
    if (index < 0)
        return;
    const QSignalBlocker blocker(m_cbSeason);
    m_cbSeason->setCurrentIndex(index);
}

// Serves both the temperature and the fog slider, so it takes no value and reads the temperature
// from its own slider.
void TScenarioBrowser::ConfigChange()
{
    m_lbTemperature->setText(TScenarioView::TemperatureText(m_tbTemperature->value()));
}

// Writes to the scenario last shown, even while a group is the current node. The value stays with
// that scenario when another is chosen.
void TScenarioBrowser::cbOvercastChange(int index)
{
    if (m_scn)
        m_scn->Config.Overcast = TScenarioView::OvercastValue(index);
}
