/*
 * Turns a stored link into a portal request and decides which of several conditional links
 * applies. FindTrueCondition walks its list in order and returns the first condition link that
 * holds. The link inside reads its type's parameter object into a TQLLinkActionValues, and
 * BuildLinkParams expands and encodes those values into the service action and request text of a
 * TGClass_QLLinkParams. Change-page links also need the paging state of the owning element, both
 * when they are tested and when they are built. AddQueryFieldNames reads the same values
 * unexpanded to gather the field names that the texts refer to.
 */
#include "graphics/pages/TG_QLLinks.h"

#include "graphics/pages/TG_QLLinkActions.h"

#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Selection.h"
#include "tables/TG_TableStructure.h"

namespace {

// These numbers are passed to HasAsParent below and decide whether change page is offered, which
// frame a condition link gets and when a list is limited to one item.
constexpr int kDrawVarTextID = 209;
constexpr int kTimeLineAxisID = 384;
constexpr int kMapLayoutID = 884;
constexpr int kDrawPictureID = 148;

// The element's page state for a change-page link: false without an element that fills it.
bool PageStateOf(const TG_Quarlo* Link, TPageInformation& Info) {
  IQLLinkElement* element = nullptr;
  if (!Link || !Link->ParentSupports(element)) return false;
  return element->QLLink_GetPageInformation(Info);
}

// The link text expanded and encoded for the request.
struct TLinkExpansion {
  IQLLinkTextSource* Source = nullptr;
  QStringList ElementParameters;
  // Value expands first and encodes afterwards, so an "&" or "~" that comes out of a macro is
  // encoded too and cannot split the request.
  QString Text(const QString& AText) const { return Source ? Source->ExpandLinkText(AText, ElementParameters) : AText; }
  QString Value(const QString& AText) const { return EncodeLinkParameterValue(Text(AText)); }
};

void AppendObjectIDs(const TQLLinkActionValues& V, const TLinkExpansion& E, QString& URL) {
  // Numbers follow the position from 1, and an empty identifier still gets its entry: "A", "B"
  // gives "&ObjectID1=A&ObjectID2=B". The value is joined on after arg has run, because arg would
  // take an encoded "%25" for a place marker.
  for (qsizetype i = 0; i < V.ObjectIDs.size(); ++i)
    URL += QStringLiteral("&ObjectID%1=").arg(i + 1) + E.Value(V.ObjectIDs[i]);
}

void AppendQueries(const TQLLinkActionValues& V, const TLinkExpansion& E, QString& URL) {
  for (qsizetype i = 0; i < V.Queries.size(); ++i) {
    const TQLLinkQuery& q = V.Queries[i];
    URL += QStringLiteral("&Query%1=").arg(i + 1) + E.Value(q.QueryName);
    // An empty parameter is left out but keeps its number, so the later ones do not move up: "x",
    // "", "z" gives "~Param1=x~Param3=z".
    for (qsizetype j = 0; j < q.Params.size(); ++j)
      if (!q.Params[j].isEmpty()) URL += QStringLiteral("~Param%1=").arg(j + 1) + E.Value(q.Params[j]);
    // The extended text is encoded as one piece; a "~" or "=" inside it becomes "%7E" or "%3D" and
    // does not start another parameter.
    if (!q.ExtendedParams.isEmpty()) URL += u'~' + E.Value(q.ExtendedParams);
  }
}

void AppendQLSettings(const TQLLinkActionValues& V, const TLinkExpansion& E, QString& URL) {
  for (qsizetype i = 0; i < V.QLSettings.size(); ++i) {
    const TQLLinkQLSetting& s = V.QLSettings[i];
    URL += QStringLiteral("&QLConfig%1=%2").arg(i + 1).arg(s.QVClassID);
    // Unlike in AppendQueries, empty parameters are written as well, for example "~Param2=" with
    // nothing behind it.
    for (qsizetype j = 0; j < s.Params.size(); ++j)
      URL += QStringLiteral("~Param%1=").arg(j + 1) + E.Value(s.Params[j]);
  }
}

// The page request of a change-page link: the current request without its "PORTAL" entries
// and with "PageNumber" set to the target page.
QString PageRequest(const QString& ServiceQuery, qint32 Target) {
  QStringList entries;
  bool pageSet = false;
  // The entries of the current request are copied as they stand and not encoded again. With target
  // 3, "LAYOUT=X&PORTAL=1&PageNumber=2" becomes "LAYOUT=X&PageNumber=3".
  for (const QString& part : ServiceQuery.split(u'&')) {
    const QString entry = part.trimmed();
    // Splitting an empty request still yields one empty part; skipping it keeps a stray "&" out of
    // the result.
    if (entry.isEmpty()) continue;
    const QString name = entry.section(u'=', 0, 0).trimmed();
    if (SameText(name, u"PORTAL")) continue;
    if (SameText(name, u"PageNumber")) {
      entries << QStringLiteral("PageNumber=%1").arg(Target);
      pageSet = true;
    } else {
      entries << entry;
    }
  }
  // A request without a page number gets one at the end; an existing one was replaced at its own
  // place.
  if (!pageSet) entries << QStringLiteral("PageNumber=%1").arg(Target);
  return entries.join(u'&');
}

void AddStrippedName(const QString& Text, QStringList& List) {
  // Removes the dollar signs around a name, so "$NAME$" is listed as "NAME". A text of dollar
  // signs alone leaves nothing and is not added. The case of the name is kept, and the test for
  // duplicates is case-sensitive.
  QString name = Text;
  while (name.startsWith(u'$')) name.remove(0, 1);
  while (name.endsWith(u'$')) name.chop(1);
  if (!name.isEmpty() && !List.contains(name)) List << name;
}

void AddMacroNames(const QString& Text, QStringList& List) {
  QStringList macros;
  // The text is put into upper case before the macros are taken out, whereas AddStrippedName keeps
  // the case it is given.
  ExtractDollarMacros(Text.toUpper(), macros, nullptr, false, false, true);
  AddUniqueColonToDot(macros, List);
}

}  // namespace

