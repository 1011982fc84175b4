/*
 * Builds the general, graphics, and sound and physics pages of the settings as scroll areas filled
 * with captions and controls. Small helpers create a control, hand it to the state binder under
 * its TCtl id and put it in a column; from then on the binder, not this class, links the widget
 * with the setting. The object names given along the way serve the language files and the later
 * findChild lookups, so a lookup must follow the helper that made its control. Only a few controls
 * get a reaction of their own here, forwarded to the settings or to the slots for presets.
 */
#include "TSettingsPages.h"

#include "TStateBinder.h"
#include "TfrmUART.h"
#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "ui/main/TListControls.h"
#include "settings/TSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Captions in this source contain Polish letters, so they are decoded as UTF-8; reading them as
// Latin-1 would turn each such letter into two wrong characters.
QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Returns the label it was given, so that a label can be created, named and added to a layout in
// one expression. For labels whose names are written out by hand instead of being derived by
// captionName.
QLabel *named(QLabel *label, const char *name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

// A control's caption is named after the control, so language files find it: lbMouseScale for cbMouseScale.
QString captionName(TCtl id)
{
    // Counts the leading lower-case letters instead of assuming two, so a three-letter prefix is
    // dropped whole as well. With tbSoundVolume the loop stops at the S, prefix is 2 and the
    // result is lbSoundVolume. The size test ends the loop for a name without any capital, which
    // leaves just "lb".
    const QString control = ControlName(id);
    qsizetype prefix = 0;
    while (prefix < control.size() && control[prefix].isLower())
        ++prefix;
    return QStringLiteral("lb") + control.mid(prefix);
}

// Works on a copy of the widget's font and sets it back, so that only the weight changes while
// family and size stay as they were.
void setBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The layout installed here must stay a QVBoxLayout, because layoutOf casts to that type without a
// check.
QGroupBox *column(const char *title, const char *name, QWidget *parent)
{
    auto *box = new QGroupBox(text(title), parent);
    box->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    return box;
}

// Only for boxes made by column(): the cast is unchecked, and another kind of layout would give
// undefined behaviour.
QVBoxLayout *layoutOf(QWidget *w) { return static_cast<QVBoxLayout *>(w->layout()); }

// A row that keeps its columns together in the middle of the page whatever its width.
QHBoxLayout *centredRow(QBoxLayout *parent)
{
    // Adds only the left one of the two stretches that centre the row. The caller has to add the
    // right one with addStretch(1) after its last column; without it the columns would be pushed
    // to the right edge. The row itself takes the spare height of the parent layout, which keeps
    // whatever is added after it at the bottom.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    parent->addLayout(row, 1);
    return row;
}

// A settings page that scrolls when the window is too small for it (or its texts too long): the
// scroll area is the page, named as the tab's page; content is the widget laid out in it.
QScrollArea *scrollingPage(const char *name, QWidget *content, QWidget *parent)
{
    // Call this last, when the content already has its layout: QScrollArea does not show a widget
    // whose layout is added after setWidget. The scroll area takes over the content as its child,
    // so the parent given to the content earlier is only temporary.
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    // Lets the content grow with the visible area; without it the content would keep its own size
    // and the stretches that centre the columns would have no room to share out.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// Keeps references only, so the three services must outlive this object. The actions come into
// being later, with the page parts they belong to.
TSettingsPages::TSettingsPages(TUtil &util, TSettings &settings, TStateBinder &binder, QObject *parent)
    : QObject(parent), m_util(util), m_settings(settings), m_binder(binder)
{
}

// The column must already be installed in a widget, as parentWidget() supplies the check box's
// parent. A null hint leaves the box without a tooltip.
void TSettingsPages::check(QBoxLayout *column, TCtl id, const char *caption, const char *hint)
{
    auto *box = new QCheckBox(text(caption), column->parentWidget());
    if (hint)
        box->setToolTip(text(hint));
    m_binder.Check(box, id);
    column->addWidget(box);
}

// Makes only the caption and returns it, so that list() can tie it to its combo box; the graphics
// page also calls it directly for controls that are no lists, such as the spin box for lights.
QLabel *TSettingsPages::caption(QBoxLayout *column, TCtl id, const char *label)
{
    auto *caption = new QLabel(text(label), column->parentWidget());
    caption->setObjectName(captionName(id));
    // Wrapping lets a long or translated caption take a second line instead of widening the whole
    // column.
    caption->setWordWrap(true);
    // The caption greys out with its control.
    m_binder.Follow(caption, id);
    column->addWidget(caption);
    return caption;
}

// Puts the caption above the combo box, both as children of the column's widget. The entries are
// not filled in here; that is left to the binder and the settings.
void TSettingsPages::list(QBoxLayout *column, TCtl id, const char *label, const char *hint)
{
    QLabel *title = caption(column, id, label);
    auto *combo = new QComboBox(column->parentWidget());
    if (hint)
        combo->setToolTip(text(hint));
    m_binder.List(combo, id);
    // The buddy makes a shortcut letter marked with & in the caption move the focus to the
    // control.
    title->setBuddy(combo);
    column->addWidget(combo);
}

// Fills one grid row: caption in column 0, bar in column 1. The grid must already belong to a
// widget's layout, otherwise parentWidget() is null and both widgets are created without a parent.
void TSettingsPages::slider(QGridLayout *grid, int row, TCtl id, const char *label, int ticks)
{
    auto *title = new QLabel(text(label), grid->parentWidget());
    title->setObjectName(captionName(id));
    title->setWordWrap(true);
    m_binder.Follow(title, id);
    auto *bar = new QSlider(Qt::Horizontal, grid->parentWidget());
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(ticks);
    // Page step and tick interval are the same, so Page Up, Page Down or a click beside the handle
    // moves by one tick mark: with ticks 2 the value goes from 4 to 6.
    bar->setPageStep(ticks);
    m_binder.Number(bar, id);
    title->setBuddy(bar);
    grid->addWidget(title, row, 0);
    grid->addWidget(bar, row, 1);
}

// Returns the surrounding scroll area, not the inner widget pnlMain, so the caller gets the object
// named tsMain.
QWidget *TSettingsPages::CreateGeneralPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("pnlMain"));
    auto *outer = new QVBoxLayout(page);
    QHBoxLayout *row = centredRow(outer);
    // Aligned to the top, the two group boxes keep their own heights instead of being stretched to
    // the height of the row.
    row->addWidget(CreateGeneralColumn(page), 0, Qt::AlignTop);
    row->addWidget(CreateOtherColumn(page), 0, Qt::AlignTop);
    row->addStretch(1);
    // The preset group sits in the page's right margin, at the bottom.
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CreatePresetGroup(page));
    outer->addLayout(bottom);
    return scrollingPage("tsMain", page, parent);
}

