/*
 * Shows a log from its end backwards. reload reopens the file and readEnd loads the last slice;
 * loadEarlier then reads the slice just before m_start and puts its lines on top. Both go through
 * readSlice, which refuses to read once the file is shorter than the end first read or a read
 * comes back short; callers turn that into the Changed notice and keep what they hold. m_file
 * stays open from one reload to the next, so later slices come from the same open file.
 */
#include "logviewermodel.h"

#include "agentfolder.h"
#include "agentsmanager.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>

LogViewerModel::LogViewerModel(QObject *parent)
    : QAbstractListModel(parent)
{}

LogViewerModel::~LogViewerModel() = default;

void LogViewerModel::setFilePath(const QString &path)
{
    m_filePath = path;
    Q_EMIT filePathChanged();
    reload();
}

void LogViewerModel::setNotice(Notice notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

// Splits the bytes at line ends. Unless the slice starts the file, its first line may have begun
// before it: that part is left for the next slice, except when the slice holds no line end at
// all (a line longer than a slice), which is then shown as a piece of its own.
std::optional<LogViewerModel::Slice> LogViewerModel::readSlice(qint64 from, qint64 to)
{
    // A file now shorter than m_end was cut or replaced, so the saved offsets no longer fit it.
    if (!m_file || m_file->size() < m_end || !m_file->seek(from))
        return std::nullopt;
    const QByteArray bytes = m_file->read(to - from);
    // A short read means the file changed while it was being read.
    if (bytes.size() != to - from)
        return std::nullopt;
    qsizetype end = bytes.size();
    // A final line end does not make an empty last line: "a\nb\n" gives "a" and "b".
    if (end > 0 && bytes.at(end - 1) == '\n')
        --end;
    qsizetype begin = 0;
    if (from > 0) {
        // Only the bytes before `end` are searched, so a slice whose only line end is its last
        // byte keeps all of it: bytes 100 to 104 holding "xyz\n" give end 3, no line end is found,
        // begin stays 0, and "xyz" becomes one piece.
        const qsizetype firstEnd = QByteArrayView(bytes).first(end).indexOf('\n');
        if (firstEnd >= 0)
            begin = firstEnd + 1;
    }
    Slice slice;
    // The next earlier read stops here, so the partial first line that was dropped is read again
    // together with its beginning.
    slice.start = from + begin;
    const QByteArrayView text(bytes.constData() + begin, end - begin);
    qsizetype lineStart = 0;
    // An empty text still gives one empty line.
    while (true) {
        const qsizetype lineEnd = text.indexOf('\n', lineStart);
        QByteArrayView line = text.sliced(lineStart, (lineEnd < 0 ? text.size() : lineEnd) - lineStart);
        // CRLF line ends lose their carriage return.
        if (line.endsWith('\r'))
            line.chop(1);
        slice.lines.append(QString::fromUtf8(line));
        if (lineEnd < 0)
            break;
        lineStart = lineEnd + 1;
    }
    return slice;
}

LogViewerModel::Notice LogViewerModel::readEnd()
{
    // The old file is closed first, so on any failure below m_file stays null and readSlice reads
    // nothing.
    m_file.reset();
    if (m_filePath.isEmpty())
        return Notice::Missing;
    auto opened = AgentFolder::openForReading(AgentsManager::agentDirectoryOfRunLog(m_filePath), m_filePath);
    if (!opened)
        return opened.error() == ELOOP || opened.error() == EINVAL ? Notice::NotAFile : Notice::Missing;
    m_file = std::move(opened).value();
    m_end = m_file->size();
    if (m_end == 0)
        return Notice::Empty;
    // For a 100000-byte file this reads from 100000 - 65536 = 34464.
    const auto slice = readSlice(std::max<qint64>(0, m_end - sliceBytes), m_end);
    if (!slice) {
        // Nothing is loaded; m_start stays 0, so the view counts as being at the start.
        m_end = 0;
        return Notice::Changed;
    }
    m_lines = slice->lines;
    m_start = slice->start;
    m_loadedBytes = m_end - m_start;
    return Notice::None;
}

void LogViewerModel::reload()
{
    // The reset spans readEnd, so views never see a half-loaded state.
    beginResetModel();
    m_lines.clear();
    m_start = m_end = m_loadedBytes = 0;
    const Notice notice = readEnd();
    endResetModel();
    setNotice(notice);
    Q_EMIT rangeChanged();
}

int LogViewerModel::loadEarlier()
{
    if (m_start == 0)
        return 0;
    // The check uses the bytes held before this read, so the total can go past the limit by up to
    // one slice.
    if (m_loadedBytes >= memoryLimitBytes) {
        setNotice(Notice::MemoryLimit);
        return 0;
    }
    // With m_start at 40000 this reads from 0, the start of the file.
    const qint64 from = std::max<qint64>(0, m_start - sliceBytes);
    const auto slice = readSlice(from, m_start);
    if (!slice) {
        setNotice(Notice::Changed);
        return 0;
    }
    const int added = int(slice->lines.size());
    if (added > 0) {
        beginInsertRows({}, 0, added - 1);
        m_lines = slice->lines + m_lines;
        endInsertRows();
    }
    // Only the bytes actually covered are counted: m_start 100000 and a slice start of 34500 add
    // 65500.
    m_loadedBytes += m_start - slice->start;
    m_start = slice->start;
    Q_EMIT rangeChanged();
    return added;
}

void LogViewerModel::openFolder() const
{
    if (!m_filePath.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_filePath).absolutePath()));
}

int LogViewerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LogViewerModel::data(const QModelIndex &index, int role) const
{
    if (role != LineRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_lines.at(index.row());
}

QHash<int, QByteArray> LogViewerModel::roleNames() const
{
    return {{LineRole, "line"}};
}
