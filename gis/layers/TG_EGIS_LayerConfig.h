#pragma once
// The map-layer configuration a query carries: the style parameters of its layer, the
// methods a click on one of its objects can run, its mini layouts and its export options.
#include <QString>

#include "gis/layout/TG_EGIS_MiniLayout.h"
#include "objectmodel/Quarlo.Declare.h"

// The layer kinds that own a configuration, as far as the choice of methods goes.
enum TEGISMethodOwner : quint8 { mo_None = 0, mo_QueryLayer = 1, mo_CrossSectionLayer = 2 };

// One row of the fixed table of object methods.
struct TEGISObjectMethodInfo {
  quint8 MethodID;
  quint16 Message;
  qint32 SmallMethodIcon;
  qint32 Tag;
  qint32 CursorID;
  bool OnQueryLayer;
  bool OnSectionLayer;
};
// The five methods, in table order.
extern const TEGISObjectMethodInfo EGISObjectMethodInfos[5];
// The row of a method identifier; nullptr when the table has none.
const TEGISObjectMethodInfo* FindEGISObjectMethodInfo(quint8 MethodID);

enum TEGISLayerExportOption : quint8 { leo_UseMapSystem = 0, leo_AskUser = 1, leo_UseDefault = 2 };

class TGClass_EGIS_LayerExportOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_LayerExportOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ExportType, TEGISLayerExportOption, leo_UseMapSystem), (Int32, 2, DefaultEPSG, 4326))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 429; }
  TEGISLayerExportOption GetExportType() const { return ExportType(); }

 protected:
  TGClass_EGIS_LayerExportOptions() = default;
};

class TGClass_EGIS_ObjectMethod : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_ObjectMethod, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, MethodID, 18))
 public:
  void InitHelp() override { SetHelpClassID(11489); }
  // The table's message text; empty for an identifier the table lacks.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  // From the table; -1 for an identifier the table lacks.
  qint32 GetSmallMethodIcon() const;
  qint32 GetTag() const;
  qint32 GetCursorID() const;

 protected:
  TGClass_EGIS_ObjectMethod() = default;
};

class TGClass_EGIS_SingleObjectMethods : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_SingleObjectMethods, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_ObjectMethod, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 178; }
  // Appends one method per table row in table order, leaving out the rows not offered on
  // the kind of layer the configuration lies below (all five below neither kind).
  void PrepareMethodes();
  TGClass_EGIS_ObjectMethod* MethodAt(qint32 Index) const;
  // The first layer kind among the owners of AObject: a query layer (686) or a
  // cross-section layer (814); mo_None when neither owns it.
  static TEGISMethodOwner MethodOwnerOf(const TG_Quarlo* AObject);

 protected:
  TGClass_EGIS_SingleObjectMethods() = default;
};

// Child 4, the mini layouts (1367), stands between the methods and the export options.
class TGClass_EGIS_LayerConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_LayerConfig, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, LayerConfigString),
                        (Child, 2, SingleObjectMethods, TGClass_EGIS_SingleObjectMethods, 1),
                        (Child, 4, MiniLayouts, TGClass_EGIS_MiniLayouts, 0),
                        (Child, 5, ExportOptions, TGClass_EGIS_LayerExportOptions, 0))
 public:
  static constexpr quint8 MiniLayoutsIdent = 4;

  // The declared rows; a methods child made anew (not read) is filled by PrepareMethodes.
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  // The methods, the mini layouts, the export options.
  void TreeViewUI_CreateChildNodes() override;

  TGClass_EGIS_SingleObjectMethods* GetSingleObjectMethods() const { return SingleObjectMethods(); }
  TGClass_EGIS_MiniLayouts* GetMiniLayouts() const { return MiniLayouts(); }
  TGClass_EGIS_LayerExportOptions* GetExportOptions() const { return ExportOptions(); }

 protected:
  TGClass_EGIS_LayerConfig() = default;
};
