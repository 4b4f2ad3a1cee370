#pragma once
// The ground description of one object (a borehole) in one ground-description standard:
// main layers, each with optional sub-layers, each described by ground types with the
// values of the standard's properties (TG_UGL_Values), and the descriptions of the object's
// samples. It is the class data of a layer table of the object whose descriptor names the
// standard file; the object itself lies above this library and is reached only through
// IUGLObjectHost (set by whoever loads the object).
//
// Depths are stored in the depth field's basic unit; only the bottom of a main layer is
// stored, its top is the bottom of the layer before. Inside a sample the layers are stored
// relative to the sample's top.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "base/Codes.h"
#include "base/StringList.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ObjectInterfaces.h"
#include "ground/description/TG_UGL_Values.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValidInfo.h"

class QXmlStreamWriter;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_Mask;
class TGClass_Record;
class TGClass_SystemStructures;
class TGClass_Table;
class TGClass_TableStructure;
class TGClass_UGL_Borehole;
class TGClass_UGL_Layer;
class TGClass_UGL_LayerData;
class TGClass_UGL_SubLayer;
class TGClass_UGL_Sample;

// Messages of the ground descriptions.
inline constexpr quint16 QX_UGLNoValidStandard = 5863;
inline constexpr quint16 QX_UGLChooseGroundType = 5865;
inline constexpr quint16 QX_UGLPropertyRequired = 5878;
inline constexpr quint16 QX_UGLStyleSheetError = 4230;
inline constexpr quint16 QX_UGLDepthZero = 5983;
inline constexpr quint16 QX_UGLDepthNotAscending = 1845;
inline constexpr quint16 QX_UGLDepthBeyondSample = 5982;
inline constexpr quint16 QX_UGLInvalidInterbedding = 5864;
inline constexpr quint16 QX_UGLDepthRequired = 5890;
inline constexpr quint16 QX_UGLToNotAboveFrom = 1862;
inline constexpr quint16 QX_UGLDepthOutsideLayer = 1876;
inline constexpr quint16 QX_UGLStaleText = 5889;
inline constexpr quint16 QX_UGLGenerateText = 5844;
inline constexpr quint16 QX_UGLKeepText = 5894;
inline constexpr quint16 QX_UGLTextChecked = 5893;
inline constexpr quint16 QX_UGLFileMissing = 3692;

// The description type the sample texts are limited to while an export runs (empty: none).
void SetUGLExportDescriptionTypeFilter(const QString& AMacro);
QString UGLExportDescriptionTypeFilter();

// The "no interbedding" code.
inline const QString UGLNotInterbedded = QStringLiteral("no");
// The full-text macro used when neither a description type nor the standard names one.
QString UGLFallbackFullTextMacro();

