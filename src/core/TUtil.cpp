#include "TUtil.h"

#include "TData.h"
#include "TDesktop.h"
#include "TRandom.h"
#include "TTexture.h"
#include "TextFiles.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>

#include <clocale>
#include <exception>

namespace {
TUtil *g_current = nullptr;
}

TUtil::TUtil(const QString &dir, const QStringList &arguments, const QString &executable)
    : Arguments(arguments)
{
    Dir = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(dir).absoluteFilePath()));
    if (!Dir.endsWith(QDir::separator()))
        Dir += QDir::separator();
    for (int i = 0; i < TLabelsCount; ++i)
        m_labels[i].Text = Labels::defaultText(TLabels(i));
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
    Q_ASSERT_X(g_current, "TUtil::get", "no services object");
    return *g_current;
}

QString TUtil::Path(const QString &relativePath) const { return Platform::resolvePath(Dir, relativePath); }

bool TUtil::Exists(const QString &relativePath) const { return QFileInfo::exists(Path(relativePath)); }

void TUtil::LogAdd(const QString &S, bool ShowInfo)
{
    {
        QMutexLocker lock(&m_logMutex);
        m_log.append(S);
    }
    if (ShowInfo)
        Desktop().ShowMessage(S);
}

QStringList TUtil::Log() const
{
    QMutexLocker lock(&m_logMutex);
    return m_log;
}

int TUtil::LogCount() const
{
    QMutexLocker lock(&m_logMutex);
    return int(m_log.size());
}

void TUtil::ClearLog()
{
    QMutexLocker lock(&m_logMutex);
    m_log = QStringList{QStringLiteral("*")};
}

void TUtil::FillLangLabels()
{
    for (int i = 0; i < TLabelsCount; ++i)
        m_labels[i].Ident = Labels::identName(TLabels(i));
}

void TUtil::SetDesktop(TDesktop *desktop) { m_desktop = desktop; }

TDesktop &TUtil::Desktop() const
{
    if (m_desktop)
        return *m_desktop;
    if (!m_consoleDesktop)
        const_cast<TUtil *>(this)->m_consoleDesktop = std::make_unique<TConsoleDesktop>();
    return *m_consoleDesktop;
}

QString TUtil::LabelStr(TLabels id, const QString &arg) const
{
    QString text = m_labels[id].Text;
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, arg);
    return text;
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

QString TUtil::MiniPath(const TModel &model)
{
    QString result;
    try {
        const QStringList candidates = {
            QStringLiteral("textures\\mini\\") + model.MiniD + QStringLiteral(".bmp"),
            QStringLiteral("textures\\mini\\") + model.Mini + QStringLiteral(".bmp"),
            QStringLiteral("textures\\mini\\other.bmp"),
        };
        for (const QString &candidate : candidates) {
            const QString path = Path(candidate);
            if (QFileInfo::exists(path)) {
                result = path;
                break;
            }
        }
    } catch (const std::exception &) {
        LogAdd(LabelStr(CAP_LOAD_MINI_FAULT, model.Model));
    }
    return result;
}

QString TUtil::CheckInstallation(int exeCount)
{
    static const char *const directories[] = {"dynamic", "sounds", "models", "scenery", "textures"};
    const QString lineBreak = QStringLiteral("\r\n");
    QString report;
    for (const char *directory : directories) {
        if (!QFileInfo(Path(QLatin1String(directory))).isDir())
            report += LabelStr(CAP_NO_DIR, QLatin1Char('/') + QLatin1String(directory)) + lineBreak;
    }
    if (!QFileInfo(Path(QStringLiteral("data\\load_weights.txt"))).isFile())
        report += LabelStr(CAP_NO_WEIGHTS) + lineBreak;
    const TData &data = TData::get();
    if (data.Scenarios.empty())
        report += LabelStr(CAP_NO_SCN) + lineBreak;
    if (data.Textures.size() <= 1)
        report += LabelStr(CAP_NO_VEHICLES_2) + lineBreak;
    if (data.Physics.empty())
        report += LabelStr(CAP_NO_PHYSICS) + lineBreak;
    if (exeCount <= 0)
        report += LabelStr(CAP_NO_EXE) + lineBreak;
    if (!report.isEmpty())
        Desktop().ShowMessage(report + LabelStr(CAP_ERRORS));
    // Dir carries the system's separators; compare with forward slashes on every system.
    if (QDir::fromNativeSeparators(Dir).contains(QLatin1String("/Program Files")))
        report += LabelStr(CAP_PROGRAM_FILES);
    if (!report.isEmpty())
        LogAdd(report);
    return report;
}

void TUtil::EmptyTextures()
{
    const QString relative = QStringLiteral("dynamic\\textures.ini");
    const QString path = Path(relative);
    if (QFileInfo::exists(path))
        return;
    // The save helper would create a missing "dynamic" folder, hiding it from the installation check.
    const bool created = QFileInfo(Path(QStringLiteral("dynamic"))).isDir()
                      && TextFiles::SaveBytes(path, QByteArray()).isEmpty();
    if (created)
        LogAdd(QStringLiteral("Utworzono plik dynamic\\textures.ini"));
    else
        LogAdd(LabelStr(CAP_CREATE_FILE_FAULT, relative));
}

bool HasParam(const QString &param)
{
    TUtil *util = TUtil::current();
    return util && util->Arguments.contains(param);
}

void ExploreFolder(const QString &path) { TUtil::get().Desktop().ExploreFolder(path); }

void OpenInShell(const QString &pathOrUrl) { TUtil::get().Desktop().OpenInShell(pathOrUrl); }

void SetNumberFormats()
{
    // Numbers in the simulator's files are converted by Numbers, which ignores the locale; this
    // keeps the C runtime and the default QLocale (used by widgets) on "." and ":" as well.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

bool CoinToss() { return TRandom::instance().Next(100) % 2 == 0; }

int Clamp(int value, int low, int high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}
