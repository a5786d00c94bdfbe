/*
 * Shows the station's till and lets the cashier open it, close it, record cash movements and
 * reopen reports. Data flows one way: the controller loads, emits changed, and render() builds the
 * whole content anew from what the controller holds. The buttons open dialogs, and an opening or a
 * closing ends in another load(), which brings the new state back through the same path. The page
 * itself keeps no figures beyond the copies captured by its button handlers.
 */
#include "modules/cash_register/views/cash_register_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/cash_register/controllers/cash_register_controller.h"
#include "modules/cash_register/views/breakdown_view.h"
#include "modules/cash_register/views/close_dialog.h"
#include "modules/cash_register/views/movement_dialog.h"
#include "modules/cash_register/views/movement_row.h"
#include "modules/cash_register/views/open_cash_register_dialog.h"
#include "modules/cash_register/views/section_card.h"
#include "modules/cash_register/views/session_row.h"
#include "modules/cash_register/views/z_report_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/list_body.h"
#include "widgets/page_failures.h"

namespace zivora::app {

namespace {

constexpr int kContentWidth = 880;

const QString dot = QStringLiteral(" \u00B7 ");

QLabel* text(const QString& value, const QColor& color, int size, int weight, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setWordWrap(true);
  // The border and background are reset so that a style sheet set on a surrounding card does not
  // draw its frame again around the label.
  label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3; border: none; background: transparent;")
                           .arg(color.name())
                           .arg(size)
                           .arg(weight));
  return label;
}

QPushButton* button(const QString& label, const char* variant, QWidget* parent) {
  auto* result = new QPushButton(label, parent);
  // Without a variant the property stays unset, which leaves the button its default look.
  if (variant) result->setProperty("variant", QString::fromLatin1(variant));
  result->setAccessibleName(label);
  return result;
}

}  // namespace

// Members are initialized in the order the class declares them, so scroll_ must be declared before
// body_, which receives it. The constructor loads nothing; that waits for the first show.
CashRegisterPage::CashRegisterPage(CashRegisterService& cashRegister, DatabaseService& database,
                                   ZReportController::RawPrint printRaw, QWidget* parent)
    : QWidget(parent),
      database_(database),
      printRaw_(std::move(printRaw)),
      controller_(new CashRegisterController(cashRegister, database, this)),
      scroll_(new QScrollArea(this)),
      body_(new ListBody(nullptr, scroll_, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(body_);
  // Lets the content follow the viewport's width, which the word-wrapped labels need to break
  // their lines.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  connect(controller_, &CashRegisterController::changed, this, &CashRegisterPage::render);
  sayFailuresOf(*controller_, this);
}

void CashRegisterPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (loadedOnce_) return;
  // Set before the load and whatever its outcome: showing the page again neither repeats the load
  // nor retries one that failed.
  loadedOnce_ = true;
  controller_->load();
}

void CashRegisterPage::render() {
  // Until a load has ended well, the page knows neither whether the till is open nor its past.
  body_->showState(controller_->isLoading(), !controller_->hasLoaded(), controller_->loadError());
  // Returning here leaves the previous content in the scroll area, untouched, until a finished
  // load replaces it.
  if (controller_->isLoading() || !controller_->hasLoaded()) return;
  // Created without a parent because setWidget() at the end takes ownership.
  auto* content = new QWidget;
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(24, 24, 24, 24);
  auto* column = new QWidget(content);
  column->setMaximumWidth(kContentWidth);
  centring->addWidget(column);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  // A summary is there only while the station has an open session; its absence is what selects the
  // card that offers the opening.
  if (const std::optional<CashSummary>& summary = controller_->summary()) {
    layout->addWidget(sessionBand(*summary, column));
    auto* breakdown = new SectionCard(QStringLiteral("Calcul des espèces attendues"), column);
    breakdown->body()->addWidget(new BreakdownView(*summary, breakdown));
    layout->addWidget(breakdown);
    layout->addWidget(movementsSection(*summary, column));
  } else {
    layout->addWidget(closedCard(column));
  }
  // A single connected station gets no section, as there would be no other one to tell it from.
  if (controller_->connectedStations().size() > 1) layout->addWidget(connectedSection(column));
  // The section is skipped when there are no other tills, which is why it can pass an empty text
  // for that case. The previous closings below keep their section and say that there are none.
  if (!controller_->otherTills().empty()) {
    layout->addWidget(
        sessionsSection(QStringLiteral("Autres caisses ouvertes"), controller_->otherTills(), {}, column));
  }
  layout->addWidget(sessionsSection(QStringLiteral("Clôtures précédentes"), controller_->closedSessions(),
                                    QStringLiteral("Aucune clôture pour l’instant."), column));
  layout->addStretch();
  // Deletes the content set before, with its cards, rows and connections. Nothing may therefore
  // hold a pointer to a row across a render, and the dialogs are children of the page, not of the
  // content.
  scroll_->setWidget(content);
}

