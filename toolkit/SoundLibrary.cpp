/*
 * Plays sounds through a library loaded at run time and reached by functions resolved by name. The
 * first Open that succeeds in loading it makes the player, which later calls share. The player
 * reports back through two static callbacks that turn the context pointer into this object and
 * emit Ended or Failed with an id, by which MediaPlayer drops outdated reports. MediaPlayer queues
 * Open, Play and Stop to the audio thread but calls Playing directly, so player_ is read
 * atomically.
 */
#include "toolkit/SoundLibrary.h"

#include <QLibrary>
#include <QMutex>
#include <map>

#include "sound/SoundPlayer.h"
#include "toolkit/EndProgram.h"
#include "toolkit/GameFiles.h"

namespace toolkit {

struct SoundPlayerFunctions {
  GameSoundPlayerMakeFunction make = nullptr;
  GameSoundPlayerOpenFunction open = nullptr;
  GameSoundPlayerPlayFunction play = nullptr;
  GameSoundPlayerStopFunction stop = nullptr;
  GameSoundPlayerPlayingFunction playing = nullptr;
  GameSoundPlayerFreeFunction free = nullptr;
};

namespace {

// Loaded once per path and kept for the rest of the program; a failed load is tried again with the next file.
const SoundPlayerFunctions* LoadLibrary(const QString& path) {
  // Each MediaPlayer has an audio thread of its own, so two may get here at once.
  static QMutex mutex;
  static std::map<QString, SoundPlayerFunctions> loaded;
  QMutexLocker lock(&mutex);
  const auto found = loaded.find(path);
  if (found != loaded.end()) return &found->second;
  // Destroying a QLibrary does not unload the library, so the resolved pointers outlive this local
  // object.
  QLibrary library(path);
  if (!library.load()) return nullptr;
  SoundPlayerFunctions f;
  f.make = reinterpret_cast<GameSoundPlayerMakeFunction>(library.resolve("GameSoundPlayerMake"));
  f.open = reinterpret_cast<GameSoundPlayerOpenFunction>(library.resolve("GameSoundPlayerOpen"));
  f.play = reinterpret_cast<GameSoundPlayerPlayFunction>(library.resolve("GameSoundPlayerPlay"));
  f.stop = reinterpret_cast<GameSoundPlayerStopFunction>(library.resolve("GameSoundPlayerStop"));
  f.playing = reinterpret_cast<GameSoundPlayerPlayingFunction>(library.resolve("GameSoundPlayerPlaying"));
  f.free = reinterpret_cast<GameSoundPlayerFreeFunction>(library.resolve("GameSoundPlayerFree"));
  if (!f.make || !f.open || !f.play || !f.stop || !f.playing || !f.free) return nullptr;
  // Qt Multimedia came with it, and the player stops through it when the program ends.
  EndProgramBeforeLoadedLibraries();
  // Map entries do not move when others are added, so the pointer handed out stays valid.
  return &loaded.emplace(path, f).first->second;
}

}  // namespace

SoundLibrary::~SoundLibrary() {
  if (GameSoundPlayer* player = player_.exchange(nullptr)) functions_->free(player);
}

QString SoundLibrary::Path() { return ProgramFolderFile(QStringLiteral(GAME_SOUND_LIBRARY)); }

void SoundLibrary::Open(const QString& path, const QString& library, unsigned openId) {
  openId_ = openId;
  // Once there is a player, the library argument is ignored; after a failed load there is none,
  // and the next Open tries again.
  if (!player_.load()) {
    functions_ = LoadLibrary(library);
    if (!functions_) {
      emit Failed(openId);
      return;
    }
    // Set after functions_, which Playing uses from another thread as soon as it sees a player.
    player_ = functions_->make(&SoundLibrary::PlayerEnded, &SoundLibrary::PlayerFailed, this);
  }
  functions_->open(player_, path.toLocal8Bit().constData(), openId);
}

void SoundLibrary::Play(unsigned playId) {
  if (GameSoundPlayer* player = player_.load()) {
    functions_->play(player, playId);
  } else {
    // Nothing was opened, or the library could not be loaded.
    emit Failed(openId_);
  }
}

void SoundLibrary::Stop() {
  if (GameSoundPlayer* player = player_.load()) functions_->stop(player);
}

bool SoundLibrary::Playing() const {
  const GameSoundPlayer* player = player_.load();
  return player && functions_->playing(player) != 0;
}

void SoundLibrary::PlayerEnded(void* context, unsigned playId) { emit static_cast<SoundLibrary*>(context)->Ended(playId); }

void SoundLibrary::PlayerFailed(void* context, unsigned openId) {
  emit static_cast<SoundLibrary*>(context)->Failed(openId);
}

}  // namespace toolkit
