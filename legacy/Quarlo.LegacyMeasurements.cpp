#include "legacy/Quarlo.LegacyMeasurements.h"

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.CodePages.h"

namespace {

std::unique_ptr<TStringList>& CyrillicList() {
  static std::unique_ptr<TStringList> list;
  return list;
}

const bool kReset =
    RegisterProcessStateReset("measurements/LegacyCyrillicDataTypes", [] { CyrillicList().reset(); });

bool IsCyrillicDataType(const QString& ADescriptor) {
  const TStringList* list = CyrillicList().get();
  int index = 0;
  return list && list->Find(ADescriptor, index);
}

quint8 INVDEFLo() { return LegacyINVDEFStmIdf().STM_LVLo; }
quint8 CompListLo() { return LegacyCompListObjStmIdf().STM_LVLo; }
quint8 DTOptionsLo() { return LegacyStmIdf(u"Quarlo20-DTOPTIONS").STM_LVLo; }

std::unique_ptr<TColl> EmptyColl() { return std::make_unique<TColl>(); }

}  // namespace

TSTMIdf& LegacyINVDEFStmIdf() { return LegacyStmIdf(u"Quarlo20-INVDEF"); }

TSTMIdf& LegacyCompListObjStmIdf() { return LegacyStmIdf(u"Quarlo20-CompListObj"); }

TStringList* LegacyCyrillicDataTypes() { return CyrillicList().get(); }

TLegacyCyrillicDataTypesScope::TLegacyCyrillicDataTypesScope() {
  (void)kReset;
  auto list = std::make_unique<TStringList>();
  list->SetSorted(true);
  list->SetDuplicates(dupIgnore);
  CyrillicList() = std::move(list);
}

TLegacyCyrillicDataTypesScope::~TLegacyCyrillicDataTypesScope() { CyrillicList().reset(); }

// --- inventories and data types ----------------------------------------------------------

void TIVO_GenericDes::Load(TSReader& S) {
  IV_Desc = ReadShortDescriptor(S);
  IV_Name = S.ReadString();
  IV_Options = S.ReadInt32();
}

void TIVO_INVTYP::Load(TSReader& S) {
  TIVO_GenericDes::Load(S);
  DatTypes = ReadStrColl(S);
}

TIVO_ExtField::TIVO_ExtField()
    : Properties(std::make_unique<TStringList>()), FieldObj(std::make_unique<TLTO_TblFldEntry>()) {}

void TIVO_ExtField::Load(TSReader& S) {
  OrgName = S.ReadString();
  OrgUnit = S.ReadString();
  if (INVDEFLo() > 1) {
    ExtTabName = S.ReadString();
    ExtTabUnit = S.ReadString();
    Properties = ReadUSStrColl(S);
    Param_ID = S.ReadInt32();
  } else {
    ExtTabName.clear();
    ExtTabUnit.clear();
    Properties = std::make_unique<TStringList>();
    Param_ID = 0;
  }
  FieldObj = GetTypedSObject<TLTO_TblFldEntry>(S);
}

void TIVO_STFGRP::Load(TSReader& S) {
  TIVO_GenericDes::Load(S);
  STF_Tab = ReadDescriptor(S);
  STF_CNT = S.ReadInt16();
  if (INVDEFLo() != 0) {
    STF_Fields = GetTypedSObject<TColl>(S);
    return;
  }
  // The earliest form kept plain field entries: each becomes an extended field.
  std::unique_ptr<TColl> old = GetTypedSObject<TColl>(S);
  STF_Fields = EmptyColl();
  if (!old) return;
  for (int i = 0; i < old->Count(); ++i) {
    auto field = std::make_unique<TIVO_ExtField>();
    if (auto* entry = old->AtAs<TLTO_TblFldEntry>(i)) field->FieldObj->Assign(*entry);
    STF_Fields->Insert(field.release());
  }
}

void TBAO_ShortCut::Load(TSReader& S) {
  Shift = S.ReadByte() != 0;
  Ctrl = S.ReadByte() != 0;
  Alt = S.ReadByte() != 0;
  Letter = S.ReadString();
}

