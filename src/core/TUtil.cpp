#include "TUtil.h"

#include "TDesktop.h"
#include "TRandom.h"
#include "TTexture.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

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
    if (!executable.isEmpty()) {
        FileVersion = GetFileVersion(executable, QStringLiteral("%d.%d.%d"));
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

bool TUtil::Ask(const QString &text) const
{
    return Desktop().Ask(text, LabelStr(CAP_YES), LabelStr(CAP_NO));
}

bool HasParam(const QString &param)
{
    TUtil *util = TUtil::current();
    return util && util->Arguments.contains(param);
}

void ExploreFolder(const QString &path) { TUtil::get().Desktop().ExploreFolder(path); }

void OpenInShell(const QString &pathOrUrl) { TUtil::get().Desktop().OpenInShell(pathOrUrl); }

bool CoinToss() { return TRandom::instance().Next(100) % 2 == 0; }

int Clamp(int value, int low, int high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}
