#pragma once
// The analysis definitions of the geotechnical module configuration: analysis types with
// their calculation models, the norms of each model with what a norm asks of the ground
// model (model-wide inputs and inputs per ground behaviour) and of each foundation type,
// the translations of the program's result parameter names, the result types a
// post-processing analysis takes and references to analysis types; and the foundation
// classes with their foundation types. All of it is configuration data: lookups go by GUID
// (exact texts) and find nothing for a GUID the configuration no longer has.

#include <QString>
#include <QStringList>

#include "base/StringList.h"
#include "ground/description/TG_InputProperties.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Dictionary;
class TGClass_Kelvor_Config;
class TGClass_KelvorO_Foundations;

enum TKelvorAnalysisProcessType : quint8 { kanltp_basic, kanltp_postprocessing };
enum TKelvorFoundationDrawType : quint8 { kelvfddt_none, kelvfddt_spudcan };
enum TModuleExecutionType : quint8 { met_Simultan, met_Sequential };

// The ground-behaviour dictionary of the loaded module configuration; nullptr without one.
TGClass_Dictionary* KelvorGroundBehaviourDictionary();

// --- ground model and ground behaviours ---------------------------------------------------

class TGClass_Kelvor_Analyse_GM_GBehaviour : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_GM_GBehaviour, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GBehaviourCode, QStringLiteral("f")),
                    (Child, 2, InputPropertyRefs, TGClass_InputPropertyRefs, 1),
                    (Int16, 3, DisplayOrder))
 public:
  qint32 GetImageIndex() override { return 40; }
  // The default long text of the code in the loaded configuration's ground-behaviour
  // dictionary (code compared exactly); "?" without one.
  QString GetUserClassName() override;
  TGClass_InputPropertyRefs* GetInputPropertyRefs() const { return InputPropertyRefs(); }

 protected:
  TGClass_Kelvor_Analyse_GM_GBehaviour() = default;
};

class TGClass_Kelvor_Analyse_GM_GBehaviours : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_GM_GBehaviours, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_Analyse_GM_GBehaviour, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 40; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_Kelvor_Analyse_GM_GBehaviour*> Behaviours() const;

 protected:
  TGClass_Kelvor_Analyse_GM_GBehaviours() = default;
};

class TGClass_Kelvor_Analyse_GM : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_GM, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GMInputPropertyRefs, TGClass_InputPropertyRefs, 1),
                    (Child, 2, GroundBehaviours, TGClass_Kelvor_Analyse_GM_GBehaviours, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 28; }
  TGClass_InputPropertyRefs* GetGMInputPropertyRefs() const { return GMInputPropertyRefs(); }
  TGClass_Kelvor_Analyse_GM_GBehaviours* GetGroundBehaviours() const { return GroundBehaviours(); }

 protected:
  TGClass_Kelvor_Analyse_GM() = default;
};

// --- foundation classes and types -------------------------------------------------------

class TGClass_Kelvor_FoundationType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_FoundationType, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, GUID, NewGuidText()),
                        (String, 2, Name),
                        (String, 3, GeneratorName),
                        (String, 4, XMLParameterName),
                        (String, 5, XMLName),
                        (Bool, 6, HasSections),
                        (String, 7, SectionsName),
                        (Enum, 8, DrawType, TKelvorFoundationDrawType, kelvfddt_none))
 public:
  // The rows, then the predefined foundations (child 9): the stored ones, or an empty list
  // for a new type and for one stored without them.
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 342; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterAddCollectionItem() override;

  // The predefined foundations (empty for a type that has none).
  TGClass_KelvorO_Foundations* PreDefinedFoundations() const;
  // The same; made should the list ever be missing.
  TGClass_KelvorO_Foundations* PreDefinedFoundationsNeeded();
  // For each predefined foundation: model norms for the models its analysis definitions
  // gained, the norm inputs, then its values.
  void PreparePreDefinedFoundations();

 protected:
  TGClass_Kelvor_FoundationType() = default;
};

class TGClass_Kelvor_FoundationTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_FoundationTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_FoundationType, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_Kelvor_FoundationType*> Types() const;
  void PreparePreDefinedFoundations();

 protected:
  TGClass_Kelvor_FoundationTypes() = default;
};

