/*
 * Lets the user look through the simulator's key bindings and change them. Create builds the
 * search row, the grid, three key lists and the buttons; Visit must come after it, as it reads the
 * bindings and fills the grid. Row i of the grid stands for Params[i] in the settings, and the
 * methods rely on that match. Selecting a row sets the lists, a choice in a list writes back to
 * the binding, and both refresh the separate keyboard window if it is open. Changes stay in memory
 * until the save action runs.
 */
#include "TKeyboardPage.h"

#include "ui/common/TLanguages.h"
#include "TfrmKeyboard.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Choices of the first list. A binding is matched to them by its exact text, so a key missing here
// leaves that list without a selection.
const char *const MainKeys[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "=", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
    "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "backspace", "[", "]", "\\\\",
    ";", "'", "enter", ",", ".", "/", "space", "pause", "insert", "delete", "home", "end", "num_/", "num_*",
    "num_-", "num_7", "num_8", "num_9", "num_+", "num_4", "num_5", "num_6", "num_1", "num_2", "num_3", "num_enter",
    "num_0", "num_.", "shift", "ctrl"};

// Rows of bindings that share their key combination with another one.
const QColor ConflictColour(110, 40, 40);

// Ties a button to an action: a click triggers it, and the button greys out with it. The caption
// is taken once, so a later change of the action's text does not reach the button.
QPushButton *actionButton(QAction *action, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    button->setEnabled(action->isEnabled());
    return button;
}

} // namespace

TKeyboardPage::TKeyboardPage(TUtil &util, TSettings &settings, QObject *parent)
    : QObject(parent), m_util(util), m_settings(settings)
{
}

QWidget *TKeyboardPage::Create(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("tsControl"));
    auto *layout = new QVBoxLayout(page);

    // The actions come first because the buttons below copy their text and state, and
    // UpdateActions needs them.
    m_actSearchKey = new QAction(QStringLiteral("Szukaj"), this);
    m_actSearchKey->setObjectName(QStringLiteral("actSearchKey"));
    connect(m_actSearchKey, &QAction::triggered, this, &TKeyboardPage::actSearchKeyExecute);
    m_actKeyboardView = new QAction(QStringLiteral("Wizualizacja klawiatury"), this);
    m_actKeyboardView->setObjectName(QStringLiteral("actKeyboardView"));
    connect(m_actKeyboardView, &QAction::triggered, this, &TKeyboardPage::actKeyboardViewExecute);
    m_actSaveKeyboard = new QAction(QStringLiteral("Zapisz ustawienia przycisków"), this);
    m_actSaveKeyboard->setObjectName(QStringLiteral("actSaveKeyboard"));
    connect(m_actSaveKeyboard, &QAction::triggered, this, &TKeyboardPage::actSaveKeyboardExecute);

    auto *search = new QWidget(page);
    search->setObjectName(QStringLiteral("pnlKeySearch"));
    auto *searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("Szukaj po opisie:"), search);
    caption->setObjectName(QStringLiteral("lbCaptionFind"));
    m_search = new QLineEdit(search);
    m_search->setObjectName(QStringLiteral("edSearchKey"));
    connect(m_search, &QLineEdit::textChanged, this, &TKeyboardPage::UpdateActions);
    // Enter takes the same way as the button, and a disabled action ignores the trigger.
    connect(m_search, &QLineEdit::returnPressed, m_actSearchKey, &QAction::trigger);
    auto *find = actionButton(m_actSearchKey, search);
    find->setObjectName(QStringLiteral("btnSearchKey"));
    searchRow->addWidget(caption);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(find);
    layout->addWidget(search);

    m_grid = new QTableWidget(0, 4, page);
    m_grid->setObjectName(QStringLiteral("KeysGrid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not typed into; bindings change through the three lists, which offer known names.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // The two modifier columns are a little wider than 73 and 69 pixels, so their headers show whole.
    const int widths[] = {98, 88, 88, 480};
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Selection changes cover the arrow keys and the search. The click is connected as well,
    // because clicking the row already selected changes no selection but should still show its
    // keys again.
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &TKeyboardPage::KeysGridClick);
    connect(m_grid, &QTableWidget::cellClicked, this, &TKeyboardPage::KeysGridClick);
    layout->addWidget(m_grid, 1);

    auto *edit = new QWidget(page);
    edit->setObjectName(QStringLiteral("pnlKeyEdit"));
    auto *editRow = new QHBoxLayout(edit);
    editRow->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 3; ++k) {
        auto *combo = new QComboBox(edit);
        combo->setObjectName(QStringLiteral("cbKey%1").arg(k + 1));
        if (k == 0) {
            for (const char *name : MainKeys)
                combo->addItem(QString::fromLatin1(name));
        } else {
            // The empty first entry means no modifier, so a user can take shift or ctrl away
            // again.
            combo->addItems({QString(), QStringLiteral("shift"), QStringLiteral("ctrl")});
        }
        combo->setMinimumWidth(k == 0 ? 110 : 80);
        // Only the user's choice changes the binding; showing a binding sets the lists quietly.
        connect(combo, &QComboBox::activated, this, [this, k] { cbKeyChange(k); });
        m_keys[k] = combo;
        editRow->addWidget(combo);
    }
    editRow->addStretch(1);
    auto *view = actionButton(m_actKeyboardView, edit);
    view->setObjectName(QStringLiteral("btnKeyboardView"));
    editRow->addWidget(view);
    layout->addWidget(edit);

    auto *save = actionButton(m_actSaveKeyboard, page);
    save->setObjectName(QStringLiteral("btnSaveKeyboard"));
    layout->addWidget(save);
    // The grid is still empty, so the lists and the keyboard view start disabled until Visit
    // brings bindings.
    UpdateActions();
    return page;
}

