/*
 * Translates between the text values of the simulator's settings file and the controls held in
 * TSettingsState. Each row of kTable ties a key to a control, a reader that sets the state from
 * text and a writer that gives text back; Find looks a row up by key and Table lists them. A
 * reader may also leave results in the other fields of TKeyTarget: width and height are only
 * stored there, and two of the debug log's flags live there because they have no control. A writer
 * that returns nothing asks for the entry to stay as it is. A second table gives the keys to
 * append when the file lacks them, with descriptions decoded once.
 */
#include "TSettingsKeys.h"

#include "TSettingsState.h"
#include "core/Numbers.h"
#include "core/TError.h"

#include <QHash>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// The key's file values by list position ("a|b|c"), without making a list of them.
qsizetype indexOfWord(const TSettingsKey &key, const QString &value)
{
    // Walks the words in place and stops at the first match, so for
    // "full|full|legacy|simple|experimental" the value "full" gives 0 and "legacy" gives 2. The
    // comparison is exact, case included, and an unlisted value gives -1.
    qsizetype index = 0;
    for (const char *w = key.Words;; ++index) {
        const char *end = std::strchr(w, '|');
        const qsizetype length = end ? end - w : qsizetype(std::strlen(w));
        if (QLatin1StringView(w, length) == value)
            return index;
        if (!end)
            return -1;
        // Steps over the separator. After a trailing "|" this points at the terminator, which
        // counts as one last empty word.
        w = end + 1;
    }
}

// The reverse of indexOfWord. No choice (-1) and a position past the last word both give nothing,
// so the file's entry stays.
std::optional<QString> wordAt(const TSettingsKey &key, int index)
{
    if (index < 0)
        return std::nullopt;
    const char *w = key.Words;
    // Skips one separator per position: index 2 in "1|3|10|25|60" leaves w at "10|25|60", and the
    // next "|" then ends the word after two characters.
    for (; index > 0; --index) {
        w = std::strchr(w, '|');
        if (!w)
            return std::nullopt;
        ++w;
    }
    const char *end = std::strchr(w, '|');
    return QString::fromLatin1(w, end ? end - w : qsizetype(std::strlen(w)));
}

// A value of several numbers separated by blanks.
QStringList parts(const QString &value)
{
    // Runs of blanks count as one separator and blanks at either end add nothing, so "  2048   250
    // " gives two parts and a blank value gives an empty list.
    QStringList list;
    QString current;
    for (const QChar c : value) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (!current.isEmpty())
                list << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last number has no blank after it to close it, so it is added here.
    if (!current.isEmpty())
        list << current;
    return list;
}

// Turns a value with too few numbers into a TError, the same failure that a reader reports for a
// value that does not convert. Only the upper bound is checked; index must not be negative.
const QString &part(const QStringList &list, int index)
{
    if (index >= list.size())
        throw TError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return list[index];
}

// A rounded number as a list position or a bar value; beyond the integers it cannot be either.
int roundedToInt(double value)
{
    // Rounds first and compares as doubles, because converting a double outside the int range to
    // int is undefined. For example 1e12 becomes INT_MAX.
    const double r = TSettingsKeys::RoundHalfEven(value);
    if (r < double(INT_MIN) || r > double(INT_MAX))
        return r < 0 ? INT_MIN : INT_MAX;
    return int(r);
}

// The two spellings shared by the check box writers; the readers compare with the same lower-case
// words.
QString yesNo(bool flag) { return flag ? QStringLiteral("yes") : QStringLiteral("no"); }

// Check boxes: "yes" ticks, anything else unticks.
void readCheck(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    t.State.setCheckState(k.Control, v == QLatin1String("yes") ? Qt::Checked : Qt::Unchecked);
}

// check() is true only for a ticked box, so an undetermined one is written as "no".
std::optional<QString> writeCheck(const TKeyTarget &t, const TSettingsKey &k)
{
    return yesNo(t.State.check(k.Control));
}

// "Ignoruj sygnały z gamepada" shows the opposite of the key.
void readCheckInverted(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    // Only an exact "no" ticks the box. Any other value, such as "1", leaves it unticked, and
    // writeCheckInverted then gives "yes".
    t.State.setCheck(k.Control, v == QLatin1String("no"));
}

std::optional<QString> writeCheckInverted(const TKeyTarget &t, const TSettingsKey &k)
{
    return yesNo(!t.State.check(k.Control));
}

// The text goes in and out unchanged, with no check of its form. This also serves convertmodels,
// whose control is a list rather than a plain edit.
void readText(TKeyTarget &t, const TSettingsKey &k, const QString &v) { t.State.setText(k.Control, v); }

