// The object graphics service: the layer fill pictures of a layer table, the component
// pictures drawn beside or inside the layers, and the composed sign of one layer record.
#include <QHash>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "base/Ext_math.h"
#include "base/SignPortions.h"
#include "base/Quarlo.Text.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "graphics/primitives/TG_SignLib.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectGraphicsSupport.h"
#include "objects/TG_LayerSignParts.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_Record.h"
#include "tables/TG_RecordValue.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

using namespace SV_GraphicPics;
using namespace objectgraphics;
namespace gp = SV_GraphicPics;

namespace {

constexpr qint32 MaxMainSigns = 4;
constexpr qint32 MaxSubSigns = 6;
constexpr qint32 MaxAddSigns = 4;

// The loaded dictionary of a field (the process's loaded dictionaries).
const TGClass_Dictionary* FieldDictionary(const TGClass_TableStructure& S, int AField) {
  const TGClass_FieldDef* f = AField >= 0 ? S.FieldDefs()->Field(AField) : nullptr;
  return f ? LoadedDictionaryByDescriptor(f->Field_Dic()) : nullptr;
}

bool HasDictionaryField(const TGClass_TableStructure& S) {
  for (int i = 0; i < S.FieldDefs()->Count(); ++i)
    if (!S.FieldDefs()->Field(i)->Field_Dic().isEmpty()) return true;
  return false;
}

bool KeepsMainColumns(TLayerSignType AType) { return AType == dlogst_maincols || AType == dlogst_mainprozent; }

}  // namespace

void TGClass_QuarloObjectGraphics::SIGN_ComposeFromParts(const TWBO_GAnteile& AParts, TLayerSignType ABSDrawTrc,
                                                         const std::function<bool(qint32)>& AIsHatchSign,
                                                         TLayerSign& ASign) {
  ASign.Reset();
  const auto hatch = [&](const TWBO_GA& P) { return AIsHatchSign && AIsHatchSign(P.SignNo1); };
  const auto whole = [](const TWBO_GA& P) { return P.Intensity == 10 || P.SignProz == 100; };
  std::array<qint32, MaxMainSigns> order{};
  const auto addMain = [&](qint32 ASignNo, const TWBO_GA& P) {
    // A first slot of order 14 without a sign takes the next sign itself.
    if (ASign.MainSignsC > 0 && order[0] == 14 && ASign.MainSigns[0].Index == 0) {
      ASign.MainSigns[0].Index = ASignNo;
      return;
    }
    if (ASign.MainSignsC >= MaxMainSigns) return;
    order[size_t(ASign.MainSignsC)] = P.OriZahl;
    ASign.MainSigns[size_t(ASign.MainSignsC++)] = TCodeSignRef{ASignNo, 0, P.BackC, P.SignC, P.RelWide, P.RelStart};
  };
  bool baseSeen = false, fullSeen = false;
  for (int i = 0; i < AParts.Count() && ASign.MainSignsC < MaxMainSigns; ++i) {
    const TWBO_GA& p = AParts.At(i);
    if (hatch(p)) continue;
    const bool mainIntensity = p.Intensity >= 11 && p.Intensity <= 14;
    const bool taken = (KeepsMainColumns(ABSDrawTrc) && (mainIntensity || p.Intensity == 10 || whole(p))) ||
                       (whole(p) && !baseSeen) || (mainIntensity && !fullSeen);
    if (!taken) continue;
    addMain(p.SignNo1, p);
    if (p.SignNo2 > 0 && ASign.MainSignsC < MaxMainSigns) addMain(p.SignNo2, p);
    if (ASign.MainLegendSignsC < MaxMainSigns) p.ToLegendSign(ASign.MainLegendSigns[size_t(ASign.MainLegendSignsC++)]);
    if (p.Intensity == 11 || p.Intensity == 12) baseSeen = true;
    if (p.Intensity == 12) fullSeen = true;
  }
  // Placements: the arranged entries share the band by their count.
  int s = 0;
  if (ASign.MainSignsC > 0 && order[0] == 13) {
    ASign.MainSigns[0].Quantity = 5;
    s = 1;
  }
  const int k = ASign.MainSignsC - s;
  auto& m = ASign.MainSigns;
  const auto exchange = [&] {
    if (!KeepsMainColumns(ABSDrawTrc)) std::swap(m[size_t(s + 1)], m[size_t(s + 2)]);
  };
  if (k == 1) {
    m[size_t(s)].Quantity = 1;
  } else if (k == 2) {
    const bool small = order[size_t(s + 1)] < 10;
    m[size_t(s)].Quantity = small ? 2 : 3;
    m[size_t(s + 1)].Quantity = small ? 4 : 3;
  } else if (k == 3) {
    m[size_t(s)].Quantity = 3;
    m[size_t(s + 1)].Quantity = 4;
    m[size_t(s + 2)].Quantity = 4;
    exchange();
  } else if (k == 4 && s == 0) {
    for (TCodeSignRef& e : m) e.Quantity = 4;
    exchange();
  }
  if (!fullSeen)
    for (int i = 0; i < AParts.Count(); ++i) {
      const TWBO_GA& p = AParts.At(i);
      if (p.Intensity >= 10 || p.SignProz == 0 || p.SignProz > 100 || (p.SignProz == 100 && !baseSeen)) continue;
      if (ASign.SubSignsC < MaxSubSigns) p.ToSubSign(ASign.SubSigns[size_t(ASign.SubSignsC++)]);
      if (ASign.SubLegendSignsC < MaxSubSigns) p.ToLegendSign(ASign.SubLegendSigns[size_t(ASign.SubLegendSignsC++)]);
    }
  for (int i = 0; i < AParts.Count(); ++i) {
    const TWBO_GA& p = AParts.At(i);
    if (hatch(p) && whole(p) && ASign.AddSignsC < MaxAddSigns) ASign.AddSigns[size_t(ASign.AddSignsC++)] = p.SignNo1;
  }
}

