/*
 * Builds a portal page in two passes: fixed placeholders are first swapped for the page's values
 * and the panel HTML, then a page producer expands the tags still in the text through
 * HandleHTMLTag. Because the panels go in before the second pass, tags inside them are expanded
 * like those of the template. Settings, panels and user snippets are looked up through the owning
 * server at each use, and without a server the page is still built, with its panels empty.
 * Run-time snippets exist from InitRuntime until FreeRuntime and are consulted after the user's
 * own.
 */
#include "service/TG_HTTP_HTMLBuilder.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include "objectmodel/Quarlo.TypedAccess.h"
#include <QFile>
#include <QFileInfo>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "config/Quarlo.NetUtils.h"
#include "service/TG_HTTP_Server.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/TG_StringResources.h"

namespace {

inline constexpr quint16 QX_TemplateNotLoaded = 10367;  // "The HTML template%s could not be loaded."
inline constexpr quint16 QX_NoQuickSettingTemplate = 10117;

// Replaces the first (or every) occurrence of tag, without regard to case.
QString ReplaceTag(const QString& text, const QString& tag, const QString& value, bool all) {
  QString r = text;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = r.indexOf(tag, from, Qt::CaseInsensitive);
    if (at < 0) return r;
    r.replace(at, tag.size(), value);
    if (!all) return r;
    // The search resumes behind the inserted value, so a value that itself contains the tag cannot
    // be replaced again without end. With the tag found at 10 and a value of 3 characters, it goes
    // on at 13.
    from = at + value.size();
  }
}

// The stored child number of each of the six panels, by class identifier.
int PanelOf(quint16 id) {
  // Panel numbers start at 1, which leaves 0 to mean "no panel". The identifiers do not follow the
  // panel order: 448 is panel 4, while the higher 467 is panel 2.
  switch (id) {
    case 447: return 1;
    case 467: return 2;
    case 492: return 3;
    case 448: return 4;
    case 476: return 5;
    case 500: return 6;
    default: return 0;
  }
}

QString ParamValue(const QStringList& params, const char* name) {
  for (const QString& p : params) {
    // The split is at the first "=", so "Name=a=b" has the value "a=b". A parameter without "=" is
    // passed over, and callers cannot tell a missing name from an empty value.
    const qsizetype eq = p.indexOf(QLatin1Char('='));
    if (eq >= 0 && SameText(p.left(eq), QString::fromLatin1(name))) return p.mid(eq + 1);
  }
  return {};
}

}  // namespace

bool IsHTMLHexColor(const QString& AColor) {
  // One leading "#" at most is dropped: "##ff" leaves "#ff", which has a permitted length but
  // fails the digit test below.
  const QStringView digits = QStringView(AColor).mid(AColor.startsWith(QLatin1Char('#')) ? 1 : 0);
  if (digits.size() != 3 && digits.size() != 6) return false;
  for (const QChar c : digits)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}

QString BuiltInPortalPageTemplate() {
  return QStringLiteral(
      "<html><head><title>Quarlo-Portal</title></head>\r\n"
      "<body bgcolor=<#PortalBKColor>><#LinkMap><div align=center><div style=\"position:relative;"
      "width:<#PortalImageWidth>px;height:<#PortalImageHeight>px;\">\r\n"
      "<img src=\"<#PortalImageRef>\" alt=\"\" width=\"<#PortalImageWidth>\" height=\"<#PortalImageHeight>\" "
      "border=\"0\" usemap=\"#LinkMap\"></div></div></body>");
}

TGClass_HTTP_HTMLBuilder::TGClass_HTTP_HTMLBuilder() = default;
TGClass_HTTP_HTMLBuilder::~TGClass_HTTP_HTMLBuilder() = default;

void TGClass_HTTP_HTMLBuilder::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Emptying the list first keeps a repeated call from entering each name twice.
  FRuntimeSnippets.clear();
  // The language is read when the snippet runs, not when it is entered here, so a later change of
  // UserLanguage shows in the next page.
  FRuntimeSnippets.append({QStringLiteral("Now"), [](const QStringList&) {
                             const TFormatSettings fs =
                                 UserLanguage == gstr_german ? TFormatSettings::German() : TFormatSettings::English();
                             return FormatDateTime(QString(), Now(), fs);
                           }});
  FRuntimeSnippets.append({QStringLiteral("ServerLanguage"), [](const QStringList&) {
                             return UserLanguage == gstr_german ? QStringLiteral("de") : QStringLiteral("en-US");
                           }});
}

void TGClass_HTTP_HTMLBuilder::FreeRuntime() {
  FRuntimeSnippets.clear();
  TG_Quarlo::FreeRuntime();
}