QWidget *TSettingsPages::CreateGeneralColumn(QWidget *parent)
{
    // Starts as wide as the column "Inne", which has the same minimum of 290, unless the contents
    // of one of them need more.
    QGroupBox *box = column("Ogólne", "gbGeneral", parent);
    box->setMinimumWidth(290);
    QVBoxLayout *c = layoutOf(box);
    check(c, TCtl::chFullScreen, "Tryb pełnoekranowy");
    check(c, TCtl::chInactivepause, "Wstrzymaj, jeśli okno nieaktywne");
    check(c, TCtl::chPause, "Pauza po uruchomieniu");
    list(c, TCtl::cbMouseScale, "Czułość kursora:");
    check(c, TCtl::chMouseInversionHorizontal, "Inwersja myszy w poziomie");
    check(c, TCtl::chMouseInversionVertical, "Inwersja myszy w pionie");

    auto *heading = new QLabel(QStringLiteral("Komunikacja"), box);
    heading->setObjectName(QStringLiteral("lbCommunication"));
    setBold(heading);
    c->addSpacing(6);
    c->addWidget(heading);
    check(c, TCtl::chInputgamepad, "Ignoruj sygnały z gamepada");
    list(c, TCtl::cbFeedbackmode, "Informacje zwrotne:");

    // Label and edit field share a container, so the whole row follows pnlFeedBackPort at once,
    // while the field's text is bound separately to edFeedbackport.
    auto *port = new QWidget(box);
    auto *portRow = new QHBoxLayout(port);
    // Without its own margins the row starts at the same left edge as the check boxes above it.
    portRow->setContentsMargins(0, 0, 0, 0);
    portRow->addWidget(named(new QLabel(QStringLiteral("Adres portu LPT:"), port), "lbFeedbackport"));
    auto *edit = new QLineEdit(port);
    edit->setMaximumWidth(80);
    m_binder.Edit(edit, TCtl::edFeedbackport);
    portRow->addWidget(edit);
    portRow->addStretch(1);
    m_binder.Follow(port, TCtl::pnlFeedBackPort);
    port->setObjectName(ControlName(TCtl::pnlFeedBackPort));
    c->addWidget(port);

    m_actCOM = new QAction(QStringLiteral("Konfiguracja COM"), this);
    m_binder.Follow(m_actCOM, TCtl::actCOM);
    auto *com = new QPushButton(m_actCOM->text(), box);
    com->setObjectName(QStringLiteral("btnCOM"));
    connect(com, &QPushButton::clicked, m_actCOM, &QAction::trigger);
    // The dialog lives on the stack and blocks in exec() until it is closed. Its parent is looked
    // up at that moment, because the box may sit in another window by then than while the page was
    // being built.
    connect(m_actCOM, &QAction::triggered, this, [this, box] {
        TfrmUART window(m_settings, box->window());
        window.exec();
    });
    // A QPushButton knows nothing of the action it triggers, so the button has to follow actCOM on
    // its own to show the same state as the action.
    m_binder.Follow(com, TCtl::actCOM);
    c->addWidget(com, 0, Qt::AlignLeft);
    c->addStretch(1);
    return box;
}

