#pragma once
// One document of a project database (TGClass_DocumentItem): the stored description of its
// row, its raw content while loaded, and its prepared, displayable form; the four small
// run-time records that ride along with it (an information text, the depth and pixel
// calibration of a borehole image, the print layout information of a map, a depth range).
//
// Prepared graphic and map documents (class identifiers 135 and 684) lie above this library:
// the database creates them by identifier through the class registry (or through the factory
// a test installs, SetPreparedDocumentFactory) and the item draws them through the
// persistent class's own drawing slot (DrawQuarloClass) with the narrow options record
// TADCDrawOptions.

#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "base/Ext_math.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "platform/DateTime.h"

class TDeviceContext;
#include "tables/TG_Record.h"
#include "graphics/primitives/TG_Metafile.h"
#include "graphics/primitives/TG_Picture.h"
#include "graphics/primitives/World.h"

inline constexpr quint16 ClassID_PreparedGraphic = 135;
inline constexpr quint16 ClassID_PreparedMap = 684;

// The information shown instead of a preview.
class TADCInfo {
 public:
  QString ADC_Info;
  quint16 ADC_MsgID = 0;
};

// Depth and pixel calibration of a borehole image.
class TADCPicLogInfo {
 public:
  double DepthBottom = 0, DepthTop = 0, OverFrom = 0, OverTo = 0;
  qint32 Angle = 0, PixHeaderTop = 0, PixHeaderBottom = 0, PixTop = 0, PixBottom = 0, PixLeft = 0, PixRight = 0;
};

// A depth range that an import gives a document.
class TADC_DepthInfo {
 public:
  double DepthTop = 0, DepthBottom = 0;
};


// The map layout that supplies the print settings of a map (its first fifteen operations).
class IQuarloEGISMapLayout {
 public:
  static constexpr const char* IID = "{8C2A4E61-0B7D-4F3A-A1C9-2E5D7B9F0684}";
  virtual ~IQuarloEGISMapLayout() = default;
  virtual bool GetDrawScalebar() = 0;
  virtual bool GetDrawNorthArrow() = 0;
  virtual qint32 GetScalebarX1Pos() = 0;
  virtual qint32 GetScalebarY1Pos() = 0;
  virtual double GetScalebarWidthPercent() = 0;
  virtual bool GetDrawLegend() = 0;
  virtual qint32 GetLegendXPos() = 0;
  virtual qint32 GetLegendYPos() = 0;
  virtual qint32 GetLegendXWide() = 0;
  virtual bool GetUseUserExtent() = 0;
  virtual bool GetUseUserCenter() = 0;
  virtual TGIS_Extent GetUserExtent() = 0;
  virtual TGIS_Extent GetUserCenter() = 0;
  virtual bool GetRoundMapLimits() = 0;
  virtual double GetRoundStep() = 0;
};

// The map document as the print information sees it.
class IQuarloEGISMapPrint {
 public:
  static constexpr const char* IID = "{3E9B1D72-6A4C-4C58-8F21-7D0A5B3C6684}";
  virtual ~IQuarloEGISMapPrint() = default;
  virtual TGIS_Extent GetPrintMapExtent() = 0;
  virtual QString GetMapUnits() = 0;
  virtual qint32 GetMapEPSG() = 0;
};

// Print layout information of a map document.
class TADC_EGISMapInfo {
 public:
  void ConnectMap(IQuarloEGISMapPrint* AMap) { FQuarloMap = AMap; }
  void ConnectLayout(IQuarloEGISMapLayout* AMapLayout) { FEGIS_MapLayout = AMapLayout; }
  IQuarloEGISMapLayout* EGIS_MapLayout() const { return FEGIS_MapLayout; }

  TGIS_Extent PrintExtent;
  QRect MapLayoutRect{0, 0, 0, 0};
  bool UseScreenBuffer = true;

  bool DrawNorthArrow() const { return FEGIS_MapLayout && FEGIS_MapLayout->GetDrawNorthArrow(); }
  bool DrawScalebar() const { return FEGIS_MapLayout && FEGIS_MapLayout->GetDrawScalebar(); }
  bool DrawLegend() const { return FEGIS_MapLayout && FEGIS_MapLayout->GetDrawLegend(); }
  bool UseUserExtent() const { return FEGIS_MapLayout && FEGIS_MapLayout->GetUseUserExtent(); }
  bool UseUserCenter() const { return FEGIS_MapLayout && FEGIS_MapLayout->GetUseUserCenter(); }
  TGIS_Extent UserExtent() const { return FEGIS_MapLayout ? FEGIS_MapLayout->GetUserExtent() : TGIS_Extent{}; }
  TGIS_Extent UserCenter() const { return FEGIS_MapLayout ? FEGIS_MapLayout->GetUserCenter() : TGIS_Extent{}; }
  qint32 LegendXWide() const { return FEGIS_MapLayout ? FEGIS_MapLayout->GetLegendXWide() : 0; }
  qint32 ScalebarX1Pos() const;
  qint32 ScalebarY1Pos() const;
  qint32 LegendXPos() const;
  qint32 LegendYPos() const;
  qint32 ScalebarWidth() const;
  bool RoundMapLimits() const { return FEGIS_MapLayout ? FEGIS_MapLayout->GetRoundMapLimits() : true; }
  double RoundStep() const { return FEGIS_MapLayout ? FEGIS_MapLayout->GetRoundStep() : 1000.0; }
  TGIS_Extent PRINT_MapExtent() const { return FQuarloMap ? FQuarloMap->GetPrintMapExtent() : TGIS_Extent{}; }
  QString PRINT_MapUnits() const { return FQuarloMap ? FQuarloMap->GetMapUnits() : QString(); }
  qint32 PRINT_MapEPSG() const { return FQuarloMap ? FQuarloMap->GetMapEPSG() : 0; }

