// The client's transport against a fake platform: headers, query, errors, time-outs, redirects, addresses, paths,
// certificates and bytes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <memory>

#include "platform_client/platform_transport.h"
#include "platform_client/zivora_client.h"
#include "platform_waits.h"
#include "support/fake_platform.h"
#include "support/self_signed_certificate.h"

namespace zivora::test {
namespace {

// Tests queue answers on a fake platform, send it requests through a ZivoraClient or a bare
// PlatformTransport, then check both what the caller gets and what the platform recorded. Queued
// answers are used up in order, so one too many or too few shifts those after it; with none
// queued, the fake still gives an answer the client accepts. The clients of a test share the
// fixture's network manager and, unless given another address, its platform. On the caller's side,
// await gives the value of a call that succeeds and platformFailure the ZivoraApiException of one
// that fails. A failure with no usable answer from the platform has status 0.
class ClientTransportTest : public ::testing::Test {
 protected:
  // Callers pass only scheme, host and port, since the API path is appended here. An empty address
  // therefore becomes a bare path without a host, which the plain HTTP test relies on.
  ZivoraClient clientOf(const QString& address, std::optional<QString> token = std::nullopt,
                        const QString& locale = QStringLiteral("fr"), PlatformTimeouts timeouts = {}) {
    return ZivoraClient(network, address + ZivoraClient::apiPath, locale, std::move(token), timeouts);
  }
  ZivoraClient client(std::optional<QString> token = std::nullopt, const QString& locale = QStringLiteral("fr")) {
    return clientOf(platform.address(), std::move(token), locale);
  }
  // Gives tests the raw send call, with any method, path, body and key, and without a token. The
  // cast is there because this method is const, which makes the network member const too, while
  // the transport takes a non-const reference.
  PlatformTransport transport() const {
    return PlatformTransport(const_cast<QNetworkAccessManager&>(network), platform.address() + ZivoraClient::apiPath,
                             QStringLiteral("fr"), std::nullopt, {});
  }

  // An address on this machine where nothing listens.
  static QString closedAddress() {
    // Port 0 lets the system pick a free port. It has to be read before close, because a closed
    // server reports port 0; after close, a connection to that port is refused at once instead of
    // timing out.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
  }