QWidget *TSettingsPages::CreateOtherColumn(QWidget *parent)
{
    QGroupBox *box = column("Inne", "gbOther", parent);
    box->setMinimumWidth(290);
    QVBoxLayout *c = layoutOf(box);
    // The connection below finds this combo box by its object name, so it must stay after this
    // call. If nothing matched, findChild would return null and the choice of an executable would
    // have no further effect.
    list(c, TCtl::cbEXE, "Wybór EXE:");
    // Only the user's choice asks the executable for the experimental renderer; reading does it itself.
    connect(box->findChild<QComboBox *>(ControlName(TCtl::cbEXE)), &QComboBox::activated, this,
            [this] { m_settings.RendererExperimental(); });
    check(c, TCtl::chDebugmode, "Tryb testowy");
    check(c, TCtl::chTrainMan, "Wirtualny manewrowy");
    list(c, TCtl::cbBattery, "Bateria w pojeździe użytkownika:",
         "Określa, czy pojazd użytkownika ma powietrze i włączoną baterię.");

    auto *heading = new QLabel(QStringLiteral("Peronik"), box);
    heading->setObjectName(QStringLiteral("lbPeronik"));
    setBold(heading);
    c->addSpacing(6);
    c->addWidget(heading);
    check(c, TCtl::cbCloseApp, "Zamknij peronik automatycznie");
    // The connection below uses clicked, which Qt emits for the user's click but not for
    // setChecked. Loading the settings therefore does not emit bigThumbnailClicked.
    check(c, TCtl::cbBigThumbnail, "Duże miniaturki");
    connect(box->findChild<QCheckBox *>(ControlName(TCtl::cbBigThumbnail)), &QCheckBox::clicked, this,
            &TSettingsPages::bigThumbnailClicked);
    check(c, TCtl::chAutoExpandTree, "Auto-rozwijanie drzewka scenerii");
    check(c, TCtl::chLogExt, "Loguj braki w plikach pojazdów");

    auto *updateRow = new QHBoxLayout;
    updateRow->addWidget(named(new QLabel(QStringLiteral("Sprawdź nową wersję co"), box), "lbUpdateInterval"));
    auto *interval = new QSpinBox(box);
    interval->setMaximumWidth(70);
    m_binder.Number(interval, TCtl::edUpdateInterval);
    updateRow->addWidget(interval);
    updateRow->addWidget(named(new QLabel(QStringLiteral("dni"), box), "lbUpdateIntervalDays"));
    updateRow->addStretch(1);
    c->addLayout(updateRow);
    c->addStretch(1);
    return box;
}

