/*
 * Lets the user edit lists of model names, one rule per row, and write them to a file. FormShow
 * loads the rules into m_rules and fills the widgets; from then on the edits change m_rules and
 * rebuild the list and the name buttons from it. Row numbers in the list are indexes into m_rules,
 * so the two must be kept in step. RefreshRuleList blocks the list's signals, which is why a
 * ShowRuleButtons call follows it wherever it is used. Removing a name runs through an action and
 * a short timer, as the clicked button is itself deleted in the rebuild.
 */
#include "ui/editor/TfrmRules.h"

#include "ui/browsers/TCatalogueBrowser.h"

#include "core/TData.h"
#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "trainsets/TCatalogueView.h"
#include "trainsets/TTexRules.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Height of a list row in pixels; the list's minimum height is eight of them, 160.
constexpr int RowHeight = 20;

// Makes a button that stands for an action: a click triggers it, and the button's enabled state
// follows the action's. The caption is copied once and doesn't follow later changes.
QPushButton *actionButton(QAction *action, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, push buttons are otherwise auto-default and Enter could press one.
    button->setAutoDefault(false);
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The button is the context object, so the connection ends with it and the lambda can't touch
    // a deleted button.
    QObject::connect(action, &QAction::changed, button, [action, button] { button->setEnabled(action->isEnabled()); });
    return button;
}

} // namespace

