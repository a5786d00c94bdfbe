#include "modules/pos/views/till_payment_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <array>
#include <cmath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/views/till_parts.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "widgets/dialog_buttons.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

constexpr int kKeyHeight = 44;
// The dialog's width with the keys under the figures, and with the keys beside them (a screen allowing), the keys'
// own width then and the room between the two columns.
constexpr int kColumnWidth = 560;
constexpr int kBesideWidth = 760;
constexpr int kKeysWidth = 320;
constexpr int kColumnGap = 16;
// A window's title bar and borders where the desktop has not told them yet, and what the dialog leaves of its
// screen's width.
constexpr int kTitleBar = 44;
constexpr int kScreenEdge = 40;
// The figures never shrink below a few of their rows.
constexpr int kShortestFigures = 120;

// The spacing between the blocks and between the pad's rows, from the roomiest to the tightest.
struct Squeeze {
  int spacing;
  int padSpacing;
};
constexpr std::array<Squeeze, 4> kSqueezes{{{6, 6}, {4, 4}, {2, 3}, {0, 2}}};

// An outlined key 44 points high.
// The clear key is red and a little smaller.
QPushButton* padKey(const QString& label, bool clear, QWidget* parent) {
  QPushButton* key = tillButton(label, parent);
  key->setFixedHeight(kKeyHeight);
  const int points = clear ? 13 : 16;
  const QColor colour = clear ? AppColors::error : AppColors::text;
  key->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
                                    " padding: 0 4px; font-size: %4pt; font-weight: 600; }"
                                    "QPushButton:focus { border: 2px solid %5; }")
                         .arg(rgba(AppColors::surface), rgba(colour), rgba(AppColors::fieldBorder))
                         .arg(points)
                         .arg(rgba(AppColors::primary)));
  return key;
}

// A fixed height, so that its rounded ends are whole whatever the face's line height: the same pill in both reading
// directions.
constexpr int chipHeight = 32;

QString chipStyle(bool selected) {
  return selected ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 16px;"
                                   " padding: 0 18px; font-weight: 600; }")
                        .arg(rgba(AppColors::accent))
                  : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 16px;"
                                   " padding: 0 18px; }")
                        .arg(rgba(AppColors::surface), rgba(AppColors::text), rgba(AppColors::fieldBorder));
}

QFrame* box(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("paymentBox"));
  frame->setStyleSheet(QStringLiteral("QFrame#paymentBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                           .arg(rgba(AppColors::pageBackground), rgba(AppColors::border)));
  return frame;
}

QString textColour(const QColor& colour) {
  return QStringLiteral("color: %1; background: transparent;").arg(rgba(colour));
}

// A style sheet is set again only when it changes: setting one polishes the widget anew.
void restyle(QWidget* widget, const QString& sheet) {
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

// Whether `widget` keeps its room in its layout while hidden.
void keepRoom(QWidget& widget, bool kept) {
  QSizePolicy policy = widget.sizePolicy();
  if (policy.retainSizeWhenHidden() == kept) return;
  policy.setRetainSizeWhenHidden(kept);
  widget.setSizePolicy(policy);
}

// A caption at the start of the row with its amount at the other end. The room between them is a
// stretch rather than the caption's: a French caption would otherwise draw at the left of its room
// on an Arabic screen, against its amount.
QWidget* amountRow(QLabel* caption, QLabel* amount, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption);
  layout->addStretch(1);
  layout->addWidget(amount);
  return row;
}

}  // namespace

