// What a call run off the UI thread threw, handed back whole: its text, what a screen may show of it, and the
// exception itself for a typed refusal.
#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace zivora {

// A refusal thrown as its own type (DebtPaymentRefused, for example) reaches the receiver with its
// reason and figures, not only as a sentence.
class BackgroundFailure {
 public:
  // What a screen shows of a failure that was not written for it.
  static inline const QString unexpected = QStringLiteral("Erreur inattendue, détails dans le journal.");
  // What a screen shows when the database could not be reached.
  static inline const QString unreachable =
      QStringLiteral("Base de données injoignable : vérifiez le réseau et le serveur, puis réessayez.");
  // The server cancelled a statement that waited past its time-out (another session held what it needed).
  static inline const QString busy = QStringLiteral(
      "Base de données occupée : l’opération a attendu trop longtemps et a été annulée. Réessayez dans un instant.");
  // The server refused the login.
  static inline const QString passwordRefused = QStringLiteral(
      "Connexion refusée par le serveur : le mot de passe est incorrect. Vérifiez les paramètres de connexion à la "
      "base de données.");
  static inline const QString userRefused = QStringLiteral(
      "Connexion refusée par le serveur : cet utilisateur n’existe pas ou n’a pas le droit de se connecter. Vérifiez "
      "les paramètres de connexion à la base de données.");
  static inline const QString unknownDatabase = QStringLiteral(
      "Cette base de données n’existe pas sur le serveur : vérifiez son nom dans les paramètres de connexion.");

  explicit BackgroundFailure(std::exception_ptr failure);

  // The exception's message, for the log; "unknown error" for one that is not a std::exception.
  QString text() const;
  // The database could not be reached: no database open, or the engine found the server or the
  // file out of reach (SqlError::outOfReach).
  bool outOfReach() const;
  // What a screen may show: a ShownError's French text, the online platform's own answer,
  // `unreachable` for a database out of reach, what the database server answered when it refused
  // the login or cancelled a statement (`busy`, `passwordRefused`, `userRefused`,
  // `unknownDatabase`), and `unexpected` for anything else (an engine's English text, a broken
  // constraint, a fault of the program).
  QString message() const;
  // message(), once the words of a failure that the screen does not show as they are (the
  // database out of reach or refusing, an unexpected one) are in the log as `what` + ": " + those
  // words; without `what`, under "[DB] Database out of reach", "[DB] Database refused" or
  // "[APP] Unexpected failure".
  QString screenText(const std::optional<QString>& what = std::nullopt) const;

  // The exception when it is an `E` (or derives from it), else none.
  template <typename E>
  std::optional<E> as() const {
    try {
      std::rethrow_exception(failure_);
    } catch (const E& thrown) {
      return thrown;
    } catch (...) {
      return std::nullopt;
    }
  }

 private:
  // The French words for what the database server answered, when they are told apart.
  std::optional<QString> serverAnswer() const;

  // The exception that the call threw, out of the wrapper the thread pool may put around it.
  std::exception_ptr failure_;
};

}  // namespace zivora
