/*
 * Converts a graphic document of the old format, a TQL_Coll holding TSObject groups and elements,
 * into the current TGClass_Graphic model. LoadLegacyGraphicStream reads the old tree, lets
 * AssignLegacyGraphic build a new document from it, then saves that document and loads it again
 * into the caller's graphic. AssignLegacyGraphic walks the top-level groups and sends their
 * children to AssignLegacyElement, which picks the new class and fills it with the small value
 * converters for lines, fonts, signs, texts and pictures. ARoot travels down this path so that
 * warnings from nested parts reach the document, and ADepth counts how deeply graphics are
 * embedded in pictures. Order matters in several places: containers are emptied before they are
 * filled, and extents are computed after the values they depend on.
 */
#include "graphics/documents/TG_LegacyGraphic.h"

#include <algorithm>
#include <cmath>

#include "base/StringList.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/columns/pictures/TG_DrawEllipse.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "graphics/elements/Quarlo.LoadedPageUnits.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "legacy/Quarlo.LegacyLocationObjects.h"
#include "tables/TG_Record.h"
#include "objects/TG_LegacyLocationObject.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQLegacyQuery.h"

namespace {

// Dots per inch assumed when AssignLegacyFont turns a pixel height into points: 96 pixels make 72
// points.
constexpr qint32 kFontResolution = 96;
// Handed to ObjectTypeCoreStructures to select the tables that AssignLegacyGraphic takes over as
// attribute tables.
constexpr qint32 kAttributeTableType = 25;

// Collects the items for which AtAs yields a T and skips the others, so callers need no null
// checks of their own. A null collection gives an empty list. The result holds bare pointers,
// usable only while the old collection still has its items.
template <class T>
QList<T*> ItemsOfColl(const TColl* AColl) {
  QList<T*> out;
  if (!AColl) return out;
  for (int i = 0; i < AColl->Count(); ++i)
    if (T* item = AColl->AtAs<T>(i)) out.append(item);
  return out;
}

// An old position is relative to the element's GroupRect, a new one is absolute, so the
// rectangle's corner is added: XPos 100 with GroupRect.Left 250 gives 350. RXPos and RYPos are
// taken over without that shift.
void Basics(const TQLO_EBasis& AOld, TGClass_GraphicBasic& B) {
  B.SetSelected(AOld.Selecte);
  B.SetLayer(AOld.Layer);
  B.SetStyle(quint16(AOld.Style));
  // The sum is formed in unsigned arithmetic because signed overflow is undefined in C++. Extreme
  // values from a damaged document wrap here, and AssignLegacyElement checks the resulting
  // position later.
  B.SetXPos(qint32(quint32(AOld.XPos) + quint32(AOld.GroupRect.Left)));
  B.SetYPos(qint32(quint32(AOld.YPos) + quint32(AOld.GroupRect.Top)));
  B.SetRXPos(AOld.RXPos);
  B.SetRYPos(AOld.RYPos);
}

// The basics of an old element with a size (a rectangle or an ellipse).
template <class TOld>
void SizedBasics(const TOld& AOld, TGClass_GraphicBasic& B) {
  Basics(AOld, B);
  B.SetXWide(AOld.XWide);
  B.SetYWide(AOld.YWide);
  B.SetMinXWide(AOld.MinXWide);
  B.SetMinYWide(AOld.MinYWide);
  B.SetRXWide(AOld.RXWide);
  B.SetRYWide(AOld.RYWide);
}

// Taking the base class here lets derived objects such as TQLO_EGroup or TQLO_EText be passed
// directly, while the template is instantiated for the base alone.
void RectangleBasics(const TQLO_EBaseRectangle& AOld, TGClass_GraphicBasic& B) { SizedBasics(AOld, B); }

// The attribute values of an old line or polyline (one record of field index and text pairs)
// into the element's attribute record, of the element's attribute kind. Values of any other
// kind of object, and entries without a field, are not taken.
void AssignLegacyAttributes(const TSObject* AAttrDS, TGClass_GraphicElementar& AElement) {
  // The cast also yields null for a null AAttrDS, so a line without attribute data leaves at the
  // test below with its record untouched.
  const auto* values = dynamic_cast<const TSVO_Liste*>(AAttrDS);
  auto* attributes = QuarloDynCast<TGClass_GraphicElementAttributes>(AElement.GetAttributes());
  if (!values || !attributes || !attributes->GetAttributeRecord()) return;
  // Clearing comes before the record is fetched and filled, so fields that the old list does not
  // mention end up without leftover values.
  attributes->ClearRecord();
  TGClass_Record* record = attributes->GetAttributeRecord();
  if (values->Data)
    for (int i = 0; i < values->Data->Count(); ++i)
      if (const auto* e = values->Data->AtAs<TSVO_ListEntry>(i); e && e->Idx >= 0) record->SetValue(e->Idx, e->HDat);
  attributes->AttributeType = AElement.ATTRIBUTES_GetType();
}
void EllipseBasics(const TQLO_EBaseEllipse& AOld, TGClass_GraphicBasic& B) { SizedBasics(AOld, B); }

// Shared by lines and by the outlines of filled shapes. Style and width are stored as bytes, so
// just the low byte of the old 16-bit values is used: a PenInd of 0x0105 becomes style 5.
void OutlineFrom(qint16 APenInd, quint32 APenColor, qint16 APenWidth, TGClass_Line& ALine) {
  ALine.SetExtendedPen(false);
  ALine.SetStyle(quint8(APenInd & 0xFF));
  ALine.SetColor(qint32(APenColor));
  ALine.SetWidth(quint8(APenWidth & 0xFF));
}

// The element is added to AList before it is filled, and the returned pointer is for completing it
// in place. The kind is written explicitly into its basics, where HasChart later reads it back
// through GetIdent.
template <class T>
T* NewElement(TGClass_GraphicObjects& AList, quint16 AKind) {
  T* e = AddItemOf<T>(&AList);
  e->GetBasic()->SetIdentKind(AKind);
  return e;
}

// The element of a column, report or chart kind with its rectangle basics and base point.
TGClass_GraphicElementar* ColumnElement(TGClass_GraphicObjects& AList, const TSObject& AOld, quint16 AKind, bool ABasePoint,
                                        bool AWell = false) {
  const auto* old = dynamic_cast<const TQLO_EBaseRectangle*>(&AOld);
  // Checked before anything is created, so an old object of the wrong class leaves no half-filled
  // element in the list.
  if (!old) return nullptr;
  TGClass_GraphicElementar* e = NewLegacyColumnElement(AList, AKind);
  if (!e) return nullptr;
  e->GetBasic()->SetIdentKind(AKind);
  RectangleBasics(*old, *e->GetBasic());
  if (ABasePoint)
    if (const auto* pg = dynamic_cast<const TQLO_PGElement*>(&AOld)) {
      e->GetBasic()->SetBasePX(pg->InnRect.Left);
      // For a well the base point lies GOKBeg below or above the inner top, depending on its sign:
      // InnRect.Top 500 and GOKBeg 40 give 540. Other kinds use the inner top unchanged. The
      // addition is unsigned for the same reason as in Basics.
      e->GetBasic()->SetBasePY(qint32(quint32(pg->InnRect.Top) + quint32(AWell ? pg->GOKBeg : 0)));
    }
  return e;
}

// Adds the converted children to AList, which is either a group's own list or the document's list.
// A group without a collection and empty slots are skipped, and children of a kind that
// AssignLegacyElement does not know add nothing.
void ConvertChildren(const TQLO_EGroup& AOld, TGClass_GraphicObjects& AList, TGClass_Graphic& ARoot, int ADepth) {
  for (int i = 0; AOld.TheObjects && i < AOld.TheObjects->Count(); ++i)
    if (TSObject* child = AOld.TheObjects->At(i)) AssignLegacyElement(*child, AList, ARoot, ADepth);
}

void AssignLegacyPictureOptions(const TQLBT_PictParam& AOld, TGClass_PictureDrawOptions& AOptions) {
  AOptions.SetTransparent(AOld.Transparent);
  AOptions.SetMonochromeColor(qint32(AOld.MonoColor));
  // The old field is a number; any value other than 0 turns the aspect ratio lock on.
  AOptions.SetKeepAspect(AOld.OriXYLen != 0);
}

// A group or object frame of the old document with the elements it holds; AFill sets what a
// kind holds besides them.
template <class TGroup, class TFill>
void ConvertGroup(const TQLO_EGroup& AOld, TGClass_GraphicObjects& AList, quint16 AKind, TGClass_Graphic& ARoot,
                  int ADepth, TFill AFill) {
  // The steps below depend on their order: the children must be in the group's list before the
  // sort IDs are numbered by that order and before the group's extent is computed. AFill runs
  // ahead of the children, so a frame already has its parameters when they are added.
  auto* group = NewElement<TGroup>(AList, AKind);
  RectangleBasics(AOld, *group->GetBasic());
  AFill(*group);
  ConvertChildren(AOld, *group->GetGroupObjects(), ARoot, ADepth);
  group->GetGroupObjects()->SetSortIDsByOrder();
  group->SetExtention();
}

// Searches depth first and stops at the first chart found. Lists nested deeper than level 64 are
// treated as holding no chart, which bounds the recursion.
bool HasChart(TGClass_GraphicObjects* AList, int ADepth) {
  if (!AList || ADepth > 64) return false;
  for (int i = 0; i < AList->Count(); ++i) {
    auto* e = QuarloDynCast<TGClass_GraphicElementar>(AList->CollectionItemClass(i));
    if (!e) continue;
    // The kind is compared rather than the class. A group is not a chart itself, so the search
    // goes on into its own list below.
    if (e->GetBasic() && e->GetBasic()->GetIdent() == QLOT_DrawQXChart) return true;
    if (auto* g = QuarloDynCast<TGClass_GraphicGroup>(e))
      if (HasChart(g->GetGroupObjects(), ADepth + 1)) return true;
  }
  return false;
}

}  // namespace

