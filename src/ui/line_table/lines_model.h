#pragma once

#include "ui/line_table/line_columns.h"
#include "ui/line_table/line_filter.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace mobloc {

class LineNames;
class ScriptDocument;

// The data lines of the open script as a table, read from the document's store where it holds
// them: one row per line that the filter and the changed-only switch let through, in the order
// of the sort, with the columns of LineColumn. A cell's text is made when it is drawn; what the
// model keeps of its own is the rows' order, and, once a filter or a sort asks for them, the
// folded texts of each line's values (made once per line and change, in one string a line).
//
// The model follows the document: after every load, every change of lines and every save to
// its file it shows what the store holds then, with the same filter and sort, as a model reset.
// A line that does not split into exactly nine comma pieces has no values: its text stands in
// the map column, and the view spans it over the value columns.
class LinesModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Reads the lines of `document` and the names of `names`, which must outlive the model.
  LinesModel(const ScriptDocument& document, std::shared_ptr<const LineNames> names,
             QObject* parent = nullptr);
  ~LinesModel() override;

  // The filter box's text (see LineFilter).
  void SetFilter(const QString& query);
  // Only the lines that differ from their file (ScriptStore::IsChanged).
  void SetChangedOnly(bool on);
  bool ChangedOnly() const { return m_changedOnly; }

  // The number of data lines, shown or not.
  int Total() const;
  // The slot of the line in `row` (0 <= row < rowCount()), and the row of the line in `slot`
  // (-1 when it is not shown).
  int SlotAt(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
  int RowOf(int slot) const;
  // The slots of every row, in the rows' order.
  const std::vector<int>& ShownSlots() const { return m_rows; }
  // The rows whose lines do not split into nine pieces.
  const QList<int>& RowsWithoutValues() const { return m_rowsWithoutValues; }

  // While on, the folded texts that a filter or a sort reads are made ahead, a stretch of lines
  // at a time from the event loop, so that the first keystroke in the filter box finds them made.
  // The window turns it on while it is shown.
  void SetFoldAhead(bool on);
  // Whether every line's folded texts are made.
  bool AllFolded() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  // The folded values of one line, joined: each value starts at starts[k] and ends one before
  // starts[k + 1] (the separator between them).
  struct Folded {
    QString text;
    std::array<qsizetype, kValueColumnCount + 1> starts{};
    bool made = false;
  };
  const Folded& FoldedOf(int slot) const;
  // The folded cells of `slot` as the filter reads them; the numbers go into `digits`.
  LineFilter::Cells CellsOf(int slot, std::array<QString, 2>& digits) const;
  // The line's display texts of the value columns, kFirstValueColumn on; none for a line that
  // does not split into nine pieces.
  std::optional<std::array<QString, kValueColumnCount>> ValuesOf(const QString& line) const;
  QVariant DisplayOf(int slot, int column) const;

  // Works out the rows again from the store, the filter and the sort, as a model reset.
  void Rebuild();
  // The lines of the store from `first` to `last` have other texts.
  void Forget(int first, int last);
  void SortRows(std::vector<int>& rows) const;
  // Folds the next stretch of lines, and asks for the one after it while any is left.
  void FoldSome();
  // The lines have changed: folds ahead from `slot` on again.
  void FoldAgainFrom(int slot);

  const ScriptDocument& m_document;
  std::shared_ptr<const LineNames> m_names;
  const QStringList m_headings;
  LineFilter m_filter;
  bool m_changedOnly = false;
  int m_sortColumn = -1;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

  std::vector<int> m_rows;       // the slot of each row
  std::vector<int> m_rowOfSlot;  // the row of each data line, -1 when not shown
  QList<int> m_rowsWithoutValues;
  mutable std::vector<Folded> m_folded;  // one per data line, made when first asked for
  bool m_foldAhead = false;
  int m_foldNext = 0;  // every line before it is folded
  QTimer m_foldTimer;
};

}  // namespace mobloc
