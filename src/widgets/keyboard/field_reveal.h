// Brings the focused field into view above the keyboard panel.
#pragma once

#include <QObject>
#include <QWidget>

namespace zivora {

// Twice, 60 ms and 320 ms after `start` (once the content has made room for the panel), every
// scroll area around the field scrolls it to the middle of its view over 180 ms, and a window
// other than the host's (a dialog) that reaches below the panel's top edge moves up, but not above
// the host window's top. A field gone by then is left alone.
class FieldReveal : public QObject {
  Q_OBJECT

 public:
  explicit FieldReveal(QWidget* host);

  // `panelTop` is the panel's global top edge.
  void start(QWidget* field, int panelTop);

 private:
  void reveal(QWidget* field, int panelTop) const;

  QWidget* host_;
};

}  // namespace zivora
