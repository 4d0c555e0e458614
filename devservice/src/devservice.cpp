/*
 * Runs a loopback HTTP server that records every request, can misbehave on purpose, and otherwise
 * answers through routes that the feature areas register. The constructor seeds the in-memory
 * state from the seed file, installs one missing-route handler that copies each Qt request into a
 * DevRequest, and then registers every route set. dispatch logs the request under a mutex, picks
 * the last fault whose pattern matches the whole path, and then either answers with that fault or
 * runs the first matching route. Responders that must stay open are moved into m_unanswered so
 * they outlive dispatch.
 */
#include "devservice.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDevService, "velmoran.devservice")

QString DevRequest::bearerToken() const
{
    // header() lowers the name, so the lookup ignores case; the "Bearer " prefix itself is matched
    // case-sensitively, and mid(7) skips exactly its seven characters.
    const QByteArray value = header("authorization");
    if (!value.startsWith("Bearer "))
        return {};
    return QString::fromUtf8(value.mid(7));
}

nlohmann::json DevRequest::json() const
{
    // With no callback and exceptions off, broken or empty input yields a discarded value instead
    // of throwing.
    return nlohmann::json::parse(body.cbegin(), body.cend(), nullptr, false);
}

static QByteArray methodName(QHttpServerRequest::Method method)
{
    // Any other method becomes "OTHER", which matches no route registered as "GET" or "POST", so
    // it ends in a 404.
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

DevService::DevService(QObject *parent)
    : QObject(parent)
    , m_server(std::make_unique<QHttpServer>())
{
    QFile seed(sourceDirectory() + QStringLiteral("/data/seed.json"));
    if (seed.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = seed.readAll();
        // A broken file leaves a discarded value and a missing file leaves the default null; the
        // check below replaces either with an empty object.
        m_state = nlohmann::json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    }
    if (!m_state.is_object()) {
        qCWarning(lcDevService) << "seed data missing or broken; starting empty";
        m_state = nlohmann::json::object();
    }
    // Requests that no QHttpServer route claims land here and are routed by dispatch instead.
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        DevRequest received;
        received.method = methodName(request.method());
        received.path = request.url().path();
        received.query = request.query();
        // Names are lowered so DevRequest::header can look them up in any case; a repeated header
        // keeps only its last value.
        for (const auto &[name, value] : request.headers())
            received.headers.insert(name.toLower(), value);
        received.body = request.body();
        dispatch(received, std::move(responder));
    });
    registerRoutes();
}

DevService::~DevService() = default;

void DevService::registerRoutes()
{
    // routedResponse takes the first match, so when two sets register the same method and an
    // overlapping pattern, the set registered earlier here wins.
    registerAppRoutes(*this);
    registerChatRoutes(*this);
    registerSignInRoutes(*this);
    registerPackageRoutes(*this);
    registerAgentRoutes(*this);
    registerAccountRoutes(*this);
}

QString DevService::sourceDirectory()
{
    return QStringLiteral(VELMORAN_DEVSERVICE_DIR);
}

quint16 DevService::listen(quint16 port)
{
    // QHttpServer::listen returns the bound port, which is the chosen free port for 0, or 0 on
    // failure; baseURL and resolvedURL depend on it.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    return m_port;
}

QUrl DevService::baseURL() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QString DevService::resolvedURL(const QString &url) const
{
    return url.startsWith(QLatin1Char('/')) ? baseURL().resolved(QUrl(url)).toString() : url;
}

QList<DevRequest> DevService::received() const
{
    // The copy is taken under the lock, so callers get a snapshot that later requests do not
    // change.
    QMutexLocker lock(&m_receivedLock);
    return m_received;
}

