#!/usr/bin/env python3
"""Builds the bundled artwork of the shared image lists from icons.txt.

Run by hand after icons.txt or own_icons.py changed, on a machine that has the Breeze icon
theme and rsvg-convert (Debian: apt-get install breeze-icon-theme librsvg2-bin); commit what
it writes. The program, its build and CI need neither: they use the committed files.

    resources/images/generate.py [--theme /usr/share/icons/breeze]

Writes, beside this script:
  breeze/<16|22|32>/<context>/<icon>.svg the theme's icons the table uses, as the theme has them
                                        (for 24 pixels the 22-pixel form, else the 32 or 16)
  breeze/COPYING, COPYING.LIB, copyright the theme's licence (LGPL-3+, with the GPL-3 it extends)
  own/<16|22>/<icon>.svg                our own icons (own_icons.py)
  png/16/<key>.png, png/24/<key>.png    each used icon at 16 pixels and at 24 (22 + 1 margin)
  png/48/<key>.png                      the method pictures
  own/55/<name>.svg, png/55/<key>.png   the chart-type pictures (list charts, 55 pixels)
  quarloimages.qrc                      ":/images/classic/NNNF.png" (16), ":/images/classic24/NNNF.png"
                                        (24), NNND.png for a picture shown in Qt's disabled mode,
                                        ":/images/states/NNNF.png", ":/images/methods/NNNF.png", ":/images/charts/NNNF.png",
                                        ":/images/glyphs/<name>.png"
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Style properties of the drawing program that made an icon; they do not change how it looks.
EDITOR_STYLE = re.compile(r"-inkscape-[a-z-]+:[^;\"]*;?")


def copy_svg(source, target):
    """Copies a theme icon without its drawing program's own style properties."""
    with open(source, encoding="utf-8") as fh:
        text = fh.read()
    with open(target, "w", encoding="utf-8") as fh:
        fh.write(EDITOR_STYLE.sub("", text))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import own_icons  # noqa: E402

LISTS = {"classic": 687, "states": 5, "methods": 170, "glyphs": 6, "charts": 14}


def read_table():
    rows = []
    for number, line in enumerate(open(os.path.join(HERE, "icons.txt"), encoding="utf-8"), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) != 4 or parts[0] not in LISTS or not re.fullmatch(r"\d{3}", parts[1]):
            sys.exit("icons.txt:%d: expected 'list NNN name source'" % number)
        rows.append((parts[0], int(parts[1]), parts[2], parts[3]))
    return rows


def check_names(rows):
    """The classic rows stand in index order and carry the names the program gives them."""
    source = open(os.path.join(ROOT, "ui", "QuarloImageNames.cpp"), encoding="utf-8").read()
    names = re.findall(r'"((?:PR|I)_[A-Za-z0-9_]+)"', source)
    classic = [(i, n) for lst, i, n, _ in rows if lst == "classic"]
    if [i for i, _ in classic] != list(range(len(names))):
        sys.exit("icons.txt: the classic rows must be 000 to %03d in order" % (len(names) - 1))
    for i, n in classic:
        if n != names[i]:
            sys.exit("icons.txt: picture %03d is %s, not %s" % (i, names[i], n))


def key_of(source):
    return source.replace("/", "-")


