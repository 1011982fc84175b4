#include "TSettings.h"

#include "TLanguageFile.h"
#include "TUpdateChecker.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "formats/TmwPasLex.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kKeyboardFile = QStringLiteral("rx18_input-keyboard.ini");

// Gives m_updateChecker an object from construction on, so a call through it does nothing instead
// of meeting a null pointer. It has no state, so one instance serves all.
class TNoUpdateChecker : public TUpdateChecker
{
public:
    void UpdateProgram(bool, bool) override {}
};

TNoUpdateChecker g_noUpdateChecker;

// Blanks and control characters at both ends go, as the simulator's values are trimmed.
QString trimmed(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

// The next line break (CR or LF) at or behind a position, found with the library's fast search and
// remembered, so that a text is searched once however often it is asked. Positions asked must not go
// back before a line break passed.
class TLineBreaks
{
public:
    explicit TLineBreaks(QStringView text) : m_text(text) {}

    qsizetype next(qsizetype from)
    {
        if (m_cr != -1 && m_cr < from)
            m_cr = m_text.indexOf(u'\r', from);
        if (m_lf != -1 && m_lf < from)
            m_lf = m_text.indexOf(u'\n', from);
        const qsizetype n = m_text.size();
        return std::min(m_cr < 0 ? n : m_cr, m_lf < 0 ? n : m_lf);
    }

private:
    QStringView m_text;
    qsizetype m_cr = -2; // -1: none left; -2: not searched yet
    qsizetype m_lf = -2;
};

// Tabs that bring a comment to column 48 with tab stops every 8 columns.
QString filler(qsizetype length)
{
    if (length >= 48)
        return QStringLiteral(" ");
    // A text of 10 characters gets 6 - 1 = 5 tabs, reaching columns 16, 24, 32, 40 and 48; one of
    // 47 gets a single tab. From 48 on, a blank keeps the comment apart from the value.
    return QString(6 - length / 8, QLatin1Char('\t'));
}

QDateTime modificationTime(const QString &path) { return QFileInfo(path).lastModified(); }

// Clears a flag however the scope is left.
class TApplyingFile
{
public:
    // The destructor sets the flag to false rather than to its former value, so these objects must
    // not be nested.
    explicit TApplyingFile(TSettingsState &state) : m_state(state) { m_state.setApplyingFile(true); }
    ~TApplyingFile() { m_state.setApplyingFile(false); }

private:
    TSettingsState &m_state;
};

} // namespace

// m_today takes the function and not a date, so the day is looked up at the time of the call.
TSettings::TSettings(TUtil &util)
    : m_util(util)
    , m_updateChecker(&g_noUpdateChecker)
    , m_today(&QDate::currentDate)
{
}

TSettings::~TSettings() = default;

TKeyTarget TSettings::target() { return TKeyTarget{m_state, DebugLogTrack, DebugLogSpeed, m_width, m_height}; }

