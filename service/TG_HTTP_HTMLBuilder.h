#pragma once
// The portal page builder: fills an HTML page template with the page name, the image map of
// the portal links, the image reference, size and background colour, inserts the
// quick-setting panels of a layout's quick-view classes, and expands the template tags
// (resources, user snippets, run-time snippets). It finds the templates and snippets through
// the HTTP server among its owners.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"

class TGClass_GraphicQVClasses;
class TGClass_HTTP_Server;
class TQuarloPageProducer;

// True for a colour as the page's background takes it: three or six hexadecimal digits,
// with or without a leading "#".
bool IsHTMLHexColor(const QString& AColor);

class TGClass_HTTP_HTMLBuilder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_HTTP_HTMLBuilder, TG_Quarlo)
 public:
  using TRuntimeSnippetFunction = std::function<QString(const QStringList& AParameterList)>;

  void InitRuntime() override;
  void FreeRuntime() override;

  // The finished page. AQVClassIDs: the quick-view class identifiers of the layout. The
  // page name and image reference are escaped for HTML; ALinkMap is HTML itself. The colour
  // is taken only in hexadecimal form (IsHTMLHexColor); any other text leaves it empty. The
  // built-in template quotes every attribute. ADivs: the positioned text blocks of the page
  // (HTML itself), put at "<#PortalDivs>": in the built-in template right after the image,
  // inside the relatively positioned block, so that their pixel positions count from the
  // image's top-left corner.
  QString GeneratePortalPageHTML(const QString& APageName, const QString& ALinkMap, const QString& AImageRef,
                                 const QString& ABKColorHexString, qint32 W, qint32 H,
                                 const QList<quint16>& AQVClassIDs, const QString& ATemplateName,
                                 const QString& ADivs = QString());
  QString GenerateWEBMAP(const QString& AWebMapString);
  // 10367 when a named template file does not exist.
  QString BuildPortalPageTemplate(const QString& ATemplateName, const QString& APageName, const QString& ALinkMap,
                                  const QString& AImageRef, const QString& ABKColorHexString, qint32 W, qint32 H,
                                  const QString& ADivs = QString());
  // The panels; the identifier list replaces "%s" of the closing text literally (a "%"
  // elsewhere in the stored HTML stays as written).
  QString BuildQVCSettingsHTML(const QList<quint16>& AQVClassIDs);
  // The panels of the selector classes a layout offers (none for nullptr).
  QString BuildQVCSettingsHTML(TGClass_GraphicQVClasses* AQVClasses);
  void ReportHTTPError(quint8 AErrorCategorie, const QString& AMessage);
  void HandleHTMLTag(const TQuarloPageProducer* Producer, const QString& Tag, const QStringList& TagParams,
                     QString& ReplaceText);

  QStringList RuntimeSnippetNames() const;

 protected:
  TGClass_HTTP_HTMLBuilder();
  ~TGClass_HTTP_HTMLBuilder() override;

 private:
  TGClass_HTTP_Server* Server() const;
  QList<std::pair<QString, TRuntimeSnippetFunction>> FRuntimeSnippets;
};

// The built-in page template, three lines joined by CR LF.
QString BuiltInPortalPageTemplate();
