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
  // The server takes no more connections: all it accepts, or all that the role or the database may have, are in use.
  static inline const QString serverFull = QStringLiteral(
      "Connexion refusée par le serveur : il a atteint le nombre maximal de connexions. Fermez Zivora Pro sur un poste "
      "inutilisé ou demandez à l’administrateur du serveur PostgreSQL d’en autoriser davantage, puis réessayez.");
  // The server takes no write (a standby after a fail-over, or a database set to read only); the
  // session itself cannot be set up there, so reads are refused too.
  static inline const QString readOnly = QStringLiteral(
      "La base de données est en lecture seule : le serveur n’accepte aucune écriture (un serveur de secours, par "
      "exemple). Connectez ce poste au serveur principal ou demandez à l’administrateur du serveur PostgreSQL de la "
      "remettre en écriture, puis réessayez.");
  // What to do about a right that the server's role lacks, closing every text that names one.
  static inline const QString askForTheRight =
      QStringLiteral("Demandez à l’administrateur du serveur PostgreSQL de le lui accorder.");
  // A right that the role lacks, for what no more precise refusal names.
  static inline const QString rightRefused =
      QStringLiteral("Refusé par le serveur : l’utilisateur de la base de données n’a pas le droit de faire cette "
                     "opération. ") +
      askForTheRight;
  static inline const QString diskFull = QStringLiteral(
      "Le disque est plein : la base de données ne peut plus rien enregistrer. Libérez de la place sur le disque de "
      "ce poste, puis réessayez.");
  static inline const QString fileNotWritable = QStringLiteral(
      "Le fichier de la base de données est en lecture seule : Zivora Pro n’a pas le droit d’y écrire. Rendez-le "
      "modifiable, puis réessayez.");

  explicit BackgroundFailure(std::exception_ptr failure);

  // The exception's message, for the log; "unknown error" for one that is not a std::exception.
  QString text() const;
  // The database could not be reached: no database open, or the engine found the server or the
  // file out of reach (SqlError::outOfReach).
  bool outOfReach() const;
  // What a screen may show: a ShownError's French text, the online platform's own answer, the
  // French text of a lost connection still open under the user named before (LostSessionOfEarlierUser),
  // `unreachable` for a database out of reach otherwise, what the database answered when it refused the
  // login, a connection, a right or a write, or cancelled a statement (`busy`, `passwordRefused`,
  // `userRefused`, `unknownDatabase`, `serverFull`, `readOnly`, `rightRefused`, `diskFull`,
  // `fileNotWritable`), and `unexpected` for anything else (an engine's English text, a broken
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
  // The French words for what the database answered, when they are told apart.
  std::optional<QString> databaseAnswer() const;

  // The exception that the call threw, out of the wrapper the thread pool may put around it.
  std::exception_ptr failure_;
};

}  // namespace zivora
