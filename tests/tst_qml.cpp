// Runs the Qt Quick Test files in tests/qml against the program's own QML modules, with an
// application state on a store of the test's own.
#include "qmlplugins.h"
#include "testsupport.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { TestSupport::isolate(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        if (!m_state && !TestSupport::openStoreAndState(m_directory.path(), m_store, m_state))
            qFatal("the test store could not be opened");
    }

    void cleanupTestCase()
    {
        m_state.reset();
        m_store.reset();
    }

private:
    QTemporaryDir m_directory;
    std::unique_ptr<StoreContext> m_store;
    std::unique_ptr<AppState> m_state;
};

QUICK_TEST_MAIN_WITH_SETUP(velmoran_qml, Setup)

#include "tst_qml.moc"
