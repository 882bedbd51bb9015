// The page settings: constructor values, owner references, deep copies and the overlay
// collection's index rules.

#include "print/ganttprintpreview.h"

#include "platform/canvas.h"
#include "platform/clock.h"

#include "common/testsupport.h"
#include "printtestsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

// These are the values a page-settings object holds straight after construction, so changing a
// default in the constructor must be matched here.
TEST(PageSettings, ConstructorValues)
{
    // The clock has to be in place before the options are built, because the constructor derives
    // the time-scale range from today. The whole part 45292 is the day and .75 the time of day;
    // the range starts at 45292 and ends ten days later at 45302.
    const TFixedClock clock(45292.75);  // 1 Jan 2024, 18:00
    FakePrintPreview owner;
    const TPrintPreviewOptions o(&owner);
    EXPECT_EQ(o.GetOwner(), &owner);
    EXPECT_EQ(o.GanttRangeStart(), 45292) << "today, without the time";
    EXPECT_EQ(o.GanttRangeEnd(), 45302);
    EXPECT_TRUE(o.GanttRangeAuto());
    EXPECT_EQ(o.GanttRangeAutoDaysLeft(), 3);
    EXPECT_EQ(o.GanttRangeAutoDaysRight(), 3);
    EXPECT_TRUE(o.SaveProfileOnPreviewClose());
    EXPECT_FALSE(o.FitToPage());
    EXPECT_EQ(o.Zoom(), 1.0);
    EXPECT_FALSE(o.ScaleToPagesWidth());
    EXPECT_FALSE(o.ScaleToPagesHeight());
    EXPECT_TRUE(o.BorderVisible());
    // The number and the RGB form are the same grey: 212 * 65536 + 212 * 256 + 212 = 13948116.
    EXPECT_EQ(o.BorderColor(), 13948116);
    EXPECT_EQ(o.BorderColor(), RGB(212, 212, 212));
    EXPECT_EQ(o.BorderWidth(), 1);
    EXPECT_EQ(o.ScaleToPageWidthCount(), 1);
    EXPECT_EQ(o.ScaleToPageHeightCount(), 1);
    EXPECT_EQ(o.PreviewZoom(), 1.0);
    EXPECT_EQ(o.PreviewZoomMode(), pzmOnePage);
    EXPECT_EQ(o.MarginLeftMM(), 10);
    EXPECT_EQ(o.MarginTopMM(), 50);
    EXPECT_EQ(o.MarginRightMM(), 10);
    EXPECT_EQ(o.MarginBottomMM(), 20);
    EXPECT_EQ(o.MarginHeaderMM(), 10);
    EXPECT_EQ(o.MarginFooterMM(), 10);
    EXPECT_EQ(o.MarginTitleMM(), 30);
    EXPECT_FALSE(o.PageBreak());
    EXPECT_FALSE(o.ColumnBreak());
    EXPECT_FALSE(o.HeaderOnEachPage());
    EXPECT_EQ(o.OverlayImages()->Count(), 0);
    EXPECT_EQ(o.ColumnsOnEachPage().Count(), 0);
    EXPECT_FALSE(o.ShowTimeScaleAtBottom());
    EXPECT_FALSE(o.IgnoreTitleSettings());
    EXPECT_TRUE(o.ProjectName().isEmpty());
    EXPECT_TRUE(o.ProjectNr().isEmpty());
    EXPECT_TRUE(o.Date().isEmpty());
}

// Follows the owner pointer from the options through header and footer down to their sections, and
// through the overlay collection.
TEST(PageSettings, TheOwnerReachesEverySectionAndTheOverlays)
{
    FakePrintPreview owner;
    const TPrintPreviewOptions o(&owner);
    for (const THeaderFooterSettings* band : {o.Header(), o.Footer()}) {
        EXPECT_EQ(band->Owner(), &owner);
        EXPECT_EQ(band->LeftSection()->Owner(), &owner);
        EXPECT_EQ(band->CenterSection()->Owner(), &owner);
        EXPECT_EQ(band->RightSection()->Owner(), &owner);
    }
    // Header and footer must each have their own sections, or a text set in one would show up in
    // the other.
    EXPECT_NE(o.Header()->LeftSection(), o.Footer()->LeftSection());
    // The collection belongs to the options object, not to the preview; PrintPreview() gets to the
    // preview from there, one step further up.
    EXPECT_EQ(o.OverlayImages()->Owner(), &o);
    EXPECT_EQ(o.OverlayImages()->PrintPreview(), &owner);
}

