#!/usr/bin/env python3
"""Draws the interface images into resources/data/ (original artwork, flat dark style).

Every picture is drawn from geometry in this file with pngkit (texts rendered by
ImageMagick with the DejaVu fonts). Sizes and frame layouts are the contract with the
code that cuts the images: strips hold equal frames side by side, "halves" are
normal | hover-or-on, "thirds" are three states, and the toolbar sprite holds 25 cells
of 20 x 20 in the order the toolbar reads them.

Small images are padded with a PNG text chunk to the byte size the plug-in has always
documented for them (see SPEC_BYTES); large pictures are left at their natural size to
keep the plug-in small. Pass --no-pad to skip the padding. Pass image file names to
redraw only those.

Needs: python3, imagemagick (/usr/bin/convert), fonts-dejavu-core.
"""

import math
import os
import sys

from pngkit import (Canvas, arc_points, circle, ellipse, encode_png, hexcol, mirror_x, mix,
                    polygon, quad_chain, rect, ring, rounded_rect, stroke, subtract, union,
                    with_alpha, FONT_BOLD, FONT_REGULAR)

# Palette of the dark interface.
BG = hexcol("#1b1e23")
PANEL = hexcol("#262a31")
PANEL_HI = hexcol("#30353e")
EDGE = hexcol("#3d434d")
ICON = hexcol("#aab1ba")
HOVER = hexcol("#e4e8ed")
ACCENT = hexcol("#36c5da")
GOLD = hexcol("#f0b43a")
RED = hexcol("#e2463d")
WHITE = hexcol("#f5f6f7")
BLACK = hexcol("#101010")
INK = hexcol("#2a2520")
PAPER = hexcol("#efe6d2")

# Byte sizes documented for each resource; small images are padded up to them.
SPEC_BYTES = {
    "loopAreaFlag.png": 905, "Close Image.png": 1820, "Close Image_1.png": 1019,
    "OstrevyLogo_colorful.png": 25959, "arrow3.png": 1770, "arrow_1.png": 1484, "arrow_2.png": 1448,
    "NoteMatch.png": 3587, "Pedal.png": 1699, "arc_Intro.png": 14867, "Favorites.png": 1665,
    "phraseImage.png": 138771, "phraseImage2.png": 82982, "quill.png": 12078, "padPortrait.png": 4385,
    "Rest.png": 5240, "string_arc.png": 1268, "demoSpline_3.png": 5040, "demoSpline_4.png": 5828,
    "SanFenSunYiPanel.png": 667517, "SanFenSunYiPanel_1.png": 739254, "toolbar_image.png": 8996,
    "headToolImage.png": 1108, "rec.png": 1647, "arp.png": 1400, "BianZhong3.png": 2773,
    "ClipPadClickHasSound.png": 989, "Config.png": 1359, "grid.png": 846, "keyboard.png": 3167,
    "lock.png": 1018, "Loop.png": 1348, "MidiTrigger.png": 1056, "PlayPauseStop_white.png": 814,
    "reDo.png": 1693, "unDo.png": 1469, "softcomment.png": 2160, "Sync.png": 1504,
    "piano_menu.png": 583, "book.png": 11832, "config_Panel.png": 8981, "config_Panel_button.png": 1244,
    "zoomNotes.png": 1290,
}
PAD_LIMIT = 32 * 1024


class Cell:
    """Maps a 20 x 20 design grid onto a rectangle of the canvas, centred and scaled."""

    def __init__(self, x, y, w, h, design=20.0):
        self.s = min(w, h) / design
        self.x = x + (w - design * self.s) / 2.0
        self.y = y + (h - design * self.s) / 2.0

    def p(self, u, v):
        return (self.x + u * self.s, self.y + v * self.s)

    def pts(self, seq):
        return [self.p(u, v) for u, v in seq]

    def len(self, d):
        return d * self.s


# ---------------------------------------------------------------------------
# Icon drawings on the 20-unit grid.

def draw_arrow_head(cv, c, tip, direction, size, col):
    """A filled triangular head at tip pointing along direction (degrees)."""
    a = math.radians(direction)
    back = (tip[0] - math.cos(a) * size, tip[1] - math.sin(a) * size)
    nx, ny = -math.sin(a) * size * 0.6, math.cos(a) * size * 0.6
    cv.fill(polygon([c.p(*tip), c.p(back[0] + nx, back[1] + ny), c.p(back[0] - nx, back[1] - ny)]), col)


def icon_headphones(cv, c, col):
    cv.fill(stroke(c.pts(arc_points(10, 11, 6.5, 7, 180, 360)), c.len(1.8)), col)
    cv.fill(rounded_rect(*c.p(2.5, 10), *c.p(6, 17), c.len(1.2)), col)
    cv.fill(rounded_rect(*c.p(14, 10), *c.p(17.5, 17), c.len(1.2)), col)


def icon_playhead(cv, c, col):
    cv.fill(rect(*c.p(9.2, 5), *c.p(10.8, 18)), col)
    cv.fill(polygon(c.pts([(5.5, 2), (14.5, 2), (10, 7.5)])), col)


def icon_razor(cv, c, col):
    blade = rounded_rect(*c.p(3, 6), *c.p(17, 14), c.len(1.5))
    slot = union(rect(*c.p(7, 9.2), *c.p(13, 10.8)), circle(*c.p(7, 10), c.len(1.4)), circle(*c.p(13, 10), c.len(1.4)))
    cv.fill(subtract(blade, slot), col)
    cv.fill(rect(*c.p(3, 12.6), *c.p(17, 14)), with_alpha(WHITE, 0.55))


def icon_slash(cv, c, col):
    cv.fill(rounded_rect(*c.p(2, 13), *c.p(9, 16), c.len(1)), col)
    cv.fill(rounded_rect(*c.p(11, 4), *c.p(18, 7), c.len(1)), col)
    cv.fill(stroke(c.pts([(4, 18), (16, 2)]), c.len(1.6)), col)


