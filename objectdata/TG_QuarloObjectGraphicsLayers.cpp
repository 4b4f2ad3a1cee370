// The object graphics service: layer texts expanded from a macro, and the symbol-log
// intervals of a layer table or a ground description.
#include <cmath>
#include <memory>
#include <optional>

#include "base/Ext_math.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectGraphicsSupport.h"
#include "base/NumberText.h"
#include "base/Quarlo.TextMacros.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objects/TG_QuarloObjectTranslate.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

using namespace SV_GraphicPics;
using namespace objectgraphics;
namespace gp = SV_GraphicPics;

namespace {

// Expands a macro into one text per layer and collects dictionary symbols per depth interval, in
// both cases from either a layer table or a ground description. Each public entry that gets a data
// description looks the data up and branches on its kind: a ground description is read through a
// run-time record refilled for each layer, a table through its own records. Text work replaces the
// marked component parts first and translates the remaining macro afterwards. Component texts are
// either merged into the layer text or, when a sub-layer list is passed, put there with their own
// depths. Symbol work builds pictures of at most two symbols, and with components it lets the
// layer's own symbols fill the stretches between them.
constexpr QChar ComponentMark = QChar(0x00A7);

// Each "§...§" part of AText is replaced by what AReplace gives for its inner text (an empty
// part by nothing); an unclosed part stays as it is, and so does the rest.
template <class TReplace>
QString ReplaceComponentParts(QString AText, TReplace&& AReplace) {
  qsizetype p = AText.indexOf(ComponentMark);
  while (p >= 0) {
    const qsizetype q = AText.indexOf(ComponentMark, p + 1);
    if (q < 0) break;
    const QString inner = AText.mid(p + 1, q - p - 1);
    const QString replacement = inner.isEmpty() ? QString() : AReplace(inner);
    AText.replace(p, q - p + 1, replacement);
    // The search goes on behind the inserted text, so a mark inside a replacement never opens a
    // new part. With "a§b§c§d" and "XY" for "b" the text becomes "aXYc§d"; the next search starts
    // at 3, finds the mark at 5 without a partner and leaves it.
    p = AText.indexOf(ComponentMark, p + replacement.size());
  }
  return AText;
}

// Whether a macro can read the calculated layer variables: only a variable macro ("$%...$")
// reaches them, so a macro without "%" is expanded without formatting them for each layer.
bool UsesVariables(const QString& AMacro) { return AMacro.contains(u'%'); }

quint8 DepthDecimals(const TGClass_TableStructure& S) {
  const TGClass_FieldDef* to = S.GetDepthToFld();
  // The clamp comes before the cast because quint8 would wrap: 256 would turn into 0 and -1 into
  // 255. A structure without a depth-to field gets 2 decimals.
  return to ? quint8(std::clamp(to->GetLayoutUnitSystemDisplayDecimals(), 0, 255)) : 2;
}

}  // namespace

// ---- layer texts --------------------------------------------------------------------------

