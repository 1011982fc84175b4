#include "TSettingsState.h"

#include "core/Numbers.h"
#include "platform/Platform.h"

#include <climits>

namespace {

constexpr int U = Qt::Unchecked;
constexpr int X = Qt::PartiallyChecked;
constexpr int T = Qt::Checked;
constexpr int NotReset = INT_MIN; // the defaults leave the control as it is

struct TControlDef
{
    const char *Name;
    TControlKind Kind;
    int Created;             // check state, position or value when the window is created
    int Default;             // the same at the defaults, or NotReset
    const char *Items = "";  // list entries separated by "|"
    int Minimum = 0;
    int Maximum = 0;
    const char *Text = "";   // edits: text when created and at the defaults
};

using K = TControlKind;

// Every control, page by page. The key tables decide which have defaults; the launcher's own
// options are never reset.
const TControlDef kControls[] = {
    // "Ogólne"
    {"chFullScreen", K::Check, U, U},
    {"chInactivepause", K::Check, T, T},
    {"chPause", K::Check, U, U},
    {"cbMouseScale", K::List, 0, 0, "Standardowa|Niska|Wysoka|Bardzo wysoka"},
    {"chMouseInversionHorizontal", K::Check, U, U},
    {"chMouseInversionVertical", K::Check, U, U},
    {"chInputgamepad", K::Check, U, U},
    {"cbFeedbackmode", K::List, 1, 1,
     "Wyłączone (0)|Caps-CA/SHP, Scroll-opory rozr. (1)|Caps-CA, Scroll-SHP (2)|LPT (3)|PoKeys55 (4)|COM (5)"},
    {"pnlFeedBackPort", K::Panel, 0, NotReset},
    {"edFeedbackport", K::Edit, 0, 0, "", 0, 0, "888"},
    {"actCOM", K::Panel, 0, NotReset},
    {"cbEXE", K::List, -1, NotReset},
    {"chDebugmode", K::Check, U, U},
    {"chTrainMan", K::Check, T, NotReset},
    {"cbBattery", K::List, 0, NotReset, "Domyślnie|Zawsze wyłączona|Zawsze włączona"},
    {"cbCloseApp", K::Check, T, NotReset},
    {"cbBigThumbnail", K::Check, U, NotReset},
    {"chAutoExpandTree", K::Check, U, NotReset},
    {"chLogExt", K::Check, U, NotReset},
    {"edUpdateInterval", K::Number, 10, NotReset, "", INT_MIN, INT_MAX},
    {"cbPreset", K::List, -1, NotReset},
    // "Grafika"
    {"chFullScreenWindowed", K::Check, U, NotReset},
    {"cbResolution", K::List, -1, 0},
    // "Własne" stands for a file without the key, so a first write without any file omits it too.
    {"cbBuffer", K::List, 3, NotReset, "720p|1080p|1440p|Własne"},
    {"cbMaxtexturesize", K::List, 5, 5, "512|1024|2048|4096|8192|16384"},
    {"cbMaxcabtexturesize", K::List, 0, 0, "Domyślnie (bez skalowania)|512|1024|2048|4096"},
    {"cbSplinefidelity", K::List, 0, 0, "Bardzo niska|Niska|Wysoka|Bardzo wysoka"},
    {"cbAnisotropicfiltering", K::List, 3, 3, "Bardzo niska|Niska|Normalna|Wysoka|Bardzo wysoka"},
    {"cbMultisampling", K::List, 2, 2, "Brak|x2|x4|x8"},
    {"cbDrawRange", K::List, 0, 0, "Normalny|Wysoki|Bardzo wysoki"},
    {"cbGfxrenderer", K::List, 0, 0, "Pełny|Uproszczony shaderowy|Uproszczony|Stary"},
    {"chAngle", K::Check, U, NotReset},
    {"chSkipPipeline", K::Check, U, U},
    {"chVsync", K::Check, U, U},
    {"chSmoke", K::Check, T, T},
    {"cbSmokeFidelity", K::List, 1, 1, "Bardzo niska|Niska|Wysoka|Bardzo wysoka"},
    {"cbHDR", K::List, -1, NotReset, "Reinhard|ACES"},
    {"chChromaticAberration", K::Check, U, U},
    {"chMotionBlur", K::Check, T, T},
    {"chExtraEffects", K::Check, T, T},
    {"chEnvmap", K::Check, T, T},
    {"chUsevbo", K::Check, T, T},
    {"chSkipRendering", K::Check, U, U},
    {"seDynamicLights", K::Number, 7, 7, "", 1, 7},
    {"chShadowMap", K::Check, T, T},
    {"chShadows", K::Check, T, T},
    {"cbReflectionsFramerate", K::List, 0, 0, "Bardzo niska (1)|Niska (3)|Wysoka (10)|Bardzo wysoka (25)|60 FPS"},
    {"cbShadowMapSize", K::List, 1, 1, "Niska (1024)|Umiarkowana (2048)|Wysoka (4096)|Bardzo wysoka (8192)"},
    {"cbShadowRange", K::List, 4, 4,
     "Bardzo niski (25m)|Niski (50m)|Umiarkowany (150m)|Wysoki (250m)|Bardzo wysoki (400m)"},
    {"cbShadowsCabRange", K::List, 3, 3,
     "Wyłączone|Bardzo niski (10m)|Niski (20m)|Standardowy (30m)|Wysoki (50m)|Bardzo wysoki (100m)"},
    {"cbShadowRank", K::List, 2, 2, "Tylko ważne|Ograniczone|Wszystkie"},
    {"tbShadowSize", K::Number, 2, 0, "", 2, 10},
    {"cbReflectionsFidelity", K::List, 0, 0,
     "Tylko geometria terenu|+ pobliskie modele statyczne|+ pobliskie modele statyczne i pojazdy"},
    {"edFieldofview", K::Edit, 0, 0, "", 0, 0, "45"},
    {"chFPSLimiter", K::Check, U, U},
    {"seFPSLimit", K::Number, 30, NotReset, "", 1, 100},
    {"chPythonEnabled", K::Check, T, T},
    {"chPythonThreadedUpload", K::Check, T, T},
    {"cbPyscreenrendererpriority", K::List, 0, 0, "Standardowa|Niska|Bardzo niska|Brak|Wyłączona"},
    // "Dźwięk | Fizyka"
    {"chSoundenabled", K::Check, T, T},
    {"tbSoundVolume", K::Number, 15, 15, "", 0, 20},
    {"tbRadioVolume", K::Number, 10, 10, "", 0, 10},
    {"tbVehiclesSounds", K::Number, 10, 10, "", 0, 10},
    {"tbPositionalsSounds", K::Number, 10, 10, "", 0, 10},
    {"tbGlobalSounds", K::Number, 10, 10, "", 0, 10},
    {"tbVolumePaused", K::Number, 10, 10, "", 0, 10},
    {"chFullphysics", K::Check, T, T},
    {"chEnabletraction", K::Check, T, T},
    {"chLivetraction", K::Check, T, T},
    {"chPhysicslog", K::Check, U, U},
    {"chDebuglog", K::Check, T, T},
    {"chDebugLogVis", K::Check, T, T},
    {"chMultiplelogs", K::Check, U, U},
    {"chCrashDamage", K::Check, T, T},
    {"edFriction", K::Edit, 0, 0, "", 0, 0, "1.0"},
    {"tbBrakeStep", K::Number, 10, 10, "", 4, 30},
    {"tbBrakeSpeed", K::Number, 10, 10, "", 4, 30},
    // Advanced settings window
    {"cbConvertmodels", K::Combo, 0, 0, "0|143", 0, 0, "0"},
    {"chCompressTex", K::Check, T, T},
    {"chScaleSpeculars", K::Check, T, T},
    {"chUseGLES", K::Check3, X, X},
    {"chShaderGamma", K::Check3, X, X},
    {"chMipmaps", K::Check3, X, X},
    {"chGfxresourcemove", K::Check, U, U},
    {"chGfxresourcesweep", K::Check, U, U},
    {"seThreads", K::Number, 0, 0, "", 0, 0},
    // Top bar
    {"cbLang", K::List, 0, 0, "PL|EN|CZ|HU"},
    // Launcher options shown elsewhere: trainset editor, browsers, depot menu
    {"chOnlyForDriving", K::Check, T, NotReset},
    {"chShowAI", K::Check, U, NotReset},
    {"chHideArchival", K::Check, U, NotReset},
    {"chHideArchivalVehicles", K::Check, T, NotReset},
    {"miSortByVehicleName", K::Check, T, NotReset},
    {"miSortByTrackName", K::Check, U, NotReset},
};

const TControlDef &defOf(std::size_t index) { return kControls[index]; }

QStringList splitItems(const char *items)
{
    const QString text = QString::fromUtf8(items);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

// Controls that the dependent rules switch, by the renderer positions that enable them.
const char *const kFullRendererOnly[] = {"chMotionBlur", "chChromaticAberration"};
const char *const kOldRendererOnly[] = {"chUsevbo", "chFPSLimiter"};
const char *const kShaderRenderers[] = {"chShadowMap", "chExtraEffects", "cbHDR"};
const char *const kShadowGroup[] = {"chEnvmap",         "cbShadowsCabRange", "cbShadowMapSize", "cbShadowRange",
                                    "cbReflectionsFramerate", "cbShadowRank", "tbShadowSize"};
const char *const kVolumeBars[] = {"tbSoundVolume",  "tbRadioVolume",  "tbVehiclesSounds",
                                   "tbPositionalsSounds", "tbGlobalSounds", "tbVolumePaused"};

} // namespace

TSettingsState::TSettingsState(QObject *parent)
    : QObject(parent)
    , m_displayModes(&Platform::displayModes)
{
    m_controls.reserve(std::size(kControls));
    for (const TControlDef &def : kControls) {
        TControl c;
        c.Name = QString::fromLatin1(def.Name);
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
            c.Position = def.Created < int(c.Items.size()) ? def.Created : -1;
            break;
        case K::Combo:
        case K::Edit:
            c.Text = QString::fromUtf8(def.Text);
            c.Position = int(c.Items.indexOf(c.Text));
            break;
        case K::Number:
            c.Value = def.Created;
            break;
        case K::Panel:
            break;
        }
        m_index.insert(c.Name, int(m_controls.size()));
        m_controls.push_back(std::move(c));
    }
    // The advanced window limits the physics threads to the processors; 0 means it cannot tell.
    const int processors = Platform::logicalProcessors();
    edit(QStringLiteral("seThreads")).Maximum = processors > 0 ? processors : INT_MAX;
    edit(QStringLiteral("chSkipPipeline")).Visible = false;
    edit(QStringLiteral("chAngle")).Visible = false; // shown when the ANGLE libraries are found
    edit(QStringLiteral("seFPSLimit")).Enabled = check(QStringLiteral("chFPSLimiter"));
    UpdateFeedbackPanels();
    UpdateEnabledStates();
}

