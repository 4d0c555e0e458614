/*
 * Sends the client's service requests and turns their answers into records or errors. plainRequest
 * builds the network request through buildRequest and requestURL, sends it, stops over-long
 * answers, checks each redirect with isFollowedRedirect and returns the raw body. typedRequest and
 * statusRequest then read the envelope in that body, where a non-zero "code" becomes a server
 * error of the form "code:msg". The shared instance is built once from the Environment values and
 * never deleted.
 */
#include "apimanager.h"

#include "environment.h"
#include "systemproxy.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcHttp, "velmoran.http")

APIManager::APIManager(const QUrl &ssoBaseURL, const QUrl &apiBaseURL, const QString &userAgent,
                       QObject *parent)
    : QObject(parent)
    , m_ssoBaseURL(ssoBaseURL)
    , m_apiBaseURL(apiBaseURL)
    , m_userAgent(userAgent)
{
    SystemProxy::use();
    // Every redirect is checked against isFollowedRedirect before it is followed.
    m_network.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

bool APIManager::isFollowedRedirect(const QUrl &from, const QUrl &to)
{
    // Rejects any target that is invalid, has no host, carries user info or names another host
    // (hosts compared ignoring case).
    if (!to.isValid() || to.host().isEmpty() || !to.userInfo().isEmpty() ||
        from.host().compare(to.host(), Qt::CaseInsensitive) != 0)
        return false;
    const auto port = [](const QUrl &url) {
        return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    };
    if (from.scheme() == to.scheme())
        return (to.scheme() == QLatin1String("http") || to.scheme() == QLatin1String("https")) &&
               port(from) == port(to);
    // Across schemes only the upgrade from http to https passes, whatever the ports.
    return from.scheme() == QLatin1String("http") && to.scheme() == QLatin1String("https");
}

APIManager &APIManager::shared()
{
    // A function-local static, so it is made on the first call only and lives until the process
    // ends.
    static APIManager *instance =
        new APIManager(Environment::ssoBaseURL(), Environment::apiBaseURL(), Environment::userAgent());
    return *instance;
}

QUrl APIManager::requestURL(const APIRequest &request) const
{
    // The joined path always has exactly one slash: base path "/api" and request path "v1/user"
    // give "/api/v1/user".
    QUrl url = request.base == APIRequest::Base::SignIn ? m_ssoBaseURL : m_apiBaseURL;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + request.path);
    // Only an object becomes a query; string values go in as their text, any other value as its
    // compact JSON (2 becomes "2"), and each value is percent-encoded before it is added.
    if (request.urlEncoded && request.parameters && request.parameters->is_object()) {
        QUrlQuery query;
        for (auto it = request.parameters->begin(); it != request.parameters->end(); ++it) {
            const QString value = it->is_string() ? Json::text(it->get_ref<const std::string &>())
                                                  : QString::fromStdString(it->dump());
            query.addQueryItem(Json::text(it.key()), QString::fromUtf8(QUrl::toPercentEncoding(value)));
        }
        url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

QNetworkRequest APIManager::buildRequest(const APIRequest &request) const
{
    QNetworkRequest built(requestURL(request));
    built.setTransferTimeout(int(m_transferTimeout.count()));
    built.setMaximumRedirectsAllowed(maxRedirects);
    // The request's own headers go first, so the User-Agent and Authorization headers set below
    // replace any of the same name.
    for (const auto &[name, value] : request.headers)
        built.setRawHeader(name, value);
    built.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    if (!request.accessToken.isEmpty())
        built.setRawHeader("Authorization", "Bearer " + request.accessToken.toUtf8());
    // The JSON content type is set only when the parameters travel as a body.
    if (request.parameters && !request.urlEncoded)
        built.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return built;
}

static QByteArray methodName(APIRequest::Method method)
{
    // Every method other than Get is sent as POST.
    return method == APIRequest::Method::Get ? QByteArrayLiteral("GET") : QByteArrayLiteral("POST");
}

QCoro::Task<Result<QByteArray, APIError>> APIManager::plainRequest(APIRequest request)
{
    const QNetworkRequest built = buildRequest(request);
    const QByteArray method = methodName(request.method);
    QByteArray body;
    if (request.parameters && !request.urlEncoded)
        body = Json::serialize(*request.parameters);
    qCDebug(lcHttp).noquote() << method << built.url().toString(QUrl::RemoveQuery);

    // A POST without parameters still goes through sendCustomRequest, with an empty body.
    QNetworkReply *reply = body.isEmpty() && request.method == APIRequest::Method::Get
                               ? m_network.get(built)
                               : m_network.sendCustomRequest(built, method, body);
    // An answer longer than any the service gives is cut off as soon as it shows, so a hostile
    // or broken server cannot fill the memory.
    const qint64 limit = m_maxAnswerSize;
    // Shared between the guard's copies on both signals and the code after the await, which reads
    // it once the reply has finished.
    auto tooLong = std::make_shared<bool>(false);
    const auto guard = [reply, limit, tooLong] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Checks both the announced length and the bytes buffered so far, and aborts only once.
        if (!*tooLong &&
            ((length.isValid() && length.toLongLong() > limit) || reply->bytesAvailable() > limit)) {
            *tooLong = true;
            // Not from inside the reply's own signal: the connection would go back to the pool
            // with the rest of the answer still coming.
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    // Headers can announce the length before any body arrives; readyRead catches answers that give
    // no length.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, guard);
    QObject::connect(reply, &QIODevice::readyRead, reply, guard);
    // A redirect is followed only as far as isFollowedRedirect allows, so the token in the
    // request's headers never reaches another host.
    // The reply already names the target when it asks, so the address of each hop is kept here.
    auto lastURL = std::make_shared<QUrl>(built.url());
    auto refusedRedirect = std::make_shared<QUrl>();
    // Under the user-verified policy a hop is followed only when redirectAllowed is emitted;
    // otherwise the target is kept for the error and the reply is aborted.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, lastURL, refusedRedirect](const QUrl &target) {
        if (isFollowedRedirect(*lastURL, target)) {
            *lastURL = target;
            Q_EMIT reply->redirectAllowed();
            return;
        }
        *refusedRedirect = target;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    // Resumes once the reply has finished, aborted or not.
    co_await reply;
    // Deleted later rather than now because its status, error and body are still read below.
    reply->deleteLater();
    if (!refusedRedirect->isEmpty()) {
        // Only scheme, host and port of the refused target reach the log and the error text.
        const QString target = refusedRedirect->toString(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                                         QUrl::RemoveQuery | QUrl::RemoveFragment);
        qCDebug(lcHttp).noquote() << method << built.url().toString(QUrl::RemoveQuery)
                                  << "redirect not followed to" << target;
        // Drops the pooled connections after the abort.
        m_network.clearConnectionCache();
        co_return APIError::server(
            QStringLiteral("The service redirected to %1, which is not followed").arg(target));
    }
    if (*tooLong) {
        qCDebug(lcHttp).noquote() << method << built.url().toString(QUrl::RemoveQuery) << "answer too long";
        co_return APIError::server(QStringLiteral("The answer is longer than %1 bytes").arg(limit));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Errors below ContentAccessDenied are the transport's own (connection, time-out, cut-off
    // body); HTTP error statuses come above and still carry an envelope to read.
    const bool transportFailed =
        reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied;
    // No status means no HTTP answer arrived at all.
    if (!status.isValid() || transportFailed) {
        qCDebug(lcHttp).noquote() << method << built.url().toString(QUrl::RemoveQuery)
                                  << "failed:" << reply->errorString();
        co_return APIError::server(reply->errorString());
    }
    // The body is returned for any status, so an error status still yields its envelope.
    const QByteArray received = reply->readAll();
    qCDebug(lcHttp).noquote() << method << built.url().toString(QUrl::RemoveQuery) << status.toInt()
                              << received.size() << "bytes";
    co_return received;
}

QCoro::Task<Result<Success, APIError>> APIManager::statusRequest(APIRequest request)
{
    auto body = co_await plainRequest(std::move(request));
    if (!body)
        co_return body.error();
    // The parsed body is judged by decodeStatusEnvelope, not by the HTTP status.
    co_return decodeStatusEnvelope(body.value());
}

namespace APIEnvelope
{
APIError failure(const Header &header)
{
    // Code 401 with msg "token expired" gives "401:token expired".
    return APIError::server(QString::number(header.code) + QLatin1Char(':') + header.msg);
}

Header readHeader(const Json::ObjectReader &reader)
{
    // Both keys are required; a missing or mistyped one throws Json::DecodingFailure to the
    // caller's try block.
    return {reader.required<qint64>("code"), reader.required<QString>("msg")};
}
} // namespace APIEnvelope

Result<Success, APIError> APIManager::decodeStatusEnvelope(const QByteArray &body)
{
    auto parsed = Json::parse(body);
    if (!parsed)
        return APIError::decoding(parsed.error().description());
    APIEnvelope::Header header;
    try {
        // Keys are matched exactly here, unlike decodeEnvelope, which converts from snake case.
        const Json::ObjectReader reader(parsed.value(), {}, Json::KeyStyle::Exact);
        header = APIEnvelope::readHeader(reader);
        // The value is discarded; reading it only makes a non-text "data" throw and fail decoding.
        reader.optional<QString>("data");
    } catch (const Json::DecodingFailure &failure) {
        return APIError::decoding(failure.error.description());
    }
    // A decodable header with a non-zero code becomes the "code:msg" server error.
    if (header.code == 0)
        return Success{};
    return APIEnvelope::failure(header);
}

QCoro::Task<Result<Bootstrap, APIError>> APIManager::requestBootstrap()
{
    APIRequest request{.path = QStringLiteral("v1/app/bootstrap")};
    auto result = co_await typedRequest<Bootstrap>(std::move(request));
    co_return result;
}

QCoro::Task<Result<Version, APIError>> APIManager::requestVersion(QString version)
{
    // Version "1.2.3" gives the path "v1/app/version/5/1.2.3".
    APIRequest request{.path = QStringLiteral("v1/app/version/%1/%2").arg(platformCode).arg(version)};
    auto result = co_await typedRequest(std::move(request), &VersionResp::version);
    co_return result;
}

QCoro::Task<Result<User, APIError>> APIManager::requestUser(User user)
{
    // A named request: GCC 12 miscompiles a braced temporary holding a shared QString in a
    // co_await operand (it destroys it twice).
    APIRequest request{.path = QStringLiteral("v1/user"), .accessToken = user.accessToken};
    auto response = co_await typedRequest(std::move(request), &UserResp::user);
    if (!response)
        co_return response.error();
    User received = response.value();
    // The token is copied onto the received user, so the returned user carries the token the
    // request was made with.
    received.accessToken = user.accessToken;
    co_return received;
}
