/*
 * Takes one libvlc instance and one media player through their whole life: load, play, stop,
 * release. InitLibvlc has to succeed before PlayFile has any effect, and ReleaseLibvlc undoes its
 * work in reverse order. Both pointers are null while nothing is held, and the methods test them
 * to decide what is left to do.
 */
#include "apps/demo/DemoSession.h"

#include <mardel/ArgcArgs.h>
#include <mardel/Clock.h>
#include <mardel/LibvlcEntryPoints.h>
#include <mardel/LibvlcLoader.h>
#include <mardel/PlayerWindow.h>
#include <mardel/TextEncoding.h>
#include <mardel/WideText.h>

namespace MardelDemo {

using namespace Mardel;

Timing SystemTiming() { return {Platform::SleepMilliseconds, Platform::TickCount}; }

DemoSession::DemoSession(Timing timing) : FTiming(std::move(timing)) {}

DemoSession::~DemoSession() {
  // Closing normally releases everything; this only covers an early end.
  if (FInstance != nullptr) ReleaseLibvlc();
}

bool DemoSession::InitLibvlc() {
  // Failure is read from LibvlcLoadError, so true means that loading worked; FInstance can still
  // be null if libvlc_new refused.
  LoadLibvlcFromInstallDir();
  if (!LibvlcLoadError.empty()) return false;
  {
    const TArgcArgs args(
        {Utf8ToWide(Platform::SystemToUtf8(LibvlcDirectory)), u"--intf=dummy", u"--ignore-config",
         u"--quiet", u"--no-video-title-show", u"--no-video-on-top"},
        true, false);
    FInstance = libvlc_new(args.GetArgc(), args.GetArgv());
  }
  if (FInstance != nullptr) FMediaPlayer = libvlc_media_player_new(FInstance);
  return true;
}

void DemoSession::PlayFile(const std::u16string& path, Platform::WindowHandle window) {
  if (FInstance == nullptr) return;
  libvlc_media_t* media = libvlc_media_new_path(FInstance, WideToUtf8(path).c_str());
  if (media == nullptr) return;
  if (FMediaPlayer != nullptr) {
    // The window has to be set before play, because libvlc looks for it when video output starts.
    SetPlayerWindow(FMediaPlayer, window);
    libvlc_media_player_set_media(FMediaPlayer, media);
    libvlc_media_player_play(FMediaPlayer);
  }
  // The player holds its own reference to the media, so ours is dropped whether or not a player
  // exists.
  libvlc_media_release(media);
}

void DemoSession::RequestStop() {
  // libvlc 4.0 has no synchronous stop.
  if (LibvlcVersionNumber >= kLibvlc4)
    libvlc_media_player_stop_async(FMediaPlayer);
  else
    libvlc_media_player_stop(FMediaPlayer);
}

void DemoSession::StopAndReleasePlayer() {
  if (FMediaPlayer == nullptr) return;
  if (libvlc_media_player_is_playing(FMediaPlayer) == 1) {
    // Taken before the request, so time spent inside a synchronous stop counts towards the limit.
    // The unsigned difference survives a counter wrap: from 4294967290 to 44 is 50.
    const std::uint32_t start = FTiming.tickCount();
    RequestStop();
    FTiming.sleep(kPollInterval);
    while (libvlc_media_player_is_playing(FMediaPlayer) == 1 &&
           FTiming.tickCount() - start < kStopWaitLimit)
      FTiming.sleep(kPollInterval);
  }
  libvlc_media_player_release(FMediaPlayer);
  FMediaPlayer = nullptr;
  FTiming.sleep(kPollInterval);
}

void DemoSession::ReleaseLibvlc() {
  if (FInstance != nullptr) {
    StopAndReleasePlayer();
    // The player goes before its instance, and both before the library whose functions release
    // them.
    libvlc_release(FInstance);
    FInstance = nullptr;
  }
  UnloadLibvlc();
}

std::string LoadedCaption(const std::string& caption) {
  return caption + ", libvlc: " + LibvlcVersionText;
}

}  // namespace MardelDemo
