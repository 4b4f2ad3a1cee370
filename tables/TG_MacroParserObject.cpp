// The macro parser's parameters whose values come from the loaded geological object: fields
// of the object's other tables, translations of the whole macro, design-profile values at
// the record's depth, GIS functions at the record's coordinates, the table functions, and
// the layout function of the system parameters.
#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "base/SysErrors.h"
#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.CoordinateService.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

bool StartsWithCI(const QString& Text, const char* Prefix) {
  return Text.startsWith(QLatin1String(Prefix), Qt::CaseInsensitive);
}

// The value of Name in a list of Name=Value pairs (names compared ignoring letter case).
QString PairValue(const QStringList& Pairs, const QString& Name) {
  // The first matching pair wins and the split is at the first "=", so a value may itself contain
  // "=": "A=b=c" gives "b=c" for A. Entries without "=" are passed over. A missing name and a name
  // with an empty value both give an empty string, so callers can't tell them apart.
  for (const QString& p : Pairs) {
    const qsizetype eq = p.indexOf(u'=');
    if (eq >= 0 && p.left(eq).trimmed().compare(Name, Qt::CaseInsensitive) == 0) return p.mid(eq + 1).trimmed();
  }
  return {};
}

// Overwrites the first pair of that name or appends a new one. PairValue also reads the first
// match, so the value set here is the one found later, even when the text held the name already.
void SetPair(QStringList& Pairs, const QString& Name, const QString& Value) {
  for (QString& p : Pairs) {
    const qsizetype eq = p.indexOf(u'=');
    if (eq >= 0 && p.left(eq).trimmed().compare(Name, Qt::CaseInsensitive) == 0) {
      p = Name + u'=' + Value;
      return;
    }
  }
  Pairs << Name + u'=' + Value;
}

// Accepts a decimal comma as well as a point, so "3,5" reads as 3.5. Value is assigned even when
// the text is no number; callers may use it only when the result is true.
bool ReadNumber(const QString& Text, double& Value) {
  bool valid = false;
  Value = TextToFloatValid(QString(Text).trimmed().replace(u',', u'.'), valid);
  return valid;
}

// Gives -1 both for no table and for a table whose structure or description raises an
// EQuarloError. Callers can therefore compare with a type number, or test for a negative result,
// without handling the error themselves.
int TableTypeOf(const TGClass_Table* Table) {
  try {
    return Table ? Table->TableStructure()->Description()->Tab_Type() : -1;
  } catch (const EQuarloError&) {
    return -1;
  }
}

// The GIS point-value function reads the configuration of this namespace only.
const QString kGISNamespace = QStringLiteral("EGIS");
const QString kLayerQueryNamespace = QStringLiteral("QLQ");

}  // namespace

