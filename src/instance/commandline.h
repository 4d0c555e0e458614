#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

class QCoreApplication;

// The program's command line: --help, --version, --verbose (debug output), --hidden (start
// without showing the window, for starts at login), --headless (run without a window) and an
// optional velmoran: URL. The commands (velmoran status, ...) have a parser of their own.
class CommandLine
{
public:
    bool verbose = false;
    bool hidden = false;
    bool headless = false;
    std::optional<QUrl> url;
    // --help or --version (in a command line without errors): the program only prints its answer.
    bool answerOnly = false;
    // Empty unless the arguments could not be read.
    QString error;
    // Empty unless an argument is neither an option, a command nor a velmoran: link (a command
    // mistyped): the text that refuses it, with the nearest command.
    QString refusal;

    // Reads `arguments` (the program name first) without acting on --help or --version.
    static CommandLine parse(const QStringList &arguments);
    // The process's arguments, decoded as QCoreApplication does, before any application exists.
    static QStringList arguments(int argc, char *argv[]);
    // Reads the application's arguments; --help and --version print their text and end the
    // program, as does an unknown option (with the error and status 1).
    static CommandLine process(const QCoreApplication &application);
    // For a command line that asks only for text (answerOnly): prints it through a plain core
    // application, which needs no display and no platform plug-in, and ends the program.
    [[noreturn]] static void answer(int argc, char *argv[]);

    // The commands of the command line (velmoran COMMAND ...).
    static QStringList commandNames();
    // The command nearest to `word` by edit distance, when it is a likely typing slip of one;
    // empty otherwise.
    static QString nearestCommand(const QString &word);
};

// The process's arguments with the program's file name in place of the path it was started by,
// so that the usage lines of --help show "velmoran". Applications are made from it, and it lives
// as long as they do.
class ProgramArguments
{
public:
    ProgramArguments(int argc, char *argv[]);
    ProgramArguments(const ProgramArguments &) = delete;
    ProgramArguments &operator=(const ProgramArguments &) = delete;

    int &argc() { return m_argc; }
    char **argv() { return m_argv.data(); }

private:
    QByteArray m_name;
    std::vector<char *> m_argv;
    int m_argc;
};
