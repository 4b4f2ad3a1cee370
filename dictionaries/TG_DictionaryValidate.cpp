/*
 * Checks the text of dictionary fields and reports the place and kind of an error, or marks wrong
 * codes for the editor. ValidateDictionary picks the check by input type: single codes and
 * existence queries go straight to the dictionary, multi-code text goes to CheckSEP3Syntax or
 * CheckCodeStringSyntax. The latter and ValidateCodeSpell drive a TDictionaryParseHelper cut by
 * cut and hand the codes to ValidateCode, which leaves their syntax options in the parser for the
 * caller to act on. Errors gather in the caller's TTG_ValidInfo, whose restriction must be set
 * because the code checks dereference it.
 */
#include "dictionaries/TG_DictionaryValidate.h"

#include "base/Codes.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "dictionaries/TG_DictionaryParse.h"

bool SpellSpareTypedWord = false;

namespace {
// The constant exists only for its initializer, which registers the reset during static
// initialization; without it the flag would survive a process-state reset.
const bool kSpellReset = RegisterProcessStateReset("spell marks spare the typed word", [] { SpellSpareTypedWord = false; });

// ErrorNumber carries these numbers until ValidMessageByErrorNumber builds the text.
// kMsgNotInDictionary and kMsgEmptyClass are instead formatted at once, with the dictionary name.
constexpr quint16 kMsgEndApostrophe = 1847;
constexpr quint16 kMsgDividerAfterApostrophe = 1848;
constexpr quint16 kMsgColonNumber = 1849;
constexpr quint16 kMsgTooManyClosing = 1850;
constexpr quint16 kMsgTooManyOpen = 1851;
constexpr quint16 kMsgDividerPosition = 1853;
constexpr quint16 kMsgSemicolonInBrackets = 1854;
constexpr quint16 kMsgDividerOnce = 1855;
constexpr quint16 kMsgDepthNeeded = 1856;
constexpr quint16 kMsgCodeNotFound = 1857;
constexpr quint16 kMsgNotInDictionary = 1641;
constexpr quint16 kMsgEmptyClass = 2803;
constexpr quint16 kMsgCodeTwice = 3492;
constexpr quint16 kMsgTooLong = 8894;

// The depth text of a bracket: the part before the first ";", "-", blank or "=".
QString DepthPart(const QString& Inner) {
  // For "30-50" the result is "30"; text without a separator is returned whole, and text that
  // begins with one gives an empty string.
  for (qsizetype i = 0; i < Inner.size(); ++i) {
    const QChar c = Inner.at(i);
    if (c == u';' || c == u'-' || c == u' ' || c == u'=') return Inner.left(i);
  }
  return Inner;
}

// Returns false so that a check can record the error and leave in one statement; ErrorStart and
// ErrorLength must be set before the call.
bool Fail(TTG_ValidInfo& V, qint32 Number) {
  V.ErrorNumber = Number;
  V.IsValid = false;
  return false;
}

QString DescriptorOf(const TGClass_Dictionary* D) {
  return D && D->Description() ? D->Description()->Descriptor() : QString();
}

// A parser on Text for Dictionary, also when Dictionary is not the loaded one of its descriptor.
void UseDictionary(TDictionaryParseHelper& P, TGClass_Dictionary* D) {
  // ValidateCode accepts every cut when the final dictionary is null, so without this fallback
  // nothing would be checked.
  if (!P.FieldDictionary) P.FieldDictionary = P.FinalDictionary = D;
}

bool CheckSingleCode(TDictionaryParseHelper& C, TDictionaryQueryRestriction& R) {
  // A known code outside the restriction's input category is still valid; it only raises
  // InputCategoryWarning, which ValidateCodeSpell turns into a mark of its own.
  TGClass_DictionaryCode* code = C.FinalDictionary->SEARCH_CODEExt(C.CutTeil, C.FZ, &R);
  if (code) {
    C.SyntaxOptionColon = code->SyntaxOptionColon();
    C.SyntaxOptionParenthesis = code->SyntaxOptionParenthesis();
    R.InputCategoryWarning = !R.InputCategory.isEmpty() && !code->CodeHasInputCategory(R.InputCategory);
    return true;
  }
  // Text that is no code may still pass as a plain number; clearing the flag keeps a warning from
  // an earlier cut off it.
  R.InputCategoryWarning = false;
  return C.FinalDictionary->SYNTAX_CheckSimpleNumber(C.CutTeil);
}

bool CheckConcatCodes(TDictionaryParseHelper& C, TDictionaryQueryRestriction& R) {
  R.InputCategoryWarning = false;
  // Class code notation is tried first for these cuts; text that does not parse that way still
  // gets the ordinary search.
  if (C.CutCode == 7 || SameText(C.FinalDictionaryDesc, u"S3FARBE")) {
    bool complete = false;
    if (ParseClassCodeText(C.CutTeil, complete)) return true;
  }
  TStringList parts;
  C.FinalDictionary->SEARCH_ConcatCodes(C.CutTeil, &R, parts);
  // Each part must have its code attached as object or be a lone "="; otherwise the whole cut must
  // pass as a number. The count test keeps an empty part list from passing.
  bool all = parts.Count() > 0;
  for (int i = 0; i < parts.Count(); ++i)
    if (!parts.Objects(i) && parts.Strings(i) != QLatin1String("=")) all = false;
  return all || C.FinalDictionary->SYNTAX_CheckSimpleNumber(C.CutTeil);
}
}  // namespace

