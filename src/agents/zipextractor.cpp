/*
 * Unpacks ZIP archives with libzip in two phases. First plannedEntries reads the central directory
 * and checks every entry's name, kind and link target, and checkSizes checks the declared sizes
 * against ZipLimits and the free space. Only then does Extraction, through a Writer rooted at the
 * canonical target, write files and directories in archive order, symbolic links after them,
 * re-check climbing links on disk and apply directory modes last. installFolder runs extract into
 * a staging folder and swaps the finished folder into place with one rename. The background
 * variants run the same calls on the QtConcurrent thread pool.
 */
#include "zipextractor.h"

#include "agentfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// Read buffer of 262144 bytes, allocated once per Extraction and reused for every file.
constexpr zip_uint64_t kChunkSize = 1 << 18;
// A link entry's content is its target path, read whole into memory, so its length is capped here.
constexpr zip_uint64_t kMaxLinkTargetSize = 4096;

enum class EntryKind { File, Directory, Symlink };

struct Entry {
    zip_uint64_t index = 0;
    // Never empty, never holds "." or "..", and starts with the package folder when one is
    // required.
    QStringList components; // the normalised relative path
    EntryKind kind = EntryKind::File;
    // Unix mode from the external attributes; 0 when the archive was not made on Unix.
    mode_t mode = 0;
    // Uncompressed size as declared by the central directory; writeFile refuses data beyond it.
    zip_uint64_t size = 0;
    QByteArray linkTarget;
};

struct ArchiveCloser {
    // zip_discard closes the archive without writing anything back, which suits a read-only
    // archive.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

QString systemError(const QString &what, const QString &path)
{
    // Reads errno, so it must be called right after the failing system call, before anything else
    // can change errno.
    return QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

QString archiveError(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

Result<Archive, ZipError> openArchive(const QString &path)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency on open, so damaged archives fail
    // here, before any entry is examined.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return ZipError(QStringLiteral("Cannot open archive %1: %2").arg(path, text));
    }
    return Archive(archive);
}

// Splits an entry name into path components, dropping empty and "." parts. Refuses absolute
// names and any ".." so that no entry can climb out of the target directory.
std::optional<QStringList> safeComponents(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList components;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return std::nullopt;
        components.append(part);
    }
    // For example "pkg/./bin//tool" gives [pkg, bin, tool], and "./" gives an empty list that the
    // caller skips.
    return components;
}

// True when a link placed in `linkDirectory` (components below the target) and pointing at the
// relative `target` stays inside the target directory by the names alone.
bool linkStaysInside(const QStringList &linkDirectory, const QString &target)
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')))
        return false;
    QStringList resolved = linkDirectory;
    for (const QString &part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part != QLatin1String("..")) {
            resolved.append(part);
            continue;
        }
        if (resolved.isEmpty())
            return false;
        resolved.removeLast();
    }
    return true;
}

mode_t unixMode(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX)
        return 0;
    // For Unix archives the upper 16 bits of the external attributes hold st_mode, including the
    // file-type bits that S_ISLNK and S_ISDIR test.
    return mode_t(attributes >> 16);
}

Result<QByteArray, ZipError> readSmallEntry(zip_t *archive, zip_uint64_t index, zip_uint64_t size)
{
    if (size > kMaxLinkTargetSize)
        return ZipError(QStringLiteral("Symbolic link target too long"));
    EntryFile file(zip_fopen_index(archive, index, 0));
    if (!file)
        return ZipError(archiveError(archive));
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // A short read counts as a failure, so the returned bytes are always exactly the declared
    // size.
    if (zip_fread(file.get(), bytes.data(), size) != zip_int64_t(size))
        return ZipError(QString::fromUtf8(zip_file_strerror(file.get())));
    return bytes;
}