// --- encoding --------------------------------------------------------------------------

QString EncodeLinkParameterValue(const QString& Value) {
  QString out;
  out.reserve(Value.size());
  for (const QChar c : Value) {
    switch (c.unicode()) {
      // "%" has to be encoded along with the separators, otherwise a literal "%41" in a value
      // would be decoded to "A". The single pass never meets the "%" signs it writes itself:
      // "50%&x" gives "50%25%26x".
      case u'%': out += QStringLiteral("%25"); break;
      case u'&': out += QStringLiteral("%26"); break;
      case u'=': out += QStringLiteral("%3D"); break;
      case u'~': out += QStringLiteral("%7E"); break;
      default: out += c;
    }
  }
  return out;
}

QString DecodeLinkParameterValue(const QString& Value) {
  const auto hex = [](QChar c) -> int {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
  };
  // Encoded bytes are UTF-8, as a browser sends the letters of a link; a "%" without two
  // hexadecimal digits stays as it is.
  QString out;
  // Consecutive encoded bytes are collected and converted together, because one letter may take
  // several: "%C3%A9" is a single "é", and converting each byte alone would destroy it.
  QByteArray bytes;
  const auto flush = [&] {
    if (bytes.isEmpty()) return;
    out += QString::fromUtf8(bytes);
    bytes.clear();
  };
  out.reserve(Value.size());
  for (qsizetype i = 0; i < Value.size(); ++i) {
    // Both digits must lie inside the text, so a "%4" at the end is copied unchanged.
    if (Value[i] == u'%' && i + 2 < Value.size() && hex(Value[i + 1]) >= 0 && hex(Value[i + 2]) >= 0) {
      bytes.append(char(hex(Value[i + 1]) * 16 + hex(Value[i + 2])));
      i += 2;
    } else {
      // Pending bytes must be written before the plain character, or the order of the text would
      // change.
      flush();
      out += Value[i];
    }
  }
  // Writes the bytes of an encoded run that reaches the end of the value.
  flush();
  return out;
}

// --- link parameters -------------------------------------------------------------------

void TGClass_QLLinkParams::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ClientJumpPageNumber = 0;
}

// --- link ------------------------------------------------------------------------------

quint8 TGClass_QLLink::ActionChildIdent(TGLinkType ALinkType) {
  // The child number is the link type plus one up to ShowDocument (5 gives 6). GetPortalData (6)
  // gives 8, because 7 is taken by HREFMacro. These numbers must agree with the order in
  // InitProperties.
  switch (ALinkType) {
    case glinkt_GetPortalPage: return 2;
    case glinkt_GoToPage: return 3;
    case glinkt_GoToURL: return 4;
    case glinkt_GetPortalReport: return 5;
    case glinkt_ShowDocument: return 6;
    case glinkt_GetPortalData: return 8;
    default: return 0;
  }
}