TillPaymentDialog::TillPaymentDialog(PosController& pos, const AuthController& auth, const LoyaltyProgramme& loyalty,
                             QWidget* parent)
    : QDialog(parent), pos_(pos), auth_(auth), loyalty_(loyalty) {
  setWindowTitle(QStringLiteral("Encaissement"));
  // The title and the bottom row always show; between them the figures, and the keys under them or, on a screen too
  // short for that, beside them. Only the figures scroll, when even then the screen is too short for them.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 12, 20, 14);
  outer->setSpacing(8);

  header_ = new QWidget(this);
  auto* header = new QHBoxLayout(header_);
  header->setContentsMargins(0, 0, 0, 0);
  header->addWidget(tillIcon(QStringLiteral("payments"), AppColors::primary, 24, header_));
  header->addWidget(tillText(QStringLiteral("Encaissement"), 16, QFont::Bold, AppColors::text, header_));
  header->addStretch(1);
  QToolButton* close =
      asWayOut(tillIconButton(QStringLiteral("close"), AppColors::secondaryText, 20, QStringLiteral("Fermer"), header_));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  outer->addWidget(header_);

  body_ = new QWidget;
  auto* layout = new QVBoxLayout(body_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(body_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  keys_ = new QWidget(this);
  auto* keys = new QVBoxLayout(keys_);
  keys->setContentsMargins(0, 0, 0, 0);
  columns_ = new QBoxLayout(QBoxLayout::TopToBottom);
  columns_->addWidget(scroll_, 0, Qt::AlignTop);
  columns_->addWidget(keys_, 0, Qt::AlignTop);
  outer->addLayout(columns_);

  total_ = tillText({}, 13, QFont::DemiBold, AppColors::text, this);
  layout->addWidget(amountRow(tillText(QStringLiteral("Total"), 13, QFont::Normal, AppColors::secondaryText, this),
                              total_, this));
  discountLabel_ = tillText({}, 12, QFont::Normal, AppColors::secondaryText, this);
  discount_ = tillText({}, 12, QFont::DemiBold, AppColors::error, this);
  discountRow_ = amountRow(discountLabel_, discount_, this);
  layout->addWidget(discountRow_);
  // Goods taken back from a sale on credit first lower what its debt still owes.
  debtDeducted_ = tillText({}, 12, QFont::DemiBold, AppColors::warning, this);
  debtRow_ = amountRow(tillText(QStringLiteral("Déduit de la dette"), 12, QFont::Normal, AppColors::secondaryText, this),
                       debtDeducted_, this);
  layout->addWidget(debtRow_);
  // The value of the points those goods earned that the customer has spent since stays in the till.
  pointsKeptBack_ = tillText({}, 12, QFont::DemiBold, AppColors::warning, this);
  pointsRow_ = amountRow(
      tillText(QStringLiteral("Retenu pour points dépensés"), 12, QFont::Normal, AppColors::secondaryText, this),
      pointsKeptBack_, this);
  layout->addWidget(pointsRow_);
  auto* line = new QFrame(this);
  line->setProperty("divider", true);
  layout->addWidget(line);
  dueLabel_ = tillText({}, 15, QFont::Bold, AppColors::text, this);
  due_ = tillText({}, 22, QFont::Black, AppColors::primary, this);
  layout->addWidget(amountRow(dueLabel_, due_, this));

  loyaltyBlock_ = new QFrame(this);
  loyaltyBlock_->setObjectName(QStringLiteral("loyaltyBlock"));
  loyaltyBlock_->setStyleSheet(QStringLiteral("QFrame#loyaltyBlock { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                   .arg(rgba(AppColors::primary, 18), rgba(AppColors::primary, 60)));
  auto* loyaltyLayout = new QVBoxLayout(loyaltyBlock_);
  loyaltyLayout->setContentsMargins(12, 8, 12, 8);
  loyaltyLayout->setSpacing(4);
  points_ = tillText({}, 12, QFont::DemiBold, AppColors::primary, loyaltyBlock_);
  loyaltyLayout->addWidget(points_, 0, Qt::AlignLeading);
  usePoints_ = new ToggleSwitch(QStringLiteral("Utiliser mes points pour une réduction"), loyaltyBlock_);
  connect(usePoints_, &QCheckBox::toggled, this, [this](bool on) {
    state_.setUsePoints(on);
    render();
  });
  loyaltyLayout->addWidget(usePoints_);
  reduction_ = tillText({}, 12, QFont::Normal, AppColors::success, loyaltyBlock_);
  loyaltyLayout->addWidget(reduction_, 0, Qt::AlignLeading);
  layout->addWidget(loyaltyBlock_);

  auto* modeRow = new QHBoxLayout;
  // The space after the colon is laid as room, not as a letter: a French text on an Arabic screen would draw it on the
  // far side of the colon, and the first chip would touch it.
  QLabel* mode = tillText(QStringLiteral("Mode :"), 12, QFont::Normal, AppColors::secondaryText, this);
  modeRow->addWidget(mode);
  modeRow->addSpacing(mode->fontMetrics().horizontalAdvance(u' '));
  cashChip_ = tillButton(QStringLiteral("Espèces"), this);
  tpeChip_ = tillButton(QStringLiteral("TPE"), this);
  for (QPushButton* chip : {cashChip_, tpeChip_}) {
    chip->setCheckable(true);
    chip->setFixedHeight(chipHeight);
    modeRow->addWidget(chip);
  }
  modeRow->addStretch(1);
  connect(cashChip_, &QPushButton::clicked, this, [this] { chooseMethod(PaymentDialogState::cash); });
  connect(tpeChip_, &QPushButton::clicked, this, [this] { chooseMethod(PaymentDialogState::tpe); });
  layout->addLayout(modeRow);

  QFrame* referenceBox = box(this);
  referenceRow_ = referenceBox;
  auto* referenceLayout = new QHBoxLayout(referenceBox);
  referenceLayout->setContentsMargins(12, 6, 6, 6);
  reference_ = tillText({}, 14, QFont::DemiBold, AppColors::text, referenceBox);
  referenceLayout->addWidget(reference_);
  referenceLayout->addStretch(1);
  clearReference_ = tillIconButton(QStringLiteral("close"), AppColors::secondaryText, 16, QStringLiteral("Effacer"), referenceBox);
  connect(clearReference_, &QToolButton::clicked, this, [this] {
    state_.clearReference();
    render();
  });
  referenceLayout->addWidget(clearReference_);
  layout->addWidget(referenceBox);

  QFrame* amountBox = box(this);
  auto* amountLayout = new QHBoxLayout(amountBox);
  amountLayout->setContentsMargins(12, 8, 12, 8);
  amountLabel_ = tillText({}, 12, QFont::Normal, AppColors::secondaryText, amountBox);
  amount_ = tillText({}, 18, QFont::Bold, AppColors::text, amountBox);
  amountLayout->addWidget(amountLabel_);
  amountLayout->addStretch(1);
  amountLayout->addWidget(amount_);
  layout->addWidget(amountBox);

  change_ = tillText({}, 15, QFont::Bold, AppColors::success, this);
  changeRow_ = amountRow(tillText(QStringLiteral("Monnaie à rendre"), 13, QFont::DemiBold, AppColors::success, this),
                         change_, this);
  layout->addWidget(changeRow_);
  // Rows that keys show and hide keep their room, so that typing never resizes the dialog (the change's only while
  // cash is typed: the card terminal gives none).
  for (QWidget* keyed : {changeRow_, static_cast<QWidget*>(reduction_), static_cast<QWidget*>(clearReference_)}) {
    keepRoom(*keyed, true);
  }

  digitPad_ = new QWidget(keys_);
  auto* digits = new QVBoxLayout(digitPad_);
  digits->setContentsMargins(0, 0, 0, 0);
  digits->setSpacing(6);
  for (const QStringList& row : {QStringList{"1", "2", "3"}, QStringList{"4", "5", "6"}, QStringList{"7", "8", "9"},
                                 QStringList{".", "0", PaymentDialogState::backspaceKey}}) {
    digits->addWidget(keyRow(row, false));
  }
  letterPad_ = new QWidget(keys_);
  auto* letters = new QVBoxLayout(letterPad_);
  letters->setContentsMargins(0, 0, 0, 0);
  letters->setSpacing(6);
  for (const QStringList& row :
       {QStringList{"A", "B", "C", "D", "E", "F", "G"}, QStringList{"H", "I", "J", "K", "L", "M", "N"},
        QStringList{"O", "P", "Q", "R", "S", "T", "U"}, QStringList{"V", "W", "X", "Y", "Z", "-", "."},
        QStringList{PaymentDialogState::digitsKey, PaymentDialogState::spaceKey, PaymentDialogState::backspaceKey}}) {
    letters->addWidget(keyRow(row, true));
  }
  // The pads keep the order of a keyboard's keys in every language: digits and Latin letters read
  // from the left, and "⌫" stays at the end of its row.
  digitPad_->setLayoutDirection(Qt::LeftToRight);
  letterPad_->setLayoutDirection(Qt::LeftToRight);
  keys->addWidget(digitPad_);
  keys->addWidget(letterPad_);

  bottom_ = new QHBoxLayout;
  bottom_->setSpacing(6);
  lettersKey_ = padKey(PaymentDialogState::lettersKey, false, this);
  connect(lettersKey_, &QPushButton::clicked, this, [this] { press(PaymentDialogState::lettersKey); });
  clearKey_ = padKey(PaymentDialogState::clearKey, true, this);
  connect(clearKey_, &QPushButton::clicked, this, [this] { press(PaymentDialogState::clearKey); });
  debt_ = tillButton(QStringLiteral("Marquer comme dette"), this);
  debt_->setFixedHeight(52);
  debt_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; padding: 0 12px; }").arg(rgba(AppColors::warning)));
  connect(debt_, &QPushButton::clicked, this, &TillPaymentDialog::confirmDebt);
  confirm_ = tillButton(QStringLiteral("Encaisser"), this);
  confirm_->setFixedHeight(52);
  confirm_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; padding: 0 12px; font-weight: 700; }"
                                         "QPushButton:disabled { background: %2; color: %3; }")
                              .arg(rgba(AppColors::success), rgba(AppColors::border), rgba(AppColors::mutedText)));
  connect(confirm_, &QPushButton::clicked, this, &TillPaymentDialog::confirm);
  bottom_->addWidget(lettersKey_, 1);
  bottom_->addWidget(clearKey_, 1);
  bottom_->addWidget(debt_, 2);
  bottom_->addWidget(confirm_, 3);
  outer->addLayout(bottom_);

  connect(&pos_, &PosController::changed, this, &TillPaymentDialog::render);
  connect(&loyalty_, &LoyaltyProgramme::changed, this, &TillPaymentDialog::render);
  render();
  cashChip_->setFocus();
}

