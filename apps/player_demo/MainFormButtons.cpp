// The main window's buttons.
#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <memory>

#include "apps/player_demo/ButtonRules.h"
#include "apps/player_demo/FullScreenFormUnit.h"
#include "apps/player_demo/LogText.h"
#include "apps/player_demo/MainFormUnit.h"
#include "apps/player_demo/NativeReparent.h"
#include "apps/player_demo/SelectOutputDeviceFormUnit.h"
#include "apps/player_demo/SetEqualizerPresetFormUnit.h"
#include "apps/player_demo/VideoAdjustFormUnit.h"

namespace MardelPlayerDemo {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The text of an entry before its first "|".
QString Identifier(const QString& entry) { return entry.left(entry.indexOf('|')); }

using List = std::unique_ptr<Mardel::TStringList>;

}  // namespace

void TMainForm::PlayClick() {
  MardelPlayer1->Play(MrlEdit->text(), {}, {}, 1000);
  // Play and Resume both detach the seek control, and Pause attaches it.
  DetachSeek();
  const std::string logos = LogoDirectory(QApplication::applicationDirPath().toStdString());
  const QString logo1 = Text(logos + "logo1.png");
  const QString logo2 = Text(logos + "logo2.png");
  // The logos are shown only when both files exist; the marquee does not depend on them.
  if (QFileInfo(logo1).isFile() && QFileInfo(logo2).isFile())
    MardelPlayer1->LogoShow({logo1, logo2}, 4, 255, 1000, true);
  MardelPlayer1->MarqueeShow("marquee test %H:%M:%S", 8, 0xFFFFFF, 12, 255, 0);
}

void TMainForm::PauseClick() {
  MardelPlayer1->Pause();
  AttachSeek();
}

void TMainForm::ResumeClick() {
  MardelPlayer1->Resume();
  DetachSeek();
}

void TMainForm::GetWidthClick() {
  Message(QString("Video width = %1").arg(MardelPlayer1->GetVideoWidth()));
}

void TMainForm::GetHeightBtnClick() {
  Message(QString("Video height = %1").arg(MardelPlayer1->GetVideoHeight()));
}

void TMainForm::GetStateClick() {
  Message("State = " + Text(StateName(MardelPlayer1->GetState())));
}

void TMainForm::GetPosLenClick() {
  Message(QString("Len = %1 ms, Pos = %2")
              .arg(MardelPlayer1->GetLength())
              .arg(MardelPlayer1->GetTime()));
}

void TMainForm::Scale10Click() {
  // From 100 this asks for 90. After ScaleFitClick has set 0, the step starts from 100 again and
  // also gives 90.
  const float s = ScaleDownStep(MardelPlayer1->GetVideoScale());
  if (MardelPlayer1->IsPlaying()) MardelPlayer1->SetVideoScale(s);
}

void TMainForm::ScaleFitClick() {
  // Scale 0 makes libvlc fit the video to its window.
  if (MardelPlayer1->IsPlaying()) MardelPlayer1->SetVideoScale(0);
}

void TMainForm::SnapShotClick() {
  // The picture goes beside the program under the program's own name, so each press uses the same
  // path.
  MardelPlayer1->TakeSnapshot(
      Text(SnapshotPath(QApplication::applicationFilePath().toStdString())));
}

void TMainForm::NextFrameClick() {
  MardelPlayer1->NextFrame();
  AddLog(QString("Position: %1").arg(MardelPlayer1->GetTime()));
}

void TMainForm::DeInterlaceBtnClick() {
  // Works as a toggle on the player's own setting, so no separate flag can get out of step with
  // it.
  if (MardelPlayer1->DeinterlaceFilter() != Mardel::deOFF) {
    MardelPlayer1->SetDeinterlaceFilter(Mardel::deOFF);
    AddLog("DeInterlaceFilter = OFF");
  } else {
    // The mode is set before the filter is switched on, so the filter starts with it.
    MardelPlayer1->SetDeinterlaceMode(Mardel::dmX);
    MardelPlayer1->SetDeinterlaceFilter(Mardel::deON);
    AddLog("DeInterlaceFilter = ON, " + MardelPlayer1->DeinterlaceModeName());
  }
}

void TMainForm::GetAudioOutListBtnClick() {
  AddLog("GetAudioOutputList");
  // List owns what the player returns and frees it on every way out. A null list leaves just the
  // heading in the log.
  const List modules(MardelPlayer1->GetAudioOutputList(false, "|"));
  if (!modules) return;
  for (int i = 0; i < modules->Count(); ++i) {
    const QString name = Text(modules->Strings(i));
    AddLog("  " + name);
    const List devices(MardelPlayer1->GetAudioOutputDeviceList(name, false, "|"));
    // A null device list and an empty one read the same in the log; the loop below tests for null
    // again before it counts.
    if (!devices || devices->Count() == 0) AddLog("    no devices found");
    for (int d = 0; devices && d < devices->Count(); ++d)
      AddLog("    device: " + Text(devices->Strings(d)));
  }
}

