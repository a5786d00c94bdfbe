// The dialog that edits one label template.
#pragma once

#include <QDialog>

#include "modules/settings/controllers/settings_controller.h"

namespace zivora::app {

class LabelTemplateForm;

// Closes once the change is stored; a refused or failed change keeps it open with what was typed.
class LabelTemplateDialog : public QDialog {
  Q_OBJECT

 public:
  LabelTemplateDialog(SettingsController& settings, const LabelTemplate& row, QWidget* parent = nullptr);

  LabelTemplateForm* form() const { return form_; }

 private:
  LabelTemplateForm* form_;
};

}  // namespace zivora::app