// Reads the central directory and checks every entry before anything touches the disk.
Result<std::vector<Entry>, ZipError> plannedEntries(zip_t *archive, const QString &packageFolder,
                                                    const ZipLimits &limits)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // The entry limit is checked before the vector is reserved, so a huge declared count allocates
    // nothing.
    if (count > 0 && zip_uint64_t(count) > limits.maxEntries)
        return ZipError(QStringLiteral("The archive has %1 entries, more than the %2 allowed")
                            .arg(count)
                            .arg(limits.maxEntries));
    std::vector<Entry> entries;
    entries.reserve(size_t(std::max<zip_int64_t>(count, 0)));
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // ZIP_FL_ENC_GUESS lets libzip convert names without the UTF-8 flag, so the name is read
        // as UTF-8 below.
        if (zip_stat_index(archive, index, ZIP_FL_ENC_GUESS, &stat) != 0)
            return ZipError(archiveError(archive));
        const QString name = QString::fromUtf8(stat.name);
        const auto components = safeComponents(name);
        if (!components)
            return ZipError(QStringLiteral("Entry outside the target directory: %1").arg(name));
        // Entries whose names reduce to nothing, such as "./", have no place to go and are
        // dropped.
        if (components->isEmpty())
            continue;
        // Comparing only the first component keeps every remaining entry below that one top-level
        // folder.
        if (!packageFolder.isEmpty() && components->first() != packageFolder)
            return ZipError(
                QStringLiteral("Entry outside the package folder %1: %2").arg(packageFolder, name));
        Entry entry{index, *components, EntryKind::File, unixMode(archive, index), stat.size, {}};
        // Kind comes from the mode first, so a link is recognised only in archives that carry Unix
        // attributes.
        if (S_ISLNK(entry.mode)) {
            entry.kind = EntryKind::Symlink;
            auto target = readSmallEntry(archive, index, stat.size);
            if (!target)
                return target.error();
            entry.linkTarget = target.value();
            // The link's directory is its components without the last one; an escape that only a
            // chain of links reveals is caught later by verifyClimbingLinks.
            if (!linkStaysInside(entry.components.mid(0, entry.components.size() - 1),
                                 QFile::decodeName(entry.linkTarget)))
                return ZipError(QStringLiteral("Symbolic link pointing outside the target: %1").arg(name));
        } else if (name.endsWith(QLatin1Char('/')) || S_ISDIR(entry.mode)) {
            entry.kind = EntryKind::Directory;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Writes entries below one target directory, creating directories on the way and refusing to
// pass through anything that is not a real directory.
class Writer
{
public:
    explicit Writer(QString root)
        : m_root(std::move(root))
    {}

    QString pathOf(const QStringList &components) const
    {
        // Components come from safeComponents, so the joined path cannot contain "..".
        return m_root + QLatin1Char('/') + components.join('/');
    }

    Result<Success, ZipError> makeDirectories(const QStringList &components)
    {
        QString path = m_root;
        for (const QString &component : components) {
            path += QLatin1Char('/') + component;
            // Each directory path is checked or created once per Writer; later entries in the same
            // folder skip the lstat.
            if (m_directories.contains(path))
                continue;
            const QByteArray native = QFile::encodeName(path);
            struct stat info;
            // lstat rather than stat, so a symbolic link standing where a directory should be
            // fails S_ISDIR and is refused instead of followed.
            if (::lstat(native.constData(), &info) == 0) {
                if (!S_ISDIR(info.st_mode))
                    return ZipError(QStringLiteral("Entry passes through a non-directory: %1").arg(path));
            } else if (::mkdir(native.constData(), 0755) != 0 && errno != EEXIST) {
                return ZipError(systemError(QStringLiteral("Cannot create directory"), path));
            }
            m_directories.insert(path);
        }
        return Success{};
    }

    Result<Success, ZipError> prepareParent(const QStringList &components)
    {
        // Everything but the last component: the directories the file or link will live in.
        return makeDirectories(components.mid(0, components.size() - 1));
    }

    // Removes a plain file that the new entry replaces; a directory in the way is an error.
    static Result<Success, ZipError> clearPlace(const QString &path)
    {
        const QByteArray native = QFile::encodeName(path);
        struct stat info;
        // When lstat fails, for example because nothing exists there, the place is taken as free.
        if (::lstat(native.constData(), &info) != 0)
            return Success{};
        if (S_ISDIR(info.st_mode))
            return ZipError(QStringLiteral("A directory is in the way of %1").arg(path));
        // unlink removes a link itself, never its target, so the new entry cannot be written
        // through an old link.
        if (::unlink(native.constData()) != 0)
            return ZipError(systemError(QStringLiteral("Cannot replace"), path));
        return Success{};
    }

private:
    QString m_root;
    QSet<QString> m_directories;
};

mode_t fileMode(mode_t stored)
{
    // At most rwxr-xr-x: no set-id or sticky bits, and nothing writable by others, whatever the
    // archive says; the executable bit stays.
    return stored & 0777 ? stored & 0755 : 0644;
}

mode_t directoryMode(mode_t stored)
{
    // Owner access stays so that the directory can be emptied and replaced later.
    return (stored & 0755) | 0700;
}

// The declared sizes against the limits and the free space, before anything is written; the
// total of the file sizes when they fit.
Result<zip_uint64_t, ZipError> checkSizes(const std::vector<Entry> &entries, const QString &archivePath,
                                          const QString &targetDirectory, const ZipLimits &limits)
{
    zip_uint64_t total = 0;
    for (const Entry &entry : entries) {
        if (entry.kind != EntryKind::File)
            continue;
        // Subtracting instead of adding keeps the check from overflowing: total never exceeds the
        // limit, so the difference cannot wrap. With a 4 GiB limit and 3 GiB already counted, a 2
        // GiB entry is refused because 2 GiB exceeds the remaining 1 GiB.
        if (entry.size > limits.maxUnpackedSize - total)
            return ZipError(QStringLiteral("The archive unpacks to more than the %1 bytes allowed")
                                .arg(limits.maxUnpackedSize));
        total += entry.size;
    }
    // Clamped to at least 1 so a size of 0 cannot divide by zero.
    const quint64 archiveSize = quint64(std::max<qint64>(QFileInfo(archivePath).size(), 1));
    // Integer division: a 1000-byte archive declaring 150000 bytes gives 150 and is refused
    // against 100, while 100999 bytes gives 100 and passes.
    if (total / archiveSize > limits.maxCompressionRatio)
        return ZipError(QStringLiteral("The archive unpacks to %1 times its size, more than the %2 allowed")
                            .arg(total / archiveSize)
                            .arg(limits.maxCompressionRatio));
    const QStorageInfo storage(targetDirectory);
    // The free-space check is skipped when the storage cannot be queried or reports a negative
    // value.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && quint64(storage.bytesAvailable()) < total)
        return ZipError(
            QStringLiteral("Not enough free space for %1 bytes in %2").arg(total).arg(targetDirectory));
    return total;
}

class Extraction
{
public:
    Extraction(zip_t *archive, const QString &root, const ZipExtractor::Progress &progress,
               zip_uint64_t total)
        : m_archive(archive)
        , m_writer(root)
        , m_progress(progress)
        , m_total(total)
    {}

    // Steps for a file: make its parents, clear the place, create the file anew with O_EXCL and
    // O_NOFOLLOW, copy chunk by chunk, and set the mode only after the content is complete.
    Result<Success, ZipError> writeFile(const Entry &entry)
    {
        if (auto prepared = m_writer.prepareParent(entry.components); !prepared)
            return prepared;
        const QString path = m_writer.pathOf(entry.components);
        if (auto cleared = Writer::clearPlace(path); !cleared)
            return cleared;
        EntryFile input(zip_fopen_index(m_archive, entry.index, 0));
        if (!input)
            return ZipError(QStringLiteral("%1: %2").arg(path, archiveError(m_archive)));
        Descriptor output(::open(QFile::encodeName(path).constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!output.valid())
            return ZipError(systemError(QStringLiteral("Cannot create"), path));
        zip_uint64_t written = 0;
        for (;;) {
            const zip_int64_t count = zip_fread(input.get(), m_buffer.data(), m_buffer.size());
            // A negative count means libzip failed to read or decompress the entry, and the error
            // text names the file.
            if (count < 0)
                return ZipError(
                    QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_file_strerror(input.get()))));
            if (count == 0)
                break;
            written += zip_uint64_t(count);
            // Checked before writing, so an entry whose data exceeds its declared size never puts
            // the extra bytes on disk; checkSizes bounds the declared sizes.
            if (written > entry.size)
                return ZipError(QStringLiteral("%1: longer than the archive declares").arg(path));
            if (!writeAll(output.get(), m_buffer.data(), size_t(count)))
                return ZipError(systemError(QStringLiteral("Cannot write"), path));
            advance(zip_uint64_t(count));
        }
        if (::fchmod(output.get(), fileMode(entry.mode)) != 0)
            return ZipError(systemError(QStringLiteral("Cannot set the mode of"), path));
        return Success{};
    }

    Result<Success, ZipError> writeDirectory(const Entry &entry)
    {
        return m_writer.makeDirectories(entry.components);
    }

    Result<Success, ZipError> writeLink(const Entry &entry)
    {
        if (auto prepared = m_writer.prepareParent(entry.components); !prepared)
            return prepared;
        const QString path = m_writer.pathOf(entry.components);
        if (auto cleared = Writer::clearPlace(path); !cleared)
            return cleared;
        if (::symlink(entry.linkTarget.constData(), QFile::encodeName(path).constData()) != 0)
            return ZipError(systemError(QStringLiteral("Cannot create link"), path));
        return Success{};
    }

    void finish()
    {
        if (m_progress)
            m_progress(1.0);
    }

private:
    static bool writeAll(int fd, const char *data, size_t size)
    {
        while (size > 0) {
            // Loops over partial writes and EINTR: if 100 of 300 bytes are written, the next call
            // writes the remaining 200.
            const ssize_t written = ::write(fd, data, size);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            data += written;
            size -= size_t(written);
        }
        return true;
    }

    void advance(zip_uint64_t count)
    {
        m_done += count;
        // Clamped to 1.0; with a total of 0 no fraction is reported until finish.
        if (m_progress && m_total > 0)
            m_progress(std::min(1.0, double(m_done) / double(m_total)));
    }

    zip_t *m_archive;
    Writer m_writer;
    // A reference to the caller's Progress, so that object must outlive the Extraction, as the
    // parameter of extract does.
    const ZipExtractor::Progress &m_progress;
    zip_uint64_t m_total;
    zip_uint64_t m_done = 0;
    std::vector<char> m_buffer = std::vector<char>(kChunkSize);
};