// What the ground description asks of the object that owns it.
class IUGLObjectHost {
 public:
  virtual ~IUGLObjectHost() = default;
  // The sample records of the object (table type 9) whose "TESTTYPE" is one of the types
  // (all when empty): INVID, type, name, top, bottom.
  struct TSampleRecord {
    QString INVID, SampleType, SampleName;
    double Top = 0, Bottom = 0;
  };
  virtual QList<TSampleRecord> SampleRecords(const QStringList& ASampleTypes) = 0;
  // The ground-description table of that descriptor changed (it is saved again).
  virtual void MarkTableChanged(const QString& ATableDescriptor) = 0;
  // The field of that name of the table's structure: the object type's core structure of
  // the table's descriptor when there is one, else the table's own; nullptr without one.
  virtual TGClass_FieldDef* UGL_DepthFieldDef(const TGClass_Table* ATable, const QString& AFieldName) {
    (void)ATable;
    (void)AFieldName;
    return nullptr;
  }
  // The object's tables and structures, for the preparation for drawing (nothing without an
  // object): its type's data structure of a descriptor, its table of a descriptor, that
  // table taken or created, the structure a table uses, a new graphic structure of its type,
  // and the structure descriptor of its sample table (table type 9).
  virtual TGClass_TableStructure* UGL_FindDataStructure(const QString& ADescriptor) {
    (void)ADescriptor;
    return nullptr;
  }
  virtual TGClass_Table* UGL_FindTable(const QString& ADescriptor) {
    (void)ADescriptor;
    return nullptr;
  }
  virtual TGClass_Table* UGL_TableNeeded(const QString& ADescriptor) {
    (void)ADescriptor;
    return nullptr;
  }
  virtual TGClass_TableStructure* UGL_TableStructureOf(const TGClass_Table* ATable) {
    (void)ATable;
    return nullptr;
  }
  virtual TGClass_TableStructure* UGL_AddGraphicStructure(const QString& ADescriptor, const QString& ADisplayName,
                                                          quint16 ATableType, quint16 ALanguage, quint32 AOptions) {
    (void)ADescriptor;
    (void)ADisplayName;
    (void)ATableType;
    (void)ALanguage;
    (void)AOptions;
    return nullptr;
  }
  virtual QString UGL_SampleStructureDescriptor() { return QString(); }
  // The text macro expanded by the object over a record of that structure, in the language
  // (0: the object's own); empty when the object expands nothing.
  virtual QString UGL_TranslateRecordData(const QString& AMacro, qint32 ALanguage, TGClass_Record& ARecord,
                                          TGClass_TableStructure& AStructure) {
    (void)AMacro;
    (void)ALanguage;
    (void)ARecord;
    (void)AStructure;
    return QString();
  }
};

// The object host of a ground-description root (set on its object, cleared by nullptr).
void SetUGLObjectHost(TG_Quarlo* AClassData, IUGLObjectHost* AHost);
IUGLObjectHost* UGLObjectHost(const TG_Quarlo* AAnyPartOfTheDescription);

// The layer-query classification of the AGS legend (run by the layer queries, which lie
// above this library). Its problem kinds and their message numbers.
class IUGLLegendClassifier {
 public:
  virtual ~IUGLLegendClassifier() = default;
  // Classifies the layers of the layer data with the query file; fills QLQ_ID, QLQ_NAME and
  // QLQ_RESULT of the descriptions; returns a problem kind (0: none). May raise.
  virtual int Classify(TGClass_UGL_LayerData& ALayerData, const QString& AQueryFile) = 0;
};
void SetUGLLegendClassifier(IUGLLegendClassifier* AClassifier);
// The main message of a layer-query problem kind (0 when the kind is unknown).
quint16 UGLLayerQueryProblemMessage(int AProblem);

// --- values of a description ---------------------------------------------------------------

