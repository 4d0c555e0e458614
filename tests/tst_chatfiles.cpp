// Saving the files of chat file messages into a chosen folder: local files from the agent's
// working directory, remote ones from the stand-in service, and the names that must never
// reach outside the working directory or the folder.
#include "agentsmanager.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "environment.h"
#include "storecontext.h"
#include "testsupport.h"
#include "translations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace
{

// The service paths below hard-code this id in "/files/agents/101/..." and
// "/v1/agent/101/download".
constexpr qint64 kAgentId = 101;

// Each call builds a fresh Draft agent, so no state carries over from one download to the next.
AgentPtr agent()
{
    return ChatFixtures::makeAgent(kAgentId, {.name = u"Weekly Report"_s, .status = Agent::Status::Draft});
}

// Creates the missing parent folders first; WriteOnly truncates an existing file; true only when
// the open succeeds and every byte is written.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened reads as an empty array, so it compares unequal to any expected
// content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permission bits of the file `path`.
mode_t modeOf(const QString &path)
{
    struct stat info;
    // stat follows links, and the mask also keeps the setuid, setgid and sticky bits; a failed
    // stat gives 0, so any check against 0600 fails.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Offers "offered.txt" and keeps swapping it, each time in one step, between a file of its own and
// a link to the file named by its argument, until "stop" appears.
const char kSwappingAgent[] = "import os, sys\n"
                              "while not os.path.exists('stop'):\n"
                              "    with open('own.tmp', 'w') as own:\n"
                              "        own.write(\"agent's own file\")\n"
                              "    os.replace('own.tmp', 'offered.txt')\n"
                              "    os.symlink(sys.argv[1], 'link.tmp')\n"
                              "    os.replace('link.tmp', 'offered.txt')\n";

// A null string leaves that field as it is by default, while an empty but non-null one is set; the
// "no name" and "empty names" rows depend on this difference.
ChatBotFileContent fileContent(const QString &url, const QString &filename, bool isLocal)
{
    ChatBotFileContent file;
    if (!url.isNull())
        file.url = url;
    if (!filename.isNull())
        file.filename = filename;
    file.isLocal = isLocal;
    return file;
}

} // namespace

class TestChatFiles : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    // The agent's folder for kAgentId and the signed-in user, looked up once; init wipes and
    // refills it before every test function and data row.
    QString m_workingDirectory;
    // The outside of the folder the user picks: the picked folder is "chosen" in it.
    std::unique_ptr<QTemporaryDir> m_outside;

    // Kept inside m_outside so that listing m_outside shows both the chosen folder and the secret
    // placed beside it.
    QString chosenFolder() const { return m_outside->filePath(u"chosen"_s); }
    QString serviceURL(const QString &path) const { return m_service->baseURL().toString() + path; }

    // Every save in this case goes to the chosen folder for a fresh copy of the agent.
    Result<QFileInfo, ChatFileError> download(const ChatBotFileContent &file)
    {
        return TestSupport::await(
            AgentsManager::shared().downloadChatFile(file, chosenFolder(), agent(), m_user));
    }

    // Returns a reference into the service's live state, so edits change what the service answers;
    // qFatal aborts the run if the agent is missing.
    nlohmann::json &serviceAgent()
    {
        for (auto &listed : m_service->state()["agents"]) {
            if (listed["id"] == kAgentId)
                return listed;
        }
        qFatal("no agent %lld in the service state", kAgentId);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSession());
        m_workingDirectory = AgentsManager::shared().agentDirectory(kAgentId, m_user.id).value();
        // The service holds report.txt and chart.png for the agent. The file_urls entries map
        // names to addresses that must all be refused: an ftp scheme, a file scheme, a folder, a
        // path ending in "..", and percent-encoded slashes.
        serviceAgent()["runtime"]["artifacts"] = {"report.txt", "chart.png"};
        serviceAgent()["file_urls"] = {
            {"ftp-file", "ftp://files.example/report.txt"},
            {"file-file", "file:///etc/hostname"},
            {"folder-address", "/files/agents/101/artifacts/"},
            {"dot-dot-address", "/files/agents/101/artifacts/a/.."},
            {"encoded-slashes", "/files/agents/101/artifacts/..%2F..%2Fescaped.txt"}};
    }

    void init()
    {
        // Rebuilt from scratch for every row, and m_outside is replaced as well, so files saved by
        // an earlier row never count in a later one.
        QDir(m_workingDirectory).removeRecursively();
        QVERIFY(writeFile(m_workingDirectory + u"/report.txt"_s, "local report"));
        QVERIFY(writeFile(m_workingDirectory + u"/out/data.csv"_s, "a,b\n1,2\n"));
        m_outside = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(chosenFolder()));
        // A file the user keeps in the folder, and secrets outside both folders.
        QVERIFY(writeFile(chosenFolder() + u"/kept.txt"_s, "kept"));
        QVERIFY(writeFile(m_outside->filePath(u"secret.txt"_s), "secret"));
        QVERIFY(writeFile(Environment::dataDirectory() + u"/secret.txt"_s, "data secret"));
        // leak.txt and linked point outside the working directory; the rows "link to a file
        // outside" and "through a linked folder" depend on them.
        QVERIFY(QFile::link(m_outside->filePath(u"secret.txt"_s), m_workingDirectory + u"/leak.txt"_s));
        QVERIFY(QFile::link(m_outside->path(), m_workingDirectory + u"/linked"_s));
        // Clears the record of requests, so receivedOn counts only what the current row asked the
        // service for.
        m_service->clearReceived();
    }

    void localFile_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("saved"); // empty: refused
        QTest::addColumn<QByteArray>("content");

        QTest::newRow("file name") << QString() << u"report.txt"_s << u"report (1).txt"_s
                                   << QByteArray("local report");
        // When the address is set it wins over the file name: out/data.csv is read and saved as
        // data.csv, and report.txt is ignored.
        QTest::newRow("address before file name")
            << u"out/data.csv"_s << u"report.txt"_s << u"data.csv"_s << QByteArray("a,b\n1,2\n");
        // An empty address falls back to the file name just as a null one does.
        QTest::newRow("empty address: file name")
            << u""_s << u"report.txt"_s << u"report (1).txt"_s << QByteArray("local report");
        QTest::newRow("dot-dot step") << QString() << u"../secret.txt"_s << QString() << QByteArray();
        QTest::newRow("dot-dot inside")
            << QString() << u"out/../../secret.txt"_s << QString() << QByteArray();
        QTest::newRow("absolute path")
            << QString() << Environment::dataDirectory() + u"/secret.txt"_s << QString() << QByteArray();
        QTest::newRow("link to a file outside") << QString() << u"leak.txt"_s << QString() << QByteArray();
        QTest::newRow("through a linked folder")
            << QString() << u"linked/secret.txt"_s << QString() << QByteArray();
        QTest::newRow("a folder") << QString() << u"out"_s << QString() << QByteArray();
        QTest::newRow("a folder by dot") << QString() << u"out/."_s << QString() << QByteArray();
        QTest::newRow("missing file") << QString() << u"absent.txt"_s << QString() << QByteArray();
        QTest::newRow("no name") << QString() << QString() << QString() << QByteArray();
        QTest::newRow("empty names") << u""_s << u""_s << QString() << QByteArray();
    }

    void localFile()
    {
        QFETCH(QString, url);
        QFETCH(QString, filename);
        QFETCH(QString, saved);
        QFETCH(QByteArray, content);
        // A file of the same name in the folder is kept as it is.
        QVERIFY(writeFile(chosenFolder() + u"/report.txt"_s, "older report"));

        const auto result = download(fileContent(url, filename, true));
        QCOMPARE(result.ok(), !saved.isEmpty());
        // The files that are always present under m_outside, in sorted order; a refused save must
        // add nothing, not even a partial file.
        QStringList expected{u"chosen/kept.txt"_s, u"chosen/report.txt"_s, u"secret.txt"_s};
        QCOMPARE(readFile(chosenFolder() + u"/report.txt"_s), QByteArray("older report"));
        if (!saved.isEmpty()) {
            QCOMPARE(result.value().filePath(), QDir(chosenFolder()).filePath(saved));
            QCOMPARE(readFile(result.value().filePath()), content);
            // For the user only, as the file may hold what the agent keeps from others.
            QCOMPARE(modeOf(result.value().filePath()), mode_t(0600));
            expected.append(u"chosen/"_s + saved);
            expected.removeDuplicates();
            expected.sort();
        }
        // Compares the complete tree under m_outside, so any stray file written outside the chosen
        // folder also fails.
        QCOMPARE(TestSupport::filesBelow(m_outside->path()), expected);
        QCOMPARE(readFile(m_outside->filePath(u"secret.txt"_s)), QByteArray("secret"));
    }

    void remoteFile_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("saved");      // empty: refused
        QTest::addColumn<QByteArray>("content"); // null: whatever the service answers
        QTest::addColumn<bool>("asksService");

        // A value without a scheme is a name, and the app asks the service's download endpoint for
        // the name's address.
        QTest::newRow("name: address from the service")
            << u"report.txt"_s << u"report.txt"_s << QByteArray("report.txt of agent 101\n") << true;
        // A full http address is fetched as given, without asking the service, and the saved name
        // comes from the last path segment with the query dropped.
        QTest::newRow("web address: fetched directly")
            << u"<service>/files/agents/101/artifacts/direct.txt?x=1"_s << u"direct.txt"_s
            << QByteArray("direct.txt of agent 101\n") << false;
        QTest::newRow("unknown name") << u"absent.txt"_s << QString() << QByteArray() << true;
        QTest::newRow("service gives ftp") << u"ftp-file"_s << QString() << QByteArray() << true;
        QTest::newRow("service gives a local file") << u"file-file"_s << QString() << QByteArray() << true;
        QTest::newRow("address of a folder") << u"folder-address"_s << QString() << QByteArray() << true;
        QTest::newRow("address ending in dot-dot")
            << u"dot-dot-address"_s << QString() << QByteArray() << true;
        // The service answers 404 for the escaped path: an error answer is never saved as the file.
        QTest::newRow("encoded slashes: refused by the service, nothing written")
            << u"encoded-slashes"_s << QString() << QByteArray() << true;
        // "HTTP" in capitals is not taken as a scheme, so the whole value goes to the service as a
        // name, which refuses it.
        QTest::newRow("upper-case scheme is a name")
            << u"HTTP://example.org/x.txt"_s << QString() << QByteArray() << true;
        // The space makes the address invalid, so it is refused before any request reaches the
        // service.
        QTest::newRow("not an address")
            << u"http://exa mple.org/x.txt"_s << QString() << QByteArray() << false;
    }

    void remoteFile()
    {
        QFETCH(QString, url);
        QFETCH(QString, saved);
        QFETCH(QByteArray, content);
        QFETCH(bool, asksService);
        // The base URL is known only at run time, so the rows use a placeholder.
        url.replace(u"<service>"_s, m_service->baseURL().toString());

        // For remote files the name comes from the address; "ignored.txt" never appears among the
        // saved files.
        const auto result = download(fileContent(url, u"ignored.txt"_s, false));
        QCOMPARE(result.ok(), !saved.isEmpty());
        const QString asked = u"/v1/agent/101/download"_s;
        // The service is asked once when a name must be resolved, and not at all for a direct
        // fetch or an invalid address.
        QCOMPARE(m_service->receivedOn(asked).size(), asksService ? 1 : 0);
        // Unlike localFile, this test writes no report.txt into the folder, so a saved report.txt
        // keeps its own name.
        QStringList expected{u"chosen/kept.txt"_s, u"secret.txt"_s};
        if (!saved.isEmpty()) {
            QCOMPARE(result.value().filePath(), QDir(chosenFolder()).filePath(saved));
            if (!content.isNull())
                QCOMPARE(readFile(result.value().filePath()), content);
            expected.append(u"chosen/"_s + saved);
            expected.sort();
        }
        QCOMPARE(TestSupport::filesBelow(m_outside->path()), expected);
    }

    // A saved file never replaces one in the folder, hidden ones included: it takes the next
    // free numbered name. Names that would hide the file or hold control characters are cleaned.
    void savedNames_data()
    {
        QTest::addColumn<bool>("isLocal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("saved"); // empty: refused

        QTest::newRow("free name") << true << u"notes.txt"_s << QStringList() << u"notes.txt"_s;
        QTest::newRow("taken name") << true << u"notes.txt"_s << QStringList{u"notes.txt"_s}
                                    << u"notes (1).txt"_s;
        // Numbers are tried upward from 1 until a free name is found: 1 and 2 are taken here, so 3
        // is used.
        QTest::newRow("numbered names taken too")
            << true << u"notes.txt"_s << QStringList{u"notes.txt"_s, u"notes (1).txt"_s, u"notes (2).txt"_s}
            << u"notes (3).txt"_s;
        QTest::newRow("no extension") << true << u"README"_s << QStringList{u"README"_s} << u"README (1)"_s;
        // The number goes before the first dot, so ".tar.gz" stays whole.
        QTest::newRow("double extension")
            << true << u"logs.tar.gz"_s << QStringList{u"logs.tar.gz"_s} << u"logs (1).tar.gz"_s;
        // The leading dot is stripped, giving "bashrc"; that name is taken, so the file becomes
        // "bashrc (1)" and the user's ".bashrc" is left alone.
        QTest::newRow("dotfile cleaned, its namesake kept")
            << true << u".bashrc"_s << QStringList{u".bashrc"_s, u"bashrc"_s} << u"bashrc (1)"_s;
        QTest::newRow("line break") << true << u"a\nb.txt"_s << QStringList() << u"a_b.txt"_s;
        // The tab and the escape character each become one underscore, while the printable "[31m"
        // stays.
        QTest::newRow("other control characters")
            << true << u"tab\there\x1b[31m.txt"_s << QStringList() << u"tab_here_[31m.txt"_s;
        // A name made only of dots leaves nothing to save under, so the save is refused.
        QTest::newRow("dots only") << true << u"..."_s << QStringList() << QString();
        QTest::newRow("remote, taken name")
            << false << u"report.txt"_s << QStringList{u"report.txt"_s} << u"report (1).txt"_s;
        // The name comes from the address's last segment; after the dot is stripped, "profile" is
        // free, because only ".profile" exists.
        QTest::newRow("remote dotfile") << false << u"<service>/files/agents/101/artifacts/.profile"_s
                                        << QStringList{u".profile"_s} << u"profile"_s;
    }

    void savedNames()
    {
        QFETCH(bool, isLocal);
        QFETCH(QString, name);
        QFETCH(QStringList, existing);
        QFETCH(QString, saved);
        name.replace(u"<service>"_s, m_service->baseURL().toString());
        if (isLocal)
            QVERIFY(writeFile(m_workingDirectory + u"/"_s + name, "new content"));
        for (const QString &file : existing)
            QVERIFY(writeFile(chosenFolder() + u"/"_s + file, "user's " + file.toUtf8()));

        // A local save passes the name as the filename; a remote one passes it as the address with
        // no filename.
        const auto result = download(isLocal ? fileContent({}, name, true) : fileContent(name, {}, false));
        QCOMPARE(result.ok(), !saved.isEmpty());
        QStringList expected{u"kept.txt"_s};
        for (const QString &file : existing) {
            QCOMPARE(readFile(chosenFolder() + u"/"_s + file), "user's " + file.toUtf8());
            expected.append(file);
        }
        if (!saved.isEmpty()) {
            QCOMPARE(result.value().filePath(), QDir(chosenFolder()).filePath(saved));
            if (isLocal)
                QCOMPARE(readFile(result.value().filePath()), QByteArray("new content"));
            else
                QVERIFY(!readFile(result.value().filePath()).isEmpty());
            expected.append(saved);
        }
        expected.sort();
        QCOMPARE(TestSupport::filesBelow(chosenFolder()), expected);
    }

    // A hostile agent swaps, over and over, the file it offers for a link to the user's private
    // key. Every save is either refused or gets the agent's own file, readable by the user only.
    void fileSwappedForALinkIsNeverFollowed()
    {
        const QString key = QDir::homePath() + u"/.ssh/id_ed25519"_s;
        QVERIFY(writeFile(key, "PRIVATE KEY"));
        // Owner-only permissions, so a saved copy that kept the key's bytes would show up here as
        // a leak.
        QVERIFY(QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner));
        QProcess swapper;
        swapper.setWorkingDirectory(m_workingDirectory);
        // The key's path is given to the script as the target of its link.
        swapper.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromLatin1(kSwappingAgent), key});
        QVERIFY(swapper.waitForStarted());
        // Whichever way the test ends, including a failed check, this creates "stop" and waits for
        // the script to exit.
        const auto stop = qScopeGuard([&] {
            writeFile(m_workingDirectory + u"/stop"_s, "");
            swapper.waitForFinished();
        });
        // Waits until the link has appeared at least once, so every save below races against the
        // swap.
        QTRY_VERIFY(QFileInfo(m_workingDirectory + u"/offered.txt"_s).isSymLink());

        // Refused saves are skipped; any save that succeeds must hold the agent's own text with
        // mode 0600, never the key.
        for (int save = 0; save < 12; ++save) {
            const auto result = download(fileContent({}, u"offered.txt"_s, true));
            if (!result)
                continue;
            QCOMPARE(readFile(result.value().filePath()), QByteArray("agent's own file"));
            QCOMPARE(modeOf(result.value().filePath()), mode_t(0600));
        }
        QCOMPARE(readFile(key), QByteArray("PRIVATE KEY"));
    }

    // Two downloads into one folder at once end independently, each with its whole file.
    void concurrentDownloads()
    {
        // All three downloads start before any is awaited, so they run at the same time. The
        // folder "other" does not exist beforehand, and the local save must create it.
        auto first = AgentsManager::shared().downloadChatFile(fileContent(u"report.txt"_s, {}, false),
                                                              chosenFolder(), agent(), m_user);
        auto second = AgentsManager::shared().downloadChatFile(fileContent(u"chart.png"_s, {}, false),
                                                               chosenFolder(), agent(), m_user);
        auto local = AgentsManager::shared().downloadChatFile(
            fileContent({}, u"report.txt"_s, true), m_outside->filePath(u"other"_s), agent(), m_user);
        QVERIFY(TestSupport::await(std::move(first)).ok());
        QVERIFY(TestSupport::await(std::move(second)).ok());
        QVERIFY(TestSupport::await(std::move(local)).ok());
        // The service serves each artifact as "<name> of agent 101" followed by a newline.
        QCOMPARE(readFile(chosenFolder() + u"/report.txt"_s), QByteArray("report.txt of agent 101\n"));
        QCOMPARE(readFile(chosenFolder() + u"/chart.png"_s), QByteArray("chart.png of agent 101\n"));
        QCOMPARE(readFile(m_outside->filePath(u"other/report.txt"_s)), QByteArray("local report"));
        // No numbered copies and no leftover files: each download ended with its own name.
        QCOMPARE(TestSupport::filesBelow(chosenFolder()),
                 (QStringList{u"chart.png"_s, u"kept.txt"_s, u"report.txt"_s}));
    }

    // The screen's command: the toast names the saved file, or says in words why nothing was
    // saved: a full disk, a folder that cannot be written to, or a file the service refused.
    void toastAfterDownload_data()
    {
        QTest::addColumn<QString>("folderState"); // "", "full" or "read-only"
        QTest::addColumn<bool>("isLocal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("isError");

        QTest::newRow("saved") << u""_s << true << u"report.txt"_s << u"Saved as “report (1).txt”"_s << false;
        QTest::newRow("missing local file")
            << u""_s << true << u"absent.txt"_s << u"“absent.txt” was not saved."_s << true;
        QTest::newRow("refused by the service")
            << u""_s << false << u"absent.txt"_s
            << u"“absent.txt” was not saved: the service did not hand over the file."_s << true;
        const QString noSpace = u"“report.txt” was not saved: the disk is full."_s;
        QTest::newRow("full disk, local file") << u"full"_s << true << u"report.txt"_s << noSpace << true;
        QTest::newRow("full disk, remote file") << u"full"_s << false << u"report.txt"_s << noSpace << true;
        const QString readOnly =
            u"“report.txt” was not saved: you have no permission to write to that folder."_s;
        QTest::newRow("read-only folder, local file")
            << u"read-only"_s << true << u"report.txt"_s << readOnly << true;
        QTest::newRow("read-only folder, remote file")
            << u"read-only"_s << false << u"report.txt"_s << readOnly << true;
    }

    void toastAfterDownload()
    {
        QFETCH(QString, folderState);
        QFETCH(bool, isLocal);
        QFETCH(QString, name);
        QFETCH(QString, toast);
        QFETCH(bool, isError);
        // Each row gets its own store and AppState, apart from m_state, so the toast checked
        // belongs to this row alone.
        QTemporaryDir storeDirectory;
        std::unique_ptr<StoreContext> store;
        std::unique_ptr<AppState> state;
        QVERIFY(TestSupport::openStoreAndState(storeDirectory.path(), store, state));
        Translations translations(state.get(), nullptr);
        state->updateUser(m_user);
        state->catalog()->selectAgent(agent());
        std::optional<TestSupport::TinyFileSystem> disk;
        if (!folderState.isEmpty()) {
            // A 64 KiB file system mounted under m_outside; it is filled for "full" and mounted
            // read-only for "read-only".
            disk.emplace(m_outside->filePath(u"disk"_s), 64 * 1024,
                         folderState == u"full"_s ? TestSupport::TinyFileSystem::Access::ReadWrite
                                                  : TestSupport::TinyFileSystem::Access::ReadOnly);
            if (!disk->isMounted())
                QSKIP("mounting a small file system needs root");
            if (folderState == u"full"_s)
                disk->fill();
        }
        const QString folder = disk ? disk->path() : chosenFolder();
        // The older report must survive every row, whether the save went to this folder or failed
        // elsewhere.
        QVERIFY(writeFile(chosenFolder() + u"/report.txt"_s, "older report"));
        QSignalSpy toasts(state.get(), &AppState::toastMessageChanged);

        // A local message is built from the bare name; a remote one is a File message whose url is
        // the name.
        const ChatMessagePtr message =
            isLocal ? ChatMessage::makeLocalFileMessages({name}).first()
                    : ChatFixtures::makeMessage(u"F-1"_s, ChatMessageType::File, 1,
                                                {{"text", "file"}, {"url", name.toStdString()}});
        // The result is reported only through the toast, so the test waits for toastMessageChanged
        // rather than for a return value.
        state->conversation()->downloadFile(QVariant::fromValue(message), QUrl::fromLocalFile(folder));
        // The signal may already have fired before the spy is checked; otherwise the test waits up
        // to 10 s.
        QVERIFY(!toasts.isEmpty() || toasts.wait(10000));
        QCOMPARE(state->toastMessage()->text, toast);
        QCOMPARE(state->toastMessage()->isError, isError);
        QCOMPARE(readFile(chosenFolder() + u"/report.txt"_s), QByteArray("older report"));
        if (disk)
            QCOMPARE(TestSupport::filesBelow(disk->path()),
                     folderState == u"full"_s ? QStringList{u".filler"_s} : QStringList());
    }

    // A folder that is not local, and a message without a file, do nothing.
    void downloadWithoutFolderOrFile()
    {
        QTemporaryDir storeDirectory;
        std::unique_ptr<StoreContext> store;
        std::unique_ptr<AppState> state;
        QVERIFY(TestSupport::openStoreAndState(storeDirectory.path(), store, state));
        state->updateUser(m_user);
        state->catalog()->selectAgent(agent());
        QSignalSpy toasts(state.get(), &AppState::toastMessageChanged);
        const auto local = ChatMessage::makeLocalFileMessages({u"report.txt"_s}).first();
        // A non-local folder and a null message must end without any toast.
        state->conversation()->downloadFile(QVariant::fromValue(local), QUrl(u"https://example.org/"_s));
        state->conversation()->downloadFile(QVariant(), QUrl::fromLocalFile(chosenFolder()));
        // A save that is asked for after them shows the first toast.
        state->conversation()->downloadFile(QVariant::fromValue(local), QUrl::fromLocalFile(chosenFolder()));
        QVERIFY(!toasts.isEmpty() || toasts.wait(10000));
        // Exactly one toast, and not an error: it comes from the third save, so the first two
        // calls produced none.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(state->toastMessage()->isError, false);
    }
};

QTEST_MAIN(TestChatFiles)
#include "tst_chatfiles.moc"