QWidget* CashRegisterPage::closedCard(QWidget* parent) const {
  auto* card = new SectionCard(controller_->station() + QStringLiteral(" est fermée"), parent);
  card->body()->addWidget(text(QStringLiteral("Ouvrez-la avec le fond de caisse pour commencer à vendre."),
                               AppColors::secondaryText, 13, 400, card));
  auto* open = button(QStringLiteral("Ouvrir la caisse"), nullptr, card);
  open->setIcon(AppIcon::icon(QStringLiteral("lock_open"), Qt::white, 18));
  // The alignment keeps the button at its own width instead of stretching it across the card.
  card->body()->addWidget(open, 0, Qt::AlignLeading);
  connect(open, &QPushButton::clicked, this, &CashRegisterPage::openSession);
  return card;
}

QWidget* CashRegisterPage::sessionBand(const CashSummary& summary, QWidget* parent) {
  const CashSession& session = summary.session;
  auto* band = new QFrame(parent);
  band->setProperty("card", true);
  auto* layout = new QHBoxLayout(band);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(16);
  auto* figures = new QVBoxLayout;
  figures->setSpacing(4);
  figures->addWidget(text(isolated(session.station) + QStringLiteral(" \u00B7 session n\u00B0 ") +
                              QString::number(session.number) + dot + isolated(session.openedBy.value_or(QString())),
                          AppColors::secondaryText, 13, 600, band));
  figures->addWidget(text(formatDinars(summary.expected()), AppColors::primary, 30, 800, band));
  figures->addWidget(text(QStringLiteral("Espèces attendues dans le tiroir"), AppColors::text, 13, 500, band));
  QString since = QStringLiteral("Depuis ") + formatDayTime(session.openedAt);
  if (session.openedBy) since += dot + *session.openedBy;
  figures->addWidget(text(since, AppColors::secondaryText, 12, 400, band));
  layout->addLayout(figures, 1);
  auto* actions = new QVBoxLayout;
  actions->setSpacing(8);
  auto* close = button(QStringLiteral("Clôturer la caisse"), nullptr, band);
  close->setIcon(AppIcon::icon(QStringLiteral("lock"), Qt::white, 18));
  actions->addWidget(close);
  auto* moves = new QHBoxLayout;
  auto* in = button(QStringLiteral("Entrée"), "outlined", band);
  in->setIcon(AppIcon::icon(QStringLiteral("south_west"), AppColors::success, 18));
  auto* out = button(QStringLiteral("Sortie"), "outlined", band);
  out->setIcon(AppIcon::icon(QStringLiteral("north_east"), AppColors::error, 18));
  moves->addWidget(in);
  moves->addWidget(out);
  actions->addLayout(moves);
  layout->addLayout(actions);
  // The summary is captured by copy: the reference leads into the controller, whose figures a
  // later load may replace while this button still exists. The closing dialog thus starts from the
  // figures shown in this band.
  connect(close, &QPushButton::clicked, this, [this, summary] { closeSession(summary); });
  // "in" and "out" are the exact type strings that CashSummary::cashIn() and cashOut() compare
  // with; a movement of any other type would count in neither.
  connect(in, &QPushButton::clicked, this, [this] { recordMovement(QStringLiteral("in")); });
  connect(out, &QPushButton::clicked, this, [this] { recordMovement(QStringLiteral("out")); });
  return band;
}

QWidget* CashRegisterPage::movementsSection(const CashSummary& summary, QWidget* parent) {
  auto* section = new SectionCard(QStringLiteral("Entrées et sorties d’espèces"), parent);
  if (summary.movements.empty()) {
    section->body()->addWidget(text(QStringLiteral("Aucun mouvement manuel."), AppColors::secondaryText, 13, 400, section));
  }
  // The rows keep the order of the summary, which the reader sorts by creation time, oldest first.
  for (const CashMovement& movement : summary.movements) {
    auto* row = new MovementRow(movement, section);
    // The request goes straight to the controller, and this page removes no row itself: the list
    // changes only when a render rebuilds it.
    connect(row, &MovementRow::deleteRequested, controller_, &CashRegisterController::deleteMovement);
    section->body()->addWidget(row);
  }
  return section;
}

