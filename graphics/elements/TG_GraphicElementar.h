#pragma once
// The abstract base of everything placed on a graphic or layout page. It holds the element's
// position through its basic position parameters (child 1) and its graphic properties
// (child 2, where the kind has them), keeps the run-time state of calculation and drawing,
// and reaches its surroundings only through the interfaces it asks up the owner chain: the
// graphic document (IQuarloGraphic), the enclosing group or frame (IQuarloGraphicGroup) and
// the enclosing object frame (IQuarloObjectFrame). Without them every operation answers
// neutrally, so an element outside a document can be created, stored and loaded.

#include <QPainterPath>
#include <QPicture>
#include <QRegion>
#include <QString>
#include <memory>

#include "base/Ext_math.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/elements/TG_ElementDataTypes.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/Quarlo.ObjectTypeSource.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/primitives/World.h"
#include <QPainter>

class TGClass_GraphicPage;
struct TQL_ObjPKoord;
class TGClass_ScaleParams;
class TGClass_SignOutLine;
class TFlexPages;
class TFillRegion;
class TADC_EGISMapInfo;
class TQL_OTypeSet;
class TStringList;
class TGClass_Database;
class TGClass_LoadedQuarloObject;
class TGClass_ObjectTypeDefinitions;
class TGClass_ProjectParams;
class TGClass_DocumentsOfObjects;
class TGClass_QuarloTree;
class TGClass_MeasurementDescription;
class IQuarloMesdataHolder;

// The kind of the editor's current user-palette choice, program-wide: 7 sign, 8 line,
// 9 font, 10 symbol, 12 colour; 0 none.
quint8 PaletteChoiceKind();
void SetPaletteChoiceKind(quint8 AKind);

// Calculation error codes of an element.
enum : quint8 {
  QLCE_None = 0,
  QLCE_MasterNotDrawn = 1,
  QLCE_NoFitAtScale = 2,
  QLCE_PictureNotPlaced = 3,
  QLCE_TooManyPages = 4,
  QLCE_TooNarrow = 5,
  QLCE_NoMasterInFrame = 7,
  QLCE_NoUsableMaster = 10,
  QLCE_NoObjectHeight = 11,
};

// Problem and solution messages of an element that cannot be shown.
struct TQL_ProblemInfo {
  quint16 ProblemMsg = 0;
  quint16 SolutionMsg = 0;
  QString ProblemText;
  QString SolutionText;
};

// The fill options of a sign outline, as bits of an options byte.
// ForceClosePoly and ForceOpenPoly draw a polyline's contour closed or open whatever its fill.
enum TQL_DrawFillOption : quint8 { QLDT_BackFill = 1, QLDT_OutLine = 2, QLDT_ForceClosePoly = 4, QLDT_ForceOpenPoly = 8 };
inline constexpr quint8 QLDT_FillAndOutLine = QLDT_BackFill | QLDT_OutLine;

// The options of the graphic editor that the elements read beside the graphic options of the
// primitives: the snap distance in page units, whether vector-sign tiles are clipped to the
// contour, whether the screen buffer's world is fitted, and whether a white background of a
// fill draws nothing (on, as the program starts).
struct TElementEditorOptions {
  qint32 SnapDistance = 20;
  bool ClipSignBitmaps = true;
  bool FitScreenBuffer = false;
  bool WhiteToHollow = true;
};
TElementEditorOptions& ElementEditorOptions();

// The area an element fills: a path in region units (page units divided by a shade factor
// for printer and HTML, device pixels otherwise); empty when there is none.
struct TElementRegion {
  QPainterPath Path;
  bool IsRect = false;
  TIntRect Rect;  // the rectangle of a rectangle region
  static TElementRegion FromRect(const TIntRect& R);
  static TElementRegion FromEllipse(const TIntRect& R);
  bool IsEmpty() const { return Path.isEmpty(); }
  TFillRegion ToFillRegion() const;
  QRegion ToDeviceRegion() const;
  TIntRect BoundingBox() const;
};

// How selection handles are drawn: copied in their colours by the editor view's overlay
// pass, which repaints them from the selection state; or with the not-xor pen on a raster
// page drawn directly, where drawing them twice removes them.
enum TSelectionDrawMode : quint8 { sdm_Overlay, sdm_NotXor };

// Round of a real to a page unit, halves to even; raises EInvalidOp for a NaN, an infinite
// value or one outside the 32-bit range (a division by a zero extent).
qint32 RoundPageUnit(double Value);

// What the right mouse button found on an element.
struct TQL_RightInfo {
  qint32 RightIParam = -1;
  QString RightDParam;
  TIntRect RightRect;
};

// The hint frame an element shows when asked for the frame of another object than itself.
class TGHint_DblClickSelect : public TG_Quarlo {
  QUARLO_CLASS(TGHint_DblClickSelect, TG_Quarlo)
 protected:
  TGHint_DblClickSelect() = default;
};

