#!/usr/bin/env python3
"""Builds the interface text resources from resources/text/<code>.json.

Writes:
  resources/data/English.xml, JP.xml, Russia.xml, German.xml, French.xml, Italian.xml
      the shipped language files (embedded into BinaryData and copied into the
      user's "Language" folder at start-up);
  core/BuiltInTextTable.h / core/BuiltInTextTable.cpp
      the built-in Simplified-Chinese table, from zh.json.

Then checks every table against en.json (same ids, same formatting markers) and
parses the written XML files back.

Usage:
  python3 resources/scripts/make_language_files.py           generate, then check
  python3 resources/scripts/make_language_files.py --check   check only, write nothing

Standard library only. Exit status 1 when a check fails.
"""

import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEXT_DIR = os.path.join(REPO_ROOT, "resources", "text")
DATA_DIR = os.path.join(REPO_ROOT, "resources", "data")
CORE_DIR = os.path.join(REPO_ROOT, "core")

SCRIPT_NAME = "resources/scripts/make_language_files.py"

# json code -> (file name, value of the root's "id" attribute, language)
LANGUAGE_FILES = [
    ("en", "English.xml", "en", "English"),
    ("ja", "JP.xml", "jp", "Japanese"),
    ("ru", "Russia.xml", "Russia", "Russian"),
    ("de", "German.xml", "en", "German"),
    ("fr", "French.xml", "en", "French"),
    ("it", "Italian.xml", "en", "Italian"),
]

# Keys that are not numeric text ids. They read the same in every language, so no
# language file carries them; they live only in the built-in table.
NAMED_KEYS = ["u8char_DefaultSansSerifTypefaceName", "u8char_soffVesion"]

# Ids that exist only in the built-in table.
BUILT_IN_ONLY_IDS = {"166"}

# Ids that have no text in any table.
ABSENT_IDS = {"262"}

# The item that carries a warning for translators.
TIPS_ITEM_ID = "71"
TIPS_TEXT = "Don't change this!!!"

# Long help texts whose line layout is free in a translation.
FREE_LAYOUT_IDS = {"68", "163", "164", "196", "217"}

# Built-in Chinese texts that are fixed as they are, even where their spacing or
# line layout differs from the English text of the same id.
FIXED_CHINESE_IDS = {
    "20", "40", "41", "42", "43", "44", "45", "46", "47", "48", "49", "50", "51",
    "52", "57", "58", "59", "60", "61", "62", "63", "64", "65", "66", "67", "69",
    "70", "71", "92", "93", "94", "98", "99", "100", "102", "103", "106", "118",
    "119", "120", "121", "122", "123", "124", "126", "127", "128", "129", "130",
    "131", "132", "141", "142", "144", "145", "147", "148", "162", "165", "166",
    "168", "169", "172", "181", "182", "183", "184", "185", "186", "187", "192",
    "193", "194", "200", "201", "205", "206", "215", "216", "218", "222", "223",
    "229", "230", "231", "232", "237", "251", "252", "255", "256", "263",
}

# Texts the shipped files must hold exactly (item 1 and item 47 of each file).
EXPECTED_TEXTS = {
    "en": {"1": "(Ctrl + K) \nShortCut Introduction", "47": "Cancel"},
    "ja": {"1": "(Ctrl + K) \nショートカットの紹介", "47": "キャンセル"},
    "ru": {"1": "(Ctrl + K) \nВведение в быстрые клавиши", "47": "Отмена"},
    "de": {"1": "(Ctrl + K) \nKurzvorstellung", "47": "Abbrechen"},
    "fr": {"1": "(Ctrl + K) \nPrésentation courte", "47": "Annuler"},
    "it": {"1": "(Ctrl + K) \nBreve introduzione", "47": "Annullare"},
    "zh": {"4": "文件名", "53": "文件", "71": "简体中文", "166": "Arpeggio",
           "174": "Korvanta", "81": "Hirajoshi",
           "u8char_DefaultSansSerifTypefaceName": "阿里巴巴普惠体",
           "u8char_soffVesion": "   v 2.0.22"},
}

CRLF = "\r\n"


# ----------------------------------------------------------------------------
# Reading

