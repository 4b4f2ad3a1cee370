// The sign parts of a layer record (the graphic components a borehole log fills a layer
// with) and the texts made from its codes: norm text, special texts, DABO texts, flags and
// class data.
#include <QHash>
#include <array>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "base/SignPortions.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryCodeSearch.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "objects/TG_LayerSignParts.h"
#include "objects/TG_QuarloObject.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_TableStructure.h"

namespace {

// Walks the cuts of a code string; codes inside parentheses are left out, the code right
// before "(" is handed on. AProcess gets the helper of each processed code cut.
template <typename F>
void WalkCuts(TDictionaryParseHelper& P, F&& AProcess) {
  P.BracketOpen = false;
  // Every cut removes at least one character, so the walk ends; the bound guards it anyway.
  for (int guard = 0; guard <= P.ContentLen + 1; ++guard) {
    P.NextCut();
    if (P.CutChar == u')') {
      P.BracketOpen = false;
    } else if (!P.BracketOpen) {
      if (P.CutChar == u'(') P.BracketOpen = true;
      if (P.IsCodeCut()) AProcess();
    }
    if (P.CutCode == dpc_End || P.CutCode == dpc_OpenQuote) break;
  }
}

// A whole number text without sign or fraction; false otherwise.
bool PlainInteger(const QString& AText, int& AValue) {
  const QString t = AText.trimmed();
  if (t.isEmpty() || t.size() > 9) return false;
  bool ok = false;
  const int v = t.toInt(&ok);
  if (!ok) return false;
  AValue = v;
  return true;
}

quint8 ToByte(int AValue) { return quint8(std::clamp(AValue, 0, 255)); }

// What the sign parts read of one dictionary field of a structure: its dictionary (loaded or
// not), the dictionary's kind and main separator, and the field's SEP settings.
struct TSignField {
  int FieldNr = -1;
  QString Dictionary;
  TGClass_Dictionary* Loaded = nullptr;
  bool SEP3 = false;
  QChar MainSeparator = QChar(0);
  bool SEPCompatible = false;
  int SEPDefWB = 0;
};

TSignField SignFieldOf(const TGClass_TableStructure& AStructure, int AFieldNr, const QString& ADictionary) {
  TSignField f;
  f.FieldNr = AFieldNr;
  f.Dictionary = ADictionary;
  f.Loaded = LoadedDictionaryByDescriptor(ADictionary);
  if (!f.Loaded) return f;
  f.SEP3 = f.Loaded->Description() && f.Loaded->Description()->IsSEP3();
  if (f.SEP3) return f;
  f.MainSeparator = f.Loaded->Description() ? f.Loaded->Description()->Dic_CutMain : QChar(0);
  f.SEPCompatible = AStructure.IsSEPCompatible(AFieldNr);
  f.SEPDefWB = AStructure.GetSEPDefWB(AFieldNr);
  return f;
}

using TGrainSizeFields = std::optional<std::pair<int, int>>;

// The properties of the idents 1 to N of an object in one walk over its items: for each ident
// the first item of it, as FindProperty takes it (null where that item is no property or no
// item has the ident). Each value is then read as the typed getters read it.
template <int N>
class TPropertiesByIdent {
 public:
  explicit TPropertiesByIdent(const TG_Quarlo& AObject) {
    std::array<bool, N + 1> seen{};
    int left = N;
    for (const TG_Object* item : AObject.Items()) {
      const int ident = item->Ident();
      if (ident < 1 || ident > N || seen[size_t(ident)]) continue;
      seen[size_t(ident)] = true;
      FFound[size_t(ident)] = item->AsProperty();
      if (--left == 0) break;
    }
  }
  template <typename TKind>
  auto Value(int AIdent) const {
    const TG_Property* p = FFound[size_t(AIdent)];
    if (p && p->PropertyClass() == TKind::StaticClass()) return static_cast<const TKind*>(p)->Value();
    return Converted<decltype(static_cast<const TKind*>(p)->Value())>(p ? p->GetVariantValue() : TVariant(quint8(0)));
  }

