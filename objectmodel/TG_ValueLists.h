#pragma once
// Persistent value lists: strings (also used as Name=Value pairs and filter conditions),
// numeric ids, real numbers, and a text held in several languages. The first three keep
// their values as typed property items of the object's item list; the language texts are
// child objects, one per language.

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"

class TStringList;
class TQuarloIntegerCollection;

// ---------------------------------------------------------------------------------------
class TGClass_StringList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_StringList, TG_Quarlo)
  QUARLO_PROPERTIES((Values, TG_PropertyString))
 public:
  static constexpr quint16 ClassID = 236;

  qsizetype Count() const { return ItemCount(); }
  // Every item followed by CR LF; setting removes all items and adds the lines.
  QString Text() const;
  void SetText(const QString& Value);

  void AddString(const QString& Value);
  // Inserts at Idx; -1 appends.
  void AtInsertString(qsizetype Idx, const QString& Value);
  // std::out_of_range outside 0..Count-1.
  QString GetString(qsizetype Index) const;
  void SetString(qsizetype Index, const QString& Value);
  // IgnoreCase compares letters A to Z without regard to case; otherwise exactly.
  void DeleteString(const QString& Value, bool IgnoreCase);
  bool HasString(const QString& Value, bool IgnoreCase) const;
  qsizetype IndexOfString(const QString& Value, bool IgnoreCase) const;
  void ReplaceString(const QString& AOldValue, const QString& ANewValue, bool IgnoreCase);

  // Name=Value items.
  qsizetype IndexOfName(const QString& Name) const;
  QString GetValue(const QString& Name) const;
  // A non-empty Value sets (or appends) Name=Value; an empty one deletes the item.
  void SetValue(const QString& Name, const QString& Value);
  void GetParamList(TStringList& List) const;

  // Filter conditions "Type=Value".
  int GetConditionList(const QString& ConditionType, TStringList& List) const;
  bool ConditionOR(const QString& ConditionType, const QString& AValue) const;
  bool ConditionContains(const QString& ConditionType, const QString& AValue) const;

  void GetItems(TStringList& Items, bool IgnoreDuplicates) const;
  void SetItems(const TStringList& Items);
  void AddItems(const TStringList& Items);
  void AddItems(const TStringList& AItems, bool ANoDuplicate);

  void REGWriteStrings(const QString& Path, const QString& Section) const;
  void REGReadStrings(const QString& Path, const QString& Section);

  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;

 protected:
  TGClass_StringList() = default;

 private:
  TG_PropertyString* StringItem(qsizetype Index) const;
};

// ---------------------------------------------------------------------------------------
class TGClass_IDList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_IDList, TG_Quarlo)
  QUARLO_PROPERTIES((Values, TG_PropertyWord32))
 public:
  static constexpr quint16 ClassID = 207;

  qsizetype Count() const { return ItemCount(); }
  void AddID(quint32 ID);
  void AddIDs(std::span<const qint32> IDs);
  // Inserts at Idx; -1 appends.
  void AtInsertID(qsizetype Idx, quint32 ID);
  // True when the id was absent and is added now.
  bool AddNotExistingID(quint32 ID);
  void AddFromList(const TQuarloIntegerCollection& AList, bool ADuplicatesAllowed);
  bool DeleteID(quint32 ID);
  bool HasID(quint32 ID) const { return IndexOfID(ID) >= 0; }
  qsizetype IndexOfID(quint32 ID) const;
  // std::out_of_range outside 0..Count-1.
  quint32 GetID(qsizetype Index) const;
  // False when AIndex is not a valid index.
  bool SetIDValueAt(qsizetype AIndex, quint32 AValue);
  QString GetSeparatedIDs(QChar Separator) const;
  // Without IgnoreExceptions an item that is no integer raises EConvertError; the ids
  // added before it stay.
  void SetSeparatedIDs(const QString& IDs, QChar Separator, bool IgnoreExceptions, bool SortIDs);
  void SetIDsFromList(const TStringList& List);
  void GetIDsToList(TStringList& List) const;
  void CopyIds(TQuarloIntegerCollection& ADestinationList) const;

  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;
  // An id list offers nothing for the clipboard.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_IDList() = default;

 private:
  TG_PropertyWord32* IDItem(qsizetype Index) const;
};

// ---------------------------------------------------------------------------------------
class TGClass_FloatList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FloatList, TG_Quarlo)
  QUARLO_PROPERTIES((Values, TG_PropertyReal))
 public:
  static constexpr quint16 ClassID = 1358;

  qsizetype Count() const { return ItemCount(); }
  // std::out_of_range outside 0..Count-1.
  double GetFloatValue(qsizetype AIndex) const;
  void SetFloatValue(qsizetype AIndex, double AValue);

 protected:
  TGClass_FloatList() = default;

 private:
  TG_PropertyReal* RealItem(qsizetype Index) const;
};

// ---------------------------------------------------------------------------------------
class TGClass_LocalizeString : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LocalizeString, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, Language, TResourceLanguage),
                    (String, 2, Content))
 public:
  static constexpr quint16 ClassID = 1171;

  bool CollectionCompareItemID(QString& ID) override;
  QString GetUserClassName() override;
  // The flag picture of its language.
  qint32 GetImageIndex() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_LocalizeString() = default;
};

enum TBuildLocalizeStringType : quint8 {
  BuildLocalizeUIString = 0,
  BuildLocalizeDataInputString = 1,
  BuildLocalizeLanguageString = 2,
};

class TGClass_LocalizeStrings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LocalizeStrings, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_LocalizeString))
 public:
  static constexpr quint16 ClassID = 1172;

  // Fired after every SetString (sender: the list).
  std::function<void(TGClass_LocalizeStrings* Sender)> OnSetString_Event;

  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  qsizetype Count() const { return ItemCount(); }
  TGClass_LocalizeString* Item(qsizetype Index) const;
  TGClass_LocalizeString* FindLanguage(TResourceLanguage Language) const;

  void AddString(TResourceLanguage Language, const QString& S);
  void SetString(TResourceLanguage Language, const QString& S);
  void SetUIString(const QString& S) { SetString(UserLanguage, S); }
  QString GetString(TResourceLanguage Language) const;
  QString GetUIString(TResourceLanguage Language) const;
  QString GetLocalizeString(TBuildLocalizeStringType ABuildLocalizeStringType,
                            TResourceLanguage ALanguage) const;
  QString BuildUIString(TResourceLanguage DefaultLanguage, const QString& DefaultString) const;
  QString BuildIPString(TResourceLanguage DefaultLanguage, const QString& DefaultString) const;
  void SetupFromResource(quint16 ResourceID);
  void SetupNew(const QString& AText);
  void ClearContent();
  void RemoveDynamicUnits(bool AKeepBrackets);
  void RemoveBrackets();
  bool MemoContent() const;

  void GetEditResourceLanguages(TG_Quarlo* AFrameClass, TResourceLanguages& EditLanguages) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  // The language texts get tree nodes only while a comparison record is present.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_LocalizeStrings() = default;

 private:
  QString FirstNonEmpty(TResourceLanguage Language, bool WithDutch) const;
};
