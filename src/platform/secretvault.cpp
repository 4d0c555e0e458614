/*
 * Holds one secretbox key and seals and opens bytes and Base64 text with it. load() starts
 * libsodium, then asks the keychain through loadFromKeychain, which uses the readKeychain and
 * writeKeychain coroutines with a time-out. When the keychain gives no answer and the preference
 * says the key lives there, waitForKeychain arms the single-shot retry timer, whose timeout runs
 * loadFromKeychain again. Otherwise loadFromKeyFile reads or creates the owner-only key file.
 * setKey records in QSettings that the key is in the keychain, and decrypt tries the current key,
 * then m_previousKey.
 */
#include "secretvault.h"

#include "environment.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

#include <sodium.h>

#include <chrono>

Q_LOGGING_CATEGORY(lcVault, "velmoran.vault")

using namespace std::chrono_literals;

namespace
{
// The first byte of every sealed value; openSealed refuses any other first byte, so a different
// layout is never opened as this one.
constexpr char sealedFormatVersion = 1;
// A keychain that does not answer within this time counts as absent.
constexpr auto keychainTimeout = 15s;
} // namespace

SecretVault::SecretVault()
{
    // Single-shot: each failed retry arms the next one itself, so attempts never overlap.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { retry(); });
}

SecretVault &SecretVault::shared()
{
    // Built on first call and kept until the program ends.
    static SecretVault vault;
    return vault;
}

// Test runs keep their keys apart from the user's own, should they ever reach a real keychain.
QString SecretVault::keychainService()
{
    const QString service = Environment::appDisplayName();
    // A service named "S" becomes "S-Test" in test mode.
    return QStandardPaths::isTestModeEnabled() ? service + QStringLiteral("-Test") : service;
}

QString SecretVault::keychainKeyName()
{
    // Each environment reads and writes its own entry, so the two keys never overwrite each other.
    return Environment::isPro() ? QStringLiteral("pro_secret_key") : QStringLiteral("secret_key");
}

QString SecretVault::previousKeyName()
{
    // For example "secret_key" gives "secret_key_previous".
    return keychainKeyName() + QStringLiteral("_previous");
}

QString SecretVault::keyLocationPreference()
{
    // For example "secret_key_in_keychain"; its boolean value is written by setKey.
    return keychainKeyName() + QStringLiteral("_in_keychain");
}

bool SecretVault::keyLivesInKeychain()
{
    // A value that was never stored reads as false, so a start that never reached a keychain may
    // use the key file.
    return QSettings().value(keyLocationPreference()).toBool();
}

QString SecretVault::keyFilePath()
{
    return Environment::dataDirectory() + QStringLiteral("/secret.key");
}

QByteArray SecretVault::randomKey()
{
    // Every byte is then filled by crypto_secretbox_keygen.
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    return key;
}

bool SecretVault::isKey(const QByteArray &bytes)
{
    // Only the length is checked; any bytes of the key's length count as a key.
    return bytes.size() == crypto_secretbox_KEYBYTES;
}

QCoro::Task<bool> SecretVault::load()
{
    // sodium_init fails only with a negative result, so calling load again after a successful
    // start is harmless.
    if (sodium_init() < 0) {
        qCCritical(lcVault) << "The encryption library could not start";
        co_return false;
    }
    // An empty optional means the keychain never answered; true or false is its answer.
    const std::optional<bool> answered = co_await loadFromKeychain();
    if (answered)
        co_return *answered;
    // Falling back to the file here would make a second key, and values sealed with the keychain's
    // key would no longer open.
    if (keyLivesInKeychain()) {
        waitForKeychain();
        co_return false;
    }
    // Logged once per run, until resetForTesting clears the flag.
    if (!m_fallbackLogged) {
        m_fallbackLogged = true;
        qCWarning(lcVault) << "No keychain answered; the secret key is kept in" << keyFilePath();
    }
    co_return loadFromKeyFile();
}

// The keychain's key; on first use a key file left from a start without keychain moves into
// the keychain, so that what it sealed stays readable. Empty when no keychain answers.
QCoro::Task<std::optional<bool>> SecretVault::loadFromKeychain()
{
    // With the keychain switched off for tests this behaves like a keychain that does not answer.
    if (!m_keychainEnabled)
        co_return std::nullopt;
    const KeychainRead read = co_await readKeychain(keychainKeyName());
    if (read.answer == KeychainAnswer::Unavailable)
        co_return std::nullopt;
    if (read.answer == KeychainAnswer::Found && isKey(read.key)) {
        // Done before setKey, so m_previousKey is already in place when readyChanged fires and
        // receivers can open values sealed with the file's key.
        co_await adoptKeyFile(read.key);
        setKey(read.key);
        m_keyInKeychain = true;
        co_return true;
    }
    // An entry of the wrong length is overwritten below with a key.
    if (read.answer == KeychainAnswer::Found)
        qCWarning(lcVault) << "The keychain entry is not a key; replacing it";
    // A missing or wrong entry takes the key file's key if there is one, so what it sealed stays
    // readable; otherwise a fresh key.
    const QByteArray key = readKeyFile().value_or(randomKey());
    // A failed write counts as no answer, so load may still fall back to the file.
    if (!co_await writeKeychain(keychainKeyName(), key))
        co_return std::nullopt;
    // The file goes only after the keychain holds its key.
    QFile::remove(keyFilePath());
    setKey(key);
    m_keyInKeychain = true;
    co_return true;
}

