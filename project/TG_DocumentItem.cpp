/*
 * Derives the names, sizes, dates and icons of a document from its type code and its file field,
 * packs and unpacks its raw bytes, and draws its prepared form. An item without a file name whose
 * type is not URL, NULL or ADCL counts as stored in the database, and many answers branch on that
 * first. Raw content lives in ADC_DATA, while the displayable form is set through the SetPrepared
 * methods and drawn by StrBlt, which switches on FPreparedKind. For maps, the print information
 * picks a display extent, fits it into a page rectangle with RecalcMapLayoutRect, and then places
 * the scale bar and legend relative to that rectangle.
 */
#include "project/TG_DocumentItem.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Shell.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.Zip.h"
#include "base/SysFormat.h"
#include "graphics/primitives/TG_Picture.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "tables/TG_Record.h"

namespace {

// The order is part of the result: ADCPictureFormat returns the position plus one, so inserting or
// moving an entry changes the format numbers.
const QStringList kPictureTypes{QStringLiteral("JPEG"), QStringLiteral("JPG"), QStringLiteral("BMP"),
                                QStringLiteral("PNG"),  QStringLiteral("TIFF"), QStringLiteral("ICO"),
                                QStringLiteral("PCX"),  QStringLiteral("TIF")};

bool OneOf(const QString& AType, std::initializer_list<const char*> ATypes) {
  for (const char* t : ATypes)
    if (SameText(AType, QString::fromLatin1(t))) return true;
  return false;
}

// EMF is tested apart because it is not in kPictureTypes, so ADCPictureFormat gives 0 for it.
bool IsPictureOrEMF(const QString& AType) { return ADCPictureFormat(AType) != 0 || SameText(AType, u"EMF"); }

}  // namespace

bool IsADCPseudoType(const QString& AType) { return OneOf(AType, {"URL", "NULL", "ADCL"}); }

bool IsADCGISDataType(const QString& AType) {
  return OneOf(AType, {"SHP", "DXF", "GRD", "ECW", "IMG", "CSV", "MIF", "KML", "GML", "GeoJSON"});
}

bool IsADCViewableType(const QString& AType) {
  return IsPictureOrEMF(AType) || OneOf(AType, {"QLO", "QGF", "QLL", "RTF", "QGM"});
}

// Positions are shifted by one to keep 0 free for "not a picture": BMP at index 2 gives 3.
int ADCPictureFormat(const QString& AType) {
  for (int i = 0; i < kPictureTypes.size(); ++i)
    if (SameText(AType, kPictureTypes[i])) return i + 1;
  return 0;
}

// --- the map print information

qint32 TADC_EGISMapInfo::ScalebarX1Pos() const {
  // The layout's positions are offsets from the map rectangle, so the rectangle's corner is added.
  // MapLayoutRect must be up to date first. Without a layout the answer is plain 0, not the
  // corner.
  return FEGIS_MapLayout ? FEGIS_MapLayout->GetScalebarX1Pos() + MapLayoutRect.left() : 0;
}
qint32 TADC_EGISMapInfo::ScalebarY1Pos() const {
  return FEGIS_MapLayout ? FEGIS_MapLayout->GetScalebarY1Pos() + MapLayoutRect.top() : 0;
}
qint32 TADC_EGISMapInfo::LegendXPos() const {
  return FEGIS_MapLayout ? FEGIS_MapLayout->GetLegendXPos() + MapLayoutRect.left() : 0;
}
qint32 TADC_EGISMapInfo::LegendYPos() const {
  return FEGIS_MapLayout ? FEGIS_MapLayout->GetLegendYPos() + MapLayoutRect.top() : 0;
}
// The width is a percentage of the map rectangle. QRect::right() is the last pixel inside, hence
// the + 1: with left 10 and right 109 the map is 100 wide, and 25 percent gives 25.
qint32 TADC_EGISMapInfo::ScalebarWidth() const {
  if (!FEGIS_MapLayout) return 0;
  // Right - Left of the device rectangle.
  return qint32(Round(FEGIS_MapLayout->GetScalebarWidthPercent() / 100.0 * (MapLayoutRect.right() + 1 - MapLayoutRect.left())));
}

