// The four secondary windows of the player demo.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "DemoFormFixture.h"
#include "InModal.h"
#include "apps/player_demo/FullScreenFormUnit.h"
#include "apps/player_demo/SelectOutputDeviceFormUnit.h"
#include "apps/player_demo/SetEqualizerPresetFormUnit.h"
#include "apps/player_demo/VideoAdjustFormUnit.h"

namespace PlayerDemoTest {
namespace {

// Delivers a key press straight to the widget. sendEvent returns after the handler has run, so the
// result can be checked on the next line, and the window needs no keyboard focus from the X
// server.
void Key(QWidget* target, int key, const QString& text,
         Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
}

TEST_F(DemoForm, FullScreenClosesOnKeysThatProduceACharacter) {
  struct Case {
    int key;
    const char* text;
    bool closes;
  };
  // The event's text decides, not the key. Return and Escape carry control characters and so close
  // the window; arrows, function keys and Shift carry an empty text and do not.
  for (const Case& c : std::vector<Case>{{Qt::Key_A, "a", true},
                                         {Qt::Key_7, "7", true},
                                         {Qt::Key_Space, " ", true},
                                         {Qt::Key_Return, "\r", true},
                                         {Qt::Key_Escape, "\x1b", true},
                                         {Qt::Key_Left, "", false},
                                         {Qt::Key_F5, "", false},
                                         {Qt::Key_Shift, "", false}}) {
    // A new window for each case, as the case before may have closed its own.
    TFullScreenForm full(form.get());
    EXPECT_TRUE(full.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(full.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    full.show();
    Pump([&] { return full.isVisible(); });
    Key(&full, c.key, c.text);
    EXPECT_EQ(!full.isVisible(), c.closes) << c.key;
  }
}

TEST_F(DemoForm, FullScreenPutsTheVideoWindowBackUnchanged) {
  QWidget* video = form->MardelPlayer1->VideoWindow();
  ASSERT_NE(video, nullptr);
  // The video output is tied to this native window id. If the widget were recreated on the way to
  // full screen or back, the id would change and the picture would be lost.
  const WId before = video->winId();
  const QRect bounds = form->MardelPlayer1->geometry();
  messages.clear();
  QRect during;
  // Must be set up before the click: the click blocks in the dialog's own message loop, and the
  // action runs from a timer inside it.
  InModal<TFullScreenForm>([&](TFullScreenForm* full) {
    during = form->MardelPlayer1->geometry();
    EXPECT_EQ(full->geometry(), full->screen()->geometry());
    // Closes the window, which lets FullScreenYesBtnClick return.
    Key(full, Qt::Key_X, "x");
  });
  form->FullScreenYesBtnClick();
  EXPECT_EQ(messages, std::vector<QString>{"Press any key, to leave full screen mode"});
  // The bounds were read while the window was open; by now they are back to the old ones.
  EXPECT_EQ(during.topLeft(), QPoint(0, 0));
  EXPECT_EQ(during.size(), form->screen()->geometry().size());
  EXPECT_EQ(form->MardelPlayer1->geometry(), bounds);
  EXPECT_EQ(video->winId(), before);
}

TEST_F(DemoForm, VideoAdjustSwitchesOffLoadsSilentlyThenPassesSliderValues) {
  // Playing first creates the media player that the adjust calls are sent to.
  ASSERT_NE(PlayOnFake(), nullptr);
  fake->ClearCalls();
  InModal<TVideoAdjustForm>([&](TVideoAdjustForm* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Video Adjust");
    EXPECT_TRUE(dialog->Ready());
    EXPECT_FALSE(dialog->chkVideoAdjustEnable->isChecked());
    for (QSlider* s : dialog->Sliders) EXPECT_FALSE(s->isEnabled());
    for (QLabel* l : dialog->Labels) EXPECT_FALSE(l->isEnabled());
    // FormShow switched the filter off and set the positions without writing back.
    const auto ints = fake->CallsOf("libvlc_video_set_adjust_int");
    // The arguments are the player, the option and the value, so this one call sets option 0 to 0.
    ASSERT_EQ(ints.size(), 1u);
    EXPECT_EQ(ints[0].args[1], "0");
    EXPECT_EQ(ints[0].args[2], "0");
    EXPECT_TRUE(fake->CallsOf("libvlc_video_set_adjust_float").empty());
    for (QSlider* s : dialog->Sliders) EXPECT_EQ(s->value(), 0);

    // click() emits clicked as a mouse would; setChecked would emit only toggled.
    dialog->chkVideoAdjustEnable->click();
    EXPECT_EQ(fake->CallsOf("libvlc_video_set_adjust_int").back().args[2], "1");
    for (QSlider* s : dialog->Sliders) EXPECT_TRUE(s->isEnabled());
    // Slider positions are hundredths of the value sent: 150 becomes 1.5, 1000 becomes 10 and 25
    // becomes 0.25. Each setValue must cause exactly one call, in this order.
    dialog->tbVideoAdjustSaturation()->setValue(150);
    dialog->tbVideoAdjustGamma()->setValue(1000);
    dialog->tbVideoAdjustContrast()->setValue(25);
    const auto floats = fake->CallsOf("libvlc_video_set_adjust_float");
    ASSERT_EQ(floats.size(), 3u);
    EXPECT_EQ(floats[0].args[1], "4");  // saturation
    EXPECT_EQ(floats[0].args[2], "1.5");
    EXPECT_EQ(floats[1].args[1], "5");  // gamma
    EXPECT_EQ(floats[1].args[2], "10");
    EXPECT_EQ(floats[2].args[1], "1");  // contrast
    EXPECT_EQ(floats[2].args[2], "0.25");
    // Ends the modal loop; without it VideoAdjustBtnClick would not return.
    dialog->reject();
  });
  form->VideoAdjustBtnClick();
}

TEST_F(DemoForm, OutputDeviceDialogShowsDescriptionsAndClosesOnlyWithASelection) {
  // The entry is cut at its first bar, so "a|b|c" keeps "b|c". Without a bar the whole text is
  // shown.
  EXPECT_EQ(DeviceEntryText("pulse|Built-in Audio"), "Built-in Audio");
  EXPECT_EQ(DeviceEntryText("plain"), "plain");
  EXPECT_EQ(DeviceEntryText("a|b|c"), "b|c");
  EXPECT_EQ(DeviceEntryText("|"), "");

  TSelectOutputDeviceForm dialog(form.get());
  EXPECT_EQ(dialog.windowTitle(), "Select output device");
  EXPECT_EQ(dialog.size(), QSize(395, 242));
  dialog.OutputDevicesLB->addItems({"hw:0|First card", "hw:1|Second card"});
  dialog.show();
  Pump([&] { return dialog.isVisible(); });
  // Escape would reject an ordinary QDialog, but this one has to stay open.
  Key(&dialog, Qt::Key_Escape, "\x1b");
  EXPECT_TRUE(dialog.isVisible());
  dialog.OutputDevicesLBDblClick();  // nothing selected: nothing happens
  EXPECT_TRUE(dialog.isVisible());
  // OK without a selection closes the dialog but leaves the result Rejected, so a caller can tell
  // that no device was chosen.
  dialog.OkBtnClick();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  dialog.show();
  // With a row selected, the same double click now accepts.
  dialog.OutputDevicesLB->setCurrentRow(1);
  dialog.OutputDevicesLBDblClick();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DemoForm, ChAudioOutLogsAndSwitchesTheChosenDevice) {
  ASSERT_NE(PlayOnFake(), nullptr);
  InModal<TSelectOutputDeviceForm>([](TSelectOutputDeviceForm* dialog) {
    EXPECT_TRUE(dialog->OutputDevicesLB->selectedItems().isEmpty());
    // The test supplies the entries itself. Row 1 is the second card only because the list was
    // empty before.
    dialog->OutputDevicesLB->addItems({"hw:0|First card", "hw:1|Second card"});
    dialog->OutputDevicesLB->setCurrentRow(1);
    dialog->OkBtn->click();
  });
  // Drops the lines logged by playing, so that the device change stands alone in the log.
  form->LbPmClearClick();
  form->ChAudioOutClick();
  // Only the part before the bar is logged and passed on; the description is for display.
  EXPECT_EQ(Texts(), QStringList{"Change Audio Device: hw:1"});
  EXPECT_EQ(form->MardelPlayer1->LastAudioOutputDeviceId(), "hw:1");
}

TEST_F(DemoForm, EqualizerDialogListsPreampAndBandsOfTheSelectedPreset) {
  ASSERT_NE(PlayOnFake(), nullptr);
  // The fake answers for a preset of two bands. Most values end in .5 on purpose, to show how the
  // dialog rounds.
  MARDEL_FAKE_RETURN(fake, libvlc_audio_equalizer_get_band_count, 2);
  MARDEL_FAKE_HOOK(fake, libvlc_audio_equalizer_get_band_frequency,
                   [](unsigned band) { return band == 0 ? 60.5f : 170.0f; });
  MARDEL_FAKE_RETURN(fake, libvlc_audio_equalizer_get_preamp, 12.5f);
  MARDEL_FAKE_HOOK(
      fake, libvlc_audio_equalizer_get_amp_at_index,
      [](Mardel::libvlc_equalizer_t*, unsigned band) { return band == 0 ? -3.5f : 2.5f; });
  TSetEqualizerPresetForm dialog(form.get());
  EXPECT_EQ(dialog.windowTitle(), "Set Equalizer Preset");
  dialog.Vlc = form->MardelPlayer1->GetVlcInstance();
  for (const auto& [name, index] :
       std::vector<std::pair<QString, int>>{{"Flat", 0}, {"Rock", 13}}) {
    auto* item = new QListWidgetItem(name);
    // The preset's index travels with the item, as it need not match the row: "Rock" is row 1 here
    // but preset 13.
    item->setData(Qt::UserRole, index);
    dialog.PresetListLB->addItem(item);
  }
  // Changing the selection fills the band list, which is why Vlc is set beforehand.
  dialog.PresetListLB->setCurrentRow(1);
  QStringList lines;
  for (int i = 0; i < dialog.BandInfoLB->count(); ++i) lines << dialog.BandInfoLB->item(i)->text();
  // Halves go to the even neighbour: 12.5 gives 12, 60.5 gives 60, -3.5 gives -4 and 2.5 gives 2.
  // Bands are numbered from 1 in the text, though libvlc counts them from 0.
  EXPECT_EQ(lines, (QStringList{"PreAmp: 12", "Band no: 1, freq.: 60Hz, amp.:-4",
                                "Band no: 2, freq.: 170Hz, amp.:2"}));
  EXPECT_EQ(fake->CallsOf("libvlc_audio_equalizer_new_from_preset").back().args[0], "13");
  // Without a selected preset the old bands must not stay on show.
  dialog.PresetListLB->clearSelection();
  EXPECT_EQ(dialog.BandInfoLB->count(), 0);

  // Enter closes with OK, Escape with Cancel.
  dialog.show();
  // The key goes to the list and not to the dialog, since the list is what would have the focus
  // while a preset is being picked.
  Key(dialog.PresetListLB, Qt::Key_Return, "\r");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  dialog.show();
  Key(dialog.PresetListLB, Qt::Key_Escape, "\x1b");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace PlayerDemoTest
