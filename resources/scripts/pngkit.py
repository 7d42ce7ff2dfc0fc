"""A small, dependency-free raster kit for the interface artwork scripts.

Shapes are described as predicates over continuous pixel coordinates (pixel (i, j)
covers [i, i+1) x [j, j+1)); `Canvas.fill` supersamples each pixel of the shape's
bounding box to get antialiased coverage and blends straight-alpha RGBA colours with
the "over" operator. Text comes from ImageMagick's renderer as a grey mask; everything
else is drawn here. `write_png` writes RGBA, RGB or grey+alpha PNGs with zlib (stdlib)
and may append a padding text chunk so a file reaches an exact byte size.
"""

import math
import struct
import subprocess
import zlib

CONVERT = "/usr/bin/convert"
FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def hexcol(value, alpha=1.0):
    """'#rrggbb' to an (r, g, b, a) tuple of floats."""
    value = value.lstrip("#")
    return (int(value[0:2], 16) / 255.0, int(value[2:4], 16) / 255.0, int(value[4:6], 16) / 255.0, alpha)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def with_alpha(c, alpha):
    return (c[0], c[1], c[2], c[3] * alpha)


# ---------------------------------------------------------------------------
# Shape predicates: each returns (test(x, y) -> bool, bbox (x0, y0, x1, y1)).

def rect(x0, y0, x1, y1):
    return (lambda x, y: x0 <= x < x1 and y0 <= y < y1), (x0, y0, x1, y1)


def rounded_rect(x0, y0, x1, y1, radius):
    def test(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return test, (x0, y0, x1, y1)


def ellipse(cx, cy, rx, ry):
    return (lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0), (cx - rx, cy - ry, cx + rx, cy + ry)


def circle(cx, cy, radius):
    return ellipse(cx, cy, radius, radius)


def ring(cx, cy, r_outer, r_inner):
    def test(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        return r_inner * r_inner <= d <= r_outer * r_outer
    return test, (cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer)


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    count = len(points)

    def test(x, y):
        inside = False
        j = count - 1
        for i in range(count):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return test, (min(xs), min(ys), max(xs), max(ys))


def _segment_distance_sq(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length_sq = dx * dx + dy * dy
    t = 0.0 if length_sq == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length_sq))
    px, py = ax + t * dx - x, ay + t * dy - y
    return px * px + py * py


def stroke(points, width, closed=False):
    """A polyline of the given width with round joins and caps."""
    segs = list(zip(points, points[1:]))
    if closed:
        segs.append((points[-1], points[0]))
    half = width / 2.0
    half_sq = half * half
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def test(x, y):
        for (ax, ay), (bx, by) in segs:
            if _segment_distance_sq(x, y, ax, ay, bx, by) <= half_sq:
                return True
        return False
    return test, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half)


def arc_points(cx, cy, rx, ry, a0, a1, steps=24):
    """Points along an elliptical arc, angles in degrees, 0 = right, clockwise on screen."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def quad_chain(points, steps=16):
    """Samples a chain of quadratic Bezier segments (P0, P1, P2), (P2, P3, P4), ..."""
    out = [points[0]]
    for i in range(0, len(points) - 2, 2):
        p0, p1, p2 = points[i], points[i + 1], points[i + 2]
        for s in range(1, steps + 1):
            t = s / steps
            u = 1 - t
            out.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                        u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return out


def union(*shapes):
    tests = [s[0] for s in shapes]
    boxes = [s[1] for s in shapes]
    return ((lambda x, y: any(t(x, y) for t in tests)),
            (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes)))


def subtract(shape, hole):
    t1, t2 = shape[0], hole[0]
    return (lambda x, y: t1(x, y) and not t2(x, y)), shape[1]


def translate(shape, dx, dy):
    t = shape[0]
    b = shape[1]
    return (lambda x, y: t(x - dx, y - dy)), (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy)


def mirror_x(shape, axis):
    """Mirrors a shape about the vertical line x = axis."""
    t = shape[0]
    b = shape[1]
    return (lambda x, y: t(2 * axis - x, y)), (2 * axis - b[2], b[1], 2 * axis - b[0], b[3])


# ---------------------------------------------------------------------------
class Canvas:
    """Straight-alpha RGBA float image."""

    def __init__(self, width, height, background=(0.0, 0.0, 0.0, 0.0)):
        self.width = width
        self.height = height
        self.px = [list(background) for _ in range(width * height)]

    def blend(self, i, j, colour, coverage=1.0):
        if not (0 <= i < self.width and 0 <= j < self.height):
            return
        sa = colour[3] * coverage
        if sa <= 0.0:
            return
        dst = self.px[j * self.width + i]
        da = dst[3]
        out_a = sa + da * (1.0 - sa)
        if out_a <= 0.0:
            return
        for k in range(3):
            dst[k] = (colour[k] * sa + dst[k] * da * (1.0 - sa)) / out_a
        dst[3] = out_a

    def fill(self, shape, colour, samples=4):
        """Fills a shape; `colour` is an RGBA tuple or a function (x, y) -> RGBA."""
        test, (x0, y0, x1, y1) = shape
        i0, j0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        i1, j1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        step = 1.0 / samples
        offsets = [(a + 0.5) * step for a in range(samples)]
        total = samples * samples
        paint = colour if callable(colour) else (lambda x, y: colour)
        for j in range(j0, j1):
            for i in range(i0, i1):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if test(i + ox, j + oy):
                            hits += 1
                if hits:
                    self.blend(i, j, paint(i + 0.5, j + 0.5), hits / total)

    def shade(self, func, box=None):
        """Blends func(x, y) -> RGBA onto every pixel (no supersampling); for gradients."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for j in range(max(0, y0), min(self.height, y1)):
            for i in range(max(0, x0), min(self.width, x1)):
                c = func(i + 0.5, j + 0.5)
                if c is not None:
                    self.blend(i, j, c)

    def text(self, string, x, y, size, colour, font=FONT_BOLD, anchor="tl"):
        """Draws text rendered by ImageMagick; anchor 'tl', 'tc' or 'cc' (x, y = centre)."""
        mask_w, mask_h, mask = text_mask(string, size, font)
        if anchor == "tc":
            x -= mask_w / 2.0
        elif anchor == "cc":
            x -= mask_w / 2.0
            y -= mask_h / 2.0
        ix, iy = int(round(x)), int(round(y))
        for j in range(mask_h):
            for i in range(mask_w):
                m = mask[j * mask_w + i]
                if m:
                    self.blend(ix + i, iy + j, colour, m / 255.0)
        return mask_w, mask_h

    def paste(self, other, x, y):
        for j in range(other.height):
            for i in range(other.width):
                c = other.px[j * other.width + i]
                if c[3] > 0:
                    self.blend(x + i, y + j, c)


