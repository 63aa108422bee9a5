/*
 * Walks the objects inside an ASF header and picks out the play time and the audio format of each
 * stream. The opening GUID and the header's size are checked first; then each object's stored size
 * leads to the next, and objects of other kinds are stepped over. Fields are little-endian and
 * read through Little.
 */
#include "tests/assets/AsfHeaderReader.h"

#include <cstdint>

namespace media_check {

namespace {

QByteArray Guid(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(char(b));
  return out;
}

const QByteArray kFileProperties =
    Guid({0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65});
const QByteArray kStreamProperties =
    Guid({0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11, 0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65});
const QByteArray kAudioMedia =
    Guid({0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11, 0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B});

// Folds from the last byte down, so the bytes 0x34 0x12 give 0x1234. The caller must have checked
// that the range lies inside the data.
std::uint64_t Little(const QByteArray& data, qsizetype at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
  return v;
}

}  // namespace

QByteArray AsfHeaderGuid() {
  return Guid({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C});
}

std::optional<AsfHeader> ReadAsfHeader(const QByteArray& data) {
  // The fixed part takes 30 bytes: the GUID 16, the size 8, the object count 4, and 2 that are not
  // read.
  if (data.size() < 30 || data.left(16) != AsfHeaderGuid()) return std::nullopt;
  const std::uint64_t headerSize = Little(data, 16, 8);
  if (headerSize < 30 || headerSize > std::uint64_t(data.size())) return std::nullopt;
  const auto objects = Little(data, 24, 4);
  AsfHeader header;
  bool sawFileProperties = false;
  qsizetype at = 30;
  for (std::uint64_t i = 0; i < objects; ++i) {
    if (at + 24 > qsizetype(headerSize)) return std::nullopt;
    const QByteArray guid = data.mid(at, 16);
    const std::uint64_t size = Little(data, at + 16, 8);
    // The size counts the object's own 24 bytes of GUID and size; a zero accepted here would keep
    // the walk on the same object.
    if (size < 24 || at + qsizetype(size) > qsizetype(headerSize)) return std::nullopt;
    const qsizetype body = at + 24;
    if (guid == kFileProperties && size >= 24 + 80) {
      const double duration100ns = double(Little(data, body + 40, 8));
      const double prerollMs = double(Little(data, body + 56, 8));
      // A duration of 1,850,000,000 units and a preroll of 5000 ms give 185 - 5 = 180 seconds.
      header.playSeconds = duration100ns / 1e7 - prerollMs / 1e3;
      sawFileProperties = true;
    } else if (guid == kStreamProperties && size >= 24 + 54) {
      AsfStream stream;
      stream.audio = data.mid(body, 16) == kAudioMedia;
      const auto typeLength = Little(data, body + 40, 4);
      const qsizetype format = body + 54;
      // A stream that fails this test is still listed, with its format fields left at 0.
      if (stream.audio && typeLength >= 16 && format + 16 <= at + qsizetype(size)) {
        stream.formatTag = int(Little(data, format, 2));
        stream.channels = int(Little(data, format + 2, 2));
        stream.sampleRate = int(Little(data, format + 4, 4));
      }
      header.streams.push_back(stream);
    }
    at += qsizetype(size);
  }
  if (!sawFileProperties) return std::nullopt;
  return header;
}

}  // namespace media_check
