#pragma once
// Helpers of the macro text translation of the location object (TRANSLATE_ family of
// TGClass_QuarloObject) that stand on their own: the marker words that protect curly
// brackets, the format functions of a dollar macro and the messages of the edit rules.

#include <QString>
#include <memory>

class TGClass_QuarloObject;
class TGClass_Record;
class TGClass_TableStructure;
class TLTO_CalculatedLocTypeVars;

// The words that stand for "{" and "}" inside macro results while the alternatives are
// expanded (options to_GKtoSymbol and to_SymboltoGK).
inline constexpr const char* MacroOpenBraceMarker = "QXOPENGK";
inline constexpr const char* MacroCloseBraceMarker = "QXCLOSGK";

// Messages of the edit rules.
inline constexpr quint16 QX_EditRuleWarning = 5950;       // Warning!
inline constexpr quint16 QX_EditRuleCaption = 1635;       // Input control
inline constexpr quint16 QX_EndDepthBelowLastLayer = 1846;
inline constexpr quint16 QX_MapSheetNotProject = 9117;    // German only
inline constexpr quint16 QX_ArchiveNumberTaken = 9118;    // German only

// Whether AFormat (up to its first "(", trimmed) names a format function: "Copy", "RegEx",
// "DepthDec", "PadLeft" or "Replace" (any case).
bool IsMacroFormatFunction(const QString& AFormat);
// Applies the format function of AFormat to AValue. True when AFormat names one; AFinal
// tells whether the value needs no further formatting. The arguments are the text between
// the first "(" and the last ")" of the format.
bool ApplyMacroFormatFunction(const QString& AFormat, QString& AValue, bool& AFinal);
// The first match of APattern in AValue; empty when none, when the pattern does not
// compile, and when the match gives up at the regular-expression engine's match limit.
QString MacroRegExFirstMatch(const QString& AValue, const QString& APattern);

// The expansion of macro texts against many records of one structure in one run (the texts
// of a layer table): each text expands as TRANSLATE_RecordData expands it, with what does
// not change between the records found once: the language (0: the object's own), the
// object's elevation, the dollar macros of each text and the fields they name. The structure,
// its fields and the general data must not change while the run is in use.
class TRecordTranslationRun {
 public:
  TRecordTranslationRun(TGClass_QuarloObject& AObject, qint32 ALanguage, const QString& AUnitSystem,
                        TGClass_TableStructure* AStructure, TLTO_CalculatedLocTypeVars* AValueList,
                        quint32 ATransOpts);
  ~TRecordTranslationRun();
  TRecordTranslationRun(const TRecordTranslationRun&) = delete;
  TRecordTranslationRun& operator=(const TRecordTranslationRun&) = delete;

  // AText expanded against ARecord; empty for an empty text.
  QString Translate(const QString& AText, TGClass_Record* ARecord);

  struct TData;

 private:
  std::unique_ptr<TData> FData;
};
