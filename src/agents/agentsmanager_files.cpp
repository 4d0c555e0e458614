// Saving the files of chat file messages into a folder the user chose: local files from the
// agent's working directory, remote ones from the web. Names come from the chat and the
// service, so neither may reach outside the working directory or the chosen folder, and a saved
// file never replaces one the user has.
#include "agentsmanager.h"

#include "agentfolder.h"
#include "apimanager.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtConcurrent>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{

constexpr qint64 kCopyBlockSize = 1 << 20;
// How many numbered names ("name (1).ext" ...) are tried before a save gives up.
constexpr int kMaxNumberedNames = 999;

// The last component of a path. None for "", "." and "..", which name no file of the folder.
std::optional<QString> lastPathComponent(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QChar(0)))
        return std::nullopt;
    return name;
}

bool isWebAddress(const QString &name)
{
    return name.startsWith(QLatin1String("http://")) || name.startsWith(QLatin1String("https://"));
}

// A system error with its text, for the log.
ChatFileError systemFailure(int systemError, const QString &what)
{
    return ChatFileError::fromSystemError(
        systemError,
        what + QStringLiteral(": ") + QString::fromStdString(std::generic_category().message(systemError)));
}

// The system's error number of a failed write to `file`. A write that the buffer held back fails
// only at a later flush, where Qt keeps the kind of error (a full disk) better than errno.
int writeError(const QFileDevice &file)
{
    return file.error() == QFileDevice::ResourceError ? ENOSPC : errno;
}

// Why a new file could not be made in `folder`: the folder's own state where it cannot be
// written to at all (read-only, no permission), else the error of the failed call.
int creationError(const QString &folder)
{
    const int failed = errno;
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return errno;
    return failed;
}

// Writes a copy of the open regular file `source` into a new hidden file in `folder` and returns
// that file's path. The copy is for its owner only, and never readable where the source is not.
// Runs off the main thread.
Result<QString, ChatFileError> copyToTemporary(int source, const QString &folder)
{
    struct stat sourceInfo;
    if (::fstat(source, &sourceInfo) != 0)
        return systemFailure(errno, folder);
    QFile input;
    if (!input.open(source, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return ChatFileError::failed(input.errorString());
    if (!QDir().mkpath(folder))
        return systemFailure(errno, folder);
    QTemporaryFile output(QDir(folder).filePath(QStringLiteral(".velmoran-XXXXXX.part")));
    if (!output.open())
        return systemFailure(creationError(folder), output.fileTemplate());
    QByteArray block;
    while (!(block = input.read(kCopyBlockSize)).isEmpty()) {
        if (output.write(block) != block.size())
            return systemFailure(writeError(output), output.fileName());
    }
    if (input.error() != QFileDevice::NoError)
        return ChatFileError::failed(input.errorString());
    if (!output.flush())
        return systemFailure(writeError(output), output.fileName());
    if (::fchmod(output.handle(), sourceInfo.st_mode & (S_IRUSR | S_IWUSR)) != 0)
        return systemFailure(errno, output.fileName());
    output.close();
    output.setAutoRemove(false);
    return output.fileName();
}

// Gives the complete file `temporary` the name `name` in its folder without ever replacing a
// file there: taken names get the next free number, "name (1).ext", "name (2).ext", ... The
// file is removed when no name could be given. Returns the saved file's path.
Result<QString, ChatFileError> placeWithoutReplacing(const QString &temporary, const QString &name)
{
    const QDir folder = QFileInfo(temporary).dir();
    const QByteArray from = QFile::encodeName(temporary);
    int error = EEXIST;
    for (int number = 0; number <= kMaxNumberedNames && error == EEXIST; ++number) {
        const QString candidate = folder.filePath(AgentsManager::numberedFileName(name, number));
        const QByteArray to = QFile::encodeName(candidate);
        // A rename that refuses to replace; where the file system cannot do that, a new link,
        // which never replaces either.
        int renamed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
            renamed = ::link(from.constData(), to.constData());
            if (renamed == 0)
                ::unlink(from.constData());
        }
        if (renamed == 0)
            return candidate;
        error = errno;
    }
    ::unlink(from.constData());
    return systemFailure(error, folder.filePath(name));
}

// Copies the file `path` of the agent's `directory` into `folder` under `name` or the next free
// numbered name. The agent may swap the file for a link at any moment: it is opened once, without
// following a link, and the copy is read from what was opened.
Result<QString, ChatFileError> copyFile(const QString &directory, const QString &path, const QString &folder,
                                        const QString &name)
{
    const auto source = AgentFolder::openRegularFile(directory, path);
    if (!source)
        return systemFailure(source.error(), path);
    auto copied = copyToTemporary(source.value().get(), folder);
    if (!copied)
        return copied.error();
    return placeWithoutReplacing(copied.value(), name);
}

} // namespace

