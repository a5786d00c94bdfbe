/*
 * Builds a framed section: a heading of icon, title and optional subtitle, and below it an empty
 * column, content_, that the section fills. note() makes the subtitle and also serves other views
 * for their explanatory text.
 */
#include "modules/settings/views/settings_card.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora::app {

SettingsCard::SettingsCard(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent)
    : QFrame(parent), content_(new QVBoxLayout) {
  setProperty("card", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(16);

  auto* heading = new QGridLayout;
  heading->setHorizontalSpacing(12);
  auto* picture = new QLabel;
  picture->setPixmap(AppIcon::pixmap(icon, AppColors::primary, 24, devicePixelRatioF()));
  auto* titleLabel = new QLabel(title);
  QFont titleFont = titleLabel->font();
  // Scales the inherited size, so a 10 pt font gives a 12 pt title.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  titleFont.setBold(true);
  titleLabel->setFont(titleFont);
  heading->addWidget(picture, 0, 0, Qt::AlignTop);
  heading->addWidget(titleLabel, 0, 1);
  // An empty subtitle makes no label, so subtitle_ stays null and a later setSubtitle() has no
  // effect.
  if (!subtitle.isEmpty()) {
    subtitle_ = note(subtitle);
    heading->addWidget(subtitle_, 1, 1);
  }
  // The text column takes the spare width, so the icon stays close to the title.
  heading->setColumnStretch(1, 1);
  column->addLayout(heading);

  content_->setContentsMargins(0, 0, 0, 0);
  content_->setSpacing(12);
  column->addLayout(content_);
}

QLabel* SettingsCard::note(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, AppColors::secondaryText);
  label->setPalette(palette);
  return label;
}

void SettingsCard::setSubtitle(const QString& subtitle) {
  if (subtitle_) subtitle_->setText(subtitle);
}

}  // namespace zivora::app
