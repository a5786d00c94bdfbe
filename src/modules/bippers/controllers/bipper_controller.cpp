#include "modules/bippers/controllers/bipper_controller.h"

#include <QDebug>
#include <QTimer>
#include <QUrl>

#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "platform_client/when_finished.h"
#include "platform_client/zivora_api_exception.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

namespace {

std::unique_ptr<QObject> timerEvery(std::chrono::milliseconds interval, std::function<void()> tick) {
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(interval);
  QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(tick));
  timer->start();
  return timer;
}

// The future's failure, none when it gave a value.
template <typename T>
std::exception_ptr failureOf(QFuture<T>& future) {
  try {
    future.waitForFinished();
    if (future.isCanceled()) throw std::runtime_error("cancelled");
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

}  // namespace

BipperController::BipperController(ApiService& api, Repeat repeat, Clock clock, QObject* parent)
    : QObject(parent),
      api_(api),
      repeat_(repeat ? std::move(repeat) : Repeat(timerEvery)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

BipperController::~BipperController() = default;

bool BipperController::linked() const { return api_.profile().has_value(); }

void BipperController::start() {
  if (linked()) {
    loading_ = false;
    emit changed();
    startPolling();
    return;
  }
  runInBackground(
      this,
      [&api = api_] {
        api.loadConfig();
        return true;
      },
      [this](bool) {
        whenFinished(this, api_.testConnection(), [this](QFuture<bool>) {
          loading_ = false;
          emit changed();
          if (linked()) startPolling();
        });
      },
      [](const QString& failure) {
        qWarning().noquote() << "[BIPPER] Platform link not read: " + clippedText(failure);
      });
}

void BipperController::startPolling() {
  refresh();
  poll_ = repeat_(refreshInterval, [this] { refresh(); });
}

void BipperController::setServiceType(const QString& serviceType) {
  serviceType_ = serviceType;
  emit changed();
}

void BipperController::hideShown() {
  shown_.reset();
  emit changed();
}

void BipperController::refresh() {
  const QDateTime now = clock_();
  if (inFlight_ && inFlight_->msecsTo(now) < refreshDeadline.count()) return;
  if (inFlight_) qWarning().noquote() << "[BIPPER] Queue refresh failed: no answer, asked again";
  inFlight_ = now;
  const quint64 request = ++refreshes_;
  whenFinished(this, api_.client()->bippers(), [this, request](QFuture<BipperQueue> answer) {
    if (request != refreshes_) return;
    inFlight_.reset();
    if (const std::exception_ptr failure = failureOf(answer)) {
      if (!queue_) error_ = failureText(failure);
    } else {
      queue_ = answer.result();
      error_.reset();
    }
    emit changed();
  });
}

void BipperController::launch(const QString& orderNumber) {
  if (starting_) return;
  starting_ = true;
  emit changed();
  whenFinished(this, api_.client()->startBipper(orderNumber.trimmed(), serviceType_), [this](QFuture<Bipper> answer) {
    starting_ = false;
    if (const std::exception_ptr failure = failureOf(answer)) {
      emit changed();
      emit toast(failureText(failure), true);
      return;
    }
    shown_ = answer.result();
    emit changed();
    emit launched();
    refresh();
  });
}

void BipperController::act(const Bipper& bipper, Action action) {
  const std::shared_ptr<ZivoraClient> client = api_.client();
  QFuture<Bipper> call;
  switch (action) {
    case Action::Ready:
      call = client->bipperReady(bipper.id);
      break;
    case Action::Collected:
      call = client->bipperCollected(bipper.id);
      break;
    case Action::Cancel:
      call = client->cancelBipper(bipper.id);
      break;
    case Action::RingAgain:
      call = client->bipperRingAgain(bipper.id);
      break;
  }
  whileBusy(bipper, call, [this, bipper, action](const Bipper&) {
    if (shown_ && shown_->id == bipper.id) shown_.reset();
    emit changed();
    emit toast(message(action, bipper.label), false);
    refresh();
  });
}

void BipperController::showAgain(const Bipper& bipper) {
  whileBusy(bipper, api_.client()->displayBipper(bipper.id), [this, bipper](const Bipper& shown) {
    shown_ = shown;
    emit changed();
    emit toast(QStringLiteral("Bipper ") + bipper.label +
                   QStringLiteral(" affiché sur l’écran client : le client peut le rescanner."),
               false);
    refresh();
  });
}

void BipperController::whileBusy(const Bipper& bipper, QFuture<Bipper> call, std::function<void(const Bipper&)> done) {
  busy_.insert(bipper.id);
  emit changed();
  whenFinished(this, call, [this, id = bipper.id, done = std::move(done)](QFuture<Bipper> answer) {
    busy_.remove(id);
    if (const std::exception_ptr failure = failureOf(answer)) {
      emit changed();
      emit toast(failureText(failure), true);
      return;
    }
    done(answer.result());
  });
}

void BipperController::screenAddress(std::function<void(const QString&)> answer) {
  whenFinished(this, api_.client()->bipperScreenUrl(), [this, answer](QFuture<QString> address) {
    if (const std::exception_ptr failure = failureOf(address)) {
      emit toast(failureText(failure), true);
      return;
    }
    answer(address.result());
  });
}

bool BipperController::openable(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString BipperController::message(Action action, const QString& label) {
  switch (action) {
    case Action::Ready:
      return QStringLiteral("Bipper ") + label + QStringLiteral(" : le téléphone du client sonne.");
    case Action::Collected:
      return QStringLiteral("Commande ") + label + QStringLiteral(" remise.");
    case Action::Cancel:
      return QStringLiteral("Bipper ") + label + QStringLiteral(" annulé.");
    case Action::RingAgain:
      return QStringLiteral("Bipper ") + label + QStringLiteral(" : le téléphone du client sonne de nouveau.");
  }
  return {};
}

QString BipperController::failureText(const std::exception_ptr& failure) const {
  try {
    std::rethrow_exception(failure);
  } catch (const ZivoraApiException& refused) {
    // Without a status the platform never answered: its text is the network library's own.
    if (refused.status() != 0) return refused.message();
  } catch (...) {  // NOLINT(bugprone-empty-catch): any other failure reads as no connection
  }
  return offline;
}

}  // namespace zivora::app
