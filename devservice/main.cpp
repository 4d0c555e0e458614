// The stand-in hosted service as a program, for local runs of the client.
#include "devservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmoran stand-in hosted service (loopback only)"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on."),
                                        QStringLiteral("port"), QStringLiteral("8931"));
    parser.addOption(portOption);
    parser.process(app);

    DevService service;
    const quint16 port = service.listen(parser.value(portOption).toUShort());
    if (port == 0) {
        qCritical("Could not listen on 127.0.0.1:%s", qPrintable(parser.value(portOption)));
        return 1;
    }
    qInfo("Velmoran stand-in service on %s", qPrintable(service.baseURL().toString()));
    return app.exec();
}
