/*
 * Lets the user pick a label template and a number of copies for one product, then hands both to
 * the controller for printing. The constructor builds the controls with the form and print button
 * hidden and asks for the templates; their arrival fills the list and decides whether the form or
 * the no-template notice is visible. Confirming runs the print step instead of closing the dialog,
 * and only a successful result closes it.
 */
#include "modules/catalogue/views/print_label_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/amount_parser.h"
#include "modules/catalogue/controllers/product_controller.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/digits_filter.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Shared by the button's creation and the reset after a print attempt, so both give it the same
// caption.
const QString printText = QStringLiteral("Imprimer");

}  // namespace

// The clamp is done on the 64-bit value before narrowing to int, so a very long number cannot wrap
// around: 0 gives 1, 12 stays 12 and 750 gives 500.
int PrintLabelDialog::copiesOf(const QString& text) {
  const std::optional<qint64> typed = parseWholeNumber(text);
  return typed ? int(std::clamp<qint64>(*typed, 1, 500)) : 1;
}

// Sizes are cut, not rounded, so a width of 49.9 reads as 49. The cast to an integer keeps
// decimals and exponents out of the text.
QString PrintLabelDialog::templateLabel(const LabelTemplate& labelTemplate) {
  return QStringLiteral("%1 · %2×%3 mm")
      .arg(labelTemplate.name)
      .arg(qint64(std::trunc(labelTemplate.widthMm)))
      .arg(qint64(std::trunc(labelTemplate.heightMm)));
}

PrintLabelDialog::PrintLabelDialog(ProductController& controller, Product product, QString defaultTemplateId,
                                   QWidget* parent)
    : QDialog(parent), controller_(controller), product_(std::move(product)), defaultTemplateId_(std::move(defaultTemplateId)) {
  const QString title = QStringLiteral("Étiquette · ") + product_.name;
  setWindowTitle(title);
  setFixedWidth(420);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 16);
  layout->addWidget(dialogTitle(title, this));
  noTemplate_ = new QLabel(kNoTemplate, this);
  noTemplate_->setWordWrap(true);
  layout->addWidget(noTemplate_);

  form_ = new QWidget(this);
  auto* form = new QVBoxLayout(form_);
  form->setContentsMargins(0, 0, 0, 0);
  template_ = new QComboBox(form_);
  template_->setAccessibleName(QStringLiteral("Modèle d’étiquette"));
  auto* templateLabel = new QLabel(QStringLiteral("Modèle d’étiquette"), form_);
  templateLabel->setBuddy(template_);
  copies_ = new QLineEdit(QStringLiteral("1"), form_);
  copies_->setValidator(new DigitsFilter(copies_, DigitsFilter::Kind::WholeNumber));
  copies_->setInputMethodHints(Qt::ImhDigitsOnly);
  auto* copiesLabel = new QLabel(QStringLiteral("Nombre d’étiquettes"), form_);
  copiesLabel->setBuddy(copies_);
  for (QWidget* widget : std::initializer_list<QWidget*>{templateLabel, template_, copiesLabel, copies_}) form->addWidget(widget);
  // Stays hidden until the templates are in, since there is nothing to choose before that.
  form_->hide();
  layout->addWidget(form_);

  const DialogButtons buttons = dialogButtons(this, QStringLiteral("Annuler"), printText, QDialogButtonBox::AcceptRole);
  print_ = buttons.confirm;
  print_->setIcon(AppIcon::icon(QStringLiteral("print"), AppColors::surface, 18));
  print_->hide();
  layout->addWidget(buttons.box);
  // Connected to print() and not to accept(), so confirming does not close the dialog by itself.
  connect(buttons.box, &QDialogButtonBox::accepted, this, &PrintLabelDialog::print);

  // Must come last: the callback fills the combo box and shows or hides the notice, form and
  // button created above.
  controller_.getTemplates(this, [this](const std::vector<LabelTemplate>& templates) { showTemplates(templates); });
}

void PrintLabelDialog::showTemplates(const std::vector<LabelTemplate>& templates) {
  // Kept as a member because the combo box holds only names and ids, while printing needs the
  // whole template.
  templates_ = templates;
  template_->clear();
  for (const LabelTemplate& each : templates_) template_->addItem(templateLabel(each), each.id);
  // findData gives -1 when the default template is not in the list; the first entry is then
  // selected.
  const int preferred = template_->findData(defaultTemplateId_);
  template_->setCurrentIndex(preferred >= 0 ? preferred : 0);
  const bool any = !templates_.empty();
  noTemplate_->setVisible(!any);
  form_->setVisible(any);
  print_->setVisible(any);
}

void PrintLabelDialog::print() {
  // The selection is matched by the id stored with the combo box entry, not by its position. No
  // match, as with an empty list, ends the call before the button is changed.
  const auto chosen = std::find_if(templates_.begin(), templates_.end(),
                                   [this](const LabelTemplate& each) { return each.id == template_->currentData().toString(); });
  if (chosen == templates_.end()) return;
  // Disabled before the request starts, so a second click cannot send the same labels again while
  // it runs.
  print_->setEnabled(false);
  print_->setText(QStringLiteral("Impression…"));
  controller_.printLabel(product_, *chosen, copiesOf(copies_->text()), this, [this](bool printed) {
    // The button is restored before the result is looked at, so after a failure the user can try
    // again with the same values.
    print_->setEnabled(true);
    print_->setText(printText);
    if (!printed) return;
    accept();
    showSuccess(QStringLiteral("Étiquettes"), QStringLiteral("Impression lancée"));
  });
}

}  // namespace zivora::app