std::optional<QString> writeText(const TKeyTarget &t, const TSettingsKey &k) { return t.State.text(k.Control); }

void readInteger(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    // setValue brings the number to the nearest end of the control's range, so an out-of-range
    // entry is written back as that end and not as it was read.
    t.State.setValue(k.Control, Numbers::StrToInt(v));
}

std::optional<QString> writeInteger(const TKeyTarget &t, const TSettingsKey &k)
{
    return QString::number(t.State.value(k.Control));
}

// Track bars in tenths: 0.25 puts the bar at 2 and comes back as 0.2.
void readTenths(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    const TCtl name = k.Control;
    // The tenths are rounded and limited to the bar's range while still a double, so the
    // conversion to int cannot overflow however large the file's number is.
    const double x = TSettingsKeys::RoundHalfEven(Numbers::StrToFloat(v) * 10);
    t.State.setValue(name, int(qBound(double(t.State.minimum(name)), x, double(t.State.maximum(name)))));
}

std::optional<QString> writeTenths(const TKeyTarget &t, const TSettingsKey &k)
{
    // The divisor must be a double: with an integer 10 a bar at 7 would give 0 instead of 0.7.
    return Numbers::FloatToStr(t.State.value(k.Control) / 10.0);
}

// The file's number is the list position itself, counted from 0. A number outside the items clears
// the choice.
void readPosition(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    t.State.setPosition(k.Control, Numbers::StrToInt(v));
}

std::optional<QString> writePosition(const TKeyTarget &t, const TSettingsKey &k)
{
    return QString::number(t.State.position(k.Control));
}

// For lists whose file values count from 1: "1" chooses position 0, and "0" becomes -1, which is
// no choice and is written back as "0".
void readPositionPlusOne(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    const int n = Numbers::StrToInt(v);
    // Subtracting 1 from INT_MIN would overflow, so that value goes straight to no choice.
    t.State.setPosition(k.Control, n == INT_MIN ? -1 : n - 1);
}

std::optional<QString> writePositionPlusOne(const TKeyTarget &t, const TSettingsKey &k)
{
    return QString::number(t.State.position(k.Control) + 1);
}

// Like readPositionPlusOne, but accepts a fractional number: "2.5" rounds to 2 and chooses
// position 1, which writePositionPlusOne gives back as "2".
void readRoundedPlusOne(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    const int n = roundedToInt(Numbers::StrToFloat(v));
    // roundedToInt returns INT_MIN for values far below zero, so the same guard against overflow
    // is needed here.
    t.State.setPosition(k.Control, n == INT_MIN ? -1 : n - 1);
}

// A value among the key's words chooses the position of the first such word; others leave the choice.
void readWord(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    const qsizetype at = indexOfWord(k, v);
    if (at >= 0)
        t.State.setPosition(k.Control, int(at));
}

// Two positions may share a word: for gfxrenderer both 0 and 1 are written as "full", and reading
// that chooses 0 again.
std::optional<QString> writeWord(const TKeyTarget &t, const TSettingsKey &k)
{
    return wordAt(k, t.State.position(k.Control));
}

// Lists whose entries are the values themselves.
void readItem(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    // Searches the control's current items, so the list must be filled before the key is read. A
    // value not listed leaves the choice as it was.
    const qsizetype at = t.State.items(k.Control).indexOf(v);
    if (at >= 0)
        t.State.setPosition(k.Control, int(at));
}

std::optional<QString> writeItem(const TKeyTarget &t, const TSettingsKey &k)
{
    if (t.State.position(k.Control) < 0)
        return std::nullopt;
    return t.State.currentText(k.Control);
}

// Same search as readItem, but the list never ends up without a choice: if nothing was chosen
// before and the value is not listed, the first entry is taken.
void readCabTextureSize(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    readItem(t, k, v);
    if (t.State.position(k.Control) <= 0)
        t.State.setPosition(k.Control, 0);
}

std::optional<QString> writeCabTextureSize(const TKeyTarget &t, const TSettingsKey &k)
{
    // The first entry means no key; a second copy of the key keeps what it had.
    if (t.State.position(k.Control) <= 0)
        return std::nullopt;
    return t.State.currentText(k.Control);
}

// One half of a resolution cannot choose a list item, so width and height are only stored here, in
// whichever order they come. A repeated key replaces the earlier value.
void readWidth(TKeyTarget &t, const TSettingsKey &, const QString &v) { t.Width = v; }
void readHeight(TKeyTarget &t, const TSettingsKey &, const QString &v) { t.Height = v; }