namespace {

// Whether AMacro holds a component part to replace (a "§" with a second one after it).
bool HasComponentParts(const QString& AMacro) {
  // "a§b" gives false and is translated with its mark, while "§§" gives true, since the empty part
  // still has to be removed.
  const qsizetype p = AMacro.indexOf(ComponentMark);
  return p >= 0 && AMacro.indexOf(ComponentMark, p + 1) >= 0;
}

// The texts of one layer record, with the structure and layer fields of its table already
// found (a whole table's texts find them once). AHasParts is HasComponentParts(AMacro): a
// macro without parts is translated as it stands.
void RecordMacroTexts(TRecordTranslationRun& ARun, TGClass_Table* ATable, const TLayerTableFields& f,
                      TGClass_Record* AGRecord, double AHG, double ALG, const QString& AMacro, bool AHasParts,
                      gp::TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs) {
  // All parts and the final text of the layer go through the one run of the caller. The calculated
  // variables behind it are set before this function is entered and are not changed here, so a
  // component part sees the depths of the main layer there.
  const auto translate = [&](const QString& AText, TGClass_Record* ARecord) { return ARun.Translate(AText, ARecord); };
  if (!AHasParts) {
    auto* result = new TSVO_LayerText(ALG, AGRecord);
    result->TheText = translate(AMacro, AGRecord);
    AResTxte.Insert(result);
    return;
  }
  // Parts are expanded first, each against its component record, and only the resulting text is
  // translated with the layer record. The replaced text therefore passes through Translate a
  // second time as part of the whole.
  const QString text = ReplaceComponentParts(AMacro, [&](const QString& inner) {
    QString replacement;
    if (f.Components) {
      const qint32 layer = AGRecord->GetValueInt(f.LayerID);
      for (int r = 0; r < ATable->RecordCount(); ++r) {
        TGClass_Record* c = ATable->GetRecord(r);
        // A component is a row with the same layer number and a counter other than 0. If layer 7
        // has rows with the counters 0, 1 and 2, the last two each give a part.
        if (c->GetValueInt(f.Counter) == 0 || c->GetValueInt(f.LayerID) != layer) continue;
        QString part = translate(inner, c);
        if (part.isEmpty()) continue;
        // Without a sub-layer list the component texts are joined in row order and take the place
        // of the part. With a list they go there instead, the replacement stays empty and the part
        // vanishes from the layer text.
        if (!AResSubs) {
          replacement += part;
          continue;
        }
        while (part.startsWith(u'\r')) part.remove(0, 1);
        // Tested again because a part made up of carriage returns alone is empty once the leading
        // ones are gone.
        if (part.isEmpty()) continue;
        const bool hasFrom = Filled(*c, f.From), hasTo = Filled(*c, f.To);
        // A missing depth is replaced by the layer's own bound, so the sub-layer text always gets
        // a full interval; where it is placed is decided separately below.
        const double from = hasFrom ? c->GetValueReal(f.From) : AHG, to = hasTo ? c->GetValueReal(f.To) : ALG;
        // Position and sort depth depend on which depths are filled. From 2.0 to 3.0 stands at 2.5
        // and sorts at 2.0; a single depth is used for both; without any depth both stay at the
        // layer top.
        double at = AHG, sortAt = AHG;
        if (hasFrom && hasTo) {
          at = (from + to) / 2;
          sortAt = from;
        } else if (hasFrom || hasTo) {
          at = hasFrom ? from : to;
          // A text at the layer bottom belongs to this layer, not to the next one.
          if (CompareFloatNaN(at, ALG) == 0) at -= 0.001;
          sortAt = at;
        }
        auto* sub = new TSVO_SubLayerText(from, to, at, sortAt);
        sub->TheText = part;
        AResSubs->Insert(sub);
      }
    } else {
      replacement = translate(inner, AGRecord);
    }
    return replacement;
  });
  auto* result = new TSVO_LayerText(ALG, AGRecord);
  result->TheText = translate(text, AGRecord);
  AResTxte.Insert(result);
}

}  // namespace

