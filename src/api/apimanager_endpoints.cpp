// The REST API's operations of APIManager beyond start-up and sign-in.
#include "apimanager.h"

// Builds the REST requests for the user's invite codes, agents, agent runtimes, local runs, file
// links and the runtime version, and awaits each through typedRequest or statusRequest.
// typedRequest either decodes the whole response type or, given a member pointer, yields just that
// member; statusRequest yields Success. Agent paths all start with "v1/agent/<id>" from agentPath,
// and userRequest adds the user's access token. Each request is built into a named local and moved
// into the await. requestFileURL also checks the returned link before handing it back.
static QString agentPath(qint64 agentId, const QString &rest = {})
{
    // With rest empty the path ends at the id; for example, agentId 42 and "/runtime" give
    // "v1/agent/42/runtime".
    return QStringLiteral("v1/agent/") + QString::number(agentId) + rest;
}

// Every request is named before it is awaited: GCC 12 destroys a temporary in a co_await operand
// twice.
static APIRequest userRequest(APIRequest::Method method, const QString &path, const User &user)
{
    // Any fields not named here keep the defaults from APIRequest's declaration.
    return {.method = method, .path = path, .accessToken = user.accessToken};
}

QCoro::Task<Result<Runtime, APIError>> APIManager::requestRuntimeVersion(QString version)
{
    // No access token is sent, and the method stays at APIRequest's default; both platformCode and
    // version become path segments.
    APIRequest request{.path = QStringLiteral("v1/app/runtime_version/%1/%2").arg(platformCode).arg(version)};
    auto result = co_await typedRequest(std::move(request), &RuntimeResp::runtimeVersion);
    co_return result;
}

QCoro::Task<Result<QList<InviteCode>, APIError>> APIManager::requestInviteCodes(User user)
{
    APIRequest request = userRequest(APIRequest::Method::Get, QStringLiteral("v1/user/invite_codes"), user);
    auto result = co_await typedRequest(std::move(request), &InviteCodesResp::inviteCodes);
    co_return result;
}

QCoro::Task<Result<QList<AgentPtr>, APIError>> APIManager::requestAgents(User user)
{
    APIRequest request = userRequest(APIRequest::Method::Get, QStringLiteral("v1/agents"), user);
    auto result = co_await typedRequest(std::move(request), &AgentsResp::agents);
    co_return result;
}

QCoro::Task<Result<AgentPtr, APIError>> APIManager::requestAgent(qint64 agentId, User user)
{
    APIRequest request = userRequest(APIRequest::Method::Get, agentPath(agentId), user);
    auto result = co_await typedRequest(std::move(request), &AgentResp::agent);
    co_return result;
}

QCoro::Task<Result<Agent::Runtime, APIError>> APIManager::requestAgentRuntime(qint64 agentId, User user)
{
    APIRequest request =
        userRequest(APIRequest::Method::Get, agentPath(agentId, QStringLiteral("/runtime")), user);
    auto result = co_await typedRequest(std::move(request), &AgentRuntimeResp::runtime);
    co_return result;
}

QCoro::Task<Result<AgentRunTraceResp, APIError>> APIManager::startLocalExecution(qint64 agentId, User user)
{
    APIRequest request =
        userRequest(APIRequest::Method::Post, agentPath(agentId, QStringLiteral("/local_execute")), user);
    // Here the whole response is decoded, because finishLocalExecution later needs both its
    // traceId and its own accessToken.
    auto result = co_await typedRequest<AgentRunTraceResp>(std::move(request));
    co_return result;
}

QCoro::Task<Result<Success, APIError>>
APIManager::finishLocalExecution(AgentRunTraceResp trace, qint32 exitCode, qint64 agentId, User user)
{
    // The user's token authorises the call, while the trace's token travels in the body alongside
    // the exit code.
    APIRequest request =
        userRequest(APIRequest::Method::Post,
                    agentPath(agentId, QStringLiteral("/local_execute/%1/finish").arg(trace.traceId)), user);
    // stdout and stderr are always sent empty.
    request.parameters = Json::Value{
        {"access_token", trace.accessToken.toStdString()},
        {"exit_code", exitCode},
        {"stdout", ""},
        {"stderr", ""},
    };
    auto result = co_await statusRequest(std::move(request));
    co_return result;
}

QCoro::Task<Result<AgentPtr, APIError>> APIManager::duplicateAgent(qint64 agentId, User user)
{
    APIRequest request =
        userRequest(APIRequest::Method::Post, agentPath(agentId, QStringLiteral("/duplicate")), user);
    auto result = co_await typedRequest(std::move(request), &AgentResp::agent);
    co_return result;
}

QCoro::Task<Result<Success, APIError>> APIManager::deleteAgent(qint64 agentId, User user)
{
    // Deletion is a POST to the "/delete" suffix, not an HTTP DELETE.
    APIRequest request =
        userRequest(APIRequest::Method::Post, agentPath(agentId, QStringLiteral("/delete")), user);
    auto result = co_await statusRequest(std::move(request));
    co_return result;
}

QCoro::Task<Result<QUrl, APIError>> APIManager::requestFileURL(QString fileName, qint64 agentId, User user)
{
    APIRequest request =
        userRequest(APIRequest::Method::Get, agentPath(agentId, QStringLiteral("/download")), user);
    request.parameters = Json::Value{{"filename", fileName.toStdString()}};
    // The filename is sent URL-encoded rather than as a JSON body.
    request.urlEncoded = true;
    auto response = co_await typedRequest<AgentMessageFileResp>(std::move(request));
    if (!response)
        co_return response.error();
    const QUrl url(response.value().url, QUrl::StrictMode);
    // A link that is empty or not strictly valid becomes a server error, so callers only ever
    // receive a usable URL.
    if (response.value().url.isEmpty() || !url.isValid())
        co_return APIError::server(QStringLiteral("Invalid file"));
    co_return url;
}
