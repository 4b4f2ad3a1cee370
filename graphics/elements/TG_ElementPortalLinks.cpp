/*
 * Works out the portal links of graphic elements and fills the trees and lists from which link
 * properties are chosen. For a link that depends on data, the element supplies the object and the
 * first record of its source query, a condition is picked from them, and the link's texts are
 * expanded through TElementLinkTextSource into the parameters. Go-to-page links take a shorter
 * path without object or record and can end as an area in a link map. The remaining functions look
 * at the kind of link part being edited and offer matching fields, layouts, reports, queries or
 * selectors. Nothing is kept between calls: results go to the caller's arguments.
 */
#include "graphics/elements/TG_ElementPortalLinks.h"

#include <QFileInfo>
#include <algorithm>

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/World.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "tables/TG_Table.h"

// Takes one of three routes. With an object, its general data is translated first and the record's
// fields are then filled into that result. Without an object but with a record, a temporary
// system-variable object does the record pass. With neither, only the element's macro parameters
// are replaced.
QString TElementLinkTextSource::ExpandLinkText(const QString& Text, const QStringList& ElementParameters) {
  // The element's macro parameters come as its calculated variables, not as the lines.
  Q_UNUSED(ElementParameters);
  // A record can be read only together with its structure; if either is missing, the text is
  // treated as having no record.
  const bool withRecord = Record && Structure;
  const TSVO_TransOpts dateToFloat = TransOptBit(to_DateToFloat);
  TLTO_CalculatedLocTypeVars vars;
  if (Element) Element->INFO_AppendMacroParameters(&vars);
  if (Object) {
    TQuarloFieldType calcType = quardft_Text;
    // to_WithOutCalc is set only when the record pass follows, because that pass takes this output
    // as its input.
    QString out = Object->TRANSLATE_GeneralData(Text, 0, UnitSystem, &vars, calcType, INVID,
                                                dateToFloat | (withRecord ? TransOptBit(to_WithOutCalc) : 0));
    if (withRecord) out = Object->TRANSLATE_RecordData(out, 0, UnitSystem, Record, Structure, &vars, dateToFloat);
    return out;
  }
  TQuarloPtr<TGClass_QuarloObject> sysVars = TGClass_QuarloObject::TranslateSysVars_Create();
  if (withRecord) return sysVars->TRANSLATE_RecordData(Text, 0, UnitSystem, Record, Structure, &vars, dateToFloat);
  // With no object, record or macro parameter the text comes back unchanged.
  if (vars.Count() == 0) return Text;
  return sysVars->TRANSLATE_GeneralData(Text, 0, UnitSystem, &vars, dateToFloat);
}

