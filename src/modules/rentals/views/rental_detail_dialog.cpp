/*
 * Shows one rental with its facts, payments and possible actions, and sends what the user decides
 * to a controller. The controller holds the rental; each time it signals a change, render() throws
 * together a whole new content from it rather than updating widgets in place. Buttons either call
 * the controller directly or first open a small question whose answer is passed on. Returns close
 * their question at once, while a payment's question stays open and follows the controller's
 * signals until the payment is written. Failures from any of these come back through one signal
 * and are shown as an error.
 */
#include "modules/rentals/views/rental_detail_dialog.h"

#include <QButtonGroup>
#include <QUuid>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/amount_parser.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/rentals/controllers/rental_detail_controller.h"
#include "modules/rentals/controllers/rental_status.h"
#include "widgets/amount_field.h"
#include "widgets/app_icon.h"
#include "widgets/checked_fields.h"
#include "widgets/confirm_box.h"
#include "widgets/day_picker.h"
#include "widgets/detail_parts.h"
#include "widgets/dialog_buttons.h"
#include "widgets/loading_stack.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

QString colourStyle(const QColor& colour, int weight = 400) {
  return QStringLiteral("color: %1; font-weight: %2;").arg(colour.name()).arg(weight);
}

// Adds at rowCount(), the first row after those in use, across both columns. An empty QGridLayout
// already counts one row, which is why facts() places its title in row 0 explicitly.
void addSeparator(QGridLayout* grid, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setProperty("divider", true);
  grid->addWidget(line, grid->rowCount(), 0, 1, 2);
}

// Only a kept deposit shows an amount, the part withheld, which may be less than the whole
// deposit. A status other than these three gives a dash.
QString depositState(const Rental& rental) {
  if (rental.depositStatus == QLatin1String("held")) return QStringLiteral("Gardée en boutique");
  if (rental.depositStatus == QLatin1String("returned")) return QStringLiteral("Rendue au client");
  if (rental.depositStatus == QLatin1String("kept")) return QStringLiteral("Retenue : ") + formatWholeDinars(rental.depositKept);
  return QStringLiteral("—");
}

// A small question with its fields and two buttons; `confirmed` runs on the second one, and the
// question closes then unless it answers false (it is then closed once what it asked is done).
QDialog* question(QWidget* parent, const QString& title, int width, const QString& confirmLabel,
                  const std::function<void(QVBoxLayout*)>& fill, std::function<bool()> confirmed) {
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  dialog->setFixedWidth(width);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(styledText(title, QStringLiteral("font-size: 17px; font-weight: 700;"), dialog));
  // Runs before question() returns, so callers may capture their locals by reference in `fill`.
  // `confirmed` runs later, on a click, and must own or share whatever it uses.
  fill(layout);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"), dialog);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QPushButton* ok = actionButton(confirmLabel, dialog);
  // Enter triggers the confirming button, not the cancelling one.
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, confirmed = std::move(confirmed)] {
    if (confirmed()) dialog->accept();
  });
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  // open() does not wait for an answer: the caller goes on at once and can still connect signals
  // to the returned dialog. That pointer is valid only until the question closes, as it deletes
  // itself then.
  dialog->open();
  return dialog;
}

// An amount field under its label.
AmountField* amountRow(QVBoxLayout* layout, const QString& label, const QString& initial, QWidget* parent) {
  auto* caption = new QLabel(label, parent);
  auto* field = new AmountField(initial, parent);
  caption->setBuddy(field);
  // The name goes on the inner line edit, the widget that is typed in, rather than on the field
  // around it.
  field->edit()->setAccessibleName(label);
  layout->addWidget(caption);
  layout->addWidget(field);
  return field;
}

}  // namespace

// Signals are connected before load() is called, so a result or failure cannot arrive with nobody
// listening. The controller is a child of the dialog and is destroyed with it.
RentalDetailDialog::RentalDetailDialog(DatabaseService& database, const QString& rentalId,
                                       std::optional<QString> userName, bool mayDeletePayments,
                                       std::function<void(const QUrl&)> openLink, AskRegisterOpening askOpening,
                                       QWidget* parent)
    : QDialog(parent),
      controller_(new RentalDetailController(database, rentalId, std::move(userName), mayDeletePayments, {}, this)),
      openLink_(std::move(openLink)),
      askOpening_(std::move(askOpening)),
      stack_(new LoadingStack(this)) {
  setWindowTitle(QStringLiteral("Location"));
  resize(820, 620);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  connect(controller_, &RentalDetailController::changed, this, &RentalDetailDialog::render);
  connect(controller_, &RentalDetailController::failed, this,
          [](const QString& title, const QString& message) { showError(title, message); });
  controller_->load();
}

