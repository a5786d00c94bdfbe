/*
 * Builds one checkable button per cart, with a total, a customer and a plus icon laid inside it,
 * and from then on only updates them. All that changes goes through render(), which reads the
 * controller afresh and keeps no copy of the carts; it runs at the end of the constructor, on each
 * changed() signal, after a tap and when the language changes. A tap hands the tile's index to the
 * controller, and the highlight follows the controller's active index.
 */
#include "modules/pos/views/session_bar.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/views/till_parts.h"
#include "widgets/elided_label.h"
#include "widgets/translated.h"

namespace zivora::app {

SessionBar::SessionBar(PosController& pos, QWidget* parent) : QFrame(parent), pos_(pos) {
  // The header gives tiles_ 4 entries while the loops here run to cartCount: changing one without
  // the other stops the build instead of running past the array.
  static_assert(PosController::cartCount == 4);
  setObjectName(QStringLiteral("sessionBar"));
  setStyleSheet(QStringLiteral("QFrame#sessionBar { background: %1; border-top: 1px solid %2; }")
                    .arg(rgba(AppColors::surface), rgba(AppColors::border)));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(8);
  shadow->setOffset(0, -1);
  shadow->setColor(QColor(0, 0, 0, 20));
  setGraphicsEffect(shadow);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 6, 10, 4);
  layout->setSpacing(0);
  layout->addWidget(tillText(QStringLiteral("Sessions actives"), 12, QFont::Bold, AppColors::secondaryText, this));
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  for (int index = 0; index < PosController::cartCount; ++index) {
    Tile& tile = tiles_[size_t(index)];
    tile.button = new QPushButton(this);
    tile.button->setAutoDefault(true);
    tile.button->setCheckable(true);
    tile.button->setCursor(Qt::PointingHandCursor);
    // With its own width ignored and equal stretch in the row, each tile gets the same width,
    // however long its total or customer name.
    tile.button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* texts = new QVBoxLayout(tile.button);
    texts->setContentsMargins(8, 2, 8, 2);
    texts->setSpacing(0);
    tile.total = tillText({}, 14, QFont::Bold, AppColors::text, tile.button);
    tile.total->setAlignment(Qt::AlignCenter);
    tile.customer = tillElidedText(1, 12, QFont::Normal, AppColors::secondaryText, tile.button);
    tile.customer->setAlignment(Qt::AlignCenter);
    tile.plus = tillIcon(QStringLiteral("add"), AppColors::mutedText, 24, tile.button);
    texts->addStretch(1);
    texts->addWidget(tile.total);
    texts->addWidget(tile.customer);
    texts->addWidget(tile.plus, 0, Qt::AlignCenter);
    texts->addStretch(1);
    for (QWidget* part : {static_cast<QWidget*>(tile.total), static_cast<QWidget*>(tile.customer),
                          static_cast<QWidget*>(tile.plus)}) {
      // The labels lie over the button and would otherwise take the taps meant for it.
      part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A click toggles a checkable button by itself, so tapping the active tile would leave it
    // unchecked. Rendering here sets the checks right even if the switch changes nothing and no
    // signal comes.
    connect(tile.button, &QPushButton::clicked, this, [this, index] {
      pos_.switchSession(index);
      render();
    });
    row->addWidget(tile.button, 1);
  }
  auto* tiles = new QWidget(this);
  // The margins of 6 above and below, set just after, leave 60 of these 72 for the tiles.
  tiles->setFixedHeight(72);
  tiles->setLayout(row);
  row->setSpacing(12);
  row->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(tiles);
  connect(&pos_, &PosController::changed, this, &SessionBar::render);
  render();
}

// A cart that becomes empty only has its label hidden, with the old total still in it, so
// visibility decides. It is asked relative to the button, which gives the right answer even while
// the bar itself is not on screen.
QString SessionBar::tileTotal(int index) const {
  const Tile& tile = tiles_[size_t(index)];
  return tile.total->isVisibleTo(tile.button) ? tile.total->text() : QString();
}

void SessionBar::render() {
  for (int index = 0; index < PosController::cartCount; ++index) {
    const PosSession& cart = pos_.sessions()[size_t(index)];
    const Tile& tile = tiles_[size_t(index)];
    const bool active = index == pos_.activeIndex();
    tile.button->setChecked(active);
    // An empty cart shows a plus; the tile is named after the cart's number.
    QString name = translated(QStringLiteral("cart")) + QLatin1Char(' ') + QString::number(index + 1);
    tile.total->setVisible(cart.isBusy());
    // A customer chosen for a cart that is not busy stays hidden: such a tile shows the plus
    // alone.
    tile.customer->setVisible(cart.isBusy() && cart.customer.has_value());
    tile.plus->setVisible(!cart.isBusy());
    if (cart.isBusy()) {
      tile.total->setText(formatPlainDinars(cart.total()));
      tile.total->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                    .arg(rgba(active ? AppColors::primary : AppColors::text)));
      tile.customer->setFullText(cart.customer ? cart.customer->name : QString());
      name += QStringLiteral(" : ") + tile.total->text();
    }
    tile.button->setAccessibleName(name);
    tile.button->setToolTip(name);
    // Each arg() call fills the lowest markers left, so the calls must keep this order:
    // background, border width, then the border and focus colours. The active tile has a light
    // tint (alpha 28 of 255) and a 2 px border.
    tile.button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: %2px solid %3; border-radius: 10px;"
                                              " padding: 0; }"
                                              "QPushButton:focus { border: 2px solid %4; }")
                                   .arg(active ? rgba(AppColors::primary, 28) : rgba(AppColors::pageBackground))
                                   .arg(active ? 2 : 1)
                                   .arg(active ? rgba(AppColors::primary) : rgba(AppColors::border), rgba(AppColors::text)));
  }
}

// Tile names contain translated text, so they are built again in the new language. Other changes
// come through here too, such as the style change from the constructor's own style sheet, when no
// tile exists yet; rendering on those would use null buttons.
void SessionBar::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) render();
}

}  // namespace zivora::app
