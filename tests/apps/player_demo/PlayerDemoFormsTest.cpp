// The main window against the fake libvlc: layout, buttons, log, save, events and seeking.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

#include "DemoFormFixture.h"
#include "InModal.h"
#include "apps/player_demo/LogText.h"

namespace PlayerDemoTest {
namespace {

using Mardel::libvlc_event_t;

// Position and size relative to the parent widget, as Qt's geometry gives them.
QRect Bounds(const QWidget* w) { return w->geometry(); }

// Types a path into Qt's file dialog and accepts it, as a user would. selectFile alone leaves
// the name field as it is once the field has the keyboard focus, which comes from the X
// server at any moment: the dialog would then accept its default name instead.
void ChooseInFileDialog(QFileDialog* dialog, const QString& path) {
  dialog->selectFile(path);
  // Finds the field by the object name inside Qt's own file dialog. A native system dialog would
  // have no such child.
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  if (name == nullptr) {
    ADD_FAILURE() << "the file dialog has no name field";
    // The dialog still has to be closed, or the modal loop would keep the test waiting.
    dialog->reject();
    return;
  }
  name->setText(path);
  // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call through
  // the base still runs the file dialog's own version.
  static_cast<QDialog*>(dialog)->accept();
}

TEST_F(DemoForm, StartsWithTheDefaultsAndArrangesOnEveryResize) {
  EXPECT_EQ(form->windowTitle(), "MardelPlayerDemo");
  EXPECT_EQ(form->size(), QSize(543, 575));
  EXPECT_EQ(form->minimumSize(), QSize(435, 455));
  EXPECT_EQ(form->MrlEdit->text(), "../../_testFiles/Maximize.mp4");
  EXPECT_EQ(form->MrlLab->text(), "MRL to play:");
  // The button panel keeps its width of 179 at the right edge: 543 - 179 = 364.
  EXPECT_EQ(Bounds(form->PR), QRect(364, 0, 179, 575));
  // Each child's place at the start and at 700 x 600.
  struct Place {
    const QWidget* widget;
    QRect atStart, at700x600;
  };
  // From 543 x 575 to 700 x 600 the form gains 157 in width and 25 in height. The field, player,
  // progress panel and log widen by 157, from 348 to 505. The select button moves right by 157.
  // The player takes the 25 in height, and what lies below it moves down by as much.
  const Place places[] = {
      {form->MrlEdit, {8, 20, 348, 21}, {8, 20, 505, 21}},
      {form->BtnSelect, {304, 21, 51, 19}, {461, 21, 51, 19}},
      {form->MardelPlayer1, {8, 45, 348, 280}, {8, 45, 505, 305}},
      {form->ProgPanel, {8, 337, 348, 46}, {8, 362, 505, 46}},
      {form->LB, {9, 391, 348, 176}, {9, 416, 505, 176}},
  };
  for (const Place& place : places)
    EXPECT_EQ(Bounds(place.widget), place.atStart) << place.widget->objectName().toStdString();

  form->resize(700, 600);
  // A resize reaches the children through the event loop, so the test waits for the panel's new
  // place, 700 - 179 = 521.
  Pump([&] { return form->PR->x() == 521; });
  for (const Place& place : places)
    EXPECT_EQ(Bounds(place.widget), place.at700x600) << place.widget->objectName().toStdString();

  // Smaller than the minimum on purpose: the form must stop at 435 x 455.
  form->resize(300, 200);
  Pump([&] { return form->width() == 435; });
  EXPECT_EQ(form->size(), QSize(435, 455));
  // What the panel and the margins of 8 on both sides leave for the field.
  EXPECT_EQ(form->MrlEdit->width(), 435 - 179 - 16);
}

TEST_F(DemoForm, SelectPutsTheChosenPathIntoTheFieldAndPlaysNothing) {
  QTemporaryDir dir;
  const QString clip = dir.filePath("chosen clip.mp4");
  // The dialog accepts existing files only, so the file has to be there, even if empty.
  QFile(clip).open(QIODevice::WriteOnly);
  InModal<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "OpenDialog");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    ChooseInFileDialog(dialog, clip);
  });
  form->BtnSelectClick();
  EXPECT_EQ(form->MrlEdit->text(), QDir::toNativeSeparators(clip));
  // Choosing a file fills the field and nothing more; no player may be created yet.
  EXPECT_EQ(CallCount("libvlc_media_player_new"), 0u);
  EXPECT_EQ(CallCount("libvlc_media_player_play"), 0u);
}

