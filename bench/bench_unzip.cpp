// Unpacking a 200 MB archive of a few thousand files with ZipExtractor, against `unzip -q` on the
// same archive in the same run. Prints the best of three runs of each and their ratio.
#include "zipextractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <functional>

namespace
{

// 3000 files sharing kTotalBytes gives kTotalBytes / kFileCount = 209715200 / 3000 = 69905 bytes
// per file after integer division, a little under 200 MB in all.
constexpr int kFileCount = 3000;
constexpr qint64 kTotalBytes = 200ll * 1024 * 1024;

// Text-like content that compresses roughly like source files and data do.
QByteArray fileContent(QRandomGenerator &random, qint64 size)
{
    // Each step appends one of these words with chance 3 in 4, else a single random lowercase
    // letter, so the text repeats enough to compress the way source code does.
    static const QList<QByteArray> words = {"agent ",  "runtime ", "module ", "python ", "def ",
                                            "return ", "import ",  "self ",   "value ",  "= ",
                                            "(",       ")\n",      "    "};
    QByteArray content;
    // The buffer is reserved at full size so the appends never reallocate.
    content.reserve(size);
    // The last word can run past size, so the loop may overshoot by up to one word; the truncate
    // below cuts it back to exactly size.
    while (content.size() < size) {
        if (random.bounded(4) == 0)
            content.append(char('a' + random.bounded(26)));
        else
            content.append(words.at(random.bounded(words.size())));
    }
    content.truncate(size);
    return content;
}

bool makeArchive(const QString &path)
{
    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive even if the file already exists; code receives
    // libzip's error code when opening fails.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    // A fixed seed makes the archive content identical from run to run, so timings stay
    // comparable.
    QRandomGenerator random(42);
    const qint64 perFile = kTotalBytes / kFileCount;
    for (int i = 0; i < kFileCount; ++i) {
        const QByteArray content = fileContent(random, perFile);
        // Files are grouped 100 per directory, e.g. i = 250 gives python/lib/pkg2/file250.py, for
        // 30 directories.
        const QByteArray name = QStringLiteral("python/lib/pkg%1/file%2.py").arg(i / 100).arg(i).toUtf8();
        // libzip reads a buffer source only when the archive is closed, so the bytes are copied
        // into malloc'd memory that outlives content; the final 1 passes ownership so libzip frees
        // it.
        char *copy = static_cast<char *>(malloc(size_t(content.size())));
        memcpy(copy, content.constData(), size_t(content.size()));
        zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(content.size()), 1);
        if (zip_file_add(archive, name.constData(), source, 0) < 0)
            return false;
    }
    // Compression and writing happen inside zip_close, so only its result tells whether the
    // archive exists on disk.
    return zip_close(archive) == 0;
}

// prepare runs untimed before each of three timed runs; the fastest run in seconds is returned, or
// -1 as soon as either step fails.
double bestOfThree(const std::function<bool()> &prepare, const std::function<bool()> &run)
{
    // Starting value larger than any real run, so the first timing always replaces it.
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        if (!prepare())
            return -1;
        QElapsedTimer timer;
        timer.start();
        if (!run())
            return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The temporary directory, with the archive and the extracted files, is deleted when work goes
    // out of scope.
    QTemporaryDir work;
    const QString archive = work.filePath(QStringLiteral("bench.zip"));
    std::printf("Building a %lld MB archive of %d files...\n", kTotalBytes / (1024 * 1024), kFileCount);
    if (!makeArchive(archive)) {
        std::printf("could not build the archive\n");
        return 1;
    }
    std::printf("Archive: %.1f MB compressed\n", QFileInfo(archive).size() / 1048576.0);
    const QString target = work.filePath(QStringLiteral("out"));
    // removeRecursively reports success when the directory doesn't exist yet, so the first run
    // also passes; each run then extracts into an empty directory.
    const auto clean = [&] { return QDir(target).removeRecursively() && QDir().mkpath(target); };

    // -o overwrites without asking; execute returns the exit code, or a negative value when unzip
    // can't be started, which counts as failure.
    const double unzipSeconds = bestOfThree(clean, [&] {
        return QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"),
                                                           archive, QStringLiteral("-d"), target}) == 0;
    });
    const double ourSeconds = bestOfThree(clean, [&] { return ZipExtractor::extract(archive, target).ok(); });
    // A ratio above 1 means ZipExtractor is slower; the 1.20 target is only printed, not checked.
    std::printf("unzip -q:     %.3f s\nZipExtractor: %.3f s\nratio:        %.2f (target <= 1.20)\n",
                unzipSeconds, ourSeconds, ourSeconds / unzipSeconds);
    // The exit status is 0 only when neither timing came back as -1.
    return ourSeconds > 0 && unzipSeconds > 0 ? 0 : 1;
}
