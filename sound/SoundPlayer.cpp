/*
 * Wraps one AudioWorker in a plain C interface: calls go straight to the worker, and its signals
 * come back as callbacks with the caller's context and the id of the Play or Open concerned.
 */
#include "sound/SoundPlayer.h"

#include <QString>

#include "sound/AudioWorker.h"

struct GameSoundPlayer {
  sound::AudioWorker worker;
};

extern "C" {

__attribute__((visibility("default"))) GameSoundPlayer* GameSoundPlayerMake(GameSoundPlayerEvent ended,
                                                                            GameSoundPlayerEvent failed,
                                                                            void* context) {
  // The worker's timers belong to the calling thread, which needs a running event loop for them to
  // fire.
  auto* player = new GameSoundPlayer;
  QObject::connect(&player->worker, &sound::AudioWorker::Ended, [ended, context](unsigned id) { ended(context, id); });
  // With no receiver object the lambda runs inside the emit, so a file that cannot be opened calls
  // failed before GameSoundPlayerOpen returns.
  QObject::connect(&player->worker, &sound::AudioWorker::Failed,
                   [failed, context](unsigned id) { failed(context, id); });
  return player;
}

__attribute__((visibility("default"))) void GameSoundPlayerOpen(GameSoundPlayer* player, const char* path,
                                                                unsigned openId) {
  player->worker.Open(QString::fromLocal8Bit(path), openId);
}

__attribute__((visibility("default"))) void GameSoundPlayerPlay(GameSoundPlayer* player, unsigned playId) {
  player->worker.Play(playId);
}

__attribute__((visibility("default"))) void GameSoundPlayerStop(GameSoundPlayer* player) { player->worker.Stop(); }

__attribute__((visibility("default"))) int GameSoundPlayerPlaying(const GameSoundPlayer* player) {
  return player->worker.Playing() ? 1 : 0;
}

// Freeing during play halts the sound without calling ended.
__attribute__((visibility("default"))) void GameSoundPlayerFree(GameSoundPlayer* player) { delete player; }
}
