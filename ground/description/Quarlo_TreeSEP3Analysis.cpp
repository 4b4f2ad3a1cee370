// The analysis of one node of the layer-code tree, the clear text of a whole code text and the
// code matching of layer conditions.
#include <QRegularExpression>

#include "base/Codes.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "ground/description/Quarlo_TreeSEP3.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/TG_ValidInfo.h"

using namespace SEP3Chars;

namespace {
// Only the ASCII digits count; QChar::isDigit would also let digits of other scripts through to
// the number handling.
bool IsDigitChar(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Accepts "12", "1.5", ".5" and "5."; refuses an empty text, a lone ".", "1.2.3" and anything with
// a sign or unit. Comparison signs and a closing "%" must therefore be cut off before the call.
bool IsPlainNumberText(const QString& t) {
  int digits = 0, dots = 0;
  for (QChar c : t) {
    if (IsDigitChar(c)) ++digits;
    else if (c == u'.') ++dots;
    else return false;
  }
  return digits > 0 && dots <= 1;
}

// The whole node text has to equal a marker, so a code such as "fs-ms" is none. Blank is not in
// the list: a node that holds just that character goes on to the analysis as the code " ".
bool IsMarker(const QString& t) {
  static const QString kMarkers[] = {QString(Enum), QString(Trans), QString(Att), QString(Root), QString(TransCheck),
                                     QString(AttCheck)};
  for (const QString& m : kMarkers)
    if (t == m) return true;
  return false;
}
}  // namespace

namespace {
// Each prefix has to stay two characters long, because GetNodeCodeInfo cuts it off with mid(2).
// The comparison is case-sensitive.
const char* const kPrefixes[][2] = {{"S:", "S3STRAT"}, {"P:", "S3PETRO"}, {"G:", "S3GENES"},
                                    {"F:", "S3FARBE"}, {"Z:", "S3ZUSAT"}, {"R:", "S3BOGRP"}};
}  // namespace

// Read from the same table as GetDicDesc, so a new prefix shows up in both without further
// changes.
QStringList TQuarloTreeSEP3::PrefixDictionaries() {
  QStringList out;
  for (const auto& p : kPrefixes) out << QString::fromLatin1(p[1]);
  return out;
}

// An empty result means "no prefix" and leaves the choice of the dictionary to the caller. HasSZ
// is set on both paths, so its old value does not matter.
QString TQuarloTreeSEP3::GetDicDesc(const QString& TheCode, bool& HasSZ) {
  HasSZ = false;
  for (const auto& p : kPrefixes)
    if (TheCode.startsWith(QLatin1String(p[0]))) {
      HasSZ = true;
      return QString::fromLatin1(p[1]);
    }
  return QString();
}

// False means the node holds no code (null, empty or a marker) and R is left as it was. True only
// means the node was analysed: failures are in R.Err, and CodeFound and TypOK tell how far it got.
// Pass a new record for each node, since Err and CodeFound are not reset here and a leftover value
// would suppress the later steps.
bool TQuarloTreeSEP3::GetNodeCodeInfo(TGClass_QuarloTreeNode* ANode, qint32 TranslateTRC, TWB_WhatText TranslateTXWhat,
                                      TSEP3_NodeCodeInfo& R) {
  if (!ANode) return false;
  const QString text = ANode->Text();
  if (text.isEmpty() || IsMarker(text)) return false;
  R.Node = ANode;
  // A blank inside a code is a blank of the code (the control character stays in the tree).
  R.TheCode = QString(text).replace(Blank, u' ');
  R.DicDesc = GetDicDesc(text, R.HasSZ);
  if (!R.HasSZ) R.DicDesc = DefDict;
  if (R.HasSZ) {
    R.TheCode = R.TheCode.mid(2);
    // A bare prefix such as "S:" has no code behind it. Returning here also guarantees the code at
    // least one character, which the back() further down needs.
    if (R.TheCode.isEmpty()) {
      R.Err = 4016;
      return true;
    }
  }
  // AlterDict replaces only the dictionary that is searched. R.DicDesc keeps the descriptor of the
  // prefix or of the tree, and the colour test below goes by that one.
  TGClass_Dictionary* dic = LoadedDictionaryByDescriptor(R.AlterDict.isEmpty() ? R.DicDesc : R.AlterDict);
  if (!dic || !dic->Description()) {
    R.Err = 1861;
    return true;
  }
  const TGClass_DictionaryDescription* desc = dic->Description();
  const qint32 trc = TranslateTRC;
  const bool inAttribute = IsAttribut(ANode);
  bool munsellOutline = false;
  bool munsell = false;
  if (R.DicDesc.compare(QLatin1String("S3FARBE"), Qt::CaseInsensitive) == 0) {
    bool complete = false;
    // Three outcomes: outline and complete gives a Munsell value that skips the dictionary search;
    // outline but incomplete is still searched as an ordinary code and, when not found, ends with
    // 4037 instead of 1857; no outline is just an ordinary code.
    munsellOutline = ParseClassCodeText(R.TheCode, complete);
    if (munsellOutline && complete) {
      if (!inAttribute) {
        R.Err = 4040;
        return true;
      }
      munsell = true;
      R.CodeFound = true;
      R.Types.clear();
      // A dictionary without a type of option 6 leaves Types empty and TypOK false, which the
      // closing checks turn into 4017.
      if (quint32 t = dic->TYPES_GetTypeIDByTypeOption(6)) R.Types.push_back(t);
      R.TypOK = !R.Types.empty();
      R.Klar = R.TheCode;
      R.TheType = sct_Munsell;
    }
  }
  if (!munsell) {
    R.FZ = u' ';
    R.Zahl = 0;
    const QChar last = R.TheCode.back();
    // The closing mark has to go before the quantifier is looked for: in "fs4?" the 4 only becomes
    // the last character once "?" is cut. A code made of the mark alone is empty from here on,
    // hence the isEmpty tests before the searches.
    if (last == u'?' || last == u'!' || last == u'%') {
      R.FZ = last;
      R.TheCode.chop(1);
    }
    // A code the dictionary lists with its digit stays whole. Otherwise one final digit from 1 to
    // 5 is split off as the quantifier, so "fs4" becomes "fs" with Zahl 4. The character before it
    // must not be a digit, "." or ":", which keeps numbers such as "12" and "0.5" in one piece; a
    // single "3" is kept by the length test.
    if (desc->UseExtIntCodes() && !dic->SEARCH_CodeInExtIntCodes(R.TheCode) && R.TheCode.size() > 1) {
      const QChar d = R.TheCode.back(), before = R.TheCode[R.TheCode.size() - 2];
      if (d >= u'1' && d <= u'5' && !IsDigitChar(before) && before != u'.' && before != u':') {
        R.Zahl = d.unicode() - u'0';
        R.TheCode.chop(1);
      }
    }
    QString out;
    bool success = false;
    const bool din = TranslateTXWhat == TWB_WhatText::DIN;
    if (!desc->AllowConcatCode()) {
      QChar fz = R.FZ;
      if (!R.TheCode.isEmpty())
        if (TGClass_DictionaryCode* c = dic->SEARCH_CODEExt(R.TheCode, fz, R.Restriction.get())) {
          R.SetDictCode(*c);
          success = true;
          // The norm text already carries the quantifier as its extension, so the number word
          // further down is left out for DIN.
          out = !din ? c->TranslationLong(trc, true)
                     : c->TranslationNorm(trc) + dic->PARAMS_GetNormExtension(R.Zahl, trc);
        }
    } else {
      // The code is split into parts. A part with an object is a dictionary code, "=" changes the
      // ending of the part before it, and a part without an object is unresolved text. For "a",
      // "=", "b" the text of a goes through SEARCH_ReplaceLich, the "=" itself adds nothing, and
      // the text of b follows.
      TStringList parts;
      if (!R.TheCode.isEmpty()) dic->SEARCH_ConcatCodes(R.TheCode, R.Restriction.get(), parts);
      bool failed = false;
      for (int i = 0; i < parts.Count(); ++i) {
        auto* c = static_cast<TGClass_DictionaryCode*>(parts.Objects(i));
        const bool nextIsEq = i + 1 < parts.Count() && parts[i + 1] == QLatin1String("=");
        if (c) {
          // The first resolved part stands for the whole code: types, transitions and attributes
          // come from it, while later parts add only their text.
          if (!R.CodeFound) R.SetDictCode(*c);
          QString l = c->TranslationLong(trc, true);
          if (nextIsEq) l = TGClass_Dictionary::SEARCH_ReplaceLich(l, trc);
          else if (trc == 5 && !out.isEmpty()) l = u'-' + l;
          out += l;
        } else if (parts[i] != QLatin1String("=")) {
          // An unresolved part stays in the clear text as written, but the node does not become
          // sct_Code, even if other parts were found.
          out += parts[i];
          failed = true;
        }
      }
      success = !failed;
    }
    if (out.isEmpty()) out = R.TheCode;
    // Stored before the number word and the closing mark are added, so the legend texts that
    // GAnteile takes from it have neither.
    R.CodeLong = out;
    if (R.CodeFound && !din && R.DictCode) {
      // Also a code without quantifier reads its word (the number 0) when the dictionary has one.
      const QString q = dic->PARAMS_GetNumberTranslation(R.Zahl, trc, R.DictCode->TranslateNumberType());
      if (!q.isEmpty()) out = q + u' ' + out;
    } else if (!R.CodeFound && R.Zahl != 0) {
      // An unknown code gets the digit back that was split off above, so "xy3" reads "xy3" again
      // in the clear text.
      out += QString::number(R.Zahl);
    }
    if (R.FZ != u' ') out += R.FZ;
    R.Klar = out;
    if (success) R.TheType = sct_Code;
    // Numbers.
    if (R.CodeFound && R.Zahl != 0 && R.DictCode && R.DictCode->TranslateNumberType() == dctnu_Empty) {
      R.Err = 4022;
      R.TheCode += QString::number(R.Zahl);
      return true;
    }
    // Numbers are tried only after the dictionary search has failed, so a dictionary code made of
    // digits takes precedence. From "<0.5" the sign goes to GGZ and "0.5" remains.
    if (!R.CodeFound) {
      if (!R.TheCode.isEmpty() && (R.TheCode.front() == u'<' || R.TheCode.front() == u'>')) {
        R.GGZ = R.TheCode.front();
        R.TheCode = R.TheCode.mid(1);
      }
      const QString number = R.TheCode;
      if (IsPlainNumberText(number)) {
        if (!inAttribute) {
          R.Err = 4080;
          return true;
        }
        // Klar is built anew, dropping the text the failed search left in it. The lists are
        // emptied because a number gets its types solely from the type parameters of the
        // dictionary.
        R.Klar = R.GGZ != u' ' ? QString(R.GGZ) : QString();
        R.Types.clear();
        R.Transitions.clear();
        R.Attributes.clear();
        if (R.FZ == u'%') {
          // "30%" is accepted, "2.5%" ends with 4014.
          if (number.contains(u'.')) {
            R.Err = 4014;
            return true;
          }
          // A percentage takes only the percentage type: it is no number a code can take as a
          // depth, nor one that builds an interval.
          if (quint32 t = dic->TYPES_GetTypeIDByTypeOption(5)) R.Types.push_back(t);
          R.Klar += number + u'%';
          R.TheType = sct_ProzentZahl;
          R.TypOK = !R.Types.empty();
        } else {
          const qsizetype dot = number.indexOf(u'.');
          // At most five decimals: "0.12345" has length 7 and its point at 1, so 7 - 1 - 1 = 5
          // passes; one more digit gives 4015.
          if (dot >= 0 && number.size() - dot - 1 > 5) {
            R.Err = 4015;
            return true;
          }
          R.Klar += number;
          // The unit is state of the tree, set by the caller before the node is analysed: "30"
          // reads "30°" under NumberUnitGrad, "30m" under NumberUnitMeter and plain "30" under
          // NumberUnitEmpty. The decimal point stays a point here; Translate puts in the
          // separator.
          if (CurrentNumberUnit == NumberUnitGrad) {
            R.TheType = sct_GradZahl;
            R.Klar += QChar(u'\u00B0');
          } else {
            R.TheType = sct_Zahl;
            if (CurrentNumberUnit == NumberUnitMeter) R.Klar += u'm';
          }
          // Every type of option 4 is entered, not just the first, as a dictionary may define
          // several. TypOK is set even when there is none.
          for (int i = 0; dic->TypeParams() && i < dic->TypeParams()->TypeCount(); ++i) {
            const TGClass_DictionaryTypeParam* t = dic->TypeParams()->TypeParam(i);
            if (t->TypeOption() != 4) continue;
            if (std::find(R.Types.begin(), R.Types.end(), t->TypeID()) == R.Types.end()) R.Types.push_back(t->TypeID());
            R.Transitions.push_back(t->TypeID());
            R.Attributes.push_back(t->TypeID());
          }
          R.TypOK = true;
        }
        R.CodeFound = true;
      }
    }
  }
  // The order decides which message is reported: not found comes before a missing type, and that
  // before type 89, which is allowed only inside an attribute.
  if (R.Err == 0) {
    if (!R.CodeFound) R.Err = munsellOutline ? 4037 : 1857;
    else if (!R.TypOK) R.Err = 4017;
    else if (R.HasTypeNumber(89) && !inAttribute) R.Err = 4055;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Clear text

QString TQuarloTreeSEP3::Translate(const QString& DictionaryDesc, bool, const QString& Inhalt, qint32 TranslateTRC,
                                   TWB_WhatText TranslateTXWhat, bool TranslateNodeChars, bool AppendBlanks) {
  // The tree gives the order of the codes, the text gives what stands between them. Each code is
  // searched in rest, the part before it goes through separators, its clear text is appended and
  // rest is cut behind it. If no tree was built, the loop does not run and the text comes back
  // untranslated.
  CreateTree(DictionaryDesc, Inhalt, 0, 0, false);
  CurrentNumberUnit = NumberUnitMeter;
  QString rest = OriExpression;
  qsizetype layerTypeLen = 0;
  bool number = false;
  // Brackets around a transition of two codes.
  static const QString kPair =
      QStringLiteral("\\([a-z\\*\\+\\^\"]{1,}[a-z0-9\\*\\+\\^\"]{0,}-[a-z\\*\\+\\^\"]{1,}[a-z0-9\\*\\+\\^\"]{0,}\\)");
  static const QRegularExpression kStart(QStringLiteral("^") + kPair, QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kAny(kPair, QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch m = kStart.match(rest); m.hasMatch()) {
    const QString bracket = m.captured(0);
    // "(fs-ms)(gs)" becomes "fs-ms(gs)". The replacement hits every occurrence of the same bracket
    // text, not just the first.
    rest.replace(bracket, bracket.mid(1, bracket.size() - 2));
  }
  {
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = kAny.globalMatch(rest); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      out += rest.mid(from, m.capturedStart() - from);
      const QString bracket = m.captured(0);
      // Inside an outer bracket the pair loses its own: "x(a,(b-c))" becomes "x(a,b-c)", while
      // "x(b-c)" is kept. Any "(" further left counts, closed or not, and it is looked for in the
      // text as it was before this pass.
      if (rest.left(m.capturedStart()).contains(u'(')) out += bracket.mid(1, bracket.size() - 2);
      else out += bracket;
      from = m.capturedEnd();
    }
    rest = out + rest.mid(from);
  }
  const QChar decimal = NumberFormat.DecimalSeparator;
  QString result;
  // The text between codes, by the separator rules of the dictionary of the code after it.
  auto separators = [&](const QString& part, const QString& desc) {
    TGClass_Dictionary* d = LoadedDictionaryByDescriptor(desc);
    if (!d) return;
    const bool din = TranslateTXWhat == TWB_WhatText::DIN;
    for (qsizetype i = 0; i < part.size(); ++i) {
      const QChar c = part[i];
      if (c == u'(') {
        // An opening bracket gets a blank in front, but only the first of a run. Before a number
        // just the blank is written, because number is already set when the text in front of it is
        // handled.
        if (!(i > 0 && part[i - 1] == u'(')) result += u' ';
        if (!number) result += u'(';
      } else if (c == u')') {
        // Closes the bracket that was left out before the number: "a(0.5)" reads as the text of a,
        // a blank and "0.5m". Clearing number lets later brackets through again.
        if (number) number = false;
        else result += u')';
      } else if (c == u'+' || c == u'-' || c == u'/') {
        const QString t = c == u'+'   ? d->PARAMS_GetPlusTranslation(TranslateTRC, !din)
                          : c == u'-' ? d->PARAMS_GetMinusTranslation(TranslateTRC, !din)
                                      : d->PARAMS_GetSlashTranslation(TranslateTRC, !din);
        result += t.isEmpty() ? QString(c) : t;
      } else if (c == u',') {
        result += u',';
        if (AppendBlanks) result += u' ';
      } else {
        result += c;
      }
    }
  };
  // Parent before children, then the next sibling of the node or of its nearest ancestor that has
  // one. This has to follow the order of the text, since rest is only ever cut from the front and
  // a code visited late would no longer be found.
  for (TGClass_QuarloTreeNode* n = DescriptionNode(); n; n = n->GetFirstChild() ? n->GetFirstChild() : [&] {
         for (TGClass_QuarloTreeNode* p = n; p; p = p->ParentNode())
           if (TGClass_QuarloTreeNode* s = p->GetNextSibling()) return s;
         return static_cast<TGClass_QuarloTreeNode*>(nullptr);
       }()) {
    TSEP3_NodeCodeInfo r;
    if (!GetNodeCodeInfo(n, TranslateTRC, TranslateTXWhat, r)) {
      number = false;
      continue;
    }
    // Only the first code of this dictionary counts. The length is that of its clear text, needed
    // below to move it behind the description.
    if (r.DicDesc.compare(QLatin1String("S3SART"), Qt::CaseInsensitive) == 0 && layerTypeLen == 0)
      layerTypeLen = r.Klar.size();
    // A code sets the unit for the numbers that follow it, up to the next code. It has to be done
    // in this pass, because GetNodeCodeInfo reads the unit when it reaches the number.
    if (r.TheType == sct_Code) {
      if (n->Text() == QLatin1String("kgr")) CurrentNumberUnit = NumberUnitEmpty;
      else if (r.TypOK && r.HasAttributeNumber(24)) CurrentNumberUnit = NumberUnitGrad;
      else CurrentNumberUnit = NumberUnitMeter;
    }
    const bool isNumber = r.TheType == sct_Zahl || r.TheType == sct_GradZahl || r.TheType == sct_ProzentZahl;
    // Set before separators runs, so that the bracket in front of the number is dropped; it stays
    // set after the number for the closing one.
    if (isNumber) number = true;
    QString nodeText = n->Text();
    nodeText.replace(Blank, u' ');
    const qsizetype at = rest.indexOf(nodeText);
    if (at >= 0) {
      separators(rest.left(at), r.DicDesc);
      QString klar = r.Klar;
      if (number) {
        // With a decimal comma ".5m" becomes "0.5m" and then "0,5m".
        if (klar.startsWith(u'.')) klar.prepend(u'0');
        klar.replace(u'.', decimal);
      }
      result += klar;
      rest = rest.mid(at + nodeText.size());
    }
    if (!isNumber) number = false;
  }
  // The closing bracket of a number at the very end has no code after it, so separators does not
  // get to see it.
  if (number && rest.startsWith(u')')) rest = rest.mid(1);
  result += rest;
  // The leading text moves to the end and all brackets go: "X (a, b)" becomes "a, b X".
  if (layerTypeLen > 0) {
    const QString head = result.left(layerTypeLen);
    result = result.mid(layerTypeLen).trimmed() + u' ' + head;
    result.remove(u'(');
    result.remove(u')');
  }
  // Restores the default unit, so that later analyses on this tree do not inherit the one of the
  // last code.
  CurrentNumberUnit = NumberUnitMeter;
  // Has to come after the walk, which recognises the markers and finds the codes by the original
  // node texts.
  if (TranslateNodeChars) ReplaceNodeChars(false);
  return result;
}

QString TranslateSEP3(const QString& DictionaryDesc, bool DictionaryKA4, const QString& Inhalt, qint32 TranslateTRC,
                      TWB_WhatText TranslateTXWhat, bool TranslateNodeChars, bool AppendBlanks,
                      const TFormatSettings* Format) {
  auto tree = TQuarloTreeSEP3::CreateRoot();
  // Without Format the tree keeps the settings it was created with.
  if (Format) tree->NumberFormat = *Format;
  return tree->Translate(DictionaryDesc, DictionaryKA4, Inhalt, TranslateTRC, TranslateTXWhat, TranslateNodeChars,
                         AppendBlanks);
}

// ---------------------------------------------------------------------------------------
// Code matching

bool TQuarloTreeSEP3::CodeQuantOK(const TSEP3_NodeCodeInfo& R, const TStringList* ListQuant) {
  if (!ListQuant || ListQuant->Count() == 0 || R.TheType != sct_Code) return true;
  // A code without quantifier counts as 3, so a list with "3" accepts both "fs" and "fs3". Numbers
  // and other nodes that are not sct_Code pass untested.
  return ListQuant->IndexOf(R.Zahl == 0 ? QStringLiteral("3") : QString::number(R.Zahl)) >= 0;
}

bool TQuarloTreeSEP3::CodeFZOK(const TSEP3_NodeCodeInfo& R, const TStringList* ListFZ) {
  if (!ListFZ || ListFZ->Count() == 0) return true;
  // A code without closing mark has a blank in FZ, so a filled list accepts it only if it has an
  // entry " ".
  return ListFZ->IndexOf(QString(R.FZ)) >= 0;
}

// TheCode is compared without prefix, quantifier and closing mark; the last two are tested through
// their own lists, and all conditions have to hold. "INTREE" in any case is followed directly by
// the node data, so "INTREE12" looks for node "12"; a missing tree or node is no match.
bool TQuarloTreeSEP3::CodeMatching(const TSEP3_NodeCodeInfo& R, TGClass_Dictionary* TheDic, const QString& SearchString,
                                   const TStringList* ListQuant, const TStringList* ListFZ) {
  bool match = false;
  if (SearchString.startsWith(QLatin1String("INTREE"), Qt::CaseInsensitive)) {
    if (!TheDic || !TheDic->TREE_HasTree()) return false;
    const TGClass_DictionaryTreeNode* node = TheDic->TREE_GetTreeNodeByNodeData(SearchString.mid(6));
    if (!node) return false;
    TDictionaryCodeList codes;
    TheDic->TREE_GetTreeNodeCodes(node, codes);
    for (const TGClass_DictionaryCode* c : codes) match = match || (c && c->Code() == R.TheCode);
  } else {
    match = WildcardMatch(R.TheCode, SearchString, u'%', u'_', true);
  }
  return match && CodeQuantOK(R, ListQuant) && CodeFZOK(R, ListFZ);
}

// One hit is enough. Objects of another class in the collection are passed over, and an empty
// collection gives false.
bool TQuarloTreeSEP3::CodeMatchingInList(const TQuarloObjectCollection& CodeList, TGClass_Dictionary* TheDic,
                                         const QString& SearchString, const TStringList* ListQuant,
                                         const TStringList* ListFZ) {
  for (qsizetype i = 0; i < CodeList.Count(); ++i)
    if (auto* r = dynamic_cast<const TSEP3_NodeCodeInfo*>(CodeList.At(i)))
      if (CodeMatching(*r, TheDic, SearchString, ListQuant, ListFZ)) return true;
  return false;
}

// The reverse case: one node against several search texts, of which one has to match. An empty
// ListDef gives false.
bool TQuarloTreeSEP3::NodeCodeMatchingInList(const TSEP3_NodeCodeInfo& R, TGClass_Dictionary* TheDic,
                                             const TStringList& ListDef, const TStringList* ListQuant,
                                             const TStringList* ListFZ) {
  for (int i = 0; i < ListDef.Count(); ++i)
    if (CodeMatching(R, TheDic, ListDef[i], ListQuant, ListFZ)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// Fill-sign shares

class TSEP3ShareWalk {
 public:
  explicit TSEP3ShareWalk(TQuarloTreeSEP3& T) : Tree(T) {}
  TQuarloTreeSEP3& Tree;
  // Owns the records. GAnteile relies on the order: main codes first, attribute codes appended
  // behind them.
  std::vector<std::unique_ptr<TSEP3_NodeCodeInfo>> Collected;

  // Compares nodes, not codes, so the same code at two places of the description is counted twice.
  bool Taken(const TGClass_QuarloTreeNode* n) const {
    for (const auto& r : Collected)
      if (r->Node == n) return true;
    return false;
  }
  // A code whose attribute (its own, or its group's) holds a code kept out of the shares.
  bool KeptOut(TGClass_QuarloTreeNode* n) {
    TGClass_QuarloTreeNode* att = nullptr;
    // Without an attribute nothing can keep the code out. Otherwise a single code of norm type 8
    // in the list is enough.
    if (!Tree.HasAttribut(n, att)) return false;
    std::vector<std::unique_ptr<TSEP3_NodeCodeInfo>> inside;
    Tree.CollectCodes(att, inside, false);
    for (const auto& r : inside)
      if (r->NormTypeInCodeTypeList(8)) return true;
    return false;
  }
  // The codes below Start (attributes skipped), each once.
  void Collect(TGClass_QuarloTreeNode* Start) {
    if (!Start) return;
    // The step can leave the subtree, so the HasAsParent test ends the loop. A code that is
    // skipped does not stop the walk below or behind it.
    for (TGClass_QuarloTreeNode* n = Start->GetFirstChild(); n && (n == Start || n->HasAsParent(Start));
         n = Tree.DoNextSkipAtt(n)) {
      if (Taken(n)) continue;
      auto r = std::make_unique<TSEP3_NodeCodeInfo>();
      if (!Tree.GetNodeCodeInfo(n, 0, TWB_WhatText::Klartext, *r)) continue;
      if (KeptOut(n)) continue;
      Collected.push_back(std::move(r));
    }
  }
};

// Adds to what the caller passes in: Konsistenz is not cleared, so slots filled by an earlier call
// stay taken.
void TQuarloTreeSEP3::GAnteile(const QString& DictionaryDesc, const QString& Inhalt, qint32 TranslateTRC,
                               TWBO_GAnteile& AGAnteile, TConsistencyRefs& Konsistenz) {
  CreateTree(DictionaryDesc, Inhalt, 0, 0, false);
  if (FTooLongOrDeep) return;
  TSEP3ShareWalk walk(*this);
  walk.Collect(DescriptionNode());
  // Fixed before attribute codes are added, so that attributes of attributes are not followed. The
  // loop uses an index because Collect makes the vector grow.
  const size_t main = walk.Collected.size();
  for (size_t i = 0; i < main; ++i) {
    TGClass_QuarloTreeNode* n = walk.Collected[i]->Node;
    TGClass_QuarloTreeNode* att = nullptr;
    if (HasDirectAttribut(n, att)) walk.Collect(att);
    TGClass_QuarloTreeNode* p = n->ParentNode();
    // In "(a,b)(c)" the attribute hangs on the enumeration, so it is reached through the parent.
    // Both a and b lead to it, and Taken keeps c from being entered twice.
    if (p && (p->Text() == QString(Enum) || p->Text() == QString(Trans)) && HasDirectAttribut(p, att)) walk.Collect(att);
  }
  for (const auto& r : walk.Collected) {
    // Numbers and Munsell values have no dictionary code and add no share.
    if (!r->CodeFound || !r->DictCode || !r->DictCode->CodeDefs()) continue;
    const TGClass_DictionaryCodeDef* def = TranslateTRC == 0 ? r->DictCode->CodeDefs()->DefaultCodeDef()
                                                             : r->DictCode->CodeDefs()->FindCodeDef(TranslateTRC);
    if (!def) continue;
    const TGClass_DictionaryCodeSign* sign = def->Sign();
    if (r->DictCode->IsKonsistenz()) {
      // There is room for two consistency codes, and further ones are ignored. A slot counts as
      // free while its DrawType is 0. These codes do not go into the shares.
      if (Konsistenz[1].DrawType != 0) continue;
      TConsistencyRef& k = Konsistenz[0].DrawType == 0 ? Konsistenz[0] : Konsistenz[1];
      k.DrawType = def->Graphic() ? def->Graphic()->GraphicType() : 0;
      k.SymbolNr = def->Graphic() ? def->Graphic()->SymbolNumber() : 0;
      if (sign) sign->DrawSign(k.FillSign);
      k.LegendText = r->CodeLong;
      continue;
    }
    if (r->DictCode->SymbolLogGroup() != 0 || !sign) continue;
    // The written quantifier takes precedence over the intensity of the sign.
    const int n = r->Zahl != 0 ? r->Zahl : sign->Intensity();
    int percent = 0;
    QString ext;
    // Values from 10 to 25 are tens: 12 gives 120, and the largest, 25, gives 250, which still
    // fits the quint8 below. As a quantifier is at most 5, they can only come from the intensity.
    // Other values are looked up in the dictionary.
    if (n >= 10 && n <= 25) percent = n * 10;
    else if (TGClass_Dictionary* d = LoadedDictionaryByDescriptor(r->DicDesc)) {
      percent = d->PARAMS_GetProzent(n);
      ext = d->PARAMS_GetNormExtension(n, TranslateTRC);
    }
    // The bounds are applied before the conversion to quint8, which would otherwise wrap 256 to 0.
    AGAnteile.AddAnteil(r->TheCode, def->Norm(), ext, r->CodeLong, sign->Intensity(),
                        r->DictCode->TranslateOptionUseCommaSeparator(), quint8(qBound(0, n, 255)),
                        quint8(qBound(0, percent, 255)), sign->BarWide(), 0, sign->Sign1(), sign->Sign2(),
                        sign->SignColor(), sign->BackColor());
  }
}

void GAnteileSEP3(const QString& DictionaryDesc, const QString& Inhalt, qint32 TranslateTRC, TWBO_GAnteile& AGAnteile,
                  TConsistencyRefs& Konsistenz) {
  auto tree = TQuarloTreeSEP3::CreateRoot();
  tree->GAnteile(DictionaryDesc, Inhalt, TranslateTRC, AGAnteile, Konsistenz);
}
