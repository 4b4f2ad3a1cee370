#pragma once
// What the format library's own tool reads of a vector file: the first layer's object
// count, geometry type, field names and coordinate system, from "ogrinfo -so -al" (the
// installed tool has no JSON form of its summary). The independent check of written files.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "tests/gis/GISFixtures.h"

struct TGISToolInfo {
  qint64 Count = -1;
  QString Geometry;  // "Point", "Multi Line String", "Unknown (any)" ...
  QStringList Fields;
  qint32 EPSG = 0;  // the code of the layer's system, 0 for none
};

inline TGISToolInfo GISToolInfo(const QString& Path) {
  TGISToolInfo info;
  const QString text = QString::fromUtf8(RunGISTool(QStringLiteral("ogrinfo"), {"-ro", "-so", "-al", Path}));
  const QStringList lines = text.split(u'\n');
  static const QRegularExpression field(QStringLiteral("^([^ :]+): (String|Integer|Integer64|Real|Date|DateTime|Time)"));
  bool inSRS = false;
  QString srs;
  for (const QString& line : lines) {
    if (line.startsWith(u"Geometry: ")) info.Geometry = line.mid(10).trimmed();
    else if (line.startsWith(u"Feature Count: ")) info.Count = line.mid(15).trimmed().toLongLong();
    else if (line.startsWith(u"Layer SRS WKT:")) inSRS = true;
    else if (line.startsWith(u"Data axis to CRS axis mapping")) inSRS = false;
    else if (inSRS) srs += line;
    else if (const QRegularExpressionMatch m = field.match(line); m.hasMatch()) info.Fields.append(m.captured(1));
  }
  // The system's own identifier is the last one of its description.
  static const QRegularExpression id(QStringLiteral("ID\\[\"EPSG\",(\\d+)\\]"));
  QRegularExpressionMatchIterator it = id.globalMatch(srs);
  while (it.hasNext()) info.EPSG = it.next().captured(1).toInt();
  return info;
}