// Decides which still undefined references need the loaded object and sets their type; the Fetch
// methods below read the values later. The result is true only when at least one reference can be
// served by the object, so references that end as missing do not alone cause it to be needed.
// Without object type definitions, the descriptor callback or a descriptor for INVID, all
// references stay as they are.
bool TGClass_MacroParser::ResolveObjectParameters(const TGClass_TableStructure* TableStructure, const QString& INVID,
                                                  bool Translate) {
  if (!ObjectTypeDefinitions || !OnGetQuarloObjectDescriptor) return false;
  const QString objectType = OnGetQuarloObjectDescriptor(INVID);
  if (objectType.isEmpty()) return false;
  bool needed = false;
  // The function names must be taken in this first pass. The second one gives everything left to
  // the translation when Translate is set, and otherwise splits names at a dot, which would tear
  // apart a function whose arguments contain one.
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_undefined) continue;
    const QString name = r->Parameter();
    if (name.contains(QLatin1String("%DP_"))) {
      r->SetParameterType(mpaty_DesignProfile);
      // The depth field belongs to the record's own table, not to the profile: it supplies the
      // depth at which the profile is read. Without such a field the parameter keeps its type but
      // is missing, and FetchDesignProfileValues skips it.
      const int depth = TableStructure ? TableStructure->FieldDefs()->FindDepthFieldIndex() : -1;
      r->SetDepthFieldIndex(qint16(depth));
      if (depth < 0) r->SetParameterState(mpast_ParameterMissing);
      else needed = true;
    } else if (StartsWithCI(name, "EGIS(")) {
      r->SetParameterType(mpaty_EGISFunction);
      needed = true;
    } else if (StartsWithCI(name, "%MAXDEPTH") || StartsWithCI(name, "%CHECKTABLECOUNT") || StartsWithCI(name, "%QLQ") ||
               StartsWithCI(name, "%OBJECTID") || StartsWithCI(name, "%PRJ_ID") || StartsWithCI(name, "%PRJIDTK25")) {
      r->SetParameterType(mpaty_TableFunction);
      needed = true;
    } else {
      continue;
    }
    PassParsing(r);
  }
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_undefined) continue;
    // With Translate set, every reference still undefined here goes to the object's translation,
    // so the table and field lookup below isn't reached.
    if (Translate) {
      r->SetParameterType(mpaty_QuarloObjectTranslate);
      needed = true;
      PassParsing(r);
      continue;
    }
    const QString name = r->Parameter();
    // A number is a constant of the formula, not a table name and a field.
    if (IsMacroNumberToken(name)) continue;
    // The first dot separates table and field: "A.B.C" means field "B.C" of table "A". A name
    // without a dot, or starting with one, stays undefined for the later steps.
    const qsizetype dot = name.indexOf(u'.');
    if (dot <= 0) continue;
    const QString tableName = name.left(dot);
    r->SetQuarloObjectTableName(tableName);
    r->SetParameterType(mpaty_QuarloObject);
    r->SetQuarloObjectFieldName(name.mid(dot + 1));
    TGClass_TableStructure* structure = nullptr;
    // These three names are looked up by table type number instead of by name; FILREG tries type 8
    // first and type 31 only when the object type has no structure for 8.
    if (tableName.compare(QLatin1String("LOCREG"), Qt::CaseInsensitive) == 0) {
      structure = ObjectTypeDefinitions->ParserStructureByTableType(objectType, 1);
    } else if (tableName.compare(QLatin1String("FILREG"), Qt::CaseInsensitive) == 0) {
      structure = ObjectTypeDefinitions->ParserStructureByTableType(objectType, 8);
      if (!structure) structure = ObjectTypeDefinitions->ParserStructureByTableType(objectType, 31);
    } else if (tableName.compare(QLatin1String("PRBREG"), Qt::CaseInsensitive) == 0) {
      structure = ObjectTypeDefinitions->ParserStructureByTableType(objectType, 9);
    } else {
      structure = ObjectTypeDefinitions->ParserStructureByName(objectType, tableName);
    }
    int index = -1;
    const TGClass_FieldDef* def = structure ? structure->FieldDefs()->FindFieldDef(name.mid(dot + 1), index) : nullptr;
    if (def) {
      // The name written in the rule is replaced by the one from the structure's description,
      // because FetchObjectValues searches the object's table by this name. The index set below is
      // the field's position in the same structure and is used there to read the record.
      r->SetQuarloObjectTableName(structure->Description()->Tab_Desc());
      r->SetParameterDefFrom(def);
      r->SetParameterIndex(qint16(index));
      needed = true;
    } else {
      r->SetParameterState(mpast_ParameterMissing);
    }
    PassParsing(r);
  }
  return needed;
}

// Reads the values for the references that ResolveObjectParameters typed as object fields or
// translations. Missing references are skipped, since no field index was set for them. With no
// object nothing is changed.
void TGClass_MacroParser::FetchObjectValues(IQuarloParserObject* Object, TGClass_Record* Record,
                                            const QString& ASearchINVID) {
  if (!Object) return;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterState() == mpast_ParameterMissing) continue;
    if (r->ParameterType() == mpaty_QuarloObject) {
      QString value;
      TGClass_Table* table = Object->ParserFindTable(r->QuarloObjectTableName());
      if (table) {
        // A table of type 1 is read by field name through the object's general data; other tables
        // are read by field index from the record found for ASearchINVID. If the table or the
        // record isn't there, the value stays empty and is stored as empty, so a value from an
        // earlier record can't remain.
        if (TableTypeOf(table) == 1) {
          value = Object->ParserGeneralDataContent(r->QuarloObjectFieldName());
        } else if (const TGClass_Record* found = table->FindRecordByINVID(ASearchINVID)) {
          value = found->GetValue(r->ParameterIndex());
        }
      }
      r->SetRecordValueFromString(value);
      PassValue(r);
    } else if (r->ParameterType() == mpaty_QuarloObjectTranslate) {
      TGClass_Table* own = Record ? Record->OwnerTable() : nullptr;
      // A translation needs a record inside a table whose type can be read; otherwise the
      // parameter is missing for this record.
      if (!own || TableTypeOf(own) < 0) {
        r->SetParameterState(mpast_ParameterMissing);
        PassValue(r);
        continue;
      }
      TQuarloFieldType type = quardft_Text;
      // For a record of a type 1 table the translation gets no record. It also reports the type of
      // its result, which goes into the parameter's definition before the value is stored; that is
      // why the parsing is passed on here along with the value.
      const QString value = Object->ParserTranslate(r->ParameterRelation(), TableTypeOf(own) == 1 ? nullptr : Record, type);
      r->ParameterDef()->SetFieldTypeType(type);
      r->SetRecordValueFromString(value);
      PassParsing(r);
      PassValue(r);
    }
  }
}

