// The look of the running program for a screen test: the theme of a language, and the release of what a test showed.
#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QFont>
#include <QThreadPool>

#include "config/app_theme.h"
#include "core/utils/database_threads.h"

namespace zivora::test {

inline void applyTheme(const QString& language) {
  const AppTheme theme = AppTheme::light(language);
  QApplication::setPalette(theme.palette);
  QFont font = QApplication::font();
  font.setFamily(theme.fontFamily.value_or(QStringLiteral("DejaVu Sans")));
  QApplication::setFont(font);
  qApp->setStyleSheet(theme.styleSheet);
  QApplication::setLayoutDirection(theme.layoutDirection);
}

// The page grabbed at its size, saved as `file` into the folder that the environment variable
// `variable` names, when it is set; the picture is returned for the test to look at.
inline QImage savePicture(QWidget& page, const char* variable, const QString& file) {
  QApplication::processEvents();
  const QImage picture = page.grab().toImage();
  const QString folder = qEnvironmentVariable(variable);
  if (!folder.isEmpty()) picture.save(QDir(folder).filePath(file));
  return picture;
}

// Closes every window, waits for the background work still running and deletes what was left to
// delete, then goes back to the French look.
inline void releaseScreens() {
  QApplication::closeAllWindows();
  databaseThreads().waitForDone();
  QThreadPool::globalInstance()->waitForDone();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  applyTheme(QStringLiteral("fr"));
}

}  // namespace zivora::test