def icon_phrase(cv, c, col):
    cv.fill(ellipse(*c.p(5.5, 15), c.len(2.6), c.len(1.9)), col)
    cv.fill(ellipse(*c.p(14.5, 13), c.len(2.6), c.len(1.9)), col)
    cv.fill(rect(*c.p(7.2, 6.5), *c.p(8.4, 15)), col)
    cv.fill(rect(*c.p(16.2, 4.5), *c.p(17.4, 13)), col)
    cv.fill(polygon(c.pts([(7.2, 6.5), (17.4, 4.5), (17.4, 6.8), (7.2, 8.8)])), col)
    cv.fill(stroke(c.pts(arc_points(10, 5.5, 8, 3.5, 200, 340)), c.len(1.0)), col)


def icon_sticky(cv, c, col):
    cv.fill(polygon(c.pts([(3, 3), (17, 3), (17, 12), (12, 17), (3, 17)])), col)
    cv.fill(polygon(c.pts([(17, 12), (12, 12), (12, 17)])), with_alpha(BG, 0.55))
    for v in (6.5, 9.5):
        cv.fill(rect(*c.p(5.5, v), *c.p(14.5, v + 1)), with_alpha(BG, 0.6))


def icon_string_instrument(cv, c, col, size, neck):
    cx = 10
    scale = size * 1.35
    top = 19 - 10 * scale
    body = union(ellipse(*c.p(cx, 19 - 7.2 * scale), c.len(3.2 * scale), c.len(2.6 * scale)),
                 ellipse(*c.p(cx, 19 - 2.9 * scale), c.len(3.9 * scale), c.len(2.9 * scale)))
    waist = union(ellipse(*c.p(cx - 4.1 * scale, 19 - 5.0 * scale), c.len(1.3 * scale), c.len(1.0 * scale)),
                  ellipse(*c.p(cx + 4.1 * scale, 19 - 5.0 * scale), c.len(1.3 * scale), c.len(1.0 * scale)))
    cv.fill(subtract(body, waist), col)
    cv.fill(rect(*c.p(cx - 0.6, top - neck), *c.p(cx + 0.6, top + 1)), col)
    cv.fill(circle(*c.p(cx, top - neck), c.len(1.0)), col)


def icon_eraser(cv, c, col):
    cv.fill(polygon(c.pts([(2.5, 13), (10, 4), (17.5, 10), (11, 17.5), (6.5, 17.5)])), col)
    cv.fill(polygon(c.pts([(2.5, 13), (6, 9), (12.5, 14.5), (9.5, 17.5), (6.5, 17.5)])), with_alpha(BG, 0.5))
    cv.fill(rect(*c.p(11, 17), *c.p(18, 18.2)), col)


def icon_note_question(cv, c, col):
    cv.fill(ellipse(*c.p(6, 15), c.len(3), c.len(2.2)), col)
    cv.fill(rect(*c.p(7.8, 3), *c.p(9.1, 15)), col)
    cv.text("?", *c.p(14, 3), int(round(c.len(13))), col, FONT_BOLD, anchor="tc")


def icon_step_input(cv, c, col):
    cv.fill(ellipse(*c.p(5.5, 14.5), c.len(3), c.len(2.2)), col)
    cv.fill(rect(*c.p(7.3, 3), *c.p(8.6, 14.5)), col)
    cv.fill(stroke(c.pts([(11, 10), (16, 10)]), c.len(1.6)), col)
    draw_arrow_head(cv, c, (19, 10), 0, 4, col)
    cv.fill(rect(*c.p(11, 16.5), *c.p(13, 18)), col)
    cv.fill(rect(*c.p(14.5, 16.5), *c.p(16.5, 18)), col)


def icon_grid(cv, c, col):
    for k in (4, 10, 16):
        cv.fill(rect(*c.p(k - 0.6, 3), *c.p(k + 0.6, 17)), col)
        cv.fill(rect(*c.p(3, k - 0.6), *c.p(17, k + 0.6)), col)
    cv.fill(rounded_rect(*c.p(5.5, 11.3), *c.p(14.5, 14.7), c.len(1)), col)


def icon_loop(cv, c, col):
    # A repeat sign: two rails joined by round ends, one arrow on each rail.
    top = [(11, 6)] + arc_points(14, 10, 4, 4, 270, 450, 12) + [(9, 14)]
    bottom = [(9, 14)] + arc_points(6, 10, 4, 4, 90, 270, 12) + [(10, 6)]
    cv.fill(stroke(c.pts(top[:-1]), c.len(1.8)), col)
    cv.fill(stroke(c.pts(bottom[1:]), c.len(1.8)), col)
    draw_arrow_head(cv, c, (13.5, 6), 0, 3.8, col)
    draw_arrow_head(cv, c, (6.5, 14), 180, 3.8, col)


def icon_midi(cv, c, col):
    cv.fill(ring(*c.p(10, 10), c.len(8), c.len(6.4)), col)
    for ang in (180, 225, 270, 315, 360):
        a = math.radians(ang)
        cv.fill(circle(*c.p(10 + 3.9 * math.cos(a), 10.5 + 3.9 * math.sin(a)), c.len(1.1)), col)
    cv.fill(rect(*c.p(8.8, 2), *c.p(11.2, 3.8)), col)


def icon_speaker(cv, c, col, muted):
    cv.fill(polygon(c.pts([(2.5, 7.5), (6, 7.5), (10.5, 3.5), (10.5, 16.5), (6, 12.5), (2.5, 12.5)])), col)
    if muted:
        cv.fill(stroke(c.pts([(12.5, 7), (17.5, 13)]), c.len(1.7)), col)
        cv.fill(stroke(c.pts([(17.5, 7), (12.5, 13)]), c.len(1.7)), col)
    else:
        cv.fill(stroke(c.pts(arc_points(10.5, 10, 3.5, 3.5, -50, 50, 10)), c.len(1.5)), col)
        cv.fill(stroke(c.pts(arc_points(10.5, 10, 6.5, 6.5, -50, 50, 12)), c.len(1.5)), col)


def icon_sync(cv, c, col):
    cv.fill(stroke(c.pts(arc_points(10, 10, 6.5, 6.5, 200, 330)), c.len(1.8)), col)
    cv.fill(stroke(c.pts(arc_points(10, 10, 6.5, 6.5, 20, 150)), c.len(1.8)), col)
    draw_arrow_head(cv, c, (16.4, 7.5), 60, 4, col)
    draw_arrow_head(cv, c, (3.6, 12.5), 240, 4, col)


