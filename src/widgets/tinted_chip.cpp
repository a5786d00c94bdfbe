#include "widgets/tinted_chip.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

#include "widgets/app_icon.h"

namespace zivora {

TintedChip::TintedChip(const QString& icon, const QString& text, const QColor& colour, bool monospace, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("tintedChip"));
  setStyleSheet(QStringLiteral("QFrame#tintedChip { background: rgba(%1, %2, %3, 30); border-radius: 6px; }")
                    .arg(colour.red())
                    .arg(colour.green())
                    .arg(colour.blue()));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 3, 8, 3);
  row->setSpacing(5);
  if (!icon.isEmpty()) {
    auto* picture = new QLabel(this);
    picture->setPixmap(AppIcon::pixmap(icon, colour, 16, devicePixelRatioF()));
    row->addWidget(picture);
  }
  label_ = new QLabel(text, this);
  if (monospace) label_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  label_->setStyleSheet(QStringLiteral("color: %1; font-weight: %2;").arg(colour.name(), monospace ? "400" : "600"));
  row->addWidget(label_);
}

}  // namespace zivora