namespace {

// Which sign numbers are hatchings (sign types 10 and 11 of the drawing standard's sign table),
// drawn over the band: the sign registry and the standard's table found once.
struct THatchSigns {
  explicit THatchSigns(qint32 ATRCDrv) : Registry(SignRegistry()) {
    const TGClass_TranslationTypes* types = TranslationTypesInstance();
    Table = types ? types->GetSignTable(ATRCDrv) : QString();
  }
  bool operator()(qint32 ANumber) const {
    if (!Registry || Table.isEmpty()) return false;
    const TSgnDrawType type = Registry->GetSignTypeByNumber(Table, qint16(ANumber));
    return type == SgnAddA || type == SgnAddB;
  }
  const TSGN_SgnReg* Registry;
  QString Table;
};

// The composed sign of a record from the parts a run gives (the steps of LAYERS_ComposeLayerSign);
// AIsHatch answers for the run's drawing standard (THatchSigns). AParts is emptied and filled
// with the record's parts (a run hands in one list for all its records, so that its room is
// taken once).
void ComposeLayerSignWith(TLayerSignPartsRun& ARun, const TGClass_Record* ARecord, qint32 ATRCDrv, qint32 ATextTRC,
                          qint32 ALevel, TLayerSignType ABSDrawTrc, const std::function<bool(qint32)>& AIsHatch,
                          TWBO_GAnteile& AParts, TLayerSign& ASign, TConsistencyRefs& AKonsistenz) {
  ClearConsistencyRefs(AKonsistenz);
  ASign.Reset();
  AParts.Anteile.clear();
  if (!ARecord) return;
  ARun.RecordSignParts(ARecord, ATRCDrv, ATextTRC, ALevel, AParts, AKonsistenz);
  if (AParts.Count() == 0) return;
  TGClass_QuarloObjectGraphics::SIGN_ComposeFromParts(AParts, ABSDrawTrc, AIsHatch, ASign);
}

}  // namespace

