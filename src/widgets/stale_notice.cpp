/*
 * Builds a tinted, bordered band around one wrapping label and keeps it hidden until showRefusal()
 * fills and shows it. Each call replaces the whole text, so nothing of an earlier refusal remains.
 */
#include "widgets/stale_notice.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"

namespace zivora {

StaleNotice::StaleNotice(QWidget* parent) : QFrame(parent), text_(new QLabel(this)) {
  QColor tint = AppColors::warning;
  tint.setAlpha(40);
  // Style sheets write the namespace's :: as --. Naming the class keeps the border off the label
  // inside, and HexArgb carries the tint's alpha, which a plain name() leaves out.
  setStyleSheet(QStringLiteral("zivora--StaleNotice { background: %1; border: 1px solid %2; border-radius: 8px; }")
                    .arg(tint.name(QColor::HexArgb), AppColors::warning.name()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  text_->setWordWrap(true);
  // Plain text shows any markup in the message or the changes literally.
  text_->setTextFormat(Qt::PlainText);
  text_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::text.name()));
  layout->addWidget(text_);
  hide();
}

void StaleNotice::showRefusal(const QString& message, const std::vector<StaleForm::Change>& changes,
                              const QString& after) {
  QStringList lines{message};
  for (const StaleForm::Change& change : changes) lines << QStringLiteral("• ") + change.text();
  if (!after.isEmpty()) lines << after;
  text_->setText(lines.join(QLatin1Char('\n')));
  // Wrapped French lines start on the side the screen reads from, as every label does.
  text_->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  setAccessibleName(text_->text());
  show();
}

QString StaleNotice::text() const { return text_->text(); }

}  // namespace zivora
