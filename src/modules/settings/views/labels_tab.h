// The labels tab of the settings page: the form that adds a label template and the list of the shop's templates.
#pragma once

#include "modules/settings/views/settings_tab.h"

class QPushButton;
class QVBoxLayout;

namespace zivora::app {

class LabelTemplateForm;
class SettingsCard;
class SettingsController;

class LabelsTab : public SettingsTab {
  Q_OBJECT

 public:
  explicit LabelsTab(SettingsController& settings, QWidget* parent = nullptr);

  LabelTemplateForm* addForm() const { return form_; }

 private:
  void add();
  void render();

  SettingsController& settings_;
  LabelTemplateForm* form_;
  QPushButton* addButton_;
  SettingsCard* listCard_;
  QWidget* rows_;
};

}  // namespace zivora::app
