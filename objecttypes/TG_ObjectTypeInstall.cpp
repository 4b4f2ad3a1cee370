// Installing and removing object types: copying a type with its core structures from other
// definitions, removing it with what only it used, the structure-update test against the
// system definitions, and the catalogue of installable types below a folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <typeinfo>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeInstallFiles.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 kMsgObjectTypes = 1982;

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Returns the list it was given, so a list can be set up right where it is passed as an argument.
// Names added afterwards are kept in order and a repeated one is dropped.
TStringList& SortedUnique(TStringList& l) {
  l.SetSorted(true);
  l.SetDuplicates(dupIgnore);
  return l;
}

// The parts of a folder path, split at "/" and "\" (stored paths may come from Windows
// machines), empty parts dropped, parts trimmed.
QStringList PathParts(const QString& APath) {
  // For example "/data//Wells\North" gives "data", "Wells" and "North"; a path of delimiters alone
  // gives an empty list.
  QStringList parts;
  QString part;
  for (const QChar c : APath) {
    if (IsPathDelimiter(c)) {
      if (!part.trimmed().isEmpty()) parts << part.trimmed();
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part has no delimiter after it when the path does not end in one, so it is added
  // here.
  if (!part.trimmed().isEmpty()) parts << part.trimmed();
  return parts;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The file set of the system library

void CommitSystemLibraryFileSet(const QString& AFolder, const QString& AStagingFolder, const QStringList& ANames) {
  const QString folder = IncludeTrailingPathDelimiter(AFolder);
  const QString staging = IncludeTrailingPathDelimiter(AStagingFolder);
  // One file of the set. The flags backedUp and placed are set only after the rename they stand
  // for has succeeded, so the rollback undoes exactly what was done.
  struct TStep {
    QString target, staged, backup;
    bool hadOld = false, backedUp = false, placed = false;
  };
  QList<TStep> steps;
  // Everything is checked before the first rename: each staged file exists, each target is
  // missing or a plain file.
  for (const QString& name : ANames) {
    TStep s;
    s.target = ResolvePathInside(folder, name);
    s.staged = staging + name;
    s.backup = s.target + QStringLiteral(".BAK");
    const QFileInfo target(s.target);
    if (!QFileInfo(s.staged).isFile()) throw EQuarloError::CreateResFmt(QX_FileDoesNotExist, {s.staged});
    if (target.exists() && !target.isFile()) throw EQuarloError::CreateResFmt(QX_FileCouldNotBeCreated, {s.target});
    if (QFileInfo(s.backup).exists() && !QFileInfo(s.backup).isFile())
      throw EQuarloError::CreateResFmt(QX_FileCouldNotBeCreated, {s.backup});
    // A target that does not exist yet is valid: it gets no backup, and a rollback simply removes
    // the new file.
    s.hadOld = target.exists();
    steps << s;
  }
  auto rollBack = [&]() {
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
      TStep& s = steps[i];
      // The new file has to go first, since QFile::rename does not overwrite an existing file and
      // the backup could not return to its name.
      if (s.placed) QFile::remove(s.target);
      if (s.backedUp) QFile::rename(s.backup, s.target);
    }
  };
  // The previous set becomes the backup, then the new set is renamed into place.
  for (TStep& s : steps) {
    if (!s.hadOld) continue;
    // A backup left by an earlier run would make the rename below fail, because QFile::rename
    // refuses an existing target.
    QFile::remove(s.backup);
    if (!QFile::rename(s.target, s.backup)) {
      rollBack();
      throw EQuarloError::CreateResFmt(QX_FileCouldNotBeCreated, {s.backup});
    }
    s.backedUp = true;
  }
  // Every target name is free by now. If the second of three replaced files fails here, the
  // rollback removes the first new file and renames all three backups back.
  for (TStep& s : steps) {
    if (!QFile::rename(s.staged, s.target)) {
      rollBack();
      throw EQuarloError::CreateResFmt(QX_FileCouldNotBeCreated, {s.target});
    }
    s.placed = true;
  }
}

// ---------------------------------------------------------------------------------------
// Adding and removing object types

void TGClass_ObjectTypeDefinitions::AddObjectTypeDef(const TGClass_ObjectTypeDefinitions& ASource,
                                                     const QString& AObjectTypeDescriptor) {
  // A type already present, or one the source does not know, is passed over silently. Unlike
  // AddObjectType, this copies the core structures whole and replaces none that is already here.
  if (FindObjectType(AObjectTypeDescriptor, false)) return;
  TGClass_ObjectType* source = ASource.FindObjectType(AObjectTypeDescriptor, false);
  if (!source) return;
  DropSharedCopies();
  ObjectTypes()->AddClassCopyToCollection(source);
  for (TGClass_TableStructure* s : ASource.ObjectTypeCoreStructures(AObjectTypeDescriptor, -1))
    JSONExportCoreStructures()->AddClassCopyToCollection(s);
  // Both run last, when the new type and its structures are in place.
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
}

// Copies a type together with its core structures. AUpdateStructures decides whether a structure
// already present under the same descriptor is replaced or kept; ARemoveSystemData leaves the
// plausibilities and calculation formulas out of the copies. A type that is already present is not
// touched at all.
void TGClass_ObjectTypeDefinitions::AddObjectType(const TGClass_ObjectTypeDefinitions& ASource,
                                                  const QString& AObjectTypeDescriptor, bool AUpdateStructures,
                                                  bool ARemoveSystemData) {
  if (FindObjectType(AObjectTypeDescriptor, false)) return;
  TGClass_ObjectType* source = ASource.FindObjectType(AObjectTypeDescriptor, false);
  if (!source) return;
  // A core structure shared with the types present may be replaced.
  DropSharedCopies();
  ObjectTypes()->AddClassCopyToCollection(source);
  for (TGClass_TableStructure* s : ASource.ObjectTypeCoreStructures(AObjectTypeDescriptor, -1)) {
    TGClass_TableStructure* d = FindDefinitionsCoreStructure(s->StructureDescriptor());
    if (d) {
      const TGClass_TableDescription* sd = s->Description();
      const TGClass_TableDescription* dd = d->Description();
      // A main table of type 10 that is already here is not replaced by a source table of type 10
      // that is no main table, even when structures are to be updated.
      if (sd->Tab_Type() == 10 && !sd->IsMainTab() && dd->Tab_Type() == 10 && dd->IsMainTab()) continue;
      if (!AUpdateStructures) continue;
      // The old structure goes before its successor is added, so the descriptor is not held twice.
      // Neither d nor dd may be used after this.
      JSONExportCoreStructures()->FreeCollectionItem(d);
    }
    // Filled part by part instead of with one assignment, so that plausibilities and formulas can
    // be left out.
    TGClass_TableStructure* n = AddCoreTableStructure(s->StructureDescriptor());
    n->Description()->AssignClass(s->Description());
    n->FieldDefs()->AssignClass(s->FieldDefs());
    // This value belongs to the structure itself, so the two assignments above do not carry it
    // over.
    n->PhysicalIndexFieldPRJ_ID = s->PhysicalIndexFieldPRJ_ID;
    if (!ARemoveSystemData) {
      n->Plausibilities()->AssignClass(s->Plausibilities());
      n->CalcFormulas()->AssignClass(s->CalcFormulas());
    }
  }
  // The check and the two calculations run once over the complete set, after the last structure
  // has been added or replaced.
  CheckObjectTypeStructures();
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
}

void TGClass_ObjectTypeDefinitions::RemoveObjectType(const QString& AObjectTypeDescriptor) {
  TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  if (!t) return;
  // Noted before the type is freed, because the structures are found through the type. Descriptors
  // are kept instead of pointers and looked up again before deletion.
  QStringList own;
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1))
    own << s->StructureDescriptor();
  ObjectTypes()->FreeCollectionItem(t);
  // Only the removed type's structures are candidates: a structure of no object type that
  // was there before stays.
  for (const QString& desc : own) {
    bool used = false;
    // The removed type is no longer in the collection, so only the remaining types count as users.
    // A structure shared by two types survives the removal of the first and is freed with the
    // second.
    for (int i = 0; i < ObjectTypes()->Count() && !used; ++i)
      used = FindObjectTypeCoreStructure(ObjectTypes()->ObjectType(i)->Descriptor(), desc) != nullptr;
    if (used) continue;
    if (TGClass_TableStructure* s = FindDefinitionsCoreStructure(desc)) JSONExportCoreStructures()->FreeCollectionItem(s);
  }
}

