// The API client against the stand-in service over real HTTP: request building, the envelope
// rules, key conversion and transport failures.
#include "apimanager.h"
#include "environment.h"
#include "testsupport.h"

#include <QNetworkReply>

// Minimal payload with one required field, used to tell whether the envelope's data member was
// decoded.
struct Probe {
    QString name;
    static Probe fromJson(const Json::ObjectReader &reader) { return {reader.required<QString>("name")}; }
};

// All tests share one DevService and one APIManager, both created in initTestCase. Each test
// registers routes under paths of its own, and any manager settings a test changes are put back
// before it finishes.
class TestAPIManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevService> m_service;
    // Points at the shared service for both base URLs passed to its constructor.
    std::unique_ptr<APIManager> m_api;

    // A route on the stand-in service that answers with a fixed status and body.
    void answer(const QString &path, int status, const QByteArray &body)
    {
        // The same fixed answer is registered for GET and POST, so a route built by this helper
        // works with whichever method a request uses.
        m_service->addRoute("GET", path, [status, body](const DevRequest &, const auto &) {
            return DevResponse{status, body};
        });
        m_service->addRoute("POST", path, [status, body](const DevRequest &, const auto &) {
            return DevResponse{status, body};
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
        // The user agent is fixed here so that requestShape can compare the header byte for byte.
        m_api = std::make_unique<APIManager>(m_service->baseURL(), m_service->baseURL(),
                                             QStringLiteral("Velmoran/1.0.0 (X11; Linux 6.1)"));
    }

    // Success is decided by the envelope's code, not the HTTP status: status 500 with code 0 still
    // succeeds. A nonzero code fails as "code:msg" even when data is present. Code 0 with null or
    // absent data fails the same way.
    void typedEnvelope_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");

        QTest::newRow("500 with code 0 succeeds")
            << 500 << QByteArray(R"({"code":0,"msg":"ok","data":{"name":"a"}})") << "a"
            << "";
        QTest::newRow("code 1001 fails with code:msg")
            << 200 << QByteArray(R"({"code":1001,"msg":"Agent busy","data":null})") << ""
            << "1001:Agent busy";
        QTest::newRow("code 0 with null data")
            << 200 << QByteArray(R"({"code":0,"msg":"empty","data":null})") << ""
            << "0:empty";
        QTest::newRow("code 0 without data") << 200 << QByteArray(R"({"code":0,"msg":"none"})") << ""
                                             << "0:none";
        QTest::newRow("failure code with a payload still fails")
            << 200 << QByteArray(R"({"code":401,"msg":"Unauthorized","data":{"name":"a"}})") << ""
            << "401:Unauthorized";
    }

    void typedEnvelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        QFETCH(QString, error);
        // Hashing the body gives each row its own route on the shared service. mid(1) drops the
        // leading slash, because request paths are relative to the base URL.
        const QString path = QStringLiteral("/test/typed/") + QString::number(qHash(body));
        answer(path, status, body);
        auto result = TestSupport::await(m_api->typedRequest<Probe>({.path = path.mid(1)}));
        if (error.isEmpty()) {
            QVERIFY(result.ok());
            QCOMPARE(result.value().name, name);
        } else {
            QVERIFY(!result.ok());
            QCOMPARE(result.error().kind(), APIError::Kind::Server);
            QCOMPARE(result.error().description(), error);
        }
    }

    // The error description must contain the JSON path of the fault, such as data.name. An empty
    // mentions value is contained in any text, so those rows check only the kind.
    void decodingFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("not JSON") << QByteArray("<html>502</html>") << "";
        QTest::newRow("array instead of envelope") << QByteArray("[1,2]") << "";
        QTest::newRow("missing msg") << QByteArray(R"({"code":0,"data":{"name":"a"}})") << "msg";
        QTest::newRow("payload missing required key")
            << QByteArray(R"({"code":0,"msg":"","data":{}})") << "data.name";
        QTest::newRow("payload key null")
            << QByteArray(R"({"code":0,"msg":"","data":{"name":null}})") << "data.name";
        // 100000 nested brackets must come back as a Decoding error like any other unreadable
        // body.
        QTest::newRow("deeply nested") << QByteArray(100000, '[') << "";
    }

    void decodingFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, mentions);
        const QString path = QStringLiteral("/test/decoding/") + QString::number(qHash(body));
        answer(path, 200, body);
        auto result = TestSupport::await(m_api->typedRequest<Probe>({.path = path.mid(1)}));
        QVERIFY(!result.ok());
        QCOMPARE(result.error().kind(), APIError::Kind::Decoding);
        QVERIFY2(result.error().description().contains(mentions), qPrintable(result.error().description()));
    }

    // The kind column stores the enum as an int so that -1 can mean success. For statusRequest,
    // code 0 succeeds with no data, null or a text, while an object or number in data is a
    // Decoding error.
    void statusEnvelope_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind"); // -1 success
        QTest::newRow("code 0 no data") << QByteArray(R"({"code":0,"msg":"ok"})") << -1;
        QTest::newRow("code 0 text data") << QByteArray(R"({"code":0,"msg":"ok","data":"done"})") << -1;
        QTest::newRow("code 0 null data") << QByteArray(R"({"code":0,"msg":"ok","data":null})") << -1;
        QTest::newRow("code 0 object data")
            << QByteArray(R"({"code":0,"msg":"ok","data":{}})") << int(APIError::Kind::Decoding);
        QTest::newRow("code 0 number data")
            << QByteArray(R"({"code":0,"msg":"ok","data":3})") << int(APIError::Kind::Decoding);
        QTest::newRow("failure code")
            << QByteArray(R"({"code":7,"msg":"no"})") << int(APIError::Kind::Server);
    }

    void statusEnvelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        const QString path = QStringLiteral("/test/status/") + QString::number(qHash(body));
        answer(path, 200, body);
        auto result = TestSupport::await(
            m_api->statusRequest({.method = APIRequest::Method::Post, .path = path.mid(1)}));
        if (kind < 0) {
            QVERIFY(result.ok());
        } else {
            QVERIFY(!result.ok());
            QCOMPARE(int(result.error().kind()), kind);
        }
        // Only the failure-code row has a description to check, built as code:msg, which gives
        // "7:no".
        if (body.contains("\"code\":7"))
            QCOMPARE(result.error().description(), QStringLiteral("7:no"));
    }

    // Clearing first leaves exactly these two requests in received(), in sending order. The POST
    // with parameters and a token must carry a JSON body, a Bearer authorization and a JSON
    // content type. The GET without either must carry no body and neither header.
    void requestShape()
    {
        m_service->clearReceived();
        Json::Value parameters{{"name", "x"}};
        TestSupport::await(m_api->plainRequest({.method = APIRequest::Method::Post,
                                                .path = QStringLiteral("v1/shape/probe"),
                                                .parameters = parameters,
                                                .accessToken = QStringLiteral("tok-123")}));
        TestSupport::await(m_api->plainRequest({.path = QStringLiteral("v1/shape/plain")}));
        const auto received = m_service->received();
        QCOMPARE(received.size(), 2);
        const DevRequest &post = received.at(0);
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.path, QStringLiteral("/v1/shape/probe"));
        QCOMPARE(post.header("user-agent"), QByteArray("Velmoran/1.0.0 (X11; Linux 6.1)"));
        QCOMPARE(post.header("authorization"), QByteArray("Bearer tok-123"));
        QCOMPARE(post.header("content-type"), QByteArray("application/json"));
        QVERIFY(post.json() == parameters);
        const DevRequest &get = received.at(1);
        QCOMPARE(get.method, QByteArray("GET"));
        QVERIFY(get.body.isEmpty());
        QVERIFY(get.header("authorization").isEmpty());
        QVERIFY(get.header("content-type").isEmpty());
    }

    // With urlEncoded, parameters go into the query string. A value holding a space, &, / and ü
    // must decode back unchanged, so separators inside it have to be percent-encoded.
    void urlEncodedQuery()
    {
        const QUrl url = m_api->requestURL({.path = QStringLiteral("v1/file"),
                                            .parameters = Json::Value{{"filename", "a b&c/ü.txt"}},
                                            .urlEncoded = true});
        QCOMPARE(url.path(), QStringLiteral("/v1/file"));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("filename"), QUrl::FullyDecoded),
                 QStringLiteral("a b&c/ü.txt"));
    }

    void transportFailure()
    {
        // The test relies on nothing listening on port 1 of the loopback address. A refused
        // connection is reported as a Server error with a non-empty description.
        APIManager unreachable(QUrl(QStringLiteral("http://127.0.0.1:1")),
                               QUrl(QStringLiteral("http://127.0.0.1:1")), QStringLiteral("x"));
        auto result = TestSupport::await(unreachable.requestBootstrap());
        QVERIFY(!result.ok());
        QCOMPARE(result.error().kind(), APIError::Kind::Server);
        QVERIFY(!result.error().description().isEmpty());
    }

    // A service that never answers, stalls half way or sends without end: the request fails
    // (after the transfer time-out, or once the answer exceeds the cap) instead of waiting or
    // filling the memory.
    void hostileAnswersFail_data()
    {
        QTest::addColumn<DevService::Fault>("fault");
        QTest::newRow("never answers") << DevService::Fault::NoAnswer;
        QTest::newRow("body cut off") << DevService::Fault::TruncatedBody;
    }

    // Both limits and the fault are restored before any assertion. A failing QVERIFY returns from
    // the function at once, and an unrestored setting would leave the shared manager and service
    // broken for later tests.
    void hostileAnswersFail()
    {
        QFETCH(DevService::Fault, fault);
        m_api->setTransferTimeout(std::chrono::milliseconds(800));
        m_api->setMaxAnswerSize(1 << 20);
        m_service->setFault(QStringLiteral("/v1/app/bootstrap"), fault);
        auto result = TestSupport::await(m_api->requestBootstrap());
        m_service->clearFaults();
        m_api->setTransferTimeout(APIManager::defaultTransferTimeout);
        m_api->setMaxAnswerSize(APIManager::defaultMaxAnswerSize);
        QVERIFY(!result.ok());
        QCOMPARE(result.error().kind(), APIError::Kind::Server);
    }

    // Uses the service's own bootstrap, version and user routes rather than routes added here.
    void startupRequests()
    {
        auto bootstrap = TestSupport::await(m_api->requestBootstrap());
        QVERIFY(bootstrap.ok());
        QCOMPARE(bootstrap.value().runtimeVersion, QStringLiteral("1.0.0"));

        m_service->clearReceived();
        auto version = TestSupport::await(m_api->requestVersion(QStringLiteral("1.10.0")));
        QVERIFY(version.ok());
        QCOMPARE(version.value().desc, QStringLiteral("Faster agents."));
        // The version request path ends with the version text, after a fixed 5 segment.
        QCOMPARE(m_service->received().first().path, QStringLiteral("/v1/app/version/5/1.10.0"));

        User caller;
        caller.accessToken = QStringLiteral("dev-token-ada");
        auto user = TestSupport::await(m_api->requestUser(caller));
        QVERIFY(user.ok());
        QCOMPARE(user.value().email, QStringLiteral("ada@example.com"));
        // The balance keeps all three decimal digits in its text form.
        QCOMPARE(user.value().balance.toString(), QStringLiteral("12.345"));
        // The decoded user carries the caller's access token.
        QCOMPARE(user.value().accessToken, QStringLiteral("dev-token-ada"));

        caller.accessToken = QStringLiteral("wrong");
        auto rejected = TestSupport::await(m_api->requestUser(caller));
        QVERIFY(!rejected.ok());
        // A rejected token surfaces as the usual code:msg description.
        QCOMPARE(rejected.error().description(), QStringLiteral("401:Unauthorized"));
    }

    // Inner underscore-separated words are capitalised and upper-case words are lowered first, so
    // LATEST_BUILT_AT becomes latestBuiltAt. Leading and trailing underscores are kept, runs of
    // inner underscores collapse, and all-underscore or empty keys stay as they are. A key with no
    // underscore is left untouched, so URL stays URL.
    void keyConversion_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        QTest::newRow("snake") << "chatbot_channel_id"
                               << "chatbotChannelId";
        QTest::newRow("token") << "access_token"
                               << "accessToken";
        QTest::newRow("camel unchanged") << "accessToken"
                                         << "accessToken";
        QTest::newRow("plain") << "id"
                               << "id";
        QTest::newRow("leading and trailing kept") << "_user_name_"
                                                   << "_userName_";
        QTest::newRow("double underscores dropped") << "a__b"
                                                    << "aB";
        QTest::newRow("upper words lowered") << "LATEST_BUILT_AT"
                                             << "latestBuiltAt";
        QTest::newRow("only underscores") << "___"
                                          << "___";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("inner capitals of one word") << "URL"
                                                    << "URL";
    }

    void keyConversion()
    {
        QFETCH(QString, key);
        QFETCH(QString, field);
        QCOMPARE(QString::fromStdString(Json::snakeToCamel(key.toStdString())), field);
    }

    // A redirect is followed only to the same host, compared case-insensitively, on the same
    // effective port, with no user info. The scheme must match, or be an upgrade from http to
    // https on the same host. That upgrade is accepted even though the default port moves from 80
    // to 443. Writing the default port out, as :443, counts as the same port.
    void redirectRule_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("followed");
        QTest::newRow("same origin") << "https://api.example/v1/a"
                                     << "https://api.example/v2/a?x=1" << true;
        QTest::newRow("default port written out") << "https://api.example/a"
                                                  << "https://api.example:443/b" << true;
        QTest::newRow("host case") << "http://api.example:8080/a"
                                   << "http://API.example:8080/b" << true;
        QTest::newRow("http to https on the host") << "http://api.example/a"
                                                   << "https://api.example/a" << true;
        QTest::newRow("https down to http") << "https://api.example/a"
                                            << "http://api.example/a" << false;
        QTest::newRow("another host") << "https://api.example/a"
                                      << "https://evil.example/a" << false;
        QTest::newRow("another port") << "http://api.example:8080/a"
                                      << "http://api.example:8081/a" << false;
        QTest::newRow("http up to https on another host") << "http://api.example/a"
                                                          << "https://evil.example/a" << false;
        QTest::newRow("user info") << "https://api.example/a"
                                   << "https://user:pw@api.example/a" << false;
        QTest::newRow("another scheme") << "https://api.example/a"
                                        << "ftp://api.example/a" << false;
    }

    void redirectRule()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, followed);
        QCOMPARE(APIManager::isFollowedRedirect(QUrl(from), QUrl(to)), followed);
    }

    // A redirect within the service is followed with the token; one to another origin is not
    // followed at all, so the other host never sees the token; a loop ends with a failure.
    void redirectsOverTheNetwork()
    {
        // The registered GET route answers 301 with an empty body and the given Location header.
        const auto redirect = [this](const QString &path, const QByteArray &location) {
            m_service->addRoute("GET", path, [location](const DevRequest &, const auto &) {
                return DevResponse{301, {}, "text/plain", {}, {{"Location", location}}};
            });
        };
        answer(QStringLiteral("/v1/redirect/target"), 200,
               R"({"code":0,"msg":"ok","data":{"name":"moved"}})");
        redirect(QStringLiteral("/v1/redirect/same"), "/v1/redirect/target");
        redirect(QStringLiteral("/v1/redirect/loop"), "/v1/redirect/loop");
        // A second service instance gives a real, reachable origin that differs from the first.
        const std::unique_ptr<DevService> other = TestSupport::startService();
        redirect(QStringLiteral("/v1/redirect/away"),
                 other->baseURL().resolved(QUrl(QStringLiteral("/v1/redirect/target"))).toEncoded());
        // Every request carries a token, so the test can see where the token was sent.
        const auto get = [this](const char *path) {
            return TestSupport::await(m_api->typedRequest<Probe>(
                {.path = QString::fromLatin1(path), .accessToken = QStringLiteral("tok-redirect")}));
        };

        m_service->clearReceived();
        const auto same = get("v1/redirect/same");
        QVERIFY2(same.ok(), same.ok() ? "" : qPrintable(same.error().description()));
        QCOMPARE(same.value().name, QStringLiteral("moved"));
        // Two requests arrive, the redirect and its target, and the target still receives the
        // Bearer token.
        QCOMPARE(m_service->received().size(), 2);
        QCOMPARE(m_service->received().last().header("authorization"), QByteArray("Bearer tok-redirect"));

        const auto away = get("v1/redirect/away");
        QVERIFY(!away.ok());
        // The refusal names the other host in its description, and the other service receives
        // nothing.
        QVERIFY2(away.error().description().contains(other->baseURL().host()),
                 qPrintable(away.error().description()));
        QVERIFY(other->received().isEmpty());

        // Clearing first lets the size check count only the requests made by the loop.
        m_service->clearReceived();
        const auto loop = get("v1/redirect/loop");
        QVERIFY(!loop.ok());
        // Followed for a while, then given up on.
        QVERIFY(m_service->received().size() > 1 && m_service->received().size() <= APIManager::maxRedirects + 1);
        // The service is reachable again after the failures.
        QVERIFY(get("v1/redirect/same").ok());
    }

    // The kernel version is cut to major.minor: anything after the second part is dropped, and a
    // missing minor part becomes .0.
    void userAgent_data()
    {
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("patch dropped") << "6.1.0-27-amd64"
                                       << "(X11; Linux 6.1)";
        QTest::newRow("two parts") << "14.5"
                                   << "(X11; Linux 14.5)";
        QTest::newRow("no minor") << "7"
                                  << "(X11; Linux 7.0)";
    }

    void userAgent()
    {
        QFETCH(QString, kernel);
        QFETCH(QString, suffix);
        QCOMPARE(Environment::userAgentFor(kernel), QStringLiteral("Velmoran/1.0.0 ") + suffix);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAPIManager)
#include "tst_apimanager.moc"
