/*
 * Two pages share one dialog: a search form and the lines of the sale it found. The buttons only
 * call ReturnLookup, which holds the sale, the error and the loading state; its changed signal
 * brings render, which picks the page and refreshes it. Its returned signal closes the dialog and
 * reports how many units went into the cart. Both pages must be built before the first render, as
 * it touches widgets of each.
 */
#include "modules/pos/views/return_lookup_dialog.h"

#include <QScrollArea>
#include <QFrame>
#include <functional>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/pos/controllers/return_lookup.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

// Dialog buttons are auto-default in Qt and would take over Enter when focused. Turning that off
// leaves Enter to the button explicitly made the default.
QPushButton* textButton(const QString& text, bool filled, QWidget* parent) {
  QPushButton* button = filled ? actionButton(text, parent) : wayOutButton(text, parent);
  button->setAutoDefault(false);
  return button;
}

// One line of the sale: what was sold, and its button that takes it back.
QWidget* lineTile(const SaleItem& item, QWidget* parent, const std::function<void()>& onReturn) {
  // The tile knows nothing of the lookup: the caller passes in what its button does. The tile is
  // the connection's context, so the callback goes away with it.
  auto* tile = new QFrame(parent);
  tile->setProperty("card", true);
  auto* row = new QHBoxLayout(tile);
  auto* texts = new QVBoxLayout;
  auto* name = new QLabel(tile);
  // Long names are cut to 250 pixels so that the amount and the button keep their place; the
  // tooltip has the full name. The width is measured before the bold style is set.
  name->setText(name->fontMetrics().elidedText(item.productName, Qt::ElideRight, 250));
  name->setToolTip(item.productName);
  name->setStyleSheet(QStringLiteral("font-weight: 600;"));
  texts->addWidget(name);
  auto* sold = new QLabel(QStringLiteral("%1 x %2").arg(item.quantity).arg(formatWholeDinars(item.unitPrice)), tile);
  sold->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  texts->addWidget(sold);
  row->addLayout(texts, 1);
  row->addWidget(new QLabel(formatWholeDinars(item.subtotal), tile));
  QToolButton* back = iconButton(QStringLiteral("replay"), QStringLiteral("Retourner cet article"), tile);
  QObject::connect(back, &QToolButton::clicked, tile, onReturn);
  row->addWidget(back);
  return tile;
}

// The lookup's error, in red under what it is about.
QLabel* errorLine(QWidget* parent) {
  // The colour goes through the palette rather than a style sheet. The text wraps, so a long
  // message grows downwards within the fixed dialog width.
  auto* line = new QLabel(parent);
  line->setWordWrap(true);
  QPalette red = line->palette();
  red.setColor(QPalette::WindowText, AppColors::error);
  line->setPalette(red);
  return line;
}

}  // namespace

ReturnLookupDialog::ReturnLookupDialog(ReturnLookup& lookup, QWidget* parent) : QDialog(parent), lookup_(lookup) {
  setWindowTitle(QStringLiteral("Retour / Remboursement"));
  setFixedWidth(450);
  auto* layout = new QVBoxLayout(this);
  views_ = new QStackedWidget(this);
  // The order fixes the page numbers render uses: 0 for the search, 1 for the sale.
  views_->addWidget(searchView());
  views_->addWidget(saleView());
  layout->addWidget(views_);
  connect(&lookup_, &ReturnLookup::changed, this, &ReturnLookupDialog::render);
  // Zero units is an answer, not an error: the lines had already been taken back, so the dialog
  // closes with another message.
  connect(&lookup_, &ReturnLookup::returned, this, [this](qint64 units) {
    accept();
    if (units > 0) {
      showInfo(QStringLiteral("Retour ajouté"), QStringLiteral("%1 article(s) ajouté(s) au panier").arg(units));
    } else {
      showInfo(QStringLiteral("Déjà repris"), QStringLiteral("Ces articles ont déjà été retournés pour ce ticket."));
    }
  });
  render();
  input_->setFocus();
}

QWidget* ReturnLookupDialog::searchView() {
  auto* view = new QWidget(this);
  auto* column = new QVBoxLayout(view);
  column->addWidget(iconLabel(QStringLiteral("replay"), AppColors::primary, 56, view));
  auto* title = dialogTitle(QStringLiteral("Retour / Remboursement"), view);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* hint = new QLabel(QStringLiteral("Numéro de ticket ou référence (scanner le code barre)"), view);
  hint->setAlignment(Qt::AlignCenter);
  hint->setWordWrap(true);
  column->addWidget(hint);
  input_ = new QLineEdit(view);
  input_->setPlaceholderText(QStringLiteral("N° ticket ou référence"));
  input_->setAccessibleName(input_->placeholderText());
  input_->setAlignment(Qt::AlignCenter);
  input_->setInputMethodHints(Qt::ImhPreferNumbers);
  input_->addAction(AppIcon::icon(QStringLiteral("receipt"), AppColors::secondaryText), QLineEdit::LeadingPosition);
  // Scaled from the field's own font, so it follows the application's size: 10 points become 15.
  QFont large = input_->font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  large.setBold(true);
  input_->setFont(large);
  column->addWidget(input_);
  error_ = errorLine(view);
  column->addWidget(error_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* cancel = textButton(QStringLiteral("Annuler"), false, view);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);
  search_ = textButton(QStringLiteral("Rechercher"), true, view);
  search_->setMinimumWidth(120);
  // The spinner lies inside the button, centred by a layout without margins. render blanks the
  // label while it shows, so the two do not overlap, and the minimum width keeps the button from
  // shrinking without its text.
  spinner_ = new BusySpinner(16, 2, Qt::white, search_);
  auto* inside = new QHBoxLayout(search_);
  inside->setContentsMargins(0, 0, 0, 0);
  inside->addWidget(spinner_, 0, Qt::AlignCenter);
  buttons->addWidget(search_);
  column->addLayout(buttons);
  // Enter in the field (a scanner ends its code with it) searches; not while a search runs.
  search_->setDefault(true);
  connect(search_, &QPushButton::clicked, this, [this] { lookup_.search(input_->text()); });
  return view;
}

