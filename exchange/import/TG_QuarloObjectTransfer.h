#pragma once
// The object transfer: copies or moves locations (objects) of one source database into one
// destination project, in the same or another database, with their measurement values and
// documents, without chosen layer-description versions, and converting the layer
// descriptions of older object types into SEP3 (or SEP1 into DABO) through the installed
// object conversion (exchange/conversion/IQuarloObjectConversion.h).
//
// The command dialog drives it: InitializeSettingsConversionType, BuildOptionsTree, then for
// every drop of a navigation-tree node AddQOMClass, for the delete button RemoveObjects, each
// followed by SetOptionsState and CanStartTransfer; OK calls PrepareTransfer and, when it
// answers true, TransferObjects, and shows Protokoll(). The options are a model of nodes
// (captions, images, checks, enabled and visible states) that the user interface shows in a
// tree list and changes only through SetOptionChecked. User-interface thread only.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "base/StringList.h"
#include "exchange/conversion/LayerDescriptionSplitter.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_Database;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TGClass_QuarloObject;
class TGClass_Dictionary;

enum TObjectTransferMode : quint8 { ObjectTransferMode_Copy = 0, ObjectTransferMode_Move = 1 };
enum TConversionType : quint8 {
  tcvNoConversion = 0,
  tcvSep1_Sep3 = 1,
  tcvMvp_Sep3 = 2,
  tcvVemo_Sep3 = 3,
  tcvSah_Sep3 = 4,
  tcvSep1_Dabo = 5,
};

// The object type takes part in the conversion (the fixed table of convertible types; any case).
bool ObjectTypeConvertible(TConversionType AConversion, const QString& AObjectType);
// "ABDBSEP3" for types 1 to 4, "DABOGEOA" for type 5, empty otherwise.
QString ConversionTargetObjectType(TConversionType AConversion);

// The mark of an object already in the destination.
inline constexpr qint32 TransferImage_Warning = 420;  // the warning picture of the image list

// One option of the options tree.
enum TTransferOptionGroup : quint8 { togNone, togRadio, togCheck };
class TTransferOptionNode {
 public:
  QString Caption() const;
  quint16 CaptionIdent = 0;  // 0: FixedCaption
  QString FixedCaption;
  QString Code;  // column 1 (the version code of a version node)
  qint32 ImageIndex = -1;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  bool Expanded = false;
  TTransferOptionGroup ChildGroup = togNone;  // how the children are checked
  TTransferOptionNode* Parent = nullptr;
  std::vector<std::unique_ptr<TTransferOptionNode>> Children;

  TTransferOptionNode* AddChild(quint16 ACaption, qint32 AImage, bool AChecked);
};

// What a navigation-tree object node gives the transfer.
struct TTransferNodeObject {
  TGClass_Database* Database = nullptr;
  QString ProjectID;
  qint32 ObjectID = 0;
  QString UserClassName;  // the node's display name
  QString ObjectType;     // the object-type descriptor
  qint32 ImageIndex = 97;
};

// One entry of the list of objects to transfer.
struct TTransferListItem {
  TGClass_GQResultObject* Object = nullptr;  // owned by the transfer's query
  qint32 ImageIndex = 97;
  bool Selected = false;
};

// What the transfer does beside the databases: the navigation tree's answers. Each does
// nothing until the dialog installs its own.
class IQuarloObjectTransferHost {
 public:
  virtual ~IQuarloObjectTransferHost() = default;
  // The destination project shows objects of this type from now on (CheckForNewLTP).
  virtual void ObjectTypeAdded(const QString& AObjectType) { Q_UNUSED(AObjectType); }
  // The source object was deleted by a move.
  virtual void ObjectDeleted(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID) {
    Q_UNUSED(ADatabase);
    Q_UNUSED(AProjectID);
    Q_UNUSED(AObjectID);
  }
  // The missing conversion file AFileName: true when the user asks for the download.
  virtual bool OfferConversionDownload(const QString& AFileName);
  // Downloads and installs the conversion file into AFolder; false on failure.
  virtual bool DownloadConversionFile(const QString& AFolder);
};

