/*
 * Shows a translated title at the top of an otherwise empty page, and keeps the key so that the
 * text can be looked up again when the language changes.
 */
#include "app/shell/placeholder_page.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/translated.h"

namespace zivora::app {

PlaceholderPage::PlaceholderPage(QString titleKey, QWidget* parent)
    : QWidget(parent), titleKey_(std::move(titleKey)), title_(new QLabel(this)) {
  title_->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 22px; font-weight: 700;"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(title_);
  // Takes the remaining height, so that the title stays at the top.
  layout->addStretch();
  retranslate();
}

QString PlaceholderPage::title() const { return title_->text(); }

void PlaceholderPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void PlaceholderPage::retranslate() { title_->setText(translated(titleKey_)); }

}  // namespace zivora::app
