/*
 * Declares the program's options once in describe and reads them in two ways. parse checks the
 * arguments without acting on them and reports errors in the result. process lets
 * QCommandLineParser print help, version or errors itself and end the program. Both turn the
 * parsed flags and the positional URL into a CommandLine through fromParser.
 */
#include "commandline.h"

#include "urlhandover.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace
{
// The options are file-level objects so that describe registers and fromParser queries the very
// same ones.
const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                       QStringLiteral("Write debug messages to standard error."));
const QCommandLineOption hiddenOption(QStringLiteral("hidden"),
                                      QStringLiteral("Start without showing the window."));
const QCommandLineOption headlessOption(
    QStringLiteral("headless"),
    QStringLiteral("Run without a window, display or session bus: schedules, runs and chat go on."));

// Describes the options; returns those of --help and --version.
QList<QCommandLineOption> describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Personal agents on the desktop.\n"
        "Commands (velmoran COMMAND --help): login, logout, status, agents, run, stop, schedule, logs."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption(verboseOption);
    parser.addOption(hiddenOption);
    parser.addOption(headlessOption);
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("A velmoran: link to open."),
                                 QStringLiteral("[url]"));
    // Only help and version are returned, so parse can tell when a command line merely asks for
    // text.
    return {help, version};
}

CommandLine fromParser(const QCommandLineParser &parser)
{
    CommandLine result;
    result.verbose = parser.isSet(verboseOption);
    result.hidden = parser.isSet(hiddenOption);
    result.headless = parser.isSet(headlessOption);
    result.url = UrlHandover::urlFromArguments(QStringList{QString()} + parser.positionalArguments());
    return result;
}
} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QList<QCommandLineOption> answering = describe(parser);
    // A failed parse fills only `error`; every other field keeps its default, including answerOnly
    // false.
    if (!parser.parse(arguments)) {
        CommandLine result;
        result.error = parser.errorText();
        return result;
    }
    CommandLine result = fromParser(parser);
    // Any one of the returned options is enough; for example `velmoran --version velmoran:x` only
    // prints the version.
    result.answerOnly =
        std::any_of(answering.cbegin(), answering.cend(),
                    [&parser](const QCommandLineOption &option) { return parser.isSet(option); });
    return result;
}

QStringList CommandLine::arguments(int argc, char *argv[])
{
    QStringList decoded;
    // Each argument is decoded with the local 8-bit encoding, starting with the program name at
    // index 0.
    for (int i = 0; i < argc; ++i)
        decoded.append(QString::fromLocal8Bit(argv[i]));
    return decoded;
}

CommandLine CommandLine::process(const QCoreApplication &application)
{
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);
    return fromParser(parser);
}

void CommandLine::answer(int argc, char *argv[])
{
    // A plain core application needs no display, which lets help and version work without a
    // graphical session.
    const QCoreApplication application(argc, argv);
    process(application);
    // process() has printed the text and ended the program; this is not reached.
    std::exit(0);
}