  // Clients and transports are locals of a test body, so they are gone before the fixture destroys
  // the manager they were given.
  QNetworkAccessManager network;
  FakePlatform platform;
};

TEST_F(ClientTransportTest, HeadersCarryLanguageAndTheTokenOfTheMoment) {
  const QJsonObject account{{QStringLiteral("user"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Nadia")}}}};
  // Only the first three of the six requests have a queued answer: the two me calls, then the
  // login, whose answer carries the token beside the data.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));
  platform.enqueue(FakeAnswer::json(200, QJsonObject{}));
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{QStringLiteral("token"), QStringLiteral("NEW")},
                                                     {QStringLiteral("data"), account}}));
  ZivoraClient french = client();
  // A second client on the same network manager shows that language and token belong to the
  // client: T1 must not appear in the French requests.
  ZivoraClient arabic = client(QStringLiteral("T1"), QStringLiteral("ar"));
  await(french.me());
  await(arabic.me());
  EXPECT_EQ(await(french.login(QStringLiteral("Zivora Pro"), QStringLiteral("id"), QStringLiteral("pw"))).userName,
            QStringLiteral("Nadia"));
  EXPECT_EQ(french.token(), QStringLiteral("NEW"));
  await(french.me());
  // Logout itself still needs the old token, so it goes out with Bearer NEW; the client forgets
  // the token only for what follows.
  await(french.logout());
  EXPECT_EQ(french.token(), std::nullopt);
  await(french.me());

  struct Expected {
    std::string language;
    std::optional<std::string> authorization;
  };
  // In sending order: me in French, me in Arabic, login, me with the new token, logout with that
  // same token, and me after it without one.
  const Expected expected[] = {{"fr", std::nullopt}, {"ar", "Bearer T1"}, {"fr", std::nullopt},
                               {"fr", "Bearer NEW"}, {"fr", "Bearer NEW"}, {"fr", std::nullopt}};
  // An assertion rather than an expectation, because the loop indexes the table by request and
  // would read past its end if there were more than six.
  ASSERT_EQ(platform.requests().size(), std::size(expected));
  for (qsizetype index = 0; index < platform.requests().size(); ++index) {
    const RecordedRequest& request = platform.requests()[index];
    EXPECT_EQ(request.header("Accept"), "application/json") << index;
    EXPECT_EQ(request.header("Accept-Language"), expected[index].language) << index;
    // Presence is checked apart from the value, so that a header sent empty does not pass for one
    // left out.
    EXPECT_EQ(request.hasHeader("Authorization"), expected[index].authorization.has_value()) << index;
    if (expected[index].authorization) {
      EXPECT_EQ(request.header("Authorization"), *expected[index].authorization) << index;
    }
    // The key goes out only when the caller of send gives one, so login and logout carry none
    // either.
    EXPECT_FALSE(request.hasHeader("Idempotency-Key")) << index;
  }
  EXPECT_EQ(platform.requests()[0].target, "/api/v2/me");
}

TEST_F(ClientTransportTest, QueryLosesItsNullAndEmptyValues) {
  struct Case {
    PlatformQuery query;
    std::string target;
  };
  // When each value is null, the question mark goes too. In the last case the space becomes %20
  // and not a plus; the ampersand, equals and plus signs are escaped so they stay part of the
  // value, and é becomes its two UTF-8 bytes, C3 and A9.
  const Case cases[] = {
      {{}, "/api/v2/list"},
      {{{QStringLiteral("status"), QVariant()}, {QStringLiteral("since"), QString()}}, "/api/v2/list"},
      {{{QStringLiteral("status"), QString()}, {QStringLiteral("page"), 2}}, "/api/v2/list?page=2"},
      {{{QStringLiteral("q"), QStringLiteral("a b&c=d+é")}, {QStringLiteral("upcoming"), 1}},
       "/api/v2/list?q=a%20b%26c%3Dd%2B%C3%A9&upcoming=1"},
  };
  // Nothing is queued here: only the recorded targets matter, and the fake's own answer is enough
  // for await to succeed.
  const PlatformTransport sender = transport();
  for (const Case& current : cases) await(sender.send("GET", QStringLiteral("/list"), {}, std::nullopt, current.query));
  ASSERT_EQ(platform.requests().size(), std::size(cases));
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    EXPECT_EQ(platform.requests()[qsizetype(index)].target, cases[index].target) << index;
  }
}

TEST_F(ClientTransportTest, EveryFailureBecomesThePlatformError) {
  struct Case {
    const char* what;
    std::optional<FakeAnswer> answer;  // none: nothing listens
    int status;
    std::optional<QString> message;  // none: the client's own text, not empty
    std::optional<QString> code;
    ZivoraApiException::FieldErrors errors;
  };
  // The 422 case gives one field a list and the other a bare string, and both must come out as
  // lists: name with a and b, price with c alone. The 500 keeps its status though its body is
  // unreadable, while the two connection failures have no status to report and give 0.
  const Case cases[] = {
      {"404 with message and code",
       FakeAnswer::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("M")},
                                         {QStringLiteral("code"), QStringLiteral("C")}}),
       404, QStringLiteral("M"), QStringLiteral("C"), {}},
      {"422 with field errors",
       FakeAnswer::json(422, QJsonObject{{QStringLiteral("message"), QStringLiteral("Invalide")},
                                         {QStringLiteral("errors"),
                                          QJsonObject{{QStringLiteral("name"), QJsonArray{QStringLiteral("a"), QStringLiteral("b")}},
                                                      {QStringLiteral("price"), QStringLiteral("c")}}}}),
       422, QStringLiteral("Invalide"), std::nullopt,
       {{QStringLiteral("name"), {QStringLiteral("a"), QStringLiteral("b")}}, {QStringLiteral("price"), {QStringLiteral("c")}}}},
      {"500 with a body that is not JSON", FakeAnswer::text(500, "<html>panne</html>"), 500, std::nullopt, std::nullopt, {}},
      {"connection closed at once", FakeAnswer::close(), 0, std::nullopt, std::nullopt, {}},
      {"connection refused", std::nullopt, 0, std::nullopt, std::nullopt, {}},
  };
  for (const Case& current : cases) {
    // The answer is queued before the call. A leftover would be handed to the next case, so the
    // number queued must match the number of requests the client makes.
    if (current.answer) platform.enqueue(*current.answer);
    // The closed GET is sent once more.
    if (current.answer && current.answer->kind == FakeAnswer::Kind::Close) platform.enqueue(*current.answer);
    ZivoraClient sender = current.answer ? client() : clientOf(closedAddress());
    const std::optional<ZivoraApiException> failure = platformFailure(sender.me());
    ASSERT_TRUE(failure) << current.what;
    EXPECT_EQ(failure->status(), current.status) << current.what;
    if (current.message) {
      EXPECT_EQ(failure->message(), *current.message) << current.what;
    } else {
      EXPECT_FALSE(failure->message().isEmpty()) << current.what;
      // The text of a foreign page must not reach the user through the message; "panne" occurs
      // only in the body of the 500.
      EXPECT_FALSE(failure->message().contains(QStringLiteral("panne"))) << current.what;
    }
    EXPECT_EQ(failure->code(), current.code) << current.what;
    EXPECT_EQ(failure->errors(), current.errors) << current.what;
  }
  // The code is shown beside the status only when there is one, and what() gives the same form as
  // toString().
  EXPECT_EQ(ZivoraApiException(404, QStringLiteral("M"), QStringLiteral("C")).toString(),
            QStringLiteral("ZivoraApiException(404, C): M"));
  EXPECT_EQ(ZivoraApiException(0, QStringLiteral("Network error")).what(), std::string("ZivoraApiException(0): Network error"));
}

