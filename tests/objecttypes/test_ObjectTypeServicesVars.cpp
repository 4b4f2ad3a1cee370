// Object type variables and table fields read through the object type definitions: the SQL
// order of a table and its checks, the grid columns, the data pool of a variable, fields by
// table and name.
#include "ObjectTypeServicesTestSupport.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

// Shared ground for these tests: type T with the one core table LAY, whose field positions are
// LOCID 0, RECID 1, TOP 2, BOTTOM 3, SOIL 4. Several expected indexes below are these positions,
// so moving a field here changes them.
class ServiceVars : public ObjectTypeServices {
 protected:
  // The inherited set-up goes first, since the calls after it already work on the definitions.
  void SetUp() override {
    ObjectTypeServices::SetUp();
    Table(QStringLiteral("LAY"), 2, {"LOCID", "RECID", "TOP", "BOTTOM", "SOIL"});
    Type(QStringLiteral("T"), {"LAY"});
    // Looked up after Type, because T has to exist before its variables can be found.
    Vars = Defs->FindObjectTypeVars(QStringLiteral("T"));
  }
  // A plain pointer into the definitions. What a test adds through it is seen by the next query on
  // Defs, with no further step.
  TGClass_ObjectTypeVars* Vars = nullptr;
};

// O1 and O3 both belong to LAY, as table names match without regard to case, and the one added
// last decides. O2 lies between them but names another table, so it neither wins nor is checked.
TEST_F(ServiceVars, TheLaterOrderOfATableWins) {
  Vars->AddVar(QStringLiteral("O1"), 27, QStringLiteral("TOP"), QStringLiteral("LAY"));
  Vars->AddVar(QStringLiteral("O2"), 27, QStringLiteral("OTHER"), QStringLiteral("OTHERTAB"));
  Vars->AddVar(QStringLiteral("O3"), 27, QStringLiteral("bottom desc"), QStringLiteral("lay"));
  EXPECT_EQ(Defs->GetObjectTypeVarsSQLOrder(QStringLiteral("T"), QStringLiteral("LAY")), QStringLiteral("BOTTOM DESC"));
  // A table without an order and an unknown type both give an empty string rather than an error,
  // unlike a bad order.
  EXPECT_EQ(Defs->GetObjectTypeVarsSQLOrder(QStringLiteral("T"), QStringLiteral("NONE")), QString());
  EXPECT_EQ(Defs->GetObjectTypeVarsSQLOrder(QStringLiteral("unknown"), QStringLiteral("LAY")), QString());
}

TEST_F(ServiceVars, AnOrderIsAListOfKnownFieldsWithTheirDirections) {
  const struct {
    const char* value;
    const char* result;  // nullptr: refused with 30395
  } cases[] = {
      {"TOP", "TOP"},
      {"top asc, Bottom DESC", "TOP ASC, BOTTOM DESC"},
      {"  SOIL  ", "SOIL"},
      {"", ""},
      {"TOP; DELETE FROM LOC_LAY", nullptr},
      {"TOP DESC, (SELECT 1)", nullptr},
      {"MISSING", nullptr},
      {"TOP UP", nullptr},
      {"TOP ASC DESC", nullptr},
      {"TOP,,BOTTOM", nullptr},
      {"LAY.TOP", nullptr},
      {"TOP--", nullptr},
  };
  // One variable serves the whole loop and just changes its value, so no order of an earlier case
  // is left behind to be picked up.
  TGClass_ObjectTypeVar* v = Vars->AddVar(QStringLiteral("O"), 27, QString(), QStringLiteral("LAY"));
  for (const auto& c : cases) {
    v->SetObjectTypeVarValue(QLatin1String(c.value));
    // The test is for a null pointer, not for an empty text: the case with the value "" expects an
    // empty order back and belongs in this branch.
    if (c.result) {
      // Accepted orders come back normalised: "top asc, Bottom DESC" becomes "TOP ASC, BOTTOM
      // DESC", outer blanks go, and a field without a direction does not get one added.
      EXPECT_EQ(Defs->GetObjectTypeVarsSQLOrder(QStringLiteral("T"), QStringLiteral("LAY")), QLatin1String(c.result))
          << c.value;
    } else {
      // Compares the error code itself, so a failure for some other reason does not count as a
      // refusal.
      EXPECT_EQ(ErrorOf([&] { Defs->GetObjectTypeVarsSQLOrder(QStringLiteral("T"), QStringLiteral("LAY")); }),
                QX_ObjectTypeBadSQLOrder)
          << c.value;
    }
  }
  // TOP is a field of LAY, yet the order is refused here: fields are checked against the table
  // that is asked for.
  Vars->AddVar(QStringLiteral("O2"), 27, QStringLiteral("TOP"), QStringLiteral("NOTABLE"));
  EXPECT_EQ(ErrorOf([&] { Defs->GetObjectTypeVarsSQLOrder(QStringLiteral("T"), QStringLiteral("NOTABLE")); }),
            QX_ObjectTypeBadSQLOrder)
      << "an order of a table without a structure names no known field";
}

