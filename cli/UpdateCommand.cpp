/*
 * Registers the update subcommand and runs it without a window. The handler parses its switches,
 * lends the shared TUtil a desktop that records messages and answers questions, then lets the
 * updater work through settings read from disk. Only after the check are the recorded lines
 * printed, since the outcome decides which stream gets them. The exit code is 2 for a bad
 * argument, 1 for a failed or ignored check and 0 otherwise.
 */
#include "TCli.h"

#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"
#include "update/TUpdateView.h"
#include "update/TUpdater.h"

namespace {

// The messages the update window would show, in order; the question answered as --yes says.
class TAnswerDesktop : public TDesktop
{
public:
    explicit TAnswerDesktop(bool yes) : m_yes(yes) {}
    QStringList Lines;
    void ShowMessage(const QString &text) override { Lines << text; }
    bool Ask(const QString &text, const QString &yesCaption, const QString &noCaption) override
    {
        // The caption of the chosen answer is appended, so the printed transcript shows both the
        // question and how it was answered.
        Lines << text + QLatin1Char(' ') + (m_yes ? yesCaption : noCaption);
        return m_yes;
    }
    bool OpenInShell(const QString &) override { return false; }
    bool ExploreFolder(const QString &) override { return false; }

private:
    bool m_yes;
};

int updateCommand(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    bool beta = false;
    bool yes = false;
    for (const QString &a : args) {
        if (a == QLatin1String("--beta")) {
            beta = true;
        } else if (a == QLatin1String("--yes")) {
            yes = true;
        } else {
            // Rejected before the desktop is installed, so this early return has nothing to undo.
            err << "peronik-cli: update takes only --beta and --yes, not " << a << '\n';
            return 2;
        }
    }
    TUtil &util = *ctx.Util;
    TAnswerDesktop desktop(yes);
    util.SetDesktop(&desktop);
    TSettings settings(util);
    settings.SetUpdateChecker(nullptr); // this check is the one asked for, not the automatic one
    const bool read = settings.ReadOwnSettings(true);
    // Starts as Failed, so settings that could not be read count as a failure without a check
    // being run.
    TUpdater::TResult result = TUpdater::TResult::Failed;
    if (read) {
        // As the button does: the beta channel when the interval is negative or when asked for.
        beta = beta || settings.State().value(TCtl::edUpdateInterval) < 0;
        TUpdateView nothingShown;
        TUpdater updater(util, settings, nothingShown);
        result = updater.CheckUpdate(beta, true);
    }
    // The desktop is a local object while the TUtil belongs to the context, so the pointer must be
    // cleared before returning.
    util.SetDesktop(nullptr);

    const bool failed = !read || result == TUpdater::TResult::Failed;
    QTextStream &shown = failed ? err : out;
    for (const QString &line : desktop.Lines)
        shown << line << '\n';
    if (result == TUpdater::TResult::Ignored) {
        err << "peronik-cli: the version list does not begin with a build number\n";
        return 1;
    }
    return failed ? 1 : 0;
}

} // namespace

void RegisterUpdateCommand(TCli &cli)
{
    cli.Add({QStringLiteral("update"), QStringLiteral("[--beta] [--yes]"),
             QStringLiteral("checks for a newer Peronik as \"Aktualizuj peronik\" does; --yes installs it"),
             updateCommand});
}
