#pragma once
#include <QByteArray>
#include <optional>
#include <vector>

// Reads the header object of an ASF file (Windows Media): its play time and the format of each stream.
namespace media_check {

struct AsfStream {
  bool audio = false;
  int formatTag = 0;  // WAVEFORMATEX wFormatTag of an audio stream, 0x0161 for Windows Media Audio 2
  int channels = 0;
  int sampleRate = 0;
};

struct AsfHeader {
  double playSeconds = 0;  // play duration less the preroll
  std::vector<AsfStream> streams;
};

// The 16 bytes that open every ASF file: the header object's GUID as stored on disk.
QByteArray AsfHeaderGuid();

// Returns nothing when the data does not start with a complete ASF header holding file properties.
std::optional<AsfHeader> ReadAsfHeader(const QByteArray& data);

}  // namespace media_check
