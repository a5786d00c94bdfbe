// What the till's screens read beside the product list, on both engines: the list without its pictures, the pictures
// of the cards on screen turned into thumbnails (or their placeholders), and a product's variants.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "core/database/table_statements.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/repositories/pos_repository.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::TillCatalogue;

// A picture of that size as the catalogue stores one: base64 PNG data.
QString storedPicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

class TillCatalogueTest : public test::PosTest {
 protected:
  void picture(const QString& id, const QString& image) {
    sql::update(database(), database().products(), ProductsCompanion{.image = image}, QStringLiteral("id = ?"), {id});
  }

  // Asks, lets the fetch run, and asks again.
  TillCatalogue::Thumbnail thumbnailOf(TillCatalogue& catalogue, const QString& id) {
    catalogue.thumbnail(id);
    settle();
    return catalogue.thumbnail(id);
  }
};

TEST_P(TillCatalogueTest, TheListLeavesThePicturesOutAndTheScreensFetchThoseTheyShow) {
  add({.id = "plain"});
  add({.id = "photo"});
  add({.id = "album"});
  add({.id = "v1", .parent = "album"});
  picture("photo", storedPicture(600, 300));
  picture("album", QStringLiteral(R"(["%1", "%2"])").arg(storedPicture(10, 10), storedPicture(20, 20)));
  picture("v1", storedPicture(10, 10));

  const std::vector<Product> listed = service().getProductsWithoutPictures();
  QStringList ids;
  for (const Product& product : listed) {
    ids << product.id;
    EXPECT_FALSE(product.image.has_value()) << product.id.toStdString();
  }
  ids.sort();
  EXPECT_EQ(ids, (QStringList{"album", "photo", "plain"}));
  const QHash<QString, QString> pictures = app::PosRepository(service()).pictureTexts({"plain", "photo", "album", "gone"});
  EXPECT_EQ(pictures.size(), 2);
  EXPECT_EQ(pictures.value("photo"), storedPicture(600, 300));

  TillCatalogue catalogue(service(), nullptr);
  int told = 0;
  QObject::connect(&catalogue, &TillCatalogue::thumbnailsChanged, [&] { ++told; });
  EXPECT_EQ(catalogue.thumbnail("photo").state, TillCatalogue::Picture::Loading);
  settle();
  EXPECT_EQ(told, 1);
  const TillCatalogue::Thumbnail photo = catalogue.thumbnail("photo");
  ASSERT_EQ(photo.state, TillCatalogue::Picture::Shown);
  // Kept small: its longest side at most 240 px.
  EXPECT_EQ(photo.image.size(), QSize(240, 120));
  // The first picture of several.
  EXPECT_EQ(thumbnailOf(catalogue, "album").image.size(), QSize(10, 10));
  EXPECT_EQ(thumbnailOf(catalogue, "plain").state, TillCatalogue::Picture::None);
}

TEST_P(TillCatalogueTest, APictureThatCannotBeDrawnShowsItsPlaceholder) {
  const struct {
    QString image;
    TillCatalogue::Picture shown;
  } cases[] = {
      {"[1, 2]", TillCatalogue::Picture::None},
      {"[]", TillCatalogue::Picture::None},
      {"[not json", TillCatalogue::Picture::None},
      {"bm90IGEgcGljdHVyZQ==", TillCatalogue::Picture::Failed},
      // Without a picture loader an address cannot be fetched.
      {"https://pictures.example/1.png", TillCatalogue::Picture::Failed},
  };
  TillCatalogue catalogue(service(), nullptr);
  for (int at = 0; at < int(std::size(cases)); ++at) {
    const QString id = QStringLiteral("p%1").arg(at);
    add({.id = id});
    picture(id, cases[at].image);
    EXPECT_EQ(thumbnailOf(catalogue, id).state, cases[at].shown) << cases[at].image.toStdString();
  }
  // A list read anew fetches again: the picture may have changed.
  picture("p0", storedPicture(8, 8));
  catalogue.forget();
  EXPECT_EQ(thumbnailOf(catalogue, "p0").state, TillCatalogue::Picture::Shown);
}

TEST_P(TillCatalogueTest, TheVariantsOfAProduct) {
  add({.id = "p", .variable = true});
  add({.id = "v1", .price = 120, .parent = "p"});
  add({.id = "v2", .price = 130, .parent = "p"});
  TillCatalogue catalogue(service(), nullptr);
  QObject receiver;
  std::optional<QStringList> read;
  catalogue.variantsOf(product("p"), &receiver, [&](std::vector<Product> variants) {
    QStringList ids;
    for (const Product& variant : variants) ids << variant.id;
    ids.sort();
    read = ids;
  });
  ASSERT_TRUE(test::waitUntil([&] { return read.has_value(); }));
  EXPECT_EQ(*read, (QStringList{"v1", "v2"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, TillCatalogueTest,
                         ::testing::Values(testing::Engine::Sqlite, testing::Engine::Postgres), testing::engineName);

}  // namespace
}  // namespace zivora