// The given list counts as level 0 of the nesting limit in HasChart.
bool GraphicHasChartElement(TGClass_GraphicObjects* AList) { return HasChart(AList, 0); }

// --- value conversions ------------------------------------------------------------------

void AssignLegacyLine(const TQLBT_BaseLineParam& AOld, TGClass_Line& ALine) {
  OutlineFrom(AOld.PenInd, AOld.PenColor, AOld.PenWidth, ALine);
}

// Translates a Windows LOGFONT style record. The text colour is not part of that record and comes
// in separately.
void AssignLegacyFont(const TSLogFont& AOld, quint32 AColor, TGClass_Font& AFont) {
  QString face = AOld.lfFaceName;
  // The face name can carry a terminating zero character and whatever follows it; the name is cut
  // there so that it matches a real font name.
  const qsizetype zero = face.indexOf(QChar(0));
  if (zero >= 0) face.truncate(zero);
  AFont.SetFontName(face);
  // A negative lfHeight means character height in pixels, hence the sign change: -16 gives 16 * 72
  // / 96 = 12 points. A positive height comes out negative and is clamped to 0 in the next line,
  // and the upper bound keeps the cast to quint16 in range.
  const double size = -(double(AOld.lfHeight) * 72.0 / kFontResolution);
  AFont.SetFontSize(quint16(std::clamp<double>(std::round(size), 0, 65535)));
  // The new font knows just bold or not bold. The normal weight 400 stays regular, while 500
  // already counts as bold.
  AFont.SetFontBold(AOld.lfWeight > 400);
  AFont.SetFontItalic(AOld.lfItalic != 0);
  AFont.SetFontUnderline(AOld.lfUnderline != 0);
  AFont.SetFontStrikeOut(AOld.lfStrikeOut != 0);
  AFont.SetFontColor(qint32(AColor));
  // lfEscapement is in tenths of a degree, so 900 is a quarter turn. Values outside 0 to 3599 are
  // replaced by 0, not wrapped round.
  AFont.SetFontAngle(AOld.lfEscapement > 3599 || AOld.lfEscapement < 0 ? 0 : quint16(AOld.lfEscapement));
  AFont.CheckFontCharSet();
}

