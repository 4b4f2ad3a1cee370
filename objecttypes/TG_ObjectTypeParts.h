/*
 * Declares the stored item classes and the collections that hold them. The property lists generate
 * the accessors, which is why calls such as CategoryCode() or SetVersionStr() have no declaration
 * of their own here. Each collection names its item class in its list and adds lookups, text
 * output or sorting on top. Constructors are protected, so objects are created through the object
 * model's helpers and not with a plain declaration. Members outside the property lists live only
 * at run time and have to be copied separately.
 */
#pragma once
// Small parts of an object type: its input categories (kinds of data entry with a short
// code), its version history (version option sets), the identification block of a loaded
// location (object parameters) and a persistent list of single texts.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TStringList;

// ---------------------------------------------------------------------------------------
// Input categories

class TGClass_ObjectTypeInputCategory : public TG_Quarlo {
  // CategoryCode is the key of a category: lookups and comparison use it, while CategoryName is
  // only shown.
  QUARLO_CLASS(TGClass_ObjectTypeInputCategory, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, CategoryCode),
                    (String, 2, CategoryName))
 public:
  static constexpr quint16 ClassID = 1316;

  QString GetUserClassName() override { return CategoryCode() + QStringLiteral(": ") + CategoryName(); }
  qint32 GetImageIndex() override { return 334; }
  // Identifies the item by its code, so a category with a changed name still has the same id, but
  // one with a changed code does not.
  bool CollectionCompareItemID(QString& ID) override {
    ID = CategoryCode();
    return true;
  }

 protected:
  TGClass_ObjectTypeInputCategory() = default;
};

// Neither uniqueness nor an order of the codes is enforced; the items stay as they were added.
class TGClass_ObjectTypeInputCategories : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeInputCategories, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ObjectTypeInputCategory))
 public:
  static constexpr quint16 ClassID = 1317;

  // Index counts from 0 in the collection's order.
  TGClass_ObjectTypeInputCategory* Category(int Index) const;
  TGClass_ObjectTypeInputCategory* AddCategory(const QString& ACode, const QString& AName);
  // The codes in order, joined by ",".
  QString GetInputCategoriesCodes() const;
  // A second name for GetInputCategoriesCodes with the same result; the text is built anew on each
  // call.
  QString InputCategoriesCodes() const { return GetInputCategoriesCodes(); }
  // Appends "name [code]" with the category attached, for each category (not cleared first).
  void GetCategoriesNames(TStringList& List) const;
  // The same after "(not selected)".
  void GetCategoriesNamesDefault(TStringList& List) const;
  // Case-sensitive.
  bool HasCategoryCode(const QString& ACode) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 310; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ObjectTypeInputCategories() = default;
};

// ---------------------------------------------------------------------------------------
// Version option sets

enum TActionType : quint8 { at_OnOpenDB = 0, at_None = 1 };
// An error is the default of a new set. One made by AddSet therefore counts in HasError until its
// type is set to et_Warning.
enum TErrorType : quint8 { et_Error = 0, et_Warning = 1 };

// One set serves two purposes. VersionStr and VersionMessage describe a version for the change
// log, while ValidVersion, ValidVersionMessage and ActionType state a condition on the database's
// version. A new set has no ValidVersion and the action at_None, so it is history only until both
// are set.
class TGClass_ObjectTypeVersionOptionSet : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeVersionOptionSet, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ActionType, TActionType, at_None),
                    (Enum, 2, ErrorType, TErrorType, et_Error),
                    (Child, 3, ValidVersionMessage, TGClass_LocalizeStrings),
                    (String, 4, ValidVersion),
                    (String, 5, VersionStr, QStringLiteral("1.0.0")),
                    (Child, 6, VersionMessage, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 1392;

  // Run-time members of a set collected for a database (not stored).
  QString OTLongName() const { return FOTLongName; }
  // The version of the object type in the database, as handed to GetObjectTypeValidVersionMessage.
  // It may be empty.
  QString DBVersionStr() const { return FDBVersionStr; }
  QString SysVersionStr() const { return FSysVersionStr; }
  void SetOTLongName(const QString& V) { FOTLongName = V; }
  void SetDBVersionStr(const QString& V) { FDBVersionStr = V; }
  void SetSysVersionStr(const QString& V) { FSysVersionStr = V; }

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 529; }
  void InitHelp() override;
  // The version text is the id, so two sets with the same version cannot be told apart by it.
  bool CollectionCompareItemID(QString& ID) override {
    ID = VersionStr();
    return true;
  }
  // Carries over the run-time texts below, which the property list does not cover.
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_ObjectTypeVersionOptionSet() = default;

 private:
  // Empty in a set that was loaded or newly added; GetObjectTypeValidVersionMessage fills them in
  // the copies it makes.
  QString FOTLongName, FDBVersionStr, FSysVersionStr;
};

