/*
 * Paints line edit panels and group boxes once into pixmaps and copies those at later repaints.
 * The two draw overrides pass on to the proxied style whatever cannot be kept; for the rest they
 * put the option's own settings into a Look and give DrawKept a lambda that paints through the
 * proxied style. DrawKept completes the Look, which is the cache key, and runs the lambda only
 * when no picture is found under it.
 */
#include "ui/widgets/panel_cache_style.h"

#include <QApplication>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <iterator>
#include <memory>

namespace mobloc {

namespace {

// Keeps the two enums apart in Look::element, as both count up from 0 and their values would
// otherwise meet.
constexpr int kComplex = 0x10000;
// A few dozen looks occur on the form, which take about two megabytes; the bound keeps odd uses
// from collecting pictures, and drops those least recently drawn first.
constexpr qsizetype kMostKeptKiB = qsizetype{16} * 1024;

// An empty rectangle would make a null pixmap, which cannot be painted on. A translation only
// moves a picture, so the kept pixels still fit.
bool Keeps(const QPainter* painter, const QStyleOption* option) {
  return painter != nullptr && option != nullptr && !option->rect.isEmpty() &&
         painter->transform().type() <= QTransform::TxTranslate;
}

}  // namespace

// Decides whether a kept picture may stand in for a new drawing, so a field added to Look must be
// compared here too.
bool operator==(const PanelCacheStyle::Look& a, const PanelCacheStyle::Look& b) {
  return a.element == b.element && a.size == b.size && a.state == b.state &&
         a.direction == b.direction && a.palette == b.palette && a.ratio == b.ratio &&
         std::equal(std::begin(a.numbers), std::end(a.numbers), std::begin(b.numbers)) &&
         a.text == b.text && a.font == b.font;
}

// Direction, ratio and font are left out: looks that differ only in these share a hash, and
// operator== tells them apart.
size_t qHash(const PanelCacheStyle::Look& look, size_t seed) {
  return qHashMulti(seed, look.element, look.size.width(), look.size.height(), look.state,
                    look.palette, qHashRange(std::begin(look.numbers), std::end(look.numbers)),
                    look.text);
}

// QProxyStyle takes ownership of its base style, so it gets a new instance made by name, not the
// one the application owns.
PanelCacheStyle::PanelCacheStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_kept(kMostKeptKiB) {}

// Draws through the picture kept for `look`, which `draw` paints (the option's rectangle moved
// to the origin) the first time.
template <typename Draw>
void PanelCacheStyle::DrawKept(Look look, const QStyleOption& option, QPainter* painter,
                               Draw draw) const {
  look.size = option.rect.size();
  look.state = static_cast<int>(option.state);
  look.direction = static_cast<int>(option.direction);
  // Equal colors held in separate palettes can have different keys; that costs another picture,
  // not a wrong one.
  look.palette = option.palette.cacheKey();
  look.font = painter->font();
  look.ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  if (const QPixmap* kept = m_kept.object(look)) {
    painter->drawPixmap(option.rect.topLeft(), *kept);
    return;
  }
  // The pixmap is sized in device pixels: a 100 x 20 look at ratio 1.5 takes 150 x 30, and with
  // the ratio set on it, `draw` still works in 100 x 20.
  auto picture = std::make_unique<QPixmap>(look.size * look.ratio);
  picture->setDevicePixelRatio(look.ratio);
  // A new pixmap's pixels are undefined; transparent ones let the background show around rounded
  // corners.
  picture->fill(Qt::transparent);
  QPainter on(picture.get());
  on.setFont(painter->font());
  on.setPen(painter->pen());
  on.setBrush(painter->brush());
  on.setRenderHints(painter->renderHints());
  draw(&on, QRect(QPoint(0, 0), look.size));
  // Ended by hand because the insert below may delete the pixmap while `on` is still in scope.
  on.end();
  painter->drawPixmap(option.rect.topLeft(), *picture);
  // 100 x 20 pixels of 32 bits are 8000 bytes and cost 7; 10 x 10 would round down to 0, so it is
  // counted as 1.
  const qsizetype kib = std::max<qsizetype>(
      1, qsizetype(picture->width()) * picture->height() * picture->depth() / 8 / 1024);
  // The cache owns the picture from here on, and drops it at once should it cost too much.
  m_kept.insert(look, picture.release(), kib);
}

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  if (element != PE_PanelLineEdit || frame == nullptr || !Keeps(painter, option)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  Look look;
  look.element = element;
  look.numbers[0] = frame->lineWidth;
  look.numbers[1] = frame->midLineWidth;
  look.numbers[2] = static_cast<int>(frame->features);
  look.numbers[3] = static_cast<int>(frame->frameShape);
  DrawKept(look, *frame, painter, [&](QPainter* on, const QRect& rect) {
    QStyleOptionFrame moved(*frame);
    moved.rect = rect;
    QProxyStyle::drawPrimitive(element, &moved, on, widget);
  });
}

void PanelCacheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr || !Keeps(painter, option)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  Look look;
  look.element = static_cast<int>(control) + kComplex;
  look.numbers[0] = static_cast<int>(box->textAlignment);
  look.numbers[1] = static_cast<int>(box->textColor.rgba());
  look.numbers[2] = static_cast<int>(box->features);
  look.numbers[3] = static_cast<int>(box->subControls);
  look.numbers[4] = static_cast<int>(box->activeSubControls);
  // Two widths share one number: 1 and 2 give 65538.
  look.numbers[5] = box->lineWidth * 0x10000 + box->midLineWidth;
  look.text = box->text;
  DrawKept(look, *box, painter, [&](QPainter* on, const QRect& rect) {
    QStyleOptionGroupBox moved(*box);
    moved.rect = rect;
    QProxyStyle::drawComplexControl(control, &moved, on, widget);
  });
}

QStyle* SharedPanelCacheStyle() {
  // Owned by the application, so that it goes with the application's other styles.
  static QPointer<PanelCacheStyle> style;
  // The pointer turns null when the application deletes the style, so a later call makes a new
  // one.
  if (style.isNull()) {
    style = new PanelCacheStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace mobloc
