// The product actions that reach beyond the catalogue's tables: printing a product's labels on the shop's label printer.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/products_table.h"

namespace zivora {

class DatabaseService;

namespace printing {
class LabelPrinter;
class ReceiptPrinter;
}  // namespace printing

namespace app {

class SettingsController;

// Keeps no data between uses; reads and prints run off the UI thread.
class ProductController : public QObject {
  Q_OBJECT

 public:
  static inline const QString kErrorTitle = QStringLiteral("Erreur");
  static inline const QString kNoLabelPrinter = QStringLiteral("Aucune imprimante etiquettes configuree");
  static inline const QString kLabelPrinterMissing = QStringLiteral("Imprimante etiquettes introuvable");

  ProductController(DatabaseService& database, SettingsController& settings, printing::ReceiptPrinter& printing,
                    printing::LabelPrinter& labels, QObject* parent = nullptr);

  // The label templates by name; an empty list when they cannot be read.
  void getTemplates(QObject* receiver, std::function<void(const std::vector<LabelTemplate>&)> done);
  // Prints the copies on the label printer of the settings, found by its exact name among the
  // system's printers; `done(true)` once they were sent. A label that cannot be printed (no
  // printer configured or found, a label too small for the product, a job refused) shows why in
  // an error banner and answers false.
  void printLabel(const Product& product, const LabelTemplate& labelTemplate, int copies, QObject* receiver,
                  std::function<void(bool)> done);

 private:
  DatabaseService& database_;
  SettingsController& settings_;
  printing::ReceiptPrinter& printing_;
  printing::LabelPrinter& labels_;
};

}  // namespace app
}  // namespace zivora