// Resets the sign definitions and then fills them from the old sign. The table and type survive
// the reset, so callers set those two first, as AssignLegacyFillParam does.
void AssignLegacySign(const T3SDSign& AOld, TGClass_GraphicSign& ASign) {
  TGClass_MergedSign* defs = ASign.SignDefs();
  // Assigning a fresh object clears signs left from earlier content. Without it, a sign with two
  // main entries would keep the old third and fourth ones.
  TQuarloPtr<TGClass_MergedSign> fresh = TGClass_MergedSign::CreateRoot();
  fresh->SetSignTab(defs->SignTab());
  fresh->SetSignType(defs->SignType());
  defs->AssignClass(fresh.get());
  TGClass_SingleSign* mains[4] = {defs->MainSign1(), defs->MainSign2(), defs->MainSign3(), defs->MainSign4()};
  // The count comes from the document and is capped at the four slots of the mains array. With a
  // count of 0 the loop does not run and the main signs keep their fresh defaults.
  const int count = std::min<int>(AOld.MainSignC, 4);
  for (int i = 0; i < count; ++i) {
    mains[i]->SetIndex(quint16(AOld.MainSign[i].SIdx));
    mains[i]->SetIntensity(AOld.MainSign[i].SQu);
  }
  defs->HelpSign()->SetIndex(quint16(AOld.NebenSign.SIdx));
  defs->HelpSign()->SetIntensity(AOld.NebenSign.SQu);
  TGClass_SignColors* colors = ASign.Colors();
  colors->SetBackColor(qint32(AOld.BackColor));
  colors->SetSignColor(qint32(AOld.SignColor));
  colors->SetUserDefined(true);
  colors->SetTransparent(AOld.Transparent);
}

// Table and type go in before AssignLegacySign, which carries them through its reset. Any fill
// type other than FTQL_Vector becomes FTQL_Brush.
void AssignLegacyFillParam(const TQLBT_BaseFillParam& AOld, TGClass_GraphicSign& ASign) {
  ASign.SignDefs()->SetSignTab(AOld.SignTab);
  ASign.SignDefs()->SetSignType(AOld.FillType == FTQL_Vector ? FTQL_Vector : FTQL_Brush);
  AssignLegacySign(AOld.FillSign, ASign);
  ASign.Colors()->SetPenWidth(quint8(AOld.SignPenW & 0xFF));
}

void AssignLegacyFillOutline(const TQLBT_BaseFillParam& AOld, TGClass_SignOutLine& ASignOutLine) {
  AssignLegacyFillParam(AOld, *ASignOutLine.Sign());
  OutlineFrom(AOld.PenInd, AOld.PenColor, AOld.PenWidth, *ASignOutLine.OutLine());
}

// A raster fill has its sign type fixed to brush, and the sign table already in the target stays
// as it is. The type must be set before AssignLegacySign, which preserves it.
void AssignLegacyRasterFill(const TQLBT_RasterFillParam& AOld, TGClass_SignOutLine& ASignOutLine) {
  ASignOutLine.Sign()->SignDefs()->SetSignType(FTQL_Brush);
  AssignLegacySign(AOld.FillSign, *ASignOutLine.Sign());
  OutlineFrom(AOld.PenInd, AOld.PenColor, AOld.PenWidth, *ASignOutLine.OutLine());
}

