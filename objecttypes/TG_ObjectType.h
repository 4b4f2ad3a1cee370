#pragma once
// One object type: the schema of one kind of location, with its key, display names, option
// bits, the names of its core table structures, its variables, input categories,
// dictionaries, linked object types and version history; and the collection of object types.

#include <QString>
#include <memory>

#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "tables/TG_FieldValidate.h"
#include "tables/TG_TableStructure.h"

class TStringList;
class TGClass_ObjectTypeDefinitions;

inline constexpr qint32 QuarloClassID_ObjectTypeDefinitionsHolder = 1256;
inline constexpr qint32 QuarloClassID_ObjectTypeDefinitions = 951;

enum TGWaterCalculation : quint8 {
  GWaterCalculation_None = 0,
  GWaterCalculation_GWTYPE = 1,
  GWaterCalculation_DrillWaterlevels = 2,
  GWaterCalculation_GW = 3,
  GWaterCalculation_OENORM = 4,
};

class TObjectTypeGWaterCalculation {
 public:
  TObjectTypeGWaterCalculation(const QString& ATableDesciptor, TGWaterCalculation AType)
      : TableDesciptor(ATableDesciptor), CalculationType(AType) {}
  QString TableDesciptor;
  TGWaterCalculation CalculationType = GWaterCalculation_None;
};

class TObjectTypeGWaterCalculations : public TQuarloObjectCollectionBase<TObjectTypeGWaterCalculation> {
 public:
  TObjectTypeGWaterCalculation* FindCalculation(const QString& ATableDesciptor) const;
  // The table of the only calculation; empty unless there is exactly one.
  QString GetGWSingleTableDesc() const;
};

class TGClass_ObjectType : public TG_Quarlo, public IQuarloObjectType {
  QUARLO_CLASS(TGClass_ObjectType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, DisplayNamePlain),
                    (Word32, 3, Options),
                    (Child, 4, CoreTableNames, TGClass_StringList),
                    (Child, 5, ObjectTypeVars, TGClass_ObjectTypeVars),
                    (Child, 6, DisplayName_LocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 8, InputCategories, TGClass_ObjectTypeInputCategories),
                    (Child, 9, ObjectTypeDictionaries, TGClass_StringList),
                    (Child, 10, LinkedObjectTypes, TGClass_StringList),
                    (Child, 12, ObjectTypeVersionOptionSets, TGClass_ObjectTypeVersionOptionSets),
                    (Bool, 13, CanInstall, false),
                    (String, 14, LinkInfoPlain),
                    (Child, 15, SystemDataTypes, TGClass_StringList),
                    (Child, 16, TRCList, TGClass_IDList),
                    (Child, 17, LinkInfo_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 818;

  // IQuarloObjectType: the descriptor.
  QString GetObjectTypeCode() const override { return Descriptor(); }

  bool GetOption(int ABit) const { return (Options() >> ABit) & 1u; }
  void SetOption(int ABit, bool AOn) { SetOptions(AOn ? (Options() | (1u << ABit)) : (Options() & ~(1u << ABit))); }
  bool GetCanCreate() const { return GetOption(2); }
  void SetCanCreate(bool V) { SetOption(2, V); }
  bool GetCanCreateMesProgramms() const { return GetOption(4); }
  void SetCanCreateMesProgramms(bool V) { SetOption(4, V); }
  bool GetIsGraphicAttribute() const { return GetOption(5); }
  bool GetHasDynamicUnits() const { return GetOption(6); }
  bool GetIsDocumentDescription() const { return GetOption(7); }
  bool GetAllowOnMobileDevices() const { return GetOption(8); }
  bool GetAllowCreateObject() const { return !GetIsGraphicAttribute() && !GetIsDocumentDescription(); }
  static void GetOptionList(TStringList& AList);

  QString GetDisplayNameCLDefault() const;
  QString GetDisplayNameIPLocalized() const;
  QString GetLinkInfo() const;
  QString GetCurrentInputCategoryName() const;
  QString GetVersionStr() const;
  bool VersionIsLower(const QString& AVersionStr) const;
  bool HasErrorSinceVersion(const QString& AVersionStr) const;
  void PrepareVersionStrFromDB(const QString& AVersionStr);
  // Reads the catalogue from the given folder (the system library folder when empty).
  void LoadDataSequenceTypes(const QString& ASyslibFolder = QString());
  bool CanUseMask(TQuarloMaskType AMaskType) const;

  void SetCoreTableDescriptors(const QStringList& AItems);
  void AddCoreTableDescriptor(const QString& ADescriptor);
  void AddCoreTableDescriptorCondition(const QString& ASearch, const QString& AAdd);
  void ReplaceCoreTableDescriptor(const QString& ASearch, const QString& AReplace);
  void DeleteCoreTableDescriptor(const QString& ADescriptor);

  // Run-time members.
  TGClass_DataSequenceTypesHolder* DataSequenceTypesHolder() const { return FDataSequenceTypesHolder.get(); }
  TGClass_TableStructures* SystemViewTableStructures() const { return FSystemViewTableStructures.get(); }
  TGClass_TableStructures* DerivativeTablesStructures() const { return FDerivativeTablesStructures.get(); }
  TObjectTypeGWaterCalculations& ObjectTypeGWaterCalculations() { return FObjectTypeGWaterCalculations; }
  TGClass_InputMasksRef* InputMasksRef() const { return FInputMasksRef.get(); }
  QString CurrentInputCategory;
  bool SystemInputCategory = false;
  bool DICSIGNLoaded = false;
  QString LastLoadedDefaultsID;
  // The definitions of this type that loaded objects read in common (made by
  // TGClass_QuarloObject from this type and its core structures, with the defaults of
  // DefaultsID), one for objects with a database and one for objects without (index 1, 0).
  // Valid while its definitions' ShareGeneration() is Generation; held here and by the objects
  // that read it (an object loaded after the last one was freed takes it again).
  struct TSharedLoadCopy {
    std::shared_ptr<TGClass_ObjectTypeDefinitions> Copy;
    QString DefaultsID;
    quint64 Generation = 0;
  };
  TSharedLoadCopy SharedLoadCopies[2];

  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 171; }
  qint32 GetLanguageID() override;
  QString GetClassKey() override { return Descriptor(); }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TVariant GetSortValue() override;
  bool CollectionCompareItemID(QString& ID) override {
    ID = Descriptor();
    return true;
  }
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_ObjectType() = default;