// Cuts the chosen item, such as "1280 x 720", into width (index 0) and height (index 1). The
// separator must match the form of the list's items exactly, blanks included.
std::optional<QString> resolutionPart(const TKeyTarget &t, int index)
{
    const QString text = t.State.currentText(TCtl::cbResolution);
    const QStringList numbers = text.split(QStringLiteral(" x "));
    if (numbers.size() != 2)
        return std::nullopt; // no resolution known: the file keeps its own
    return numbers[index];
}

std::optional<QString> writeWidth(const TKeyTarget &t, const TSettingsKey &) { return resolutionPart(t, 0); }
std::optional<QString> writeHeight(const TKeyTarget &t, const TSettingsKey &) { return resolutionPart(t, 1); }

void readLang(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    const TCtl name = k.Control;
    // The list shows codes in capitals while the file has them in lower case; writeLang turns them
    // back. "pl" is thus looked up as "PL".
    const QString code = v.toUpper();
    // An unknown code is added to the list before the search below, so that the search finds it
    // and the file's language is not lost on the next write.
    if (!t.State.items(name).contains(code))
        t.State.addItem(name, code);
    t.State.setPosition(name, int(t.State.items(name).indexOf(code)));
}

std::optional<QString> writeLang(const TKeyTarget &t, const TSettingsKey &k)
{
    if (t.State.position(k.Control) < 0)
        return std::nullopt;
    return t.State.currentText(k.Control).toLower();
}

// Reduces two numbers to one of four sensitivities and two inversion boxes. Only the sign of the
// second number matters; its size is not kept, and writeMouseScale always gives 0.5.
void readMouseScale(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    const TCtl list = k.Control;
    // Position 0 stands for the middle band from 1.3 to 1.9, which no test below touches, so it
    // has to be set first.
    t.State.setPosition(list, 0);
    const QStringList numbers = parts(v);
    const double horizontal = Numbers::StrToFloat(part(numbers, 0));
    const double vertical = Numbers::StrToFloat(part(numbers, 1));
    const double h = std::fabs(horizontal);
    if (h < 1.3)
        t.State.setPosition(list, 1);
    else if (h > 1.9)
        t.State.setPosition(list, 2);
    // Deliberately not part of the chain above: 3.2 passes the 1.9 test and gets position 2, then
    // passes this one and ends at 3.
    if (h > 2.7)
        t.State.setPosition(list, 3);
    // The sign carries the direction, and fabs above has removed it only from the value compared.
    // "-2.3 0.5" gives position 2 with horizontal inversion ticked.
    t.State.setCheck(TCtl::chMouseInversionHorizontal, horizontal < 0);
    t.State.setCheck(TCtl::chMouseInversionVertical, vertical < 0);
}

std::optional<QString> writeMouseScale(const TKeyTarget &t, const TSettingsKey &k)
{
    // By list position. Each number must fall into the band by which readMouseScale recognises its
    // position, or a saved choice would come back as another one.
    static const char *const sensitivity[] = {"1.5", "1.0", "2.3", "3.2"};
    // No choice (-1) is brought to 0 and written as "1.5", which keeps the index within the array.
    const int at = qBound(0, t.State.position(k.Control), 3);
    QString value = t.State.check(TCtl::chMouseInversionHorizontal) ? QStringLiteral("-") : QString();
    value += QLatin1String(sensitivity[at]);
    value += t.State.check(TCtl::chMouseInversionVertical) ? QLatin1String(" -0.5") : QLatin1String(" 0.5");
    return value;
}

void readDebugLog(TKeyTarget &t, const TSettingsKey &, const QString &v)
{
    // Accepts the words as well as a sum of flags; "yes" means log file plus window, 1 + 2. The
    // conversion comes before the resets, so a value that fails to convert leaves the flags and
    // boxes untouched.
    int flags = v == QLatin1String("yes") ? 3 : v == QLatin1String("no") ? 0 : Numbers::StrToInt(v);
    t.DebugLogTrack = false;
    t.DebugLogSpeed = false;
    t.State.setCheck(TCtl::chDebuglog, false);
    t.State.setCheck(TCtl::chDebugLogVis, false);
    // The flags are taken off from the largest down, since each test relies on the higher ones
    // being gone. 13 sets speed and leaves 5, sets track and leaves 1, skips the window box and
    // ticks chDebuglog.
    if (flags > 7) {
        t.DebugLogSpeed = true;
        flags -= 8;
    }
    if (flags > 3) {
        t.DebugLogTrack = true;
        flags -= 4;
    }
    if (flags > 1) {
        t.State.setCheck(TCtl::chDebugLogVis, true);
        flags -= 2;
    }
    if (flags > 0)
        t.State.setCheck(TCtl::chDebuglog, true);
}