// Leaving at the first test keeps the caller's parameters and colour as they were. Past that point
// the old parameters are dropped, and new ones remain only if a condition holds and its link can
// supply them.
void PORTAL_CalculateLink(TGClass_GraphicElementar& Element, const QString& DataSourceQueryName, qint32 MFrameObjIndex,
                          TGClass_QLConditionLinks* ConditionLinks, const QString& ConditionText,
                          TQuarloPtr<TGClass_QLLinkParams>& QLLinkParams, qint32& ConditionFontColor) {
  if (!Element.PortalEnabled() || !ConditionLinks) return;
  // Frame objects are counted from 1, the data calls from 0: object 1 becomes index 0, and 0
  // becomes -1.
  const qint32 index = MFrameObjIndex - 1;
  qint32 objectType = 0;
  QString invid;
  TGClass_Record* record = nullptr;
  TGClass_TableStructure* structure = nullptr;
  TGClass_LoadedQuarloObject* loaded = nullptr;
  // Without a database the identifier stays empty and the record null, but the conditions are
  // still tested against the text.
  if (Element.DATA_Database()) {
    Element.DATA_GetObjectTypeAndINVID(index, objectType, invid);
    loaded = Element.DATA_LoadedObject(index);
    TG_Quarlo* query = Element.DATA_GetSourceQuery(DataSourceQueryName);
    if (query && Element.DATA_GetQueryHelper()) {
      // Errors of the query go to the graphic's exception list there.
      auto* table = dynamic_cast<TGClass_Table*>(
          Element.DATA_FrameQueryResultNeeded(query, objectType, invid, nullptr, false));
      // Only the first record counts. Structure and record are set together, so an empty result
      // leaves both null.
      if (table && table->RecordCount() > 0) {
        structure = table->TableStructure();
        record = table->GetRecord(0);
      }
    }
  }
  QLLinkParams.reset();
  TGClass_QLConditionLink* condition =
      ConditionLinks->FindTrueCondition(ConditionText, record, structure, Element.GetDATA_ObjectCount());
  if (!condition) return;
  // The colour is taken as soon as the condition holds, and it stays even if the link gives no
  // parameters below. With no true condition the caller's colour is untouched.
  ConditionFontColor = condition->FontColor();
  QLLinkParams = TGClass_QLLinkParams::CreateRoot();
  // The object is requested here only if it was not at hand above, so an element without a true
  // condition causes no such request.
  if (!loaded) loaded = Element.DATA_NeedObject(index);
  // The source only borrows its pointers to the element, object, record and structure; it lives on
  // the stack and serves the one GetLinkParams call below.
  TElementLinkTextSource source;
  source.Element = &Element;
  source.Object = loaded ? loaded->LoadedObject : nullptr;
  source.INVID = invid;
  source.Record = record;
  source.Structure = structure;
  source.UnitSystem = Element.INFO_UnitSystem();
  if (!condition->QLLink() || !condition->QLLink()->GetLinkParams(QLLinkParams.get(), invid, &source))
    QLLinkParams.reset();
}

// All go-to-page links are run through and the last one decides. If the first can go to its page
// and the second cannot, the parameters are dropped again, the colour returns to that of the
// element's font, and no area is added.
void PORTAL_BasicLinkMap(TGClass_GraphicElementar& Element, TGClass_QLConditionLinks* ConditionLinks,
                         const QString& HintText, const TWO_System& World, TGClass_LinkMapItems* LinkMapItems,
                         TQuarloPtr<TGClass_QLLinkParams>& QLLinkParams, qint32& ConditionFontColor) {
  if (!Element.PortalEnabled() || !ConditionLinks) return;
  for (TGClass_QLConditionLink* condition : ConditionLinks->Links()) {
    TGClass_QLLink* link = condition->QLLink();
    if (!link || link->LinkType() != glinkt_GoToPage) continue;
    if (condition->CheckCanGoToPage()) {
      // Parameters passed in by the caller, or left by an earlier link, are filled again rather
      // than replaced.
      if (!QLLinkParams) QLLinkParams = TGClass_QLLinkParams::CreateRoot();
      if (link->GetLinkParams(QLLinkParams.get(), QString(), nullptr))
        ConditionFontColor = condition->FontColor();
      else
        QLLinkParams.reset();
    } else {
      QLLinkParams.reset();
      auto* font = dynamic_cast<TGClass_Font*>(Element.GetFont());
      if (font) ConditionFontColor = qint32(font->FontColor());
    }
  }
  // A caller without a link map still gets the parameters and the colour.
  if (!QLLinkParams || !LinkMapItems) return;
  TGClass_LinkMapItem* item = LinkMapItems->AddItem();
  const TIntRect& r = Element.ExtR;
  // ExtR is in the element's own coordinates, so each corner goes through World before it is
  // stored in the map.
  item->SetRectangle(World.ConWX(r.Left), World.ConWY(r.Top), World.ConWX(r.Right), World.ConWY(r.Bottom));
  item->SetQuarloServiceAction(QLLinkParams->QuarloServiceAction());
  item->SetURLParams(QLLinkParams->URLParams());
  item->SetHREFMacro(QLLinkParams->HREFMacro());
  item->SetHintText(HintText);
  item->SetClientJumpPageNumber(quint16(QLLinkParams->ClientJumpPageNumber));
}

