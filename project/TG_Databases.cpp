// The application root and the list of databases.
#include "project/TG_Databases.h"

#include "base/EXT_INIT.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"

namespace {
bool gNoDialogs = false;
TQuarloPtr<TGClass_QuarloApplication> gApplication;

// The lists of names compare A to Z without case, whatever the user's locale.
bool ContainsName(const QStringList& AList, const QString& AName) {
  for (const QString& s : AList)
    if (SameText(s, AName)) return true;
  return false;
}

// Sorted, duplicates ignored.
void AddName(QStringList& AList, const QString& AName) {
  if (ContainsName(AList, AName)) return;
  qsizetype i = 0;
  while (i < AList.size() && CompareText(AList[i], AName) < 0) ++i;
  AList.insert(i, AName);
}

bool ContainsText(const TStringList* AList, const QString& AName) {
  if (!AList) return false;
  for (int i = 0; i < AList->Count(); ++i)
    if (SameText((*AList)[i], AName)) return true;
  return false;
}
}  // namespace

bool NoDialogs() { return gNoDialogs; }
void SetNoDialogs(bool AValue) { gNoDialogs = AValue; }

void TGClass_Databases::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FCancelChooseRenameDatabases.clear();
  FChoosedRenameDatabases.clear();
}

TGClass_Database* TGClass_Databases::FindDataBase(const QString& CompareName) const {
  for (TGClass_Database* db : ItemsOf<TGClass_Database>(this))
    if (SameText(db->DatabaseName(), CompareName)) return db;
  return nullptr;
}

int TGClass_Databases::GetInsertIndex(const QString& ADatabaseName) const {
  int i = 0;
  for (TGClass_Database* db : ItemsOf<TGClass_Database>(this)) {
    if (CompareText(db->DatabaseName(), ADatabaseName) >= 0) return i;
    ++i;
  }
  return -1;
}

int TGClass_Databases::AddDatabase(TQXO_DataBaseType ADatabaseType, const QString& ADatabaseName,
                                   const QString& AGroup, bool AUserDefined) {
  const bool taken = FindDataBase(ADatabaseName) != nullptr;
  int index = GetInsertIndex(ADatabaseName);
  TG_Quarlo* item = index < 0 ? AddClassToCollection(TGClass_Database::StaticClass())
                              : InsertClassToCollection(index, TGClass_Database::StaticClass());
  if (index < 0) index = int(ItemCount()) - 1;
  TGClass_Database* db = QuarloCast<TGClass_Database>(item);
  try {
    db->INIT_CreatePhysicalLink(ADatabaseType, taken ? ADatabaseName + QStringLiteral(" [1]") : ADatabaseName);
    db->DuplicateName = taken;
    TGClass_DatabaseSettings* settings = db->QXODatabase()->DatabaseSettings();
    settings->SetQOMGroup(AGroup);
    settings->SetUserRegistry(AUserDefined);
    const TGClass_QuarloConfig* config = QuarloConfig();
    if (!AUserDefined && config && ContainsText(config->DBHiddenList(), ADatabaseName)) db->SetQOMVisible(false);
  } catch (...) {
    FreeI(db);
    throw;
  }
  return index;
}

void TGClass_Databases::InitConfigDataBases() {
  if (ItemCount() > 0) return;
  TGClass_QuarloConfig* config = QuarloConfig();
  if (config) {
    if (const TStringList* names = config->GetSystemDataBases()) {
      for (int i = 0; i < names->Count(); ++i) {
        const QString name = (*names)[i];
        QString group;
        {
          TQXODatabase settingsOnly(FDC_DataBase, name);
          group = settingsOnly.DatabaseSettings()->QOMGroup();
        }
        AddDatabase(FDC_DataBase, name, group, false);
      }
    }
  }
  // Without a core configuration the section's default holds: user databases are read.
  const bool userDatabases = !config || !config->ConfigDatabase() || config->ConfigDatabase()->UserDatabases;
  if (!userDatabases) return;
  const QString key = QStringLiteral("Database");
  QStringList sections;
  RegReadSections(key, sections);
  for (const QString& section : sections) {
    if (!RegReadString(key, section, QStringLiteral("FireDACConnection"), QString()).isEmpty())
      AddDatabase(FDC_DataBase, section, QString(), true);
    else if (!RegReadString(key, section, QStringLiteral("ADOConnection"), QString()).isEmpty())
      AddDatabase(ADO_DataBase, section, QString(), true);
  }
}

