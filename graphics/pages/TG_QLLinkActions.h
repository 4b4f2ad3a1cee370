#pragma once
// The parameter objects of the portal link types and what they hand the target: the object
// identifiers (610, 611), the queries with their parameters (494 to 496, 612), the quick
// settings a target layout opens with (522 to 525), and one object per link type (get portal
// page 497, change page 507, go to website 584, get portal report 521, show document 862, get
// portal data 998). Each parameter object gives the link calculation its values through
// IQLLinkAction; the order of the items in each list is their numbering in the request.

#include <QString>
#include <QStringList>

#include "graphics/pages/TG_QLLinks.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_QuarloTree;

// The description of the quick-view selector class registered under ClassID: its user class
// name and image, and the descriptions of its portal parameters (one line each in AList when
// given). Answers their count, or -1 when the class is no quick-view selector. The graphic
// documents set the answer of their selector classes; without it every class counts as no
// selector.
using TQLSelectorInfoFunc = qint32 (*)(quint16 ClassID, QString& UserClassName, qint32& ImageIndex,
                                        TStringList* AList);
void SetQLSelectorInfo(TQLSelectorInfoFunc Func);

// --- object identifiers and queries ------------------------------------------------------

class TGClass_QLObjectID : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLObjectID, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ObjectID))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 250; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_QLObjectID() = default;
};

class TGClass_QLObjectIDs : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLObjectIDs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QLObjectID))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 158; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  // The identifiers in list order.
  QStringList IDs() const;
  // Frees every identifier and adds one per line, in order.
  void SetFromList(const QStringList& ObjectIDList);

 protected:
  TGClass_QLObjectIDs() = default;
};

class TGClass_QLQueryParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLQueryParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Param))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // An undefined parameter is left out of the request but keeps its position number.
  bool IsDefined() const { return !Param().isEmpty(); }

 protected:
  TGClass_QLQueryParam() = default;
};

class TGClass_QLQueryParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLQueryParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QLQueryParam))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_QLQueryParam* AddParam(const QString& AParam);
  // Every parameter by position, undefined ones as empty texts.
  QStringList Params() const;

 protected:
  TGClass_QLQueryParams() = default;
};

class TGClass_QLQuery : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLQuery, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, QueryName),
                    (Child, 2, QueryParams, TGClass_QLQueryParams, 1),
                    (String, 3, ExtendedParams))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 90; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  TGClass_QLQueryParams* GetQueryParams() const { return QueryParams(); }
  TQLLinkQuery LinkQuery() const;

 protected:
  TGClass_QLQuery() = default;
};

class TGClass_QLQueries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLQueries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QLQuery))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 260; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_QLQuery* AddQuery(const QString& AQueryName);
  QList<TQLLinkQuery> LinkQueries() const;

 protected:
  TGClass_QLQueries() = default;
};

// --- quick settings ----------------------------------------------------------------------

class TGClass_QLQLSettingParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLQLSettingParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Param))
 public:
  // The description of its position in the owning setting; "Not used" without one.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_QLQLSettingParam() = default;
};

class TGClass_QLQLSettingParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLQLSettingParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QLQLSettingParam))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_QLQLSettingParam* AddParam(const QString& AParam);
  QStringList Params() const;

 protected:
  TGClass_QLQLSettingParams() = default;
};

class TGClass_QLQLSetting : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLQLSetting, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, QVClassID),
                    (Child, 2, QVCParams, TGClass_QLQLSettingParams, 1))
 public:
  // The selector class's name, with the number of parameters it asks for; "not defined"
  // when no class is registered under QVClassID.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  TGClass_QLQLSettingParams* GetQVCParams() const { return QVCParams(); }
  // The description of the selector's parameter at Index (0-based); "Not used" outside.
  QString QVParamDescription(qint32 Index);
  TQLLinkQLSetting LinkQLSetting() const;

 protected:
  TGClass_QLQLSetting() = default;
};

class TGClass_QLQLSettings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLQLSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QLQLSetting))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 189; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_QLQLSetting* AddSetting(quint16 AQVClassID);
  QList<TQLLinkQLSetting> LinkQLSettings() const;

 protected:
  TGClass_QLQLSettings() = default;
};

