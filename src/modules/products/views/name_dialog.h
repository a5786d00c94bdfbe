// The small dialog that asks the name of a new category or subcategory.
#pragma once

#include <QDialog>

class QLineEdit;

namespace zivora::app {

// "Créer" closes it with the name when its text, trimmed, is not empty; otherwise it does nothing.
class NameDialog : public QDialog {
  Q_OBJECT

 public:
  NameDialog(const QString& title, const QString& label, QWidget* parent = nullptr);

 signals:
  void named(const QString& name);

 private:
  QLineEdit* name_;
};

}  // namespace zivora::app
