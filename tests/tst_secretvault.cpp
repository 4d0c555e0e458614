/*
 * Tests the shared SecretVault through repeated loads that model program starts, both with the
 * keychain on the session bus and with the key-file fallback. Every test goes through load(),
 * which resets the vault to hold no key, decides whether the keychain may be used and blocks on
 * the asynchronous load. Nothing a test seals can be opened after a reload unless the key itself
 * was kept. init() removes the key file, clears the settings and, where a session bus exists,
 * deletes the keychain entry and its "_previous" entry, so no test inherits another's key.
 */
#include "secretvault.h"
#include "testsupport.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <qt6keychain/keychain.h>

#include <sys/stat.h>

// The secret vault against the real keychain of the test's D-Bus session (gnome-keyring), and
// the key-file fallback used where no keychain answers.
class TestSecretVault : public QObject
{
    Q_OBJECT

private:
    // A keychain is only expected when the session bus address variable is set and non-empty; the
    // keychain tests and the keychain cleanup in init() both depend on this check.
    static bool keychainExpected() { return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"); }

    // Removes one keychain entry under the vault's service name and yields the job's error. The
    // job lives in this coroutine's frame, so auto-delete is switched off; otherwise the job would
    // also schedule its own deletion after finishing. The name is taken by value so it stays valid
    // across the suspension.
    static QCoro::Task<QKeychain::Error> deleteKeychainEntry(QString name)
    {
        QKeychain::DeletePasswordJob job(SecretVault::keychainService());
        job.setAutoDelete(false);
        job.setKey(name);
        job.start();
        co_await qCoro(&job, &QKeychain::Job::finished);
        // init() ignores the returned error, so an entry that is already absent does not fail the
        // test.
        co_return job.error();
    }

    // One simulated start of the program: the vault forgets its key, the keychain is allowed or
    // not, and the result is whether the load left the vault ready. Calling it twice in a test is
    // a restart that must find the same key again.
    static bool load(bool keychain)
    {
        SecretVault &vault = SecretVault::shared();
        vault.resetForTesting();
        vault.setKeychainEnabledForTesting(keychain);
        return TestSupport::await(vault.load());
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }

    void init()
    {
        // With the key file and settings left in place, a load(false) here would reuse the
        // previous test's key instead of making one.
        QFile::remove(SecretVault::keyFilePath());
        QSettings().clear();
        if (keychainExpected()) {
            TestSupport::await(deleteKeychainEntry(SecretVault::keychainKeyName()));
            TestSupport::await(
                deleteKeychainEntry(SecretVault::keychainKeyName() + QStringLiteral("_previous")));
        }
    }

    void keychainKeepsTheKeyAcrossLoads()
    {
        if (!keychainExpected())
            QSKIP("no D-Bus session: run inside dbus-run-session with scripts/with-keyring.sh");
        QVERIFY(load(true));
        QVERIFY2(!QFile::exists(SecretVault::keyFilePath()), "the keychain answered, no key file expected");
        const QByteArray sealed = SecretVault::shared().encrypt("token-123");

        QVERIFY(load(true));
        QCOMPARE(SecretVault::shared().decrypt(sealed), QByteArray("token-123"));
    }

    void keyFileFallbackIsOwnerOnlyAndReused()
    {
        QVERIFY(load(false));
        const QFileInfo info(SecretVault::keyFilePath());
        QVERIFY(info.exists());
        QCOMPARE(info.size(), 32);
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(info.filePath()).constData(), &status), 0);
        // Masking with 0777 keeps only the permission bits; 0600 leaves group and others no access
        // at all.
        QCOMPARE(status.st_mode & 0777, mode_t(0600));
        const QString sealed = SecretVault::shared().encryptText(QStringLiteral("sécret"));

