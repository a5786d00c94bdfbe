/*
 * Edits a new or existing order in a form object that holds the typed state, while the widgets
 * only feed it and are redrawn from it. User input goes into form_ through the edit signals, and
 * the render methods copy form_ back into the widgets. Saving checks the form, writes a draft in
 * the background, then closes the dialog or sorts the failure: closed cash session, unknown
 * outcome, refused edit, or other. A new order keeps one id for the dialog's whole life, so a
 * repeated attempt can be recognised. A refused edit reads the order again and merges it with what
 * was typed.
 */
#include "modules/event_orders/views/event_order_form_dialog.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCompleter>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/database/database_service.h"
#include "core/database/sale_refused.h"
#include "core/utils/background_failure.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "core/utils/run_in_background.h"
#include "core/utils/shown_error.h"
#include "core/utils/stale_form.h"
#include "modules/event_orders/controllers/event_order_form.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "widgets/amount_field.h"
#include "widgets/app_icon.h"
#include "widgets/checked_fields.h"
#include "widgets/day_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/digits_filter.h"
#include "widgets/form_parts.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/stale_notice.h"
#include "widgets/whole_rows_room.h"
#include "widgets/whole_rows_scroll_area.h"
#include "widgets/wrapping_row.h"

namespace zivora::app {

namespace {

const QString title = QStringLiteral("Commande");

// The button group is exclusive by default, so checking one segment unchecks its neighbour. The id
// given here is what the idClicked handlers test, so the two must be changed together.
QPushButton* segment(const QString& text, QButtonGroup* group, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setAccessibleName(text);
  button->setCheckable(true);
  button->setProperty("variant", "segment");
  group->addButton(button, id);
  return button;
}

QPlainTextEdit* textBox(int lines, QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  // Without this, Tab would type a tab character and the keyboard could not leave the box.
  box->setTabChangesFocus(true);
  // The fixed height follows the font: with a line spacing of 20, two lines give 56 pixels
  // including the 16 of margin.
  box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 16);
  return box;
}

// Suggestions in a list that opens under the field, at most 200 pixels high, in the order given.
QCompleter* suggestions(QStringListModel* model, QLineEdit* field) {
  auto* completer = new QCompleter(model, field);
  // The form has already chosen the matches. A filtering completer would apply its own test on top
  // and could hide some of them, and its rows would no longer match the list they were filled
  // from.
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer->setMaxVisibleItems(6);
  completer->popup()->setMaximumHeight(200);
  field->setCompleter(completer);
  return completer;
}

}  // namespace

EventOrderFormDialog::EventOrderFormDialog(DatabaseService& database, std::optional<QString> userName,
                                           const std::optional<EventOrderView>& edited, const QDateTime& now,
                                           AskRegisterOpening askOpening, QWidget* parent)
    : QDialog(parent), database_(database), userName_(std::move(userName)), askOpening_(std::move(askOpening)),
      form_(std::make_unique<EventOrderForm>(edited, now)),
      newOrderId_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  // Reading `edited` here relies on the form being in editing mode only when an order was given.
  const QString heading = form_->editing() ? QStringLiteral("Modifier la commande ") + edited->order.reference
                                           : QStringLiteral("Nouvelle commande client");
  setWindowTitle(heading);
  resize(1000, 660);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* band = new QFrame(this);
  band->setStyleSheet(QStringLiteral("QFrame { background: %1; }").arg(AppColors::primary.name()));
  auto* bandRow = new QHBoxLayout(band);
  bandRow->setContentsMargins(20, 12, 12, 12);
  auto* cake = new QLabel(band);
  cake->setPixmap(AppIcon::pixmap(QStringLiteral("cake_outlined"), Qt::white, 26, devicePixelRatioF()));
  bandRow->addWidget(cake);
  auto* bandTitle = new QLabel(heading, band);
  bandTitle->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 700;"));
  bandRow->addWidget(bandTitle, 1);
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), band, Qt::white));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  bandRow->addWidget(close);
  layout->addWidget(band);

  auto* columns = new QHBoxLayout;
  columns->setContentsMargins(20, 12, 20, 16);
  columns->setSpacing(24);
  // On a short screen the customer's column scrolls, so that the dialog fits it.
  customerSide_ = new QVBoxLayout;
  customerSide_->setSpacing(10);
  customerSide_->addWidget(scrollingBody(customerColumn(), this), 1);
  columns->addLayout(customerSide_, 1);
  columns->addWidget(articlesColumn(), 1);
  layout->addLayout(columns, 1);

  // Must come after both columns are built, since it writes to widgets of each.
  renderFields();
  name_->setFocus();

  // The form can be used at once and the suggestions arrive when they are read. The job holds the
  // database by reference and nothing of the dialog, and a failed reading only shows an error: the
  // order can still be typed by hand.
  runInBackground(
      this,
      [&database = database_] { return std::make_pair(database.getProductsWithoutPictures(), database.getAllCustomers()); },
      [this](std::pair<std::vector<Product>, std::vector<Customer>> lists) {
        form_->setSuggestions(std::move(lists.first), std::move(lists.second));
      },
      [](const BackgroundFailure& failure) {
        showError(title, failure.screenText(QStringLiteral("[EVENT_ORDERS] Reading the suggestions failed")));
      });
}