void TGClass_QLLink::InitProperties() {
  TG_Quarlo::InitProperties();
  // Stored order 1 to 8: the link type, one parameter object per link type (2 to 6 and 8;
  // only the current type's is used), the further macro (7).
  const TQuarloPropertyDecls& rows = QuarloDeclaredProperties();
  // The two declared rows are initialised separately since the parameter objects lie between them.
  // This relies on their order in the class declaration: LinkType first, HREFMacro second.
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows, 1});  // 1
  InitQuarloClass(TGClass_QLGetPortalPage::StaticClass(), 2);
  InitQuarloClass(TGClass_QLGoToPage::StaticClass(), 3);
  InitQuarloClass(TGClass_QLGoToURL::StaticClass(), 4);
  InitQuarloClass(TGClass_QLGetPortalReport::StaticClass(), 5);
  InitQuarloClass(TGClass_QLShowDocument::StaticClass(), 6);
  QuarloInitDeclared(*this, TQuarloPropertyDecls{rows.Rows + 1, 1});  // 7
  InitQuarloClass(TGClass_QLGetPortalData::StaticClass(), 8);
}

QString TGClass_QLLink::GetUserClassName() { return ResStr(5820); }

TG_Quarlo* TGClass_QLLink::ActionObject() const {
  const quint8 ident = ActionChildIdent(LinkType());
  return ident ? GetChildObject(ident) : nullptr;
}

TG_Quarlo* TGClass_QLLink::NeedActionObject() {
  // An object that is already there is returned as it is, so stored parameters are never replaced
  // by an empty object.
  if (TG_Quarlo* action = ActionObject()) return action;
  TG_QuarloClass cls = nullptr;
  switch (LinkType()) {
    case glinkt_GetPortalPage: cls = TGClass_QLGetPortalPage::StaticClass(); break;
    case glinkt_GoToPage: cls = TGClass_QLGoToPage::StaticClass(); break;
    case glinkt_GoToURL: cls = TGClass_QLGoToURL::StaticClass(); break;
    case glinkt_GetPortalReport: cls = TGClass_QLGetPortalReport::StaticClass(); break;
    case glinkt_ShowDocument: cls = TGClass_QLShowDocument::StaticClass(); break;
    case glinkt_GetPortalData: cls = TGClass_QLGetPortalData::StaticClass(); break;
    default: return nullptr;
  }
  // release gives up the new object's ownership, as SetObject receives the plain pointer. The
  // result is then read back through ActionObject.
  SetObject(ActionChildIdent(LinkType()), cls->CreateRoot().release());
  return ActionObject();
}

void TGClass_QLLink::TreeViewUI_CreateChildNodes() {
  // Building the tree can change the link: a type that has no parameter object yet gets an empty
  // one here.
  if (TG_Quarlo* action = NeedActionObject()) TreeViewUI_AddChildClass(action);
}

bool TGClass_QLLink::GetActionValues(TQLLinkActionValues& Values) const {
  // The cast gives nullptr both for a missing object and for one that does not implement
  // IQLLinkAction, so one test covers the two cases.
  const auto* action = dynamic_cast<const IQLLinkAction*>(ActionObject());
  if (!action) return false;
  action->GetLinkActionValues(Values);
  return true;
}

bool TGClass_QLLink::GetLinkParams(TGClass_QLLinkParams* QLLinkParams, const QString& ActFrameObjectID,
                                   IQLLinkTextSource* Source) {
  Q_UNUSED(ActFrameObjectID);  // the source expands against the frame object it was made for
  TQLLinkActionValues values;
  // Without a parameter object the defaults stay in place. Types that need a name then return
  // false from BuildLinkParams, while change page takes the first page.
  GetActionValues(values);
  return BuildLinkParams(values, QLLinkParams, Source);
}

