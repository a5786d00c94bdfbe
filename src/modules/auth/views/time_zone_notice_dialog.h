// Tells, after a sign-in, that this computer keeps another time zone than the shop's, and how either is set right.
#pragma once

#include <QDialog>

namespace zivora::app {

// Its text is French whatever the language (layOutNotice).
class TimeZoneNoticeDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QString seen = QStringLiteral("J’ai compris");

  // `text` as TimeZoneNotice gives it.
  explicit TimeZoneNoticeDialog(const QString& text, QWidget* parent = nullptr);
};

}  // namespace zivora::app
