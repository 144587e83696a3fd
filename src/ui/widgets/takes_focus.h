#pragma once

class QWidget;

namespace mobloc {

// The program's own windows that take the keyboard focus for good when the user turns to them
// (the map window, the check window), unlike a message box or a file dialog, which holds it
// only for a while. Turning to such a window counts as leaving the field box that had the focus.

// Marks `window` as one that takes the focus for good; the mark lives as long as the window.
void MarkTakesFocus(QWidget* window);

// Whether `window` carries that mark; false for nullptr (another application took over), and
// false while the window is being shown by ShowWithoutActivating on a platform that makes it
// active all the same: that is no turning to it.
bool TakesFocus(const QWidget* window);

// Shows `window` without making it the active window (Qt::WA_ShowWithoutActivating), so that a
// command that shows it leaves the keyboard focus where it is. The platforms that make every
// window they show active (offscreen, minimal) ignore that wish: there the activation that
// follows the show gives the activation back to the window that had it, and does not count as
// turning to `window`.
void ShowWithoutActivating(QWidget* window);

}  // namespace mobloc
