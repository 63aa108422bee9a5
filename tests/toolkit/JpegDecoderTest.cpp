/*
 * Feeds the JPEG decoder with pictures encoded in memory, and with copies cut or patched at
 * markers that are looked up by their code. Good pictures are judged by size, format or colours,
 * with a small tolerance because JPEG loses detail. Refused ones are judged by the exact failure
 * text, which for damaged data carries the number of libjpeg's own message. Decoding and asking
 * for the size alone apply the same size limits.
 */
#include "pictureloader/JpegDecoder.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <jerror.h>

#include "tests/toolkit/TestPictures.h"
#include "pictureloader/PictureLimits.h"

namespace {

using test_pictures::EncodeJpeg;
using test_pictures::FindMarker;
using test_pictures::FailureOf;
using pictureloader::JpegDecoder;
using pictureloader::kMaxPictureSide;

// Block i takes colour i, counted from left to right and then down, so block 2 is at the lower
// left.
constexpr QRgb kColours[4] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200), qRgb(240, 240, 240)};

// Four 32 by 24 blocks of colour; the odd width leaves a partial block at the right.
QImage Quadrants() {
  QImage image(65, 48, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    // The right-hand blocks are 33 wide, because two of 32 would leave the last of the 65 columns
    // unpainted.
    for (int i = 0; i < 4; ++i) painter.fillRect((i % 2) * 32, (i / 2) * 24, i % 2 ? 33 : 32, 24, QColor(kColours[i]));
  }
  return image;
}

// Opaque and within JPEG's quantisation error of the colour.
bool Near(QRgb actual, QRgb expected) {
  constexpr int tolerance = 6;
  return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
         std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
         std::abs(qBlue(actual) - qBlue(expected)) <= tolerance && qAlpha(actual) == 255;
}

// The numbers come from libjpeg's own header, so the expected text follows the library in use.
std::string JpegError(int code) { return "JPEG error #" + std::to_string(code); }

TEST(JpegDecoderTest, DecodesBaselineAndProgressiveColourPictures) {
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const QByteArray bytes = EncodeJpeg(Quadrants(), test_pictures::ProgressiveJpeg(progressive));
    ASSERT_GE(FindMarker(bytes, progressive ? 0xC2 : 0xC0), 0);  // the frame type asked for
    const QImage image = JpegDecoder::Decode(bytes);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(65, 48));
    for (int i = 0; i < 4; ++i) {
      // Block 3 is probed at (48, 36). The centres lie well away from the edges, where compression
      // blurs neighbouring colours together.
      const QPoint centre((i % 2) * 32 + 16, (i / 2) * 24 + 12);
      EXPECT_PRED2(Near, image.pixel(centre), kColours[i]) << "block " << i;
    }
    // The very last pixel stands in the partial block, so it shows that the padding was cut off at
    // the right place.
    EXPECT_PRED2(Near, image.pixel(64, 47), kColours[3]);
  }
}

TEST(JpegDecoderTest, DecodesGreyAndCmykPictures) {
  const QImage decodedGrey = JpegDecoder::Decode(EncodeJpeg(Quadrants(), test_pictures::JpegFrom(JCS_GRAYSCALE)));
  for (int i = 0; i < 4; ++i) {
    // The grey file carries the red values, so block 0 comes back as 200 in all three channels and
    // block 1 as 30.
    const int level = qRed(kColours[i]);
    EXPECT_PRED2(Near, decodedGrey.pixel((i % 2) * 32 + 16, (i / 2) * 24 + 12), qRgb(level, level, level));
  }

  // Inverted CMYK as Photoshop writes it: each channel times K gives the RGB value.
  QImage cmyk(16, 16, QImage::Format_RGB32);
  // Multiplied by 128 / 255, the first three bytes give the expected 100, 50 and 25.
  const unsigned char ink[4] = {200, 100, 50, 128};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) std::memcpy(cmyk.scanLine(y) + 4 * x, ink, 4);
  const QImage decodedCmyk = JpegDecoder::Decode(EncodeJpeg(cmyk, test_pictures::JpegFrom(JCS_CMYK)));
  EXPECT_PRED2(Near, decodedCmyk.pixel(8, 8), qRgb(200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255));
}

TEST(JpegDecoderTest, SizeNeedsOnlyTheHeader) {
  const QByteArray bytes = EncodeJpeg(Quadrants());
  // 0xDA starts the scan. The 20 bytes from there take in the scan's own header and hardly any
  // picture data: enough for the size, too little to decode.
  const QByteArray header = bytes.left(FindMarker(bytes, 0xDA) + 20);
  EXPECT_EQ(JpegDecoder::Size(header), QSize(65, 48));
  EXPECT_EQ(FailureOf([&] { JpegDecoder::Decode(header); }), JpegError(JWRN_JPEG_EOF));
}

