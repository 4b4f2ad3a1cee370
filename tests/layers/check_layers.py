#!/usr/bin/env python3
"""The layer check: every library of the top CMakeLists.txt (its quarlo_library calls, lowest
first, each with its tier) may include and link only itself and the libraries above it in that
file; a model library includes no Qt Widgets header and links no Qt Widgets and no widget
library. Each test folder tests/<folder>/ follows the rules of its library. The headers of
the GIS libraries stand only where the layer map puts them (THIRD_PARTY): GDAL and GEOS in
gis/kit/ and in the polygon layer of the cross-section export (graphics/printing), PROJ in gis/kit/ and in the one coordinate converter of graphics/pages.

  check_layers.py SOURCE_ROOT QT_WIDGETS_INCLUDE_DIR

Prints each breach as "file:line: what" and exits 1 when there is one.
"""
import os
import re
import sys

CALL = re.compile(r"^\s*quarlo_library\(\s*(\S+)\s+(\S+)\s+(MODEL|WIDGET)\b([^)]*)\)", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)
SUFFIXES = (".cpp", ".h", ".inc")

# Third-party header prefixes and the library source files or folders that alone may include them.
THIRD_PARTY = [
    (("gdal", "ogr_", "cpl_", "gdal_", "geos"), ("gis/kit/", "graphics/printing/TG_SectionPolygonLayer.cpp")),
    (("proj.h", "proj/", "proj_"), ("gis/kit/", "graphics/pages/TG_CoordinateSystems.cpp")),
]


def third_party_breach(rel, name):
    """The breach text when the library file rel includes a GIS library header out of place."""
    for prefixes, allowed in THIRD_PARTY:
        if name.startswith(prefixes):
            if not any(rel == a or (a.endswith("/") and rel.startswith(a)) for a in allowed):
                return f"includes <{name}>, which only {', '.join(allowed)} may include"
    return None


def libraries(root):
    """(target, folder, tier, links) in the order of the top CMakeLists.txt."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as fh:
        text = fh.read()
    return [(m.group(1), m.group(2), m.group(3), m.group(4).split()) for m in CALL.finditer(text)]


def widget_headers(qt_widgets_dir):
    names = set()
    for name in os.listdir(qt_widgets_dir):
        names.add(name)
        names.add("QtWidgets/" + name)
    return names


def sources(folder):
    for base, _dirs, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(SUFFIXES):
                yield os.path.join(base, name)


def owner(path, folders):
    """The library folder that holds the project path (longest folder first), or None."""
    for folder in folders:
        if path.startswith(folder + "/"):
            return folder
    return None


def main():
    root, qt_widgets_dir = sys.argv[1], sys.argv[2]
    libs = libraries(root)
    if not libs:
        print("check_layers: no quarlo_library calls found")
        return 1
    rank = {folder: i for i, (_t, folder, _tier, _l) in enumerate(libs)}
    tier = {folder: t for _n, folder, t, _l in libs}
    target_folder = {t: folder for t, folder, _tier, _l in libs}
    by_length = sorted(rank, key=len, reverse=True)
    widgets = widget_headers(qt_widgets_dir)
    breaches = []

    # Links: only libraries above in the file; no Qt Widgets or widget library for a model one.
    for target, folder, t, links in libs:
        for link in links:
            if link in target_folder:
                if rank[target_folder[link]] >= rank[folder]:
                    breaches.append(f"CMakeLists.txt: {target} links {link}, which is not below it")
                elif t == "MODEL" and tier[target_folder[link]] != "MODEL":
                    breaches.append(f"CMakeLists.txt: model library {target} links widget library {link}")
            elif t == "MODEL" and link == "Qt6::Widgets":
                breaches.append(f"CMakeLists.txt: model library {target} links Qt6::Widgets")

    # Includes of each library folder and of its test folder.
    checked = [(folder, folder) for folder in rank]
    checked += [(os.path.join("tests", folder), folder) for folder in rank]
    for path_folder, folder in checked:
        full = os.path.join(root, path_folder)
        if not os.path.isdir(full):
            continue
        for path in sources(full):
            rel = os.path.relpath(path, root)
            # a library folder that holds other library folders checks only its own files
            if path_folder == folder and owner(rel, by_length) != folder:
                continue
            if path_folder != folder and owner(os.path.relpath(rel, "tests"), by_length) != folder:
                continue
            with open(path, encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            for m in INCLUDE.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                kind, name = m.group(1), m.group(2)
                if kind == "<":
                    if path_folder == folder:
                        breach = third_party_breach(rel, name)
                        if breach:
                            breaches.append(f"{rel}:{line}: {breach}")
                    if tier[folder] == "MODEL" and name in widgets:
                        breaches.append(f"{rel}:{line}: model code includes the Qt Widgets header <{name}>")
                    continue
                used = owner(name, by_length)
                if used is None or not os.path.exists(os.path.join(root, name)):
                    continue
                if rank[used] > rank[folder]:
                    breaches.append(f"{rel}:{line}: includes {name}, which is above {folder} in the layer map")
                elif tier[folder] == "MODEL" and tier[used] != "MODEL":
                    breaches.append(f"{rel}:{line}: model code includes the widget library header {name}")

    for b in breaches:
        print(b)
    print(f"check_layers: {len(libs)} libraries, {len(breaches)} breaches")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