// Interpolates linearly between the nearest rows above and below Depth. With value 10 at depth 1
// and 20 at depth 3, depth 2 gives 10 + (20 - 10) * (2 - 1) / (3 - 1) = 15. The rows must be
// sorted by increasing depth, because the search stops at the first deeper row. There is no
// extrapolation: a depth before the first or after the last row gives an empty text.
QString TGClass_MacroParser::DesignProfileValueAt(const TGClass_Table* Profile, int DepthField, int ValueField,
                                                  double Depth) {
  int above = -1, below = -1;
  double depthAbove = 0, depthBelow = 0;
  for (int i = 0; Profile && i < Profile->RecordCount(); ++i) {
    double d = 0;
    // Rows without a readable depth are ignored, so the neighbours used for the interpolation may
    // lie further apart in the table than one row.
    if (!ReadNumber(Profile->GetRecord(i)->GetValue(DepthField), d)) continue;
    // An exact hit returns the stored text with only the decimal comma changed; it isn't
    // reformatted, and an empty value stays empty instead of being interpolated from the
    // neighbours.
    if (d == Depth) return Profile->GetRecord(i)->GetValue(ValueField).replace(u',', u'.');
    if (d > Depth) {
      below = i;
      depthBelow = d;
      break;
    }
    above = i;
    depthAbove = d;
  }
  if (below < 0 || above < 0) return {};
  const QString textAbove = Profile->GetRecord(above)->GetValue(ValueField);
  const QString textBelow = Profile->GetRecord(below)->GetValue(ValueField);
  double va = 0, vb = 0;
  if (textAbove.isEmpty() || textBelow.isEmpty() || !ReadNumber(textAbove, va) || !ReadNumber(textBelow, vb)) return {};
  // Equal values keep the notation of the upper row instead of passing through the number
  // formatting.
  if (va == vb) return QString(textAbove).replace(u',', u'.');
  return FloatToStrGeneralDot(va + (vb - va) * (Depth - depthAbove) / (depthBelow - depthAbove));
}

// Sums trapezoids between consecutive rows down to Depth, cutting the last one at Depth by
// interpolation. With values 10, 20, 40 at depths 0, 2, 4 and Depth 3, the first part is (10 + 20)
// / 2 * 2 = 30, the value at 3 is 30, the second part is (20 + 30) / 2 * 1 = 25, and the result is
// 55. The rows must be sorted by increasing depth. If they end before Depth, the result is empty,
// not a partial sum.
QString TGClass_MacroParser::DesignProfileAreaTo(const TGClass_Table* Profile, int DepthField, int ValueField,
                                                 double Depth) {
  double sum = 0;
  bool havePrevious = false, previousFilled = false;
  double previousDepth = 0, previousValue = 0;
  for (int i = 0; Profile && i < Profile->RecordCount(); ++i) {
    const TGClass_Record* row = Profile->GetRecord(i);
    double d = 0, v = 0;
    const bool depthValid = ReadNumber(row->GetValue(DepthField), d);
    const QString text = row->GetValue(ValueField);
    // A segment counts only when both its rows have a readable depth and value. A row without a
    // value therefore drops the segment before it and the one after it.
    const bool filled = !text.isEmpty() && ReadNumber(text, v) && depthValid;
    if (filled && havePrevious && previousFilled) {
      if (d > Depth) {
        const double atTarget = previousValue + (v - previousValue) * (Depth - previousDepth) / (d - previousDepth);
        sum += (previousValue + atTarget) / 2 * (Depth - previousDepth);
        return FloatToStrGeneralDot(sum);
      }
      sum += (previousValue + v) / 2 * (d - previousDepth);
      if (d == Depth) return FloatToStrGeneralDot(sum);
    }
    havePrevious = depthValid;
    previousFilled = filled;
    previousDepth = d;
    previousValue = v;
  }
  return {};
}

