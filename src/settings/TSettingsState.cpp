/*
 * Holds the state of the settings controls apart from any window: a constant table describes each
 * control, and the constructor turns it into a list that is indexed by control id. Setters bring a
 * value into range, store it, emit controlChanged when something differs, and then run the
 * follow-up rules, which may set further controls through the same setters. Which controls are
 * enabled depends mainly on the renderer position and is worked out in one place. A renderer
 * change does not trigger that by itself, so callers have to ask for the refresh after it.
 */
#include "TSettingsState.h"

#include "core/Numbers.h"
#include "platform/Platform.h"

#include <climits>

namespace {

constexpr int U = Qt::Unchecked;
constexpr int X = Qt::PartiallyChecked;
constexpr int T = Qt::Checked;
// Lies outside the check states and list positions in use, so it cannot be mistaken for a default.
constexpr int NotReset = INT_MIN; // the defaults leave the control as it is

// Rows leave out trailing fields that their kind does not need. Created and Default differ where a
// reset must not touch the control or where the created state has no selection, as with
// cbResolution.
struct TControlDef
{
    TCtl Id;
    TControlKind Kind;
    int Created;             // check state, position or value when the window is created
    int Default;             // the same at the defaults, or NotReset
    const char *Items = "";  // list entries separated by "|"
    int Minimum = 0;
    int Maximum = 0;
    const char *Text = "";   // edits: text when created and at the defaults
};

using K = TControlKind;

// Every control, page by page in the order of TCtl. The key tables decide which have defaults;
// the launcher's own options are never reset.
constexpr TControlDef kControls[] = {
    // "Ogólne"
    {TCtl::chFullScreen, K::Check, U, U},
    {TCtl::chInactivepause, K::Check, T, T},
    {TCtl::chPause, K::Check, U, U},
    {TCtl::cbMouseScale, K::List, 0, 0, "Standardowa|Niska|Wysoka|Bardzo wysoka"},
    {TCtl::chMouseInversionHorizontal, K::Check, U, U},
    {TCtl::chMouseInversionVertical, K::Check, U, U},
    {TCtl::chInputgamepad, K::Check, U, U},
    {TCtl::cbFeedbackmode, K::List, 1, 1,
     "Wyłączone (0)|Caps-CA/SHP, Scroll-opory rozr. (1)|Caps-CA, Scroll-SHP (2)|LPT (3)|PoKeys55 (4)|COM (5)"},
    {TCtl::pnlFeedBackPort, K::Panel, 0, NotReset},
    {TCtl::edFeedbackport, K::Edit, 0, 0, "", 0, 0, "888"},
    {TCtl::actCOM, K::Panel, 0, NotReset},
    {TCtl::cbEXE, K::List, -1, NotReset},
    {TCtl::chDebugmode, K::Check, U, U},
    {TCtl::chTrainMan, K::Check, T, NotReset},
    {TCtl::cbBattery, K::List, 0, NotReset, "Domyślnie|Zawsze wyłączona|Zawsze włączona"},
    {TCtl::cbCloseApp, K::Check, T, NotReset},
    {TCtl::cbBigThumbnail, K::Check, U, NotReset},
    {TCtl::chAutoExpandTree, K::Check, U, NotReset},
    {TCtl::chLogExt, K::Check, U, NotReset},
    {TCtl::edUpdateInterval, K::Number, 10, NotReset, "", INT_MIN, INT_MAX},
    {TCtl::cbPreset, K::List, -1, NotReset},
    // "Grafika"
    {TCtl::chFullScreenWindowed, K::Check, U, NotReset},
    {TCtl::cbResolution, K::List, -1, 0},
    // "Własne" stands for a file without the key, so a first write without any file omits it too.
    {TCtl::cbBuffer, K::List, 3, NotReset, "720p|1080p|1440p|Własne"},
    {TCtl::cbMaxtexturesize, K::List, 5, 5, "512|1024|2048|4096|8192|16384"},
    {TCtl::cbMaxcabtexturesize, K::List, 0, 0, "Domyślnie (bez skalowania)|512|1024|2048|4096"},
    {TCtl::cbSplinefidelity, K::List, 0, 0, "Bardzo niska|Niska|Wysoka|Bardzo wysoka"},
    {TCtl::cbAnisotropicfiltering, K::List, 3, 3, "Bardzo niska|Niska|Normalna|Wysoka|Bardzo wysoka"},
    {TCtl::cbMultisampling, K::List, 2, 2, "Brak|x2|x4|x8"},
    {TCtl::cbDrawRange, K::List, 0, 0, "Normalny|Wysoki|Bardzo wysoki"},
    {TCtl::cbGfxrenderer, K::List, 0, 0, "Pełny|Uproszczony shaderowy|Uproszczony|Stary"},
    {TCtl::chAngle, K::Check, U, NotReset},
    {TCtl::chSkipPipeline, K::Check, U, U},
    {TCtl::chVsync, K::Check, U, U},
    {TCtl::chSmoke, K::Check, T, T},
    {TCtl::cbSmokeFidelity, K::List, 1, 1, "Bardzo niska|Niska|Wysoka|Bardzo wysoka"},
    {TCtl::cbHDR, K::List, -1, NotReset, "Reinhard|ACES"},
    {TCtl::chChromaticAberration, K::Check, U, U},
    {TCtl::chMotionBlur, K::Check, T, T},
    {TCtl::chExtraEffects, K::Check, T, T},
    {TCtl::chEnvmap, K::Check, T, T},
    {TCtl::chUsevbo, K::Check, T, T},
    {TCtl::chSkipRendering, K::Check, U, U},
    {TCtl::seDynamicLights, K::Number, 7, 7, "", 1, 7},
    {TCtl::chShadowMap, K::Check, T, T},
    {TCtl::chShadows, K::Check, T, T},
    {TCtl::cbReflectionsFramerate, K::List, 0, 0, "Bardzo niska (1)|Niska (3)|Wysoka (10)|Bardzo wysoka (25)|60 FPS"},
    {TCtl::cbShadowMapSize, K::List, 1, 1, "Niska (1024)|Umiarkowana (2048)|Wysoka (4096)|Bardzo wysoka (8192)"},
    {TCtl::cbShadowRange, K::List, 4, 4,
     "Bardzo niski (25m)|Niski (50m)|Umiarkowany (150m)|Wysoki (250m)|Bardzo wysoki (400m)"},
    {TCtl::cbShadowsCabRange, K::List, 3, 3,
     "Wyłączone|Bardzo niski (10m)|Niski (20m)|Standardowy (30m)|Wysoki (50m)|Bardzo wysoki (100m)"},
    {TCtl::cbShadowRank, K::List, 2, 2, "Tylko ważne|Ograniczone|Wszystkie"},
    {TCtl::tbShadowSize, K::Number, 2, 0, "", 2, 10},
    {TCtl::cbReflectionsFidelity, K::List, 0, 0,
     "Tylko geometria terenu|+ pobliskie modele statyczne|+ pobliskie modele statyczne i pojazdy"},
    {TCtl::edFieldofview, K::Edit, 0, 0, "", 0, 0, "45"},
    {TCtl::chFPSLimiter, K::Check, U, U},
    {TCtl::seFPSLimit, K::Number, 30, NotReset, "", 1, 100},
    {TCtl::chPythonEnabled, K::Check, T, T},
    {TCtl::chPythonThreadedUpload, K::Check, T, T},
    {TCtl::cbPyscreenrendererpriority, K::List, 0, 0, "Standardowa|Niska|Bardzo niska|Brak|Wyłączona"},
    // "Dźwięk | Fizyka"
    {TCtl::chSoundenabled, K::Check, T, T},
    {TCtl::tbSoundVolume, K::Number, 15, 15, "", 0, 20},
    {TCtl::tbRadioVolume, K::Number, 10, 10, "", 0, 10},
    {TCtl::tbVehiclesSounds, K::Number, 10, 10, "", 0, 10},
    {TCtl::tbPositionalsSounds, K::Number, 10, 10, "", 0, 10},
    {TCtl::tbGlobalSounds, K::Number, 10, 10, "", 0, 10},
    {TCtl::tbVolumePaused, K::Number, 10, 10, "", 0, 10},
    {TCtl::chFullphysics, K::Check, T, T},
    {TCtl::chEnabletraction, K::Check, T, T},
    {TCtl::chLivetraction, K::Check, T, T},
    {TCtl::chPhysicslog, K::Check, U, U},
    {TCtl::chDebuglog, K::Check, T, T},
    {TCtl::chDebugLogVis, K::Check, T, T},
    {TCtl::chMultiplelogs, K::Check, U, U},
    {TCtl::chCrashDamage, K::Check, T, T},
    {TCtl::edFriction, K::Edit, 0, 0, "", 0, 0, "1.0"},
    {TCtl::tbBrakeStep, K::Number, 10, 10, "", 4, 30},
    {TCtl::tbBrakeSpeed, K::Number, 10, 10, "", 4, 30},
    // Advanced settings window
    {TCtl::cbConvertmodels, K::Combo, 0, 0, "0|143", 0, 0, "0"},
    {TCtl::chCompressTex, K::Check, T, T},
    {TCtl::chScaleSpeculars, K::Check, T, T},
    {TCtl::chUseGLES, K::Check3, X, X},
    {TCtl::chShaderGamma, K::Check3, X, X},
    {TCtl::chMipmaps, K::Check3, X, X},
    {TCtl::chGfxresourcemove, K::Check, U, U},
    {TCtl::chGfxresourcesweep, K::Check, U, U},
    {TCtl::seThreads, K::Number, 0, 0, "", 0, 0},
    // Top bar
    {TCtl::cbLang, K::List, 0, 0, "PL|EN|CZ|HU"},
    // Launcher options shown elsewhere: trainset editor, browsers, depot menu
    {TCtl::chOnlyForDriving, K::Check, T, NotReset},
    {TCtl::chShowAI, K::Check, U, NotReset},
    {TCtl::chHideArchival, K::Check, U, NotReset},
    {TCtl::chHideArchivalVehicles, K::Check, T, NotReset},
    {TCtl::miSortByVehicleName, K::Check, T, NotReset},
    {TCtl::miSortByTrackName, K::Check, U, NotReset},
};

// The state keeps its controls at the positions of their ids.
constexpr bool inIdOrder()
{
    // The count is compared first, so the loop cannot run past the table. Swapping two rows or
    // forgetting one stops the build instead of letting one control answer for another.
    if (std::size(kControls) != ControlCount)
        return false;
    for (std::size_t i = 0; i < ControlCount; ++i)
        if (kControls[i].Id != TCtl(i))
            return false;
    return true;
}
// Positions in the table serve as indexes, both for looking up a control by id and for defOf in
// SetDefaultSettings.
static_assert(inIdOrder(), "kControls must list every control once, in the order of TCtl");

const TControlDef &defOf(std::size_t index) { return kControls[index]; }

QStringList splitItems(const char *items)
{
    const QString text = QString::fromUtf8(items);
    // Splitting an empty text would give one empty entry, so a control without items needs this
    // case to get an empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

// Controls that the dependent rules switch, by the renderer positions that enable them.
const TCtl kFullRendererOnly[] = {TCtl::chMotionBlur, TCtl::chChromaticAberration};
// Positions 2 and 3 enable these two; the others disable them.
const TCtl kOldRendererOnly[] = {TCtl::chUsevbo, TCtl::chFPSLimiter};
// Enabled at positions 0, 1 and 4, the last being the entry that is added to the list at run time.
const TCtl kShaderRenderers[] = {TCtl::chShadowMap, TCtl::chExtraEffects, TCtl::cbHDR};
// Enabled at all positions except 3, and disabled as well when nothing is selected.
const TCtl kShadowGroup[] = {TCtl::chEnvmap,      TCtl::cbShadowsCabRange, TCtl::cbShadowMapSize,
                             TCtl::cbShadowRange, TCtl::cbReflectionsFramerate, TCtl::cbShadowRank,
                             TCtl::tbShadowSize};
// These follow the sound box and not the renderer.
const TCtl kVolumeBars[] = {TCtl::tbSoundVolume,       TCtl::tbRadioVolume,  TCtl::tbVehiclesSounds,
                            TCtl::tbPositionalsSounds, TCtl::tbGlobalSounds, TCtl::tbVolumePaused};

} // namespace

// Fills the list straight from the table without the setters, because their follow-up rules reach
// for other controls that would not exist yet. The dependent states are worked out once the list
// is complete.
TSettingsState::TSettingsState(QObject *parent)
    : QObject(parent)
    , m_displayModes(&Platform::displayModes)
{
    m_controls.reserve(std::size(kControls));
    for (const TControlDef &def : kControls) {
        TControl c;
        c.Id = def.Id;
        c.Kind = def.Kind;
        c.Items = splitItems(def.Items);
        c.Minimum = def.Minimum;
        c.Maximum = def.Maximum;
        switch (def.Kind) {
        case K::Check:
        case K::Check3:
            c.State = Qt::CheckState(def.Created);
            break;
        case K::List:
            // A position that the items do not reach becomes -1, as setPosition would make it.
            c.Position = def.Created < int(c.Items.size()) ? def.Created : -1;
            break;
        case K::Combo:
        case K::Edit:
            c.Text = QString::fromUtf8(def.Text);
            // The text leads and the position follows. "0" in the list "0|143" gives position 0,
            // while an edit has no items and so gets -1.
            c.Position = int(c.Items.indexOf(c.Text));
            break;
        case K::Number:
            c.Value = def.Created;
            break;
        case K::Panel:
            break;
        }
        m_controls.push_back(std::move(c));
    }
    // The advanced window limits the physics threads to the processors; 0 means it cannot tell.
    const int processors = Platform::logicalProcessors();
    // The table holds 0 as the maximum for this control, which would pin it to 0; the real limit
    // is known only at run time.
    edit(TCtl::seThreads).Maximum = processors > 0 ? processors : INT_MAX;
    edit(TCtl::chSkipPipeline).Visible = false;
    edit(TCtl::chAngle).Visible = false; // shown when the ANGLE libraries are found
    // Set here directly because afterCheck, which normally links the two, has not run for the
    // limiter yet.
    edit(TCtl::seFPSLimit).Enabled = check(TCtl::chFPSLimiter);
    UpdateFeedbackPanels();
    UpdateEnabledStates();
}

void TSettingsState::changed(TControl &control) { Q_EMIT controlChanged(control.Id); }

bool TSettingsState::check(TCtl id) const { return control(id).State == Qt::Checked; }

Qt::CheckState TSettingsState::checkState(TCtl id) const { return control(id).State; }

void TSettingsState::setCheck(TCtl id, bool checked)
{
    setCheckState(id, checked ? Qt::Checked : Qt::Unchecked);
}

// Ignores controls that are not boxes. A two-state box cannot hold the partial state and takes it
// as ticked.
void TSettingsState::setCheckState(TCtl id, Qt::CheckState state)
{
    TControl &c = edit(id);
    if (c.Kind != K::Check && c.Kind != K::Check3)
        return;
    if (c.Kind == K::Check && state == Qt::PartiallyChecked)
        state = Qt::Checked;
    const bool stateChanged = c.State != state;
    if (stateChanged) {
        c.State = state;
        changed(c);
    }
    // Called without a change too, since the limiter rule in afterCheck applies even then.
    afterCheck(c, stateChanged);
}

// Runs the rules that hang on a box. They call setters again, but those calls end because an
// unchanged box goes no further and an unticked menu item triggers nothing.
void TSettingsState::afterCheck(TControl &c, bool stateChanged)
{
    const bool ticked = c.State == Qt::Checked;
    if (c.Id == TCtl::chFPSLimiter) {
        // Placed before the test for a change, so the number field is brought in line with the box
        // even when the box already had the wanted state.
        setEnabled(TCtl::seFPSLimit, ticked);
    } else if (!stateChanged) {
        return;
    } else if (c.Id == TCtl::chFullScreenWindowed || c.Id == TCtl::chSoundenabled) {
        // While a file is being applied only the enabled states are refreshed.
        // UpdateSettingsControls would also set chSkipPipeline from the renderer and so replace a
        // value already read from the file.
        if (m_applyingFile)
            UpdateEnabledStates();
        else
            UpdateSettingsControls();
    } else if (c.Id == TCtl::chAngle) {
        AngleAction(ticked);
    } else if (ticked && c.Id == TCtl::miSortByVehicleName) {
        setCheck(TCtl::miSortByTrackName, false); // radio items of one menu
    } else if (ticked && c.Id == TCtl::miSortByTrackName) {
        setCheck(TCtl::miSortByVehicleName, false);
    }
}

// Ticking puts five boxes into fixed states and locks the last of them. Unticking only unlocks
// that one; the earlier states are not kept and do not come back.
void TSettingsState::AngleAction(bool ticked)
{
    const TCtl threaded = TCtl::chPythonThreadedUpload;
    if (ticked) {
        setCheckState(TCtl::chUseGLES, Qt::Checked);
        setCheckState(TCtl::chShaderGamma, Qt::Checked);
        setCheck(TCtl::chCompressTex, false);
        setCheckState(TCtl::chMipmaps, Qt::Unchecked);
        setCheck(threaded, false);
        setEnabled(threaded, false);
    } else {
        setEnabled(threaded, true);
    }
}

int TSettingsState::position(TCtl id) const { return control(id).Position; }

// A position outside the list means no selection and is stored as -1, so callers may pass a number
// from a file unchecked. With three entries, 3 and -5 both give -1.
void TSettingsState::setPosition(TCtl id, int position)
{
    TControl &c = edit(id);
    if (position < 0 || position >= c.Items.size())
        position = -1;
    bool any = c.Position != position;
    c.Position = position;
    // Choosing an entry of a combo also replaces its text. Position -1 leaves the text alone,
    // since a combo may hold text that is not in its list.
    if (c.Kind == K::Combo && position >= 0 && c.Text != c.Items[position]) {
        c.Text = c.Items[position];
        any = true;
    }
    if (any)
        changed(c);
    // Also runs without a change; the only rule there sets the panels' visibility again, which is
    // harmless to repeat.
    afterPosition(c);
}

void TSettingsState::afterPosition(TControl &c)
{
    if (c.Id == TCtl::cbFeedbackmode)
        UpdateFeedbackPanels();
}

QStringList TSettingsState::items(TCtl id) const { return control(id).Items; }

// Edits and combos answer with their text, lists with the selected entry, or an empty string when
// there is none.
QString TSettingsState::currentText(TCtl id) const
{
    const TControl &c = control(id);
    if (c.Kind == K::Combo || c.Kind == K::Edit)
        return c.Text;
    return c.Position >= 0 && c.Position < c.Items.size() ? c.Items[c.Position] : QString();
}

// A list loses its selection even if the old entry is in the new items, so the caller has to
// select again. A combo keeps its text and looks up the matching position.
void TSettingsState::setItems(TCtl id, const QStringList &items)
{
    TControl &c = edit(id);
    c.Items = items;
    c.Position = c.Kind == K::Combo ? int(items.indexOf(c.Text)) : -1;
    changed(c);
}

void TSettingsState::addItem(TCtl id, const QString &item)
{
    TControl &c = edit(id);
    c.Items.append(item);
    // Text typed earlier can match the new entry; the position then catches up with it.
    if (c.Kind == K::Combo && c.Position < 0 && c.Text == item)
        c.Position = int(c.Items.size()) - 1;
    changed(c);
}

void TSettingsState::removeItem(TCtl id, int index)
{
    TControl &c = edit(id);
    if (index < 0 || index >= c.Items.size())
        return;
    c.Items.removeAt(index);
    // Removing the selected entry leaves no selection. Removing one before it moves the position
    // down, so the same entry stays selected: with position 3, removing 1 gives 2.
    if (c.Position == index)
        c.Position = -1;
    else if (c.Position > index)
        --c.Position;
    changed(c);
    afterPosition(c);
}

int TSettingsState::value(TCtl id) const { return control(id).Value; }

void TSettingsState::setValue(TCtl id, int value)
{
    TControl &c = edit(id);
    // Values outside the range are moved to the nearest end without an error: for a range of 1 to
    // 100, 250 is stored as 100.
    value = qBound(c.Minimum, value, c.Maximum);
    if (c.Value != value) {
        c.Value = value;
        changed(c);
    }
}

int TSettingsState::minimum(TCtl id) const { return control(id).Minimum; }

int TSettingsState::maximum(TCtl id) const { return control(id).Maximum; }

void TSettingsState::setRange(TCtl id, int minimum, int maximum)
{
    TControl &c = edit(id);
    c.Minimum = minimum;
    // A maximum below the minimum is raised to it, because qBound needs an ordered range; 5 and 3
    // give the range 5 to 5. The stored value is then fitted to the new range.
    c.Maximum = qMax(minimum, maximum);
    c.Value = qBound(c.Minimum, c.Value, c.Maximum);
    changed(c);
}

QString TSettingsState::text(TCtl id) const { return control(id).Text; }

void TSettingsState::setText(TCtl id, const QString &text)
{
    TControl &c = edit(id);
    if (c.Text == text)
        return;
    c.Text = text;
    // Text that is not in the list gives position -1 and is kept all the same.
    if (c.Kind == K::Combo)
        c.Position = int(c.Items.indexOf(text));
    changed(c);
}

bool TSettingsState::isEnabled(TCtl id) const { return control(id).Enabled; }

bool TSettingsState::isVisible(TCtl id) const { return control(id).Visible; }

void TSettingsState::setEnabled(TCtl id, bool enabled)
{
    TControl &c = edit(id);
    if (c.Enabled != enabled) {
        c.Enabled = enabled;
        changed(c);
    }
}

void TSettingsState::setVisible(TCtl id, bool visible)
{
    TControl &c = edit(id);
    if (c.Visible != visible) {
        c.Visible = visible;
        changed(c);
    }
}

// Uses the normal setters, so the signals and follow-up rules run as for a user's change. Rows
// marked NotReset are passed over, which keeps the launcher's own options.
void TSettingsState::SetDefaultSettings()
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const TControlDef &def = defOf(i);
        if (def.Default == NotReset)
            continue;
        const TCtl id = def.Id;
        switch (def.Kind) {
        case K::Check:
        case K::Check3:
            setCheckState(id, Qt::CheckState(def.Default));
            break;
        case K::List:
            // The position is checked against the current items: for cbResolution 0 means the
            // first resolution if the list is filled and no selection if it is empty.
            setPosition(id, def.Default);
            break;
        case K::Combo:
        case K::Edit:
            setText(id, QString::fromUtf8(def.Text));
            break;
        case K::Number:
            // The default is fitted to the range, so the 0 given for tbShadowSize becomes its
            // minimum, 2.
            setValue(id, def.Default);
            break;
        case K::Panel:
            break;
        }
    }
}

