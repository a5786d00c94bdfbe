/*
 * Builds the common skeleton of a list page: a header row above a ListBody that holds the table
 * and its empty face. The constructor installs the frame into the page and wires the model to the
 * table; pages then add their tools to the header and drive the body through showState().
 */
#include "widgets/list_page_frame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/list_body.h"
#include "widgets/trailing_icon_delegate.h"

namespace zivora {

ListPageFrame::ListPageFrame(const QString& icon, const QString& title, const QString& emptyText,
                             QAbstractItemModel* model, QWidget* page)
    : QWidget(page) {
  // The page must not have a layout yet, since a QWidget accepts only one.
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(16);

  auto* header = new QHBoxLayout;
  auto* iconLabel = new QLabel(this);
  iconLabel->setPixmap(AppIcon::icon(icon, AppColors::primary, 28).pixmap(28, 28));
  header->addWidget(iconLabel);
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setProperty("role", QStringLiteral("title"));
  QFont font = titleLabel->font();
  font.setPointSizeF(font.pointSizeF() * 1.5);
  font.setBold(true);
  titleLabel->setFont(font);
  header->addWidget(titleLabel);
  header->addStretch();
  // Placed after the stretch, which pushes the tools to the far end; addSearch() and addButton()
  // append here, so their call order is the order on screen.
  tools_ = new QHBoxLayout;
  tools_->setSpacing(12);
  header->addLayout(tools_);
  layout->addLayout(header);

  auto* empty = new QWidget(this);
  auto* emptyLayout = new QVBoxLayout(empty);
  // This stretch and the one after the label share the spare height equally, which keeps the icon
  // and text in the middle.
  emptyLayout->addStretch();
  auto* emptyIcon = new QLabel(empty);
  emptyIcon->setPixmap(AppIcon::icon(icon, AppColors::mutedText, 72).pixmap(72, 72));
  emptyLayout->addWidget(emptyIcon, 0, Qt::AlignCenter);
  auto* emptyLabel = new QLabel(emptyText, empty);
  emptyLabel->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  emptyLayout->addWidget(emptyLabel, 0, Qt::AlignCenter);
  emptyLayout->addStretch();

  table_ = new QTableView(this);
  table_->setModel(model);
  // A view does not take ownership of its delegate, so the table is made its parent and deletes
  // it.
  table_->setItemDelegate(new TrailingIconDelegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setMouseTracking(true);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(40);
  // Applies to every column, so it must precede the exception for the last one, which it would
  // otherwise overwrite.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // With four columns this is section 3. The model must already be set and have its columns here,
  // because the index has to name an existing section.
  table_->horizontalHeader()->setSectionResizeMode(model->columnCount() - 1, QHeaderView::ResizeToContents);
  table_->setAlternatingRowColors(true);
  body_ = new ListBody(empty, table_, this);
  // The stretch factor gives the body all the height the header leaves.
  layout->addWidget(body_, 1);
}

QLineEdit* ListPageFrame::addSearch() {
  auto* search = new QLineEdit(this);
  search->setFixedWidth(280);
  search->setPlaceholderText(QStringLiteral("Rechercher par nom ou téléphone..."));
  // Assistive technology gets the placeholder's wording as the name, as the field has no label of
  // its own.
  search->setAccessibleName(search->placeholderText());
  search->setClearButtonEnabled(true);
  tools_->addWidget(search);
  return search;
}

QPushButton* ListPageFrame::addButton() {
  auto* add = new QPushButton(AppIcon::icon(QStringLiteral("add"), AppColors::surface, 18), QStringLiteral("Ajouter"), this);
  add->setAccessibleName(add->text());
  tools_->addWidget(add);
  return add;
}

void ListPageFrame::showState(bool busy, bool empty, const std::optional<QString>& failure) {
  body_->showState(busy, empty, failure);
}

}  // namespace zivora