// The order matters: m_actPreset must exist before the signals are connected, since
// actPresetUpdate uses it without a null check.
QWidget *TSettingsPages::CreatePresetGroup(QWidget *parent)
{
    QGroupBox *box = column("Zestawy ustawień", "gbPresets", parent);
    box->setMinimumWidth(230);
    QVBoxLayout *c = layoutOf(box);
    auto *presets = new QComboBox(box);
    m_binder.List(presets, TCtl::cbPreset);
    c->addWidget(presets);

    m_actPreset = new QAction(QStringLiteral("Zastosuj"), this);
    m_actPreset->setObjectName(QStringLiteral("actPreset"));
    connect(m_actPreset, &QAction::triggered, this, &TSettingsPages::actPresetExecute);
    m_actPresetSave = new QAction(QStringLiteral("Zapisz zestaw ustawień"), this);
    m_actPresetSave->setObjectName(QStringLiteral("actPresetSave"));
    connect(m_actPresetSave, &QAction::triggered, this, &TSettingsPages::actPresetSaveExecute);

    auto *apply = new QPushButton(m_actPreset->text(), box);
    apply->setObjectName(QStringLiteral("btnPreset"));
    connect(apply, &QPushButton::clicked, m_actPreset, &QAction::trigger);
    // Only changes are signalled. Action and button both start enabled and the connection precedes
    // the first actPresetUpdate, so the two cannot start out of step.
    connect(m_actPreset, &QAction::enabledChanged, apply, &QWidget::setEnabled);
    auto *save = new QPushButton(m_actPresetSave->text(), box);
    save->setObjectName(QStringLiteral("btnPresetSave"));
    connect(save, &QPushButton::clicked, m_actPresetSave, &QAction::trigger);
    for (QPushButton *button : {apply, save})
        TListControls::RoomyButton(button);
    c->addWidget(apply);
    c->addWidget(save);

    connect(presets, &QComboBox::currentIndexChanged, this, &TSettingsPages::actPresetUpdate);
    // The text is watched besides the index, because an entry can be renamed in place while the
    // index stays the same, and then only this signal comes.
    connect(presets, &QComboBox::currentTextChanged, this, &TSettingsPages::actPresetUpdate);
    // The list is refilled by the settings, not by the user: follow every change of it.
    connect(&m_settings.State(), &TSettingsState::controlChanged, this, [this](TCtl id) {
        if (id == TCtl::cbPreset)
            actPresetUpdate();
    });
    // Sets the first state of the button, as the signals connected above report only later
    // changes.
    actPresetUpdate();
    return box;
}

// Asks the settings, not the combo box, whether the chosen preset can be applied; the button
// follows through the action's enabledChanged.
void TSettingsPages::actPresetUpdate() { m_actPreset->setEnabled(m_settings.PresetAvailable()); }

// The controls are refreshed only after a preset was really applied; when ApplyPreset returns
// false, they stay as they are.
void TSettingsPages::actPresetExecute()
{
    if (m_settings.ApplyPreset())
        m_settings.UpdateSettingsControls();
}

void TSettingsPages::actPresetSaveExecute()
{
    // Serves as the proposal in the input box and then holds what the user entered. Cancelling
    // makes InputQuery return false, and nothing is saved.
    QString name = QStringLiteral("moje_ustawienia");
    if (!m_util.Desktop().InputQuery(m_util.LabelStr(LAB_SAVE_PRESET), m_util.LabelStr(LAB_SET_PRESET_NAME), name))
        return;
    m_settings.SavePreset(name);
}

