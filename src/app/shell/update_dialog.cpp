/*
 * Shows an update offer with its actions and controls whether the user can dismiss it. The
 * mandatory flag, copied from the offer at construction, decides on the close button, on "Plus
 * tard" and on what reject does.
 */
#include "app/shell/update_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/url_launcher.h"

namespace zivora::app {

UpdateDialog::UpdateDialog(const UpdateOffer& offer, UrlLauncher& launcher, QWidget* parent)
    : QDialog(parent), mandatory_(offer.mandatory) {
  setWindowTitle(offer.title);
  setModal(true);
  if (mandatory_) setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(16);
  auto* title = new QLabel(offer.title);
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  title->setFont(bold);
  auto* text = new QLabel(offer.text);
  text->setWordWrap(true);
  column->addWidget(title);
  column->addWidget(text);

  auto* actions = new QHBoxLayout;
  actions->addStretch();
  if (!mandatory_) {
    auto* later = new QPushButton(QStringLiteral("Plus tard"));
    later->setProperty("variant", QStringLiteral("text"));
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(later);
  }
  // The address is copied into the handler, as the offer may be gone by the time of the click; the
  // launcher is held by reference and must outlive the dialog.
  auto* download = new QPushButton(QStringLiteral("Télécharger"));
  // Whether the browser opened is not reported.
  connect(download, &QPushButton::clicked, this, [&launcher, address = offer.downloadUrl] { launcher.open(address); });
  actions->addWidget(download);
  column->addLayout(actions);
}

// Escape and the window's close event both end up here in QDialog, so ignoring the call keeps a
// mandatory dialog open.
void UpdateDialog::reject() {
  if (!mandatory_) QDialog::reject();
}

void UpdateDialog::present(const UpdateOffer& offer, UrlLauncher& launcher) {
  auto* dialog = new UpdateDialog(offer, launcher, QApplication::activeWindow());
  // The pointer is dropped when this method returns, so the dialog has to delete itself once
  // closed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

}  // namespace zivora::app