TEST_F(ClientTransportTest, OnlyAJsonObjectIsAnAnswerOfThePlatform) {
  // A captive portal or a proxy answers 200 with a page of its own: nothing reached the platform.
  const FakeAnswer foreign[] = {
      FakeAnswer::text(200, "<html><body>Connectez-vous au Wi-Fi</body></html>", "text/html"),
      FakeAnswer::json(200, QJsonArray{1, 2}),
      FakeAnswer::text(200, "merci"),
      FakeAnswer::text(200, {}),
      FakeAnswer::text(201, "<html></html>", "text/html"),
  };
  // The bare transport is used because the rule belongs to send, whichever client method calls it.
  const PlatformTransport sender = transport();
  for (const FakeAnswer& answer : foreign) {
    platform.enqueue(answer);
    const std::optional<ZivoraApiException> failure =
        platformFailure(sender.send("POST", QStringLiteral("/manage/pos/sales"), QJsonObject{{"lines", QJsonArray{}}}));
    ASSERT_TRUE(failure) << answer.body.toStdString();
    // The HTTP status was 200 or 201, yet the failure reports 0: passing on a success code would
    // suggest that the sale had been recorded.
    EXPECT_EQ(failure->status(), 0);
    EXPECT_EQ(failure->message(), PlatformTransport::notPlatformAnswer);
  }
  // A 204 has no body by definition, so it counts as success and gives an empty object. A 200 with
  // an empty body, in the list above, is refused.
  platform.enqueue(FakeAnswer::text(204, {}));
  EXPECT_EQ(await(sender.send("DELETE", QStringLiteral("/manage/reviews/r1"))), QJsonObject());
  // The same rule seen through the client: me must fail even with a token set, or a login page
  // would look like a valid account.
  platform.enqueue(FakeAnswer::text(200, "<html></html>", "text/html"));
  EXPECT_TRUE(platformFailure(clientOf(platform.address(), QStringLiteral("T")).me()))
      << "a portal's page never confirms the account";
}

