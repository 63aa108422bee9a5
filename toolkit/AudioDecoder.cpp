/*
 * Reads a sound as 16-bit PCM through functions resolved from a library at run time. OpenFile
 * loads the library, opens the file and takes its rate and channels; after that, each read pulls
 * samples straight from the library. Rewind starts a new pass by clearing the end-of-pass flags.
 */
#include "toolkit/AudioDecoder.h"

#include <QLibrary>
#include <QMutex>
#include <cstring>
#include <map>

#include "sound/SoundFile.h"
#include "toolkit/GameFiles.h"

namespace toolkit {

struct SoundFunctions {
  GameSoundOpenFunction open = nullptr;
  GameSoundReadFunction read = nullptr;
  GameSoundRewindFunction rewind = nullptr;
  GameSoundCloseFunction close = nullptr;
};

namespace {

// Loaded once per folder and kept for the rest of the program; a failed load is tried again with the next file.
const SoundFunctions* LoadLibrary(const QString& path) {
  // The lock covers lookup and insertion. Entries are never erased and std::map doesn't move them,
  // so the returned pointers stay valid.
  static QMutex mutex;
  static std::map<QString, SoundFunctions> loaded;
  QMutexLocker lock(&mutex);
  const auto found = loaded.find(path);
  if (found != loaded.end()) return &found->second;
  QLibrary library(path);
  if (!library.load()) return nullptr;
  SoundFunctions functions;
  functions.open = reinterpret_cast<GameSoundOpenFunction>(library.resolve("GameSoundOpen"));
  functions.read = reinterpret_cast<GameSoundReadFunction>(library.resolve("GameSoundRead"));
  functions.rewind = reinterpret_cast<GameSoundRewindFunction>(library.resolve("GameSoundRewind"));
  functions.close = reinterpret_cast<GameSoundCloseFunction>(library.resolve("GameSoundClose"));
  if (!functions.open || !functions.read || !functions.rewind || !functions.close) return nullptr;
  return &loaded.emplace(path, functions).first->second;
}

}  // namespace

AudioDecoder::AudioDecoder() = default;

AudioDecoder::~AudioDecoder() { Release(); }

QString AudioDecoder::LibraryPath() { return ProgramFolderFile(QStringLiteral(GAME_SOUND_LIBRARY)); }

void AudioDecoder::Release() {
  if (isOpen()) close();
  // An open file implies a loaded library, so library_ needs no check here.
  if (file_) library_->close(file_);
  file_ = nullptr;
  finished_ = broken_ = exhausted_ = false;
}

bool AudioDecoder::OpenFile(const QString& path, const QString& library) {
  Release();
  path_ = path;
  libraryPath_ = library;
  library_ = LoadLibrary(library);
  GameSoundFormat format{};
  if (!library_ || !(file_ = library_->open(path.toLocal8Bit().constData(), &format))) return false;
  format_.setSampleRate(format.rate);
  format_.setChannelCount(format.channels);
  format_.setSampleFormat(QAudioFormat::Int16);
  // Unbuffered: the sink reads what it needs; a read-ahead buffer would hold a pass's end behind silence.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  return true;
}

bool AudioDecoder::Rewind() {
  if (!file_) return false;
  // If the library can't rewind, the file is opened afresh from the remembered paths.
  if (!library_->rewind(file_)) return OpenFile(path_, libraryPath_);
  finished_ = broken_ = exhausted_ = false;
  return true;
}

// A short read isn't the end; only a read of 0 is. With padding and room for 4096 bytes, a last
// read of 1000 returns 1000, and the next returns 4096 zeros and raises Exhausted. Damage is never
// padded.
qint64 AudioDecoder::readData(char* data, qint64 maxSize) {
  qint64 filled = 0;
  if (file_ && !finished_ && !broken_) {
    filled = library_->read(file_, data, maxSize);
    if (filled < 0) {
      broken_ = true;
      filled = 0;
    } else if (filled == 0) {
      finished_ = true;
    }
  }
  if (filled < maxSize && padding_ && finished_) {
    std::memset(data + filled, 0, static_cast<size_t>(maxSize - filled));
    filled = maxSize;
    if (!exhausted_) {
      // Set before the signal, so a slot that rewinds at once leaves it cleared for the new pass.
      exhausted_ = true;
      emit Exhausted();
    }
  }
  return filled;
}

}  // namespace toolkit
