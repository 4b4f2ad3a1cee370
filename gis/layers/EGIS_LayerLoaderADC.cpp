/*
 * Turns a layer's type, file name and parameter text into an opened layer and puts it into the
 * viewer. Web types are first written as a GDAL connection text or service description, Access
 * tables go through their own opener, and other files open as raster or vector. Execute runs
 * PrepareLayer and then Finish, either directly or with the opening on a pool thread and the
 * finish queued to the application's thread. PrepareLayer does not touch the viewer; it hands over
 * through FTatukLayer and FErrorDescription, so it has to be done before Finish starts.
 */
#include "gis/layers/EGIS_LayerLoaderADC.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrl>
#include <QUrlQuery>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "gis/kit/GISKitAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 kNoWebAddress = 20292;  // QX_LayerNoWebAddress
constexpr quint16 kLayerNotCreated = QX_GISLayerNotCreated;

// An EQuarloError may carry several messages, which become one line each; other exceptions give
// their plain text.
QString ErrorLines(const std::exception& e) {
  if (const auto* q = dynamic_cast<const EQuarloError*>(&e)) {
    const QStringList lines = q->Errors();
    return lines.isEmpty() ? q->Message() : lines.join(u'\n');
  }
  return QString::fromLocal8Bit(e.what());
}

bool IsRasterFile(const QString& path) {
  static const QStringList raster{"jpg", "jpeg", "tif", "tiff", "ecw", "grd", "img", "png", "asc", "dng", "jp2"};
  return raster.contains(QFileInfo(path).suffix().toLower());
}

// A zipped document (a shape file with its companions) is read inside its archive.
QString ReadablePath(const QString& path) {
  // Judged by the first four bytes, the signature of a zip entry, and not by the suffix. A file
  // that cannot be opened keeps its plain path, so the failure shows up when the layer is opened.
  // The braces mark where the archive's name ends, whatever its extension.
  QFile f(path);
  if (f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4)) return QStringLiteral("/vsizip/{") + path + u'}';
  return path;
}