void TGClass_Databases::RefreshConfigDataBases() {
  RemoveAllProjects();
  FreeAll();
  if (TGClass_QuarloConfig* config = QuarloConfig()) config->RefreshSystemDatabases();
  InitConfigDataBases();
}

void TGClass_Databases::ListViewUI_AddDatabases(TGE_CustomListViewHandler* ListViewHandler,
                                                const QList<TQXO_DataBaseType>& QuarloDBTypes) {
  InitConfigDataBases();
  for (TGClass_Database* db : ItemsOf<TGClass_Database>(this))
    if (db->QXODatabase() && QuarloDBTypes.contains(db->QXODatabase()->QuarloDBType()))
      db->ListViewUI_AddListItem(ListViewHandler, -1);
}

void TGClass_Databases::GetDBNames(const QList<TQXO_DataBaseType>& QuarloDBTypes, bool QOMVisibleOnly,
                                   TStringList& ANameList) {
  Q_UNUSED(QOMVisibleOnly);  // the visibility does not restrict the list
  ANameList.Clear();
  InitConfigDataBases();
  for (TGClass_Database* db : ItemsOf<TGClass_Database>(this))
    if (db->QXODatabase() && QuarloDBTypes.contains(db->QXODatabase()->QuarloDBType()))
      ANameList.AddObject(db->QXODatabase()->QXODatabaseName(), db);
}

TGClass_Database* TGClass_Databases::OpenDB(const QString& DBCompareName, const QString& UserName,
                                            const QString& Password, bool SkipLogin) {
  InitConfigDataBases();
  TGClass_Database* db = FindDataBase(DBCompareName);
  if (!db) throw EQuarloError::CreateResFmt(2465, {DBCompareName});
  if (db->INIT_OpenPhysicalLink(UserName, Password, SkipLogin)) return db;
  throw EQuarloError::CreateResFmt(8797, {DBCompareName});
}

TGClass_Database* TGClass_Databases::WebServiceDataBaseNeeded(const QString& DBCompareName, const QString& UserName,
                                                              const QString& Password) {
  InitConfigDataBases();
  return OpenDB(DBCompareName, UserName, Password, true);
}

TGClass_Database* TGClass_Databases::DataBaseNeed(const QString& CompareName) {
  InitConfigDataBases();
  TGClass_Database* db = FindDataBase(CompareName);
  if (!db || !db->QXODatabase()) throw EQuarloError::CreateResFmt(2354, {CompareName});
  if (db->INIT_OpenPhysicalLink()) return db;
  throw EQuarloError::CreateResFmt(8797, {CompareName});
}

void TGClass_Databases::DeleteDataBase(const QString& CompareName) {
  if (TGClass_Database* db = FindDataBase(CompareName)) FreeI(db);
}

QString TGClass_Databases::GetUniqueDatabaseName(const QString& S) const {
  if (!FindDataBase(S)) return S;
  QString candidate;
  for (int n = 1; n <= 255; ++n) {
    candidate = S + QStringLiteral(" [") + QString::number(n) + u']';
    if (!FindDataBase(candidate)) return candidate;
  }
  return candidate;
}

TGClass_DatabaseProject* TGClass_Databases::FindProject(const QString& ADataBaseName, const QString& APrjID) const {
  const TGClass_Database* db = FindDataBase(ADataBaseName);
  return db ? db->DatabaseProjectsCache()->FindProject(APrjID) : nullptr;
}

TGClass_DatabaseProject* TGClass_Databases::FindProjectDBIndepend(const QString& PrjID) const {
  for (TGClass_Database* db : ItemsOf<TGClass_Database>(this))
    if (TGClass_DatabaseProject* p = db->DatabaseProjectsCache()->FindProject(PrjID)) return p;
  return nullptr;
}

