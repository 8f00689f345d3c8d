/*
 * Exercises TStringList by index and by text, then as a source for TArgcArgs. Each test builds its
 * own list, so none depends on what another left behind.
 */
#include <gtest/gtest.h>

#include "binding/ArgcArgs.h"
#include "classes/StringList.h"

namespace Mardel {
namespace {

TEST(StringList, KeepsOrderTextsAndObjects) {
  TStringList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Add("Flat"), 0);
  EXPECT_EQ(list.AddObject("Rock", 7), 1);
  EXPECT_EQ(list.Add("Flat"), 2);  // duplicates are kept
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(0), "Flat");
  EXPECT_EQ(list[1], "Rock");
  EXPECT_EQ(list.Objects(0), 0);
  EXPECT_EQ(list.Objects(1), 7);
  // Outside the list: neutral values, no crash.
  EXPECT_EQ(list.Strings(3), "");
  EXPECT_EQ(list.Strings(-1), "");
  EXPECT_EQ(list.Objects(3), 0);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.IndexOf("Flat"), -1);
}

TEST(StringList, IndexOfIgnoresLetterCaseOnly) {
  TStringList list;
  list.Add("--osd");
  list.Add("--Sub-Filter=logo");
  // An empty text is a real entry, so the later search for "" finds index 2 and not -1.
  list.Add("");
  EXPECT_EQ(list.IndexOf("--OSD"), 0);
  EXPECT_EQ(list.IndexOf("--sub-filter=LOGO"), 1);
  EXPECT_EQ(list.IndexOf(""), 2);
  EXPECT_EQ(list.IndexOf("--osd "), -1);
  EXPECT_EQ(list.IndexOf("--os"), -1);
  EXPECT_EQ(list.IndexOf("--no-osd"), -1);
}

TEST(StringList, FeedsTheArgumentList) {
  TStringList list;
  list.Add("--a");
  list.Add("  ");
  list.Add(" --b ");
  TArgcArgs args({u"--a"}, true, false);
  // "--a" is already held and the two blanks are ignored, so just " --b " joins, spaces included:
  // 1 + 1 = 2.
  EXPECT_EQ(args.AddStrings(list, true, false), 2);
  EXPECT_STREQ(args.GetArgv()[1], " --b ");
}

}  // namespace
}  // namespace Mardel
