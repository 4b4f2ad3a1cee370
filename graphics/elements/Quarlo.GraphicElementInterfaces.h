#pragma once
// The interfaces by which an element and its surroundings reach each other: what an element
// offers its own children and owners (IQuarloGraphicElementar, IQuarloLegendItemProducer),
// and what it asks of the enclosing group or frame (IQuarloGraphicGroup) and of the enclosing
// object frame (IQuarloObjectFrame). The group and frame interfaces hold the operations an
// element calls, each with a neutral answer until the groups and frames give theirs.

#include <QString>

#include "base/Ext_math.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_GraphicElementar;
class TGClass_GraphicObjects;
class TGClass_ScaleParams;
class TFlexPages;
class TStringList;
class TLTO_CalculatedLocTypeVars;
struct TPageInformation;

// The reason a member gives its group when it reports a change.
enum TQL_PUType : quint8 { QLPU_Delete = 0, QLPU_Text = 1, QLPU_Move = 2, QLPU_Master = 3, QLPU_NoMaster = 4 };

class IQuarloLegendItemProducer {
 public:
  static constexpr const char* IID = "{F1E36F67-2B05-4BED-A7C8-6194BE50769A}";
  virtual ~IQuarloLegendItemProducer() = default;
  // The legend items the element contributes; nullptr when none.
  virtual TG_Quarlo* LEGEND_GetItems() = 0;
};

class IQuarloGraphicElementar {
 public:
  static constexpr const char* IID = "{D947EFC1-6E1A-4EC0-9BE2-C8A64FFB7002}";
  virtual ~IQuarloGraphicElementar() = default;
  // The user-interface name of a graphic parameter of the element's data.
  virtual QString GetGraphicParamUIName(const QString& AGraphicParam) = 0;
  // The class of the editor of the element's position.
  virtual TG_QuarloClass GetPositionFrameClass() = 0;
  // Appends the macro values of the enclosing groups and frames, then of the graphic (its
  // page, print-page, date, file and selector values) to a calculation record.
  virtual void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* CalcVars) = 0;
  // The field names of a data type; Strings is cleared first.
  virtual void GetDataTypeFieldNames(const QString& ADescriptor, TG_Quarlo* AMesProgram, TStringList& Strings,
                                     bool AWithKeys) = 0;
  // A picture of the layout list by its name; nullptr when there is none.
  virtual TG_Quarlo* GetLayoutListPictureByName(const QString& PictureName) = 0;
  // Copies the page information of the graphic page; false without a graphic page.
  virtual bool PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) = 0;
};

class IQuarloGraphicGroup {
 public:
  static constexpr const char* IID = "{E5B9B8AF-AD46-4A4B-85E6-5C5DC7E4C93D}";
  virtual ~IQuarloGraphicGroup() = default;
  // Appends the macro values of the group (and of the groups around it), not the graphic's.
  virtual void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars* CalcVars) { (void)CalcVars; }
  // The element tree of the group's members; nullptr when it has none.
  virtual TGClass_GraphicObjects* GetGroupObjects() { return nullptr; }
  // The group's extent rectangle in page units; false when it has none.
  virtual bool INFO_ExtRectangle(TIntRect& ARectangle) { return (void)ARectangle, false; }
  // The member of that kind on the layer of that name; nullptr when none.
  virtual TGClass_GraphicElementar* FIND_ElementByIdent(quint16 AIdent, const QString& ALayerName) {
    (void)AIdent;
    (void)ALayerName;
    return nullptr;
  }
  virtual void CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TQL_PUType AUpdateType) {
    (void)AChild;
    (void)AUpdateType;
  }
  virtual void EDIT_FrameExplose(bool AValue) { (void)AValue; }
  // The depth range of one printed page over the group's calculated master members (for
  // the depth scales' labels): the smallest begin depth, the largest end depth and the
  // offset of the topmost from the group's top. The outputs stay as they are without scale
  // parameters.
  virtual void CALC_GetPageDepthRange(qint32 APage, double& AMinDepth, double& AMaxDepth, qint32& AYOffset) {
    (void)APage, (void)AMinDepth, (void)AMaxDepth, (void)AYOffset;
  }
  // The scale parameters of the enclosing frame; nullptr when none.
  virtual TGClass_ScaleParams* INFO_GetScaleParams() { return nullptr; }
  virtual TFlexPages* CALC_GetFlexPages() { return nullptr; }
  virtual TG_Quarlo* CALC_GetQuarloObjectGraphics() { return nullptr; }
  virtual void CALC_CreateAllPictures() {}
  // The master element of the enclosing frame (the depth element whose pages the others
  // follow); nullptr when it has none.
  virtual TGClass_GraphicElementar* CALC_GetFrameMaster() { return nullptr; }
  // The largest base offset of the frame's depth elements, page units.
  virtual qint32 CALC_GetFrameMaxYBaseOffset() { return 0; }
};

