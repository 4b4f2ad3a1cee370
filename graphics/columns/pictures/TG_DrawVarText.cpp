/*
 * Turns a text template with $...$ macros into the text shown for the object of its frame. Expand
 * does the work in passes over one string: selectors, general data, measurement and query data,
 * general data again, then print page, link and final formatting. Its result lands in OutPutText,
 * OutScreenOnly and ConditionFontColor, which the drawing side reads through GetOutPutText and
 * GetConditionFontColor. A finished expansion may be kept under a key of everything it rests on,
 * and an equal key brings it back without a new translation. The remaining methods serve the
 * editor: the print page start number inside the template, lists, parameter trees and query
 * renames.
 */
#include "graphics/columns/pictures/TG_DrawVarText.h"

#include <QRegularExpression>
#include <stdexcept>

#include "base/NumberText.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/primitives/QuarloRtf.h"
#include "graphics/primitives/TG_RtfText.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "tables/TG_Table.h"

namespace {
constexpr quint16 kPrintPageStartNumberClassID = 491;
constexpr quint16 kTextSelElementClassID = 499;
constexpr qint32 kImageQuery = 90;
// There is no space after the arrow, unlike the "-> " prefix of frame query names, so
// DATA_HandleFrameQueryNames passes this name by.
const QString kObjectManagerQuery = QStringLiteral("->UTQREP");
// The mark of a backslash of a database value that stays through the final formatting: a
// character of private use, which rich text keeps (it drops control characters).
constexpr QChar kKeptBackslash(0xE000);

// The codes of the page- and time-dependent run-time variables of an object type: a template
// naming a variable of one of them is expanded again at every drawing.
bool IsDrawingTimeVariableCode(qint32 ACode) {
  // Codes 7, 8 and 33 are also the ones Expand itself fills, from the page information and the
  // print page.
  switch (ACode) {
    case 7: case 8: case 11: case 12: case 13: case 14: case 33: case 39: case 40: case 41: case 71: case 72:
    case 73:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Reads (GetIt) or writes the start number of the first print page macro in the template. Reading
// "$%PRNBLATT@3$" sets APrnActPage to 3 and returns the template unchanged; writing 5 returns
// "$%PRNBLATT@5$". A template with both keywords is handled for PRNBLATT only.
QString VarTextPrnActPage(const QString& ATemplate, qint32& APrnActPage, bool GetIt) {
  // Set before the first return, so a reader gets 1 for a template without macro, without closing
  // '$' or without '@'.
  if (GetIt) APrnActPage = 1;
  QString keyword;
  if (ATemplate.contains(QLatin1String("%PRNBLATT"), Qt::CaseInsensitive))
    keyword = QStringLiteral("$%PRNBLATT");
  else if (ATemplate.contains(QLatin1String("%PRNPAGE"), Qt::CaseInsensitive))
    keyword = QStringLiteral("$%PRNPAGE");
  else
    return ATemplate;
  // Searched in the template itself without regard to case: an upper-cased copy may differ
  // in length ("ß" becomes "SS"), and its offsets would not fit the original.
  const qsizetype start = ATemplate.indexOf(keyword, 0, Qt::CaseInsensitive);
  // The test above looked for the keyword without its '$'; a bare "%PRNPAGE" in running text
  // passes it and ends here.
  if (start < 0) return ATemplate;
  const qsizetype afterKeyword = start + keyword.size();
  const qsizetype close = ATemplate.indexOf(QLatin1Char('$'), afterKeyword);
  if (close < 0) return ATemplate;
  const qsizetype at = ATemplate.lastIndexOf(QLatin1Char('@'), close - 1);
  // An '@' counts only between keyword and closing '$'. The backward search may also hit one
  // earlier in the text, such as a mail address in front of the macro.
  const bool hasAt = at >= afterKeyword;
  if (GetIt) {
    if (hasAt) {
      bool ok = false;
      const qint32 n = ATemplate.mid(at + 1, close - at - 1).toInt(&ok);
      // Anything after '@' that is not a whole number reads as 1, the same as no start number.
      APrnActPage = ok ? n : 1;
    }
    return ATemplate;
  }
  QString result = ATemplate;
  // An existing number is replaced; otherwise "@n" goes in front of the closing '$', so
  // "$%PRNPAGE$" with 5 becomes "$%PRNPAGE@5$".
  if (hasAt)
    result.replace(at + 1, close - at - 1, QString::number(APrnActPage));
  else
    result.insert(close, QLatin1Char('@') + QString::number(APrnActPage));
  return result;
}

// Hashes the object data an expansion can depend on, so Expand sees a change without being
// notified. Reaching a table's structure may throw std::logic_error for an object without
// definitions; the caller catches it and then keeps nothing.
size_t VarTextObjectDataStamp(const TGClass_QuarloObject& AObject, bool AAllTables) {
  size_t seed = qHashMulti(0, AObject.ObjectID(), AObject.ProjectID());
  const auto addRecords = [&seed](const TGClass_Table& ATable) {
    const int records = ATable.RecordCount();
    for (int r = 0; r < records; ++r) {
      const TGClass_Record* record = ATable.GetRecord(r);
      if (!record) continue;
      const TMEMClass_RecordValues& values = record->MEMValues();
      // The value count goes in before the values, so the boundary between two records takes part
      // in the stamp.
      seed = qHashMulti(seed, values.Count());
      for (qsizetype i = 0; i < values.Count(); ++i)
        if (const TMEMClass_RecordValue* v = values.At(i)) seed = qHashMulti(seed, v->FieldIndex, v->Value);
    }
  };
  if (const TGClass_Tables* tables = AObject.DataTables())
    for (const TGClass_Table* table : ItemsOf<TGClass_Table>(tables)) {
      // The record count enters for each table, even where the values are left out below; an added
      // or deleted record therefore changes the stamp in both modes.
      seed = qHashMulti(seed, table->RecordCount());
      const TGClass_TableStructure* structure = AAllTables ? nullptr : table->TableStructure();
      // With AAllTables false, only tables of type 1 give their values. The structure is then
      // needed to tell the type; with AAllTables true it is not asked for at all.
      if (AAllTables || (structure && structure->TableType() == 1)) addRecords(*table);
    }
  return seed;
}

void TGClass_DrawVarText::InitRuntime() {
  TGClass_DrawText::InitRuntime();
  QLLinkParams.reset();
  ConditionFontColor = 0;
  InvalidateExpansion();
}

void TGClass_DrawVarText::FreeRuntime() {
  QLLinkParams.reset();
  InvalidateExpansion();
  TGClass_DrawText::FreeRuntime();
}

// Resetting the key is what makes the kept values unusable, since Expand compares it before
// reading them. Anything that changes the result but is not part of TExpansionKey has to call
// this.
void TGClass_DrawVarText::InvalidateExpansion() {
  FKeptKey.reset();
  FKeptText.clear();
  FKeptScreenOnly = false;
  FKeptFontColor = 0;
}

// A '%' marks a run-time variable, whose value may change while object and template stay the same.
// Condition links in a portal are evaluated anew each time, so such a text is not kept either.
bool TGClass_DrawVarText::ExpansionKeepable(const QString& AText) {
  if (AText.contains(QLatin1Char('%'))) return false;
  return !PortalEnabled() || !ConditionLinks() || ConditionLinks()->Count() == 0;
}

void TGClass_DrawVarText::AfterInitClass() {
  TGClass_DrawText::AfterInitClass();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetIdentKind(QLOT_DrawVarText);
}

void TGClass_DrawVarText::InitHelp() {
  SetHelpClassID(2260);
  if (GetBasic()) GetBasic()->SetHelpClassID(2261);
  if (TextO()) TextO()->SetHelpClassID(2263);
  if (TextParams()) TextParams()->SetHelpClassID(2267);
  if (GraphicObjectLink()) GraphicObjectLink()->SetHelpClassID(2265);
  if (Font()) Font()->SetHelpClassID(2268);
}

QString TGClass_DrawVarText::GetUserClassName() {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic && !basic->ElementName().isEmpty() ? basic->ElementName() : ResStr(1155);
}

QString TGClass_DrawVarText::GetObjName() { return ResStr(1155); }

void TGClass_DrawVarText::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

// Accepts only a class paste from another element of this class. Just the four parts below are
// taken over; GetBasic() is not assigned, so the target keeps its own basic data.
void TGClass_DrawVarText::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  auto* source = QuarloDynCast<TGClass_DrawVarText>(ClipClass);
  if (InsertOption != tclpo_PasteClass || !source) return;
  TextO()->AssignClass(source->TextO());
  TextRenderOptions()->AssignClass(source->TextRenderOptions());
  GraphicObjectLink()->AssignClass(source->GraphicObjectLink());
  ConditionLinks()->AssignClass(source->ConditionLinks());
}

QString TGClass_DrawVarText::TabList_GetInfoHint(qint32) { return ResStr(2715); }

void TGClass_DrawVarText::TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32, TStrings& List) {
  if (QuarloDynCast<TGClass_GraphicObjectLink>(PropQuarlo)) {
    // The query name stands in brackets behind the readable text, so the entry carries the name
    // that Expand compares with kObjectManagerQuery.
    TabList_AddListItem(List, ResStr(5884) + QStringLiteral(" [") + kObjectManagerQuery + u']', kImageQuery);
    TStringList queries;
    DATA_AddQueryDataSources(queries);
    List.AddStrings(queries);
  } else if (QuarloDynCast<TGClass_QLQLSetting>(PropQuarlo)) {
    PORTAL_AddLayoutQVCNames(*this, PropQuarlo, List);
  }
}

bool TGClass_DrawVarText::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  // A width of -1 means that the user gave none; 300 is then used.
  ObjXWide = AUserWide == -1 ? 300 : AUserWide;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

QString TGClass_DrawVarText::Template() const { return TextParams() ? TextParams()->Text() : QString(); }

void TGClass_DrawVarText::SetTemplate(const QString& AText) {
  if (TextParams()) TextParams()->SetText(AText);
}

// ConditionFontColor counts only while link parameters exist; without them the element's font
// colour is read directly, so a font change shows without a new expansion.
TColorRef TGClass_DrawVarText::GetConditionFontColor() {
  if (QLLinkParams) return TColorRef(ConditionFontColor);
  return Font() ? Font()->FontColor() : 0;
}

// Tells whether the finished text may be out of date at the next drawing. It looks for '%' plus
// the descriptor of each drawing-time variable in the template. A longer name that begins with the
// same descriptor matches too, which costs only an additional expansion.
bool TGClass_DrawVarText::NeedsExpansionOnDraw() {
  const QString t = Template();
  if (t.isEmpty()) return false;
  // MFrameObjIndex counts from 1 and the loaded objects from 0.
  TGClass_LoadedQuarloObject* loaded = DATA_NeedObject(qint32(GraphicObjectLink()->MFrameObjIndex()) - 1);
  if (!loaded || !loaded->LoadedObject) return false;
  TGClass_ObjectTypeVars* vars = nullptr;
  try {
    TGClass_ObjectType* type = loaded->LoadedObject->ObjectType();
    vars = type ? type->ObjectTypeVars() : nullptr;
  } catch (const std::logic_error&) {
    return false;  // an object that reaches no definitions has no variables
  }
  if (!vars) return false;
  for (int i = 0; i < vars->VarCount(); ++i) {
    const TGClass_ObjectTypeVar* v = vars->Var(i);
    // The descriptor must not be empty: the search would then be for "%" alone and match any
    // template with a percent sign.
    if (v && v->VarType() == 3 && IsDrawingTimeVariableCode(StrToIntOrZero(v->ObjectTypeVarValue())) &&
        !v->Descriptor().isEmpty() && t.contains(QLatin1Char('%') + v->Descriptor(), Qt::CaseInsensitive))
      return true;
  }
  return false;
}

void TGClass_DrawVarText::GetOutPutText(bool ForDrawToDevice) {
  // Drawing reuses the text on hand unless a drawing-time variable is named. Any other caller goes
  // to Expand, which may still answer from the kept expansion.
  if (ForDrawToDevice && !OutPutText.isEmpty() && !NeedsExpansionOnDraw()) return;
  Expand();
}

// Tests for blank text and, if it is blank, also sets the result: "?" marked as screen-only.
// Callers must then skip further translation, or the "?" would be overwritten. AText may be
// OutPutText itself, because it is read completely before the assignment.
bool TGClass_DrawVarText::BlankTest(const QString& AText) {
  const bool rtf = TextParams() && TextParams()->AsRTF();
  // Rich text is never an empty string, as its control words remain; only its plain text shows
  // whether something would be visible.
  const QString plain = rtf ? RtfOrPlainToPlainText(AText) : AText;
  if (!plain.trimmed().isEmpty()) return false;
  OutPutText = QStringLiteral("?");
  OutScreenOnly = true;
  return true;
}

// Order matters throughout: each pass works on the macros the one before left standing, and the
// link and the final formatting need the complete text.
void TGClass_DrawVarText::Expand() {
  TGClass_TextParams* tp = TextParams();
  const QString templ = Template();
  const qint32 index = qint32(GraphicObjectLink()->MFrameObjIndex()) - 1;
  TGClass_LoadedQuarloObject* loaded = DATA_LoadedObject(index);
  // Only the first object has a fallback, the element's database object; a higher index without a
  // loaded object is treated as no object.
  if (!loaded && index == 0) loaded = QuarloDynCast<TGClass_LoadedQuarloObject>(DATA_GetDBQuarloObject());
  TGClass_QuarloObject* object = loaded ? loaded->LoadedObject : nullptr;
  const qint32 fontColor = Font() ? qint32(Font()->FontColor()) : 0;
  // With an object: what the expansion rests on, and the kept expansion when that is unchanged.
  const bool rtf = tp && tp->AsRTF();
  QString text;
  qint32 language = 0;
  QString invid;
  qint32 objectType = 0;
  QString mesInvid;
  std::optional<TExpansionKey> key;
  if (object) {
    // Selectors are resolved before the key is built, so a changed selector value gives another
    // k.Text and with it a new expansion.
    text = QView_ParseQVSelectors(templ, rtf);
    GetDATA_ObjectInfo(index, objectType, invid, mesInvid);
    std::optional<size_t> stamp;
    if (ExpansionKeepable(text)) try {
        // A macro of one part names a field of the general data; one of two or three parts
        // (separated by ':') may name any table of the object.
        stamp = VarTextObjectDataStamp(*object, text.contains(QLatin1Char(':')));
      } catch (const std::logic_error&) {
        // An object that reaches no definitions: its expansion is not kept.
      }
    // Without a stamp the key stays empty, and the result is neither looked up nor kept.
    if (stamp) {
      TExpansionKey k;
      k.Object = object;
      k.DataStamp = *stamp;
      k.Text = text;
      k.QueryName = GraphicObjectLink()->QueryName();
      // One bit for each option: rich text with unknown fields ignored gives 1 + 8 = 9. A further
      // option that affects the translation needs its own bit here, or a stale text would be
      // returned after it is switched.
      k.TextOptions = tp ? quint32(tp->AsRTF()) | quint32(tp->IgnoreDBBackSlash()) << 1 |
                               quint32(tp->ReplaceDBBackSlash()) << 2 | quint32(tp->IgnoreUnknownFields()) << 3
                         : 0;
      k.Translation = tp ? tp->Translation() : 0;
      k.UnitSystem = INFO_UnitSystem();
      k.ObjectType = objectType;
      k.Invid = invid;
      k.MesInvid = mesInvid;
      k.FontColor = fontColor;
      // The kept text was stored after the final formatting, so this path must return at once. A
      // second formatting would turn its restored backslashes into line breaks.
      if (FKeptKey && *FKeptKey == k) {
        OutPutText = FKeptText;
        OutScreenOnly = FKeptScreenOnly;
        ConditionFontColor = FKeptFontColor;
        return;
      }
      key = std::move(k);
    }
  }
  // The old expansion goes before the new one starts, so an exception on the way leaves nothing
  // kept. ExpansionCount counts only real expansions, not the reuse above.
  InvalidateExpansion();
  ++ExpansionCount;
  OutScreenOnly = false;
  ConditionFontColor = fontColor;
  if (!object) {
    // An empty template, or an element in such a frame that does have an object to wait for, shows
    // the "?" placeholder; otherwise the template itself is shown.
    if (templ.isEmpty() || (INFO_IsPartOfMFrame() && DATA_GetElementOrDBQuarloObject())) {
      OutPutText = QStringLiteral("?");
      OutScreenOnly = true;
    } else {
      OutPutText = templ;
      // The template is screen-only when it is one single macro and nothing else: "$A$" is, while
      // "Name: $A$" is not.
      OutScreenOnly = templ.count(QLatin1Char('$')) == 2 && templ.startsWith(QLatin1Char('$')) &&
                      templ.endsWith(QLatin1Char('$')) && templ.size() > 1;
    }
  } else {
    // A translation set in the text parameters wins over the object's own language; 0 means none
    // is set.
    language = tp && tp->Translation() != 0 ? tp->Translation() : object->GetLanguageID();
    TLTO_CalculatedLocTypeVars vars;
    // The page texts (current and total page) count the pages of the whole run.
    if (const TGClass_GraphicPage* page = GetGraphicPage()) {
      vars.Add(new TLTO_CalculatedLocTypeVar(7, QString::number(page->PageInformation.GetPageNumber())));
      vars.Add(new TLTO_CalculatedLocTypeVar(8, QString::number(page->PageInformation.GetTotalPageCount())));
    }
    // The print page, which a page macro's start number offsets ("$%PRNBLATT@3$" is page + 2).
    vars.Add(new TLTO_CalculatedLocTypeVar(33, QString::number(GetGraphActPage())));
    // Then the values of the frames around the text and of the document: object count and
    // scale, date, file, selectors, section and site plan scales, version names.
    INFO_AppendMacroParameters(&vars);
    // to_WithOutCalc and to_WithOutOr hold for this first pass only. The last pass drops them,
    // after measurement and query data have been filled in.
    TSVO_TransOpts opts = TransOptBit(to_WithOutCalc) | TransOptBit(to_WithOutOr) | TransOptBit(to_GKtoSymbol);
    if (tp && tp->IgnoreDBBackSlash()) opts |= TransOptBit(to_DBBackSlashTag);
    if (tp && tp->ReplaceDBBackSlash()) opts |= TransOptBit(to_DBFieldCharSpace);
    if (rtf) opts |= TransOptBit(to_AsRTF);
    TQuarloFieldType fieldType{};
    // The translation keeps the backslashes of database values apart only while it makes the
    // line breaks itself; so with kept database backslashes the first pass makes them, and
    // every backslash left afterwards (in rich text: of the text) is one of a value and is
    // marked to stay through the final formatting.
    const bool keepDBBackslashes = tp && tp->IgnoreDBBackSlash() && !tp->ReplaceDBBackSlash();
    text = object->TRANSLATE_GeneralData(text, language, INFO_UnitSystem(), &vars, fieldType, invid,
                                         keepDBBackslashes ? opts | TransOptBit(to_UseChar13) : opts);
    if (keepDBBackslashes) {
      // In rich text the string's own control words start with a backslash, so the replacement has
      // to go through TQuarloRTF and touch the text alone.
      if (rtf) {
        TQuarloRTF marked;
        marked.SetRTFString(text);
        marked.ReplaceAll(QStringLiteral("\\"), QString(kKeptBackslash));
        text = marked.RTFString();
      } else {
        text.replace(u'\\', kKeptBackslash);
      }
    }
    // If the general data already gives a blank text, both later stages are skipped, but link and
    // final formatting still run on the "?".
    bool done = BlankTest(text);
    if (!done) {
      if (auto* mesdata = QuarloDynCast<TGClass_MesdataInvidList>(GetDATA_MesData())) {
        TMesdataQuarloObject mesObject(*object);
        const QString dbName = GetDATA_DatabaseName();
        const QString queryName = GraphicObjectLink()->QueryName();
        if (queryName.compare(kObjectManagerQuery, Qt::CaseInsensitive) == 0) {
          // The measurement data fills the macros the general data left: a text with one
          // left is not kept, for that data may be loaded or changed later.
          if (text.contains(QLatin1Char('$'))) key.reset();
          mesdata->MakeGrfText(&mesObject, nullptr, dbName, invid, rtf, language, text);
        }
        // Also reached after the branch above: a '$' still in the text means an open macro, and
        // only then is the query run.
        if (text.contains(QLatin1Char('$')) && GetDATA_Database()) {
          try {
            TG_Quarlo* query = DATA_GetSourceQuery(queryName);
            // What a frame query gives may change with the database: not kept.
            if (query) key.reset();
            auto* table = query ? QuarloDynCast<TGClass_Table>(
                                      DATA_FrameQueryResultNeeded(query, objectType, invid, nullptr, false))
                                : nullptr;
            if (table) {
              mesdata->MakeGrfText(&mesObject, table, dbName, invid, rtf, language, text);
              TQuarloPtr<TGClass_Record> empty;
              TGClass_Record* record = table->RecordCount() > 0 ? table->GetRecord(0) : nullptr;
              // A query without rows still gets its macros translated, against an empty record.
              // The owner is declared outside this block so that the record lives until the
              // translation is done.
              if (!record) {
                empty = TGClass_Record::CreateRoot();
                record = empty.get();
              }
              TSVO_TransOpts recordOpts = TransOptBit(to_UseChar13) | TransOptBit(to_GKtoSymbol);
              if (rtf) recordOpts |= TransOptBit(to_AsRTF);
              if (tp && tp->IgnoreUnknownFields()) recordOpts |= TransOptBit(to_IgnoreUnknownFields);
              text = object->TRANSLATE_RecordData(text, language, INFO_UnitSystem(), record, table->TableStructure(),
                                                  recordOpts);
            }
          } catch (const EQuarloError& E) {
            // A failed query is reported with the graphic and does not stop the expansion: the
            // text goes on as far as it was filled. Without a key, the next Expand tries the query
            // again.
            key.reset();
            INFO_AddGraphicException(E);
          }
        }
      }
      // Tested again because the measurement data or the query may have replaced the last macros
      // with nothing.
      done = BlankTest(text);
    }
    if (!done) {
      // Built from opts, not from the options of the first call, so the to_UseChar13 added there
      // for kept backslashes does not carry over.
      TSVO_TransOpts second = (opts & ~(TransOptBit(to_WithOutCalc) | TransOptBit(to_WithOutOr))) |
                              TransOptBit(to_SymboltoGK);
      if (tp && tp->IgnoreUnknownFields()) second |= TransOptBit(to_IgnoreUnknownFields);
      OutPutText = object->TRANSLATE_GeneralData(text, language, INFO_UnitSystem(), &vars, fieldType, invid, second);
      BlankTest(OutPutText);
    }
  }
  // The print page of a page macro the translation left: the start number plus the page.
  static const QRegularExpression pageMacro(QStringLiteral("\\$%(PRNBLATT|PRNPAGE)(@[^$]*)?\\$"),
                                            QRegularExpression::CaseInsensitiveOption);
  // Also serves a template shown without object. The start number comes from the template, not
  // from OutPutText: "$%PRNBLATT@3$" on print page 2 gives 3 + 2 - 1 = 4. All page macros of the
  // text receive this one number.
  if (OutPutText.contains(pageMacro)) {
    qint32 start = 1;
    GetSetPrnActPage(start, true);
    OutPutText.replace(pageMacro, QString::number(start + GetGraphActPage() - 1));
    // A lone page macro without object was marked screen-only above, but now holds a real number,
    // so the mark is lifted.
    if (OutScreenOnly && !templ.isEmpty() && OutPutText != QLatin1String("?")) OutScreenOnly = false;
  }
  // The link is calculated while the backslashes are still unformatted; the final formatting then
  // comes last and exactly once.
  CalculateLink();
  FinalFormatOutPutText();
  // Stored only here, when text, screen-only mark and colour are final. The key is still set only
  // if no step along the way reset it.
  if (key) {
    FKeptKey = std::move(key);
    FKeptText = OutPutText;
    FKeptScreenOnly = OutScreenOnly;
    FKeptFontColor = ConditionFontColor;
  }
}

void TGClass_DrawVarText::CalculateLink() {
  PORTAL_CalculateLink(*this, GraphicObjectLink()->QueryName(), GraphicObjectLink()->MFrameObjIndex(),
                       ConditionLinks(), OutPutText, QLLinkParams, ConditionFontColor);
}

// Turns the backslashes of the text into line breaks, then the marks (characters 16, 17 and
// kKeptBackslash) into real backslashes. The breaks must come first, or the restored backslashes
// would become breaks as well: "A\B", mark, "C" gives "A", break, "B\C".
void TGClass_DrawVarText::FinalFormatOutPutText() {
  if (TextParams() && TextParams()->AsRTF()) {
    TQuarloRTF rtf;
    rtf.SetRTFString(OutPutText);
    if (RtfOrPlainToPlainText(OutPutText).isEmpty()) rtf.SetRTFString(QStringLiteral("?"));
    rtf.ReplaceAll(QStringLiteral("\\"), QStringLiteral("\r\n"));
    rtf.ReplaceAll(QString(QChar(16)), QStringLiteral("\\"));
    rtf.ReplaceAll(QString(QChar(17)), QStringLiteral("\\"));
    rtf.ReplaceAll(QString(kKeptBackslash), QStringLiteral("\\"));
    OutPutText = rtf.RTFString();
    return;
  }
  OutPutText.replace(u'\\', QChar(13));
  OutPutText.replace(QChar(16), u'\\');
  OutPutText.replace(QChar(17), u'\\');
  OutPutText.replace(kKeptBackslash, u'\\');
}

void TGClass_DrawVarText::GetSetPrnActPage(qint32& APrnActPage, bool GetIt) {
  const QString t = Template();
  const QString changed = VarTextPrnActPage(t, APrnActPage, GetIt);
  // The template is written only when the number really changed it; a template without page macro
  // is left alone.
  if (!GetIt && changed != t) SetTemplate(changed);
}

// The start number setting is claimed only while the template has a page macro to store it in; the
// text setting only if the text parameters allow quick configuration.
TG_Quarlo* TGClass_DrawVarText::QView_IAmQVClassHandler(TG_Quarlo* Config) {
  if (!Config) return nullptr;
  const QString t = Template();
  if (Config->IsClassType(kPrintPageStartNumberClassID) &&
      (t.contains(QLatin1String("%PRNBLATT"), Qt::CaseInsensitive) ||
       t.contains(QLatin1String("%PRNPAGE"), Qt::CaseInsensitive)))
    return this;
  if (Config->IsClassType(kTextSelElementClassID) && TextParams() && TextParams()->AllowQuickConfig()) return this;
  return nullptr;
}

bool TGClass_DrawVarText::QView_PrepareConfigClass(TG_Quarlo* Config) {
  if (!Config) return false;
  if (Config->IsClassType(kPrintPageStartNumberClassID)) {
    qint32 n = 1;
    GetSetPrnActPage(n, true);
    // Property 1 of the setting carries the start number in both directions: filled here from the
    // template, read back in QView_DoPropChange.
    Config->SetPVWord16(1, quint16(n));
    return true;
  }
  return TGClass_DrawText::QView_PrepareConfigClass(Config);
}

void TGClass_DrawVarText::QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) {
  if (Config && Config->IsClassType(kPrintPageStartNumberClassID)) {
    qint32 n = Config->GetPVWord16(1);
    GetSetPrnActPage(n, false);
    // The new number sits only in the template so far; the recalculation brings it into the shown
    // text.
    CalcDrawCanvas();
    return;
  }
  TGClass_DrawText::QView_DoPropChange(Config, TheAction);
}

