// Runtime installation against the stand-in service: the package plan, the progress reports,
// the module refresh of agent directories, and the failures that leave the record as it was.
#include "agentsmanager.h"
#include "apimanager.h"
#include "appstate.h"
#include "environment.h"
#include "progressthrottle.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace
{

struct Installed {
    QString pythonVer;
    QString modulesVer;
};

// The planned packages as (unpacked, weight) pairs.
using PlannedPackages = QList<std::pair<bool, double>>;

// One expected stretch of the progress bar: the state and the range its values must stay in.
struct Segment {
    RuntimeMessage::State state;
    double low;
    double high;
};

// The stretches of an installation of these packages (name, unzip, weight), in order.
QList<Segment> expectedSegments(const PlannedPackages &packages)
{
    double total = 0;
    for (const auto &[unzip, weight] : packages)
        total += weight;
    QList<Segment> segments;
    double before = 0;
    for (const auto &[unzip, weight] : packages) {
        const double t = before / total;
        const double s = weight / total;
        if (unzip) {
            segments.append({RuntimeMessage::State::Downloading, t, t + s / 2});
            segments.append({RuntimeMessage::State::Unzip, t + s / 2, t + s});
        } else {
            segments.append({RuntimeMessage::State::Downloading, t, t + s});
        }
        before += weight;
    }
    return segments;
}

// True when every report lies in the current stretch or a later one, in order, never moving back.
bool followsSegments(const QList<RuntimeMessage> &reports, const QList<Segment> &segments, QString *why)
{
    constexpr double epsilon = 1e-9;
    qsizetype current = 0;
    double last = 0;
    for (const RuntimeMessage &report : reports) {
        if (report.progress + epsilon < last) {
            *why = u"progress went back to %1"_s.arg(report.progress);
            return false;
        }
        last = report.progress;
        while (current < segments.size()) {
            const Segment &segment = segments.at(current);
            if (segment.state == report.state && report.progress >= segment.low - epsilon &&
                report.progress <= segment.high + epsilon)
                break;
            ++current;
        }
        if (current == segments.size()) {
            *why = u"report %1 %2 fits no stretch"_s
                       .arg(QString::fromLatin1(
                           QMetaEnum::fromType<RuntimeMessage::State>().valueToKey(int(report.state))))
                       .arg(report.progress);
            return false;
        }
    }
    return true;
}

void writeHostileArchive(const QString &path)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    QVERIFY(archive);
    static const char content[] = "escaped";
    zip_file_add(archive, "python/bin/python", zip_source_buffer(archive, content, 7, 0), 0);
    zip_file_add(archive, "../x", zip_source_buffer(archive, content, 7, 0), 0);
    QCOMPARE(zip_close(archive), 0);
}

} // namespace

Q_DECLARE_METATYPE(std::optional<Installed>)
Q_DECLARE_METATYPE(PlannedPackages)