  bool HasUserExtent() const;
  bool HasUserCenter() const;
  double CheckRoundExtentMin(double V) const;
  double CheckRoundExtentMax(double V) const;
  TGIS_Extent DisplayExtent() const;
  double GetCenterX() const;
  double GetCenterY() const;
  double MapScale() const;
  void RecalcMapLayoutRect(const QRect& AElementExtRect);
  void CalculateScaleSize(double AScale, qint32& Width, qint32& Height) const;

 private:
  IQuarloEGISMapLayout* FEGIS_MapLayout = nullptr;  // not owned
  IQuarloEGISMapPrint* FQuarloMap = nullptr;        // not owned
};

class TGClass_DocumentItem;

// The options a prepared graphic document is drawn with (its own draw options stay above).
class TADCDrawOptions : public TGDrawOptions {
 public:
  bool NoDataScreen = false;
  bool DrawGroup = false;
  bool KeepAspect = true;
  TADC_EGISMapInfo* MapInfo = nullptr;  // a map's print information, not owned
  // The document item a map is drawn for (not owned): the map takes it as its map document.
  TGClass_DocumentItem* Document = nullptr;
};

// What ADC_PRDATA holds.
enum class TADCPreparedKind : quint8 { None, Info, Picture, Graphic, Map, Metafile };

// An owner's object identifier carried to a new project (and location number): "PROJECT" and
// "DATABASE" stay; otherwise the new project + characters 7 to 16, and with a location
// number other than -1 the new project + the number in four digits + characters 11 to 16.
QString ChangeINVIDLinkText(const QString& AINVID, const QString& NewPrjID, qint32 NewLocID);

// The type tests of a type code outside an item.
bool IsADCPseudoType(const QString& AType);  // "URL", "NULL", "ADCL"
bool IsADCGISDataType(const QString& AType);
// The types the system shows itself: EMF, a picture type, QLO, QGF, QLL, RTF, QGM.
bool IsADCViewableType(const QString& AType);
// The picture format of a picture type (qifmt_unknown, 0, for any other).
int ADCPictureFormat(const QString& AType);

