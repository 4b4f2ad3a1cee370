// The root node and the system side of the object manager: the item folders, their list- and
// file-built children and the methods each item offers.
#include <QFileInfo>
#include <stdexcept>

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "exchange/publication/TG_Publications.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "navigation/QOMDB_Nodes.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "queries/TG_GQSystemQueries.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "service/QuarloCoreStart.h"
#include "service/QuarloSystemTreeNotify.h"
#include "ui/Q3BForm.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
// Dictionary methods the registry does not list (their forms belong to one customer's network).
constexpr TMethodIdent CWT_CompareDict = TMethodIdent(71);
constexpr TMethodIdent CWT_ManageCoWorkers = TMethodIdent(72);
constexpr TMethodIdent CWT_ManageAddresses = TMethodIdent(73);

TGClass_QuarloConfigSystem* ConfigSystem() {
  TGClass_QuarloConfig* c = QuarloConfig();
  return c ? c->ConfigSystem() : nullptr;
}

// Without a core configuration there is no system edit mode.
bool SystemEditMode() {
  TGClass_QuarloConfigSystem* s = ConfigSystem();
  return s && s->SystemEdit;
}

TGClass_ObjectTypeDefinitions* Library() { return SystemObjectTypeDefinitions(); }

TGClass_Databases* ApplicationDatabases() {
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  return app ? app->GetDatabases() : nullptr;
}

QString FileStem(const QString& AFileName) { return QFileInfo(AFileName).completeBaseName(); }

// The descriptor of a list entry: the text of its last "[...]"; the entry itself when it has none.
QString EntryDescriptor(const QString& AEntry) {
  const QString d = ExtractLastBracketed(AEntry, u'[', u']');
  return d.isEmpty() && !AEntry.contains(u'[') ? AEntry : d;
}
}  // namespace

bool QOMCustomerSwitch(TQOMCustomerSwitch ALetter) {
  TGClass_QuarloConfig* c = QuarloConfig();
  if (!c || !c->ConfigSpecialFunctions()) return false;
  if (ALetter == TQOMCustomerSwitch::C) return c->ConfigSpecialFunctions()->ShowMethod_ExtDataImport();
  static constexpr TCustomerSwitch map[] = {cs_StateAgencyA, cs_StateAgencyB, cs_CustomerK, cs_CustomerL,
                                            cs_CustomerM,    cs_CustomerH,    cs_CustomerH, cs_CustomerJ};
  return c->ConfigSpecialFunctions()->CustomerSwitch(map[quint8(ALetter)]);
}

// ---------------------------------------------------------------------------------------
// Root and system folder

void TQOM_Quarlo::TreeViewUI_AddChildsOnExpand() {
  if (SystemLibraryLoaded()) NewChild<TQOMDB_Databases>();
  NewChild<TQOMSY_System>();
  TreeViewUI_AddChildNodes(nullptr);
}

QString TQOMSY_System::GetUserClassName() { return ResStr(2425); }

void TQOMSY_System::TreeViewUI_AddChildsOnExpand() {
  NewChild<TQOMSY_DatabaseConfigs>();
  NewChild<TQOMSY_ObjectTypes>();
  NewChild<TQOMSY_DataTypes>();
  NewChild<TQOMSY_Dictionaries>();
  NewChild<TQOMSY_Signs>();
  NewChild<TQOMSY_Symbols>();
  NewChild<TQOMSY_SystemQueries>();
  if (Library() && Library()->HasLayerQueryObjectTypes()) NewChild<TQOMSY_LayerQueries>();
  NewChild<TQOMSY_Publications>();
  NewChild<TQOMSY_XMLConfiguration>();
  NewChild<TQOMSY_GrainConfiguration>();
  NewChild<TQOMSY_PluginConfig>();
  NewChild<TQOMSY_PaperSizes>();
  TreeViewUI_AddChildNodes(nullptr);
}

