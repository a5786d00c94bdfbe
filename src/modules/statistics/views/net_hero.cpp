/*
 * Shows the net result of a period on a painted background, with its comparison, period and margin
 * above a row of four amounts. The constructor creates the labels, `retranslate` fills the fixed
 * captions, and `setFigures` fills the rest. `setFigures` also stores in `loss_` whether the net
 * is negative, which `paintEvent` reads to choose the background.
 */
#include "modules/statistics/views/net_hero.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/statistics/controllers/figure_change.h"
#include "modules/statistics/controllers/period_figures.h"
#include "modules/statistics/views/delta_line.h"
#include "widgets/brand_gradient.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

// `style` comes last, so it can override the defaults before it.
QLabel* whiteLabel(const QString& style, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent; border: none; ") + style);
  return label;
}

// Same order as `amounts` in `setFigures`: caption and amount are paired by index alone. The
// French text is also what `translated` receives.
const char* const kPartCaptions[] = {"Chiffre d’affaires", "Charges diverses", "Salaires", "Acomptes"};

}  // namespace

NetHero::NetHero(QWidget* parent)
    : QFrame(parent), caption_(whiteLabel(QStringLiteral("font-size: 14px;"), this)),
      net_(whiteLabel(QStringLiteral("font-size: 32px; font-weight: 800;"), this)),
      delta_(whiteLabel({}, this)), period_(whiteLabel(QStringLiteral("font-size: 13px;"), this)),
      margin_(whiteLabel(QStringLiteral("font-size: 15px; font-weight: 700;"), this)) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setHorizontalSpacing(12);
  layout->setVerticalSpacing(6);
  delta_->setTextFormat(Qt::RichText);
  layout->addWidget(caption_, 0, 0, 1, 2);
  layout->addWidget(net_, 1, 0, 1, 2);
  layout->addWidget(delta_, 2, 0, 1, 2);
  layout->addWidget(period_, 0, 2, 1, 2, Qt::AlignRight);
  layout->addWidget(margin_, 1, 2, 1, 2, Qt::AlignRight);
  // The four tiles share row 3 with equal stretch, while the labels above span two columns each,
  // so they split the block in halves.
  for (int part = 0; part < 4; ++part) {
    auto* tile = new QFrame(this);
    tile->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.16); border-radius: 10px; border: none;"));
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(12, 8, 12, 8);
    partCaptions_[part] = whiteLabel(QStringLiteral("font-size: 12px;"), tile);
    parts_[part] = whiteLabel(QStringLiteral("font-size: 16px; font-weight: 700;"), tile);
    tileLayout->addWidget(partCaptions_[part]);
    tileLayout->addWidget(parts_[part]);
    layout->addWidget(tile, 3, part);
    layout->setColumnStretch(part, 1);
  }
  layout->setRowMinimumHeight(3, 56);
  // Must follow the loop, which creates the caption labels. The call is needed because a language
  // event comes only when the language changes later.
  retranslate();
}

void NetHero::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QFrame::changeEvent(event);
}

void NetHero::retranslate() {
  caption_->setText(translated(QStringLiteral("Chiffre d’affaires NET")));
  for (int part = 0; part < 4; ++part) partCaptions_[part]->setText(translated(QString::fromUtf8(kPartCaptions[part])));
}

void NetHero::setFigures(const PeriodFigures& current, const PeriodFigures& previous) {
  const double net = current.netRevenue();
  // A net of exactly 0 is not a loss and keeps the brand colours.
  loss_ = net < 0;
  net_->setText(formatWholeDinars(net));
  // A higher net is better, hence not inverted; the dark variant makes the whole line white.
  // `previous` serves only for this comparison.
  delta_->setText(deltaLine(FigureChange(net, previous.netRevenue()), false, true));
  period_->setText(current.period.label());
  margin_->setText(translated(QStringLiteral("Marge nette : ")) + QString::number(current.margin(), 'f', 1) +
                   QStringLiteral(" %"));
  const double amounts[] = {current.revenue(), current.otherExpenses, current.salaries, current.advances};
  for (int part = 0; part < 4; ++part) parts_[part]->setText(formatWholeDinars(amounts[part]));
  // New label texts repaint the labels, not the frame behind them, so a change of `loss_` needs
  // its own repaint.
  update();
}

// The background is filled before the base class draws the frame, and child widgets are painted
// after their parent, so labels and tiles end up on top.
void NetHero::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 16, 16);
  if (loss_) {
    // Runs from left to right whatever the layout direction, unlike the brand gradient, which is
    // given that direction.
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, AppColors::error);
    gradient.setColorAt(1, AppColors::warning);
    painter.fillPath(shape, gradient);
  } else {
    painter.fillPath(shape, brandGradient(QRectF(rect()), layoutDirection()));
  }
  QFrame::paintEvent(event);
}

}  // namespace zivora::app
