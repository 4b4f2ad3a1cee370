#pragma once
// The XML export by transformation templates: a template document (677) holds a tree of
// template nodes (675) with their attributes (673) and transform items (672); running a
// copy of it for one object rewrites the tree in place (the structure pass multiplies table
// nodes per record, the self pass fills texts and attributes and lets the generator types
// create sub-nodes) and writes it as XML. Key lists (670, 671) map codes of the project data
// to codes of the target format; they are stored in the template or read per preparation
// from a key-list database (1025: an SQLite file through the database layer).
//
// Numbers a run writes or parses use "." (a C-locale format value of the run, never the
// process-wide settings). Tag and attribute names are checked as XML names before writing
// and texts with control characters are refused: such a document records an eet_XMLTransform
// error instead of being written malformed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/TG_ObjectTypeServices.h"

class TGClass_Database;
class TGClass_Dictionary;
class TGClass_GQResultObject;
class TGClass_QuarloObject;
class TGClass_Record;
class TGClass_Table;
class TGClass_XML_Document;
class TGClass_XML_Node;
class TLTO_CalculatedLocTypeVars;
class TQXOBASDatabase;

inline constexpr quint16 QX_XMLNameInvalid = 20310;     // "The name %s is not a valid XML name."
inline constexpr quint16 QX_XMLTextInvalid = 20311;     // "The text of the element %s holds a control character."
inline constexpr quint16 QX_XMLKeyListName = 20312;     // "The name %s of the code list database is not a valid SQL name."
inline constexpr quint16 QX_XMLObjectFailed = 20313;    // "The object %s could not be exported: %s"
inline constexpr quint16 QX_XMLErrorAtCode = 20790;     // "Error at code %s"
inline constexpr quint16 QX_XMLKeyListUnreadable = 20791;  // "The code list database %s cannot be read: %s"

// The call parameter every transformation step passes on.
struct TCallParam {
  TGClass_Record* Rec = nullptr;
  TLTO_CalculatedLocTypeVars* CalcVars = nullptr;
  TGClass_Table* MasterTab = nullptr;
};

enum TTransformItemType : quint8 {
  Transform_Simple = 0,
  Transform_SingleLayerQuery = 1,
  Transform_Nothing = 2,
  Transform_Table = 3,
  Transform_Macro = 4,
  Transform_LithoSEP3 = 5,
  Transform_LayerGenerator = 6,
  Transform_Coord = 7,
  Transform_LithoSachsen = 8,
  Transform_SubLayer = 9,
  Transform_ColorSEP3 = 10,
  Transform_GeneseSEP3 = 11,
  Transform_PiezoGenerator = 12,
  Transform_Piezo = 13,
  Transform_WKTCoords = 14,
  Transform_TreeMatch = 15,
};
enum TItemListType : quint8 { ilt_Internal, ilt_LinkedDBTable };
enum TZCOORDOption : quint8 { zco_Use3D, zco_use2D };
enum TSEP3ColorTarget : quint8 { s3ct_Color, s3ct_Mixture };
enum TGeneratorType : quint8 { gt_multiplyMyself, gt_multiplySubnodes };
enum TSourceTableType : quint8 { stt_QuarloTable, stt_ExternalTable };
enum TRelationType : quint8 { OneToOne, OneToMany };
enum TExportErrorType : quint8 {
  eet_unknown,
  eet_Sep3Litho,
  eet_XMLTransform,
  eet_MemoryFail,
  eet_APIError,
  eet_DBObjAlreadyExists,
  eet_Sep3Genese,
  eet_Sep3Farbe,
};

// The display row of a transform type: its message and image.
struct TTransformItemTypeRow {
  TTransformItemType Type;
  quint16 Msg;
  qint32 Image;
};
const QList<TTransformItemTypeRow>& TransformItemTypeRows();