QWidget* ReturnLookupDialog::saleView() {
  auto* view = new QWidget(this);
  auto* column = new QVBoxLayout(view);
  auto* box = new QFrame(view);
  // The rule is tied to this object's name because QLabel is itself a QFrame: a plain QFrame rule
  // would also give the labels inside the box the background and rounded corners.
  box->setObjectName(QStringLiteral("ticketBox"));
  box->setStyleSheet(QStringLiteral("QFrame#ticketBox { background: %1; border-radius: 10px; }")
                         .arg(AppColors::primaryContainer.name(QColor::HexArgb)));
  auto* boxRow = new QHBoxLayout(box);
  boxRow->addWidget(iconLabel(QStringLiteral("receipt"), AppColors::primary, 28, box));
  auto* texts = new QVBoxLayout;
  ticket_ = new QLabel(box);
  ticket_->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15pt;"));
  summary_ = new QLabel(box);
  texts->addWidget(ticket_);
  texts->addWidget(summary_);
  boxRow->addLayout(texts, 1);
  column->addWidget(box);
  column->addWidget(new QLabel(QStringLiteral("Sélectionnez les articles à retourner:"), view));
  // Created without a parent and handed to the scroll area; fillSale later reaches it through the
  // layout's parentWidget.
  auto* list = new QWidget;
  lines_ = new QVBoxLayout(list);
  lines_->setContentsMargins(0, 0, 0, 0);
  QScrollArea* lines = scrollingBody(list, view);
  lines->setMinimumHeight(260);
  column->addWidget(lines, 1);
  saleError_ = errorLine(view);
  column->addWidget(saleError_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* other = textButton(QStringLiteral("Autre ticket"), false, view);
  // Clearing the sale is enough to go back: render shows the search page whenever the lookup holds
  // no sale.
  connect(other, &QPushButton::clicked, &lookup_, &ReturnLookup::clearSale);
  buttons->addWidget(other);
  QPushButton* all = textButton(QStringLiteral("Tout retourner"), true, view);
  // Takes the items at the moment of the click, so it acts on the sale now loaded and not on the
  // one present when the button was built.
  connect(all, &QPushButton::clicked, this, [this] { lookup_.addReturns(lookup_.items()); });
  buttons->addWidget(all);
  column->addLayout(buttons);
  return view;
}

// Runs on each change of the lookup and sets everything from its state, so it can be called at any
// time once both pages exist.
void ReturnLookupDialog::render() {
  const bool loading = lookup_.isLoading();
  // Disabling the button also stops Enter, since a dialog does not click a disabled default
  // button; a second scan cannot start another search meanwhile.
  search_->setEnabled(!loading);
  search_->setText(loading ? QString() : QStringLiteral("Rechercher"));
  spinner_->setVisible(loading);
  // Both pages get the same error, as just one of them is visible; without an error the line hides
  // and takes no room.
  for (QLabel* error : {error_, saleError_}) {
    error->setText(lookup_.error().value_or(QString()));
    error->setVisible(lookup_.error().has_value());
  }
  if (lookup_.sale()) {
    // The page is filled before it is shown, so the previous sale's lines do not flash up.
    fillSale();
    views_->setCurrentIndex(1);
  } else {
    views_->setCurrentIndex(0);
  }
}

// Needs a loaded sale: the pointer is dereferenced unchecked, and render calls this only after
// testing it.
void ReturnLookupDialog::fillSale() {
  const Sale& sale = *lookup_.sale();
  ticket_->setText(QStringLiteral("Ticket #%1").arg(sale.ticketNumber));
  summary_->setText(QStringLiteral("Total: ") + formatWholeDinars(sale.total) + QStringLiteral(" — ") +
                    sale.soldAt.toLocalTime().toString(QStringLiteral("dd/MM HH:mm")));
  // Empties the layout down to its trailing stretch, which has no widget. The layout item can be
  // deleted at once, but the tile waits for the event loop: this may be running inside a click on
  // that tile's own button.
  while (QLayoutItem* old = lines_->takeAt(0)) {
    if (old->widget()) old->widget()->deleteLater();
    delete old;
  }
  for (const SaleItem& item : lookup_.items()) {
    // The item is captured by value, so the button keeps its line even if the lookup's list is
    // replaced.
    lines_->addWidget(lineTile(item, lines_->parentWidget(), [this, item] { lookup_.addReturns({item}); }));
  }
  // Pushes a short list to the top instead of spreading its tiles over the height.
  lines_->addStretch();
}

}  // namespace zivora::app