void TGClass_MacroParser::FetchDesignProfileValues(IQuarloParserObject* Object, TGClass_Record* Record) {
  // This test comes before the loading below, so a rule without profile parameters doesn't make
  // the object load its data sequences.
  if (!Object || !FReferences->HasParametersType(mpaty_DesignProfile)) return;
  {
    // The shared progress window is claimed while the data sequences load.
    const TProgressWindowClaim claim;
    Object->ParserLoadDataSequences();
  }
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_DesignProfile || r->ParameterState() == mpast_ParameterMissing) continue;
    // Clears the value first, so a record that gives no result doesn't keep the one of the record
    // before.
    r->SetRecordValueFromString(QString());
    const QString name = r->Parameter();
    // The name is taken apart at the first colon and the first underscore: "%DP_A_B:P1" asks for
    // field "A_B" of profile "P1". Without a colon there is no profile name and the value stays
    // empty.
    const qsizetype colon = name.indexOf(u':');
    const QString profileName = colon >= 0 ? name.mid(colon + 1) : QString();
    const QString head = colon >= 0 ? name.left(colon) : name;
    const QString field = head.mid(head.indexOf(u'_') + 1);
    QString value;
    if (!profileName.isEmpty() && Record) {
      const TGClass_Table* profile = Object->ParserDesignProfileTable(profileName);
      int depthField = -1, valueField = -1;
      if (profile) {
        // An error while looking up the fields sets the depth field to -1, which fails the test
        // below, so the parameter gets an empty value and the evaluation goes on.
        try {
          depthField = profile->TableStructure()->FieldDefs()->FindDepthFieldIndex();
          valueField = profile->FindFieldIndex(field);
        } catch (const EQuarloError&) {
          depthField = -1;
        }
      }
      double target = 0;
      // The depth comes from the record and the values from the profile. The parameter's format
      // chooses the result: AREA gives the area down to that depth, anything else the value at it.
      if (depthField >= 0 && valueField >= 0 && ReadNumber(Record->GetValue(r->DepthFieldIndex()), target))
        value = r->Format().compare(QLatin1String("AREA"), Qt::CaseInsensitive) == 0
                    ? DesignProfileAreaTo(profile, depthField, valueField, target)
                    : DesignProfileValueAt(profile, depthField, valueField, target);
    }
    r->SetRecordValueFromString(value);
    PassValue(r);
  }
}

void TGClass_MacroParser::FetchEGISValues(IQuarloParserObject* Object, TGClass_Record* Record,
                                          TGClass_CalcFormula* Formula) {
  if (!Object || !FReferences->HasParametersType(mpaty_EGISFunction)) return;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    // A missing state doesn't skip the parameter here, unlike in the object and profile steps:
    // this method sets that state itself, and a later call evaluates the function anew.
    if (r->ParameterType() != mpaty_EGISFunction) continue;
    r->SetRecordValueFromString(QString());
    const QString name = r->Parameter();
    const qsizetype open = name.indexOf(u'(');
    // The arguments are pairs separated by spaces, so a value can't contain a space.
    // "EGIS(Method=GetPointValue X=A Y=B EPSG=C)" gives four pairs. Without a closing parenthesis
    // everything after the opening one is taken.
    const qsizetype close = name.indexOf(u')', open + 1);
    QStringList pairs = (close > open ? name.mid(open + 1, close - open - 1) : name.mid(open + 1))
                            .split(u' ', Qt::SkipEmptyParts);
    // The formula's file and destination field replace pairs of the same name in the text. Only
    // GetPointValue reads them: RequiredFile when no Source is given, FIELDNAME when no field is
    // configured.
    if (Formula && Formula->HasRequiredFileName()) {
      SetPair(pairs, QStringLiteral("RequiredFile"), Formula->GetRequiredFileName());
      SetPair(pairs, QStringLiteral("FIELDNAME"), Formula->Destination());
    }
    const QString value = EvaluateEGISFunction(Object, Record, pairs);
    if (value.isEmpty()) r->SetParameterState(mpast_ParameterMissing);
    else r->SetRecordValueFromString(value);
    PassValue(r);
  }
}

