/*
 * Builds the form for a new rental and stores it. Input goes into a NewRentalForm, which holds the
 * state and the rules; the render methods redraw products, lines and period from it. Products and
 * customers are loaded in the background after the empty form is drawn. Saving runs from save(),
 * which checks and may ask a question, to store(), which writes off the UI thread and closes the
 * dialog on success. After a failure the dialog stays open, and a new attempt uses the same rental
 * id.
 */
#include "modules/rentals/views/new_rental_dialog.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <cmath>

#include "config/app_colors.h"
#include "core/database/database_service.h"
#include "core/database/sale_refused.h"
#include "core/utils/clipped_text.h"
#include "core/utils/french_formats.h"
#include "core/utils/run_in_background.h"
#include "modules/rentals/controllers/new_rental_form.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "widgets/amount_field.h"
#include "widgets/app_icon.h"
#include "widgets/checked_fields.h"
#include "widgets/confirm_box.h"
#include "widgets/day_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/form_parts.h"
#include "widgets/named_buttons.h"
#include "widgets/snackbars.h"

namespace zivora::app {

// The rental's id is made once per dialog and not per click. If an attempt ends without a known
// outcome, the next one carries the same id and can find the rental already stored instead of
// writing a second one.
NewRentalDialog::NewRentalDialog(DatabaseService& database, std::optional<QString> userName, const QDateTime& now,
                                 AskRegisterOpening askOpening, QWidget* parent)
    : QDialog(parent), database_(database), userName_(std::move(userName)), askOpening_(std::move(askOpening)), now_(now),
      form_(std::make_unique<NewRentalForm>(now)), rentalId_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  setWindowTitle(QStringLiteral("Nouvelle location"));
  resize(700, 680);
  auto* outer = new QVBoxLayout(this);
  auto* area = new QScrollArea(this);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(area);
  content->setMaximumWidth(640);
  auto* layout = new QVBoxLayout(content);
  layout->setSpacing(10);
  area->setWidget(content);
  outer->addWidget(area, 1);

