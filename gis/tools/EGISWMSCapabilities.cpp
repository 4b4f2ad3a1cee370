#include "gis/tools/EGISWMSCapabilities.h"

#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include "base/EXT_EXC.h"
#include "config/Quarlo_HTTPHelper.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_DocumentItem.h"

namespace {

[[noreturn]] void Refuse(const QString& ACause) {
  // The message names the fault; the detail line gives the cause.
  EQuarloError e = EQuarloError::CreateRes(31083);  // "The capabilities of the web map service could not be read."
  e.AddError(ACause);
  throw e;
}

// The same with a cause of the message tables.
[[noreturn]] void Refuse(quint16 ACause) { Refuse(ResStr(ACause)); }

QString BoundedText(QXmlStreamReader& AReader) {
  const QString text = AReader.readElementText(QXmlStreamReader::SkipChildElements).simplified();
  if (AReader.hasError()) Refuse(AReader.errorString());
  if (text.size() > WMSCapabilitiesMaxText) Refuse(31086);
  return text;
}

// One <Layer>: its own name and title, then its sub-layers, each in document order; the
// reader stands on the layer's start element and ends on its end element.
void ReadLayer(QXmlStreamReader& AReader, int ADepth, QList<TWMSSubLayer>& AList) {
  if (ADepth > WMSCapabilitiesMaxDepth) Refuse(31087);
  const qsizetype at = AList.size();
  QString name, title;
  bool listed = false;
  const auto listOwn = [&] {
    if (listed || name.isEmpty()) return;
    if (AList.size() >= WMSCapabilitiesMaxLayers) Refuse(31088);
    AList.insert(at, {title.isEmpty() ? name : title, name});
    listed = true;
  };
  while (AReader.readNextStartElement()) {
    const QStringView element = AReader.name();
    if (element == QLatin1String("Name") && name.isEmpty()) name = BoundedText(AReader);
    else if (element == QLatin1String("Title") && title.isEmpty()) title = BoundedText(AReader);
    else if (element == QLatin1String("Layer")) {
      listOwn();
      ReadLayer(AReader, ADepth + 1, AList);
    } else {
      AReader.skipCurrentElement();
    }
    if (AReader.hasError()) Refuse(AReader.errorString());
  }
  if (AReader.hasError()) Refuse(AReader.errorString());
  // A name after the sub-layers still puts the layer before them.
  listOwn();
}

}  // namespace

QList<TWMSSubLayer> ParseWMSCapabilities(const QByteArray& ADocument) {
  if (ADocument.size() > WMSCapabilitiesMaxBytes) Refuse(31089);
  QXmlStreamReader reader(ADocument);
  reader.setEntityExpansionLimit(1024);
  if (!reader.readNextStartElement()) Refuse(reader.hasError() ? reader.errorString() : ResStr(31090));
  const QStringView root = reader.name();
  if (root != QLatin1String("WMS_Capabilities") && root != QLatin1String("WMT_MS_Capabilities"))
    Refuse(31091);
  QList<TWMSSubLayer> layers;
  bool capability = false;
  // The depth of the walk below the root is bounded by the reader's own stack of open
  // elements: only Capability and Layer are entered, everything else is skipped.
  while (reader.readNextStartElement()) {
    if (reader.name() != QLatin1String("Capability")) {
      reader.skipCurrentElement();
      if (reader.hasError()) Refuse(reader.errorString());
      continue;
    }
    capability = true;
    while (reader.readNextStartElement()) {
      if (reader.name() == QLatin1String("Layer")) ReadLayer(reader, 1, layers);
      else reader.skipCurrentElement();
      if (reader.hasError()) Refuse(reader.errorString());
    }
  }
  if (reader.hasError()) Refuse(reader.errorString());
  // Whatever follows the root element must still be well formed.
  while (!reader.atEnd()) reader.readNext();
  if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) Refuse(reader.errorString());
  if (!capability) Refuse(31092);
  return layers;
}

QString WMSCapabilitiesURL(const QString& AServiceURL) {
  const QString address = AServiceURL.trimmed();
  if (!TQuarloHTTPHelper::FetchableURL(address)) return {};
  QUrl url(address);
  QUrlQuery query(url);
  bool service = false, request = false;
  for (const auto& item : query.queryItems()) {
    if (item.first.compare(QLatin1String("SERVICE"), Qt::CaseInsensitive) == 0) service = true;
    if (item.first.compare(QLatin1String("REQUEST"), Qt::CaseInsensitive) == 0) request = true;
  }
  if (!service) query.addQueryItem(QStringLiteral("SERVICE"), QStringLiteral("WMS"));
  if (!request) query.addQueryItem(QStringLiteral("REQUEST"), QStringLiteral("GetCapabilities"));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

bool GetWMSLayerInfo(TGClass_DocumentItem* ADoc, TGE_CustomListViewHandler* AListView) {
  if (!ADoc || !AListView) return false;
  const QString url = WMSCapabilitiesURL(ADoc->ADC_FILE());
  if (url.isEmpty()) Refuse(31085);
  TQuarloHTTPHelper http;
  http.SetMaxDownloadSize(WMSCapabilitiesMaxBytes);
  http.SetTransferTimeout(30000);
  QString failure;
  http.OnError = [&](const QString& AMessage) { failure = AMessage; };
  QByteArray document;
  if (!http.GetBytes(url, document)) Refuse(failure.isEmpty() ? url : failure);
  const QList<TWMSSubLayer> layers = ParseWMSCapabilities(document);
  AListView->BeginUpdate();
  struct TEnd {
    TGE_CustomListViewHandler* List;
    ~TEnd() { List->EndUpdate(); }
  } end{AListView};
  for (const TWMSSubLayer& layer : layers) {
    void* item = AListView->Add(ADoc, -1, layer.Caption, layer.Name, -1);
    AListView->AddSubItems(item, layer.Name, QString());
  }
  return !layers.isEmpty();
}