// An empty result stands for every case without a value, and FetchEGISValues turns it into a
// missing parameter. X, Y and EPSG hold names of fields in the record's table; the coordinates and
// the code are read from those fields, not from the text.
QString TGClass_MacroParser::EvaluateEGISFunction(IQuarloParserObject* Object, TGClass_Record* Record,
                                                  const QStringList& Params) {
  if (!Object || !Record) return {};
  const QString method = PairValue(Params, QStringLiteral("Method"));
  const QString xName = PairValue(Params, QStringLiteral("X"));
  const QString yName = PairValue(Params, QStringLiteral("Y"));
  const QString epsgName = PairValue(Params, QStringLiteral("EPSG"));
  TGClass_Table* table = Record->OwnerTable();
  const auto fieldIndex = [&](const QString& F) { return table && !F.isEmpty() ? table->FindFieldIndex(F) : -1; };
  const int xField = fieldIndex(xName), yField = fieldIndex(yName), epsgField = fieldIndex(epsgName);
  double x = 0, y = 0;
  // The index tests must come first: they keep the record from being read with index -1.
  const bool xyValid = xField >= 0 && yField >= 0 && ReadNumber(Record->GetValue(xField), x) &&
                       ReadNumber(Record->GetValue(yField), y);
  qint32 epsg = 0;
  const bool epsgValid = epsgField >= 0 && TryStrToIntText(Record->GetValue(epsgField).trimmed(), epsg);

  if (method.compare(QLatin1String("TransformCoord"), Qt::CaseInsensitive) == 0 ||
      method.compare(QLatin1String("TransformCoordDABO"), Qt::CaseInsensitive) == 0) {
    if (xField < 0 || yField < 0 || epsgField < 0) return {};
    qint32 destination = 0;
    // A bad DestEPSG is an error in the rule text and raises an exception, whereas unusable
    // coordinates in the record below merely give no value.
    if (!TryStrToIntText(PairValue(Params, QStringLiteral("DestEPSG")), destination))
      throw EConvertError(QStringLiteral("DestEPSG: '") + PairValue(Params, QStringLiteral("DestEPSG")) + QStringLiteral("' is no integer"));
    if (!xyValid || !epsgValid) return {};
    double nx = x, ny = y;
    bool converted = false;
    if (method.compare(QLatin1String("TransformCoord"), Qt::CaseInsensitive) == 0)
      converted = GIS && GIS->ParserConvertCoordinates(epsg, destination, nx, ny);
    else
      converted = TransformCoordinatesByService(epsg, destination, x, y, nx, ny);
    if (!converted) return {};
    // One call yields one coordinate, so a rule that needs both has to use two parameters, one
    // with Result=X and one with Result=Y. Other results give an empty text.
    const QString result = PairValue(Params, QStringLiteral("Result"));
    if (result.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) return FloatToStrGeneralDot(nx);
    if (result.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) return FloatToStrGeneralDot(ny);
    return {};
  }

  if (method.compare(QLatin1String("GetPointValue"), Qt::CaseInsensitive) == 0) {
    IQuarloParserDatabase* database = Object->ParserDatabase();
    if (!database) return {};
    // The names are checked in the order X, Y, EPSG; the first one that isn't a field of the table
    // is reported and ends the call.
    for (const auto& [given, index] : {std::pair{xName, xField}, std::pair{yName, yField}, std::pair{epsgName, epsgField}})
      if (index < 0) {
        Object->FireParserMessage(ResStrFmt(QX_ParserFieldMissing, {given}));
        return {};
      }
    // With Source the file comes from the configuration, without it from the RequiredFile pair.
    // The root macro is replaced before the file is tested, as the configured text need not be a
    // usable path yet.
    const QString source = PairValue(Params, QStringLiteral("Source"));
    QString file;
    if (!source.isEmpty()) {
      file = database->ParserConfigurationParameter(kGISNamespace, source);
      if (file.isEmpty()) {
        Object->FireParserMessage(ResStrFmt(QX_ParserGISSourceNoValue, {source}));
        return {};
      }
      file = database->ParserReplaceRootMacro(file);
      if (!QFileInfo::exists(file)) {
        // The message names the key and the file configured under it, which is what the user must
        // put right (a path, no secret: passwords live in no namespace this function reads).
        Object->FireParserMessage(ResStrFmt(QX_ParserGISSourceFileMissing, {source, file}));
        return {};
      }
    } else {
      file = PairValue(Params, QStringLiteral("RequiredFile"));
      if (file.isEmpty() || !QFileInfo::exists(file)) {
        Object->FireParserMessage(ResStrFmt(QX_ParserFileMissing, {file}));
        return {};
      }
    }
    // The field is configured under the source's key with FIELD appended: Source=ABC reads the
    // file from ABC and the field from ABCFIELD.
    QString field = source.isEmpty() ? QString() : database->ParserConfigurationParameter(kGISNamespace, source + QStringLiteral("FIELD"));
    if (field.isEmpty()) field = PairValue(Params, QStringLiteral("FIELDNAME"));
    // Tested only after the file checks, so a wrong file setting is reported even for a record
    // without coordinates.
    if (!xyValid || !epsgValid || !ObjectTypeDefinitions) return {};
    QString value;
    // An exception from the lookup counts as no value, so it doesn't end the evaluation for the
    // other parameters.
    try {
      if (!ObjectTypeDefinitions->ParserGISPointValue(file, field, x, y, epsg, value)) return {};
    } catch (const std::exception&) {
      return {};
    }
    return value;
  }

  const bool bounding = method.compare(QLatin1String("ValidateEPSGBounding"), Qt::CaseInsensitive) == 0;
  if (bounding || method.compare(QLatin1String("ValidateEPSGPolygon"), Qt::CaseInsensitive) == 0) {
    // Both checks share one call and differ only in the flag, which is false for the bounding
    // check and true for the polygon.
    if (!Object->ParserDatabase() || !GIS || !xyValid || !epsgValid) return {};
    bool inside = false;
    try {
      if (!GIS->ParserValidateEPSGPoint(epsg, x, y, !bounding, inside)) return {};
    } catch (const std::exception&) {
      return {};
    }
    // A point outside is the real value "0"; only a check that couldn't be made gives an empty
    // text and so a missing parameter.
    return inside ? QStringLiteral("1") : QStringLiteral("0");
  }
  return {};
}