def icon_arp(cv, c, col):
    for k, (u, v) in enumerate([(4, 15), (8.5, 11.5), (13, 8), (17, 4.5)]):
        cv.fill(ellipse(*c.p(u, v), c.len(2.1), c.len(1.6)), col)
    cv.fill(stroke(c.pts([(3, 18), (18, 18)]), c.len(0.9)), with_alpha(col, 0.6))


def icon_curved_arrow(cv, c, col, undo):
    pts = arc_points(10, 12, 6, 5.5, 190, 360)
    if undo:
        cv.fill(stroke(c.pts(pts), c.len(2)), col)
        draw_arrow_head(cv, c, (3.0, 14.0), 100, 4.8, col)
    else:
        pts = [(20 - u, v) for u, v in pts]
        cv.fill(stroke(c.pts(pts), c.len(2)), col)
        draw_arrow_head(cv, c, (17.0, 14.0), 80, 4.8, col)


def icon_record(cv, c, col):
    cv.fill(circle(*c.p(10, 10), c.len(6)), col)


def icon_bell(cv, c, col):
    cv.fill(rounded_rect(*c.p(8, 2), *c.p(12, 5), c.len(1)), col)
    cv.fill(polygon(c.pts([(5.5, 4.5), (14.5, 4.5), (16.5, 15), (14, 17), (10, 15.5), (6, 17), (3.5, 15)])), col)
    for v in (7.5, 10):
        for u in (7, 10, 13):
            cv.fill(circle(*c.p(u, v), c.len(0.8)), with_alpha(BG, 0.55))
    cv.fill(stroke(c.pts([(4.5, 12.5), (15.5, 12.5)]), c.len(0.8)), with_alpha(BG, 0.5))


def icon_gear(cv, c, col):
    teeth = []
    for k in range(16):
        a = math.radians(k * 22.5 - 90)
        rad = 8.2 if k % 2 == 0 else 6.3
        for d in (-6, 6):
            teeth.append((10 + rad * math.cos(a + math.radians(d)), 10 + rad * math.sin(a + math.radians(d))))
    cv.fill(subtract(polygon(c.pts(teeth)), circle(*c.p(10, 10), c.len(2.8))), col)


def icon_lock(cv, c, col, locked):
    cv.fill(rounded_rect(*c.p(4, 9), *c.p(16, 18), c.len(1.5)), col)
    if locked:
        cv.fill(stroke(c.pts(arc_points(10, 9, 4, 5, 180, 360)), c.len(1.8)), col)
    else:
        cv.fill(stroke(c.pts(arc_points(14.5, 6, 4, 4.5, 180, 360) + [(18.5, 7.5)]), c.len(1.8)), col)
    cv.fill(circle(*c.p(10, 13), c.len(1.3)), with_alpha(BG, 0.7))


def icon_folder(cv, c, col):
    cv.fill(polygon(c.pts([(2, 5), (8, 5), (10, 7), (18, 7), (18, 16), (2, 16)])), col)
    cv.fill(rect(*c.p(2, 8.5), *c.p(18, 9.3)), with_alpha(BG, 0.35))


def icon_star(cv, c, col, filled):
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rad = 8.5 if k % 2 == 0 else 3.6
        pts.append((10 + rad * math.cos(a), 10.5 + rad * math.sin(a)))
    if filled:
        cv.fill(polygon(c.pts(pts)), col)
    else:
        cv.fill(stroke(c.pts(pts), c.len(1.4), closed=True), col)


def icon_close(cv, c, disc, cross):
    cv.fill(circle(*c.p(10, 10), c.len(8.5)), disc)
    cv.fill(stroke(c.pts([(6.5, 6.5), (13.5, 13.5)]), c.len(2)), cross)
    cv.fill(stroke(c.pts([(13.5, 6.5), (6.5, 13.5)]), c.len(2)), cross)


def icon_keyboard(cv, c, col):
    cv.fill(subtract(rounded_rect(*c.p(1, 5), *c.p(19, 15.5), c.len(1.5)),
                     rounded_rect(*c.p(2.2, 6.2), *c.p(17.8, 14.3), c.len(1))), col)
    for row, v in enumerate((7.4, 9.6)):
        for k in range(7):
            u = 3.2 + row * 0.6 + k * 2.0
            cv.fill(rect(*c.p(u, v), *c.p(u + 1.3, v + 1.3)), col)
    cv.fill(rect(*c.p(5.5, 11.9), *c.p(14.5, 13.1)), col)


def icon_info(cv, c, col):
    cv.fill(subtract(rounded_rect(*c.p(2, 3), *c.p(18, 15), c.len(3)),
                     rounded_rect(*c.p(3.5, 4.5), *c.p(16.5, 13.5), c.len(2))), col)
    cv.fill(polygon(c.pts([(6, 14.5), (10, 14.5), (5, 18.5)])), col)
    cv.fill(circle(*c.p(10, 6.6), c.len(1.1)), col)
    cv.fill(rect(*c.p(9.1, 8.4), *c.p(10.9, 12.4)), col)


# ---------------------------------------------------------------------------
# Images.

def strip(frames, fw, fh, draw, height=None):
    cv = Canvas(fw * frames, height or fh)
    for k in range(frames):
        draw(cv, k, k * fw)
    return cv


def halves(w, h, draw_state, states=("normal", "on")):
    cv = Canvas(w, h)
    half = w // 2
    for k, state in enumerate(states):
        draw_state(cv, Cell(k * half, 0, half, h), state)
    return cv


STATE_COLOUR = {"normal": ICON, "hover": HOVER, "on": ACCENT, "dim": with_alpha(ICON, 0.45)}


