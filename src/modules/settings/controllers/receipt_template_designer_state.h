// The receipt template being designed: its fields in print order, selection, paper width, name,
// unsaved state, and the actions that store, choose, delete and test-print templates.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/printing/receipt_data.h"
#include "core/printing/receipt_field.h"
#include "core/printing/receipt_line.h"
#include "modules/settings/controllers/settings_controller.h"

namespace zivora {

struct ReceiptTemplate;

namespace printing {
class ReceiptPrinter;
}

namespace app {

// Stores, chooses and deletes templates only through the settings controller, whose list and
// till's choice outlive the designer. Questions to the user (discarding changes, deleting) are
// the view's; the state answers whether there is anything to lose.
class ReceiptTemplateDesignerState : public QObject {
  Q_OBJECT

 public:
  using Done = SettingsController::Done;

  ReceiptTemplateDesignerState(SettingsController& settings, printing::ReceiptPrinter& printer,
                               QObject* parent = nullptr);

  // A new template, then the till's template once the list has been read, unless the user has
  // changed something or opened another template meanwhile.
  void open();

  const QList<printing::ReceiptField>& fields() const { return fields_; }
  const std::optional<QString>& selectedId() const { return selectedId_; }
  // The selected field, or none.
  const printing::ReceiptField* selected() const;
  double widthMm() const { return widthMm_; }
  const std::optional<QString>& templateId() const { return templateId_; }
  bool isDirty() const { return dirty_; }
  bool isSaving() const { return saving_; }
  const QString& name() const { return name_; }
  // Characters per line: 48 on paper wider than 60 mm (or not a number), else 32.
  int cols() const;
  // Every field's stored map, in order.
  QList<QJsonObject> json() const;
  // The stored text of the template's fields.
  QString jsonText() const;
  // The shop's own name, address and phone where set, sample values elsewhere.
  printing::ReceiptData sample() const;
  // Whether the edited template is the one the till prints with.
  bool isTillTemplate() const;
  // The printed lines of the field at `index` on the sample receipt, followed by the store QR
  // block when the receipt prints it after that field.
  QList<printing::ReceiptLine> linesOf(qsizetype index) const;

  // Selecting does not count as a change.
  void select(const std::optional<QString>& id);
  void setName(const QString& name);
  void setWidthMm(double widthMm);
  // After the selected field (or at the end), selected.
  void addField(const QString& type);
  // One place up (-1) or down (+1); nothing at either end.
  void move(const QString& id, int step);
  // Taken out and put back at `position`, counted in the list without it.
  void moveTo(const QString& id, qsizetype position);
  // A copy with its own id right after the field, selected.
  void duplicate(const QString& id);
  void removeField(const QString& id);
  // Exchanges the items-table columns at two positions of its column order.
  void swapColumns(const QString& id, qsizetype first, qsizetype second);
  // Any other edit of one field's keys.
  void edit(const QString& id, const std::function<void(printing::ReceiptField&)>& change);
  // Full width writes a length of 0; otherwise half the characters per line.
  void setSeparatorFullWidth(const QString& id, bool fullWidth);

  // A new, clean template holding the built-in layout on 80 mm paper.
  void loadDefault();
  // Opens a stored template, fields by ascending "y". A template whose fields cannot be read is
  // refused with an error banner and the edited template stays as it was.
  bool load(const ReceiptTemplate& row);
  // Stores the template (new or rewritten); refused without a name; a failure is shown and the
  // template stays unsaved.
  void save(Done done = {});
  // Saves first when new or changed, then makes it the till's template.
  void useAsDefault(Done done = {});
  // Deletes a stored template (the view has asked), first clearing the till's choice when it
  // names it; the edited template is replaced by a new one when it is the one deleted.
  void deleteTemplate(const QString& id, Done done = {});
  // Prints the sample receipt with the fields as edited on the till's receipt printer.
  void printTest(Done done = {});

  static inline const QString missingNameTitle = QStringLiteral("Nom manquant");

 signals:
  void changed();

 private:
  // Runs the modification, marks the template changed and redraws.
  void change(const std::function<void()>& modification);
  // x 0 and y 10, 20, 30 ... in list order.
  void renumber();
  qsizetype indexOf(const QString& id) const;
  void chooseAfterSave(Done done);

  SettingsController& settings_;
  printing::ReceiptPrinter& printer_;
  QList<printing::ReceiptField> fields_;
  std::optional<QString> selectedId_;
  double widthMm_ = 80;
  std::optional<QString> templateId_;
  bool dirty_ = false;
  bool saving_ = false;
  QString name_;
  // Counts the changes, and the templates opened, so that a save ending late keeps what came after it.
  quint64 revision_ = 0;
  quint64 opened_ = 0;
};

}  // namespace app
}  // namespace zivora
