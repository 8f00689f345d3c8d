/*
 * Keeps log lines in a vector and shows them in a list that follows the newest one. Append and
 * Clear tell attached views about each change, while SelectLast has to be called separately. It
 * only queues the scroll, so a burst of lines costs one.
 */
#include "apps/player_demo/LogList.h"

#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTimer>

namespace MardelPlayerDemo {

int TLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant TLogModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= Count()) return {};
  return Line(index.row());
}

void TLogModel::Append(const QString& line) {
  const int row = Count();
  // The row is announced before the vector changes; views rely on this order to keep their indexes
  // valid.
  beginInsertRows({}, row, row);
  FLines.push_back(line);
  endInsertRows();
}

void TLogModel::Clear() {
  beginResetModel();
  FLines.clear();
  FLines.shrink_to_fit();
  endResetModel();
}

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  FixedHeightDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), FHeight(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), FHeight};
  }

 private:
  int FHeight;
};

}  // namespace

TLogView::TLogView(QWidget* parent, int itemHeight) : QListView(parent) {
  setUniformItemSizes(true);
  // setItemDelegate does not take ownership, so the view is made the delegate's parent.
  setItemDelegate(new FixedHeightDelegate(this, itemHeight));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TLogView::SelectLast() {
  const int rows = model()->rowCount();
  if (rows == 0) return;
  if (FScrollPending) return;
  FScrollPending = true;
  // With this as context, the call is dropped if the view is destroyed first.
  QTimer::singleShot(0, this, [this] { ScrollToCurrent(); });
}

void TLogView::ScrollToCurrent() {
  FScrollPending = false;
  // Counted again, because the list may have been cleared since the scroll was queued.
  const int rows = model()->rowCount();
  if (rows == 0) return;
  const QModelIndex last = model()->index(rows - 1, 0);
  selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect);
  scrollTo(last);
}

}  // namespace MardelPlayerDemo