void TGClass_QuarloObjectGraphics::LAYERS_ComposeLayerSign(const TGClass_QuarloObject& AQuarloObject,
                                                           const TGClass_Record* ARecord,
                                                           const TGClass_TableStructure* AStructure, qint32 ATRCDrv,
                                                           qint32 ATextTRC, qint32 ALevel, TLayerSignType ABSDrawTrc,
                                                           TLayerSign& ASign, TConsistencyRefs& AKonsistenz) {
  ClearConsistencyRefs(AKonsistenz);
  ASign.Reset();
  if (!ARecord || !AStructure) return;
  TLayerSignPartsRun run(AQuarloObject, *AStructure, true);
  const THatchSigns hatch(ATRCDrv);
  const std::function<bool(qint32)> isHatch = [&hatch](qint32 ANumber) { return hatch(ANumber); };
  TWBO_GAnteile parts;
  ComposeLayerSignWith(run, ARecord, ATRCDrv, ATextTRC, ALevel, ABSDrawTrc, isHatch, parts, ASign, AKonsistenz);
}

// ---- layer pictures -----------------------------------------------------------------------

namespace {

// The back colour a layer sign is drawn with, from the matching sign of the back-colour fill.
void TakeBackColour(TLayerSign& ASign, const TLayerSign* AFrom) {
  ASign.MergeSignAndBackColor(AFrom ? AFrom->GetMainBackColor() : clWhiteSign);
}

// The composed signs of the layer records of one table, kept for one picture run: the sign
// parts of a record come only from the values of its dictionary fields and of the grain-size
// and share fields (GRBMIN, GRBMAX, PERCENTn, ROCKNAMEn), read against the same dictionaries
// and structure throughout the run, so records alike in those values share one composition.
// A record's values are read into one kept list (with one such field its value alone is the
// key), so a record already seen costs no allocation, and the pictures copy its composition
// straight from the run.
class TLayerSignMemo {
 public:
  struct TComposed {
    TLayerSign Sign;
    TConsistencyRefs Konsistenz{};
  };

  TLayerSignMemo(const TGClass_QuarloObject& AObject, const TGClass_TableStructure& AStructure, qint32 ATRCDrv,
                 qint32 ATextTRC, qint32 ALevel, TLayerSignType ABSDrawTrc)
      : Parts(AObject, AStructure, true),
        TRCDrv(ATRCDrv),
        TextTRC(ATextTRC),
        Level(ALevel),
        BSDrawTrc(ABSDrawTrc),
        Hatch(ATRCDrv),
        IsHatch([this](qint32 ANumber) { return Hatch(ANumber); }) {
    const TGClass_FieldDefs* fields = AStructure.FieldDefs();
    for (int i = 0; i < fields->Count(); ++i) {
      const TGClass_FieldDef* f = fields->Field(i);
      if (!f) continue;
      const QString name = f->Field_Name();
      if (!f->Field_Dic().isEmpty() || SameText(name, u"GRBMIN") || SameText(name, u"GRBMAX") ||
          name.startsWith(QLatin1String("PERCENT"), Qt::CaseInsensitive) ||
          name.startsWith(QLatin1String("ROCKNAME"), Qt::CaseInsensitive))
        KeyFields.push_back(i);
    }
    Values.resize(KeyFields.size());
  }

  // The composition of ARecord's sign; valid until the next Compose.
  const TComposed& Compose(const TGClass_Record* ARecord) {
    if (KeyFields.size() == 1) {
      // One key field (the common case): its value alone is the key, read in place (the
      // value GetValue gives, which the hash copies only for a new composition).
      const TMEMClass_RecordValue* v = KeyFields[0] <= 0xFFFF
                                           ? ARecord->MEMValues().GetRecordValue(quint16(KeyFields[0]))
                                           : nullptr;
      const QString& value = v ? v->Value : NoValue;
      // One search finds the value's slot or makes it (the key copied only then); a slot
      // stays empty until its composition is made, so a failed one is made again next time.
      const TComposed*& known = KnownByValue[value];
      if (known) return *known;
      // Made in its place, which the hash only points to.
      TComposed& c = Composed.emplace_back();
      ComposeLayerSignWith(Parts, ARecord, TRCDrv, TextTRC, Level, BSDrawTrc, IsHatch, RecordParts, c.Sign,
                           c.Konsistenz);
      known = &c;
      return c;
    }
    for (qsizetype k = 0; k < KeyFields.size(); ++k) Values[k] = ARecord->GetValue(KeyFields[k]);
    auto known = Known.constFind(Values);
    if (known != Known.constEnd()) return *known;
    return *Known.emplace(Values, ComposeNew(ARecord));
  }

