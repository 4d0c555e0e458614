#pragma once

#include <QByteArray>

// Turns the byte chunks of one output stream into valid UTF-8 without losing output. A chunk
// may end inside a multi-byte character: those bytes wait for the next chunk instead of being
// dropped. Only bytes that can never be part of valid UTF-8 are replaced, one U+FFFD for each
// maximal ill-formed subsequence (the usual substitution practice), so valid text passes through
// unchanged and byte for byte.
class Utf8ChunkDecoder
{
public:
    // The valid UTF-8 text of `chunk`, preceded by the completion of a character that the
    // previous chunk left open. Bytes of a character still incomplete at its end are kept back.
    QByteArray decode(QByteArray chunk);

    // At the end of the stream: one replacement character when a character was left
    // incomplete, otherwise nothing.
    QByteArray finish();

    bool hasPendingBytes() const { return !m_pending.isEmpty(); }

private:
    // Byte by byte: replaces ill-formed subsequences and keeps an open character back.
    QByteArray decodeSlowly(QByteArray chunk);

    QByteArray m_pending; // at most three bytes: the open start of a character
};
