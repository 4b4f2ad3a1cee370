// The measurement data types of a project database in its system tables: the load of the
// database's measurement description from SYS_INVTYPES, SYS_INVTABS, SYS_DATTYPES,
// SYS_STFGRP, SYS_MESSTRS and SYS_DATRELAT, the writers of those tables (and of the field
// rows of object-type tables in SYS_LOCSTRS), the extension of the sample registry, the check
// of a data type's own tables and the investigation types an object type offers.
//
// Every value from outside goes in as a bound parameter; a LIKE on a descriptor escapes the
// wildcards of the descriptor. Each writer sends its deletes and inserts as one command set,
// which the connection runs in one transaction: a failed insert keeps the old rows.
#include <QSet>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "database/QXO_TypesAndConsts.h"
#include "dictionaries/TG_Dictionary.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/TG_Database.h"
#include "tables/Quarlo.FieldRecordForm.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableStructure.h"

namespace {
// These are the full names that go into the deletes, the inserts and the direct updates. The
// structure lists know the same tables by the short descriptor, so "INVTYPES" is what HasTable and
// FieldsOf expect, and QUARLO_SYS_INVTYPES what the command builders expect.
const QString kINVTYPES = QStringLiteral("QUARLO_SYS_INVTYPES");
const QString kINVTABS = QStringLiteral("QUARLO_SYS_INVTABS");
const QString kDATTYPES = QStringLiteral("QUARLO_SYS_DATTYPES");
const QString kSTFGRP = QStringLiteral("QUARLO_SYS_STFGRP");
const QString kMESSTRS = QStringLiteral("QUARLO_SYS_MESSTRS");
const QString kDATRELAT = QStringLiteral("QUARLO_SYS_DATRELAT");
const QString kLOCSTRS = QStringLiteral("QUARLO_SYS_LOCSTRS");
const QString kMESREG = QStringLiteral("QUARLO_MES_MESREG");

// The data-type table kind of the structure tables.
constexpr quint16 kDataTypeTableType = 17;
// Messages: an invalid reference, the load failed, a parameter update failed, a reserved name.
constexpr quint16 kMsgInvalidReference = 1886;
constexpr quint16 kMsgLoadFailed = 6864;
constexpr quint16 kMsgFieldUpdateFailed = 5247;

// The order of this list is the contract with the enum below: the relation reader takes its values
// by enum position. A column added, dropped or moved here needs the same change there.
const QStringList kDATRELATColumns{QStringLiteral("RELATIONID"), QStringLiteral("PARENTID"), QStringLiteral("SORTID"),
                                   QStringLiteral("RELAT_TYP"),  QStringLiteral("RELAT_NAME"), QStringLiteral("DAT_TYPE"),
                                   QStringLiteral("QUARLOGUID")};
enum : int { RelID = 0, RelParent, RelSort, RelType, RelName, RelDatType, RelGUID };

// FIELD_OPT stands at position 6, counted from 0, and AppendStructureRows rewrites the value at
// that position as an option word. Moving a column in front of it would convert the wrong value.
const QStringList kStructureColumns{
    QStringLiteral("TAB_DESC"),   QStringLiteral("FIELD_NAME"), QStringLiteral("FIELD_TYPE"), QStringLiteral("FIELD_LEN"),
    QStringLiteral("FIELD_DEC"),  QStringLiteral("FIELD_CNT"),  QStringLiteral("FIELD_OPT"),  QStringLiteral("FIELD_LONG"),
    QStringLiteral("FIELD_DIC"),  QStringLiteral("FIELD_GRP"),  QStringLiteral("FIELD_UNIT"), QStringLiteral("FIELD_FMT"),
    QStringLiteral("FIELD_DEF")};

// The registered structure's fields, or the system definition's when the table is not
// registered (for reading and for the delete steps, which run regardless).
TQXO_DF_TabDef AllFields(const TGClass_TableStructures& AStructures, const QString& ADescriptor) {
  // The registered structure wins because it describes the table as this database has it. When
  // neither source knows the descriptor the result is empty, and the load turns that into an
  // exception before any SQL is built.
  TQXO_DF_TabDef all;
  if (const TGClass_TableStructure* s = AStructures.TableStructureByDescriptor(ADescriptor))
    s->FieldDefs()->AssignToDFTabDef(all);
  else if (const TGClass_TableStructure* d = SharedSystemStructures().GetSystemStructure(ADescriptor))
    d->FieldDefs()->AssignToDFTabDef(all);
  return all;
}

// The fields named AColumns (in that order); a field the table lacks is left out.
TQXO_DF_TabDef FieldsOf(const TGClass_TableStructures& AStructures, const QString& ADescriptor,
                        const QStringList& AColumns) {
  const TQXO_DF_TabDef all = AllFields(AStructures, ADescriptor);
  // A field that is left out closes the gap, so a position in the result can be lower than the
  // position in AColumns. Code that sets or reads single columns therefore looks the position up
  // with ColumnIndex.
  TQXO_DF_TabDef out;
  for (const QString& c : AColumns)
    if (const TQXO_DF_FldEntry* f = all.FindField(c)) out.Add(*f);
  return out;
}

// The result -1 is a normal answer for a column the table lacks. SetColumn then writes nothing and
// Value returns an empty text, so callers can pass the index on without testing it.
int ColumnIndex(const TQXO_DF_TabDef& AFields, const QString& AColumn) {
  for (int i = 0; i < AFields.Count(); ++i)
    if (SameText(AFields.Items(i)->FldName, AColumn)) return i;
  return -1;
}

void SetColumn(const TQXO_DF_TabDef& AFields, TQXO_DF_DataRecord& ARecord, const QString& AColumn,
               const QString& AValue) {
  // An empty value is not set at all, so the field of the record stays as AppendRecord or the
  // constructor left it. A caller cannot use this to store an empty text on purpose.
  const int i = ColumnIndex(AFields, AColumn);
  if (i >= 0 && !AValue.isEmpty()) ARecord.SetStringValue(i, AValue);
}

QString Value(const TQXOTable& ATable, int ARow, int AColumn) {
  return AColumn < 0 ? QString() : ATable.Record(ARow)->GetStringValue(AColumn);
}

// An option word of a signed 32-bit column: written as its bit pattern, read back through it.
QString OptionText(quint32 AValue) { return QString::number(qint32(AValue)); }
// The text goes through 64 bits so that both spellings of a word with the top bit set are read
// alike: "-2147483648" and "2147483648" both give the word 2147483648. Empty or unreadable text
// gives 0, which means no options set.
quint32 OptionValue(const QString& AText) { return quint32(AText.trimmed().toLongLong()); }

// A descriptor as a LIKE pattern that matches only itself ("!" escapes "_", "%" and "!").
QString LikeLiteral(const QString& AText) {
  // With the descriptor "A_1" the result is "A!_1". Unescaped, the underscore would stand for any
  // character, and a delete for "A_1" would also take the rows of "AB1". The escape character has
  // to be escaped as well, or it would swallow the character after it.
  QString out;
  for (const QChar c : AText) {
    if (c == u'_' || c == u'%' || c == u'!') out += u'!';
    out += c;
  }
  return out;
}

// DELETE FROM ATable WHERE AColumn = value (or LIKE the pattern), the value bound.
void AddBoundDelete(const TQXOBASDatabase& ALink, TQXO_DF_ExecuteCommandSet& ASet, const QString& ATable,
                    const QString& AColumn, const QString& AValue, bool ALike) {
  // Names of tables and columns cannot be bound as parameters and go into the statement as text,
  // so both are checked as identifiers first. The value takes the other way, as the parameter P0.
  // Nothing runs here: the command waits in ASet until the caller executes the set.
  CheckSQLIdentifier(ATable);
  CheckSQLIdentifier(AColumn);
  TQXO_DF_ExecuteCommand* cmd = ASet.Add();
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ALink.QXO_GetSchemaTabName(ATable) + QStringLiteral(" WHERE ") +
                AColumn + (ALike ? QStringLiteral(" LIKE :P0 ESCAPE '!'") : QStringLiteral(" = :P0"));
  // The one field defined here describes the parameter P0, and the one record appended next
  // carries its value. Both are needed, in this order, for the statement to have something to
  // bind.
  cmd->TabDef.Add({AColumn, quardft_Text, 120, 0, ftString, 0});
  cmd->AppendRecord()->SetStringValue(0, AValue);
}

// An insert of AFields into ATable; the rows are appended by the caller.
TQXO_DF_ExecuteCommand* AddInsert(const TQXOBASDatabase& ALink, TQXO_DF_ExecuteCommandSet& ASet,
                                  const QString& ATable, const TQXO_DF_TabDef& AFields) {
  // No record is passed, since the rows come afterwards through the returned command. Callers must
  // make sure that at least one row follows, which is why they test for rows or groups before they
  // come here.
  return ALink.IDCMD_RecordActionCommand(tecmd_insert, nullptr, ASet, ATable, QString(), AFields, -1, false);
}

// The rows of a structure table (MESSTRS, LOCSTRS) for the given value lists; option words
// as their signed pattern.
void AppendStructureRows(TQXO_DF_ExecuteCommand& ACmd, const QList<QStringList>& ARows) {
  const int columns = ACmd.TabDef.Count();
  // The list is taken by value because the option word is rewritten in it, and the caller's rows
  // are to stay as they are.
  for (QStringList values : ARows) {
    // A word such as 2147483649 does not fit a signed 32-bit column, so it is written as
    // -2147483647, the same bit pattern. A value list of six entries or fewer has no option word
    // and passes unchanged.
    if (values.size() > 6) values[6] = OptionText(quint32(values[6].toLongLong()));
    TQXO_DF_DataRecord* r = ACmd.AppendRecord();
    // The shorter of the two lists sets the end, so surplus values are ignored and surplus columns
    // stay unset. Values are matched to columns by position alone, so the caller's field list must
    // follow the order of the value list.
    for (int i = 0; i < columns && i < values.size(); ++i)
      if (!values[i].isEmpty()) r->SetStringValue(i, values[i]);
  }
}

}  // namespace

