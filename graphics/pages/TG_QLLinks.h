#pragma once
// Portal links of drawable elements: the link (`TGClass_QLLink`, 498) with one parameter
// object per link type, the result of one link calculation (`TGClass_QLLinkParams`, 583),
// the condition link choosing it (`TGClass_QLConditionLink`, 572) and the ordered list of an
// element's, time axis's, report column's or map layout's condition links
// (`TGClass_QLConditionLinks`, 573).
//
// The parameter objects of the link types (children 2 to 6 and 8 of a link) are classes of
// their own; a link keeps each child as it was read and asks it through IQLLinkAction for
// the values the link calculation needs. The owning element answers the page-information
// query and adds its macro parameters through IQLLinkElement; the caller expands macro
// texts against its object and record through IQLLinkTextSource.
//
// Every expanded value is appended to the request percent-encoded where it holds "%", "&",
// "=" or "~" (each as "%" and two upper-case hex digits), so a value never splits the request
// or its "~" parameter list; DecodeLinkParameterValue gives the value back. A value without
// these characters keeps its bytes.

#include <QList>
#include <QString>
#include <QStringList>

#include "base/Quarlo.SQLText.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_QuarloTree;
class TGClass_Record;
class TGClass_TableStructure;

enum TGLinkType : quint8 {
  glinkt_None = 0,
  glinkt_GetPortalPage = 1,
  glinkt_GoToPage = 2,
  glinkt_GoToURL = 3,
  glinkt_GetPortalReport = 4,
  glinkt_ShowDocument = 5,
  glinkt_GetPortalData = 6,
};

// What a page link makes of the target page.
enum TPortalPageOption : quint8 { ppo_CreateHTMLPage = 0, ppo_CreateImageOnly = 1, ppo_CreatePDF = 2 };
enum TGoToPageAction : quint8 { gotopa_first = 0, gotopa_prev = 1, gotopa_next = 2, gotopa_last = 3 };

enum Tcltype : quint8 { tcl_withoutcondition = 0, tcl_recordcondition = 1, tcl_resultcondition = 2 };

// One query handed to the target: its name and its parameters by position (an empty text
// is an undefined parameter), and the extended parameter text.
struct TQLLinkQuery {
  QString QueryName;
  QStringList Params;
  QString ExtendedParams;
};

// One quick setting handed to the target: the quick-view selector class and every parameter.
struct TQLLinkQLSetting {
  quint16 QVClassID = 0;
  QStringList Params;
};

// The values of a link type's parameter object, unexpanded.
struct TQLLinkActionValues {
  QString LayoutName;                                // get portal page, get portal data
  TPortalPageOption PortalPageOption = ppo_CreateHTMLPage;
  TGoToPageAction GoToPageAction = gotopa_first;     // change page
  bool CreateImageOnly = false;
  QString URLMacro;                                  // go to website
  QString LayoutListName;                            // get portal report
  QString ReportName;
  QString Params;                                    // show document
  QStringList ObjectIDs;
  QList<TQLLinkQuery> Queries;
  QList<TQLLinkQLSetting> QLSettings;
};

// Implemented by the parameter object of each link type.
class IQLLinkAction {
 public:
  static constexpr const char* IID = "{6A3C1E52-0B7D-4F4B-9C1B-2E8A44D1F0A7}";
  virtual ~IQLLinkAction() = default;
  virtual void GetLinkActionValues(TQLLinkActionValues& Values) const = 0;
};

// Implemented by the owning graphic element, found up the owner chain.
class IQLLinkElement {
 public:
  static constexpr const char* IID = "{0C8E7B0D-5F36-4E43-8C0F-7A9C2B61D3E4}";
  virtual ~IQLLinkElement() = default;
  // True when the element fills the paging state of its page.
  virtual bool QLLink_GetPageInformation(TPageInformation& PageInformation) = 0;
  // The element's macro parameters as Name=Value lines for the expansion.
  virtual void QLLink_AppendMacroParameters(QStringList& Values) = 0;
};

// The expansion of a link text against the current object and record; the caller builds
// it from the loaded object, the frame object's identifier and the frame query's record.
class IQLLinkTextSource {
 public:
  virtual ~IQLLinkTextSource() = default;
  // ElementParameters: the element's macro parameters as Name=Value lines.
  virtual QString ExpandLinkText(const QString& Text, const QStringList& ElementParameters) = 0;
};

// Value with "%", "&", "=" and "~" percent-encoded; other characters unchanged.
QString EncodeLinkParameterValue(const QString& Value);
// The inverse: each "%" and two hex digits become that character; anything else stays.
QString DecodeLinkParameterValue(const QString& Value);

