#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace mobloc {

// Installs Qt's own translations (qtbase_<language>.qm in Qt's translations folder, shipped
// by qt6-translations-l10n) in the application for the first of the locale's languages
// that has one, so that Qt's dialogs and standard buttons speak the user's language; the
// editor's own texts are not translated. The default is the system locale, which Qt takes
// from LANGUAGE, LC_ALL, LC_MESSAGES and LANG. Returns the translator, owned by `app`, or
// nullptr when no language of the locale has a translation (none is installed then).
QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

}  // namespace mobloc