 private:
  TQuarloPtr<TGClass_DataSequenceTypesHolder> FDataSequenceTypesHolder;
  TQuarloPtr<TGClass_TableStructures> FSystemViewTableStructures;
  TQuarloPtr<TGClass_TableStructures> FDerivativeTablesStructures;
  TQuarloPtr<TGClass_InputMasksRef> FInputMasksRef;
  TObjectTypeGWaterCalculations FObjectTypeGWaterCalculations;
};

// The frame key of system object types (declares nothing of its own).
class TGFrame_ObjectTypeSystem : public TGClass_ObjectType {
  QUARLO_CLASS(TGFrame_ObjectTypeSystem, TGClass_ObjectType)
 protected:
  TGFrame_ObjectTypeSystem() = default;
};

// The object types of a set of definitions, found by descriptor without regard to case.
class TGClass_ObjectTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ObjectType))
 public:
  static constexpr quint16 ClassID = 819;

  TGClass_ObjectType* ObjectType(int Index) const;
  TGClass_ObjectType* AddObjectType(const QString& ADescriptor);
  TGClass_ObjectType* ObjectTypeByDescriptor(const QString& ADescriptor) const;
  // Deletes the descriptor from the core table names of every object type.
  void DeleteTable(const QString& ATableDescriptor);
  // For every object type in order: with AKeepOldReference ANewDesc is added to its core
  // table names, otherwise AOldDesc is replaced by ANewDesc.
  void SetTableDescs(const QString& AOldDesc, const QString& ANewDesc, bool AKeepOldReference);
  // In every object type's dictionaries the first entry equal to AOldDesc (without regard to
  // case) becomes ANewDesc.
  void ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc);
  // Clears the dynamic-units option bit (6) of every object type.
  void RemoveDynamicUnits();
  void RemoveAllOTDictionaries();
  void RemoveCoreTableNames();

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 170; }
  // No clipboard operations.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // Items of TGClass_ObjectType; the collection frame shows its search panel.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // Asked of the owning object-type definitions when there are any; allowed otherwise.
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  void AfterDeleteCollectionItem(qint32 ItemClassGUID) override;

 protected:
  TGClass_ObjectTypes() = default;
};
