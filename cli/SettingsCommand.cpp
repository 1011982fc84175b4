/*
 * Loads the launcher's settings without a window and prints them as one indented JSON object. The
 * registered lambda keeps the display mode source and passes it to settingsCommand, which fills a
 * local TSettings in a fixed order: own settings, defaults, rx18.ini, then the control updates.
 * describe then walks the resulting controls and turns each into JSON through controlValue.
 * Messages raised on the way go to the error stream, so the output stream carries only the JSON.
 */
#include "TCli.h"
#include "TStreamDesktop.h"

#include "core/TUtil.h"
#include "platform/Platform.h"
#include "settings/TSettings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Lists whose entries depend on the installation, the display or the executable.
bool hasVariableItems(TCtl id)
{
    return id == TCtl::cbEXE || id == TCtl::cbResolution || id == TCtl::cbLang || id == TCtl::cbPreset
        || id == TCtl::cbGfxrenderer;
}

// Null and Undefined differ here: a partially checked Check3 gives null and keeps its key, while a
// Panel gives Undefined, which makes describe leave the key out.
QJsonValue controlValue(const TControl &c)
{
    switch (c.Kind) {
    case TControlKind::Check:
        return c.State == Qt::Checked;
    case TControlKind::Check3:
        return c.State == Qt::PartiallyChecked ? QJsonValue(QJsonValue::Null) : QJsonValue(c.State == Qt::Checked);
    case TControlKind::List: {
        // A negative Position gives an empty Text, because indexing Items with it would be out of
        // range.
        QJsonObject list{{QStringLiteral("Position"), c.Position},
                         {QStringLiteral("Text"), c.Position >= 0 ? c.Items[c.Position] : QString()}};
        if (hasVariableItems(c.Id))
            list.insert(QStringLiteral("Items"), QJsonArray::fromStringList(c.Items));
        return list;
    }
    case TControlKind::Number:
        return c.Value;
    case TControlKind::Combo:
    case TControlKind::Edit:
        return c.Text;
    case TControlKind::Panel:
        break;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// Disabled and Hidden are filled apart from Controls, so a panel without a value can still be
// named in them.
QJsonObject describe(const TSettings &settings, const TUtil &util)
{
    const TSettingsState &state = settings.State();
    QJsonObject controls;
    QJsonArray disabled, hidden;
    for (const TControl &c : state.controls()) {
        const QString name = ControlName(c.Id);
        const QJsonValue value = controlValue(c);
        if (!value.isUndefined())
            controls.insert(name, value);
        if (!c.Enabled)
            disabled.append(name);
        if (!c.Visible)
            hidden.append(name);
    }
    QJsonArray params;
    for (const TParam &p : settings.Params)
        params.append(QJsonObject{{QStringLiteral("Name"), p.Name},
                                  {QStringLiteral("Value"), p.Value},
                                  {QStringLiteral("Desc"), p.Desc}});
    return QJsonObject{
        {QStringLiteral("Controls"), controls},
        {QStringLiteral("Disabled"), disabled},
        {QStringLiteral("Hidden"), hidden},
        {QStringLiteral("DebugLogTrack"), settings.DebugLogTrack},
        {QStringLiteral("DebugLogSpeed"), settings.DebugLogSpeed},
        {QStringLiteral("UART"), settings.UART},
        {QStringLiteral("IgnoreIrrelevant"), settings.IgnoreIrrelevant},
        {QStringLiteral("WindowMaximized"), settings.WindowMaximized},
        {QStringLiteral("LastUpdate"), settings.LastUpdate},
        {QStringLiteral("Lang"), util.Lang},
        {QStringLiteral("InitSCN"), util.InitSCN},
        {QStringLiteral("Params"), params},
        {QStringLiteral("Log"), QJsonArray::fromStringList(util.Log())},
    };
}

int settingsCommand(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx,
                    const std::function<QList<QSize>()> &displayModes)
{
    bool write = false;
    for (const QString &a : args) {
        // Any other argument returns 2 before the desktop is set or a settings file is read;
        // repeating --write changes nothing.
        if (a == QLatin1String("--write")) {
            write = true;
        } else {
            err << "peronik-cli: settings takes only --write, not " << a << '\n';
            return 2;
        }
    }
    TUtil &util = *ctx.Util;
    // Util outlives this local object, so the pointer must be taken back before returning.
    TStreamDesktop desktop(err);
    util.SetDesktop(&desktop);

    TSettings settings(util);
    settings.SetUpdateChecker(nullptr); // looking at the settings is no update check
    settings.State().setDisplayModeSource(displayModes);
    // A failed step only turns the exit code to 1; the JSON is still printed. ReadSettings stands
    // left of && below so that it runs even when this read has failed.
    bool ok = settings.ReadOwnSettings(true);
    // Set ahead of the rx18.ini read, so these values are what remains to show when that read is
    // skipped.
    settings.SetDefaultSettings();
    // Without --write a missing rx18.ini shows the defaults instead of being created.
    if (write || QFileInfo(util.Path(QStringLiteral("rx18.ini"))).isFile())
        ok = settings.ReadSettings() && ok;
    settings.UpdateSettingsControls();
    settings.UpdateAngleVisibility();
    if (write && !settings.SaveSettings(QStringLiteral("rx18.ini")))
        ok = false;

    out << QString::fromUtf8(QJsonDocument(describe(settings, util)).toJson(QJsonDocument::Indented));
    // Must come after describe, which still reads from util, and before desktop goes out of scope.
    util.SetDesktop(nullptr);
    return ok ? 0 : 1;
}

} // namespace

void RegisterSettingsCommand(TCli &cli)
{
    RegisterSettingsCommand(cli, &Platform::displayModes);
}

// The source is moved into the command's closure and thus lives as long as the command does;
// registering does not call it.
void RegisterSettingsCommand(TCli &cli, std::function<QList<QSize>()> displayModes)
{
    cli.Add({QStringLiteral("settings"), QStringLiteral("[--write]"),
             QStringLiteral("rx18.ini and peronik\\peronik.ini as the settings pages show them; --write saves both"),
             [displayModes = std::move(displayModes)](const QStringList &args, QTextStream &out, QTextStream &err,
                                                      TCliContext &ctx) {
                 return settingsCommand(args, out, err, ctx, displayModes);
             }});
}
