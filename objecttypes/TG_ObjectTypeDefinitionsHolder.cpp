/*
 * Loads and saves the set of system files in one folder as a unit and supplies labels and image
 * indexes for comparing table structures. A load fills the object type definitions first, then the
 * input masks, the measurement description and the dictionaries. A save turns these parts into
 * bytes in memory, writes them under temporary names and lets ReplaceAll swap them in. The
 * measurement description is reached only through an interface whose factory is shared by the
 * whole process, so it must be installed before a holder's InitRuntime runs.
 */
#include "objecttypes/TG_ObjectTypeDefinitionsHolder.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.RegisteredChild.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"

namespace {
constexpr quint16 QX_ObjectTypeDefinitions = 5518;
constexpr quint16 QX_Tables = 1946;
constexpr quint16 QX_FileNotCreated = 1709;  // "The file %s could not be created."
constexpr const char* kDefinitionsFile = "LTPDEF.SYS";
constexpr const char* kMaskRegistrationFile = "MSKREG.SYS";
constexpr const char* kDictionaryRegistrationFile = "DICREG.SYS";
// The new files of a save and the old files kept until the save is complete.
const QString kNewSuffix = QStringLiteral(".saving~");
// Both suffixes go after the complete name, as in "LTPDEF.SYS.previous~", so every helper file
// lies in its target's folder. Hard links and renames need that, because neither works across file
// systems.
const QString kOldSuffix = QStringLiteral(".previous~");

// The function-local static is built on first use, so the factory can be set or reset from other
// static initialisers whatever order they run in.
TMeasurementDescriptionFolderFactory& Factory() {
  static TMeasurementDescriptionFolderFactory factory;
  return factory;
}
// Runs during static initialisation; the registered reset empties the factory, after which newly
// initialised holders have no measurement description.
const bool kReset = RegisterProcessStateReset("MeasurementDescriptionFolder", [] { Factory() = nullptr; });

// An empty folder stays empty, so a file name appended to it is relative to the working directory.
QString FolderWithDelimiter(const QString& AFolderName) {
  if (AFolderName.isEmpty()) return AFolderName;
  return IncludeTrailingPathDelimiter(AFolderName);
}

// The POSIX calls below take bytes; this is the encoding QFile itself uses for names, so both
// address the same file.
QByteArray Local8(const QString& APath) { return QFile::encodeName(APath); }

// Puts every new file in place of its target, or none: the old target is kept under a
// second name until all new files are in place, and put back when one of them fails.
void ReplaceAll(const QList<std::pair<QString, QString>>& ANewAndTarget) {
  QList<std::pair<QString, bool>> done;  // target, whether an old file was kept
  // Undoes the finished replacements, last one first. Where an old file was kept, renaming it back
  // overwrites the new one; where there was none, the new file is deleted, so the name is absent
  // again.
  const auto rollBack = [&done] {
    for (auto it = done.crbegin(); it != done.crend(); ++it) {
      if (it->second)
        std::rename(Local8(it->first + kOldSuffix).constData(), Local8(it->first).constData());
      else
        QFile::remove(it->first);
    }
  };
  for (const auto& [newFile, target] : ANewAndTarget) {
    const bool hadOld = QFileInfo::exists(target);
    if (hadOld) {
      // A kept file left behind by an earlier run would make link fail, since link never
      // overwrites an existing name.
      QFile::remove(target + kOldSuffix);
      // A hard link gives the old content a second name while the target keeps its own, so the
      // target name never disappears before the rename puts the new file over it. If linking
      // fails, this target is still unchanged and only the earlier ones need rolling back.
      if (::link(Local8(target).constData(), Local8(target + kOldSuffix).constData()) != 0) {
        rollBack();
        throw EQuarloError::CreateResFmt(QX_FileNotCreated, {target});
      }
    }
    if (std::rename(Local8(newFile).constData(), Local8(target).constData()) != 0) {
      // This target is not in the done list yet and still holds its old content, so only its
      // second name has to go. With three files and a failure on the third, the third loses its
      // extra name here, then the second and the first are put back.
      if (hadOld) QFile::remove(target + kOldSuffix);
      rollBack();
      throw EQuarloError::CreateResFmt(QX_FileNotCreated, {target});
    }
    done.append({target, hadOld});
  }
  // From here on nothing is rolled back, so the old contents can go. A removal that fails raises
  // nothing; the next replacement of that target clears the leftover first.
  for (const auto& [target, hadOld] : done)
    if (hadOld) QFile::remove(target + kOldSuffix);
}
}  // namespace

// Affects only holders whose InitRuntime runs afterwards; existing ones keep the object they
// already created. An empty function uninstalls the factory.
void SetMeasurementDescriptionFolderFactory(TMeasurementDescriptionFolderFactory AFactory) {
  Factory() = std::move(AFactory);
}

// ---------------------------------------------------------------------------------------
// Holder

