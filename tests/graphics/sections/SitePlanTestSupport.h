/*
 * Test doubles let a site plan load its locations and draw its map frame without a real document.
 * The graphic answers each load from the table that AddLocation fills and hands out a
 * TTestLocation with its own copy of the fields. What the frame double draws goes back through
 * OBJECTS_AddRectangle and OBJECTS_AddLine and ends as text entries in Drawn, which a test can
 * compare. Drawn and the counters belong to the graphic and carry on from call to call.
 * RegisterSitePlanTestClasses makes both doubles known and names the frame class.
 */
#pragma once
// A site plan inside a small document double: the document offers the graphic and the
// site-plan interfaces, keeps its elements and layers, loads locations from a table of
// fields per (project, location) and counts what it was asked. The map frame is a double
// that makes the border rectangle and the grid lines through the graphic.
#include <QHash>
#include <QMap>

#include "base/EXT_EXC.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/sections/GraphicSectionClasses.h"
#include "graphics/sections/TG_SitePlan.h"
#include "objectmodel/TG_StringResources.h"

namespace siteplantest {

// The map frame: grid step count (UseStepCount, StepCount), a grid of GridStep world units.
class TGClass_TestSitePlanFrame : public TG_Quarlo, public IQuarloSitePlanFrame {
  QUARLO_CLASS(TGClass_TestSitePlanFrame, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseStepCount), (Int16, 2, StepCount, 5), (Real, 3, GridStep, 100))
 public:
  qint32 SitePlanGridStepCount() override { return UseStepCount() ? StepCount() : 0; }
  void SitePlanFrameElements(IQuarloGraphic* G, TG_Quarlo* AElements, qint32 ALayer,
                             const TSitePlanFrameGeometry& A) override {
    ++Calls;
    Last = A;
    // The frame offsets shift the rectangle alone; the grid lines below start from MapXPos and
    // MapYPos without them.
    G->OBJECTS_AddRectangle(AElements, A.MapXPos + A.FrameOffsetX, A.MapYPos + A.FrameOffsetY, A.MapWidth, A.MapHeight,
                            ALayer, nullptr);
    // A step of 0 or less would keep the loops below from ending, and a scale of 0 would be
    // divided by. The rectangle has already been added by then, so such a frame still has its
    // border.
    if (!(GridStep() > 0) || A.MapScale <= 0) return;
    const double unit = A.CoordFactor / (A.MapScale / 10000);  // paper units per world unit
    // Starts at the first multiple of GridStep inside the range: MinR 250 with a step of 100 gives
    // 300, drawn (300 - 250) * unit to the right of MapXPos.
    for (double x = std::ceil(A.MinR / GridStep()) * GridStep(); x <= A.MaxR && Calls < 1000000; x += GridStep()) {
      const qint32 px = A.MapXPos + qint32(std::lround((x - A.MinR) * unit));
      G->OBJECTS_AddLine(AElements, px, A.MapYPos, 0, A.MapHeight, ALayer, nullptr);
    }
    for (double y = std::ceil(A.MinH / GridStep()) * GridStep(); y <= A.MaxH; y += GridStep()) {
      // World y grows upwards and paper y downwards, so MaxH falls on MapYPos.
      const qint32 py = A.MapYPos + qint32(std::lround((A.MaxH - y) * unit));
      G->OBJECTS_AddLine(AElements, A.MapXPos, py, A.MapWidth, 0, ALayer, nullptr);
    }
  }
  int Calls = 0;
  TSitePlanFrameGeometry Last;

 protected:
  TGClass_TestSitePlanFrame() = default;
};

// A location: its fields by name.
class TTestLocation : public ISitePlanLocation {
 public:
  explicit TTestLocation(QHash<QString, QString> AFields) : Fields(std::move(AFields)) {}
  QString ShortName() override { return Fields.value(QStringLiteral("SHORTNAME")); }
  QString LongName() override { return Fields.value(QStringLiteral("LONGNAME")); }
  QString LocationINVID() override { return Fields.value(QStringLiteral("INVID")); }
  QString FieldContent(const QString& AField) override { return Fields.value(AField); }
  // One number serves as symbol and order: a field holding "3" gives the description "symbol 3",
  // order 3 and result 3. Text that is no number gives 0 for both.
  qint32 SitePlanSymbol(const QString& AField, QString& ADescription, qint32& AOrder) override {
    ADescription = QStringLiteral("symbol ") + Fields.value(AField);
    AOrder = Fields.value(AField).toInt();
    return Fields.value(AField).toInt();
  }
  QString TranslateGeneralData(const QString& AText, qint32, const QString&) override {
    QString t = AText;
    return t.replace(QStringLiteral("$LONGNAME$"), LongName());
  }
  QHash<QString, QString> Fields;
};

