#include "TestSupport.h"

#include <QDir>

QString FixturePath(const QString &relative)
{
    return QDir(QStringLiteral(PERONIK_FIXTURES_DIR)).filePath(relative);
}
