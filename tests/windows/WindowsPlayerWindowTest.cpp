/*
 * Checks that SetPlayerWindow adds WS_CLIPCHILDREN to a window that lacks it, with a single style
 * write, and writes no style when the bit is already set. In both cases the handle has to reach
 * libvlc_media_player_set_hwnd, which the fake libvlc records. The tests use real windows whose
 * procedure is swapped for a counting one. The counter and the saved procedure are shared by the
 * whole file, so one window at a time can be followed.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <sstream>

#include "WindowsFakes.h"
#include "binding/MardelUnit.h"
#include "binding/PlayerWindow.h"
#include "fake/FakeLibvlc.h"

namespace Mardel {
namespace {

int styleWrites = 0;
WNDPROC original = nullptr;

// Counts the style writes the window gets.
LRESULT CALLBACK CountStyleWrites(HWND window, UINT message, WPARAM w, LPARAM l) {
  // The w parameter tells a normal style write from an extended one; GWL_STYLE is negative, hence
  // the cast before comparing.
  if (message == WM_STYLECHANGING && w == static_cast<WPARAM>(GWL_STYLE)) ++styleWrites;
  return CallWindowProcA(original, window, message, w, l);
}

HWND NewWindow(DWORD style) {
  HWND window = CreateWindowExA(0, "STATIC", "video", style, 0, 0, 64, 48, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountStyleWrites)));
  // The counter outlives a test, so each new window starts again from zero.
  styleWrites = 0;
  return window;
}

std::string PointerText(const void* pointer) {
  std::ostringstream text;
  text << pointer;
  return text.str();
}

class WindowsPlayerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The DLL has to be loaded before the fake's state is attached and a player made. A failed
    // assertion here makes googletest skip the test body.
    LoadLibvlc(MardelTest::FakeDll("v3_0_20"));
    ASSERT_EQ(LibvlcLoadError, "");
    fake_ = MardelFake::Attach();
    ASSERT_NE(fake_, nullptr);
    player_ = libvlc_media_player_new(nullptr);
  }
  MardelFake::State* fake_ = nullptr;
  libvlc_media_player_t* player_ = nullptr;
};

TEST_F(WindowsPlayerWindow, AddsClipChildrenAndHandsTheWindowToThePlayer) {
  HWND window = NewWindow(WS_POPUP | WS_BORDER | SS_NOTIFY);
  ASSERT_NE(window, nullptr);
  // Read back instead of reusing the creation flags, because Windows adds bits such as
  // WS_CLIPSIBLINGS to top-level windows.
  const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  ASSERT_EQ(style & WS_CLIPCHILDREN, 0u);
  SetPlayerWindow(player_, reinterpret_cast<Platform::WindowHandle>(window));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), style | WS_CLIPCHILDREN);
  EXPECT_EQ(styleWrites, 1);
  const auto calls = fake_->CallsOf("libvlc_media_player_set_hwnd");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"#1", PointerText(window)}));
  EXPECT_TRUE(fake_->CallsOf("libvlc_media_player_set_xwindow").empty());
  DestroyWindow(window);
}

TEST_F(WindowsPlayerWindow, LeavesAClippingWindowsStyleAlone) {
  HWND window = NewWindow(WS_POPUP | WS_CLIPCHILDREN);
  ASSERT_NE(window, nullptr);
  const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  SetPlayerWindow(player_, reinterpret_cast<Platform::WindowHandle>(window));
  EXPECT_EQ(styleWrites, 0);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), style);
  EXPECT_EQ(fake_->CallsOf("libvlc_media_player_set_hwnd").size(), 1u);
  DestroyWindow(window);
}

}  // namespace
}  // namespace Mardel
