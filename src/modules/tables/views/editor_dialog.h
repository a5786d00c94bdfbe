// The frame of the tables page's small editors: a title, labelled fields, an error line, and the buttons; it writes first and closes only once written.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "modules/tables/controllers/tables_controller.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zivora::app {

class EditorDialog : public QDialog {
  Q_OBJECT

 public:
  // The write the dialog waits for; it calls its argument once done.
  using Write = std::function<void(TablesController::Done)>;

  // Deleted when closed; shown by open(), so that the page goes on while it is up.
  EditorDialog(const QString& title, const QString& confirm, QWidget* parent = nullptr);

  // What the confirm button writes.
  void onSave(Write save);
  // Adds a red "Supprimer" button that writes `remove`.
  void onRemove(Write remove);

  // Adds the field under its label, the label being its buddy; `note` is a grey line under it.
  template <typename Field>
  Field* addField(const QString& label, Field* field, const QString& note = {}) {
    addLabelled(label, field, note);
    return field;
  }
  // Adds a plain widget (a heading, a group of chips) above the error line.
  void addWidget(QWidget* widget);
  // Shows why nothing was written; the dialog stays with what was typed.
  void showFailure(const QString& failure);

 private:
  void addLabelled(const QString& label, QWidget* field, const QString& note);
  // Runs the write with the buttons disabled; closes when it is written.
  void run(const Write& write);

  QVBoxLayout* fields_;
  QLabel* failure_;
  QDialogButtonBox* box_;
  QPushButton* confirm_;
  QList<QPushButton*> buttons_;
};

}  // namespace zivora::app
