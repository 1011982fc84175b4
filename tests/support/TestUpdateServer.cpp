/*
 * Runs an HTTPS server on the loopback interface that gives the answers a test has set by path and
 * records what was asked for. The first server built makes the certificates with the openssl
 * command and later ones share them, while the Ed25519 keys are new for each server. A connection
 * gathers bytes until a request head is complete, then the path is looked up and the body goes out
 * in timed pieces before the connection closes. This is driven by signals and timers, so the
 * server's thread must keep running its event loop. A failed setup step leaves its reason in the
 * error text, so ask Valid() before using a server.
 */
#include "TestUpdateServer.h"

#include "update/Ed25519.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

// Clients compare the host they connect to with subjectAltName, so its IP entry has to match the
// address in BaseUrl(). The authority and server sections are picked by name with -extensions in
// the commands below.
const char kOpensslConfig[] = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = Peronik test authority
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
authorityKeyIdentifier = keyid
)";

// The authority and the server's certificate, made once per test run.
struct TCertificates
{
    // Deleted with this object, so the path from CaFile() holds only as long as the certificates
    // do.
    QTemporaryDir Dir;
    // Empty means that every step worked.
    QString Error;
    QByteArray ServerCertificate;
    QByteArray ServerKey;

    TCertificates()
    {
        if (!Dir.isValid()) {
            Error = QStringLiteral("no temporary folder");
            return;
        }
        QFile config(path(QStringLiteral("openssl.cnf")));
        if (!config.open(QIODevice::WriteOnly) || config.write(kOpensslConfig) < 0) {
            Error = QStringLiteral("cannot write the openssl configuration");
            return;
        }
        // Closing writes out QFile's buffer; openssl would otherwise find an empty or partial
        // configuration.
        config.close();
        // With -nodes the private keys are stored without a passphrase, so openssl has nothing to
        // prompt for and QSslKey can load the key as it is.
        const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        const QString cnf = config.fileName();
        // The order matters: the last command signs the request made by the second with the
        // authority made by the first. The chain stops at the first failure, whose reason run()
        // has already stored. Signing makes no key, so it goes without the ec arguments.
        if (!run(QStringList{"req", "-x509", "-config", cnf, "-extensions", "authority", "-days", "2", "-subj",
                             "/CN=Peronik test authority", "-keyout", path("ca.key"), "-out", path("ca.pem")}
                 + ec)
            || !run(QStringList{"req", "-new", "-config", cnf, "-subj", "/CN=127.0.0.1", "-keyout",
                                path("server.key"), "-out", path("server.csr")}
                    + ec)
            || !run({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
                     "-CAcreateserial", "-days", "2", "-extfile", cnf, "-extensions", "server", "-out",
                     path("server.pem")}))
            return;
        ServerCertificate = read(path(QStringLiteral("server.pem")));
        ServerKey = read(path(QStringLiteral("server.key")));
        if (ServerCertificate.isEmpty() || ServerKey.isEmpty())
            Error = QStringLiteral("openssl made no certificate");
    }

    QString path(const QString &name) const { return Dir.filePath(name); }

    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    bool run(const QStringList &arguments)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        // Covers a program that could not be started, one still running after 60 seconds, a crash
        // and a non-zero exit code. The first argument, "req" or "x509", tells in the message
        // which step it was.
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
            || openssl.exitCode() != 0) {
            Error = QStringLiteral("openssl %1 failed: %2 %3")
                        .arg(arguments.first(), openssl.errorString(),
                             QString::fromLocal8Bit(openssl.readAllStandardError()));
            return false;
        }
        return true;
    }
};

TCertificates &certificates()
{
    // Built at the first call and kept until the process ends. A failure is kept as well: later
    // servers report the same error without running openssl again.
    static TCertificates made;
    return made;
}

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

TTestUpdateServer::TTestUpdateServer()
{
    // The first server of a run waits here while openssl works.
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

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(QSslCertificate(made.ServerCertificate, QSsl::Pem));
    // The algorithm given here must agree with the "ec" key that the openssl commands ask for.
    ssl.setPrivateKey(QSslKey(made.ServerKey, QSsl::Ec, QSsl::Pem));
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    // The server asks clients for no certificate; the clients' own check of the server is not
    // affected.
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server = std::make_unique<QSslServer>();
    m_server->setSslConfiguration(ssl);
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (m_server->hasPendingConnections())
            if (auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection()))
                serve(socket);
    });
    // Port 0 lets the system choose a free port, which Port() then reports.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        m_error = QStringLiteral("cannot listen: %1").arg(m_server->errorString());
}

// Defined here because the header only declares QSslServer, and unique_ptr needs the full type to
// delete it.
TTestUpdateServer::~TTestUpdateServer() = default;

// 0 when setup stopped before the server object was made.
quint16 TTestUpdateServer::Port() const { return m_server ? m_server->serverPort() : 0; }

