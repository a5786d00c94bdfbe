// Product picture texts: web addresses, bare and data-URL base64, and text that is no picture; and files read as
// base64.
#include "core/utils/picture_source.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/utils/encode_files_as_base64.h"

namespace zivora {
namespace {

// Shared by the tests below as the expected bytes. They have to form an image that QImage can
// read, since one test also loads them.
const QByteArray pixel = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

TEST(PictureSourceTest, AWebAddressIsLoadedWithoutTheBlanksAroundIt) {
  for (const char* text : {"  https://cdn.example/p/1.png \n", "http://cdn.example/p/1.png"}) {
    const PictureSource source = PictureSource::of(QString::fromUtf8(text));
    // Has to stop the test on failure, as the address is dereferenced on the next line.
    ASSERT_TRUE(source.address) << text;
    EXPECT_EQ(*source.address, QUrl(QString::fromUtf8(text).trimmed()));
    EXPECT_TRUE(source.bytes.isEmpty());
  }
}

// The data-URL prefix and the blanks around the text must leave no trace in the decoded bytes.
TEST(PictureSourceTest, BareDataAndADataUrlGiveTheSamePicture) {
  const QString bare = QString::fromLatin1(pixel.toBase64());
  for (const QString& text :
       {bare, QStringLiteral("data:image/png;base64,") + bare, QStringLiteral(" ") + bare + QStringLiteral(" ")}) {
    const PictureSource source = PictureSource::of(text);
    EXPECT_FALSE(source.address);
    EXPECT_EQ(source.bytes, pixel);
    EXPECT_FALSE(QImage::fromData(source.bytes).isNull());
  }
}

// Refusal shows as no address and no bytes, not as an error. The ftp text shows that a scheme
// other than http and https is not taken as an address, and "@@@" that a proper prefix does not
// rescue bad data.
TEST(PictureSourceTest, TextThatIsNoBase64GivesAnEmptyPicture) {
  for (const char* text : {"not a picture!", "data:image/png;base64,@@@", "", "ftp://cdn.example/1.png"}) {
    const PictureSource source = PictureSource::of(QString::fromUtf8(text));
    EXPECT_FALSE(source.address) << text;
    EXPECT_TRUE(source.bytes.isEmpty()) << text;
    EXPECT_TRUE(QImage::fromData(source.bytes).isNull()) << text;
  }
}

TEST(EncodeFilesAsBase64Test, ReadsTheFilesInOrderAndLeavesOutWhatCannotBeRead) {
  QTemporaryDir folder;
  const QString first = folder.filePath(QStringLiteral("a.png"));
  const QString second = folder.filePath(QStringLiteral("b.jpg"));
  // The length 3 is given because the first byte is zero, where a plain C string would end.
  for (const auto& [path, bytes] : {std::pair{first, pixel}, std::pair{second, QByteArray("\x00\xff\x10", 3)}}) {
    // Closed at the end of each pass, which writes the bytes out before the files are read back.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The empty path and the missing file leave no gap in the list: four paths give two texts. The
  // bytes 00 FF 10 are "AP8Q" in base64.
  const QStringList encoded =
      encodeFilesAsBase64({first, QString(), folder.filePath(QStringLiteral("missing.png")), second});
  EXPECT_EQ(encoded, (QStringList{QString::fromLatin1(pixel.toBase64()), QStringLiteral("AP8Q")}));
}

}  // namespace
}  // namespace zivora
