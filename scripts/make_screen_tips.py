#!/usr/bin/env python3
"""Writes ui/screen/ScreenTipTable.inc, the mascot's 1000 screen lines, from the translation key files, so that
every line is one the translation table knows (a tip lead-in plus a tip body, or a composed row).
Run from the repository root after changing the source blocks."""
import pathlib

data = pathlib.Path("ui/i18n/data")
def rows(block):
    return [l.rstrip("\n") for l in (data / f"{block}.en.txt").read_text(encoding="utf-8").splitlines() if l.strip()]

leads = ["try this: ", "quick tip: ", "pro move: ", "tip: ", "fun fact: ", "little secret: ", "real talk: "]
bodies = rows("screen-tip-bodies")
first = ["twist RATE down for that crunchy low sample rate", "BITS below 8 gets gritty fast, try 10 first"]
bodies = first + [b for b in bodies if b not in first]

# Category 0: every body under three or four lead-ins, turning through the lead-ins.
usage = []
for b, body in enumerate(bodies):
    count = 4 if b < 243 - 3 * len(bodies) else 3
    usage += [leads[(b + k) % len(leads)] + body for k in range(count)]
assert len(usage) == 243

# Category 1: pointers, "psst, " before a body, then the feature nudges.
pointer_bodies = ["left stick up-right is CRUSH, up-left is VERB"]
pointer_bodies += [b for b in bodies if b not in pointer_bodies][: 34 - 1]
pointers = ["psst, " + b for b in pointer_bodies] + rows("screen-feature-nudges")
assert len(pointers) == 146

def grouped(base_block, suffixed_block, start):
    base, suffixed = rows(base_block), rows(suffixed_block)
    out = []
    order = [start] + [b for b in base if b != start] if start else base
    for line in order:
        out.append(line)
        out += [s for s in suffixed if s.startswith(line) and s != line and s[len(line)] in ",."]
    return out

# Category 2: the mission lines (each followed by its endings), then the encouraging lines; one left out.
cheer = grouped("screen-mission-lines", "screen-mission-lines-suffixed", "we're here to beat creative block")
cheer += grouped("screen-encouraging-lines", "screen-encouraging-lines-suffixed", None)
cheer = cheer[:145]
# Category 3: nostalgia lines with their endings.
nostalgia = grouped("screen-nostalgia-lines", "screen-nostalgia-lines-suffixed", "remember blowing on cartridges")
assert len(nostalgia) == 80, len(nostalgia)
# Category 4: reactions to the music.
hype, props = rows("screen-hype-lines"), rows("screen-props-lines")
assert len(hype) + len(props) == 386

layout = [(0, usage, 36), (1, pointers, 146), (0, usage, 94), (4, hype, 210), (2, cheer, 145), (4, props, 176),
          (0, usage, 57), (3, nostalgia, 80), (0, usage, 56)]
taken = {id(usage): 0, id(pointers): 0, id(hype): 0, id(cheer): 0, id(props): 0, id(nostalgia): 0}
table = []
for category, source, count in layout:
    at = taken[id(source)]
    table += [(category, line) for line in source[at : at + count]]
    taken[id(source)] = at + count
assert len(table) == 1000
assert all(len(line) <= 97 and line.isascii() for _, line in table)

def quoted(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'

out = ["// Made by scripts/make_screen_tips.py from the translation key files; edit those and run it again.", ""]
out.append("static const char* const tipLines[1000] = {")
out += [f"    {quoted(line)}," for _, line in table]
out.append("};")
out.append("")
digits = "".join(str(c) for c, _ in table)
out.append("static const char tipCategoryDigits[1001] =")
out += [f'    "{digits[i:i + 100]}"' for i in range(0, 1000, 100)]
out[-1] += ";"
pathlib.Path("ui/screen/ScreenTipTable.inc").write_text("\n".join(out) + "\n", encoding="utf-8")