class TGClass_GraphicElementar : public TG_Quarlo,
                                 public IQuarloGraphicElementar,
                                 public IQuarloLegendItemProducer,
                                 public IQuarloObjectTypeSource,
                                 public IQLLinkElement {
  QUARLO_ABSTRACT_CLASS(TGClass_GraphicElementar, TG_Quarlo)
 public:
  // --- overridden operations of the persistent class
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // ID := the user class name.
  bool CollectionCompareItemID(QString& ID) override;
  // This class when asked with the element itself; otherwise the double-click hint.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // --- IQuarloGraphicElementar
  // Empty for an empty parameter; the name the measurement description of the element's data
  // gives the parameter; "[" + parameter + "]" without a measurement description.
  QString GetGraphicParamUIName(const QString& AGraphicParam) override;
  TG_QuarloClass GetPositionFrameClass() override;
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* CalcVars) override;
  // A data type's field names (AWithKeys: numbers only), or those of the program AMesProgram.
  void GetDataTypeFieldNames(const QString& ADescriptor, TG_Quarlo* AMesProgram, TStringList& Strings,
                             bool AWithKeys) override;
  // The picture of that name in the graphic's layout list; nullptr when none.
  TG_Quarlo* GetLayoutListPictureByName(const QString& PictureName) override;
  bool PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) override;

  // --- IQLLinkElement: the page state of the element's links; the macro parameters go to a
  // calculated-variables object, not to Name=Value lines, so none are added here
  bool QLLink_GetPageInformation(TPageInformation& PageInformation) override {
    return PORTAL_GetGraphicPageInfo(PageInformation);
  }
  void QLLink_AppendMacroParameters(QStringList&) override {}

  // --- IQuarloLegendItemProducer
  TG_Quarlo* LEGEND_GetItems() override { return nullptr; }

  // --- IQuarloObjectTypeSource: the type of the first object of the element's frame
  TGClass_ObjectTypeDefinitions* ObjectTypeSourceDefinitions() override { return DATA_GetObjectTypeDefinitions(); }
  QString ObjectTypeSourceDescriptor() override { return INFO_GetLTPDesc(); }

  // --- the surroundings; false (and nullptr) when no owner offers the interface
  bool GetGraphicInterface(IQuarloGraphic*& AIntf) const { return ParentSupports(AIntf); }
  bool GetGraphicGroupInterface(IQuarloGraphicGroup*& AIntf) const { return ParentSupports(AIntf); }
  bool GetObjectFrameInterface(IQuarloObjectFrame*& AIntf) const { return ParentSupports(AIntf); }

  // --- style bits (basic property 4)
  quint16 GetStyle() const;
  void AddStyle(quint16 AStyle);
  // style := style AND (255 - AStyle): also clears the high byte.
  void RemoveStyle(quint16 AStyle);
  bool CanDeleteInGroup() const { return GetStyle() & gs_DeleteInGroup; }
  bool CanMoveH() const { return GetStyle() & gs_MoveH; }
  bool CanMoveV() const { return GetStyle() & gs_MoveV; }
  bool CanScaleH() const { return GetStyle() & gs_ScaleH; }
  bool CanScaleV() const { return GetStyle() & gs_ScaleV; }
  bool IsFixed() const { return GetStyle() & gs_Fixed; }
  bool CanSelect() const { return !(GetStyle() & gs_NoSelect); }
  // The element rectangle, the layer and style bit 32 (fixed).
  void SetBasicProperties(qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide, quint8 ALayer);

  // The selection colour: for a fixed element the default selection colour reads as the
  // fixed-element colour and the align-line colour as the fixed align-line colour.
  TColorRef SelectionColor() const;
  void SetSelectionColor(TColorRef AValue) { FSelectionColor = AValue; }
  qint32 CalculationLevel() { return GetCalculationLevel(); }

  // --- context operations
  TGClass_GraphicPage* GetGraphicPage() const;
  // The current page and the page count of the graphic page; 1 without one.
  qint32 GetGraphActPage() const;
  qint32 GetGraphMaxPage() const;
  // The page size, 1/100 cm; 2100 x 2970 without a page.
  qint32 GetGraphPageFX() const;
  qint32 GetGraphPageFY() const;
  QString GetLayerName(qint32& LayerNumber) const;
  qint32 GetGraphLayerNumber(const QString& AName) const;
  bool ElementInVisibleLayer() const;
  bool ElementInSectionObjectLayer() const;
  bool ElementInSitePlanLayer() const;
  bool ElementInEmbeddedLayoutLayer() const;
  bool ElementInUserLayer() const;
  bool ElementInWorkLayer() const;
  bool ElementLayerOnOutput(TQL_DestType ADestination) const;
  bool AllLayerEnabled() const;
  // For an element that offers IQuarloGraphicGroup itself: one of the elements below it lies
  // in a visible layer.
  bool ElementHasVisibleChilds();
  bool IsInLayout() const;
  bool PortalEnabled() const;
  bool InPrimaryCalc() const;
  void SetGraphBad() const;
  QString INFO_UnitSystem() const;
  void INFO_AddGraphicException(const std::exception& E) const;
  TG_Quarlo* INFO_GetPictureLayoutList() const;
  // The file name of the graphic document; empty without one.
  QString GetGraphFullFileName() const;
  QString GetGraphSourceFileName() const;
  QString GetGraphSourceFolder() const;
  // An owner is a single-object (class 137) or multi-object (class 321) frame.
  bool INFO_IsPartOfSFrame() const;
  bool INFO_IsPartOfMFrame() const;
  bool GroupINFO_ExtRectangle(TIntRect& ARectangle) const;
  TGClass_GraphicElementar* GroupFIND_ElementByIdent(quint16 AIdent, const QString& ALayerName) const;
  void FrameCALC_ChildUpdated(TGClass_GraphicElementar* AChild, TQL_PUType AUpdateType) const;
  void EDIT_Explose(bool AValue) const;

  // --- new virtual operations with their base answers
  virtual qint32 GetCalculationLevel() { return 0; }
  virtual TGClass_GraphicBasic* GetBasic() const;
  virtual bool GetFixedVertical() const { return !(GetStyle() & gs_MoveV); }
  virtual void SetFixedVertical(bool AValue);
  virtual bool GetFixedHorizontal() const { return !(GetStyle() & gs_MoveH); }
  virtual void SetFixedHorizontal(bool AValue);
  virtual TG_Quarlo* GetAttributes() { return nullptr; }
  // Stores the rectangle in the basic parameters, then SetExtention and CalcWorldCoord.
  virtual void SetElementRectangle(const TIntRect& AValue);
  virtual QString GetLink_LinkToName() { return {}; }
  virtual TG_Quarlo* GetSignOutLine() { return nullptr; }
  virtual TG_Quarlo* GetOutLine() { return nullptr; }
  virtual TG_Quarlo* GetFont() { return nullptr; }
  virtual TG_Quarlo* GetSymbol() { return nullptr; }
  virtual TG_Quarlo* GetGraphicObjectLink() { return nullptr; }
  virtual TG_Quarlo* GetConditionLinks() { return nullptr; }
  virtual TG_Quarlo* GetEGISMapLayout() { return nullptr; }
  virtual void GetProblemInfo(TQL_ProblemInfo& ProblemInfo);
  virtual TIntRect CalculateScreenRefreshRectangle();
  virtual TG_Quarlo* GraphicProperties() const;
  virtual void ClearScreenBuffer() { FScreenBuffer.reset(); }
  virtual bool BeforeUserDelete() { return true; }
  virtual bool Link_IsLinkedTo(const QString& ALinkToName) { return (void)ALinkToName, false; }
  virtual bool LanguageChangedNeedsDATARefresh() { return false; }
  virtual bool DRAW_UseDrawElements() { return false; }
  // Fills AList (which owns what it gets) with the elements this element draws on ALayer.
  virtual void DRAW_GetElementList(TG_Quarlo* AList, const TWO_System& World, quint8 ALayer) {
    (void)AList, (void)World, (void)ALayer;
  }
  // ExtR := (XPos, YPos, XPos + XWide, YPos + YWide) of the basic parameters.
  virtual void SetExtention();
  // The world values of the basic parameters from the graphic page; all 0 without one.
  virtual void CalcWorldCoord();
  virtual void GetMinXY(qint32& AMinX, qint32& AMinY);
  virtual bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd);
  bool GetMinElWide(qint32& ObjYBeg, qint32& ObjYEnd);
  virtual void BuildGraphicSubElements() {}
  virtual bool KeepInSectionBreakOff() { return true; }
  virtual bool POSITION_CanChangeAxisLength() { return false; }
  virtual void POSITION_GetAxisLenghts(qint32& XAxisLength, qint32& YAxisLength);
  virtual void POSITION_SetAxisLenghts(qint32 XAxisLength, qint32 YAxisLength);
  virtual void GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo);
  // Sets the layer unless OnlyIfSelected is set and the element is not selected.
  virtual void ChangeLayer(quint8 NewLayer, bool OnlyIfSelected);
  virtual void AddStyleIncludeChilds(quint16 AStyle) { AddStyle(AStyle); }
  virtual void RemoveStyleIncludeChilds(quint16 AStyle) { RemoveStyle(AStyle); }
  virtual void CheckStyle() {}
  virtual QString GetObjName() { return {}; }
  virtual void GetProtokoll(TStringList& AProtocol) { (void)AProtocol; }
  virtual qint32 GetDataSourceType() { return 0; }
  virtual QString GetEmptyParameterTVName() { return {}; }
  virtual bool CanExportToExcel() { return false; }
  virtual bool DisableMFrameObjektListWork() { return false; }
  // CalcOK := false, then the element pictures are made anew.
  virtual void SetParams();
  virtual void ClearElementPictures() {}
  virtual void CreateElementPictures() {}
  virtual QString INFO_GetDepthUnitSymbol() { return QStringLiteral("m"); }
  virtual double GetMinTiefe() { return 0; }
  virtual double GetMaxTiefe() { return 0; }
  virtual double GetMaxTiefeParams() { return 0; }
  virtual bool HasPict() { return false; }
  virtual qint32 PictCount() { return 0; }
  virtual double PictLG(qint32 Nr) { return (void)Nr, 0; }
  virtual double PictHG(qint32 Nr) { return (void)Nr, 0; }
  // The top and base depths of pictures From .. From + Count - 1 (all inside 0 .. PictCount() - 1)
  // into Tops and Bases; a kind with its pictures at hand reads them without a call per picture.
  virtual void PictDepths(qint32 From, qint32 Count, double* Tops, double* Bases);
  virtual void GetSumAndMae(double& SumM, double& Maecht);
  virtual bool UseAbsoluteTiefenText() { return false; }
  virtual bool UseDepthAndAbsoluteText() { return false; }
  virtual bool UseAngleTiefenText() { return false; }
  virtual qint32 GetDefaultBasePX() { return 0; }
  virtual qint32 CalculateBasePX(const TWO_System& World) { return (void)World, 0; }
  virtual qint32 CalculateBasePY(const TWO_System& World) { return (void)World, 0; }
  // A non-zero answer is stored as the calculation error.
  virtual quint8 PrepareCalculation(const TWO_System& World) { return (void)World, 0; }
  virtual void ReleaseCalculation() {}
  virtual qint32 CALC_GetPageCount();
  virtual TFlexPages* CALC_GetFlexPages();
  virtual TG_Quarlo* CALC_GetQuarloObjectGraphics();
  virtual void CALC_CreateAllPictures();
  virtual qint32 CALC_GetYBaseOffset() { return 0; }
  virtual bool MOUSE_DblClickHandled(const QPoint& MousePos) { return (void)MousePos, false; }
  virtual bool DOCUMENTS_ADCDataChanged(TG_Quarlo* DataBase) { return (void)DataBase, false; }
  virtual bool INFO_ElementDrawAllMFrameSeries() { return false; }
  // The scale parameters of the enclosing frame; nullptr without one.
  virtual TGClass_ScaleParams* INFO_GetScaleParams();
  virtual void INFO_AddMacroParameters(TG_Quarlo* CalcVars) { (void)CalcVars; }
  virtual bool INFO_NeedLegendReCalc() { return false; }
  virtual bool INFO_NeedPrintReCalc() { return false; }
  virtual void QView_AddElementReferences(TG_Quarlo* Config, TG_Quarlo* ElementTypes, TG_Quarlo* References);
  virtual TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) { return (void)Config, nullptr; }
  virtual bool QView_PrepareConfigClass(TG_Quarlo* Config) { return (void)Config, false; }
  virtual void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction);
  virtual bool QView_HasQVSelectors(TG_Quarlo* List) { return (void)List, false; }
  virtual bool QView_SelectorParamChange(const QString& SelectorName, const QString& SelectorParam);
  virtual void PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems);
  virtual QString PORTAL_RenderDiv(const TWO_System& World) { return (void)World, QString(); }
  virtual QString PORTAL_RenderText() { return {}; }
  virtual void PORTAL_CheckGraphic(TStringList& Protocol) { (void)Protocol; }
  virtual void LEGEND_FinalCalculation() {}
  virtual void LEGEND_AddItems(qint32 ItemTypes, TG_Quarlo* DestinationItems);
  virtual void CalculateLegend(qint32 SerieNr, TG_Quarlo* SONPics);
  // Clears the attribute record; the kinds with attributes give it.
  virtual void ATTRIBUTES_Clear();
  virtual qint32 ATTRIBUTES_GetType() { return 0; }
  // The graphic's attribute definitions (a TGClass_GraphicAttributes); nullptr outside a
  // graphic. Defined: they exist and name an object type.
  TG_Quarlo* ATTRIBUTES_GraphicAttributes() const;
  bool ATTRIBUTES_Defined() const;
  // Attributes of another type than the kind expects are cleared and retyped.
  void ATTRIBUTES_CheckType();
  virtual void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, TStringList& List);
  virtual bool EGIS_AssignMap(TG_Quarlo* MapADC, qint32 MapLinkType);
  virtual bool EGIS_RefreshMap(TG_Quarlo* Map, const QString& MapADCID, bool UseMapInstance);
  // The map information of an element that shows an embedded map; nullptr for the others.
  virtual TADC_EGISMapInfo* EGIS_GetMapInfo() { return nullptr; }
  virtual void MFrameGetUsedObjects(TStringList& IDList) { (void)IDList; }
  virtual void CheckLegendCalcDraw() {}

  // --- data binding (TG_GraphicElementarData.cpp). An element never holds the data it
  // draws: it asks the enclosing object frame (IQuarloObjectFrame) and the graphic's caches,
  // and answers nullptr, 0, false or an empty text without them.
  // The frame operations of the same name (IQuarloObjectFrame), with the same signatures: a
  // frame that is itself an element answers both with one override.
  virtual TG_Quarlo* GetDATA_Database();
  TG_Quarlo* DATA_GetQueryHelper();
  virtual void GetDATA_ProjectID(QString& AText);
  virtual void GetDATA_FirstObjectINVID(QString& AText);
  virtual void GetDATA_ObjectIDs(TStringList& AList);
  virtual void GetDATA_CurrentObjectINVID(QString& AText);
  virtual qint32 GetDATA_ObjectCount();
  // The kind is 0 and both texts empty unless the frame answers.
  virtual void GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID, QString& AMesINVID);
  virtual TG_Quarlo* GetDATA_FirstObject();
  virtual TG_Quarlo* GetDATA_MesData();
  virtual QString DATA_GetObjectName(qint32 AIndex);
  virtual QString DATA_GetMessPointNameHint(qint32 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex);
  virtual TG_Quarlo* DATA_GetObject(qint32 AObjectIndex);
  TG_Quarlo* DATA_GetObject() { return DATA_GetObject(0); }
  virtual TG_Quarlo* DATA_TryLoadLocation(const QString& APrjID, qint32 ALocID);
  // Asked of the frame only when the element has a database.
  virtual TG_Quarlo* DATA_GetDBQuarloObject();
  virtual void DATA_AddQueryDataSources(TStringList& AList);
  virtual TG_Quarlo* DATA_GetSourceQuery(const QString& ASourceName);
  // Typed forms: the database and loaded object AIndex; nullptr when none.
  TGClass_Database* DATA_Database();
  TGClass_LoadedQuarloObject* DATA_LoadedObject(qint32 AIndex);
  QString DATA_ProjectID();
  // Object AObjectIndex, else the object of the database.
  TGClass_LoadedQuarloObject* DATA_NeedObject(qint32 AObjectIndex);
  TGClass_LoadedQuarloObject* DATA_GetElementOrDBQuarloObject() { return DATA_NeedObject(0); }
  void DATA_GetObjectTypeAndINVID(qint32 AIndex, qint32& AObjectType, QString& AINVID);
  QString DATA_GetMesPointINVID(qint32 AObjectIndex);
  QString DATA_GetMesPointINVID() { return DATA_GetMesPointINVID(0); }
  // Clears AINVIDList; the INVIDs of one kind of object AObjectIndex from its measuring point.
  void DATA_GetINVIDList(qint32 AObjectIndex, qint32 AINVIDType, QStringList& AINVIDList, const QString& AINVArten,
                         const QString& AINVArtenField, bool AINVArtenExcl);
  void DATA_GetINVIDList(qint32 AObjectIndex, qint32 AINVIDType, QStringList& AINVIDList) {
    DATA_GetINVIDList(AObjectIndex, AINVIDType, AINVIDList, QString(), QString(), true);
  }
  // "Object: " (message 3134) and the object's name.
  QString DATA_GetFrameObjectNameHint(qint32 AObjectIndex);
  // The definitions of object 0, else of the database; nullptr without either.
  TGClass_ObjectTypeDefinitions* DATA_GetObjectTypeDefinitions();
  QString GetDATA_DatabaseName();
  // The elevation of object 0; 0 without an object or for an elevation that is no number.
  double DATA_GetElevation();
  // Only inside a multi-object frame: whether its common elevation is in force (a value that
  // is no number becomes 0).
  bool DATA_MFrameUseElevation(double& AMaxElevation);
  double DATA_GetOverAllElevation();
  // The frame's measurement-data holder (GetDATA_MesData) through its interface; nullptr
  // without a frame or when the frame holds none.
  IQuarloMesdataHolder* DATA_GetMesDataHolder();
  // The measurement description of the holder; nullptr without one.
  TGClass_MeasurementDescription* DATA_GetMeasurementDescription();
  // Loads the measurement data of the INVIDs for the data types into the holder, from the
  // element's database with the graphic's unit system (load options 3: the sub data types of
  // complex types, without table structures); nothing without a holder.
  void DATA_LoadMessData(const QStringList& AInvidList, const QStringList& ADatTypList);
  void DATA_LoadMessData(const QString& AInvid, const QStringList& ADatTypList);
  QString INFO_GetLTPDesc();
  QString GetLocationShortName();
  // The loaded result of the frame query for one object; nullptr without a database or a
  // frame query. Errors go to the graphic's exception list.
  TG_Quarlo* DATA_FrameQueryResultNeeded(TG_Quarlo* AGQSingleQuery, qint32 AActFrameObjectType,
                                         const QString& AActFrameObjectID, const TStringList* AOptionalFieldList,
                                         bool AUseDistinct);
  // Opens the database of a project for the element; errors go to the graphic's exception
  // list.
  void DATA_TryOpenDataConnection(TGClass_ProjectParams* AProjectParams);

  // --- documents of objects: the graphic's cache (a TGClass_DocumentsOfObjects)
  TGClass_DocumentsOfObjects* DOCUMENTS_GetADCObjectsCache();
  void DOCUMENTS_ClearDocumentsCache();
  // The keys of the documents of a link type: 0 database, 1 project, 2 object, 3 measuring
  // point.
  static void DOCUMENTS_GetADCLinkInfo(qint32 ALinkType, const QString& BasicINVID, const QString& MesINVID,
                                       QString& prjid, QString& invid);
  bool DOCUMENTS_PrepareADCObjects(qint32 ALinkType, TADCGraphicADCs& GraphicADCs);
  // Adds copies of the documents named by ADCSourceName: "\\folder", "%ADC_ID=n" or a name.
  void DOCUMENTS_PrepareADCList(const QString& ADCSourceName, TADCGraphicADCs& GraphicADCs);
  void DOCUMENTS_CacheADCDATA(const TGClass_DocumentItem& ADCObject);
  void DOCUMENTS_FindCachedADCDATA(TGClass_DocumentItem& ADCObject);

  // --- problem report
  void GetProblemInfoFrameObjects(TQL_ProblemInfo& ProblemInfo);
  // GetProblemInfo, then 10415/10416 when the scale's paper unit symbol is empty.
  void HandleProblemInfo(TQL_ProblemInfo& ProblemInfo);

  // --- parameter trees and table-name choices
  void AddMesParam(TGClass_QuarloTree* Tree);
  // The parameters of the measurement type ActINVType of object 0's type; answers the
  // measurement type's descriptor (empty without object 0, a measurement description or such
  // a type). With bit 0x80 of BuildOptions the measurement description adds the complex
  // parameters of that type too (with the data-type prefix, and the header with bit 0x100).
  QString BuildInvTypeParameters(TGClass_QuarloTree* Tree, qint32 ActINVType, quint32 BuildOptions);
  // The table parameters of the named data source's query (its tables with their fields),
  // with the graphic's unit system; nothing without a database or such a query.
  void AddQueryTemplateStructures(const QString& SourceName, TGClass_QuarloTree* Tree, quint32 TVOptions);
  // The same with the data-type and table-name prefixes (options 0x4800).
  void AddDataSourceQueryParams(const QString& DataSourceQueryName, TGClass_QuarloTree* Tree);
  void SetLogDataTabName(TTableNameChoice& CB, const QString& DataSourceName, bool AAddUGLDescriptionTypes,
                         bool AAddGWaterCalculations);
  QString GetLogDataTabName(const TTableNameChoice& CB, const QString& DataSourceName);
  void SetWellDataTabName(TTableNameChoice& CB, const QString& ADataSourceIntV);
  QString GetFinalLogDataSourceDesc(const QString& DataSourceName);
  QString GetFinalLogDataTableDesc(const QString& DataSourceName);
  QString GetSignLevelFieldNames(const QString& DataSource, qint32 Level);
  // --- end of data binding

  // --- depth pagination (TG_GraphicElementarPages.cpp). A depth element inside an object
  // frame shows its pictures (depth intervals) over one or more pages: the frame's master
  // decides the pages, the others follow it. Every quotient is checked: a page length, scale
  // or height of 0 or below gives an error code, never a division by zero.
  static constexpr qint32 MaxFlexPages = 1000;
  // The calculation of a depth element (the kinds call it from CalcDraw).
  void DoCalculation(TDeviceContext* CalcDC, bool NullBased);
  void CalculateMaster(TDeviceContext* CalcDC, const TWO_System& World);
  void CalculateNoMaster(TDeviceContext* CalcDC, const TWO_System& World, TGClass_GraphicElementar* MasterEl,
                         bool NullBased);
  // Places the text of picture PictNr between the cursors and advances ScreenActTextBegin;
  // false when it cannot.
  virtual bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr, double Height,
                              QString& TheText);
  // True when the kind's CalculatePlace does nothing but set ScreenActTextBegin to ScreenActTextEnd
  // (no text, never false): the master's pagination then steps over a run of pictures that end
  // inside the current page at once, leaving the cursors as the last of them would.
  virtual bool PlaceMovesCursorOnly() { return false; }
  // The cursor rule the kinds use inside CalculatePlace (alignments 1 top, 2 centre, 3 bottom).
  void CheckTextAlign(qint32 TheAlign, bool AllowHoles, qint32 ScreenNettoHigh, qint32 AScreenTextBlockHigh,
                      qint32& AAlignedTextBlockTop);
  // The depth range of page OnPage (from 1); 0 without scale parameters or calculation.
  virtual double GetPageBeg(qint32 OnPage);
  virtual double GetPageEnd(qint32 OnPage);
  bool CalcOKAndHasPict() { return CalcOK && HasPict(); }
  TGClass_GraphicElementar* CALC_GetMaster() const;
  double CALC_GetMasterPageStartDepth(qint32 APageNumber);
  double CALC_GetMasterPageEndDepth(qint32 APageNumber);
  qint32 CALC_GetMasterPageCount();
  QString CALC_GetMasterDepthUnitSymbol();
  double CALC_GetMasterDepthValue(const QString& AElementUnitSymbol, double ADepthValue);
  qint32 CALC_GetMaxYBaseOffset() const;
  bool DRAW_IsOnPage(qint32 APageNumber);
  qint32 GetNullBaseLine();
  // The part of [LayerStart, LayerEnd] on the page [PageStart, PageEnd] and its top and
  // bottom in page units; false without scale parameters or when they do not overlap.
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       double& NewLayerStart, double& NewLayerEnd, TIntRect& LayerRect);
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       qint32& LayerTop, qint32& LayerBottom, bool SetCursors);
  bool CalculateLayerY(double PageStart, double PageEnd, double Depth, double OutScale, qint32& LayerTop);
  double GetOutScaleFromFrame();
  bool UseAngleInGraphic();
  double GetAngleFactorFromFrame();
  bool UseDepthFactorInGraphic();
  double GetDepthFactorFromFrame();
  // User page breaks: the range start rounded down to whole pages, and the pages from it.
  double GetDrawVonUserBreakD();
  double GetDrawVonUserBreak(qint32 OnPage);
  double GetDrawBisUserBreak(qint32 OnPage);
  double GetPageMeter();
  // The automatic scale: whether the thickest interval fits the page at the resulting scale.
  bool CheckAutoScaling();
  // The smallest multiple of the scale step not below N (steps 5 below 20 ... 1000 from
  // 10000), at most 65535.
  static quint16 RoundUpScale(quint32 N);
  // The depth text, with the absolute height in parentheses when the kind asks for it.
  QString GetAngleTiefenText(double ATiefe, double NNHoehe, double ElevationOffset, qint32 Decimals);
  // --- end of depth pagination

  // --- links between elements, legend collection, quick-view text, user palette
  // (TG_ElementLinks.cpp)
  // "%ObjectFrameLegend" for the frame kinds, else the element name; an integer name of an
  // element in a section-object layer becomes the name of that section scene.
  QString GetLink_CompareName();
  // The names the element may link to (kinds in ElementTypes), sorted, appended to Items.
  void Link_GetLinkToList(TStringList& Items, const TQL_OTypeSet& ElementTypes);
  // The target of the link (names compared without case); nullptr when none.
  TG_Quarlo* Link_GetLinkTo();
  TGClass_GraphicElementar* Link_GetLinkToElementar();
  // Members of the enclosing group that link to this element; without a list true at the
  // first, with one they are appended (once each).
  bool Link_HasDependingElements(QList<TGClass_GraphicElementar*>* ElementList);
  // Copies of the own items whose type bit is in ItemTypes, else LEGEND_AddItems.
  void LEGEND_CollectItems(quint8 ItemTypes, TG_Quarlo* DestinationItems);
  // The text with the graphic's quick-view selector fields replaced; HasSelectorContent
  // tells whether there were any. Unchanged outside a graphic.
  QString QView_ParseQVSelectors(const QString& TranslatedText, bool UseRTFText);
  TG_Quarlo* QView_FindSelectorInstance(const QString& SelectorName);
  // Takes over the user palette's current choice (PaletteChoiceKind); whether anything was
  // assigned.
  bool AssignPropsFromPalette();
  // --- end of links


  // --- geometry
  // ExtR and the refresh rectangle from the basic parameters.
  // (SetExtention and CalcWorldCoord are virtual above.)
  TIntRect GetElementRectangle() const;
  void SetElementPosition(qint32 AXPos, qint32 AYPos, qint32 AXWide, qint32 AYWide);
  // A rectangle given by two corners.
  void SetElementPosition(const TIntRect& Bounds);
  void AfterInsert(qint32 AXWide, qint32 AYWide, qint32 AWorld2, quint8 ALayer);
  TIntRect GetScreenRect(const TWO_System& World) const;
  virtual void MoveBy(qint32 ByX, qint32 ByY);
  virtual void ResetMoveStatus() { WasVertMoved = false; }
  // Moves by (ByX, ByY) without update regions or reports.
  void IntMoveBy(qint32 ByX, qint32 ByY);
  void BasicByXByY(qint32 ActCorner, qint32& ByX, qint32& ByY) const;
  virtual void CheckByXByY(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                           qint32& ByY);
  void CheckByXByYRectangle(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                            qint32& ByY);
  void CheckByXByYEllipse(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                          qint32& ByY);
  virtual void ShiftKorr(qint32 ActCorner, bool DrawNewPoly, qint32& ByX, qint32& ByY);
  virtual void CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                          qint32 World2);
  void CornerMoveRectangle(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                           qint32 World2);
  void CornerMoveEllipse(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                         qint32 World2);
  // Writes the corner drag into the basic parameters and nothing else.
  void IntDoCornerMove(qint32 ActCorner, qint32 ByX, qint32 ByY, qint32 World2);
  virtual void ScaleToNewGroupSize(const TIntRect& ANewRect);
  void ScaleToNewGroupSizeRectangle(const TIntRect& ANewRect);
  void ScaleToNewGroupSizeEllipse(const TIntRect& ANewRect);
  virtual void PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY);
  virtual bool PageSizeCanChange(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY);
  virtual bool SnapPoint(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, QPoint& SPoint);
  virtual void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY);
  void SetPosPointRectangle(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY);
  void SetPosPointEllipse(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY);
  void CorrectBasePX(const TWO_System& World);
  void CorrectBasePY(const TWO_System& World);
  virtual qint32 GetSceneWide(qint32 AUserWide);
  // The x and y factors of the graphic page's projection; false without a page.
  bool GetProjectionFactors(double& AFactorX, double& AFactorY) const;
  // The world coordinates of the position point APoint of APage from its page units: the
  // corner, the width and, with AHeight, the height (a circle's point has only its radius).
  void ProjectPosPoint(const TGClass_GraphicPage& APage, TQL_ObjPKoord& APoint, bool AHeight) const;

  // --- calculation
  virtual void CalcDraw(TDeviceContext* CalcDC) { (void)CalcDC, CalcDraw(); }
  virtual void CalcDraw();
  void ElementarCalcDraw();
  void CalcDrawCanvas();
  void CreateElementPicturesCalcDrawDC();
  // Recalculates the elements that depend on this one (TG_ElementLinks.cpp).
  virtual void Link_RefreshDependingElements();
  virtual void CALC_RecalcViaMaster(TDeviceContext* CalcDC) { CalcDraw(CalcDC); }
  virtual void CALC_CheckScaleField() {}
  // An edited property of the element (Sender the changed object, may be null): drawn anew,
  // or laid out and drawn anew. Elements that keep a copy of their settings refresh it first.
  virtual void PropertyChangeRedraw(TG_Quarlo* Sender);
  virtual void PropertyChangeCalcDraw(TDeviceContext* CalcDC, TG_Quarlo* Sender);
  void PropertyChangeCalcDrawPict(TDeviceContext* CalcDC);
  void PropertyChangeCalcDrawPictDC();
  void PropertyChangeRange(TDeviceContext* CalcDC);
  void PropertyChangeScale(TDeviceContext* CalcDC);
  virtual void LoadSgnSymTabs(const QString& ChangeQUARDEF);

  // --- drawing
  virtual bool CheckDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                 const TQL_DrawOptions& DrawOpt);
  virtual void CreateOutPutCollection(const TQL_DrawOptions& DrawOpt, TG_Quarlo* OutPutCollection);
  bool DrawOptionsMatch(const TQL_DrawOptions& DrawOpt) const;
  virtual void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                            const TQL_DrawOptions& DrawOpt);
  void DRAW_DrawElements(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                         const TQL_DrawOptions& DrawOpt);
  void DRAW_RenderElementList(TG_Quarlo* ElementList, TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                              const TWO_System& World, const TQL_DrawOptions& DrawOpt);
  void SimpleSignOutLineOut(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                            const TQL_DrawOptions& DrawOpt, quint8 Options);
  virtual void IntDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                               const TQL_DrawOptions& DrawOpt);
  void EMFDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt);
  void OutBufferBMPToDevice(TDeviceContext* DrawDC, const TWO_System& World, qint32 OffsetX, qint32 OffsetY,
                            QPainter::CompositionMode Rop);
  void GetElementOutRect(const TWO_System& World, qint32 OffsetX, qint32 OffsetY, TIntRect& ElementRect,
                         TIntRect& OutRect) const;
  void DrawErrorFaks(TDeviceContext* DrawDC, const TWO_System& World, TColorRef ErrorCol);
  virtual void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                        qint32 ByY);
  virtual void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World);

  // --- outlines and fills
  virtual TElementRegion GetObjectContureRegion(TQL_DestType OutDest, const TWO_System& World,
                                                qint32& ShadeFactor);
  virtual void DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8 Options) {
    (void)DrawDC, (void)World, (void)Options;
  }
  virtual void DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8 Options) { (void)ParentClass, (void)Options; }
  virtual void DrawObjectHatchToIO(TG_Quarlo* ParentClass) { (void)ParentClass; }
  void DrawSignOutlineToDevice(TDeviceContext* DrawDC, const TWO_System& World, TQL_DestType OutDest,
                               quint8 Options);
  void DrawSignOutlineToIO(TG_Quarlo* ParentClass, const TWO_System& World, quint8 Options);
  void DrawObjectVectorFillToIO(TG_Quarlo* ParentClass, const TWO_System& World);
  TG_Quarlo* CheckExportBlock(TG_Quarlo* ParentClass, const QString& AName);
  bool CanUseAutoScaleSign(TQL_DestType OutDest) const;
  TGClass_SignOutLine* SignOutLineOf();
  // What DrawSignOutlineToDevice draws the sign outline SO with: its sign, line, definitions
  // and colours and their values, resolved once and kept while SO's values stay those they
  // were resolved from (compared as the kept symbol compares its values); nullptr where SO
  // lacks one of them.
  const struct TKeptSignOutline* KeptSignOutline(TGClass_SignOutLine* SO);

  // --- selection
  bool IsSelectableOnPoint(const QPoint& MousePos, qint32 SelWide);
  virtual bool CheckSelectableOnPoint(const QPoint& MousePos, qint32 SelWide);
  bool IsSelected(quint8 ActLayer, bool UseAllLayer) const;
  bool IsSelected() const;
  virtual void SetSelection(TDeviceContext* DrawDC, const TWO_System& World, quint8 ActLayer, bool UseAllLayer, bool SetIt);
  virtual void SetSelectionFlag(bool SetIt);
  virtual void DrawSelection(TDeviceContext* DrawDC, const TWO_System& World, quint8 ActLayer, bool UseAllLayer,
                     TSelectionDrawMode AMode = sdm_Overlay);
  virtual qint32 CountSelected(quint8 ActLayer, bool UseAllLayer, TG_Quarlo* AHolder);
  void InternalSelectionDraw(TDeviceContext* DrawDC, const TWO_System* World, qint32 SelRWide,
                             TSelectionDrawMode AMode = sdm_Overlay);
  virtual void SelectionOutline(TDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                const QPoint& PositionPoint, const QPoint AnchorPoints[4]);
  qint32 GetAnchorPoints(QPoint Points[4]) const;
  // The page rectangle the handles of the element cover with half-size SelRWide device units.
  TIntRect SelectionHandleRect(const TWO_System& World, qint32 SelRWide) const;

  // --- clipboard and search
  bool CheckCopyToClipBoard(bool CopyAll) const;
  virtual void DoCopyToClipBoard(bool CopyAll, TG_Quarlo* GObjects);
  virtual void FindElementsByName(const QString& AName, TG_Quarlo* Collection);

  // --- update regions
  qint32 ScreenRefreshRectangleWidth() const { return ScreenRefreshRectangle.Right - ScreenRefreshRectangle.Left; }
  qint32 ScreenRefreshRectangleHeight() const {
    return ScreenRefreshRectangle.Bottom - ScreenRefreshRectangle.Top;
  }
  TIntRect UnionScreenRefreshRectanglePropertyChange();
  void AddRectToUpdNew(const TIntRect& ARect) const;
  void AddRectToUpdOld(const TIntRect& ARect) const;
  void ClearRectUpdNew() const;

  // --- run-time state
  std::unique_ptr<QPicture> FScreenBuffer;  // cached screen picture; nullptr when not built
  std::shared_ptr<struct TKeptSignOutline> FKeptSignOutline;  // see KeptSignOutline
  TColorRef FSelectionColor = 0;
  TIntRect ExtR;
  TIntRect ScreenRefreshRectangle;
  bool WasVertMoved = false;
  bool IsMaster = false;
  bool CalcOK = false;
  qint32 InnerRight = 0;
  qint32 InnerBottom = 0;
  quint8 CalcError = 0;
  qint32 ScreenRealPictureBegin = 0;
  qint32 ScreenActTextBegin = 0;
  qint32 ScreenActTextEnd = 0;
  qint32 ScreenTextBlockHigh = 0;
  qint32 AlignedTextBlockTop = 0;
  qint32 RealMLineTextXWide = 0;
  bool HasSelectorContent = false;

 protected:
  TGClass_GraphicElementar() = default;

 private:
  IQuarloGraphic* Graphic() const;
  IQuarloGraphicGroup* Group() const;
  quint8 BasicLayer() const;
};
