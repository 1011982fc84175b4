#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTcpServer;
class TTlsConnection;

// An update server on the loopback interface for the update tests: HTTPS on a free port (TLS by
// OpenSSL's libssl, so the launcher's own TLS backend is only ever the client) with a certificate of a
// certificate authority made for the run with libcrypto, an Ed25519 key pair made for the run, and answers set per path below "/velmora/". No key or certificate is kept
// in the repository.
class TTestUpdateServer : public QObject
{
public:
    struct TAnswer
    {
        int Status = 200;
        QByteArray Body;
        QList<QPair<QByteArray, QByteArray>> Headers;
        bool AnnounceLength = true; // Content-Length, else the end of the connection ends the body
        int Pieces = 1;             // the body goes out in this many pieces
        int PieceDelay = 0;         // ms before each piece
        bool Silent = false;        // the request is read and never answered
    };

    TTestUpdateServer();
    ~TTestUpdateServer() override;

    bool Valid() const { return m_error.isEmpty(); }
    QString Error() const { return m_error; }

    quint16 Port() const;
    QString BaseUrl() const; // https://127.0.0.1:<port>/velmora/
    static QString CaFile(); // PEM of the test authority
    QByteArray PublicKey() const { return m_public; }
    QByteArray PrivatePem() const { return m_private; }
    // Lines for peronik\peronik.ini that point the launcher here, with the test authority and key.
    QByteArray LauncherSettings() const;

    void Answer(const QString &path, const TAnswer &answer);
    void Answer(const QString &path, int status, const QByteArray &body); // an answer of that status
    void File(const QString &path, const QByteArray &bytes, int pieces = 1, int pieceDelay = 0);
    // The list as name and its signature as name + ".sig" (signed with this server's key).
    void List(const QString &name, const QByteArray &text);
    // The hex SHA-256 that a list line gives for bytes.
    static QByteArray Sha256(const QByteArray &bytes);

    QStringList Requests;                       // paths asked for, in order
    QList<QHash<QByteArray, QByteArray>> Heads; // their headers, names in lower case
    // Called before each piece of an answer is sent: path and piece number from 0.
    std::function<void(const QString &path, int piece)> OnPiece;

private:
    void serve(TTlsConnection *connection);
    void respond(TTlsConnection *connection, const QString &path);

    std::unique_ptr<QTcpServer> m_server;
    QMap<QString, TAnswer> m_answers;
    QHash<TTlsConnection *, QByteArray> m_pending;
    QByteArray m_public;
    QByteArray m_private;
    QString m_error;
};

// Every file and folder below dir with the files' bytes, hidden ones included ("name/" for folders):
// what the update tests compare to show that a failed update left the installation as it was.
QMap<QString, QByteArray> TreeSnapshot(const QString &dir);
