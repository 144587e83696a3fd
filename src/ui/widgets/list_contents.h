#pragma once

#include <QAbstractListModel>
#include <QString>

namespace mobloc {

// What a ListBox shows: a read-only list of texts that answers each text when it is asked
// for, without an object per row, and finds a text for FindListItem.
class ListContents : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // The text of `row`, which must lie within 0..rowCount() - 1.
  virtual QString TextAt(int row) const = 0;

  // The first row whose text equals `text` case-folded (as FindListItem's exact search
  // compares), or -1.
  virtual int FindExact(const QString& text) = 0;

  // Leaves no rows.
  virtual void Clear() = 0;

  // The text for the display and edit roles (a drop-down reads the latter); nothing else.
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
};

}  // namespace mobloc