bool TSettingsState::has(const QString &name) const { return m_index.contains(name); }

const TControl &TSettingsState::control(const QString &name) const
{
    return const_cast<TSettingsState *>(this)->edit(name);
}

TControl &TSettingsState::edit(const QString &name)
{
    const auto it = m_index.constFind(name);
    if (it != m_index.cend())
        return m_controls[std::size_t(*it)];
    // A misspelt name must not bring the program down; it reads as an empty control.
    qWarning("TSettingsState: no control named %s", qPrintable(name));
    static TControl none;
    none = TControl();
    none.Kind = TControlKind::Panel;
    return none;
}

QStringList TSettingsState::controlNames() const
{
    QStringList names;
    for (const TControl &c : m_controls)
        names << c.Name;
    return names;
}

void TSettingsState::changed(TControl &control) { Q_EMIT controlChanged(control.Name); }

bool TSettingsState::check(const QString &name) const { return control(name).State == Qt::Checked; }

Qt::CheckState TSettingsState::checkState(const QString &name) const { return control(name).State; }

void TSettingsState::setCheck(const QString &name, bool checked)
{
    setCheckState(name, checked ? Qt::Checked : Qt::Unchecked);
}

void TSettingsState::setCheckState(const QString &name, Qt::CheckState state)
{
    TControl &c = edit(name);
    if (c.Kind != K::Check && c.Kind != K::Check3)
        return;
    if (c.Kind == K::Check && state == Qt::PartiallyChecked)
        state = Qt::Checked;
    const bool stateChanged = c.State != state;
    if (stateChanged) {
        c.State = state;
        changed(c);
    }
    afterCheck(c, stateChanged);
}

