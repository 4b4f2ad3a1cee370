/*
 * Keeps the queries read from the query definition folder in one shared collection and writes
 * chosen ones back. The file name ties an item to its file: loading sets it, and lookup, saving
 * and change detection go by it. LoadError decides whether an item takes part in saving and
 * comparing. New content enters through SysQueryChanged, which changes memory alone;
 * GetChangedQueryFiles then compares with an older collection and yields names that SaveSysQueries
 * accepts.
 */
#include "queries/TG_GQSystemQueries.h"

#include <QFileInfo>
#include <QSaveFile>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_SystemQueries = 4601;
// Being local to the function, the holder is built on the first call and does not depend on the
// initialisation order of other globals.
TQuarloPtr<TGClass_GQSystemQueries>& GlobalHolder() {
  static TQuarloPtr<TGClass_GQSystemQueries> holder;
  return holder;
}
}  // namespace

// FileName and LoadError are not declared properties, so they are copied by hand; a Source of
// another class leaves them unchanged.
void TGClass_GQSystemQuery::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (const auto* s = QuarloDynCast<TGClass_GQSystemQuery>(Source)) {
    FileName = s->FileName;
    LoadError = s->LoadError;
  }
}

QString TGClass_GQSystemQuery::GetUserClassName() { return FileNameWithoutExt(QFileInfo(FileName).fileName()); }

// The folder does not count and case is levelled: "A/Wells.QSQ" and "B/wells.qsq" both give the ID
// "WELLS".
bool TGClass_GQSystemQuery::CollectionCompareItemID(QString& ID) {
  ID = UpperCase(GetUserClassName());
  return true;
}

TGClass_GQSystemQuery* TGClass_GQSystemQueries::SystemQuery(int Index) const {
  return ItemAs<TGClass_GQSystemQuery>(this, Index);
}

QString TGClass_GQSystemQueries::GetUserClassName() { return ResStr(QX_SystemQueries); }

void TGClass_GQSystemQueries::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  FFolder.clear();
}

void TGClass_GQSystemQueries::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.CollectionClass = TGClass_GQSystemQuery::StaticClass();
  CollectionOptions.HintRes = QX_SystemQueries;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

void TGClass_GQSystemQueries::LoadSysQueries(const QString& AFolder) {
  // Pointers to items from an earlier load end here. A search that fails afterwards leaves the
  // collection empty, not filled with old queries.
  FreeAll();
  QString folder = AFolder;
  if (folder.isEmpty())
    if (const TGClass_QuarloConfig* config = QuarloConfig()) folder = config->GetConfigSystem()->GetQueryDefFolder();
  FFolder = folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder);
  TStringList files;
  try {
    if (!folder.isEmpty()) FindFiles(folder, QStringLiteral("*.QSQ"), files, true);
  } catch (const std::exception&) {
    return;  // an unreadable folder gives no system queries
  }
  for (int i = 0; i < files.Count(); ++i) {
    auto* item = AddItemOf<TGClass_GQSystemQuery>(this);
    // Set before loading, so an item whose file fails can still be found by name.
    item->FileName = files[i];
    try {
      item->GQQuery()->LoadQuarloClassFromFile(files[i], true);
    } catch (const std::exception& e) {
      item->LoadError = QString::fromUtf8(e.what());
      // Usable() tests only whether LoadError is empty, so an exception without text would pass
      // for success; the file name then serves as the mark.
      if (item->LoadError.isEmpty()) item->LoadError = files[i];
    }
  }
}

void TGClass_GQSystemQueries::SaveSysQueries(const TStrings& AFileList) {
  for (int i = 0; i < AFileList.Count(); ++i) {
    TGClass_GQSystemQuery* item = FindSystemQueryByFileName(AFileList[i]);
    ForceFileDirectory(AFileList[i]);
    // A query whose file did not load is never written over the file it came from.
    if (!item || !item->Usable()) continue;
    const QByteArray bytes = item->GQQuery()->SaveQuarloClassToBytes();
    QSaveFile file(AFileList[i]);
    // Until commit succeeds the old file keeps its content. The exception ends the loop: files
    // earlier in the list stay written, later ones are not tried.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
      throw EQuarloError::CreateStr(AFileList[i] + QStringLiteral(": ") + file.errorString(), EC_IOError);
  }
}

void TGClass_GQSystemQueries::SysQueryChanged(TGClass_GQQuery* AnSysQuery, const QString& SysQueryFileName) {
  if (TGClass_GQSystemQuery* item = FindSystemQueryByFileName(SysQueryFileName)) {
    item->GQQuery()->AssignClass(AnSysQuery);
    // The item becomes usable again, so a file that failed to load can now be replaced by a save.
    item->LoadError.clear();
  }
}

TGClass_GQSystemQuery* TGClass_GQSystemQueries::FindSystemQueryByFileName(const QString& FileName) const {
  for (TGClass_GQSystemQuery* item : ItemsOf<TGClass_GQSystemQuery>(this))
    if (SameText(item->FileName, FileName)) return item;
  return nullptr;
}

// Without an older collection each usable item counts as changed. Files found only in the older
// collection are not reported.
void TGClass_GQSystemQueries::GetChangedQueryFiles(TStrings& AFileNames,
                                                   TGClass_GQSystemQueries* AnOldGQSystemQueries) const {
  AFileNames.Clear();
  for (TGClass_GQSystemQuery* item : ItemsOf<TGClass_GQSystemQuery>(this)) {
    if (!item->Usable()) continue;
    TGClass_GQSystemQuery* old = AnOldGQSystemQueries ? AnOldGQSystemQueries->FindSystemQueryByFileName(item->FileName) : nullptr;
    if (!old || !item->GQQuery()->Compare_ClassIdenticalWith(old->GQQuery())) AFileNames.Add(item->FileName);
  }
}

TGClass_GQSystemQueries* GlobalSystemQueries() { return GlobalHolder().get(); }

void LoadGlobalSystemQueries() {
  // An existing collection is refilled, not replaced, so a pointer from GlobalSystemQueries
  // survives a reload while pointers to its items do not.
  if (!GlobalHolder()) GlobalHolder() = TGClass_GQSystemQueries::CreateRoot();
  GlobalHolder()->LoadSysQueries(QString());
}

void FreeGlobalSystemQueries() { GlobalHolder().reset(); }
