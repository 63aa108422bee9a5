/*
 * Checks PNG decoding against pictures whose expected pixels are computed here from the same
 * samples that fill the encoded rows, so those expected values never pass through libpng. The
 * picture helpers build a PNG description and an expected QImage side by side; the first test
 * encodes the one, decodes it and compares the result with the other. The remaining tests take a
 * small valid file, cut or patch its bytes, and mostly compare the exact message of the failure. A
 * patch meant to get past the checksum also has to renew the chunk's CRC.
 */
#include "pictureloader/PngDecoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/toolkit/TestPictures.h"
#include "pictureloader/PictureLimits.h"

namespace {

using test_pictures::EncodePng;
using test_pictures::PngPicture;
using test_pictures::FailureOf;
using pictureloader::PngDecoder;
using pictureloader::kMaxPictureSide;

// Odd sizes leave every interlace pass with partial blocks.
constexpr int kWidth = 11;
constexpr int kHeight = 7;

// A source sample of channel c at (x, y), below 2 to the power of depth.
int Sample(int x, int y, int c, int depth) { return (x * 37 + y * 91 + c * 53 + x * y) % (1 << depth); }

// Low depths are stretched so that the highest sample becomes 255: at 2 bits the values 0, 1, 2, 3
// give 0, 85, 170, 255. At 16 bits only the high byte counts.
int To8Bits(int value, int depth) { return depth == 16 ? value >> 8 : value * 255 / ((1 << depth) - 1); }

// Packs samples as PNG rows: big-endian 16-bit samples, low depths packed from the high bit.
QByteArray PackRow(int channels, int depth, const std::function<int(int x, int c)>& sample) {
  QByteArray row;
  int bits = 0;
  int pending = 0;
  for (int x = 0; x < kWidth; ++x) {
    for (int c = 0; c < channels; ++c) {
      const int value = sample(x, c);
      if (depth == 16) {
        row.append(char(value >> 8));
        row.append(char(value & 0xFF));
      } else {
        // The depth has to divide 8 here; otherwise bits would step over 8 and the byte would
        // never be flushed.
        pending = (pending << depth) | value;
        bits += depth;
        if (bits == 8) {
          row.append(char(pending));
          bits = pending = 0;
        }
      }
    }
  }
  // A PNG row ends on a byte boundary, so leftover bits move to the high end. Eleven 2-bit samples
  // make 22 bits: two full bytes, then 6 bits shifted left by 2.
  if (bits > 0) row.append(char(pending << (8 - bits)));
  return row;
}

struct Expected {
  PngPicture picture;
  QImage image;
};

// 16-bit samples are multiples of 257, so their 8-bit value is exact.
Expected DirectColour(int colorType, int depth, int interlace = PNG_INTERLACE_NONE) {
  const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
  const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
  const int channels = (grey ? 1 : 3) + (alpha ? 1 : 0);
  auto sample = [depth](int x, int y, int c) {
    // For example 0xAB * 257 is 0xABAB, and To8Bits gets 0xAB back from it.
    return depth == 16 ? Sample(x, y, c, 8) * 257 : Sample(x, y, c, depth);
  };
  Expected e{PngPicture(kWidth, kHeight, colorType, depth, interlace),
             QImage(kWidth, kHeight, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)};
  for (int y = 0; y < kHeight; ++y) {
    e.picture.rows.push_back(PackRow(channels, depth, [&](int x, int c) { return sample(x, y, c); }));
    for (int x = 0; x < kWidth; ++x) {
      auto channel = [&](int c) { return To8Bits(sample(x, y, c), depth); };
      const int r = channel(0);
      const int g = grey ? r : channel(1);
      const int b = grey ? r : channel(2);
      // Alpha is the last channel, index 1 after grey and index 3 after RGB.
      e.image.setPixel(x, y, qRgba(r, g, b, alpha ? channel(channels - 1) : 255));
    }
  }
  return e;
}

// Six palette entries, of which the first four have a tRNS alpha when opacity is wanted.
Expected Palette(int depth, bool opacity) {
  Expected e{PngPicture(kWidth, kHeight, PNG_COLOR_TYPE_PALETTE, depth),
             QImage(kWidth, kHeight, opacity ? QImage::Format_ARGB32 : QImage::Format_RGB32)};
  for (int i = 0; i < 6; ++i) e.picture.palette.push_back(png_color{png_byte(40 * i), png_byte(255 - 30 * i), 77});
  if (opacity) e.picture.opacity = {0, 60, 128, 200};
  for (int y = 0; y < kHeight; ++y) {
    // Stays within 0 to 5, which fits the 4-bit depth as well as the six entries; x = 3, y = 1
    // gives 5.
    auto index = [y](int x) { return (x + 2 * y) % 6; };
    e.picture.rows.push_back(PackRow(1, depth, [&](int x, int) { return index(x); }));
    for (int x = 0; x < kWidth; ++x) {
      const png_color colour = e.picture.palette[size_t(index(x))];
      // The tRNS list may be shorter than the palette, and entries past its end are opaque: index
      // 1 gets 60, index 5 gets 255.
      const int a = size_t(index(x)) < e.picture.opacity.size() ? e.picture.opacity[size_t(index(x))] : 255;
      e.image.setPixel(x, y, qRgba(colour.red, colour.green, colour.blue, a));
    }
  }
  return e;
}

TEST(PngDecoderTest, DecodesEveryKindOfPicture) {
  const struct {
    const char* name;
    Expected expected;
  } cases[] = {
      {"RGB", DirectColour(PNG_COLOR_TYPE_RGB, 8)},
      {"RGB with alpha", DirectColour(PNG_COLOR_TYPE_RGB_ALPHA, 8)},
      {"grey", DirectColour(PNG_COLOR_TYPE_GRAY, 8)},
      {"grey of 2 bits", DirectColour(PNG_COLOR_TYPE_GRAY, 2)},
      {"grey with alpha", DirectColour(PNG_COLOR_TYPE_GRAY_ALPHA, 8)},
      {"16-bit RGB", DirectColour(PNG_COLOR_TYPE_RGB, 16)},
      {"16-bit RGB with alpha", DirectColour(PNG_COLOR_TYPE_RGB_ALPHA, 16)},
      {"16-bit grey", DirectColour(PNG_COLOR_TYPE_GRAY, 16)},
      {"interlaced RGB", DirectColour(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7)},
      {"interlaced RGB with alpha", DirectColour(PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7)},
      {"palette", Palette(8, false)},
      {"palette of 4 bits with tRNS", Palette(4, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = PngDecoder::Decode(EncodePng(c.expected.picture));
    EXPECT_EQ(image.format(), c.expected.image.format());
    // A wrong size must end the test here, because the loop below reads pixels by the expected
    // size.
    ASSERT_EQ(image.size(), c.expected.image.size());
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(image.pixel(x, y), c.expected.image.pixel(x, y)) << "at " << x << "," << y;
  }
}

TEST(PngDecoderTest, SizeNeedsOnlyTheChunksBeforeTheImageData) {
  const QByteArray bytes = test_pictures::PlainPng(30, 20);
  const QByteArray header = bytes.left(bytes.indexOf("IDAT") + 4);  // libpng stops after IDAT's type
  EXPECT_EQ(PngDecoder::Size(header), QSize(30, 20));
  EXPECT_EQ(FailureOf([&] { PngDecoder::Decode(header); }), "PNG error: Unexpected end of data");
}

QByteArray Plain() { return test_pictures::PlainPng(40, 30); }

// The one IDAT chunk keeps half of its compressed data, with length and CRC made right.
QByteArray WithShortImageData(const QByteArray& bytes) {
  const qsizetype type = bytes.indexOf("IDAT");
  const quint32 length = qFromBigEndian<quint32>(bytes.constData() + type - 4);
  // The slice starts at the type, not at the data, because a PNG chunk's CRC covers type and data
  // but not the length.
  QByteArray chunk = bytes.mid(type, 4 + length / 2);
  QByteArray out = bytes.left(type - 4);
  char word[4];
  qToBigEndian<quint32>(length / 2, word);
  out.append(word, 4).append(chunk);
  qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))), word);
  // Resumes after the old type, data and CRC, so the end chunk follows intact.
  return out.append(word, 4).append(bytes.mid(type + 4 + length + 4));
}

