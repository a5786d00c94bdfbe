/*
 * Shows the event orders as a list of cards with five figures above, and opens the dialogs that
 * show, create or edit an order. User input goes to the controller as a filter, a search or a
 * load, and its changed signal brings the result back through render(). render() copies the
 * controller's state into the page; the row delegate, the screen reader text and the row click all
 * look orders up in shown_ by row number. Closing either dialog makes the controller load again.
 */
#include "modules/event_orders/views/event_orders_page.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/event_orders/controllers/event_order_detail_controller.h"
#include "modules/event_orders/controllers/event_order_status.h"
#include "modules/event_orders/controllers/event_orders_controller.h"
#include "modules/event_orders/views/event_order_detail_dialog.h"
#include "modules/event_orders/views/event_order_form_dialog.h"
#include "modules/event_orders/views/event_order_row_delegate.h"
#include "widgets/list_states.h"

namespace zivora::app {

namespace {

// render() passes the values by position, so the order of the figures here must match its list:
// open, today, tomorrow, late, left to collect.
CardListPage::Setup setup() {
  return {
      .figures = {{QStringLiteral("En cours"), QStringLiteral("receipt_long"), AppColors::primary, QStringLiteral("open")},
                  {QStringLiteral("Pour aujourd’hui"), QStringLiteral("calendar"), AppColors::warning, QStringLiteral("attention")},
                  {QStringLiteral("Pour demain"), QStringLiteral("calendar"), AppColors::sky, QStringLiteral("attention")},
                  {QStringLiteral("En retard"), QStringLiteral("error_outline"), AppColors::error, QStringLiteral("attention")},
                  {QStringLiteral("Reste à encaisser"), QStringLiteral("payments"), AppColors::success, QString()}},
      .filters = EventOrdersController::filters(),
      .searchHint = QStringLiteral("Rechercher (client, n°, article)…"),
      .searchWidth = 300,
      .addLabel = QStringLiteral("Nouvelle commande"),
      .listName = QStringLiteral("Commandes"),
      .column = QStringLiteral("Commande")};
}

}  // namespace

// The base class is built before controller_ is set, so its constructor may store the row callback
// but must not call it.
EventOrdersPage::EventOrdersPage(EventOrdersController& controller, EventOrderScreens screens, QWidget* parent)
    : CardListPage(
          setup(),
          [this](int row) {
            // What a screen reader says of the card.
            const EventOrderView& view = shown_.at(size_t(row));
            // Uses the same clock as the delegate, so the spoken status follows the one painted on
            // the chip.
            return QStringList{view.order.customerName, view.order.reference,
                               EventOrderStatus::of(view, controller_.now()).label, formatWholeDinars(view.order.total)}
                .join(QStringLiteral(", "));
          },
          parent),
      controller_(controller),
      screens_(std::move(screens)) {
  const EmptyState empty = emptyState(QStringLiteral("cake_outlined"), QStringLiteral("Aucune commande ici"), this);
  auto* text = new QLabel(
      QStringLiteral("Gâteaux, pièces montées, plateaux pour mariages et fêtes : notez-les ici avec l’acompte."),
      empty.widget);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  empty.layout->addWidget(text);
  empty.layout->addStretch();
  setEmptyFace(empty.widget);
  // The explicit reference return type matters: without it the lambda would return a copy, and the
  // delegate would hold a reference to a destroyed temporary. setItemDelegate() takes no
  // ownership, so the list is also given as parent to delete the delegate.
  list()->setItemDelegate(new EventOrderRowDelegate([this](int row) -> const EventOrderView& { return shown_.at(size_t(row)); },
                                                    [this] { return controller_.now(); }, list()));

  connect(this, &CardListPage::filterChosen, &controller_, &EventOrdersController::setFilter);
  connect(this, &CardListPage::searchChanged, &controller_, &EventOrdersController::setSearch);
  connect(this, &CardListPage::addRequested, this, [this] { edit(std::nullopt); });
  connect(this, &CardListPage::rowOpened, this, [this](int row) { open(shown_.at(size_t(row))); });
  // Connected before load(), so that a change signalled during the load is not missed. The direct
  // render() shows the controller's present state until then.
  connect(&controller_, &EventOrdersController::changed, this, &EventOrdersPage::render);
  render();
  controller_.load();
}

// The dialog needs the controller at construction, so the controller is made first without a
// parent and handed to the dialog afterwards. Deleting the dialog on close then deletes both, the
// controller last. open() returns at once, which is why both live on the heap.
void EventOrdersPage::open(const EventOrderView& view) {
  auto* detail = new EventOrderDetailController(screens_.database, view.order.id, screens_.userName,
                                                screens_.mayDeletePayments);
  // The form opened from here is a child of the page, not of this dialog, so it survives when the
  // detail closes.
  auto* dialog = new EventOrderDetailDialog(
      *detail, [this](const EventOrderView& edited) { edit(edited); }, screens_.openLink, screens_.askOpening, this);
  detail->setParent(dialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // finished comes with any result, so changes made in the detail reach the list even if it is
  // simply dismissed.
  connect(dialog, &QDialog::finished, &controller_, &EventOrdersController::load);
  dialog->open();
  detail->load();
}

// An empty view starts a new order; a filled one is edited.
void EventOrdersPage::edit(const std::optional<EventOrderView>& view) {
  auto* dialog = new EventOrderFormDialog(screens_.database, screens_.userName, view, controller_.now(),
                                          screens_.askOpening, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Saved or given up: either way the list is read again, with what other tills changed meanwhile.
  connect(dialog, &QDialog::finished, &controller_, &EventOrdersController::load);
  dialog->open();
}

void EventOrdersPage::render() {
  const EventOrderFigures figures = controller_.figures();
  showFigures({QString::number(figures.open), QString::number(figures.today), QString::number(figures.tomorrow),
               QString::number(figures.late), formatWholeDinars(figures.toCollect)});
  // Replaced before showRows() announces the new count. Going from 3 orders to 5 the other way
  // round, a lookup of row 3 or 4 would make at() throw.
  shown_ = controller_.shown();
  showRows(int(shown_.size()), controller_.filter(), controller_.isLoading(), controller_.loadError());
}

}  // namespace zivora::app
