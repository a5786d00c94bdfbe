#include "widgets/confirm_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "config/app_colors.h"

namespace zivora {

void confirmThen(const QString& title, const QString& text, const QString& keep, const QString& confirm,
                 bool destructive, QWidget* parent, std::function<void()> confirmed) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* keepButton = box->addButton(keep, QMessageBox::RejectRole);
  QPushButton* confirmButton = box->addButton(confirm, QMessageBox::DestructiveRole);
  keepButton->setAccessibleName(keep);
  confirmButton->setAccessibleName(confirm);
  if (destructive) {
    confirmButton->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(AppColors::error.name()));
  }
  box->setEscapeButton(keepButton);
  box->setDefaultButton(keepButton);
  QObject::connect(confirmButton, &QPushButton::clicked, parent, std::move(confirmed));
  box->open();
}

}  // namespace zivora
