#!/usr/bin/env python3
"""Checks an AGS 4 data file against the format rules 1 to 10.

Usage: check_ags.py FILE
Prints one line per breach ("rule N: line L: text") and exits 1 when there is any; prints
"ok" and exits 0 otherwise. Every line is also read with python's csv module, whose fields
must equal the checker's own reading.

Rules (as far as they can be checked without the AGS dictionary):
 1  the file holds ASCII characters only
 2  groups of GROUP, HEADING, UNIT, TYPE rows and then DATA rows; every line ends in CR LF;
    groups are separated by one empty line
 3  every row starts with a data descriptor GROUP, HEADING, UNIT, TYPE or DATA
 4  a GROUP row holds the group name only; HEADING, UNIT, TYPE and DATA rows hold the same
    number of fields
 5  every field is enclosed in double quotes; a double quote inside a field is doubled
 6  fields are separated by commas without spaces
 7  each heading stands once in its group
 8  data values have the form of their TYPE (ID not empty, nDP with n decimals, DT in the
    form of its UNIT, ...)
 9  group names are four upper-case letters or digits; headings are upper-case names of at
    most nine characters of the form XXXX_YYYY
10  key fields (LOCA_ID) are not empty; records of a child group name an existing record of
    its parent group LOCA
"""
import csv
import io
import re
import sys

DESCRIPTORS = ("GROUP", "HEADING", "UNIT", "TYPE", "DATA")
GROUPS_WITHOUT_PARENT = {"PROJ", "TRAN", "ABBR", "DICT", "UNIT", "TYPE", "LOCA", "FILE"}


def split_fields(line):
    """The fields of one line by rules 5 and 6; None when the line breaks them."""
    fields = []
    i = 0
    n = len(line)
    while True:
        if i >= n or line[i] != '"':
            return None
        i += 1
        value = []
        while True:
            if i >= n:
                return None
            c = line[i]
            if c == '"':
                if i + 1 < n and line[i + 1] == '"':
                    value.append('"')
                    i += 2
                    continue
                i += 1
                break
            value.append(c)
            i += 1
        fields.append("".join(value))
        if i == n:
            return fields
        if line[i] != ",":
            return None
        i += 1


def check_type(kind, unit, value):
    if value == "":
        return kind != "ID"
    m = re.fullmatch(r"(\d+)DP", kind)
    if m:
        d = int(m.group(1))
        pattern = r"-?\d+" + (r"\.\d{%d}" % d if d else "")
        return re.fullmatch(pattern, value) is not None
    if kind == "DT":
        forms = {"yyyy-mm-dd": r"\d{4}-\d{2}-\d{2}", "yyyy-mm-ddThh:mm": r"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}",
                 "hh:mm": r"\d{2}:\d{2}"}
        return re.fullmatch(forms.get(unit, r".+"), value) is not None
    if kind in ("MC", "DMS", "RL"):
        return True
    if kind == "YN":
        return value in ("Y", "N", "y", "n")
    return True


