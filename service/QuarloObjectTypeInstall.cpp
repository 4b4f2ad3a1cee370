#include "service/QuarloObjectTypeInstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo_HTTP.UI.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "ground/description/TG_UGLConfigs.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_SEPFilters.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeInstallFiles.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "objecttypes/TG_OnlineOTVersionsCheck.h"
#include "service/QuarloSystemTreeNotify.h"

namespace {

constexpr quint16 kMsgExportObjectType = 4127;    // "Export object type"
constexpr quint16 kMsgAddSystemConfig = 5472;     // "add system configuration"
constexpr quint16 kMsgCombinationOfData = 2482;   // "Combination of the data"
constexpr quint16 kMsgQuarloConfiguration = 2712;  // "Quarlo configuration"
constexpr quint16 kMsgInstallObjectType = 1994;   // "Install object type"
constexpr const char* kStagingPrefix = ".install-";
constexpr const char* kSEPFiltersFile = "IMEXFLTR.SYS";

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// --- the staging folder -------------------------------------------------------------------

// The files below AFolder as names relative to it ("/" separated); staging folders of
// installations are passed over.
QStringList FilesBelow(const QString& AFolder) {
  QStringList names;
  const QDir root(AFolder);
  QDirIterator it(AFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString name = root.relativeFilePath(path);
    if (name.startsWith(QLatin1String(kStagingPrefix))) continue;
    if (QFileInfo(path).isSymLink()) continue;
    names << name;
  }
  names.sort();
  return names;
}

bool SameContent(const QString& A, const QString& B) {
  QFile a(A), b(B);
  if (a.size() != b.size()) return false;
  if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 kChunk = 1 << 16;
  while (!a.atEnd()) {
    if (a.read(kChunk) != b.read(kChunk)) return false;
  }
  return b.atEnd();
}

// A copy that keeps the modification time, so that the copy rules compare as on the
// original.
void CopyKeepingTime(const QString& ASource, const QString& ATarget) {
  ForceFileDirectory(ATarget);
  QFile::remove(ATarget);
  if (!QFile::copy(ASource, ATarget)) throw EQuarloError::CreateResFmt(QX_FileCouldNotBeCreated, {ATarget}, EC_IOError);
  QFile target(ATarget);
  if (target.open(QIODevice::ReadWrite))
    target.setFileTime(QFileInfo(ASource).lastModified(), QFileDevice::FileModificationTime);
}

class TInstallStage {
 public:
  explicit TInstallStage(const QString& ATarget)
      : FTarget(IncludeTrailingPathDelimiter(ATarget)),
        FDir(FTarget + QLatin1String(kStagingPrefix) + QStringLiteral("XXXXXX")) {
    if (!FDir.isValid()) throw EQuarloError::CreateRes(QX_NoTempFile);
    FStage = IncludeTrailingPathDelimiter(FDir.path());
    for (const QString& name : FilesBelow(FTarget)) CopyKeepingTime(FTarget + name, FStage + name);
  }
  QString Folder() const { return FStage; }

  // Renames every staged file that is new or differs from the target into the target,
  // together; the names of those files.
  QStringList Commit() {
    QStringList changed;
    for (const QString& name : FilesBelow(FStage)) {
      const QString target = FTarget + name;
      if (QFileInfo(target).isFile() && SameContent(FStage + name, target)) continue;
      changed << name;
    }
    for (const QString& name : changed) ForceFileDirectory(FTarget + name);
    if (!changed.isEmpty()) CommitSystemLibraryFileSet(FTarget, FStage, changed);
    return changed;
  }