// The switch alone is not enough: an extent that is empty or reversed on either axis is refused,
// and DisplayExtent goes on to its next choice.
bool TADC_EGISMapInfo::HasUserExtent() const {
  const TGIS_Extent e = UserExtent();
  return UseUserExtent() && e.XMin < e.XMax && e.YMin < e.YMax;
}
bool TADC_EGISMapInfo::HasUserCenter() const {
  const TGIS_Extent e = UserCenter();
  return UseUserCenter() && e.XMin < e.XMax && e.YMin < e.YMax;
}
// Cuts a positive lower limit down to a multiple of the step: 2345 with step 1000 becomes 2000.
// The test for step > 0 also keeps the division from a zero step.
double TADC_EGISMapInfo::CheckRoundExtentMin(double V) const {
  const double step = RoundStep();
  if (RoundMapLimits() && step > 0) return std::trunc(V / step) * step;
  return V;
}
// Raises a positive whole upper limit to the next multiple. Taking 1 off first leaves an exact
// multiple alone: with step 1000, 2345 gives 2000 + 1000 = 3000, but 2000 gives 1000 + 1000 =
// 2000.
double TADC_EGISMapInfo::CheckRoundExtentMax(double V) const {
  const double step = RoundStep();
  if (RoundMapLimits() && step > 0) return std::trunc((V - 1) / step) * step + step;
  return V;
}
// A valid user extent wins over a valid user centre, and the map's own print extent comes last.
// With no layout connected, RoundMapLimits and RoundStep default to true and 1000, so the print
// extent is still rounded.
TGIS_Extent TADC_EGISMapInfo::DisplayExtent() const {
  TGIS_Extent e;
  if (HasUserExtent()) {
    e = UserExtent();
  } else if (HasUserCenter()) {
    // Returned as it stands, because rounding the limits could shift the centre the user chose.
    return UserCenter();
  } else {
    e = PRINT_MapExtent();
  }
  return {CheckRoundExtentMin(e.XMin), CheckRoundExtentMin(e.YMin), CheckRoundExtentMax(e.XMax),
          CheckRoundExtentMax(e.YMax)};
}
double TADC_EGISMapInfo::GetCenterX() const {
  const TGIS_Extent e = DisplayExtent();
  return e.XMin + (e.XMax - e.XMin) / 2;
}
double TADC_EGISMapInfo::GetCenterY() const {
  const TGIS_Extent e = DisplayExtent();
  return e.YMin + (e.YMax - e.YMin) / 2;
}
// Relates the world width to the pixel width of MapLayoutRect, which is 0 until
// RecalcMapLayoutRect has run, so that call has to come first.
double TADC_EGISMapInfo::MapScale() const {
  const TGIS_Extent e = DisplayExtent();
  return RoundScaleToPixelStep(e.XMax - e.XMin, MapLayoutRect.width());
}
void TADC_EGISMapInfo::RecalcMapLayoutRect(const QRect& AElementExtRect) {
  const TGIS_Extent e = DisplayExtent();
  // A world of the display extent's size fitted centred into the element's rectangle (its
  // right and bottom edges exclusive, as the layout gives them), both with y downwards as a
  // page world is.
  const qint32 left = AElementExtRect.left(), top = AElementExtRect.top();
  const qint32 right = left + AElementExtRect.width(), bottom = top + AElementExtRect.height();
  const TWO_System world(0, e.YMax - e.YMin, e.XMax - e.XMin, 0, left, bottom, right, top, true, Center);
  const TIntRect v = world.ViewPortRectangle();
  // The viewport's right and bottom edges are exclusive, so their differences are the width and
  // height QRect expects: Left 10 and Right 110 give a width of 100 and a right() of 109.
  MapLayoutRect = QRect(v.Left, v.Top, v.Right - v.Left, v.Bottom - v.Top);
}
// A scale of 0 leaves Width and Height untouched, so the caller has to initialise them. For an
// extent 5000 wide at scale 25000 the divisor is 2.5 and Width becomes 2000; with world units of
// metres that is in tenths of a millimetre.
void TADC_EGISMapInfo::CalculateScaleSize(double AScale, qint32& Width, qint32& Height) const {
  if (AScale == 0) return;
  const TGIS_Extent e = DisplayExtent();
  Width = qint32(Round((e.XMax - e.XMin) / (AScale / 10000.0)));
  Height = qint32(Round((e.YMax - e.YMin) / (AScale / 10000.0)));
}

