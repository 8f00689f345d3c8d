// A playlist player on QMediaPlayer and QVideoWidget: files added with a dialog or named on the
// command line play one after the other; the audio and subtitle tracks are chosen in menus; a
// double click on the picture goes full screen and back (Escape leaves it too).
#include <QActionGroup>
#include <QApplication>
#include <QAudioOutput>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTime>
#include <QVideoWidget>

// The picture: a double click goes full screen and back, Escape leaves full screen.
class VideoView : public QVideoWidget {
 public:
  using QVideoWidget::QVideoWidget;

 protected:
  // Accepting the event keeps the double click from going on to the parent widget.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    setFullScreen(!isFullScreen());
    e->accept();
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Escape outside full screen is handed to the base class like the other keys, so it keeps its
    // usual handling.
    if (e->key() == Qt::Key_Escape && isFullScreen())
      setFullScreen(false);
    else
      QVideoWidget::keyPressEvent(e);
  }
};

// Reads the position as a time of day and drops the rest of a second: 3725900 ms gives "01:02:05".
QString Time(qint64 ms) { return QTime::fromMSecsSinceStartOfDay(ms).toString("hh:mm:ss"); }

// "Track 2 - Commentary [French]", from what the media says of the track.
QString TrackName(const QMediaMetaData& track, int index) {
  // Track indexes start at 0 but are shown from 1, so index 1 reads "Track 2". Title and language
  // are added only when the media names them.
  QString name = QString("Track %1").arg(index + 1);
  const QString title = track.stringValue(QMediaMetaData::Title);
  const QString language = track.stringValue(QMediaMetaData::Language);
  if (!title.isEmpty()) name += " - " + title;
  if (!language.isEmpty()) name += " [" + language + "]";
  return name;
}

