/*
 * Draws one order from the controller's current view and turns clicks into calls on that
 * controller; it stores nothing itself. Each changed signal rebuilds the whole content, so buttons
 * act on the order as it was drawn, while a payment question opened over the dialog outlives the
 * rebuilds and listens to the controller on its own. A payment goes from button to question to
 * controller; then the written signal closes the question, or a failure leaves it open. Which
 * actions are offered follows from the order's status, its balance and the right to delete
 * payments.
 */
#include "modules/event_orders/views/event_order_detail_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/event_orders/controllers/event_order_detail_controller.h"
#include "modules/event_orders/controllers/event_order_status.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/event_orders/views/payment_question_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/confirm_box.h"
#include "widgets/detail_parts.h"
#include "widgets/loading_stack.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

const QString title = QStringLiteral("Commande");

QString colourStyle(const QColor& colour, bool bold = false) {
  return QStringLiteral("color: %1;%2").arg(colour.name(), bold ? QStringLiteral(" font-weight: 700;") : QString());
}

}  // namespace

EventOrderDetailDialog::EventOrderDetailDialog(EventOrderDetailController& controller, Edit edit, OpenLink openLink,
                                               AskRegisterOpening askOpening, QWidget* parent)
    : QDialog(parent), controller_(controller), edit_(std::move(edit)), openLink_(std::move(openLink)),
      askOpening_(std::move(askOpening)), stack_(new LoadingStack(this)) {
  setWindowTitle(title);
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  // Connected before the first render, so that an order which finishes loading later is drawn by
  // this signal.
  connect(&controller_, &EventOrderDetailController::changed, this, &EventOrderDetailDialog::render);
  connect(&controller_, &EventOrderDetailController::succeeded, this, [](const QString& t, const QString& message) {
    showSuccess(t, message);
  });
  connect(&controller_, &EventOrderDetailController::failed, this, [](const QString& t, const QString& message) {
    showError(t, message);
  });
  render();
}

// Does nothing until the controller has a view, which leaves the stack showing its progress
// indicator. After that it builds a new content widget on every call rather than updating the old
// one, so no pointer to a child of the content may be kept from one render to the next.
void EventOrderDetailDialog::render() {
  if (!controller_.view()) return;
  const EventOrderView& view = *controller_.view();
  auto* content = new QWidget(stack_);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header(view));
  // A cancelled order matches none of the stages, so the bar would show every step as not reached.
  if (view.order.status != QLatin1String("cancelled")) layout->addWidget(stages(view));
  auto* panes = new QHBoxLayout;
  panes->setContentsMargins(20, 12, 20, 12);
  panes->setSpacing(20);
  panes->addWidget(scrollingBody(details(view), content), 3);
  panes->addWidget(scrollingBody(amounts(view), content), 2);
  layout->addLayout(panes, 1);
  layout->addWidget(footer(view));
  // Covers all the buttons at once: while the controller works, no second action can be started
  // from the content. The changed signal that ends the work draws it enabled again.
  content->setEnabled(!controller_.isBusy());
  stack_->setContent(content);
}

QWidget* EventOrderDetailDialog::header(const EventOrderView& view) {
  // The clock is read at each render, so the status shown is the one at the last redraw and does
  // not move by itself as time passes.
  const EventOrderStatus status = EventOrderStatus::of(view, QDateTime::currentDateTime());
  return detailHeader(isolated(view.order.customerName) + QStringLiteral(" · ") + view.order.reference,
                      view.order.eventType.value_or(QStringLiteral("Commande")) + QStringLiteral(" · pour le ") +
                          formatDayMonthTime(view.order.dueAt),
                      status.label, status.colour, this);
}