QStringList TGClass_HTTP_HTMLBuilder::RuntimeSnippetNames() const {
  QStringList names;
  for (const auto& s : FRuntimeSnippets) names << s.first;
  return names;
}

TGClass_HTTP_Server* TGClass_HTTP_HTMLBuilder::Server() const {
  return ParentAs<TGClass_HTTP_Server>(this);
}

QString TGClass_HTTP_HTMLBuilder::BuildPortalPageTemplate(const QString& ATemplateName, const QString& APageName,
                                                          const QString& ALinkMap, const QString& AImageRef,
                                                          const QString& ABKColorHexString, qint32 W, qint32 H,
                                                          const QString& ADivs) {
  QString text;
  if (!ATemplateName.isEmpty()) {
    QFile f(ATemplateName);
    // A name that leads to a folder, to nothing or to an unreadable file raises the same error. A
    // named template is not silently replaced by the built-in one.
    if (!QFileInfo(ATemplateName).isFile() || !f.open(QIODevice::ReadOnly))
      throw EQuarloError::CreateResFmt(QX_TemplateNotLoaded, {ATemplateName}, EC_WebService_Config_Error);
    text = QString::fromUtf8(f.readAll());
  }
  // Reached with an empty text when no template is named or when the named file has no content.
  if (text.isEmpty()) text = BuiltInPortalPageTemplate();
  // Each step searches the whole text, including values put in by earlier steps: a link map that
  // contains "<#PortalImageWidth>" has it replaced further down. The escaped page name cannot form
  // a placeholder, since its "<" is no longer a plain character.
  text = ReplaceTag(text, QStringLiteral("<#PageName>"), HTMLEscaped(APageName), false);
  text = ReplaceTag(text, QStringLiteral("<#LinkMap>"), ALinkMap, false);
  text = ReplaceTag(text, QStringLiteral("<#PortalImageRef>"), HTMLEscaped(AImageRef), false);
  // Width and height are replaced throughout, because a template may need them more than once. The
  // built-in one has both in the style of the block and again on the image.
  text = ReplaceTag(text, QStringLiteral("<#PortalImageWidth>"), QString::number(W), true);
  text = ReplaceTag(text, QStringLiteral("<#PortalImageHeight>"), QString::number(H), true);
  // Only a colour in hexadecimal form reaches the page; any other text leaves the colour empty.
  const QString color = IsHTMLHexColor(ABKColorHexString) ? ABKColorHexString : QString();
  text = ReplaceTag(text, QStringLiteral("<#PortalBKColor>"), color, true);
  // The blocks are HTML themselves, as the link map is.
  text = ReplaceTag(text, QStringLiteral("<#PortalDivs>"), ADivs, false);
  return text;
}

QString TGClass_HTTP_HTMLBuilder::BuildQVCSettingsHTML(const QList<quint16>& AQVClassIDs) {
  TGClass_HTTP_Server* server = Server();
  TGClass_HTTP_ServerConfig* config = server ? server->ServerConfig() : nullptr;
  TGClass_HTTP_Templates* templates = config ? config->GetTemplates() : nullptr;
  TGClass_HTTP_QVCs* qvcs = templates ? templates->HTTP_QVCs() : nullptr;
  // Without a server, a configuration or templates there is no surrounding text either, so the
  // result is empty.
  if (!qvcs) return {};
  QString result = qvcs->BeforeQVC();
  TStringList ids;
  for (quint16 id : AQVClassIDs) {
    // The identifier is noted before the panel is looked up, so the closing text also names
    // classes that have no panel: 447 and 999 give one panel but the list "447,999".
    ids.Add(QString::number(id));
    const int panel = PanelOf(id);
    if (!panel) continue;
    auto* child = ChildAs<TGClass_QVC_Elementar>(qvcs, panel);
    if (!child) continue;
    const QString html = child->GetPortalFrameHTML();
    // A panel without HTML ends the build. The error goes to the server and the caller gets the
    // text gathered up to here, without the closing text.
    if (html.isEmpty()) {
      ReportHTTPError(EC_WebService_Config_Error, ResStr(QX_NoQuickSettingTemplate).replace(
                                                      QStringLiteral("%s"), child->GetUserClassName()));
      return result;
    }
    result += html;
  }
  QString after = qvcs->AfterQVC();
  after.replace(QStringLiteral("%s"), HTMLEscaped(ids.CommaText()));
  return result + after;
}

QString TGClass_HTTP_HTMLBuilder::BuildQVCSettingsHTML(TGClass_GraphicQVClasses* AQVClasses) {
  // A null argument becomes an empty list, which still yields the opening and closing text around
  // no panels.
  return BuildQVCSettingsHTML(AQVClasses ? AQVClasses->QVClassIDs() : QList<quint16>());
}