// Defined here, where EventOrderForm is a complete type, because the unique_ptr needs that to
// delete it.
EventOrderFormDialog::~EventOrderFormDialog() = default;

QWidget* EventOrderFormDialog::customerColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(sectionHeading(QStringLiteral("Client"), column));

  name_ = new QLineEdit(form_->name(), column);
  layout->addWidget(labelledField(QStringLiteral("Nom du client *"), name_, name_, column));
  customerChoices_ = new QStringListModel(this);
  QCompleter* customers = suggestions(customerChoices_, name_);
  // Shared by the two handlers below: the first replaces it with the model's rows, the second
  // looks up the chosen row in it. It must be filled together with the model, in the same order,
  // or a click would pick another customer.
  auto shownCustomers = std::make_shared<std::vector<Customer>>();
  // textEdited fires for typing only, not for setText(), so redrawing the field from the form does
  // not count as typing a new name.
  connect(name_, &QLineEdit::textEdited, this, [this, shownCustomers](const QString& text) {
    form_->typeName(text);
    *shownCustomers = form_->customerSuggestions(text);
    QStringList names;
    for (const Customer& customer : *shownCustomers) {
      names << isolated(customer.name) + QStringLiteral(" · ") + customer.phone;
    }
    customerChoices_->setStringList(names);
  });
  connect(customers, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this, shownCustomers](const QModelIndex& index) {
            // Guards the lookup against a row that the current list no longer has.
            if (index.row() < 0 || index.row() >= int(shownCustomers->size())) return;
            form_->chooseCustomer(shownCustomers->at(size_t(index.row())));
            // After the completer has written its own text into the field.
            QMetaObject::invokeMethod(this, [this] {
              // setText() does not call the typing handler, so the customer just chosen is not
              // replaced by a typed name.
              name_->setText(form_->name());
              phone_->setText(form_->phone);
              address_->setPlainText(form_->address);
            }, Qt::QueuedConnection);
          });

  phone_ = new QLineEdit(form_->phone, column);
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  connect(phone_, &QLineEdit::textEdited, this, [this](const QString& text) { form_->phone = text; });
  layout->addWidget(labelledField(QStringLiteral("Téléphone"), phone_, phone_, column));

  layout->addWidget(sectionHeading(QStringLiteral("Événement"), column));
  auto* types = new QWidget(column);
  // As many chips to a line as the column's width holds, so that a narrow column scrolls down, never sideways.
  auto* typeRow = new WrappingRow(6, types);
  for (const QString& eventType : EventOrderForm::eventTypes()) {
    auto* chip = new QPushButton(eventType, types);
    chip->setAccessibleName(eventType);
    chip->setCheckable(true);
    chip->setProperty("variant", "chip");
    typeRow->addWidget(chip);
    eventTypes_.push_back(chip);
    // The chips are in no exclusive group, so Qt only flips the one clicked. The form decides
    // which type then holds, and redrawing all the chips makes them agree with it.
    connect(chip, &QPushButton::clicked, this, [this, chip] {
      form_->toggleEventType(chip->text());
      renderEventType();
    });
  }
  layout->addWidget(types);

  dueAt_ = new QPushButton(column);
  dueAt_->setIcon(AppIcon::icon(QStringLiteral("calendar"), AppColors::primary, 18));
  dueAt_->setProperty("variant", "outlined");
  connect(dueAt_, &QPushButton::clicked, this, &EventOrderFormDialog::pickDate);
  layout->addWidget(labelledField(QStringLiteral("À préparer pour le *"), dueAt_, dueAt_, column));

  delivery_ = new QButtonGroup(this);
  auto* toggle = new QHBoxLayout;
  toggle->addWidget(segment(QStringLiteral("Retrait en boutique"), delivery_, 0, column));
  toggle->addWidget(segment(QStringLiteral("Livraison"), delivery_, 1, column));
  // Id 1 is delivery and 0 is pick-up, as given to segment() above. idClicked comes from user
  // clicks only, so the first state is set in renderFields().
  connect(delivery_, &QButtonGroup::idClicked, this, [this](int id) {
    form_->delivery = id == 1;
    renderDelivery();
  });
  layout->addLayout(toggle);

  address_ = textBox(2, column);
  // Unlike textEdited, this signal also fires when the text is set by code. It then writes back
  // the text that came from the form, so nothing is changed.
  connect(address_, &QPlainTextEdit::textChanged, this, [this] { form_->address = address_->toPlainText(); });
  addressBox_ = labelledField(QStringLiteral("Adresse de livraison"), address_, address_, column);
  layout->addWidget(addressBox_);

  notes_ = textBox(3, column);
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] { form_->notes = notes_->toPlainText(); });
  layout->addWidget(
      labelledField(QStringLiteral("Détails (décor, message sur le gâteau, parfum…)"), notes_, notes_, column));
  layout->addStretch();
  return column;
}