  layout->addWidget(sectionHeading(QStringLiteral("Client"), content));
  auto* customer = new QHBoxLayout;
  name_ = new QLineEdit(content);
  name_->addAction(AppIcon::icon(QStringLiteral("person"), AppColors::secondaryText, 18), QLineEdit::LeadingPosition);
  customer->addWidget(labelledField(QStringLiteral("Nom du client *"), name_, name_, content), 3);
  phone_ = new QLineEdit(content);
  phone_->addAction(AppIcon::icon(QStringLiteral("phone"), AppColors::secondaryText, 18), QLineEdit::LeadingPosition);
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // textEdited fires only for the user's typing, so filling the field from a chosen customer does
  // not come back through here.
  connect(phone_, &QLineEdit::textEdited, this, [this](const QString& text) { form_->phone = text; });
  customer->addWidget(labelledField(QStringLiteral("Téléphone"), phone_, phone_, content), 2);
  layout->addLayout(customer);
  customerChoices_ = new QStringListModel(this);
  auto* completer = new QCompleter(customerChoices_, name_);
  // The form has already picked the matching customers; the completer shows them all without
  // filtering again by its own rule.
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer->popup()->setMaximumHeight(200);
  name_->setCompleter(completer);
  // Shared by the two functions below, which outlive the constructor: it holds the customers in
  // the order the popup lists them.
  auto shownCustomers = std::make_shared<std::vector<Customer>>();
  connect(name_, &QLineEdit::textEdited, this, [this, shownCustomers](const QString& text) {
    form_->typeName(text);
    *shownCustomers = form_->customerSuggestions(text);
    QStringList names;
    // The names keep the order of shownCustomers, because a chosen row is used as an index into
    // it.
    for (const Customer& found : *shownCustomers) names << found.name;
    customerChoices_->setStringList(names);
  });
  connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this, shownCustomers](const QModelIndex& index) {
            // The row comes from the popup and is checked against the current list before it is
            // used as an index.
            if (index.row() < 0 || index.row() >= int(shownCustomers->size())) return;
            form_->chooseCustomer(shownCustomers->at(size_t(index.row())));
            // On a choice the completer writes its own text into the field too. Queuing this until
            // the signal has been handled makes the form's name and phone the last ones written.
            QMetaObject::invokeMethod(this, [this] {
              name_->setText(form_->name());
              phone_->setText(form_->phone);
            }, Qt::QueuedConnection);
          });

  layout->addWidget(sectionHeading(QStringLiteral("Articles loués"), content));
  productChips_ = new QWidget(content);
  // The grid belongs to productChips_ from here on; renderProducts() gets it back through
  // layout().
  new QGridLayout(productChips_);
  layout->addWidget(productChips_);
  auto* freeRow = new QHBoxLayout;
  auto* free = new QLineEdit(content);
  freeRow->addWidget(labelledField(QStringLiteral("Autre article (saisie libre)"), free, free, content), 1);
  auto* addFree = namedButton(QStringLiteral("Ajouter"), content);
  addFree->setProperty("variant", "outlined");
  connect(addFree, &QPushButton::clicked, this, [this, free] {
    // A refused text stays in the field, so the user can correct it.
    if (!form_->addFreeLine(free->text())) return;
    free->clear();
    renderLines();
  });
  // Enter goes through the button's click, so both ways add a line by the same path.
  connect(free, &QLineEdit::returnPressed, addFree, &QPushButton::click);
  freeRow->addWidget(addFree, 0, Qt::AlignBottom);
  layout->addLayout(freeRow);
  auto* linesBox = new QWidget(content);
  lines_ = new QVBoxLayout(linesBox);
  lines_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(linesBox);

  layout->addWidget(sectionHeading(QStringLiteral("Période"), content));
  auto* period = new QHBoxLayout;
  start_ = namedButton(QString(), content);
  due_ = namedButton(QString(), content);
  for (QPushButton* button : {start_, due_}) {
    button->setProperty("variant", "outlined");
    button->setIcon(AppIcon::icon(QStringLiteral("calendar"), AppColors::primary, 18));
    period->addWidget(button);
  }
  // The pointer to member lets one function serve both dates. The buttons' handlers keep copies of
  // it, since this local ends with the constructor.
  const auto pick = [this](QDateTime NewRentalForm::*field) {
    // The dialog may be destroyed while the picker is open. self then turns null, and form_ must
    // not be touched.
    const QPointer<NewRentalDialog> self(this);
    // The range is counted from the day the dialog was opened: on 15 June it starts on 16 May, so
    // a rental begun earlier can still be entered.
    const std::optional<QDateTime> chosen = pickDayAndTime(QStringLiteral("Période"), now_.date().addDays(-30),
                                                           now_.date().addDays(365), (*form_).*field, this);
    if (!self || !chosen) return;
    (*form_).*field = *chosen;
    renderPeriod();
  };
  connect(start_, &QPushButton::clicked, this, [pick] { pick(&NewRentalForm::start); });
  connect(due_, &QPushButton::clicked, this, [pick] { pick(&NewRentalForm::due); });
  layout->addLayout(period);
  auto* handOver = new QCheckBox(QStringLiteral("Les articles sont remis au client maintenant"), content);
  handOver->setAccessibleName(handOver->text());
  // Set before the connection below, so the form is not told: its own starting value must agree
  // with a checked box.
  handOver->setChecked(true);
  connect(handOver, &QCheckBox::toggled, this, [this](bool on) { form_->handOverNow = on; });
  layout->addWidget(handOver);
  auto* reserved = new QLabel(QStringLiteral("Sinon la location reste « réservée » jusqu’à la remise."), content);
  reserved->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  layout->addWidget(reserved);

  layout->addWidget(sectionHeading(QStringLiteral("Conditions (au cas par cas)"), content));
  auto* conditions = new QHBoxLayout;
  price_ = new AmountField(QString(), content);
  // Listens to typing only. The price that renderLines() writes with setText() is therefore not
  // taken for one typed by the cashier.
  connect(price_->edit(), &QLineEdit::textEdited, this, [this](const QString& text) { form_->typePrice(text); });
  conditions->addWidget(labelledField(QStringLiteral("Prix convenu *"), price_, price_->edit(), content));
  // Makes an amount field whose text goes unchanged into the given member of the form; it becomes
  // a number only in the draft.
  const auto amountInto = [this, content](const QString& label, QString NewRentalForm::*field) {
    auto* amount = new AmountField(QString(), content);
    connect(amount->edit(), &QLineEdit::textEdited, this, [this, field](const QString& text) { (*form_).*field = text; });
    return labelledField(label, amount, amount->edit(), content);
  };
  conditions->addWidget(amountInto(QStringLiteral("Caution"), &NewRentalForm::deposit));
  conditions->addWidget(amountInto(QStringLiteral("Pénalité / jour de retard"), &NewRentalForm::lateFeePerDay));
  layout->addLayout(conditions);
  auto* payment = new QHBoxLayout;
  payment->addWidget(amountInto(QStringLiteral("Premier versement"), &NewRentalForm::firstPayment), 1);
  // A button group is exclusive by default, so checking one method releases the other.
  auto* methods = new QButtonGroup(this);
  // The first value of each pair is stored with the payment, the second is only the label:
  // changing a label leaves stored payments alone.
  for (const auto& [value, text] : {std::pair{"cash", "Espèces"}, {"tpe", "TPE"}}) {
    auto* method = namedButton(QString::fromUtf8(text), content);
    method->setCheckable(true);
    method->setChecked(QLatin1String(value) == form_->paymentMethod);
    method->setProperty("variant", "segment");
    methods->addButton(method);
    connect(method, &QPushButton::clicked, this, [this, value = QString::fromUtf8(value)] { form_->paymentMethod = value; });
    payment->addWidget(method, 0, Qt::AlignBottom);
  }
  layout->addLayout(payment);
  auto* notes = new QPlainTextEdit(content);
  // Tab moves on to the next field instead of typing a tab into the notes.
  notes->setTabChangesFocus(true);
  notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 2 + 30);
  connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] { form_->notes = notes->toPlainText(); });
  layout->addWidget(labelledField(QStringLiteral("Notes (taille, retouches, état…)"), notes, notes, content));
  error_ = new QLabel(content);
  error_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  error_->setWordWrap(true);
  error_->hide();
  layout->addWidget(error_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  saveButton_ = actionButton(QStringLiteral("Enregistrer la location"), this);
  connect(saveButton_, &QPushButton::clicked, this, &NewRentalDialog::save);
  buttons->addWidget(cancel);
  buttons->addWidget(saveButton_);
  outer->addLayout(buttons);

  // Drawn once with no products, so the dialog is usable before the lists arrive; the loaded
  // products then replace the tip.
  renderProducts({});
  renderLines();
  renderPeriod();
  name_->setFocus();

  // The work function captures only the database, never the dialog, because it runs off the UI
  // thread. The functions after it receive the result and may touch widgets.
  runInBackground(
      this,
      [&database = database_] {
        // No user name is needed here: the repository writes it on new rows only, and this is a
        // read.
        return std::make_pair(RentalRepository(database, std::nullopt).rentableProducts(), database.getAllCustomers());
      },
      [this](std::pair<std::vector<Product>, std::vector<Customer>> lists) {
        renderProducts(lists.first);
        form_->setCustomers(std::move(lists.second));
      },
      [](const BackgroundFailure& failure) {
        // The form stays open after this failure: lines can still be typed freely and the
        // customer's name by hand.
        showError(QStringLiteral("Erreur"),
                  failure.screenText(QStringLiteral("[RENTALS] Reading the products and customers failed")));
      });
}

