#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>

#include <functional>
#include <memory>

class QIODevice;
class QNetworkReply;
class QSslConfiguration;

// The downloader of the updates: GET over HTTPS only (TLS 1.2 or later, the server's certificate
// checked against the system's authorities and any extra ones, redirects followed only to HTTPS, no
// credentials), blocking for its caller while the event loop keeps running, so that windows go on
// painting. One instance, with its own connections, per update check. Errors throw TError.
class TIdHTTPProgress
{
public:
    TIdHTTPProgress();
    ~TIdHTTPProgress();
    TIdHTTPProgress(const TIdHTTPProgress &) = delete;
    TIdHTTPProgress &operator=(const TIdHTTPProgress &) = delete;

    int Progress = 0;            // percentage of the current transfer, 0-100
    qint64 BytesToTransfer = 0;  // size announced at the start of the current transfer; 0 when none or idle
    std::function<void()> OnChange; // after every change of Progress

    int ConnectTimeout = 1000; // ms until the connection is established and secured
    int ReadTimeout = 30000;   // ms without any data once connected
    // Certificate authorities trusted besides the system's.
    void SetExtraAuthorities(const QList<QSslCertificate> &certificates);

    // The whole answer of a GET.
    QByteArray Get(const QUrl &url);
    // GETs aFileUrl into aDestination (open for writing) with progress; returns the SHA-256 of the
    // bytes written, as lower-case hex.
    QByteArray DownloadFile(const QUrl &aFileUrl, QIODevice &aDestination);
    // Ends the current transfer; it then fails with "Przerwano pobieranie.". Harmless when idle.
    void Abort();

private:
    // Runs one GET, handing each piece of the answer to sink (false: stop with the error it set).
    void transfer(const QUrl &url, const std::function<bool(const QByteArray &piece, QString *error)> &sink,
                  bool withProgress);
    void setProgress(int value);

    QNetworkAccessManager m_manager;
    QList<QSslCertificate> m_extraCa;
    std::unique_ptr<QSslConfiguration> m_ssl; // made at the first request: the system's authorities are read once
    QPointer<QNetworkReply> m_reply;
    bool m_aborted = false;
};
