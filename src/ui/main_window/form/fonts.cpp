/*
 * Turns a row's face and size into the QFont its control gets, asking for the original family by
 * name and relying on substitutions registered beforehand where that family is missing.
 */
#include "ui/main_window/form/fonts.h"

#include <QApplication>

namespace mobloc {

QString FaceFamily(FontFace face) {
  switch (face) {
    case FontFace::G:
      return QString::fromUtf8("ＭＳ ゴシック");
    case FontFace::PG:
      return QString::fromUtf8("ＭＳ Ｐゴシック");
    case FontFace::PM:
      return QString::fromUtf8("ＭＳ Ｐ明朝");
    case FontFace::Default:
      break;
  }
  return {};
}

void InstallFontSubstitutions() {
  QFont::insertSubstitution(FaceFamily(FontFace::G), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(FaceFamily(FontFace::PG), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(FaceFamily(FontFace::PM), QStringLiteral("IPAPMincho"));
}

QFont FormFont(FontFace face, double points) {
  if (face == FontFace::Default) {
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
  }
  // Default has returned by now, so the size 0 of its table rows never reaches setPointSizeF,
  // which accepts only sizes above zero.
  QFont font(FaceFamily(face));
  font.setPointSizeF(points);
  font.setBold(true);
  font.setStyleHint(face == FontFace::PM ? QFont::Serif : QFont::SansSerif);
  if (face == FontFace::G) {
    font.setFixedPitch(true);
  }
  return font;
}

}  // namespace mobloc
