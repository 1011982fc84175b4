/*
 * Turns Qt's asynchronous network reply into a blocking GET that accepts only https. Both public
 * fetches go through transfer and differ only in the sink that receives each piece of the body.
 * transfer wires the reply's signals to a local event loop, waits there until the reply finishes,
 * and then throws a TError for whatever ended it early. While that loop runs, m_reply lets an
 * abort from another handler reach the request. The TLS configuration is built at the first
 * request and shared by later ones until the extra authorities change.
 */
#include "TIdHTTPProgress.h"

#include "ExtraAuthorities.h"
#include "core/TError.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

struct TLaterDelete
{
    // The reply may still be delivering signals when its owner goes, so the event loop deletes it
    // later.
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

// A reply without a status line gives 0 here and so counts as unsuccessful.
bool successful(int status) { return status >= 200 && status < 300; }

} // namespace

TIdHTTPProgress::TIdHTTPProgress() = default;

void TIdHTTPProgress::SetExtraAuthorities(const QList<QSslCertificate> &certificates)
{
    // An unchanged list keeps the built configuration, which spares another read of the system's
    // authorities.
    if (certificates == m_extraCa && m_ssl)
        return;
    m_extraCa = certificates;
    m_ssl.reset(); // made again at the next request
}

TIdHTTPProgress::~TIdHTTPProgress()
{
    if (m_reply)
        m_reply->abort();
}

void TIdHTTPProgress::Abort()
{
    // Set before the reply is aborted, so that transfer reports the interruption and not the
    // network error that abort causes. The flag stays set, and a later transfer on this instance
    // throws at its start.
    m_aborted = true;
    if (m_reply)
        m_reply->abort();
}

void TIdHTTPProgress::setProgress(int value)
{
    if (Progress == value)
        return;
    Progress = value;
    if (OnChange)
        OnChange();
}

QByteArray TIdHTTPProgress::Get(const QUrl &url)
{
    QByteArray answer;
    transfer(
        url,
        [&answer](const QByteArray &piece, QString *) {
            answer += piece;
            return true;
        },
        false);
    return answer;
}

QByteArray TIdHTTPProgress::DownloadFile(const QUrl &aFileUrl, QIODevice &aDestination)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    transfer(
        aFileUrl,
        [&](const QByteArray &piece, QString *error) {
            // A short write counts as a failure too. The hash takes a piece only after it was
            // written, so the digest matches what the device accepted. After a failure the earlier
            // pieces remain in aDestination.
            if (aDestination.write(piece) != piece.size()) {
                *error = QStringLiteral("Nie można zapisać pobieranego pliku: %1").arg(aDestination.errorString());
                return false;
            }
            hash.addData(piece);
            return true;
        },
        true);
    return hash.result().toHex();
}

