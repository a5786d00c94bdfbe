/*
 * Shows the open bills held by the FloorBoard and lets the cashier pick one or cancel it. The
 * constructor builds a stack of three pages (spinner, empty message, list) and asks the board to
 * load; from then on each `changed` signal runs render(), which picks the page and rebuilds the
 * rows. A tap on a row stores the bill in chosen_ and accepts the dialog. Cancelling goes to the
 * board after a confirmation, and the list is redrawn only when the board announces a change.
 */
#include "modules/pos/views/open_tabs_dialog.h"

#include <QScrollArea>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/pos/controllers/elapsed_time.h"
#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/controllers/pos_session.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

const QString kTitle = QStringLiteral("Notes ouvertes");

QString lineOf(const TabView& tab) {
  QString line = QStringLiteral("%1 article(s) · ouverte depuis ").arg(tab.items.size()) +
                 ElapsedTime::since(tab.tab.openedAt, QDateTime::currentDateTime());
  if (tab.tab.openedBy && !tab.tab.openedBy->isEmpty()) line += QStringLiteral(" · ") + isolated(*tab.tab.openedBy);
  return line;
}

}  // namespace

OpenTabsDialog::OpenTabsDialog(FloorBoard& board, QWidget* parent) : QDialog(parent), board_(board) {
  setWindowTitle(kTitle);
  setMinimumSize(520, 420);
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  title_ = dialogTitle(kTitle, this);
  header->addWidget(title_, 1);
  QToolButton* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), this));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  layout->addLayout(header);
  states_ = new QStackedWidget(this);
  // The order of the addWidget() calls matters, as render() selects pages by number: 0 spinner, 1
  // empty message, 2 list. The first page added is the current one, so the spinner shows without a
  // call to render().
  states_->addWidget(new BusySpinner(32, 3, AppColors::primary));
  auto* none = new QLabel(QStringLiteral("Aucune note ouverte"));
  none->setAlignment(Qt::AlignCenter);
  states_->addWidget(none);
  list_ = new QWidget;
  new QVBoxLayout(list_);
  states_->addWidget(scrollingBody(list_, this));
  layout->addWidget(states_, 1);
  // Connected before load(), so that a change announced during the load itself is not missed.
  connect(&board_, &FloorBoard::changed, this, &OpenTabsDialog::render);
  board_.load();
}

void OpenTabsDialog::render() {
  if (!board_.isLoaded()) {
    title_->setText(kTitle);
    states_->setCurrentIndex(0);
    return;
  }
  // Set before the empty check, so an empty board reads "(0)" while three bills read "(3)".
  title_->setText(kTitle + QStringLiteral(" (%1)").arg(board_.openTabs().size()));
  if (board_.openTabs().empty()) {
    states_->setCurrentIndex(1);
    return;
  }
  // Rows are rebuilt from scratch. The widgets go first, then the loop clears what the layout
  // still holds, such as the stretch from the last pass; without that, stretches would pile up
  // above the new rows.
  qDeleteAll(list_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  auto* entries = static_cast<QVBoxLayout*>(list_->layout());
  while (QLayoutItem* old = entries->takeAt(0)) delete old;
  for (const TabView& tab : board_.openTabs()) entries->addWidget(entry(tab));
  entries->addStretch();
  states_->setCurrentIndex(2);
}

// The whole row is one button with labels laid over it and a second button inside for cancelling.
QWidget* OpenTabsDialog::entry(const TabView& tab) {
  auto* row = new QPushButton(list_);
  row->setProperty("variant", "outlined");
  row->setAccessibleName(tab.title());
  row->setMinimumHeight(56);
  auto* line = new QHBoxLayout(row);
  const bool takeaway = tab.tab.consumptionType == PosSession::takeaway;
  auto* icon = new QLabel(row);
  icon->setPixmap(AppIcon::pixmap(takeaway ? QStringLiteral("receipt_long") : QStringLiteral("table_restaurant_outlined"),
                                  AppColors::primary, 24, devicePixelRatioF()));
  line->addWidget(icon);
  QWidget* texts = rowText(tab.title(), lineOf(tab), row);
  line->addWidget(texts, 1);
  auto* total = new QLabel(formatWholeDinars(tab.total()), row);
  total->setStyleSheet(QStringLiteral("font-weight: 700;"));
  line->addWidget(total);
  // Clicks on the icon and texts must fall through to the row button beneath. The cancel button is
  // left out of this list so that it keeps its own clicks.
  for (QWidget* passive : {static_cast<QWidget*>(icon), texts, static_cast<QWidget*>(total)}) {
    passive->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QToolButton* cancel = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Annuler la note"), row);
  // Both handlers hold a copy of the bill, as the reference into the board's list may not outlive
  // a reload.
  connect(cancel, &QToolButton::clicked, this, [this, tab] { confirmCancel(tab); });
  line->addWidget(cancel);
  connect(row, &QPushButton::clicked, this, [this, tab] {
    // Stored before accept(), so chosen() is already filled when the dialog reports its result.
    chosen_ = tab;
    accept();
  });
  return row;
}

// Returns at once: open() does not wait for the answer, so the cancellation runs later from the
// button's handler, on a copy of the bill. The other answer is connected to nothing here, and the
// box deletes itself on closing.
void OpenTabsDialog::confirmCancel(const TabView& tab) {
  const QString asked = QStringLiteral("Annuler cette note ?");
  auto* question = new QMessageBox(QMessageBox::Question, asked, asked, QMessageBox::NoButton, this);
  question->setInformativeText(isolated(tab.title()) + QStringLiteral(" · ") + formatWholeDinars(tab.total()) +
                               QStringLiteral(". Rien ne sera encaissé."));
  question->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* yes = addAnswers(*question, QStringLiteral("Non"), QStringLiteral("Annuler la note"), ActionLook::Destructive);
  connect(yes, &QPushButton::clicked, this, [this, tab] { board_.cancel(tab); });
  question->open();
}

}  // namespace zivora::app
