/*
 * Puts together the users tab: pairing of another till where allowed, the form for new accounts,
 * the roles and the table of accounts. The table reads its cells from the employees controller
 * through the lambdas given to `model_`, so the tab holds no copy of the list. A change in either
 * controller runs render(), which reloads the model and fits the table's height. A click in the
 * Actions column reaches act() with the row, which is an index into employees() throughout; the
 * list and the model must therefore stay in step.
 */
#include "modules/settings/views/employees_tab.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/database/db_config.h"
#include "modules/settings/controllers/employees_controller.h"
#include "modules/settings/controllers/roles_controller.h"
#include "modules/settings/views/add_employee_form.h"
#include "modules/settings/views/edit_employee_dialog.h"
#include "modules/settings/views/roles_card.h"
#include "modules/settings/views/server_pairing_card.h"
#include "modules/settings/views/settings_card.h"
#include "widgets/app_icon.h"
#include "widgets/confirm_box.h"
#include "widgets/function_table_model.h"
#include "widgets/list_table.h"
#include "widgets/row_actions_delegate.h"

namespace zivora::app {

namespace {

// Shown once: the password lives nowhere else in clear.
void showTemporaryPassword(const QString& name, const QString& password, QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Mot de passe temporaire"));
  auto* column = new QVBoxLayout(dialog);
  auto* text = new QLabel(QStringLiteral("Donnez ce mot de passe à ") + name + QStringLiteral(". Il ne sera plus affiché."));
  text->setWordWrap(true);
  auto* value = new QLabel(password);
  value->setObjectName(QStringLiteral("temporaryPassword"));
  // Lets the user select the password and copy it instead of typing it out.
  value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont big = value->font();
  big.setPixelSize(26);
  big.setWeight(QFont::ExtraBold);
  big.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  value->setFont(big);
  auto* done = new QPushButton(QStringLiteral("C\u2019est noté"));
  done->setAccessibleName(done->text());
  done->setProperty("filled", true);
  column->addWidget(text);
  column->addSpacing(14);
  column->addWidget(value);
  column->addWidget(done, 0, Qt::AlignTrailing);
  QObject::connect(done, &QPushButton::clicked, dialog, &QDialog::accept);
  // open() returns at once while the dialog stays up, so the dialog lives on the heap and
  // WA_DeleteOnClose frees it.
  dialog->open();
}

}  // namespace

EmployeesTab::EmployeesTab(EmployeesController& employees, RolesController& roles, bool canPair, QWidget* parent)
    : SettingsTab(parent),
      employees_(employees),
      roles_(roles),
      model_(std::make_unique<FunctionTableModel>(
          QStringList{QStringLiteral("Nom"), QStringLiteral("Code"), QStringLiteral("Rôle"), QStringLiteral("État"),
           QStringLiteral("Actions")},
          [this] { return int(employees_.employees().size()); },
          [this](int row, int column, int role) { return cell(row, column, role); })),
      table_(new ListTable),
      actions_(new RowActionsDelegate(
          {{QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::primary},
           {QStringLiteral("lock_reset"), QStringLiteral("Réinitialiser le mot de passe"), AppColors::warning},
           {QStringLiteral("check_circle"), QStringLiteral("Desactiver"), AppColors::success},
           {QStringLiteral("cancel"), QStringLiteral("Activer"), AppColors::error}},
          [this](int row, int action) {
            // Decides which actions a row offers: Edit and Reset for each account, and one of the
            // last two. For an active account Deactivate gives true == true and is offered, while
            // Activate gives false == true and is not; for an inactive one it is the reverse. The
            // actions listed above must keep the order of the Action enum.
            const bool active = employees_.employees().at(size_t(row)).isActive;
            return action == Edit || action == Reset || (action == Deactivate) == active;
          },
          this)),
      empty_(SettingsCard::note(QStringLiteral("Aucun employe"))) {
  if (canPair) {
    // The server's connection file is looked for only when the user may pair; without one the card
    // is left out.
    if (const std::optional<DbConfig> server = DbConfig::installedServer()) {
      auto* pairing = new SettingsCard(QStringLiteral("point_of_sale"), QStringLiteral("Connecter une autre caisse"),
                                       QStringLiteral("Ce PC est le serveur de la boutique. Sur l\u2019autre caisse, "
                                                      "choisissez « Sur un serveur PostgreSQL » et saisissez :"));
      pairing->content()->addWidget(new ServerPairingCard(*server));
      column()->addWidget(pairing);
    }
  }
  auto* add = new SettingsCard(QStringLiteral("person_add"), QStringLiteral("Ajouter un employe"),
                               QStringLiteral("Créer un compte et lui donner un rôle"));
  add->content()->addWidget(new AddEmployeeForm(employees_, roles_));
  column()->addWidget(add);
  auto* rolesCard =
      new SettingsCard(QStringLiteral("shield"), QStringLiteral("Rôles et accès"),
                       QStringLiteral("Choisissez ce que chaque rôle peut voir et faire (écrans, remises, retours, prix…)"));
  rolesCard->content()->addWidget(new RolesCard(roles_));
  column()->addWidget(rolesCard);
  auto* list = new SettingsCard(QStringLiteral("people"), QStringLiteral("Liste des utilisateurs"),
                                QStringLiteral("Gerer les comptes utilisateurs"));
  // The view does not take ownership of its model; `model_` keeps it alive.
  table_->setModel(model_.get());
  table_->setItemDelegateForColumn(Actions, actions_);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->horizontalHeader()->setSectionResizeMode(Actions, QHeaderView::ResizeToContents);
  empty_->setAlignment(Qt::AlignCenter);
  list->content()->addWidget(table_);
  list->content()->addWidget(empty_);
  column()->addWidget(list);

  connect(actions_, &RowActionsDelegate::triggered, this, &EmployeesTab::act);
  connect(&employees_, &EmployeesController::changed, this, &EmployeesTab::render);
  // The Role column shows labels from the roles controller, so a renamed role must redraw the
  // table even when no account changed.
  connect(&roles_, &RolesController::changed, this, &EmployeesTab::render);
  render();
  // Asked for after the signals are connected, so the change it reports reaches render(). Until
  // then the table shows what the controller already held.
  employees_.loadEmployees();
}

void EmployeesTab::render() {
  model_->reload();
  // The count decides whether the table or the empty note shows, and then the height: with a
  // header of 30 px, rows of 24 px and a frame of 1 px, four accounts give 30 + 96 + 2 = 128 px.
  // This holds only while rows keep the default height.
  const int rows = model_->rowCount();
  table_->setVisible(rows > 0);
  empty_->setVisible(rows == 0);
  // The tab scrolls as a whole: the table is as tall as its rows.
  table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                         rows * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth());
}