 private:
  template <typename T>
  static T Converted(const TVariant& AValue) {
    if constexpr (std::is_same_v<T, QString>) return AValue.AsString();
    else if constexpr (std::is_same_v<T, quint32>) return quint32(AValue.AsInt64());
    else return T(AValue.AsInt32());
  }
  std::array<const TG_Property*, N + 1> FFound{};
};

// What a run read for each of a few keys: the keys in a list searched in turn (apart from the
// values, so that a search reads only keys), and only when there are more than a list searches
// quickly, a hash of their places besides. A value stays where it is until the next one is
// added.
template <typename TKey, typename TValue>
class TRunMemo {
 public:
  const TValue* Find(const TKey& AKey) const {
    if (!FIndex.isEmpty()) {
      const auto it = FIndex.constFind(AKey);
      return it == FIndex.constEnd() ? nullptr : &FValues[size_t(*it)];
    }
    for (size_t i = 0; i < FKeys.size(); ++i)
      if (FKeys[i] == AKey) return &FValues[i];
    return nullptr;
  }
  const TValue& Add(const TKey& AKey, TValue AValue) {
    if (FKeys.empty()) {
      FKeys.reserve(kListed);
      FValues.reserve(kListed);
    }
    FKeys.push_back(AKey);
    FValues.push_back(std::move(AValue));
    if (!FIndex.isEmpty()) {
      FIndex.insert(AKey, qsizetype(FKeys.size() - 1));
    } else if (FKeys.size() > kListed) {
      for (size_t i = 0; i < FKeys.size(); ++i) FIndex.insert(FKeys[i], qsizetype(i));
    }
    return FValues.back();
  }
  void Clear() {
    FKeys.clear();
    FValues.clear();
    FIndex.clear();
  }

 private:
  static constexpr size_t kListed = 24;
  std::vector<TKey> FKeys;
  std::vector<TValue> FValues;  // FValues[i] is what was read for FKeys[i]
  QHash<TKey, qsizetype> FIndex;
};

// What the sign parts read of the codes, of their definitions and of a dictionary's
// intensities for one pair of languages, each read when first asked for; a run keeps it for
// its records (the loaded dictionaries do not change while a run is in use).
class TSignCodeMemo {
 public:
  struct TCode {
    bool SymbolLog = false;  // a code of a symbol-log group: no sign
    bool Konsistenz = false;
    bool RemoveSign = false;
    bool UseComma = false;
    TGClass_DictionaryCodeDef* D = nullptr;  // the definition of the drawing language
    TGClass_DictionaryCodeDef* T = nullptr;  // the definition of the text language
  };
  // A pair of definitions (drawing, text) as a part reads it.
  struct TDefs {
    const TGClass_DictionaryCodeSign* Sign = nullptr;
    quint8 Intensity = 0;
    quint8 BarWide = 0;
    qint32 Sign1 = 0, Sign2 = 0;
    quint32 SignColor = 0, BackColor = 0;
    QString Formula, Norm, Long;
  };
  struct TIntensity {
    int Share = 0;
    QString Extension;
  };

  // Whether the norm texts and norm extensions are read (not for a run that only composes signs).
  bool NormTexts = true;

  // Forgets what was read for other languages.
  void UseLanguages(qint32 ALanguage, qint32 ATextLanguage) {
    if (FLanguagesSet && ALanguage == FLanguage && ATextLanguage == FTextLanguage) return;
    FCodes.Clear();
    FDefs.Clear();
    FIntensities.Clear();
    FLanguage = ALanguage;
    FTextLanguage = ATextLanguage;
    FLanguagesSet = true;
  }

  const TCode& Code(const TGClass_DictionaryCode* ACode) {
    if (const TCode* known = FCodes.Find(ACode)) return *known;
    TCode c;
    // Each property read once, both in one walk over the code's items (CodeBaseOptions is
    // ident 3, SymbolLogGroup ident 7): IsKonsistenz and the two options are bits of these two.
    const TPropertiesByIdent<7> properties(*ACode);
    const quint8 group = properties.Value<TG_PropertyByte>(7);
    const quint32 options = properties.Value<TG_PropertyWord32>(3);
    c.SymbolLog = group != 0;
    c.Konsistenz = group == 1 || group == 3;
    c.RemoveSign = (options >> 3) & 1u;
    c.UseComma = (options >> 6) & 1u;
    c.D = Def(ACode, FLanguage);
    c.T = FLanguage == FTextLanguage ? c.D : Def(ACode, FTextLanguage);
    return FCodes.Add(ACode, c);
  }

