#include "ui/map_window/map_window.h"

#include "core/number_text.h"
#include "ui/map_window/map_host.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/picture_box.h"
#include "ui/map_window/placeholder_pattern.h"
#include "ui/map_window/placement_press.h"
#include "ui/map_window/spawn_overlay.h"
#include "ui/widgets/twips.h"

#include <QPushButton>

#include <cmath>

#include <utility>

namespace mobloc {

namespace {

QRect TwipsRect(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The picture box, square.
constexpr int kPictureTwips = 4125;

}  // namespace

MapWindow::MapWindow(MapHost& host, MapPictureCache& pictures)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_host(host),
      m_pictures(pictures) {
  setObjectName(QStringLiteral("MAP"));
  setFixedSize(TwipsToPixels(4125), TwipsToPixels(4665));

  m_picture = new PictureBox(this);
  m_picture->setObjectName(QStringLiteral("Picture1"));
  m_picture->setGeometry(TwipsRect(0, 0, kPictureTwips, kPictureTwips));
  m_picture->setAccessibleName(QStringLiteral("マップ"));
  m_picture->setAccessibleDescription(
      QStringLiteral("選択中のマップの画像。クリックした位置が出現位置の X と Y に入ります"));
  m_overlay = new SpawnOverlay(
      *m_picture, [this] { return m_host.MaxYText(); },
      [this](const QString& monsterId) { return m_host.MonsterNameOf(monsterId); });

  m_clearPlacementButton = new QPushButton(QStringLiteral("配置指定を解除"), this);
  m_clearPlacementButton->setObjectName(QStringLiteral("Command1"));
  m_clearPlacementButton->setGeometry(TwipsRect(120, 4200, 1875, 405));

  m_releasePictureButton = new QPushButton(QStringLiteral("MAP画像を開放"), this);
  m_releasePictureButton->setObjectName(QStringLiteral("Command2"));
  m_releasePictureButton->setGeometry(TwipsRect(2160, 4200, 1875, 405));

  setTabOrder(m_picture, m_clearPlacementButton);
  setTabOrder(m_clearPlacementButton, m_releasePictureButton);

  connect(m_picture, &PictureBox::mouseDown, this, &MapWindow::OnPictureMouseDown);
  connect(m_overlay, &SpawnOverlay::lineChosen, this, &MapWindow::lineChosen);
  connect(m_picture, &PictureBox::clicked, this, &MapWindow::OnPictureClick);
  connect(m_clearPlacementButton, &QPushButton::clicked, this, &MapWindow::OnClearPlacement);
  connect(m_releasePictureButton, &QPushButton::clicked, this, &MapWindow::ShowPlaceholder);

  // Load step: the surface keeps what is drawn; the pattern in the initial scale, of which
  // only the part near the top-left corner falls inside the drawing area.
  DrawPlaceholderPattern(*m_picture);
}

MapWindow::~MapWindow() = default;

void MapWindow::DisplayMap(const QString& maxXText, const QString& maxYText,
                           const QString& pictureFile) {
  m_overlay->update();  // lays itself out anew in the scale that follows, even after a failure
  // Until the new picture is drawn the box shows the last one, of another map.
  m_overlay->SetPictureOfAnotherMap(true);
  setWindowTitle(QStringLiteral("現在選択中のマップ最大幅(X ") + maxXText + QStringLiteral(" Y ") +
                 maxYText + QStringLiteral(")"));
  m_picture->SetScaleWidth(ToSingle(ToDouble(maxXText)));
  m_picture->SetScaleHeight(ToSingle(ToDouble(maxYText)));
  // Loaded whole before anything is drawn, so a failure leaves the surface as it was.
  const QImage picture = m_pictures.Picture(pictureFile, m_picture->DrawingSize());
  m_picture->PaintPicture(picture);
  m_overlay->SetPictureOfAnotherMap(false);
}

QSize MapWindow::PictureDrawingSize() {
  const int side = TwipsToPixels(kPictureTwips) - 2 * kPictureBorderWidth;
  return {side, side};
}

void MapWindow::ShowPlaceholder() {
  m_picture->Cls();
  DrawPlaceholderPattern(*m_picture);
  m_overlay->SetPictureOfAnotherMap(false);  // the pattern is no map's
}

void MapWindow::SetOverlayEnabled(bool enabled) {
  m_overlay->setVisible(enabled);
  // The overlay's tooltips also while the main window is the active one, as it is after a
  // press on the picture.
  setAttribute(Qt::WA_AlwaysShowToolTips, enabled);
}

bool MapWindow::OverlayEnabled() const {
  return !m_overlay->isHidden();
}

void MapWindow::SetCurrentPlacement(const QString& x, const QString& y, const QString& rangeX,
                                    const QString& rangeY) {
  m_overlay->SetCurrentPlacement(x, y, rangeX, rangeY);
}

void MapWindow::SetShownLine(int lineNumber) {
  m_overlay->SetShownLine(lineNumber);
}

void MapWindow::SetOtherAreas(std::vector<SpawnArea> areas) {
  m_overlay->SetOtherAreas(std::move(areas));
}

void MapWindow::OnPictureMouseDown(Qt::MouseButton button, QPointF position) {
  if (button == Qt::RightButton && OverlayEnabled()) {
    // The drawing-area pixel under the press: the scale position is its centre's.
    const QSize size = m_picture->DrawingSize();
    const QPoint pixel(
        static_cast<int>(std::floor(position.x() * size.width() / m_picture->ScaleWidth())),
        static_cast<int>(std::floor(position.y() * size.height() / m_picture->ScaleHeight())));
    m_overlay->ShowLinesMenu(pixel);
    return;
  }
  m_host.SetPlacementText(PlacementBox::SpawnX, PressXText(position.x()));
  if (const std::optional<QString> y = PressYText(position.y(), m_host.MaxYText())) {
    m_host.SetPlacementText(PlacementBox::SpawnY, *y);
  }
}

void MapWindow::OnPictureClick() {
  m_host.FocusSpawnX();
}

void MapWindow::OnClearPlacement() {
  for (const PlacementBox box :
       {PlacementBox::SpawnX, PlacementBox::SpawnY, PlacementBox::RangeX, PlacementBox::RangeY}) {
    m_host.SetPlacementText(box, QStringLiteral("0"));
  }
}

}  // namespace mobloc
