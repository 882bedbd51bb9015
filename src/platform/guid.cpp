#include "platform/guid.h"

#include <QtCore/QRandomGenerator>

#include <cstdint>

namespace vantrel {

TGUID NewGUID()
{
    // The global generator is seeded from the system once; 122 random bits keep clashes out of reach.
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words, 4);
    const auto byte = [&](int i) { return static_cast<uchar>(words[2 + i / 4] >> (8 * (i % 4))); };
    const auto data2 = static_cast<ushort>(words[1]);
    // Version 4 (random) and the RFC 4122 variant, as QUuid::createUuid sets them.
    const auto data3 = static_cast<ushort>((static_cast<ushort>(words[1] >> 16) & 0x0FFF) | 0x4000);
    return TGUID(words[0], data2, data3, static_cast<uchar>((byte(0) & 0x3F) | 0x80), byte(1), byte(2), byte(3), byte(4),
                 byte(5), byte(6), byte(7));
}

} // namespace vantrel