QWidget* EventOrderFormDialog::articlesColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->addWidget(sectionHeading(QStringLiteral("Articles"), column), 1);
  auto* free = new QPushButton(QStringLiteral("Article libre"), column);
  free->setAccessibleName(free->text());
  // Outlined, so that its violet plus shows beside its label.
  free->setProperty("variant", QStringLiteral("outlined"));
  free->setIcon(AppIcon::icon(QStringLiteral("add"), AppColors::primary, 18));
  connect(free, &QPushButton::clicked, this, [this] {
    form_->addFreeLine();
    renderLines();
  });
  top->addWidget(free);
  layout->addLayout(top);

  product_ = new QLineEdit(column);
  product_->setPlaceholderText(QStringLiteral("Ajouter un produit du catalogue"));
  product_->setAccessibleName(product_->placeholderText());
  productChoices_ = new QStringListModel(this);
  QCompleter* products = suggestions(productChoices_, product_);
  // Works as the customers' list does: the row chosen in the popup is an index into this list,
  // which is refilled with the model at each keystroke.
  auto shownProducts = std::make_shared<std::vector<Product>>();
  connect(product_, &QLineEdit::textEdited, this, [this, shownProducts](const QString& text) {
    *shownProducts = form_->productSuggestions(text);
    QStringList names;
    for (const Product& product : *shownProducts) names << product.name;
    productChoices_->setStringList(names);
  });
  connect(products, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this, shownProducts](const QModelIndex& index) {
            if (index.row() < 0 || index.row() >= int(shownProducts->size())) return;
            form_->addProduct(shownProducts->at(size_t(index.row())));
            // A product changes both the lines and their sum, so both are redrawn.
            renderLines();
            renderTotal();
          });
  layout->addWidget(product_);
  // Above the articles, whose list gives up the room it takes: the form keeps its height.
  notice_ = new StaleNotice(column);
  layout->addWidget(notice_);

  // The articles show whole: where the list's edge would cut one, the list ends above it, and its room's height
  // left over stays under it.
  auto* linesBox = new QWidget;
  auto* area = new WholeRowsScrollArea([linesBox](const QWidget& row) { return row.parentWidget() == linesBox; });
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  lines_ = new QVBoxLayout(linesBox);
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(8);
  // Done once the layout is in place, as QScrollArea needs it to size its content. It also makes
  // the area the owner of linesBox, which was created without a parent.
  area->setWidget(linesBox);
  layout->addWidget(new WholeRowsRoom(area, column), 1);

  auto* panel = new QFrame(column);
  // Kept because placeAmounts() moves this whole panel, with the totals and the buttons, from one
  // column to the other.
  amounts_ = panel;
  panel->setProperty("card", true);
  auto* panelLayout = new QVBoxLayout(panel);
  auto* amounts = new QHBoxLayout;
  auto* totalBox = new QVBoxLayout;
  total_ = new AmountField(form_->totalText(), panel);
  connect(total_->edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    form_->typeTotal(text);
  });
  totalBox->addWidget(labelledField(QStringLiteral("Total convenu (DA) *"), total_, total_->edit(), panel));
  computed_ = new QLabel(panel);
  computed_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  totalBox->addWidget(computed_);
  amounts->addLayout(totalBox, 1);
  // Only a new order can take a deposit here. Payments for an existing order are made from its
  // detail dialog, so an edit has neither the field nor the choice of method.
  if (!form_->editing()) {
    auto* depositBox = new QVBoxLayout;
    deposit_ = new AmountField(QString(), panel);
    connect(deposit_->edit(), &QLineEdit::textEdited, this, [this](const QString& text) { form_->depositText = text; });
    depositBox->addWidget(labelledField(QStringLiteral("Acompte versé (DA)"), deposit_, deposit_->edit(), panel));
    auto* counted = new QLabel(QStringLiteral("Compté dans la caisse"), panel);
    counted->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    depositBox->addWidget(counted);
    amounts->addLayout(depositBox, 1);
  }
  panelLayout->addLayout(amounts);
  if (!form_->editing()) {
    auto* method = new QButtonGroup(this);
    auto* methods = new QHBoxLayout;
    methods->addWidget(segment(QStringLiteral("Espèces"), method, 0, panel));
    methods->addWidget(segment(QStringLiteral("Carte / TPE"), method, 1, panel));
    // Checking the button by code sends no idClicked, so the form keeps its own starting method
    // until the user clicks.
    method->button(0)->setChecked(true);
    connect(method, &QButtonGroup::idClicked, this,
            [this](int id) { form_->depositMethod = id == 1 ? QStringLiteral("tpe") : QStringLiteral("cash"); });
    panelLayout->addLayout(methods);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"), panel);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  saveButton_ = actionButton(QStringLiteral("Enregistrer"), panel);
  saveButton_->setDefault(true);
  connect(saveButton_, &QPushButton::clicked, this, &EventOrderFormDialog::save);
  buttons->addWidget(cancel);
  buttons->addWidget(saveButton_);
  panelLayout->addLayout(buttons);
  layout->addWidget(panel);
  // Set before the dialog is first shown, which is when Qt delivers the pending resize event and
  // placeAmounts() needs both sides.
  articlesSide_ = layout;
  return column;
}