// --- reserved column names and the name check -------------------------------------------

void TGClass_Database::MEASUREMENTS_CheckColumnName(const QString& AName) const { CheckDDLColumnName(AName); }

// --- loading ----------------------------------------------------------------------------

void TGClass_Database::MEASUREMENTS_RemoveDataTypeStructures() {
  TGClass_TableStructures* list = DatabaseStructures();
  // The walk goes from the end to the start so that freeing an entry does not shift those still to
  // be visited.
  for (int i = list->Count() - 1; i >= 0; --i)
    if (TGClass_TableStructure* s = list->Structure(i); s && s->TableType() == kDataTypeTableType) list->FreeI(s);
}

void TGClass_Database::MEASUREMENTS_RemoveUselessStructures() {
  TGClass_TableStructures* list = DatabaseStructures();
  for (int i = list->Count() - 1; i >= 0; --i) {
    TGClass_TableStructure* s = list->Structure(i);
    if (!s || s->TableType() != kDataTypeTableType) continue;
    // The descriptor of such a structure is the data type's three characters followed by a table
    // suffix: "ROOVAL01" splits into "ROO" and "VAL01".
    const QString desc = s->StructureDescriptor();
    const TGClass_MeasurementDataType* d = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(desc.left(3));
    const QString suffix = desc.mid(3);
    // The list holds the suffixes the data type uses in its present data model. "ROOVAL01" is kept
    // while ROO exists without Option_SDM and freed once ROO has switched to it. For an unknown
    // data type the list is empty, so all its structures go.
    const QStringList suffixes = !d ? QStringList()
                                 : d->Option_SDM() ? QStringList{QStringLiteral("TAB01"), QStringLiteral("TAB02")}
                                                   : QStringList{QStringLiteral("VAL01"), QStringLiteral("TXT01"),
                                                                 QStringLiteral("DAT01")};
    if (!suffixes.contains(suffix, Qt::CaseInsensitive)) list->FreeI(s);
  }
}

// This is more than a question: a table that exists in the database but is not registered yet goes
// through the system table check before the answer is true. A database without the table is a
// regular case, and the load then leaves the data types flat.
bool TGClass_Database::MEASUREMENTS_HasDATRELAT() {
  if (DatabaseStructures()->HasTable(QStringLiteral("DATRELAT"))) return true;
  if (!TABLE_Exists(kDATRELAT)) return false;
  STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("DATRELAT"), tddl_Check, 0, QString());
  return true;
}