// --- the document item

void TGClass_DocumentItem::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ADC_DATA.reset();
  ADC_DESCRecord.reset();
}

void TGClass_DocumentItem::FreeRuntime() {
  UnLoadData();
  UnPrepareData();
  ADC_DESCRecord.reset();
  ADC_PicLogInfo.reset();
  ADC_EGISMapInfo.reset();
  ADC_DepthInfo.reset();
  TG_Quarlo::FreeRuntime();
}

// Copies the raw bytes and the description record, but not the prepared form or the picture, map
// and depth information. A source of another class contributes only what the base class copies.
void TGClass_DocumentItem::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* src = QuarloDynCast<TGClass_DocumentItem>(Source);
  if (!src) return;
  ADC_PRINTICON = src->ADC_PRINTICON;
  if (src->ADC_DATA) {
    // This moves the source's own stream, so code that was reading from it must seek again after
    // an assignment.
    src->ADC_DATA->SetPosition(0);
    ADC_DATA = std::make_unique<TQuarloStream>(src->ADC_DATA->Bytes());
  }
  ADC_DESCRecord.reset();
  if (src->ADC_DESCRecord) {
    // A new record is filled instead of sharing the pointer, since each item owns and frees its
    // ADC_DESCRecord.
    ADC_DESCRecord = TGClass_Record::CreateRoot();
    ADC_DESCRecord->AssignClass(src->ADC_DESCRecord.get());
  }
}

bool TGClass_DocumentItem::IsURL() const { return SameText(ADC_TYPE(), u"URL"); }
bool TGClass_DocumentItem::IsNULL() const { return SameText(ADC_TYPE(), u"NULL"); }
bool TGClass_DocumentItem::IsADCL() const { return SameText(ADC_TYPE(), u"ADCL"); }
bool TGClass_DocumentItem::IsRTF() const { return SameText(ADC_TYPE(), u"RTF"); }
bool TGClass_DocumentItem::IsPDF() const { return SameText(ADC_TYPE(), u"PDF"); }
bool TGClass_DocumentItem::IsEGISMap() const { return SameText(ADC_TYPE(), u"QGM"); }
bool TGClass_DocumentItem::IsFileType(const QString& AFileType) const { return SameText(ADC_TYPE(), AFileType); }

// The commas around both the list and the code make only whole codes match: "MP" is looked up as
// ",MP," and does not hit MP4. An empty type gives ",,", which is not in the list.
bool TGClass_DocumentItem::IsVideo() const {
  // Case-sensitive on purpose: the list is in capitals.
  return QStringLiteral(",MP4,MPG,AVI,MOV,MPEG,VOB,WMF,ASF,MKV,WEBM,").contains(u',' + ADC_TYPE() + u',');
}

// StoredInDB is already false for URL, NULL and ADCL, so testing it first hides none of them. The
// given name is returned for URLs and for linked files.
QString TGClass_DocumentItem::GetFileNameString(const QString& RealFileName) const {
  if (StoredInDB()) return ResStr(2324);
  if (IsNULL()) return QStringLiteral("-");
  if (IsADCL()) return ADC_FILE();
  return RealFileName;
}

// Takes the part before the first bar, trimmed, so "Plan.QLO|7" gives "Plan.QLO". Without a bar
// the whole field is the name.
QString TGClass_DocumentItem::GetParentDocumentName() const {
  const QString f = ADC_FILE();
  const int bar = f.indexOf(u'|');
  return Trim(bar < 0 ? f : f.left(bar));
}

