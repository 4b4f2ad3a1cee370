#pragma once
// The query fields of one portal request, with their defaults and limits, and the parameter
// text in ini form that the core call producing the requested image, report, document or
// map receives.

#include <QString>
#include <QStringList>
#include <memory>

class TStringList;
class TGClass_QuarloConfigWebLayout;

// The request as the portal sees it: its query fields as Name=Value texts, in order.
struct TWebRequest {
  QStringList QueryFields;
};

enum TQuarloHTTPRequestType : quint8 { hrt_Unknown, hrt_GetData, hrt_SetData, hrt_NewData, hrt_Portal };

class TRequestParams {
 public:
  explicit TRequestParams(const TWebRequest* ARequest);
  ~TRequestParams();
  TRequestParams(const TRequestParams&) = delete;
  TRequestParams& operator=(const TRequestParams&) = delete;

  const TWebRequest* Request() const { return FRequest; }
  TStringList* QuarloQueryParams() const { return FQuarloQueryParams.get(); }
  TStringList* QuarloQuickSettings() const { return FQuarloQuickSettings.get(); }
  TStringList* QuarloObjectIDs() const { return FQuarloObjectIDs.get(); }
  QString JWT_UserName() const { return FJWT_UserName; }
  void SetJWT_UserName(const QString& v) { FJWT_UserName = v; }

  // The value of the first query field of that name (exact name), percent-decoded; empty
  // when none.
  QString QueryValue(const QString& AName) const;
  qint32 PageNumber() const;
  qint32 Resolution() const;
  qint32 Scale() const;
  qint32 ImageType() const;
  QString ImageContentType() const;
  bool PageCountOnly() const;
  bool Thumb() const;
  QString PortalFile() const { return QueryValue(QStringLiteral("FILE")); }
  QString ReportName() const { return QueryValue(QStringLiteral("REPORTNAME")); }
  QString DataFormat() const { return QueryValue(QStringLiteral("Dataformat")); }
  QString DocumentName() const { return QueryValue(QStringLiteral("DOCUMENT")); }
  QString MapName() const { return QueryValue(QStringLiteral("MapName")); }
  QString Layer() const { return QueryValue(QStringLiteral("LAYER")); }
  QString RequestData() const { return QueryValue(QStringLiteral("RequestData")); }
  QString QueryFieldsURLEncoded() const;
  qint32 PortalNb() const { return 0; }
  QString LayoutListName() const { return {}; }
  TGClass_QuarloConfigWebLayout* Layout() const { return nullptr; }
  bool WebSiteInfoOK() const { return false; }
  QString DatabaseName() const { return {}; }
  QString UserName() const { return {}; }
  QString Password() const { return {}; }

  void PrepareQuarloAdditionalSettings();
  bool HasQuarloQueryParams() const;
  bool HasQuarloQuickSettings() const;
  bool HasQuarloObjectIDs() const;

  // The ini text; a value holding line breaks can never add keys or sections.
  QString ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL, const QString& ATempFile,
                                  bool APageCountOnly) const;
  QString ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL) const {
    return ToCOMIniParameterString(AExecuteMethod, ABaseURL, QString(), false);
  }
  QString ToCOMIniParameterString(const QString& AExecuteMethod, const QString& ABaseURL, bool APageCountOnly) const {
    return ToCOMIniParameterString(AExecuteMethod, ABaseURL, QString(), APageCountOnly);
  }

 private:
  const TWebRequest* FRequest;
  std::unique_ptr<TStringList> FQuarloQueryParams, FQuarloQuickSettings, FQuarloObjectIDs;
  QString FJWT_UserName;
};