void TIVO_DATTYP::Load(TSReader& S) {
  IV_Desc = ReadShortDescriptor(S);
  TStreamStringModeSwitch mode(IsCyrillicDataType(IV_Desc) ? 1 : StreamStringMode());
  IV_Name = S.ReadString();
  IV_Options = S.ReadInt32();
  STF_GRPS = GetTypedSObject<TColl>(S);
  if (INVDEFLo() > 2)
    ShortCut = GetTypedSObject<TBAO_ShortCut>(S);
  else
    ShortCut = std::make_unique<TBAO_ShortCut>();
}

void TIVO_INV::Load(TSReader& S) {
  ReadLegacyVersionHeader(S, LegacyINVDEFStmIdf());
  {
    TStreamStringModeSwitch mode(2);
    INV_InvTypes = GetTypedSObject<TColl>(S);
  }
  if (TStringList* cyrillic = CyrillicList().get(); cyrillic && INV_InvTypes) {
    for (int i = 0; i < INV_InvTypes->Count(); ++i) {
      auto* t = INV_InvTypes->AtAs<TIVO_INVTYP>(i);
      if (!t || !t->IV_Desc.startsWith(QLatin1String("R1")) || !t->DatTypes) continue;
      for (int k = 0; k < t->DatTypes->Count(); ++k) cyrillic->Add((*t->DatTypes)[k]);
    }
  }
  INV_DatTypes = GetTypedSObject<TColl>(S);
}

// --- data-type options -------------------------------------------------------------------

void TDTO_FieldList::Load(TSReader& S) {
  FD_Name = S.ReadString();
  FD_Fields = ReadUSStrColl(S);
  FD_Options = S.ReadWord32();
  FD_Standard = DTOptionsLo() > 2 ? S.ReadByte() != 0 : false;
}

void TDTO_Plausibility::Load(TSReader& S) {
  PL_Name = S.ReadString();
  PL_Expression = S.ReadString();
  PL_Message = S.ReadString();
  PL_Options = S.ReadInt32();
}

void TDTO_CalcFormula::Load(TSReader& S) {
  CF_Name = S.ReadString();
  CF_Formula = S.ReadString();
  CF_Options = S.ReadInt32();
}

void TDTO_Filter::Load(TSReader& S) {
  FL_Name = S.ReadString();
  FL_Expressions = ReadUSStrColl(S);
  FL_Options = S.ReadInt32();
}

void TDTO_ColorSheme::Load(TSReader& S) {
  CS_Name = S.ReadString();
  CS_Colors = ReadUSStrColl(S);
  CS_Options = S.ReadInt32();
}

void TDTO_DatType::Load(TSReader& S) {
  IV_Desc = ReadShortDescriptor(S);
  TStreamStringModeSwitch mode(IsCyrillicDataType(IV_Desc) ? 1 : StreamStringMode());
  if (DTOptionsLo() != 0) Fields = GetTypedSObject<TColl>(S);
  if (!Fields) Fields = EmptyColl();
  Filters = GetTypedSObject<TColl>(S);
  Colors = GetTypedSObject<TColl>(S);
  Formeln = GetTypedSObject<TColl>(S);
  if (DTOptionsLo() > 1) Plausibs = GetTypedSObject<TColl>(S);
  if (!Plausibs) Plausibs = EmptyColl();
}

void TDTO_SetOfOptions::Load(TSReader& S) {
  SO_Name = S.ReadString();
  SO_DTOptions = GetTypedSObject<TColl>(S);
  SO_Options = S.ReadInt32();
}

void TDTO_DTOptions::Load(TSReader& S) {
  TSTMIdf* idf = FindLegacyStmIdf(u"Quarlo20-DTOPTIONS");
  if (!idf) RaiseInternalError("DTOPTIONS identification");
  ReadLegacyVersionHeader(S, *idf);
  SetsOfOptions = GetTypedSObject<TColl>(S);
}

// --- comparison lists --------------------------------------------------------------------

