// What the graphic document answers its elements beyond layers and pages: the quick-view
// selectors the frames offer and the "$%SELECTORCONTENT:" fields of texts, the calculated
// values of text macros (pages, date, file, selectors, scales, versions), the link targets
// of element links (site plans by name, the section of a layer) and the small queries and
// commands over the top-level elements.
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/NumberText.h"
#include "base/StringList.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/TG_QVSelectorList.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "graphics/sections/TG_SitePlan.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "objecttypes/TG_Selectors.h"

using graphicedit::KindOf;
using graphicedit::TopOf;

namespace {

// A whole field is this prefix, a selector name, an optional "@option" and a closing "$". The
// prefix is 18 characters long and itself begins with "$", so a search for the closing sign has to
// start behind it.
const QString kSelectorContent = QStringLiteral("$%SELECTORCONTENT:");

// The members of a group or frame; empty for any other element.
QList<TGClass_GraphicElementar*> MembersOf(TGClass_GraphicElementar* AElement) {
  QList<TGClass_GraphicElementar*> out;
  if (TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(AElement)) out = TopOf(members);
  return out;
}

void AddVar(TLTO_CalculatedLocTypeVars* AList, qint32 AID, const QString& AValue) {
  AList->Add(new TLTO_CalculatedLocTypeVar(AID, AValue));
}

// The content a selector puts in the place of its field.
QString SelectorContent(TGClass_Selector* ASelector, const QString& AOption) {
  // A selector without a parameter has no value to show, so its macro is put in the text instead.
  if (!ASelector->HasParam()) return ASelector->ExpressionMacro();
  QString text = ASelector->GetParamFrameText();
  // Only the first letter of the option counts, in either case. With a dictionary set, "C" keeps
  // the text untranslated, "R" asks for the DIN form, and anything else, also no option, gives
  // Klartext. Without a dictionary the option has no effect.
  const QChar letter = AOption.isEmpty() ? QChar() : AOption.front().toUpper();
  if (!ASelector->SelectorDictionary().isEmpty() && letter != u'C')
    text = TRANSLATE_Content(text, ASelector->SelectorDictionary(), 0,
                             letter == u'R' ? TWB_WhatText::DIN : TWB_WhatText::Klartext, TransOptAppendBlanks);
  return text;
}

// The selector of the field's inner text ("name" or "name@option"); nullptr when the list
// has none of that name.
TGClass_Selector* FieldSelector(const TStringList& ASelectors, const QString& AInner, QString& AOption) {
  // The first "@" divides name and option: "Depth@C" gives "Depth" and "C", and "a@b@c" gives "a"
  // and "b@c".
  const qsizetype at = AInner.indexOf(u'@');
  const QString name = at < 0 ? AInner : AInner.left(at);
  AOption = at < 0 ? QString() : AInner.mid(at + 1);
  // The attached object is cast without a test, so the list must be one filled by
  // QView_GetQVSelectorNames, which attaches selectors.
  for (int i = 0; i < ASelectors.Count(); ++i)
    if (ASelectors[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<TGClass_Selector*>(ASelectors.Objects(i));
  return nullptr;
}

}  // namespace

// ==== quick-view selectors ===============================================================

TG_Quarlo* TGClass_Graphic::QView_FindLiveConfig(TG_QuarloClass AClass) const {
  // Because InheritsFrom has been tested on the result, callers may cast it statically to the
  // class they asked for.
  TGClass_QVConfigs* live = GetQVConfig()->GetGraphicQVClasses()->QVConfigs();
  if (!live) return nullptr;
  for (int i = 0; i < live->Count(); ++i)
    if (TG_Quarlo* config = live->CollectionItemClass(i); config && config->InheritsFrom(AClass)) return config;
  return nullptr;
}

void TGClass_Graphic::QView_GetQVClassHandlerReferences(TG_Quarlo* AConfig, TG_Quarlo* AElementTypes,
                                                         TG_Quarlo* AReferences) {
  if (!AReferences) return;
  // The list is emptied before the walk, so a repeated call replaces the references instead of
  // adding to them. Elements on hidden layers contribute nothing.
  AReferences->FreeAll();
  for (TGClass_GraphicElementar* e : TAllElements(GetGraphicObjects()).ToList())
    if (e->ElementInVisibleLayer()) e->QView_AddElementReferences(AConfig, AElementTypes, AReferences);
}

void TGClass_Graphic::QView_GetQVSelectorNames(TGClass_QVC_SelectionSelElement* AConfig, TStringList& AList) {
  AList.Clear();
  // The frame members enter their selectors in this temporary list, which goes away at the end of
  // the method; the names and selector pointers are copied out before that.
  TQuarloPtr<TGClass_QVSelectorList> found = TGClass_QVSelectorList::CreateRuntime(this);
  for (TGClass_GraphicElementar* frame : TFrameElements(GetGraphicObjects()).ToList())
    for (TGClass_GraphicElementar* member : MembersOf(frame)) member->QView_HasQVSelectors(found.get());
  // Sorted without regard to case; of names that differ in case only, the first stays.
  TStringList sorted;
  // Both switches are set before the first name goes in, so that they hold for each name added.
  sorted.SetSorted(true);
  sorted.SetDuplicates(dupIgnore);
  for (int i = 0; i < found->Selectors.Count(); ++i) sorted.AddObject(found->Selectors[i], found->Selectors.Objects(i));
  // The names are copied over in sorted order, so the caller's list does not have to be a sorted
  // one itself.
  for (int i = 0; i < sorted.Count(); ++i) AList.AddObject(sorted[i], sorted.Objects(i));
  if (!AConfig) return;
  // Cleared before the search, so a configured name that no frame offers any more leaves null and
  // not the selector found last time.
  AConfig->SelectorInstance = nullptr;
  for (int i = 0; i < AList.Count(); ++i)
    if (AList[i].compare(AConfig->SelectorName(), Qt::CaseInsensitive) == 0) {
      // The stored pointer is first turned back into the selector type it was stored as and only
      // then into its base, so the step up to the base is a proper conversion.
      AConfig->SelectorInstance = static_cast<TG_Quarlo*>(static_cast<TGClass_Selector*>(AList.Objects(i)));
      break;
    }
}

TG_Quarlo* TGClass_Graphic::QView_GetSelectorByName(const QString& AName) {
  // Without a live selection selector there is no answer, even if frames offer the name. The
  // look-up also has a side effect: QView_GetQVSelectorNames sets the SelectorInstance of this
  // configuration anew.
  auto* config = static_cast<TGClass_QVC_SelectionSelElement*>(
      QView_FindLiveConfig(TGClass_QVC_SelectionSelElement::StaticClass()));
  if (!config) return nullptr;
  TStringList list;
  QView_GetQVSelectorNames(config, list);
  for (int i = 0; i < list.Count(); ++i)
    if (list[i].compare(AName, Qt::CaseInsensitive) == 0) return static_cast<TGClass_Selector*>(list.Objects(i));
  return nullptr;
}

QString TGClass_Graphic::QView_ReplaceSelectorContent(const QString& AText, bool AUseRTF, bool& AHasSelectorContent) {
  AHasSelectorContent = false;
  auto* config = static_cast<TGClass_QVC_SelectionSelElement*>(
      QView_FindLiveConfig(TGClass_QVC_SelectionSelElement::StaticClass()));
  // This test comes before the names are gathered, because gathering walks through the members of
  // all frames. A text without a field comes back unchanged.
  if (!config || !AText.contains(kSelectorContent, Qt::CaseInsensitive)) return AText;
  TStringList selectors;
  QView_GetQVSelectorNames(config, selectors);
  const qint32 prefix = qint32(kSelectorContent.size());
  if (AUseRTF) {
    TQuarloRTF rtf;
    rtf.SetRTFString(AText);
    // The search goes on behind each replacement, so a content that holds a field itself
    // is not expanded again (and cannot repeat without end).
    qint32 from = 0;
    for (;;) {
      // The RTF object searches and replaces by position in its text, so the formatting codes of
      // the source do not get in the way of finding a field.
      const qint32 at = rtf.FindText(kSelectorContent, from, 0);
      if (at < 0) break;
      const qint32 close = rtf.FindText(QStringLiteral("$"), at + prefix, 0);
      if (close < 0) break;
      // The range takes in the closing "$". For "$%SELECTORCONTENT:Depth@C$" the field has 26
      // characters, and 26 - 18 - 1 = 7 of them are the inner text "Depth@C".
      const QString field = rtf.GetTextRange(at, close + 1);
      QString option;
      TGClass_Selector* selector = FieldSelector(selectors, field.mid(prefix, field.size() - prefix - 1), option);
      // A name that no frame offers ends the search: fields before it are already replaced, while
      // this one and those behind it stay as written.
      if (!selector) break;
      const QString content = SelectorContent(selector, option);
      AHasSelectorContent = true;
      rtf.ReplaceText(field, content, at, qint32(field.size()), 0);
      from = at + qint32(content.size());
    }
    // If nothing was replaced the caller gets its own text back, not one written anew by the RTF
    // object.
    return AHasSelectorContent ? rtf.RTFString() : AText;
  }
  QString text = AText;
  qsizetype from = 0;
  for (;;) {
    // The same steps on a plain string. A field for "Depth" at position 4 has its closing sign at
    // 27, so the inner text is 27 - 4 - 18 = 5 long and 24 characters are replaced. If the content
    // is "12.5", the next search starts at 4 + 4 = 8.
    const qsizetype at = text.indexOf(kSelectorContent, from, Qt::CaseInsensitive);
    if (at < 0) break;
    const qsizetype close = text.indexOf(u'$', at + prefix);
    if (close < 0) break;
    QString option;
    TGClass_Selector* selector = FieldSelector(selectors, text.mid(at + prefix, close - at - prefix), option);
    if (!selector) break;
    const QString content = SelectorContent(selector, option);
    AHasSelectorContent = true;
    text.replace(at, close + 1 - at, content);
    from = at + content.size();
  }
  return text;
}

void TGClass_Graphic::CALC_SelectorContentTextElements() {
  // Only variable texts marked as holding selector content are drawn anew, as a changed selector
  // does not alter the others.
  for (TGClass_GraphicElementar* e : TAllElements(GetGraphicObjects()).ToList())
    if (KindOf(e) == QLOT_DrawVarText && e->HasSelectorContent) e->CreateElementPicturesCalcDrawDC();
}

void TGClass_Graphic::QView_PrepareGraphic() {
  Q4_ResetAllSelection();
  QView_RefreshClasses();
  // The old thumbnail is cleared before one is asked for again, so the next call does not meet the
  // old one.
  QView_ClearThumb();
  QView_ThumbNeeded();
  SetIsQuickLayout(true);
}

void TGClass_Graphic::QView_SetSelectedObjectIDsToMFrames(const QString& AINVID) {
  // This only notes the id in the parameters of the top-level frames. Showing it takes a redraw,
  // for which QView_RedrawAllMFrameDataSequences is a separate call.
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    if (auto* frame = QuarloDynCast<TGClass_MObjectFrame>(e)) frame->FrameParams()->CurrentSelectedObjectINVID = AINVID;
}

void TGClass_Graphic::QView_RedrawAllMFrameDataSequences() {
  Q4_ClearUpdRectNew();
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    if (auto* frame = QuarloDynCast<TGClass_MObjectFrame>(e)) frame->RedrawAllMFrameDataSequences();
}

// ==== calculated values of text macros ===================================================

void TGClass_Graphic::INFO_AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars* AList) {
  if (!AList) return;
  const TPageInformation& page = GetGraphicPage()->PageInformation;
  // The number is held at zero or above before it becomes unsigned; -1 would otherwise be written
  // as 4294967295.
  AddVar(AList, 7, QString::number(quint32(qMax(0, page.GetPageNumber()))));
  AddVar(AList, 8, QString::number(page.GetTotalPageCount()));
  AddVar(AList, 33, QString::number(quint32(qMax(0, Q4_ActPrnPage))));
  // The clock is read once, so day and time belong to the same moment even around midnight. A
  // value of 45000.75 is split into the day 45000 and the fraction 0.75.
  const TDateTime now = Now();
  AddVar(AList, 11, QString::number(qint64(std::floor(now))));
  AddVar(AList, 12, FloatToStrGeneral(now - std::floor(now)));  // in the program's number format
  // The file name and its folder, with the closing separator; a file stored with a drive
  // and backslashes splits there too, and each backslash of the folder becomes the
  // character 17 (a backslash would break the macro's line).
  const qsizetype cut = qMax(FClassFileName.lastIndexOf(u'/'), FClassFileName.lastIndexOf(u'\\')) + 1;
  // The cut lies one behind the last separator of either kind. For "C:\a\b.x" it is 5, which gives
  // the name "b.x" and the folder before it. Without a separator the search answers -1, the cut is
  // 0, and the whole text is the name with an empty folder.
  AddVar(AList, 13, FClassFileName.mid(cut));
  AddVar(AList, 14, FClassFileName.left(cut).replace(u'\\', QChar(17)));
  AddVar(AList, 39, Description());
  GetQVConfig()->GetGraphicQVClasses()->AddCalculatedLocTypeVars(AList);
  // Without a master section its entries are left out altogether, not written as zero; the same
  // goes for the master site plan below.
  if (TGClass_Section* section = GetMasterCross()) {
    // Rounded to a whole number and not cut off, so 249.6 is written as 250.
    AddVar(AList, 72, QString::number(qint64(std::llround(section->SectionParams()->HorizontalScale()))));
    AddVar(AList, 73, QString::number(section->SectionParams()->ScaleParams()->Scale()));
  }
  if (TGClass_SitePlan* plan = GetMasterSitePlan())
    AddVar(AList, 71, QString::number(qint64(std::llround(plan->Params()->MapScale()))));
  AddVar(AList, 76, BoreholeVersionName());
  AddVar(AList, 77, WellVersionName());
}

// ==== links of elements ==================================================================

TG_Quarlo* TGClass_Graphic::GetFirstFrameObject() {
  // The first object counts only if it is a loaded one, and then the object inside it is returned,
  // not its wrapper. No frame, an empty frame or another kind of object gives null.
  auto* frame = dynamic_cast<TGClass_GraphicGroup*>(Q4_GetFirstGroupByType({QLOT_SObjectFrame}));
  TG_Quarlo* first = frame ? frame->GetDATA_FirstObject() : nullptr;
  if (auto* loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(first)) return loaded->LoadedObject;
  return nullptr;
}

void TGClass_Graphic::LINK_GetSitePlanNames(TStringList& AList) {
  // The names are added to what AList already holds. They come from SITEPLAN_GetNames: the master
  // plan first, then the sub plans, without unnamed plans.
  QStringList names;
  SITEPLAN_GetNames(names);
  for (const QString& name : names) AList.Add(name);
}

TG_Quarlo* TGClass_Graphic::LINK_FindSitePlan(const QString& AName) {
  // An empty name is turned away here, as it would otherwise match the first plan that has no
  // name.
  if (AName.isEmpty()) return nullptr;
  if (TGClass_SitePlan* master = GetMasterSitePlan(); master && master->SitePlanName().compare(AName, Qt::CaseInsensitive) == 0)
    return master;
  if (TGClass_Siteplans* subs = GetSubSiteplans())
    for (TGClass_SitePlan* plan : ItemsOf<TGClass_SitePlan>(subs))
      if (plan->SitePlanName().compare(AName, Qt::CaseInsensitive) == 0) return plan;
  return nullptr;
}

TG_Quarlo* TGClass_Graphic::LINK_GetSectionOfLayer(qint32 ALayer) {
  // This asks the section objects in the document itself, while SECTION_GetSectionOfLayer goes
  // through the connected section interfaces. In both the master section comes first.
  if (TGClass_Section* master = GetMasterCross(); master && master->SectionObjects()->IsLayerOfSection(ALayer))
    return master;
  if (TGClass_Sections* subs = GetSubSections())
    for (TGClass_Section* section : ItemsOf<TGClass_Section>(subs))
      if (section->SectionObjects()->IsLayerOfSection(ALayer)) return section;
  return nullptr;
}

// ==== queries and commands over the top-level elements ===================================

void TGClass_Graphic::ATTRIBUTES_ChangeLTPDescriptor(const QString& ANewDescriptor) {
  // The elements drop their own attributes before the document takes the new descriptor. Nothing
  // is drawn here; IsBadGraph just marks the drawing as out of date.
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects())) e->ATTRIBUTES_Clear();
  GetGraphicAttributes()->SetNewLTPDescriptor(ANewDescriptor);
  IsBadGraph = true;
}

