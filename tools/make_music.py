#!/usr/bin/python3
"""Synthesises the background music: assets/ship/Fon_music.wma, "Drunken Sailor" (traditional) as a sea shanty.

Usage: /usr/bin/python3 tools/make_music.py [--wav OUT.wav]
Accordion, plucked mandolin, plucked bass, frame drum and shaker, with a little room reverb, 44.1 kHz stereo,
encoded as Windows Media Audio 2 by ffmpeg. The piece is rendered as a loop: whatever rings past the last bar
is folded onto the first, so the end leads straight back into the start. Humanising jitter is seeded.
"""

import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
TEMPO = 116.0  # quarter notes per minute, two to the bar
EIGHTH = 60.0 / TEMPO / 2
BAR = 4 * EIGHTH
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ship", "Fon_music.wma")
BITRATE = "128k"
LEAD_IN = 0.08

# The tune in D dorian, one string per bar, in eighth notes: letters C..B from middle C up, lower case an
# octave higher, "/" halves a note, "2" doubles it.
VERSE = ["AA A/A/A/A/", "AD FA", "GG G/G/G/G/", "GC EG", "AA A/A/A/A/", "AB cd", "cA GE", "D2 D2"]
CHORUS = ["A2 A2", "AD FA", "G2 G2", "GC EG", "A2 A2", "AB cd", "cA GE", "D2 D2"]
CHORDS = ["Dm", "Dm", "C", "C", "Dm", "Dm", "C", "Dm"]
CHORD_NOTES = {"Dm": (62, 65, 69), "C": (60, 64, 67)}
BASS_NOTES = {"Dm": (38, 45), "C": (36, 43)}

SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def parse_bar(text, octave_base=60):
    """Notes of one bar as (start in eighths, length in eighths, midi note)."""
    notes, t = [], 0.0
    for token in text.replace(" ", ""):
        if token in "/2" and notes:
            start, length, pitch = notes[-1]
            length = length / 2 if token == "/" else length * 2
            notes[-1] = (start, length, pitch)
            t = start + length
            continue
        base = octave_base + (12 if token.islower() else 0)
        notes.append((t, 1.0, base + SEMITONE[token.upper()]))
        t += 1.0
    assert abs(t - 4.0) < 1e-9, "bar %r has %g eighths" % (text, t)
    return notes


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class Mix:
    """A stereo buffer longer than the loop; render() folds the overhang back onto the start."""

    def __init__(self, seconds, rng):
        self.loop = int(round(seconds * RATE))
        self.buf = np.zeros((2, self.loop + 4 * RATE))
        self.rng = rng

    def add(self, start, sound, pan=0.0, gain=1.0):
        jitter = self.rng.normal(0.0, 0.004)
        at = max(0, int(round((start + jitter) * RATE)))
        left = math.cos((pan + 1) * math.pi / 4)
        right = math.sin((pan + 1) * math.pi / 4)
        n = min(len(sound), self.buf.shape[1] - at)
        g = gain * (1 + self.rng.normal(0.0, 0.05))
        self.buf[0, at:at + n] += sound[:n] * left * g
        self.buf[1, at:at + n] += sound[:n] * right * g

    def folded(self):
        out = self.buf[:, :self.loop].copy()
        tail = self.buf[:, self.loop:]
        for k in range(0, tail.shape[1], self.loop):
            piece = tail[:, k:k + self.loop]
            out[:, :piece.shape[1]] += piece
        return out


def envelope(n, attack, release_at, release):
    t = np.arange(n) / RATE
    env = np.minimum(1.0, t / attack)
    env *= np.where(t < release_at, 1.0, np.exp(-(t - release_at) / release))
    return env


def accordion(midi, seconds, rng):
    """Two free reeds a few cents apart, bright but band-limited, with a soft bellows attack."""
    n = int((seconds + 0.35) * RATE)
    t = np.arange(n) / RATE
    f = hz(midi)
    out = np.zeros(n)
    for detune in (-4.0, 5.0):
        fr = f * 2 ** (detune / 1200)
        phase = rng.random() * 2 * math.pi
        for k in range(1, 40):
            if k * fr > 9000:
                break
            formant = 1.0 + 1.6 * math.exp(-((k * fr - 1500) / 700) ** 2)
            out += (formant / k ** 1.1) * np.sin(2 * math.pi * k * fr * t + phase * k)
    swell = 0.86 + 0.14 * np.exp(-t / 0.15)
    return out * swell * envelope(n, 0.028, seconds, 0.07) * 0.16