// Rebuilds everything below the stack from the controller's current rental. Until a first rental
// has been read there is nothing to show and the stack is left as it is.
void RentalDetailDialog::render() {
  if (!controller_->view()) return;
  const RentalView& view = *controller_->view();
  auto* content = new QWidget(stack_);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(header(view));
  auto* columns = new QHBoxLayout;
  columns->setContentsMargins(20, 12, 20, 8);
  columns->setSpacing(20);
  // Both panes get the same stretch, so they share the width equally, and each has its own
  // scrolling body.
  for (QWidget* column : {facts(view), payments(view)}) columns->addWidget(scrollingBody(column, content), 1);
  layout->addLayout(columns, 1);
  layout->addWidget(actions(view));
  // While the controller is busy the whole content is disabled, so no second action can be started
  // from it; a later change signal builds it enabled again.
  content->setEnabled(!controller_->isBusy());
  stack_->setContent(content);
}

// Puts the reference and customer in the title, and below it the phone and creation date. Phone
// and author are optional and may also be stored empty, so both cases are tested to avoid a stray
// separator or a "par" with no name.
QWidget* RentalDetailDialog::header(const RentalView& view) {
  const RentalStatus status = RentalStatus::of(view, controller_->now());
  QStringList under;
  if (view.rental.customerPhone && !view.rental.customerPhone->isEmpty()) under << *view.rental.customerPhone;
  QString created = QStringLiteral("Créée le ") + formatWeekdayDate(view.rental.createdAt.date());
  if (view.rental.createdBy && !view.rental.createdBy->isEmpty()) {
    created += QStringLiteral(" par ") + isolated(*view.rental.createdBy);
  }
  under << created;
  return detailHeader(view.rental.reference + QStringLiteral(" · ") + isolated(view.rental.customerName),
                      under.join(QStringLiteral(" · ")), status.label, status.colour, this);
}

// Lists the rental's facts in a two-column grid, in groups split by separators: items, dates,
// money, deposit, notes. Rows whose value is not set are left out, so the grid's length varies
// with the rental.
QWidget* RentalDetailDialog::facts(const RentalView& view) {
  const Rental& rental = view.rental;
  const QDateTime now = controller_->now();
  auto* pane = new QWidget(this);
  auto* grid = new QGridLayout(pane);
  grid->setContentsMargins(0, 0, 0, 0);
  const QString plain = colourStyle(AppColors::text);
  grid->addWidget(styledText(QStringLiteral("Articles"), QStringLiteral("font-weight: 700; font-size: 15px;"), pane), 0,
                  0, 1, 2);
  for (const RentalItem& item : view.items) {
    // The amount is for the whole line: 3 pieces at 500 show "3 × " with the name and 1500 dinars.
    // An item without a price of its own shows a dash instead of zero.
    addFact(grid, QString::number(item.quantity) + QStringLiteral(" × ") + isolated(item.productName),
            item.price > 0 ? formatWholeDinars(item.price * double(item.quantity)) : QStringLiteral("—"), plain, pane);
  }
  addSeparator(grid, pane);
  addFact(grid, QStringLiteral("Début"), formatDayMonthTime(rental.startDate), plain, pane);
  addFact(grid, QStringLiteral("Retour prévu"), formatDayMonthTime(rental.dueDate),
          view.isLate(now) ? colourStyle(AppColors::error, 700) : plain, pane);
  if (rental.handedOverAt) addFact(grid, QStringLiteral("Remis au client"), formatDayMonthTime(*rental.handedOverAt), plain, pane);
  if (rental.returnedAt) addFact(grid, QStringLiteral("Rendu le"), formatDayMonthTime(*rental.returnedAt), plain, pane);
  addSeparator(grid, pane);
  addFact(grid, QStringLiteral("Prix convenu"), formatWholeDinars(rental.totalPrice), plain, pane);
  // The daily penalty agreed beforehand and the penalty really charged are separate figures;
  // either can be present without the other.
  if (rental.lateFeePerDay)
    addFact(grid, QStringLiteral("Pénalité prévue"), formatWholeDinars(*rental.lateFeePerDay) + QStringLiteral(" / jour"), plain, pane);
  if (rental.lateFee > 0)
    addFact(grid, QStringLiteral("Pénalité appliquée"), formatWholeDinars(rental.lateFee), colourStyle(AppColors::error), pane);
  // Only the penalty charged counts, not the planned daily one: a price of 4000 with 500 charged
  // gives 4500. The deposit is not part of this total and has its own group below.
  addFact(grid, QStringLiteral("Total dû"), formatWholeDinars(rental.totalPrice + rental.lateFee), colourStyle(AppColors::text, 800), pane);
  addFact(grid, QStringLiteral("Déjà versé"), formatWholeDinars(view.paid()), colourStyle(AppColors::success), pane);
  addFact(grid, QStringLiteral("Reste à payer"), formatWholeDinars(view.balance()),
          colourStyle(view.balance() > 0 ? AppColors::error : AppColors::success, 800), pane);
  if (rental.deposit > 0) {
    addSeparator(grid, pane);
    addFact(grid, QStringLiteral("Caution"), formatWholeDinars(rental.deposit), plain, pane);
    addFact(grid, QStringLiteral("État de la caution"), depositState(rental), plain, pane);
  }
  if (rental.notes && !rental.notes->isEmpty()) {
    addSeparator(grid, pane);
    grid->addWidget(styledText(*rental.notes, QStringLiteral("font-style: italic;"), pane), grid->rowCount(), 0, 1, 2);
  }
  // An empty stretching row at the end takes the spare height, so the facts stay packed at the
  // top.
  grid->setRowStretch(grid->rowCount(), 1);
  return pane;
}

