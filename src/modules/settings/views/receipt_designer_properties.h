// The designer's properties panel: the selected field's place, size, style, alignment, label,
// letter case, free text, separator and items-table columns, each control shown only for the
// types it applies to. Every edit is applied at once.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace zivora::printing {
class ReceiptField;
}

namespace zivora::app {

class ReceiptTemplateDesignerState;

class ReceiptDesignerProperties : public QWidget {
  Q_OBJECT

 public:
  explicit ReceiptDesignerProperties(ReceiptTemplateDesignerState& state, QWidget* parent = nullptr);

 private:
  void render();
  void build(const printing::ReceiptField* field);
  // A new content for the field, or the empty state.
  void fill(const printing::ReceiptField* field);
  void buildHeader(const printing::ReceiptField& field);
  void buildSections(const printing::ReceiptField& field);
  void buildSeparatorLength(const printing::ReceiptField& field);
  void buildItemsTableColumns(const printing::ReceiptField& field);
  // A small grey section label above `control`, which it names.
  void addSection(const QString& title, QWidget* control, QWidget* buddy);
  // What decides which controls exist; anything else is refreshed in place.
  QString structureOf(const printing::ReceiptField* field) const;
  // Applies `change` to the field being shown.
  void edit(const std::function<void(printing::ReceiptField&)>& change);

  ReceiptTemplateDesignerState& state_;
  QWidget* content_ = nullptr;
  QVBoxLayout* sections_ = nullptr;
  QString builtFor_;
  QString fieldId_;
  // Each brings one control up to the field's current values.
  QList<std::function<void(const printing::ReceiptField&)>> refreshers_;
};

}  // namespace zivora::app
