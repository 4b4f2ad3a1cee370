// The SEP import filters of earlier versions and the load of one legacy object file.
#include "objects/TG_SEPFilters.h"

#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {

std::unique_ptr<TSVO_SEPFltrs> g_sepFilters;

const bool g_reset = RegisterProcessStateReset("objects/TG_SEPFilters", [] { g_sepFilters.reset(); });

// Only the letters A to Z fold; every other character compares as it is.
QChar FoldAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - (u'a' - u'A'))) : c;
}

bool SameIgnoringAsciiCase(const QString& A, const QString& B) {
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
  FEntriesBuilt = false;
}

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
  Entrys->Insert(e.release());
  FEntriesBuilt = false;
}

void TSVO_SEPFltrs::Load(TSReader& S) {
  PrepareLoad();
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

void RegisterSEPFilterStreamClasses() {
  (void)g_reset;
  const std::pair<TSObjectClass, quint16> rows[] = {{TSVO_SEPEntry::StaticClass(), 2004},
                                                    {TSVO_SEPFltr::StaticClass(), 2005},
                                                    {TSVO_SEPFltrs::StaticClass(), 2006}};
  for (const auto& row : rows)
    if (FindSObjectClass(row.second) != row.first) RegisterSObjectClass(row.first, row.second);
}

std::unique_ptr<TSObject> LoadStreamObjectFromFile(const TSTMIdf& AIdf, const QString& AFileName,
                                                   quint16 AMessageNumber) {
  try {
    if (!QFileInfo(AFileName).isFile()) throw EQuarloError::CreateRes(QX_LegacyFileMissing);
    TQuarloStream stream;
    stream.LoadFromFile(AFileName);
    try {
      stream.CheckStream(AIdf);
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 2, QX_LegacyFileCheckError, {AFileName}, EC_IOError);
    }
    stream.SetPosition(0);
    try {
      return GetSObject(stream);
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 1, AMessageNumber, {}, EC_IOError);
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_LegacyFileUnableToOpen, {AFileName}, EC_IOError);
  }
}

TSTMIdf& SEPFiltersStmIdf() {
  TSTMIdf* idf = FindLegacyStmIdf(u"Quarlo20-IXFLTS");
  if (!idf) RaiseInternalError("SEP filter identification");
  return *idf;
}

std::unique_ptr<TSVO_SEPFltrs> LoadSEPFilters(const QString& ASysLibFolder) {
  const QString file = IncludeTrailingPathDelimiter(ASysLibFolder) + QStringLiteral("IMEXFLTR.SYS");
  TStreamStringModeScope mode(0);
  std::unique_ptr<TSObject> root = LoadStreamObjectFromFile(SEPFiltersStmIdf(), file, QX_LegacyFileBadBlock);
  auto* filters = dynamic_cast<TSVO_SEPFltrs*>(root.get());
  if (!filters) {
    // Another legacy object (or none) where the filters belong: the file is damaged.
    try {
      throw EQuarloError::CreateRes(QX_LegacyFileBadBlock);
    } catch (const std::exception& e) {
      ReRaiseWithDetailRes(e, 2, QX_LegacyFileUnableToOpen, {file}, EC_IOError);
    }
  }
  root.release();
  return std::unique_ptr<TSVO_SEPFltrs>(filters);
}

TSVO_SEPFltrs* SEPFiltersInstance() { return g_sepFilters.get(); }

void SetSEPFiltersInstance(std::unique_ptr<TSVO_SEPFltrs> AFilters) { g_sepFilters = std::move(AFilters); }

void FreeSEPFiltersInstance() { g_sepFilters.reset(); }
