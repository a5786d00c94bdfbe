/*
 * Builds the dark navigation column and keeps it in step with the shell controller. State comes in
 * through render, which reads the visible items, the current one, the badges and the user, and
 * hands them to the child widgets. Clicks go out as itemChosen and userMenuRequested; the bar
 * itself switches no page and opens no menu. The buttons in items_ stand in the same order as in
 * itemColumn_. Until the first render the list has no entries.
 */
#include "app/shell/side_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/elided_label.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_session.h"
#include "app/shell/side_bar_item.h"
#include "app/shell/side_bar_user_block.h"
#include "app/shell/user_labels.h"
#include "config/app_constants.h"
#include "config/slim_scroll_bar.h"
#include "widgets/app_icon.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

QFrame* line(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFixedHeight(1);
  frame->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 25); border: none;"));
  return frame;
}

// The subtitle comes from the caller, which keeps the pointer to translate it again later; the box
// becomes its parent here.
QWidget* header(QLabel* subtitle, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* logo = new QLabel(box);
  logo->setPixmap(AppIcon::logo(40, box->devicePixelRatioF()));
  auto* name = new QLabel(AppConstants::appName, box);
  name->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 20px; font-weight: 800;"));
  subtitle->setParent(box);
  subtitle->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 150); font-size: 12px;"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addWidget(name);
  texts->addWidget(subtitle);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(16, 20, 16, 16);
  row->setSpacing(12);
  row->addWidget(logo);
  row->addLayout(texts, 1);
  return box;
}

}  // namespace

SideBar::SideBar(QWidget* parent)
    : QWidget(parent), subtitle_(new ElidedLabel), userBlock_(new SideBarUserBlock(this)) {
  // The theme's marker for the side bar's dark background; the width is set here because the
  // theme's minimum width would otherwise replace it.
  setObjectName(QStringLiteral("sideNavigation"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#sideNavigation { min-width: %1px; max-width: %1px; }").arg(barWidth));

  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("sideNavigationItems"));
  list->setStyleSheet(QStringLiteral("QWidget#sideNavigationItems { background: transparent; }"));
  itemColumn_ = new QVBoxLayout(list);
  itemColumn_->setContentsMargins(8, 8, 4, 8);
  itemColumn_->setSpacing(2);
  // The stretch pushes the entries to the top and has to stay last in the column: render inserts
  // each button just before it.
  itemColumn_->addStretch();
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A slim bar that leaves the labels their room, light enough on the dark bar to be seen: it
  // tells that more entries lie below.
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                        slimScrollBarStyle(Qt::Vertical, 8, QColor(255, 255, 255, 18), QColor(255, 255, 255, 120)));
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(list);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header(subtitle_, this));
  column->addWidget(line(this));
  column->addWidget(scroll, 1);
  column->addWidget(line(this));
  column->addWidget(userBlock_);
  connect(userBlock_, &SideBarUserBlock::clicked, this, &SideBar::userMenuRequested);
  retranslate();
}

void SideBar::render(const ShellController& shell) {
  const std::vector<NavItem> visible = shell.visibleItems();
  // The four-iterator form also compares the lengths, so an added or removed entry counts as a
  // change. With an unchanged list the buttons stay, and with them the keyboard focus and the
  // hover state.
  const bool sameItems =
      std::equal(visible.begin(), visible.end(), items_.begin(), items_.end(),
                 [](const NavItem& item, const SideBarItem* shown) { return item == shown->item(); });
  if (!sameItems) {
    for (SideBarItem* item : items_) delete item;
    items_.clear();
    for (const NavItem& item : visible) {
      auto* button = new SideBarItem(item);
      // The stretch alone makes the count 1, so the first button goes to index 0; with two buttons
      // the count is 3 and the third goes to index 2, still above the stretch.
      itemColumn_->insertWidget(itemColumn_->count() - 1, button);
      // The page is captured by value because item refers into a vector that ends with this call.
      connect(button, &SideBarItem::clicked, this, [this, page = item.page] { emit itemChosen(page); });
      items_.push_back(button);
    }
  }
  const std::optional<NavItem> current = shell.currentItem();
  // Runs on each render, also when the buttons were kept, since the page and the badges can change
  // while the list does not. Without a current item no button is highlighted.
  for (SideBarItem* item : items_) {
    item->setCurrent(current && item->item().page == current->page);
    item->setBadge(shell.badgeText(item->item()));
  }
  const ShellSession& session = shell.session();
  userBlock_->setUser(UserLabels::name(session.userName()), UserLabels::role(session.userRole()));
}

void SideBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Called once by the constructor for the first text, then on each language change.
void SideBar::retranslate() { subtitle_->setText(translated(QStringLiteral("store_management"))); }

}  // namespace zivora::app
