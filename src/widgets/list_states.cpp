/*
 * Builds placeholder widgets for lists from plain layouts and labels, parented to the widget the
 * caller passes.
 */
#include "widgets/list_states.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"

namespace zivora {

QWidget* busyState(QWidget* parent) {
  auto* busy = new QWidget(parent);
  auto* layout = new QVBoxLayout(busy);
  // The alignment keeps the spinner at its own size in the middle instead of stretching it over
  // the cell.
  layout->addWidget(new BusySpinner(40, 4, AppColors::primary, busy), 0, Qt::AlignCenter);
  return busy;
}

EmptyState emptyState(const QString& icon, const QString& text, QWidget* parent) {
  auto* empty = new QWidget(parent);
  auto* layout = new QVBoxLayout(empty);
  layout->addStretch();
  auto* picture = new QLabel(empty);
  // The pixel ratio is read once, when the face is built, so that the icon is drawn sharp on a
  // high-density screen.
  picture->setPixmap(AppIcon::pixmap(icon, AppColors::mutedText, 64, empty->devicePixelRatioF()));
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);
  auto* label = new QLabel(text, empty);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  layout->addWidget(label);
  return {empty, layout};
}

}  // namespace zivora
