/*
 * Exercises browser sign-in against the test's development service: WebSignInAuthReq makes the
 * PKCE verifier, state and authorization address, and AppState opens that address in the recorded
 * browser. AppState then keeps the request pending and exchanges the code of a matching callback,
 * with APIManager carrying the calls to the service. init() builds a fresh AppState and clears the
 * service's recorded requests and faults, so the token-endpoint record shows only what one test
 * caused. The final test drives the real main window and starts the built program a second time
 * with the callback address, which reaches this process through InstanceSocket.
 */
#include "apimanager.h"
#include "appstate.h"
#include "instancesocket.h"
#include "secretvault.h"
#include "testsupport.h"
#include "websigninauthreq.h"

#include <QFile>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "qmlplugins.h"

// Browser sign-in with PKCE, the callback handler, sign-out, the sealed stored token, and the
// whole flow through the window, the stand-in sign-in pages and a second start of the program.
class TestSignIn : public QObject
{
    Q_OBJECT

    static constexpr auto tokenPath = "/api/v1/session/oauth2/token";

    QTemporaryDir m_runtime;
    std::unique_ptr<DevService> m_service;
    std::unique_ptr<AppState> m_state;
    // Stands in for the default browser: remembers every web address the program opens.
    TestSupport::OpenedUrls m_browser{{QStringLiteral("http")}};
    QNetworkAccessManager m_network;

    // Collects the "code" field of every JSON body the service received on the token path, in
    // arrival order; a body without one contributes an empty string.
    QList<QString> exchangedCodes() const
    {
        QList<QString> codes;
        for (const DevRequest &request : m_service->receivedOn(QLatin1String(tokenPath)))
            codes.append(QString::fromStdString(request.json().value("code", "")));
        return codes;
    }

    static QByteArray storedUserBytes() { return QSettings().value(QStringLiteral("user")).toByteArray(); }

    QUrl approveInBrowser(const QUrl &authorizationURL,
                          const QString &email = QStringLiteral("ada@example.com"))
    {
        return TestSupport::approveSignIn(m_network, authorizationURL, email);
    }