// Works by difference: the names the type uses are collected while it still exists, the type is
// removed, the names still needed are taken off the lists, and what is left is deleted. The
// registrations and the configurations may be null. Nothing is deleted on disk here;
// ADeleteSyslibFiles only receives the file names for the caller.
void TGClass_ObjectTypeDefinitions::DeleteObjectTypeFromDefinitions(
    const QString& AObjectTypeDescriptor, TGClass_DictionaryRegistration* ADictionaryRegistration,
    TGClass_InputMaskRegistration* AInputMaskRegistration, IQuarloGroundDescriptionConfigs* AUGLConfigs,
    QStringList* ADeleteSyslibFiles) {
  if (!FindObjectType(AObjectTypeDescriptor, false)) return;
  TStringList dictionaries, configs, masks;
  BuildDictionaryList(AObjectTypeDescriptor, false, {}, {}, SortedUnique(dictionaries), &SortedUnique(configs),
                      nullptr, AUGLConfigs);
  if (AInputMaskRegistration)
    CollectObjectTypeMasks(AObjectTypeDescriptor, SortedUnique(masks), AInputMaskRegistration, nullptr);
  // Has to stand between collecting and filtering: earlier, the type's names could not be
  // collected; later, the type itself would still count as needing them.
  RemoveObjectType(AObjectTypeDescriptor);
  RemoveNeededDictionariesFromList(&dictionaries, &configs, AUGLConfigs);
  if (AInputMaskRegistration) RemoveNeededInputMasksFromList(masks, AInputMaskRegistration);
  for (int i = 0; i < dictionaries.Count(); ++i) {
    if (ADictionaryRegistration) ADictionaryRegistration->RemoveRegistrationItemByDescriptor(dictionaries[i]);
    // The file name is noted even when there is no registration to remove the dictionary from.
    if (ADeleteSyslibFiles) *ADeleteSyslibFiles << dictionaries[i] + QStringLiteral(".QSD");
  }
  for (int i = 0; i < configs.Count(); ++i) {
    if (AUGLConfigs) AUGLConfigs->DeleteConfig(configs[i]);
    if (ADeleteSyslibFiles) *ADeleteSyslibFiles << configs[i] + QStringLiteral(".UGL");
  }
  for (int i = 0; i < masks.Count(); ++i) {
    if (AInputMaskRegistration) AInputMaskRegistration->RemoveRegistrationItemByDescriptor(masks[i]);
    if (ADeleteSyslibFiles) *ADeleteSyslibFiles << masks[i] + QStringLiteral(".QBM");
  }
  if (AInputMaskRegistration) {
    TGClass_InputMaskLists* lists = AInputMaskRegistration->MaskLists();
    // Runs backwards, because freeing an entry moves the later ones down by one.
    for (int i = lists->Count() - 1; i >= 0; --i) {
      auto* list = static_cast<TGClass_InputMaskList*>(lists->CollectionItemClass(i));
      const QString key = list->Descriptor();
      // A mask list is keyed by an object type or by a core structure and is freed when neither
      // exists any more. The loop covers all lists, not just those of the removed type.
      if (!FindObjectType(key, false) && !FindDefinitionsCoreStructure(key)) lists->AtFree(i);
    }
  }
}

