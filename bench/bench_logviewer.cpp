// Opening the log viewer on a 1 GB run log: the time until its last lines are there to draw and
// the time to load each earlier slice. The log is written into the temporary folder first and
// removed at the end. Usage: bench_logviewer [megabytes] (default 1024).
#include "logviewermodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? std::atoll(argv[1]) : 1024;
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("director_log.txt"));
    {
        QFile log(path);
        if (!log.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        QByteArray block;
        qint64 line = 0;
        while (block.size() < 1024 * 1024)
            block +=
                "2026-12-13 03:00:00 step " + QByteArray::number(++line) + " of the agent's work, all fine\n";
        for (qint64 written = 0; written < megabytes * 1024 * 1024; written += block.size()) {
            if (log.write(block) != block.size()) {
                std::fprintf(stderr, "disk full\n");
                return 1;
            }
        }
    }
    std::printf("log size: %lld MiB\n", QFile(path).size() / (1024 * 1024));

    QList<double> openMs;
    QList<double> earlierMs;
    for (int round = 0; round < 10; ++round) {
        LogViewerModel model;
        QElapsedTimer timer;
        timer.start();
        model.setFilePath(path);
        const bool shown = model.rowCount() > 0;
        openMs.append(timer.nsecsElapsed() / 1e6);
        if (!shown) {
            std::fprintf(stderr, "no lines shown\n");
            return 1;
        }
        for (int step = 0; step < 10; ++step) {
            timer.restart();
            model.loadEarlier();
            earlierMs.append(timer.nsecsElapsed() / 1e6);
        }
    }
    std::sort(openMs.begin(), openMs.end());
    std::sort(earlierMs.begin(), earlierMs.end());
    std::printf("last lines ready: median %.2f ms, worst %.2f ms (target <= 100 ms)\n",
                openMs.at(openMs.size() / 2), openMs.last());
    std::printf("each earlier slice (%lld KiB): median %.2f ms, worst %.2f ms\n",
                LogViewerModel::sliceBytes / 1024, earlierMs.at(earlierMs.size() / 2), earlierMs.last());
    QFile::remove(path);
    return 0;
}