void TBWO_CompListEntry::Load(TSReader& S) {
  Field = GetTypedSObject<TLTO_TblFldEntry>(S);
  Value = ReadReal(S);
  if (CompListLo() != 0) {
    Faktoren = ReadUSStrColl(S);
    Options = S.ReadInt32();
  } else {
    Faktoren = std::make_unique<TStringList>();
    Options = 0;
  }
  if (CompListLo() > 1) Formula = S.ReadString();
}

void TBWO_CompList::Load(TSReader& S) {
  ListName = S.ReadString();
  if (CompListLo() != 0) Short = S.ReadString();
  Stand = S.ReadString();
  CompListEntry = GetTypedSObject<TColl>(S);
  if (CompListLo() != 0) {
    Formeln = ReadUSStrColl(S);
    Options = S.ReadInt32();
  } else {
    Formeln = std::make_unique<TStringList>();
  }
}

void TBWO_CompListGroup::Load(TSReader& S) {
  GroupName = S.ReadString();
  if (CompListLo() != 0) Short = S.ReadString();
  Group = GetTypedSObject<TColl>(S);
  if (CompListLo() != 0) {
    Formeln = ReadUSStrColl(S);
    Options = S.ReadInt32();
  } else {
    Formeln = std::make_unique<TStringList>();
  }
}

void TBWO_DatTypListen::Load(TSReader& S) {
  DatTyp = ReadShortDescriptor(S);
  Listen = GetTypedSObject<TColl>(S);
  Options = CompListLo() != 0 ? S.ReadInt32() : 0;
}

void TBWO_CompListObj::Load(TSReader& S) {
  ReadLegacyVersionHeader(S, LegacyCompListObjStmIdf());
  CompObj = GetTypedSObject<TColl>(S);
}

// --- data selections ---------------------------------------------------------------------

void TSVO_InvID::Load(TSReader& S) { FInvID = ReadString16(S); }

void TIVO_Selector::Load(TSReader& S) {
  TIVO_GenericDes::Load(S);
  Filter = ReadUSStrColl(S);
  Fields = ReadUSStrColl(S);
  StartDate = S.ReadString();
  EndDate = S.ReadString();
  StartTime = S.ReadString();
  EndTime = S.ReadString();
  SmpName = S.ReadString();
}

QString TIVO_Selector::GetFilterString() const {
  QString text;
  if (Filter)
    for (int i = 0; i < Filter->Count(); ++i) text += (*Filter)[i];
  return text;
}

void TIVO_DatSelection::Load(TSReader& S) {
  TIVO_GenericDes::Load(S);
  Selectors = GetTypedSObject<TColl>(S);
}

void TIVO_Selections::Load(TSReader& S) {
  TSTMIdf* idf = FindLegacyStmIdf(u"Quarlo30-Selection");
  if (!idf) RaiseInternalError("Selection identification");
  ReadLegacyVersionHeader(S, *idf);
  TColl::Load(S);
}


// --- method catalogues --------------------------------------------------------------------

void TIVO_Methode::Load(TSReader& S) {
  MethodId = S.ReadInt32();
  Name = S.ReadString();
  Comment = S.ReadString();
  DIN = S.ReadString();
  EU_Norm = S.ReadString();
  ISO_Norm = S.ReadString();
}

void TIVO_DatTypMethoden::Load(TSReader& S) {
  const unsigned char* b = S.Take(8);
  int begin = 0, length = 0;
  if (b[0] < 8) {
    begin = 1;
    length = b[0];
  } else {
    while (length < 8 && b[length] != 0) ++length;
  }
  DatTypDesc = AnsiCodePageToUnicode(QByteArray(reinterpret_cast<const char*>(b) + begin, length), SystemCodePage());
  DTMethoden = GetTypedSObject<TColl>(S);
}

void TIVO_Methoden::Load(TSReader& S) {
  ReadLegacyVersionHeader(S, LegacyStmIdf(u"Quarlo20-Methoden"));
  Methoden = GetTypedSObject<TColl>(S);
}