void TGClass_Databases::ChangeProjectParams(const QString& DstDataBaseName, const QString& DstPrjID,
                                            TGClass_ProjectParams* DstProjectParams) {
  if (!DstProjectParams) return;
  DstProjectParams->SetPrjDatabaseName(DstDataBaseName);
  DstProjectParams->SetPrjID(DstPrjID);
  const TGClass_Database* db = FindDataBase(DstDataBaseName);
  if (!db) return;
  if (TGClass_ProjectParams* listed = db->ProjectList()->FindProjectParams(DstPrjID))
    if (listed != DstProjectParams) DstProjectParams->AssignClass(listed);
}

void TGClass_Databases::RemoveProject(TGClass_ProjectParams* ProjectParams) {
  if (!ProjectParams) return;
  if (TGClass_Database* db = FindDataBase(ProjectParams->PrjDatabaseName())) db->PROJECT_Close(ProjectParams->GetPrjID());
}

void TGClass_Databases::RemoveDatabaseProjects(const QString& DataBaseName) {
  if (TGClass_Database* db = FindDataBase(DataBaseName)) db->PROJECT_CloseAll();
}

void TGClass_Databases::RemoveAllProjects() {
  for (TGClass_Database* db : ItemsOf<TGClass_Database>(this)) db->PROJECT_CloseAll();
}

void TGClass_Databases::ResetChooseRenameDatabases() {
  FCancelChooseRenameDatabases.clear();
  FChoosedRenameDatabases.clear();
}

bool TGClass_Databases::CheckChooseDatabaseName(TGClass_ProjectParams* ProjectParams) {
  if (!ProjectParams || NoDialogs()) return false;
  const QString oldName = ProjectParams->PrjDatabaseName();
  if (FindDataBase(oldName) || ContainsName(FCancelChooseRenameDatabases, oldName)) return false;
  for (const QString& pair : FChoosedRenameDatabases) {
    const qsizetype eq = pair.indexOf(u'=');
    if (eq >= 0 && SameText(pair.left(eq), oldName)) {
      ProjectParams->SetPrjDatabaseName(pair.mid(eq + 1));
      ProjectParams->DatabaseNameChanged = true;
      return true;
    }
  }
  if (const auto& choose = QuarloUIBridge().UIOnChooseGraphicLinkDatabase()) {
    QString newName;
    if (choose(oldName, newName)) {
      AddName(FChoosedRenameDatabases, oldName + u'=' + newName);
      ProjectParams->SetPrjDatabaseName(newName);
      ProjectParams->DatabaseNameChanged = true;
      return true;
    }
  }
  AddName(FCancelChooseRenameDatabases, oldName);
  return false;
}

TGClass_DatabaseProject* TGClass_Databases::DatabaseProjectNeeded(TGClass_ProjectParams* ProjectParams,
                                                                  quint32 ProjectNeedOptions) {
  if (!ProjectParams) return nullptr;
  if (ProjectNeedOptions & pno_CheckChooseDatabaseName) CheckChooseDatabaseName(ProjectParams);
  if (TGClass_DatabaseProject* cached = FindProject(ProjectParams->PrjDatabaseName(), ProjectParams->GetPrjID()))
    return cached;
  return DataBaseNeed(ProjectParams->PrjDatabaseName())->PROJECT_Needed(ProjectParams);
}

TGClass_Database* TGClass_Databases::DatabaseNeeded(TGClass_ProjectParams* ProjectParams, quint32 ProjectNeedOptions) {
  if (!ProjectParams) return nullptr;
  if (ProjectNeedOptions & pno_CheckChooseDatabaseName) CheckChooseDatabaseName(ProjectParams);
  return DataBaseNeed(ProjectParams->PrjDatabaseName());
}

TGClass_QuarloApplication* QuarloApplicationInstance() { return gApplication.get(); }

TGClass_QuarloApplication* CreateQuarloApplicationInstance() {
  gApplication.reset();
  gApplication = TGClass_QuarloApplication::CreateRoot();
  return gApplication.get();
}

void FreeQuarloApplicationInstance() { gApplication.reset(); }
