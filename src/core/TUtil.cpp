/*
 * Sets up the program's shared services and routes requests to them. The constructor normalises
 * the directory against which relative paths are later resolved, and registers the object as
 * current if there is none yet. Message boxes, questions and shell calls go through Desktop(),
 * which falls back to a console implementation until another one is installed.
 */
#include "TUtil.h"

#include "TDesktop.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <clocale>

namespace {
TUtil *g_current = nullptr;
}

TUtil::TUtil(const QString &dir, const QStringList &arguments, const QString &executable)
    : Arguments(arguments)
{
    // cleanPath drops a trailing separator except on a root directory, so one is added below only
    // where it is missing: on Windows "C:/sim/" becomes "C:\sim" and then "C:\sim\".
    Dir = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(dir).absoluteFilePath()));
    if (!Dir.endsWith(QDir::separator()))
        Dir += QDir::separator();
    m_utf8 = arguments.contains(QStringLiteral("utf8"));
    SetNumberFormats();
    if (!executable.isEmpty()) {
        FileVersion = GetFileVersion(executable, QStringLiteral("%d.%d.%d"));
        // Builds for systems without version resources carry the version in the build itself.
        if (FileVersion.isEmpty())
            FileVersion = QStringLiteral(PERONIK_VERSION);
        const QDateTime modified = QFileInfo(executable).lastModified();
        if (modified.isValid())
            FileDateStr = modified.toString(QStringLiteral(" dd.MM.yyyy"));
    }
    // An instance made while another is current does not replace it, and its destructor then
    // leaves that one registered.
    if (!g_current)
        g_current = this;
}

TUtil::~TUtil()
{
    if (g_current == this)
        g_current = nullptr;
}

TUtil *TUtil::current() { return g_current; }

TUtil &TUtil::get()
{
    // A current instance is required here; current() is the call that may return nullptr.
    Q_ASSERT_X(g_current, "TUtil::get", "no services object");
    return *g_current;
}

QString TUtil::Path(const QString &relativePath) const { return Platform::resolvePath(Dir, relativePath); }

bool TUtil::Exists(const QString &relativePath) const { return QFileInfo::exists(Path(relativePath)); }

void TUtil::LogAdd(const QString &S, bool ShowInfo)
{
    m_log.Add(S);
    if (ShowInfo)
        Desktop().ShowMessage(S);
}

void TUtil::SetDesktop(TDesktop *desktop) { m_desktop = desktop; }

TDesktop &TUtil::Desktop() const
{
    if (m_desktop)
        return *m_desktop;
    // Made on first use and then kept, so later calls return the same object; the cast lets this
    // const method fill the member.
    if (!m_consoleDesktop)
        const_cast<TUtil *>(this)->m_consoleDesktop = std::make_unique<TConsoleDesktop>();
    return *m_consoleDesktop;
}

bool TUtil::Ask(const QString &text) const
{
    return Desktop().Ask(text, LabelStr(CAP_YES), LabelStr(CAP_NO));
}

void TUtil::OpenFile(const QString &relativePath) const
{
    const QString path = Path(relativePath);
    if (QFileInfo::exists(path))
        Desktop().OpenInShell(path);
    else
        Desktop().ShowMessage(LabelStr(CAP_FILE_NOT_FOUND, relativePath));
}

void SetNumberFormats()
{
    // Numbers in the simulator's files are converted by Numbers, which ignores the locale; this
    // keeps the C runtime and the default QLocale (used by widgets) on "." and ":" as well.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}
