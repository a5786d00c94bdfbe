/*
 * Draws one card for each employee the controller holds, and turns the card's buttons into dialogs
 * or controller calls. The page keeps no employee list of its own: each changed() signal makes
 * render() rebuild the cards from the controller. An action therefore never edits a card directly;
 * its effect shows when the controller has written the change and reloaded. The controller must
 * outlive the page's use of it, as the page holds only a reference.
 */
#include "modules/staff/views/staff_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/staff/controllers/staff_controller.h"
#include "modules/staff/views/employee_dialog.h"
#include "modules/staff/views/staff_payment_dialog.h"
#include "modules/staff/views/staff_payments_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/confirm_box.h"
#include "widgets/list_body.h"
#include "widgets/list_states.h"
#include "widgets/named_buttons.h"
#include "widgets/page_failures.h"
#include "widgets/page_heading.h"
#include "widgets/scrolling_body.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// An icon followed by its text, one item of a card's detail line.
void addDetail(QHBoxLayout* line, const QString& icon, const QString& text, QWidget* parent) {
  line->addWidget(iconLabel(icon, AppColors::secondaryText, 14, parent));
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  line->addWidget(label);
  // This wider gap sets the items apart, while the line's own spacing of 4 keeps an icon close to
  // its text.
  line->addSpacing(12);
}

// Each dialog lives while it is open, over the page, which it does not block.
void openOver(QDialog* dialog) {
  // Without this, each closed dialog would live on as a child of the page until the page itself
  // goes.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Returns at once, unlike exec(), so no result can be read here; the dialogs act through the
  // controller instead.
  dialog->open();
}

}  // namespace

StaffPage::StaffPage(StaffController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(16);

  auto* header = new QHBoxLayout;
  header->addWidget(new PageHeading(QStringLiteral("badge"), QStringLiteral("Employés"), this));
  header->addStretch();
  auto* add = new QPushButton(AppIcon::icon(QStringLiteral("add"), AppColors::surface, 18), QStringLiteral("Ajouter"),
                              this);
  add->setAccessibleName(add->text());
  connect(add, &QPushButton::clicked, this, &StaffPage::showAddEmployeeDialog);
  header->addWidget(add);
  layout->addLayout(header);

  const EmptyState empty = emptyState(QStringLiteral("badge"), QStringLiteral("Aucun employé"), this);
  empty.layout->addStretch();

  cards_ = new QWidget;
  cardList_ = new QVBoxLayout(cards_);
  cardList_->setContentsMargins(0, 0, 0, 0);
  cardList_->setSpacing(8);
  // The stretch pushes the cards to the top. It must stay the last item, because render() counts
  // on it both when it clears the list and when it fills it.
  cardList_->addStretch();
  body_ = new ListBody(empty.widget, scrollingBody(cards_, this), this);
  layout->addWidget(body_, 1);

  connect(&controller_, &StaffController::changed, this, &StaffPage::render);
  sayFailuresOf(controller_, this);
  // Drawn once by hand, because the controller emitted its first changed() in its constructor,
  // before the connection above existed.
  render();
}

void StaffPage::render() {
  // The newest list replaces the cards whole; the stretch at the end stays.
  while (cardList_->count() > 1) {
    // Taking item 0 moves the others down, so the same index serves each time. With three cards
    // there are four items: three are taken and the stretch is left.
    QLayoutItem* item = cardList_->takeAt(0);
    if (QWidget* card = item->widget()) {
      // deleteLater() waits for the event loop, so a card is not destroyed while a handler of one
      // of its buttons may still be running. Hiding it keeps the old card from showing among the
      // new ones until then.
      card->hide();
      card->deleteLater();
    }
    // takeAt() gives the item to the caller, and deleting it does not delete the widget it held.
    delete item;
  }
  for (const StaffData& employee : controller_.staff()) {
    // Inserts just before the stretch, which keeps the controller's order: with two cards and the
    // stretch the count is 3, so the next card goes in at 2 and the stretch moves to 3.
    cardList_->insertWidget(cardList_->count() - 1, buildStaffCard(employee));
  }
  // A failed load keeps the cards it had.
  body_->showState(controller_.isLoading(), controller_.staff().empty(), controller_.loadError());
}

