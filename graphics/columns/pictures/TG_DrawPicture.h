#pragma once
// The picture elements of a layout. The picture element shows one picture on every page
// (a picture file, metafile or graphic document, a layout-list picture, a document, a data
// table's preview or a bar code); the variable picture element chooses it for the object of
// its frame through a text macro, once per query record when a data source is given, and
// page N shows the N-th. A variable picture whose document is a map document shows an
// embedded map; the element reaches the map layout (its child 4, a class of the map model
// above this library, declared through the class registry) only through
// IQuarloPictureMapLayout.
//
// A picture file that a macro or stored name gives is the named file itself when it exists,
// else a relative name inside the picture folders (PictureImageFolders, then the folder of the
// graphic document). In a document the web service loaded for a request the name is data:
// looked up only by plain name inside those folders, never by a path.

#include <QString>
#include <QStringList>
#include <memory>

#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/elements/TG_ElementDataTypes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicServices.h"

class TGClass_Record;
class TGClass_TableStructure;

// The picture folders configured for the system (process-wide; empty at start).
QStringList& PictureImageFolders();

// The parts of an embedded map's layout the variable picture uses.
class IQuarloPictureMapLayout {
 public:
  static constexpr const char* IID = "{5B7D2C41-8E3A-4F6B-9A1D-0C2E4F6A8B12}";
  virtual ~IQuarloPictureMapLayout() = default;
  // The print settings the map information reads.
  virtual IQuarloEGISMapLayout* MapLayout_PrintSettings() = 0;
  // The north arrow: offsets, size and angle (degrees).
  virtual qint32 NorthArrow_X1() = 0;
  virtual qint32 NorthArrow_Y1() = 0;
  virtual qint32 NorthArrow_Width() = 0;
  virtual qint32 NorthArrow_Height() = 0;
  virtual quint16 NorthArrow_Angle() = 0;
  virtual void SetNorthArrow_Angle(quint16 AAngle) = 0;
  // The extent's user centre.
  virtual bool Extent_UseUserCenter() = 0;
  virtual void Extent_SetUseUserCenter(bool AValue) = 0;
  // The macros that give the user centre from the object's data: X, Y and the EPSG code of
  // their coordinate system.
  virtual void Extent_CenterMacros(QString& XMacro, QString& YMacro, QString& EPSGMacro) = 0;
  // Puts the centre of the shown extent on (X, Y), map print coordinates: the user-centre
  // extent moves by the difference.
  virtual void Extent_SetCenter(double X, double Y) = 0;
  // Appends a plain site-plan frame around the map: no grid lines, no grid texts.
  virtual void MapLayout_AddSingleFrame() = 0;
  virtual void Extent_AdjustUserCenter(const TGIS_Extent& AExtent) = 0;
  // The site-plan frames, added as elements to AList (layer ALayer) for the display extent,
  // map scale and map rectangle given; they lie under the north arrow.
  virtual void MapLayout_AddFrameElements(TG_Quarlo* AList, quint8 ALayer, const TGIS_Extent& AExtent,
                                          double AMapScale, const QRect& AMapRect) = 0;
  // The scale bar and the legend, added likewise; they lie above the north arrow.
  virtual void MapLayout_AddFeatureElements(TG_Quarlo* AList, quint8 ALayer, const TGIS_Extent& AExtent,
                                            double AMapScale, const QRect& AMapRect, const QString& AMapUnits) = 0;
  // After the drawing: the overlays placed in the page over the map rectangle, a new overlay
  // picture drawn at once onto DrawDC.
  virtual void MapLayout_HandleOverlays(const QRect& AMapRect, TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                                        const TWO_System& World, const TQL_DrawOptions& DrawOpt) = 0;
};

// The overlay manager of a map, which places overlay pictures as picture elements.
class IQuarloPictureOverlayManager {
 public:
  static constexpr const char* IID = "{9D4E1A73-2C5B-4E8F-B6A0-3F1D7C9E5A24}";
  virtual ~IQuarloPictureOverlayManager() = default;
  virtual void OVLManager_DeleteDrawPicture(TG_Quarlo* APicture) = 0;
};

// The bar code of a picture drawn into the device rectangle (through a bitmap).
void DrawPictureBarCode(TDeviceContext& DC, const TIntRect& Rect, const QString& Text, quint8 Symbology,
                        bool ShowText, qint32 RotationAngle, TColorRef Color);

// The symbol angle of a north arrow (tenths of a degree) for its map angle in degrees.
quint16 NorthArrowSymbolAngle(quint16 AAngle);

