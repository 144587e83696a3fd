#pragma once

class QWidget;

namespace mobloc {

// The program's own windows that take the keyboard focus for good when the user turns to them
// (the map window, the check window), unlike a message box or a file dialog, which holds it
// only for a while. Turning to such a window counts as leaving the field box that had the focus.

// Marks `window` as one that takes the focus for good; the mark lives as long as the window.
void MarkTakesFocus(QWidget* window);

// Whether `window` carries that mark; false for nullptr (another application took over).
bool TakesFocus(const QWidget* window);

}  // namespace mobloc
