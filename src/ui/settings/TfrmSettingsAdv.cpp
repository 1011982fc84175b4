/*
 * Builds the dialog's three pages in code and runs its log view, its bound controls and its bulk
 * tools. Controls made through the binder exchange their values with the settings state without a
 * handler here, while the check box for decoration trainsets is read and written by hand. Each
 * showing by the program brings the contents up to date and starts a timer that polls the log, and
 * hiding stops it. The tools act on the trainset the main window has selected at the moment they
 * run, and report a failed operation in a message.
 */
#include "TfrmSettingsAdv.h"

#include "TStateBinder.h"
#include "ui/common/TLanguages.h"

#include "core/TDesktop.h"
#include "core/TTexture.h"
#include "platform/Platform.h"
#include "trainsets/TTrainOperations.h"
#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/main/TMain.h"
#include "ui/main/TWindowPlacement.h"
#include "ui/editor/TTrainEditor.h"
#include "ui/editor/TTrainView.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace {
// The lower limit of the window's size, not its final one: event() enlarges it, separately in
// width and height, when the layout needs more.
const QSize kDesignedSize(673, 313);

// Names a label and hands it back, so that one needing no variable can be made, named and added to
// a layout in a single expression.
QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// The binder is made in the initializer list because CreateSettingsPage already binds controls
// through it. ProcessorCount starts as the platform's query and may be replaced later, since
// FormShow calls it anew at each showing.
TfrmSettingsAdv::TfrmSettingsAdv(TUtil &util, TData &data, TSettings &settings, TMain &main)
    : QDialog(&main), ProcessorCount(&Platform::logicalProcessors), m_util(util), m_data(data), m_settings(settings),
      m_main(main), m_binder(new TStateBinder(settings.State(), this))
{
    setObjectName(QStringLiteral("frmSettingsAdv"));
    setWindowTitle(QStringLiteral("Ustawienia zaawansowane"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kDesignedSize);
    TWindowPlacement::Watch(this);

    // The actions have to exist before the pages: CreateToolsPage copies these three pointers into
    // its buttons and would otherwise hand them null.
    m_actRemoveAllTrains = new QAction(QStringLiteral("Usuń wszystkie składy ze scenerii"), this);
    m_actRemoveAllTrains->setObjectName(QStringLiteral("actRemoveAllTrains"));
    m_actAddVehiclesCategory = new QAction(QStringLiteral("Dodaj wszystkie pojazdy z kategorii"), this);
    m_actAddVehiclesCategory->setObjectName(QStringLiteral("actAddVehiclesCategory"));
    m_actAddVehiclesMMD = new QAction(QStringLiteral("Dodaj wszystkie MMD z kategorii"), this);
    m_actAddVehiclesMMD->setObjectName(QStringLiteral("actAddVehiclesMMD"));
    connect(m_actRemoveAllTrains, &QAction::triggered, this, &TfrmSettingsAdv::actRemoveAllTrainsExecute);
    connect(m_actAddVehiclesCategory, &QAction::triggered, this, [this] { AddVehicles(TBulkAdd::bkEveryEntry); });
    connect(m_actAddVehiclesMMD, &QAction::triggered, this, [this] { AddVehicles(TBulkAdd::bkEveryModel); });

    m_pcAdv = new QTabWidget(this);
    m_pcAdv->setObjectName(QStringLiteral("pcAdv"));
    m_pcAdv->addTab(CreateLogPage(), QStringLiteral("Dziennik zdarzeń"));
    m_pcAdv->addTab(CreateSettingsPage(), QStringLiteral("Ustawienia zaawansowane"));
    m_pcAdv->addTab(CreateToolsPage(), QStringLiteral("Narzędzia"));
    m_pcAdv->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pcAdv);

    // Only prepared here; FormShow starts it and FormHide stops it, so a hidden window does not
    // poll the log.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TfrmSettingsAdv::RefreshLog);

    // The tools follow the main window's selection, and whatever else changes it, at idle time.
    if (TTrainView *view = m_main.TrainView())
        connect(view, &TTrainView::selectionChanged, this, &TfrmSettingsAdv::UpdateActions);
    // aboutToBlock comes each time the event loop is about to wait, so UpdateActions runs very
    // often. It must stay cheap and must not post new events on every call, or the loop would
    // never come to rest.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TfrmSettingsAdv::UpdateActions);
    UpdateActions();
    // The texts in the code are Polish, so only another language needs translating. This comes
    // after the pages are built, when the widgets to be translated exist.
    if (m_util.Lang != QLatin1String("pl"))
        TLanguages::TranslateWindow(m_util, this, m_util.Lang);
}

