#pragma once
// The legacy objects of the measurement files that older versions wrote: the inventory
// and data-type definitions ("Quarlo20-INVDEF"), the data-type options ("DTOPTION.QXO",
// "Quarlo20-DTOPTIONS"), the comparison lists ("COMPLIST.SYS", "Quarlo20-CompListObj")
// and the data selections ("Quarlo30-Selection"). Read only; the measurement description
// and the comparison-list collection convert them.
//
// Data types whose descriptor is in the Cyrillic data-type list (made by an investigation
// type whose descriptor begins with "R1") read their texts in code page 1251 (mode 1).

#include <QString>
#include <memory>

#include "base/StringList.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"

// --- inventories and data types ----------------------------------------------------------

class TIVO_GenericDes : public TSObject {
  SOBJECT_CLASS(TIVO_GenericDes)
 public:
  TIVO_GenericDes() = default;
  void Load(TSReader& S) override;

  QString IV_Desc;
  QString IV_Name;
  qint32 IV_Options = 0;
};

class TIVO_INVTYP : public TIVO_GenericDes {
  SOBJECT_CLASS(TIVO_INVTYP)
 public:
  TIVO_INVTYP() = default;
  void Load(TSReader& S) override;

  std::unique_ptr<TStringList> DatTypes;
};

class TIVO_ExtField : public TSObject {
  SOBJECT_CLASS(TIVO_ExtField)
 public:
  // Empty texts, an empty Properties list, Param_ID 0 and an empty field entry.
  TIVO_ExtField();
  void Load(TSReader& S) override;

  QString OrgName, OrgUnit, ExtTabName, ExtTabUnit, ExtTabField;
  std::unique_ptr<TStringList> Properties;
  qint32 Param_ID = 0;
  std::unique_ptr<TLTO_TblFldEntry> FieldObj;
};

class TIVO_STFGRP : public TIVO_GenericDes {
  SOBJECT_CLASS(TIVO_STFGRP)
 public:
  TIVO_STFGRP() = default;
  void Load(TSReader& S) override;

  QString STF_Tab;
  qint32 STF_CNT = 0;
  std::unique_ptr<TColl> STF_Fields;  // items TIVO_ExtField
};

class TBAO_ShortCut : public TSObject {
  SOBJECT_CLASS(TBAO_ShortCut)
 public:
  TBAO_ShortCut() = default;
  TBAO_ShortCut(bool AShift, bool ACtrl, bool AAlt, const QString& ALetter)
      : Shift(AShift), Ctrl(ACtrl), Alt(AAlt), Letter(ALetter) {}
  void Load(TSReader& S) override;

  bool Shift = false, Ctrl = false, Alt = false;
  QString Letter;
};

class TIVO_DATTYP : public TIVO_GenericDes {
  SOBJECT_CLASS(TIVO_DATTYP)
 public:
  TIVO_DATTYP() = default;
  void Load(TSReader& S) override;

  std::unique_ptr<TColl> STF_GRPS;  // items TIVO_STFGRP
  std::unique_ptr<TBAO_ShortCut> ShortCut;
};

class TIVO_INV : public TSObject {
  SOBJECT_CLASS(TIVO_INV)
 public:
  TIVO_INV() = default;
  void Load(TSReader& S) override;

  std::unique_ptr<TColl> INV_InvTypes;  // items TIVO_INVTYP
  std::unique_ptr<TColl> INV_DatTypes;  // items TIVO_DATTYP
};

// --- data-type options -------------------------------------------------------------------

class TDTO_FieldList : public TSObject {
  SOBJECT_CLASS(TDTO_FieldList)
 public:
  TDTO_FieldList() = default;
  void Load(TSReader& S) override;

  QString FD_Name;
  std::unique_ptr<TStringList> FD_Fields;
  quint32 FD_Options = 0;
  bool FD_Standard = false;
};

