#pragma once

#include "TestSupport.h"
#include "LogicAccess.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "settings/TSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// An empty installation directory with its services object, a desktop that answers in advance
// and one settings store whose display offers the given modes.
struct TSettingsTestEnv
{
    explicit TSettingsTestEnv(const QList<QSize> &modes = {{1920, 1080}, {1280, 720}, {1024, 768}})
    {
        Util = std::make_unique<TUtil>(Dir.path());
        if (TUtil::current() != Util.get())
            qFatal("TSettingsTestEnv: one environment at a time");
        Util->SetDesktop(&Desktop);
        Settings = std::make_unique<TSettings>(TUtil::get());
        Settings->State().setDisplayModeSource([modes] { return modes; });
        Settings->SetUpdateChecker(nullptr);
    }

    QString Path(const QString &relative) const { return QDir(Dir.path()).filePath(relative); }

    void Write(const QString &relative, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile file(Path(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QByteArray Read(const QString &relative) const
    {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lines of a written settings file, decoded from its code page.
    QStringList Lines(const QString &relative) const
    {
        QString text = TextFiles::Decode(Read(relative), false);
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }

    QTemporaryDir Dir;
    std::unique_ptr<TUtil> Util;
    TFakeDesktop Desktop;
    std::unique_ptr<TSettings> Settings;
};
