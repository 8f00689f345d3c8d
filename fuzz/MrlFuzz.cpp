// Play requests with any text: SplitFirst on its own, then the player's dispatch by scheme
// and host. The player runs on Qt's offscreen platform, where it cannot show video, so each
// request ends in the player's error text without reaching libvlc.
#include <QApplication>
#include <QString>
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "player/classic/MardelPlayerUnit.h"

using MardelFuzz::Require;

namespace {

// Kept to the end of the process: Qt's own globals are gone before static destructors run.
QApplication* application = nullptr;
QWidget* window = nullptr;
Mardel::TMardelPlayer* player = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // No libvlc to be found: every request fails at once and says why, whatever it holds.
  ::setenv("MARDEL_LIBVLC_DIR", "/nonexistent/mardel-fuzz-libvlc", 1);
  static int argc = 1;
  static char name[] = "mrl_fuzz";
  static char* argv[] = {name, nullptr};
  application = new QApplication(argc, argv);
  window = new QWidget;
  player = new Mardel::TMardelPlayer(window);
  // Hosts that no MRL's host can equal (a host ends at the first "/"), so that no request
  // waits for a site page to resolve.
  player->SetSiteHosts(QStringLiteral("no/site"), QStringLiteral("no/host"));
  // A listener for the error event, so that the load failure is reported.
  player->OnMediaPlayerEncounteredError = [](QObject*) {};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MardelFuzz::Input input(data, size);
  const auto separatorLength = input.Take<std::uint8_t>() % 4;
  const std::u16string separatorText = input.Wide(separatorLength);
  const std::u16string mrlText = input.Wide(size);
  const QString separator = QString::fromStdU16String(separatorText);
  const QString mrl = QString::fromStdU16String(mrlText);

  QString rest = mrl, head;
  Mardel::SplitFirst(rest, separator, head);
  const qsizetype at = mrl.indexOf(separator);
  if (at < 0) {
    Require(head == mrl && rest.isEmpty(), "without the separator all of it is the head");
  } else {
    Require(head + separator + rest == mrl, "head, separator and rest make the text");
    Require(!head.contains(separator) || separator.isEmpty(), "the head ends at the first one");
  }

  player->SetLastError("");
  player->Play(mrl, QString(), QString(), 1000);
  Require(!player->LastError().empty(), "a request that cannot play says why");
  return 0;
}
