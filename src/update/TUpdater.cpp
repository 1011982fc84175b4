/*
 * Checks the server's version list and carries an update through to installed files. CheckUpdate
 * fetches the list and its .sig file, verifies the raw bytes and only then parses them; on a yes
 * from the user it hands the parsed lines to DownloadUpdate, which stages each file, compares its
 * hash and commits them together. RunUpdateScript comes last, if the script was among the files. A
 * TError ends in the catch block of the method that was running, which turns it into a TResult and
 * m_lastError.
 */
#include "TUpdater.h"

#include "Ed25519.h"
#include "TStagedFiles.h"
#include "TUpdateSource.h"
#include "TUpdateView.h"
#include "VersionList.h"
#include "core/TDesktop.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The list's signature file holds one line: base64 of the 64-byte signature of the list's bytes.
void verifySignature(const QByteArray &list, const QByteArray &signatureFile, const QByteArray &key, const QString &name)
{
    // Trimming drops the final line break, so a '\n' still present means a second line, and the
    // file is refused. Strict decoding makes a stray character an error, where the default would
    // skip it.
    const QByteArray line = signatureFile.trimmed();
    const auto signature = QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
    if (line.contains('\n') || !signature || !Ed25519::Verify(list, signature.decoded, key))
        throw TError(QStringLiteral("Lista wersji %1 nie ma ważnego podpisu.").arg(name));
}

bool samePath(const QString &a, const QString &b)
{
    // Both paths are made absolute and cleaned first, so "a/./b" equals "a/b". The files need not
    // exist, and symbolic links are not resolved.
    const Qt::CaseSensitivity cs = Platform::caseInsensitiveFileSystem() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()).compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()), cs)
        == 0;
}

} // namespace

TUpdater::TUpdater(TUtil &util, const TSettings &settings, TUpdateView &view)
    : m_util(util), m_settings(settings), m_view(view)
{
}

QString TUpdater::faultMessage(const QString &detail) const
{
    return m_util.LabelStr(CAP_UPDATE_FAULT_EXT) + QLatin1Char('\n') + m_util.LabelStr(CAP_FAULT_DETAIL)
        + QLatin1Char(' ') + detail;
}

TUpdater::TResult TUpdater::CheckUpdate(bool Beta, bool ReturnInfo)
{
    m_view.ShowWindow();
    TResult result = TResult::Failed;
    try {
        const TUpdateSource source = TUpdateSource::FromSettings(m_settings, m_util);
        m_http.SetExtraAuthorities(source.ExtraAuthorities);
        const QString name = Beta ? QStringLiteral("version_beta.txt") : QStringLiteral("version.txt");
        const QByteArray list = m_http.Get(source.FileUrl(name));
        if (list.trimmed().isEmpty())
            throw TError(QStringLiteral("Serwer zwrócił pustą listę wersji %1.").arg(name));
        QByteArray signature;
        try {
            // The inner try turns a failed download into a message about the missing signature,
            // with the transfer's own reason appended. The new TError still reaches the outer
            // catch.
            signature = m_http.Get(source.FileUrl(name + QStringLiteral(".sig")));
        } catch (const TError &e) {
            throw TError(QStringLiteral("Brak podpisu listy wersji %1. %2").arg(name, e.message()));
        }
        // Nothing of the list is looked at before its signature is known to be good.
        verifySignature(list, signature, source.PublicKey, name);
        const QStringList lines = VersionList::Lines(list);
        const std::optional<int> announced = VersionList::AnnouncedBuild(lines);
        if (!announced) {
            result = TResult::Ignored;
        } else if (*announced > OwnBuild) {
            // The window is out of the way while the question is open; DownloadUpdate shows it
            // again. With OwnBuild 125, an announced 126 leads here, while 125 or 124 counts as up
            // to date.
            m_view.HideWindow();
            result = m_util.Ask(m_util.LabelStr(CAP_NEWER_VERSION_ASK)) ? DownloadUpdate(lines) : TResult::Declined;
        } else {
            if (ReturnInfo)
                m_util.Desktop().ShowMessage(m_util.LabelStr(CAP_CURRENT_VERSION));
            result = TResult::UpToDate;
        }
    } catch (const TError &e) {
        // DownloadUpdate catches its own TError and returns Failed, so its failures do not come
        // through here and are not shown twice.
        m_lastError = e.message();
        m_util.LogAdd(m_util.LabelStr(CAP_UPDATE_FAULT) + QLatin1Char(' ') + e.message());
        if (ReturnInfo)
            m_util.Desktop().ShowMessage(faultMessage(e.message()));
        result = TResult::Failed;
    }
    // Reached after success and after a TError alike. DownloadUpdate shows the window but leaves
    // hiding it to this line.
    m_view.HideWindow();
    return result;
}