def make_toolbar_image():
    cv = Canvas(500, 20)
    icons = [
        lambda c, col: icon_headphones(cv, c, col),
        lambda c, col: icon_playhead(cv, c, col),
        lambda c, col: icon_razor(cv, c, col),
        lambda c, col: icon_slash(cv, c, col),
        lambda c, col: icon_phrase(cv, c, col),
        lambda c, col: icon_sticky(cv, c, col),
        lambda c, col: icon_string_instrument(cv, c, col, 0.78, 3.5),
        lambda c, col: icon_string_instrument(cv, c, col, 0.86, 3),
        lambda c, col: icon_string_instrument(cv, c, col, 0.94, 2.2),
        lambda c, col: icon_string_instrument(cv, c, col, 1.04, 1.4),
    ]
    for k, draw in enumerate(icons):
        draw(Cell(k * 40, 0, 20, 20), ICON)
        draw(Cell(k * 40 + 20, 0, 20, 20), ACCENT)
    icon_eraser(cv, Cell(400, 0, 20, 20), ICON)
    icon_note_question(cv, Cell(420, 0, 20, 20), ICON)
    icon_note_question(cv, Cell(440, 0, 20, 20), HOVER)
    icon_step_input(cv, Cell(460, 0, 20, 20), ICON)
    icon_step_input(cv, Cell(480, 0, 20, 20), ACCENT)
    return cv


def make_two_state(w, h, icon, on=ACCENT):
    return halves(w, h, lambda cv, c, s: icon(cv, c, ICON if s == "normal" else on))


def make_rec():
    return halves(40, 20, lambda cv, c, s: icon_record(cv, c, hexcol("#8a9099") if s == "normal" else RED))


def make_head_tool():
    def draw(cv, c, s):
        col = ICON if s == "normal" else ACCENT
        cv.fill(subtract(rounded_rect(*c.p(1, 3), *c.p(19, 17), c.len(3)),
                         rounded_rect(*c.p(2.4, 4.4), *c.p(17.6, 15.6), c.len(2))), col)
        cv.text("CH", *c.p(10, 10), 9, col, FONT_BOLD, anchor="cc")
    return halves(40, 20, draw)


def make_grid():
    cv = Canvas(61, 21)
    for k, col in enumerate((ICON, ACCENT, HOVER)):
        icon_grid(cv, Cell(k * 20, 0, 20, 21), col)
    return cv


def make_play_pause_stop():
    cv = Canvas(60, 20)
    c = Cell(0, 0, 20, 20)
    cv.fill(polygon(c.pts([(5, 3), (17, 10), (5, 17)])), WHITE)
    c = Cell(20, 0, 20, 20)
    cv.fill(rect(*c.p(3, 4), *c.p(5, 16)), WHITE)
    cv.fill(polygon(c.pts([(11, 4), (5, 10), (11, 16)])), WHITE)
    cv.fill(polygon(c.pts([(17, 4), (11, 10), (17, 16)])), WHITE)
    c = Cell(40, 0, 20, 20)
    cv.fill(rounded_rect(*c.p(4, 4), *c.p(16, 16), c.len(1)), WHITE)
    return cv


def make_bianzhong():
    # Right half is the normal look, left half the hovered / pressed one.
    return halves(48, 24, lambda cv, c, s: icon_bell(cv, c, GOLD if s == "normal" else ICON), states=("hover", "normal"))


def make_keyboard():
    cv = Canvas(212, 50)
    for k, col in enumerate((hexcol("#b8b8b8"), WHITE)):
        icon_keyboard(cv, Cell(k * 106, -15, 106, 80), col)
    return cv


def make_softcomment():
    return halves(43, 43, lambda cv, c, s: icon_info(cv, c, ICON if s == "normal" else HOVER))


def make_close_strip():
    cv = Canvas(60, 20)
    icon_close(cv, Cell(0, 0, 20, 20), with_alpha(ICON, 0.35), with_alpha(BG, 0.8))
    icon_close(cv, Cell(20, 0, 20, 20), hexcol("#5a616c"), WHITE)
    icon_close(cv, Cell(40, 0, 20, 20), RED, WHITE)
    return cv


def make_close_rgb():
    cv = Canvas(20, 20, PANEL)
    icon_close(cv, Cell(0, 0, 20, 20), hexcol("#4a505a"), WHITE)
    return cv


def make_loop_flag():
    cv = Canvas(20, 12)
    # Left part: the flag at the right end of a range (pole on the right, cloth pointing in).
    cv.fill(rect(8, 0, 10, 12), WHITE)
    cv.fill(polygon([(8, 0.5), (8, 7.5), (1, 4)]), WHITE)
    # Right part: the flag at the left end (pole on the left).
    cv.fill(rect(10, 0, 12, 12), WHITE)
    cv.fill(polygon([(12, 0.5), (12, 7.5), (19, 4)]), WHITE)
    return cv


def make_favorites():
    return halves(60, 20, lambda cv, c, s: icon_star(cv, c, ICON if s == "normal" else GOLD, s != "normal"))


def make_arrow3():
    def draw(cv, c, s):
        pts = [(13, 3), (6, 10), (13, 17)] if s == "prev" else [(7, 3), (14, 10), (7, 17)]
        cv.fill(stroke(c.pts(pts), c.len(2.6)), ICON)
    return halves(50, 42, draw, states=("prev", "next"))


def make_page_arrow(up):
    def draw(cv, c, s):
        col = ICON if s == "normal" else ACCENT
        cv.fill(rounded_rect(c.x + 1, c.y + 1, c.x + c.len(20) - 1, c.y + c.len(20) - 1, c.len(3)),
                with_alpha(PANEL_HI, 0.9))
        pts = [(5, 13), (10, 7), (15, 13)] if up else [(5, 7), (10, 13), (15, 7)]
        cv.fill(stroke(c.pts(pts), c.len(2.4)), col)
    return halves(50, 42, draw)


def make_note_match():
    def draw(cv, k, x):
        col = (ICON, HOVER, ACCENT)[k]
        c = Cell(x, 0, 40, 40)
        cv.fill(rounded_rect(x + 1, 1, x + 39, 39, 6), with_alpha(PANEL_HI, 0.85))
        # Magnet pulling a note onto the scale.
        cv.fill(stroke(c.pts(arc_points(10, 7.5, 4.5, 4.5, 180, 360) ), c.len(2.6)), col)
        cv.fill(rect(*c.p(4.2, 7.5), *c.p(6.8, 10)), col)
        cv.fill(rect(*c.p(13.2, 7.5), *c.p(15.8, 10)), col)
        cv.fill(rect(*c.p(4.2, 9), *c.p(6.8, 10.5)), RED)
        cv.fill(rect(*c.p(13.2, 9), *c.p(15.8, 10.5)), RED)
        for v in (13, 15.5, 18):
            cv.fill(rect(*c.p(2, v - 0.25), *c.p(18, v + 0.25)), with_alpha(col, 0.6))
        cv.fill(ellipse(*c.p(10, 15.5), c.len(2.2), c.len(1.5)), col)
    return strip(3, 40, 40, draw)


