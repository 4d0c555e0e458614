#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Leaves a small file behind when the program ends on a fatal signal (segmentation fault, bus
// error, illegal instruction, arithmetic fault, abort), so that the next start can tell the
// user. The handler uses only async-signal-safe calls: the path is prepared beforehand, the
// file holds the time and the signal number, and the signal is then raised again with its
// default action. Nothing of the program's memory is written.
class CrashMarker
{
public:
    struct Report {
        QDateTime time;
        int signal = 0;
    };

    // "crash-marker" in the environment's state directory, next to the logs folder.
    static QString defaultPath();

    // Installs the handlers for the fatal signals, writing to `path`. False when the path is
    // too long or a handler could not be set.
    static bool install(const QString &path);
    // The marker left by the previous start, removed on reading; none when there is none or it
    // is not a marker this program wrote.
    static std::optional<Report> take(const QString &path);

    // "SIGSEGV" and the like, or "signal N".
    static QString signalName(int signal);
};