        // The second load must read the existing file rather than write a new key, or the value
        // sealed above would not open.
        QVERIFY(load(false));
        QCOMPARE(SecretVault::shared().decryptText(sealed), QStringLiteral("sécret"));
    }

    void keyFileMovesIntoTheKeychain()
    {
        if (!keychainExpected())
            QSKIP("no D-Bus session");
        QVERIFY(load(false));
        const QByteArray sealed = SecretVault::shared().encrypt("kept");

        // Enabling the keychain on the next start moves the file's key into it: the old value
        // still opens and the file is deleted.
        QVERIFY(load(true));
        QCOMPARE(SecretVault::shared().decrypt(sealed), QByteArray("kept"));
        QVERIFY(!QFile::exists(SecretVault::keyFilePath()));
    }

    // Once the key lives in the keychain, a start whose keychain does not answer makes no key
    // of its own: the vault waits (not ready, no key file, the user told once) and opens what
    // was sealed as soon as the keychain answers again.
    void keychainAwayLeavesTheVaultWaiting()
    {
        if (!keychainExpected())
            QSKIP("no D-Bus session");
        SecretVault &vault = SecretVault::shared();
        QVERIFY(load(true));
        const QByteArray sealed = vault.encrypt("token");

        QSignalSpy told(&vault, &SecretVault::keychainUnavailable);
        QSignalSpy ready(&vault, &SecretVault::readyChanged);
        // With 100 ms between retries, the 400 ms wait below covers about four retries, all of
        // which must stay silent.
        vault.retryInterval = std::chrono::milliseconds(100);
        QVERIFY(!load(false));
        QVERIFY(!vault.isReady());
        QVERIFY(!QFile::exists(SecretVault::keyFilePath()));
        QCOMPARE(vault.decrypt(sealed), std::nullopt);
        QTest::qWait(400); // retries while the keychain stays away tell nobody again
        QCOMPARE(told.size(), 1);
        QCOMPARE(ready.size(), 0);

        // No load() follows: the vault's own retry has to notice the keychain and emit
        // readyChanged within five seconds.
        vault.setKeychainEnabledForTesting(true);
        QVERIFY(ready.wait(5000));
        QVERIFY(vault.isReady());
        QCOMPARE(vault.decrypt(sealed), QByteArray("token"));
        // Put back at 30 seconds so later tests do not retry every 100 ms.
        vault.retryInterval = std::chrono::seconds(30);
    }

    // A key file made by a start without keychain next to the keychain's key: values sealed
    // with either open, new ones are sealed with the keychain's, and the file goes for good.
    void twoKeysOpenWithEitherAndTheFileGoes()
    {
        if (!keychainExpected())
            QSKIP("no D-Bus session");
        SecretVault &vault = SecretVault::shared();
        QVERIFY(load(true));
        const QByteArray byKeychain = vault.encrypt("sealed with the keychain's key");
        QSettings().clear(); // a start that did not know where the key lives
        QVERIFY(load(false));
        QVERIFY(QFile::exists(SecretVault::keyFilePath()));
        const QByteArray byFile = vault.encrypt("sealed with the file's key");

        // Two further starts: the first finds both keys and removes the file, the second checks
        // that both values still open with no file left.
        for (int start = 0; start < 2; ++start) {
            QVERIFY(load(true));
            QVERIFY(!QFile::exists(SecretVault::keyFilePath()));
            QCOMPARE(vault.decrypt(byKeychain), QByteArray("sealed with the keychain's key"));
            QCOMPARE(vault.decrypt(byFile), QByteArray("sealed with the file's key"));
        }
        // New values are sealed with the keychain's key alone.
        const QByteArray fresh = vault.encrypt("new");
        // Clearing the settings and the "_previous" entry leaves only the keychain's own key:
        // fresh still opens, while byFile, whose key was reachable only through those, no longer
        // does.
        QSettings().clear();
        TestSupport::await(deleteKeychainEntry(SecretVault::keychainKeyName() + QStringLiteral("_previous")));
        QVERIFY(load(true));
        QCOMPARE(vault.decrypt(fresh), QByteArray("new"));
        QCOMPARE(vault.decrypt(byFile), std::nullopt);
    }

    // A five-byte key file cannot be a key; the load must still succeed and replace it with a new
    // 32-byte key.
    void garbledKeyFileIsReplaced()
    {
        QFile file(SecretVault::keyFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("short");
        file.close();
        QVERIFY(load(false));
        QCOMPARE(QFileInfo(SecretVault::keyFilePath()).size(), 32);
    }

    void sealedFormIsFreshAndNotPlain()
    {
        QVERIFY(load(false));
        const SecretVault &vault = SecretVault::shared();
        const QByteArray first = vault.encrypt("same secret");
        // Two seals of the same input differ, so the sealed form is not a fixed function of the
        // input, and the plain text never appears in the sealed bytes.
        QVERIFY(first != vault.encrypt("same secret"));
        QVERIFY(!first.contains("same secret"));
        // Empty input round-trips to an empty array, which is distinct from std::nullopt, the
        // result for anything that fails to open.
        QCOMPARE(vault.decrypt(vault.encrypt({})), QByteArray());
    }

    void rejectsWhatItDidNotSeal_data()
    {
        QTest::addColumn<QString>("mutation");
        QTest::newRow("empty") << "empty";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("flipped ciphertext bit") << "flip";
        QTest::newRow("unknown format version") << "version";
        QTest::newRow("another key") << "otherkey";
        QTest::newRow("not base64") << "text";
    }

    void rejectsWhatItDidNotSeal()
    {
        QFETCH(QString, mutation);
        QVERIFY(load(false));
        QByteArray sealed = SecretVault::shared().encrypt("payload");
        // Each mutation damages the sealed value differently: halving its length, flipping the
        // lowest bit of its last byte, or overwriting its first byte with an unknown format
        // version; every one must yield std::nullopt.
        if (mutation == QLatin1String("empty"))
            sealed.clear();
        else if (mutation == QLatin1String("truncated"))
            sealed.chop(sealed.size() / 2);
        else if (mutation == QLatin1String("flip"))
            sealed[sealed.size() - 1] = char(sealed.at(sealed.size() - 1) ^ 1);
        else if (mutation == QLatin1String("version"))
            sealed[0] = 9;
        else if (mutation == QLatin1String("otherkey")) {
            // Dropping the key file and loading again makes a new key, under which the value
            // sealed with the old one must not open.
            QFile::remove(SecretVault::keyFilePath());
            QVERIFY(load(false));
        } else if (mutation == QLatin1String("text")) {
            // Text that is not base64 is refused by the text wrapper itself; this row has no
            // sealed bytes to check, hence the early return.
            QCOMPARE(SecretVault::shared().decryptText(QStringLiteral("%%% not base64 %%%")), std::nullopt);
            return;
        }
        QCOMPARE(SecretVault::shared().decrypt(sealed), std::nullopt);
    }

    void notReadyNeverSealsInTheClear()
    {
        SecretVault::shared().resetForTesting();
        // A vault that never loaded has no key, so encrypt yields an empty array instead of
        // returning the input unchanged.
        QVERIFY(SecretVault::shared().encrypt("x").isEmpty());
        QCOMPARE(SecretVault::shared().decryptText(QStringLiteral("AQ==")), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSecretVault)
#include "tst_secretvault.moc"
