/*
 * Builds a narrow scrolling column of buttons, one for each entry of the shared field list, with a
 * heading wherever the group changes. A click passes the entry's type straight to the designer
 * state, which does the adding. The column is filled once and doesn't listen to the state, so it
 * looks the same whatever the receipt holds.
 */
#include "modules/settings/views/receipt_designer_palette.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/controllers/receipt_field_palette.h"
#include "modules/settings/controllers/receipt_template_designer_state.h"
#include "widgets/app_icon.h"

namespace zivora::app {

ReceiptDesignerPalette::ReceiptDesignerPalette(ReceiptTemplateDesignerState& state, QWidget* parent)
    : QWidget(parent) {
  setFixedWidth(230);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(2);
  auto* heading = new QLabel(QStringLiteral("Ajouter un champ"));
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
  auto* under = new QLabel(QStringLiteral("Ajouté sous le champ sélectionné."));
  under->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(AppColors::secondaryText.name()));
  column->addWidget(heading);
  column->addWidget(under);

  QString group;
  // Headings rely on entries of a group standing next to each other: groups A, A, B give two
  // headings, but A, B, A would give three, with A repeated.
  for (const ReceiptFieldPalette::Entry& entry : ReceiptFieldPalette::entries()) {
    if (entry.group != group) {
      group = entry.group;
      auto* groupLabel = new QLabel(group.toUpper());
      groupLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: bold; margin-top: 10px;")
                                    .arg(AppColors::secondaryText.name()));
      column->addWidget(groupLabel);
    }
    auto* add = new QPushButton(AppIcon::icon(QStringLiteral("add"), AppColors::primary, 18), entry.label);
    add->setAccessibleName(entry.label);
    add->setProperty("variant", QStringLiteral("text"));
    add->setStyleSheet(QStringLiteral("text-align: left; color: %1; padding: 6px 8px;").arg(AppColors::text.name()));
    // The type is captured by value because entry belongs to the loop. Using the state as the
    // connection's context drops the handler if the state is destroyed first.
    connect(add, &QPushButton::clicked, &state, [&state, type = entry.type] { state.addField(type); });
    column->addWidget(add);
  }
  column->addStretch();
  scroll->setWidget(content);
}

}  // namespace zivora::app
