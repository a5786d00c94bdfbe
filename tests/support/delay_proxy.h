// A TCP forwarder on loopback standing for the shop's network between a till and its PostgreSQL
// server: it holds every chunk for a set time in each direction, and can hold what a till sends
// until told to deliver it, or cut a till off while what it sent still reaches the server.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zivora::test {

class DelayProxy {
 public:
  using Clock = std::chrono::steady_clock;

  // Forwards to the server at 127.0.0.1:upstreamPort.
  explicit DelayProxy(int upstreamPort) : upstreamPort_(upstreamPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = loopback(0);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0) {
      throw std::runtime_error("the delay proxy cannot listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept(); });
  }

  ~DelayProxy() {
    stopping_ = true;
    acceptor_.join();
    ::close(listener_);
    std::lock_guard lock(mutex_);
    for (const auto& link : links_) link->stop();
  }

  int port() const { return port_; }
  // Applies to the chunks read from now on; half of it each way.
  void setRoundTrip(std::chrono::milliseconds roundTrip) { oneWay_ = roundTrip / 2; }

  // The connections open now send nothing more to the server from their `turn`-th turn on (1:
  // what they send next; a turn is what a client sends before it reads the answer) until
  // release(): the bytes stay on the way. Connections made later are not held.
  void holdFrom(int turn) {
    std::lock_guard lock(mutex_);
    for (const auto& link : links_) link->holdFrom(turn);
  }
  // What was held goes on to the server, late.
  void release() {
    std::lock_guard lock(mutex_);
    for (const auto& link : links_) link->up->release();
  }
  // While refusing, a connection is closed as soon as it is made, as a server out of reach refuses it.
  void refuseNew(bool refusing) { refusing_ = refusing; }
  // The connections whose till has closed its end while the server still keeps its own: connections the till lost,
  // whose server processes have not ended yet.
  int leftBehind() {
    std::lock_guard lock(mutex_);
    return int(std::count_if(links_.begin(), links_.end(),
                             [](const auto& link) { return link->up->ended() && !link->down->ended(); }));
  }
  // The connections open now are cut on the clients' side, as a broken network cuts them: what
  // their clients sent still reaches the server, which is told the end of it only then.
  void cutClients() {
    std::lock_guard lock(mutex_);
    for (const auto& link : links_) ::shutdown(link->client, SHUT_RDWR);
  }

 private:
  // One direction of one connection: a reader queues the chunks with the time they may leave, a
  // writer sends them then, in order. `holding`, asked for each chunk read, says whether the
  // chunk waits for release().
  class Pump {
   public:
    Pump(int from, int to, const std::atomic<Clock::duration>& delay, std::function<bool()> holding)
        : from_(from), to_(to), delay_(delay), holding_(std::move(holding)) {
      reader_ = std::thread([this] { read(); });
      writer_ = std::thread([this] { write(); });
    }
    // Chunks marked held from now on wait for the next release().
    void hold() {
      std::lock_guard lock(mutex_);
      released_ = false;
    }
    void release() {
      std::lock_guard lock(mutex_);
      released_ = true;
      wake_.notify_all();
    }
    void join() {
      reader_.join();
      writer_.join();
    }
    // Its sender has closed its end.
    bool ended() {
      std::lock_guard lock(mutex_);
      return ended_;
    }

   private:
    void read() {
      char buffer[65536];
      for (;;) {
        const ssize_t got = ::recv(from_, buffer, sizeof buffer, 0);
        std::lock_guard lock(mutex_);
        if (got <= 0) {
          ended_ = true;
          wake_.notify_all();
          return;
        }
        chunks_.push_back({Clock::now() + delay_.load(), QByteArray(buffer, got), holding_()});
        wake_.notify_all();
      }
    }
    void write() {
      std::unique_lock lock(mutex_);
      for (;;) {
        wake_.wait(lock, [this] { return (ended_ && chunks_.empty()) || (!chunks_.empty() && (!chunks_.front().held || released_)); });
        if (chunks_.empty()) break;
        const Clock::time_point due = chunks_.front().due;
        if (Clock::now() < due) {
          wake_.wait_until(lock, due);
          continue;
        }
        const QByteArray bytes = std::move(chunks_.front().bytes);
        chunks_.pop_front();
        lock.unlock();
        const bool sent = sendAll(bytes);
        lock.lock();
        if (!sent) break;
      }
      ::shutdown(to_, SHUT_WR);
    }
    bool sendAll(const QByteArray& bytes) {
      for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t wrote = ::send(to_, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) return false;
        sent += wrote;
      }
      return true;
    }

    struct Chunk {
      Clock::time_point due;
      QByteArray bytes;
      bool held;
    };
    int from_;
    int to_;
    const std::atomic<Clock::duration>& delay_;
    std::function<bool()> holding_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Chunk> chunks_;
    bool ended_ = false;
    bool released_ = false;
    std::thread reader_;
    std::thread writer_;
  };

  struct Link {
    int client;
    int server;
    std::unique_ptr<Pump> up;
    std::unique_ptr<Pump> down;
    // Turns are counted from the last holdFrom(): a chunk to the server after an answer starts one.
    std::atomic<int> holdAt{0};
    std::atomic<int> turns{0};
    std::atomic<bool> answered{true};

    void holdFrom(int turn) {
      up->hold();
      turns = 0;
      answered = true;
      holdAt = turn;
    }
    bool holdingUp() {
      const int turn = answered.exchange(false) ? ++turns : turns.load();
      return holdAt > 0 && turn >= holdAt;
    }
    void stop() {
      up->release();
      ::shutdown(client, SHUT_RDWR);
      ::shutdown(server, SHUT_RDWR);
      up->join();
      down->join();
      ::close(client);
      ::close(server);
    }
  };

  static sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  void accept() {
    while (!stopping_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 100) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      if (refusing_) {
        ::close(client);
        continue;
      }
      const int server = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address = loopback(upstreamPort_);
      if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(client);
        ::close(server);
        continue;
      }
      const int on = 1;
      ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      auto link = std::make_unique<Link>();
      link->client = client;
      link->server = server;
      Link* made = link.get();
      link->up = std::make_unique<Pump>(client, server, oneWay_, [made] { return made->holdingUp(); });
      link->down = std::make_unique<Pump>(server, client, oneWay_, [made] {
        made->answered = true;
        return false;
      });
      std::lock_guard lock(mutex_);
      links_.push_back(std::move(link));
    }
  }

  int upstreamPort_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<Clock::duration> oneWay_{Clock::duration::zero()};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> refusing_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Link>> links_;
};

}  // namespace zivora::test
