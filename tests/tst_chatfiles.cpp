// Saving the files of chat file messages into a chosen folder: local files from the agent's
// working directory, remote ones from the stand-in service, and the names that must never
// reach outside the working directory or the folder.
#include "agentsmanager.h"
#include "appstate.h"
#include "environment.h"
#include "secretvault.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace
{

constexpr qint64 kAgentId = 101;

AgentPtr agent()
{
    Agent::Fields fields;
    fields.id = kAgentId;
    fields.name = u"Weekly Report"_s;
    fields.chatbotChannelId = u"channel-101"_s;
    return Agent::create(fields);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below `directory`, hidden ones included, relative to it.
QStringList filesBelow(const QString &directory)
{
    QStringList files;
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(directory).relativeFilePath(it.next()));
    files.sort();
    return files;
}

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

class TestChatFiles : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DevService> m_service;
    User m_user;
    QString m_workingDirectory;
    // The outside of the folder the user picks: the picked folder is "chosen" in it.
    std::unique_ptr<QTemporaryDir> m_outside;

    QString chosenFolder() const { return m_outside->filePath(u"chosen"_s); }
    QString serviceURL(const QString &path) const { return m_service->baseURL().toString() + path; }

    Result<QFileInfo, QString> download(const ChatBotFileContent &file)
    {
        return TestSupport::await(
            AgentsManager::shared().downloadChatFile(file, chosenFolder(), agent(), m_user));
    }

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
        TestSupport::isolate();
        m_service = TestSupport::startService();
        SecretVault::shared().setKeychainEnabledForTesting(false);
        QVERIFY(TestSupport::await(SecretVault::shared().load()));
        m_user.id = 7;
        m_user.accessToken = u"dev-token-ada"_s;
        m_workingDirectory = AgentsManager::shared().agentDirectory(kAgentId, m_user.id).value();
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
        QDir(m_workingDirectory).removeRecursively();
        QVERIFY(writeFile(m_workingDirectory + u"/report.txt"_s, "local report"));
        QVERIFY(writeFile(m_workingDirectory + u"/out/data.csv"_s, "a,b\n1,2\n"));
        m_outside = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(chosenFolder()));
        // A file the user keeps in the folder, and secrets outside both folders.
        QVERIFY(writeFile(chosenFolder() + u"/kept.txt"_s, "kept"));
        QVERIFY(writeFile(m_outside->filePath(u"secret.txt"_s), "secret"));
        QVERIFY(writeFile(Environment::dataDirectory() + u"/secret.txt"_s, "data secret"));
        QVERIFY(QFile::link(m_outside->filePath(u"secret.txt"_s), m_workingDirectory + u"/leak.txt"_s));
        QVERIFY(QFile::link(m_outside->path(), m_workingDirectory + u"/linked"_s));
        m_service->clearReceived();
    }

    void localFile_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("saved"); // empty: refused
        QTest::addColumn<QByteArray>("content");

        QTest::newRow("file name") << QString() << u"report.txt"_s << u"report.txt"_s
                                   << QByteArray("local report");
        QTest::newRow("address before file name")
            << u"out/data.csv"_s << u"report.txt"_s << u"data.csv"_s << QByteArray("a,b\n1,2\n");
        QTest::newRow("empty address: file name")
            << u""_s << u"report.txt"_s << u"report.txt"_s << QByteArray("local report");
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
        // A file of the same name in the folder is replaced.
        QVERIFY(writeFile(chosenFolder() + u"/report.txt"_s, "older report"));

        const auto result = download(fileContent(url, filename, true));
        QCOMPARE(result.ok(), !saved.isEmpty());
        QStringList expected{u"chosen/kept.txt"_s, u"chosen/report.txt"_s, u"secret.txt"_s};
        if (saved.isEmpty()) {
            QCOMPARE(readFile(chosenFolder() + u"/report.txt"_s), QByteArray("older report"));
        } else {
            QCOMPARE(result.value().filePath(), QDir(chosenFolder()).filePath(saved));
            QCOMPARE(readFile(result.value().filePath()), content);
            expected.append(u"chosen/"_s + saved);
            expected.removeDuplicates();
            expected.sort();
        }
        QCOMPARE(filesBelow(m_outside->path()), expected);
        QCOMPARE(readFile(m_outside->filePath(u"secret.txt"_s)), QByteArray("secret"));
    }

    void remoteFile_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("saved");      // empty: refused
        QTest::addColumn<QByteArray>("content"); // null: whatever the service answers
        QTest::addColumn<bool>("asksService");

        QTest::newRow("name: address from the service")
            << u"report.txt"_s << u"report.txt"_s << QByteArray("report.txt of agent 101\n") << true;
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
        QTest::newRow("upper-case scheme is a name")
            << u"HTTP://example.org/x.txt"_s << QString() << QByteArray() << true;
        QTest::newRow("not an address")
            << u"http://exa mple.org/x.txt"_s << QString() << QByteArray() << false;
    }

    void remoteFile()
    {
        QFETCH(QString, url);
        QFETCH(QString, saved);
        QFETCH(QByteArray, content);
        QFETCH(bool, asksService);
        url.replace(u"<service>"_s, m_service->baseURL().toString());

        const auto result = download(fileContent(url, u"ignored.txt"_s, false));
        QCOMPARE(result.ok(), !saved.isEmpty());
        const QString asked = u"/v1/agent/101/download"_s;
        QCOMPARE(m_service->receivedOn(asked).size(), asksService ? 1 : 0);
        QStringList expected{u"chosen/kept.txt"_s, u"secret.txt"_s};
        if (!saved.isEmpty()) {
            QCOMPARE(result.value().filePath(), QDir(chosenFolder()).filePath(saved));
            if (!content.isNull())
                QCOMPARE(readFile(result.value().filePath()), content);
            expected.append(u"chosen/"_s + saved);
            expected.sort();
        }
        QCOMPARE(filesBelow(m_outside->path()), expected);
    }

    // Two downloads into one folder at once end independently, each with its whole file.
    void concurrentDownloads()
    {
        auto first = AgentsManager::shared().downloadChatFile(fileContent(u"report.txt"_s, {}, false),
                                                              chosenFolder(), agent(), m_user);
        auto second = AgentsManager::shared().downloadChatFile(fileContent(u"chart.png"_s, {}, false),
                                                               chosenFolder(), agent(), m_user);
        auto local = AgentsManager::shared().downloadChatFile(
            fileContent({}, u"report.txt"_s, true), m_outside->filePath(u"other"_s), agent(), m_user);
        QVERIFY(TestSupport::await(std::move(first)).ok());
        QVERIFY(TestSupport::await(std::move(second)).ok());
        QVERIFY(TestSupport::await(std::move(local)).ok());
        QCOMPARE(readFile(chosenFolder() + u"/report.txt"_s), QByteArray("report.txt of agent 101\n"));
        QCOMPARE(readFile(chosenFolder() + u"/chart.png"_s), QByteArray("chart.png of agent 101\n"));
        QCOMPARE(readFile(m_outside->filePath(u"other/report.txt"_s)), QByteArray("local report"));
        QCOMPARE(filesBelow(chosenFolder()), (QStringList{u"chart.png"_s, u"kept.txt"_s, u"report.txt"_s}));
    }

    // The screen's command: the toast tells of a saved file, and only of a saved one.
    void toastAfterDownload()
    {
        QTemporaryDir storeDirectory;
        std::unique_ptr<StoreContext> store;
        std::unique_ptr<AppState> state;
        QVERIFY(TestSupport::openStoreAndState(storeDirectory.path(), store, state));
        state->updateUser(m_user);
        state->selectAgent(agent());
        QSignalSpy toasts(state.get(), &AppState::toastMessageChanged);
        const QUrl folder = QUrl::fromLocalFile(chosenFolder());

        const auto missing = ChatMessage::makeLocalFileMessages({u"absent.txt"_s}).first();
        state->conversation()->downloadFile(QVariant::fromValue(missing), folder, u"Saved"_s);
        const auto local = ChatMessage::makeLocalFileMessages({u"report.txt"_s}).first();
        state->conversation()->downloadFile(QVariant::fromValue(local), folder, u"Saved"_s);
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(state->toastMessage()->text, u"Saved"_s);
        QCOMPARE(state->toastMessage()->isError, false);
        QCOMPARE(readFile(chosenFolder() + u"/report.txt"_s), QByteArray("local report"));

        // A folder that is not local, and a message without a file, do nothing.
        state->conversation()->downloadFile(QVariant::fromValue(local), QUrl(u"https://example.org/"_s), u"Saved"_s);
        state->conversation()->downloadFile(QVariant(), folder, u"Saved"_s);
        QTest::qWait(100);
        QCOMPARE(toasts.size(), 1);
    }
};

QTEST_MAIN(TestChatFiles)
#include "tst_chatfiles.moc"
