#pragma once

#include <functional>

class QComboBox;

namespace mobloc {

// Runs `handle` when the user chooses, in `dropDown`, the item it already shows: the toolkit
// reports that choice (QComboBox::activated) but, the index staying the same, no change of it,
// so handling that follows only the index's changes misses it. A choice that changes the index
// runs nothing here (the change's own handling runs once); neither does a change from code.
// The watcher is a child of the drop-down and goes with it.
void OnRepick(QComboBox* dropDown, std::function<void()> handle);

}  // namespace mobloc