QWidget* EventOrderFormDialog::lineEditor(int index) {
  const EventOrderLine& line = form_->lines().at(size_t(index));
  auto* card = new QFrame;
  card->setProperty("card", true);
  // Fields slimmer than a form's, so that a line shows whole in the list on a short screen too.
  card->setStyleSheet(QStringLiteral("QLineEdit { padding: 8px 12px; } QLineEdit:focus { padding: 7px 11px; }"));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(10, 8, 10, 8);
  auto* first = new QHBoxLayout;
  // An article from the catalogue shows its name as plain text; a free one, having no product id,
  // gets a field to name it.
  if (line.productId) {
    auto* name = new QLabel(line.productName, card);
    name->setStyleSheet(QStringLiteral("font-weight: 700;"));
    first->addWidget(name, 1);
  } else {
    auto* name = new QLineEdit(line.productName, card);
    connect(name, &QLineEdit::textEdited, this, [this, index](const QString& text) { form_->setLineName(index, text); });
    first->addWidget(labelledField(QStringLiteral("Désignation"), name, name, card), 1);
  }
  QToolButton* remove = removeButton(QStringLiteral("delete_outline"), QStringLiteral("Retirer"), card);
  connect(remove, &QToolButton::clicked, this, [this, index] {
    form_->removeLine(index);
    // After this click's handlers: the button is part of what is rebuilt.
    QMetaObject::invokeMethod(this, [this] {
      renderLines();
      renderTotal();
    }, Qt::QueuedConnection);
  });
  first->addWidget(remove, 0, Qt::AlignTop);
  layout->addLayout(first);

  auto* second = new QHBoxLayout;
  auto* quantity = new QLineEdit(formatQuantity(line.quantity), card);
  quantity->setValidator(new DigitsFilter(quantity));
  quantity->setMaximumWidth(80);
  connect(quantity, &QLineEdit::textEdited, this, [this, index](const QString& text) {
    form_->setLineQuantity(index, text);
    // Only the total is redrawn. Rebuilding the lines here would destroy the field while the user
    // is typing in it.
    renderTotal();
  });
  second->addWidget(labelledField(QStringLiteral("Qté"), quantity, quantity, card));
  // A price of 0 shows as an empty field, and others are rounded to whole dinars: 1250.5 shows
  // 1251. The rounding touches the display only, because the form's price changes when the user
  // edits the field.
  auto* price = new AmountField(line.price == 0 ? QString() : QString::number(std::llround(line.price)), card);
  connect(price->edit(), &QLineEdit::textEdited, this, [this, index](const QString& text) {
    form_->setLinePrice(index, text);
    renderTotal();
  });
  second->addWidget(labelledField(QStringLiteral("Prix unit."), price, price->edit(), card));
  auto* note = new QLineEdit(line.note.value_or(QString()), card);
  connect(note, &QLineEdit::textEdited, this, [this, index](const QString& text) { form_->setLineNote(index, text); });
  second->addWidget(labelledField(QStringLiteral("Précision (parfum, taille…)"), note, note, card), 1);
  layout->addLayout(second);
  return card;
}