// Fills the menu with one checkable entry per track, the active one checked; with an "Off"
// entry (index -1) first when the tracks may be turned off.
template <typename Choose>
void FillTracks(QMenu* menu, const QList<QMediaMetaData>& tracks, int active, bool off,
                Choose choose) {
  // The menu is rebuilt from nothing, because this runs again whenever the tracks or the active
  // track change.
  menu->clear();
  auto* group = new QActionGroup(menu);
  auto add = [&](const QString& text, int index) {
    // The action outlives this call, so it takes its own copies of choose and index.
    QAction* action = menu->addAction(text, [choose, index] { choose(index); });
    action->setCheckable(true);
    // Marking the active track does not choose it again: the action's handler hangs on triggered,
    // which setChecked does not emit.
    action->setChecked(index == active);
    group->addAction(action);
  };
  // QMediaPlayer uses -1 for no active track, so this entry is checked by the same comparison as
  // the others and choosing it turns the tracks off.
  if (off) add("Off", -1);
  for (int i = 0; i < tracks.size(); ++i) add(TrackName(tracks[i], i), i);
  menu->setEnabled(!tracks.isEmpty());
}

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Playlist player");
  auto* list = new QListWidget;
  auto* video = new VideoView;
  auto* add = new QPushButton("Add");
  auto* previous = new QPushButton("Previous");
  auto* play = new QPushButton("Play");
  auto* next = new QPushButton("Next");
  auto* seek = new QSlider(Qt::Horizontal);
  auto* time = new QLabel(Time(0));
  auto* volume = new QSlider(Qt::Horizontal);
  volume->setRange(0, 100);
  // Matches the full volume a new QAudioOutput starts with, so no call to it is needed here.
  volume->setValue(100);
  auto* splitter = new QSplitter;
  splitter->addWidget(list);
  splitter->addWidget(video);
  splitter->setSizes({220, 680});
  auto* controls = new QHBoxLayout;
  for (QWidget* control : QList<QWidget*>{add, previous, play, next, seek, time, volume})
    controls->addWidget(control);
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(splitter, 1);
  layout->addLayout(controls);
  window.setCentralWidget(central);
  QMenu* audioMenu = window.menuBar()->addMenu("&Audio");
  QMenu* subtitleMenu = window.menuBar()->addMenu("&Subtitles");

  // Declared after the window, so player and audio are destroyed before it, while the video widget
  // they play into still exists.
  QMediaPlayer player;
  QAudioOutput audio;
  player.setAudioOutput(&audio);
  player.setVideoOutput(video);

  // The one way a file gets started from the list. It makes the row current, and the list's
  // current row is the only record of the place in the playlist. Rows outside the list are
  // ignored, so callers may pass current row - 1 or + 1 unchecked.
  auto playAt = [&](int row) {
    if (row < 0 || row >= list->count()) return;
    list->setCurrentRow(row);
    player.setSource(list->item(row)->data(Qt::UserRole).toUrl());
    player.play();
    window.setWindowTitle(list->item(row)->text() + " - Playlist player");
  };
  auto append = [&](const QList<QUrl>& urls) {
    // Read before anything is added: new files start playing only when the player was stopped, and
    // leave a playing or paused file alone.
    const bool idle = player.playbackState() == QMediaPlayer::StoppedState;
    // The row the first new file will get: with 3 files in the list it is 3.
    const int first = list->count();
    for (const QUrl& url : urls) {
      // Giving the list as parent both appends the item and hands it over to the list. The item
      // shows the file name, while its full URL goes into UserRole for playAt.
      auto* item = new QListWidgetItem(url.fileName(), list);
      item->setData(Qt::UserRole, url);
    }
    if (idle && !urls.isEmpty()) playAt(first);
  };
  auto fillMenus = [&] {
    // Audio gets no "Off" entry, subtitles do.
    FillTracks(audioMenu, player.audioTracks(), player.activeAudioTrack(), false,
               [&](int index) { player.setActiveAudioTrack(index); });
    FillTracks(subtitleMenu, player.subtitleTracks(), player.activeSubtitleTrack(), true,
               [&](int index) { player.setActiveSubtitleTrack(index); });
  };
  // Nothing is loaded yet, so this first fill leaves both menus disabled.
  fillMenus();

  // A cancelled dialog returns an empty list, for which append does nothing.
  QObject::connect(add, &QPushButton::clicked,
                   [&] { append(QFileDialog::getOpenFileUrls(&window, "Add media")); });
  QObject::connect(previous, &QPushButton::clicked, [&] { playAt(list->currentRow() - 1); });
  QObject::connect(next, &QPushButton::clicked, [&] { playAt(list->currentRow() + 1); });
  QObject::connect(list, &QListWidget::itemActivated,
                   [&](QListWidgetItem* item) { playAt(list->row(item)); });
  QObject::connect(play, &QPushButton::clicked, [&] {
    // A stopped or paused player takes the play branch.
    player.playbackState() == QMediaPlayer::PlayingState ? player.pause() : player.play();
  });
  // The button text follows the player's state, not the click, so it is also right when playback
  // ends by itself.
  QObject::connect(&player, &QMediaPlayer::playbackStateChanged,
                   [&](QMediaPlayer::PlaybackState s) {
                     play->setText(s == QMediaPlayer::PlayingState ? "Pause" : "Play");
                   });
  QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus s) {
    // After the last file the row equals the count, so playAt returns and the playlist ends there.
    if (s == QMediaPlayer::EndOfMedia) playAt(list->currentRow() + 1);
  });
  // Each connection keeps a copy of fillMenus, which holds only references to the menus and the
  // player.
  QObject::connect(&player, &QMediaPlayer::tracksChanged, fillMenus);
  QObject::connect(&player, &QMediaPlayer::activeTracksChanged, fillMenus);
  // The slider counts in milliseconds, so positions pass between it and the player unscaled.
  QObject::connect(&player, &QMediaPlayer::durationChanged,
                   [&](qint64 ms) { seek->setMaximum(ms); });
  QObject::connect(&player, &QMediaPlayer::positionChanged, [&](qint64 ms) {
    // While the user drags, the handle is left alone, or playback would pull it away from the
    // mouse; the label keeps counting.
    if (!seek->isSliderDown()) seek->setValue(ms);
    time->setText(Time(ms) + " / " + Time(player.duration()));
  });
  // sliderMoved comes from dragging only, not from setValue, so the position updates above do not
  // seek the player back.
  QObject::connect(seek, &QSlider::sliderMoved, &player, &QMediaPlayer::setPosition);
  // Maps 0 to 100 onto 0.0 to 1.0, so 50 gives 0.5; the float divisor avoids an integer division
  // that would leave only 0 or 1.
  QObject::connect(volume, &QSlider::valueChanged, [&](int v) { audio.setVolume(v / 100.0f); });
  QObject::connect(&player, &QMediaPlayer::errorOccurred,
                   [&](QMediaPlayer::Error, const QString& text) {
                     QMessageBox::warning(&window, "Error", text);
                   });

  QList<QUrl> named;
  for (int i = 1; i < argc; ++i)
    named << QUrl::fromUserInput(argv[i], QDir::currentPath(), QUrl::AssumeLocalFile);
  // Done after the connections, so the handlers see the first file start. The player is still
  // stopped, so the first named file plays at once.
  append(named);
  window.resize(900, 540);
  window.show();
  return application.exec();
}
