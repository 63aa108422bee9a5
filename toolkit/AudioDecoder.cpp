#include "toolkit/AudioDecoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace toolkit {

AudioDecoder::AudioDecoder() = default;

AudioDecoder::~AudioDecoder() { Release(); }

void AudioDecoder::Release() {
  if (isOpen()) close();
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  swr_free(&resampler_);
  avcodec_free_context(&codec_);
  avformat_close_input(&formatContext_);
  stream_ = -1;
  pcm_.clear();
  draining_ = finished_ = broken_ = exhausted_ = false;
}

bool AudioDecoder::OpenFile(const QString& path) {
  Release();
  path_ = path;
  // The file protocol alone: a name that looks like a URL or a device is still a file's name.
  const QByteArray url = QByteArrayLiteral("file:") + path.toLocal8Bit();
  if (avformat_open_input(&formatContext_, url.constData(), nullptr, nullptr) < 0) return false;
  const AVCodec* codec = nullptr;
  if (avformat_find_stream_info(formatContext_, nullptr) < 0 ||
      (stream_ = av_find_best_stream(formatContext_, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0)) < 0 || !codec) {
    Release();
    return false;
  }
  codec_ = avcodec_alloc_context3(codec);
  if (!codec_ || avcodec_parameters_to_context(codec_, formatContext_->streams[stream_]->codecpar) < 0 ||
      avcodec_open2(codec_, codec, nullptr) < 0 || codec_->sample_rate <= 0 || codec_->ch_layout.nb_channels <= 0) {
    Release();
    return false;
  }
  // Mono stays mono; anything wider is mixed down to stereo, which every sound server takes.
  const int channels = std::min(codec_->ch_layout.nb_channels, 2);
  AVChannelLayout out{};
  av_channel_layout_default(&out, channels);
  const int made = swr_alloc_set_opts2(&resampler_, &out, AV_SAMPLE_FMT_S16, codec_->sample_rate, &codec_->ch_layout,
                                       codec_->sample_fmt, codec_->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&out);
  packet_ = av_packet_alloc();
  frame_ = av_frame_alloc();
  if (made < 0 || swr_init(resampler_) < 0 || !packet_ || !frame_) {
    Release();
    return false;
  }
  format_.setSampleRate(codec_->sample_rate);
  format_.setChannelCount(channels);
  format_.setSampleFormat(QAudioFormat::Int16);
  // Unbuffered: the sink reads what it needs; a read-ahead buffer would hold a pass's end behind silence.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  return true;
}

bool AudioDecoder::Rewind() {
  if (!formatContext_) return false;
  if (av_seek_frame(formatContext_, stream_, 0, AVSEEK_FLAG_BACKWARD) < 0) return OpenFile(path_);
  avcodec_flush_buffers(codec_);
  swr_close(resampler_);
  swr_init(resampler_);
  pcm_.clear();
  draining_ = finished_ = broken_ = exhausted_ = false;
  return true;
}

qint64 AudioDecoder::readData(char* data, qint64 maxSize) {
  qint64 filled = 0;
  while (filled < maxSize) {
    if (pcm_.isEmpty() && !DecodeMore()) break;
    const qint64 n = std::min<qint64>(maxSize - filled, pcm_.size());
    std::memcpy(data + filled, pcm_.constData(), static_cast<size_t>(n));
    pcm_.remove(0, n);
    filled += n;
  }
  if (filled < maxSize && padding_ && Finished()) {
    std::memset(data + filled, 0, static_cast<size_t>(maxSize - filled));
    filled = maxSize;
    if (!exhausted_) {
      exhausted_ = true;
      emit Exhausted();
    }
  }
  return filled;
}

bool AudioDecoder::DecodeMore() {
  if (!codec_ || finished_ || broken_) return false;
  for (;;) {
    const int received = avcodec_receive_frame(codec_, frame_);
    if (received == 0) {
      const bool converted = Convert();
      av_frame_unref(frame_);
      if (!converted) return false;
      if (!pcm_.isEmpty()) return true;
      continue;
    }
    if (received == AVERROR_EOF) {
      finished_ = true;
      return false;
    }
    if (received != AVERROR(EAGAIN)) {
      broken_ = true;
      return false;
    }
    if (draining_) {
      finished_ = true;
      return false;
    }
    const int read = av_read_frame(formatContext_, packet_);
    if (read == AVERROR_EOF) {
      // The decoder hands out what it still holds, then reports its own end.
      draining_ = true;
      avcodec_send_packet(codec_, nullptr);
      continue;
    }
    if (read < 0) {
      broken_ = true;
      return false;
    }
    const int sent = packet_->stream_index == stream_ ? avcodec_send_packet(codec_, packet_) : 0;
    av_packet_unref(packet_);
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
      broken_ = true;
      return false;
    }
  }
}

bool AudioDecoder::Convert() {
  const int capacity = swr_get_out_samples(resampler_, frame_->nb_samples);
  if (capacity < 0) {
    broken_ = true;
    return false;
  }
  const int bytesPerSample = 2 * format_.channelCount();
  pcm_.resize(static_cast<qsizetype>(capacity) * bytesPerSample);
  auto* out = reinterpret_cast<uint8_t*>(pcm_.data());
  const int samples = swr_convert(resampler_, &out, capacity, const_cast<const uint8_t**>(frame_->extended_data),
                                  frame_->nb_samples);
  if (samples < 0) {
    pcm_.clear();
    broken_ = true;
    return false;
  }
  pcm_.resize(static_cast<qsizetype>(samples) * bytesPerSample);
  return true;
}

}  // namespace toolkit