// Defaulted here, where NewRentalForm is a complete type, as the unique_ptr needs in order to
// delete it.
NewRentalDialog::~NewRentalDialog() = default;

void NewRentalDialog::renderProducts(const std::vector<Product>& products) {
  auto* grid = static_cast<QGridLayout*>(productChips_->layout());
  // takeAt() hands over the layout item but not its widget, so each is deleted separately.
  while (QLayoutItem* item = grid->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  // True before the products are loaded as well as when none is rentable.
  if (products.empty()) {
    auto* tip = new QLabel(
        QStringLiteral("Astuce : activez « Proposé aussi à la location » sur vos produits pour les retrouver ici."),
        productChips_);
    tip->setWordWrap(true);
    tip->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    grid->addWidget(tip, 0, 0);
    return;
  }
  for (size_t i = 0; i < products.size(); ++i) {
    auto* chip = namedButton(products[i].name + QStringLiteral("  +"), productChips_);
    chip->setProperty("variant", "chip");
    // The product is copied into the handler, since the list passed in is gone by the time of a
    // click.
    connect(chip, &QPushButton::clicked, this, [this, product = products[i]] {
      form_->addProduct(product);
      renderLines();
    });
    // Four chips to a row: the sixth, i = 5, lands in row 1, column 1.
    grid->addWidget(chip, int(i / 4), int(i % 4));
  }
}

// Rebuilds every row from the form. The handlers keep their line's index, so this must run again
// whenever a line is added or removed, or they would act on the wrong line.
void NewRentalDialog::renderLines() {
  while (QLayoutItem* item = lines_->takeAt(0)) {
    // Deleted later and not at once, because a widget may still be handling an event.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  for (int i = 0; i < int(form_->lines().size()); ++i) {
    const RentalLine& line = form_->lines().at(size_t(i));
    // Has no parent yet; adding it to lines_ below gives it one.
    auto* row = new QFrame;
    row->setProperty("card", true);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 10, 6);
    auto* name = new QLabel(line.productName, row);
    name->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(name, 1);
    auto* quantity = new QLineEdit(QString::number(line.quantity), row);
    // The validator lets an empty field through while typing, so setLineQuantity() also receives
    // an empty text.
    quantity->setValidator(new QIntValidator(0, 999, quantity));
    quantity->setMaximumWidth(70);
    connect(quantity, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      form_->setLineQuantity(i, text);
      // Only the total price field is refreshed. Calling renderLines() here would destroy the
      // field being typed in and lose the focus. The comparison avoids rewriting an identical
      // text.
      if (price_->text() != form_->priceText()) price_->edit()->setText(form_->priceText());
    });
    layout->addWidget(labelledField(QStringLiteral("Qté"), quantity, quantity, row));
    // A price of 0 is shown as an empty field, ready for typing.
    auto* price = new AmountField(line.price == 0 ? QString() : QString::number(line.price), row);
    connect(price->edit(), &QLineEdit::textEdited, this, [this, i](const QString& text) {
      form_->setLinePrice(i, text);
      if (price_->text() != form_->priceText()) price_->edit()->setText(form_->priceText());
    });
    layout->addWidget(labelledField(QStringLiteral("Prix"), price, price->edit(), row));
    QToolButton* remove = removeButton(QStringLiteral("close"), QStringLiteral("Retirer"), row);
    connect(remove, &QToolButton::clicked, this, [this, i] {
      form_->removeLine(i);
      // Queued so that the clicked button, which belongs to a row about to be removed, has
      // finished its signal before the rows are rebuilt.
      QMetaObject::invokeMethod(this, [this] { renderLines(); }, Qt::QueuedConnection);
    });
    layout->addWidget(remove);
    lines_->addWidget(row);
  }
  // Adding or removing a line can change the price the form proposes, so the field is brought into
  // line with it.
  if (price_ && price_->text() != form_->priceText()) price_->edit()->setText(form_->priceText());
}