class TGClass_DocumentItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentItem, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, ADC_ID), (String, 2, ADC_NAME), (String, 3, ADC_TYPE), (String, 4, ADC_DESC),
                    (Int32, 5, ADC_OPT), (String, 6, ADC_FILE), (DateTime, 7, ADC_DATETIME), (Int32, 8, ADC_SIZE),
                    (String, 9, ADC_GUID), (String, 10, ADCLink_DatabaseName), (String, 11, ADCLink_PRJID),
                    (String, 12, ADCLink_INVID))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override { return ADC_NAME(); }

  bool DataCompressed() const { return GetItemOption(5, 0); }
  void SetDataCompressed(bool v) { SetItemOption(5, 0, v); }
  bool IsReadOnly() const { return GetItemOption(5, 1); }
  void SetIsReadOnly(bool v) { SetItemOption(5, 1, v); }
  bool NoOLEEdit() const { return GetItemOption(5, 2); }

  // --- type tests
  bool IsURL() const;
  bool IsNULL() const;
  bool IsADCL() const;
  bool IsRTF() const;
  bool IsPDF() const;
  bool IsEGISMap() const;
  bool IsVideo() const;
  bool IsFileType(const QString& AFileType) const;
  bool IsUAN() const { return IsURL() || IsADCL() || IsNULL(); }
  bool IsQuarloInternal() const { return IsADCViewableType(ADC_TYPE()); }
  bool StoredInDB() const { return ADC_FILE().isEmpty() && !IsUAN(); }
  bool IsLinkToFile() const { return !StoredInDB() && !IsUAN(); }
  bool DoShowWithExplorer() const { return !IsQuarloInternal() && !IsNULL() && !IsADCL(); }
  bool IsPreparedQuarloGraphic() const { return FPreparedKind == TADCPreparedKind::Graphic; }
  bool IsPreparedEGISMap() const { return FPreparedKind == TADCPreparedKind::Map; }

  // --- names and texts
  QString GetStoredFileName() const { return ADC_FILE(); }
  QString GetFileNameString(const QString& RealFileName) const;
  QString GetParentDocumentName() const;
  QString GetDocumentTypeName() const;
  QString GetFileSaveFilter() const;
  QString GetZipName() const;
  qint64 GetSize(const QString& RealFileName) const;
  QString GetSizeString(const QString& RealFileName) const;
  TDateTime GetLastDate(const QString& RealFileName) const;
  QString GetLastDateString(const QString& RealFileName) const;
  qint32 GetTreeViewImageIndex() const;
  QString GetQuarloProjectID() const;
  QString GetINVID_PRJID() const;

  // --- content
  qint64 ZipData();
  static double ZipProzent(qint64 OriSize, qint64 ZipSize);
  void UnZip(bool WithObjParams);
  void CopyADC_DATA(const TGClass_DocumentItem& Source);
  void UnLoadData() { ADC_DATA.reset(); }
  void UnPrepareData();
  void ClearData() {
    UnLoadData();
    UnPrepareData();
  }
  void ResetDocumentItem();

  // --- links
  void ChangeADCLink(const QString& NewPrjID, qint32 NewLocID);

  // --- the prepared form
  TADCPreparedKind PreparedKind() const { return FPreparedKind; }
  bool HasPreparedData() const { return FPreparedKind != TADCPreparedKind::None; }
  TADCInfo* PreparedInfo() const { return FPreparedKind == TADCPreparedKind::Info ? FInfo.get() : nullptr; }
  TSJPGImage* PreparedPicture() const { return FPreparedKind == TADCPreparedKind::Picture ? FPicture.get() : nullptr; }
  TQuarloMetafile* PreparedMetafile() const {
    return FPreparedKind == TADCPreparedKind::Metafile ? FMetafile.get() : nullptr;
  }
  TG_Quarlo* PreparedObject() const { return FObject.get(); }
  void SetPreparedInfo(const QString& AText, quint16 AMsgID);
  void SetPreparedPicture(std::unique_ptr<TSJPGImage> APicture);
  void SetPreparedMetafile(std::unique_ptr<TQuarloMetafile> AMetafile);
  // A graphic (135) or map (684) document.
  void SetPreparedObject(TQuarloPtr<TG_Quarlo> AObject, quint16 AClassID);
  // A prepared form that belongs to somebody else: dropped, never freed here.
  void SetForeignPreparedObject(TG_Quarlo* AObject, quint16 AClassID);

  // --- drawing
  bool GetImageSize(qint32& AWidth, qint32& AHeight) const;
  bool StrBlt(TDeviceContext& DrawDC, QRect DestRect, const QRect& ClipRect, bool Fit, bool DisplayInGraph,
              qint32 PixelsPerInch);
  void DrawPreview(TDeviceContext& DC, const QRect& ClientRect);
  void EGIS_CreateMapInfo(IQuarloEGISMapLayout* AMapLayout);

  // --- run-time members
  std::unique_ptr<TQuarloStream> ADC_DATA;
  TQuarloPtr<TGClass_Record> ADC_DESCRecord;
  bool ADC_PRINTICON = false;
  bool ADC_CreateFromURL = false;
  // The shell icon of the type (its name for the icon theme); empty until the database
  // prepares an item that has no preview.
  QString ADC_ICON;
  std::unique_ptr<TADCPicLogInfo> ADC_PicLogInfo;
  std::unique_ptr<TADC_EGISMapInfo> ADC_EGISMapInfo;
  std::unique_ptr<TADC_DepthInfo> ADC_DepthInfo;

 protected:
  TGClass_DocumentItem() = default;

 private:
  TADCPreparedKind FPreparedKind = TADCPreparedKind::None;
  std::unique_ptr<TADCInfo> FInfo;
  std::unique_ptr<TSJPGImage> FPicture;
  std::unique_ptr<TQuarloMetafile> FMetafile;
  TQuarloPtr<TG_Quarlo> FObject;
  TG_Quarlo* FForeignObject = nullptr;
  bool ADC_ForeignPRDATA = false;

 public:
  bool ForeignPRDATA() const { return ADC_ForeignPRDATA; }
  TG_Quarlo* PreparedDrawObject() const { return FObject ? FObject.get() : FForeignObject; }
};

class TGClass_DocumentItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DocumentItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DocumentItem))
 public:
  QString GetDocumentName(int AIndex) const;
  TGClass_DocumentItem* AddDocumentName(const QString& AName);
  TGClass_DocumentItem* AddItem() { return AddItemOf<TGClass_DocumentItem>(this); }
  int ItemCount() const { return CountItems(); }
  TGClass_DocumentItem* Item(int i) const;
  int CountItems() const;

 protected:
  TGClass_DocumentItems() = default;
};
