/*
 * Keeps a list's alternative faces in one stack and shows one at a time, chosen from the flags the
 * page passes in.
 */
#include "widgets/list_body.h"

#include <QLabel>

#include "config/app_colors.h"
#include "widgets/list_states.h"

namespace zivora {

ListBody::ListBody(QWidget* empty, QWidget* rows, QWidget* parent, QWidget* busy)
    : QStackedWidget(parent), busy_(busy ? busy : busyState(this)), failure_(new QLabel(this)), rows_(rows) {
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  failure_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  addWidget(busy_);
  addWidget(failure_);
  addWidget(rows_);
  if (empty) setEmptyFace(empty);
}

void ListBody::setEmptyFace(QWidget* empty) {
  // Kept apart from the stack so that showState() can fall back to the rows while it is null.
  empty_ = empty;
  addWidget(empty_);
}

void ListBody::showState(bool busy, bool empty, const std::optional<QString>& failure) {
  if (busy) {
    // A failure matters only with an empty list: rows already read stay on screen when a later
    // read fails.
    setCurrentWidget(busy_);
  } else if (empty && failure) {
    failure_->setText(*failure);
    setCurrentWidget(failure_);
  } else {
    setCurrentWidget(empty && empty_ ? empty_ : rows_);
  }
}

}  // namespace zivora
