// Stands in for the simulator's executables in the tests of the start command: appends one line per
// run to started.txt beside itself, in UTF-8: its own file name, the working directory and every
// argument in brackets, separated by tabs. Exits 2 when the line cannot be written.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QFileInfo self(QCoreApplication::applicationFilePath());
    QStringList fields{self.fileName(), QDir::toNativeSeparators(QDir::currentPath())};
    for (const QString &argument : QCoreApplication::arguments().mid(1))
        fields << u'[' + argument + u']';
    const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
    QFile record(self.dir().filePath(QStringLiteral("started.txt")));
    if (!record.open(QIODevice::WriteOnly | QIODevice::Append) || record.write(line) != line.size())
        return 2;
    return 0;
}
