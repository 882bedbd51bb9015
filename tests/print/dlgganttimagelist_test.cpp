// The image lists of the preview window and the page setup dialog: their sizes and counts, and
// pictures that show (the disabled tool bar greyed).

#include "print/dlgganttimagelist.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Counts pixels with an alpha above 128, so the fainter edges of a smoothed picture do not count
// as drawn.
int OpaquePixels(const QImage& AImage)
{
    int count = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            count += qAlpha(AImage.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}

bool IsGrey(QRgb APixel)
{
    return qRed(APixel) == qGreen(APixel) && qGreen(APixel) == qBlue(APixel);
}

} // namespace

TEST(GanttImageList, HoldsFourListsOfTheirSizeAndCount)
{
    Tganttimagelist lists;
    struct Expected {
        const TImageList* list;
        int size;
        int count;
    };
    // The disabled list has one picture fewer than the tool bar's, 14 against 15.
    for (const Expected& e : {Expected{lists.MenuImages, 24, 15}, Expected{lists.MenuImagesDisabled, 24, 14},
                              Expected{lists.MenuImagesSmall, 16, 4}, Expected{lists.AutoTextImages, 16, 6}}) {
        ASSERT_NE(e.list, nullptr);
        EXPECT_EQ(e.list->Width(), e.size) << e.list->objectName().toStdString();
        EXPECT_EQ(e.list->Height(), e.size);
        // The loop below reads this many pictures and requires more than two full rows' worth of
        // solid pixels in each, such as more than 48 of 576 at size 24. That catches blank
        // pictures.
        ASSERT_EQ(e.list->Count(), e.count) << e.list->objectName().toStdString();
        for (int i = 0; i < e.count; ++i)
            EXPECT_GT(OpaquePixels(e.list->GetImage(i)), e.size * 2) << e.list->objectName().toStdString() << " " << i;
    }
    // Being its child, the list is deleted by Qt together with the holder.
    EXPECT_EQ(lists.MenuImages->parent(), &lists);
}

TEST(GanttImageList, DisabledPicturesAreGreyVersionsOfTheToolBar)
{
    Tganttimagelist lists;
    // Pictures are paired by index, so one inserted into the tool bar's list needs its grey
    // version at the same place here.
    for (int i = 0; i < lists.MenuImagesDisabled->Count(); ++i) {
        const QImage normal = lists.MenuImages->GetImage(i);
        const QImage disabled = lists.MenuImagesDisabled->GetImage(i).convertToFormat(QImage::Format_ARGB32);
        // Equal counts show that greying keeps the shape of the picture.
        EXPECT_EQ(OpaquePixels(normal), OpaquePixels(disabled)) << "picture " << i;
        // Only fully opaque pixels are judged, so a tint in a half-transparent edge does not fail
        // the test.
        bool allGrey = true;
        for (int y = 0; y < disabled.height(); ++y)
            for (int x = 0; x < disabled.width(); ++x)
                if (qAlpha(disabled.pixel(x, y)) == 255 && !IsGrey(disabled.pixel(x, y)))
                    allGrey = false;
        EXPECT_TRUE(allGrey) << "picture " << i;
    }
}

TEST(GanttImageList, TheSharedInstanceLivesWithTheApplication)
{
    Tganttimagelist* shared = ganttimagelist();
    ASSERT_NE(shared, nullptr);
    // The first call makes the instance and later calls return the same one.
    EXPECT_EQ(ganttimagelist(), shared);
    EXPECT_EQ(shared->AutoTextImages->Count(), 6);
}
