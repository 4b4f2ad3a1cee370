// Arbitrary text as a condition: the value-list readers, the quoted-part splitter, the
// INTREE expansion, function-call recognition and the SQL literal writers. None may raise
// anything but EQuarloError, read outside the text, or let a value out of its literal.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/Quarlo.SQLText.h"

namespace {

// A quoted literal must start and end with an apostrophe and hold no lone one inside.
void CheckLiteral(const QString& literal) {
  if (literal.size() < 2 || literal.front() != u'\'' || literal.back() != u'\'') std::abort();
  const QString inner = literal.mid(1, literal.size() - 2);
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] != u'\'') continue;
    if (i + 1 >= inner.size() || inner[i + 1] != u'\'') std::abort();
    ++i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const int n = int(text.size());

  TStringList list;
  ExpandInTreeMacro(text, list);
  QString quoted, rest, name, args, value;
  SplitQuotedParts(text, quoted, rest);
  if (rest.size() > text.size()) std::abort();
  SplitQuotedValues(text, list);
  ParseFunctionCall(text, name, args);
  if (MakeFieldName30(text).size() > 30) std::abort();
  for (int pos : {0, n / 2, n, n + 3}) {
    int end = 0;
    if (ReadQuotedAt(text, pos, 1, value, end) && (end < 0 || end >= n)) std::abort();
    if (ParseValueListAt(text, pos, 0, list, end) && (end < 0 || end >= n)) std::abort();
    (void)IndexOfCharAfterBlanks(text, pos, u'(');
  }

  for (TQuarloFieldType t : {quardft_Text, quardft_Int, quardft_Double, quardft_Date,
                             quardft_TimeStamp, quardft_Memo}) {
    const QString lit = FieldValueToSqlLiteral(text, t, true);
    if (lit.isEmpty() || IsSqlNumberText(lit)) continue;
    CheckLiteral(lit);
  }
  try {
    const QString sql = ReplaceSelectorParam(QStringLiteral("V>%NUMERICPARAM"), sptNumeric, text);
    if (!IsSqlNumberText(sql.mid(2))) std::abort();
  } catch (const EQuarloError&) {
  }
  CheckLiteral(ReplaceSelectorParam(QStringLiteral("%STRINGPARAM"), sptString, text));
  return 0;
}