void TQOMSY_System::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  TGClass_QuarloConfigSystem* s = ConfigSystem();
  const bool edit = SystemEditMode();
  if (s && s->SystemPasswordOK) AddIconMethod(CWT_SysPass, 41, 2507);
  AddIconMethod(CWT_SystemConfig, 117, 1545);
  if (!edit) AddIconMethod(CWT_SysPass, 41, 2501);
  bool kelvorConfigure = false;
  if (edit) {
    AddIconMethod(CWT_OnlineUpdate, 126, 5643);
    if (Library() && Library()->GroundDescription_HasObjectStructure()) AddIconMethod(CWT_EditUGLConfig, 113, 5853);
    if (s && s->EditKelvorConfig) {
      AddIconMethod(CWT_KelvorConfig, 122, 4972);
      kelvorConfigure = true;
    }
    AddIconMethod(CWT_QuarloUsersConfig, 89, 4207);
    AddIconMethod(CWT_MethodRestrictionConfig, 169, 11080);
    AddIconMethod(CWT_SendSysData, 163, 10427);
    AddIconMethod(CWT_UnitSystemsConfig, 155, 8385);
  }
  if (!kelvorConfigure && s && QFileInfo::exists(s->GetKelvorConfFile())) AddIconMethod(CWT_KelvorConfig, 122, 4981);
}

TQOM_Elementar* TQOMSY_System::GetSystemClass(TG_QuarloClass AClass) {
  if (InheritsFrom(AClass) && ClassType() == AClass) return this;
  for (TQOM_Elementar* c : ChildNodes())
    if (c->ClassType() == AClass) return c;
  return nullptr;
}

void TQOMSY_System::RefreshSystemLibraryFolders() {
  for (TG_QuarloClass c : {TQOMSY_Dictionaries::StaticClass(), TQOMSY_DataTypes::StaticClass(),
                           TQOMSY_ObjectTypes::StaticClass()})
    if (TQOM_Elementar* n = GetSystemClass(c)) n->Refresh(false, false);
  if (TQOM_Elementar* n = GetSystemClass(TQOMSY_ObjectTypes::StaticClass())) n->TreeViewUI_SelectNode();
}

void ObjectTypesInstalledRefresh() {
  if (NotifySystemTree(TSystemTreeChange::ObjectTypesInstalled)) return;
  PostQuarloMessage(QuarloMainFormReceiver(), AppMessage(), HCM_ObjectTypesInstalled, 0);
}

void TQOMSY_ItemFolder::ShowChildren() { TreeViewUI_AddChildNodes(nullptr); }

// ---------------------------------------------------------------------------------------
// System databases

QString TQOMSY_DatabaseConfigs::GetUserClassName() { return ResStr(11034); }

void TQOMSY_DatabaseConfigs::TreeViewUI_AddChildsOnExpand() {
  TGClass_QuarloConfig* c = QuarloConfig();
  TGClass_Databases* list = ApplicationDatabases();
  if (!c || !list) return;
  const TStringList* names = c->GetSystemDataBases();
  if (!names) return;
  for (int i = 0; i < names->Count(); ++i)
    if (TGClass_Database* db = list->FindDataBase((*names)[i])) NewChild<TQOMSY_DatabaseConfig>()->FDatabaseRef = db;
  ShowChildren();
}

void TQOMSY_DatabaseConfigs::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_AddSystemDatabaseConfig, 166, 7672);
  AddIconMethod(CWT_ImortSystemDatabaseConfigs, 165, 2303);
}

void TQOMSY_DatabaseConfig::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  FDatabaseRef = nullptr;
  DefaultMethod = CWT_SystemDatabaseConfig;
}

QString TQOMSY_DatabaseConfig::GetUserClassName() { return FDatabaseRef ? FDatabaseRef->DatabaseName() : QString(); }