void TGClass_Database::MEASUREMENTS_LoadSystemData() {
  // The cached object types, the old description and the registered data type structures are
  // dropped before anything is read. If the load then fails, the database holds a new and possibly
  // half-filled description, not the previous one, so a caller that catches the error must not go
  // on as if the old state were still there.
  FDatDictObjectTypes.clear();
  FMeasurementDescription = QuarloPtrCast<TGClass_MeasurementDescription>(
      CreateRuntimeClass(TGClass_MeasurementDescription::StaticClass()));
  MEASUREMENTS_RemoveDataTypeStructures();
  TGClass_MeasurementDescription& description = *FMeasurementDescription;
  try {
    TQXOBASDatabase& link = Link();
    const TGClass_TableStructures& structures = *DatabaseStructures();
    // One read per table, each with the columns of its structure in their order.
    struct TRead {
      // Descriptor is the short name, without SYS_. Order goes into the statement as plain SQL
      // text, so it must stay a constant from this method and not take a value from outside.
      QString Descriptor, Order;
      QStringList Columns;  // empty: every field of the structure
      TQXOTable Rows;
    };
    // The reads are held by pointer because add hands out raw pointers to them and the read
    // commands keep the address of their Rows. Held by value, they would move when the vector
    // grows, and those addresses would dangle.
    std::vector<std::unique_ptr<TRead>> reads;
    auto add = [&](const char* ADescriptor, const char* AOrder, QStringList AColumns) {
      auto r = std::make_unique<TRead>();
      r->Descriptor = QString::fromLatin1(ADescriptor);
      r->Order = QString::fromLatin1(AOrder);
      r->Columns = std::move(AColumns);
      reads.push_back(std::move(r));
      return reads.back().get();
    };
    TRead* invTypes = add("INVTYPES", "INV_TYPE", {"INV_TYPE", "INV_NAME", "INV_OPT"});
    TRead* invTabs = add("INVTABS", "INV_TYPE", {"INV_TYPE", "DAT_TYPE"});
    TRead* datTypes = add("DATTYPES", "DAT_TYPE", {"DAT_TYPE", "DAT_NAME", "DAT_OPT"});
    // TAB_DESC and GRP_CNT serve the sort order and are not read themselves. GRP_CNT is the
    // running number MEASUREMENTS_STFGRP writes, so the groups come back in the order in which
    // they were stored.
    TRead* groups = add("STFGRP", "DAT_TYPE,TAB_DESC,GRP_CNT", {"DAT_TYPE", "FIELD_GRP", "GRP_NAME", "GRP_OPT"});
    // No columns are named, so the whole structure is read: a parameter is rebuilt from its values
    // by position, not by name. The sort by FIELD_CNT inside FIELD_GRP brings the parameters of a
    // group in their stored sequence.
    TRead* params = add("MESSTRS", "FIELD_GRP,FIELD_CNT", {});
    TRead* relations = MEASUREMENTS_HasDATRELAT() ? add("DATRELAT", "DAT_TYPE,SORTID", kDATRELATColumns) : nullptr;

    TQXO_DF_ReadCommandSet2 set;
    for (const auto& r : reads) {
      // The SELECT list below is built from these same definitions, so column i of a row is the
      // field i of FieldDefs. Later calls of ColumnIndex on FieldDefs rely on that.
      r->Rows.FieldDefs = r->Columns.isEmpty() ? AllFields(structures, r->Descriptor)
                                               : FieldsOf(structures, r->Descriptor, r->Columns);
      QStringList names;
      for (int i = 0; i < r->Rows.FieldDefs.Count(); ++i) {
        CheckSQLIdentifier(r->Rows.FieldDefs.Items(i)->FldName);
        names << r->Rows.FieldDefs.Items(i)->FldName;
      }
      // An empty list means that the structure is unknown both to the database and to the system
      // definitions, or has none of the wanted columns. It ends here, before a SELECT without
      // columns is sent.
      if (names.isEmpty()) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {r->Descriptor});
      TQXO_DF_ReadCommand2* cmd = set.Add();
      cmd->SQLCmd = QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") +
                    link.QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_") + r->Descriptor) +
                    QStringLiteral(" ORDER BY ") + r->Order;
      cmd->RecIDField = -1;
      cmd->ReadColumns = -1;
      cmd->FTable = &r->Rows;
    }
    // All tables are fetched in this one call. What follows joins the rows in memory and needs no
    // further query for the types, groups and parameters.
    link.QXO_ReadCommandSet2(set);

    // Investigation types with their data types.
    {
      const TQXOTable& t = invTypes->Rows;
      const int cType = ColumnIndex(t.FieldDefs, QStringLiteral("INV_TYPE")), cName = ColumnIndex(t.FieldDefs, QStringLiteral("INV_NAME")),
                cOpt = ColumnIndex(t.FieldDefs, QStringLiteral("INV_OPT"));
      const TQXOTable& tabs = invTabs->Rows;
      const int tType = ColumnIndex(tabs.FieldDefs, QStringLiteral("INV_TYPE")),
                tDat = ColumnIndex(tabs.FieldDefs, QStringLiteral("DAT_TYPE"));
      for (int i = 0; i < t.RecordCount(); ++i) {
        const QString desc = Value(t, i, cType);
        TGClass_MeasurementInvType* inv = description.InvTypes()->AddInvType(desc, mprt_Unknown);
        inv->DisplayName_LocalizeStrings()->SetupNew(Value(t, i, cName));
        inv->SetOptions(OptionValue(Value(t, i, cOpt)));
        // The pairs are matched ignoring case. A pair whose investigation type has no row of its
        // own is passed over silently, whereas a pair with an empty data type counts as damaged
        // data and ends the load.
        for (int k = 0; k < tabs.RecordCount(); ++k) {
          if (!SameText(Value(tabs, k, tType), desc)) continue;
          const QString dat = Value(tabs, k, tDat);
          if (dat.isEmpty()) throw EQuarloError::CreateResFmt(kMsgInvalidReference, {desc}, EC_DataStructureError);
          inv->AddDataType(dat);
        }
      }
    }
    // Data types with their parameter groups and parameters.
    {
      const TQXOTable& t = datTypes->Rows;
      const int cType = ColumnIndex(t.FieldDefs, QStringLiteral("DAT_TYPE")), cName = ColumnIndex(t.FieldDefs, QStringLiteral("DAT_NAME")),
                cOpt = ColumnIndex(t.FieldDefs, QStringLiteral("DAT_OPT"));
      const TQXOTable& g = groups->Rows;
      const int gType = ColumnIndex(g.FieldDefs, QStringLiteral("DAT_TYPE")), gGroup = ColumnIndex(g.FieldDefs, QStringLiteral("FIELD_GRP")),
                gName = ColumnIndex(g.FieldDefs, QStringLiteral("GRP_NAME")), gOpt = ColumnIndex(g.FieldDefs, QStringLiteral("GRP_OPT"));
      const TQXOTable& p = params->Rows;
      const int pDesc = ColumnIndex(p.FieldDefs, QStringLiteral("TAB_DESC")), pGroup = ColumnIndex(p.FieldDefs, QStringLiteral("FIELD_GRP"));
      for (int i = 0; i < t.RecordCount(); ++i) {
        const QString desc = Value(t, i, cType);
        TGClass_MeasurementDataType* d = description.DataTypes()->AddDataType(desc);
        d->SetDescriptor(desc);
        const QString name = Value(t, i, cName);
        d->DisplayName_LocalizeStrings()->SetString(gstr_automatic, name);
        d->DisplayName_LocalizeStrings()->SetUIString(name);
        d->SetOptions(OptionValue(Value(t, i, cOpt)));
        // Parameters are reached through their group, so the groups must be known first. A
        // parameter row whose FIELD_GRP names none of the data type's groups is not loaded and
        // raises no error.
        for (int k = 0; k < g.RecordCount(); ++k) {
          if (!SameText(Value(g, k, gType), desc)) continue;
          const QString groupDesc = Value(g, k, gGroup);
          if (groupDesc.isEmpty()) throw EQuarloError::CreateResFmt(kMsgInvalidReference, {desc}, EC_DataStructureError);
          TGClass_MeasurementParameterGroup* group = d->MeasurementParameterGroups()->AddGroup(groupDesc);
          group->SetDescriptor(groupDesc);
          const QString groupName = Value(g, k, gName);
          group->DisplayName_LocalizeStrings()->SetString(gstr_automatic, groupName);
          group->DisplayName_LocalizeStrings()->SetUIString(groupName);
          group->SetMeasurementGroupOptions(OptionValue(Value(g, k, gOpt)));
          for (int r = 0; r < p.RecordCount(); ++r) {
            const QString tabDesc = Value(p, r, pDesc);
            // A parameter row carries its owner in the first three characters of TAB_DESC. Testing
            // the group alone would not do, as two data types may use the same group descriptor.
            if (!SameText(Value(p, r, pGroup), groupDesc) || !SameText(tabDesc.left(3), desc)) continue;
            QStringList values;
            // Positions 0 to 17 are taken, at most 18 values, in the order of the structure. The
            // writers of MESSTRS cap their field list at the same position, so the two sides must
            // be changed together.
            for (int c = 0; c < p.FieldDefs.Count() && c <= 17; ++c) values << Value(p, r, c);
            auto* f = AddItemOf<TGClass_FieldDef>(group->ParamDefs());
            SetFieldFromDFRecordValues(*f, values, true);
            bool ok = false;
            // For the descriptor "ROO00012" the five characters after the owner are "00012", which
            // gives the parameter number 12. Text that is not a number leaves the number at 0
            // instead of failing the load.
            const qint32 id = tabDesc.mid(3, 5).toInt(&ok);
            f->SetParam_ID(ok ? id : 0);
          }
        }
      }
    }
    // This check runs while the data types still stand side by side in the top list. The next step
    // moves some of them below groups of others, so the order of the two matters to code that
    // walks the top list.
    description.DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
    if (relations) MEASUREMENTS_ReadDataTypeRelations(relations->Rows);
    description.DESCRIPTION_AddSystemDataTypeParameters(ObjectTypeDefinitions());
    DICTIONARY_LoadDataTypesDictionaries(description);
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, kMsgLoadFailed, {}, EC_DataStructureError);
  }
}

