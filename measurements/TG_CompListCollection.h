#pragma once
// The comparison lists of earlier versions, kept per data type apart from the data types
// ("COMPLIST.SYS"): one entry per data type with its comparison-list groups. The
// measurement description reads such a collection when it converts an old system library;
// a stream of the legacy form (version below 2) is converted while it is read.

#include <QString>

#include "measurements/TG_MesPrograms.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_FieldDef;
class TLTO_TblFldEntry;
class TBWO_CompListObj;

class TGClass_CompListDatTyp : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CompListDatTyp, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DatTyp),
                    (Child, 2, Groups, TGClass_CompListGroups),
                    (Word32, 3, Options))
 public:
  static constexpr quint16 ClassID = 839;
  TGClass_CompListGroups* GetGroups() const { return Groups(); }
  void InitHelp() override { SetHelpClassID(8081); }

 protected:
  TGClass_CompListDatTyp() = default;
};

class TGClass_CompListCollection : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_CompListCollection, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CompListDatTyp))
 public:
  static constexpr quint16 ClassID = 840;

  TGClass_CompListDatTyp* Entry(int AIndex) const;
  // "Quarlo20-CompListObj" 2.2; the old stream class 2109.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // Version 2 or later: the class stream; earlier: one legacy object, read with 8-bit
  // texts (the text mode is 3 afterwards, also on failure) and converted into new items.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  // Appends the content of a legacy comparison-list object, each list in order.
  void AssignLegacyCompListObj(const TBWO_CompListObj& ALegacy);
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_CompListCollection() = default;
};

// A field definition from a legacy field entry: every property, the long name as the only
// text, then a floating-point field without format gets "length.decimals".
void AssignLegacyFieldEntry(TGClass_FieldDef& ADef, const TLTO_TblFldEntry& AEntry);