class TGClass_QuarloObjectTransfer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloObjectTransfer, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ObjectTransferMode, TObjectTransferMode, ObjectTransferMode_Copy),
                    (Bool, 2, CopyDocuments, true),
                    (Bool, 3, CopyMeasurements, true),
                    (Enum, 4, SettingConversionType, TConversionType, tcvNoConversion),
                    (Enum, 5, ConversionType, TConversionType, tcvNoConversion))
 public:
  static constexpr quint16 ClassID = 1339;

  void InitRuntime() override;
  void FreeRuntime() override;

  bool SourceObjectsHasDocuments() const { return FSourceObjectsHasDocuments; }
  bool NeedCopyDocuments() const;
  bool NeedCopyMeasurements() const;

  // Property 4 from the special-function switches of the core configuration: the SH
  // network's switch (state agency A) gives tcvVemo_Sep3, the MVP network's (B) tcvMvp_Sep3,
  // the SABIS network's (C) tcvSah_Sep3, ConvertSep2Dabo tcvSep1_Dabo, otherwise tcvSep1_Sep3.
  void InitializeSettingsConversionType();
  void BuildOptionsTree(bool AAddMethod);
  void SetOptionsState();
  bool CanStartTransfer() const;
  // An object node, or the objects of an object-query node (its children, in order): true
  // when at least one object was added. Objects of a second database add none and show 5161.
  bool AddQOMClass(const TTransferNodeObject& AObjectNode);
  bool AddQOMClass(const QList<TTransferNodeObject>& AQueryNodeObjects);
  bool CanAddToDestinationProject(const TTransferNodeObject& ASourceObject) const;
  // Removes the selected list items.
  void RemoveObjects();
  void SetGUIDList();
  QString GetVersionLong(const QString& AVersionCode) const;
  bool PrepareTransfer();
  void TransferObjects();
  void LanguageChanged();

  // The check-change handler of the options tree: the node takes the state (a radio group
  // unchecks its other children) and the transfer follows it.
  void SetOptionChecked(TTransferOptionNode* ANode, bool AChecked);
  // Called after every change of the options (the dialog redraws its tree list).
  std::function<void()> OnOptionsChanged;

  // The destination, set by the dialog (not owned).
  TGClass_Database* FDestinationDatabase = nullptr;
  QString FDestinationProjectID;
  IQuarloObjectTransferHost* Host = nullptr;
  // The objects stored in one transaction of the destination: a run commits after every so
  // many objects and at its end (each object inside a savepoint of it, a failed one rolled
  // back alone), and a move deletes its sources after the commit that made their copies
  // durable. From the user setting "Settings\ObjectTransfer" ObjectsPerCommit (at least 1).
  static constexpr int kDefaultObjectsPerCommit = 500;
  static int ObjectsPerCommitSetting();
  int ObjectsPerCommit = kDefaultObjectsPerCommit;
  // The SEP3 conversion file (the configuration folder's "ABDBSEP3.CNV").
  QString ConversionFileName;

  TGClass_Database* SourceDatabase() const { return FSourceDatabase; }
  const QList<TTransferListItem>& ListItems() const { return FListItems; }
  QList<TTransferListItem>& ListItemsForSelection() { return FListItems; }
  // The result (objects and their projects) whose objects are the list; a group query takes
  // it as its result when the list is saved as a group.
  TGClass_GQResult* ObjectCollection() const { return FObjectCollection; }
  const TStringList& SourceObjectTypes() const { return FSourceObjectTypes; }
  const TStringList& VersionCodes() const { return FVersionCodes; }
  const QStringList& RemoveLayerVersions() const { return FRemoveLayerVersions; }
  quint32 AddObjectOptions() const { return FAddObjectOptions; }
  const QStringList& Protokoll() const { return FProtokoll; }
  const TLayerStatistic& LayerStatistic() const { return FLayerStatistic; }
  TTransferOptionNode* OptionsRoot() const { return FOptionsRoot.get(); }
  TTransferOptionNode* FOptionNodeMethod = nullptr;
  TTransferOptionNode* FOptionNodeCopy = nullptr;
  TTransferOptionNode* FOptionNodeMove = nullptr;
  TTransferOptionNode* FOptionNodeData = nullptr;
  TTransferOptionNode* FOptionNodeMES = nullptr;
  TTransferOptionNode* FOptionNodeADC = nullptr;
  TTransferOptionNode* FOptionNodeVersions = nullptr;
  TTransferOptionNode* FOptionNodeConverter = nullptr;
  TTransferOptionNode* FOptionNodeConversion = nullptr;

  // The rows of an object that must reach the destination before a move deletes it: the
  // measurement registry rows and the document links of its location.
  struct TObjectCounts {
    qint64 Measurements = 0;
    qint64 Documents = 0;
    bool operator==(const TObjectCounts&) const = default;
  };
  static TObjectCounts CountObjectRows(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID);

 protected:
  TGClass_QuarloObjectTransfer() = default;

 private:
  // AGUIDs: the objects' GUIDs read ahead, by project (an object without one there reads
  // its own).
  bool AddOneObject(const TTransferNodeObject& ANode, bool& AOtherDatabase,
                    const QHash<QString, QHash<qint32, QString>>& AGUIDs = {});
  bool AnyConvertible(TConversionType AConversion) const;
  void PrepareMeasurements();
  bool PrepareConversion();
  bool EnsureConversionFile();
  bool ConvertObject(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination, const QString& ALongName);
  bool SABISChecks(TGClass_QuarloObject& AObject, const QString& ALinePrefix);
  // Adds the object; true when a move may delete its source once the copy is durable.
  bool AddAcceptedObject(TGClass_QuarloObject& ASource, TGClass_QuarloObject& AObject, bool ASameDatabase);
  void InsertStatisticBlock();
  void Changed();

  TGClass_Database* FSourceDatabase = nullptr;
  TQuarloPtr<TG_Quarlo> FObjectCollectionOwner;
  TGClass_GQResult* FObjectCollection = nullptr;
  QList<TTransferListItem> FListItems;
  TStringList FSourceObjectTypes;
  TStringList FVersionCodes;
  QHash<QString, quint8> FDestinationGUIDList;
  bool FSourceObjectsHasDocuments = false;
  TLayerStatistic FLayerStatistic;
  QStringList FDabo_PetroConvList, FDabo_GeneseConvList, FDabo_StratConvList;
  QStringList FProtokoll;
  QStringList FRemoveLayerVersions;
  bool FInSetup = false;
  quint32 FAddObjectOptions = 0;
  std::unique_ptr<TTransferOptionNode> FOptionsRoot;
};
