#include "logredactor.h"

#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>

namespace
{
const QString redacted = QStringLiteral("[redacted]");

// One pattern and what its match becomes. Patterns are compiled once per thread.
struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

const std::vector<Rule> &secretRules()
{
    constexpr auto caseless = QRegularExpression::CaseInsensitiveOption;
    thread_local const std::vector<Rule> rules{
        // Whole header lines: everything after the name up to the line end.
        {QRegularExpression(
             QStringLiteral(R"(\b(authorization|proxy-authorization|cookie|set-cookie)(\s*[:=]\s*)[^\r\n]*)"),
             caseless),
         QStringLiteral("\\1\\2") + redacted},
        {QRegularExpression(QStringLiteral(R"(\b(bearer|basic)\s+[A-Za-z0-9._~+/=-]+)"), caseless),
         QStringLiteral("\\1 ") + redacted},
        // User info and query of any URL.
        {QRegularExpression(QStringLiteral(R"((//)[^/\s@?#"'<>]+@)")),
         QStringLiteral("\\1") + redacted + '@'},
        {QRegularExpression(QStringLiteral(R"(\b([a-z][a-z0-9+.-]*:(?://)?[^\s?#"'<>]*)\?[^\s#"'<>]*)"),
                            caseless),
         QStringLiteral("\\1?") + redacted},
        // Fields whose names say they hold a secret, as key=value, key: value or "key": "value".
        {QRegularExpression(
             QStringLiteral(
                 R"(\b([A-Za-z0-9_.-]*(?:token|secret|passw(?:or)?d|verifier|api[_-]?key|private[_-]?key|credential)[A-Za-z0-9_.-]*)(["']?\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&}]+))"),
             caseless),
         QStringLiteral("\\1\\2") + redacted},
        {QRegularExpression(QStringLiteral(R"((^|[^A-Za-z0-9_])(code=)[^\s&#"'<>]+)"), caseless),
         QStringLiteral("\\1\\2") + redacted},
    };
    return rules;
}

const QRegularExpression &emailPattern()
{
    thread_local const QRegularExpression pattern(
        QStringLiteral(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})"));
    return pattern;
}

constexpr qsizetype shortestSecret = 4;
} // namespace

LogRedactor &LogRedactor::shared()
{
    static LogRedactor redactor;
    return redactor;
}

QString LogRedactor::redact(QString text, Email email) const
{
    {
        QMutexLocker lock(&m_mutex);
        for (const QString &value : m_secretValues)
            text.replace(value, redacted);
        if (email == Email::Replace && m_userId != 0 && !m_userEmail.isEmpty())
            text.replace(m_userEmail, QStringLiteral("user %1").arg(m_userId), Qt::CaseInsensitive);
    }
    if (email == Email::Replace)
        text.replace(emailPattern(), QStringLiteral("[e-mail]"));
    for (const Rule &rule : secretRules())
        text.replace(rule.pattern, rule.replacement);
    return text;
}

void LogRedactor::setSignedInUser(qint64 id, const QString &email)
{
    QMutexLocker lock(&m_mutex);
    m_userId = id;
    m_userEmail = id != 0 ? email : QString();
}

void LogRedactor::setSecretValues(const QStringList &values)
{
    QStringList kept;
    for (const QString &value : values) {
        if (value.size() >= shortestSecret && !kept.contains(value))
            kept.append(value);
    }
    // Longer values first, so that a value containing another is masked as a whole.
    std::sort(kept.begin(), kept.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QMutexLocker lock(&m_mutex);
    m_secretValues = std::move(kept);
}
