#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcVault)

// Encrypts secrets before they reach the preferences or the local store. The key is a random
// 32-byte secretbox key kept in the OS keychain (service "Velmoran"); where no keychain answers,
// it lives in a key file in the data directory that only the user may read (0600), and the
// fallback is logged once. After load() succeeded every call is synchronous.
// Confined to the main thread.
class SecretVault
{
public:
    static SecretVault &shared();

    // Loads the key from the OS keychain, creating and storing a random one on first use;
    // where no keychain answers, from the key file. Called once at start-up; false when
    // neither store could give or keep a key.
    QCoro::Task<bool> load();
    bool isReady() const { return !m_key.isEmpty(); }
    // Whether the loaded key lives in the OS keychain (else in the key file).
    bool keyInKeychain() const { return m_keyInKeychain; }

    // The sealed form: a version byte, a fresh random nonce and the authenticated ciphertext.
    // Empty when the vault is not ready (a secret is never written in the clear instead).
    QByteArray encrypt(const QByteArray &plain) const;
    // None when the bytes were not sealed with this key, are garbled or the vault is not ready.
    std::optional<QByteArray> decrypt(const QByteArray &sealed) const;
    // Base64 text of the sealed form, for preference values and text columns.
    QString encryptText(const QString &plain) const;
    std::optional<QString> decryptText(const QString &sealed) const;

    // Where the key lives when no keychain answers.
    static QString keyFilePath();
    // The keychain entry name: one key per environment; test runs use a service of their own.
    static QString keychainKeyName();
    static QString keychainService();

    // Tests only: skip the keychain (the key-file path), and forget the loaded key.
    void setKeychainEnabledForTesting(bool enabled) { m_keychainEnabled = enabled; }
    void resetForTesting();

private:
    SecretVault() = default;

    enum class KeychainAnswer { Found, Missing, Unavailable };
    struct KeychainRead {
        KeychainAnswer answer;
        QByteArray key;
    };
    static QCoro::Task<KeychainRead> readKeychain();
    static QCoro::Task<bool> writeKeychain(QByteArray key);
    static std::optional<QByteArray> readKeyFile();
    static bool writeKeyFile(const QByteArray &key);
    static QByteArray randomKey();
    static bool isKey(const QByteArray &bytes);
    QCoro::Task<bool> loadFromKeychain();
    bool loadFromKeyFile();

    QByteArray m_key;
    bool m_keychainEnabled = true;
    bool m_fallbackLogged = false;
    bool m_keyInKeychain = false;
};
