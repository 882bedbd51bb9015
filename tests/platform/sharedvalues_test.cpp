// The compact holders that objects made by the hundred thousand use: fonts that share their
// attributes until one is changed, event slots that cost a pointer until a handler is attached,
// lazily made blocks of rarely set values, and the variant's size.

#include "platform/eventslot.h"
#include "platform/font.h"
#include "platform/lazyblock.h"
#include "platform/picture.h"
#include "platform/variant.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <functional>
#include <vector>

using namespace vantrel;

namespace {

/// Records what a watched font looked like each time it was about to change.
struct FontRecorder : TFontChangeWatcher {
    // One entry for each notification, in order, so an empty vector proves that nobody was told.
    std::vector<int> heights;
    // The height is read during the call, so it records the value from before the change.
    void FontChanging(const TFont& AFont) override { heights.push_back(AFont.Height()); }
};

} // namespace

TEST(SharedFont, DefaultFontsShareOneBlockOfAttributes)
{
    TFont a;
    TFont b;
    EXPECT_TRUE(a.SharesAttributesWith(b));
    EXPECT_EQ(a.Name(), DefaultFontName());
    EXPECT_EQ(a.Height(), -11);
    EXPECT_EQ(a.Color(), clWindowText);
}

TEST(SharedFont, ChangingOneFontLeavesTheFontsItSharedWithAlone)
{
    TFont source;
    source.SetName(QStringLiteral("Liberation Sans"));
    source.SetStyle(TFontStyles{fsBold});
    // The copy constructor and Assign must both take over the shared block, even for a source that
    // no longer has the default attributes.
    TFont copy(source);
    TFont assigned;
    assigned.Assign(source);
    EXPECT_TRUE(copy.SharesAttributesWith(source));
    EXPECT_TRUE(assigned.SharesAttributesWith(source));

    // A setter on a sharing font first has to give that font a block of its own. Writing into the
    // common block would change source and the other sharer too.
    copy.SetHeight(-20);
    assigned.SetColor(clRed);
    EXPECT_FALSE(copy.SharesAttributesWith(source));
    EXPECT_EQ(source.Height(), -11);
    EXPECT_EQ(source.Color(), clWindowText);
    EXPECT_EQ(copy.Height(), -20);
    EXPECT_EQ(copy.Name(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(copy.Style(), TFontStyles{fsBold});
    EXPECT_EQ(assigned.Color(), clRed);
    EXPECT_EQ(assigned.Height(), -11);
    // The setters above started from default fonts. New fonts must still share one block and carry
    // the default name, so no change may have reached the common defaults.
    EXPECT_TRUE(TFont().SharesAttributesWith(TFont())) << "the defaults stay untouched";
    EXPECT_EQ(TFont().Name(), DefaultFontName());
}

// Each setter has to compare before it detaches or notifies. Still sharing with a new TFont
// afterwards shows that no private block was made for an unchanged value.
TEST(SharedFont, SettingTheSameValueKeepsTheSharedBlockAndTellsNobody)
{
    FontRecorder recorder;
    TFont font;
    font.SetChangeWatcher(&recorder);
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetHeight(font.Height());
    font.SetName(font.Name());
    font.SetColor(font.Color());
    EXPECT_TRUE(font.SharesAttributesWith(TFont()));
    EXPECT_TRUE(recorder.heights.empty());
    EXPECT_EQ(changes, 0);
}

TEST(SharedFont, TheWatcherSeesTheOldValuesAndOnChangeFiresAfter)
{
    FontRecorder recorder;
    TFont font;
    font.SetChangeWatcher(&recorder);
    std::vector<int> seen;
    font.OnChange = [&] { seen.push_back(font.Height()); };
    font.SetHeight(-16);
    font.SetSize(9);
    // The watcher runs before each change and so records the values being replaced: -11 before
    // SetHeight, -16 before SetSize.
    EXPECT_EQ(recorder.heights, (std::vector<int>{-11, -16}));
    // OnChange runs after the value is in place. A size of 9 ends up as height -12, which matches
    // 9 * 96 / 72 = 12 pixels at 96 per inch, with the minus sign the other heights here carry
    // too.
    EXPECT_EQ(seen, (std::vector<int>{-16, -12}));
}

TEST(SharedFont, CopiesAndAssignKeepTheirOwnWatcherAndHandler)
{
    FontRecorder recorder;
    TFont watched;
    watched.SetChangeWatcher(&recorder);
    int changes = 0;
    watched.OnChange = [&] { ++changes; };
    // Only the attributes travel with a copy. If the watcher or the handler came along, changing
    // the copy would report a change of the font it was made from.
    TFont copy(watched);
    EXPECT_FALSE(copy.OnChange);
    copy.SetHeight(-30);
    EXPECT_TRUE(recorder.heights.empty());
    EXPECT_EQ(changes, 0);

    // Assign counts as one change of the target: its own watcher sees the old height -11 once, and
    // its own handler fires once.
    watched.Assign(copy);
    EXPECT_EQ(recorder.heights, std::vector<int>{-11});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(watched.Height(), -30);
    EXPECT_TRUE(watched.SameAs(copy));
}

TEST(SharedFont, SameAsComparesValuesNotBlocks)
{
    TFont a;
    TFont b;
    a.SetHeight(-14);
    b.SetHeight(-14);
    // Each font detached by its own setter call, so there are two blocks with equal contents.
    // Callers who want equality need SameAs, because SharesAttributesWith may be false for equal
    // fonts.
    EXPECT_FALSE(a.SharesAttributesWith(b));
    EXPECT_TRUE(a.SameAs(b));
    b.SetOrientation(900);
    EXPECT_FALSE(a.SameAs(b));
}

TEST(EventSlot, ReadsAndCallsLikeAStdFunction)
{
    TEventSlot<int(int)> slot;
    EXPECT_FALSE(slot);
    // An empty slot throws when called, as std::function does, so code that raises an event has to
    // test the slot first.
    EXPECT_THROW(slot(1), std::bad_function_call);
    slot = [](int v) { return v * 2; };
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot(21), 42);
    slot = nullptr;
    EXPECT_FALSE(slot);
    // The slot must look into the function it is given. Storing an empty one as a handler would
    // make the slot read as set and then throw when called.
    slot = std::function<int(int)>();
    EXPECT_FALSE(slot) << "an empty function leaves the slot empty";
}

TEST(EventSlot, CopiesTakeTheirOwnHandler)
{
    int calls = 0;
    TEventSlot<void()> a = [&] { ++calls; };
    TEventSlot<void()> b(a);
    TEventSlot<void()> c;
    c = a;
    // Emptying the original after both ways of copying shows that b and c hold handlers of their
    // own. Both handlers capture the same counter by reference, so it reaches 2.
    a = nullptr;
    ASSERT_TRUE(b);
    ASSERT_TRUE(c);
    b();
    c();
    EXPECT_EQ(calls, 2);
    // Checked when compiling: a slot may take no more room than one pointer, whatever handler type
    // it can hold.
    static_assert(sizeof(TEventSlot<void()>) == sizeof(void*));
}

namespace {

struct Texts {
    QString First;
    QString Second;
    // A default other than zero shows that reading an unallocated block gives the initialisers of
    // the struct, not zeroed memory.
    int Number = 7;
};

} // namespace

TEST(LazyBlock, ReadsTheDefaultsUntilAValueDiffers)
{
    TLazyBlock<Texts> block;
    int changing = 0;
    EXPECT_EQ(block.Get().Number, 7);
    EXPECT_TRUE(block.Get().First.isEmpty());
    // A value equal to the default neither allocates the block nor runs the callback, which is
    // only for real changes.
    block.Set(&Texts::First, QString(), [&] { ++changing; });
    block.Set(&Texts::Number, 7, [&] { ++changing; });
    EXPECT_FALSE(block.Allocated());
    EXPECT_EQ(changing, 0);

    block.Set(&Texts::Second, QStringLiteral("b"), [&] { ++changing; });
    EXPECT_TRUE(block.Allocated());
    // The callback ran for the one value that differed. The fields not set keep their defaults in
    // the new block, as Number shows below.
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(block.Get().Second, QStringLiteral("b"));
    EXPECT_EQ(block.Get().Number, 7);
}

TEST(LazyBlock, CopiesCopyTheValuesOrTheirAbsence)
{
    TLazyBlock<Texts> filled;
    // Edit gives write access to the values directly, with no comparison and no callback.
    filled.Edit().First = QStringLiteral("a");
    TLazyBlock<Texts> copy(filled);
    filled.Edit().First = QStringLiteral("changed");
    EXPECT_EQ(copy.Get().First, QStringLiteral("a"));

    TLazyBlock<Texts> empty;
    // Assigning a block without values must drop those the target holds and return it to the
    // unallocated state.
    copy = empty;
    EXPECT_FALSE(copy.Allocated());
    EXPECT_TRUE(copy.Get().First.isEmpty());
}

TEST(CompactValues, SizesOfWhatEveryCellAndBarHolds)
{
    // A cell holds a variant and a font, a task bar two pictures: these sizes are what a chart
    // of 100,000 rows multiplies.
    EXPECT_EQ(sizeof(TVariant), 16u);
    // Counted in pointers, so the limits hold for any pointer width. One more data member in
    // either class would break them.
    EXPECT_EQ(sizeof(TFont), 3 * sizeof(void*));
    EXPECT_EQ(sizeof(TPicture), 2 * sizeof(void*));
}

TEST(CompactValues, VariantKeepsTypeAndValueThroughCopies)
{
    const std::vector<TVariant> values{TVariant(), TVariant::Null(), TVariant(true), TVariant(42),
                                       TVariant(2.5), TVariant::FromCurrency(1.25), TVariant::FromDate(45292.5),
                                       TVariant(QStringLiteral("text"))};
    for (const TVariant& v : values) {
        TVariant copy = v;
        EXPECT_EQ(copy.Type(), v.Type());
        EXPECT_TRUE(copy == v);
        // The target starts out holding text, so the assignment has to replace a string with each
        // of the kinds in the list.
        TVariant assigned(QStringLiteral("before"));
        assigned = v;
        EXPECT_EQ(assigned.Type(), v.Type());
        EXPECT_EQ(assigned.ToString(), v.ToString());
    }
}

TEST(CompactValues, AVariantsTextIsItsOwnThroughCopiesAndMoves)
{
    TVariant text(QStringLiteral("Anna"));
    TVariant copy = text;
    EXPECT_EQ(copy, text);
    EXPECT_EQ(copy.ToString(), QStringLiteral("Anna"));

    copy = TVariant(QStringLiteral("Ben"));
    EXPECT_EQ(text.ToString(), QStringLiteral("Anna")) << "assigning the copy leaves the original";
    EXPECT_NE(copy, text);

    TVariant moved = std::move(copy);
    EXPECT_EQ(moved.ToString(), QStringLiteral("Ben"));
    copy = text; // a variant moved from takes a value again
    EXPECT_EQ(copy.ToString(), QStringLiteral("Anna"));

    // Between kinds, in both directions.
    TVariant number(7);
    // Going from number to text and back changes what the variant stores, so each assignment has
    // to set the type along with the value and leave nothing of the old kind.
    number = text;
    EXPECT_EQ(number.Type(), TVarType::String);
    EXPECT_EQ(number.ToString(), QStringLiteral("Anna"));
    number = TVariant(7);
    EXPECT_EQ(number.Type(), TVarType::Integer);
    EXPECT_EQ(number.ToString(), QStringLiteral("7"));
    // Assigning through the reference makes this a self-assignment. An operator that dropped its
    // old text before copying would lose "Anna" here.
    const TVariant& same = text;
    text = same;
    EXPECT_EQ(text.ToString(), QStringLiteral("Anna"));
}