void AssignLegacySymbol(const TQLBT_SymbolParam& AOld, TGClass_GraphicSymbol& ASymbol) {
  ASymbol.SymbolDefs()->SetSymbTab(AOld.SymbTab);
  ASymbol.SymbolDefs()->SetIndex(quint16(AOld.SymbNr));
  AssignLegacyRasterFill(AOld.SymbDraw, *ASymbol.SignOutLine());
  // Has to follow AssignLegacyRasterFill, which sets transparency from the fill sign. For a symbol
  // the background mode decides instead, with 0 meaning transparent.
  ASymbol.SignOutLine()->Sign()->Colors()->SetTransparent(AOld.BackMode == 0);
}

void AssignLegacyText(const TQLBT_TextParam& AOld, TGClass_TextOut& AText) {
  TGClass_Font* font = AText.Font();
  AssignLegacyFont(AOld.TheFont, AOld.TextCol, *font);
  // IstSchraeg is asked of the font that AssignLegacyFont has just filled, so that call must come
  // first. When it answers true, the old alignment is replaced by 0.
  font->SetTextAlign(font->IstSchraeg() ? 0 : quint16(AOld.TheAlign));
  font->SetTransparent(AOld.BackMode == 0);
  font->SetBackColor(qint32(AOld.BackColor));
  TGClass_TextParams* params = AText.TextParams();
  params->SetText(AOld.TheText);
  params->SetTranslation(AOld.TrcNumb);
  params->SetWordBreak(AOld.WordBreak);
  params->SetIgnoreDBBackSlash(AOld.IgnDBBS);
  params->SetReplaceDBBackSlash(AOld.ReplBS);
}

// Returns a reference to one buffer shared by the whole program, so a caller can store the picture
// through it. It starts out empty and has to be filled before a conversion to have an effect in
// AssignLegacyPicture.
QByteArray& LegacyMissingFilePicture() {
  static QByteArray picture;
  return picture;
}

void AssignLegacyPicture(const TQLBT_PictParam& AOld, TGClass_Picture& APicture, TGClass_Graphic& ARoot, int ADepth) {
  TGClass_PictureDataSource* source = APicture.PictureDataSource();
  // The source is emptied first, so an unknown BildType or a case whose data is absent does not
  // keep earlier picture data.
  source->SetPictureData(nullptr);
  switch (AOld.BildType) {
    case 1:
      if (AOld.AnBitmap) {
        source->SetPictureBytes(AOld.AnBitmap->FImage);
        source->SetPictureType(gpt_mcm);
        source->SetPictureSubType(gifmt_bmp);
      }
      break;
    case 2:
      // A file of the image lists that was missing: the program's picture for missing files.
      if (!LegacyMissingFilePicture().isEmpty()) source->SetPictureBytes(LegacyMissingFilePicture());
      // The type is set even when no replacement picture has been stored; the source then has a
      // metafile type without bytes.
      source->SetPictureType(gpt_metafile);
      break;
    case 3:
      if (AOld.AnQuarlo) {
        // Embedded graphics convert recursively, so their depth is limited. At ADepth equal to
        // MaxLegacyGraphicNesting the next level is left out with a warning on the document, and
        // the break leaves the switch, so the picture still gets its draw options.
        if (ADepth + 1 > MaxLegacyGraphicNesting) {
          TStringList warning;
          warning.Add(ResStrFmt(QX_LegacyGraphicTooDeep, {QString::number(MaxLegacyGraphicNesting)}));
          ARoot.AddExceptionMessages(warning);
          break;
        }
        // The embedded graphic is converted as a document of its own and stored in the picture as
        // bytes. The inner object ends with this block, so its warnings are copied to ARoot first;
        // repeated at each level, this brings them up to the outermost document.
        TQuarloPtr<TGClass_Graphic> inner = TGClass_Graphic::CreateRoot();
        AssignLegacyGraphic(*AOld.AnQuarlo, *inner, ADepth + 1);
        if (!inner->ExceptionStack.isEmpty()) {
          TStringList lines;
          for (const QString& line : inner->ExceptionStack) lines.Add(line);
          ARoot.AddExceptionMessages(lines);
        }
        source->SetPictureBytes(inner->SaveQuarloClassToBytes());
        source->SetPictureType(gpt_quarlo);
      }
      break;
    case 4:
      if (!AOld.AnJPG.Data.isEmpty()) {
        source->SetPictureBytes(AOld.AnJPG.Data);
        source->SetPictureType(gpt_mcm);
        // The type byte of the old picture data is the image's own format (same order).
        source->SetPictureSubType(AOld.AnJPG.PictureType <= gifmt_tif ? TQuarloImageFormat(AOld.AnJPG.PictureType)
                                                                      : gifmt_unknown);
      }
      break;
    // Types 5 and 6 refer to a picture by name. No bytes are stored, and the two differ just in
    // the kind of source the name belongs to.
    case 5:
      source->SetDataSourceName(AOld.AnName);
      source->SetPictureType(gpt_Layoutlist);
      break;
    case 6:
      source->SetDataSourceName(AOld.AnName);
      source->SetPictureType(gpt_adc);
      break;
    default: break;
  }
  AssignLegacyPictureOptions(AOld, *APicture.PictureDrawOptions());
}