// The parts built on their own, without an owner, which the constructors must allow.
TEST(PageSettings, SectionTitleBackgroundAndOverlayDefaults)
{
    const TFooterHeaderSectionSettings section;
    EXPECT_FALSE(section.IsImage());
    EXPECT_EQ(section.HorzAlignment(), taLeftJustify);
    EXPECT_EQ(section.VertAlignment(), taAlignTop);
    // 16777215 is 0xFFFFFF, which is white.
    EXPECT_EQ(section.Color(), 16777215);
    EXPECT_EQ(section.ImageMode(), idmStretch);
    EXPECT_TRUE(section.Picture().Empty());
    EXPECT_TRUE(section.Text().isEmpty());
    EXPECT_TRUE(section.Font().SameAs(TFont())) << "the default font";

    const TTitleSettings title;
    EXPECT_EQ(title.HorzAlignment(), taLeftJustify);
    EXPECT_EQ(title.VertAlignment(), taAlignTop);
    EXPECT_EQ(title.Color(), clWhite);
    EXPECT_TRUE(title.Text().isEmpty());
    EXPECT_TRUE(title.TitleOnEachPage());

    const TBackgroundSettings background;
    EXPECT_EQ(background.Color(), clWhite);
    EXPECT_FALSE(background.UseColor());
    EXPECT_FALSE(background.UsePicture());
    EXPECT_TRUE(background.Picture().Empty());

    // An overlay item is obtained from its collection; the reference stays usable here because the
    // collection outlives it in this scope.
    TOverlayImages images;
    const TOverlayImageEntity& item = *images.Add();
    EXPECT_TRUE(item.Picture().Empty());
    EXPECT_TRUE(item.Caption().isEmpty());
    EXPECT_EQ(item.WidthMM(), 0);
    EXPECT_EQ(item.HeightMM(), 0);
    EXPECT_FALSE(item.Stretched());
    EXPECT_EQ(item.DistanceX_MM(), 10);
    EXPECT_EQ(item.DistanceY_MM(), 10);
    EXPECT_EQ(item.AlignTo(), atTopLeft);
    EXPECT_TRUE(item.AutoAlignTo());
    EXPECT_TRUE(item.AutoScaleOptions()->AutoScale());
    EXPECT_EQ(item.AutoScaleOptions()->OriginalPage_WidthMM(), 0);
    EXPECT_EQ(item.AutoScaleOptions()->OriginalPage_HeightMM(), 0);
    EXPECT_EQ(item.Collection(), &images);
}

// Assign must carry over every property of a section while the target keeps its own owner and
// shares neither picture nor font with the source.
TEST(PageSettingsAssign, HeaderSectionsAreCopiedWithTheirPicturesByValue)
{
    THeaderFooterSettings source;
    TFooterHeaderSectionSettings& left = *source.LeftSection();
    left.SetIsImage(true);
    left.SetHorzAlignment(taCenter);
    left.SetVertAlignment(taAlignBottom);
    left.Font().SetName(QStringLiteral("Liberation Serif"));
    left.Font().SetStyle(TFontStyles{fsItalic});
    left.SetColor(clYellow);
    left.SetImageMode(idmTile);
    left.SetPicture(PictureOf(TinyBmp(255, 0, 0)));
    left.SetText(QStringLiteral("[Projekt]"));
    // A different text on the other side shows that sections are copied left to left and right to
    // right.
    source.RightSection()->SetText(QStringLiteral("rechts"));

    FakePrintPreview owner;
    THeaderFooterSettings copy(&owner);
    copy.Assign(&source);
    const TFooterHeaderSectionSettings& c = *copy.LeftSection();
    EXPECT_TRUE(c.IsImage());
    EXPECT_EQ(c.HorzAlignment(), taCenter);
    EXPECT_EQ(c.VertAlignment(), taAlignBottom);
    EXPECT_TRUE(c.Font().SameAs(left.Font()));
    EXPECT_EQ(c.Color(), clYellow);
    EXPECT_EQ(c.ImageMode(), idmTile);
    EXPECT_EQ(c.Text(), QStringLiteral("[Projekt]"));
    EXPECT_EQ(copy.RightSection()->Text(), QStringLiteral("rechts"));
    EXPECT_EQ(c.Owner(), &owner) << "the owner is not copied";

    // Changing the source after the copy separates a deep copy from a shared one: with a shared
    // bitmap the copy would now have a blue pixel, and with a shared font it would be called
    // "Other".
    left.Picture().Bitmap().Canvas().SetPixel(0, 0, clBlue);
    left.Font().SetName(QStringLiteral("Other"));
    EXPECT_EQ(c.Picture().SaveToData(), TinyBmp(255, 0, 0)) << "a copy, not a reference";
    EXPECT_EQ(c.Font().Name(), QStringLiteral("Liberation Serif"));

    // Assigning nothing and assigning the object to itself must both leave the contents as they
    // are; a copy that cleared itself first would lose "rechts" here.
    copy.Assign(nullptr);
    copy.Assign(&copy);
    EXPECT_EQ(copy.RightSection()->Text(), QStringLiteral("rechts"));
}