bool TGClass_QLLink::BuildLinkParams(const TQLLinkActionValues& V, TGClass_QLLinkParams* P,
                                     IQLLinkTextSource* Source) {
  if (!P) return false;
  // Cleared before anything can fail, so a return of false does not leave the request of an
  // earlier calculation behind.
  P->SetQuarloServiceAction(QString());
  P->SetURLParams(QString());
  TLinkExpansion e;
  e.Source = Source;
  IQLLinkElement* element = nullptr;
  // The element is optional here: without one the texts are expanded with no element parameters,
  // and only change page depends on it.
  if (ParentSupports(element)) element->QLLink_AppendMacroParameters(e.ElementParameters);

  QString url;
  switch (LinkType()) {
    case glinkt_GetPortalPage:
      if (V.LayoutName.isEmpty()) return false;
      P->SetQuarloServiceAction(V.PortalPageOption == ppo_CreatePDF ? QStringLiteral("/getimage?")
                                                                    : QStringLiteral("/getportalpage?"));
      // Layout "A&B" as PDF with the object "7" gives "/getimage?" and
      // "LAYOUT=A%26B&ImageType=PDF&ObjectID1=7", provided the expansion leaves both texts
      // unchanged.
      url = QStringLiteral("LAYOUT=") + e.Value(V.LayoutName);
      if (V.PortalPageOption == ppo_CreateImageOnly) url += QStringLiteral("&IMAGEONLY=1");
      if (V.PortalPageOption == ppo_CreatePDF) url += QStringLiteral("&ImageType=PDF");
      AppendObjectIDs(V, e, url);
      AppendQueries(V, e, url);
      AppendQLSettings(V, e, url);
      break;
    case glinkt_GoToPage: {
      TPageInformation info;
      // Without paging state the request stays empty, and the method ends with false.
      if (!element || !element->QLLink_GetPageInformation(info)) break;
      // A tiled layout counts its own tiles as pages, so the current and the last page must come
      // from the same pair of fields.
      const qint32 current = info.IsTiledQuickLayout ? info.Tiled_CurrentPage : info.LinkMapItemsPageNumber;
      const qint32 last = info.IsTiledQuickLayout ? info.Tiled_MaxPageCount : info.PageCount;
      qint32 target = 1;
      switch (V.GoToPageAction) {
        case gotopa_prev: target = current - 1; break;
        case gotopa_next: target = current + 1; break;
        case gotopa_last: target = last; break;
        default: target = 1;
      }
      // Keeps the target within the pages: "previous" on page 1 gives 0 and is raised to 1, "next"
      // on page 4 of 4 gives 5 and is lowered to 4.
      if (target < 1) target = 1;
      if (target > last) target = last;
      P->ClientJumpPageNumber = target;
      P->SetQuarloServiceAction(QStringLiteral("/getportalpage?"));
      url = PageRequest(info.PortalServiceQuery, target);
      if (V.CreateImageOnly) url += QStringLiteral("&IMAGEONLY=1");
      break;
    }
    case glinkt_GoToURL:
      // The whole address: written as the user gave it.
      url = e.Text(V.URLMacro);
      break;
    case glinkt_GetPortalReport:
      if (V.LayoutListName.isEmpty() || V.ReportName.isEmpty()) return false;
      P->SetQuarloServiceAction(QStringLiteral("/getportalreport?"));
      url = QStringLiteral("LAYOUTLIST=") + e.Value(V.LayoutListName) + QStringLiteral("&REPORTNAME=") +
            e.Value(V.ReportName);
      AppendObjectIDs(V, e, url);
      AppendQueries(V, e, url);
      break;
    case glinkt_ShowDocument:
      if (V.Params.isEmpty()) return false;
      P->SetQuarloServiceAction(QStringLiteral("/showdocument?"));
      url = QStringLiteral("DOCUMENT=") + e.Value(V.Params);
      AppendObjectIDs(V, e, url);
      break;
    case glinkt_GetPortalData:
      if (V.LayoutName.isEmpty()) return false;
      P->SetQuarloServiceAction(QStringLiteral("/getportaldata?"));
      url = QStringLiteral("LAYOUT=") + e.Value(V.LayoutName) + QStringLiteral("&Dataformat=1");
      AppendObjectIDs(V, e, url);
      AppendQueries(V, e, url);
      AppendQLSettings(V, e, url);
      break;
    default: break;
  }
  P->SetURLParams(url);
  // HREFMacro is expanded but not encoded, and it does not count for the result: a link with only
  // this text returns false.
  P->SetHREFMacro(e.Text(HREFMacro()));
  return !url.isEmpty();
}

