/*
 * Lists the payments of one debt and, for a user who may manage debts, offers to change or delete
 * each. The rows are never edited in place: edit and remove ask the user and call the DebtBook,
 * whose paymentsChanged signal makes reload fetch the list and rebuild it. Failures reach the user
 * through the book's failed signal.
 */
#include "modules/customers/views/payment_history_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/controllers/debt_book.h"
#include "modules/customers/views/amount_prompt.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

// The right to manage is read once, here, so a change of rights while the dialog is open does not
// add or remove the buttons.
PaymentHistoryDialog::PaymentHistoryDialog(DebtBook& book, const QString& debtId, const QString& partyName,
                                           const QString& summary, QWidget* parent)
    : QDialog(parent), book_(book), debtId_(debtId), canManage_(book.canManage()) {
  setWindowTitle(QStringLiteral("Historique — ") + partyName);
  setFixedWidth(500);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QHBoxLayout;
  heading->addWidget(iconLabel(QStringLiteral("history"), AppColors::primary, 22, this));
  heading->addWidget(dialogTitle(QStringLiteral("Historique — ") + partyName, this), 1);
  layout->addLayout(heading);
  auto* figures = new QLabel(summary, this);
  figures->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  layout->addWidget(figures);
  rows_ = new QWidget(this);
  rowsLayout_ = new QVBoxLayout(rows_);
  layout->addWidget(scrollingBody(rows_, this), 1);
  QPushButton* close = wayOutButton(QStringLiteral("Fermer"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
  // The signal is taken without a debt id, so the dialog reads its own payments again whichever
  // debt changed.
  connect(&book_, &DebtBook::paymentsChanged, this, &PaymentHistoryDialog::reload);
  // A payment counted in a closed cash session is refused by the storage: say so over the dialog.
  connect(&book_, &DebtBook::failed, this, [](const QString& title, const QString& message) { showError(title, message); });
  // Comes last because the callback of reload fills rowsLayout_, which must exist by then.
  reload();
}

void PaymentHistoryDialog::reload() {
  // The old rows are removed in the callback, not before the request, so they stay on screen until
  // the new payments are there.
  book_.payments(debtId_, this, [this](std::vector<DebtPayment> payments) {
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
      // Deleting a layout item does not delete its widget, so the widget goes first. The stretch
      // at the end has no widget, and deleting the null pointer does nothing.
      delete item->widget();
      delete item;
    }
    if (payments.empty()) rowsLayout_->addWidget(new QLabel(QStringLiteral("Aucun paiement enregistré"), rows_));
    for (const DebtPayment& payment : payments) {
      auto* row = new QWidget(rows_);
      auto* line = new QHBoxLayout(row);
      QString text = QStringLiteral("<b>%1</b>").arg(formatDinars(payment.amount));
      if (payment.processedByName && !payment.processedByName->isEmpty()) {
        // The row is rich text, so the name is escaped before it is joined to the tags.
        text += QStringLiteral("<br>Par: ") + isolated(*payment.processedByName).toHtmlEscaped();
      }
      text += QStringLiteral("<br>") + payment.createdAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
      line->addWidget(iconLabel(QStringLiteral("payments"), AppColors::success, 22, row), 0, Qt::AlignTop);
      line->addWidget(new QLabel(text, row), 1);
      if (canManage_) {
        auto* edit = iconButton(QStringLiteral("edit"), QStringLiteral("Modifier"), row);
        auto* remove = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), row);
        line->addWidget(edit);
        line->addWidget(remove);
        // The id and amount are copied, since `payments` is gone once this callback ends. `this->`
        // is needed because the local button `edit` hides the method of that name, as `remove`
        // does below.
        connect(edit, &QToolButton::clicked, this, [this, id = payment.id, amount = payment.amount] { this->edit(id, amount); });
        connect(remove, &QToolButton::clicked, this,
                [this, id = payment.id, amount = payment.amount] { this->remove(id, amount); });
      }
      rowsLayout_->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay at the top instead of spreading out.
    rowsLayout_->addStretch();
  });
}

void PaymentHistoryDialog::edit(const QString& paymentId, double amount) {
  AmountPrompt prompt(QStringLiteral("Modifier le paiement"), QStringLiteral("Montant (DA)"), amount, this);
  // The prompt is accepted only when changePayment returns true; otherwise it stays open with the
  // typed amount. Capturing `prompt` by reference works because exec keeps this function running,
  // and the connection ends with the prompt.
  connect(&prompt, &AmountPrompt::confirmed, this, [this, &prompt, paymentId](const QString& typed) {
    if (book_.changePayment(paymentId, typed)) prompt.accept();
  });
  prompt.exec();
}

void PaymentHistoryDialog::remove(const QString& paymentId, double amount) {
  QMessageBox ask(QMessageBox::Question, QStringLiteral("Supprimer le paiement"),
                  QStringLiteral("Supprimer ce paiement de %1 DA ?\nLe calcul de la dette sera mis à jour.")
                      .arg(std::llround(amount)),
                  QMessageBox::NoButton, this);
  QPushButton* yes = addAnswers(ask, QStringLiteral("Annuler"), QStringLiteral("Supprimer"), ActionLook::Destructive);
  ask.exec();
  // No row is removed here; the list follows when the book reports the change.
  if (ask.clickedButton() == yes) book_.removePayment(paymentId);
}

}  // namespace zivora::app
