// State and actions of the first-administrator page: the form's checks, masking of the passwords, and the creation.
#pragma once

#include <QObject>
#include <QString>

namespace zivora {

class DatabaseService;

namespace app {

// The creation (which derives the password, then checks the code and that the shop still has no
// administrator in its locked block) runs off the UI thread; its outcome is dropped when the
// controller (and with it the page) is gone.
class CreateAdminController : public QObject {
  Q_OBJECT

 public:
  static inline const QString administratorExists =
      QStringLiteral("La boutique a déjà un administrateur, créé sur une autre caisse. Connectez-vous avec votre code.");

  struct Fields {
    QString name;
    QString code;
    QString password;
    QString confirmation;
  };
  // The message under each field; empty when the field is accepted.
  struct FieldErrors {
    QString name;
    QString code;
    QString password;
    QString confirmation;

    bool any() const;
  };

  explicit CreateAdminController(DatabaseService& database, QObject* parent = nullptr);

  static FieldErrors check(const Fields& fields);

  bool busy() const { return busy_; }
  bool obscure() const { return obscure_; }
  const FieldErrors& errors() const { return errors_; }

  void setFields(const Fields& fields) { fields_ = fields; }
  void toggleObscure();
  // Does nothing while a creation runs; else checks every field and, when all are accepted,
  // creates the administrator with the trimmed name and code and the password as typed.
  void create();

 signals:
  void changed();
  // The field checks stopped a creation: the errors name the refused fields.
  void refused();
  void failed(const QString& title, const QString& message);
  // The administrator exists: start-up decides afresh.
  void created();
  // Another till made the shop's administrator while this page was open: nothing was written, and
  // start-up decides afresh.
  void superseded();

 private:
  DatabaseService& database_;
  Fields fields_;
  FieldErrors errors_;
  bool busy_ = false;
  bool obscure_ = true;
};

}  // namespace app
}  // namespace zivora
