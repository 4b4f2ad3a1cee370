/*
 * Turns stored code strings into readable text, recodes them, and reads a code with a depth in
 * brackets. TRANSLATE_Content picks the dictionary and language, then hands a SEP3 string to the
 * code tree and any other string to CodeWalk. CodeWalk takes one cut after another from
 * TDictionaryParseHelper, gets its text from TranslateSingle or TranslateConcat, and adds the
 * separator or sign that ended the cut. EDIT_RecodeCodes runs a similar loop but rebuilds a code
 * string instead of prose. TRANSLATE_GroundWater has no such loop: it works on a cut the caller
 * has already made and removes the bracket text from that helper.
 */
#include "objecttypes/TG_DictionaryTranslate.h"

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"

namespace {
struct TTranslateRun {
  const TGClass_Dictionary* Dictionary = nullptr;  // of the current cut
  qint32 Language = 0;
  TWB_WhatText Type = TWB_WhatText::DIN;
  TSVO_TransOpts Options = 0;
  bool LongTexts() const { return Type != TWB_WhatText::DIN; }
  bool Has(TSVO_TransOpts o) const { return (Options & o) != 0; }
};

// The separator rule: no "," after a ","; otherwise the character (unless #0) and Follow.
void AddSeparator(QString& r, QChar c, const QString& Follow = QString()) {
  // The early return drops Follow too. A "," added to "a," leaves "a,", whereas a ";" added to
  // "a;" gives "a;;".
  if (c == u',' && r.endsWith(u',')) return;
  if (c != QChar(0)) r += c;
  r += Follow;
}

// The text of one code of the cut's dictionary (steps 1 and 2 of the single-code form).
QString CodeText(const TTranslateRun& T, const TGClass_DictionaryCode& Code, int Zahl) {
  if (T.LongTexts())
    return Code.TranslationLong(T.Language, T.Has(TransOptUseInputLanguage), T.Has(TransOptUseUILanguage));
  QString text = Code.TranslationNorm(T.Language);
  // Norm texts take the number here, through the macro; long texts pass through without it and get
  // theirs from WithNumberTranslation.
  if (Zahl != 0) text = ApplyMacronMacro(text, T.Dictionary->PARAMS_GetNormExtension(Zahl, T.Language));
  return text;
}

// Puts the translated number in front of a long text: "two" and "layers" become "two layers". Norm
// texts come back unchanged, since CodeText has already worked the number in.
QString WithNumberTranslation(const TTranslateRun& T, const TGClass_DictionaryCode& Code, int Zahl,
                              const QString& Text) {
  if (!T.LongTexts() || Zahl == 0) return Text;
  const QString number = T.Dictionary->PARAMS_GetNumberTranslation(Zahl, T.Language, Code.TranslateNumberType());
  return number.isEmpty() ? Text : number + u' ' + Text;
}

// RemoveSeparator is written only when a code is found, so the caller must set it to false before
// each call.
QString TranslateSingle(const TTranslateRun& T, TDictionaryParseHelper& P, bool& RemoveSeparator) {
  TGClass_DictionaryCode* code = T.Dictionary->SEARCH_CODEExt(P.CutTeil, P.FZ, nullptr);
  QString text;
  if (code) {
    text = CodeText(T, *code, P.Zahl);
    RemoveSeparator = code->TranslateOptionRemoveSeparator();
  }
  // A code that is unknown or has no text is shown as it was typed. An unknown code also keeps its
  // number as digits: "xy" with 3 gives "xy3".
  if (text.isEmpty()) text = P.CutTeil;
  if (!code) {
    if (P.Zahl != 0) text += QString::number(P.Zahl);
  } else {
    text = WithNumberTranslation(T, *code, P.Zahl, text);
  }
  return text;
}

// Splits a compound code into its known codes and joins their texts. Pieces without a code object
// are kept as plain text, except "=", which only controls the form of the code before it.
QString TranslateConcat(const TTranslateRun& T, TDictionaryParseHelper& P) {
  TStringList parts;
  T.Dictionary->SEARCH_ConcatCodes(P.CutTeil, nullptr, parts);
  if (P.CutChar == u'=') parts.InsertObject(0, QStringLiteral("="), nullptr);
  auto isEquals = [&](int i) { return !parts.Objects(i) && parts.Strings(i) == QLatin1String("="); };
  QString combined;
  const TGClass_DictionaryCode* first = nullptr;
  for (int i = 0; i < parts.Count(); ++i) {
    const auto* code = static_cast<const TGClass_DictionaryCode*>(parts.Objects(i));
    if (!code) {
      if (!isEquals(i)) combined += parts.Strings(i);
      continue;
    }
    // The first code found decides how the number is worded, because a long text gets its number
    // once, in front of the whole compound.
    if (!first) first = code;
    const QString text = CodeText(T, *code, P.Zahl);
    if (i + 1 < parts.Count() && isEquals(i + 1)) {
      // A code followed by "=" is written in its adjectival form, without separator.
      combined += TGClass_Dictionary::SEARCH_ReplaceLich(text, T.Language);
    } else {
      if (quint8(T.Type) == 5 && !combined.isEmpty()) combined += u'-';
      combined += text;
    }
  }
  if (first) combined = WithNumberTranslation(T, *first, P.Zahl, combined);
  return combined.isEmpty() ? P.CutTeil : combined;
}

// The dictionary's wording depends on long or norm text; without a wording the sign itself is
// written, so it never vanishes.
QString SignTranslation(const TTranslateRun& T, QChar c) {
  const bool content = T.LongTexts();
  QString t;
  if (c == u'-') t = T.Dictionary->PARAMS_GetMinusTranslation(T.Language, content);
  if (c == u'+') t = T.Dictionary->PARAMS_GetPlusTranslation(T.Language, content);
  if (c == u'/') t = T.Dictionary->PARAMS_GetSlashTranslation(T.Language, content);
  return t.isEmpty() ? QString(c) : t;
}

// T is taken by value because its Dictionary is replaced at each cut: neighbouring cuts may belong
// to different dictionaries.
QString CodeWalk(const QString& AContent, const QString& ADictionaryDesc, TTranslateRun T, bool AUseTheSEP,
                 int ASEPDefWB) {
  TDictionaryParseHelper P(AContent, ADictionaryDesc, AUseTheSEP, ASEPDefWB);
  const bool onlyKlar = T.Has(TransOptOnlyKlarTexte);
  QString r;
  for (;;) {
    P.NextCut();
    // An unterminated quoted text ends the walk and does not appear in the result.
    if (P.CutCode == dpc_End || P.CutCode == dpc_OpenQuote) break;
    if (!P.FinalDictionary) break;
    T.Dictionary = P.FinalDictionary;
    bool removeSeparator = false;
    if (P.CutCode == dpc_Quoted) {
      r += P.CutTeil;
    } else if (P.IsCodeCut() && !onlyKlar) {
      const TGClass_DictionaryDescription* desc = T.Dictionary->Description();
      r += desc && desc->AllowConcatCode() ? TranslateConcat(T, P) : TranslateSingle(T, P, removeSeparator);
    }
    if (onlyKlar) {
      // In this mode codes give no text, but their cut characters still count once some quoted
      // text has been collected. Those before the first quoted text are dropped.
      if (!r.isEmpty()) AddSeparator(r, P.CutChar);
      continue;
    }
    if (P.HasFZ()) AddSeparator(r, P.FZ);
    const QChar c = P.CutChar;
    // "=" is never written out; it only links codes.
    if (c == u'=') continue;
    if (c == u'-' || c == u'+' || c == u'/') {
      r += SignTranslation(T, c);
    } else if (P.CutCode == dpc_Delimiter) {
      AddSeparator(r, c);
    } else if (removeSeparator) {
      // With the code's option set, its cut character becomes a blank, so a "," here gives " ".
      // Brackets survive, and a cut without a character adds nothing.
      if (c == u'(')
        AddSeparator(r, u' ', QStringLiteral("("));
      else if (c == u')')
        AddSeparator(r, u')');
      else if (c != QChar(0))
        AddSeparator(r, u' ');
    } else if (c == u'(') {
      AddSeparator(r, u' ', QStringLiteral("("));
    } else {
      AddSeparator(r, c);
    }
  }
  if (onlyKlar && !r.isEmpty()) {
    // Removes one separator left behind by a skipped code: "'abc',K" collects "abc," and ends as
    // "abc" if "," is among the field dictionary's cut characters. A closing bracket stays because
    // it belongs to the text.
    const TGClass_Dictionary* main = P.FieldDictionary;
    const QChar last = r.back();
    if (main && main->Description() && last != u')' && main->Description()->Dic_CutChar.contains(last)) r.chop(1);
  }
  return r;
}
}  // namespace

