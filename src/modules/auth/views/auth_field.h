// A labelled text field of the sign-in screens: caption (the field's buddy), the field, and a help or error line.
#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace zivora::app {

class AuthField : public QWidget {
  Q_OBJECT

 public:
  // Without help text the line under the field shows only errors.
  AuthField(const QString& label, const QString& hint = {}, const QString& help = {}, QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  QString label() const;
  void setLabel(const QString& label);
  void setHint(const QString& hint);
  // Masks the text with "•".
  void setMasked(bool masked);
  // Shown in the error colour in place of the help text; an empty text brings the help back.
  void setError(const QString& error);
  QString error() const { return error_; }
  // A widget beside the field, such as the button that unmasks a password.
  void setTrailing(QWidget* widget);

 private:
  void renderNote();

  QLabel* caption_;
  QLineEdit* edit_;
  QHBoxLayout* row_;
  QLabel* note_;
  QString help_;
  QString error_;
};

}  // namespace zivora::app