def pluck(midi, seconds, rng, brightness=1.0, sustain=1.6, max_partial=30, pick=0.18):
    """A plucked string: partials that die the faster the higher they are, and a short pick noise."""
    length = min(seconds + 0.6, sustain * 2.5)
    n = int(length * RATE)
    t = np.arange(n) / RATE
    f = hz(midi)
    out = np.zeros(n)
    for k in range(1, max_partial + 1):
        fk = k * f * math.sqrt(1 + 0.00012 * k * k)
        if fk > 11000:
            break
        amp = abs(math.sin(math.pi * k * pick)) / k ** (1.35 - 0.25 * brightness)
        decay = 1.0 / sustain + 0.55 * k ** 1.3 / brightness
        out += amp * np.exp(-t * decay) * np.sin(2 * math.pi * fk * t + rng.random() * 0.3)
    noise = rng.standard_normal(n) * np.exp(-t / 0.004) * 0.25
    noise = np.convolve(noise, np.ones(3) / 3, mode="same")
    damp = np.where(t < seconds, 1.0, np.exp(-(t - seconds) / 0.09))
    return (out + noise) * damp * np.minimum(1.0, t / 0.0015) * 0.35


def frame_drum(accent, rng):
    n = int(0.45 * RATE)
    t = np.arange(n) / RATE
    f = 62 + 80 * np.exp(-t / 0.035)
    phase = 2 * math.pi * np.cumsum(f) / RATE
    body = np.sin(phase) * np.exp(-t / (0.16 if accent else 0.09))
    skin = rng.standard_normal(n) * np.exp(-t / 0.012)
    skin = np.convolve(skin, np.ones(9) / 9, mode="same")
    return (body * 0.9 + skin * 0.5) * (1.0 if accent else 0.55) * 0.5


def shaker(rng, strength):
    n = int(0.12 * RATE)
    t = np.arange(n) / RATE
    noise = np.diff(rng.standard_normal(n + 1))
    env = np.minimum(1.0, t / 0.006) * np.exp(-t / 0.03)
    jingle = sum(np.sin(2 * math.pi * fr * t + rng.random()) for fr in (5200, 6900, 8300)) * np.exp(-t / 0.05)
    return (noise * 0.5 + jingle * 0.12) * env * strength * 0.12


