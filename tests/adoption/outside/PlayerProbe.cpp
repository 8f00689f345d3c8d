// Plays the clip named on the command line in the player of a window made from a .ui file,
// and succeeds once the player has played and reached the end. The project has headers of its
// own under the names of Mardel's folders (player/, binding/), on its include path first.
#include <mardel/MardelPlayerUnit.h>
#include <mardel/MardelUnit.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

#include "binding/LibvlcTypes.h"
#include "player/PlayerTypes.h"
#include "ui_PlayerWindow.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: player_probe <clip>\n");
    return 2;
  }
  Mardel::initialize();  // lets libvlc's X11 video outputs use Xlib from their own threads
  static_assert(Outside::Binding{}.version == 1 &&
                Outside::PlayerKind::widget != Outside::PlayerKind::quick);
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  QMainWindow window;
  Ui::PlayerWindow form;
  form.setupUi(&window);
  Mardel::TMardelPlayer* player = form.player;

  Mardel::TStringList options;
  options.Add("--aout=adummy");  // no sound server here
  player->SetStartOptions(options);

  bool playing = false;
  qint64 lastTime = -1;
  QObject::connect(player, &Mardel::TMardelPlayer::mediaPlayerPlaying, [&] { playing = true; });
  QObject::connect(player, &Mardel::TMardelPlayer::mediaPlayerTimeChanged,
                   [&](qint64 time) { lastTime = time; });
  QObject::connect(player, &Mardel::TMardelPlayer::mediaPlayerEndReached,
                   [&] { application.exit(0); });
  QObject::connect(player, &Mardel::TMardelPlayer::mediaPlayerEncounteredError, [&] {
    std::printf("error: %s\n", player->LastError().c_str());
    application.exit(3);
  });
  QTimer::singleShot(20000, [&] { application.exit(4); });

  window.show();
  QTimer::singleShot(0, [&] { player->Play(QString::fromLocal8Bit(argv[1])); });
  const int code = application.exec();
  std::printf("code %d, playing %d, last time %lld ms, title shown %d, libvlc %s\n", code,
              playing ? 1 : 0, static_cast<long long>(lastTime), player->TitleShow() ? 1 : 0,
              Mardel::LibvlcVersionText.c_str());
  if (code != 0 || !playing || lastTime <= 0 || !player->TitleShow()) return code != 0 ? code : 1;
  std::printf("played\n");
  return 0;
}
