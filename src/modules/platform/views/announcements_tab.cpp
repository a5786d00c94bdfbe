/*
 * Lists the shop's announcements as cards and passes the user's changes to the controller. The
 * controller holds the list and the loading, busy and error state; each `changed` signal makes
 * render() replace the whole body from that state, so a card is never updated in place. Creation
 * and editing go through AnnouncementDialog, whose acceptance reloads the list. Without the right
 * to modify, the controls that change an announcement are not built at all.
 */
#include "modules/platform/views/announcements_tab.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "config/app_colors.h"
#include "modules/platform/views/tab_list_body.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/confirm_box.h"
#include "widgets/elided_label.h"
#include "widgets/named_buttons.h"
#include "widgets/picture_view.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

QLabel* greyText(const QString& text, int pixels, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(AppColors::secondaryText.name()).arg(pixels));
  return label;
}

}  // namespace

AnnouncementsTab::AnnouncementsTab(AnnouncementsController& controller, bool canModify, AnnouncementPickers pickers,
                                   PictureLoader* pictures, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      canModify_(canModify),
      pickers_(std::move(pickers)),
      pictures_(pictures) {
  content_ = new QVBoxLayout(this);
  content_->setContentsMargins(16, 16, 16, 16);
  content_->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->addWidget(greyText(QStringLiteral("Vos annonces apparaissent sur votre page Zivora, dans « Promotions » et "
                                            "dans l’application mobile."),
                             13, this),
                    1);
  working_ = new BusySpinner(18, 2, AppColors::primary, this);
  working_->hide();
  header->addWidget(working_);
  auto* refresh = iconButton(QStringLiteral("refresh"), QStringLiteral("Actualiser"), this);
  connect(refresh, &QToolButton::clicked, this, [this] { controller_.load(); });
  header->addWidget(refresh);
  if (canModify_) {
    auto* add = new QPushButton(AppIcon::icon(QStringLiteral("add"), AppColors::surface, 18),
                                QStringLiteral("Nouvelle annonce"), this);
    add->setAccessibleName(add->text());
    connect(add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    header->addWidget(add);
  }
  content_->addLayout(header);

  // Connected before the first load, so that no answer is missed. The render() below gives the tab
  // a body before that load starts.
  connect(&controller_, &AnnouncementsController::changed, this, &AnnouncementsTab::render);
  connect(&controller_, &AnnouncementsController::refused, this,
          [](const QString& message) { showInfo(QStringLiteral("Annonce"), message); });
  render();
  controller_.load();
}

void AnnouncementsTab::render() {
  working_->setVisible(controller_.busy());
  // A card's own button may be what asked for this render: its card goes once that click is over.
  if (body_) {
    // Deletion waits for the event loop, so the old body is hidden now; otherwise it would stay
    // visible next to its replacement.
    body_->hide();
    body_->deleteLater();
  }
  // The state goes along with a builder that fills the list. The cards take `list` as their
  // parent, so they are not owned by the tab directly.
  body_ = tabListBody({controller_.loading(), controller_.error(), controller_.announcements().empty(),
                       QStringLiteral("Aucune annonce pour le moment.")},
                      [this](QVBoxLayout* cards, QWidget* list) {
                        for (const Promotion& announcement : controller_.announcements()) {
                          cards->addWidget(card(announcement, list));
                        }
                      },
                      this);
  content_->addWidget(body_, 1);
}

QWidget* AnnouncementsTab::card(const Promotion& announcement, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setProperty("card", true);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  // A picture needs both an image and a loader. Otherwise the icon takes the same 110 x 84 box, so
  // the texts start at the same place on each card.
  if (announcement.image && pictures_) {
    auto* picture = new PictureView(*pictures_, frame);
    picture->setFixedSize(110, 84);
    picture->setCropped(true);
    picture->setPictureText(*announcement.image);
    row->addWidget(picture, 0, Qt::AlignTop);
  } else {
    auto* megaphone = iconLabel(QStringLiteral("campaign"), AppColors::primary, 32, frame);
    megaphone->setFixedSize(110, 84);
    QColor tint = AppColors::primary;
    tint.setAlphaF(0.08);
    // The alpha must be asked for, as the plain name() leaves it out: 0.08 of 255 is about 20,
    // hence a colour that begins with #14.
    megaphone->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(tint.name(QColor::HexArgb)));
    row->addWidget(megaphone, 0, Qt::AlignTop);
  }

  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* title = new QLabel(announcement.title, frame);
  title->setWordWrap(true);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  texts->addWidget(title);
  if (announcement.description) {
    auto* description = new ElidedLabel(1, frame);
    description->setFullText(*announcement.description);
    texts->addWidget(description);
  }
  texts->addWidget(greyText(AnnouncementsController::period(announcement), 12, frame));
  texts->addStretch(1);
  row->addLayout(texts, 1);

  if (canModify_) {
    const QString shown = announcement.isActive ? QStringLiteral("Visible") : QStringLiteral("Masquée");
    auto* visible = new ToggleSwitch(QString(), frame);
    visible->setChecked(announcement.isActive);
    // Heard by its announcement, as the row shows it, then by its state.
    visible->setAccessibleName(announcement.title);
    visible->setAccessibleDescription(shown);
    visible->setToolTip(shown);
    // The switch shows the platform's state: the list that follows the change redraws it.
    connect(visible, &QCheckBox::clicked, this, [this, visible, announcement](bool on) {
      // The click has already flipped the switch, so it is put back first: on a visible
      // announcement `on` is false, the switch returns to checked and setActive() is called with
      // false. setChecked() does not emit `clicked`, so this handler is not entered again.
      visible->setChecked(!on);
      controller_.setActive(announcement, on);
    });
    row->addWidget(visible);
    auto* change = iconButton(QStringLiteral("edit"), QStringLiteral("Modifier"), frame);
    // The announcement is captured by value, because the controller's list may be replaced while
    // this card is still there.
    connect(change, &QToolButton::clicked, this, [this, announcement] { edit(announcement); });
    row->addWidget(change);
    auto* remove = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), frame, AppColors::error);
    connect(remove, &QToolButton::clicked, this, [this, announcement] {
      // Deletion waits for the confirmation. The inner handler holds its own copy, since a render
      // may remove this card, and the outer handler with it, before the user answers.
      confirmThen(QStringLiteral("Supprimer l’annonce ?"),
                  QStringLiteral("« ") + announcement.title + QStringLiteral(" » ne sera plus visible sur Zivora."),
                  QStringLiteral("Garder"), QStringLiteral("Supprimer"), true, this,
                  [this, announcement] { controller_.remove(announcement); });
    });
    row->addWidget(remove);
  }
  return frame;
}

void AnnouncementsTab::edit(const std::optional<Promotion>& announcement) {
  // The dialog is a child of the tab, not of a card, so a render in the meantime does not destroy
  // it. It deletes itself when closed.
  auto* dialog = new AnnouncementDialog(controller_, announcement, pickers_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this] { controller_.load(); });
  // open() returns at once; the outcome arrives through the `accepted` signal connected above, and
  // a cancelled form causes no reload.
  dialog->open();
}

}  // namespace zivora::app
