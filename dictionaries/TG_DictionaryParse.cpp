/*
 * Cuts the content of a dictionary field into parts and finds the dictionary each code belongs to.
 * NextCut runs three steps in a fixed order: Cut takes text off the front of ActContent,
 * SpecialCommands may shift the cut code and exchange the final dictionary, and MarksAndSuffixes
 * strips marks and a number from the code. The steps hand their results on through the helper's
 * fields, while FieldZAn and VCutCode carry state from one part to the next. AppendCode and
 * AppendCodeExtensions put a cut part together again.
 */
#include "dictionaries/TG_DictionaryParse.h"

#include "base/Codes.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/TG_ValidInfo.h"
#include "dictionaries/TG_DictionaryRegistration.h"

namespace {
TLoadedDictionaryLookup gLookup;
// The bool exists so that the reset is registered during static initialisation; its value is not
// read here.
const bool kLookupReset = RegisterProcessStateReset("loaded dictionary lookup", [] { gLookup = nullptr; });
ISEP3CodeTree* gSEP3Tree = nullptr;
const bool kTreeReset = RegisterProcessStateReset("SEP3 code tree", [] { gSEP3Tree = nullptr; });

// The delimiters of a dictionary's description (none without a description).
const QList<QChar>* DelimitersOf(const TGClass_DictionaryDescription* desc) {
  return desc ? &desc->Dic_CutChar : nullptr;
}

// Without a description there is no list, so no character separates and the content is cut as one
// part, apart from colons.
bool IsDelimiter(const QList<QChar>* Delimiters, QChar c) { return Delimiters && Delimiters->contains(c); }

// Trim's result in place: a part without blanks or control characters at its ends is kept
// as it is (no new string).
void TrimPart(QString& Part) {
  if (!Part.isEmpty() && (Part.front().unicode() <= 0x20 || Part.back().unicode() <= 0x20)) Part = Trim(Part);
}

// The text is one of the dictionary's extended internal codes (codes that end with a digit
// which is part of the code). The list is kept only for dictionaries that use such codes, so
// for the others every trailing digit in the suffix range is a number suffix.
bool ListedInExtIntCodes(const TGClass_Dictionary& D, const QString& Code) {
  TGClass_DictionaryCodes* codes = D.Codes();
  int index = 0;
  return codes && !Code.isEmpty() && codes->ExtIntCodes().Find(Code, index);
}
}  // namespace

TGClass_Dictionary* LoadedDictionaryByDescriptor(const QString& Descriptor) {
  if (Descriptor.isEmpty()) return nullptr;
  // An installed lookup answers alone: when it returns nullptr, the registration is not asked as
  // well.
  if (gLookup) return gLookup(Descriptor);
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  return registration ? registration->GetDictionaryByDescriptor(Descriptor) : nullptr;
}

void SetLoadedDictionaryLookup(TLoadedDictionaryLookup Lookup) { gLookup = std::move(Lookup); }

ISEP3CodeTree* SEP3CodeTree() { return gSEP3Tree; }
void SetSEP3CodeTree(ISEP3CodeTree* Tree) { gSEP3Tree = Tree; }

QString SpecialDictionaryDescriptor(int ACutCode, const QString& AFieldDictionaryDesc) {
  // The order follows the cut codes, with index ACutCode - 4: code 7 gives kSG[3], "SGFARBE".
  static const char* const kSG[] = {"SGSTRAT", "SGPETRO", "SGGENES", "SGFARBE", "SGZUSA",
                                    "SGBSBG",  "SGBSBV",  "SGBOGRP", "SGKALK"};
  if (ACutCode < dpc_SpecialFirst || ACutCode > dpc_SpecialLast) return {};
  const QString sg = QString::fromLatin1(kSG[ACutCode - dpc_SpecialFirst]);
  const QString& f = AFieldDictionaryDesc;
  // These families share the endings of the SG names, so only the first two letters are exchanged:
  // cut code 4 for a field dictionary "LB..." gives "LBSTRAT".
  for (const char* two : {"LB", "BW", "S3", "RP", "NU"})
    if (f.startsWith(QLatin1String(two))) return QString::fromLatin1(two) + sg.mid(2);
  // The three families below have names for cut codes 4 to 8 only; for 9 to 12 their fields use
  // the SG dictionary.
  const bool first5 = ACutCode <= 8;
  if (first5) {
    static const char* const kSAB[] = {"SABSTRA", "SABPETR", "SABGENE", "SABFARB", "SABZUSA"};
    static const char* const kGSA[] = {"GSASTRA", "GSAPETR", "GSAGENE", "GSAFARB", "GSAZUSA"};
    static const char* const kLFWB[] = {"LFWBS", "LFWBP", "LFWBG", "LFWBF", "LFWBZ"};
    const int k = ACutCode - dpc_SpecialFirst;
    if (f.startsWith(QLatin1String("SAB"))) return QString::fromLatin1(kSAB[k]);
    if (f.startsWith(QLatin1String("GSA"))) return QString::fromLatin1(kGSA[k]);
    if (f.startsWith(QLatin1String("LFWB"))) return QString::fromLatin1(kLFWB[k]);
  }
  return sg;
}

