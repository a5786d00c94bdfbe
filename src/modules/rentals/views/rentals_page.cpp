#include "modules/rentals/views/rentals_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/rentals/controllers/rental_status.h"
#include "modules/rentals/controllers/rentals_controller.h"
#include "modules/rentals/views/new_rental_dialog.h"
#include "modules/rentals/views/rental_detail_dialog.h"
#include "modules/rentals/views/rental_row_delegate.h"
#include "widgets/app_icon.h"
#include "widgets/card_list.h"
#include "widgets/filter_bar.h"
#include "widgets/function_table_model.h"
#include "widgets/list_states.h"
#include "widgets/stat_card.h"

namespace zivora::app {

namespace {

enum Body { Loading, Empty, Failure, List };

}  // namespace

RentalsPage::RentalsPage(RentalsController& controller, RentalScreens screens, QWidget* parent)
    : QWidget(parent), controller_(controller), screens_(std::move(screens)), body_(new QStackedWidget(this)),
      failure_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(14);

  const struct {
    const char* label;
    const char* icon;
    QColor colour;
    const char* filter;
  } cards[] = {{"En cours", "checkroom", AppColors::primary, "open"},
               {"À rendre aujourd’hui", "calendar", AppColors::warning, "attention"},
               {"En retard", "error_outline", AppColors::error, "attention"},
               {"Réservées", "calendar", AppColors::sky, "reserved"},
               {"Reste à encaisser", "payments", AppColors::success, nullptr}};
  auto* figures = new QHBoxLayout;
  figures->setSpacing(12);
  for (const auto& card : cards) {
    auto* figure = new StatCard(QString::fromUtf8(card.label), QLatin1String(card.icon), card.colour, this);
    if (card.filter) {
      figure->setTappable(true);
      connect(figure, &StatCard::tapped, this, [this, filter = QLatin1String(card.filter)] { controller_.setFilter(filter); });
    }
    figures->addWidget(figure, 1);
    figures_.push_back(figure);
  }
  layout->addLayout(figures);

  std::vector<std::pair<QString, QString>> filters;
  for (const RentalsController::Filter& filter : RentalsController::filters()) filters.emplace_back(filter.key, filter.label);
  filterBar_ = new FilterBar(filters, QStringLiteral("Client, téléphone, article…"), 260, QStringLiteral("Nouvelle location"), this);
  connect(filterBar_, &FilterBar::filterChosen, &controller_, &RentalsController::setFilter);
  connect(filterBar_, &FilterBar::searchChanged, &controller_, &RentalsController::setSearch);
  connect(filterBar_, &FilterBar::addRequested, this, &RentalsPage::create);
  layout->addWidget(filterBar_);

  body_->insertWidget(Loading, busyState(body_));
  const EmptyState empty = emptyState(QStringLiteral("checkroom"), QStringLiteral("Aucune location ici."), body_);
  auto* first = new QPushButton(QStringLiteral("Créer une location"), empty.widget);
  first->setAccessibleName(first->text());
  first->setProperty("variant", "outlined");
  first->setIcon(AppIcon::icon(QStringLiteral("add"), AppColors::primary, 18));
  connect(first, &QPushButton::clicked, this, &RentalsPage::create);
  empty.layout->addWidget(first, 0, Qt::AlignCenter);
  empty.layout->addStretch();
  body_->insertWidget(Empty, empty.widget);
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  failure_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  body_->insertWidget(Failure, failure_);

  list_ = cardList(QStringLiteral("Locations"), body_);
  model_ = new FunctionTableModel(
      {QStringLiteral("Location")}, [this] { return int(shown_.size()); },
      [this](int row, int, int role) -> QVariant {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        const RentalView& view = shown_.at(size_t(row));
        return QStringList{view.rental.reference, view.rental.customerName,
                           RentalStatus::of(view, controller_.now()).label, formatWholeDinars(view.balance())}
            .join(QStringLiteral(", "));
      },
      list_);
  list_->setModel(model_);
  list_->setItemDelegate(new RentalRowDelegate([this](int row) -> const RentalView& { return shown_.at(size_t(row)); },
                                               [this] { return controller_.now(); }, list_));
  connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { open(shown_.at(size_t(index.row()))); });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { open(shown_.at(size_t(index.row()))); });
  body_->insertWidget(List, list_);
  // The list takes the height left: a short window scrolls it rather than growing the page.
  body_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  layout->addWidget(body_, 1);

  connect(&controller_, &RentalsController::changed, this, &RentalsPage::render);
  render();
  controller_.load();
}

void RentalsPage::open(const RentalView& view) {
  auto* dialog = new RentalDetailDialog(screens_.database, view.rental.id, screens_.userName, screens_.mayDeletePayments,
                                        screens_.openLink, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::finished, &controller_, &RentalsController::load);
  dialog->open();
}

void RentalsPage::create() {
  auto* dialog = new NewRentalDialog(screens_.database, screens_.userName, controller_.now(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, &controller_, &RentalsController::load);
  dialog->open();
}

void RentalsPage::render() {
  const RentalFigures figures = controller_.figures();
  figures_[0]->setValue(QString::number(figures.ongoing));
  figures_[1]->setValue(QString::number(figures.dueToday));
  figures_[2]->setValue(QString::number(figures.late));
  figures_[3]->setValue(QString::number(figures.reserved));
  figures_[4]->setValue(formatWholeDinars(figures.toCollect));
  filterBar_->setCurrent(controller_.filter());
  shown_ = controller_.shown();
  model_->reload();
  if (controller_.isLoading()) {
    body_->setCurrentIndex(Loading);
  } else if (controller_.loadError()) {
    failure_->setText(QStringLiteral("Les locations n’ont pas pu être lues. Réessayez plus tard."));
    body_->setCurrentIndex(Failure);
  } else {
    body_->setCurrentIndex(shown_.empty() ? Empty : List);
  }
}

RentalsPage::~RentalsPage() {
  delete model_;
}

}  // namespace zivora::app
