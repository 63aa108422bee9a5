#pragma once
// A PulseAudio of the test's own with one null sink, whose monitor records what a player of the game would hear.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdint>
#include <vector>

class PrivateSoundServer {
 public:
  // The recording's rate: enough to tell sound from silence in 10 ms steps.
  static constexpr int kRate = 8000;

  explicit PrivateSoundServer(const QString& folder) : folder_(folder) {}
  ~PrivateSoundServer() {
    End(recorder_);
    End(server_);
  }

  static bool Installed() {
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty();
  }

  // The server's HOME and runtime folder are the test's folder; any client may connect without a cookie.
  bool Start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), folder_);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_);
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--load=module-null-sink sink_name=heard"),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + Socket()});
    if (!server_.waitForStarted()) return false;
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(Socket())) {
      if (clock.elapsed() > 15000 || server_.waitForFinished(50)) return false;
    }
    return true;
  }

  QString Address() const { return QStringLiteral("unix:") + Socket(); }

  bool StartRecording() {
    recorder_.start(QStringLiteral("parec"),
                    {QStringLiteral("--server=") + Address(), QStringLiteral("--device=heard.monitor"),
                     QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1")});
    return recorder_.waitForStarted();
  }

  // What the monitor has heard since StartRecording, as 16-bit samples.
  std::vector<std::int16_t> Heard() {
    recorder_.waitForReadyRead(0);
    heard_ += recorder_.readAllStandardOutput();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(heard_.size() / 2));
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const auto low = static_cast<std::uint8_t>(heard_[static_cast<qsizetype>(2 * i)]);
      const auto high = static_cast<std::uint8_t>(heard_[static_cast<qsizetype>(2 * i + 1)]);
      samples[i] = static_cast<std::int16_t>(low | (high << 8));
    }
    return samples;
  }

 private:
  QString Socket() const { return folder_ + QStringLiteral("/native"); }

  static void End(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
      process.kill();
      process.waitForFinished();
    }
  }

  QString folder_;
  QProcess server_;
  QProcess recorder_;
  QByteArray heard_;
};

// Stretches of sound at least 1 s long in a recording, as [start, end) in milliseconds; the clicks where a pass
// ends and the next begins are not stretches of their own.
inline std::vector<std::pair<int, int>> LongSounds(const std::vector<std::int16_t>& samples) {
  constexpr int kStep = PrivateSoundServer::kRate / 100;  // 10 ms
  constexpr double kLoud = 300.0;                         // RMS; the null sink's silence is 0
  std::vector<std::pair<int, int>> sounds;
  int start = -1;
  const auto close = [&](int end) {
    if (start >= 0 && end - start >= 1000) sounds.emplace_back(start, end);
    start = -1;
  };
  for (std::size_t at = 0; at + kStep <= samples.size(); at += kStep) {
    double sum = 0;
    for (std::size_t i = at; i < at + kStep; ++i) sum += double(samples[i]) * samples[i];
    const bool loud = sum / kStep > kLoud * kLoud;
    const int ms = static_cast<int>(at / kStep * 10);
    if (loud && start < 0) start = ms;
    if (!loud) close(ms);
  }
  close(static_cast<int>(samples.size() / kStep * 10));
  return sounds;
}