// The position in the array is the order of progress: the stored status is looked up in it, and
// every step up to that index counts as reached. For "ready" the index is 2, so the first three
// steps are coloured and the hand-over step stays grey. A new stage must be inserted at its place
// in the array, and the bounds 4 and 3 in the loops below must follow.
QWidget* EventOrderDetailDialog::stages(const EventOrderView& view) {
  static const struct {
    const char* status;
    const char* icon;
  } steps[] = {{"pending", "receipt"}, {"in_progress", "soup_kitchen"}, {"ready", "check"}, {"delivered", "handshake"}};
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(20, 12, 20, 4);
  // Stays -1 for a status that is not in the array, and then no step is shown as reached.
  int current = -1;
  for (int i = 0; i < 4; ++i) {
    if (view.order.status == QLatin1String(steps[i].status)) current = i;
  }
  const bool delivered = view.order.status == QLatin1String("delivered");
  for (int i = 0; i < 4; ++i) {
    const QString status = QLatin1String(steps[i].status);
    const bool reached = i <= current;
    const QColor colour = reached ? AppColors::primary : AppColors::mutedText;
    auto* step = new QToolButton(bar);
    step->setText(EventOrderRepository::statusLabel(status));
    step->setAccessibleName(step->text());
    step->setIcon(AppIcon::icon(QLatin1String(steps[i].icon), colour, 22));
    step->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Qt flips the check mark of a checkable button on click, before anything is stored; the next
    // render builds the button again from the stored status.
    step->setCheckable(true);
    step->setChecked(reached);
    step->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: %2; border: none; padding: 6px; }")
                            .arg(colour.name(), reached ? QStringLiteral("700") : QStringLiteral("400")));
    step->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Handing over goes through the hand-over button; a delivered order moves no more.
    const bool reacts = i < 3 && !delivered;
    // A reached step stays enabled even when it does not react, so that it keeps its active look
    // instead of the disabled one.
    step->setEnabled(reacts || reached);
    if (reacts) {
      // The status is copied into the handler because the local string ends with this turn of the
      // loop.
      connect(step, &QToolButton::clicked, this, [this, status] { controller_.setStage(status); });
    } else {
      // Without these two settings a step that is enabled but has no handler would still flip its
      // check mark by mouse or keyboard.
      step->setAttribute(Qt::WA_TransparentForMouseEvents);
      step->setFocusPolicy(Qt::NoFocus);
    }
    row->addWidget(step);
  }
  return bar;
}

QWidget* EventOrderDetailDialog::details(const EventOrderView& view) {
  auto* pane = new QWidget(this);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(styledText(QStringLiteral("Articles"), QStringLiteral("font-weight: 700; font-size: 15px;"), pane));
  for (const EventOrderItem& item : view.items) {
    auto* row = new QHBoxLayout;
    row->addWidget(
        styledText(formatQuantity(item.quantity) + QStringLiteral(" ×"), colourStyle(AppColors::primary, true), pane),
        0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->addWidget(styledText(item.productName, colourStyle(AppColors::text, true), pane));
    // An absent note and an empty one are treated alike, as are the other optional texts shown in
    // this dialog.
    if (item.note && !item.note->isEmpty())
      names->addWidget(styledText(*item.note, colourStyle(AppColors::secondaryText), pane));
    row->addLayout(names, 1);
    // The line's amount is worked out for display only: 3 articles at 1 500 show 4 500. The
    // amounts pane uses the agreed total stored with the order, which need not equal the sum of
    // these lines.
    row->addWidget(styledText(formatWholeDinars(item.price * item.quantity), colourStyle(AppColors::text), pane), 0,
                   Qt::AlignTop);
    layout->addLayout(row);
  }
  if (view.order.notes && !view.order.notes->isEmpty()) {
    auto* note = new QFrame(pane);
    note->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 8px; }").arg(AppColors::noteBackground.name()));
    auto* noteRow = new QHBoxLayout(note);
    auto* noteIcon = new QLabel(note);
    noteIcon->setPixmap(AppIcon::pixmap(QStringLiteral("sticky_note"), AppColors::warning, 20, note->devicePixelRatioF()));
    noteRow->addWidget(noteIcon, 0, Qt::AlignTop);
    noteRow->addWidget(styledText(*view.order.notes, colourStyle(AppColors::text), note), 1);
    layout->addWidget(note);
  }
  auto* facts = new QGridLayout;
  const QString plain = colourStyle(AppColors::text);
  addFact(facts, QStringLiteral("Client"), view.order.customerName, plain, pane);
  if (view.order.customerPhone && !view.order.customerPhone->isEmpty())
    addFact(facts, QStringLiteral("Téléphone"), *view.order.customerPhone, plain, pane);
  addFact(facts, QStringLiteral("Remise"),
          view.order.delivery ? QStringLiteral("Livraison") : QStringLiteral("Retrait en boutique"), plain, pane);
  // A pick-up order may still have an address stored; it is shown only when the order is to be
  // delivered.
  if (view.order.delivery && view.order.customerAddress && !view.order.customerAddress->isEmpty())
    addFact(facts, QStringLiteral("Adresse"), *view.order.customerAddress, plain, pane);
  QString created = formatWeekdayDate(view.order.createdAt.date());
  if (view.order.createdBy && !view.order.createdBy->isEmpty()) {
    created += QStringLiteral(" par ") + isolated(*view.order.createdBy);
  }
  addFact(facts, QStringLiteral("Créée le"), created, plain, pane);
  layout->addLayout(facts);
  layout->addStretch();
  return pane;
}