TEST_F(ServiceVars, GridColumnsFromTheVariableOrByTheTableType) {
  TGClass_TableStructure* lay = Defs->FindDefinitionsCoreStructure(QStringLiteral("LAY"));
  // The entry 99 is no index of LAY, so it shows whether the call touched the list. Defaults go
  // into an empty list only.
  auto ids = TGClass_IDList::CreateRoot();
  ids->AddID(99);
  Defs->PrepareGridFldIndexes(QStringLiteral("T"), *lay, *ids);
  EXPECT_EQ(ids->GetSeparatedIDs(u','), QStringLiteral("99")) << "a filled list without a grid variable stays";
  auto fresh = TGClass_IDList::CreateRoot();
  Defs->PrepareGridFldIndexes(QStringLiteral("T"), *lay, *fresh);
  EXPECT_EQ(fresh->GetSeparatedIDs(u','), QStringLiteral("2,3,4")) << "default of a layer table: from index 2";
  // With a grid variable even a filled list is replaced: 99 is gone afterwards. The value mixes in
  // a non-number and a 7 that lies beyond the five fields, and neither reaches the result.
  Vars->AddVar(QStringLiteral("G"), 16, QStringLiteral("1,2,3,x,7"), QStringLiteral("lay"));
  Defs->PrepareGridFldIndexes(QStringLiteral("T"), *lay, *ids);
  EXPECT_EQ(ids->GetSeparatedIDs(u','), QStringLiteral("2"));
  // A sample table of 6 fields without a grid variable: from index 3, without QUARLOGUID.
  TGClass_TableStructure* prb = Table(QStringLiteral("PRB"), 9, {"LOCID", "RECID", "NR", "A", "QUARLOGUID", "B"});
  auto prbIds = TGClass_IDList::CreateRoot();
  Defs->PrepareGridFldIndexes(QStringLiteral("T"), *prb, *prbIds);
  // A is at 3, QUARLOGUID at 4 and B at 5, which leaves 3 and 5.
  EXPECT_EQ(prbIds->GetSeparatedIDs(u','), QStringLiteral("3,5"));
  TGClass_TableStructure* el = Table(QStringLiteral("ROUND"), 6, {"LOCID", "RECID", "X", "ELCODE", "Y"});
  auto elIds = TGClass_IDList::CreateRoot();
  Defs->PrepareGridFldIndexes(QStringLiteral("T"), *el, *elIds);
  // X at index 2 is left out, although the layer table above starts there: the first default
  // column depends on the table type.
  EXPECT_EQ(elIds->GetSeparatedIDs(u','), QStringLiteral("3,4"));
}

// The QLQ prefix is split off only where a known name follows. QLQLAYERX is not one, so it stays
// whole and falls to the LOC_ pool, as does an empty reference. LOCREG keeps its first letters,
// since they belong to the name.
TEST_F(ServiceVars, PoolAndVariableOfAReference) {
  const struct {
    const char *var, *pool, *result;
  } cases[] = {
      {"QLQLAYER.F", "QLQ_", "LAYER.F"},
      {"qlqlayer", "QLQ_", "LAYER"},
      {"LOCREG.F", "LOC_", "LOCREG.F"},
      {"QLQLAYERX.F", "LOC_", "QLQLAYERX.F"},
      {"", "LOC_", ""},
  };
  for (const auto& c : cases) {
    // Fresh strings for each case, so that a result left from the case before cannot pass.
    QString pool, result;
    TGClass_ObjectTypeDefinitions::GetPoolAndTabVar(QLatin1String(c.var), pool, result);
    EXPECT_EQ(pool, QLatin1String(c.pool)) << c.var;
    EXPECT_EQ(result, QLatin1String(c.result)) << c.var;
  }
}