// Builds the whole card from one employee's values. It is never updated afterwards; a change shows
// through the new card that the next render() makes.
QWidget* StaffPage::buildStaffCard(const StaffData& employee) {
  auto* card = new QFrame(cards_);
  card->setProperty("card", true);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(16, 12, 12, 12);
  row->setSpacing(14);

  const bool active = employee.isActive;
  auto* avatar = iconLabel(QStringLiteral("person"), AppColors::surface, 24, card);
  avatar->setFixedSize(44, 44);
  // The radius is half of the fixed side of 44, which makes the square a disc; an inactive
  // employee's is muted, like the name.
  avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;")
                            .arg((active ? AppColors::primary : AppColors::mutedText).name()));
  row->addWidget(avatar);

  auto* text = new QVBoxLayout;
  text->setSpacing(4);
  auto* name = new QLabel(employee.name, card);
  name->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 700;")
                          .arg((active ? AppColors::text : AppColors::mutedText).name()));
  // At the side where the screen starts its lines, whatever the direction of the name.
  text->addWidget(name, 0, Qt::AlignLeft);
  auto* details = new QHBoxLayout;
  details->setSpacing(4);
  // A phone may be missing or stored as an empty text, and both leave the item out.
  if (employee.phone && !employee.phone->isEmpty()) addDetail(details, QStringLiteral("phone"), *employee.phone, card);
  addDetail(details, QStringLiteral("payments"), formatMoney(employee.baseSalary) + QStringLiteral(" DA/mois"), card);
  addDetail(details, QStringLiteral("calendar"), employee.hireDate.date().toString(QStringLiteral("dd/MM/yyyy")), card);
  details->addStretch();
  text->addLayout(details);
  row->addLayout(text, 1);

  // One row of the table below. The member pointer lets a single loop connect all the buttons, so
  // each action must take the employee and return nothing.
  struct Button {
    QString icon;
    QString tooltip;
    QColor colour;
    void (StaffPage::*action)(const StaffData&);
  };
  // The buttons appear in this order. The fifth shows the present state by its icon and colour,
  // while its tooltip names what a click will do.
  const Button buttons[] = {
      {QStringLiteral("history"), QStringLiteral("Historique des paiements"), AppColors::info, &StaffPage::showPayments},
      {QStringLiteral("payments"), QStringLiteral("Payer salaire"), AppColors::primary, &StaffPage::showPaySalaryDialog},
      {QStringLiteral("money_off"), QStringLiteral("Accompte"), AppColors::accent, &StaffPage::showAdvanceDialog},
      {QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::secondaryText, &StaffPage::showEditEmployeeDialog},
      {active ? QStringLiteral("check_circle") : QStringLiteral("cancel"),
       active ? QStringLiteral("Désactiver") : QStringLiteral("Activer"), active ? AppColors::success : AppColors::error,
       &StaffPage::toggleActive},
      {QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), AppColors::error, &StaffPage::remove},
  };
  for (const Button& button : buttons) {
    QToolButton* tool = iconButton(button.icon, button.tooltip, card, button.colour);
    // A copy: a reload replaces the list, and this card with it.
    connect(tool, &QToolButton::clicked, this, [this, action = button.action, employee] { (this->*action)(employee); });
    row->addWidget(tool);
  }
  return card;
}

void StaffPage::showAddEmployeeDialog() {
  // No employee given makes the dialog add one.
  openOver(new EmployeeDialog(controller_, std::nullopt, this));
}

void StaffPage::showEditEmployeeDialog(const StaffData& employee) {
  openOver(new EmployeeDialog(controller_, employee, this));
}

// Asks nothing first, unlike remove(), as the same button switches the employee back.
void StaffPage::toggleActive(const StaffData& employee) { controller_.toggleActive(employee); }

void StaffPage::remove(const StaffData& employee) {
  // The removal runs from the callback, after the answer. The employee is captured by value
  // because the list may be reloaded while the question is open.
  confirmThen(QStringLiteral("Confirmer"), QStringLiteral("Supprimer l'employé %1 ?").arg(employee.name),
              QStringLiteral("Annuler"), QStringLiteral("Supprimer"), false, this,
              [this, employee] { controller_.remove(employee); });
}

void StaffPage::showPaySalaryDialog(const StaffData& employee) {
  // The same dialog serves salaries and advances; the kind passed here is what tells them apart.
  openOver(new StaffPaymentDialog(controller_, employee, StaffController::Payment::Salary, this));
}

void StaffPage::showAdvanceDialog(const StaffData& employee) {
  openOver(new StaffPaymentDialog(controller_, employee, StaffController::Payment::Advance, this));
}

void StaffPage::showPayments(const StaffData& employee) {
  // Gets its own copy of the controller's reference and the employee, and works apart from the
  // cards, which a payment does not change.
  openOver(new StaffPaymentsDialog(controller_, employee, this));
}

}  // namespace zivora::app