QList<TParam> TSettings::ParseParams(const QString &text, QList<QStringView> *lines)
{
    // Told character by character, as the tokenizer would split the text: no token holds a blank or a
    // line break but a "//" comment, which runs to the end of its line, and the text ends at its first
    // code 0. Each part of an entry is taken from the text in one piece.
    const char16_t *const t = reinterpret_cast<const char16_t *>(text.utf16());
    const auto isBlank = [](char16_t c) { return TmwBasePasLex::IsSpaceChar(c); };
    const auto isBreak = [](char16_t c) { return c == u'\n' || c == u'\r'; };
    const auto isComment = [t](qsizetype i) { return t[i] == u'/' && t[i + 1] == u'/'; };
    // The text ends at its first code 0; comments, the longest parts, are passed with the fast search.
    qsizetype textEnd = QStringView(text).indexOf(QChar(0));
    if (textEnd < 0)
        textEnd = text.size();
    TLineBreaks breaks(text);
    const auto lineEnd = [&](qsizetype i) { return std::min(breaks.next(i), textEnd); };
    const auto slice = [&text](qsizetype from, qsizetype to) { return text.sliced(from, to - from); };

    QList<TParam> params;
    params.reserve(QStringView(text).first(textEnd).count(u'\n') + 1);
    qsizetype i = 0;
    qsizetype lineStart = 0;
    for (;;) {
        // Blanks and line breaks before the entry.
        while (t[i] != 0 && (isBlank(t[i]) || isBreak(t[i]))) {
            if (isBreak(t[i])) {
                if (t[i] == u'\r' && t[i + 1] == u'\n')
                    ++i;
                lineStart = i + 1;
            }
            ++i;
        }
        if (t[i] == 0)
            break;
        TParam p;
        if (isComment(i)) {
            const qsizetype end = lineEnd(i);
            p.Desc = slice(i, end);
            i = end;
        } else {
            // The name runs to the first blank; a comment glued to it belongs to it.
            const qsizetype nameStart = i;
            while (t[i] != 0 && !isBlank(t[i]) && !isBreak(t[i])) {
                if (isComment(i)) {
                    i = lineEnd(i);
                    break;
                }
                ++i;
            }
            p.Name = slice(nameStart, i);
            while (isBlank(t[i]))
                ++i;
            const qsizetype valueStart = i;
            if (p.Name.contains(QLatin1String("zmq.address"))) {
                // Network addresses carry "//" after their scheme; that is no comment, and the value
                // is the rest of the line, trimmed as a whole (a blank before a "//" stays in it).
                i = lineEnd(i);
                p.Value = trimmed(slice(valueStart, i));
            } else {
                while (t[i] != 0 && !isBreak(t[i]) && !isComment(i))
                    ++i;
                p.Value = trimmed(slice(valueStart, i));
                if (isComment(i)) {
                    const qsizetype end = lineEnd(i);
                    p.Desc = slice(i, end);
                    i = end;
                }
            }
        }
        if (lines)
            lines->append(QStringView(text).sliced(lineStart, breaks.next(lineStart) - lineStart));
        params.append(std::move(p));
    }
    return params;
}

QString TSettings::ComposeLine(const TParam &param)
{
    if (!param.Kept.isEmpty())
        return param.Kept;
    const QString value = trimmed(param.Value);
    const bool comment = param.Desc.contains(QLatin1String("//"));
    if (comment && param.Name.isEmpty())
        return param.Desc;
    // A name that ran into a comment ("klucz//uwaga") holds the rest of its line: a blank written
    // behind it would become part of the name at the next reading, and grow at every save.
    if (value.isEmpty() && param.Desc.isEmpty() && param.Name.contains(QLatin1String("//")))
        return param.Name;
    QString line;
    line.reserve(param.Name.size() + 1 + value.size() + 6 + 2 + param.Desc.size());
    line += param.Name;
    line += QLatin1Char(' ');
    line += value;
    // An added option's description is written as the comment it becomes at the next reading, so a
    // file written once is written the same way ever after.
    if (!param.Desc.isEmpty()) {
        line += filler(line.size());
        if (!comment)
            line += QLatin1String("//");
        line += param.Desc;
    }
    return line;
}

QStringList TSettings::ComposeLines() const
{
    QStringList lines;
    lines.reserve(Params.size());
    for (const TParam &p : Params)
        lines << ComposeLine(p);
    return lines;
}

// param is null when the file as a whole failed; the message then has no parameter name or value.
void TSettings::ReportReadFault(const QString &file, const QString &detail, const TParam *param)
{
    TUtil &util = m_util;
    QString message = util.LabelStr(CAP_LOAD_SETTINGS_FAULT, file) + kCRLF;
    if (param) {
        message += util.LabelStr(CAP_PARAMETER) + QLatin1String(": ") + param->Name + kCRLF;
        message += util.LabelStr(CAP_INVALID_VALUE) + QLatin1String(": ") + param->Value + kCRLF;
    }
    message += util.LabelStr(CAP_FAULT_DETAIL) + QLatin1Char(':') + kCRLF + detail;
    util.LogAdd(message, true);
}

void TSettings::ReportWriteFault(const QString &relativePath, const QString &detail)
{
    TUtil &util = m_util;
    util.LogAdd(util.LabelStr(CAP_CREATE_FILE_FAULT, relativePath) + kCRLF + util.LabelStr(CAP_FAULT_DETAIL) + kCRLF
                    + detail,
                true);
}

