/*
 * Lays out the fields of a label template and converts between them and the controller's types.
 * fill() writes a stored template into the fields, and input() reads the fields back into a new
 * value, replacing unreadable numbers with defaults. The form itself stores nothing and reports no
 * error; its users send the input on.
 */
#include "modules/settings/views/label_template_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <climits>
#include <cmath>

#include "core/utils/amount_parser.h"

namespace zivora::app {

namespace {

double realOr(const QLineEdit* field, double fallback) { return parseAmount(field->text()).value_or(fallback); }

// Parses into 64 bits and checks the range before narrowing, as the cast alone would turn a large
// number into a different one. "12" gives 12, while "3000000000" is above INT_MAX and gives the
// fallback. The test for a missing value comes first, so an empty optional is not read.
int wholeOr(const QLineEdit* field, int fallback) {
  const std::optional<qint64> value = parseWholeNumber(field->text());
  return value && *value >= INT_MIN && *value <= INT_MAX ? int(*value) : fallback;
}

}  // namespace

// The starting texts 50, 30, 10 and 2 are repeated as fallbacks in input(), so change both
// together. The fields are created without a parent; adding them to the grid makes the form their
// owner.
LabelTemplateForm::LabelTemplateForm(QWidget* parent)
    : QWidget(parent),
      name_(new QLineEdit),
      width_(new QLineEdit(QStringLiteral("50"))),
      height_(new QLineEdit(QStringLiteral("30"))),
      fontSize_(new QLineEdit(QStringLiteral("10"))),
      margin_(new QLineEdit(QStringLiteral("2"))),
      showName_(new QCheckBox(QStringLiteral("Nom du produit"))),
      showPrice_(new QCheckBox(QStringLiteral("Prix"))),
      showBarcode_(new QCheckBox(QStringLiteral("Code-barres"))),
      showSku_(new QCheckBox(QStringLiteral("Code à barre / Référence"))) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // Each call takes two grid rows, the label at row and the field at row + 1. That is why the
  // calls below step through 0, 2 and 4, and the content heading starts at 6. A span of 2
  // stretches the name over both columns.
  const auto place = [grid](const QString& text, QLineEdit* field, int row, int column, int span = 1) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    grid->addWidget(label, row, column, 1, span);
    grid->addWidget(field, row + 1, column, 1, span);
  };
  place(QStringLiteral("Nom du modele"), name_, 0, 0, 2);
  place(QStringLiteral("Largeur (mm)"), width_, 2, 0);
  place(QStringLiteral("Hauteur (mm)"), height_, 2, 1);
  place(QStringLiteral("Taille police"), fontSize_, 4, 0);
  place(QStringLiteral("Marge (mm)"), margin_, 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("Contenu de l'etiquette:")), 6, 0, 1, 2);
  showName_->setChecked(true);
  showPrice_->setChecked(true);
  showBarcode_->setChecked(true);
  grid->addWidget(showName_, 7, 0);
  grid->addWidget(showPrice_, 7, 1);
  grid->addWidget(showBarcode_, 8, 0);
  grid->addWidget(showSku_, 8, 1);
}

// llround rounds halves away from zero, so a width of 49.5 shows as "50" and a margin of 2.4 as
// "2". The font size is shown as it is.
void LabelTemplateForm::fill(const LabelTemplate& row) {
  name_->setText(row.name);
  width_->setText(QString::number(std::llround(row.widthMm)));
  height_->setText(QString::number(std::llround(row.heightMm)));
  fontSize_->setText(QString::number(row.fontSize));
  margin_->setText(QString::number(std::llround(row.margin)));
  showName_->setChecked(row.showName);
  showPrice_->setChecked(row.showPrice);
  showBarcode_->setChecked(row.showBarcode);
  showSku_->setChecked(row.showSku);
}

// The name is returned exactly as typed; the labels tab trims its own copy before adding. The
// order of these initialisers has to follow the declaration order of LabelTemplateInput's members.
LabelTemplateInput LabelTemplateForm::input() const {
  return {.name = name_->text(),
          .widthMm = realOr(width_, 50),
          .heightMm = realOr(height_, 30),
          .fontSize = wholeOr(fontSize_, 10),
          .margin = realOr(margin_, 2),
          .showName = showName_->isChecked(),
          .showPrice = showPrice_->isChecked(),
          .showBarcode = showBarcode_->isChecked(),
          .showSku = showSku_->isChecked()};
}

}  // namespace zivora::app
