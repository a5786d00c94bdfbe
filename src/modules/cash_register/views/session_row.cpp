/*
 * Shows one session in a line, in one of two forms chosen by whether it has a closing time. Both
 * forms end in a button that emits reportRequested() with the session, leaving the display of the
 * report to the receiver.
 */
#include "modules/cash_register/views/session_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "widgets/gap_chip.h"
#include "widgets/named_buttons.h"
#include "widgets/text_labels.h"

namespace zivora::app {

namespace {

constexpr int kBadgeSize = 36;

// The separator between the parts of a title, with its spaces included.
const QString dot = QStringLiteral(" \u00B7 ");

}  // namespace

SessionRow::SessionRow(const CashSession& session, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(12);
  // Holds its own copy of the session, since the button may be pressed long after the
  // constructor's reference has gone. The same lambda serves both forms of the row.
  const auto report = [this, session] { emit reportRequested(session); };
  if (!session.closedAt) {
    layout->addWidget(rowText(isolated(session.station) + dot +
                                  isolated(session.openedBy.value_or(QStringLiteral("caissier"))),
                              QStringLiteral("Ouverte ") + formatDayTime(session.openedAt) + QStringLiteral(" \u00B7 fond ") +
                                  formatDinars(session.openingFloat),
                              this),
                      1);
    auto* show = new QPushButton(QStringLiteral("Voir"), this);
    show->setProperty("variant", QStringLiteral("outlined"));
    show->setAccessibleName(show->text());
    layout->addWidget(show);
    connect(show, &QPushButton::clicked, this, report);
    // An open session has no counted cash or gap to show, so the badge, the chip and the report
    // icon below are left to closed ones.
    return;
  }
  auto* badge = new QLabel(QString::number(session.number), this);
  badge->setAlignment(Qt::AlignCenter);
  badge->setFixedSize(kBadgeSize, kBadgeSize);
  QColor tint = AppColors::primary;
  // 30 out of 255 is about 12% opacity, a pale wash of the colour used for the number.
  tint.setAlpha(30);
  // HexArgb keeps the alpha in the colour's name; the plain name() would drop it and give a solid
  // background. A radius of half the size, 36 / 2 = 18, makes the badge round.
  badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px; font-size: 12px; font-weight: 700;")
                           .arg(tint.name(QColor::HexArgb), AppColors::primary.name())
                           .arg(kBadgeSize / 2));
  layout->addWidget(badge);
  // The opening shows day and time, the closing its time alone. A missing opener leaves an empty
  // part between the dots, and missing amounts count as 0.
  layout->addWidget(rowText(isolated(session.station) + dot + isolated(session.openedBy.value_or(QString())) + dot +
                                formatDayTime(session.openedAt) + QStringLiteral(" \u2192 ") +
                                session.closedAt->toString(QStringLiteral("HH:mm")),
                            QStringLiteral("Attendu ") + formatDinars(session.expectedCash.value_or(0)) +
                                QStringLiteral(" \u00B7 Compté ") + formatDinars(session.countedCash.value_or(0)),
                            this),
                    1);
  layout->addWidget(new GapChip(session.difference.value_or(0), this));
  auto* button = iconButton(QStringLiteral("receipt_long"), QStringLiteral("Rapport Z"), this);
  layout->addWidget(button);
  connect(button, &QToolButton::clicked, this, report);
}

}  // namespace zivora::app