QByteArray Baseline() { return EncodeJpeg(Quadrants()); }

QByteArray Progressive() { return EncodeJpeg(Quadrants(), test_pictures::ProgressiveJpeg()); }

TEST(JpegDecoderTest, DamagedDataFailsWithLibjpegsNumber) {
  struct Case {
    const char* name;
    // A function, so that the bytes are built only when the case runs and its name is already in
    // the trace.
    std::function<QByteArray()> bytes;
    int code;
  };
  const Case cases[] = {
      {"empty", [] { return QByteArray(); }, JERR_INPUT_EMPTY},
      {"not a JPEG", [] { return test_pictures::PlainPng(4, 4); }, JERR_NO_SOI},
      {"cut in the scan data",
       [] {
         // Keeps the headers and the first half of everything from the scan marker on.
         const QByteArray bytes = Baseline();
         return bytes.left(FindMarker(bytes, 0xDA) + (bytes.size() - FindMarker(bytes, 0xDA)) / 2);
       },
       JWRN_JPEG_EOF},
      {"cut between the scans of a progressive file",
       [] {
         const QByteArray bytes = Progressive();
         // Occurrences are counted from 0, so the cut falls just before the fourth scan: three
         // whole scans remain, with no end marker.
         return bytes.left(FindMarker(bytes, 0xDA, 3));
       },
       JWRN_JPEG_EOF},
      {"later scan whose coefficient range ends before it starts",
       [] {
         QByteArray bytes = Progressive();
         const qsizetype sos = FindMarker(bytes, 0xDA, 1);  // one component, coefficients 1 to 5
         // Marker and length take four bytes, the component count one and the single component
         // two, so the first coefficient is at offset 7 and the last at offset 8.
         bytes[sos + 8] = 0;                                // ends before it starts
         return bytes;
       },
       JERR_BAD_PROGRESSION},
      {"marker of bogus length after the image",
       [] {
         QByteArray bytes = Baseline();
         // Goes in just before the two-byte end marker. A marker's length counts its own two
         // bytes, so 1 is impossible. The 4 is needed because the text holds a zero byte.
         return bytes.insert(bytes.size() - 2, QByteArray("\xFF\xC4\x00\x01", 4));
       },
       JERR_BAD_LENGTH},
      {"frame of zero width", [] { return test_pictures::WithJpegSize(Baseline(), 0, 48); }, JERR_EMPTY_IMAGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = c.bytes();
    EXPECT_EQ(FailureOf([&] { JpegDecoder::Decode(bytes); }), JpegError(c.code));
  }
}

TEST(JpegDecoderTest, RefusesOversizedPicturesBeforeDecoding) {
  struct Case {
    int width, height;
  };
  // The second case is over the limit by one on its width alone. The third has a width exactly at
  // the limit, so its refusal cannot rest on the width by itself.
  const Case cases[] = {{65500, 65500}, {kMaxPictureSide + 1, 8}, {kMaxPictureSide, 4096}};
  for (const Case& c : cases) {
    const QByteArray bytes = test_pictures::WithJpegSize(Progressive(), c.width, c.height);
    const std::string expected = QStringLiteral("Picture too large (%1 x %2)").arg(c.width).arg(c.height).toStdString();
    // The scans still belong to the 65 x 48 picture, so getting this text and not a data error
    // shows that the size is checked first.
    EXPECT_EQ(FailureOf([&] { JpegDecoder::Decode(bytes); }), expected);
    EXPECT_EQ(FailureOf([&] { JpegDecoder::Size(bytes); }), expected);
  }
}

TEST(JpegDecoderTest, RefusesEndlesslyRepeatedScans) {
  // A grey picture whose last scan sends every AC coefficient at full precision: repeating it stays valid.
  const std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
  const QByteArray bytes = EncodeJpeg(Quadrants(), test_pictures::JpegFrom(JCS_GRAYSCALE, script));
  const qsizetype lastScan = FindMarker(bytes, 0xDA, 1);
  // The whole last scan, from its marker up to but not including the two-byte end marker.
  const QByteArray scan = bytes.mid(lastScan, bytes.size() - 2 - lastScan);

  auto withScans = [&](int scans) {
    QByteArray out = bytes.left(bytes.size() - 2);
    // Starts at 2 because the file already has two scans: asking for 5 appends 3 copies.
    for (int i = 2; i < scans; ++i) out += scan;
    return out + bytes.right(2);
  };
  // Exactly the limit still decodes; one scan more is refused.
  EXPECT_EQ(JpegDecoder::Decode(withScans(JpegDecoder::kMaxScans)).size(), QSize(65, 48));
  EXPECT_EQ(FailureOf([&] { JpegDecoder::Decode(withScans(JpegDecoder::kMaxScans + 1)); }),
            "JPEG error: more than " + std::to_string(JpegDecoder::kMaxScans) + " scans");
}

}  // namespace