def check(path):
    raw = open(path, "rb").read()
    faults = []
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError:
        faults.append("rule 1: non-ASCII bytes")
        text = raw.decode("latin-1")
    if text and not text.endswith("\r\n"):
        faults.append("rule 2: the last line does not end in CR LF")
    body = text[:-2] if text.endswith("\r\n") else text
    lines = body.split("\r\n")
    for no, line in enumerate(lines, 1):
        if "\n" in line or "\r" in line:
            faults.append("rule 2: line %d: a line break other than CR LF" % no)
    groups = {}
    order = []
    state = None  # None, or the index of the next header row expected (1..4), or "data"
    current = None
    blank_before = True
    for no, line in enumerate(lines, 1):
        if line == "":
            if state is None and not order:
                faults.append("rule 2: line %d: empty line before the first group" % no)
            if state in (1, 2, 3):
                faults.append("rule 2: line %d: group %s ends before its TYPE row" % (no, current))
            if blank_before and order:
                faults.append("rule 2: line %d: more than one empty line" % no)
            state = None
            blank_before = True
            continue
        fields = split_fields(line)
        parsed = next(csv.reader(io.StringIO(line)))
        if fields is None:
            faults.append("rule 5/6: line %d: fields not quoted and separated as required" % no)
            continue
        if parsed != fields:
            faults.append("rule 5: line %d: the csv reader reads other fields" % no)
        descriptor = fields[0]
        if descriptor not in DESCRIPTORS:
            faults.append("rule 3: line %d: unknown data descriptor %r" % (no, descriptor))
            continue
        if descriptor == "GROUP":
            if state is not None:
                faults.append("rule 2: line %d: group without an empty line before it" % no)
            if not blank_before:
                faults.append("rule 2: line %d: group without an empty line before it" % no)
            if len(fields) != 2:
                faults.append("rule 4: line %d: GROUP row with %d fields" % (no, len(fields)))
                continue
            current = fields[1]
            if not re.fullmatch(r"[A-Z0-9]{4}", current):
                faults.append("rule 9: line %d: group name %r" % (no, current))
            if current in groups:
                faults.append("rule 2: line %d: group %s stands twice" % (no, current))
            groups[current] = {"HEADING": None, "UNIT": None, "TYPE": None, "DATA": []}
            order.append(current)
            state = 1
            blank_before = False
            continue
        blank_before = False
        if current is None or state is None:
            faults.append("rule 2: line %d: row outside a group" % no)
            continue
        g = groups[current]
        expected = {1: "HEADING", 2: "UNIT", 3: "TYPE"}.get(state, "DATA")
        if descriptor != expected:
            faults.append("rule 2: line %d: %s row where %s is expected" % (no, descriptor, expected))
            continue
        if descriptor == "HEADING":
            g["HEADING"] = fields[1:]
            if len(set(fields[1:])) != len(fields) - 1:
                faults.append("rule 7: line %d: a heading stands twice in %s" % (no, current))
            for h in fields[1:]:
                if not re.fullmatch(r"[A-Z0-9]{4}_[A-Z0-9]{1,4}", h):
                    faults.append("rule 9: line %d: heading %r" % (no, h))
            state = 2
            continue
        if len(fields) - 1 != len(g["HEADING"]):
            faults.append("rule 4: line %d: %d fields where HEADING has %d" % (no, len(fields) - 1, len(g["HEADING"])))
            continue
        if descriptor == "UNIT":
            g["UNIT"] = fields[1:]
            state = 3
        elif descriptor == "TYPE":
            g["TYPE"] = fields[1:]
            state = "data"
        else:
            g["DATA"].append((no, fields[1:]))
            for h, kind, unit, value in zip(g["HEADING"], g["TYPE"], g["UNIT"], fields[1:]):
                if not check_type(kind, unit, value):
                    faults.append("rule 8: line %d: %s %r is not of type %s" % (no, h, value, kind))
    if state in (1, 2, 3):
        faults.append("rule 2: group %s ends before its TYPE row" % current)
    if not order:
        faults.append("rule 2: no group")
    locations = set()
    if "LOCA" in groups and groups["LOCA"]["HEADING"] and "LOCA_ID" in groups["LOCA"]["HEADING"]:
        k = groups["LOCA"]["HEADING"].index("LOCA_ID")
        for no, row in groups["LOCA"]["DATA"]:
            if row[k] in locations:
                faults.append("rule 10: line %d: LOCA_ID %r stands twice in LOCA" % (no, row[k]))
            locations.add(row[k])
    for name in order:
        g = groups[name]
        if not g["HEADING"] or "LOCA_ID" not in g["HEADING"]:
            continue
        k = g["HEADING"].index("LOCA_ID")
        for no, row in g["DATA"]:
            if row[k] == "":
                faults.append("rule 10: line %d: empty key LOCA_ID" % no)
            elif name not in GROUPS_WITHOUT_PARENT and row[k] not in locations:
                faults.append("rule 10: line %d: %s names LOCA_ID %r, which LOCA lacks" % (no, name, row[k]))
    return faults


def main():
    faults = check(sys.argv[1])
    for f in faults:
        print(f)
    if faults:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
