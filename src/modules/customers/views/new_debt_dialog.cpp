/*
 * Collects the party, amount, description and due moment of a new debt and hands them to the
 * DebtBook, which answers through its signals. A search fills results_, and a click on a result or
 * the creation form sets selected_. These two and formOpen_ are the state of the upper half, and
 * showResults redraws it from them, so code that changes one of them has to end there. The dialog
 * closes on the book's added signal, not when save returns.
 */
#include "modules/customers/views/new_debt_dialog.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/day_start.h"
#include "core/utils/left_to_right.h"
#include "modules/customers/controllers/debt_book.h"
#include "widgets/amount_field.h"
#include "widgets/dialog_buttons.h"
#include "widgets/french_calendar.h"
#include "widgets/named_buttons.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// The picker's fixed range; a default due date beyond its end widens it, so that the default
// can still be shown and kept.
const QDate kFirstDay(2024, 1, 1);
const QDate kLastDay(2030, 1, 1);

// Adds a row whose label is the field's buddy, so that a mnemonic or a screen reader can lead from
// the text to the input.
QLineEdit* labelled(QFormLayout* form, const QString& label, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  auto* text = new QLabel(label, parent);
  text->setBuddy(edit);
  form->addRow(text, edit);
  return edit;
}

}  // namespace

// due_ is computed from party_.dueDays, so party_ must stay declared before due_ in the class:
// members are initialised in that order, and `party` itself has been moved from by then. Opened on
// 10 March at 14:30 with dueDays 30, the default is 9 April at 14:30.
NewDebtDialog::NewDebtDialog(DebtBook& book, Party party, const QDateTime& opened, QWidget* parent)
    : QDialog(parent), book_(book), party_(std::move(party)), due_(opened.addDays(party_.dueDays)) {
  setWindowTitle(party_.title);
  setFixedWidth(480);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogTitle(party_.title, this));

  // The search, with its results, its "nothing found" and the selected party's card.
  searchArea_ = new QWidget(this);
  auto* searchLayout = new QVBoxLayout(searchArea_);
  searchLayout->setContentsMargins(0, 0, 0, 0);
  auto* searchLabel = new QLabel(party_.searchLabel, searchArea_);
  search_ = new QLineEdit(searchArea_);
  search_->setClearButtonEnabled(true);
  searchLabel->setBuddy(search_);
  searchLayout->addWidget(searchLabel);
  searchLayout->addWidget(search_);
  resultsList_ = new QListWidget(searchArea_);
  resultsList_->setFixedHeight(160);
  searchLayout->addWidget(resultsList_);
  notFound_ = new QWidget(searchArea_);
  auto* notFoundLayout = new QHBoxLayout(notFound_);
  notFoundLayout->setContentsMargins(0, 0, 0, 0);
  notFoundLayout->addWidget(new QLabel(party_.notFound, notFound_));
  auto* createButton = new QPushButton(party_.createLabel, notFound_);
  createButton->setAccessibleName(createButton->text());
  notFoundLayout->addWidget(createButton);
  searchLayout->addWidget(notFound_);
  card_ = new QWidget(searchArea_);
  auto* cardLayout = new QHBoxLayout(card_);
  cardText_ = new QLabel(card_);
  cardLayout->addWidget(cardText_, 1);
  auto* clear = iconButton(QStringLiteral("close"), QStringLiteral("Retirer"), card_);
  cardLayout->addWidget(clear);
  card_->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(AppColors::primaryContainer.name(QColor::HexArgb)));
  searchLayout->addWidget(card_);
  layout->addWidget(searchArea_);

  // The creation form.
  form_ = new QWidget(this);
  auto* formLayout = new QVBoxLayout(form_);
  formLayout->setContentsMargins(0, 0, 0, 0);
  auto* formHeader = new QHBoxLayout;
  formHeader->addWidget(new QLabel(party_.formTitle, form_), 1);
  QPushButton* closeForm = wayOutButton(QStringLiteral("Annuler"), form_);
  formHeader->addWidget(closeForm);
  formLayout->addLayout(formHeader);
  auto* formFields = new QFormLayout;
  name_ = labelled(formFields, QStringLiteral("Nom *"), form_);
  phone_ = labelled(formFields, QStringLiteral("Téléphone *"), form_);
  formLayout->addLayout(formFields);
  auto* createAndSelect = new QPushButton(QStringLiteral("Créer et sélectionner"), form_);
  createAndSelect->setAccessibleName(createAndSelect->text());
  formLayout->addWidget(createAndSelect);
  layout->addWidget(form_);

  auto* fields = new QFormLayout;
  amount_ = new AmountField({}, this);
  auto* amountLabel = new QLabel(QStringLiteral("Montant (DA) *"), this);
  amountLabel->setBuddy(amount_);
  fields->addRow(amountLabel, amount_);
  description_ = labelled(fields, QStringLiteral("Description"), this);
  // The field shows the day alone; due_ holds the full moment and is what gets saved.
  dueEdit_ = dayField(due_.date(), kFirstDay, kLastDay, this);
  auto* dueLabel = new QLabel(QStringLiteral("Échéance : "), this);
  dueLabel->setBuddy(dueEdit_);
  fields->addRow(dueLabel, dueEdit_);
  layout->addLayout(fields);

  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  confirm_ = buttons.confirm;
  layout->addWidget(buttons.box);

  connect(search_, &QLineEdit::textChanged, this, &NewDebtDialog::searchChanged);
  // The row of the clicked item is used as an index into results_, which works because showResults
  // adds one item per result in the same order. Sorting or filtering the list widget would pick
  // the wrong party.
  connect(resultsList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { select(results_[size_t(resultsList_->row(item))]); });
  connect(createButton, &QPushButton::clicked, this, [this] { openForm(true); });
  connect(closeForm, &QPushButton::clicked, this, [this] { openForm(false); });
  // Removes the chosen party but leaves the search text and its results, so another one can be
  // picked at once.
  connect(clear, &QToolButton::clicked, this, [this] { select(std::nullopt); });
  connect(createAndSelect, &QPushButton::clicked, this, &NewDebtDialog::createParty);
  // A picked day is the start of that day; untouched, the default keeps its time of day.
  connect(dueEdit_, &QDateEdit::dateChanged, this, [this](QDate day) { due_ = firstMomentOf(day); });
  connect(confirm_, &QPushButton::clicked, this, &NewDebtDialog::save);
  // Closing waits for this signal because add only starts the writing; until then the dialog keeps
  // its input.
  connect(&book_, &DebtBook::added, this, &QDialog::accept);
  // Undoes the disabling done in save, so the same input can be sent again after a failure.
  connect(&book, &DebtBook::failed, this, [this](const QString& title, const QString& message) {
    confirm_->setEnabled(true);
    showError(title, message);
  });
  // Sets the first visibility: with no results, no search text and no party, the list, the "not
  // found" line, the card and the creation form are all hidden.
  showResults();
}

