// The frame of a section of the settings screens: icon, title, optional subtitle, then the section's content.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace zivora::app {

class SettingsCard : public QFrame {
  Q_OBJECT

 public:
  // `icon` names an icon of the resources.
  SettingsCard(const QString& icon, const QString& title, const QString& subtitle = {}, QWidget* parent = nullptr);

  // Where the section puts its content, below the heading.
  QVBoxLayout* content() const { return content_; }
  // A line of explanation in the grey of subtitles, wrapped.
  static QLabel* note(const QString& text);
  // Only for a card made with a subtitle.
  void setSubtitle(const QString& subtitle);

 private:
  QVBoxLayout* content_;
  QLabel* subtitle_ = nullptr;
};

}  // namespace zivora::app