void TMainForm::GetAudioOutDevEnumBtnClick() {
  AddLog("GetAudioOutputDeviceEnum");
  const List entries(MardelPlayer1->GetAudioOutputDeviceEnum(false, "|"));
  for (int i = 0; entries && i < entries->Count(); ++i) AddLog("  " + Text(entries->Strings(i)));
}

// Fills the dialog with the devices, marks the one used last and applies the choice. Entries are
// matched by the text before their first "|", so "hw0|Speakers" is compared and set as "hw0". An
// entry without "|" is used whole.
void TMainForm::ChAudioOutClick() {
  TSelectOutputDeviceForm dialog(this);
  dialog.OutputDevicesLB->clear();
  const List entries(MardelPlayer1->GetAudioOutputDeviceEnum(true, "|"));
  for (int i = 0; entries && i < entries->Count(); ++i)
    dialog.OutputDevicesLB->addItem(Text(entries->Strings(i)));
  // Starts with nothing selected, so accepting the dialog without a choice changes nothing.
  dialog.OutputDevicesLB->setCurrentRow(-1);
  dialog.OutputDevicesLB->clearSelection();
  const QString current = MardelPlayer1->LastAudioOutputDeviceId();
  // An empty identifier means there is no device to mark, so the search is skipped.
  for (int i = 0; !current.isEmpty() && i < dialog.OutputDevicesLB->count(); ++i) {
    if (Identifier(dialog.OutputDevicesLB->item(i)->text()) == current) {
      dialog.OutputDevicesLB->setCurrentRow(i);
      break;
    }
  }
  if (dialog.exec() != QDialog::Accepted) return;
  // The selection is read from the dialog, so a preselected device that the user leaves alone is
  // set again.
  const QList<QListWidgetItem*> selected = dialog.OutputDevicesLB->selectedItems();
  if (selected.isEmpty()) return;
  const QString id = Identifier(selected.first()->text());
  AddLog("Change Audio Device: " + id);
  MardelPlayer1->SetAudioOutputDeviceId(id);
}

void TMainForm::GetAudioTrackListBtnClick() {
  AddLog("GetAudioTrackList");
  const List tracks(MardelPlayer1->GetAudioTrackList());
  // Each entry carries its track number in Objects and its name in Strings.
  for (int i = 0; tracks && i < tracks->Count(); ++i)
    AddLog(QString("  %1 - %2").arg(tracks->Objects(i)).arg(Text(tracks->Strings(i))));
}

void TMainForm::GetAudioFilterListBtnClick() {
  AddLog("GetAudioFiltersList");
  const List filters(MardelPlayer1->GetAudioFilterList(0));
  for (int i = 0; filters && i < filters->Count(); ++i)
    AddLog("  audio filter: " + Text(filters->Strings(i)));
}

void TMainForm::VideoAdjustBtnClick() {
  TVideoAdjustForm dialog(this);
  dialog.exec();
}

void TMainForm::GetASpectRatioClick() {
  Message("Aspect ratio = " + Text(MardelPlayer1->GetAspectRatio()));
}

void TMainForm::SetAsp11Click() { MardelPlayer1->SetAspectRatio("1:1"); }
void TMainForm::SetAsp43Click() { MardelPlayer1->SetAspectRatio("4:3"); }

void TMainForm::GetVolumeClick() {
  Message(QString("Volume level = %1").arg(MardelPlayer1->GetVolume()));
}

void TMainForm::SetVolumeUp10Click() { MardelPlayer1->SetVolume(MardelPlayer1->GetVolume() + 10); }
void TMainForm::SetVolumeDo10Click() { MardelPlayer1->SetVolume(MardelPlayer1->GetVolume() - 10); }

void TMainForm::GetPlayRateBtnClick() {
  Message(QString("Play rate = %1").arg(MardelPlayer1->GetPlayRate()));
}

void TMainForm::SetPlayRate2xBtnClick() {
  // An empty result leaves the rate alone: 200 goes to 400, but 250 would give 500 and is not set.
  if (const auto rate = DoubledPlayRate(MardelPlayer1->GetPlayRate()))
    MardelPlayer1->SetPlayRate(*rate);
}

void TMainForm::SetPlayRateHalfBtnClick() {
  // 50 goes to 25, but 49 would give 24 and is not set.
  if (const auto rate = HalvedPlayRate(MardelPlayer1->GetPlayRate()))
    MardelPlayer1->SetPlayRate(*rate);
}