void TGClass_ObjectTypeDefinitionsHolder::InitProperties() {
  TG_Quarlo::InitProperties();
  const TQuarloPropertyDecls& rows = QuarloDeclaredProperties();
  // The declared rows hold children 1, 3 and 4, so the first row is initialised alone, child 2 is
  // slotted in through the class registry, and the remaining two rows follow. Adding or reordering
  // a declared child means adjusting these offsets and counts.
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows, 1});  // 1
  InitRegisteredQuarloClass(*this, MeasurementDescriptionClassID, 2);
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows + 1, 2});  // 3 and 4
}

IQuarloMeasurementDescriptionFolder* TGClass_ObjectTypeDefinitionsHolder::GetMeasurementDescription() const {
  // Child 2 is handed over again on every access, so the folder object works on the child the
  // holder has at that moment.
  if (FMeasurementDescription) FMeasurementDescription->UseDescription(GetChildObject(2));
  return FMeasurementDescription.get();
}

void TGClass_ObjectTypeDefinitionsHolder::InitRuntime() {
  TG_Quarlo::InitRuntime();
  if (Factory()) FMeasurementDescription = Factory()();
}

void TGClass_ObjectTypeDefinitionsHolder::FreeRuntime() {
  FMeasurementDescription.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_ObjectTypeDefinitionsHolder::GetUserClassName() { return ResStr(QX_ObjectTypeDefinitions); }

// Lists only the three fixed names; the files that the measurement description contributes to a
// save are not among them.
QStringList TGClass_ObjectTypeDefinitionsHolder::SetFileNames() {
  return {QString::fromLatin1(kDefinitionsFile), QString::fromLatin1(kMaskRegistrationFile),
          QString::fromLatin1(kDictionaryRegistrationFile)};
}

void TGClass_ObjectTypeDefinitionsHolder::LoadStructures(const QString& AFolderName) {
  const QString folder = FolderWithDelimiter(AFolderName);
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  definitions->LoadQuarloClassFromFile(folder + QLatin1String(kDefinitionsFile), true);
  definitions->CheckObjectTypeStructures();
  definitions->InitalizeInputCategories();
  // The data-sequence types of the set's own folder; dynamic units stay as they are.
  definitions->LoadDataSequenceTypes(folder);
  TGClass_InputMaskRegistration* masks = InputMaskRegistration();
  // Set before the load, so the registration already knows its folder while its file is being
  // read.
  masks->MaskFolder = folder;
  masks->LoadQuarloClassFromFile(folder + QLatin1String(kMaskRegistrationFile), true);
  if (IQuarloMeasurementDescriptionFolder* description = GetMeasurementDescription()) {
    description->LoadFromFolder(folder);
    description->FixInvalidFieldDefGroups();
  }
  TGClass_DictionaryRegistration* dictionaries = DictionaryRegistration();
  dictionaries->LoadQuarloClassFromFile(folder + QLatin1String(kDictionaryRegistrationFile), true);
  dictionaries->AddRuntimeDictionaries();
}

void TGClass_ObjectTypeDefinitionsHolder::SaveStructures(const QString& AFolderName) {
  const QString folder = FolderWithDelimiter(AFolderName);
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  // A faulty structure raises before anything is written.
  definitions->CheckObjectTypeStructures();

  // Every file's bytes first: a part that cannot be stored stops the save before the
  // folder is touched.
  QList<std::pair<QString, QByteArray>> files;
  files.append({QString::fromLatin1(kDefinitionsFile), definitions->SaveQuarloClassToBytes()});
  for (TGClass_ObjectType* type : ItemsOf<TGClass_ObjectType>(definitions->GetObjectTypes()))
    if (type->ObjectTypeVars()) type->ObjectTypeVars()->DeleteRuntimeObjectTypeVars();
  files.append({QString::fromLatin1(kMaskRegistrationFile), InputMaskRegistration()->SaveQuarloClassToBytes()});
  TGClass_DictionaryRegistration* dictionaries = DictionaryRegistration();
  // Runtime dictionaries are taken out while the bytes are produced, so they do not end up in the
  // file, and are added back straight afterwards for continued use.
  dictionaries->RemoveRuntimeDictionaries();
  files.append({QString::fromLatin1(kDictionaryRegistrationFile), dictionaries->SaveQuarloClassToBytes()});
  dictionaries->AddRuntimeDictionaries();
  if (IQuarloMeasurementDescriptionFolder* description = GetMeasurementDescription()) {
    for (auto& [name, bytes] : description->FolderFiles()) {
      // The description names files inside the folder only.
      if (!IsPlainFileStem(name)) throw EQuarloError::CreateResFmt(QX_FileNotCreated, {folder + name});
      files.append({name, bytes});
    }
  }

  // The new files beside the old ones, each through the checked writer.
  QList<std::pair<QString, QString>> placed;
  try {
    for (const auto& [name, bytes] : files) {
      const QString target = folder + name;
      WriteWholeFile(target + kNewSuffix, bytes);
      placed.append({target + kNewSuffix, target});
    }
    ReplaceAll(placed);
  } catch (...) {
    // New files that were already renamed no longer exist under this name, and removing a missing
    // file does nothing, so the whole list can be passed through.
    for (const auto& [newFile, target] : placed) QFile::remove(newFile);
    throw;
  }
  // Reached only once the complete set is in place; a failed save leaves by the exception above.
  InputMaskRegistration()->SaveRegistration();
}

QString TGClass_ObjectTypeDefinitionsHolder::GetObjectTypeDescriptor() const {
  const TGClass_ObjectTypes* types = ObjectTypeDefinitions() ? ObjectTypeDefinitions()->GetObjectTypes() : nullptr;
  const TGClass_ObjectType* first = types ? types->ObjectType(0) : nullptr;
  return first ? first->Descriptor() : QString();
}

void TGClass_ObjectTypeDefinitionsHolder::RemoveSysDTFromObjectTypes(const QString& ADataTypeDesc) {
  const TGClass_ObjectTypes* types = ObjectTypeDefinitions() ? ObjectTypeDefinitions()->GetObjectTypes() : nullptr;
  if (!types) return;
  for (TGClass_ObjectType* type : ItemsOf<TGClass_ObjectType>(types)) {
    TGClass_StringList* list = type->SystemDataTypes();
    if (!list) continue;
    // Each object type's list is handled by itself, so one call can take an entry out of several
    // types.
    list->DeleteString(ADataTypeDesc, true);  // the first occurrence only
  }
}

void TGClass_ObjectTypeDefinitionsHolder::TreeViewUI_CreateChildNodes() {
  // Accepts a null owner, and skips items that are not TG_Quarlo objects.
  const auto addItems = [this](TG_Quarlo* owner) {
    if (!owner) return;
    for (TG_Object* item : owner->Items())
      if (TG_Quarlo* q = item->AsQuarlo()) TreeViewUI_AddChildNode(q, nullptr);
  };
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  addItems(definitions->GetObjectTypes());
  addItems(definitions->GetJSONExportCoreStructures());
  if (IQuarloMeasurementDescriptionFolder* description = GetMeasurementDescription())
    for (TG_Quarlo* q : description->TreeNodeObjects()) TreeViewUI_AddChildNode(q, nullptr);
  addItems(InputMaskRegistration()->RegistrationItems());
  addItems(DictionaryRegistration()->GetRegistrationItems());
}

// ---------------------------------------------------------------------------------------
// Comparison classes

qint32 TGClass_Compare_TableStructure::ImageIndexFor(qint32 ATabType, const QString& ADescriptor) {
  // The table type decides first; the descriptor counts only for types without a case. Type 16
  // gives 34 whatever the descriptor, while type 17 with "filreg" falls through, is upper-cased to
  // "FILREG" and also gives 34. With an unlisted descriptor it gives 132.
  switch (ATabType) {
    case 1: case 16: case 18: return 34;
    case 2: case 19: return 23;
    case 3: case 4: case 5: case 6: case 7: case 15: case 26: case 27: case 28: case 29: case 30: case 32: return 83;
    case 8: case 31: return 41;
    case 9: return 77;
    case 10: return 8;
    case 11: return 9;
    case 12: case 13: case 14: return 112;
    case 22: return 43;
    case 23: return 44;
    case 33: return 157;
    case 34: return 150;
    case 36: return 111;
    default: break;
  }
  const QString d = ADescriptor.toUpper();
  static const QStringList kRegisters{QStringLiteral("LOCREG"), QStringLiteral("FILREG"), QStringLiteral("PRBREG")};
  static const QStringList kQueries{QStringLiteral("QLQLAYER"), QStringLiteral("QLQEXEC"), QStringLiteral("QLQDESC")};
  static const QStringList kDocuments{QStringLiteral("ADCALIAS"), QStringLiteral("ADCDATA"), QStringLiteral("ADCDESC"),
                                      QStringLiteral("ADCLINK"), QStringLiteral("ADCSTRUC")};
  if (kRegisters.contains(d)) return 34;
  if (kQueries.contains(d)) return 23;
  if (kDocuments.contains(d)) return 157;
  return 132;
}

bool TGClass_Compare_TableStructure::CollectionCompareItemID(QString& ID) {
  // Without a table description the ID is empty but still reported as valid, so all such items
  // share one ID.
  ID = TableDescription() ? TableDescription()->Tab_Desc() : QString();
  return true;
}

QString TGClass_Compare_TableStructure::GetUserClassName() {
  return TableDescription() ? TableDescription()->DisplayNameCLDefault() : QString();
}

qint32 TGClass_Compare_TableStructure::GetImageIndex() {
  const TGClass_TableDescription* d = TableDescription();
  // A missing description gets the same image as an unrecognised table.
  return d ? ImageIndexFor(d->Tab_Type(), d->Tab_Desc()) : 132;
}

QString TGClass_Compare_TableStructures::GetUserClassName() { return ResStr(QX_Tables); }

void TGClass_Compare_TableStructures::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base fills the options first, so the four assignments below have the last word.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = tcfb_allbuttons;
  CollectionOptions.CollectionClass = TGClass_Compare_TableStructure::StaticClass();
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}