// The owning template document of any object of a template; nullptr when none.
TGClass_XML_Document* OwningXMLDocument(const TG_Quarlo* AQuarlo);
// True when AName may stand as an element or attribute name (XML 1.0 Name, no colon at the
// start or end).
bool IsValidXMLName(const QString& AName);
// True when AText holds a character XML 1.0 cannot carry (control characters other than
// tab, line feed and carriage return, unpaired surrogates, U+FFFE, U+FFFF).
bool HasInvalidXMLChar(const QString& AText);
// The text of a number with ".", general form, 12 significant digits.
QString XMLNumberText(double AValue);
// A text read as a number with "." whatever the process settings; false when it is none.
bool XMLParseNumber(const QString& AText, double& AValue);
bool XMLParseInteger(const QString& AText, qint32& AValue);

// --- key lists ---------------------------------------------------------------------------

class TGClass_XML_TransformNode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformNode, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceKey), (String, 2, DestKey))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  TVariant GetSortValue() override;

 protected:
  TGClass_XML_TransformNode() = default;
};

class TGClass_XML_TransformNodes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformNodes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_XML_TransformNode))
 public:
  TGClass_XML_TransformNode* AddTransformNode(const QString& ASourceKey, const QString& ADestKey);
  // The first entry in stored order whose key equals AInputKey exactly; empty when none.
  QString TryTransform(const QString& AInputKey) const;
  // The bisection lookup over the sort values (finds keys only in an ascending list).
  bool FindByBisection(const QString& AKey, QString& ADestKey);
  void InitNodesFromDB(const QString& AKeyListDescriptor, bool DoRaiseExceptions);
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }

 protected:
  TGClass_XML_TransformNodes() = default;
};

class TGClass_XML_KeyListConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_KeyListConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Path, 1, DBFileName), (String, 2, KeyTableName), (String, 3, Fld_SourceKey),
                    (String, 4, Fld_DestKey), (String, 5, Fld_ListDescriptor))
 public:
  void PrepareRuntimeNodes(TGClass_XML_TransformNodes& ATransformNodeCollection, const QString& AKeyListDescriptor,
                           bool DoRaiseExceptions);
  void GetTableNames(QStringList& AList, bool ReloadDatabase);
  void ReadTableNames();
  // How often the key table was queried (for tests of the once-per-preparation rule).
  int QueryCount() const { return FQueryCount; }

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  void InitHelp() override { SetHelpClassID(8494); }
  void InitRuntime() override;
  void FreeRuntime() override;

 protected:
  TGClass_XML_KeyListConfig() = default;

 private:
  QStringList FTableNames;
  TQXOBASDatabase* FMappingDB = nullptr;  // owned
  QString FMappingFile;
  int FQueryCount = 0;
};

// --- transform items ---------------------------------------------------------------------

// The sub-configurations with a run-time key list: it is owned by the sub-configuration (so
// it finds the template document) and copied with it.
class TXMLRuntimeNodesOwner {
 public:
  TGClass_XML_TransformNodes* RuntimeNodes() const;

 protected:
  void CreateRuntimeNodes(TG_Quarlo* AOwner);
  void AssignRuntimeNodes(TG_Quarlo* AOwner, TG_Quarlo* ASource);
  void InitRuntimeNodes(const QString& ADescriptor, bool DoRaiseExceptions);
  TQuarloPtr<TG_Quarlo> FRuntimeNodes;
};

class TGClass_XML_TransformItem_Table : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformItem_Table, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceTable), (Enum, 2, GeneratorType, TGeneratorType, gt_multiplySubnodes),
                    (String, 3, RecordCondition), (Enum, 4, SourceTableType, TSourceTableType, stt_QuarloTable),
                    (Bool, 5, CheckRecordCount, false))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(5581); }

 protected:
  TGClass_XML_TransformItem_Table() = default;
};

class TGClass_XML_TransformItem_SingleLayerQuery : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformItem_SingleLayerQuery, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SingleCondition), (String, 2, DestKey))
 public:
  QString GetUserClassName() override;
  void InitHelp() override { SetHelpClassID(5606); }

 protected:
  TGClass_XML_TransformItem_SingleLayerQuery() = default;
};

