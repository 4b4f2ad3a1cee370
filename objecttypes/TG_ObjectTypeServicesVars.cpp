// Object type variables and table fields, read through the object type definitions.
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.TextMacros.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Finds the variables and table fields of object types and turns the stored texts into values,
// name lists, an SQL order and grid columns. The variable lookups start at FindObjectTypeVars,
// which gives null for an unknown type, so their callers answer null, false or an empty text, or
// leave the caller's list alone. Variables are scanned in stored order and picked by VarType,
// descriptor or default display name. Names are compared through this helper without regard to
// case. Returned pointers refer to objects held by the definitions, not to copies. The field
// lookups at the end work on table structures and read no variables.
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Both constants are VarType numbers. A variable of type 16 holds comma-separated column numbers
// for a grid, one of type 27 a comma-separated field list for sorting. In both cases the
// variable's default display name tells which table it applies to.
constexpr qint32 kVarGridColumns = 16;
constexpr qint32 kVarSQLOrder = 27;

}  // namespace

TGClass_ObjectTypeVars* TGClass_ObjectTypeDefinitions::FindObjectTypeVars(const QString& AObjectTypeDescriptor) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDescriptor, false);
  return t ? t->ObjectTypeVars() : nullptr;
}

// The first variable with the descriptor wins, so a later duplicate is not reachable here. Null
// stands both for an unknown object type and for an unknown variable.
TGClass_ObjectTypeVar* TGClass_ObjectTypeDefinitions::FindObjectTypeVarByDescriptor(
    const QString& AObjectTypeDescriptor, const QString& ADescriptor) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  if (!vars) return nullptr;
  for (int i = 0; i < vars->VarCount(); ++i)
    if (SameText(vars->Var(i)->Descriptor(), ADescriptor)) return vars->Var(i);
  return nullptr;
}

// Several variables may share a type; the one stored first is returned. Code that needs the others
// has to walk the list itself, as GetSpecialObjectTypeVarList does.
TGClass_ObjectTypeVar* TGClass_ObjectTypeDefinitions::FindObjectTypeVarByType(const QString& AObjectTypeDescriptor,
                                                                              qint32 AVarType) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  if (!vars) return nullptr;
  for (int i = 0; i < vars->VarCount(); ++i)
    if (vars->Var(i)->VarType() == AVarType) return vars->Var(i);
  return nullptr;
}

// AVarValue is written only on success, so a default the caller put there survives a false result.
// A variable that exists with an empty value still counts as found.
bool TGClass_ObjectTypeDefinitions::GetObjectTypeVarValueByType(const QString& AObjectTypeDescriptor, qint32 AVarType,
                                                                QString& AVarValue) const {
  const TGClass_ObjectTypeVar* v = FindObjectTypeVarByType(AObjectTypeDescriptor, AVarType);
  if (!v) return false;
  AVarValue = v->ObjectTypeVarValue();
  return true;
}

// Works from the value back to the variable: type and value must both match on the same variable,
// and the first such one supplies both outputs. They stay untouched on false.
bool TGClass_ObjectTypeDefinitions::GetObjectTypeVarInfoByTypeAndValue(const QString& AObjectTypeDescriptor,
                                                                       qint32 AVarType, const QString& AVarValue,
                                                                       QString& AVarDesc, QString& AVarName) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  if (!vars) return false;
  for (int i = 0; i < vars->VarCount(); ++i) {
    const TGClass_ObjectTypeVar* v = vars->Var(i);
    if (v->VarType() == AVarType && SameText(v->ObjectTypeVarValue(), AVarValue)) {
      AVarDesc = v->Descriptor();
      AVarName = v->GetDisplayNameCLDefault();
      return true;
    }
  }
  return false;
}

bool TGClass_ObjectTypeDefinitions::FindObjectTypeVarDefs(const QString& AObjectTypeDescriptor,
                                                          const QString& ADescriptor, qint32& AVarType,
                                                          QString& AVarValue) const {
  const TGClass_ObjectTypeVar* v = FindObjectTypeVarByDescriptor(AObjectTypeDescriptor, ADescriptor);
  if (!v) return false;
  AVarType = v->VarType();
  AVarValue = v->ObjectTypeVarValue();
  return true;
}

// Passing -1 switches off that type slot, so one call can ask for one type or two. A variable
// matching both slots is added once, because the two tests form one condition. Names are appended;
// what AList already holds is kept.
void TGClass_ObjectTypeDefinitions::GetSpecialObjectTypeVarList(const QString& AObjectTypeDescriptor, qint32 AVType1,
                                                                qint32 AVType2, QStringList& AList) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  if (!vars) return;
  for (int i = 0; i < vars->VarCount(); ++i) {
    const TGClass_ObjectTypeVar* v = vars->Var(i);
    if ((AVType1 != -1 && v->VarType() == AVType1) || (AVType2 != -1 && v->VarType() == AVType2))
      AList << v->ParameterListName();
  }
}