QString ValidateMessage_EmptyClass(const TTG_ValidInfo& ValidInfo) {
  return ResStrFmt(kMsgEmptyClass, {ValidInfo.InFieldDictionary});
}

bool ValidateDictionary(TVAL_InpFldType InpFldType, const QString& FieldData, TTG_ValidInfo& ValidInfo) {
  TTG_ValidInfo& V = ValidInfo;
  TDictionaryQueryRestriction& R = *V.InFieldDictionaryRestriction;
  V.ErrorMessage.clear();
  R.EmptyClass = false;
  V.InLayerValidType = rt_standard;
  V.IsValid = true;
  if (FieldData.isEmpty()) return true;
  TGClass_Dictionary* D = LoadedDictionaryByDescriptor(V.InFieldDictionary);

  if (InpFldType == TVQK_Single || InpFldType == TVQK_SingleNorm) {
    QString code;
    bool emptyClass = false;
    // Without a loaded dictionary single input is invalid, whereas the other input types accept
    // the text further down. The code found is not passed on; only its existence counts.
    if (D && D->SEARCH_CodeStringByInputLong(FieldData, R.ClassNodes, code, emptyClass)) return true;
    R.EmptyClass = emptyClass;
    V.ErrorMessage = emptyClass ? ValidateMessage_EmptyClass(V) : InvalidListEntryText(V.ShowF1Text);
    V.IsValid = false;
    return false;
  }
  if (!D) return true;

  if (InpFldType == TVQC_Multi) {
    bool ok = false;
    const TGClass_DictionaryDescription* desc = D->Description();
    if (desc && desc->IsSEP3()) {
      // Recorded before the check, so the layer text and its notation are filled in even when the
      // text turns out wrong.
      V.InLayerFieldData = FieldData;
      V.InLayerValidType = desc->IsKA4() ? rt_ka4 : rt_sep3;
      ok = CheckSEP3Syntax(FieldData, D, V);
    } else {
      ok = CheckCodeStringSyntax(FieldData, D, V);
    }
    if (!ok) {
      V.IsValid = false;
      // An empty class takes precedence, then a message already written by a check, such as the
      // one for a repeated code, and only then the text for ErrorNumber.
      if (R.EmptyClass)
        V.ErrorMessage = ValidateMessage_EmptyClass(V);
      else if (V.ErrorMessage.isEmpty())
        V.ErrorMessage = V.ValidMessageByErrorNumber();
    }
    return ok;
  }

  QChar noSign = u' ';
  if (D->SEARCH_CODEExistExt(FieldData, noSign, &R)) return true;
  V.ErrorMessage = R.EmptyClass ? ValidateMessage_EmptyClass(V) : ResStrFmt(kMsgNotInDictionary, {V.InFieldDictionary});
  V.IsValid = false;
  return false;
}