void TGClass_QuarloObjectGraphics::LAYERS_CalculateMacro(TGClass_QuarloObject& AQuarloObject, TGClass_Table* DataTable,
                                                         const QString& TabDesc, qint32 TranslationID,
                                                         const QString& AUnitSystem, double Von, double Bis, bool Auto,
                                                         TSVO_TransOpts TransOpts, const QString& Macro,
                                                         double AngleFactor, gp::TSVO_LayerTexts& ResTxte,
                                                         TSVO_SubLayerTexts* ResSubs) {
  TG_Quarlo* data = AQuarloObject.TABLES_FindLayerDataClass(TabDesc);
  if (auto* borehole = QuarloDynCast<TGClass_UGL_Borehole>(data)) {
    // A ground description is expanded only inside the table that holds it.
    if (ParentAs<TGClass_Table>(borehole))
      GroundLayerTexts(AQuarloObject, *borehole, TranslationID, AUnitSystem, Von, Bis, Auto, TransOpts, Macro,
                       AngleFactor, ResTxte, ResSubs);
    return;
  }
  // The description must lead to a table even when the caller passes DataTable; that table then
  // only replaces the one found as the source of the records.
  auto* found = dynamic_cast<TGClass_Table*>(data);
  if (!found) return;
  TGClass_Table* table = DataTable ? DataTable : found;
  TGClass_TableStructure* structure = AQuarloObject.TableStructureOf(table);
  // The structure the object knows for the table goes first, and the table's own one is the
  // fallback. Without either the call ends and adds no text.
  if (!structure) structure = table->TableStructure();
  if (!structure) return;
  const int n = table->GetTypeDependedRecordCount(-1);
  if (n > 0) {
    const TLayerTableFields f(*structure);
    // Only a text with "%" reads the variables (a variable macro, a "%Find:" table), and every
    // text here is a part of the macro: without "%" there are none to keep, and their
    // elevation and decimals are not asked for.
    std::optional<TLTO_CalculatedLocTypeVars> vars;
    double elevation = 0;
    quint8 decimals = 0;
    if (UsesVariables(Macro)) {
      vars.emplace();
      elevation = AQuarloObject.GENDATA_GetElevation();
      decimals = DepthDecimals(*structure);
    }
    // The language, the elevation and the macro's fields are found once for the table.
    TRecordTranslationRun run(AQuarloObject, TranslationID, AUnitSystem, structure, vars ? &*vars : nullptr,
                              TransOpts);
    const bool hasParts = HasComponentParts(Macro);
    const TGClass_TableData& records = *table->GetTableData();
    ResTxte.Reserve(ResTxte.Count() + n);  // at most one text per layer
    double top = 0, bottom = 0;
    for (int i = 0; i < n; ++i) {
      TGClass_Record* record = f.Layer(*table, records, i);
      // The range is worked out before the overlap test and also for layers that are then left
      // out, because top and bottom carry over from one layer to the next.
      if (record) table->CheckLayerRecordRange(record, i, f.NullBased, f.Components, f.From, f.To, top, bottom);
      // Auto takes every layer; otherwise only those whose interval overlaps Von to Bis give a
      // text.
      if (record && (Auto || IntervalsOverlap(top, bottom, Von, Bis))) {
        if (vars) vars->SetLAYERInfo(top, bottom, elevation, AngleFactor, decimals);
        RecordMacroTexts(run, table, f, record, top, bottom, Macro, hasParts, ResTxte, ResSubs);
      }
      // The next layer starts from this bottom: after a layer ending at 1.5 the following range
      // check is entered with top 1.5. A missing record changes no bottom, so the layer after it
      // still starts at the last known one.
      top = bottom;
    }
  }
  // Texts are added in record order, which is kept for the layer table types. For other types the
  // whole list is sorted at the end, including texts it already held before this call.
  if (!TGClass_QuarloObject::LAYERS_IsLayerTableType(structure->TableType())) ResTxte.SortUp();
}

void TGClass_QuarloObjectGraphics::LAYERS_CalculateRecordMacro(
    TGClass_QuarloObject& AQuarloObject, TGClass_Table* ATable, TGClass_Record* AGRecord, double AHG, double ALG,
    const QString& AMacro, qint32 ATranslationID, const QString& AUnitSystem, TLTO_CalculatedLocTypeVars* ACalcVars,
    TSVO_TransOpts ATransOpts, gp::TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs) {
  if (!ATable || !AGRecord) return;
  TGClass_TableStructure* structure = AQuarloObject.TableStructureOf(ATable);
  if (!structure) structure = ATable->TableStructure();
  const TLayerTableFields f(*structure);
  // Here the variables come from the caller and may be null. They are passed on as they are, so
  // the caller has to set them for this record beforehand.
  TRecordTranslationRun run(AQuarloObject, ATranslationID, AUnitSystem, structure, ACalcVars, ATransOpts);
  RecordMacroTexts(run, ATable, f, AGRecord, AHG, ALG, AMacro, HasComponentParts(AMacro), AResTxte, AResSubs);
}

