#pragma once

#include "jsoncoding.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// A started browser sign-in (OAuth 2 authorisation code with a PKCE S256 proof). Kept in memory
// only, from the moment the browser opens until the sign-in completes or fails.
struct WebSignInAuthReq {
    QUrl uri;         // the redirect URI: velmoran://<web host>
    QString state;    // 32 lowercase hex digits from 16 random bytes
    QString clientId; // the client id registered with the sign-in service
    QString verifier; // 128 lowercase hex digits from 64 random bytes; never logged
    QString challengeMethod = QStringLiteral("S256");

    // A new request for the environment in force, from the system's secure random source.
    static WebSignInAuthReq create();
    static WebSignInAuthReq create(const QByteArray &verifierBytes, const QByteArray &stateBytes);

    // The S256 code challenge: unpadded base64url of the SHA-256 of the verifier's UTF-8 bytes.
    static QString codeChallenge(const QString &verifier);
    // The sign-in page with the query in its fragment: "<sso base>/#/authorize?redirect_uri=...
    // &client_id=...&code_challenge_method=S256&code_challenge=...&state=...", values unescaped.
    QString authorizationURLText(const QUrl &ssoBaseURL) const;

    bool operator==(const WebSignInAuthReq &) const = default;
};

// The "data" of the token request.
struct WebSignInAuthResp {
    QString accessToken;
    static WebSignInAuthResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<QString>("accessToken")};
    }
};

// The first value of a query item in a callback URL, when present and not empty.
std::optional<QString> firstQueryValue(const QUrl &url, const QString &name);