// --- object frames ----------------------------------------------------------------------

void AssignLegacyObjectFrame(const TQLO_Profil& AOld, TGClass_SObjectFrame& AFrame, TGClass_Graphic& ARoot) {
  const TQLPG_ProfilDP& p = AOld.PGParams;
  TGClass_SObjectFrameParams* params = AFrame.FrameParams();
  // 1 becomes a data connection, 2 a link, and any other value an empty connection.
  params->SetConnectionType(p.JoinTyp == 1 ? QLSCon_Data : p.JoinTyp == 2 ? QLSCon_Link : QLSCon_Empty);
  if (p.ThePrjID) AssignLegacyProjectParams(*p.ThePrjID, *params->GetProjectParams());
  params->SetLocationID(p.ActLocID);
  params->SetINVID(p.ActINVID);
  TGClass_ScaleParams* scale = params->GetScaleParams();
  // The scale field and the user break settings are written after the general scale parameters
  // because the old format keeps them beside ScaleP, not inside it.
  AssignLegacyScaleParams(p.ScaleP, *scale);
  scale->SetScaleField(p.ScaleVon);
  scale->SetUserBreak(p.UserBreak);
  scale->SetUserBreakBy(p.UserBreakD);
  // Only a data connection carries its own object. Links and empty connections are finished here
  // with their IDs and scale.
  if (p.JoinTyp != 1) return;
  if (const auto* old = dynamic_cast<const TSVO_LOCOBJ*>(AOld.TheSV.get())) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Graphic_Create(&ARoot);
    AssignLegacyLocationObject(*old, *object, true);
    // release() hands the object over to the frame, so the local pointer no longer deletes it at
    // the end of the block.
    AFrame.SetEmbeddedObject(object.release());
  }
}

// --- elements ---------------------------------------------------------------------------

