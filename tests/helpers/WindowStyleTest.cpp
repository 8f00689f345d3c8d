/*
 * Checks that the clip-children bit 0x02000000 is added to a window style without touching other
 * bits, and that nullopt comes back when it is already set.
 */
#include <gtest/gtest.h>

#include "platform/WindowStyle.h"

namespace {

using Mardel::Platform::StyleAddingClipChildren;

TEST(WindowStyle, AddsClipChildrenOnlyWhenItIsMissing) {
  EXPECT_EQ(StyleAddingClipChildren(0x00CF0000), 0x02CF0000u);
  EXPECT_EQ(StyleAddingClipChildren(0), 0x02000000u);
  EXPECT_EQ(StyleAddingClipChildren(0x02CF0000), std::nullopt);  // no second write
  EXPECT_EQ(StyleAddingClipChildren(0xFFFFFFFF), std::nullopt);
  EXPECT_EQ(StyleAddingClipChildren(0xFDFFFFFF), 0xFFFFFFFFu);  // other bits stay
}

}  // namespace
