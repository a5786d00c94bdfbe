// Product pictures given by web address: served over HTTP on the loopback, drawn once loaded and kept on disk; the
// placeholder while loading and for an address that gives no picture.
#include "widgets/picture_view.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QHostAddress>
#include <QImage>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <map>

#include "core/services/picture_loader.h"
#include "support/widget_helpers.h"

namespace zivora::test {
namespace {

QByteArray png(const QColor& color, int side) {
  QImage picture(side, side, QImage::Format_ARGB32);
  picture.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// A picture whose file stays large: noise does not compress.
QByteArray noisyPng(int side) {
  QImage picture(side, side, QImage::Format_ARGB32);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) picture.setPixel(x, y, QRandomGenerator::global()->generate());
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// A web server of a few files on the loopback: each answer closes its connection.
class PictureServer : public QTcpServer {
 public:
  explicit PictureServer(std::map<QByteArray, QByteArray> files) : files_(std::move(files)) {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(*socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    listen(QHostAddress::LocalHost);
  }

  QString address(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path));
  }
  int requests = 0;

 private:
  void answer(QTcpSocket& socket) {
    QByteArray& request = received_[&socket];
    request += socket.readAll();
    if (!request.contains("\r\n\r\n")) return;
    ++requests;
    const QByteArray path = request.split(' ').value(1);
    const auto file = files_.find(path);
    const QByteArray body = file != files_.end() ? file->second : QByteArray("no such picture");
    socket.write((file != files_.end() ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                 QByteArray("Content-Type: image/png\r\nCache-Control: max-age=3600\r\nConnection: close\r\n") +
                 "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket.disconnectFromHost();
    received_.erase(&socket);
  }

  std::map<QByteArray, QByteArray> files_;
  std::map<QTcpSocket*, QByteArray> received_;
};

class PictureViewTest : public ::testing::Test {
 protected:
  // The view in a window, given the text; settled once nothing more is loading.
  PictureView& showText(PictureLoader& loader, const QString& text) {
    views.push_back(std::make_unique<PictureView>(loader));
    PictureView& view = *views.back();
    view.resize(100, 100);
    view.show();
    view.setPictureText(text);
    return view;
  }

  static QColor centre(PictureView& view) {
    return view.grab().toImage().pixelColor(view.width() / 2, view.height() / 2);
  }

  QTemporaryDir cache;
  std::vector<std::unique_ptr<PictureView>> views;
};

TEST_F(PictureViewTest, APictureServedOverHttpIsDrawnAndKeptOnDisk) {
  PictureServer server({{"/red.png", png(Qt::red, 64)}});
  QImage placeholder;
  {
    PictureLoader loader(cache.path());
    PictureView& view = showText(loader, QStringLiteral("  ") + server.address("/red.png") + QStringLiteral(" \n"));
    // The call returned before the server could answer: the placeholder shows meanwhile.
    EXPECT_TRUE(view.isLoading());
    EXPECT_FALSE(view.showsPicture());
    placeholder = view.grab().toImage();
    ASSERT_TRUE(waitUntil([&] { return view.showsPicture(); }));
    EXPECT_EQ(centre(view), QColor(Qt::red));
    // A second view of the same address takes the picture from memory.
    EXPECT_TRUE(showText(loader, server.address("/red.png")).showsPicture());
    EXPECT_EQ(server.requests, 1);
  }
  EXPECT_FALSE(QDir(cache.path()).isEmpty());

  // A new run of the program draws it from the disk, without the server.
  const QString address = server.address("/red.png");
  server.close();
  PictureLoader later(cache.path());
  PictureView& again = showText(later, address);
  ASSERT_TRUE(waitUntil([&] { return !again.isLoading(); }));
  EXPECT_EQ(centre(again), QColor(Qt::red));
  EXPECT_EQ(server.requests, 1);
  EXPECT_NE(placeholder, again.grab().toImage());
}

// A wide picture in a square box: fitted, bands of the page show above and below it; cropped, it fills the box.
TEST_F(PictureViewTest, ACroppedPictureFillsItsBox) {
  QImage wide(200, 100, QImage::Format_ARGB32);
  wide.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  wide.save(&buffer, "PNG");
  PictureLoader loader(cache.path());
  for (const bool cropped : {false, true}) {
    PictureView& view = showText(loader, QString::fromLatin1(bytes.toBase64()));
    view.setCropped(cropped);
    const QImage drawn = view.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(view.width() / 2, 2) == QColor(Qt::blue), cropped);
    EXPECT_EQ(centre(view), QColor(Qt::blue));
  }
}

TEST_F(PictureViewTest, AnAddressThatGivesNoPictureShowsThePlaceholder) {
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost);
  const QString dead = QStringLiteral("http://127.0.0.1:%1/p.png").arg(closed.serverPort());
  closed.close();
  PictureServer server({{"/text.png", QByteArray("not a picture")}, {"/big.png", noisyPng(64)}});
  PictureLoader::Limits limits;
  limits.downloadBytes = 1024;
  PictureLoader loader(cache.path(), limits);
  const QImage placeholder = showText(loader, QString()).grab().toImage();
  const struct {
    const char* name;
    QString address;
  } cases[] = {
      {"nothing listens", dead},
      {"not found", server.address("/missing.png")},
      {"not a picture", server.address("/text.png")},
      {"larger than a download may be", server.address("/big.png")},
  };
  for (const auto& c : cases) {
    PictureView& view = showText(loader, c.address);
    ASSERT_TRUE(waitUntil([&] { return !view.isLoading(); })) << c.name;
    EXPECT_FALSE(view.showsPicture()) << c.name;
    EXPECT_EQ(view.grab().toImage(), placeholder) << c.name;
    EXPECT_FALSE(loader.cached(QUrl(c.address))) << c.name;
  }
}

TEST_F(PictureViewTest, TheMemoryCacheKeepsWithinItsBudget) {
  PictureServer server({{"/a.png", png(Qt::red, 64)}, {"/b.png", png(Qt::green, 64)}});
  PictureLoader::Limits limits;
  limits.memoryBytes = 20 * 1024;  // one picture of 64 × 64 (16 KiB), not two
  PictureLoader loader(cache.path(), limits);
  for (const char* path : {"/a.png", "/b.png"}) {
    PictureView& view = showText(loader, server.address(path));
    ASSERT_TRUE(waitUntil([&] { return view.showsPicture(); })) << path;
  }
  EXPECT_FALSE(loader.cached(QUrl(server.address("/a.png"))));
  EXPECT_TRUE(loader.cached(QUrl(server.address("/b.png"))));
}

}  // namespace
}  // namespace zivora::test
