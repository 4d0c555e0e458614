// Start-up benchmark: starts the program offscreen against an in-process stand-in service,
// measures the time from process start to its first frame, and its resident memory one second
// after that. Prints the median of several runs.
#include "devservice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

static qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    DevService service;
    service.listen(0);

    QList<qint64> firstFrameMs;
    QList<qint64> rssKiB;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VELMORAN_SERVICE_URL"), service.baseURL().toString());
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmoran.app=true"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran"), {});
        QByteArray output;
        const bool shown = QTest::qWaitFor(
            [&] { return (output += program.readAll()).contains("First frame after"); }, 30000);
        const qint64 elapsed = clock.elapsed();
        if (!shown) {
            std::fprintf(stderr, "run %d: no first frame\n%s\n", run, output.constData());
            return 1;
        }
        QTest::qWait(1000);
        if (program.state() != QProcess::Running) {
            std::fprintf(stderr, "run %d: the program ended after its first frame\n%s\n", run,
                         (output + program.readAll()).constData());
            return 1;
        }
        firstFrameMs.append(elapsed);
        rssKiB.append(residentKiB(program.processId()));
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
    }
    std::sort(firstFrameMs.begin(), firstFrameMs.end());
    std::sort(rssKiB.begin(), rssKiB.end());
    std::printf("start to first frame: median %lld ms (min %lld, max %lld) over %d runs\n",
                firstFrameMs.at(runs / 2), firstFrameMs.first(), firstFrameMs.last(), runs);
    std::printf("resident memory 1 s after first frame: median %lld KiB\n", rssKiB.at(runs / 2));
    return 0;
}
