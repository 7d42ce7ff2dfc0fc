#!/usr/bin/env python3
"""Writes resources/data/factory.pfs, the phrase library's built-in phrase package.

The package is an SQLite 3 database with the four tables of every phrase package,
created by the exact statements the plug-in itself runs, the 23 standard tags (ids
1-23), the 14 built-in user tags (ids 24-37), the "factory" package row, and a set of
original phrases and figures with their user-tag links.

Phrase text: one item per note or rest, items joined by ";", tokens by ",":
    pitch offset, velocity, length (fraction of a whole note), articulation status,
    group mark, start tick, duration ticks[, triplet accent, triplet articulation]
Ticks count at the row's `ex1` resolution (ticks per quarter note). Offsets are
semitones from the phrase's first note, which the staff view reads as the note A, so
the melodic material is written in A major or A minor. Rests carry status 8 and a
negative duration, as the package's older rows do. `Hash` is the lower-case hex
SHA-256 of the UTF-8 bytes of the phrase text.

Every phrase is checked after writing: the file is reopened, each phrase text is parsed
back with an independent reader and its notes must fill whole bars of its meter (one
beat or more for figures), start at 0 and stay gap-free.

Velocities are shaped by metre position with a small humanising jitter from a fixed
seed, so the output is byte-identical on every run with the same SQLite library.

Needs: python3 (sqlite3 and hashlib modules).
"""

import hashlib
import os
import random
import sqlite3
import sys

# ---------------------------------------------------------------------------
# Schema: the statements every phrase package is created with, verbatim.
CREATE_STATEMENTS = [
    "CREATE TABLE IF Not EXISTS Phrases (id INTEGER PRIMARY KEY AUTOINCREMENT, phease TEXT, phraseName char(100), modelID INTEGER, typeTagID INTEGER NOT NULL, FeelTagID INTEGER NOT NULL, MeterTagID INTEGER NOT NULL, Favorites INTEGER, ex1 INTEGER, ex2 INTEGER, Hash char(255), ex4 char(255))",
    "CREATE TABLE IF Not EXISTS Tags (id INTEGER PRIMARY KEY AUTOINCREMENT,tagName char(100) ,modelID INTEGER ,parentID INTEGER ,ex1 INTEGER, ex2 char(255))",
    "CREATE TABLE IF Not EXISTS Pakeges (id INTEGER PRIMARY KEY AUTOINCREMENT,PakegesName char(100) ,Version INTEGER , ex1 INTEGER, ex2 char(255), ex3 char(255))",
    "CREATE TABLE IF Not EXISTS exPhrasesUserTags (id INTEGER PRIMARY KEY AUTOINCREMENT,PhrasesID INTEGER ,tagID INTEGER ,ex1 INTEGER, ex2 char(255))",
]

# Tag kinds (the `modelID` column of Tags).
PHRASE_TYPE, FIGURE_TYPE, FEEL, METER, USER = 0, 1, 2, 3, 4

STANDARD_TAGS = [
    (PHRASE_TYPE, ["Basic Rhythms", "Melodic", "Chromatic", "Run / Fall", "Trills", "Arpeggio", "User"]),
    (FIGURE_TYPE, ["Basic Rhythms", "Diatonic Figures", "Chromatic Figures", "Trill Figures", "Runs", "Falls", "User"]),
    (FEEL, ["4th", "8th", "16th", "Combi"]),
    (METER, ["4/4", "3/4", "6/8", "7/8", "5/8"]),
]
USER_TAGS = ["low", "attack", "motion", "harmony", "complex", "march", "riff", "diatonic",
             "Tension", "pentatonic", "heavy", "run", "maj", "min"]

# Tag ids follow from the insertion order above.
P_RHYTHM, P_MELODIC, P_CHROMATIC, P_RUNFALL, P_TRILLS, P_ARPEGGIO = 1, 2, 3, 4, 5, 6
F_RHYTHM, F_DIATONIC, F_CHROMATIC, F_TRILL, F_RUNS, F_FALLS = 8, 9, 10, 11, 12, 13
FEEL_4TH, FEEL_8TH, FEEL_16TH, FEEL_COMBI = 15, 16, 17, 18
M_44, M_34, M_68, M_78, M_58 = 19, 20, 21, 22, 23
USER_TAG_ID = {name: 24 + i for i, name in enumerate(USER_TAGS)}

