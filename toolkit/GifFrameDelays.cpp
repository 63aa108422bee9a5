/*
 * Walks the block structure of a GIF without decoding pixels and collects one delay for each image
 * descriptor. A graphic control extension sets a pending delay; the next image takes it and clears
 * it, so it does not carry over to later images. Cursor checks its reads and skips against the end
 * of the data, and when one fails the walk returns the delays found so far.
 */
#include "toolkit/GifFrameDelays.h"

namespace toolkit {
namespace {

constexpr int kDefaultDelay = 100;

class Cursor {
 public:
  explicit Cursor(const QByteArray& bytes) : bytes_(bytes) {}
  bool Has(qsizetype count) const { return at_ + count <= bytes_.size(); }
  // The cast keeps 0xff at 255, so -1 can only mean the end of the data.
  int Byte() { return Has(1) ? static_cast<unsigned char>(bytes_[at_++]) : -1; }
  int Word() {
    const int low = Byte();
    const int high = Byte();
    return low < 0 || high < 0 ? -1 : low | (high << 8);
  }
  bool Skip(qsizetype count) {
    if (!Has(count)) return false;
    at_ += count;
    return true;
  }
  // Skips a chain of data sub-blocks up to and including its terminator.
  bool SkipSubBlocks() {
    for (;;) {
      const int size = Byte();
      if (size < 0) return false;
      if (size == 0) return true;
      if (!Skip(size)) return false;
    }
  }

 private:
  const QByteArray& bytes_;
  qsizetype at_ = 0;
};

// 0x81 has the table bit and size bits 1, which gives 3 * (1 << 2) = 12 bytes, four colours of
// three bytes each.
int ColourTableBytes(int packed) { return (packed & 0x80) ? 3 * (1 << ((packed & 0x07) + 1)) : 0; }

}  // namespace

std::vector<int> GifFrameDelays(const QByteArray& gif) {
  std::vector<int> delays;
  Cursor cursor(gif);
  if (!cursor.Skip(10)) return delays;  // signature, version, logical screen size
  const int screenFlags = cursor.Byte();
  if (screenFlags < 0 || !cursor.Skip(2) || !cursor.Skip(ColourTableBytes(screenFlags))) return delays;
  int pendingDelay = -1;
  for (;;) {
    const int introducer = cursor.Byte();
    if (introducer == 0x21) {
      const int label = cursor.Byte();
      if (label == 0xf9) {
        const int size = cursor.Byte();
        if (size < 4 || !cursor.Skip(1)) return delays;
        // The delay is stored in hundredths of a second, low byte first: 0x0a 0x00 gives 100 ms.
        pendingDelay = cursor.Word() * 10;
        // The flags byte and the two delay bytes are already read; the block's terminator is left
        // for SkipSubBlocks.
        if (!cursor.Skip(size - 3)) return delays;
      }
      if (!cursor.SkipSubBlocks()) return delays;
    } else if (introducer == 0x2c) {
      if (!cursor.Skip(8)) return delays;
      const int imageFlags = cursor.Byte();
      if (imageFlags < 0 || !cursor.Skip(ColourTableBytes(imageFlags)) || !cursor.Skip(1)) return delays;
      delays.push_back(pendingDelay > 0 ? pendingDelay : kDefaultDelay);
      pendingDelay = -1;
      if (!cursor.SkipSubBlocks()) return delays;
    } else {
      return delays;  // the trailer, or bytes that are no GIF block
    }
  }
}

}  // namespace toolkit