void TGClass_QLLink::AddQueryFieldNames(QStringList& List) const {
  TQLLinkActionValues v;
  if (GetActionValues(v)) {
    const auto addQueries = [&](bool WithExtended) {
      for (const TQLLinkQuery& q : v.Queries) {
        AddStrippedName(q.QueryName, List);
        for (const QString& p : q.Params) AddMacroNames(p, List);
        if (WithExtended) AddMacroNames(q.ExtendedParams, List);
      }
    };
    const auto addObjectIDs = [&] {
      for (const QString& id : v.ObjectIDs) AddStrippedName(id, List);
    };
    // Change page falls to the default branch, since its target comes from the element's paging
    // state and not from a text with field names.
    switch (LinkType()) {
      case glinkt_GetPortalPage:
      case glinkt_GetPortalData:
        AddStrippedName(v.LayoutName, List);
        addObjectIDs();
        addQueries(false);
        for (const TQLLinkQLSetting& s : v.QLSettings)
          for (const QString& p : s.Params) AddMacroNames(p, List);
        break;
      case glinkt_GoToURL: AddMacroNames(v.URLMacro, List); break;
      case glinkt_GetPortalReport:
        AddStrippedName(v.LayoutListName, List);
        AddStrippedName(v.ReportName, List);
        addObjectIDs();
        addQueries(false);
        break;
      case glinkt_ShowDocument:
        AddMacroNames(v.Params, List);
        addObjectIDs();
        break;
      default: break;
    }
  }
  // Stands outside the block above because HREFMacro belongs to the link itself and is needed even
  // when there is no parameter object.
  AddMacroNames(HREFMacro(), List);
}

bool TGClass_QLLink::LinkTypeAvailable(quint8 ALinkType) const {
  // Relies on GetPortalData being the highest value of TGLinkType; a type added after it would be
  // refused here.
  if (ALinkType > glinkt_GetPortalData) return false;
  if (ALinkType == glinkt_GoToPage) return HasAsParent(kDrawVarTextID);
  return true;
}

bool TGClass_QLLink::GetDestinationLayout(QString& LayoutName) const {
  if (LinkType() != glinkt_GetPortalPage && LinkType() != glinkt_GetPortalData) return false;
  TQLLinkActionValues v;
  GetActionValues(v);
  // The name is handed out unexpanded and may be empty; true only says that the link type has a
  // layout. For other types LayoutName is left untouched.
  LayoutName = v.LayoutName;
  return true;
}

// --- condition link --------------------------------------------------------------------

TQuarloFieldType TGClass_QLConditionLink::CellFieldType() const {
  // The property's default is 2, so a condition link whose format was never set compares as a
  // number, not as text.
  switch (CellTextFormat()) {
    case 2: return quardft_Double;
    case 4: return quardft_Date;
    case 8: return quardft_TimeStamp;
    default: return quardft_Text;
  }
}

QString TGClass_QLConditionLink::GetUserClassName() {
  QString name = ConditionLinkName();
  // Without a name the start of the condition serves as the label: a condition of 20 characters
  // shows its first 15 and "...". The item's SortID goes in front, as in "2.) Name".
  if (name.isEmpty()) {
    const QString condition = Condition();
    name = condition.left(15);
    if (condition.size() > 15) name += QStringLiteral("...");
  }
  return QString::number(SortID) + QStringLiteral(".) ") + name;
}