  // The definition of a code for a language (0: the default one, DefaultCodeDef). The default
  // language is asked for once per owner of codes: the definitions take it from their code,
  // and a code from its owners, so the codes of one owner share it.
  TGClass_DictionaryCodeDef* Def(const TGClass_DictionaryCode* ACode, qint32 ALanguage) {
    TGClass_DictionaryCodeDefs* defs = ACode->CodeDefs();
    if (!defs) return nullptr;
    if (ALanguage != 0) return defs->FindCodeDef(ALanguage);
    const TG_Quarlo* owner = ACode->ParentQuarlo;
    if (!owner || defs->ParentQuarlo != ACode) return defs->DefaultCodeDef();
    for (const auto& [o, language] : FOwnerLanguages)
      if (o == owner) return defs->FindCodeDef(language);
    const qint32 language = defs->GetLanguageID();
    FOwnerLanguages.emplace_back(owner, language);
    return defs->FindCodeDef(language);
  }

  const TDefs& Defs(const TGClass_DictionaryCodeDef* D, const TGClass_DictionaryCodeDef* T) {
    const std::pair<const void*, const void*> key(D, T);
    if (const TDefs* known = FDefs.Find(key)) return *known;
    TDefs d;
    d.Sign = D->Sign();
    if (d.Sign) {
      // The sign's properties (idents 1 to 7 of TGClass_DictionaryCodeSign) found in one walk.
      const TPropertiesByIdent<7> sign(*d.Sign);
      d.Intensity = sign.Value<TG_PropertyByte>(1);
      d.Sign1 = sign.Value<TG_PropertyWord16>(2);
      d.Sign2 = sign.Value<TG_PropertyWord16>(3);
      d.SignColor = sign.Value<TG_PropertyWord32>(4);
      d.BackColor = sign.Value<TG_PropertyWord32>(5);
      d.BarWide = sign.Value<TG_PropertyByte>(6);
      d.Formula = sign.Value<TG_PropertyString>(7);
      if (NormTexts) d.Norm = D->Norm();
      d.Long = T->LongWithoutComment();
    }
    return FDefs.Add(key, std::move(d));
  }

  // The code of a cut as ADictionary's SEARCH_CODEExt finds it without a restriction. The
  // dictionary's codes are found once for as long as the cuts come from that dictionary.
  const TGClass_DictionaryCode* FindCode(const TGClass_Dictionary* ADictionary, const QString& ACode, QChar AFZ) {
    if (ADictionary != FCodesOf) {
      FCodesOf = ADictionary;
      FCodesFound = ADictionary->Codes();
    }
    return SearchCodeWithSign(FCodesFound, ACode, AFZ);
  }

  // The share and the norm extension of intensity AN in ADictionary.
  const TIntensity& Intensity(const TGClass_Dictionary* ADictionary, int AN) {
    const std::pair<const void*, int> key(ADictionary, AN);
    if (const TIntensity* known = FIntensities.Find(key)) return *known;
    TIntensity i;
    i.Share = ADictionary->PARAMS_GetProzent(AN);
    if (NormTexts) i.Extension = ADictionary->PARAMS_GetNormExtension(AN, FLanguage);
    return FIntensities.Add(key, std::move(i));
  }

