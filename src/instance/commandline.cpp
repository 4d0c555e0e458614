/*
 * Parses the program's own command line with QCommandLineParser in two ways. parse() reads the
 * arguments without acting on them, before any application exists, and reports an error, a refusal
 * of a stray argument and whether only help or version text is wanted. process() and answer()
 * instead let the parser print that text and end the program. describe() sets up the same options
 * for both ways, and fromParser() maps what was set onto a CommandLine. A stray word is compared
 * with the command names by edit distance to suggest the one likely meant.
 */
#include "commandline.h"

#include "commandprotocol.h"
#include "instancesocket.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace
{
// Namespace-level options shared by describe and fromParser, so that isSet finds the very options
// that were added.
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
    // Only these two make the program print text and stop, which parse checks to set answerOnly.
    return {help, version};
}

CommandLine fromParser(const QCommandLineParser &parser)
{
    CommandLine result;
    result.verbose = parser.isSet(verboseOption);
    result.hidden = parser.isSet(hiddenOption);
    result.headless = parser.isSet(headlessOption);
    // An empty first entry stands in the program name's place before the positional arguments.
    result.url = InstanceSocket::urlFromArguments(QStringList{QString()} + parser.positionalArguments());
    return result;
}

// The text refusing an argument that is no velmoran: link; empty for a link.
QString refusalOf(const QString &argument)
{
    // The prefix check ignores case, so "VELMORAN:..." counts as a link too.
    if (argument.startsWith(QLatin1String("velmoran:"), Qt::CaseInsensitive))
        return QString();
    // An exact command name after the options is refused with a pointer to where it belongs.
    if (CommandLine::commandNames().contains(argument))
        return QStringLiteral("\"%1\" is a command and comes first: velmoran %1 [options].").arg(argument);
    const QString nearest = CommandLine::nearestCommand(argument);
    const QString commands = CommandLine::commandNames().join(QStringLiteral(", "));
    return nearest.isEmpty()
               ? QStringLiteral("\"%1\" is neither a command nor a velmoran: link; the commands are %2.")
                     .arg(argument, commands)
               : QStringLiteral("\"%1\" is neither a command nor a velmoran: link; did you mean \"%2\"?")
                     .arg(argument, nearest);
}

// The number of single-character insertions, removals and substitutions that turn `a` into `b`.
qsizetype editDistance(const QString &a, const QString &b)
{
    // A Levenshtein table kept two rows at a time: previous holds the distances from the first i-1
    // characters of a to every prefix of b. Example: "stauts" to "status" is 2, two substitutions.
    QList<qsizetype> previous(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        QList<qsizetype> current(b.size() + 1);
        current[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            // The three choices are removal from a, insertion into a, and substitution or match.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        previous = std::move(current);
    }
    return previous[b.size()];
}
} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QList<QCommandLineOption> answering = describe(parser);
    // On a parse error only error is set; refusal stays empty and answerOnly false.
    if (!parser.parse(arguments)) {
        CommandLine result;
        result.error = parser.errorText();
        return result;
    }
    CommandLine result = fromParser(parser);
    // Only the first positional argument is checked; words after a link are not refused.
    if (const QStringList positional = parser.positionalArguments(); !positional.isEmpty())
        result.refusal = refusalOf(positional.first());
    // Set from the help and version options alone, also when refusal is not empty.
    result.answerOnly =
        std::any_of(answering.cbegin(), answering.cend(),
                    [&parser](const QCommandLineOption &option) { return parser.isSet(option); });
    return result;
}

QStringList CommandLine::arguments(int argc, char *argv[])
{
    QStringList decoded;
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
    const QCoreApplication application(argc, argv);
    process(application);
    // process() has printed the text and ended the program; this is not reached.
    std::exit(0);
}

QStringList CommandLine::commandNames()
{
    QStringList names;
    // Instance, Callback and Open are left out, so they are never suggested or named to the user.
    for (const CommandName command :
         {CommandName::Login, CommandName::Logout, CommandName::Status, CommandName::Agents, CommandName::Run,
          CommandName::Stop, CommandName::Schedule, CommandName::Logs})
        names.append(EnumTexts::rawValue(command));
    return names;
}

// A slip is at most two edits, and fewer than half of the word's characters.
QString CommandLine::nearestCommand(const QString &word)
{
    // The command names are lowercase, so lowering the word makes the match ignore case.
    const QString typed = word.toLower();
    QString nearest;
    // The limit is exclusive, min(3, (length+1)/2). Example: "statsu" (6 characters) allows
    // distances below 3 and is 2 from "status", so "status" is suggested; "stat" (4) allows only
    // below 2, and "status" is 2 away, so nothing is suggested.
    qsizetype nearestDistance = std::min<qsizetype>(3, (typed.size() + 1) / 2);
    for (const QString &command : commandNames()) {
        // Strict "<" keeps the earlier command of commandNames on a tie.
        if (const qsizetype distance = editDistance(typed, command); distance < nearestDistance) {
            nearest = command;
            nearestDistance = distance;
        }
    }
    return nearest;
}

ProgramArguments::ProgramArguments(int argc, char *argv[])
    : m_name(argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit() : QByteArray())
    , m_argv(argv, argv + argc)
    , m_argc(argc)
{
    // The other entries still point at the caller's argv strings.
    if (argc > 0)
        m_argv[0] = m_name.data();
    // As the C runtime ends argv.
    m_argv.push_back(nullptr);
}
