/*
 * Lets the cashier find a customer or create one, working on a CustomerPicker that holds the
 * query, the results and the choice. Typing goes to the picker, and its changed signal comes back
 * to render(), which keeps at most one body under the search field: the quick form, the list, the
 * message for no result, or nothing. The dialog hands back no customer itself: a row calls
 * choose() on the picker, whose chosen signal accepts the dialog. The picker is held by reference
 * and must outlive it.
 */
#include "modules/pos/views/customer_picker_dialog.h"

#include <QScrollArea>
#include <QFrame>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "modules/customers/controllers/customer_form.h"
#include "modules/pos/controllers/customer_picker.h"
#include "modules/pos/views/customer_quick_form.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"

namespace zivora::app {

namespace {

constexpr int kListHeight = 240;

QLabel* coloured(const QString& text, const QColor& colour, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(text, parent);
  // The labels lie on a row's button; letting the mouse through makes a press on the name or the
  // phone reach that button.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setStyleSheet(QStringLiteral("color: %1;%2").arg(colour.name(), bold ? QStringLiteral(" font-weight: 600;") : QString()));
  return label;
}

// What the right of a row says: a reseller's discount, else the points, else nothing.
QString trailingOf(const Customer& customer) {
  // The discount comes before the points: a reseller with 7.5 % and 50 points reads "-8%", and one
  // with a discount of 0 falls back to the points.
  if (customer.customerType == CustomerForm::kReseller && customer.discountPct > 0) {
    return QStringLiteral("-%1%").arg(std::llround(customer.discountPct));
  }
  return customer.points >= 1 ? QStringLiteral("%1 pts").arg(customer.points) : QString();
}

}  // namespace

CustomerPickerDialog::CustomerPickerDialog(CustomerPicker& picker, QWidget* parent)
    : QDialog(parent), picker_(picker) {
  const QString title = QStringLiteral("Sélectionner un client");
  setWindowTitle(title);
  setFixedWidth(420);
  layout_ = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("person"), AppColors::primary, 22, devicePixelRatioF()));
  header->addWidget(icon);
  auto* heading = new QLabel(title, this);
  heading->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: 600;"));
  header->addWidget(heading, 1);
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), this));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  layout_->addLayout(header);
  auto* rule = new QFrame(this);
  rule->setProperty("divider", true);
  rule->setFrameShape(QFrame::HLine);
  layout_->addWidget(rule);

  search_ = new QLineEdit(this);
  search_->setPlaceholderText(QStringLiteral("Rechercher par nom ou téléphone"));
  search_->setAccessibleName(search_->placeholderText());
  search_->addAction(AppIcon::icon(QStringLiteral("search"), AppColors::secondaryText), QLineEdit::LeadingPosition);
  layout_->addWidget(search_);
  // Stays the last item of the layout; render() inserts the body just before it.
  layout_->addStretch();
  connect(search_, &QLineEdit::textChanged, &picker_, &CustomerPicker::setQuery);
  connect(&picker_, &CustomerPicker::changed, this, &CustomerPickerDialog::render);
  connect(&picker_, &CustomerPicker::chosen, this, &QDialog::accept);
  search_->setFocus();
  render();
}

void CustomerPickerDialog::render() {
  // While the form is open it only redraws itself. Building it again on each change would lose
  // what has been typed in it.
  if (picker_.isCreating() && form_) {
    form_->render();
    return;
  }
  if (body_) {
    // render() can be running from a click on a button inside this very body, so the body is
    // hidden now and deleted once that click is over.
    body_->hide();
    body_->deleteLater();
    body_ = nullptr;
    // The form, when there is one, is the body itself, so both pointers are cleared together.
    form_ = nullptr;
  }
  const QString text = picker_.query().trimmed();
  if (picker_.isCreating()) {
    form_ = new CustomerQuickForm(picker_, text, CustomerPicker::initialPhoneFor(text), this);
    body_ = form_;
  } else if (!picker_.results().empty()) {
    auto* rows = new QWidget;
    auto* list = new QVBoxLayout(rows);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(2);
    for (int i = 0; i < int(picker_.results().size()); ++i) list->addWidget(resultRow(i));
    // Offered under the matches as well, since the person at the till may be none of them.
    list->addWidget(createRow());
    list->addStretch();
    QWidget* scroll = scrollingBody(rows, this);
    scroll->setMaximumHeight(kListHeight);
    // Rows that need 150 px get at least 150 and no scrolling. Rows that need 900 meet 240 as both
    // minimum and maximum, so the list stays at that height and scrolls.
    scroll->setMinimumHeight(std::min(kListHeight, rows->sizeHint().height()));
    body_ = scroll;
  } else if (!text.isEmpty() && !picker_.isSearching()) {
    // Reached only with a text in the search and no search running, so the message does not appear
    // while an answer is still awaited.
    body_ = noResult();
  }
  if (body_) {
    layout_->insertWidget(layout_->count() - 1, body_);
    // Shown before the dialog is measured, because a layout leaves hidden widgets out of its size.
    body_->show();
  }
  // The width is fixed, so only the height follows the new body.
  adjustSize();
}

