/*
 * Draws the pager queue as a card whose tiles are thrown away and rebuilt from the controller's
 * queue at each render(). The tiles hold no state to keep in step: their buttons carry a copy of
 * the pager they were drawn for and pass it to the controller's act(), cancelling only after a
 * question. A double click takes another path, through an event filter that finds the pager again
 * by the id stored on its tile. The constructor does the first render(); after an action nothing
 * here redraws, so whoever follows the controller has to call it again.
 */
#include "modules/bippers/views/bipper_queue_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/bippers/controllers/bipper_controller.h"
#include "modules/bippers/views/bipper_tags.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/dialog_buttons.h"
#include "widgets/marked_row.h"
#include "widgets/named_buttons.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

namespace {

// Whole minutes from `since` to `now`, 0 without a moment.
qint64 minutesSince(const std::optional<QDateTime>& since, const QDateTime& now) {
  // The division drops the seconds, so 150 s gives 2. A moment ahead of `now`, as when two clocks
  // differ, would count negative and is held at 0: 90 s ahead gives -1, then 0.
  return since ? std::max<qint64>(0, since->secsTo(now) / 60) : 0;
}

// The size follows the label's own font, so a 10 pt font gives a 16 pt badge. The minimum width
// keeps short labels equally wide, and a longer one widens its badge.
QLabel* badge(const QString& label, const QColor& colour, QWidget* parent) {
  auto* badge = new QLabel(label, parent);
  QFont big = badge->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.6);
  badge->setFont(big);
  badge->setAlignment(Qt::AlignCenter);
  badge->setMinimumWidth(64);
  badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 6px 10px;")
                           .arg(AppColors::surface.name(), colour.name()));
  return badge;
}

QPushButton* action(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setAccessibleName(text);
  return button;
}