// Answers the model for one cell. `role` is Qt's item role, not to be confused with the column
// Role. Item roles not handled here get an empty value, and so does the text of the Actions
// column, which its delegate draws.
QVariant EmployeesTab::cell(int row, int column, int role) const {
  // at() throws for a row past the end, so the model has to be reloaded whenever the list gets
  // shorter.
  const User& account = employees_.employees().at(size_t(row));
  if (role == Qt::DecorationRole && column == Name) {
    return AppIcon::icon(QStringLiteral("person"), account.isActive ? AppColors::primary : AppColors::mutedText, 20);
  }
  if (role == Qt::ForegroundRole) return account.isActive ? AppColors::text : AppColors::mutedText;
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case Name: return account.name;
    case Code: return account.loginCode;
    case Role: return roles_.labelOf(account.role);
    case State: return account.isActive ? QStringLiteral("Actif") : QStringLiteral("Inactif");
    default: return {};
  }
}

void EmployeesTab::act(int row, int action) {
  // A copy, because the calls below can lead the controller to replace its list, which would leave
  // a reference into it dangling.
  const User account = employees_.employees().at(size_t(row));
  if (action == Edit) {
    auto* dialog = new EditEmployeeDialog(employees_, roles_, account, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  } else if (action == Reset) {
    reset(account);
  } else {
    // Activate and Deactivate both end here; the account's present state tells the controller
    // which way to go.
    employees_.toggleEmployeeStatus(account);
  }
}

// Asks first and resets only on confirmation. The lambda copies the account, since the one in
// act() is gone by the time the user answers.
void EmployeesTab::reset(const User& account) {
  confirmThen(QStringLiteral("Réinitialiser le mot de passe ?"),
              QStringLiteral("Un mot de passe temporaire sera créé pour ") + account.name +
                  QStringLiteral(". Il devra le changer à sa prochaine connexion."),
              QStringLiteral("Annuler"), QStringLiteral("Réinitialiser"), false, this, [this, account] {
                employees_.resetEmployeePassword(
                    account, [tab = QPointer(this), name = account.name](const QString& password) {
                      // The tab may have been deleted before the password arrives; without it
                      // there is no parent for the dialog and nothing is shown.
                      if (tab) showTemporaryPassword(name, password, tab);
                    });
              });
}

// Defined here, where FunctionTableModel is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
EmployeesTab::~EmployeesTab() = default;

}  // namespace zivora::app