// --- the parameter object of each link type ----------------------------------------------

class TGClass_QLGetPortalPage : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TGClass_QLGetPortalPage, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LayoutName),
                    (Child, 2, ObjectIDs, TGClass_QLObjectIDs),
                    (Child, 3, Queries, TGClass_QLQueries),
                    (Child, 4, QLSettings, TGClass_QLQLSettings),
                    (Enum, 5, PortalPageOption, TPortalPageOption, ppo_CreateHTMLPage))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 145; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The identifiers (not under a time-line axis), the queries and the quick settings.
  void TreeViewUI_CreateChildNodes() override;
  void GetLinkActionValues(TQLLinkActionValues& Values) const override;
  TGClass_QLObjectIDs* GetObjectIDs() const { return ObjectIDs(); }
  TGClass_QLQueries* GetQueries() const { return Queries(); }
  TGClass_QLQLSettings* GetQLSettings() const { return QLSettings(); }
  TPortalPageOption GetPortalPageOption() const { return PortalPageOption(); }
  void SetObjectIDsFromList(const QStringList& ObjectIDList) { ObjectIDs()->SetFromList(ObjectIDList); }

 protected:
  TGClass_QLGetPortalPage() = default;
};

class TGClass_QLGoToPage : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TGClass_QLGoToPage, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, GoToPageAction, TGoToPageAction, gotopa_first),
                    (Bool, 2, CreateImageOnly))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetLinkActionValues(TQLLinkActionValues& Values) const override;
  TGoToPageAction GetGoToPageAction() const { return GoToPageAction(); }

 protected:
  TGClass_QLGoToPage() = default;
};

class TGClass_QLGoToURL : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TGClass_QLGoToURL, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, URLMacro))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void GetLinkActionValues(TQLLinkActionValues& Values) const override;

 protected:
  TGClass_QLGoToURL() = default;
};

class TGClass_QLGetPortalReport : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TGClass_QLGetPortalReport, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LayoutListName),
                    (String, 2, ReportName),
                    (Child, 3, ObjectIDs, TGClass_QLObjectIDs),
                    (Child, 4, Queries, TGClass_QLQueries))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 266; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The identifiers (not under a time-line axis) and the queries.
  void TreeViewUI_CreateChildNodes() override;
  void GetLinkActionValues(TQLLinkActionValues& Values) const override;
  TGClass_QLObjectIDs* GetObjectIDs() const { return ObjectIDs(); }
  TGClass_QLQueries* GetQueries() const { return Queries(); }
  // The reports of the layout list LayoutListName next to the graphic, for a picker; nothing
  // without a name, outside a graphic, or when neither list file exists or holds reports.
  void AddReportNames(TGClass_QuarloTree* Tree);

 protected:
  TGClass_QLGetPortalReport() = default;
};

class TGClass_QLShowDocument : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TGClass_QLShowDocument, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Params),
                    (Child, 2, ObjectIDs, TGClass_QLObjectIDs, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 157; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void GetLinkActionValues(TQLLinkActionValues& Values) const override;
  TGClass_QLObjectIDs* GetObjectIDs() const { return ObjectIDs(); }

 protected:
  TGClass_QLShowDocument() = default;
};

// Property 2 was never stored: 3 to 5 keep their numbers.
class TGClass_QLGetPortalData : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TGClass_QLGetPortalData, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LayoutName),
                    (Child, 3, ObjectIDs, TGClass_QLObjectIDs, 1),
                    (Child, 4, Queries, TGClass_QLQueries, 2),
                    (Child, 5, QLSettings, TGClass_QLQLSettings, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 398; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void GetLinkActionValues(TQLLinkActionValues& Values) const override;
  TGClass_QLObjectIDs* GetObjectIDs() const { return ObjectIDs(); }
  TGClass_QLQueries* GetQueries() const { return Queries(); }
  TGClass_QLQLSettings* GetQLSettings() const { return QLSettings(); }
  void SetObjectIDsFromList(const QStringList& ObjectIDList) { ObjectIDs()->SetFromList(ObjectIDList); }

 protected:
  TGClass_QLGetPortalData() = default;
};
