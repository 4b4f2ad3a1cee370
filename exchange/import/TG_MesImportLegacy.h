/*
 * Declares the tree of an import definition, with TGClass_MesImport at the root holding options,
 * parameter mappings and identifier mappings. The classes carry data and defaults only; the sole
 * logic is the indexed access of the two lists. Constructors are protected, so callers cannot
 * build instances directly.
 */
#pragma once
// The older import definition of the measurement import, read from class XML command files
// and taken over by TGClass_GMesImport::AssignDefinitions.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"

// Values count from 0 in the order given, and RecordHandlingType holds them as numbers, so a new
// mode belongs at the end.
enum IV_upMode : quint8 { IV_upExistChange, IV_upExistComplete, IV_upExistIgnore, IV_upNewIgnore, IV_upImportParams };

// Links one source field to one destination field. Factor starts at 1.0, not 0, when the
// definition gives none.
class TGClass_MesImportParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesImportParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceField), (String, 2, DestField), (Real, 3, Factor, 1.0), (String, 4, Command))
 public:
  static constexpr quint16 ClassID = 511;

 protected:
  TGClass_MesImportParam() = default;
};

class TGClass_MesImportParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesImportParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MesImportParam))
 public:
  static constexpr quint16 ClassID = 512;
  // The list keeps ownership of the entry; nullptr is returned for an index outside 0 to Count() -
  // 1.
  TGClass_MesImportParam* Param(int AIndex) const;

 protected:
  TGClass_MesImportParams() = default;
};

class TGClass_MesImportInvid : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesImportInvid, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, InvId), (String, 2, Value))
 public:
  static constexpr quint16 ClassID = 513;

 protected:
  TGClass_MesImportInvid() = default;
};

class TGClass_MesImportInvidlist : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesImportInvidlist, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MesImportInvid))
 public:
  static constexpr quint16 ClassID = 517;
  TGClass_MesImportInvid* Invid(int AIndex) const;

 protected:
  TGClass_MesImportInvidlist() = default;
};

// Pairs one source field with a list of entries, each joining an InvId and a Value.
class TGClass_MesImportInvids : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesImportInvids, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SourceField), (Child, 2, MesImportInvidList, TGClass_MesImportInvidlist))
 public:
  static constexpr quint16 ClassID = 514;

 protected:
  TGClass_MesImportInvids() = default;
};

// With nothing set, updating is off, the date and time search is on and the sample name search is
// off.
class TGClass_MesImportOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesImportOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DoUpdate, false), (Enum, 2, RecordHandlingType, IV_upMode, IV_upExistChange),
                    (Bool, 3, RecordHandlingIgnore, false), (String, 4, HeadLine), (Bool, 5, SearchDateTime, true),
                    (Bool, 6, SearchSmpName, false))
 public:
  static constexpr quint16 ClassID = 515;

 protected:
  TGClass_MesImportOptions() = default;
};

// Properties 2 and 4 are lists of the same class, so only the property number tells the parameters
// from the extended ones.
class TGClass_MesImport : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MesImport, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, MesImportOptions, TGClass_MesImportOptions),
                    (Child, 2, MesImportParams, TGClass_MesImportParams),
                    (Child, 3, MesImportInvids, TGClass_MesImportInvids),
                    (Child, 4, MesImportParamExt, TGClass_MesImportParams))
 public:
  static constexpr quint16 ClassID = 516;

 protected:
  TGClass_MesImport() = default;
};
