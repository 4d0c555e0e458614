/*
 * Builds the values of a browser sign-in request from random bytes, derives its code challenge and
 * the sign-in page address, and reads values back from the callback URL.
 */
#include "websigninauthreq.h"

#include "buildconfig.h"
#include "environment.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

static QByteArray secureRandomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // QRandomGenerator::system() draws from the operating system's random source.
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

WebSignInAuthReq WebSignInAuthReq::create()
{
    return create(secureRandomBytes(64), secureRandomBytes(16));
}

WebSignInAuthReq WebSignInAuthReq::create(const QByteArray &verifierBytes, const QByteArray &stateBytes)
{
    WebSignInAuthReq request;
    // With StrictMode, a web host that does not form a valid URL leaves uri invalid.
    request.uri = QUrl(QStringLiteral("velmoran://") + Environment::webHost(), QUrl::StrictMode);
    request.state = QString::fromLatin1(stateBytes.toHex());
    request.clientId = QStringLiteral(VELMORAN_CLIENT_ID);
    request.verifier = QString::fromLatin1(verifierBytes.toHex());
    return request;
}

QString WebSignInAuthReq::codeChallenge(const QString &verifier)
{
    // SHA-256 gives 32 bytes, which base64url writes as 43 characters once the padding is dropped.
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(
        digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString WebSignInAuthReq::authorizationURLText(const QUrl &ssoBaseURL) const
{
    // Nothing is percent-encoded: hex digits and base64url characters need no escaping, and the
    // redirect URI goes in exactly as toString gives it.
    const QString query = QStringLiteral("redirect_uri=") + uri.toString() + QStringLiteral("&client_id=") +
                          clientId + QStringLiteral("&code_challenge_method=") + challengeMethod +
                          QStringLiteral("&code_challenge=") + codeChallenge(verifier) +
                          QStringLiteral("&state=") + state;
    return ssoBaseURL.toString() + QStringLiteral("/#/authorize?") + query;
}

std::optional<QString> firstQueryValue(const QUrl &url, const QString &name)
{
    if (!url.isValid())
        return std::nullopt;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // Only the first item with the name counts, so "code=&code=x" gives no value because the first
    // one is empty.
    for (const auto &[key, value] : items) {
        if (key == name)
            return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    }
    return std::nullopt;
}
