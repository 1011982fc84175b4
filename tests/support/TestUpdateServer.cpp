/*
 * Runs an HTTPS server inside the test process and answers requests from a table of prepared
 * replies. On first use a shared authority, server certificate and TLS context are made; each
 * server then adds its own signing key pair and port. Encrypted bytes go from the socket through
 * memory buffers into libssl, and the decrypted text is gathered per connection until a request
 * head is complete, then recorded and answered in timed pieces. Connections, requests and replies
 * are driven by the event loop, so a test must let it run to be served.
 */
#include "TestUpdateServer.h"

#include "update/Ed25519.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace {

// These deleters let std::unique_ptr release the C libraries' objects, so that an early return
// frees what was made before it.
struct TKeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct TCertificateFree
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
};
struct TBioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
struct TContextFree
{
    void operator()(SSL_CTX *context) const { SSL_CTX_free(context); }
};
using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;
using TCertificate = std::unique_ptr<X509, TCertificateFree>;

// The first error libcrypto queued, for the message of a failed step.
QString cryptoError(const char *step)
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    // The rest of the queue is dropped because SSL_get_error looks at it too, and a leftover entry
    // would make a later, healthy connection seem broken.
    ERR_clear_error();
    return QStringLiteral("%1 failed: %2").arg(QLatin1String(step), QLatin1String(text));
}

// Gives the text that write puts into a memory buffer, or an empty array when write does not
// return 1.
QByteArray pem(const std::function<int(BIO *)> &write)
{
    const std::unique_ptr<BIO, TBioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        return {};
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The pointer leads into the buffer's own memory, so the bytes are copied before bio frees it.
    return QByteArray(data, qsizetype(size));
}

// A certificate for key with the common name cn, valid from an hour ago for two days, signed by
// the issuer (itself when issuer is null) and carrying extensions as the openssl tool's
// configuration lines would give them.
TCertificate certificate(const char *cn, EVP_PKEY *key, X509 *issuer, EVP_PKEY *issuerKey,
                         const QList<QPair<int, const char *>> &extensions, QString *error)
{
    TCertificate made(X509_new());
    unsigned char serial[16];
    if (!made || RAND_bytes(serial, sizeof serial) != 1) {
        *error = cryptoError("X509_new");
        return {};
    }
    serial[0] &= 0x7f; // a positive number
    BIGNUM *number = BN_bin2bn(serial, sizeof serial, nullptr);
    // The number is written into the certificate's own serial field, so the BIGNUM can be freed
    // whatever the outcome.
    const bool numbered = number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(made.get()));
    BN_free(number);
    X509_NAME *name = X509_get_subject_name(made.get());
    // Version 2 is the encoded value for X.509 v3, the version that may carry extensions. The
    // subject's name goes in before the issuer's, since a self-signed certificate copies its
    // issuer from its own subject.
    if (!numbered || X509_set_version(made.get(), 2) != 1
        || !X509_gmtime_adj(X509_getm_notBefore(made.get()), -3600)
        || !X509_gmtime_adj(X509_getm_notAfter(made.get()), 2 * 24 * 3600)
        || X509_set_pubkey(made.get(), key) != 1
        || X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn), -1, -1, 0)
               != 1
        || X509_set_issuer_name(made.get(), X509_get_subject_name(issuer ? issuer : made.get())) != 1) {
        *error = cryptoError("certificate fields");
        return {};
    }
    X509V3_CTX context;
    // The context gives the extension values their sources: "hash" is computed from the subject's
    // public key, set above, and "keyid" is taken from the issuer's subject key identifier, so the
    // issuer must carry that extension already.
    X509V3_set_ctx(&context, issuer ? issuer : made.get(), made.get(), nullptr, nullptr, 0);
    for (const auto &[nid, value] : extensions) {
        X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        // X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
        const bool added = extension && X509_add_ext(made.get(), extension, -1) == 1;
        X509_EXTENSION_free(extension);
        if (!added) {
            *error = cryptoError(OBJ_nid2sn(nid));
            return {};
        }
    }
    // Signing comes last because the signature covers the fields and extensions. The result is the
    // signature's length, so zero or less means failure.
    if (X509_sign(made.get(), issuerKey, EVP_sha256()) <= 0) {
        *error = cryptoError("X509_sign");
        return {};
    }
    return made;
}

