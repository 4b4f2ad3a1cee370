#pragma once
// Code dictionaries: a named list of short codes, each with texts per code standard (a
// translation type: a language and notation), a norm text, a fill sign, graphic options,
// grammar and lists of type numbers; besides the codes the parameters and type parameters
// (dictionaries/TG_DictionaryParams.h) and the class tree (dictionaries/TG_DictionaryTree.h).
//
// The codes are kept sorted ordinally by their code; a long-text index and the list of the
// standards used sit beside them and are rebuilt by PrepareRuntimes.

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "base/StringList.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_DictionaryCode;
class TGClass_DictionaryCodeTypes;
class TGClass_DictionaryCodes;

class TGClass_DictionaryParams;
class TGClass_DictionaryTypeParams;
class TGClass_DictionaryTree;

struct TDrawSign;
class TStringList;
class TGClass_DictionaryTreeNode;
class TGClass_QuarloTree;
class TDictionaryQueryHelper;
class TDictionaryQueryRestriction;
struct TTG_ValidInfo;

// Borrowed codes of a dictionary (temporary code lists never own their codes).
using TDictionaryCodeList = QList<TGClass_DictionaryCode*>;


// ---------------------------------------------------------------------------------------
class TGClass_DictionaryDescription : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryDescription, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, DisplayName),
                    (Word32, 3, Options),
                    (Word16, 4, DefaultStandard),
                    (GetOnly(String), 5, Delimiters))
 public:
  static constexpr quint16 ClassID = 879;
  static constexpr quint32 SystemOptionBits = (1u << 3) | (1u << 4) | (1u << 10) | (1u << 11) | (1u << 12);

  // Writes the delimiters and prepares the delimiter characters.
  void SetDelimiters(const QString& V);

  bool OptionBit(int Bit) const { return (Options() >> Bit) & 1u; }
  void SetOptionBit(int Bit, bool Value);
  bool AllowCodeChange() const { return !OptionBit(3); }
  void SetAllowCodeChange(bool V) { SetOptionBit(3, !V); }
  bool IsSEP3() const { return OptionBit(4); }
  void SetIsSEP3(bool V) { SetOptionBit(4, V); }
  bool UseExtIntCodes() const { return OptionBit(5); }
  void SetUseExtIntCodes(bool V) { SetOptionBit(5, V); }
  bool AllowConcatCode() const { return OptionBit(6); }
  void SetAllowConcatCode(bool V) { SetOptionBit(6, V); }
  bool UseRecode() const { return OptionBit(7); }
  void SetUseRecode(bool V) { SetOptionBit(7, V); }
  bool TwoLevelDelimiters() const { return OptionBit(8); }
  bool AllowKlartext() const { return !OptionBit(9); }
  void SetAllowKlartext(bool V) { SetOptionBit(9, !V); }
  bool IsKA4() const { return OptionBit(10); }
  void SetIsKA4(bool V) { SetOptionBit(10, V); }
  bool ClassXMLFormat() const { return OptionBit(11); }
  void SetClassXMLFormat(bool V) { SetOptionBit(11, V); }
  bool UniqueCodeInput() const { return OptionBit(12); }
  void SetUniqueCodeInput(bool V) { SetOptionBit(12, V); }
  // Copies bits 3, 4, 10, 11 and 12 of ASystemOptions; the other bits stay.
  void SetSystemOptions(quint32 ASystemOptions);

  void PrepareDelimiters();
  QList<QChar> Dic_CutChar;
  QChar Dic_CutMain = QChar(0);
  QChar Dic_CutDef = QChar(0);

  bool IsInMem() const;
  static bool CheckSpaces(const QString& S) { return !S.contains(u' '); }

  void AfterInitClass() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryDescription() = default;
};

class TGClass_DictionaryCodeSign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryCodeSign, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, Intensity),
                    (Word16, 2, Sign1),
                    (Word16, 3, Sign2),
                    (Word32, 4, SignColor),
                    (Word32, 5, BackColor, 0xFFFFFF),
                    (Byte, 6, BarWide, 100),
                    (String, 7, PercentFormula),
                    (Bool, 8, Transparent, false))
 public:
  static constexpr quint16 ClassID = 888;
  void DrawSign(TDrawSign& ASign) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 30; }

 protected:
  TGClass_DictionaryCodeSign() = default;
};

