#pragma once
// The page of a graphic or layout document: its page parameters, an optional projection from
// page coordinates (whole 1/100 cm on the paper) to world coordinates with the units in which
// positions and sizes are shown, and a history of zoom views. It formats the position and size
// texts of the status bar and carries two run-time records other parts fill: the paging state
// of portal pages and the position point of the element being edited.

#include <QString>

#include "graphics/pages/TG_PaperSizes.h"

class TGClass_ProjectionParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ProjectionParams, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, PaperPosX),
                    (Int32, 2, PaperPosY),
                    (Real, 3, WorldPosX),
                    (Real, 4, WorldPosY),
                    (Real, 5, ScaleX, 0.01),
                    (Real, 6, ScaleY, 0.01),
                    (Bool, 7, XDirectionRight, true),
                    (Bool, 8, YDirectionDown, true),
                    (Bool, 9, UseProjection))
 protected:
  TGClass_ProjectionParams() = default;
};

// One display unit: world units per displayed unit and its text.
class TGClass_ProjectionUnit : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ProjectionUnit, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, ProjectionUnitFactor),
                    (String, 2, ProjectionUnitName))
 public:
  TVariant GetSortValue() override { return TVariant(ProjectionUnitFactor()); }

 protected:
  TGClass_ProjectionUnit() = default;
};

// Always sorted by factor, largest first (after loading and after each AddUnit); units of
// equal factor keep their stored order, a unit added comes first among them.
class TGClass_ProjectionUnits : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ProjectionUnits, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ProjectionUnit))
 public:
  void AfterInitClass() override;
  QList<TGClass_ProjectionUnit*> Units() const;
  TGClass_ProjectionUnit* AddUnit(double AUnitFactor, const QString& AUnitName);

 protected:
  TGClass_ProjectionUnits() = default;

 private:
  void SortByFactor(TG_Quarlo* NewFirst);
};

class TGClass_PageView : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PageView, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, CenterX),
                    (Int32, 2, CenterY),
                    (Real, 3, Zoom))
 protected:
  TGClass_PageView() = default;
};

// At most 16 views, oldest first.
class TGClass_PageViews : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PageViews, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_PageView))
 public:
  static constexpr int MaxViews = 16;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_PageView*> Views() const;
  // False (nothing added) when the last view has exactly this centre and zoom; otherwise the
  // oldest view goes when the list is full, and the view is appended.
  bool AddView(qint32 ACenterX, qint32 ACenterY, double AZoom);

 protected:
  TGClass_PageViews() = default;
};

// The paging state that an element's page-information query fills for portal links.
struct TPageInformation {
  qint32 FFolderMaxPage = 0;
  qint32 FFolderPageStartsAt = 0;
  bool FUsePrintPreviewPageCounts = false;
  qint32 FPrintPreviewPageCount = 0;
  qint32 FPrintPreviewCurrentPage = 0;
  bool IsTiledQuickLayout = false;
  qint32 LinkMapItemsPageNumber = 0;
  QString PortalServiceQuery;  // the request text of the portal call of the current page
  qint32 PageCount = 0;
  qint32 CurrentPage = 0;
  qint32 Tiled_SingleFrameCount = 0;
  qint32 Tiled_QOMObjectCount = 0;
  qint32 Tiled_ObjectStartIndex = 0;
  qint32 Tiled_MaxPageCount = 0;
  qint32 Tiled_CurrentPage = 0;
  qint32 QVPrint_CheckedQOMObjects = 0;
  qint32 QVPrint_ValidQOMObjects = 0;
  qint32 QVPrint_FirstValidQOMObject = 0;

  // The pages of the whole run for page texts: the print preview's count when it is used,
  // else the run's total (a layout printed for several objects) when there is one, else the
  // pages of the current calculation.
  qint32 GetTotalPageCount() const {
    if (FUsePrintPreviewPageCounts) return FPrintPreviewPageCount;
    return FFolderMaxPage > 0 ? FFolderMaxPage : PageCount;
  }
  // The page's number in the run: the preview's current page when it is used, else the
  // current page after the pages that precede this rendering.
  qint32 GetPageNumber() const {
    return FUsePrintPreviewPageCounts ? FPrintPreviewCurrentPage : CurrentPage + FFolderPageStartsAt;
  }
};

