// libvlc's public types, declared without libvlc's headers.
// Handles stay opaque; the records the system reads are laid out as libvlc 3.0 lays them.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace Mardel {

// Gives the binding the names, numbers and memory layouts it needs to talk to a libvlc loaded at
// run time. The structs declared without a body can only be handled through pointers, yet stay
// distinct types, so passing a media where a player is expected fails to compile. Enumerators and
// record members cross the library boundary as bare numbers and offsets, which no compiler checks
// against libvlc: their order and values are a contract. An event reaches a libvlc_callback_t as
// one libvlc_event_t, whose type says which union member holds its data. The description records
// form linked lists, read until p_next is null.
struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_list_t;
struct libvlc_media_player_t;
struct libvlc_media_list_player_t;
struct libvlc_media_library_t;
struct libvlc_media_discoverer_t;
struct libvlc_event_manager_t;
struct libvlc_equalizer_t;
struct libvlc_renderer_item_t;
struct libvlc_renderer_discoverer_t;
struct libvlc_log_t;
struct libvlc_media_stats_t;
struct libvlc_media_track_info_t;
struct libvlc_media_track_t;
struct libvlc_media_slave_t;
struct libvlc_title_description_t;
struct libvlc_chapter_description_t;
struct libvlc_media_discoverer_description_t;
struct libvlc_rd_description_t;
struct libvlc_video_viewpoint_t;
struct libvlc_dialog_id;
struct libvlc_dialog_cbs;

using libvlc_time_t = std::int64_t;
using libvlc_event_type_t = int;

// Numbered by position from 0, so Title is 0 and DiscTotal 25. An entry put in the middle would
// shift those after it, and callers would then reach another field than the one they name.
enum libvlc_meta_t {
  libvlc_meta_Title,
  libvlc_meta_Artist,
  libvlc_meta_Genre,
  libvlc_meta_Copyright,
  libvlc_meta_Album,
  libvlc_meta_TrackNumber,
  libvlc_meta_Description,
  libvlc_meta_Rating,
  libvlc_meta_Date,
  libvlc_meta_Setting,
  libvlc_meta_URL,
  libvlc_meta_Language,
  libvlc_meta_NowPlaying,
  libvlc_meta_Publisher,
  libvlc_meta_EncodedBy,
  libvlc_meta_ArtworkURL,
  libvlc_meta_TrackID,
  libvlc_meta_TrackTotal,
  libvlc_meta_Director,
  libvlc_meta_Season,
  libvlc_meta_Episode,
  libvlc_meta_ShowName,
  libvlc_meta_Actors,
  libvlc_meta_AlbumArtist,
  libvlc_meta_DiscNumber,
  libvlc_meta_DiscTotal
};

// Counts on from NothingSpecial: Playing is 3, Paused 4, Error 7. These are not the event numbers,
// where Playing is 0x104.
enum libvlc_state_t {
  libvlc_NothingSpecial = 0,
  libvlc_Opening,
  libvlc_Buffering,
  libvlc_Playing,
  libvlc_Paused,
  libvlc_Stopped,
  libvlc_Ended,
  libvlc_Error
};

// The levels of libvlc's log messages (libvlc 2.1 and later).
enum libvlc_log_level { LIBVLC_DEBUG = 0, LIBVLC_NOTICE = 2, LIBVLC_WARNING = 3, LIBVLC_ERROR = 4 };

// In a MediaTrackRecord this value decides which pointer of the union applies: 0 audio, 1 video, 2
// subtitle. Check it before following one, as the three share the same storage.
enum libvlc_track_type_t {
  libvlc_track_unknown = -1,
  libvlc_track_audio = 0,
  libvlc_track_video = 1,
  libvlc_track_text = 2
};

enum libvlc_media_type_t {
  libvlc_media_type_unknown,
  libvlc_media_type_file,
  libvlc_media_type_directory,
  libvlc_media_type_disc,
  libvlc_media_type_stream,
  libvlc_media_type_playlist
};

// Bits to be joined with |: parse_network with fetch_network is 0x01 | 0x04 = 0x05. parse_local is
// 0, so it adds nothing to a set and can't be tested with &. Joining yields an int, which needs a
// cast to become this type again.
enum libvlc_media_parse_flag_t {
  libvlc_media_parse_local = 0x00,
  libvlc_media_parse_network = 0x01,
  libvlc_media_fetch_local = 0x02,
  libvlc_media_fetch_network = 0x04,
  libvlc_media_do_interact = 0x08
};

// Starts at 1, so a zero is none of these outcomes; done is 4.
enum libvlc_media_parsed_status_t {
  libvlc_media_parsed_status_skipped = 1,
  libvlc_media_parsed_status_failed,
  libvlc_media_parsed_status_timeout,
  libvlc_media_parsed_status_done
};