void NewRentalDialog::renderPeriod() {
  start_->setText(QStringLiteral("Début : ") + formatDayMonthTime(form_->start));
  due_->setText(QStringLiteral("Retour : ") + formatDayMonthTime(form_->due));
  // The accessible name repeats the new text, so that a screen reader announces the chosen date
  // too.
  start_->setAccessibleName(start_->text());
  due_->setAccessibleName(due_->text());
}

// Each stage can stop the saving: a refusal shows its message, a question waits for an answer, and
// store() runs only after both.
void NewRentalDialog::save() {
  if (const std::optional<QString> refusal = form_->check()) {
    error_->setText(*refusal);
    error_->show();
    return;
  }
  error_->hide();
  if (const std::optional<QString> question = form_->paymentQuestion()) {
    // More than the price is taken only once the cashier confirms it.
    confirmThen(QStringLiteral("Locations"), *question, QStringLiteral("Corriger"), QStringLiteral("Encaisser"), false,
                this, [this] { store(); });
    return;
  }
  store();
}

void NewRentalDialog::store() {
  // Disabled until the answer arrives, so a second click cannot start another save. Only a failure
  // enables it again; success closes the dialog.
  saveButton_->setEnabled(false);
  // The draft, the user name and the attempt are captured on the UI thread, before the work
  // starts. The worker has its own copies and never reads form_ or unsettled_, which the user's
  // actions may change.
  runInBackground(
      this,
      [&database = database_, userName = userName_, draft = form_->draft(), rental = unsettled_.attempt(rentalId_)] {
        return RentalRepository(database, userName).create(draft, rental);
      },
      [this](const QString&) {
        accept();
        showSuccess(QStringLiteral("Locations"), QStringLiteral("Location enregistrée"));
      },
      [this](const BackgroundFailure& failure) {
        saveButton_->setEnabled(true);
        error_->show();
        // The first payment's cash session was closed on another till: the form waits for an opening.
        if (isClosedCashSession(failure)) {
          // This is a definite refusal with nothing written, so it returns before unsettled_ is
          // told: there is no doubtful attempt to look for.
          error_->setText(failure.message());
          // The function may be empty; the message alone is then shown.
          if (askOpening_) askOpening_(this);
          return;
        }
        qWarning().noquote() << QStringLiteral("[RENTALS] Saving a rental failed: ") + clippedText(failure.text());
        // True when it is not known whether the rental was stored. The next press then sends the
        // same id again, and the repository looks for it before writing.
        const bool checking = unsettled_.failed(rentalId_, failure);
        // While the outcome is in doubt the contents should not change: if the first attempt did
        // get through, the next one finds that rental and does not write the edited form.
        freezeFormWhileChecked(checking, this, saveButton_);
        if (checking) {
          error_->setText(UnsettledTakings::rentalTitle + QStringLiteral(" : ") + UnsettledTakings::rentalMessage);
          return;
        }
        // Reached only when the outcome is known, so the message can say plainly that the rental
        // was not recorded.
        error_->setText(QStringLiteral("Location non enregistrée : ") + failure.message());
      });
}

}  // namespace zivora::app