void TQOMSY_DatabaseConfig::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_SystemDatabaseConfig, 167, 7679);
  AddIconMethod(CWT_DeleteConfigFile, 168, 7677);
}

// ---------------------------------------------------------------------------------------
// Object types

QString TQOMSY_ObjectTypes::GetUserClassName() { return ResStr(1982); }

void TQOMSY_ObjectTypes::TreeViewUI_AddChildsOnExpand() {
  if (!Library()) return;
  TStringList names;
  Library()->GetObjectTypeNames(names, -1, -1, true);
  names.Sort();
  for (int i = 0; i < names.Count(); ++i) NewChild<TQOMSY_ObjectType>()->ObjectTypeDesc = EntryDescriptor(names[i]);
  ShowChildren();
}

void TQOMSY_ObjectTypes::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  if (!SystemEditMode()) return;
  AddIconMethod(CWT_ManagLT, 38, 2488);
  AddIconMethod(CWT_ExportLT, 116, 2438);
  if (Library() && (Library()->HasObjectType(QStringLiteral("ABDBSEP3"), false) ||
                    Library()->HasObjectType(QStringLiteral("GSANHA"), false)))
    AddIconMethod(CWT_Sep3ConvertConfig, 119, 6077);
  AddIconMethod(CWT_DeleteLTs, 40, 8752);
}

void TQOMSY_ObjectType::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  ObjectTypeDesc.clear();
  DefaultMethod = CWT_LTProp;
}

QString TQOMSY_ObjectType::GetUserClassName() {
  TGClass_ObjectType* t = Library() ? Library()->FindObjectType(ObjectTypeDesc, false) : nullptr;
  return t ? t->GetDisplayNameCLDefault() : ObjectTypeDesc;
}

void TQOMSY_ObjectType::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  const bool edit = SystemEditMode();
  TGClass_ObjectTypeDefinitions* lib = Library();
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  const bool hasUnits = units && units->HasUnitDefinitions();
  if (edit) AddIconMethod(CWT_ManagLT, 38, 2492);
  if (edit && hasUnits && lib && lib->ObjectTypeHasFieldsConvertUnits(ObjectTypeDesc))
    AddIconMethod(CWT_ObjectTypeUnits, 154, 4583);
  if (edit && hasUnits && lib && lib->FindObjectTypeDataStructure(ObjectTypeDesc, 10, true, 0))
    AddIconMethod(CWT_DataSequenceTypes, 155, 8696);
  if (!lib || (!lib->ObjectTypeIsDocumentDescription(ObjectTypeDesc) && !lib->ObjectTypeIsGraphicAttribute(ObjectTypeDesc)))
    AddIconMethod(CWT_LTProp, 39, 2494);
  AddIconMethod(CWT_ExportLT, 116, 2438);
  if (edit) AddIconMethod(CWT_DeleteLT, 40, 1983);
  if (QOMCustomerSwitch(TQOMCustomerSwitch::G)) AddIconMethod(CWT_ObjConvertConfig, 127, 6112);
}

// ---------------------------------------------------------------------------------------
// Data types

QString TQOMSY_DataTypes::GetUserClassName() { return ResStr(7065); }

void TQOMSY_DataTypes::TreeViewUI_AddChildsOnExpand() {
  TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject();
  if (!d || !d->GetDataTypes()) return;
  TStringList names;
  for (TGClass_MeasurementDataType* t : ItemsOf<TGClass_MeasurementDataType>(d->GetDataTypes()))
    names.Add(t->GetDisplayNameCLDefault() + QStringLiteral(" [") + t->Descriptor() + u']');
  names.Sort();
  for (int i = 0; i < names.Count(); ++i) NewChild<TQOMSY_DataType>()->DataTypeDesc = EntryDescriptor(names[i]);
  ShowChildren();
}

