#!/usr/bin/env python3
"""Writes the golden print lists of the print-list writer tests (code page 850).

Every line below is derived by hand from the print-list format: the paragraph records, the
closing words, the layout entries of the layout library ("#OLI_..." lines) and the table
layout. Glyphs are code page 850: '╬' is the mark byte 0xCE, '¾' the byte 0xF3 (the print
font's <= sign), '▓' the byte 0xB2 (the print font's sum sign).
Run: python3 make_golden.py  (writes next to this script).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

OK = "╬{C 1 40 140 255}╬Hok╬{C 768}"
NOT_OK = "╬{C 1 230 0 0}╬Hnicht ok !!╬{C 768}"
ALERT = "╬{C 1 230 0 0}╬H!!╬{C 768}"

report = (
    # opening: reserve, contents entry, program header at 13 cm
    "#OLI_RESERVE 6.000\n"
    "#CONTENTS\n POS. 12: Knotenblech A\n"
    "#OLI_STOREYPOS 1\n#OLI_MARGINS 1 13.000 0.000\n"
    "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n ╬SKBX42-QV 2026\n#END_OF_TEXT\n"
    "#OLI_RESTOREYPOS 1\n#OLI_MARGINS 1 0.000 0.000\n"
    # heading 1 (opens a bookmark folder)
    "#OLI_MARGINS 1 0.000 0.000\n#OLI_SETYPOS 1 0.254\n#OLI_RESERVE 3.000\n"
    "#OLI_BOOKMARK 16 ╬@1. Eingabedaten\n"
    "\n#SHOWPARA\n0x0\n5\n-1\n ╬@1. Eingabedaten\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n"
    "#OLI_SETYPOS 1 0.100\n#OLI_MARGINS 1 0.000 0.000\n#OLI_SETYPOS 1 -0.190\n"
    # running text with a subscript, then 0.3 cm space while the paragraph is open
    "\n#SHOWPARA\n0x0\n4\n-1\n Blechdicke t = 10.0 mm\n F╬\\x╬r = 12.5 kN\n"
    "#END_OF_TEXT\n0x1004\n2 0.3\n0x0\n4\n-1\n Zweiter Absatz\n#END_OF_TEXT\n0x0\n-1\n"
    # heading 1.1. (plain bookmark)
    "#OLI_MARGINS 1 0.000 0.000\n#OLI_SETYPOS 1 0.254\n#OLI_RESERVE 3.000\n"
    "#OLI_BOOKMARK 0 ╬@1.1. Schrauben\n"
    "\n#SHOWPARA\n0x0\n4\n-1\n ╬H╬@1.1. Schrauben╬r\n#END_OF_TEXT\n0x0\n-1\n"
    "#OLI_MARGINS 1 0.000 0.000\n"
    # verdict lines
    "\n#SHOWPARA\n0x0\n4\n-1\n"
    "  = 0.850  <  1  " + OK + "\n"
    "  = 1.200  >  1  " + NOT_OK + "\n"
    "  = 1.000  ¾  1  " + OK + "\n"
    " ╬HDer Nachweis konnte nicht erbracht werden, s. EC 3-1-8 " + ALERT + "\n"
    "#END_OF_TEXT\n0x0\n-1\n"
    # table: row number, force group "Kraft" over N and V (V summed), largest |value| underlined
    "#SHOWTABLE\n 0 0 0\n"
    " 2 1 -1 -1 2\n"
    " 5.000000 23.000000\n"
    # group heading centred over 4 + 1 + 8 + 1 + 8 characters after the 4 + 1 of "Nr";
    # sub-headings and units of the two-decimal columns end two characters before the cell end
    " " + " " * 11 + "Kraft\n"
    " " + " Nr" + " " * 7 + "N" + " " * 8 + "V\n"
    " " + " " * 9 + "kN" + " " * 7 + "kN\n"
    "    1    12.50     1.00\n"
    "    2 ╬u  -30.25╬r     2.00\n"
    "    3     7.00 ╬u    3.00╬r\n"
    "    ▓" + " " * 9 + "     6.00" + " ╬{╬L 0 -1 -1 0.000000 0.000000 }\n"
    "#END_OF_TEXT\n"
    # message list, style 3
    "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n"
    " >>> Schraube 1 zu kurz !\n     Länge prüfen !\n \n#END_OF_TEXT\n"
)



def level_1(number, text, close_folder):
    """A level-1 heading: margins, position step and space, folder bookmark, style 5 paragraph
    with 0.1 cm space after it, then the position steps after the heading."""
    return (("#OLI_BOOKMARK 17\n" if close_folder else "")
            + "#OLI_MARGINS 1 0.000 0.000\n#OLI_SETYPOS 1 0.254\n#OLI_RESERVE 3.000\n"
            + "#OLI_BOOKMARK 16 ╬@" + number + " " + text + "\n"
            + "\n#SHOWPARA\n0x0\n5\n-1\n ╬@" + number + " " + text + "\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n"
            + "#OLI_SETYPOS 1 0.100\n#OLI_MARGINS 1 0.000 0.000\n#OLI_SETYPOS 1 -0.190\n")


def level_2(number, text):
    """A level-2 heading: plain bookmark, emphasised line in style 4."""
    return ("#OLI_MARGINS 1 0.000 0.000\n#OLI_SETYPOS 1 0.254\n#OLI_RESERVE 3.000\n"
            + "#OLI_BOOKMARK 0 ╬@" + number + " " + text + "\n"
            + "\n#SHOWPARA\n0x0\n4\n-1\n ╬H╬@" + number + " " + text + "╬r\n#END_OF_TEXT\n0x0\n-1\n"
            + "#OLI_MARGINS 1 0.000 0.000\n")


headings = (level_1("1.", "Eingabe", False) + level_2("1.1.", "Schrauben") + level_2("1.2.", "Schweißnähte")
            + level_1("2.", "Ergebnisse", True))

# Print settings: defaults, no remarks (version 7, fifteen values, remarks length 0).
settings = " 7\n 1 0 1 1 3 0.000000 0 1 1 1 1 1 0 0 0.000000\n 0\n"

# Remarks block: heading line, the two lines, 0.3 cm space written as space after at the end.
remarks = ("\n#SHOWPARA\n0x0\n4\n-1\n ╬HVorbemerkungen\n Erste Zeile\n zweite Zeile\n"
           "#END_OF_TEXT\n0x1000\n2 0.3\n-1\n")

# A report whose settings switch the section numbers off: opening without header, remarks,
# an unnumbered level-1 heading (its margin entries fall inside the open remarks paragraph, the
# pending 0.3 cm become space after the remarks), a value line continuing a text.
settings_report = (
    "#OLI_RESERVE 16.000\n#CONTENTS\n POS. 7: Anschluss\n"
    "\n#SHOWPARA\n0x0\n4\n-1\n ╬HVorbemerkungen\n Vorab geprüft\n"
    "#OLI_MARGINS 1 0.000 0.000\n#OLI_SETYPOS 1 0.254\n#OLI_RESERVE 3.000\n"
    "#OLI_BOOKMARK 16 Nachweise\n"
    "#END_OF_TEXT\n0x1004\n2 0.3\n0x0\n5\n-1\n Nachweise\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n"
    "#OLI_SETYPOS 1 0.100\n#OLI_MARGINS 1 0.000 0.000\n#OLI_SETYPOS 1 -0.190\n"
    "\n#SHOWPARA\n0x0\n4\n-1\n Ausnutzung U = 0.500  <  1  " + OK + "\n#END_OF_TEXT\n0x0\n-1\n"
)

# Transposed table: items "Moment" (kNm, 1 decimal: 12.5 and -3.4) and "Bew." (bar layers: five
# bars Ø12 at 0.15 m, then an empty layer). Name width 6, unit width 3, cell width 9 (the bar
# text "5 Ø12 150"); tabs 6+1, +3+3, +9+1, +9+1. A line at 1 under every item but the last.
transposed = (
    "#OLI_SETYPOS 1 0.100\n"
    "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1 3\n"
    " 7.000000 13.000000 23.000000 33.000000\n"
    " ╬bMoment╬r kNm        12.5      -3.4 ╬{╬L 0 -1 -1 1.000000 1.000000 }\n"
    " ╬u╬bBew.╬r╬u         ╬b╬u5 Ø12 150╬r          \n"
    "#END_OF_TEXT\n#OLI_SETYPOS 1 -0.400\n"
)

# Factor table of two load cases and two combinations (1.35 Lf1 + 1.5 Lf2, 1.0 Lf1), design
# situations (flags 0x1 | 0x8). Columns: number (4), name (14 = 12 key bytes + 2), two factor
# texts (8 each) under the group heading "Bemessungssit." centred over 8 + 1 + 8.
factor_table = (
    "#OLI_SETYPOS 1 0.100\n"
    "#SHOWTABLE\n 0 0 0\n 2 0 -1 -1 3 0 0 0 0 0 0 0 2\n"
    " 5.000000 20.000000 38.000000\n"
    " " + " " * 22 + "Bemessungssit.\n"
    "  Nr    Bezeichnung     Lf1      Lf2\n"
    "    1  Lf1+Lf2╬/.╬r       1.35     1.50   \n"
    "    2  Lf1╬/.╬r           1.00     0.00   \n"
    "#END_OF_TEXT\n#OLI_SETYPOS 1 -0.400\n"
)

# Framed message list of two lines, width 4 cm: height (2 + 0.8) x 0.38 = 1.064 cm, space
# reserved 1.564 cm; the position kept in slot 0 around a graphic block of scale 1 holding the
# rectangle outline (left, top, right, bottom side), then the list 0.3 cm in.
framed_list = (
    "#OLI_RESERVE 1.564\n#OLI_STOREYPOS 0\n"
    "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 4.000000 0.000000 1.064000\n"
    " 1  0.000000 0.000000 0.000000 1.064000\n"
    " 1  0.000000 1.064000 4.000000 1.064000\n"
    " 1  4.000000 1.064000 4.000000 0.000000\n"
    " 1  4.000000 0.000000 0.000000 0.000000\n"
    " -1\n"
    "#OLI_RESTOREYPOS 0\n#OLI_SETYPOS 1 0.190\n#OLI_MARGINS 1 0.300 0.000\n"
    "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Erste Zeile\n Zweite Zeile\n#END_OF_TEXT\n"
    "#OLI_MARGINS 1 0.000 0.000\n"
)

for name, text in (("framed_list.oli", framed_list), ("transposed.oli", transposed), ("factor_table.oli", factor_table), ("settings_report.oli", settings_report), ("report.oli", report), ("headings.oli", headings), ("oliprops_default.txt", settings),
                   ("remarks.oli", remarks)):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(text.encode("cp850"))