// Works out the states from the current values alone, so it can be repeated at will. Ticks and
// positions of disabled controls are kept. With no renderer selected, r is -1 and the controls
// tied to it are all disabled.
void TSettingsState::UpdateEnabledStates()
{
    const int r = position(TCtl::cbGfxrenderer);
    auto apply = [this](const auto &names, bool enabled) {
        for (const TCtl id : names)
            setEnabled(id, enabled);
    };
    apply(kFullRendererOnly, r == 0 || r == 4);
    apply(kOldRendererOnly, r == 2 || r == 3);
    apply(kShaderRenderers, r == 0 || r == 1 || r == 4);
    setEnabled(TCtl::chShadows, r == 2);
    apply(kShadowGroup, r == 0 || r == 1 || r == 2 || r == 4);
    apply(kVolumeBars, check(TCtl::chSoundenabled));
    // The resolution can be chosen only while chFullScreenWindowed is unticked.
    setEnabled(TCtl::cbResolution, !check(TCtl::chFullScreenWindowed));
}

// Besides the enabled states it forces chSkipPipeline: ticked for renderer 1, unticked for the
// others. Code that must keep the stored tick calls UpdateEnabledStates instead.
void TSettingsState::UpdateSettingsControls()
{
    UpdateEnabledStates();
    setCheck(TCtl::chSkipPipeline, position(TCtl::cbGfxrenderer) == 1);
}