class TGClass_DrawPicture : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawPicture, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, Picture, TGClass_Picture, 2))
 public:
  // A new picture element of PNG bytes appended to AList at that place, size and layer
  // (clamped to 0..255).
  static TGClass_DrawPicture* AddPngPicture(TG_Quarlo* AList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                            qint32 AYWide, qint32 ALayer, const QByteArray& APng);
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 47; }
  void GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return Source(); }
  void TreeViewUI_CreateChildNodes() override;
  // The parameters of the portal link's parts, for the current object without data source.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  bool BeforeUserDelete() override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  QString GetObjName() override;
  void CreateElementPictures() override;
  void PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) override;
  void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, TStringList& List) override;
  virtual void DOCUMENTS_BeforeADCPrepare() {}

  void PreparePictureElement();
  void CheckLoadGraphDisplayFile(const QString& APictureName);
  void CheckADCPrepare();
  void ScaleToPage();
  void ScaleToPortalResolution(qint32 PortalW, qint32 PortalH);
  void ConnectOvlManager(TG_Quarlo* AOVLManager) { FOVLManager = AOVLManager; }
  void DisconnectOvlManager() { FOVLManager = nullptr; }
  // The folders a picture name is looked for in: the configured ones, then the graphic's.
  QStringList ImageFolders() const;

  // The effect change handlers: each a fixed cascade of the picture's (empty) operations.
  void PictureEffectsShadowChanged();
  void PictureEffectsTransparencyChanged();
  void PictureEffectsVignetteChanged();
  void PictureEffectsColoringChanged();
  void PictureEffectsChanged();

  TGClass_PictureDataSource* Source() const { return Picture()->PictureDataSource(); }

  std::unique_ptr<TADCGraphicADCs> GraphicADCs;
  bool LastDrawOK = false;
  TQuarloPtr<TGClass_QLLinkParams> QLLinkParams;
  TG_Quarlo* FOVLManager = nullptr;  // not owned
  // The colour of the last error frame (-1 none), for the problem report and tests.
  qint32 LastErrorFrameColor = -1;

 protected:
  TGClass_DrawPicture() = default;
  void PrepareLayoutListPicture(const QString& AName);
};

class TGClass_DrawVarPicture : public TGClass_DrawPicture, public IQuarloMapPicture {
  QUARLO_CLASS(TGClass_DrawVarPicture, TGClass_DrawPicture)
 public:
  // The picture element's children, then child 4, the map layout (sort id 0), wherever the
  // map layout's class is registered.
  void InitProperties() override;
  void AfterInitClass() override;
  void InitHelp() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 48; }
  void TreeViewUI_CreateChildNodes() override;
  QString TabList_GetInfoHint(qint32 PropID) override;
  // The choices of the data source (automatic, the object manager query, the frame queries,
  // the object's tables that draw a preview) and of a link's quick setting.
  void TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) override;
  // The data source and the map extent: the fields of the data-source query (with one set or
  // without object), else the object's fields with all its head tables; an object id or a
  // condition link under an embedded map's object link (class 1239): what that link offers
  // (its map layer's fields); other link parts: the link parameters for the data source.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  TG_Quarlo* GetEGISMapLayout() override { return GetChildObject(4); }
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  TIntRect CalculateScreenRefreshRectangle() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 World2) override;
  using TGClass_DrawPicture::CalcDraw;
  void CalcDraw() override;
  void GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo) override;
  QString GetObjName() override;
  void ClearElementPictures() override;
  void CreateElementPictures() override;
  qint32 CALC_GetPageCount() override;
  bool DOCUMENTS_ADCDataChanged(TG_Quarlo* DataBase) override;
  bool INFO_NeedPrintReCalc() override;
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;
  void PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) override;
  bool EGIS_AssignMap(TG_Quarlo* MapADC, qint32 MapLinkType) override;
  bool EGIS_RefreshMap(TG_Quarlo* Map, const QString& MapADCID, bool UseMapInstance) override;
  TADC_EGISMapInfo* EGIS_GetMapInfo() override { return MapInfo(); }
  void DOCUMENTS_BeforeADCPrepare() override;

  // The map information of the current document when it is a map document; else nullptr.
  TADC_EGISMapInfo* MapInfo() const;
  IQuarloPictureMapLayout* MapLayout() const;
  // The map layout, made from the registered map-layout class when the element has none yet;
  // nullptr when that class is not registered.
  IQuarloPictureMapLayout* MapLayoutNeeded();
  // --- IQuarloMapPicture: the picture shows the document the macro names (gpt_adc,
  // gvps_adc), the map extent follows the user's centre when asked; a plain map frame.
  void MapPicture_SetMapSource(const QString& AMacro, bool AUseUserCenter) override;
  void EGIS_AddSingleFrame() override;
  void EGIS_RefreshMapInfo();
  // With a user centre: the centre macros expanded with the current object's general data;
  // valid coordinates and code put the map centre there, converted into the map's system.
  // Anything not valid, or a conversion that cannot be made, leaves the centre.
  void EGIS_CheckUserCenterCoordinates();
  bool EGIS_ContainsMap(const QString& MapADCID) const;
  double EGIS_ScaleMap(double NewScale);
  void EGIS_DrawFeatures(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                         const TQL_DrawOptions& DrawOpt);
  // The macro expanded for the current object (with a record of a query result when given).
  QString ExpandMacro(TGClass_Record* ARecord, TGClass_TableStructure* AStructure);

  // The north arrow symbol angle of the last feature pass (for tests); -1 none.
  qint32 LastNorthArrowSymbolAngle = -1;

 protected:
  TGClass_DrawVarPicture() = default;

 private:
  void AddEntry(const QString& AText);
  TGraphPictureType OriginalPictureType = gpt_empty;
  std::unique_ptr<TQuarloStream> OriginalPictureData;
  bool FStoring = false;
};
