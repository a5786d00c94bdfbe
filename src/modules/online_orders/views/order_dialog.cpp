#include "modules/online_orders/views/order_dialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/online_orders/controllers/order_status.h"
#include "modules/online_orders/views/order_texts.h"
#include "widgets/dialog_buttons.h"
#include "widgets/form_parts.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

constexpr int kWidth = 480;
constexpr int kMostHeight = 640;

// A selectable line lays its text out by the text's own direction; it starts where its screen reads from instead,
// under the headings.
QLabel* line(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (parent->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  return label;
}

}  // namespace

OrderDialog::OrderDialog(const LocalOrder& order, QWidget* parent) : QDialog(parent) {
  setWindowTitle(orderTitle(order));
  setFixedWidth(kWidth);
  setMaximumHeight(kMostHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->addWidget(dialogTitle(leftToRight(orderTitle(order)), this), 1);
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), this));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  layout->addLayout(header);

  auto* body = new QWidget(this);
  auto* content = new QVBoxLayout(body);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(6);
  const struct {
    const char* label;
    QString value;
  } facts[] = {{"Client", order.customerName},
               {"Téléphone", leftToRight(order.customerPhone)},
               {"Adresse", order.address.value_or(QStringLiteral("-"))},
               {"Total", formatDinars(order.total)},
               {"Statut", OrderStatus::of(order.status).label}};
  for (const auto& fact : facts) content->addWidget(line(QString::fromUtf8(fact.label) + QStringLiteral(": ") + fact.value, body));

  content->addSpacing(8);
  content->addWidget(sectionHeading(QStringLiteral("Articles (%1)").arg(order.items.size()), body));
  // A wrapped label takes its paragraph's direction from the first letter it meets, even inside an isolate: a mark of
  // the screen's direction first keeps a line that starts with an Arabic name reading as the screen does.
  const QChar screenDirection(body->isRightToLeft() ? 0x200F : 0x200E);
  for (const LocalOrderItem& item : order.items) {
    content->addWidget(line(screenDirection + isolated(item.productName) + QStringLiteral(" x") + QString::number(item.quantity) +
                                QStringLiteral(" — ") + formatDinars(item.subtotal),
                            body));
  }

  const std::vector<OrderStatus> offered = OrderStatus::offeredAfter(order.status);
  if (!offered.empty()) {
    content->addSpacing(8);
    content->addWidget(sectionHeading(QStringLiteral("Changer le statut"), body));
    for (const OrderStatus& status : offered) {
      auto* button = new QPushButton(status.label, body);
      button->setProperty("variant", QStringLiteral("outlined"));
      button->setAccessibleName(status.label);
      button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border-color: %1; }").arg(status.colour.name()));
      connect(button, &QPushButton::clicked, this, [this, value = status.value] {
        accept();
        emit statusChosen(value);
      });
      content->addWidget(button);
    }
  }
  content->addStretch(1);
  layout->addWidget(scrollingBody(body, this), 1);
  // As tall as the order needs, up to the most; a longer order scrolls.
  const QMargins margins = layout->contentsMargins();
  resize(kWidth, std::min(kMostHeight, margins.top() + header->sizeHint().height() + layout->spacing() +
                                           body->sizeHint().height() + margins.bottom()));
}

}  // namespace zivora::app