def id_sort_key(text_id):
    """Numeric ids in ascending order, named keys after them in name order."""
    return (0, int(text_id), "") if text_id.isdigit() else (1, 0, text_id)


def load_table(code):
    """Returns the table of a json file as a dict, or None when the file is missing."""
    path = os.path.join(TEXT_DIR, code + ".json")
    if not os.path.isfile(path):
        return None
    with open(path, "r", encoding="utf-8") as f:
        table = json.load(f)
    if not isinstance(table, dict) or not all(isinstance(v, str) for v in table.values()):
        raise ValueError(path + ": expected an object of id -> text strings")
    return table


# ----------------------------------------------------------------------------
# Language files

def xml_escape_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def xml_escape_attribute(text):
    return xml_escape_text(text).replace("\"", "&quot;")


def language_file_ids(table):
    """The ids a language file carries: every numeric id except the built-in-only ones."""
    ids = [i for i in table if i.isdigit() and i not in BUILT_IN_ONLY_IDS and i not in ABSENT_IDS]
    return sorted(ids, key=id_sort_key)


def make_language_file(table, root_id):
    """Returns the text of a language file: UTF-8 without BOM, CR LF line ends."""
    lines = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "",
             "<language id=\"" + xml_escape_attribute(root_id) + "\">"]
    previous_group = None
    for text_id in language_file_ids(table):
        group = int(text_id) // 10
        if previous_group is not None and group != previous_group:
            lines.append("")
        previous_group = group

        attributes = " id=\"" + xml_escape_attribute(text_id) + "\""
        if text_id == TIPS_ITEM_ID:
            attributes += " Tips=\"" + xml_escape_attribute(TIPS_TEXT) + "\""
        content = xml_escape_text(table[text_id]).replace("\n", CRLF)
        lines.append("  <item" + attributes + ">" + content + "</item>")
    lines.append("</language>")
    return CRLF.join(lines) + CRLF


def write_if_changed(path, data):
    """Writes bytes to path unless it already holds exactly them."""
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return True


# ----------------------------------------------------------------------------
# Built-in table as C++

HEX_DIGITS = set("0123456789abcdefABCDEF")


def cpp_string_literal(text):
    """A C++ narrow string literal holding the UTF-8 bytes of text.

    Non-ASCII bytes become \\x escapes; a hex digit that directly follows such an
    escape is escaped too, since it would otherwise extend the escape. A text with
    line breaks is split into one literal per line (adjacent literals concatenate).
    """
    pieces = []
    current = []
    after_hex_escape = False
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if byte >= 0x80 or (after_hex_escape and ch in HEX_DIGITS):
            current.append("\\x%02x" % byte)
            after_hex_escape = True
            continue
        after_hex_escape = False
        if ch == "\n":
            current.append("\\n")
            pieces.append("".join(current))
            current = []
        elif ch == "\t":
            current.append("\\t")
        elif ch == "\r":
            current.append("\\r")
        elif ch == "\"":
            current.append("\\\"")
        elif ch == "\\":
            current.append("\\\\")
        elif ch == "?":
            current.append("\\?")  # never part of a trigraph on older compilers
        elif byte < 0x20 or byte == 0x7f:
            current.append("\\x%02x" % byte)
            after_hex_escape = True
        else:
            current.append(ch)
    if current or not pieces:
        pieces.append("".join(current))
    return pieces


def make_builtin_header():
    return """// Generated by {script} from resources/text/zh.json; do not edit.
#pragma once

#include <juce_core/juce_core.h>

namespace config
{
    /** Returns the built-in Simplified-Chinese text of an interface text id
        ("1" .. "264") or of a named key ("u8char_DefaultSansSerifTypefaceName",
        "u8char_soffVesion"), or an empty string when the table holds no such key.

        Ids are compared exactly: "01" and " 1" find nothing. The table is a
        constant array, so this may be called from any thread and at any time,
        including during static initialisation.
    */
    juce::String getBuiltInText (const juce::String& textId);

    /** The same lookup, answering the UTF-8 bytes of the text. The pointer is a
        program constant that is never freed, and never null: an unknown id gives
        a pointer to an empty string.
    */
    const char* getBuiltInTextUtf8 (const juce::String& textId) noexcept;

    /** Number of entries of the built-in table (text ids and named keys). */
    int getNumBuiltInTexts() noexcept;
}
""".replace("{script}", SCRIPT_NAME)