void TGClass_Graphic::FullReCalculation(bool AClearFrameQueryParams) {
  // Elements that are not groups have no data to refresh and fail the cast. The page call below
  // runs once, after the last group is done.
  for (TGClass_GraphicElementar* e : TopOf(GetGraphicObjects()))
    if (auto* group = dynamic_cast<TGClass_GraphicGroup*>(e)) group->DATA_Refresh(AClearFrameQueryParams);
  SetGRLPagesC();
}

namespace {
// An element of one of the kinds at the top level or as a member of a top-level group.
bool HasTopLevelKind(TGClass_GraphicObjects* AObjects, std::initializer_list<quint16> AKinds) {
  // The search goes two levels deep: a group within a group is tested for its own kind, but its
  // members are not looked at.
  const auto isKind = [&](TGClass_GraphicElementar* e) { return std::find(AKinds.begin(), AKinds.end(), KindOf(e)) != AKinds.end(); };
  for (TGClass_GraphicElementar* e : TopOf(AObjects)) {
    if (isKind(e)) return true;
    for (TGClass_GraphicElementar* member : MembersOf(e))
      if (isKind(member)) return true;
  }
  return false;
}
}  // namespace

bool TGClass_Graphic::INFO_HasPictureElement() {
  return HasTopLevelKind(GetGraphicObjects(), {QLOT_DrawPicture, QLOT_DrawVarPicture});
}

bool TGClass_Graphic::INFO_HasReportElement() { return HasTopLevelKind(GetGraphicObjects(), {QLOT_DrawReport}); }

// ==== pictures of image bytes ============================================================

TG_Quarlo* TGClass_Graphic::OBJECTS_AddImage(TG_Quarlo* AElementList, qint32 AXPos, qint32 AYPos, qint32 AXWide,
                                             qint32 AYWide, qint32 ALayer, const QByteArray& AImage) {
  // The bytes are decoded only to see whether they are an image at all, and the decoded picture is
  // dropped. The new element gets the bytes as they came. With no element list given, it goes into
  // the document's own.
  if (QImage::fromData(AImage).isNull()) return nullptr;
  return TGClass_DrawPicture::AddPngPicture(AElementList ? AElementList : GetGraphicObjects(), AXPos, AYPos, AXWide,
                                            AYWide, ALayer, AImage);
}
