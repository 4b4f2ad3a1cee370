// Object-type variables in macro texts, the generated default description of a layer
// record and the parameter tree of a table's macros.
#include <stdexcept>

#include "base/Codes.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "config/TG_QuarloConfig.h"
#include "objects/TG_MacroVariables.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"

namespace {

// The text may carry spaces around the number. Text that is no number, or lies outside the qint32
// range, yields 0: " 79 " gives 79, "7a" gives 0.
qint32 TextToIntZero(const QString& AText) {
  bool ok = false;
  const qint32 value = AText.trimmed().toInt(&ok);
  return ok ? value : 0;
}

bool HasOpt(TSVO_TransOpts AOptions, TSVO_TransOpt AOption) { return (AOptions & TransOptBit(AOption)) != 0; }

// An empty value would come back as two apostrophes and no longer count as empty at the end of
// TRANSLATE_ResolveVariable, so the cases for stored texts test for empty before they call this.
QString Quoted(const QString& AValue, TSVO_TransOpts AOptions) {
  return HasOpt(AOptions, to_StringInApostroph) ? u'\'' + AValue + u'\'' : AValue;
}

}  // namespace

// Expands one variable in three steps: find its definition, build the value according to the
// variable's type, then join prefix, value and suffix. False means the name is not a variable that
// can be expanded here. True with an empty AOutput means it is known but has no value for this
// request.
bool TGClass_QuarloObject::TRANSLATE_ResolveVariable(TTranslateVariableRequest& ARequest, QString& AOutput) {
  AOutput.clear();
  qint32 varType = 0;
  QString varValue;
  // The expansion raises nothing: an object that reaches no definitions has no variables.
  TGClass_ObjectTypeDefinitions* defs = nullptr;
  try {
    defs = QuarloObjectDefinitions();
  } catch (const std::logic_error&) {
    return false;
  }
  // The object's own definitions win over the system-wide ones. The second search is skipped when
  // both are the same object, as it could only fail again.
  if (!defs->FindObjectTypeVarDefs(ObjectDescriptor(), ARequest.Name, varType, varValue)) {
    TGClass_ObjectTypeDefinitions* global = SystemObjectTypeDefinitions();
    if (!global || global == defs || !global->FindObjectTypeVarDefs(ObjectDescriptor(), ARequest.Name, varType, varValue))
      return false;
  }
  const TSVO_TransOpts options = ARequest.Options;
  const QString& format = ARequest.Format;
  // For the types handled by the switch the definition's value is a number that selects the case
  // and the entry of the value list; for type 2 it is the code group. A value that is not numeric
  // counts as 0.
  const qint32 id = TextToIntZero(varValue);
  const auto listValue = [&](qint32 AId) { return ARequest.ValueList ? ARequest.ValueList->GetValue(AId) : QString(); };
  const auto setType = [&](TQuarloFieldType AType) {
    if (ARequest.CalcVarType) *ARequest.CalcVarType = AType;
  };
  // Reports the result as a double to the caller even when to_WithOutReformat leaves the text as
  // it is.
  const auto number = [&](const QString& AValue) {
    setType(quardft_Double);
    return HasOpt(options, to_WithOutReformat) ? AValue : FormatNumberByFormat(AValue, format, GENDATA_GetElevation());
  };
  // Reads values stored in the record after those of the declared fields. With 20 fields (0 to
  // 19), offset 0 reads index 20 and offset 2 reads index 22, so the result depends on the
  // structure matching the record.
  const auto behind = [&](int AOffset) {
    if (!ARequest.Record || !ARequest.Structure) return QString();
    return ARequest.Record->GetValue(ARequest.Structure->FieldDefs()->Count() + AOffset);
  };
  // An INVID given with the request takes precedence over the one of the location.
  const auto invid = [&] { return ARequest.Invid.isEmpty() ? INVID_GetLocationINVID() : ARequest.Invid; };

  QString value;
  if (varType == 1 || varType == 3 || varType == 4 || varType == 12 || varType == 22) {
    switch (MacroVariableValueOf(id)) {
      case TMacroVariableValue::NormText:
        if (ARequest.Record && ARequest.Structure) {
          // The format is not applied to the text here; only its first letter counts, where T or t
          // asks for the long text.
          const bool longText = !format.isEmpty() && (format.front() == u'T' || format.front() == u't');
          value = LAYERS_CalculateRecordNormText(ARequest.Record, ARequest.Structure, ARequest.Language, 0, id == 79,
                                                 longText);
          if (!value.isEmpty()) value = Quoted(value, options);
        }
        break;
      case TMacroVariableValue::DaboText:
        if (ARequest.Record && ARequest.Structure) {
          value = LAYERS_CalcDABOTextDS(ARequest.Record, ARequest.Structure->StructureDescriptor(), id,
                                        ARequest.Language);
          if (!value.isEmpty()) value = Quoted(value, options);
        }
        break;
      case TMacroVariableValue::Number:
        value = listValue(id);
        if (!value.isEmpty()) value = number(value);
        break;
      case TMacroVariableValue::NumberIfFormat:
        value = listValue(id);
        if (!value.isEmpty() && !HasOpt(options, to_WithOutReformat))
          value = FormatNumberIfFormat(value, format, GENDATA_GetElevation());
        break;
      case TMacroVariableValue::Date:
        value = listValue(id);
        // With to_DateToFloat the number from the list goes out unchanged and no date type is
        // reported, so a calculation can go on using it as a number.
        if (!value.isEmpty() && !HasOpt(options, to_DateToFloat)) {
          value = DateToStoredText(TextToFloatOrNaN(value));
          setType(quardft_Date);
          if (!HasOpt(options, to_WithOutReformat)) value = FormatDateIfFormat(value, format);
        }
        break;
      case TMacroVariableValue::Time:
        value = listValue(id);
        // Follows the date case, except that no field type is reported to the caller.
        if (!value.isEmpty() && !HasOpt(options, to_DateToFloat)) {
          value = TimeToTextMs(TextToFloatOrNaN(value));
          if (!HasOpt(options, to_WithOutReformat)) value = FormatTimeText(value, format);
        }
        break;
      case TMacroVariableValue::Text:
        value = listValue(id);
        if (!value.isEmpty()) value = Quoted(value, options);
        break;
      case TMacroVariableValue::PageOffset:
        value = listValue(id);
        // The format is the number the first page shall carry: page 5 with format "10" becomes 5 +
        // 10 - 1 = 14, and format "1" changes nothing. The sum is formed in 64 bits so that two
        // large 32-bit numbers cannot overflow.
        if (!value.isEmpty() && !format.isEmpty())
          value = QString::number(qint64(TextToIntZero(value)) + TextToIntZero(format) - 1);
        break;
      case TMacroVariableValue::BehindFields0:
        value = behind(0);
        break;
      case TMacroVariableValue::BehindFields1:
        value = behind(1);
        if (!value.isEmpty()) value = Quoted(value, options);
        break;
      case TMacroVariableValue::BehindFields2:
        value = behind(2);
        if (!value.isEmpty()) value = number(value);
        break;
      case TMacroVariableValue::Invid:
        value = Quoted(invid(), options);
        break;
      case TMacroVariableValue::ProjectOfInvid:
        value = Quoted(InvidProjectID(invid()), options);
        break;
      case TMacroVariableValue::NumberOfInvid: {
        bool ok = false;
        // The detour over an integer drops leading zeros, so "0007" becomes "7". A part that is
        // not numeric gives an empty value.
        const qint32 n = InvidNumberText(invid()).toInt(&ok);
        value = ok ? QString::number(n) : QString();
        break;
      }
      case TMacroVariableValue::SelectedObject:
        value = QStringLiteral("SelectedQOMObject");
        break;
      case TMacroVariableValue::NewGuid:
        value = NewGuidText();
        break;
      case TMacroVariableValue::ObjectType:
        value = Quoted(ObjectDescriptor(), options);
        break;
      // The value stays empty, so the variable counts as resolved and disappears from the text.
      case TMacroVariableValue::None:
        break;
    }
  } else if (varType == 2) {
    // The special text of the record for the code group of the identifier.
    if (ARequest.Record && ARequest.Structure && id < 33) {
      // The format's first letter selects the kind of text in either case: R gives 0, C gives 1,
      // and any other letter or an empty format gives 2.
      const QChar first = format.isEmpty() ? QChar() : format.front().toUpper();
      const int whatText = first == u'R' ? 0 : first == u'C' ? 1 : 2;
      value = SpaceAfterCommaSemicolon(
          LAYERS_CalculateRecordSpecialText(ARequest.Record, ARequest.Structure, ARequest.Language, id, whatText));
      if (!value.isEmpty()) value = Quoted(value, options);
    }
  } else {
    return false;
  }
  // Without a value the prefix and suffix are dropped too, so no stray separators remain.
  // DepthWritten stays set and applies to the next variable that does have a value.
  if (value.isEmpty()) return true;
  QString prefix = ARequest.Prefix;
  // Directly after a written depth the separator must not start with a comma: a prefix of ", "
  // shrinks to " ". The flag is then cleared, so later prefixes keep their commas.
  if (ARequest.DepthWritten && *ARequest.DepthWritten) {
    qsizetype commas = 0;
    while (commas < prefix.size() && prefix[commas] == u',') ++commas;
    prefix.remove(0, commas);
    *ARequest.DepthWritten = false;
  }
  AOutput = prefix + value + ARequest.Suffix;
  return true;
}

