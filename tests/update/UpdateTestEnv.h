#pragma once

#include "TestSupport.h"
#include "TestUpdateServer.h"

#include "core/TUtil.h"
#include "settings/TSettings.h"
#include "update/TUpdateView.h"
#include "update/TUpdater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// What the updater showed, in order.
class TRecordingView : public TUpdateView
{
public:
    QStringList Steps;   // "show", "hide", "label:<text>", "bar:on", "bar:off", "busy:on", "busy:off"
    QList<int> Progress; // every percentage shown
    void ShowWindow() override { Steps << QStringLiteral("show"); }
    void HideWindow() override { Steps << QStringLiteral("hide"); }
    void SetLabel(const QString &text) override { Steps << QStringLiteral("label:") + text; }
    void SetProgressVisible(bool visible) override { Steps << (visible ? QStringLiteral("bar:on") : QStringLiteral("bar:off")); }
    void ShowProgress(int percent) override { Progress << percent; }
    void SetBusy(bool busy) override { Steps << (busy ? QStringLiteral("busy:on") : QStringLiteral("busy:off")); }
};

// An installation with a few files of the launcher, the services with a desktop that answers in
// advance, launcher settings pointing at a test update server, and an updater over them.
struct TUpdateTestEnv
{
    TUpdateTestEnv()
    {
        QDir().mkpath(Root());
        Util = std::make_unique<TUtil>(Root());
        Util->SetDesktop(&Desktop);
        Settings = std::make_unique<TSettings>(*Util);
        Settings->SetUpdateChecker(nullptr);
        Settings->UpdateURL = Server.BaseUrl();
        Settings->UpdateKey = QString::fromLatin1(Server.PublicKey().toBase64());
        Settings->UpdateCAFile = TTestUpdateServer::CaFile();
        Write(QStringLiteral("peronik.exe"), "the running launcher, build 125");
        Write(QStringLiteral("peronik/lang-en.txt"), "old translation");
        Write(QStringLiteral("readme.html"), "<p>old readme</p>");
        Updater = std::make_unique<TUpdater>(*Util, *Settings, View);
        Updater->StartScript = [this](const QString &script, const QString &directory, QString *) {
            Started << script << directory;
            return true;
        };
    }

    bool Valid() const { return Outer.isValid() && Server.Valid(); }
    // The installation, in a folder of its own so that what lands beside it can be seen.
    QString Root() const { return QDir(Outer.path()).filePath(QStringLiteral("velmora")); }
    QString Error() const { return Server.Error(); }

    QString Path(const QString &relative) const { return QDir(Root()).filePath(relative); }
    bool Write(const QString &relative, const QByteArray &bytes) const { return WriteBytes(Path(relative), bytes); }
    QByteArray Read(const QString &relative) const { return ReadFile(Path(relative)); }
    QMap<QString, QByteArray> Snapshot() const { return TreeSnapshot(Root()); }

    // A list line for a file published on the server.
    QByteArray Line(int build, const QString &source, const QString &destination, const QByteArray &bytes)
    {
        Server.File(source, bytes);
        auto word = [](const QString &w) { return (w.contains(u' ') ? u'"' + w + u'"' : w).toUtf8(); };
        return QByteArray::number(build) + ' ' + word(source) + ' ' + word(destination) + ' '
            + TTestUpdateServer::Sha256(bytes) + "\r\n";
    }

    QString Fault(const QString &detail) const
    {
        return QStringLiteral("Wystąpił błąd podczas aktualizacji programu.\nSzczegóły błędu: ") + detail;
    }

    QTemporaryDir Outer;
    TTestUpdateServer Server;
    TFakeDesktop Desktop;
    TRecordingView View;
    std::unique_ptr<TUtil> Util;
    std::unique_ptr<TSettings> Settings;
    std::unique_ptr<TUpdater> Updater;
    QStringList Started; // script and working folder of each script start
};

#define REQUIRE_ENV(e) QVERIFY2((e).Valid(), qPrintable((e).Error()))
