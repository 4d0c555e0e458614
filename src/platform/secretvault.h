#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcVault)

// Encrypts secrets before they reach the preferences or the local store. The key is a random
// 32-byte secretbox key kept in the OS keychain (service "Velmoran"); where no keychain has ever
// answered, it lives in a key file in the data directory that only the user may read (0600), and
// the fallback is logged once. Once the key is in the keychain, the preferences remember that
// (not the key); a later start whose keychain does not answer then waits instead of making a
// second key: the vault stays not ready (sealed values are neither opened nor overwritten), the
// user is told once (keychainUnavailable), and the keychain is asked again every retryInterval
// until it answers (readyChanged). Where a key file and a keychain key both exist, values sealed
// with either open; new ones are sealed with the keychain's, and the file's key moves into the
// keychain so that the file can go. After the vault is ready every call is synchronous.
// Confined to the main thread.
class SecretVault : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)

public:
    static SecretVault &shared();

    // Loads the key from the OS keychain, creating and storing a random one on first use;
    // where no keychain answers, from the key file, unless the key is known to live in the
    // keychain (then the vault waits and retries). Called once at start-up; false when no key
    // is available yet.
    QCoro::Task<bool> load();
    bool isReady() const { return !m_key.isEmpty(); }
    // Whether the loaded key lives in the OS keychain (else in the key file).
    bool keyInKeychain() const { return m_keyInKeychain; }
    // The key lives in the keychain, which has not answered yet; the vault asks again.
    bool isWaitingForKeychain() const { return !isReady() && m_retryTimer.isActive(); }
    // How long the vault waits before asking a keychain that did not answer again.
    std::chrono::milliseconds retryInterval{30000};

    // The sealed form: a version byte, a fresh random nonce and the authenticated ciphertext.
    // Empty when the vault is not ready (a secret is never written in the clear instead).
    QByteArray encrypt(const QByteArray &plain) const;
    // None when the bytes were sealed with neither key, are garbled or the vault is not ready.
    std::optional<QByteArray> decrypt(const QByteArray &sealed) const;
    // Base64 text of the sealed form, for preference values and text columns.
    QString encryptText(const QString &plain) const;
    std::optional<QString> decryptText(const QString &sealed) const;

    // Where the key lives when no keychain answers.
    static QString keyFilePath();
    // The keychain entry name: one key per environment; test runs use a service of their own.
    static QString keychainKeyName();
    static QString keychainService();

    // Tests only: skip the keychain (as if it did not answer), and forget the loaded keys.
    void setKeychainEnabledForTesting(bool enabled) { m_keychainEnabled = enabled; }
    void resetForTesting();

Q_SIGNALS:
    void readyChanged();
    // The key lives in the keychain, which did not answer; emitted once per program run.
    void keychainUnavailable();

private:
    SecretVault();

    enum class KeychainAnswer { Found, Missing, Unavailable };
    struct KeychainRead {
        KeychainAnswer answer;
        QByteArray key;
    };
    static QCoro::Task<KeychainRead> readKeychain(QString name);
    static QCoro::Task<bool> writeKeychain(QString name, QByteArray key);
    static QString previousKeyName();
    // The preference that tells where the key lives (true: in the keychain).
    static QString keyLocationPreference();
    static bool keyLivesInKeychain();
    static std::optional<QByteArray> readKeyFile();
    static bool writeKeyFile(const QByteArray &key);
    static QByteArray randomKey();
    static std::optional<QByteArray> openSealed(const QByteArray &sealed, const QByteArray &key);
    static bool isKey(const QByteArray &bytes);
    // Answered: the keychain gave or took a key (ready), or refused to (none); no answer: empty.
    QCoro::Task<std::optional<bool>> loadFromKeychain();
    QCoro::Task<> adoptKeyFile(QByteArray keychainKey);
    bool loadFromKeyFile();
    void waitForKeychain();
    QCoro::Task<> retry();
    void setKey(const QByteArray &key);

    QByteArray m_key;
    QByteArray m_previousKey; // a second key that still opens what it sealed
    bool m_keychainEnabled = true;
    bool m_fallbackLogged = false;
    bool m_keyInKeychain = false;
    bool m_unavailableTold = false;
    QTimer m_retryTimer;
};