TEST_F(ClientTransportTest, EveryRequestEndsWithinItsLimits) {
  using namespace std::chrono_literals;
  struct Case {
    const char* what;
    std::optional<FakeAnswer> answer;  // none: a connection that never gets past its handshake
    PlatformTimeouts limits;
    QString message;
  };
  // Each case leaves one limit able to act and sets the others far off. The trickled answer is 202
  // bytes long and would take about 20 s; its 100 ms gaps stay under the 300 ms idle limit, so the
  // 800 ms total must end it. The endless answer has only long time limits, so its size has to
  // stop it.
  const Case cases[] = {
      {"an answer that never comes", FakeAnswer::silent(), {.connect = 15s, .receive = 300ms, .total = 60s},
       PlatformTransport::receiveTimedOut},
      {"a connection that never opens", std::nullopt, {.connect = 300ms, .receive = 30s, .total = 60s},
       PlatformTransport::connectTimedOut},
      // A byte every 100 ms keeps the idle limit from ever running out.
      {"an answer that trickles", FakeAnswer::trickle(QByteArray(200, ' ') + "{}", 100ms),
       {.connect = 15s, .receive = 300ms, .total = 800ms}, PlatformTransport::totalTimedOut},
      {"an answer that never ends", FakeAnswer::endless(), {.connect = 15s, .receive = 30s, .total = 60s},
       PlatformTransport::answerTooLarge},
  };
  for (const Case& current : cases) {
    if (current.answer) platform.enqueue(*current.answer);
    // The stalled address stands in for a host that does not complete the connection, which the
    // connect limit alone can end after 300 ms.
    ZivoraClient sender =
        clientOf(current.answer ? platform.address() : platform.stalledAddress(), std::nullopt, QStringLiteral("fr"),
                 current.limits);
    QElapsedTimer clock;
    clock.start();
    const std::optional<ZivoraApiException> failure = platformFailure(sender.me());
    ASSERT_TRUE(failure) << current.what;
    EXPECT_EQ(failure->status(), 0) << current.what;
    EXPECT_EQ(failure->message(), current.message) << current.what;
    // Ten seconds leaves room for a slow machine but stays below the 15, 30 and 60 s limits, so a
    // request ended by the wrong limit fails here too.
    EXPECT_LT(clock.elapsed(), 10000) << current.what;
  }
}

TEST_F(ClientTransportTest, RedirectsStayOnTheSameOrigin) {
  // A second server has its own port, and a different port already makes a different origin, even
  // on the same machine.
  FakePlatform elsewhere;
  platform.enqueue(FakeAnswer::redirect((platform.address() + QStringLiteral("/api/v2/moved")).toUtf8()));
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{QStringLiteral("data"), QJsonObject{}}}));
  ZivoraClient sender = client(QStringLiteral("SECRET"));
  await(sender.me());
  ASSERT_EQ(platform.requests().size(), 2);
  EXPECT_EQ(platform.requests()[1].path, "/api/v2/moved");

  platform.enqueue(FakeAnswer::redirect((elsewhere.address() + QStringLiteral("/steal")).toUtf8()));
  const std::optional<ZivoraApiException> failure = platformFailure(sender.me());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status(), 0);
  // Lets pending events run, for up to 100 ms, before the check. Otherwise the list could be empty
  // just because a request already on its way had not been read yet.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_TRUE(elsewhere.requests().isEmpty()) << "the token reached another host";
}