bool TfrmSettingsAdv::event(QEvent *event)
{
    // A caption changed (a language file's longer texts): the fixed size grows as far as they need.
    if (event->type() == QEvent::LayoutRequest && layout()) {
        // expandedTo takes the larger width and the larger height independently: if the layout
        // needs 700 x 300, the result is 700 x 313. With shorter texts the window returns to the
        // designed size.
        const QSize size = kDesignedSize.expandedTo(layout()->totalMinimumSize());
        // A fixed size is an equal minimum and maximum, so both are compared. A layout request
        // that changes nothing then leaves the window alone instead of setting the same size
        // again.
        if (size != minimumSize() || size != maximumSize())
            setFixedSize(size);
    }
    return QDialog::event(event);
}

// The view starts empty; RefreshLog is what puts text into it, first from FormShow and then at
// each tick that finds a different number of entries.
QWidget *TfrmSettingsAdv::CreateLogPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsLog"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(named(new QLabel(QStringLiteral("Podgląd logu:"), page), "lbLog"));
    m_meLog = new QPlainTextEdit(page);
    m_meLog->setObjectName(QStringLiteral("meLog"));
    m_meLog->setReadOnly(true);
    m_meLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_meLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_meLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_meLog, 1);
    m_btnClearLog = new QPushButton(QStringLiteral("Wyczyść log"), page);
    m_btnClearLog->setObjectName(QStringLiteral("btnClearLog"));
    connect(m_btnClearLog, &QPushButton::clicked, this, &TfrmSettingsAdv::btnClearLogClick);
    layout->addWidget(m_btnClearLog);
    return page;
}

// Two columns share the height that the legend below them leaves free. Each column ends in a
// stretch, which keeps its controls together at the top.
QWidget *TfrmSettingsAdv::CreateSettingsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsSettings"));
    auto *outer = new QVBoxLayout(page);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto *convertRow = new QHBoxLayout;
    convertRow->addWidget(named(new QLabel(QStringLiteral("Generowanie E3D:"), page), "lbConvertModels"));
    // Only the label is named by hand; the combo box gets its name from the binder, along with its
    // link to the state.
    auto *convert = new QComboBox(page);
    m_binder->List(convert, TCtl::cbConvertmodels);
    convertRow->addWidget(convert, 1);
    left->addLayout(convertRow);
    left->addWidget(CreateCheck(page, TCtl::chCompressTex, QStringLiteral("Kompresja tekstur TGA")));
    left->addWidget(CreateCheck(page, TCtl::chScaleSpeculars, QStringLiteral("Skalowanie składowej specular")));
    left->addWidget(CreateCheck(page, TCtl::chUseGLES, QStringLiteral("Użyj OpenGL ES")));
    left->addWidget(CreateCheck(page, TCtl::chShaderGamma, QStringLiteral("Gamma w shaderach")));
    left->addWidget(CreateCheck(page, TCtl::chMipmaps, QStringLiteral("Mipmapy ekranów")));

    // This option is a plain field of the settings, so it bypasses the binder. Its first value is
    // set before the signal is connected and therefore does not reach the handler.
    m_chIgnoreIrrevelant = new QCheckBox(QStringLiteral("Nie wczytuj składów-dekoracji"), page);
    m_chIgnoreIrrevelant->setObjectName(QStringLiteral("chIgnoreIrrevelant"));
    m_chIgnoreIrrevelant->setChecked(m_settings.IgnoreIrrelevant);
    connect(m_chIgnoreIrrevelant, &QCheckBox::toggled, this, &TfrmSettingsAdv::chIgnoreIrrevelantClick);
    left->addWidget(m_chIgnoreIrrevelant);
    left->addStretch(1);

    // The three states of the boxes above, shown once; the legend is never clicked.
    auto *legend = new QWidget(page);
    legend->setObjectName(QStringLiteral("pnlLegend"));
    legend->setEnabled(false);
    auto *legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("Legenda:"), legend);
    caption->setObjectName(QStringLiteral("lbLegend"));
    QFont italic = caption->font();
    italic.setItalic(true);
    caption->setFont(italic);
    legendRow->addWidget(caption);
    const struct
    {
        const char *Name;
        const char *Caption;
        Qt::CheckState State;
    } samples[] = {{"chLegendOn", "Opcja włączona", Qt::Checked},
                   {"chLegendOff", "Opcja wyłączona", Qt::Unchecked},
                   {"chLegendInactive", "Opcja nieaktywna", Qt::PartiallyChecked}};
    for (const auto &s : samples) {
        // The captions contain Polish letters and are decoded as UTF-8, whereas the object names
        // are pure ASCII and can go through QLatin1String.
        auto *box = new QCheckBox(QString::fromUtf8(s.Caption), legend);
        box->setObjectName(QLatin1String(s.Name));
        box->setTristate(true);
        box->setCheckState(s.State);
        legendRow->addWidget(box);
    }
    legendRow->addStretch(1);
    // Across the whole page: the three samples do not fit in one column.
    outer->addWidget(legend);

    right->addWidget(CreateCheck(page, TCtl::chGfxresourcemove, QStringLiteral("Tryb konserwacji pamięci")));
    right->addWidget(
        CreateCheck(page, TCtl::chGfxresourcesweep, QStringLiteral("Usuwaj nieużywane tekstury\nz OpenGL")));
    auto *threadsRow = new QHBoxLayout;
    threadsRow->addWidget(named(new QLabel(QStringLiteral("Wątki liczenia fizyki pojazdów:"), page), "lbPhysicsThreads"));
    // The upper limit is not set here: FormShow puts it into the state from the number of logical
    // processors.
    auto *threads = new QSpinBox(page);
    m_binder->Number(threads, TCtl::seThreads);
    threadsRow->addWidget(threads);
    threadsRow->addStretch(1);
    right->addLayout(threadsRow);
    right->addStretch(1);
    return page;
}

