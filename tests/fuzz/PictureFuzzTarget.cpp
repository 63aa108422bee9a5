// One picture file from the fuzzer through the game's loader: it must come back as a picture or a Failure.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "pictureloader/Failure.h"
#include "pictureloader/PictureLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString name = QStringLiteral(FUZZ_NAME);
  try {
    const QSize size = pictureloader::PictureSize(bytes, name);
    const QImage picture = pictureloader::DecodePicture(bytes, name);
    // The header and the decoded pixels must agree, or a control would be laid out for another picture.
    if (picture.size() != size || picture.isNull()) __builtin_trap();
  } catch (const pictureloader::Failure&) {
    // The error box's case: the loader refused the file.
  }
  return 0;
}