 private:
  QString FTarget;
  QTemporaryDir FDir;
  QString FStage;
};

// --- the registries -------------------------------------------------------------------------

// A registry as its stream gives it: the working copy an installation stages its files
// with, while the registry itself stays as it is.
template <class T>
TQuarloPtr<T> CopyOfRegistry(T* ARegistry) {
  if (!ARegistry) return {};
  TQuarloPtr<T> copy = T::CreateRoot();
  copy->LoadQuarloClassFromBytes(ARegistry->SaveQuarloClassToBytes());
  return copy;
}

struct TInstallRegistries {
  TGClass_ObjectTypeDefinitions* Definitions;
  TGClass_DictionaryRegistration* Dictionaries;
  TGClass_InputMaskRegistration* Masks;
  TGClass_MeasurementDescription* Measurements;
};

struct TInstallSource {
  QString Folder;
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Definitions;
  TQuarloPtr<TGClass_InputMaskRegistration> Masks;
  TQuarloPtr<TGClass_DictionaryRegistration> Dictionaries;
  TQuarloPtr<TGClass_MeasurementDescription> Measurements;
};

// The merge of one object type into the registries, their files written into ADestination:
// the type replaced, its dictionaries, masks, signs and formulas copied, the parameter
// views updated, the measurement types merged.
// AConfigsFolder: the program's ground-description standards are read from there once the
// type is in the definitions (empty: they are left as they are).
// ASourceMeasurements: the source's measurement description (the merge may change it, so
// each merge gets its own).
void MergeObjectType(const TInstallSource& ASource, TGClass_MeasurementDescription* ASourceMeasurements,
                     const QString& ADescriptor, const TInstallRegistries& ATarget, const QString& ADestination,
                     const QString& AConfigsFolder) {
  TGClass_ObjectTypeDefinitions& source = *ASource.Definitions;
  if (ATarget.Definitions) {
    if (ATarget.Definitions->HasObjectType(ADescriptor, false)) ATarget.Definitions->RemoveObjectType(ADescriptor);
    ATarget.Definitions->AddObjectType(source, ADescriptor, true, false);
    if (!AConfigsFolder.isEmpty()) ATarget.Definitions->GroundDescription_LoadConfigs(AConfigsFolder);
  }
  source.CopyObjectTypeDictionaries(ADescriptor, ASource.Dictionaries.get(), ATarget.Dictionaries, ASource.Folder,
                                    ADestination);
  source.CopyObjectTypeMasks(ADescriptor, ASource.Masks.get(), ATarget.Masks, ASource.Folder, ADestination);
  source.CopyObjectTypeSign(ADescriptor, ASource.Folder, ADestination);
  source.CopyObjectTypeFormulas(ADescriptor, ASource.Folder, ADestination);
  if (ATarget.Definitions) {
    ATarget.Definitions->UpdateParameterViews(source);
    ATarget.Definitions->SaveUpdates(ADestination);
  }
  if (ATarget.Measurements && ASourceMeasurements) {
    ATarget.Measurements->DESCRIPTION_SYSTEM_Update(*ASourceMeasurements, ASource.Dictionaries.get(),
                                                    ATarget.Dictionaries, ASource.Folder, ADestination, false);
    ATarget.Measurements->DESCRIPTION_SaveToFolder(ADestination);
  }
}

// The registries and the folder that every installation reads its source from.
// A source file read by ALoad: a missing one raises 3692, one that cannot be read 1629, each
// with the file name.
void ReadSourceFile(const QString& AFile, const std::function<void()>& ALoad) {
  if (!QFileInfo(AFile).isFile()) throw EQuarloError::CreateResFmt(QX_FileDoesNotExist, {AFile}, EC_IOError);
  try {
    ALoad();
  } catch (const EQuarloError&) {
    throw EQuarloError::CreateResFmt(QX_StreamCheckFailed, {AFile}, EC_IOError);
  }
}

template <class T>
TQuarloPtr<T> LoadSourceRegistry(const QString& AFolder, const char* AFileName) {
  const QString file = AFolder + QLatin1String(AFileName);
  TQuarloPtr<T> registry = T::CreateRoot();
  ReadSourceFile(file, [&] { registry->LoadQuarloClassFromFile(file, true); });
  return registry;
}

QString LayoutFolder() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  return config ? config->GetConfigSystem()->GetLayoutFolder() : QString();
}

