/*
 * Builds a scrolling column with a creation form, an error line and the ticket cards, and passes
 * each click on to the controller. The form and the error line are made once, while the cards are
 * thrown away and made again on each render. Data comes back through the controller's signals:
 * changed redraws the tab from the controller's state, created empties the name field and notice
 * raises a snackbar. The tab keeps only a reference to the controller, which must therefore
 * outlive it.
 */
#include "modules/platform/views/tickets_tab.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "config/app_colors.h"
#include "modules/platform/controllers/tickets_controller.h"
#include "platform_client/models/ticket.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

QFrame* ticketsCard(QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setProperty("card", true);
  return card;
}

QString subtitleOf(const Ticket& ticket) {
  QString text = ticket.status + QStringLiteral(" · ") + QString::number(ticket.feedbacksCount) + QStringLiteral(" avis · ");
  // The time is converted to the till's local zone before it is formatted; a ticket without one
  // ends after the count of reviews.
  if (ticket.createdAt) text += ticket.createdAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  return text;
}

}  // namespace

TicketsTab::TicketsTab(TicketsController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  auto* creation = ticketsCard(content);
  auto* creationLayout = new QVBoxLayout(creation);
  creationLayout->setContentsMargins(16, 16, 16, 16);
  auto* caption = new QLabel(QStringLiteral("Nom du client (facultatif)"), creation);
  name_ = new QLineEdit(creation);
  // The buddy ties the caption to the field, so that assistive tools read the caption as the
  // field's name.
  caption->setBuddy(name_);
  creationLayout->addWidget(caption);
  creationLayout->addWidget(name_);
  auto* buttons = new QHBoxLayout;
  createAndPrint_ = new QPushButton(AppIcon::icon(QStringLiteral("print"), Qt::white, 18),
                                    QStringLiteral("Créer et imprimer"), creation);
  createAndPrint_->setAccessibleName(createAndPrint_->text());
  create_ = new QPushButton(QStringLiteral("Créer"), creation);
  create_->setProperty("variant", QStringLiteral("outlined"));
  create_->setAccessibleName(create_->text());
  buttons->addWidget(createAndPrint_);
  buttons->addWidget(create_);
  buttons->addStretch(1);
  creationLayout->addLayout(buttons);
  column->addWidget(creation);

  error_ = new QLabel(content);
  error_->setWordWrap(true);
  // A plain label paints its text with the WindowText role, so changing that one colour in a copy
  // of the palette turns the text red and leaves the rest of the theme alone.
  QPalette red = error_->palette();
  red.setColor(QPalette::WindowText, AppColors::error);
  error_->setPalette(red);
  column->addWidget(error_);

  list_ = new QWidget(content);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(8);
  column->addWidget(list_);
  column->addStretch(1);
  outer->addWidget(scrollingBody(content, this));

  // The two buttons differ only in the last argument, true to print as well. The name is read at
  // the moment of the click.
  connect(createAndPrint_, &QPushButton::clicked, this, [this] { controller_.create(name_->text(), true); });
  connect(create_, &QPushButton::clicked, this, [this] { controller_.create(name_->text(), false); });
  // The field is cleared on created and not on the click, so the typed name stays in place until
  // the controller reports a new ticket.
  connect(&controller_, &TicketsController::created, name_, &QLineEdit::clear);
  connect(&controller_, &TicketsController::changed, this, &TicketsTab::render);
  connect(&controller_, &TicketsController::notice, this, [](const QString& title, const QString& message, bool failure) {
    if (failure) {
      showError(title, message);
    } else {
      showSuccess(title, message);
    }
  });
  // The signals are connected before this point, so a change emitted while load() is still running
  // already reaches render(). The call here draws the state the controller holds before the load.
  render();
  controller_.load();
}

void TicketsTab::render() {
  createAndPrint_->setEnabled(!controller_.busy());
  create_->setEnabled(!controller_.busy());
  error_->setText(controller_.error());
  // Hidden when there is no error, so that the empty label takes no room or spacing in the column.
  error_->setVisible(!controller_.error().isEmpty());
  // A card's own button may be what asked for this render: its card goes once that click is over.
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    // takeAt() only removes the card from the layout: the widget is still a child of list_ and
    // would stay painted over the new cards until its deferred deletion, hence the hide(). The
    // layout item now belongs to this loop and is deleted by hand. Only cards are ever added to
    // this layout, so widget() is not null here.
    item->widget()->hide();
    item->widget()->deleteLater();
    delete item;
  }
  for (const Ticket& ticket : controller_.tickets()) listLayout_->addWidget(ticketCard(ticket, list_));
}

// Makes one card for the state of the moment. Its buttons hold their own copy of the ticket, so a
// click does not depend on the list render() was reading, which the controller may have replaced
// since.
QWidget* TicketsTab::ticketCard(const Ticket& ticket, QWidget* parent) {
  auto* card = ticketsCard(parent);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(16, 12, 8, 12);
  row->addWidget(iconLabel(QStringLiteral("qr_code_2"), AppColors::primary, 28, card));
  // An empty name counts as none: the title then uses the first eight characters of the id, so
  // "3f9a1c2b77" gives "Ticket 3f9a1c2b".
  const QString title = ticket.customerName && !ticket.customerName->isEmpty()
                            ? *ticket.customerName
                            : QStringLiteral("Ticket ") + ticket.id.left(8);
  row->addWidget(rowText(title, subtitleOf(ticket), card), 1);
  auto* printButton = iconButton(QStringLiteral("receipt"), QStringLiteral("Imprimante thermique"), card);
  connect(printButton, &QToolButton::clicked, this, [this, ticket] { controller_.print(ticket); });
  row->addWidget(printButton);
  // One entry per PDF button, in display order. The format goes to the controller in lower case as
  // written here, and in upper case into the button's label: "a5" gives "PDF A5".
  const struct {
    const char* format;
    const char* icon;
  } pdfs[] = {{"a5", "download"}, {"a4", "receipt_long_outlined"}};
  for (const auto& pdf : pdfs) {
    const QString format = QString::fromLatin1(pdf.format);
    // The spinner takes the place of the button for this format alone, so the same download cannot
    // be started again from the card while the other format stays available.
    if (controller_.downloading(ticket, format)) {
      row->addWidget(new BusySpinner(18, 2, AppColors::primary, card));
      continue;
    }
    auto* download = iconButton(QString::fromLatin1(pdf.icon), QStringLiteral("PDF ") + format.toUpper(), card);
    connect(download, &QToolButton::clicked, this, [this, ticket, format] { controller_.download(ticket, format); });
    row->addWidget(download);
  }
  return card;
}

}  // namespace zivora::app
