// The import filters of earlier versions as legacy objects.
#include "legacy/Quarlo.LegacyFilters.h"

namespace {

// Only the letters A to Z fold; every other character compares as it is.
QChar FoldAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  // 'a' - 'A' is 32, so 'k' (107) becomes 'K' (75), while an umlaut in lower case still differs
  // from the one in upper case.
  return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - (u'a' - u'A'))) : c;
}

bool SameIgnoringAsciiCase(const QString& A, const QString& B) {
  // The equal length also keeps B[i] in range in the loop.
  if (A.size() != B.size()) return false;
  for (qsizetype i = 0; i < A.size(); ++i)
    if (FoldAsciiLetter(A[i]) != FoldAsciiLetter(B[i])) return false;
  return true;
}

}  // namespace

void TSVO_SEPEntry::Load(TSReader& S) {
  LineNr = S.ReadByte();
  FBeg = S.ReadByte();
  FLen = S.ReadByte();
  FDec = S.ReadByte();
  FPos = S.ReadByte();
}

void TSVO_SEPFltr::Load(TSReader& S) {
  HeadDesc = ReadDescriptor(S);
  Entrys = GetTypedSObject<TColl>(S);
  // The list may still point to entries of the previous Entrys; clearing the flag has it rebuilt
  // before the next access.
  FEntriesBuilt = false;
}

// Collects the usable entries on first use, so an index counts these and not the stored items:
// with an entry, an empty item and an entry, EntryCount gives 2 and Entry(1) is the third item.
void TSVO_SEPFltr::BuildEntries() const {
  if (FEntriesBuilt) return;
  FEntries.clear();
  if (Entrys)
    for (int i = 0; i < Entrys->Count(); ++i)
      if (const auto* e = Entrys->AtAs<TSVO_SEPEntry>(i)) FEntries.append(e);
  FEntriesBuilt = true;
}

int TSVO_SEPFltr::EntryCount() const {
  BuildEntries();
  return int(FEntries.size());
}

const TSVO_SEPEntry* TSVO_SEPFltr::Entry(int AIndex) const {
  BuildEntries();
  return AIndex >= 0 && AIndex < FEntries.size() ? FEntries[AIndex] : nullptr;
}

void TSVO_SEPFltr::AddEntry(quint8 ALineNr, quint8 AFBeg, quint8 AFLen, quint8 AFDec, quint8 AFPos) {
  if (!Entrys) Entrys = std::make_unique<TColl>();
  auto e = std::make_unique<TSVO_SEPEntry>();
  e->LineNr = ALineNr;
  e->FBeg = AFBeg;
  e->FLen = AFLen;
  e->FDec = AFDec;
  e->FPos = AFPos;
  // release gives up the ownership here; from then on the entry belongs to Entrys.
  Entrys->Insert(e.release());
  FEntriesBuilt = false;
}

void TSVO_SEPFltrs::Load(TSReader& S) {
  PrepareLoad();
  // Has to be read all the same, because the version bytes follow it directly.
  S.ReadAnsiString();  // the identifier text, not compared
  TSTMIdf& idf = SEPFiltersStmIdf();
  idf.STM_LVHi = S.ReadByte();
  idf.STM_LVLo = S.ReadByte();
  LoadItems(S, false);
}

const TSVO_SEPFltr* TSVO_SEPFltrs::GetFltr(const QString& ADesc) const {
  for (int i = 0; i < Count(); ++i)
    if (const auto* f = AtAs<TSVO_SEPFltr>(i); f && SameIgnoringAsciiCase(f->HeadDesc, ADesc)) return f;
  return nullptr;
}

TSTMIdf& SEPFiltersStmIdf() { return LegacyStmIdf(u"Quarlo20-IXFLTS"); }

void TSVO_SONFltr::Load(TSReader& S) {
  Descriptor = ReadDescriptor(S);
  DisplayName = S.ReadString();
  Options = S.ReadInt32();
  IsZodEzed = S.ReadByte() != 0;
  ColOffset = S.ReadInt16();
  ColNumb = S.ReadInt16();
  DepthNumb = S.ReadInt16();
  DecChar = S.ReadAnsiChar();
  DefRedukF = S.ReadInt16();
  if (DefRedukF == 0) DefRedukF = 1;
  // All sixteen values and then all sixteen names are stored, used or not; reading fewer would
  // misplace whatever follows the filter.
  for (qint16& v : DecV) v = S.ReadInt16();
  for (QString& name : SeriesName) name = S.ReadString();
}

void TSVO_SONFltrs::Load(TSReader& S) {
  PrepareLoad();
  ReadLegacyVersionHeader(S, LegacyStmIdf(u"Quarlo-SONFLT"));
  LoadItems(S, false);
}