QWidget* CashRegisterPage::connectedSection(QWidget* parent) const {
  const QStringList& stations = controller_->connectedStations();
  auto* section =
      new SectionCard(QStringLiteral("Postes connectés à la base (%1)").arg(stations.size()), parent);
  auto* chips = new QHBoxLayout;
  const QString own = controller_->station();
  for (const QString& station : stations) {
    // The own station is recognized by its name alone, so the mark depends on the controller
    // giving the same spelling in both places.
    auto* chip = new QLabel(station == own ? station + QStringLiteral(" (ce poste)") : station, section);
    chip->setProperty("chip", true);
    chips->addWidget(chip);
  }
  chips->addStretch();
  section->body()->addLayout(chips);
  return section;
}

// Serves both the open tills of other stations and the past closings; `whenNone` is shown only
// when the list is empty.
QWidget* CashRegisterPage::sessionsSection(const QString& title, const std::vector<CashSession>& sessions,
                                           const QString& whenNone, QWidget* parent) {
  auto* section = new SectionCard(title, parent);
  if (sessions.empty()) section->body()->addWidget(text(whenNone, AppColors::secondaryText, 13, 400, section));
  for (const CashSession& session : sessions) {
    auto* row = new SessionRow(session, section);
    // Counted afresh, an open session up to now.
    connect(row, &SessionRow::reportRequested, this, [this](const CashSession& s) {
      // The report opens from the callback, once the summary is there, not directly on the click.
      controller_->summaryOf(s, this, [this](const CashSummary& summary) { showReport(summary); });
    });
    section->body()->addWidget(row);
  }
  return section;
}

void CashRegisterPage::openSession() {
  // The callback reloads the page, since the new session reaches it only through the controller.
  OpenCashRegisterDialog::showFor(this, *controller_, [this] { controller_->load(); });
}

void CashRegisterPage::closeSession(const CashSummary& summary) {
  // Parented to the page so that a render behind the open dialog does not delete it along with the
  // old content.
  auto* dialog = new CloseDialog(*controller_, summary, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &CloseDialog::sessionClosed, this, [this](const CashSummary& closed) {
    controller_->load();
    // The report uses the summary handed over by the closing, not the page's own, which the load
    // is replacing. If the user has left the page meanwhile, no report pops up over another one.
    if (isVisible()) showReport(closed);
  });
  // open() returns at once, so the dialog must live on the heap and delete itself when closed.
  dialog->open();
}

void CashRegisterPage::recordMovement(const QString& type) {
  auto* dialog = new MovementDialog(type, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &MovementDialog::submitted, this, [this, dialog] {
    // Blocks a second submission while the first is under way; the callback enables the dialog
    // again whatever the outcome.
    dialog->setEnabled(false);
    // The movement is stored under the id the dialog supplies, so a retry after an unknown outcome
    // is looked up by that id rather than written twice.
    controller_->addMovement(dialog->movementId(), dialog->type(), dialog->reasonText(), dialog->amountText(), dialog,
                             [this, dialog](bool stored) {
                               dialog->setEnabled(true);
                               if (stored) {
                                 // Accepting closes the dialog and thereby deletes it, so nothing
                                 // may use it afterwards; hence the return that follows.
                                 dialog->accept();
                                 return;
                               }
                               // A movement not stored leaves the dialog open with what was typed,
                               // and tells it whether the outcome of this id is still being
                               // checked.
                               dialog->setChecking(controller_->isChecking(dialog->movementId()));
                             });
  });
  // Refused because another till closed the session: the opening is asked over what was typed.
  connect(controller_, &CashRegisterController::cashSessionClosed, dialog,
          [this, dialog] { OpenCashRegisterDialog::showAgainFor(dialog, *controller_, [this] { controller_->load(); }); });
  dialog->open();
}

// Serves a closing just made as well as the listed sessions, and counts nothing itself: the caller
// brings the finished figures.
void CashRegisterPage::showReport(const CashSummary& summary) {
  auto* dialog = new ZReportDialog(summary, database_, printRaw_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

}  // namespace zivora::app
