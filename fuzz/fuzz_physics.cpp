// A physics record with its includes. The input holds the files, separated by zero bytes: the first
// is the record's own file, the others are named "1", "2", … for its includes (and theirs); any other
// name is missing, except "zly", a file that exists but cannot be read.
#include "FuzzSupport.h"

#include "core/TError.h"
#include "formats/TPhysicsReader.h"

#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::TEnv env;
    const QList<QByteArray> pieces = FuzzSupport::Bytes(data, size).split('\0');
    QStringList files;
    for (const QByteArray &piece : pieces)
        files << TextFiles::Decode(piece, false);

    TPhysics phys;
    phys.Dir = QStringLiteral("grupa\\pojazd");
    phys.Name = QStringLiteral("fizyka");
    const QString folder = QStringLiteral("dynamic\\grupa\\pojazd\\");
    const TPhysicsReader::TSource source = [&](const QString &relative, QString &path, QString &text) {
        path = relative;
        if (!relative.startsWith(folder, Qt::CaseInsensitive))
            return false;
        const QString name = relative.mid(folder.size());
        if (name == QLatin1String("zly"))
            throw TError(QStringLiteral("brak dostępu"));
        if (name == QLatin1String("fizyka.fiz")) {
            text = files.value(0);
            return true;
        }
        bool ok = false;
        const int index = name.toInt(&ok);
        if (!ok || index < 1 || index >= files.size())
            return false;
        text = files[index];
        return true;
    };
    TPhysicsReader::ReadPhysicsFile(env.Context, phys, QString(), nullptr, source);
    return 0;
}