TEST_F(DemoForm, HasThirtyFiveButtonsInTwoColumns) {
  // The search goes through nested children too, so a button inside a group of the panel would
  // also count.
  const auto buttons = form->PR->findChildren<QPushButton*>();
  EXPECT_EQ(buttons.size(), 35);
  for (const QPushButton* b : buttons) {
    EXPECT_EQ(b->size(), QSize(75, 25)) << b->objectName().toStdString();
    EXPECT_TRUE(b->x() == 8 || b->x() == 96) << b->objectName().toStdString();
  }
  struct Case {
    const char* name;
    const char* caption;
    int x, y;
  };
  // A sample from both columns. Captions are compared letter for letter.
  for (const Case& c : std::vector<Case>{{"PlayBtn", "Play", 8, 10},
                                         {"GetPosLenBtn", "Get pos, len", 8, 184},
                                         {"VideoAdjustBtn", "Video Adjust", 8, 521},
                                         {"GetASpectRatioBtn", "Get Aspect", 96, 10},
                                         {"GetPlayRateBtn", "Get Play Rate", 96, 186},
                                         {"GetEqPreListBtn", "EqalizerPreList", 96, 459},
                                         {"GetVideoFilterListBtn", "VideoFilterList", 96, 490}}) {
    const QPushButton* b = form->Button(c.name);
    // Stops the test before a missing button would be dereferenced below.
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->text(), c.caption);
    EXPECT_EQ(b->pos(), QPoint(c.x, c.y)) << c.name;
  }
}

TEST_F(DemoForm, ButtonsWithoutMediaPlayerShowNeutralResultsAndSendNothing) {
  // Nothing has been played, so there is no media player to ask. The messages are compared in the
  // order of these calls.
  form->GetWidthClick();
  form->GetStateClick();
  form->GetAudioChannelClick();
  form->GetVolumeClick();
  form->GetPlayRateBtnClick();
  form->GetASpectRatioClick();
  const std::vector<QString> expected = {"Video width = 0",   "State = Idle",   "Error",
                                         "Volume level = -1", "Play rate = -1", "Aspect ratio = "};
  EXPECT_EQ(messages, expected);
  // Buttons that would change something must neither create a player nor reach libvlc.
  form->SetVolumeUp10Click();
  form->SetPlayRate2xBtnClick();
  form->SetPlayRateHalfBtnClick();
  form->Scale10Click();
  EXPECT_EQ(CallCount("libvlc_media_player_new"), 0u);
  EXPECT_EQ(CallCount("libvlc_audio_set_volume"), 0u);
  EXPECT_EQ(CallCount("libvlc_video_set_scale"), 0u);
}