enum libvlc_media_slave_type_t { libvlc_media_slave_type_subtitle, libvlc_media_slave_type_audio };

enum libvlc_media_discoverer_category_t {
  libvlc_media_discoverer_devices,
  libvlc_media_discoverer_lan,
  libvlc_media_discoverer_podcasts,
  libvlc_media_discoverer_localdirs
};

enum libvlc_playback_mode_t {
  libvlc_playback_mode_default,
  libvlc_playback_mode_loop,
  libvlc_playback_mode_repeat
};

// Places are plain numbers, not bits to combine: top | left is 3 | 1 = 3, which is top again,
// while top_left is 4.
enum libvlc_position_t {
  libvlc_position_disable = -1,
  libvlc_position_center,
  libvlc_position_left,
  libvlc_position_right,
  libvlc_position_top,
  libvlc_position_top_left,
  libvlc_position_top_right,
  libvlc_position_bottom,
  libvlc_position_bottom_left,
  libvlc_position_bottom_right
};

// Text is the option that takes a string; the others take integers, through a separate libvlc
// call.
enum libvlc_video_marquee_option_t {
  libvlc_marquee_Enable = 0,
  libvlc_marquee_Text,
  libvlc_marquee_Color,
  libvlc_marquee_Opacity,
  libvlc_marquee_Position,
  libvlc_marquee_Refresh,
  libvlc_marquee_Size,
  libvlc_marquee_Timeout,
  libvlc_marquee_X,
  libvlc_marquee_Y
};

// Numbered apart from the marquee options: opacity is 6 here and 3 there, so the two sets can't be
// exchanged.
enum libvlc_video_logo_option_t {
  libvlc_logo_enable,
  libvlc_logo_file,
  libvlc_logo_x,
  libvlc_logo_y,
  libvlc_logo_delay,
  libvlc_logo_repeat,
  libvlc_logo_opacity,
  libvlc_logo_position
};

enum libvlc_video_adjust_option_t {
  libvlc_adjust_Enable = 0,
  libvlc_adjust_Contrast,
  libvlc_adjust_Brightness,
  libvlc_adjust_Hue,
  libvlc_adjust_Saturation,
  libvlc_adjust_Gamma
};

// A name without a value is one above the name before it: Playing is 0x104, ESAdded 0x114,
// ChapterChanged 0x11D. Inserting or removing a name in the middle would make handlers subscribe
// to the wrong events.
enum libvlc_event_e {
  libvlc_MediaPlayerMediaChanged = 0x100,
  libvlc_MediaPlayerNothingSpecial,
  libvlc_MediaPlayerOpening,
  libvlc_MediaPlayerBuffering,
  libvlc_MediaPlayerPlaying,
  libvlc_MediaPlayerPaused,
  libvlc_MediaPlayerStopped,
  libvlc_MediaPlayerForward,
  libvlc_MediaPlayerBackward,
  libvlc_MediaPlayerEndReached,
  libvlc_MediaPlayerEncounteredError,
  libvlc_MediaPlayerTimeChanged,
  libvlc_MediaPlayerPositionChanged,
  libvlc_MediaPlayerSeekableChanged,
  libvlc_MediaPlayerPausableChanged,
  libvlc_MediaPlayerTitleChanged,
  libvlc_MediaPlayerSnapshotTaken,
  libvlc_MediaPlayerLengthChanged,
  libvlc_MediaPlayerVout,
  libvlc_MediaPlayerScrambledChanged,
  libvlc_MediaPlayerESAdded,
  libvlc_MediaPlayerESDeleted,
  libvlc_MediaPlayerESSelected,
  libvlc_MediaPlayerCorked,
  libvlc_MediaPlayerUncorked,
  libvlc_MediaPlayerMuted,
  libvlc_MediaPlayerUnmuted,
  libvlc_MediaPlayerAudioVolume,
  libvlc_MediaPlayerAudioDevice,
  libvlc_MediaPlayerChapterChanged,

  // Without the explicit value these two would run on from ChapterChanged as 0x11E and 0x11F; with
  // it the second is 0x503.
  libvlc_RendererDiscovererItemAdded = 0x502,
  libvlc_RendererDiscovererItemDeleted
};

