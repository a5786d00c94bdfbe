// The "Annonces" tab: the shop's announcements with their picture and period, their visibility switch, their editing
// and deletion.
#pragma once

#include <QWidget>
#include <optional>

#include "modules/platform/views/announcement_dialog.h"

class QVBoxLayout;

namespace zivora {
class BusySpinner;
class PictureLoader;
}  // namespace zivora

namespace zivora::app {

class AnnouncementsTab : public QWidget {
  Q_OBJECT

 public:
  // Loads at once. Without `canModify` it only lists; without a loader the cards show no picture.
  AnnouncementsTab(AnnouncementsController& controller, bool canModify, AnnouncementPickers pickers,
                   PictureLoader* pictures, QWidget* parent = nullptr);

 private:
  void render();
  QWidget* card(const Promotion& announcement, QWidget* parent);
  void edit(const std::optional<Promotion>& announcement);

  AnnouncementsController& controller_;
  bool canModify_;
  AnnouncementPickers pickers_;
  PictureLoader* pictures_;
  BusySpinner* working_ = nullptr;
  QVBoxLayout* content_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace zivora::app
