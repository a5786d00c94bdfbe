/*
 * Lets the user name a role and tick its rights, then hands both to RolesController. The set
 * granted_ is the one record of the rights: a press on a box or a group header edits it, then
 * render() redraws the boxes, headers and count from it. save() sends the set with role_, the
 * version the edits started from. When the controller answers with a fresh version, takeFresh()
 * merges it into the form and makes it the new role_, which the next save builds on.
 */
#include "modules/settings/views/role_editor_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/app_colors.h"
#include "core/security/employee_refused.h"
#include "core/security/permission_catalogue.h"
#include "modules/auth/repositories/role_repository.h"
#include "modules/settings/controllers/roles_controller.h"
#include "modules/settings/views/settings_card.h"
#include "widgets/app_icon.h"
#include "widgets/brand_gradient.h"
#include "widgets/dialog_buttons.h"
#include "widgets/stale_notice.h"

namespace zivora::app {

namespace {

// The editor's header: the brand gradient behind a white shield, the title and a close button.
class GradientBand : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), brandGradient(rect(), layoutDirection()));
  }
};

}  // namespace

// The child widgets are made without a parent; the layouts hand them to the dialog, which then
// owns them. groups_ must be filled before the render() at the end, which gives the boxes their
// first state.
RoleEditorDialog::RoleEditorDialog(RolesController& roles, const std::optional<AppRole>& role, QWidget* parent)
    : QDialog(parent),
      roles_(roles),
      role_(role),
      name_(new QLineEdit(role ? role->name : QString())),
      count_(SettingsCard::note(QString())),
      save_(new QPushButton(AppIcon::icon(QStringLiteral("check"), Qt::white, 18), QStringLiteral("Enregistrer"))),
      notice_(new StaleNotice) {
  const QStringList start = role ? RoleRepository::permissionsOf(*role) : PermissionCatalogue::cashierDefaults();
  granted_ = QSet<QString>(start.cbegin(), start.cend());
  const QString title = role ? QStringLiteral("Accès du rôle « ") + role->name + QStringLiteral(" »")
                             : QStringLiteral("Nouveau rôle");
  setWindowTitle(title);
  setMaximumSize(720, 680);
  resize(720, 680);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* band = new GradientBand;
  auto* bandRow = new QHBoxLayout(band);
  bandRow->setContentsMargins(20, 14, 12, 14);
  auto* shield = new QLabel;
  shield->setPixmap(AppIcon::pixmap(QStringLiteral("shield"), Qt::white, 24, devicePixelRatioF()));
  auto* heading = new QLabel(title);
  QPalette white = heading->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  heading->setPalette(white);
  QFont headingFont = heading->font();
  headingFont.setPixelSize(16);
  headingFont.setWeight(QFont::DemiBold);
  heading->setFont(headingFont);
  auto* close = new QToolButton;
  close->setIcon(AppIcon::icon(QStringLiteral("close"), Qt::white, 20));
  close->setAccessibleName(QStringLiteral("Fermer"));
  close->setToolTip(close->accessibleName());
  close->setAutoRaise(true);
  asWayOut(close);
  bandRow->addWidget(shield);
  bandRow->addWidget(heading, 1);
  bandRow->addWidget(close);
  column->addWidget(band);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 16, 20, 8);
  body->setSpacing(10);
  body->addWidget(notice_);
  auto* nameLabel = new QLabel(QStringLiteral("Nom du rôle"));
  nameLabel->setBuddy(name_);
  name_->setPlaceholderText(QStringLiteral("Ex. Serveur, Pâtissier, Responsable…"));
  name_->setAccessibleName(nameLabel->text());
  body->addWidget(nameLabel);
  body->addWidget(name_);

  auto* list = new QWidget;
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(10);
  for (const PermissionGroup& group : PermissionCatalogue::groups()) {
    auto* box = new QFrame;
    box->setProperty("card", true);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(14, 10, 14, 10);
    Group entry{new QCheckBox(group.title), {}};
    entry.header->setTristate(true);
    QFont bold = entry.header->font();
    bold.setBold(true);
    entry.header->setFont(bold);
    grid->addWidget(entry.header, 0, 0, 1, 2);
    int place = 0;
    for (const Permission& permission : group.permissions) {
      auto* check = new QCheckBox(permission.label);
      check->setMinimumWidth(300);
      // Row 0 belongs to the header and the boxes fill two columns below it: the fourth one has
      // place 3, so it lands in row 1 + 3 / 2 = 2, column 3 % 2 = 1.
      grid->addWidget(check, 1 + place / 2, place % 2);
      ++place;
      entry.keys.emplace_back(permission.key, check);
      connect(check, &QCheckBox::clicked, this, [this, key = permission.key](bool on) {
        if (on) {
          granted_.insert(key);
        } else {
          granted_.remove(key);
        }
        render();
      });
    }
    // All granted: the press takes them all away; none or some: it grants them all.
    connect(entry.header, &QCheckBox::clicked, this, [this, index = groups_.size()] {
      // index was taken before the entry was pushed, so it is the place this group gets: 0 for the
      // first one. A reference to the entry would dangle, as entry is moved and groups_ can
      // reallocate while it grows.
      const Group& pressed = groups_[index];
      // Asks the set and not the header's own state, since the click has already moved the
      // tristate box on by itself; render() then sets the state that matches the set.
      const bool all = std::ranges::all_of(pressed.keys, [this](const auto& key) { return granted_.contains(key.first); });
      for (const auto& key : pressed.keys) {
        if (all) {
          granted_.remove(key.first);
        } else {
          granted_.insert(key.first);
        }
      }
      render();
    });
    groups_.push_back(std::move(entry));
    listColumn->addWidget(box);
  }
  listColumn->addStretch();
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  body->addWidget(scroll, 1);
  column->addLayout(body, 1);

  auto* rule = new QFrame;
  rule->setProperty("divider", true);
  column->addWidget(rule);
  auto* footer = new QHBoxLayout;
  footer->setContentsMargins(20, 10, 20, 14);
  QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"));
  asAction(save_);
  footer->addWidget(count_, 1);
  footer->addWidget(cancel);
  footer->addWidget(save_);
  column->addLayout(footer);

  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save_, &QPushButton::clicked, this, &RoleEditorDialog::save);
  render();
}

