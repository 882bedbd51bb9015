/*
 * Draws ten thousand GUIDs and checks that each is non-null, random, of the DCE variant and not
 * seen before.
 */
#include "platform/guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace vantrel;

TEST(Guid, NewGuidsAreRandomVersionFourAndDistinct)
{
    std::unordered_set<QUuid, TGuidHash> seen;
    for (int i = 0; i < 10000; ++i) {
        const TGUID guid = NewGUID();
        ASSERT_FALSE(guid.isNull());
        EXPECT_EQ(guid.version(), QUuid::Random);
        EXPECT_EQ(guid.variant(), QUuid::DCE);
        EXPECT_TRUE(seen.insert(guid).second);
    }
}