void TQOMSY_DataTypes::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  if (!SystemEditMode()) return;
  AddIconMethod(CWT_MesvalExtension, 78, 7887);
  AddIconMethod(CWT_MeasurementDataType, 35, 7814);
  AddIconMethod(CWT_ImportDT, 134, 8332);
  AddIconMethod(CWT_ExportDT, 133, 8330);
  AddIconMethod(CWT_DeleteDTs, 111, 8755);
}

void TQOMSY_DataType::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  DataTypeDesc.clear();
  DefaultMethod = CWT_MeasurementDataType;
}

QString TQOMSY_DataType::GetUserClassName() {
  TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject();
  TGClass_MeasurementDataType* t = d ? d->DATATYPE_ROOT_FindDataType(DataTypeDesc) : nullptr;
  return t ? t->GetDisplayNameCLDefault() : DataTypeDesc;
}

void TQOMSY_DataType::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_MeasurementDataType, 35, 6438);
  AddIconMethod(CWT_ExportDT, 133, 8330);
  if (SystemEditMode()) AddIconMethod(CWT_MesDatTypDelete, 111, 7815);
}

// ---------------------------------------------------------------------------------------
// Dictionaries

QString TQOMSY_Dictionaries::GetUserClassName() { return ResStr(2426); }

void TQOMSY_Dictionaries::TreeViewUI_AddChildsOnExpand() {
  TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot();
  if (!reg) return;
  TStringList names;
  names.SetDuplicates(dupAccept);
  reg->GetDictionaryNameDescList(names);
  names.Sort();
  for (int i = 0; i < names.Count(); ++i) {
    TGClass_DictionaryRegistrationItem* item = reg->GetRegistrationItemByDescriptor(EntryDescriptor(names[i]));
    if (!item) {
      ShowChildren();
      throw std::runtime_error("Internal error: a listed dictionary has no registration item");
    }
    NewChild<TQOMSY_Dictionary>()->SetRegistrationItem(item);
  }
  ShowChildren();
}

void TQOMSY_Dictionaries::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  const bool edit = SystemEditMode();
  const bool a = QOMCustomerSwitch(TQOMCustomerSwitch::A);
  AddIconMethod(CWT_ExportAllDictionaries, 30, 1883);
  if (edit) AddIconMethod(CWT_DRIL_Edit, 28, 10547);
  if (edit && (a || QOMCustomerSwitch(TQOMCustomerSwitch::B))) AddIconMethod(CWT_CompareDict, 71, 2627);
  if (a) {
    AddIconMethod(CWT_ManageCoWorkers, 89, 7577);
    AddIconMethod(CWT_ManageAddresses, 90, 7576);
  }
  if (QOMCustomerSwitch(TQOMCustomerSwitch::H) && edit) AddIconMethod(CWT_SEP3Dict, 71, 7727);
}

void TQOMSY_Dictionary::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  FRegistrationItem.reset();
  DefaultMethod = CWT_EditDic;
}

void TQOMSY_Dictionary::FreeRuntime() {
  FRegistrationItem.reset();
  TQOM_Elementar::FreeRuntime();
}

void TQOMSY_Dictionary::SetRegistrationItem(const TGClass_DictionaryRegistrationItem* AItem) {
  FRegistrationItem.reset();
  if (!AItem) return;
  FRegistrationItem = TGClass_DictionaryRegistrationItem::CreateRuntime();
  FRegistrationItem->AssignClass(const_cast<TGClass_DictionaryRegistrationItem*>(AItem));
}

QString TQOMSY_Dictionary::GetUserClassName() {
  return FRegistrationItem ? FRegistrationItem->DisplayNameCLDefault() : QString();
}