# ---------------------------------------------------------------------------
# Durations at 960 ticks per quarter note; rows stored at another resolution are
# scaled down exactly (every value below divides cleanly by 10 and by 2.5).
BASE_TPQ = 960
W, H, Q, E, S, T = 3840, 1920, 960, 480, 240, 120
DH, DQ, DE, DS = 2880, 1440, 720, 360
TQ, TE = 640, 320  # triplet quarter and triplet eighth

# Bar length and strong positions (beat starts) per meter, at 960 ticks per quarter.
METERS = {
    M_44: (4 * Q, [0, Q, 2 * Q, 3 * Q]),
    M_34: (3 * Q, [0, Q, 2 * Q]),
    M_68: (6 * E, [0, 3 * E]),
    M_78: (7 * E, [0, 2 * E, 4 * E]),
    M_58: (5 * E, [0, 3 * E]),
}

# Articulation marks of the phrase notation, by status code.
ART = {"": 0, ">": 1, ".": 2, "^": 3, "trem": 4, "tr": 5, "pizz": 9, "gin": 10, "gout": 11,
       "cresc": 12, "dim": 13, "gto": 16, "sus": 17}
STATUS_LEGATO, STATUS_TRIPLET, STATUS_REST = 6, 7, 8


def n(offset, ticks, art=""):
    """A note: semitone offset, length in ticks, articulation ('(' / ')' open and close a slur)."""
    return ("n", offset, ticks, art)


def r(ticks):
    return ("r", None, ticks, "")


def trip(notes, total, accent=True, art=""):
    """Three notes in the time of `total`; each note is (offset) or (offset, art)."""
    return ("t", notes, total, (accent, art))


def fmt_len(ticks):
    return "%.6g" % (ticks / (4.0 * BASE_TPQ))


class PhraseWriter:
    """Turns an event list into phrase text at a given resolution."""

    def __init__(self, meter, tpq, rng):
        self.bar_ticks, self.beats = METERS[meter]
        self.scale_num, self.scale_den = tpq, BASE_TPQ
        self.rng = rng

    def ticks(self, value):
        scaled = value * self.scale_num
        if scaled % self.scale_den:
            raise ValueError("tick value %d does not scale to the row's resolution" % value)
        return scaled // self.scale_den

    def velocity(self, start, status):
        pos = start % self.bar_ticks
        if pos == 0:
            v = 100
        elif pos in self.beats:
            v = 90
        elif pos % E == 0:
            v = 82
        else:
            v = 74
        if status in (1, 3, 10, 11):
            v += 16
        v += self.rng.randint(-3, 3)
        return max(1, min(127, v))

    def flatten(self, events):
        """Expands triplets; returns (kind, offset, ticks, status, mark, t8, t9) in order."""
        out = []
        slur_open = False
        for ev in events:
            kind = ev[0]
            if kind == "t":
                _, notes, total, (accent, group_art) = ev
                each = total // 3
                if each * 3 != total:
                    raise ValueError("triplet length must divide by three")
                for i, spec in enumerate(notes):
                    offset, art = (spec, "") if isinstance(spec, int) else spec
                    mark = 3 if i == 0 else (4 if i == len(notes) - 1 else 0)
                    t8 = 1 if (accent and i == 0) else 0
                    t9 = ART[group_art] if mark in (3, 4) else ART[art]
                    out.append(("n", offset, each, STATUS_TRIPLET, mark, t8, t9))
            elif kind == "r":
                out.append(("r", None, ev[2], STATUS_REST, 0, None, None))
            else:
                _, offset, ticks, art = ev
                if art == "(":
                    status, mark, slur_open = STATUS_LEGATO, 1, True
                elif art == ")":
                    status, mark, slur_open = STATUS_LEGATO, 2, False
                else:
                    status, mark = ART[art], 0
                out.append(("n", offset, ticks, status, mark, None, None))
        if slur_open:
            raise ValueError("slur left open")
        return out

    def text(self, events):
        flat = self.flatten(events)
        items = []
        start = 0
        for i, (kind, offset, ticks, status, mark, t8, t9) in enumerate(flat):
            if kind == "r":
                following = next((f for f in flat[i + 1:] if f[0] == "n"), None)
                before = next((f for f in reversed(flat[:i]) if f[0] == "n"), None)
                ref = following or before
                vel = self.velocity(start, 0) - 20
                tokens = [ref[1], vel, fmt_len(ticks), STATUS_REST, 0,
                          self.ticks(start), -self.ticks(ticks)]
            else:
                vel = self.velocity(start, status)
                tokens = [offset, vel, fmt_len(ticks), status, mark,
                          self.ticks(start), self.ticks(ticks)]
                if status == STATUS_TRIPLET:
                    tokens += [t8, t9]
            items.append(",".join(str(t) for t in tokens))
            start += ticks
        return ";".join(items), start