// Gives the same answer for whichever selector changed; name and value are not looked at.
bool TGClass_DrawVarText::QView_SelectorParamChange(const QString&, const QString&) { return HasSelectorContent; }

void TGClass_DrawVarText::PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) {
  PORTAL_BasicLinkMap(*this, ConditionLinks(), Template(), World, QuarloDynCast<TGClass_LinkMapItems>(LinkMapItems),
                      QLLinkParams, ConditionFontColor);
}

void TGClass_DrawVarText::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(GetBasic());
  TGClass_TextOut* text = TextO();
  TreeViewUI_AddChildClass(text);
  // The nodes below hang under the text's node, so without one there is nothing to attach them to.
  if (!text || !text->TreeViewUI_HasConnection()) return;
  TreeViewUI_AddChildNode(GraphicObjectLink(), text);
  // The object link is added like the others and then moved to the front of the text's children.
  if (GraphicObjectLink()->TreeViewUI_HasConnection())
    TreeViewUI_Handler()->MoveTo(GraphicObjectLink()->TreeViewUI_TreeNode(), text->TreeViewUI_TreeNode(),
                                 qnaAddChildFirst);
  if (PortalEnabled()) {
    TreeViewUI_AddChildNode(ConditionLinks(), text);
    TreeViewUI_AddChildNode(TextRenderOptions(), text);
  }
}

