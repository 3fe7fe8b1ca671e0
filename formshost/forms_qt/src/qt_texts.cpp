/*
 * Installs Qt's own Japanese texts once per application: a later call finds the translator by its
 * object name and returns true without loading again.
 */
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "formshost/forms_qt/desktop_dialogs.h"

namespace fh::forms_qt {

bool UseJapaneseQtTexts() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  if (app->findChild<QTranslator*>("JapaneseQtTexts")) return true;
  auto* translator = new QTranslator(app);
  translator->setObjectName("JapaneseQtTexts");
  // qt_ja is the catalogue that brings qtbase_ja and the other modules' texts.
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qt", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Deleted so that the search by name does not find it and a later call tries again.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace fh::forms_qt
