/*
 * Turns one list of names into an enum, a count and lookups in both directions between identifiers
 * and object names. The list takes the name of another macro and applies it to each entry, so
 * every use defines a small helper, expands the list and removes the helper again. Values start at
 * zero and follow the list without gaps, which lets them index tables built from the same list.
 * ControlName goes from identifier to text, ControlByName goes back, and AllControls serves loops.
 * A new control needs one more X line, and every line but the last must end in a backslash.
 */
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <span>

// Every control of the settings pages, the launcher's options and the advanced window, in the order
// of the pages. The list is written once and both the enumerators and their object names (the names
// windows and tests find the widgets by) come from it, so the two cannot drift apart.
#define PERONIK_SETTINGS_CONTROLS(X) \
    /* "Ogólne" */                                                                \
    X(chFullScreen)                                                               \
    X(chInactivepause)                                                            \
    X(chPause)                                                                    \
    X(cbMouseScale)                                                               \
    X(chMouseInversionHorizontal)                                                 \
    X(chMouseInversionVertical)                                                   \
    X(chInputgamepad)                                                             \
    X(cbFeedbackmode)                                                             \
    X(pnlFeedBackPort)                                                            \
    X(edFeedbackport)                                                             \
    X(actCOM)                                                                     \
    X(cbEXE)                                                                      \
    X(chDebugmode)                                                                \
    X(chTrainMan)                                                                 \
    X(cbBattery)                                                                  \
    X(cbCloseApp)                                                                 \
    X(cbBigThumbnail)                                                             \
    X(chAutoExpandTree)                                                           \
    X(chLogExt)                                                                   \
    X(edUpdateInterval)                                                           \
    X(cbPreset)                                                                   \
    /* "Grafika" */                                                               \
    X(chFullScreenWindowed)                                                       \
    X(cbResolution)                                                               \
    X(cbBuffer)                                                                   \
    X(cbMaxtexturesize)                                                           \
    X(cbMaxcabtexturesize)                                                        \
    X(cbSplinefidelity)                                                           \
    X(cbAnisotropicfiltering)                                                     \
    X(cbMultisampling)                                                            \
    X(cbDrawRange)                                                                \
    X(cbGfxrenderer)                                                              \
    X(chAngle)                                                                    \
    X(chSkipPipeline)                                                             \
    X(chVsync)                                                                    \
    X(chSmoke)                                                                    \
    X(cbSmokeFidelity)                                                            \
    X(cbHDR)                                                                      \
    X(chChromaticAberration)                                                      \
    X(chMotionBlur)                                                               \
    X(chExtraEffects)                                                             \
    X(chEnvmap)                                                                   \
    X(chUsevbo)                                                                   \
    X(chSkipRendering)                                                            \
    X(seDynamicLights)                                                            \
    X(chShadowMap)                                                                \
    X(chShadows)                                                                  \
    X(cbReflectionsFramerate)                                                     \
    X(cbShadowMapSize)                                                            \
    X(cbShadowRange)                                                              \
    X(cbShadowsCabRange)                                                          \
    X(cbShadowRank)                                                               \
    X(tbShadowSize)                                                               \
    X(cbReflectionsFidelity)                                                      \
    X(edFieldofview)                                                              \
    X(chFPSLimiter)                                                               \
    X(seFPSLimit)                                                                 \
    X(chPythonEnabled)                                                            \
    X(chPythonThreadedUpload)                                                     \
    X(cbPyscreenrendererpriority)                                                 \
    /* "Dźwięk | Fizyka" */                                                       \
    X(chSoundenabled)                                                             \
    X(tbSoundVolume)                                                              \
    X(tbRadioVolume)                                                              \
    X(tbVehiclesSounds)                                                           \
    X(tbPositionalsSounds)                                                        \
    X(tbGlobalSounds)                                                             \
    X(tbVolumePaused)                                                             \
    X(chFullphysics)                                                              \
    X(chEnabletraction)                                                           \
    X(chLivetraction)                                                             \
    X(chPhysicslog)                                                               \
    X(chDebuglog)                                                                 \
    X(chDebugLogVis)                                                              \
    X(chMultiplelogs)                                                             \
    X(chCrashDamage)                                                              \
    X(edFriction)                                                                 \
    X(tbBrakeStep)                                                                \
    X(tbBrakeSpeed)                                                               \
    /* Advanced settings window */                                                \
    X(cbConvertmodels)                                                            \
    X(chCompressTex)                                                              \
    X(chScaleSpeculars)                                                           \
    X(chUseGLES)                                                                  \
    X(chShaderGamma)                                                              \
    X(chMipmaps)                                                                  \
    X(chGfxresourcemove)                                                          \
    X(chGfxresourcesweep)                                                         \
    X(seThreads)                                                                  \
    /* Top bar */                                                                 \
    X(cbLang)                                                                     \
    /* Launcher options shown elsewhere: trainset editor, browsers, depot menu */ \
    X(chOnlyForDriving)                                                           \
    X(chShowAI)                                                                   \
    X(chHideArchival)                                                             \
    X(chHideArchivalVehicles)                                                     \
    X(miSortByVehicleName)                                                        \
    X(miSortByTrackName)

// The enum is scoped, so its names do not clash with widgets or variables called the same, and
// conversions to and from numbers must be written out, as in TCtl(i). Values follow the list:
// chFullScreen is 0, chInactivepause 1, chPause 2. Inserting or moving an entry shifts the values
// after it, so anything kept beyond one build should hold the object name instead of the number. A
// number cast to TCtl must be below ControlCount, because ControlName uses it directly as an array
// index.
enum class TCtl {
// Turns each entry into an enumerator followed by a comma, so X(chPause) becomes "chPause,". The
// comma left after the last entry is allowed in an enum. Each entry has to be a valid C++
// identifier and appear only once: a repeated name stops the build here, which also keeps
// ControlByName unambiguous. The helper must exist before the list is expanded and is removed
// right after, so it cannot leak into files that include this header.
#define PERONIK_CONTROL_ENUMERATOR(name) name,
    // Headings inside the list are block comments because the lines are joined by backslashes: a
    // comment opened with two slashes would swallow all the entries after it. Comments are gone
    // before the macro expands, so headings take no value: cbPreset closes the first group with 20
    // and chFullScreenWindowed opens the next with 21. The expansion lands on this single line, so
    // the compiler may point here for a mistake made in an entry.
    PERONIK_SETTINGS_CONTROLS(PERONIK_CONTROL_ENUMERATOR)
#undef PERONIK_CONTROL_ENUMERATOR
};

// Each entry adds "+1" to the leading 0, so a list of three names would give 0 +1 +1 +1, which is
// 3. Valid values therefore run from 0 to ControlCount - 1. Counting this way needs no closing
// enumerator, so TCtl has no named value that is not a control. The result is a compile-time
// constant and can size arrays, and inline lets many source files include the definition. The
// semicolon stands alone because the directive that removes the helper needs its own line.
inline constexpr std::size_t ControlCount = 0
#define PERONIK_CONTROL_COUNT(name) +1
    PERONIK_SETTINGS_CONTROLS(PERONIK_CONTROL_COUNT)
#undef PERONIK_CONTROL_COUNT
    ;

// The control's object name.
QString ControlName(TCtl id);
// The control of that object name, case included; nothing for a name that is no control.
std::optional<TCtl> ControlByName(QStringView name);
// Every control, in the order of the pages.
std::span<const TCtl> AllControls();