void TGClass_Database::MEASUREMENTS_ReadDataTypeRelations(const TQXOTable& ARelations) {
  TGClass_MeasurementDataTypes* top = FMeasurementDescription->DataTypes();
  const TQXOTable& t = ARelations;
  // Empty or unreadable text counts as 0. For PARENTID that means the row is treated as the start
  // of a tree, since 0 is the mark of a row without parent.
  auto number = [&](int ARow, int AColumn) { return Value(t, ARow, AColumn).trimmed().toLongLong(); };
  // The search covers the top list alone. A data type that has been hung below a group is no
  // longer found, so a second row naming it is skipped and the first place it was given stays.
  auto findTop = [&](const QString& ADescriptor) -> TGClass_MeasurementDataType* {
    for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(top))
      if (SameText(d->Descriptor(), ADescriptor)) return d;
    return nullptr;
  };
  // The lambda below captures this variable by reference, so it must be set before expand is
  // called for a tree.
  TGClass_MeasurementDataType* root = nullptr;
  // AKey stays the root's descriptor at all depths, because the rows of a whole tree are stored
  // under the root's DAT_TYPE. One of AType and AGroup is set: below a type come groups (kind 2),
  // below a group come types (kind 3). As each kind 3 step takes a type out of the top list, the
  // recursion ends even if relation numbers form a circle.
  std::function<void(TGClass_MeasurementDataType*, TGClass_MeasurementDataTypeGroup*, const QString&, qint64)> expand =
      [&](TGClass_MeasurementDataType* AType, TGClass_MeasurementDataTypeGroup* AGroup, const QString& AKey,
          qint64 ARelationID) {
        // An example for the root AAA: row 1 has parent 0, row 2 has parent 1, kind 2 and the name
        // G, row 3 has parent 2, kind 3 and the name BBB. The call for 1 adds the group G to AAA,
        // the call for 2 moves BBB into G, and the call for 3 looks for groups of BBB.
        for (int i = 0; i < t.RecordCount(); ++i) {
          if (!SameText(Value(t, i, RelDatType), AKey) || number(i, RelParent) != ARelationID) continue;
          const qint64 kind = number(i, RelType);
          if (kind == 2 && AType) {
            TGClass_MeasurementDataTypeGroup* g = AType->MeasurementDataTypeGroups()->AddGroup(Value(t, i, RelName));
            g->SetName(Value(t, i, RelName));
            g->SetGUID(Value(t, i, RelGUID));
            expand(nullptr, g, AKey, number(i, RelID));
          } else if (kind == 3 && AGroup) {
            TGClass_MeasurementDataType* sub = findTop(Value(t, i, RelName));
            // A row naming the root itself would hang the root below its own group.
            if (!sub || sub == root) continue;
            // The type is moved, not copied, so it keeps the options, groups and parameters loaded
            // before. This is why the relations are read after the data types are complete.
            AGroup->MeasurementDataTypes()->MoveCollectionItemFrom(top, sub);
            expand(sub, nullptr, AKey, number(i, RelID));
          }
        }
      };
  for (int i = 0; i < t.RecordCount(); ++i) {
    if (number(i, RelParent) != 0) continue;
    // A type already hung below an earlier root is not found here, so its own rows with parent 0
    // start no tree. The sequence of the rows, by DAT_TYPE and SORTID, therefore has a say in the
    // result.
    root = findTop(Value(t, i, RelDatType));
    if (root) expand(root, nullptr, root->Descriptor(), number(i, RelID));
  }
}

// --- writing the system tables ----------------------------------------------------------

