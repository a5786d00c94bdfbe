/*
 * Shows the changed login codes in a three-column table. The dialog owns the list, and the model's
 * callbacks read it on demand instead of copying it into rows, so changes_ has to live as long as
 * the model is in use.
 */
#include "modules/auth/views/login_codes_changed_dialog.h"

#include <QHeaderView>

#include "core/utils/left_to_right.h"
#include "widgets/function_table_model.h"
#include "widgets/list_table.h"
#include "widgets/notice_layout.h"

namespace zivora::app {

namespace {

const QString explanation = QStringLiteral(
    "La mise à jour de la base a trouvé des comptes qui partageaient leur code de connexion avec un compte plus "
    "ancien. Chacun a maintenant son propre code : communiquez-le à la personne concernée, ou choisissez-en un plus "
    "simple dans Paramètres › Utilisateurs.");
const QString noCode = QStringLiteral("(aucun)");

// The values 0, 1 and 2 are the model's column numbers, so they must keep the order of the
// headings given to it.
enum Column { Account, FormerCode, NewCode };

}  // namespace

LoginCodesChangedDialog::LoginCodesChangedDialog(std::vector<LoginCodeChange> changes, QWidget* parent)
    : QDialog(parent), changes_(std::move(changes)) {
  setWindowTitle(title);
  setModal(true);
  model_ = std::make_unique<FunctionTableModel>(
      QStringList{QStringLiteral("Compte"), QStringLiteral("Ancien code"), QStringLiteral("Nouveau code")},
      [this] { return int(changes_.size()); },
      [this](int row, int column, int role) -> QVariant {
        // Other roles get an empty value, which leaves fonts, colours and alignment to the view.
        if (role != Qt::DisplayRole) return {};
        const LoginCodeChange& change = changes_[row];
        switch (column) {
          case Account: return change.name;
          // An account that had no code shows "(aucun)", a French text that needs no forced
          // direction, unlike a code.
          case FormerCode: return change.formerCode.isEmpty() ? noCode : leftToRight(change.formerCode);
          case NewCode: return leftToRight(change.newCode);
        }
        return {};
      });

  auto* table = new ListTable(this);
  // A view does not take ownership of its model; model_ keeps it alive.
  table->setModel(model_.get());
  table->setAccessibleName(title);
  // A new code is long: each column takes what its texts need.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  layOutNotice(*this, explanation, seen, table);
  resize(680, 420);
}

// Defined here because the header only declares FunctionTableModel, and unique_ptr needs the
// complete type to delete it.
LoginCodesChangedDialog::~LoginCodesChangedDialog() = default;

}  // namespace zivora::app