// An empty Path reads rx18.ini, any other the file of that name under "peronik". Only the reading
// of rx18.ini itself updates SettingsAge and m_unreadable. When rx18.ini is missing, the defaults
// are set and saved, whatever Path says.
bool TSettings::ReadSettings(const QString &Path)
{
    TUtil &util = m_util;
    // Comes before any reading, because ApplyEndOfReading looks the screen size up in this list.
    m_state.FillResolutions();
    const QString rx18 = util.Path(QStringLiteral("rx18.ini"));
    if (!QFileInfo(rx18).isFile()) {
        Params.clear();
        // DefaultSettings saves at once, and a snapshot left from an earlier failure could make
        // SaveSettings refuse.
        m_unreadable.reset();
        return DefaultSettings();
    }

    const QString file = Path.isEmpty() ? rx18 : util.Path(QStringLiteral("peronik\\") + Path + QStringLiteral(".ini"));
    QString text, error;
    if (!TextFiles::ReadText(file, false, text, &error)) {
        // The entries read before stay: a write must not lose them for a file that failed to read.
        if (!Path.isEmpty()) {
            ReportReadFault(QStringLiteral("rx18.ini"), error, nullptr);
            return false;
        }
        ReportReadFault(QStringLiteral("rx18.ini"), error + kCRLF + UnreadableNote(), nullptr);
        // Saving waits until the player has changed something, knowing the file will be replaced.
        m_state.UpdateSettingsControls();
        m_unreadable = unsavedState();
        return false;
    }
    if (Path.isEmpty()) {
        SettingsAge = modificationTime(rx18);
        m_unreadable.reset();
    }
    return ApplySettingsText(text);
}

bool TSettings::ApplySettingsText(QString text)
{
    text = TextFiles::JoinLines(TextFiles::SplitLines(text));
    QList<QStringView> lines;
    Params = ParseParams(text, &lines);

    m_width.reset();
    m_height.reset();
    TKeyTarget keys = target();
    bool whole = true;
    {
        TApplyingFile applying(m_state);
        for (qsizetype i = 0; i < Params.size(); ++i) {
            TParam &p = Params[i];
            const TSettingsKey *key = TSettingsKeys::Find(p.Name);
            if (!key)
                continue;
            QString fault;
            try {
                key->Read(keys, *key, p.Value);
                continue;
            } catch (const TError &e) {
                fault = e.message();
            } catch (const std::exception &e) {
                fault = QString::fromLocal8Bit(e.what());
            }
            // Reported, and reading goes on: the line is kept as it was (below).
            ReportReadFault(QStringLiteral("rx18.ini"), fault, &p);
            p.Kept = lines.value(i).toString();
            whole = false;
        }
    }
    ApplyEndOfReading();
    for (TParam &p : Params)
        if (!p.Kept.isEmpty())
            p.KeptWrites = controlWrites(p);
    return whole;
}

QString TSettings::UnreadableNote()
{
    return QStringLiteral("Plik pozostaje bez zmian. Zostanie zastąpiony bieżącymi ustawieniami dopiero przy "
                          "zapisie po zmianie któregoś z nich.");
}

// The value the controls would write for this line now. When the key's Write gives none, the value
// as read stands in, so the comparison in keptAsRead finds no change.
QString TSettings::controlWrites(const TParam &param)
{
    const TSettingsKey *key = TSettingsKeys::Find(param.Name);
    if (!key)
        return {};
    TKeyTarget keys = target();
    return key->Write(keys, *key).value_or(param.Value);
}

// If the line "key abc" failed and the controls gave "60" right after reading, it is kept while
// they still give "60". Once they give "30", the line is written anew.
bool TSettings::keptAsRead(const TParam &param)
{
    return !param.Kept.isEmpty() && controlWrites(param) == param.KeptWrites;
}

// A snapshot for comparison that, unlike SettingsLines, leaves Params as it is. Going through the
// whole key table also catches changes to settings that have no line in Params yet. The debug
// flags are added separately.
QStringList TSettings::unsavedState()
{
    QStringList state = ComposeLines();
    TKeyTarget keys = target();
    for (const TSettingsKey &key : TSettingsKeys::Table())
        state << key.Write(keys, key).value_or(QString());
    state << QString::number(DebugLogTrack) << QString::number(DebugLogSpeed);
    return state;
}

