/*
 * Lays out the product's text fields in a two-column grid, filled from a ProductTexts and read
 * back into one by texts(). Values stay text both ways, so an empty or malformed price reaches the
 * caller as typed. No signal tells of a change: the caller reads texts() when it needs them.
 */
#include "modules/products/views/product_fields.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zivora::app {

namespace {

// The label above its field, in the grid's cell at (row, column), spanning `span` columns.
template <typename Field>
Field* place(QGridLayout* grid, const QString& label, Field* field, int row, int column, int span = 1) {
  // The caption takes the field's parent, so the field must have one already.
  auto* caption = new QLabel(label, field->parentWidget());
  caption->setBuddy(field);
  // Each form row takes two grid rows: row 2 puts its caption in grid row 4 and its field in 5.
  grid->addWidget(caption, row * 2, column, 1, span);
  grid->addWidget(field, row * 2 + 1, column, 1, span);
  return field;
}

// There is no validator, so letters typed or pasted stay in the text.
QLineEdit* numberField(const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return edit;
}

}  // namespace

ProductFields::ProductFields(const QString& nameLabel, const ProductTexts& texts, QWidget* parent)
    : QWidget(parent),
      name_(new QLineEdit(texts.name, this)),
      sku_(new QLineEdit(texts.sku, this)),
      price_(numberField(texts.price, this)),
      promoPrice_(numberField(texts.promoPrice, this)),
      stock_(numberField(texts.stock, this)),
      alert_(numberField(texts.alert, this)),
      description_(new QPlainTextEdit(texts.description, this)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(4);
  place(grid, nameLabel, name_, 0, 0, 2);
  place(grid, QStringLiteral("Code barre"), sku_, 1, 0, 2);
  place(grid, QStringLiteral("Prix (DA)"), price_, 2, 0);
  place(grid, QStringLiteral("Prix promo (DA)"), promoPrice_, 2, 1);
  place(grid, QStringLiteral("Stock"), stock_, 3, 0);
  place(grid, QStringLiteral("Seuil alerte stock bas"), alert_, 3, 1);
  place(grid, QStringLiteral("Description (facultatif)"), description_, 4, 0, 2);
  // Three lines high.
  description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * 3 + 18);
  // Tab leaves the field instead of writing a tab character.
  description_->setTabChangesFocus(true);
}

// The designated initializers must keep the order in which ProductTexts declares its members.
ProductTexts ProductFields::texts() const {
  return {.name = name_->text(),
          .sku = sku_->text(),
          .price = price_->text(),
          .promoPrice = promoPrice_->text(),
          .stock = stock_->text(),
          .alert = alert_->text(),
          .description = description_->toPlainText()};
}

}  // namespace zivora::app
