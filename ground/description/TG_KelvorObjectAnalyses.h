#pragma once
// The analyses a geotechnical object (a ground mass, a foundation) asks the external
// calculation program to carry out: each analysis names an analysis definition of the
// module configuration by GUID and holds, per model of that definition, the norms chosen for
// it. The chosen norms decide which input values the owner carries; a choice of two or more
// norms is a variation; a norm may be exclusive for the owner's kind, and analyses may need
// other analyses.

#include <QList>
#include <QString>
#include <QStringList>

#include "base/StringList.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "ground/description/TG_KelvorAnalyses.h"
#include "objectmodel/Quarlo.Declare.h"

class QXmlStreamWriter;
class TGClass_KelvorO_Analyse;
class TGClass_KelvorO_Analyses;

class TGClass_Kelvor_Config;

// The module configuration an object works with: the nearest owning one (a predefined
// foundation lies in its configuration), else the loaded one of the process.
TGClass_Kelvor_Config* KelvorConfigFor(const TG_Quarlo* AObject);
// The analysis definition with that GUID in that configuration; nullptr without
// configuration or definition.
TGClass_Kelvor_Analyse* KelvorAnalyseDefinition(const TG_Quarlo* AObject, const QString& AGUID);

// The norms chosen for one model of the owning analysis's definition.
class TGClass_KelvorO_ModelNorm : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_ModelNorm, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ModelGUID),
                    (String, 2, NormGUIDs),
                    (Bool, 3, UseNormInAnalysisName))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  // Drops the norms the definition no longer has.
  void AfterInitClass() override;
  // The model name, " : " and the norm names; " : ???" appended when either is missing.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 167; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  // IsGenerator of the nearest owning ground mass, else of the nearest owning foundation.
  bool IsInGenerator() const;
  TGClass_Kelvor_Analyse* GetParentAnalyseConfig() const;
  TGClass_Kelvor_Analyse_Model* GetModelConfig() const;
  QString GetModelName() const;
  QString GetModelNameXML() const;
  // NormGUIDs split at ",", trimmed, empty items dropped.
  QStringList GetNormGUIDsList() const;
  int NormCount() const { return GetNormGUIDsList().size(); }
  // Ignoring case.
  bool HasNormGUID(const QString& NormGUID) const;
  // The definitions of the chosen norms the model knows, in list order.
  QList<TGClass_Kelvor_Analyse_Norm*> CurrentNorms() const;
  // Copies of those definitions appended to Items.
  void GetCurrentNormConfigs(TG_Quarlo* Items) const;
  QString GetNormNames() const;
  QString GetNormNamesXML() const;
  // Copies of the model's active default norms.
  void GetDefaultNormConfigs(TG_Quarlo* Items) const;
  // Copies of the norms the input offers for that variation type: a chosen exclusive norm
  // alone for a list; otherwise every active norm, exclusive ones left out of lists.
  void GetPossibleNormConfigs(TG_Quarlo* Items, TInputPropertyVariationType VariationType) const;
  void SetCurrentNormConfigs(TG_Quarlo* Items);
  // The first norm possible for a constant whose XMLName equals XMLValue ignoring case
  // becomes the only choice; none otherwise.
  void SetFromXMLValue(const QString& XMLValue);
  void PropertyValueChange(TGClass_InputPropertyValue* Sender, TG_Quarlo* SelectedObject);
  // By the nearest kind of owner: a foundation asks UseForExclusiveFoundation, a ground mass
  // UseForExclusiveGroundModel, an analysis UseForExclusiveAnalysis.
  bool IsExclusiveNorm(const TGClass_Kelvor_Analyse_Norm* Norm) const;
  TGClass_Kelvor_Analyse_Norm* GetExclusiveNormConfig() const;
  // The names of the chosen exclusive norms joined with ",".
  QString ExclusiveNorms() const;
  void RemoveInvalidModelNorms();
  // Caption, value, list, variation type and what the input shows, from the choice.
  void PrepareInputModelNorm();
  // One `parameter` element of the exchange file.
  void KelvorXML(QXmlStreamWriter& Writer) const;

  TGClass_InputPropertyValue* InputModelNorm() const { return FInputModelNorm.get(); }
  // The last norm GUID list chosen as a list.
  QString SaveInputValueList;

 protected:
  TGClass_KelvorO_ModelNorm() = default;

 private:
  TQuarloPtr<TGClass_InputPropertyValue> FInputModelNorm;
};

