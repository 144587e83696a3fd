#pragma once

namespace mobloc {

class PictureBox;

// Draws the placeholder pattern on the picture in the scale in force, over what it shows:
// for i and j from 0 to 40, a black line from (10i, 0) to (0, 20j), then one from (0, 10j)
// to (20i, 0). Each operation draws the straight line between its two points.
void DrawPlaceholderPattern(PictureBox& picture);

}  // namespace mobloc
