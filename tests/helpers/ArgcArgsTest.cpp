/*
 * Checks how TArgcArgs builds an argc/argv pair from UTF-16 and 8-bit texts: which texts it lets
 * in, what it returns, how it ends the vector and how long its pointers last. The flags go in the
 * order ignoreEmpty, allowDuplicates throughout. A table of cases covers their combinations
 * through Add, and separate tests cover the limits and the conversion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "binding/ArgcArgs.h"

namespace {

using Mardel::TArgcArgs;

// Copies the texts by count, not up to the first null, so a null inside the counted range would
// not pass for the end.
std::vector<std::string> Held(const TArgcArgs& args) {
  std::vector<std::string> held;
  for (int i = 0; i < args.GetArgc(); ++i) held.emplace_back(args.GetArgv()[i]);
  return held;
}

TEST(ArgcArgs, CreateDropsBlanksAndDuplicatesAndTerminatesTheVector) {
  TArgcArgs args({u"/usr/lib/vlc", u"--intf=dummy", u"", u"--intf=dummy", u"   "}, true, false);
  EXPECT_EQ(args.GetArgc(), 2);
  EXPECT_EQ(Held(args), (std::vector<std::string>{"/usr/lib/vlc", "--intf=dummy"}));
  EXPECT_EQ(args.GetArgv()[2], nullptr);
  // The unused rest of the vector is null up to its last entry, not just right after the texts.
  EXPECT_EQ(args.GetArgv()[TArgcArgs::kCapacity - 1], nullptr);
}

struct AddCase {
  const char* name;
  std::vector<std::string> texts;
  bool ignoreEmpty;
  bool allowDuplicates;
  std::vector<std::string> held;
};

// GoogleTest finds this by argument type and prints the case's name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

class ArgcArgsAdd : public testing::TestWithParam<AddCase> {};

TEST_P(ArgcArgsAdd, HoldsWhatTheFlagsLetIn) {
  const AddCase& c = GetParam();
  TArgcArgs args({}, true, false);
  for (const std::string& text : c.texts) args.Add(text, c.ignoreEmpty, c.allowDuplicates);
  EXPECT_EQ(Held(args), c.held);
  // The entry right after the held texts has to be null in every case, including those that hold
  // nothing.
  EXPECT_EQ(args.GetArgv()[c.held.size()], nullptr);
}

// The names become part of the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgcArgsAdd,
    testing::Values(
        AddCase{"duplicatesAllowed", {"--quiet", "--quiet"}, true, true, {"--quiet", "--quiet"}},
        AddCase{"duplicatesDropped", {"--quiet", "--quiet"}, true, false, {"--quiet"}},
        AddCase{"caseCounts", {"--quiet", "--Quiet"}, true, false, {"--quiet", "--Quiet"}},
        AddCase{"storedUntrimmed", {" --quiet "}, true, false, {" --quiet "}},
        AddCase{"trimmedFormIsNotTheDuplicateTest",
                {"--quiet", " --quiet "},
                true,
                false,
                {"--quiet", " --quiet "}},
        AddCase{"controlCharactersAreBlank", {"\t\r\n\x01 \x1f"}, true, false, {}},
        AddCase{"code33IsNotBlank", {"!"}, true, false, {"!"}},
        AddCase{"highBytesAreNotBlank", {"\xc2\xa0"}, true, false, {"\xc2\xa0"}},
        AddCase{"emptyKeptWithoutIgnoreEmpty", {"", "  "}, false, true, {"", "  "}},
        AddCase{"emptyDuplicateDropped", {"", ""}, false, false, {""}}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

TEST(ArgcArgs, AddReturnsTheCountAfterTheCall) {
  TArgcArgs args({}, true, false);
  EXPECT_EQ(args.Add("--a", true, false), 1);
  EXPECT_EQ(args.Add("--a", true, false), 1);
  EXPECT_EQ(args.Add(" ", true, false), 1);
  // Duplicates are also looked for within the batch: "--a" is held, "--b" and "--c" join, and the
  // second "--b" is dropped, which makes 3.
  EXPECT_EQ(args.AddStrings({"--b", "--c", "--b"}, true, false), 3);
  EXPECT_EQ(args.AddArgs({u"--c", u"--d"}, true, false), 4);
}

TEST(ArgcArgs, EmptyTextHeldWithoutIgnoreEmptyPointsAtAnEmptyText) {
  TArgcArgs args({}, true, false);
  args.Add("", false, false);
  ASSERT_NE(args.GetArgv()[0], nullptr);
  EXPECT_STREQ(args.GetArgv()[0], "");
}

TEST(ArgcArgs, The1025thTextIsDroppedAndTheVectorIsFull) {
  auto args = std::make_unique<TArgcArgs>(std::vector<std::u16string>{}, true, false);
  // Each text is different, so no add is lost as a duplicate and the count rises by one up to
  // 1024.
  for (int i = 0; i < TArgcArgs::kCapacity; ++i)
    ASSERT_EQ(args->Add("--option-" + std::to_string(i), true, false), i + 1);
  EXPECT_EQ(args->Add("--one-too-many", true, false), TArgcArgs::kCapacity);
  EXPECT_EQ(args->GetArgc(), TArgcArgs::kCapacity);
  // A full vector has no null among its 1024 entries, so here the count marks the end.
  for (int i = 0; i < TArgcArgs::kCapacity; ++i) ASSERT_NE(args->GetArgv()[i], nullptr) << i;
  EXPECT_STREQ(args->GetArgv()[TArgcArgs::kCapacity - 1], "--option-1023");
  EXPECT_STREQ(args->GetArgv()[0], "--option-0");
}

TEST(ArgcArgs, WideTextsBecomeUtf8AndEightBitTextsStayUntouched) {
  const std::u16string wide = u"--name=Gr\u00fc\u00dfe \u65e5\u672c \U0001F3B5";
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows. The last character is a surrogate pair in UTF-16 and has to become one sequence of
  // four bytes.
  const std::string utf8 =
      "--name=Gr\xc3\xbc\xc3\x9f"
      "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb5";
  const std::string latin1 =
      "--name=Gr\xfc\xdf"
      "e";  // not UTF-8: held byte for byte

  TArgcArgs created({wide}, true, false);
  EXPECT_EQ(Held(created), std::vector<std::string>{utf8});

  TArgcArgs added({}, true, false);
  added.AddArgs({wide}, true, false);
  added.Add(latin1, true, false);
  // The "!" makes the first text a new one, while utf8 equals the converted wide text and is
  // dropped, so three remain.
  added.AddStrings({latin1 + "!", utf8}, true, false);
  EXPECT_EQ(Held(added), (std::vector<std::string>{utf8, latin1, latin1 + "!"}));
}

TEST(ArgcArgs, ClearEmptiesEveryEntry) {
  TArgcArgs args({u"--a", u"--b"}, true, false);
  args.Clear();
  EXPECT_EQ(args.GetArgc(), 0);
  EXPECT_EQ(args.GetArgv()[0], nullptr);
  EXPECT_EQ(args.GetArgv()[1], nullptr);
  EXPECT_EQ(args.Add("--a", true, false), 1);  // nothing held any more to be a duplicate
}

TEST(ArgcArgs, PointersStayValidWhileMoreTextsAreAdded) {
  TArgcArgs args({}, true, false);
  args.Add("--a-text-longer-than-any-small-string-buffer", true, false);
  const char* first = args.GetArgv()[0];
  // The vector holds raw pointers, so a held text must not move when storage grows; a hundred long
  // texts put that to the test.
  for (int i = 0; i < 100; ++i) args.Add(std::string(40, 'x') + std::to_string(i), true, false);
  EXPECT_EQ(args.GetArgv()[0], first);
  EXPECT_STREQ(first, "--a-text-longer-than-any-small-string-buffer");
}

}  // namespace
