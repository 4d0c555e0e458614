#pragma once

#include "result.h"
#include "ziperror.h"

#include <QFuture>
#include <QString>

#include <functional>

// Bounds on what an archive may make the program write. Checked against the archive's central
// directory before anything is written, and against the bytes as they are written.
struct ZipLimits {
    quint64 maxUnpackedSize = quint64(4) << 30; // total of all file sizes
    quint64 maxEntries = 200000;
    quint64 maxCompressionRatio = 100; // unpacked total per byte of archive
};

// Unpacks ZIP archives with the standard checks on: every entry must land inside the target
// directory (no absolute names, no "..", no writing through symbolic links, no symbolic link that
// points outside), the limits hold and the free space suffices, the executable bit is kept
// (modes are masked to at most 0755/0644), and checksums are verified. All entries are checked
// before anything is written, so a hostile archive leaves the target untouched.
class ZipExtractor
{
public:
    // Receives the fraction of uncompressed bytes written so far (0 to 1), on the unpacking thread.
    using Progress = std::function<void(double fraction)>;

    // Unpacks on the calling thread; the archive is read in chunks, never whole. With a
    // `packageFolder`, every entry must lie inside that top-level folder, so that a package can
    // never replace its neighbours in the target directory (the store, agents, other packages).
    static Result<Success, ZipError> extract(const QString &archivePath, const QString &targetDirectory,
                                             const Progress &progress = {}, const QString &packageFolder = {},
                                             const ZipLimits &limits = {});

    // Replaces `targetDirectory/folder` with the archive's top-level `folder`: unpacked into a
    // temporary folder in `stagingDirectory` (the target directory when empty) and swapped in
    // only when complete, in one rename, so a failure at any point leaves the old folder as it
    // was and no partial tree behind. The target directory may be an agent's, whose code changes
    // it at will: the unpacking then happens in a staging directory of the client's own on the
    // same file system, the swap is made relative to the target directory opened without
    // following a link, and what stood at `folder` goes without following any link in it.
    static Result<Success, ZipError> installFolder(const QString &archivePath, const QString &targetDirectory,
                                                   const QString &folder, const Progress &progress = {},
                                                   const ZipLimits &limits = {},
                                                   const QString &stagingDirectory = {});

    // The same on the thread pool, so the caller's thread stays free.
    static QFuture<Result<Success, ZipError>> extractInBackground(QString archivePath,
                                                                  QString targetDirectory,
                                                                  Progress progress = {},
                                                                  QString packageFolder = {});
    static QFuture<Result<Success, ZipError>>
    installFolderInBackground(QString archivePath, QString targetDirectory, QString folder,
                              Progress progress = {}, ZipLimits limits = {}, QString stagingDirectory = {});
};