void AssignLegacyElement(const TSObject& AOld, TGClass_GraphicObjects& AList, TGClass_Graphic& ARoot, int ADepth) {
  // Ident chooses the case, and a cast in the case or in ColumnElement then confirms that the
  // object really is of the matching class. If either fails, made stays null, nothing is added to
  // AList, and the steps after the switch are skipped.
  const auto* basis = dynamic_cast<const TQLO_EBasis*>(&AOld);
  if (!basis) return;
  TGClass_GraphicElementar* made = nullptr;
  switch (basis->Ident) {
    case QLOT_Quarlo3DrawRectangle:
      if (const auto* o = dynamic_cast<const TQLO_ERectangle*>(&AOld)) {
        auto* e = NewElement<TGClass_DrawRectangle>(AList, QLOT_DrawRectangle);
        RectangleBasics(*o, *e->GetBasic());
        AssignLegacyFillOutline(o->DrawParam, *e->SignOutLine());
        made = e;
      }
      break;
    case QLOT_Quarlo3DrawEllipse:
      if (const auto* o = dynamic_cast<const TQLO_EEllipse*>(&AOld)) {
        auto* e = NewElement<TGClass_DrawEllipse>(AList, QLOT_DrawEllipse);
        EllipseBasics(*o, *e->GetBasic());
        AssignLegacyFillOutline(o->DrawParam, *e->SignOutLine());
        made = e;
      }
      break;
    case QLOT_Quarlo3DrawCircle:
      if (const auto* o = dynamic_cast<const TQLO_ECircle*>(&AOld)) {
        auto* e = NewElement<TGClass_DrawCircle>(AList, QLOT_DrawCircle);
        // A circle has no width and height in the old format, so the plain basics are used and the
        // radius is stored in the X width fields; the Y widths are not set.
        Basics(*o, *e->GetBasic());
        e->GetBasic()->SetXWide(o->Radius);
        e->GetBasic()->SetRXWide(o->RRadius);
        e->GetBasic()->SetMinXWide(o->MinRadius);
        AssignLegacyFillOutline(o->DrawParam, *e->SignOutLine());
        made = e;
      }
      break;
    case QLOT_Quarlo3DrawText:
    case QLOT_DrawVarText:
      if (const auto* o = dynamic_cast<const TQLO_EText*>(&AOld)) {
        // The variable text class derives from the plain one, so both kinds share the filling code
        // below and differ just in the class created and the kind recorded.
        TGClass_DrawText* e = basis->Ident == QLOT_DrawVarText
                                  ? NewElement<TGClass_DrawVarText>(AList, QLOT_DrawVarText)
                                  : NewElement<TGClass_DrawText>(AList, QLOT_DrawText);
        RectangleBasics(*o, *e->GetBasic());
        AssignLegacyText(o->TextParam, *e->TextO());
        made = e;
      }
      break;
    case QLOT_Quarlo3DrawLine:
      if (const auto* o = dynamic_cast<const TQLO_ELine*>(&AOld)) {
        auto* e = NewElement<TGClass_DrawLine>(AList, QLOT_DrawLine);
        RectangleBasics(*o, *e->GetBasic());
        AssignLegacyLine(o->DrawParam, *e->LineOutLine()->Line());
        AssignLegacyAttributes(o->AttrDS.get(), *e);
        made = e;
      }
      break;
    case QLOT_Quarlo3DrawPolyLine:
      if (const auto* o = dynamic_cast<const TQLO_EPolyline*>(&AOld)) {
        auto* e = NewElement<TGClass_DrawPolyLine>(AList, QLOT_DrawPolyLine);
        RectangleBasics(*o, *e->GetBasic());
        for (TQLO_EPolyPoint* p : ItemsOfColl<TQLO_EPolyPoint>(o->PP.get())) e->PolyPoints()->AddPoint(p->X, p->Y, p->RX, p->RY, false);
        AssignLegacyFillOutline(o->DrawParam, *e->SignOutLine());
        AssignLegacyAttributes(o->AttrDS.get(), *e);
        made = e;
      }
      break;
    case QLOT_Quarlo3DrawPicture:
    case QLOT_DrawVarPicture:
      if (const auto* o = dynamic_cast<const TQLO_EPicture*>(&AOld)) {
        TGClass_DrawPicture* e = basis->Ident == QLOT_DrawVarPicture
                                     ? NewElement<TGClass_DrawVarPicture>(AList, QLOT_DrawVarPicture)
                                     : NewElement<TGClass_DrawPicture>(AList, QLOT_DrawPicture);
        RectangleBasics(*o, *e->GetBasic());
        const auto* var = dynamic_cast<const TQLO_EVarPict*>(&AOld);
        // Both conditions are needed: an object marked as a variable picture but lacking the
        // variable parameters is converted below as an ordinary picture.
        if (basis->Ident == QLOT_DrawVarPicture && var) {
          TGClass_PictureDataSource* source = e->Picture()->PictureDataSource();
          const TQLPG_VarPictParam& v = var->VarPictParam;
          // ImageSource drives both this type and the variable source in the next line, and the
          // two must agree: 1 gives the layout list in both, 2 gives adc in both, and anything
          // else gives an empty type with a file source.
          source->SetPictureType(v.ImageSource == 1 ? gpt_Layoutlist : v.ImageSource == 2 ? gpt_adc : gpt_empty);
          source->SetVarPictureSource(v.ImageSource == 1 ? gvps_layoutlist : v.ImageSource == 2 ? gvps_adc : gvps_file);
          source->SetPictureADCLink(v.ImageLayer == 1   ? gpadcl_project
                                    : v.ImageLayer == 2 ? gpadcl_database
                                    : v.ImageLayer == 3 ? gpadcl_invid
                                                        : gpadcl_location);
          source->SetPictureSourceMacro(v.TheVar);
          source->SetMacroTRC(v.TrcNumb);
          source->SetPrintIcon(v.PrintIcon);
          AssignLegacyPictureOptions(o->PictParam, *e->Picture()->PictureDrawOptions());
        } else {
          AssignLegacyPicture(o->PictParam, *e->Picture(), ARoot, ADepth);
        }
        made = e;
      }
      break;
    case QLOT_Quarlo3Symbol:
      if (const auto* o = dynamic_cast<const TQLO_ESymbol*>(&AOld)) {
        auto* e = NewElement<TGClass_DrawSymbol>(AList, QLOT_DrawSymbol);
        // An old symbol is sized like an ellipse, so it shares that base's position and size
        // fields.
        EllipseBasics(*o, *e->GetBasic());
        AssignLegacySymbol(o->DrawParam, *e->Symbol());
        made = e;
      }
      break;
    // Log, well and data sequence pass true to take a base point from the inner rectangle; the
    // remaining column kinds pass false and leave it unset. The well's second true adds GOKBeg.
    case QLOT_DrawLog: made = ColumnElement(AList, AOld, QLOT_DrawLog, true); break;
    case QLOT_DrawWell: made = ColumnElement(AList, AOld, QLOT_DrawWell, true, true); break;
    case QLOT_DrawDepthScale: made = ColumnElement(AList, AOld, QLOT_DrawDepthScale, false); break;
    case QLOT_DrawGWater: made = ColumnElement(AList, AOld, QLOT_DrawGWater, false); break;
    case QLOT_DrawSamples: made = ColumnElement(AList, AOld, QLOT_DrawSamples, false); break;
    case QLOT_DrawDataSequence:
      made = ColumnElement(AList, AOld, QLOT_DrawDataSequence, true);
      break;
    case QLOT_DrawSymbolLog: made = ColumnElement(AList, AOld, QLOT_DrawSymbolLog, false); break;
    case QLOT_DrawQXChart: made = ColumnElement(AList, AOld, QLOT_DrawQXChart, false); break;
    case QLOT_DrawReport: made = ColumnElement(AList, AOld, QLOT_DrawReport, false); break;
    default: break;
  }
  // A chart gets its settings from GRFChartParam and never goes through AssignLegacyColumnParams,
  // even if the old object is not a TQLO_EGGL and the chart keeps its defaults. Each other element
  // made here is passed on, plain shapes included.
  if (made && basis->Ident == QLOT_DrawQXChart) {
    const auto* old = dynamic_cast<const TQLO_EGGL*>(&AOld);
    if (auto* chart = QuarloDynCast<TGClass_DrawQXChart>(made); chart && old)
      AssignLegacyTimeLineChart(old->GRFChartParam, *chart->QXChartParams());
  } else if (made) {
    AssignLegacyColumnParams(AOld, *made);
  }
  if (made) {
    // The page values and points of an old element are checked as a stored element's are: a
    // damaged document is refused before the extent is computed from them (sums that would
    // overflow).
    const TGClass_GraphicBasic* b = made->GetBasic();
    if (auto* poly = QuarloDynCast<TGClass_DrawPolyLine>(made); poly && poly->PolyPoints())
      for (int i = 0; i < poly->PolyPoints()->PointCount(); ++i)
        CheckLoadedPageUnits({poly->PolyPoints()->PointAt(i)->X(), poly->PolyPoints()->PointAt(i)->Y()});
    if (b) {
      CheckLoadedPageUnits({b->XPos(), b->YPos(), b->BasePX(), b->BasePY()});
      // Sizes are checked against their own limit, MostStoredPageSize, separately from the
      // positions above.
      CheckLoadedPageUnits({b->XWide(), b->YWide(), b->MinXWide(), b->MinYWide()}, MostStoredPageSize);
    }
    // Needs the final position, size and points, so it follows the settings and checks above.
    made->SetExtention();
    // The computed extent is checked as well, because a position and a size that each pass can
    // still add up to an edge outside the range.
    if (b) CheckLoadedPageUnits({made->ExtR.Left, made->ExtR.Top, made->ExtR.Right, made->ExtR.Bottom});
  }
}