// The folder has to equal the prefix that respond() takes off.
QString TTestUpdateServer::BaseUrl() const { return QStringLiteral("https://127.0.0.1:%1/velmora/").arg(Port()); }

QString TTestUpdateServer::CaFile() { return certificates().path(QStringLiteral("ca.pem")); }

QByteArray TTestUpdateServer::LauncherSettings() const
{
    return "UpdateURL=" + BaseUrl().toUtf8() + "\r\nUpdateKey=" + m_public.toBase64()
        + "\r\nUpdateCAFile=" + QDir::toNativeSeparators(CaFile()).toUtf8() + "\r\n";
}

// Replaces an earlier answer for the same path, so a test can change its mind between requests.
// The path is relative to "/velmora/" and must match the decoded request target exactly, a query
// included.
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

// The signature covers exactly the bytes given. Calling File() for the ".sig" name afterwards
// replaces it, since both are ordinary answers.
void TTestUpdateServer::List(const QString &name, const QByteArray &text)
{
    File(name, text);
    File(name + QStringLiteral(".sig"), Ed25519::Sign(text, m_private).toBase64() + "\r\n");
}

QByteArray TTestUpdateServer::Sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

void TTestUpdateServer::serve(QSslSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // The map is keyed by address; without the removal a later socket at the same address would
    // start with old bytes.
    connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    connect(socket, &QSslSocket::readyRead, this, [this, socket] {
        // A head may arrive over several reads, so the bytes are kept per socket until the blank
        // line shows up.
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = request.left(end).split('\n');
        // The lines are copies, so the buffer can be emptied now. Bytes after the head, such as a
        // request body, are dropped with it.
        request.clear();
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        QHash<QByteArray, QByteArray> head;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                head.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // "GET /velmora/a%20b HTTP/1.1" gives "/velmora/a b"; a line without a target gives an
        // empty path and so a 404.
        const QString path = first.size() > 1 ? QString::fromUtf8(QByteArray::fromPercentEncoding(first[1])) : QString();
        // Both lists grow together, so the same index means the same request. They are filled
        // before answering, which records silent requests too.
        Requests << path;
        Heads << head;
        respond(socket, path);
    });
}

void TTestUpdateServer::respond(QSslSocket *socket, const QString &path)
{
    const QString prefix = QStringLiteral("/velmora/");
    const auto found = path.startsWith(prefix) ? m_answers.constFind(path.mid(prefix.size())) : m_answers.cend();
    TAnswer answer;
    if (found != m_answers.cend()) {
        // A copy, so setting a new answer while this one is being sent does not change it.
        answer = *found;
    } else {
        answer.Status = 404;
        answer.Body = "no such file";
    }
    // The connection stays open, which leaves the client waiting.
    if (answer.Silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.Status) + ' ' + reason(answer.Status) + "\r\n";
    for (const auto &[name, value] : answer.Headers)
        head += name + ": " + value + "\r\n";
    if (answer.AnnounceLength)
        head += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    const int pieces = std::max(1, answer.Pieces);
    // Rounded up so that no bytes are left over: 10 bytes in 3 pieces give size 4 and go out as 4,
    // 4 and 2. With more pieces than bytes the last ones are empty.
    const qsizetype size = (answer.Body.size() + pieces - 1) / pieces;
    QPointer<QSslSocket> guarded(socket);
    // The pending timers hold the sender; it goes when the last piece is out.
    auto send = std::make_shared<std::function<void(int)>>();
    *send = [this, guarded, answer, pieces, size, path, weak = std::weak_ptr(send)](int piece) {
        // The client may have gone between two timers; the socket is then deleted and the pointer
        // null.
        if (!guarded)
            return;
        // Comes one delay after the last piece. disconnectFromHost() still sends what is waiting
        // to be written.
        if (piece >= pieces) {
            guarded->disconnectFromHost();
            return;
        }
        if (OnPiece)
            OnPiece(path, piece);
        guarded->write(answer.Body.mid(piece * size, size));
        guarded->flush();
        // The timer that is running owns the function, so the lock succeeds. The function holds
        // itself only weakly, as a strong pointer would form a cycle and never be freed.
        QTimer::singleShot(answer.PieceDelay, this, [self = weak.lock(), piece] { (*self)(piece + 1); });
    };
    // The head is already written, so the first delay falls between the head and the body.
    QTimer::singleShot(answer.PieceDelay, this, [send] { (*send)(0); });
}

QMap<QString, QByteArray> TreeSnapshot(const QString &dir)
{
    QMap<QString, QByteArray> tree;
    const QDir root(dir);
    // Links to folders are listed but not entered, as following them is not asked for.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(path);
        if (info.isDir()) {
            // The slash keeps a folder apart from a file of the same name and lets empty folders
            // count.
            tree.insert(relative + QLatin1Char('/'), QByteArray());
        } else {
            QFile file(path);
            // The marker keeps a file that cannot be opened from looking like an empty one.
            tree.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return tree;
}