class TGClass_KelvorO_ModelNorms : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_ModelNorms, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_KelvorO_ModelNorm, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 344; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_KelvorO_ModelNorm*> ModelNorms() const;
  TGClass_KelvorO_ModelNorm* FindModelNorm(const QString& AModelGUID) const;
  bool HasModel(const TGClass_Kelvor_Analyse_Model* Model) const;
  // Appended, with the model's default norms.
  TGClass_KelvorO_ModelNorm* AddModelNorm(const TGClass_Kelvor_Analyse_Model* ConfigModel);
  // A model norm for every model of the definition that has none.
  void BuildupModelNorms(const TGClass_Kelvor_Analyse* AnalyseConfig);
  void PrepareInputModelNorms();
  // The product of the items' norm counts; 1 for an empty collection.
  int GetVariationCount() const;
  // One line "model: exclusive norms" per item with exclusive norms; true when any.
  bool HasExclusiveModels(QString& ModelList) const;
  void KelvorXML(QXmlStreamWriter& Writer) const;

 protected:
  TGClass_KelvorO_ModelNorms() = default;
};

// The key under which post-processing analyses find their property frame in the frame
// registry; never stored.
class TGFrame_KelvorO_AnalysePostProcessing : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_KelvorO_AnalysePostProcessing, TG_Quarlo)
 protected:
  TGFrame_KelvorO_AnalysePostProcessing() = default;
};

class TGClass_KelvorO_Analyse : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Analyse, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, GUID),
                    (Child, 2, ModelNorms, TGClass_KelvorO_ModelNorms, 0))
 public:
  // Aligns the model norms with the definition, then prepares their inputs.
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 265; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // The model norms anew; the analyses the definition needs are inserted before it.
  void AfterUserAddCollectionItem() override;
  // TGFrame_KelvorO_AnalysePostProcessing for a post-processing definition, else the own class.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  void BeforeLeaveNode() override { PrepareOwnerProperties(); }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  TGClass_KelvorO_ModelNorms* GetModelNorms() const { return ModelNorms(); }
  TGClass_Kelvor_Analyse* AnalyseConfig() const { return KelvorAnalyseDefinition(this, GUID()); }
  TGClass_Kelvor_Analyse* DependOnAnalysisConfig() const;
  // The definition's name; empty without definition.
  QString AnalyseName() const;
  void SetGUIDByConfigItem(const TGClass_Kelvor_Analyse* AItem);
  void CheckConfigNorms();
  void PrepareModelNorms(bool AddSpudcanNorms);
  void PrepareOwnerProperties();
  void SelectAllOrDefaultNorms(bool DefaultItems);
  bool ExclusiveModelsAllowed() const;
  bool IsPartOfGenerator() const;
  TGClass_KelvorO_Analyses* OwningAnalyses() const;

 protected:
  TGClass_KelvorO_Analyse() = default;
};

class TGClass_KelvorO_Analyses : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Analyses, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_KelvorO_Analyse, tcfb_addnewclassinstance | tcfb_SpecialButtonSet))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 264; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool BeforeUserAddCollectionItem() override { return true; }
  // Refused with 4671 while an analysis of this collection needs the item.
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  void AfterDeleteCollectionItem(qint32 ItemClassGUID) override;
  QString ListViewUI_SelectNewClass(TG_Quarlo* NewClasses) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  QList<TGClass_KelvorO_Analyse*> Analyses() const;
  TGClass_KelvorO_Analyse* FindAnalyse(const QString& AGUID) const;
  bool IsPartOfGenerator() const;
  // PrepareProperties of the nearest owning ground mass and foundation.
  void PrepareObjectProperties();
  // The definitions of the chosen norms: analyses, model norms, norms in order.
  QList<TGClass_Kelvor_Analyse_Norm*> GetNormConfigs() const;
  void PrepareInputModelNorms();
  bool HasModelNorm(const QString& ModelGUID, const QString& NormGUID) const;
  // False for an empty collection; otherwise every analysis and every chosen norm of this
  // collection is found in ObjectAnalysis.
  bool HasNeededParams(const TGClass_KelvorO_Analyses* ObjectAnalysis) const;
  TGClass_KelvorO_Analyse* FindSubAnalysis(const TGClass_KelvorO_Analyse* Analyse) const;
  void GetAnalysisSerie(TGClass_KelvorO_Analyse* MasterAnalyse, QList<TGClass_KelvorO_Analyse*>& ResultSerie) const;
  bool IsDependedOnAnalysis(const QString& AnalyseGUID) const;
  // The definitions that may be added (user class name and definition).
  void GetSelectableAnalyses(TStrings& List) const;
  bool HasExclusiveAnalyses(QString& Text) const;
  bool UsesExclusiveModels() const;
  void GetPostProcessingResultAnalysisTypesGuids(QStringList& List) const;
  bool HasPostProcessingResultAnalysisTypesGuids() const;

 protected:
  TGClass_KelvorO_Analyses() = default;
};
