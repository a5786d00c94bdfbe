#include "modules/products/views/option_card.h"

#include <QVBoxLayout>

namespace zivora::app {

OptionCard::OptionCard(const QColor& background, const QColor& border, QWidget* parent)
    : QFrame(parent), body_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("optionCard"));
  setStyleSheet(QStringLiteral("#optionCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                    .arg(background.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  body_->setContentsMargins(12, 12, 12, 12);
}

}  // namespace zivora::app
