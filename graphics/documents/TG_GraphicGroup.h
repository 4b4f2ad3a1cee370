#pragma once
// A group: an element that holds other elements, its members, in its own element tree. It
// moves, scales, selects, draws and calculates its members with itself; inside the object
// frames (groups of a frame kind) it keeps the depth members aligned on one master element,
// the deepest; and it offers its members IQuarloGraphicGroup. The frames' data binding is
// not built here: a plain group answers its data operations with nothing, false or nullptr
// (and DATA_HasData true, so its members are always drawn).

#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/elements/TG_PageDepthRange.h"
#include "graphics/pages/QL_OBJ.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "objectmodel/Quarlo.Declare.h"

// Kind sets of the group's algorithms (the depth kinds: IsMasterKind).
bool IsStretchedKind(quint16 AKind);  // depth scale, groundwater, symbol log
bool IsFrameKind(quint16 AKind);      // single-object and multi-object frame

class TGClass_GraphicGroup : public TGClass_GraphicElementar, public IQuarloGraphicGroup {
  QUARLO_CLASS(TGClass_GraphicGroup, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, GroupObjects, TGClass_GraphicObjects, 2))
 public:
  // --- persistent class
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 62; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return GroupObjects(); }
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  TG_QuarloClass GetPositionFrameClass() override;

  // --- the 19 data slots (a plain group's answers)
  virtual TG_Quarlo* GetDATA_FrameQueries() { return nullptr; }
  virtual TG_Quarlo* GetDATA_QueryHelper() { return nullptr; }
  virtual TG_Quarlo* GetDATA_ProjectParams() { return nullptr; }
  virtual bool GetDATA_DatabaseConnected() { return false; }
  virtual void SetDATA_DatabaseConnected(bool AValue) { (void)AValue; }
  virtual bool GetDATA_ProjectConnected() { return false; }
  virtual void SetDATA_ProjectConnected(bool AValue) { (void)AValue; }
  virtual bool GetDATA_AllowDatabaseConnection() { return false; }
  virtual bool GetDATA_AllowProjectConnection() { return false; }
  virtual bool CheckFrameElevationChange() { return false; }
  // SetParams on the new member; a master-kind member makes the group elect its master.
  virtual void SetUpNewElementar(TGClass_GraphicElementar* NewElementar);
  virtual qint32 GetIconImageIndex() { return -1; }
  // The kind icon (GetIconImageIndex) from the program's shared image list at its own size,
  // 2 device pixels right of and below the world point, with the raster operation Rop;
  // nothing in section-object and site-plan layers, without an icon or an icon source.
  void DrawIcon(TDeviceContext* DrawDC, const TWO_System& World, qint32 IconPosWX, qint32 IconPosWY, quint32 Rop);
  virtual bool DATA_ConnectDataClass(TG_Quarlo* ADataClass, TG_Quarlo* AQOMSingleQuery, quint8 AConnectOptions) {
    (void)ADataClass, (void)AQOMSingleQuery, (void)AConnectOptions;
    return false;
  }
  virtual void DATA_Clear(bool ClearFrameQueryParams) { (void)ClearFrameQueryParams; }
  virtual void DATA_ConnectToDrawElements() {}
  virtual void DATA_AllowAllLinkTypes() {}
  virtual void DATA_ObjectsChanged() {}
  virtual void DATA_Refresh(bool ClearFrameQueryParams) { (void)ClearFrameQueryParams; }
  virtual bool DATA_HasData() { return true; }

  // --- IQuarloGraphicGroup
  TGClass_GraphicObjects* GetGroupObjects() override { return GroupObjects(); }
  bool INFO_ExtRectangle(TIntRect& ARectangle) override {
    ARectangle = ExtR;
    return true;
  }
  // The group's values: 69 the object count, and with scale parameters 3 the scale
  // ("1:n"), 9 the range start and 10 the range end (the frame's largest depth when the
  // range is automatic), two decimals with a point; then those of the groups around it.
  // The graphic's values are added once, by the element that asks
  // (TGClass_GraphicElementar::INFO_AppendMacroParameters).
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* CalcVars) override;
  // Every member that shows all series of a multi-object frame redraws; whether any did.
  bool RedrawAllMFrameDataSequences();
  // The documents of DataBase changed: each document picture among the members brings its
  // pictures up to date; whether any did.
  bool ADCDataChanged(TG_Quarlo* DataBase);
  TGClass_ScaleParams* INFO_GetScaleParams() override { return TGClass_GraphicElementar::INFO_GetScaleParams(); }
  TGClass_GraphicElementar* FIND_ElementByIdent(quint16 AIdent, const QString& ALayerName) override;
  void CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TQL_PUType AUpdateType) override;
  void EDIT_FrameExplose(bool AValue) override { EDIT_FrameExplose(qint32(AValue)); }
  // The group's flexible pages: the page table its master element builds and the other
  // members read (one per group, made with its run-time members).
  TFlexPages* CALC_GetFlexPages() override { return FFlexPages.get(); }
  // The object-graphics service of the group's elements (loads of their objects' data
  // sequences, pictures and samples): one per group, made with its run-time members.
  TG_Quarlo* CALC_GetQuarloObjectGraphics() override { return FQuarloObjectGraphics.get(); }
  void CALC_CreateAllPictures() override;

  // Grows the group to enclose its members, with the margin AValue on the right and bottom
  // edges; whether anything changed.
  bool EDIT_FrameExplose(qint32 AValue);
  TGClass_GraphicElementar* CALC_GetFrameMaster() override;
  TGClass_GraphicElementar* CALC_SetFrameMaster();
  qint32 CALC_GetFrameMaxYBaseOffset() override { return FMaxYBaseOffset; }
  void CALC_MaxYBaseOffset();
  void CALC_GetPageDepthRange(qint32 APage, double& AMinDepth, double& AMaxDepth, qint32& AYOffset) override;

  // --- members
  QList<TGClass_GraphicElementar*> Members() const;
  void PrepareLinkSorter();
  void SetGroupElementParams();
  qint32 CountElementsByType(quint16 WhatType) const;
  void RemoveElementsByType(const TQL_OTypeSet& WhatTypes);
  bool HasVerticalScaleElements() const;
  TGClass_GraphicElementar* GetFirstUnSelected(quint8 ActLayer, bool UseAllLayer) const;
  TGClass_GraphicElementar* GetLastUnSelected(quint8 ActLayer, bool UseAllLayer) const;
  void SetScale(quint32 NewScale);
  // The scale and the inclination from the first bound object: the scale field's expansion
  // over the object's general data sets the scale (1 to 30000, automatic scale and fitting
  // off); the angle field's (0 to 90 degrees, from the horizontal when an inclination of 0
  // means horizontal) sets the depth factor to its cosine. The factor is 1 otherwise.
  void CALC_CheckScaleField() override;
  void ResetStartOnDataSequence();
  bool CalcMinLimits();
  void StretchElements();
  void UpdateChildsByMaster(TDeviceContext* ACalcDC, TGClass_GraphicElementar* MasterEl);
  void ParentUpdate(TGClass_GraphicElementar* AChild, TQL_PUType UpdateType);

  // --- element operations
  QString GetObjName() override;
  void CalcDraw(TDeviceContext* CalcDC) override;
  void CalcDraw() override { TGClass_GraphicElementar::CalcDraw(); }
  void CalcWorldCoord() override;
  void ResetMoveStatus() override;
  void MoveBy(qint32 ByX, qint32 ByY) override;
  void CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 World2) override;
  void PageSizeChanged(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) override;
  bool PageSizeCanChange(qint32 OldPageX, qint32 OldPageY, qint32 NewPageX, qint32 NewPageY) override;
  void ChangeLayer(quint8 NewLayer, bool OnlyIfSelected) override;
  void AddStyleIncludeChilds(quint16 AStyle) override;
  void RemoveStyleIncludeChilds(quint16 AStyle) override;
  bool DisableMFrameObjektListWork() override;
  qint32 CALC_GetPageCount() override;
  bool INFO_NeedLegendReCalc() override;
  bool INFO_NeedPrintReCalc() override;
  void ATTRIBUTES_Clear() override;
  QString PORTAL_RenderDiv(const TWO_System& World) override;
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;
  void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, TStringList& List) override;
  // The data-source names of the group's frame queries ("<caption> [-> name]"), added to List;
  // nothing without frame queries.
  void DATA_GetFrameQueryDataSources(TStringList& List);
  // The link check: the frame queries no member uses (the first, the master frame query,
  // never) with message 1567, the frame queries the members use that the group lacks with
  // message 1575; then the members' checks. A group without frame queries of its own inside an
  // object frame leaves its members' names to that frame's check.
  void PORTAL_CheckGraphic(TStringList& Protocol) override;
  bool DATA_CanAppendData() { return !DisableMFrameObjektListWork(); }

  // --- drawing and selection
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  // Whether the group lies in a visible layer; draws its own picture and its members.
  bool CheckDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                 const TQL_DrawOptions& DrawOpt) override;
  void SelectionOutline(TDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide, const QPoint& PositionPoint,
                        const QPoint AnchorPoints[4]) override;
  void DrawSelection(TDeviceContext* DrawDC, const TWO_System& World, quint8 ActLayer, bool UseAllLayer,
                     TSelectionDrawMode AMode = sdm_Overlay) override;
  // The rubber band of a move or resize; with the frame icons shown, the icon follows the
  // band's top-left corner (inverted, so that a second draw takes it away).
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  // Members deselected; the group selected; when it cannot be, its members instead.
  void SetSelection(TDeviceContext* DrawDC, const TWO_System& World, quint8 ActLayer, bool UseAllLayer,
                    bool SetIt) override;
  void SetSelectionFlag(bool SetIt) override;
  // 1 with the group alone in AHolder when it is selected; else its selected members.
  qint32 CountSelected(quint8 ActLayer, bool UseAllLayer, TG_Quarlo* AHolder) override;
  // A copy of the group with the members that may be copied, into GObjects.
  void DoCopyToClipBoard(bool CopyAll, TG_Quarlo* GObjects) override;
  void CreateOutPutCollection(const TQL_DrawOptions& DrawOpt, TG_Quarlo* OutPutCollection) override;
  void FindElementsByName(const QString& AName, TG_Quarlo* Collection) override;

  // --- the legend items of the members
  // The items of the members, by type in the order main signs, sub signs, components,
  // consistencies, measurement points, samples, groundwater; each type compacted.
  void LEGEND_FinalCalculation() override;
  TG_Quarlo* LEGEND_GetItems() override;
  // After a member was deleted: the logs' legends, the group's, then its legend elements.
  void LEGEND_CalcAfterElementDelete();
  TGClass_LegendItems* GetLegendItems();
  TQuarloPtr<TGClass_LegendItems> FLegendItems;  // made on first use
  // --- end of the legend items

  // --- a document save that takes the snippet elements out: the members (and, with frame
  // queries, the queries) are kept by reference in the buffers and put back afterwards,
  // whatever the save took out of the lists meanwhile. Nothing is copied or freed; the
  // buffers are nullptr outside a save.
  void EMDLAYOUTS_SaveToBuffer();
  void EMDLAYOUTS_RestoreFromBuffer();
  TQuarloPtr<TGClass_QuarloCollection> FObjectsBuffer, FQueriesBuffer;

  bool FInParentUpdate = false;
  TQuarloPtr<TG_Quarlo> FQuarloObjectGraphics;  // a TGClass_QuarloObjectGraphics
  std::unique_ptr<TFlexPages> FFlexPages;
  qint32 FMaxYBaseOffset = 0;
  QList<TGClass_GraphicElementar*> LinkSorter;  // not owned

 protected:
  TGClass_GraphicGroup() = default;
};