def reverb(signal, rng, seconds=1.5, wet=0.2):
    """Circular convolution with a decaying, darkened noise tail, so the loop stays a loop."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    out = np.empty_like(signal)
    for ch in range(signal.shape[0]):
        ir = rng.standard_normal(n) * np.exp(-t / (seconds / 6.9))
        ir = np.convolve(ir, np.ones(6) / 6, mode="same")
        ir[:int(0.018 * RATE)] = 0.0
        ir /= np.sqrt((ir ** 2).sum())
        spectrum = np.fft.rfft(signal[ch]) * np.fft.rfft(ir, len(signal[ch]))
        out[ch] = signal[ch] + wet * np.fft.irfft(spectrum, len(signal[ch]))
    return out


def highpass(signal, cutoff=28.0):
    """Removes DC and rumble in the frequency domain: the buffer is one period of the loop."""
    spectrum = np.fft.rfft(signal, axis=1)
    freqs = np.fft.rfftfreq(signal.shape[1], 1.0 / RATE)
    gain = np.clip(freqs / cutoff, 0, 1) ** 2
    return np.fft.irfft(spectrum * gain, signal.shape[1], axis=1)


def soft_limit(x, knee=0.72, ceiling=0.9):
    """Leaves the body of the music alone and rounds off only the rare drum peaks."""
    a = np.abs(x)
    over = a > knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + (ceiling - knee) * np.tanh((a[over] - knee) / (ceiling - knee)))
    return y


def arrange(rng):
    """Intro vamp, verse, chorus, verse, chorus, and a tag that dies away before the vamp starts again."""
    sections = [("intro", None)] * 4
    sections += [("verse1", b) for b in range(8)] + [("chorus1", b) for b in range(8)]
    sections += [("verse2", b) for b in range(8)] + [("chorus2", b) for b in range(8)]
    sections += [("tag", 0), ("tag", 1), ("end", 0), ("end", 1)]
    mix = Mix(len(sections) * BAR, rng)
    for bar, (part, b) in enumerate(sections):
        t0 = bar * BAR
        chord = CHORDS[b] if b is not None and part not in ("tag", "end") else "Dm"
        if part == "tag":
            chord = ("C", "Dm")[b]
        # Bass and frame drum on the beats, accordion chords and shaker between them.
        if part != "end" or b == 0:
            root, fifth = BASS_NOTES[chord]
            mix.add(t0, pluck(root, EIGHTH * 1.8, rng, brightness=0.5, sustain=0.8, max_partial=12, pick=0.22),
                    0.0, 0.95)
            if part != "end":
                mix.add(t0 + 2 * EIGHTH, pluck(fifth, EIGHTH * 1.8, rng, brightness=0.5, sustain=0.8,
                                               max_partial=12, pick=0.22), 0.0, 0.8)
            mix.add(t0, frame_drum(True, rng), 0.05, 0.6)
        if part != "end":
            mix.add(t0 + 2 * EIGHTH, frame_drum(False, rng), 0.05, 0.6)
            for off in (1, 3):
                for note in CHORD_NOTES[chord]:
                    mix.add(t0 + off * EIGHTH, accordion(note, EIGHTH * 0.6, rng), -0.4, 0.26)
            if part not in ("intro", "verse1"):
                for k in range(4):
                    mix.add(t0 + k * EIGHTH, shaker(rng, 1.0 if k % 2 else 0.55), 0.45)
        if part == "intro" and bar == 3:
            for k in (2.5, 3.0, 3.5):
                mix.add(t0 + k * EIGHTH, frame_drum(False, rng), 0.05, 0.55)
        if part == "end" and b == 0:
            for note in (50,) + CHORD_NOTES["Dm"]:
                mix.add(t0, accordion(note, BAR * 1.2, rng), -0.1, 0.38)
        # The tune.
        if part in ("verse1", "verse2", "chorus1", "chorus2"):
            tune = VERSE if part.startswith("verse") else CHORUS
            for start, length, pitch in parse_bar(tune[b]):
                at, dur = t0 + start * EIGHTH, length * EIGHTH
                if part == "verse1":
                    mix.add(at, pluck(pitch, dur * 0.95, rng, sustain=1.2), 0.15, 1.0)
                else:
                    mix.add(at, accordion(pitch, dur * 0.92, rng), -0.05, 0.75)
                if part == "verse2":
                    mix.add(at, pluck(pitch - (4 if pitch % 12 in (4, 9, 11) else 3), dur * 0.95, rng,
                                      sustain=1.0), 0.35, 0.55)
                if part == "chorus2":
                    mix.add(at, pluck(pitch + 12, dur * 0.95, rng, sustain=1.0, brightness=0.8), 0.35, 0.5)
        if part == "tag":
            for start, length, pitch in parse_bar(("cA GE", "D2 D2")[b]):
                mix.add(t0 + start * EIGHTH, pluck(pitch, length * EIGHTH * 0.95, rng, sustain=1.2), 0.15, 1.0)
    return mix


def render(rng):
    mix = arrange(rng)
    # The loop starts a moment before the first downbeat, in the quiet end of the last bar.
    x = np.roll(highpass(reverb(mix.folded(), rng)), int(LEAD_IN * RATE), axis=1)
    rms = math.sqrt(float((x ** 2).mean()))
    x *= 10 ** (-15.0 / 20) / rms
    x = soft_limit(x)
    # Both ends at rest, so a player that stops and starts again between them does not click.
    fade_in, fade_out = int(0.004 * RATE), int(0.03 * RATE)
    x[:, :fade_in] *= np.linspace(0, 1, fade_in)
    x[:, -fade_out:] *= np.linspace(1, 0, fade_out)
    return x


def level_db(x):
    return 20 * math.log10(math.sqrt(float((x ** 2).mean())) + 1e-12)


def check_signal(x):
    peak = float(np.abs(x).max())
    rms = level_db(x)
    dc = float(np.abs(x.mean(axis=1)).max())
    edge = int(0.02 * RATE)
    seam = max(level_db(x[:, :edge]), level_db(x[:, -edge:]))
    print("first %.1f dBFS, last %.1f dBFS" % (level_db(x[:, :edge]), level_db(x[:, -edge:])))
    step = float(np.abs(x[:, 0] - x[:, -1]).max())
    typical = float(np.percentile(np.abs(np.diff(x, axis=1)), 99.9))
    print("peak %.3f (%.1f dBFS), rms %.1f dBFS, dc %.1e, seam %.1f dBFS, seam step %.4f (99.9%% step %.4f)"
          % (peak, 20 * math.log10(peak), rms, dc, seam, step, typical))
    assert peak < 0.95, "clipping risk"
    assert -18.0 <= rms <= -12.0, "level"
    assert dc < 1e-4, "DC offset"
    assert seam < -35.0, "loop point not quiet"
    assert step <= typical, "jump at the loop point"


def write_wav(path, x, rng):
    dither = (rng.random(x.shape) - rng.random(x.shape)) / 32768.0
    pcm = np.clip(np.round((x + dither) * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.T.tobytes())


def decode(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-acodec", "pcm_f32le", "-ac", "2",
                          "-ar", str(RATE), "-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, "<f4").reshape(-1, 2).T


def main():
    rng = np.random.default_rng(1835)
    x = render(rng)
    check_signal(x)
    seconds = x.shape[1] / RATE
    assert 30 <= seconds <= 90
    with tempfile.TemporaryDirectory() as tmp:
        wav = sys.argv[sys.argv.index("--wav") + 1] if "--wav" in sys.argv else os.path.join(tmp, "music.wav")
        write_wav(wav, x, rng)
        os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", wav, "-map_metadata", "-1", "-fflags", "+bitexact",
                        "-flags:a", "+bitexact", "-c:a", "wmav2", "-b:a", BITRATE, "-ar", str(RATE), "-ac", "2",
                        OUTPUT], check=True)
    back = decode(OUTPUT)
    back_seconds = back.shape[1] / RATE
    back_peak = float(np.abs(back).max())
    print("%s: %d bytes, %.2f s written, %.2f s decoded, decoded peak %.3f, decoded rms %.1f dBFS"
          % (os.path.normpath(OUTPUT), os.path.getsize(OUTPUT), seconds, back_seconds, back_peak, level_db(back)))
    assert abs(back_seconds - seconds) < 0.25, "decoded length differs"
    assert back_peak < 1.0, "decoded file clips"


if __name__ == "__main__":
    main()