TEST_F(DemoForm, AddLogStampsFromZeroSelectsTheNewestAndClearRestarts) {
  form->AddLog("first");
  ASSERT_EQ(form->LogLines->Count(), 1);
  // The first line starts the log's clock, so its stamp is exactly 0 whatever the machine's speed.
  EXPECT_EQ(form->LogLines->Line(0), "0 ms  first");
  // Fifty more lines make 51, so the newest is row 50.
  for (int i = 0; i < 50; ++i) form->AddLog(QString("line %1").arg(i));
  // Selected and scrolled to before the list is painted again.
  Pump([&] { return form->LB->currentIndex().row() == 50; });
  EXPECT_EQ(form->LB->currentIndex().row(), 50);
  // The selection must move on to the newest line and not grow with each one.
  EXPECT_EQ(form->LB->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(
      form->LB->viewport()->rect().intersects(form->LB->visualRect(form->LB->currentIndex())));
  form->LbPmClearClick();
  EXPECT_EQ(form->LogLines->Count(), 0);
  // Clearing restarts the clock as well, or this stamp would go on counting from "first".
  form->AddLog("again");
  EXPECT_EQ(form->LogLines->Line(0), "0 ms  again");
}

TEST_F(DemoForm, SaveWritesEveryLineWithCrLfInUtf8AndReplacesTheFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("MardelDemo.txt");
  {
    // The old file is longer than the new log, so a save that did not truncate would leave a tail
    // of x. The inner scope closes the file, and so writes it out, before SaveLogTo opens it.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
  }
  form->AddLog("MediaPlayerOpening");
  form->AddLog(QString::fromUtf8("MediaPlayerMediaChanged: /tmp/Grüße ✓.mp4"));
  QString error;
  ASSERT_TRUE(form->SaveLogTo(file, error)) << error.toStdString();
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The stamps are saved too, and the last line also ends with CR LF.
  const QByteArray expected =
      form->LogLines->Line(0).toUtf8() + "\r\n" + form->LogLines->Line(1).toUtf8() + "\r\n";
  EXPECT_EQ(saved.readAll(), expected);
  // Shows that the expected bytes really are UTF-8. The literal is split because an "e" right
  // after \x9f would be read as another hex digit.
  EXPECT_TRUE(
      expected.contains("Gr\xc3\xbc\xc3\x9f"
                        "e"));
}

TEST_F(DemoForm, SaveToAnUnwritableFileReportsLosesNothingAndReleasesTheLock) {
  form->AddLog("kept");
  QTemporaryDir dir;
  // The parent directories do not exist, so creating the file fails whatever rights the test runs
  // with.
  const QString bad = dir.filePath("missing/dir/MardelDemo.txt");
  // Through the dialog, as the user would.
  InModal<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "SaveDialog");
    EXPECT_EQ(dialog->defaultSuffix(), "txt");
    ChooseInFileDialog(dialog, bad);
  });
  form->LnPmSaveAsClick();
  ASSERT_EQ(messages.size(), 1u);
  // The "error: " in front comes from the fixture, which adds it when the form marks a message as
  // an error.
  EXPECT_TRUE(messages[0].startsWith("error: Cannot create file \""));
  EXPECT_TRUE(messages[0].contains("/missing/dir/MardelDemo.txt\". ")) << messages[0].toStdString();
  EXPECT_EQ(Texts(), QStringList{"kept"});
  form->AddLog("after");  // would hang if the lock were still held
  EXPECT_EQ(form->LogLines->Count(), 2);
  EXPECT_FALSE(QFile::exists(bad));
}

