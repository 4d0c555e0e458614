#include "utf8chunkdecoder.h"

#include <cstring>

namespace
{

constexpr char replacementCharacter[] = "\xEF\xBF\xBD";

// What a lead byte announces: the length of its sequence and the range its second byte must lie
// in (the narrower ranges exclude overlong forms, surrogates and code points above U+10FFFF).
struct LeadByte {
    int length = 0; // 0: the byte can never start a character
    uchar secondLow = 0x80;
    uchar secondHigh = 0xBF;
};

LeadByte classify(uchar byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    return {};
}

bool isContinuation(uchar byte, uchar low, uchar high)
{
    return byte >= low && byte <= high;
}

// Skips plain ASCII eight bytes at a time; returns the index of the first non-ASCII byte.
qsizetype skipAscii(const uchar *data, qsizetype from, qsizetype size)
{
    qsizetype i = from;
    while (i + 8 <= size) {
        quint64 word;
        memcpy(&word, data + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
        i += 8;
    }
    while (i < size && data[i] < 0x80)
        ++i;
    return i;
}

// Where the last character of `data` starts when the data ends before that character does; the
// size of the data otherwise (also when the last bytes are not a valid start at all).
qsizetype openCharacterStart(QByteArrayView data)
{
    const qsizetype size = data.size();
    for (qsizetype i = size - 1; i >= 0 && i >= size - 3; --i) {
        const auto byte = uchar(data[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead byte
        const int length = classify(byte).length;
        return length > size - i ? i : size;
    }
    return size;
}

} // namespace

QByteArray Utf8ChunkDecoder::decode(QByteArray chunk)
{
    if (!m_pending.isEmpty()) {
        chunk.prepend(m_pending);
        m_pending.clear();
    }
    // Fast path: everything up to a character left open at the end is valid, which the library's
    // vectorised check tells at memory speed.
    const qsizetype complete = openCharacterStart(chunk);
    if (!QByteArrayView(chunk).first(complete).isValidUtf8())
        return decodeSlowly(std::move(chunk));
    if (complete == chunk.size())
        return chunk;
    QByteArray output = chunk.first(complete);
    output += decodeSlowly(chunk.sliced(complete));
    return output;
}

QByteArray Utf8ChunkDecoder::decodeSlowly(QByteArray chunk)
{
    const auto *data = reinterpret_cast<const uchar *>(chunk.data());
    const qsizetype size = chunk.size();

    QByteArray output;
    qsizetype validFrom = 0; // start of the run of valid bytes not yet copied
    auto copyValidRun = [&](qsizetype end) {
        if (end > validFrom)
            output.append(chunk.sliced(validFrom, end - validFrom));
    };

    qsizetype i = 0;
    while (true) {
        i = skipAscii(data, i, size);
        if (i >= size)
            break;
        const LeadByte lead = classify(data[i]);
        if (lead.length == 0) {
            copyValidRun(i);
            output.append(replacementCharacter);
            validFrom = ++i;
            continue;
        }
        qsizetype k = 1;
        bool broken = false;
        for (; k < lead.length && i + k < size; ++k) {
            const uchar low = k == 1 ? lead.secondLow : 0x80;
            const uchar high = k == 1 ? lead.secondHigh : 0xBF;
            if (!isContinuation(data[i + k], low, high)) {
                broken = true;
                break;
            }
        }
        if (broken) {
            // The lead byte and the continuation bytes that fitted form one ill-formed subsequence.
            copyValidRun(i);
            output.append(replacementCharacter);
            i += k;
            validFrom = i;
            continue;
        }
        if (k < lead.length) {
            // The chunk ends inside this character: keep its start for the next chunk.
            copyValidRun(i);
            m_pending = chunk.sliced(i);
            return output;
        }
        i += lead.length;
    }
    if (validFrom == 0)
        return chunk; // the common case: the whole chunk is valid and passes on without a copy
    copyValidRun(size);
    return output;
}

QByteArray Utf8ChunkDecoder::finish()
{
    if (m_pending.isEmpty())
        return {};
    m_pending.clear();
    return QByteArray(replacementCharacter);
}
