#include "modules/event_orders/views/event_orders_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/event_orders/controllers/event_order_detail_controller.h"
#include "modules/event_orders/controllers/event_order_status.h"
#include "modules/event_orders/controllers/event_orders_controller.h"
#include "modules/event_orders/views/event_order_detail_dialog.h"
#include "modules/event_orders/views/event_order_form_dialog.h"
#include "modules/event_orders/views/event_order_row_delegate.h"
#include "widgets/app_icon.h"
#include "widgets/card_list.h"
#include "widgets/filter_bar.h"
#include "widgets/function_table_model.h"
#include "widgets/list_states.h"
#include "widgets/stat_card.h"

namespace zivora::app {

namespace {

enum Body { Loading, Empty, Failure, List };

QLabel* centred(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

EventOrdersPage::EventOrdersPage(EventOrdersController& controller, EventOrderScreens screens, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      screens_(std::move(screens)),
      body_(new QStackedWidget(this)),
      failure_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(14);

  const struct {
    const char* label;
    const char* icon;
    QColor colour;
    const char* filter;
  } cards[] = {{"En cours", "receipt_long", AppColors::primary, "open"},
               {"Pour aujourd’hui", "calendar", AppColors::warning, "attention"},
               {"Pour demain", "calendar", AppColors::sky, "attention"},
               {"En retard", "error_outline", AppColors::error, "attention"},
               {"Reste à encaisser", "payments", AppColors::success, nullptr}};
  auto* figures = new QHBoxLayout;
  figures->setSpacing(12);
  for (const auto& card : cards) {
    auto* figure = new StatCard(QString::fromUtf8(card.label), QLatin1String(card.icon), card.colour, this);
    if (card.filter) {
      figure->setTappable(true);
      connect(figure, &StatCard::tapped, this,
              [this, filter = QLatin1String(card.filter)] { controller_.setFilter(filter); });
    }
    figures->addWidget(figure, 1);
    figures_.push_back(figure);
  }
  layout->addLayout(figures);

  std::vector<std::pair<QString, QString>> filters;
  for (const EventOrdersController::Filter& filter : EventOrdersController::filters()) filters.emplace_back(filter.key, filter.label);
  filterBar_ = new FilterBar(filters, QStringLiteral("Rechercher (client, n°, article)…"), 300,
                             QStringLiteral("Nouvelle commande"), this);
  connect(filterBar_, &FilterBar::filterChosen, &controller_, &EventOrdersController::setFilter);
  connect(filterBar_, &FilterBar::searchChanged, &controller_, &EventOrdersController::setSearch);
  connect(filterBar_, &FilterBar::addRequested, this, [this] { edit(std::nullopt); });
  layout->addWidget(filterBar_);

  body_->insertWidget(Loading, busyState(body_));
  const EmptyState empty = emptyState(QStringLiteral("cake_outlined"), QStringLiteral("Aucune commande ici"), body_);
  empty.layout->addWidget(centred(
      QStringLiteral("Gâteaux, pièces montées, plateaux pour mariages et fêtes : notez-les ici avec l’acompte."),
      QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), empty.widget));
  empty.layout->addStretch();
  body_->insertWidget(Empty, empty.widget);
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setWordWrap(true);
  failure_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  body_->insertWidget(Failure, failure_);

  list_ = cardList(QStringLiteral("Commandes"), body_);
  model_ = new FunctionTableModel(
      {QStringLiteral("Commande")}, [this] { return int(shown_.size()); },
      [this](int row, int, int role) -> QVariant {
        const EventOrderView& view = shown_.at(size_t(row));
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        // What a screen reader says of the card.
        return QStringList{view.order.customerName, view.order.reference,
                           EventOrderStatus::of(view, controller_.now()).label, formatWholeDinars(view.order.total)}
            .join(QStringLiteral(", "));
      },
      list_);
  list_->setModel(model_);
  list_->setItemDelegate(new EventOrderRowDelegate([this](int row) -> const EventOrderView& { return shown_.at(size_t(row)); },
                                                   [this] { return controller_.now(); }, list_));
  connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { open(shown_.at(size_t(index.row()))); });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { open(shown_.at(size_t(index.row()))); });
  body_->insertWidget(List, list_);
  // The list takes the height left: a short window scrolls it rather than growing the page.
  body_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  layout->addWidget(body_, 1);

  connect(&controller_, &EventOrdersController::changed, this, &EventOrdersPage::render);
  render();
  controller_.load();
}

void EventOrdersPage::open(const EventOrderView& view) {
  auto* detail = new EventOrderDetailController(screens_.database, view.order.id, screens_.userName,
                                                screens_.mayDeletePayments);
  auto* dialog = new EventOrderDetailDialog(
      *detail, [this](const EventOrderView& edited) { edit(edited); }, screens_.openLink, this);
  detail->setParent(dialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::finished, &controller_, &EventOrdersController::load);
  dialog->open();
  detail->load();
}

void EventOrdersPage::edit(const std::optional<EventOrderView>& view) {
  auto* dialog = new EventOrderFormDialog(screens_.database, screens_.userName, view, controller_.now(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, &controller_, &EventOrdersController::load);
  dialog->open();
}

void EventOrdersPage::render() {
  const EventOrderFigures figures = controller_.figures();
  figures_[0]->setValue(QString::number(figures.open));
  figures_[1]->setValue(QString::number(figures.today));
  figures_[2]->setValue(QString::number(figures.tomorrow));
  figures_[3]->setValue(QString::number(figures.late));
  figures_[4]->setValue(formatWholeDinars(figures.toCollect));
  filterBar_->setCurrent(controller_.filter());
  shown_ = controller_.shown();
  model_->reload();
  if (controller_.isLoading()) {
    body_->setCurrentIndex(Loading);
  } else if (controller_.loadError()) {
    failure_->setText(QStringLiteral("Les commandes n’ont pas pu être lues. Réessayez plus tard."));
    body_->setCurrentIndex(Failure);
  } else {
    body_->setCurrentIndex(shown_.empty() ? Empty : List);
  }
}

EventOrdersPage::~EventOrdersPage() {
  delete model_;
}

}  // namespace zivora::app
