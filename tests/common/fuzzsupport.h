#pragma once
// A seeded mutation loop for the readers of files from outside: it runs inside the test programs
// for a few seconds (so CI builds and runs it with every test run, under the sanitizers too) and
// longer on demand:
//   VANTREL_FUZZ_SECONDS  seconds per target (default 2)
//   VANTREL_FUZZ_SEED     the seed (default 52); a run is the same for the same seed
// The inputs are kept in memory only; a crash reports the seed and the target in the log.

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtGlobal>
#include <QtCore/QLoggingCategory>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <vector>

namespace vantrel::test {

inline qint64 FuzzMilliseconds()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("VANTREL_FUZZ_SECONDS").toDouble(&ok);
    return ok && seconds > 0 ? static_cast<qint64>(seconds * 1000) : 2000;
}

inline quint32 FuzzSeed()
{
    bool ok = false;
    const uint seed = qEnvironmentVariable("VANTREL_FUZZ_SEED").toUInt(&ok);
    return ok ? seed : 52u;
}

/// Mutations of the kinds that found faults in readers: flipped bits, bytes and words set to
/// boundary values (counts, sizes, lengths), bytes inserted, removed, repeated, files cut short
/// and parts of two inputs joined.
class TMutator {
public:
    explicit TMutator(quint32 seed) : FRandom(seed) {}

    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(FRandom.bounded(n)); }

    QByteArray Mutate(QByteArray data, const std::vector<QByteArray>& corpus)
    {
        const int steps = 1 + Below(4);
        for (int i = 0; i < steps; ++i)
            MutateOnce(data, corpus);
        return data;
    }

private:
    void MutateOnce(QByteArray& data, const std::vector<QByteArray>& corpus)
    {
        static const quint32 kWords[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x3FFF, 0x4000, 0x7FFF, 0xFFFF, 0x10000,
                                         0x40000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
        const int at = Below(static_cast<int>(data.size()));
        switch (Below(9)) {
        case 0:
            if (!data.isEmpty())
                data[at] = static_cast<char>(data[at] ^ (1 << Below(8)));
            break;
        case 1:
            if (!data.isEmpty())
                data[at] = static_cast<char>(kWords[Below(5)]);
            break;
        case 2: {
            const quint32 word = kWords[Below(static_cast<int>(std::size(kWords)))];
            const bool bigEndian = Below(2) == 0;
            for (int b = 0; b < 4 && at + b < data.size(); ++b)
                data[at + b] = static_cast<char>(bigEndian ? word >> (8 * (3 - b)) : word >> (8 * b));
            break;
        }
        case 3: {
            QByteArray bytes(1 + Below(8), '\0');
            for (char& c : bytes)
                c = static_cast<char>(Below(256));
            data.insert(at, bytes);
            break;
        }
        case 4:
            data.remove(at, 1 + Below(16));
            break;
        case 5:
            if (!data.isEmpty())
                data.insert(at, data.mid(Below(static_cast<int>(data.size())), 1 + Below(32)));
            break;
        case 6:
            data.truncate(at);
            break;
        case 7:
            if (!corpus.empty()) {
                const QByteArray& other = corpus[Below(static_cast<int>(corpus.size()))];
                data = data.left(at) + other.mid(Below(static_cast<int>(other.size())));
            }
            break;
        default:
            if (!data.isEmpty())
                data[at] = "0123456789-<>[]=\r\n"[Below(18)];
            break;
        }
    }

    QRandomGenerator FRandom;
};

/// A recorded picture (the bytes a TMetafile writes) with the checksum of its header made right
/// again after its bytes changed, as a checksum-aware mutator does: otherwise nearly every
/// mutation stops at the checksum, and the records behind it are never read.
inline QByteArray WithRecordingChecksum(QByteArray bytes)
{
    // "QPIC", the checksum, then the stream version and the records the checksum covers.
    if (bytes.size() < 6 || !bytes.startsWith("QPIC"))
        return bytes;
    const quint16 sum = qChecksum(QByteArrayView(bytes).sliced(6));
    bytes[4] = static_cast<char>(sum >> 8);
    bytes[5] = static_cast<char>(sum & 0xFF);
    return bytes;
}

/// Feeds mutations of the seeds to the target until the time is up; every seed is fed as is first.
/// AMend, when given, makes each mutation whole again where the reader checks it before parsing
/// (a checksum), so that the mutations reach the parser.
inline void RunFuzz(const char* target, const std::vector<QByteArray>& seeds,
                    const std::function<void(const QByteArray&)>& read,
                    const std::function<QByteArray(QByteArray)>& AMend = {})
{
    const quint32 seed = FuzzSeed();
    std::cerr << "[fuzz] " << target << " seed " << seed << '\n';
    // Decoders complain about every broken input; the complaints are not what is tested.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    for (const QByteArray& input : seeds)
        read(input);
    TMutator mutator(seed);
    QElapsedTimer timer;
    timer.start();
    qint64 inputs = 0;
    while (timer.elapsed() < FuzzMilliseconds()) {
        const QByteArray& base = seeds[static_cast<size_t>(mutator.Below(static_cast<int>(seeds.size())))];
        QByteArray input = mutator.Mutate(base, seeds);
        // One in eight keeps its damage where the mend would hide it, so that the check itself
        // is fuzzed too.
        if (AMend && mutator.Below(8) != 0)
            input = AMend(std::move(input));
        read(input);
        ++inputs;
    }
    qInstallMessageHandler(previous);
    std::cerr << "[fuzz] " << target << ": " << inputs << " inputs\n";
    EXPECT_GT(inputs, 0);
}

} // namespace vantrel::test