QWidget* EventOrderDetailDialog::amounts(const EventOrderView& view) {
  auto* pane = new QWidget(this);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* totals = new QGridLayout;
  addFact(totals, QStringLiteral("Total"), formatWholeDinars(view.order.total), colourStyle(AppColors::text, true), pane);
  addFact(totals, QStringLiteral("Déjà versé"), formatWholeDinars(view.paid()), colourStyle(AppColors::success), pane);
  // Red while something is left to pay and green at exactly 0, which works because the balance is
  // made in centimes and has no rounding remainder.
  addFact(totals, QStringLiteral("Reste à payer"), formatWholeDinars(view.balance()),
          colourStyle(view.balance() > 0 ? AppColors::error : AppColors::success, true), pane);
  layout->addLayout(totals);
  layout->addWidget(
      styledText(QStringLiteral("Versements"), QStringLiteral("font-weight: 700; font-size: 15px;"), pane));
  if (view.payments.empty())
    layout->addWidget(styledText(QStringLiteral("Aucun versement"), colourStyle(AppColors::secondaryText), pane));
  const bool delivered = view.order.status == QLatin1String("delivered");
  for (const EventOrderPayment& payment : view.payments) {
    QString amount = formatWholeDinars(payment.amount);
    if (payment.note && !payment.note->isEmpty()) amount += QStringLiteral(" · ") + isolated(*payment.note);
    QHBoxLayout* row = paymentRow(payment.method == QLatin1String("cash") ? QStringLiteral("payments") : QStringLiteral("credit_card"),
                                  amount, formatDayMonthTime(payment.paidAt), pane);
    // Only a delivered order loses its delete buttons here. A cancelled one keeps them, whereas
    // adding a payment below requires the order to be open. The repository checks again when the
    // payment is deleted, as the order may have been handed over since this was drawn.
    if (!delivered && controller_.mayDeletePayments()) {
      QToolButton* remove = removeButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer ce versement"), pane);
      // The id is copied because the handler runs long after the loop, when the payment it came
      // from may have been replaced by a newer view.
      connect(remove, &QToolButton::clicked, this, [this, id = payment.id] { deletePayment(id); });
      row->addWidget(remove, 0, Qt::AlignTop);
    }
    layout->addLayout(row);
  }
  if (view.isOpen()) {
    QPushButton* add = namedButton(QStringLiteral("Ajouter un versement"), pane);
    add->setIcon(AppIcon::icon(QStringLiteral("add"), AppColors::primary, 18));
    add->setProperty("variant", "outlined");
    // The capture copies the whole view, not the reference, so the handler still has the order as
    // it was drawn even if the controller has read it again.
    connect(add, &QPushButton::clicked, this, [this, view] { addPayment(view); });
    layout->addWidget(add);
  }
  layout->addStretch();
  return pane;
}

QWidget* EventOrderDetailDialog::footer(const EventOrderView& view) {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(20, 8, 20, 16);
  // A delivered or cancelled order gets an empty bar, so the layout keeps a footer but offers no
  // action.
  if (!view.isOpen()) return bar;
  QPushButton* cancel = namedButton(QStringLiteral("Annuler"), bar);
  cancel->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; }")
                            .arg(AppColors::error.name()));
  // `this->` is needed because the local button named cancel hides the method of the same name.
  connect(cancel, &QPushButton::clicked, this, [this, view] { this->cancel(view); });
  row->addWidget(cancel);
  QPushButton* modify = namedButton(QStringLiteral("Modifier"), bar);
  modify->setProperty("variant", "outlined");
  connect(modify, &QPushButton::clicked, this, [this, view] {
    // The callback is copied first and the view belongs to the handler, so that what runs after
    // accept() no longer reads a member of the closing dialog.
    const Edit edit = edit_;
    accept();
    if (edit) edit(view);
  });
  row->addWidget(modify);
  row->addStretch();
  if (view.order.customerPhone && !view.order.customerPhone->isEmpty()) {
    QPushButton* notify = namedButton(view.order.status == QLatin1String("ready") ? QStringLiteral("Prévenir le client")
                                                                                   : QStringLiteral("Confirmer au client"),
                                      bar);
    notify->setIcon(AppIcon::icon(QStringLiteral("phone"), AppColors::primary, 18));
    notify->setProperty("variant", "outlined");
    connect(notify, &QPushButton::clicked, this, [this] {
      // Without a link opener the button does nothing; the controller is not even asked for the
      // message.
      if (openLink_) controller_.messageLink(openLink_);
    });
    row->addWidget(notify);
  }
  QPushButton* hand = namedButton(view.balance() > 0 ? QStringLiteral("Remettre et encaisser le solde")
                                                     : QStringLiteral("Remettre au client"),
                                  bar);
  // Enter triggers the hand-over when no other button has the focus.
  hand->setDefault(true);
  connect(hand, &QPushButton::clicked, this, [this, view] { deliver(view); });
  row->addWidget(hand);
  return bar;
}