// The rule names the object because QLabel is itself a QFrame: a bare QFrame selector would also
// draw the border and background around the labels inside the tile. The colours are written with
// their alpha (HexArgb), since the plain name() would turn a pale tint into the full colour.
QFrame* tileFrame(const QColor& background, const QColor& border, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("bipperTile"));
  frame->setStyleSheet(QStringLiteral("QFrame#bipperTile { background: %1; border: 1px solid %2; border-radius: 12px; }")
                           .arg(background.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  return frame;
}

// Takes the colour by value, so the shared palette entry keeps its own alpha. The scale runs from
// 0 to 255: 30 is about 12 % opaque.
QColor tint(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

}  // namespace

// The card's widget is reached through the layout addCard() returns. `list_` belongs to the
// scrolled content, which is why the rest of the class uses list_->parentWidget() as the parent of
// its tiles. render() comes last because it uses `hint_`, `count_` and `list_`.
BipperQueueView::BipperQueueView(BipperController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  QVBoxLayout* cardLayout = addCard(this);
  QWidget* card = cardLayout->parentWidget();
  auto* top = new QHBoxLayout;
  top->addWidget(bipperHeading(QStringLiteral("File d’attente"), card));
  hint_ = new QLabel(card);
  hint_->setPixmap(AppIcon::pixmap(QStringLiteral("info_outline"), AppColors::secondaryText, 18, devicePixelRatioF()));
  hint_->setToolTip(QStringLiteral("Touchez deux fois un bipper pour l’afficher de nouveau sur l’écran client"));
  hint_->setAccessibleName(hint_->toolTip());
  top->addWidget(hint_);
  top->addStretch(1);
  count_ = new QLabel(card);
  top->addWidget(count_);
  cardLayout->addLayout(top);
  auto* scroll = new QScrollArea(card);
  // Lets the content follow the width of the view and grow with its tiles; otherwise it would keep
  // the size it had when it was put in the scroll area.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  list_ = new QVBoxLayout(content);
  scroll->setWidget(content);
  cardLayout->addWidget(scroll, 1);
  render();
}

void BipperQueueView::render() {
  // takeAt() hands over the layout item, which does not own its widget, so both are deleted; for a
  // stretch the widget is null and deleting it does nothing. The tiles go with their buttons and
  // connections, so no pointer to one may be kept across a render.
  while (QLayoutItem* item = list_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const std::optional<BipperQueue>& queue = controller_.queue();
  // Closed tiles do not answer a double click, so the hint goes when only recent pagers are left.
  hint_->setVisible(queue && !queue->current.empty());
  count_->setVisible(queue.has_value());
  QWidget* content = list_->parentWidget();
  // A queue not yet read is not an empty one: it shows a spinner instead of the "Aucun bipper"
  // text, and the return keeps the code below from reading an absent value.
  if (!queue) {
    list_->addWidget(new BusySpinner(28, 3, AppColors::primary, content), 0, Qt::AlignCenter);
    list_->addStretch(1);
    return;
  }
  // Counts the current pagers alone: 3 current and 2 recent read "3 en cours".
  count_->setText(QStringLiteral("%1 en cours").arg(queue->current.size()));
  if (queue->current.empty() && queue->recent.empty()) {
    auto* empty = new QLabel(QStringLiteral("Aucun bipper en cours.\nLancez-en un pour la prochaine commande."), content);
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    list_->addWidget(empty);
  }
  for (const Bipper& bipper : queue->current) list_->addWidget(currentTile(bipper));
  for (const Bipper& bipper : queue->recent) list_->addWidget(closedTile(bipper));
  // Takes up the spare height, so that a few tiles stay at the top instead of spreading over the
  // view.
  list_->addStretch(1);
}

// Any status other than "ready" is drawn as still in preparation, and `scanned` then only changes
// the words. A ready pager offers "Remise" and takes no double click; the others offer "Commande
// prête" and can be shown again.
QWidget* BipperQueueView::currentTile(const Bipper& bipper) {
  const bool ready = bipper.status == QLatin1String("ready");
  QFrame* tile = ready ? tileFrame(tint(AppColors::success, 30), AppColors::success, list_->parentWidget())
                       : tileFrame(AppColors::surface, AppColors::border, list_->parentWidget());
  auto* layout = new QHBoxLayout(tile);
  layout->addWidget(badge(bipper.label, ready ? AppColors::success : AppColors::primary, tile));
  auto* texts = new QVBoxLayout;
  auto* tags = new QHBoxLayout;
  auto* service = new TintedChip({}, {}, AppColors::primary, false, tile);
  setServiceTag(service, bipper);
  tags->addWidget(service);
  if (bipper.orderNumber) tags->addWidget(new QLabel(QStringLiteral("Bipper %1").arg(bipper.number), tile));
  tags->addStretch(1);
  texts->addLayout(tags);
  QString status;
  QColor colour;
  QString mark;
  // Ready is tested before scanned, so a scanned pager that is ringing reads as ringing.
  if (ready) {
    status = QStringLiteral("Sonne chez le client…");
    colour = AppColors::success;
    mark = QStringLiteral("notifications");
  } else if (bipper.scanned) {
    status = QStringLiteral("Scanné, en préparation");
    colour = AppColors::primary;
    mark = QStringLiteral("phone");
  } else {
    status = QStringLiteral("En attente du scan");
    colour = AppColors::secondaryText;
    mark = QStringLiteral("qr_code_2");
  }
  // The age is worked out while drawing and stands still until the next render: created at
  // 12:00:00 and drawn at 12:07:50, it reads "7 min".
  if (bipper.createdAt) {
    status += QStringLiteral("  ·  %1 min").arg(minutesSince(bipper.createdAt, controller_.now()));
  }
  texts->addLayout(markedLine(mark, status, colour, tile));
  if (!ready) {
    auto* again = new QLabel(QStringLiteral("Touchez 2 fois pour l’afficher sur l’écran client"), tile);
    again->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::mutedText.name()));
    texts->addWidget(again);
    // The filter receives only the watched object, so the tile carries its pager's id. A double
    // click on a plain label inside still arrives here, because such a label passes mouse events
    // on to its parent.
    tile->setProperty("bipperId", bipper.id);
    tile->installEventFilter(this);
  }
  layout->addLayout(texts, 1);
  // Returning before the buttons are made keeps a second action from being started while one is
  // running. The event filter is already installed by then, which is why eventFilter() asks
  // isBusy() again.
  if (controller_.isBusy(bipper.id)) {
    layout->addWidget(new BusySpinner(22, 2.5, AppColors::primary, tile));
    return tile;
  }
  QPushButton* main = action(ready ? QStringLiteral("Remise") : QStringLiteral("Commande prête"), tile);
  // The pager is copied because `bipper` refers to an element of the controller's queue, which may
  // be replaced before the click. `ready` is captured with it, so the action matches the text the
  // button was drawn with.
  connect(main, &QPushButton::clicked, this, [this, bipper, ready] {
    controller_.act(bipper, ready ? BipperController::Action::Collected : BipperController::Action::Ready);
  });
  layout->addWidget(main);
  QToolButton* cancel = iconButton(QStringLiteral("close"), QStringLiteral("Annuler le bipper"), tile);
  connect(cancel, &QToolButton::clicked, this, [this, bipper] { confirmCancel(bipper); });
  layout->addWidget(cancel);
  return tile;
}

