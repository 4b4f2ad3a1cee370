#pragma once
// The legacy objects of dictionaries ("Quarlo20-DICSTM") and of the dictionary registry
// ("Quarlo20-DICREG") as older program versions wrote them. They only load themselves (the
// conversion into the current dictionary and registration reads their public fields) and
// offer the look-ups the conversion needs.
//
// Texts of a dictionary carry a character-set number: a text "in the set's mode of X" is
// read with string mode 1 (Cyrillic) when X is 22, else with mode 0; the previous mode is
// restored afterwards, also on failure. An object field that holds an object of an
// unexpected class is a damaged stream (1631).

#include <QString>
#include <memory>

#include "base/StringList.h"
#include "legacy/Quarlo.LegacyCollections.h"

// Class numbers of the legacy dictionary objects.
enum : quint16 {
  SObjectID_WBO_CItem = 2040,
  SObjectID_WBO_LItem = 2041,
  SObjectID_WBO_CodeC = 2042,
  SObjectID_WBO_LongC = 2043,
  SObjectID_WBO_LongIdx = 2044,
  SObjectID_WBO_DicPar = 2045,
  SObjectID_WBO_SignDef = 2046,
  SObjectID_WBO_CodeDIN = 2047,
  SObjectID_WBO_DINTAB = 2048,
  SObjectID_WBO_DIC = 2049,
  SObjectID_WBO_DicType = 2050,
  SObjectID_WBO_DicReg = 2051,
  SObjectID_WBO_TreeClassEntry = 2053,
  SObjectID_WBO_TreeClassEntries = 2054,
  SObjectID_WBO_TreeEntry = 2055,
  SObjectID_WBO_SortedTreeEntries = 2056,
  SObjectID_WBO_TreeEntries = 2057,
};

// The character-set number that stands for Cyrillic texts.
inline constexpr int LegacyCyrillicCharSet = 22;

enum TWBO_VarTab : quint8 { DicVarTab = 0, DinVarTab = 1 };
enum TWBO_TreeEntryType : quint8 { DicTet_Unknown = 0, DicTet_Class = 1, DicTet_Code = 2 };

class TWBO_CItem : public TSObject {
  SOBJECT_CLASS(TWBO_CItem)
 public:
  QString Code_Inp;
  QString Code_Db;
  qint32 Code_Opt = 0;
  qint16 LongIdx = 0;
  void Load(TSReader& S) override;
};

class TWBO_LItem : public TSObject {
  SOBJECT_CLASS(TWBO_LItem)
 public:
  QString Code_Txt;
  qint16 KurzIdx = 0;
  void Load(TSReader& S) override;
};

// Codes sorted by Code_Inp (ordinal).
class TWBO_CodeC : public TSortedByStringColl {
  SOBJECT_CLASS(TWBO_CodeC)
 public:
  int Compare(const QString& Key1, const QString& Key2) const override;
  QString KeyOf(const TSObject* Item) const override;
};

// Long texts sorted by Code_Txt (ordinal).
class TWBO_LongC : public TSortedByStringColl {
  SOBJECT_CLASS(TWBO_LongC)
 public:
  int Compare(const QString& Key1, const QString& Key2) const override;
  QString KeyOf(const TSObject* Item) const override;
};

// Long texts of one standard sorted by the index of their code (KurzIdx, ascending).
class TWBO_LongIdx : public TSortedColl {
  SOBJECT_CLASS(TWBO_LongIdx)
 public:
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
  // The long text of the code at ACodeIndex; nullptr when there is none.
  TWBO_LItem* FindByCodeIndex(qint16 ACodeIndex) const;
};

// The drawing of one code in one character set.
struct TWBO_SignDefR {
  quint8 TrcDrv = 0;
  qint32 Opt1 = 0;
  qint32 Opt2 = 0;
  qint32 Opt3 = 0;
  QString DinKurz;
  quint16 SignNr1 = 0;
  quint16 SignNr2 = 0;
  quint32 SignC = 0;
  quint32 BackC = 0;
  quint32 LineC = 0;
  quint8 RelWide = 100;
  QString RelFormel;
  qint32 Quanti = 0;
  qint32 RelStart = 0;
};

class TWBO_SignDef : public TSObject {
  SOBJECT_CLASS(TWBO_SignDef)
 public:
  TWBO_SignDef() = default;
  TWBO_SignDef(quint8 ATrcDrv, qint32 AOpt1, qint32 AOpt2, qint32 AOpt3, const QString& ADinKurz, quint16 ASignNr1,
               quint16 ASignNr2, quint32 ASignC, quint32 ABackC, quint8 ARelWide, qint32 ARelStart);
  TWBO_SignDefR TheSignDef;
  void Load(TSReader& S) override;
  bool IsEmpty() const;
};

// The sign definitions of one code (or of a parameter) with its three lists of numbers.
class TWBO_CodeDIN : public TSObject {
  SOBJECT_CLASS(TWBO_CodeDIN)
 public:
  TWBO_CodeDIN();
  // Takes ownership of ASignDefs (nullptr: an empty collection).
  TWBO_CodeDIN(const QString& ASignCode, std::unique_ptr<TColl> ASignDefs);
  QString SignCode;
  std::unique_ptr<TColl> SignDefs;  // of TWBO_SignDef
  std::unique_ptr<TStringList> S3Types;
  std::unique_ptr<TStringList> S3Transitions;
  std::unique_ptr<TStringList> S3Attributes;
  void Load(TSReader& S) override;
  TWBO_SignDef* ReturnSignDef(quint8 ATrcDrv) const;
};