TEST_F(DemoForm, EventsFromLibvlcsThreadBecomeExactLogLines) {
  MardelFake::Object* player = PlayOnFake("/media/clip.mp4");
  ASSERT_NE(player, nullptr);
  // The media just played; its address is what the media-changed event below carries.
  MardelFake::Object* media = fake->ObjectsOf("media").back();
  MARDEL_FAKE_HOOK(fake, libvlc_errmsg, [] { return "no such file"; });
  // Removes the lines written by PlayClick, so that the log can be compared as a whole.
  form->LbPmClearClick();

  std::vector<libvlc_event_t> events;
  // Collects an event of the given type. It starts zeroed, so fields that fill leaves alone are 0.
  auto add = [&](int type, auto fill) {
    libvlc_event_t e{};
    e.type = type;
    fill(e);
    events.push_back(e);
  };
  auto none = [](libvlc_event_t&) {};
  add(Mardel::libvlc_MediaPlayerMediaChanged, [&](libvlc_event_t& e) {
    e.u.media_player_media_changed.new_media = reinterpret_cast<Mardel::libvlc_media_t*>(media);
  });
  add(Mardel::libvlc_MediaPlayerOpening, none);
  // 2.5 is logged as "2", since a half goes to the even neighbour.
  add(Mardel::libvlc_MediaPlayerBuffering,
      [](libvlc_event_t& e) { e.u.media_player_buffering.new_cache = 2.5f; });
  add(Mardel::libvlc_MediaPlayerPlaying, none);
  // 3725250 ms are 1 h (3600000), 2 min (120000) and 5.250 s, hence "01:02:05.250".
  add(Mardel::libvlc_MediaPlayerLengthChanged,
      [](libvlc_event_t& e) { e.u.media_player_length_changed.new_length = 3725250; });
  add(Mardel::libvlc_MediaPlayerTimeChanged,
      [](libvlc_event_t& e) { e.u.media_player_time_changed.new_time = 1500; });
  // The float is widened before it is printed with 15 significant digits, which brings out its
  // inexact value 0.100000001490116.
  add(Mardel::libvlc_MediaPlayerPositionChanged,
      [](libvlc_event_t& e) { e.u.media_player_position_changed.new_position = 0.1f; });
  // The repeated 0.5 must not be logged again: three events give two lines.
  for (float v : {0.5f, 0.5f, 0.75f})
    add(Mardel::libvlc_MediaPlayerAudioVolume,
        [v](libvlc_event_t& e) { e.u.media_player_audio_volume.volume = v; });
  add(Mardel::libvlc_MediaPlayerESAdded, [](libvlc_event_t& e) {
    // A type of -1 is logged as "(unknown)", while 2 below is logged as "(text)".
    e.u.media_player_es_changed.i_type = static_cast<Mardel::libvlc_track_type_t>(-1);
    e.u.media_player_es_changed.i_id = 7;
  });
  add(Mardel::libvlc_MediaPlayerESSelected, [](libvlc_event_t& e) {
    e.u.media_player_es_changed.i_type = static_cast<Mardel::libvlc_track_type_t>(2);
    e.u.media_player_es_changed.i_id = 3;
  });
  add(Mardel::libvlc_MediaPlayerSeekableChanged,
      [](libvlc_event_t& e) { e.u.media_player_seekable_changed.new_seekable = 1; });
  add(Mardel::libvlc_MediaPlayerEncounteredError, none);
  // The events are raised on another thread, as libvlc does. Join waits for that thread, but the
  // lines reach the form through Qt's event loop, which is why the test pumps it before comparing.
  fake->RaiseOnThread(player->eventManager, events);
  fake->Join();

  // Fourteen events make fourteen lines: the repeated volume adds none, and the error adds a
  // second one with libvlc's message.
  const QStringList expected = {"MediaPlayerMediaChanged: /media/clip.mp4",
                                "MediaPlayerOpening",
                                "MediaPlayerBuffering: 2",
                                "MediaPlayerPlaying",
                                "MediaPlayerLengthChanged: 01:02:05.250",
                                "MediaPlayerTimeChanged: 00:00:01.500",
                                "MediaPlayerPositionChanged: 0.100000001490116",
                                "MediaPlayerAudioVolume: 0.5",
                                "MediaPlayerAudioVolume: 0.75",
                                "MediaPlayerEsAdded (unknown),  id = 7",
                                "PlayerEsSelected (text),  id = 3",
                                "MediaPlayerSeekableChanged: 1",
                                "MediaPlayerEncounteredError",
                                "no such file"};
  Pump([&] { return Texts().size() >= expected.size(); });
  EXPECT_EQ(Texts(), expected);
  EXPECT_TRUE(form->windowTitle().endsWith("/media/clip.mp4")) << form->windowTitle().toStdString();
  EXPECT_EQ(form->ProgLabel2->text(), "01:02:05.250");
  EXPECT_EQ(form->ProgLabel1->text(), "00:00:01.500");
  // The bar counts in milliseconds, with the length as its maximum and the time as its value.
  EXPECT_EQ(form->ProgBar->maximum(), 3725250);
  EXPECT_EQ(form->ProgBar->value(), 1500);
  // Moving the bar because of an event must not be taken for the user dragging it, or playback
  // would seek to where it already is.
  EXPECT_EQ(CallCount("libvlc_media_player_set_time"), 0u);
  EXPECT_EQ(form->LastVolumeText(), "0.75");
}