QString TGClass_QuarloObjectGraphics::LAYERS_CalculateRecordMacro(TGClass_QuarloObject& AQuarloObject,
                                                                  TFieldUnitType AFieldUnitType,
                                                                  const QString& AUnitSystem, TGClass_Table* Table,
                                                                  TGClass_Record* GRecord, const QString& Macro,
                                                                  qint32 TranslationID, TSVO_TransOpts TransOpts) {
  if (!Table || !GRecord) return QString();
  TGClass_TableStructure* structure = AQuarloObject.TableStructureOf(Table);
  if (!structure) structure = Table->TableStructure();
  double top = 0, bottom = 0;
  // The depths come from the table for this one record, since there is no loop that could hand on
  // the bottom of a previous layer.
  Table->GetLayerTopBottom(GRecord, top, bottom);
  const TGClass_FieldDef* to = structure->GetDepthToFld();
  // The decimals follow the requested unit type and unit system, unlike the whole-table expansion,
  // which takes the layout display decimals. Without a depth-to field 2 is used.
  const qint32 decimals = to ? to->GetNumericDisplayDecimals(AFieldUnitType, AUnitSystem) : 2;
  TLTO_CalculatedLocTypeVars vars;
  vars.SetLAYERInfo(top, bottom, AQuarloObject.GENDATA_GetElevation(), 1.0, quint8(std::clamp(decimals, 0, 255)));
  gp::TSVO_LayerTexts texts;
  // No sub-layer list is passed, so component texts are merged into the layer text and the single
  // string returned below is complete.
  LAYERS_CalculateRecordMacro(AQuarloObject, Table, GRecord, top, bottom, Macro, TranslationID, AUnitSystem, &vars,
                              TransOpts, texts, nullptr);
  return texts.Count() ? texts.At(0)->TheText : QString();
}

// ---- layer texts of a ground description -------------------------------------------------

namespace {

// The run-time layer record of a ground description and how it is filled from a main layer
// or a sub-layer.
struct TGroundTextRecord {
  TGroundTextRecord(TGClass_UGL_Borehole& ABorehole, TGClass_Record& ARecord, TLTO_CalculatedLocTypeVars& AVars)
      : Borehole(ABorehole), Record(ARecord), Vars(AVars) {}
  TGClass_UGL_Borehole& Borehole;
  TGClass_Record& Record;
  TLTO_CalculatedLocTypeVars& Vars;
  int From = -1, To = -1, Text = -1, Unit = -1, Symbol = -1, After = 0;
  QList<std::pair<int, const TGClass_UGL_Conf_TransStyleSheets*>> Styles;  // field, its style
  double Elevation = 0, AngleFactor = 1;
  quint8 Decimals = 2;
  bool Variables = true;

  void Fill(TG_Quarlo* ALayer, const TGClass_UGL_Description* ADescription, bool ASub, bool AEmptyStyles, double ATop,
            double ABottom, const QString& AText, const QString& AUnit, const QString& ASymbol) {
    // Skipped when the macro cannot read variables; the fields below are needed in any case, as
    // other macros read them.
    if (Variables) Vars.SetLAYERInfo(ATop, ABottom, Elevation, AngleFactor, Decimals);
    const auto set = [&](int AField, const QString& AValue) {
      // An absent field is passed over, so the same call works for structures that lack some of
      // these fields.
      if (AField >= 0) Record.SetValue(AField, AValue);
    };
    set(From, FloatToStrFixedDot(ATop, Decimals));
    set(To, FloatToStrFixedDot(ABottom, Decimals));
    set(Text, AText);
    set(Unit, AUnit);
    set(Symbol, ASymbol);
    // The layer query's answer for the layer stands directly after the structure's fields.
    Record.SetValue(After, ADescription ? ADescription->QLQ_ID : QString());
    // A layer without a description writes empty strings here instead of skipping the fields, so
    // that the answer of the layer filled before does not show up in its text. With 12 fields the
    // three values stand at 12, 13 and 14.
    Record.SetValue(After + 1, ADescription ? ADescription->QLQ_NAME : QString());
    Record.SetValue(After + 2, ADescription ? ADescription->QLQ_RESULT : QString());
    for (const auto& [field, style] : Styles) {
      // Main layers and sub-layers have separate style sheets within one style, chosen by ASub.
      // With AEmptyStyles the field is cleared and no description is generated.
      const TGClass_UGL_Conf_TransStyleSheet* sheet = ASub ? style->SubLayerXSL() : style->MainLayerXSL();
      Record.SetValue(field, AEmptyStyles ? QString()
                                          : Borehole.XSLGenerateDescription(ALayer, sheet, style->TranslateTRC()));
    }
  }
};

}  // namespace

