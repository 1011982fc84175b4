/*
 * Gives a test its own installation in a temporary directory, so that launcher code can read and
 * write real files while the fixtures stay untouched. Construction fills the directory, empties
 * the path cache and only then creates the services and the store; destruction takes them down in
 * reverse. A test checks IsValid(), adds files through Write() and then asks Scenario() for a
 * parsed scenario, the first such call loading the installation.
 */
#pragma once

#include "TestSupport.h"
#include "LogicAccess.h"
#include "core/TData.h"
#include "core/TUtil.h"
#include "platform/Platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// A writable copy of a fixture installation below tests/fixtures/launch with its own services
// object and data store; the desktop is answered by a fake. Header-only: every suite is one
// source file.
class TLaunchFixture
{
public:
    // An empty name gives a valid but empty installation. If the temporary directory cannot be
    // made, m_util and m_data stay null, so IsValid() comes before Util(), Data() and Scenario().
    explicit TLaunchFixture(const QString &fixture = QString())
    {
        if (!m_dir.isValid())
            return;
        m_valid = true;
        if (!fixture.isEmpty()) {
            const QString source = FixturePath(QStringLiteral("launch/") + fixture);
            m_valid = QFileInfo(source).isDir();
            QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
            while (m_valid && it.hasNext()) {
                const QString from = it.next();
                const QString to = FilePath(QDir(source).relativeFilePath(from));
                // QFile::copy makes no folders and carries over the source's permissions, so
                // folders come first and a read-only fixture is made writable afterwards. The
                // first failure ends the loop.
                m_valid = QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to)
                          && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                           | QFile::ReadOther);
            }
        }
        Platform::invalidatePathCache();
        m_util = std::make_unique<TUtil>(m_dir.path());
        m_util->SetDesktop(&Desktop);
        m_data = std::make_unique<TData>();
    }

    ~TLaunchFixture()
    {
        m_data.reset();
        m_util.reset();
        Platform::invalidatePathCache();
    }

    TLaunchFixture(const TLaunchFixture &) = delete;
    TLaunchFixture &operator=(const TLaunchFixture &) = delete;

    bool IsValid() const { return m_valid; }
    QString Root() const { return m_dir.path(); }
    QString FilePath(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    bool Write(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = FilePath(relative);
        QFile file(path);
        const bool ok = QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
                        && file.write(bytes) == bytes.size();
        Platform::invalidatePathCache();
        return ok;
    }

    // A missing file and an empty one both give an empty array; Exists() tells them apart.
    QByteArray Read(const QString &relative) const
    {
        QFile file(FilePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool Exists(const QString &relative) const { return QFileInfo::exists(FilePath(relative)); }

    // Loads the installation once, then parses the named scenario; nullptr when it is not listed.
    TScenario *Scenario(const QString &name)
    {
        if (!m_loaded) {
            TDataLoader::LoadData(Ctx(), Store());
            m_loaded = true;
        }
        for (const auto &scn : m_data->Scenarios) {
            if (scn->Name == name) {
                // Parsing runs again on each call, but the list is loaded once, so files must be
                // written before the first call. The scenario returned stays owned by m_data.
                TScenarioReader::ParseScenario(Ctx(), Store(), *scn);
                return scn.get();
            }
        }
        return nullptr;
    }

    TUtil &Util() { return *m_util; }
    TData &Data() { return *m_data; }
    TFakeDesktop Desktop;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
    bool m_loaded = false;
    std::unique_ptr<TUtil> m_util;
    std::unique_ptr<TData> m_data;
};