QString TGClass_DocumentItem::GetDocumentTypeName() const {
  if (IsNULL()) return ResStr(2920);
  if (IsADCL()) return ResStr(2198);
  if (IsEGISMap()) return ResStr(4958);
  return GetFileTypeDescription(u'.' + ADC_TYPE());
}

// Builds description and pattern separated by a bar, for a PDF the type's name followed by "
// (*.PDF)|*.PDF".
QString TGClass_DocumentItem::GetFileSaveFilter() const {
  return GetDocumentTypeName() + QStringLiteral(" (*.") + ADC_TYPE() + QStringLiteral(")|*.") + ADC_TYPE();
}

QString TGClass_DocumentItem::GetZipName() const {
  return (ADC_NAME().isEmpty() ? QStringLiteral("DATA") : ADC_NAME()) + u'.' + ADC_TYPE();
}

// Returns -1 where no size can be told. For a stored document it is the ADC_SIZE property, which
// after ZipData is the packed size.
qint64 TGClass_DocumentItem::GetSize(const QString& RealFileName) const {
  if (StoredInDB()) return ADC_SIZE();
  if (IsUAN()) return -1;
  const QFileInfo info(RealFileName);
  return RealFileName.isEmpty() || !info.exists() ? -1 : info.size();
}

// Whole units of 1024 bytes plus one, so small files do not show as 0: 500 bytes give "1" and 2048
// give "3".
QString TGClass_DocumentItem::GetSizeString(const QString& RealFileName) const {
  const qint64 size = GetSize(RealFileName);
  if (size == -1) return QStringLiteral("-");
  return QString::number(size / 1024 + 1);
}

// A missing file throws here, while GetSize answers -1 for it. The 0 for URL, NULL and ADCL stands
// for no date.
TDateTime TGClass_DocumentItem::GetLastDate(const QString& RealFileName) const {
  if (StoredInDB()) return ADC_DATETIME();
  if (IsUAN()) return 0;
  const QFileInfo info(RealFileName);
  if (RealFileName.isEmpty() || !info.exists()) throw EQuarloError::CreateRes(2893);
  return QDateTimeToDateTime(info.lastModified());
}

QString TGClass_DocumentItem::GetLastDateString(const QString& RealFileName) const {
  // Tested before GetLastDate is called, as its 0 would otherwise be formatted like a real date.
  if (IsUAN()) return QStringLiteral("-");
  try {
    const TDateTime d = GetLastDate(RealFileName);
    return FormatDateTime(QStringLiteral("ddddd"), d) + u' ' + FormatDateTime(QStringLiteral("hh:nn"), d);
  } catch (const std::exception&) {
    return ResStr(2893);
  }
}

qint32 TGClass_DocumentItem::GetTreeViewImageIndex() const {
  if (IsNULL()) return 228;
  const bool db = StoredInDB();
  const QString t = ADC_TYPE();
  // The first number is for a document stored in the database, the second for any other: a stored
  // PDF gets 74, a linked one 75. A URL is never stored and matches no type below, so it ends at
  // 359.
  auto pick = [db](qint32 a, qint32 b) { return db ? a : b; };
  if (OneOf(t, {"QLO", "QGF"})) return pick(227, 331);
  if (SameText(t, u"QLL")) return pick(332, 333);
  if (SameText(t, u"QGM")) return 190;
  if (OneOf(t, {"DOC", "DOCX"})) return pick(49, 53);
  if (OneOf(t, {"XLS", "XLSX", "XLSM"})) return pick(72, 73);
  if (SameText(t, u"PDF")) return pick(74, 75);
  if (SameText(t, u"RTF")) return pick(356, 357);
  if (IsPictureOrEMF(t)) return pick(29, 89);
  if (IsADCGISDataType(t)) return pick(118, 246);
  return pick(358, 359);
}

QString TGClass_DocumentItem::GetQuarloProjectID() const {
  return ADCLink_INVID() == u"DATABASE" ? QString() : ADCLink_PRJID();
}