class TestRuntimeInstaller : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    QList<std::optional<RuntimeMessage>> m_reports;
    QTemporaryDir m_hostile;

    QString data(const QString &path = {}) const
    {
        return path.isEmpty() ? Environment::dataDirectory() : Environment::dataDirectory() + u'/' + path;
    }

    // Adds a service runtime record for the code with these versions and URLs.
    void serveRuntime(const QString &code, const QString &python, const QString &modules,
                      const QString &pythonURL = u"/packages/python.zip"_s,
                      const QString &modulesURL = u"/packages/modules.zip"_s)
    {
        m_service->state()["runtimes"].push_back({{"platform", 5},
                                                  {"code", code.toStdString()},
                                                  {"py_env_version", python.toStdString()},
                                                  {"py_env_url", pythonURL.toStdString()},
                                                  {"py_modules_version", modules.toStdString()},
                                                  {"py_modules_url", modulesURL.toStdString()}});
    }

    void storeInstalled(const QString &code, const Installed &installed)
    {
        StorageManager::saveRuntime({code, installed.pythonVer,
                                     m_service->resolvedURL(u"/packages/python.zip"_s), installed.modulesVer,
                                     m_service->resolvedURL(u"/packages/modules.zip"_s)},
                                    m_store.get());
    }

    QString installedCode() const
    {
        const auto latest = StorageManager::latestRuntime(m_store.get());
        return latest ? latest->id : QString();
    }

    // Runs checkRuntime and waits until the installation has ended (message none or failed).
    // Starts an installation and waits for its end, which `finished` reports once, with whether
    // it installed (in m_installed).
    bool install(const QString &version)
    {
        m_reports.clear();
        QSignalSpy finished(m_state->runtimeInstaller(), &RuntimeInstaller::finished);
        m_state->runtimeInstaller()->checkRuntime(version);
        if (!finished.wait(20000) || finished.size() != 1)
            return false;
        m_installed = finished.first().first().toBool();
        const auto message = m_state->runtimeInstaller()->message();
        return !message || message->state == RuntimeMessage::State::Failed;
    }
    bool m_installed = false;

    QStringList packageRequests() const
    {
        QStringList paths;
        for (const DevRequest &request : m_service->received()) {
            if (request.path.startsWith(u"/packages/"_s) || request.path.startsWith(u"/hostile/"_s))
                paths.append(request.path);
        }
        return paths;
    }

    QList<RuntimeMessage> progressReports() const
    {
        QList<RuntimeMessage> reports;
        for (const auto &report : m_reports) {
            if (report)
                reports.append(*report);
        }
        return reports;
    }

    // Agent working directories and look-alikes, each with an old module set.
    void makeAgentDirectories()
    {
        for (const QString &name : {u"7_Agent_101"_s, u"12_Agent_7"_s, u"12_Agent"_s, u"12_agent_7"_s}) {
            QVERIFY(QDir().mkpath(data(name + u"/modules"_s)));
            QFile marker(data(name + u"/modules/old.py"_s));
            QVERIFY(marker.open(QIODevice::WriteOnly));
        }
        QFile plain(data(u"3_Agent_4"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }

    bool hasNewModules(const QString &agentDirectory) const
    {
        return QFileInfo::exists(data(agentDirectory + u"/modules/agentchat.py"_s)) &&
               !QFileInfo::exists(data(agentDirectory + u"/modules/old.py"_s));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSession());
        QVERIFY(m_hostile.isValid());
        writeHostileArchive(m_hostile.filePath(u"python.zip"_s));
        const QString hostile = m_hostile.filePath(u"python.zip"_s);
        m_service->addRoute("GET", u"/hostile/python\\.zip"_s, [hostile](const DevRequest &, const auto &) {
            DevResponse response;
            response.filePath = hostile;
            response.contentType = "application/zip";
            return response;
        });
    }

    void init()
    {
        QDir(data()).removeRecursively();
        QVERIFY(QDir().mkpath(data()));
        QVERIFY(openStateSignedOut());
        connect(m_state->runtimeInstaller(), &RuntimeInstaller::messageChanged, this,
                [this] { m_reports.append(m_state->runtimeInstaller()->message()); });
        m_service->clearReceived();
        m_service->clearFaults();
        makeAgentDirectories();
    }

    void cleanup() { closeState(); }

    void installsWhatChanged_data()
    {
        QTest::addColumn<std::optional<Installed>>("installed");
        QTest::addColumn<QString>("python");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<QStringList>("downloads");
        QTest::addColumn<PlannedPackages>("packages");
        QTest::addColumn<bool>("modulesRefreshed");

        const QString modulesPath = u"/packages/modules.zip"_s;
        const QString pythonPath = u"/packages/python.zip"_s;
        const QString chromiumPath = u"/packages/linux/chromium.zip"_s;
        QTest::newRow("nothing installed") << std::optional<Installed>() << u"3.11.0"_s << u"1.0.0"_s
                                           << QStringList{modulesPath, pythonPath, chromiumPath}
                                           << PlannedPackages{{false, 0.1}, {true, 0.6}, {true, 0.3}} << true;
        QTest::newRow("modules changed")
            << std::optional<Installed>({u"3.11.0"_s, u"0.9.0"_s}) << u"3.11.0"_s << u"1.0.0"_s
            << QStringList{modulesPath} << PlannedPackages{{false, 0.1}} << true;
        QTest::newRow("python changed")
            << std::optional<Installed>({u"3.10.0"_s, u"1.0.0"_s}) << u"3.11.0"_s << u"1.0.0"_s
            << QStringList{pythonPath, chromiumPath} << PlannedPackages{{true, 0.6}, {true, 0.3}} << false;
        QTest::newRow("only the code changed")
            << std::optional<Installed>({u"3.11.0"_s, u"1.0.0"_s}) << u"3.11.0"_s << u"1.0.0"_s
            << QStringList{} << PlannedPackages{} << false;
    }

    void installsWhatChanged()
    {
        QFETCH(std::optional<Installed>, installed);
        QFETCH(QString, python);
        QFETCH(QString, modules);
        QFETCH(QStringList, downloads);
        QFETCH(PlannedPackages, packages);
        QFETCH(bool, modulesRefreshed);
        if (installed)
            storeInstalled(u"1.0.0"_s, *installed);
        serveRuntime(u"2.0.0"_s, python, modules);

        QVERIFY(install(u"2.0.0"_s));

        QVERIFY(m_installed);
        QCOMPARE(m_state->runtimeInstaller()->message(), std::nullopt);
        QCOMPARE(installedCode(), u"2.0.0"_s);
        QCOMPARE(packageRequests(), downloads);
        for (const DevRequest &request : m_service->received())
            QVERIFY(request.header("authorization").isEmpty() || !request.path.startsWith(u"/packages"_s));

        // The reports: the first one before anything else, then the stretches, then none.
        QVERIFY(!m_reports.isEmpty());
        QCOMPARE(m_reports.first(), RuntimeMessage({0, RuntimeMessage::State::Downloading, u"2.0.0"_s}));
        QCOMPARE(m_reports.last(), std::nullopt);
        const QList<RuntimeMessage> reports = progressReports();
        for (const RuntimeMessage &report : reports)
            QCOMPARE(report.version, u"2.0.0"_s);
        QString why;
        QVERIFY2(followsSegments(reports.mid(1), expectedSegments(packages), &why), qPrintable(why));
        if (!packages.isEmpty())
            QCOMPARE(reports.last().progress, 1.0);

        const bool pythonInstalled = downloads.contains(u"/packages/python.zip"_s);
        QCOMPARE(QFileInfo(data(u"python/bin/python"_s)).isExecutable(), pythonInstalled);
        QCOMPARE(QFileInfo(data(u"chromium/chrome-linux/chrome"_s)).isExecutable(), pythonInstalled);
        QVERIFY(!QFileInfo::exists(data(u"python.zip"_s)));
        QVERIFY(!QFileInfo::exists(data(u"chromium.zip"_s)));
        QCOMPARE(QFileInfo::exists(data(u"modules.zip"_s)), downloads.contains(u"/packages/modules.zip"_s));
        // Only directories named <user>_Agent_<agent> receive the new modules.
        QCOMPARE(hasNewModules(u"7_Agent_101"_s), modulesRefreshed);
        QCOMPARE(hasNewModules(u"12_Agent_7"_s), modulesRefreshed);
        QVERIFY(!hasNewModules(u"12_Agent"_s));
        QVERIFY(!hasNewModules(u"12_agent_7"_s));
        QVERIFY(QFileInfo(data(u"3_Agent_4"_s)).isFile());
    }

    void aFailedInstallationKeepsTheOldRecordAndIsRetried()
    {
        storeInstalled(u"1.0.0"_s, {u"3.10.0"_s, u"1.0.0"_s});
        serveRuntime(u"2.1.0"_s, u"3.11.0"_s, u"1.0.0"_s);
        m_service->setFault(u"/packages/linux/chromium.zip"_s, DevService::Fault::NotJson);

        QVERIFY(install(u"2.1.0"_s));
        QVERIFY(!m_installed);
        QCOMPARE(m_state->runtimeInstaller()->message(),
                 RuntimeMessage({0, RuntimeMessage::State::Failed, u"2.1.0"_s}));
        QCOMPARE(installedCode(), u"1.0.0"_s);
        QVERIFY(QFileInfo(data(u"python/bin/python"_s)).isExecutable()); // the finished package stays
        QVERIFY(!QFileInfo::exists(data(u"chromium.zip"_s)));            // an error page is no package

        // The bootstrap does not start another check while the failure is on show; a retry does.
        m_service->clearFaults();
        m_service->clearReceived();
        QVERIFY(install(u"2.1.0"_s));
        QCOMPARE(m_state->runtimeInstaller()->message(), std::nullopt);
        QCOMPARE(packageRequests(),
                 QStringList({u"/packages/python.zip"_s, u"/packages/linux/chromium.zip"_s}));
        QCOMPARE(installedCode(), u"2.1.0"_s);
    }

    void failuresEndAsFailedWithTheVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("pythonURL");
        QTest::addColumn<QString>("modulesURL");
        QTest::addColumn<QStringList>("downloads");
        QTest::addColumn<bool>("pythonDirectoryLeft");

        QTest::newRow("unknown runtime version")
            << u"9.9.9"_s << QString() << QString() << QStringList{} << true;
        QTest::newRow("hostile python archive")
            << u"2.2.0"_s << u"/hostile/python.zip"_s << u"/packages/modules.zip"_s
            << QStringList{u"/packages/modules.zip"_s, u"/hostile/python.zip"_s} << true;
        QTest::newRow("modules URL does not parse")
            << u"2.3.0"_s << u"/packages/python.zip"_s << u"http://[broken"_s
            << QStringList{u"/packages/python.zip"_s, u"/packages/linux/chromium.zip"_s} << true;
        QTest::newRow("python URL does not parse")
            << u"2.4.0"_s << u"http://[broken"_s << u"/packages/modules.zip"_s
            << QStringList{u"/packages/modules.zip"_s} << true;
    }

    void failuresEndAsFailedWithTheVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, pythonURL);
        QFETCH(QString, modulesURL);
        QFETCH(QStringList, downloads);
        QFETCH(bool, pythonDirectoryLeft);
        // A previous installation's python directory, and a module archive that cannot be unpacked.
        QVERIFY(QDir().mkpath(data(u"python/bin"_s)));
        QVERIFY(QFile::copy(m_hostile.filePath(u"python.zip"_s), data(u"modules.zip"_s)));
        storeInstalled(u"1.0.0"_s, {u"3.10.0"_s, u"0.9.0"_s});
        if (!pythonURL.isEmpty())
            serveRuntime(version, u"3.11.0"_s, u"1.0.0"_s, pythonURL, modulesURL);

        QVERIFY(install(version));

        QVERIFY(!m_installed);
        QCOMPARE(m_state->runtimeInstaller()->message(),
                 RuntimeMessage({0, RuntimeMessage::State::Failed, version}));
        QCOMPARE(installedCode(), u"1.0.0"_s);
        QCOMPARE(packageRequests(), downloads);
        QCOMPARE(QFileInfo::exists(data(u"python"_s)), pythonDirectoryLeft);
        QVERIFY(!QFileInfo::exists(QFileInfo(data()).absolutePath() + u"/x"_s));
    }

    // Whatever the service or the package host does wrong, the installation ends as failed
    // (never stuck), nothing is recorded, and the installed modules stay in every agent folder.
    void hostileHostFailsTheInstallation_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<DevService::Fault>("fault");
        const QString modules = u"/packages/modules.zip"_s;
        QTest::newRow("server error") << modules << DevService::Fault::ServerErrorEnvelope;
        QTest::newRow("not found") << modules << DevService::Fault::NotFound;
        QTest::newRow("redirect without target") << modules << DevService::Fault::RedirectNowhere;
        QTest::newRow("body cut off") << modules << DevService::Fault::TruncatedBody;
        QTest::newRow("package never answers") << modules << DevService::Fault::NoAnswer;
        QTest::newRow("runtime record never answers")
            << u"/v1/app/runtime_version/5/2.6.0"_s << DevService::Fault::NoAnswer;
    }

    void hostileHostFailsTheInstallation()
    {
        QFETCH(QString, path);
        QFETCH(DevService::Fault, fault);
        storeInstalled(u"1.0.0"_s, {u"3.11.0"_s, u"0.9.0"_s});
        serveRuntime(u"2.6.0"_s, u"3.11.0"_s, u"1.0.0"_s);
        m_service->setFault(path, fault);
        APIManager::shared().setTransferTimeout(std::chrono::milliseconds(800));
        AgentsManager::shared().maxPackageSize = 1 << 20;

        const bool ended = install(u"2.6.0"_s);
        APIManager::shared().setTransferTimeout(APIManager::defaultTransferTimeout);
        AgentsManager::shared().maxPackageSize = qint64(2) << 30;
        QVERIFY(ended);
        QCOMPARE(m_state->runtimeInstaller()->message(),
                 RuntimeMessage({0, RuntimeMessage::State::Failed, u"2.6.0"_s}));
        QCOMPARE(installedCode(), u"1.0.0"_s);
        QVERIFY(QFileInfo::exists(data(u"7_Agent_101/modules/old.py"_s)));
        QVERIFY(QFileInfo::exists(data(u"12_Agent_7/modules/old.py"_s)));
        QVERIFY(!QFileInfo::exists(data(u"modules.zip"_s)));
    }

    void oneInstallationAtATime()
    {
        serveRuntime(u"2.5.0"_s, u"3.11.0"_s, u"1.0.0"_s);
        m_state->runtimeInstaller()->checkRuntime(u"2.5.0"_s);
        m_state->runtimeInstaller()->checkRuntime(u"2.5.0"_s);
        QVERIFY(QTest::qWaitFor([this] { return !m_state->runtimeInstaller()->message(); }, 20000));
        QCOMPARE(m_service->receivedOn(u"/v1/app/runtime_version/5/2.5.0"_s).size(), 1);
        QCOMPARE(installedCode(), u"2.5.0"_s);

        // Installed and not newer: nothing happens.
        m_service->clearReceived();
        m_state->runtimeInstaller()->checkRuntime(u"2.5.0"_s);
        m_state->runtimeInstaller()->checkRuntime(u"1.0.0"_s);
        QCOMPARE(m_state->runtimeInstaller()->message(), std::nullopt);
        QTest::qWait(100);
        QVERIFY(m_service->received().isEmpty());
    }

    // Unpack progress reaches the main thread on the throttle's ticks, latest value only.
    void unpackProgressIsThrottledToTheLatestValue()
    {
        QList<double> delivered;
        ProgressThrottle throttle(500, [&](double value) { delivered.append(value); });
        for (double value : {0.1, 0.2, 0.3})
            throttle.report(value);
        QVERIFY(delivered.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !delivered.isEmpty(); }, 2000));
        QCOMPARE(delivered, QList<double>{0.3});
        throttle.report(0.4);
        throttle.report(0.5);
        throttle.flush();
        QCOMPARE(delivered, QList<double>({0.3, 0.5}));
        QTest::qWait(600);
        QCOMPARE(delivered.size(), 2); // stopped after the flush
    }

    void packageOperationsNeedADataDirectory()
    {
        AgentsManager manager(std::nullopt);
        auto downloaded = TestSupport::await(
            manager.downloadPackage(u"python"_s, m_service->baseURL(), true, 0, 1, {}, {}));
        QVERIFY(!downloaded.ok());
        QVERIFY(std::holds_alternative<AgentError>(downloaded.error()));
        QCOMPARE(describe(downloaded.error()), u"Invalid Velmoran Directory"_s);
        auto refreshed = TestSupport::await(manager.refreshModules());
        QVERIFY(!refreshed.ok());
        QCOMPARE(describe(refreshed.error()), u"Invalid Velmoran Directory"_s);
    }
};

QTEST_GUILESS_MAIN(TestRuntimeInstaller)
#include "tst_runtimeinstaller.moc"