// The authority and the server's certificate, made once per test run with libcrypto: RSA keys,
// the authority's PEM in a file (as a user's UpdateCAFile would be), the server's TLS context in memory.
struct TCertificates
{
    QTemporaryDir Dir;
    QString Error;
    std::unique_ptr<SSL_CTX, TContextFree> Context;

    // Stops at the first failure with its reason in Error, which the server's constructor checks
    // before it uses Context.
    TCertificates()
    {
        if (!Dir.isValid()) {
            Error = QStringLiteral("no temporary folder");
            return;
        }
        const TKey authorityKey(EVP_RSA_gen(2048));
        const TKey serverKey(EVP_RSA_gen(2048));
        if (!authorityKey || !serverKey) {
            Error = cryptoError("EVP_RSA_gen");
            return;
        }
        const TCertificate authority =
            certificate("Peronik test authority", authorityKey.get(), nullptr, authorityKey.get(),
                        {{NID_basic_constraints, "critical,CA:TRUE"},
                         {NID_key_usage, "critical,keyCertSign,cRLSign"},
                         {NID_subject_key_identifier, "hash"}},
                        &Error);
        if (!authority)
            return;
        const TCertificate server =
            certificate("127.0.0.1", serverKey.get(), authority.get(), authorityKey.get(),
                        {{NID_basic_constraints, "CA:FALSE"},
                         {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
                         {NID_ext_key_usage, "serverAuth"},
                         {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                         {NID_subject_key_identifier, "hash"},
                         {NID_authority_key_identifier, "keyid"}},
                        &Error);
        if (!server)
            return;

        Context.reset(SSL_CTX_new(TLS_server_method()));
        // The context takes its own references to the certificate and the key, so the local ones
        // can go when the constructor returns.
        if (!Context || SSL_CTX_set_min_proto_version(Context.get(), TLS1_2_VERSION) != 1
            || SSL_CTX_use_certificate(Context.get(), server.get()) != 1
            || SSL_CTX_use_PrivateKey(Context.get(), serverKey.get()) != 1
            || SSL_CTX_check_private_key(Context.get()) != 1) {
            Error = cryptoError("SSL_CTX");
            Context.reset();
            return;
        }

        const QByteArray authorityPem = pem([&](BIO *bio) { return PEM_write_bio_X509(bio, authority.get()); });
        QFile file(path(QStringLiteral("ca.pem")));
        if (authorityPem.isEmpty())
            Error = cryptoError("PEM_write_bio_X509");
        else if (!file.open(QIODevice::WriteOnly) || file.write(authorityPem) != authorityPem.size() || !file.flush())
            Error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    }

    QString path(const QString &name) const { return Dir.filePath(name); }
};

// Made at the first call and kept until the program ends, so servers made one after another share
// one authority; a failure is kept for them as well.
TCertificates &certificates()
{
    static TCertificates made;
    return made;
}

} // namespace

// One connection of the server: libssl works on memory buffers and a plain TCP socket carries its
// bytes, so the server is the same on every system whatever TLS backend Qt has there.
class TTlsConnection : public QObject
{
public:
    TTlsConnection(QTcpSocket *socket, SSL_CTX *context, QObject *parent)
        : QObject(parent), m_socket(socket), m_ssl(SSL_new(context)), m_in(BIO_new(BIO_s_mem())),
          m_out(BIO_new(BIO_s_mem()))
    {
        // nextPendingConnection gives a socket owned by the listening server; as a child of this
        // object it goes together with the connection instead.
        m_socket->setParent(this);
        if (m_ssl && m_in && m_out) {
            SSL_set_bio(m_ssl, m_in, m_out); // the connection owns the buffers from here on
            // Takes the server's side of the handshake, which then advances inside the SSL_read
            // calls in received.
            SSL_set_accept_state(m_ssl);
        } else {
            BIO_free(m_in);
            BIO_free(m_out);
            m_socket->abort();
        }
        connect(m_socket, &QTcpSocket::readyRead, this, &TTlsConnection::received);
        // Deletion is put off to the event loop because the signal comes from the socket, a child
        // that would otherwise be destroyed while still emitting it.
        connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

    ~TTlsConnection() override { SSL_free(m_ssl); }

    // Plain bytes that arrived, called once per piece read.
    std::function<void(const QByteArray &)> OnData;

    void Write(const QByteArray &plain)
    {
        if (!m_ssl || m_socket->state() != QAbstractSocket::ConnectedState)
            return;
        // SSL_write must not be given zero bytes, so an empty piece skips it. The encrypted result
        // lands in m_out and waits there for send.
        if (!plain.isEmpty() && SSL_write(m_ssl, plain.constData(), int(plain.size())) <= 0) {
            ERR_clear_error();
            m_socket->abort();
            return;
        }
        send();
    }

    // Says goodbye as TLS does, then ends the TCP connection once the last bytes are out.
    void Close()
    {
        // One SSL_shutdown call queues the closing notice without waiting for the client's; during
        // an unfinished handshake the call would be an error.
        if (m_ssl && SSL_is_init_finished(m_ssl))
            SSL_shutdown(m_ssl);
        ERR_clear_error();
        send();
        m_socket->disconnectFromHost();
    }

private:
    // Feeds what the socket holds to libssl and reads until nothing more can be decrypted.
    // Arriving bytes need not match TLS records: with half a record SSL_read stops with
    // SSL_ERROR_WANT_READ, and the rest is decrypted when more bytes come.
    void received()
    {
        const QByteArray bytes = m_socket->readAll();
        if (!m_ssl || BIO_write(m_in, bytes.constData(), int(bytes.size())) != int(bytes.size()))
            return;
        QByteArray plain;
        char buffer[16384];
        int read = 0;
        while ((read = SSL_read(m_ssl, buffer, int(sizeof buffer))) > 0)
            plain.append(buffer, read);
        // Asked before the error queue is cleared, as the answer depends on it.
        const int reason = SSL_get_error(m_ssl, read);
        ERR_clear_error();
        send(); // handshake messages
        if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_ZERO_RETURN) {
            m_socket->abort(); // a client that refused the certificate, say
            return;
        }
        if (!plain.isEmpty() && OnData)
            OnData(plain);
    }

