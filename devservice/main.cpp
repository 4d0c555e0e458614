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
    parser.process(app);

    DevService service;
    const QHash<QString, DevService::Fault> faults{{QStringLiteral("garbage"), DevService::Fault::Garbage},
                                                   {QStringLiteral("notjson"), DevService::Fault::NotJson},
                                                   {QStringLiteral("servererror"), DevService::Fault::ServerErrorEnvelope},
                                                   {QStringLiteral("noanswer"), DevService::Fault::NoAnswer}};
    for (const QString &value : parser.values(faultOption)) {
        const qsizetype split = value.lastIndexOf(QLatin1Char('='));
        const auto fault = faults.constFind(value.mid(split + 1));
        if (split <= 0 || fault == faults.constEnd()) {
            qCritical("Unknown fault %s", qPrintable(value));
            return 1;
        }
        service.setFault(value.left(split), fault.value());
    }
    if (parser.isSet(latestVersionOption))
        service.state()["bootstrap"]["latest_version"] = parser.value(latestVersionOption).toStdString();
    const quint16 port = service.listen(parser.value(portOption).toUShort());
    if (port == 0) {
        qCritical("Could not listen on 127.0.0.1:%s", qPrintable(parser.value(portOption)));
        return 1;
    }
    qInfo("Velmoran stand-in service on %s", qPrintable(service.baseURL().toString()));
    return app.exec();
}
