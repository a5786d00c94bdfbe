/*
 * Lists the roles with what each may do and offers to create, edit or delete them. The card keeps
 * no copy of the list: render() rebuilds the rows from RolesController when it signals a change.
 * Edits go through RoleEditorDialog and deletions through a confirmation, and both reach the data
 * through the controller, so a row changes on its signal and not on the press of a button.
 */
#include "modules/settings/views/roles_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/security/permission_catalogue.h"
#include "modules/auth/repositories/role_repository.h"
#include "modules/settings/controllers/roles_controller.h"
#include "modules/settings/views/role_editor_dialog.h"
#include "modules/settings/views/settings_card.h"
#include "widgets/app_icon.h"
#include "widgets/brand_gradient.h"
#include "widgets/confirm_box.h"
#include "widgets/named_buttons.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

namespace {

// The 38 px square in front of a role: the brand gradient and a white shield for the
// administrator, a pale violet square with a violet badge for every other role.
class RoleBadge : public QWidget {
 public:
  explicit RoleBadge(bool administrator) : administrator_(administrator) { setFixedSize(38, 38); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (administrator_) {
      painter.setBrush(brandGradient(rect(), layoutDirection()));
    } else {
      painter.setBrush(AppColors::primaryContainer);
    }
    painter.drawRoundedRect(rect(), 10, 10);
    const QPixmap icon =
        AppIcon::pixmap(administrator_ ? QStringLiteral("admin_panel_settings") : QStringLiteral("badge"),
                        administrator_ ? QColor(Qt::white) : AppColors::primary, 22, devicePixelRatioF());
    // Centres the 22 px icon in the 38 px square: (38 - 22) / 2 = 8 px from the left and the top.
    painter.drawPixmap(QPoint((width() - 22) / 2, (height() - 22) / 2), icon);
  }

 private:
  bool administrator_;
};

}  // namespace

RolesCard::RolesCard(RolesController& roles, QWidget* parent) : QWidget(parent), roles_(roles), rows_(new QWidget) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* rowsColumn = new QVBoxLayout(rows_);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  rowsColumn->setSpacing(8);
  column->addWidget(rows_);
  auto* add = new QPushButton(AppIcon::icon(QStringLiteral("add"), AppColors::primary, 18), QStringLiteral("Nouveau rôle"));
  add->setAccessibleName(add->text());
  add->setProperty("variant", QStringLiteral("outlined"));
  column->addWidget(add, 0, Qt::AlignLeading);
  connect(add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
  // Connected before load(), so the signal of that first read is not missed; the render() in
  // between shows the roles the controller already holds.
  connect(&roles_, &RolesController::changed, this, &RolesCard::render);
  render();
  roles_.load();
}

void RolesCard::render() {
  // Direct children only: deleting a row deletes the labels and buttons inside it, so a recursive
  // search would hand qDeleteAll pointers that are already gone. Deleted rows leave the layout by
  // themselves, and the layout, not being a widget, stays.
  qDeleteAll(rows_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  for (const AppRole& role : roles_.roles()) rows_->layout()->addWidget(row(role));
}

QWidget* RolesCard::row(const AppRole& role) {
  const bool administrator = role.id == PermissionCatalogue::superAdminRole;
  auto* line = new QFrame;
  line->setObjectName(QStringLiteral("roleRow"));
  line->setAccessibleName(role.name);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(12);
  layout->addWidget(new RoleBadge(administrator));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QHBoxLayout;
  auto* name = new QLabel(role.name);
  QFont nameFont = name->font();
  nameFont.setPixelSize(14);
  nameFont.setWeight(QFont::DemiBold);
  name->setFont(nameFont);
  title->addWidget(name);
  if (role.isSystem) {
    title->addWidget(new TintedChip({}, QStringLiteral("Par défaut"), AppColors::primary));
  }
  title->addStretch();
  texts->addLayout(title);
  // A role holding 12 of 40 rights reads "12 accès sur 40"; the administrator gets a fixed
  // sentence instead of a count.
  texts->addWidget(SettingsCard::note(
      administrator ? QStringLiteral("Accès complet à tout le logiciel")
                    : QString::number(RoleRepository::permissionsOf(role).size()) + QStringLiteral(" accès sur ") +
                          QString::number(PermissionCatalogue::allKeys().size())));
  layout->addLayout(texts, 1);

  // This test and the one on isSystem are independent: the administrator's row has no edit button,
  // and a system role other than the administrator can be edited but not deleted.
  if (!administrator) {
    QToolButton* edit = iconButton(QStringLiteral("edit"), QStringLiteral("Modifier les accès"), line, AppColors::primary);
    // The handler copies the role, because the argument is a reference that need not outlive this
    // call. The local button hides the method of the same name, hence this->.
    connect(edit, &QToolButton::clicked, this, [this, role] { this->edit(role); });
    layout->addWidget(edit);
  }
  if (!role.isSystem) {
    QToolButton* remove = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), line, AppColors::error);
    connect(remove, &QToolButton::clicked, this, [this, role] { this->remove(role); });
    layout->addWidget(remove);
  }
  return line;
}

void RolesCard::edit(const std::optional<AppRole>& role) {
  // open() returns at once, so the dialog lives on the heap and deletes itself when closed. No
  // result is read here, as the dialog saves through roles_ on its own.
  auto* dialog = new RoleEditorDialog(roles_, role, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void RolesCard::remove(const AppRole& role) {
  // The handler keeps a copy of the id, since the row and its role may be replaced while the
  // question is open.
  confirmThen(QStringLiteral("Supprimer ce rôle ?"), QStringLiteral("« ") + role.name + QStringLiteral(" » sera supprimé."),
              QStringLiteral("Annuler"), QStringLiteral("Supprimer"), false, this,
              [this, id = role.id] { roles_.remove(id); });
}

}  // namespace zivora::app