QString TRANSLATE_Content(const QString& AContent, const QString& ADictionaryDesc, qint32 ATranslateLanguage,
                          TWB_WhatText ATranslateType, TSVO_TransOpts ATranslateOptions, bool AUseTheSEP,
                          int ASEPDefWB) {
  const QString trimmed = TrimRight(AContent);
  if (trimmed.isEmpty()) return {};
  TGClass_Dictionary* D = LoadedDictionaryByDescriptor(ADictionaryDesc);
  if (!D || !D->Description()) return AContent;
  const TGClass_DictionaryDescription* desc = D->Description();
  TTranslateRun T;
  T.Dictionary = D;
  T.Language = ATranslateLanguage != 0 ? ATranslateLanguage : desc->DefaultStandard();
  T.Type = ATranslateType;
  T.Options = ATranslateOptions;
  if (!desc->IsSEP3()) {
    const QString r = CodeWalk(AContent, ADictionaryDesc, T, AUseTheSEP, ASEPDefWB);
    // Blanks are added only to the finished text: AddSeparator looks at the last character, and a
    // blank after a comma would hide that comma from it.
    return T.Has(TransOptAppendBlanks) ? SpaceAfterCommaSemicolon(r) : r;
  }
  if (T.Has(TransOptOnlyKlarTexte)) return {};
  ISEP3CodeTree* tree = SEP3CodeTree();
  // Without the code tree a SEP3 code string is shown as it is stored.
  if (!tree) return trimmed;
  return tree->Translate(desc->Descriptor(), desc->IsKA4(), trimmed, T.Language, int(ATranslateType), QString(),
                         T.Has(TransOptAppendBlanks));
}

