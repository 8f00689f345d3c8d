// One log of the player's event properties and of its Qt signals, in the order they ran:
// "On<Event>(arguments)" for a callable, "<signal>(arguments)" for a signal.
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/classic/MardelPlayerUnit.h"

namespace MardelAdoptionTest {

using Log = std::vector<std::string>;

// Values are cut to seven significant digits so that a float widened to double reads as it was
// written: 0.457f becomes 0.45699998... and prints as "0.457", while 100 prints as "100".
// Callables and signals both go through here, so their texts can be compared as strings.
inline std::string Number(double value) { return QString::number(value, 'g', 7).toStdString(); }
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
inline std::string Pointer(const void* item) { return QString::asprintf("%p", item).toStdString(); }

// The arguments of a signal as the callables write theirs.
inline std::string Arguments(const QList<QVariant>& arguments, const QMetaMethod& signal) {
  std::string text;
  for (int i = 0; i < arguments.size(); ++i) {
    if (i > 0) text += ", ";
    const QVariant& value = arguments[i];
    // The declared parameter type picks the format, since the text has to match what
    // RecordEventProperties writes for the same value.
    const QMetaType type = signal.parameterMetaType(i);
    // The enum's storage is read directly as an int, which gives the number that std::to_string
    // gives in the callable. This holds for enums stored in the size of an int; one with a smaller
    // underlying type would be read past its end.
    if (type.flags() & QMetaType::IsEnumeration)
      text += std::to_string(*static_cast<const int*>(value.constData()));
    else if (type.flags() & QMetaType::IsPointer)
      text += Pointer(*static_cast<void* const*>(value.constData()));
    else if (type.id() == QMetaType::Bool)
      text += value.toBool() ? "true" : "false";
    else if (type.id() == QMetaType::Float)
      text += Number(value.toFloat());
    else if (type.id() == QMetaType::QString)
      text += Quoted(value.toString().toStdString());
    else
      text += value.toString().toStdString();
  }
  return text;
}

// Notes every signal of the player whose name starts with one of the prefixes.
class SignalRecorder : public QObject {
  Q_OBJECT

 public:
  // Keeps a reference to the log, so the log must outlive the recorder. Connections are made in
  // the constructor, so an emission before that point is not noted.
  SignalRecorder(Mardel::TMardelPlayer* player, Log& log, const QStringList& prefixes) : FLog(log) {
    qRegisterMetaType<Mardel::libvlc_renderer_item_t*>();  // for the spies
    const QMetaObject* meta = player->metaObject();
    // Note takes no parameters, which lets this one slot be connected to signals of any signature;
    // the arguments come from the spy instead.
    const QMetaMethod note = metaObject()->method(metaObject()->indexOfSlot("Note()"));
    // Starting at the player class's own offset leaves out signals inherited from its Qt base
    // classes, such as destroyed().
    for (int i = Mardel::TMardelPlayer::staticMetaObject.methodOffset(); i < meta->methodCount();
         ++i) {
      const QMetaMethod signal = meta->method(i);
      if (signal.methodType() != QMetaMethod::Signal) continue;
      const QString name = QString::fromLatin1(signal.name());
      bool wanted = false;
      // One matching prefix is enough, and case counts: "lastAudio" picks both
      // lastAudioOutputChanged and lastAudioOutputDeviceIdChanged. An empty list picks nothing.
      for (const QString& prefix : prefixes) wanted = wanted || name.startsWith(prefix);
      if (!wanted) continue;
      // The spy connects first, so it holds the arguments when Note runs.
      FSpies[i] = std::make_unique<QSignalSpy>(player, signal);
      connect(player, signal, this, note);
      ++FCount;
    }
  }
  int Count() const { return FCount; }

 public slots:
  // Runs inside the emission through a direct connection, which is what makes sender() and
  // senderSignalIndex() valid. The index is the one the constructor used as the key, so it leads
  // straight to the spy of that signal.
  void Note() {
    const int index = senderSignalIndex();
    const QMetaMethod signal = sender()->metaObject()->method(index);
    // Taking the entry out also empties the spy, so the last entry is the one of the present
    // emission and old arguments do not pile up.
    const QList<QVariant> arguments = FSpies.at(index)->takeLast();
    FLog.push_back(signal.name().toStdString() + "(" + Arguments(arguments, signal) + ")");
  }