// Lists the payments with their method, amount, date and note. A cancelled rental still shows them
// but offers no button to take another.
QWidget* RentalDetailDialog::payments(const RentalView& view) {
  auto* pane = new QWidget(this);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  top->addWidget(styledText(QStringLiteral("Versements"), QStringLiteral("font-weight: 700; font-size: 15px;"), pane),
                 1);
  if (view.rental.status != QLatin1String("cancelled")) {
    QPushButton* cash = namedButton(QStringLiteral("Encaisser"), pane);
    cash->setIcon(AppIcon::icon(QStringLiteral("add"), Qt::white, 18));
    // The view is copied into the handler, because the reference points into the controller, whose
    // rental may be replaced before the click.
    connect(cash, &QPushButton::clicked, this, [this, view] { askPayment(view); });
    top->addWidget(cash);
  }
  layout->addLayout(top);
  if (view.payments.empty())
    layout->addWidget(styledText(QStringLiteral("Aucun versement."), colourStyle(AppColors::secondaryText), pane));
  for (const RentalPayment& payment : view.payments) {
    QString when = formatDayMonthTime(payment.paidAt);
    if (payment.note && !payment.note->isEmpty()) when += QStringLiteral(" · ") + isolated(*payment.note);
    QHBoxLayout* row = paymentRow(payment.method == QLatin1String("tpe") ? QStringLiteral("credit_card") : QStringLiteral("payments"),
                                  formatWholeDinars(payment.amount), when, pane);
    // The delete button exists only when the controller allows it, and its handler keeps just the
    // payment's id rather than a reference into the list.
    if (controller_->mayDeletePayments()) {
      QToolButton* remove = removeButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), pane);
      connect(remove, &QToolButton::clicked, this, [this, id = payment.id] { confirmDeletion(id); });
      row->addWidget(remove, 0, Qt::AlignTop);
    }
    layout->addLayout(row);
  }
  layout->addStretch();
  return pane;
}

// Offers the actions fitting the rental's state: hand-over when reserved, return when ongoing, and
// extension, reminder and cancellation while it is open. For a rental in none of these states the
// bar stays empty.
QWidget* RentalDetailDialog::actions(const RentalView& view) {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(20, 8, 20, 16);
  const QString& status = view.rental.status;
  if (status == QLatin1String("reserved")) {
    QPushButton* hand = namedButton(QStringLiteral("Remettre au client"), bar);
    connect(hand, &QPushButton::clicked, controller_, &RentalDetailController::handOver);
    row->addWidget(hand);
  }
  if (status == QLatin1String("ongoing")) {
    QPushButton* back = namedButton(QStringLiteral("Enregistrer le retour"), bar);
    connect(back, &QPushButton::clicked, this, [this, view] { askReturn(view); });
    row->addWidget(back);
  }
  if (view.isOpen()) {
    QPushButton* extend = namedButton(QStringLiteral("Prolonger"), bar);
    extend->setProperty("variant", "outlined");
    connect(extend, &QPushButton::clicked, this, [this, view] { askExtension(view); });
    row->addWidget(extend);
    if (view.rental.customerPhone && !view.rental.customerPhone->isEmpty()) {
      QPushButton* remind = namedButton(QStringLiteral("Rappel WhatsApp"), bar);
      remind->setProperty("variant", "outlined");
      remind->setIcon(AppIcon::icon(QStringLiteral("phone"), AppColors::primary, 18));
      connect(remind, &QPushButton::clicked, this, [this] {
        // The link opener is optional; without one the click asks the controller for nothing.
        if (openLink_) controller_->reminderLink(openLink_);
      });
      row->addWidget(remind);
    }
    row->addStretch();
    QPushButton* cancel = namedButton(QStringLiteral("Annuler la location"), bar);
    cancel->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; }")
                              .arg(AppColors::error.name()));
    connect(cancel, &QPushButton::clicked, controller_, &RentalDetailController::cancel);
    row->addWidget(cancel);
  }
  return bar;
}