// Every property gets a value other than its default, so one that Assign forgets shows up as the
// default in the copy.
TEST(PageSettingsAssign, TitleAndBackground)
{
    TTitleSettings title;
    title.SetHorzAlignment(taRightJustify);
    title.SetVertAlignment(taVerticalCenter);
    title.Font().SetSize(20);
    title.SetColor(clSilver);
    title.SetText(QStringLiteral("Titel"));
    title.SetTitleOnEachPage(false);
    TTitleSettings titleCopy;
    titleCopy.Assign(&title);
    EXPECT_EQ(titleCopy.HorzAlignment(), taRightJustify);
    EXPECT_EQ(titleCopy.VertAlignment(), taVerticalCenter);
    EXPECT_EQ(titleCopy.Font().Size(), 20);
    EXPECT_EQ(titleCopy.Color(), clSilver);
    EXPECT_EQ(titleCopy.Text(), QStringLiteral("Titel"));
    EXPECT_FALSE(titleCopy.TitleOnEachPage());
    // A null source is ignored and does not reset the title to defaults.
    titleCopy.Assign(nullptr);
    EXPECT_EQ(titleCopy.Text(), QStringLiteral("Titel"));

    TBackgroundSettings background;
    background.SetColor(clAqua);
    background.SetUseColor(true);
    background.SetUsePicture(true);
    background.SetPicture(PictureOf(TinyBmp(0, 255, 0)));
    TBackgroundSettings backgroundCopy;
    backgroundCopy.Assign(&background);
    EXPECT_EQ(backgroundCopy.Color(), clAqua);
    EXPECT_TRUE(backgroundCopy.UseColor());
    EXPECT_TRUE(backgroundCopy.UsePicture());
    // Emptying the source's picture must not reach the copy, which still has to return the
    // original bytes.
    background.Picture().Clear();
    EXPECT_EQ(backgroundCopy.Picture().SaveToData(), TinyBmp(0, 255, 0));
}

// Covers three levels of copying: the collection, its items, and the scale options nested in each
// item.
TEST(PageSettingsAssign, OverlayItemsAndCollections)
{
    TOverlayImages source;
    TOverlayImageEntity& item = *source.Add();
    item.SetPicture(PictureOf(TinyBmp(0, 0, 255)));
    item.SetCaption(QStringLiteral("Logo"));
    item.SetWidthMM(40);
    item.SetHeightMM(20);
    item.SetStretched(true);
    // A negative distance is legal and must come through the copy unclamped.
    item.SetDistanceX_MM(-3);
    item.SetDistanceY_MM(7);
    item.SetAlignTo(atBottomRight);
    item.SetAutoAlignTo(false);
    item.AutoScaleOptions()->SetAutoScale(false);
    item.AutoScaleOptions()->SetOriginalPage_WidthMM(210);
    item.AutoScaleOptions()->SetOriginalPage_HeightMM(297);
    source.Add()->SetCaption(QStringLiteral("Zweites"));

    TOverlayImages copy;
    // The target starts with an item of its own. Assign replaces the contents and does not append
    // to them, so the count afterwards is 2 and not 3.
    copy.Add()->SetCaption(QStringLiteral("replaced"));
    copy.Assign(&source);
    ASSERT_EQ(copy.Count(), 2);
    const TOverlayImageEntity& c = *copy.Items(0);
    // The copy creates its own items and ties them to the target collection; moving or sharing the
    // source's items would leave two collections holding the same object.
    EXPECT_NE(&c, &item);
    EXPECT_EQ(c.Collection(), &copy);
    EXPECT_EQ(c.Caption(), QStringLiteral("Logo"));
    EXPECT_EQ(c.WidthMM(), 40);
    EXPECT_EQ(c.HeightMM(), 20);
    EXPECT_TRUE(c.Stretched());
    EXPECT_EQ(c.DistanceX_MM(), -3);
    EXPECT_EQ(c.DistanceY_MM(), 7);
    EXPECT_EQ(c.AlignTo(), atBottomRight);
    EXPECT_FALSE(c.AutoAlignTo());
    EXPECT_FALSE(c.AutoScaleOptions()->AutoScale());
    EXPECT_EQ(c.AutoScaleOptions()->OriginalPage_WidthMM(), 210);
    EXPECT_EQ(c.AutoScaleOptions()->OriginalPage_HeightMM(), 297);
    EXPECT_EQ(copy.Items(1)->Caption(), QStringLiteral("Zweites"));
    item.Picture().Clear();
    EXPECT_EQ(c.Picture().SaveToData(), TinyBmp(0, 0, 255));

    // The value passed in is itself item 0 of this collection. Its properties are copied into item
    // 1, so both then read "Logo" and item 1 stays a member of the collection.
    copy.SetItems(1, &c);
    EXPECT_EQ(copy.Items(1)->Caption(), QStringLiteral("Logo")) << "writing an item assigns into the existing one";
    EXPECT_EQ(copy.Items(1)->Collection(), &copy);
    // An index past the end is ignored: the collection neither grows nor changes.
    copy.SetItems(5, &c);
    EXPECT_EQ(copy.Count(), 2);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Count(), 2);
}