// Settles what depends on more than one key and so cannot be decided while single lines are being
// read.
void TSettings::ApplyEndOfReading()
{
    const TCtl resolution = TCtl::cbResolution;
    const QStringList resolutions = m_state.items(resolution);
    qsizetype at = -1;
    // "1920" and "1080" are looked up as "1920 x 1080". A missing half or an unlisted size selects
    // the last entry, and an empty list gives -1.
    if (m_width && m_height)
        at = resolutions.indexOf(*m_width + QStringLiteral(" x ") + *m_height);
    m_state.setPosition(resolution, int(at >= 0 ? at : resolutions.size() - 1));

    const TCtl renderer = TCtl::cbGfxrenderer;
    if (m_state.position(renderer) == 0 && m_state.check(TCtl::chSkipPipeline))
        m_state.setPosition(renderer, 1);

    // Position 3 is the one for which CompleteParams leaves "gfx.framebuffer.fidelity" out, so
    // filling in an absent choice adds no line to the file.
    const TCtl buffer = TCtl::cbBuffer;
    if (m_state.position(buffer) < 0)
        m_state.setPosition(buffer, 3);
}

// Path is relative to the installation. A save held back for an unreadable rx18.ini returns false
// without a message. If the program's own settings fail to save, the file is still written, but
// the result is false.
bool TSettings::SaveSettings(const QString &Path)
{
    TUtil &util = m_util;
    const bool rx18 = Path.compare(QLatin1String("rx18.ini"), Qt::CaseInsensitive) == 0;
    // rx18.ini could not be read: it is not replaced until the player has changed a setting (they
    // were told so when the reading failed).
    if (rx18 && m_unreadable && *m_unreadable == unsavedState())
        return false;
    bool ok = SaveOwnSettings();
    const QString file = util.Path(Path);
    const QString error = TextFiles::SaveLines(file, SettingsLines());
    Platform::invalidatePathCache();
    if (!error.isEmpty()) {
        ReportWriteFault(Path, error);
        return false;
    }
    if (rx18) {
        // Taking the new time keeps CheckSettingsFile from treating the program's own write as a
        // change from outside.
        SettingsAge = modificationTime(file);
        m_unreadable.reset();
    }
    return ok;
}

// Changes Params as well as returning the lines. CompleteParams goes first, so that the lines it
// adds get their values in the loop. A key whose Write gives nothing keeps the value it has.
QStringList TSettings::SettingsLines()
{
    CompleteParams();
    TKeyTarget keys = target();
    for (TParam &p : Params) {
        if (keptAsRead(p))
            continue;
        p.Kept.clear();
        if (const TSettingsKey *key = TSettingsKeys::Find(p.Name))
            if (const std::optional<QString> value = key->Write(keys, *key))
                p.Value = *value;
    }
    return ComposeLines();
}

// A missing file is no fault and leaves no bindings. The old ones are dropped before reading, so a
// failed read leaves none either, unlike ReadSettings. The descriptions put in here are also what
// SaveKeyboardSettings writes to the file.
bool TSettings::ReadKeyboard()
{
    Keyboard = TKeyboardBindings();
    const QString file = m_util.Path(kKeyboardFile);
    if (!QFileInfo(file).isFile())
        return true;
    QString text, error;
    if (!TextFiles::ReadText(file, false, text, &error)) {
        ReportReadFault(kKeyboardFile, error, nullptr);
        return false;
    }
    Keyboard = TKeyboardBindings::Parse(text);
    // The descriptions always come from the Polish file's keyboard section, whatever the interface language.
    TLanguages::ChangeIniLanguage(m_util, Keyboard.Params, QStringLiteral("pl"));
    return true;
}

bool TSettings::SaveKeyboardSettings()
{
    const QString error =
        TextFiles::SaveBytes(m_util.Path(kKeyboardFile), TextFiles::EncodeSingleByte(Keyboard.Compose()));
    Platform::invalidatePathCache();
    if (!error.isEmpty()) {
        ReportWriteFault(kKeyboardFile, error);
        return false;
    }
    return true;
}

// The pointer leads into Params and is valid only until an entry is added or removed.
TParam *TSettings::FindParam(const QString &Name)
{
    const int at = IndexOfParam(Name);
    return at >= 0 ? &Params[at] : nullptr;
}

// Names are compared with letter case; of several equal names the first counts.
int TSettings::IndexOfParam(const QString &Name) const
{
    for (int i = 0; i < Params.size(); ++i)
        if (Params[i].Name == Name)
            return i;
    return -1;
}

// Returns nothing and only makes sure the line exists: one already present keeps its place, value
// and comment, a new one goes to the end.
void TSettings::FindParameter(const QString &Name, const QString &Desc)
{
    if (IndexOfParam(Name) < 0)
        AddParam(Name, Desc);
}

void TSettings::AddParam(const QString &Name, const QString &Desc) { Params.append(TParam{Name, QString(), Desc, {}, {}}); }