 private:
  qint32 FLanguage = 0, FTextLanguage = 0;
  bool FLanguagesSet = false;
  std::vector<std::pair<const TG_Quarlo*, qint32>> FOwnerLanguages;  // the default language of each owner
  const TGClass_Dictionary* FCodesOf = nullptr;  // the dictionary whose codes FCodesFound are
  const TGClass_DictionaryCodes* FCodesFound = nullptr;
  TRunMemo<const TGClass_DictionaryCode*, TCode> FCodes;
  TRunMemo<std::pair<const void*, const void*>, TDefs> FDefs;
  TRunMemo<std::pair<const void*, int>, TIntensity> FIntensities;
};

// The sign parts of one field value of a layer record. AGrainFields: the structure's GRBMIN and
// GRBMAX fields, found when a sign's formula first asks for them; AMemo: what was read of the
// codes before, for this pair of languages.
void FieldSignParts(const TGClass_Record* LayerRecord, const TGClass_TableStructure* LayerStructure,
                    const TSignField& AField, TGrainSizeFields& AGrainFields, TSignCodeMemo& AMemo,
                    TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz, qint32 AnLangDrv, qint32 ATextTRC) {
  const QString value = LayerRecord->GetValue(AField.FieldNr);
  if (value.isEmpty()) return;
  if (!AField.Loaded) return;
  AMemo.UseLanguages(AnLangDrv, ATextTRC);
  const QString& DictionaryDesc = AField.Dictionary;
  const auto grainSizeFields = [&]() {
    if (!AGrainFields)
      AGrainFields.emplace(LayerStructure->FieldDefs()->FindFieldIndex(QStringLiteral("GRBMIN")),
                           LayerStructure->FieldDefs()->FindFieldIndex(QStringLiteral("GRBMAX")));
    return *AGrainFields;
  };

  if (AField.SEP3) {
    const QString text = TrimRight(value);
    if (!text.isEmpty())
      if (ISEP3CodeTree* tree = SEP3CodeTree()) tree->AddSignParts(DictionaryDesc, text, AnLangDrv, GAnteile, Konsistenz);
    return;
  }

  const QChar mainSeparator = AField.MainSeparator;
  TDictionaryParseHelper P(value, DictionaryDesc, AField.Loaded, AField.SEPCompatible, AField.SEPDefWB);
  bool behindMain = false;

  // The code of the cut (found once for the consistency, the exclusion and the sign steps).
  const auto consistencyStep = [&](const TGClass_DictionaryCode* code, const TSignCodeMemo::TCode& c) {
    if (Konsistenz[1].DrawType != 0) return;
    if (!code || !c.Konsistenz) return;
    const TGClass_DictionaryCodeDef* def = c.D;
    if (!def) return;
    TConsistencyRef& slot = Konsistenz[0].DrawType != 0 ? Konsistenz[1] : Konsistenz[0];
    slot.DrawType = def->Graphic() ? def->Graphic()->GraphicType() : 0;
    slot.SymbolNr = def->Graphic() ? def->Graphic()->SymbolNumber() : 0;
    if (def->Sign()) def->Sign()->DrawSign(slot.FillSign);
    if (AnLangDrv == ATextTRC) slot.LegendText = def->LongWithoutComment();
    else if (const TGClass_DictionaryCodeDef* text = c.T) slot.LegendText = text->LongWithoutComment();
  };

  // defs: what was read of the pair of definitions the part is made of (with a sign).
  const auto add = [&](const TSignCodeMemo::TCode& ACode, const TSignCodeMemo::TDefs& defs, int ARelWide,
                       int ARelStart) {
    if (P.Zahl == 0) P.Zahl = defs.Intensity;
    const int n = P.Zahl;
    int share = 0;
    QString extension;
    if (n < 10 || n > 25) {
      const TSignCodeMemo::TIntensity& i = AMemo.Intensity(P.FinalDictionary, n);
      share = i.Share;
      extension = i.Extension;
    } else {
      share = n * 10;
    }
    if (behindMain && (n > 9 || share > 99)) return;
    GAnteile.AddAnteil(P.CutTeil, defs.Norm, extension, defs.Long, defs.Intensity, ACode.UseComma, ToByte(n),
                       ToByte(share), ToByte(ARelWide), ToByte(ARelStart), defs.Sign1, defs.Sign2, defs.SignColor,
                       defs.BackColor);
  };

  const auto signStep = [&](const TGClass_DictionaryCode* code, const TSignCodeMemo::TCode& c) {
    if (!code || c.SymbolLog) return;
    const TGClass_DictionaryCodeDef* D = c.D;
    const TGClass_DictionaryCodeDef* T = c.T;
    if (!D || !T) return;
    const TSignCodeMemo::TDefs& defs = AMemo.Defs(D, T);
    if (!defs.Sign) return;
    const QString formula = defs.Formula;
    if (formula.isEmpty()) {
      add(c, defs, defs.BarWide, 0);
    } else if (formula.compare(QLatin1String("BBAY_GROBBODEN"), Qt::CaseInsensitive) == 0) {
      double lo = 0, hi = 0;
      const auto [grbMin, grbMax] = grainSizeFields();
      if (grbMin < 0 || grbMax < 0) return;
      if (!TryTextToFloat(LayerRecord->GetValue(grbMin), lo) || !TryTextToFloat(LayerRecord->GetValue(grbMax), hi))
        return;
      const double v = lo + (hi - lo) / 2;
      if (std::isfinite(v) && v >= 0 && v <= 100) add(c, defs, int(std::lround(v)), 0);
    } else if (formula.count(u'%') == 2 && formula.count(u'-') == 1) {
      const qsizetype firstPercent = formula.indexOf(u'%');
      int a = 0;
      if (!PlainInteger(formula.left(firstPercent), a) || a < 0 || a > 100) a = 0;
      const qsizetype minus = formula.indexOf(u'-');
      const qsizetype nextPercent = formula.indexOf(u'%', minus + 1);
      const QString bText = nextPercent < 0 ? QString() : formula.mid(minus + 1, nextPercent - minus - 1);
      int b = 0;
      if (!PlainInteger(bText, b)) b = 100;
      else if (b < 0 || b > 100) b = defs.BarWide;
      add(c, defs, b, a);
    } else {
      for (const QString& rawEntry : formula.split(u',')) {
        const QString entry = rawEntry.trimmed();
        if (entry.isEmpty()) continue;
        const qsizetype eq = entry.indexOf(u'=');
        const QString entryCode = (eq < 0 ? entry : entry.left(eq)).trimmed();
        int width = -1;
        if (eq >= 0 && (!PlainInteger(entry.mid(eq + 1), width) || width < 0 || width > 100)) width = -1;
        const TGClass_DictionaryCodeDef* ED = P.FinalDictionary->SEARCH_CodeDef(entryCode, AnLangDrv);
        const TGClass_DictionaryCodeDef* ET = P.FinalDictionary->SEARCH_CodeDef(entryCode, ATextTRC);
        if (!ED || !ET) continue;
        const TSignCodeMemo::TDefs& entryDefs = AMemo.Defs(ED, ET);
        if (!entryDefs.Sign) continue;
        add(c, entryDefs, width >= 0 ? width : entryDefs.BarWide, 0);
      }
    }
  };

  WalkCuts(P, [&]() {
    if (P.FinalDictionary) {
      if (const TGClass_DictionaryCode* code = AMemo.FindCode(P.FinalDictionary, P.CutTeil, P.FZ)) {
        const TSignCodeMemo::TCode& c = AMemo.Code(code);
        consistencyStep(code, c);
        // Only a code that removes its sign skips codes (the helper finds the same code).
        if (!c.RemoveSign || !P.SkipExcluseCodes()) signStep(code, c);
      }
    }
    if (mainSeparator != QChar(0) && P.CutChar == mainSeparator) behindMain = true;
  });
}

}  // namespace