// --- the document -----------------------------------------------------------------------

void AssignLegacyGraphic(const TQL_Coll& AOld, TGClass_Graphic& AGraphic, int ADepth) {
  AGraphic.SetLListID(quint16(AOld.LListID));
  AGraphic.SetDescription(AOld.LongName);
  if (AOld.LayoutType == 1) AGraphic.SetGraphicOption(gob_IsLodeportPrint, true);
  // Layers.
  TGClass_Layers* layers = AGraphic.GetGraphicLayers()->Layers();
  while (layers->Count() > 0) layers->AtFree(0);
  // The target's layers were removed just above, so the result holds the old document's layers
  // without mixing in the defaults.
  for (TQLO_Layer* l : ItemsOfColl<TQLO_Layer>(AOld.GraphLayer.get())) {
    auto* layer = AddItemOf<TGClass_Layer>(layers);
    layer->SetNumber(l->Number);
    layer->SetName(l->Name);
    layer->SetVisible(l->IsVisible());
  }
  AGraphic.GetGraphicLayers()->SetActLayer(AOld.ActLayer);
  // As a load leaves them: at least one layer, sorted by name.
  layers->AfterInitClass();
  // Page.
  if (const TQLO_PrjSystem* prj = AOld.PrjSystem.get()) {
    // Reached only when the old document has a projection system; otherwise the page keeps the
    // settings it was created with.
    TGClass_GraphicPage* page = AGraphic.GetGraphicPage();
    TGClass_ProjectionParams* p = page->ProjectionParams();
    p->SetPaperPosX(prj->PrjParams.PapX);
    p->SetPaperPosY(prj->PrjParams.PapY);
    p->SetWorldPosX(prj->PrjParams.WldX);
    p->SetWorldPosY(prj->PrjParams.WldY);
    p->SetScaleX(prj->PrjParams.WldXS);
    p->SetScaleY(prj->PrjParams.WldYS);
    p->SetXDirectionRight(prj->PrjParams.ToRight);
    p->SetYDirectionDown(prj->PrjParams.ToDown);
    p->SetUseProjection(prj->PrjParams.IsOn);
    page->PageParams()->SetPageSizeX(prj->PageParams.PageFX);
    page->PageParams()->SetPageSizeY(prj->PageParams.PageFY);
    page->SetDefaultUnitFactor(prj->DefFaktor);
    page->SetDefaultUnitName(prj->DefUnit);
    // Pairs each old unit list with its new counterpart, so that position and size units go
    // through the same loop.
    const struct {
      const TQLO_Units* From;
      TGClass_ProjectionUnits* To;
    } units[] = {{prj->PosUnits.get(), page->PositionUnits()}, {prj->SizeUnits.get(), page->SizeUnits()}};
    for (const auto& u : units) {
      // A missing old list is skipped before the clearing step, so the page then keeps its default
      // units.
      if (!u.From || !u.To) continue;
      while (u.To->Count() > 0) u.To->AtFree(0);
      for (TQLO_Unit* unit : ItemsOfColl<TQLO_Unit>(u.From)) {
        auto* to = AddItemOf<TGClass_ProjectionUnit>(u.To);
        to->SetProjectionUnitFactor(unit->Faktor);
        to->SetProjectionUnitName(unit->ProjectionUnitName);
      }
    }
  }
  // Elements.
  TGClass_GraphicObjects* objects = AGraphic.GetGraphicObjects();
  while (objects->Count() > 0) objects->AtFree(0);
  for (int i = 0; i < AOld.Count(); ++i) {
    // Top-level entries count only if they are groups; anything else in the collection is passed
    // over.
    const auto* group = dynamic_cast<const TQLO_EGroup*>(AOld.At(i));
    if (!group) continue;
    switch (group->Ident) {
      case QLOT_GraphicGroup:
        // A group inside the group is no element kind of its own: it is dropped with its
        // contents.
        ConvertGroup<TGClass_GraphicGroup>(*group, *objects, QLOT_GraphicGroup, AGraphic, ADepth,
                                           [](TGClass_GraphicGroup&) {});
        break;
      case QLOT_DrawRectangle:
      case QLOT_DrawEllipse:
      case QLOT_DrawCircle:
      case QLOT_DrawText:
      case QLOT_DrawLine:
      case QLOT_DrawPolyLine:
      case QLOT_DrawPicture:
      // For these kinds the old group is a mere container. Its children go straight into the
      // document's list, in their old order, and no group is created for them.
      case QLOT_DrawSymbol: ConvertChildren(*group, *objects, AGraphic, ADepth); break;
      case QLOT_SObjectFrame:
        ConvertGroup<TGClass_SObjectFrame>(*group, *objects, QLOT_SObjectFrame, AGraphic, ADepth,
                                           [&](TGClass_SObjectFrame& frame) {
                                             // The frame is created whatever the old class is. If
                                             // the group is not a TQLO_Profil, it gets its basics
                                             // and children, while its parameters stay at their
                                             // defaults.
                                             if (const auto* profile = dynamic_cast<const TQLO_Profil*>(group))
                                               AssignLegacyObjectFrame(*profile, frame, AGraphic);
                                           });
        break;
      default: break;
    }
  }
  // Runs after the last element has been added, since the IDs follow the order of the finished
  // list.
  objects->SetSortIDsByOrder();
  // The master cross-section and site plan.
  if (AOld.SchnittParams && LegacySectionHoldsAnything(*AOld.SchnittParams))
    AssignLegacySection(*AOld.SchnittParams, *AGraphic.MasterCrossNeed());
  // The old parameters are tested for content first, so MasterSitePlanNeed is not called for an
  // empty site plan.
  if (AOld.PlanParams && LegacySitePlanHoldsAnything(*AOld.PlanParams))
    AssignLegacySitePlan(*AOld.PlanParams, *AGraphic.MasterSitePlanNeed());
  // The attribute definition: the first object type of the old definitions.
  const auto* definition = dynamic_cast<const TLTO_LTP*>(AOld.AttributeDef.get());
  // A definition without location types is ignored, and the graphic's attributes are left as they
  // were.
  if (definition && definition->LTP_LocTypes && definition->LTP_LocTypes->Count() > 0) {
    // The type and the table structures gathered below are pointers obtained from this temporary
    // object, so SetFromObjectType has to be called while it still exists.
    TQuarloPtr<TGClass_ObjectTypeDefinitions> definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
    definitions->AssignLegacyObjectTypeDefinitions(*definition);
    TGClass_ObjectTypes* types = definitions->GetObjectTypes();
    if (TGClass_ObjectType* type = types->Count() > 0 ? types->ObjectType(0) : nullptr) {
      TAttributeObjectType attributes;
      attributes.Descriptor = type->Descriptor();
      attributes.DisplayName = type->GetDisplayNameCLDefault();
      attributes.Options = type->Options();
      for (TGClass_TableStructure* t : definitions->ObjectTypeCoreStructures(type->Descriptor(), kAttributeTableType))
        if (t && t->Description()) attributes.AttributeTables.append({qint32(t->Description()->Tab_Opt()), t});
      AGraphic.GetGraphicAttributes()->SetFromObjectType(attributes);
    }
  }
}