// Asks for the penalty to charge and, if there is a deposit, how much of it to withhold, then
// records the return. The time is read once, so the days late and the suggested penalty agree with
// each other.
void RentalDetailDialog::askReturn(const RentalView& view) {
  const QDateTime now = controller_->now();
  const int late = view.lateDays(now);
  const double suggested = view.suggestedLateFee(now);
  const double deposit = view.rental.deposit;
  // Shared because the fields are created inside `fill` but read on a click, after this method has
  // returned. The second pointer stays null when there is no deposit.
  auto fields = std::make_shared<std::pair<AmountField*, AmountField*>>(nullptr, nullptr);
  question(
      this, QStringLiteral("Retour des articles"), 420, QStringLiteral("Confirmer le retour"),
      [&](QVBoxLayout* layout) {
        QWidget* parent = layout->parentWidget();
        if (late < 1) {
          layout->addWidget(
              styledText(QStringLiteral("Retour dans les délais."), colourStyle(AppColors::success), parent));
        } else {
          QString line = QStringLiteral("Retour avec %1 jour(s) de retard").arg(late);
          if (view.rental.lateFeePerDay)
            line += QStringLiteral(" (pénalité prévue : ") + formatWholeDinars(*view.rental.lateFeePerDay) + QStringLiteral(" / jour)");
          layout->addWidget(styledText(line + QStringLiteral("."), colourStyle(AppColors::error), parent));
        }
        // The suggestion is rounded to a whole amount, 1250.4 becoming "1250", and remains
        // editable. With nothing to suggest the field starts at 0.
        fields->first = amountRow(layout, QStringLiteral("Pénalité appliquée (au cas par cas)"),
                                  suggested > 0 ? QString::number(std::llround(suggested)) : QStringLiteral("0"), parent);
        if (deposit > 0) {
          layout->addWidget(styledText(QStringLiteral("Caution : ") + formatWholeDinars(deposit),
                                       colourStyle(AppColors::text, 700), parent));
          fields->second =
              amountRow(layout, QStringLiteral("Montant de caution retenu (dégâts…)"), QStringLiteral("0"), parent);
          layout->addWidget(styledText(QStringLiteral("0 = caution rendue entièrement au client"),
                                       colourStyle(AppColors::secondaryText), parent));
        }
      },
      [this, fields] {
        // Text that gives no amount counts as 0, so an emptied field means no penalty, or a
        // deposit given back in full. The null second field of a rental without deposit also gives
        // 0.
        const double fee = parseAmount(fields->first->text()).value_or(0);
        const double kept = fields->second ? parseAmount(fields->second->text()).value_or(0) : 0;
        controller_->markReturned(fee, kept);
        // The question closes without waiting for the controller; a failure is then reported by
        // the dialog's own error handler.
        return true;
      });
}