TEST_F(ClientTransportTest, AWriteFollowsOnlyARedirectThatKeepsItsMethodAndBody) {
  const QByteArray moved = (platform.address() + QStringLiteral("/api/v2/moved")).toUtf8();
  const QJsonObject sale{{QStringLiteral("lines"), QJsonArray{QJsonObject{{QStringLiteral("product_id"), QStringLiteral("p1")}}}}};
  const PlatformTransport sender = transport();
  // Three methods with five statuses each, all on one platform. Its request list keeps growing, so
  // each round counts from the size it found.
  for (const QByteArray& method : {QByteArray("POST"), QByteArray("PATCH"), QByteArray("DELETE")}) {
    // Followed as a GET, these would report the GET's answer as the write's.
    for (const int status : {301, 302, 303}) {
      const qsizetype before = platform.requests().size();
      platform.enqueue(FakeAnswer::redirect(moved, status));
      const std::optional<ZivoraApiException> failure =
          platformFailure(sender.send(method, QStringLiteral("/manage/pos/sales"), sale, QStringLiteral("S1")));
      ASSERT_TRUE(failure) << method.toStdString() << ' ' << status;
      EXPECT_EQ(failure->status(), 0);
      EXPECT_EQ(failure->message(), PlatformTransport::redirectedWrite);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      // One more request is the redirected write itself; two would mean that the redirect had been
      // followed.
      EXPECT_EQ(platform.requests().size(), before + 1) << method.toStdString() << ' ' << status;
    }
    // HTTP requires 307 and 308 to be repeated with the same method and body, so following them
    // still performs the write that was asked for.
    for (const int status : {307, 308}) {
      const qsizetype before = platform.requests().size();
      platform.enqueue(FakeAnswer::redirect(moved, status));
      platform.enqueue(FakeAnswer::json(201, QJsonObject{{QStringLiteral("data"), QJsonObject{{"id", "x"}}}}));
      await(sender.send(method, QStringLiteral("/manage/pos/sales"), sale, QStringLiteral("S1")));
      ASSERT_EQ(platform.requests().size(), before + 2) << method.toStdString() << ' ' << status;
      // The write that got the redirect is at index before, and the one sent to the new address
      // right after it.
      const RecordedRequest& followed = platform.requests()[before + 1];
      EXPECT_EQ(followed.method, method.toStdString());
      EXPECT_EQ(followed.path, "/api/v2/moved");
      EXPECT_EQ(followed.json(), sale);
      // The key must travel with the repeated write, since it is what marks both requests as the
      // same sale.
      EXPECT_EQ(followed.header("Idempotency-Key"), "S1");
    }
  }
}

TEST_F(ClientTransportTest, PlainHttpOnlyToThisMachine) {
  // HTTPS may go to any host, plain HTTP only to loopback, and other schemes nowhere. The name
  // 127.0.0.1.example only begins like a loopback address, so the whole host must be compared, not
  // a prefix.
  const std::pair<const char*, bool> addresses[] = {
      {"https://shop.example/api/v2/me", true},  {"http://127.0.0.1:8080/api/v2/me", true},
      {"http://localhost/api/v2/me", true},      {"http://[::1]:80/api/v2/me", true},
      {"http://shop.example/api/v2/me", false},  {"http://127.0.0.1.example/api/v2/me", false},
      {"ftp://127.0.0.1/api/v2/me", false},      {"/api/v2/me", false},
  };
  for (const auto& [address, allowed] : addresses) {
    EXPECT_EQ(PlatformTransport::isAllowedAddress(QUrl(QString::fromLatin1(address))), allowed) << address;
  }
  // A refused address comes back as an ordinary failure with status 0, so callers need no separate
  // handling. The empty string leaves only the API path, with neither scheme nor host.
  for (const char* refused : {"http://shop.example", ""}) {
    const std::optional<ZivoraApiException> failure = platformFailure(clientOf(QString::fromLatin1(refused)).me());
    ASSERT_TRUE(failure) << refused;
    EXPECT_EQ(failure->status(), 0) << refused;
  }
}

TEST_F(ClientTransportTest, IdsArePercentEncodedInPaths) {
  ZivoraClient sender = client();
  // Left as they are, the slash would add a path segment, the question mark start a query and the
  // hash cut off the rest as a fragment.
  const std::pair<QString, std::string> ids[] = {
      {QStringLiteral("a/b?c#d"), "/api/v2/manage/reviews/a%2Fb%3Fc%23d"},
      {QStringLiteral("7f3e-1b"), "/api/v2/manage/reviews/7f3e-1b"},
  };
  for (const auto& [id, path] : ids) await(sender.deleteReview(id));
  ASSERT_EQ(platform.requests().size(), std::size(ids));
  for (std::size_t index = 0; index < std::size(ids); ++index) {
    EXPECT_EQ(platform.requests()[qsizetype(index)].target, ids[index].second) << index;
  }
  // An id that would climb out of its path is never sent.
  for (const QString& id : {QStringLiteral(".."), QStringLiteral(".")}) {
    // Encoding cannot help here, because a dot is an unreserved character: resolving
    // /manage/reviews/.. would give /manage, and the DELETE would go to another resource.
    const std::optional<ZivoraApiException> failure = platformFailure(sender.deleteReview(id));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->status(), 0);
  }
  // The count is still that of the two valid ids, which shows that both refusals happened before
  // anything was sent.
  EXPECT_EQ(platform.requests().size(), std::size(ids));
}