QWidget* CustomerPickerDialog::resultRow(int index) {
  // A copy, which the click handler keeps too: the row chooses the customer it shows even if the
  // results have changed since.
  const Customer customer = picker_.results()[size_t(index)];
  auto* row = new QPushButton;
  // In a dialog, push buttons answer the Enter key by default; without this, Enter in the search
  // field could press a row.
  row->setAutoDefault(false);
  row->setProperty("variant", "text");
  // The button has no text of its own, the name being in a label on top of it.
  row->setAccessibleName(customer.name);
  // A push button's size comes from its own text and icon, not from the layout placed on it, so
  // the room for two lines is set by hand.
  row->setMinimumHeight(48);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(6, 4, 6, 4);
  auto* avatar = coloured(customer.name.left(1).toUpper(), AppColors::primary, row, true);
  avatar->setFixedSize(32, 32);
  avatar->setAlignment(Qt::AlignCenter);
  // Setting a style sheet replaces the old one, so the colour from coloured() is put back in
  // front.
  avatar->setStyleSheet(avatar->styleSheet() +
                        QStringLiteral(" border-radius: 16px; background: %1;").arg(AppColors::primaryContainer.name(QColor::HexArgb)));
  line->addWidget(avatar);
  auto* names = new QVBoxLayout;
  names->setSpacing(0);
  auto* name = coloured(customer.name, AppColors::text, row);
  name->setStyleSheet(name->styleSheet() + QStringLiteral(" font-size: 13pt;"));
  names->addWidget(name);
  auto* phone = coloured(customer.phone, AppColors::secondaryText, row);
  phone->setStyleSheet(phone->styleSheet() + QStringLiteral(" font-size: 12pt;"));
  names->addWidget(phone);
  line->addLayout(names, 1);
  const QString trailing = trailingOf(customer);
  if (!trailing.isEmpty()) {
    // The minus sign tells the two apart: points are shown only from 1 up, so only a discount can
    // start with it.
    const bool discount = trailing.startsWith(u'-');
    line->addWidget(coloured(trailing, discount ? AppColors::warning : AppColors::accent, row, discount));
  }
  connect(row, &QPushButton::clicked, this, [this, customer] { picker_.choose(customer); });
  return row;
}

QWidget* CustomerPickerDialog::createRow() {
  // Shows the same trimmed text that render() hands to the form.
  auto* row = new QPushButton(QStringLiteral("Créer \"%1\"").arg(picker_.query().trimmed()));
  row->setAutoDefault(false);
  row->setProperty("variant", "text");
  row->setIcon(AppIcon::icon(QStringLiteral("person"), AppColors::primary));
  row->setAccessibleName(row->text());
  connect(row, &QPushButton::clicked, this, [this] { picker_.setCreating(true); });
  return row;
}

QWidget* CustomerPickerDialog::noResult() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  auto* icon = new QLabel(box);
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("person"), AppColors::mutedText, 40, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  auto* none = coloured(QStringLiteral("Aucun client trouvé"), AppColors::secondaryText, box);
  none->setAlignment(Qt::AlignCenter);
  column->addWidget(none);
  auto* create = new QPushButton(QStringLiteral("Créer nouveau client"), box);
  create->setIcon(AppIcon::icon(QStringLiteral("person"), Qt::white));
  create->setAccessibleName(create->text());
  create->setAutoDefault(false);
  // Leads to the same form as createRow(), and the text searched for is handed to it there too.
  connect(create, &QPushButton::clicked, this, [this] { picker_.setCreating(true); });
  column->addWidget(create, 0, Qt::AlignCenter);
  return box;
}

}  // namespace zivora::app
