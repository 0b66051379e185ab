#!/usr/bin/env python3
"""Writes the golden graphic block and plot file of the connection-like test drawing.

Every line is derived from the block and plot formats: the head, the opcode lines of lines,
polygons, circles, arcs, texts and settings, the dimension rules (line 1 d beyond its points,
witness lines 4 d / 2 d, oblique ticks, text 2 d 0.8 above the line, raised tenths digit), the
circled numbers, the plot tables and the entity records with their ids. Numbers are written as
C's "%lf" (Python's "%f"). Glyphs: « and » are the code-page-850 bytes 0xAE and 0xAF.
Run: python3 make_golden.py  (writes next to this script).

The drawing (model millimetres, 0.01 page cm per mm, no turn, y upwards):
  plot file opened over (0,0)-(400,300), scale 0.01, title "Knotenblech 1"
  block head over (0,0)-(400,300); " 4 2", plot pen 2, plot filling 2
  outline polyline of 5 points (closed form), a hole of 22 at (100,100): blank disc + outline
  chain (50,50), (100,50), (350,50) in x ascending at y 20, unit mm, size 0.1
  dimension (50,280)-(173.45,280), size 0.1, placement 0
  circled numbers 1 at (200,150) and 12 at (100,200), text height 0.3, divisor 0.01
  block end " -1"
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LQ, RQ = "«", "»"
S = 0.01  # scale x = scale y = max scale


def f(v):
    return "%f" % v


class Out:
    def __init__(self):
        self.oli = []
        self.plot = []
        self.e = 1  # next entity id
        self.p = 1  # next point id
        self.pen = 0
        self.fill = 0
        self.ltype = 0
        self.font = 0
        self.saved = None
        self.text_angle = 0.0

    # ---- block and plot primitives (no turn, no mirror: plot point = model point)
    def line(self, x1, y1, x2, y2):
        self.oli.append(" 1  %s %s %s %s\n" % (f(x1 * S), f(y1 * S), f(x2 * S), f(y2 * S)))
        self.plot.append("-line @%d ( @%d %s %s ) #%d %d %d 1 0.0\n" % (self.e, self.p, f(x1), f(y1), self.p + 1, self.pen, self.ltype))
        self.plot.append("-point @%d %s %s\n" % (self.p + 1, f(x2), f(y2)))
        self.e += 1
        self.p += 2

    def save(self):
        self.oli.append(" 30\n")
        self.saved = (self.pen, self.fill, self.ltype, self.font, self.text_angle)

    def restore(self):
        self.oli.append(" 31\n")
        self.pen, self.fill, self.ltype, self.font, self.text_angle = self.saved

    def circle(self, cx, cy, d):
        r = d / 2
        pts = "".join(" %s %s" % (f((cx + r * math.cos(k * math.pi / 16)) * S), f((cy + r * math.sin(k * math.pi / 16)) * S)) for k in range(32))
        self.oli.append(" 18 32" + pts + "\n")
        if self.fill >= 0:
            self.plot.append("-opengroup\n")
            self.plot.append("-area / 0 %d\n 2" % self.fill)
            first = self.p
            self.plot.append(" 0 ( @%d ( @%d %s %s ) #%d %d 0 0 %s )\n" % (self.e, self.p, f(cx), f(cy + r), first + 1, self.pen, f(r)))
            self.e += 1; self.p += 1
            self.plot.append(" 0 ( @%d ( @%d %s %s ) #%d %d 0 0 %s )\n" % (self.e, self.p, f(cx), f(cy - r), first, self.pen, f(r)))
            self.e += 1; self.p += 1
            self.plot.append("-closegroup\n")

    def full_arc(self, cx, cy, d):
        # start 0, sweep 360 (> 180): steps of pi/16 at the absolute angles k pi/16, 0 < a <= end,
        # the run stops once a reaches the end; then the last line to the end point.
        r = d / 2
        end = 0 + 360 * math.pi / 180
        step = math.pi / 16
        self.plot.append("-opengroup\n")
        px, py = cx + r * math.cos(0), cy + r * math.sin(0)
        k = 0
        while True:
            a = k * step
            if a >= 4 * math.pi:
                break
            if a > 0 and round5(a - end) <= 0:
                nx, ny = cx + r * math.cos(a), cy + r * math.sin(a)
                self.line(px, py, nx, ny)
                px, py = nx, ny
            if round5(a - end) >= 0:
                break
            k += 1
        self.line(px, py, cx + r * math.cos(end), cy + r * math.sin(end))
        self.plot.append("-closegroup\n")

    def text14(self, x, y, text, code, plot_align):
        self.oli.append(" 14 %s 0\n" % f(self.text_angle * 180 / math.pi))
        if code is None:
            self.oli.append(" 3 %s %s %s%s%s\n" % (f(x * S), f(y * S), LQ, text, RQ))
        else:
            self.oli.append(" 10 %s %s %s %s %d %s%s%s\n" % (f(x * S), f(y * S), f(x * S), f(y * S), code, LQ, text, RQ))
        self.plot.append("-text / 1 %d %d 2 1 %d %s %s %s 1.2 0. 0.\n" % (len(text) + 1, self.font, plot_align, f(x), f(y), f(self.text_angle * 180 / math.pi)))
        self.plot.append("    %s%s%s\n" % (LQ, text, RQ))

    # ---- composite drawings
    def dimension(self, x1, y1, x2, y2, d):
        # horizontal left to right: phi 0, u 1, v 0; default style: witness lines and ticks at both ends
        L = round_dec(math.hypot(x2 - x1, y2 - y1), 1)
        whole = math.trunc(L + 0.0001)
        text = "%.0f" % whole
        small = " " if L - whole < 0.05 else "%.0f" % ((L - whole) * 10)
        self.save()
        self.oli.append(" 4 1\n"); self.pen = 1
        self.oli.append(" 38 0   0\n"); self.ltype = 0
        self.line(x1 - d / S, y1, x2 + d / S, y2)
        for (ex, ey) in ((x1, y1), (x2, y2)):
            self.line(ex, ey + 4 * d / S, ex, ey - 2 * d / S)
        t = d * 0.565685
        tx = math.cos(math.pi / 4) * t / S * 1.5
        ty = math.sin(math.pi / 4) * t / S * 1.5
        for (ex, ey) in ((x1, y1), (x2, y2)):
            self.line(ex - tx, ey - ty, ex + tx, ey + ty)
        self.text_angle = 0.0
        self.font = 2
        H = 2.1 * d
        self.oli.append(" 13 %s\n" % f(H))
        self.oli.append(" 8 6\n")
        o = 2 * d * 0.8 / S
        xm, ym = (x1 + x2) / 2, (y1 + y2) / 2 + o
        self.text14(xm, ym, text, 210, 5)
        if small:
            self.oli.append(" 13 %s\n" % f(0.75 * H))
            a = 0.4 * 1.0 * len(text) * H / S
            b = (H - 0.75 * H) / S
            self.text14(xm + a, ym + b, small, None, 7)
        self.restore()

    def circled(self, x, y, number):
        text = "%d" % number
        h = 0.3 / 0.01
        self.save()
        self.oli.append(" 38 0   0\n")
        self.oli.append(" 20  0\n")
        self.oli.append(" 4 2\n")
        D = len(text) * h * 1.52 * (1.5 if len(text) == 1 else 1)
        self.circle(x, y, D)
        self.full_arc(x, y, D)
        self.text14(x, y, text, 210, 5)
        self.restore()


def round_dec(x, n):
    return math.floor(x * 10 ** n + 0.5) / 10 ** n


def round5(x):
    return math.floor(x * 1e5 + 0.5) / 1e5


def plot_header(o):
    lines = ["vemo-DrawMira (1.0)A\nKnotenblech 1\n%s %s\n0\n\n" % (f(0.01 * 400), f(0.01 * 300)), "*TABLES\n",
             "-colors 5\n 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n",
             "-pens 42\n"]
    widths = ["0.180000", "0.200000", "0.350000", "0.500000", "0.750000", "1.000000", "0.020000"]
    for k in range(6):
        for j in range(7):
            lines.append(" %d  %s %d\n" % (7 * k + j, widths[j], k))
    lines.append("-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n")
    lines.append("-fonts 12\n")
    fonts = [" 0.18  normal  ", " 0.18  kursiv  ", " 0.20  normal  ", " 0.20  kursiv  ", " 0.35  normal  ",
             " 0.35  kursiv  ", " 0.50  normal  ", " 0.50  kursiv  ", " 0.70  normal  ", " 0.70  kursiv  ",
             " 1.0   normal  ", " 1.0   kursiv  "]
    bold = [0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1]
    height = ["1.800000", "1.800000", "2.000000", "2.000000", "3.500000", "3.500000", "5.000000", "5.000000",
              "7.000000", "7.000000", "10.000000", "10.000000"]
    for i in range(12):
        lines.append(" %d %s%s%s 0 %d %s 0.700000 3.000000 %s 1\n" % (i, LQ, fonts[i], RQ, bold[i], height[i], "15.000000" if i % 2 else "0.000000"))
    lines.append("-fillings 18\n")
    for k in range(6):
        lines.append(" %d -45.000000 1   0 1.000000 %d 0\n" % (3 * k, 7 * k + 6))
        lines.append(" %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n" % (3 * k + 1, 7 * k + 6, 7 * k + 6))
        lines.append(" %d 0.000000 1   0 0.010000 %d 0\n" % (3 * k + 2, 7 * k))
    lines.append("-coordinates 1\n 0 %s1:10000%s 10000 0 %s %s 0 0.0 0.0 0 0.0 0.0\n" % (LQ, RQ, f(-0.0 * 0.01), f(-0.0 * 0.01)))
    lines.append("-layers 5\n 0 «Folie 1» 1 1 «Schnitt»\n 1 «Folie 2» 1 1 «Bewehrung»\n 2 «Folie 3» 1 1 «Vermaßung»\n"
                 " 3 «Folie 4» 1 1 «Schraffur»\n 4 «Folie 5» 1 1 «Texte»\n")
    lines.append("*EOT\n\n")
    lines.append("*ENTITIES\n-setcoorsys 0\n-setlayer 0\n")
    o.plot.extend(lines)


def main():
    o = Out()
    plot_header(o)
    o.oli.append("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n%s %s %s %s\n" % (f(0), f(4), f(0), f(3)))
    o.oli.append(" 4 2\n"); o.pen = 2; o.fill = 2
    xs = [50, 350, 350, 200, 50]
    ys = [50, 50, 150, 250, 250]
    for i in range(4):
        o.line(xs[i], ys[i], xs[i + 1], ys[i + 1])
    o.line(xs[0], ys[0], xs[4], ys[4])  # the closing line of the closed form runs first to last
    o.oli.append(" 20  0\n")
    o.circle(100, 100, 22)
    o.full_arc(100, 100, 22)
    # chain: x ascending, both points moved to y 20, "mm" dimensions
    o.dimension(50, 20, 100, 20, 0.1)
    o.dimension(100, 20, 350, 20, 0.1)
    o.dimension(50, 280, 173.45, 280, 0.1)
    o.circled(200, 150, 1)
    o.circled(100, 200, 12)
    o.oli.append(" -1\n")
    o.plot.append("*EOI\n\n")
    with open(os.path.join(HERE, "drawing.oli"), "wb") as fh:
        fh.write("".join(o.oli).encode("cp850"))
    with open(os.path.join(HERE, "drawing.spf"), "wb") as fh:
        fh.write("".join(o.plot).encode("cp850"))


if __name__ == "__main__":
    main()
