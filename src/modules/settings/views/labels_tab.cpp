/*
 * Shows an add form above the list of label templates held by the settings controller. Adding,
 * editing and deleting all go through the controller, and its changed signal makes render() build
 * the list again from labelTemplates(). The tab keeps no copy of the list as a member, so what it
 * shows follows the controller. Editing a row opens a LabelTemplateDialog, which sends its change
 * to the same controller.
 */
#include "modules/settings/views/labels_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/views/label_template_dialog.h"
#include "modules/settings/views/label_template_form.h"
#include "modules/settings/views/settings_card.h"
#include "widgets/app_icon.h"
#include "widgets/named_buttons.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// "50x30 mm | Police: 10 | Code-barres, Prix, Nom": sizes cut to whole millimetres, the SKU not listed.
QString summaryOf(const LabelTemplate& row) {
  QString summary = QStringLiteral("%1x%2 mm | Police: %3 | ")
                        .arg(qint64(row.widthMm))
                        .arg(qint64(row.heightMm))
                        .arg(row.fontSize);
  if (row.showBarcode) summary += QStringLiteral("Code-barres, ");
  if (row.showPrice) summary += QStringLiteral("Prix, ");
  if (row.showName) summary += QStringLiteral("Nom");
  return summary;
}

}  // namespace

LabelsTab::LabelsTab(SettingsController& settings, QWidget* parent)
    : SettingsTab(parent),
      settings_(settings),
      form_(new LabelTemplateForm),
      addButton_(new QPushButton(AppIcon::icon(QStringLiteral("add"), Qt::white, 18),
                                 QStringLiteral("Ajouter le modele"))),
      listCard_(new SettingsCard(QStringLiteral("receipt"), QStringLiteral("Modeles d'etiquettes"),
                                 QStringLiteral("0 modele(s)"))),
      rows_(new QWidget) {
  auto* addCard = new SettingsCard(QStringLiteral("receipt"), QStringLiteral("Ajouter un modele"),
                                   QStringLiteral("Configurez un modele d'etiquette pour vos produits"));
  addCard->content()->addWidget(form_);
  addButton_->setAccessibleName(addButton_->text());
  addButton_->setProperty("filled", true);
  connect(addButton_, &QPushButton::clicked, this, &LabelsTab::add);
  addCard->content()->addWidget(addButton_, 0, Qt::AlignLeft);
  column()->addWidget(addCard);

  // The rows have a container of their own, so render() can delete everything in it without
  // touching the rest of the card.
  auto* rowsColumn = new QVBoxLayout(rows_);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  listCard_->content()->addWidget(rows_);
  column()->addWidget(listCard_);

  connect(&settings_, &SettingsController::changed, this, &LabelsTab::render);
  render();
}

// Only the name can stop an add, since input() replaces unreadable numbers with defaults. A name
// of blanks becomes empty once trimmed and is refused before the controller is called.
void LabelsTab::add() {
  LabelTemplateInput input = form_->input();
  input.name = input.name.trimmed();
  if (input.name.isEmpty()) {
    showError(QStringLiteral("Erreur"), QStringLiteral("Le nom du modele est obligatoire"));
    return;
  }
  // The answer may come after the form is gone, hence the QPointer. On success only the name is
  // cleared, so the sizes and checkboxes stay ready for the next template; on failure the name
  // stays too.
  settings_.addLabelTemplate(input, [form = QPointer(form_)](const std::optional<QString>& failure) {
    if (form && !failure) form->name()->clear();
  });
}

void LabelsTab::render() {
  // The button is off while a template is being saved, which prevents adding the same one twice.
  addButton_->setEnabled(!settings_.isSavingLabelTemplate());
  const std::vector<LabelTemplate>& templates = settings_.labelTemplates();
  listCard_->setSubtitle(QString::number(templates.size()) + QStringLiteral(" modele(s)"));
  // Only direct children may be collected: deleting a row also deletes its labels and buttons, so
  // a recursive list would hold pointers that are already freed. Each deleted widget leaves the
  // layout by itself, and the layout stays in place for the new rows.
  qDeleteAll(rows_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  QLayout* rowsColumn = rows_->layout();
  if (templates.empty()) {
    QLabel* empty = SettingsCard::note(QStringLiteral("Aucun modele. Creez-en un ci-dessus."));
    empty->setAlignment(Qt::AlignCenter);
    rowsColumn->addWidget(empty);
    // The note stands in for the rows when there are none; the next render() deletes it along with
    // the other children.
    return;
  }
  for (const LabelTemplate& row : templates) {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* icon = new QLabel;
    icon->setPixmap(AppIcon::pixmap(QStringLiteral("receipt"), AppColors::primary, 22, devicePixelRatioF()));
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(row.name));
    texts->addWidget(SettingsCard::note(summaryOf(row)));
    auto* edit = iconButton(QStringLiteral("edit"), QStringLiteral("Modifier"), line, AppColors::primary);
    auto* remove = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), line, AppColors::error);
    // The row is captured by value because the loop's reference points into the controller's list,
    // which may have changed by the time of the click. The dialog fills its form from this copy
    // and keeps only the id.
    connect(edit, &QToolButton::clicked, this, [this, row] {
      auto* dialog = new LabelTemplateDialog(settings_, row, this);
      // open() returns at once, so nothing here waits to delete the dialog. With this attribute it
      // deletes itself on closing, whether saved or cancelled.
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->open();
    });
    connect(remove, &QToolButton::clicked, this, [this, id = row.id] { settings_.deleteLabelTemplate(id); });
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    layout->addWidget(edit);
    layout->addWidget(remove);
    rowsColumn->addWidget(line);
  }
}

}  // namespace zivora::app