TEST(PngDecoderTest, DamagedDataFailsWithLibpngsMessage) {
  const struct {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* message;  // after "PNG error: "
  } cases[] = {
      {"empty", [] { return QByteArray(); }, "Unexpected end of data"},
      {"a JPEG", [] { return QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11); }, "Not a PNG file"},
      {"cut in the image data", [] { return Plain().left(Plain().indexOf("IDAT") + 20); }, "Unexpected end of data"},
      {"cut before the end chunk", [] { return Plain().left(Plain().indexOf("IEND") - 4); }, "Unexpected end of data"},
      {"image data that ends early in whole chunks", [] { return WithShortImageData(Plain()); },
       "Not enough image data"},
      {"bad IHDR checksum",
       [] {
         QByteArray bytes = Plain();
         // IHDR has 13 data bytes, so this is the first byte of its CRC; the header fields
         // themselves stay valid.
         bytes[test_pictures::kPngIhdrData + 13] = char(bytes[test_pictures::kPngIhdrData + 13] ^ 1);
         return bytes;
       },
       "IHDR: CRC error"},
      {"bad IDAT checksum",
       [] {
         QByteArray bytes = Plain();
         // A chunk's length stands 4 bytes before its type, so this is where the image data chunk
         // ends, and the byte before it is the last of that chunk's CRC.
         const qsizetype end = bytes.indexOf("IEND") - 4;
         bytes[end - 1] = char(bytes[end - 1] ^ 1);
         return bytes;
       },
       "IDAT: CRC error"},
      {"bad bit depth",
       [] {
         QByteArray bytes = Plain();
         bytes[test_pictures::kPngIhdrData + 8] = 3;
         // The size stays the same; the call is there to renew the CRC, since the depth would
         // otherwise be hidden behind a checksum error.
         return test_pictures::WithPngSize(bytes, 40, 30);
       },
       "Invalid IHDR data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = c.bytes();
    // FailureOf returns "(no failure)" when nothing is thrown, so a decode that succeeds fails
    // this comparison too.
    EXPECT_EQ(FailureOf([&] { PngDecoder::Decode(bytes); }), std::string("PNG error: ") + c.message);
  }
}

TEST(PngDecoderTest, RefusesOversizedPicturesBeforeDecoding) {
  const struct {
    quint32 width, height;
  } cases[] = {{65500, 65500}, {kMaxPictureSide + 1, 8}, {kMaxPictureSide, 4096}, {0x80000000u, 1}};
  for (const auto& c : cases) {
    const QByteArray bytes = test_pictures::WithPngSize(Plain(), c.width, c.height);
    const std::string expected = QStringLiteral("Picture too large (%1 x %2)").arg(c.width).arg(c.height).toStdString();
    EXPECT_EQ(FailureOf([&] { PngDecoder::Decode(bytes); }), expected);
    EXPECT_EQ(FailureOf([&] { PngDecoder::Size(bytes); }), expected);
  }
}

}  // namespace
