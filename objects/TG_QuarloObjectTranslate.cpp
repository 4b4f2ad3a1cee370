// Macro text translation of the location object: dollar macros (field references, literals,
// object-type variables), "%CALC" calculations and "{a|b}" alternatives, in plain text or
// inside rich text; the tag handler of its producers and the parser-message event.
#include "objects/TG_QuarloObjectTranslate.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.TextMacros.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "graphics/primitives/TG_RtfText.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objects/TG_CurrentTranslateLanguage.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_Selection.h"

namespace {

// Widest padding a "PadLeft" may ask for; a wider one leaves the value as it is.
constexpr qint32 kMaxPadWidth = 65535;

bool Has(TSVO_TransOpts AOptions, TSVO_TransOpt AOption) { return (AOptions & TransOptBit(AOption)) != 0; }

// The text being expanded. Positions count the characters of Text; Replace reports how
// many characters the replacement took in Text.
class TMacroBuffer {
 public:
  virtual ~TMacroBuffer() = default;
  QString Text;
  virtual qsizetype Replace(qsizetype APos, qsizetype ALength, const QString& AWith) {
    Text.replace(APos, ALength, AWith);
    return AWith.size();
  }
};

// Rich text: every replacement goes to the document (which keeps the formatting around
// it); Text mirrors the document's characters.
class TRtfMacroBuffer : public TMacroBuffer {
 public:
  explicit TRtfMacroBuffer(TQuarloRTF& ARtf) : FRtf(ARtf) { Sync(); }
  qsizetype Replace(qsizetype APos, qsizetype ALength, const QString& AWith) override {
    const qsizetype before = Text.size();
    if (FRtf.ReplaceText(Text.mid(APos, ALength), AWith, qint32(APos), qint32(ALength), st_MatchCase) < 0) return ALength;
    Sync();
    return std::max<qsizetype>(0, Text.size() - before + ALength);
  }
  void Sync() { Text = FRtf.GetTextRange(0, std::numeric_limits<qint32>::max()); }

