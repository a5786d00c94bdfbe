/*
 * Turns a `KeyBlock` into a tree of widgets and reports each press as `keyTapped`. `showKeys`
 * compares the new block with the one shown and, when they differ, replaces the whole tree.
 * `buildKeys` and `buildHeader` read `block_`, so it must be set before they run. A tap alone does
 * not change the keys; that takes another `showKeys`.
 */
#include "widgets/keyboard/keyboard_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/keyboard/key_button.h"

namespace zivora {
namespace {

const QColor panelColor{0xE9, 0xEC, 0xF2};
// The panel is a window of its own, so its shadow falls inside its top edge.
constexpr int shadowHeight = 6;

}  // namespace

KeyboardPanel::KeyboardPanel(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, shadowHeight + 4, 6, 6);
}

void KeyboardPanel::showKeys(const KeyBlock& block) {
  // `content_` is tested too, since the first block must be built even if it equals the empty
  // default.
  if (content_ && block == block_) return;
  block_ = block;
  // The tapped key may be one of the old keys, still inside its press handling.
  if (content_) {
    // Hidden at once, the old keys take no room in the layout while they wait for the event loop
    // to delete them.
    content_->hide();
    content_->deleteLater();
  }
  content_ = buildKeys();
  layout()->addWidget(content_);
  // A layout shows a child added to a visible window only later; the next tap may come first.
  content_->show();
}

QWidget* KeyboardPanel::buildKeys() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(buildHeader());

  auto* block = new QWidget;
  // In a wider panel the block stops at this width and is centred by the layout around it.
  block->setMaximumWidth(block_.maxWidth);
  auto* rows = new QVBoxLayout(block);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (const KeyRow& row : block_.rows) rows->addWidget(buildRow(row), 1);
  auto* centred = new QHBoxLayout;
  centred->addWidget(block);
  column->addLayout(centred, 1);
  return content;
}

QWidget* KeyboardPanel::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(6, 0, 0, 0);
  row->setSpacing(0);
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("keyboard"), AppColors::primary, 20, devicePixelRatioF()));
  row->addWidget(icon);
  row->addSpacing(6);
  auto* title = new QLabel(block_.title);
  QFont titleFont = title->font();
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  row->addWidget(title);
  row->addStretch(1);
  for (const Key& key : block_.header) row->addWidget(buildKey(key));
  return header;
}

QWidget* KeyboardPanel::buildRow(const KeyRow& keys) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // A fixed key takes no stretch; among the others a `flex` of 2 gets twice the share of a `flex`
  // of 1.
  for (const Key& key : keys) layout->addWidget(buildKey(key), key.width > 0 ? 0 : key.flex);
  return row;
}

KeyButton* KeyboardPanel::buildKey(const Key& key) {
  auto* button = new KeyButton(key);
  // The lambda keeps its own copy of the key, as `block_` may be replaced while the tap is being
  // handled.
  connect(button, &QAbstractButton::pressed, this, [this, key] { emit keyTapped(key); });
  return button;
}

void KeyboardPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), panelColor);
  QLinearGradient shadow(0, 0, 0, shadowHeight);
  shadow.setColorAt(0, QColor(0x0F, 0x17, 0x2A, 45));
  shadow.setColorAt(1, QColor(0x0F, 0x17, 0x2A, 0));
  painter.fillRect(QRect(0, 0, width(), shadowHeight), shadow);
}

}  // namespace zivora