class TWBO_DicPar : public TSObject {
  SOBJECT_CLASS(TWBO_DicPar)
 public:
  QString ParamName;
  quint8 ParamTrc = 0;
  QString ParamTxt;
  std::unique_ptr<TWBO_CodeDIN> ParamDIN;
  void Load(TSReader& S) override;
  // ParamName begins with "$TYP" (any case).
  bool IsTYP() const;
  // The number after "$TYP" of a type entry; 0 when it is no number or no type entry.
  qint32 GetTypeNumber() const;
};

// Sign definitions of codes sorted by SignCode (ordinal).
class TWBO_DINTAB : public TSortedByStringColl {
  SOBJECT_CLASS(TWBO_DINTAB)
 public:
  int Compare(const QString& Key1, const QString& Key2) const override;
  QString KeyOf(const TSObject* Item) const override;
  // False for an empty code; with ANumber other than 0 the code followed by the number is
  // tried first.
  bool SearchCode(const QString& ASignCode, int& AIndex, int ANumber) const;
};

class TWBO_TreeEntry : public TSObject {
  SOBJECT_CLASS(TWBO_TreeEntry)
 public:
  quint32 EntryID = 0;
  quint32 ParentID = 0;
  quint32 SortID = 0;
  quint8 EntryType = DicTet_Unknown;
  qint16 EntryIdx = 0;
  qint32 AbsoluteIdx = 0;
  void Load(TSReader& S) override;
};

// Tree entries sorted by EntryID.
class TWBO_SortedTreeEntries : public TSortedColl {
  SOBJECT_CLASS(TWBO_SortedTreeEntries)
 public:
  using TSortedColl::TSortedColl;
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
};

// Tree entries sorted by SortID; built by the program only, it never owns its entries (the
// caller empties it with DeleteAll).
class TWBO_SortIDTreeEntries : public TSortedColl {
  SOBJECT_CLASS(TWBO_SortIDTreeEntries)
 public:
  using TSortedColl::TSortedColl;
  ~TWBO_SortIDTreeEntries() override { DeleteAll(); }
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
  // Adds the entry unless its SortID is present already; the entry is never freed here.
  bool AddBorrowed(TWBO_TreeEntry* Entry);
};

class TWBO_TreeEntries : public TSObject {
  SOBJECT_CLASS(TWBO_TreeEntries)
 public:
  TWBO_TreeEntries();
  std::unique_ptr<TWBO_SortedTreeEntries> TreeEntries;
  void Load(TSReader& S) override;
  TWBO_TreeEntry* GetByEntryID(quint32 AID) const;
  void GetSortedChildEntries(quint32 AParentID, TWBO_SortIDTreeEntries& AEntries) const;
};

class TWBO_TreeClassEntry : public TSObject {
  SOBJECT_CLASS(TWBO_TreeClassEntry)
 public:
  QString TreeClassName;
  quint16 TreeClassOpt = 0;
  QString TreeClassData;
  void Load(TSReader& S) override;
};

class TWBO_TreeClassEntries : public TSObject {
  SOBJECT_CLASS(TWBO_TreeClassEntries)
 public:
  TWBO_TreeClassEntries();
  std::unique_ptr<TColl> TreeClassEntries;  // of TWBO_TreeClassEntry
  void Load(TSReader& S) override;
};

// A legacy dictionary.
class TWBO_DIC : public TSObject {
  SOBJECT_CLASS(TWBO_DIC)
 public:
  QString Descriptor;
  QString DisplayName;
  qint32 DicOptions = 0;
  qint16 Dic_DefTrc = 0;
  QString Dic_Char;
  std::unique_ptr<TWBO_CodeC> CodeTab;
  std::unique_ptr<TWBO_LongC> LongTab;
  std::unique_ptr<TColl> LngTabs[32];  // standards 1 to 32 at 0 to 31 (each a TWBO_LongIdx)
  std::unique_ptr<TColl> Dic_Params;   // of TWBO_DicPar
  std::unique_ptr<TWBO_DINTAB> Dic_DinTab;
  std::unique_ptr<TColl> Din_Params;   // of TWBO_DicPar
  std::unique_ptr<TStringList> ExtIntCode;
  std::unique_ptr<TWBO_TreeEntries> Dic_Tree;
  std::unique_ptr<TWBO_TreeClassEntries> Dic_TCE;
  void Load(TSReader& S) override;

  // The long texts of a standard 1 to 32 (nullptr when absent or not sorted by code index).
  TWBO_LongIdx* LngTab(int AStandard) const;
  TWBO_CodeDIN* CODE_GetSignDefs(const QString& ACode) const;
  // ATrcDrv 0: the entry of the default set's low byte, else the one of set 0.
  TWBO_DicPar* FindSysVar(TWBO_VarTab AVarTab, const QString& AVarName, quint8 ATrcDrv) const;
  QString FindSysVarText(TWBO_VarTab AVarTab, const QString& AVarName, quint8 ATrcDrv) const;
  qint32 GetNormTypeOfType(const QString& AType) const;
};

// One registered dictionary of the legacy registry.
class TWBO_DicType : public TSObject {
  SOBJECT_CLASS(TWBO_DicType)
 public:
  QString Descriptor;
  QString DisplayName;
  qint32 DicOptions = 0;
  quint8 Dic_DefLng = 0;
  QString Dic_Char;
  bool Dic_ExtWB = false;
  QString Dic_ExtTab;
  QString Dic_ExtTabCode;
  QString Dic_ExtTabLong;
  QString Dic_ExtTabNorm;
  void Load(TSReader& S) override;
};

class TWBO_DicReg : public TSObject {
  SOBJECT_CLASS(TWBO_DicReg)
 public:
  std::unique_ptr<TColl> WBO_DicTypes;  // of TWBO_DicType
  void Load(TSReader& S) override;
};