QWidget* TillPaymentDialog::keyRow(const QStringList& labels, bool letters) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  for (const QString& label : labels) {
    const bool character = letters && label.size() == 1;
    QPushButton* key = padKey(label, false, row);
    connect(key, &QPushButton::clicked, this, [this, label, character] {
      if (character) {
        state_.typeCharacter(label);
        render();
      } else {
        press(label);
      }
    });
    layout->addWidget(key, 1);
    if (label == PaymentDialogState::pointKey && !letters) pointKey_ = key;
  }
  return row;
}

// The loyalty reduction counts as soon as it is switched on: the net, the change and the card's
// amount are what the sale will store.
PaymentFigures TillPaymentDialog::figures() const { return pos_.paymentFigures(state_.usePoints()); }

void TillPaymentDialog::chooseMethod(const QString& method) {
  state_.setMethod(method);
  render();
}

void TillPaymentDialog::press(const QString& key) {
  state_.press(key);
  render();
}

void TillPaymentDialog::render() {
  const PosSession& cart = pos_.active();
  const PaymentFigures figures = this->figures();
  const double total = figures.total;
  const double discount = figures.discount();
  const double net = figures.netTotal();
  const bool cash = state_.method() == PaymentDialogState::cash;

  total_->setText(formatPlainDinars(total));
  discountRow_->setVisible(discount > 0);
  if (discount > 0) {
    double rate = 0;
    if (cart.customer && cart.customer->customerType == QLatin1String("revendeur") && cart.customer->discountPct > 0) {
      rate = cart.customer->discountPct;
    } else if (figures.sold > 0) {
      rate = discount / figures.sold * 100;
    }
    discountLabel_->setText(QStringLiteral("Remise (%1%)").arg(std::llround(rate)));
    discount_->setText(QStringLiteral("-") + formatPlainDinars(discount));
  }
  debtRow_->setVisible(figures.debtDeducted > 0);
  debtDeducted_->setText(formatPlainDinars(figures.debtDeducted));
  pointsRow_->setVisible(figures.pointsKeptBack > 0);
  pointsKeptBack_->setText(formatPlainDinars(figures.pointsKeptBack));
  // The one figure the sale stores and the drawer counts: what the cart charges, or what it gives
  // back as money.
  const double refund = figures.refund();
  dueLabel_->setText(refund > 0 ? QStringLiteral("À rendre au client") : QStringLiteral("Net à payer"));
  due_->setText(formatPlainDinars(refund > 0 ? refund : net));

  const qint64 points = cart.customer ? cart.customer->points : 0;
  loyaltyBlock_->setVisible(points > 0 && loyalty_.fidelityEnabled());
  if (loyaltyBlock_->isVisibleTo(this)) {
    points_->setText(QString::number(points) + QStringLiteral(" pts disponibles"));
    usePoints_->setEnabled(auth_.can(QStringLiteral("pos.discount")));
    const QSignalBlocker quiet(usePoints_);
    usePoints_->setChecked(state_.usePoints());
    reduction_->setVisible(state_.usePoints());
    // The shared reckoning of what the points take off; a cart with nothing left to pay takes off nothing.
    reduction_->setText(QStringLiteral("Réduction de ") + formatPlainDinars(figures.pointsDiscount));
  }

  cashChip_->setChecked(cash);
  tpeChip_->setChecked(!cash);
  restyle(cashChip_, chipStyle(cash));
  restyle(tpeChip_, chipStyle(!cash));

  referenceRow_->setVisible(!cash);
  const QString& typedReference = state_.tpeReferenceInput();
  reference_->setText(typedReference.isEmpty() ? QStringLiteral("Réf. opération TPE") : typedReference);
  restyle(reference_, textColour(typedReference.isEmpty() ? AppColors::mutedText : AppColors::text));
  clearReference_->setVisible(!typedReference.isEmpty());

  if (cash) {
    amountLabel_->setText(QStringLiteral("Montant reçu"));
    const QString& typed = state_.receivedInput();
    amount_->setText(typed.isEmpty() ? QStringLiteral("0 DA") : typed + QStringLiteral(" DA"));
    const bool covered = state_.canConfirm(net);
    restyle(amount_, textColour(covered ? AppColors::success : AppColors::text));
  } else {
    amountLabel_->setText(QStringLiteral("Montant TPE"));
    amount_->setText(formatPlainDinars(net));
    restyle(amount_, textColour(AppColors::mutedText));
  }
  const double change = cash ? state_.change(net) : 0;
  keepRoom(*changeRow_, cash);
  changeRow_->setVisible(change > 0);
  change_->setText(formatPlainDinars(change));

  const bool letters = state_.letterPad();
  digitPad_->setVisible(!letters);
  letterPad_->setVisible(letters);
  pointKey_->setVisible(cash);
  lettersKey_->setVisible(!cash && !letters);

  debt_->setVisible(cart.customer.has_value());
  const bool ready = state_.canConfirm(net);
  confirm_->setEnabled(ready);
  confirm_->setText(QStringLiteral("Encaisser\n") + formatPlainDinars(net));
  fitToScreen();
}

