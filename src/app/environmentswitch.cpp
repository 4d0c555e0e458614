/*
 * Counts clicks by their timing and, once a row is complete, writes the opposite environment and
 * ends the program through the replaceable exit hook.
 */
#include "environmentswitch.h"

#include "environment.h"

#include <QCoreApplication>
#include <QSettings>

std::function<void(int)> EnvironmentSwitch::exitProgram = [](int status) { QCoreApplication::exit(status); };

void EnvironmentSwitch::click()
{
    // A timer that was never started or has been invalidated counts as no previous click; a pause
    // of 1001 ms also restarts the row at 1.
    const bool inRow = m_sinceLastClick.isValid() && m_sinceLastClick.elapsed() <= maxPauseMs;
    m_clickCount = inRow ? m_clickCount + 1 : 1;
    m_sinceLastClick.start();
    if (m_clickCount >= clicksToSwitch) {
        // The count resets before the switch, so if a replaced exitProgram returns, the next click
        // starts a fresh row.
        m_clickCount = 0;
        m_sinceLastClick.invalidate();
        Q_EMIT clickCountChanged();
        switchEnvironment();
        return;
    }
    Q_EMIT clickCountChanged();
}

void EnvironmentSwitch::switchEnvironment()
{
    QSettings settings;
    settings.setValue(QStringLiteral("environment"),
                      Environment::isPro() ? QStringLiteral("Dev") : QStringLiteral("Pro"));
    settings.sync();
    exitProgram(0);
}
