#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>


class AppState;
class LogSink;
class QQmlEngine;
class QJSEngine;

// What the user can hand over when something goes wrong: the logs folder and a plain-text
// description of the program and its surroundings without anything secret. Also keeps the log redaction informed of the
// signed-in user and of the secret values in use. Confined to the main thread.
class Diagnostics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString logsFolder READ logsFolder CONSTANT)

public:
    // `sink` may be null (no log file).
    Diagnostics(AppState &state, LogSink *sink, QObject *parent = nullptr);
    ~Diagnostics() override;

    // The instance the program entry made; QML gets the same one.
    static Diagnostics *instance();
    static Diagnostics *create(QQmlEngine *, QJSEngine *);

    QString logsFolder() const;

    // Opens the logs folder in the system file manager.
    Q_INVOKABLE void openLogsFolder() const;
    // Puts diagnosticsText() on the clipboard, as plain text.
    Q_INVOKABLE void copyDiagnostics() const;
    Q_INVOKABLE QString diagnosticsText() const;

private:
    // Follows the secrets of every listed agent, and redacts them.
    void followAgents();
    void updateRedaction();
    QString runtimeText() const;

    AppState &m_state;
    LogSink *m_sink;
};
