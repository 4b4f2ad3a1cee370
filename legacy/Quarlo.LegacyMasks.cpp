#include "legacy/Quarlo.LegacyMasks.h"

#include <cmath>

#include "base/SysFormat.h"

TSTMIdf& LegacyMaskStmIdf() { return LegacyStmIdf(u"Quarlo20-MASK"); }

// ---------------------------------------------------------------------------------------
// Validators

void TVAL_RangeValid::Load(TSReader& S) {
  Min = S.ReadInt32();
  Max = S.ReadInt32();
}

void TVAL_RealValid::Load(TSReader& S) {
  VorMin = S.ReadByte();
  VorMax = S.ReadByte();
  NachMin = S.ReadByte();
  NachMax = S.ReadByte();
  Signed = S.ReadByte() != 0;
}

void TVAL_PictureValid::Load(TSReader& S) { Picture = S.ReadString(); }

TVAL_LookUpValid::TVAL_LookUpValid() : LookUpStr(std::make_unique<TStringList>()) {
  LookUpStr->SetSorted(true);
}

void TVAL_LookUpValid::Load(TSReader& S) { LookUpStr = ReadStrColl(S); }

void TVAL_DictValid::Load(TSReader& S) { Options = S.ReadInt32(); }

quint8 TVAL_DictValid::GetDictionaryInputType() const {
  if (Options == -1) return 0;
  const auto bit = [this](int n) { return (Options & (1 << n)) != 0; };
  if (bit(1)) {
    if (bit(2)) return 6;
    return bit(0) ? 8 : 7;
  }
  if (bit(3)) {
    if (bit(0)) return 5;
    return bit(4) ? 4 : 3;
  }
  return bit(0) ? 2 : 1;
}

// ---------------------------------------------------------------------------------------
// Masks

namespace {

constexpr quint8 kVDictComboV = 6;

quint8 MaskHi() { return LegacyMaskStmIdf().STM_LVHi; }

qint32 ScaledBy08(qint32 v) { return qint32(Round(v * 0.8)); }

}  // namespace

TMEntry::TMEntry(quint8 AKind, const QString& AText, qint32 X, qint32 Y, qint32 AWidth, qint32 AHeight,
                 const QString& ADataFld, quint8 AVType)
    : Left(X), Top(Y), Width(AWidth), Height(AHeight) {
  EType = AKind;
  EText = AText;
  DataFld = ADataFld;
  VType = AVType;
  Align = 1;
  Border = AKind == MEStatic || AKind == MEFrame ? 1 : 0;
}

void TMEntry::Load(TSReader& S) {
  Left = IntB16To32Read(S);
  Top = IntB16To32Read(S);
  Width = IntB16To32Read(S);
  Height = IntB16To32Read(S);
  EType = S.ReadByte();
  EText = S.ReadString();
  DataFld = S.ReadString();
  VType = S.ReadByte();
  if (VType >= 1 && VType <= kVDictComboV) {
    VObj = GetSObject(S);
    if (VType == kVDictComboV)
      if (auto* dict = dynamic_cast<TVAL_DictValid*>(VObj.get())) dict->Options |= 2;
  }
  ShortHlp = S.ReadString();
  LongHlp = S.ReadString();
  Pflicht = S.ReadByte() != 0;
  Disabled = S.ReadByte() != 0;
  const quint8 hi = MaskHi();
  if (hi > 1) CharCase = S.ReadByte();
  if (hi > 3) {
    AsMemo = S.ReadByte() != 0;
    JoinFields = S.ReadByte() != 0;
  }
  if (hi > 1) {
    Align = S.ReadByte();
    Border = S.ReadByte();
    Color = S.ReadInt32();
  } else {
    Align = 1;
    Border = (EType == MEStatic || EType == MEFrame) ? 1 : 0;
    Color = 0;
  }
}

TMaske::TMaske() = default;

TMaske::TMaske(const QString& AName) : Name(AName), MaskItems(std::make_unique<TColl>()) {}

