#pragma once
// The located objects of a site plan: each keeps its project and location id, names and
// coordinates (stored), and at run time its loaded location, the graphic elements made for
// it, its paper position and the rectangles of its symbols and its label. The collection
// keeps them sorted by descending easting, knows their extent and places labels: each label
// goes to one of 18 directions around its symbol, at the smallest distance where it meets
// neither another symbol nor a label placed before it. A grid index of the placed
// rectangles answers the overlap questions of the search.
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

#include "base/Ext_math.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_DrawLine;
class TGClass_DrawSymbol;
class TGClass_DrawText;
class TGClass_QuarloObject;
class TGClass_SitePlanScene;
class TDeviceContext;

// What the site plan reads of a loaded location.
class ISitePlanLocation {
 public:
  virtual ~ISitePlanLocation() = default;
  virtual QString ShortName() = 0;
  virtual QString LongName() = 0;
  virtual QString LocationINVID() = 0;
  // The text of a general-data field (empty when there is none).
  virtual QString FieldContent(const QString& AField) = 0;
  // The symbol number chosen by a general-data field, with its legend text and order.
  virtual qint32 SitePlanSymbol(const QString& AField, QString& ADescription, qint32& AOrder) = 0;
  // A macro text expanded for the location in the language of the text parameters.
  virtual QString TranslateGeneralData(const QString& AText, qint32 ALanguage, const QString& AUnitSystem) = 0;
};

// A location object of the database model behind ISitePlanLocation (owned).
class TSitePlanQuarloLocation : public ISitePlanLocation {
 public:
  explicit TSitePlanQuarloLocation(TQuarloPtr<TGClass_QuarloObject> AObject);
  ~TSitePlanQuarloLocation() override;
  QString ShortName() override;
  QString LongName() override;
  QString LocationINVID() override;
  QString FieldContent(const QString& AField) override;
  qint32 SitePlanSymbol(const QString& AField, QString& ADescription, qint32& AOrder) override;
  QString TranslateGeneralData(const QString& AText, qint32 ALanguage, const QString& AUnitSystem) override;
  TGClass_QuarloObject* Object() const { return FObject.get(); }

 private:
  TQuarloPtr<TGClass_QuarloObject> FObject;
};

// The real content of a field: NaN for an empty or non-numeric text.
double SitePlanFieldReal(const QString& AText);

class TGClass_SitePlanObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanObject, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ProjectID), (Int16, 2, LocationID), (String, 3, ShortName), (String, 4, LongName),
                    (Real, 5, XCoord), (Real, 6, YCoord), (Real, 7, XCalcCoord), (Real, 8, YCalcCoord))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override { return LongName(); }
  TVariant GetSortValue() override;

  // Names and coordinates from the loaded location (nothing without one); with a meridian
  // the calculated coordinates are moved into its Gauss-Krueger strip.
  void RefreshDataFromLocation(double Meridian, const QString& XCoordField, const QString& YCoordField);
  // The calculated coordinates from the stored ones (meridian 0: copies).
  void CalcCoordinates(double Meridian);
  // Fill one element from one scene (steps of the site plan's element build).
  void CheckSymbolScene(TGClass_DrawSymbol* DrawSymbol, TGClass_SitePlanScene* Scene, TDeviceContext* CalcDC);
  void CheckTextScene(TGClass_DrawText* DrawText, TGClass_SitePlanScene* Scene, TDeviceContext* CalcDC,
                      const QString& AUnitSystem);
  void CheckLineScene(TGClass_DrawLine* DrawLine, TGClass_SitePlanScene* Scene);
  // Scale is MapScale / 10000. A position that cannot be converted leaves the plan.
  bool CheckObjectInFinalPlan(double MiR, double MiH, double MaR, double MaH, double Scale, double CoordFactor,
                              qint32 PlanXPos, qint32 PlanYPos, bool SouthernHemisphere);
  void ChangeSitePlanPosition(qint32 OffsetX, qint32 OffsetY);
  // "$" and the location's INVID; empty without a location.
  QString GetObjectElementName() const;

  // --- run time
  qint32 MapPapX = 0, MapPapY = 0;
  std::unique_ptr<ISitePlanLocation> QuarloObject;
  TQuarloPtr<TG_Quarlo> GraphicObjects;  // a borrowing list of the object's elements
  bool IsInFinalPlan = false, TextPosCalculated = false, HasRemovedGraphicElements = false;
  TIntRect SymbolDimension, SymbolRect, TextRect;
  qint32 CurrentTextW = 0, CurrentTextH = 0;
  qint32 FinalPapX = 0, FinalPapY = 0;

 protected:
  TGClass_SitePlanObject() = default;
};