class TGClass_UGL_GroundType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_GroundType, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, GroundTypeID),
                    (Child, 2, UGL_Properties, TGClass_UGL_Properties),
                    (String, 3, UGL_GroundTypeID, NewGuidText()))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 63; }
  quint16 GetClassChangeMsg() override { return 296; }
  bool GetDisplayCompareFrame() override { return true; }
  bool CollectionCompareItemID(QString& ID) override;
  void TreeViewUI_RefreshNodeName() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  // Pasted as a whole object, the ground type renews its caption and its layer's text.
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;

  TGClass_UGL_Conf_GroundTypes* UGL_Conf_GroundTypes() const;
  TGClass_UGL_Conf_GroundType* UGL_Conf_GroundType() const;
  TGClass_UGL_Conf_GroundType* FindConfGroundType(quint16 AGroundTypeID) const;
  // Whether changing to that ground type would drop values; their names, each + CR LF.
  bool CheckLooseProperties(quint16 ANewGroundTypeID, QString& ANames) const;
  void PrepareNeededProperties(quint16 ANewGroundTypeID, bool ADelete);
  // "U" + TAB + the ground type number.
  QString UGLClassData() const { return QStringLiteral("U\t") + QString::number(GroundTypeID()); }
  bool CheckProperties(TTG_ValidInfo& ValidInfo);
  // The run-time input mask of the properties visible for the kind of layer (owned by the
  // caller); nullptr without a configured ground type.
  TQuarloPtr<TGClass_Mask> InputMaskNeeded(bool AForSubLayer, int ALabelWidth) const;
  void SetIsOnLayerPreview(bool AValue) { FIsOnLayerPreview = AValue; }
  // The ground type as one record of a layer table (TG_UGL_GroundTypeRecord.cpp). The
  // structure: the layers' system structure as the standard file's layer table, with one
  // text field per property link of the configured ground type whose property exists, named
  // by the property number; nullptr without a configured ground type or system structure
  // (the caller owns it). The second form takes the system structures to copy from.
  TQuarloPtr<TGClass_TableStructure> GroundTypeTableStructureNeeded() const;
  TQuarloPtr<TGClass_TableStructure> GroundTypeTableStructureNeeded(const TGClass_SystemStructures& ASystemStructures) const;
  // A record of that structure: in a sub-layer its top and bottom, in a main layer its bottom
  // (2 decimals), then each property's value in its field; empty outside any layer.
  TQuarloPtr<TGClass_Record> CreateRuntimeStructureRecord(const TGClass_TableStructure& AStructure) const;
  // The record's values back into the properties that have a field.
  void FromRuntimeStructureRecord(const TGClass_TableStructure& AStructure, const TGClass_Record& ARecord);
  // Both, or false with both empty.
  bool CreateStructureAndRuntimeRecord(TQuarloPtr<TGClass_TableStructure>& AStructure,
                                       TQuarloPtr<TGClass_Record>& ARecord) const;
  // The display name: the configured ground type's name in the data-input language, replaced
  // by its name macro expanded by the owning object over ARecord (or a record of its own)
  // when that gives a text.
  void CreateClassNameDescriptionRecord(TGClass_Record* ARecord);
  void BuildGUIDS(bool AClear);
  void CheckCalcDescription();
  // The element of the layer document; AGrammar carries the grammatical form found for the
  // first property.
  void UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC, TCWB_GrammatikType& AGrammar) const;
  TGClass_UGL_Layer* OwningLayer() const;
  TGClass_UGL_SubLayer* OwningSubLayer() const;

  QString FRuntimeClassNameDescription;
  bool FIsOnLayerPreview = false;

 protected:
  TGClass_UGL_GroundType() = default;
};

class TGClass_UGL_GroundTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_GroundTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_GroundType))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 211; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  QList<TGClass_UGL_GroundType*> GroundTypes() const;
  QString GetClassNameDescriptions() const;
  void BuildGUIDS(bool AClear);

 protected:
  TGClass_UGL_GroundTypes() = default;
};

class TGClass_UGL_Description : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Description, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, InterbeddedCode, UGLNotInterbedded),
                    (Child, 2, UGL_GroundTypes, TGClass_UGL_GroundTypes))
 public:
  void InitRuntime() override;
  // Differs from "no" (an empty code counts as interbedded).
  bool IsInterbedded() const { return InterbeddedCode() != UGLNotInterbedded; }
  TGClass_UGL_GroundType* MainGroundType() const;
  // Two ground types when interbedded, else exactly one (unless comparing).
  void CheckGroundTypeCount();
  bool HasValidInterbeddedCode() const;
  // The text of QLQ_RESULT before its first "."; empty without one.
  QString AGSLegendNumber() const;
  QString LayerUserClassName() const;
  void UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC, TCWB_GrammatikType& AGrammar) const;
  TGClass_UGL_LayerData* LayerData() const;

  QString QLQ_ID, QLQ_NAME, QLQ_RESULT;

 protected:
  TGClass_UGL_Description() = default;
};

// --- layers ------------------------------------------------------------------------------------

