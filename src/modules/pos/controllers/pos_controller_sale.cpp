// Completing a sale: the write of the cart with the goods it takes back, its receipt started by the job that stores it,
// then the kitchen, the cart, the products sold, the message and the synchronisation.
#include <QDebug>
#include <QPointer>
#include <utility>

#include "core/database/commit_outcome_unknown.h"
#include "core/database/database_service.h"
#include "core/database/tab_changed.h"
#include "core/database/sale_refused.h"
#include "core/database/tab_not_open.h"
#include "core/printing/receipt_printer.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/sync_trigger.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/controllers/sale_receipt.h"

namespace zivora::app {

namespace {

const QString notSavedTitle = QStringLiteral("Vente non enregistrée");
const QString notSavedMessage =
    QStringLiteral("La base de données n’a rien enregistré. Vérifiez la connexion puis réessayez.");

const QString checkingTitle = QStringLiteral("Vente en cours de vérification");
const QString checkingMessage = QStringLiteral(
    "La connexion à la base de données a été perdue pendant l’enregistrement. Le panier reste bloqué le temps de "
    "vérifier si la vente est enregistrée : ne l’encaissez pas une seconde fois.");

const QString returnRefusedTitle = QStringLiteral("Retour refusé");
const QString pointsWithoutValueMessage = QStringLiteral(
    "Le client a déjà dépensé les points de fidélité gagnés avec ces articles, et le programme de fidélité donne à "
    "un point un pourcentage du panier, pas un montant en DA : leur valeur ne peut pas être retenue sur le "
    "remboursement. Rien n’a été enregistré.");

// How often a sale of unknown outcome is looked for while the database does not answer.
constexpr std::chrono::milliseconds kSettleInterval{2000};

QString wholeDinars(double amount) { return QString::number(amount, 'f', 0); }

// A sale moves the stock of its products only: those rows are read again, not the catalogue.
// The sale is stored whatever this read gives.
std::vector<Product> productsSold(const PosRepository& repository, const QStringList& ids) {
  try {
    return repository.products(ids);
  } catch (const std::exception& failure) {
    qWarning().noquote() << QStringLiteral("[POS] Reading the products sold failed: ") + QString::fromUtf8(failure.what());
    return {};
  }
}

// The receipt of a sale paid at once starts from the job that stored it; one on credit waits for the
// synchronisation.
std::optional<QFuture<printing::PrintResult>> receiptOnceStored(printing::ReceiptPrinter& printer, const CartSale& sale,
                                                                const NewSale& written, const StoredSale& stored,
                                                                const ReceiptSettings& settings) {
  if (written.paymentMethod == QLatin1String("debt")) return std::nullopt;
  return SaleReceipt(sale, written, stored, settings).startStyledHere(printer);
}

}  // namespace

// What the write gave: the sale as stored, the bill's refusal, or an unknown outcome; once stored,
// where (its number, moment and the zone of the shop's day its number counted in, as the write gave
// them back); and the products it moved, read again, and its receipt's printing once started.
struct PosController::Recorded {
  NewSale sale;
  std::optional<QString> refusal;
  std::optional<StoredSale> stored;
  std::vector<Product> sold;
  std::optional<QFuture<printing::PrintResult>> receipt{};
  // Another till saved the bill since it was loaded.
  bool billChanged = false;
  bool unsettled = false;
};

void PosController::completeSale(const QString& method, const std::optional<QString>& tpeReference, bool usePoints,
                                 double amountReceived) {
  const int index = activeIndex_;
  if (!active().isBusy() || locked_[size_t(index)]) return;
  if (method != QLatin1String("cash") && method != QLatin1String("tpe")) return;
  if (refusedByGate()) return;
  const std::optional<QString> reference = method == QLatin1String("tpe") ? tpeReference : std::nullopt;
  const PaymentFigures figures = paymentFigures(usePoints);
  if (refusedForPoints(figures)) return;
  record(index, CartSale(active(), figures, {method, reference, amountReceived}, seller(), restaurantOn(), now()));
}

void PosController::completeDebtSale() {
  const int index = activeIndex_;
  if (!active().isBusy() || !active().customer || locked_[size_t(index)]) return;
  if (refusedByGate()) return;
  const PaymentFigures figures = PaymentFigures::onCredit(active(), services_.loyalty);
  if (refusedForPoints(figures)) return;
  if (!(figures.netTotal() > 0)) {
    emit failed(QStringLiteral("Dette refusée"),
                QStringLiteral("Le net à payer est de 0 DA : il n’y a rien à mettre en dette."));
    return;
  }
  record(index, CartSale(active(), figures, {QStringLiteral("debt"), std::nullopt, 0}, seller(), restaurantOn(), now()));
}

// Points gone that have no value in dinars cannot be kept back: the goods cannot go back for money.
bool PosController::refusedForPoints(const PaymentFigures& figures) {
  if (!figures.pointsWithoutValue) return false;
  emit failed(returnRefusedTitle, pointsWithoutValueMessage);
  return true;
}

// The write block: it draws the sale's and the returns' daily numbers itself, so that two sale jobs
// of this till, or two tills, never store the same one, and gives the number it stored. The cart
// keeps the sale's id, so that a retry can never store the same cart twice.
void PosController::record(int index, const CartSale& sale) {
  setLocked(index, true);
  sessions_[size_t(index)].saleId = sale.saleId();
  runInBackground(
      this,
      [&printer = services_.printer, repository = repository_, sale, receipt = receiptSettings_] {
        Recorded outcome{.sale = sale.sale(), .refusal = std::nullopt, .stored = std::nullopt, .sold = {}};
        try {
          outcome.stored = repository.record(outcome.sale, sale.saleReturns());
          outcome.sale.ticketNumber = outcome.stored->ticketNumber;
          outcome.sale.reference = outcome.stored->reference;
        } catch (const TabNotOpen& refusal) {
          outcome.refusal = QString::fromUtf8(refusal.what());
          return outcome;
        } catch (const TabChanged& refusal) {
          outcome.refusal = QString::fromUtf8(refusal.what());
          outcome.billChanged = true;
          return outcome;
        } catch (const CommitOutcomeUnknown& unknown) {
          qWarning().noquote() << QStringLiteral("[POS] Sale outcome unknown, looking for it: ") +
                                      clippedText(unknown.message());
          outcome.unsettled = true;
          return outcome;
        }
        outcome.sold = productsSold(repository, sale.productIds());
        // The receipt's style is read on this thread's turn on the connection, and the printing is
        // started last: the printing thread then wakes beside the screen's thread instead of slowing
        // the read of the products sold, which the screen waits for.
        outcome.receipt = receiptOnceStored(printer, sale, outcome.sale, *outcome.stored, receipt);
        return outcome;
      },
      [this, index, sale, receipt = receiptSettings_](const Recorded& outcome) {
        if (outcome.billChanged) {
          setLocked(index, false);
          reloadBill(index, notSavedTitle);
          return;
        }
        if (outcome.refusal) {
          notSaved(index, *outcome.refusal, *outcome.refusal);
        } else if (outcome.unsettled) {
          unsettled(index, sale, outcome.sale, receipt);
        } else {
          recorded(index, sale, outcome, receipt);
        }
      },
      [this, index](const BackgroundFailure& failure) {
        if (const std::optional<SaleRefused> refusal = failure.as<SaleRefused>()) {
          notSaved(index, failure.text(), failure.message());
          refused(index, refusal->reason());
          return;
        }
        notSaved(index, failure.text(), notSavedMessage);
      });
}

// The cart stays locked and nothing is said to be stored or lost until the sale is found or
// known absent.
void PosController::unsettled(int index, const CartSale& sale, const NewSale& written,
                              const ReceiptSettings& receipt) {
  unsettled_[size_t(index)] = Unsettled{.sale = sale, .written = written, .receipt = receipt};
  connect(&settling_, &QTimer::timeout, this, &PosController::lookForUnsettled, Qt::UniqueConnection);
  if (!settling_.isActive()) settling_.start(kSettleInterval);
  emit changed();
  emit failed(checkingTitle, checkingMessage);
}

bool PosController::isCheckingSale(int index) const {
  return index >= 0 && index < cartCount && unsettled_[size_t(index)].has_value();
}

void PosController::lookForUnsettled() {
  bool waiting = false;
  for (int index = 0; index < cartCount; ++index) {
    std::optional<Unsettled>& pending = unsettled_[size_t(index)];
    if (!pending) continue;
    waiting = true;
    if (pending->asking) continue;
    pending->asking = true;
    runInBackground(
        this,
        [&printer = services_.printer, repository = repository_, sale = pending->sale, written = pending->written,
         receipt = pending->receipt]() -> std::optional<Recorded> {
          const std::optional<PosRepository::StoredSale> stored = repository.stored(written.saleId);
          if (!stored) return std::nullopt;
          Recorded outcome{.sale = written,
                           .refusal = std::nullopt,
                           .stored = stored,
                           .sold = productsSold(repository, sale.productIds())};
          outcome.sale.ticketNumber = stored->ticketNumber;
          outcome.sale.reference = stored->reference;
          outcome.receipt = receiptOnceStored(printer, sale, outcome.sale, *stored, receipt);
          return outcome;
        },
        [this, index](const std::optional<Recorded>& found) {
          const std::optional<Unsettled> pending = std::exchange(unsettled_[size_t(index)], std::nullopt);
          if (!pending) return;
          if (found) {
            recorded(index, pending->sale, *found, pending->receipt);
          } else {
            notSaved(index, QStringLiteral("the sale is not stored"), notSavedMessage);
          }
        },
        // Still no answer: asked again at the next round.
        [this, index](const QString&) {
          if (unsettled_[size_t(index)]) unsettled_[size_t(index)]->asking = false;
        });
  }
  if (!waiting) settling_.stop();
}

void PosController::notSaved(int index, const QString& failure, const QString& message) {
  qWarning().noquote() << QStringLiteral("[POS] Sale not saved: ") + clippedText(failure);
  setLocked(index, false);
  emit failed(notSavedTitle, message);
}

void PosController::recorded(int index, const CartSale& sale, const Recorded& outcome,
                             const ReceiptSettings& receipt) {
  const NewSale& written = outcome.sale;
  const bool onCredit = written.paymentMethod == QLatin1String("debt");
  sendSaleToKitchen(sessions_[size_t(index)], written.ticketNumber);
  if (onCredit) services_.debtRefresh.notify();
  sessions_[size_t(index)].clear();
  setLocked(index, false);

  takeSold(outcome.sold);

  QString message =
      QStringLiteral("Ticket n°") + outcome.stored->displayCode() + QStringLiteral(" — ");
  if (onCredit) {
    message += wholeDinars(sale.figures().netTotal()) + QStringLiteral(" DA ajouté à la dette de ") +
               (sale.customer() ? sale.customer()->name : QString());
    const auto printAndTell = [till = QPointer<PosController>(this), sale, written, receipt, message,
                               stored = *outcome.stored] {
      if (!till) return;
      till->printReceipt(sale, written, stored, receipt);
      emit till->succeeded(QStringLiteral("Marqué comme Dette"), message);
    };
    // The receipt of a sale on credit waits for the synchronisation.
    if (services_.sync) {
      services_.sync->syncAll(printAndTell);
    } else {
      printAndTell();
    }
    return;
  }
  message += wholeDinars(written.total) + QStringLiteral(" DA");
  if (written.discount > 0) message += QStringLiteral(" (Remise: -") + wholeDinars(written.discount) + QStringLiteral(" DA)");
  if (outcome.receipt) tellPrinted(*outcome.receipt, receipt.printerName);
  emit succeeded(QStringLiteral("Vente enregistrée"), message);
  if (services_.sync) services_.sync->syncAll();
}

void PosController::printReceipt(const CartSale& sale, const NewSale& written, const StoredSale& stored,
                                 const ReceiptSettings& settings) {
  if (const auto printing = SaleReceipt(sale, written, stored, settings).start(services_.printer)) {
    tellPrinted(*printing, settings.printerName);
  }
}

void PosController::tellPrinted(const QFuture<printing::PrintResult>& printing, const QString& printerName) {
  printing::ReceiptPrinter::whenPrinted(this, printing, [this, printerName](const printing::PrintResult& result) {
    if (result) return;
    emit failed(QStringLiteral("Impression"), QStringLiteral("Ticket non imprimé : vérifiez l'imprimante « ") +
                                                  printerName + QStringLiteral(" » dans les paramètres."));
  });
}

}  // namespace zivora::app
