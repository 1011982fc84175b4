/*
 * Runs the command-line tool: global options are read up to the first other word, which names the
 * command, and the remaining arguments go to that command untouched. Commands have to be added
 * before Run() or PrintHelp() is called. Run() creates the services object and the data store for
 * one command and hands them over in the context.
 */
#include "TCli.h"

#include "core/TData.h"
#include "core/TRandom.h"
#include "core/TUtil.h"

#include <QDir>
#include <QFileInfo>

TCli::TCli() = default;

// Names are not checked for duplicates; Run() takes the first match, so a second command of the
// same name would be listed but not reached.
void TCli::Add(TCliCommand command) { m_commands.push_back(std::move(command)); }

void TCli::PrintHelp(QTextStream &out) const
{
    out << "Usage: peronik-cli [--dir PATH] [--seed N] [utf8] COMMAND [ARGUMENTS]\n\n"
           "Reads a Velmora simulator installation and prints what Peronik sees in it.\n\n"
           "Global options:\n"
           "  --dir PATH   installation directory (default: the directory of peronik-cli)\n"
           "  --seed N     seed of the random source, for reproducible output\n"
           "  utf8         read text files without a byte-order mark as UTF-8\n"
           "  --help       this text\n\n"
           "Commands:\n";
    for (const TCliCommand &c : m_commands) {
        const QString head = c.Name + (c.Usage.isEmpty() ? QString() : QLatin1Char(' ') + c.Usage);
        // The summary column starts after 2 + 28 + 1 = 31 characters, the same width as the indent
        // used for long usages.
        if (head.size() <= 28)
            out << "  " << head.leftJustified(28) << ' ' << c.Summary << '\n';
        else // long usages get the summary on a line of its own
            out << "  " << head << '\n' << QString(31, QLatin1Char(' ')) << c.Summary << '\n';
    }
    out.flush();
}

int TCli::Run(const QStringList &arguments, const QString &defaultDir, QTextStream &out, QTextStream &err)
{
    QString dir = defaultDir;
    QStringList passThrough; // parameters the services object sees, like "utf8"
    TCliContext ctx;
    int i = 0;
    auto usageError = [&](const QString &message) {
        err << "peronik-cli: " << message << " (see peronik-cli --help)\n";
        err.flush();
        return 2;
    };
    // Stops at the command name and leaves i on it. A --help after the command therefore belongs
    // to the command, and utf8 works only in front of it.
    for (; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            PrintHelp(out);
            return 0;
        } else if (a == QLatin1String("--dir") || a.startsWith(QLatin1String("--dir="))) {
            if (a == QLatin1String("--dir")) {
                if (++i >= arguments.size())
                    return usageError(QStringLiteral("--dir needs a path"));
                dir = arguments[i];
            } else {
                // Skips the 6 characters of "--dir="; the seed below skips 7 in the same way.
                dir = a.mid(6);
            }
        } else if (a == QLatin1String("--seed") || a.startsWith(QLatin1String("--seed="))) {
            QString value;
            if (a == QLatin1String("--seed")) {
                if (++i >= arguments.size())
                    return usageError(QStringLiteral("--seed needs a number"));
                value = arguments[i];
            } else {
                value = a.mid(7);
            }
            bool ok = false;
            ctx.Seed = value.toULongLong(&ok);
            if (!ok)
                return usageError(QStringLiteral("--seed needs a number, not \"%1\"").arg(value));
            // A separate flag is needed because 0 is a valid seed.
            ctx.Seeded = true;
        } else if (a == QLatin1String("utf8")) {
            passThrough << a;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usageError(QStringLiteral("unknown option %1").arg(a));
        } else {
            break;
        }
    }
    if (i >= arguments.size())
        return usageError(QStringLiteral("no command given"));

    const QString name = arguments[i];
    const QStringList rest = arguments.mid(i + 1);
    // The command is looked up before the directory is checked, so a mistyped command gives exit
    // code 2 even if the directory is missing.
    auto it = std::find_if(m_commands.begin(), m_commands.end(),
                           [&](const TCliCommand &c) { return c.Name == name; });
    if (it == m_commands.end())
        return usageError(QStringLiteral("unknown command %1").arg(name));

    if (!QFileInfo(dir).isDir()) {
        err << "peronik-cli: installation directory does not exist: " << QDir::toNativeSeparators(dir) << '\n';
        err.flush();
        return 1;
    }
    // Seeded before the services object, the data store and the command exist, so that none of
    // them can draw a number first.
    if (ctx.Seeded)
        TRandom::instance().Seed(ctx.Seed);

    // Both objects live only until Run() returns, so a command must not keep the pointers from the
    // context.
    TUtil util(dir, passThrough);
    TData data;
    ctx.Util = &util;
    ctx.Data = &data;
    const int code = it->Execute(rest, out, err, ctx);
    out.flush();
    err.flush();
    return code;
}
