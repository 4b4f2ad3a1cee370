#pragma once
// The location object of earlier versions ("Quarlo20-LOCOBJ" of high version 0): a legacy
// object with its own object-type definition and its tables, each table a list of records
// of (field index, text) values. Read only; the location object converts it
// (objects/TG_LegacyLocationObject).

#include <QString>
#include <memory>

#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyMasks.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "legacy/Quarlo.LegacyStreams.h"


class TSVO_ListEntry : public TSObject {
  SOBJECT_CLASS(TSVO_ListEntry)
 public:
  TSVO_ListEntry() = default;
  void Load(TSReader& S) override;

  qint16 Idx = 0;
  QString HDat;
};

// One record: its values (TSVO_ListEntry).
class TSVO_Liste : public TSObject {
  SOBJECT_CLASS(TSVO_Liste)
 public:
  TSVO_Liste() = default;
  void Load(TSReader& S) override;

  std::unique_ptr<TColl> Data;
};

// One table: its records (TSVO_Liste) in TabData.
class TSVO_ListData : public TSObject {
  SOBJECT_CLASS(TSVO_ListData)
 public:
  TSVO_ListData() = default;
  void Load(TSReader& S) override;

  QString Descriptor;
  QString DisplayName;
  qint32 LocStrOptions = 0;
  qint32 LocStrTyp = 0;
  quint8 LocStrTrc = 0;
  QString LocStrInv;
  std::unique_ptr<TColl> TabData;
};

class TSVO_LOCOBJ : public TSObject {
  SOBJECT_CLASS(TSVO_LOCOBJ)
 public:
  TSVO_LOCOBJ() = default;
  // After the object type (SVLTP) its main table of kind 1 gives the character set and the
  // inventory code ("???" and 0 without one); the tables are then read in code page 1251
  // for the Cyrillic set 22. LoadedINVID: PrjIDCreate, LOCID in four digits, the code, "000".
  void Load(TSReader& S) override;

  qint16 LocOptions = 0;
  QString PrjIDCreate;
  qint16 LOCID = 0;
  std::unique_ptr<TLTO_GenericDes> GenLTP;
  std::unique_ptr<TLTO_LTP> SVLTP;
  std::unique_ptr<TColl> AllTables;  // TSVO_ListData
  QString LoadedINVID;
  bool ImperialUnits = false;
  quint8 CharSet = 0;
  QString InvCode;
};

// The identification "Quarlo20-LOCOBJ" of the legacy reader; the load versions are those
// read last.
TSTMIdf& LegacyLOCOBJStmIdf();