// What a run keeps of the structure and the object: each field's sign settings, the sign
// fields of each level, the grain-size fields, the share and rock fields of a BMLLOCAT
// layer table and what the parts read of the codes, each found when first asked for.
struct TLayerSignPartsRun::TData {
  const TGClass_QuarloObject* Object = nullptr;
  const TGClass_TableStructure* Structure = nullptr;
  std::optional<bool> ShareLayers;  // a BMLLOCAT layer table: the sign of the largest share
  std::optional<std::array<int, 9>> ShareFields;
  std::array<std::optional<int>, 9> RockFields;
  std::array<std::optional<QList<TSignField>>, 3> Levels;
  // The few sign fields of a structure, by field number (a list: a hash's first table is far
  // larger than what a run keeps here).
  std::vector<TSignField> Fields;
  TGrainSizeFields GrainFields;
  TSignCodeMemo Codes;

  // Valid until the next field is added.
  const TSignField& Field(int AFieldNr, const QString& ADictionary) {
    for (const TSignField& f : Fields)
      if (f.FieldNr == AFieldNr) return f;
    Fields.push_back(SignFieldOf(*Structure, AFieldNr, ADictionary));
    return Fields.back();
  }
  const QList<TSignField>& Level(int ALevel) {
    std::optional<QList<TSignField>>& kept = Levels[size_t(ALevel - 1)];
    if (!kept) {
      kept.emplace();
      const TGClass_FieldDefs* fields = Structure->FieldDefs();
      for (int i = 0; i < fields->Count(); ++i) {
        const TGClass_FieldDef* f = fields->Field(i);
        if (f && f->UseForSign(ALevel)) {
          const QString dictionary = f->Field_Dic();
          if (!dictionary.isEmpty()) kept->push_back(Field(i, dictionary));
        }
      }
    }
    return *kept;
  }
};

