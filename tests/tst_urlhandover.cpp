#include "testsupport.h"
#include "urlhandover.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

// Set in a copy of this program started as a second start: the socket name to claim.
static const char *const claimVariable = "VELMORAN_HANDOVER_CLAIM";
static const char *const claimedURL = "velmoran://h?state=race&code=1";

// The second start: claims the socket with a URL; exit status 0 when it handed the URL over,
// 3 when it became the listening instance, 1 when it failed.
static int runSecondStart(const QString &serverName)
{
    UrlHandover handover(serverName);
    switch (handover.claim(QUrl(QString::fromLatin1(claimedURL)))) {
    case UrlHandover::Claim::HandedOver:
        return 0;
    case UrlHandover::Claim::Listening:
        return 3;
    case UrlHandover::Claim::Failed:
        break;
    }
    return 1;
}

// The single-instance socket: only well-formed velmoran: URLs of bounded length get through,
// and no write, however long or garbled, stops the running instance from listening.
class TestUrlHandover : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    std::unique_ptr<UrlHandover> m_handover;

    // Writes raw bytes to the running instance and waits until it has closed the connection.
    void writeRaw(const QByteArray &bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(m_handover->serverName());
        QVERIFY(socket.waitForConnected(2000));
        socket.write(bytes);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 8000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        m_handover = std::make_unique<UrlHandover>();
        QVERIFY(m_handover->serverName().startsWith(m_runtime.path()));
        QVERIFY(m_handover->listen());
    }

    void acceptsOnlyVelmoranURLs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("callback") << QByteArray("velmoran://dev.velmoran.app?state=ab&code=cd") << true;
        QTest::newRow("bare scheme") << QByteArray("velmoran:") << true;
        QTest::newRow("other scheme") << QByteArray("https://dev.velmoran.app?state=ab&code=cd") << false;
        QTest::newRow("no scheme") << QByteArray("dev.velmoran.app?state=ab") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("control character") << QByteArray("velmoran://h?state=a\x01&code=b") << false;
        QTest::newRow("invalid UTF-8") << QByteArray("velmoran://h?state=\xff\xfe") << false;
        QTest::newRow("malformed") << QByteArray("velmoran://[::1?state=a") << false;
        QTest::newRow("too long") << QByteArray("velmoran://h?state=") +
                                         QByteArray(UrlHandover::maxURLLength, 'a')
                                  << false;
    }

    void acceptsOnlyVelmoranURLs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QCOMPARE(UrlHandover::acceptableURL(bytes).has_value(), accepted);
    }

    void urlFromArgumentsSkipsTheProgramAndOtherArguments()
    {
        QCOMPARE(UrlHandover::urlFromArguments({QStringLiteral("velmoran:"), QStringLiteral("--x"),
                                                QStringLiteral("velmoran://h?code=1")}),
                 QUrl(QStringLiteral("velmoran://h?code=1")));
        QCOMPARE(UrlHandover::urlFromArguments({QStringLiteral("velmoran")}), std::nullopt);
    }

    void deliversAURLFromASecondStart()
    {
        QSignalSpy received(m_handover.get(), &UrlHandover::urlReceived);
        const QUrl url(QStringLiteral("velmoran://dev.velmoran.app?state=0a1b&code=c%20d"));
        QVERIFY(UrlHandover::sendToRunningInstance(url, m_handover->serverName()));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toUrl(), url);
    }

    void dropsGarbageAndHugeWritesAndKeepsListening_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("random bytes") << QByteArray("\x00\x13\xff garbage \x7f\n", 15);
        QTest::newRow("other scheme") << QByteArray("file:///etc/passwd\n");
        QTest::newRow("huge write without line end") << QByteArray(4 * 1024 * 1024, 'v');
        QTest::newRow("huge URL") << QByteArray("velmoran://h?state=") + QByteArray(1024 * 1024, 'a') + '\n';
        QTest::newRow("no line end, then silence") << QByteArray("velmoran://h?state=a&code=b");
    }

    void dropsGarbageAndHugeWritesAndKeepsListening()
    {
        QFETCH(QByteArray, bytes);
        QSignalSpy received(m_handover.get(), &UrlHandover::urlReceived);
        writeRaw(bytes);
        QCOMPARE(received.size(), 0);
        QVERIFY(
            UrlHandover::sendToRunningInstance(QUrl(QStringLiteral("velmoran:")), m_handover->serverName()));
        QTRY_COMPARE(received.size(), 1);
    }

    void secondServerOnTheSameNameIsRefused()
    {
        UrlHandover second(m_handover->serverName());
        QVERIFY(!second.listen());
    }

    void staleSocketFileIsTakenOver()
    {
        const QString name = m_runtime.path() + QStringLiteral("/stale.socket");
        {
            UrlHandover crashed(name);
            QVERIFY(crashed.listen());
        }
        QFile stale(name);
        QVERIFY(stale.open(QIODevice::WriteOnly)); // a leftover file that nobody listens on
        stale.close();
        UrlHandover next(name);
        QVERIFY(next.listen());
    }

    // Two starts at the same moment: while the first holds the lock between its probe and its
    // listen, the second waits; once the first listens, the second hands its URL over and ends
    // instead of removing the first one's socket or listening beside it.
    void startsAtTheSameMomentTakeTurns()
    {
        const QString name = m_runtime.path() + QStringLiteral("/race.socket");
        UrlHandover first(name);
        QLockFile firstClaiming(first.lockFilePath());
        QVERIFY(firstClaiming.tryLock(0));

        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(claimVariable), name);
        second.setProcessEnvironment(environment);
        second.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(second.waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(second.state(), QProcess::Running);
        QVERIFY(!QFileInfo::exists(name));

        // The first start listens now, then lets go of the lock.
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(server.listen(name));
        firstClaiming.unlock();
        QVERIFY(server.waitForNewConnection(10000));
        QLocalSocket *connection = server.nextPendingConnection();
        QTRY_VERIFY(connection->canReadLine() || connection->state() != QLocalSocket::ConnectedState);
        QCOMPARE(connection->readLine(), QByteArray(claimedURL) + '\n');
        // As the program's own listener does once it has the URL.
        connection->disconnectFromServer();
        // It may have ended already while the event loop ran (waitForFinished() is false then).
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 10000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(server.isListening());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(claimVariable))
        return runSecondStart(qEnvironmentVariable(claimVariable));
    TestUrlHandover test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_urlhandover.moc"