class TGClass_SitePlanTestGraphic : public TG_Quarlo, public IQuarloGraphic, public IQuarloSitePlanGraphic {
  QUARLO_CLASS(TGClass_SitePlanTestGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Plan, TGClass_SitePlan), (Child, 2, Objects, TGClass_GraphicObjects))
 public:
  // --- IQuarloGraphic
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  void SetGraphicChanged() override { ++Changed; }
  QString LAYER_GetName(qint32 ALayer) override { return Layers.value(ALayer); }
  qint32 LAYER_Define(qint32 ALayer, const QString& AName, qint32) override {
    // A number that is 0 or unknown is replaced by the next free one, so callers must go on with
    // the result: defining layer 7 in a new graphic returns 1. A known number is kept and its
    // layer renamed.
    if (ALayer == 0 || !Layers.contains(ALayer)) ALayer = NextLayer++;
    Layers[ALayer] = AName;
    return ALayer;
  }
  void LAYER_Delete(qint32 ALayer) override { Layers.remove(ALayer); }
  TG_Quarlo* GetGraphicObjectsIntf() override { return Objects(); }
  void OBJECTS_DeleteByLayer(qint32 ALayer) override {
    // Counts down so that freeing an element cannot shift those still to be visited.
    for (qint32 i = Objects()->ElementCount() - 1; i >= 0; --i)
      if (Objects()->Element(i)->GetBasic()->Layer() == ALayer) Objects()->Element(i)->FreeMySelf();
    Drawn.erase(std::remove_if(Drawn.begin(), Drawn.end(), [ALayer](const QString& s) {
                  // The space after the number keeps layer 1 from also removing the entries of
                  // layer 12.
                  return s.startsWith(QString::number(ALayer) + u' ');
                }),
                Drawn.end());
  }
  TG_Quarlo* OBJECTS_AddRectangle(TG_Quarlo*, qint32 X, qint32 Y, qint32 W, qint32 H, qint32 L, TGClass_SignOutLine*) override {
    // An entry reads layer, kind, x, y, width, height, such as "3 R 10 20 300 200". The layer must
    // stay in front because OBJECTS_DeleteByLayer matches on it.
    Drawn << QStringLiteral("%1 R %2 %3 %4 %5").arg(L).arg(X).arg(Y).arg(W).arg(H);
    return nullptr;
  }
  TG_Quarlo* OBJECTS_AddLine(TG_Quarlo*, qint32 X, qint32 Y, qint32 W, qint32 H, qint32 L, TGClass_OutLine*) override {
    Drawn << QStringLiteral("%1 L %2 %3 %4 %5").arg(L).arg(X).arg(Y).arg(W).arg(H);
    return nullptr;
  }
  // --- IQuarloSitePlanGraphic
  bool SITEPLAN_LocationHasCoordinates(TGClass_ProjectParams* P, qint16 L) override {
    const auto f = Locations.value(Key(P->PrjID(), L));
    // One coordinate other than 0 is enough. A location missing from the table reads as 0, 0 and
    // so has none.
    return f.value(QStringLiteral("XCOORD")).toDouble() != 0 || f.value(QStringLiteral("YCOORD")).toDouble() != 0;
  }
  std::unique_ptr<ISitePlanLocation> SITEPLAN_LoadLocation(TGClass_ProjectParams* P, qint16 L) override {
    // Counted before the failure is raised, so a failed load shows in Loads too.
    ++Loads;
    if (FailLoad) throw EQuarloError::CreateRes(2025);
    return std::make_unique<TTestLocation>(Locations.value(Key(P->PrjID(), L)));
  }
  void SITEPLAN_FitPageToSitePlan(TG_Quarlo*) override { ++PagesFitted; }
  bool SITEPLAN_HasSubSitePlanObjects() override { return SubPlanObjects; }
  static QString Key(const QString& P, qint32 L) { return P + u'/' + QString::number(L); }
  // Coordinates are stored as text with three decimals, so 0.0004 becomes "0.000" and counts as no
  // coordinate. A second call with the same project and number replaces the first.
  void AddLocation(const QString& P, qint32 L, double X, double Y, const QString& Name) {
    Locations[Key(P, L)] = {{QStringLiteral("XCOORD"), QString::number(X, 'f', 3)},
                            {QStringLiteral("YCOORD"), QString::number(Y, 'f', 3)},
                            {QStringLiteral("LONGNAME"), Name}, {QStringLiteral("SHORTNAME"), Name},
                            {QStringLiteral("INVID"), QStringLiteral("INV") + Key(P, L)}};
  }

  QMap<qint32, QString> Layers;
  qint32 NextLayer = 1;
  int Changed = 0, Loads = 0, PagesFitted = 0;
  bool FailLoad = false, SubPlanObjects = false;
  QHash<QString, QHash<QString, QString>> Locations;
  QStringList Drawn;

 protected:
  TGClass_SitePlanTestGraphic() = default;
};

inline void RegisterSitePlanTestClasses() {
  RegisterGraphicSectionClasses();
  RegisterQuarloClassTable({{TGClass_TestSitePlanFrame::StaticClass(), QuarloNoForms, 60800},
                            {TGClass_SitePlanTestGraphic::StaticClass(), QuarloNoForms, 60801}});
  SetSitePlanFrameClass(TGClass_TestSitePlanFrame::StaticClass());
}

}  // namespace siteplantest
