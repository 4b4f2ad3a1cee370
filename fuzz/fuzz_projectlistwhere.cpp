// Arbitrary text as the WHERE condition of the project list, checked for the server the
// first byte chooses. The check must end, stay inside the text and raise nothing but
// EQuarloError; a condition it accepts has every literal and quoted name closed, so that a
// statement end written after it is always refused, and for PostgreSQL a lexer of that
// server's own rules finds no statement end or comment outside its tokens.
#include <cstdint>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

namespace {
// How PostgreSQL's lexer (standard_conforming_strings on) splits a text, written apart from
// the check: whether it finds a statement end or a comment outside its tokens (Split), only
// tokens (Whole), or a text it refuses as a whole (Refused: nothing of it runs). A name takes
// every character beyond ASCII; after a number a new token begins (servers before 15).
enum class TPGLex { Whole, Split, Refused };

TPGLex PGLex(const QString& S) {
  const qsizetype n = S.size();
  const auto nameStart = [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u >= 0x80;
  };
  const auto nameChar = [&](QChar c) {
    const char16_t u = c.unicode();
    return nameStart(c) || (u >= u'0' && u <= u'9') || u == u'$';
  };
  const auto digit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
  // The end of a quoted part opened at AFrom (its quote AQuote), -1 when it is not closed.
  const auto closing = [&](qsizetype AFrom, QChar AQuote, bool AEscapes) -> qsizetype {
    for (qsizetype j = AFrom + 1; j < n; ++j) {
      if (AEscapes && S[j] == u'\\') {
        ++j;
        continue;
      }
      if (S[j] == AQuote) {
        if (j + 1 < n && S[j + 1] == AQuote) {
          ++j;
          continue;
        }
        return j;
      }
    }
    return -1;
  };
  qsizetype i = 0;
  while (i < n) {
    const QChar c = S[i];
    const QChar next = i + 1 < n ? S[i + 1] : QChar();
    if (c == u';' || (c == u'-' && next == u'-') || (c == u'/' && next == u'*')) return TPGLex::Split;
    qsizetype quoteAt = -1;
    bool escapes = false;
    QChar quote = u'\'';
    if (c == u'\'' || c == u'"') {
      quoteAt = i;
      quote = c;
    } else if ((c == u'e' || c == u'E') && next == u'\'') {
      quoteAt = i + 1;
      escapes = true;
    } else if (QStringLiteral("bBxXnN").contains(c) && next == u'\'') {
      quoteAt = i + 1;
    } else if ((c == u'u' || c == u'U') && next == u'&' && i + 2 < n && (S[i + 2] == u'\'' || S[i + 2] == u'"')) {
      quoteAt = i + 2;
      quote = S[i + 2];
    }
    if (quoteAt >= 0) {
      const qsizetype end = closing(quoteAt, quote, escapes);
      if (end < 0) return TPGLex::Refused;
      i = end + 1;
      continue;
    }
    if (nameStart(c)) {
      while (i < n && nameChar(S[i])) ++i;
      continue;
    }
    if (digit(c)) {
      while (i < n && (digit(S[i]) || S[i] == u'.')) ++i;
      continue;
    }
    if (c == u'$') {
      qsizetype j = i + 1;
      if (j < n && digit(S[j])) {  // a parameter
        while (j < n && digit(S[j])) ++j;
        i = j;
        continue;
      }
      while (j < n && nameChar(S[j]) && S[j] != u'$' && !(j == i + 1 && digit(S[j]))) ++j;
      if (j >= n || S[j] != u'$') return TPGLex::Refused;
      const QString tag = S.mid(i, j - i + 1);
      const qsizetype end = S.indexOf(tag, j + 1);
      if (end < 0) return TPGLex::Refused;
      i = end + tag.size();
      continue;
    }
    ++i;
  }
  return TPGLex::Whole;
}

bool Accepted(const QString& AWhere, TQXO_ProviderType AProvider) {
  try {
    CheckProjectListWhere(AWhere, AProvider);
    return true;
  } catch (const EQuarloError&) {
    return false;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool loaded = [] {
    LoadAllStringResources();
    return true;
  }();
  (void)loaded;
  if (size < 1 || size > 4096) return 0;
  const auto provider = TQXO_ProviderType(data[0] % 8);
  const QString where = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const bool accepted = Accepted(where, provider);
  if (accepted && Accepted(where + QStringLiteral(" ; DELETE FROM LOCPRMGR"), provider)) std::abort();
  // What the check takes for PostgreSQL, that server's lexer reads without a statement end or
  // a comment outside its tokens (or refuses as a whole).
  if (accepted && provider == ProviderType_PostGre && PGLex(where) == TPGLex::Split) std::abort();
  return 0;
}