TUpdater::TResult TUpdater::DownloadUpdate(const QStringList &lines)
{
    m_view.SetProgressVisible(true);
    m_view.ShowWindow();
    m_view.SetLabel(m_util.LabelStr(CAP_UPDATING));
    m_view.SetBusy(true);
    TResult result = TResult::Failed;
    try {
        // The source is read again, so this method does not depend on CheckUpdate having run
        // first.
        const TUpdateSource source = TUpdateSource::FromSettings(m_settings, m_util);
        m_http.SetExtraAuthorities(source.ExtraAuthorities);
        const QList<TVersionFile> files = VersionList::NewerFiles(lines, OwnBuild);
        // Every destination is known to lie inside the installation before anything is fetched.
        QStringList destinations;
        for (const TVersionFile &file : files) {
            const QString path = m_util.Path(QString(file.Destination).replace(u'/', u'\\'));
            // IsSafeRelativePath accepts "." as a part, so a destination can still name the
            // installation directory itself; samePath refuses that case.
            if (!Platform::isInside(m_util.Dir, path) || samePath(path, m_util.Dir))
                throw TError(QStringLiteral("Wiersz %1 listy wersji prowadzi poza katalog instalacji: \"%2\".")
                                 .arg(file.Line)
                                 .arg(file.Destination));
            destinations << path;
        }

        bool scriptArrived = false;
        const QString script = m_util.Path(Platform::updateScriptName());
        {
            // Commit is reached only when the loop has fetched and matched every file: a wrong
            // hash in the third of five throws out of this block before it.
            TStagedFiles staged;
            m_http.OnChange = [this] { m_view.ShowProgress(m_http.Progress); };
            for (qsizetype i = 0; i < files.size(); ++i) {
                const TVersionFile &file = files[i];
                const QByteArray hash = m_http.DownloadFile(source.FileUrl(file.Source), staged.Stage(destinations[i]));
                // The list's hash was lowered by NewerFiles and the comparison is byte for byte,
                // so the download's hash has to be lower-case hex too.
                if (hash != file.Sha256)
                    throw TError(QStringLiteral("Plik %1 różni się od opisanego w liście wersji (suma SHA-256, wiersz %2).")
                                     .arg(file.Source)
                                     .arg(file.Line));
                scriptArrived = scriptArrived || samePath(destinations[i], script);
            }
            // Old files that could not be deleted are only logged; they do not turn the update
            // into a failure.
            for (const QString &left : staged.Commit())
                m_util.LogAdd(QStringLiteral("Nie udało się usunąć poprzedniej wersji pliku: %1").arg(left));
        }
        // A script is run only when it came, verified, with this update.
        if (scriptArrived) {
            // The files are already in place here, so Failed means that the script did not start.
            // RunUpdateScript has then set m_lastError and shown the message itself.
            result = RunUpdateScript() ? TResult::ScriptStarted : TResult::Failed;
        } else {
            m_util.Desktop().ShowMessage(m_util.LabelStr(CAP_UPDATED_PROGRAM));
            result = TResult::Updated;
        }
    } catch (const TError &e) {
        m_lastError = e.message();
        m_util.Desktop().ShowMessage(faultMessage(e.message()));
        result = TResult::Failed;
    }
    // Cleared after both outcomes, so that later transfers through m_http, such as the next
    // version list, no longer move the progress display.
    m_http.OnChange = nullptr;
    m_view.SetProgressVisible(false);
    m_view.SetBusy(false);
    return result;
}

bool TUpdater::RunUpdateScript()
{
    const QString script = m_util.Path(Platform::updateScriptName());
    const QString directory = QDir(m_util.Dir).absolutePath();
    QString error;
    // An empty StartScript counts as false, which selects the platform's own way of starting the
    // script.
    const bool started = StartScript ? StartScript(script, directory, &error)
                                     : Platform::runUpdateScript(script, directory, &error);
    if (started)
        return true;
    m_lastError = QStringLiteral("Nie udało się uruchomić %1: %2").arg(QDir::toNativeSeparators(script), error);
    m_util.Desktop().ShowMessage(faultMessage(m_lastError));
    return false;
}

void TUpdater::RemoveOldVersion(TUtil &util)
{
    const QString path = util.Path(Platform::oldExecutableName());
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone; isSymLink() lets such a
    // link be removed too.
    if (!info.exists() && !info.isSymLink())
        return;
    QFile file(path);
    if (!file.remove())
        util.LogAdd(util.LabelStr(CAP_REMOVE_OLD_VER_FAULT, file.errorString()));
}
