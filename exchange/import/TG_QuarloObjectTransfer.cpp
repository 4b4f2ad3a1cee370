// The object transfer between databases: the list of objects with its marks, the options
// tree, the two preparation transactions and the transfer loop with its protocol. A move
// deletes a source object only when the destination holds as many measurement registry rows
// and document links of the copied object as the source did, never after a cancel, and only
// after the commit of the batch that made the copy durable.
#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "objectdata/TG_ObjectSetCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/conversion/IQuarloObjectConversion.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/import/TG_ConversionDownload.h"
#include "graphics/pages/GaussKrueger.h"
#include "objectdata/Quarlo.DestinationMemory.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_ObjectGUIDs.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_SharedObjectTypeScope.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQResult.h"

namespace {
constexpr quint16 QX_AddObjects = 2393;
constexpr quint16 QX_OneSourceDatabase = 5161;
constexpr quint16 QX_NoExtendedDocuments = 2972;
constexpr quint16 QX_PrepareMeasurementsFailed = 10579;
constexpr quint16 QX_PrepareConversionFailed = 10580;
constexpr quint16 QX_NoConversionRule = 6100;
constexpr quint16 QX_ObjectNotImported = 6096;
constexpr quint16 QX_NoConversionDefinition = 6097;
constexpr quint16 QX_ObjectTypeNotAllowed = 1612;
constexpr quint16 QX_CopyProtection = 2622;
// The fixed protocol texts, the same in every language.
constexpr quint16 QX_StatisticHeader = 20260;
constexpr quint16 QX_StatisticLayers = 20261;
constexpr quint16 QX_StatisticSucceeded = 20262;
constexpr quint16 QX_StatisticFailed = 20263;
constexpr quint16 QX_StatisticSubLayers = 20264;
constexpr quint16 QX_StatisticSubFailed = 20265;
constexpr quint16 QX_SABISDuplicateCoordinates = 20266;
constexpr quint16 QX_SABISHeightRecalculated = 20267;
constexpr quint16 QX_SABISArchiveNumberTaken = 20268;
constexpr quint16 QX_SABISImported = 20269;
constexpr quint16 QX_MoveKeptSource = 20270;

constexpr qint32 PR_Borehole = 23;

struct TConversionObjectType {
  TConversionType Conversion;
  const char* ObjectType;
};
// A type can stand under several conversions, so conversion and type are matched together.
// SSGD4022, for example, is listed for tcvSep1_Sep3, tcvSah_Sep3 and tcvSep1_Dabo, while SSGSENBL
// is accepted for tcvSep1_Sep3 alone. A type without a row is stored unconverted even in a run
// with a conversion.
constexpr TConversionObjectType kConvertible[] = {
    {tcvSep1_Sep3, "SSGKRZV1"}, {tcvSep1_Sep3, "SSGSTDV1"}, {tcvSep1_Sep3, "SSGBENV1"}, {tcvSep1_Sep3, "SSGD4022"},
    {tcvSep1_Sep3, "BWSTDLOC"}, {tcvSep1_Sep3, "GSANHA"},   {tcvSep1_Sep3, "LGRBSTV2"}, {tcvSep1_Sep3, "SSGSENBL"},
    {tcvMvp_Sep3, "SSGMVPST"},  {tcvVemo_Sep3, "SHSTDAGD"}, {tcvSah_Sep3, "SSGKRZV1"},  {tcvSah_Sep3, "SSGSTDV1"},
    {tcvSah_Sep3, "SSGBENV1"},  {tcvSah_Sep3, "SSGD4022"},  {tcvSah_Sep3, "GSANHA"},    {tcvSep1_Dabo, "SSGKRZV1"},
    {tcvSep1_Dabo, "SSGSTDV1"}, {tcvSep1_Dabo, "SSGBENV1"}, {tcvSep1_Dabo, "SSGD4022"}, {tcvSep1_Dabo, "SSGALTLA"},
    {tcvSep1_Dabo, "SSGALTLB"},
};

QString ConverterCaption(TConversionType AConversion) {
  switch (AConversion) {
    case tcvMvp_Sep3: return QStringLiteral("DUVE MP -> SEP3");
    case tcvVemo_Sep3: return QStringLiteral("SH -> SEP3");
    case tcvSah_Sep3: return QStringLiteral("SEP1/SABIS -> SEP3");
    case tcvSep1_Dabo: return QStringLiteral("SEP1 -> DABO");
    default: return QStringLiteral("SEP1 -> SEP3");
  }
}

// "Name=Value" pairs separated by ";".
QString InfoValue(const QString& AInfo, const QString& AName) {
  for (const QString& pair : AInfo.split(u';')) {
    const qsizetype eq = pair.indexOf(u'=');
    if (eq > 0 && pair.left(eq).compare(AName, Qt::CaseInsensitive) == 0) return pair.mid(eq + 1);
  }
  return {};
}

// The lines of a text file of the system library folder; none when it does not exist.
QStringList SystemLibraryLines(const QString& AFileName) {
  QString folder;
  if (TGClass_QuarloConfig* config = QuarloConfig())
    if (TGClass_QuarloConfigSystem* system = config->ConfigSystem()) folder = system->SyslibFolder;
  if (folder.isEmpty()) return {};
  QFile f(QDir(folder).filePath(AFileName));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
}

// COUNT(*) of one table's rows with INVID LIKE the pattern; 0 without the table.
qint64 CountLike(TGClass_Database& ADatabase, const QString& ALogicalTable, const QString& APattern) {
  TQXODatabase* link = ADatabase.QXODatabase();
  if (!link || !ADatabase.IsOpen()) return 0;
  const QString table = TQXODatabase::QXO_GetPrefixTabName(ALogicalTable);
  if (!link->QXO_TableExists(table)) return 0;
  const TGClass_Database::TBoundRows rows = TGClass_Database::SelectBound(
      *link, QStringLiteral("SELECT COUNT(*) FROM ") + link->QXO_GetSchemaTabName(table) +
                 QStringLiteral(" WHERE INVID LIKE ?"),
      {APattern});
  if (rows.Rows.isEmpty() || rows.Rows.first().isEmpty()) return 0;
  return rows.Rows.first().first().toLongLong();
}
}  // namespace