# ---------------------------------------------------------------------------
# The phrases. (name, kind 0 phrase / 1 figure, type, feel, meter, user tags, ex1, events)
PHRASES = [
    # --- Basic rhythms (phrases) ---
    ("Quarter Pulse", 0, P_RHYTHM, FEEL_4TH, M_44, ["march"], 960,
     [n(0, Q, ">"), n(0, Q), n(0, Q), n(0, Q)]),
    ("Eighth Drive", 0, P_RHYTHM, FEEL_8TH, M_44, ["motion", "riff"], 960,
     [n(0, E, ">"), n(0, E), n(0, E), n(0, E), n(0, E, ">"), n(0, E), n(0, E), n(0, E)]),
    ("Sixteenth Motor", 0, P_RHYTHM, FEEL_16TH, M_44, ["motion"], 960,
     [n(0, S, ">" if i % 4 == 0 else "") for i in range(16)]),
    ("Gallop", 0, P_RHYTHM, FEEL_16TH, M_44, ["motion", "heavy"], 96,
     [x for _ in range(4) for x in (n(0, E, ">"), n(0, S), n(0, S))]),
    ("Reverse Gallop", 0, P_RHYTHM, FEEL_16TH, M_44, ["motion"], 960,
     [x for _ in range(4) for x in (n(0, S), n(0, S), n(0, E, ">"))]),
    ("Dotted Swing", 0, P_RHYTHM, FEEL_COMBI, M_44, ["march"], 960,
     [x for _ in range(4) for x in (n(0, DE, ">"), n(0, S, "."))]),
    ("Tresillo", 0, P_RHYTHM, FEEL_8TH, M_44, ["riff", "attack"], 960,
     [n(0, DQ, ">"), n(0, DQ, ">"), n(0, Q, ">")]),
    ("Offbeat Stabs", 0, P_RHYTHM, FEEL_8TH, M_44, ["attack"], 960,
     [n(0, E, "^"), n(0, E, "."), r(E), n(0, E, "."), r(E), n(0, E, "."), r(E), n(0, E, ".")]),
    ("Syncopated Pushes", 0, P_RHYTHM, FEEL_COMBI, M_44, ["riff", "complex"], 960,
     [n(0, DE, ">"), n(0, DE), n(0, E, ">"), n(0, E), n(0, Q, ">"), n(0, E)]),
    ("Triplet Pulse", 0, P_RHYTHM, FEEL_COMBI, M_44, ["motion"], 960,
     [trip([0, 0, 0], Q) for _ in range(4)]),
    ("March Snare", 0, P_RHYTHM, FEEL_16TH, M_44, ["march", "attack"], 384,
     [n(0, E, ">"), n(0, S), n(0, S), n(0, E, ">"), n(0, E), n(0, S, ">"), n(0, S), n(0, S), n(0, S),
      n(0, E, "^"), n(0, E)]),
    ("Waltz Pulse", 0, P_RHYTHM, FEEL_4TH, M_34, [], 960,
     [n(0, Q, ">"), n(0, Q, "."), n(0, Q, "."), n(0, Q, ">"), n(0, Q, "."), n(0, Q, ".")]),
    ("Waltz Eighths", 0, P_RHYTHM, FEEL_8TH, M_34, ["motion"], 960,
     [n(0, E, ">"), n(0, E), n(0, E), n(0, E), n(0, E), n(0, E)]),
    ("Jig Pulse", 0, P_RHYTHM, FEEL_8TH, M_68, ["motion"], 960,
     [n(0, E, ">"), n(0, E), n(0, E), n(0, E, ">"), n(0, E), n(0, E)]),
    ("Six-Eight Lilt", 0, P_RHYTHM, FEEL_COMBI, M_68, [], 960,
     [n(0, Q, ">"), n(0, E), n(0, Q, ">"), n(0, E)]),
    ("Seven Eight 2+2+3", 0, P_RHYTHM, FEEL_8TH, M_78, ["complex"], 960,
     [n(0, E, ">"), n(0, E), n(0, E, ">"), n(0, E), n(0, E, ">"), n(0, E), n(0, E)]),
    ("Five Eight 3+2", 0, P_RHYTHM, FEEL_8TH, M_58, ["complex"], 960,
     [n(0, E, ">"), n(0, E), n(0, E), n(0, E, ">"), n(0, E)]),

    # --- Melodic ---
    ("Minor Lament", 0, P_MELODIC, FEEL_4TH, M_44, ["min", "diatonic"], 960,
     [n(0, Q, "("), n(-2, Q), n(-4, Q), n(-5, Q, ")"), n(-7, Q), n(-5, Q), n(-4, Q, "dim"), n(-5, Q)]),
    ("Major Ascent", 0, P_MELODIC, FEEL_8TH, M_44, ["maj", "diatonic"], 960,
     [n(0, E), n(2, E), n(4, E), n(5, E), n(7, E), n(9, E), n(11, E, "cresc"), n(12, E, ">")]),
    ("Question Phrase", 0, P_MELODIC, FEEL_COMBI, M_44, ["maj"], 960,
     [n(0, Q), n(2, E), n(4, E), n(7, Q, ">"), n(5, E), n(4, E),
      n(2, DQ, "("), n(4, E), n(2, H, ")")]),
    ("Answer Phrase", 0, P_MELODIC, FEEL_COMBI, M_44, ["maj"], 960,
     [n(7, Q), n(5, E), n(4, E), n(2, Q), n(4, E), n(2, E),
      n(-1, DQ, "("), n(2, E), n(0, H, ")")]),
    ("Pentatonic Hook", 0, P_MELODIC, FEEL_8TH, M_44, ["pentatonic", "riff", "min"], 960,
     [n(0, E, ">"), n(3, E), n(5, E), n(7, E), n(10, E, ">"), n(7, E), n(5, E), n(3, E)]),
    ("Waltz Melody", 0, P_MELODIC, FEEL_4TH, M_34, ["maj"], 960,
     [n(0, Q), n(4, Q), n(7, Q), n(9, DQ, "("), n(7, E), n(4, Q, ")")]),
    ("Siciliana", 0, P_MELODIC, FEEL_COMBI, M_68, ["min"], 960,
     [n(0, DE, "("), n(2, S), n(3, E, ")"), n(5, DE, "("), n(3, S), n(2, E, ")")]),
    ("Seven Eight Song", 0, P_MELODIC, FEEL_8TH, M_78, ["complex", "min"], 960,
     [n(0, E, ">"), n(3, E), n(5, E, ">"), n(3, E), n(7, E, ">"), n(5, E), n(3, E)]),
    ("Five Eight Riff", 0, P_MELODIC, FEEL_8TH, M_58, ["riff", "complex"], 960,
     [n(0, E, ">"), n(0, E), n(3, E), n(5, E, ">"), n(3, E)]),
    ("Legato Sigh", 0, P_MELODIC, FEEL_8TH, M_44, ["min", "harmony"], 960,
     [n(0, E, "("), n(-1, E, ")"), n(3, E, "("), n(2, E, ")"), n(7, E, "("), n(5, E, ")"), n(3, Q, "sus")]),
    ("Blues Riff", 0, P_MELODIC, FEEL_COMBI, M_44, ["riff", "Tension", "heavy"], 960,
     [n(0, E, ">"), n(3, E), n(5, S), n(6, S, "gto"), n(7, E, ">"), n(5, E), n(3, E), n(0, Q, ".")]),
    ("Walking Bass", 0, P_MELODIC, FEEL_4TH, M_44, ["low", "motion", "maj"], 960,
     [n(0, Q, "pizz"), n(4, Q, "pizz"), n(7, Q, "pizz"), n(9, Q, "pizz"),
      n(10, Q, "pizz"), n(9, Q, "pizz"), n(7, Q, "pizz"), n(6, Q, "pizz")]),
    ("Power Riff", 0, P_MELODIC, FEEL_16TH, M_44, ["low", "heavy", "riff"], 960,
     [n(0, S, "^"), n(0, S), n(0, S), n(3, S), n(0, S), n(0, S), n(5, E, ">"),
      n(0, S), n(0, S), n(6, S, ">"), n(5, S), n(3, E), n(0, E, ".")]),

    # --- Chromatic ---
    ("Chromatic Enclosure", 0, P_CHROMATIC, FEEL_8TH, M_44, ["Tension"], 960,
     [n(0, E), n(-3, E), n(-2, Q, ">"), n(2, E), n(-1, E), n(0, Q)]),
    ("Chromatic Descent", 0, P_CHROMATIC, FEEL_16TH, M_44, ["Tension", "run"], 960,
     [n(12 - i, S) for i in range(12)] + [n(0, Q, "^")]),
    ("Chromatic Neighbour", 0, P_CHROMATIC, FEEL_8TH, M_34, ["Tension"], 960,
     [n(0, E), n(1, E), n(0, E), n(-1, E), n(0, Q, ">")]),
    ("Bebop Line", 0, P_CHROMATIC, FEEL_8TH, M_44, ["complex", "motion"], 960,
     [n(12, E, ">"), n(10, E), n(9, E), n(8, E), n(7, E), n(5, E), n(4, E), n(2, E),
      n(1, E), n(2, E), n(4, E), n(7, E), n(10, Q, ">"), n(9, Q)]),
    ("Creeping Line", 0, P_CHROMATIC, FEEL_4TH, M_44, ["low", "Tension"], 960,
     [n(0, Q, "("), n(1, Q), n(2, Q), n(3, Q, ")"), n(4, H, "cresc"), n(3, H, "dim")]),

    # --- Run / Fall ---
    ("Major Scale Run", 0, P_RUNFALL, FEEL_16TH, M_44, ["run", "maj"], 960,
     [n(o, S) for o in (0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19)] + [n(21, Q, ">")]),
    ("Minor Run Down", 0, P_RUNFALL, FEEL_16TH, M_44, ["run", "min"], 960,
     [n(o, S) for o in (0, -2, -4, -5, -7, -9, -10, -12)] + [n(-14, H, "^")]),
    ("Pentatonic Run", 0, P_RUNFALL, FEEL_16TH, M_44, ["run", "pentatonic"], 960,
     [n(o, S) for o in (0, 3, 5, 7, 10, 12, 15, 17)] + [n(19, E, ">"), n(17, E), n(15, Q)]),
    ("Glissando Fall", 0, P_RUNFALL, FEEL_COMBI, M_44, ["attack"], 960,
     [n(0, H, "gout"), n(-5, E), n(-9, E), n(-12, Q, ".")]),
    ("Rip to the Top", 0, P_RUNFALL, FEEL_COMBI, M_44, ["attack", "Tension"], 960,
     [n(0, S), n(4, S), n(7, S), n(11, S), n(12, DH, "gin")]),
    ("Cascade", 0, P_RUNFALL, FEEL_COMBI, M_68, ["run", "min"], 960,
     [n(12, S), n(10, S), n(8, S), n(7, S), n(5, S), n(3, S), n(0, DQ, "sus")]),

    # --- Trills ---
    ("Whole-Step Trill", 0, P_TRILLS, FEEL_16TH, M_44, ["motion"], 960,
     [n(0 if i % 2 == 0 else 2, S) for i in range(12)] + [n(-1, S), n(0, S), n(2, S), n(0, S)]),
    ("Half-Step Trill", 0, P_TRILLS, FEEL_16TH, M_44, ["Tension"], 960,
     [n(0 if i % 2 == 0 else 1, S) for i in range(12)] + [n(0, Q, ">")]),
    ("Trill and Turn", 0, P_TRILLS, FEEL_COMBI, M_34, ["maj"], 960,
     [n(0, H, "tr"), n(2, S), n(0, S), n(-1, S), n(0, S)]),
    ("Held Trill", 0, P_TRILLS, FEEL_4TH, M_44, ["harmony"], 960,
     [n(0, DH, "tr"), n(2, Q)]),
    ("Tremolo Swell", 0, P_TRILLS, FEEL_4TH, M_44, ["harmony", "low"], 960,
     [n(0, H, "trem"), n(0, H, "cresc")]),

    # --- Arpeggio ---
    ("Minor Triad Arpeggio", 0, P_ARPEGGIO, FEEL_8TH, M_44, ["harmony", "min"], 960,
     [n(o, E) for o in (0, 3, 7, 12, 15, 12, 7, 3)]),
    ("Major Triad Arpeggio", 0, P_ARPEGGIO, FEEL_8TH, M_44, ["harmony", "maj"], 960,
     [n(o, E) for o in (0, 4, 7, 12, 16, 12, 7, 4)]),
    ("Broken Seventh", 0, P_ARPEGGIO, FEEL_16TH, M_44, ["harmony", "Tension"], 960,
     [n(o, S) for o in (0, 4, 7, 10, 12, 10, 7, 4, 0, 4, 7, 10)] + [n(12, Q, ">")]),
    ("Alberti Bass", 0, P_ARPEGGIO, FEEL_16TH, M_44, ["low", "harmony", "maj"], 960,
     [n(o, S) for o in (0, 7, 4, 7) * 2 + (2, 7, 5, 7) + (-1, 7, 5, 7)]),
    ("Waltz Arpeggio", 0, P_ARPEGGIO, FEEL_8TH, M_34, ["harmony", "maj"], 960,
     [n(o, E) for o in (0, 4, 7, 12, 7, 4)]),
    ("Six-Eight Arpeggio", 0, P_ARPEGGIO, FEEL_8TH, M_68, ["harmony", "min"], 960,
     [n(o, E) for o in (0, 3, 7, 12, 7, 3)]),
    ("Suspended Arpeggio", 0, P_ARPEGGIO, FEEL_16TH, M_44, ["harmony"], 960,
     [n(o, S) for o in (0, 5, 7, 12) * 2 + (0, 5, 7, 12, 0, 4, 7, 12)]),
    ("Triplet Arpeggio", 0, P_ARPEGGIO, FEEL_COMBI, M_44, ["harmony", "min", "motion"], 960,
     [trip([0, 3, 7], Q), trip([12, 7, 3], Q), trip([0, 3, 7], Q), trip([12, (15, "^"), 12], Q, art=">")]),

    # --- Figures: basic rhythms ---
    ("Four Sixteenths", 1, F_RHYTHM, FEEL_16TH, M_44, ["motion"], 960,
     [n(0, S, ">"), n(0, S), n(0, S), n(0, S)]),
    ("Eighth Pair", 1, F_RHYTHM, FEEL_8TH, M_44, [], 96,
     [n(0, E, ">"), n(0, E)]),
    ("Gallop Figure", 1, F_RHYTHM, FEEL_16TH, M_44, ["motion"], 960,
     [n(0, E, ">"), n(0, S), n(0, S)]),
    ("Dotted Figure", 1, F_RHYTHM, FEEL_COMBI, M_44, ["march"], 960,
     [n(0, DE, ">"), n(0, S)]),
    ("Syncopa Figure", 1, F_RHYTHM, FEEL_COMBI, M_44, ["complex"], 960,
     [n(0, S), n(0, E, ">"), n(0, S)]),
    ("Triplet Figure", 1, F_RHYTHM, FEEL_COMBI, M_44, [], 960,
     [trip([0, 0, 0], Q)]),

    # --- Figures: diatonic ---
    ("Step Up", 1, F_DIATONIC, FEEL_16TH, M_44, ["diatonic", "maj"], 960,
     [n(o, S) for o in (0, 2, 4, 5)]),
    ("Step Down", 1, F_DIATONIC, FEEL_16TH, M_44, ["diatonic", "min"], 960,
     [n(o, S) for o in (0, -2, -4, -5)]),
    ("Turn Figure", 1, F_DIATONIC, FEEL_16TH, M_44, ["diatonic"], 960,
     [n(0, S), n(-2, S), n(-3, S), n(-2, S)]),
    ("Neighbour Figure", 1, F_DIATONIC, FEEL_8TH, M_44, ["diatonic"], 960,
     [n(0, E, "("), n(2, E, ")")]),

    # --- Figures: chromatic ---
    ("Chromatic Climb", 1, F_CHROMATIC, FEEL_16TH, M_44, ["Tension"], 960,
     [n(o, S) for o in (0, 1, 2, 3)]),
    ("Enclosure Figure", 1, F_CHROMATIC, FEEL_COMBI, M_44, ["Tension"], 960,
     [n(0, S), n(-3, S), n(-2, E, ">")]),
    ("Chromatic Sigh", 1, F_CHROMATIC, FEEL_8TH, M_44, ["min"], 960,
     [n(0, E, "("), n(-1, E, ")")]),

    # --- Figures: trills ---
    ("Trill Sixteenths", 1, F_TRILL, FEEL_16TH, M_44, [], 960,
     [n(o, S) for o in (0, 2, 0, 2)]),
    ("Semitone Trill Figure", 1, F_TRILL, FEEL_16TH, M_44, ["Tension"], 960,
     [n(o, S) for o in (0, 1, 0, 1)]),
    ("Mordent", 1, F_TRILL, FEEL_COMBI, M_44, [], 960,
     [n(0, T), n(2, T), n(0, DE, ">")]),

    # --- Figures: runs ---
    ("Scale Run Up", 1, F_RUNS, FEEL_COMBI, M_44, ["run", "maj"], 960,
     [n(o, T) for o in (0, 2, 4, 5, 7, 9, 11, 12)]),
    ("Pentatonic Run Up", 1, F_RUNS, FEEL_16TH, M_44, ["run", "pentatonic"], 384,
     [n(o, S) for o in (0, 3, 5, 7)]),

    # --- Figures: falls ---
    ("Fall Off", 1, F_FALLS, FEEL_COMBI, M_44, ["attack"], 960,
     [n(0, E, "gout"), n(-7, E, ".")]),
    ("Quick Fall", 1, F_FALLS, FEEL_COMBI, M_44, ["run"], 960,
     [n(o, T) for o in (0, -2, -4, -5, -7, -9, -11, -12)]),
]


