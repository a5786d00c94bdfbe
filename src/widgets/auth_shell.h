// The frame of the pages outside the shell: logo, title, subtitle, a card with the page's form, language button, brand
// line.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace zivora {

class AuthShell : public QWidget {
  Q_OBJECT

 public:
  // `maxWidth` is the card's width and the subtitle's greatest width; `actions` stand at the top,
  // before the language button. The frame takes ownership of `content` and `actions`.
  AuthShell(const QString& title, const QString& subtitle, QWidget* content, int maxWidth,
            const QList<QWidget*>& actions = {}, QWidget* parent = nullptr);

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

 private:
  // Stores the other language under `locale`; the root application follows it.
  void switchLanguage();

  QLabel* title_;
  QLabel* subtitle_;
  QToolButton* languageButton_;
  QPushButton* backButton_;
};

}  // namespace zivora
