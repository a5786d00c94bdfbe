// The fields of a label template, shared by the labels tab's add form and the edit dialog.
#pragma once

#include <QWidget>

#include "modules/settings/controllers/settings_controller.h"

class QCheckBox;
class QLineEdit;

namespace zivora::app {

class LabelTemplateForm : public QWidget {
  Q_OBJECT

 public:
  explicit LabelTemplateForm(QWidget* parent = nullptr);

  // Sizes with no decimals (rounded to whole millimetres), as the dialog shows them.
  void fill(const LabelTemplate& row);
  // A number that does not parse gives the form's starting value: 50, 30, 10 and 2.
  LabelTemplateInput input() const;
  QLineEdit* name() const { return name_; }

 private:
  QLineEdit* name_;
  QLineEdit* width_;
  QLineEdit* height_;
  QLineEdit* fontSize_;
  QLineEdit* margin_;
  QCheckBox* showName_;
  QCheckBox* showPrice_;
  QCheckBox* showBarcode_;
  QCheckBox* showSku_;
};

}  // namespace zivora::app