// A key file beside the keychain's key was made by a start without keychain: what it sealed
// must stay readable, so its key is kept as the previous key (in the keychain, so the file can
// go); the previous key stored earlier is read back otherwise.
QCoro::Task<> SecretVault::adoptKeyFile(QByteArray keychainKey)
{
    const std::optional<QByteArray> fileKey = readKeyFile();
    // A different file key is kept in memory at once. The file is removed only when the keychain
    // took the key, so a later start still finds it otherwise.
    if (fileKey && *fileKey != keychainKey) {
        m_previousKey = *fileKey;
        if (co_await writeKeychain(previousKeyName(), *fileKey))
            QFile::remove(keyFilePath());
        co_return;
    }
    // A file holding the same key as the keychain is redundant.
    if (fileKey)
        QFile::remove(keyFilePath());
    // A previous key moved into the keychain by an earlier start is read back.
    const KeychainRead previous = co_await readKeychain(previousKeyName());
    if (previous.answer == KeychainAnswer::Found && isKey(previous.key))
        m_previousKey = previous.key;
}

void SecretVault::setKey(const QByteArray &key)
{
    // Stopping the timer makes isWaitingForKeychain false once a key is set.
    m_retryTimer.stop();
    QSettings settings;
    settings.setValue(keyLocationPreference(), true);
    // Written to disk now, so that a later start knows not to make a key file.
    settings.sync();
    // readyChanged fires only on the change from not ready to ready.
    const bool wasReady = isReady();
    m_key = key;
    if (!wasReady)
        Q_EMIT readyChanged();
}

// The key lives in the keychain, which does not answer now: no second key is made; the vault
// stays not ready and asks again later.
void SecretVault::waitForKeychain()
{
    // The warning and keychainUnavailable come once per run; the timer is armed every time.
    if (!m_unavailableTold) {
        m_unavailableTold = true;
        qCWarning(lcVault)
            << "The keychain that holds the secret key does not answer; secrets wait until it does";
        Q_EMIT keychainUnavailable();
    }
    m_retryTimer.start(retryInterval);
}

QCoro::Task<> SecretVault::retry()
{
    // A key that was already set ends the retries.
    if (isReady())
        co_return;
    const std::optional<bool> answered = co_await loadFromKeychain();
    // No answer or a refused write arms the timer again. Success stops it through setKey.
    if (!answered || !*answered)
        m_retryTimer.start(retryInterval);
}

bool SecretVault::loadFromKeyFile()
{
    // The location preference is left as it is, so a later start still tries the keychain first
    // and moves this file's key into it.
    m_keyInKeychain = false;
    if (const auto key = readKeyFile()) {
        m_key = *key;
        Q_EMIT readyChanged();
        return true;
    }
    // A key file that is absent, unreadable or of the wrong length is replaced by a new key.
    const QByteArray key = randomKey();
    if (!writeKeyFile(key)) {
        qCCritical(lcVault) << "The secret key could not be stored in" << keyFilePath();
        return false;
    }
    m_key = key;
    Q_EMIT readyChanged();
    return true;
}

QCoro::Task<SecretVault::KeychainRead> SecretVault::readKeychain(QString name)
{
    auto *job = new QKeychain::ReadPasswordJob(keychainService());
    // The job must outlive finished so its error and data can still be read; deleteLater frees it
    // afterwards.
    job->setAutoDelete(false);
    job->setKey(name);
    job->start();
    // qCoro with a time-out gives an empty result when finished does not come within
    // keychainTimeout.
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, keychainTimeout);
    job->deleteLater();
    if (!finished) {
        qCWarning(lcVault) << "The keychain did not answer in time";
        co_return {KeychainAnswer::Unavailable, {}};
    }
    switch (job->error()) {
    case QKeychain::NoError:
        co_return {KeychainAnswer::Found, job->binaryData()};
    case QKeychain::EntryNotFound:
        // Only a missing entry allows a new key to be written; every other error below counts as
        // no answer.
        co_return {KeychainAnswer::Missing, {}};
    default:
        qCInfo(lcVault) << "Keychain read failed:" << job->errorString();
        co_return {KeychainAnswer::Unavailable, {}};
    }
}

