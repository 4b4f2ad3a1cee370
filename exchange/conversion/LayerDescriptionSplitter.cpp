/*
 * Cuts a layer text into codes and separators, edits both lists side by side and joins them again.
 * SetText fills the lists, the Check and Delete methods change them in place, and GetText writes
 * the result. Brackets that CheckUebergang adds become part of a code's text, so a caller has to
 * pass GetText back through SetText before they count as separators. The upper and lower case
 * lists must be filled by the owner before CheckMainRock can change anything.
 */
#include "exchange/conversion/LayerDescriptionSplitter.h"

#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_DeclaredMainRock = 9122;  // '%s' -> main rock '%s'
constexpr quint16 QX_DeclaredSideRock = 9271;  // '%s' -> side rock '%s'
// Passed as the second code, this word selects the deletion of a single code, so it can't serve as
// a real end code.
const QString OnlyOne = QStringLiteral("ldsDelOnlyOne");
const QString Open = QStringLiteral("(");
const QString Close = QStringLiteral(")");

}  // namespace

void layer_conversion::TLayerStatistic::Reset() {
  LayerCnt = SubLayerCnt = succLayerCnt = succSubLayerCnt = ErrLayerCnt = ErrSubLayerCnt = 0;
  HSErrCode = 0;
  ObjectCount = 0;
  PrjStart = 0;
}

bool TLayerDescriptionSplitter::IsSeparatorChar(QChar c) const {
  return c == u';' || c == u',' || c == u'-' || (m_UseBrackets && (c == u'(' || c == u')'));
}

bool TLayerDescriptionSplitter::IsIntegerCode(const QString& s) {
  bool ok = false;
  const int v = s.toInt(&ok);
  return ok && v != -1;
}

// Removes the digits 1 to 9 wherever they stand and keeps 0: "a10b2" becomes "a0b".
QString TLayerDescriptionSplitter::StripDigits(const QString& s) {
  QString out;
  for (QChar c : s)
    if (c < u'1' || c > u'9') out += c;
  return out;
}

qsizetype TLayerDescriptionSplitter::CountFilledCodes() const {
  qsizetype n = 0;
  for (const QString& c : m_Codes)
    if (!c.isEmpty()) ++n;
  return n;
}

// "S,U;T" gives the codes S, U, T, the separators "," and ";" and m_Semikolon 1, the index of the
// last ";". Neighbouring separators produce an empty code between them, so "(a)" has the three
// codes "", "a" and "".
void TLayerDescriptionSplitter::SetText(const QString& AText) {
  m_Codes.clear();
  m_Delimiters.clear();
  if (AText.isEmpty()) return;
  m_Semikolon = -1;
  QString code;
  for (QChar c : AText) {
    if (!IsSeparatorChar(c)) {
      code += c;
      continue;
    }
    m_Codes << code;
    code.clear();
    m_Delimiters << QString(c);
    if (c == u';') m_Semikolon = qint32(m_Delimiters.size() - 1);
  }
  m_Codes << code;
}

QString TLayerDescriptionSplitter::GetText() const {
  QString text;
  for (qsizetype i = 0; i < m_Codes.size(); ++i) {
    text += m_Codes[i];
    if (i + 1 < m_Codes.size())
      text += Delimiter(i);
    else if (Delimiter(i) == Close)
      text += Close;
  }
  return text;
}

void TLayerDescriptionSplitter::ChangeCode(const QString& AOldCode, const QString& ANewCode) {
  for (QString& c : m_Codes)
    if (c == AOldCode) c = ANewCode;
}