def make_pedal():
    def draw(cv, k, x):
        col = (ICON, HOVER, ACCENT)[k]
        c = Cell(x, 0, 26, 27)
        cv.fill(rect(*c.p(9.3, 1.5), *c.p(10.7, 8)), col)
        down = 1.5 if k == 2 else 0.0
        cv.fill(polygon(c.pts([(6, 8 + down), (14, 8 + down), (16.5, 17 + down), (3.5, 17 + down)])), col)
        cv.fill(rect(*c.p(3, 18.5), *c.p(17, 19.5)), with_alpha(col, 0.6))
    return strip(3, 26, 27, draw)


def make_piano_menu():
    cv = Canvas(8, 31)
    cv.fill(rounded_rect(0, 0, 8, 31, 3), with_alpha(PANEL_HI, 0.95))
    for v in (9.5, 15.5, 21.5):
        cv.fill(circle(4, v, 1.5), HOVER)
    return cv


def make_zoom_notes():
    cv = Canvas(55, 23)
    cv.fill(rounded_rect(0, 0, 55, 23, 6), with_alpha(PANEL_HI, 0.92))
    cv.fill(polygon([(3, 11.5), (11, 5), (11, 18)]), ACCENT)
    cv.fill(polygon([(52, 11.5), (44, 5), (44, 18)]), ACCENT)
    cv.fill(rounded_rect(15, 6, 31, 10, 1.5), ICON)
    cv.fill(rounded_rect(24, 13, 40, 17, 1.5), ICON)
    return cv


def make_book():
    cv = Canvas(100, 48, PANEL)
    for k, (page, spine) in enumerate(((ICON, ACCENT), (HOVER, GOLD))):
        c = Cell(k * 50, 0, 50, 48)
        cv.fill(polygon(c.pts([(2, 5), (9.5, 6.5), (9.5, 17), (2, 15.5)])), page)
        cv.fill(polygon(c.pts([(18, 5), (10.5, 6.5), (10.5, 17), (18, 15.5)])), page)
        cv.fill(rect(*c.p(9.5, 6), *c.p(10.5, 17.2)), spine)
        for v in (8.5, 10.5, 12.5):
            cv.fill(stroke(c.pts([(3.5, v), (8, v + 0.8)]), c.len(0.45)), with_alpha(PANEL, 0.7))
            cv.fill(stroke(c.pts([(16.5, v), (12, v + 0.8)]), c.len(0.45)), with_alpha(PANEL, 0.7))
    return cv


def make_config_panel_button():
    cv = Canvas(31, 31, PANEL)
    cv.fill(rounded_rect(1, 1, 30, 30, 4), PANEL_HI)
    icon_folder(cv, Cell(3, 3, 25, 25), GOLD)
    return cv


# -- phrase notation ---------------------------------------------------------

def make_string_arc():
    """Twelve 10 x 10 articulation marks, black, in the order the staff view reads them."""
    cv = Canvas(120, 10)
    ink = BLACK

    def f(k):
        return k * 10

    cv.fill(circle(f(0) + 5, 5, 1.6), ink)                                         # 0 staccato
    cv.fill(stroke([(f(1) + 1, 6), (f(1) + 3, 3), (f(1) + 5, 6), (f(1) + 7, 3), (f(1) + 9, 6)], 1.2), ink)  # 1 trill
    cv.fill(polygon([(f(2) + 1.5, 8.5), (f(2) + 5, 1), (f(2) + 8.5, 8.5), (f(2) + 6.5, 8.5), (f(2) + 5, 5), (f(2) + 3.5, 8.5)]), ink)  # 2 marcato
    cv.fill(rect(f(3) + 4.3, 1, f(3) + 5.7, 9), ink)                               # 3 pizzicato (+)
    cv.fill(rect(f(3) + 1, 4.3, f(3) + 9, 5.7), ink)
    for dy in (0, 3):                                                               # 4 tremolo strokes
        cv.fill(stroke([(f(4) + 1.5, 4.5 + dy), (f(4) + 8.5, 1.5 + dy)], 1.4), ink)
    cv.fill(stroke([(f(5) + 1.5, 1.5), (f(5) + 8.5, 5), (f(5) + 1.5, 8.5)], 1.2), ink)  # 5 accent
    cv.fill(stroke([(f(6) + 0.5, 8), (f(6) + 3, 6), (f(6) + 5, 6.5), (f(6) + 7, 4), (f(6) + 9.5, 2)], 1.1), ink)  # 6 gliss line
    cv.fill(stroke(arc_points(f(7) + 1, 9, 8, 7.5, 270, 360, 10), 1.2), ink)       # 7 fall (gliss out)
    cv.fill(stroke(arc_points(f(8) + 1, 1.5, 8, 7.5, 0, 90, 10), 1.2), ink)        # 8 scoop (gliss in)
    cv.fill(stroke([(f(9) + 9.5, 1.5), (f(9) + 0.5, 5), (f(9) + 9.5, 8.5)], 0.9), ink)   # 9 crescendo hairpin
    cv.fill(stroke([(f(10) + 0.5, 1.5), (f(10) + 9.5, 5), (f(10) + 0.5, 8.5)], 0.9), ink)  # 10 decrescendo
    cv.fill(rect(f(11) + 1, 4.2, f(11) + 9, 5.8), ink)                              # 11 sustain (tenuto)
    return cv


