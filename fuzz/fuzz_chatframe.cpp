// Reads arbitrary bytes as a received chat frame. A frame gives a message or none; a message
// must encode, decode again to an equal message with the same fields, and its two content views
// must read (as empty records when the content does not fit) without stopping the program.
#include "chatmessage.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

static void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "chat frame round trip broken: %s\n", what);
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const ChatMessagePtr message = decodeChatMessage(QString::fromUtf8(bytes));
    if (!message)
        return 0;
    (void)message->interactiveContent();
    (void)message->fileContent();
    const auto frame = message->encoded();
    check(frame.has_value(), "a received message could not be encoded");
    const ChatMessagePtr again = decodeChatMessage(*frame);
    check(bool(again), "an encoded message could not be read back");
    check(*again == *message && qHash(*again) == qHash(*message), "the message read back is another one");
    check(again->content() == message->content(), "the content read back differs");
    check(again->user() == message->user() && again->timestamp() == message->timestamp(),
          "the sender or time read back differs");
    check(again->encoded() == frame, "encoding is not stable");
    return 0;
}
