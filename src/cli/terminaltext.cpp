#include "terminaltext.h"

namespace
{

// The length of the UTF-8 character that `bytes` starts with; 0 when they start none, and minus
// the number of bytes present when they end within one.
qsizetype characterLength(QByteArrayView bytes)
{
    const auto lead = uchar(bytes.front());
    if (lead < 0x80)
        return 1;
    // The range of the second byte narrows for some leads: no overlong forms, no surrogates,
    // nothing beyond U+10FFFF.
    uchar low = 0x80;
    uchar high = 0xbf;
    qsizetype length = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : low;
        high = lead == 0xed ? 0x9f : high;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : low;
        high = lead == 0xf4 ? 0x8f : high;
    } else {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        if (i == bytes.size())
            return -i;
        const auto next = uchar(bytes[i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xbf))
            return 0;
    }
    return length;
}

bool isControl(QByteArrayView character)
{
    const auto lead = uchar(character.front());
    if (character.size() == 1)
        return (lead < 0x20 && lead != '\n' && lead != '\t') || lead == 0x7f;
    // U+0080 to U+009F.
    return character.size() == 2 && lead == 0xc2 && uchar(character[1]) < 0xa0;
}

void appendEscape(QByteArray &out, char byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[uchar(byte) >> 4];
    out += digits[uchar(byte) & 0xf];
}

} // namespace

QByteArray TerminalText::escaped(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const QByteArrayView rest = bytes.sliced(at);
        const qsizetype length = characterLength(rest);
        if (length > 0 && !isControl(rest.first(length))) {
            out += rest.first(length);
            at += length;
            continue;
        }
        // One byte at a time: the bytes after a broken start may begin a character of their own.
        appendEscape(out, rest.front());
        ++at;
    }
    return out;
}

qsizetype TerminalText::wholeLength(QByteArrayView bytes)
{
    for (qsizetype start = std::max<qsizetype>(0, bytes.size() - 3); start < bytes.size(); ++start) {
        if (characterLength(bytes.sliced(start)) < 0)
            return start;
    }
    return bytes.size();
}