TLayerSignPartsRun::TLayerSignPartsRun(const TGClass_QuarloObject& AObject, const TGClass_TableStructure& AStructure,
                                       bool ASignOnly)
    : FData(std::make_unique<TData>()) {
  FData->Object = &AObject;
  FData->Structure = &AStructure;
  FData->Codes.NormTexts = !ASignOnly;
}

TLayerSignPartsRun::~TLayerSignPartsRun() = default;

void TLayerSignPartsRun::RecordSignParts(const TGClass_Record* LayerRecord, qint32 ATrcDrv, qint32 ATextTRC,
                                         int WhatSignUse, TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) {
  if (!LayerRecord) return;
  TData& d = *FData;
  const TGClass_TableStructure* LayerStructure = d.Structure;
  if (WhatSignUse == 1) {
    if (!d.ShareLayers)
      d.ShareLayers = d.Object->ObjectDescriptor().compare(QLatin1String("BMLLOCAT"), Qt::CaseInsensitive) == 0 &&
                      (LayerStructure->TableType() == 2 || LayerStructure->TableType() == 19);
    if (*d.ShareLayers) {
      // The field list is asked for only here: the other records' fields are found once per run (Level).
      const TGClass_FieldDefs* fields = LayerStructure->FieldDefs();
      if (!d.ShareFields) {
        d.ShareFields.emplace();
        for (int k = 1; k <= 9; ++k)
          (*d.ShareFields)[size_t(k - 1)] = fields->FindFieldIndex(QStringLiteral("PERCENT%1").arg(k));
      }
      int chosen = 0;
      double best = 0;
      for (int k = 1; k <= 9; ++k) {
        const int f = (*d.ShareFields)[size_t(k - 1)];
        double v = 0;
        if (f >= 0 && TryTextToFloat(LayerRecord->GetValue(f), v) && v > best) {
          best = v;
          chosen = k;
        }
      }
      if (chosen == 0) return;
      std::optional<int>& rockKept = d.RockFields[size_t(chosen - 1)];
      if (!rockKept) rockKept = fields->FindFieldIndex(QStringLiteral("ROCKNAME%1").arg(chosen));
      const int rock = *rockKept;
      const TGClass_FieldDef* f = rock >= 0 ? fields->Field(rock) : nullptr;
      if (f && !f->Field_Dic().isEmpty())
        FieldSignParts(LayerRecord, LayerStructure, d.Field(rock, f->Field_Dic()), d.GrainFields, d.Codes, GAnteile, Konsistenz,
                       ATrcDrv, ATextTRC);
      return;
    }
  }
  const auto level = [&](int ALevel) {
    for (const TSignField& f : d.Level(ALevel))
      FieldSignParts(LayerRecord, LayerStructure, f, d.GrainFields, d.Codes, GAnteile, Konsistenz, ATrcDrv, ATextTRC);
  };
  if (WhatSignUse >= 1 && WhatSignUse <= 3) {
    level(WhatSignUse);
  } else if (WhatSignUse == 0) {
    for (int l = 1; l <= 3; ++l) {
      level(l);
      if (GAnteile.Count() > 0) break;
    }
  }
}

void TGClass_QuarloObject::LAYERS_CalulateFieldSignParts(const TGClass_Record* LayerRecord,
                                                         const TGClass_TableStructure* LayerStructure, int FieldNr,
                                                         TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz,
                                                         const QString& DictionaryDesc, qint32 AnLangDrv,
                                                         qint32 ATextTRC) const {
  if (!LayerRecord || !LayerStructure) return;
  TGrainSizeFields grainFields;
  TSignCodeMemo codes;
  FieldSignParts(LayerRecord, LayerStructure, SignFieldOf(*LayerStructure, FieldNr, DictionaryDesc), grainFields, codes,
                 GAnteile, Konsistenz, AnLangDrv, ATextTRC);
}

void TGClass_QuarloObject::LAYERS_CalulateRecordSignParts(const TGClass_Record* LayerRecord,
                                                          const TGClass_TableStructure* LayerStructure, qint32 ATrcDrv,
                                                          qint32 ATextTRC, int WhatSignUse, TWBO_GAnteile& GAnteile,
                                                          TConsistencyRefs& Konsistenz) const {
  if (!LayerRecord || !LayerStructure) return;
  TLayerSignPartsRun run(*this, *LayerStructure);
  run.RecordSignParts(LayerRecord, ATrcDrv, ATextTRC, WhatSignUse, GAnteile, Konsistenz);
}

