/*
 * Prints the keyboard bindings with their conflicts as JSON and, on request, writes the keyboard
 * file back first. The settings object reads the file into its Keyboard member, and both the save
 * and the printout work from that member. Messages for the user go to the error stream through a
 * desktop object that is attached to ctx.Util for the duration of the command. The outcome is
 * collected in one exit code, so that the desktop is detached on every path after it was attached.
 */
#include "TCli.h"
#include "TStreamDesktop.h"

#include "core/TUtil.h"
#include "settings/TSettings.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kKeyboardFile = QStringLiteral("rx18_input-keyboard.ini");

// A conflict is given as the index of the other binding in this same array: a 3 under binding 0
// means the fourth entry of Bindings.
QJsonObject describe(const TKeyboardBindings &keyboard)
{
    QJsonArray bindings;
    for (int i = 0; i < keyboard.Params.size(); ++i) {
        const TKeyParam &p = keyboard.Params[i];
        QJsonArray conflicts;
        for (int other : keyboard.Conflicts(i))
            conflicts.append(other);
        bindings.append(QJsonObject{{QStringLiteral("Name"), p.Name},
                                    {QStringLiteral("Key"), p.Key},
                                    {QStringLiteral("Key2"), p.Key2},
                                    {QStringLiteral("Key3"), p.Key3},
                                    {QStringLiteral("Desc"), p.Desc},
                                    {QStringLiteral("Conflicts"), conflicts}});
    }
    return QJsonObject{{QStringLiteral("Bindings"), bindings}};
}

int keyboardCommand(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    bool write = false;
    for (const QString &a : args) {
        if (a == QLatin1String("--write")) {
            write = true;
        } else {
            err << "peronik-cli: keyboard takes only --write, not " << a << '\n';
            return 2;
        }
    }
    TUtil &util = *ctx.Util;
    // The desktop object lives on this function's stack while ctx.Util lives on, so the pointer
    // must be taken back before returning. The argument errors above return before it is set.
    TStreamDesktop desktop(err);
    util.SetDesktop(&desktop);
    TSettings settings(util);
    settings.SetUpdateChecker(nullptr);

    int code = 0;
    // The file is read before any writing, so a file that could not be read is not saved over.
    if (!settings.ReadKeyboard()) {
        err << "peronik-cli: keyboard: " << kKeyboardFile << " could not be read\n";
        code = 1;
    } else if (write) {
        // Writing back a file that is not there would give the simulator an empty one.
        if (!QFileInfo(util.Path(kKeyboardFile)).isFile()) {
            err << "peronik-cli: keyboard: no " << kKeyboardFile << " to write back\n";
            code = 1;
        } else if (!settings.SaveKeyboardSettings()) {
            err << "peronik-cli: keyboard: " << kKeyboardFile << " could not be written; the old file stays\n";
            code = 1;
        }
    }
    // The bindings are printed only when reading, and writing if asked for, succeeded.
    if (code == 0)
        out << QString::fromUtf8(QJsonDocument(describe(settings.Keyboard)).toJson(QJsonDocument::Indented));
    // The branches above set code and do not return, so this line is reached; a new early return
    // would leave ctx.Util with a pointer to a destroyed object.
    util.SetDesktop(nullptr);
    return code;
}

} // namespace

void RegisterKeyboardCommand(TCli &cli)
{
    cli.Add({QStringLiteral("keyboard"), QStringLiteral("[--write]"),
             QStringLiteral("the bindings of rx18_input-keyboard.ini with their conflicts; --write saves the file "
                            "back as \"Zapisz ustawienia przycisków\" does"),
             keyboardCommand});
}