void TGClass_Database::MEASUREMENTS_INVTYPESTABS(TExeCmdAction CmdAction, const QString& DataTypeDescriptor) {
  // The action steers both tables. An insert adds the types not stored yet and the pairs of one
  // data type, or all pairs when DataTypeDescriptor is empty. An update writes all types and
  // replaces all pairs. A delete leaves the types that are still described alone and removes the
  // pairs of the given data type.
  TGClass_MeasurementInvTypes* invTypes = FMeasurementDescription->InvTypes();
  invTypes->CheckRelations();
  const TGClass_TableStructures& structures = *DatabaseStructures();
  if (!structures.HasTable(QStringLiteral("INVTYPES")) || !structures.HasTable(QStringLiteral("INVTABS"))) return;
  TQXOBASDatabase& link = Link();
  TStringList stored;
  link.ReadFieldValues(kINVTYPES, QStringLiteral("INV_TYPE"), QString(), stored);
  // The list starts with all stored descriptors, and each one found in the description is taken
  // out. What remains after the loop is stored but no longer described.
  QStringList left;
  for (int i = 0; i < stored.Count(); ++i) left << stored[i];

  TQXO_DF_ExecuteCommandSet set;
  const TQXO_DF_TabDef typeFields =
      FieldsOf(structures, QStringLiteral("INVTYPES"), {"INV_TYPE", "INV_NAME", "INV_OPT"});
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(invTypes)) {
    bool known = false;
    for (int k = 0; k < left.size(); ++k)
      if (SameText(left[k], t->Descriptor())) {
        left.removeAt(k);
        known = true;
        break;
      }
    // A delete writes no type rows at all, and an insert passes over those already stored. An
    // update goes on with both kinds: a known type is updated, an unknown one inserted. The test
    // comes after the search on purpose, since the search must also shorten the list of leftovers.
    if (CmdAction == tecmd_delete || (CmdAction != tecmd_update && known)) continue;
    TQXO_DF_DataRecord r;
    SetColumn(typeFields, r, QStringLiteral("INV_TYPE"), t->Descriptor());
    SetColumn(typeFields, r, QStringLiteral("INV_NAME"), t->DisplayNameCLDefault());
    SetColumn(typeFields, r, QStringLiteral("INV_OPT"), OptionText(t->Options()));
    link.IDCMD_RecordActionCommand(known ? tecmd_update : tecmd_insert, &r, set, kINVTYPES, QStringLiteral("INV_TYPE"),
                                   typeFields, -1, false);
  }
  // Stored investigation types the description no longer has go in every mode.
  for (const QString& gone : left) AddBoundDelete(link, set, kINVTYPES, QStringLiteral("INV_TYPE"), gone, false);

  const TQXO_DF_TabDef tabFields = FieldsOf(structures, QStringLiteral("INVTABS"), {"INV_TYPE", "DAT_TYPE"});
  auto insertPairs = [&](bool AOnlyOne) {
    // The rows are gathered in a command outside the set, so that an insert without rows is not
    // queued. Once there is a row, the real insert is added and takes the rows over.
    TQXO_DF_ExecuteCommand cmd;
    for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(invTypes))
      for (const QString& dat : t->DataTypeList()) {
        // This comparison is exact, unlike the others here that ignore case, so the caller must
        // pass the descriptor as the investigation type's list spells it.
        if (AOnlyOne && dat != DataTypeDescriptor) continue;
        TQXO_DF_DataRecord* r = cmd.AppendRecord();
        SetColumn(tabFields, *r, QStringLiteral("INV_TYPE"), t->Descriptor());
        SetColumn(tabFields, *r, QStringLiteral("DAT_TYPE"), dat);
      }
    if (cmd.DataRecords.empty()) return;
    TQXO_DF_ExecuteCommand* insert = AddInsert(link, set, kINVTABS, tabFields);
    insert->DataRecords = std::move(cmd.DataRecords);
  };
  switch (CmdAction) {
    case tecmd_insert: insertPairs(!DataTypeDescriptor.isEmpty()); break;
    case tecmd_update:
      // The table is emptied as a whole, not per data type, because the inserts that follow write
      // the pairs of all investigation types. The delete has to stand before them in the set.
      set.Add()->SQLCmd = QStringLiteral("DELETE FROM ") + link.QXO_GetSchemaTabName(kINVTABS);
      insertPairs(false);
      break;
    case tecmd_delete:
      AddBoundDelete(link, set, kINVTABS, QStringLiteral("DAT_TYPE"), DataTypeDescriptor, false);
      break;
    default: break;
  }
  if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
}

void TGClass_Database::MEASUREMENTS_DATTYPES(TExeCmdAction CmdAction, const TGClass_MeasurementDataType& DataType) {
  TQXOBASDatabase& link = Link();
  // The delete needs no field list and so does not ask whether the structure is registered.
  // Inserts and updates do need one, and without it they return and write nothing.
  if (CmdAction == tecmd_delete) {
    TQXO_DF_ExecuteCommandSet set;
    AddBoundDelete(link, set, kDATTYPES, QStringLiteral("DAT_TYPE"), DataType.Descriptor(), false);
    link.QXO_ExecuteCommandSet(set);
    return;
  }
  const TGClass_TableStructures& structures = *DatabaseStructures();
  if (!structures.HasTable(QStringLiteral("DATTYPES"))) return;
  const TQXO_DF_TabDef fields = FieldsOf(structures, QStringLiteral("DATTYPES"), {"DAT_TYPE", "DAT_NAME", "DAT_OPT"});
  TQXO_DF_DataRecord r;
  SetColumn(fields, r, QStringLiteral("DAT_TYPE"), DataType.Descriptor());
  SetColumn(fields, r, QStringLiteral("DAT_NAME"), DataType.GetDisplayNameCLDefault());
  SetColumn(fields, r, QStringLiteral("DAT_OPT"), OptionText(DataType.Options()));
  link.IDCMD_RecordActionExecute(CmdAction, &r, kDATTYPES, QStringLiteral("DAT_TYPE"), fields, -1, false);
}

void TGClass_Database::MEASUREMENTS_STFGRP(TExeCmdAction CmdAction, const TGClass_MeasurementDataType& DataType) {
  TQXOBASDatabase& link = Link();
  TQXO_DF_ExecuteCommandSet set;
  // An update is a delete of the type's group rows followed by an insert of the present ones, so
  // removed groups disappear and a new order takes hold. For a type without groups the delete is
  // all that remains of an update.
  if (CmdAction == tecmd_update || CmdAction == tecmd_delete)
    AddBoundDelete(link, set, kSTFGRP, QStringLiteral("DAT_TYPE"), DataType.Descriptor(), false);
  const TGClass_MeasurementParameterGroups* groups = DataType.MeasurementParameterGroups();
  if ((CmdAction == tecmd_insert || CmdAction == tecmd_update) && groups && groups->Count() > 0 &&
      DatabaseStructures()->HasTable(QStringLiteral("STFGRP"))) {
    const TQXO_DF_TabDef fields =
        FieldsOf(*DatabaseStructures(), QStringLiteral("STFGRP"),
                 {"DAT_TYPE", "FIELD_GRP", "GRP_NAME", "GRP_CNT", "GRP_OPT", "TAB_DESC"});
    TQXO_DF_ExecuteCommand* insert = AddInsert(link, set, kSTFGRP, fields);
    for (int i = 0; i < groups->Count(); ++i) {
      const TGClass_MeasurementParameterGroup* g = groups->Group(i);
      TQXO_DF_DataRecord* r = insert->AppendRecord();
      SetColumn(fields, *r, QStringLiteral("DAT_TYPE"), DataType.Descriptor());
      SetColumn(fields, *r, QStringLiteral("FIELD_GRP"), g->Descriptor());
      SetColumn(fields, *r, QStringLiteral("GRP_NAME"), g->DisplayNameCLDefault());
      // The number is the group's place counted from 1, so three groups get 1, 2 and 3. The load
      // sorts by it, which is how the order of the groups survives.
      SetColumn(fields, *r, QStringLiteral("GRP_CNT"), QString::number(i + 1));
      SetColumn(fields, *r, QStringLiteral("GRP_OPT"), OptionText(g->MeasurementGroupOptions()));
      // The large data model too names its first table here.
      SetColumn(fields, *r, QStringLiteral("TAB_DESC"), DataType.Descriptor() + QStringLiteral("TAB01"));
    }
  }
  if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
}