_mask_cache = {}


def text_mask(string, size, font):
    key = (string, size, font)
    if key not in _mask_cache:
        out = subprocess.run([CONVERT, "-background", "black", "-fill", "white", "-font", font,
                              "-pointsize", str(size), "label:" + string, "-depth", "8", "pgm:-"],
                             check=True, stdout=subprocess.PIPE).stdout
        # P5 header: magic, width, height, maxval, each followed by white space.
        fields = []
        pos = 0
        while len(fields) < 4:
            while out[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not out[pos:pos + 1].isspace():
                pos += 1
            fields.append(out[start:pos])
        pos += 1
        width, height = int(fields[1]), int(fields[2])
        _mask_cache[key] = (width, height, out[pos:pos + width * height])
    return _mask_cache[key]


# ---------------------------------------------------------------------------
def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_rows(rows, bpp):
    """Chooses per row the PNG filter with the smallest sum of absolute residuals."""
    out = bytearray()
    prev = bytes(len(rows[0]))
    for row in rows:
        best = None
        for ftype in range(5):
            res = bytearray(len(row))
            for k in range(len(row)):
                a = row[k - bpp] if k >= bpp else 0
                b = prev[k]
                c = prev[k - bpp] if k >= bpp else 0
                if ftype == 0:
                    pred = 0
                elif ftype == 1:
                    pred = a
                elif ftype == 2:
                    pred = b
                elif ftype == 3:
                    pred = (a + b) >> 1
                else:
                    pred = _paeth(a, b, c)
                res[k] = (row[k] - pred) & 0xFF
            score = sum(v if v < 128 else 256 - v for v in res)
            if best is None or score < best[0]:
                best = (score, ftype, res)
        out.append(best[1])
        out += best[2]
        prev = row
    return bytes(out)


def encode_png(canvas, mode="RGBA", pad_to=None, comment=b"Korvanta interface artwork"):
    """PNG bytes of the canvas. mode: 'RGBA', 'RGB' (alpha dropped onto black) or 'LA'.

    With pad_to, a tEXt chunk is added so the file is exactly pad_to bytes long when the
    image alone is small enough; otherwise the file is left as it is.
    """
    channels = {"RGBA": 4, "RGB": 3, "LA": 2}[mode]
    colour_type = {"RGBA": 6, "RGB": 2, "LA": 4}[mode]
    rows = []
    for j in range(canvas.height):
        row = bytearray()
        for i in range(canvas.width):
            r, g, b, a = canvas.px[j * canvas.width + i]
            if mode == "RGB":
                row += bytes(int(round(max(0.0, min(1.0, v * a)) * 255)) for v in (r, g, b))
            elif mode == "LA":
                grey = 0.299 * r + 0.587 * g + 0.114 * b
                row += bytes((int(round(max(0.0, min(1.0, grey)) * 255)), int(round(max(0.0, min(1.0, a)) * 255))))
            else:
                row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))
        rows.append(bytes(row))
    raw = _filter_rows(rows, channels)
    ihdr = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, colour_type, 0, 0, 0)
    head = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr)
    body = _chunk(b"IDAT", zlib.compress(raw, 9))
    tail = _chunk(b"IEND", b"")
    size = len(head) + len(body) + len(tail)
    extra = b""
    if pad_to is not None:
        keyword = b"Comment\x00"
        room = pad_to - size - 12 - len(keyword)
        if room >= 0:
            text = (comment + b" " * room)[:room] if room >= len(comment) else b"." * room
            extra = _chunk(b"tEXt", keyword + text)
    return head + extra + body + tail