def make_builtin_source(table):
    # Sorted by the byte order of the key, which is what the lookup's std::strcmp uses.
    keys = sorted(table.keys(), key=lambda k: k.encode("utf-8"))
    entries = []
    for key in keys:
        pieces = cpp_string_literal(table[key])
        body = ("\n" + " " * 12).join("\"" + p + "\"" for p in pieces)
        entries.append("        { \"" + key + "\",\n            " + body + " },")

    return """// Generated by {script} from resources/text/zh.json; do not edit.
#include "core/BuiltInTextTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace config
{
namespace
{
    struct BuiltInText
    {
        const char* id;
        const char* text; // UTF-8
    };

    // Sorted by the byte order of the id (std::strcmp), for the binary search below.
    // A constant-initialised array: no static-initialisation order to worry about.
    constexpr BuiltInText builtInTexts[] =
    {
{entries}
    };

    const BuiltInText* findEntry (const juce::String& textId) noexcept
    {
        const char* wanted = textId.toRawUTF8();
        auto* end = std::end (builtInTexts);
        auto* found = std::lower_bound (std::begin (builtInTexts), end, wanted,
                                        [] (const BuiltInText& entry, const char* key)
                                        {
                                            return std::strcmp (entry.id, key) < 0;
                                        });

        if (found != end && std::strcmp (found->id, wanted) == 0)
            return found;

        return nullptr;
    }
}

juce::String getBuiltInText (const juce::String& textId)
{
    if (auto* entry = findEntry (textId))
        return juce::String (juce::CharPointer_UTF8 (entry->text));

    return {};
}

const char* getBuiltInTextUtf8 (const juce::String& textId) noexcept
{
    if (auto* entry = findEntry (textId))
        return entry->text;

    return "";
}

int getNumBuiltInTexts() noexcept
{
    return (int) std::size (builtInTexts);
}
}
""".replace("{script}", SCRIPT_NAME).replace("{entries}", "\n".join(entries))


# ----------------------------------------------------------------------------
# Checks

LEADING_SHORTCUT = re.compile(r"^\s*\([^()]*\)")
INVALID_XML_CHARS = re.compile("[\x00-\x08\x0b\x0c\x0e-\x1f\ufffe\uffff]")


def edge_whitespace(text):
    stripped = text.strip()
    if not stripped:
        return (text, "")
    start = text.index(stripped)
    return (text[:start], text[start + len(stripped):])


def check_table(code, table, english, errors, warnings):
    """Compares one table with the English one; appends messages to errors."""
    def fail(message):
        errors.append("%s.json: %s" % (code, message))

    expected_ids = set(english)
    if code == "zh":
        expected_ids |= BUILT_IN_ONLY_IDS
    for missing in sorted(expected_ids - set(table), key=id_sort_key):
        fail("id %s is missing" % missing)
    for extra in sorted(set(table) - expected_ids, key=id_sort_key):
        fail("id %s is not a text id of the table" % extra)

    for text_id in sorted(set(table) & set(english), key=id_sort_key):
        text = table[text_id]
        source = english[text_id]
        if INVALID_XML_CHARS.search(text):
            fail("id %s holds a character XML cannot carry" % text_id)
        if text_id in NAMED_KEYS:
            if text != source:
                fail("named key %s must read the same in every language" % text_id)
            continue
        if text_id == TIPS_ITEM_ID:
            # The language files all carry the escaped bytes of the built-in
            # language's name; only the built-in table holds the name itself.
            if code != "zh" and text != source:
                fail("id %s must be the same in every language file" % text_id)
            continue
        if not text.strip():
            fail("id %s is empty" % text_id)
            continue
        if code == "zh" and text_id in FIXED_CHINESE_IDS:
            continue
        if edge_whitespace(text) != edge_whitespace(source):
            fail("id %s: blanks at the start or end differ from English %r" % (text_id, edge_whitespace(source)))
        if text.count("\t") != source.count("\t"):
            fail("id %s: %d tabs, English has %d" % (text_id, text.count("\t"), source.count("\t")))
        if text_id not in FREE_LAYOUT_IDS and text.count("\n") != source.count("\n"):
            fail("id %s: %d line breaks, English has %d" % (text_id, text.count("\n"), source.count("\n")))
        if text_id in FREE_LAYOUT_IDS and ("\n" in text) != ("\n" in source):
            fail("id %s: line breaks missing" % text_id)
        # A leading key name such as "(Ctrl + K)" stays; a worded one such as
        # "(Quick key P)" is translated.
        shortcut = LEADING_SHORTCUT.match(source)
        if shortcut and not re.search("[a-z]{3}", shortcut.group(0)) \
                and not text.startswith(shortcut.group(0)):
            fail("id %s must begin with %r" % (text_id, shortcut.group(0)))
        if code != "en" and code != "zh" and text == source and re.search("[A-Za-z]{4}", source) \
                and " " in source.strip():
            warnings.append("%s.json: id %s is the English text unchanged" % (code, text_id))

    for text_id, wanted in EXPECTED_TEXTS.get(code, {}).items():
        if table.get(text_id) != wanted:
            fail("id %s must be %r" % (text_id, wanted))


