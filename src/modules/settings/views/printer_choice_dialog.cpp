#include "modules/settings/views/printer_choice_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

PrinterChoiceDialog::PrinterChoiceDialog(const QStringList& printers, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Imprimantes disponibles"));
  setFixedWidth(420);
  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("print"), AppColors::primary, 24, devicePixelRatioF()));
  header->addWidget(icon);
  header->addWidget(new QLabel(QStringLiteral("Imprimantes disponibles")), 1);
  column->addLayout(header);
  for (const QString& printer : printers) {
    auto* choice = new QPushButton(AppIcon::icon(QStringLiteral("print"), AppColors::secondaryText), printer);
    choice->setAccessibleName(printer);
    choice->setProperty("variant", QStringLiteral("outlined"));
    connect(choice, &QPushButton::clicked, this, [this, printer] {
      chosen_ = printer;
      accept();
    });
    column->addWidget(choice);
  }
  auto* cancel = new QPushButton(QStringLiteral("Annuler"));
  cancel->setAccessibleName(cancel->text());
  cancel->setProperty("variant", QStringLiteral("text"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  column->addWidget(cancel, 0, Qt::AlignRight);
}

}  // namespace zivora::app