class TGClass_DictionaryCodeGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryCodeGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, GraphicType),
                    (Word16, 2, SymbolNumber),
                    (Byte, 3, LineStyle),
                    (Byte, 4, DrawOrder),
                    (Byte, 5, TextAlign))
 public:
  static constexpr quint16 ClassID = 919;
  qint32 GetImageIndex() override { return 30; }

 protected:
  TGClass_DictionaryCodeGraphic() = default;
};

enum TCWB_GrammatikType : quint8 { gcgrat_unknown, gcgrat_man, gcgrat_frau, gcgrat_es, gcgrat_mehrzahl };

class TGClass_DictionaryCodeGrammar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryCodeGrammar, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseGrammar),
                    (Enum, 2, GrammarType, TCWB_GrammatikType))
 public:
  static constexpr quint16 ClassID = 918;
  qint32 GetImageIndex() override { return 30; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryCodeGrammar() = default;
};

class TGClass_DictionaryCodeTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryCodeTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Types, TGClass_IDList),
                    (Child, 2, Transitions, TGClass_IDList),
                    (Child, 3, Attributes, TGClass_IDList))
 public:
  static constexpr quint16 ClassID = 924;
  // 0 Types, 1 Transitions, any other value Attributes.
  TGClass_IDList* ListByNumber(int AListNr) const;
  bool HasTypeInfo() const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryCodeTypes() = default;
};

// ---------------------------------------------------------------------------------------
class TGClass_DictionaryCodeDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryCodeDef, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, CodeStandard),
                    (GetOnly(String), 2, LongStream),
                    (String, 3, Norm),
                    (Child, 4, Sign, TGClass_DictionaryCodeSign),
                    (Child, 5, Graphic, TGClass_DictionaryCodeGraphic),
                    (Child, 6, Grammar, TGClass_DictionaryCodeGrammar),
                    (Child, 7, Long_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 738;
  // The text in the user-interface language when localized texts exist, else the stored one.
  QString Long() const;
  // Sets the stored text and the entry of the user-interface language (empty: removed).
  void SetLong(const QString& V);
  QString LongWithoutComment() const;
  // The stored text := the localized text of the standard's resource language, when there is one.
  void SetLongStream();

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // Its fill sign; nothing inside an input property.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_DictionaryCodeDef() = default;
};

class TGClass_DictionaryCodeDefs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryCodeDefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictionaryCodeDef))
 public:
  static constexpr quint16 ClassID = 739;
  int DefCount() const { return Count(); }
  TGClass_DictionaryCodeDef* Def(int Index) const;
  TGClass_DictionaryCodeDef* DefaultCodeDef();
  TGClass_DictionaryCodeDef* FindCodeDef(qint32 ATranslateLanguage) const;
  void CheckDefaultItem();
  TGClass_DictionaryCodeDef* LanguageCodeDefNeeded(qint32 ATranslateLanguage);
  void RemoveCodeDef(qint32 ATRC);
  void CopyCodeDef(qint32 AFromTRC, qint32 AToTRC);

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_DictionaryCodeDefs() = default;
};

enum TDictCodeTranslateNumberType : quint8 {
  dctnu_Empty,
  dctnu_Anteil1,
  dctnu_Anteil2,
  dctnu_Menge1,
  dctnu_Menge2,
  dctnu_Qualitaet,
  dctnu_Menge3,
};