class TDTO_Plausibility : public TSObject {
  SOBJECT_CLASS(TDTO_Plausibility)
 public:
  TDTO_Plausibility() = default;
  void Load(TSReader& S) override;
  bool GetEnabled() const { return (PL_Options & 1) != 0; }
  bool GetIsErrorType() const { return (PL_Options & 8) != 0; }
  bool GetIsMessageType() const { return !GetIsErrorType(); }

  QString PL_Name, PL_Expression, PL_Message;
  qint32 PL_Options = 0;
};

class TDTO_CalcFormula : public TSObject {
  SOBJECT_CLASS(TDTO_CalcFormula)
 public:
  TDTO_CalcFormula() = default;
  void Load(TSReader& S) override;

  QString CF_Name, CF_Formula;
  qint32 CF_Options = 0;
};

class TDTO_Filter : public TSObject {
  SOBJECT_CLASS(TDTO_Filter)
 public:
  TDTO_Filter() = default;
  void Load(TSReader& S) override;

  QString FL_Name;
  std::unique_ptr<TStringList> FL_Expressions;
  qint32 FL_Options = 0;
};

class TDTO_ColorSheme : public TSObject {
  SOBJECT_CLASS(TDTO_ColorSheme)
 public:
  TDTO_ColorSheme() = default;
  void Load(TSReader& S) override;

  QString CS_Name;
  std::unique_ptr<TStringList> CS_Colors;
  qint32 CS_Options = 0;
};

class TDTO_DatType : public TSObject {
  SOBJECT_CLASS(TDTO_DatType)
 public:
  TDTO_DatType() = default;
  void Load(TSReader& S) override;

  QString IV_Desc;
  std::unique_ptr<TColl> Fields;    // TDTO_FieldList, never nullptr after a load
  std::unique_ptr<TColl> Filters;   // TDTO_Filter
  std::unique_ptr<TColl> Colors;    // TDTO_ColorSheme
  std::unique_ptr<TColl> Formeln;   // TDTO_CalcFormula
  std::unique_ptr<TColl> Plausibs;  // TDTO_Plausibility, never nullptr after a load
};

class TDTO_SetOfOptions : public TSObject {
  SOBJECT_CLASS(TDTO_SetOfOptions)
 public:
  TDTO_SetOfOptions() = default;
  void Load(TSReader& S) override;

  QString SO_Name;
  std::unique_ptr<TColl> SO_DTOptions;  // TDTO_DatType
  qint32 SO_Options = 0;
};

class TDTO_DTOptions : public TSObject {
  SOBJECT_CLASS(TDTO_DTOptions)
 public:
  TDTO_DTOptions() = default;
  void Load(TSReader& S) override;

  std::unique_ptr<TColl> SetsOfOptions;  // TDTO_SetOfOptions
};

// --- comparison lists --------------------------------------------------------------------

class TBWO_CompListEntry : public TSObject {
  SOBJECT_CLASS(TBWO_CompListEntry)
 public:
  TBWO_CompListEntry() = default;
  void Load(TSReader& S) override;

  std::unique_ptr<TLTO_TblFldEntry> Field;
  double Value = 0.0;
  std::unique_ptr<TStringList> Faktoren;
  qint32 Options = 0;
  QString Formula;
};

class TBWO_CompList : public TSObject {
  SOBJECT_CLASS(TBWO_CompList)
 public:
  TBWO_CompList() = default;
  void Load(TSReader& S) override;

  QString ListName, Short, Stand;
  std::unique_ptr<TColl> CompListEntry;  // TBWO_CompListEntry
  std::unique_ptr<TStringList> Formeln;
  qint32 Options = 0;
};

class TBWO_CompListGroup : public TSObject {
  SOBJECT_CLASS(TBWO_CompListGroup)
 public:
  TBWO_CompListGroup() = default;
  void Load(TSReader& S) override;

  QString GroupName, Short;
  std::unique_ptr<TColl> Group;  // TBWO_CompList
  std::unique_ptr<TStringList> Formeln;
  qint32 Options = 0;
};

class TBWO_DatTypListen : public TSObject {
  SOBJECT_CLASS(TBWO_DatTypListen)
 public:
  TBWO_DatTypListen() = default;
  void Load(TSReader& S) override;

