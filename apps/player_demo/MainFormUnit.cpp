// The main window: its components, layout, log and progress panel.
#include "apps/player_demo/MainFormUnit.h"

#include <mardel/Clock.h>
#include <mardel/MardelUnit.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScreen>
#include <array>

#include "apps/player_demo/DemoFont.h"
#include "apps/player_demo/LogText.h"

namespace MardelPlayerDemo {

namespace {

// Set by the first form constructed and cleared only by that form's destructor; a second form does
// not take its place.
TMainForm* TheMainForm = nullptr;

// These are outer sizes, frame included; showEvent subtracts the frame once it is known.
constexpr int kOuterWidth = 543;
constexpr int kOuterHeight = 575;
constexpr int kMinimumWidth = 435;
constexpr int kMinimumHeight = 455;
// Room for both button columns: the second starts at 96 and is 75 wide, so it ends at 171, and 8
// pixels of margin make 179.
constexpr int kButtonPanelWidth = 179;
constexpr int kLogItemHeight = 13;

// One button of the right panel. The name becomes the object name that Button() searches for, and
// the handler is called on the form that created the button.
struct ButtonSpec {
  const char* name;
  const char* caption;
  int column;  // 0 at x 8, 1 at x 96
  int y;
  void (TMainForm::*handler)();
};

// The size must match the rows. Too many rows do not compile, but too few leave zeroed entries at
// the end, from which CreateButtons would make buttons with a null handler.
const std::array<ButtonSpec, 35> kButtons = {{
    {"PlayBtn", "Play", 0, 10, &TMainForm::PlayClick},
    {"PauseBtn", "Pause", 0, 41, &TMainForm::PauseClick},
    {"ResumeBtn", "Resume", 0, 70, &TMainForm::ResumeClick},
    {"GetWidthBtn", "Get width", 0, 99, &TMainForm::GetWidthClick},
    {"GetHeightBtn", "Get height", 0, 128, &TMainForm::GetHeightBtnClick},
    {"GetStateBtn", "Get state", 0, 157, &TMainForm::GetStateClick},
    {"GetPosLenBtn", "Get pos, len", 0, 184, &TMainForm::GetPosLenClick},
    {"Scale10Btn", "Scale -10%", 0, 215, &TMainForm::Scale10Click},
    {"ScaleFitBtn", "ScaleFit", 0, 244, &TMainForm::ScaleFitClick},
    {"SnapShotBtn", "SnapShot", 0, 273, &TMainForm::SnapShotClick},
    {"NextFrameBtn", "Next Frame", 0, 304, &TMainForm::NextFrameClick},
    {"DeInterlaceBtn", "DeInterlace", 0, 335, &TMainForm::DeInterlaceBtnClick},
    {"GetAudioOutListBtn", "AudioOutList", 0, 366, &TMainForm::GetAudioOutListBtnClick},
    {"GetAudioOutDevEnumBtn", "AOutDevEnum", 0, 397, &TMainForm::GetAudioOutDevEnumBtnClick},
    {"ChAudioOut", "Ch Audio Out", 0, 428, &TMainForm::ChAudioOutClick},
    {"GetAudioTrackListBtn", "AudioTrackList", 0, 459, &TMainForm::GetAudioTrackListBtnClick},
    {"GetAudioFilterListBtn", "AudioFilterList", 0, 490, &TMainForm::GetAudioFilterListBtnClick},
    {"VideoAdjustBtn", "Video Adjust", 0, 521, &TMainForm::VideoAdjustBtnClick},
    {"GetASpectRatioBtn", "Get Aspect", 1, 10, &TMainForm::GetASpectRatioClick},
    {"SetAsp11Btn", "Set asp 1:1", 1, 41, &TMainForm::SetAsp11Click},
    {"SetAsp43Btn", "Set asp 4:3", 1, 70, &TMainForm::SetAsp43Click},
    {"GetVolume", "Get Volume", 1, 99, &TMainForm::GetVolumeClick},
    {"SetVolumeUp10", "Volume +10", 1, 128, &TMainForm::SetVolumeUp10Click},
    {"SetVolumeDo10", "Volume -10", 1, 157, &TMainForm::SetVolumeDo10Click},
    {"GetPlayRateBtn", "Get Play Rate", 1, 186, &TMainForm::GetPlayRateBtnClick},
    {"SetPlayRate2xBtn", "Play Rate 2x", 1, 215, &TMainForm::SetPlayRate2xBtnClick},
    {"SetPlayRateHalfBtn", "Play Rate 1/2", 1, 244, &TMainForm::SetPlayRateHalfBtnClick},
    {"FullScreenYesBtn", "FullScreen", 1, 273, &TMainForm::FullScreenYesBtnClick},
    {"GetAudioChannel", "Get Audio Ch", 1, 304, &TMainForm::GetAudioChannelClick},
    {"SetAudioChannelLeft", "Set Audio C L", 1, 335, &TMainForm::SetAudioChannelLeftClick},
    {"SetAudioChannelRight", "Set Audio C R", 1, 366, &TMainForm::SetAudioChannelRightClick},
    {"SetAudioChannelStereo", "Set Audio C S", 1, 397, &TMainForm::SetAudioChannelStereoClick},
    {"SetEqualizerBtn", "Set Equalizer", 1, 428, &TMainForm::SetEqualizerBtnClick},
    {"GetEqPreListBtn", "EqalizerPreList", 1, 459, &TMainForm::GetEqPreListBtnClick},
    {"GetVideoFilterListBtn", "VideoFilterList", 1, 490, &TMainForm::GetVideoFilterListBtnClick},
}};

const QString kDefaultMrl = QStringLiteral("../../_testFiles/Maximize.mp4");

// Hands the widget back with its own type, so creating, naming and storing it fit in one
// statement.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TMainForm* MainForm() { return TheMainForm; }

// The size is set before the components are created because DockPanels and ArrangeControls read
// width() and height(). Qt holds back the resize event of a hidden widget until it is shown, so
// resizeEvent does not meet null components here.
TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
  if (TheMainForm == nullptr) TheMainForm = this;
  setObjectName("MainForm");
  setWindowTitle("MardelPlayerDemo");
  setFont(DemoFont());
  resize(kOuterWidth, kOuterHeight);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // exec() blocks the caller but runs an event loop, so other handlers can run while the box is
  // open. Do not call this with FLogLock held.
  ShowMessage = [this](const QString& text, bool error) {
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    QApplication::applicationName(), text, QMessageBox::Ok, this);
    box.exec();
  };
  CreateComponents();
  FormCreate();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// The child widgets are deleted later, by QWidget's destructor, so a handler called while the
// player is being deleted still finds the log and the labels.
TMainForm::~TMainForm() {
  // The player goes first, while the window it draws into still exists.
  delete MardelPlayer1;
  MardelPlayer1 = nullptr;
  if (TheMainForm == this) TheMainForm = nullptr;
}

// The order matters: the two panels are the parents of what follows and must both exist for
// DockPanels. The fixed positions are starting values; ArrangeControls replaces those that depend
// on the window's size.
void TMainForm::CreateComponents() {
  PR = Named(new QWidget(this), "PR");
  PL = Named(new QWidget(this), "PL");
  DockPanels();

  MrlLab = Named(new QLabel("MRL to play:", PL), "MrlLab");
  MrlLab->move(8, 4);
  MrlLab->adjustSize();
  MrlEdit = Named(new QLineEdit(PL), "MrlEdit");
  MrlEdit->setGeometry(8, 20, 320, 21);
  MrlLab->setBuddy(MrlEdit);
  BtnSelect = Named(new QPushButton("Select", PL), "BtnSelect");
  BtnSelect->setGeometry(276, 21, 51, 19);
  connect(BtnSelect, &QPushButton::clicked, this, [this] { BtnSelectClick(); });

  MardelPlayer1 = Named(new Mardel::TMardelPlayer(PL), "MardelPlayer1");
  MardelPlayer1->SetBounds(8, 45, 320, 202);
  // aoWaveOut names a Windows module; here libvlc picks the system's own output.
  MardelPlayer1->SetAudioOutput(Mardel::aoDefault);
  MardelPlayer1->SetSnapShotFmt("png");
  MardelPlayer1->SetMouseEventsHandler(Mardel::mehComponent);
  WirePlayerEvents();

  CreateProgressPanel();

  LB = Named(new TLogView(PL, kLogItemHeight), "LB");
  // AddLog uses LogLines and LB without a null check, so nothing may be logged before this point.
  LogLines = new TLogModel(LB);
  LB->setModel(LogLines);
  LB->setGeometry(9, 309, 320, 176);
  LB->setContextMenuPolicy(Qt::CustomContextMenu);
  LbPopupMenu = Named(new QMenu(this), "LbPopupMenu");
  LbPmClear = LbPopupMenu->addAction("Clear", this, [this] { LbPmClearClick(); });
  LbPmClear->setObjectName("LbPmClear");
  LnPmSaveAs = LbPopupMenu->addAction("Save as", this, [this] { LnPmSaveAsClick(); });
  LnPmSaveAs->setObjectName("LnPmSaveAs");
  // A scroll area reports this position in its viewport's coordinates, so it is mapped through the
  // viewport and not through LB.
  connect(LB, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { LbPopupMenu->popup(LB->viewport()->mapToGlobal(at)); });

  PopupMenu = Named(new QMenu(this), "PopupMenu");
  for (const char* caption : {"a", "b", "c", "d"}) PopupMenu->addAction(caption);

  CreateButtons();
}

void TMainForm::CreateButtons() {
  for (const ButtonSpec& entry : kButtons) {
    QPushButton* button = Named(new QPushButton(entry.caption, PR), entry.name);
    button->setGeometry(entry.column == 0 ? 8 : 96, entry.y, 75, 25);
    const auto handler = entry.handler;
    // The member pointer is captured by value and called on this form, so one lambda serves the
    // whole table.
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  }
}

// Searches under PR only, so BtnSelect is not found this way; an unknown name gives null.
QPushButton* TMainForm::Button(const char* name) const {
  return PR->findChild<QPushButton*>(QString::fromLatin1(name));
}

void TMainForm::CreateProgressPanel() {
  ProgPanel = Named(new QFrame(PL), "ProgPanel");
  ProgPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  ProgPanel->setGeometry(8, 252, 320, 46);
  ProgBar = Named(new QSlider(Qt::Horizontal, ProgPanel), "ProgBar");
  // A starting range, until the first length event sets the real maximum.
  ProgBar->setRange(0, 10);
  ProgBar->setTickPosition(QSlider::NoTicks);
  ProgLabel1 = Named(new QLabel("00:00:00", ProgPanel), "ProgLabel1");
  ProgLabel2 = Named(new QLabel("00:00:00", ProgPanel), "ProgLabel2");
  ProgLabel2->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // The signal goes through the replaceable function and not straight to ProgBarChange, so seeking
  // can be switched off by emptying it while the connection stays.
  connect(ProgBar, &QSlider::valueChanged, this, [this] {
    if (ProgBarOnChange) ProgBarOnChange();
  });
  AttachSeek();
}

void TMainForm::FormCreate() {
  MrlEdit->setText(kDefaultMrl);
  ArrangeControls();
}

void TMainForm::DockPanels() {
  PR->setGeometry(width() - kButtonPanelWidth, 0, kButtonPanelWidth, height());
  PL->setGeometry(0, 0, width() - kButtonPanelWidth, height());
}

// Lays the left panel out from the bottom up: the log 8 pixels above the lower edge, the progress
// panel 8 above the log, and the player in the height that is left. Each step reads geometry set
// by an earlier one, so the order must stay.
void TMainForm::ArrangeControls() {
  const int clientHeight = height();
  MrlEdit->resize(PR->x() - 16, MrlEdit->height());
  LB->resize(MrlEdit->width(), LB->height());
  LB->move(LB->x(), clientHeight - LB->height() - 8);
  ProgPanel->move(ProgPanel->x(), LB->y() - ProgPanel->height() - 8);
  ProgPanel->resize(LB->width(), ProgPanel->height());
  // At a height of 575 the log starts at 575 - 176 - 8 = 391, and the player gets 391 - 20 - 21 -
  // 46 - 24 = 280. From y 45 it ends at 325, 12 pixels above the progress panel at 337.
  const int playerHeight = LB->y() - MrlEdit->y() - MrlEdit->height() - ProgPanel->height() - 24;
  MardelPlayer1->SetBounds(MardelPlayer1->x(), MardelPlayer1->y(), LB->width(), playerHeight);
  // The button lies over the right end of the edit, one pixel inside its border. It is visible
  // there because it was created after the edit and so is stacked above it.
  BtnSelect->setGeometry(MrlEdit->x() + MrlEdit->width() - BtnSelect->width() - 1, MrlEdit->y() + 1,
                         BtnSelect->width(), MrlEdit->height() - 2);
  DockProgressControls();
}

void TMainForm::DockProgressControls() {
  // The bar is docked to the top of the panel, the labels left and right under it.
  const QRect inside = ProgPanel->contentsRect();
  ProgBar->setGeometry(inside.x(), inside.y(), inside.width(), 24);
  // A label outside a layout does not grow with its text, so a longer time would be cut off
  // without this.
  ProgLabel1->adjustSize();
  ProgLabel1->move(inside.x(), inside.y() + 24);
  ProgLabel2->adjustSize();
  // QRect::right() is x + width - 1, hence the + 1 to bring the label flush with the inner edge.
  ProgLabel2->move(inside.right() + 1 - ProgLabel2->width(), inside.y() + 24);
}

// The panels go first, because ArrangeControls takes the width of the left side from PR's new
// position.
void TMainForm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  DockPanels();
  ArrangeControls();
}

void TMainForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The fitting is done once, so hiding and showing the window again keeps the size the user gave
  // it.
  if (FFrameFitted) return;
  FFrameFitted = true;
  // The sizes are outer sizes: take a window manager's frame off the client area.
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() > 0 || frame.height() > 0) {
    setMinimumSize(kMinimumWidth - frame.width(), kMinimumHeight - frame.height());
    resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
  }
}

// Qt passes a press that a child does not accept up to its parent, so a click on an empty part of
// a panel is logged here as well, in the form's coordinates.
void TMainForm::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  AddLog(QString("FormMouseDown(%1, %2)").arg(at.x()).arg(at.y()));
}

void TMainForm::contextMenuEvent(QContextMenuEvent* e) { PopupMenu->popup(e->globalPos()); }

void TMainForm::BtnSelectClick() {
  QFileDialog dialog(this);
  dialog.setObjectName("OpenDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilter("All files (*)");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setSizeGripEnabled(true);
  // Cancelling leaves the MRL as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  MrlEdit->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

// --- Log --------------------------------------------------------------------------------

void TMainForm::AddLog(const QString& text) {
  // The lock covers the line list and the start tick together. It is not recursive, so code that
  // holds it must not call AddLog.
  std::lock_guard<std::mutex> lock(FLogLock);
  // The first line in an empty log restarts the clock, so after a clear the times count from the
  // next line and LbPmClearClick need not touch the start tick.
  if (LogLines->Count() == 0) FLogStartTick = Mardel::Platform::TickCount();
  const std::uint32_t elapsed = ElapsedTicks(FLogStartTick, Mardel::Platform::TickCount());
  LogLines->Append(QString::number(elapsed) + QLatin1String(" ms  ") + text);
  LB->SelectLast();
}

void TMainForm::LbPmClearClick() {
  std::lock_guard<std::mutex> lock(FLogLock);
  LogLines->Clear();
}

void TMainForm::LnPmSaveAsClick() {
  QFileDialog dialog(this);
  dialog.setObjectName("SaveDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("txt");
  dialog.selectFile("MardelDemo.txt");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString error;
  // The box comes after the lock is left: its message loop keeps logging.
  if (!SaveLogTo(dialog.selectedFiles().first(), error)) ShowMessage(error, true);
}

// Takes the lock for the whole save, so the lines cannot change while they are walked; the caller
// must not hold it. The error text is set only when the result is false.
bool TMainForm::SaveLogTo(const QString& fileName, QString& error) {
  std::lock_guard<std::mutex> lock(FLogLock);
  // Written beside the file and then put in its place, so a failure keeps the old file.
  QSaveFile file(fileName);
  // Lets the save work in a directory where no new file can be made: QSaveFile then writes
  // straight into the target, and the old contents are kept only in the normal mode.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QString("Cannot create file \"%1\". %2")
                .arg(QDir::toNativeSeparators(fileName), file.errorString());
    return false;
  }
  QByteArray chunk;
  // A short write counts as a failure. An empty chunk writes 0 of 0 bytes and succeeds, so an
  // empty log gives an empty file.
  const auto flush = [&] {
    const bool ok = file.write(chunk) == chunk.size();
    chunk.clear();
    return ok;
  };
  bool written = true;
  for (const QString& line : LogLines->Lines()) {
    chunk += line.toUtf8();
    chunk += "\r\n";
    // The shift binds before the comparison, so a chunk is written once it reaches 65536 bytes.
    // After a failure no further write is tried.
    if (chunk.size() >= 1 << 16) written = written && flush();
  }
  // The remainder must be written before commit, which puts the new file in place and is skipped
  // if anything failed earlier.
  written = written && flush() && file.commit();
  if (!written) {
    error = QString("Cannot write file \"%1\". %2")
                .arg(QDir::toNativeSeparators(fileName), file.errorString());
    // Called after errorString() has been read, since cancelling sets an error text of its own.
    file.cancelWriting();
  }
  return written;
}

// --- Progress ---------------------------------------------------------------------------

void TMainForm::ProgBarChange() {
  if (!MardelPlayer1->IsSeekable()) return;
  const int position = ProgBar->value();
  ProgLabel1->setText(QString::fromStdString(Mardel::FormatDuration("hh:mm:ss.ms", position)));
  DockProgressControls();
  MardelPlayer1->SetTime(position);
}

void TMainForm::AttachSeek() {
  ProgBarOnChange = [this] { ProgBarChange(); };
}

// While detached, the bar can still be moved, but the player does not follow.
void TMainForm::DetachSeek() { ProgBarOnChange = nullptr; }

// The slider emits valueChanged inside the call that changes it, so emptying the handler around
// that call is enough. The former handler is put back, not AttachSeek's, so a detached bar stays
// detached.
void TMainForm::SetBarSilently(bool maximum, std::int64_t time) {
  const std::function<void()> attached = ProgBarOnChange;
  ProgBarOnChange = nullptr;
  // The bar holds 32-bit values: the time's low 32 bits.
  const int value = static_cast<int>(static_cast<std::uint32_t>(time));
  // Both calls can change the value: with the bar at 5000, a maximum of 3000 pulls it down to
  // 3000. setValue in turn is limited to the current range.
  if (maximum)
    ProgBar->setMaximum(value);
  else
    ProgBar->setValue(value);
  ProgBarOnChange = attached;
}

}  // namespace MardelPlayerDemo