def draw_rest_glyph(cv, k, x0, cell_w, cell_h, ink):
    cx = x0 + cell_w / 2.0
    mid = cell_h / 2.0
    if k == 0:      # whole: block hanging below a line
        cv.fill(rect(cx - 14, mid - 6, cx + 14, mid - 4), ink)
        cv.fill(rect(cx - 10, mid - 6, cx + 10, mid + 5), ink)
    elif k == 1:    # half: block sitting on a line
        cv.fill(rect(cx - 14, mid + 4, cx + 14, mid + 6), ink)
        cv.fill(rect(cx - 10, mid - 7, cx + 10, mid + 6), ink)
    elif k == 2:    # quarter: zigzag with a hook
        cv.fill(stroke([(cx - 4, mid - 26), (cx + 6, mid - 12), (cx - 5, mid - 1), (cx + 6, mid + 12)], 4.5), ink)
        cv.fill(stroke([(cx + 6, mid + 12), (cx - 2, mid + 10), (cx - 5, mid + 15), (cx + 1, mid + 24)], 3.5), ink)
    else:           # eighth and shorter: slanted stem with one flag per level
        flags = k - 2
        step = 9.0
        top = mid - 8 - step * (flags - 1) / 2.0
        bottom = top + step * (flags - 1) + 30
        cv.fill(stroke([(cx + 8, top), (cx - 3, bottom)], 2.6), ink)
        for f in range(flags):
            y = top + f * step
            xr = cx + 8 - (f * step) * 11.0 / (bottom - top)
            cv.fill(circle(xr - 11, y + 2.5, 3.8), ink)
            cv.fill(stroke([(xr - 11, y + 5.5), (xr - 5, y + 5), (xr, y)], 2.2), ink)


def make_rest():
    cell_w, cell_h = 34, 68
    cv = Canvas(cell_w * 7, cell_h)
    for k in range(7):
        draw_rest_glyph(cv, k, k * cell_w, cell_w, cell_h, BLACK)
    return cv


def make_arc_intro():
    cv = Canvas(78, 154)
    cv.fill(rounded_rect(0, 0, 78, 154, 6), with_alpha(PANEL, 0.96))
    cv.fill(subtract(rounded_rect(0, 0, 78, 154, 6), rounded_rect(1, 1, 77, 153, 5)), EDGE)
    marks = make_string_arc()
    names = ["Staccato", "Trill", "Marcato", "Pizzicato", "Tremolo", "Accent", "glissTo",
             "glissOut", "glissIn", "Crescendo", "Decresc.", "Sustain"]
    for k, name in enumerate(names):
        y = 5 + k * 12
        cv.fill(rounded_rect(4, y, 16, y + 11, 2), hexcol("#dfe3e8"))
        for j in range(10):
            for i in range(10):
                px = marks.px[j * 120 + k * 10 + i]
                if px[3] > 0:
                    cv.blend(5 + i, y + j, px)
        cv.text(name, 20, y - 0.5, 9, HOVER, FONT_REGULAR)
    return cv


def make_pad_portrait():
    cv = Canvas(51, 64)
    grey = hexcol("#8c8c8c")
    cv.fill(ellipse(25.5, 19, 10, 12), grey)                                        # head
    cv.fill(polygon([(18, 8), (25, 3), (34, 6), (36, 14), (33, 9), (24, 7)]), hexcol("#6e6e6e"))  # hair
    cv.fill(rect(21.5, 28, 29.5, 36), grey)                                         # neck
    cv.fill(polygon([(3, 64), (6, 44), (16, 36), (35, 36), (45, 44), (48, 64)]), grey)  # shoulders
    cv.fill(polygon([(21, 36), (25.5, 44), (30, 36)]), hexcol("#d0d0d0"))           # collar
    return cv


def make_quill():
    half_w, h = 121, 132
    cv = Canvas(half_w * 2, h)
    # Left half: the nib at the bottom right, for rightward strokes.
    shaft = stroke([(117, 128), (24, 8)], 2.2)
    vane = polygon([(100, 104), (88, 70), (70, 42), (46, 16), (22, 3), (30, 22), (44, 44), (64, 72), (86, 98)])
    nib = polygon([(119, 131), (108, 112), (114, 108)])
    barbs = [stroke([(40 + k * 7, 14 + k * 9.5), (52 + k * 7, 18 + k * 9.5)], 0.9) for k in range(8)]
    cv.fill(vane, hexcol("#e9e3d3"))
    for b in barbs:
        cv.fill(b, hexcol("#b9b09a"))
    cv.fill(shaft, hexcol("#8f7f62"))
    cv.fill(nib, hexcol("#3a3328"))
    # Right half: the mirror image, nib at the bottom left.
    axis = half_w
    cv.fill(mirror_x(translate_shape(vane, 0), axis), hexcol("#e9e3d3"))
    for b in barbs:
        cv.fill(mirror_x(b, axis), hexcol("#b9b09a"))
    cv.fill(mirror_x(shaft, axis), hexcol("#8f7f62"))
    cv.fill(mirror_x(nib, axis), hexcol("#3a3328"))
    return cv


def translate_shape(shape, dx):
    return shape


# -- curves ------------------------------------------------------------------

DEMO_TOP = [
    [(-5, 121), (43, 121), (80, 121), (120, 121), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (4, 6), (43, -5), (64, 5), (72, 26), (91, 58), (235, 47), (349, 58), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (19, 58), (43, -5), (76, 16), (91, 26), (170, 26), (235, 26), (316, 79), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (19, 58), (43, -5), (66, 58), (91, 121), (187, 121), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (19, 58), (43, -5), (91, -5), (379, -5), (379, 58), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (16, -5), (43, -5), (60, -5), (66, 26), (69, 47), (91, 58), (107, 58), (108, 16), (130, -5), (139, 37),
     (139, 58), (153, 58), (165, 58), (173, 37), (175, 16), (187, 17), (201, 16), (202, 37), (205, 58), (224, 58),
     (235, 58), (235, 37), (250, -5), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (22, 121), (43, 121), (43, 100), (43, 100), (71, 100), (91, 100), (91, 100), (91, 79), (92, 79), (139, 79),
     (139, 79), (139, 68), (161, 68), (187, 68), (187, 68), (187, 47), (187, 47), (235, 47), (235, 47), (235, 26),
     (235, 26), (283, 26), (283, 26), (283, 5), (283, 5), (331, 5), (331, 5), (331, -5), (331, -5), (379, -5),
     (379, -5), (379, 121), (379, 121), (379, 121)],
]
DEMO_BOTTOM = [
    [(-5, 121), (-5, -5), (-5, -5), (-5, -5), (91, 121), (91, 121), (91, -5), (91, -5), (187, 121), (187, 121), (187, -5),
     (187, -5), (283, 121), (283, 121), (283, -5), (283, -5), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (-5, -5), (-5, -5), (-5, -5), (91, -5), (91, -5), (91, 121), (91, 121), (187, 121), (187, 121), (187, -5),
     (187, -5), (283, -5), (283, -5), (283, 121), (283, 121), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (43, -5), (91, -5), (139, -5), (188, 117), (235, 247), (283, 247), (331, 247), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (-5, 121), (91, -5), (283, 247), (283, 247), (379, 121), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (7, 110), (20, 110), (34, 110), (43, 119), (54, 131), (66, 132), (79, 132), (90, 118), (102, 109),
     (115, 109), (129, 109), (138, 118), (149, 130), (161, 131), (174, 131), (185, 120), (197, 111), (210, 111),
     (224, 111), (233, 120), (244, 132), (256, 133), (269, 133), (283, 117), (295, 108), (308, 108), (322, 108),
     (331, 117), (342, 129), (354, 130), (367, 130), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (-5, 121), (-5, -5), (-5, -5), (379, 121), (379, 121), (379, 121)],
    [(-5, 121), (-5, 121), (379, -5), (379, 121), (379, 121), (379, 121), (379, 121)],
]