// Every field from the form, as it opens and once it took the order read again.
void EventOrderFormDialog::renderFields() {
  // Each text is set only when it differs, since setting it again would move the cursor and drop
  // the field's undo history.
  if (name_->text() != form_->name()) name_->setText(form_->name());
  if (phone_->text() != form_->phone) phone_->setText(form_->phone);
  if (address_->toPlainText() != form_->address) address_->setPlainText(form_->address);
  if (notes_->toPlainText() != form_->notes) notes_->setPlainText(form_->notes);
  // Checking a segment by code does not run its click handler, hence the separate call to
  // renderDelivery() below.
  delivery_->button(form_->delivery ? 1 : 0)->setChecked(true);
  renderEventType();
  renderDueAt();
  renderDelivery();
  renderLines();
  renderTotal();
}

void EventOrderFormDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeAmounts();
}

// On a short screen the amounts and the buttons stand under the customer's fields, so that the articles keep the
// column's height.
void EventOrderFormDialog::placeAmounts() {
  QVBoxLayout* side = height() < shortHeight ? customerSide_ : articlesSide_;
  // Most resizes end here because the panel is already on the right side. On the first call
  // neither side holds it, so removing it from the other side does nothing and it is simply added.
  if (side->indexOf(amounts_) >= 0) return;
  (side == customerSide_ ? articlesSide_ : customerSide_)->removeWidget(amounts_);
  // Added at the end, so in the customer's column it stands below the scrolling part and stays
  // visible while the fields scroll.
  side->addWidget(amounts_);
}

void EventOrderFormDialog::renderEventType() {
  // An event type that matches none of the chips leaves them all unchecked.
  for (QPushButton* chip : eventTypes_) chip->setChecked(form_->eventType() == chip->text());
}