// Shows the video full screen by moving its native window into a borderless form. The steps depend
// on their order: save the bounds, create the form's native window, enlarge the player, move the
// video window across, then run the form. When the form closes, OnClosing moves the window home
// and the saved bounds are restored.
void TMainForm::FullScreenYesBtnClick() {
  Message("Press any key, to leave full screen mode");
  const QRect saved = MardelPlayer1->geometry();

  TFullScreenForm form(this);
  // The primary screen stands in when the window has no screen of its own.
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  form.setGeometry(screen->geometry());
  // Asking for winId creates the native window now, before the form is shown, so there is a handle
  // to move the video into.
  const auto formWindow = static_cast<Mardel::Platform::WindowHandle>(form.winId());

  // Only the native window libvlc draws into moves: the player stays a child of PL, so Qt
  // keeps that window and libvlc goes on drawing into it. Qt keeps placing it relative to
  // its native parent, from which the player now starts at the origin.
  QWidget* videoWindow = MardelPlayer1->VideoWindow();
  // Without a video window or a native parent nothing is moved, and the player is merely resized
  // while the form is open.
  QWidget* nativeParent = videoWindow != nullptr ? videoWindow->nativeParentWidget() : nullptr;
  MardelPlayer1->SetBounds(0, 0, form.width(), form.height());
  if (nativeParent != nullptr) {
    const auto video = static_cast<Mardel::Platform::WindowHandle>(videoWindow->winId());
    const auto home = static_cast<Mardel::Platform::WindowHandle>(nativeParent->winId());
    // Measured after SetBounds, so it is the offset in the enlarged layout. The callback holds its
    // own copies of the offset and both handles.
    const QPoint at = videoWindow->mapTo(nativeParent, QPoint(0, 0));
    // Back home before the form goes: closing it would take its child windows with it.
    if (ReparentNativeWindow(video, formWindow, at.x(), at.y()))
      form.OnClosing = [video, home, at] { ReparentNativeWindow(video, home, at.x(), at.y()); };
  }
  // Blocks until a key closes the form. By the time it returns, done has already run OnClosing, so
  // the bounds below apply to a window that is back home.
  form.exec();
  MardelPlayer1->SetBounds(saved.x(), saved.y(), saved.width(), saved.height());
}

void TMainForm::GetAudioChannelClick() {
  Message(Text(ChannelName(MardelPlayer1->GetAudioChannel())));
}

// These numbers match the table in ChannelName, where 3 is "Left", 4 is "Right" and 1 is "Stereo".
void TMainForm::SetAudioChannelLeftClick() { MardelPlayer1->SetAudioChannel(3); }
void TMainForm::SetAudioChannelRightClick() { MardelPlayer1->SetAudioChannel(4); }
void TMainForm::SetAudioChannelStereoClick() { MardelPlayer1->SetAudioChannel(1); }

void TMainForm::SetEqualizerBtnClick() {
  // Kept until the end of the method, because the chosen preset's number is read from this list
  // after the dialog has closed.
  const List presets(MardelPlayer1->GetEqualizerPresetList());
  TSetEqualizerPresetForm dialog(this);
  dialog.Vlc = MardelPlayer1->GetVlcInstance();
  for (int i = 0; presets && i < presets->Count(); ++i) {
    auto* item = new QListWidgetItem(Text(presets->Strings(i)));
    // The preset's number travels with its item, so code in the dialog can find it without this
    // list.
    item->setData(Qt::UserRole, presets->Objects(i));
    dialog.PresetListLB->addItem(item);
  }
  if (dialog.exec() != QDialog::Accepted) return;
  const int row = dialog.PresetListLB->currentRow();
  // The row doubles as an index into presets, which holds only while the dialog keeps the items in
  // the order they were added. The tests cover no selection, a missing list and a row past its
  // end.
  if (row < 0 || dialog.PresetListLB->selectedItems().isEmpty() || !presets ||
      row >= presets->Count())
    return;
  // The player gets the number stored with the preset, not the row.
  MardelPlayer1->SetEqualizerPreset(static_cast<std::uint32_t>(presets->Objects(row)));
}

void TMainForm::GetEqPreListBtnClick() {
  AddLog("GetEqualizerPresetList");
  {
    // The inner block frees the preset list before the bands are queried.
    const List presets(MardelPlayer1->GetEqualizerPresetList());
    for (int i = 0; presets && i < presets->Count(); ++i)
      AddLog(QString("  %1 - %2")
                 .arg(static_cast<std::uint16_t>(presets->Objects(i)))
                 .arg(Text(presets->Strings(i))));
  }
  const std::uint16_t n = MardelPlayer1->GetEqualizerBandCount();
  AddLog(QString("GetEqualizerBandCount = %1").arg(n));
  AddLog("GetEqualizerBandFrequency");
  // Frequencies are logged as whole numbers with halves going to even: 31.25 appears as 31 and
  // 62.5 as 62.
  for (std::uint16_t i = 0; i < n; ++i)
    AddLog(QString("  %1 - %2")
               .arg(i)
               .arg(RoundHalfEven(MardelPlayer1->GetEqualizerBandFrequency(i))));
}

void TMainForm::GetVideoFilterListBtnClick() {
  AddLog("GetVideoFiltersList");
  const List filters(MardelPlayer1->GetVideoFilterList(0));
  // As in the other list buttons, a null list ends the loop at once and leaves the heading alone
  // in the log.
  for (int i = 0; filters && i < filters->Count(); ++i)
    AddLog("  video filter: " + Text(filters->Strings(i)));
}

}  // namespace MardelPlayerDemo
