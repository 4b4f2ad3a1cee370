#pragma once
// The page producer of the service's HTML pages: it replaces the tag markers of a template,
// each written "<#", tag name, parameters, ">", through a tag handler. Parameters are
// separated by blanks and written name=value, a value may be enclosed in double quotes.
// The "Resource" tag (a message text by number) is answered by the producer itself.

#include <QString>
#include <QStringList>
#include <functional>

class TQuarloPageProducer {
 public:
  // Handler(tag name, parameters as name=value lines, replacement text (starts empty)).
  using THTMLTagHandler = std::function<void(const QString& Tag, const QStringList& TagParams, QString& ReplaceText)>;

  QStringList Settings;  // name=value lines, free for the page's users
  QString SettingValue(const QString& AName) const;
  void SetSettingValue(const QString& AName, const QString& AValue);

  // The document with every tag replaced; a "<#" without closing ">" stays as written.
  QString Content(const QString& ADocument, const THTMLTagHandler& AHandler) const;
  // The "Resource" tag: ID a message number, LanguageID 1 German, 2 English, another
  // integer nothing; without LanguageID the current language. False: text left unchanged.
  static bool ResourceTag(const QStringList& TagParams, QString& ReplaceText);
};

// "<#" + TagName, a blank and each parameter, ">".
QString BuildTagText(const QString& TagName, const QStringList& Params);
// Text escaped for an HTML attribute value or element content (& < > " ').
QString HTMLEscaped(const QString& AText);

// Text escaped for a JavaScript string literal in single or double quotes (backslash,
// quotes, line breaks and other control characters, "<" and ">", the line and paragraph
// separators). Put it into an HTML attribute through HTMLEscaped as well.
QString JavaScriptStringEscaped(const QString& AText);

// Whether a name can stand in an address as it is: image 364 when it is not empty and URL
// encoding leaves it unchanged (compared without regard to case); otherwise image 420 and
// Hint becomes message 8430 with a colon, a blank and the encoded name. Hint is left alone
// for a fitting name.
void CheckURLName(const QString& Name, int& ImageIndex, QString& Hint);

// Whether a host name is this machine: "localhost" (any case) or a loopback address.
bool IsLoopbackHost(const QString& AHost);