void TSettingsState::UpdateFeedbackPanels()
{
    const int mode = position(TCtl::cbFeedbackmode);
    // At most one of the two shows: entry 3 is "LPT (3)" and entry 5 "COM (5)". The other modes
    // hide both.
    setVisible(TCtl::pnlFeedBackPort, mode == 3);
    setVisible(TCtl::actCOM, mode == 5);
}

// Replaces the platform's own query from the constructor. An empty function makes FillResolutions
// do nothing.
void TSettingsState::setDisplayModeSource(std::function<QList<QSize>()> source)
{
    m_displayModes = std::move(source);
}

void TSettingsState::FillResolutions()
{
    if (!m_displayModes)
        return;
    const TCtl list = TCtl::cbResolution;
    for (const QSize &mode : m_displayModes()) {
        // A mode is left out if either side is too small: 1280 x 600 stays, 1280 x 599 does not.
        if (mode.width() < 800 || mode.height() < 600)
            continue;
        const QString text = QStringLiteral("%1 x %2").arg(mode.width()).arg(mode.height());
        // The same size may be reported more than once, and the list may already hold it. Existing
        // entries and the selection are kept, so calling this again adds only new sizes.
        if (!items(list).contains(text))
            addItem(list, text);
    }
}

void TSettingsState::CheckFieldOfView()
{
    const TCtl field = TCtl::edFieldofview;
    int fov = 0;
    // Accepts whole numbers from 10 to 75, both ends included. Text that does not convert, or a
    // number such as 9 or 76, is replaced by the default of 45.
    if (!Numbers::TryStrToInt(text(field), fov) || fov < 10 || fov > 75)
        setText(field, QStringLiteral("45"));
}