// The handlers below only record what went wrong in local variables. The throws wait until the
// loop has ended, because Qt does not support exceptions passing through its signal delivery.
void TIdHTTPProgress::transfer(const QUrl &url, const std::function<bool(const QByteArray &, QString *)> &sink,
                               bool withProgress)
{
    const QString shown = url.toDisplayString();
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        throw TError(QStringLiteral("Adres %1 nie jest adresem https.").arg(shown));
    if (m_aborted)
        throw TError(QStringLiteral("Przerwano pobieranie."));
    if (withProgress) {
        BytesToTransfer = 0;
        setProgress(0);
    }

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/5.0");
    // Redirects from https to http are refused with an error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (!m_ssl) {
        m_ssl = std::make_unique<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
        m_ssl->setProtocol(QSsl::TlsV1_2OrLater);
        m_ssl->setPeerVerifyMode(QSslSocket::VerifyPeer);
        // setCaCertificates replaces the whole list, so the system's authorities have to be joined
        // to the extra ones.
        if (!m_extraCa.isEmpty())
            m_ssl->setCaCertificates(QSslConfiguration::systemCaCertificates() + m_extraCa);
    }
    request.setSslConfiguration(*m_ssl);

    std::unique_ptr<QNetworkReply, TLaterDelete> reply(m_manager.get(request));
    m_reply = reply.get();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    enum class TTimeout { None, Connect, Read } timedOut = TTimeout::None;
    bool connecting = false;
    bool sinkFailed = false;
    QString sinkError;
    auto status = [&reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    // Each sign of life restarts the timer, so ReadTimeout limits the silence between events and
    // not the length of the whole download.
    auto activity = [&] {
        connecting = false;
        timer.start(ReadTimeout);
    };
    qint64 received = 0;
    auto take = [&] {
        // Read even when the piece is then dropped, so that unwanted bodies do not pile up in the
        // reply.
        const QByteArray piece = reply->readAll();
        // Bodies of redirects and error pages are not the file.
        if (piece.isEmpty() || sinkFailed || !successful(status()))
            return;
        if (!sink(piece, &sinkError)) {
            sinkFailed = true;
            reply->abort();
            return;
        }
        // Counted here: the reply's own progress signal comes at most every 100 ms.
        received += piece.size();
        // With 4000 bytes announced, 1500 received give 37.5, rounded to 38. The cap holds when
        // more arrives than was announced; with no size known the percentage waits at 0.
        if (withProgress && BytesToTransfer != 0)
            setProgress(int(std::lround(std::min(100.0, double(received) * 100.0 / double(BytesToTransfer)))));
    };
    // A chain that the TLS backend could not lead to any authority it trusts may still come from an
    // extra one: then it is checked here, and nothing but that one complaint is set aside.
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &errors) {
        if (m_extraCa.isEmpty() || !ExtraAuthorities::OnlyUntrustedRoot(errors))
            return;
        // The server's certificate has to come first for Trusted. Certificates that came only with
        // the errors are appended once each.
        QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
        if (chain.isEmpty() && !reply->sslConfiguration().peerCertificate().isNull())
            chain << reply->sslConfiguration().peerCertificate();
        for (const QSslError &error : errors)
            if (!error.certificate().isNull() && !chain.contains(error.certificate()))
                chain << error.certificate();
        // The host is taken from the reply, since a redirect may have led away from the address
        // first asked for. Unless the errors are ignored inside this handler, Qt ends the
        // connection.
        if (ExtraAuthorities::Trusted(chain, m_extraCa, reply->url().host()))
            reply->ignoreSslErrors(errors);
    });
    // A reused connection does not start connecting again and stays under ReadTimeout.
    QObject::connect(reply.get(), &QNetworkReply::socketStartedConnecting, &loop, [&] {
        connecting = true;
        timer.start(ConnectTimeout);
    });
    QObject::connect(reply.get(), &QNetworkReply::encrypted, &loop, activity);
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, activity);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        activity();
        if (withProgress && successful(status())) {
            const qint64 size = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            BytesToTransfer = size > 0 ? size : 0;
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        activity();
        take();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = connecting ? TTimeout::Connect : TTimeout::Read;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(ReadTimeout);
    if (!reply->isFinished())
        loop.exec();
    timer.stop();
    // Picks up bytes that no readyRead handler has taken yet.
    if (reply->error() == QNetworkReply::NoError)
        take();
    m_reply = nullptr;

    // A failed sink, an abort and a timeout all end in reply->abort(), which leaves an error on
    // the reply as well. Their own causes are therefore tested before reply->error().
    if (sinkFailed)
        throw TError(sinkError);
    if (m_aborted)
        throw TError(QStringLiteral("Przerwano pobieranie."));
    if (timedOut == TTimeout::Connect)
        throw TError(QStringLiteral("Przekroczono czas połączenia z %1.").arg(url.host()));
    if (timedOut == TTimeout::Read)
        throw TError(QStringLiteral("Przekroczono czas oczekiwania na odpowiedź (%1).").arg(shown));
    if (reply->error() != QNetworkReply::NoError)
        throw TError(QStringLiteral("Nie udało się pobrać %1: %2").arg(shown, reply->errorString()));
    if (!successful(status()))
        throw TError(QStringLiteral("Serwer odpowiedział kodem %1 na żądanie %2.").arg(status()).arg(shown));
    if (withProgress) {
        BytesToTransfer = 0;
        setProgress(100);
    }
}
