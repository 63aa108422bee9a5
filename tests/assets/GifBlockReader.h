#pragma once
#include <QByteArray>
#include <optional>
#include <vector>

// Reads a GIF's block structure (screen, colour table, loop count, per-frame controls) without decoding pixels,
// so a test can see exactly what the file stores: decoders hide merged frames and rewritten disposals.
namespace media_check {

struct GifFrameBlock {
  int left = 0, top = 0, width = 0, height = 0;
  bool localTable = false;
  bool hasControl = false;  // a graphic control extension came before the image
  int delayCs = 0;
  int disposal = 0;
  int transparentIndex = -1;  // -1 when the frame has no transparent colour
};

struct GifBlocks {
  QByteArray version;
  int width = 0, height = 0;
  int globalTableSize = 0;  // entries; 0 without a global table
  std::optional<int> loopCount;
  std::vector<GifFrameBlock> frames;
  bool trailerFound = false;
};

// Returns nothing when the data is not a complete, well-formed GIF.
std::optional<GifBlocks> ReadGifBlocks(const QByteArray& data);

}  // namespace media_check
