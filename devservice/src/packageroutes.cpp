// The package host: the runtime archives, each built once per process from the folder of the
// same name in devservice/packages (one top-level folder named like the package, file modes kept).
#include "devservice.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/stat.h>

namespace
{

QString packagesDirectory()
{
    return DevService::sourceDirectory() + QStringLiteral("/packages");
}

bool addEntry(zip_t *archive, const QFileInfo &info, const QString &name)
{
    const QByteArray entryName = name.toUtf8();
    zip_int64_t index = -1;
    mode_t mode = 0;
    if (info.isDir()) {
        index = zip_dir_add(archive, entryName.constData(), ZIP_FL_ENC_UTF_8);
        mode = S_IFDIR | 0755;
    } else {
        zip_source_t *source =
            zip_source_file(archive, QFile::encodeName(info.filePath()).constData(), 0, -1);
        if (!source)
            return false;
        index = zip_file_add(archive, entryName.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        mode = S_IFREG | (info.isExecutable() ? 0755 : 0644);
    }
    return index >= 0 && zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                          zip_uint32_t(mode) << 16) == 0;
}

// Zips packages/<name> into `archivePath` with the folder itself as the one top-level entry.
bool buildArchive(const QString &name, const QString &archivePath)
{
    const QString source = packagesDirectory() + QLatin1Char('/') + name;
    if (!QFileInfo(source).isDir())
        return false;
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    bool ok = addEntry(archive, QFileInfo(source), name + QLatin1Char('/'));
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.fileName() == QLatin1String("__pycache__") ||
            info.filePath().contains(QLatin1String("/__pycache__/")))
            continue;
        const QString relative = name + QLatin1Char('/') + QDir(source).relativeFilePath(info.filePath());
        ok = addEntry(archive, info, info.isDir() ? relative + QLatin1Char('/') : relative);
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

// The archive of a package, built on first request and kept for the life of the process.
QString archiveFor(const QString &name)
{
    static QMutex lock;
    static QTemporaryDir cache;
    QMutexLocker locker(&lock);
    const QString path = cache.filePath(name + QStringLiteral(".zip"));
    if (QFileInfo::exists(path) || buildArchive(name, path))
        return path;
    return {};
}

DevResponse packageResponse(const QString &name)
{
    const QString path = archiveFor(name);
    if (path.isEmpty())
        return {404, "<html><body><h1>404 Not Found</h1></body></html>", "text/html"};
    DevResponse response;
    response.filePath = path;
    response.contentType = "application/zip";
    return response;
}

} // namespace

void registerPackageRoutes(DevService &service)
{
    service.addRoute("GET", QStringLiteral("/packages/(python|modules|chromium)\\.zip"),
                     [](const DevRequest &, const QRegularExpressionMatch &match) {
                         return packageResponse(match.captured(1));
                     });
    // The browser's fixed path on the host, for every platform's client.
    service.addRoute("GET", QStringLiteral("/packages/(?:linux|mac)/chromium\\.zip"),
                     [](const DevRequest &, const QRegularExpressionMatch &) {
                         return packageResponse(QStringLiteral("chromium"));
                     });
}