bool isInside(const QString &path, const QString &root)
{
    // The added slash keeps "/t/rootx" from counting as inside "/t/root".
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// A link whose target climbs with ".." may still escape through another link of the same
// archive; once all links exist, each such link must resolve inside the target or is refused.
Result<Success, ZipError> verifyClimbingLinks(const std::vector<const Entry *> &links, const Writer &writer,
                                              const QString &canonicalRoot)
{
    for (const Entry *link : links) {
        // Only targets with a ".." component are resolved on disk. Example: "pkg/b" pointing to
        // ".." and "pkg/x" pointing to "b/../.." both pass the name check, but "pkg/x" resolves
        // through b to the parent of the root.
        if (!QFile::decodeName(link->linkTarget).split(QLatin1Char('/')).contains(QLatin1String("..")))
            continue;
        const QString path = writer.pathOf(link->components);
        // canonicalFilePath follows every link and is empty when the target does not exist, so a
        // dangling climbing link is refused too.
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (resolved.isEmpty() || !isInside(resolved, canonicalRoot)) {
            ::unlink(QFile::encodeName(path).constData());
            return ZipError(QStringLiteral("Symbolic link pointing outside the target: %1").arg(path));
        }
    }
    return Success{};
}

// Opens a folder that the client made, not through a link put in its place.
Result<Descriptor, ZipError> openFolder(const QString &path)
{
    Descriptor folder(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid())
        return ZipError(systemError(QStringLiteral("Cannot open"), path));
    return folder;
}

// Moves the complete folder `name` of `staging` into `target`, in one rename: exchanged with
// what `target` holds under that name, which stays in `staging`; put there when nothing is. A
// rename moves the entry itself, so a link that an agent put in `target` moves as a link.
Result<Success, ZipError> swapIntoPlace(const QString &staging, const QString &target, const QString &name)
{
    auto from = openFolder(staging);
    if (!from)
        return from.error();
    auto to = openFolder(target);
    if (!to)
        return to.error();
    const QByteArray native = QFile::encodeName(name);
    const QByteArray aside = QFile::encodeName(QStringLiteral(".previous"));
    const int source = from.value().get();
    const int destination = to.value().get();
    constexpr int kAttempts = 4; // an agent may make and remove the name in between
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // RENAME_EXCHANGE swaps both entries at once, so the name is never missing from the
        // target.
        if (::renameat2(source, native.constData(), destination, native.constData(), RENAME_EXCHANGE) == 0)
            return Success{};
        // ENOENT means nothing stands under the name; RENAME_NOREPLACE then moves the new folder
        // in, failing rather than overwriting when the name appears meanwhile.
        if (errno == ENOENT &&
            ::renameat2(source, native.constData(), destination, native.constData(), RENAME_NOREPLACE) == 0)
            return Success{};
        // Any error but EINVAL, such as EEXIST from a name that appeared, leads to another
        // attempt; EINVAL means the file system lacks these flags.
        if (errno != EINVAL)
            continue;
        // A file system without exchange: what is there moves aside into the staging folder
        // first, which leaves the name free for a moment.
        if (::renameat(destination, native.constData(), source, aside.constData()) != 0 && errno != ENOENT)
            break;
        // The new folder goes in only after the old one is aside; if that fails, the old one is
        // moved back before the error returns.
        if (::renameat(source, native.constData(), destination, native.constData()) == 0)
            return Success{};
        const ZipError error(
            systemError(QStringLiteral("Cannot move into place"), QDir(target).filePath(name)));
        ::renameat(source, aside.constData(), destination, native.constData()); // the old one back
        return error;
    }
    // Reached after all attempts fail or when moving aside fails; errno is that of the last
    // failing call.
    return ZipError(systemError(QStringLiteral("Cannot move into place"), QDir(target).filePath(name)));
}

} // namespace

