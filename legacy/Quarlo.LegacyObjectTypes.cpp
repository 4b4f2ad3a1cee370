/*
 * Rebuilds stored object type definitions by reading each object's values from the stream in
 * exactly the order they were written. TLTO_LTP::Load is the root: it takes the header, then two
 * collections whose items load themselves and in turn their own nested collections. The stream
 * position is the only link between values, so every field must be read even if nobody uses it.
 * String decoding depends on a switchable stream mode, which some loaders change for part of their
 * data. LTPTableStrucByType then searches the loaded structures.
 */
#include "legacy/Quarlo.LegacyObjectTypes.h"

#include "base/StringList.h"

namespace {

constexpr char kCyrillicCharSet = 22;

}  // namespace

TSTMIdf& LegacyLTPDEFStmIdf() { return LegacyStmIdf(u"Quarlo20-LTPDEF"); }

void TLTO_TblFldEntry::Load(TSReader& S) {
  FldName = S.ReadString();
  FldType = S.ReadAnsiChar();
  FldUnits1 = S.ReadByte();
  FldUnits2 = S.ReadByte();
  FldCnt = S.ReadByte();
  FldOpt = S.ReadInt32();
  FldLong = S.ReadString();
  FldDict = S.ReadString();
  FldGroup = S.ReadString();
  FldUnit = S.ReadString();
  FldFormat = S.ReadString();
  FldDefault = S.ReadString();
}

void TLTO_TblFldEntry::Assign(const TLTO_TblFldEntry& Source) {
  FldName = Source.FldName;
  FldType = Source.FldType;
  FldUnits1 = Source.FldUnits1;
  FldUnits2 = Source.FldUnits2;
  FldCnt = Source.FldCnt;
  FldOpt = Source.FldOpt;
  FldLong = Source.FldLong;
  FldDict = Source.FldDict;
  FldGroup = Source.FldGroup;
  FldUnit = Source.FldUnit;
  FldFormat = Source.FldFormat;
  FldDefault = Source.FldDefault;
}

void TLTO_LocTypeVar::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  {
    // The mode switch lives only for this block, so VarValue below is read in the mode that was
    // active before.
    TStreamStringModeSwitch mode(2);
    DisplayName = S.ReadString();
  }
  VarOptions = S.ReadInt32();
  VarValue = S.ReadString();
}

void TLTO_LocType::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  {
    TStreamStringModeSwitch mode(2);
    DisplayName = S.ReadString();
  }
  LTypeOptions = S.ReadInt32();
  LocTables = ReadStrColl(S);
  LocVars = GetTypedSObject<TColl>(S);
}

void TLTO_LocStrs::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  // The raw bytes are kept undecoded because the byte that selects the code page, LocStrTrc, comes
  // later in the stream.
  const QByteArray rawName = S.ReadAnsiString();
  LocStrOptions = S.ReadInt32();
  LocStrTyp = S.ReadInt32();
  LocStrTrc = S.ReadByte();
  {
    // The display name in code page 1251 for the Cyrillic character set (mode 1), else in
    // the system code page (mode 0).
    TStreamStringModeSwitch mode(LocStrTrc == kCyrillicCharSet ? 1 : 0);
    DisplayName = TSReader::ConvertAnsiString(rawName);
  }
  LocStrInv = ReadShortDescriptor(S);
  // Stays active to the end of the function, so the strings of the nested field entries are read
  // in the mode of this structure. LocStrInv above is read before the switch.
  TStreamStringModeSwitch mode(LocStrTrc == kCyrillicCharSet ? 1 : 0);
  LocStrDes = GetTypedSObject<TColl>(S);
}

void TLTO_LTP::Load(TSReader& S) {
  S.ReadAnsiString();  // the identifier (checked by the caller)
  LoadVersionHi = S.ReadByte();
  LoadVersionLo = S.ReadByte();
  // Published in the shared identification before the collections are read, so it already
  // describes this stream while their items load.
  LegacyLTPDEFStmIdf().STM_LVHi = LoadVersionHi;
  LegacyLTPDEFStmIdf().STM_LVLo = LoadVersionLo;
  LTP_LocTypes = GetTypedSObject<TColl>(S);
  LTP_LocTabTy = GetTypedSObject<TColl>(S);
}

// Takes one pass over LTP_LocTabTy, which keeps ownership of the result. With matching structures
// plain, main A, main B the result is B; with main A, plain, main B it is A, because a main table
// in first place returns at once.
TLTO_LocStrs* TLTO_LTP::LTPTableStrucByType(qint32 AKind) const {
  if (!LTP_LocTabTy) return nullptr;
  TLTO_LocStrs* first = nullptr;
  TLTO_LocStrs* main = nullptr;
  for (int i = 0; i < LTP_LocTabTy->Count(); ++i) {
    auto* s = LTP_LocTabTy->AtAs<TLTO_LocStrs>(i);
    if (!s || s->LocStrTyp != AKind) continue;
    if (!first) {
      first = s;
      if (s->IsMainTab()) return s;
    } else if (s->IsMainTab()) {
      main = s;
    }
  }
  return main ? main : first;
}

