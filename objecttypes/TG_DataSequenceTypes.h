#pragma once
// Data-sequence types of an object type: the known data-sequence names (the short names
// under which sequences are registered), grouped into types with one key and one value
// field definition, in three lists (CPT, design profiles, general data). Each object type's
// catalogue is one file "<descriptor>_SNDTYPES.SYS" in the system library folder, in the
// class XML form.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "tables/TG_FieldDefs.h"

class TStringList;

class TGClass_DataSequenceNameObj : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSequenceNameObj, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SNDName),
                    (String, 2, DisplayName),
                    (String, 3, ParDesc),
                    (String, 4, RQZZ_ID))
 public:
  static constexpr quint16 ClassID = 1281;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }

 protected:
  TGClass_DataSequenceNameObj() = default;
};

class TGClass_DataSequenceNameObjs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSequenceNameObjs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DataSequenceNameObj))
 public:
  static constexpr quint16 ClassID = 1282;

  TGClass_DataSequenceNameObj* AddName(const QString& ASNDName, const QString& ADisplayName,
                                       const QString& AParDesc = QString(), const QString& ARQZZ_ID = QString());
  // Lower-cased in the user's locale.
  void List_AddSNDNAMES(TStringList& AList) const;
  void List_AddRQZZ_IDS(TStringList& AList) const;
  void List_AddDisplayNames(TStringList& AList) const;
  QString GetDisplayName(const QString& ASimpleSNDName) const;
  QString GetParDesc(const QString& ASimpleSNDName) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 9; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // No copy or paste: the names are edited through the collection frame only.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_DataSequenceNameObjs() = default;
};

class TGClass_DataSequenceType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSequenceType, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (String, 2, DSTypeGUID),
                    (Child, 3, FieldDef, TGClass_FieldDef, 1),
                    (Child, 4, DataSequenceNameObjs, TGClass_DataSequenceNameObjs, 2))
 public:
  static constexpr quint16 ClassID = 1283;
  TGClass_FieldDef* GetFieldDef() const { return FieldDef(); }
  TGClass_DataSequenceNameObjs* GetDataSequenceNameObjs() const { return DataSequenceNameObjs(); }
  QString GetDisplayName(const QString& ASimpleSNDName) const;

  // The value field is always a double field without input validation, named "Unit".
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 205; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_DataSequenceType() = default;
};

// The list prefixes of full data-sequence names.
enum : qint32 { sndtype_CPT = 1, sndtype_DP = 2, sndtype_QX = 3 };

class TGClass_DataSequenceTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSequenceTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DataSequenceType))
 public:
  static constexpr quint16 ClassID = 1284;

  TGClass_DataSequenceType* Type(int Index) const;
  TGClass_DataSequenceType* AddType(const QString& AName, const QString& ATypeGUID);
  // Removes a design-profile prefix, then a general-data prefix.
  static QString PrepareSNDName(const QString& AFullSNDName);
  // Removes the first matching prefix; ASndType 2 (design profile), 3 (general data) or 1.
  static QString PrepareSNDName(const QString& AFullSNDName, qint32& ASndType);
  TGClass_DataSequenceType* FindSNDName(const QString& ASNDName) const;
  bool HasSNDName(const QString& ASNDName) const { return FindSNDName(ASNDName) != nullptr; }
  TGClass_DataSequenceType* FindTypeGUID(const QString& ATypeGUID) const;
  QString FindDisplayName(const QString& ASNDName) const;
  QString FindDSTypeGUIDBySNDName(const QString& ASNDName) const;
  QString FindParDescBySNDName(const QString& ASNDName) const;
  QString GetParDesc(const QString& ASNDName) const { return FindParDescBySNDName(ASNDName); }
  // The names (1) or external identifiers (4) of all types, lower-cased; nothing for others.
  void BuildClassStringPropertyList(qint32 PropertyIdent, QStringList& AStringPropertyList) override;
  bool CheckUniqueSNDName(const QString& AName) { return CheckUniqueClassStringProperty(1, AName); }
  bool CheckUniqueRQZZ_ID(const QString& ARQZZ_ID) { return CheckUniqueClassStringProperty(4, ARQZZ_ID); }

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 9; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_DataSequenceTypes() = default;

};

class TGClass_DataSequenceTypesHolder : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_DataSequenceTypesHolder, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, DataSequenceTypesCPT, TGClass_DataSequenceTypes, 1),
                    (Child, 2, DataSequenceTypesDP, TGClass_DataSequenceTypes, 2),
                    (Child, 3, DataSequenceTypesQX, TGClass_DataSequenceTypes, 3))
 public:
  static constexpr quint16 ClassID = 1285;

  QString ObjectTypeDesc() const { return FObjectTypeDesc; }
  QString SearchCondition() const { return FSearchCondition; }
  void SetSearchCondition(const QString& V) { FSearchCondition = V; }

  // The catalogue's file for a descriptor: the descriptor must be a plain file stem, and the
  // path stays inside the system library folder (30021 otherwise).
  static QString CatalogueFileName(const QString& ASyslibFolder, const QString& AObjecttypeDesc);
  // Reads the file when it exists (the holder stays as it is otherwise); the descriptor is
  // kept in every case. The folder defaults to the core configuration's system library.
  void LoadByObjecttypeDesc(const QString& AObjecttypeDesc, const QString& ASyslibFolder = QString());
  // Writes the file through the checked writer: a failed save leaves the old file.
  void SaveByObjecttypeDesc(const QString& AObjecttypeDesc, const QString& ASyslibFolder = QString());

  // The list of a type code (0 and 1: CPT); nullptr for other codes.
  TGClass_DataSequenceTypes* ListBySNDType(qint32 ASNDType) const;
  void GetListBySNDType(qint32 ASNDType, TGClass_DataSequenceTypes* ADSTypes) const;
  TGClass_FieldDef* FindDataSequenceTypeFieldDef(const QString& ATypeGUID) const;
  void PrepareDataSeqInfo(const QString& AUnitSystem, const QString& ATypeGUID, const QString& ASimpleSND,
                          QString& ADName, QString& AUnitSymbol);
  bool HasSNDName(const QString& ASNDName, qint32 ASNDType) const;
  QString FindDisplayName(const QString& ASNDName, qint32 ASNDType) const;
  QString FindDSTypeGUIDBySNDName(const QString& AFullSNDName) const;
  QString FindParDescBySNDName(const QString& AFullSNDName) const;
  QString PrepareSNDName(const QString& AFullSNDName, qint32& ASndType);
  QString GetUnitSymbol(const QString& AFullSNDName, const QString& AUnitSystem) const;
  QString GetUnitFmt(const QString& AFullSNDName, const QString& AUnitSystem) const;
  bool IsQ1() const;
  int CountTypes() const;
  // The merged copy of the three lists (after RebuildCompleteTypes; nullptr before).
  TGClass_DataSequenceTypes* CompleteTypes() const { return FDSTypesComplete.get(); }
  void RebuildCompleteTypes();

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void TreeViewUI_CreateChildNodes() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 401; }

 protected:
  TGClass_DataSequenceTypesHolder() = default;

 private:
  TGClass_DataSequenceType* FindTypeByFullSNDName(const QString& AFullSNDName) const;
  QString FObjectTypeDesc;
  QString FSearchCondition;
  TQuarloPtr<TGClass_DataSequenceTypes> FDSTypesComplete;
};