void TKeyboardPage::Visit()
{
    m_settings.ReadKeyboard();
    FillKeysGrid();
}

void TKeyboardPage::FillKeysGrid()
{
    const QList<TKeyParam> &params = m_settings.Keyboard.Params;
    m_grid->setUpdatesEnabled(false);
    {
        // Keeps the grid quiet while rows are replaced; otherwise selecting the first row would
        // call KeysGridClick halfway through. That call is made up for at the end, when rows,
        // colours and lists agree.
        const QSignalBlocker blocker(m_grid);
        m_grid->clearContents();
        m_grid->setRowCount(int(params.size()));
        m_grid->setHorizontalHeaderLabels({m_util.LabelStr(LAB_KEY1), m_util.LabelStr(LAB_KEY2),
                                           m_util.LabelStr(LAB_KEY3), m_util.LabelStr(LAB_KEY_DESC)});
        for (int i = 0; i < params.size(); ++i) {
            const TKeyParam &p = params[i];
            const QString cells[] = {p.Key, p.Key2, p.Key3, TKeyboardBindings::ShownDesc(p)};
            for (int c = 0; c < 4; ++c)
                m_grid->setItem(i, c, new QTableWidgetItem(cells[c]));
        }
        if (!params.isEmpty())
            m_grid->selectRow(0);
    }
    MarkConflicts();
    m_grid->setUpdatesEnabled(true);
    UpdateActions();
    if (!params.isEmpty())
        KeysGridClick();
}

// Goes over the whole grid, not just the edited row, since one change can create or end a clash in
// other rows too. If a binding clashes with two others, its tool tip lists both names separated by
// a comma.
void TKeyboardPage::MarkConflicts()
{
    const TKeyboardBindings &keyboard = m_settings.Keyboard;
    for (int i = 0; i < m_grid->rowCount() && i < keyboard.Params.size(); ++i) {
        QStringList others;
        for (const int k : keyboard.Conflicts(i))
            others << keyboard.Params[k].Name;
        const QString hint = others.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Ta sama kombinacja klawiszy co: ") + others.join(QStringLiteral(", "));
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem *item = m_grid->item(i, c);
            // The empty brush takes away the colour of a clash that no longer exists.
            item->setBackground(others.isEmpty() ? QBrush() : QBrush(ConflictColour));
            item->setToolTip(hint);
        }
    }
}

// Prefers the selected row and falls back to the current one when nothing is selected. Gives -1
// for no row or one past the bindings, so with 5 bindings rows 0 to 4 are accepted; callers must
// check before indexing.
int TKeyboardPage::SelectedBinding() const
{
    const QList<QTableWidgetItem *> selected = m_grid->selectedItems();
    const int row = selected.isEmpty() ? m_grid->currentRow() : selected.first()->row();
    return row >= 0 && row < m_settings.Keyboard.Params.size() ? row : -1;
}