class TGClass_Kelvor_FoundationClass : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_FoundationClass, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (String, 2, Name),
                    (Child, 3, FoundationTypes, TGClass_Kelvor_FoundationTypes, 1),
                    (Bool, 4, IsActive, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 342; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterAddCollectionItem() override;

 protected:
  TGClass_Kelvor_FoundationClass() = default;
};

class TGClass_Kelvor_FoundationClasses : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_FoundationClasses, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_FoundationClass, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_Kelvor_FoundationClass*> Classes() const;
  // The first type with that GUID (exactly), classes and their types in order.
  TGClass_Kelvor_FoundationType* FoundFoundationType(const QString& FoundationTypeGUID) const;
  // The GUID of the first class holding such a type; empty otherwise.
  QString FoundFoundationClassGUID(const QString& FoundationTypeGUID) const;
  // Appends every type of every class (user class name and object), class by class.
  void GetFoundationTypesList(TStrings& List) const;
  void PreparePreDefinedFoundations();

 protected:
  TGClass_Kelvor_FoundationClasses() = default;
};

// --- analysis definitions -----------------------------------------------------------------

class TGClass_Kelvor_Analyse_FD_Type : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_FD_Type, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FoundationTypeGUID),
                    (Child, 2, FoundationPropertyRefs, TGClass_InputPropertyRefs, 1),
                    (Child, 3, FoundationSectionPropertyRefs, TGClass_InputPropertyRefs, 2))
 public:
  // The foundation type's name; message 3469 when there is no such type.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 342; }
  // The type in the foundation classes of the nearest owning module configuration.
  TGClass_Kelvor_FoundationType* GetFoundationType() const;

 protected:
  TGClass_Kelvor_Analyse_FD_Type() = default;
};

class TGClass_Kelvor_Analyse_FD : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_FD, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_Analyse_FD_Type, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_Kelvor_Analyse_FD_Type*> Entries() const;

 protected:
  TGClass_Kelvor_Analyse_FD() = default;
};

class TGClass_Kelvor_Analyse_Norm : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_Norm, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, GUID, NewGuidText()),
                        (String, 2, Name),
                        (String, 4, XMLName),
                        (Child, 5, GroundModel, TGClass_Kelvor_Analyse_GM, 2),
                        (Child, 6, Foundations, TGClass_Kelvor_Analyse_FD, 3),
                        (Bool, 7, UseAsDefault),
                        (Child, 8, AnalysisParameters, TGClass_InputPropertyRefs, 1),
                        (Bool, 9, UseForExclusiveAnalysis),
                        (Bool, 10, IsActive, true),
                        (Bool, 11, UseForExclusiveGroundModel),
                        (Bool, 12, UseForExclusiveFoundation))
 public:
  // The rows; an XMLName the item does not carry yet takes the Name.
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 345; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterAddCollectionItem() override;
  bool HasFoundationType(const QString& fdguid) const;

 protected:
  TGClass_Kelvor_Analyse_Norm() = default;
};

class TGClass_Kelvor_Analyse_Norms : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_Norms, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_Analyse_Norm, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 344; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_Kelvor_Analyse_Norm*> Norms() const;
  TGClass_Kelvor_Analyse_Norm* FindNorm(const QString& NormGUID) const;
  // Every ground behaviour of every norm's ground model (user class name and object).
  void AddBehaviours(TStrings& List) const;
  // The GUIDs of the active default norms joined with ","; empty when none.
  QString GetDefaultNorms() const;

 protected:
  TGClass_Kelvor_Analyse_Norms() = default;
};

class TGClass_Kelvor_Analyse_Model : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_Model, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (Child, 3, Kelvor_Norms, TGClass_Kelvor_Analyse_Norms, 1),
                    (String, 4, ModelName),
                    (String, 5, ModelXMLTagName))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 167; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterAddCollectionItem() override;

 protected:
  TGClass_Kelvor_Analyse_Model() = default;
};

class TGClass_Kelvor_Analyse_Models : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_Models, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_Analyse_Model, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 349; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_Kelvor_Analyse_Model*> Models() const;
  TGClass_Kelvor_Analyse_Model* FindModel(const QString& ModelGUID) const;
  // Ignoring case.
  TGClass_Kelvor_Analyse_Model* ModelByXMLTagName(const QString& XMLTagName) const;
  void AddBehaviours(TStrings& List) const;
  bool HasFoundationType(const QString& fdguid) const;
  QString GetFirstFoundationClassGUID() const;
  bool IsValidModelNorm(const QString& ModelGUID, const QString& NormGUID) const;
  // NormName: the norm's name, or NormGUID when the model or the norm is unknown.
  bool IsValidForNormAndFoundation(const QString& ModelGUID, const QString& NormGUID,
                                   const QString& FoundationTypeGUID, QString& NormName) const;

 protected:
  TGClass_Kelvor_Analyse_Models() = default;
};

