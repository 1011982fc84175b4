#include "THeldFile.h"

// Locks here are advisory: a file one program holds stays readable and writable for every other.
THeldFile::THeldFile(const QString &path, TSharing) : m_path(path) {}

THeldFile::~THeldFile() = default;

void THeldFile::Release() {}

bool THeldFile::Unchanged() const
{
    return false;
}
