#pragma once
// The import filters of earlier versions as legacy objects: the SEP import filters
// ("Quarlo20-IXFLTS", file "IMEXFLTR.SYS": per object type, which header line and columns
// of a SEP1 text hold which general-data field) and the sounding filters
// ("Quarlo-SONFLT"). Read only; the SEP1 import and the data-sequence import filters
// convert them.

#include <QString>
#include <memory>

#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyStreams.h"

// One field of a SEP header line: five bytes.
class TSVO_SEPEntry : public TSObject {
  SOBJECT_CLASS(TSVO_SEPEntry)
 public:
  TSVO_SEPEntry() = default;
  void Load(TSReader& S) override;

  quint8 LineNr = 0;  // header line, 1-based
  quint8 FBeg = 0;    // first column, 1-based
  quint8 FLen = 0;    // width; 0: to the end of the line (import)
  quint8 FDec = 0;    // decimals of a number (export)
  quint8 FPos = 0;    // 1-based general-data field; 0 none; 200 the date of "LGRBSTV2"
};

// The field layout of the SEP header of one object type.
class TSVO_SEPFltr : public TSObject {
  SOBJECT_CLASS(TSVO_SEPFltr)
 public:
  TSVO_SEPFltr() = default;
  void Load(TSReader& S) override;

  // The entries in their order; items of another class and empty items are left out.
  int EntryCount() const;
  const TSVO_SEPEntry* Entry(int AIndex) const;  // nullptr outside the list
  // Appends an entry (for filters built by the program).
  void AddEntry(quint8 ALineNr, quint8 AFBeg, quint8 AFLen, quint8 AFDec, quint8 AFPos);

  QString HeadDesc;  // the object-type descriptor
  // TSVO_SEPEntry items; changed only by Load and AddEntry (the entry list is kept from them).
  std::unique_ptr<TColl> Entrys;

 private:
  mutable QList<const TSVO_SEPEntry*> FEntries;
  mutable bool FEntriesBuilt = false;
  void BuildEntries() const;
};

// The filters of the file: the identifier text, the two version bytes (stored as the load
// version of "Quarlo20-IXFLTS"), then the collection of TSVO_SEPFltr.
class TSVO_SEPFltrs : public TColl {
  SOBJECT_CLASS(TSVO_SEPFltrs)
 public:
  TSVO_SEPFltrs() = default;
  void Load(TSReader& S) override;
  // The first filter whose HeadDesc equals ADesc, letters A to Z compared without case;
  // nullptr when none.
  const TSVO_SEPFltr* GetFltr(const QString& ADesc) const;
};

// The identification "Quarlo20-IXFLTS" of the legacy reader.
TSTMIdf& SEPFiltersStmIdf();


// One sounding filter: which columns of a sounding file hold which series.
class TSVO_SONFltr : public TSObject {
  SOBJECT_CLASS(TSVO_SONFltr)
 public:
  TSVO_SONFltr() = default;
  void Load(TSReader& S) override;

  QString Descriptor;
  QString DisplayName;
  qint32 Options = 0;
  bool IsZodEzed = false;
  qint16 ColOffset = 0;
  qint16 ColNumb = 0;
  qint16 DepthNumb = 0;
  char DecChar = 0;
  qint16 DefRedukF = 1;  // a stored 0 reads 1
  qint16 DecV[16] = {};
  QString SeriesName[16];
};

// The sounding filters of a file "Quarlo-SONFLT": the version header, then the filters.
class TSVO_SONFltrs : public TColl {
  SOBJECT_CLASS(TSVO_SONFltrs)
 public:
  TSVO_SONFltrs() = default;
  void Load(TSReader& S) override;
};
