// The form of one announcement: title, description, link, period, picture and visibility, saved as the platform takes
// it; the platform's refusals show under their fields.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QMap>
#include <functional>
#include <optional>

#include "modules/platform/controllers/announcements_controller.h"
#include "platform_client/models/promotion.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;

namespace zivora::app {

// What the announcement form asks the system for.
struct AnnouncementPickers {
  // A day in the range, or none when the user gives up.
  std::function<std::optional<QDate>(const QString& title, const AnnouncementsController::DayRange&, QWidget* parent)>
      day;
  // The path of one picture file, or empty when the user gives up.
  std::function<QString(QWidget* parent)> image;
  std::function<QDateTime()> now;
};

class AnnouncementDialog : public QDialog {
  Q_OBJECT

 public:
  // Without an announcement the form creates one. Accepted only once saved.
  AnnouncementDialog(AnnouncementsController& controller, std::optional<Promotion> announcement,
                     AnnouncementPickers pickers, QWidget* parent = nullptr);

 private:
  void pickDate(bool start);
  void pickImage();
  void save();
  void showErrors(const AnnouncementsController::FieldErrors& errors);
  void refresh();

  AnnouncementsController& controller_;
  std::optional<Promotion> announcement_;
  AnnouncementPickers pickers_;
  std::optional<QDateTime> startsAt_;
  std::optional<QDateTime> endsAt_;
  std::optional<QString> imagePath_;
  bool saving_ = false;

  QLineEdit* title_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLineEdit* link_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* end_ = nullptr;
  QPushButton* image_ = nullptr;
  QCheckBox* active_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* confirm_ = nullptr;
  // The red line under each field, by the platform's field key.
  QMap<QString, QLabel*> errors_;
};

}  // namespace zivora::app
