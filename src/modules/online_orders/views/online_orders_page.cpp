/*
 * Shows the controller's orders as a list of cards, with status chips above and a button for the
 * next page below. The constructor builds the widgets once, and render() refills them at each
 * changed(). Clicks only call the controller, whose answers come back through its signals. The
 * model and the row delegate both read shown_, the page's copy of the orders, so it is replaced
 * only together with a model reload.
 */
#include "modules/online_orders/views/online_orders_page.h"

#include <QBoxLayout>
#include <QEvent>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

#include "config/app_colors.h"
#include "modules/online_orders/controllers/order_controller.h"
#include "modules/online_orders/controllers/order_status.h"
#include "modules/online_orders/views/order_dialog.h"
#include "modules/online_orders/views/order_row_delegate.h"
#include "modules/online_orders/views/order_texts.h"
#include "modules/platform/views/platform_locked.h"
#include "widgets/busy_spinner.h"
#include "widgets/card_list.h"
#include "widgets/filter_bar.h"
#include "widgets/function_table_model.h"
#include "widgets/list_body.h"
#include "widgets/list_states.h"
#include "widgets/named_buttons.h"
#include "widgets/page_heading.h"
#include "widgets/pull_to_refresh.h"
#include "widgets/snackbars.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {


}  // namespace

OnlineOrdersPage::OnlineOrdersPage(OrderController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* layout = new QVBoxLayout(this);
  if (!controller_.linked()) {
    layout->addWidget(new PlatformLocked(QStringLiteral("cloud_off"), QStringLiteral("Aucune connexion configurée"),
                                         QStringLiteral("Connectez-vous à votre compte Zivora\n"
                                                        "dans les paramètres pour voir les commandes."),
                                         {}, this));
    // The link is read only here. The remaining widget pointers stay null and nothing is connected
    // to changed(), so render() does not run on such a page.
    return;
  }
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(14);

  auto* header = new QHBoxLayout;
  heading_ = new PageHeading(QStringLiteral("receipt_long_outlined"), translated(QStringLiteral("online_orders")), this);
  header->addWidget(heading_);
  header->addStretch(1);
  updating_ = new BusySpinner(22, 2.5, AppColors::primary, this);
  updating_->setAccessibleName(QStringLiteral("Mise à jour du statut"));
  updating_->setToolTip(updating_->accessibleName());
  header->addWidget(updating_);
  QToolButton* refresh = iconButton(QStringLiteral("refresh"), QStringLiteral("Actualiser"), this);
  connect(refresh, &QToolButton::clicked, this, [this] { controller_.loadOrders(true); });
  header->addWidget(refresh);
  layout->addLayout(header);

  std::vector<std::pair<QString, QString>> filters;
  for (const OrderStatus& status : OrderStatus::filters()) filters.emplace_back(status.value, status.label);
  filterBar_ = new FilterBar(filters, {}, 0, {}, this);
  for (const OrderStatus& status : OrderStatus::filters()) filterBar_->setChipColour(status.value, status.colour);
  // The chosen value goes straight to the controller, and render() sets the bar from the filter
  // kept there.
  connect(filterBar_, &FilterBar::filterChosen, &controller_, &OrderController::setStatusFilter);
  layout->addWidget(filterBar_);

  auto* listPane = new QWidget(this);
  auto* listLayout = new QVBoxLayout(listPane);
  listLayout->setContentsMargins(0, 0, 0, 0);
  list_ = cardList(QStringLiteral("Commandes"), listPane);
  model_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Commande")}, [this] { return int(shown_.size()); },
      [this](int row, int, int role) -> QVariant {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        return orderCardText(shown_.at(size_t(row)));
      });
  list_->setModel(model_.get());
  // The explicit return type matters: without it the lambda would return a copy of the order
  // instead of a reference into shown_.
  list_->setItemDelegate(new OrderRowDelegate([this](int row) -> const LocalOrder& { return shown_.at(size_t(row)); }, list_));
  connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { open(shown_.at(size_t(index.row()))); });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { open(shown_.at(size_t(index.row()))); });
  connect(new PullToRefresh(list_), &PullToRefresh::pulled, this, [this] { controller_.loadOrders(true); });
  listLayout->addWidget(list_, 1);
  // The end of the list: the next page while it loads, else the button that asks for it.
  loadingMore_ = new BusySpinner(28, 3, AppColors::primary, listPane);
  listLayout->addWidget(loadingMore_, 0, Qt::AlignCenter);
  more_ = new QPushButton(QStringLiteral("Voir plus"), listPane);
  more_->setProperty("variant", QStringLiteral("outlined"));
  more_->setAccessibleName(more_->text());
  // Without `refresh` the next page is appended. The lambda also keeps the click's checked flag
  // from being passed as `refresh`.
  connect(more_, &QPushButton::clicked, this, [this] { controller_.loadOrders(); });
  listLayout->addWidget(more_, 0, Qt::AlignCenter);
  body_ = new ListBody(emptyState(QStringLiteral("receipt_long_outlined"), QStringLiteral("Aucune commande trouvée"), this).widget,
                       listPane, this);
  // The list takes the height left: a short window scrolls it rather than growing the page.
  body_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  layout->addWidget(body_, 1);

  connect(&controller_, &OrderController::changed, this, &OnlineOrdersPage::render);
  // The page is given as context so that the connection ends with it, even though the lambda
  // captures nothing.
  connect(&controller_, &OrderController::failed, this, [](const QString& title, const QString& message) {
    showError(title, message);
  });
  connect(&controller_, &OrderController::succeeded, this, [](const QString& title, const QString& message) {
    showSuccess(title, message);
  });
  // The controller may have loaded orders before this page existed, and those signals will not
  // come again.
  render();
}

// Defined here, where FunctionTableModel is a complete type, as the unique_ptr needs to delete it.
OnlineOrdersPage::~OnlineOrdersPage() = default;

void OnlineOrdersPage::changeEvent(QEvent* event) {
  // heading_ is null on a page built without a link, and language events reach that page too.
  if (event->type() == QEvent::LanguageChange && heading_) heading_->setTitle(translated(QStringLiteral("online_orders")));
  QWidget::changeEvent(event);
}

void OnlineOrdersPage::open(const LocalOrder& order) {
  auto* dialog = new OrderDialog(order, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The id is copied because `order` may refer to an element of shown_, which render() can replace
  // while the dialog is open.
  connect(dialog, &OrderDialog::statusChosen, this,
          [this, id = order.id](const QString& status) { controller_.updateStatus(id, status); });
  dialog->open();
}

void OnlineOrdersPage::render() {
  filterBar_->setCurrent(controller_.statusFilter());
  // A count rather than a flag: with two changes under way, the spinner stays until the second one
  // has answered.
  updating_->setVisible(controller_.updatesRunning() > 0);
  // The model reads these rows directly, so reload() must follow at once.
  shown_ = controller_.orders();
  model_->reload();
  // Loading counts here only while there are no rows. During a first load both flags are true;
  // while page 2 loads both are false, so the cards stay and the spinner below them shows the
  // progress.
  body_->showState(shown_.empty() && controller_.isLoading(), shown_.empty(), controller_.loadFailure());
  loadingMore_->setVisible(controller_.isLoading());
  // When loading a further page fails, hasMore() stays true and the controller's page number does
  // not advance, so the button comes back and asks for the same page again.
  more_->setVisible(!controller_.isLoading() && controller_.hasMore());
}

}  // namespace zivora::app