Result<Success, ZipError> ZipExtractor::extract(const QString &archivePath, const QString &targetDirectory,
                                                const Progress &progress, const QString &packageFolder,
                                                const ZipLimits &limits)
{
    auto opened = openArchive(archivePath);
    if (!opened)
        return opened.error();
    // The Archive in `opened` keeps ownership, so the archive is discarded on every return path.
    zip_t *archive = opened.value().get();
    auto planned = plannedEntries(archive, packageFolder, limits);
    if (!planned)
        return planned.error();
    // The pointers collected below point into this vector, which is not changed afterwards.
    const std::vector<Entry> &entries = planned.value();

    // Created before checkSizes because QStorageInfo needs an existing path to report the free
    // space.
    if (!QDir().mkpath(targetDirectory))
        return ZipError(QStringLiteral("Cannot create directory %1").arg(targetDirectory));
    const auto total = checkSizes(entries, archivePath, targetDirectory, limits);
    if (!total)
        return total.error();
    // The canonical root gives verifyClimbingLinks the same resolved form that canonicalFilePath
    // returns.
    const QString root = QFileInfo(targetDirectory).canonicalFilePath();

    Extraction extraction(archive, root, progress, total.value());
    std::vector<const Entry *> links;
    std::vector<const Entry *> directories;
    for (const Entry &entry : entries) {
        if (entry.kind == EntryKind::Symlink) {
            links.push_back(&entry); // made last, so no entry of the archive is written through one
            continue;
        }
        if (entry.kind == EntryKind::Directory)
            directories.push_back(&entry);
        auto written =
            entry.kind == EntryKind::File ? extraction.writeFile(entry) : extraction.writeDirectory(entry);
        if (!written)
            return written;
    }
    for (const Entry *link : links) {
        if (auto written = extraction.writeLink(*link); !written)
            return written;
    }
    Writer writer(root);
    if (auto verified = verifyClimbingLinks(links, writer, root); !verified)
        return verified;
    // Modes are applied last, so a directory stored as read-only does not block the files written
    // into it; directories without permission bits keep the 0755 of mkdir.
    for (const Entry *directory : directories) {
        if (directory->mode & 0777)
            ::chmod(QFile::encodeName(writer.pathOf(directory->components)).constData(),
                    directoryMode(directory->mode));
    }
    extraction.finish();
    return Success{};
}