def make_demo_spline(curves):
    cv = Canvas(350, 25)
    for k, pts in enumerate(curves):
        x0 = k * 50
        cv.fill(rounded_rect(x0 + 1, 1, x0 + 49, 24, 3), PANEL_HI)
        cv.fill(rect(x0 + 4, 12.2, x0 + 46, 12.8), with_alpha(ICON, 0.3))
        # Marker corners to panel centres (384 x 252 panel), then into the icon's plot area.
        centres = [(x + 5, y + 5) for x, y in pts]
        plot = [(x0 + 4 + cx / 384.0 * 42, 3.5 + cy / 252.0 * 18) for cx, cy in centres]
        cv.fill(stroke(quad_chain(plot, 12), 1.4), ACCENT)
    return cv


# -- panels and pictures -----------------------------------------------------

def vertical_gradient(top, bottom, h):
    return lambda x, y: mix(top, bottom, y / h)


def faint_staff(cv, x0, x1, y0, gap, col):
    for k in range(5):
        cv.fill(rect(x0, y0 + k * gap, x1, y0 + k * gap + 1), col)


def faint_note(cv, x, y, col, stem_up=True, size=1.0):
    cv.fill(ellipse(x, y, 5.5 * size, 4 * size), col)
    if stem_up:
        cv.fill(rect(x + 4.2 * size, y - 28 * size, x + 5.6 * size, y), col)
    else:
        cv.fill(rect(x - 5.6 * size, y, x - 4.2 * size, y + 28 * size), col)


