#include "modules/auth/views/login_page.h"

#include <QEvent>
#include <QVBoxLayout>

#include "widgets/auth_shell.h"
#include "widgets/translated.h"

namespace zivora::app {

LoginPage::LoginPage(QWidget* parent)
    : QWidget(parent), shell_(new AuthShell(QString(), QString(), new QWidget, 380, {}, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shell_);
  retranslate();
}

void LoginPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void LoginPage::retranslate() {
  shell_->setTitle(translated(QStringLiteral("login_title")));
  shell_->setSubtitle(translated(QStringLiteral("store_management")));
}

}  // namespace zivora::app