enum TQL_ObjPType : quint8 { PPT_Curs = 0, PPT_Line = 1, PPT_Rect = 2, PPT_Circ = 3 };

// The position point of the element being placed or edited: point 1 the position, point 2
// the end point, size or radius; page units and world units.
struct TQL_ObjPKoord {
  TQL_ObjPType ObjPointType = PPT_Curs;
  qint32 ObjPointX1 = 0;
  qint32 ObjPointY1 = 0;
  qint32 ObjPointX2 = 0;
  qint32 ObjPointY2 = 0;
  double ObjPointWX1 = 0;
  double ObjPointWY1 = 0;
  double ObjPointWX2 = 0;
  double ObjPointWY2 = 0;
  quint8 ObjFixed = 0;
  quint8 ChangeStatus = 0;
  qint32 OldNewPointX1 = 0;
  qint32 OldNewPointY1 = 0;
  qint32 OldNewPointX2 = 0;
  qint32 OldNewPointY2 = 0;
  qint32 NewPointX1 = 0;
  qint32 NewPointY1 = 0;
  qint32 NewPointX2 = 0;
  qint32 NewPointY2 = 0;
};

class TGClass_GraphicPage : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicPage, TG_Quarlo)
  // The units and the first view are set only on children made new: a loaded page keeps
  // what it stored.
  QUARLO_PROPERTY_DECLS((Child, 1, PageParams, TGClass_PageParams),
                        (Child, 2, ProjectionParams, TGClass_ProjectionParams),
                        (Child, 3, PositionUnits, TGClass_ProjectionUnits),
                        (Child, 4, SizeUnits, TGClass_ProjectionUnits),
                        (Real, 5, DefaultUnitFactor, 100.0),
                        (String, 6, DefaultUnitName, QStringLiteral("cm")),
                        (Child, 7, PageViews, TGClass_PageViews),
                        (Byte, 8, ActivePageView))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  // An ActivePageView beyond the last view is set to the last.
  void AfterInitClass() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  TGClass_PageParams* GetPageParams() const { return PageParams(); }
  TGClass_ProjectionParams* GetProjectionParams() const { return ProjectionParams(); }
  TGClass_ProjectionUnits* GetPositionUnits() const { return PositionUnits(); }
  TGClass_ProjectionUnits* GetSizeUnits() const { return SizeUnits(); }
  TGClass_PageViews* GetPageViews() const { return PageViews(); }

  // Page to world and back. The page difference is formed in 32 bits, wrapping around.
  double GetWX(qint32 PX) const;
  double GetWY(qint32 PY) const;
  qint32 GetPX(double WX) const;
  qint32 GetPY(double WY) const;

  // ": <value with two decimals> <unit>": page units over DefaultUnitFactor without a
  // projection; with one, the world value in the first unit of UnitDefs whose factor is
  // strictly below |AWCoord| (the smallest unit when none is, the default unit name when the
  // list is empty).
  QString GetKoordTxt(qint32 APCoord, double AWCoord, const TGClass_ProjectionUnits* UnitDefs) const;
  // The texts of the status bar's position and size panels.
  QString GetPosXTxt() const;
  QString GetPosYTxt() const;
  QString GetWideXTxt() const;
  QString GetWideYTxt() const;
  QString GetPagePosXTxt(qint32 PosX) const;
  QString GetPagePosYTxt(qint32 PosY) const;
  // A size is shown as a length (SizeX times the scale, in the size units), not as a
  // position: the world origin plays no part.
  QString GetPageSizeXTxt(qint32 SizeX) const;
  QString GetPageSizeYTxt(qint32 SizeY) const;

  // The view history: adding cuts off the views ahead of the active one.
  void AddView(qint32 ACenterX, qint32 ACenterY, double AZoom);
  bool GetViewPrev(qint32& ACenterX, qint32& ACenterY, double& AZoom);
  bool GetViewNext(qint32& ACenterX, qint32& ACenterY, double& AZoom);

  TPageInformation PageInformation;
  TQL_ObjPKoord ObjPosPoint;

 protected:
  TGClass_GraphicPage() = default;

 private:
  bool ReadView(int Index, qint32& ACenterX, qint32& ACenterY, double& AZoom) const;
};