// Asks for an amount, a method and a note. Unlike the return, the question outlives the click:
// four connections below make it follow the controller until the payment is written or the rental
// turns out cancelled.
void RentalDetailDialog::askPayment(const RentalView& view) {
  auto fields = std::make_shared<std::tuple<AmountField*, QButtonGroup*, QLineEdit*>>();
  // The payment's id stays the same at every attempt from this question.
  const QString paymentId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  QDialog* asking = question(
      this, QStringLiteral("Nouveau versement"), 380, QStringLiteral("Encaisser"),
      [&](QVBoxLayout* layout) {
        QWidget* parent = layout->parentWidget();
        // Proposes the balance, rounded to a whole amount. When nothing is owed the field is left
        // empty, and confirming it so just closes the question.
        std::get<0>(*fields) = amountRow(layout, QStringLiteral("Montant"),
                                         view.balance() > 0 ? QString::number(std::llround(view.balance())) : QString(), parent);
        auto* methods = new QButtonGroup(parent);
        auto* row = new QHBoxLayout;
        // Only the first pair spells out its type, which the second takes from the list. The first
        // of each pair is the value handed to the controller, the second the label shown.
        for (const auto& [value, label] : {std::pair{"cash", "Espèces"}, {"tpe", "TPE"}}) {
          QPushButton* method = namedButton(QString::fromUtf8(label), parent);
          method->setCheckable(true);
          method->setProperty("variant", "segment");
          // The value travels on the button itself and is read back from the checked button on
          // confirmation, so the label can change without altering what is recorded.
          method->setProperty("method", QString::fromUtf8(value));
          methods->addButton(method);
          row->addWidget(method);
        }
        // Cash is chosen at the start. The group is exclusive, so from then on one button is
        // always checked and the confirmation can use checkedButton() without a null test.
        methods->buttons().front()->setChecked(true);
        layout->addLayout(row);
        std::get<1>(*fields) = methods;
        auto* caption = new QLabel(QStringLiteral("Note (facultatif)"), parent);
        auto* note = new QLineEdit(parent);
        caption->setBuddy(note);
        note->setAccessibleName(caption->text());
        layout->addWidget(caption);
        layout->addWidget(note);
        std::get<2>(*fields) = note;
      },
      [this, fields, paymentId] {
        const auto& [amount, methods, note] = *fields;
        const double typed = parseAmount(amount->text()).value_or(0);
        // Nothing to take: the question closes as it always did.
        if (!(typed > 0)) return true;
        controller_->addPayment(paymentId, typed, methods->checkedButton()->property("method").toString(),
                                note->text());
        // False keeps the question open, since the outcome is known only when the controller
        // signals it.
        return false;
      });
  // Open until the payment is stored: a refusal keeps what was typed over the rental read again.
  connect(controller_, &RentalDetailController::written, asking, &QDialog::accept);
  connect(controller_, &RentalDetailController::changed, asking, [this, asking] {
    // Reads the controller's present rental, not the `view` the question was opened with, which
    // does not follow later changes.
    const std::optional<RentalView>& view = controller_->view();
    // A rental cancelled meanwhile takes no payment: the question has no object left.
    if (view && view->rental.status == QLatin1String("cancelled")) {
      asking->reject();
      return;
    }
    // Disabled during the write so the same payment cannot be confirmed twice, then usable again
    // with the typed values still in it.
    asking->setEnabled(!controller_->isBusy());
  });
  // The dialog's own handler, connected earlier, shows the error first. This one then passes on
  // whether the controller is still checking this very payment, so that its amount, note and
  // method are held only in that case.
  connect(controller_, &RentalDetailController::failed, asking, [this, fields, paymentId] {
    const auto& [amount, methods, note] = *fields;
    freezeWhileChecked(controller_->isChecking(paymentId), {amount, note}, methods);
  });
  // The cash session must be opened before a new attempt. The question is handed over as the
  // parent and stays open with its entries; without a callback nothing is asked.
  connect(controller_, &RentalDetailController::cashSessionClosed, asking, [this, asking] {
    if (askOpening_) askOpening_(asking);
  });
}

// Lets the user pick a new return day within the coming 365 days and keeps the hour already
// agreed.
void RentalDetailDialog::askExtension(const RentalView& view) {
  const QDateTime now = controller_->now();
  // Copied before the picker opens: the rental may be read again while it is shown, and the hour
  // is needed after it.
  const QDateTime due = view.rental.dueDate;
  // Starts from the later of due date and today, plus one day. On 5 March, a rental due on the
  // 10th proposes the 11th; one that was due on the 1st proposes the 6th.
  const QDate initial = (due > now ? due.date() : now.date()).addDays(1);
  // pickDay() returns only once a choice is made, and this dialog could be destroyed in the
  // meantime. The guarded pointer then becomes null and the controller is not touched.
  const QPointer<RentalDetailDialog> self(this);
  // The first choice is brought within the range: a rental due far ahead still opens the picker.
  const std::optional<QDate> day =
      pickDay(QStringLiteral("Prolonger"), now.date(), now.date().addDays(365),
              std::clamp(initial, now.date(), now.date().addDays(365)), this);
  // Only the day changes: a return due at 18:00 and moved to the 12th is due on the 12th at 18:00.
  // No day chosen leaves the rental as it was.
  if (self && day) controller_->extend(QDateTime(*day, due.time()));
}

// The id is copied into the callback, because the one passed in belongs to the button's handler
// and may be gone after a new render.
void RentalDetailDialog::confirmDeletion(const QString& paymentId) {
  confirmThen(QStringLiteral("Supprimer ce versement ?"), QStringLiteral("Le versement sera retiré de la location et de la caisse."),
              QStringLiteral("Garder"), QStringLiteral("Supprimer"), true, this,
              [this, paymentId] { controller_->deletePayment(paymentId); });
}

}  // namespace zivora::app