TEST_F(DemoForm, ErrorWithoutLibvlcMessageLogsAnEmptySecondLine) {
  MardelFake::Object* player = PlayOnFake();
  ASSERT_NE(player, nullptr);
  // libvlc_errmsg returns null when there is no message, and that must turn into an empty text.
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, nullptr);
  form->LbPmClearClick();
  libvlc_event_t e{};
  e.type = Mardel::libvlc_MediaPlayerEncounteredError;
  fake->RaiseOnThread(player->eventManager, {e});
  fake->Join();
  Pump([&] { return Texts().size() >= 2; });
  EXPECT_EQ(Texts(), (QStringList{"MediaPlayerEncounteredError", ""}));
  // The second line is there with its stamp, and nothing follows the two spaces.
  EXPECT_TRUE(form->LogLines->Line(1).endsWith(" ms  "));
}

TEST_F(DemoForm, DraggingTheBarSeeksOnlyAfterPauseAndOnlyWhenSeekable) {
  ASSERT_NE(PlayOnFake(), nullptr);
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_is_seekable, 1);
  // The maximum comes first, as setValue limits its value to the range.
  form->ProgBar->setMaximum(100000);
  form->ProgBar->setValue(5000);  // playing: the handler is detached
  EXPECT_EQ(CallCount("libvlc_media_player_set_time"), 0u);

  // Pausing attaches the bar's handler, so from here on a changed value counts as the user's.
  form->PauseClick();
  fake->mediaPlayerState = Mardel::libvlc_Paused;
  // One change of the bar gives one seek to 7250 ms, shown as "00:00:07.250".
  form->ProgBar->setValue(7250);
  const auto seeks = fake->CallsOf("libvlc_media_player_set_time");
  ASSERT_EQ(seeks.size(), 1u);
  EXPECT_EQ(seeks[0].args[1], "7250");
  EXPECT_EQ(form->ProgLabel1->text(), "00:00:07.250");
  // The time-changed event of the seek moves the bar without another seek.
  EXPECT_TRUE(Texts().contains("MediaPlayerTimeChanged: 00:00:07.250"));
  EXPECT_EQ(form->ProgBar->value(), 7250);
  EXPECT_EQ(CallCount("libvlc_media_player_set_time"), 1u);

  MARDEL_FAKE_RETURN(fake, libvlc_media_player_is_seekable, 0);
  // The bar itself may move, but on media that cannot seek there must be no call and the time
  // label keeps its old text.
  form->ProgBar->setValue(9000);
  EXPECT_EQ(CallCount("libvlc_media_player_set_time"), 1u);
  EXPECT_EQ(form->ProgLabel1->text(), "00:00:07.250");

  MARDEL_FAKE_RETURN(fake, libvlc_media_player_is_seekable, 1);
  // Resuming detaches the handler again, so even seekable media is not moved by the bar.
  form->ResumeClick();
  form->ProgBar->setValue(12000);
  EXPECT_EQ(CallCount("libvlc_media_player_set_time"), 1u);
}