// Builds four columns in turn and only then adjusts the combo boxes of all of them, so a list
// added to this page belongs before that loop.
QWidget *TSettingsPages::CreateGraphicsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("pnlGraphics"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    QHBoxLayout *row = centredRow(outer);
    row->setSpacing(8);

    // Plain columns without frames: the four have to fit side by side at the window's usual width.
    auto addColumn = [&](const char *title, const char *name) {
        auto *box = new QWidget(page);
        box->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->setSpacing(4);
        // An empty title gives a column without a heading, as in the first three. The title is
        // dereferenced, so pass "" and not a null pointer.
        if (*title) {
            auto *heading = new QLabel(text(title), box);
            // Swaps the two-letter prefix of the column's name: gbGraphics4 becomes lbGraphics4.
            heading->setObjectName(QStringLiteral("lb") + QLatin1String(name).mid(2));
            setBold(heading);
            layout->addWidget(heading);
        }
        // The box joins the row while still empty; what the caller adds to the returned layout
        // afterwards becomes a child of this box and so of the page, where findChild looks for it.
        row->addWidget(box, 0, Qt::AlignTop);
        return layout;
    };

    QVBoxLayout *c1 = addColumn("", "gbGraphics1");
    check(c1, TCtl::chFullScreenWindowed, "Automatyczna rozdzielczość");
    list(c1, TCtl::cbResolution, "Rozdzielczość:");
    list(c1, TCtl::cbBuffer, "Rozdzielczość bufora:");
    list(c1, TCtl::cbMaxtexturesize, "Skalowanie tekstur:");
    list(c1, TCtl::cbMaxcabtexturesize, "Skalowanie tekstur kabiny:");
    list(c1, TCtl::cbSplinefidelity, "Jakość łuków torów:");
    list(c1, TCtl::cbAnisotropicfiltering, "Jakość filtrowania tekstur:");
    list(c1, TCtl::cbMultisampling, "Multisampling:");
    list(c1, TCtl::cbDrawRange, "Zasięg renderowania:");
    c1->addStretch(1);

    QVBoxLayout *c2 = addColumn("", "gbGraphics2");
    // As with the executable list, the lookup by name has to come after this call, and activated
    // reports only what the user picks, not a value set by the program.
    list(c2, TCtl::cbGfxrenderer, "Tryb renderowania:");
    connect(page->findChild<QComboBox *>(ControlName(TCtl::cbGfxrenderer)), &QComboBox::activated, this,
            [this] { m_settings.GfxrendererChange(); });
    check(c2, TCtl::chAngle, "Render ANGLE");
    check(c2, TCtl::chSkipPipeline, "Pomiń potok renderowania");
    check(c2, TCtl::chVsync, "Ogranicz FPS (vSync)");
    check(c2, TCtl::chSmoke, "Wyświetlanie dymu");
    list(c2, TCtl::cbSmokeFidelity, "Ilość dymu:");
    list(c2, TCtl::cbHDR, "Obróbka obrazu:");
    connect(page->findChild<QComboBox *>(ControlName(TCtl::cbHDR)), &QComboBox::activated, this,
            [this](int index) { m_settings.ChangeHDR(index == 0); });
    check(c2, TCtl::chChromaticAberration, "Aberracja chromatyczna");
    check(c2, TCtl::chMotionBlur, "Rozmycie podczas ruchu");
    check(c2, TCtl::chExtraEffects, "Dodatkowe efekty shaderów");
    check(c2, TCtl::chEnvmap, "Odbicia jako cubemapa");
    check(c2, TCtl::chUsevbo, "Renderowanie VBO");
    check(c2, TCtl::chSkipRendering, "Wyłącz warstwę wizualną", "Uruchamia symulator bez grafiki.");
    caption(c2, TCtl::seDynamicLights, "Ilość dynamicznych źródeł światła:");
    // Created as a child of the page so that it is never a window of its own when the binder
    // touches it; addWidget then moves it into the column's box.
    auto *lights = new QSpinBox(page);
    m_binder.Number(lights, TCtl::seDynamicLights);
    c2->addWidget(lights, 0, Qt::AlignLeft);
    c2->addStretch(1);

    QVBoxLayout *c3 = addColumn("", "gbGraphics3");
    check(c3, TCtl::chShadowMap, "Cienie (shadery)");
    check(c3, TCtl::chShadows, "Cienie");
    list(c3, TCtl::cbReflectionsFramerate, "Odświeżanie odbić:");
    list(c3, TCtl::cbShadowMapSize, "Rozdzielczość cieni:");
    list(c3, TCtl::cbShadowRange, "Zasięg cieni:");
    list(c3, TCtl::cbShadowsCabRange, "Zasięg źródeł cieni w kabinie:");
    list(c3, TCtl::cbShadowRank, "Wyświetlanie cieni:");
    caption(c3, TCtl::tbShadowSize, "Ogranicz długość cieni:");
    auto *shadow = new QSlider(Qt::Horizontal, page);
    shadow->setTickPosition(QSlider::TicksBelow);
    m_binder.Number(shadow, TCtl::tbShadowSize);
    c3->addWidget(shadow);
    auto *shadowLegend = new QHBoxLayout;
    for (const char *legend : {"Bez ograniczeń", "Skrócone "}) {
        auto *label = new QLabel(text(legend), page);
        // The layout's item count tells the labels apart. The first sees 0 and becomes
        // lbShadowSizeMin; after it the count is 1, so a stretch follows and makes it 2. The
        // second therefore becomes lbShadowSizeMax, and with the count at 3 no further stretch is
        // added. The stretch pushes the two texts to the ends of the slider.
        label->setObjectName(shadowLegend->count() == 0 ? QStringLiteral("lbShadowSizeMin") : QStringLiteral("lbShadowSizeMax"));
        m_binder.Follow(label, TCtl::tbShadowSize);
        shadowLegend->addWidget(label);
        if (shadowLegend->count() == 1)
            shadowLegend->addStretch(1);
    }
    c3->addLayout(shadowLegend);
    list(c3, TCtl::cbReflectionsFidelity, "Odbicia- uwzględniane elementy:");
    caption(c3, TCtl::edFieldofview, "Kąt widzenia:");
    auto *fov = new QLineEdit(page);
    fov->setMaximumWidth(60);
    // Accepts digits only, but also an empty field, since * allows none at all. The number's range
    // is not limited here. The validator is a child of the field and is freed with it.
    fov->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), fov));
    m_binder.Edit(fov, TCtl::edFieldofview);
    // Checked on Enter or when the field loses focus, not at each keystroke, so a half-typed
    // number is left alone. As empty text passes the validator, this signal comes for an empty
    // field too.
    connect(fov, &QLineEdit::editingFinished, this, [this] { m_settings.State().CheckFieldOfView(); });
    c3->addWidget(fov, 0, Qt::AlignLeft);
    auto *fpsRow = new QHBoxLayout;
    auto *limiter = new QCheckBox(QStringLiteral("Ogranicz FPS:"), page);
    m_binder.Check(limiter, TCtl::chFPSLimiter);
    auto *fps = new QSpinBox(page);
    m_binder.Number(fps, TCtl::seFPSLimit);
    fpsRow->addWidget(limiter);
    fpsRow->addWidget(fps);
    fpsRow->addStretch(1);
    // Until this call the row belongs to no widget, which is why the check box and the spin box
    // were given the page as parent; now they move into the column's box.
    c3->addLayout(fpsRow);
    c3->addStretch(1);

    QVBoxLayout *c4 = addColumn("Skrypty Python", "gbGraphics4");
    check(c4, TCtl::chPythonEnabled, "Skrypty załączone");
    check(c4, TCtl::chPythonThreadedUpload, "Ekrany w osobnym wątku");
    list(c4, TCtl::cbPyscreenrendererpriority, "Częstotliwość odświeżania ekranów dodatkowych:");
    c4->addStretch(1);
    row->addStretch(1);
    // The captions set the columns' widths, not the longest list entries (the open lists show every
    // entry whole): so the four columns fit side by side at the window's usual width.
    for (QComboBox *combo : page->findChildren<QComboBox *>()) {
        // The width of the closed box now comes from the minimum length of 10 characters set next,
        // not from its entries, so one long entry cannot widen a column.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(10);
        // Makes the open list as wide as its widest entry plus 8 pixels: a hint of 180 gives at
        // least 188. The width is measured once, here, so entries added later do not count.
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 8);
    }

    auto *note = new QLabel(QStringLiteral("Opcje wyszarzone nie mają wpływu na symulację."), page);
    note->setObjectName(QStringLiteral("lbGraphicsNote"));
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    // Added below the row, which takes the spare height, so the note stays at the lower edge of
    // the page.
    outer->addWidget(note, 0, Qt::AlignHCenter);
    return scrollingPage("tsGraphics", page, parent);
}