void TQOMSY_Dictionary::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  if (!FRegistrationItem) return;
  const QString desc = FRegistrationItem->Descriptor();
  const bool isDatabase = FRegistrationItem->IsDatabaseDictionary();
  TGClass_QuarloConfig* c = QuarloConfig();
  const bool editable = c && c->CanEditDictionary(desc);
  DefaultMethod = isDatabase ? CWT_ExtDicProp : CWT_EditDic;
  AddIconMethod(DefaultMethod, editable ? 27 : 29, editable ? 2427 : 2430);
  const bool edit = SystemEditMode();
  if (edit) AddIconMethod(CWT_DRIL_EditSingle, 28, 10547);
  if (!isDatabase) AddIconMethod(CWT_ExportDic, 30, 2438);
  TGClass_MeasurementDescription* d = SystemMeasurementDescriptionObject();
  if (edit && !(d && d->DICT_DictionaryUsed(*FRegistrationItem, false))) AddIconMethod(CWT_DeleteDictionary, 124, 4175);
}

// ---------------------------------------------------------------------------------------
// Fill patterns and symbols

namespace {
QString SourceFolder() {
  TGClass_QuarloConfigSystem* s = ConfigSystem();
  return s ? s->GetSourceFolder() : QString();
}
}  // namespace

QString TQOMSY_Signs::GetUserClassName() { return ResStr(2556); }

void TQOMSY_Signs::TreeViewUI_AddChildsOnExpand() {
  TStringList files;
  FindFiles(SourceFolder(), QStringLiteral("*.SGA"), files, false);
  for (int i = 0; i < files.Count(); ++i) {
    const QString name = FileStem(files[i]);
    if (name.isEmpty() || name.size() > SignNameMax) continue;
    auto* n = NewChild<TQOMSY_Sign>();
    n->SgnDesc = name;
    n->PhysFileName = files[i];
  }
  ShowChildren();
}

void TQOMSY_Signs::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
}

void TQOMSY_Sign::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  SgnDesc.clear();
  PhysFileName.clear();
  DefaultMethod = CWT_EditSgn;
}

void TQOMSY_Sign::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  const bool edit = SystemEditMode();
  AddIconMethod(CWT_EditSgn, 58, edit ? 2427 : 2430);
  if (edit && !MethodIsActive(CWT_EditSgn)) AddIconMethod(CWT_ImportSig, 87, 2303);
}

QString TQOMSY_Symbols::GetUserClassName() { return ResStr(2557); }

void TQOMSY_Symbols::TreeViewUI_AddChildsOnExpand() {
  TStringList files;
  FindFiles(SourceFolder(), QStringLiteral("*.SYA"), files, false);
  for (int i = 0; i < files.Count(); ++i) {
    const QString name = FileStem(files[i]);
    if (name.isEmpty()) continue;
    auto* n = NewChild<TQOMSY_Symbol>();
    n->SymDesc = name;
    n->PhysFileName = files[i];
  }
  ShowChildren();
}

void TQOMSY_Symbols::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
}

void TQOMSY_Symbol::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  SymDesc.clear();
  PhysFileName.clear();
  DefaultMethod = CWT_EditSgn;
}

void TQOMSY_Symbol::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  const bool edit = SystemEditMode();
  AddIconMethod(CWT_EditSgn, 58, edit ? 2427 : 2430);
  if (edit) AddIconMethod(CWT_ExportCGMSymbols, 125, 4182);
}

// ---------------------------------------------------------------------------------------
// System queries

QString TQOMSY_SystemQueries::GetUserClassName() { return ResStr(4601); }

QString TQOMSY_SystemQueries::GetFolderName() {
  TGClass_QuarloConfigSystem* s = ConfigSystem();
  return s ? IncludeTrailingPathDelimiter(s->GetQueryDefFolder()) : QString();
}

namespace {
// One folder node per sub-folder of AFolder, recursively, each under the node of its parent.
void AddFolders(TG_Quarlo* AParent, const QString& AFolder) {
  TStringList subs;
  ListSubDirectories(AFolder, subs, false, false);
  subs.Sort();
  for (int i = 0; i < subs.Count(); ++i) {
    auto* f = static_cast<TQOMSY_Folder*>(AParent->AddClassToCollection(TQOMSY_Folder::StaticClass()));
    f->FolderName = subs[i];
    AParent->TreeViewUI_AddChildNode(f, nullptr);
    AddFolders(f, subs[i]);
  }
}
}  // namespace

