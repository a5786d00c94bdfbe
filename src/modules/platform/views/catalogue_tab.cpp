/*
 * Shows which till products are not yet on the platform, lets the user match each till category
 * with a platform category, and sends the products. render() picks one of three faces: an error
 * with a retry, a spinner, or the plan. The plan face is built by showPlan(); while it stays up,
 * later signals only run showState(), which writes choices, progress and report into the existing
 * widgets. The controller holds the state, and picks_ follows the order of the plan's choices.
 */
#include "modules/platform/views/catalogue_tab.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QPushButton>
#include <algorithm>

#include "config/app_colors.h"
#include "core/utils/left_to_right.h"
#include "modules/platform/controllers/online_catalogue_controller.h"
#include "modules/platform/views/platform_locked.h"
#include "modules/pos/views/till_parts.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/scrolling_body.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

constexpr int kTextPoints = 11;

QFrame* catalogueCard(QWidget* parent, QBoxLayout::Direction direction) {
  auto* card = new QFrame(parent);
  card->setProperty("card", true);
  auto* layout = new QBoxLayout(direction, card);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(10);
  return card;
}

QLabel* wrapped(QLabel* label) {
  label->setWordWrap(true);
  return label;
}

// The order of the tests matters: unsent products come first, then a till that has products but
// none left to send, then an empty till. With 3 products to send and 40 in the till, the first
// text is used.
QString summaryOf(const CataloguePlan& plan) {
  if (!plan.products.empty()) {
    return QString::number(plan.products.size()) +
           QStringLiteral(" produit(s) de la caisse ne sont pas encore sur Zivora. Choisissez la catégorie Zivora de "
                          "chacune de vos catégories, puis envoyez.");
  }
  if (plan.tillProducts > 0) {
    return QStringLiteral(
        "Tous vos produits sont sur Zivora : la caisse et la boutique en ligne partagent le même catalogue.");
  }
  return QStringLiteral("Aucun produit dans la caisse pour l’instant. Ajoutez vos produits dans « Produits » : ils "
                        "seront proposés ici pour votre boutique en ligne Zivora.");
}

}  // namespace

CatalogueTab::CatalogueTab(OnlineCatalogueController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  connect(&controller_, &OnlineCatalogueController::changed, this, &CatalogueTab::render);
  render();
  controller_.load();
}

void CatalogueTab::render() {
  // The plan face is kept as long as the controller holds a plan, so the scroll position and the
  // focus survive progress updates. The test comes before error and loading, which therefore do
  // not replace a plan already shown.
  if (controller_.plan() && planShown_) {
    showState();
    return;
  }
  // The button that asked for this render may belong to the face it replaces: that face goes once the click is over.
  if (shown_) {
    shown_->hide();
    shown_->deleteLater();
  }
  planShown_ = false;
  // These pointers belong to the face being replaced and must be dropped before it is deleted.
  picks_.clear();
  if (controller_.error()) {
    shown_ = new PlatformLocked(QStringLiteral("cloud_off"), QStringLiteral("Catalogue indisponible"),
                                *controller_.error(), [this] { controller_.load(); }, this);
  } else if (controller_.loading()) {
    shown_ = new QWidget(this);
    auto* centred = new QVBoxLayout(shown_);
    centred->addWidget(new BusySpinner(32, 3, AppColors::primary, shown_), 0, Qt::AlignCenter);
  } else {
    // Reached with neither an error nor a load under way. showPlan() and showState() dereference
    // the plan, so the controller must hold one in that state, including at the first render,
    // before load() is called.
    showPlan();
    planShown_ = true;
    showState();
  }
  layout()->addWidget(shown_);
}

void CatalogueTab::showPlan() {
  const CataloguePlan& plan = *controller_.plan();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  auto* summary = catalogueCard(content, QBoxLayout::LeftToRight);
  summary->layout()->addWidget(
      iconLabel(plan.products.empty() ? QStringLiteral("cloud_done") : QStringLiteral("cloud_upload"),
                AppColors::primary, 40, summary));
  summary->layout()->addWidget(
      wrapped(tillText(summaryOf(plan), kTextPoints, QFont::Normal, AppColors::text, summary)));
  static_cast<QBoxLayout*>(summary->layout())->setStretch(1, 1);
  column->addWidget(summary);

  // Cleared because the old widgets go with the former face. They stay null when there is nothing
  // to send, and showState() takes a null progress_ as the sign that there is no mapping card.
  progress_ = nullptr;
  progressText_ = nullptr;
  send_ = nullptr;
  if (!plan.products.empty()) column->addWidget(mappingCard(content));

  report_ = catalogueCard(content, QBoxLayout::TopToBottom);
  reportLines_ = static_cast<QBoxLayout*>(report_->layout());
  column->addWidget(report_);
  column->addStretch(1);
  shown_ = scrollingBody(content, this);
}

