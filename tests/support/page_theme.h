// The look of the running program for a screen test: the theme of a language, and the release of what a test showed.
#pragma once

#include <QApplication>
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