void TQOMSY_SystemQueries::TreeViewUI_AddChildsOnExpand() {
  const QString root = GetFolderName();
  if (root.isEmpty()) return;
  AddFolders(this, root);
  TGClass_GQSystemQueries* list = GlobalSystemQueries();
  if (!list) return;
  list->LoadSysQueries(root);
  for (int i = 0; i < list->Count(); ++i) {
    TGClass_GQSystemQuery* q = list->SystemQuery(i);
    if (!q || !q->GQQuery()) continue;
    const TGQ_QueryType type = q->GQQuery()->QueryType();
    if (type != gqgqt_SysExecute && type != gqgqt_SysTemplate) continue;
    TQOM_Elementar* folder = FindFolder(ExtractFilePath(q->FileName));
    if (!folder) continue;
    auto* n = static_cast<TQOMSY_SystemQuery*>(folder->AddClassToCollection(TQOMSY_SystemQuery::StaticClass()));
    n->FileName = q->FileName;
    folder->TreeViewUI_AddChildNode(n, nullptr);
  }
}

void TQOMSY_SystemQueries::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
  if (SystemEditMode()) {
    AddIconMethod(CWT_NewSystemQuery, 12, 2341);
    AddIconMethod(CWT_CompareSystemQueries, 144, 5512);
  }
}

TQOMSY_SystemQuery* TQOMSY_SystemQueries::FindQueryByFileName(const QString& AFileName) {
  for (TQOMSY_SystemQuery* q : ChildrenOf<TQOMSY_SystemQuery>())
    if (q->FileName.compare(AFileName, Qt::CaseInsensitive) == 0) return q;
  return nullptr;
}

void TQOMSY_Folder::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  FolderName.clear();
}

QString TQOMSY_Folder::GetUserClassName() {
  QString f = FolderName;
  while (f.endsWith(u'/') || f.endsWith(u'\\')) f.chop(1);
  return QFileInfo(f).fileName();
}

QString TQOMSY_Folder::GetFolderName() { return IncludeTrailingPathDelimiter(FolderName); }

void TQOMSY_SystemQuery::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  FileName.clear();
  DefaultMethod = CWT_EditSystemQuery;
}

QString TQOMSY_SystemQuery::GetUserClassName() { return FileStem(FileName); }

void TQOMSY_SystemQuery::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_EditSystemQuery, 8, SystemEditMode() ? 2317 : 1788);
}

// ---------------------------------------------------------------------------------------
// Layer queries

QString TQOMSY_LayerQueries::GetUserClassName() { return ResStr(4084); }

void TQOMSY_LayerQueries::TreeViewUI_AddChildsOnExpand() {
  TSVQ_LayerQueries* list = GlobalLayerQueries();
  if (!list) return;
  list->GetFileNames();
  for (int i = 0; i < list->FileNames.Count(); ++i) NewChild<TQOMSY_LayerQuery>()->PhysFileName = list->FileNames[i];
  ShowChildren();
}

void TQOMSY_LayerQueries::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
  AddIconMethod(CWT_QLQPath, 84, 2494);
  AddIconMethod(CWT_QLQNew, 85, 4423);
}

void TQOMSY_LayerQueries::BeforeRefresh() {
  if (TSVQ_LayerQueries* list = GlobalLayerQueries()) list->DoNewSearch = true;
}

TQOMSY_LayerQuery* TQOMSY_LayerQueries::GetSVQueryByFileName(const QString& AFileName) {
  for (TQOMSY_LayerQuery* q : ChildrenOf<TQOMSY_LayerQuery>())
    if (q->PhysFileName.compare(AFileName, Qt::CaseInsensitive) == 0) return q;
  return nullptr;
}