class TGClass_XML_TransformItem_SingleLayerQuerys : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformItem_SingleLayerQuerys, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_XML_TransformItem_SingleLayerQuery, tcfb_allbuttons))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 260; }
  void InitHelp() override { SetHelpClassID(5604); }

 protected:
  TGClass_XML_TransformItem_SingleLayerQuerys() = default;
};

class TGClass_XML_TransformItem_SLQ : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformItem_SLQ, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceField),
                    (Child, 2, XML_TransformItem_SingleLayerQuerys, TGClass_XML_TransformItem_SingleLayerQuerys, 1))
 public:
  void ClearMemory();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(5589); }

 protected:
  TGClass_XML_TransformItem_SLQ() = default;
};

class TGClass_XML_TransformItem_Simple : public TG_Quarlo, public TXMLRuntimeNodesOwner {
  QUARLO_CLASS(TGClass_XML_TransformItem_Simple, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceTable), (String, 2, MacroText),
                    (Child, 3, InternalTransformNodes, TGClass_XML_TransformNodes, 0),
                    (Enum, 4, ItemListType, TItemListType, ilt_Internal), (String, 5, KeyListDescriptor),
                    (String, 6, MacroCondition))
 public:
  // The list in use: the stored one for ilt_Internal, the run-time one otherwise.
  TGClass_XML_TransformNodes* UsedNodes() const;
  void InitRuntimeTransformNodes(bool DoRaiseExceptions);
  void ClearMemory();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(5585); }
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_XML_TransformItem_Simple() = default;
};

class TGClass_XML_TransformItem_Macro : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformItem_Macro, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, MacroText), (String, 2, MacroCondition))
 public:
  void ClearMemory() { SetMacroText(QString()); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(5591); }

 protected:
  TGClass_XML_TransformItem_Macro() = default;
};

class TGClass_XML_TransformItem_Coord : public TG_Quarlo, public TXMLRuntimeNodesOwner {
  QUARLO_CLASS(TGClass_XML_TransformItem_Coord, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Macro_SourceEPSG), (String, 2, Macro_SourceCoordX), (String, 3, Macro_SourceCoordY),
                    (String, 4, Macro_SourceCoordZ), (String, 5, Macro_DestEPSG), (String, 6, KeyListDescriptor),
                    (Enum, 7, ZCoordOption, TZCOORDOption, zco_Use3D))
 public:
  QString DoTransform_Coord(const TCallParam& P);
  void InitRuntimeTransformNodes(bool DoRaiseExceptions);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(8503); }
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_XML_TransformItem_Coord() = default;
};

class TGClass_XML_TransformItem_ColorSEP3 : public TG_Quarlo, public TXMLRuntimeNodesOwner {
  QUARLO_CLASS(TGClass_XML_TransformItem_ColorSEP3, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, Target, TSEP3ColorTarget, s3ct_Color), (String, 2, KeyListDescriptor))
 public:
  void InitRuntimeTransformNodes(bool DoRaiseExceptions);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(8581); }
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_XML_TransformItem_ColorSEP3() = default;
};

class TGClass_XML_TransformItem_GeneseSEP3 : public TG_Quarlo, public TXMLRuntimeNodesOwner {
  QUARLO_CLASS(TGClass_XML_TransformItem_GeneseSEP3, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, KeyListDescriptor))
 public:
  void InitRuntimeTransformNodes(bool DoRaiseExceptions);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(8571); }
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_XML_TransformItem_GeneseSEP3() = default;
};

class TGClass_XML_TransformItem_WKTCoords : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformItem_WKTCoords, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, MacroText))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(8591); }

 protected:
  TGClass_XML_TransformItem_WKTCoords() = default;
};