bool TLayerDescriptionSplitter::CheckMainRock(QStringList& AnActionList) {
  // Both lists are parallel: entry j of the lower list has its upper form at entry j. A code
  // without a partner is left alone and reported as unchanged.
  const auto toUpper = [&](qsizetype p) {
    const qsizetype j = m_Lowers.indexOf(m_Codes[p]);
    if (j < 0 || j >= m_Uppers.size()) return false;
    m_Codes[p] = m_Uppers[j];
    AnActionList << ResStrFmt(QX_DeclaredMainRock, {m_Lowers[j], m_Uppers[j]});
    return true;
  };
  if (m_Codes.isEmpty()) return false;
  if (m_Semikolon < 0) return toUpper(0);
  bool changed = false;
  // The code at index m_Semikolon is the one just before the ";", hence the inclusive bound.
  // toUpper stands first in the "or" so that it still runs once something has changed.
  for (qsizetype p = 0; p <= m_Semikolon && p < m_Codes.size(); ++p) changed = toUpper(p) || changed;
  for (qsizetype p = m_Semikolon + 1; p < m_Codes.size(); ++p) {
    const qsizetype j = m_Uppers.indexOf(m_Codes[p]);
    // The side rocks are lowered up to the first code that isn't a known upper-case one; what
    // follows it is kept as written.
    if (j < 0 || j >= m_Lowers.size()) break;
    m_Codes[p] = m_Lowers[j];
    AnActionList << ResStrFmt(QX_DeclaredSideRock, {m_Uppers[j], m_Lowers[j]});
    changed = true;
  }
  return changed;
}

bool TLayerDescriptionSplitter::CheckUebergang(QStringList&) {
  bool changed = false;
  const qsizetype count = m_Codes.size();
  const auto closeAfter = [&](qsizetype p) {
    if (Delimiter(p) == u"-" && p + 1 < m_Codes.size())
      m_Codes[p + 1] += Close;
    else
      m_Codes[p] += Close;
  };
  for (qsizetype p = 0; p < count; ++p) {
    // A lone digit after a transition takes the letters of the code before it: "fS1-3" becomes
    // "fS1-fS3".
    if (m_Codes[p].size() == 1 && IsIntegerCode(m_Codes[p]) && p > 0 && Delimiter(p - 1) == u"-") {
      m_Codes[p] = StripDigits(m_Codes[p - 1]) + m_Codes[p];
      changed = true;
    }
    const QString code = m_Codes[p];
    if (code.startsWith(u"Z:l:")) {
      const QString rest = code.mid(4);
      m_Codes[p] = QStringLiteral("du(") + rest;
      // "Z:l:a-b" becomes "du(a-b)". With nothing after the key, "Z:l:-5" becomes "duh(5)", for
      // which the hyphen has to go.
      if (Delimiter(p) == u"-" && p + 1 < m_Codes.size()) {
        m_Codes[p + 1] += Close;
        if (rest.isEmpty()) {
          m_Codes[p] = QStringLiteral("duh(");
          m_Delimiters[p].clear();
        }
      } else {
        m_Codes[p] += Close;
      }
      changed = true;
    } else if (code.startsWith(u"Z:FL:") || code.startsWith(u"Z:Fl:")) {
      // The second colon gives way to a bracket: "Z:FL:a" becomes "Z:FL(a)".
      m_Codes[p] = code.left(4) + u'(' + code.mid(5);
      closeAfter(p);
      changed = true;
    } else if (code.size() >= 2 && code[1] == u':' && Delimiter(p) == u"-" && p + 1 < m_Codes.size() &&
               !m_Codes[p + 1].contains(u':')) {
      // The next code is seen with its new key on the following turn, so the key runs through a
      // chain: "G:a-b-c" ends as "G:a-G:b-G:c".
      m_Codes[p + 1] = code.left(2) + m_Codes[p + 1];
      changed = true;
    }
  }
  return changed;
}

QString TLayerDescriptionSplitter::FindPreviousInAufz(const QString& ACode) const {
  qsizetype i = m_Codes.indexOf(ACode);
  if (i <= 0) return QString();
  if (m_Codes[i - 1] == u"voe") {
    // For "a,voe,b" and the code b this steps over "voe" and returns "a".
    --i;
    if (i == 0) return QString();
  }
  return Delimiter(i - 1) == u"," ? m_Codes[i - 1] : QString();
}

