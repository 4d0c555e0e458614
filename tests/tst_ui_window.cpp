// The one window: its size, title and content chosen by the signed-in user; and the program
// itself, started offscreen, asking the stand-in service for the bootstrap on activation.
#include "appstate.h"
#include "environment.h"
#include "secretvault.h"
#include "testsupport.h"

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "qmlplugins.h"

// All test functions share the single service started in initTestCase.
class TestWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevService> m_service;

    // Returns the objectName of the screen inside the item named "content", or an empty string
    // while that item is missing or has no children.
    static QString contentName(QQuickWindow *window)
    {
        // findChild searches all descendants recursively by default, so the item is found however
        // deep it sits.
        auto *loader = window->findChild<QQuickItem *>(QStringLiteral("content"));
        if (!loader)
            return {};
        const auto items = loader->childItems();
        if (items.isEmpty())
            return {};
        // A screen loaded by its address sits in a loader of its own.
        QQuickItem *screen = items.first();
        // Unwraps nested loaders through their item property; an object with no such property
        // gives an empty variant, which yields nullptr and ends the loop.
        while (auto *inner = screen->property("item").value<QQuickItem *>())
            screen = inner;
        return screen->objectName();
    }

private Q_SLOTS:
    // The environment is isolated before the service starts and the vault loads, so neither can
    // touch the real user's files.
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
        QVERIFY(TestSupport::await(SecretVault::shared().load()));
    }

    void windowFollowsSignedInUser()
    {
        AppState state(false);
        QQmlApplicationEngine engine;
        loadMainWindow(engine);
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        // Title and sizes are checked straight after loading; only the content is waited for.
        QCOMPARE(window->title(), QStringLiteral("Velmoran"));
        QCOMPARE(window->size(), QSize(1056, 640));
        QCOMPARE(window->minimumSize(), QSize(960, 360));
        // With no user the sign-in view shows; QTRY is needed because the loader fills its content
        // asynchronously.
        QTRY_COMPARE(contentName(window), QStringLiteral("signInView"));

        User user;
        user.id = 1;
        user.email = QStringLiteral("ada@example.com");
        user.accessToken = QStringLiteral("dev-token-ada");
        // Setting a user swaps in the content view, and clearing the user brings the sign-in view
        // back.
        state.updateUser(user);
        QTRY_COMPARE(contentName(window), QStringLiteral("contentView"));
        state.clearUser();
        QTRY_COMPARE(contentName(window), QStringLiteral("signInView"));
    }

    // The real program, started offscreen against the stand-in service: its window becomes
    // active and the bootstrap request arrives.
    void programSendsBootstrapOnActivation()
    {
        QTemporaryDir home;
        QProcess program;
        // The program gets its own temporary home and the service's address, so it starts signed
        // out of any real data.
        QProcessEnvironment environment = TestSupport::programEnvironment(home.path(), m_service->baseURL());
        // Enables the velmoran.app logging category; the merged output is searched below for a
        // first-frame line.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmoran.app=true"));
        program.setProcessEnvironment(environment);
        // Merging stderr into stdout lets a single readAll see every log line.
        program.setProcessChannelMode(QProcess::MergedChannels);
        // Cleared first so only requests from this start can satisfy the check below.
        m_service->clearReceived();
        program.start(QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran"), {QStringLiteral("--verbose")});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!m_service->receivedOn(QStringLiteral("/v1/app/bootstrap")).isEmpty(),
                                 20000);
        QByteArray output;
        // readAll drains the buffer, so output accumulates across retries, and the whole
        // accumulated text is searched each time.
        QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).contains("First frame after"), 10000);
        // Terminate first, then kill only if the program has not exited within 5 seconds.
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
    }
};

QTEST_MAIN(TestWindow)
#include "tst_ui_window.moc"