// A code of a code collection tells the collection's code index when it is added, renamed
// through SetCode or freed.
class TGClass_DictionaryCode : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryCode, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(String), 1, Code),
                    (String, 2, CodeDB),
                    (Word32, 3, CodeBaseOptions),
                    (Child, 4, CodeDefs, TGClass_DictionaryCodeDefs),
                    (Enum, 5, TranslateNumberType, TDictCodeTranslateNumberType, dctnu_Empty),
                    (Word32, 6, CodeGroupOptions),
                    (Byte, 7, SymbolLogGroup),
                    (Child, 8, CodeTypes, TGClass_DictionaryCodeTypes),
                    (String, 9, CodeCategories))
 public:
  static constexpr quint16 ClassID = 736;

  QString Code() const { return GetPVString(1); }
  void SetCode(const QString& Value);

  bool BaseOption(int Bit) const { return (CodeBaseOptions() >> Bit) & 1u; }
  void SetBaseOption(int Bit, bool Value);
  bool SyntaxOptionColon() const { return BaseOption(0); }
  bool SyntaxOptionParenthesis() const { return BaseOption(1); }
  bool TranslateOptionRemoveSeparator() const { return BaseOption(2); }
  bool GraphicOptionRemoveSign() const { return BaseOption(3); }
  bool SyntaxOptionMeasurementPoint() const { return BaseOption(4); }
  void SetSyntaxOptionMeasurementPoint(bool V) { SetBaseOption(4, V); }
  bool SyntaxOptionWellDesignPoint() const { return BaseOption(5); }
  bool TranslateOptionUseCommaSeparator() const { return BaseOption(6); }
  bool TranslateOptionTopDepthOnly() const { return BaseOption(7); }

  QString DefaultLong() const;
  void SetDefaultLong(const QString& V);
  QString DefaultNormText() const;
  void SetDefaultNormText(const QString& V);
  qint32 CodeGroupOptionType() const;
  void SetCodeGroupOptionType(qint32 V);
  bool HasCodeGroupOption(int Bit) const { return (CodeGroupOptions() >> Bit) & 1u; }
  bool IsKonsistenz() const { return SymbolLogGroup() == 1 || SymbolLogGroup() == 3; }
  bool CodeHasInputCategory(const QString& AInputCategory) const;
  bool HasTypeID(quint32 ID) const;
  bool HasAttributeID(quint32 ID) const;
  bool AllowedAttributeOf(const TGClass_DictionaryCode* ADictionaryCode) const;
  quint32 GetObjectCodeOpt() const;
  void SetObjectCodeOpt(quint32 Value);

  QString TranslationLong(qint32 ATranslateLanguage, bool RemoveComment) const;
  QString TranslationLong(qint32 ATranslateLanguage, bool UseInputLanguage, bool UseUILanguage) const;
  QString TranslationInputLong() const;
  QString TranslationNorm(qint32 ATranslateLanguage) const;
  // The first non-empty long of the standards in order (with or without comment).
  QString FirstLong(const QList<qint32>& AStandards, bool RemoveComment) const;
  QString FindLong(bool UseDefaultLong, const QList<qint32>& LongSearchIDs) const;
  void AddLongToList(bool UseDefaultLong, const QList<qint32>& LongSearchIDs, TStringList& List);

  TVariant GetSortValue() override;
  QString GetClassKey() override { return Code(); }
  QString GetUserClassName() override { return Code(); }
  QString GetCollectionItemListBoxText() override { return DefaultLong(); }
  qint32 GetImageIndex() override { return 110; }
  // The fill sign of its default definition (made first when missing); nothing inside an
  // input property.
  void TreeViewUI_CreateChildNodes() override;
  void AfterAddCollectionItem() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void FreeRuntime() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_DictionaryCode() = default;

 private:
  // The collection this code is an item of (by its owner link), or nullptr.
  TGClass_DictionaryCodes* OwnerCodes() const;
};

// ---------------------------------------------------------------------------------------
// The long-text index: (default long text, code index), sorted ordinally by the text; equal
// texts keep their order of insertion. The first code of each text is known at once; the
// sorted order is made when it is first asked for (Item, Search, Add), not at every load.
struct TDictionaryCodesLongItem {
  QString DefaultLong;
  qint32 CodeItemIndex = 0;
};

class TDictionaryCodesLongReferences {
 public:
  void Clear() {
    FFirst.clear();
    FItems.clear();
    FSorted = true;
  }
  int Count() const { return int(FItems.size()); }
  const TDictionaryCodesLongItem& Item(int Index) const { return Sorted().at(size_t(Index)); }
  // Inserts after every item with an equal text.
  void Add(const QString& ADefaultLong, qint32 ACodeItemIndex);
  // Replaces the items by these, sorted as Add one by one would leave them (equal texts in
  // their order here).
  void Assign(std::vector<TDictionaryCodesLongItem> AItems);
  // True with the first of the equal items; false with the insertion point.
  bool Search(const QString& ADefaultLong, int& AIndex) const;
  // The code index of the first of the items with this text (as Search finds it); -1 when
  // there is none.
  qint32 FirstCodeItemIndex(const QString& ADefaultLong) const {
    return FFirst.value(QStringView(ADefaultLong), -1);
  }