bool ValidateMultiCode(const QString& FieldData, TGClass_Dictionary* Dictionary, QString& ErrorMsg) {
  TTG_ValidInfo info;
  // Both checks refuse text of 255 characters or more. A null dictionary skips them and leaves the
  // text valid.
  info.InFieldMaxLen = 254;
  info.InFieldDictionary = DescriptorOf(Dictionary);
  bool ok = true;
  if (Dictionary && Dictionary->Description() && Dictionary->Description()->IsSEP3())
    ok = CheckSEP3Syntax(FieldData, Dictionary, info);
  else if (Dictionary)
    ok = CheckCodeStringSyntax(FieldData, Dictionary, info);
  ErrorMsg.clear();
  if (!ok) ErrorMsg = info.ErrorMessage.isEmpty() ? info.ValidMessageByErrorNumber() : info.ErrorMessage;
  return ok;
}

bool ValidateCode(TDictionaryParseHelper& Cutter, TTG_ValidInfo& ValidInfo) {
  // Cleared first because the concatenated and plain-number paths do not set them; an option left
  // from the previous code would make the caller demand a colon or bracket.
  Cutter.SyntaxOptionColon = false;
  Cutter.SyntaxOptionParenthesis = false;
  if (!Cutter.IsCodeCut() || !Cutter.FinalDictionary) return true;
  TDictionaryQueryRestriction& R = *ValidInfo.InFieldDictionaryRestriction;
  const TGClass_DictionaryDescription* desc = Cutter.FinalDictionary->Description();
  const bool concat = desc && desc->AllowConcatCode();
  bool valid = concat ? CheckConcatCodes(Cutter, R) : CheckSingleCode(Cutter, R);
  if (!valid) {
    ValidInfo.ErrorNumber = kMsgCodeNotFound;
  } else if (desc && desc->UniqueCodeInput()) {
    int index = 0;
    // The parser carries the codes seen so far, so the error falls on the second occurrence of a
    // code, not the first.
    if (Cutter.CodeList().Find(Cutter.CutTeil, index)) {
      ValidInfo.ErrorNumber = kMsgCodeTwice;
      ValidInfo.ErrorMessage = ResStrFmt(kMsgCodeTwice, {Cutter.CutTeil});
      valid = false;
    } else {
      Cutter.CodeList().Add(Cutter.CutTeil);
    }
  }
  if (!valid) {
    ValidInfo.IsValid = false;
    // The same sum as markLen in ValidateCodeSpell, so both describe the same stretch of text.
    ValidInfo.ErrorLength = qint32(Cutter.CutTeil.size()) + Cutter.LenKorr;
  }
  return valid;
}

