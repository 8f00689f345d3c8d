// TMainForm: the main window of MardelPlayerDemo.
#pragma once

#include <mardel/MardelPlayerUnit.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <mutex>

#include "apps/player_demo/LogList.h"

namespace MardelPlayerDemo {

class TMainForm : public QWidget {
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // --- Components ------------------------------------------------------------------------
  QWidget* PR = nullptr;
  QWidget* PL = nullptr;
  QLabel* MrlLab = nullptr;
  QLineEdit* MrlEdit = nullptr;
  QPushButton* BtnSelect = nullptr;
  Mardel::TMardelPlayer* MardelPlayer1 = nullptr;
  QFrame* ProgPanel = nullptr;
  QSlider* ProgBar = nullptr;
  QLabel* ProgLabel1 = nullptr;
  QLabel* ProgLabel2 = nullptr;
  TLogView* LB = nullptr;
  TLogModel* LogLines = nullptr;
  QMenu* PopupMenu = nullptr;
  QMenu* LbPopupMenu = nullptr;
  QAction* LbPmClear = nullptr;
  QAction* LnPmSaveAs = nullptr;

  // The change handler of ProgBar; empty while detached.
  std::function<void()> ProgBarOnChange;

  // How messages reach the user: an information box with one OK, or an error box. Tests
  // replace it to read the texts.
  std::function<void(const QString& text, bool error)> ShowMessage;

  // --- Window operations -----------------------------------------------------------------
  void FormCreate();
  void ArrangeControls();
  void BtnSelectClick();

  // --- Log and progress -------------------------------------------------------------------
  void AddLog(const QString& text);
  void LbPmClearClick();
  void LnPmSaveAsClick();
  // Writes every line with CR LF to the file, replacing it; the reason on failure.
  bool SaveLogTo(const QString& fileName, QString& error);
  void ProgBarChange();
  void AttachSeek();
  void DetachSeek();
  // The text the last volume change logged.
  const QString& LastVolumeText() const { return FLastVolumeText; }

  // --- Buttons ----------------------------------------------------------------------------
  void PlayClick();
  void PauseClick();
  void ResumeClick();
  void GetWidthClick();
  void GetHeightBtnClick();
  void GetStateClick();
  void GetPosLenClick();
  void Scale10Click();
  void ScaleFitClick();
  void SnapShotClick();
  void NextFrameClick();
  void DeInterlaceBtnClick();
  void GetAudioOutListBtnClick();
  void GetAudioOutDevEnumBtnClick();
  void ChAudioOutClick();
  void GetAudioTrackListBtnClick();
  void GetAudioFilterListBtnClick();
  void VideoAdjustBtnClick();
  void GetASpectRatioClick();
  void SetAsp11Click();
  void SetAsp43Click();
  void GetVolumeClick();
  void SetVolumeUp10Click();
  void SetVolumeDo10Click();
  void GetPlayRateBtnClick();
  void SetPlayRate2xBtnClick();
  void SetPlayRateHalfBtnClick();
  void FullScreenYesBtnClick();
  void GetAudioChannelClick();
  void SetAudioChannelLeftClick();
  void SetAudioChannelRightClick();
  void SetAudioChannelStereoClick();
  void SetEqualizerBtnClick();
  void GetEqPreListBtnClick();
  void GetVideoFilterListBtnClick();

  QPushButton* Button(const char* name) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void CreateComponents();
  void CreateButtons();
  void CreateProgressPanel();
  void WirePlayerEvents();
  void DockPanels();
  void DockProgressControls();
  void Message(const QString& text) { ShowMessage(text, false); }
  void LogNumberLine(const char* prefix, double value);
  void SetBarSilently(bool maximum, std::int64_t time);

  std::mutex FLogLock;
  std::uint32_t FLogStartTick = 0;
  QString FLastVolumeText;
  bool FFrameFitted = false;
};

// The main window, as the dialogs reach it.
TMainForm* MainForm();

}  // namespace MardelPlayerDemo
