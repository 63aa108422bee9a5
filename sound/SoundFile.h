#pragma once
// The music's decoder, FFmpeg behind a plain C interface, in the sound library with the player (sound/SoundPlayer.h);
// programs that decode the music themselves, as the benchmark's floor does, link it.
#include <cstdint>

extern "C" {

struct GameSoundFile;

// 16-bit signed samples, interleaved.
struct GameSoundFormat {
  std::int32_t rate;
  std::int32_t channels;  // 1 or 2
};

// A file read through FFmpeg's file protocol only; nullptr when it is missing or holds no sound it can decode.
GameSoundFile* GameSoundOpen(const char* path, GameSoundFormat* format);
// Up to `capacity` bytes of samples, decoded ahead a third of a second at a time; 0 at the end; -1 once the file
// shows damage (after the samples before it).
std::int64_t GameSoundRead(GameSoundFile* file, char* buffer, std::int64_t capacity);
// Back to the first sample, after the end as well; 0 when that fails.
int GameSoundRewind(GameSoundFile* file);
void GameSoundClose(GameSoundFile* file);

}
