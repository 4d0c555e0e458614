// Unpacking archives safely, and streamed downloads from the stand-in package host.
#include "apimanager.h"
#include "director.h"
#include "testsupport.h"
#include "zipextractor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <sys/stat.h>

namespace
{

// One entry to write: its name, its content, and mode bits holding both the file type and the
// permissions that end up in the Unix external attributes.
struct ArchiveEntry {
    QString name;
    QByteArray content;
    mode_t mode = S_IFREG | 0644; // S_IFLNK: content is the link target; S_IFDIR: a directory
};

// Writes a ZIP file with the entries exactly as given, names unchecked.
void writeArchive(const QString &path, const QList<ArchiveEntry> &entries)
{
    int code = 0;
    // ZIP_TRUNCATE discards any archive already at the path; code receives the libzip error when
    // opening fails.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failing QVERIFY here returns from this helper only and marks the test failed; the caller's
    // next checks still run.
    QVERIFY(archive);
    for (const ArchiveEntry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index = -1;
        // Directory entries carry no data and are added by name alone.
        if (S_ISDIR(entry.mode)) {
            index = zip_dir_add(archive, name.constData(), 0);
        } else {
            zip_source_t *source = zip_source_buffer(archive, qstrdup(entry.content.constData()),
                                                     zip_uint64_t(entry.content.size()), 1);
            // ZIP_FL_OVERWRITE makes a later entry with the same name replace the earlier one
            // instead of failing.
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE);
        }
        QVERIFY(index >= 0);
        // A Unix mode goes into the upper 16 bits of the external attributes; for example S_IFREG
        // | 0755 is 0100755, stored as 0100755 << 16.
        QCOMPARE(zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                  zip_uint32_t(entry.mode) << 16),
                 0);
    }
    // The archive is only written to disk at zip_close, so its result is the real check that
    // writing succeeded.
    QCOMPARE(zip_close(archive), 0);
}

// A symbolic link entry whose content is its target path.
ArchiveEntry link(const QString &name, const QByteArray &target)
{
    return {name, target, S_IFLNK | 0777};
}

// Every path below `root`, relative, sorted: what an extraction left behind.
QStringList tree(const QString &root)
{
    QStringList paths;
    // Hidden and System make the listing include dotfiles and special entries; without
    // FollowSymlinks, linked directories are listed but never entered.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(root).relativeFilePath(it.next()));
    // Iteration order is unspecified, so sorting makes the result comparable with a fixed list.
    paths.sort();
    return paths;
}

} // namespace

// Lets an entry list be a QTest data column.
Q_DECLARE_METATYPE(QList<ArchiveEntry>)

