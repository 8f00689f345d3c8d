/*
 * Converts text between UTF-8 and the system's ANSI code page. Characters that the ANSI code page
 * lacks are replaced, so a trip there and back can lose text.
 */
#include <windows.h>

#include "TextEncoding.h"

namespace Mardel::Platform {
namespace {

// Re-encodes the text from one code page to another through UTF-16.
std::string Convert(const std::string& text, UINT from, UINT to) {
  // MultiByteToWideChar treats a zero length as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int source = static_cast<int>(text.size());
  // Without a buffer the call only counts UTF-16 units; the explicit length keeps a closing zero
  // out of the count.
  const int wideLength = MultiByteToWideChar(from, 0, text.data(), source, nullptr, 0);
  if (wideLength <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(from, 0, text.data(), source, wide.data(), wideLength);
  const int length =
      WideCharToMultiByte(to, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string result(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(to, 0, wide.data(), wideLength, result.data(), length, nullptr, nullptr);
  return result;
}

}  // namespace

std::string Utf8ToSystem(const std::string& text) { return Convert(text, CP_UTF8, CP_ACP); }

std::string SystemToUtf8(const std::string& text) { return Convert(text, CP_ACP, CP_UTF8); }

}  // namespace Mardel::Platform