QString QueryFolder() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  return config ? config->GetConfigSystem()->GetQueryDefFolder() : QString();
}

// The copies outside the target folder (layouts and queries of an installation): each copy
// ignores its own errors, as a missing layout is no reason to undo an installed type.
void CopyOutsideFiles(const QString& ASPath, const QString& ADescriptor, bool ForExport, bool CopyLayouts) {
  if (ForExport) return;
  auto guarded = [](const std::function<void()>& ACopy) {
    try {
      ACopy();
    } catch (const std::exception&) {
    }
  };
  const QString layouts = LayoutFolder(), queries = QueryFolder();
  if (SameText(ADescriptor, QStringLiteral("ABDBSEP3")) && !layouts.isEmpty())
    guarded([&] {
      CopyFileIfNewer(ASPath + QStringLiteral("PTK25_SC.QLO"), IncludeTrailingPathDelimiter(layouts) + QStringLiteral("PTK25_SC.QLO"), 0);
    });
  if (CopyLayouts && !layouts.isEmpty() && QFileInfo(ASPath + QStringLiteral("LAYOUTS")).isDir())
    guarded([&] {
      CopyDirectoryFiles(ASPath + QStringLiteral("LAYOUTS/"), layouts, QStringLiteral("*.QLO"), true, 0, false, false);
      CopyDirectoryFiles(ASPath + QStringLiteral("LAYOUTS/"), layouts, QStringLiteral("*.QLL"), true, 0, false, false);
    });
  if (!queries.isEmpty() && QFileInfo(ASPath + QStringLiteral("QUERYDEF")).isDir())
    guarded([&] {
      CopyDirectoryFiles(ASPath + QStringLiteral("QUERYDEF/"), queries, QStringLiteral("*.QLQ"), true, 0, false, false);
      CopyDirectoryFiles(ASPath + QStringLiteral("QUERYDEF/"), queries, QStringLiteral("*.QSQ"), true, 0, false, false);
    });
}

// The copies into the target folder (here the staging folder) that the steps of an
// installation make beside the registries.
void CopyTargetFiles(const QString& ASPath, const QString& AStage, const QString& ADescriptor) {
  auto guarded = [](const std::function<void()>& ACopy) {
    try {
      ACopy();
    } catch (const std::exception&) {
    }
  };
  if (SameText(ADescriptor, QStringLiteral("Q1BORLOG")))
    guarded([&] { CopyFileIfNewer(ASPath + QStringLiteral("AGSLegend.QLQ"), AStage + QStringLiteral("AGSLegend.QLQ"), 0); });
  const QString qls = ASPath + ADescriptor + QStringLiteral(".QLS");
  if (QFileInfo(qls).isFile())
    guarded([&] { CopyFileIfNewer(qls, AStage + ADescriptor + QStringLiteral(".QLS"), 1); });
}

void ReloadProgramLists(bool AReloadSEPFilters, const QString& AFolder) {
  if (AReloadSEPFilters && SEPFiltersInstance()) SetSEPFiltersInstance(LoadSEPFilters(AFolder));
  if (TSGN_SgnReg* signs = SignRegistry()) signs->ReadSignList();
  if (TSGN_SymReg* symbols = SymbolRegistry()) symbols->ReadSymbList();
}