std::optional<QString> writeDebugLog(const TKeyTarget &t, const TSettingsKey &)
{
    // Puts the sum together from the same weights that readDebugLog takes apart. The 8 and 4 come
    // from the target and not from a control, so they survive a read and write unseen by the user.
    const int flags = (t.DebugLogSpeed ? 8 : 0) + (t.DebugLogTrack ? 4 : 0)
                    + (t.State.check(TCtl::chDebugLogVis) ? 2 : 0)
                    + (t.State.check(TCtl::chDebuglog) ? 1 : 0);
    return QString::number(flags);
}

// These two arrays are indexed by list position, so their order and length must match the items of
// cbShadowMapSize and cbShadowRange.
const char *const kShadowMapSizes[] = {"1024", "2048", "4096", "8192"};
const char *const kShadowRanges[] = {"25", "50", "150", "250", "400"};

// Uses the first number for the map size and the third for the range; the second and fourth are
// ignored. "2048 250 200 300" chooses size position 1 and range position 2.
void readShadowTune(TKeyTarget &t, const TSettingsKey &, const QString &v)
{
    const TCtl size = TCtl::cbShadowMapSize;
    const TCtl range = TCtl::cbShadowRange;
    const QStringList numbers = parts(v);
    // A blank value is not an error: it chooses 2048 and 50.
    if (numbers.isEmpty()) {
        t.State.setPosition(size, 1);
        t.State.setPosition(range, 1);
        return;
    }
    // A size that is not listed leaves the list's choice alone. The limit 4 is the length of
    // kShadowMapSizes and has to change with it.
    for (int i = 0; i < 4; ++i)
        if (numbers[0] == QLatin1String(kShadowMapSizes[i]))
            t.State.setPosition(size, i);
    const int r = Numbers::StrToInt(part(numbers, 2));
    // Takes the largest listed range that does not exceed r, and the first one for anything below
    // 50. The limits repeat kShadowRanges from its second entry on, so change both together.
    t.State.setPosition(range, r < 50 ? 0 : r < 150 ? 1 : r < 250 ? 2 : r < 400 ? 3 : 4);
}

std::optional<QString> writeShadowTune(const TKeyTarget &t, const TSettingsKey &)
{
    const int size = t.State.position(TCtl::cbShadowMapSize);
    const int range = t.State.position(TCtl::cbShadowRange);
    // Without a choice the size falls back to 2048 and the range to 400. The second and fourth
    // numbers are fixed, so whatever the file had there is replaced.
    return QLatin1String(size >= 0 ? kShadowMapSizes[size] : "2048") + QLatin1String(" 250 ")
         + QLatin1String(range >= 0 ? kShadowRanges[range] : "400") + QLatin1String(" 300");
}

// Chooses the nearby step for any number, while writeWord gives the step's own value from the
// key's words. 35 passes the tests up to 25, ends at position 3 and is written back as "30".
void readCabShadowRange(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    const double x = Numbers::StrToFloat(v);
    const TCtl name = k.Control;
    // The tests run upwards and the last one that holds decides, so their order matters. A
    // negative number meets none of them and leaves the choice as it is.
    if (x == 0)
        t.State.setPosition(name, 0);
    if (x > 0)
        t.State.setPosition(name, 1);
    if (x > 15)
        t.State.setPosition(name, 2);
    if (x > 25)
        t.State.setPosition(name, 3);
    if (x > 40)
        t.State.setPosition(name, 4);
    if (x > 80)
        t.State.setPosition(name, 5);
}

// The same upward scheme as readCabShadowRange, over the words "1|3|10|25|60": 30 passes the test
// for 14 but not the one for 43, so it ends at position 3 and is written back as 25.
void readReflectionsFramerate(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    const double x = Numbers::StrToFloat(v);
    const TCtl name = k.Control;
    if (x < 2)
        t.State.setPosition(name, 0);
    // Overlaps with the test above for fractions between 1 and 2; being later, this one wins, so
    // 1.5 chooses position 1.
    if (x > 1)
        t.State.setPosition(name, 1);
    if (x > 4)
        t.State.setPosition(name, 2);
    if (x > 14)
        t.State.setPosition(name, 3);
    if (x > 43)
        t.State.setPosition(name, 4);
}

void readFpsLimit(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    // The number goes to the spin box, while the key's own control is the check box, which is
    // ticked by the mere presence of the key. A value that fails to convert throws before the
    // tick.
    t.State.setValue(TCtl::seFPSLimit, Numbers::StrToInt(v));
    t.State.setCheck(k.Control, true);
}

