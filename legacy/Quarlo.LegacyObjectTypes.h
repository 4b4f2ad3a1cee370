#pragma once
// The legacy objects of the object type definitions that older versions wrote
// ("Quarlo20-LTPDEF"): the definitions (TLTO_LTP), object types (TLTO_LocType) with their
// variables (TLTO_LocTypeVar), table structures (TLTO_LocStrs) and their fields
// (TLTO_TblFldEntry). Read only; the definitions convert them.

#include <QString>
#include <memory>

#include "base/StringList.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyStreams.h"


class TLTO_TblFldEntry : public TSObject {
  SOBJECT_CLASS(TLTO_TblFldEntry)
 public:
  TLTO_TblFldEntry() = default;
  void Load(TSReader& S) override;
  // Copies every field of Source.
  void Assign(const TLTO_TblFldEntry& Source);

  QString FldName;
  char FldType = 0;
  quint8 FldUnits1 = 0;
  quint8 FldUnits2 = 0;
  quint8 FldCnt = 0;
  qint32 FldOpt = 0;
  QString FldLong, FldDict, FldGroup, FldUnit, FldFormat, FldDefault;
};

// The field entries of a table structure (collection form).
class TLTO_StrEntrys : public TColl {
  SOBJECT_CLASS(TLTO_StrEntrys)
 public:
  TLTO_StrEntrys() = default;
};

class TLTO_LocTypeVar : public TSObject {
  SOBJECT_CLASS(TLTO_LocTypeVar)
 public:
  TLTO_LocTypeVar() = default;
  void Load(TSReader& S) override;

  QString Descriptor;
  QString DisplayName;
  qint32 VarOptions = 0;
  QString VarValue;
};

class TLTO_LocType : public TSObject {
  SOBJECT_CLASS(TLTO_LocType)
 public:
  TLTO_LocType() = default;
  void Load(TSReader& S) override;

  QString Descriptor;
  QString DisplayName;
  qint32 LTypeOptions = 0;
  std::unique_ptr<TStringList> LocTables;
  std::unique_ptr<TColl> LocVars;  // items TLTO_LocTypeVar
};

class TLTO_LocStrs : public TSObject {
  SOBJECT_CLASS(TLTO_LocStrs)
 public:
  TLTO_LocStrs() = default;
  void Load(TSReader& S) override;
  bool IsMainTab() const { return (LocStrOptions & 1) != 0; }

  QString Descriptor;
  QString DisplayName;
  qint32 LocStrOptions = 0;
  qint32 LocStrTyp = 0;
  quint8 LocStrTrc = 0;
  QString LocStrInv;
  std::unique_ptr<TColl> LocStrDes;  // items TLTO_TblFldEntry
};

class TLTO_LTP : public TSObject {
  SOBJECT_CLASS(TLTO_LTP)
 public:
  TLTO_LTP() = default;
  void Load(TSReader& S) override;
  // Among the structures of that kind: the first when it is a main table, else the last
  // later main table, else the first; nullptr when none has the kind.
  TLTO_LocStrs* LTPTableStrucByType(qint32 AKind) const;

  quint8 LoadVersionHi = 0;  // the version bytes read from the header
  quint8 LoadVersionLo = 0;
  std::unique_ptr<TColl> LTP_LocTypes;  // items TLTO_LocType
  std::unique_ptr<TColl> LTP_LocTabTy;  // items TLTO_LocStrs
};

// The legacy identification "Quarlo20-LTPDEF"; its load versions are those read last.
TSTMIdf& LegacyLTPDEFStmIdf();