QString& ServerBase() {
  static QString base;
  return base;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// One object type

bool RefreshSEPFilters(const QString& SourceFolder, const QString& DestFolder, bool Reload) {
  const QString source = IncludeTrailingPathDelimiter(SourceFolder) + QLatin1String(kSEPFiltersFile);
  if (!QFileInfo(source).isFile()) return false;
  const bool copied = CopyFileIfNewer(source, IncludeTrailingPathDelimiter(DestFolder) + QLatin1String(kSEPFiltersFile), 0);
  if (copied && Reload && SEPFiltersInstance()) SetSEPFiltersInstance(LoadSEPFilters(SystemLibraryFolder()));
  return copied;
}

void InstallObjectType(const QString& ASPath, const QString& AFolder, const QString& AObjectTypeDescriptor,
                       bool ForExport, TGClass_ObjectTypeDefinitions* Definitions,
                       TGClass_DictionaryRegistration* DictionaryRegistration,
                       TGClass_InputMaskRegistration* DestinationMaskRegistration,
                       TGClass_MeasurementDescription* MeasurementDescription, bool CopyLayouts) {
  const QString source = IncludeTrailingPathDelimiter(ASPath);
  const QString folder = IncludeTrailingPathDelimiter(AFolder);
  const QString& descriptor = AObjectTypeDescriptor;
  if (!IsPlainFileStem(descriptor))
    throw EQuarloError::CreateResFmt(QX_PathOutsideFolder, {descriptor, source}, EC_IOError);
  if (!QFileInfo(source).isDir()) throw EQuarloError::CreateResFmt(QX_FolderDoesNotExist, {source}, EC_IOError);
  if (!QFileInfo(folder).isDir()) throw EQuarloError::CreateResFmt(QX_FolderDoesNotExist, {folder}, EC_IOError);

  // The source first, whole: a missing or damaged file stops the type before anything is
  // changed.
  TInstallSource from;
  from.Folder = source;
  from.Definitions = LoadSourceRegistry<TGClass_ObjectTypeDefinitions>(source, ObjectTypeDefinitionsFileName);
  from.Masks = LoadSourceRegistry<TGClass_InputMaskRegistration>(source, InputMaskRegistrationFileName);
  from.Dictionaries = LoadSourceRegistry<TGClass_DictionaryRegistration>(source, "DICREG.SYS");
  if (MeasurementDescription) {
    from.Measurements = TGClass_MeasurementDescription::CreateRoot();
    ReadSourceFile(source + QLatin1String(MeasurementDescriptionFileName),
                   [&] { from.Measurements->DESCRIPTION_LoadFromFolder(source); });
  }

  // The files are staged with working copies of the registries; the registries themselves
  // change only after the files are in place.
  bool sepFiltersCopied = false;
  {
    TInstallStage stage(folder);
    const QString staged = stage.Folder();
    const TQuarloPtr<TGClass_ObjectTypeDefinitions> definitions = CopyOfRegistry(Definitions);
    const TQuarloPtr<TGClass_DictionaryRegistration> dictionaries = CopyOfRegistry(DictionaryRegistration);
    const TQuarloPtr<TGClass_InputMaskRegistration> masks = CopyOfRegistry(DestinationMaskRegistration);
    const TQuarloPtr<TGClass_MeasurementDescription> measurements = CopyOfRegistry(MeasurementDescription);
    try {
      sepFiltersCopied = RefreshSEPFilters(source, staged, false);
      TUGLConfigs::UpdateConfigs(source, staged);
      // The ground-description standards are read from the staged folder, so that the
      // dictionaries of a new standard are copied with the type.
      MergeObjectType(from, CopyOfRegistry(from.Measurements.get()).get(), descriptor,
                      {definitions.get(), dictionaries.get(), masks.get(), measurements.get()}, staged,
                      ForExport ? QString() : staged);
      CopyTargetFiles(source, staged, descriptor);
      stage.Commit();
    } catch (...) {
      // The standards are read again from the target as it still is.
      if (Definitions && !ForExport) {
        try {
          Definitions->GroundDescription_LoadConfigs(folder);
        } catch (const std::exception&) {
        }
      }
      throw;
    }
  }
  // The files are in place: the same merge on the registries themselves (its file copies go
  // to a folder that is thrown away: they are in place already), then the lists that read
  // the files are read from there again.
  {
    QTemporaryDir scratch(GetTempDir() + QStringLiteral("ObjectTypeMerge-XXXXXX"));
    if (!scratch.isValid()) throw EQuarloError::CreateRes(QX_NoTempFile);
    MergeObjectType(from, from.Measurements.get(), descriptor,
                    {Definitions, DictionaryRegistration, DestinationMaskRegistration, MeasurementDescription},
                    IncludeTrailingPathDelimiter(scratch.path()), ForExport ? QString() : folder);
  }
  CopyOutsideFiles(source, descriptor, ForExport, CopyLayouts);
  if (!ForExport) ReloadProgramLists(sepFiltersCopied, folder);
}

void InstallObjectTypeIntoSystem(const QString& ASPath, const QString& AObjectTypeDescriptor, bool CopyLayouts) {
  const QString syslib = SystemLibraryFolder();
  if (syslib.isEmpty()) throw EQuarloError::CreateResFmt(QX_FolderDoesNotExist, {syslib}, EC_IOError);
  InstallObjectType(ASPath, syslib, AObjectTypeDescriptor, false, SystemObjectTypeDefinitions(),
                    DictionaryRegistrationRoot(), SystemInputMaskRegistration(), SystemMeasurementDescriptionObject(),
                    CopyLayouts);
}

// ---------------------------------------------------------------------------------------
// Export and the configuration archive

void ExportObjectTypes(const QStringList& Descriptors, const QString& ExportFolder, const QString& ZipFileName) {
  const QString syslib = SystemLibraryFolder();
  const QString folder = IncludeTrailingPathDelimiter(ExportFolder);
  if (!QDir().mkpath(folder)) throw EQuarloError::CreateResFmt(QX_FolderDoesNotExist, {folder}, EC_IOError);
  {
    TQuarloPtr<TGClass_ObjectTypeDefinitions> definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
    TQuarloPtr<TGClass_DictionaryRegistration> dictionaries = TGClass_DictionaryRegistration::CreateRoot();
    TQuarloPtr<TGClass_InputMaskRegistration> masks = TGClass_InputMaskRegistration::CreateRoot();
    TQuarloPtr<TGClass_MeasurementDescription> measurements = TGClass_MeasurementDescription::CreateRoot();
    TProgressScope progress(kMsgExportObjectType, qint32(Descriptors.size()) + 1);
    const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
    for (const QString& descriptor : Descriptors) {
      if (GAction) {
        const TGClass_ObjectType* type = system ? system->FindObjectType(descriptor, false) : nullptr;
        GAction->SetActionTxtInc(type ? type->GetDisplayNameCLDefault() : descriptor);
      }
      InstallObjectType(syslib, folder, descriptor, true, definitions.get(), dictionaries.get(), masks.get(),
                        measurements.get(), false);
    }
  }
  ZipFolders({folder}, nullptr, folder, ZipFileName, 1);
}

QString ZipSystemConfiguration(QString& ZipFileName, const QString& SourceName, bool IncludeLayouts) {
  const TGClass_QuarloConfig* config = QuarloConfig();
  if (!config) throw EQuarloError::CreateResFmt(QX_FolderDoesNotExist, {QString()}, EC_IOError);
  const TGClass_QuarloConfigSystem* system = config->GetConfigSystem();
  TProgressScope progress(kMsgAddSystemConfig, 3, qxaOpt_AllowCancel);
  if (GAction) GAction->SetActionTxtInc(ResStr(kMsgCombinationOfData));
  QStringList folders{system->SyslibFolder, system->GetConfigFolder(), system->GetQueryDefFolder(),
                      system->GetSourceFolder()};
  if (IncludeLayouts) folders << system->GetLayoutFolder();
  QStringList existing;
  for (const QString& f : folders)
    if (!f.isEmpty() && QFileInfo(f).isDir()) existing << f;
  const QStringList extra{config->GetQuarloIniFileName()};
  QStringList extraExisting;
  for (const QString& f : extra)
    if (!f.isEmpty() && QFileInfo(f).isFile()) extraExisting << f;
  ZipFileName = !SourceName.isEmpty() ? SourceName : GetTempDir() + ResStr(kMsgQuarloConfiguration) + QStringLiteral(".ZIP");
  ZipFolders(existing, &extraExisting, system->GetProgramDataFolder(), ZipFileName, 1);
  return ZipFileName;
}

// ---------------------------------------------------------------------------------------
// Updates from the server

QString ObjectTypeServerFolder() {
  QString base = ServerBase().isEmpty() ? UnitFileServer() : ServerBase();
  while (base.endsWith(u'/')) base.chop(1);
  return base + QStringLiteral("/objecttypes/10/");
}

void SetObjectTypeServerBase(const QString& AURL) { ServerBase() = AURL; }

QString ObjectTypeServerFileURL(const QString& AFileName) {
  // A name of the server's list: plain parts below the folder, no scheme, no way up.
  const QString name = AFileName.trimmed();
  bool plain = !name.isEmpty() && !name.startsWith(u'/') && !name.contains(u'\\') && !name.contains(u':') &&
               !name.contains(u'?') && !name.contains(u'#');
  if (plain)
    for (const QString& part : name.split(u'/'))
      if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) plain = false;
  if (!plain) throw EQuarloError::CreateResFmt(QX_PathOutsideFolder, {AFileName, ObjectTypeServerFolder()}, EC_IOError);
  return ObjectTypeServerFolder() + name;
}

