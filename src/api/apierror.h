#pragma once

#include <QString>

// A failure of a service request. `server` carries the service's "code:msg" text or the HTTP
// client's own description; `decoding` carries the JSON reader's description of a body that
// did not have the expected shape; `localFile` is a download that could not be written to the
// local disk, with the system's error number (ENOSPC, EACCES, ...); `unknown` is never raised by
// the client itself.
class APIError
{
public:
    enum class Kind { Server, Decoding, LocalFile, Unknown };

    static APIError server(const QString &text) { return {Kind::Server, text}; }
    static APIError decoding(const QString &text) { return {Kind::Decoding, text}; }
    static APIError localFile(int systemError, const QString &text)
    {
        APIError error(Kind::LocalFile, text);
        error.m_systemError = systemError;
        return error;
    }
    static APIError unknown() { return {Kind::Unknown, {}}; }

    Kind kind() const { return m_kind; }
    // The system's error number of a `localFile` failure, else 0.
    int systemError() const { return m_systemError; }
    // The text shown to the user where the caller shows the error.
    QString description() const { return m_kind == Kind::Unknown ? QStringLiteral("Unknown error") : m_text; }

    bool operator==(const APIError &) const = default;

private:
    APIError(Kind kind, const QString &text)
        : m_kind(kind)
        , m_text(text)
    {}
    Kind m_kind;
    QString m_text;
    int m_systemError = 0;
};