class TGClass_QLLinkParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLLinkParams, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, QuarloServiceAction),
                    (String, 2, URLParams),
                    (String, 3, HREFMacro))
 public:
  void InitRuntime() override;
  QString FullURL() const { return QuarloServiceAction() + URLParams(); }

  qint32 ClientJumpPageNumber = 0;  // run-time: the target page of a page-change link

 protected:
  TGClass_QLLinkParams() = default;
};

class TGClass_QLLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLLink, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Enum, 1, LinkType, TGLinkType, glinkt_None),
                        (String, 7, HREFMacro))
 public:
  // The child number of each link type's parameter object (0 for none and unknown types).
  static quint8 ActionChildIdent(TGLinkType ALinkType);

  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 112; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // The parameter object of the current type as read or set; nullptr when it has none.
  TG_Quarlo* ActionObject() const;
  // The same, made new (empty) for a link that has none yet; nullptr for types without one.
  TG_Quarlo* NeedActionObject();
  // Only the parameter object of the current type is shown.
  void TreeViewUI_CreateChildNodes() override;
  // Its values; false (Values as they were) without an object that offers them.
  bool GetActionValues(TQLLinkActionValues& Values) const;

  // Fills QLLinkParams (the service action, the request and the expanded HREFMacro) for
  // the frame object ActFrameObjectID; Source nullptr: texts are used unchanged. True when
  // the request is not empty.
  bool GetLinkParams(TGClass_QLLinkParams* QLLinkParams, const QString& ActFrameObjectID,
                     IQLLinkTextSource* Source);
  // The same from the values of a parameter object, for callers that hold them.
  bool BuildLinkParams(const TQLLinkActionValues& Values, TGClass_QLLinkParams* QLLinkParams,
                       IQLLinkTextSource* Source);
  // The names the link's texts need from the frame query, each once, "TABLE:FIELD" as
  // "TABLE.FIELD".
  void AddQueryFieldNames(QStringList& List) const;
  // Change page only under a variable-text element; types above 6 never.
  bool LinkTypeAvailable(quint8 ALinkType) const;
  // Get portal page and get portal data: LayoutName := the layout's name, true.
  bool GetDestinationLayout(QString& LayoutName) const;

 protected:
  TGClass_QLLink() = default;
};

// The keys of the condition link's frames: the simple frame under a map layout, the frame of
// the name alone under a time-line axis or a picture element.
class TGFrame_QLConditionLink_Simple : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_QLConditionLink_Simple, TG_Quarlo)
 protected:
  TGFrame_QLConditionLink_Simple() = default;
};

class TGFrame_QLConditionLink_NameOnly : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_QLConditionLink_NameOnly, TG_Quarlo)
 protected:
  TGFrame_QLConditionLink_NameOnly() = default;
};

class TGClass_QLConditionLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLConditionLink, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ConditionLinkName),
                    (Enum, 2, ConditionLinkType, Tcltype, tcl_withoutcondition),
                    (String, 3, Condition),
                    (Byte, 4, CellTextFormat, 2),
                    (Child, 5, QLLink, TGClass_QLLink),
                    (Int32, 6, FontColor))
 public:
  // 2 double, 4 date, 8 time stamp, else text.
  TQuarloFieldType CellFieldType() const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 177; }
  quint16 GetClassChangeMsg() override { return 203; }
  // Under a map layout the simple frame, under a time-line axis or a picture element the
  // frame of the name alone; elsewhere the inherited one.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // False only for a change-page link that would leave the first or last page.
  bool CheckCanGoToPage() const;
  // The node "CALCPARS" with the placeholders "%CELLTEXT" and "%ObjectCount".
  void BuildCellTextParameters(TGClass_QuarloTree* Tree) const;

 protected:
  TGClass_QLConditionLink() = default;
};

class TGClass_QLConditionLinks : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLConditionLinks, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QLConditionLink))
 public:
  QList<TGClass_QLConditionLink*> Links() const;
  TGClass_QLConditionLink* AddLink();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 253; }
  // At most one item under a time-line axis.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // The first item, in list order, whose condition holds; nullptr when none.
  TGClass_QLConditionLink* FindTrueCondition(const QString& AConditionText, const TGClass_Record* DS,
                                             const TGClass_TableStructure* TableStructure,
                                             qint32 CurrentObjectCount) const;
  void AddQueryFieldNames(QStringList& List) const;

 protected:
  TGClass_QLConditionLinks() = default;
};
