#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus into tests/fuzz/corpus/<target>/.

Each seed is a small, valid example of what the target reads (plus the choice bytes some
targets take first), so the fuzzer starts from inputs that reach deep into the parsers:

    MidiDragOutFuzz        a MIDI file (the shipped demo and two written here; scripts/fuzz.sh
                           adds the shared test corpus when it is beside the repository)
    PhraseTextFuzz         6 choice bytes + a phrase text
    SavedStateFuzz         a saved parameter state in JUCE's value-tree stream format
    ConfigAndLanguageFuzz  1 choice byte + "Config.xml" (0) or a language file (1)
    PhrasePackageFuzz      a phrase package: an SQLite file with the package tables
    UserPictureFuzz        PNG and JPEG pictures
    CurvePresetFuzz        2 bytes (the XML's length, little-endian) + a preset's XML + its
                           JPEG thumbnail
    SettingsConfigFuzz     2 bytes (the lengths of the two texts) + the library folder and
                           the language typed into the settings panel + "Config.xml"

The output is the same on every run. Needs python3 (sqlite3, zlib, struct) and, for the
JPEG seeds, ImageMagick's convert.

Usage: tests/fuzz/make_seeds.py
"""

import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(HERE, "corpus")

sys.path.insert(0, os.path.join(ROOT, "resources", "scripts"))
from make_factory_pfs import CREATE_STATEMENTS  # noqa: E402  (the package schema, verbatim)


def write(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---------------------------------------------------------------------------
# MIDI files
def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def track(events):
    body = b"".join(vlq(delta) + data for delta, data in events) + b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def midi_file(tracks, tpq=96, fmt=1):
    return b"MThd" + struct.pack(">IHHH", 6, fmt, len(tracks), tpq) + b"".join(tracks)


def midi_seeds():
    target = "MidiDragOutFuzz"
    events = [(0, b"\xff\x03\x04Lead"), (0, b"\xff\x58\x04\x03\x02\x18\x08"),
              (0, b"\xff\x51\x03\x07\xa1\x20"), (0, b"\xff\x59\x02\x02\x01")]
    for i, key in enumerate([60, 62, 64, 65, 67]):
        events.append((0, bytes([0x90, key, 90])))
        events.append((96, bytes([0x80, key, 0])))
    events.append((0, b"\xb0\x40\x7f"))
    events.append((400, b"\x91\x30\x50"))
    events.append((5000, b"\x81\x30\x00"))
    write(target, "scale.mid", midi_file([track(events)]))

    long_note = [(0, b"\x90\x3c\x64"), (0x0FFFFFF, b"\x80\x3c\x00")]
    write(target, "long_note.mid", midi_file([track(long_note)], tpq=960))

    with open(os.path.join(ROOT, "resources", "data", "demo.mid"), "rb") as f:
        write(target, "demo.mid", f.read())



# ---------------------------------------------------------------------------
# Phrase texts
def phrase_seeds():
    target = "PhraseTextFuzz"
    choices = struct.pack("<HHH", 960 + 2, 60, 48)  # resolution, base key, shift (offset forms)
    texts = {
        "melody.txt": "0,87,0.09375,1,0,0,360;0,62,0.03125,8,0,360,-120;2,80,0.25,0,0,480,480;"
                      "4,80,0.25,6,1,960,480;5,80,0.25,0,0,1440,480;7,90,0.5,6,2,1920,960",
        "triplet.txt": "0,90,0.083,7,3,0,320,1,2;2,90,0.083,0,0,320,320,5;4,90,0.083,7,4,640,320,1,2",
        "odd.txt": " 12 , 300 ,1e40,17,9,-5,2147483648;;  ;-4442044420,-1,-0.0,3,0,1.5e3,-7e2,x,y,z",
    }
    for name, text in texts.items():
        write(target, name, choices + text.encode("utf-8"))


# ---------------------------------------------------------------------------
# Saved state: JUCE's value-tree stream
def compressed_int(value):
    data = b""
    magnitude = abs(value)
    while magnitude:
        data += bytes([magnitude & 0xFF])
        magnitude >>= 8
    return bytes([len(data) | (0x80 if value < 0 else 0)]) + data


def string_var(text):
    body = text.encode("utf-8") + b"\x00"
    return compressed_int(len(body) + 1) + b"\x05" + body


def double_var(value):
    return compressed_int(9) + b"\x04" + struct.pack("<d", value)


def tree(type_name, properties, children=()):
    out = type_name.encode("utf-8") + b"\x00" + compressed_int(len(properties))
    for name, value in properties:
        out += name.encode("utf-8") + b"\x00" + value
    out += compressed_int(len(children))
    for child in children:
        out += child
    return out


def state_seeds():
    target = "SavedStateFuzz"
    values = {"2": 6.0, "3": 1.0, "4": 3.0, "5": 4.0, "6": 0.6}
    params = [tree("PARAM", [("id", string_var(pid)), ("value", double_var(v))]) for pid, v in values.items()]
    write(target, "defaults.state", tree("1", [], params))

    changed = {"2": 8.0, "3": 2.0, "4": 97.0, "5": 1.0, "6": 0.25}
    params = [tree("PARAM", [("id", string_var(pid)), ("value", double_var(v))]) for pid, v in changed.items()]
    write(target, "changed.state", tree("1", [("note", string_var("x"))], params))


# ---------------------------------------------------------------------------
# "Config.xml" and a language file
CONFIG = """<?xml version="1.0" encoding="UTF-8"?>

<Korvanta>
  <Config Version="13"/>
  <multiLanguages id="cn">\u7b80\u4f53\u4e2d\u6587,English</multiLanguages>
  <language id="cn">English</language>
  <midiDirLocation id="1">/home/user/Music</midiDirLocation>
  <phraseChannelMap>
    <Normal channel="1"/>
    <Accent channel="2"/>
    <Legato channel="16"/>
    <Staccato channel="0"/>
  </phraseChannelMap>
</Korvanta>
"""

LANGUAGE = """<?xml version="1.0" encoding="UTF-8"?>

<language id="en">
  <item id="1">(Ctrl + K)
ShortCut Introduction</item>
  <item id="47">Cancel &amp; close</item>
  <item id="64">Cannot open file: </item>
  <item id="166"><![CDATA[Arpeggio <on>]]></item>
  <item key="k" id="262"></item>
</language>
"""


def config_seeds():
    target = "ConfigAndLanguageFuzz"
    write(target, "config.xml", b"\x00" + CONFIG.encode("utf-8"))
    write(target, "language.xml", b"\x01" + LANGUAGE.encode("utf-8"))


# ---------------------------------------------------------------------------
# A phrase package
def package_seeds():
    target = "PhrasePackageFuzz"
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "seed.pfs")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size = 512")
        db.execute("PRAGMA journal_mode = DELETE")
        for statement in CREATE_STATEMENTS:
            db.execute(statement)
        db.executemany("INSERT INTO Tags (tagName, modelID, parentID, ex1, ex2) VALUES (?, ?, 0, 0, '')",
                       [("Melody", 0), ("Bass", 0), ("Fill", 1), ("Happy", 2), ("4/4", 3), ("Mine", 4)])
        db.execute("INSERT INTO Pakeges (PakegesName, Version, ex1, ex2, ex3) VALUES ('factory', 1, 0, '', '')")
        db.executemany(
            "INSERT INTO Phrases (phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, Favorites, "
            "ex1, ex2, Hash, ex4) VALUES (?, ?, ?, 1, 4, 5, 0, 960, 0, ?, '')",
            [("0,87,0.25,0,0,0,960;2,80,0.25,1,0,960,960", "Rise", 0, "a1"),
             ("0,90,0.125,8,0,0,-480;5,70,0.125,2,0,480,480", "Figure", 1, "b2")])
        db.execute("INSERT INTO exPhrasesUserTags (PhrasesID, tagID, ex1, ex2) VALUES (1, 6, 0, '')")
        db.commit()
        db.close()
        with open(path, "rb") as f:
            write(target, "small.pfs", f.read())


# ---------------------------------------------------------------------------
# Pictures
def png(width, height, colour_type, rows, bit_depth=8, extra_chunks=b""):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra_chunks
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture_seeds():
    target = "UserPictureFuzz"
    rows = [b"".join(bytes([x * 60, y * 80, 200, 255 - x * 50]) for x in range(4)) for y in range(3)]
    write(target, "rgba.png", png(4, 3, 6, rows))
    write(target, "grey.png", png(2, 2, 0, [b"\x10\xf0", b"\x80\x40"]))

    palette = b"\x00\x00\x00\xff\x00\x00\x00\xff\x00"
    plte = struct.pack(">I", len(palette)) + b"PLTE" + palette + struct.pack(">I", zlib.crc32(b"PLTE" + palette))
    write(target, "palette.png", png(3, 1, 3, [b"\x00\x01\x02"], extra_chunks=plte))

    convert = shutil.which("convert")
    if convert is None:
        print("convert not found: JPEG seeds left as they are", file=sys.stderr)
        return

    with tempfile.TemporaryDirectory() as folder:
        for name, options in (("baseline.jpg", ["-quality", "60"]),
                              ("progressive.jpg", ["-interlace", "JPEG", "-quality", "50"]),
                              ("grey.jpg", ["-colorspace", "Gray", "-quality", "40"])):
            path = os.path.join(folder, name)
            subprocess.run([convert, "-size", "16x12", "gradient:orange-navy", "-strip"] + options + [path],
                           check=True)
            with open(path, "rb") as f:
                write(target, name, f.read())


# ---------------------------------------------------------------------------
# Curve presets: the marker list as the save writes it, and its thumbnail
def preset_xml(points):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "", "<Curve>"]
    lines += ['  <Point x="%d" y="%d"/>' % p for p in points]
    lines += ["</Curve>", ""]
    return "\r\n".join(lines).encode("utf-8")


def preset_seeds():
    target = "CurvePresetFuzz"
    rise = [(-5, 121), (19, 58), (43, -5), (66, 58), (91, 121), (187, 121), (379, 121), (379, 121), (379, 121)]
    documents = {
        "rise.preset": preset_xml(rise),
        "corners.preset": preset_xml([(-5, -5), (379, 247), (0, 0), (379, -5), (-5, 247)]),
        "huge.preset": b'<a><b x="2147483647"/><c y="-2147483648" x="99999999999"/><d/></a>',
    }

    thumbnail = b""
    convert = shutil.which("convert")
    if convert is None:
        print("convert not found: preset seeds without a thumbnail", file=sys.stderr)
    else:
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "thumbnail.jpg")
            subprocess.run([convert, "-size", "128x84", "gradient:black-green", "-strip", "-quality", "40", path],
                           check=True)
            with open(path, "rb") as f:
                thumbnail = f.read()

    for name, xml in documents.items():
        write(target, name, struct.pack("<H", len(xml)) + xml + thumbnail)


# ---------------------------------------------------------------------------
# The settings panel's Submit
def settings_seeds():
    target = "SettingsConfigFuzz"
    choices = {
        "english.settings": ("/home/user/Music", "English", CONFIG),
        "subfolder.settings": ("/music & more/<new>", "Custom", CONFIG),
        "missing.settings": ("C:\\Users\\me\\MIDI", "\u7b80\u4f53\u4e2d\u6587",
                             '<?xml version="1.0" encoding="UTF-8"?>\n<Korvanta><Config Version="13"/></Korvanta>\n'),
        "control.settings": ("/music/Songs\x1b[1m", "Mine\x01", CONFIG),
    }
    for name, (folder, language, config) in choices.items():
        folder, language = folder.encode("utf-8"), language.encode("utf-8")
        write(target, name, bytes([len(folder), len(language)]) + folder + language + config.encode("utf-8"))


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    midi_seeds()
    phrase_seeds()
    state_seeds()
    config_seeds()
    package_seeds()
    picture_seeds()
    preset_seeds()
    settings_seeds()
    for target in sorted(os.listdir(OUT)):
        print(target, len(os.listdir(os.path.join(OUT, target))), "seeds")


if __name__ == "__main__":
    main()