class TestZipExtractor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }

    // Runs before every test function and every data row, giving each one a fresh sandbox.
    void init()
    {
        m_sandbox = std::make_unique<QTemporaryDir>();
        QVERIFY(m_sandbox->isValid());
        // The target sits two levels down so that anything escaping shows up in the sandbox.
        m_target = m_sandbox->filePath(QStringLiteral("data/target"));
        QVERIFY(QDir().mkpath(m_target));
    }

    void keepsTreeModesAndInnerLinks()
    {
        const QString archive = m_sandbox->filePath(QStringLiteral("good.zip"));
        // Mixes a directory, an executable script, a plain file, a name with ./ parts that must
        // land at python/lib/notes.txt, and two links whose targets stay inside the tree.
        writeArchive(archive, {{QStringLiteral("python/"), {}, S_IFDIR | 0755},
                               {QStringLiteral("python/bin/python"), "#!/bin/sh\necho hi\n", S_IFREG | 0755},
                               {QStringLiteral("python/lib/site.py"), "x = 1\n"},
                               {QStringLiteral("./python/./lib/notes.txt"), "notes"},
                               link(QStringLiteral("python/lib64"), "lib"),
                               link(QStringLiteral("python/bin/site.py"), "../lib/site.py")});
        QList<double> progress;
        const auto result = ZipExtractor::extract(archive, m_target, [&](double f) { progress.append(f); });
        // The ternary calls error() only when the result failed, and its description becomes the
        // failure message.
        QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().description()));

        // python/lib appears even though the archive has no directory entry for it.
        QCOMPARE(tree(m_target),
                 QStringList({"python", "python/bin", "python/bin/python", "python/bin/site.py", "python/lib",
                              "python/lib/notes.txt", "python/lib/site.py", "python/lib64"}));
        QFileInfo python(m_target + QStringLiteral("/python/bin/python"));
        QVERIFY(python.isExecutable());
        QVERIFY(!QFileInfo(m_target + QStringLiteral("/python/lib/site.py")).isExecutable());
        // The lib64 link must resolve to the real lib directory inside the target.
        QCOMPARE(QFileInfo(m_target + QStringLiteral("/python/lib64")).symLinkTarget(),
                 QFileInfo(m_target + QStringLiteral("/python/lib")).canonicalFilePath());
        // Running the script proves both its executable bit and its content arrived intact.
        QProcess run;
        run.start(python.filePath(), {});
        QVERIFY(run.waitForFinished(10000));
        QCOMPARE(run.readAllStandardOutput(), QByteArray("hi\n"));

        // Progress must be reported, never go backwards, and finish at exactly 1.0.
        QVERIFY(!progress.isEmpty());
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
        QCOMPARE(progress.last(), 1.0);
    }

    // The old file is longer than the new content, so a write that did not truncate would leave a
    // tail and the exact comparison would fail.
    void replacesExistingFiles()
    {
        QVERIFY(QDir().mkpath(m_target + QStringLiteral("/modules")));
        QFile old(m_target + QStringLiteral("/modules/helper.py"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content that is longer than the new one");
        old.close();
        const QString archive = m_sandbox->filePath(QStringLiteral("modules.zip"));
        writeArchive(archive, {{QStringLiteral("modules/helper.py"), "new"}});
        QVERIFY(ZipExtractor::extract(archive, m_target).ok());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("new"));
    }

    void refusesHostileArchives_data()
    {
        QTest::addColumn<QList<ArchiveEntry>>("entries");
        // An absolute path outside the sandbox; the process id keeps it apart from other runs.
        const QString outside =
            QStringLiteral("/tmp/velmoran-hostile-%1").arg(QCoreApplication::applicationPid());
        // The first entry is harmless, so the whole archive must fail because of the second.
        QTest::newRow("parent directory")
            << QList<ArchiveEntry>{{QStringLiteral("ok.txt"), "fine"}, {QStringLiteral("../x"), "escaped"}};
        QTest::newRow("parent inside the name")
            << QList<ArchiveEntry>{{QStringLiteral("python/../../x"), "escaped"}};
        QTest::newRow("absolute path") << QList<ArchiveEntry>{{outside, "escaped"}};
        QTest::newRow("link to the root") << QList<ArchiveEntry>{link(QStringLiteral("root"), "/")};
        QTest::newRow("link climbing out") << QList<ArchiveEntry>{link(QStringLiteral("up"), "../..")};
        QTest::newRow("link then a file through it") << QList<ArchiveEntry>{
            link(QStringLiteral("evil"), "/tmp"), {QStringLiteral("evil/velmoran-through-link"), "escaped"}};
        // Each link looks harmless on its own, but here/.. resolves through here to the target's
        // parent.
        QTest::newRow("link climbing through another link")
            << QList<ArchiveEntry>{link(QStringLiteral("here"), "."), link(QStringLiteral("up"), "here/..")};
    }

    void refusesHostileArchives()
    {
        QFETCH(QList<ArchiveEntry>, entries);
        const QString archive = m_sandbox->filePath(QStringLiteral("hostile.zip"));
        writeArchive(archive, entries);
        // Snapshot of the sandbox before extraction, so anything created outside the target can be
        // detected afterwards.
        const QStringList before = tree(m_sandbox->path());

        const auto result = ZipExtractor::extract(archive, m_target);

        QVERIFY(!result.ok());
        QVERIFY(!result.error().description().isEmpty());
        const QStringList after = tree(m_sandbox->path());
        // Any path that is new must lie under data/target/; because the target sits two levels
        // down, an escape into data/ or the sandbox root shows up here.
        for (const QString &path : after)
            QVERIFY2(before.contains(path) || path.startsWith(QLatin1String("data/target/")),
                     qPrintable(path));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/velmoran-through-link")));
        QVERIFY(!QFileInfo::exists(
            QStringLiteral("/tmp/velmoran-hostile-%1").arg(QCoreApplication::applicationPid())));
        // Whatever a refused link left is gone: no link in the target leads outside.
        for (const QString &path : tree(m_target)) {
            const QFileInfo info(m_target + QLatin1Char('/') + path);
            // A dangling link has an empty canonical path and fails this check as well.
            if (info.isSymLink())
                QVERIFY(info.canonicalFilePath().startsWith(QFileInfo(m_target).canonicalFilePath()));
        }
    }

    // A package may only fill its own folder: an entry beside it (the store, an agent folder)
    // fails the whole archive before anything is written.
    void keepsAPackageInsideItsFolder()
    {
        QFile store(m_target + QStringLiteral("/Agent.store"));
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("the user's store");
        store.close();
        const QString archive = m_sandbox->filePath(QStringLiteral("python.zip"));
        writeArchive(archive, {{QStringLiteral("python/bin/python"), "#!/bin/sh\n"},
                               {QStringLiteral("Agent.store"), "replaced"}});

        // The last argument limits the archive to the python folder; because Agent.store lies
        // outside it, the python folder must not exist afterwards, showing the check ran before
        // any write.
        const auto result = ZipExtractor::extract(archive, m_target, {}, QStringLiteral("python"));

        QVERIFY(!result.ok());
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/python")));
        QVERIFY(store.open(QIODevice::ReadOnly));
        QCOMPARE(store.readAll(), QByteArray("the user's store"));
        QVERIFY(ZipExtractor::extract(archive, m_target).ok()); // without the restriction it would
    }

    void refusesToWriteThroughALinkAlreadyInTheTarget()
    {
        const QString outside = m_sandbox->filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        // A link already in the target points outside the target; extracting through it must fail
        // and leave the outside folder empty.
        QVERIFY(QFile::link(outside, m_target + QStringLiteral("/modules")));
        const QString archive = m_sandbox->filePath(QStringLiteral("modules.zip"));
        writeArchive(archive, {{QStringLiteral("modules/helper.py"), "print('x')"}});
        QVERIFY(!ZipExtractor::extract(archive, m_target).ok());
        QVERIFY(QDir(outside).isEmpty());
    }

    void refusesDamagedArchives_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("html error page") << QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("truncated") << QByteArray("truncate");
    }

    void refusesDamagedArchives()
    {
        QFETCH(QByteArray, bytes);
        const QString archive = m_sandbox->filePath(QStringLiteral("damaged.zip"));
        // Builds a real archive with 200000 bytes of patterned content, then keeps only its first
        // half; ZIP keeps its central directory at the end, so the remaining half lacks it.
        if (bytes == "truncate") {
            QByteArray content(200000, 'a');
            for (int i = 0; i < content.size(); ++i)
                content[i] = char('a' + (i * 7919) % 26);
            writeArchive(archive, {{QStringLiteral("python/big.txt"), content}});
            QFile file(archive);
            QVERIFY(file.open(QIODevice::ReadWrite));
            bytes = file.readAll().left(file.size() / 2);
        }
        // Writes the raw bytes over the archive path, either one of the fixed rows or the
        // truncated half.
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const auto result = ZipExtractor::extract(archive, m_target);
        QVERIFY(!result.ok());
        // A refused archive leaves nothing at all in the target.
        QVERIFY(tree(m_target).isEmpty());
    }

    void backgroundExtractionReportsTheSameResult()
    {
        const QString archive = m_sandbox->filePath(QStringLiteral("bg.zip"));
        writeArchive(archive, {{QStringLiteral("../x"), "escaped"}});
        // The background variant must refuse the same escaping entry; waitForFinished makes the
        // result available.
        auto future = ZipExtractor::extractInBackground(archive, m_target);
        future.waitForFinished();
        QVERIFY(!future.result().ok());
    }

    // The stand-in host's packages arrive streamed to disk, unpack, and their launcher starts Python.
    void packageHostArchivesDownloadUnpackAndRun()
    {
        auto service = TestSupport::startService();
        APIManager &api = APIManager::shared();
        // The download lands under data/, outside the target directory.
        const QString archive = m_sandbox->filePath(QStringLiteral("data/python.zip"));
        QUrl url = service->baseURL();
        url.setPath(QStringLiteral("/packages/python.zip"));
        QList<double> fractions;
        const auto downloaded =
            TestSupport::await(api.download(url, archive, [&](double f) { fractions.append(f); }));
        QVERIFY(downloaded.ok());
        QVERIFY(!fractions.isEmpty());
        QCOMPARE(fractions.last(), 1.0);
        // The last request the service received, the package download, must carry no authorization
        // header.
        QVERIFY(service->received().last().header("authorization").isEmpty());

        QVERIFY(ZipExtractor::extract(archive, m_target).ok());
        QProcess python;
        python.start(m_target + QStringLiteral("/python/bin/python"),
                     {QStringLiteral("-c"), QStringLiteral("print(6*7)")});
        QVERIFY(python.waitForFinished(20000));
        QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("42"));

        // Both remaining packages unpack into the same target next to python.
        for (const QString &path :
             {QStringLiteral("/packages/modules.zip"), QStringLiteral("/packages/linux/chromium.zip")}) {
            url.setPath(path);
            QVERIFY(TestSupport::await(api.download(url, archive)).ok());
            QVERIFY(ZipExtractor::extract(archive, m_target).ok());
        }
        QVERIFY(QFileInfo(m_target + QStringLiteral("/chromium/chrome-linux/chrome")).isExecutable());
        QVERIFY(QFileInfo(m_target + QStringLiteral("/modules")).isDir());
    }

    // A download succeeds only with a 2xx status and the whole body within the limit; whatever
    // the host does wrong, the file already there stays as it was and nothing else is left.
    void hostileDownloadsFailAndKeepTheFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<DevService::Fault>("fault");
        QTest::newRow("server error") << "/packages/modules.zip" << DevService::Fault::ServerErrorEnvelope;
        QTest::newRow("not found") << "/packages/modules.zip" << DevService::Fault::NotFound;
        QTest::newRow("no such package") << "/packages/missing.zip" << DevService::Fault::None;
        QTest::newRow("redirect without target")
            << "/packages/modules.zip" << DevService::Fault::RedirectNowhere;
        QTest::newRow("body cut off") << "/packages/modules.zip" << DevService::Fault::TruncatedBody;
        QTest::newRow("endless body beyond the limit")
            << "/packages/modules.zip" << DevService::Fault::EndlessBody;
        QTest::newRow("never answers") << "/packages/modules.zip" << DevService::Fault::NoAnswer;
        // This row and the next replace the service URL below instead of setting a fault.
        QTest::newRow("file scheme") << "file:///etc/passwd" << DevService::Fault::None;
        QTest::newRow("host gone") << "closed" << DevService::Fault::None;
    }

    void hostileDownloadsFailAndKeepTheFile()
    {
        QFETCH(QString, path);
        QFETCH(DevService::Fault, fault);
        auto service = TestSupport::startService();
        APIManager &api = APIManager::shared();
        const QString target = m_sandbox->filePath(QStringLiteral("deep/dir/modules.zip"));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();

        QUrl url = service->baseURL();
        url.setPath(path);
        if (path.startsWith(QStringLiteral("file:")))
            url = QUrl(path);
        // The service is destroyed before the request, so there is nothing to connect to; the path
        // is reset because "closed" is not a real path.
        if (path == QStringLiteral("closed")) {
            url.setPath(QStringLiteral("/packages/modules.zip"));
            service.reset();
        } else {
            service->setFault(path, fault);
        }
        // A short 800 ms timeout lets the row that never answers fail quickly; it is restored
        // afterwards because the manager is shared by every test.
        api.setTransferTimeout(std::chrono::milliseconds(800));
        // 1 << 20 is a limit of 1048576 bytes, which the endless body exceeds.
        const auto downloaded = TestSupport::await(api.download(url, target, {}, 1 << 20));
        api.setTransferTimeout(APIManager::defaultTransferTimeout);
        QVERIFY(!downloaded.ok());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        // Only the original file remains in its folder, so no partial or temporary file is left
        // behind.
        QCOMPARE(tree(QFileInfo(target).absolutePath()), QStringList{QStringLiteral("modules.zip")});
    }

    // Archives beyond the limits are refused before anything is written; an unpack that fails
    // half way leaves no partial tree; either way the installed folder stays as it was.
    void installFolderIsAllOrNothing_data()
    {
        QTest::addColumn<QList<ArchiveEntry>>("entries");
        QTest::addColumn<quint64>("maxUnpackedSize");
        QTest::addColumn<quint64>("maxEntries");
        QTest::addColumn<QString>("reason"); // empty: installs

        // The default limits leave every row except the one under test unconstrained.
        const ZipLimits defaults;
        // Two entries of 600 bytes unpack to 1200 bytes, over the 1000-byte row and past a
        // one-entry limit.
        const QList<ArchiveEntry> two{{QStringLiteral("pkg/a.txt"), QByteArray(600, 'a')},
                                      {QStringLiteral("pkg/b.txt"), QByteArray(600, 'b')}};
        QTest::newRow("within the limits")
            << two << defaults.maxUnpackedSize << defaults.maxEntries << QString();
        QTest::newRow("declared size beyond the limit")
            << two << quint64(1000) << defaults.maxEntries << QStringLiteral("more than the 1000 bytes");
        QTest::newRow("too many entries")
            << two << defaults.maxUnpackedSize << quint64(1) << QStringLiteral("entries, more than");
        // 4 << 20 is 4194304 identical bytes, which compress to a tiny fraction of that, so only
        // the ratio check can stop it.
        QTest::newRow("compression ratio of a bomb")
            << QList<ArchiveEntry>{{QStringLiteral("pkg/zeros"), QByteArray(4 << 20, 'z')}}
            << defaults.maxUnpackedSize << defaults.maxEntries << QStringLiteral("times its size");
        // pkg/a is written as a file, and then pkg/a/b needs it to be a directory, so the unpack
        // fails after something has already been written.
        QTest::newRow("fails half way")
            << QList<ArchiveEntry>{{QStringLiteral("pkg/a"), "file"},
                                   {QStringLiteral("pkg/a/b"), "below a file"}}
            << defaults.maxUnpackedSize << defaults.maxEntries << QStringLiteral("non-directory");
    }

    void installFolderIsAllOrNothing()
    {
        QFETCH(QList<ArchiveEntry>, entries);
        QFETCH(quint64, maxUnpackedSize);
        QFETCH(quint64, maxEntries);
        QFETCH(QString, reason);
        // The folder already holds pkg/old.txt, which a failed install must keep.
        QVERIFY(QDir().mkpath(m_target + QStringLiteral("/pkg")));
        QFile old(m_target + QStringLiteral("/pkg/old.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        const QString archive = m_sandbox->filePath(QStringLiteral("pkg.zip"));
        writeArchive(archive, entries);

        ZipLimits limits;
        limits.maxUnpackedSize = maxUnpackedSize;
        limits.maxEntries = maxEntries;
        const auto installed =
            ZipExtractor::installFolder(archive, m_target, QStringLiteral("pkg"), {}, limits);
        if (reason.isEmpty()) {
            QVERIFY2(installed.ok(), installed.ok() ? "" : qPrintable(installed.error().description()));
            // On success old.txt is gone, so the folder is replaced as a whole rather than merged.
            QCOMPARE(tree(m_target), QStringList({QStringLiteral("pkg"), QStringLiteral("pkg/a.txt"),
                                                  QStringLiteral("pkg/b.txt")}));
            return;
        }
        QVERIFY(!installed.ok());
        QVERIFY2(installed.error().description().contains(reason),
                 qPrintable(installed.error().description()));
        QCOMPARE(tree(m_target), QStringList({QStringLiteral("pkg"), QStringLiteral("pkg/old.txt")}));
    }

    // Modes from an archive never give more than rwxr-xr-x; the executable bit stays.
    void masksArchiveModes()
    {
        const QString archive = m_sandbox->filePath(QStringLiteral("modes.zip"));
        writeArchive(archive, {{QStringLiteral("pkg/"), {}, S_IFDIR | 0777},
                               {QStringLiteral("pkg/run"), "x", S_IFREG | 0777},
                               {QStringLiteral("pkg/data"), "x", S_IFREG | 0666},
                               {QStringLiteral("pkg/setuid"), "x", S_IFREG | 04755}});
        QVERIFY(ZipExtractor::extract(archive, m_target).ok());
        // lstat reads the entry itself without following links, and the 07777 mask keeps the
        // setuid bits so that their removal is checked.
        const auto mode = [this](const char *name) {
            struct stat info {};
            ::lstat(QFile::encodeName(m_target + QLatin1Char('/') + QLatin1String(name)).constData(), &info);
            return int(info.st_mode & 07777);
        };
        // 0777 becomes 0755, 0666 becomes 0644, and 04755 becomes 0755: group and other write and
        // setuid are dropped, while the executable bit stays.
        QCOMPARE(mode("pkg"), 0755);
        QCOMPARE(mode("pkg/run"), 0755);
        QCOMPARE(mode("pkg/data"), 0644);
        QCOMPARE(mode("pkg/setuid"), 0755);
    }

    // On a full file system a download or an unpack fails and the old file or folder stays.
    void fullDiskFailsAndKeepsTheOld()
    {
        // A 64 KiB file system; the test is skipped when it cannot be mounted.
        TestSupport::TinyFileSystem disk(m_sandbox->filePath(QStringLiteral("tiny")), 64 * 1024);
        if (!disk.isMounted())
            QSKIP("a small file system cannot be mounted here (needs root)");
        const QString target = disk.path() + QStringLiteral("/agent.py");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QVERIFY(QDir().mkpath(disk.path() + QStringLiteral("/modules")));
        // The existing file and folder are created before the disk is filled, so only the new
        // writes run short of space.
        disk.fill();

        auto service = TestSupport::startService();
        QUrl url = service->baseURL();
        url.setPath(QStringLiteral("/files/agents/101/agent.py"));
        QVERIFY(!TestSupport::await(APIManager::shared().download(url, target)).ok());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        old.close();

        const QString archive = m_sandbox->filePath(QStringLiteral("modules.zip"));
        QByteArray letters(20000, Qt::Uninitialized); // hardly compressible, so only the space is short
        for (char &c : letters)
            c = char('a' + QRandomGenerator::global()->bounded(26));
        writeArchive(archive, {{QStringLiteral("modules/new.py"), letters}});
        const auto installed = ZipExtractor::installFolder(archive, disk.path(), QStringLiteral("modules"));
        QVERIFY(!installed.ok());
        QVERIFY2(installed.error().description().contains(QStringLiteral("free space")),
                 qPrintable(installed.error().description()));

        // Starting a log on the full disk fails as well.
        QVERIFY(!Director::startLog(disk.path()).ok());
        disk.unfill();
        // After space is freed, only the original two entries remain: none of the failed steps
        // left anything behind.
        QCOMPARE(tree(disk.path()), QStringList({QStringLiteral("agent.py"), QStringLiteral("modules")}));
    }

private:
    // Recreated in init for each test; replacing the pointer deletes the previous temporary
    // directory.
    std::unique_ptr<QTemporaryDir> m_sandbox;
    // sandbox/data/target, set in init.
    QString m_target;
};

QTEST_GUILESS_MAIN(TestZipExtractor)
#include "tst_zipextractor.moc"
