// Builds a TMardel with a few options against the fake libvlc in the directory given and
// writes the argument vector its libvlc_new received to the file given, one per line. The
// directory entry is written as "<directory>" so that the lists of two systems compare.
#include <cstdio>
#include <string>

#include "binding/MardelUnit.h"
#include "binding/WideText.h"
#include "classes/Mardel.h"
#include "fake/FakeLibvlc.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  Mardel::TMardel vlc;
  vlc.LibvlcPath = Mardel::Utf8ToWide(argv[1]);
  for (const char* option : {"--osd", "--OSD", "   ", " --verbose=2 ", "--quiet", "--no-audio"})
    vlc.AddOption(option);
  if (vlc.GetHandle() == nullptr) return 3;
  MardelFake::State* fake = MardelFake::Attach();
  if (fake == nullptr) return 4;
  FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) return 5;
  for (const std::string& argument : fake->newArguments) {
    const bool isDirectory = argument == Mardel::LibvlcDirectory && !argument.empty();
    std::fputs(((isDirectory ? "<directory>" : argument) + "\n").c_str(), out);
  }
  std::fclose(out);
  return 0;
}
