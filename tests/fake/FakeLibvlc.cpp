// The fake libvlc: every entry point of the binding's table, recorded and answered.
#include "fake/FakeLibvlc.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <utility>

#ifdef _WIN32
#define FAKE_EXPORT __declspec(dllexport)
#else
// Exports the symbol even when the build hides symbols by default, since the entry points are
// looked up by name.
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

namespace MardelFake {

// The variant's version text; nil for a variant without one.
const char* VariantVersion();

namespace {

// The state is created on first use and never deleted, so handles and late calls stay usable while
// the process shuts down. The environment is read just that once: MARDEL_FAKE_VERSION has to be
// set before the first call into the library.
State& TheState() {
  static State* state = [] {
    auto* created = new State;
    if (const char* version = VariantVersion())
      created->version = version;
    else
      created->versionIsNil = true;
    // A test may give any version text, also one that no variant is built with.
    if (const char* version = std::getenv("MARDEL_FAKE_VERSION")) {
      // The environment text wins over the variant, so it also gives a version to a variant that
      // has none.
      created->versionIsNil = false;
      created->version = version;
    }
    return created;
  }();
  return *state;
}

// Compares addresses without reading through the pointer, so any user-data pointer may be passed
// in. It takes no lock itself; its callers hold the state's mutex.
bool IsObject(const void* pointer) {
  State& state = TheState();
  for (Object* object : state.objects)
    if (object == pointer) return true;
  return false;
}

// On an equal match a plain function is preferred to the template below, so a va_list is recorded
// as this fixed text.
std::string Format(va_list) { return "va_list"; }

// Turns one argument into the text kept in Call::args. The order of the branches matters: C
// strings and function pointers are pointers too, so they are picked out before the general
// pointer case.
template <typename T>
std::string Format(T value) {
  std::ostringstream text;
  if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    if (value == nullptr) return "nil";
    text << '"' << value << '"';
  } else if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>) {
    return value == nullptr ? "nil" : "function";
  } else if constexpr (std::is_pointer_v<T>) {
    if (value == nullptr) return "nil";
    // Known handles show their id and not their address, which lets a test expect a stable text
    // such as "#2".
    if (IsObject(value)) return "#" + std::to_string(reinterpret_cast<const Object*>(value)->id);
    text << static_cast<const void*>(value);
  } else if constexpr (std::is_enum_v<T>) {
    text << static_cast<long long>(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    text << (value ? 1 : 0);
  } else if constexpr (std::is_arithmetic_v<T>) {
    // The plus sign promotes small integers to int, so a char-sized 65 is recorded as "65" and not
    // as "A".
    text << +value;
  } else {
    return "?";
  }
  return text.str();
}

// Creates an object holding one reference, which belongs to the caller. Ids follow the position in
// State::objects and start at 1. An event manager takes an id as well: after an instance #1, a
// media player is #2, its event manager #3 and the next object #4.
Object* NewObject(const std::string& kind, const std::string& text = {}) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  auto* object = new Object;
  object->kind = kind;
  object->id = static_cast<int>(state.objects.size()) + 1;
  object->text = text;
  state.objects.push_back(object);
  ++state.created[kind];
  if (kind == "media_player" || kind == "media" || kind == "media_list" ||
      kind == "media_list_player" || kind == "renderer_discoverer") {
    // The event manager is not counted in State::created, and Release does not touch it, so tests
    // that compare created with released see just the owning kinds.
    auto* manager = new Object;
    manager->kind = "event_manager";
    manager->id = static_cast<int>(state.objects.size()) + 1;
    state.objects.push_back(manager);
    object->eventManager = manager;
  }
  return object;
}

// The handles given out are Object pointers under libvlc's opaque types, so casting back is
// enough. A handle must come from this library.
template <typename Handle>
Object* AsObject(Handle* handle) {
  return reinterpret_cast<Object*>(const_cast<std::remove_const_t<Handle>*>(handle));
}

template <typename Handle>
Handle* AsHandle(Object* object) {
  return reinterpret_cast<Handle*>(object);
}