 private:
  TComposed ComposeNew(const TGClass_Record* ARecord) {
    TComposed c;
    ComposeLayerSignWith(Parts, ARecord, TRCDrv, TextTRC, Level, BSDrawTrc, IsHatch, RecordParts, c.Sign,
                         c.Konsistenz);
    return c;
  }

  TLayerSignPartsRun Parts;  // the structure's sign fields, found once for the run
  qint32 TRCDrv, TextTRC, Level;
  TLayerSignType BSDrawTrc;
  const THatchSigns Hatch;                    // the run's drawing standard: its sign table found once
  const std::function<bool(qint32)> IsHatch;  // made once for the run's compositions
  TWBO_GAnteile RecordParts;  // the parts of the record composed last (its room kept for the next)
  QList<int> KeyFields;
  QStringList Values;  // the key values of the record in hand
  QHash<QStringList, TComposed> Known;
  QHash<QString, const TComposed*> KnownByValue;  // with one key field, into Composed
  std::deque<TComposed> Composed;
  const QString NoValue;  // the key of a record without the field's value
};

}  // namespace

bool TGClass_QuarloObjectGraphics::MakeLayerPictures(TGClass_QuarloObject& AQuarloObject, const QString& TabDesc,
                                                     qint32 ALevel, gp::TSVO_LayerPics& APics) {
  APics.BreakProz = 60;
  TG_Quarlo* data = AQuarloObject.TABLES_FindLayerDataClass(TabDesc);
  if (auto* borehole = QuarloDynCast<TGClass_UGL_Borehole>(data))
    return MakeGroundLayerPictures(AQuarloObject, *borehole, ALevel, APics);
  auto* table = dynamic_cast<TGClass_Table*>(data);
  if (!table) return APics.Count() > 0;
  TGClass_TableStructure* structure = AQuarloObject.TableStructureOf(table);
  if (!structure) return APics.Count() > 0;
  const TLayerTableFields f(*structure);
  APics.BreakProz = structure->CalcBreakProz(ALevel);
  // The one-table borehole description keeps the kind of each record in the field after
  // the depth-to field; its components come with shares and an order.
  const TGClass_Dictionary* kinds = nullptr;
  int shareField = -1, orderField = -1;
  if (SameText(AQuarloObject.ObjectDescriptor(), u"BOBISBAY")) {
    kinds = f.To >= 0 && f.To + 1 < structure->FieldDefs()->Count() ? FieldDictionary(*structure, f.To + 1) : nullptr;
    shareField = structure->FieldDefs()->FindFieldIndex(QStringLiteral("SBESTPROZ"));
    orderField = structure->FieldDefs()->FindFieldIndex(QStringLiteral("SBESTFOLGE"));
  }
  const int n = table->GetTypeDependedRecordCount(-1);
  if (n == 0) return false;
  const auto kindOf = [&](const TGClass_Record* R) -> const TGClass_DictionaryCodeDef* {
    return kinds ? kinds->SEARCH_CodeDef(R->GetValue(f.To + 1), APics.ATRCDrv) : nullptr;
  };
  TLayerSignMemo signs(AQuarloObject, *structure, APics.ATRCDrv, APics.TextTrc, ALevel, APics.BSDrawTrc);
  APics.Reserve(APics.Count() + n);  // at most one picture per layer record
  const TGClass_TableData& records = *table->GetTableData();
  double top = 0, bottom = 0;
  for (int i = 0; i < n; ++i) {
    TGClass_Record* record = f.Layer(*table, records, i);
    if (record && table->CheckLayerRecordRange(record, i, f.NullBased, f.Components, f.From, f.To, top, bottom)) {
      double hg = top, lg = bottom;
      if (APics.AutoRange || IntervalOverlap(top, bottom, APics.Von, APics.Bis, hg, lg)) {
        const TLayerSignMemo::TComposed& composed = signs.Compose(record);
        auto* pic = new gp::TSVO_LayerPic(hg, lg, composed.Sign, composed.Konsistenz);
        APics.Insert(pic);
        if (const TGClass_DictionaryCodeDef* kind = kindOf(record)) {
          const quint16 type = kind->Graphic()->GraphicType();
          if (type <= 3) pic->DrawType = TSVO_LayerDrawType(type);
          if (pic->DrawType != svoldt_mainlayer && Filled(*record, f.LayerID)) {
            const qint32 layer = record->GetValueInt(f.LayerID);
            for (int r = 0; r < table->RecordCount(); ++r) {
              TGClass_Record* c = table->GetRecord(r);
              if (c == record || c->GetValueInt(f.LayerID) != layer) continue;
              const TGClass_DictionaryCodeDef* ckind = kindOf(c);
              const quint16 ctype = ckind ? ckind->Graphic()->GraphicType() : 0;
              if (ctype != 1 && ctype != 2) continue;
              auto* comp = new TSVO_ComponentPic;
              comp->DrawType = ctype == 1 ? svocdt_symbol : svocdt_layer;
              table->GetLayerTopBottom(c, comp->HG, comp->LG);
              comp->SymbolNr = ckind->Graphic()->SymbolNumber();
              comp->FillSign = signs.Compose(c).Sign;
              comp->BuildLegendTextFromFillSign();
              bool ok = false;
              const double share = shareField >= 0 ? c->GetValueReal(shareField, ok) : 0;
              comp->Anteil = ok && share >= 0 && share <= 100 ? qint32(share) : -1;
              comp->Folge = orderField >= 0 ? c->GetValueInt(orderField) : 0;
              pic->AddSubPic(comp);
            }
          }
        }
      }
    }
    top = bottom;
  }
  if (!TGClass_QuarloObject::LAYERS_IsLayerTableType(structure->TableType())) {
    APics.SortUp();
    APics.AdjustHG();
  }
  APics.FilterComponentPics();
  return APics.Count() > 0;
}

