// The REST API's operations of APIManager beyond start-up and sign-in.
#include "apimanager.h"

static QString agentPath(qint64 agentId, const QString &rest = {}) {
    return QStringLiteral("v1/agent/") + QString::number(agentId) + rest;
}

static APIRequest userRequest(APIRequest::Method method, const QString &path, const User &user) {
    return {.method = method, .path = path, .accessToken = user.accessToken};
}

QCoro::Task<Result<Runtime, APIError>> APIManager::requestRuntimeVersion(QString version) {
    // Named, not braced: GCC 12 destroys a braced temporary in a co_await operand twice.
    APIRequest request{.path = QStringLiteral("v1/app/runtime_version/%1/%2").arg(platformCode).arg(version)};
    auto response = co_await typedRequest<RuntimeResp>(std::move(request));
    if (!response)
        co_return response.error();
    co_return response.value().runtimeVersion;
}

QCoro::Task<Result<QList<InviteCode>, APIError>> APIManager::requestInviteCodes(User user) {
    auto response = co_await typedRequest<InviteCodesResp>(
        userRequest(APIRequest::Method::Get, QStringLiteral("v1/user/invite_codes"), user));
    if (!response)
        co_return response.error();
    co_return response.value().inviteCodes;
}

QCoro::Task<Result<QList<AgentPtr>, APIError>> APIManager::requestAgents(User user) {
    auto response = co_await typedRequest<AgentsResp>(
        userRequest(APIRequest::Method::Get, QStringLiteral("v1/agents"), user));
    if (!response)
        co_return response.error();
    co_return response.value().agents;
}

QCoro::Task<Result<AgentPtr, APIError>> APIManager::requestAgent(qint64 agentId, User user) {
    auto response =
        co_await typedRequest<AgentResp>(userRequest(APIRequest::Method::Get, agentPath(agentId), user));
    if (!response)
        co_return response.error();
    co_return response.value().agent;
}

QCoro::Task<Result<Agent::Runtime, APIError>> APIManager::requestAgentRuntime(qint64 agentId, User user) {
    auto response = co_await typedRequest<AgentRuntimeResp>(
        userRequest(APIRequest::Method::Get, agentPath(agentId, QStringLiteral("/runtime")), user));
    if (!response)
        co_return response.error();
    co_return response.value().runtime;
}

QCoro::Task<Result<AgentRunTraceResp, APIError>> APIManager::startLocalExecution(qint64 agentId, User user) {
    co_return co_await typedRequest<AgentRunTraceResp>(
        userRequest(APIRequest::Method::Post, agentPath(agentId, QStringLiteral("/local_execute")), user));
}

QCoro::Task<Result<Success, APIError>>
APIManager::finishLocalExecution(AgentRunTraceResp trace, qint32 exitCode, qint64 agentId, User user) {
    APIRequest request =
        userRequest(APIRequest::Method::Post,
                    agentPath(agentId, QStringLiteral("/local_execute/%1/finish").arg(trace.traceId)), user);
    request.parameters = Json::Value{
        {"access_token", trace.accessToken.toStdString()},
        {"exit_code", exitCode},
        {"stdout", ""},
        {"stderr", ""},
    };
    co_return co_await statusRequest(std::move(request));
}

QCoro::Task<Result<AgentPtr, APIError>> APIManager::duplicateAgent(qint64 agentId, User user) {
    auto response = co_await typedRequest<AgentResp>(
        userRequest(APIRequest::Method::Post, agentPath(agentId, QStringLiteral("/duplicate")), user));
    if (!response)
        co_return response.error();
    co_return response.value().agent;
}

QCoro::Task<Result<Success, APIError>> APIManager::deleteAgent(qint64 agentId, User user) {
    co_return co_await statusRequest(
        userRequest(APIRequest::Method::Post, agentPath(agentId, QStringLiteral("/delete")), user));
}

QCoro::Task<Result<QUrl, APIError>> APIManager::requestFileURL(QString fileName, qint64 agentId, User user) {
    APIRequest request =
        userRequest(APIRequest::Method::Get, agentPath(agentId, QStringLiteral("/download")), user);
    request.parameters = Json::Value{{"filename", fileName.toStdString()}};
    request.urlEncoded = true;
    auto response = co_await typedRequest<AgentMessageFileResp>(std::move(request));
    if (!response)
        co_return response.error();
    const QUrl url(response.value().url, QUrl::StrictMode);
    if (response.value().url.isEmpty() || !url.isValid())
        co_return APIError::server(QStringLiteral("Invalid file"));
    co_return url;
}