QWidget *TfrmSettingsAdv::CreateToolsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsTools"));
    auto *layout = new QVBoxLayout(page);
    const struct
    {
        const char *Name;
        QAction *Action;
    } tools[] = {{"btnRemoveAllTrains", m_actRemoveAllTrains},
                 {"btnAddVehiclesCategory", m_actAddVehiclesCategory},
                 {"btnAddVehiclesMMD", m_actAddVehiclesMMD}};
    for (const auto &t : tools) {
        auto *button = new QToolButton(page);
        button->setObjectName(QLatin1String(t.Name));
        // The default action supplies the button's text, enabled state and click, so UpdateActions
        // and the handlers deal with the actions alone and never touch the buttons.
        button->setDefaultAction(t.Action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumWidth(260); // one width for the three, wider where a caption needs it
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return page;
}

// Makes a box that is already named and bound; the caller only has to put it into a layout.
QCheckBox *TfrmSettingsAdv::CreateCheck(QWidget *parent, TCtl id, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    m_binder->Check(box, id);
    return box;
}

void TfrmSettingsAdv::ShowOnRightPress(QAbstractButton *button) { button->installEventFilter(this); }

// Serves the buttons registered by ShowOnRightPress. The event type is tested first because the
// cast to QMouseEvent is valid only for a mouse event. The press is not consumed here but passed
// on to the base class.
bool TfrmSettingsAdv::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton
        && qobject_cast<QAbstractButton *>(watched)) {
        show();
        raise();
        activateWindow();
    }
    return QDialog::eventFilter(watched, event);
}

// Spontaneous events come from the window system, for instance when a minimised window is
// restored. They skip FormShow, so only a showing by the program reloads the contents.
void TfrmSettingsAdv::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The counterpart of showEvent: a hide that comes from the window system, such as minimising,
// leaves the timer running.
void TfrmSettingsAdv::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TfrmSettingsAdv::FormShow()
{
    {
        // Without the blocker, setChecked would emit toggled and send the value just read back
        // through chIgnoreIrrevelantClick. The inner scope ends the blocking right after this one
        // change.
        const QSignalBlocker blocker(m_chIgnoreIrrevelant);
        m_chIgnoreIrrevelant->setChecked(m_settings.IgnoreIrrelevant);
    }
    // An empty function counts as an unknown number, just like a result of 0 or less. The message
    // is logged before RefreshLog below, so it is visible as soon as the window opens.
    const int processors = ProcessorCount ? ProcessorCount() : 0;
    if (processors <= 0)
        m_util.LogAdd(QStringLiteral("Nieudane pobranie dostępnej ilości wątków komputera."));
    TSettingsState &state = m_settings.State();
    // Keeps the lower limit and replaces the upper one: 8 processors give a maximum of 8, an
    // unknown number gives INT_MAX, which in effect means no limit.
    state.setRange(TCtl::seThreads, state.minimum(TCtl::seThreads), processors > 0 ? processors : INT_MAX);
    RefreshLog();
    UpdateActions();
    m_timer->start();
}

void TfrmSettingsAdv::FormHide() { m_timer->stop(); }

