// The card of the store tab that shows the shop's time zone with the shop's hour, and changes it.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QTimer;

namespace zivora::app {

class SettingsCard;
class ShopTimeZoneController;
class TimeZoneField;

// Everyone sees the zone; the field and the button that change it are there only for whoever may change the shop's
// settings. A change to another zone is confirmed first, with the hour and date the shop is then at; a text that names
// no zone alone opens the field's list for a pick. The hour follows the clock while the card is shown.
class ShopTimeZoneCard : public QFrame {
  Q_OBJECT

 public:
  static inline const QString changeLabel = QStringLiteral("Changer");
  static inline const QString fieldLabel = QStringLiteral("Nouveau fuseau horaire");

  // `canChange`: the signed-in user holds "settings" (the controller checks it again).
  ShopTimeZoneCard(ShopTimeZoneController& controller, bool canChange, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void render();
  void askToChange();

  ShopTimeZoneController& controller_;
  QLabel* zone_;
  QLabel* hour_;
  TimeZoneField* choice_ = nullptr;
  QPushButton* change_ = nullptr;
  QTimer* clock_;
};

}  // namespace zivora::app
