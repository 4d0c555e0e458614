#pragma once

#include "commandprotocol.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class CommandCall;
class Instance;
class InstanceSocket;
class LogFollower;
class LogSink;
class QSocketNotifier;

// The command line on the program's binary: velmoran COMMAND [ARGUMENTS] [--json], for people
// and scripts. Each command is a request to the running instance (see InstanceCommands), which
// stays the one owner of agent processes and schedules; with none running, the command makes an
// instance in its own process, without the schedule loop, for as long as it runs.
//
// Exit statuses, one meaning each: 0 success, 1 usage error (or a refused request), 2 not signed
// in, 3 service unreachable, 4 no such agent, 5 the agent could not be started. "run" exits with
// the agent's own status.
class CommandLineTool : public QObject
{
    Q_OBJECT

public:
    enum ExitStatus {
        Success = 0,
        Usage = 1,
        NotSignedIn = 2,
        Unreachable = 3,
        NoSuchAgent = 4,
        NotStarted = 5
    };

    // Whether the arguments (the program first) name a command.
    static bool isCommand(const QStringList &arguments);
    // Says on standard error what went wrong with the command line.
    static void complain(const QString &text);
    // The program entry of a command; returns the exit status.
    static int exec(int argc, char *argv[]);

    ~CommandLineTool() override;

private:
    struct Options {
        CommandName command = CommandName::Status;
        QStringList arguments;
        bool json = false;
        bool follow = false;
        int run = 1;
    };
    CommandLineTool(Options options, LogSink &logging);

    // Reaches the running instance, or becomes one; false when neither works.
    bool connectInstance();
    CommandCall *call(QJsonObject request);
    void start();
    // Ends the command with `status`, after the rest of a log being written.
    void finish(int status);
    void end(int status);
    void fail(const QJsonObject &answer);
    // Calls `request`; its last answer goes to `done` when it succeeded, to fail() otherwise.
    CommandCall *request(QJsonObject request, std::function<void(const QJsonObject &)> done);
    void printJson(const QJsonObject &object);

    void status();
    void agents();
    void run();
    void stop();
    void schedule();
    void logs();
    void login();
    void logout();
    void readPastedCallback();
    void follow(const QString &logFile);
    // Ends the command: the run log cannot be read (`error`, the system's error number).
    void failUnreadableLog(const QString &logFile, int error);

    Options m_options;
    LogSink &m_logging;
    std::unique_ptr<InstanceSocket> m_instanceSocket;
    std::unique_ptr<Instance> m_instance;
    std::unique_ptr<LogFollower> m_follower;
    QSocketNotifier *m_input = nullptr;
    QByteArray m_inputBuffer;
    qint64 m_agentId = -1;
    bool m_stopAsked = false;
};
