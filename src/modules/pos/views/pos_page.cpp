/*
 * Hosts the till and decides whether it can be reached. renderGate() asks the PosController for
 * the state of the register and shows one of three stacked screens; it runs at construction, on
 * each show, and when the cash session or the signed-in user changes. The till screen joins
 * products, cart and session bar, and layOut() arranges them side by side or stacked according to
 * the width. Products reach the cart by scan through the product panel, or through the search
 * dialog, with a detour through a variant list when the product has variants.
 */
#include "modules/pos/views/pos_page.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "config/app_colors.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/views/barcode_catcher.h"
#include "modules/pos/views/cart_panel.h"
#include "modules/pos/views/till_payment_dialog.h"
#include "modules/pos/views/product_grid_view.h"
#include "modules/pos/views/product_panel.h"
#include "modules/pos/views/product_search_dialog.h"
#include "modules/pos/views/session_bar.h"
#include "modules/pos/views/till_parts.h"
#include "modules/pos/views/variant_list_dialog.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

// The values double as page numbers in stack_, so the screens must be inserted in this order.
enum Screen { Closed, Foreign, Till };

// An icon over a title and a grey line, centred.
QVBoxLayout* centred(QWidget* screen, const QString& icon, const QColor& colour, QLabel* title, const QString& hint) {
  // Ends without a bottom stretch so that a caller can still add widgets below the hint; each
  // caller closes with its own addStretch(1) to balance the one at the top.
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(32, 32, 32, 32);
  layout->setSpacing(12);
  layout->addStretch(1);
  layout->addWidget(tillIcon(icon, colour, 80, screen), 0, Qt::AlignHCenter);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  layout->addWidget(title);
  QLabel* line = tillText(hint, 13, QFont::Normal, AppColors::secondaryText, screen);
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  layout->addWidget(line);
  return layout;
}

}  // namespace

PosPage::PosPage(PosPageServices services, QWidget* parent) : QWidget(parent), services_(std::move(services)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  stack_->insertWidget(Closed, closedScreen());
  stack_->insertWidget(Foreign, foreignScreen());
  stack_->insertWidget(Till, till());
  layout->addWidget(stack_);
  // Must follow till(), which creates both till_ and products_.
  catcher_ = new BarcodeCatcher(till_, products_->searchField(), [this](const QString& code) { products_->scan(code); },
                                this);
  connect(&services_.cashRegister, &CashRegisterService::currentChanged, this, &PosPage::renderGate);
  connect(&services_.auth, &AuthController::changed, this, &PosPage::renderGate);
  renderGate();
}

// Pairs with the installEventFilter() in till(), which makes this page see the events of the whole
// application.
PosPage::~PosPage() { qApp->removeEventFilter(this); }

// Ctrl+F2 (left or right Control, held down or not) opens the product search from whichever
// control of the till has the focus, the search field included; the key goes on as it came.
bool PosPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  QWidget* focus = QApplication::focusWidget();
  // The filter can see one key press several times, as Qt offers it to the window and then to the
  // parents of a widget that ignores it. Reacting only when the focus widget is the receiver opens
  // the dialog once.
  if (key->key() != Qt::Key_F2 || !(key->modifiers() & Qt::ControlModifier) || !focus || watched != focus) return false;
  // A modal dialog already up blocks the shortcut, so a held key does not stack a second search.
  if (!till_->isVisible() || !till_->isAncestorOf(focus) || QApplication::activeModalWidget()) return false;
  showProductSearchDialog();
  return false;
}

