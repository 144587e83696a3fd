/*
 * Collects 2 * 41 * 41 = 3362 lines and hands them over in one Lines call, so the box schedules
 * one repaint instead of one per line.
 */
#include "ui/map_window/placeholder_pattern.h"

#include "ui/map_window/picture_box.h"

#include <QColor>
#include <QLineF>
#include <QList>

namespace mobloc {

void DrawPlaceholderPattern(PictureBox& picture) {
  constexpr int kLast = 40;
  QList<QLineF> lines;
  lines.reserve(qsizetype{2} * (kLast + 1) * (kLast + 1));
  for (int i = 0; i <= kLast; ++i) {
    for (int j = 0; j <= kLast; ++j) {
      lines.append(QLineF(10.0 * i, 0.0, 0.0, 20.0 * j));
      lines.append(QLineF(0.0, 10.0 * j, 20.0 * i, 0.0));
    }
  }
  picture.Lines(lines, QColor(0, 0, 0));
}

}  // namespace mobloc