class TGClass_UGL_SubLayer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_SubLayer, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Top),
                    (Bool, 2, TopDefined, false),
                    (Real, 3, Bottom),
                    (Bool, 4, BottomDefined, false),
                    (Child, 5, UGL_Description, TGClass_UGL_Description),
                    (Memo, 6, Description),
                    (Bool, 7, PlotToGraphic, false),
                    (Bool, 8, TransparentGraphic, false),
                    (Bool, 9, UserDefinedDescription, false),
                    (Bool, 10, AtDefined, true),
                    (String, 11, UGL_SubLayerGUID, NewGuidText()),
                    (String, 12, UGL_SubLayerStreamGUID))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 210; }
  quint16 GetClassChangeMsg() override { return 296; }
  bool CollectionCompareItemID(QString& ID) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_UGL_Layer* MainLayer() const;
  TGClass_UGL_Borehole* Borehole() const;
  double TopCalculated() const;
  double BottomCalculated() const;
  double RemarkDepth() const;
  QString DescriptionWithoutLF() const;
  QString DepthCaption() const;
  QString LayerPreviewText() const;
  void GenerateDescription();
  void CheckAutoCalcDescription();
  void BuildGUIDS(bool AClear);
  void UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC) const;

  bool MustCalcDescription = false;

 protected:
  TGClass_UGL_SubLayer() = default;
};

class TGClass_UGL_SubLayers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_SubLayers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_SubLayer))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 44; }
  quint16 GetClassChangeMsg() override { return 296; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_UGL_SubLayer*> SubLayers() const;

 protected:
  TGClass_UGL_SubLayers() = default;
};

class TGClass_UGL_Layer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Layer, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Bottom),
                    (Child, 2, UGL_Description, TGClass_UGL_Description),
                    (Child, 3, UGL_SubLayers, TGClass_UGL_SubLayers),
                    (Memo, 4, Description),
                    (Bool, 5, UserDefinedDescription, false),
                    (String, 6, GroundUnit),
                    (String, 7, UnitSymbol),
                    (String, 8, UGL_LayerGUID, NewGuidText()),
                    (String, 9, UGL_LayerStreamGUID))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return IsSampleLayer() ? 210 : 43; }
  quint16 GetClassChangeMsg() override { return 296; }
  bool CollectionCompareItemID(QString& ID) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  void AfterUserAddCollectionItem() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_UGL_Borehole* Borehole() const;
  TGClass_UGL_Sample* Sample() const;
  bool IsSampleLayer() const { return Sample() != nullptr; }
  TGClass_UGL_Layer* GetPreviousLayer() const;
  TGClass_UGL_Layer* GetNextLayer() const;
  double Top() const;
  double TopSampleLayer() const;
  double BottomSampleLayer() const;
  QString TopDisplayText() const;
  QString BottomDisplayText() const;
  QString DescriptionWithoutLF() const;
  QString FullLayerDescription() const;
  QString LayerPreviewText() const;
  QList<TGClass_UGL_SubLayer*> SubLayers() const { return UGL_SubLayers()->SubLayers(); }
  // The standard's unit-symbol dictionary when the layer is in layer data and the core
  // configuration's "GroundDescriptionUnitSymbol" is on; nullptr otherwise.
  TGClass_Dictionary* GetUnitSymbolDictionary() const;
  void GenerateDescription();
  void CheckAutoCalcDescription();
  void CheckAutoCalcDescriptionNextLayer();
  void BuildGUIDS(bool AClear);
  void UGLXML(QXmlStreamWriter& AWriter, quint8 ATranslateTRC);

  bool MustCalcDescription = false;
  bool WasAddedToReport = false;
  bool RuntimeEmptySampleLayer = false;
  TCWB_GrammatikType LastFoundedGrammatik = gcgrat_unknown;

 protected:
  TGClass_UGL_Layer() = default;
};

class TGClass_UGL_Layers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Layers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Layer))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 11; }
  quint16 GetClassChangeMsg() override { return 296; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  QList<TGClass_UGL_Layer*> Layers() const;

 protected:
  TGClass_UGL_Layers() = default;
};

