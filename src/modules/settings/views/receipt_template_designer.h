// The receipt template designer: toolbar, field palette, paper preview, properties panel and the
// bar of stored templates. Asks before dropping unsaved changes and before deleting a template.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QHBoxLayout;

namespace zivora::printing {
class ReceiptPrinter;
}

namespace zivora::app {

class ReceiptTemplateDesignerState;
class SettingsController;

class ReceiptTemplateDesigner : public QDialog {
  Q_OBJECT

 public:
  // Opens on the till's template once the list is read, else on a new template.
  ReceiptTemplateDesigner(SettingsController& settings, printing::ReceiptPrinter& printer, QWidget* parent = nullptr);

  ReceiptTemplateDesignerState& state() const { return *state_; }

  // Runs `discard` at once when nothing is unsaved, else after the user agrees to drop the changes.
  void confirmDiscard(const std::function<void()>& discard);

  static inline const QString discardTitle = QStringLiteral("Modifications non enregistrées");

 public slots:
  // Closing asks first when there are unsaved changes.
  void reject() override;

 private:
  QWidget* buildToolbar();
  QWidget* buildTemplatesBar();
  void renderToolbar();
  void renderTemplatesBar();
  void askDelete(const QString& id, const QString& name);

  SettingsController& settings_;
  ReceiptTemplateDesignerState* state_;
  QLabel* unsaved_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* paper58_ = nullptr;
  QPushButton* paper80_ = nullptr;
  QLabel* cols_ = nullptr;
  QPushButton* save_ = nullptr;
  QHBoxLayout* templatesRow_ = nullptr;
  QWidget* templates_ = nullptr;
  bool asking_ = false;
};

}  // namespace zivora::app
