// The look of the running program for a screen test: the theme of a language, and the release of what a test showed.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QThreadPool>
#include <QWindow>

#include "config/app_theme.h"
#include "core/services/local_store.h"
#include "core/utils/database_threads.h"
#include "support/reading_checks.h"

namespace zivora::test {

// The look of the language as the program installs it, on the machine's own desktop font: a screen is laid out,
// measured and tapped as a shop's till shows it.
inline void applyTheme(const QString& language) {
  AppTheme::light(language).install(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

// The till's language as a person chooses it: stored for the translations to read, and the look of that
// language (its font, its direction) applied.
inline void useLanguage(LocalStore& store, const QString& language) {
  store.setValue(QStringLiteral("locale"), language);
  applyTheme(language);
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

// Puts the shown window on a screen of `size` when the run has one, so that a dialog opened over it
// fits itself to such a screen; whether there was one. The offscreen platform shows one 800 × 800
// screen; started as QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json it
// shows screens of 1280 × 720, 800 × 600, 1024 × 576 (1280 × 720 at 125 %) and 2560 × 1440 instead.
// It lists them by name, the first the primary one: the 800 × 600 screen, named "small".
inline bool onScreenOfSize(QWidget& window, QSize size) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().size() != size) continue;
    window.windowHandle()->setScreen(screen);
    window.move(screen->availableGeometry().topLeft());
    QApplication::processEvents();
    return true;
  }
  return false;
}

// Moves a window not yet shown onto the run's largest screen, where it opens as it does on a monitor with room for it
// (the main window at its full 1280 × 720); that screen.
inline QScreen* onRoomiestScreen(QWidget& window) {
  QScreen* roomiest = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    const QSize size = screen->availableGeometry().size();
    if (size.width() * size.height() > roomiest->availableGeometry().width() * roomiest->availableGeometry().height()) {
      roomiest = screen;
    }
  }
  window.move(roomiest->availableGeometry().topLeft());
  return roomiest;
}

// Whether the label's text starts where the screen starts its lines (at the right in Arabic), or
// has no spare room to stand elsewhere. A label draws a plain text on the side its own text
// direction gives, so a French text filling a row on an Arabic screen would stand at the left.
inline bool startsItsLine(const QLabel& label) {
  if (label.width() <= label.sizeHint().width()) return true;
  const Qt::LayoutDirection textDirection = label.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  const Qt::Alignment drawn = QStyle::visualAlignment(textDirection, label.alignment());
  if (drawn & Qt::AlignHCenter) return true;
  return bool(drawn & Qt::AlignRight) == label.isRightToLeft();
}

// Saves `picture` as `fileName` into the folder named by the environment variable `folderVariable`
// when it is set (the screenshots of docs/).
inline void keepPicture(const QImage& picture, const char* folderVariable, const QString& fileName) {
  const QString folder = qEnvironmentVariable(folderVariable);
  if (!folder.isEmpty()) {
    EXPECT_TRUE(picture.save(QDir(folder).filePath(fileName))) << fileName.toStdString();
  }
}

// Expects `shown` to read well in its direction (readingFaults), naming the picture of it.
inline void expectReadsWell(const QWidget& shown, const QString& pictureName) {
  const QStringList faults = readingFaults(shown);
  EXPECT_TRUE(faults.isEmpty()) << pictureName.toStdString() << ":\n" << faults.join(u'\n').toStdString();
}

// The page as it shows now, once checked to read well; also kept as keepPicture does.
inline QImage pagePicture(QWidget& page, const char* folderVariable, const QString& fileName) {
  QApplication::processEvents();
  expectReadsWell(page, fileName);
  const QImage picture = page.grab().toImage();
  keepPicture(picture, folderVariable, fileName);
  return picture;
}

// A dialog over the page it opens from, as the user sees it: the page dimmed, the dialog in its
// middle, once the dialog is checked to read well; also kept as keepPicture does.
inline QImage dialogPicture(QWidget& page, QWidget& dialog, const char* folderVariable, const QString& fileName) {
  QApplication::processEvents();
  expectReadsWell(dialog, fileName);
  QImage picture = page.grab().toImage();
  const QSize pageSize = picture.size() / picture.devicePixelRatio();
  QPainter painter(&picture);
  painter.fillRect(QRect(QPoint(0, 0), pageSize), QColor(0, 0, 0, 90));
  const QImage shown = dialog.grab().toImage();
  const QSize dialogSize = shown.size() / shown.devicePixelRatio();
  painter.drawImage(QPoint((pageSize.width() - dialogSize.width()) / 2, (pageSize.height() - dialogSize.height()) / 2),
                    shown);
  painter.end();
  keepPicture(picture, folderVariable, fileName);
  return picture;
}

}  // namespace zivora::test
