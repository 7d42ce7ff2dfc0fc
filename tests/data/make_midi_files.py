#!/usr/bin/env python3
"""Writes the MIDI files the tests open into tests/data/midi/.

song.mid is a small song of the kind users open: a format-1 file at 480 ticks per quarter
note, 100 BPM, 4/4, D minor, with a conductor track and five named tracks on their own
channels, one of which holds no notes (so a track's place among the clip lists is not its
number in the file):

    1  Lead     channel 1   a 12-bar melody (one note tied over a bar line)
    2  Bass     channel 2   32 bars: a root on every beat and eighths around it
    3  Strings  channel 5   a name and a program change only: no notes
    4  Piano    channel 3   32 bars: two triads in every bar
    5  Drums    channel 10  32 bars: kick, snare and hi-hat on every beat

So the lead gives between 3 and 15 one-bar clips and the other tracks 32 each: a short
track and long ones, a few hundred notes in all. Note-offs are written both ways real files
write them: as note-offs (lead, piano) and as note-ons of velocity 0 under running status
(bass, drums).

Beside it, files that cannot be used, for the tests of what the user is told then:

    no-notes.mid          a readable file with a tempo and no note
    not-a-midi-file.mid   plain text
    bad-header-chunk.mid  a valid file whose header chunk id is damaged ("MT0d")
    truncated.mid         a valid file cut short inside its track chunk

The output is the same on every run. Needs python3.

Usage: tests/data/make_midi_files.py
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(HERE, "midi")

sys.path.insert(0, os.path.join(ROOT, "resources", "scripts"))
from make_demo_mid import var_len  # noqa: E402  (the demo song's variable-length quantity)

TICKS_PER_QUARTER = 480
BAR = 4 * TICKS_PER_QUARTER
EIGHTH = TICKS_PER_QUARTER // 2
BARS = 32
MICROSECONDS_PER_QUARTER = 600000  # 100 BPM

# D minor: 1 flat, minor.
KEY_SIGNATURE = b"\xFF\x59\x02\xFF\x01"


def meta(kind, data):
    return bytes([0xFF, kind]) + var_len(len(data)) + data


def track_chunk(events, running_status=False):
    """events: (tick, order, bytes); order keeps same-tick events stable (offs first).
    With running_status, a channel message repeating the last status leaves it out."""
    body = bytearray()
    last_tick = 0
    status = None
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += var_len(tick - last_tick)
        last_tick = tick
        if data[0] < 0xF0:
            if running_status and data[0] == status:
                data = data[1:]
            else:
                status = data[0]
        else:
            status = None
        body += data
    body += b"\x00" + meta(0x2F, b"")
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def named_track(name, channel, program):
    return [(0, 0, meta(0x03, name.encode("ascii"))),
            (0, 1, bytes([0xC0 | channel, program]))]


def add_note(events, channel, key, start, length, velocity, zero_velocity_off=False):
    events.append((start, 3, bytes([0x90 | channel, key, velocity])))
    off = bytes([0x90 | channel, key, 0]) if zero_velocity_off else bytes([0x80 | channel, key, 64])
    events.append((start + length, 2, off))


def conductor():
    return track_chunk([
        (0, 0, meta(0x03, b"Lantern Walk")),
        (0, 1, meta(0x51, MICROSECONDS_PER_QUARTER.to_bytes(3, "big"))),
        (0, 2, meta(0x58, b"\x04\x02\x18\x08")),
        (0, 3, KEY_SIGNATURE),
    ])


# The melody, bar by bar: (start in eighths, length in eighths, key).
MELODY = [
    [(0, 2, 62), (2, 1, 65), (3, 1, 69), (4, 2, 67), (6, 1, 65), (7, 1, 64)],
    [(0, 3, 65), (3, 1, 64), (4, 1, 62), (5, 1, 61), (6, 2, 62)],
    [(0, 1, 69), (1, 1, 70), (2, 2, 72), (4, 1, 70), (5, 1, 69), (6, 2, 67)],
    [(0, 2, 65), (2, 2, 64), (4, 4, 62)],
    [(0, 1, 62), (1, 1, 64), (2, 1, 65), (3, 1, 67), (4, 2, 69), (6, 2, 74)],
    [(0, 2, 72), (2, 1, 70), (3, 1, 69), (4, 2, 67), (6, 2, 69)],
    [(0, 1, 70), (1, 1, 69), (2, 1, 67), (3, 1, 65), (4, 2, 64), (6, 2, 61)],
    [(0, 6, 62), (6, 1, 69), (7, 1, 72)],
    [(0, 2, 74), (2, 1, 72), (3, 1, 70), (4, 2, 69), (6, 2, 65)],
    [(0, 1, 67), (1, 1, 69), (2, 2, 70), (4, 2, 67), (6, 4, 64)],  # tied into the next bar
    [(2, 1, 65), (3, 1, 67), (4, 2, 69), (6, 1, 67), (7, 1, 65)],
    [(0, 2, 64), (2, 2, 61), (4, 4, 62)],
]

# One chord a half bar: (root of the bass, the triad's keys), D minor's i iv VII III V i ...
PROGRESSION = [
    (38, (62, 65, 69)), (43, (62, 67, 70)), (36, (60, 64, 67)), (41, (60, 65, 69)),
    (46, (62, 65, 70)), (43, (62, 67, 70)), (45, (61, 64, 69)), (38, (62, 65, 69)),
]


def lead():
    events = named_track("Lead", 0, 73)
    for bar, notes in enumerate(MELODY):
        for i, (start, length, key) in enumerate(notes):
            velocity = 96 if start % 4 == 0 else 84 - 3 * (i % 3)
            add_note(events, 0, key, bar * BAR + start * EIGHTH, length * EIGHTH - 20, velocity)
    return track_chunk(events)


def chord_at(bar, half):
    return PROGRESSION[(2 * bar + half) % len(PROGRESSION)]


def bass():
    events = named_track("Bass", 1, 33)
    for bar in range(BARS):
        for beat in range(4):
            root, _ = chord_at(bar, beat // 2)
            start = bar * BAR + beat * TICKS_PER_QUARTER
            if beat % 2 == 0:
                add_note(events, 1, root, start, TICKS_PER_QUARTER - 30, 100, True)
            else:
                add_note(events, 1, root + 7, start, EIGHTH - 20, 80, True)
                add_note(events, 1, root + 12, start + EIGHTH, EIGHTH - 20, 76, True)
    return track_chunk(events, running_status=True)


def strings():
    return track_chunk(named_track("Strings", 4, 48))


def piano():
    events = named_track("Piano", 2, 0)
    for bar in range(BARS):
        for half in range(2):
            _, triad = chord_at(bar, half)
            start = bar * BAR + half * 2 * TICKS_PER_QUARTER + (0 if half == 0 else EIGHTH)
            for i, key in enumerate(triad):
                add_note(events, 2, key, start, 3 * EIGHTH - 10, 70 + 4 * i)
    return track_chunk(events)


def drums():
    events = named_track("Drums", 9, 0)
    kick, snare, hat = 36, 38, 42
    for bar in range(BARS):
        for beat in range(4):
            start = bar * BAR + beat * TICKS_PER_QUARTER
            add_note(events, 9, kick if beat % 2 == 0 else snare, start, 60, 110 if beat == 0 else 96, True)
            add_note(events, 9, hat, start + EIGHTH, 40, 64, True)
    return track_chunk(events, running_status=True)


def smf(tracks, file_format=1):
    return b"MThd" + struct.pack(">IHHH", 6, file_format, len(tracks), TICKS_PER_QUARTER) + b"".join(tracks)


def song():
    return smf([conductor(), lead(), bass(), strings(), piano(), drums()])


def short_file():
    """A valid one-track file of a few notes, the base of the damaged ones."""
    events = []
    for i, key in enumerate((60, 62, 64, 65)):
        add_note(events, 0, key, i * TICKS_PER_QUARTER, TICKS_PER_QUARTER - 20, 100)
    return smf([track_chunk(events)], 0)


def files():
    valid = short_file()
    return {
        "song.mid": song(),
        "no-notes.mid": smf([track_chunk([(0, 0, meta(0x51, MICROSECONDS_PER_QUARTER.to_bytes(3, "big")))])], 0),
        "not-a-midi-file.mid": b"This is a text file, not a MIDI file.\n",
        "bad-header-chunk.mid": b"MT0d" + valid[4:],
        "truncated.mid": valid[:len(valid) - 9],
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in files().items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print("%s: %d bytes" % (name, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