void TGClass_Database::MEASUREMENTS_MESSTRS(TExeCmdAction CmdAction, TGClass_MeasurementDataType& DataType) {
  // A parameter row's TAB_DESC is the data type's descriptor of three characters and the
  // parameter's number of five, and a data type owns the rows that begin with its descriptor.
  // A descriptor of another length (a damaged row of the data types' table) would own the rows
  // of others ("RO" those of "ROO"): it is refused before anything is written or deleted.
  if (!TGClass_MeasurementDataType::IsTableNameDescriptor(DataType.Descriptor()))
    throw EQuarloError::CreateResFmt(QX_InvalidSQLName, {DataType.Descriptor()}, EC_QXO_Error);
  TQXOBASDatabase& link = Link();
  const bool inserts = CmdAction == tecmd_insert || CmdAction == tecmd_update;
  // The parameters go into a temporary list, and all their names are checked before a single
  // command is queued. A refused name thus ends the call with the stored rows untouched.
  auto params = TGClass_FieldDefs::CreateRoot();
  if (inserts) {
    DataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*params, dtfltp_ParametersOnly);
    for (int i = 0; i < params->Count(); ++i) MEASUREMENTS_CheckColumnName(params->Field(i)->Field_Name());
  }
  TQXO_DF_ExecuteCommandSet set;
  // The descriptor is escaped and a live wildcard follows: for ROO the pattern is "ROO%", which
  // covers "ROO00001" and all other parameters of the type. The length check at the top is what
  // keeps this prefix from reaching into another type's rows.
  if (CmdAction == tecmd_update || CmdAction == tecmd_delete)
    AddBoundDelete(link, set, kMESSTRS, QStringLiteral("TAB_DESC"), LikeLiteral(DataType.Descriptor()) + u'%', true);
  bool inserted = false;
  if (inserts && params->Count() > 0 && DatabaseStructures()->HasTable(QStringLiteral("MESSTRS"))) {
    // The first 18 columns are kept in their order, matching the values by position. The order of
    // the structure is used and not a list of names, just as in the load.
    TQXO_DF_TabDef all = AllFields(*DatabaseStructures(), QStringLiteral("MESSTRS")), fields;
    for (int i = 0; i < all.Count() && i <= 17; ++i) fields.Add(*all.Items(i));
    QList<QStringList> rows;
    for (int i = 0; i < params->Count(); ++i) rows << FieldDFRecordValues(*params->Field(i), DataType.Descriptor());
    AppendStructureRows(*AddInsert(link, set, kMESSTRS, fields), rows);
    inserted = true;
  }
  if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
  // The version is looked at after the rows are stored, so a failed write does not touch it. A
  // delete, or an insert without parameters, skips this step.
  if (inserted) MEASUREMENTS_CheckTimeStampVersion(DataType);
}

void TGClass_Database::MEASUREMENTS_MESSTRS_FIELDUPDATE(TGClass_MeasurementDataType& ADataType,
                                                        TGClass_FieldDef* AOldFieldDef,
                                                        const TGClass_FieldDef& ANewFieldDef) {
  if (!DatabaseStructures()->HasTable(QStringLiteral("MESSTRS"))) return;
  TQXOBASDatabase& link = Link();
  try {
    MEASUREMENTS_CheckColumnName(ANewFieldDef.Field_Name());
    TQXO_DF_TabDef all = AllFields(*DatabaseStructures(), QStringLiteral("MESSTRS")), fields;
    for (int i = 0; i < all.Count() && i <= 17; ++i) fields.Add(*all.Items(i));
    TQXO_DF_ExecuteCommandSet set;
    // This command is not executed. It serves to run the values through AppendStructureRows, so
    // that the option word gets its signed form, and its single record then feeds the real update.
    TQXO_DF_ExecuteCommand row;
    row.TabDef = fields;
    AppendStructureRows(row, {FieldDFRecordValues(ANewFieldDef, ADataType.Descriptor())});
    TQXO_DF_ExecuteCommand* cmd = link.IDCMD_RecordActionCommand(tecmd_update, row.DataRecords.front().get(), set,
                                                                 kMESSTRS, QStringLiteral("TAB_DESC"), fields, -1, false);
    if (cmd) {
      // The row of this parameter: its descriptor and its field name, both bound.
      const int name = ColumnIndex(fields, QStringLiteral("FIELD_NAME"));
      if (cmd->SQLCmd.endsWith(QStringLiteral("\r\n"))) cmd->SQLCmd.chop(2);
      cmd->SQLCmd += QStringLiteral(" AND FIELD_NAME = :P") + QString::number(name);
      link.QXO_ExecuteCommandSet(set);
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, kMsgFieldUpdateFailed, {ANewFieldDef.Field_Name(), kMESSTRS}, EC_QXO_Error);
  }
  // The definition in memory follows once the database has taken the change. After an error the
  // exception leaves the method earlier, and the old definition keeps its values in step with the
  // stored row.
  if (AOldFieldDef) AOldFieldDef->AssignClass(const_cast<TGClass_FieldDef*>(&ANewFieldDef));
  MEASUREMENTS_CheckTimeStampVersion(ADataType);
}

void TGClass_Database::MEASUREMENTS_MESSTRS_FIELDUPDATE(TGClass_MeasurementDataType& ADataType,
                                                        const TGClass_FieldDef& AFieldDef) {
  MEASUREMENTS_MESSTRS_FIELDUPDATE(ADataType, nullptr, AFieldDef);
}

void TGClass_Database::MEASUREMENTS_DATRELAT(TExeCmdAction CmdAction, TGClass_MeasurementDataType& DataType) {
  TQXOBASDatabase& link = Link();
  TQXO_DF_ExecuteCommandSet set;
  if (CmdAction == tecmd_update || CmdAction == tecmd_delete)
    AddBoundDelete(link, set, kDATRELAT, QStringLiteral("DAT_TYPE"), DataType.Descriptor(), false);
  if ((CmdAction == tecmd_insert || CmdAction == tecmd_update) &&
      DatabaseStructures()->HasTable(QStringLiteral("DATRELAT"))) {
    const TQXO_DF_TabDef fields = FieldsOf(*DatabaseStructures(), QStringLiteral("DATRELAT"), kDATRELATColumns);
    // FieldsOf leaves out columns the table lacks, while the relation rows are filled by position.
    // With one column missing the later values would land in the wrong fields, so the write is
    // refused unless all the listed columns are there.
    if (fields.Count() != kDATRELATColumns.size())
      throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QStringLiteral("DATRELAT")}, EC_DataStructureError);
    TQXO_DF_ExecuteCommand rows;
    // The number is fetched now, while the delete queued above has not run yet, so the type's old
    // rows are still in the table at this moment. The rows are built in a separate command, and a
    // type without relations queues no insert.
    DataType.COMPLEX_BuildRelations(rows, link.GetFreeID(kDATRELAT, QStringLiteral("RELATIONID")));
    if (!rows.DataRecords.empty()) AddInsert(link, set, kDATRELAT, fields)->DataRecords = std::move(rows.DataRecords);
  }
  if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
}

