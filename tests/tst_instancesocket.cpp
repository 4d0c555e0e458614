#include "instancesocket.h"
#include "testsupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Set in a copy of this program started as a second start: the socket name to claim.
static const char *const claimVariable = "VELMORAN_HANDOVER_CLAIM";
static const char *const claimedURL = "velmoran://h?state=race&code=1";

// The second start: claims the socket with a URL; exit status 0 when it handed the URL over,
// 3 when it became the listening instance, 1 when it failed.
static int runSecondStart(const QString &serverName)
{
    InstanceSocket handover(serverName);
    switch (handover.claim(QUrl(QString::fromLatin1(claimedURL)))) {
    case InstanceSocket::Claim::HandedOver:
        return 0;
    case InstanceSocket::Claim::Listening:
        return 3;
    case InstanceSocket::Claim::Refused:
    case InstanceSocket::Claim::Failed:
        break;
    }
    return 1;
}

// The single-instance socket: only well-formed velmoran: URLs of bounded length get through,
// and no write, however long or garbled, stops the running instance from listening.
class TestInstanceSocket : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    std::unique_ptr<InstanceSocket> m_instanceSocket;

    // Writes raw bytes to the running instance and waits until it has closed the connection.
    void writeRaw(const QByteArray &bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(m_instanceSocket->serverName());
        QVERIFY(socket.waitForConnected(2000));
        socket.write(bytes);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 8000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        m_instanceSocket = std::make_unique<InstanceSocket>();
        QVERIFY(m_instanceSocket->serverName().startsWith(m_runtime.path()));
        QVERIFY(m_instanceSocket->listen());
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
                                         QByteArray(InstanceSocket::maxURLLength, 'a')
                                  << false;
    }

    void acceptsOnlyVelmoranURLs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QCOMPARE(InstanceSocket::acceptableURL(bytes).has_value(), accepted);
    }

    void urlFromArgumentsSkipsTheProgramAndOtherArguments()
    {
        QCOMPARE(InstanceSocket::urlFromArguments({QStringLiteral("velmoran:"), QStringLiteral("--x"),
                                                   QStringLiteral("velmoran://h?code=1")}),
                 QUrl(QStringLiteral("velmoran://h?code=1")));
        QCOMPARE(InstanceSocket::urlFromArguments({QStringLiteral("velmoran")}), std::nullopt);
    }

    void deliversAURLFromASecondStart()
    {
        QSignalSpy received(m_instanceSocket.get(), &InstanceSocket::urlReceived);
        const QUrl url(QStringLiteral("velmoran://dev.velmoran.app?state=0a1b&code=c%20d"));
        QVERIFY(InstanceSocket::sendToRunningInstance(url, m_instanceSocket->serverName()));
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
        QSignalSpy received(m_instanceSocket.get(), &InstanceSocket::urlReceived);
        writeRaw(bytes);
        QCOMPARE(received.size(), 0);
        QVERIFY(InstanceSocket::sendToRunningInstance(QUrl(QStringLiteral("velmoran:")),
                                                      m_instanceSocket->serverName()));
        QTRY_COMPARE(received.size(), 1);
    }

    // A request line reaches the receivers, which answer on the connection; a request of
    // another version, or one that is no JSON object with a command, is answered with an error;
    // one beyond the size limit is dropped unanswered.
    void answersRequestsAndRefusesBadOnes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("request") << QByteArray("{\"version\":1,\"command\":\"echo\",\"text\":\"hi\"}\n")
                                 << QString();
        QTest::newRow("other version")
            << QByteArray("{\"version\":2,\"command\":\"echo\"}\n") << u"version"_s;
        QTest::newRow("no version") << QByteArray("{\"command\":\"echo\"}\n") << u"version"_s;
        QTest::newRow("not JSON") << QByteArray("{garbage\n") << u"badRequest"_s;
        QTest::newRow("no command") << QByteArray("{\"version\":1}\n") << u"badRequest"_s;
        QTest::newRow("over-long") << QByteArray("{\"version\":1,\"command\":\"echo\",\"text\":\"") +
                                          QByteArray(InstanceSocket::maxRequestLength, 'a') + "\"}\n"
                                   << u"(none)"_s;
    }

    void answersRequestsAndRefusesBadOnes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        auto echo = connect(m_instanceSocket.get(), &InstanceSocket::requestReceived, this,
                            [](LocalRequest *request) {
                                request->answer({{u"event"_s, u"first"_s}});
                                request->succeed({{u"text"_s, request->body().value(u"text"_s)}});
                            });
        QLocalSocket socket;
        socket.connectToServer(m_instanceSocket->serverName());
        QVERIFY(socket.waitForConnected(2000));
        socket.write(bytes);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 8000);
        disconnect(echo);
        QList<QJsonObject> answers;
        while (socket.canReadLine())
            answers.append(QJsonDocument::fromJson(socket.readLine()).object());
        if (error == u"(none)"_s) {
            QVERIFY(answers.isEmpty());
            return;
        }
        QCOMPARE(answers.last().value(u"version"_s).toInt(), LocalRequest::protocolVersion);
        QCOMPARE(answers.last().value(u"done"_s).toBool(), true);
        if (!error.isEmpty()) {
            QCOMPARE(answers.size(), 1);
            QCOMPARE(answers.last().value(u"ok"_s).toBool(), false);
            QCOMPARE(answers.last().value(u"error"_s).toString(), error);
            return;
        }
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers.first().value(u"event"_s).toString(), u"first"_s);
        QCOMPARE(answers.last().value(u"text"_s).toString(), u"hi"_s);
    }

    // A start that wants what the instance cannot do (a window without a display) is told why.
    void refusedURLTellsTheSecondStartWhy()
    {
        auto refuse = connect(m_instanceSocket.get(), &InstanceSocket::urlReceived, this,
                              [](const QUrl &, LocalRequest *request) {
                                  request->fail(CommandError::Refused, u"no window here"_s);
                              });
        // The second start waits for the answer: it runs in a thread of its own here, while this
        // one's event loop lets the instance answer.
        const auto handOver = [this] {
            QString refusal;
            bool delivered = false;
            std::atomic<bool> finished = false;
            std::thread second([&] {
                delivered = InstanceSocket::sendToRunningInstance(
                    QUrl(u"velmoran:"_s), m_instanceSocket->serverName(), 5000, &refusal);
                finished = true;
            });
            QTest::qWaitFor([&] { return finished.load(); }, 10000);
            second.join();
            return std::pair{delivered, refusal};
        };
        QCOMPARE(handOver(), std::pair(true, u"no window here"_s));
        disconnect(refuse);
        QCOMPARE(handOver(), std::pair(true, QString()));
    }

    // Another user who reaches the socket (here the folder and the socket are opened to all on
    // purpose) is dropped before anything is read: no request arrives and nothing is answered.
    void refusesAnotherUser()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        bool requested = false;
        auto noted = connect(m_instanceSocket.get(), &InstanceSocket::requestReceived, this,
                             [&requested](LocalRequest *request) {
                                 requested = true;
                                 request->succeed();
                             });
        const QString folder = m_runtime.path();
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(m_instanceSocket->serverName()).constData(), 0777) == 0);
        QProcess other;
        other.start(u"setpriv"_s, {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s,
                                   u"/usr/bin/python3"_s, u"-c"_s,
                                   u"import socket, sys\n"
                                   "s = socket.socket(socket.AF_UNIX)\n"
                                   "s.connect(sys.argv[1])\n"
                                   "s.sendall(b'{\"version\":1,\"command\":\"status\"}\\n')\n"
                                   "try:\n"
                                   "    answer = s.recv(4096)\n"
                                   "except ConnectionResetError:\n"
                                   "    answer = b''\n"
                                   "sys.stdout.buffer.write(b'answer:' + answer)\n"_s,
                                   m_instanceSocket->serverName()});
        // The instance answers in this process's event loop, which the wait keeps turning.
        QTRY_COMPARE_WITH_TIMEOUT(other.state(), QProcess::NotRunning, 10000);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        disconnect(noted);
        QVERIFY2(other.exitCode() == 0, other.readAllStandardError().constData());
        QCOMPARE(other.readAllStandardOutput(), QByteArray("answer:"));
        QVERIFY(!requested);
    }

    // Junk connections are counted, not logged one by one: the first gets a line, the rest of
    // the interval one line with their number.
    void warningsAboutDroppedConnectionsAreLimited_data()
    {
        QTest::addColumn<int>("junkCount");
        QTest::addColumn<int>("intervalMs");
        // All within one interval: one line while they arrive.
        QTest::newRow("a minute") << 300 << 60000;
        // Short intervals: the lines' counts add up to every dropped connection.
        QTest::newRow("short interval") << 20 << 200;
    }

    void warningsAboutDroppedConnectionsAreLimited()
    {
        QFETCH(int, junkCount);
        QFETCH(int, intervalMs);
        InstanceSocket handover(m_runtime.path() + u"/junk.socket"_s);
        handover.warningInterval = std::chrono::milliseconds(intervalMs);
        QVERIFY(handover.listen());
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (type == QtWarningMsg && QByteArrayView(context.category) == "velmoran.socket")
                    warnings.append(message);
            });
        const auto reported = [] {
            int count = 0;
            static const QRegularExpression more(u"Dropped (\\d+) more"_s);
            for (const QString &line : std::as_const(warnings)) {
                const QRegularExpressionMatch match = more.match(line);
                count += match.hasMatch() ? match.captured(1).toInt() : 1;
            }
            return count;
        };
        for (int i = 0; i < junkCount; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(handover.serverName());
            QVERIFY(socket->waitForConnected(2000));
            socket->write("file:///etc/passwd\n");
            socket->flush();
            QTRY_COMPARE(handover.droppedConnectionCount(), i + 1);
        }
        const qsizetype linesWhileDropping = warnings.size();
        if (intervalMs == 60000)
            QCOMPARE(linesWhileDropping, 1);
        else
            QTRY_COMPARE_WITH_TIMEOUT(reported(), junkCount, 10000);
        qInstallMessageHandler(previous);
        QVERIFY(handover.isListening());
    }

    void secondServerOnTheSameNameIsRefused()
    {
        InstanceSocket second(m_instanceSocket->serverName());
        QVERIFY(!second.listen());
    }

    void staleSocketFileIsTakenOver()
    {
        const QString name = m_runtime.path() + QStringLiteral("/stale.socket");
        {
            InstanceSocket crashed(name);
            QVERIFY(crashed.listen());
        }
        QFile stale(name);
        QVERIFY(stale.open(QIODevice::WriteOnly)); // a leftover file that nobody listens on
        stale.close();
        InstanceSocket next(name);
        QVERIFY(next.listen());
    }

    // Two starts at the same moment: while the first holds the lock between its probe and its
    // listen, the second waits; once the first listens, the second hands its URL over and ends
    // instead of removing the first one's socket or listening beside it.
    void startsAtTheSameMomentTakeTurns()
    {
        const QString name = m_runtime.path() + QStringLiteral("/race.socket");
        InstanceSocket first(name);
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
    TestInstanceSocket test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_instancesocket.moc"
