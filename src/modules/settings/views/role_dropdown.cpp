/*
 * Offers the roles last read in a combo box and reports the user's choice by id. The id in
 * selected_ is what counts: a pick by the user writes it and emits chosen, while a change of the
 * roles rebuilds the box around it.
 */
#include "modules/settings/views/role_dropdown.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/controllers/roles_controller.h"
#include "widgets/app_icon.h"

namespace zivora::app {

RoleDropdown::RoleDropdown(RolesController& roles, const QString& selected, bool withIcon, QWidget* parent)
    : QWidget(parent), roles_(roles), box_(new QComboBox), selected_(selected) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* label = new QLabel(QStringLiteral("Rôle"));
  label->setBuddy(box_);
  box_->setAccessibleName(label->text());
  column->addWidget(label);
  auto* row = new QHBoxLayout;
  if (withIcon) {
    auto* shield = new QLabel;
    shield->setPixmap(AppIcon::pixmap(QStringLiteral("shield"), AppColors::secondaryText, 20, devicePixelRatioF()));
    row->addWidget(shield);
  }
  row->addWidget(box_, 1);
  column->addLayout(row);
  // activated comes from the user's picks and not from setCurrentIndex, so a rebuild neither
  // rewrites selected_ nor emits chosen.
  connect(box_, &QComboBox::activated, this, [this](int index) {
    selected_ = box_->itemData(index).toString();
    emit chosen(selected_);
  });
  connect(&roles_, &RolesController::changed, this, &RoleDropdown::render);
  render();
  if (roles_.roles().empty()) roles_.load();
}

void RoleDropdown::render() {
  const QSignalBlocker quiet(box_);
  box_->clear();
  for (const AppRole& role : roles_.roles()) box_->addItem(role.name, role.id);
  // Before the roles are read, or when no role has the id, findData gives -1 and the id gets an
  // entry of its own, so the index set next exists.
  if (box_->findData(selected_) < 0) box_->addItem(roles_.labelOf(selected_), selected_);
  box_->setCurrentIndex(box_->findData(selected_));
}

}  // namespace zivora::app