void TGClass_Database::OBJECTTYPE_LOCSTRS(TExeCmdAction ACmdAction, const TGClass_TableStructure& ATableStructure) {
  TQXOBASDatabase& link = Link();
  const QString desc = ATableStructure.StructureDescriptor();
  auto fields = TGClass_FieldDefs::CreateRoot();
  // The project field is added to a copy of the fields, so the structure passed in stays
  // unchanged. The copy is what the name check and the rows below work on.
  fields->AppendFields(*ATableStructure.FieldDefs());
  fields->AddFieldPrjID();
  fields->SetIsNegativeAllowedFlag(false);
  const bool inserts = (ACmdAction == tecmd_insert || ACmdAction == tecmd_update) && fields->Count() > 0 &&
                       DatabaseStructures()->HasTable(QStringLiteral("LOCSTRS"));
  if (inserts)
    for (int i = 0; i < fields->Count(); ++i) MEASUREMENTS_CheckColumnName(fields->Field(i)->Field_Name());
  TQXO_DF_ExecuteCommandSet set;
  // Unlike the parameter rows, no wildcard follows the descriptor: all field rows of a table carry
  // the same TAB_DESC. Without the escaping, an underscore in it would also match other tables'
  // rows.
  if (ACmdAction == tecmd_update || ACmdAction == tecmd_delete)
    AddBoundDelete(link, set, kLOCSTRS, QStringLiteral("TAB_DESC"), LikeLiteral(desc), true);
  if (inserts) {
    QList<QStringList> rows;
    for (int i = 0; i < fields->Count(); ++i) rows << FieldDFRecordLocStrsValues(*fields->Field(i), desc);
    AppendStructureRows(*AddInsert(link, set, kLOCSTRS,
                                   FieldsOf(*DatabaseStructures(), QStringLiteral("LOCSTRS"), kStructureColumns)),
                        rows);
  }
  if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
}

// --- the sample-registry extension ------------------------------------------------------

bool TGClass_Database::MEASUREMENTS_MESREGHasTimeStamp() const {
  const TGClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("MESREG"));
  // An unregistered registry, a missing SMPDATE and a field of some other type all give false. The
  // answer comes from the registered structure, not from the database, so it is as fresh as the
  // last structure check.
  const TGClass_FieldDef* f = s ? s->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE")) : nullptr;
  return f && (f->PhysicalDataType == ftDateTime || f->PhysicalDataType == ftTimeStamp);
}

bool TGClass_Database::MEASUREMENTS_DataBaseNeedMESREGExtension(const TGClass_MeasurementDataType& DataType) const {
  if (!DataType.INFO_NeedMESREGExtension()) return false;
  // The value -1 stands for a column the registry does not have. These conditions mirror the steps
  // of MEASUREMENTS_DataTypeCheckMESREGExtension, so a condition added to one method belongs in
  // the other too.
  return !(FMESREGField_PARSMPID != -1 && FMESREGField_QUARLOGUID != -1 && MEASUREMENTS_MESREGHasTimeStamp() &&
           FDatabaseStructures->HasTable(QStringLiteral("DATRELAT")));
}

void TGClass_Database::MEASUREMENTS_DataTypeCheckMESREGExtension(const TGClass_MeasurementDataType& DataType) {
  if (!DataType.INFO_NeedMESREGExtension()) return;
  TQXOBASDatabase& link = Link();
  const bool timeStamp = MEASUREMENTS_MESREGHasTimeStamp();
  // The field definitions come from the MESREGEXT system structure, and each part is altered just
  // where it is absent. The schema changes are sent one by one and not as a command set, so an
  // error in a later step does not by itself undo the earlier ones.
  if (FMESREGField_PARSMPID == -1 || FMESREGField_QUARLOGUID == -1 || !timeStamp) {
    const TGClass_TableStructure* ext = SharedSystemStructures().GetSystemStructure(QStringLiteral("MESREGEXT"));
    if (!ext) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QStringLiteral("MESREGEXT")});
    TQXO_DF_TabDef extFields;
    ext->FieldDefs()->AssignToDFTabDef(extFields);
    if (FMESREGField_PARSMPID == -1) link.AlterTableAddField(kMESREG, extFields, QStringLiteral("PARSMPID"));
    if (FMESREGField_QUARLOGUID == -1) {
      link.AlterTableAddField(kMESREG, extFields, QStringLiteral("QUARLOGUID"));
      // The index is created along with the column, so a registry that already has QUARLOGUID gets
      // none here. Its name becomes QUARLO_MES_MESREG_I8, and both names are checked because they
      // go into the statement as text.
      const QString index = kMESREG + QStringLiteral("_I8");
      CheckSQLIdentifier(index);
      CheckQualifiedSQLName(link.QXO_GetSchemaTabName(kMESREG));
      // Run as plain text: a prepared statement cannot carry DDL on every server.
      link.QXO_FDC_ExecuteScalar(Format(QStringLiteral("CREATE INDEX %s ON %s (%s)"),
                                        {index, link.QXO_GetSchemaTabName(kMESREG), QStringLiteral("QUARLOGUID")}));
    }
    if (!timeStamp) {
      const TGClass_TableStructure* reg = SharedSystemStructures().GetSystemStructure(QStringLiteral("MESREG"));
      if (!reg) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QStringLiteral("MESREG")});
      // The system structure is shared, so the change of SMPDATE to a time stamp is made on a
      // copy. Changed in place, it would alter the definition for all other users of the shared
      // structures.
      auto copy = TGClass_TableStructure::CreateRoot();
      copy->AssignClass(const_cast<TGClass_TableStructure*>(reg));
      TGClass_FieldDef* date = copy->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE"));
      if (!date) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {QStringLiteral("MESREG")});
      MES_SMPDateToTimeStamp(*date);
      TQXO_DF_TabDef all;
      copy->FieldDefs()->AssignToDFTabDef(all);
      link.AlterTableModifyField(kMESREG, *all.FindField(QStringLiteral("SMPDATE")));
    }
    // The registered structure still describes the old columns. It is dropped, the check registers
    // the altered table, and then the field indexes are read again. Done in another order, the
    // indexes and the time stamp test would still report the old state.
    FDatabaseStructures->DeleteTableStructure(QStringLiteral("MESREG"));
    STRUCTURE_CheckSystemTable(QStringLiteral("MES_"), QStringLiteral("MESREG"), tddl_Check,
                               ctopt(ctopt_ExpandStructure) | ctopt(ctopt_AllowAlternateOrder), QString());
    MEASUREMENTS_ReadMESREGFieldIndexes();
  }
  if (!FDatabaseStructures->HasTable(QStringLiteral("DATRELAT")))
    STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("DATRELAT"), tddl_CheckOrCreate, 0, QString());
  // This line is reached for any data type that needs the extension, even when nothing had to be
  // altered above.
  SYSINFO_WriteDBVersion(2);
}