TEST_F(DemoForm, RateAndScaleButtonsAskThePlayerByTheirRules) {
  ASSERT_NE(PlayOnFake(), nullptr);
  float rate = 1.0f;
  // Together the two hooks act as a player that remembers its rate, so each click starts from what
  // the last one set.
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_get_rate,
                   [&](Mardel::libvlc_media_player_t*) { return rate; });
  MARDEL_FAKE_HOOK(fake, libvlc_media_player_set_rate,
                   [&](Mardel::libvlc_media_player_t*, float r) {
                     rate = r;
                     return 0;
                   });
  // From 1 the first two clicks send 2 and 4. The third sends nothing, as 4 is the upper limit.
  for (int i = 0; i < 3; ++i) form->SetPlayRate2xBtnClick();
  std::vector<std::string> sent;
  for (const auto& call : fake->CallsOf("libvlc_media_player_set_rate"))
    sent.push_back(call.args[1]);
  EXPECT_EQ(sent, (std::vector<std::string>{"2", "4"}));
  rate = 1.0f;
  for (int i = 0; i < 3; ++i) form->SetPlayRateHalfBtnClick();
  sent.clear();
  for (const auto& call : fake->CallsOf("libvlc_media_player_set_rate"))
    sent.push_back(call.args[1]);
  // The record still holds the first part's calls, so 2 and 4 come first. Halving from 1 then
  // sends 0.5 and 0.25, and the third click sends nothing.
  EXPECT_EQ(sent, (std::vector<std::string>{"2", "4", "0.5", "0.25"}));

  MARDEL_FAKE_RETURN(fake, libvlc_video_get_scale, 0.0f);
  fake->mediaPlayerState = Mardel::libvlc_Paused;
  // While paused, neither scale button may reach libvlc; the same clicks count once the state is
  // playing.
  form->Scale10Click();
  form->ScaleFitClick();
  EXPECT_EQ(CallCount("libvlc_video_set_scale"), 0u);
  fake->mediaPlayerState = Mardel::libvlc_Playing;
  form->Scale10Click();
  form->ScaleFitClick();
  const auto scales = fake->CallsOf("libvlc_video_set_scale");
  ASSERT_EQ(scales.size(), 2u);
  // With a reported scale of 0 the first button sends 0.9. The second sends 0, which libvlc takes
  // as fitting the video to its window.
  EXPECT_EQ(scales[0].args[1], "0.9");
  EXPECT_EQ(scales[1].args[1], "0");
}

TEST_F(DemoForm, DeInterlaceTogglesModeXOnAndOff) {
  // Nothing has been played: the toggle works on the player component's own settings.
  form->DeInterlaceBtnClick();
  EXPECT_EQ(form->MardelPlayer1->DeinterlaceFilter(), Mardel::deON);
  EXPECT_EQ(form->MardelPlayer1->DeinterlaceMode(), Mardel::dmX);
  form->DeInterlaceBtnClick();
  EXPECT_EQ(form->MardelPlayer1->DeinterlaceFilter(), Mardel::deOFF);
  EXPECT_EQ(Texts(),
            (QStringList{"DeInterlaceFilter = ON, " + form->MardelPlayer1->DeinterlaceModeName(),
                         "DeInterlaceFilter = OFF"}));
  // The expected log line is built from the same name, so an empty one would pass the comparison
  // above; this check rules that out.
  EXPECT_FALSE(form->MardelPlayer1->DeinterlaceModeName().isEmpty());
}

TEST_F(DemoForm, PlayRequestsMarqueeAndNoLogoWithoutTheFiles) {
  ASSERT_NE(PlayOnFake(), nullptr);
  const auto texts = fake->CallsOf("libvlc_video_set_marquee_string");
  // Stops the test before front() would read from an empty list.
  ASSERT_FALSE(texts.empty());
  // The time fields reach libvlc unexpanded, and libvlc fills them in while it draws the text.
  EXPECT_EQ(texts.front().args.back(), "\"marquee test %H:%M:%S\"");
  // The test program's directory has no logo files two levels up.
  EXPECT_TRUE(fake->CallsOf("libvlc_video_set_logo_string").empty());
}

}  // namespace
}  // namespace PlayerDemoTest
