// Downloading 200 MB from the stand-in service on loopback with APIManager::download, against
// `curl` fetching the same file in the same run. Prints the best of three runs of each, their
// ratio, and the peak resident memory of this process (the body must never be held whole).
#include "apimanager.h"
#include "devservice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace
{

constexpr qint64 kTotalBytes = 200ll * 1024 * 1024;

bool makeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 2654435761u >> 24);
    for (qint64 written = 0; written < kTotalBytes; written += block.size())
        file.write(block);
    return true;
}

double bestOfThree(const std::function<bool()> &run)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run())
            return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

long peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("payload.bin"));
    if (!makeFile(source))
        return 1;

    // The service answers from a thread of its own so that curl, run blocking, is served too.
    QThread serverThread;
    serverThread.start();
    DevService *service = nullptr;
    QObject context;
    context.moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        &context,
        [&] {
            service = new DevService;
            service->addRoute("GET", QStringLiteral("/bench/payload"),
                              [source](const DevRequest &, const auto &) {
                                  DevResponse response;
                                  response.filePath = source;
                                  response.contentType = "application/octet-stream";
                                  return response;
                              });
            service->listen(0);
        },
        Qt::BlockingQueuedConnection);
    QUrl url = service->baseURL();
    url.setPath(QStringLiteral("/bench/payload"));
    const QString target = work.filePath(QStringLiteral("received.bin"));

    const double curlSeconds = bestOfThree([&] {
        return QProcess::execute(QStringLiteral("curl"),
                                 {QStringLiteral("-s"), QStringLiteral("-o"), target, url.toString()}) == 0 &&
               QFile(target).size() == kTotalBytes;
    });
    const long peakBefore = peakResidentMegabytes();
    APIManager api(url, url, QStringLiteral("bench"));
    const double ourSeconds = bestOfThree([&] {
        bool ok = false;
        QEventLoop loop;
        api.download(url, target).then([&](Result<Success, APIError> result) {
            ok = result.ok();
            loop.quit();
        });
        loop.exec();
        return ok && QFile(target).size() == kTotalBytes;
    });
    std::printf(
        "curl:                    %.3f s\nAPIManager::download:    %.3f s\nratio:                   %.2f "
        "(target <= 1.20)\npeak memory before/after: %ld MB / %ld MB\n",
        curlSeconds, ourSeconds, ourSeconds / curlSeconds, peakBefore, peakResidentMegabytes());

    QMetaObject::invokeMethod(
        &context, [&] { delete service; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return ourSeconds > 0 && curlSeconds > 0 ? 0 : 1;
}
