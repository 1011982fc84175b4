#include "FuzzSupport.h"

#include <QDir>

namespace FuzzSupport {

TMemoryFile::TMemoryFile(const uint8_t *data, size_t size)
    : m_temporary(std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/peronik-fuzz-XXXXXX")))
{
    if (!m_temporary->open() || m_temporary->write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)
        || !m_temporary->flush()) {
        std::fprintf(stderr, "temporary file: %s\n", qPrintable(m_temporary->errorString()));
        std::abort();
    }
    m_path = m_temporary->fileName();
    // Readers open the file themselves; Windows lets them only when nobody else holds it open.
    m_temporary->close();
}

TMemoryFile::~TMemoryFile() = default;

} // namespace FuzzSupport
