// Checks at compile time that the binding declares every entry point, type and record
// exactly as libvlc 3.0's own headers do.
#include <gtest/gtest.h>
#include <vlc/vlc.h>

#include <cstddef>
#include <type_traits>

#include "binding/LibvlcEntryPoints.h"

#pragma GCC diagnostic ignored "-Wignored-attributes"
#pragma GCC diagnostic ignored "-Wattributes"
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The binding's type for each of libvlc's types, through pointers, const and functions.
template <typename T>
struct Own {
  using type = T;
};
// The specialisations below use this alias to map the type inside a pointer, a const or a
// function, so a nested type is taken apart one layer at a time until a plain type is left. A type
// without a mapping, such as char or int, comes out unchanged.
template <typename T>
using Own_t = typename Own<T>::type;
// Every checked signature enters here, since the address of a function is a pointer to a function
// type; callback parameters take the same path. Without this step the primary template would
// return the whole pointer type as it is, still naming libvlc's global types, and the comparison
// would fail.
template <typename T>
struct Own<T*> {
  using type = Own_t<T>*;
};
// Const has to be removed before the lookup and put back after it, because the mappings are made
// for the plain types only. A pointer to a const libvlc_media_stats_t loses the pointer first,
// then the const, and is rebuilt in the reverse order around Mardel's record.
template <typename T>
struct Own<const T> {
  using type = const Own_t<T>;
};
// The result and each parameter are mapped on their own. For libvlc_media_new_path, the result
// libvlc_media_t* and the first parameter libvlc_instance_t* become pointers to Mardel's types,
// while const char* stays as it is; the rebuilt function type is then compared with the binding's
// variable.
template <typename Result, typename... Args>
struct Own<Result(Args...)> {
  using type = Own_t<Result>(Own_t<Args>...);
};
// A function with a C ellipsis is a different type and does not match the specialisation above.
// Without this one it would fall through to the primary template and keep libvlc's own types.
template <typename Result, typename... Args>
struct Own<Result(Args..., ...)> {
  using type = Own_t<Result>(Own_t<Args>..., ...);
};

// Pairs a libvlc type with the type of the same name in Mardel. The pairs must stand before the
// first signature check, because a template may not be specialised after it has been instantiated
// for that type. A type left out of the list maps to itself, so a signature that uses it fails the
// build instead of passing unnoticed.
#define SAME_TYPE(name)        \
  template <>                  \
  struct Own<::name> {         \
    using type = Mardel::name; \
  };
// The list covers opaque handles, records and enumerations alike. A pair only says that two names
// correspond, not that the types agree: the signature checks would accept a record with different
// fields. That is why sizes, field offsets and enumeration values are compared separately further
// down, for the records and values listed there.
SAME_TYPE(libvlc_instance_t)
SAME_TYPE(libvlc_media_t)
SAME_TYPE(libvlc_media_list_t)
SAME_TYPE(libvlc_media_player_t)
SAME_TYPE(libvlc_media_list_player_t)
SAME_TYPE(libvlc_media_library_t)
SAME_TYPE(libvlc_media_discoverer_t)
SAME_TYPE(libvlc_event_manager_t)
SAME_TYPE(libvlc_equalizer_t)
SAME_TYPE(libvlc_renderer_item_t)
SAME_TYPE(libvlc_renderer_discoverer_t)
SAME_TYPE(libvlc_log_t)
SAME_TYPE(libvlc_media_stats_t)
SAME_TYPE(libvlc_media_track_info_t)
SAME_TYPE(libvlc_media_track_t)
SAME_TYPE(libvlc_media_slave_t)
SAME_TYPE(libvlc_title_description_t)
SAME_TYPE(libvlc_chapter_description_t)
SAME_TYPE(libvlc_media_discoverer_description_t)
SAME_TYPE(libvlc_rd_description_t)
SAME_TYPE(libvlc_video_viewpoint_t)
SAME_TYPE(libvlc_dialog_id)
SAME_TYPE(libvlc_dialog_cbs)
SAME_TYPE(libvlc_event_t)
SAME_TYPE(libvlc_track_description_t)
SAME_TYPE(libvlc_audio_output_t)
SAME_TYPE(libvlc_audio_output_device_t)
SAME_TYPE(libvlc_module_description_t)
SAME_TYPE(libvlc_meta_t)
SAME_TYPE(libvlc_state_t)
SAME_TYPE(libvlc_track_type_t)
SAME_TYPE(libvlc_media_type_t)
SAME_TYPE(libvlc_media_parse_flag_t)
SAME_TYPE(libvlc_media_parsed_status_t)
SAME_TYPE(libvlc_media_slave_type_t)
SAME_TYPE(libvlc_media_discoverer_category_t)
SAME_TYPE(libvlc_playback_mode_t)
SAME_TYPE(libvlc_position_t)

