// The look of the running program for a screen test: the theme of a language, and the release of what a test showed.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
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

// The page as it shows now; also saved as `fileName` into the folder named by the environment
// variable `folderVariable` when it is set (the screenshots of docs/).
inline QImage pagePicture(QWidget& page, const char* folderVariable, const QString& fileName) {
  QApplication::processEvents();
  const QImage picture = page.grab().toImage();
  const QString folder = qEnvironmentVariable(folderVariable);
  if (!folder.isEmpty()) {
    EXPECT_TRUE(picture.save(QDir(folder).filePath(fileName))) << fileName.toStdString();
  }
  return picture;
}

}  // namespace zivora::test