bool CheckCodeStringSyntax(const QString& Text, TGClass_Dictionary* Dictionary, TTG_ValidInfo& ValidInfo) {
  TTG_ValidInfo& V = ValidInfo;
  V.ErrorLength = 0;
  V.ErrorStart = 0;
  V.InFieldDictionaryRestriction->EmptyClass = false;
  if (Text.isEmpty() || !Dictionary) return true;
  const qint32 len = qint32(Text.size());
  // A limit of 0 or less means no limit. Text that is too long is reported as a whole, from
  // position 0.
  if (V.InFieldMaxLen > 0 && len > V.InFieldMaxLen) {
    V.ErrorLength = len;
    return Fail(V, kMsgTooLong);
  }
  const TGClass_DictionaryDescription* desc = Dictionary->Description();
  if (!desc || desc->IsSEP3()) return true;
  const QList<QChar>& delimiters = desc->Dic_CutChar;
  const QChar first = Text.front();
  if (delimiters.contains(first) && first != u'(' && first != u'[' && first != u'-')
    return Fail(V, kMsgDividerPosition);
  V.ErrorStart = len - 1;
  const QChar last = Text.back();
  const QChar mainDelimiter = desc->Dic_CutMain;
  if (delimiters.contains(last) && last != u')' && last != u']' && last != u'=' &&
      (mainDelimiter == QChar(0) || last != mainDelimiter))
    return Fail(V, kMsgDividerPosition);
  // The main delimiter may occur once. If it were "/", the text "A/B/C" would count 2 and place
  // the error at position 3, the last one.
  if (mainDelimiter != QChar(0) && Text.count(mainDelimiter) >= 2) {
    V.ErrorStart = qint32(Text.lastIndexOf(mainDelimiter));
    V.ErrorChar = mainDelimiter;
    return Fail(V, kMsgDividerOnce);
  }

  TDictionaryParseHelper P(Text, desc->Descriptor(), V.InFieldLayerSEP1, V.InFieldLayerSEP1Dict);
  UseDictionary(P, Dictionary);
  bool colonPending = false;
  int depth = 0;
  bool inside = false;
  qint32 bracketPos = 0;
  // Each pass takes one cut, checks it as a number or code, then applies the bracket and quote
  // rules to the delimiter that ended it.
  for (;;) {
    P.NextCut();
    const qint32 L = qint32(P.CutTeil.size());
    V.ErrorStart = P.ActCutPos;
    // A length set for an earlier cut never stretches the place of a later error.
    V.ErrorLength = 0;
    bool depthTaken = false;
    // The cut after a code with the colon option must be a number and is not looked up: in "X:3"
    // the cut "X" ends at ":" and sets colonPending, then "3" is tested here.
    if (colonPending) {
      V.ErrorNumber = kMsgColonNumber;
      V.ErrorLength = L;
      if (!IsNumberText(P.CutTeil)) return Fail(V, kMsgColonNumber);
      colonPending = false;
    } else if (L > 0 && P.CutCode != dpc_Quoted) {
      if (!ValidateCode(P, V)) return false;
      if (P.SyntaxOptionColon) {
        if (P.CutChar != u':') {
          V.ErrorLength = L;
          return Fail(V, kMsgColonNumber);
        }
        colonPending = true;
      }
      // Such a code needs a depth in brackets directly behind it, unless a ")" of an outer bracket
      // follows at once.
      if (P.SyntaxOptionParenthesis && P.CutChar != u')') {
        if (P.CutChar != u'(') {
          V.ErrorLength = L;
          return Fail(V, kMsgDepthNeeded);
        }
        const qsizetype close = P.ActContent.indexOf(u')');
        if (close < 0) {
          V.ErrorStart = P.ActCutPos + L;
          return Fail(V, kMsgTooManyOpen);
        }
        const QString inner = P.ActContent.left(close);
        // Taking the depth out of the remaining content lets the next cut start behind its ")".
        // For "X(30-50)" inner is "30-50" and the number tested is "30".
        P.ActContent.remove(0, close + 1);
        if (!IsNumberText(DepthPart(inner))) {
          V.ErrorLength = L;
          V.ErrorStart = P.ActCutPos;
          return Fail(V, kMsgDepthNeeded);
        }
        depthTaken = true;
      }
    }
    // A bracket consumed as depth must not be counted: its ")" is already gone, so the count would
    // not return to zero.
    if (!depthTaken) {
      if (P.CutChar == u'(') {
        ++depth;
        inside = true;
        // Kept for the end of the text, where an unclosed bracket is reported; with several open
        // it belongs to the latest one.
        bracketPos = P.ActCutPos;
      } else if (P.CutChar == u')') {
        if (!inside) return Fail(V, kMsgTooManyClosing);
        if (--depth <= 0) {
          depth = 0;
          inside = false;
        }
      }
      if (P.CutCode == dpc_OpenQuote) return Fail(V, kMsgEndApostrophe);
      if (P.CutCode == dpc_Quoted && P.CutChar == QChar(0) && !P.ActContent.isEmpty() &&
          !delimiters.contains(P.ActContent.front())) {
        // The character right after the closing apostrophe (blanks inside the quotes count).
        V.ErrorStart = P.ContentLen - qint32(P.ActContent.size());
        return Fail(V, kMsgDividerAfterApostrophe);
      }
      if (V.InFieldLayerSEP1 && P.CutChar == u';') {
        V.ErrorStart = P.ActCutPos + L;
        if (inside) return Fail(V, kMsgSemicolonInBrackets);
      }
    }
    if (P.CutCode == dpc_End || P.CutCode == dpc_OpenQuote) {
      if (inside) {
        V.ErrorStart = bracketPos;
        return Fail(V, kMsgTooManyOpen);
      }
      // ErrorStart moves with every cut and ErrorNumber is set before a colon number is tested, so
      // success has to clear them.
      V.ErrorStart = 0;
      V.ErrorLength = 0;
      V.ErrorNumber = 0;
      return true;
    }
  }
}