bool TGClass_DrawVarText::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                                             QString& InfoHint) {
  InfoHint = ResStr(2715);
  TGClass_LoadedQuarloObject* loaded = DATA_NeedObject(qint32(GraphicObjectLink()->MFrameObjIndex()) - 1);
  TGClass_QuarloObject* object = loaded ? loaded->LoadedObject : nullptr;
  // The hint is already set and the result is true even without object; the tree then simply stays
  // empty.
  if (!object || !PropQuarlo || !Tree) return true;
  const QString queryName = GraphicObjectLink()->QueryName();
  // The text itself is offered the macros of the object type and the fields of the query; any
  // other property is treated as part of a link.
  if (QuarloDynCast<TGClass_TextParams>(PropQuarlo)) {
    if (TGClass_ObjectTypeDefinitions* defs = object->QuarloObjectDefinitions()) {
      defs->BuildObjectTypeParameters(Tree, nullptr, object->ObjectDescriptor(), QString(), -1, -1, 2);
      defs->BuildObjectTypeParameters(Tree, nullptr, object->ObjectDescriptor(), QString(), 3, -1, 8);
    }
    AddDataSourceQueryParams(queryName, Tree);
    return true;
  }
  PORTAL_BuildLinkParameters(*this, object, queryName, PropQuarlo, PropID, Tree);
  return true;
}

void TGClass_DrawVarText::DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName,
                                                     TStringList& List) {
  const QString arrow = QStringLiteral("-> ");
  TGClass_GraphicObjectLink* link = GraphicObjectLink();
  // Only frame queries carry this prefix with its space; other data sources are neither renamed
  // nor listed.
  if (!link->QueryName().startsWith(arrow)) return;
  // With OldName "A" and NewName "B", "-> A" becomes "-> B". An empty OldName renames nothing and
  // only collects; the list receives the name as it stands after the renaming.
  if (!OldName.isEmpty() && link->QueryName() == arrow + OldName) link->SetQueryName(arrow + NewName);
  List.Add(link->QueryName());
}