void TSettingsState::afterCheck(TControl &c, bool stateChanged)
{
    const bool ticked = c.State == Qt::Checked;
    if (c.Name == QLatin1String("chFPSLimiter")) {
        setEnabled(QStringLiteral("seFPSLimit"), ticked);
    } else if (!stateChanged) {
        return;
    } else if (c.Name == QLatin1String("chFullScreenWindowed") || c.Name == QLatin1String("chSoundenabled")) {
        if (m_applyingFile)
            UpdateEnabledStates();
        else
            UpdateSettingsControls();
    } else if (c.Name == QLatin1String("chAngle")) {
        AngleAction(ticked);
    } else if (ticked && c.Name == QLatin1String("miSortByVehicleName")) {
        setCheck(QStringLiteral("miSortByTrackName"), false); // radio items of one menu
    } else if (ticked && c.Name == QLatin1String("miSortByTrackName")) {
        setCheck(QStringLiteral("miSortByVehicleName"), false);
    }
}

void TSettingsState::AngleAction(bool ticked)
{
    const QString threaded = QStringLiteral("chPythonThreadedUpload");
    if (ticked) {
        setCheckState(QStringLiteral("chUseGLES"), Qt::Checked);
        setCheckState(QStringLiteral("chShaderGamma"), Qt::Checked);
        setCheck(QStringLiteral("chCompressTex"), false);
        setCheckState(QStringLiteral("chMipmaps"), Qt::Unchecked);
        setCheck(threaded, false);
        setEnabled(threaded, false);
    } else {
        setEnabled(threaded, true);
    }
}

