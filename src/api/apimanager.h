#pragma once

#include "agent.h"
#include "agentresp.h"
#include "apierror.h"
#include "filedownloader.h"
#include "invitecode.h"
#include "jsoncoding.h"
#include "result.h"
#include "runtime.h"
#include "user.h"
#include "version.h"
#include "websigninauthreq.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

// The platform code that identifies this desktop client to the service.
inline constexpr int platformCode = 5;

// One service request, described before it is built.
struct APIRequest {
    enum class Base { SignIn, Api };
    enum class Method { Get, Post };

    Base base = Base::Api;
    Method method = Method::Get;
    QString path;                          // "v1/agents", appended as path segments
    std::optional<Json::Value> parameters; // JSON body, or the query of a URL-encoded request
    bool urlEncoded = false;               // parameters go into the query string
    QString accessToken;                   // non-empty: "Authorization: Bearer <token>"
    QList<QPair<QByteArray, QByteArray>> headers;
};

// The client of the sign-in service and the REST API: the one place where requests are built,
// sent and logged, and where bodies turn into records or errors. The HTTP status never decides
// the outcome; the envelope in the body does.
class APIManager : public QObject
{
    Q_OBJECT

public:
    APIManager(const QUrl &ssoBaseURL, const QUrl &apiBaseURL, const QString &userAgent,
               QObject *parent = nullptr);

    // The shared instance for the environment in force, made on first use.
    static APIManager &shared();

    QUrl ssoBaseURL() const { return m_ssoBaseURL; }
    QUrl apiBaseURL() const { return m_apiBaseURL; }
    QString userAgent() const { return m_userAgent; }

    QNetworkRequest buildRequest(const APIRequest &request) const;
    QUrl requestURL(const APIRequest &request) const;

    // Whether a request to `from` follows a redirect to `to`: within the same origin, or from
    // "http" to "https" on the same host (which keeps the request's token on that host). Never to
    // another host, never from "https" down to "http", never with user info in the address.
    static bool isFollowedRedirect(const QUrl &from, const QUrl &to);
    // Redirects one request follows at most; a longer chain (a loop) fails.
    static constexpr int maxRedirects = 5;

    // The body of the response, whatever its status; a transport failure as `server`. Redirects
    // are followed as isFollowedRedirect allows; one that is not fails the request.
    QCoro::Task<Result<QByteArray, APIError>> plainRequest(APIRequest request);

    // The envelope's payload decoded as T (keys converted from snake case).
    template <typename T> QCoro::Task<Result<T, APIError>> typedRequest(APIRequest request)
    {
        auto body = co_await plainRequest(std::move(request));
        if (!body)
            co_return body.error();
        co_return decodeEnvelope<T>(body.value());
    }

    // One member of the envelope's payload, for endpoints whose payload wraps a single record.
    template <typename Payload, typename Field>
    QCoro::Task<Result<Field, APIError>> typedRequest(APIRequest request, Field Payload::*member)
    {
        auto payload = co_await typedRequest<Payload>(std::move(request));
        if (!payload)
            co_return payload.error();
        co_return std::move(payload.value().*member);
    }

    // Success when the envelope's code is 0; "data", when present and not null, must be a text.
    QCoro::Task<Result<Success, APIError>> statusRequest(APIRequest request);

    template <typename T> static Result<T, APIError> decodeEnvelope(const QByteArray &body);
    static Result<Success, APIError> decodeStatusEnvelope(const QByteArray &body);

    // Start-up requests.
    QCoro::Task<Result<Bootstrap, APIError>> requestBootstrap();
    QCoro::Task<Result<Version, APIError>> requestVersion(QString version);
    QCoro::Task<Result<User, APIError>> requestUser(User user);

    // --- Endpoint catalogue (apimanager_endpoints.cpp) ---
    // Agent ids are written in decimal, version texts and trace ids as they are. Every request
    // but the runtime version carries the user's token.