QString TRANSLATE_Content(const QString& AContent, const QString& ADictionaryDesc, qint32 ATranslateLanguage,
                          TWB_WhatText ATranslateType, TSVO_TransOpts ATranslateOptions) {
  return TRANSLATE_Content(AContent, ADictionaryDesc, ATranslateLanguage, ATranslateType, ATranslateOptions, false, 0);
}

QString EDIT_RecodeCodes(const QString& AContent, const QString& ADictionaryDesc, bool AUseTheSEP, int ASEPDefWB) {
  if (AContent.isEmpty()) return {};
  static const char* const kPrefixes[] = {"S:", "P:", "G:", "F:", "Z:"};
  TDictionaryParseHelper P(AContent, ADictionaryDesc, AUseTheSEP, ASEPDefWB);
  QString r;
  for (;;) {
    P.NextCut();
    if (P.CutCode == dpc_End || !P.FinalDictionary) break;
    if (P.CutCode == dpc_OpenQuote) {
      // An unterminated quoted text stays as it stands (it begins with its apostrophe).
      r += P.CutTeil;
      break;
    }
    // The parser delivers quoted text without its apostrophes, so they are put back, and the cut
    // character is added here because this branch skips AppendCodeExtensions.
    if (P.CutCode == dpc_Quoted) {
      r += u'\'' + P.CutTeil + u'\'';
      if (P.CutChar != QChar(0)) r += P.CutChar;
      continue;
    }
    // SatzCode 4 to 8 index the prefix table from 0, so 4 writes "S:" and 8 writes "Z:"; other
    // values write no prefix.
    if (P.SatzCode >= 4 && P.SatzCode <= 8) r += QLatin1String(kPrefixes[P.SatzCode - 4]);
    if (!P.CutTeil.isEmpty()) {
      QString recode = P.FinalDictionary->SEARCH_GetRecodeDB(P.CutTeil, P.FZ);
      // A code that exists only with its mark has the mark in its recode already: the mark
      // appended below is not doubled.
      if (P.HasFZ() && recode.endsWith(P.FZ) && !P.FinalDictionary->SEARCH_CODEExists(P.CutTeil) &&
          P.FinalDictionary->SEARCH_CODEExists(P.CutTeil + P.FZ))
        recode.chop(1);
      r += recode;
    }
    r = P.AppendCodeExtensions(r);
  }
  return r;
}

