/*
 * Shows the controller's rentals as cards and passes the user's choices back to it. Filter and
 * search changes go to the controller, whose changed signal runs render, and render copies the
 * rentals to show into shown_ before announcing the row count. The row texts, the card painting
 * and the opening of a row all look up that copy by row number, so it has to match the count last
 * given to showRows. Both dialogs lead back to a load of the controller.
 */
#include "modules/rentals/views/rentals_page.h"

#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/rentals/controllers/rental_status.h"
#include "modules/rentals/controllers/rentals_controller.h"
#include "modules/rentals/views/new_rental_dialog.h"
#include "modules/rentals/views/rental_detail_dialog.h"
#include "modules/rentals/views/rental_row_delegate.h"
#include "widgets/app_icon.h"
#include "widgets/list_states.h"

namespace zivora::app {

namespace {

// The order of the figures is fixed by position: render sends five bare strings, and each lands
// under the label at the same place here.
CardListPage::Setup setup() {
  return {
      .figures = {{QStringLiteral("En cours"), QStringLiteral("checkroom"), AppColors::primary, QStringLiteral("open")},
                  {QStringLiteral("À rendre aujourd’hui"), QStringLiteral("calendar"), AppColors::warning, QStringLiteral("attention")},
                  {QStringLiteral("En retard"), QStringLiteral("error_outline"), AppColors::error, QStringLiteral("attention")},
                  {QStringLiteral("Réservées"), QStringLiteral("calendar"), AppColors::sky, QStringLiteral("reserved")},
                  {QStringLiteral("Reste à encaisser"), QStringLiteral("payments"), AppColors::success, QString()}},
      .filters = RentalsController::filters(),
      .searchHint = QStringLiteral("Client, téléphone, article…"),
      .searchWidth = 260,
      .addLabel = QStringLiteral("Nouvelle location"),
      .listName = QStringLiteral("Locations"),
      .column = QStringLiteral("Location")};
}

}  // namespace

// The row-text lambda captures the page while the base class is being built, before shown_ and
// controller_ are initialised, so it may run only after the base constructor has returned.
RentalsPage::RentalsPage(RentalsController& controller, RentalScreens screens, QWidget* parent)
    : CardListPage(
          setup(),
          [this](int row) {
            const RentalView& view = shown_.at(size_t(row));
            return QStringList{view.rental.reference, view.rental.customerName,
                               RentalStatus::of(view, controller_.now()).label, formatWholeDinars(view.balance())}
                .join(QStringLiteral(", "));
          },
          parent),
      controller_(controller),
      screens_(std::move(screens)) {
  const EmptyState empty = emptyState(QStringLiteral("checkroom"), QStringLiteral("Aucune location ici."), this);
  auto* first = new QPushButton(QStringLiteral("Créer une location"), empty.widget);
  first->setAccessibleName(first->text());
  first->setProperty("variant", "outlined");
  first->setIcon(AppIcon::icon(QStringLiteral("add"), AppColors::primary, 18));
  connect(first, &QPushButton::clicked, this, &RentalsPage::create);
  empty.layout->addWidget(first, 0, Qt::AlignCenter);
  empty.layout->addStretch();
  setEmptyFace(empty.widget);
  // The written return type matters: without it the lambda would return a copy, and the delegate
  // would hold a reference to a dead temporary. The list is the delegate's parent because a Qt
  // view does not take ownership of its delegate.
  list()->setItemDelegate(new RentalRowDelegate([this](int row) -> const RentalView& { return shown_.at(size_t(row)); },
                                                [this] { return controller_.now(); }, list()));

  connect(this, &CardListPage::filterChosen, &controller_, &RentalsController::setFilter);
  connect(this, &CardListPage::searchChanged, &controller_, &RentalsController::setSearch);
  connect(this, &CardListPage::addRequested, this, &RentalsPage::create);
  connect(this, &CardListPage::rowOpened, this, [this](int row) { open(shown_.at(size_t(row))); });
  connect(&controller_, &RentalsController::changed, this, &RentalsPage::render);
  // The page first draws the controller's present state, then asks for a load. The connection to
  // changed is already made, so no signal from that load is missed.
  render();
  controller_.load();
}

void RentalsPage::open(const RentalView& view) {
  // The view may refer to an element of shown_, which the next render replaces. Only its id is
  // handed on, and no later callback keeps the reference.
  auto* dialog = new RentalDetailDialog(screens_.database, view.rental.id, screens_.userName, screens_.mayDeletePayments,
                                        screens_.openLink, screens_.askOpening, this);
  // QDialog::open returns at once, so no code here waits to delete the dialog; it deletes itself
  // when closed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The finished signal comes however the dialog ends, so changes made inside it reach the list
  // even if it is simply dismissed.
  connect(dialog, &QDialog::finished, &controller_, &RentalsController::load);
  dialog->open();
}

void RentalsPage::create() {
  auto* dialog =
      new NewRentalDialog(screens_.database, screens_.userName, controller_.now(), screens_.askOpening, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Unlike finished, accepted is not sent on a cancel, so an abandoned form causes no new read.
  connect(dialog, &QDialog::accepted, &controller_, &RentalsController::load);
  dialog->open();
}

void RentalsPage::render() {
  const RentalFigures figures = controller_.figures();
  showFigures({QString::number(figures.ongoing), QString::number(figures.dueToday), QString::number(figures.late),
               QString::number(figures.reserved), formatWholeDinars(figures.toCollect)});
  // This must come before showRows, which can lead the list to ask for rows. Going from 3 rentals
  // to 5 with the old copy, row 4 would make at() throw.
  shown_ = controller_.shown();
  showRows(int(shown_.size()), controller_.filter(), controller_.isLoading(), controller_.loadError());
}

}  // namespace zivora::app
