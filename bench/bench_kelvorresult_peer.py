#!/usr/bin/python3
"""Reference peer of bench_kelvorresult: reads file names a line from standard input, parses
each result file with xml.etree and counts its elements and attributes; prints the totals."""
import sys
import xml.etree.ElementTree as ET

elements = 0
attributes = 0
for line in sys.stdin:
    name = line.strip()
    if not name:
        continue
    for node in ET.parse(name).getroot().iter():
        elements += 1
        attributes += len(node.attrib)
print(elements, attributes)