// Every entry point that libvlc 3.0's headers declare (group 9 came after them).
#define CHECK_SIGNATURE(name)                                                     \
  static_assert(std::is_same_v<Own_t<decltype(&::name)>, decltype(Mardel::name)>, \
                #name " differs from libvlc's declaration");
#define CHECK_1(name) CHECK_SIGNATURE(name)
#define CHECK_2(name) CHECK_SIGNATURE(name)
#define CHECK_3(name) CHECK_SIGNATURE(name)
#define CHECK_4(name) CHECK_SIGNATURE(name)
#define CHECK_5(name) CHECK_SIGNATURE(name)
#define CHECK_6(name) CHECK_SIGNATURE(name)
#define CHECK_7(name) CHECK_SIGNATURE(name)
#define CHECK_8(name) CHECK_SIGNATURE(name)
#define CHECK_9(name)
#define MARDEL_ENTRY(group, removed, result, name, parameters, arguments, placeholderResult) \
  CHECK_##group(name)
#include "binding/LibvlcEntryPoints.def"
#undef MARDEL_ENTRY

// Enumerations: the same underlying type and values.
#define SAME_ENUM(type) \
  static_assert(        \
      std::is_same_v<std::underlying_type_t<::type>, std::underlying_type_t<Mardel::type>>);
SAME_ENUM(libvlc_meta_t)
SAME_ENUM(libvlc_state_t)
SAME_ENUM(libvlc_track_type_t)
SAME_ENUM(libvlc_media_type_t)
SAME_ENUM(libvlc_media_parse_flag_t)
SAME_ENUM(libvlc_media_parsed_status_t)
SAME_ENUM(libvlc_media_slave_type_t)
SAME_ENUM(libvlc_media_discoverer_category_t)
SAME_ENUM(libvlc_playback_mode_t)
SAME_ENUM(libvlc_position_t)

#define SAME_VALUE(value) \
  static_assert(static_cast<long>(::value) == static_cast<long>(Mardel::value));
SAME_VALUE(libvlc_meta_DiscTotal)
SAME_VALUE(libvlc_Error)
SAME_VALUE(libvlc_Playing)
SAME_VALUE(libvlc_track_unknown)
SAME_VALUE(libvlc_track_text)
SAME_VALUE(libvlc_media_type_playlist)
SAME_VALUE(libvlc_media_do_interact)
SAME_VALUE(libvlc_media_parsed_status_done)
SAME_VALUE(libvlc_media_slave_type_audio)
SAME_VALUE(libvlc_media_discoverer_localdirs)
SAME_VALUE(libvlc_playback_mode_repeat)
SAME_VALUE(libvlc_position_disable)
SAME_VALUE(libvlc_position_bottom_right)
SAME_VALUE(libvlc_marquee_Y)
SAME_VALUE(libvlc_marquee_Refresh)
SAME_VALUE(libvlc_logo_position)
SAME_VALUE(libvlc_logo_file)
SAME_VALUE(libvlc_adjust_Hue)
SAME_VALUE(libvlc_adjust_Gamma)
SAME_VALUE(libvlc_MediaPlayerMediaChanged)
SAME_VALUE(libvlc_MediaPlayerEncounteredError)
SAME_VALUE(libvlc_MediaPlayerSnapshotTaken)
SAME_VALUE(libvlc_MediaPlayerAudioDevice)
SAME_VALUE(libvlc_MediaPlayerChapterChanged)
SAME_VALUE(libvlc_RendererDiscovererItemAdded)
SAME_VALUE(libvlc_RendererDiscovererItemDeleted)

// Records the system reads: the same size and field offsets.
#define SAME_FIELD(record, field) \
  static_assert(offsetof(::record, field) == offsetof(Mardel::record, field), #record "." #field);
#define SAME_SIZE(record) static_assert(sizeof(::record) == sizeof(Mardel::record), #record);
SAME_SIZE(libvlc_event_t)
SAME_FIELD(libvlc_event_t, type)
SAME_FIELD(libvlc_event_t, p_obj)
SAME_FIELD(libvlc_event_t, u.media_player_buffering.new_cache)
SAME_FIELD(libvlc_event_t, u.media_player_chapter_changed.new_chapter)
SAME_FIELD(libvlc_event_t, u.media_player_position_changed.new_position)
SAME_FIELD(libvlc_event_t, u.media_player_time_changed.new_time)
SAME_FIELD(libvlc_event_t, u.media_player_title_changed.new_title)
SAME_FIELD(libvlc_event_t, u.media_player_seekable_changed.new_seekable)
SAME_FIELD(libvlc_event_t, u.media_player_pausable_changed.new_pausable)
SAME_FIELD(libvlc_event_t, u.media_player_scrambled_changed.new_scrambled)
SAME_FIELD(libvlc_event_t, u.media_player_vout.new_count)
SAME_FIELD(libvlc_event_t, u.media_player_snapshot_taken.psz_filename)
SAME_FIELD(libvlc_event_t, u.media_player_length_changed.new_length)
SAME_FIELD(libvlc_event_t, u.media_player_media_changed.new_media)
SAME_FIELD(libvlc_event_t, u.media_player_es_changed.i_type)
SAME_FIELD(libvlc_event_t, u.media_player_es_changed.i_id)
SAME_FIELD(libvlc_event_t, u.media_player_audio_volume.volume)
SAME_FIELD(libvlc_event_t, u.media_player_audio_device.device)
SAME_FIELD(libvlc_event_t, u.renderer_discoverer_item_added.item)
SAME_FIELD(libvlc_event_t, u.renderer_discoverer_item_deleted.item)
SAME_SIZE(libvlc_track_description_t)
SAME_FIELD(libvlc_track_description_t, i_id)
SAME_FIELD(libvlc_track_description_t, psz_name)
SAME_FIELD(libvlc_track_description_t, p_next)
SAME_SIZE(libvlc_audio_output_t)
SAME_FIELD(libvlc_audio_output_t, psz_name)
SAME_FIELD(libvlc_audio_output_t, psz_description)
SAME_FIELD(libvlc_audio_output_t, p_next)
SAME_SIZE(libvlc_audio_output_device_t)
SAME_FIELD(libvlc_audio_output_device_t, p_next)
SAME_FIELD(libvlc_audio_output_device_t, psz_device)
SAME_FIELD(libvlc_audio_output_device_t, psz_description)
SAME_SIZE(libvlc_module_description_t)
SAME_FIELD(libvlc_module_description_t, psz_name)
SAME_FIELD(libvlc_module_description_t, psz_shortname)
SAME_FIELD(libvlc_module_description_t, psz_longname)
SAME_FIELD(libvlc_module_description_t, psz_help)
SAME_FIELD(libvlc_module_description_t, p_next)

// The compile-time checks above fail the build; this records that they ran.
TEST(SignatureCheck, EntryPointsMatchLibvlcHeaders) {
  // Counted when the test runs, so that the test fails if the list and the entry point count drift
  // apart.
  int checked = 0;
// The list is included a second time with another meaning for each entry: here an entry becomes a
// statement that adds 1, or 0 for group 9, whose signatures are not compared. The earlier
// definition had to be removed first, and this one is removed again after the include.
#define MARDEL_ENTRY(group, removed, result, name, parameters, arguments, placeholderResult) \
  checked += (group != 9);
#include "binding/LibvlcEntryPoints.def"
#undef MARDEL_ENTRY
  // The 2 stands for the entries of group 9. With the group sizes the table test expects, 296
  // entries in all, 294 are checked. An entry added to group 9 changes this number, while one
  // added to another group does not.
  EXPECT_EQ(checked, Mardel::kEntryPointCount - 2);
}

}  // namespace