// The type is removed in memory first, because the saves below write what the definitions and
// registrations then hold. The library files of the type go last, after the new set is in place,
// so a failed commit leaves them on disk.
void TGClass_ObjectTypeDefinitions::DeleteObjectTypeFromConfiguration(const QString& AObjectTypeDescriptor,
                                                                      bool ADeleteSyslibFiles) {
  const QString folder = SystemLibraryFolder();
  if (folder.isEmpty()) throw EQuarloError::CreateResFmt(QX_FolderDoesNotExist, {folder});
  TGClass_DictionaryRegistration* dictionaries = DictionaryRegistrationRoot();
  TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration();
  QStringList files;
  DeleteObjectTypeFromDefinitions(AObjectTypeDescriptor, dictionaries, masks, SystemGroundDescriptionConfigs(),
                                  &files);
  // The three files are written beside each other first and renamed into place together.
  QTemporaryDir staging(folder + QStringLiteral(".install-XXXXXX"));
  // The temporary folder deletes itself when the method ends, also through an exception, so a
  // failed save leaves the files of the library folder as they were.
  if (!staging.isValid()) throw EQuarloError::CreateRes(QX_NoTempFile);
  const QString stage = IncludeTrailingPathDelimiter(staging.path());
  // Names are added only for files that are really saved, since the commit raises an error for a
  // name without a staged file.
  QStringList names{QLatin1String(ObjectTypeDefinitionsFileName)};
  SaveUpdates(stage);
  if (dictionaries) {
    dictionaries->SaveDictionaryRegistration(stage);
    names << QStringLiteral("DICREG.SYS");
  }
  if (masks) {
    masks->SaveInputMaskRegistration(stage);
    names << QStringLiteral("MSKREG.SYS");
  }
  CommitSystemLibraryFileSet(folder, stage, names);
  if (!ADeleteSyslibFiles) return;
  for (const QString& name : files) {
    // A collected name comes from stored descriptors: only a plain file name inside the
    // folder is deleted; anything else, and a file that cannot be deleted, is passed over.
    if (!IsPlainFileStem(name)) continue;
    try {
      const QString path = ObjectTypeFileInFolder(folder, name, QString());
      if (QFileInfo(path).isFile()) QFile::remove(path);
    } catch (const EQuarloError&) {
    }
  }
}

