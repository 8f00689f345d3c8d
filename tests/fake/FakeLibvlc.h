// The control side of the fake libvlc that the tests build as libvlc.so + libvlccore.so.
//
// The fake exports every entry point of the binding's table. Each call is recorded with
// its arguments, the calling thread and the time; a test may hook any entry point with
// its own function, or use the default behaviour: objects are created and counted,
// references retained and released, events attached, detached and raised (also from a
// thread of the fake's own), and every other entry point returns its neutral value.
//
// A test reaches the fake after LoadLibvlc with MardelFake::Attach().
#pragma once

#include <any>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcTypes.h"

namespace MardelFake {

using namespace Mardel;

struct Call {
  std::string name;
  std::vector<std::string> args;  // decimal numbers, texts in quotes, "nil", or "#<id>"
  std::thread::id thread;
  std::chrono::steady_clock::time_point time;
};

// An object the fake hands out as a libvlc handle.
struct Object {
  std::string kind;  // "instance", "media", "media_player", "equalizer", "event_manager", ...
  int id = 0;        // shown as "#<id>" in recorded arguments
  int references = 1;
  std::string text;                              // a media's MRL or path
  std::vector<std::string> options;              // options added to a media
  std::map<std::string, std::string> variables;  // libvlccore's text variables of the object
  Object* eventManager = nullptr;                // the object's event manager
  Object* media = nullptr;                       // a media player's media (one reference held)
  Object* subitems = nullptr;                    // a media's sub-item list (one reference held)
  std::vector<Object*> items;                    // a media list's media (one reference each)
  std::map<int, std::vector<std::pair<libvlc_callback_t, void*>>> listeners;  // by type
};

struct State {
  std::recursive_mutex mutex;
  std::vector<Call> calls;
  std::map<std::string, std::any> hooks;  // entry-point name -> std::function<its type>
  std::vector<std::string> newArguments;  // the argument vector of the last libvlc_new
  std::map<std::string, int> created;     // by object kind
  std::map<std::string, int> released;    // by object kind, when the last reference goes
  std::vector<Object*> objects;           // every object handed out, never freed
  std::mutex eventLock;                   // held while listeners run, as libvlc does
  std::vector<std::thread> threads;
  std::string version;  // what libvlc_get_version returns
  bool versionIsNil = false;
  int mediaPlayerState = 0;  // what libvlc_media_player_get_state returns
  int isPlaying = 0;         // what libvlc_media_player_is_playing returns

  // Calls of the named entry point, in order.
  std::vector<Call> CallsOf(const std::string& name) {
    std::lock_guard lock(mutex);
    std::vector<Call> found;
    for (const Call& call : calls)
      if (call.name == name) found.push_back(call);
    return found;
  }
  // Every call's name, in order.
  std::vector<std::string> CallNames() {
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const Call& call : calls) names.push_back(call.name);
    return names;
  }
  void ClearCalls() {
    std::lock_guard lock(mutex);
    calls.clear();
  }
  // Raises the events on the listeners of the event manager, on a new thread of the fake;
  // Join() waits for every such thread.
  void RaiseOnThread(Object* eventManager, std::vector<libvlc_event_t> events) {
    threads.emplace_back([this, eventManager, events] {
      for (const libvlc_event_t& event : events) Raise(eventManager, event);
    });
  }
  void Join() {
    for (std::thread& thread : threads) thread.join();
    threads.clear();
  }
  // Raises one event on the calling thread.
  void Raise(Object* eventManager, libvlc_event_t event) {
    std::lock_guard lock(eventLock);
    event.p_obj = eventManager;
    std::vector<std::pair<libvlc_callback_t, void*>> listeners;
    {
      std::lock_guard stateLock(mutex);
      listeners = eventManager->listeners[event.type];
    }
    for (auto& [callback, data] : listeners) callback(&event, data);
  }
  // The number of listeners attached to the event manager for the type.
  int ListenerCount(Object* eventManager, int type) {
    std::lock_guard lock(mutex);
    return static_cast<int>(eventManager->listeners[type].size());
  }
  // The objects of the kind, in order of creation.
  std::vector<Object*> ObjectsOf(const std::string& kind) {
    std::lock_guard lock(mutex);
    std::vector<Object*> found;
    for (Object* object : objects)
      if (object->kind == kind) found.push_back(object);
    return found;
  }
};

// The fake loaded by LoadLibvlc, or nil when libvlc is not the fake.
State* Attach();

// The directory of a variant (tests/fake/CMakeLists.txt), such as "v3_0_20".
std::string VariantDirectory(const std::string& variant);

// Replaces the behaviour of an entry point by a function of the same type:
//   MARDEL_FAKE_HOOK(fake, libvlc_media_player_get_state, [](libvlc_media_player_t*) {
//     return libvlc_Playing; });
#define MARDEL_FAKE_HOOK(state, name, ...)                                           \
  do {                                                                               \
    std::lock_guard mardelFakeLock((state)->mutex);                                  \
    (state)->hooks[#name] =                                                          \
        std::function<std::remove_pointer_t<decltype(::Mardel::name)>>(__VA_ARGS__); \
  } while (false)

template <typename Function>
struct FunctionResult;
template <typename Result, typename... Args>
struct FunctionResult<Result (*)(Args...)> {
  using type = Result;
};

// Makes an entry point return a constant.
#define MARDEL_FAKE_RETURN(state, name, value)                                                 \
  MARDEL_FAKE_HOOK(state, name, [=](auto...) {                                                 \
    return static_cast<typename ::MardelFake::FunctionResult<decltype(::Mardel::name)>::type>( \
        value);                                                                                \
  })

}  // namespace MardelFake