TG_QuarloClass TGClass_QLConditionLink::GetFrameClass(TG_Quarlo* ReferenzType) {
  // The map layout is tested first and wins if one of the other parents is present as well.
  if (HasAsParent(kMapLayoutID)) return TGFrame_QLConditionLink_Simple::StaticClass();
  if (HasAsParent(kTimeLineAxisID) || HasAsParent(kDrawPictureID)) return TGFrame_QLConditionLink_NameOnly::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

bool TGClass_QLConditionLink::CheckCanGoToPage() const {
  const TGClass_QLLink* link = QLLink();
  if (!link || link->LinkType() != glinkt_GoToPage) return true;
  TPageInformation info;
  // Without paging state there is nothing to judge by, so the link is not held back.
  if (!PageStateOf(link, info)) return true;
  TQLLinkActionValues v;
  link->GetActionValues(v);
  // "First" and "previous" share one test, as both lead nowhere from the first page; "next" and
  // "last" likewise share the test for the last page.
  const bool backwards = v.GoToPageAction == gotopa_first || v.GoToPageAction == gotopa_prev;
  if (info.IsTiledQuickLayout) {
    if (backwards) return info.Tiled_ObjectStartIndex != 0;
    // The start index counts from 0, so start plus tile size is the first object after this tile.
    // With start 20 and size 10, 30 objects give 30 < 30 and the last tile is reached; with 31
    // objects one more tile follows.
    return info.Tiled_ObjectStartIndex + info.Tiled_SingleFrameCount < info.Tiled_QOMObjectCount;
  }
  if (backwards) return info.CurrentPage != 1;
  return info.CurrentPage != info.PageCount;
}

void TGClass_QLConditionLink::BuildCellTextParameters(TGClass_QuarloTree* Tree) const {
  if (!Tree) return;
  TGClass_QuarloTreeNode* node = Tree->AddNameDescriptorNode(nullptr, ResStr(3308), QStringLiteral("CALCPARS"), 46, nullptr);
  Tree->AddNameDescriptorNode(node, ResStr(3439), QStringLiteral("%CELLTEXT"), 110, nullptr);
  Tree->AddNameDescriptorNode(node, ResStr(4133), QStringLiteral("%ObjectCount"), 110, nullptr);
}

// --- condition links -------------------------------------------------------------------

QList<TGClass_QLConditionLink*> TGClass_QLConditionLinks::Links() const {
  return ItemsOf<TGClass_QLConditionLink>(this).ToList();
}

TGClass_QLConditionLink* TGClass_QLConditionLinks::AddLink() { return AddItemOf<TGClass_QLConditionLink>(this); }

QString TGClass_QLConditionLinks::GetUserClassName() { return ResStr(5818); }

void TGClass_QLConditionLinks::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.MaxItemCount = HasAsParent(kTimeLineAxisID) ? 1 : 0;
}

TGClass_QLConditionLink* TGClass_QLConditionLinks::FindTrueCondition(const QString& AConditionText,
                                                                     const TGClass_Record* DS,
                                                                     const TGClass_TableStructure* TableStructure,
                                                                     qint32 CurrentObjectCount) const {
  for (TGClass_QLConditionLink* item : Links()) {
    // Tested before the condition, so a "next" link on the last page gives way to a later item
    // even if its own condition would hold.
    if (!item->CheckCanGoToPage()) continue;
    switch (item->ConditionLinkType()) {
      // Ends the search at once. Such an item works as the fallback at the end of the list; placed
      // earlier, it hides the items behind it.
      case tcl_withoutcondition: return item;
      case tcl_recordcondition: {
        // An empty condition counts as not fulfilled. The break leaves only the switch, and the
        // loop goes on with the next item.
        if (!TableStructure || item->Condition().isEmpty()) break;
        bool incomplete = false;
        if (RecordMatchesSelectionEx(item->Condition(), DS, TableStructure->FieldDefs(), false, incomplete, u'%', u'_'))
          return item;
        break;
      }
      case tcl_resultcondition: {
        if (item->Condition().isEmpty()) break;
        // Works on a copy, so the stored condition keeps its placeholder for the next call. With
        // 12 objects, "$%ObjectCount$" becomes "12" before the comparison.
        QString condition = item->Condition();
        condition.replace(QStringLiteral("$%ObjectCount$"), QString::number(CurrentObjectCount), Qt::CaseInsensitive);
        // The cell text is normalised to the same field type that the comparison uses, so both
        // steps must be given the same CellFieldType.
        const QString value = NormalizeValueText(AConditionText, item->CellFieldType());
        if (ValueMatchesSelection(value, condition, item->CellFieldType(), false, u'%', u'_')) return item;
        break;
      }
      default: break;
    }
  }
  return nullptr;
}

void TGClass_QLConditionLinks::AddQueryFieldNames(QStringList& List) const {
  for (TGClass_QLConditionLink* item : Links()) {
    // Only record conditions are tested against a record; a result condition compares the cell
    // text and adds no names. The links' names are gathered for all items, because which one
    // applies is decided later for each record or cell.
    if (item->ConditionLinkType() == tcl_recordcondition) AddMacroNames(item->Condition(), List);
    if (const TGClass_QLLink* link = item->QLLink()) link->AddQueryFieldNames(List);
  }
}
