/*
 * Shows the suppliers that match the search and sends the form and deletions to the controller.
 * The model reads the controller's filtered list at each request, and the changed signal leads to
 * render, which reloads the model and picks the state of the frame. A search text goes straight to
 * the controller and comes back the same way. The form stays open while its save is being written:
 * saved closes it, failed lets the user try again, and deletedElsewhere leaves it readable but no
 * longer able to save.
 */
#include "modules/suppliers/views/suppliers_page.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/views/debt_cells.h"
#include "modules/suppliers/controllers/suppliers_controller.h"
#include "widgets/dialog_buttons.h"
#include "widgets/function_table_model.h"
#include "widgets/list_page_frame.h"
#include "widgets/page_failures.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/snackbars.h"
#include "widgets/stale_notice.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Same order as the model's headers; Actions has no text of its own and is drawn by the delegate.
enum Column { Name, Phone, Email, Address, Actions };
// Same order as the buttons given to the delegate, whose signal carries the position of the one
// pressed.
enum Action { Edit, Delete };

}  // namespace

SuppliersPage::~SuppliersPage() = default;

SuppliersPage::SuppliersPage(SuppliersController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  model_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Nom"), QStringLiteral("Téléphone"), QStringLiteral("Email"), QStringLiteral("Adresse"),
       QStringLiteral("Actions")},
      [this] { return int(controller_.shown().size()); },
      [this](int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole) return {};
        const Supplier& supplier = controller_.shown().at(size_t(row));
        switch (column) {
          case Name:
            return supplier.name;
          case Phone:
            return leftToRight(supplier.phone);
          case Email:
            // The dash stands for an email that is absent; one stored as an empty text shows as
            // empty.
            return supplier.email.value_or(QStringLiteral("-"));
          case Address:
            return supplier.address.value_or(QStringLiteral("-"));
          default:
            return {};
        }
      });
  frame_ = new ListPageFrame(QStringLiteral("business"), QStringLiteral("Fournisseurs"),
                             QStringLiteral("Aucun fournisseur"), model_.get(), this);
  QLineEdit* search = frame_->addSearch();
  QPushButton* add = frame_->addButton();
  auto* actions = new RowActionsDelegate(
      {{QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::secondaryText},
       {QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), AppColors::error}},
      [](int, int) { return true; }, this);
  frame_->table()->setItemDelegateForColumn(Actions, actions);
  connect(actions, &RowActionsDelegate::triggered, this, [this](int row, int action) {
    // The form takes an optional, so this call makes a copy of the supplier that lasts until the
    // dialog is closed. A reload behind the dialog does not alter what is being edited.
    if (action == Edit) showFormDialog(controller_.shown().at(size_t(row)));
    if (action == Delete) remove(row);
  });
  connect(search, &QLineEdit::textChanged, &controller_, &SuppliersController::setSearchText);
  connect(add, &QPushButton::clicked, this, [this] { showFormDialog(std::nullopt); });
  connect(&controller_, &SuppliersController::changed, this, &SuppliersPage::render);
  sayFailuresOf(controller_, this, true);
  render();
  // Loaded last, once changed and the failures are connected, so that whatever the load reports
  // reaches the page.
  controller_.load();
}

void SuppliersPage::render() {
  model_->reload();
  // Counts as loading only while there is nothing to show, so a reload leaves the present rows on
  // screen. A search without a match gives the empty state too.
  frame_->showState(controller_.isLoading() && controller_.shown().empty(), controller_.shown().empty(),
                    controller_.loadError());
}

void SuppliersPage::showFormDialog(const std::optional<Supplier>& editing) {
  const QString title = editing ? QStringLiteral("Modifier le fournisseur") : QStringLiteral("Nouveau fournisseur");
  const SupplierForm start = editing ? SupplierForm::of(*editing) : SupplierForm{};
  QDialog dialog(this);
  dialog.setWindowTitle(title);
  dialog.setFixedWidth(420);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(dialogTitle(title, &dialog));
  auto* notice = new StaleNotice(&dialog);
  layout->addWidget(notice);
  const auto field = [&](const QString& label, const QString& text) {
    // Made before its caption, which needs it as buddy, though the caption is placed first in the
    // layout.
    auto* edit = new QLineEdit(text, &dialog);
    auto* caption = new QLabel(label, &dialog);
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);
    return edit;
  };
  QLineEdit* name = field(QStringLiteral("Nom *"), start.name);
  QLineEdit* phone = field(QStringLiteral("Téléphone *"), start.phone);
  phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  QLineEdit* email = field(QStringLiteral("Email"), start.email);
  email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  QLineEdit* address = field(QStringLiteral("Adresse"), start.address);
  const DialogButtons buttons = dialogButtons(&dialog, QStringLiteral("Annuler"),
                                              editing ? QStringLiteral("Enregistrer") : QStringLiteral("Créer"),
                                              QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);
  connect(buttons.confirm, &QPushButton::clicked, &dialog, [&] {
    // True means that the write was handed over, not that it is done. The button is disabled
    // meanwhile so that a second press cannot send the same form twice. On false, with the name or
    // phone blank, it stays enabled.
    if (controller_.save({name->text(), phone->text(), email->text(), address->text()}, editing)) {
      buttons.confirm->setEnabled(false);
    }
  });
  // The dialog is the receiver or context of this connection and the next two, so they end with it
  // and no later signal reaches the locals they capture.
  connect(&controller_, &SuppliersController::saved, &dialog, &QDialog::accept);
  connect(&controller_, &SuppliersController::failed, &dialog, [&](const QString& t, const QString& m) {
    // The write failed and the dialog is still open with its texts, so the same form can be sent
    // again.
    buttons.confirm->setEnabled(true);
    showError(t, m);
  });
  // What was typed stays on screen, but has no supplier left to be saved to.
  connect(&controller_, &SuppliersController::deletedElsewhere, &dialog, [&](const QString& message) {
    notice->showRefusal(message);
    buttons.confirm->setEnabled(false);
  });
  dialog.exec();
}

void SuppliersPage::remove(int row) {
  const Supplier& supplier = controller_.shown().at(size_t(row));
  // The supplier is a reference into the controller's list, which can be replaced while the
  // question is open. The id is copied beforehand, and the name is read only to build the
  // question.
  const QString id = supplier.id;
  if (DebtCells::confirmDelete(QStringLiteral("Supprimer le fournisseur \"%1\" ?").arg(supplier.name), this)) {
    controller_.remove(id);
  }
}

}  // namespace zivora::app
