// Downloading 200 MB on loopback with APIManager::download, against `curl` fetching the same
// body in the same run, from a minimal HTTP server on a thread of its own that sends the body
// from memory (fast enough not to be what is measured). Prints the best of three runs of each
// and their ratio, the longest time the main thread went without serving its event loop during
// the downloads, and the peak resident memory (the body must never be held whole).
// `bench_download contention` runs the same while other processes keep the disk busy writing
// large files and flushing them, so that the client's writes wait: its memory must not grow with
// what it has received but not yet written.
#include "apimanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr qint64 kTotalBytes = 200ll * 1024 * 1024;
constexpr qint64 kBlockBytes = 1 << 20;
// The server keeps at most this much queued on a connection.
constexpr qint64 kQueuedBytes = 8 * kBlockBytes;
constexpr int kRounds = 5;
constexpr int kDiskWriters = 2;

QByteArray makeBlock()
{
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 2654435761u >> 24);
    return block;
}

// Answers every request on the connection's first request line with the whole body, then
// closes the connection.
void serve(QTcpSocket *socket, const QByteArray &block)
{
    auto request = std::make_shared<QByteArray>();
    auto sent = std::make_shared<qint64>(-1);
    const auto pump = [socket, block, sent] {
        while (*sent >= 0 && *sent < kTotalBytes && socket->bytesToWrite() < kQueuedBytes) {
            socket->write(block);
            *sent += block.size();
        }
        if (*sent >= kTotalBytes && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request, sent, pump] {
        request->append(socket->readAll());
        if (*sent >= 0 || !request->contains("\r\n\r\n"))
            return;
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                      QByteArray::number(kTotalBytes) + "\r\nConnection: close\r\n\r\n");
        *sent = 0;
        pump();
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

// Seconds one run takes, or a negative value when it failed.
double timed(const std::function<bool()> &run)
{
    QElapsedTimer timer;
    timer.start();
    return run() ? timer.nsecsElapsed() / 1e9 : -1;
}

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

long peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Processes that write 1 GiB files into `folder` and flush them, over and over, until ended.
std::vector<std::unique_ptr<QProcess>> startDiskWriters(const QString &folder)
{
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kDiskWriters; ++i) {
        auto writer = std::make_unique<QProcess>();
        // A group of its own, so that ending it ends the `dd` it runs as well.
        writer->setChildProcessModifier([] { setpgid(0, 0); });
        const QString file = QStringLiteral("%1/contention-%2.bin").arg(folder).arg(i);
        writer->start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("while :; do dd if=/dev/zero of=\"$0\" bs=4M count=256 conv=fdatasync "
                                      "2>/dev/null; done"),
                       file});
        writers.push_back(std::move(writer));
    }
    return writers;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QByteArray block = makeBlock();

    QThread serverThread;
    serverThread.start();
    QTcpServer *server = nullptr;
    QObject context;
    context.moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        &context,
        [&] {
            server = new QTcpServer;
            QObject::connect(server, &QTcpServer::newConnection, server, [&] {
                while (QTcpSocket *socket = server->nextPendingConnection())
                    serve(socket, block);
            });
            server->listen(QHostAddress::LocalHost, 0);
        },
        Qt::BlockingQueuedConnection);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/payload.bin").arg(server->serverPort()));
    const QString target = work.filePath(QStringLiteral("received.bin"));

    const auto curlInto = [&](const QString &file) {
        return QProcess::execute(QStringLiteral("curl"),
                                 {QStringLiteral("-s"), QStringLiteral("-o"), file, url.toString()}) == 0;
    };
    const long peakBefore = peakResidentMegabytes();
    const bool contention = argc > 1 && qstrcmp(argv[1], "contention") == 0;
    std::vector<std::unique_ptr<QProcess>> diskWriters;
    if (contention)
        diskWriters = startDiskWriters(work.path());

    // The main thread's heartbeat while the client downloads.
    // The same gap in the thread's CPU time leaves out the time the thread merely waited for a
    // core that other processes held.
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 lastCpu = 0;
    qint64 longestGap = 0;
    qint64 longestCpuGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        longestGap = std::max(longestGap, now - lastTick);
        longestCpuGap = std::max(longestCpuGap, cpu - lastCpu);
        lastTick = now;
        lastCpu = cpu;
    });

    APIManager api(url, url, QStringLiteral("bench"));
    const auto download = [&] {
        bool ok = false;
        QEventLoop loop;
        clock.start();
        lastTick = 0;
        lastCpu = threadCpuNs();
        heartbeat.start(2);
        api.download(url, target).then([&](Result<Success, APIError> result) {
            ok = result.ok();
            loop.quit();
        });
        loop.exec();
        heartbeat.stop();
        return ok && QFile(target).size() == kTotalBytes;
    };

    // Rounds alternate between the client and curl, so that both meet the same load of a shared
    // machine; the best run of each counts.
    double curlSeconds = 1e9;
    double curlNullSeconds = 1e9;
    double ourSeconds = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double ours = timed(download);
        const double curl = timed([&] { return curlInto(target) && QFile(target).size() == kTotalBytes; });
        const double curlNull = timed([&] { return curlInto(QStringLiteral("/dev/null")); });
        if (ours < 0 || curl < 0 || curlNull < 0)
            return 1;
        ourSeconds = std::min(ourSeconds, ours);
        curlSeconds = std::min(curlSeconds, curl);
        curlNullSeconds = std::min(curlNullSeconds, curlNull);
    }
    for (const auto &writer : diskWriters) {
        ::kill(-pid_t(writer->processId()), SIGKILL);
        writer->waitForFinished();
    }
    if (contention)
        std::printf("with %d processes writing and flushing 1 GiB files beside the download\n", kDiskWriters);
    std::printf(
        "curl into a file:        %.3f s (%.0f MB/s)\ncurl into /dev/null:     %.3f s (%.0f MB/s)\n"
        "APIManager::download:    %.3f s (%.0f MB/s)\nratio to curl:           %.2f (target <= 1.20)\n"
        "longest main-thread gap: %.1f ms (in its CPU time: %.1f ms)\n"
        "peak memory before/after: %ld MB / %ld MB\n",
        curlSeconds, 200 / curlSeconds, curlNullSeconds, 200 / curlNullSeconds, ourSeconds, 200 / ourSeconds,
        ourSeconds / curlSeconds, longestGap / 1e6, longestCpuGap / 1e6, peakBefore, peakResidentMegabytes());

    QMetaObject::invokeMethod(
        &context, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
