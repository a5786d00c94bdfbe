// How to connect another till to the database server installed on this PC: its addresses and its connection code.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;

namespace zivora {

class DbConfig;

namespace app {

// The code starts hidden. It can be copied only while shown; the clipboard then marks it as a
// secret for clipboard managers and is emptied after `clearAfterMs` unless something else was
// copied meanwhile. A password whose code would not read back as itself gets a warning instead.
class ServerPairingCard : public QWidget {
  Q_OBJECT

 public:
  static inline const QString copiedTitle = QStringLiteral("Copié");
  static inline const QString copiedText = QStringLiteral("Code de connexion copié");
  static inline const QString noCodeText = QStringLiteral(
      "Ce mot de passe ne peut pas être saisi comme code : sur l\u2019autre caisse, saisissez le mot de passe du "
      "serveur tel quel.");
  static constexpr int kClipboardClearMs = 60000;

  explicit ServerPairingCard(const DbConfig& server, int clearAfterMs = kClipboardClearMs, QWidget* parent = nullptr);

  QLabel* addressValue() const { return addresses_; }
  QLabel* codeValue() const { return code_; }

 private:
  void render();
  void copy();

  std::optional<QString> connectionCode_;
  int clearAfterMs_;
  bool revealed_ = false;
  QStringList addressList_;
  QLabel* addresses_;
  QLabel* code_;
  QToolButton* eye_ = nullptr;
  QToolButton* copy_ = nullptr;
};

}  // namespace app
}  // namespace zivora