TEST_F(ClientTransportTest, AnUntrustedCertificateFailsWithoutAnswer) {
  const SelfSignedCertificate certificate = SelfSignedCertificate::forLoopback();
  FakePlatform secure(certificate.serverConfiguration());

  // The server answers whoever trusts its certificate...
  QNetworkRequest trusting(QUrl(secure.address() + QStringLiteral("/api/v2/me")));
  // The extra authority goes into a copy of the default configuration, used for this one request.
  // Changing the default itself would make the client below trust the certificate too.
  QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
  trust.addCaCertificate(certificate.certificate);
  trusting.setSslConfiguration(trust);
  // A manager of its own keeps this connection out of the fixture's pool, where the client could
  // otherwise reuse it and skip the certificate check.
  QNetworkAccessManager trustingNetwork;
  // The caller owns the reply that get returns. Declared after its manager, it is also destroyed
  // before it.
  const std::unique_ptr<QNetworkReply> reply(trustingNetwork.get(trusting));
  const QFuture<void> answered = QtFuture::connect(reply.get(), &QNetworkReply::finished);
  ASSERT_TRUE(settles(answered));
  EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
  ASSERT_EQ(secure.requests().size(), 1);

  // ...and the platform client, which trusts only the system's authorities, gets no answer.
  ZivoraClient sender = clientOf(secure.address(), QStringLiteral("SECRET"));
  const std::optional<ZivoraApiException> failure = platformFailure(sender.me());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status(), 0);
  // Still only the trusting request: the handshake failed before the client's request, and the
  // token in it, went out.
  EXPECT_EQ(secure.requests().size(), 1);
}

TEST_F(ClientTransportTest, TicketPdfGivesTheAnswersBytes) {
  static const char bytes[] = "%PDF-1.4\n\x00\x01\xff binary";
  // The length is given explicitly, less the closing zero, because the data holds a zero byte at
  // which a plain C string would end.
  const QByteArray pdf(bytes, sizeof bytes - 1);
  platform.enqueue(FakeAnswer::text(200, pdf, "application/pdf"));
  // An empty 200 is accepted for a PDF and gives empty bytes, whereas the JSON calls refuse it.
  platform.enqueue(FakeAnswer::text(200, {}));
  platform.enqueue(FakeAnswer::json(404, QJsonObject{{QStringLiteral("message"), QStringLiteral("Introuvable")}}));
  ZivoraClient sender = client(QStringLiteral("T"));
  EXPECT_EQ(await(sender.ticketPdf(QStringLiteral("t1"), QStringLiteral("a5"))), pdf);
  EXPECT_EQ(await(sender.ticketPdf(QStringLiteral("t1"), QStringLiteral("a4"))), QByteArray());
  // Errors are still read as JSON on this path, so the platform's own message reaches the caller
  // instead of being returned as file content.
  const std::optional<ZivoraApiException> failure = platformFailure(sender.ticketPdf(QStringLiteral("t2"), QStringLiteral("a4")));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->status(), 404);
  EXPECT_EQ(failure->message(), QStringLiteral("Introuvable"));
  const RecordedRequest& first = platform.requests().first();
  EXPECT_EQ(first.target, "/api/v2/manage/tickets/t1/pdf?format=a5");
  // The JSON type is asked for even though a PDF is expected, as the header is the same as for the
  // other calls.
  EXPECT_EQ(first.header("Accept"), "application/json");
  EXPECT_EQ(first.header("Authorization"), "Bearer T");
}

}  // namespace
}  // namespace zivora::test