TEST_F(ServiceVars, TableFieldsOfTheRegistersComeFromTheSystemStructures) {
  // A core structure of the same name with other fields must not be asked.
  Table(QStringLiteral("PRBREG"), 0, {"ONLYHERE"});
  // The expected name is read from the system structure instead of being written out, so the test
  // does not depend on how that field is called.
  const TGClass_TableStructure* system = SharedSystemStructures().GetSystemStructure(QStringLiteral("PRBREG"));
  ASSERT_NE(system, nullptr);
  const QString systemField = system->FieldDefs()->Field(1)->Field_Name();
  auto field = TGClass_FieldDef::CreateRoot();
  EXPECT_TRUE(Defs->FindTableField(QStringLiteral("PRBREG.") + systemField, *field));
  EXPECT_EQ(field->Field_Name(), systemField);
  // ONLYHERE exists in the core structure just added, so finding it would mean that the wrong
  // structure was asked.
  EXPECT_FALSE(Defs->FindTableField(QStringLiteral("PRBREG.ONLYHERE"), *field));
  EXPECT_EQ(field->Field_Name(), systemField) << "unchanged when not found";
  EXPECT_TRUE(Defs->FindTableField(QStringLiteral("lay.soil"), *field));
  EXPECT_EQ(field->Field_Name(), QStringLiteral("SOIL"));
  EXPECT_FALSE(Defs->FindTableField(QStringLiteral("LAY"), *field)) << "a name without a period";
  // A start value that is neither expected result: both the 2 and the -1 must have been written by
  // the call.
  int index = -7;
  EXPECT_EQ(Defs->GetTableField(QStringLiteral("LAY"), QStringLiteral("TOP"), index)->Field_Name(), "TOP");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Defs->GetTableField(QStringLiteral("LAY"), QStringLiteral("NONE"), index), nullptr);
  EXPECT_EQ(index, -1);
}

// N19 is added first but its table is "Other", so the one marked "default" has to be found
// instead. The variable of number 20 is matched by its own descriptor, "t" for type T, whatever
// its table says.
TEST_F(ServiceVars, LookUpsOfVariables) {
  Vars->AddVar(QStringLiteral("N19"), 19, QStringLiteral("x"), QStringLiteral("Other"));
  TGClass_ObjectTypeVar* byDefault = Vars->AddVar(QStringLiteral("N19B"), 19, QStringLiteral("y"),
                                                  QStringLiteral("default"));
  TGClass_ObjectTypeVar* fil = Vars->AddVar(QStringLiteral("t"), 20, QStringLiteral("z"), QStringLiteral("Any"));
  EXPECT_EQ(Defs->FindMesEditObjectNameVar(QStringLiteral("T"), mprt_Unknown), byDefault);
  EXPECT_EQ(Defs->FindMesEditObjectNameVar(QStringLiteral("T"), mprt_LocReg), byDefault);
  EXPECT_EQ(Defs->FindMesEditObjectNameVar(QStringLiteral("T"), mprt_FilReg), fil) << "by the type's descriptor";
  EXPECT_EQ(Defs->FindMesEditObjectNameVar(QStringLiteral("T"), mprt_PrbReg), nullptr);
  Vars->AddVar(QStringLiteral("K1"), 7, QStringLiteral("3"));
  Vars->AddVar(QStringLiteral("K2"), 7, QStringLiteral("3x"));
  // Both calls append to this one list, which must end with each variable once, its name led by a
  // percent sign.
  QStringList list;
  Defs->AddObjectTypeVarsToList(QStringLiteral("T"), 7, 3, list);
  Defs->AddObjectTypeVarsToList(QStringLiteral("T"), 7, 0, list);
  EXPECT_EQ(list, (QStringList{"%K1", "%K2"}));
  QString desc, name;
  // The value "Y" finds the variable holding "y", so values compare without regard to case. N19
  // has the same number but the value x.
  EXPECT_TRUE(Defs->GetObjectTypeVarInfoByTypeAndValue(QStringLiteral("T"), 19, QStringLiteral("Y"), desc, name));
  EXPECT_EQ(desc, QStringLiteral("N19B"));
  // References stand between dollar signs within free text. LAY was set up with table type 2,
  // which enters the set; NONE is no known table and adds nothing, without an error.
  const TLTO_TabSet set =
      Defs->GetTabSetForObjectTypeVar(QStringLiteral("T"), QStringLiteral("$LAY.TOP$ and $NONE.X$"));
  EXPECT_EQ(set, TabSetOf({2}));
}

}  // namespace