# ---------------------------------------------------------------------------
def read_phrase(text):
    """Independent reader of the phrase text, as the plug-in reads it."""
    records = []
    for item in text.split(";"):
        if item == "":
            continue
        tokens = item.split(",")

        def num(i, conv):
            if i >= len(tokens):
                return conv(0)
            t = tokens[i].strip()
            try:
                return conv(float(t)) if conv is float else int(float(t))
            except ValueError:
                return conv(0)
        records.append({
            "offset": num(0, int), "velocity": num(1, int) & 0xFF, "length": num(2, float),
            "status": num(3, int), "mark": num(4, int), "start": num(5, int),
            "duration": abs(num(6, int)),
            "t8": num(7, int) if len(tokens) >= 8 else 0,
            "t9": num(8, int) if len(tokens) >= 9 else 0,
        })
    return records


def check_package(path, expected):
    db = sqlite3.connect(path)
    tables = {row[0] for row in db.execute("select name from sqlite_master where type='table'")}
    for t in ("Phrases", "Tags", "Pakeges", "exPhrasesUserTags"):
        assert t in tables, t
    tags = db.execute("select id, tagName, modelID, parentID from Tags order by id").fetchall()
    want = [name for _, names in STANDARD_TAGS for name in names] + USER_TAGS
    assert [t[1] for t in tags] == want and [t[0] for t in tags] == list(range(1, len(want) + 1))
    assert db.execute("select PakegesName, Version from Pakeges").fetchall() == [("factory", 1)]
    rows = db.execute("select id, phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, "
                      "ex1, Hash from Phrases order by id").fetchall()
    assert len(rows) == len(expected)
    for (pid, text, name, model, type_id, feel, meter, ex1, digest), spec in zip(rows, expected):
        assert digest == hashlib.sha256(text.encode("utf-8")).hexdigest(), name
        assert (name, model, type_id, feel, meter, ex1) == spec[:5] + (spec[6],), name
        kinds = {t[0]: t[2] for t in tags}
        assert kinds[type_id] == model and kinds[feel] == FEEL and kinds[meter] == METER, name
        notes = read_phrase(text)
        for item in text.split(";"):
            tokens = item.split(",")
            assert len(tokens) in (7, 9) and tokens == [t.strip() for t in tokens], (name, item)
            assert (int(tokens[3]) == STATUS_REST) == (int(tokens[6]) < 0), (name, item)
        assert notes and notes[0]["start"] == 0 and notes[0]["status"] != STATUS_REST, name
        pos = 0
        for rec in notes:
            assert rec["start"] == pos, (name, rec)
            assert 1 <= rec["velocity"] <= 127, (name, rec)
            assert abs(rec["length"] * 4 * ex1 - rec["duration"]) < 0.5, (name, rec)
            # Group marks: 1/2 open and close a legato group, 3/4 a triplet group.
            assert rec["mark"] in (0, 1, 2, 3, 4), (name, rec)
            assert rec["mark"] not in (1, 2) or rec["status"] == STATUS_LEGATO, (name, rec)
            assert rec["mark"] not in (3, 4) or rec["status"] == STATUS_TRIPLET, (name, rec)
            pos += rec["duration"]
        bar = METERS[meter][0] * ex1 // BASE_TPQ
        if model == 0:
            assert pos % bar == 0 and pos > 0, (name, pos, bar)
        else:
            assert pos > 0 and pos <= bar, (name, pos)
    links = db.execute("select count(*) from exPhrasesUserTags").fetchone()[0]
    db.close()
    return len(rows), links


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = os.path.join(here, "..", "data", "factory.pfs")
    tmp_path = out_path + ".tmp"
    if os.path.exists(tmp_path):
        os.remove(tmp_path)

    rng = random.Random(20240617)
    db = sqlite3.connect(tmp_path)
    db.execute("PRAGMA page_size = 4096")
    db.execute("PRAGMA journal_mode = DELETE")
    with db:
        for statement in CREATE_STATEMENTS:
            db.execute(statement)
        for kind, names in STANDARD_TAGS:
            for name in names:
                db.execute("insert into Tags(tagName, modelID, parentID) values (?, ?, 0)", (name, kind))
        for name in USER_TAGS:
            db.execute("insert into Tags(tagName, modelID, parentID) values (?, ?, 0)", (name, USER))
        db.execute("insert into Pakeges(PakegesName, Version, ex1, ex2, ex3) values (?, 1, NULL, '', NULL)",
                   ("factory",))
        seen = set()
        expected = []
        for name, model, type_id, feel, meter, user_tags, ex1, events in PHRASES:
            writer = PhraseWriter(meter, ex1, rng)
            text, _ = writer.text(events)
            digest = hashlib.sha256(text.encode("utf-8")).hexdigest()
            if digest in seen or (name, model) in {(e[0], e[1]) for e in expected}:
                raise ValueError("duplicate phrase: " + name)
            seen.add(digest)
            cur = db.execute(
                "insert into Phrases(phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, "
                "Favorites, ex1, ex2, Hash, ex4) values (?, ?, ?, ?, ?, ?, 0, ?, 0, ?, '')",
                (text, name, model, type_id, feel, meter, ex1, digest))
            for tag in user_tags:
                db.execute("insert into exPhrasesUserTags(PhrasesID, tagID) values (?, ?)",
                           (cur.lastrowid, USER_TAG_ID[tag]))
            expected.append((name, model, type_id, feel, meter, user_tags, ex1))
    db.execute("VACUUM")
    db.close()

    count, links = check_package(tmp_path, expected)
    os.replace(tmp_path, out_path)
    print("factory.pfs: %d phrases, %d user-tag links, %d bytes" % (count, links, os.path.getsize(out_path)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