void TGClass_QuarloObjectGraphics::GroundLayerTexts(TGClass_QuarloObject& AQuarloObject,
                                                    TGClass_UGL_Borehole& ABorehole, qint32 TranslationID,
                                                    const QString& AUnitSystem, double Von, double Bis, bool Auto,
                                                    TSVO_TransOpts TransOpts, const QString& Macro,
                                                    double AngleFactor, gp::TSVO_LayerTexts& ResTxte,
                                                    TSVO_SubLayerTexts* ResSubs) {
  TQuarloPtr<TGClass_TableStructure> structure = ABorehole.CreateLayerTableStructure();
  if (!structure) return;
  TGClass_FieldDefs* fields = structure->FieldDefs();
  // The style fields must be added before the field numbers are looked up and before the fields
  // are counted below; otherwise the query values placed after the last field would land on them.
  if (const TGClass_UGL_Conf* conf = ABorehole.UGL_Config()) conf->AddSpecialTranslationStyleFields(*fields);
  const TQuarloPtr<TGClass_Record> record = TGClass_Record::CreateRoot();
  TLTO_CalculatedLocTypeVars vars;
  TGroundTextRecord fill(ABorehole, *record, vars);
  fill.From = structure->GetDepthFromFldNr();
  fill.To = structure->GetDepthToFldNr();
  fill.Text = fields->FindFieldIndex(QStringLiteral("GEOLDESC"));
  fill.Unit = fields->FindFieldIndex(QStringLiteral("GROUNDUNIT"));
  fill.Symbol = fields->FindFieldIndex(QStringLiteral("UNITSYMBOL"));
  fill.After = fields->Count();
  QStringList names;
  ExtractDollarMacros(Macro, names, nullptr, true, false, false);
  // Only styles that the macro names and that have a field in the structure are kept, because each
  // kept one costs a generated description per layer and sub-layer. A style named twice is listed
  // once.
  for (const QString& name : names) {
    const TGClass_UGL_Conf_TransStyleSheets* style = ABorehole.FindSpecialTranslationStyle(name);
    const int field = style ? fields->FindFieldIndex(name) : -1;
    if (field < 0) continue;
    bool listed = false;
    for (const auto& entry : fill.Styles) listed = listed || entry.first == field;
    if (!listed) fill.Styles.append({field, style});
  }
  fill.Elevation = AQuarloObject.GENDATA_GetElevation();
  fill.AngleFactor = AngleFactor;
  fill.Variables = UsesVariables(Macro);
  // The decimals come from the table that holds the ground description, not from the structure
  // created above. If that table has no structure, the default of 2 stays.
  if (TGClass_Table* owner = ParentAs<TGClass_Table>(&ABorehole)) {
    const TGClass_TableStructure* own = AQuarloObject.TableStructureOf(owner);
    if (!own) own = owner->TableStructure();
    if (own) fill.Decimals = DepthDecimals(*own);
  }
  // Reads whatever the shared record holds at the moment, so Fill has to come directly before each
  // use.
  const auto translate = [&](const QString& AText) {
    return AQuarloObject.TRANSLATE_RecordData(AText, TranslationID, AUnitSystem, record.get(), structure.get(), &vars,
                                              TransOpts);
  };
  for (TGClass_UGL_Layer* layer : ABorehole.Layers()) {
    double top = 0, bottom = 0;
    if (!GroundLayerInGraphic(*layer, Auto, Von, Bis, top, bottom)) continue;
    const QString text = ReplaceComponentParts(Macro, [&](const QString& inner) {
      QString replacement;
      for (TGClass_UGL_SubLayer* sub : layer->SubLayers()) {
        // Sub-layers use their calculated depths and pass empty unit and symbol texts, which also
        // clears what the last main layer left in those fields. The variables are set to the
        // sub-layer's depths as well.
        fill.Fill(sub, sub->UGL_Description(), true, false, sub->TopCalculated(), sub->BottomCalculated(),
                  sub->Description(), QString(), QString());
        QString part = translate(inner);
        if (part.isEmpty()) continue;
        if (!ResSubs) {
          replacement += part;
          continue;
        }
        while (part.startsWith(u'\r')) part.remove(0, 1);
        if (part.isEmpty()) continue;
        // The interval is the calculated one, the text stands at the remark depth, and the sort
        // depth is the calculated top.
        auto* s = new TSVO_SubLayerText(sub->TopCalculated(), sub->BottomCalculated(), sub->RemarkDepth(),
                                        sub->TopCalculated());
        s->TheText = part;
        ResSubs->Insert(s);
      }
      return replacement;
    });
    // Must come after the parts are expanded: the sub-layers have overwritten the shared record,
    // and the rest of the macro would otherwise be translated with the values of the last one.
    fill.Fill(layer, layer->UGL_Description(), false, layer->RuntimeEmptySampleLayer, layer->Top(), layer->Bottom(),
              layer->Description(), layer->GroundUnit(), layer->UnitSymbol());
    // No record is attached, since the run-time record is refilled for the next layer and does not
    // outlive this call.
    auto* result = new TSVO_LayerText(layer->Bottom(), nullptr);
    result->TheText = translate(text);
    ResTxte.Insert(result);
  }
}