// Gives the number without looking at the check box, so whether the limit is switched on cannot be
// told from this result.
std::optional<QString> writeFpsLimit(const TKeyTarget &t, const TSettingsKey &)
{
    return QString::number(t.State.value(TCtl::seFPSLimit));
}

// Any value other than exactly "vulkan" unticks the box, and writeAngle then gives nothing.
void readAngle(TKeyTarget &t, const TSettingsKey &k, const QString &v)
{
    t.State.setCheck(k.Control, v == QLatin1String("vulkan"));
}

std::optional<QString> writeAngle(const TKeyTarget &t, const TSettingsKey &k)
{
    // Present only while ticked; a second copy of the key keeps what it had.
    if (!t.State.check(k.Control))
        return std::nullopt;
    return QStringLiteral("vulkan");
}

// Reader and writer in a row must agree on the form of the value. Where words are given, their
// order must follow the control's list, because the position is the only link between them. Rows
// may share a control, as width and height do, and readers may set further controls than the one
// named.
const TSettingsKey kTable[] = {
    // Check boxes
    {"fullscreen", TCtl::chFullScreen, readCheck, writeCheck},
    {"inactivepause", TCtl::chInactivepause, readCheck, writeCheck},
    {"pause", TCtl::chPause, readCheck, writeCheck},
    {"debugmode", TCtl::chDebugmode, readCheck, writeCheck},
    {"ai.trainman", TCtl::chTrainMan, readCheck, writeCheck},
    {"fullscreenwindowed", TCtl::chFullScreenWindowed, readCheck, writeCheck},
    {"shadows", TCtl::chShadows, readCheck, writeCheck},
    {"gfx.shadowmap.enabled", TCtl::chShadowMap, readCheck, writeCheck},
    {"vsync", TCtl::chVsync, readCheck, writeCheck},
    {"usevbo", TCtl::chUsevbo, readCheck, writeCheck},
    {"gfx.extraeffects", TCtl::chExtraEffects, readCheck, writeCheck},
    {"gfx.postfx.chromaticaberration.enabled", TCtl::chChromaticAberration, readCheck, writeCheck},
    {"gfx.postfx.motionblur.enabled", TCtl::chMotionBlur, readCheck, writeCheck},
    {"gfx.envmap.enabled", TCtl::chEnvmap, readCheck, writeCheck},
    {"gfx.smoke", TCtl::chSmoke, readCheck, writeCheck},
    {"gfx.skiprendering", TCtl::chSkipRendering, readCheck, writeCheck},
    {"gfx.skippipeline", TCtl::chSkipPipeline, readCheck, writeCheck},
    {"python.enabled", TCtl::chPythonEnabled, readCheck, writeCheck},
    {"python.threadedupload", TCtl::chPythonThreadedUpload, readCheck, writeCheck},
    {"soundenabled", TCtl::chSoundenabled, readCheck, writeCheck},
    {"fullphysics", TCtl::chFullphysics, readCheck, writeCheck},
    {"enabletraction", TCtl::chEnabletraction, readCheck, writeCheck},
    {"livetraction", TCtl::chLivetraction, readCheck, writeCheck},
    {"physicslog", TCtl::chPhysicslog, readCheck, writeCheck},
    {"multiplelogs", TCtl::chMultiplelogs, readCheck, writeCheck},
    {"crashdamage", TCtl::chCrashDamage, readCheck, writeCheck},
    {"input.gamepad", TCtl::chInputgamepad, readCheckInverted, writeCheckInverted},
    {"compresstex", TCtl::chCompressTex, readCheck, writeCheck},
    {"scalespeculars", TCtl::chScaleSpeculars, readCheck, writeCheck},
    {"gfx.resource.move", TCtl::chGfxresourcemove, readCheck, writeCheck},
    {"gfx.resource.sweep", TCtl::chGfxresourcesweep, readCheck, writeCheck},
    {"gfx.usegles", TCtl::chUseGLES, readCheck, writeCheck},
    {"gfx.shadergamma", TCtl::chShaderGamma, readCheck, writeCheck},
    {"python.mipmaps", TCtl::chMipmaps, readCheck, writeCheck},
    // Other forms
    {"width", TCtl::cbResolution, readWidth, writeWidth},
    {"height", TCtl::cbResolution, readHeight, writeHeight},
    {"lang", TCtl::cbLang, readLang, writeLang},
    {"mousescale", TCtl::cbMouseScale, readMouseScale, writeMouseScale},
    {"feedbackmode", TCtl::cbFeedbackmode, readPosition, writePosition},
    {"feedbackport", TCtl::edFeedbackport, readText, writeText},
    {"friction", TCtl::edFriction, readText, writeText},
    {"fieldofview", TCtl::edFieldofview, readText, writeText},
    {"dynamiclights", TCtl::seDynamicLights, readInteger, writeInteger},
    {"async.trainThreads", TCtl::seThreads, readInteger, writeInteger},
    {"fpslimit", TCtl::chFPSLimiter, readFpsLimit, writeFpsLimit},
    {"gfx.angleplatform", TCtl::chAngle, readAngle, writeAngle},
    {"sound.volume", TCtl::tbSoundVolume, readTenths, writeTenths},
    {"sound.volume.radio", TCtl::tbRadioVolume, readTenths, writeTenths},
    {"sound.volume.vehicle", TCtl::tbVehiclesSounds, readTenths, writeTenths},
    {"sound.volume.positional", TCtl::tbPositionalsSounds, readTenths, writeTenths},
    {"sound.volume.ambient", TCtl::tbGlobalSounds, readTenths, writeTenths},
    {"sound.volume.paused", TCtl::tbVolumePaused, readTenths, writeTenths},
    {"gfx.shadow.angle.min", TCtl::tbShadowSize, readTenths, writeTenths},
    {"brakestep", TCtl::tbBrakeStep, readTenths, writeTenths},
    {"brakespeed", TCtl::tbBrakeSpeed, readTenths, writeTenths},
    {"debuglog", TCtl::chDebuglog, readDebugLog, writeDebugLog},
    {"shadowtune", TCtl::cbShadowMapSize, readShadowTune, writeShadowTune},
    {"gfx.shadows.cab.range", TCtl::cbShadowsCabRange, readCabShadowRange, writeWord, "0|10|20|30|50|100"},
    {"gfx.reflections.framerate", TCtl::cbReflectionsFramerate, readReflectionsFramerate, writeWord, "1|3|10|25|60"},
    {"gfx.reflections.fidelity", TCtl::cbReflectionsFidelity, readPosition, writePosition},
    {"gfxrenderer", TCtl::cbGfxrenderer, readWord, writeWord, "full|full|legacy|simple|experimental"},
    {"maxtexturesize", TCtl::cbMaxtexturesize, readItem, writeItem},
    {"maxcabtexturesize", TCtl::cbMaxcabtexturesize, readCabTextureSize, writeCabTextureSize},
    {"multisampling", TCtl::cbMultisampling, readPosition, writePosition},
    {"anisotropicfiltering", TCtl::cbAnisotropicfiltering, readWord, writeWord, "1|2|4|8|16"},
    {"splinefidelity", TCtl::cbSplinefidelity, readPositionPlusOne, writePositionPlusOne},
    {"gfx.smoke.fidelity", TCtl::cbSmokeFidelity, readPositionPlusOne, writePositionPlusOne},
    {"gfx.drawrange.factor.max", TCtl::cbDrawRange, readRoundedPlusOne, writePositionPlusOne},
    {"gfx.shadow.rank.cutoff", TCtl::cbShadowRank, readRoundedPlusOne, writePositionPlusOne},
    {"gfx.framebuffer.fidelity", TCtl::cbBuffer, readPositionPlusOne, writePositionPlusOne},
    {"pyscreenrendererpriority", TCtl::cbPyscreenrendererpriority, readWord, writeWord, "normal|lower|lowest|idle|off"},
    {"convertmodels", TCtl::cbConvertmodels, readText, writeText},
};

