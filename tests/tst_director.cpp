/*
 * Tests Utf8ChunkDecoder, which must rebuild multi-byte sequences split across chunks and replace
 * invalid or unfinished bytes. Tests Director's run log: startLog replaces any old log with one
 * that opens on a start-time line, and append adds output. Past a byte limit the log trims its
 * oldest output, and archive keeps a run copy under runs/ that matches the log. A second group of
 * tests plants symbolic links where the log and its archive go, then compares a snapshot of the
 * link targets before and after.
 */
#include "director.h"
#include "testsupport.h"
#include "utf8chunkdecoder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Chunks = QList<QByteArray>;
using namespace Qt::StringLiterals;

namespace
{

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A failed read returns marker text, so a missing file cannot compare equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Every file below `directory` with its content, by relative path.
QMap<QString, QByteArray> snapshot(const QString &directory)
{
    QMap<QString, QByteArray> files;
    // Hidden and system entries are included so that no file under the directory is left out of
    // the comparison.
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Relative keys let two snapshots of the same directory compare equal.
        files.insert(QDir(directory).relativeFilePath(path), readFile(path));
    }
    return files;
}

} // namespace

class TestDirector : public QObject
{
    Q_OBJECT

private:
    static QByteArray readLog(const QString &directory)
    {
        QFile file(Director::logPath(directory));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no log>");
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }

    void decodesChunks_data()
    {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<QByteArray>("expected");
        // Each invalid or unfinished sequence in the expected values shows up as copies of these
        // bytes.
        const QByteArray fffd("\xEF\xBF\xBD");

        QTest::newRow("plain text") << Chunks{"hello ", "world\n"} << QByteArray("hello world\n");
        QTest::newRow("two-byte split") << Chunks{"caf\xC3", "\xA9!"} << QByteArray("caf\xC3\xA9!");
        QTest::newRow("three-byte split after lead")
            << Chunks{"\xE2", "\x82\xAC"} << QByteArray("\xE2\x82\xAC");
        QTest::newRow("three-byte split before last") << Chunks{"1\xE2\x82", "\xAC"
                                                                             "2"}
                                                      << QByteArray("1\xE2\x82\xAC"
                                                                    "2");
        QTest::newRow("four bytes over three chunks")
            << Chunks{"\xF0", "\x9F", "\x98\x80"} << QByteArray("\xF0\x9F\x98\x80");
        // An empty chunk between the two bytes must not drop the pending lead byte.
        QTest::newRow("split then empty chunk") << Chunks{"\xC3", "", "\xA9"} << QByteArray("\xC3\xA9");
        // Rows from here to "above U+10FFFF" expect one replacement for each byte that cannot
        // belong to a valid sequence.
        QTest::newRow("lone continuation") << Chunks{"a\x80z"} << QByteArray("a" + fffd + "z");
        QTest::newRow("byte never valid") << Chunks{"\xFF\xFE"} << fffd + fffd;
        QTest::newRow("overlong two-byte") << Chunks{"\xC0\xAF"} << fffd + fffd;
        QTest::newRow("overlong three-byte") << Chunks{"\xE0\x80\x80"} << fffd + fffd + fffd;
        QTest::newRow("surrogate") << Chunks{"\xED\xA0\x80"} << fffd + fffd + fffd;
        QTest::newRow("above U+10FFFF") << Chunks{"\xF4\x90\x80\x80"} << fffd + fffd + fffd + fffd;
        // A started sequence cut short by ASCII gives a single replacement for all its bytes, and
        // the ASCII byte survives.
        QTest::newRow("broken by ASCII") << Chunks{"\xE2\x82"
                                                   "A"}
                                         << QByteArray(fffd + "A");
        QTest::newRow("broken across chunks") << Chunks{"\xE2\x82", "A"} << QByteArray(fffd + "A");
        // finish turns the three unfinished bytes into one replacement.
        QTest::newRow("open at end of stream") << Chunks{"ab\xF0\x9F\x98"} << QByteArray("ab" + fffd);
        QTest::newRow("long ASCII then split")
            << Chunks{QByteArray(37, 'x') + "\xC3", "\xB6"} << QByteArray(37, 'x') + "\xC3\xB6";
    }

    void decodesChunks()
    {
        QFETCH(Chunks, chunks);
        QFETCH(QByteArray, expected);
        Utf8ChunkDecoder decoder;
        QByteArray output;
        for (const QByteArray &chunk : chunks)
            output += decoder.decode(chunk);
        // finish flushes any unfinished sequence, so no bytes may stay pending afterwards.
        output += decoder.finish();
        QCOMPARE(output, expected);
        QVERIFY(!decoder.hasPendingBytes());
    }

    void startLogWritesTimeLineAndReplacesOldLog()
    {
        QTemporaryDir dir;
        const auto first = Director::startLog(dir.path());
        QVERIFY(first.ok());
        QVERIFY(first.value()->append("first run\n").ok());

        const QDateTime start(QDate(2026, 3, 4), QTime(5, 6, 7));
        // Starting again in the same directory replaces the first log, so "first run" must be
        // gone.
        const auto second = Director::startLog(dir.path(), start);
        QVERIFY(second.ok());
        QVERIFY(second.value()->append("out ").ok());
        QVERIFY(second.value()->append("err\xC3\xA9").ok());
        // The start line is the given time followed by a newline, and appended chunks follow with
        // no separator.
        QCOMPARE(readLog(dir.path()), QByteArray("2026-03-04 05:06:07\nout err\xC3\xA9"));
        // startLog does not create a missing directory.
        QVERIFY(!Director::startLog(dir.path() + QStringLiteral("/missing")).ok());
    }