class TGClass_Kelvor_ParameterTranslation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_ParameterTranslation, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, XMLName), (String, 2, DisplayName))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }

 protected:
  TGClass_Kelvor_ParameterTranslation() = default;
};

class TGClass_Kelvor_ParameterTranslations : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_ParameterTranslations, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_ParameterTranslation, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 169; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The display name of the first translation whose XMLName equals the name ignoring
  // case; AName itself without one.
  QString Translate(const QString& AName) const;

 protected:
  TGClass_Kelvor_ParameterTranslations() = default;
};

class TGClass_Kelvor_Analyse_ExeResultType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_ExeResultType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ResultAnalysisTypeGUID),
                    (Int32, 2, MinSelectedResults),
                    (Int32, 3, MaxSelectedResults))
 public:
  // The name of the configured analysis type; message 3469 without one.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 265; }

 protected:
  TGClass_Kelvor_Analyse_ExeResultType() = default;
};

class TGClass_Kelvor_Analyse_ExeResultTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse_ExeResultTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_Analyse_ExeResultType, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 264; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_Kelvor_Analyse_ExeResultTypes() = default;
};

class TGClass_Kelvor_Analyse : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyse, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID, NewGuidText()),
                    (String, 2, Name),
                    (String, 3, ExecuteApplication),
                    (Child, 5, Models, TGClass_Kelvor_Analyse_Models),
                    (Child, 6, PropertyRefs, TGClass_InputPropertyRefs),
                    (String, 7, ExecuteApplicationVersion),
                    (Child, 8, ParameterTranslations, TGClass_Kelvor_ParameterTranslations),
                    (Bool, 9, IsActive, true),
                    (String, 10, DefaultUserName),
                    (String, 12, DependOnAnalysisGUID),
                    (String, 13, XMLName),
                    (Plain(String), 14, AnalysisProcessType, QStringLiteral("0")),
                    (Child, 15, ExeResultTypes, TGClass_Kelvor_Analyse_ExeResultTypes))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 265; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  // The children the object tree shows, in order: the inputs, the models of a basic or the
  // result types of a post-processing analysis, the parameter translations.
  QList<TG_Quarlo*> TreeChildren() const;

  // The process type stored as its number in text; a text that is no known number reads as
  // basic.
  TKelvorAnalysisProcessType AnalysisProcessType() const;
  void SetAnalysisProcessType(TKelvorAnalysisProcessType AType);
  // ExecuteApplication with every "$%QUARLOROOT$" (any letter case) replaced by the
  // application folder of the core configuration.
  QString FinalExecuteApplication() const;

 protected:
  TGClass_Kelvor_Analyse() = default;
};

class TGClass_Kelvor_Analyses : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_Analyses, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Kelvor_Analyse, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 264; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_Kelvor_Analyse*> Analyses() const;
  TGClass_Kelvor_Analyse* FindAnalyse(const QString& AGUID) const;
  // Appends the active analysis types of that process type, in order.
  void GetActiveAnalysis(TStrings& List, TKelvorAnalysisProcessType AnalysisProcessType) const;
  // The first analysis type that depends on AnalysisGUID: true with its GUID and name;
  // false with both cleared.
  bool IsDependedAnalysis(const QString& AnalysisGUID, QString& ParentAnalysisGUID,
                          QString& ParentAnalysisName) const;

 protected:
  TGClass_Kelvor_Analyses() = default;
};

class TGClass_Kelvor_AnalyseRef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Kelvor_AnalyseRef, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID),
                    (Enum, 2, ModuleExecutionType, TModuleExecutionType, met_Sequential))
 public:
  void InitRuntime() override;
  // The referenced analysis type's name; else TempDisplayName; else message 8953.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 469; }
  // The analysis type with GUID in the nearest owning analysis list; nullptr otherwise.
  TGClass_Kelvor_Analyse* GetReferencedAnalyse() const;

  QString TempDisplayName;

 protected:
  TGClass_Kelvor_AnalyseRef() = default;
};