bool TRANSLATE_GroundWater(qint32 TrcDrv, TDictionaryParseHelper& Cutter, double& alg, qint32& DrawType,
                           qint32& DrawColor, QString& KlarText, QString& ZusText, QString& Gesamtangabe) {
  // Set before any check, so it is defined even when the function returns false. The other outputs
  // are filled step by step and may be untouched or partly set after a failure.
  DrawColor = -1;
  TGClass_Dictionary* D = Cutter.FinalDictionary;
  if (!D) return false;
  QChar modifier = Cutter.FZ;
  TGClass_DictionaryCode* code = D->SEARCH_CODEExt(Cutter.CutTeil, modifier, nullptr);
  if (!code || code->SymbolLogGroup() != 2 || !code->CodeDefs()) return false;
  TGClass_DictionaryCodeDefs* defs = code->CodeDefs();
  TGClass_DictionaryCodeDef* def = TrcDrv == 0 ? defs->DefaultCodeDef() : defs->FindCodeDef(TrcDrv);
  if (!def) return false;
  Gesamtangabe = Cutter.CutTeil;
  KlarText = code->DefaultLong();
  if (Cutter.CutChar != u'(') return false;
  const qsizetype close = Cutter.ActContent.indexOf(u')');
  if (close < 0) return false;
  const QString inner = Cutter.ActContent.left(close);
  // The bracket is consumed before its depth is checked, so Cutter has moved past it even if the
  // depth turns out unreadable.
  Cutter.ActContent.remove(0, close + 1);
  Gesamtangabe += u'(' + inner + u')';

  QString depthText = inner;
  ZusText.clear();
  for (qsizetype i = 0; i < inner.size(); ++i) {
    const QChar c = inner.at(i);
    if (c != u';' && c != u'-' && c != u' ' && c != u'=') continue;
    // The first separator splits depth from remark: "+2;a/b" gives the depth "+2" and the remark
    // "a", carriage return, "b", and alg becomes -2. At position 0 it does not split, so "-2"
    // stays whole as the depth text.
    if (i > 0) {
      depthText = inner.left(i);
      ZusText = Trim(inner.mid(i + 1));
      ZusText.replace(u'/', QChar(13));
    }
    break;
  }
  const bool above = depthText.startsWith(u'+');
  double value = 0;
  if (depthText.isEmpty() || !TryTextToFloat(above ? depthText.mid(1) : depthText, value)) return false;
  alg = above ? -value : value;
  DrawType = def->Graphic() ? def->Graphic()->GraphicType() : 0;
  if (def->Sign() && def->Sign()->BackColor() != 0xFFFFFF) DrawColor = qint32(def->Sign()->BackColor());
  return true;
}
