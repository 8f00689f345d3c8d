// A window program that loads the libvlc in the directory given, calls a placeholder with
// no reporter set, and writes what the message box it met looked like to the report file.
#include <windows.h>

#include <cstdio>
#include <string>

#include "binding/MardelUnit.h"

namespace {

std::string report;

// Finds the box, notes its text, caption, owner, icon and buttons, then presses OK.
DWORD WINAPI Watch(void*) {
  for (int attempt = 0; attempt < 400; ++attempt) {
    if (HWND box = FindWindowA("#32770", "libvlc")) {
      char text[512] = {};
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
      report += "text=" + std::string(text) + "\n";
      report += GetWindow(box, GW_OWNER) == nullptr ? "owner=none\n" : "owner=some\n";
      int buttons = 0;
      bool errorIcon = false;
      const HICON hand = LoadIconA(nullptr, IDI_HAND);
      for (HWND child = nullptr; (child = FindWindowExA(box, child, nullptr, nullptr));) {
        char kind[32] = {};
        GetClassNameA(child, kind, sizeof kind);
        if (std::string(kind) == "Button") {
          ++buttons;
          char caption[32] = {};
          GetWindowTextA(child, caption, sizeof caption);
          report += "button=" + std::to_string(GetDlgCtrlID(child)) + " " + caption + "\n";
        }
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == hand)
          errorIcon = true;
      }
      report += "buttons=" + std::to_string(buttons) + "\n";
      report += errorIcon ? "icon=error\n" : "icon=other\n";
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(25);
  }
  report += "no box\n";
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  Mardel::LoadLibvlc(__argv[1]);
  if (!Mardel::LibvlcLoadError.empty()) return 3;
  HANDLE watcher = CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr);
  Mardel::libvlc_media_t* media = Mardel::libvlc_media_new_path(nullptr, "clip.mp4");
  WaitForSingleObject(watcher, INFINITE);
  CloseHandle(watcher);
  report += media == nullptr ? "returned=nil\n" : "returned=media\n";
  if (FILE* file = std::fopen(__argv[2], "w")) {
    std::fputs(report.c_str(), file);
    std::fclose(file);
  }
  return 0;
}
