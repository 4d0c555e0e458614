#include "commandline.h"

#include "urlhandover.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace
{
const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                       QStringLiteral("Write debug messages to standard error."));
const QCommandLineOption hiddenOption(QStringLiteral("hidden"),
                                      QStringLiteral("Start without showing the window."));

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Personal agents on the desktop."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(verboseOption);
    parser.addOption(hiddenOption);
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("A velmoran: link to open."),
                                 QStringLiteral("[url]"));
}

CommandLine fromParser(const QCommandLineParser &parser)
{
    CommandLine result;
    result.verbose = parser.isSet(verboseOption);
    result.hidden = parser.isSet(hiddenOption);
    result.url = UrlHandover::urlFromArguments(QStringList{QString()} + parser.positionalArguments());
    return result;
}
} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) {
        CommandLine result;
        result.error = parser.errorText();
        return result;
    }
    return fromParser(parser);
}

CommandLine CommandLine::process(const QCoreApplication &application)
{
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);
    return fromParser(parser);
}
