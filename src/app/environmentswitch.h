#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The hidden switch between the production and the development service on the sign-in screen:
// the eighth click in a row on the product mark writes the other environment into the
// preferences, flushes them and ends the program with status 0. Clicks belong to one row while
// each follows the previous one within a second.
class EnvironmentSwitch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int clickCount READ clickCount NOTIFY clickCountChanged)

public:
    static constexpr int clicksToSwitch = 8;
    static constexpr int maxPauseMs = 1000;

    using QObject::QObject;

    int clickCount() const { return m_clickCount; }

    // Counts a click on the mark and switches on the eighth one in a row.
    Q_INVOKABLE void click();

    // Writes "Dev" into the preference "environment" when production is in force, else "Pro";
    // flushes the preferences and ends the program.
    static void switchEnvironment();

    // How the program ends; tests replace it to observe the exit status.
    static std::function<void(int)> exitProgram;

Q_SIGNALS:
    void clickCountChanged();

private:
    int m_clickCount = 0;
    QElapsedTimer m_sinceLastClick;
};
