#pragma once
// The resources the GIS map model carries: the EPSG area tables and the marker pins.
#include <QByteArray>
#include <QString>

// A resource by name, without regard to case; empty when there is none.
QByteArray GISResourceBytes(const QString& AName);
