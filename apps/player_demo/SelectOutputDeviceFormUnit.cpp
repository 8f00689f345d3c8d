/*
 * Shows a fixed-size dialog with a list of devices, drawing only the part of an entry after its
 * first bar while the item keeps the full text. OK and a left double click both accept the dialog
 * when an entry is selected; OK without a selection rejects it. An event filter on the list's
 * viewport supplies the double clicks and shields the selection from presses beside the entries.
 */
#include "apps/player_demo/SelectOutputDeviceFormUnit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "apps/player_demo/DemoFont.h"

namespace MardelPlayerDemo {

// Only the first bar splits: "a|b|c" gives "b|c", "a|" gives an empty text, and an entry without a
// bar is shown whole.
QString DeviceEntryText(const QString& entry) {
  const qsizetype bar = entry.indexOf('|');
  return bar < 0 ? entry : entry.mid(bar + 1);
}

namespace {

// OutputDevicesLBDrawItem: the list's background, then the description at left + 2, top + 1.
class DeviceEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette& palette = option.palette;
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter->setFont(option.font);
    const QRect text = option.rect.adjusted(2, 1, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      DeviceEntryText(index.data(Qt::DisplayRole).toString()));
  }
  // The height is fixed at 16, which also meets the promise of equal rows made by
  // setUniformItemSizes.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
  }
};

}  // namespace

TSelectOutputDeviceForm::TSelectOutputDeviceForm(QWidget* owner) : QDialog(owner) {
  setObjectName("SelectOutputDeviceForm");
  setWindowTitle("Select output device");
  setFont(DemoFont());
  setFixedSize(395, 242);

  OutputDevicesLB = new QListWidget(this);
  OutputDevicesLB->setObjectName("OutputDevicesLB");
  OutputDevicesLB->setGeometry(12, 27, 285, 198);
  // setItemDelegate does not take ownership, so the list is made the delegate's parent to delete
  // it.
  OutputDevicesLB->setItemDelegate(new DeviceEntryDelegate(OutputDevicesLB));
  OutputDevicesLB->setUniformItemSizes(true);
  OutputDevicesLabel = new QLabel("Output devices:", this);
  OutputDevicesLabel->move(12, 8);
  OutputDevicesLabel->setBuddy(OutputDevicesLB);

  OkBtn = new QPushButton("OK", this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setGeometry(310, 28, 75, 25);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(310, 59, 75, 25);
  // Otherwise Cancel would become the default button when it gets the focus, and Enter would press
  // it instead of OK.
  CancelBtn->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // A double click anywhere on the list, also below its entries, reaches the handler.
  OutputDevicesLB->viewport()->installEventFilter(this);
}

// A press below the entries keeps the selection, as a double click there needs it.
bool TSelectOutputDeviceForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched != OutputDevicesLB->viewport()) return QDialog::eventFilter(watched, e);
  const bool press = e->type() == QEvent::MouseButtonPress;
  const bool doubleClick = e->type() == QEvent::MouseButtonDblClick;
  if (!press && !doubleClick) return false;
  const auto* mouse = static_cast<QMouseEvent*>(e);
  const bool onEntry = OutputDevicesLB->indexAt(mouse->position().toPoint()).isValid();
  if (doubleClick && mouse->button() == Qt::LeftButton) OutputDevicesLBDblClick();
  // Returning true keeps the event from the list, which would clear the selection on a press
  // beside the entries. On an entry the list handles it as usual.
  return !onEntry;
}

void TSelectOutputDeviceForm::OkBtnClick() {
  if (OutputDevicesLB->selectedItems().isEmpty())
    reject();
  else
    accept();
}

void TSelectOutputDeviceForm::OutputDevicesLBDblClick() {
  // With nothing selected a double click does nothing, whereas OK closes the dialog as rejected.
  if (!OutputDevicesLB->selectedItems().isEmpty()) accept();
}

// Escape does not close this dialog.
void TSelectOutputDeviceForm::keyPressEvent(QKeyEvent* e) {
  // QDialog's own handler would reject the dialog on Escape, so the key is marked as handled and
  // not passed on.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace MardelPlayerDemo