Result<Success, ZipError> ZipExtractor::installFolder(const QString &archivePath,
                                                      const QString &targetDirectory, const QString &folder,
                                                      const Progress &progress, const ZipLimits &limits,
                                                      const QString &stagingDirectory)
{
    // A staging parent of the client's own keeps the unpack away from the target directory, and
    // the rename in swapIntoPlace needs both on the same file system.
    const QString stagingParent = stagingDirectory.isEmpty() ? targetDirectory : stagingDirectory;
    for (const QString &directory : {targetDirectory, stagingParent}) {
        if (!QDir().mkpath(directory))
            return ZipError(QStringLiteral("Cannot create directory %1").arg(directory));
    }
    // Whatever the staging folder still holds at the end (a failed unpack, the replaced folder)
    // goes with it, without following a link that the replaced folder may hold.
    QTemporaryDir staging(QDir(stagingParent).filePath(QStringLiteral(".%1-XXXXXX").arg(folder)));
    if (!staging.isValid())
        return ZipError(QStringLiteral("Cannot create a staging folder in %1: %2")
                            .arg(stagingParent, staging.errorString()));
    // Removal is left to the guard, which deletes whatever the staging folder holds on every
    // return: a failed unpack, or the folder swapped out of the target.
    staging.setAutoRemove(false);
    const auto removeStaging = qScopeGuard([&staging] { AgentFolder::removeDirectory(staging.path()); });
    // The folder name doubles as the package folder, so every entry must lie below it.
    if (auto unpacked = extract(archivePath, staging.path(), progress, folder, limits); !unpacked)
        return unpacked;
    // An archive with no entries under the folder unpacks without error yet leaves nothing to
    // install.
    if (!QFileInfo(staging.filePath(folder)).isDir())
        return ZipError(QStringLiteral("The archive holds no folder %1").arg(folder));
    return swapIntoPlace(staging.path(), targetDirectory, folder);
}

QFuture<Result<Success, ZipError>>
ZipExtractor::installFolderInBackground(QString archivePath, QString targetDirectory, QString folder,
                                        Progress progress, ZipLimits limits, QString stagingDirectory)
{
    // The arguments are captured by value, so they outlive the caller's, and progress is reported
    // from the pool thread.
    return QtConcurrent::run([archivePath, targetDirectory, folder, progress, limits, stagingDirectory] {
        return installFolder(archivePath, targetDirectory, folder, progress, limits, stagingDirectory);
    });
}

QFuture<Result<Success, ZipError>> ZipExtractor::extractInBackground(QString archivePath,
                                                                     QString targetDirectory,
                                                                     Progress progress, QString packageFolder)
{
    return QtConcurrent::run([archivePath, targetDirectory, progress, packageFolder] {
        // This variant always uses the default ZipLimits.
        return extract(archivePath, targetDirectory, progress, packageFolder);
    });
}
