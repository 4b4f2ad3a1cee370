// A whole layer table as plain text (one line per layer and per component, values between
// "/"), the writing back of edited lines, and the syntax check of every value of a layer
// table with its error log.
#include <cmath>
#include <limits>
#include <memory>

#include "base/FormatSettings.h"
#include "base/Quarlo.Text.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "dictionaries/TG_DictionaryValidate.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_LayerQuerySyntax.h"
#include "objects/TG_QuarloObject.h"

namespace {

ILayerQuerySyntaxCheck* g_layerQuerySyntax = nullptr;

bool IsSEP3LayerStructure(const QString& ADescriptor) {
  return SameText(ADescriptor, u"GSASCHS3") || SameText(ADescriptor, u"S3SCHDAT");
}

bool IsNumericField(const TGClass_FieldDef* AField) { return AField && AField->IsNumeric(); }

// A stored number; NaN for an empty text or one that is no number.
double StoredNumberOrNaN(const QString& AText) {
  bool ok = false;
  const double v = AText.trimmed().toDouble(&ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// NaN stores the empty value (the system's not-a-number), any other number in full.
void StoreNumberOrNaN(TGClass_Record* ARecord, int AField, double AValue) {
  if (std::isnan(AValue))
    ARecord->SetValue(AField, QString());
  else
    ARecord->SetValueReal(AField, AValue);
}

// An edited number in the user's format: its decimal separator becomes ".".
QString ToStoredDecimal(const QString& AText) {
  const QChar sep = FormatSettings().DecimalSeparator;
  QString t = AText;
  if (sep != u'.') t.replace(sep, u'.');
  return t;
}

bool SameNumberOrText(const TGClass_FieldDef* AField, const QString& AOld, const QString& ANew) {
  if (!IsNumericField(AField)) return AOld == ANew;
  const double a = StoredNumberOrNaN(AOld);
  const double b = StoredNumberOrNaN(ANew);
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b;
}

// Items of an edited line: split at "/", empty items kept, each trimmed.
QStringList LineItems(const QString& ALine) {
  QStringList items = ALine.split(u'/');
  for (QString& item : items) item = item.trimmed();
  return items;
}

// A component line: its first non-blank character is ">".
bool IsComponentLine(const QString& ALine) {
  for (QChar c : ALine) {
    if (c == u' ' || c == u'\t') continue;
    return c == u'>';
  }
  return false;
}

QString Pad4(qint64 AValue) { return QStringLiteral("%1").arg(AValue, 4, 10, QLatin1Char('0')); }

// The object descriptor's table structure of TabDesc: a loaded table's own, else the
// object type's.
TGClass_TableStructure* StructureOf(const TGClass_QuarloObject& AObject, const QString& ATabDesc) {
  if (TGClass_Table* t = AObject.TABLES_FindTable(ATabDesc))
    if (TGClass_TableStructure* s = AObject.TableStructureOf(t)) return s;
  return AObject.TABLES_FindDataStructure(ATabDesc);
}

}  // namespace

void SetLayerQuerySyntaxCheck(ILayerQuerySyntaxCheck* ACheck) { g_layerQuerySyntax = ACheck; }
ILayerQuerySyntaxCheck* LayerQuerySyntaxCheck() { return g_layerQuerySyntax; }

void TGClass_QuarloObject::LAYERS_CreateFullText(const QString& TabDesc, TStrings& TheText, int MaxFields,
                                                 bool ForSEPExport, QChar DecSep, bool& HasComponents,
                                                 TGClass_TableStructure* MainTabDef,
                                                 TGClass_TableStructure* SubTabDef) const {
  HasComponents = false;
  TGClass_TableStructure* s = StructureOf(*this, TabDesc);
  if (!s) return;
  HasComponents = s->LayerHasComponents();
  const TGClass_FieldDefs* fields = s->FieldDefs();
  const int depthTo = s->GetDepthToFldNr();
  const int depthFrom = s->GetDepthFromFldNr();
  if (depthTo < 0) return;
  int lastField = MaxFields == -1 ? fields->Count() - 1 : depthTo + MaxFields - 1;
  const QString descriptor = s->StructureDescriptor();
  const int intGruppe = fields->FindFieldIndex(QStringLiteral("INTGRUPPE"));
  if (IsSEP3LayerStructure(descriptor) && intGruppe >= 0) lastField = intGruppe - 1;
  lastField = std::min(lastField, fields->Count() - 1);

  int skipped = -1;
  if (MainTabDef && SubTabDef) {
    MainTabDef->Description()->AssignClass(s->Description());
    SubTabDef->Description()->AssignClass(s->Description());
    MainTabDef->FieldDefs()->FreeAll();
    SubTabDef->FieldDefs()->FreeAll();
    for (int f = depthTo; f <= lastField; ++f) {
      AddItemOf<TGClass_FieldDef>(MainTabDef->FieldDefs())->AssignClass(fields->Field(f));
      AddItemOf<TGClass_FieldDef>(SubTabDef->FieldDefs())->AssignClass(fields->Field(f));
    }
    if (IsSEP3LayerStructure(descriptor))
      if (TGClass_FieldDef* sart = MainTabDef->FieldDefs()->FindFieldDef(QStringLiteral("SART"))) {
        MainTabDef->FieldDefs()->FreeI(sart);
        skipped = fields->FindFieldIndex(QStringLiteral("SART"));
      }
  }

  TGClass_Table* table = TABLES_FindTable(TabDesc);
  if (!table || table->RecordCount() == 0) return;

  const auto buildLine = [&](TGClass_Record* ARecord, int AFirst, bool AComponent, bool ALastRecord) {
    QString line = AComponent ? QStringLiteral("  >") : QString();
    QString last;  // the last value written or read
    const auto appendExtra = [&](int APosition, bool AQuoted) {
      if (APosition >= fields->Count()) return;
      QString value = ARecord->GetValue(APosition);
      if (value.isEmpty()) return;
      if (!last.isEmpty()) line += u',';
      if (AQuoted) value = u'\'' + value + u'\'';
      line += value;
      last = value;
    };
    for (int f = AFirst, k = 0; f <= lastField; ++f) {
      if (!AComponent && f == skipped) continue;
      if (k > 0) line += (AComponent && k == 1) ? u'-' : u'/';
      const TGClass_FieldDef* def = fields->Field(f);
      QString value = ARecord->GetValue(f);
      if (!value.isEmpty() && IsNumericField(def)) {
        bool ok = false;
        const double v = value.trimmed().toDouble(&ok);
        if (ok) {
          const int decimals = std::max(0, int(def->GetNumericDisplayDecimals(FieldUnitSystemUnit, QString())));
          value = QString::number(v, 'f', decimals);
          if (!ForSEPExport && DecSep != u'.') value.replace(u'.', DecSep);
        }
      }
      line += value;
      last = value;
      if (ForSEPExport) {
        if (f == 4) {
          appendExtra(12, false);
          appendExtra(8, true);
        } else if (f == 7) {
          appendExtra(9, false);
          appendExtra(10, false);
          appendExtra(13, true);
          if (fields->Count() > 11) {
            QString additive = ARecord->GetValue(11);
            if (!additive.isEmpty()) {
              if (TGClass_Dictionary* d = LoadedDictionaryByDescriptor(QStringLiteral("SGZUSA")))
                if (TGClass_DictionaryCode* c = d->Codes()->SEARCH_SearchCodeByDefaultNormText(additive))
                  additive = c->Code();
              if (!last.isEmpty()) line += u',';
              line += additive;
              last = additive;
            }
          }
          if (ALastRecord && !ARecord->GetValue(7).contains(QStringLiteral("et"))) {
            if (!last.isEmpty()) line += u',';
            line += QStringLiteral("et");
            last = QStringLiteral("et");
          }
        }
      }
      ++k;
    }
    while (line.endsWith(u'/')) line.chop(1);
    if (ForSEPExport) line += u'$';
    TheText.AddObject(line, ARecord);
  };

  const int idField = s->GetDepthLayerIDFld();
  const int cntField = s->GetDepthLayerCntFld();
  const int mainCount = table->GetTypeDependedRecordCount(-1);
  for (int i = 0; i < mainCount; ++i) {
    TGClass_Record* main = HasComponents ? table->FindRecord(i, -1, idField, cntField) : table->GetRecord(i);
    if (!main) continue;
    buildLine(main, depthTo, false, i + 1 == table->RecordCount());
    if (!HasComponents) continue;
    QList<TGClass_Record*> comps;
    LAYERS_GetLayerComponents(table, idField, main->GetValueInt(idField), cntField, comps);
    for (TGClass_Record* c : comps) buildLine(c, depthFrom, true, false);
  }
}

void TGClass_QuarloObject::LAYERS_CreateFullTextEditor(const QString& TabDesc, TStrings& TheText, QChar DecSep,
                                                       bool& HasComponents, TGClass_TableStructure* MainTabDef,
                                                       TGClass_TableStructure* SubTabDef) const {
  LAYERS_CreateFullText(TabDesc, TheText, -1, false, DecSep, HasComponents, MainTabDef, SubTabDef);
}

void TGClass_QuarloObject::LAYERS_CreateFullTextSEPExport(const QString& TabDesc, TStrings& TheText) const {
  bool components = false;
  LAYERS_CreateFullText(TabDesc, TheText, 6, true, u'.', components, nullptr, nullptr);
}

void TGClass_QuarloObject::LAYERS_UpdateFullText(const QString& TabDesc, const TStrings& TheText) {
  TGClass_Table* table = TABLES_TableNeeded(TabDesc);
  if (!table) return;
  TGClass_TableStructure* s = TableStructureOf(table);
  if (!s) return;
  const TGClass_FieldDefs* fields = s->FieldDefs();
  const int depthTo = s->GetDepthToFldNr();
  if (depthTo < 0) return;
  for (int i = 0; i < TheText.Count(); ++i) {
    TGClass_Record* r = i < table->RecordCount() ? table->GetRecord(i) : table->AppendObjectRecord();
    const QStringList items = LineItems(TheText.Strings(i));
    for (int f = depthTo; f < fields->Count(); ++f) {
      const TGClass_FieldDef* def = fields->Field(f);
      const int item = f - depthTo;
      QString value = item < items.size() ? items[item] : QString();
      if (IsNumericField(def)) value = ToStoredDecimal(value);
      if (SameNumberOrText(def, r->GetValue(f), value)) continue;
      r->SetValue(f, value);
      r->SetRecordState(trst_update);
    }
  }
  while (table->RecordCount() > TheText.Count()) table->DeleteRecord(table->RecordCount() - 1);
}

void TGClass_QuarloObject::LAYERS_UpdateFullTextComponents(const QString& TabDesc,
                                                           const TGClass_TableStructure* MainTabDef,
                                                           const TGClass_TableStructure* SubTabDef,
                                                           const TStrings& TheText, TStrings* MemoLines) {
  TGClass_TableStructure* s = StructureOf(*this, TabDesc);
  if (!s || !MainTabDef || !SubTabDef) return;
  TGClass_Table* target = nullptr;
  qint32 version = 0;
  QString group = QStringLiteral("ERST");
  const bool versionTable = s->TableType() == 19;
  if (versionTable) {
    version = CATTABS_GetTableVersion(TabDesc);
    target = TTABS_FindTempTable(CatT_LayerDescription, version);
    if (!target) target = TTABS_AddTempTable(CatT_LayerDescription, version, TabDesc);
    if (TGClass_Table* master = CATTABS_FindMasterTable(CatT_LayerDescription)) {
      const int g = master->FindFieldIndex(QStringLiteral("INTGRUPPE"));
      if (g >= 0)
        if (TGClass_Record* m = CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, version)) group = m->GetValue(g);
    }
  } else {
    target = TABLES_TableNeeded(TabDesc);
  }
  if (!target) return;
  const TGClass_FieldDefs* fields = s->FieldDefs();
  const int idField = fields->FindFieldIndex(QStringLiteral("LAYERID"));
  const int cntField = fields->FindFieldIndex(QStringLiteral("LAYERCNTR"));
  const int fromField = s->GetDepthFromFldNr();
  const int toField = s->GetDepthToFldNr();
  const int groupField = fields->FindFieldIndex(QStringLiteral("INTGRUPPE"));

  // The new records first, apart from the target: the lines' objects are its records.
  TQuarloPtr<TGClass_Table> work = TGClass_Table::CreateRuntime();
  work->TableStructureInstance()->AssignClass(s);
  qint32 layer = -1;
  qint32 component = 0;
  const auto storeNumber = [&](TGClass_Record* ARecord, int AField, const QString& AText) {
    if (AField < 0) return;
    const QString t = AText.trimmed();
    if (t.isEmpty()) {
      ARecord->SetValue(AField, QString());
      return;
    }
    StoreNumberOrNaN(ARecord, AField, StoredNumberOrNaN(ToStoredDecimal(t)));
  };
  for (int i = 0; i < TheText.Count(); ++i) {
    TGClass_Record* r = work->AppendRecord();
    if (auto* q = static_cast<TG_Quarlo*>(TheText.Objects(i)))
      if (auto* source = dynamic_cast<TGClass_Record*>(q)) r->AssignValues(*source);
    QString line = TheText.Strings(i);
    const bool isComponent = IsComponentLine(line);
    const TGClass_TableStructure* display = isComponent ? SubTabDef : MainTabDef;
    if (isComponent) {
      line = line.mid(line.indexOf(u'>') + 1);
      ++component;
    } else {
      ++layer;
      component = 0;
    }
    if (idField >= 0) r->SetValueInt(idField, layer);
    if (cntField >= 0) r->SetValueInt(cntField, component);
    if (groupField >= 0) r->SetValue(groupField, group);
    const QStringList items = LineItems(line);
    for (int j = 0; j < items.size(); ++j) {
      if (j == 0) {
        if (isComponent) {
          // "depth-from-depth-to", a missing part empty: the dash between them is the first
          // one after the first character (so that a negative depth-from reads); a line
          // whose only dash is its first character has no depth-from ("-5.0").
          qsizetype dash = items[0].indexOf(u'-', 1);
          if (dash < 0 && items[0].startsWith(u'-')) dash = 0;
          const QString a = dash < 0 ? items[0] : items[0].left(dash);
          const QString b = dash < 0 ? QString() : items[0].mid(dash + 1);
          storeNumber(r, fromField, a);
          storeNumber(r, toField, b);
        } else {
          if (fromField >= 0) r->SetValue(fromField, QString());
          if (toField >= 0) StoreNumberOrNaN(r, toField, StoredNumberOrNaN(ToStoredDecimal(items[0])));
        }
        continue;
      }
      const TGClass_FieldDef* shown = display->FieldDefs()->Field(j);
      if (!shown) break;  // beyond the display structure
      const int f = fields->FindFieldIndex(shown->Field_Name());
      if (f < 0) continue;
      r->SetValue(f, IsNumericField(fields->Field(f)) ? ToStoredDecimal(items[j]) : items[j]);
    }
  }

  for (int i = 0; i < work->RecordCount(); ++i) {
    TGClass_Record* t = i < target->RecordCount() ? target->GetRecord(i) : target->AppendObjectRecord();
    t->AssignValues(*work->GetRecord(i));
    t->SetRecordState(trst_update);
    if (versionTable) t->SetValueInt(2, version);
    if (MemoLines && i < MemoLines->Count()) MemoLines->SetObjects(i, t);
  }
  while (target->RecordCount() > work->RecordCount()) target->DeleteRecord(target->RecordCount() - 1);
  if (MemoLines)
    for (int i = work->RecordCount(); i < MemoLines->Count(); ++i) MemoLines->SetObjects(i, nullptr);
}

int TGClass_QuarloObject::LAYERS_CheckSyntax(TGClass_Table* ALayerTable, TStrings* ErrorLog) {
  int result = -1;
  if (!ALayerTable || ALayerTable->RecordCount() == 0) return result;
  TGClass_TableStructure* s = TableStructureOf(ALayerTable);
  if (!s) return result;
  const TGClass_FieldDefs* fields = s->FieldDefs();
  const int idField = s->GetDepthLayerIDFld() >= 0 ? s->GetDepthLayerIDFld()
                                                    : fields->FindFieldIndex(QStringLiteral("LAYERID"));
  const int toField = s->GetDepthToFldNr();
  const int cntField = s->GetDepthLayerCntFld();
  const bool components = s->LayerHasComponents();
  ILayerQuerySyntaxCheck* syntax = LayerQuerySyntaxCheck();
  const bool layerQuery =
      syntax && syntax->GetSyntaxOperationID(ObjectDescriptor(), s->StructureDescriptor()) != -1;
  TTG_ValidInfo info;
  TQuarloPtr<TGClass_IDList> ids = TGClass_IDList::CreateRoot();
  if (toField >= 0) ids->AddID(quint32(toField));

  const auto logLine = [&](const TGClass_Record* ARecord, const TGClass_FieldDef* AField, const QString& AValue) {
    if (!ErrorLog || info.ErrorNumber == -1) return;
    const double depth = toField >= 0 ? ARecord->GetValueRealZero(toField) : 0.0;
    QString message = info.ValidMessageByErrorNumber();
    if (message.isEmpty()) message = info.ErrorMessage;
    const QString part = AValue.mid(std::max(0, int(info.ErrorStart)), std::max(0, int(info.ErrorLength)));
    QStringList parts{ProjectID(),
                      Pad4(ObjectID()),
                      ALayerTable->TableDescriptor(),
                      QString::number(depth, 'f', 2),
                      AField ? AField->Field_Long() : QString(),
                      info.ErrorNumber < 0 ? QString::number(info.ErrorNumber) : Pad4(info.ErrorNumber),
                      AValue,
                      part,
                      message};
    ErrorLog->Add(parts.join(u'\t'));
  };

  for (int i = 0; i < ALayerTable->RecordCount(); ++i) {
    TGClass_Record* r = ALayerTable->GetRecord(i);
    for (int j = 2; j < fields->Count(); ++j) {
      const QString value = r->GetValue(j);
      if (value.isEmpty()) continue;
      info.Clear();
      s->PrepareValidationInfo(j, info);
      const TGClass_FieldDef* def = fields->Field(j);
      if (j == toField) {
        Edit_ValidateLayerDepths(s, r, ids.get(), info);
        if (info.IsValid) continue;
        info.ErrorNumber = 0;
      } else {
        const QString dic = def ? def->Field_Dic() : QString();
        if (dic.isEmpty()) continue;
        TGClass_Dictionary* d = LoadedDictionaryByDescriptor(dic);
        if (!d) continue;
        if (d->Description() && d->Description()->IsSEP3()) {
          double top = 0, bottom = 0;
          ALayerTable->GetLayerTopBottom(r, top, bottom);
          info.InLayerTop = top;
          info.InLayerBottom = bottom;
          info.InLayerSubLayer = idField >= 0 && r->GetValueInt(idField) != -1;
        }
        if (ValidateDictionary(TVQC_Multi, value, info)) continue;
      }
      result = i;
      if (!ErrorLog) return result;
      logLine(r, def, value);
    }
    if (layerQuery) {
      if (components && cntField >= 0 && r->GetValueInt(cntField) != 0) continue;
      const QString message = syntax->CheckLayerRecord(*this, *ALayerTable, *r);
      if (message.isEmpty()) continue;
      result = i;
      if (!ErrorLog) return result;
      ErrorLog->Add(message);
    }
  }
  return result;
}
