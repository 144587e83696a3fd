#pragma once

class QLineEdit;

namespace mobloc {

// Selects the whole text of `box`: selection start 0, selection length the length of its
// text in characters, so that typing replaces it. The cursor ends after the text.
void SelectAllText(QLineEdit& box);

}  // namespace mobloc