int TSettingsState::position(const QString &name) const { return control(name).Position; }

void TSettingsState::setPosition(const QString &name, int position)
{
    TControl &c = edit(name);
    if (position < 0 || position >= c.Items.size())
        position = -1;
    bool any = c.Position != position;
    c.Position = position;
    if (c.Kind == K::Combo && position >= 0 && c.Text != c.Items[position]) {
        c.Text = c.Items[position];
        any = true;
    }
    if (any)
        changed(c);
    afterPosition(c);
}

void TSettingsState::afterPosition(TControl &c)
{
    if (c.Name == QLatin1String("cbFeedbackmode"))
        UpdateFeedbackPanels();
}

QStringList TSettingsState::items(const QString &name) const { return control(name).Items; }

QString TSettingsState::currentText(const QString &name) const
{
    const TControl &c = control(name);
    if (c.Kind == K::Combo || c.Kind == K::Edit)
        return c.Text;
    return c.Position >= 0 && c.Position < c.Items.size() ? c.Items[c.Position] : QString();
}

void TSettingsState::setItems(const QString &name, const QStringList &items)
{
    TControl &c = edit(name);
    c.Items = items;
    c.Position = c.Kind == K::Combo ? int(items.indexOf(c.Text)) : -1;
    changed(c);
}

void TSettingsState::addItem(const QString &name, const QString &item)
{
    TControl &c = edit(name);
    c.Items.append(item);
    if (c.Kind == K::Combo && c.Position < 0 && c.Text == item)
        c.Position = int(c.Items.size()) - 1;
    changed(c);
}

void TSettingsState::removeItem(const QString &name, int index)
{
    TControl &c = edit(name);
    if (index < 0 || index >= c.Items.size())
        return;
    c.Items.removeAt(index);
    if (c.Position == index)
        c.Position = -1;
    else if (c.Position > index)
        --c.Position;
    changed(c);
    afterPosition(c);
}

int TSettingsState::value(const QString &name) const { return control(name).Value; }

void TSettingsState::setValue(const QString &name, int value)
{
    TControl &c = edit(name);
    value = qBound(c.Minimum, value, c.Maximum);
    if (c.Value != value) {
        c.Value = value;
        changed(c);
    }
}

