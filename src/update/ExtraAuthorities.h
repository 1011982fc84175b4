#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

// Server certificates issued by an authority of the user's own (UpdateCAFile), checked with
// OpenSSL's libcrypto. Schannel builds its chains from the system's certificate stores and may not
// take authorities handed to it in memory, so a chain it could not complete is checked here.
namespace ExtraAuthorities {

// True when the errors only say that the chain leads to no authority the TLS backend trusts; any
// other error (an expired certificate, a wrong host name) is never set aside.
bool OnlyUntrustedRoot(const QList<QSslError> &errors);

// True when chain (the server's certificate first, then what came with it) leads to one of
// authorities, is valid now for a TLS server and names host (a name or an IP address).
bool Trusted(const QList<QSslCertificate> &chain, const QList<QSslCertificate> &authorities, const QString &host,
             QString *error = nullptr);

} // namespace ExtraAuthorities
