/*
 * Collects a new customer at the till and passes the typed values to the CustomerPicker, which
 * decides what comes of them. Saving and cancelling both go through the picker; the form itself
 * neither stores a customer nor closes. The discount box follows the chosen type and shows for a
 * reseller only. render() copies the picker's current error onto the form, and since the save
 * handler does not call it, that call has to come from outside after a refusal.
 */
#include "modules/pos/views/customer_quick_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/customers/controllers/customer_form.h"
#include "modules/pos/controllers/customer_picker.h"
#include "widgets/dialog_buttons.h"

namespace zivora::app {

namespace {

// The field under its label, which is its buddy.
template <typename Field>
Field* labelled(QGridLayout* grid, int row, int column, const QString& label, Field* field) {
  // Uses two grid rows, the caption in `row` and the field in `row + 1`, so callers step by two:
  // 0, 2, 4. The caption takes the field's parent, so hiding discountBox_ hides both.
  auto* caption = new QLabel(label, field->parentWidget());
  caption->setBuddy(field);
  grid->addWidget(caption, row, column);
  grid->addWidget(field, row + 1, column);
  return field;
}

}  // namespace

CustomerQuickForm::CustomerQuickForm(CustomerPicker& picker, const QString& initialName, const QString& initialPhone,
                                     QWidget* parent)
    : QWidget(parent), picker_(picker) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* grid = new QGridLayout;
  type_ = labelled(grid, 0, 0, QStringLiteral("Type"), new QComboBox(this));
  type_->addItem(QStringLiteral("Grand public"), CustomerForm::kIndividual);
  type_->addItem(QStringLiteral("Revendeur"), CustomerForm::kReseller);
  discountBox_ = new QWidget(this);
  auto* discountGrid = new QGridLayout(discountBox_);
  discountGrid->setContentsMargins(0, 0, 0, 0);
  discount_ = labelled(discountGrid, 0, 0, QStringLiteral("Remise %"), new QLineEdit(QStringLiteral("0"), discountBox_));
  discount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Spans rows 0 and 1 because the box holds its own caption and field, which then sit beside
  // those of the type.
  grid->addWidget(discountBox_, 0, 1, 2, 1);
  name_ = labelled(grid, 2, 0, QStringLiteral("Nom"), new QLineEdit(initialName, this));
  phone_ = labelled(grid, 2, 1, QStringLiteral("Téléphone"), new QLineEdit(initialPhone, this));
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  address_ = labelled(grid, 4, 0, QStringLiteral("Adresse (optionnelle)"), new QLineEdit(this));
  // labelled() put the address in one column; it is taken out and added again across both, still
  // under its caption in row 4.
  grid->removeWidget(address_);
  grid->addWidget(address_, 5, 0, 1, 2);
  layout->addLayout(grid);

  error_ = new QLabel(this);
  error_->setWordWrap(true);
  QPalette red = error_->palette();
  red.setColor(QPalette::WindowText, AppColors::error);
  error_->setPalette(red);
  layout->addWidget(error_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"), this);
  QPushButton* save = actionButton(QStringLiteral("Enregistrer"), this);
  // Enter in a field saves.
  cancel->setAutoDefault(false);
  save->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  layout->addLayout(buttons);

  // The first type is already selected before the signal is connected, so the starting state has
  // to be set by hand.
  discountBox_->setVisible(false);
  connect(type_, &QComboBox::currentIndexChanged, this,
          [this] { discountBox_->setVisible(type_->currentData().toString() == CustomerForm::kReseller); });
  connect(cancel, &QPushButton::clicked, this, [this] { picker_.setCreating(false); });
  connect(save, &QPushButton::clicked, this, [this] {
    // The discount goes along as typed even while its box is hidden; the type sent with it tells
    // whether it was on show.
    picker_.save({.type = type_->currentData().toString(),
                  .discount = discount_->text(),
                  .name = name_->text(),
                  .phone = phone_->text(),
                  .address = address_->text()});
  });
  render();
}

// Touches the error label alone, which is why the typed fields survive a refused save.
void CustomerQuickForm::render() {
  error_->setText(picker_.quickFormError().value_or(QString()));
  error_->setVisible(picker_.quickFormError().has_value());
}

}  // namespace zivora::app
