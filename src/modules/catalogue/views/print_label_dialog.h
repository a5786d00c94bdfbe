// The dialog that prints a number of labels of one product with one of the shop's label templates.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/products_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zivora::app {

class ProductController;

// Shows at once and fills in the templates when they arrive; closes once the labels were sent,
// and stays open with its values when they were not.
class PrintLabelDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QString kNoTemplate =
      QStringLiteral("Aucun modèle d’étiquette. Créez-en un dans Paramètres › Étiquettes.");

  // The number typed, 1 when empty or not a number, kept within 1..500.
  static int copiesOf(const QString& text);
  // "Prix · 50×30 mm": the name, then width and height in whole millimetres.
  static QString templateLabel(const LabelTemplate& labelTemplate);

  // `defaultTemplateId` is the shop's default template, selected when it is among them.
  PrintLabelDialog(ProductController& controller, Product product, QString defaultTemplateId, QWidget* parent = nullptr);

 private:
  void showTemplates(const std::vector<LabelTemplate>& templates);
  void print();

  ProductController& controller_;
  Product product_;
  QString defaultTemplateId_;
  std::vector<LabelTemplate> templates_;
  QLabel* noTemplate_;
  QWidget* form_;
  QComboBox* template_;
  QLineEdit* copies_;
  QPushButton* print_;
};

}  // namespace zivora::app
