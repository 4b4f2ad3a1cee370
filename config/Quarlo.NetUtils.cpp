/*
 * Expands the "<#...>" tags of HTML templates and supplies the escaping and name checks that go
 * with page building. Content finds each tag, has it split into a name and name=value parameters,
 * and takes the replacement from ResourceTag or from the caller's handler. Settings is a separate
 * name=value list on the producer that Content does not read. The remaining functions keep no
 * state.
 */
#include "config/Quarlo.NetUtils.h"

#include <QHostAddress>
#include <QUrl>

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// The first matching name wins and the value runs from the first "=" to the end, so "a=b=c" gives
// "b=c". An entry without "=" is skipped. A missing name and an empty value both give an empty
// string; HasParam tells them apart.
QString ParamValue(const QStringList& params, const char* name) {
  for (const QString& p : params) {
    const qsizetype eq = p.indexOf(QLatin1Char('='));
    if (eq >= 0 && SameText(p.left(eq), QString::fromLatin1(name))) return p.mid(eq + 1);
  }
  return {};
}

// Unlike ParamValue this also accepts a bare name without "=".
bool HasParam(const QStringList& params, const char* name) {
  for (const QString& p : params) {
    const qsizetype eq = p.indexOf(QLatin1Char('='));
    if (SameText(eq < 0 ? p : p.left(eq), QString::fromLatin1(name))) return true;
  }
  return false;
}

// Splits the inside of a tag into its name and parameters.
void ParseTag(const QString& inner, QString& name, QStringList& params) {
  qsizetype i = 0;
  const qsizetype n = inner.size();
  auto skipBlanks = [&] {
    while (i < n && inner[i].isSpace()) ++i;
  };
  skipBlanks();
  while (i < n && !inner[i].isSpace()) name += inner[i++];
  for (;;) {
    skipBlanks();
    // Checked after the blanks, so trailing blanks do not add an empty parameter.
    if (i >= n) break;
    QString param;
    bool quoted = false;
    // Quotes are dropped and only switch whether a blank ends the parameter: Text="a b" x gives
    // the two entries Text=a b and x.
    while (i < n && (quoted || !inner[i].isSpace())) {
      if (inner[i] == QLatin1Char('"')) {
        quoted = !quoted;
        ++i;
        continue;
      }
      param += inner[i++];
    }
    params << param;
  }
}

}  // namespace

QString TQuarloPageProducer::SettingValue(const QString& AName) const {
  return ParamValue(Settings, AName.toLatin1().constData());
}

void TQuarloPageProducer::SetSettingValue(const QString& AName, const QString& AValue) {
  for (QString& s : Settings)
    if (s.section(QLatin1Char('='), 0, 0).compare(AName, Qt::CaseInsensitive) == 0) {
      s = AName + QLatin1Char('=') + AValue;
      return;
    }
  Settings << AName + QLatin1Char('=') + AValue;
}

bool TQuarloPageProducer::ResourceTag(const QStringList& TagParams, QString& ReplaceText) {
  qint32 id = 0;
  // Without an integer ID the result is false and ReplaceText stays untouched; Content then writes
  // the tag back as it stood.
  if (!TryStrToIntText(ParamValue(TagParams, "ID").trimmed(), id)) return false;
  const quint16 ident = quint16(id);
  qint32 language = 0;
  // A LanguageID that is present but no integer falls through to the current language below.
  if (HasParam(TagParams, "LanguageID") && TryStrToIntText(ParamValue(TagParams, "LanguageID").trimmed(), language)) {
    // Only the low byte selects the language: 257 acts like 1, while 3 gives an empty text and
    // still counts as answered, so the tag disappears.
    const quint8 low = quint8(language & 0xFF);
    ReplaceText = low == 1 || low == 2 ? ResStrLang(ident, TResourceLanguage(low)) : QString();
    return true;
  }
  ReplaceText = ident == 0 ? QString() : ResStr(ident);
  return true;
}

QString TQuarloPageProducer::Content(const QString& ADocument, const THTMLTagHandler& AHandler) const {
  QString out;
  qsizetype pos = 0;
  for (;;) {
    // pos is the first character not yet copied. In "a<#X>b" start is 1 and end becomes 4; "a" is
    // copied, "X" is parsed and pos moves to 5. Replacements go straight to out, so tags inside
    // them are not expanded again.
    const qsizetype start = ADocument.indexOf(QLatin1String("<#"), pos);
    if (start < 0) break;
    qsizetype end = start + 2;
    bool quoted = false;
    // A ">" inside double quotes belongs to the parameter value and does not close the tag.
    while (end < ADocument.size() && (quoted || ADocument[end] != QLatin1Char('>'))) {
      if (ADocument[end] == QLatin1Char('"')) quoted = !quoted;
      ++end;
    }
    // pos still stands before this marker, so the copy after the loop takes over the marker and
    // everything behind it.
    if (end >= ADocument.size()) break;
    out += QStringView(ADocument).mid(pos, start - pos);
    QString name;
    QStringList params;
    ParseTag(ADocument.mid(start + 2, end - start - 2), name, params);
    // Starts empty, so a tag that no handler fills is removed from the page.
    QString replacement;
    if (SameText(name, u"Resource")) {
      if (!ResourceTag(params, replacement)) replacement = ADocument.mid(start, end - start + 1);
    } else if (AHandler) {
      AHandler(name, params, replacement);
    }
    out += replacement;
    pos = end + 1;
  }
  out += QStringView(ADocument).mid(pos);
  return out;
}

QString BuildTagText(const QString& TagName, const QStringList& Params) {
  QString s = QStringLiteral("<#") + TagName;
  // Parameters go in as given; a value with blanks must already carry its quotes, or ParseTag will
  // split it.
  for (const QString& p : Params) s += QLatin1Char(' ') + p;
  return s + QLatin1Char('>');
}

QString HTMLEscaped(const QString& AText) {
  QString s = AText.toHtmlEscaped();
  // Done after toHtmlEscaped, which leaves the apostrophe alone; the other way round the "&" of
  // this entity would be escaped again.
  s.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
  return s;
}

QString JavaScriptStringEscaped(const QString& AText) {
  QString s;
  s.reserve(AText.size());
  for (const QChar c : AText) {
    const char16_t u = c.unicode();
    switch (u) {
      case u'\\': s += QStringLiteral("\\\\"); break;
      case u'\'': s += QStringLiteral("\\'"); break;
      case u'"': s += QStringLiteral("\\\""); break;
      case u'\n': s += QStringLiteral("\\n"); break;
      case u'\r': s += QStringLiteral("\\r"); break;
      // Written as a hex escape so that a "</script>" in the text cannot end the surrounding
      // script element.
      case u'<': s += QStringLiteral("\\x3C"); break;
      case u'>': s += QStringLiteral("\\x3E"); break;
      default:
        if (u < 0x20 || u == 0x2028 || u == 0x2029)
          s += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
          s += c;
    }
  }
  return s;
}

void CheckURLName(const QString& Name, int& ImageIndex, QString& Hint) {
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(Name));
  // "abc" encodes to itself and fits; "a b" becomes "a%20b" and does not. The empty name needs its
  // own test because it would equal its encoding.
  if (!Name.isEmpty() && encoded.compare(Name, Qt::CaseInsensitive) == 0) {
    ImageIndex = 364;
    return;
  }
  ImageIndex = 420;
  Hint = ResStrColon(8430) + QLatin1Char(' ') + encoded;
}

bool IsLoopbackHost(const QString& AHost) {
  if (AHost.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(AHost);
  return !address.isNull() && address.isLoopback();
}
