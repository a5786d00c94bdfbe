/*
 * Lays out one checkable button per choice and pairs it with its value, so that a click reports
 * the value through chosen and setValue marks the matching button.
 */
#include "modules/settings/views/receipt_designer_segments.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "config/app_colors.h"

namespace zivora::app {

ReceiptDesignerSegments::ReceiptDesignerSegments(const QList<QPair<QString, QString>>& choices, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const QString look = QStringLiteral(
                           "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 0; "
                           "padding: 5px 6px; min-width: 0; }"
                           "QPushButton:checked { background: %4; color: %1; border-color: %4; }")
                           .arg(AppColors::surface.name(), AppColors::text.name(), AppColors::fieldBorder.name(),
                                AppColors::primary.name());
  for (const auto& [value, label] : choices) {
    auto* segment = new QPushButton(label);
    segment->setAccessibleName(label);
    segment->setCheckable(true);
    segment->setStyleSheet(look);
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Buttons are not exclusive among themselves: a click checks this one and leaves the earlier
    // one checked until the owner answers chosen with setValue.
    connect(segment, &QPushButton::clicked, this, [this, value, segment] {
      // The user cannot clear the selection: a tap on the chosen segment keeps it chosen.
      segment->setChecked(true);
      emit chosen(value);
    });
    segments_.append({value, segment});
    row->addWidget(segment);
  }
}

// Compares every segment, so an unknown value unchecks them all. It emits no chosen, because only
// clicked is connected, and an owner can call it from its own chosen handler without a loop.
void ReceiptDesignerSegments::setValue(const QString& value) {
  for (const auto& [segmentValue, segment] : segments_) segment->setChecked(segmentValue == value);
}

}  // namespace zivora::app