void TGClass_HTTP_HTMLBuilder::ReportHTTPError(quint8 AErrorCategorie, const QString& AMessage) {
  // Without a server among the owners the message is dropped.
  if (TGClass_HTTP_Server* server = Server()) server->AddHTTPError(AErrorCategorie, AMessage, QString());
}

QString TGClass_HTTP_HTMLBuilder::GeneratePortalPageHTML(const QString& APageName, const QString& ALinkMap,
                                                         const QString& AImageRef, const QString& ABKColorHexString,
                                                         qint32 W, qint32 H, const QList<quint16>& AQVClassIDs,
                                                         const QString& ATemplateName, const QString& ADivs) {
  QString page = BuildPortalPageTemplate(ATemplateName, APageName, ALinkMap, AImageRef, ABKColorHexString, W, H, ADivs);
  // With no classes the placeholder is replaced by nothing, so it does not stay in the page for
  // the producer to meet as a tag.
  const QString panels = Server() && !AQVClassIDs.isEmpty() ? BuildQVCSettingsHTML(AQVClassIDs) : QString();
  page = ReplaceTag(page, QStringLiteral("<#QVCSettings>"), panels, false);
  TQuarloPageProducer producer;
  // HandleHTMLTag reads this setting back to decide whether snippets of the quick-settings section
  // may appear.
  if (!AQVClassIDs.isEmpty()) producer.SetSettingValue(QStringLiteral("QVCSection"), QStringLiteral("True"));
  return producer.Content(page, [&](const QString& tag, const QStringList& params, QString& text) {
    HandleHTMLTag(&producer, tag, params, text);
  });
}

QString TGClass_HTTP_HTMLBuilder::GenerateWEBMAP(const QString& AWebMapString) {
  // QVCSection is not set on this producer, so user snippets of the quick-settings section are not
  // filled in here.
  TQuarloPageProducer producer;
  return producer.Content(AWebMapString, [&](const QString& tag, const QStringList& params, QString& text) {
    HandleHTMLTag(&producer, tag, params, text);
  });
}

void TGClass_HTTP_HTMLBuilder::HandleHTMLTag(const TQuarloPageProducer* Producer, const QString& Tag,
                                             const QStringList& TagParams, QString& ReplaceText) {
  // Tags other than "Snippet" are put together again from their name and parameters. A value with
  // a space gets its quotes back, so that it stays one value: the parameter Name=My Logo becomes
  // Name="My Logo".
  if (!SameText(Tag, u"Snippet")) {
    QStringList params;
    for (const QString& p : TagParams) {
      const qsizetype eq = p.indexOf(QLatin1Char('='));
      const bool quote = eq >= 0 && p.mid(eq + 1).contains(QLatin1Char(' '));
      params << (quote ? p.left(eq + 1) + QLatin1Char('"') + p.mid(eq + 1) + QLatin1Char('"') : p);
    }
    ReplaceText = BuildTagText(Tag, params);
    return;
  }
  QString name = ParamValue(TagParams, "Name");
  if (name.isEmpty()) name = ParamValue(TagParams, "ID");
  TGClass_HTTP_Server* server = Server();
  // ReplaceText is left as the producer passed it in, here and wherever no snippet is found.
  if (name.isEmpty() || !server) return;
  TGClass_HTTP_ServerConfig* config = server->ServerConfig();
  TGClass_HTTP_Templates* templates = config ? config->GetTemplates() : nullptr;
  if (TGClass_HTTP_UserSnippets* snippets = templates ? templates->HTTP_UserSnippets() : nullptr)
    for (TGClass_HTTP_UserSnippet* snippet : ItemsOf<TGClass_HTTP_UserSnippet>(snippets)) {
      // User snippets are searched first, so one with the id "Now" takes the place of the run-time
      // snippet of that name. The id has to match exactly.
      if (snippet->id() != name) continue;
      const bool quickSettingsOnly = snippet->EffectiveSection() == es_QuickSettings;
      if (!quickSettingsOnly || (Producer && SameText(Producer->SettingValue(QStringLiteral("QVCSection")), u"True")))
        ReplaceText = snippet->Content();
      // The search ends at the matching id even if its section kept the content out; a run-time
      // snippet of the same name is not tried instead.
      return;
    }
  for (const auto& [snippetName, function] : FRuntimeSnippets)
    if (SameText(snippetName, name)) {
      // The function receives all parameters of the tag, including the one that named the snippet.
      ReplaceText = function(TagParams);
      return;
    }
}
