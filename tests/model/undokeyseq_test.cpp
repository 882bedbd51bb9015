// The key sequence of the undo snapshots: it keeps the keys in order through inserts and erases
// anywhere, and a copy changed in one place shares every chunk but one with the original.

#include "model/ganttundoredo_keymap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace vantrel;

namespace {

// One run of the randomised test. The generator is used directly with a fixed seed, so a failing
// run can be repeated edit for edit.
struct SeqRun {
    const char* name;
    int initial;
    int edits;
    std::uint32_t seed;
};

class UndoKeySeqEdits : public ::testing::TestWithParam<SeqRun> {};

// Key i + 1 sits at index i, which the tests below rely on; a count of 0 gives an empty list.
std::vector<TUndoKey> Counting(int ACount)
{
    std::vector<TUndoKey> keys;
    for (int i = 1; i <= ACount; ++i)
        keys.push_back(static_cast<TUndoKey>(i));
    return keys;
}

} // namespace

TEST_P(UndoKeySeqEdits, KeepsTheOrderOfAListEditedTheSameWay)
{
    std::vector<TUndoKey> expected = Counting(GetParam().initial);
    TUndoKeySeq seq;
    seq.Assign(expected);
    std::mt19937 random(GetParam().seed);
    // Counts on from the initial keys and is never reused, so a misplaced key cannot pass for
    // another.
    TUndoKey next = static_cast<TUndoKey>(GetParam().initial) + 1;
    for (int i = 0; i < GetParam().edits; ++i) {
        // The position may equal the size: an insert then appends, while an erase is skipped
        // because no key is there.
        const size_t position = expected.empty() ? 0 : random() % (expected.size() + 1);
        if (expected.empty() || random() % 3 != 0) {
            seq.Insert(position, next);
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(position), next++);
        } else if (position < expected.size()) {
            seq.Erase(position);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(position));
        }
        // Only the count is compared after each edit; the order is compared once, after the last.
        ASSERT_EQ(seq.Count(), expected.size()) << "edit " << i;
    }
    EXPECT_EQ(seq.Keys(), expected);
}

INSTANTIATE_TEST_SUITE_P(Undo, UndoKeySeqEdits,
                         ::testing::Values(SeqRun{"Empty", 0, 2000, 1}, SeqRun{"OneChunk", 100, 500, 2},
                                           SeqRun{"ManyChunks", 5000, 3000, 3}, SeqRun{"Shrinking", 3000, 200, 4}),
                         [](const ::testing::TestParamInfo<SeqRun>& info) { return std::string(info.param.name); });

TEST(UndoKeySeq, ACopyChangedInOnePlaceSharesEveryOtherChunk)
{
    TUndoKeySeq original;
    original.Assign(Counting(100000));
    for (const size_t position : {size_t(0), size_t(50000), size_t(100000)}) {
        TUndoKeySeq copy = original;
        copy.Insert(position, 1000001);
        EXPECT_EQ(copy.ChunksSharedWith(original), original.ChunkCount() - 1) << "insert at " << position;
        TUndoKeySeq erased = original;
        // Position 100000 is valid for an insert, but the last key to erase is at 99999.
        erased.Erase(std::min<size_t>(position, 99999));
        EXPECT_EQ(erased.ChunksSharedWith(original), original.ChunkCount() - 1) << "erase at " << position;
    }
    // Edits to the copies must not reach the original through the chunks they share.
    EXPECT_EQ(original.Keys(), Counting(100000));
}

TEST(UndoKeySeq, EqualKeysCompareEqualWhetherSharedOrNot)
{
    TUndoKeySeq a;
    a.Assign(Counting(2000));
    // Built separately from a, so equality has to come from the keys, not from copying.
    TUndoKeySeq b;
    b.Assign(Counting(2000));
    TUndoKeySeq c = a;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == c);
    c.Erase(1999);
    EXPECT_FALSE(a == c);
    // Index 1999 held key 2000, so this restores the list.
    c.Insert(1999, 2000);
    EXPECT_TRUE(a == c);
    c.Erase(0);
    // Key 1 becomes 7: the count matches again and only the content differs.
    c.Insert(0, 7);
    EXPECT_FALSE(a == c);
}