// The stored text is converted to an integer before it is compared, so spelling differences
// between equal numbers do not matter. A variable with descriptor ABC is appended as %ABC.
void TGClass_ObjectTypeDefinitions::AddObjectTypeVarsToList(const QString& AObjectTypeDescriptor, qint32 AVType,
                                                            qint32 AVValue, QStringList& AList) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  if (!vars) return;
  for (int i = 0; i < vars->VarCount(); ++i) {
    const TGClass_ObjectTypeVar* v = vars->Var(i);
    if (v->VarType() == AVType && StrToIntOrZero(v->ObjectTypeVarValue()) == AVValue)
      AList << QLatin1Char('%') + v->Descriptor();
  }
}

// Returns a checked sort list without the ORDER BY words, or an empty text when no order is set. A
// non-empty order that fails a check raises an exception instead of being dropped quietly. With
// fields NAME and DEPTH, "name desc, depth" comes back as "NAME DESC, DEPTH".
QString TGClass_ObjectTypeDefinitions::GetObjectTypeVarsSQLOrder(const QString& AObjectTypeDescriptor,
                                                                 const QString& ATabDesc) const {
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  if (!vars) return {};
  QString order;
  for (int i = 0; i < vars->VarCount(); ++i) {
    const TGClass_ObjectTypeVar* v = vars->Var(i);
    // The loop does not stop at a match, so here the last matching variable wins, unlike in the
    // Find methods. If that last one is blank, the result is no order, even when an earlier one
    // had text.
    if (v->VarType() == kVarSQLOrder && SameText(v->GetDisplayNameCLDefault(), ATabDesc))
      order = v->ObjectTypeVarValue();
  }
  if (order.trimmed().isEmpty()) return {};
  // The order reaches the SQL text of a database read: only the table's own field names,
  // each with an optional direction, are let through, written as the structure spells them.
  const TGClass_TableStructure* s = FindObjectTypeDataStructure(AObjectTypeDescriptor, ATabDesc);
  // The object type's own table takes precedence; the definitions' table of that name is the
  // fallback.
  if (!s) s = FindDefinitionsDataStructure(ATabDesc);
  // This always throws. The QString return type merely lets the checks below write it as a return
  // statement.
  auto refuse = [&]() -> QString {
    throw EQuarloError::CreateResFmt(QX_ObjectTypeBadSQLOrder, {order, ATabDesc}, EC_Unknown);
  };
  if (!s) return refuse();
  QStringList parts;
  for (const QString& item : order.split(u',')) {
    // Empty items are kept by the comma split, so "NAME,,DEPTH" or a trailing comma gives an item
    // without words and is refused. More than two words, such as "NAME DESC X", is refused too.
    const QStringList words = item.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2) return refuse();
    const TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(words[0]);
    // The word must equal the field's own name apart from case; a hit that the lookup made in some
    // other way is not accepted.
    if (!f || f->Field_Name().compare(words[0], Qt::CaseInsensitive) != 0) return refuse();
    QString part = f->Field_Name();
    if (words.size() == 2) {
      const QString direction = words[1].toUpper();
      if (direction != QLatin1String("ASC") && direction != QLatin1String("DESC")) return refuse();
      part += u' ' + direction;
    }
    parts << part;
  }
  return parts.join(QStringLiteral(", "));
}

// Collects the type numbers of the tables named by the macros in a variable's value. Tables that
// the object type does not have are passed over, and tables of the same type share one entry.
TLTO_TabSet TGClass_ObjectTypeDefinitions::GetTabSetForObjectTypeVar(const QString& AObjectTypeDescriptor,
                                                                     const QString& AObjectTypeVarValue) const {
  TLTO_TabSet set;
  QStringList macros;
  QStringList tables;
  ExtractDollarMacros(AObjectTypeVarValue, macros, &tables, false, false, false);
  for (const QString& table : tables)
    if (const TGClass_TableStructure* s = FindObjectTypeDataStructure(AObjectTypeDescriptor, table)) {
      const quint16 type = s->Description()->Tab_Type();
      // Tab_Type is 16 bits wide, but the set takes numbers 0 to 255, so larger ones are left out.
      if (type <= 255) set.set(type);
    }
  return set;
}

TGClass_ObjectTypeVar* TGClass_ObjectTypeDefinitions::FindMesEditObjectNameVar(const QString& AObjectTypeDescriptor,
                                                                               TMesPointRegType AMesPointRegType) const {
  // The register type selects the VarType: 20 for mprt_FilReg, 21 for mprt_PrbReg and 19 for
  // anything else.
  const qint32 kind = AMesPointRegType == mprt_FilReg ? 20 : AMesPointRegType == mprt_PrbReg ? 21 : 19;
  const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor);
  if (!vars) return nullptr;
  for (int i = 0; i < vars->VarCount(); ++i) {
    TGClass_ObjectTypeVar* v = vars->Var(i);
    if (v->VarType() != kind) continue;
    // Either a display name of "Default" or a descriptor equal to the object type's own is enough.
    // Neither has priority: the variable stored first wins.
    if (SameText(v->GetDisplayNameCLDefault(), QStringLiteral("Default")) ||
        SameText(v->Descriptor(), AObjectTypeDescriptor))
      return v;
  }
  return nullptr;
}