std::optional<QString> AgentsManager::savedFileName(const QString &name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name)
        cleaned.append(c.category() == QChar::Other_Control ? QLatin1Char('_') : c);
    // A leading dot would hide the file, or put it in place of a configuration file.
    qsizetype start = 0;
    while (start < cleaned.size() && (cleaned.at(start) == QLatin1Char('.') || cleaned.at(start).isSpace()))
        ++start;
    cleaned = cleaned.mid(start).trimmed();
    if (cleaned.isEmpty())
        return std::nullopt;
    return cleaned;
}

QString AgentsManager::numberedFileName(const QString &name, int number)
{
    if (number == 0)
        return name;
    // The number goes before the extension; ".tar.gz" and its kind count as one extension.
    qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype tar = name.lastIndexOf(QLatin1String(".tar."), -1, Qt::CaseInsensitive);
    if (tar > 0 && tar == name.lastIndexOf(QLatin1Char('.'), dot - 1))
        dot = tar;
    if (dot <= 0)
        dot = name.size();
    return name.left(dot) + QStringLiteral(" (%1)").arg(number) + name.mid(dot);
}

QCoro::Task<Result<QFileInfo, ChatFileError>>
AgentsManager::downloadChatFile(ChatBotFileContent file, QString folder, AgentPtr agent, User user)
{
    const QString name =
        file.url.value_or(QString()).isEmpty() ? file.filename.value_or(QString()) : *file.url;
    if (name.isEmpty() || !agent)
        co_return ChatFileError::failed(QStringLiteral("The file has no name"));
    if (folder.isEmpty())
        co_return ChatFileError::failed(QStringLiteral("No folder chosen"));

    if (file.isLocal) {
        const auto directory = agentDirectory(agent->id(), user.id);
        if (!directory)
            co_return ChatFileError::failed(directory.error().description());
        const std::optional<QString> savedName = savedFileName(lastPathComponent(name).value_or(QString()));
        if (!fileInside(directory.value(), name) || !savedName)
            co_return ChatFileError::failed(QStringLiteral("No file %1 in the agent's folder").arg(name));
        QFuture<Result<QString, ChatFileError>> copying =
            QtConcurrent::run(copyFile, directory.value(), name, folder, *savedName);
        auto copied = co_await copying;
        if (!copied)
            co_return copied.error();
        co_return QFileInfo(copied.value());
    }

    QUrl url(name, QUrl::StrictMode);
    if (!isWebAddress(name)) {
        auto requested = co_await APIManager::shared().requestFileURL(name, agent->id(), user);
        if (!requested)
            co_return ChatFileError::fromAPIError(requested.error());
        url = requested.value();
    }
    const bool isWeb = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !isWeb || url.host().isEmpty())
        co_return ChatFileError::failed(QStringLiteral("Invalid file address"));
    const std::optional<QString> savedName =
        savedFileName(lastPathComponent(url.path(QUrl::FullyDecoded)).value_or(QString()));
    if (!savedName)
        co_return ChatFileError::failed(QStringLiteral("The file address names no file"));
    // The body goes into a hidden file of the folder first, which then takes the free name.
    if (!QDir().mkpath(folder))
        co_return systemFailure(errno, folder);
    QTemporaryFile reserved(QDir(folder).filePath(QStringLiteral(".velmoran-XXXXXX.part")));
    if (!reserved.open())
        co_return systemFailure(creationError(folder), reserved.fileTemplate());
    reserved.close();
    const QString temporary = reserved.fileName();
    auto downloaded = co_await APIManager::shared().download(url, temporary);
    if (!downloaded)
        co_return ChatFileError::fromAPIError(downloaded.error());
    reserved.setAutoRemove(false);
    auto placed = placeWithoutReplacing(temporary, *savedName);
    if (!placed)
        co_return placed.error();
    co_return QFileInfo(placed.value());
}