void TSettings::RemoveParam(const QString &Name)
{
    // A line whose value could not be read stays while its controls are as the reading left them.
    Params.removeIf([&](const TParam &p) { return p.Name == Name && !keptAsRead(p); });
}

// An index out of range is ignored, so the -1 of IndexOfParam can be passed on unchecked.
void TSettings::SetYesNo(int Index, bool Flag)
{
    if (Index >= 0 && Index < Params.size())
        Params[Index].Value = Flag ? QStringLiteral("yes") : QStringLiteral("no");
}

void TSettings::CompleteParams()
{
    // Looked up in a set: a name searched for in the whole list at every key made each save
    // quadratic in the length of the file.
    const qsizetype missing = qsizetype(TSettingsKeys::AddedWhenMissing().size());
    Params.reserve(Params.size() + missing + 4);
    QSet<QString> present;
    present.reserve(Params.size() + missing);
    for (const TParam &p : Params)
        present.insert(p.Name);
    for (const TMissingKey &key : TSettingsKeys::AddedWhenMissing()) {
        const QString name = QString::fromLatin1(key.Key);
        if (!present.contains(name)) {
            AddParam(name, TSettingsKeys::Description(key));
            present.insert(name);
        }
    }

    auto ensureWhile = [this](bool present, const char *name, const QString &desc) {
        if (present)
            FindParameter(QLatin1String(name), desc);
        else
            RemoveParam(QLatin1String(name));
    };
    ensureWhile(m_state.position(TCtl::cbMaxcabtexturesize) > 0, "maxcabtexturesize",
                QStringLiteral("skalowanie tekstur kabiny do podanego rozmiaru"));
    ensureWhile(m_state.check(TCtl::chAngle), "gfx.angleplatform", QString());
    ensureWhile(m_state.check(TCtl::chFPSLimiter), "fpslimit", QStringLiteral("ograniczenie fps"));
    ensureWhile(m_state.value(TCtl::seThreads) >= 1, "async.trainThreads",
                QStringLiteral("(0) Ilość wątków liczenia fizyki pojazdów (0 = w głównym wątku)"));
    if (m_state.checkState(TCtl::chUseGLES) == Qt::PartiallyChecked)
        RemoveParam(QStringLiteral("gfx.usegles"));
    if (m_state.checkState(TCtl::chShaderGamma) == Qt::PartiallyChecked)
        RemoveParam(QStringLiteral("gfx.shadergamma"));
    if (m_state.checkState(TCtl::chMipmaps) == Qt::PartiallyChecked)
        RemoveParam(QStringLiteral("python.mipmaps"));
    ensureWhile(m_state.position(TCtl::cbBuffer) != 3, "gfx.framebuffer.fidelity", QString());
}

void TSettings::CheckSettingsFile()
{
    TUtil &util = m_util;
    const QFileInfo info(util.Path(QStringLiteral("rx18.ini")));
    if (!info.isFile())
        return;
    const QDateTime changed = info.lastModified();
    // An equal time counts as unchanged. While SettingsAge is not valid, the question is asked
    // whatever the file's time.
    if (SettingsAge.isValid() && changed <= SettingsAge)
        return;
    if (util.Ask(util.LabelStr(CAP_SET_CHANGED)))
        ReadSettings();
    else
        SettingsAge = changed;
}

void TSettings::SetDefaultSettings()
{
    m_state.SetDefaultSettings();
    // Both flags live outside m_state, so its own reset does not reach them.
    DebugLogTrack = false;
    DebugLogSpeed = false;
}

bool TSettings::DefaultSettings()
{
    SetDefaultSettings();
    return SaveSettings(QStringLiteral("rx18.ini"));
}

// Compares the "lang" line in Params with the language now chosen; without such a line nothing
// counts as changed.
bool TSettings::LanguageChanged()
{
    const TParam *lang = FindParam(QStringLiteral("lang"));
    if (!lang || lang->Value.compare(m_state.currentText(TCtl::cbLang), Qt::CaseInsensitive) == 0)
        return false;
    // Saving comes first because ReadSettings replaces Params and sets the controls from the file,
    // which would lose changes not yet written. It also gives the "lang" line its new value. The
    // pointer lang must not be used from here on, as saving can add or remove entries.
    SaveSettings(QStringLiteral("rx18.ini"));
    ReadOwnSettings(false);
    ReadSettings();
    return true;
}
