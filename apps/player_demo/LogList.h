// The log list of the player demo: a model of lines and the list view that shows them.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <vector>

namespace MardelPlayerDemo {

// The lines in order; appending is cheap however long the list grows.
class TLogModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  int Count() const { return static_cast<int>(FLines.size()); }
  const QString& Line(int row) const { return FLines[static_cast<std::size_t>(row)]; }
  const std::vector<QString>& Lines() const { return FLines; }
  void Append(const QString& line);
  void Clear();

 private:
  std::vector<QString> FLines;
};

// A list view with rows of one fixed height.
class TLogView : public QListView {
 public:
  TLogView(QWidget* parent, int itemHeight);
  // Makes the last row the current and only selected one and scrolls to it, once the event
  // loop runs again, before anything is painted: selecting lays the whole list out, which
  // for every added row would make adding rows cost more the longer the list grows.
  void SelectLast();

 private:
  void ScrollToCurrent();
  bool FScrollPending = false;
};

}  // namespace MardelPlayerDemo