void TillPaymentDialog::fitToScreen() {
  // A key only changes texts: the dialog is sized again only when the blocks it shows change (method, pad, a
  // customer's blocks), so that its scroll bar and children stay put while an assistive tool walks them on each key.
  const QList<bool> blocks{discountRow_->isVisibleTo(this), debtRow_->isVisibleTo(this),
                           pointsRow_->isVisibleTo(this), loyaltyBlock_->isVisibleTo(this)};
  const QList<bool> method{referenceRow_->isVisibleTo(this), letterPad_->isVisibleTo(this)};
  if (blocks == cartBlocks_ && method == methodBlocks_) return;
  // Where the keys stand follows the cart's blocks, not the method or the pad: the dialog keeps its arrangement
  // while the cashier taps.
  const bool cartChanged = blocks != cartBlocks_;
  cartBlocks_ = blocks;
  methodBlocks_ = method;
  // It shows over the window it opens from, on that window's screen (its own screen is only known
  // once its window stands there).
  const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen();
  const QRect area = shown ? shown->availableGeometry() : QRect(0, 0, 800, 600);
  // The screen less the window's frame, the margins, the title and the bottom row.
  const QMargins margins = layout()->contentsMargins();
  const int room = area.height() - frameHeight() - margins.top() - margins.bottom() - header_->sizeHint().height() -
                   bottom_->sizeHint().height() - 2 * layout()->spacing();
  // The keys keep their full height for a sure touch: on a short screen the spacing between the blocks and between the
  // pad's rows gives way, step by step, before the keys move beside the figures, and only then may the figures scroll.
  if (cartChanged) {
    squeeze(kSqueezes.back().spacing, kSqueezes.back().padSpacing);
    // The tallest the column can grow while open: the card terminal's reference over its letter pad.
    const int spacing = body_->layout()->spacing();
    const int figures = body_->sizeHint().height() +
                        (referenceRow_->isVisibleTo(this) ? 0 : referenceRow_->sizeHint().height() + spacing);
    arrange(figures + spacing + letterPad_->sizeHint().height() > room, area.width());
  }
  const auto partsHeight = [this] {
    const int figures = body_->sizeHint().height();
    const int keys = keys_->sizeHint().height();
    return beside_ ? std::max(figures, keys) : figures + columns_->spacing() + keys;
  };
  for (const Squeeze& step : kSqueezes) {
    squeeze(step.spacing, step.padSpacing);
    if (partsHeight() <= room) break;
  }
  const int figuresRoom = beside_ ? room : room - columns_->spacing() - keys_->sizeHint().height();
  scroll_->setFixedHeight(std::min(body_->sizeHint().height(), std::max(kShortestFigures, figuresRoom)));
  adjustSize();
}

