#pragma once
#include <QByteArray>
#include <vector>

// Builds small GIF89a files byte by byte, so the animation tests need no fixture files.
namespace test_gif {

struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  int colour = 0;       // every pixel of the frame has this index of the four-colour table
  int delayCs = 10;     // hundredths of a second; negative leaves out the graphic control block
  int disposal = 1;     // 1 leave in place, 2 restore to background
  int transparent = -1; // index shown transparent, or -1
};

// Colours 0 black, 1 red, 2 green, 3 blue.
inline QByteArray Build(int width, int height, const std::vector<Frame>& frames) {
  QByteArray out("GIF89a");
  auto word = [&out](int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
  };
  word(width);
  word(height);
  out.append(char(0xf1));  // global table of 4 entries
  out.append(char(0));
  out.append(char(0));
  const unsigned char table[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  out.append(reinterpret_cast<const char*>(table), sizeof table);
  out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop forever
  for (const Frame& f : frames) {
    if (f.delayCs >= 0) {
      out.append("\x21\xf9\x04", 3);
      out.append(char((f.disposal << 2) | (f.transparent >= 0 ? 1 : 0)));
      word(f.delayCs);
      out.append(char(f.transparent >= 0 ? f.transparent : 0));
      out.append(char(0));
    }
    out.append(char(0x2c));
    word(f.left);
    word(f.top);
    word(f.width);
    word(f.height);
    out.append(char(0));
    out.append(char(2));  // minimum code size
    // A clear code before every pixel keeps the codes 3 bits wide: no compression, no table to track.
    QByteArray data;
    unsigned bits = 0;
    int count = 0;
    auto code = [&](unsigned c) {
      bits |= c << count;
      count += 3;
      while (count >= 8) {
        data.append(char(bits & 0xff));
        bits >>= 8;
        count -= 8;
      }
    };
    for (int i = 0; i < f.width * f.height; ++i) {
      code(4);
      code(unsigned(f.colour));
    }
    code(5);
    if (count > 0) data.append(char(bits & 0xff));
    for (int at = 0; at < data.size(); at += 255) {
      const QByteArray block = data.mid(at, 255);
      out.append(char(block.size()));
      out.append(block);
    }
    out.append(char(0));
  }
  out.append(char(0x3b));
  return out;
}

}  // namespace test_gif
