#include "testsupport.h"

#include "chatfixtures.h"
#include "environment.h"
#include "secretvault.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkReply>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <sys/mount.h>

namespace TestSupport
{

// A home directory of this test process's own, made on first use and removed at exit, so that
// test executables running side by side never share (or empty) each other's files.
static void useOwnHome()
{
    // The function-local statics make the directory once per process and delete it with everything
    // in it when statics are destroyed at exit.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/velmoran-test-XXXXXX"));
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    // HOME is set only once, so later calls never point the process at a second directory.
    qputenv("HOME", home.path().toLocal8Bit());
}

void isolate(bool production)
{
    // The home comes first, so that test-mode standard paths and the settings file are found under
    // the private home.
    useOwnHome();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("HalberkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoranTest"));
    QSettings settings;
    settings.clear();
    // Without the production flag the settings ask for the Dev environment; sync() writes them
    // before Environment is reset.
    if (!production)
        settings.setValue(QStringLiteral("environment"), QStringLiteral("Dev"));
    settings.sync();
    Environment::resetForTesting();
    // The data directory is asked for only after the reset, so the directory removed is the one of
    // the current settings.
    QDir(Environment::dataDirectory()).removeRecursively();
}

bool openStoreAndState(const QString &directory, std::unique_ptr<StoreContext> &store,
                       std::unique_ptr<AppState> &state)
{
    // The state is dropped before the store because the state is given a raw pointer to it.
    state.reset();
    store.reset();
    auto opened = StoreContext::open(directory + QStringLiteral("/Agent.store"));
    // On failure both pointers are left empty.
    if (!opened)
        return false;
    store = std::move(opened).value();
    state = std::make_unique<AppState>(false, store.get());
    return true;
}

std::unique_ptr<DevService> startService()
{
    auto service = std::make_unique<DevService>();
    // Port 0 lets the system choose a free port; a result of 0 means listening failed.
    if (service->listen(0) == 0)
        qFatal("the stand-in service could not listen");
    qputenv("VELMORAN_SERVICE_URL", service->baseURL().toString().toUtf8());
    return service;
}

QProcessEnvironment programEnvironment(const QString &home, const QUrl &service, const QString &platform)
{
    QDir(home).mkpath(QStringLiteral("run"));
    // Owner-only, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    environment.insert(QStringLiteral("VELMORAN_SERVICE_URL"), service.toString());
    return environment;
}

QUrl approveSignIn(QNetworkAccessManager &network, const QUrl &authorizationURL, const QString &email)
{
    QUrl page = authorizationURL;
    // Fragments are not sent to the server; the page is requested without one.
    page.setFragment({});
    std::unique_ptr<QNetworkReply> pageReply(network.get(QNetworkRequest(page)));
    if (!QTest::qWaitFor([&] { return pageReply->isFinished(); }, 10000))
        return {};
    const QString html = QString::fromUtf8(pageReply->readAll());
    // The page must offer the approve button and its form target; otherwise no address is
    // returned.
    if (!html.contains(QLatin1String(">Approve<")) || !html.contains(QLatin1String("/oauth2/approve")))
        return {};

    const QString fragment = authorizationURL.fragment(QUrl::FullyDecoded);
    const QString prefix = QStringLiteral("/authorize?");
    if (!fragment.startsWith(prefix))
        return {};
    // The fragment carries the authorization query. Example: "/authorize?client_id=x" becomes the
    // form "client_id=x&email=…".
    QUrlQuery form(fragment.mid(prefix.size()));
    form.addQueryItem(QStringLiteral("email"), email);
    QNetworkRequest approve(page.resolved(QUrl(QStringLiteral("/api/v1/session/oauth2/approve"))));
    approve.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // Redirects are not followed, so the 303 reply and its Location header can be read.
    approve.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(network.post(approve, form.query(QUrl::FullyEncoded).toUtf8()));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        return {};
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 303)
        return {};
    return QUrl::fromEncoded(reply->rawHeader("Location"), QUrl::StrictMode);
}

void await(QCoro::Task<> task, int timeoutMs)
{
    bool done = false;
    // The flag is captured by reference. Waiting processes events, so the coroutine can resume;
    // not finishing within the time aborts the whole test.
    task.then([&] { done = true; });
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        qFatal("coroutine did not finish within %d ms", timeoutMs);
}

SignedInCase::SignedInCase()
    : m_user(ChatFixtures::signedInUser())
{}

bool SignedInCase::startSession()
{
    isolate();
    m_service = startService();
    SecretVault::shared().setKeychainEnabledForTesting(false);
    return await(SecretVault::shared().load());
}