bool CheckSEP3Syntax(const QString& Text, TGClass_Dictionary* Dictionary, TTG_ValidInfo& ValidInfo) {
  ValidInfo.ErrorLength = 0;
  ValidInfo.ErrorStart = 0;
  if (Text.isEmpty()) return true;
  if (ValidInfo.InFieldMaxLen > 0 && Text.size() > ValidInfo.InFieldMaxLen) {
    ValidInfo.ErrorLength = qint32(Text.size());
    return Fail(ValidInfo, kMsgTooLong);
  }
  // Without a code tree, a dictionary or its description, text within the length limit counts as
  // valid.
  ISEP3CodeTree* tree = SEP3CodeTree();
  if (!tree || !Dictionary || !Dictionary->Description()) return true;
  const TGClass_DictionaryDescription* desc = Dictionary->Description();
  if (tree->CheckSyntax(desc->Descriptor(), desc->IsKA4(), Text, ValidInfo)) return true;
  ValidInfo.IsValid = false;
  return false;
}

void ValidateCodeSpell(TQuarloEditSpellChecker& EditSpellChecker, TTG_ValidInfo& ValidInfo) {
  const QString content = EditSpellChecker.Content();
  TDictionaryParseHelper P(content, ValidInfo.InFieldDictionary, ValidInfo.InFieldLayerSEP1,
                           ValidInfo.InFieldLayerSEP1Dict);
  for (;;) {
    P.NextCut();
    // An apostrophe not yet closed ends the marking just as the end of the text does.
    if (P.CutCode == dpc_End || P.CutCode == dpc_OpenQuote) return;
    if (P.CutTeil.isEmpty() || P.CutCode == dpc_Quoted) continue;
    const qint32 pos = P.ActCutPos;
    const qsizetype markLen = P.CutTeil.size() + P.LenKorr;
    const QString marked = content.mid(pos, markLen);
    if (ValidateCode(P, ValidInfo)) {
      if (ValidInfo.InFieldDictionaryRestriction->InputCategoryWarning)
        EditSpellChecker.AddSpellElement(pos, mispct_InputCategoryWarning, marked);
      if (P.SyntaxOptionParenthesis) {
        // The depth is no code, so the content is skipped through the next ")"; while that is
        // missing, marking ends here.
        const qsizetype close = P.ActContent.indexOf(u')');
        if (close < 0) return;
        P.ActContent.remove(0, close + 1);
      }
    } else {
      const qint32 cursor = EditSpellChecker.CursorPos();
      // In "AB xy" with the cursor at 5, a wrong cut "xy" has pos 3 and markLen 2, ends at the
      // cursor and is spared. With the cursor at 2 it is marked.
      const bool typing = SpellSpareTypedWord && cursor >= content.size() && pos + markLen == cursor;
      if (!typing) EditSpellChecker.AddSpellElement(pos, mispct_Error, marked);
    }
  }
}
