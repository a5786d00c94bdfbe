/*
 * Shows review statistics above the filter chips and one card per review below them, read from the
 * controller at each redraw. The chips, the refresh button, a pull on the scroll area, "Voir plus"
 * and the card actions call the controller, and its `changed` signal leads back to render(). That
 * method replaces the statistics and the list but keeps the chips row. It relies on the order the
 * constructor sets up: the chips row, then a stretch that stays last.
 */
#include "modules/platform/views/reviews_tab.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateTime>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <cmath>

#include "config/app_colors.h"
#include "modules/platform/controllers/reviews_controller.h"
#include "modules/platform/views/filter_row.h"
#include "modules/platform/views/platform_notice.h"
#include "modules/platform/views/review_stars.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/confirm_box.h"
#include "widgets/named_buttons.h"
#include "widgets/pull_to_refresh.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

namespace {

QLabel* coloured(const QString& text, const QColor& colour, QWidget* parent, bool bold = false) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// The thresholds apply to the unrounded rating, from the top down: 4 is success, 3.9 is still
// warning although its card shows a rounded 4, and 2.9 is error. No rating is muted.
QColor scoreColour(std::optional<double> rating) {
  if (!rating) return AppColors::mutedText;
  if (*rating >= 4) return AppColors::success;
  if (*rating >= 3) return AppColors::warning;
  return AppColors::error;
}

QString oneDecimal(double value) { return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

ReviewsTab::ReviewsTab(ReviewsController& controller, Clock now, QWidget* parent)
    : QWidget(parent), controller_(controller), now_(std::move(now)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* column = new QWidget(this);
  content_ = new QVBoxLayout(column);
  content_->setContentsMargins(16, 16, 16, 16);
  content_->setSpacing(12);
  QScrollArea* scroll = scrollingBody(column, this);
  outer->addWidget(scroll);
  connect(new PullToRefresh(scroll), &PullToRefresh::pulled, this, [this] { controller_.load(); });

  const FilterRow filters = filterRow({QStringLiteral("Tous"), QStringLiteral("En attente"), QStringLiteral("Publiés"),
                                       QStringLiteral("Refusés"), QStringLiteral("Via ticket QR")},
                                      column);
  chips_ = filters.chips;
  working_ = new BusySpinner(18, 2, AppColors::primary, column);
  // The refresh button is at index 1, after the scrolling chips, so the spinner takes that place
  // and pushes the button to 2.
  filters.layout->insertWidget(filters.layout->indexOf(filters.refresh), working_);
  content_->addLayout(filters.layout);
  // Takes up the spare height so that a short list stays at the top; render() inserts the list
  // just before it.
  content_->addStretch(1);

  // The id indexes the controller's `filters`, so the five labels must keep that array's order.
  // Moving "En attente" would also break render(), which relabels button 1.
  connect(chips_, &QButtonGroup::idClicked, this,
          [this](int id) { controller_.setFilter(QString::fromLatin1(ReviewsController::filters[size_t(id)])); });
  connect(filters.refresh, &QToolButton::clicked, this, [this] { controller_.load(); });
  connect(&controller_, &ReviewsController::changed, this, &ReviewsTab::render);
  connect(&controller_, &ReviewsController::refused, this,
          [](const QString& message) { showInfo(QStringLiteral("Avis"), message); });
  render();
  controller_.load();
}

// Redraws everything that depends on the controller; safe to repeat, since it first clears what
// the previous call made.
void ReviewsTab::render() {
  const std::optional<ReviewStats>& stats = controller_.stats();
  QString pending = QStringLiteral("En attente");
  // The count is added only above zero: 3 pending gives "En attente · 3", while 0 or no statistics
  // gives the bare label.
  if (stats && stats->pending > 0) pending += QStringLiteral(" · ") + QString::number(stats->pending);
  chips_->button(1)->setText(pending);
  // filterRow() copied the accessible name from the first text, so it has to be renewed with each
  // new label.
  chips_->button(1)->setAccessibleName(pending);
  working_->setVisible(controller_.loading());

  // The overview above the chips, the reviews below them: both are made anew.
  if (body_) {
    // Deletion is deferred because a button in this list may be the one whose click caused the
    // redraw.
    body_->hide();
    body_->deleteLater();
  }
  // Item 0 is a widget only when statistics were drawn; otherwise it is the chips row, a layout,
  // whose widget() is null, and it must stay. The item is taken out now rather than at the
  // deferred deletion, so that the next render finds either the new statistics or the chips row at
  // index 0. takeAt() gives up ownership of the item, hence the delete.
  if (QLayoutItem* first = content_->itemAt(0); first && first->widget()) {
    first->widget()->hide();
    first->widget()->deleteLater();
    delete content_->takeAt(0);
  }
  if (stats) content_->insertWidget(0, overview(this));

  // The tab is the parent only for a moment: inserting the body into the layout below moves it to
  // the scrolled column.
  body_ = new QWidget(this);
  auto* list = new QVBoxLayout(body_);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(8);
  // Only an empty list gives way to a spinner or a notice. Reviews already held stay in view
  // during a load, with the small spinner beside the chips as the sign of work.
  if (controller_.reviews().empty()) {
    if (controller_.loading()) {
      list->addWidget(new BusySpinner(32, 3, AppColors::primary, body_), 0, Qt::AlignCenter);
    } else {
      list->addWidget(new PlatformNotice(QStringLiteral("star_border"), QStringLiteral("Aucun avis pour ce filtre."), body_));
    }
  } else {
    for (const QJsonObject& review : controller_.reviews()) list->addWidget(reviewCard(review, body_));
    if (controller_.morePages()) {
      auto* more = new QPushButton(AppIcon::icon(QStringLiteral("arrow_downward"), AppColors::primary, 18),
                                   QStringLiteral("Voir plus"), body_);
      more->setProperty("variant", QStringLiteral("outlined"));
      more->setAccessibleName(more->text());
      // Disabled during a load, so that a second click cannot ask for more while the first request
      // runs.
      more->setEnabled(!controller_.loading());
      connect(more, &QPushButton::clicked, this, [this] { controller_.load(true); });
      list->addWidget(more, 0, Qt::AlignCenter);
    }
  }
  // The last item is the stretch, so count() - 1 puts the list right before it. An old body still
  // waiting for deletion does not upset this, as it lies before the stretch too.
  content_->insertWidget(content_->count() - 1, body_);
}

// Builds the banner and the four counters. The statistics must be present, since they are
// dereferenced unchecked; render() tests them before the call.
QWidget* ReviewsTab::overview(QWidget* parent) const {
  const ReviewStats& stats = *controller_.stats();
  auto* panel = new QWidget(parent);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* banner = new QFrame(panel);
  banner->setObjectName(QStringLiteral("reviewsBanner"));
  // The object name limits the gradient to the banner itself, while the QLabel rule turns the
  // labels inside it white.
  banner->setStyleSheet(QStringLiteral("QFrame#reviewsBanner { border-radius: 16px; background: qlineargradient(x1:0, "
                                       "y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); } QLabel { color: white; }")
                            .arg(AppColors::primary.name(), AppColors::accent.name()));
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(20, 16, 20, 16);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Note moyenne (avis publiés)"), banner));
  // Without an average the text is "— / 5" and the stars below are drawn for 0.
  auto* average = new QLabel((stats.average ? oneDecimal(*stats.average) : QStringLiteral("—")) + QStringLiteral(" / 5"),
                             banner);
  QFont large = average->font();
  large.setPointSizeF(large.pointSizeF() * 2);
  large.setBold(true);
  average->setFont(large);
  left->addWidget(average);
  left->addWidget(new ReviewStars(stats.average.value_or(0), 22, banner), 0, Qt::AlignLeading);
  QString recent = stats.last30DaysCount == 0 ? QStringLiteral("Aucun avis ces 30 derniers jours")
                                              : QString::number(stats.last30DaysCount) + QStringLiteral(" avis ces 30 jours");
  // Twelve recent reviews averaging 4.5 read "12 avis ces 30 jours · moyenne 4,5"; the average is
  // left out when there is none.
  if (stats.last30DaysCount > 0 && stats.last30DaysAverage) {
    recent += QStringLiteral(" · moyenne ") + oneDecimal(*stats.last30DaysAverage);
  }
  left->addWidget(new QLabel(recent, banner));
  bannerRow->addLayout(left, 1);
  auto* bars = new QVBoxLayout;
  const std::array<double, 5> shares = ReviewsController::shares(stats.distribution);
  // Runs from 5 down to 1 so that the best rating is on top; both arrays start with rating 1,
  // hence the index rating - 1.
  for (int rating = 5; rating >= 1; --rating) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::number(rating) + QStringLiteral("★"), banner));
    auto* bar = new QProgressBar(banner);
    bar->setRange(0, 1000);
    // The bar counts in thousandths, finer than whole percents: a share of 0.375 becomes 375.
    bar->setValue(int(std::lround(shares[size_t(rating - 1)] * 1000)));
    bar->setTextVisible(false);
    bar->setFixedSize(180, 8);
    // On the gradient: the share in white over a faint white track, so that an empty bar reads empty.
    QColor track(Qt::white);
    track.setAlphaF(0.25);
    // HexArgb carries the track's alpha into the style sheet; the plain name() would drop it and
    // make the track as white as the bar.
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                                      " QProgressBar::chunk { background: white; border-radius: 4px; }")
                           .arg(track.name(QColor::HexArgb)));
    row->addWidget(bar);
    row->addWidget(new QLabel(QString::number(stats.distribution[size_t(rating - 1)]), banner));
    bars->addLayout(row);
  }
  bannerRow->addLayout(bars);
  layout->addWidget(banner);

  auto* counters = new QHBoxLayout;
  const struct {
    int count;
    const char* label;
    QColor colour;
    const char* icon;
  } figures[] = {{stats.total, "Avis reçus", AppColors::primary, "forum"},
                 {stats.pending, "En attente", AppColors::warning, "hourglass_empty"},
                 {stats.approved, "Publiés", AppColors::success, "check_circle"},
                 {stats.rejected, "Refusés", AppColors::error, "block"}};
  // The labels hold accented letters and are read as UTF-8; the icon names are plain ASCII, for
  // which Latin-1 is enough.
  for (const auto& figure : figures) {
    auto* card = new QFrame(panel);
    card->setProperty("card", true);
    auto* row = new QHBoxLayout(card);
    row->addWidget(tintedIconLabel(QString::fromLatin1(figure.icon), figure.colour, 18, 26, 8, card));
    auto* texts = new QVBoxLayout;
    texts->addWidget(coloured(QString::number(figure.count), AppColors::text, card, true));
    texts->addWidget(coloured(QString::fromUtf8(figure.label), AppColors::secondaryText, card));
    row->addLayout(texts, 1);
    counters->addWidget(card, 1);
  }
  layout->addLayout(counters);
  return panel;
}