def make_phrase_background(w, h, tint, seed_shift):
    cv = Canvas(w, h)
    top, bottom = mix(BG, tint, 0.12), mix(BG, hexcol("#101216"), 0.6)
    cv.shade(vertical_gradient(top, bottom, h))
    # A wide, quiet staff with a few notes drifting across it.
    gap = 14
    y0 = h // 2 - 2 * gap
    faint_staff(cv, 0, w, y0, gap, with_alpha(WHITE, 0.05))
    col = with_alpha(tint, 0.10)
    for k in range(w // 90):
        x = 45 + k * 90 + ((k * 37 + seed_shift) % 23)
        step = ((k * 5 + seed_shift) % 9) - 4
        faint_note(cv, x, y0 + 2 * gap + step * gap / 2.0, col, stem_up=step > 0)
    cv.fill(rect(0, 0, w, 1), with_alpha(EDGE, 0.9))
    cv.fill(rect(0, h - 1, w, h), with_alpha(EDGE, 0.9))
    return cv


def make_logo():
    cv = Canvas(200, 128)
    colours = [hexcol("#36c5da"), hexcol("#7a6cf0"), hexcol("#f05fa0"), hexcol("#f0b43a")]
    for k, col in enumerate(colours):
        cx = 58 + k * 28
        cv.fill(circle(cx, 46, 24), with_alpha(col, 0.78))
    # A white wave line through the circles.
    wave = [(26 + i * 2.0, 46 + 12 * math.sin(i * 0.21)) for i in range(75)]
    cv.fill(stroke(wave, 3.0), with_alpha(WHITE, 0.95))
    cv.text("Korvanta", 100, 82, 26, WHITE, FONT_BOLD, anchor="tc")
    return cv


def make_config_panel():
    w, h = 300, 600
    cv = Canvas(w, h)
    cv.shade(vertical_gradient(hexcol("#2b3038"), hexcol("#1a1d22"), h))
    for y0, y1 in ((160, 292), (292, 452), (520, 600)):
        cv.fill(rect(0, y0, w, y0 + 1), with_alpha(EDGE, 0.9))
    cv.fill(rect(0, 0, w, 36), with_alpha(BG, 0.5))
    # A light band under the library folder's caption, which the panel writes in black;
    # it stays below the logo, whose name is drawn in white.
    cv.fill(rect(0, 261, w, 290), mix(PAPER, WHITE, 0.4))
    cv.fill(rect(150, 521, 151, 600), with_alpha(EDGE, 0.9))
    cv.fill(subtract(rect(0, 0, w, h), rect(1, 1, w - 1, h - 1)), EDGE)
    return cv


FIFTHS = ["C", "G", "D", "A", "E", "B", "#F", "#C", "#G", "#D", "#A", "F"]


def make_tuning_picture(h, variant):
    w = 600
    cv = Canvas(w, h)
    cv.shade(vertical_gradient(PAPER, mix(PAPER, hexcol("#c9b995"), 0.5), h))
    cv.text("Three-part tuning" if variant == 0 else "Fifths by 3:2", w / 2, 28, 26, INK, FONT_BOLD, anchor="tc")
    cx, cy, radius = 300, 194, 116
    cv.fill(ring(cx, cy, radius + 1.2, radius - 1.2), with_alpha(INK, 0.8))
    pts = []
    for k, name in enumerate(FIFTHS):
        a = math.radians(-90 + k * 30)
        x, y = cx + radius * math.cos(a), cy + radius * math.sin(a)
        pts.append((x, y))
    # The chain of fifths as a star of chords, alternating up (x 2/3) and down (x 4/3).
    for k in range(12):
        a, b = pts[k], pts[(k + 7) % 12]
        cv.fill(stroke([a, b], 1.2), with_alpha(hexcol("#8a5a2b"), 0.45))
    for k, (x, y) in enumerate(pts):
        cv.fill(circle(x, y, 19), hexcol("#8a5a2b") if k == 0 else hexcol("#f7f1e3"))
        cv.fill(ring(x, y, 19, 17.5), INK)
        cv.text(FIFTHS[k], x, y, 15, WHITE if k == 0 else INK, FONT_BOLD, anchor="cc")
    if variant == 0:
        lines = ["Each step multiplies the string by 2/3 (lose a third)",
                 "or by 4/3 (gain a third): twelve pure fifths give",
                 "the twelve tones, tuned from the tonic below."]
    else:
        lines = ["Ratios from the tonic, folded into one octave:",
                 "1  256/243  9/8  32/27  81/64  4/3  729/512",
                 "3/2  128/81  27/16  16/9  243/128"]
    for k, line in enumerate(lines):
        cv.text(line, 110, 385 + k * 22, 15, INK, FONT_REGULAR)
    # A plate under the panel's tonic combo (278, 337, 75 x 20), labelled.
    cv.fill(rounded_rect(206, 333, 360, 361, 6), with_alpha(hexcol("#fffaf0"), 0.8))
    cv.text("Tonic", 214, 338, 14, INK, FONT_BOLD)
    # A light plate behind the help label and button (the panel draws "Help" in black there).
    cv.fill(rounded_rect(18, 460, 82, 548, 8), with_alpha(hexcol("#fffaf0"), 0.7))
    cv.fill(subtract(rect(0, 0, w, h), rect(2, 2, w - 2, h - 2)), with_alpha(INK, 0.7))
    return cv


# ---------------------------------------------------------------------------
IMAGES = {
    # name: (builder, PNG mode)
    "loopAreaFlag.png": (make_loop_flag, "RGBA"),
    "Close Image.png": (make_close_strip, "RGBA"),
    "Close Image_1.png": (make_close_rgb, "RGB"),
    "OstrevyLogo_colorful.png": (make_logo, "RGBA"),
    "arrow3.png": (make_arrow3, "RGBA"),
    "arrow_1.png": (lambda: make_page_arrow(True), "RGBA"),
    "arrow_2.png": (lambda: make_page_arrow(False), "RGBA"),
    "NoteMatch.png": (make_note_match, "RGBA"),
    "Pedal.png": (make_pedal, "RGBA"),
    "arc_Intro.png": (make_arc_intro, "RGBA"),
    "Favorites.png": (make_favorites, "RGBA"),
    "phraseImage.png": (lambda: make_phrase_background(1200, 250, ACCENT, 3), "RGBA"),
    "phraseImage2.png": (lambda: make_phrase_background(600, 300, GOLD, 7), "RGBA"),
    "quill.png": (make_quill, "RGBA"),
    "padPortrait.png": (make_pad_portrait, "LA"),
    "Rest.png": (make_rest, "RGBA"),
    "string_arc.png": (make_string_arc, "RGBA"),
    "demoSpline_3.png": (lambda: make_demo_spline(DEMO_TOP), "RGBA"),
    "demoSpline_4.png": (lambda: make_demo_spline(DEMO_BOTTOM), "RGBA"),
    "SanFenSunYiPanel.png": (lambda: make_tuning_picture(599, 0), "RGBA"),
    "SanFenSunYiPanel_1.png": (lambda: make_tuning_picture(600, 1), "RGBA"),
    "toolbar_image.png": (make_toolbar_image, "RGBA"),
    "headToolImage.png": (make_head_tool, "RGBA"),
    "rec.png": (make_rec, "RGBA"),
    "arp.png": (lambda: make_two_state(40, 20, icon_arp), "RGBA"),
    "BianZhong3.png": (make_bianzhong, "RGBA"),
    "ClipPadClickHasSound.png": (lambda: halves(40, 20, lambda cv, c, s: icon_speaker(cv, c, ICON if s == "normal" else ACCENT, s != "normal")), "RGBA"),
    "Config.png": (lambda: halves(48, 24, lambda cv, c, s: icon_gear(cv, c, ICON if s == "normal" else HOVER)), "RGBA"),
    "grid.png": (make_grid, "RGBA"),
    "keyboard.png": (make_keyboard, "LA"),
    "lock.png": (lambda: halves(40, 20, lambda cv, c, s: icon_lock(cv, c, ICON if s == "normal" else ACCENT, s != "normal")), "RGBA"),
    "Loop.png": (lambda: make_two_state(40, 21, icon_loop), "RGBA"),
    "MidiTrigger.png": (lambda: make_two_state(40, 21, icon_midi), "RGBA"),
    "PlayPauseStop_white.png": (make_play_pause_stop, "RGBA"),
    "reDo.png": (lambda: halves(62, 24, lambda cv, c, s: icon_curved_arrow(cv, c, ICON if s == "normal" else HOVER, False)), "RGBA"),
    "unDo.png": (lambda: halves(48, 24, lambda cv, c, s: icon_curved_arrow(cv, c, ICON if s == "normal" else HOVER, True)), "RGBA"),
    "softcomment.png": (make_softcomment, "RGBA"),
    "Sync.png": (lambda: make_two_state(40, 20, icon_sync), "RGBA"),
    "piano_menu.png": (make_piano_menu, "RGBA"),
    "book.png": (make_book, "RGB"),
    "config_Panel.png": (make_config_panel, "RGBA"),
    "config_Panel_button.png": (make_config_panel_button, "RGB"),
    "zoomNotes.png": (make_zoom_notes, "RGBA"),
}


def main(argv):
    pad = "--no-pad" not in argv
    wanted = [a for a in argv if not a.startswith("--")]
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.join(here, "..", "data")
    total = 0
    for name, (builder, mode) in sorted(IMAGES.items()):
        if wanted and name not in wanted:
            continue
        target = SPEC_BYTES.get(name)
        pad_to = target if (pad and target is not None and target <= PAD_LIMIT) else None
        data = encode_png(builder(), mode, pad_to)
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
        total += len(data)
        note = "" if pad_to is None or len(data) == pad_to else "  (larger than %d, not padded)" % pad_to
        print("%-28s %7d bytes%s" % (name, len(data), note))
    print("total %d bytes" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