// ---------------------------------------------------------------------------------------
TDictionaryParseHelper::TDictionaryParseHelper(const QString& AFieldContent, const QString& AFieldDictionaryDesc,
                                               bool AUseSEPSpecialCmd, int ASEPSpecialCmdIndex)
    : TDictionaryParseHelper(AFieldContent, AFieldDictionaryDesc, LoadedDictionaryByDescriptor(AFieldDictionaryDesc),
                             AUseSEPSpecialCmd, ASEPSpecialCmdIndex) {}

TDictionaryParseHelper::TDictionaryParseHelper(const QString& AFieldContent, const QString& AFieldDictionaryDesc,
                                               TGClass_Dictionary* ALoaded, bool AUseSEPSpecialCmd,
                                               int ASEPSpecialCmdIndex)
    : ActContent(AFieldContent),
      FieldDictionaryDesc(AFieldDictionaryDesc),
      FieldDictionary(ALoaded),
      UseSEPSpecialCmd(AUseSEPSpecialCmd),
      SEPSpecialCmdIndex(ASEPSpecialCmdIndex),
      FinalDictionaryDesc(AFieldDictionaryDesc),
      FinalDictionary(ALoaded),
      ContentLen(int(AFieldContent.size())) {}

// Defined here because the header only declares TStringList, and destroying the unique_ptr needs
// the complete type.
TDictionaryParseHelper::~TDictionaryParseHelper() = default;

TStringList& TDictionaryParseHelper::CodeList() {
  if (!FCodeList) {
    FCodeList = std::make_unique<TStringList>();
    FCodeList->SetSorted(true);
    FCodeList->SetCaseSensitive(true);
    FCodeList->SetDuplicates(dupIgnore);
  }
  return *FCodeList;
}

void TDictionaryParseHelper::NextCut() {
  // The previous part may have switched to a special dictionary, so each cut starts again from the
  // field's own.
  FinalDictionary = FieldDictionary;
  FinalDictionaryDesc = FieldDictionaryDesc;
  if (!FieldDictionary) {
    CutCode = dpc_End;
    return;
  }
  // Zero-based start of the part, taken before the cut: with "ab,cd" the second call finds two
  // characters left and gets 5 - 2 = 3.
  ActCutPos = ContentLen - int(ActContent.size());
  FZ = u' ';
  Zahl = 0;
  SatzCode = 0;
  Cut();
  SpecialCommands();
  MarksAndSuffixes();
}

const TGClass_DictionaryDescription* TDictionaryParseHelper::FieldDescription() {
  if (FieldDictionary != FDescriptionOf) {
    FDescriptionOf = FieldDictionary;
    FDescription = FieldDictionary ? FieldDictionary->Description() : nullptr;
  }
  return FDescription;
}

