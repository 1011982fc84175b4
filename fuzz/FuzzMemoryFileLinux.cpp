/*
 * Copies the input into an anonymous memory file that readers open through its descriptor's path.
 */
#include "FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

namespace FuzzSupport {

TMemoryFile::TMemoryFile(const uint8_t *data, size_t size)
{
    m_fd = memfd_create("peronik-fuzz", 0);
    if (m_fd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so each pass resumes at done.
    while (done < size) {
        const ssize_t n = write(m_fd, data + done, size - done);
        if (n <= 0) {
            std::perror("write");
            std::abort();
        }
        done += size_t(n);
    }
    // Resolves only while m_fd stays open.
    m_path = QStringLiteral("/proc/self/fd/") + QString::number(m_fd);
}

TMemoryFile::~TMemoryFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

} // namespace FuzzSupport
