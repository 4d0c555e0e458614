#pragma once

#include "logfile.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

// Where the program's log messages go, for the life of the object. Debug messages are off
// unless `verbose` (QT_LOGGING_RULES still decides over both). The terminal (standard error)
// shows warnings and errors, plus info and debug messages when verbose or QT_LOGGING_RULES is
// set; the log file takes info and above. Secrets are removed from every line (LogRedactor), and in the file the
// signed-in user appears by id. When the file cannot be written, its lines go to the terminal
// instead, and the terminal is told so once. One instance at a time; any thread may log.
class LogSink
{
public:
    // How many of the newest warning and error lines are kept for the diagnostics text.
    static constexpr int recentWarningCount = 20;

    explicit LogSink(bool verbose, FILE *terminal = stderr);
    ~LogSink();
    LogSink(const LogSink &) = delete;
    LogSink &operator=(const LogSink &) = delete;

    static LogSink *instance();

    // Starts the log file of this start in `directory`; false (and the lines go to the
    // terminal) when it cannot be written.
    bool openFile(const QString &directory, LogFile::Limits limits = LogFile::defaultLimits);
    QString directory() const { return m_directory; }
    // The newest warning and error lines, in the file's form, oldest first.
    QStringList recentWarnings() const;
    // Waits until the lines logged so far are in the file.
    void flush();

    // The file form of a message: UTC time, level, category and the redacted text on one line
    // (further lines of the text indented).
    static QString fileLine(QtMsgType type, const char *category, const QString &message);

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void write(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void writeTerminal(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void sayFileUnavailable(const QString &reason);
    QString writeFailure() const;

    const bool m_verbose;
    const bool m_rulesFromEnvironment;
    FILE *const m_terminal;
    QtMessageHandler m_previousHandler = nullptr;
    std::unique_ptr<LogFile> m_file;
    QString m_directory;
    QStringList m_recentWarnings;
    bool m_unavailableSaid = false;
    std::atomic<bool> m_writeFailed = false;
    mutable std::mutex m_failureMutex;
    QString m_writeFailure;
};
