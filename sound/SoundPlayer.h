#pragma once
// The music's player, in the sound library (libgame-sound.so) with its decoder: FFmpeg decodes, Qt's audio sink plays
// straight to the sound server. The program loads the library on its audio thread when the music is first opened, so
// that neither FFmpeg's libraries nor Qt Multimedia's are loaded before the first window. The interface is plain C:
// the program and the library share no C++ types.
//
// A player is made, driven and freed on one thread that runs a Qt event loop; it tells of the end of a Play and of a
// failure through the functions it was made with, on that thread, with the number of the Play or Open concerned.
extern "C" {

struct GameSoundPlayer;

typedef void (*GameSoundPlayerEvent)(void* context, unsigned id);

GameSoundPlayer* GameSoundPlayerMake(GameSoundPlayerEvent ended, GameSoundPlayerEvent failed, void* context);
// The path in the local 8-bit encoding; a file that cannot be played fails with openId, now or at its first Play.
void GameSoundPlayerOpen(GameSoundPlayer* player, const char* path, unsigned openId);
// From the current position, or from the start when the position is at the end.
void GameSoundPlayerPlay(GameSoundPlayer* player, unsigned playId);
void GameSoundPlayerStop(GameSoundPlayer* player);
// Safe from any thread: non-zero while the open file's sound is going out.
int GameSoundPlayerPlaying(const GameSoundPlayer* player);
void GameSoundPlayerFree(GameSoundPlayer* player);

// The names the program looks the library and its functions up by.
#define GAME_SOUND_LIBRARY "libgame-sound.so"
typedef GameSoundPlayer* (*GameSoundPlayerMakeFunction)(GameSoundPlayerEvent, GameSoundPlayerEvent, void*);
typedef void (*GameSoundPlayerOpenFunction)(GameSoundPlayer*, const char*, unsigned);
typedef void (*GameSoundPlayerPlayFunction)(GameSoundPlayer*, unsigned);
typedef void (*GameSoundPlayerStopFunction)(GameSoundPlayer*);
typedef int (*GameSoundPlayerPlayingFunction)(const GameSoundPlayer*);
typedef void (*GameSoundPlayerFreeFunction)(GameSoundPlayer*);
}