int TillPaymentDialog::frameHeight() const {
  // Its own frame once its window stands, else the frame of the window it opens over, as tall on the same desktop.
  const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
  for (const QWidget* window : {static_cast<const QWidget*>(this), over}) {
    const QWindow* shown = window ? window->windowHandle() : nullptr;
    const QMargins frame = shown ? shown->frameMargins() : QMargins();
    if (!frame.isNull()) return frame.top() + frame.bottom();
  }
  return kTitleBar;
}

void TillPaymentDialog::squeeze(int spacing, int padSpacing) {
  body_->layout()->setSpacing(spacing);
  columns_->setSpacing(beside_ ? kColumnGap : spacing);
  digitPad_->layout()->setSpacing(padSpacing);
  letterPad_->layout()->setSpacing(padSpacing);
  body_->adjustSize();
}

void TillPaymentDialog::arrange(bool beside, int screenWidth) {
  beside_ = beside;
  columns_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  if (beside) {
    keys_->setFixedWidth(kKeysWidth);
    setFixedWidth(std::min(kBesideWidth, screenWidth - kScreenEdge));
  } else {
    keys_->setMinimumWidth(0);
    keys_->setMaximumWidth(QWIDGETSIZE_MAX);
    setFixedWidth(kColumnWidth);
  }
}

