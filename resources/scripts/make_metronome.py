#!/usr/bin/env python3
"""Writes resources/data/Metronome-001.mp3 and Metronome-002.mp3, the metronome clicks.

Metronome-001 is the accent on the first beat of a bar (a brighter, higher click),
Metronome-002 the click on the other beats. Each click is synthesised here as a short
decaying tone with a noise transient (fixed seed), written as a 48 kHz mono 16-bit WAV,
then encoded by lame as MPEG-1 Layer III at a constant 320 kbit/s without a Xing/LAME
info frame, ID3 tag or bit reservoir. That gives exactly four self-contained 960-byte
frames (4608 decoded samples, 96 ms) per file.

lame delays its output by its encoder delay, so only the first 3456 samples of the
click are handed to it: with the delay and the final padding that fills four frames.

Needs: python3, lame.
"""

import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

SAMPLE_RATE = 48000
INPUT_SAMPLES = 3456  # lame's 576-sample delay + this = exactly four 1152-sample frames
FRAME_BYTES = 960     # 144 * 320000 / 48000, no padding slot at 48 kHz
FRAMES = 4

CLICKS = {
    # file name: (fundamental Hz, [(overtone ratio, gain)], decay time constant s, peak, noise seed)
    "Metronome-001.mp3": (1760.0, [(1.0, 1.0), (2.01, 0.45), (3.03, 0.2)], 0.012, 0.85, 1001),
    "Metronome-002.mp3": (1180.0, [(1.0, 1.0), (2.0, 0.3), (2.97, 0.1)], 0.010, 0.65, 1002),
}


def synthesise(freq, partials, decay_s, peak, seed):
    rng = random.Random(seed)
    samples = []
    for i in range(INPUT_SAMPLES):
        t = i / SAMPLE_RATE
        attack = min(1.0, i / 24.0)  # half a millisecond, avoids a hard step
        env = attack * math.exp(-t / decay_s)
        tone = sum(g * math.sin(2.0 * math.pi * freq * r * t) for r, g in partials)
        tone /= sum(g for _, g in partials)
        noise = (rng.random() * 2.0 - 1.0) * math.exp(-t / 0.0015)
        value = peak * env * (0.85 * tone + 0.15 * noise)
        samples.append(max(-32767, min(32767, int(round(value * 32767)))))
    return samples


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples))


def encode(wav_path, mp3_path):
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "320", "--cbr", "-t", "--nores",
                    "-q", "0", "--noreplaygain", wav_path, mp3_path], check=True)
    with open(mp3_path, "rb") as f:
        data = f.read()
    if len(data) != FRAMES * FRAME_BYTES or data[:2] != b"\xFF\xFB":
        raise RuntimeError("%s: unexpected encoder output (%d bytes)" % (mp3_path, len(data)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.join(here, "..", "data")
    with tempfile.TemporaryDirectory() as tmp:
        for name, (freq, partials, decay, peak, seed) in sorted(CLICKS.items()):
            wav_path = os.path.join(tmp, name + ".wav")
            write_wav(wav_path, synthesise(freq, partials, decay, peak, seed))
            out_path = os.path.join(out_dir, name)
            encode(wav_path, out_path)
            print("%s: %d bytes" % (name, os.path.getsize(out_path)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
