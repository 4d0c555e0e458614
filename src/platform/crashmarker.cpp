/*
 * Records a fatal signal in a small marker file so that the next start can report the crash.
 * install prepares the path and an alternate stack in static storage, then routes the listed
 * signals to a handler that writes the marker with only open, write and close and re-raises the
 * signal. take reads the marker once, deletes it and parses it.
 */
#include "crashmarker.h"

#include "enumtexts.h"
#include "logfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr char markerTag[] = "velmoran-crash";
// The marker is "velmoran-crash <seconds since 1970> <signal>\n"; anything longer is not one.
constexpr qint64 longestMarker = 64;

// Prepared before any signal: the handler must not allocate.
char markerPath[4096];
// Room to run the handler when the fault was a stack overflow.
alignas(16) char alternateStack[64 * 1024];

// Writes the decimal digits of `value` at `out`; returns the position after them.
char *appendNumber(char *out, long long value)
{
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the most negative value from overflowing: -5 becomes 5
    // here and the sign is written separately.
    unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    // Digits come out least significant first and are copied back reversed: 1700 is stored as
    // 0,0,7,1. The do loop gives zero one digit.
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (negative)
        *out++ = '-';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

void writeMarker(int signal)
{
    // 64 bytes suffice: the tag takes 14, two spaces and the newline 3, and the two numbers with
    // signs at most 31.
    char text[longestMarker];
    char *end = text;
    std::memcpy(end, markerTag, sizeof(markerTag) - 1);
    end += sizeof(markerTag) - 1;
    *end++ = ' ';
    end = appendNumber(end, static_cast<long long>(std::time(nullptr)));
    *end++ = ' ';
    end = appendNumber(end, signal);
    *end++ = '\n';
    // O_TRUNC leaves no bytes from an earlier, longer marker; mode 0600 keeps the file to the
    // user.
    const int fd = ::open(markerPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const char *data = text;
    ssize_t left = end - text;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n <= 0)
            break;
        data += n;
        left -= n;
    }
    ::close(fd);
}

extern "C" void handleFatalSignal(int signal)
{
    writeMarker(signal);
    // The handler was reset to the default action on entry (SA_RESETHAND), and the signal is
    // not blocked (SA_NODEFER): raising it again ends the process as the signal would have.
    ::raise(signal);
}
} // namespace

QString CrashMarker::defaultPath()
{
    return QFileInfo(LogFile::defaultDirectory()).path() + QStringLiteral("/crash-marker");
}

bool CrashMarker::install(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // The path must fit markerPath with its terminating zero, which the copy below includes.
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof(markerPath)))
        return false;
    QDir().mkpath(QFileInfo(path).path());
    std::memcpy(markerPath, encoded.constData(), size_t(encoded.size()) + 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    // SA_ONSTACK is requested only when sigaltstack succeeded; otherwise the handler runs on the
    // faulting stack.
    const bool haveStack = ::sigaltstack(&stack, nullptr) == 0;

    struct sigaction action {};
    action.sa_handler = handleFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER | (haveStack ? SA_ONSTACK : 0);
    bool installed = true;
    for (const int signal : fatalSignals)
        installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}

std::optional<CrashMarker::Report> CrashMarker::take(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reading one byte past the limit tells an over-long file from one of exactly 64 bytes.
    const QByteArray text = file.read(longestMarker + 1);
    file.close();
    // Removed before parsing, so each marker is reported at most once and a malformed one does not
    // linger.
    QFile::remove(path);
    const QList<QByteArray> fields = text.trimmed().split(' ');
    if (text.size() > longestMarker || fields.size() != 3 || fields.at(0) != markerTag)
        return std::nullopt;
    bool timeOk = false;
    bool signalOk = false;
    const qint64 seconds = fields.at(1).toLongLong(&timeOk);
    const int signal = fields.at(2).toInt(&signalOk);
    if (!timeOk || !signalOk || signal <= 0 || seconds < 0)
        return std::nullopt;
    return Report{QDateTime::fromSecsSinceEpoch(seconds), signal};
}

QString CrashMarker::signalName(int signal)
{
    static constexpr auto names = EnumTexts::table<int>({{SIGSEGV, "SIGSEGV"},
                                                         {SIGBUS, "SIGBUS"},
                                                         {SIGILL, "SIGILL"},
                                                         {SIGFPE, "SIGFPE"},
                                                         {SIGABRT, "SIGABRT"}});
    const QString name = EnumTexts::textOf(names, signal);
    return name.isEmpty() ? QStringLiteral("signal %1").arg(signal) : name;
}
