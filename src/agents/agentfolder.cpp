#include "agentfolder.h"

#include "agentsmanager.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

// How often a step that an agent keeps undoing (a link planted again right after it was
// removed) is tried before it fails.
constexpr int kAttempts = 4;
constexpr qsizetype kCopyBlockSize = 1 << 16;

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isLinkAt(int directory, const QByteArray &name)
{
    struct stat info;
    return ::fstatat(directory, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// A link where the client keeps its own file or folder can only come from the agent's code.
void reportPlantedLink(const QString &path, bool replaced = false)
{
    qCWarning(lcAgents).noquote() << "Symbolic link planted in an agent's folder, not followed"
                                  << (replaced ? "but replaced by a folder:" : "and left alone:") << path;
}

// A file below the agent's directory: the folder that holds it, opened without following any
// link on the way, and its name in that folder.
struct Place {
    Descriptor folder;
    QByteArray name;
    QString path;
};

// The names from `directory` down to `path`; none when `path` leads outside or through "..".
std::optional<QStringList> componentsBelow(const QString &directory, const QString &path)
{
    const QString root = QDir::cleanPath(directory);
    QString relative = QDir::cleanPath(path);
    if (QDir::isAbsolutePath(relative)) {
        if (!relative.startsWith(root + QLatin1Char('/')))
            return std::nullopt;
        relative = relative.mid(root.size() + 1);
    }
    const QStringList components = relative.split(QLatin1Char('/'));
    for (const QString &component : components) {
        if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
            return std::nullopt;
    }
    return components;
}

// Opens the folder `name` in `parent` without following a link. With `create`, a missing folder
// is made, and a link in its place is replaced by a real folder.
Result<Descriptor, int> openFolderAt(int parent, const QString &name, const QString &path, bool create)
{
    const QByteArray native = QFile::encodeName(name);
    int error = ELOOP;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Descriptor folder(::openat(parent, native.constData(), kDirectoryFlags));
        if (folder.valid())
            return folder;
        error = errno;
        if (isLinkAt(parent, native)) {
            reportPlantedLink(path, create);
            if (!create)
                return ELOOP;
            if (::unlinkat(parent, native.constData(), 0) != 0 && errno != ENOENT)
                return errno;
        } else if (error == ENOENT && create) {
            if (::mkdirat(parent, native.constData(), 0777) != 0 && errno != EEXIST)
                return errno;
        } else {
            return error;
        }
    }
    return error;
}

// Opens the folder that holds `path`, below the agent's `directory`.
Result<Place, int> placeOf(const QString &directory, const QString &path, bool createFolders)
{
    const auto components = componentsBelow(directory, path);
    if (!components)
        return EXDEV;
    const QString root = QDir::cleanPath(directory);
    Descriptor folder(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return errno;
    QString reached = root;
    for (qsizetype i = 0; i + 1 < components->size(); ++i) {
        reached += QLatin1Char('/') + components->at(i);
        auto next = openFolderAt(folder.get(), components->at(i), reached, createFolders);
        if (!next)
            return next.error();
        folder = std::move(next).value();
    }
    return Place{std::move(folder), QFile::encodeName(components->last()),
                 reached + QLatin1Char('/') + components->last()};
}

// Writes all of `data` to `fd`: 0, or the system's error number.
int writeAll(int fd, QByteArrayView data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t step = ::write(fd, data.data() + written, size_t(data.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return step < 0 ? errno : ENOSPC;
        written += step;
    }
    return 0;
}

// Copies the file `from` from its start, whatever its position, to `to`.
int copyAll(int from, int to)
{
    QByteArray block(kCopyBlockSize, Qt::Uninitialized);
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(from, block.data(), size_t(block.size()), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (const int error = writeAll(to, QByteArrayView(block.constData(), got)); error != 0)
            return error;
        offset += got;
    }
}

// Removes the entry `name` of `place`'s folder unless it is a folder; a missing one is fine.
int removeEntry(const Place &place)
{
    if (::unlinkat(place.folder.get(), place.name.constData(), 0) == 0 || errno == ENOENT)
        return 0;
    return errno;
}

// Puts a new file in place of whatever `place` named and fills it with `fill`, which returns 0
// or the system's error number. A failed fill removes the new file; a filled one stays open.
template <typename Fill> Result<Descriptor, int> replaceWithNewFile(const Place &place, Fill fill)
{
    if (const int error = removeEntry(place); error != 0)
        return error;
    // Exclusive: should a link be planted again in between, the creation fails rather than
    // follow it.
    Descriptor file(::openat(place.folder.get(), place.name.constData(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid())
        return errno;
    if (const int error = fill(file.get()); error != 0) {
        ::unlinkat(place.folder.get(), place.name.constData(), 0);
        return error;
    }
    return file;
}

// Opens the entry of `place` with `flags`, never through a link and never waiting for the other
// end of a named pipe; only a regular file is kept open.
Result<Descriptor, int> openRegularAt(const Place &place, int flags)
{
    Descriptor file(
        ::openat(place.folder.get(), place.name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        if (errno == ELOOP)
            reportPlantedLink(place.path);
        return errno;
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return EINVAL;
    return file;
}

// Removes everything in the open folder `folder`; links are removed, never followed.
bool removeContent(int folder)
{
    QList<QByteArray> names;
    {
        DIR *listing = ::fdopendir(::dup(folder));
        if (!listing)
            return false;
        while (const dirent *entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(listing);
    }
    bool removed = true;
    for (const QByteArray &name : std::as_const(names)) {
        if (::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT)
            continue;
        // A folder: emptied through a descriptor that refuses a link put in its place meanwhile.
        Descriptor child(::openat(folder, name.constData(), kDirectoryFlags));
        removed = child.valid() && removeContent(child.get()) && removed;
        if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            removed = false;
    }
    return removed;
}

} // namespace

Result<Descriptor, int> AgentFolder::startNewFile(const QString &directory, const QString &path,
                                                  QByteArrayView content)
{
    auto place = placeOf(directory, path, true);
    if (!place)
        return place.error();
    return replaceWithNewFile(place.value(), [content](int fd) { return writeAll(fd, content); });
}

Result<Descriptor, int> AgentFolder::openRegularFile(const QString &directory, const QString &path)
{
    auto place = placeOf(directory, path, false);
    if (!place)
        return place.error();
    return openRegularAt(place.value(), O_RDONLY);
}

Result<Success, int> AgentFolder::appendToFile(const QString &directory, const QString &path,
                                               QByteArrayView text)
{
    auto place = placeOf(directory, path, false);
    if (!place)
        return place.error();
    const auto file = openRegularAt(place.value(), O_WRONLY | O_APPEND);
    if (!file)
        return file.error();
    if (const int error = writeAll(file.value().get(), text); error != 0)
        return error;
    return Success{};
}

Result<Success, int> AgentFolder::touchFile(const QString &directory, const QString &path)
{
    auto place = placeOf(directory, path, true);
    if (!place)
        return place.error();
    Descriptor file(::openat(place.value().folder.get(), place.value().name.constData(),
                             O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!file.valid()) {
        if (errno == ELOOP)
            reportPlantedLink(place.value().path);
        return errno;
    }
    return Success{};
}

Result<bool, int> AgentFolder::linkOrCopy(int file, const QString &directory, const QString &to)
{
    auto place = placeOf(directory, to, true);
    if (!place)
        return place.error();
    if (const int error = removeEntry(place.value()); error != 0)
        return error;
    // The link goes to the very file that is open, whatever its name holds by now.
    const QByteArray opened = "/proc/self/fd/" + QByteArray::number(file);
    if (::linkat(AT_FDCWD, opened.constData(), place.value().folder.get(), place.value().name.constData(),
                 AT_SYMLINK_FOLLOW) == 0)
        return true;
    auto copied = copyFile(file, directory, to);
    if (!copied)
        return copied.error();
    return false;
}

Result<Success, int> AgentFolder::copyFile(int file, const QString &directory, const QString &to)
{
    auto place = placeOf(directory, to, true);
    if (!place)
        return place.error();
    auto copied = replaceWithNewFile(place.value(), [file](int fd) { return copyAll(file, fd); });
    if (!copied)
        return copied.error();
    return Success{};
}

Result<Success, int> AgentFolder::removeFile(const QString &directory, const QString &path)
{
    auto place = placeOf(directory, path, false);
    if (!place)
        return place.error();
    if (::unlinkat(place.value().folder.get(), place.value().name.constData(), 0) != 0)
        return errno;
    return Success{};
}

bool AgentFolder::removeDirectory(const QString &directory)
{
    const QByteArray native = QFile::encodeName(QDir::cleanPath(directory));
    struct stat info;
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT;
    if (S_ISLNK(info.st_mode)) {
        qCWarning(lcAgents).noquote()
            << "Agent folder is a symbolic link; only the link is removed:" << QDir::cleanPath(directory);
        return ::unlink(native.constData()) == 0;
    }
    Descriptor folder(::open(native.constData(), kDirectoryFlags));
    if (!folder.valid())
        return false;
    const bool emptied = removeContent(folder.get());
    return emptied && ::rmdir(native.constData()) == 0;
}

Result<std::unique_ptr<QFile>, int> AgentFolder::openForReading(const QString &directory, const QString &path)
{
    auto source = openRegularFile(directory, path);
    if (!source)
        return source.error();
    // A descriptor of its own for the QFile, which closes it.
    const int fd = ::fcntl(source.value().get(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return EIO;
    }
    return file;
}
