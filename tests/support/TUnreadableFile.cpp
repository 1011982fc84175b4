/*
 * Makes a file unreadable by holding it or, where no hold is had, by putting a link in its place,
 * and answers the later questions by whichever of the two took effect.
 */
#include "TUnreadableFile.h"

#include "THeldFile.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>

TUnreadableFile::TUnreadableFile(const QString &path) : m_path(path)
{
    if (!QFileInfo::exists(path) && !WriteBytes(path, {}))
        return;
    m_held = std::make_unique<THeldFile>(path);
    if (m_held->IsHeld())
        return;
    m_held.reset();
    m_linked = MakeUnreadable(path);
}

// Defaulted here because the header only declares THeldFile.
TUnreadableFile::~TUnreadableFile() = default;

bool TUnreadableFile::IsMade() const
{
    return m_held || m_linked;
}

bool TUnreadableFile::ReplacedSince() const
{
    if (m_held)
        return !m_held->Unchanged();
    return m_linked && ::ReplacedSince(m_path);
}

bool TUnreadableFile::Release()
{
    if (m_held) {
        m_held.reset();
        return true;
    }
    if (!m_linked)
        return false;
    m_linked = false;
    return QFile::remove(m_path);
}