// The layers of a ground description: one picture per main layer in range; a layer of
// several ground types is an interbedding whose ground types are its components.
bool TGClass_QuarloObjectGraphics::MakeGroundLayerPictures(TGClass_QuarloObject& AQuarloObject,
                                                           TGClass_UGL_Borehole& ABorehole, qint32 ALevel,
                                                           gp::TSVO_LayerPics& APics) {
  APics.BreakProz = 73;
  for (TGClass_UGL_Layer* layer : ABorehole.Layers()) {
    double hg = 0, lg = 0;
    if (!GroundLayerInGraphic(*layer, APics.AutoRange, APics.Von, APics.Bis, hg, lg)) continue;
    const QList<TGClass_UGL_GroundType*> types = layer->UGL_Description()->UGL_GroundTypes()->GroundTypes();
    const bool several = types.size() > 1;
    gp::TSVO_LayerPic* pic = nullptr;
    for (qsizetype t = 0; t < types.size(); ++t) {
      TQuarloPtr<TGClass_TableStructure> structure;
      TQuarloPtr<TGClass_Record> record;
      TLayerSign sign;
      TConsistencyRefs kons{};
      if (types[t]->CreateStructureAndRuntimeRecord(structure, record) && structure && record)
        LAYERS_ComposeLayerSign(AQuarloObject, record.get(), structure.get(), APics.ATRCDrv, APics.TextTrc, ALevel,
                                APics.BSDrawTrc, sign, kons);
      if (t == 0) {
        pic = new gp::TSVO_LayerPic(hg, lg, sign, kons);
        APics.Insert(pic);
        if (several) {
          pic->DrawType = svoldt_interbedding;
          pic->FillSign.Reset();
        }
      }
      if (several) {
        auto* comp = new TSVO_ComponentPic;
        comp->DrawType = svocdt_layer;
        comp->HG = hg;
        comp->LG = lg;
        comp->FillSign = sign;
        comp->BuildLegendTextFromFillSign();
        comp->Anteil = -1;
        pic->AddSubPic(comp);
      }
    }
  }
  APics.FilterComponentPics();
  return APics.Count() > 0;
}

