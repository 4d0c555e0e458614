#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <vector>

class QHttpServer;
class QHttpServerResponder;

// A request as the stand-in service received it; tests read these back.
struct DevRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    // The token of an "Authorization: Bearer <token>" header, or empty.
    QString bearerToken() const;
    // The body as JSON, or a discarded value when it is not JSON.
    nlohmann::json json() const;
};

struct DevResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QString filePath; // when set, the file is streamed as the body
    QList<QPair<QByteArray, QByteArray>> headers;
};

// The stand-in hosted service: a real HTTP (and WebSocket) server on loopback with in-memory
// state seeded from devservice/data/seed.json. Every feature area adds its routes in a file of
// its own (see registerRoutes in devservice.cpp).
class DevService : public QObject
{
    Q_OBJECT

public:
    // Ways to misbehave on purpose, for tests of the client's failure handling.
    enum class Fault {
        None,
        Garbage,             // random bytes
        NotJson,             // an HTML error page
        ServerErrorEnvelope, // HTTP 500 carrying the normal, valid envelope
        NoAnswer,            // accept the request and never answer
        NotFound,            // HTTP 404 with an HTML page
        RedirectNowhere,     // HTTP 302 without a target and with an empty body
        TruncatedBody,       // the normal answer, declared twice as long and cut off half way
        EndlessBody,         // a Content-Length of 1 TiB and bytes flowing until the client leaves
    };
    Q_ENUM(Fault)

    explicit DevService(QObject *parent = nullptr);
    ~DevService() override;

    // Listens on 127.0.0.1; port 0 picks a free port. Returns the port, or 0 on failure.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    QUrl baseURL() const;
    // A URL of the seed data: one that starts with "/" names a path on this service and is
    // resolved against the address it listens on now; others are returned as they are.
    QString resolvedURL(const QString &url) const;

    // The mutable in-memory state (users, agents, runtimes, ...), seeded at construction.
    nlohmann::json &state() { return m_state; }

    // Every request received so far, oldest first.
    QList<DevRequest> received() const;
    QList<DevRequest> receivedOn(const QString &path) const;
    void clearReceived();

    // Requests whose path matches the pattern get this fault until it is cleared.
    void setFault(const QString &pathPattern, Fault fault);
    void clearFaults();

    using Handler = std::function<DevResponse(const DevRequest &, const QRegularExpressionMatch &)>;
    // A route: method ("GET", "POST") and a regular expression that must match the whole path.
    void addRoute(const QByteArray &method, const QString &pathPattern, Handler handler);

    QHttpServer &server() { return *m_server; }

    // Envelope helpers: {"code":0,"msg":"success","data":...} and a failure envelope.
    static DevResponse envelope(const nlohmann::json &data);
    static DevResponse failure(int code, const QString &msg);
    static DevResponse statusOk();

    // The user that a bearer token belongs to, or nullptr.
    nlohmann::json *userForToken(const QString &token);
    // The signed-in user of a request; nullptr when the token is missing or wrong.
    nlohmann::json *authorisedUser(const DevRequest &request) { return userForToken(request.bearerToken()); }

    static QString sourceDirectory();

private:
    struct Route {
        QByteArray method;
        QRegularExpression pattern;
        Handler handler;
    };

    void dispatch(const DevRequest &request, QHttpServerResponder &&responder);
    DevResponse routedResponse(const DevRequest &request);
    void sendEndlessBody(QHttpServerResponder &&responder);
    Fault faultFor(const QString &path) const;
    void registerRoutes();

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    nlohmann::json m_state;
    std::vector<Route> m_routes;
    QList<QPair<QRegularExpression, Fault>> m_faults;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_unanswered;
    mutable QMutex m_receivedLock;
    QList<DevRequest> m_received;
};

// Route sets, one per feature area.
void registerAppRoutes(DevService &service);
void registerChatRoutes(DevService &service);
void registerSignInRoutes(DevService &service);
void registerPackageRoutes(DevService &service);
void registerAgentRoutes(DevService &service);
void registerAccountRoutes(DevService &service);
