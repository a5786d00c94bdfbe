#include "widgets/sync_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "config/app_colors.h"
#include "widgets/busy_spinner.h"
#include "widgets/translated.h"

namespace zivora {

SyncIndicator::SyncIndicator(QWidget* parent)
    : QWidget(parent),
      dot_(new QLabel(this)),
      text_(new QLabel(this)),
      spinner_(new BusySpinner(12, 2, AppColors::accent, this)) {
  dot_->setFixedSize(8, 8);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(dot_);
  row->addSpacing(6);
  row->addWidget(text_);
  row->addSpacing(4);
  row->addWidget(spinner_);
  render();
}

void SyncIndicator::setState(bool online, int pendingCount) {
  online_ = online;
  pendingCount_ = pendingCount;
  render();
}

QString SyncIndicator::text() const { return text_->text(); }

QColor SyncIndicator::color() const { return online_ ? AppColors::success : AppColors::warning; }

bool SyncIndicator::spinnerShown() const { return !spinner_->isHidden(); }

void SyncIndicator::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) render();
  QWidget::changeEvent(event);
}

void SyncIndicator::render() {
  const QString colour = color().name();
  dot_->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(colour));
  text_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(colour));
  if (!online_) {
    text_->setText(translated(QStringLiteral("sync_offline")));
  } else if (pendingCount_ < 1) {
    text_->setText(translated(QStringLiteral("synced")));
  } else {
    text_->setText(QStringLiteral("%1 %2").arg(pendingCount_).arg(translated(QStringLiteral("sync_pending"))));
  }
  spinner_->setVisible(pendingCount_ > 0);
}

}  // namespace zivora
