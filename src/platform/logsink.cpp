/*
 * Routes Qt log messages. The constructor sets category filter rules, installs handleMessage() and
 * registers itself as currentSink; the destructor restores the previous handler. Each message
 * reaches write() under sinkMutex. Debug messages go only to the terminal. Other messages are
 * redacted, with e-mail replaced, timestamped and appended to the LogFile, and warnings and worse
 * are kept in a short recent list. When the file cannot be opened or a write fails, the file is
 * dropped, one notice is printed, and its lines go to the terminal.
 */
#include "logsink.h"

#include "enumtexts.h"
#include "logredactor.h"

#include <QDateTime>
#include <QLoggingCategory>

namespace
{
// Held while a message is written, and while the sink comes and goes.
std::mutex sinkMutex;
// Read and changed only under sinkMutex.
LogSink *currentSink = nullptr;
// Set while this thread writes a message: a message logged by the writing itself goes
// straight to standard error instead of coming back in.
thread_local bool writing = false;

const char *levelName(QtMsgType type)
{
    static constexpr auto names = EnumTexts::table<QtMsgType>({{QtDebugMsg, "debug"},
                                                               {QtInfoMsg, "info"},
                                                               {QtWarningMsg, "warning"},
                                                               {QtCriticalMsg, "critical"},
                                                               {QtFatalMsg, "fatal"}});
    const auto entry = EnumTexts::entryOf(names, type);
    return entry ? entry->text : "unknown";
}
} // namespace

LogSink::LogSink(bool verbose, FILE *terminal)
    : m_verbose(verbose)
    , m_rulesFromEnvironment(!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
    , m_terminal(terminal)
{
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("velmoran.*.debug=true\ndefault.debug=true")
                                             : QStringLiteral("*.debug=false"));
    std::lock_guard lock(sinkMutex);
    currentSink = this;
    // Installed under the lock, so a message on another thread never finds the handler without
    // currentSink.
    m_previousHandler = qInstallMessageHandler(&LogSink::handleMessage);
}

LogSink::~LogSink()
{
    {
        std::lock_guard lock(sinkMutex);
        // Done under the same lock, so a message being written finishes before the sink goes away.
        qInstallMessageHandler(m_previousHandler);
        currentSink = nullptr;
    }
    QLoggingCategory::setFilterRules(QString());
    // LogFile's destructor writes out its queue before closing.
    m_file.reset();
}

LogSink *LogSink::instance()
{
    std::lock_guard lock(sinkMutex);
    return currentSink;
}

bool LogSink::openFile(const QString &directory, LogFile::Limits limits)
{
    auto file = std::make_unique<LogFile>(directory, limits);
    // Opened outside sinkMutex; messages logged meanwhile still go to the terminal, since m_file
    // is still empty.
    const bool opened = file->open();
    std::lock_guard lock(sinkMutex);
    m_directory = directory;
    if (!opened) {
        sayFileUnavailable(file->errorString());
        return false;
    }
    // Called on the file's writer thread with the file's lock held: only records the failure,
    // the next message says so.
    file->setWriteFailureHandler([this](const QString &reason) {
        std::lock_guard failureLock(m_failureMutex);
        m_writeFailure = reason;
        // write() reads the flag without the failure lock and then reads the reason under it.
        m_writeFailed = true;
    });
    m_file = std::move(file);
    return true;
}

QStringList LogSink::recentWarnings() const
{
    std::lock_guard lock(sinkMutex);
    return m_recentWarnings;
}

void LogSink::flush()
{
    std::lock_guard lock(sinkMutex);
    if (m_file)
        m_file->flush();
}

QString LogSink::fileLine(QtMsgType type, const char *category, const QString &message)
{
    QString text = LogRedactor::shared().redact(message, LogRedactor::Email::Replace);
    // Continuation lines are indented four spaces, so only a message's first line starts at column
    // 0: "a\nb" becomes "a\n    b".
    text.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    return QStringLiteral("%1 %2 %3: %4")
        .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs), QLatin1String(levelName(type)),
             QLatin1String(category ? category : "default"), text);
}

void LogSink::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A message logged on this thread while writing skips the lock; sinkMutex is not recursive, so
    // locking it again would deadlock.
    if (writing) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    std::lock_guard lock(sinkMutex);
    if (!currentSink)
        return;
    writing = true;
    currentSink->write(type, context, message);
    writing = false;
}

void LogSink::write(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool toFile = type != QtDebugMsg;
    // exchange() clears the flag, so each failure is announced once. Debug messages do not take
    // this path because they never go to the file.
    if (toFile && m_writeFailed.exchange(false))
        sayFileUnavailable(writeFailure());
    const bool fileOk = m_file != nullptr;
    // A debug message only gets here when the rules enabled it (--verbose or QT_LOGGING_RULES);
    // info messages show when asked for either way.
    const bool toTerminal = type != QtInfoMsg || m_verbose || m_rulesFromEnvironment || (toFile && !fileOk);
    if (toTerminal)
        writeTerminal(type, context, message);
    if (!toFile)
        return;
    const QString line = fileLine(type, context.category, message);
    if (type != QtInfoMsg) {
        m_recentWarnings.append(line);
        if (m_recentWarnings.size() > recentWarningCount)
            m_recentWarnings.removeFirst();
    }
    if (fileOk) {
        m_file->append(line.toUtf8());
        // Qt aborts after handling a fatal message, so the file is flushed before returning.
        if (type == QtFatalMsg)
            m_file->flush();
    }
}

void LogSink::writeTerminal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The terminal keeps e-mail addresses; secrets are still removed.
    const QString text = LogRedactor::shared().redact(message, LogRedactor::Email::Keep);
    const QString formatted = qFormatLogMessage(type, context, text);
    std::fprintf(m_terminal, "%s\n", formatted.toLocal8Bit().constData());
    std::fflush(m_terminal);
}

void LogSink::sayFileUnavailable(const QString &reason)
{
    // The file is dropped on every call, but the notice is printed only once per sink.
    m_file.reset();
    if (m_unavailableSaid)
        return;
    m_unavailableSaid = true;
    std::fprintf(m_terminal, "The log file cannot be written (%s); log lines go to standard error instead.\n",
                 reason.toLocal8Bit().constData());
    std::fflush(m_terminal);
}

QString LogSink::writeFailure() const
{
    std::lock_guard failureLock(m_failureMutex);
    return m_writeFailure;
}