 private:
  const std::vector<TDictionaryCodesLongItem>& Sorted() const;
  mutable std::vector<TDictionaryCodesLongItem> FItems;  // in the order of Assign until sorted
  mutable bool FSorted = true;
  // Text -> code index of its first item. The keys view the texts of the items, which hold
  // them (a sort moves the items' texts, not their characters).
  QHash<QStringView, qint32> FFirst;
};

class TGClass_DictionaryCodes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DictionaryCodes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DictionaryCode))
 public:
  static constexpr quint16 ClassID = 737;

  int CodeCount() const { return Count(); }
  TGClass_DictionaryCode* CodeAt(int Index) const;

  TDictionaryCodesLongReferences& LongReferences() { return *FLongReferences; }
  const QList<qint32>& Languages() const { return FLanguages; }
  TStringList& ExtIntCodes() { return *FExtIntCodes; }

  void PrepareRuntimes();
  void PrepareLongReferences();
  // The lists PrepareRuntimes makes, made code by code while a load appends its codes to the
  // empty list (each code's objects are then still in the cache): BeginAppendedCodes with
  // the number of codes to come, CodeAppended after each is appended, EndAppendedCodes after
  // the last. Codes out of order, another count or items that are no codes: EndAppendedCodes
  // runs PrepareRuntimes, which sorts them.
  void BeginAppendedCodes(qsizetype ACount);
  void CodeAppended();
  void EndAppendedCodes();
  void PrepareExtIntCodes();
  void PrepareLanguageList();
  void RemoveLanguageFromList(qint32 ATRC) { FLanguages.removeOne(ATRC); }

  // An exact search of a non-empty code reads the code index while it is current (a hit is
  // the code itself, a miss is no code); otherwise the codes' binary search answers.
  TGClass_DictionaryCode* SEARCH_SearchCode(const QString& ACode, bool IgnoreCase) const;
  int SEARCH_CodeIndexByDefaultLong(const QString& ADefaultLong) const;
  TGClass_DictionaryCode* SEARCH_CodeByDefaultLong(const QString& ADefaultLong) const;
  TGClass_DictionaryCode* SEARCH_CodeByInputLong(const QString& AInputLong) const;
  TGClass_DictionaryCode* SEARCH_SearchCodeByDefaultNormText(const QString& ANormText) const;
  TGClass_DictionaryCode* CODE_Add(const QString& ACode, const QString& ALong, const QString& ANorm);
  void CODE_DeleteCode(const QString& ACode);
  int GetNearestIndex(const QString& AKey, bool SearchLong) const;
  void RemoveCodeCategories();
  bool HasSyntaxOptionMeasurementPoint() const;

  // Releases the codes from the last to the first, then itself.
  void Free() noexcept override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_DictionaryCodes() = default;

 private:
  friend class TGClass_DictionaryCode;
  // The code index: every non-empty code to its code object. Made by PrepareLongReferences
  // (none while two codes are equal); CODE_Add and a rename through SetCode keep it true; it
  // is out of date (no longer read until it is made again) once a code is freed, added
  // through the generic collection routines or copied over, or the count of items differs
  // from the one it was made for.
  bool CodeIndexCurrent() const { return FCodeIndexCount == Count(); }
  // The long-text index, the code index and (WithLanguages) the list of standards in one walk.
  void PrepareCodeLists(bool WithLanguages);
  // One walk of PrepareCodeLists: begun for a count of items, a step per item in order, and
  // its end (false: the codes are not in order and must be sorted first).
  struct TCodeListsWalk {
    bool WithLanguages = false;
    bool CheckOrder = false;  // the codes' order checked in the walk
    bool CheckAfter = false;  // an item of another class: the order checked after the walk
    bool Unsorted = false;
    qsizetype Count = 0;
    qint32 Position = 0;
    qint32 Language = 0;  // the dictionary's default standard
    QString Previous;
    std::vector<TDictionaryCodesLongItem> Longs;
  };
  void BeginCodeLists(TCodeListsWalk& AWalk, qsizetype ACount);
  void CodeListsStep(TCodeListsWalk& AWalk, int AIndex);
  bool EndCodeLists(TCodeListsWalk& AWalk);
  std::unique_ptr<TCodeListsWalk> FAppendWalk;  // between BeginAppendedCodes and EndAppendedCodes
  void CodeIndexOutOfDate() { FCodeIndexCount = -1; }
  void IndexCode(TGClass_DictionaryCode* ACode, const QString& AKey);
  void CodeRenamed(TGClass_DictionaryCode* ACode, const QString& AOldKey, const QString& ANewKey);
  QHash<QString, TGClass_DictionaryCode*> FCodeIndex;
  qsizetype FCodeIndexCount = -1;  // the count of items the index is true for; -1: out of date
  // The items by index as they stood at the last PrepareLongReferences: a long-text hit whose
  // code still stands at its index is answered without reading the code.
  std::vector<TGClass_DictionaryCode*> FItemSnapshot;
  std::unique_ptr<TDictionaryCodesLongReferences> FLongReferences;
  QList<qint32> FLanguages;
  std::unique_ptr<TStringList> FExtIntCodes;
};