TfrmRules::TfrmRules(TUtil &util, const TData &data, const TCatalogueBrowser &catalogue, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_util(util)
    , m_data(data)
    , m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmRules"));
    setWindowTitle(QStringLiteral("Reguły losowania tekstur"));
    setModal(true);
    QFont segoe(QStringLiteral("Segoe UI"));
    segoe.setPixelSize(12);
    setFont(segoe);

    m_actAdd = new QAction(QStringLiteral("Dodaj do reguły"), this);
    m_actAdd->setObjectName(QStringLiteral("actAdd"));
    m_actSave = new QAction(QStringLiteral("Zapisz reguły"), this);
    m_actSave->setObjectName(QStringLiteral("actSave"));
    // Shared by all the name buttons; its text serves as their tooltip.
    m_actButtonClick = new QAction(QStringLiteral("-"), this);
    m_actButtonClick->setObjectName(QStringLiteral("actButtonClick"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(1);

    m_lbRules = new QListWidget(this);
    m_lbRules->setObjectName(QStringLiteral("lbRules"));
    m_lbRules->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lbRules->setUniformItemSizes(true);
    m_lbRules->setMinimumSize(480, 8 * RowHeight);

    m_pnlButtons = new QWidget(this);
    m_pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    m_sbButtons = new QScrollArea(m_pnlButtons);
    m_sbButtons->setObjectName(QStringLiteral("sbButtons"));
    m_sbButtons->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sbButtons->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_sbButtons->setWidgetResizable(true);
    m_buttonsBox = new QWidget(m_sbButtons);
    m_buttonsBox->setObjectName(QStringLiteral("sbButtonsContents"));
    auto *buttonsRow = new QHBoxLayout(m_buttonsBox);
    buttonsRow->setContentsMargins(4, 4, 4, 4);
    buttonsRow->setSpacing(4);
    // The stretch stays the last item of the row and pushes the buttons to the left;
    // ShowRuleButtons inserts in front of it.
    buttonsRow->addStretch(1);
    m_sbButtons->setWidget(m_buttonsBox);
    // Room for a row of buttons and the scroll bar under it.
    m_sbButtons->setFixedHeight(QPushButton().sizeHint().height() + 12
                                + m_sbButtons->horizontalScrollBar()->sizeHint().height());
    auto *buttonsLayout = new QVBoxLayout(m_pnlButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addWidget(m_sbButtons);

    auto *pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    m_cbTypes = new QComboBox(pnlBottom);
    m_cbTypes->setObjectName(QStringLiteral("cbTypes"));
    m_cbTypes->setMaxVisibleItems(16);
    m_cbModels = new QComboBox(pnlBottom);
    m_cbModels->setObjectName(QStringLiteral("cbModels"));
    m_cbModels->setMaxVisibleItems(16);
    // Category captions get longer in other languages; model names are the catalogue's own.
    m_cbTypes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbTypes->setMinimumContentsLength(18);
    m_cbModels->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbModels->setMinimumContentsLength(14);
    m_btnAdd = actionButton(m_actAdd, "btnAdd", pnlBottom);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_cbTypes, 1);
    bottom->addWidget(m_cbModels, 1);
    bottom->addWidget(m_btnAdd);

    m_btnSave = actionButton(m_actSave, "btnSave", this);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(m_btnSave);

    auto *layout = new QVBoxLayout(this);
    // The window takes the size its texts need (longer ones in other languages too) and is not resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_lbRules, 1);
    layout->addWidget(m_pnlButtons);
    layout->addWidget(pnlBottom);
    layout->addLayout(saveRow);

    connect(m_lbRules, &QListWidget::itemSelectionChanged, this, &TfrmRules::lbRulesClick);
    // This signal comes only from the user's choice, not from setCurrentIndex, so FormShow can
    // fill both boxes without cbTypesChange rebuilding the models. The models box uses
    // currentIndexChanged, which reports changes made by code too.
    connect(m_cbTypes, &QComboBox::activated, this, &TfrmRules::cbTypesChange);
    connect(m_cbModels, &QComboBox::currentIndexChanged, this, &TfrmRules::UpdateActions);
    connect(m_actAdd, &QAction::triggered, this, &TfrmRules::actAddExecute);
    connect(m_actSave, &QAction::triggered, this, &TfrmRules::actSaveExecute);
    connect(m_actButtonClick, &QAction::triggered, this, &TfrmRules::actButtonClickExecute);
    connect(m_timer, &QTimer::timeout, this, &TfrmRules::TimerTimer);

    UpdateActions();
    // The final size is needed before the window can be centred on the screen's free area.
    adjustSize();
    if (const QScreen *s = screen()) {
        QRect frame = rect();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmRules::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for example after being hidden. The rules are loaded
    // the first time only, so unsaved edits in the same object aren't overwritten.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmRules::FormShow()
{
    // The order matters: the list is built from the loaded rules, and the buttons from the row
    // selected in the list.
    LoadRules();
    RefreshRuleList();
    m_cbTypes->clear();
    m_cbTypes->addItems(m_catalogue.TypeItems());
    m_cbModels->clear();
    m_cbModels->addItems(m_catalogue.ModelItems());
    m_cbTypes->setCurrentIndex(m_cbTypes->count() > 0 ? 0 : -1);
    ShowRuleButtons();
    UpdateActions();
}

void TfrmRules::LoadRules()
{
    TTexRulesFile file;
    QString error;
    // A failed load is logged and the dialog carries on with whatever the file structure holds, at
    // the least with the empty row added below.
    if (!TTexRules::Load(m_util.Context(), file, &error))
        m_util.LogAdd(QStringLiteral("Błąd wczytywania reguł (peronik\\reguly.txt). Szczegóły błędu: ") + error, true);
    m_comments = file.Comments;
    m_rules.clear();
    for (const QStringList &rule : file.Rules)
        m_rules << TTexRules::SortedRule(rule);
    // The row in which a new rule is started, also when there is no file yet.
    m_rules << QStringList();
}

int TfrmRules::selectedRule() const
{
    const QListWidgetItem *item = m_lbRules->currentItem();
    // The current item may be unselected, as a Ctrl+click can do, so being current isn't enough.
    // Gives -1 when no rule is selected.
    return item && item->isSelected() ? m_lbRules->row(item) : -1;
}

void TfrmRules::RefreshRuleList()
{
    // Read before clear(), which loses the current row.
    const int selected = m_lbRules->currentRow();
    {
        // Without the blocker, clearing and selecting would call lbRulesClick and rebuild the
        // buttons in the middle of the refill.
        const QSignalBlocker blocker(m_lbRules);
        m_lbRules->clear();
        for (const QStringList &rule : m_rules) {
            QString row;
            for (const QString &name : rule)
                row += u' ' + name;
            auto *item = new QListWidgetItem(row, m_lbRules);
            item->setSizeHint(QSize(0, RowHeight));
        }
        if (m_lbRules->count() > 0)
            m_lbRules->setCurrentRow(selected >= 0 && selected < m_lbRules->count() ? selected : 0);
    }
    UpdateActions();
}

void TfrmRules::ShowRuleButtons()
{
    m_buttonsBox->setUpdatesEnabled(false);
    auto *row = static_cast<QHBoxLayout *>(m_buttonsBox->layout());
    // Gathered into a list first, then deleted at once and not later. This must therefore not run
    // inside the click of one of these buttons.
    const QList<QPushButton *> old = m_buttonsBox->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton *button : old)
        delete button;
    const int r = selectedRule();
    if (r >= 0 && r < m_rules.size()) {
        for (const QString &name : m_rules[r]) {
            // The old buttons are gone by now, so the count of children numbers the new ones from
            // 0: btn0, btn1 and so on.
            const int count = int(m_buttonsBox->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size());
            auto *button = new QPushButton(name.toUpper(), m_buttonsBox);
            button->setObjectName(QStringLiteral("btn") + QString::number(count));
            button->setAutoDefault(false);
            button->setToolTip(m_actButtonClick->text());
            // The caption's width and a little, at least 50, and never less than the style needs for it.
            button->setFixedWidth(std::max({button->fontMetrics().horizontalAdvance(button->text()) + 10, 50,
                                            button->sizeHint().width()}));
            row->insertWidget(row->count() - 1, button);
            connect(button, &QPushButton::clicked, this, [this, button] {
                // The action doesn't tell which button triggered it, so the button is noted first
                // for actButtonClickExecute to pick up.
                m_clickedButton = button;
                m_actButtonClick->trigger();
            });
        }
    }
    m_buttonsBox->setUpdatesEnabled(true);
}

void TfrmRules::lbRulesClick()
{
    ShowRuleButtons();
    UpdateActions();
}

void TfrmRules::cbTypesChange()
{
    m_cbModels->clear();
    m_cbModels->addItems(
        TCatalogueView::ModelNames(m_data.Textures, m_cbTypes->currentIndex(), m_catalogue.ArchivalHidden()));
    m_cbModels->setCurrentIndex(m_cbModels->count() > 0 ? 0 : -1);
    UpdateActions();
}

void TfrmRules::UpdateActions()
{
    // Adding takes both a selected rule and a chosen model. The button follows by itself through
    // the connection made in actionButton.
    m_actAdd->setEnabled(selectedRule() >= 0 && m_cbModels->currentIndex() >= 0);
}

void TfrmRules::actAddExecute()
{
    const int r = selectedRule();
    // Both indexes are checked again, as this method is public and can be called without the
    // action being enabled.
    if (r < 0 || m_cbModels->currentIndex() < 0)
        return;
    // Changes the rule in memory; the file stays as it is until actSaveExecute.
    if (!TTexRules::AddName(m_rules[r], m_cbModels->currentText())) {
        m_util.Desktop().ShowMessage(QStringLiteral("Taki pojazd jest już w tej regule."));
        return;
    }
    RefreshRuleList();
    ShowRuleButtons();
}

void TfrmRules::actButtonClickExecute()
{
    QPushButton *button = m_clickedButton;
    // Cleared before the question, so that a refusal leaves no old button behind for the next
    // call.
    m_clickedButton = nullptr;
    if (!button || !m_util.Ask(QStringLiteral("Usunąć wybrany element reguły?")))
        return;
    // The caption is in upper case, so that is the form RemoveElement receives. A copy is kept, as
    // the button won't outlive the rebuild.
    m_ruleElement = button->text();
    // The button that was clicked goes with its name, so the removal waits until the click is done.
    m_timer->start();
}

void TfrmRules::TimerTimer()
{
    // The timer repeats by default; stopping it first makes this run once for each confirmed
    // removal.
    m_timer->stop();
    // The rule is the one selected when the timer fires, about a millisecond after the
    // confirmation.
    TTexRules::RemoveElement(m_rules, selectedRule(), m_ruleElement);
    RefreshRuleList();
    ShowRuleButtons();
}

void TfrmRules::actSaveExecute()
{
    if (!m_util.Ask(QStringLiteral("Zapisać ustalone reguły?")))
        return;
    // The comment lines read by LoadRules go back along with the rules, or they would be lost from
    // the file. An empty result means success; after a failure the edits are still in memory and
    // saving can be tried again.
    const QString error = TTexRules::Save(m_util.Context(), TTexRulesFile{m_comments, m_rules});
    if (!error.isEmpty())
        m_util.LogAdd(m_util.LabelStr(CAP_CREATE_FILE_FAULT, TTexRules::RelativePath) + u' ' + error, true);
}
