// Run log throughput: an agent writes 200 MB to its two output streams. The time from launch to
// exit with the output going through the run log is compared with the time the same program
// takes when the shell redirects both streams to a file. While the logged run writes at full
// speed, a 60 Hz timer on the main thread measures how long the event loop is ever held up.
#include "agentprocess.h"
#include "director.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace
{

constexpr qint64 totalBytes = 200LL * 1000 * 1000;

// Writes `total` bytes of UTF-8 text, alternating between the two streams in 64 KiB writes. The
// "mixed" text has a multi-byte character every few bytes, so write borders fall inside them;
// the "ascii" text is what most agents print.
const char *writerScript = R"(
import sys
total = int(sys.argv[1])
if sys.argv[2] == "mixed":
    line = "line caf\u00e9 \u2713 \U0001F600 0123456789 abcdefghijklmnopqrstuvwxyz\n".encode()
else:
    line = b"2026-01-01 12:00:00 INFO step 42 of the agent finished, fetched 17 items\n"
block = (line * (65536 // len(line) + 2))[:65536]
streams = [sys.stdout.buffer, sys.stderr.buffer]
written = 0
i = 0
while written < total:
    n = min(len(block), total - written)
    streams[i % 2].write(block[:n])
    written += n
    i += 1
)";

// The interpreter itself, not a wrapper script found on PATH, so that both runs start alike.
QString pythonExecutable()
{
    QProcess probe;
    probe.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import os, sys; print(os.path.realpath(sys.executable))")});
    probe.waitForFinished();
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

double shellRedirectSeconds(const QString &python, const QString &script, const QString &workload,
                            const QString &logPath)
{
    QElapsedTimer timer;
    timer.start();
    const QString command = QStringLiteral("'%1' -u '%2' %3 %4 > '%5' 2>&1")
                                .arg(python, script)
                                .arg(totalBytes)
                                .arg(workload, logPath);
    QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    return timer.nsecsElapsed() / 1e9;
}

struct LoggedRun {
    double seconds = 0;
    qint64 longestTimerGapMs = 0;
    int ticks = 0;
};

QCoro::Task<LoggedRun> loggedRun(QString python, QString script, QString workload, QString directory)
{
    AgentProcessSettings settings;
    settings.program = python;
    settings.arguments = {QStringLiteral("-u"), script, QString::number(totalBytes), workload};
    settings.workingDirectory = directory;
    settings.environment = QProcessEnvironment::systemEnvironment();
    settings.log = Director::startLog(directory).value();

    LoggedRun result;
    QElapsedTimer sinceTick;
    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frame, &QTimer::timeout, [&] {
        result.longestTimerGapMs = std::max(result.longestTimerGapMs, sinceTick.restart());
        ++result.ticks;
    });

    QElapsedTimer timer;
    timer.start();
    AgentProcess process(settings);
    sinceTick.start();
    frame.start(1000 / 60);
    co_await process.launch();
    co_await process.waitForExit();
    result.seconds = timer.nsecsElapsed() / 1e9;
    co_return result;
}

void measure(const QString &python, const QString &script, const QString &workload, const QTemporaryDir &dir)
{
    const int rounds = 5;
    double bestShell = 1e9, bestLogged = 1e9;
    qint64 worstGap = 0;
    int ticks = 0;
    const QString shellLog = dir.filePath(QStringLiteral("shell.txt"));
    for (int round = 0; round < rounds; ++round) {
        bestShell = std::min(bestShell, shellRedirectSeconds(python, script, workload, shellLog));
        bool done = false;
        loggedRun(python, script, workload, dir.path()).then([&](LoggedRun run) {
            bestLogged = std::min(bestLogged, run.seconds);
            worstGap = std::max(worstGap, run.longestTimerGapMs);
            ticks += run.ticks;
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const qint64 logSize = QFileInfo(Director::logPath(dir.path())).size();
    std::printf("%s text, %lld bytes (shell file %lld, run log %lld incl. time line)\n", qPrintable(workload),
                totalBytes, QFileInfo(shellLog).size(), logSize);
    std::printf("  shell redirect, best of %d: %.3f s\n", rounds, bestShell);
    std::printf("  run log, best of %d:        %.3f s\n", rounds, bestLogged);
    std::printf("  ratio: %.2f (target <= 1.5)\n", bestLogged / bestShell);
    std::printf("  60 Hz timer during logged runs: %d ticks, longest gap %lld ms\n", ticks, worstGap);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("writer.py"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(writerScript) < 0)
        return 1;
    file.close();
    const QString python = pythonExecutable();
    for (const QString &workload : {QStringLiteral("ascii"), QStringLiteral("mixed")})
        measure(python, script, workload, dir);
    return 0;
}