// Keys whose presence has a meaning of its own are not listed: fpslimit would tick its box when
// read, and maxcabtexturesize is left out of the file while its first entry is chosen.
const TMissingKey kAddedWhenMissing[] = {
    {"width", "(800) szerokość ekranu"},
    {"height", "(600) wysokość ekranu"},
    {"fullscreenwindowed", "(no) yes: automatyczna rozdzielczosc"},
    {"fullscreen", "(no) yes: tryb pełnoekranowy"},
    {"inactivepause", "(yes) zatrzymanie programu, jeśli nie jest aktywnym oknem"},
    {"pause", "(no) yes: zatrzymanie symulacji zaraz po wczytaniu"},
    {"shadows", "(yes) renderowanie cieni"},
    {"shadowtune", "parametry shadowmapy (rozdzielczość, nieużywany, promień projekcji, nieużywany)"},
    {"vsync", "(no) ogranicznik klatek go 60 lub 30 fps zaleznie od wydajności"},
    {"usevbo", "(yes) Tryb renderowania VBO lub DisplayList"},
    {"gfxrenderer", "(full/legacy/simple) pełny lub uproszczony tryb renderowania, może poprawić wydajność"},
    {"fullphysics", "obliczanie fizyki ze zwiększoną dokładnością. wyłączenie może spowodować dziwne zachowania"},
    {"dynamiclights", "(7) 1-7 ilość świateł OpenGL przydzielanych pojazdom w scenie; przy starych kartach graficznych zmiejszyć do 3"},
    {"gfx.skippipeline", "(no) Ustawia uproszczony tryb renderowania bezpośrednio do backbuffera. Wyłącza prawidłową implementację HDR i wszystkie efekty takie jak motionblur. Ustawienia z kategorii framebuffer, format i postfx będą ignorowane."},
    {"gfx.shadowmap.enabled", "(yes) renderowanie cieni w rendererze shaderowym"},
    {"gfx.extraeffects", "(yes) Dodatkowe efekty realizowane przez shadery (np. mapowanie paralaksy)"},
    {"gfx.shadows.cab.range", "Promień zasięgu źródeł cieni z zewnątrz kabiny, w metrach. Wpływa odwrotnie proporcjonalnie na ostrość cieni"},
    {"gfx.envmap.enabled", "(yes) Odbicia realizowane globalną cubemapą"},
    {"gfx.reflections.framerate", "(1/300) Częstotliwość odświeżania odbić otoczenia"},
    {"gfx.postfx.motionblur.enabled", "(yes) Rozmycie powodowane ruchem"},
    {"gfx.smoke", "(yes) Wyświetlanie dymu"},
    {"gfx.smoke.fidelity", "(1) 1-4 Mnożnik ilości cząstek dymu"},
    {"scalespeculars", "skalowanie składowej specular materiałów dla kompatybilności ze starymi modelami"},
    {"gfx.resource.sweep", "usuwanie nieużywanych tekstur z opengl, zalecane wyłączenie gdy pamięć karty graficznej jest wystarczająca"},
    {"gfx.resource.move", "tryb konserwacji pamięci przy usuwaniu nieużywanych tekstur, może powodować problemy na niektórych kartach"},
    {"debugmode", "(no) yes: wyłącza logikę rozmytą służącą do detekcji awarii, włącza klawisze pomocnicze"},
    {"ai.trainman", "wirtualny manewrowy"},
    {"soundenabled", "(yes) no: wyłącza odgrywanie dźwięków przestrzennych"},
    {"enabletraction", "(yes) no: wyłącza łamanie pantografu"},
    {"livetraction", "(yes) no: lokomotywy elektryczne będą miały zasilanie, jeśli tylko podniosą pantografy"},
    {"physicslog", "(no) yes: włącza zapisywanie parametrów fizycznych dla wszystkich obsadzonych przez AI lub człowieka pojazdów"},
    {"debuglog", "(3=yes) informacje o uruchamianiu i przebiegu działania symulacji: +1 - do pliku log.txt, +2 - wyświetlanie w oknie, +4 - nazwy torów"},
    {"multiplelogs", "(no) zapisywanie logów do katalogu /logs/ bez nadpisywania po każdym uruchomieniu symulacji"},
    {"input.gamepad", "(yes) no: ignorowanie sygnału z gamepada, przydatne dla użytkowników PoKeys"},
    {"mousescale", "(3.2 0.5) czułość myszy, można dawać ujemne dla odwrócenia kierunku"},
    {"feedbackmode", "(1) 0 - wyłączone, 1 - załączone sterowanie diodami klawiatury (Caps Lock - CA/SHP, Scroll Lock - jazda na oporach rozruchowych), 2 - (Caps - CA, Scroll -SHP), 3 - LPT, 4 - PoKeys55, 5 - COM"},
    {"feedbackport", "adres (dziesiętnie) bazowy portu LPT dla feedbackmode 3 (zapalanie kontrolek wyjściami LPT)"},
    {"friction", "(1.0) mnożnik dla współczynnika tarcia"},
    {"fieldofview", "(45) 15-75 kąt widzenia kamery w pionie"},
    {"sound.volume", "globalna głośność dźwięków"},
    {"sound.volume.vehicle", "wzgledna glosnosc dzwiekow wydawanych przez pojazdy, gdzie X jest mnoznikiem w przedziale 0-1"},
    {"sound.volume.positional", "wzgledna glosnosc pozycjonowanych dzwiekow emitowanych przez eventy scenerii, gdzie X jest mnoznikiem w przedziale 0-1"},
    {"sound.volume.ambient", "wzgledna glosnosc dzwiekow globalnych (o ujemnym zakresie) emitowanych przez eventy scenerii, gdzie X jest mnoznikiem w przedziale 0-1"},
    {"sound.volume.paused", "stopien wyciszenia dzwieku przy zalaczonej pauzie"},
    {"maxtexturesize", "(16384) skalowanie zbyt dużych tekstur do podanego rozmiaru"},
    {"multisampling", "(2) wygładzanie krawędzi (poprawia obraz, ale obniża FPS): 0 - wyłaczone, 1 - dwukrotne, 2 - czterokrotne, 3 - ośmiokrotne"},
    {"convertmodels", "(135) tworzenie plików modeli binarnych E3D z T3D: 0 - wyłączone, +1 - nowe Opacity, +2 - z optymalizacją, +4 - z bananami, +128 - rozszerzony pod exe C++, niekompatybilny ze starymi"},
    {"anisotropicfiltering", "(8) 1-16 jakość filtrowania anizotropowego tekstur"},
    {"pyscreenrendererpriority", "(normal, lower, lowest, idle) priorytet wątku pythonowego renderera. Odciąża procesor zmniejszając odświeżanie ekranów w lokomotywach."},
    {"splinefidelity", "(1) 1-4 dodatkowy podział trajektorii na łukach, zwiększający krągłość"},
    {"lang", "(pl) język dla napisów"},
    {"python.threadedupload", "(yes) wysylanie wygenerowanych obrazow ekranow przy uzyciu osobnego watku"},
    {"python.enabled", "(domyslnie yes) wylacza w ogole generowanie tekstur przy uzyciu pythona"},
    {"gfx.skiprendering", "(domyslnie no) wylacza w ogole wizualizacje symulacji, pozostawiajac jedynie ui"},
    {"crashdamage", "(domyslnie yes) włącza uszkodzenia sprzęgów i wykolejenia od zderzeń"},
    {"gfx.postfx.chromaticaberration.enabled", "(domyslnie no) Efekt aberracji chromatycznej"},
    {"compresstex", "(yes) żąda od sterownika kompresji ładowanych tekstur tga"},
    {"gfx.reflections.fidelity", "(0) malowanie odbic. 1: +modele stat. 2:+modele stat. i pojazdy"},
    {"python.mipmaps", "(yes) Tworzenie mipmap dla tekstur generowanych skryptami pythona"},
    {"gfx.usegles", nullptr},
    {"gfx.shadergamma", nullptr},
    {"gfx.drawrange.factor.max", nullptr},
    {"gfx.shadow.rank.cutoff", nullptr},
    {"gfx.shadow.angle.min", nullptr},
    {"brakestep", "prędkość przesuwania zaworu hamulca"},
};

} // namespace