QString TGClass_QuarloObject::LAYERS_CalculateRecordNormText(const TGClass_Record* LayerRecord,
                                                             const TGClass_TableStructure* LayerStructure,
                                                             qint32 TranslateLanguage, int WhatSignUse,
                                                             bool MainComponentsOnly, bool LongText) const {
  TConsistencyRefs konsistenz;
  TWBO_GAnteile parts;
  LAYERS_CalulateRecordSignParts(LayerRecord, LayerStructure, TranslateLanguage, TranslateLanguage, WhatSignUse, parts,
                                 konsistenz);
  if (parts.Count() == 0) return {};
  QString result;
  QStringList written;
  QString pending = QStringLiteral(",");
  for (int i = 0; i < parts.Count(); ++i) {
    const TWBO_GA& part = parts.At(i);
    if (part.Intensity > 14 || part.SignRepl.isEmpty() || (MainComponentsOnly && part.Intensity < 10)) continue;
    const QString text = ApplyMacronMacro(LongText ? part.SignLong : part.SignRepl, part.SignDExt);
    if (written.contains(text)) continue;
    if (!written.isEmpty()) result += part.Intensity >= 10 ? pending : QStringLiteral(",");
    result += text;
    written << text;
    pending = part.UseCommaSeparator ? QStringLiteral(",") : QStringLiteral("+");
  }
  return SpaceAfterCommaSemicolon(result);
}

QString TGClass_QuarloObject::LAYERS_CalculateRecordSpecialText(const TGClass_Record* LayerRecord,
                                                                const TGClass_TableStructure* LayerStructure,
                                                                qint32 ATrcDrv, int SonderCode, int WhatText) const {
  QString result;
  if (!LayerRecord || !LayerStructure || WhatText < 0 || WhatText > 2) return result;
  bool written = false;
  TGClass_FieldDefs* fields = LayerStructure->FieldDefs();
  for (int i = std::max(LayerStructure->GetDepthToFldNr() + 1, 0); i < fields->Count(); ++i) {
    const TGClass_FieldDef* f = fields->Field(i);
    const QString value = LayerRecord->GetValue(i);
    QString desc;
    // The field's dictionary must be loaded (the parser's look-up answers by the registration).
    if (!f || value.isEmpty() || !DICT_GetDictDesc(*f, desc) || !LoadedDictionaryByDescriptor(desc)) continue;
    QChar previous = QChar(0);
    TDictionaryParseHelper P(value, desc, LayerStructure->IsSEPCompatible(i), LayerStructure->GetSEPDefWB(i));
    WalkCuts(P, [&]() {
      if (!P.FinalDictionary || P.SkipExcluseCodes()) return;
      QChar fz = P.FZ;
      const TGClass_DictionaryCode* code = P.FinalDictionary->SEARCH_CODEExt(P.CutTeil, fz, nullptr);
      if (!code || !code->HasCodeGroupOption(SonderCode)) return;
      if (WhatText == 2) {
        const QString longText = code->TranslationLong(ATrcDrv, true);
        if (longText.isEmpty()) return;
        if (written) {
          QString sep;
          if (previous == u'-') sep = P.FinalDictionary->PARAMS_GetMinusTranslation(ATrcDrv, true);
          else if (previous == u'+') sep = P.FinalDictionary->PARAMS_GetPlusTranslation(ATrcDrv, true);
          else if (previous == u'/') sep = P.FinalDictionary->PARAMS_GetSlashTranslation(ATrcDrv, true);
          else sep = QStringLiteral(",");
          if (sep.isEmpty()) sep = QString(previous);
          result += sep;
        }
        const QString number =
            P.FinalDictionary->PARAMS_GetNumberTranslation(P.Zahl, ATrcDrv, code->TranslateNumberType());
        if (!number.isEmpty()) result += number + u' ';
        result += longText;
      } else {
        if (written) result += previous == u'-' ? QStringLiteral("-") : QStringLiteral(",");
        if (WhatText == 0) result += code->TranslationNorm(ATrcDrv);
        else result += P.CutTeil + (P.Zahl != 0 ? QString::number(P.Zahl) : QString());
      }
      if (fz != u' ') result += fz;
      written = true;
      previous = P.CutChar;
    });
  }
  return result;
}

