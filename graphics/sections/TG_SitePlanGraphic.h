#pragma once
// What a site plan needs of its document beyond IQuarloGraphic, asked up the owner chain.
#include <QString>
#include <QStringList>
#include <memory>

#include "graphics/sections/TG_SitePlanObjects.h"

class TG_Quarlo;
class TGClass_GraphicElementar;
class TGClass_ProjectParams;
class TGClass_QuarloTree;

// What the plan needs of its document beyond IQuarloGraphic. Every operation has a neutral
// answer, so a document (or a test double) offers only what it has.
class IQuarloSitePlanGraphic {
 public:
  virtual ~IQuarloSitePlanGraphic() = default;
  // Whether the location's registry row has coordinates (XCOORD and YCOORD not both 0).
  virtual bool SITEPLAN_LocationHasCoordinates(TGClass_ProjectParams* AProject, qint16 ALocationID) {
    return (void)AProject, (void)ALocationID, false;
  }
  // The loaded location (general data); raises when the database or the load fails.
  virtual std::unique_ptr<ISitePlanLocation> SITEPLAN_LoadLocation(TGClass_ProjectParams* AProject, qint16 ALocationID) {
    return (void)AProject, (void)ALocationID, nullptr;
  }
  // The page follows the master plan (its KonfigurePage set).
  virtual void SITEPLAN_FitPageToSitePlan(TG_Quarlo* APlan) { (void)APlan; }
  // A plan of the further site plans has objects.
  virtual bool SITEPLAN_HasSubSitePlanObjects() { return false; }
  // The quick view's scale item follows the plan.
  virtual void SITEPLAN_SitePlanScaleChanged(TG_Quarlo* APlan) { (void)APlan; }
  // The first legend element linked to the name; nullptr when none.
  virtual TGClass_GraphicElementar* SITEPLAN_FindLegendElement(const QString& AName) { return (void)AName, nullptr; }
  virtual void SITEPLAN_PostRefresh() {}
  // The object-type parameters of the database (all object types, their general-data
  // tables) added to ATree; raises when the database is not configured.
  virtual void SITEPLAN_BuildObjectTypeParameters(const QString& ADatabaseName, TGClass_QuarloTree* ATree) {
    (void)ADatabaseName, (void)ATree;
  }
  // The sorted, duplicate-free field names of the general-data tables of all object types
  // of the database appended to AList; raises when the database is not configured.
  virtual void SITEPLAN_GetGenDataFieldNames(const QString& ADatabaseName, QStringList& AList) {
    (void)ADatabaseName, (void)AList;
  }
};

