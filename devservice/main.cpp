// The stand-in hosted service as a program, for local runs of the client.
#include "devservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmoran stand-in hosted service (loopback only)"));
    parser.addHelpOption();
    // Without --port the service listens on 8931.
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on."),
                                        QStringLiteral("port"), QStringLiteral("8931"));
    parser.addOption(portOption);
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("Answer requests whose path matches PATTERN with a fault: garbage, notjson, "
                       "servererror or noanswer. Repeatable."),
        QStringLiteral("PATTERN=KIND"));
    parser.addOption(faultOption);
    const QCommandLineOption latestVersionOption(
        QStringLiteral("latest-version"),
        QStringLiteral("Name VERSION as the latest version of the application at start-up."),
        QStringLiteral("VERSION"));
    parser.addOption(latestVersionOption);
    const QCommandLineOption agentEnvOption(
        QStringLiteral("agent-env"),
        QStringLiteral("Adds NAME=VALUE to the runtime environment of the agent with id ID. Repeatable."),
        QStringLiteral("ID:NAME=VALUE"));
    parser.addOption(agentEnvOption);
    const QCommandLineOption agentStatusOption(
        QStringLiteral("agent-status"),
        QStringLiteral("Sets the status of the agent with id ID. Repeatable."), QStringLiteral("ID:STATUS"));
    parser.addOption(agentStatusOption);
    // process prints help and exits for --help, and exits on unknown options, before any service
    // is made.
    parser.process(app);

    DevService service;
    // Maps the KIND part of each --fault value to the fault the service answers with.
    const QHash<QString, DevService::Fault> faults{
        {QStringLiteral("garbage"), DevService::Fault::Garbage},
        {QStringLiteral("notjson"), DevService::Fault::NotJson},
        {QStringLiteral("servererror"), DevService::Fault::ServerErrorEnvelope},
        {QStringLiteral("noanswer"), DevService::Fault::NoAnswer}};
    for (const QString &value : parser.values(faultOption)) {
        // Splitting at the last '=' lets the pattern itself contain '='; e.g. "/v1/agents=notjson"
        // gives pattern "/v1/agents" and kind notjson.
        const qsizetype split = value.lastIndexOf(QLatin1Char('='));
        const auto fault = faults.constFind(value.mid(split + 1));
        // split is -1 without any '=' and 0 for an empty pattern; both are refused along with
        // unknown kinds, and the program stops.
        if (split <= 0 || fault == faults.constEnd()) {
            qCritical("Unknown fault %s", qPrintable(value));
            return 1;
        }
        service.setFault(value.left(split), fault.value());
    }
    if (parser.isSet(latestVersionOption))
        service.state()["bootstrap"]["latest_version"] = parser.value(latestVersionOption).toStdString();
    for (const QString &value : parser.values(agentEnvOption)) {
        // The first '=' after the colon ends the name, so a value may contain '='; e.g.
        // "3:PATH=/a=b" gives colon 1, equals 6, id 3, name "PATH", value "/a=b".
        const qsizetype colon = value.indexOf(QLatin1Char(':'));
        const qsizetype equals = value.indexOf(QLatin1Char('='), colon + 1);
        const qint64 agentId = value.left(colon).toLongLong();
        bool found = false;
        for (auto &agent : service.state()["agents"]) {
            // The format checks sit inside the loop, so a malformed value matches no agent and
            // ends the program through the error below.
            if (colon > 0 && equals > colon + 1 && agent.value("id", qint64(-1)) == agentId) {
                agent["runtime"]["env"][value.mid(colon + 1, equals - colon - 1).toStdString()] =
                    value.mid(equals + 1).toStdString();
                found = true;
            }
        }
        if (!found) {
            qCritical("No agent for %s", qPrintable(value));
            return 1;
        }
    }
    // Unlike --agent-env, a malformed value or an unknown id is silently ignored here; a status
    // that isn't a number becomes 0.
    for (const QString &value : parser.values(agentStatusOption)) {
        const QStringList parts = value.split(QLatin1Char(':'));
        for (auto &agent : service.state()["agents"]) {
            if (parts.size() == 2 && agent.value("id", qint64(-1)) == parts.first().toLongLong())
                agent["status"] = parts.last().toInt();
        }
    }
    // listen returns the port actually bound, 0 on failure.
    const quint16 port = service.listen(parser.value(portOption).toUShort());
    if (port == 0) {
        qCritical("Could not listen on 127.0.0.1:%s", qPrintable(parser.value(portOption)));
        return 1;
    }
    qInfo("Velmoran stand-in service on %s", qPrintable(service.baseURL().toString()));
    return app.exec();
}
