#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class TSettings;
class TUtil;

// Where updates come from and who signs them: the launcher's settings UpdateURL, UpdateKey and
// UpdateCAFile, or the built-in values where they are not set.
struct TUpdateSource
{
    static const QString DefaultUrl;
    static const QString DefaultKey;

    QUrl Directory;                        // https, ending in "/"
    QByteArray PublicKey;                  // 32 raw bytes of the Ed25519 key
    QList<QSslCertificate> ExtraAuthorities;

    // Throws TError naming the setting that is wrong (an address that is not https, a key that is
    // not 32 bytes of base64, a certificate file that cannot be read or holds no certificate).
    static TUpdateSource FromSettings(const TSettings &settings, const TUtil &util);

    // The address of a file of the update directory: its path parts (separated by "\" or "/")
    // appended as they are, percent-encoded.
    QUrl FileUrl(const QString &relativePath) const;
};