bool SignedInCase::openState(const std::optional<User> &user)
{
    // Any state already open is closed first, which also removes the old store file.
    closeState();
    if (!m_storeDirectory.isValid() || !openStoreAndState(m_storeDirectory.path(), m_store, m_state))
        return false;
    if (user)
        m_state->updateUser(*user);
    return true;
}

void SignedInCase::setAgents(const QList<AgentPtr> &agents, bool keepSelection)
{
    setAgents(agents, keepSelection, m_user);
}

void SignedInCase::setAgents(const QList<AgentPtr> &agents, bool keepSelection, const User &user)
{
    m_state->catalog()->setAgents(agents, keepSelection, user);
}

void SignedInCase::closeState()
{
    m_state.reset();
    m_store.reset();
    // Removing the file makes the next openState() start from an empty store.
    QFile::remove(m_storeDirectory.filePath(QStringLiteral("Agent.store")));
}

OpenedUrls::OpenedUrls(const QStringList &schemes)
    : m_schemes(schemes)
{
    // Each scheme's opens are routed to the open() slot of this object, until the destructor
    // removes the handlers.
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

OpenedUrls::~OpenedUrls()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void OpenedUrls::open(const QUrl &url)
{
    opened.append(url);
}

TinyFileSystem::TinyFileSystem(const QString &path, qint64 bytes, Access access)
    : m_path(path)
{
    QDir().mkpath(path);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    // The mount fails without the privilege to mount, and m_mounted then stays false.
    const unsigned long flags = MS_NOSUID | MS_NODEV | (access == Access::ReadOnly ? MS_RDONLY : 0);
    m_mounted =
        ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", flags, options.constData()) == 0;
}

TinyFileSystem::~TinyFileSystem()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

static QString fillerPath(const QString &root)
{
    return root + QStringLiteral("/.filler");
}

void TinyFileSystem::fill()
{
    QFile filler(fillerPath(m_path));
    // Unbuffered, so each write reaches the file system and the first one that does not fit fails
    // at once.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    // Whole pages first, then single bytes, so that no free byte is left.
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    // Whatever single bytes still fit.
    while (filler.write("f", 1) == 1) {
    }
}

void TinyFileSystem::unfill()
{
    QFile::remove(fillerPath(m_path));
}

namespace
{
QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

bool isRunning(qint64 pid)
{
    // The stat line is "pid (name) state …". The name may itself contain ')', hence the last one,
    // and the state letter is two characters after it. A zombie ('Z') or a missing process counts
    // as not running.
    const QByteArray stat = readProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype end = stat.lastIndexOf(')');
    return end > 0 && stat.size() > end + 2 && stat.at(end + 2) != 'Z';
}

QStringList filesBelow(const QString &directory)
{
    QStringList files;
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(directory).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QList<qint64> processesMentioning(const QByteArray &text)
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        // cmdline holds the arguments separated by NUL bytes, so any substring of any argument
        // matches.
        if (isPid && isRunning(pid) &&
            readProcFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains(text))
            found.append(pid);
    }
    return found;
}

qint64 hostProcessId(qint64 seen, const QByteArray &mark, const QByteArray &parentMark)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Entries that are not processes have no status to read and are skipped by the check
        // below.
        const QByteArray status = readProcFile(QStringLiteral("/proc/%1/status").arg(entry));
        const qsizetype at = status.indexOf("\nNSpid:");
        if (at < 0 || !readProcFile(QStringLiteral("/proc/%1/cmdline").arg(entry)).contains(mark))
            continue;
        // The NSpid line lists the process id in each PID namespace, from the host's to the
        // innermost. The offset skips "\nNSpid:" and the tab after it; simplified() turns the tabs
        // between ids into single spaces.
        const QByteArray ids = status.mid(at + 8, status.indexOf('\n', at + 1) - at - 8).simplified();
        const qsizetype parentAt = status.indexOf("\nPPid:");
        const QByteArray parent =
            parentAt < 0
                ? QByteArray()
                : status.mid(parentAt + 7, status.indexOf('\n', parentAt + 1) - parentAt - 7).trimmed();
        // Matches when the innermost id is the one the program itself sees and the parent's
        // command line holds parentMark; the host id is returned, and 0 when no process matches.
        if (ids.split(' ').last().toLongLong() == seen &&
            readProcFile(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(parent)))
                .contains(parentMark))
            return entry.toLongLong();
    }
    return 0;
}

} // namespace TestSupport