    void startLogFailsWhenOldLogCannotBeRemoved()
    {
        QTemporaryDir dir;
        // A directory in the log's place cannot be removed as a file.
        QVERIFY(QDir(dir.path()).mkpath(Director::logFileName() + QStringLiteral("/kept")));
        QVERIFY(!Director::startLog(dir.path()).ok());
        // The failed start leaves that directory in place.
        QVERIFY(QFileInfo(Director::logPath(dir.path())).isDir());
    }

    // Past its limit a log keeps the start line, one mark of the cut and the newest output, in
    // the same file, so that the archive linked to it holds the same; a cut never splits a
    // character.
    void logKeepsNewestOutputWithinItsLimit_data()
    {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<QByteArray>("newest"); // what the log ends with
        Chunks lines;
        for (int line = 0; line < 100; ++line)
            lines.append(QByteArray::number(line).rightJustified(9, '0') + '\n');
        // Worked: 100 lines of 10 bytes plus the 20-byte start line exceed 1000, and the log must
        // end with at least the last 10 lines.
        QTest::newRow("many small writes") << lines << lines.mid(90).join();
        QTest::newRow("one write over the limit")
            << Chunks{QByteArray(600, 'o') + '\n', QByteArray(3000, 'a') + "last\n"}
            << QByteArray(200, 'a') + "last\n";
        Chunks characters{QByteArray(300, 'x')};
        for (int i = 0; i < 200; ++i)
            characters.append("\xF0\x9F\x98\x80");
        // Worked: 300 bytes of 'x' plus 200 four-byte sequences make 1100 bytes, and at least the
        // newest 100 sequences must remain intact.
        QTest::newRow("four-byte characters") << characters << QByteArray("\xF0\x9F\x98\x80").repeated(100);
    }

    void logKeepsNewestOutputWithinItsLimit()
    {
        QFETCH(Chunks, chunks);
        QFETCH(QByteArray, newest);
        constexpr qint64 limit = 1000;
        QTemporaryDir dir;
        const QString archive = dir.filePath(u"runs/1.log"_s);
        const auto log = Director::startLog(dir.path(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), limit);
        QVERIFY(log.ok());
        // The archive is set up before any output, so every later trim must also show in it.
        QVERIFY(log.value()->archive(archive));
        for (const QByteArray &chunk : chunks)
            QVERIFY(log.value()->append(chunk).ok());

        const QByteArray written = readLog(dir.path());
        QVERIFY2(written.size() <= limit, QByteArray::number(written.size()).constData());
        QVERIFY2(written.startsWith("2026-03-04 05:06:07\n" + Director::limitMark()), written.constData());
        QCOMPARE(written.count(Director::limitMark()), 1);
        QVERIFY2(written.endsWith(newest), written.constData());
        // A UTF-8 round trip changes the bytes only if a cut split a sequence.
        QVERIFY(QString::fromUtf8(written).toUtf8() == written); // whole characters only
        QCOMPARE(readFile(archive), written);
    }

    // Links the agent planted in its folder where the log, the folder of the run logs or a run's
    // archived log belong: the log and its archive are made in their places without following
    // them, the archive holds the run's output, and what the links point to stays as it was.
    void logAndArchiveIgnorePlantedLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("run log") << Director::logFileName() << false;
        QTest::newRow("run logs folder") << u"runs"_s << true;
        QTest::newRow("archived log") << u"runs/1.log"_s << false;
    }

    void logAndArchiveIgnorePlantedLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, toFolder);
        QTemporaryDir agent;
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.filePath(u"1.log"_s), "mine\n"));
        QVERIFY(writeFile(outside.filePath(u"notes.txt"_s), "also mine\n"));
        const QMap<QString, QByteArray> before = snapshot(outside.path());
        QVERIFY(QDir(agent.path()).mkpath(u"runs"_s));
        const QString planted = agent.filePath(link);
        // For the folder row this removes the "runs" directory made above so the link can take its
        // place; for the other rows the path does not exist yet.
        QDir(planted).removeRecursively();
        // Folder rows link to the whole outside directory; file rows link to its 1.log, so any
        // write through the link would change "mine".
        QVERIFY(QFile::link(toFolder ? outside.path() : outside.filePath(u"1.log"_s), planted));

        const QString archive = agent.filePath(u"runs/1.log"_s);
        const auto log = Director::startLog(agent.path());
        QVERIFY(log.ok());
        QVERIFY(log.value()->archive(archive));
        QVERIFY(log.value()->append("output\n").ok());
        // The copy made where the file system has no hard links takes the same care.
        log.value()->finishArchive(archive);

        // The planted link must have been replaced, not followed.
        QVERIFY(!QFileInfo(planted).isSymLink());
        QVERIFY2(readFile(archive).endsWith("\noutput\n"), readFile(archive).constData());
        QCOMPARE(readLog(agent.path()), readFile(archive));
        // Nothing the links pointed to may have changed in content or set of files.
        QCOMPARE(snapshot(outside.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestDirector)
#include "tst_director.moc"