class IQuarloObjectFrame {
 public:
  static constexpr const char* IID = "{3AD3F733-F37E-426A-83DA-DD15D3A88BE2}";
  virtual ~IQuarloObjectFrame() = default;
  // The frame's database (a TGClass_Database) and frame query; nullptr when none.
  virtual TG_Quarlo* GetDATA_Database() { return nullptr; }
  virtual TG_Quarlo* GetDATA_QueryHelper() { return nullptr; }
  virtual void GetDATA_ProjectID(QString& AText) { (void)AText; }
  virtual void GetDATA_FirstObjectINVID(QString& AText) { (void)AText; }
  // The identifiers of the frame's objects, appended to AList.
  virtual void GetDATA_ObjectIDs(TStringList& AList) { (void)AList; }
  virtual void GetDATA_CurrentObjectINVID(QString& AText) { (void)AText; }
  virtual qint32 GetDATA_ObjectCount() { return 0; }
  // The kind (location or measurement point) and the INVIDs of object AIndex (from 0).
  virtual void GetDATA_ObjectInfo(qint32 AIndex, qint32& AObjectType, QString& AINVID, QString& AMesINVID) {
    (void)AIndex, (void)AObjectType, (void)AINVID, (void)AMesINVID;
  }
  virtual QString DATA_GetObjectName(qint32 AIndex) { return (void)AIndex, QString(); }
  virtual QString DATA_GetMessPointNameHint(qint32 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) {
    (void)ADataSourceType, (void)AObjectIndex, (void)AMesPointIndex;
    return {};
  }
  // The first loaded object and the measurement data holder; nullptr when none.
  virtual TG_Quarlo* GetDATA_FirstObject() { return nullptr; }
  virtual TG_Quarlo* GetDATA_MesData() { return nullptr; }
  // The loaded object AIndex (a TGClass_LoadedQuarloObject); nullptr when none.
  virtual TG_Quarlo* DATA_GetObject(qint32 AIndex) { return (void)AIndex, nullptr; }
  // Loads a location into the frame; the loaded object or nullptr.
  virtual TG_Quarlo* DATA_TryLoadLocation(const QString& APrjID, qint32 ALocID) {
    (void)APrjID, (void)ALocID;
    return nullptr;
  }
  // The object that stands for the database itself; nullptr when none.
  virtual TG_Quarlo* DATA_GetDBQuarloObject() { return nullptr; }
  // The names of the frame's query data sources, appended to AList.
  virtual void DATA_AddQueryDataSources(TStringList& AList) { (void)AList; }
  // The query of a named data source; nullptr when none.
  virtual TG_Quarlo* DATA_GetSourceQuery(const QString& ASourceName) { return (void)ASourceName, nullptr; }
  // Whether a common elevation is in force, and its value.
  virtual bool DATA_MFrameUseElevation(double& AMaxElevation) { return (void)AMaxElevation, false; }
};
