/*
 * Shows a synchronisation's state as a coloured dot, a text, a spinner and an error count. State
 * comes in through setState(), called directly or by the watcher that follow() registers; it is
 * stored in state_, and render() then redraws everything from it. A language change calls render()
 * too, so texts are looked up again without new state. The button hands its click to the followed
 * SyncTrigger.
 */
#include "widgets/sync_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "widgets/busy_spinner.h"
#include "widgets/translated.h"

namespace zivora {

namespace {

// The translation key of how a run ended.
const char* outcomeKey(SyncState::Outcome outcome) {
  switch (outcome) {
    case SyncState::Outcome::Done:
      return "sync_done";
    case SyncState::Outcome::NotLinked:
      return "sync_not_linked";
    case SyncState::Outcome::Offline:
      return "sync_offline";
    case SyncState::Outcome::OtherTill:
      return "sync_other_till";
    // None shares the failure key here, but lastRun() answers that case before it asks for a key.
    case SyncState::Outcome::None:
    case SyncState::Outcome::Failed:
      break;
  }
  return "sync_failed";
}

}  // namespace

SyncIndicator::SyncIndicator(QWidget* parent)
    : QWidget(parent),
      dot_(new QLabel(this)),
      text_(new QLabel(this)),
      spinner_(new BusySpinner(12, 2, AppColors::accent, this)),
      errors_(new QLabel(this)),
      requeue_(new QPushButton(this)) {
  dot_->setFixedSize(8, 8);
  errors_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(AppColors::error.name()));
  requeue_->setProperty("variant", QStringLiteral("text"));
  requeue_->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(dot_);
  row->addSpacing(6);
  row->addWidget(text_);
  row->addSpacing(4);
  row->addWidget(spinner_);
  row->addSpacing(8);
  row->addWidget(errors_);
  row->addSpacing(4);
  row->addWidget(requeue_);
  // Until follow() is called sync_ is null, and a click does nothing.
  connect(requeue_, &QPushButton::clicked, this, [this] {
    if (sync_) sync_->requeueErrors();
  });
  render();
}

void SyncIndicator::follow(SyncTrigger& sync) {
  // Only the address is kept, so the object must outlive its use by the watcher and the button
  // here.
  sync_ = &sync;
  sync.watch(this, [this] { setState(sync_->state()); });
  // Shows the present state at once instead of waiting for the first notification.
  setState(sync.state());
}

void SyncIndicator::setState(const SyncState& state) {
  state_ = state;
  render();
}

QString SyncIndicator::text() const { return text_->text(); }

QColor SyncIndicator::color() const { return state_.online ? AppColors::success : AppColors::warning; }

// Asks for the widget's own hidden flag, so the answer holds even while the window around it is
// not on screen.
bool SyncIndicator::spinnerShown() const { return !spinner_->isHidden(); }

QString SyncIndicator::errorText() const { return errors_->isHidden() ? QString() : errors_->text(); }

void SyncIndicator::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) render();
  QWidget::changeEvent(event);
}

void SyncIndicator::render() {
  const QString colour = color().name();
  dot_->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(colour));
  text_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(colour));
  // Being offline comes first: with 3 entries pending the text still says offline, and the count
  // appears only when online.
  if (!state_.online) {
    text_->setText(translated(QStringLiteral("sync_offline")));
  } else if (state_.pending < 1) {
    text_->setText(translated(QStringLiteral("synced")));
  } else {
    text_->setText(QStringLiteral("%1 %2").arg(state_.pending).arg(translated(QStringLiteral("sync_pending"))));
  }
  // The pending count keeps its value between runs: only a run under way spins.
  spinner_->setVisible(state_.running);
  const bool inError = state_.inError > 0;
  errors_->setVisible(inError);
  errors_->setText(QStringLiteral("%1 %2").arg(state_.inError).arg(translated(QStringLiteral("sync_errors"))));
  // Requeueing needs both entries in error and a followed synchronisation; a state given by
  // setState() alone shows the count without the button.
  requeue_->setVisible(inError && sync_);
  requeue_->setText(translated(QStringLiteral("sync_requeue")));
  requeue_->setAccessibleName(requeue_->text());
  setToolTip(lastRun());
}

QString SyncIndicator::lastRun() const {
  // A run under way hides the previous outcome, and the end time is formatted only once some run
  // has ended.
  if (state_.running) return translated(QStringLiteral("sync_running"));
  if (state_.last == SyncState::Outcome::None) return translated(QStringLiteral("sync_never"));
  return QStringLiteral("%1 : %2 · %3")
      .arg(translated(QStringLiteral("sync_last")), formatDayMonthTime(state_.lastEnd),
           translated(QString::fromLatin1(outcomeKey(state_.last))));
}

}  // namespace zivora