// Throws unless the text is a valid http or https address with a host, which keeps local paths and
// other schemes out of the texts handed to GDAL.
QUrl CheckedWebUrl(const QString& AText) {
  const QUrl url(AText.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
    throw EQuarloError::CreateResFmt(kNoWebAddress, {AText});
  return url;
}

// The address of a WMS document: an "URL=" line of an Internet shortcut, or its first line.
QString UrlOfDocument(const QString& AFileName) {
  QFile f(AFileName);
  if (!f.open(QIODevice::ReadOnly)) throw EQuarloError::CreateResFmt(1632, {AFileName});
  // Reads no more than the first 64 KiB, however large the document is.
  const QString text = QString::fromUtf8(f.read(64 * 1024));
  QString first;
  for (const QString& raw : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    const QString line = raw.trimmed();
    // An "URL=" line wins even after other lines; the first line that is no "[section]" heading
    // serves when there is none. Both may be empty, which CheckedWebUrl then refuses.
    if (line.startsWith(QStringLiteral("URL="), Qt::CaseInsensitive)) return line.mid(4);
    if (first.isEmpty() && !line.startsWith(u'[')) first = line;
  }
  return first;
}

// 17 significant digits bring a double back unchanged when the text is read again.
QString Number(double v) { return QString::number(v, 'g', 17); }

// The extent a WMS request is made for: the XMIN..YMAX parameters, else the whole world of
// the web-mercator and geographic systems.
QString WMSBoundingBox(const QString& params, qint32 epsg) {
  const double x0 = TextToFloatOrNaN(TEGISLoaderADC::ParamValue(params, QStringLiteral("XMIN")));
  const double y0 = TextToFloatOrNaN(TEGISLoaderADC::ParamValue(params, QStringLiteral("YMIN")));
  const double x1 = TextToFloatOrNaN(TEGISLoaderADC::ParamValue(params, QStringLiteral("XMAX")));
  const double y1 = TextToFloatOrNaN(TEGISLoaderADC::ParamValue(params, QStringLiteral("YMAX")));
  // A missing number is NaN and makes the comparison false, so an incomplete or reversed rectangle
  // falls through to the whole world below.
  if (x1 > x0 && y1 > y0) return QStringList{Number(x0), Number(y0), Number(x1), Number(y1)}.join(u',');
  // These codes count in metres, so their world is a square of about 20,037,508 to each side;
  // other codes get degrees.
  if (epsg == 3857 || epsg == 3785 || epsg == 900913) return QStringLiteral("-20037508.34,-20037508.34,20037508.34,20037508.34");
  return QStringLiteral("-180,-90,180,90");
}

QString XmlText(const QString& s) { return s.toHtmlEscaped(); }

// A tile service: the configuration's "Url1" (or "Url") with "{z}", "{x}", "{y}" (or
// "{level}", "{col}", "{row}"); without them "{z}/{x}/{y}.<Format>" is appended. Tiles of
// the web-mercator grid, rows counted from the top unless "YOrigin=bottom"; "MaxLevel" the
// deepest zoom level (19 unless given).
QString TileServiceDescription(const QString& params) {
  QString url = TEGISLoaderADC::ParamValue(params, QStringLiteral("Url1"));
  if (url.isEmpty()) url = TEGISLoaderADC::ParamValue(params, QStringLiteral("Url"));
  QString format = TEGISLoaderADC::ParamValue(params, QStringLiteral("Format"));
  if (format.isEmpty()) format = QStringLiteral("png");
  static const QRegularExpression plainFormat(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
  // The format becomes part of the address. A value such as "image/png" fails the pattern because
  // of its slash and is replaced by "png".
  if (!plainFormat.match(format).hasMatch()) format = QStringLiteral("png");
  QString pattern = url.trimmed();
  // Brings both spellings to one, so the steps below need to know just "{z}", "{x}" and "{y}".
  pattern.replace(QStringLiteral("{level}"), QStringLiteral("{z}"), Qt::CaseInsensitive)
      .replace(QStringLiteral("{col}"), QStringLiteral("{x}"), Qt::CaseInsensitive)
      .replace(QStringLiteral("{row}"), QStringLiteral("{y}"), Qt::CaseInsensitive);
  if (!pattern.contains(QStringLiteral("{z}"))) {
    if (!pattern.endsWith(u'/')) pattern += u'/';
    pattern += QStringLiteral("{z}/{x}/{y}.") + format;
  }
  // The address without its placeholders must be a web address.
  QString probe = pattern;
  // Braces are not valid in a strict address, so zeros stand in for the placeholders during the
  // check. The result is not kept; the call matters for its throw.
  probe.replace(QStringLiteral("{z}"), QStringLiteral("0")).replace(QStringLiteral("{x}"), QStringLiteral("0"))
      .replace(QStringLiteral("{y}"), QStringLiteral("0"));
  CheckedWebUrl(probe);
  // GDAL's tile service expects its placeholders as "${z}", "${x}" and "${y}". This comes after
  // the check, which works on the plain form.
  pattern.replace(QStringLiteral("{z}"), QStringLiteral("${z}")).replace(QStringLiteral("{x}"), QStringLiteral("${x}"))
      .replace(QStringLiteral("{y}"), QStringLiteral("${y}"));
  bool ok = false;
  qint32 level = TEGISLoaderADC::ParamValue(params, QStringLiteral("MaxLevel")).toInt(&ok);
  // A level out of range becomes 19 and is not clamped: 25 gives 19, not 22. With 256-pixel tiles,
  // level 22 makes a raster 2^30 pixels wide, the widest power of two that a signed 32-bit size
  // holds.
  if (!ok || level < 0 || level > 22) level = 19;
  const bool bottom = TEGISLoaderADC::ParamValue(params, QStringLiteral("YOrigin")).compare(u"bottom", Qt::CaseInsensitive) == 0;
  return QStringLiteral(
             "<GDAL_WMS><Service name=\"TMS\"><ServerUrl>%1</ServerUrl></Service>"
             "<DataWindow><UpperLeftX>-20037508.34</UpperLeftX><UpperLeftY>20037508.34</UpperLeftY>"
             "<LowerRightX>20037508.34</LowerRightX><LowerRightY>-20037508.34</LowerRightY>"
             "<TileLevel>%2</TileLevel><TileCountX>1</TileCountX><TileCountY>1</TileCountY>"
             "<YOrigin>%3</YOrigin></DataWindow><Projection>EPSG:3857</Projection>"
             "<BlockSizeX>256</BlockSizeX><BlockSizeY>256</BlockSizeY><BandsCount>4</BandsCount>"
             "<ZeroBlockHttpCodes>204,404</ZeroBlockHttpCodes><Timeout>30</Timeout></GDAL_WMS>")
      .arg(XmlText(pattern))
      .arg(level)
      .arg(bottom ? QStringLiteral("bottom") : QStringLiteral("top"));
}

}  // namespace

// Reads lines of the form "name=value", ignoring the case of the name; the first match wins. Only
// the first "=" separates, so "ADO=Data Source=x.mdb" yields "Data Source=x.mdb". An absent name
// and an empty value both return empty text.
QString TEGISLoaderADC::ParamValue(const QString& AParams, const QString& AName) {
  for (const QString& raw : AParams.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    const qsizetype eq = raw.indexOf(u'=');
    if (eq > 0 && raw.left(eq).trimmed().compare(AName, Qt::CaseInsensitive) == 0) return raw.mid(eq + 1).trimmed();
  }
  return {};
}

// Builds the text that TGISLayerWeb::Open receives, without contacting the service. It throws when
// the address is not a web address.
QString TEGISLoaderADC::WebServiceDescription(TEGISLayerType AType, const QString& ASpecialParams,
                                              const QString& AFileName) {
  switch (AType) {
    case lt_WMS: {
      QString address, layer, epsgText;
      if (!AFileName.isEmpty()) {
        address = UrlOfDocument(AFileName);
        // With a document, the whole parameter text is the layer name and the address comes from
        // the file. The code then stays at 3857, since no EPSG is read.
        layer = ASpecialParams.trimmed();
      } else {
        address = ParamValue(ASpecialParams, QStringLiteral("Path"));
        layer = ParamValue(ASpecialParams, QStringLiteral("Layer"));
        epsgText = ParamValue(ASpecialParams, QStringLiteral("EPSG"));
      }
      QUrl url = CheckedWebUrl(address);
      const qint32 epsg = epsgText.isEmpty() ? 3857 : epsgText.toInt();
      QString format = ParamValue(ASpecialParams, QStringLiteral("Format"));
      if (format.isEmpty()) format = QStringLiteral("image/png");
      QUrlQuery query(url);
      // An address that already holds such a key would otherwise send it twice. Its other items
      // stay in the request.
      for (const QString& key : {QStringLiteral("SERVICE"), QStringLiteral("VERSION"), QStringLiteral("REQUEST"),
                                 QStringLiteral("LAYERS"), QStringLiteral("SRS"), QStringLiteral("FORMAT"),
                                 QStringLiteral("BBOX"), QStringLiteral("STYLES")})
        query.removeAllQueryItems(key);
      query.addQueryItem(QStringLiteral("SERVICE"), QStringLiteral("WMS"));
      query.addQueryItem(QStringLiteral("VERSION"), QStringLiteral("1.1.1"));
      query.addQueryItem(QStringLiteral("REQUEST"), QStringLiteral("GetMap"));
      // Encoded beforehand, because the query keeps its separators as they are: "roads&rivers" has
      // to go in as "roads%26rivers" to remain one value.
      query.addQueryItem(QStringLiteral("LAYERS"), QString::fromLatin1(QUrl::toPercentEncoding(layer)));
      query.addQueryItem(QStringLiteral("STYLES"), QString());
      query.addQueryItem(QStringLiteral("SRS"), QStringLiteral("EPSG:%1").arg(epsg));
      query.addQueryItem(QStringLiteral("FORMAT"), QString::fromLatin1(QUrl::toPercentEncoding(format)));
      query.addQueryItem(QStringLiteral("BBOX"), WMSBoundingBox(ASpecialParams, epsg));
      url.setQuery(query);
      return QStringLiteral("WMS:") + url.toString(QUrl::FullyEncoded);
    }
    case lt_WMTS: {
      const QUrl url = CheckedWebUrl(ParamValue(ASpecialParams, QStringLiteral("Path")));
      // The connection text separates its options by ","; values that hold one are cut there.
      auto option = [](const QString& v) { return v.section(u',', 0, 0).trimmed(); };
      QString text = QStringLiteral("WMTS:") + url.toString(QUrl::FullyEncoded).remove(u',');
      const QString layerValue = ParamValue(ASpecialParams, QStringLiteral("Layer"));
      // The layer is the part before the first ";" (none without one).
      const QString layer = layerValue.contains(u';') ? layerValue.section(u';', 0, 0) : QString();
      // "roads;default" gives ",layer=roads", while "roads" alone adds no layer option.
      if (!option(layer).isEmpty()) text += QStringLiteral(",layer=") + option(layer);
      const QString matrixSet = option(ParamValue(ASpecialParams, QStringLiteral("TileMatrixSet")));
      if (!matrixSet.isEmpty()) text += QStringLiteral(",tilematrixset=") + matrixSet;
      return text;
    }
    case lt_TMS:
      return TileServiceDescription(ASpecialParams);
    default:
      return {};
  }
}

// Opens the layer for LayerType and may run on a pool thread. Failures are kept as text and not
// thrown, because an exception must not leave a pool task.
void TEGISLoaderADC::PrepareLayer() {
  // Clears what an earlier run left, so that the outcome belongs to this one.
  FErrorDescription.clear();
  FTatukLayer.reset();
  try {
    if (LayerType == lt_WMS || LayerType == lt_WMTS || LayerType == lt_TMS) {
      FTatukLayer = TGISLayerWeb::Open(WebServiceDescription(LayerType, SpecialParamString, FileName), DisplayName);
    } else if (LayerType == lt_MDB) {
      // A table of an Access file: the table is LAYER, the file the data source of the ADO
      // connection text.
      const QString table = ParamValue(SpecialParamString, QStringLiteral("LAYER"));
      QString file;
      // For "Provider=p;Data Source=x.mdb" the second part names the file. If several parts do,
      // the last one counts.
      for (const QString& part : ParamValue(SpecialParamString, QStringLiteral("ADO")).split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0 && part.left(eq).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
          file = part.mid(eq + 1).trimmed();
      }
      if (table.isEmpty() || file.isEmpty()) throw EQuarloError::CreateResFmt(kLayerNotCreated, {DisplayName});
      FTatukLayer = GISOpenAccessLayer(file, table, DisplayName);
    } else if (LayerType == lt_MIF || LayerType == lt_KML) {
      // Refused with the type's short text, or with its number when that text is empty. The test
      // has to stand before the general file branch to take effect.
      throw EQuarloError::CreateResFmt(20290, {EGISLayerTypeShortText(LayerType).isEmpty()
                                                    ? QString::number(int(LayerType))
                                                    : EGISLayerTypeShortText(LayerType)});
    } else if (IsEGISFileLayerType(LayerType)) {
      if (FileName.isEmpty()) throw EQuarloError::CreateResFmt(kLayerNotCreated, {DisplayName});
      const QString path = ReadablePath(FileName);
      // Tests the suffix of FileName, since an archive path ends in "}" and would not show one.
      if (IsRasterFile(FileName))
        FTatukLayer = TGISLayerPixel::Open(path, DisplayName);
      else
        FTatukLayer = TGISLayerVector::Open(path, DisplayName);
      // Puts the plain file name in place of the archive path that may have been used for opening.
      FTatukLayer->Path = FileName;
    }
    // A PNG takes its place on the map from the parameters; without parameter text it keeps the
    // extent it was opened with.
    if (FTatukLayer && LayerType == lt_PNG && !SpecialParamString.isEmpty()) {
      FTatukLayer->Extent = {TextToFloatOrNaN(ParamValue(SpecialParamString, QStringLiteral("XMIN"))),
                             TextToFloatOrNaN(ParamValue(SpecialParamString, QStringLiteral("YMIN"))),
                             TextToFloatOrNaN(ParamValue(SpecialParamString, QStringLiteral("XMAX"))),
                             TextToFloatOrNaN(ParamValue(SpecialParamString, QStringLiteral("YMAX")))};
    }
    if (FTatukLayer) {
      FTatukLayer->Caption = DisplayName;
      if (!LayerName.isEmpty()) FTatukLayer->Name = LayerName;
    }
  } catch (const std::exception& e) {
    // A layer that failed halfway is dropped, so DoAddToGISView finds nothing to add and leaves
    // the error text alone.
    FTatukLayer.reset();
    FErrorDescription = ErrorLines(e);
  }
}

void TEGISLoaderADC::DoAddToGISView() {
  if (!FTatukLayer || !FGISView) return;
  try {
    // A layer already in the view under this name stays there, and the loaded one is not added.
    if (!FGISView->Get(FTatukLayer->Name)) FGISView->Add(FTatukLayer);
  } catch (const std::exception& e) {
    FErrorDescription = ErrorLines(e);
  }
}

void TEGISLoaderADC::RemoveLayer() {
  // Compares the layer itself and not just its name, so another layer that holds the same name is
  // left in the view.
  if (FTatukLayer && FGISView && FGISView->Get(FTatukLayer->Name) == FTatukLayer) FGISView->Delete(FTatukLayer->Name);
  FTatukLayer.reset();
}

// The common end of both ways of loading. OnLoaded is also called after a failed load, so its
// receiver cannot assume that there is a layer. A cancelled loader neither touches the view nor
// calls back.
void TEGISLoaderADC::Finish() {
  if (FCancelled) return;
  DoAddToGISView();
  if (OnLoaded) OnLoaded(this);
}

void TEGISLoaderADC::Execute() {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object there is nothing to queue the finish to, so the load then also
  // runs to its end before Execute returns.
  if (LoadMode == UseCompleteLoading || !app) {
    PrepareLayer();
    Finish();
    return;
  }
  // Keeps the loader alive until the queued finish has run, even if its owner lets go earlier. The
  // loader must be held by a shared_ptr here, otherwise shared_from_this throws.
  std::shared_ptr<TEGISLoaderADC> self = shared_from_this();
  QThreadPool::globalInstance()->start([self, app] {
    // Skips the opening if the loader was cancelled while waiting for a thread; a cancel during
    // the opening is caught by Finish.
    if (!self->FCancelled) self->PrepareLayer();
    // Queued to the application's thread, so the view and OnLoaded are not used from the pool
    // thread, and only after PrepareLayer has returned.
    QMetaObject::invokeMethod(app, [self] { self->Finish(); }, Qt::QueuedConnection);
  });
}
