// Reads arbitrary bytes as an any-value and checks the round trip: whatever was read must write
// without error, read back equal with an equal hash, and write the same bytes again.
#include "anycodable.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

static void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "any-value round trip broken: %s\n", what);
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto read = AnyCodable::fromBytes(bytes);
    if (!read) {
        (void)read.error().description();
        return 0;
    }
    (void)read.value().debugDescription();
    const auto written = read.value().toJsonBytes();
    check(written.ok(), "a read value could not be written");
    const auto reread = AnyCodable::fromBytes(written.value());
    check(reread.ok(), "written bytes could not be read");
    check(reread.value() == read.value(), "the value read back differs");
    check(qHash(reread.value(), 7) == qHash(read.value(), 7), "equal values hash differently");
    const auto rewritten = reread.value().toJsonBytes();
    check(rewritten.ok() && rewritten.value() == written.value(), "writing is not stable");
    return 0;
}