def check_language_file(path, code, root_id, table, errors):
    """Parses a written language file back and compares it with its table."""
    def fail(message):
        errors.append("%s: %s" % (os.path.basename(path), message))

    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        fail("starts with a byte-order mark")
    if not data.startswith(b"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"):
        fail("does not begin with the XML declaration line")
    if re.search(rb"(?<!\r)\n", data):
        fail("has a line that does not end with CR LF")
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as e:
        fail("does not parse: %s" % e)
        return
    if root.tag != "language" or root.get("id") != root_id:
        fail("root must be <language id=\"%s\">" % root_id)

    items = list(root)
    ids = [item.get("id") for item in items]
    if ids != language_file_ids(table):
        fail("items are not the ids of %s.json in ascending order" % code)
    for item in items:
        text_id = item.get("id")
        if item.tag != "item":
            fail("unexpected element <%s>" % item.tag)
        # The XML parser turns the stored CR LF into one line feed, as the plug-in's does.
        if (item.text or "") != table.get(text_id):
            fail("item %s does not read back as its text" % text_id)
        if (item.get("Tips") is not None) != (text_id == TIPS_ITEM_ID):
            fail("item %s: the attribute Tips belongs to item %s only" % (text_id, TIPS_ITEM_ID))


# ----------------------------------------------------------------------------

def main(argv):
    check_only = "--check" in argv[1:]
    errors = []
    warnings = []

    english = load_table("en")
    if english is None:
        print("resources/text/en.json is missing; nothing to do", file=sys.stderr)
        return 1
    for absent in ABSENT_IDS | BUILT_IN_ONLY_IDS:
        if absent in english:
            errors.append("en.json: id %s must not be in the English table" % absent)

    tables = {}
    for code in ["en", "zh"] + [c for c, _, _, _ in LANGUAGE_FILES if c != "en"]:
        table = load_table(code)
        if table is None:
            print("resources/text/%s.json is missing; skipped" % code)
            continue
        tables[code] = table
        check_table(code, table, english, errors, warnings)

    if not check_only:
        for code, file_name, root_id, _ in LANGUAGE_FILES:
            if code not in tables:
                continue
            data = make_language_file(tables[code], root_id).encode("utf-8")
            path = os.path.join(DATA_DIR, file_name)
            print(("wrote " if write_if_changed(path, data) else "unchanged ") + os.path.relpath(path, REPO_ROOT))

        if "zh" in tables:
            for name, text in (("BuiltInTextTable.h", make_builtin_header()),
                               ("BuiltInTextTable.cpp", make_builtin_source(tables["zh"]))):
                path = os.path.join(CORE_DIR, name)
                print(("wrote " if write_if_changed(path, text.encode("utf-8")) else "unchanged ")
                      + os.path.relpath(path, REPO_ROOT))

    for code, file_name, root_id, _ in LANGUAGE_FILES:
        path = os.path.join(DATA_DIR, file_name)
        if code in tables and os.path.isfile(path):
            check_language_file(path, code, root_id, tables[code], errors)

    for message in warnings:
        print("warning: " + message)
    for message in errors:
        print("error: " + message, file=sys.stderr)
    print("check: %d tables, %d errors, %d warnings" % (len(tables), len(errors), len(warnings)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