void TGClass_Database::MEASUREMENTS_CheckTimeStampVersion(TGClass_MeasurementDataType& DataType) {
  if (DataType.INFO_UseTimeStamp() || DataType.INFO_HasTimeStampParameter()) SYSINFO_WriteDBVersion(4);
}

// --- the data type's own tables ---------------------------------------------------------

void TGClass_Database::MEASUREMENTS_CheckDataTypeStructures(const TGClass_MeasurementDataType& DataType) {
  // One entry describes one table of the data type: its name, which field set it gets, how
  // strictly it is compared, and the columns of its index, where empty text means none.
  struct TTable {
    QString Name;
    TDataTypeTableType Kind;
    TCheckTableOptions Options;
    QString Index;
  };
  const TCheckTableOptions expand = ctopt(ctopt_ExpandStructure) | ctopt(ctopt_AllowAlternateOrder);
  // The names check the descriptor (30041 for one that cannot stand in a table name).
  const std::vector<TTable> tables =
      DataType.Option_SDM()
          ? std::vector<TTable>{{DataType.INFO_TableTab01(), dttt_tab01, ctopt(ctopt_AllowAlternateOrder),
                                 QStringLiteral("INVID,SMPDATE")},
                                {DataType.INFO_TableTab02(), dttt_val, expand, QString()}}
          : std::vector<TTable>{{DataType.INFO_TableTabVal(), dttt_val, expand, QString()},
                                {DataType.INFO_TableTabTxt(), dttt_txt, expand, QString()},
                                {DataType.INFO_TableTabDat(), dttt_dat, expand, QString()}};
  TGClass_TableStructures& structures = *DatabaseStructures();
  // Tables checked before are not checked again, so repeated calls are cheap. A single unchecked
  // table is enough to run the check for all tables of the type.
  if (std::all_of(tables.begin(), tables.end(), [&](const TTable& t) { return structures.StructureChecked(t.Name); }))
    return;
  TQXOBASDatabase& link = Link();
  for (const TTable& t : tables) {
    auto s = TGClass_TableStructure::CreateRoot();
    s->Description()->SetTab_Desc(t.Name);
    s->Description()->SetTab_Type(kDataTypeTableType);
    DataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(t.Kind, *s->FieldDefs());
    // Every column must be one this server takes, before any DDL runs.
    for (int i = 0; i < s->FieldDefs()->Count(); ++i) MEASUREMENTS_CheckColumnName(s->FieldDefs()->Field(i)->Field_Name());
    // The check is a lambda because it may run twice. It reads the field list anew on each call,
    // so the second run sees the list without the comment column.
    auto check = [&](const QString& AIndex) {
      TQXO_DF_TabDef def;
      s->FieldDefs()->AssignToDFTabDef(def);
      link.CheckDatabaseTablePrefix(QStringLiteral("MES_") + t.Name, tddl_CheckOrCreate, def, t.Options, AIndex);
      structures.AddDatabaseStructure(*s, def, false);
    };
    try {
      check(t.Index);
    } catch (const std::exception&) {
      // An older table may lack the comment column: once more without it.
      if (!s->FieldDefs()->HasField(QStringLiteral("MESCOMMENT"))) throw;
      s->FieldDefs()->RemoveField(QStringLiteral("MESCOMMENT"));
      check(QString());
    }
  }
  // The flags are set in a loop of their own, after all tables have passed. If a table fails, none
  // is flagged by this call, and the next call takes the full check again.
  for (const TTable& t : tables)
    if (!structures.SetStructureFlag(t.Name))
      throw EQuarloError(0, QStringLiteral("IDBMES1"), EC_Unknown, -1);
}

void TGClass_Database::MEASUREMENTS_SystemMeasurementDescriptionChanged() {
  // This repeats the load's step for the system parameters on the description at hand. The system
  // tables are not read again, so changes made in memory stay.
  FMeasurementDescription->DESCRIPTION_AddSystemDataTypeParameters(ObjectTypeDefinitions());
}

void TGClass_Database::MEASUREMENTS_GetInvTypes(const QString& ObjectTypeDesc,
                                                TGClass_MESEditInvTypes& MESEditInvTypes) {
  TStringList list;
  ObjectTypeDefinitions()->GetObjectTypeInvTypes(ObjectTypeDesc, list);
  QStringList sorted;
  // Duplicates are dropped before the sort, so an investigation type listed twice is offered once.
  // The order offered follows the descriptors, not the display names.
  for (int i = 0; i < list.Count(); ++i)
    if (!sorted.contains(list[i])) sorted << list[i];
  std::sort(sorted.begin(), sorted.end());
  const TGClass_MeasurementInvTypes* invTypes = FMeasurementDescription->InvTypes();
  for (const QString& desc : sorted) {
    const QString name = invTypes->GetInvTypeName(desc);
    // An empty name means that the description does not know the type, so a leftover reference of
    // the object type is skipped.
    if (name.isEmpty()) continue;
    const TMesPointRegType kind = invTypes->GetRegType(desc);
    // The plain entry is added before the sample table is looked at. Wherever one of the later
    // steps finds nothing, the type is still offered in this form.
    MESEditInvTypes.AddEntry(desc, name, kind);
    if (kind != mprt_PrbReg) continue;
    // Samples are also offered per code type of the sample table's first primary sign field.
    const TGClass_TableStructure* samples =
        ObjectTypeDefinitions()->FindObjectTypeDataStructure(ObjectTypeDesc, 9, false, -1);
    if (!samples) continue;
    const int sign = samples->FieldDefs()->GetFirstPrimarySignField();
    const TGClass_FieldDef* field = sign >= 0 ? samples->FieldDefs()->Field(sign) : nullptr;
    if (!field || field->Field_Dic().isEmpty()) continue;
    // A dictionary that cannot be loaded must not spoil the whole list, so the call is asked to
    // ignore the exception and a null result just ends the work for this type.
    TGClass_Dictionary* dictionary = DICTIONARY_LoadDictionary(field->Field_Dic(), dilopt_IgnoreException);
    if (!dictionary) continue;
    // Numbers without a name are not offered. If the dictionary names the code types 1 and 3, the
    // investigation type appears three times: the plain entry, one for type 1 and one for type 3.
    for (quint32 type = 1; type <= 20; ++type) {
      const QString typeName = dictionary->TYPES_GetCodeTypeName(type);
      if (!typeName.isEmpty()) MESEditInvTypes.AddEntry(desc, name, kind, typeName, qint32(type));
    }
  }
}