// ---- symbol logs --------------------------------------------------------------------------

namespace {

// The picture of one record: the first two qualifying symbols of the fields after the
// depth-to field; nullptr without any.
std::unique_ptr<TQOG_SymbolLogPicture> SymbolPicture(const TGClass_Record& R, const TGClass_TableStructure& S,
                                                     qint32 AGroup, double ATop, double ABottom, qint32 ATRC) {
  std::unique_ptr<TQOG_SymbolLogPicture> pic;
  int found = 0;
  const TGClass_FieldDefs* fields = S.FieldDefs();
  // If the depth-to number is -1, the loop would start at field 0; the test for at least 1 then
  // ends it at once and no picture results. The limit of two symbols counts across all fields, not
  // per field.
  for (int fld = S.GetDepthToFldNr() + 1; fld >= 1 && fld < fields->Count() && found < 2; ++fld) {
    const QString value = R.GetValue(fld);
    const QString dic = fields->Field(fld)->Field_Dic();
    if (value.trimmed().isEmpty() || !LoadedDictionaryByDescriptor(dic)) continue;
    TDictionaryParseHelper parser(value, dic, S.IsSEPCompatible(fld), S.GetSEPDefWB(fld));
    // One value may hold several codes, taken piece by piece. A cut code above 2 with text is
    // looked up, 2 is passed over, and 1 or less ends the value.
    while (found < 2) {
      parser.NextCut();
      if (parser.CutCode > 2 && !parser.CutTeil.isEmpty()) {
        // The dictionary is fetched for each piece because the parser names the one that the piece
        // belongs to, which need not be the field's own.
        const TGClass_Dictionary* d = LoadedDictionaryByDescriptor(parser.FinalDictionaryDesc);
        QChar fz;
        const TGClass_DictionaryCode* code = d ? d->SEARCH_CODEExt(parser.CutTeil, fz, nullptr) : nullptr;
        // The code's group is compared with an offset of 15, so a code of group 3 fits a requested
        // 18. Other groups, and codes without a definition for ATRC, do not use up one of the two
        // places.
        const TGClass_DictionaryCodeDef* def = code && qint32(code->SymbolLogGroup()) + 15 == AGroup
                                                   ? code->CodeDefs()->FindCodeDef(ATRC)
                                                   : nullptr;
        if (def && def->Graphic()->GraphicType() != 0) {
          // Created with the first symbol that qualifies, so a null result means that there was
          // none and callers need no further test.
          if (!pic) pic = std::make_unique<TQOG_SymbolLogPicture>(ATop, ABottom);
          TConsistencyRef& ref = pic->ConsistencyRefs[size_t(found++)];
          ref.DrawType = def->Graphic()->GraphicType();
          ref.SymbolNr = def->Graphic()->SymbolNumber();
          def->Sign()->DrawSign(ref.FillSign);
          ref.LegendText = def->LongWithoutComment();
        }
      }
      if (parser.CutCode <= 1) break;
    }
  }
  return pic;
}

// The layer's own symbols in the stretches its components leave free.
void FillGaps(double ATop, double ABottom, const TQOG_SymbolLogPicture* ALayer,
              const QList<TQOG_SymbolLogPicture*>& AComponents, TQOG_SymbolLogPictures& AResult) {
  if (!ALayer) return;
  double t = ATop;
  const auto add = [&](double AFrom, double ATo) {
    auto* gap = new TQOG_SymbolLogPicture(AFrom, ATo);
    gap->ConsistencyRefs = ALayer->ConsistencyRefs;
    AResult.Insert(gap);
  };
  // Walks down the layer with t as the depth covered so far, which needs the components in order
  // of rising depth. In a layer from 0 to 10 with components 2 to 4 and 3 to 6 the gaps are 0 to 2
  // and 6 to 10; the overlap only moves t on.
  for (const TQOG_SymbolLogPicture* c : AComponents) {
    if (CompareFloatNaN(t, c->PictureTop) < 0) add(t, c->PictureTop);
    if (CompareFloatNaN(c->PictureBottom, t) > 0) t = c->PictureBottom;
  }
  if (CompareFloatNaN(t, ABottom) < 0) add(t, ABottom);
}

// The symbols of a ground description: per main layer those of the first ground type that
// has a run-time record; with components, the defined sub-layers' own symbols and the
// layer's beside them (the next ground type is tried while neither gives a symbol).
void GroundSymbolPictures(const TGClass_UGL_Borehole& ABorehole, qint32 AGroup, bool AComponents, qint32 ATRC,
                          TQOG_SymbolLogPictures& AResult) {
  for (const TGClass_UGL_Layer* layer : ABorehole.Layers()) {
    for (const TGClass_UGL_GroundType* type : layer->UGL_Description()->UGL_GroundTypes()->GroundTypes()) {
      TQuarloPtr<TGClass_TableStructure> structure;
      TQuarloPtr<TGClass_Record> record;
      if (!type->CreateStructureAndRuntimeRecord(structure, record) || !structure || !record) continue;
      std::unique_ptr<TQOG_SymbolLogPicture> own =
          SymbolPicture(*record, *structure, AGroup, layer->Top(), layer->Bottom(), ATRC);
      if (!AComponents) {
        if (own) AResult.Insert(own.release());
        // Without components the first type with a record decides, even if it has no matching
        // symbol.
        break;
      }
      QList<TQOG_SymbolLogPicture*> pics;
      for (const TGClass_UGL_SubLayer* sub : layer->SubLayers()) {
        // An interval needs both depths, so a sub-layer with only one is left out and its stretch
        // counts as free.
        if (!sub->TopDefined() || !sub->BottomDefined()) continue;
        const QList<TGClass_UGL_GroundType*> subTypes = sub->UGL_Description()->UGL_GroundTypes()->GroundTypes();
        TQuarloPtr<TGClass_TableStructure> subStructure;
        TQuarloPtr<TGClass_Record> subRecord;
        if (subTypes.isEmpty() || !subTypes.first()->CreateStructureAndRuntimeRecord(subStructure, subRecord) ||
            !subStructure || !subRecord)
          continue;
        if (std::unique_ptr<TQOG_SymbolLogPicture> pic =
                SymbolPicture(*subRecord, *subStructure, AGroup, sub->Top(), sub->Bottom(), ATRC)) {
          // The plain pointer is noted before release empties the unique_ptr. The list only
          // borrows the pictures, which have to stay alive in AResult until the gaps are filled.
          pics << pic.get();
          AResult.Insert(pic.release());
        }
      }
      FillGaps(layer->Top(), layer->Bottom(), own.get(), pics, AResult);
      // The sub-layer symbols do not depend on the type of this loop, so going on after a hit
      // would insert them again. If the loop does go on, nothing has been inserted for this layer
      // yet.
      if (own || !pics.isEmpty()) break;
    }
  }
}

}  // namespace

