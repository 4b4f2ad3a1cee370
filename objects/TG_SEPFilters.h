#pragma once
// The SEP import filters of earlier versions ("IMEXFLTR.SYS" of the system library folder,
// identification "Quarlo20-IXFLTS"): per object type, which header line and columns of a
// SEP1 text hold which general-data field. Read only (nothing writes this form); the
// process-wide collection is loaded by the core start and asked for the filter of an
// object type.
//
// Also the reading of one legacy object from a file, as every legacy file reader does it:
// LoadStreamObjectFromFile.

#include <QString>
#include <memory>

#include "objectmodel/Quarlo.LegacyCollections.h"
#include "objectmodel/Quarlo.LegacyStreams.h"

// Messages of the legacy file load.
inline constexpr quint16 QX_LegacyFileMissing = 1626;      // "The file does not exist."
inline constexpr quint16 QX_LegacyFileCheckError = 1629;   // "Upon checking the file %s an error was found."
inline constexpr quint16 QX_LegacyFileBadBlock = 1630;     // "... internal error (bad block) ... original file ..."
inline constexpr quint16 QX_LegacyFileUnableToOpen = 1686; // "Unable to open file %s."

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

// Registers TSVO_SEPEntry (2004), TSVO_SEPFltr (2005) and TSVO_SEPFltrs (2006). Safe to run
// again.
void RegisterSEPFilterStreamClasses();

// One legacy object from a file: a missing file raises 1626; the header is checked against
// AIdf (a failure gets the line 1629 with the file name); the root object is read (a failure
// gets the line AMessageNumber); every failure then gets the line 1686 with the file name.
// The string mode is the caller's. The caller owns the result (nullptr for an empty root).
std::unique_ptr<TSObject> LoadStreamObjectFromFile(const TSTMIdf& AIdf, const QString& AFileName,
                                                   quint16 AMessageNumber);

// The identification "Quarlo20-IXFLTS" of the legacy reader.
TSTMIdf& SEPFiltersStmIdf();

// The filters of the file ASysLibFolder + "IMEXFLTR.SYS", read with string mode 0 and mode
// 3 afterwards (also on failure). A file that is not a filter collection raises 1630 with
// 1686 (no filters then).
std::unique_ptr<TSVO_SEPFltrs> LoadSEPFilters(const QString& ASysLibFolder);

// The process-wide filters (not owned by the caller; nullptr until set). Set replaces and
// frees the earlier collection; a process-state reset frees them.
TSVO_SEPFltrs* SEPFiltersInstance();
void SetSEPFiltersInstance(std::unique_ptr<TSVO_SEPFltrs> AFilters);
void FreeSEPFiltersInstance();
