#pragma once
// The registry of the ground-description standards installed in the system library folder:
// one loaded standard file per layer data structure whose table description marks it as a
// ground description, registered under that structure's descriptor (letter case ignored)
// and kept until the registry is emptied. It also registers the dictionaries the standards
// name with the dictionary registration, and keeps each user's choice of translation style
// in the settings store ("ChildWindows\LOCEDIT", section "UGL_" + descriptor).
//
// A descriptor comes from the table descriptions of databases and object types: it names a
// file only when it is a plain file stem (letters, digits, "_", "$", "%"), and the file is
// looked up inside the folder's listing without regard to case. Any other descriptor loads
// nothing and counts as a missing standard. A standard that cannot be read is not
// registered; why is written to the log category "quarlo.ground.standards".

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include "base/SignRecords.h"
#include "ground/description/TG_UGL_Conf.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"

class TGClass_Dictionary;
class TGClass_ObjectTypeDefinitions;

Q_DECLARE_LOGGING_CATEGORY(lcGroundStandards)

// The message of a standard that is missing or cannot be read (formatted with the file name).
inline constexpr quint16 QX_UGLConfigMissing = 5811;

// One registered standard.
class TUGLFile {
 public:
  TUGLFile() = default;
  TUGLFile(const TUGLFile&) = delete;
  TUGLFile& operator=(const TUGLFile&) = delete;

  QString UGL_Descriptor;
  TQuarloPtr<TGClass_UGL_Conf> UGL_Conf;
};

class TUGLConfigs : public TQuarloObjectCollectionBase<TUGLFile>, public IQuarloGroundDescriptionConfigs {
 public:
  TUGLConfigs() = default;

  // The first entry of that descriptor (letter case ignored); nullptr when none.
  TUGLFile* FindUGLFile(const QString& ADescriptor) const;
  // The entry's standard file, or nullptr; never loads and never reports.
  TGClass_UGL_Conf* FindUGL(const QString& ADescriptor) const;
  // As FindUGL; when nothing is registered, message 5811 with the full file name in the
  // system library folder. Never raises.
  TGClass_UGL_Conf* FindUGLErrorMessage(const QString& ADescriptor) const;
  // Frees and removes the entry of that descriptor, if any.
  void DeleteUGL(const QString& ADescriptor);
  // AFolder + ADescriptor + ".UGL" (AFolder given with its trailing delimiter).
  static QString GetUGLFileName(const QString& AFolder, const QString& ADescriptor);
  // Whether the descriptor may name a standard file: 1 or more letters, digits, "_", "$"
  // or "%".
  static bool IsStandardDescriptor(const QString& ADescriptor);
  // Loads the standard of that descriptor from the folder into a new entry unless it is
  // registered already, the descriptor names no file, or the file is missing. A file that
  // cannot be read leaves no entry; the failure goes to the log.
  void CheckLoadUGL(const QString& AFolder, const QString& ADescriptor) override;
  // Frees every entry.
  void FreeAll() override { TQuarloObjectCollectionBase<TUGLFile>::FreeAll(); }
  // What the object type services ask of a registered standard: its dictionaries and the
  // languages of its standards (each once, in the order of first use), its description-type names with
  // the descriptor, and its removal.
  bool GetDictionaryList(const QString& ADescriptor, QStringList& ADictionaries,
                         QList<qint32>* ALanguages) const override;
  bool GetDescriptionTypeNames(const QString& ADescriptor, QStringList& ANames) const override;
  void DeleteConfig(const QString& ADescriptor) override { DeleteUGL(ADescriptor); }
  bool GetQLQVarNames(const QString& ADescriptor, QStringList& ANames) const override;
  QString GetLayerFieldDictionary(const QString& ADescriptor, const QString& AFieldName) const override;

  // The dictionaries (and their languages) the standard uses; the lists stay as they are
  // when the standard is not registered.
  void GetDictionaryList(const QString& ADescriptor, QStringList& AList, TIntegerList* ALanguages) const;
  // The dictionary the standard assigns to a layer-table field, loaded through the
  // dictionary registration; nullptr when the standard (after message 5811) or the
  // dictionary is missing.
  static TGClass_Dictionary* GetDictionary(const QString& AStandardDescriptor, const QString& AFieldName);
  // Registers the dictionaries of every loaded standard, each removed first so that it is
  // registered once.
  void AddDictionariesToRegistration() const;
  // Removes every registration item that carries a standard descriptor.
  static void RemoveDictionariesFromRegistration();
  // Copies the ".UGL" files directly in ASourceFolder into ADestinationFolder when the
  // target is missing or older. Loads nothing.
  static void UpdateConfigs(const QString& ASourceFolder, const QString& ADestinationFolder);
  void AddSpecialTranslationStyleFields(const QString& ADescriptor, TGClass_FieldDefs& AFieldDefs) const;
  void AddSpecialTranslationStyleFieldNames(const QString& ADescriptor, QStringList& AList) const override;
  // The standard's translation-style choices to and from the settings store; nothing when
  // the descriptor is not registered.
  void SaveUserSettings(const QString& ADescriptor) const;
  void RestoreUserSettings(const QString& ADescriptor) const;
  void RestoreUserSettings() const;

  QList<TUGLFile*> Files() const;
};

// The process's registry: made empty on first use, lives until the process-state reset.
TUGLConfigs& UGLConfigs();
// The core start's step: makes the registry the system's list of ground-description
// configurations (unless another one is set), loads the standards of the definitions'
// ground-description tables from the folder, restores the users' style choices, registers
// the standards' dictionaries and sorts the dictionary registration again.
void LoadGroundDescriptionConfigs(const TGClass_ObjectTypeDefinitions& ADefinitions, const QString& AFolder);