// ---------------------------------------------------------------------------------------
class TGClass_Dictionary : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_Dictionary, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Description, TGClass_DictionaryDescription),
                    (Child, 2, Codes, TGClass_DictionaryCodes),
                    (Child, 3, Params, TGClass_DictionaryParams),
                    (Child, 4, TypeParams, TGClass_DictionaryTypeParams),
                    (Child, 5, DictionaryTree, TGClass_DictionaryTree))
 public:
  static constexpr quint16 ClassID = 878;

  // Run-time values (not stored).
  qint32 FMaxCodeLen = 0;
  qint32 MaxLongLen = 0;
  qint32 FDic_MinZahl = 0;
  qint32 FDic_MaxZahl = 0;

  void REFRESH_CodesRuntimes();
  void PrepareEmptyDictionary(const QString& ADescriptor, const QString& ADisplayName,
                              const QString& ADelimiters, quint32 AOptions, quint16 AClassLanguage);
  void LocalizeToStream();
  bool HasSymbol(qint32 ATRC) const;
  bool VALID_IsValidCode(TGClass_DictionaryCode* ADictionaryCode, TTG_ValidInfo& ValidInfo) const;
  bool VALID_IsValidDefaultLong(TGClass_DictionaryCode* ADictionaryCode, TTG_ValidInfo& ValidInfo) const;

  // --- code search, code strings, checks and lists (dictionaries/TG_DictionarySearch.cpp).
  // Unknown codes and texts give nullptr, false or an empty text; nothing here raises.
  //
  // The code under an uncertainty sign FZ ("?" or "!": tried as part of the code first, and
  // blanked when such a code exists) and a restriction (its code start, its class nodes; the
  // input category is not checked here). EmptyClass of the restriction is cleared first and
  // set when its class nodes hold no code.
  TGClass_DictionaryCode* SEARCH_CODEExt(const QString& Code, QChar& FZ, TDictionaryQueryRestriction* Restriction) const;
  bool SEARCH_CODEExistExt(const QString& Code, QChar& FZ, TDictionaryQueryRestriction* Restriction) const;
  bool SEARCH_CODEExists(const QString& Code) const;
  QString SEARCH_DefaultLong(const QString& Code, bool IgnoreCase) const;
  bool SEARCH_DefaultLong(const QString& Code, QString& ResultLong, bool IgnoreCase) const;
  bool SEARCH_InputLong(const QString& Code, QString& ResultLong) const;
  QString SEARCH_CODEGetDefaultNormText(const QString& Code) const;
  bool SEARCH_CODEIsMeasurementPointCode(const QString& Code) const;
  bool SEARCH_CODEIsWellDesignPoint(const QString& Code) const;
  // The definition for ATranslateLanguage (0: the default standard) of the code found by
  // SEARCH_CODEExt without restriction; nullptr for an empty code.
  TGClass_DictionaryCodeDef* SEARCH_CodeDef(const QString& Code, qint32 ATranslateLanguage, QChar& FZ) const;
  TGClass_DictionaryCodeDef* SEARCH_CodeDef(const QString& Code, qint32 ATranslateLanguage) const;
  // The database code of a code: the code without the sign is tried first, then with it;
  // the code itself when it is unknown or has no database code.
  QString SEARCH_GetRecodeDB(const QString& Code, QChar FZ) const;
  // With UseExtIntCodes: the code is one of ExtIntCodes; without: always true.
  bool SEARCH_CodeInExtIntCodes(const QString& Code) const;
  QString SEARCH_CodeStringByDefaultLong(const QString& DefaultLong, bool IgnoreCase) const;
  bool SEARCH_CodeStringByDefaultLong(const QString& DefaultLong, QString& ResultCode) const;
  // The code of a text (default long text first, then input-language long text) searched in
  // the whole dictionary; with AClassData only when that code is among the class's codes.
  bool SEARCH_CodeStringByInputLong(const QString& AInputLong, const QString& AClassData, QString& AResultCode,
                                    bool& AEmptyClass) const;
  QString SEARCH_CodeStringByInputLong(const QString& AInputLong) const;
  // Splits a run of codes written without delimiters from its right end, the longest code
  // first: "rt=br" gives rt, "=", br. Entries are inserted at the front of CodeList (which
  // is not emptied), codes with their code object, single characters that are no code and
  // "=" without.
  void SEARCH_ConcatCodes(const QString& AConcatCode, TDictionaryQueryRestriction* Restriction,
                          TStringList& CodeList) const;
  // The adjectival form of a long text: standards 1, 25 and 34 turn "a" into "ä", "o" into
  // "ö" and append "lich"; any other standard appends "=".
  static QString SEARCH_ReplaceLich(const QString& S, qint32 ATranslateLanguage);
  // A comma-separated list of codes, each code replaced by its input-language long text;
  // other items stay, empty items are dropped; joined by ", ".
  QString TRANSLATE_MultiCodeInputContent(const QString& AContent) const;
  // A long text typed into a coded field; reports through ValidInfo (8894, 1866).
  bool SYNTAX_CheckLong(const QString& LongText, bool LongEdit, TTG_ValidInfo& ValidInfo) const;
  // A number text (digits with "," or "." as decimal sign); SEP3 dictionaries drop trailing "%".
  bool SYNTAX_CheckSimpleNumber(const QString& S) const;
  // The long texts with their codes as objects. BuildOptions: 1 an empty first entry, 2 in
  // tree order when the tree has nodes, 4 the list language's texts when it differs from the
  // resource language of the default standard. ListLanguage 0: the user-interface language.
  void GetDefaultLongs(TStringList& List, quint32 BuildOptions, TDictionaryQueryRestriction* Restriction,
                       TResourceLanguage ListLanguage) const;
  // The 2 km map sheet holding the point: code characters 1-4 the easting E, 6-9 the
  // northing N in km; E*1000 <= RW < E*1000 + 2000, the same for HW. Empty when none (or a
  // code that is not numeric is met).
  QString LANU_GetDGK5(double RW, double HW) const;
  // The codes become those of ASourceDictionary whose code equals their database code
  // (ignoring case); only the code text is copied; the indexes are not rebuilt.
  void LANU_ReplaceDGK5R(const TGClass_Dictionary& ASourceDictionary);

  // --- parameters and type parameters (dictionaries/TG_DictionaryParams.cpp)
  QString PARAMS_GetNumberTranslation(int Number, qint32 ATranslateLanguage,
                                      TDictCodeTranslateNumberType NumberType) const;
  QString PARAMS_GetNormExtension(int Number, qint32 ATranslateLanguage) const;
  int PARAMS_GetProzent(int Number) const;
  QString PARAMS_GetMinusTranslation(qint32 ATranslateLanguage, bool TXWhat) const;
  QString PARAMS_GetPlusTranslation(qint32 ATranslateLanguage, bool TXWhat) const;
  QString PARAMS_GetSlashTranslation(qint32 ATranslateLanguage, bool TXWhat) const;
  int PARAMS_GetBreakProzent() const;
  void PARAMS_PrepareAllowedNumbers();
  quint32 TYPES_GetTypeID(const QString& TypeName) const;
  quint32 TYPES_GetTypeIDByTypeOption(quint32 TypeOption) const;
  quint32 TYPES_GetTypeOptionOfType(quint32 TypID) const;
  QString TYPES_GetCodeTypeName(quint32 TypID) const;
  QString TYPES_GetTypeNames(const TGClass_IDList& Types) const;
  bool TYPES_CodeHasType(const QString& ACode, quint32 ATypeNumber) const;
  bool TYPES_CodeHasTypeNameInList(const QString& Code, const QString& TypeName, int TypeListNr) const;
  int TYPES_GetSampleTypeNumber(const QString& TestType, bool& AttemtSubNumbering) const;
  void TYPES_GetCodesByTypeList(int CompareList, const TStringList& Types, TStringList& List, bool OnlyCodes) const;
  void TYPES_GetTypeList(const TGClass_IDList& Types, TStringList& List, bool WithDescNumb) const;
  void TYPES_DefineNumberType(TGClass_DictionaryCodeTypes& Types) const;
  bool VALID_IsValidParam(TG_Quarlo* ADictionaryParam, TTG_ValidInfo& ValidInfo) const;
  bool VALID_IsValidTypeParam(TG_Quarlo* ADictionaryTypeParam, TTG_ValidInfo& ValidInfo) const;

  // --- tree (dictionaries/TG_DictionaryTree.cpp)
  bool TREE_HasTree() const;
  TGClass_DictionaryCode* TREE_GetTreeNodeCode(const TGClass_DictionaryTreeNode* Node) const;
  void TREE_GetTreeNodeCodes(const TGClass_DictionaryTreeNode* StartNode, TDictionaryCodeList& NodeCodes) const;
  void TREE_GetCodesForClassData(const QString& ClassData, TDictionaryCodeList& Codes) const;
  TGClass_DictionaryTreeNode* TREE_GetTreeNodeByCode(const QString& ACode) const;
  TGClass_DictionaryTreeNode* TREE_GetTreeNodeByNodeData(const QString& NodeData) const;
  void TREE_ClearNodeData();
  void TREE_Reset();
  QString TREE_BuildValidKeysTree(const TStringList& AList);
  void TREE_GenTree(TGClass_QuarloTree* ATree, TDictionaryQueryHelper* AQueryHelper, TResourceLanguage AListLanguage);
  static void TREE_RemoveEmptyClassNodes(TGClass_QuarloTree* Tree);

  // --- code query (dictionaries/Quarlo.DictionaryQuery.cpp)
  void SEARCH_FillQueryHelper(TDictionaryQueryHelper& QueryHelper);
  bool SEARCH_UniqueDinCodes(bool& DinCodesEmpty);

  // --- languages (dictionaries/TG_DictionaryLanguages.cpp)
  void RemoveLanguage(qint32 ATRC);
  void ChangeDefaultLanguage(quint16 ANewTRC);
  void CopyLanguage(qint32 AFromTRC, qint32 AToTRC);
  void CopyResLanguage(qint32 AFromTRC, qint32 AToTRC);
  bool HasDifferentResourceLanguage(qint32 ATRC) const;
  void GetDifferentResourceLanguageList(qint32 ATRC, QList<TGClass_DictionaryCodeDef*>& AList) const;

  // --- persistent-class operations
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  void AfterInitClass() override;
  qint32 GetLanguageID() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 169; }
  // Its codes and the root node of its tree.
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

 protected:
  TGClass_Dictionary() = default;
};

// The dictionary that owns an object (nullptr outside one).
TGClass_Dictionary* OwnerDictionary(const TG_Quarlo* AObject);
// Localized texts of code and parameter definitions: the stored text (property storedProp)
// and its entries per user-interface language.
QString LocalizedText(const TG_Quarlo& def, int storedProp, const TGClass_LocalizeStrings* texts);
void SetLocalizedText(TG_Quarlo& def, int storedProp, TGClass_LocalizeStrings* texts, const QString& value);
// Sets the entry of a language; an empty value removes it.
void SetLanguageText(TGClass_LocalizeStrings& texts, TResourceLanguage language, const QString& value);
// The text before the last "[" trimmed on the right; a text without "[" whole.
QString TextWithoutComment(const QString& text);
// Splits a comma-separated category text into trimmed, non-empty entries and tells whether
// ACategory is among them (without regard to case); an empty category or list always matches.
bool CategoryListHas(const QString& ACategories, const QString& ACategory);

// The classes of the dictionary's children.
#include "dictionaries/TG_DictionaryParams.h"
#include "dictionaries/TG_DictionaryTree.h"
