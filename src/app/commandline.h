#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>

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
};