// Every step takes what it cuts off the front of ActContent in place (QString keeps the
// freed room at its front, so neither taking nor putting back the rest of a colon copies the
// remaining content): a cut costs the length of its part, a walk the length of the content.
void TDictionaryParseHelper::Cut() {
  CutTeil.clear();
  CutChar = QChar(0);
  if (ActContent.isEmpty()) {
    CutCode = dpc_End;
    return;
  }
  const TGClass_DictionaryDescription* desc = FieldDescription();
  const QList<QChar>* delimiters = DelimitersOf(desc);
  // A delimiter that follows a code is taken together with that code, so this case arises at the
  // start of the content or after another delimiter: "a,,b" gives a with ",", then a lone ",",
  // then b.
  if (IsDelimiter(delimiters, ActContent.front())) {
    CutChar = ActContent.front();
    CutCode = dpc_Delimiter;
    ActContent.remove(0, 1);
    return;
  }
  // Provisional value that stands only if the closing apostrophe is missing; the other paths
  // overwrite it.
  CutCode = dpc_OpenQuote;
  if (ActContent.front() == u'\'' && desc && desc->AllowKlartext()) {
    const qsizetype close = ActContent.indexOf(u'\'', 1);
    if (close < 0) {
      // The walk ends here; nothing of the content is left to cut.
      CutTeil = std::move(ActContent);
      ActContent.clear();
      return;
    }
    CutCode = dpc_Quoted;
    CutTeil = ActContent.mid(1, close - 1);
    // For "'abc',x" close is 4: three characters of text are kept, five are removed, and the ","
    // that follows becomes CutChar.
    ActContent.remove(0, close + 1);
    if (!ActContent.isEmpty() && IsDelimiter(delimiters, ActContent.front())) {
      CutChar = ActContent.front();
      ActContent.remove(0, 1);
    }
    TrimPart(CutTeil);
    return;
  }
  qsizetype at = -1;
  // Position 0 was already found not to be a delimiter, so the search starts at 1 and the part has
  // at least one character.
  for (qsizetype i = 1; i < ActContent.size(); ++i)
    if (IsDelimiter(delimiters, ActContent.at(i))) {
      at = i;
      break;
    }
  if (at >= 0) {
    CutChar = ActContent.at(at);
    CutTeil = ActContent.left(at);
    ActContent.remove(0, at + 1);
  } else {
    CutTeil = std::move(ActContent);
    ActContent.clear();
  }
  CutCode = dpc_Code;

  // This matches only where ":" is not itself a delimiter of the dictionary; otherwise the part
  // would have ended before the colon.
  if (UseSEPSpecialCmd && CutTeil.size() >= 2 && CutTeil.at(1) == u':') {
    static const QString kCommands = QStringLiteral("SPGFZ");
    const qsizetype k = kCommands.indexOf(CutTeil.front());
    if (k >= 0) {
      CutTeil.remove(0, 2);
      // The position in "SPGFZ" gives the cut code: "F" is at 3, so 4 + 3 = 7.
      CutCode = quint8(dpc_SpecialFirst + k);
      // For "S:" a bracket belongs to the code, with the delimiters inside it: "S:ab(cd,ef),g"
      // gives CutTeil "ab(cd,ef)", CutChar "," and the rest "g". Without a closing bracket the
      // whole rest joins the code.
      if (k == 0 && CutChar == u'(') {
        const qsizetype close = ActContent.indexOf(u')');
        if (close >= 0) {
          CutTeil += u'(';
          CutTeil += QStringView(ActContent).left(close + 1);
          ActContent.remove(0, close + 1);
          if (!ActContent.isEmpty()) {
            CutChar = ActContent.front();
            ActContent.remove(0, 1);
          } else {
            CutChar = QChar(0);
          }
        } else {
          CutTeil += u'(';
          CutTeil += ActContent;
          ActContent.clear();
          CutChar = QChar(0);
        }
      }
    }
  }

  // Only the text before the first colon is this part. The rest goes back together with its
  // delimiter, which would otherwise be lost: "ab:cd,ef" yields "ab" with CutChar ":", and
  // ActContent becomes "cd,ef" again.
  const qsizetype colon = CutTeil.indexOf(u':');
  if (colon >= 0) {
    if (CutChar != QChar(0)) CutTeil += CutChar;
    ActContent.prepend(QStringView(CutTeil).mid(colon + 1));
    CutTeil.truncate(colon);
    CutChar = u':';
  }
  TrimPart(CutTeil);
}