class TGClass_XML_TransformItem_TreeMatch : public TG_Quarlo, public TXMLRuntimeNodesOwner {
  QUARLO_CLASS(TGClass_XML_TransformItem_TreeMatch, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, MacroText), (String, 2, Separator, QStringLiteral(",")), (String, 3, DicDescriptor),
                    (String, 4, KeyListDescriptor))
 public:
  QString DoTreeMatch(const TCallParam& P);
  void InitRuntimeTransformNodes(bool DoRaiseExceptions);
  void PrepareTransformItem(bool DoRaiseExceptions);
  // The dictionary whose code tree is searched: a loaded one of the dictionary registry with
  // the descriptor DicDescriptor, else the registry loads it (it stays loaded); raises 8506
  // when there is none, 8507 when it has no code tree.
  TGClass_Dictionary* GetTreeDictionary();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  void InitHelp() override { SetHelpClassID(8595); }
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_XML_TransformItem_TreeMatch() = default;
};

class TGClass_XML_TransformItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_TransformItem, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, TransformType, TTransformItemType, Transform_Nothing),
                    (Child, 2, XML_TransformItem_Table, TGClass_XML_TransformItem_Table), (Bool, 3, UseForExport, true),
                    (Child, 4, XML_TransformItem_SLQ, TGClass_XML_TransformItem_SLQ),
                    (Child, 5, XML_TransformItem_Simple, TGClass_XML_TransformItem_Simple),
                    (Child, 6, XML_TransformItem_Macro, TGClass_XML_TransformItem_Macro),
                    (Child, 7, XML_TransformItem_Coord, TGClass_XML_TransformItem_Coord),
                    (Child, 8, XML_TransformItem_ColorSEP3, TGClass_XML_TransformItem_ColorSEP3),
                    (Child, 9, XML_TransformItem_GeneseSEP3, TGClass_XML_TransformItem_GeneseSEP3),
                    (Child, 10, XML_TransformItem_WKTCoords, TGClass_XML_TransformItem_WKTCoords),
                    (Child, 11, XML_TransformItem_TreeMatch, TGClass_XML_TransformItem_TreeMatch))
 public:
  TGClass_QuarloObject* LocObj() const;
  QString ExpandMacro(const QString& AText, const TCallParam& P);
  QString InternalTransform_Macro(const QString& AMacroText, const QString& ACondition, const TCallParam& P);
  QString DoTransform_Simple(const TCallParam& P);
  QString DoTransform_Macro(const TCallParam& P);
  QString DoTransform_SingleLayerQuery(const TCallParam& P);
  QString DoTransform_WKTCoords(const TCallParam& P);
  // The text of a text-producing type; empty for the others.
  QString Evaluate(const TCallParam& P);
  void OptimizeMemory();
  void GetPossibleFieldNames(QStringList& AList);
  // The dictionaries of the registry that have a code tree, each as its name and its
  // descriptor in square brackets; one not loaded is loaded for the look and unloaded again.
  void LoadPossibleDictionaries(QStringList& AList);

  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void InitHelp() override { SetHelpClassID(5561); }
  // In the class tree the item shows only the settings of its kind (none for the kinds
  // without settings of their own).
  bool TreeViewUI_CanAddChildClass(TG_Quarlo* ChildClass) override;
  // The settings object of its kind as its one child node.
  void TreeViewUI_CreateChildNodes() override;
  // The settings object of the current kind; nullptr for the kinds without one.
  TG_Quarlo* SettingsOfType() const;

 protected:
  TGClass_XML_TransformItem() = default;
};

// --- nodes and attributes ----------------------------------------------------------------

class TGClass_XML_Attribute : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_Attribute, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (String, 2, Content),
                    (Child, 3, TransformItem, TGClass_XML_TransformItem, 1))
 public:
  QString GetUserClassName() override { return Name(); }
  qint32 GetImageIndex() override { return 265; }
  void InitHelp() override { SetHelpClassID(5556); }

 protected:
  TGClass_XML_Attribute() = default;
};

class TGClass_XML_Attributes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_Attributes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_XML_Attribute, tcfb_allbuttons | tcfb_hideworkbutton))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 264; }
  void InitHelp() override { SetHelpClassID(5554); }
  // Change code 320, hint 3256.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_XML_Attributes() = default;
};

