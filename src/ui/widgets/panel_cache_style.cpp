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

namespace mobloc {

namespace {

constexpr int kComplex = 0x10000;
// A few dozen looks occur on the form; a bound keeps odd uses from collecting pictures.
constexpr qsizetype kMostKept = 256;

bool Keeps(const QPainter* painter, const QStyleOption* option) {
  return painter != nullptr && option != nullptr && !option->rect.isEmpty() &&
         painter->transform().type() <= QTransform::TxTranslate;
}

}  // namespace

bool operator==(const PanelCacheStyle::Look& a, const PanelCacheStyle::Look& b) {
  return a.element == b.element && a.size == b.size && a.state == b.state &&
         a.direction == b.direction && a.palette == b.palette && a.ratio == b.ratio &&
         std::equal(std::begin(a.numbers), std::end(a.numbers), std::begin(b.numbers)) &&
         a.text == b.text && a.font == b.font;
}

size_t qHash(const PanelCacheStyle::Look& look, size_t seed) {
  QtPrivate::QHashCombine combine;
  seed = combine(seed, look.element);
  seed = combine(seed, look.size.width());
  seed = combine(seed, look.size.height());
  seed = combine(seed, look.state);
  seed = combine(seed, look.palette);
  for (int number : look.numbers) {
    seed = combine(seed, number);
  }
  return combine(seed, look.text);
}

PanelCacheStyle::PanelCacheStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

// Draws through the picture kept for `look`, which `draw` paints (the option's rectangle moved
// to the origin) the first time.
template <typename Draw>
void PanelCacheStyle::DrawKept(Look look, const QStyleOption& option, QPainter* painter,
                               Draw draw) const {
  look.size = option.rect.size();
  look.state = static_cast<int>(option.state);
  look.direction = static_cast<int>(option.direction);
  look.palette = option.palette.cacheKey();
  look.font = painter->font();
  look.ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  auto kept = m_kept.constFind(look);
  if (kept == m_kept.constEnd()) {
    QPixmap picture(look.size * look.ratio);
    picture.setDevicePixelRatio(look.ratio);
    picture.fill(Qt::transparent);
    QPainter on(&picture);
    on.setFont(painter->font());
    on.setPen(painter->pen());
    on.setBrush(painter->brush());
    on.setRenderHints(painter->renderHints());
    draw(&on, QRect(QPoint(0, 0), look.size));
    on.end();
    if (m_kept.size() >= kMostKept) {
      m_kept.clear();
    }
    kept = m_kept.insert(look, picture);
  }
  painter->drawPixmap(option.rect.topLeft(), *kept);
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
  look.element = control + kComplex;
  look.numbers[0] = static_cast<int>(box->textAlignment);
  look.numbers[1] = static_cast<int>(box->textColor.rgba());
  look.numbers[2] = static_cast<int>(box->features);
  look.numbers[3] = static_cast<int>(box->subControls);
  look.numbers[4] = static_cast<int>(box->activeSubControls);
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
  if (style.isNull()) {
    style = new PanelCacheStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace mobloc
