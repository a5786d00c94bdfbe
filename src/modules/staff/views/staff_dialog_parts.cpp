/*
 * Builds the small widgets that the staff dialogs have in common and puts the immediate answer to
 * a save on screen.
 */
#include "modules/staff/views/staff_dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/text_labels.h"

namespace zivora::app {

QHBoxLayout* titleRow(const QString& icon, const QString& title, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  auto* picture = new QLabel(parent);
  // Drawn for the parent's pixel ratio, so that the icon stays sharp on a scaled screen.
  picture->setPixmap(AppIcon::pixmap(icon, AppColors::primary, 24, parent->devicePixelRatioF()));
  row->addWidget(picture);
  row->addWidget(dialogTitle(title, parent), 1);
  return row;
}

void addLabelled(QVBoxLayout* layout, const QString& label, QWidget* field, QWidget* parent) {
  auto* caption = new QLabel(label, parent);
  // The buddy link ties the caption to its field for keyboard shortcuts and screen readers.
  caption->setBuddy(field);
  layout->addWidget(caption);
  layout->addWidget(field);
}

QLabel* errorLine(QWidget* parent) {
  auto* line = new QLabel(parent);
  line->setWordWrap(true);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  line->hide();
  return line;
}

void showSaveStarted(const std::optional<QString>& refusal, QLabel* error, QPushButton* confirm) {
  // Also hides the message of an earlier refusal once a later attempt passes.
  error->setVisible(refusal && !refusal->isEmpty());
  if (refusal) {
    error->setText(*refusal);
    return;
  }
  // Nothing here enables the button again; the caller does so when the write fails.
  confirm->setEnabled(false);
}

}  // namespace zivora::app
