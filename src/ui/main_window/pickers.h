#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace mobloc {

class ListBox;
class MapTable;
class MonsterTable;
struct ReferenceTables;

// The map and monster pickers: the lists and drop-downs that show the two reference tables,
// the searches that the map name and the monster ID boxes run, and the selections that keep
// the aligned lists of one table in step. Owns a share of the tables, which the lists share
// too.
//
// Every handler copies positions, never texts, between the aligned lists of one table.
// Setting a position or a text from code runs the control's Click or Change handling at
// once, nested, and only on a change; those two rules end every chain, so nothing here
// blocks signals or guards against re-entry. Each step reads the positions again, since a
// nested run may have moved them. A control that moves to no selection (-1) runs no Click
// handling: a failed search clears only the searched list and its label. The user's choice of
// the item a drop-down already shows runs the Click handling once that the choice of another
// item runs (after a failed search the drop-down still shows the previous choice, and choosing
// it selects it in the lists again).
class Pickers : public QObject {
  Q_OBJECT

 public:
  // The controls the pickers work with.
  struct Ui {
    QLineEdit* mapNameBox = nullptr;  // its Change runs the map search
    ListBox* mapList = nullptr;
    ListBox* pictureList = nullptr;
    QComboBox* mapCombo = nullptr;
    QLabel* mapSearchLabel = nullptr;
    QLineEdit* maxXBox = nullptr;  // the selected map's extent
    QLineEdit* maxYBox = nullptr;
    QLineEdit* monsterIdBox = nullptr;  // its Change runs the monster search
    ListBox* monsterIdList = nullptr;
    ListBox* monsterNameList = nullptr;
    QComboBox* monsterIdCombo = nullptr;
    QComboBox* monsterNameCombo = nullptr;
    QLabel* monsterSearchLabel = nullptr;
  };

  // Connects the controls of `ui`, which belong to `window`. The lists stay empty until Show().
  Pickers(const Ui& ui, QWidget* window);
  ~Pickers() override;

  // Fills the seven picker lists from `tables` in file order, leaving none of them selected
  // and running no handler. The exact-search indexes of the map and the monster ID list are
  // built on worker threads once the window has first been painted.
  void Show(ReferenceTables tables);

 signals:
  // The map list's Click wants the selected map shown: run `readSizes`, which writes its extent
  // into the MaxX and MaxY boxes (and may raise 6 or 9), then show the map of that extent, all
  // under one error trap.
  void mapDisplayWanted(const std::function<void()>& readSizes);

 private:
  // Change of the map name and of the monster ID box: the map and the monster search.
  void OnMapNameChanged();
  void OnMonsterIdChanged();
  // Click handling of the picker lists and drop-downs. Each copies the control's position
  // to its companions; a control without a selection (-1) runs none of it.
  void OnMapListClick();
  void OnMapComboClick();
  void OnMonsterIdListClick();
  void OnMonsterIdComboClick();
  void OnMonsterNameComboClick();

  const Ui m_ui;
  QWidget* m_window;
  std::shared_ptr<const MapTable> m_maps;
  std::shared_ptr<const MonsterTable> m_monsters;
};

}  // namespace mobloc
