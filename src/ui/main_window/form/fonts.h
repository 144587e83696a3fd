#pragma once

#include <QFont>
#include <QString>

namespace mobloc {

// The three Japanese faces of the form: G a fixed-pitch Gothic, PG a proportional Gothic,
// PM a proportional Mincho. Default means the toolkit's default font.
enum class FontFace { Default, G, PG, PM };

// The family name the form asks for ("ＭＳ ゴシック", ...); empty for Default.
QString FaceFamily(FontFace face);

// Maps the three faces to the IPA fonts of Debian (IPAGothic, IPAPGothic, IPAPMincho) so
// that the form's families resolve where the original faces are missing. Call once,
// after the application object exists and before any window is built.
void InstallFontSubstitutions();

// The bold face at the given point size (9, 9.75, 11.25 in the form). For Default: the
// application's font at its own size, with every property marked as set, so that a
// control given it does not inherit its container's font.
QFont FormFont(FontFace face, double points);

}  // namespace mobloc