// Each branch either sets a value or marks the parameter as missing. Several also set the field
// type, which is why the parsing is passed on as well as the value at the end.
void TGClass_MacroParser::FetchTableFunctionValues(IQuarloParserObject* Object, TGClass_Record* Record) {
  if (!Object) return;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_TableFunction) continue;
    r->SetRecordValueFromString(QString());
    const QString name = r->Parameter();
    TGClass_FieldDef* def = r->ParameterDef();
    bool missing = false;
    QString value;
    if (StartsWithCI(name, "%OBJECTID")) {
      def->SetFieldTypeType(quardft_Int);
      value = QString::number(Object->ParserObjectID());
    } else if (StartsWithCI(name, "%PRJIDTK25")) {
      def->SetFieldTypeType(quardft_Int);
      qint32 n = 0;
      // Takes the four characters from the third one on: "AB1234X" gives 1234. If they aren't an
      // integer, the value is 9999 and the parameter does not count as missing.
      value = TryStrToIntText(Object->ParserProjectID().mid(2, 4), n) ? QString::number(n) : QStringLiteral("9999");
    } else if (StartsWithCI(name, "%PRJ_ID")) {
      def->SetFieldTypeType(quardft_Text);
      value = Object->ParserProjectID();
    } else if (StartsWithCI(name, "%MAXDEPTH")) {
      def->SetFieldTypeType(quardft_Double);
      const qsizetype colon = name.indexOf(u':');
      // The table name follows the colon. Without a colon the type stays -1, and as for an unknown
      // table or one the object doesn't hold, the parameter is missing.
      const int type = colon >= 0 ? Object->ParserTableTypeOf(name.mid(colon + 1).trimmed()) : -1;
      if (type >= 0 && type <= 255 && Object->ParserHoldsTableType(type))
        value = FloatToStrGeneralDot(Object->ParserMaxTableDepth(type));
      else missing = true;
    } else if (StartsWithCI(name, "%CHECKTABLECOUNT")) {
      const qsizetype colon = name.indexOf(u':');
      const QStringList settings = colon >= 0 ? name.mid(colon + 1).split(u';') : QStringList();
      // Starts with the value for "no records" and changes it at the first listed table that has
      // some. For "%CHECKTABLECOUNT:TABLES=A,B;VALUETRUE=1;VALUEFALSE=0" with A empty and three
      // records in B the result is 1. The search stops there, so a table the object doesn't hold
      // makes the parameter missing only when it is listed before the first filled one.
      value = PairValue(settings, QStringLiteral("VALUEFALSE"));
      for (const QString& t : PairValue(settings, QStringLiteral("TABLES")).split(u',', Qt::SkipEmptyParts)) {
        const int type = Object->ParserTableTypeOf(t.trimmed());
        if (type < 0 || type > 255 || !Object->ParserHoldsTableType(type)) {
          missing = true;
          break;
        }
        if (Object->ParserTableRecordCount(type) > 0) {
          value = PairValue(settings, QStringLiteral("VALUETRUE"));
          break;
        }
      }
    } else if (StartsWithCI(name, "%QLQ")) {
      // Counts as missing until the query has delivered a value, so each failed condition below
      // can simply fall through.
      missing = true;
      IQuarloParserDatabase* database = Object->ParserDatabase();
      const qsizetype eq = name.indexOf(u'=');
      const QString key = eq >= 0 ? name.mid(eq + 1).trimmed() : QString();
      if ((Object->ParserHoldsTableType(2) || Object->ParserHoldsTableType(19)) && database && Record &&
          Record->OwnerTable() && !key.isEmpty()) {
        try {
          const QString fileSetting = database->ParserConfigurationParameter(kLayerQueryNamespace, key);
          qint32 operation = 0, operationID = 0;
          // Three settings belong to one key: K names the file, KOPERATION and KOPERATIONID must
          // both be integers. The query isn't run unless all three are usable.
          const bool numbers =
              TryStrToIntText(database->ParserConfigurationParameter(kLayerQueryNamespace, key + QStringLiteral("OPERATION")).trimmed(),
                              operation) &&
              TryStrToIntText(
                  database->ParserConfigurationParameter(kLayerQueryNamespace, key + QStringLiteral("OPERATIONID")).trimmed(),
                  operationID);
          if (!fileSetting.isEmpty() && numbers &&
              Object->ParserLayerQueryValue(database->ParserReplaceRootMacro(fileSetting), operation, operationID, Record,
                                            value))
            missing = false;
        } catch (const std::exception&) {
          missing = true;
        }
      }
    }
    if (missing) r->SetParameterState(mpast_ParameterMissing);
    else r->SetRecordValueFromString(value);
    PassParsing(r);
    PassValue(r);
  }
}

