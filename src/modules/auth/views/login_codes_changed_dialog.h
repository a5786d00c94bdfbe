// Tells someone who manages accounts which login codes an upgrade changed, and what each became.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "core/database/login_code_changes.h"

namespace zivora {

class FunctionTableModel;

namespace app {

// Its texts are French whatever the language; the codes keep their order in Arabic.
class LoginCodesChangedDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QString title = QStringLiteral("Codes de connexion modifiés");
  static inline const QString seen = QStringLiteral("J’ai noté");

  explicit LoginCodesChangedDialog(std::vector<LoginCodeChange> changes, QWidget* parent = nullptr);
  ~LoginCodesChangedDialog() override;

 private:
  std::vector<LoginCodeChange> changes_;
  // Goes before the table that reads it.
  std::unique_ptr<FunctionTableModel> model_;
};

}  // namespace app
}  // namespace zivora
