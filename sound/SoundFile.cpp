#include "sound/SoundFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

// Samples are decoded ahead in batches of about this many bytes (a third of a second of the music): the decoder then
// runs with its code and tables in the processor's caches, where a frame between two of the sink's small reads found
// them cold each time and cost several times as much.
constexpr std::size_t kBatchBytes = 64 * 1024;

}  // namespace

struct GameSoundFile {
  // Each of these calls accepts a pointer that is still null, so a file whose Open stopped halfway
  // can be deleted too.
  ~GameSoundFile() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool Open(const std::string& path, GameSoundFormat* out);
  // With every decoded sample read, decodes the next batch into pcm; false when nothing came (the end, or damage).
  bool DecodeBatch();
  // Decodes the next frame onto the end of pcm; false at the end or on damage.
  bool DecodeFrame();
  bool Convert();

  std::string path;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int channels = 0;
  std::vector<char> pcm;  // decoded; what lies from pcmStart on is not yet read
  // Offset in bytes of the first unread sample; pcm is used up when this reaches its size.
  std::size_t pcmStart = 0;
  bool draining = false;
  bool finished = false;
  bool broken = false;
};

bool GameSoundFile::Open(const std::string& name, GameSoundFormat* out) {
  path = name;
  // The file protocol alone: a name that looks like a URL or a device is still a file's name.
  const std::string url = "file:" + path;
  if (avformat_open_input(&format, url.c_str(), nullptr, nullptr) < 0) return false;
  const AVCodec* decoder = nullptr;
  if (avformat_find_stream_info(format, nullptr) < 0 ||
      (stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0)) < 0 || !decoder) {
    return false;
  }
  codec = avcodec_alloc_context3(decoder);
  if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0 ||
      avcodec_open2(codec, decoder, nullptr) < 0 || codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0) {
    return false;
  }
  // Mono stays mono; anything wider is mixed down to stereo, which every sound server takes.
  channels = std::min(codec->ch_layout.nb_channels, 2);
  AVChannelLayout layout{};
  av_channel_layout_default(&layout, channels);
  // The rate is the same on both sides, so only the sample format and the channel layout change.
  // The result is tested further down, after layout has been released.
  const int made = swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, codec->sample_rate, &codec->ch_layout,
                                       codec->sample_fmt, codec->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&layout);
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  if (made < 0 || swr_init(resampler) < 0 || !packet || !frame) return false;
  out->rate = codec->sample_rate;
  out->channels = channels;
  return true;
}

bool GameSoundFile::DecodeBatch() {
  pcm.clear();
  pcmStart = 0;
  while (pcm.size() < kBatchBytes && DecodeFrame()) {
  }
  return !pcm.empty();
}

bool GameSoundFile::DecodeFrame() {
  if (finished || broken) return false;
  for (;;) {
    const int received = avcodec_receive_frame(codec, frame);
    if (received == 0) {
      const std::size_t before = pcm.size();
      const bool converted = Convert();
      av_frame_unref(frame);
      if (!converted) return false;
      if (pcm.size() > before) return true;
      continue;
    }
    if (received == AVERROR_EOF) {
      finished = true;
      return false;
    }
    if (received != AVERROR(EAGAIN)) {
      broken = true;
      return false;
    }
    if (draining) {
      finished = true;
      return false;
    }
    const int read = av_read_frame(format, packet);
    if (read == AVERROR_EOF) {
      // The decoder hands out what it still holds, then reports its own end.
      draining = true;
      avcodec_send_packet(codec, nullptr);
      continue;
    }
    if (read < 0) {
      broken = true;
      return false;
    }
    const int sent = packet->stream_index == stream ? avcodec_send_packet(codec, packet) : 0;
    av_packet_unref(packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
      broken = true;
      return false;
    }
  }
}

bool GameSoundFile::Convert() {
  const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
  if (capacity < 0) {
    broken = true;
    return false;
  }
  const std::size_t bytesPerSample = 2 * static_cast<std::size_t>(channels);
  const std::size_t start = pcm.size();
  pcm.resize(start + static_cast<std::size_t>(capacity) * bytesPerSample);
  auto* out = reinterpret_cast<uint8_t*>(pcm.data() + start);
  const int samples = swr_convert(resampler, &out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                  frame->nb_samples);
  if (samples < 0) {
    pcm.resize(start);
    broken = true;
    return false;
  }
  pcm.resize(start + static_cast<std::size_t>(samples) * bytesPerSample);
  return true;
}

extern "C" {

__attribute__((visibility("default"))) GameSoundFile* GameSoundOpen(const char* path, GameSoundFormat* format) {
  if (!path || !format) return nullptr;
  auto* file = new GameSoundFile;
  if (!file->Open(path, format)) {
    delete file;
    return nullptr;
  }
  return file;
}

__attribute__((visibility("default"))) std::int64_t GameSoundRead(GameSoundFile* file, char* buffer,
                                                                   std::int64_t capacity) {
  std::int64_t filled = 0;
  while (filled < capacity) {
    if (file->pcm.size() <= file->pcmStart && !file->DecodeBatch()) break;
    const auto n = std::min<std::int64_t>(capacity - filled, std::int64_t(file->pcm.size() - file->pcmStart));
    std::memcpy(buffer + filled, file->pcm.data() + file->pcmStart, static_cast<std::size_t>(n));
    file->pcmStart += static_cast<std::size_t>(n);
    filled += n;
  }
  return filled == 0 && file->broken ? -1 : filled;
}

__attribute__((visibility("default"))) int GameSoundRewind(GameSoundFile* file) {
  if (av_seek_frame(file->format, file->stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return 0;
  avcodec_flush_buffers(file->codec);
  // Closing drops the samples buffered from the old position; the resampler cannot convert again
  // until it is initialised anew.
  swr_close(file->resampler);
  if (swr_init(file->resampler) < 0) return 0;
  file->pcm.clear();
  file->pcmStart = 0;
  file->draining = file->finished = file->broken = false;
  return 1;
}

__attribute__((visibility("default"))) void GameSoundClose(GameSoundFile* file) { delete file; }
}