void RoleEditorDialog::render() {
  for (const Group& group : groups_) {
    // With 4 keys, 0 held gives an unchecked header, 1 to 3 a partial one and 4 a checked one. A
    // group without keys shows unchecked, because 0 is tested first.
    const qsizetype held = std::ranges::count_if(group.keys, [this](const auto& key) { return granted_.contains(key.first); });
    const QSignalBlocker quiet(group.header);
    group.header->setCheckState(held == 0                            ? Qt::Unchecked
                                : held == qsizetype(group.keys.size()) ? Qt::Checked
                                                                       : Qt::PartiallyChecked);
    // No blocker is needed here: setChecked emits toggled but not clicked, the signal that edits
    // granted_.
    for (const auto& [key, check] : group.keys) check->setChecked(granted_.contains(key));
  }
  count_->setText(QString::number(granted_.size()) + QStringLiteral(" accès sélectionnés"));
}

void RoleEditorDialog::save() {
  // Off until the answer comes, so a second press cannot send the same save twice.
  save_->setEnabled(false);
  roles_.save(
      role_, name_->text(), granted_,
      [dialog = QPointer(this)](bool saved) {
        // The answer may come after the dialog was closed and deleted; the QPointer is null then,
        // where a plain this would dangle.
        if (!dialog) return;
        dialog->save_->setEnabled(true);
        if (saved) dialog->accept();
      },
      [dialog = QPointer(this)](const std::optional<AppRole>& fresh) {
        if (dialog) dialog->takeFresh(fresh);
      });
}

void RoleEditorDialog::takeFresh(const std::optional<AppRole>& fresh) {
  // With the role deleted there is no version to merge with, so the choices stay as they are and
  // the refusal is shown.
  if (!fresh) {
    notice_->showRefusal(EmployeeRefused::roleGone + QStringLiteral(" : rien n’a été enregistré."));
    save_->setEnabled(false);
    return;
  }
  // Three versions meet here: role_ as last read, the form's present choices and the role as read
  // again. role_ must hold a value, so this part is for the edit of a stored role, not for a new
  // one.
  const QStringList loaded = RoleRepository::permissionsOf(*role_);
  const QStringList theirs = RoleRepository::permissionsOf(*fresh);
  // Keys outside the catalogue are not visited and stay in granted_ as they were.
  for (const QString& key : PermissionCatalogue::allKeys()) {
    if (StaleForm::rebased(loaded.contains(key), granted_.contains(key), theirs.contains(key))) {
      granted_.insert(key);
    } else {
      granted_.remove(key);
    }
  }
  name_->setText(StaleForm::rebased(role_->name, name_->text(), fresh->name));
  // This comparison and the merges above need the old role_, so it is replaced after them;
  // otherwise fresh would be compared with itself.
  const std::vector<StaleForm::Change> changes =
      StaleForm::changes(RolesController::fieldsOf(*role_), RolesController::fieldsOf(*fresh));
  role_ = fresh;
  render();
  notice_->showRefusal(EmployeeRefused::roleChanged, changes, StaleForm::typedKept);
}

}  // namespace zivora::app
