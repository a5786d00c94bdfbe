// A stand-in PostgreSQL server on 127.0.0.1 that asks every client for its password in clear, records it, and refuses
// the connection.
#pragma once

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace zivora::test {

// Speaks just enough of the protocol's start: it declines encryption, answers the start-up message
// with a request for the cleartext password, and ends with an authentication failure. Runs on the
// thread that made it; the client may connect from any thread.
class PasswordCatchingServer : public QObject {
 public:
  PasswordCatchingServer() {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { buffers_.remove(socket); });
      }
    });
    if (!server_.listen(QHostAddress::LocalHost, 0)) qFatal("the stand-in server cannot listen");
  }

  QString port() const { return QString::number(server_.serverPort()); }
  // The passwords received, in order.
  const QStringList& passwords() const { return passwords_; }

 private:
  static constexpr quint32 sslRequest = 80877103;
  static constexpr quint32 gssRequest = 80877104;
  static constexpr quint32 cleartextPassword = 3;

  void read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    // A password message is tagged 'p'; every message before it is untagged.
    const bool tagged = buffer.startsWith('p');
    const qsizetype header = tagged ? 1 : 0;
    if (buffer.size() < header + 4) return;
    const qsizetype length = qFromBigEndian<quint32>(buffer.constData() + header);
    if (buffer.size() < header + length) return;
    const QByteArray message = buffer.mid(header + 4, length - 4);
    buffer.remove(0, header + length);
    if (tagged) {
      passwords_.append(QString::fromUtf8(message.left(message.indexOf('\0'))));
      socket->write(failure());
      socket->disconnectFromHost();
      return;
    }
    const quint32 code = qFromBigEndian<quint32>(message.constData());
    if (code == sslRequest || code == gssRequest) {
      socket->write("N");
      return;
    }
    QByteArray ask("R");
    ask += bigEndian(8);
    ask += bigEndian(cleartextPassword);
    socket->write(ask);
  }

  static QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
  }

  static QByteArray failure() {
    const QByteArray fields = QByteArrayLiteral("SFATAL\0C28P01\0Mpassword authentication failed\0\0");
    return "E" + bigEndian(quint32(fields.size() + 4)) + fields;
  }

  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QStringList passwords_;
};

}  // namespace zivora::test
