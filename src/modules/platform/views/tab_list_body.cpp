/*
 * Chooses the body of a tab by testing loading first, then the error, then emptiness, so a spinner
 * hides an older failure and only a tab with none of the three calls addCards.
 */
#include "modules/platform/views/tab_list_body.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include "config/app_colors.h"
#include "widgets/busy_spinner.h"
#include "widgets/scrolling_body.h"

namespace zivora::app {

QWidget* tabListBody(const TabListState& state, const std::function<void(QVBoxLayout* cards, QWidget* list)>& addCards,
                     QWidget* parent) {
  if (state.loading) {
    auto* busy = new QWidget(parent);
    auto* centred = new QVBoxLayout(busy);
    centred->addWidget(new BusySpinner(32, 3, AppColors::primary, busy), 0, Qt::AlignCenter);
    return busy;
  }
  // With both an error and an empty list, the error text wins, since nothing is known of the
  // records after a failed load.
  if (!state.error.isEmpty() || state.empty) {
    const bool failed = !state.error.isEmpty();
    auto* text = new QLabel(failed ? state.error : state.emptyText, parent);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(
        QStringLiteral("color: %1;").arg((failed ? AppColors::error : AppColors::secondaryText).name()));
    return text;
  }
  auto* list = new QWidget(parent);
  auto* cards = new QVBoxLayout(list);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(8);
  addCards(cards, list);
  // The stretch takes the spare height, so a few cards stay at the top instead of spreading over
  // the column.
  cards->addStretch(1);
  return scrollingBody(list, parent);
}

}  // namespace zivora::app