// The two keywords name no object of their own, so the project id stands in for them; any other
// value is returned unchanged.
QString TGClass_DocumentItem::GetINVID_PRJID() const {
  const QString inv = ADCLink_INVID();
  return inv == u"PROJECT" || inv == u"DATABASE" ? ADCLink_PRJID() : inv;
}

// Returns the size before packing, which ZipProzent needs as OriSize because ADC_SIZE holds the
// packed size afterwards. DataCompressed is not consulted, so a second call packs the packed bytes
// again.
qint64 TGClass_DocumentItem::ZipData() {
  if (!ADC_DATA) ADC_DATA = std::make_unique<TQuarloStream>();
  const qint64 before = ADC_DATA->Size();
  QByteArray bytes = ADC_DATA->Bytes();
  ZipStreamInPlace(bytes, GetZipName());
  ADC_DATA = std::make_unique<TQuarloStream>(bytes);
  SetADC_SIZE(qint32(bytes.size()));
  SetDataCompressed(true);
  return before;
}

// Gives the saving in percent to one decimal place: 3000 bytes packed to 1000 give 66.666, rounded
// through 667 to 66.7. The result is negative when packing made the data larger.
double TGClass_DocumentItem::ZipProzent(qint64 OriSize, qint64 ZipSize) {
  if (OriSize <= 0) return 0;
  return double(Round((100.0 - double(ZipSize) / double(OriSize) * 100.0) * 10.0)) / 10.0;
}

// Unpacks a copy and replaces ADC_DATA only on success, so a failure keeps the packed bytes.
// Without WithObjParams, ADC_SIZE and the compressed flag go on describing the packed state.
void TGClass_DocumentItem::UnZip(bool WithObjParams) {
  if (!ADC_DATA) ADC_DATA = std::make_unique<TQuarloStream>();
  try {
    QByteArray bytes = ADC_DATA->Bytes();
    UnzipStreamInPlace(bytes);
    ADC_DATA = std::make_unique<TQuarloStream>(bytes);
  } catch (const EQuarloError& e) {
    // An error that already carries this code passes unchanged, so it is not wrapped in itself.
    if (e.QXError() == QX_ZipNoFiles) throw;
    EQuarloError err = EQuarloError::CreateERes(e, QX_ZipNoFiles);
    throw err;
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QX_ZipNoFiles);
  }
  if (WithObjParams) {
    SetADC_SIZE(qint32(ADC_DATA->Size()));
    SetDataCompressed(false);
  }
}

void TGClass_DocumentItem::CopyADC_DATA(const TGClass_DocumentItem& Source) {
  ADC_DATA = Source.ADC_DATA ? std::make_unique<TQuarloStream>(Source.ADC_DATA->Bytes()) : nullptr;
}

// Each SetPrepared method and SetForeignPreparedObject calls this first, which keeps at most one
// form alive. ADC_EGISMapInfo, ADC_PicLogInfo and ADC_DepthInfo are left alone; FreeRuntime drops
// those.
void TGClass_DocumentItem::UnPrepareData() {
  FInfo.reset();
  FPicture.reset();
  FMetafile.reset();
  // Has to precede the reset below, which would destroy the object; release only lets go of it.
  if (ADC_ForeignPRDATA) (void)FObject.release();
  FObject.reset();
  FForeignObject = nullptr;
  FPreparedKind = TADCPreparedKind::None;
  ADC_ForeignPRDATA = false;
}

void TGClass_DocumentItem::ResetDocumentItem() {
  ResetProperties();
  ClearData();
  ADC_DESCRecord.reset();
}

void TGClass_DocumentItem::ChangeADCLink(const QString& NewPrjID, qint32 NewLocID) {
  SetADCLink_PRJID(NewPrjID);
  SetADCLink_INVID(ChangeINVIDLinkText(ADCLink_INVID(), NewPrjID, NewLocID));
}

