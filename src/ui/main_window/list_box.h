#pragma once

#include <QListWidget>

namespace mobloc {

// A list box that stays without a current item when it gets the keyboard focus.
// QAbstractItemView would make the first item current on focus-in, which changes the
// current row (and runs the list's selection handling) although the user chose nothing.
class ListBox : public QListWidget {
 public:
  explicit ListBox(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace mobloc