QWidget* PosPage::closedScreen() {
  auto* screen = new QWidget(this);
  QVBoxLayout* layout = centred(screen, QStringLiteral("lock"), AppColors::mutedText,
                                tillText(PosController::closedRegisterTitle, 22, QFont::Black, AppColors::text, screen),
                                PosController::closedRegisterHint);
  layout->addSpacing(8);
  QPushButton* open = tillButton(QStringLiteral("Ouvrir la caisse"), screen);
  open->setIcon(AppIcon::icon(QStringLiteral("lock_open"), Qt::white, 20));
  connect(open, &QPushButton::clicked, this, [this] {
    // The dialog's answer is not needed: an opened session shows the till by itself.
    if (services_.openRegister) services_.openRegister(this);
  });
  layout->addWidget(open, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return screen;
}

QWidget* PosPage::foreignScreen() {
  auto* screen = new QWidget(this);
  // Left empty here; renderGate() fills it each time this screen is about to show.
  foreignLine_ = tillText({}, 20, QFont::Black, AppColors::text, screen);
  QVBoxLayout* layout =
      centred(screen, QStringLiteral("person_off"), AppColors::warning, foreignLine_, PosController::foreignRegisterHint);
  layout->addStretch(1);
  return screen;
}

QWidget* PosPage::till() {
  till_ = new QWidget(this);
  till_->setObjectName(QStringLiteral("till"));
  auto* layout = new QVBoxLayout(till_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // layOut() addresses these by position: 0 products, 1 separator, 2 cart. Adding a widget in
  // between would shift the stretches.
  panels_ = new QBoxLayout(QBoxLayout::LeftToRight);
  panels_->setSpacing(0);
  products_ = new ProductPanel(services_.pos, services_.auth, services_.catalogue, services_.settings, till_);
  separator_ = new QFrame(till_);
  separator_->setStyleSheet(QStringLiteral("background: %1;").arg(rgba(AppColors::border)));
  cart_ = new CartPanel(services_.pos, services_.auth, services_.restaurantBar, services_.restaurantActions, till_);
  panels_->addWidget(products_, 3);
  panels_->addWidget(separator_);
  panels_->addWidget(cart_, 2);
  layout->addLayout(panels_, 1);
  sessions_ = new SessionBar(services_.pos, till_);
  layout->addWidget(sessions_);

  connect(cart_, &CartPanel::payRequested, this, &PosPage::showPaymentDialog);
  connect(cart_, &CartPanel::customerRequested, this, &PosPage::customerRequested);
  connect(cart_, &CartPanel::returnRequested, this, &PosPage::returnRequested);
  // Installed on the application because a key press goes to the focused control, not to this
  // page.
  qApp->installEventFilter(this);

  // Tab runs through the search field, the chips, the grid, the cart and the session bar.
  QWidget::setTabOrder(products_->searchField(), products_->grid());
  // Gives a first arrangement; resizeEvent() repeats it once the real width is known.
  layOut();
  return till_;
}

bool PosPage::sideBySide() const { return width() >= sideBySideWidth; }

// Can run any number of times and in either direction, so each branch must undo what the other
// set. setFixedHeight() and setFixedWidth() pin both minimum and maximum, hence the resets to 0
// and QWIDGETSIZE_MAX: without them the cart would keep its stacked height when the window widens.
void PosPage::layOut() {
  if (sideBySide()) {
    // The widths share 3 : 2 whatever the panels would like.
    products_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    cart_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    panels_->setDirection(QBoxLayout::LeftToRight);
    // After the separator's single pixel, the width is cut into fifths: three for the products,
    // two for the cart.
    panels_->setStretch(0, 3);
    panels_->setStretch(2, 2);
    separator_->setFixedWidth(1);
    separator_->setMinimumHeight(0);
    separator_->setMaximumHeight(QWIDGETSIZE_MAX);
    cart_->setMinimumHeight(0);
    cart_->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    products_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    cart_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    panels_->setDirection(QBoxLayout::TopToBottom);
    // Stacked, the cart has a fixed height and the products take all that is left.
    panels_->setStretch(0, 1);
    panels_->setStretch(2, 0);
    separator_->setMinimumWidth(0);
    separator_->setMaximumWidth(QWIDGETSIZE_MAX);
    separator_->setFixedHeight(1);
    cart_->setFixedHeight(stackedCartHeight);
  }
}

void PosPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

// Products are loaded and the gate checked on every show, but the search field takes the focus
// only on the first one, so coming back to the page does not move it.
void PosPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  services_.pos.loadProducts();
  renderGate();
  if (!focused_) {
    // The field is also the timer's context, so the call is dropped if the field is destroyed
    // first.
    focused_ = true;
    // After the first frame, ready for the first scan.
    QTimer::singleShot(0, products_->searchField(), [field = products_->searchField()] { field->setFocus(); });
  }
}

// Only switches pages: the till's widgets stay alive behind the other screens, and return as they
// were when the register opens again.
void PosPage::renderGate() {
  switch (services_.pos.registerGate()) {
    case PosController::RegisterGate::Closed:
      stack_->setCurrentIndex(Closed);
      break;
    case PosController::RegisterGate::OpenedBySomeoneElse:
      foreignLine_->setText(services_.pos.foreignRegisterLine());
      stack_->setCurrentIndex(Foreign);
      break;
    case PosController::RegisterGate::Open:
      stack_->setCurrentIndex(Till);
      break;
  }
}

void PosPage::showPaymentDialog() {
  if (!services_.pos.active().isBusy()) return;
  // open() returns immediately, so the dialog lives on the heap and frees itself on closing; the
  // search and variant dialogs work the same way.
  auto* dialog = new TillPaymentDialog(services_.pos, services_.auth, services_.loyalty, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void PosPage::showProductSearchDialog() {
  auto* dialog = new ProductSearchDialog(services_.pos, services_.catalogue, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &ProductSearchDialog::chosen, this, [this](int position) {
    // The dialog answers with an index into allProducts(), which is read again at this moment. If
    // the list has become shorter meanwhile, an index past its end adds nothing.
    if (position < int(services_.pos.allProducts().size())) addProductToCart(services_.pos.allProducts()[size_t(position)]);
  });
  dialog->open();
}

// A variable product is not added directly, since the cart needs to know which variant was meant.
void PosPage::addProductToCart(const Product& product) {
  if (product.isVariable) {
    showVariantDialog(product);
  } else {
    services_.pos.addToCart(product);
  }
}

void PosPage::showVariantDialog(const Product& product) {
  // The answer comes through a callback, so the product is captured by copy and does not depend on
  // the caller's reference, which may point into the product list. The page is passed along as the
  // context of the request.
  services_.catalogue.variantsOf(product, this, [this, product](std::vector<Product> variants) {
    // Without variants the till says so and adds nothing.
    if (variants.empty()) {
      services_.pos.addToCart(product);
      return;
    }
    auto* dialog = new VariantListDialog(product, std::move(variants), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The parent product goes to the cart together with the chosen variant, so both copies have to
    // reach this handler.
    connect(dialog, &VariantListDialog::chosen, this,
            [this, product](const Product& variant) { services_.pos.addToCart(product, variant); });
    dialog->open();
  });
}

}  // namespace zivora::app
