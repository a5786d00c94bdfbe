/*
 * Builds a modal-style picker with one clickable card per printer in a scrolling list, above a
 * cancel button. Clicking a card stores that printer's name in chosen_ and accepts the dialog,
 * while cancelling rejects it and leaves chosen_ untouched. The cards are made once, in the
 * constructor, so the list doesn't follow later changes to the printers.
 */
#include "modules/settings/views/printer_choice_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/text_labels.h"

namespace zivora::app {

PrinterChoiceDialog::PrinterChoiceDialog(const std::vector<SystemPrinter>& printers, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Imprimantes disponibles"));
  setFixedWidth(420);
  auto* column = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("print"), AppColors::primary, 24, devicePixelRatioF()));
  header->addWidget(icon);
  header->addWidget(new QLabel(QStringLiteral("Imprimantes disponibles")), 1);
  column->addLayout(header);
  auto* list = new QWidget;
  auto* cards = new QVBoxLayout(list);
  cards->setContentsMargins(0, 0, 0, 0);
  for (const SystemPrinter& printer : printers) {
    // With neither model nor location the detail is empty, and the card shows the name alone,
    // without a blank second line.
    const QString detail = !printer.model.isEmpty() ? printer.model : printer.location;
    auto* card = new QPushButton;
    card->setProperty("variant", QStringLiteral("outlined"));
    card->setAccessibleName(printer.name);
    card->setAccessibleDescription(detail);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(iconLabel(QStringLiteral("print"), AppColors::secondaryText, 22, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = new QLabel(printer.name, card);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    texts->addWidget(name);
    if (!detail.isEmpty()) {
      auto* subtitle = new QLabel(detail, card);
      subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
      texts->addWidget(subtitle);
    }
    row->addLayout(texts, 1);
    row->addWidget(
        iconLabel(AppIcon::along(QStringLiteral("chevron_right"), card->layoutDirection()), AppColors::mutedText, 22, card));
    // QPushButton sizes itself from its own text and icon, not from a layout placed in it; without
    // this minimum the two lines of text would be squeezed.
    card->setMinimumHeight(row->sizeHint().height());
    // The name is copied into the handler because printer refers to the caller's vector, which
    // needn't outlive the constructor. chosen_ is set before accept(), so it is ready for whoever
    // reacts to the dialog closing.
    connect(card, &QPushButton::clicked, this, [this, name = printer.name] {
      chosen_ = name;
      accept();
    });
    cards->addWidget(card);
  }
  cards->addStretch();
  column->addWidget(scrollingBody(list, this), 1);
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  column->addWidget(cancel, 0, Qt::AlignRight);
}

}  // namespace zivora::app