void TKeyboardPage::KeysGridClick()
{
    const int i = SelectedBinding();
    if (i < 0)
        return;
    const TKeyParam &p = m_settings.Keyboard.Params[i];
    // The main key is trimmed because findText compares the whole text: "a" followed by a space
    // would not match the entry "a".
    const QString values[] = {p.Key.trimmed(), p.Key2, p.Key3};
    for (int k = 0; k < 3; ++k) {
        const QSignalBlocker blocker(m_keys[k]);
        // A name that is not in the list gives index -1 and an empty list, not a wrong key.
        m_keys[k]->setCurrentIndex(m_keys[k]->findText(values[k]));
    }
    RefreshKeyboardView();
}

// Writes the chosen name to the selected binding and its cell, then looks for clashes again. The
// column counts the same way in the lists, the fields and the grid: "ctrl" picked in the second
// list is column 1 and goes to Key2.
void TKeyboardPage::cbKeyChange(int column)
{
    const int i = SelectedBinding();
    if (i < 0 || m_keys[column]->currentIndex() < 0)
        return;
    TKeyParam &p = m_settings.Keyboard.Params[i];
    QString *fields[] = {&p.Key, &p.Key2, &p.Key3};
    *fields[column] = m_keys[column]->currentText();
    m_grid->item(i, column)->setText(*fields[column]);
    MarkConflicts();
    RefreshKeyboardView();
}

void TKeyboardPage::actSearchKeyExecute()
{
    // Same limit of two characters as in UpdateActions; keep both in step.
    if (m_search->text().size() < 2)
        return;
    const int found = m_settings.Keyboard.Find(m_search->text(), SelectedBinding());
    if (found < 0)
        return;
    // Selecting the row sends itemSelectionChanged, so the lists and the keyboard window follow
    // without a call here. Scrolling is needed for a hit outside the visible part.
    m_grid->selectRow(found);
    m_grid->scrollToItem(m_grid->item(found, 0));
}

// Looks the window up anew among the open top-level windows instead of keeping a pointer, which
// would go stale once the window is deleted. The cast guards against another widget with the same
// name.
TfrmKeyboard *TKeyboardPage::KeyboardWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmKeyboard"))
            if (auto *window = qobject_cast<TfrmKeyboard *>(w))
                return window;
    return nullptr;
}

void TKeyboardPage::actKeyboardViewExecute()
{
    // An open window is brought to the front, so a second one is not made.
    if (TfrmKeyboard *window = KeyboardWindow()) {
        window->show();
        window->raise();
        return;
    }
    // The window belongs to the application, not to this page: it stays until the user closes it.
    auto *window = new TfrmKeyboard();
    TUtil &util = m_settings.Util();
    if (util.Lang != QLatin1String("pl"))
        TLanguages::TranslateWindow(util, window, util.Lang);
    window->SetCombinationKeys([this](const QString &mode) { return m_settings.Keyboard.CombinationKeys(mode); });
    window->SetOnShowSelected([this] { KeysGridClick(); });
    window->show();
    // Hands the new window the keys of the present selection; until now it has not been told of
    // them.
    RefreshKeyboardView();
}

void TKeyboardPage::RefreshKeyboardView()
{
    TfrmKeyboard *window = KeyboardWindow();
    if (!window)
        return;
    // Takes the keys from the lists, so the picture matches what the user sees there. The clash is
    // passed on afterwards from the stored binding, with the main key trimmed as in the lists.
    window->ViewKeys(m_keys[0]->currentText(), m_keys[1]->currentText(), m_keys[2]->currentText());
    const int i = SelectedBinding();
    if (i >= 0 && !m_settings.Keyboard.Conflicts(i).isEmpty()) {
        const TKeyParam &p = m_settings.Keyboard.Params[i];
        window->ViewConflicts({p.Key.trimmed(), p.Key2, p.Key3});
    }
}

void TKeyboardPage::actSaveKeyboardExecute() { m_settings.SaveKeyboardSettings(); }

void TKeyboardPage::UpdateActions()
{
    if (!m_actSearchKey)
        return;
    // One character keeps the search disabled, two enable it. Runs on every change of the search
    // text and after the grid is filled, because the other controls depend on there being rows.
    m_actSearchKey->setEnabled(m_search->text().size() >= 2);
    const bool any = m_grid->rowCount() > 0;
    m_actKeyboardView->setEnabled(any);
    for (QComboBox *combo : m_keys)
        combo->setEnabled(any);
}