void TLayerDescriptionSplitter::DeleteBracketPair(qsizetype I) {
  if (Delimiter(I) == Open) RemoveDelimiter(I);
  int level = 0;
  for (qsizetype k = I; k < m_Delimiters.size(); ++k) {
    if (m_Delimiters[k] == Close) {
      if (level == 0) {
        m_Delimiters.removeAt(k);
        return;
      }
      --level;
    } else if (m_Delimiters[k] == Open) {
      ++level;
    }
  }
}

void TLayerDescriptionSplitter::DeleteRange(const QString& AFirstCode, const QString& ASecondCode) {
  const qsizetype n = m_Codes.indexOf(AFirstCode);
  if (n < 0) return;
  int d = 0;
  const auto count = [&d](const QString& delimiter) {
    if (delimiter == Open) ++d;
    else if (delimiter == Close) --d;
  };
  // From here on n is the index of the code after the deleted one, while separator n-1 is still
  // the one before the gap and n the one behind it.
  m_Codes.removeAt(n);
  if (ASecondCode == OnlyOne) {
    // The brackets around the deleted code go with it: the codes before "(" and after ")" then
    // meet without a separator and become one ("a" and the empty code before "," of a(b),c).
    bool bracketsRemoved = false;
    if (n == 0) {
      if (Delimiter(0) == Open) DeleteBracketPair(0);
      else RemoveDelimiter(0);
      if (Delimiter(0) == Open) DeleteBracketPair(0);
    } else if (Delimiter(n - 1) == Open && Delimiter(n) == Close) {
      RemoveDelimiter(n);
      RemoveDelimiter(n - 1);
      if (n < m_Codes.size()) m_Codes[n - 1] += m_Codes.takeAt(n);
      bracketsRemoved = true;
    } else if (Delimiter(n - 1) != Open) {
      RemoveDelimiter(n - 1);
    } else if (Delimiter(n) == Open) {
      DeleteBracketPair(n);
    } else {
      RemoveDelimiter(n);
    }
    if (n > 0 && Delimiter(n - 1) == Open && m_Delimiters.size() > n) DeleteBracketPair(n - 1);
    if (bracketsRemoved) {
      // An empty code left between two separators (a,(b),c) goes with the separator after it.
      const qsizetype k = n - 1;
      if (k > 0 && k < m_Codes.size() && m_Codes[k].isEmpty() && k < m_Delimiters.size() &&
          Delimiter(k - 1) != Open && Delimiter(k) != Close) {
        m_Codes.removeAt(k);
        RemoveDelimiter(k);
      }
    } else if (n < m_Codes.size() && m_Codes[n].isEmpty()) {
      m_Codes.removeAt(n);
      if (n < m_Delimiters.size()) RemoveDelimiter(n);
      else RemoveDelimiter(n - 1);
    }
    if (CountFilledCodes() == 1) m_Delimiters.clear();
    return;
  }
  if (n == 0) {
    if (Delimiter(0) == Open) DeleteBracketPair(0);
    else RemoveDelimiter(0);
  } else if (Delimiter(n - 1) == Open && Delimiter(n) == Close) {
    RemoveDelimiter(n);
    RemoveDelimiter(n - 1);
  } else {
    count(Delimiter(n - 1));
    RemoveDelimiter(n - 1);
  }
  // Inside the run: delete up to the end code outside the brackets opened in the run.
  qsizetype p = n;
  while (p < m_Codes.size()) {
    const QString& code = m_Codes[p];
    // Deleting b up to d in "a,b,c,d" stops here with "a,d". An end code within brackets opened in
    // the run doesn't count, since d is then above 0.
    if (!ASecondCode.isEmpty() && code == ASecondCode && d <= 0) break;
    if (ASecondCode.isEmpty() && code.isEmpty() && d <= 0) {
      ++p;
      continue;
    }
    count(Delimiter(p - 1));
    m_Codes.removeAt(p);
    if (p < m_Codes.size() && m_Codes[p].isEmpty() && d > 0 && Delimiter(p) == Close) {
      m_Codes.removeAt(p);
      RemoveDelimiter(p);
      --d;
    }
    RemoveDelimiter(p > 0 ? p - 1 : 0);
  }
  if (CountFilledCodes() == 1) m_Delimiters.clear();
}