class TGClass_XML_Nodes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_Nodes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_XML_Node, tcfb_allbuttons | tcfb_hideworkbutton | tcfb_SearchPanel))
 public:
  TGClass_XML_Node* Node(int AIndex) const;
  qint32 GetImageIndex() override { return 275; }
  // Change code 320, hint 3256.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_XML_Nodes() = default;
};

class TGClass_XML_Node : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_Node, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, TagName, ResStr(1042)), (String, 2, NodeText),
                    (Child, 3, XML_Attributes, TGClass_XML_Attributes), (Child, 4, XML_Nodes, TGClass_XML_Nodes),
                    (Child, 5, XML_TransformItem, TGClass_XML_TransformItem))
 public:
  using TTransformProc = void (TGClass_XML_Node::*)(const TCallParam&);
  using TTransformFunc = std::function<QString(const TCallParam&)>;

  TTransformItemType ItemType() const;
  TGClass_XML_Node* ParentNode() const;
  TGClass_XML_Document* Document() const { return OwningXMLDocument(this); }
  TGClass_QuarloObject* LocObj() const;
  TRelationType RelationType() const;
  bool Deleted() const { return FWasDeleted; }
  bool WasTransformed() const { return FWasTransformed; }

  void PrepareTransformItems(bool DoRaiseExceptions);
  void TransformStructure(const TCallParam& P);
  void TransformSubStructures(const TCallParam& P);
  void TransformSelf(const TCallParam& P);
  void TransformSubNodes(const TCallParam& P);
  void TransformAttributes(const TCallParam& P);
  void OptimizeMemory();
  void SetAttributContent(const QString& AAttributeName, const QString& AContent);
  void RemoveFromParent();
  // One copy per record at this node's place, in record order.
  void MultiplyMyself(const TCallParam& P, TGClass_Table& ATable, bool ARemoveFirst);
  void MultiplySubNodes(const TCallParam& P, TGClass_Table& ATable);

  // The node procedures of the generator types.
  void TransformLayerGenerator(const TCallParam& P);
  void TransformSubLayer(const TCallParam& P);
  void TransformPiezoGenerator(const TCallParam& P);
  void TransformPiezo(const TCallParam& P);
  void TransformLithoSEP3(const TCallParam& P);
  void TransformLithoSachsen(const TCallParam& P);
  void TransformColorSEP3(const TCallParam& P);
  void TransformGeneseSEP3(const TCallParam& P);

  // Raises QX_XMLNameInvalid / QX_XMLTextInvalid for what XML cannot carry.
  TGXMLNode* TGStoreXML(TGXMLNode* ParentNode) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void InitHelp() override { SetHelpClassID(5552); }
  void InitRuntime() override;
  void AfterInitClass() override;
  // Its transform item, its attributes, then its sub-nodes themselves.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_XML_Node() = default;

 private:
  bool TransformTable(const TCallParam& P);
  // The colour (AColour) or genesis term of a SEP3 layer through its key list.
  void TransformSEP3Terms(const TCallParam& P, bool AColour);
  void GenerateLayerNodes(const TCallParam& P, TGClass_Table& ATable);
  // The integer of "$INTV$" expanded for P; -1 when it is none.
  qint32 GetLayerDescriptionVersion(const TCallParam& P);
  // A detached copy typed Transform_Nothing, owned by the caller.
  TQuarloPtr<TGClass_XML_Node> NothingCopy();
  // Appends a copy of ASource to the parent's sub-nodes (at AIndex when >= 0), transforms it.
  TGClass_XML_Node* PlaceCopy(TGClass_XML_Node& ASource, TGClass_XML_Node& AParent, int AIndex, const TCallParam& P);

  bool FAttributesFinished = false;
  bool FWasTransformed = false;
  bool FWasDeleted = false;
  TTransformProc FMyTransformProc = nullptr;
  TTransformFunc FMyTransFormFunc;
};

