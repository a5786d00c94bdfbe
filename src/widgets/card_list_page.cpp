#include "widgets/card_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/card_list.h"
#include "widgets/filter_bar.h"
#include "widgets/function_table_model.h"
#include "widgets/list_states.h"
#include "widgets/stat_card.h"

namespace zivora {

CardListPage::CardListPage(const Setup& setup, std::function<QString(int row)> describe, QWidget* parent)
    : QWidget(parent), body_(new QStackedWidget(this)), failure_(new QLabel(setup.failure, this)),
      describe_(std::move(describe)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(14);

  auto* figures = new QHBoxLayout;
  figures->setSpacing(12);
  for (const Figure& card : setup.figures) {
    auto* figure = new StatCard(card.label, card.icon, card.colour, this);
    if (!card.filter.isEmpty()) {
      figure->setTappable(true);
      connect(figure, &StatCard::tapped, this, [this, filter = card.filter] { emit filterChosen(filter); });
    }
    figures->addWidget(figure, 1);
    figures_.push_back(figure);
  }
  layout->addLayout(figures);

  filterBar_ = new FilterBar(setup.filters, setup.searchHint, setup.searchWidth, setup.addLabel, this);
  connect(filterBar_, &FilterBar::filterChosen, this, &CardListPage::filterChosen);
  connect(filterBar_, &FilterBar::searchChanged, this, &CardListPage::searchChanged);
  connect(filterBar_, &FilterBar::addRequested, this, &CardListPage::addRequested);
  layout->addWidget(filterBar_);

  loading_ = busyState(body_);
  body_->addWidget(loading_);
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  failure_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  body_->addWidget(failure_);

  list_ = cardList(setup.listName, body_);
  model_ = std::make_unique<FunctionTableModel>(
      QStringList{setup.column}, [this] { return rows_; },
      [this](int row, int, int role) -> QVariant {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        return describe_(row);
      });
  list_->setModel(model_.get());
  connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { emit rowOpened(index.row()); });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { emit rowOpened(index.row()); });
  body_->addWidget(list_);
  // The list takes the height left: a short window scrolls it rather than growing the page.
  body_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  layout->addWidget(body_, 1);
}

CardListPage::~CardListPage() = default;

void CardListPage::setEmptyFace(QWidget* face) {
  empty_ = face;
  body_->insertWidget(body_->indexOf(loading_) + 1, face);
}

void CardListPage::showFigures(const QStringList& values) {
  for (size_t i = 0; i < figures_.size() && i < size_t(values.size()); ++i) figures_[i]->setValue(values[qsizetype(i)]);
}

void CardListPage::showRows(int rows, const QString& filter, bool loading, bool failed) {
  filterBar_->setCurrent(filter);
  rows_ = rows;
  model_->reload();
  if (loading) {
    body_->setCurrentWidget(loading_);
  } else if (failed) {
    body_->setCurrentWidget(failure_);
  } else {
    body_->setCurrentWidget(rows == 0 ? empty_ : list_);
  }
}

}  // namespace zivora