// Expands the description macro that fits the table and layer kind, stores the result in field
// GDescNr of the record and returns it. Invalid arguments return an empty text and leave the
// record alone; an expansion that yields nothing still overwrites the field with an empty text.
QString TGClass_QuarloObject::TRANSLATE_GenerateDescription(TGClass_Record* TranslateRecord,
                                                            TGClass_TableStructure* TableStructure, int GDescNr,
                                                            qint32 ActLayerID) {
  if (GDescNr < 0 || !TranslateRecord || !TableStructure) return {};
  TGClass_FieldDef* target = TableStructure->FieldDefs()->Field(GDescNr);
  if (!target) return {};
  const QString desc = TableStructure->StructureDescriptor();
  QString macro;
  if (SameText(desc, u"IBBSGRND")) {
    macro = QStringLiteral(
        "$DEPTH$ $PARTTYPE[ ]$$DOMFRACT$$[, ]SECFRACT$$[, ]RDENSITY$$[, ]CONSIST$$[, ]CEMENT$$[, ]STRENGTH$$[, "
        "]STRUCPROP$$[, ]COLOUR$$[, ]ADDCOMP$");
  } else {
    // A layer ID of -1 selects the macro for main layers, any other the one for sub-layers.
    const QString kind = ActLayerID == -1 ? QStringLiteral("MainLayerDescription") : QStringLiteral("SubLayerDescription");
    if (const TStringList* macros = QuarloConfig() ? QuarloConfig()->TextMacros() : nullptr) {
      // The search goes from the specific to the general: first the configured macro of this
      // structure, such as its descriptor followed by "_MainLayerDescription", then the one for
      // the layer kind, and last the object type's variable of type 13.
      macro = macros->Values(desc + u'_' + kind);
      if (macro.isEmpty()) macro = macros->Values(kind);
    }
    if (macro.isEmpty()) QuarloObjectDefinitions()->GetObjectTypeVarValueByType(ObjectDescriptor(), 13, macro);
  }
  QString text = TRANSLATE_RecordData(macro, TableStructure->Description()->Tab_Language(), QString(), TranslateRecord,
                                      TableStructure, 0);
  // When the first macros yield nothing, the separators of the following ones lead the text: ",
  // brown" becomes "brown". This happens before the cut to length, so separators use up none of
  // the field's space.
  qsizetype lead = 0;
  while (lead < text.size() && (text[lead] == u' ' || text[lead] == u',')) ++lead;
  text.remove(0, lead);
  // A declared length of 0 sets no limit of its own, so 4096 characters apply.
  const int length = target->Field_Len() == 0 ? 4096 : target->Field_Len();
  text = text.left(length);
  if (SameText(desc, u"Z1SRCLAS") && !text.isEmpty()) text[0] = text[0].toUpper();
  TranslateRecord->SetValue(GDescNr, text);
  TranslateRecord->SetRecordState(trst_update);
  return text;
}

