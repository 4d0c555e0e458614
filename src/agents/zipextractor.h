#pragma once

#include "result.h"
#include "ziperror.h"

#include <QFuture>
#include <QString>

#include <functional>

// Unpacks ZIP archives with the standard checks on: every entry must land inside the target
// directory (no absolute names, no "..", no writing through symbolic links, no symbolic link that
// points outside), file modes such as the executable bit are kept, and checksums are verified.
// All entry names are checked before anything is written, so an archive with a hostile name
// leaves the target untouched.
class ZipExtractor
{
public:
    // Receives the fraction of uncompressed bytes written so far (0 to 1), on the unpacking thread.
    using Progress = std::function<void(double fraction)>;

    // Unpacks on the calling thread; the archive is read in chunks, never whole. With a
    // `packageFolder`, every entry must lie inside that top-level folder, so that a package can
    // never replace its neighbours in the target directory (the store, agents, other packages).
    static Result<Success, ZipError> extract(const QString &archivePath, const QString &targetDirectory,
                                             const Progress &progress = {},
                                             const QString &packageFolder = {});

    // The same on the thread pool, so the caller's thread stays free.
    static QFuture<Result<Success, ZipError>> extractInBackground(QString archivePath,
                                                                  QString targetDirectory,
                                                                  Progress progress = {},
                                                                  QString packageFolder = {});
};