void TillPaymentDialog::showEvent(QShowEvent* event) {
  // Sized and arranged again once shown: the sizes measured while it was being built miss what its style sheets add
  // (the body would scroll by a pixel or two), and its own frame is known now.
  cartBlocks_.clear();
  fitToScreen();
  QDialog::showEvent(event);
}

void TillPaymentDialog::confirm() {
  const double net = figures().netTotal();
  if (!state_.canConfirm(net)) return;
  const PaymentDialogState state = state_;
  accept();
  pos_.completeSale(state.method(), state.tpeReference(), state.usePoints(), state.amountReceived(net));
}

void TillPaymentDialog::confirmDebt() {
  if (!pos_.active().customer) return;
  accept();
  pos_.completeDebtSale();
}

void TillPaymentDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    QDialog::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter pays from where the payment is keyed; on the debt button or the reference's cross it does nothing
    // rather than pay in cash.
    if (focusWidget() != debt_ && focusWidget() != clearReference_) confirm();
    return;
  }
  if (key == Qt::Key_Backspace) {
    press(PaymentDialogState::backspaceKey);
    return;
  }
  if (key == Qt::Key_Delete) {
    press(PaymentDialogState::clearKey);
    return;
  }
  const QString text = event->text();
  if (text.size() == 1) {
    const QChar typed = text.front();
    const bool cash = state_.method() == PaymentDialogState::cash;
    if (typed.isDigit()) {
      press(text);
      return;
    }
    if (cash && (typed == u'.' || typed == u',')) {
      press(PaymentDialogState::pointKey);
      return;
    }
    if (!cash && typed == u' ') {
      press(PaymentDialogState::spaceKey);
      return;
    }
    if (!cash && (typed.isLetter() || typed == u'-' || typed == u'.')) {
      state_.typeCharacter(text.toUpper());
      render();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

}  // namespace zivora::app