 private:
  TQuarloRTF& FRtf;
};

void ReplaceEvery(TMacroBuffer& ABuffer, const QString& AWhat, const QString& AWith) {
  if (AWhat.isEmpty()) return;
  qsizetype pos = ABuffer.Text.indexOf(AWhat);
  while (pos >= 0) {
    const qsizetype taken = ABuffer.Replace(pos, AWhat.size(), AWith);
    pos = ABuffer.Text.indexOf(AWhat, pos + taken);
  }
}

// The arguments of a format function: between the first "(" and the last ")".
bool FunctionArguments(const QString& AFormat, QString& AName, QString& AArgs) {
  const qsizetype open = AFormat.indexOf(u'(');
  AName = (open < 0 ? AFormat : AFormat.left(open)).trimmed();
  AArgs.clear();
  if (open < 0) return true;
  const qsizetype close = AFormat.lastIndexOf(u')');
  AArgs = close > open ? AFormat.mid(open + 1, close - open - 1) : AFormat.mid(open + 1);
  return true;
}

// One argument as a whole number.
bool IntArgument(const QString& AText, qint32& AValue) { return TryStrToIntText(AText.trimmed(), AValue); }

// "'a','b'": the two quoted texts.
bool QuotedPair(const QString& AArgs, QString& AFirst, QString& ASecond) {
  const QString args = AArgs.trimmed();
  if (args.size() < 5 || !args.startsWith(u'\'') || !args.endsWith(u'\'')) return false;
  const QString inner = args.mid(1, args.size() - 2);
  static const QRegularExpression separator(QStringLiteral("'\\s*,\\s*'"));
  const QRegularExpressionMatch m = separator.match(inner);
  if (!m.hasMatch()) return false;
  AFirst = inner.left(m.capturedStart());
  ASecond = inner.mid(m.capturedEnd());
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Format functions

bool IsMacroFormatFunction(const QString& AFormat) {
  if (AFormat.isEmpty()) return false;
  const qsizetype open = AFormat.indexOf(u'(');
  const QStringView name = QStringView(AFormat).left(open < 0 ? AFormat.size() : open).trimmed();
  for (const char16_t* f : {u"Copy", u"RegEx", u"DepthDec", u"PadLeft", u"Replace"})
    if (SameText(name, QStringView(f))) return true;
  return false;
}

QString MacroRegExFirstMatch(const QString& AValue, const QString& APattern) {
  const QRegularExpression re(APattern);
  if (!re.isValid()) return QString();
  // A match that gives up (match limit, stack limit) reports no match.
  const QRegularExpressionMatch m = re.match(AValue);
  return m.hasMatch() ? m.captured(0) : QString();
}

bool ApplyMacroFormatFunction(const QString& AFormat, QString& AValue, bool& AFinal) {
  AFinal = false;
  if (!IsMacroFormatFunction(AFormat)) return false;
  QString name, args;
  FunctionArguments(AFormat, name, args);
  if (SameText(name, u"Copy")) {
    const QStringList parts = args.split(u',');
    qint32 a = 0, b = 0;
    if (parts.size() >= 2 && IntArgument(parts[0], a) && IntArgument(parts[1], b)) {
      const qint64 count = qint64(b) - a;
      if (count >= 1) {
        const qint64 from = std::max<qint64>(1, a) - 1;
        AValue = from >= AValue.size() ? QString() : AValue.mid(qsizetype(from), qsizetype(count));
        AFinal = true;
      }
    }
  } else if (SameText(name, u"RegEx")) {
    AValue = MacroRegExFirstMatch(AValue, args);
  } else if (SameText(name, u"DepthDec")) {
    qint32 decimals = 0;
    if (IntArgument(args, decimals) && decimals >= 0 && decimals <= 15) {
      static const QRegularExpression depth(QStringLiteral("[0-9]+\\.[0-9]+\\sm|[0-9]+\\.[0-9]+\\sft"));
      QString out;
      qsizetype last = 0;
      bool any = false;
      QRegularExpressionMatchIterator it = depth.globalMatch(AValue);
      while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString text = m.captured(0);
        const qsizetype blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const double number = TextToFloatOrNaN(text.left(blank));
        if (std::isnan(number)) continue;
        out += QStringView(AValue).mid(last, m.capturedStart() - last);
        out += FloatToStrFixedDot(number, decimals) + u' ' + text.mid(blank + 1);
        last = m.capturedEnd();
        any = true;
      }
      if (any) {
        out += QStringView(AValue).mid(last);
        AValue = out;
        AFinal = true;
      }
    }
  } else if (SameText(name, u"PadLeft")) {
    const qsizetype comma = args.indexOf(u',');
    qint32 width = 0;
    if (IntArgument(comma < 0 ? args : args.left(comma), width)) {
      const QString padText = comma < 0 ? QString() : args.mid(comma + 1);
      const QChar pad = padText.isEmpty() ? QChar(u' ') : padText[0];
      // A width beyond any text of a table leaves the value as it is.
      if (width <= kMaxPadWidth && AValue.size() < width) AValue = QString(width - AValue.size(), pad) + AValue;
      AFinal = true;
    }
  } else if (SameText(name, u"Replace")) {
    QString what, with;
    if (QuotedPair(args, what, with)) {
      if (what == u"CHR13CHR10") what = QStringLiteral("\r\n");
      if (!what.isEmpty()) AValue.replace(what, with, Qt::CaseSensitive);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// One expansion

// What a run keeps between its records.
struct TRecordTranslationRun::TData {
  TGClass_QuarloObject* Object = nullptr;
  // The language asked for; without one, the object's, found when a text first needs it.
  std::optional<qint32> Language;
  QString UnitSystem;
  TGClass_TableStructure* Structure = nullptr;
  TLTO_CalculatedLocTypeVars* ValueList = nullptr;
  quint32 Options = 0;
  std::optional<double> Elevation;
  // A dollar macro taken apart.
  struct TParsed {
    bool Valid = false;
    QString Name, Prefix, Suffix, Format, Condition;
    bool Variable = false;
  };
  QHash<QString, TParsed> Macros;
  // A text taken apart at its dollar macros: Literals[0], Macros[0], Literals[1], ...,
  // Literals[n] (the dollar step expands the macros in this order and never searches an
  // output again, so the parts follow from the text alone).
  struct TField;
  struct TTemplate {
    struct TMacro {
      QString Text;  // with its dollars: what an unresolved macro leaves
      TParsed Parsed;
      // A bare field name (no table, prefix, suffix, format or condition, not a variable, not
      // COUNT): its field of the run's structure, found on first use.
      bool BareField = false;
      const TField* Field = nullptr;
    };
    QStringList Literals;
    QList<TMacro> Macros;
    bool HasCalculation = false;  // the text holds "%CALC"
  };
  // Shared, so that a text's parts stay while an expansion inside adds texts.
  QHash<QString, std::shared_ptr<TTemplate>> Templates;
  // The text asked for last and its parts (a layer table asks for the same text on every
  // layer): found again by comparing the text, without hashing it. Templates never loses an
  // entry, so the parts stay where they are.
  QString LastText;
  TTemplate* LastTemplate = nullptr;
  // The first text the run is asked for and its parts, kept beside Templates (a layer table's
  // run mostly asks for one text and then builds no hash); they too stay for the whole run.
  QString FirstText;
  std::unique_ptr<TTemplate> FirstTemplate;
  // A plain field name of the run's structure: its field and what the expansion reads of it.
  struct TField {
    TGClass_FieldDef* Field = nullptr;
    int Index = -1;
    QString Name;
    QString Dictionary;
    TQuarloFieldType Type = quardft_Text;
    QChar TypeLetter = u'C';  // the first letter of the field's type ("C" when it has none)
    bool EditExponent = false;
    bool Depth = false;  // DEPTH or GDEPTH
  };
  struct TNameHash {
    size_t operator()(const QString& AName) const noexcept { return qHash(AName, size_t(0)); }
  };
  // Node-based: a field keeps its address while others are added (a macro keeps it).
  std::unordered_map<QString, TField, TNameHash> Fields;
  std::optional<qint32> StructureType;

  qint32 LanguageID() {
    if (!Language) Language = Object->GetLanguageID();
    return *Language;
  }

  // The field of a plain name of the run's structure, found once for the run.
  TField& FieldOf(const QString& AName) {
    auto it = Fields.find(AName);
    if (it != Fields.end()) return it->second;
    TField f;
    f.Field = Structure->FieldDefs()->FindFieldDef(AName, f.Index);
    if (f.Field) {
      f.Name = f.Field->Field_Name();
      f.Dictionary = f.Field->Field_Dic();
      f.Type = f.Field->GetFieldTypeType();
      const QString type = f.Field->Field_Type();
      f.TypeLetter = type.isEmpty() ? QChar(u'C') : type[0];
      f.EditExponent = f.Field->EditExponent();
      f.Depth = SameText(f.Name, u"DEPTH") || SameText(f.Name, u"GDEPTH");
    }
    return Fields.emplace(AName, std::move(f)).first->second;
  }
};

namespace {

struct TTranslateCall {
  TTranslateCall() = default;
  // A call of a run on ARecord: each member is set once (not cleared first and set again).
  TTranslateCall(TRecordTranslationRun::TData& ARun, TGClass_Record* ARecord, TQuarloFieldType* ACalcVarType)
      : Object(ARun.Object),
        UnitSystem(ARun.UnitSystem),
        Record(ARecord),
        Structure(ARun.Structure),
        ValueList(ARun.ValueList),
        CalcVarType(ACalcVarType),
        Options(ARun.Options),
        Run(&ARun) {}

  TGClass_QuarloObject* Object = nullptr;
  qint32 Language = 0;
  QString UnitSystem;
  TGClass_Record* Record = nullptr;
  TGClass_TableStructure* Structure = nullptr;
  TLTO_CalculatedLocTypeVars* ValueList = nullptr;
  TQuarloFieldType* CalcVarType = nullptr;
  QString Invid;
  TSVO_TransOpts Options = 0;
  bool HasCalculation = false;
  bool DepthWritten = false;
  std::optional<double> Elevation;
  TRecordTranslationRun::TData* Run = nullptr;  // a run's kept findings, or nullptr

  bool Option(TSVO_TransOpt o) const { return Has(Options, o); }
  // The language of the texts: a run's own (found once for it), else Language.
  qint32 LanguageID() const { return Run ? Run->LanguageID() : Language; }
  double ObjectElevation() {
    std::optional<double>& kept = Run ? Run->Elevation : Elevation;
    if (!kept) {
      const double z = Object->GENDATA_GetElevation();
      kept = std::isfinite(z) ? z : 0.0;
    }
    return *kept;
  }
};

// What a field reference found.
struct TFieldReference {
  TGClass_FieldDef* Field = nullptr;
  TGClass_TableStructure* Structure = nullptr;
  TGClass_Record* Record = nullptr;
  QString Value;
  bool ValueFinal = false;  // an all-records list: already shaped per record
  bool Literal = false;     // a quoted literal: Value is the whole output
  const TRecordTranslationRun::TData::TField* Run = nullptr;  // the field as a run keeps it
};

bool IsQuotedLiteral(const QString& AName) {
  return AName.size() >= 2 && AName.startsWith(u'\'') && AName.endsWith(u'\'');
}

QString UnitText(TTranslateCall& ACall, const TGClass_FieldDef* AField, const TGClass_TableStructure* AStructure,
                 const TGClass_Record* ARecord, const QString& AFormat, const QString& AUnitSystem) {
  QString symbol;
  if (AStructure && AStructure->TableType() == 11 && ARecord && ACall.Object->DataSequenceUnitHook)
    symbol = ACall.Object->DataSequenceUnitHook(ARecord, AField, AUnitSystem);
  if (symbol.isEmpty()) symbol = AField->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem);
  const bool shortName = SameText(AFormat, u"~US");
  const bool longName = SameText(AFormat, u"~UL");
  if (!shortName && !longName) return symbol;
  const TGClass_GUnitSystem* units = GlobalUnitSystem();
  if (!units || symbol.isEmpty()) return QString();
  return shortName ? units->GetUnitSymbolShortname(symbol, BuildLocalizeLanguageString, ACall.LanguageID())
                   : units->GetUnitSymbolLongname(symbol, BuildLocalizeLanguageString, ACall.LanguageID());
}

QString ExpandPlain(TTranslateCall& ACall, const QString& AText);

// The record a named table of a two-part reference selects.
TGClass_Record* SelectedRecord(TTranslateCall& ACall, TGClass_TableStructure* ANamed, const QString& ATabName,
                               int ARecordNo) {
  TGClass_QuarloObject& object = *ACall.Object;
  if (ARecordNo == -3) return nullptr;
  if (ARecordNo != -2) return object.TABLES_GetRecord(ATabName, ARecordNo, -1);
  const qint32 named = ANamed->TableType();
  const qint32 own = ACall.Structure ? ACall.Structure->TableType() : -1;
  if (ACall.Record && named == 18 && (own == 2 || own == 19))
    return object.CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, ACall.Record->GetValueInt(2));
  if (ACall.Record && named == 22 && own == 23)
    return object.CATTABS_GetMasterRecordByVersion(CatT_Pumpingtest, ACall.Record->GetValueInt(2));
  if (SameText(ANamed->StructureDescriptor(), u"PRJMGR") || SameText(ANamed->StructureDescriptor(), u"PRJMGR_BraskE"))
    return object.TABLES_GetRecord(ANamed->StructureDescriptor(), 0, -1);
  return ACall.Record;
}

// "%Find:" selections name the borehole and well versions of the value list.
QString PrepareTablePart(const TTranslateCall& ACall, QString ATable) {
  if (ACall.ValueList && ATable.contains(QLatin1String("%Find:"), Qt::CaseInsensitive)) {
    ATable.replace(QLatin1String("%BoreholeVersion"), ACall.ValueList->GetValue(76), Qt::CaseInsensitive);
    ATable.replace(QLatin1String("%WellVersion"), ACall.ValueList->GetValue(77), Qt::CaseInsensitive);
  }
  return ATable;
}

bool FindFieldReference(TTranslateCall& ACall, const QString& AName, const QString& ACondition,
                        const QString& AFormat, TFieldReference& ARef) {
  TGClass_QuarloObject& object = *ACall.Object;
  TGClass_Record* record = ACall.Record;
  TGClass_TableStructure* structure = ACall.Structure;
  QString fieldName = AName;
  bool allRecords = false;
  QString listTable, delimiter;

  QStringList parts;
  if (AName.contains(u'.')) {
    for (const QString& p : AName.split(u'.')) {
      const QString t = p.trimmed();
      if (!t.isEmpty()) parts << t;
    }
  }
  if (parts.size() == 2) {
    QString tabName;
    int recordNo = -2;
    TGClass_TableStructure* named =
        object.TABLES_FindMacroTable(PrepareTablePart(ACall, parts[0]), ACall.Invid, tabName, recordNo, delimiter);
    if (named) {
      structure = named;
      fieldName = parts[1];
      record = SelectedRecord(ACall, named, tabName, recordNo);
      if (recordNo == -3) {
        allRecords = true;
        listTable = tabName;
      }
    } else if (SameText(tabName, u"LOCREGHD")) {
      structure = object.TABLES_FindGenDataStructure();
      fieldName = parts[1];
    }
  } else if (parts.size() == 3) {
    QString tab1, tab2, delim1;
    int rec1 = -2, rec2 = -2;
    TGClass_TableStructure* first =
        object.TABLES_FindMacroTable(PrepareTablePart(ACall, parts[0]), ACall.Invid, tab1, rec1, delim1);
    TGClass_TableStructure* second =
        object.TABLES_FindMacroTable(PrepareTablePart(ACall, parts[1]), ACall.Invid, tab2, rec2, delimiter);
    if (first && second) {
      structure = second;
      fieldName = parts[2];
      const qint32 t1 = first->TableType(), t2 = second->TableType();
      std::optional<TCategorieTableType> kind;
      if (t1 == 22 && t2 == 23) kind = CatT_Pumpingtest;
      if (t1 == 18 && (t2 == 2 || t2 == 19)) kind = CatT_LayerDescription;
      if (kind) {
        record = nullptr;
        const TGClass_Record* master = rec1 == -2 ? ACall.Record : object.TABLES_GetRecord(tab1, rec1, -1);
        if (master)
          if (TGClass_Table* temp = object.TTABS_FindTempTable(*kind, master->GetValueInt(2)))
            record = rec2 >= 0 ? temp->FindRecord(rec2) : nullptr;
      }
    }
  }
  if (!structure) return false;
  ARef.Structure = structure;

  // A plain field name of a run's own structure (not the general data): its field as found
  // before.
  TRecordTranslationRun::TData* run = ACall.Run;
  if (run && parts.isEmpty() && structure == run->Structure && !SameText(fieldName, u"COUNT") &&
      !(IsQuotedLiteral(fieldName) && !ACondition.isEmpty())) {
    if (!run->StructureType) run->StructureType = structure->TableType();
    if (*run->StructureType != 1) {
      const TRecordTranslationRun::TData::TField& f = run->FieldOf(fieldName);
      if (!f.Field) return false;
      ARef.Field = f.Field;
      ARef.Run = &f;
      if (record) ARef.Value = record->GetValue(f.Index);
      if (ACall.HasCalculation && f.EditExponent) ARef.Value = ExpandExponent(ARef.Value);
      if (AFormat.startsWith(u'~'))
        ARef.Value = UnitText(ACall, ARef.Field, structure, record, AFormat, ACall.UnitSystem);
      if (!ACondition.isEmpty() && record && !RecordMatchesSelection(ACondition, record, structure->FieldDefs()))
        ARef.Value.clear();
      ARef.Record = record;
      return true;
    }
  }

  if (SameText(fieldName, u"COUNT")) {
    ARef.Field = structure->FieldDefs()->FindFieldDef(QStringLiteral("LOCID"));
    ARef.Value = QString::number(std::max(0, object.TABLES_GetRecordCount(structure->StructureDescriptor())));
  } else if (IsQuotedLiteral(fieldName) && !ACondition.isEmpty()) {
    const TGClass_Record* test = record;
    if (!test && structure->TableType() == 1) test = object.GENDATA_FindRecord(structure->StructureDescriptor());
    ARef.Literal = true;
    if (!test || RecordMatchesSelection(ACondition, test, structure->FieldDefs()))
      ARef.Value = fieldName.mid(1, fieldName.size() - 2);
    return true;
  } else {
    if (structure->TableType() == 1) {
      TGClass_TableStructure* general = nullptr;
      if (TGClass_FieldDef* field = object.GENDATA_FindField(fieldName, &general)) {
        ARef.Field = field;
        ARef.Value = object.GENDATA_GetFieldContent(fieldName);
        structure = general;
        ARef.Structure = general;
        record = object.GENDATA_FindRecord(general->StructureDescriptor());
      }
    }
    if (!ARef.Field) {
      int index = -1;
      ARef.Field = structure->FieldDefs()->FindFieldDef(fieldName, index);
      if (ARef.Field && record && !allRecords) ARef.Value = record->GetValue(index);
    }
  }
  if (!ARef.Field) return false;

  if (allRecords && !record) {
    QStringList values;
    if (TGClass_Table* table = object.TABLES_FindTable(listTable)) {
      const QString macro = u'$' + fieldName + (AFormat.isEmpty() ? QString() : u'@' + AFormat) + u'$';
      TTranslateCall inner = ACall;
      inner.Structure = structure;
      inner.Options = ACall.Options & ~TransOptBit(to_AsRTF);
      for (int i = 0; i < table->RecordCount(); ++i) {
        inner.Record = table->GetRecord(i);
        inner.DepthWritten = false;
        TQuarloFieldType type = quardft_Text;
        inner.CalcVarType = &type;
        const QString v = ExpandPlain(inner, macro);
        if (!v.isEmpty()) values << v;
      }
    }
    ARef.Value = values.join(delimiter);
    ARef.ValueFinal = true;
  }
  if (ACall.HasCalculation && ARef.Field->EditExponent()) ARef.Value = ExpandExponent(ARef.Value);
  if (AFormat.startsWith(u'~'))
    ARef.Value = UnitText(ACall, ARef.Field, structure, record, AFormat, ACall.UnitSystem);
  if (!ACondition.isEmpty() && record && !RecordMatchesSelection(ACondition, record, structure->FieldDefs()))
    ARef.Value.clear();
  ARef.Record = record;
  return true;
}

QString ProduceTags(TTranslateCall& ACall, TQuarloTranslateCOREProducer AProducer, const QString& AText) {
  if (!AText.contains(QLatin1String("<#"))) return AText;
  TGClass_QuarloObject* object = ACall.Object;
  AProducer.OnHTMLTag = [object](TQuarloTranslateCOREProducer* Sender, const QString& Tag, const QStringList& Params,
                                 QString& Replace) { object->TRANSLATE_OnMacroText(Sender, Tag, Params, Replace); };
  AProducer.HTMLDoc = AText;
  return AProducer.Content();
}

using TParsedMacro = TRecordTranslationRun::TData::TParsed;
using TMacroTemplate = TRecordTranslationRun::TData::TTemplate;

// Whether a field value comes out as it is: a run's text field without a dictionary, under no
// format.
bool ValueAsItStands(const TFieldReference& ARef, const QString& AFormat) {
  return ARef.Run && AFormat.isEmpty() && ARef.Run->Dictionary.isEmpty() &&
         (ARef.Run->TypeLetter == u'C' || ARef.Run->TypeLetter == u'M');
}
// The output of a field value as FormatFieldData gives it. A value that comes out as it is (in
// apostrophes under to_StringInApostroph) is not looked up by its field's name again.
QString FormatReferenceValue(TTranslateCall& ACall, const TFieldReference& ARef, const QString& AFieldName,
                             const QString& AValue, const QString& AFormat) {
  if (ValueAsItStands(ARef, AFormat))
    return ACall.Option(to_StringInApostroph) ? u'\'' + AValue + u'\'' : AValue;
  return ARef.Structure->FormatFieldData(AFieldName, AValue, AFormat, quint8(ACall.LanguageID()),
                                         ACall.ObjectElevation(), ACall.Options);
}
// The same for a value the caller no longer needs: a value that comes out as it is, is handed on.
QString FormatReferenceValue(TTranslateCall& ACall, const TFieldReference& ARef, const QString& AFieldName,
                             QString&& AValue, const QString& AFormat) {
  if (ValueAsItStands(ARef, AFormat) && !ACall.Option(to_StringInApostroph)) return std::move(AValue);
  return FormatReferenceValue(ACall, ARef, AFieldName, std::as_const(AValue), AFormat);
}

// One parsed dollar macro: true when it resolves, with its output.
bool EvaluateParsed(TTranslateCall& ACall, const TParsedMacro& AMacro, QString& AOutput) {
  AOutput.clear();
  if (!AMacro.Valid) return false;
  QString name = AMacro.Name, prefix = AMacro.Prefix, suffix = AMacro.Suffix;
  const QString& format = AMacro.Format;
  const QString& condition = AMacro.Condition;
  const bool variable = AMacro.Variable;
  TGClass_QuarloObject& object = *ACall.Object;
  if (variable) {
    {
      TGClass_QuarloObject::TTranslateVariableRequest request{name,
                                                             format,
                                                             prefix,
                                                             suffix,
                                                             ACall.Record,
                                                             ACall.Structure,
                                                             ACall.ValueList,
                                                             ACall.LanguageID(),
                                                             ACall.UnitSystem,
                                                             ACall.Invid,
                                                             ACall.Options,
                                                             ACall.CalcVarType,
                                                             &ACall.DepthWritten};
      const bool resolved = object.VariableStepHook ? object.VariableStepHook(request, AOutput)
                                                    : object.TRANSLATE_ResolveVariable(request, AOutput);
      if (resolved) return true;
      AOutput.clear();
    }
    name = u'%' + name;
  }
  TFieldReference ref;
  if (FindFieldReference(ACall, name, condition, format, ref)) {
    if (ref.Literal) {
      AOutput = ref.Value;
      return true;
    }
    if (format.startsWith(u'~')) {
      AOutput = ref.Value;
      return true;
    }
    *ACall.CalcVarType = ref.Run ? ref.Run->Type : ref.Field->GetFieldTypeType();
    QString value = ref.Value;
    bool final = ref.ValueFinal;
    const QString fieldName = ref.Run ? ref.Run->Name : ref.Field->Field_Name();
    if (!final && IsMacroFormatFunction(format)) {
      if (!(ref.Run ? ref.Run->Dictionary : ref.Field->Field_Dic()).isEmpty())
        value = ref.Structure->FormatFieldData(fieldName, value, QString(), quint8(ACall.LanguageID()),
                                               ACall.ObjectElevation(), ACall.Options);
      ApplyMacroFormatFunction(format, value, final);
    }
    if (format.contains(QLatin1String("<#"))) {
      AOutput = ProduceTags(ACall, TQuarloTranslateCOREProducer::CreateCustomGTCProducer(&object, fieldName, transpt_ParamExt),
                            format);
      return true;
    }
    if (!value.isEmpty()) {
      if (!final) value = FormatReferenceValue(ACall, ref, fieldName, value, format);
      if (ACall.Option(to_DBFieldCharSpace))
        value.replace(u'\\', u' ');
      else if (ACall.Option(to_DBBackSlashTag) && ACall.Option(to_UseChar13))
        value.replace(u'\\', QChar(16));
      // Unit tags in the prefix or suffix; a text without tags stays as it is.
      const auto units = [&](const QString& AText) {
        if (!AText.contains(QLatin1String("<#"))) return AText;
        return ProduceTags(ACall,
                           TQuarloTranslateCOREProducer::CreateCustomGTCProducer(
                               &object, ACall.Structure, ACall.LanguageID(), ACall.UnitSystem, transpt_MesUnit),
                           AText);
      };
      prefix = units(prefix);
      suffix = units(suffix);
      if (ACall.DepthWritten) {
        qsizetype commas = 0;
        while (commas < prefix.size() && prefix[commas] == u',') ++commas;
        prefix.remove(0, commas);
        ACall.DepthWritten = false;
      }
      AOutput = prefix.isEmpty() && suffix.isEmpty() ? value : prefix + value + suffix;
    }
    if (ref.Run ? ref.Run->Depth : (SameText(fieldName, u"DEPTH") || SameText(fieldName, u"GDEPTH")))
      ACall.DepthWritten = true;
    return true;
  }
  if (ACall.Option(to_IgnoreUnknownFields)) return true;
  return false;
}

// A dollar macro (with its dollars) taken apart.
TParsedMacro ParsedMacroOf(const QString& AMacro) {
  TParsedMacro p;
  p.Valid = ParseDollarMacro(AMacro, p.Name, p.Prefix, p.Suffix, p.Format, p.Condition, p.Variable);
  return p;
}

// One dollar macro (with its dollars): true when it resolves, with its output.
bool EvaluateMacro(TTranslateCall& ACall, const QString& AMacro, QString& AOutput) {
  if (!ACall.Run) return EvaluateParsed(ACall, ParsedMacroOf(AMacro), AOutput);
  auto it = ACall.Run->Macros.constFind(AMacro);
  if (it == ACall.Run->Macros.constEnd()) it = ACall.Run->Macros.insert(AMacro, ParsedMacroOf(AMacro));
  // A copy: the expansion may add to the run's macros.
  const TParsedMacro p = *it;
  return EvaluateParsed(ACall, p, AOutput);
}

// What a resolved macro's output puts into the text.
void ShapeOutput(const TTranslateCall& ACall, QString& AOutput) {
  if (ACall.Option(to_GKtoSymbol)) {
    AOutput.replace(u'{', QLatin1String(MacroOpenBraceMarker));
    AOutput.replace(u'}', QLatin1String(MacroCloseBraceMarker));
  }
}

void DollarStep(TTranslateCall& ACall, TMacroBuffer& ABuffer) {
  qsizetype pos = ABuffer.Text.indexOf(u'$');
  while (pos >= 0) {
    const qsizetype close = ABuffer.Text.indexOf(u'$', pos + 1);
    if (close < 0) return;
    const QString macro = ABuffer.Text.mid(pos, close - pos + 1);
    QString output;
    const bool resolved = EvaluateMacro(ACall, macro, output);
    if (!resolved || (output.isEmpty() && ACall.Option(to_KeepEmptyFieldMacro))) {
      pos = ABuffer.Text.indexOf(u'$', close + 1);
      continue;
    }
    ShapeOutput(ACall, output);
    const qsizetype taken = ABuffer.Replace(pos, macro.size(), output);
    pos = ABuffer.Text.indexOf(u'$', pos + taken);
  }
}

// A bare field name of a run's text (TMacro::BareField): what EvaluateParsed gives for it, with
// the field found once for the run instead of by its name for each record.
bool EvaluateBareField(TTranslateCall& ACall, TMacroTemplate::TMacro& AMacro, QString& AOutput) {
  TRecordTranslationRun::TData& run = *ACall.Run;
  TGClass_TableStructure* structure = ACall.Structure;
  if (!structure || structure != run.Structure) return EvaluateParsed(ACall, AMacro.Parsed, AOutput);
  if (!run.StructureType) run.StructureType = structure->TableType();
  if (*run.StructureType == 1) return EvaluateParsed(ACall, AMacro.Parsed, AOutput);
  AOutput.clear();
  if (!AMacro.Field) AMacro.Field = &run.FieldOf(AMacro.Parsed.Name);
  const TRecordTranslationRun::TData::TField& f = *AMacro.Field;
  if (!f.Field) return ACall.Option(to_IgnoreUnknownFields);
  TFieldReference ref;
  ref.Field = f.Field;
  ref.Structure = structure;
  ref.Record = ACall.Record;
  ref.Run = &f;
  if (ACall.Record) ref.Value = ACall.Record->GetValue(f.Index);
  if (ACall.HasCalculation && f.EditExponent) ref.Value = ExpandExponent(ref.Value);
  *ACall.CalcVarType = f.Type;
  if (!ref.Value.isEmpty()) {
    QString value = FormatReferenceValue(ACall, ref, f.Name, std::move(ref.Value), QString());
    if (ACall.Option(to_DBFieldCharSpace))
      value.replace(u'\\', u' ');
    else if (ACall.Option(to_DBBackSlashTag) && ACall.Option(to_UseChar13))
      value.replace(u'\\', QChar(16));
    // No prefix, so nothing to take from it after a depth.
    ACall.DepthWritten = false;
    AOutput = std::move(value);
  }
  if (f.Depth) ACall.DepthWritten = true;
  return true;
}

// Whether AText holds "%CALC" (any case); a text without "%" is answered by a plain search.
bool HasCalcMacro(const QString& AText) {
  return AText.contains(u'%') && AText.contains(QLatin1String("%CALC"), Qt::CaseInsensitive);
}

// AText taken apart at its dollar macros as DollarStep meets them.
TMacroTemplate MacroTemplateOf(const QString& AText) {
  TMacroTemplate t;
  qsizetype from = 0;
  qsizetype pos = AText.indexOf(u'$');
  while (pos >= 0) {
    const qsizetype close = AText.indexOf(u'$', pos + 1);
    if (close < 0) break;
    TMacroTemplate::TMacro m;
    m.Text = AText.mid(pos, close - pos + 1);
    m.Parsed = ParsedMacroOf(m.Text);
    const TParsedMacro& p = m.Parsed;
    m.BareField = p.Valid && !p.Variable && p.Prefix.isEmpty() && p.Suffix.isEmpty() && p.Format.isEmpty() &&
                  p.Condition.isEmpty() && !p.Name.contains(u'.') && !SameText(p.Name, u"COUNT");
    t.Literals.push_back(AText.mid(from, pos - from));
    t.Macros.push_back(std::move(m));
    from = close + 1;
    pos = AText.indexOf(u'$', from);
  }
  t.Literals.push_back(from == 0 ? AText : AText.mid(from));
  t.HasCalculation = HasCalcMacro(AText);
  return t;
}

// The dollar step of a plain text in a run: the text's parts, taken apart once for the run,
// put together with the outputs, instead of each output replaced into the text.
QString DollarStepOfRun(TTranslateCall& ACall, const QString& AText) {
  TRecordTranslationRun::TData& run = *ACall.Run;
  if (!run.LastTemplate || run.LastText != AText) {
    TMacroTemplate* found = nullptr;
    if (!run.FirstTemplate) {
      run.FirstTemplate = std::make_unique<TMacroTemplate>(MacroTemplateOf(AText));
      run.FirstText = AText;
      found = run.FirstTemplate.get();
    } else if (run.FirstText == AText) {
      found = run.FirstTemplate.get();
    } else {
      auto it = run.Templates.constFind(AText);
      if (it == run.Templates.constEnd())
        it = run.Templates.insert(AText, std::make_shared<TMacroTemplate>(MacroTemplateOf(AText)));
      found = it->get();
    }
    run.LastText = AText;
    run.LastTemplate = found;
  }
  // The run's texts are only ever added to: an expansion inside that adds one leaves these
  // parts in place.
  TMacroTemplate& t = *run.LastTemplate;
  ACall.HasCalculation = t.HasCalculation;
  if (t.Macros.isEmpty()) return AText;
  // Starts as the first part (never a null text); an empty result takes the next part as it is.
  QString result = t.Literals[0];
  const auto put = [&](const QString& APart) {
    if (APart.isEmpty()) return;
    if (result.isEmpty()) result = APart;
    else result += APart;
  };
  // An output is handed over when it is the first part of the result (the next macro's
  // evaluation clears it before it writes).
  const auto putOutput = [&](QString& AOutput) {
    if (AOutput.isEmpty()) return;
    if (result.isEmpty()) result = std::move(AOutput);
    else result += AOutput;
  };
  QString output;
  for (qsizetype i = 0; i < t.Macros.size(); ++i) {
    TMacroTemplate::TMacro& m = t.Macros[i];
    const bool resolved = m.BareField ? EvaluateBareField(ACall, m, output) : EvaluateParsed(ACall, m.Parsed, output);
    if (!resolved || (output.isEmpty() && ACall.Option(to_KeepEmptyFieldMacro))) {
      put(m.Text);
    } else {
      ShapeOutput(ACall, output);
      putOutput(output);
    }
    put(t.Literals[i + 1]);
  }
  return result;
}

void CalculationStep(TTranslateCall& ACall, TMacroBuffer& ABuffer) {
  if (!ABuffer.Text.contains(u'%')) return;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = ABuffer.Text.indexOf(QLatin1String("%CALC"), from, Qt::CaseInsensitive);
    if (at < 0) return;
    const qsizetype close = ABuffer.Text.indexOf(u']', at);
    if (close < 0) {
      ABuffer.Replace(at, 5, QStringLiteral("%CERR"));
      return;
    }
    const QString value = CalculateCalcMacro(ABuffer.Text.mid(at, close - at + 1), ACall.ObjectElevation(), true);
    // A value is never searched again.
    from = at + ABuffer.Replace(at, close - at + 1, value);
  }
}

void AlternativesStep(TMacroBuffer& ABuffer) {
  qsizetype pos = ABuffer.Text.indexOf(u'{');
  while (pos >= 0) {
    const qsizetype close = ABuffer.Text.indexOf(u'}', pos + 1);
    if (close < 0) return;
    QString chosen;
    for (const QString& item : ABuffer.Text.mid(pos + 1, close - pos - 1).split(u'|'))
      if (!item.isEmpty()) {
        chosen = item;
        break;
      }
    const qsizetype taken = ABuffer.Replace(pos, close - pos + 1, chosen);
    pos = ABuffer.Text.indexOf(u'{', pos + taken);
  }
}

// The steps after the dollar macros.
void StepsAfterDollars(TTranslateCall& ACall, TMacroBuffer& ABuffer) {
  if (!ACall.Option(to_WithOutCalc)) CalculationStep(ACall, ABuffer);
  if (!ACall.Option(to_WithOutOr)) AlternativesStep(ABuffer);
}

void RunSteps(TTranslateCall& ACall, TMacroBuffer& ABuffer) {
  DollarStep(ACall, ABuffer);
  StepsAfterDollars(ACall, ABuffer);
}

void FinalReplacements(const TTranslateCall& ACall, TMacroBuffer& ABuffer, const QString& ALineBreak) {
  if (ACall.Option(to_UseChar13)) {
    ReplaceEvery(ABuffer, QStringLiteral("\\"), ALineBreak);
    if (ACall.Option(to_DBBackSlashTag)) ReplaceEvery(ABuffer, QString(QChar(16)), QStringLiteral("\\"));
  }
  if (ACall.Option(to_SymboltoGK)) {
    ReplaceEvery(ABuffer, QLatin1String(MacroOpenBraceMarker), QStringLiteral("{"));
    ReplaceEvery(ABuffer, QLatin1String(MacroCloseBraceMarker), QStringLiteral("}"));
  }
}

// Whether the steps after the dollar macros, the final replacements and the removal of line
// feeds all leave AText as it is: no "%" for a calculation, no "{" for alternatives, no line
// feed, and neither of the options that replace further texts.
bool NothingAfterDollars(const TTranslateCall& ACall, const QString& AText) {
  if (ACall.Option(to_UseChar13) || ACall.Option(to_SymboltoGK)) return false;
  for (const QChar c : AText)
    if (c == u'%' || c == u'{' || c == u'\n') return false;
  return true;
}

QString ExpandPlain(TTranslateCall& ACall, const QString& AText) {
  *ACall.CalcVarType = quardft_Text;
  TMacroBuffer buffer;
  if (ACall.Run) {
    // The run's parts of the text tell whether it holds a calculation.
    QString text = DollarStepOfRun(ACall, AText);
    if (NothingAfterDollars(ACall, text)) return text;
    buffer.Text = std::move(text);
    StepsAfterDollars(ACall, buffer);
  } else {
    ACall.HasCalculation = HasCalcMacro(AText);
    buffer.Text = AText;
    RunSteps(ACall, buffer);
  }
  FinalReplacements(ACall, buffer, QStringLiteral("\r"));
  buffer.Text.remove(u'\n');
  return buffer.Text;
}

QString ExpandRich(TTranslateCall& ACall, const QString& AText) {
  *ACall.CalcVarType = quardft_Text;
  ACall.HasCalculation = HasCalcMacro(AText);
  TQuarloRTF rtf;
  rtf.SetRTFString(AText);
  TRtfMacroBuffer buffer(rtf);
  RunSteps(ACall, buffer);
  FinalReplacements(ACall, buffer, QStringLiteral("\r\n"));
  return rtf.RTFString();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Operations of the location object

QString TGClass_QuarloObject::TRANSLATE_ExpandMacros(const QString& TextMacro, qint32 TranslateLanguage,
                                                     const QString& AUnitSystem, TGClass_Record* TranslateRecord,
                                                     TGClass_TableStructure* TableStructure,
                                                     TLTO_CalculatedLocTypeVars* TheValueList,
                                                     TQuarloFieldType& ACalcVarType, const QString& AnInvid,
                                                     TSVO_TransOpts TransOpts) {
  TTranslateCall call;
  call.Object = this;
  call.Language = TranslateLanguage;
  call.UnitSystem = AUnitSystem;
  call.Record = TranslateRecord;
  call.Structure = TableStructure;
  call.ValueList = TheValueList;
  call.CalcVarType = &ACalcVarType;
  call.Invid = AnInvid;
  call.Options = TransOpts;
  return Has(TransOpts, to_AsRTF) ? ExpandRich(call, TextMacro) : ExpandPlain(call, TextMacro);
}

namespace {
qint32& CurrentTranslateLanguageValue() {
  static qint32 value = 0;
  return value;
}
const bool kCurrentTranslateLanguageReset = RegisterProcessStateReset("objects/CurrentTranslateLanguage",
                                                                      [] { CurrentTranslateLanguageValue() = 0; });
}  // namespace

qint32 CurrentTranslateLanguage() {
  (void)kCurrentTranslateLanguageReset;
  return CurrentTranslateLanguageValue();
}
void SetCurrentTranslateLanguage(qint32 ALanguage) { CurrentTranslateLanguageValue() = ALanguage; }

QString TGClass_QuarloObject::TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage,
                                                   const QString& AUnitSystem, TGClass_Record* TranslateRecord,
                                                   TGClass_TableStructure* TableStructure,
                                                   TLTO_CalculatedLocTypeVars* TheValueList,
                                                   TQuarloFieldType& ACalcVarType, const QString& AnInvid,
                                                   TSVO_TransOpts TransOpts) {
  if (TextMacro.isEmpty()) return QString();
  if (TranslateLanguage == 0) TranslateLanguage = CurrentTranslateLanguage();
  if (TranslateLanguage == 0) TranslateLanguage = GetLanguageID();
  return TRANSLATE_ExpandMacros(TextMacro, TranslateLanguage, AUnitSystem, TranslateRecord, TableStructure,
                                TheValueList, ACalcVarType, AnInvid, TransOpts);
}

QString TGClass_QuarloObject::TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage,
                                                   const QString& AUnitSystem, TGClass_Record* TranslateRecord,
                                                   TGClass_TableStructure* TableStructure,
                                                   TLTO_CalculatedLocTypeVars* TheValueList,
                                                   TSVO_TransOpts TransOpts) {
  TQuarloFieldType type = quardft_Text;
  return TRANSLATE_RecordData(TextMacro, TranslateLanguage, AUnitSystem, TranslateRecord, TableStructure,
                              TheValueList, type, QString(), TransOpts);
}

QString TGClass_QuarloObject::TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage,
                                                   const QString& AUnitSystem, TGClass_Record* TranslateRecord,
                                                   TGClass_TableStructure* TableStructure, TSVO_TransOpts TransOpts) {
  return TRANSLATE_RecordData(TextMacro, TranslateLanguage, AUnitSystem, TranslateRecord, TableStructure, nullptr,
                              TransOpts);
}

