// The frame of the pages outside the shell: logo, title, subtitle, a card with the page's form, language button, brand
// line.
#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

namespace zivora {

class WholeRowsScrollArea;

class AuthShell : public QWidget {
  Q_OBJECT

 public:
  // `maxWidth` is the card's width and the subtitle's greatest width; `actions` stand at the top,
  // before the language button. The frame takes ownership of `content` and `actions`. The card
  // shows its whole form; in a window too short for everything, the logo gives up its place
  // first, then the page scrolls while the footer stays in view, at the window's foot under the
  // card. A field that takes the focus comes whole into view above the footer.
  AuthShell(const QString& title, const QString& subtitle, QWidget* content, int maxWidth,
            const QList<QWidget*>& actions = {}, QWidget* parent = nullptr);

  // The page's primary actions, at the foot of the card under the content. Called once.
  void setFooter(QWidget* footer);
  // A refused field takes the focus and comes whole into view above the footer, with its `reason` (or the widget
  // that holds the reason at its foot) under it.
  void showRefusal(QWidget& field, const QWidget& reason);
  void setTitle(const QString& title);
  void setSubtitle(const QString& subtitle);
  QToolButton* languageButton() const { return languageButton_; }
  // "Retour", at the start of the top row: hidden until the page has a way back.
  QPushButton* backButton() const { return backButton_; }
  void setBackShown(bool shown);

 signals:
  void backRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Stores the other language under `locale`; the root application follows it.
  void switchLanguage();
  // Shows the logo only where the whole column fits with it.
  void arrange();
  // The footer in the card, or held in view at the window's foot, in line with the card.
  void pinFooter(bool pinned);
  void alignDock();
  // The top row's ends in the page's corners, mirrored from right to left.
  void placeCorners();

  QLabel* title_;
  QLabel* subtitle_;
  QToolButton* languageButton_;
  QPushButton* backButton_;
  QWidget* leading_;
  QWidget* trailing_;
  QVBoxLayout* rows_;
  QLabel* logo_;
  QWidget* heading_;
  QWidget* column_;
  QVBoxLayout* card_;
  // Its bottom edge, above the footer held in view, never runs through a line of text.
  WholeRowsScrollArea* scroll_;
  QWidget* brandBar_ = nullptr;
  QWidget* footer_ = nullptr;
  bool footerPinned_ = false;
  // The row that holds the footer in view; its space stands for the page's scroll bar, so that the
  // footer lines up with the card.
  QWidget* dock_ = nullptr;
  QVBoxLayout* dockHolder_ = nullptr;
  QSpacerItem* scrollBarSpace_ = nullptr;
};

}  // namespace zivora