// The balance is never below 0, so the first branch means that it is exactly 0: the controller is
// told to deliver with no payment id and an amount of 0, and no question is asked. Otherwise the
// hand-over waits for the answer, and the payment and the delivery are sent together in one call.
void EventOrderDetailDialog::deliver(const EventOrderView& view) {
  if (!(view.balance() > 0)) {
    controller_.deliver(QString(), 0, QStringLiteral("cash"));
    return;
  }
  ask(new PaymentQuestionDialog(QStringLiteral("Remise au client · solde à encaisser"), view.balance(), view.balance(),
                                QStringLiteral("Encaisser et remettre"), true, this),
      [this](const QString& paymentId, double amount, const QString& method) {
        controller_.deliver(paymentId, amount, method);
      });
}

void EventOrderDetailDialog::addPayment(const EventOrderView& view) {
  ask(new PaymentQuestionDialog(QStringLiteral("Nouveau versement"), view.balance(), view.balance(),
                                QStringLiteral("Encaisser"), false, this),
      [this](const QString& paymentId, double amount, const QString& method) {
        controller_.addPayment(paymentId, amount, method);
      });
}

// Both kinds of payment share this wiring and differ only in `take`, which passes the answer to
// the controller. The connections made with the question as receiver end when it is destroyed, so
// a closed question no longer hears the controller.
void EventOrderDetailDialog::ask(PaymentQuestionDialog* question,
                                 std::function<void(const QString& paymentId, double amount, const QString& method)> take) {
  // The question is created with new and never deleted by hand; this attribute makes closing it
  // free it.
  question->setAttribute(Qt::WA_DeleteOnClose);
  connect(question, &PaymentQuestionDialog::answered, this,
          [question, take = std::move(take)](double amount, const QString& method) {
            // The id is read from the question at each answer, so a retry from the same question
            // carries the id of the question itself and not one made here.
            take(question->paymentId(), amount, method);
          });
  connect(&controller_, &EventOrderDetailController::written, question, &QDialog::accept);
  // The question stays open after a failure. Whether it shows itself as being checked depends on
  // what the controller says of this payment's id.
  connect(&controller_, &EventOrderDetailController::failed, question,
          [this, question] { question->setChecking(controller_.isChecking(question->paymentId())); });
  connect(&controller_, &EventOrderDetailController::changed, question, [this, question] {
    const std::optional<EventOrderView>& view = controller_.view();
    // An order delivered or cancelled meanwhile takes nothing more: the question has no object left.
    if (view && !view->isOpen()) {
      // Returns at once after closing, so the balance and the enabled state of a question that is
      // going away are left alone.
      question->reject();
      return;
    }
    // If 8 000 was due and another till took 3 000 meanwhile, the open question now works against
    // 5 000.
    if (view) question->setBalance(view->balance());
    // Disabled while the controller works, so the same answer cannot be given twice in a row.
    question->setEnabled(!controller_.isBusy());
  });
  connect(&controller_, &EventOrderDetailController::cashSessionClosed, question, [this, question] {
    // The opening is asked for over the question, which stays open behind it with what was typed.
    if (askOpening_) askOpening_(question);
  });
  // open() returns at once instead of waiting for the answer, which is why all the connections are
  // made before it.
  question->open();
}

void EventOrderDetailDialog::deletePayment(const QString& paymentId) {
  confirmThen(QStringLiteral("Supprimer ce versement ?"), QStringLiteral("Le versement sera retiré de la commande et de la caisse."),
              QStringLiteral("Garder"), QStringLiteral("Supprimer"), true, this,
              [this, paymentId] { controller_.deletePayment(paymentId); });
}

// The paid amount changes only the message: with 2 000 paid it reminds the user to settle that sum
// with the customer. The confirmed action is the same in both cases, and no payment is removed
// from here.
void EventOrderDetailDialog::cancel(const EventOrderView& view) {
  const QString message =
      view.paid() > 0 ? QStringLiteral("Le client a déjà versé ") + formatWholeDinars(view.paid()) +
                            QStringLiteral(". Pensez à le rembourser ou à garder l’acompte selon votre accord.")
                      : QStringLiteral("La commande sera marquée annulée.");
  confirmThen(QStringLiteral("Annuler cette commande ?"), message, QStringLiteral("Non"), QStringLiteral("Annuler la commande"),
              true, this, [this] { controller_.cancel(); });
}

}  // namespace zivora::app