// Handles the single method AreaClassification; other methods give an empty text. Formula may be
// null, in which case a missing file is not reported anywhere and only the empty result shows it.
QString TGClass_MacroParser::EvaluateLayoutFunction(TGClass_Record* Record, const QStringList& Params,
                                                    TGClass_CalcFormula* Formula) {
  if (PairValue(Params, QStringLiteral("Method")).compare(QLatin1String("AreaClassification"), Qt::CaseInsensitive) != 0)
    return {};
  QString file = PairValue(Params, QStringLiteral("LAYOUT"));
  const QString root = QStringLiteral("%QuarloRoot\\");
  // Replaces the first root macro, in any letter case, by the program data folder. The macro
  // includes its trailing backslash, so a separator is added to the folder when it has none.
  if (const qsizetype at = file.indexOf(root, 0, Qt::CaseInsensitive); at >= 0) {
    QString folder = ProgramDataFolder();
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
    file.replace(at, root.size(), folder);
  }
  if (file.isEmpty() || !QFileInfo::exists(file)) {
    // Only a missing layout file marks the formula as failed. A classification that gives no
    // result returns an empty text and leaves the formula's state alone.
    if (Formula) {
      Formula->CalculationError = ResStrFmt(QX_ParserFileMissing, {file});
      Formula->CalculationState = tfcalcs_CalculatedError;
    }
    return {};
  }
  QString result;
  if (!Layouts || !Layouts->ParserLayoutAreaClassification(file, Record, result)) return {};
  return result;
}