// Rebuilds all the editors from the form, which gives each one a fresh index. Since the fields are
// replaced, focus and cursor are lost; it is meant for a changed list, not for typing inside a
// line.
void EventOrderFormDialog::renderLines() {
  while (QLayoutItem* item = lines_->takeAt(0)) {
    // The closing stretch has no widget, hence the test. Deletion waits for the event loop because
    // the call may come from a signal that is still being handled. The layout item itself is ours
    // to delete once takeAt() has handed it over.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  for (int i = 0; i < int(form_->lines().size()); ++i) lines_->addWidget(lineEditor(i));
  // Takes the spare height, so that a few articles stay at the top instead of spreading out.
  lines_->addStretch();
}

void EventOrderFormDialog::renderTotal() {
  // The comparison matters when the call follows typing: a text that already agrees keeps its
  // cursor. The label below shows the sum of the lines even when the agreed total differs, so the
  // user can compare the two.
  if (total_->text() != form_->totalText()) total_->edit()->setText(form_->totalText());
  computed_->setText(QStringLiteral("Calculé : ") + formatWholeDinars(form_->linesTotal()));
}

void EventOrderFormDialog::renderDueAt() { dueAt_->setText(formatDayMonthTime(form_->dueAt)); }

// Hides the field without clearing it: switching to pick-up and back shows the same address again.
void EventOrderFormDialog::renderDelivery() { addressBox_->setVisible(form_->delivery); }

void EventOrderFormDialog::pickDate() {
  const QDate today = QDate::currentDate();
  // The picker waits for its answer in an event loop of its own, during which this dialog may be
  // destroyed.
  const QPointer<EventOrderFormDialog> self(this);
  const std::optional<QDateTime> dueAt =
      pickDayAndTime(QStringLiteral("À préparer pour le"), today.addDays(-365), today.addDays(730), form_->dueAt, this);
  // The pointer is tested before any member is touched. No date means that the picker was left
  // without a choice, and the due time stays as it was.
  if (!self || !dueAt) return;
  form_->dueAt = *dueAt;
  renderDueAt();
}

// Returns before the order is written; the outcome comes back in one of the two handlers below.
// The order of the tests in the failure handler matters, since each returns and the last one takes
// whatever is left.
void EventOrderFormDialog::save() {
  if (const std::optional<QString> refusal = form_->check()) {
    showError(title, *refusal);
    return;
  }
  // Off until the outcome is known, so a second click cannot start another save. Each failure path
  // has to decide when it comes back on.
  saveButton_->setEnabled(false);
  const bool editing = form_->editing();
  // The draft, the user's name and the attempt are captured before the job starts, so the
  // background thread does not read the form while the user may still be changing it.
  runInBackground(
      this,
      [&database = database_, userName = userName_, draft = form_->draft(), created = unsettled_.attempt(newOrderId_)] {
        return EventOrderRepository(database, userName).save(draft, created);
      },
      [this, editing](const QString&) {
        accept();
        showSuccess(title, editing ? QStringLiteral("Commande modifiée") : QStringLiteral("Commande enregistrée"));
      },
      [this, editing](const BackgroundFailure& failure) {
        // The deposit's cash session was closed on another till: the form waits for an opening.
        if (isClosedCashSession(failure)) {
          // This refusal writes nothing, so the same form can be saved again once a session is
          // open.
          saveButton_->setEnabled(true);
          showError(title, failure.message());
          if (askOpening_) askOpening_(this);
          return;
        }
        // The `&&` keeps edits out of this tracking. For a new order, true means that it may or
        // may not have been stored; the next attempt carries the same id, so the repository looks
        // for it first and does not write it twice.
        const bool checking = !editing && unsettled_.failed(newOrderId_, failure);
        // Also called with false, so the frozen state follows the latest failure instead of
        // staying on from an earlier one.
        if (!editing) freezeFormWhileChecked(checking, this, saveButton_);
        if (checking) {
          // Comes after the freeze: the button must remain usable, since saving again is how the
          // outcome gets settled.
          saveButton_->setEnabled(true);
          showError(UnsettledTakings::orderTitle, UnsettledTakings::orderMessage);
          return;
        }
        // A refusal with a message of its own, such as an agreed total of 5 000 when 6 000 has
        // been paid. The save button stays off here, and readAgain() turns it on once the order
        // has been read.
        if (editing && failure.as<ShownError>()) {
          showError(title, failure.message());
          readAgain(failure.message());
          return;
        }
        // Any other failure leaves the form as typed and lets the user try again.
        saveButton_->setEnabled(true);
        showError(title, QStringLiteral("Commande non enregistrée : ") + failure.screenText());
      });
}

// The refusal may rest on what another till did meanwhile: the form takes the order as it is now,
// keeps what was typed, and says what changed.
void EventOrderFormDialog::readAgain(const QString& refusal) {
  // Reached for edits only, so the form has an edited order whose id can be copied for the job.
  runInBackground(
      this,
      [&database = database_, id = form_->edited()->order.id] {
        // No user name is needed: it is written on new rows, and this only reads.
        return EventOrderRepository(database, std::nullopt).find(id);
      },
      [this, refusal](const std::optional<EventOrderView>& fresh) {
        if (!fresh || !fresh->isOpen()) {
          // Gone, delivered or cancelled: no save can replace it any more.
          notice_->showRefusal(refusal);
          // Leaves the save button off for good; the dialog can then only be closed.
          return;
        }
        // The form is merged first because renderFields() draws from it, and because the changes
        // found by the merge are what the notice lists.
        const std::vector<StaleForm::Change> changes = form_->rebase(*fresh);
        renderFields();
        notice_->showRefusal(refusal, changes, StaleForm::typedKept);
        saveButton_->setEnabled(true);
      },
      [this, refusal](const QString& failure) {
        // The reading failed, so the form was not merged and keeps the order it already had. The
        // notice gives both reasons, and the user may try to save again.
        notice_->showRefusal(refusal + QStringLiteral(" ") + failure);
        saveButton_->setEnabled(true);
      });
}

}  // namespace zivora::app