// The event record, as far as the media player and renderer events use it.
struct libvlc_event_t {
  // Read this before touching u. As a plain int it also holds event numbers that libvlc_event_e
  // doesn't list.
  int type;
  void* p_obj;
  // The members overlap, so picking one that doesn't match type reads another event's bytes, such
  // as a float's bits as an int. Events such as Playing or EndReached have no member here.
  union {
    struct {
      // A percentage from 0 to 100, whereas new_position below runs from 0 to 1.
      float new_cache;
    } media_player_buffering;
    struct {
      int new_chapter;
    } media_player_chapter_changed;
    struct {
      float new_position;
    } media_player_position_changed;
    struct {
      // Milliseconds, like new_length; a signed 32-bit count would overflow after about 24.8 days.
      libvlc_time_t new_time;
    } media_player_time_changed;
    struct {
      int new_title;
    } media_player_title_changed;
    struct {
      int new_seekable;
    } media_player_seekable_changed;
    struct {
      int new_pausable;
    } media_player_pausable_changed;
    struct {
      int new_scrambled;
    } media_player_scrambled_changed;
    struct {
      int new_count;
    } media_player_vout;
    struct {
      char* psz_filename;
    } media_player_snapshot_taken;
    struct {
      libvlc_time_t new_length;
    } media_player_length_changed;
    struct {
      // Borrowed for the callback; keeping it longer takes libvlc_media_retain.
      libvlc_media_t* new_media;
    } media_player_media_changed;
    struct {
      // Shared by ESAdded, ESDeleted and ESSelected: the event's type tells what happened, i_type
      // which kind of track it happened to.
      libvlc_track_type_t i_type;
      int i_id;
    } media_player_es_changed;
    struct {
      float volume;
    } media_player_audio_volume;
    struct {
      const char* device;
    } media_player_audio_device;
    struct {
      libvlc_renderer_item_t* item;
    } renderer_discoverer_item_added;
    struct {
      libvlc_renderer_item_t* item;
    } renderer_discoverer_item_deleted;
    struct {
      // No event listed above uses this member, but its two pointers make it the widest one, so it
      // sets the size of the union.
      const char* psz_media_name;
      const char* psz_instance_name;
    } vlm_media_event;
  } u;
};

// A node of a list that libvlc allocates. An empty list is a null head, so test the pointer before
// the first read. The track calls take i_id, not the node's place in the list. Copy the names
// before the head goes to libvlc_track_description_list_release, which frees every node.
struct libvlc_track_description_t {
  int i_id;
  char* psz_name;
  libvlc_track_description_t* p_next;
};

struct libvlc_audio_output_t {
  char* psz_name;
  char* psz_description;
  libvlc_audio_output_t* p_next;
};

// p_next comes first here but last in the neighbouring list records, so code that walks one kind
// can't be reused for the other by a cast.
struct libvlc_audio_output_device_t {
  libvlc_audio_output_device_t* p_next;
  char* psz_device;
  char* psz_description;
};

struct libvlc_module_description_t {
  char* psz_name;
  char* psz_shortname;
  char* psz_longname;
  char* psz_help;
  libvlc_module_description_t* p_next;
};

using libvlc_callback_t = void (*)(const libvlc_event_t* p_event, void* p_data);
using libvlc_log_cb = void (*)(void* data, int level, const libvlc_log_t* ctx, const char* fmt,
                               va_list args);
using libvlc_video_lock_cb = void* (*)(void* opaque, void** planes);
using libvlc_video_unlock_cb = void (*)(void* opaque, void* picture, void* const* planes);
using libvlc_video_display_cb = void (*)(void* opaque, void* picture);
using libvlc_video_format_cb = unsigned (*)(void** opaque, char* chroma, unsigned* width,
                                            unsigned* height, unsigned* pitches, unsigned* lines);
using libvlc_video_cleanup_cb = void (*)(void* opaque);
using libvlc_audio_play_cb = void (*)(void* data, const void* samples, unsigned count,
                                      std::int64_t pts);
using libvlc_audio_pause_cb = void (*)(void* data, std::int64_t pts);
using libvlc_audio_resume_cb = void (*)(void* data, std::int64_t pts);
using libvlc_audio_flush_cb = void (*)(void* data, std::int64_t pts);
using libvlc_audio_drain_cb = void (*)(void* data);
using libvlc_audio_set_volume_cb = void (*)(void* data, float volume, bool mute);
using libvlc_audio_setup_cb = int (*)(void** data, char* format, unsigned* rate,
                                      unsigned* channels);
using libvlc_audio_cleanup_cb = void (*)(void* data);
using libvlc_media_open_cb = int (*)(void* opaque, void** datap, std::uint64_t* sizep);
using libvlc_media_read_cb = std::ptrdiff_t (*)(void* opaque, unsigned char* buf, std::size_t len);
using libvlc_media_seek_cb = int (*)(void* opaque, std::uint64_t offset);
using libvlc_media_close_cb = void (*)(void* opaque);

}  // namespace Mardel