// True when the system definitions already have the type or when the installed handler agrees to
// install it. Without a dialog service or a handler the answer is false.
bool TGClass_ObjectTypeDefinitions::CheckInstallObjectType(const QString& AObjectTypeDescriptor) const {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (system && system->FindObjectType(AObjectTypeDescriptor, false)) return true;
  // Dialogs are suppressed while no dialog service is installed (the no-dialog service
  // answers): nobody is asked, the type is not installed.
  const IQuarloDialogs& dialogs = QuarloDialogs();
  // Applied to a reference, typeid gives the class of the actual object, so this matches
  // TNoDialogs itself but not a class derived from it.
  if (typeid(dialogs) == typeid(TNoDialogs)) return false;
  const TUIOnInstallObjectType& handler = QuarloUIBridge().UIOnInstallObjectType();
  if (!handler) return false;
  const TGClass_ObjectType* own = FindObjectType(AObjectTypeDescriptor, false);
  // The question marks stand in for the display name when these definitions do not know the type.
  return handler(AObjectTypeDescriptor, own ? own->GetDisplayNameCLDefault() : QStringLiteral("???"));
}

// Compares from the system's side: a structure or field missing here, or one that differs, asks
// for an update, while structures and fields that exist only here are ignored.
bool TGClass_ObjectTypeDefinitions::ObjectType_StructureNeedsUpdate(const QString& AObjectTypeDescriptor) const {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  const TGClass_ObjectType* own = FindObjectType(AObjectTypeDescriptor, false);
  const TGClass_ObjectType* sys = system ? system->FindObjectType(AObjectTypeDescriptor, false) : nullptr;
  // The version is the gate. With an equal or higher version here the answer is false, and the
  // structures are not compared, even if they differ.
  if (!own || !sys || !own->VersionIsLower(sys->GetVersionStr())) return false;
  for (const TGClass_TableStructure* c : system->ObjectTypeCoreStructures(AObjectTypeDescriptor, -1)) {
    const TGClass_TableStructure* here = FindDefinitionsCoreStructure(c->StructureDescriptor());
    if (!here || here->Description()->Tab_Opt() != c->Description()->Tab_Opt()) return true;
    for (int i = 0; i < c->FieldDefs()->Count(); ++i) {
      TGClass_FieldDef* f = c->FieldDefs()->Field(i);
      // Fields are matched by name, not by their position in the list.
      TGClass_FieldDef* h = here->FieldDefs()->FindFieldDef(f->Field_Name());
      // Compared in both directions, so a difference that only one side reports counts as well.
      if (!h || !f->Compare_ClassIdenticalWith(h) || !h->Compare_ClassIdenticalWith(f)) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// The catalogue of installable object types

void TGClass_ObjectTypeDefinitions::BuildObjectTypesTV(const QString& ASourceDir, TGClass_QuarloTree& AQuarloTree,
                                                       TObjectTypeEntries& AFoundedLTPs,
                                                       const QString& ASelectLTPDesc, quint32 AType) const {
  // The tree's leaves are given pointers to the entries of this list, so it has to stay unchanged
  // for as long as the tree uses them.
  AFoundedLTPs.Clear();
  QStringList selection;
  // The selection is read only with otcat_Preselect. Spaces and empty items are dropped: "A1,
  // B2,," gives "A1" and "B2".
  if ((AType & otcat_Preselect) && !ASelectLTPDesc.isEmpty())
    for (const QString& p : ASelectLTPDesc.split(u',')) {
      const QString item = p.trimmed();
      if (!item.isEmpty()) selection << item;
    }
  TStringList files;
  FindFiles(ASourceDir, QLatin1String(ObjectTypeDefinitionsFileName), files, true);
  // When nothing is found the tree is left without even a root node.
  if (files.Count() == 0) return;
  TGClass_QuarloTreeNode* root = AQuarloTree.AddNameNode(nullptr, ResStr(kMsgObjectTypes), 170, nullptr);
  const QString syslib = ExcludeTrailingPathDelimiter(SystemLibraryFolder());
  const QStringList sourceParts = PathParts(ExtractFilePath(IncludeTrailingPathDelimiter(ASourceDir)));
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  for (int f = 0; f < files.Count(); ++f) {
    const QString file = files[f];
    if (!QFileInfo(file).isFile()) continue;
    const QString folder = ExtractFilePath(file);
    // Both paths are compared without a trailing delimiter and without regard to case, so
    // different spellings of the library folder still match.
    if (!(AType & otcat_IncludeSystemLibrary) && !syslib.isEmpty() &&
        SameText(ExcludeTrailingPathDelimiter(folder), syslib))
      continue;
    // Tests the whole path, so the word in a folder name excludes every definitions file below
    // that folder. Install mode does not apply this test.
    if (!(AType & otcat_InstallMode) && file.toUpper().contains(QStringLiteral("DISCONTINUED"))) continue;
    // Each file is loaded into definitions of its own, so a type found in two folders can appear
    // twice, once under each folder.
    auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    defs->LoadQuarloClassFromFile(file, true);
    TStringList names;
    defs->GetObjectTypeNames(names, -1, -1, true);
    names.Sort();
    QList<TObjectTypeEntry*> added;
    for (int i = 0; i < names.Count(); ++i) {
      const auto* t = static_cast<const TGClass_ObjectType*>(names.Objects(i));
      const QString desc = t->Descriptor();
      const bool selected = selection.contains(desc, Qt::CaseInsensitive);
      // otcat_OnlySelected has an effect only together with otcat_Preselect. With an empty
      // selection the two flags leave nothing to show.
      if ((AType & otcat_Preselect) && (AType & otcat_OnlySelected) && !selected) continue;
      if ((AType & otcat_InstallMode) && system && !defs->ObjectType_ShowInstall(desc, *system)) continue;
      TObjectTypeEntry* e = AFoundedLTPs.Add();
      e->SourceDir = folder;
      const QString line = names[i];
      // Cuts off the descriptor in brackets. The last bracket counts, so "Well [old] [WL]" becomes
      // "Well [old]"; a line without one is taken whole.
      const qsizetype bracket = line.lastIndexOf(QStringLiteral(" ["));
      e->LTPName = (bracket >= 0 ? line.left(bracket) : line).trimmed();
      e->LTPDesc = desc;
      e->LinkInfo = defs->OBJECTTYPE_LinkInfo(desc);
      e->VersionStr = defs->OBJECTTYPE_VersionStr(desc);
      e->Enabled = !(AType & otcat_AllDisabled);
      // Install mode can only narrow this: an entry disabled by otcat_AllDisabled is not asked
      // about and stays disabled.
      if (e->Enabled && (AType & otcat_InstallMode) && system) e->Enabled = defs->ObjectType_CanInstall(desc, *system);
      // A disabled entry is not checked, even if it is in the selection.
      e->Checked = e->Enabled && (AType & otcat_Preselect) && selected;
      added << e;
    }
    // A file that contributes no entry gets no folder nodes, so the tree has no empty branches
    // from it.
    if (added.isEmpty()) continue;
    QStringList parts = PathParts(folder);
    // Drops as many leading parts as the source folder has: with source "/lib/types", the folder
    // "/lib/types/Wells/North" gives "Wells" and "North". A file directly in the source folder
    // would have none left, so the folder's own name "types" is used.
    if (parts.size() > sourceParts.size())
      parts = parts.mid(sourceParts.size());
    else
      parts = parts.isEmpty() ? QStringList() : QStringList{parts.last()};
    TGClass_QuarloTreeNode* node = root;
    int at = 0;
    // Follows the nodes that already exist as far as they match, and the next loop adds the rest.
    // After "Wells/North", the path "Wells/South" reuses "Wells" and adds only "South".
    for (; at < parts.size(); ++at) {
      TGClass_QuarloTreeNode* next = nullptr;
      for (int c = 0; c < node->Items()->Count() && !next; ++c)
        if (SameText(node->Items()->Node(c)->Text(), parts[at])) next = node->Items()->Node(c);
      if (!next) break;
      node = next;
    }
    for (; at < parts.size(); ++at) {
      node = AQuarloTree.AddNameNode(node, parts[at], 129, nullptr);
      SetCatalogueNodeState(node, 2);
    }
    for (TObjectTypeEntry* e : added) {
      TGClass_QuarloTreeNode* n =
          AQuarloTree.AddNameNode(node, e->LTPName + QStringLiteral(" [") + e->LTPDesc + u']', 171, e);
      SetCatalogueNodeState(n, !e->Enabled ? 4 : e->Checked ? 1 : 2);
    }
  }
}

// The check state of a catalogue node (1 checked, 2 unchecked, 4 disabled) is kept as its
// attribute "StateIndex", which the tree views read.
void SetCatalogueNodeState(TGClass_QuarloTreeNode* ANode, qint32 AState) {
  // Has to come first, because the next line uses Attributes without a null test; the reading
  // function below makes that test itself.
  ANode->AttributesNeeded();
  ANode->Attributes->SetValues(QStringLiteral("StateIndex"), QString::number(AState));
}

qint32 CatalogueNodeState(const TGClass_QuarloTreeNode* ANode) {
  // Also 0 when the attribute is missing or holds no number, because toInt returns 0 for such
  // text.
  return ANode->Attributes ? ANode->Attributes->Values(QStringLiteral("StateIndex")).toInt() : 0;
}