// Two group boxes side by side, both at least 300 wide. In each, row 0 of a grid holds the Min.
// and Max. legend, and the sliders start at row 1.
QWidget *TSettingsPages::CreateSoundPhysicsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("pnlSoundPhysics"));
    auto *outer = new QVBoxLayout(page);
    QHBoxLayout *row = centredRow(outer);

    QGroupBox *sound = column("Dźwięk", "gbSound", page);
    sound->setMinimumWidth(300);
    QVBoxLayout *s = layoutOf(sound);
    check(s, TCtl::chSoundenabled, "Dźwięki");
    // In the column before the rows are made, so that each caption and slider is the group's child from
    // the start: a widget without a parent that the binder shows becomes a window of its own.
    auto *bars = new QGridLayout;
    s->addLayout(bars);
    auto *legend = new QHBoxLayout;
    for (const char *end : {"Min.", "Max."}) {
        auto *label = new QLabel(text(end), sound);
        // Same counting as in the shadow legend of the graphics page: 0 for the first label, 2 for
        // the second because of the stretch between them.
        label->setObjectName(legend->count() == 0 ? QStringLiteral("lbSoundMin") : QStringLiteral("lbSoundMax"));
        m_binder.Follow(label, TCtl::tbSoundVolume);
        legend->addWidget(label);
        if (legend->count() == 1)
            legend->addStretch(1);
    }
    // In column 1, the column of the bars, so that Min. and Max. stand above the two ends of the
    // sliders and not above the captions.
    bars->addLayout(legend, 0, 1);
    slider(bars, 1, TCtl::tbSoundVolume, "Głośność dźwięków:", 2);
    slider(bars, 2, TCtl::tbRadioVolume, "Głośność radia:", 1);
    slider(bars, 3, TCtl::tbVehiclesSounds, "Głośność dźwięków pojazdów:", 1);
    slider(bars, 4, TCtl::tbPositionalsSounds, "Głośność dźwięków pozycjonowanych:", 1);
    slider(bars, 5, TCtl::tbGlobalSounds, "Głośność otoczenia:", 1);
    slider(bars, 6, TCtl::tbVolumePaused, "Głośność podczas pauzy:", 1);
    // Gives the spare width to the bars.
    bars->setColumnStretch(1, 1);
    s->addStretch(1);

    QGroupBox *physics = column("Fizyka", "gbPhysics", page);
    physics->setMinimumWidth(300);
    QVBoxLayout *p = layoutOf(physics);
    check(p, TCtl::chFullphysics, "Zwiększona dokładność fizyki");
    check(p, TCtl::chEnabletraction, "Możliwość złamania pantografu");
    check(p, TCtl::chLivetraction, "Zasilanie tylko pod siecią trakcyjną");
    check(p, TCtl::chPhysicslog, "Zapisuj parametry fizyczne pojazdów");
    check(p, TCtl::chDebuglog, "Zapisuj przebieg symulacji");
    check(p, TCtl::chDebugLogVis, "Wyświetlaj przebieg symulacji");
    check(p, TCtl::chMultiplelogs, "Zachowuj poprzednie przebiegi symulacji");
    check(p, TCtl::chCrashDamage, "Uszkodzenia przy zderzeniu");
    auto *frictionRow = new QHBoxLayout;
    frictionRow->addWidget(named(new QLabel(QStringLiteral("Tarcie:"), physics), "lbFriction"));
    auto *friction = new QLineEdit(physics);
    friction->setMaximumWidth(80);
    m_binder.Edit(friction, TCtl::edFriction);
    frictionRow->addWidget(friction);
    frictionRow->addStretch(1);
    p->addLayout(frictionRow);
    auto *brakes = new QGridLayout;
    // Must come before the slider() calls below, for the same reason as with the sound sliders:
    // only now does the grid have a parent widget to pass on.
    p->addLayout(brakes);
    auto *brakeLegend = new QHBoxLayout;
    for (const char *end : {"Min.", "Max."}) {
        brakeLegend->addWidget(named(new QLabel(text(end), physics), brakeLegend->count() == 0 ? "lbBrakeMin" : "lbBrakeMax"));
        if (brakeLegend->count() == 1)
            brakeLegend->addStretch(1);
    }
    brakes->addLayout(brakeLegend, 0, 1);
    slider(brakes, 1, TCtl::tbBrakeStep, "Czułość zaworów hamulcowych:", 2);
    slider(brakes, 2, TCtl::tbBrakeSpeed, "Czułość zaworu FV4a:", 2);
    brakes->setColumnStretch(1, 1);
    p->addStretch(1);

    row->addWidget(sound, 0, Qt::AlignTop);
    row->addWidget(physics, 0, Qt::AlignTop);
    // The right-hand counterpart of the stretch from centredRow; columns added after it would end
    // up outside the centred group.
    row->addStretch(1);
    return scrollingPage("tsSoundPhysics", page, parent);
}