// A pager no longer awaiting pickup gets a plain line without buttons. One whose client was called
// but has not come gets a warning tile, from which it can be rung again or handed over.
QWidget* BipperQueueView::closedTile(const Bipper& bipper) {
  QWidget* parent = list_->parentWidget();
  if (!bipper.awaitingPickup) {
    QFrame* tile = tileFrame(AppColors::pageBackground, AppColors::pageBackground, parent);
    auto* layout = new QHBoxLayout(tile);
    auto* check = new QLabel(tile);
    check->setPixmap(AppIcon::pixmap(QStringLiteral("check_circle"), AppColors::success, 18, devicePixelRatioF()));
    layout->addWidget(check);
    layout->addWidget(new QLabel(bipper.label, tile));
    layout->addWidget(new QLabel(QStringLiteral("Commande remise"), tile), 1);
    return tile;
  }
  QFrame* tile = tileFrame(tint(AppColors::warning, 30), tint(AppColors::warning, 120), parent);
  auto* layout = new QVBoxLayout(tile);
  // The minutes run from the closing, not from the creation: closed 190 s ago reads 3 min, and
  // without a closing time 0.
  auto* text = new QLabel(bipper.label + QStringLiteral(" — Client prévenu, pas encore venu · sonnerie arrêtée il y a %1 min")
                                             .arg(minutesSince(bipper.closedAt, controller_.now())),
                          tile);
  text->setWordWrap(true);
  layout->addLayout(markedRow(QStringLiteral("notifications_paused"), AppColors::warning, text));
  if (controller_.isBusy(bipper.id)) {
    layout->addWidget(new BusySpinner(22, 2.5, AppColors::warning, tile), 0, Qt::AlignCenter);
    return tile;
  }
  auto* buttons = new QHBoxLayout;
  QPushButton* ring = action(QStringLiteral("Relancer"), tile);
  ring->setProperty("variant", QStringLiteral("warning"));
  QPushButton* collected = action(QStringLiteral("Remise"), tile);
  connect(ring, &QPushButton::clicked, this, [this, bipper] { controller_.act(bipper, BipperController::Action::RingAgain); });
  connect(collected, &QPushButton::clicked, this,
          [this, bipper] { controller_.act(bipper, BipperController::Action::Collected); });
  buttons->addWidget(ring, 1);
  buttons->addWidget(collected, 1);
  layout->addLayout(buttons);
  return tile;
}

// The id is looked up in the queue as it is at the click, not as it was drawn, so a pager that has
// left the current ones or is busy is not shown again. Returning right after showAgain() also
// means the loop does not go on over the queue after that call. Other events go on to the base
// class.
bool BipperQueueView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && controller_.queue()) {
    const QString id = watched->property("bipperId").toString();
    for (const Bipper& bipper : controller_.queue()->current) {
      if (bipper.id == id && !controller_.isBusy(id)) {
        controller_.showAgain(bipper);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BipperQueueView::confirmCancel(const Bipper& bipper) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Annuler le bipper ") + bipper.label + QStringLiteral(" ?"),
                  QStringLiteral("Le client verra « Bipper annulé » sur son téléphone."), QMessageBox::NoButton, this);
  // The question is repeated in the body because some platforms, macOS among them, do not show the
  // title of a message box. The old text is read before setText() replaces it.
  box.setText(box.windowTitle() + QStringLiteral("\n\n") + box.text());
  QPushButton* yes = addAnswers(box, QStringLiteral("Non"), QStringLiteral("Oui, annuler"), ActionLook::Destructive);
  // exec() runs its own event loop, so the list can be redrawn while the question is open.
  // `bipper` is the copy held by the click handler, not the queue's element, and does not depend
  // on the tile's drawing.
  box.exec();
  if (box.clickedButton() == yes) controller_.act(bipper, BipperController::Action::Cancel);
}

}  // namespace zivora::app