bool ObjectTypeConvertible(TConversionType AConversion, const QString& AObjectType) {
  for (const TConversionObjectType& row : kConvertible)
    if (row.Conversion == AConversion && AObjectType.compare(QLatin1String(row.ObjectType), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// The first test relies on the enumeration keeping the conversions to SEP3 together between
// tcvSep1_Sep3 and tcvSah_Sep3; PrepareConversion uses the same range. A new conversion needs its
// target here, rows in kConvertible and a branch in PrepareConversion. An empty result means that
// there is no target type.
QString ConversionTargetObjectType(TConversionType AConversion) {
  if (AConversion >= tcvSep1_Sep3 && AConversion <= tcvSah_Sep3) return QStringLiteral("ABDBSEP3");
  if (AConversion == tcvSep1_Dabo) return QStringLiteral("DABOGEOA");
  return {};
}

// An identifier of 0 selects the fixed text. The version nodes and the conversion node use this,
// since their captions are put together at run time; the others are looked up at each call and so
// follow a change of language.
QString TTransferOptionNode::Caption() const { return CaptionIdent ? ResStr(CaptionIdent) : FixedCaption; }

// The parent owns the new node. The returned pointer stays valid while further children are added,
// because the list moves the owning pointers and not the nodes; it ends when the node is erased or
// the tree is rebuilt.
TTransferOptionNode* TTransferOptionNode::AddChild(quint16 ACaption, qint32 AImage, bool AChecked) {
  auto node = std::make_unique<TTransferOptionNode>();
  node->CaptionIdent = ACaption;
  node->ImageIndex = AImage;
  node->Checked = AChecked;
  node->Parent = this;
  Children.push_back(std::move(node));
  return Children.back().get();
}

// The default declines, so that EnsureConversionFile fails without a download unless a host
// overrides this.
bool IQuarloObjectTransferHost::OfferConversionDownload(const QString&) { return false; }
// The leading :: reaches the free function of the same name; without it the call would look inside
// the class. An exception is shown to the user here and turned into false, so the preparation is
// refused without a second error message.
bool IQuarloObjectTransferHost::DownloadConversionFile(const QString& AFolder) {
  try {
    ::DownloadConversionFile(QString(), AFolder);
    return true;
  } catch (const std::exception& e) {
    ShowMessageText(ExceptionMessage(e), ResStr(6090), mtError);
    return false;
  }
}

// The collection is held twice: FObjectCollectionOwner owns it and FObjectCollection is the plain
// pointer the other methods work with. The two string lists are set up as sorted sets, so adding
// the type of every listed object leaves each type in them once.
void TGClass_QuarloObjectTransfer::InitRuntime() {
  TG_Quarlo::InitRuntime();
  TQuarloPtr<TGClass_GQResult> collection = TGClass_GQResult::CreateRoot();
  FObjectCollection = collection.get();
  FObjectCollectionOwner.reset(collection.release());
  for (TStringList* list : {&FSourceObjectTypes, &FVersionCodes}) {
    list->SetDuplicates(dupIgnore);
    list->SetSorted(true);
  }
  FListItems.clear();
  ObjectsPerCommit = ObjectsPerCommitSetting();
  FDestinationGUIDList.clear();
  FSourceObjectsHasDocuments = false;
  FLayerStatistic = TLayerStatistic();
  FProtokoll.clear();
  FRemoveLayerVersions.clear();
  FAddObjectOptions = 0;
  ConversionFileName = ConversionSettingsFile();
  // The long texts of the layer versions the options offer: the dictionary "S3INTGRP",
  // loaded through the registration when the transfer is made. Without it the versions show
  // their codes.
  if (TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot()) {
    // A dictionary that cannot be loaded must not stop the creation of the transfer, so an
    // EQuarloError is dropped. Other exceptions still pass through.
    try {
      registration->LoadStreamDictionary(QStringLiteral("S3INTGRP"));
    } catch (const EQuarloError&) {
    }
  }
}

// The list items point to objects of the collection, so they are cleared before the collection is
// destroyed. The base class is released last, in the reverse order of InitRuntime.
void TGClass_QuarloObjectTransfer::FreeRuntime() {
  FOptionsRoot.reset();
  FListItems.clear();
  FObjectCollection = nullptr;
  FObjectCollectionOwner.reset();
  TG_Quarlo::FreeRuntime();
}

// A move asks for the documents whatever the copy setting says, but only when AddOneObject met an
// object with documents. Clearing FSourceObjectsHasDocuments therefore switches document handling
// off even for a move; PrepareTransfer makes use of that.
bool TGClass_QuarloObjectTransfer::NeedCopyDocuments() const {
  return FSourceObjectsHasDocuments && (CopyDocuments() || ObjectTransferMode() == ObjectTransferMode_Move);
}
// A move takes the measurements along in any case, since the source object they belong to is to be
// deleted afterwards.
bool TGClass_QuarloObjectTransfer::NeedCopyMeasurements() const {
  return CopyMeasurements() || ObjectTransferMode() == ObjectTransferMode_Move;
}

// The switches are tried in a fixed order and the first that is set decides, so ConvertSep2Dabo
// has an effect only when none of the three customer switches is on. Without a configuration the
// setting becomes tcvSep1_Sep3.
void TGClass_QuarloObjectTransfer::InitializeSettingsConversionType() {
  TConversionType type = tcvSep1_Sep3;
  if (TGClass_QuarloConfig* config = QuarloConfig()) {
    const TGClass_QuarloConfigSpecialFunctions* f = config->ConfigSpecialFunctions();
    if (f && f->CustomerSwitch(cs_StateAgencyA))
      type = tcvVemo_Sep3;
    else if (f && f->CustomerSwitch(cs_StateAgencyB))
      type = tcvMvp_Sep3;
    else if (f && f->CustomerSwitch(cs_StateAgencyC))
      type = tcvSah_Sep3;
    else if (f && f->ConvertSep2Dabo)
      type = tcvSep1_Dabo;
  }
  SetSettingConversionType(type);
}

void TGClass_QuarloObjectTransfer::Changed() {
  if (OnOptionsChanged) OnOptionsChanged();
}

void TGClass_QuarloObjectTransfer::BuildOptionsTree(bool AAddMethod) {
  // While the flag is set SetOptionChecked ignores calls, so a view that reacts to the half-built
  // tree cannot write into the settings. The single call of Changed follows when the tree is
  // complete.
  FInSetup = true;
  FOptionsRoot = std::make_unique<TTransferOptionNode>();
  FOptionsRoot->Expanded = true;
  // The old tree was destroyed just above, so these pointers must not survive it. Without
  // AAddMethod they stay null, and SetOptionChecked then finds no move node; the other node
  // pointers are assigned again below in every case.
  FOptionNodeMethod = FOptionNodeCopy = FOptionNodeMove = nullptr;
  if (AAddMethod) {
    FOptionNodeMethod = FOptionsRoot->AddChild(6575, 45, false);
    FOptionNodeMethod->ChildGroup = togRadio;
    FOptionNodeMethod->Expanded = true;
    FOptionNodeCopy = FOptionNodeMethod->AddChild(1727, 154, true);
    FOptionNodeMove = FOptionNodeMethod->AddChild(2967, 363, false);
  }
  FOptionNodeData = FOptionsRoot->AddChild(8725, 230, false);
  FOptionNodeData->ChildGroup = togCheck;
  FOptionNodeData->Expanded = true;
  FOptionNodeMES = FOptionNodeData->AddChild(2441, 122, true);
  FOptionNodeADC = FOptionNodeData->AddChild(2857, 157, true);
  FOptionNodeVersions = FOptionNodeData->AddChild(1158, 491, false);
  FOptionNodeVersions->ChildGroup = togCheck;
  FOptionNodeConverter = FOptionsRoot->AddChild(7845, 108, false);
  FOptionNodeConverter->ChildGroup = togCheck;
  FOptionNodeConverter->Expanded = true;
  const TConversionType setting = SettingConversionType();
  // The node starts checked only for a setting in the range tcvMvp_Sep3 to tcvSah_Sep3. For the
  // other settings the user has to choose the conversion, and PrepareTransfer reads this mark when
  // it fixes the conversion of the run.
  FOptionNodeConversion = FOptionNodeConverter->AddChild(0, 374, setting >= tcvMvp_Sep3 && setting <= tcvSah_Sep3);
  FOptionNodeConversion->FixedCaption = ConverterCaption(setting);
  FOptionNodeConversion->Enabled = false;
  FInSetup = false;
  Changed();
}

// One convertible type among the listed objects is enough. The answer depends on
// FSourceObjectTypes, which SetOptionsState rebuilds, so that method has to run after the list
// changed and before this one is asked.
bool TGClass_QuarloObjectTransfer::AnyConvertible(TConversionType AConversion) const {
  for (int i = 0; i < FSourceObjectTypes.Count(); ++i)
    if (ObjectTypeConvertible(AConversion, FSourceObjectTypes[i])) return true;
  return false;
}

// Brings the types, the version codes and the tree into line with the list of objects. Types and
// codes come from the ExtendedInfo text that AddOneObject wrote, so no database is read here.
// Neither adding nor removing objects calls this method; the caller does so afterwards.
void TGClass_QuarloObjectTransfer::SetOptionsState() {
  FSourceObjectTypes.Clear();
  FVersionCodes.Clear();
  for (const TTransferListItem& item : FListItems) {
    const QString type = InfoValue(item.Object->ExtendedInfo, QStringLiteral("ObjectType"));
    if (!type.isEmpty()) FSourceObjectTypes.Add(type);
    for (const QString& code : InfoValue(item.Object->ExtendedInfo, QStringLiteral("VERSION")).split(u','))
      if (!code.trimmed().isEmpty()) FVersionCodes.Add(code.trimmed());
  }
  // The type list is needed by the transfer even when no tree was built, so it is filled before
  // this exit.
  if (!FOptionsRoot) return;
  FInSetup = true;
  const bool copy = ObjectTransferMode() == ObjectTransferMode_Copy;
  // Nodes that still have a code are kept and not built anew, so that a version the user has
  // unchecked stays unchecked when more objects are added. New versions start checked, which means
  // they are copied.
  for (int i = 0; i < FVersionCodes.Count(); ++i) {
    bool present = false;
    for (const auto& child : FOptionNodeVersions->Children)
      present = present || child->Code.compare(FVersionCodes[i], Qt::CaseInsensitive) == 0;
    if (present) continue;
    TTransferOptionNode* node = FOptionNodeVersions->AddChild(0, PR_Borehole, true);
    node->FixedCaption = GetVersionLong(FVersionCodes[i]);
    node->Code = FVersionCodes[i];
  }
  auto& children = FOptionNodeVersions->Children;
  // Codes that no listed object has any more lose their node. A node left behind unchecked would
  // put its code into FRemoveLayerVersions, and that alone turns off the copying in sets.
  std::erase_if(children, [&](const std::unique_ptr<TTransferOptionNode>& c) {
    for (int i = 0; i < FVersionCodes.Count(); ++i)
      if (c->Code.compare(FVersionCodes[i], Qt::CaseInsensitive) == 0) return false;
    return true;
  });
  // The choice of versions is offered for a copy only. In a move the nodes are merely hidden and
  // keep their marks, so they apply again when the user goes back to copying.
  FOptionNodeVersions->Visible = FVersionCodes.Count() > 0 && copy;
  if (FOptionNodeVersions->Visible) FOptionNodeVersions->Expanded = true;
  const bool convertible = copy && AnyConvertible(SettingConversionType());
  FOptionNodeConversion->Enabled = convertible;
  FOptionNodeConverter->Visible = convertible;
  // A SABIS conversion cannot be switched off.
  FOptionNodeConversion->Enabled = SettingConversionType() != tcvSah_Sep3;
  FInSetup = false;
  Changed();
}

// A single object that was marked as present in the destination blocks the whole transfer, until
// it is removed from the list. The marks come from AddOneObject; nothing is compared with the
// destination again here.
bool TGClass_QuarloObjectTransfer::CanStartTransfer() const {
  if (!FSourceDatabase || FListItems.isEmpty()) return false;
  for (const TTransferListItem& item : FListItems)
    if (item.ImageIndex == TransferImage_Warning) return false;
  return true;
}

// An object already in the list is refused. Without a chosen destination project every other
// object is accepted, as it is when its project number differs. With equal numbers the databases
// must differ by name: an object of project P1 cannot go to P1 of its own database, but it can go
// to P1 of another one.
bool TGClass_QuarloObjectTransfer::CanAddToDestinationProject(const TTransferNodeObject& ASourceObject) const {
  const bool listed =
      FObjectCollection->Objects()->FindLocationObject(ASourceObject.ProjectID, ASourceObject.ObjectID);
  if (listed) return false;
  if (FDestinationProjectID.isEmpty()) return true;
  if (ASourceObject.ProjectID != FDestinationProjectID) return true;
  return ASourceObject.Database && FDestinationDatabase &&
         ASourceObject.Database->DatabaseName().compare(FDestinationDatabase->DatabaseName(), Qt::CaseInsensitive) != 0;
}

bool TGClass_QuarloObjectTransfer::AddOneObject(const TTransferNodeObject& ANode, bool& AOtherDatabase,
                                               const QHash<QString, QHash<qint32, QString>>& AGUIDs) {
  if (!ANode.Database) return false;
  // The first node with a database fixes the source for the whole list. A later node from another
  // one is refused and reported through AOtherDatabase, which also ends the loop in AddQOMClass.
  // The databases are compared by pointer, not by name.
  if (!FSourceDatabase)
    FSourceDatabase = ANode.Database;
  else if (FSourceDatabase != ANode.Database) {
    AOtherDatabase = true;
    return false;
  }
  if (!CanAddToDestinationProject(ANode)) return false;
  if (FSourceDatabase->INFO_LocationHasADC(ANode.ProjectID, ANode.ObjectID)) FSourceObjectsHasDocuments = true;
  TGClass_GQResult* result = FObjectCollection;
  if (TGClass_ProjectParams* params = FSourceDatabase->ProjectList()->FindProjectParams(ANode.ProjectID))
    result->CheckAddProject(params);
  TGClass_GQResultObject* object = result->Objects()->AddLocationObject(ANode.ProjectID, ANode.ObjectID, ANode.UserClassName);
  if (!object) return false;
  object->ExtendedInfo = QStringLiteral("ObjectType=") + ANode.ObjectType;
  bool exists = false;
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  // Within one database each object would find its own GUID in the destination list, so the
  // comparison is made only between two databases. The GUID comes from the set read in advance or,
  // when the object is not in it, from a single query.
  if (FDestinationDatabase && FDestinationDatabase != FSourceDatabase) {
    const auto read = AGUIDs.constFind(ANode.ProjectID);
    const auto known = read != AGUIDs.cend() ? read->constFind(ANode.ObjectID) : QHash<qint32, QString>::const_iterator();
    const QString guid = (read != AGUIDs.cend() && known != read->cend()
                              ? known.value()
                              : access->OBJECT_GetGUID(*FSourceDatabase, ANode.ProjectID, ANode.ObjectID))
                             .trimmed();
    // An object without a GUID is never taken as present. The comparison needs the list filled by
    // SetGUIDList beforehand; with an empty list no object gets a warning.
    exists = !guid.isEmpty() && FDestinationGUIDList.contains(guid);
  }
  // The layer versions are read for this type only. They are stored as one comma-separated value
  // behind the type, giving a text such as "ObjectType=ABDBSEP3;VERSION=K1,K2", which
  // SetOptionsState takes apart again.
  if (ANode.ObjectType.compare(QLatin1String("ABDBSEP3"), Qt::CaseInsensitive) == 0) {
    TStringList versions;
    access->OBJECT_ReadSEP3LayerVersions(*FSourceDatabase, ANode.ProjectID, ANode.ObjectID, versions, QString());
    object->ExtendedInfo += QStringLiteral(";VERSION=") + versions.CommaText();
  }
  TTransferListItem item{object, exists ? TransferImage_Warning : ANode.ImageIndex, false};
  // Objects with a warning go to the top of the list, where the user sees at once what keeps
  // CanStartTransfer from returning true.
  if (exists)
    FListItems.prepend(item);
  else
    FListItems.append(item);
  return true;
}

bool TGClass_QuarloObjectTransfer::AddQOMClass(const TTransferNodeObject& AObjectNode) {
  return AddQOMClass(QList<TTransferNodeObject>{AObjectNode});
}

// True means that at least one object was added, even when others were refused. A cancel or a node
// of another database ends the loop, and what was added before stays in the list. The message
// about the second database is shown after the inner block, once the progress display is closed.
bool TGClass_QuarloObjectTransfer::AddQOMClass(const QList<TTransferNodeObject>& AQueryNodeObjects) {
  bool added = false;
  bool otherDatabase = false;
  {
    TProgressScope progress(QX_AddObjects, qint32(AQueryNodeObjects.size()) + 1);
    // The GUIDs the comparison with the destination needs, read per project as sets (the
    // nodes of the list's source database).
    QHash<QString, QHash<qint32, QString>> guids;
    TGClass_Database* source = FSourceDatabase;
    if (!source && !AQueryNodeObjects.isEmpty()) source = AQueryNodeObjects.first().Database;
    // Reading in advance pays only for several nodes; a single node has its GUID read by
    // AddOneObject. Nodes of another database are left out, since their project and object numbers
    // would mean something else in the source.
    if (source && FDestinationDatabase && FDestinationDatabase != source && AQueryNodeObjects.size() > 1) {
      QHash<QString, QList<qint32>> projects;
      QStringList order;
      for (const TTransferNodeObject& node : AQueryNodeObjects) {
        if (node.Database != source) continue;
        if (!projects.contains(node.ProjectID)) order << node.ProjectID;
        projects[node.ProjectID] << node.ObjectID;
      }
      for (const QString& project : order) guids.insert(project, ReadObjectGUIDs(*source, project, projects[project]));
    }
    for (const TTransferNodeObject& node : AQueryNodeObjects) {
      if (ActionCancelRequested || otherDatabase) break;
      TProgressScope::Step(node.UserClassName);
      // The call stands on the left of the "or", so it runs for each node. The other way round,
      // the loop would add nothing more after the first success.
      added = AddOneObject(node, otherDatabase, guids) || added;
    }
  }
  if (otherDatabase) ShowMessageRes(QX_OneSourceDatabase, QX_AddObjects, mtInformation);
  return added;
}

void TGClass_QuarloObjectTransfer::RemoveObjects() {
  // The loop runs backwards so that removing an item does not shift those still to be visited.
  // Project and number are copied first and the item is taken out before the object is freed, so
  // that no list item is left pointing to a destroyed object.
  for (qsizetype i = FListItems.size() - 1; i >= 0; --i) {
    if (!FListItems[i].Selected) continue;
    TGClass_GQResultObject* o = FListItems[i].Object;
    const QString project = o->PRJID();
    const qint32 location = o->LocationID();
    FListItems.removeAt(i);
    TGClass_GQResultObjects* objects = FObjectCollection->Objects();
    if (TGClass_GQResultObject* listed = objects->FindLocationObject(project, location)) {
      objects->FreeObject(listed);
      objects->IndexChanged();
    }
    FObjectCollection->DeleteUnUsedProjects();
  }
  // Only an empty list releases the source database, after which objects of another one can be
  // added. The document flag is kept until then as well, so it can still be set after the one
  // object with documents was removed.
  if (FListItems.isEmpty()) {
    FSourceDatabase = nullptr;
    FSourceObjectsHasDocuments = false;
  }
}

// Reads the GUIDs of the destination's objects for the comparison in AddOneObject. It has to run
// after the destination is set and before objects are added, because the marks of objects already
// listed are not renewed. Without a destination the list is left empty.
void TGClass_QuarloObjectTransfer::SetGUIDList() {
  FDestinationGUIDList.clear();
  if (FDestinationDatabase) FDestinationDatabase->OBJECT_GetHeadTabGUIDs(FDestinationGUIDList);
}

QString TGClass_QuarloObjectTransfer::GetVersionLong(const QString& AVersionCode) const {
  QString text;
  if (TGClass_Dictionary* dictionary = LoadedDictionaryByDescriptor(QStringLiteral("S3INTGRP")))
    if (dictionary->SEARCH_DefaultLong(AVersionCode, text, false) && !text.isEmpty()) return text;
  return AVersionCode;
}

// Takes a click on a node and carries it into the settings. In a radio group checking one child
// unchecks its siblings, and unchecking is ignored. The method works on the tree made by
// BuildOptionsTree, so the nodes for measurements and documents must exist.
void TGClass_QuarloObjectTransfer::SetOptionChecked(TTransferOptionNode* ANode, bool AChecked) {
  if (!ANode || FInSetup) return;
  if (ANode->Parent && ANode->Parent->ChildGroup == togRadio) {
    if (!AChecked) return;  // a radio group keeps one checked child
    for (auto& sibling : ANode->Parent->Children) sibling->Checked = sibling.get() == ANode;
  } else
    ANode->Checked = AChecked;
  if (ANode == FOptionNodeMove || ANode == FOptionNodeCopy) {
    const bool move = FOptionNodeMove && FOptionNodeMove->Checked;
    // Changing the mode alters other nodes, and calls that come back from this are ignored while
    // the flag is set. It is cleared before SetOptionsState, which sets and clears it itself.
    FInSetup = true;
    SetObjectTransferMode(move ? ObjectTransferMode_Move : ObjectTransferMode_Copy);
    // A move sets both marks and locks them, as NeedCopyMeasurements and NeedCopyDocuments would
    // ignore them anyway. Going back to a copy unlocks the nodes but leaves them checked; the
    // earlier choice is not restored.
    if (move) {
      SetCopyMeasurements(true);
      SetCopyDocuments(true);
      FOptionNodeMES->Checked = FOptionNodeADC->Checked = true;
    }
    FOptionNodeMES->Enabled = FOptionNodeADC->Enabled = !move;
    FInSetup = false;
    SetOptionsState();
  }
  SetCopyDocuments(FOptionNodeADC->Checked);
  SetCopyMeasurements(FOptionNodeMES->Checked);
  Changed();
}

void TGClass_QuarloObjectTransfer::LanguageChanged() { Changed(); }

// Readies the destination for the measurements of the listed types and leaves in FAddObjectOptions
// the options with which each object is stored later. The options stay 0 when no measurements are
// wanted. It runs inside the first transaction of PrepareTransfer.
void TGClass_QuarloObjectTransfer::PrepareMeasurements() {
  TGClass_Database& destination = *FDestinationDatabase;
  FAddObjectOptions = 0;
  if (!NeedCopyMeasurements()) return;
  if (!destination.INFO_IsEmptyDatabase()) destination.MEASUREMENTS_LoadSystemData();
  quint32 options = MeasurementOption_HandleMeasurements | MeasurementOption_AddMissingDataTypes |
                    MeasurementOption_AddMissingMesParameters;
  // The converter may reject the differences between the data types. The refusal travels as a
  // std::logic_error, which PrepareTransfer turns into a plain false with a rollback and no error
  // text; an exception of another kind would be reported to the user as a failure.
  if (IQuarloObjectConversion* conversion = ObjectConversion())
    if (!conversion->CheckTargetDataTypeDiffs(*FSourceDatabase, destination, FSourceObjectTypes.ToStringList(),
                                              options))
      throw std::logic_error("refused");
  FAddObjectOptions = options;
  destination.MEASUREMENTS_ExtendObjectsDataTypes(FSourceObjectTypes.ToStringList(), *FSourceDatabase, options);
}

// The host is asked first and then gets only the folder. The file is looked for again after the
// download, because a successful download does not prove that a file of the expected name arrived.
// Without a host a missing file means false.
bool TGClass_QuarloObjectTransfer::EnsureConversionFile() {
  const QString file = ConversionFileName;
  if (!file.isEmpty() && QFileInfo::exists(file)) return true;
  if (!Host || !Host->OfferConversionDownload(file)) return false;
  return Host->DownloadConversionFile(QFileInfo(file).absolutePath()) && QFileInfo::exists(file);
}

// Returns false when the conversion is refused without an error, as for a missing conversion file
// or dictionary, and throws when something fails. PrepareTransfer rolls back in both cases. A type
// outside both branches needs no preparation and counts as ready.
bool TGClass_QuarloObjectTransfer::PrepareConversion() {
  const TConversionType type = ConversionType();
  TGClass_Database& destination = *FDestinationDatabase;
  IQuarloObjectConversion* conversion = ObjectConversion();
  const QString target = ConversionTargetObjectType(type);
  if (type >= tcvSep1_Sep3 && type <= tcvSah_Sep3) {
    if (!EnsureConversionFile()) return false;
    try {
      if (!conversion) throw EQuarloError::CreateRes(QX_NoConversionRule);
      conversion->LoadStandard();
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 1, QX_NoConversionRule);
    }
    destination.OBJECT_PrepareLinkedObjectTypes(target, nullptr, FDestinationProjectID, 0, TLTO_TabSet(),
                                                TLTO_TabSet());
    // The dictionaries of the SEP3 layer description, readied for the converter: the
    // groundwater codes of the layer additions become symbols of their own.
    destination.DICTIONARY_LoadObjectTypeDictionaries(target, 0, TLTO_TabSet(), TLTO_TabSet());
    if (TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot())
      registration->SEP3_PrepareDicsForConv();
  } else if (type == tcvSep1_Dabo) {
    destination.OBJECT_PrepareLinkedObjectTypes(target, nullptr, FDestinationProjectID, 0, TLTO_TabSet(),
                                                TLTO_TabSet());
    // The SEP3 dictionaries that the DABO codes are looked up in, loaded in this order; one
    // that cannot be loaded refuses the conversion.
    for (const char* d : {"S3PETRO", "S3SART", "S3GENES", "S3STRAT"})
      if (!destination.DICTIONARY_LoadDictionary(QLatin1String(d), dilopt_IgnoreException)) return false;
    destination.DICTIONARY_LoadObjectTypeDictionaries(target, 0, TLTO_TabSet(), TLTO_TabSet());
    FDabo_PetroConvList = SystemLibraryLines(QStringLiteral("Dabo_petro_sep.txt"));
    FDabo_GeneseConvList = SystemLibraryLines(QStringLiteral("Dabo_genese_sep.txt"));
    FDabo_StratConvList = SystemLibraryLines(QStringLiteral("Dabo_strat_sep.txt"));
  }
  return true;
}

// Has to succeed before TransferObjects runs, since it sets what the loop relies on:
// FAddObjectOptions, the conversion type, the code lists for DABO and the versions to leave out.
// False stands for a refusal, an exception for a failure. Each transaction ends by itself, so a
// refusal in a later step does not take back what the first one committed.
bool TGClass_QuarloObjectTransfer::PrepareTransfer() {
  if (!FSourceDatabase || !FDestinationDatabase || !FDestinationDatabase->QXODatabase()) return false;
  TQXODatabase& link = *FDestinationDatabase->QXODatabase();
  // 1. The measurement structure. Everything it writes adds to the destination (data types,
  // parameters, their tables); a failure rolls back the rows of the transaction and leaves
  // at most added tables on a server that commits DDL at once.
  {
    TJoinedTransaction transaction(link);
    try {
      PrepareMeasurements();
    } catch (const std::logic_error&) {
      transaction.Rollback();
      FAddObjectOptions = 0;
      return false;
    } catch (const std::exception& e) {
      transaction.Rollback();
      ReRaiseWithDetailRes(e, 1, QX_PrepareMeasurementsFailed);
    }
    transaction.Commit();
  }
  // 2. Documents.
  if (NeedCopyDocuments()) {
    TGClass_DBData_Object::IObjectDocuments* documents = TGClass_DBData_Object::ObjectDocuments();
    const bool canHold = documents ? documents->DOCUMENTS_CanUse(*FDestinationDatabase) : FDestinationDatabase->DOCUMENTS_CanUse();
    if (!canHold) {
      // Any answer but Yes ends the preparation. With Yes the transfer goes on without documents.
      if (AskMessageRes(QX_NoExtendedDocuments, QX_AddObjects, MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) !=
          mrYes)
        return false;
      // Both values are cleared because a move ignores the setting: NeedCopyDocuments would stay
      // true for it if only CopyDocuments were switched off. The node is locked so that the tree
      // shows the same state.
      SetCopyDocuments(false);
      FSourceObjectsHasDocuments = false;
      if (FOptionNodeADC) {
        FOptionNodeADC->Checked = false;
        FOptionNodeADC->Enabled = false;
      }
    }
  }
  // 3. The conversion.
  const bool conversionChecked = FOptionNodeConversion ? FOptionNodeConversion->Checked : false;
  // The converter runs only when its node is checked, the mode is copy and at least one listed
  // type can be converted. In all other cases the type is set to tcvNoConversion, which also
  // clears the choice of an earlier preparation.
  SetConversionType(conversionChecked && ObjectTransferMode() == ObjectTransferMode_Copy &&
                            AnyConvertible(SettingConversionType())
                        ? SettingConversionType()
                        : tcvNoConversion);
  {
    TJoinedTransaction transaction(link);
    bool prepared = false;
    try {
      prepared = PrepareConversion();
    } catch (const std::exception& e) {
      transaction.Rollback();
      ReRaiseWithDetailRes(e, 1, QX_PrepareConversionFailed);
    }
    if (!prepared) {
      transaction.Rollback();
      return false;
    }
    transaction.Commit();
  }
  // 4. The versions left out.
  FRemoveLayerVersions.clear();
  if (FOptionNodeVersions)
    for (const auto& child : FOptionNodeVersions->Children)
      if (!child->Checked) FRemoveLayerVersions << child->Code;
  Changed();
  return true;
}

// Both databases are counted in the same way, each with the INVID pattern it makes for its own
// project and object number. A table missing on both sides gives 0 and 0 and so counts as equal.
TGClass_QuarloObjectTransfer::TObjectCounts TGClass_QuarloObjectTransfer::CountObjectRows(TGClass_Database& ADatabase,
                                                                                          const QString& AProjectID,
                                                                                          qint32 AObjectID) {
  const QString pattern = ADatabase.INFO_LocationINVIDPattern(AProjectID, AObjectID);
  return {CountLike(ADatabase, QStringLiteral("MES_MESREG"), pattern),
          CountLike(ADatabase, QStringLiteral("ADC_ADCLINK"), pattern)};
}

// Fills ADestination from ASource and returns whether the result may be stored. The converter's
// messages go into the protocol even when it accepted the object. A false return is no error: the
// object is left out and the loop goes on with the next one.
bool TGClass_QuarloObjectTransfer::ConvertObject(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination,
                                                 const QString& ALongName) {
  IQuarloObjectConversion* conversion = ObjectConversion();
  const TConversionType type = ConversionType();
  QStringList errors;
  if (type == tcvSep1_Dabo) {
    bool accepted = true;
    if (conversion)
      accepted = conversion->ConvertToDABO(ASource, ADestination, FDabo_PetroConvList, FDabo_GeneseConvList,
                                           FDabo_StratConvList, errors, FLayerStatistic);
    if (!errors.isEmpty()) FProtokoll << errors << QString(60, u'=');
    return accepted;
  }
  // The conversions to SEP3 need a definition for the source type in the loaded conversion file.
  // Without one the object is left out with a line that names it and its type.
  const QString descriptor = ASource.ObjectDescriptor();
  if (!conversion || !conversion->HasConversionDefinition(descriptor)) {
    FProtokoll << ResStrFmt(QX_ObjectNotImported, {ALongName}) + u' ' + ResStrFmt(QX_NoConversionDefinition, {descriptor});
    return false;
  }
  const bool accepted = conversion->ConvertToSEP3(ASource, ADestination, type == tcvSah_Sep3, errors, FLayerStatistic);
  FProtokoll << errors;
  // The SABIS checks come last because they read the coordinates and numbers that the converter
  // has just written into the destination object.
  if (accepted && type == tcvSah_Sep3) return SABISChecks(ADestination, ALongName + QStringLiteral(" : "));
  return accepted;
}

// Checks and completes the converted object in memory, before AddAcceptedObject stores it, so the
// fields set here are written together with it. False leaves the object out, either for
// coordinates another object has or for an archive number already taken; both cases add a line to
// the protocol.
bool TGClass_QuarloObjectTransfer::SABISChecks(TGClass_QuarloObject& AObject, const QString& ALinePrefix) {
  TGClass_Database& destination = *FDestinationDatabase;
  const QString invid = AObject.INVID_GetLocationINVID();
  bool xOk = false, yOk = false;
  const double x = AObject.GENDATA_GetFieldContent(QStringLiteral("XCOORD")).toDouble(&xOk);
  const double y = AObject.GENDATA_GetFieldContent(QStringLiteral("YCOORD")).toDouble(&yOk);
  QString names;
  if (xOk && yOk && destination.OBJECT_HasDuplicateCoordinates(invid, x, y, names)) {
    FProtokoll << ALinePrefix + ResStrFmt(QX_SABISDuplicateCoordinates, {names});
    return false;
  }
  // Without two readable coordinates there is no map sheet and the field is emptied. The sheet is
  // also part of the archive number lookup below, so it has to be determined first.
  const QString tk25 = xOk && yOk ? MapSheetNumberText(x, y) : QString();
  AObject.GENDATA_SetFieldContent(QStringLiteral("TK25"), tk25, true, false);
  // A destination that edits locations in SABIS mode looks up the cadastral district and,
  // for a height of a kind that can be taken from the terrain model, the height. A lookup
  // that fails is passed over; it runs in a nested level of the object's transaction, so
  // that its failure leaves the transaction usable on servers that abort it on an error.
  if (destination.INFO_LocEditSABIS() && destination.QXODatabase()) {
    TQXODatabase& link = *destination.QXODatabase();
    const QString xText = AObject.GENDATA_GetFieldContent(QStringLiteral("XCOORD"));
    const QString yText = AObject.GENDATA_GetFieldContent(QStringLiteral("YCOORD"));
    QString district;
    try {
      // The field is set only after the nested level ended well. When the lookup throws, the
      // assignment is skipped and the converted value stays.
      InNestedLevel(link, [&] { district = destination.SABIS_GetGemarkung(xText, yText); });
      AObject.GENDATA_SetFieldContent(QStringLiteral("GEMARKUNG"), district, true, false);
    } catch (const std::exception&) {
    }
    const QString heightKind = AObject.GENDATA_GetFieldContent(QStringLiteral("HFIND"));
    if (QStringList{QStringLiteral("D"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("U"),
                    QStringLiteral("V")}
            .contains(heightKind)) {
      try {
        // There are two ways to fail. A message in error goes into the protocol and leaves the
        // height as it was, while an exception is passed over silently. Only a height without
        // either replaces the old one, and its kind is then set to "D".
        QString error;
        double height = 0;
        InNestedLevel(link, [&] { height = destination.SABIS_GetHoehe(xText, yText, error); });
        if (!error.isEmpty()) {
          FProtokoll << ALinePrefix + error;
        } else {
          AObject.GENDATA_SetFieldContent(QStringLiteral("ZCOORDB"), FloatToStrFixedDot(height, 2), true, false);
          AObject.GENDATA_SetFieldContent(QStringLiteral("HFIND"), QStringLiteral("D"), true, false);
          FProtokoll << ALinePrefix + ResStr(QX_SABISHeightRecalculated);
        }
      } catch (const std::exception&) {
      }
    }
  }
  const QString arfach = AObject.GENDATA_GetFieldContent(QStringLiteral("ARFACHEXT"));
  const QString arnum = AObject.GENDATA_GetFieldContent(QStringLiteral("ARNUM"));
  const QString descriptor = AObject.ObjectDescriptor();
  // A number that came with the object is kept and must be free for this type, sheet and ARFACHEXT
  // value. An empty one is replaced by the next number for the same combination.
  if (!arnum.isEmpty()) {
    if (destination.OBJECT_HasARNUM(descriptor, invid, tk25, arfach, arnum)) {
      FProtokoll << ALinePrefix + ResStrFmt(QX_SABISArchiveNumberTaken, {arnum});
      return false;
    }
  } else
    AObject.GENDATA_SetFieldContent(QStringLiteral("ARNUM"),
                                    QString::number(destination.OBJECT_GetNextARNUM(descriptor, invid, tk25, arfach)),
                                    true, false);
  FProtokoll << ALinePrefix + ResStr(QX_SABISImported);
  return true;
}

// The result does not say whether the object was stored, but whether its source may be deleted. It
// is therefore false after every plain copy, and true only for a complete move. A failure to store
// arrives as an exception and is handled by the batch.
bool TGClass_QuarloObjectTransfer::AddAcceptedObject(TGClass_QuarloObject& ASource, TGClass_QuarloObject& AObject,
                                                     bool ASameDatabase) {
  TGClass_Database& destination = *FDestinationDatabase;
  AObject.LocRegOptions = ASource.LocRegOptions;
  quint32 options = FAddObjectOptions | ObjectOption_RemoveLink;
  if (NeedCopyDocuments()) options |= DocumentOption_HandleDocuments;
  if (NeedCopyMeasurements()) options |= MeasurementOption_HandleMeasurements;
  TFormulaCalculationOptions formulas = FormulaOption(trecfcopt_ObjectTable);
  // Inside one database source and copy exist side by side, so the copy gets GUIDs of its own. In
  // another database this option is not set.
  if (ASameDatabase) formulas |= FormulaOption(trecfcopt_ObjectNewGUIDs);
  const QString sourceProject = ASource.ProjectID();
  const qint32 sourceObject = qint32(ASource.ObjectID());
  // Only a move compares the counts of source and copy.
  const bool move = ObjectTransferMode() == ObjectTransferMode_Move;
  const TObjectCounts before = move ? CountObjectRows(*FSourceDatabase, sourceProject, sourceObject) : TObjectCounts();
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  // A cancel requested before or during the storing keeps the source, even if the counts agree.
  // The state is saved first so that a request that is reset during the call still counts.
  const bool cancelledBefore = ActionCancelRequested;
  const QString project = access->OBJECT_Add(FSourceDatabase, destination, AObject, FDestinationProjectID, options,
                                             formulas, FSourceObjectTypes.ToStringList());
  if (Host) Host->ObjectTypeAdded(AObject.ObjectDescriptor());
  if (!move) return false;
  // A move removes the source only when the copy holds all of it.
  TObjectCounts after = CountObjectRows(destination, project, qint32(AObject.ObjectID()));
  if (!(options & DocumentOption_HandleDocuments)) after.Documents = before.Documents;
  // If the source has 12 measurement rows and 3 document links and the copy has 12 and 2, the
  // counts differ. The protocol then shows copy and source side by side as 12, 12, 2 and 3, and
  // the object stays in both places.
  const bool complete = !cancelledBefore && !ActionCancelRequested && after == before;
  if (!complete) {
    FProtokoll << ResStrFmt(QX_MoveKeptSource, {ASource.GENDATA_GetLongName(), qint32(after.Measurements),
                                                qint32(before.Measurements), qint32(after.Documents),
                                                qint32(before.Documents)});
    return false;
  }
  return true;
}

// Puts the layer counts in front of the protocol collected so far. TransferObjects calls it last,
// so the block also stands above the line about locked objects.
void TGClass_QuarloObjectTransfer::InsertStatisticBlock() {
  const TLayerStatistic& s = FLayerStatistic;
  QStringList block{ResStr(QX_StatisticHeader),
                    ResStrFmt(QX_StatisticLayers, {s.LayerCnt}),
                    ResStrFmt(QX_StatisticSucceeded, {s.succLayerCnt}),
                    ResStrFmt(QX_StatisticFailed, {s.ErrLayerCnt}),
                    QString(),
                    ResStrFmt(QX_StatisticSubLayers, {s.SubLayerCnt}),
                    ResStrFmt(QX_StatisticSucceeded, {s.succSubLayerCnt}),
                    ResStrFmt(QX_StatisticSubFailed, {s.ErrSubLayerCnt}),
                    QString(40, u'_')};
  FProtokoll = block + FProtokoll;
}

namespace {
// The batches of one transfer run: the objects of a batch are stored in one transaction of
// the destination, each in a nested level (a savepoint) of it, so that a failing object is
// taken back alone and never leaves a part of itself; the transaction is committed after
// every ASize objects and at the end, one durable commit for the batch instead of one for
// every object. Inside a transaction of the caller the caller's commit makes them durable.
class TTransferBatch {
 public:
  // Whether the batch owns the transaction is decided once, at construction. If the link is
  // already in a transaction, no outer level is opened and Commit only resets the count. A size
  // below 1 is raised to 1.
  TTransferBatch(TQXODatabase& ALink, TGClass_Database& ADestination, const QString& AProjectID, int ASize)
      : FLink(ALink),
        FSize(std::max(1, ASize)),
        FOwn(!ALink.InTransaction()),
        FBatchMemory(ADestination, AProjectID),
        FObjectMemory(ADestination, AProjectID) {}
  // Whatever was not committed is rolled back, the open object first and then the batch.
  // Exceptions are swallowed, because one that left a destructor would end the program.
  ~TTransferBatch() {
    FailObject();
    if (FOpen) {
      try {
        FLink.QXO_RollbackTransaction();
      } catch (...) {
      }
      FBatchMemory.Forget(true);
    }
  }
  // The first object of a batch opens two levels, the transaction and the savepoint; the following
  // ones open only the savepoint. Each memory is taken before its level begins and told to forget
  // after a rollback of that level, so a new way of rolling back needs the same pair of calls.
  void BeginObject() {
    if (FOwn && !FOpen) {
      FBatchMemory.Take();
      FLink.QXO_BeginTransaction();
      FOpen = true;
    }
    FObjectMemory.Take();
    FLink.QXO_BeginTransaction();
    FLevel = true;
  }
  // The object's level is kept (its savepoint released); true when the batch is full. A
  // level of a set of objects counts them all.
  bool EndObject(int AObjects = 1) {
    FLevel = false;
    FLink.QXO_CommitTransaction();
    FObjects += AObjects;
    return FObjects >= FSize;
  }
  // The objects the batch holds so far.
  int Objects() const { return FObjects; }
  // The object's level is rolled back: nothing of the object stays.
  void FailObject() {
    if (!FLevel) return;
    FLevel = false;
    try {
      FLink.QXO_RollbackTransaction();
    } catch (...) {
    }
    FObjectMemory.Forget(true);
  }
  // Commits the batch (nothing when none is open or the transaction is the caller's).
  void Commit() {
    FObjects = 0;
    if (!FOpen) return;
    // Cleared before the attempt, so that the destructor does not roll back a second time when the
    // commit throws.
    FOpen = false;
    try {
      FLink.QXO_CommitTransaction();
    } catch (...) {
      // A failed commit may already have ended the transaction, so it is rolled back only if it is
      // still open. The exception goes on to the caller, which keeps a move from deleting the
      // sources of this batch.
      if (FLink.InTransaction()) try {
          FLink.QXO_RollbackTransaction();
        } catch (...) {
        }
      FBatchMemory.Forget(true);
      throw;
    }
  }
  TTransferBatch(const TTransferBatch&) = delete;
  TTransferBatch& operator=(const TTransferBatch&) = delete;

 private:
  TQXODatabase& FLink;
  int FSize;
  bool FOwn;
  bool FOpen = false;
  bool FLevel = false;
  int FObjects = 0;
  // One memory for each of the two levels: a failing object takes back only what belongs to it,
  // while a failing batch takes back everything since its first object.
  TDestinationMemory FBatchMemory;
  TDestinationMemory FObjectMemory;
};
}  // namespace

// A setting of 0 or below becomes 1, which commits after every object.
int TGClass_QuarloObjectTransfer::ObjectsPerCommitSetting() {
  return std::max(1, int(RegReadInteger(QStringLiteral("Settings\\ObjectTransfer"), QString(),
                                        QStringLiteral("ObjectsPerCommit"), kDefaultObjectsPerCommit)));
}

// Each object goes one of two ways: it waits in a set that writeSet stores in one level, or
// copyOne loads and stores it alone. Both count towards the same batch. The local functions and
// the set hold references to the variables above them, so the order of the declarations matters,
// also for their destruction.
void TGClass_QuarloObjectTransfer::TransferObjects() {
  FProtokoll.clear();
  if (FListItems.isEmpty() || !FSourceDatabase || !FDestinationDatabase || !FDestinationDatabase->QXODatabase()) return;
  TGClass_Database& source = *FSourceDatabase;
  TGClass_Database& destination = *FDestinationDatabase;
  const bool sameDatabase = &source == &destination;
  const TConversionType conversion = ConversionType();
  int locked = 0;
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  // Without a conversion the objects of the run, loaded and stored, share each type's
  // definitions through the access's cache: the type is copied and prepared once per run.
  access->InitQuarloObjectsCache();
  // Declared after the access whose cache it holds, so it is destroyed before that cache is. With
  // a conversion no holder is set.
  TSharedObjectTypeScope sharedDefinitions;
  if (conversion == tcvNoConversion) sharedDefinitions.SetHolder(access->QuarloObjectsCache());
  const TGClass_DBData_Measurements::TCopySourceScope detach(destination);
  TTransferBatch batch(*destination.QXODatabase(), destination, FDestinationProjectID, ObjectsPerCommit);
  // The source objects a move deletes once the commit that made their copies durable ran.
  QList<std::pair<QString, qint32>> moved;
  // The order is the point: first the commit, then the deletions in the source. An exception from
  // the commit skips the loop, and since the list was already emptied, a later commit cannot
  // delete these sources either.
  const auto commit = [&] {
    // Taken first: a commit that fails leaves every source of the batch where it is.
    const QList<std::pair<QString, qint32>> sources = std::exchange(moved, {});
    batch.Commit();
    for (const auto& [projectID, objectID] : sources) {
      access->OBJECT_Delete(source, projectID, objectID, TGClass_DBData_Object::doopt_CheckRemoveObjectFromGroups);
      if (Host) Host->ObjectDeleted(source, projectID, objectID);
    }
  };
  // One object loaded and stored on its own (with its conversion, when it has one).
  const auto copyOne = [&](const QString& AProjectID, qint32 AObjectID, const QString& AName,
                           const QString& ADescriptor) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&source);
    access->OBJECT_LoadData(source, *object, AProjectID, AObjectID);
    object->QOMClassName = AName;
    const QString longName = object->GENDATA_GetLongName();
    // Versions are removed from the object loaded into memory; this code stores nothing back into
    // the source. Converted runs and moves keep all layers, even if the list of versions is not
    // empty.
    if (ObjectTransferMode() == ObjectTransferMode_Copy && conversion == tcvNoConversion &&
        !FRemoveLayerVersions.isEmpty()) {
      TStringList versions;
      for (const QString& v : FRemoveLayerVersions) versions.Add(v);
      object->LAYERS_RemoveVersions(versions);
    }
    TQuarloPtr<TGClass_QuarloObject> converted = TGClass_QuarloObject::Database_Create(&destination);
    bool accepted = false;
    // The choice is made for each object. In a run with tcvSep1_Sep3 an object of type SSGKRZV1 is
    // converted to ABDBSEP3, while one that is ABDBSEP3 already takes the second branch and is
    // stored with its own type, provided the destination allows it.
    if (conversion != tcvNoConversion && ObjectTypeConvertible(conversion, ADescriptor)) {
      converted->RUNTIME_Initialisation(AProjectID, quint32(AObjectID), destination.ObjectTypeDefinitions(),
                                        ConversionTargetObjectType(conversion));
      converted->Params()->SetProjectGUID(destination.GetProjectGUIDByPrjID(AProjectID));
      accepted = ConvertObject(*object, *converted, longName);
    } else if (destination.QXODatabase()->ObjectTypeAllowed(ADescriptor)) {
      destination.OBJECT_PrepareLinkedObjectTypes(ADescriptor, source.ObjectTypeDefinitions(), FDestinationProjectID, 0,
                                                  TLTO_TabSet(), TLTO_TabSet());
      object->IMPORT_AssignObjectTypeVersions(converted.get(), destination.ObjectTypeDefinitions(), false);
      accepted = true;
    } else
      FProtokoll << longName + QStringLiteral(" : ") + ResStrFmt(QX_ObjectTypeNotAllowed, {ADescriptor});
    return accepted && AddAcceptedObject(*object, *converted, sameDatabase);
  };
  // Copies without conversion into another database: the objects of a type whose rows need
  // none go as sets of the batch (TObjectSetBatches); a move, a conversion and the removal of
  // layer versions go object by object.
  quint32 setOptions = FAddObjectOptions | ObjectOption_RemoveLink;
  if (NeedCopyDocuments()) setOptions |= DocumentOption_HandleDocuments;
  if (NeedCopyMeasurements()) setOptions |= MeasurementOption_HandleMeasurements;
  // A copy that leaves out versions has to edit each loaded object, and a move has to compare
  // counts for each one, so both need copyOne.
  const bool sets = !sameDatabase && ObjectTransferMode() == ObjectTransferMode_Copy && FRemoveLayerVersions.isEmpty();
  // The type and the list's name of each object waiting in the set.
  QHash<QString, std::pair<QString, QString>> waitingObjects;
  // Project P1 and object 42 give the key "P1/42". The number never contains a slash, so two
  // different pairs cannot share a key.
  const auto waitingKey = [](const QString& AProjectID, qint32 AObjectID) {
    return AProjectID + u'/' + QString::number(AObjectID);
  };
  TObjectSetBatches setBatches(
      source, destination, FDestinationProjectID, setOptions, FSourceObjectTypes.ToStringList(),
      [&](const QString& AProjectID, qint32 AObjectID) {
        const auto [descriptor, name] = waitingObjects.value(waitingKey(AProjectID, AObjectID));
        copyOne(AProjectID, AObjectID, name, descriptor);
      },
      std::numeric_limits<int>::max());  // the batch's commits write the set
  int waiting = 0;
  // The objects waiting in the set written in one level of the batch; the objects of the
  // set before a failure stay with the batch.
  const auto writeSet = [&] {
    if (waiting == 0) return;
    batch.BeginObject();
    QList<TObjectSetCopy::TObject> written;
    // Runs after a success and after a failure alike. It tells the host about the objects that
    // were stored, clears the waiting ones and ends the level, so the written objects count
    // towards the batch. The host is told first, since the types are looked up in waitingObjects.
    const auto added = [&] {
      waiting = 0;
      for (const TObjectSetCopy::TObject& o : written)
        if (Host && o.NewObjectID >= 0) Host->ObjectTypeAdded(waitingObjects.value(waitingKey(o.ProjectID, o.ObjectID)).first);
      waitingObjects.clear();
      return batch.EndObject(int(written.size()));
    };
    try {
      setBatches.Flush(&written);
    } catch (...) {
      added();
      throw;
    }
    if (added()) commit();
  };
  try {
    TProgressScope progress(QX_AddObjects, qint32(FListItems.size()) + 1);
    // The list may change under a host's answer; the loop works on its own copy.
    const QList<TTransferListItem> items = FListItems;
    for (const TTransferListItem& item : items) {
      // A cancel only ends the loop. The waiting set is still written and the last batch committed
      // below, so the objects handled up to then are copied.
      if (ActionCancelRequested) break;
      const QString name = item.Object->VisName();
      TProgressScope::Step(name);
      const QString projectID = item.Object->PRJID();
      const qint32 objectID = item.Object->LocationID();
      // Objects of a project closed to export are skipped and only counted; the protocol gets one
      // line with their number. A project without parameters counts as open.
      if (TGClass_ProjectParams* params = source.ProjectList()->FindProjectParams(projectID))
        if (params->NoObjectExport()) {
          ++locked;
          continue;
        }
      const QString descriptor = source.OBJECT_GetObjectTypeDesc(projectID, objectID);
      if (sets && (conversion == tcvNoConversion || !ObjectTypeConvertible(conversion, descriptor)) &&
          destination.QXODatabase()->ObjectTypeAllowed(descriptor)) {
        // The set holds objects of one type at a time, so another type first has the waiting ones
        // written. A list sorted by type therefore makes larger sets than a mixed one.
        if (!setBatches.WaitingType().isEmpty() && setBatches.WaitingType().compare(descriptor, Qt::CaseInsensitive) != 0)
          writeSet();
        // The set may decline an object. The code then falls through to the single copy below.
        if (setBatches.Add(descriptor, projectID, objectID, name)) {
          waitingObjects.insert(waitingKey(projectID, objectID), {descriptor, name});
          // Waiting objects count towards the batch before they are written. With 50 objects per
          // commit and 30 already in the batch, the 20th waiting object triggers the writing, and
          // the full batch is committed at once.
          if (batch.Objects() + ++waiting >= ObjectsPerCommit) writeSet();
          continue;
        }
      }
      // The waiting objects come earlier in the list and get a level of their own, so they are
      // written before the level of this object is opened.
      writeSet();
      batch.BeginObject();
      const bool deleteSource = copyOne(projectID, objectID, name, descriptor);
      const bool full = batch.EndObject();
      // Noted only after the object's level has ended without an error, and before the commit that
      // may follow at once and deletes the source.
      if (deleteSource) moved << std::pair{projectID, objectID};
      if (full) commit();
    }
    writeSet();
  } catch (...) {
    // The failed object is taken back alone; the objects before it stay, as they did when
    // every object was committed on its own, and so do the deletions of their moves.
    batch.FailObject();
    try {
      // A second failure is dropped here, so that the caller learns of the first one, which is
      // thrown again below.
      commit();
    } catch (...) {
    }
    throw;
  }
  // Saves the last batch, which is rarely full, and deletes the sources of its moves. It stands
  // outside the try block, so an error goes straight to the caller.
  commit();
  if (locked > 0)
    FProtokoll.prepend(ResStrFmt(QX_CopyProtection, {locked}) + QStringLiteral("\r\n") + QString(40, u'_') +
                       QStringLiteral("\r\n"));
  if (conversion >= tcvSep1_Sep3 && conversion <= tcvVemo_Sep3) InsertStatisticBlock();
}
