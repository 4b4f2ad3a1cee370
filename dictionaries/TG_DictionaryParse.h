#pragma once
// Code strings: the contents of fields that hold dictionary codes. TDictionaryParseHelper cuts
// such a string one part at a time into codes, quoted plain texts and delimiters; the
// validation (objecttypes/TG_DictionaryValidate.h) and the translation
// (objecttypes/TG_DictionaryTranslate.h) walk a code string with it: create, call NextCut
// until the cut code is 0 or 1, read the fields after each call.
//
// Dictionaries are reached by descriptor through LoadedDictionaryByDescriptor: the parser
// never loads one; a dictionary that is not loaded counts as absent.
//
// Every cut removes at least one character from ActContent (or ends the walk), so a walk over
// any content ends after at most ContentLen + 1 cuts.

#include <QChar>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "base/SignRecords.h"

class TGClass_Dictionary;
class TGClass_DictionaryDescription;
class TWBO_GAnteile;
class TGClass_DictionaryCode;
class TDictionaryQueryRestriction;
class TStringList;

// The loaded dictionary of a descriptor (ignoring case), nullptr when none is loaded. Answered
// by the process-wide dictionary registration; SetLoadedDictionaryLookup replaces the answer
// (tests hand in dictionaries built in memory; an empty function restores the registration).
TGClass_Dictionary* LoadedDictionaryByDescriptor(const QString& Descriptor);
using TLoadedDictionaryLookup = std::function<TGClass_Dictionary*(const QString& Descriptor)>;
void SetLoadedDictionaryLookup(TLoadedDictionaryLookup Lookup);

// Cut codes of TDictionaryParseHelper::CutCode.
enum : quint8 {
  dpc_End = 0,             // the content is used up, or the field has no loaded dictionary
  dpc_OpenQuote = 1,       // quoted text without its closing apostrophe (the walk ends)
  dpc_Quoted = 2,          // quoted plain text; CutTeil is the text between the apostrophes
  dpc_Code = 3,            // a code
  dpc_SpecialFirst = 4,    // 4 "S:", 5 "P:", 6 "G:", 7 "F:", 8 "Z:"; with special commands a
  dpc_SpecialLast = 12,    // plain code moves to 3 + SEPSpecialCmdIndex (up to 12)
  dpc_Delimiter = 13,      // a delimiter at the start of the rest; CutTeil is empty
};

// The descriptor of the special dictionary of cut code 4 to 12 for a field dictionary: the
// "SG" dictionaries, or those of the field dictionary's regional family. Empty for other codes.
QString SpecialDictionaryDescriptor(int ACutCode, const QString& AFieldDictionaryDesc);

class TDictionaryParseHelper {
 public:
  TDictionaryParseHelper(const QString& AFieldContent, const QString& AFieldDictionaryDesc,
                         bool AUseSEPSpecialCmd, int ASEPSpecialCmdIndex);
  // The same with the field dictionary already found: ALoaded must be what
  // LoadedDictionaryByDescriptor answers for AFieldDictionaryDesc (a caller that keeps it).
  TDictionaryParseHelper(const QString& AFieldContent, const QString& AFieldDictionaryDesc,
                         TGClass_Dictionary* ALoaded, bool AUseSEPSpecialCmd, int ASEPSpecialCmdIndex);
  ~TDictionaryParseHelper();
  TDictionaryParseHelper(const TDictionaryParseHelper&) = delete;
  TDictionaryParseHelper& operator=(const TDictionaryParseHelper&) = delete;

  QString ActContent;
  QString FieldDictionaryDesc;
  TGClass_Dictionary* FieldDictionary = nullptr;  // not owned
  bool UseSEPSpecialCmd = false;
  int SEPSpecialCmdIndex = 0;
  QString FinalDictionaryDesc;
  TGClass_Dictionary* FinalDictionary = nullptr;  // not owned
  int ContentLen = 0;
  QString CutTeil;
  QChar CutChar = QChar(0);
  QChar FZ = QChar(u' ');
  quint8 CutCode = 0;
  quint8 VCutCode = 0;
  quint8 SatzCode = 0;
  quint8 LenKorr = 0;
  int Zahl = 0;
  int ActCutPos = 1;
  bool FieldZAn = false;
  bool SyntaxOptionColon = false;
  bool SyntaxOptionParenthesis = false;
  bool BracketOpen = false;
  // The codes a validation has seen: sorted, case-sensitive, duplicates ignored (made when
  // first asked for; walks that never ask make none).
  TStringList& CodeList();

  void NextCut();
  // Skips the codes that belong to a code whose signs graphics leave out; true when it skipped.
  bool SkipExcluseCodes();
  // Woran, then Zahl when not 0, FZ when not blank and CutChar when not #0.
  QString AppendCodeExtensions(const QString& Woran) const;
  // Woran, a "," unless it is empty or ends with one of DicChars, then AlternateCode (or
  // CutTeil when that is empty) with the extensions.
  QString AppendCode(const QString& Woran, const QString& DicChars, const QString& AlternateCode = QString()) const;

  bool HasFZ() const { return FZ != u' '; }
  bool IsCodeCut() const { return CutCode >= dpc_Code && CutCode <= dpc_SpecialLast; }

 private:
  std::unique_ptr<TStringList> FCodeList;
  // The description of FieldDictionary as the cuts last read it, with the dictionary it is of
  // (a helper cuts one field value, while the dictionaries do not change).
  const TGClass_Dictionary* FDescriptionOf = nullptr;
  const TGClass_DictionaryDescription* FDescription = nullptr;
  const TGClass_DictionaryDescription* FieldDescription();
  void Cut();
  void SpecialCommands();
  void MarksAndSuffixes();
};

// The code searches the walks use are the dictionary's own SEARCH_ operations
// (dictionaries/TG_Dictionary.h).

// --- The layer-code tree of SEP3 and KA4 dictionaries ------------------------------------

struct TTG_ValidInfo;

// Syntax check and translation of code strings in SEP3 or KA4 notation, provided by the
// ground-description subsystem. Until one is set (SetSEP3CodeTree), such code strings are
// accepted as they stand and translate to themselves (see the notes at the callers).
class ISEP3CodeTree {
 public:
  virtual ~ISEP3CodeTree() = default;
  // True when Content is valid; otherwise ValidInfo holds the error.
  virtual bool CheckSyntax(const QString& Descriptor, bool IsKA4, const QString& Content, TTG_ValidInfo& ValidInfo) = 0;
  virtual QString Translate(const QString& Descriptor, bool IsKA4, const QString& Content, qint32 Language,
                            int TranslateType, const QString& NodeChars, bool AppendBlanks) = 0;
  // Adds the sign parts of the codes of Content (signs and norm texts of Language) to
  // GAnteile and its consistency signs to the free slots of Konsistenz. A tree that draws no
  // signs adds nothing.
  virtual void AddSignParts(const QString& Descriptor, const QString& Content, qint32 Language,
                            TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) {
    (void)Descriptor, (void)Content, (void)Language, (void)GAnteile, (void)Konsistenz;
  }
};
// nullptr until the ground-description subsystem sets one (process-wide, not owned, reset by
// the tests).
ISEP3CodeTree* SEP3CodeTree();
void SetSEP3CodeTree(ISEP3CodeTree* Tree);