def render(svg, png, size, frame):
    """svg drawn size x size pixels, centred in a frame x frame picture."""
    os.makedirs(os.path.dirname(png), exist_ok=True)
    margin = (frame - size) // 2
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "--page-width", str(frame),
                    "--page-height", str(frame), "--left", str(margin), "--top", str(margin),
                    "-o", png, svg], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--theme", default="/usr/share/icons/breeze")
    args = parser.parse_args()
    if not shutil.which("rsvg-convert"):
        sys.exit("rsvg-convert is missing (apt-get install librsvg2-bin)")
    rows = read_table()
    check_names(rows)

    # Start from nothing, so an icon the table no longer uses leaves the bundle.
    for folder in ("breeze", "own", "png"):
        shutil.rmtree(os.path.join(HERE, folder), ignore_errors=True)
    own_names = set(own_icons.write(os.path.join(HERE, "own")))
    picture_names = set(own_icons.write_pictures(os.path.join(HERE, "own")))

    # The source SVG of each used icon at its two grids.
    svgs = {}
    def svg_of(source, grid):
        if (source, grid) in svgs:
            return svgs[source, grid]
        if source == "blank":
            path = os.path.join(HERE, "own", str(grid), "blank.svg")
            with open(path, "w") as f:
                f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"/>\n' % (grid, grid))
        elif source.startswith("own/"):
            name = source[4:]
            if name not in own_names:
                sys.exit("icons.txt: %s is not drawn by own_icons.py" % source)
            path = os.path.join(HERE, "own", str(grid), name + ".svg")
        else:
            context, name = source.split("/", 1)
            # An icon the theme does not draw for the larger grid is taken from the nearest
            # size it has.
            sizes = [grid] + ([32, 16] if grid == 22 else [])
            found = [os.path.join(args.theme, context, str(s), name + ".svg") for s in sizes]
            found = [(s, p) for s, p in zip(sizes, found) if os.path.exists(p)]
            if not found:
                sys.exit("the theme has no %s at %d pixels" % (source, grid))
            taken, found = found[0]
            path = os.path.join(HERE, "breeze", str(taken), context, name + ".svg")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            copy_svg(os.path.realpath(found), path)
        svgs[source, grid] = path
        return path

    pngs = {}
    def png_of(source, size):
        if (source, size) not in pngs:
            out = os.path.join(HERE, "png", str(size), key_of(source) + ".png")
            if size == 16:
                render(svg_of(source, 16), out, 16, 16)
            elif size == 24:
                render(svg_of(source, 22), out, 22, 24)
            else:
                render(svg_of(source, 22), out, 44, 48)
            pngs[source, size] = out
        return pngs[source, size]

    entries = []  # (alias, file)
    theme_icons, own_used = set(), set()
    for lst, index, name, source in rows:
        if source == "-":
            continue
        if lst == "charts":
            # The chart-type pictures: our own 55-pixel drawings, shown as drawn.
            if not source.startswith("pictures/") or source[9:] not in picture_names:
                sys.exit("icons.txt: %s is not drawn by own_icons.py" % source)
            out = os.path.join(HERE, "png", "55", key_of(source) + ".png")
            svg = os.path.join(HERE, "own", "55", source[9:] + ".svg")
            render(svg, out, 55, 55)
            pngs[source, 55] = out
            own_used.add(source)
            entries.append(("charts/%03dF.png" % index, out))
            continue
        suffix = "F"
        if source.startswith("disabled:"):
            source, suffix = source[len("disabled:"):], "D"
        if source.startswith("own/"):
            own_used.add(source)
        elif source != "blank":
            theme_icons.add(source)
        alias = "%s/%03d%s.png" % (lst, index + (1 if lst == "states" else 0), suffix)
        if lst == "glyphs":
            alias = "glyphs/%s.png" % name
        if lst == "methods":
            entries.append((alias, png_of(source, 48)))
            continue
        entries.append((alias, png_of(source, 16)))
        if lst == "classic":
            entries.append(("classic24/%03d%s.png" % (index, suffix), png_of(source, 24)))

    with open(os.path.join(HERE, "quarloimages.qrc"), "w") as f:
        f.write("<!-- Written by generate.py from icons.txt; do not edit. -->\n")
        f.write('<RCC>\n  <qresource prefix="/images">\n')
        for alias, path in entries:
            f.write('    <file alias="%s">%s</file>\n' % (alias, os.path.relpath(path, HERE)))
        f.write("  </qresource>\n</RCC>\n")

    licence = os.path.join(HERE, "breeze")
    shutil.copyfile("/usr/share/common-licenses/LGPL-3", os.path.join(licence, "COPYING.LIB"))
    shutil.copyfile("/usr/share/common-licenses/GPL-3", os.path.join(licence, "COPYING"))
    copyright_file = "/usr/share/doc/breeze-icon-theme/copyright"
    if os.path.exists(copyright_file):
        shutil.copyfile(copyright_file, os.path.join(licence, "copyright"))

    size = sum(os.path.getsize(p) for p in set(pngs.values()))
    print("%d theme icons, %d own icons, %d pictures, %d PNG files, %.0f KiB of PNG"
          % (len(theme_icons), len(own_used), len(entries), len(set(pngs.values())), size / 1024))


if __name__ == "__main__":
    main()
