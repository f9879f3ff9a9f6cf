#pragma once
// What the harnesses share: a check that stops the run with the failed condition (a fuzzer counts
// an abort as a finding, and the replay program fails on it), and the readings of input bytes.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                        \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace fuzz {

// The bytes as UTF-8 text; invalid sequences become U+FFFD, as every reader of the program sees them.
inline QString Text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Takes the first byte as a choice (0 when there is none) and leaves the rest.
inline std::uint8_t TakeByte(const std::uint8_t *&data, std::size_t &size)
{
    if (size == 0)
        return 0;
    const std::uint8_t b = *data;
    ++data;
    --size;
    return b;
}

} // namespace fuzz
