#pragma once

#include "TKeyboardBindings.h"
#include "TLauncherOptions.h"
#include "TParam.h"
#include "TSettingsKeys.h"
#include "TSettingsState.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

class TUpdateChecker;
class TUtil;

// The simulator's settings file rx18.ini as an ordered list of lines, bound to the working state
// of the settings controls, together with the launcher's own file peronik\peronik.ini and the
// settings presets peronik\#<name>.ini. One instance belongs to the main window.
class TSettings
{
public:
    // util: the services the settings read and write through (installation, log, messages, dialogs).
    explicit TSettings(TUtil &util);
    ~TSettings();

    TUtil &Util() const { return m_util; }
    TSettings(const TSettings &) = delete;
    TSettings &operator=(const TSettings &) = delete;

    QList<TParam> Params;  // the lines of the file, in order
    QDateTime SettingsAge; // modification time of rx18.ini as last read or written; invalid before
    bool DebugLogTrack = false;
    bool DebugLogSpeed = false;
    QString UART;                  // serial line remembered while serial communication is off
    bool IgnoreIrrelevant = false; // leave decoration trainsets out of a start
    bool WindowMaximized = false;  // the main window's state, kept in the launcher's file
    QRect WindowGeometry;          // its frame position and client size when not maximized; invalid when unknown
    QString Wine;                  // command that starts Windows executables elsewhere; empty: "wine"
    int LastUpdate = 0;            // day number of the last update check
    QString WebsiteUrl;            // the simulator's web site, when set in the launcher's file
    QString FacebookUrl;           // its Facebook page, when set
    // Where updates come from, when set in the launcher's file (else the updater's built-in values):
    // the update directory (https), the base64 Ed25519 public key that signs the version lists, and
    // a PEM file of extra certificate authorities to trust.
    QString UpdateURL;
    QString UpdateKey;
    QString UpdateCAFile;

    TKeyboardBindings Keyboard; // rx18_input-keyboard.ini as last read

    // Translates the main window to a language code (reading the launcher's file); may throw TError.
    std::function<void(const QString &lang)> OnChangeLanguage;
    // Caption of the scenario selected in the tree, when one is, for InitSCN.
    std::function<std::optional<QString>()> SelectedScenario;

    TSettingsState &State() { return m_state; }
    const TSettingsState &State() const { return m_state; }

    // Empty Path: rx18.ini; otherwise a preset name with its leading "#". False when the file could
    // not be read, or a value could not be taken (each shown and logged; reading goes on with the
    // next entry, and the line is written back as it was while its controls stay as read).
    bool ReadSettings(const QString &Path = QString());
    // rx18.ini exists but could not be read, and nothing has been changed since: a save of it is
    // refused then, so the player's file is not replaced by what little the launcher knows.
    bool Unreadable() const { return m_unreadable.has_value(); }
    // Added to the read error of an unreadable rx18.ini.
    static QString UnreadableNote();
    // The entries of a settings file's text, applied to the controls (ReadSettings once the file is read).
    bool ApplySettingsText(QString text);
    // The lines a save writes: missing keys added, values taken from the controls.
    QStringList SettingsLines();
    // Path relative to the installation directory. Writes the launcher's file first. False when
    // any of the files could not be written (reported and logged).
    bool SaveSettings(const QString &Path);

    // rx18_input-keyboard.ini into Keyboard, replacing what was there. A missing file gives no bindings;
    // false when the file could not be read (reported and logged; no bindings either).
    bool ReadKeyboard();
    // Keyboard back into rx18_input-keyboard.ini. False when it could not be written (reported and
    // logged); the old file then stays as it was.
    bool SaveKeyboardSettings();

    TParam *FindParam(const QString &Name);
    int IndexOfParam(const QString &Name) const;
    void FindParameter(const QString &Name, const QString &Desc = QString());
    void AddParam(const QString &Name, const QString &Desc = QString());
    // Removes every entry carrying Name, but not a line kept as read: a conditional key written
    // twice in the file would otherwise lose one copy at each save.
    void RemoveParam(const QString &Name);
    void CompleteParams();
    void SetYesNo(int Index, bool Flag);
    // Offers to read rx18.ini again when another program has changed it.
    void CheckSettingsFile();

    void SetDefaultSettings();
    void UpdateSettingsControls() { m_state.UpdateSettingsControls(); }
    // "Przywróć ustawienia domyślne": defaults, then rx18.ini written.
    bool DefaultSettings();
    // The language combo changed: settings saved, the launcher's file and rx18.ini read again.
    // False when nothing had to change.
    bool LanguageChanged();

    // The file's text as entries; the text must end with a line break. lines: each entry's line as
    // read, pieces of text.
    static QList<TParam> ParseParams(const QString &text, QList<QStringView> *lines = nullptr);
    static QString ComposeLine(const TParam &param);
    QStringList ComposeLines() const;

    // The launcher's own settings.
    bool ReadOwnSettings(bool FirstRun);
    bool SaveOwnSettings();
    // The lines of peronik.ini applied (throws TError on a value that does not convert), and the lines
    // the launcher's state gives.
    void ApplyOwnText(const QString &text, bool FirstRun);
    QStringList OwnLines() const;
    void FillExeList();
    TLauncherOptions LauncherOptions() const;
    // Called when the update interval has passed; nullptr: no automatic check at all.
    void SetUpdateChecker(TUpdateChecker *checker) { m_updateChecker = checker; }
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }
    static int DayNumber(const QDate &date); // whole days since 30 December 1899

    // Presets.
    void LoadPresets();
    bool PresetAvailable() const; // "Zastosuj" enabled
    bool ApplyPreset();           // the chosen preset into the controls
    // Saves the controls as a preset named as typed; blanks only save nothing, and a name that
    // would leave the peronik folder is refused.
    bool SavePreset(const QString &Name);
    static bool IsSafePresetName(const QString &Name);

    // Renderer options.
    void RendererExperimental();
    bool ChangeHDR(bool Reinhard);
    void GfxrendererChange(); // after the user chose in cbGfxrenderer
    void UpdateAngleVisibility();

private:
    TKeyTarget target();
    void ReportReadFault(const QString &file, const QString &detail, const TParam *param);
    void ReportWriteFault(const QString &relativePath, const QString &detail);
    void ApplyEndOfReading();
    QString controlWrites(const TParam &param); // the value the controls give the entry's key
    bool keptAsRead(const TParam &param);
    QStringList unsavedState(); // what a save would take from the entries and the controls

    TUtil &m_util;
    TSettingsState m_state;
    std::optional<QStringList> m_unreadable; // the unsaved state when rx18.ini failed to read
    std::optional<QStringList> m_ownUnreadable; // the same for peronik.ini
    std::optional<QString> m_width;
    std::optional<QString> m_height;
    TUpdateChecker *m_updateChecker;
    std::function<QDate()> m_today;
};
