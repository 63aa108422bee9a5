/*
 * Lets a sink or a timer pull a file's samples as from a QIODevice; readData moves each pass
 * towards finished_ or broken_, and Rewind clears both for another.
 */
#include "sound/AudioDecoder.h"

#include <cstring>

#include "sound/SoundFile.h"

namespace sound {

AudioDecoder::AudioDecoder() = default;

AudioDecoder::~AudioDecoder() { Release(); }

void AudioDecoder::Release() {
  if (isOpen()) close();
  if (file_) GameSoundClose(file_);
  file_ = nullptr;
  finished_ = broken_ = exhausted_ = false;
}

bool AudioDecoder::OpenFile(const QString& path) {
  Release();
  path_ = path;
  GameSoundFormat format{};
  if (!(file_ = GameSoundOpen(path.toLocal8Bit().constData(), &format))) return false;
  format_.setSampleRate(format.rate);
  format_.setChannelCount(format.channels);
  format_.setSampleFormat(QAudioFormat::Int16);
  // Unbuffered: the sink reads what it needs; a read-ahead buffer would hold a pass's end behind silence.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  return true;
}

bool AudioDecoder::Rewind() {
  if (!file_) return false;
  // If seeking fails, the file is opened anew from path_, which closes and reopens the device too.
  if (!GameSoundRewind(file_)) return OpenFile(path_);
  finished_ = broken_ = exhausted_ = false;
  return true;
}

qint64 AudioDecoder::readData(char* data, qint64 maxSize) {
  qint64 filled = 0;
  if (file_ && !finished_ && !broken_) {
    filled = GameSoundRead(file_, data, maxSize);
    if (filled < 0) {
      broken_ = true;
      filled = 0;
    } else if (filled == 0) {
      finished_ = true;
    }
  }
  // A short last read is returned as it is: with 1000 bytes left of 4096 asked, this call gives
  // 1000; the next reads 0, sets finished_ and gives 4096 zero bytes. Damage is not padded.
  if (filled < maxSize && padding_ && finished_) {
    std::memset(data + filled, 0, static_cast<size_t>(maxSize - filled));
    filled = maxSize;
    if (!exhausted_) {
      exhausted_ = true;
      emit Exhausted();
    }
  }
  return filled;
}

}  // namespace sound
