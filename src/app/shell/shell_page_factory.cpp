#include "app/shell/shell_page_factory.h"

#include "app/shell/nav_item.h"
#include "app/shell/placeholder_page.h"

namespace zivora::app {

QWidget* ShellPageFactory::create(int page) { return new PlaceholderPage(NavItem::ofPage(page).value().key); }

}  // namespace zivora::app