// The display name is the caption if there is one, otherwise "Item " and the zero-based index. The
// captioned item in the middle still takes up index 1, so the last one is "Item 2".
TEST(OverlayCollection, DisplayNames)
{
    TOverlayImages images;
    images.Add();
    images.Add()->SetCaption(QStringLiteral("Legende"));
    images.Add();
    EXPECT_EQ(images.Items(0)->GetDisplayName(), QStringLiteral("Item 0"));
    EXPECT_EQ(images.Items(1)->GetDisplayName(), QStringLiteral("Legende"));
    EXPECT_EQ(images.Items(2)->GetDisplayName(), QStringLiteral("Item 2"));
    // An item outside a collection has no position, which is reported as -1.
    const TOverlayImageEntity alone;
    EXPECT_EQ(alone.Index(), -1);
}

// One insert or delete on a three-item collection, with the order it must leave behind.
struct IndexCase {
    const char* name;
    bool insert;
    int index;
    QStringList expected;  // captions after the operation on items "a", "b", "c"
};

// GoogleTest finds this overload by the argument's type and shows the case name in failures in
// place of raw bytes.
void PrintTo(const IndexCase& c, std::ostream* os)
{
    *os << c.name;
}

class OverlayIndexes : public ::testing::TestWithParam<IndexCase> {};

// Insert and Delete accept any index and move it to the nearest valid one, whereas reading with a
// bad index gives null.
TEST_P(OverlayIndexes, AreClampedIntoTheCollection)
{
    const IndexCase& c = GetParam();
    TOverlayImages images;
    for (const char* caption : {"a", "b", "c"})
        images.Add()->SetCaption(QString::fromLatin1(caption));
    // Insert returns the new item, so the caption lands on the right one wherever clamping has put
    // it.
    if (c.insert)
        images.Insert(c.index)->SetCaption(QStringLiteral("new"));
    else
        images.Delete(c.index);
    QStringList captions;
    for (int i = 0; i < images.Count(); ++i) {
        captions.append(images.Items(i)->Caption());
        // Indexes must be gapless again after the operation, whichever end it touched.
        EXPECT_EQ(images.Items(i)->Index(), i);
    }
    EXPECT_EQ(captions, c.expected);
}

// The two limits differ by one. Insert clamps to 0..Count, so with three items 99 becomes 3 and
// appends; Delete clamps to 0..Count-1, so 7 becomes 2 and removes "c". The largest int guards
// against an overflow in that arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Clamping, OverlayIndexes,
    ::testing::Values(IndexCase{"insert_minus5_at_front", true, -5, {"new", "a", "b", "c"}},
                      IndexCase{"insert_1", true, 1, {"a", "new", "b", "c"}},
                      IndexCase{"insert_count_appends", true, 3, {"a", "b", "c", "new"}},
                      IndexCase{"insert_99_appends", true, 99, {"a", "b", "c", "new"}},
                      IndexCase{"delete_minus1_first", false, -1, {"b", "c"}},
                      IndexCase{"delete_1", false, 1, {"a", "c"}},
                      IndexCase{"delete_7_last", false, 7, {"a", "b"}},
                      IndexCase{"delete_huge_last", false, 2147483647, {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlayCollection, OutOfRangeReadsAndAnEmptyDelete)
{
    TOverlayImages images;
    // Clamping has no valid index to fall back on in an empty collection, so Delete must do
    // nothing.
    images.Delete(0);
    images.Delete(-1);
    EXPECT_EQ(images.Count(), 0);
    EXPECT_EQ(images.Items(0), nullptr);
    EXPECT_EQ(images.Items(-1), nullptr);
    images.Add();
    // With one item, index 1 equals Count and is already outside: reads are not clamped to the
    // last item.
    EXPECT_EQ(images.Items(1), nullptr);
    images.Update(images.Items(0));
    images.Clear();
    EXPECT_EQ(images.Count(), 0);
}

// The options keep their own copy of the column list, so the caller may go on using its list.
TEST(PageSettings, ColumnsOnEachPageAreCopied)
{
    TPrintPreviewOptions o;
    TStringList columns(QStringList{QStringLiteral("Name"), QStringLiteral("Dauer")});
    o.SetColumnsOnEachPage(columns);
    // Added after the list was handed over, so "Start" must not appear in the options.
    columns.Add(QStringLiteral("Start"));
    EXPECT_EQ(o.ColumnsOnEachPage().Lines(), (QStringList{QStringLiteral("Name"), QStringLiteral("Dauer")}));
}