// The sets are meant to stand newest first. Loading and storing restore that order, AddSet and
// PrepareVersionStrFromDB do not, so call SortByVersion after them if HasError with a version
// follows.
class TGClass_ObjectTypeVersionOptionSets : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeVersionOptionSets, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ObjectTypeVersionOptionSet))
 public:
  static constexpr quint16 ClassID = 1393;

  TGClass_ObjectTypeVersionOptionSet* Set(int Index) const;
  // Returns the new set so that the caller can fill in its messages and types; it may stand out of
  // order until the next sort.
  TGClass_ObjectTypeVersionOptionSet* AddSet(const QString& AVersionStr);
  // Newest first.
  void SortByVersion();

  void GetObjectTypeValidVersionMessage(const QString& AObjectTypeVersionStrDB,
                                        const QString& AObjectTypeVersionStrSys, const QString& AOTLongName,
                                        TActionType AActionType, TGClass_ObjectTypeVersionOptionSets* AVersionSets);
  QString GetErrorTexts(const QString& ADatabaseName) const;
  // Counts an error in any set, whatever its version, and so needs no order. The overload with a
  // version looks only at sets newer than that version.
  bool HasError() const;
  bool HasError(const QString& AVersionStr) const;
  QString GetLastVersionStr() const;
  void PrepareVersionStrFromDB(const QString& AVersionStr);
  void GetChangeLog(const QString& AStartVersionStr, TStringList& AList) const;
  void AddDBVersion(qint32 AVersion);

  // This and BeforeTGStore are the two points where the order is restored without a call from
  // outside.
  void InitRuntime() override;
  void BeforeTGStore() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 528; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ObjectTypeVersionOptionSets() = default;
};

// ---------------------------------------------------------------------------------------
// Object parameters

enum TQuarloObjectTypeUnits : quint8 { tqotu_metric = 0, tqotu_imperial = 1 };

// Holds stored values only and checks none of them. Units are metric unless set otherwise.
class TGClass_QuarloObjectParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloObjectParams, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ProjectID),
                    (Word32, 2, LocationID),
                    (String, 3, INVID),
                    (Enum, 4, ObjectTypeUnits, TQuarloObjectTypeUnits, tqotu_metric),
                    (String, 5, ObjectTypeDefinitionsCacheGUID),
                    (String, 6, ProjectGUID))
 public:
  static constexpr quint16 ClassID = 347;
  // Returns the stored property unchanged.
  TQuarloObjectTypeUnits GetObjectTypeUnits() const { return ObjectTypeUnits(); }

 protected:
  TGClass_QuarloObjectParams() = default;
};

// ---------------------------------------------------------------------------------------
// String collection

class TGClass_Strings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Strings, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_String))
 public:
  static constexpr quint16 ClassID = 1531;

  // std::out_of_range outside 0..Count-1.
  QString GetString(int AIndex) const;
  // With AIgnoreCase false the texts must match exactly, including case.
  bool HasString(const QString& ASearchstring, bool AIgnoreCase) const;
  // Adds the text without looking for an equal one, so duplicates are possible; test with
  // HasString first to avoid them.
  void AddString(const QString& AString);
  // ADoClear true replaces the whole content, and an empty AList then leaves the collection empty.
  // False appends.
  void AddStrings(const TStringList& AList, bool ADoClear);
  void AddStrings(const TGClass_StringList& AList, bool ADoClear);
  // Appends every text to AList (not cleared first).
  void AsItems(TStringList& AList) const;

  // Title and image depend on the direct parent, so they can change when the collection is placed
  // under another object.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_Strings() = default;
};
