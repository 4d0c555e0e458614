/*
 * Keeps a run's output log under a byte limit. startLog writes a header line with the start time
 * and hands the open file to a Director, whose m_size then marks the end of what was written.
 * append writes each piece of output at that end; when the limit would be passed, dropOlderOutput
 * first moves the newest output back behind the header and a limit mark. archive gives the log a
 * lasting copy as the run starts, and finishArchive copies it at the run's end where archive
 * returned false.
 */
#include "director.h"

#include "agentsmanager.h"
#include "helpers.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

constexpr qsizetype kMoveBlockSize = 1 << 20;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Writes all of `data` at `offset` of `fd`; what was written is added to `written`. 0, or the
// system's error number.
int writeAllAt(int fd, QByteArrayView data, qint64 offset, qint64 &written)
{
    // `offset` is a copy, so a caller may pass one variable, such as m_size, as both offset and
    // `written`: the data lands at its old value, which then ends up past the data.
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t step =
            ::pwrite(fd, data.data() + done, size_t(data.size() - done), off_t(offset + done));
        if (step < 0 && errno == EINTR)
            continue;
        // A write that moves nothing is taken as a full disk, so the loop cannot spin forever.
        if (step <= 0)
            return step < 0 ? errno : ENOSPC;
        done += step;
        written += step;
    }
    return 0;
}

} // namespace

QString Director::logPath(const QString &directory)
{
    return QDir(directory).filePath(logFileName());
}

// m_size starts at headerSize because startLog has already written the header at the file's start.
Director::Director(QString directory, Descriptor file, qint64 headerSize, qint64 maxSize)
    : m_directory(std::move(directory))
    , m_file(std::move(file))
    , m_headerSize(headerSize)
    , m_maxSize(maxSize)
    , m_size(headerSize)
{}

Result<std::shared_ptr<Director>, int> Director::startLog(const QString &directory,
                                                          const QDateTime &startTime, qint64 maxSize)
{
    const QByteArray header = formatDateTime(startTime).toUtf8() + '\n';
    auto started = AgentFolder::startNewFile(directory, logFileName(), header);
    if (!started)
        return started.error();
    return std::shared_ptr<Director>(
        new Director(directory, std::move(started).value(), header.size(), maxSize));
}

bool Director::archive(const QString &archivePath)
{
    // True keeps the run's end from calling finishArchive.
    if (archivePath.isEmpty())
        return true;
    const auto archived = AgentFolder::linkOrCopy(m_file.get(), m_directory, archivePath);
    if (!archived) {
        // The run goes on without its lasting copy.
        qCWarning(lcAgents).noquote()
            << "Run log not archived in" << archivePath << qt_error_string(archived.error());
        // True here, as for a success, so the run's end makes no second try.
        return true;
    }
    // A false answer makes the run's end call finishArchive for a copy.
    return archived.value();
}

void Director::finishArchive(const QString &archivePath)
{
    if (archivePath.isEmpty())
        return;
    if (const auto copied = AgentFolder::copyFile(m_file.get(), m_directory, archivePath); !copied)
        qCWarning(lcAgents).noquote()
            << "Run log not archived in" << archivePath << qt_error_string(copied.error());
}

Result<Success, int> Director::append(QByteArrayView text)
{
    // Of a write larger than all the log can hold, the newest part stays.
    const qint64 room = m_maxSize - m_headerSize - limitMark().size();
    // With m_maxSize 1000, a 25-byte header and the 55-byte limit mark, room is 920: a 1200-byte
    // write keeps its last 920 bytes.
    if (text.size() > room)
        text = text.last(qsizetype(std::max<qint64>(room, 0)));
    // With m_size 900 and 200 incoming bytes, 1100 passes 1000, so older output is dropped first.
    if (m_size + text.size() > m_maxSize) {
        if (const int error = dropOlderOutput(text.size()); error != 0)
            return error;
    }
    if (const int error = writeAllAt(m_file.get(), text, m_size, m_size); error != 0)
        return error;
    return Success{};
}

int Director::dropOlderOutput(qint64 incoming)
{
    const QByteArray mark = limitMark();
    const qint64 room = m_maxSize - m_headerSize - mark.size();
    // At most half the room less the incoming bytes is kept, so several writes pass before the
    // next drop; in the example 460 - 200 = 260 of the 875 bytes after the header, read from
    // offset 640.
    const qint64 keep = std::min(m_size - m_headerSize, std::max<qint64>(room / 2 - incoming, 0));
    qint64 from = m_size - keep;
    const qint64 end = m_size;
    // The kept part lies behind where it goes, so moving it block by block from its start never
    // overwrites what is still to be moved.
    qint64 to = m_headerSize;
    // The mark always sits right after the header, so repeated drops leave one mark; `to` moves
    // from 25 to 80.
    if (const int error = writeAllAt(m_file.get(), mark, to, to); error != 0)
        return error;
    QByteArray block(kMoveBlockSize, Qt::Uninitialized);
    bool first = true;
    while (from < end) {
        const ssize_t got = ::pread(m_file.get(), block.data(),
                                    size_t(std::min<qint64>(block.size(), end - from)), off_t(from));
        if (got < 0 && errno == EINTR)
            continue;
        // A read of zero before `end` means the file is shorter than m_size, reported as EIO.
        if (got <= 0)
            return got < 0 ? errno : EIO;
        from += got;
        // The kept part starts with a whole character.
        qsizetype skipped = 0;
        // Only the first block can begin inside a UTF-8 character; up to three continuation bytes,
        // the most one character has, are skipped, not moved.
        while (first && skipped < got && skipped < 3 && isContinuationByte(block.at(skipped)))
            ++skipped;
        first = false;
        if (const int error =
                writeAllAt(m_file.get(), QByteArrayView(block.constData() + skipped, got - skipped), to, to);
            error != 0)
            return error;
    }
    // The file ends after the moved bytes, in the example at 80 + 260 = 340, which the pending
    // append extends to 540.
    if (::ftruncate(m_file.get(), off_t(to)) != 0)
        return errno;
    m_size = to;
    return 0;
}

QByteArray Director::cutMark(int systemError)
{
    // Quota and no-space errors both read as a full disk; any other error carries the system's own
    // text.
    const bool full = systemError == ENOSPC || systemError == EDQUOT;
    return "\n[log truncated: " + (full ? QByteArray("disk full") : QByteArray(std::strerror(systemError))) +
           "]\n";
}

QByteArray Director::limitMark()
{
    return QByteArrayLiteral("[older output dropped: the log reached its size limit]\n");
}