 private:
  Log& FLog;
  // Keyed by the method index in the player's meta-object.
  std::map<int, std::unique_ptr<QSignalSpy>> FSpies;
  int FCount = 0;
};

// Assigns every media-player and renderer event property of the player to note itself.
inline void RecordEventProperties(Mardel::TMardelPlayer* player, Log& log) {
  using namespace Mardel;
  // Copied into each callable below, while the log is held by reference. The callables stay on the
  // player after this function returns, so the log must live as long as they can be called.
  auto note = [&log](const char* name, const std::string& arguments) {
    log.push_back(std::string(name) + "(" + arguments + ")");
  };
// The preprocessor turns the property's name into the logged text, so the name in the log cannot
// drift from the property assigned.
#define MARDEL_NOTE_PLAIN(Event) player->Event = [note](QObject*) { note(#Event, ""); };
#define MARDEL_NOTE_NUMBER(Event) \
  player->Event = [note](QObject*, auto value) { note(#Event, Number(value)); };
// The generic parameter keeps the property's own integer width, so a 64-bit time such as
// 3000000000 is logged whole.
#define MARDEL_NOTE_INTEGER(Event) \
  player->Event = [note](QObject*, auto value) { note(#Event, std::to_string(value)); };
#define MARDEL_NOTE_FLAG(Event) \
  player->Event = [note](QObject*, bool value) { note(#Event, value ? "true" : "false"); };
#define MARDEL_NOTE_TEXT(Event) \
  player->Event = [note](QObject*, const std::string& text) { note(#Event, Quoted(text)); };
#define MARDEL_NOTE_STREAM(Event)                                               \
  player->Event = [note](QObject*, libvlc_track_type_t type, std::int32_t id) { \
    note(#Event, std::to_string(type) + ", " + std::to_string(id));             \
  };
#define MARDEL_NOTE_ITEM(Event) \
  player->Event = [note](QObject*, libvlc_renderer_item_t* item) { note(#Event, Pointer(item)); };
  // These 32 properties face the 32 signals that the prefixes "mediaPlayer" and "renderer" select.
  // An event added on one side needs its partner on the other, and the count in the signals test
  // changes with it.
  MARDEL_NOTE_TEXT(OnMediaPlayerMediaChanged)
  MARDEL_NOTE_PLAIN(OnMediaPlayerNothingSpecial)
  MARDEL_NOTE_PLAIN(OnMediaPlayerOpening)
  MARDEL_NOTE_NUMBER(OnMediaPlayerBuffering)
  MARDEL_NOTE_PLAIN(OnMediaPlayerPlaying)
  MARDEL_NOTE_PLAIN(OnMediaPlayerPaused)
  MARDEL_NOTE_PLAIN(OnMediaPlayerStopped)
  MARDEL_NOTE_PLAIN(OnMediaPlayerForward)
  MARDEL_NOTE_PLAIN(OnMediaPlayerBackward)
  MARDEL_NOTE_PLAIN(OnMediaPlayerEndReached)
  MARDEL_NOTE_PLAIN(OnMediaPlayerEncounteredError)
  MARDEL_NOTE_INTEGER(OnMediaPlayerTimeChanged)
  MARDEL_NOTE_NUMBER(OnMediaPlayerPositionChanged)
  MARDEL_NOTE_FLAG(OnMediaPlayerSeekableChanged)
  MARDEL_NOTE_FLAG(OnMediaPlayerPausableChanged)
  MARDEL_NOTE_INTEGER(OnMediaPlayerTitleChanged)
  MARDEL_NOTE_TEXT(OnMediaPlayerSnapshotTaken)
  MARDEL_NOTE_INTEGER(OnMediaPlayerLengthChanged)
  MARDEL_NOTE_INTEGER(OnMediaPlayerVideoOutChanged)
  MARDEL_NOTE_INTEGER(OnMediaPlayerScrambledChanged)
  MARDEL_NOTE_STREAM(OnMediaPlayerEsAdded)
  MARDEL_NOTE_STREAM(OnMediaPlayerEsDeleted)
  MARDEL_NOTE_STREAM(OnMediaPlayerEsSelected)
  MARDEL_NOTE_PLAIN(OnMediaPlayerCorked)
  MARDEL_NOTE_PLAIN(OnMediaPlayerUnCorked)
  MARDEL_NOTE_PLAIN(OnMediaPlayerMuted)
  MARDEL_NOTE_PLAIN(OnMediaPlayerUnMuted)
  MARDEL_NOTE_NUMBER(OnMediaPlayerAudioVolumeChanged)
  MARDEL_NOTE_TEXT(OnMediaPlayerAudioDevice)
  MARDEL_NOTE_INTEGER(OnMediaPlayerChapterChanged)
  MARDEL_NOTE_ITEM(OnRendererDiscoveredItemAdded)
  MARDEL_NOTE_ITEM(OnRendererDiscoveredItemDeleted)
#undef MARDEL_NOTE_PLAIN
#undef MARDEL_NOTE_NUMBER
#undef MARDEL_NOTE_INTEGER
#undef MARDEL_NOTE_FLAG
#undef MARDEL_NOTE_TEXT
#undef MARDEL_NOTE_STREAM
#undef MARDEL_NOTE_ITEM
}

// The signal's name for an event property: OnMediaPlayerTimeChanged -> mediaPlayerTimeChanged.
inline std::string SignalName(const std::string& property) {
  // Works on a bare name and on a whole log entry, because the text after the first letter is left
  // alone: "OnMediaPlayerEsAdded(1, 3)" gives "mediaPlayerEsAdded(1, 3)". The input must start
  // with "On" and go on after it.
  std::string name = property.substr(2);
  name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace MardelAdoptionTest