void TDictionaryParseHelper::SpecialCommands() {
  if (!UseSEPSpecialCmd) {
    LenKorr = 0;
    return;
  }
  if (CutCode >= dpc_SpecialFirst && CutCode <= 8) {
    SatzCode = CutCode;
    // Lets the next plain part inherit this command: in "S:a-b" the b is also cut code 4.
    if (CutChar == u'-' || (CutChar == u'=' && SatzCode == 7)) FieldZAn = true;
    // Length of the command letter and its colon, which Cut has removed from CutTeil.
    LenKorr = 2;
  } else {
    LenKorr = 0;
  }
  // Inheritance has to come before the shift by SEPSpecialCmdIndex, since that shift may move a
  // plain code out of dpc_Code.
  if (CutCode == dpc_Code && FieldZAn && VCutCode >= dpc_SpecialFirst && VCutCode <= 8) CutCode = VCutCode;
  if (CutCode == dpc_Code) CutCode = quint8(dpc_Code + SEPSpecialCmdIndex);
  if (CutCode >= dpc_SpecialFirst && CutCode <= dpc_SpecialLast) {
    const QString special = SpecialDictionaryDescriptor(CutCode, FieldDictionaryDesc);
    if (!SameText(special, FieldDictionaryDesc)) {
      // If the special dictionary is not loaded, the field dictionary stays the final one.
      if (TGClass_Dictionary* d = LoadedDictionaryByDescriptor(special)) {
        FinalDictionary = d;
        FinalDictionaryDesc = special;
      }
    }
  }
  VCutCode = CutCode;
  // Cleared last, after the inheritance above has read it, so "S:a-b-c" passes the command on to b
  // but not to c.
  if (LenKorr == 0) FieldZAn = false;
}

void TDictionaryParseHelper::MarksAndSuffixes() {
  if (CutCode <= dpc_Quoted || CutCode == dpc_Delimiter || CutTeil.isEmpty()) return;
  // The last mark is kept and the whole run is removed: "ab?!" gives FZ "!" and CutTeil "ab".
  // Marks go first so that a digit before them stands at the end for the number split.
  if (CutTeil.back() == u'?' || CutTeil.back() == u'!') {
    FZ = CutTeil.back();
    while (!CutTeil.isEmpty() && (CutTeil.back() == u'?' || CutTeil.back() == u'!')) CutTeil.chop(1);
  }
  if (UseSEPSpecialCmd && CutCode >= dpc_SpecialFirst && CutCode <= dpc_SpecialLast) {
    if (!(FinalDictionary && ListedInExtIntCodes(*FinalDictionary, CutTeil)))
      SplitTrailingDigit(CutTeil, 1, 5, Zahl);
  } else if (CutCode == dpc_Code) {
    // A minimum of 0 switches number suffixes off for this dictionary.
    if (FieldDictionary->FDic_MinZahl != 0 && !ListedInExtIntCodes(*FieldDictionary, CutTeil))
      SplitTrailingDigit(CutTeil, FieldDictionary->FDic_MinZahl, FieldDictionary->FDic_MaxZahl, Zahl);
  }
}

bool TDictionaryParseHelper::SkipExcluseCodes() {
  if (!FieldDictionary || !FinalDictionary) return false;
  QChar modifier = FZ;
  // The search gets a copy of the mark, so FZ keeps what the cut found.
  TGClass_DictionaryCode* code = FinalDictionary->SEARCH_CODEExt(CutTeil, modifier, nullptr);
  if (!code || !code->GraphicOptionRemoveSign()) return false;
  if (CutChar == u'(') BracketOpen = true;
  QString stops = FieldDictionary->Description() ? FieldDictionary->Description()->Delimiters() : QString();
  // A hyphen does not end the skipping, so both sides of a range are passed over.
  stops.remove(u'-');
  for (;;) {
    NextCut();
    if (CutChar == u'(') BracketOpen = true;
    if (CutChar == u')') BracketOpen = false;
    if (CutCode == dpc_End || CutCode == dpc_OpenQuote) break;
    // Delimiters inside an open bracket do not stop the walk. Afterwards the fields describe the
    // last skipped part, not the next one.
    if (CutChar != QChar(0) && stops.contains(CutChar) && !BracketOpen) break;
  }
  return true;
}

// Reverses the order in which the suffixes were stripped: "ab" with Zahl 3, FZ "?" and CutChar ","
// becomes "ab3?,".
QString TDictionaryParseHelper::AppendCodeExtensions(const QString& Woran) const {
  QString r = Woran;
  if (Zahl != 0) r += QString::number(Zahl);
  if (FZ != u' ') r += FZ;
  if (CutChar != QChar(0)) r += CutChar;
  return r;
}

QString TDictionaryParseHelper::AppendCode(const QString& Woran, const QString& DicChars,
                                           const QString& AlternateCode) const {
  QString r = Woran;
  if (!r.isEmpty() && !DicChars.contains(r.back())) r += u',';
  r += AlternateCode.isEmpty() ? CutTeil : AlternateCode;
  return AppendCodeExtensions(r);
}