int TSettingsState::minimum(const QString &name) const { return control(name).Minimum; }

int TSettingsState::maximum(const QString &name) const { return control(name).Maximum; }

void TSettingsState::setRange(const QString &name, int minimum, int maximum)
{
    TControl &c = edit(name);
    c.Minimum = minimum;
    c.Maximum = qMax(minimum, maximum);
    c.Value = qBound(c.Minimum, c.Value, c.Maximum);
    changed(c);
}

QString TSettingsState::text(const QString &name) const { return control(name).Text; }

void TSettingsState::setText(const QString &name, const QString &text)
{
    TControl &c = edit(name);
    if (c.Text == text)
        return;
    c.Text = text;
    if (c.Kind == K::Combo)
        c.Position = int(c.Items.indexOf(text));
    changed(c);
}

bool TSettingsState::isEnabled(const QString &name) const { return control(name).Enabled; }

bool TSettingsState::isVisible(const QString &name) const { return control(name).Visible; }

void TSettingsState::setEnabled(const QString &name, bool enabled)
{
    TControl &c = edit(name);
    if (c.Enabled != enabled) {
        c.Enabled = enabled;
        changed(c);
    }
}

void TSettingsState::setVisible(const QString &name, bool visible)
{
    TControl &c = edit(name);
    if (c.Visible != visible) {
        c.Visible = visible;
        changed(c);
    }
}

void TSettingsState::SetDefaultSettings()
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const TControlDef &def = defOf(i);
        if (def.Default == NotReset)
            continue;
        const QString &name = m_controls[i].Name;
        switch (def.Kind) {
        case K::Check:
        case K::Check3:
            setCheckState(name, Qt::CheckState(def.Default));
            break;
        case K::List:
            setPosition(name, def.Default);
            break;
        case K::Combo:
        case K::Edit:
            setText(name, QString::fromUtf8(def.Text));
            break;
        case K::Number:
            setValue(name, def.Default);
            break;
        case K::Panel:
            break;
        }
    }
}

void TSettingsState::UpdateEnabledStates()
{
    const int r = position(QStringLiteral("cbGfxrenderer"));
    auto apply = [this](const auto &names, bool enabled) {
        for (const char *name : names)
            setEnabled(QLatin1String(name), enabled);
    };
    apply(kFullRendererOnly, r == 0 || r == 4);
    apply(kOldRendererOnly, r == 2 || r == 3);
    apply(kShaderRenderers, r == 0 || r == 1 || r == 4);
    setEnabled(QStringLiteral("chShadows"), r == 2);
    apply(kShadowGroup, r == 0 || r == 1 || r == 2 || r == 4);
    apply(kVolumeBars, check(QStringLiteral("chSoundenabled")));
    setEnabled(QStringLiteral("cbResolution"), !check(QStringLiteral("chFullScreenWindowed")));
}

void TSettingsState::UpdateSettingsControls()
{
    UpdateEnabledStates();
    setCheck(QStringLiteral("chSkipPipeline"), position(QStringLiteral("cbGfxrenderer")) == 1);
}

void TSettingsState::UpdateFeedbackPanels()
{
    const int mode = position(QStringLiteral("cbFeedbackmode"));
    setVisible(QStringLiteral("pnlFeedBackPort"), mode == 3);
    setVisible(QStringLiteral("actCOM"), mode == 5);
}

void TSettingsState::setDisplayModeSource(std::function<QList<QSize>()> source)
{
    m_displayModes = std::move(source);
}

void TSettingsState::FillResolutions()
{
    if (!m_displayModes)
        return;
    const QString name = QStringLiteral("cbResolution");
    for (const QSize &mode : m_displayModes()) {
        if (mode.width() < 800 || mode.height() < 600)
            continue;
        const QString text = QStringLiteral("%1 x %2").arg(mode.width()).arg(mode.height());
        if (!items(name).contains(text))
            addItem(name, text);
    }
}

void TSettingsState::CheckFieldOfView()
{
    const QString name = QStringLiteral("edFieldofview");
    int fov = 0;
    if (!Numbers::TryStrToInt(text(name), fov) || fov < 10 || fov > 75)
        setText(name, QStringLiteral("45"));
}