// With -1 the ten characters after the project id are kept; otherwise the first four give way to
// the new number. "ABC1230042XY0007", where the project id is "ABC123", becomes "DEF4560017XY0007"
// for project "DEF456" and number 17. Four digits is a minimum width, so 10000 or more would
// lengthen the id.
QString ChangeINVIDLinkText(const QString& AINVID, const QString& NewPrjID, qint32 NewLocID) {
  if (AINVID == u"PROJECT" || AINVID == u"DATABASE") return AINVID;
  // What follows the project id (a shorter stored id on either side too): the object number,
  // then the record code and the sub number.
  const QString rest = AINVID.mid(InvidProjectLength(AINVID));
  if (NewLocID == -1) return NewPrjID + rest.left(10);
  return NewPrjID + QStringLiteral("%1").arg(NewLocID, 4, 10, QChar(u'0')) + rest.mid(4, 6);
}

void TGClass_DocumentItem::SetPreparedInfo(const QString& AText, quint16 AMsgID) {
  UnPrepareData();
  FInfo = std::make_unique<TADCInfo>();
  FInfo->ADC_Info = AText;
  FInfo->ADC_MsgID = AMsgID;
  // Set after UnPrepareData, which puts the kind back to None.
  FPreparedKind = TADCPreparedKind::Info;
}

// Takes ownership. The picture must not be null, as the kind is set regardless and StrBlt draws
// through the pointer directly.
void TGClass_DocumentItem::SetPreparedPicture(std::unique_ptr<TSJPGImage> APicture) {
  UnPrepareData();
  FPicture = std::move(APicture);
  FPreparedKind = TADCPreparedKind::Picture;
}

void TGClass_DocumentItem::SetPreparedMetafile(std::unique_ptr<TQuarloMetafile> AMetafile) {
  UnPrepareData();
  FMetafile = std::move(AMetafile);
  FPreparedKind = TADCPreparedKind::Metafile;
}

void TGClass_DocumentItem::SetPreparedObject(TQuarloPtr<TG_Quarlo> AObject, quint16 AClassID) {
  UnPrepareData();
  FObject = std::move(AObject);
  // Only ClassID_PreparedMap makes a map; every other identifier is treated as a graphic.
  FPreparedKind = AClassID == ClassID_PreparedMap ? TADCPreparedKind::Map : TADCPreparedKind::Graphic;
}

// The caller keeps ownership and must keep the object alive until UnPrepareData runs.
// PreparedObject stays null for it; PreparedDrawObject is the accessor that returns it.
void TGClass_DocumentItem::SetForeignPreparedObject(TG_Quarlo* AObject, quint16 AClassID) {
  UnPrepareData();
  FForeignObject = AObject;
  ADC_ForeignPRDATA = true;
  FPreparedKind = AClassID == ClassID_PreparedMap ? TADCPreparedKind::Map : TADCPreparedKind::Graphic;
}

// Only a prepared picture has a size here. For any other form, metafiles included, both outputs
// are -1 and the result is false.
bool TGClass_DocumentItem::GetImageSize(qint32& AWidth, qint32& AHeight) const {
  AWidth = -1;
  AHeight = -1;
  if (TSJPGImage* pic = PreparedPicture()) {
    AWidth = pic->Width();
    AHeight = pic->Height();
  }
  return AWidth != -1 && AHeight != -1;
}