QString TGClass_QuarloObject::LAYERS_CalcDABOTextDS(const TGClass_Record* LayerRecord, const QString& TabDesc,
                                                    int What, qint32 ATrcDrv) const {
  const bool soil = What == 34;
  TGClass_Dictionary* codes = LoadedDictionaryByDescriptor(soil ? QStringLiteral("DANBS") : QStringLiteral("DAMERK"));
  TGClass_Dictionary* attributes =
      LoadedDictionaryByDescriptor(soil ? QStringLiteral("DANBSA") : QStringLiteral("DAMERKA"));
  const int start = soil ? 10 : 23;
  QString result;
  if (!LayerRecord || !codes || !attributes || !codes->Codes() ||
      TabDesc.compare(QLatin1String("DABOSCHV"), Qt::CaseInsensitive) != 0)
    return result;
  bool first = true;
  for (int i = 0; i < 5; ++i) {
    const QString codeText = LayerRecord->GetValue(start + 2 * i);
    if (codeText.isEmpty()) continue;
    const TGClass_DictionaryCode* code = codes->Codes()->SEARCH_SearchCode(codeText, false);
    if (!code) continue;
    const QString attribute = LayerRecord->GetValue(start + 2 * i + 1);
    int number = -1;
    if (attribute.isEmpty()) number = 3;
    else if (attribute.at(0) == u'+') number = 4;
    else if (attribute.at(0) == u'-') number = 2;
    else if (attribute.at(0) >= u'0' && attribute.at(0) <= u'9') number = attribute.at(0).unicode() - u'0';
    const QString translation =
        number >= 0 ? attributes->PARAMS_GetNumberTranslation(number, ATrcDrv, code->TranslateNumberType()) : QString();
    if (!first) result += QStringLiteral(", ");
    if (!translation.isEmpty()) result += translation + u' ';
    result += code->DefaultLong();
    first = false;
  }
  return result;
}

void TGClass_QuarloObject::LAYERS_GetDABOSchichtInfo(const TGClass_Record* ARecord,
                                                     const TGClass_TableStructure* Structure, bool& IsDABOW,
                                                     bool& IsDABOK, bool& IsDABOABF, bool& HasRegStrat) {
  IsDABOW = IsDABOK = IsDABOABF = HasRegStrat = false;
  if (!ARecord || !Structure) return;
  TGClass_FieldDefs* fields = Structure->FieldDefs();
  const int hbs = fields->FindFieldIndex(QStringLiteral("HBS1"));
  if (hbs >= 0 && fields->Field(hbs)) {
    const QString value = ARecord->GetValue(hbs);
    if (TGClass_Dictionary* d = LoadedDictionaryByDescriptor(fields->Field(hbs)->Field_Dic());
        d && !value.isEmpty()) {
      IsDABOW = d->TYPES_CodeHasType(value, 1);
      IsDABOK = d->TYPES_CodeHasType(value, 2);
    }
  }
  const int abfolge = fields->FindFieldIndex(QStringLiteral("ABFOLGE"));
  IsDABOABF = abfolge >= 0 && !ARecord->GetValue(abfolge).isEmpty();
  const int reg = fields->FindFieldIndex(QStringLiteral("REG"));
  HasRegStrat = reg >= 0 && !ARecord->GetValue(reg).isEmpty();
}

QString TGClass_QuarloObject::LAYERS_GetDABORegStratClassData(const QString& ChronoStrat, const QString& ChronoDic,
                                                              int& CodeCount, bool& AlterOK) {
  Q_UNUSED(ChronoDic);  // no age order of the two codes is checked
  CodeCount = 0;
  AlterOK = true;
  if (ChronoStrat.isEmpty()) return {};
  QString result = QStringLiteral("S\t");
  const QChar quality = GENDATA_HasField(QStringLiteral("QUALITAET")) &&
                                GENDATA_GetFieldContentInteger(QStringLiteral("QUALITAET")) == 2
                            ? u'1'
                            : u'0';
  QStringList items;
  for (const QString& item : ChronoStrat.split(u'-'))
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  CodeCount = int(items.size());
  for (int i = 0; i < std::min<int>(2, CodeCount); ++i) result += items.at(i) + u',' + quality + u'\t';
  return result;
}