void TQOMSY_LayerQuery::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  PhysFileName.clear();
  DefaultMethod = CWT_QLQEdit;
}

QString TQOMSY_LayerQuery::GetUserClassName() { return FileStem(PhysFileName); }

bool TQOMSY_LayerQuery::AllowEdit() {
  if (SystemEditMode()) return true;
  const QString system = IncludeTrailingPathDelimiter(TSVQ_LayerQueries::GetSystemFolder());
  return ExtractFilePath(PhysFileName).compare(system, Qt::CaseInsensitive) != 0;
}

void TQOMSY_LayerQuery::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  const bool allow = AllowEdit();
  AddIconMethod(CWT_QLQEdit, 84, allow ? 2427 : 2430);
  if (allow && !MethodIsActive(CWT_QLQEdit)) AddIconMethod(CWT_QLQDelete, 86, 4426);
}

// ---------------------------------------------------------------------------------------
// Publications

QString TQOMSY_Publications::GetUserClassName() { return ResStr(2135); }

void TQOMSY_Publications::TreeViewUI_AddChildsOnExpand() {
  TGClass_Publications* list = GlobalPublications();
  if (!list) return;
  for (TGClass_Publication* p : ItemsOf<TGClass_Publication>(list)) AddPublication(p);
}

void TQOMSY_Publications::BeforeRefresh() {
  if (TGClass_Publications* list = GlobalPublications()) list->ReadFromConfig();
}

TQOMSY_Publication* TQOMSY_Publications::AddPublication(TGClass_Publication* Publication) {
  auto* n = NewChild<TQOMSY_Publication>();
  n->PPublication = Publication;
  ShowChild(n);
  return n;
}

void TQOMSY_Publications::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
  if (SystemEditMode()) AddIconMethod(CWT_NewPublication, 147, 2148);
}

void TQOMSY_Publication::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  PPublication = nullptr;
  DefaultMethod = CWT_EditPublication;
}

QString TQOMSY_Publication::GetUserClassName() { return PPublication ? FileStem(PPublication->FileName) : QString(); }

void TQOMSY_Publication::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  const bool edit = SystemEditMode();
  AddIconMethod(CWT_EditPublication, 148, edit ? 2160 : 2191);
  if (edit && !MethodIsActive(CWT_EditPublication)) AddIconMethod(CWT_DeletePublication, 149, 2213);
}

// ---------------------------------------------------------------------------------------
// The single configuration nodes

void TQOMSY_XMLConfiguration::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  DefaultMethod = CWT_XMLConfig;
}
QString TQOMSY_XMLConfiguration::GetUserClassName() { return ResStr(3981); }
void TQOMSY_XMLConfiguration::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_XMLConfig, 82, 3981);
}

void TQOMSY_GrainConfiguration::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  DefaultMethod = CWT_GrainConfiguration;
}
QString TQOMSY_GrainConfiguration::GetUserClassName() { return ResStr(5775); }
void TQOMSY_GrainConfiguration::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_GrainConfiguration, 47, 5775);
  if (SystemEditMode()) AddIconMethod(CWT_GrainConfigurationImport, 115, 2303);
}

void TQOMSY_PluginConfig::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  DefaultMethod = CWT_PluginConfig;
}
QString TQOMSY_PluginConfig::GetUserClassName() { return ResStr(5859); }
void TQOMSY_PluginConfig::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_PluginConfig, 75, 5859);
}

void TQOMSY_PaperSizes::InitRuntime() {
  TQOM_Elementar::InitRuntime();
  DefaultMethod = CWT_PaperSizes;
}
QString TQOMSY_PaperSizes::GetUserClassName() { return ResStr(8674); }
void TQOMSY_PaperSizes::GetMethodList() {
  TQOM_Elementar::GetMethodList();
  AddIconMethod(CWT_PaperSizes, 141, 2427);
}
