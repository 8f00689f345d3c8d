// Latency from a post on libvlc's thread to the handler on the UI thread: the player's
// event bridge (fake libvlc raising TimeChanged, the handler decoding and raising
// OnMediaPlayerTimeChanged) against a bare QCoreApplication::postEvent of an empty event.
// One producer thread sends both kinds alternately, so both see the same load.
//   event_bridge_bench [events]   (default 20000; runs on Qt's offscreen platform)
#include <mardel/MardelPlayerUnit.h>
#include <mardel/MardelUnit.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fake/FakeLibvlc.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

const auto kBareType = static_cast<QEvent::Type>(QEvent::registerEventType());

// An empty event but for the time it was posted at.
struct BareEvent : QEvent {
  explicit BareEvent(std::int64_t posted) : QEvent(kBareType), posted(posted) {}
  std::int64_t posted;
};

struct BareReceiver : QObject {
  std::vector<std::int64_t>* latencies = nullptr;
  bool event(QEvent* e) override {
    if (e->type() != kBareType) return QObject::event(e);
    latencies->push_back(NowNanoseconds() - static_cast<BareEvent*>(e)->posted);
    return true;
  }
};

double Percentile(std::vector<std::int64_t> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return static_cast<double>(values[index]) / 1000.0;  // microseconds
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);

  Mardel::LoadLibvlc(MARDEL_FAKE_ROOT "/v3_0_20");
  MardelFake::State* fake = MardelFake::Attach();
  if (!Mardel::LibvlcLoadError.empty() || fake == nullptr) {
    std::fprintf(stderr, "the fake libvlc did not load: %s\n", Mardel::LibvlcLoadError.c_str());
    return 1;
  }
  std::vector<std::int64_t> bridge, bare;
  bridge.reserve(count);
  bare.reserve(count);

  Mardel::TMardelPlayer player;
  if (player.GetPlayerHandle() == nullptr) return 1;
  MardelFake::Object* manager = fake->ObjectsOf("media_player").back()->eventManager;
  player.OnMediaPlayerTimeChanged = [&](QObject*, std::int64_t posted) {
    bridge.push_back(NowNanoseconds() - posted);
  };
  BareReceiver receiver;
  receiver.latencies = &bare;

  std::thread producer([&] {
    for (int i = 0; i < count; ++i) {
      // The one sent second waits behind the first: take turns.
      for (int turn = 0; turn < 2; ++turn) {
        if ((turn == 0) == (i % 2 == 0)) {
          Mardel::libvlc_event_t event{};
          event.type = Mardel::libvlc_MediaPlayerTimeChanged;
          event.u.media_player_time_changed.new_time = NowNanoseconds();
          fake->Raise(manager, event);
        } else {
          QCoreApplication::postEvent(&receiver, new BareEvent(NowNanoseconds()));
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (static_cast<int>(bridge.size()) == count && static_cast<int>(bare.size()) == count)
      application.quit();
  });
  check.start(5);
  application.exec();
  producer.join();

  const double bridge50 = Percentile(bridge, 0.50), bridge99 = Percentile(bridge, 0.99);
  const double bare50 = Percentile(bare, 0.50), bare99 = Percentile(bare, 0.99);
  std::printf("events: %d of each kind\n", count);
  std::printf("bridge:   p50 %8.1f us   p99 %8.1f us\n", bridge50, bridge99);
  std::printf("postEvent: p50 %8.1f us   p99 %8.1f us\n", bare50, bare99);
  std::printf("ratio:    p50 %8.2f      p99 %8.2f   (goal: p99 ratio <= 2)\n",
              bare50 > 0 ? bridge50 / bare50 : 0.0, bare99 > 0 ? bridge99 / bare99 : 0.0);
  return 0;
}
