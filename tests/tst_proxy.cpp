// The system proxy: HTTP requests, downloads and the chat WebSocket go through the proxy that
// "http_proxy" names, here a small tunnelling proxy on loopback that forwards to the stand-in
// service; addresses on loopback never do, whatever the configuration says.
#include "apimanager.h"
#include "chatbot.h"
#include "chatfixtures.h"
#include "chathub.h"
#include "chatmessagepublisher.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

// An HTTP proxy that serves CONNECT tunnels and plain requests in absolute form. Whatever host
// a request names, it is forwarded to the same port on 127.0.0.1, so that a made-up host name
// reaches the stand-in service. Records the first line of every request it got.
class TunnelProxy : public QObject
{
    Q_OBJECT

public:
    QStringList requestLines;

    quint16 listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                serve(client);
        });
        return m_server.listen(QHostAddress::LocalHost) ? m_server.serverPort() : 0;
    }

private:
    // Reads the request head; from then on the connection belongs to forward().
    void serve(QTcpSocket *client)
    {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        auto reading = std::make_shared<QMetaObject::Connection>();
        *reading = connect(client, &QTcpSocket::readyRead, this, [this, client, reading] {
            const QByteArray head = client->peek(client->bytesAvailable());
            if (!head.contains("\r\n\r\n"))
                return;
            disconnect(*reading);
            forward(client, client->readAll());
        });
    }

    void forward(QTcpSocket *client, QByteArray request)
    {
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        if (line.size() != 3)
            return client->abort();
        requestLines.append(QString::fromLatin1(line[0] + ' ' + line[1]));
        const bool tunnel = line[0] == "CONNECT";
        const QUrl target =
            tunnel ? QUrl(u"//"_s + QString::fromLatin1(line[1])) : QUrl(QString::fromLatin1(line[1]));
        if (!tunnel) {
            // Origin form for the server: the path and query only.
            const QByteArray path =
                target.path(QUrl::FullyEncoded).toLatin1() +
                (target.hasQuery() ? "?" + target.query(QUrl::FullyEncoded).toLatin1() : "");
            request = line[0] + ' ' + path + ' ' + line[2] + request.mid(request.indexOf("\r\n"));
        }
        auto *upstream = new QTcpSocket(client);
        connect(upstream, &QTcpSocket::connected, this, [client, upstream, tunnel, request] {
            if (tunnel)
                client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            else
                upstream->write(request);
            if (client->bytesAvailable() > 0)
                upstream->write(client->readAll());
        });
        connect(upstream, &QTcpSocket::readyRead, client,
                [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(client->readAll());
        });
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        upstream->connectToHost(QHostAddress::LocalHost, quint16(target.port()));
    }

    QTcpServer m_server;
};

class TestProxy : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DevService> m_service;
    TunnelProxy m_proxy;
    quint16 m_proxyPort = 0;

    // A base URL whose host only the proxy can reach.
    QUrl proxiedBase() const { return QUrl(u"http://velmoran-proxied.test:%1"_s.arg(m_service->port())); }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
        m_proxyPort = m_proxy.listen();
        QVERIFY(m_proxyPort != 0);
        qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(m_proxyPort));
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
    }

    void httpRequestsAndDownloadsGoThroughTheProxy()
    {
        APIManager api(proxiedBase(), proxiedBase(), u"velmoran-test"_s);
        const auto bootstrap = TestSupport::await(api.requestBootstrap());
        QVERIFY2(bootstrap.ok(), bootstrap.ok() ? "" : qPrintable(bootstrap.error().description()));
        // A manager of its own, so that the download opens a connection of its own.
        APIManager downloads(proxiedBase(), proxiedBase(), u"velmoran-test"_s);
        QTemporaryDir directory;
        QUrl package = proxiedBase();
        package.setPath(u"/packages/modules.zip"_s);
        const auto downloaded =
            TestSupport::await(api.download(package, directory.filePath(u"modules.zip"_s)));
        QVERIFY(downloaded.ok());
        QVERIFY(QFileInfo(directory.filePath(u"modules.zip"_s)).size() > 0);
        // The made-up host is reachable only through the proxy; a request that reuses an open
        // proxy connection is not seen as a request line of its own.
        const QString host = u"velmoran-proxied.test:%1"_s.arg(m_service->port());
        QVERIFY2(m_proxy.requestLines.contains(u"GET http://"_s + host + u"/v1/app/bootstrap"_s),
                 qPrintable(m_proxy.requestLines.join(u", "_s)));
    }

    void chatSocketTunnelsThroughTheProxy()
    {
        qputenv("VELMORAN_SERVICE_URL", proxiedBase().toString().toUtf8());
        ChatMessagePublisher channel;
        ChatBot bot;
        bot.connect(makeAgent(501, {}, u"chan-501"_s), signedInUser(), &channel);
        QVERIFY(QTest::qWaitFor([&] { return bot.isConnected(); }, 5000));
        QVERIFY(QTest::qWaitFor(
            [&] { return ChatHub::of(*m_service)->openUserConnections(u"chan-501"_s) == 1; }, 5000));
        QVERIFY2(m_proxy.requestLines.contains(u"CONNECT velmoran-proxied.test:%1"_s.arg(m_service->port())),
                 qPrintable(m_proxy.requestLines.join(u", "_s)));
        bot.close();
        qputenv("VELMORAN_SERVICE_URL", m_service->baseURL().toString().toUtf8());
    }

    // A proxy that does not even listen is never asked about the service on loopback.
    void loopbackIsNeverProxied()
    {
        qputenv("http_proxy", "http://127.0.0.1:9");
        const int before = int(m_proxy.requestLines.size());
        APIManager api(m_service->baseURL(), m_service->baseURL(), u"velmoran-test"_s);
        QVERIFY(TestSupport::await(api.requestBootstrap()).ok());
        ChatMessagePublisher channel;
        ChatBot bot;
        bot.connect(makeAgent(501, {}, u"chan-501"_s), signedInUser(), &channel);
        QVERIFY(QTest::qWaitFor([&] { return bot.isConnected(); }, 5000));
        QCOMPARE(int(m_proxy.requestLines.size()), before);
        bot.close();
        qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(m_proxyPort));
    }
};

QTEST_GUILESS_MAIN(TestProxy)
#include "tst_proxy.moc"