bool TGClass_QuarloObjectGraphics::LAYERS_CalcSymbolLogPictures(TGClass_QuarloObject& AQuarloObject,
                                                                const QString& ADataSourceDesc, qint32 ASymbolLogGroup,
                                                                bool AUseComponentData,
                                                                TQOG_SymbolLogPictures& ASymbolLogPictures,
                                                                qint32 ASymbolLogTRC) {
  TG_Quarlo* data = AQuarloObject.TABLES_FindLayerDataClass(ADataSourceDesc);
  if (auto* borehole = QuarloDynCast<TGClass_UGL_Borehole>(data)) {
    GroundSymbolPictures(*borehole, ASymbolLogGroup, AUseComponentData, ASymbolLogTRC, ASymbolLogPictures);
    return ASymbolLogPictures.Count() > 0;
  }
  auto* table = dynamic_cast<TGClass_Table*>(data);
  if (!table || table->RecordCount() == 0) return false;
  TGClass_TableStructure* structure = AQuarloObject.TableStructureOf(table);
  if (!structure) return false;
  const TLayerTableFields f(*structure);
  // Asking for components has no effect on a structure without component fields; each layer then
  // gives at most its own picture over its full depth.
  const bool components = AUseComponentData && f.Components;
  const int n = table->GetTypeDependedRecordCount(-1);
  for (int i = 0; i < n; ++i) {
    TGClass_Record* record = table->FindTypeDependedRecord(i);
    if (!record) continue;
    double top = 0, bottom = 0;
    table->GetLayerTopBottom(record, top, bottom);
    std::unique_ptr<TQOG_SymbolLogPicture> layer =
        SymbolPicture(*record, *structure, ASymbolLogGroup, top, bottom, ASymbolLogTRC);
    if (!components) {
      if (layer) ASymbolLogPictures.Insert(layer.release());
      continue;
    }
    QList<TGClass_Record*> records;
    TGClass_QuarloObject::LAYERS_GetLayerComponents(table, f.LayerID, record->GetValueInt(f.LayerID), f.Counter,
                                                    records);
    QList<TQOG_SymbolLogPicture*> pics;
    for (TGClass_Record* c : records) {
      double ctop = 0, cbottom = 0;
      table->GetLayerTopBottom(c, ctop, cbottom);
      // A component without a matching symbol gives no picture and is missing from the list, so
      // the layer's own symbols are drawn over its stretch too.
      if (std::unique_ptr<TQOG_SymbolLogPicture> pic =
              SymbolPicture(*c, *structure, ASymbolLogGroup, ctop, cbottom, ASymbolLogTRC)) {
        pics << pic.get();
        ASymbolLogPictures.Insert(pic.release());
      }
    }
    FillGaps(top, bottom, layer.get(), pics, ASymbolLogPictures);
  }
  // Tells whether the list holds pictures at the end, counting those it already had when the call
  // began.
  return ASymbolLogPictures.Count() > 0;
}