void NewDebtDialog::searchChanged(const QString& text) {
  // A search of blanks counts as empty: it drops the results and the chosen party without asking
  // the book. Other text leaves selected_ as it is, so the card stays while the user types.
  if (text.trimmed().isEmpty()) {
    results_.clear();
    select(std::nullopt);
    return;
  }
  // The answer arrives through the callback, with the dialog passed as its context. Until then the
  // former results stay listed.
  book_.search(text, this, [this](std::vector<DebtParty> found) {
    results_ = std::move(found);
    showResults();
  });
}

// Rebuilds the list and decides what is visible. The search area and the creation form exclude
// each other through formOpen_, while the amount, description and due date stay in view.
void NewDebtDialog::showResults() {
  resultsList_->clear();
  for (const DebtParty& party : results_) {
    auto* item = new QListWidgetItem(isolated(party.name) + QLatin1Char('\n') + party.phone, resultsList_);
    // Clearing the list lost its highlight, so the chosen party is marked again by its id; a party
    // absent from the current results still has its card.
    if (selected_ && selected_->id == party.id) item->setSelected(true);
  }
  searchArea_->setVisible(!formOpen_);
  form_->setVisible(formOpen_);
  resultsList_->setVisible(!results_.empty());
  // "Not found" needs a search text as well as an empty result, otherwise it would greet the user
  // before anything was typed.
  notFound_->setVisible(results_.empty() && !search_->text().trimmed().isEmpty());
  card_->setVisible(selected_.has_value());
  if (selected_) {
    // The label shows rich text, so the name and phone are escaped: a name such as "A<B" would
    // otherwise be read as a tag.
    cardText_->setText(QStringLiteral("<b>%1</b><br>%2").arg(isolated(selected_->name).toHtmlEscaped(),
                                                            selected_->phone.toHtmlEscaped()));
  }
}

void NewDebtDialog::select(const std::optional<DebtParty>& party) {
  selected_ = party;
  showResults();
}

void NewDebtDialog::openForm(bool open) {
  formOpen_ = open;
  showResults();
}

// On success the new party becomes the chosen one and the search area returns. When the callback
// does not come, the form stays open with what was typed.
void NewDebtDialog::createParty() {
  book_.create(name_->text(), phone_->text(), this, [this](DebtParty made) {
    formOpen_ = false;
    selected_ = made;
    // Without the blocker, setText would emit textChanged and searchChanged would start a search
    // for the name just created.
    const QSignalBlocker quiet(search_);
    search_->setText(made.name);
    showResults();
  });
}

void NewDebtDialog::save() {
  // While the creation form is open the party it would make is not chosen yet: nothing is saved.
  if (formOpen_) return;
  // The button is disabled once add returns true, so a second click cannot write the debt twice;
  // `failed` enables it again. When add returns false it stays usable.
  if (book_.add(selected_, amount_->text(), description_->text(), due_)) confirm_->setEnabled(false);
}

}  // namespace zivora::app