QWidget* CatalogueTab::mappingCard(QWidget* parent) {
  const CataloguePlan& plan = *controller_.plan();
  auto* card = catalogueCard(parent, QBoxLayout::TopToBottom);
  auto* layout = static_cast<QBoxLayout*>(card->layout());
  layout->addWidget(tillText(QStringLiteral("Correspondance des catégories"), kTextPoints + 2, QFont::Bold,
                             AppColors::text, card));
  layout->addWidget(wrapped(tillText(QStringLiteral("Votre catégorie devient une sous-catégorie de votre boutique Zivora, "
                                                    "rangée dans la catégorie principale choisie."),
                                     kTextPoints, QFont::Normal, AppColors::secondaryText, card)));
  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(12);
  // Column 3 holds nothing; it absorbs the spare width, so the three used columns stay together at
  // the leading side.
  rows->setColumnStretch(3, 1);
  const QString arrow = AppIcon::along(QStringLiteral("arrow_forward"), QGuiApplication::layoutDirection());
  for (std::size_t index = 0; index < plan.choices.size(); ++index) {
    const CategoryChoice& choice = plan.choices[index];
    // A category Boissons with 12 products reads "Boissons (12)". For "Thé & café" the label needs
    // "&&" to show one ampersand, while the accessible name takes the caption as it is.
    const QString caption = (choice.name.isEmpty() ? QStringLiteral("Sans catégorie") : isolated(choice.name)) +
                            QStringLiteral(" (") + QString::number(choice.count) + QLatin1Char(')');
    // A label with a buddy reads "&" as its shortcut mark.
    auto* name = tillText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")), kTextPoints,
                          QFont::DemiBold, AppColors::text, card);
    auto* pick = new QComboBox(card);
    pick->setMinimumWidth(280);
    pick->setAccessibleName(caption);
    name->setBuddy(pick);
    for (const Category& category : plan.categories) pick->addItem(category.name, category.id);
    // `activated` fires only for the user's own choice, so the setCurrentIndex() calls in
    // showState() do not come back as choices. The index is the position in plan.choices, which
    // choose() receives along with the id of the platform category.
    connect(pick, &QComboBox::activated, this,
            [this, index, pick](int at) { controller_.choose(index, pick->itemData(at).toString()); });
    const int row = int(index);
    rows->addWidget(name, row, 0);
    rows->addWidget(iconLabel(arrow, AppColors::mutedText, 20, card), row, 1);
    rows->addWidget(pick, row, 2);
    picks_.push_back(pick);
  }
  layout->addLayout(rows);

  auto* progressRow = new QHBoxLayout;
  progress_ = new QProgressBar(card);
  progress_->setTextVisible(false);
  progressText_ = tillText(QString(), kTextPoints, QFont::Normal, AppColors::secondaryText, card);
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(progressText_);
  layout->addLayout(progressRow);

  send_ = new QPushButton(AppIcon::icon(QStringLiteral("upload"), Qt::white, 18),
                          QStringLiteral("Envoyer ") + QString::number(plan.products.size()) +
                              QStringLiteral(" produit(s) vers Zivora"),
                          card);
  send_->setAccessibleName(send_->text());
  connect(send_, &QPushButton::clicked, this, [this] { controller_.push(); });
  layout->addWidget(send_, 0, Qt::AlignLeading);
  return card;
}

void CatalogueTab::showState() {
  const CataloguePlan& plan = *controller_.plan();
  for (std::size_t index = 0; index < picks_.size() && index < plan.choices.size(); ++index) {
    const std::optional<QString>& chosen = plan.choices[index].categoryId;
    // A choice without a category, or with an id that the list lacks, gives -1: the box then shows
    // nothing selected.
    picks_[index]->setCurrentIndex(chosen ? picks_[index]->findData(*chosen) : -1);
  }
  if (progress_) {
    const std::optional<std::pair<int, int>>& running = controller_.progress();
    progress_->setVisible(running.has_value());
    progressText_->setVisible(running.has_value());
    if (running) {
      // A range of 0 to 0 would turn the bar into an endless busy indicator, so a total of 0
      // becomes 1. At 3 of 40 the bar runs from 0 to 40, stands at 3, and the text reads "3 / 40".
      progress_->setRange(0, std::max(running->second, 1));
      progress_->setValue(running->first);
      progressText_->setText(QString::number(running->first) + QStringLiteral(" / ") + QString::number(running->second));
    }
    send_->setEnabled(controller_.canPush());
  }
  // takeAt() detaches the item but deletes neither it nor its label, so both are deleted here. The
  // lines are rebuilt at each call, and without this step they would pile up.
  while (QLayoutItem* line = reportLines_->takeAt(0)) {
    delete line->widget();
    delete line;
  }
  if (const std::optional<PushReport>& report = controller_.report()) {
    reportLines_->addWidget(tillText(QString::number(report->pushed) + QStringLiteral(" produit(s) envoyé(s)."),
                                     kTextPoints, QFont::DemiBold, AppColors::success, report_));
    for (const QString& error : report->errors) {
      reportLines_->addWidget(wrapped(tillText(error, kTextPoints, QFont::Normal, AppColors::error, report_)));
    }
  }
  if (const std::optional<QString>& failure = controller_.pushFailure()) {
    reportLines_->addWidget(wrapped(tillText(QStringLiteral("Envoi interrompu : ") + *failure, kTextPoints,
                                             QFont::DemiBold, AppColors::error, report_)));
  }
  // With no report and no failure the card would be an empty frame, so it is hidden.
  report_->setVisible(reportLines_->count() > 0);
}

}  // namespace zivora::app
