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

  explicit BackgroundFailure(std::exception_ptr failure);

  // The exception's message, for the log; "unknown error" for one that is not a std::exception.
  QString text() const;
  // What a screen may show: a ShownError's French text, the online platform's own answer, and
  // `unexpected` for anything else (an engine's English text, a fault of the program).
  QString message() const;
  // message(), once the details of an unexpected failure, which the screen does not show, are in
  // the log.
  QString screenText() const;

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
  // The exception that the call threw, out of the wrapper the thread pool may put around it.
  std::exception_ptr failure_;
};

}  // namespace zivora