class TGClass_UGL_LayerData : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_LayerData, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, UGL_Layers, TGClass_UGL_Layers))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 28; }
  quint16 GetClassChangeMsg() override { return 296; }
  void TreeViewUI_CreateChildNodes() override;

  TGClass_UGL_Borehole* Borehole() const;
  TGClass_UGL_Conf_Standard* UGL_Conf_Standard() const;
  QString InterbeddedDictionaryName() const;
  QString UnitSymbolDictionaryName() const;
  QList<TGClass_UGL_Layer*> Layers() const { return UGL_Layers()->Layers(); }
  // The first layer with Top < depth <= Bottom; depth 0 the first layer whose Top is 0.
  TGClass_UGL_Layer* FindMainLayerByDepth(double ADepth) const;
  double GetMaxDepth() const;
  // The layers whose ground unit is the name, each as (top, bottom, name).
  bool FindAllLayerByGroundUnitName(const QString& AName, QList<QStringList>& ADepthRows) const;
  // The AGS legend classification with the query file in the folder; a problem text or empty.
  QString ClassifyAGSLegend(const QString& ASystemFolder);
  // Fills the table with one record per layer and sub-layer (the borehole's CreateLayerRows)
  // on the standard's layer structure with its property columns; each record's QuarloTag is
  // the layer's description. Runs the AGS legend classification first unless the table is
  // made for it. Nothing happens outside a borehole with a configuration.
  void CreateQuarloLayerTable(TGClass_Table& ATable, const QString& ASystemFolder, bool AForAGSLegend);

 protected:
  TGClass_UGL_LayerData() = default;
};

// --- samples -----------------------------------------------------------------------------------

class TGClass_UGL_Sample : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Sample, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, INVID), (Child, 2, LayerData, TGClass_UGL_LayerData))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 296; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TVariant GetSortValue() override;
  void TreeViewUI_CreateChildNodes() override;
  // The layer texts, each followed by ".", separated by one blank.
  QString SampleDescriptionText() const;

  QString SampleType, SampleName;
  double SampleTop = 0, SampleBottom = 0;

 protected:
  TGClass_UGL_Sample() = default;
};

class TGClass_UGL_Samples : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Samples, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Sample))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 77; }
  quint16 GetClassChangeMsg() override { return 296; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_UGL_Sample*> Samples() const;
  // INVID := project id + object id in 4 digits + characters 11 to 16 of the old INVID.
  void ChangeINVID(const QString& ANewProjectID, int ANewObjectID);

 protected:
  TGClass_UGL_Samples() = default;
};

class TGClass_UGL_SampleData : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_SampleData, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, UGL_Samples, TGClass_UGL_Samples))
 public:
  QList<TGClass_UGL_Sample*> Samples() const { return UGL_Samples()->Samples(); }
  TGClass_UGL_Layer* FindLayerByFromDepth(const QString& AINVID, double ADepth, bool AAtTopOnly) const;
  void ResetWasAddedToReportFlag();

 protected:
  TGClass_UGL_SampleData() = default;
};

// --- boreholes -----------------------------------------------------------------------------------

