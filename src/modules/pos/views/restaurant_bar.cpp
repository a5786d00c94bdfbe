/*
 * The controls write each choice to the till, and render copies the active cart back into them
 * whenever the till or the features change, so the cart is the one source of what is shown. The
 * handlers listen to user actions only (clicked, textEdited), which keeps render's own updates
 * from being written back. pickTable is static so that other widgets can run the same table choice
 * without a bar.
 */
#include "modules/pos/views/restaurant_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/services/shop_features.h"
#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/views/table_picker_dialog.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

QPushButton* segment(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setCheckable(true);
  button->setProperty("variant", "outlined");
  button->setAccessibleName(text);
  return button;
}

}  // namespace

RestaurantBar::RestaurantBar(PosController& till, ShopFeatures& features, FloorBoard* board, QWidget* parent)
    : QWidget(parent), till_(till), features_(features), board_(board) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* choice = new QHBoxLayout;
  choice->setSpacing(0);
  eatIn_ = segment(QStringLiteral("Sur place"), this);
  takeaway_ = segment(QStringLiteral("À emporter"), this);
  // The exclusive group keeps one of the two checked: clicking the checked one again does not
  // clear it.
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (QAbstractButton* button : {eatIn_, takeaway_}) {
    group->addButton(button);
    choice->addWidget(button, 1);
  }
  layout->addLayout(choice);

  auto* details = new QHBoxLayout;
  pager_ = new QLineEdit(this);
  pager_->setPlaceholderText(QStringLiteral("N° de bipeur"));
  pager_->setAccessibleName(pager_->placeholderText());
  pager_->setInputMethodHints(Qt::ImhDigitsOnly);
  pager_->addAction(AppIcon::icon(QStringLiteral("notifications_active_outlined"), AppColors::secondaryText),
                    QLineEdit::LeadingPosition);
  details->addWidget(pager_, 1);
  table_ = new QPushButton(this);
  table_->setProperty("variant", "outlined");
  table_->setIcon(AppIcon::icon(QStringLiteral("table_restaurant_outlined"), AppColors::primary));
  details->addWidget(table_, 1);
  openBill_ = new QLabel(QStringLiteral("Note ouverte"), this);
  openBill_->setProperty("chip", true);
  openBill_->setToolTip(QStringLiteral("Note ouverte reprise : le paiement la clôture"));
  details->addWidget(openBill_);
  layout->addLayout(details);

  connect(eatIn_, &QAbstractButton::clicked, this, [this] { till_.setConsumptionType(PosSession::eatIn); });
  connect(takeaway_, &QAbstractButton::clicked, this, [this] { till_.setConsumptionType(PosSession::takeaway); });
  // textEdited, unlike textChanged, stays silent when render calls setText, so showing another
  // cart's number does not count as an edit.
  connect(pager_, &QLineEdit::textEdited, this, [this](const QString& text) { till_.setPagerNumber(text); });
  connect(table_, &QPushButton::clicked, this, [this] {
    if (board_) pickTable(till_, *board_, window());
  });
  connect(&till_, &PosController::changed, this, &RestaurantBar::render);
  connect(&features_, &ShopFeatures::enabledChanged, this, &RestaurantBar::render);
  render();
}

// Returns as soon as the dialog is open; the outcome arrives in the finished handler. The handler
// keeps its own copy of the callback, since the caller's may be gone by then, and it has the till
// as context, so it is dropped if the till is destroyed first.
void RestaurantBar::pickTable(PosController& till, FloorBoard& board, QWidget* parent,
                              const std::function<void(bool)>& picked) {
  auto* dialog = new TablePickerDialog(board, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, &till, [&till, dialog, picked] {
    // An open bill takes precedence over a table. A dialog closed without either changes nothing
    // in the till.
    if (dialog->tab()) {
      till.openTab(dialog->tab()->tab.id);
    } else if (dialog->table()) {
      till.setTable(dialog->table());
    }
    // Runs after the till was updated, so the callback already sees the new table on the cart.
    if (picked) picked(dialog->table().has_value());
  });
  dialog->open();
}

// Hidden controls are not refreshed; the call that shows the bar again fills them from the cart.
void RestaurantBar::render() {
  const bool on = board_ && till_.restaurantOn();
  setVisible(on);
  if (!on) return;
  const PosSession& cart = till_.active();
  const bool takeaway = cart.consumptionType == PosSession::takeaway;
  // An exclusive group ignores unchecking its checked button, so when switching to take-away it is
  // the next line that clears this one.
  eatIn_->setChecked(!takeaway);
  takeaway_->setChecked(takeaway);
  pager_->setVisible(takeaway);
  // setText moves the cursor to the end, so the field is rewritten only on a real difference. With
  // "12 " typed and "12" in the cart, the trimmed texts match and the field is left alone.
  if (pager_->text().trimmed() != cart.pagerNumber) pager_->setText(cart.pagerNumber);
  table_->setVisible(!takeaway);
  table_->setText(cart.table ? cart.table->name : QStringLiteral("Choisir la table"));
  table_->setAccessibleName(table_->text());
  openBill_->setVisible(cart.tabId.has_value());
}

}  // namespace zivora::app
