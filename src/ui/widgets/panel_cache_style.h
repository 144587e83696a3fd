#pragma once

#include <QCache>
#include <QFont>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>

namespace mobloc {

// The application's style, except that the panels of text boxes and whole group boxes (frame
// and title) are drawn from pictures it keeps, one per look (size, state, palette, text, font).
// They look the same at every repaint, and drawing them anew (rounded antialiased outlines, the
// frame picture fetched, the title measured and shaped) is much of what a step through the
// script repaints. Anything drawn through a scaling or rotating painter is drawn directly.
class PanelCacheStyle : public QProxyStyle {
 public:
  // Proxies a new instance of the application style.
  PanelCacheStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;

  // Everything a kept picture's look depends on.
  struct Look {
    int element = 0;  // a PrimitiveElement, or a ComplexControl + kComplex
    QSize size;
    int state = 0;
    int direction = 0;
    qint64 palette = 0;
    QFont font;
    qreal ratio = 1.0;
    int numbers[6] = {};  // the element's own settings
    QString text;
    friend bool operator==(const Look& a, const Look& b);
  };

 private:
  template <typename Draw>
  void DrawKept(Look look, const QStyleOption& option, QPainter* painter, Draw draw) const;

  mutable QCache<Look, QPixmap> m_kept;  // costs in KiB
};

size_t qHash(const PanelCacheStyle::Look& look, size_t seed = 0);

// The one instance that the form's text boxes and frames share; it lives until the application
// ends.
QStyle* SharedPanelCacheStyle();

}  // namespace mobloc
