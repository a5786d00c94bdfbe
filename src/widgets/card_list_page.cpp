/*
 * Stacks a row of figure cards, a filter bar and a list body, and passes their taps, searches and
 * clicks on as its own signals without acting on them. The list's model takes its row count from
 * the last showRows call and each row's text from the callback given at construction. A derived
 * page therefore updates its records first, then calls showRows, which has the rows read again and
 * picks the state to show.
 */
#include "widgets/card_list_page.h"

#include <QHBoxLayout>
#include <QListView>
#include <QVBoxLayout>

#include "widgets/card_list.h"
#include "widgets/filter_bar.h"
#include "widgets/function_table_model.h"
#include "widgets/list_body.h"
#include "widgets/stat_card.h"

namespace zivora {

CardListPage::CardListPage(const Setup& setup, std::function<QString(int row)> describe, QWidget* parent)
    : QWidget(parent), describe_(std::move(describe)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(14);

  auto* figures = new QHBoxLayout;
  figures->setSpacing(12);
  for (const Figure& card : setup.figures) {
    auto* figure = new StatCard(card.label, card.icon, card.colour, this);
    if (!card.filter.isEmpty()) {
      figure->setTappable(true);
      // The key is copied, since the setup it comes from need not outlive the constructor.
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

  list_ = cardList(setup.listName, this);
  model_ = std::make_unique<FunctionTableModel>(
      QStringList{setup.column}, [this] { return rows_; },
      [this](int row, int, int role) -> QVariant {
        // Both text roles give the description; other roles get an invalid QVariant.
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        return describe_(row);
      });
  list_->setModel(model_.get());
  connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { emit rowOpened(index.row()); });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { emit rowOpened(index.row()); });
  body_ = new ListBody(nullptr, list_, this);
  // The list takes the height left: a short window scrolls it rather than growing the page.
  body_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  layout->addWidget(body_, 1);
}

// Defined here, where FunctionTableModel is complete, as the unique_ptr needs to delete it.
CardListPage::~CardListPage() = default;

void CardListPage::setEmptyFace(QWidget* face) { body_->setEmptyFace(face); }

void CardListPage::showFigures(const QStringList& values) {
  // Stops at the shorter list: with three cards and two values, the third card is left as it was.
  for (size_t i = 0; i < figures_.size() && i < size_t(values.size()); ++i) figures_[i]->setValue(values[qsizetype(i)]);
}

void CardListPage::showRows(int rows, const QString& filter, bool loading, const std::optional<QString>& failure) {
  filterBar_->setCurrent(filter);
  // Set before the reload, because the model asks for the count through its lambda.
  rows_ = rows;
  model_->reload();
  // The cards give way to the failure: nothing else on the page says it.
  body_->showState(loading, rows == 0 || failure.has_value(), failure);
}

}  // namespace zivora
