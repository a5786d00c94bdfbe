/*
 * Turns an error text of unknown size into a centred page: an icon, a fixed headline, a few short
 * detail lines and two buttons. The constructor passes the text through detailLines, which needs
 * no widget, and gives each returned line a label of its own. The buttons decide nothing
 * themselves: their clicks leave as the page's two signals, and what follows is up to whoever is
 * connected to them.
 */
#include "app/database_error_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/elided_label.h"
#include "config/app_colors.h"
#include "core/utils/clipped_text.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

constexpr int iconSize = 64;
constexpr int buttonIconSize = 18;

QPushButton* button(const QString& text, const QString& iconName, const QColor& iconColor, QWidget* parent) {
  auto* made = new QPushButton(AppIcon::icon(iconName, iconColor, buttonIconSize), text, parent);
  made->setIconSize(QSize(buttonIconSize, buttonIconSize));
  return made;
}

const QString ellipsis = QStringLiteral("…");

}  // namespace

QStringList DatabaseErrorPage::detailLines(const QString& errorText) {
  QStringList lines;
  for (QStringView line : QStringView(errorText).split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    // Tested after the blank check and before the append, so the ellipsis appears only when a
    // seventh non-blank line exists. Six lines followed by blank ones give six entries; eight
    // lines give six and the ellipsis, seven entries in all.
    if (lines.size() == shownLines) {
      lines.append(ellipsis);
      break;
    }
    // Only what can be shown is copied, however long the line.
    lines.append(clippedText(line.left(clippedTextLength + 1).toString()));
  }
  return lines;
}

DatabaseErrorPage::DatabaseErrorPage(const QString& errorText, QWidget* parent) : QWidget(parent) {
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("error_outline"), AppColors::error, iconSize, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(QStringLiteral("Erreur de connexion à la base de données."), this);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  title->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 16px; font-weight: 600;"));
  auto* detail = new QVBoxLayout;
  detail->setSpacing(2);
  for (const QString& line : detailLines(errorText)) {
    auto* label = new ElidedLabel(line, this);
    label->setAlignment(Qt::AlignCenter);
    // Never wider than the page, whatever the text.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Keeps the line readable as detailLines clipped it, even where the label elides it further to
    // fit the page.
    label->setToolTip(line);
    label->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12px;"));
    detail->addWidget(label);
  }

  QPushButton* retry = button(QStringLiteral("Réessayer"), QStringLiteral("refresh"), Qt::white, this);
  QPushButton* other =
      button(QStringLiteral("Choisir une autre base"), QStringLiteral("storage"), AppColors::primary, this);
  other->setProperty("variant", QStringLiteral("outlined"));
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  buttons->addStretch();
  buttons->addWidget(retry);
  buttons->addWidget(other);
  buttons->addStretch();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  // This stretch and the one after the buttons share the spare height, which keeps the block
  // centred vertically.
  column->addStretch();
  column->addWidget(icon);
  column->addWidget(title);
  column->addLayout(detail);
  column->addLayout(buttons);
  column->addStretch();

  connect(retry, &QPushButton::clicked, this, &DatabaseErrorPage::retryRequested);
  connect(other, &QPushButton::clicked, this, &DatabaseErrorPage::otherDatabaseRequested);
}

}  // namespace zivora::app