    // Empties m_out into the socket. It must follow libssl calls that may produce output, since
    // libssl itself never touches the socket.
    void send()
    {
        char buffer[16384];
        int taken = 0;
        while ((taken = BIO_read(m_out, buffer, int(sizeof buffer))) > 0)
            m_socket->write(buffer, taken);
        m_socket->flush();
    }

    QTcpSocket *m_socket;
    SSL *m_ssl;
    BIO *m_in;
    BIO *m_out;
};

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

// Stops at the first failure with the reason in m_error, so a test should check Valid before it
// uses the address or the keys.
TTestUpdateServer::TTestUpdateServer()
{
    const TCertificates &made = certificates();
    if (!made.Error.isEmpty()) {
        m_error = made.Error;
        return;
    }
    const Ed25519::TKeyPair keys = Ed25519::GenerateKeyPair();
    m_public = keys.Public;
    m_private = keys.PrivatePem;
    if (m_public.size() != Ed25519::PublicKeySize) {
        m_error = QStringLiteral("no Ed25519 key pair");
        return;
    }

    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this, context = made.Context.get()] {
        // Several connections may be waiting when the signal comes, so the queue is emptied.
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            serve(new TTlsConnection(socket, context, this));
    });
    // Port 0 lets the system choose a free port, which BaseUrl then reports.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        m_error = QStringLiteral("cannot listen: %1").arg(m_server->errorString());
}

// Defaulted here, where QTcpServer is a complete type for the unique_ptr.
TTestUpdateServer::~TTestUpdateServer() = default;

quint16 TTestUpdateServer::Port() const { return m_server ? m_server->serverPort() : 0; }

QString TTestUpdateServer::BaseUrl() const { return QStringLiteral("https://127.0.0.1:%1/velmora/").arg(Port()); }

QString TTestUpdateServer::CaFile() { return certificates().path(QStringLiteral("ca.pem")); }

QByteArray TTestUpdateServer::LauncherSettings() const
{
    return "UpdateURL=" + BaseUrl().toUtf8() + "\r\nUpdateKey=" + m_public.toBase64()
        + "\r\nUpdateCAFile=" + QDir::toNativeSeparators(CaFile()).toUtf8() + "\r\n";
}

// Paths are given without the "/velmora/" prefix and in decoded form. A second answer for the same
// path replaces the first, also between requests.
void TTestUpdateServer::Answer(const QString &path, const TAnswer &answer) { m_answers.insert(path, answer); }

void TTestUpdateServer::Answer(const QString &path, int status, const QByteArray &body)
{
    TAnswer answer;
    answer.Status = status;
    answer.Body = body;
    Answer(path, answer);
}

void TTestUpdateServer::File(const QString &path, const QByteArray &bytes, int pieces, int pieceDelay)
{
    TAnswer answer;
    answer.Body = bytes;
    answer.Pieces = pieces;
    answer.PieceDelay = pieceDelay;
    Answer(path, answer);
}

