/*
 * Supplies the stream identity of map geometries and builds the layer definition for OpenStreetMap
 * tiles. InitOSMDefaults fills a service configuration from GetTMSConfigString, which in turn
 * takes the tile address from OSMTileServerAddress. The definition is stored as finished text, so
 * a changed address setting takes effect only when the defaults are set again.
 */
#include "graphics/pages/TG_EGIS_Geometry.h"

#include <QUrl>

#include "base/EXT_INIT.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kMsgOSMTiles = 8570;  // "OpenStreetMaps Tiles"
const QString kOSMTilesName = QStringLiteral("OpenStreetMaps Tiles");
}  // namespace

// --- geometry ------------------------------------------------------------------------------

TSTMIdf TGClass_EGIS_Geometry::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-QuarloEmbeddedGISGeometry");
}

// --- tile service --------------------------------------------------------------------------

const QString TGClass_EGIS_TMSConfig::DefaultOSMTileServer = QStringLiteral("https://tile.openstreetmap.org/osm/");

QString TGClass_EGIS_TMSConfig::OSMTileServerAddress() {
  const QString value =
      RegReadString(QStringLiteral("ChildWindows\\EGIS"), QStringLiteral("TMS"), QStringLiteral("OSMTileServer"), QString());
  // The address becomes one line of the layer definition: a line break or blank in it would
  // add or change lines, so only a plain HTTPS address is taken.
  for (const QChar c : value)
    if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c.category() == QChar::Separator_Line ||
        c.category() == QChar::Separator_Paragraph)
      return DefaultOSMTileServer;
  const QUrl url(value, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty() ||
      !url.path().endsWith(QStringLiteral("/osm/")) || url.hasQuery() || url.hasFragment())
    return DefaultOSMTileServer;
  return value;
}

QString TGClass_EGIS_TMSConfig::GetTMSConfigString() {
  const QString crlf = QStringLiteral("\r\n");
  // Each value is inserted as it stands, without escaping, so the line structure relies on the
  // check in OSMTileServerAddress.
  return QStringLiteral("[TatukGIS Layer]") + crlf + QStringLiteral("Storage=WEBTILES") + crlf +
         QStringLiteral("Type=TMS") + crlf + QStringLiteral("Name=") + kOSMTilesName + crlf +
         QStringLiteral("Caption=") + kOSMTilesName + crlf + QStringLiteral("Url1=") + OSMTileServerAddress() + crlf +
         QStringLiteral("Format=png") + crlf;
}

void TGClass_EGIS_TMSConfig::InitOSMDefaults() {
  SetServiceName(ResStr(kMsgOSMTiles));
  SetServiceDescription(kOSMTilesName);
  SetServiceConfigString(GetTMSConfigString());
}
