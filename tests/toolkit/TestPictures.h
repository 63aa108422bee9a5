#pragma once
// Builds JPEG and PNG files in memory with libjpeg's compressor and libpng's writer, so the picture tests need
// no fixture files, and patches their bytes into damaged or hostile variants.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "pictureloader/Failure.h"

namespace test_pictures {

struct JpegOptions {
  bool progressive = false;
  J_COLOR_SPACE inputSpace = JCS_RGB;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
  std::vector<jpeg_scan_info> scans;   // a scan script of one's own, empty for libjpeg's choice
  unsigned restartRows = 0;            // a restart marker after every so many rows of blocks, 0 for none
};

inline JpegOptions ProgressiveJpeg(bool progressive = true) {
  JpegOptions options;
  options.progressive = progressive;
  return options;
}

inline JpegOptions JpegFrom(J_COLOR_SPACE inputSpace, std::vector<jpeg_scan_info> scans = {}) {
  JpegOptions options;
  options.inputSpace = inputSpace;
  options.scans = std::move(scans);
  return options;
}

// Encodes an RGB32 image; for JCS_GRAYSCALE its red channel is the grey, for JCS_CMYK its four bytes per pixel
// (in memory order) are C, M, Y, K.
inline QByteArray EncodeJpeg(const QImage& image, const JpegOptions& options = {}) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&info, &out, &outSize);
  info.image_width = JDIMENSION(image.width());
  info.image_height = JDIMENSION(image.height());
  info.input_components = options.inputSpace == JCS_GRAYSCALE ? 1 : options.inputSpace == JCS_CMYK ? 4 : 3;
  info.in_color_space = options.inputSpace;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (options.inputSpace == JCS_RGB) {
    // Full-resolution colour keeps the test's colour blocks exact up to quantisation.
    for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  }
  info.restart_in_rows = int(options.restartRows);
  if (options.progressive) jpeg_simple_progression(&info);
  if (!options.scans.empty()) {
    info.scan_info = options.scans.data();
    info.num_scans = int(options.scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<unsigned char> row(size_t(image.width()) * info.input_components);
  while (info.next_scanline < info.image_height) {
    const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(info.next_scanline)));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = pixels[x];
      unsigned char* o = row.data() + size_t(x) * info.input_components;
      if (options.inputSpace == JCS_GRAYSCALE) {
        o[0] = qRed(p);
      } else if (options.inputSpace == JCS_CMYK) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&pixels[x]);
        for (int c = 0; c < 4; ++c) o[c] = bytes[c];
      } else {
        o[0] = qRed(p);
        o[1] = qGreen(p);
        o[2] = qBlue(p);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// Offset of the n-th (0-based) marker 0xFF <code>; scan data never holds 0xFF followed by a marker code.
inline qsizetype FindMarker(const QByteArray& bytes, unsigned char code, int n = 0) {
  const char marker[2] = {char(0xFF), char(code)};
  qsizetype at = -1;
  for (int i = 0; i <= n; ++i) {
    at = bytes.indexOf(QByteArrayView(marker, 2), at + 1);
    if (at < 0) return -1;
  }
  return at;
}

// A frame header (SOF0 or SOF2) claiming another size.
inline QByteArray WithJpegSize(QByteArray bytes, int width, int height) {
  qsizetype sof = FindMarker(bytes, 0xC0);
  if (sof < 0) sof = FindMarker(bytes, 0xC2);
  qToBigEndian<quint16>(quint16(height), bytes.data() + sof + 5);
  qToBigEndian<quint16>(quint16(width), bytes.data() + sof + 7);
  return bytes;
}

struct PngPicture {
  PngPicture(int width, int height, int colorType = PNG_COLOR_TYPE_RGB, int bitDepth = 8,
             int interlace = PNG_INTERLACE_NONE)
      : width(width), height(height), colorType(colorType), bitDepth(bitDepth), interlace(interlace) {}

  int width;
  int height;
  int colorType;
  int bitDepth;
  int interlace;
  std::vector<QByteArray> rows;        // each row packed as the PNG stores it
  std::vector<png_color> palette;      // for PNG_COLOR_TYPE_PALETTE
  std::vector<unsigned char> opacity;  // tRNS alpha per palette entry
};

inline QByteArray EncodePng(const PngPicture& picture) {
  QByteArray out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t length) {
        static_cast<QByteArray*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), qsizetype(length));
      },
      [](png_structp) {});
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), picture.bitDepth,
               picture.colorType, picture.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!picture.palette.empty()) png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
  if (!picture.opacity.empty()) png_set_tRNS(png, info, picture.opacity.data(), int(picture.opacity.size()), nullptr);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  std::vector<QByteArray> copies = picture.rows;
  for (QByteArray& row : copies) rows.push_back(reinterpret_cast<png_bytep>(row.data()));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// An RGB picture of one colour.
inline QByteArray PlainPng(int width, int height) {
  PngPicture picture(width, height);
  picture.rows.assign(size_t(height), QByteArray(width * 3, char(0x40)));
  return EncodePng(picture);
}

inline constexpr qsizetype kPngIhdrData = 16;  // after the signature, IHDR's length and type

// IHDR claiming another size, with its CRC made right again.
inline QByteArray WithPngSize(QByteArray bytes, quint32 width, quint32 height) {
  qToBigEndian<quint32>(width, bytes.data() + kPngIhdrData);
  qToBigEndian<quint32>(height, bytes.data() + kPngIhdrData + 4);
  const auto* chunk = reinterpret_cast<const Bytef*>(bytes.constData()) + kPngIhdrData - 4;
  qToBigEndian<quint32>(quint32(crc32(0, chunk, 4 + 13)), bytes.data() + kPngIhdrData + 13);
  return bytes;
}

// The message of the Failure that the action throws, as text that GoogleTest prints readably.
inline std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const pictureloader::Failure& failure) {
    return failure.Message().toStdString();
  }
  return "(no failure)";
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace test_pictures