// --- the document ------------------------------------------------------------------------

class TGClass_XML_ExportError : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_ExportError, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ErrorType, TExportErrorType, eet_unknown), (String, 2, NodeName), (String, 3, Description))
 protected:
  TGClass_XML_ExportError() = default;
};

class TGClass_XML_ExportErrorList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_XML_ExportErrorList, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_XML_ExportError, tcfb_allbuttons))
 protected:
  TGClass_XML_ExportErrorList() = default;
};

class TGClass_XML_Document : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_XML_Document, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, RootNode, TGClass_XML_Node, 2), (String, 2, DisplayName), (String, 3, OTDescriptor),
                    (String, 4, Description), (Child, 5, KeyListConfig, TGClass_XML_KeyListConfig, 1),
                    (Path, 7, PostProcXSLT), (String, 8, DefaultFileExtension, QStringLiteral("xml")),
                    (Bool, 9, WriteBOM, true))
 public:
  TGClass_QuarloObject* LocObj() const;
  TGClass_Database* Database() const { return FDatabase; }
  const TLTO_TabSet& TabsetToLoad() const { return FTabsetToLoad; }
  const QStringList& ExternalTableNames() const { return FExternalTableNames; }
  TGClass_XML_ExportErrorList* ExportErrorList() const;
  bool HasError() const;

  QString OutFileName;
  TGClass_GQResultObject* QueryResultSource = nullptr;  // borrowed
  qint32 RowNumber = -1;
  std::function<void(TGClass_XML_Document* Sender)> OnTransformationFinished;
  // The clock of a run (days since 30.12.1899 with the time as fraction); tests set it.
  static std::function<double()>& Clock();

  void PrepareDocument(bool DoRaiseExceptions, TGClass_Database* ADatabase);
  void RunTransformation();
  void RegisterNeededTableType(qint32 ATableType);
  void RegisterNeededExternalTable(const QString& AExternalTablename);
  void AddNodeToFreeList(TGClass_XML_Node* ANode);
  void AddExportError(TExportErrorType AErrorType, const QString& ANodeName, const QString& ADescription);
  QStringList CreateSummaryErrorReport() const;
  // The transformed tree as UTF-8 XML (declaration with encoding "UTF-8"); raises for a
  // name or text XML cannot carry.
  QByteArray SaveToXMLBytes();
  // The object the run reads: the caller loads it (tests put their own).
  void SetLocObj(TQuarloPtr<TG_Quarlo> AObject);
  // How often external tables were read (for tests).
  int ExternalReads() const { return FExternalReads; }

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  TGXMLNode* TGStoreXML(TGXMLNode* ParentNode) override;
  // Asks for a template file (*.QXT, filter 8423) and writes the document there as its class
  // stream; false when the user cancels.
  bool ExportQuarloClass() override;
  QString GetUserClassName() override { return DisplayName(); }
  qint32 GetImageIndex() override { return 263; }
  void InitHelp() override { SetHelpClassID(5547); }
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void BeforeConnectFrame() override;

 protected:
  TGClass_XML_Document() = default;

 private:
  void LoadExternalTables();

  TQuarloPtr<TG_Quarlo> FLocObj;
  TGClass_Database* FDatabase = nullptr;
  TLTO_TabSet FTabsetToLoad;
  QStringList FExternalTableNames;
  TQuarloPtr<TG_Quarlo> FExportErrorList;
  QList<TG_Quarlo*> FNotNeededNodes;  // owned
  TLTO_CalculatedLocTypeVars* FCalcVars = nullptr;  // owned during a run
  int FExternalReads = 0;
};

// The rock shares of a layer description: secondary shares by their weights, then the main
// shares; rounded to two decimals, halves to even. AMain and AWeights are the components.
void CalculateRockShares(int AMainCount, const QList<int>& ASecondaryWeights, QList<double>& AMainShares,
                         QList<double>& ASecondaryShares);