namespace {

constexpr int kLayoutCollectionClassID = 201;
constexpr qint32 kLayoutImage = 145;
constexpr qint32 kLayoutListImage = 144;

// The stable sort keeps names that CompareText holds equal in the order in which they arrived.
void SortNames(QStringList& Names) {
  std::stable_sort(Names.begin(), Names.end(),
                   [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
}

// The names without extension of the files in Folder that match the masks (without regard
// to case), sorted.
QStringList FileNamesWithoutExtension(const QString& Folder, const QString& Masks) {
  TStringList files;
  FindFiles(Folder, Masks, files, false);
  QStringList names;
  // Only the last extension is cut off: "Plan.v2.QLO" gives "Plan.v2".
  for (int i = 0; i < files.Count(); ++i) names << QFileInfo(files[i]).completeBaseName();
  SortNames(names);
  return names;
}

// The destination layout of the link that encloses LinkPart; empty when there is none.
QString EnclosingDestinationLayout(TG_Quarlo* LinkPart) {
  if (!LinkPart) return {};
  // LinkPart may be the link itself or something nested in it, so the parents are searched only
  // when the direct cast fails.
  auto* link = QuarloDynCast<TGClass_QLLink>(LinkPart);
  if (!link) link = dynamic_cast<TGClass_QLLink*>(LinkPart->GetParentClass(TGClass_QLLink::StaticClass()));
  QString layout;
  if (!link || !link->GetDestinationLayout(layout)) return {};
  return layout;
}

}  // namespace

// What 1 lists layouts and What 2 the files of the second kind; other values add nothing. Without
// a source file name there is no folder to search, and the tree stays as it is.
void PORTAL_AddPortalInformation(TGClass_GraphicElementar& Element, TGClass_QuarloTree* Tree, qint32 What) {
  const QString source = Element.GetGraphSourceFileName();
  if (!Tree || source.isEmpty()) return;
  const QString folder = ExtractFilePath(source);
  if (What == 1) {
    // Inside a layout collection the names come from its members, and the root node carries the
    // source file. Otherwise the neighbouring files in the folder are listed and the root carries
    // the folder.
    if (TG_Quarlo* collection = Element.GetParentClass(kLayoutCollectionClassID)) {
      QStringList names;
      for (TG_Quarlo* layout : ItemsOf<TG_Quarlo>(collection)) names << layout->GetUserClassName();
      SortNames(names);
      TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, ResStr(3511), source, kLayoutImage, nullptr);
      for (const QString& name : names) Tree->AddNameDescriptorNode(root, name, name, kLayoutImage, nullptr);
      return;
    }
    TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, ResStr(3511), folder, kLayoutImage, nullptr);
    for (const QString& name : FileNamesWithoutExtension(folder, QStringLiteral("*.QLO")))
      Tree->AddNameDescriptorNode(root, name, name, kLayoutImage, nullptr);
  } else if (What == 2) {
    TGClass_QuarloTreeNode* root =
        Tree->AddNameDescriptorNode(nullptr, ResStr(5930), folder, kLayoutListImage, nullptr);
    for (const QString& name : FileNamesWithoutExtension(folder, QStringLiteral("*.QLL;*.QLC")))
      Tree->AddNameDescriptorNode(root, name, name, kLayoutListImage, nullptr);
  }
}

