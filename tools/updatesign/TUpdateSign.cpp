/*
 * Carries out the commands of the signing tool: making a key pair, printing the public key of a
 * private one, and completing and signing a version list. RunUpdateSign picks a handler by the
 * command word and the number of arguments. The handler writes its result to out and its errors to
 * err, and returns the exit code. Private keys pass as PEM bytes between the key file and the
 * Ed25519 functions, and only the public key is printed. No state is kept between calls.
 */
#include "TUpdateSign.h"

#include "core/TextFiles.h"
#include "update/Ed25519.h"
#include "update/VersionList.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

const char kUsage[] =
    "Usage:\n"
    "  peronik-sign new-key KEY_FILE     makes a new private key (PEM) in KEY_FILE, which must not exist,\n"
    "                                    and prints the public key as the launcher's UpdateKey line\n"
    "  peronik-sign public-key KEY_FILE  prints the UpdateKey line of a private key\n"
    "  peronik-sign sign KEY_FILE LIST   puts the SHA-256 of every file the version list LIST names (paths\n"
    "                                    relative to LIST's folder) as the fourth word of its line, saves\n"
    "                                    LIST, writes its signature to LIST.sig and prints the file lines\n"
    "\n"
    "Keep KEY_FILE away from the update server and out of any repository: whoever holds it can sign\n"
    "updates that every launcher trusting its UpdateKey installs.\n";

// Writes the error message itself when the file cannot be opened, so callers only have to return
// 1. bytes is then left as it was.
bool readFile(const QString &path, QByteArray &bytes, QTextStream &err)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "peronik-sign: cannot read " << QDir::toNativeSeparators(path) << ": " << file.errorString() << '\n';
        return false;
    }
    bytes = file.readAll();
    return true;
}

QString updateKeyLine(const QByteArray &publicKey) { return QStringLiteral("UpdateKey=") + QString::fromLatin1(publicKey.toBase64()); }

int newKey(const QString &path, QTextStream &out, QTextStream &err)
{
    // The pair is made before the file is touched: if that fails, the condition below stops ahead
    // of open() and no file appears. NewOnly makes open() fail on an existing path, so an earlier
    // key is not overwritten.
    const Ed25519::TKeyPair keys = Ed25519::GenerateKeyPair();
    QFile file(path);
    // Readable by its owner only, from the first byte on.
    if (keys.Public.isEmpty()
        || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        err << "peronik-sign: cannot create " << QDir::toNativeSeparators(path) << ": " << file.errorString() << '\n';
        return 1;
    }
    // write() may only fill a buffer, so flush() is needed to notice a full disk here. The partial
    // file is removed; left behind, it would make NewOnly refuse the next try at the same path.
    // The public key is printed only after this has succeeded.
    if (file.write(keys.PrivatePem) != keys.PrivatePem.size() || !file.flush()) {
        err << "peronik-sign: cannot write " << QDir::toNativeSeparators(path) << ": " << file.errorString() << '\n';
        file.remove();
        return 1;
    }
    out << updateKeyLine(keys.Public) << '\n';
    return 0;
}

int publicKey(const QString &path, QTextStream &out, QTextStream &err)
{
    QByteArray pem;
    if (!readFile(path, pem, err))
        return 1;
    QString error;
    // The public key is worked out from the private PEM, so no second file is needed. An empty
    // result means failure, with the reason in error.
    const QByteArray key = Ed25519::PublicKeyOf(pem, &error);
    if (key.isEmpty()) {
        err << "peronik-sign: " << QDir::toNativeSeparators(path) << ": " << error << '\n';
        return 1;
    }
    out << updateKeyLine(key) << '\n';
    return 0;
}

int sign(const QString &keyPath, const QString &listPath, QTextStream &out, QTextStream &err)
{
    QByteArray pem, list;
    if (!readFile(keyPath, pem, err) || !readFile(listPath, list, err))
        return 1;
    QString error;
    // Only whether the result is empty matters here. An unusable key is found before any listed
    // file is hashed and before anything is written.
    if (Ed25519::PublicKeyOf(pem, &error).isEmpty()) {
        err << "peronik-sign: " << QDir::toNativeSeparators(keyPath) << ": " << error << '\n';
        return 1;
    }
    // Listed paths are resolved against the folder of the list, not the working directory, so the
    // command can be run from anywhere.
    const QDir folder = QFileInfo(listPath).absoluteDir();
    const QByteArray completed = VersionList::WithHashes(
        list,
        [&folder](const QString &source, QString *reason) -> std::optional<QByteArray> {
            QFile file(folder.filePath(VersionList::PathParts(source).join(u'/')));
            if (!file.open(QIODevice::ReadOnly)) {
                *reason = QStringLiteral("names %1, which cannot be read: %2").arg(source, file.errorString());
                return std::nullopt;
            }
            // addData() reads the open file piece by piece to its end, so a large file need not
            // fit in memory. The 32-byte digest is returned as 64 lower-case hex digits.
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (!hash.addData(&file)) {
                *reason = QStringLiteral("names %1, which cannot be read: %2").arg(source, file.errorString());
                return std::nullopt;
            }
            return hash.result().toHex();
        },
        &error);
    if (completed.isEmpty()) {
        err << "peronik-sign: " << QDir::toNativeSeparators(listPath) << ": " << error << '\n';
        return 1;
    }
    // The signature covers the completed bytes, hashes included, and the same bytes are saved
    // below; changing them in between would make it invalid. Signing comes before both saves, so a
    // failure here leaves the list and its old signature untouched.
    const QByteArray signature = Ed25519::Sign(completed, pem, &error);
    if (signature.isEmpty()) {
        err << "peronik-sign: " << error << '\n';
        return 1;
    }
    // The list first: a signature never stands beside a list it does not sign for longer than the write takes.
    using TFile = std::pair<QString, QByteArray>;
    for (const auto &[path, bytes] : {TFile(listPath, completed),
                                      TFile(listPath + QStringLiteral(".sig"), signature.toBase64() + "\r\n")}) {
        // When saving the list fails, the return skips the second round and LIST.sig is not
        // touched.
        const QString failure = TextFiles::SaveBytes(path, bytes);
        if (!failure.isEmpty()) {
            err << "peronik-sign: cannot write " << QDir::toNativeSeparators(path) << ": " << failure << '\n';
            return 1;
        }
    }
    const QStringList lines = VersionList::Lines(completed);
    // Starts at 1 because the first line of the list is not a file line.
    for (qsizetype i = 1; i < lines.size(); ++i)
        out << lines[i] << '\n';
    return 0;
}

} // namespace

// value(0) gives an empty string for an empty list, so a call without arguments ends in the usage
// branch. The sizes count the command word too, so "sign KEY_FILE LIST" is 3, and these tests are
// what keep the indexing in range. A known command with a wrong number of arguments gets the usage
// text on err and code 2.
int RunUpdateSign(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString command = arguments.value(0);
    int code = 2;
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << kUsage;
        code = 0;
    } else if (command == QLatin1String("new-key") && arguments.size() == 2) {
        code = newKey(arguments[1], out, err);
    } else if (command == QLatin1String("public-key") && arguments.size() == 2) {
        code = publicKey(arguments[1], out, err);
    } else if (command == QLatin1String("sign") && arguments.size() == 3) {
        code = sign(arguments[1], arguments[2], out, err);
    } else {
        err << kUsage;
    }
    out.flush();
    err.flush();
    return code;
}