    // The runtime record of a runtime version text.
    QCoro::Task<Result<Runtime, APIError>> requestRuntimeVersion(QString version);
    QCoro::Task<Result<QList<InviteCode>, APIError>> requestInviteCodes(User user);
    QCoro::Task<Result<QList<AgentPtr>, APIError>> requestAgents(User user);
    QCoro::Task<Result<AgentPtr, APIError>> requestAgent(qint64 agentId, User user);
    QCoro::Task<Result<Agent::Runtime, APIError>> requestAgentRuntime(qint64 agentId, User user);
    // Announces a local run (POST without a body); the answer carries the run token.
    QCoro::Task<Result<AgentRunTraceResp, APIError>> startLocalExecution(qint64 agentId, User user);
    // Reports the end of a run with the run's own token and exit status; output is never sent.
    QCoro::Task<Result<Success, APIError>> finishLocalExecution(AgentRunTraceResp trace, qint32 exitCode,
                                                                qint64 agentId, User user);
    // Copies an agent at the service (POST without a body) and returns the copy.
    QCoro::Task<Result<AgentPtr, APIError>> duplicateAgent(qint64 agentId, User user);
    // Deletes an agent at the service (POST without a body).
    QCoro::Task<Result<Success, APIError>> deleteAgent(qint64 agentId, User user);
    // The link of a file an agent produced; "Invalid file" when the answer is no valid URL.
    QCoro::Task<Result<QUrl, APIError>> requestFileURL(QString fileName, qint64 agentId, User user);

    // --- Sign-in (apimanager_signin.cpp) ---
    // Exchanges the authorisation code of a browser sign-in for a token at the sign-in service,
    // then fetches the user with it; the user carries the new token. Either failure ends it.
    QCoro::Task<Result<User, APIError>> exchangeSignInCode(WebSignInAuthReq request, QString code);
    // Signs the user's token out at the sign-in service.
    QCoro::Task<Result<Success, APIError>> requestSignOut(User user);

    // --- Downloads (apimanager_download.cpp) ---
    // Fraction of the body received so far (0 to 1), reported on the main thread.
    using DownloadProgress = FileDownloader::Progress;
    // The largest body a download accepts unless the caller gives its own limit.
    static constexpr qint64 defaultMaxDownloadSize = qint64(2) << 30;
    // A plain GET (no authorisation, no application headers) whose body streams into `filePath`
    // as it arrives, on the downloads' thread; redirects to equally safe URLs are followed. It
    // succeeds only with a 2xx status and a complete body (as long as Content-Length says, when
    // given) that fits in `maxBytes` and was written in full; only then is the file replaced.
    // Anything else (an error status, a transport failure, a stall, a cut-off or over-long body,
    // a full disk) fails and leaves the old file as it was. Missing parent directories are
    // created. Only "http" and "https" addresses are fetched.
    QCoro::Task<Result<Success, APIError>> download(QUrl url, QString filePath,
                                                    DownloadProgress progress = {},
                                                    qint64 maxBytes = defaultMaxDownloadSize);

    // How long a request may go without any progress before it fails (every request and download).
    std::chrono::milliseconds transferTimeout() const { return m_transferTimeout; }
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }
    static constexpr std::chrono::milliseconds defaultTransferTimeout{30000};
    // The largest answer body a service request accepts; a longer one fails without being kept.
    qint64 maxAnswerSize() const { return m_maxAnswerSize; }
    void setMaxAnswerSize(qint64 bytes) { m_maxAnswerSize = bytes; }
    static constexpr qint64 defaultMaxAnswerSize = qint64(16) << 20;

    QNetworkAccessManager &network() { return m_network; }

private:
    QUrl m_ssoBaseURL;
    QUrl m_apiBaseURL;
    QString m_userAgent;
    QNetworkAccessManager m_network;
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
    qint64 m_maxAnswerSize = defaultMaxAnswerSize;
    // Made with the first download; its thread ends before this object does.
    std::unique_ptr<FileDownloader> m_downloader;
};

namespace APIEnvelope
{
struct Header {
    qint64 code = 0;
    QString msg;
};
APIError failure(const Header &header);
Header readHeader(const Json::ObjectReader &reader);
} // namespace APIEnvelope

template <typename T> Result<T, APIError> APIManager::decodeEnvelope(const QByteArray &body)
{
    auto parsed = Json::parse(body);
    if (!parsed)
        return APIError::decoding(parsed.error().description());
    std::optional<T> payload;
    APIEnvelope::Header header;
    try {
        const Json::ObjectReader reader(parsed.value(), {}, Json::KeyStyle::FromSnakeCase);
        header = APIEnvelope::readHeader(reader);
        payload = reader.optional<std::optional<T>>("data");
    } catch (const Json::DecodingFailure &failure) {
        return APIError::decoding(failure.error.description());
    } catch (const std::exception &e) {
        return APIError::decoding(QString::fromUtf8(e.what()));
    }
    if (header.code == 0 && payload)
        return std::move(*payload);
    return APIEnvelope::failure(header);
}