// AGraphic is not touched until the old data has been read and converted, so a failure raised
// before then leaves the caller's document as it was.
void LoadLegacyGraphicStream(TGClass_Graphic& AGraphic, TQuarloStream& S) {
  std::unique_ptr<TSObject> object;
  {
    // The string mode applies to reading the old objects alone; the braces end it before the
    // conversion and the save and load that follow.
    const TStreamStringModeScope mode(0);
    object = GetSObject(S);
  }
  // The cast gives null both for no object and for an object of another class. Either is reported
  // as a read error, and the code below relies on that call not returning.
  auto* old = dynamic_cast<TQL_Coll*>(object.get());
  if (!old) RaiseStreamReadError();
  TQuarloPtr<TGClass_Graphic> converted = TGClass_Graphic::CreateRoot();
  AssignLegacyGraphic(*old, *converted);
  // Frees the old tree before the document is stored and loaded, so both do not fill memory at
  // once. The pointer old must not be used after this.
  object.reset();
  // Through its stored form, so that the document is what loading its saved file gives
  // (collections a load sorts, defaults a load completes).
  TQuarloStream stored;
  converted->SaveQuarloClassToStream(stored);
  // Saving leaves the position at the end of the written data, so the stream is rewound before it
  // is read.
  stored.SetPosition(0);
  AGraphic.LoadQuarloClassFromStream(stored);
  // Set after the load, so the warnings gathered during the conversion replace whatever list the
  // load left in AGraphic.
  AGraphic.ExceptionStack = converted->ExceptionStack;
}
