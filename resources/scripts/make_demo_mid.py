#!/usr/bin/env python3
"""Writes resources/data/demo.mid: the first file a new user slices and plays.

A format-0 Standard MIDI File, 960 ticks per quarter note, 96 bars of 4/4 with one
middle C (note 60, velocity 100, channel 1) on every beat. Beats 1 and 3 start on the
beat, beats 2 and 4 ten ticks late, so the slicer and the quantizer have something to
show; the note on beat 1 lasts 250 ticks, the others 240. Every bar opens with a
C major key signature. There is no tempo and no time-signature event, so readers fall
back to 120 BPM and 4/4. The track carries an empty name so the chunk layout matches
the file the plug-in has always shipped (4446 bytes).

The output is fully deterministic: running the script twice gives identical bytes.
"""

import os
import struct
import sys

TICKS_PER_QUARTER = 960
BEATS_PER_BAR = 4
BARS = 96
NOTE = 60
VELOCITY = 100
CHANNEL = 0  # channel 1 on the wire
LATE_BEAT_OFFSET = 10
FIRST_BEAT_LENGTH = 250
OTHER_BEAT_LENGTH = 240


def var_len(value):
    """MIDI variable-length quantity, big-endian groups of seven bits."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def build_events():
    """Returns (tick, order, bytes) tuples; order keeps same-tick events stable."""
    events = []
    ticks_per_bar = TICKS_PER_QUARTER * BEATS_PER_BAR
    events.append((0, 0, b"\xFF\x03\x00"))  # empty track name
    for bar in range(BARS):
        bar_start = bar * ticks_per_bar
        events.append((bar_start, 1, b"\xFF\x59\x02\x00\x00"))  # C major
        for beat in range(BEATS_PER_BAR):
            start = bar_start + beat * TICKS_PER_QUARTER
            if beat % 2 == 1:
                start += LATE_BEAT_OFFSET
            length = FIRST_BEAT_LENGTH if beat == 0 else OTHER_BEAT_LENGTH
            events.append((start, 2, bytes([0x90 | CHANNEL, NOTE, VELOCITY])))
            events.append((start + length, 0, bytes([0x80 | CHANNEL, NOTE, 0])))
    events.append((BARS * ticks_per_bar, 3, b"\xFF\x2F\x00"))  # end of track
    events.sort(key=lambda e: (e[0], e[1]))
    return events


def build_file():
    track = bytearray()
    last_tick = 0
    for tick, _, data in build_events():
        track += var_len(tick - last_tick)
        track += data
        last_tick = tick
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = os.path.join(here, "..", "data", "demo.mid")
    data = build_file()
    with open(out_path, "wb") as f:
        f.write(data)
    print("demo.mid: %d bytes" % len(data))
    return 0


if __name__ == "__main__":
    sys.exit(main())
