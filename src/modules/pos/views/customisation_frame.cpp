/*
 * Supplies the pieces that customisation dialogs are built around, as static functions that keep
 * no state. The header closes the dialog by itself, while the footer's buttons come back
 * unconnected, so the dialog must wire them and refresh the total label with totalText().
 */
#include "modules/pos/views/customisation_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/utils/french_formats.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

double CustomisationFrame::basePrice(const Product& product) {
  // A promo price of 0 over a price of 500 gives 0, since value_or() looks at whether a value is
  // present, not at its amount.
  return product.promoPrice.value_or(product.price.value_or(0.0));
}

QWidget* CustomisationFrame::header(QDialog* dialog, const QString& name, const QString& subtitle) {
  auto* header = new QWidget(dialog);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(rowText(name, subtitle, header), 1);
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), header));
  QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
  row->addWidget(close, 0, Qt::AlignTop);
  return header;
}

QString CustomisationFrame::totalText(double total) { return QStringLiteral("Total : ") + formatWholeDinars(total); }

CustomisationFrame::Footer CustomisationFrame::footer(QDialog* dialog, const QString& quiet, const QString& confirm) {
  // The initialisers must follow the field order of Footer. The layout has no parent yet: the
  // caller has to add it to the dialog's own layout.
  Footer footer{new QHBoxLayout, new QLabel(dialog), wayOutButton(quiet, dialog), actionButton(confirm, dialog)};
  footer.total->setStyleSheet(QStringLiteral("font-weight: 700;"));
  footer.layout->addWidget(footer.total, 1);
  // Enter in the kitchen note adds; it never closes the dialog unchanged.
  footer.quiet->setAutoDefault(false);
  footer.confirm->setDefault(true);
  footer.layout->addWidget(footer.quiet);
  footer.layout->addWidget(footer.confirm);
  return footer;
}

}  // namespace zivora::app
