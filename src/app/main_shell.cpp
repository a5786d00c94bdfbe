#include "app/main_shell.h"

#include <QVBoxLayout>

#include "widgets/brand_bar.h"

namespace zivora::app {

MainShell::MainShell(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch();
  layout->addWidget(new BrandBar(false, this));
}

}  // namespace zivora::app