bool TGClass_QuarloObjectGraphics::LAYERS_CalculateMergedTablePictures(TGClass_QuarloObject& AQuarloObject,
                                                                       const QString& TabDesc,
                                                                       gp::TSVO_LayerPics& ResDINPic) {
  if (!ResDINPic.DoMerge) return MakeLayerPictures(AQuarloObject, TabDesc, ResDINPic.MergeLevel, ResDINPic);
  const bool result = MakeLayerPictures(AQuarloObject, TabDesc, ResDINPic.SignLevel, ResDINPic);
  if (!result) return false;
  gp::TSVO_LayerPics back;
  back.AssignProperties(ResDINPic);
  MakeLayerPictures(AQuarloObject, TabDesc, ResDINPic.BackColorLevel, back);
  for (qsizetype i = 0; i < ResDINPic.Count(); ++i) {
    gp::TSVO_LayerPic* pic = ResDINPic.At(i);
    const gp::TSVO_LayerPic* other = i < back.Count() ? back.At(i) : nullptr;
    TakeBackColour(pic->FillSign, other ? &other->FillSign : nullptr);
    if (!pic->SubPics || !other || !other->SubPics) continue;
    for (qsizetype j = 0; j < pic->SubPics->Count(); ++j)
      TakeBackColour(pic->SubPics->At(j)->FillSign,
                     j < other->SubPics->Count() ? &other->SubPics->At(j)->FillSign : nullptr);
  }
  return result;
}

// ---- component pictures -------------------------------------------------------------------

void TGClass_QuarloObjectGraphics::AddLayerComponent(const TGClass_QuarloObject& AQuarloObject,
                                                     const TGClass_Record* ARecord,
                                                     const TGClass_TableStructure* AStructure, double ATop,
                                                     double ABottom, bool ATransparent, bool ARequireSign,
                                                     TSVO_ComponentPics& APics) {
  if (!APics.AutoRange && !IntervalsOverlap(ATop, ABottom, APics.Von, APics.Bis)) return;
  TLayerSign sign;
  TConsistencyRefs kons{};
  if (!APics.DoMerge) {
    LAYERS_ComposeLayerSign(AQuarloObject, ARecord, AStructure, APics.ATRCDrv, APics.TextTRC, APics.MergeLevel,
                            APics.BSDrawTrc, sign, kons);
  } else {
    LAYERS_ComposeLayerSign(AQuarloObject, ARecord, AStructure, APics.ATRCDrv, APics.TextTRC, APics.SignLevel,
                            APics.BSDrawTrc, sign, kons);
    TLayerSign back;
    LAYERS_ComposeLayerSign(AQuarloObject, ARecord, AStructure, APics.ATRCDrv, APics.TextTRC, APics.BackColorLevel,
                            APics.BSDrawTrc, back, kons);
    TakeBackColour(sign, &back);
  }
  if (ARequireSign && sign.MainSignsC == 0 && sign.AddSignsC == 0) return;
  auto* pic = new TSVO_ComponentPic;
  pic->DrawType = svocdt_layer;
  pic->HG = ATop;
  pic->LG = ABottom;
  pic->FillSign = sign;
  pic->BuildLegendTextFromFillSign();
  pic->Transparent = ATransparent;
  APics.Insert(pic);
}

