#!/usr/bin/python3
"""Reference peer of bench_kelvorresult: reads file names a line from standard input, parses
each result file with xml.etree and counts its elements and attributes; prints the totals.

With --values it prints instead, file by file, what an import of the file holds as the
benchmark's check compares it: the analysis, ground-model and foundation results' names,
the data sets' series paired with their independent series, the data points' values."""
import sys
import xml.etree.ElementTree as ET


def number(text):
    return '%.6f' % float(text)


def values(root):
    lines = []
    analysis = root.find('Analysis')
    kind = ''
    for p in analysis.findall('parameter'):
        if p.get('name', '').lower() == 'analysistype':
            kind = p.get('value', '')
    messages = root.find('Messages')
    message = messages.find('Message').text if messages is not None and messages.find('Message') is not None else ''
    name = analysis.get('name') or kind
    lines.append('analysis %s|%s|%s|%s kernel %s %s message %s' % (
        name, analysis.get('variation', ''), analysis.get('full-name', ''), analysis.get('tree-name') or name,
        root.get('kernel-name', ''), root.get('kernel-version', ''), message or ''))
    ground = root.find('GroundmassModel')
    if ground is not None:
        units = []
        for unit in ground:
            if unit.attrib:
                continue
            kind, bottom = '', ''
            for item in unit:
                name = item.get('name', '').lower()
                if name == 'groundtype':
                    kind = item.get('value', '')
                elif name == 'zbot':
                    bottom = number(item.get('value'))
            units.append('%s at %s' % (kind, bottom))
        lines.append('ground %s|%s units %s' % (ground.get('name') or 'Ground model', ground.get('variation', ''), ', '.join(units)))
    action = root.find('Action')
    if action is not None:
        lines.append('foundation %s|%s' % (action.get('name') or 'Foundation', action.get('variation', '')))
    series = {}
    data_set = root.find('DataSet')
    for s in (data_set.findall('parameterSeries') if data_set is not None else []):
        series[s.get('name', '').lower()] = s
    for s in (data_set.findall('parameterSeries') if data_set is not None else []):
        independent = series.get(s.get('independent-parameter-series', '').lower())
        if independent is None:
            continue
        depths = [t.strip() for t in independent.text.split(',')]
        numbers = [t.strip() for t in s.text.split(',')]
        rows = ['%s %s' % (number(d), number(v)) for d, v in zip(depths, numbers)]
        unit = s.get('unit', '')
        lines.append('sequence %s%s: %s' % (s.get('name', ''), ' [%s]' % unit if unit else '', '; '.join(rows)))
    containers = root.find('DataPointContainers')
    for container in (containers.findall('DataPointContainer') if containers is not None else []):
        points = container.find('DataPoints')
        for point in (points.findall('DataPoint') if points is not None else []):
            lines.append('point %s: %s' % (container.get('name', ''), ', '.join(
                '%s=%s' % (v.get('name', ''), v.text or '') for v in point if v.attrib)))
    return lines


show_values = '--values' in sys.argv[1:]
elements = 0
attributes = 0
for line in sys.stdin:
    name = line.strip()
    if not name:
        continue
    root = ET.parse(name).getroot()
    if show_values:
        for text in values(root):
            print(text)
        continue
    for node in root.iter():
        elements += 1
        attributes += len(node.attrib)
if not show_values:
    print(elements, attributes)
