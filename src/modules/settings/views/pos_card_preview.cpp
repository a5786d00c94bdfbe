/*
 * Paints a fixed 160 px sample of a product card from made-up product data, so a picture style and
 * text size can be judged before use. setLook() stores the two settings and asks for a repaint;
 * paintEvent() then picks one of two layouts and hands paintTexts() the area, colours and chip
 * opacity that suit it. Both layouts are painted inside a rounded clip, and the border is stroked
 * last, on top of the result.
 */
#include "modules/settings/views/pos_card_preview.h"

#include <QPainter>
#include <QPainterPath>

#include "config/app_colors.h"
#include "core/utils/left_to_right.h"

namespace zivora::app {

namespace {

const QString sampleName = QStringLiteral("Produit test");
const QString samplePrice = QStringLiteral("1 200 DA");
const QString sampleStock = QStringLiteral("Stock: 12");

constexpr double corner = 12;
constexpr int inner = 6;

// Rounds to whole pixels and keeps at least 1, because QFont::setPixelSize() rejects zero and
// negative sizes: 11.5 becomes 12, and 0.2 becomes 1.
QFont sized(const QFont& base, double pixels, int weight) {
  QFont font = base;
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setWeight(QFont::Weight(weight));
  return font;
}

}  // namespace

PosCardPreview::PosCardPreview(QWidget* parent) : QWidget(parent) {
  setFixedSize(side, side);
  setAccessibleName(QStringLiteral("Aperçu"));
}

// A style other than "background", the empty string included, gives the small centred picture.
// update() queues the repaint, so several calls in a row can end in one paint.
void PosCardPreview::setLook(const QString& pictureStyle, double textSize) {
  background_ = pictureStyle == QStringLiteral("background");
  textSize_ = textSize;
  update();
}

// The name (two lines at most), the price and the stock chip, stacked 2 px apart and centred in the area.
void PosCardPreview::paintTexts(QPainter& painter, const QRectF& area, const QColor& nameColour,
                                const QColor& priceColour, int chipAlpha) const {
  const QFont nameFont = sized(font(), textSize_, QFont::DemiBold);
  const QFont priceFont = sized(font(), textSize_ + 2, QFont::Bold);
  const QFont chipFont = sized(font(), 10, QFont::Medium);
  const QRectF nameBox = QFontMetricsF(nameFont).boundingRect(area, Qt::AlignHCenter | Qt::TextWordWrap, sampleName);
  // A wrapped name may measure three lines or more; the cap keeps the price and chip from being
  // pushed down, and drawText() clips what falls outside the box.
  const double nameHeight = qMin(nameBox.height(), QFontMetricsF(nameFont).lineSpacing() * 2);
  const double priceHeight = QFontMetricsF(priceFont).height();
  const QSizeF chip = QFontMetricsF(chipFont).size(0, sampleStock) + QSizeF(10, 2);
  const double total = nameHeight + 2 + priceHeight + 2 + chip.height();
  // When the texts are taller than the area, the difference is negative and the stack starts above
  // the area's top, overflowing equally at both ends.
  double y = area.top() + (area.height() - total) / 2;

  painter.setFont(nameFont);
  painter.setPen(nameColour);
  painter.drawText(QRectF(area.left(), y, area.width(), nameHeight), Qt::AlignHCenter | Qt::TextWordWrap, sampleName);
  y += nameHeight + 2;
  painter.setFont(priceFont);
  painter.setPen(priceColour);
  // The price keeps its groups in order on an Arabic screen ("1 200 DA", not "DA 200 1").
  painter.drawText(QRectF(area.left(), y, area.width(), priceHeight), Qt::AlignHCenter, leftToRight(samplePrice));
  y += priceHeight + 2;
  QColor green = AppColors::success;
  green.setAlpha(chipAlpha);
  const QRectF chipBox(area.center().x() - chip.width() / 2, y, chip.width(), chip.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(green);
  painter.drawRoundedRect(chipBox, 6, 6);
  painter.setFont(chipFont);
  painter.setPen(Qt::white);
  painter.drawText(chipBox, Qt::AlignCenter, sampleStock);
}

void PosCardPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1 px border on whole pixels: the card runs from 0.5 to 159.5, so
  // its stroke covers 0 to 160 without being cut by the widget's edge.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(card, corner, corner);
  painter.save();
  painter.setClipPath(outline);
  if (background_) {
    painter.fillRect(card, AppColors::samplePicture);
    // Estimated from the text size, not measured: at 11 it gives 11 + 2 + 11 + 2 + 2 + 14 + 12 + 4
    // = 58 px, of which 46 remain for the texts once the padding is taken off.
    const double textHeight = textSize_ + 2 + textSize_ + 2 + 2 + 14 + 2 * inner + 4;
    const QRectF band(card.left(), card.bottom() - textHeight, card.width(), textHeight);
    painter.fillRect(band, QColor(0, 0, 0, 160));
    paintTexts(painter, band.adjusted(inner, inner, -inner, -inner), Qt::white, Qt::white, 180);
  } else {
    painter.fillRect(card, AppColors::surface);
    const QRectF content = card.adjusted(inner, inner, -inner, -inner);
    const double picture = 40;
    const QRectF texts(content.left(), content.top() + picture + 4, content.width(), content.height() - picture - 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::samplePicture);
    painter.drawRoundedRect(QRectF(content.center().x() - picture / 2, content.top() + 8, picture, picture), 8, 8);
    // The picture starts 8 px below the content's top, so the texts move down by the same 8:
    // picture 14.5 to 54.5, texts from 58.5.
    paintTexts(painter, texts.adjusted(0, 8, 0, 0), AppColors::text, AppColors::primary, 255);
  }
  // Drops the clip before the border is drawn; with it, the outer half of the stroke would be cut
  // away.
  painter.restore();
  painter.setPen(QPen(AppColors::fieldBorder, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
}

}  // namespace zivora::app