void Retain(Object* object) {
  if (object == nullptr) return;
  std::lock_guard lock(TheState().mutex);
  ++object->references;
}

// Drops one reference. With the last one, the object is counted as released and gives up the
// references it holds itself. Example: a list with one reference holds a media with two; releasing
// the list counts one "media_list" and leaves the media at one. Objects stay allocated, so a
// release too many can still be counted, under the kind followed by " overreleased".
void Release(Object* object) {
  if (object == nullptr) return;
  State& state = TheState();
  std::vector<Object*> owned;
  {
    std::lock_guard lock(state.mutex);
    if (object->references <= 0) {
      ++state.released[object->kind + " overreleased"];
      return;
    }
    if (--object->references > 0) return;
    ++state.released[object->kind];
    // The held references are moved out under the lock, which leaves the object empty, so they
    // can't be given up twice.
    owned.swap(object->items);
    for (Object** held : {&object->media, &object->subitems})
      if (*held != nullptr) owned.push_back(std::exchange(*held, nullptr));
  }
  for (Object* held : owned) Release(held);
}

// Allocates with malloc through strdup, which is what the std::free behind libvlc_free needs.
char* Copy(const std::string& text) { return strdup(text.c_str()); }

// Behaviour of the entry points that do more than return a neutral value.
std::map<std::string, std::any>& Builtins() {
  static std::map<std::string, std::any> builtins;
  // Filled on the first call and reused afterwards. Entry calls this with the state's mutex held,
  // so two threads can't fill the map at once.
  if (!builtins.empty()) return builtins;
  State& state = TheState();
// Stores each lambda as a std::function of the exact type the binding declares. Entry's any_cast
// asks for that same type and would ignore any other. The variadic parameter lets a lambda contain
// commas.
#define BUILTIN(name, ...) \
  builtins[#name] = std::function<std::remove_pointer_t<decltype(::Mardel::name)>>(__VA_ARGS__)
  BUILTIN(libvlc_get_version,
          [&state]() { return state.versionIsNil ? nullptr : state.version.c_str(); });
  BUILTIN(libvlc_new, [&state](int argc, const char* const* argv) {
    {
      std::lock_guard lock(state.mutex);
      // Each new instance replaces the arguments of the one before, and a null entry is kept as
      // "nil" so that positions still match.
      state.newArguments.clear();
      for (int i = 0; i < argc; ++i) state.newArguments.push_back(argv[i] ? argv[i] : "nil");
    }
    return AsHandle<libvlc_instance_t>(NewObject("instance"));
  });
  BUILTIN(libvlc_release, [](libvlc_instance_t* p) { Release(AsObject(p)); });
  BUILTIN(libvlc_retain, [](libvlc_instance_t* p) { Retain(AsObject(p)); });
  BUILTIN(libvlc_media_player_new, [&state](libvlc_instance_t*) {
    Object* player = NewObject("media_player");
    // As libvlc's media player inherits the instance's --vout.
    std::lock_guard lock(state.mutex);
    // The variable is set even without the option, because var_SetChecked accepts existing names
    // only. If the option is repeated, the last one wins: "--vout=a" then "--vout=b" gives "b".
    player->variables["vout"] = "";
    for (const std::string& argument : state.newArguments)
      if (argument.rfind("--vout=", 0) == 0) player->variables["vout"] = argument.substr(7);
    return AsHandle<libvlc_media_player_t>(player);
  });
  // libvlc 3.0's: the video output goes back to automatic.
  BUILTIN(libvlc_media_player_set_xwindow, [&state](libvlc_media_player_t* p, std::uint32_t) {
    std::lock_guard lock(state.mutex);
    // Matches at the start only: "3.0.20" resets the variable, "4.0.0" leaves it alone.
    if (state.version.rfind("3.", 0) == 0) AsObject(p)->variables["vout"] = "";
  });
  // The trailing auto... takes the callbacks and their data unread; what matters here is that the
  // output becomes "vmem".
  BUILTIN(libvlc_video_set_callbacks, [&state](libvlc_media_player_t* p, auto...) {
    std::lock_guard lock(state.mutex);
    AsObject(p)->variables["vout"] = "vmem";
  });
  BUILTIN(libvlc_media_player_new_from_media, [](libvlc_media_t* media) {
    Object* player = NewObject("media_player");
    // The player holds its own reference, given up in Release, so the caller still has to release
    // the media it passed in.
    Retain(AsObject(media));
    player->media = AsObject(media);
    return AsHandle<libvlc_media_player_t>(player);
  });
  BUILTIN(libvlc_media_player_release, [](libvlc_media_player_t* p) { Release(AsObject(p)); });
  BUILTIN(libvlc_media_player_retain, [](libvlc_media_player_t* p) { Retain(AsObject(p)); });
  BUILTIN(libvlc_media_player_event_manager, [](libvlc_media_player_t* p) {
    return AsHandle<libvlc_event_manager_t>(AsObject(p)->eventManager);
  });
  BUILTIN(libvlc_media_player_set_media, [](libvlc_media_player_t* p, libvlc_media_t* m) {
    // The new media is retained before the old one is released. When the same media is set again
    // and the player holds its last reference, the count goes 1, 2, 1; the other order would reach
    // 0 and count it as released.
    Retain(AsObject(m));
    Object* old = nullptr;
    {
      std::lock_guard lock(TheState().mutex);
      old = AsObject(p)->media;
      AsObject(p)->media = AsObject(m);
    }
    Release(old);
  });
  BUILTIN(libvlc_media_player_get_media, [](libvlc_media_player_t* p) {
    Object* media = AsObject(p)->media;
    // The caller gets a reference of its own to release. Without a media, Retain does nothing and
    // the result is null.
    Retain(media);
    return AsHandle<libvlc_media_t>(media);
  });
  // Playback state belongs to the whole library, not to one player: starting one makes every
  // player report playing. No event is raised; a test that needs one calls State::Raise.
  BUILTIN(libvlc_media_player_play, [&state](libvlc_media_player_t*) {
    state.isPlaying = 1;
    state.mediaPlayerState = libvlc_Playing;
    return 0;
  });
  BUILTIN(libvlc_media_player_pause, [&state](libvlc_media_player_t*) {
    state.isPlaying = 0;
    state.mediaPlayerState = libvlc_Paused;
  });
  BUILTIN(libvlc_media_player_stop, [&state](libvlc_media_player_t*) {
    state.isPlaying = 0;
    state.mediaPlayerState = libvlc_Stopped;
  });
  BUILTIN(libvlc_media_player_stop_async, [&state](libvlc_media_player_t*) {
    state.isPlaying = 0;
    state.mediaPlayerState = libvlc_Stopped;
    return 0;
  });
  BUILTIN(libvlc_media_player_is_playing,
          [&state](libvlc_media_player_t*) { return state.isPlaying; });
  BUILTIN(libvlc_media_player_get_state, [&state](libvlc_media_player_t*) {
    return static_cast<libvlc_state_t>(state.mediaPlayerState);
  });
  BUILTIN(libvlc_media_new_path, [](libvlc_instance_t*, const char* path) {
    return AsHandle<libvlc_media_t>(NewObject("media", path ? path : ""));
  });
  BUILTIN(libvlc_media_new_location, [](libvlc_instance_t*, const char* mrl) {
    return AsHandle<libvlc_media_t>(NewObject("media", mrl ? mrl : ""));
  });
  BUILTIN(libvlc_media_new_as_node, [](libvlc_instance_t*, const char* name) {
    return AsHandle<libvlc_media_t>(NewObject("media", name ? name : ""));
  });
  BUILTIN(libvlc_media_retain, [](libvlc_media_t* m) { Retain(AsObject(m)); });
  BUILTIN(libvlc_media_release, [](libvlc_media_t* m) { Release(AsObject(m)); });
  BUILTIN(libvlc_media_add_option, [](libvlc_media_t* m, const char* option) {
    std::lock_guard lock(TheState().mutex);
    AsObject(m)->options.push_back(option ? option : "nil");
  });
  BUILTIN(libvlc_media_get_mrl, [](libvlc_media_t* m) { return Copy(AsObject(m)->text); });
  BUILTIN(libvlc_media_event_manager, [](libvlc_media_t* m) {
    return AsHandle<libvlc_event_manager_t>(AsObject(m)->eventManager);
  });
  BUILTIN(libvlc_media_list_release, [](libvlc_media_list_t* l) { Release(AsObject(l)); });
  BUILTIN(libvlc_media_list_new, [](libvlc_instance_t*) {
    return AsHandle<libvlc_media_list_t>(NewObject("media_list"));
  });
  BUILTIN(libvlc_media_list_add_media, [](libvlc_media_list_t* l, libvlc_media_t* m) {
    // The list takes its own reference and the caller keeps the one it had.
    Retain(AsObject(m));
    std::lock_guard lock(TheState().mutex);
    AsObject(l)->items.push_back(AsObject(m));
    return 0;
  });
  BUILTIN(libvlc_media_list_count, [](libvlc_media_list_t* l) {
    std::lock_guard lock(TheState().mutex);
    return static_cast<int>(AsObject(l)->items.size());
  });
  BUILTIN(libvlc_media_list_item_at_index, [](libvlc_media_list_t* l, int index) {
    Object* item = nullptr;
    {
      std::lock_guard lock(TheState().mutex);
      const auto& items = AsObject(l)->items;
      // An index outside the list gives null; otherwise the item leaves with an extra reference
      // for the caller.
      if (index >= 0 && index < static_cast<int>(items.size())) item = items[index];
    }
    Retain(item);
    return AsHandle<libvlc_media_t>(item);
  });
  // A media's sub-items: one list per media, made empty on first request; the caller
  // receives a reference of its own.
  BUILTIN(libvlc_media_subitems, [](libvlc_media_t* m) {
    Object* media = AsObject(m);
    Object* list = nullptr;
    {
      std::lock_guard lock(TheState().mutex);
      list = media->subitems;
    }
    if (list == nullptr) {
      list = NewObject("media_list");
      std::lock_guard lock(TheState().mutex);
      media->subitems = list;
    }
    // The new list starts with one reference, held by the media, and this adds the caller's: 2.
    // After the caller releases it, 1 remains until the media itself goes.
    Retain(list);
    return AsHandle<libvlc_media_list_t>(list);
  });
  BUILTIN(libvlc_audio_equalizer_new,
          []() { return AsHandle<libvlc_equalizer_t>(NewObject("equalizer")); });
  BUILTIN(libvlc_audio_equalizer_new_from_preset, [](unsigned preset) {
    return AsHandle<libvlc_equalizer_t>(NewObject("equalizer", std::to_string(preset)));
  });
  BUILTIN(libvlc_audio_equalizer_release, [](libvlc_equalizer_t* e) { Release(AsObject(e)); });
  BUILTIN(libvlc_free, [](void* p) { std::free(p); });
  BUILTIN(libvlc_event_attach,
          [](libvlc_event_manager_t* m, libvlc_event_type_t type, libvlc_callback_t f, void* d) {
            std::lock_guard lock(TheState().mutex);
            // Nothing is merged: the same callback and data attached twice are called twice and
            // need two detaches.
            AsObject(m)->listeners[type].emplace_back(f, d);
            return 0;
          });
  BUILTIN(libvlc_event_detach, [&state](libvlc_event_manager_t* m, libvlc_event_type_t type,
                                        libvlc_callback_t f, void* d) {
    // Waits for listeners running on another thread, as libvlc does.
    std::lock_guard eventLock(state.eventLock);
    std::lock_guard lock(state.mutex);
    auto& listeners = AsObject(m)->listeners[type];
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
      if (it->first == f && it->second == d) {
        listeners.erase(it);
        // Removes the first match only and stops, as the erase has made the iterator invalid.
        break;
      }
  });
#undef BUILTIN
  return builtins;
}

// Left undefined, so a table entry whose type fits neither specialisation below fails to compile.
template <typename Function>
struct Entry;

// Handles one call of a fixed-argument entry point: it records the call, picks a behaviour, then
// runs it. A hook comes before a builtin, and without either the result is a neutral value.
template <typename Result, typename... Args>
struct Entry<Result (*)(Args...)> {
  const char* name;
  Result operator()(Args... args) const {
    State& state = TheState();
    std::function<Result(Args...)> behaviour;
    {
      std::lock_guard lock(state.mutex);
      // Recorded before the behaviour runs, so calls made from inside a hook appear after the call
      // that led to them.
      state.calls.push_back(
          {name, {Format(args)...}, std::this_thread::get_id(), std::chrono::steady_clock::now()});
      const std::any* found = nullptr;
      if (auto hook = state.hooks.find(name); hook != state.hooks.end())
        found = &hook->second;
      else if (auto builtin = Builtins().find(name); builtin != Builtins().end())
        found = &builtin->second;
      if (found != nullptr)
        if (auto* function = std::any_cast<std::function<Result(Args...)>>(found))
          behaviour = *function;
    }
    // Runs a copy with this function's lock given up. Otherwise libvlc_event_detach would wait for
    // eventLock while holding the mutex that a running Raise needs.
    if (behaviour) return behaviour(args...);
    // Result{} is zero, false or null, depending on the type.
    if constexpr (!std::is_void_v<Result>) return Result{};
  }
};

// Handles entry points with C variable arguments. Only the named arguments are recorded, and hooks
// and builtins are not consulted, so the result is always neutral.
template <typename Result, typename... Args>
struct Entry<Result (*)(Args..., ...)> {
  const char* name;
  Result operator()(Args... args) const {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.calls.push_back(
        {name, {Format(args)...}, std::this_thread::get_id(), std::chrono::steady_clock::now()});
    if constexpr (!std::is_void_v<Result>) return Result{};
  }
};

}  // namespace