class TGClass_UGL_Borehole : public TG_Quarlo, public IQuarloGroundDescriptionBorehole {
  QUARLO_CLASS(TGClass_UGL_Borehole, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, StandardID),
                    (Child, 2, LayerData, TGClass_UGL_LayerData, 1),
                    (Child, 3, SampleData, TGClass_UGL_SampleData, 2),
                    (String, 4, DescriptionTypeMacro))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 23; }
  quint16 GetClassChangeMsg() override { return 296; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  bool CollectionCompareItemID(QString& ID) override;
  void AfterAddCollectionItem() override;
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  void TreeViewUI_CreateChildNodes() override;

  // --- configuration
  QString UGL_Config_Descriptor() const;
  TGClass_UGL_Conf* UGL_Config() const;
  TGClass_UGL_Conf_DescriptionType* UGL_Config_DescriptionType() const;
  TGClass_UGL_Conf_Standard* UGL_Config_Standard() const;
  quint16 UGL_StandardID() const;
  QList<TGClass_UGL_Layer*> Layers() const { return LayerData()->Layers(); }
  QList<TGClass_UGL_Sample*> Samples() const { return SampleData()->Samples(); }
  void ClearAllDescriptionsAfterStandardChange();
  void BuildGUIDS(bool AClear);

  // --- depths and units: stored in the basic unit of the object type's "DEPTHTO" field,
  // sample offsets and lengths shown in the unit of "SMPLENGTH"; without "DEPTHTO" (or
  // without an owning table) depths are shown as stored, in "m" with 2 decimals.
  // The field of the owning table (through the object host; the table's own structure
  // without a host); nullptr without an owning table.
  TGClass_FieldDef* FindDepthFieldDef(const QString& AFieldName) const;
  QString UnitSystemSymbol(bool ASample, int ATranslateTRC) const;
  double DepthValueToView(double AValue, bool ASample) const;
  int DepthValueDisplayDecimals(bool ASample) const;
  QString DepthValueToViewString(double AValue, bool ASample) const;
  QString DepthValueToXML(double AValue, bool ASample) const;
  double DepthValueFromView(double AValue, bool ASample) const;
  void BaseEdit_SetUnitSystem(const QString& AUnitSystem) { FCurrentUnitSystem = AUnitSystem; }
  QString CurrentUnitSystem() const { return FCurrentUnitSystem; }
  // Whether depths are entered in metres (database units).
  bool UIUnitSystemSI() const;
  // Shows depths in the unit system and converts the stored depths in place.
  void UNITS_UnitSystemConvert(const QString& AUnitSystem);

  // --- texts
  TGClass_UGL_Conf_TransStyleSheets* FindSpecialTranslationStyle(const QString& AName) const;
  // The style the layer texts of this borehole are made with (never nullptr with a standard).
  TGClass_UGL_Conf_TransStyleSheets* ChosenTranslationStyle() const;
  // The layer document (UTF-8) of a main layer or sub-layer.
  QByteArray LayerXML(TG_Quarlo* ALayer, quint8 ATranslateTRC) const;
  QString XSLGenerateDescription(TG_Quarlo* ALayer, const TGClass_UGL_Conf_TransStyleSheet* AStyleSheet,
                                 quint8 ATranslateTRC) const;
  void GenerateDescription(TG_Quarlo* ALayer);
  void GenerateDescriptionComplete(bool AOverwrite);
  // For each further style whose macro names a column: the layer's text in that style.
  void TranslateSpecialStyles(TGClass_UGL_Layer* ALayer, const TGClass_FieldDefs& AFieldDefs,
                              TGClass_Record& ARecord) const;
  QString GetDefaultMacro(int ATranslateTRC) const;
  QString UGL_GetDefaultMacro(int ATranslateTRC) override { return GetDefaultMacro(ATranslateTRC); }

  // --- samples, layer tables, search
  void UGL_PrepareSamples();
  // The sample layers as one log with absolute depths, gaps filled, overlaps left out,
  // appended to the target borehole.
  void CreateSampleBorelogLayers(TGClass_UGL_Borehole& ATarget) const;
  // For drawing (TG_UGL_SampleGraphics.cpp): the run-time tables "%Q1SMPGD" (when first) and
  // "%Q1SMPGD:" + description type with the sample layers as one log, and the "%SMPDESC"
  // texts of the samples in the sample table and those tables.
  void CreateSampleBorelog_PrepareForGraphic(const QString& ATableDescriptor, bool AFirst);
  void CreateSampleDescriptions_PrepareForGraphic(bool AFirst);
  struct TLayerRow {
    int LayerID = 0, LayerCntr = 0;
    QString DepthFrom, DepthTo;
    QHash<QString, QString> Columns;
    TGClass_UGL_Description* Tag = nullptr;
  };
  // One row per main layer and per sub-layer, with the "UGL_" property columns.
  QList<TLayerRow> CreateLayerRows() const { return CreateLayerRows(Layers()); }
  QList<TLayerRow> CreateLayerRows(const QList<TGClass_UGL_Layer*>& ALayers) const;
  // The standard's layer structure without property columns, with the depth unit of the
  // object type's "DEPTHTO" field (owned by the caller); nullptr without a configuration.
  TQuarloPtr<TGClass_TableStructure> CreateLayerTableStructure() const;
  // The one-record form of a main layer, by position in the standard's layer structure:
  // DEPTHFROM, DEPTHTO (2 decimals), GEOLDESC, GROUNDUNIT, UNITSYMBOL as fields 4 to 8.
  void FillOutLayerRecord(const TGClass_UGL_Layer& ALayer, TGClass_Record& ARecord) const;
  // Whether the main layer at the depth matches the selection; false without a layer there
  // or without a configuration.
  bool CalulateLayerSelection(double ABottomDepth, const QString& ASelection) const;
  int SearchAndReplace(const QString& AFieldName, const QString& ASearch, const QString& AReplace);

  QString FSampleGD_Config_Descriptor;
  QString FDuplicateDescriptionType;

 private:
  QString FCurrentUnitSystem;

 protected:
  TGClass_UGL_Borehole() = default;
};

