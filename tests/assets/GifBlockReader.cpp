/*
 * Walks a GIF block by block with a Cursor and records the layout without decoding pixels. A
 * graphic control extension fills part of pending, and the image that follows completes it and
 * stores it as a frame. Reaching the trailer is the one way to succeed; data that ends early or
 * holds an unknown block gives nothing.
 */
#include "tests/assets/GifBlockReader.h"

namespace media_check {

namespace {

// Byte, Word, Skip and Take do not check bounds, so the caller asks Has first; SubBlocks does its
// own checks. The data must outlive the cursor.
class Cursor {
 public:
  explicit Cursor(const QByteArray& data) : data_(data) {}
  bool Has(qsizetype n) const { return pos_ + n <= data_.size(); }
  int Byte() { return static_cast<unsigned char>(data_[pos_++]); }
  int Word() {
    // Read in a statement of its own, since the operands of | have no fixed order of evaluation.
    const int lo = Byte();
    return lo | (Byte() << 8);
  }
  void Skip(qsizetype n) { pos_ += n; }
  QByteArray Take(qsizetype n) {
    QByteArray out = data_.mid(pos_, n);
    pos_ += n;
    return out;
  }
  // Collects a chain of data sub-blocks up to its zero terminator; false when the data ends first.
  bool SubBlocks(std::vector<QByteArray>* blocks) {
    while (Has(1)) {
      const int n = Byte();
      if (n == 0) return true;
      if (!Has(n)) return false;
      QByteArray block = Take(n);
      if (blocks) blocks->push_back(block);
    }
    return false;
  }

 private:
  const QByteArray& data_;
  qsizetype pos_ = 0;
};

}  // namespace

std::optional<GifBlocks> ReadGifBlocks(const QByteArray& data) {
  Cursor in(data);
  // The signature takes 6 bytes and the screen descriptor 7.
  if (!in.Has(13)) return std::nullopt;
  GifBlocks gif;
  gif.version = in.Take(6);
  if (gif.version != "GIF87a" && gif.version != "GIF89a") return std::nullopt;
  gif.width = in.Word();
  gif.height = in.Word();
  const int packed = in.Byte();
  in.Skip(2);  // background index, aspect ratio
  if (packed & 0x80) {
    // The low three bits n mean 2^(n+1) entries of 3 bytes: 7 gives 256 entries, 768 bytes.
    gif.globalTableSize = 1 << ((packed & 0x07) + 1);
    if (!in.Has(3 * gif.globalTableSize)) return std::nullopt;
    in.Skip(3 * gif.globalTableSize);
  }
  GifFrameBlock pending;
  while (in.Has(1)) {
    const int kind = in.Byte();
    if (kind == 0x3B) {
      gif.trailerFound = true;
      return gif;
    }
    if (kind == 0x21) {
      if (!in.Has(1)) return std::nullopt;
      const int label = in.Byte();
      std::vector<QByteArray> blocks;
      if (!in.SubBlocks(&blocks)) return std::nullopt;
      if (label == 0xF9 && !blocks.empty() && blocks[0].size() == 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(blocks[0].constData());
        pending.hasControl = true;
        // A first byte of 0x09 gives disposal 2, and its lowest bit makes b[3] the transparent
        // index.
        pending.disposal = (b[0] >> 2) & 0x07;
        pending.delayCs = b[1] | (b[2] << 8);
        pending.transparentIndex = (b[0] & 0x01) ? b[3] : -1;
      } else if (label == 0xFF && blocks.size() >= 2 && blocks[0] == "NETSCAPE2.0" && blocks[1].size() >= 3) {
        const auto* b = reinterpret_cast<const unsigned char*>(blocks[1].constData());
        // The first byte is passed over and the count follows, low byte first: 1, 5, 0 gives 5.
        gif.loopCount = b[1] | (b[2] << 8);
      }
    } else if (kind == 0x2C) {
      if (!in.Has(9)) return std::nullopt;
      pending.left = in.Word();
      pending.top = in.Word();
      pending.width = in.Word();
      pending.height = in.Word();
      const int flags = in.Byte();
      pending.localTable = flags & 0x80;
      if (pending.localTable) {
        const int entries = 1 << ((flags & 0x07) + 1);
        if (!in.Has(3 * entries)) return std::nullopt;
        in.Skip(3 * entries);
      }
      if (!in.Has(1)) return std::nullopt;
      in.Skip(1);  // LZW minimum code size
      if (!in.SubBlocks(nullptr)) return std::nullopt;
      gif.frames.push_back(pending);
      // Starts afresh, so that a frame without its own control does not inherit this one's delay
      // or disposal.
      pending = GifFrameBlock();
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace media_check