bool TGClass_DocumentItem::StrBlt(TDeviceContext& DrawDC, QRect DestRect, const QRect& ClipRect, bool Fit,
                                  bool DisplayInGraph, qint32 PixelsPerInch) {
  switch (FPreparedKind) {
    case TADCPreparedKind::None: return false;
    case TADCPreparedKind::Picture: {
      // QRect's right and bottom lie inside the rectangle while TIntRect's edges lie outside it,
      // hence the + 1 on both.
      const TIntRect r{DestRect.left(), DestRect.top(), DestRect.right() + 1, DestRect.bottom() + 1};
      FPicture->DrawWithEffects(DrawDC, Fit, r);
      return true;
    }
    case TADCPreparedKind::Metafile: {
      // Played with its proportions kept when fitting; where it cannot be played, the mark.
      TIntRect r{DestRect.left(), DestRect.top(), DestRect.right() + 1, DestRect.bottom() + 1};
      if (Fit) FitRectCentered(FMetafile->Height, FMetafile->Width, r);
      auto* painterDC = dynamic_cast<TPainterDC*>(&DrawDC);
      // A metafile needs a QPainter, so on another kind of device the mark is drawn instead, and
      // the case still reports true.
      if (!painterDC || !FMetafile->Play(painterDC->Painter(), QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom))))
        DrawMissingPictureMark(DrawDC, r);
      return true;
    }
    case TADCPreparedKind::Graphic:
    case TADCPreparedKind::Map: {
      auto* painterDC = dynamic_cast<TPainterDC*>(&DrawDC);
      TG_Quarlo* obj = PreparedDrawObject();
      if (!painterDC || !obj) return false;
      TADCDrawOptions options;
      // A graphic gets no resolution and no clip rectangle, and its drawing result is ignored. A
      // map gets both and its result is passed on.
      if (FPreparedKind == TADCPreparedKind::Graphic) {
        options.KeepAspect = Fit;
        obj->DrawQuarloClass(&painterDC->Painter(), 0, DestRect, QRect(0, 0, 0, 0), &options);
        return true;
      }
      // Null until EGIS_CreateMapInfo has run. Fit is not handed on to a map, so KeepAspect stays
      // at its default of true.
      options.MapInfo = ADC_EGISMapInfo.get();
      return obj->DrawQuarloClass(&painterDC->Painter(), PixelsPerInch, DestRect, ClipRect, &options);
    }
    case TADCPreparedKind::Info: {
      if (FInfo->ADC_Info.isEmpty() || DisplayInGraph) return false;
      if (auto* painterDC = dynamic_cast<TPainterDC*>(&DrawDC))
        painterDC->Painter().drawText(DestRect, Qt::TextWordWrap, FInfo->ADC_Info);
      else
        DrawDC.TextOut(DestRect.left(), DestRect.top(), FInfo->ADC_Info);
      // False even though the text was drawn: the result tells the caller whether a document image
      // was painted.
      return false;
    }
  }
  return false;
}

void TGClass_DocumentItem::DrawPreview(TDeviceContext& DC, const QRect& ClientRect) {
  TGdiBrush white;
  white.Color = 0xFFFFFF;
  DC.FillRect(ClientRect.left(), ClientRect.top(), ClientRect.right() + 1, ClientRect.bottom() + 1, white);
  // Passing false for DisplayInGraph lets an information text appear in the preview. With nothing
  // prepared, the white background remains.
  StrBlt(DC, ClientRect, QRect(0, 0, 0, 0), true, false, DC.LogPixels());
}

// The first call wins: a later one with another layout changes nothing until ADC_EGISMapInfo is
// reset. The layout is not owned and must outlive this information. The map itself is connected
// separately through ConnectMap.
void TGClass_DocumentItem::EGIS_CreateMapInfo(IQuarloEGISMapLayout* AMapLayout) {
  if (ADC_EGISMapInfo) return;
  ADC_EGISMapInfo = std::make_unique<TADC_EGISMapInfo>();
  ADC_EGISMapInfo->ConnectLayout(AMapLayout);
}

// --- the collection

QString TGClass_DocumentItems::GetDocumentName(int AIndex) const {
  TGClass_DocumentItem* item = Item(AIndex);
  return item ? item->ADC_NAME() : QString();
}

TGClass_DocumentItem* TGClass_DocumentItems::AddDocumentName(const QString& AName) {
  TGClass_DocumentItem* item = AddItem();
  item->SetADC_NAME(AName);
  return item;
}

// An index out of range gives null instead of reaching At, which GetDocumentName relies on to
// return an empty name.
TGClass_DocumentItem* TGClass_DocumentItems::Item(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return QuarloDynCast<TGClass_DocumentItem>(At(i));
}

int TGClass_DocumentItems::CountItems() const { return Count(); }