class TGClass_UGL_Boreholes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UGL_Boreholes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UGL_Borehole))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 491; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool BeforeUserDuplicateCollectionItem(TG_Quarlo* AItem) override;

  QList<TGClass_UGL_Borehole*> Boreholes() const;
  TGClass_UGL_Borehole* FindByDescriptionTypeMacro(const QString& AMacro) const;
  bool HasLayerData() const;
  bool InvalidConfigFile() const;
  QString GetFirstAvailableDescriptionType(const QString& AStandardDescriptor) const;
  void GetDescriptionTypesAsList(const QString& ADescriptor, QStringList& AList) const;
  // One line per borehole with a description type for the measurement lists' sample reports:
  // "98", a tab, the measurement identifier, the type's full name and "[->SMPREP:" macro "]".
  void GetDescriptionTypesAsListSamples(TStrings& AList, const QString& AMesKennung) const;
  // Takes out of AList the description-type names of every borehole but ABorehole: what the
  // borehole may still choose.
  void RemoveExistingDescriptionTypesFromList(QStringList& AList, const TGClass_UGL_Borehole* ABorehole) const;
  void ChangeSamplesINVID(const QString& ANewProjectID, int ANewObjectID);
  void UGL_PrepareSamples();
  void GenerateDescriptionComplete(bool AOverwrite);
  void BaseEdit_SetUnitSystem(const QString& AUnitSystem);
  void UNITS_UnitSystemConvert(const QString& AUnitSystem);
  void BuildGUIDS(bool AClear);

 protected:
  TGClass_UGL_Boreholes() = default;
};

class TGClass_UGL_ObjectGroundDescription : public TG_Quarlo, public IQuarloObjectGroundDescription {
  QUARLO_CLASS(TGClass_UGL_ObjectGroundDescription, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, UGL_Boreholes, TGClass_UGL_Boreholes))
 public:
  void GObjectClassData_AfterLoad() override;
  // Adds the unit-symbol and special-style fields to the object type's structure of its
  // table and prepares every borehole's sample tables for drawing.
  void GObjectClassData_PrepareForGraphic(TG_Quarlo* ADatabase, const QString& AUnitSystem) override;
  void LoadFromClassXMLStream(TQuarloStream& S) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GUID_GenerateNew() override;
  bool InvalidConfigFile() const { return UGL_Boreholes()->InvalidConfigFile(); }

  // --- as the ground description of a location object
  bool UGL_InvalidConfigFile() override { return InvalidConfigFile(); }
  void UGL_GetDescriptionTypesAsListSamples(TStrings& AList, const QString& AMesKennung) override {
    UGL_Boreholes()->GetDescriptionTypesAsListSamples(AList, AMesKennung);
  }
  void UGL_UnitSystemConvert(const QString& AUnitSystem) override;
  void UGL_ChangeSampleINVIDs(const QString& ANewPRJID, qint64 ANewLOCID) override;
  TG_Quarlo* UGL_FindBorehole(const QString& ADescriptionTypeMacro) override;
  bool UGL_HasLayerData() override { return UGL_Boreholes()->HasLayerData(); }
  void UGL_GetDescriptionTypesAsList(const QString& ADescriptor, QStringList& AList) override {
    UGL_Boreholes()->GetDescriptionTypesAsList(ADescriptor, AList);
  }

 protected:
  TGClass_UGL_ObjectGroundDescription() = default;
};