// The first matching branch wins, so a new class that derives from one tested here must be placed
// before it. The order of calls within a branch is the order in which the groups are added to the
// tree.
void PORTAL_BuildLinkParameters(TGClass_GraphicElementar& Element, TGClass_QuarloObject* CurrentObject,
                                const QString& DataSourceQueryName, TG_Quarlo* PropQuarlo, qint32 PropID,
                                TGClass_QuarloTree* Tree) {
  if (!PropQuarlo || !Tree) return;
  // Adds nothing when there is no current object or it has no definitions, so the branches below
  // can call it without a test.
  const auto objectTypeParameters = [&](qint32 AVType, TLTO_BuildFieldListOptions AOptions) {
    if (!CurrentObject) return;
    if (TGClass_ObjectTypeDefinitions* defs = CurrentObject->QuarloObjectDefinitions())
      defs->BuildObjectTypeParameters(Tree, nullptr, CurrentObject->ObjectDescriptor(), QString(), AVType, -1,
                                      AOptions);
  };
  const auto sourceParameters = [&] { Element.AddDataSourceQueryParams(DataSourceQueryName, Tree); };
  if (auto* condition = QuarloDynCast<TGClass_QLConditionLink>(PropQuarlo)) {
    // A record condition is compared with fields of the source query; other kinds get the
    // parameters of the cell text.
    if (condition->ConditionLinkType() == tcl_recordcondition)
      sourceParameters();
    else
      condition->BuildCellTextParameters(Tree);
  } else if (QuarloDynCast<TGClass_QLGetPortalPage>(PropQuarlo) || QuarloDynCast<TGClass_QLGetPortalData>(PropQuarlo)) {
    sourceParameters();
    PORTAL_AddPortalInformation(Element, Tree, 1);
  } else if (auto* report = QuarloDynCast<TGClass_QLGetPortalReport>(PropQuarlo)) {
    sourceParameters();
    // Property 1 offers files from the folder of the source, other properties the names known to
    // the report itself.
    if (PropID == 1)
      PORTAL_AddPortalInformation(Element, Tree, 2);
    else
      report->AddReportNames(Tree);
  } else if (QuarloDynCast<TGClass_QLObjectID>(PropQuarlo)) {
    objectTypeParameters(3, 8);
    sourceParameters();
  } else if (QuarloDynCast<TGClass_QLQueryParam>(PropQuarlo) || QuarloDynCast<TGClass_QLQLSettingParam>(PropQuarlo) ||
             QuarloDynCast<TGClass_QLGoToURL>(PropQuarlo) || QuarloDynCast<TGClass_QLShowDocument>(PropQuarlo) ||
             QuarloDynCast<TGClass_QLLink>(PropQuarlo)) {
    objectTypeParameters(-1, 2);
    sourceParameters();
    objectTypeParameters(3, 8);
  } else if (QuarloDynCast<TGClass_QLQuery>(PropQuarlo)) {
    // A query part belongs to the page the link leads to, so it is offered the queries of the
    // destination layout and not the fields of this element's source.
    PORTAL_AddLayoutQueryNames(Element, PropQuarlo, Tree);
  }
}

void PORTAL_AddLayoutQueryNames(TGClass_GraphicElementar& Element, const QString& DestinationLayout,
                                TGClass_QuarloTree* Tree) {
  IQuarloGraphic* graphic = nullptr;
  if (!Tree || DestinationLayout.isEmpty() || !Element.GetGraphicInterface(graphic)) return;
  graphic->PORTAL_GetLayoutQueryTree(DestinationLayout, Tree);
}

// Finds the layout through the link around LinkPart and hands over to the overload above; a link
// without a destination adds nothing.
void PORTAL_AddLayoutQueryNames(TGClass_GraphicElementar& Element, TG_Quarlo* LinkPart, TGClass_QuarloTree* Tree) {
  const QString layout = EnclosingDestinationLayout(LinkPart);
  if (!layout.isEmpty()) PORTAL_AddLayoutQueryNames(Element, layout, Tree);
}

// The selectors are fetched into a list of name and image pairs first and then appended to List,
// whose existing entries are not cleared here.
void PORTAL_AddLayoutQVCNames(TGClass_GraphicElementar& Element, const QString& DestinationLayout, TStrings& List) {
  IQuarloGraphic* graphic = nullptr;
  if (DestinationLayout.isEmpty() || !Element.GetGraphicInterface(graphic)) return;
  QList<std::pair<QString, qint32>> selectors;
  graphic->PORTAL_GetLayoutSelectorList(DestinationLayout, selectors);
  for (const auto& [name, image] : selectors) TG_Quarlo::TabList_AddListItem(List, name, image);
}

void PORTAL_AddLayoutQVCNames(TGClass_GraphicElementar& Element, TG_Quarlo* LinkPart, TStrings& List) {
  const QString layout = EnclosingDestinationLayout(LinkPart);
  if (!layout.isEmpty()) PORTAL_AddLayoutQVCNames(Element, layout, List);
}