void TTestUpdateServer::List(const QString &name, const QByteArray &text)
{
    File(name, text);
    // The signature covers the exact bytes served. It is an answer of its own, so a later File or
    // Answer for the ".sig" name can replace it while the list stays.
    File(name + QStringLiteral(".sig"), Ed25519::Sign(text, m_private).toBase64() + "\r\n");
}

QByteArray TTestUpdateServer::Sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Gathers a connection's bytes until the blank line that ends a request head, as a head may arrive
// in several pieces. From "GET /velmora/a%20b HTTP/1.1" the second word is decoded, so "/velmora/a
// b" is recorded and looked up.
void TTestUpdateServer::serve(TTlsConnection *connection)
{
    connection->OnData = [this, connection](const QByteArray &bytes) {
        QByteArray &request = m_pending[connection];
        request += bytes;
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = request.left(end).split('\n');
        request.clear();
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        QHash<QByteArray, QByteArray> head;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                head.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const QString path = first.size() > 1 ? QString::fromUtf8(QByteArray::fromPercentEncoding(first[1])) : QString();
        Requests << path;
        Heads << head;
        respond(connection, path);
    };
    // The pointer serves as a mere key here. Without the removal, a new connection at the same
    // address could inherit a half-read request.
    connect(connection, &QObject::destroyed, this, [this, connection] { m_pending.remove(connection); });
}

// Sends the head at once and the body by timers, so the event loop, and with it a client in the
// same process, can run between pieces.
void TTestUpdateServer::respond(TTlsConnection *connection, const QString &path)
{
    const QString prefix = QStringLiteral("/velmora/");
    const auto found = path.startsWith(prefix) ? m_answers.constFind(path.mid(prefix.size())) : m_answers.cend();
    TAnswer answer;
    if (found != m_answers.cend()) {
        // A copy, so changing the prepared answers while this one is being sent does not affect
        // it.
        answer = *found;
    } else {
        answer.Status = 404;
        answer.Body = "no such file";
    }
    // The connection stays open and the request is already recorded, so the client meets a server
    // that accepts and then says nothing.
    if (answer.Silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.Status) + ' ' + reason(answer.Status) + "\r\n";
    for (const auto &[name, value] : answer.Headers)
        head += name + ": " + value + "\r\n";
    if (answer.AnnounceLength)
        head += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    connection->Write(head);

    const int pieces = std::max(1, answer.Pieces);
    // Rounded up so that the pieces cover the body: 10 bytes in 4 pieces give size 3, sent as 3,
    // 3, 3 and 1. With 5 bytes the size is 2 and the fourth piece is empty, though OnPiece is
    // still called for it.
    const qsizetype size = (answer.Body.size() + pieces - 1) / pieces;
    // Becomes null once the connection has deleted itself after a disconnect, which ends the
    // sending.
    QPointer<TTlsConnection> guarded(connection);
    // The pending timers hold the sender; it goes when the last piece is out.
    auto send = std::make_shared<std::function<void(int)>>();
    *send = [this, guarded, answer, pieces, size, path, weak = std::weak_ptr(send)](int piece) {
        if (!guarded)
            return;
        // One step after the last piece, again after PieceDelay, the connection is closed; this
        // also ends a body sent without Content-Length.
        if (piece >= pieces) {
            guarded->Close();
            return;
        }
        if (OnPiece)
            OnPiece(path, piece);
        guarded->Write(answer.Body.mid(piece * size, size));
        // The function refers to itself weakly, since a strong reference would keep it alive
        // forever. The timer call running now still holds it, so lock succeeds.
        QTimer::singleShot(answer.PieceDelay, this, [self = weak.lock(), piece] { (*self)(piece + 1); });
    };
    QTimer::singleShot(answer.PieceDelay, this, [send] { (*send)(0); });
}

// Keys are relative to dir and sorted by the map, so two snapshots can be compared directly. The
// trailing slash keeps a folder apart from a file of the same name.
QMap<QString, QByteArray> TreeSnapshot(const QString &dir)
{
    QMap<QString, QByteArray> tree;
    const QDir root(dir);
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(path);
        if (info.isDir()) {
            tree.insert(relative + QLatin1Char('/'), QByteArray());
        } else {
            QFile file(path);
            // The marker keeps a file that cannot be opened from looking like an empty one.
            tree.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return tree;
}
