#include "modules/auth/views/login_codes_changed_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/utils/left_to_right.h"
#include "widgets/function_table_model.h"
#include "widgets/list_table.h"

namespace zivora::app {

namespace {

const QString explanation = QStringLiteral(
    "La mise à jour de la base a trouvé des comptes qui partageaient leur code de connexion avec un compte plus "
    "ancien. Chacun a maintenant son propre code : communiquez-le à la personne concernée, ou choisissez-en un plus "
    "simple dans Paramètres › Utilisateurs.");
const QString noCode = QStringLiteral("(aucun)");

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
        if (role != Qt::DisplayRole) return {};
        const LoginCodeChange& change = changes_[row];
        switch (column) {
          case Account: return change.name;
          case FormerCode: return change.formerCode.isEmpty() ? noCode : leftToRight(change.formerCode);
          case NewCode: return leftToRight(change.newCode);
        }
        return {};
      });

  auto* heading = new QLabel(title, this);
  heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
  // French on an Arabic screen too: the text still starts its lines where the screen does.
  auto* text = new QLabel(explanation, this);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  auto* table = new ListTable(this);
  table->setModel(model_.get());
  table->setAccessibleName(title);
  // A new code is long: each column takes what its texts need.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* done = buttons->addButton(seen, QDialogButtonBox::AcceptRole);
  done->setAccessibleName(seen);
  done->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 16);
  column->setSpacing(12);
  column->addWidget(heading, 0, Qt::AlignLeading);
  column->addWidget(text);
  column->addWidget(table, 1);
  column->addWidget(buttons);
  resize(680, 420);
}

LoginCodesChangedDialog::~LoginCodesChangedDialog() = default;

}  // namespace zivora::app
