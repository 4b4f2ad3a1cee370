#pragma once
// A code dictionary written into a database as two plain tables: the dictionary table and its
// sign table "<descriptor>_SIGN", which carries per code and per code standard the drawing
// attributes in the packed integer layout of the older sign definitions. Beside it two small
// records of the dictionary area: the list of local dictionary options and simple entries.

#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Dictionary;
class TGClass_DictionaryCode;
class TGClass_DictionaryCodeDef;
class TGClass_Table;
class TQXOBASDatabase;

class TGClass_DictionaryExport : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryExport, TG_Quarlo)
 public:
  // Writes the dictionary table and, unless the progress window's cancel flag is set, the
  // sign table into the open connection.
  static void ExportDictionaryToDatabase(TGClass_Dictionary& ADictionary, TQXOBASDatabase& ADatabase);
  // The sign table: SIGNCODE, the group of the default standard, then one group per further
  // standard of the codes; one row per code, then one per parameter.
  static TQuarloPtr<TGClass_Table> BuildSignTable(TGClass_Dictionary& ADictionary);
  // The packed OPT1 and OPT2 values of a code definition.
  static qint32 PackOpt1(const TGClass_DictionaryCode& ACode, const TGClass_DictionaryCodeDef& ADef, bool ADefaultStandard);
  static qint32 PackOpt2(const TGClass_DictionaryCodeDef& ADef);

 protected:
  TGClass_DictionaryExport() = default;
};

class TGClass_DictionaryRegistrationItemLocals : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryRegistrationItemLocals, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictionaryRegistrationItemLocal, tcfb_hidebuttons | tcfb_SearchPanel))
 public:
  QString GetUserClassName() override;
  QString GetFrameMainHint() override { return GetUserClassName(); }
  qint32 GetImageIndex() override { return 33; }
  // Appends a copy of the local options of every item of the process-wide registration.
  void SetFromGlobalDicReg();

 protected:
  TGClass_DictionaryRegistrationItemLocals() = default;
};

class TGClass_DictSimpleEntry : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictSimpleEntry, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Code), (String, 2, Long), (String, 3, Recode))
 protected:
  TGClass_DictSimpleEntry() = default;
};

class TGClass_DictSimpleEntrys : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictSimpleEntrys, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictSimpleEntry))
 public:
  QString GetUserClassName() override { return QStringLiteral("Entries"); }

 protected:
  TGClass_DictSimpleEntrys() = default;
};
