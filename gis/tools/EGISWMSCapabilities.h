#pragma once
// The sub-layers a web map service offers, read from its capabilities document: every layer
// with a name, at any depth, in document order, its title as the caption (the name when it
// has none). The document is outside input: it is read with bounds on its size, its depth,
// the number of layers and the length of a name or title, and anything that is no
// capabilities document or breaks a bound raises EQuarloError before a list is handed out.
#include <QByteArray>
#include <QList>
#include <QString>

class TGClass_DocumentItem;
class TGE_CustomListViewHandler;

struct TWMSSubLayer {
  QString Caption;
  QString Name;
  bool operator==(const TWMSSubLayer&) const = default;
};

inline constexpr qint64 WMSCapabilitiesMaxBytes = 8LL * 1024 * 1024;
inline constexpr int WMSCapabilitiesMaxDepth = 64;       // nested elements
inline constexpr int WMSCapabilitiesMaxLayers = 10000;   // named layers listed
inline constexpr int WMSCapabilitiesMaxText = 1024;      // characters of a name or title

QList<TWMSSubLayer> ParseWMSCapabilities(const QByteArray& ADocument);

// The capabilities address of a service address: SERVICE=WMS and REQUEST=GetCapabilities
// added unless the address names them; empty for an address that is no http or https one.
QString WMSCapabilitiesURL(const QString& AServiceURL);

// One list item per sub-layer of the service the document item's file (ADC_FILE) names:
// caption the sub-layer's caption, first sub-item its name, the document item as the item's
// data. Nothing without a document item or a list. True when sub-layers were listed; a
// service that cannot be reached or answers no capabilities document raises EQuarloError
// and adds nothing.
bool GetWMSLayerInfo(TGClass_DocumentItem* ADoc, TGE_CustomListViewHandler* AListView);