// Defines one exported C function for each row of the table. The row's arguments already carry
// their parentheses, so they form the call on the temporary Entry, and #name supplies the name
// that is recorded and hooked.
#define MARDEL_ENTRY(group, removed, result, name, parameters, arguments, placeholderResult) \
  extern "C" FAKE_EXPORT result name parameters {                                            \
    return Entry<result(*) parameters>{#name} arguments;                                     \
  }
#include "binding/LibvlcEntryPoints.def"
#undef MARDEL_ENTRY

// libvlccore's variable calls, which libvlc's own library reaches too; only text variables
// (type 0x40) of the fake's objects.
union FakeValue {
  // Keeps the union 64 bits wide even where pointers have 32.
  std::int64_t integer;
  char* text;
};

// Hands out a copy that the caller has to free. On -1 the value is left as it was.
extern "C" FAKE_EXPORT int var_GetChecked(void* object, const char* name, int type,
                                          FakeValue* value) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  state.calls.push_back({"var_GetChecked",
                         {Format(object), Format(name), Format(type)},
                         std::this_thread::get_id(),
                         std::chrono::steady_clock::now()});
  // The object is checked against the known ones before the cast, as any pointer may arrive here.
  if (type != 0x40 || !IsObject(object)) return -1;
  const auto& variables = static_cast<Object*>(object)->variables;
  const auto found = variables.find(name);
  if (found == variables.end()) return -1;
  value->text = Copy(found->second);
  return 0;
}

extern "C" FAKE_EXPORT int var_SetChecked(void* object, const char* name, int type,
                                          FakeValue value) {
  State& state = TheState();
  std::lock_guard lock(state.mutex);
  state.calls.push_back({"var_SetChecked",
                         {Format(object), Format(name), Format(type), Format(value.text)},
                         std::this_thread::get_id(),
                         std::chrono::steady_clock::now()});
  if (type != 0x40 || !IsObject(object)) return -1;
  auto& variables = static_cast<Object*>(object)->variables;
  // Setting never creates a variable: a name the object lacks gives -1. A null text is stored as
  // an empty one.
  if (variables.find(name) == variables.end()) return -1;
  variables[name] = value.text != nullptr ? value.text : "";
  return 0;
}

// The plain C name is what Attach looks up. The state stays owned by this library.
extern "C" FAKE_EXPORT State* MardelFakeState() { return &TheState(); }

}  // namespace MardelFake