// One of the 18 label directions: where its point lies on the symbol rectangle
// (x: 1 right, -1 left, 0 middle; y: -1 top, 1 bottom, 0 middle), the label box factors
// and the text alignment given to the label's font.
struct TSitePlanLabelDirection {
  qint8 X, Y;
  double F1, F2, F3, F4;
  quint16 TextAlign;
};
const TSitePlanLabelDirection& SitePlanLabelDirection(int ADirection);  // 1 to 18

// The point of a direction at distance t from the rectangle, and the label box there.
QPoint SitePlanDirectionPoint(const TIntRect& S, int ADirection, qint32 t);
TIntRect SitePlanLabelBox(const QPoint& P, int ADirection, qint32 RH, qint32 RB);
// The rectangle rules of the search: left and top inclusive, right and bottom exclusive.
bool SitePlanPointInRect(const TIntRect& R, const QPoint& P);
bool SitePlanRectsIntersect(const TIntRect& A, const TIntRect& B);

struct TSitePlanPlaceParams {
  qint32 RH = 0, RB = 0, MiniX = 0, MiniY = 0, MaxiX = 0, MaxiY = 0, FocusWeite = 1;
  bool IgnoreLimit = false;
  qint32 BegDiff = 6, MaxDiff = 150, SFactor = 10, ToFactor = 15, LBDiff = 5;
};
struct TSitePlanPlaceResult {
  quint8 Result = 0;  // 2 placed, 0 no free place
  qint32 DXPos = 0, DYPos = 0, DXToPos = 0, DYToPos = 0, GXPos = 0, GYPos = 0, DRichtung = 1;
};

class TGClass_SitePlanObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SitePlanObject))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override { SetHelpClassID(7434); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 126; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override {}

  qsizetype Count() const { return ItemCount(); }
  TGClass_SitePlanObject* Object(qsizetype AIndex) const;
  void HandleObjectsChange();
  bool CalcObjectsMinMax();
  TGClass_SitePlanObject* FirstInRect(const QPoint& MPoint, qint32 W, qint32& Idx) const;
  // Project id compared exactly; a location id outside 16 bits matches nothing.
  TGClass_SitePlanObject* ReturnBrg(const QString& APrjID, qint32 ALocID) const;
  void CalcFinalPosition(double MiR, double MiH, double MaR, double MaH, double Scale, double CoordFactor,
                         qint32 PlanXPos, qint32 PlanYPos, bool SouthernHemisphere);
  void ChangeSitePlanPosition(qint32 OffsetX, qint32 OffsetY);
  // The label search for one object; sets its TextRect. The other objects' symbols come from
  // the last CalcFinalPosition, their labels from MarkTextPlaced.
  TSitePlanPlaceResult CalcPlace(TGClass_SitePlanObject* AObject, const TSitePlanPlaceParams& P);
  // The object's label has its place (TextPosCalculated) and is avoided from now on.
  void MarkTextPlaced(TGClass_SitePlanObject* AObject);

  // --- run time
  double ObjectsMinR = 1e27, ObjectsMinH = 1e27, ObjectsMaxR = -1e27, ObjectsMaxH = -1e27;

 private:
  // Cells of 128 paper units holding the rectangles that touch them.
  struct TIndexEntry {
    TIntRect Rect;
    const TGClass_SitePlanObject* Owner;
    bool IsSymbol;
  };
  void IndexInsert(const TIntRect& R, const TGClass_SitePlanObject* AOwner, bool AIsSymbol);
  QHash<quint64, QList<int>> FCells;
  QList<TIndexEntry> FEntries;

 protected:
  TGClass_SitePlanObjects() = default;
};
