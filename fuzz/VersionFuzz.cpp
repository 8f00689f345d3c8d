// Version texts as libvlc or a file's version resource could hand them over.
#include "binding/VersionNumbers.h"
#include "fuzz/FuzzInput.h"

using MardelFuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The cursor walks forward inside the text and stops at its end.
  const char* begin = text.c_str();
  const char* end = begin + std::char_traits<char>::length(begin);
  const char* cursor = begin;
  for (std::size_t step = 0; step <= size + 1; ++step) {
    const char* before = cursor;
    Mardel::ReadVersionComponent(cursor);
    Require(cursor >= before && cursor <= end, "cursor stays inside the text");
    if (cursor == before) break;
  }

  const std::uint32_t four = Mardel::ParseVersionNumber(text);
  const std::uint32_t three = Mardel::PackLibvlcVersion(text);
  Require(three <= 0xFFFFFF, "a libvlc version has three bytes");
  // Both read the same leading components.
  Require((four >> 8) == three, "four components begin with the three of libvlc's packing");
  if (text.empty()) Require(four == 0 && three == 0, "the empty text is version 0");
  return 0;
}