// Splits a variable name into a pool prefix and the name within that pool. "QLQLAYER.NAME" gives
// QLQ_ and LAYER.NAME, while "LOCREG.NAME" gives LOC_ and stays unchanged. A name without a dot is
// treated as a table name alone.
void TGClass_ObjectTypeDefinitions::GetPoolAndTabVar(const QString& AVar, QString& APool, QString& AResVar) {
  const qsizetype dot = AVar.indexOf(u'.');
  const QString table = dot < 0 ? AVar : AVar.left(dot);
  APool = QStringLiteral("LOC_");
  if (!SameText(table, QStringLiteral("QLQLAYER"))) {
    AResVar = AVar;
    return;
  }
  APool = QStringLiteral("QLQ_");
  AResVar = QStringLiteral("LAYER");
  if (dot >= 0) AResVar += u'.' + AVar.mid(dot + 1);
}

// Fills the list with zero-based field indexes, from a configured variable if one applies,
// otherwise from a default range by table type. Without such a variable, a list that arrives
// non-empty is returned as it is.
void TGClass_ObjectTypeDefinitions::PrepareGridFldIndexes(const QString& AObjectTypeDescriptor,
                                                          const TGClass_TableStructure& TableStructure,
                                                          TGClass_IDList& FldIndexes) const {
  const TGClass_FieldDefs* fields = TableStructure.FieldDefs();
  const int fieldCount = fields->Count();
  if (const TGClass_ObjectTypeVars* vars = FindObjectTypeVars(AObjectTypeDescriptor)) {
    for (int i = 0; i < vars->VarCount(); ++i) {
      const TGClass_ObjectTypeVar* v = vars->Var(i);
      if (v->VarType() != kVarGridColumns || v->ObjectTypeVarValue().isEmpty() ||
          !SameText(v->GetDisplayNameCLDefault(), TableStructure.StructureDescriptor()))
        continue;
      FldIndexes.Clear();
      for (const QString& raw : v->ObjectTypeVarValue().split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = raw.trimmed().toInt(&ok);
        // Configured numbers count from 1, and the first two fields cannot be chosen. With 10
        // fields, "1,3, 5,x,12" gives indexes 2 and 4: 1 is too low, x is no number and 12 is past
        // the end.
        if (ok && n > 2 && n <= fieldCount) FldIndexes.AddID(quint32(n - 1));
      }
      // The first applicable variable decides, even if none of its numbers was usable; the list is
      // then empty and the defaults below take over.
      break;
    }
  }
  if (FldIndexes.Count() > 0) return;
  // Index 2 skips the same two leading fields that the configured path excludes. Some table types
  // start later, and type 6 starts at ELCODE when that field exists.
  int first = 2;
  switch (TableStructure.Description()->Tab_Type()) {
    case 6: {
      const int elcode = fields->FindFieldIndex(QStringLiteral("ELCODE"));
      first = elcode >= 0 ? elcode : 2;
      break;
    }
    case 9:
    case 11:
    case 23:
      first = 3;
      break;
    case 12:
    case 13:
    case 14:
      first = 4;
      break;
    default:
      break;
  }
  for (int i = first; i < fieldCount; ++i)
    if (!fields->Field(i)->IsField(QStringLiteral("QUARLOGUID"))) FldIndexes.AddID(quint32(i));
}

TGClass_FieldDef* TGClass_ObjectTypeDefinitions::GetTableField(const QString& ATabName, const QString& AFldName,
                                                              int& AFldIdx) const {
  // Set before either lookup, so an unknown table and an unknown field both leave -1 beside the
  // null result.
  AFldIdx = -1;
  const TGClass_TableStructure* s = FindDefinitionsCoreStructure(ATabName);
  if (!s) return nullptr;
  int idx = -1;
  TGClass_FieldDef* f = s->FieldDefs()->FindFieldDef(AFldName, idx);
  if (f) AFldIdx = idx;
  return f;
}

bool TGClass_ObjectTypeDefinitions::FindTableField(const QString& ATabVarName, TGClass_FieldDef& AField) const {
  const qsizetype dot = ATabVarName.indexOf(u'.');
  const QString table = dot < 0 ? QString() : ATabVarName.left(dot);
  const QString field = dot < 0 ? QString() : ATabVarName.mid(dot + 1);
  TGClass_FieldDef* found = nullptr;
  // These three registers are looked up in the shared system structures; other table names go to
  // the definitions' core structures through GetTableField. The name is expected as TABLE.FIELD.
  if (SameText(table, QStringLiteral("LOCREG")) || SameText(table, QStringLiteral("FILREG")) ||
      SameText(table, QStringLiteral("PRBREG"))) {
    if (const TGClass_TableStructure* s = SharedSystemStructures().GetSystemStructure(table))
      found = s->FieldDefs()->FindFieldDef(field);
  } else {
    found = GetTableField(table, field);
  }
  if (!found) return false;
  // AField is assigned only after a hit, so on false it keeps what the caller passed.
  AField.AssignClass(found);
  return true;
}