void InstallObjectTypeUpdates(TGClass_ObjectTypeUpdates* Updates) {
  if (!Updates || Updates->Count() == 0) return;
  // A private folder of this run (the name "ObjectTypesAll" with a unique ending): no other
  // user of the temporary folder can have prepared it.
  QTemporaryDir downloads(GetTempDir() + QStringLiteral("ObjectTypesAll-XXXXXX"));
  if (!downloads.isValid()) throw EQuarloError::CreateRes(QX_NoTempFile);
  const QString root = IncludeTrailingPathDelimiter(downloads.path());
  auto folderOf = [&](const TGClass_ObjectTypeUpdate* AUpdate) {
    return root + QFileInfo(AUpdate->URLFile()).completeBaseName() + u'/';
  };
  for (int i = 0; i < Updates->Count(); ++i) {
    const TGClass_ObjectTypeUpdate* update = Updates->Update(i);
    const QString target = folderOf(update);
    if (QFileInfo(target).exists()) continue;
    const QString url = ObjectTypeServerFileURL(update->URLFile());
    TOnlineObjectTypeCheck::CheckDownloadURL(url);
    QuarloHTTPInstance().DownloadAndUnzip(kMsgInstallObjectType, url, target, true);
  }
  for (int i = 0; i < Updates->Count(); ++i) {
    const TGClass_ObjectTypeUpdate* update = Updates->Update(i);
    const TGClass_ObjectType* sourceType = update->GetSourceObjectType();
    if (!sourceType) continue;
    TStringList found;
    FindFiles(folderOf(update), QLatin1String(ObjectTypeDefinitionsFileName), found, true);
    if (found.Count() == 0) continue;
    InstallObjectTypeIntoSystem(ExtractFilePath(found[0]), sourceType->Descriptor(), false);
  }
  NotifySystemTree(TSystemTreeChange::ObjectTypesInstalled);
}

bool CheckObjectTypeVersions(bool InTask, bool UpdateExisting) {
  TGClass_ObjectTypeUpdates* updates = SystemObjectTypeUpdates();
  if (!updates) return false;
  const TOnlineCheckMode mode = UpdateExisting ? TOnlineCheckMode::Refresh : TOnlineCheckMode::Search;
  // The check hands every change of the list to this thread as a queued call: they are
  // delivered here before it ends, so the list is complete when this returns.
  auto run = [&] {
    TOnlineObjectTypeCheck check(updates, mode, nullptr, ServerBase());
    struct TDeliver {
      ~TDeliver() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
    } deliver;
    check.Run();
  };
  if (!InTask) {
    run();
    return updates->Count() > 0;
  }
  QString token;
  ActionWindowToken(true, token);
  struct TRelease {
    QString& Token;
    ~TRelease() { ActionWindowToken(false, Token); }
  } release{token};
  try {
    run();
  } catch (const EQuarloError&) {
    // In a task a failed download means that nothing was found.
  }
  return updates->Count() > 0;
}
