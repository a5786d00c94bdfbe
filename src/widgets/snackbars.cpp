#include "widgets/snackbars.h"

#include <QApplication>
#include <QWidget>

#include "config/app_colors.h"
#include "widgets/snackbar.h"
#include "widgets/translated.h"

namespace zivora {

namespace {

// A dialog that has just closed may still be the active window for a moment; a banner given to it
// would go when it is deleted, so only a window still on screen takes it.
QWidget* targetWindow() {
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->isWindow() && widget->windowType() == Qt::Window) return widget;
  }
  return nullptr;
}

void show(const Snackbar::Style& style, const QString& title, const QString& message) {
  QWidget* window = targetWindow();
  if (!window) {
    qInfo().noquote() << "[UI] No window for the message:" << title;
    return;
  }
  new Snackbar(style, translated(title), translated(message), *window);
}

}  // namespace

void showError(const QString& title, const QString& message) {
  show({AppColors::error, QStringLiteral("error_outline"), std::chrono::seconds(4)}, title, message);
}

void showSuccess(const QString& title, const QString& message, int durationSeconds) {
  show({AppColors::success, QStringLiteral("check_circle"), std::chrono::seconds(durationSeconds)}, title, message);
}

void showInfo(const QString& title, const QString& message) {
  show({AppColors::info, QStringLiteral("info_outline"), std::chrono::seconds(3)}, title, message);
}

}  // namespace zivora
