/*
 * Shows an expense as editable fields and hands them to the controller as a draft. The chosen
 * category and date live in members rather than in widgets, and every change to them ends in
 * showChoices(), which brings the chips, the hint and the date button into line. Saving runs in
 * the background: a refused amount comes back at once, while the outcome of the write arrives
 * later and either closes the dialog or frees it for another try.
 */
#include "modules/expenses/views/expense_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/day_start.h"
#include "modules/expenses/controllers/expense_category.h"
#include "modules/expenses/controllers/expenses_controller.h"
#include "modules/expenses/views/category_chip.h"
#include "widgets/amount_field.h"
#include "widgets/app_icon.h"
#include "widgets/day_picker.h"
#include "widgets/dialog_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

// The initialisers of type_ and date_ read edited_, not the parameter, which has been moved from
// by then; this needs edited_ declared before both.
ExpenseDialog::ExpenseDialog(ExpensesController& controller, std::optional<Expense> edited, QWidget* parent)
    : QDialog(parent), controller_(controller), edited_(std::move(edited)),
      type_(edited_ ? edited_->type : QStringLiteral("rent")), date_(edited_ ? edited_->expenseDate : controller.now()) {
  const QString title = edited_ ? QStringLiteral("Modifier la charge") : QStringLiteral("Nouvelle charge");
  setWindowTitle(title);
  setFixedWidth(480);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 16);
  outer->addWidget(dialogTitle(title, this));

  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* categoryTitle = new QLabel(QStringLiteral("Catégorie"), content);
  categoryTitle->setStyleSheet(QStringLiteral("font-weight: 700;"));
  layout->addWidget(categoryTitle);
  auto* chipGrid = new QGridLayout;
  chipGrid->setSpacing(8);
  // Chips are added in the order of expenseCategories(), because showChoices() pairs the two lists
  // by index.
  for (const ExpenseCategory& category : expenseCategories()) {
    auto* chip = new CategoryChip(category.label, category.iconName, category.colour, content);
    connect(chip, &QPushButton::clicked, this, [this, id = category.id] { chooseType(id); });
    // Two chips to a row: the index is the count before this chip is added, so the fourth chip,
    // index 3, lands in row 1, column 1, and the eleventh stands alone in row 5.
    chipGrid->addWidget(chip, int(chips_.size()) / 2, int(chips_.size()) % 2);
    chips_.push_back(chip);
  }
  layout->addLayout(chipGrid);

  label_ = new QLineEdit(edited_ ? edited_->label : QString(), content);
  auto* labelTitle = new QLabel(QStringLiteral("Libellé"), content);
  labelTitle->setBuddy(label_);
  layout->addWidget(labelTitle);
  layout->addWidget(label_);

  amount_ = new AmountField(edited_ ? ExpensesController::amountText(edited_->amount) : QString(), content);
  auto* amountTitle = new QLabel(QStringLiteral("Montant *"), content);
  amountTitle->setBuddy(amount_);
  layout->addWidget(amountTitle);
  layout->addWidget(amount_);
  amountError_ = new QLabel(content);
  amountError_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::error.name()));
  amountError_->hide();
  layout->addWidget(amountError_);

  // The text is left empty here; showChoices() writes the date on it.
  dateButton_ = new QPushButton(AppIcon::icon(QStringLiteral("calendar"), AppColors::primary, 18), {}, content);
  dateButton_->setProperty("variant", "outlined");
  connect(dateButton_, &QPushButton::clicked, this, &ExpenseDialog::pickDate);
  layout->addWidget(dateButton_);

  note_ = new QPlainTextEdit(edited_ ? edited_->description.value_or(QString()) : QString(), content);
  // Tab moves on to the next field instead of typing a tab into the note.
  note_->setTabChangesFocus(true);
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 2 + 16);
  auto* noteTitle = new QLabel(QStringLiteral("Note (facultatif)"), content);
  noteTitle->setBuddy(note_);
  layout->addWidget(noteTitle);
  layout->addWidget(note_);
  outer->addWidget(scrollingBody(content, this), 1);

  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  outer->addWidget(buttons.box);
  save_ = buttons.confirm;
  connect(buttons.box, &QDialogButtonBox::accepted, this, &ExpenseDialog::save);
  // Comes last because it writes to the chips, the label field and the date button, which must all
  // exist.
  showChoices();
}

void ExpenseDialog::chooseType(const QString& type) {
  type_ = type;
  showChoices();
}

// A stored type outside the list leaves every chip unselected, while the hint falls back to
// "Autre"; type_ itself is kept and saved unless a chip is pressed. For rent in March the hint
// reads "Ex. Loyer - mars".
void ExpenseDialog::showChoices() {
  const auto& categories = expenseCategories();
  for (size_t i = 0; i < chips_.size(); ++i) chips_[i]->setSelected(categories[i].id == type_);
  const QLocale french(QLocale::French);
  label_->setPlaceholderText(QStringLiteral("Ex. %1 - %2")
                                 .arg(expenseCategory(type_).label, french.toString(date_.date(), QStringLiteral("MMMM"))));
  const QString dateText = QStringLiteral("Date : ") + french.toString(date_.date(), QStringLiteral("d MMMM yyyy"));
  dateButton_->setText(dateText);
  dateButton_->setAccessibleName(dateText);
}

void ExpenseDialog::pickDate() {
  const std::optional<QDate> day = pickDay(QStringLiteral("Date"), QDate(2020, 1, 1),
                                           controller_.now().date().addDays(365), date_.date(), this);
  // Leaving the picker without a day keeps the date and its time of day.
  if (!day) return;
  // A picked day replaces the time as well, with the first moment of that day; an expense whose
  // date isn't touched keeps its stored time.
  date_ = firstMomentOf(*day);
  showChoices();
}

void ExpenseDialog::save() {
  if (saving_) return;
  // The fields go over as typed; trimming, reading the amount and filling in an empty label are
  // the controller's work.
  const ExpenseDraft draft{.type = type_,
                           .label = label_->text(),
                           .amount = amount_->text(),
                           .note = note_->toPlainText(),
                           .date = date_};
  const std::optional<QString> error = controller_.save(
      edited_, draft, this,
      [this] {
        accept();
        showSuccess(QStringLiteral("Charges"), QStringLiteral("Charge enregistrée"));
      },
      // A failed write keeps the dialog open and says why.
      [this](const QString& failure) {
        setSaving(false);
        showError(QStringLiteral("Charges"), failure);
      });
  // No error means the write has started, not that it is stored. Saving is marked only now, which
  // relies on the callbacks running after save() has returned: a failure told earlier would free
  // the button just before this line locks it again.
  if (!error) {
    setSaving(true);
    return;
  }
  // Nothing was written and the button was never switched off, so the amount can be corrected and
  // sent again.
  amountError_->setText(*error);
  amountError_->show();
}

void ExpenseDialog::setSaving(bool saving) {
  saving_ = saving;
  save_->setEnabled(!saving);
}

}  // namespace zivora::app