QList<DevRequest> DevService::receivedOn(const QString &path) const
{
    QList<DevRequest> matching;
    for (const DevRequest &request : received()) {
        // The comparison is exact and covers only the path, not the query.
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

void DevService::clearReceived()
{
    QMutexLocker lock(&m_receivedLock);
    m_received.clear();
}

void DevService::setFault(const QString &pathPattern, Fault fault)
{
    // Anchoring makes the pattern cover the whole path: "/api/.*" matches "/api/x", while "/api"
    // matches only itself.
    m_faults.append({QRegularExpression(QRegularExpression::anchoredPattern(pathPattern)), fault});
}

void DevService::clearFaults()
{
    m_faults.clear();
}

DevService::Fault DevService::faultFor(const QString &path) const
{
    Fault found = Fault::None;
    // Every pattern is tried and the last matching one wins, so a later setFault overrides an
    // earlier one on overlapping paths.
    for (const auto &[pattern, fault] : m_faults) {
        if (pattern.match(path).hasMatch())
            found = fault;
    }
    return found;
}

void DevService::addRoute(const QByteArray &method, const QString &pathPattern, Handler handler)
{
    m_routes.push_back(
        {method, QRegularExpression(QRegularExpression::anchoredPattern(pathPattern)), std::move(handler)});
}

static QByteArray randomGarbage()
{
    QByteArray bytes(64, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

static void respond(QHttpServerResponder &responder, const DevResponse &response)
{
    const auto status = QHttpServerResponder::StatusCode(response.status);
    if (!response.filePath.isEmpty()) {
        // On open failure the file is deleted here and a bare 404 goes out; on success it is
        // handed to the responder, and response.headers are not sent.
        auto *file = new QFile(response.filePath);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            responder.write(QHttpServerResponder::StatusCode::NotFound);
            return;
        }
        responder.write(file, response.contentType, status);
        return;
    }
    // The answer is written piece by piece so the extra headers in response.headers can be added
    // after Content-Length.
    responder.writeStatusLine(status);
    responder.writeHeader("Content-Type", response.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    for (const auto &[name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeBody(response.body);
}

// The body of a response, read from its file when it has one.
static QByteArray bodyOf(const DevResponse &response)
{
    if (response.filePath.isEmpty())
        return response.body;
    QFile file(response.filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Promises twice the body, sends half of it and closes the connection.
static void respondTruncated(QHttpServerResponder &responder, const DevResponse &response)
{
    const QByteArray body = bodyOf(response);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(response.status));
    responder.writeHeader("Content-Type", response.contentType);
    // A 10-byte body declares 20 and sends 5; qMax makes an empty body still declare 2 and send 0,
    // so the answer is always short.
    responder.writeHeader("Content-Length", QByteArray::number(qMax<qsizetype>(2, body.size() * 2)));
    responder.writeBody(body.left(body.size() / 2));
    // Closing the connection makes the client see the body end before the declared length.
    responder.socket()->disconnectFromHost();
}

// Where an "endless" body ends after all.
static constexpr qint64 endlessBodyCutOff = qint64(16) << 20;

void DevService::sendEndlessBody(QHttpServerResponder &&responder)
{
    responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
    responder.writeHeader("Content-Type", "application/octet-stream");
    responder.writeHeader("Content-Length", QByteArray::number(qint64(1) << 40));
    // The QPointer lets the timer notice when the socket has been deleted.
    QPointer<QTcpSocket> socket = responder.socket();
    // The responder is kept alive so the socket it owns is still there while the timer writes.
    m_unanswered.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
    auto *timer = new QTimer(this);
    const QByteArray chunk(64 * 1024, 'x');
    auto sent = std::make_shared<qint64>(0);
    connect(timer, &QTimer::timeout, this, [socket, timer, chunk, sent] {
        // Once the socket is gone or no longer connected, the timer frees itself; this also ends
        // it one tick after the cut-off disconnect below.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            timer->deleteLater();
            return;
        }
        // Far beyond any limit a test sets, the connection is closed: a client that gave up
        // on the body without closing its connection would otherwise get its next request
        // stuck behind this one.
        if (*sent >= endlessBodyCutOff) {
            socket->disconnectFromHost();
            return;
        }
        // Only as fast as the client reads, so the service's own memory stays flat.
        if (socket->bytesToWrite() < 4 * chunk.size())
            *sent += socket->write(chunk);
    });
    // A tick every millisecond, each adding at most one 64 KiB chunk and only while under 256 KiB
    // is waiting, until 16 MiB has been written.
    timer->start(1);
}

DevResponse DevService::routedResponse(const DevRequest &request)
{
    for (const Route &route : m_routes) {
        // The method must match exactly, so "get" never reaches a "GET" route.
        if (route.method != request.method)
            continue;
        const QRegularExpressionMatch match = route.pattern.match(request.path);
        if (match.hasMatch())
            return route.handler(request, match);
    }
    DevResponse notFound = failure(404, QStringLiteral("Not Found"));
    // failure() answers with HTTP 200, so the status is set here to make the HTTP status 404 too.
    notFound.status = 404;
    return notFound;
}

void DevService::dispatch(const DevRequest &request, QHttpServerResponder &&responder)
{
    {
        // Logged before fault handling, so faulted requests also show up in received().
        QMutexLocker lock(&m_receivedLock);
        m_received.append(request);
    }
    qCDebug(lcDevService).noquote() << request.method << request.path;
    const Fault fault = faultFor(request.path);
    switch (fault) {
    case Fault::Garbage:
        respond(responder, {200, randomGarbage(), "application/octet-stream"});
        return;
    case Fault::NotJson:
        respond(responder, {502, "<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html"});
        return;
    case Fault::NotFound:
        respond(responder, {404, "<html><body><h1>404 Not Found</h1></body></html>", "text/html"});
        return;
    case Fault::RedirectNowhere:
        // A 302 with neither a Location header nor a body.
        respond(responder, {302, {}, "text/html"});
        return;
    case Fault::NoAnswer:
        // Nothing is written, so the client waits until it gives up.
        m_unanswered.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        return;
    case Fault::EndlessBody:
        sendEndlessBody(std::move(responder));
        return;
    case Fault::TruncatedBody:
        // TruncatedBody and ServerErrorEnvelope run the real handler, so its side effects on the
        // state still happen.
        respondTruncated(responder, routedResponse(request));
        return;
    case Fault::ServerErrorEnvelope: {
        DevResponse response = routedResponse(request);
        response.status = 500;
        respond(responder, response);
        return;
    }
    case Fault::None:
        respond(responder, routedResponse(request));
        return;
    }
}

DevResponse DevService::envelope(const nlohmann::json &data)
{
    // Success is HTTP 200 with code 0; the data goes under "data".
    const nlohmann::json body{{"code", 0}, {"msg", "success"}, {"data", data}};
    return {200, QByteArray::fromStdString(body.dump())};
}

DevResponse DevService::failure(int code, const QString &msg)
{
    // Failures are also HTTP 200 and carry the error only in "code" and "msg".
    const nlohmann::json body{{"code", code}, {"msg", msg.toStdString()}};
    return {200, QByteArray::fromStdString(body.dump())};
}

DevResponse DevService::statusOk()
{
    const nlohmann::json body{{"code", 0}, {"msg", "success"}};
    return {200, QByteArray::fromStdString(body.dump())};
}

nlohmann::json *DevService::userForToken(const QString &token)
{
    if (token.isEmpty())
        return nullptr;
    // operator[] creates "tokens" as null when it is absent, hence the is_object check.
    auto &tokens = m_state["tokens"];
    if (!tokens.is_object() || !tokens.contains(token.toStdString()))
        return nullptr;
    const auto userId = tokens[token.toStdString()].get<qint64>();
    // The first user whose id matches is returned; the pointer points into the users array and can
    // dangle once users are appended, as signUp does.
    for (auto &user : m_state["users"]) {
        if (user["id"].get<qint64>() == userId)
            return &user;
    }
    return nullptr;
}
