#pragma once
// One complete set of the system files that describe object types, loaded from and saved
// to one folder: the object type definitions ("LTPDEF.SYS"), the measurement description,
// the input mask registration ("MSKREG.SYS") and the dictionary registration ("DICREG.SYS");
// and the classes in which an object type and its table structures are laid out for a
// side-by-side comparison.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_TableDescription.h"

// What the definitions holder needs of the measurement description, which lies above the
// object types. The measurement description implements it and installs its factory with
// SetMeasurementDescriptionFolderFactory; until one is installed a holder has none and its
// load and save skip that step.
class IQuarloMeasurementDescriptionFolder {
 public:
  virtual ~IQuarloMeasurementDescriptionFolder() = default;
  // Reads the description's files of AFolder (which ends with a path delimiter).
  virtual void LoadFromFolder(const QString& AFolder) = 0;
  // Repairs invalid field-definition groups of its data types.
  virtual void FixInvalidFieldDefGroups() = 0;
  // The files the description keeps in a folder: each name (inside the folder) with its
  // bytes. Raises EQuarloError when it cannot produce them; writes nothing itself.
  virtual QList<std::pair<QString, QByteArray>> FolderFiles() = 0;
  // The objects the class-editor node lists: its investigation types, then its data types.
  virtual QList<TG_Quarlo*> TreeNodeObjects() = 0;
  // The holder's own description (its child 2), which the folder reads and writes from now
  // on; nullptr (no such child): a description of the folder's own.
  virtual void UseDescription(TG_Quarlo* ADescription) { Q_UNUSED(ADescription); }
};
using TMeasurementDescriptionFolderFactory = std::function<std::unique_ptr<IQuarloMeasurementDescriptionFolder>()>;
void SetMeasurementDescriptionFolderFactory(TMeasurementDescriptionFolderFactory AFactory);

// The one operation of its own a holder of definitions offers to its children.
class IQuarloObjectTypeDefinitionsHolder {
 public:
  static constexpr const char* IID = "{6B1D0A57-92C4-4E8B-B3F1-0D5A7C2E9F46}";
  virtual ~IQuarloObjectTypeDefinitionsHolder() = default;
  virtual void RemoveSysDTFromObjectTypes(const QString& ADataTypeDesc) = 0;
};

class TGClass_ObjectTypeDefinitionsHolder : public TG_Quarlo, public IQuarloObjectTypeDefinitionsHolder {
  QUARLO_CLASS(TGClass_ObjectTypeDefinitionsHolder, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, ObjectTypeDefinitions, TGClass_ObjectTypeDefinitions),
                        (Child, 3, InputMaskRegistration, TGClass_InputMaskRegistration),
                        (Child, 4, DictionaryRegistration, TGClass_DictionaryRegistration))
 public:
  static constexpr quint16 ClassID = 1256;
  // The class of child 2, the measurement description (a class above the object types,
  // declared through the class registry).
  static constexpr quint16 MeasurementDescriptionClassID = 582;

  // Children 1 to 4 in stored order.
  void InitProperties() override;

  TGClass_ObjectTypeDefinitions* GetObjectTypeDefinitions() const { return ObjectTypeDefinitions(); }
  TGClass_InputMaskRegistration* GetInputMaskRegistration() const { return InputMaskRegistration(); }
  TGClass_DictionaryRegistration* GetDictionaryRegistration() const { return DictionaryRegistration(); }
  // The folder access to the measurement description, child 2 (nullptr without an
  // installed factory).
  IQuarloMeasurementDescriptionFolder* GetMeasurementDescription() const;

  // Reads the four parts of the folder in order; the first failing step raises, and what
  // was loaded before stays.
  void LoadStructures(const QString& AFolderName);
  // Checks the structures, then writes the four parts through new files beside the old
  // ones that replace them only when every one was written; a failure leaves the old set
  // (and no new file) in the folder.
  void SaveStructures(const QString& AFolderName);
  // The file names of the set, in the order they are written.
  static QStringList SetFileNames();

  QString GetObjectTypeDescriptor() const;
  void RemoveSysDTFromObjectTypes(const QString& ADataTypeDesc) override;

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 462; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_ObjectTypeDefinitionsHolder() = default;

 private:
  std::unique_ptr<IQuarloMeasurementDescriptionFolder> FMeasurementDescription;
};

// ---------------------------------------------------------------------------------------
// Comparison classes

class TGClass_Compare_TableStructure : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Compare_TableStructure, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, TableDescription, TGClass_TableDescription),
                    (Child, 2, FieldDefs, TGClass_FieldDefs, 1),
                    (Child, 3, Plausibilities, TGClass_Plausibilities, 2),
                    (Child, 4, CalcFormulas, TGClass_CalcFormulas, 3),
                    (Child, 5, FieldDependencyDefs, TGClass_FieldDependencyDefs, 4),
                    (Child, 6, CodeScanConfig, TGClass_CodeScanConfig, 5),
                    (Child, 7, InputMaskRegistrationItems, TGClass_InputMaskRegistrationItems, 6))
 public:
  static constexpr quint16 ClassID = 1533;
  // The image of a compared table by its table type (and, for other types, descriptor).
  static qint32 ImageIndexFor(qint32 ATabType, const QString& ADescriptor);

  bool CollectionCompareItemID(QString& ID) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;

 protected:
  TGClass_Compare_TableStructure() = default;
};

class TGClass_Compare_TableStructures : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Compare_TableStructures, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Compare_TableStructure, tcfb_allbuttons))
 public:
  static constexpr quint16 ClassID = 1534;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 461; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_Compare_TableStructures() = default;
};

class TGClass_Compare_ObjectType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Compare_ObjectType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (Child, 2, DisplayName, TGClass_LocalizeStrings, 1),
                    (Child, 3, Compare_TableStructures, TGClass_Compare_TableStructures, 2),
                    (Child, 4, ObjectTypeVars, TGClass_ObjectTypeVars, 3),
                    (Child, 5, ObjectTypeInputCategories, TGClass_ObjectTypeInputCategories, 4),
                    (Child, 6, ObjectTypeVersionOptionSets, TGClass_ObjectTypeVersionOptionSets, 5),
                    (Child, 7, LinkedObjectTypes, TGClass_Strings, 6),
                    (Child, 8, InputMaskRegistrationItems, TGClass_InputMaskRegistrationItems, 7),
                    (Child, 10, LinkInfo_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 1532;
  bool CollectionCompareItemID(QString& ID) override {
    ID = Descriptor();
    return true;
  }
  QString GetUserClassName() override { return Descriptor(); }
  qint32 GetImageIndex() override { return 171; }
  bool GetDisplayCompareFrame() override { return false; }

 protected:
  TGClass_Compare_ObjectType() = default;
};
