/*
 * Loads Qt's own translation for a locale and installs it in the application.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mobloc {

QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // `app` would otherwise keep the unused translator as its child until it is destroyed itself.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace mobloc
