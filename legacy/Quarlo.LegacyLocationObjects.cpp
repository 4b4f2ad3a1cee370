/*
 * Loads a location object in dependency order: its type definition first, because that decides how
 * the texts of the tables after it are decoded.
 */
#include "legacy/Quarlo.LegacyLocationObjects.h"

namespace {
constexpr quint8 kCyrillicCharSet = 22;
}  // namespace

TSTMIdf& LegacyLOCOBJStmIdf() { return LegacyStmIdf(u"Quarlo20-LOCOBJ"); }

void TSVO_ListEntry::Load(TSReader& S) {
  Idx = S.ReadInt16();
  HDat = S.ReadString();
}

void TSVO_Liste::Load(TSReader& S) { Data = GetTypedSObject<TColl>(S); }

void TSVO_ListData::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  DisplayName = S.ReadString();
  LocStrOptions = S.ReadInt32();
  LocStrTyp = S.ReadInt32();
  LocStrTrc = S.ReadByte();
  LocStrInv = ReadShortDescriptor(S);
  TabData = GetTypedSObject<TColl>(S);
}

void TSVO_LOCOBJ::Load(TSReader& S) {
  // Read only to move past it.
  S.ReadAnsiString();  // the identifier (checked by the caller)
  LegacyLOCOBJStmIdf().STM_LVHi = S.ReadByte();
  LegacyLOCOBJStmIdf().STM_LVLo = S.ReadByte();
  LocOptions = S.ReadInt16();
  PrjIDCreate = ReadString6(S);
  LOCID = S.ReadInt16();
  GenLTP = GetTypedSObject<TLTO_GenericDes>(S);
  SVLTP = GetTypedSObject<TLTO_LTP>(S);
  InvCode = QStringLiteral("???");
  CharSet = 0;
  if (SVLTP) {
    // The generic description takes its display name from the first location type, if there is
    // one.
    if (GenLTP && SVLTP->LTP_LocTypes && SVLTP->LTP_LocTypes->Count() > 0)
      if (const auto* first = SVLTP->LTP_LocTypes->AtAs<TLTO_LocType>(0)) GenLTP->DisplayName = first->DisplayName;
    if (const TLTO_LocStrs* main = SVLTP->LTPTableStrucByType(1)) {
      CharSet = main->LocStrTrc;
      InvCode = main->LocStrInv;
    }
  }
  {
    // The block limits the string mode to the tables.
    TStreamStringModeSwitch mode(CharSet == kCyrillicCharSet ? 1 : 0);
    AllTables = GetTypedSObject<TColl>(S);
  }
  LoadedINVID = PrjIDCreate + QStringLiteral("%1").arg(qint32(LOCID), 4, 10, QLatin1Char('0')) + InvCode +
                QStringLiteral("000");
  ImperialUnits = (LocOptions & 1) != 0;
}

