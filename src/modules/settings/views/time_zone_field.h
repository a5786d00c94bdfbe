// The field where the shop's new time zone is searched for and picked: an editable list of the zones in words.
#pragma once

#include <QComboBox>
#include <memory>

class QStringListModel;

namespace zivora::app {

class TimeZoneChoices;

// Typing lists the zones the text finds (TimeZoneChoices::find) under the field, where a tap, a click or the arrow keys
// and Enter pick one; Enter alone picks the zone the text names or finds alone (TimeZoneChoices::picked). The arrow
// beside the field lists every zone. Assistive tools know the field by its caption whatever is typed in it.
class TimeZoneField : public QComboBox {
  Q_OBJECT

 public:
  // `caption`: the field's label, its accessible name and that of its text.
  explicit TimeZoneField(const QString& caption, QWidget* parent = nullptr);

  // Lists these zones, keeping what is typed.
  void setChoices(std::shared_ptr<const TimeZoneChoices> choices);
  // Opens the list under the field on the zones its text finds, for a zone to be picked there.
  void listToPick();

 private:
  void listFound(const QString& text);
  void pickNamed();

  std::shared_ptr<const TimeZoneChoices> choices_;
  QStringListModel* every_;
  QStringListModel* found_;
};

}  // namespace zivora::app