void TfrmSettingsAdv::RefreshLog()
{
    const QTextDocument *shown = m_meLog->document();
    // An empty document still has one block. Counted as 1, it would match a log with a single
    // entry, and that entry would not be shown.
    const int shownLines = shown->isEmpty() ? 0 : shown->blockCount();
    // With equal counts the text is left untouched, so the user's scrolling and selection survive
    // the ticks that bring nothing new. Otherwise the whole text is replaced: with 3 lines shown
    // and 5 entries logged, all 5 are set again and the view jumps to the end.
    if (m_util.LogCount() == shownLines)
        return;
    m_meLog->setPlainText(m_util.Log().join(QLatin1Char('\n')));
    m_meLog->setTextCursor(QTextCursor(m_meLog->document()->lastBlock()));
    m_meLog->ensureCursorVisible();
    // With some fonts (line heights of fractions of a pixel) that stops a line short of the end, so the
    // newest entries are scrolled to the bottom by the bar itself.
    QScrollBar *bar = m_meLog->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// Refreshes at once, so that the view does not wait for the next tick.
void TfrmSettingsAdv::btnClearLogClick()
{
    m_util.ClearLog();
    RefreshLog();
}

void TfrmSettingsAdv::chIgnoreIrrevelantClick(bool checked) { m_settings.IgnoreIrrelevant = checked; }

// All three tools share one condition, a selected trainset, and that includes the removal, which
// is also built on m_main.Train().
void TfrmSettingsAdv::UpdateActions()
{
    const bool trainset = m_main.Train() != nullptr;
    for (QAction *action : {m_actRemoveAllTrains, m_actAddVehiclesCategory, m_actAddVehiclesMMD})
        action->setEnabled(trainset);
}

void TfrmSettingsAdv::actRemoveAllTrainsExecute()
{
    // Nothing is changed before the user agrees.
    if (!m_util.Ask(m_util.LabelStr(CAP_REMOVE_ALL_VEHICLES)))
        return;
    TTrainOperations ops(m_util.Context(), m_data, m_main.Train(), m_main.SelVehicle());
    TScenario *scn = m_main.SCN();
    if (!ops.RemoveAllTrains(scn)) {
        m_util.Desktop().ShowMessage(m_util.LabelStr(CAP_OPERATION_FAULT));
        return;
    }
    // Reached only after a successful removal; a failed one returns above and leaves the list and
    // the selection as they were. The selection is cleared before ShowTrain runs.
    TTrainView *view = m_main.TrainView();
    view->FillTrainList(scn);
    view->SelectNone();
    view->ShowTrain();
}

// Turns the rows of the texture list into catalogue entries, lets TBulkAdd add them, and then
// brings the main window up to date. It returns without a message when there is no trainset,
// editor or list to work with.
void TfrmSettingsAdv::AddVehicles(TBulkAdd::TKind kind)
{
    TTrain *train = m_main.Train();
    TTrainEditor *editor = m_main.Editor();
    auto *list = m_main.Catalogue()->texturesPanel()->findChild<QListWidget *>(QStringLiteral("lbTextures"));
    if (!train || !editor || !list)
        return;
    // Each entry of the list carries the index of its catalogue entry.
    QList<TTexture *> entries;
    for (int row = 0; row < list->count(); ++row) {
        const int id = list->item(row)->data(Qt::UserRole).toInt();
        // An index outside the catalogue becomes a null entry instead of being skipped, so
        // positions in entries stay equal to rows of the list: with three rows of which the second
        // is out of range, the third is still entry 2. The callback below relies on this when it
        // selects a row. The pointers are borrowed; m_data keeps the ownership.
        entries << (id >= 0 && id < int(m_data.Textures.size()) ? m_data.Textures[size_t(id)].get() : nullptr);
    }
    TTrainOperations ops(m_util.Context(), m_data, train, m_main.SelVehicle(), editor->Inputs());
    if (kind == TBulkAdd::bkEveryModel && list->count() > 0)
        list->setCurrentRow(0);
    // The added vehicles take the panel's values and the chosen model, as an addition by hand does.
    const bool added = TBulkAdd::AddAtFront(ops, entries, kind, [&](int row) {
        // The row is selected before the inputs are read, so whatever the selection changes in the
        // editor's panel is already in them.
        list->setCurrentRow(row);
        ops.SetInputs(editor->Inputs());
    });
    // Done after a failure too, so the view takes over the vehicle that the operations ended on
    // before the message appears.
    m_main.TrainView()->setSelVehicle(ops.SelVehicle());
    editor->Refresh(rfCaption | rfStrip);
    if (!added)
        m_util.Desktop().ShowMessage(m_util.LabelStr(CAP_OPERATION_FAULT));
}