// The span refers to static data, so it and the pointers into it stay valid for the whole run.
std::span<const TSettingsKey> TSettingsKeys::Table() { return kTable; }

const TSettingsKey *TSettingsKeys::Find(const QString &key)
{
    // Built on the first call and shared by later ones. It stores pointers to the rows of kTable
    // and not copies; if a key stood in the table twice, the later row would replace the earlier
    // one. An unknown key gives nullptr.
    static const QHash<QString, const TSettingsKey *> index = [] {
        QHash<QString, const TSettingsKey *> h;
        for (const TSettingsKey &k : kTable)
            h.insert(QString::fromLatin1(k.Key), &k);
        return h;
    }();
    return index.value(key, nullptr);
}

std::span<const TMissingKey> TSettingsKeys::AddedWhenMissing() { return kAddedWhenMissing; }

QString TSettingsKeys::Description(const TMissingKey &key)
{
    const auto decode = [](const TMissingKey &k) { return k.Desc ? QString::fromUtf8(k.Desc) : QString(); };
    // Decoded once for the table: every save that completes the file asks for them.
    static const QList<QString> decoded = [&] {
        // Entries without a description still add an empty string, so that positions here equal
        // positions in kAddedWhenMissing.
        QList<QString> list;
        for (const TMissingKey &k : kAddedWhenMissing)
            list << decode(k);
        return list;
    }();
    const std::span<const TMissingKey> table = kAddedWhenMissing;
    // Tells by address whether key is an element of the table itself. std::less orders any two
    // pointers, while a plain < between pointers to unrelated objects has no specified result.
    if (!std::less<>{}(&key, table.data()) && std::less<>{}(&key, table.data() + table.size()))
        return decoded[&key - table.data()];
    // A copy of an entry or one made by the caller has no position in the table, so it is decoded
    // on the spot.
    return decode(key);
}

// Works from the floor, so negative numbers follow the same rule: 2.5 gives 2, 3.5 gives 4, and
// -2.5 has floor -3 and fraction 0.5 and gives -2. std::round would instead move halves away from
// zero.
double TSettingsKeys::RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5)
        return floor;
    if (fraction > 0.5)
        return floor + 1;
    // Exactly half way: an even floor is the answer, otherwise the number above it is even.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}
