// The open dialog's filter and the lists of the equalizer and output-device dialogs.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "DemoFormFixture.h"
#include "apps/player_demo/SelectOutputDeviceFormUnit.h"
#include "apps/player_demo/SetEqualizerPresetFormUnit.h"

namespace PlayerDemoTest {
namespace {

// The names the dialog's file model shows in the directory.
QStringList ShownNames(QFileSystemModel* model, const QString& directory) {
  // The model reads a directory in the background, so the result can be short or empty until its
  // rows have arrived; callers wait and ask again.
  QStringList names;
  const QModelIndex parent = model->index(directory);
  for (int row = 0; row < model->rowCount(parent); ++row)
    names << model->index(row, 0, parent).data().toString();
  // Sorted so that the result can be compared with a fixed list, whatever order the model has its
  // rows in.
  names.sort();
  return names;
}

// BtnSelectClick blocks while the modal dialog is open, so the timer's lambda does the work from
// inside the dialog's event loop. The checks run after the dialog has closed, on the values the
// lambda stored in the locals it captured by reference.
TEST_F(DemoForm, OpenDialogShowsFilesWithAndWithoutADot) {
  QTemporaryDir dir;
  for (const char* name : {"clip.mp4", "stream"})
    QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
  QStringList shown;
  QStringList filters;
  // Waits for the modal dialog to be up, whatever the dialog's construction does first.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    // The timer repeats every 20 ms; stopped here, it cannot start this lambda again during the
    // wait below.
    poll.stop();
    filters = dialog->nameFilters();
    dialog->setDirectory(dir.path());
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (model != nullptr) {
      Pump([&] { return ShownNames(model, dir.path()).size() >= 2; });
      // Read again after the wait, so that a wait that ran out still leaves the names found so far
      // for the failure message.
      shown = ShownNames(model, dir.path());
    }
    // Must be reached on every path that found the dialog, even without a model, or BtnSelectClick
    // would not return.
    dialog->reject();
  });
  poll.start();
  form->BtnSelectClick();
  EXPECT_EQ(filters, QStringList{"All files (*)"});
  EXPECT_EQ(shown, (QStringList{"clip.mp4", "stream"}));
}

// The height holds whatever the font's metrics; a larger font shows it on every machine.
TEST_F(DemoForm, EqualizerListsHaveThirteenPixelEntries) {
  TSetEqualizerPresetForm dialog(form.get());
  QFont large = dialog.font();
  large.setPixelSize(24);
  dialog.setFont(large);
  dialog.PresetListLB->addItems({"Flat", "Rock"});
  dialog.BandInfoLB->addItems({"PreAmp: 12", "Band no: 1, freq.: 60Hz, amp.:-4"});
  dialog.show();
  Pump([&] { return dialog.isVisible(); });
  for (QListWidget* list : {dialog.PresetListLB, dialog.BandInfoLB}) {
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 13) << list->objectName().toStdString();
    // The second entry starts where the first ends, so this also rules out spacing between rows.
    EXPECT_EQ(list->visualItemRect(list->item(1)).top(), 13) << list->objectName().toStdString();
  }
}

// A user's double click at the point: press, release, double click, release.
void DoubleClick(QWidget* target, QPoint at) {
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // Qt reports the buttons held after the event: a release names the left button as its cause
    // but has none held.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

TEST_F(DemoForm, OutputDeviceDoubleClickAnywhereOnTheListClosesWithASelection) {
  struct Case {
    const char* what;
    int selectedRow;  // -1: none
    QPoint at;        // in the list's viewport
    bool closes;
  };
  // The point at y 150 lies below the two 13 pixel rows, the one at y 8 inside the first. In the
  // last case nothing is selected beforehand: the press that opens the double click selects the
  // entry, which is then there for the double click to accept.
  const Case cases[] = {
      {"empty area, nothing selected", -1, {40, 150}, false},
      {"empty area, an entry selected", 0, {40, 150}, true},
      {"on an entry", -1, {40, 8}, true},
  };
  for (const Case& c : cases) {
    TSelectOutputDeviceForm dialog(form.get());
    dialog.OutputDevicesLB->addItems({"hw:0|First card", "hw:1|Second card"});
    dialog.show();
    Pump([&] { return dialog.isVisible(); });
    if (c.selectedRow >= 0) dialog.OutputDevicesLB->setCurrentRow(c.selectedRow);
    DoubleClick(dialog.OutputDevicesLB->viewport(), c.at);
    EXPECT_EQ(dialog.isVisible(), !c.closes) << c.what;
    // A dialog that is still open has the result Rejected too, so the visibility check above is
    // what tells open from cancelled.
    EXPECT_EQ(dialog.result(), c.closes ? QDialog::Accepted : QDialog::Rejected) << c.what;
  }
}

}  // namespace
}  // namespace PlayerDemoTest