TRecordTranslationRun::TRecordTranslationRun(TGClass_QuarloObject& AObject, qint32 ALanguage,
                                             const QString& AUnitSystem, TGClass_TableStructure* AStructure,
                                             TLTO_CalculatedLocTypeVars* AValueList, quint32 ATransOpts)
    : FData(std::make_unique<TData>()) {
  FData->Object = &AObject;
  if (ALanguage != 0) FData->Language = ALanguage;
  FData->UnitSystem = AUnitSystem;
  FData->Structure = AStructure;
  FData->ValueList = AValueList;
  FData->Options = ATransOpts;
}

TRecordTranslationRun::~TRecordTranslationRun() = default;

QString TRecordTranslationRun::Translate(const QString& AText, TGClass_Record* ARecord) {
  if (AText.isEmpty()) return QString();
  TQuarloFieldType type = quardft_Text;
  TTranslateCall call(*FData, ARecord, &type);
  return Has(call.Options, to_AsRTF) ? ExpandRich(call, AText) : ExpandPlain(call, AText);
}

QString TGClass_QuarloObject::TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage,
                                                    const QString& AUnitSystem,
                                                    TLTO_CalculatedLocTypeVars* TheValueList,
                                                    TQuarloFieldType& CalcVarType, const QString& AnInvid,
                                                    TSVO_TransOpts TransOpts) {
  return TRANSLATE_RecordData(TextMacro, TranslateLanguage, AUnitSystem, nullptr, TABLES_FindGenDataStructure(),
                              TheValueList, CalcVarType, AnInvid, TransOpts);
}

