#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

// Removes what must never be written to a log: bearer tokens and Authorization or Cookie
// headers, the values of token, secret, password, verifier and key fields, "code=" values,
// query strings and user info of URLs, and the secret values it was told about (access token,
// agent secrets). With the e-mail rule on, the signed-in user's e-mail address becomes
// "user <id>" and any other address "[e-mail]". Safe to call from any thread.
class LogRedactor
{
public:
    enum class Email { Keep, Replace };

    static LogRedactor &shared();

    QString redact(QString text, Email email) const;

    // The user whose e-mail address is replaced by their id; an id of 0 forgets the user.
    void setSignedInUser(qint64 id, const QString &email);
    // Replaces the set of known secret values; values shorter than four characters are ignored,
    // so that common short words are not masked everywhere.
    void setSecretValues(const QStringList &values);

private:
    mutable QMutex m_mutex;
    qint64 m_userId = 0;
    QString m_userEmail;
    QStringList m_secretValues;
};
