/*
 * Text typed in the field goes straight to the model, which refills the table. Enter, a click or
 * an activation then ends in choose, which turns the row into a position and closes the dialog
 * before emitting it. That position is an index into the controller's product list, so it holds
 * only while that list keeps its order.
 */
#include "modules/pos/views/product_search_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/pos/views/search_results_model.h"
#include "modules/pos/views/till_parts.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"

namespace zivora::app {

ProductSearchDialog::ProductSearchDialog(const PosController& pos, TillCatalogue& catalogue, QWidget* parent)
    : QDialog(parent) {
  const QString title = QStringLiteral("Rechercher un produit");
  setWindowTitle(title);
  setFixedWidth(400);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 12);
  layout->setSpacing(0);
  layout->addWidget(tillText(title, 15, QFont::Bold, AppColors::text, this));
  layout->addSpacing(10);
  field_ = new QLineEdit(this);
  field_->addAction(AppIcon::icon(QStringLiteral("search"), AppColors::secondaryText, 20), QLineEdit::LeadingPosition);
  field_->setPlaceholderText(QStringLiteral("Nom, SKU ou code barre..."));
  field_->setAccessibleName(title);
  layout->addWidget(field_);
  layout->addSpacing(12);

  model_ = new SearchResultsModel(pos, catalogue, this);
  results_ = new QTableView(this);
  results_->setModel(model_);
  results_->setFixedHeight(300);
  results_->horizontalHeader()->hide();
  results_->verticalHeader()->hide();
  // The name column takes whatever width the price column leaves. The rows have a fixed height of
  // 56, which holds the 40 pixel picture with some air.
  results_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  results_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  results_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  results_->verticalHeader()->setDefaultSectionSize(56);
  results_->setIconSize(QSize(40, 40));
  results_->setShowGrid(false);
  results_->setSelectionBehavior(QAbstractItemView::SelectRows);
  results_->setSelectionMode(QAbstractItemView::SingleSelection);
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->setAccessibleName(QStringLiteral("Résultats"));
  layout->addWidget(results_);
  layout->addSpacing(8);
  QPushButton* close = asWayOut(tillButton(QStringLiteral("Fermer"), this));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(close, 0, Qt::AlignRight);

  connect(field_, &QLineEdit::textChanged, model_, &SearchResultsModel::search);
  // Enter takes the first match. While the model is empty, as with a text too short to search,
  // this handler does nothing.
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    if (model_->rowCount() > 0) choose(0);
  });
  connect(results_, &QTableView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
  connect(results_, &QTableView::activated, this, [this](const QModelIndex& index) { choose(index.row()); });
  field_->setFocus();
}

void ProductSearchDialog::choose(int row) {
  // The row is translated before anything closes; a row outside the results gives -1 and is
  // ignored.
  const int position = model_->positionAt(row);
  // A tap may come as a click and an activation: one product only.
  if (position < 0 || !isVisible()) return;
  // Hiding comes before the signal: a second call from the same tap then finds the dialog
  // invisible and stops, and receivers run with the dialog already closed.
  accept();
  emit chosen(position);
}

}  // namespace zivora::app