QString TGClass_QuarloObject::TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage,
                                                    const QString& AUnitSystem, TSVO_TransOpts TransOpts) {
  return TRANSLATE_GeneralData(TextMacro, TranslateLanguage, AUnitSystem, nullptr, TransOpts);
}

QString TGClass_QuarloObject::TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage,
                                                    const QString& AUnitSystem,
                                                    TLTO_CalculatedLocTypeVars* TheValueList,
                                                    TSVO_TransOpts TransOpts) {
  TQuarloFieldType type = quardft_Text;
  return TRANSLATE_GeneralData(TextMacro, TranslateLanguage, AUnitSystem, TheValueList, type, QString(), TransOpts);
}

QString TGClass_QuarloObject::Translate_GeneralData(const QString& TextMacro, qint32 TranslateLanguage,
                                                    const QString& AUnitSystem, const QString& AnInvid,
                                                    TLTO_CalculatedLocTypeVars* TheValueList,
                                                    TSVO_TransOpts TransOpts) {
  TQuarloFieldType type = quardft_Text;
  return TRANSLATE_GeneralData(TextMacro, TranslateLanguage, AUnitSystem, TheValueList, type, AnInvid, TransOpts);
}

void TGClass_QuarloObject::TRANSLATE_OnMacroText(TQuarloTranslateCOREProducer* Sender, const QString& TagString,
                                                 const QStringList& TagParams, QString& ReplaceText) {
  if (!Sender) return;
  if (Sender->ProducerType() == transpt_ParamExt) {
    if (!SameText(TagString, u"ParamExt")) return;
    const QString reference = Sender->FieldName();
    const qsizetype colon = reference.indexOf(u':');
    TGClass_MeasurementDescription* description = SystemMeasurementDescriptionObject();
    if (colon < 0 || !description) return;
    ReplaceText = description->COMPLEX_GetFieldProperty(
        reference.left(colon), reference.mid(colon + 1),
        TQuarloTranslateCOREProducer::ParamValue(TagParams, QStringLiteral("ExtType")));
    return;
  }
  if (!SameText(TagString, u"MesUnit") || !Sender->TableStructure()) return;
  const QString name = TQuarloTranslateCOREProducer::ParamValue(TagParams, QStringLiteral("FieldName"));
  TGClass_FieldDef* field = Sender->TableStructure()->FieldDefs()->FindFieldDef(name.trimmed());
  if (!field) return;
  TTranslateCall call;
  call.Object = this;
  call.Language = Sender->TranslateLanguage();
  call.UnitSystem = Sender->UnitSystem();
  ReplaceText = UnitText(call, field, Sender->TableStructure(), nullptr, QString(), Sender->UnitSystem());
}

void TGClass_QuarloObject::FireParserMessage(const QString& AMessage) {
  if (!OnParserMessage) return;
  if (SameText(ObjectDescriptor(), u"ABDBSEP3"))
    if (TGClass_ObjectTypeDefinitions* global = SystemObjectTypeDefinitions())
      if (TGClass_ObjectType* type = global->FindObjectType(QStringLiteral("ABDBSEP3"), false))
        if (type->VersionIsLower(QStringLiteral("3.4.3"))) return;
  OnParserMessage(this, AMessage);
}
