#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QFile;

// Copies a run log to standard output: what it holds, and while following also what is added
// to it later (a short poll, as tail -f does where it cannot be told). A run announces its log
// before the agent's process has made it: the file is opened once it exists. The log lies in the
// agent's folder, where agent code may put anything in its place: it is opened once, relative to
// that folder, never through a link and only as a regular file, and at most Director::defaultMaxSize of it
// are read, the newest part of a longer log. On a terminal, the output's control characters are
// shown escaped (see TerminalText); in JSON each piece read is one object.
class LogFollower
{
public:
    LogFollower(const QString &path, bool json);
    ~LogFollower();

    // 0 when the log is open, otherwise the system's error number (ENOENT while it is not there).
    int open();
    // Follows the log; `failed` gets the error number when it cannot be read.
    void start(std::function<void(int)> failed);
    // Writes what the log holds beyond what was read, up to its end as it is now; `last` writes
    // out a character left incomplete at the end as well.
    void readOn(bool last = false);
    // The bytes from where reading stopped to the end of the log as it is now.
    QByteArray readToEnd();

    // Why the run log `path` is not read, for the system's error number `error`.
    static QString unreadableText(const QString &path, int error);

private:
    void write(const QByteArray &bytes, bool last);

    QString m_path;
    bool m_json;
    bool m_terminal;
    std::unique_ptr<QFile> m_file;
    QByteArray m_pending;
    std::function<void(int)> m_failed;
    QTimer m_poll;
};