QCoro::Task<bool> SecretVault::writeKeychain(QString name, QByteArray key)
{
    auto *job = new QKeychain::WritePasswordJob(keychainService());
    job->setAutoDelete(false);
    job->setKey(name);
    job->setBinaryData(key);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, keychainTimeout);
    job->deleteLater();
    // A time-out and an error both return false; the log says which one happened.
    if (!finished || job->error() != QKeychain::NoError) {
        qCWarning(lcVault) << "Keychain write failed:"
                           << (finished ? job->errorString() : QStringLiteral("timeout"));
        co_return false;
    }
    co_return true;
}

std::optional<QByteArray> SecretVault::readKeyFile()
{
    QFile file(keyFilePath());
    if (!file.exists())
        return std::nullopt;
    // Tighten a file whose permissions were widened since it was written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcVault) << "The key file cannot be read:" << file.errorString();
        return std::nullopt;
    }
    // One byte more than a key is read, so a longer file fails isKey. A 40-byte file yields 33
    // bytes and is refused.
    const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    if (!isKey(key)) {
        qCWarning(lcVault) << "The key file does not hold a key";
        return std::nullopt;
    }
    return key;
}

// Written to a new file created with owner-only permissions, then moved over any old one, so
// that the key is never readable by others, not even for a moment.
bool SecretVault::writeKeyFile(const QByteArray &key)
{
    const QString path = keyFilePath();
    // Creates the data directory on first use.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString temporary = path + QStringLiteral(".new");
    // A leftover ".new" file from an interrupted write would make the NewOnly open fail.
    QFile::remove(temporary);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool written = file.write(key) == key.size() && file.flush();
    file.close();
    // QFile::rename does not replace an existing file, so the old key file is removed first.
    QFile::remove(path);
    if (!written || !QFile::rename(temporary, path)) {
        // The temporary file is removed on failure. The old key file is already gone by then.
        QFile::remove(temporary);
        return false;
    }
    return true;
}

QByteArray SecretVault::encrypt(const QByteArray &plain) const
{
    if (!isReady()) {
        qCWarning(lcVault) << "Encryption asked for before the key was loaded";
        return {};
    }
    // Layout: one version byte, the nonce, the MAC, then the ciphertext. With libsodium's 24-byte
    // nonce and 16-byte MAC, 5 plain bytes seal to 46.
    QByteArray sealed(1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(),
                      Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    out[0] = sealedFormatVersion;
    unsigned char *nonce = out + 1;
    // A fresh nonce for each call, so the same plaintext seals differently every time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    // crypto_secretbox_easy writes the MAC followed by the ciphertext right after the nonce.
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), plain.size(), nonce,
                          reinterpret_cast<const unsigned char *>(m_key.constData()));
    return sealed;
}

std::optional<QByteArray> SecretVault::decrypt(const QByteArray &sealed) const
{
    if (!isReady())
        return std::nullopt;
    if (auto plain = openSealed(sealed, m_key))
        return plain;
    // m_previousKey is empty unless a second key was adopted or read back.
    if (!m_previousKey.isEmpty())
        return openSealed(sealed, m_previousKey);
    return std::nullopt;
}

std::optional<QByteArray> SecretVault::openSealed(const QByteArray &sealed, const QByteArray &key)
{
    constexpr qsizetype overhead = 1 + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // An empty plaintext seals to exactly `overhead` bytes, so anything shorter is garbled.
    if (sealed.size() < overhead || sealed.at(0) != sealedFormatVersion)
        return std::nullopt;
    const auto *in = reinterpret_cast<const unsigned char *>(sealed.constData());
    const unsigned char *nonce = in + 1;
    const unsigned char *box = nonce + crypto_secretbox_NONCEBYTES;
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    // Everything after the nonce (MAC plus ciphertext) is authenticated; a non-zero result means a
    // wrong key or altered bytes.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), box,
                                   sealed.size() - 1 - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData())) != 0)
        return std::nullopt;
    return plain;
}

QString SecretVault::encryptText(const QString &plain) const
{
    const QByteArray sealed = encrypt(plain.toUtf8());
    // When the vault is not ready the result is an empty string, not Base64 of nothing.
    return sealed.isEmpty() ? QString() : QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> SecretVault::decryptText(const QString &sealed) const
{
    // Invalid Base64 characters make decoding fail rather than being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(sealed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const auto plain = decrypt(*decoded);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

void SecretVault::resetForTesting()
{
    // The key bytes are overwritten with zeros before the arrays are emptied.
    for (QByteArray *key : {&m_key, &m_previousKey}) {
        sodium_memzero(key->data(), key->size());
        key->clear();
    }
    m_retryTimer.stop();
    // Every flag returns to its starting value, so the next load behaves like a first start.
    m_keychainEnabled = true;
    m_fallbackLogged = false;
    m_unavailableTold = false;
    m_keyInKeychain = false;
}