void TMaske::Load(TSReader& S) {
  Name = S.ReadString();
  DummyIntB16 = IntB16To32Read(S);
  MaskItems = GetTypedSObject<TColl>(S);
  if (!MaskItems) MaskItems = std::make_unique<TColl>();
  if (MaskHi() >= 2) return;
  // The plain texts of the first versions become static texts without border.
  for (int i = 0; i < MaskItems->Count(); ++i) {
    auto* e = MaskItems->AtAs<TMEntry>(i);
    if (!e || e->EType != METext) continue;
    auto* replacement = new TMEntry(MEStatic, e->EText, e->Left, e->Top, e->Width, e->Height, QString(), 0);
    replacement->Border = 0;
    MaskItems->AtPut(i, replacement);
  }
}

int TMaske::CountEntryType(quint8 AKind) const {
  int n = 0;
  if (!MaskItems) return 0;
  for (int i = 0; i < MaskItems->Count(); ++i)
    if (auto* e = MaskItems->AtAs<TMEntry>(i); e && e->EType == AKind) ++n;
  return n;
}

TMasken::TMasken(const QString& ADescriptor, const QString& ADisplayName, qint32 AOptions, const QString& ACaption)
    : Descriptor(ADescriptor), DisplayName(ADisplayName), MaskOptions(AOptions), Width(506), Height(281),
      IsScaled(true), Caption(ACaption), MaskPages(std::make_unique<TColl>()), MaskLanguage(-1) {}

void TMasken::Load(TSReader& S) {
  S.ReadString();  // the identifier (checked by the caller)
  LoadVersionHi = S.ReadByte();
  LoadVersionLo = S.ReadByte();
  LegacyMaskStmIdf().STM_LVHi = LoadVersionHi;
  LegacyMaskStmIdf().STM_LVLo = LoadVersionLo;
  Descriptor = ReadDescriptor(S);
  DisplayName = S.ReadString();
  MaskOptions = S.ReadInt32();
  if (LoadVersionHi > 2) {
    Width = S.ReadInt32();
    Height = S.ReadInt32();
    IsScaled = S.ReadByte() != 0;
  } else {
    Width = 506;
    Height = 281;
    IsScaled = false;
  }
  Caption = S.ReadString();
  MaskPages = GetTypedSObject<TColl>(S);
  if (!MaskPages) MaskPages = std::make_unique<TColl>();
  MaskLanguage = 0;
  if (!IsScaled) ScaleItems();
}

void TMasken::ScaleItems() {
  for (int p = 0; MaskPages && p < MaskPages->Count(); ++p) {
    TMaske* page = Page(p);
    if (!page || !page->MaskItems) continue;
    for (int i = 0; i < page->MaskItems->Count(); ++i) {
      TMEntry* e = page->Entry(i);
      if (!e || e->EType == MEButton || e->EType > MEButton) continue;
      e->Left = ScaledBy08(e->Left);
      e->Top = ScaledBy08(e->Top);
      e->Width = ScaledBy08(e->Width);
      if (e->EType == MEFrame) e->Height = ScaledBy08(e->Height);
    }
  }
  IsScaled = true;
}

// ---------------------------------------------------------------------------------------
// Registration

void TLTO_GenericDes::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  DisplayName = S.ReadString();
  LT_Options = S.ReadInt32();
}

void TLTO_MaskList::Load(TSReader& S) {
  Gen_Desc = ReadDescriptor(S);
  Masken = ReadStrColl(S);
}

void TLTO_MaskReg::Load(TSReader& S) {
  S.ReadAnsiString();  // the identifier (checked by the caller)
  LoadVersionHi = S.ReadByte();
  LoadVersionLo = S.ReadByte();
  {
    TStreamStringModeSwitch mode(2);
    LTP_MaskTypes = GetTypedSObject<TColl>(S);
  }
  LTP_MaskList = GetTypedSObject<TColl>(S);
}

// ---------------------------------------------------------------------------------------

