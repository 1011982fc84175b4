#include "TShellHandler.h"

#include <QDir>
#include <QSettings>

namespace {

// The user's own associations, which need no administrator; and the machine's, where the test may write
// them, for shells that read only those (Wine's).
const char *const Roots[] = {"HKEY_CURRENT_USER\\Software\\Classes", "HKEY_LOCAL_MACHINE\\Software\\Classes"};

QString progId(const QString &suffix) { return QStringLiteral("PeronikTest") + suffix; }

} // namespace

TShellHandler::TShellHandler(const QString &program, const QString &fileSuffix, const QString &scheme)
    : m_fileSuffix(fileSuffix), m_scheme(scheme)
{
    const QString command = QStringLiteral("\"%1\" \"%2\"").arg(QDir::toNativeSeparators(program), QStringLiteral("%1"));
    for (const char *root : Roots) {
        QSettings settings(QString::fromLatin1(root), QSettings::NativeFormat);
        settings.setValue(fileSuffix + QStringLiteral("/Default"), progId(fileSuffix));
        settings.setValue(progId(fileSuffix) + QStringLiteral("/shell/open/command/Default"), command);
        settings.setValue(scheme + QStringLiteral("/Default"), QStringLiteral("URL:Peronik test"));
        settings.setValue(scheme + QStringLiteral("/URL Protocol"), QString());
        settings.setValue(scheme + QStringLiteral("/shell/open/command/Default"), command);
        settings.sync();
        // The user's own are what counts; the machine's may be refused.
        if (root == Roots[0])
            m_registered = settings.status() == QSettings::NoError;
    }
    if (!m_registered)
        m_whyNot = QStringLiteral("the user's file associations cannot be written");
}

TShellHandler::~TShellHandler()
{
    for (const char *root : Roots) {
        QSettings settings(QString::fromLatin1(root), QSettings::NativeFormat);
        settings.remove(m_fileSuffix);
        settings.remove(progId(m_fileSuffix));
        settings.remove(m_scheme);
    }
}