// Adds the parameters of the table itself below ParentNode and, with AddLocVars, a second set
// chosen by the kind of table. An unknown table descriptor adds nothing.
void TGClass_QuarloObject::TRANSLATE_BuildParameters(const QString& TabDesc, TGClass_QuarloTree* Tree,
                                                     TGClass_QuarloTreeNode* ParentNode, bool AddLocVars) const {
  TGClass_TableStructure* s = TABLES_FindDataStructure(TabDesc);
  if (!s) return;
  TGClass_ObjectTypeDefinitions* defs = QuarloObjectDefinitions();
  defs->BuildObjectTypeParameters(Tree, ParentNode, ObjectDescriptor(), TabDesc, -1, -1, LtoBit(lbtvo_addsingletable));
  if (!AddLocVars) return;
  const qint32 t = s->TableType();
  // The pair passed to the second call: layer tables use 1 and 2, table type 15 uses 12 twice,
  // type 9 uses 4 twice. A table type outside these groups keeps 255.
  qint32 v1 = 255, v2 = 255;
  if (LAYERS_IsLayerTableType(t)) {
    v1 = 1;
    v2 = 2;
  } else if ((t >= 4 && t <= 8) || t == 15 || (t >= 27 && t <= 32)) {
    v1 = v2 = 12;
  } else if (t == 9) {
    v1 = v2 = 4;
  }
  defs->BuildObjectTypeParameters(Tree, ParentNode, ObjectDescriptor(), TabDesc, v1, v2, LtoBit(lbtvo_locvars));
}
