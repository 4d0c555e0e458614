#pragma once

#include "crashmarker.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppState;
class LogSink;
class QQmlEngine;
class QJSEngine;

// What the user can hand over when something goes wrong: the logs folder, a plain-text
// description of the program and its surroundings without anything secret, and the notice
// that the previous start ended on a crash. Also keeps the log redaction informed of the
// signed-in user and of the secret values in use. Confined to the main thread.
class Diagnostics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Empty, or the signal and local time of the crash that ended the previous start.
    Q_PROPERTY(QString crashNotice READ crashNotice NOTIFY crashNoticeChanged)
    Q_PROPERTY(QString logsFolder READ logsFolder CONSTANT)

public:
    // `sink` may be null (no log file); `crash` is what the previous start left behind.
    Diagnostics(AppState &state, LogSink *sink, std::optional<CrashMarker::Report> crash,
                QObject *parent = nullptr);
    ~Diagnostics() override;

    // The instance the program entry made; QML gets the same one.
    static Diagnostics *instance();
    static Diagnostics *create(QQmlEngine *, QJSEngine *);

    QString crashNotice() const { return m_crashNotice; }
    QString logsFolder() const;

    Q_INVOKABLE void dismissCrashNotice();
    // Opens the logs folder in the system file manager.
    Q_INVOKABLE void openLogsFolder() const;
    // Puts diagnosticsText() on the clipboard, as plain text.
    Q_INVOKABLE void copyDiagnostics() const;
    Q_INVOKABLE QString diagnosticsText() const;

Q_SIGNALS:
    void crashNoticeChanged();

private:
    void updateRedaction();
    QString runtimeText() const;

    AppState &m_state;
    LogSink *m_sink;
    QString m_crashNotice;
};
