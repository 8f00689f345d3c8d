/*
 * Tests TMardelMedia against the fake libvlc: which entry point makes the media, how options reach
 * it and when it is released. The constructor picks the path or the location call from the text
 * and leaves FHandle null if the media can't be made; later calls on such a wrapper do nothing.
 * The media is owned by the wrapper, while the instance is borrowed from the TMardel it was given.
 * Most tests load the fake first, since the log and counts are read through the fixture's fake
 * pointer.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ClassesFake.h"
#include "binding/FakeDirectory.h"

namespace Mardel {
namespace {

using MardelTest::ClassesFake;
using MardelTest::Id;
using MardelTest::Quoted;
using Options = std::vector<std::string>;

class MediaFake : public ClassesFake {
 protected:
  // The stream is a temporary, so the file is written and closed before the path is returned. The
  // tests need it to exist, not to play.
  std::string MakeFile(const std::string& name) {
    const std::string path = directory.Path() + "/" + name;
    std::ofstream(path) << "not really media";
    return path;
  }
  // The entry point that made the media and the text it was given.
  std::pair<std::string, std::string> MadeBy() {
    // Returns the first match in the log, so a caller that makes several media has to clear the
    // log in between. Argument 0 is the instance and argument 1 the quoted text.
    for (const MardelFake::Call& call : fake->calls)
      if (call.name == "libvlc_media_new_path" || call.name == "libvlc_media_new_location")
        return {call.name, call.args[1]};
    return {};
  }

  MardelTest::TempDirectory directory;
};

TEST_F(MediaFake, FilesAndAbsolutePathsTakeThePathRouteAndEverythingElseTheLocation) {
  Loaded("v3_0_20");
  const std::string plain = MakeFile("clip.mp4");
  // Its name holds characters of two and three UTF-8 bytes, which must survive the trip to wide
  // text and back.
  const std::string accented = MakeFile("clip-\xc3\xa9t\xc3\xa9 \xe4\xb8\xad.mp4");
  struct Case {
    std::string mrl;
    std::string entryPoint;
  } cases[] = {
      {plain, "libvlc_media_new_path"},
      {accented, "libvlc_media_new_path"},
      {"http://example.com/clip.mp4", "libvlc_media_new_location"},
      {"rtsp://127.0.0.1:8554/live", "libvlc_media_new_location"},
      // An absolute path that names no file is still a path: libvlc 3.0 crashes when it
      // plays such a text as a location.
      {directory.Path() + "/missing.mp4", "libvlc_media_new_path"},
      {directory.Path(), "libvlc_media_new_path"},
      {"missing.mp4", "libvlc_media_new_location"},
  };
  // What decides is whether the text is an absolute path or an existing file; the relative
  // "missing.mp4" is neither and goes to the location call.
  for (const Case& c : cases) {
    fake->ClearCalls();
    TMardelMedia media(&vlc, Utf8ToWide(c.mrl));
    ASSERT_NE(media.FHandle, nullptr) << c.mrl;
    EXPECT_EQ(MadeBy(), std::make_pair(c.entryPoint, Quoted(c.mrl)));
    EXPECT_EQ(fake->CallsOf(c.entryPoint)[0].args[0], Id(vlc.GetHandle())) << c.mrl;
    EXPECT_EQ(reinterpret_cast<MardelFake::Object*>(media.FHandle)->text, c.mrl);
    EXPECT_EQ(media.FVlc, &vlc);
  }
}

TEST_F(MediaFake, OptionsAreTrimmedAndAddedInOrder) {
  Loaded("v3_0_20");
  TMardelMedia media(&vlc, u"http://example.com/a.ts");
  // Nine calls give six options. The two blank texts and the filter value 2, which is outside the
  // enumeration, add nothing. A setting made twice is appended again, not replaced, so both
  // deinterlace values stay in the list.
  media.SetDeinterlaceFilter(deOFF);
  media.SetDeinterlaceMode(dmBLEND);
  media.AddOption(u"  :network-caching=300 \t\r\n");
  media.AddOption(u" \t ");
  media.AddOption(u"");
  media.AddOption(u":meta-title=caf\u00e9");
  media.SetDeinterlaceFilter(deON);
  media.SetDeinterlaceFilter(static_cast<TDeinterlaceFilter>(2));
  media.SetDeinterlaceMode(dmYADIF2x);
  EXPECT_EQ(reinterpret_cast<MardelFake::Object*>(media.FHandle)->options,
            (Options{"deinterlace=0", "deinterlace-mode=blend", ":network-caching=300",
                     ":meta-title=caf\xc3\xa9", "deinterlace=1", "deinterlace-mode=yadif2x"}));
  for (const MardelFake::Call& call : fake->CallsOf("libvlc_media_add_option"))
    EXPECT_EQ(call.args[0], Id(media.FHandle));
}

TEST_F(MediaFake, DestructionReleasesTheMediaOnce) {
  Loaded("v3_0_20");
  void* handle = nullptr;
  {
    TMardelMedia media(&vlc, u"http://example.com/a.ts");
    handle = media.FHandle;
    EXPECT_EQ(fake->created["media"], 1);
    EXPECT_EQ(fake->released["media"], 0);
  }
  ASSERT_EQ(fake->CallsOf("libvlc_media_release").size(), 1u);
  EXPECT_EQ(fake->CallsOf("libvlc_media_release")[0].args[0], Id(handle));
  EXPECT_EQ(fake->released["media"], 1);
  EXPECT_EQ(fake->released.count("media overreleased"), 0u);
  EXPECT_EQ(fake->released["instance"], 0);  // the instance is only borrowed
}

TEST_F(MediaFake, MakingTheMediaAgainReleasesTheOneBefore) {
  Loaded("v3_0_20");
  const std::string file = MakeFile("clip.mp4");
  {
    TMardelMedia media(&vlc, u"http://example.com/a.ts");
    void* first = media.FHandle;
    // The wrapper holds one media at a time: making another gives back the first, or its reference
    // would be lost.
    media.NewFromPath(Utf8ToWide(file));
    ASSERT_EQ(fake->CallsOf("libvlc_media_release").size(), 1u);
    EXPECT_EQ(fake->CallsOf("libvlc_media_release")[0].args[0], Id(first));
    ASSERT_NE(media.FHandle, nullptr);
    EXPECT_EQ(reinterpret_cast<MardelFake::Object*>(media.FHandle)->text, file);
    MARDEL_FAKE_RETURN(fake, libvlc_media_new_location, nullptr);
    media.NewFromLocation(u"http://example.com/b.ts");  // refused: nothing is held
    EXPECT_EQ(media.FHandle, nullptr);
    // Both media, the first location and the file, are already released here. The refused call
    // left nothing to hold, so the count must still be 2 after the destructor.
    EXPECT_EQ(fake->released["media"], 2);
  }
  EXPECT_EQ(fake->released["media"], 2);
  EXPECT_EQ(fake->released.count("media overreleased"), 0u);
}

TEST_F(MediaFake, RefusedMediaStaysQuiet) {
  Loaded("v3_0_20");
  MARDEL_FAKE_RETURN(fake, libvlc_media_new_location, nullptr);
  // Clears the calls made by loading, so the exact list below can show that neither the options
  // nor the destructor reached libvlc.
  fake->ClearCalls();
  {
    TMardelMedia media(&vlc, u"bogus://nothing");
    EXPECT_EQ(media.FHandle, nullptr);
    media.AddOption(u"deinterlace=1");
    media.SetDeinterlaceFilter(deON);
    media.SetDeinterlaceMode(dmBOB);
  }
  EXPECT_EQ(fake->CallNames(), std::vector<std::string>{"libvlc_media_new_location"});
}

TEST_F(MediaFake, NothingAtAllWithoutInstance) {
  WithoutInstance();
  const std::string file = MakeFile("clip.mp4");
  // Covers both routes, an existing file and a location.
  for (const std::string& mrl : {file, std::string("http://example.com/a.ts")}) {
    fake->ClearCalls();
    {
      TMardelMedia media(&vlc, Utf8ToWide(mrl));
      EXPECT_EQ(media.FHandle, nullptr);
      media.SetDeinterlaceFilter(deOFF);
      media.SetDeinterlaceMode(dmBLEND);
      media.AddOption(u":no-audio");
    }
    // Checks for the prefix at position 0 instead of an empty log, so other calls, such as another
    // try at libvlc_new, are allowed.
    for (const std::string& name : fake->CallNames())
      EXPECT_EQ(name.rfind("libvlc_media", 0), std::string::npos) << name;
    EXPECT_EQ(fake->created["media"], 0);
  }
}

TEST_F(MediaFake, NothingWithoutLibvlc) {
  vlc.LibvlcPath = u"/nonexistent/mardel-fake";
  TMardelMedia media(&vlc, u"http://example.com/a.ts");
  EXPECT_EQ(media.FHandle, nullptr);
  media.SetDeinterlaceMode(dmBLEND);
  // No variant was loaded, so the fixture's fake pointer is null and the test looks at the wrapper
  // and the global handle alone.
  EXPECT_EQ(LibvlcHandle, nullptr);
}

}  // namespace
}  // namespace Mardel
