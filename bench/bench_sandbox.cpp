// Start of a sandboxed run against an unsandboxed one, side by side: the time from launching an
// agent process to its exit, for a program that does nothing (the sandbox's own cost) and for
// the interpreter starting and ending (what a run feels like). The sandboxed run has everything
// a run has: the agents' network joined, the system call filter, the environment passed on its
// descriptor. Runs alternate, so that the load of the machine falls on both alike; the figure is
// the difference of the medians. The agents' network is made once, at the trial, and its set-up
// time is printed on its own.
#include "agentprocess.h"
#include "agentsandbox.h"
#include "director.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

constexpr int rounds = 21;

// Runs a coroutine to its end on a nested event loop.
template <typename T> T await(QCoro::Task<T> task)
{
    std::optional<T> result;
    QEventLoop loop;
    task.then([&](T value) {
        result = std::move(value);
        loop.quit();
    });
    if (!result)
        loop.exec();
    return std::move(*result);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Milliseconds from the launch of the process to its exit.
double launchToExit(const AgentProcessSettings &settings)
{
    AgentProcess process(settings);
    QElapsedTimer timer;
    timer.start();
    await(process.launch());
    // A run that fails says so: its time would not be a start's.
    if (const int status = await(process.waitForExit()); status != 0)
        std::printf("%s ended with status %d\n", qPrintable(settings.program), status);
    return double(timer.nsecsElapsed()) / 1e6;
}

void compare(const char *name, const QString &program, const QStringList &arguments,
             const AgentSandbox &sandbox, const QString &directory)
{
    AgentProcessSettings plain;
    plain.program = program;
    plain.arguments = arguments;
    plain.workingDirectory = directory;
    plain.environment = QProcessEnvironment::systemEnvironment();
    plain.log = Director::startLog(directory).value();
    AgentProcessSettings sandboxed = plain;
    const SandboxedCommand command =
        sandbox.command(SandboxLayout::forThisSystem({}, directory), program, arguments, plain.environment);
    sandboxed.program = command.program;
    sandboxed.arguments = command.arguments;
    sandboxed.environment = command.environment;
    sandboxed.workingDirectory = command.workingDirectory;
    sandboxed.sandboxEntry = command.entry;
    sandboxed.sandboxed = true;

    QList<double> plainTimes;
    QList<double> sandboxedTimes;
    for (int i = 0; i < rounds; ++i) {
        plainTimes.append(launchToExit(plain));
        sandboxedTimes.append(launchToExit(sandboxed));
    }
    const double difference = median(sandboxedTimes) - median(plainTimes);
    std::printf(
        "%-12s unsandboxed %7.1f ms   sandboxed %7.1f ms   later by %6.1f ms (target: at most 50 ms) %s\n",
        name, median(plainTimes), median(sandboxedTimes), difference, difference <= 50 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    AgentSandbox sandbox;
    QElapsedTimer trial;
    trial.start();
    if (!await(sandbox.isolating())) {
        std::printf("No sandbox on this system: %s\n", qPrintable(sandbox.unavailableReason()));
        return 1;
    }
    std::printf("Trial with the agents' network made, once per start of the program: %.1f ms (%s)\n",
                double(trial.nsecsElapsed()) / 1e6,
                sandbox.networkIsolated()
                    ? "own network"
                    : qPrintable(u"shared network: "_s + sandbox.networkUnavailableReason()));
    QTemporaryDir directory;
    std::printf("Launch to exit, median of %d alternating runs each:\n", rounds);
    compare("no-op", QStringLiteral("/usr/bin/true"), {}, sandbox, directory.path());
    compare("python3", QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("pass")},
            sandbox, directory.path());
    return 0;
}