// Builds one card straight from the review's JSON, with a fallback for each field that is absent
// or of the wrong type. The action handlers keep their own copy of the review, as they run after
// the reference may have gone.
QWidget* ReviewsTab::reviewCard(const QJsonObject& review, QWidget* parent) {
  // A status that is absent or not a string counts as pending.
  const QString status = review.value(QLatin1String("status")).toString(QStringLiteral("pending"));
  const QJsonValue note = review.value(QLatin1String("note"));
  const std::optional<double> rating = note.isDouble() ? std::optional<double>(note.toDouble()) : std::nullopt;
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("reviewCard"));
  // A pending review stands out by a half-transparent warning border; the others get the ordinary
  // one.
  QColor edge = status == QLatin1String("pending") ? AppColors::warning : AppColors::border;
  if (status == QLatin1String("pending")) edge.setAlphaF(0.5);
  card->setStyleSheet(QStringLiteral("QFrame#reviewCard { background: white; border: 1px solid %1; border-radius: 16px; }")
                          .arg(edge.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 12, 8, 12);

  const QColor colour = scoreColour(rating);
  // Rounds halves up to a whole score: 3.5 shows 4 and 3.4 shows 3. The stars beside it get the
  // unrounded rating.
  auto* score = coloured(rating ? QString::number(std::floor(*rating + 0.5)) : QStringLiteral("—"), colour, card, true);
  score->setFixedSize(52, 52);
  score->setAlignment(Qt::AlignCenter);
  QColor tint = colour;
  tint.setAlphaF(0.12);
  score->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(tint.name(QColor::HexArgb)));
  row->addWidget(score, 0, Qt::AlignTop);

  auto* middle = new QVBoxLayout;
  auto* header = new QHBoxLayout;
  if (rating) header->addWidget(new ReviewStars(*rating, 18, card));
  if (status == QLatin1String("approved")) {
    header->addWidget(new TintedChip({}, QStringLiteral("Publié"), AppColors::success, false, card));
  } else if (status == QLatin1String("rejected")) {
    header->addWidget(new TintedChip({}, QStringLiteral("Refusé"), AppColors::error, false, card));
  } else {
    header->addWidget(new TintedChip({}, QStringLiteral("En attente"), AppColors::warning, false, card));
  }
  const QJsonValue ticket = review.value(QLatin1String("ticket_id"));
  // An absent key reads as undefined and an explicit null as null; both mean that there is no
  // ticket to show.
  if (!ticket.isUndefined() && !ticket.isNull()) {
    header->addWidget(new TintedChip(QStringLiteral("qr_code_2"), QStringLiteral("Ticket QR"), AppColors::primary, false, card));
  }
  header->addStretch(1);
  const QDateTime created =
      QDateTime::fromString(review.value(QLatin1String("created_at")).toString(), Qt::ISODateWithMs);
  // A missing or unreadable date gives an invalid QDateTime, and the card then shows no age.
  if (created.isValid()) {
    header->addWidget(coloured(ReviewsController::ago(created.toLocalTime(), now_()), AppColors::secondaryText, card));
  }
  middle->addLayout(header);
  int answers = 0;
  for (const QJsonValue& value : review.value(QLatin1String("answers_detailed")).toArray()) {
    const QJsonObject answer = value.toObject();
    // Rating answers are skipped because the score and stars already stand for the rating; entries
    // that are not objects are skipped too. Neither counts as an answer.
    if (!value.isObject() || answer.value(QLatin1String("type")).toString() == QLatin1String("rating")) continue;
    ++answers;
    const QJsonValue shown = answer.value(QLatin1String("value"));
    // toString() on a JSON number or boolean would be empty, so those go through QVariant: 4
    // becomes "4" and true becomes "true".
    const QString text = shown.isString() ? shown.toString() : shown.toVariant().toString();
    // Free text is quoted on wrapped lines of its own; any other type is a label and value, such
    // as "Service : Bon", with "Réponse" when the label is absent.
    if (answer.value(QLatin1String("type")).toString() == QLatin1String("text")) {
      auto* quote = new QLabel(QStringLiteral("« ") + text + QStringLiteral(" »"), card);
      quote->setWordWrap(true);
      quote->setProperty("chip", true);
      middle->addWidget(quote);
    } else {
      auto* line = new QHBoxLayout;
      line->addWidget(coloured(answer.value(QLatin1String("label")).toString(QStringLiteral("Réponse")) +
                                   QStringLiteral(" : "),
                               AppColors::secondaryText, card));
      line->addWidget(coloured(text, AppColors::text, card, true));
      line->addStretch(1);
      middle->addLayout(line);
    }
  }
  // Counts the answers drawn, not those received, so a review with nothing but a rating answer
  // also gets this line.
  if (answers == 0) {
    auto* none = coloured(QStringLiteral("Note sans commentaire."), AppColors::secondaryText, card);
    QFont italic = none->font();
    italic.setItalic(true);
    none->setFont(italic);
    middle->addWidget(none);
  }
  row->addLayout(middle, 1);

  auto* actions = new QVBoxLayout;
  // An approved review can only be refused or deleted, a rejected one published or deleted, and
  // any other status offers all three.
  if (status != QLatin1String("approved")) {
    auto* publish = iconButton(QStringLiteral("check"), QStringLiteral("Publier"), card, AppColors::success);
    connect(publish, &QToolButton::clicked, this, [this, review] { controller_.moderate(review, true); });
    actions->addWidget(publish);
  }
  if (status != QLatin1String("rejected")) {
    auto* refuse = iconButton(QStringLiteral("block"), QStringLiteral("Refuser"), card, AppColors::warning);
    connect(refuse, &QToolButton::clicked, this, [this, review] { controller_.moderate(review, false); });
    actions->addWidget(refuse);
  }
  auto* remove = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), card, AppColors::error);
  // Deletion is final, so it waits for a confirmation. The inner handler copies the review again,
  // because the answer may come after this handler has returned or the card has been redrawn.
  connect(remove, &QToolButton::clicked, this, [this, review] {
    confirmThen(QStringLiteral("Supprimer cet avis ?"), QStringLiteral("L’avis sera supprimé définitivement de Zivora."),
                QStringLiteral("Garder"), QStringLiteral("Supprimer"), true, this,
                [this, review] { controller_.remove(review); });
  });
  actions->addWidget(remove);
  actions->addStretch(1);
  row->addLayout(actions);
  return card;
}

}  // namespace zivora::app
