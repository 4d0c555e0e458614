#pragma once

#include "appstate.h"
#include "devservice.h"
#include "storecontext.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

// Shared test plumbing: an isolated per-test home (preferences and data directories in Qt's
// test locations, emptied first) and the stand-in service started in-process on a free port,
// with VELMORAN_SERVICE_URL pointing the client at it.
namespace TestSupport
{

// Call from initTestCase(): a home of this process's own, test-mode standard paths, empty
// preferences and data directories, development environment unless `production` is true.
void isolate(bool production = false);

// Opens the store "Agent.store" in `directory` and a development AppState that uses it,
// replacing the previous state and store. False when the store cannot be opened.
bool openStoreAndState(const QString &directory, std::unique_ptr<StoreContext> &store,
                       std::unique_ptr<AppState> &state);

// Starts the stand-in service and points every service base URL at it.
std::unique_ptr<DevService> startService();

// The environment for a start of the real program in `home` (made if missing): its
// preferences, data, state and runtime folders there (so that it is a single instance of its
// own), the given platform plug-in, and the stand-in service at `service`.
QProcessEnvironment programEnvironment(const QString &home, const QUrl &service,
                                       const QString &platform = QStringLiteral("offscreen"));

// Plays the browser on the stand-in sign-in page: reads the query from the fragment of the
// authorisation URL, approves as `email` and returns where the page sends the browser (the
// velmoran: callback); empty when a step fails.
QUrl approveSignIn(QNetworkAccessManager &network, const QUrl &authorizationURL,
                   const QString &email = QStringLiteral("ada@example.com"));

// Runs a coroutine to completion on the event loop (with a time limit) and returns its value.
template <typename T> T await(QCoro::Task<T> task, int timeoutMs = 20000)
{
    std::optional<T> result;
    bool done = false;
    task.then([&](T value) {
        result = std::move(value);
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        qFatal("coroutine did not finish within %d ms", timeoutMs);
    return std::move(*result);
}

void await(QCoro::Task<> task, int timeoutMs = 20000);

// Whether a process exists and has not ended (an ended child not yet reaped does not count).
bool isRunning(qint64 pid);
// The running processes whose command line mentions `text`.
QList<qint64> processesMentioning(const QByteArray &text);
// Every file below `directory`, hidden ones included, relative to it, sorted.
QStringList filesBelow(const QString &directory);
// The process id, as the test sees it, of the process that calls itself `seen` in its own process
// namespace (inside a sandbox an agent sees the ids of its own namespace), whose command line
// contains `mark` and whose parent's command line contains `parentMark` (which tells this test's
// processes from those of tests running beside it); 0 when there is none.
qint64 hostProcessId(qint64 seen, const QByteArray &mark, const QByteArray &parentMark);

// A test case against the stand-in service with a store and an application state of its own and
// the user whom the service knows by the token "dev-token-ada". Test classes derive from it and
// use its members as their own; the calls that set the state up are made only here.
class SignedInCase : public QObject
{
protected:
    SignedInCase();

    // From initTestCase(): an isolated home (see isolate()), the stand-in service, and the
    // secret vault loaded with its key file standing in for the keychain. False when the vault
    // does not load.
    [[nodiscard]] bool startSession();
    // Opens an empty store and a development state in m_storeDirectory, replacing those open,
    // and signs `user` in (m_user unless another is given). False when the store cannot be opened.
    [[nodiscard]] bool openState(const std::optional<User> &user);
    [[nodiscard]] bool openState() { return openState(m_user); }
    // The same without a signed-in user.
    [[nodiscard]] bool openStateSignedOut() { return openState(std::nullopt); }
    // Lists the agents as a fetch of `user`'s (m_user's unless given) would, keeping the selected
    // agent when `keepSelection` is true.
    void setAgents(const QList<AgentPtr> &agents, bool keepSelection = false);
    void setAgents(const QList<AgentPtr> &agents, bool keepSelection, const User &user);
    // Closes the state and the store and removes the store's file.
    void closeState();

    std::unique_ptr<DevService> m_service;
    QTemporaryDir m_storeDirectory;
    std::unique_ptr<StoreContext> m_store;
    std::unique_ptr<AppState> m_state;
    User m_user;
};

// Stands in for the browser for its own life: records every URL the program asks the desktop to
// open with one of the given schemes, instead of opening it.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    explicit OpenedUrls(const QStringList &schemes);
    ~OpenedUrls() override;
    OpenedUrls(const OpenedUrls &) = delete;
    OpenedUrls &operator=(const OpenedUrls &) = delete;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url);

private:
    QStringList m_schemes;
};

// A small file system of its own (tmpfs) mounted at `path` for the life of the object, so that
// a test can fill it up, or one that is read-only. Mounting needs root; isMounted() tells
// whether it worked.
class TinyFileSystem
{
public:
    enum class Access { ReadWrite, ReadOnly };
    TinyFileSystem(const QString &path, qint64 bytes, Access access = Access::ReadWrite);
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem &) = delete;
    TinyFileSystem &operator=(const TinyFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_path; }
    // Writes a filler file until no space is left; unfill() removes it.
    void fill();
    void unfill();

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace TestSupport
