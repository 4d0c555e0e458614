// Start-up benchmark. Starts, one after the other and alternately so that machine load hits
// all alike:
//   minimal   the smallest Qt Quick window built the same way (the yardstick);
//   signedout the program without a stored user (the sign-in screen);
//   console   the program with a stored signed-in user whose 200 agents come from the stand-in
//             service, measured to the first frame that shows the agent list.
// Each is started offscreen; resident memory is read 2 s after the measured frame. Prints the
// medians. The console scenario stores a sealed token, so it needs a keychain: run it inside
// `dbus-run-session -- scripts/with-keyring.sh build/bench/bench_startup [runs]`.
#include "appstate.h"
#include "devservice.h"
#include "secretvault.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace
{

struct Scenario {
    const char *name;
    QString program;
    QByteArray marker; // the log line that ends the measurement
    QList<qint64> frameMs;
    QList<qint64> rssKiB;
    QList<qint64> anonymousKiB;
};

// One memory figure of /proc/<pid>/status in KiB, such as "VmRSS:" (all resident memory) or
// "RssAnon:" (its heap and stacks, without the pages of libraries and other files).
qint64 statusKiB(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

QProcessEnvironment environmentFor(const QString &home, const QUrl &service)
{
    QDir(home).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // A desktop session always has its private runtime folder; without it Qt warns on each start.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VELMORAN_SERVICE_URL"), service.toString());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmoran.app=true"));
    return environment;
}

// 195 more agents for the seeded user, so the list holds 200.
void addAgents(DevService &service, int total)
{
    nlohmann::json &agents = service.state()["agents"];
    const nlohmann::json model = agents.at(0);
    int owned = 0;
    for (const nlohmann::json &agent : agents)
        owned += agent.value("user_id", 0) == 7 ? 1 : 0;
    for (int index = owned; index < total; ++index) {
        nlohmann::json agent = model;
        agent["id"] = 10000 + index;
        agent["name"] = "Agent " + std::to_string(index);
        agent["chatbot_channel_id"] = "channel-" + std::to_string(10000 + index);
        agents.push_back(agent);
    }
}

// A home whose preferences hold the seeded user, signed in, with its token sealed by the key
// in the keychain.
bool storeSignedInUser(const QString &home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
    QSettings().setValue(QStringLiteral("environment"), QStringLiteral("Pro"));
    if (!QCoro::waitFor(SecretVault::shared().load()) || !SecretVault::shared().isReady())
        return false;
    AppState state(true);
    User user;
    user.id = 7;
    user.email = QStringLiteral("ada@example.com");
    user.language = QStringLiteral("English");
    user.balance = Decimal::fromString(QStringLiteral("12.5"));
    user.accessToken = QStringLiteral("dev-token-ada");
    state.updateUser(user);
    return true;
}

bool measure(Scenario &scenario, const QProcessEnvironment &environment)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    // The program writes its first-frame lines to standard error only when verbose.
    program.start(scenario.program, {QStringLiteral("--verbose")});
    QByteArray output;
    const bool shown =
        QTest::qWaitFor([&] { return (output += program.readAll()).contains(scenario.marker); }, 30000);
    const qint64 elapsed = clock.elapsed();
    if (!shown) {
        std::fprintf(stderr, "%s: no \"%s\"\n%s\n", scenario.name, scenario.marker.constData(),
                     output.constData());
        return false;
    }
    QTest::qWait(2000);
    scenario.frameMs.append(elapsed);
    scenario.rssKiB.append(statusKiB(program.processId(), "VmRSS:"));
    scenario.anonymousKiB.append(statusKiB(program.processId(), "RssAnon:"));
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    return true;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Halberk"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmoran"));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    DevService service;
    service.listen(0);
    addAgents(service, 200);

    QTemporaryDir signedOutHome;
    QTemporaryDir signedInHome;
    const QProcessEnvironment signedOut = environmentFor(signedOutHome.path(), service.baseURL());
    const QProcessEnvironment signedIn = environmentFor(signedInHome.path(), service.baseURL());
    const bool withConsole = storeSignedInUser(signedInHome.path());
    if (!withConsole)
        std::fprintf(stderr, "no keychain: the console scenario is left out\n");

    const QString binary = QStringLiteral(VELMORAN_BINARY_DIR);
    Scenario minimal{"minimal window",
                     binary + QStringLiteral("/bench/minimalwindow/velmoran-minimal-window"),
                     "First frame after",
                     {},
                     {},
                     {}};
    Scenario signIn{
        "sign-in screen", binary + QStringLiteral("/src/velmoran"), "First frame after", {}, {}, {}};
    Scenario console{"signed-in console, 200 agents",
                     binary + QStringLiteral("/src/velmoran"),
                     "Agent list drawn after",
                     {},
                     {},
                     {}};
    for (int run = 0; run < runs; ++run) {
        if (!measure(minimal, signedOut) || !measure(signIn, signedOut))
            return 1;
        if (withConsole && !measure(console, signedIn))
            return 1;
    }
    for (const Scenario *scenario : {&minimal, &signIn, &console}) {
        if (scenario->frameMs.isEmpty())
            continue;
        std::printf("%-32s first frame median %5lld ms (min %lld, max %lld), %.2fx minimal; "
                    "RSS %lld KiB (%.2fx minimal; anonymous %lld KiB)\n",
                    scenario->name, median(scenario->frameMs),
                    *std::min_element(scenario->frameMs.begin(), scenario->frameMs.end()),
                    *std::max_element(scenario->frameMs.begin(), scenario->frameMs.end()),
                    double(median(scenario->frameMs)) / double(median(minimal.frameMs)),
                    median(scenario->rssKiB),
                    double(median(scenario->rssKiB)) / double(median(minimal.rssKiB)),
                    median(scenario->anonymousKiB));
    }
    return 0;
}
