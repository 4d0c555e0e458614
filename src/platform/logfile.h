#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The program's log files: one per start in one directory, each at most `maxBytes` long (a
// start that writes more continues in a new file), and only the newest `maxFiles` kept. Lines
// are handed over without waiting and written by a thread of the file's own, so a slow or full
// disk never holds up the caller; when the queue is full, lines are dropped and counted.
class LogFile
{
public:
    struct Limits {
        int maxFiles;
        qint64 maxBytes;
    };
    // The newest 10 files, each at most 10 MB.
    static constexpr Limits defaultLimits{10, 10 * 1024 * 1024};

    // The log directory of the environment in force: "Velmoran/logs" or "Velmoran-Dev/logs" in
    // the user's state directory ($XDG_STATE_HOME, or ~/.local/state).
    static QString defaultDirectory();
    // The user's state directory.
    static QString stateDirectory();

    explicit LogFile(QString directory, Limits limits = defaultLimits);
    // Writes what is queued, then closes the file.
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    // Creates the directory, removes the oldest files beyond the limit, and starts the new file
    // and its writer. False, with errorString(), when the directory or file cannot be written.
    bool open();
    QString errorString() const { return m_error; }
    QString directory() const { return m_directory; }
    // Called once, on the writer thread, when a write fails (full disk); the file then takes
    // no more lines.
    void setWriteFailureHandler(std::function<void(const QString &)> handler);

    // Queues one line (a line break is added); any thread. Nothing happens before open()
    // succeeded or after a write failed.
    void append(const QByteArray &line);
    // Waits until every line queued so far is written.
    void flush();

    // File names of this program's logs in `directory`, oldest first.
    static QStringList logFileNames(const QString &directory);

private:
    bool startFile();
    void removeOldest();
    void writeLoop();
    bool writeLine(const QByteArray &line);

    const QString m_directory;
    const Limits m_limits;
    QString m_error;
    QString m_baseName;
    int m_part = 0;
    int m_fd = -1;
    qint64 m_written = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::deque<QByteArray> m_queue;
    qint64 m_queuedBytes = 0;
    qint64 m_dropped = 0;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_failed = false;
    std::function<void(const QString &)> m_onWriteFailure;
    std::thread m_writer;
};
