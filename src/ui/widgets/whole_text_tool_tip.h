#pragma once

class QLabel;

namespace mobloc {

// Gives `label` a tooltip that shows its whole text as it stands when the pointer rests on
// it, for a label of fixed width that cuts a long text. The text is shown as plain text,
// whatever markup it looks like, and cut after kWholeTextToolTipLimit characters with "…";
// an empty label shows no tooltip. The tooltip's helper belongs to the label.
void ShowWholeTextAsToolTip(QLabel* label);

inline constexpr int kWholeTextToolTipLimit = 1000;

}  // namespace mobloc