  QString DatTyp;
  std::unique_ptr<TColl> Listen;  // TBWO_CompListGroup
  qint32 Options = 0;
};

class TBWO_CompListObj : public TSObject {
  SOBJECT_CLASS(TBWO_CompListObj)
 public:
  TBWO_CompListObj() = default;
  void Load(TSReader& S) override;

  std::unique_ptr<TColl> CompObj;  // TBWO_DatTypListen
};

// --- data selections ---------------------------------------------------------------------

class TSVO_InvID : public TSObject {
  SOBJECT_CLASS(TSVO_InvID)
 public:
  TSVO_InvID() = default;
  explicit TSVO_InvID(const QString& AInvID) : FInvID(AInvID) {}
  void Load(TSReader& S) override;
  QString GetInvIDAsString() const { return FInvID; }

  QString FInvID;
};

class TIVO_Selector : public TIVO_GenericDes {
  SOBJECT_CLASS(TIVO_Selector)
 public:
  TIVO_Selector() = default;
  void Load(TSReader& S) override;
  // All lines of Filter joined without separator.
  QString GetFilterString() const;

  std::unique_ptr<TStringList> Filter, Fields;
  QString StartDate, EndDate, StartTime, EndTime, SmpName;
};

class TIVO_DatSelection : public TIVO_GenericDes {
  SOBJECT_CLASS(TIVO_DatSelection)
 public:
  TIVO_DatSelection() = default;
  void Load(TSReader& S) override;
  bool IsForAllDatTypes() const { return (IV_Options & 1) != 0; }

  std::unique_ptr<TColl> Selectors;  // TIVO_Selector
};

class TIVO_Selections : public TColl {
  SOBJECT_CLASS(TIVO_Selections)
 public:
  TIVO_Selections() = default;
  void Load(TSReader& S) override;
};

// --- method catalogues --------------------------------------------------------------------

// One measurement method and the standards it follows.
class TIVO_Methode : public TSObject {
  SOBJECT_CLASS(TIVO_Methode)
 public:
  TIVO_Methode() = default;
  void Load(TSReader& S) override;
  qint32 MethodId = 0;
  QString Name, Comment, DIN, EU_Norm, ISO_Norm;
};

// The methods of one data type. DatTypDesc takes 8 bytes: a first byte below 8 is the
// length of a short text of at most 7 characters, any other first byte begins a descriptor
// padded with zero bytes.
class TIVO_DatTypMethoden : public TSObject {
  SOBJECT_CLASS(TIVO_DatTypMethoden)
 public:
  TIVO_DatTypMethoden() = default;
  void Load(TSReader& S) override;
  QString DatTypDesc;
  std::unique_ptr<TColl> DTMethoden;  // TIVO_Methode
};

// A method catalogue ("Quarlo20-Methoden").
class TIVO_Methoden : public TSObject {
  SOBJECT_CLASS(TIVO_Methoden)
 public:
  TIVO_Methoden() = default;
  void Load(TSReader& S) override;
  std::unique_ptr<TColl> Methoden;  // TIVO_DatTypMethoden
};

// --- identifications and the Cyrillic data-type list -------------------------------------

// "Quarlo20-INVDEF" and "Quarlo20-CompListObj": the load versions are those read last.
TSTMIdf& LegacyINVDEFStmIdf();
TSTMIdf& LegacyCompListObjStmIdf();

// The data types read in code page 1251; nullptr outside a description load.
TStringList* LegacyCyrillicDataTypes();
// Makes the list (sorted, duplicates ignored) for its lifetime; the list is gone again
// afterwards, also when the load fails.
class TLegacyCyrillicDataTypesScope {
 public:
  TLegacyCyrillicDataTypesScope();
  ~TLegacyCyrillicDataTypesScope();
  TLegacyCyrillicDataTypesScope(const TLegacyCyrillicDataTypesScope&) = delete;
  TLegacyCyrillicDataTypesScope& operator=(const TLegacyCyrillicDataTypesScope&) = delete;
};

