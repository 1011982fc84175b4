/*
 * Turns the update settings into a source that has been checked: a directory address, a public key
 * and optional extra certificate authorities. FromSettings stops with a TError at the first value
 * it cannot use, so a caller gets a complete source or none. FileUrl then makes the addresses of
 * single files and relies on Directory ending in a slash, which FromSettings sees to.
 */
#include "TUpdateSource.h"

#include "Ed25519.h"
#include "VersionList.h"
#include "core/TError.h"
#include "core/TUtil.h"
#include "settings/TSettings.h"

#include <QDir>
#include <QFile>

const QString TUpdateSource::DefaultUrl = QStringLiteral("https://velmora.example.org/velmora/");
// The project's release key; the lists on the default server are signed with its private half.
const QString TUpdateSource::DefaultKey = QStringLiteral("smbWwO+vx2SIETx8TDu42g/gDQtLUiKtstQ4sYl8Qbc=");

TUpdateSource TUpdateSource::FromSettings(const TSettings &settings, const TUtil &util)
{
    TUpdateSource source;
    const QString address = settings.UpdateURL.isEmpty() ? DefaultUrl : settings.UpdateURL;
    // Strict mode rejects a malformed address instead of repairing it. A query or fragment would
    // be lost when FileUrl resolves a path against the directory.
    QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        throw TError(QStringLiteral("Adres aktualizacji (UpdateURL) musi być adresem https katalogu: %1").arg(address));
    // Without the final slash the last segment counts as a file name: x resolved against /a gives
    // /x, against /a/ it gives /a/x.
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    source.Directory = url;

    // Falls back independently of the address, so another UpdateURL with no UpdateKey is still
    // checked with DefaultKey.
    const QString key = settings.UpdateKey.isEmpty() ? DefaultKey : settings.UpdateKey;
    // By default the decoder skips invalid characters; this option makes a mistyped key fail here.
    // The 32 bytes needed take 44 characters, padding included.
    const auto decoded = QByteArray::fromBase64Encoding(key.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != Ed25519::PublicKeySize)
        throw TError(QStringLiteral("Klucz aktualizacji (UpdateKey) nie jest kluczem Ed25519 zapisanym w base64."));
    source.PublicKey = decoded.decoded;

    if (!settings.UpdateCAFile.isEmpty()) {
        const QString &name = settings.UpdateCAFile;
        const QString path = QDir::isAbsolutePath(QDir::fromNativeSeparators(name)) ? name : util.Path(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw TError(QStringLiteral("Nie można odczytać pliku certyfikatów (UpdateCAFile) %1: %2")
                             .arg(name, file.errorString()));
        source.ExtraAuthorities = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
        // A file without certificates is an error, as carrying on with the system's authorities
        // alone would hide the wrong setting.
        if (source.ExtraAuthorities.isEmpty())
            throw TError(QStringLiteral("Plik certyfikatów (UpdateCAFile) %1 nie zawiera certyfikatu PEM.").arg(name));
    }
    return source;
}

QUrl TUpdateSource::FileUrl(const QString &relativePath) const
{
    QByteArray encoded;
    for (const QString &part : VersionList::PathParts(relativePath)) {
        if (!encoded.isEmpty())
            encoded += '/';
        // Encoding each part by itself keeps the slashes between them, while characters special to
        // URLs lose their meaning: the parts "a b" and "c#1.zip" become a%20b/c%231.zip.
        encoded += QUrl::toPercentEncoding(part);
    }
    return Directory.resolved(QUrl::fromEncoded(encoded, QUrl::StrictMode));
}