    // Clears the browser record first, so value(0) is the address this sign-in opened, or an empty
    // QUrl if none was opened.
    QUrl startSignIn()
    {
        m_browser.opened.clear();
        m_state->signIn();
        return m_browser.opened.value(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        // Set before the service and the vault start; the second start of the program later
        // inherits it, since its environment does not override it, so both processes share this
        // runtime directory.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        m_service = TestSupport::startService();
        // The vault has to be ready before any user is stored, since the stored token is sealed
        // with it.
        QVERIFY(TestSupport::await(SecretVault::shared().load()));
    }

    void init()
    {
        // Removing the stored user makes the new AppState start signed out.
        QSettings().remove(QStringLiteral("user"));
        m_state = std::make_unique<AppState>(false);
        m_service->clearReceived();
        m_service->clearFaults();
    }

    void cleanup() { m_state.reset(); }

    void verifierAndStateAreFreshLowercaseHex()
    {
        // 128 hex digits are 64 random bytes and 32 are 16 bytes, the sizes that create() is also
        // given explicitly in signInOpensTheExactAuthorizationURL.
        const QRegularExpression verifierForm(QStringLiteral("^[0-9a-f]{128}$"));
        const QRegularExpression stateForm(QStringLiteral("^[0-9a-f]{32}$"));
        const WebSignInAuthReq first = WebSignInAuthReq::create();
        const WebSignInAuthReq second = WebSignInAuthReq::create();
        QVERIFY(verifierForm.match(first.verifier).hasMatch());
        QVERIFY(stateForm.match(first.state).hasMatch());
        QVERIFY(first.verifier != second.verifier);
        QVERIFY(first.state != second.state);
        QCOMPARE(first.clientId, QStringLiteral("velmoran-desktop"));
        QCOMPARE(first.challengeMethod, QStringLiteral("S256"));
        QCOMPARE(first.uri.toString(), QStringLiteral("velmoran://dev.velmoran.app"));
    }

    void challengeIsUnpaddedBase64urlOfSha256()
    {
        QCOMPARE(
            WebSignInAuthReq::codeChallenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
            QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
        // A SHA-256 digest is 32 bytes, and 32 bytes in base64 without padding take ceil(256 / 6)
        // = 43 characters; the url-safe alphabet leaves no '+', '/' or '='.
        for (int i = 0; i < 64; ++i) {
            const QString challenge = WebSignInAuthReq::codeChallenge(WebSignInAuthReq::create().verifier);
            QCOMPARE(challenge.size(), 43);
            QVERIFY(!challenge.contains(QLatin1Char('+')) && !challenge.contains(QLatin1Char('/')) &&
                    !challenge.contains(QLatin1Char('=')));
        }
    }

    void signInOpensTheExactAuthorizationURL()
    {
        // Fixed bytes make the parameters predictable: 64 bytes of 0x01 give the verifier "01"
        // repeated 64 times, and 16 bytes of 0xab give the state "ab" repeated 16 times.
        const WebSignInAuthReq fixed =
            WebSignInAuthReq::create(QByteArray(64, '\x01'), QByteArray(16, '\xab'));
        // The expected text fixes the parameter order and leaves the redirect address unencoded
        // inside the fragment.
        const QString expected =
            QStringLiteral("https://sso.example/#/authorize?redirect_uri=velmoran://"
                           "dev.velmoran.app&client_id=velmoran-desktop&code_challenge_method="
                           "S256&code_challenge=") +
            WebSignInAuthReq::codeChallenge(QStringLiteral("01").repeated(64)) + QStringLiteral("&state=") +
            QStringLiteral("ab").repeated(16);
        QCOMPARE(fixed.authorizationURLText(QUrl(QStringLiteral("https://sso.example"))), expected);

        const QUrl opened = startSignIn();
        const auto pending = m_state->webSignInAuthReq();
        QVERIFY(pending);
        QCOMPARE(opened.toString(), pending->authorizationURLText(m_service->baseURL()));
        // Copied because the next startSignIn replaces the pending request, which must then carry
        // a new state.
        const WebSignInAuthReq replaced = *pending;
        startSignIn();
        QVERIFY(m_state->webSignInAuthReq()->state != replaced.state);
    }

    void signUpOpensTheSignUpPage()
    {
        m_browser.opened.clear();
        m_state->signUp();
        QCOMPARE(m_browser.opened.size(), 1);
        const QString base = m_service->baseURL().toString();
        // The sign-up address carries the service's console address as its uri parameter, and no
        // sign-in becomes pending.
        QCOMPARE(m_browser.opened.first().toString(),
                 base + QStringLiteral("/#/signup?uri=") + base + "/console");
        QVERIFY(!m_state->signInPending());
    }

    // %1 stands for the pending state. An ignored callback must leave the request pending: a
    // later probe callback then is the only exchange the service sees.
    void callbackHandler_data()
    {
        QTest::addColumn<QString>("callback");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("exchangedCode"); // empty: ignored

        const QString code = QStringLiteral("the-code");
        QTest::newRow("answer") << "velmoran://dev.velmoran.app?state=%1&code=the-code" << true << code;
        // Only the scheme and the query decide: any host and path are accepted.
        QTest::newRow("host and path not examined")
            << "velmoran://elsewhere/a/b?state=%1&code=the-code" << true << code;
        // With repeated parameters only the first one is read.
        QTest::newRow("first state counts")
            << "velmoran://h?code=the-code&state=%1&state=other" << true << code;
        QTest::newRow("first code counts")
            << "velmoran://h?state=%1&code=the-code&code=second" << true << code;
        QTest::newRow("other scheme")
            << "https://dev.velmoran.app?state=%1&code=the-code" << true << QString();
        QTest::newRow("no state") << "velmoran://h?code=the-code" << true << QString();
        QTest::newRow("empty state") << "velmoran://h?state=&code=the-code" << true << QString();
        QTest::newRow("valueless state") << "velmoran://h?state&code=the-code" << true << QString();
        QTest::newRow("no code") << "velmoran://h?state=%1" << true << QString();
        QTest::newRow("empty code") << "velmoran://h?state=%1&code=" << true << QString();
        QTest::newRow("error instead of code")
            << "velmoran://h?state=%1&error=access_denied" << true << QString();
        QTest::newRow("first state is another")
            << "velmoran://h?state=other&state=%1&code=the-code" << true << QString();
        // Appending "ff" to the pending state makes a near match that must still be refused: the
        // state has to be equal, not merely start the same.
        QTest::newRow("state of another attempt")
            << "velmoran://h?state=%1ff&code=the-code" << true << QString();
        // Without a pending request, the fixed 32-digit state matches nothing.
        QTest::newRow("no pending request") << "velmoran://h?state=%1&code=the-code" << false << QString();
    }

    void callbackHandler()
    {
        QFETCH(QString, callback);
        QFETCH(bool, pending);
        QFETCH(QString, exchangedCode);

        std::optional<WebSignInAuthReq> request;
        if (pending) {
            startSignIn();
            request = m_state->webSignInAuthReq();
        }
        // With no pending request, a fixed value in the state's form is sent instead.
        const QString state = request ? request->state : QStringLiteral("0123456789abcdef0123456789abcdef");
        m_state->handleCallbackURL(QUrl(callback.replace(QLatin1String("%1"), state)));

        // An ignored callback must leave the pending request exactly as it was (none stays none);
        // a probe callback with the right state then shows whether the ignored one caused an
        // exchange.
        if (exchangedCode.isEmpty()) {
            QCOMPARE(m_state->webSignInAuthReq(), request);
            // The no-pending row still needs a request for the probe.
            if (!request) {
                startSignIn();
                request = m_state->webSignInAuthReq();
            }
            m_state->handleCallbackURL(
                QUrl(QStringLiteral("velmoran://h?state=%1&code=probe").arg(request->state)));
            exchangedCode = QStringLiteral("probe");
        }
        // The exchange runs asynchronously, so this waits until the request is no longer pending.
        QTRY_VERIFY(!m_state->signInPending());
        // Exactly one exchange, carrying the expected code, proves the ignored callback sent none.
        QCOMPARE(exchangedCodes(), QList<QString>{exchangedCode});
        // The stand-in service knows neither code: the failure shows and nobody is signed in.
        QVERIFY(m_state->toastMessage() && m_state->toastMessage()->isError);
        // The service reports failures as "code:message" text, which the toast shows unchanged.
        QCOMPARE(m_state->toastMessage()->text, QStringLiteral("40002:Invalid code"));
        QVERIFY(!m_state->signedIn());
    }

    void oneExchangePerRequestAndNoneAfterAFailure()
    {
        const QUrl authorization = startSignIn();
        const QUrl callback = approveInBrowser(authorization);
        QVERIFY(callback.isValid());
        // Sets a NotJson fault on the user path, so the step after a successful exchange fails.
        m_service->setFault(QStringLiteral("/v1/user"), DevService::Fault::NotJson);
        m_state->handleCallbackURL(callback);
        // The second delivery of the same callback arrives while the first exchange is still
        // running and must not start another.
        m_state->handleCallbackURL(callback);
        QTRY_VERIFY(!m_state->signInPending());
        QCOMPARE(exchangedCodes().size(), 1);
        QCOMPARE(m_service->receivedOn(QStringLiteral("/v1/user")).size(), 1);

        // The user request failed: nobody is stored, the failure shows, the request is gone.
        QVERIFY(!m_state->signedIn());
        QVERIFY(storedUserBytes().isEmpty());
        QVERIFY(m_state->toastMessage() && m_state->toastMessage()->isError);
        // The same answer again is not exchanged: the answer to the next sign-in, given after
        // it, is the only new exchange the service sees.
        m_state->handleCallbackURL(callback);
        startSignIn();
        m_state->handleCallbackURL(
            QUrl(QStringLiteral("velmoran://h?state=%1&code=probe").arg(m_state->webSignInAuthReq()->state)));
        QTRY_VERIFY(!m_state->signInPending());
        QCOMPARE(exchangedCodes().size(), 2);
        QCOMPARE(exchangedCodes().last(), QStringLiteral("probe"));
    }

    void serviceRejectsBadExchanges_data()
    {
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<bool>("rightVerifier");
        QTest::addColumn<int>("lifetimeMs");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong verifier")
            << "velmoran-desktop" << false << 60000 << "40005:Invalid code verifier";
        QTest::newRow("wrong client") << "other-client" << true << 60000 << "40004:Invalid client";
        QTest::newRow("expired code") << "velmoran-desktop" << true << -1 << "40003:Code expired";
    }

    void serviceRejectsBadExchanges()
    {
        QFETCH(QString, clientId);
        QFETCH(bool, rightVerifier);
        QFETCH(int, lifetimeMs);
        QFETCH(QString, error);
        // A negative lifetime makes the service issue a code that has already expired; the key is
        // erased once the code exists, so later codes get the usual lifetime.
        m_service->state()["sign_in_code_lifetime_ms"] = lifetimeMs;
        const QUrl authorization = startSignIn();
        const QUrl callback = approveInBrowser(authorization);
        m_service->state().erase("sign_in_code_lifetime_ms");
        QVERIFY(callback.isValid());
        // A copy, so the pending request in AppState keeps its right client and verifier for the
        // second attempt.
        WebSignInAuthReq request = *m_state->webSignInAuthReq();
        request.clientId = clientId;
        if (!rightVerifier)
            request.verifier = WebSignInAuthReq::create().verifier;
        const QString code = QUrlQuery(callback).queryItemValue(QStringLiteral("code"));

        // Called on APIManager directly, not through AppState, so the pending request stays in
        // place.
        const auto refused = TestSupport::await(APIManager::shared().exchangeSignInCode(request, code));
        QVERIFY(!refused);
        QCOMPARE(refused.error().description(), error);
        // The code is used up by the failed attempt.
        const auto again =
            TestSupport::await(APIManager::shared().exchangeSignInCode(*m_state->webSignInAuthReq(), code));
        QCOMPARE(again.error().description(), QStringLiteral("40002:Invalid code"));
    }

    void signOut_data()
    {
        QTest::addColumn<bool>("knownToken");
        QTest::newRow("success") << true;
        QTest::newRow("service refuses") << false;
    }

    void signOut()
    {
        QFETCH(bool, knownToken);
        const QString token = QStringLiteral("sign-out-token");
        // Only the "success" row registers the token with the service, as belonging to user 7.
        if (knownToken)
            m_service->state()["tokens"][token.toStdString()] = 7;
        User user;
        user.id = 7;
        user.email = QStringLiteral("ada@example.com");
        user.accessToken = token;
        // Signs in locally without any exchange; the service knows the token only if it was
        // registered above.
        m_state->updateUser(user);

        const auto signedOut = TestSupport::await(m_state->signOut(user));
        // Success signs out locally and removes the stored user; a refusal keeps the user signed
        // in and stored.
        QCOMPARE(bool(signedOut), knownToken);
        QCOMPARE(m_state->signedIn(), !knownToken);
        QCOMPARE(storedUserBytes().isEmpty(), knownToken);
        // Either way, the service holds no such token afterwards.
        QCOMPARE(m_service->state()["tokens"].contains(token.toStdString()), false);
        QCOMPARE(m_service->receivedOn(QStringLiteral("/api/v1/session/sign_out")).value(0).bearerToken(),
                 token);
        if (!knownToken) {
            QCOMPARE(signedOut.error(), QStringLiteral("401:Unauthorized"));
            // The screens' sign-out makes the toast from the outcome.
            m_state->signOutCurrentUser();
            QTRY_VERIFY(m_state->toastMessage() && m_state->toastMessage()->isError);
            QCOMPARE(m_state->toastMessage()->text, QStringLiteral("401:Unauthorized"));
        }
    }

    void storedTokenIsSealed()
    {
        User user;
        user.id = 42;
        user.email = QStringLiteral("grace@example.com");
        user.accessToken = QStringLiteral("plain-token-7d1f0c");
        m_state->updateUser(user);

        // Reads the raw settings file: the email is stored as plain text while the token is not,
        // and the state's description omits the token too.
        QFile preferences(QSettings().fileName());
        QVERIFY(preferences.open(QIODevice::ReadOnly));
        const QByteArray file = preferences.readAll();
        QVERIFY(file.contains("grace@example.com"));
        QVERIFY(!file.contains("plain-token-7d1f0c"));
        QVERIFY(!m_state->description().contains(QLatin1String("plain-token-7d1f0c")));

        // A fresh AppState reads the stored user back and unseals the same token.
        QCOMPARE(AppState(false).user()->accessToken, user.accessToken);

        // A token sealed with a key this program does not hold starts signed out.
        QByteArray garbled = storedUserBytes();
        // The stored user is JSON text; this pattern finds the sealed accessToken value and
        // replaces it with one the vault never sealed.
        const QRegularExpression sealedToken(QStringLiteral("\"accessToken\":\"[^\"]+\""));
        garbled = QString::fromUtf8(garbled)
                      .replace(sealedToken, QStringLiteral("\"accessToken\":\"AQIDBA==\""))
                      .toUtf8();
        QSettings().setValue(QStringLiteral("user"), garbled);
        // A token that does not open leaves the new state signed out, instead of signed in with
        // garbage.
        QVERIFY(!AppState(false).signedIn());
    }

    // The user presses "Sign In", approves in the browser, and the browser's velmoran: address
    // reaches this instance through a second start of the program.
    void endToEndThroughTheWindowAndASecondStart()
    {
        // The handover socket in this process listens for addresses sent by a later start and
        // feeds each one to handleCallbackURL.
        InstanceSocket handover;
        QVERIFY(handover.listen());
        connect(&handover, &InstanceSocket::urlReceived, m_state.get(), &AppState::handleCallbackURL);

        QQmlApplicationEngine engine;
        loadMainWindow(engine);
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QQuickItem *signInButton = nullptr;
        // The button appears once QML has built the sign-in screen, so the lookup is retried.
        QTRY_VERIFY(signInButton = window->findChild<QQuickItem *>(QStringLiteral("signInButton")));
        QCOMPARE(signInButton->property("text").toString(), QStringLiteral("Sign_In"));
        m_browser.opened.clear();
        // Clicks the button's centre, mapped from item to window coordinates.
        QTest::mouseClick(
            window, Qt::LeftButton, {},
            signInButton->mapToScene(QPointF(signInButton->width() / 2, signInButton->height() / 2))
                .toPoint());
        QTRY_COMPARE(m_browser.opened.size(), 1);

        const QUrl callback = approveInBrowser(m_browser.opened.first());
        QVERIFY(callback.isValid());
        QCOMPARE(callback.scheme(), QStringLiteral("velmoran"));
        QCOMPARE(callback.host(), QStringLiteral("dev.velmoran.app"));

        // The second start gets a home, config and data folders of its own, so it does not share
        // this process's settings, and it is told the service address.
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("VELMORAN_SERVICE_URL"), m_service->baseURL().toString());
        QProcess secondStart;
        secondStart.setProcessEnvironment(environment);
        // The callback is passed fully encoded as the only argument; a zero exit within 20 s shows
        // that the second start handed it over and ended.
        secondStart.start(QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran"),
                          {callback.toString(QUrl::FullyEncoded)});
        QVERIFY(secondStart.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(secondStart.state(), QProcess::NotRunning, 20000);
        QCOMPARE(secondStart.exitStatus(), QProcess::NormalExit);
        QCOMPARE(secondStart.exitCode(), 0);

        // The handover arrives asynchronously, so the checks wait for the exchange and the user
        // lookup to finish.
        QTRY_VERIFY(m_state->signedIn());
        QCOMPARE(m_state->user()->email, QStringLiteral("ada@example.com"));
        QVERIFY(!m_state->signInPending());
        QTRY_VERIFY(window->findChild<QQuickItem *>(QStringLiteral("contentView")));
        // The sign-in screen goes once the loader's deferred deletion of it has run.
        QTRY_VERIFY(!window->findChild<QQuickItem *>(QStringLiteral("signInView")));

        // The issued token works at the REST API, and is stored sealed only.
        const QString token = m_state->user()->accessToken;
        QVERIFY(m_service->userForToken(token));
        QVERIFY(!storedUserBytes().isEmpty());
        QVERIFY(!storedUserBytes().contains(token.toUtf8()));
        QCOMPARE(AppState(false).user()->accessToken, token);
    }
};

// A full application, since this test opens a window.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
