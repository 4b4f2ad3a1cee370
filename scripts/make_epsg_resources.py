#!/usr/bin/env python3
"""Makes the GIS layer's EPSG area tables from the coordinate library's database (proj.db).

gis/resources/EPSGBOUNDINGS.zip: one entry, UTF-8 text with a byte-order mark and CR LF
line ends: the header line, then per EPSG coordinate reference system its code and the
south, north, west and east bounds of its area of use in degrees (empty when the dataset
has none). A system with several areas gets the first one (lowest usage code).
gis/resources/EPSGPOLYGONS.zip: one entry, a GeoJSON FeatureCollection with per code that
has bounds its area as a polygon of five longitude/latitude points and the property "EPSG";
an area across the 180 degree meridian (west bound greater than east bound) is a
MultiPolygon of its two halves, split at 180.
gis/resources/EPSG_SOURCE.txt: the versions of the coordinate library and the dataset.

Usage: scripts/make_epsg_resources.py [path/to/proj.db]  (default: the installed one)
The zip entries carry a fixed time, so the same database gives the same bytes.
"""
import json
import os
import sqlite3
import subprocess
import sys
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "gis", "resources")
HEADER = "coord_ref_sys_code,AREA_SOUTH_BOUND_LAT,AREA_NORTH_BOUND_LAT,AREA_WEST_BOUND_LON,AREA_EAST_BOUND_LON"
TABLES = ("geodetic_crs", "projected_crs", "vertical_crs", "compound_crs")


def number(value):
    if value is None:
        return ""
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def write_zip(path, entry, data):
    info = zipfile.ZipInfo(entry, date_time=(2000, 1, 1, 0, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr(info, data)


def main():
    db = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/proj/proj.db"
    con = sqlite3.connect("file:%s?mode=ro" % db, uri=True)
    rows = {}
    for table in TABLES:
        query = (
            "SELECT c.code, e.south_lat, e.north_lat, e.west_lon, e.east_lon FROM %s c "
            "LEFT JOIN usage u ON u.object_table_name = '%s' AND u.object_auth_name = c.auth_name "
            "AND u.object_code = c.code LEFT JOIN extent e ON e.auth_name = u.extent_auth_name "
            "AND e.code = u.extent_code WHERE c.auth_name = 'EPSG' ORDER BY c.code, u.code" % (table, table))
        for code, south, north, west, east in con.execute(query):
            try:
                code = int(code)
            except ValueError:
                continue
            if code not in rows:
                rows[code] = (south, north, west, east)
    lines = [HEADER]
    features = []
    for code in sorted(rows):
        south, north, west, east = rows[code]
        lines.append(",".join([str(code), number(south), number(north), number(west), number(east)]))
        if None in (south, north, west, east):
            continue

        def box(w, e):
            return [[[w, south], [e, south], [e, north], [w, north], [w, south]]]

        if west > east:
            geometry = {"type": "MultiPolygon", "coordinates": [box(west, 180.0), box(-180.0, east)]}
        else:
            geometry = {"type": "Polygon", "coordinates": box(west, east)}
        features.append({"type": "Feature", "properties": {"EPSG": str(code)}, "geometry": geometry})
    text = "\ufeff" + "\r\n".join(lines) + "\r\n"
    os.makedirs(OUT, exist_ok=True)
    write_zip(os.path.join(OUT, "EPSGBOUNDINGS.zip"), "EPSGBoundings.csv", text.encode("utf-8"))
    collection = {"type": "FeatureCollection", "name": "EPSGPolygons", "features": features}
    write_zip(os.path.join(OUT, "EPSGPOLYGONS.zip"), "EPSGPolygons.geojson",
              json.dumps(collection, separators=(",", ":")).encode("utf-8"))
    meta = dict(con.execute("SELECT key, value FROM metadata"))
    try:
        proj = subprocess.run(["pkg-config", "--modversion", "proj"], capture_output=True, text=True).stdout.strip()
    except OSError:
        proj = ""
    with open(os.path.join(OUT, "EPSG_SOURCE.txt"), "w", newline="\n") as f:
        f.write("Made by scripts/make_epsg_resources.py from %s\n" % db)
        f.write("PROJ %s\n" % (proj or "unknown"))
        f.write("EPSG dataset %s (%s)\n" % (meta.get("EPSG.VERSION", "?"), meta.get("EPSG.DATE", "?")))
        f.write("%d systems, %d areas\n" % (len(rows), len(features)))


if __name__ == "__main__":
    main()