bool TGClass_QuarloObjectGraphics::LAYERS_ComponentsQ1(TGClass_QuarloObject& AQuarloObject, const QString& TabDesc,
                                                       TSVO_ComponentPics& ResCOMPic) {
  const QString type = AQuarloObject.ObjectDescriptor();
  bool handled = false;
  for (const char* t : {"Q1BORLOG", "GTBORLOG", "Q3BORLOG", "MEBORLOG", "R1BORLOG", "UGBORLOG"})
    handled = handled || SameText(type, QString::fromLatin1(t));
  if (!handled) return false;
  TG_Quarlo* data = AQuarloObject.TABLES_FindLayerDataClass(TabDesc);
  if (auto* borehole = QuarloDynCast<TGClass_UGL_Borehole>(data)) {
    // The plotted sub-layers, drawn with the sign of their first ground type.
    for (TGClass_UGL_Layer* layer : borehole->Layers())
      for (TGClass_UGL_SubLayer* sub : layer->SubLayers()) {
        const QList<TGClass_UGL_GroundType*> types = sub->UGL_Description()->UGL_GroundTypes()->GroundTypes();
        if (types.isEmpty() || !sub->PlotToGraphic()) continue;
        TQuarloPtr<TGClass_TableStructure> structure;
        TQuarloPtr<TGClass_Record> record;
        if (!types.first()->CreateStructureAndRuntimeRecord(structure, record) || !structure || !record) continue;
        if (!HasDictionaryField(*structure)) continue;
        AddLayerComponent(AQuarloObject, record.get(), structure.get(), sub->TopCalculated(), sub->BottomCalculated(),
                          sub->TransparentGraphic(), false, ResCOMPic);
      }
    return ResCOMPic.Count() > 0;
  }
  auto* table = dynamic_cast<TGClass_Table*>(data);
  TGClass_TableStructure* structure = table ? AQuarloObject.TableStructureOf(table) : nullptr;
  if (table && structure && table->RecordCount() > 0 && structure->LayerHasComponents()) {
    const TLayerTableFields f(*structure);
    const int plot = structure->GetPlotLayerFld();
    const int fraction = structure->FieldDefs()->FindFieldIndex(QStringLiteral("DOMFRACT"));
    const bool r1 = SameText(type, u"R1BORLOG");
    for (int r = 0; r < table->RecordCount(); ++r) {
      TGClass_Record* c = table->GetRecord(r);
      if (c->GetValueInt(f.Counter) == 0 || plot < 0 || c->GetValue(plot).trimmed() != u"1") continue;
      double top = 0, bottom = 0;
      bool topCalculated = false, bottomCalculated = false;
      table->GetLayerTopBottom(c, top, bottom, topCalculated, bottomCalculated);
      const bool transparent =
          r1 ? (topCalculated || bottomCalculated) : (fraction >= 0 && c->GetValue(fraction).trimmed().isEmpty());
      AddLayerComponent(AQuarloObject, c, structure, top, bottom, transparent, false, ResCOMPic);
    }
  }
  return ResCOMPic.Count() > 0;
}

bool TGClass_QuarloObjectGraphics::LAYERS_ComponentsRAVO_Z1(TGClass_QuarloObject& AQuarloObject,
                                                            const QString& TabDesc, const QString& LayerTypeField,
                                                            TSVO_ComponentPics& ResCOMPic) {
  TGClass_Table* table = AQuarloObject.TABLES_FindTable(TabDesc);
  TGClass_TableStructure* structure = table ? AQuarloObject.TableStructureOf(table) : nullptr;
  if (!table || !structure || table->RecordCount() == 0 || !structure->LayerHasComponents()) return false;
  const int field = structure->FieldDefs()->FindFieldIndex(LayerTypeField);
  const TGClass_Dictionary* dictionary = FieldDictionary(*structure, field);
  if (!dictionary) return false;
  for (int r = 0; r < table->RecordCount(); ++r) {
    TGClass_Record* record = table->GetRecord(r);
    const QString code = record->GetValue(field);
    if (code.trimmed().isEmpty()) continue;
    const TGClass_DictionaryCodeDef* def = dictionary->SEARCH_CodeDef(code, ResCOMPic.ATRCDrv);
    const quint16 type = def ? def->Graphic()->GraphicType() : 0;
    if (type != 1 && type != 2) continue;
    double top = 0, bottom = 0;
    bool topCalculated = false, bottomCalculated = false;
    table->GetLayerTopBottom(record, top, bottom, topCalculated, bottomCalculated);
    if (type == 2) {
      AddLayerComponent(AQuarloObject, record, structure, top, bottom, false, true, ResCOMPic);
      continue;
    }
    if (def->Graphic()->SymbolNumber() == 0) continue;
    double depth = (top + bottom) / 2;
    if (topCalculated && !bottomCalculated) depth = bottom;
    if (bottomCalculated && !topCalculated) depth = top;
    if (!ResCOMPic.AutoRange && (depth < ResCOMPic.Von || depth > ResCOMPic.Bis)) continue;
    auto* pic = new TSVO_ComponentPic;
    pic->DrawType = svocdt_symbol;
    pic->HG = top;
    pic->LG = bottom;
    pic->Mitte = depth;
    pic->SymbolNr = def->Graphic()->SymbolNumber();
    pic->LegendText = def->LongWithoutComment();
    ResCOMPic.Insert(pic);
  }
  return ResCOMPic.Count() > 0;
}
