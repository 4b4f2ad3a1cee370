#pragma once
// What the graphic document asks of its cross-sections and site plans, and of a legend in a
// section scene. The sections and site plans (with their scenes) live in the library of the
// sections above the document; when it builds them from the document's children it hands
// them to the document (TGClass_Graphic::MasterSection and the lists beside it), which
// refers to them without owning them.

#include <QList>
#include <QString>
#include <functional>

class TGClass_ProjectionParams;
class TGClass_WorldPoints3D;
class TGClass_PolyPoints;
class TG_Quarlo;

// The finish dialog of a section: (AllowEmbedd, LinkToObjects in/out) -> whether to go on.
using TSectionFinishDialog = std::function<bool(bool AllowEmbedd, bool& LinkToObjects)>;

class IQuarloSection {
 public:
  virtual ~IQuarloSection() = default;
  // The element layers of the section's objects.
  virtual QList<qint32> GetLayerNumbers() = 0;
  virtual bool IsLayerOfSection(qint32 ALayer) = 0;
  // Construction under way.
  virtual bool WorkStarted() = 0;
  // Checks the objects in break-off mode, then frees the objects, the projected objects and
  // the section points (WorkStarted false afterwards).
  virtual void BreakOffObjects() = 0;
  virtual bool MustShowFinishSectionDialog() = 0;
  virtual bool FinishSection(const TSectionFinishDialog& ADialog) = 0;
  // The number of objects on the section.
  virtual qint32 SchnittBrgC() = 0;
  // The name of the scene ASceneID on layer ALayer; false when the section has none.
  virtual bool FindSectionSceneName(quint8 ALayer, qint32 ASceneID, QString& AName) = 0;
  // Page settings: KonfigurePage and KonfigureProjection, the drawing's size in page units
  // (SchnittLCMM, SchnittHCMM) and its highest elevation.
  virtual bool KonfigurePage() = 0;
  virtual bool KonfigureProjection() = 0;
  virtual qint32 SchnittLCMM() = 0;
  virtual qint32 SchnittHCMM() = 0;
  virtual double MaxElevation() = 0;
  virtual void PrepareProjectionParams(TGClass_ProjectionParams* AParams, double AMaxElevation) = 0;
  // Horizon lines: whether the section line has points, and the projection of 3D points
  // onto it (false when they cannot be projected).
  virtual bool HasSectionPoints() = 0;
  virtual bool LoadTin(const TGClass_WorldPoints3D& APoints, TGClass_ProjectionParams* AParams,
                       TGClass_PolyPoints* AResult) = 0;
  // A legend scene of the section is broken off by the section itself.
  virtual bool OwnsLegendScene(TG_Quarlo* ALegend) = 0;
  virtual void BreakOffLegendScene(TG_Quarlo* ALegend) = 0;
};

class IQuarloSitePlan {
 public:
  virtual ~IQuarloSitePlan() = default;
  virtual QList<qint32> GetLayerNumbers() = 0;
  virtual bool WorkStarted() = 0;
  // Frees the plan objects and the projected objects (WorkStarted false afterwards).
  virtual void BreakOffObjects() = 0;
  virtual qint32 SitePlanObjectCount() = 0;
  virtual QString SitePlanName() = 0;
  // Parameters 1 MapScale, 10 XPosition, 11 YPosition, 12 KonfigurePage, 13
  // KonfigureProjection; the run-time drawing size and the results of the scale fitting.
  virtual double MapScale() = 0;
  virtual qint32 XPosition() = 0;
  virtual qint32 YPosition() = 0;
  virtual bool KonfigurePage() = 0;
  virtual bool KonfigureProjection() = 0;
  virtual qint32 PlanLCMM() = 0;
  virtual qint32 PlanHCMM() = 0;
  virtual double FinalMinR() = 0;
  virtual double FinalMaxH() = 0;
  virtual double FinalMinH() = 0;
  // The world grid step of the last grid fit.
  virtual double FitStepWide() = 0;
};

// One entry of the section layer descriptions of SECTION_LoadLayers: the name and the fill
// and outline (a TGClass_SignOutLine) of a horizon line.
struct TSectionLayerInfo {
  QString SectionLayername;
  TG_Quarlo* SignOutLine = nullptr;
};
