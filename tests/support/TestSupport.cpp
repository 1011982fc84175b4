#include "TestSupport.h"

#include <QDir>
#include <QProcess>

QString FixturePath(const QString &relative)
{
    return QDir(QStringLiteral(PERONIK_FIXTURES_DIR)).filePath(relative);
}

bool RunAndWait(const QString &program, const QStringList &arguments, const QString &workingDirectory, QString *error)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished()) {
        *error = process.errorString();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
