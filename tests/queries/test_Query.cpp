// The query object, its result, configuration and favoured layouts, and the definitions.
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "QueryTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/SysErrors.h"
#include "config/TG_QuarloConfig.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryDef.h"

namespace {
// Runs f and turns its outcome into text that a single EXPECT_EQ can compare: the error number of
// an EQuarloError, "std:" and the message for another std::exception, and an empty string when
// nothing was thrown. The EQuarloError handler comes first so that its number wins over the
// general handler.
QString QueryErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EQuarloError& e) {
    return QString::number(e.QXError());
  } catch (const std::exception& e) {
    return QStringLiteral("std:") + QString::fromUtf8(e.what());
  }
  return QString();
}

// A stream of the query with its header's major version changed to AVersion.
QByteArray WithVersion(TGClass_GQQuery& AQuery, quint8 AVersion) {
  QByteArray bytes = AQuery.SaveQuarloClassToBytes();
  // The header holds the identifier followed by the save version bytes (high, low).
  const QByteArray id = QStringLiteral("Quarlo30-LOCMESQUERY").toUtf8();
  // The identifier is looked for in its single-byte form first. If that is absent, the stream is
  // taken to hold two bytes per character.
  qsizetype at = bytes.indexOf(id);
  if (at < 0) {
    QByteArray utf16;
    // Builds the two-byte form by hand, low byte first and then a zero. This works because the
    // identifier is plain ASCII.
    for (const QChar c : QStringLiteral("Quarlo30-LOCMESQUERY")) utf16.append(char(c.unicode())).append('\0');
    at = bytes.indexOf(utf16);
    EXPECT_GE(at, 0);
    // The major version is the byte right after the identifier. With 20 characters that is at + 40
    // here and at + 20 in the single-byte form below.
    bytes[at + utf16.size()] = char(AVersion);
    return bytes;
  }
  bytes[at + id.size()] = char(AVersion);
  return bytes;
}
}  // namespace

// Adds nothing to QueryTest; it gives the tests below their suite name.
class Query : public QueryTest {};

TEST_F(Query, ResultObjectsAndTheirIdentifiers) {
  auto result = TGClass_GQResult::CreateRoot();
  TGClass_GQResultObjects* objects = result->Objects();
  // An empty list answers yes to both questions, so a caller that needs objects must also look at
  // the count.
  EXPECT_TRUE(objects->OnlyLocations());
  EXPECT_TRUE(objects->OnlyMesPoints());
  TGClass_GQResultObject* loc = objects->AddLocationObject(QStringLiteral("P00012"), 7, QStringLiteral("B1"));
  EXPECT_EQ(loc->INVID(), QStringLiteral("P000120007???000"));
  EXPECT_FALSE(loc->FullLocationIDCalulated());
  EXPECT_EQ(objects->FindLocationObject(QStringLiteral("P00012"), 7), loc);
  // The search for measuring points passes over locations, even when it is given a location's own
  // identifier.
  EXPECT_EQ(objects->FindMesPointObject(loc->INVID()), nullptr);
  // The 16 characters split into project P00012, location number 0007, type GW1 and a running
  // number 001; the four checks that follow read these parts back.
  TGClass_GQResultObject* mes = objects->AddMesPointObject(QStringLiteral("P000120007GW1001"), QStringLiteral("M"));
  EXPECT_EQ(mes->PRJID(), QStringLiteral("P00012"));
  EXPECT_EQ(mes->LocationID(), 7);
  EXPECT_EQ(mes->SVObjectID(), QStringLiteral("P000120007"));
  EXPECT_EQ(mes->INVTYPE(), QStringLiteral("GW1"));
  EXPECT_TRUE(mes->FullLocationIDCalulated());
  EXPECT_EQ(mes->GetImageIndex(), 98);
  TStringList ids, names;
  objects->GetObjectIDs(ids, &names, QStringLiteral("gw1"));
  EXPECT_EQ(ListOf(ids), QStringList({"P000120007GW1001"}).join(u'|'));
  EXPECT_EQ(ListOf(names), QStringList({"P000120007GW1001\tM"}).join(u'|'));
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("P00012"));
  // Adding is idempotent: the second call returns index 0 again and no second entry appears.
  EXPECT_EQ(result->CheckAddProject(params.get()), 0);
  EXPECT_EQ(result->CheckAddProject(params.get()), 0);
  EXPECT_EQ(result->Projects()->ItemCount(), 1);
  // Sequence marks: the unmarked go, neighbours included.
  objects->AddLocationObject(QStringLiteral("P00012"), 8, QStringLiteral("B2"));
  // Index 2 is B2, after B1 and the measuring point. Removal keeps just this one and also clears
  // its mark, so that a later pass starts unmarked.
  objects->Object(2)->KeepSequence = true;
  objects->RemoveUnkeepedSequenceObjects();
  ASSERT_EQ(objects->Count(), 1);
  EXPECT_EQ(objects->Object(0)->VisName(), QStringLiteral("B2"));
  EXPECT_FALSE(objects->Object(0)->KeepSequence);
  // The objects go first: once none refers to P00012, its project entry counts as unused and can
  // be dropped.
  result->Clear();
  result->DeleteUnUsedProjects();
  EXPECT_EQ(objects->Count(), 0);
  EXPECT_EQ(result->Projects()->ItemCount(), 0);
}

// A location's identifier: the project, the number in four digits, then "???000"; numbers
// beyond four digits or below zero keep the zero-padded form. The number is read back from
// positions 7 to 10, as any integer text there would be, and a text that is none is refused.
TEST_F(Query, LocationIdentifiersAreWrittenAndReadBack) {
  struct TCase {
    const char* ProjectID;
    qint32 Number;
    const char* Ident;
  };
  // The padding is a minimum width of four. 10000 keeps its five digits and shifts the rest by one
  // place, while for -1 the sign takes one of the four places, giving "-001".
  const TCase cases[] = {{"P00012", 0, "P000120000???000"},  {"P00012", 7, "P000120007???000"},
                         {"ABCDEF", 42, "ABCDEF0042???000"}, {"P00012", 9999, "P000129999???000"},
                         {"P00012", 10000, "P0001210000???000"}, {"P00012", -1, "P00012-001???000"},
                         {"AB12", 7, "AB120007???000"}, {"", 12, "0012???000"}};
  auto result = TGClass_GQResult::CreateRoot();
  NoteProjectID(QStringLiteral("AB12"));  // a project stored with a shorter id, as its list notes it
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Ident);
    EXPECT_EQ(LocationObjectID(QLatin1String(c.ProjectID), c.Number), QLatin1String(c.Ident));
    TGClass_GQResultObject* o =
        result->Objects()->AddLocationObject(QLatin1String(c.ProjectID), c.Number, QStringLiteral("B"));
    // Numbers of more than four digits don't survive the way back: for 10000 the positions 7 to 10
    // hold "1000". An empty project id shifts the number out of its place altogether, so these
    // rows are checked for writing alone.
    if (c.Number >= 0 && c.Number <= 9999 && *c.ProjectID) {
      EXPECT_EQ(o->LocationID(), c.Number);
      EXPECT_EQ(TGClass_GQResultObject::LocationIDOf(QLatin1String(c.Ident)), c.Number);
    }
  }
  // Positions 7 to 10 that are an integer text other than four digits, and such that are none.
  struct TRead {
    const char* Ident;
    // -1 can serve as the mark because no row holds a text that reads as -1. A row with "-001"
    // would need another mark.
    qint32 Number;  // -1: refused
  };
  // Accepted are a leading blank, a sign and a hexadecimal number after "$" ("$00F" is 15).
  // Refused are "12A4", which has a letter without the "$", four blanks, and an identifier that
  // ends after the project.
  const TRead reads[] = {{"P00012 123???000", 123}, {"P00012+012???000", 12}, {"P00012-012???000", -12},
                         {"P00012$00F???000", 15},  {"P0001212A4???000", -1}, {"P00012    ???000", -1},
                         {"P00012", -1}};
  for (const TRead& r : reads) {
    SCOPED_TRACE(r.Ident);
    TGClass_GQResultObject* o = result->Objects()->AddLocationObject(QLatin1String(r.Ident), QStringLiteral("B"));
    // The object and an identifier in hand give the same number, or the same error.
    const auto readBy = [](const std::function<qint32()>& ARead) -> QString {
      try {
        // Just the conversion error becomes text; another exception would leave the lambda and
        // fail the test.
        return QString::number(ARead());
      } catch (const EConvertError& e) {
        return QStringLiteral("error: ") + QString::fromUtf8(e.what());
      }
    };
    const QString byObject = readBy([&] { return o->LocationID(); });
    // mid(6, 4) counts from zero and so cuts out positions 7 to 10, the text the message must
    // quote. For "P00012" nothing is left and the message quotes an empty text.
    EXPECT_EQ(byObject, r.Number == -1 ? QStringLiteral("error: '") + QString::fromLatin1(r.Ident).mid(6, 4) +
                                             QStringLiteral("' is not a valid integer value")
                                       : QString::number(r.Number));
    EXPECT_EQ(readBy([&] { return TGClass_GQResultObject::LocationIDOf(QLatin1String(r.Ident)); }), byObject);
  }
  // Noted ids outlive the result object, so they are dropped here; otherwise AB12 would still
  // affect how identifiers are read in later tests.
  ForgetProjectIDs();
}

// Runs the same round trip for two kinds of query. The objects of an SQL query are not stored with
// it, as they come from execution, while the objects of a group are its content and must come
// back.
TEST_F(Query, StoredSQLQueryReloadsEmptyAndGroupWithItsObjects) {
  for (const TGQ_QueryExecuteType kind : {gqqet_sqlselect, gqqet_group}) {
    auto q = TGClass_GQQuery::CreateRoot();
    q->SetQueryExecuteType(kind);
    q->MakeResultFromObjectID(QStringLiteral("DB"), QStringLiteral("P000120007???000"), true);
    EXPECT_TRUE(q->IsExecuted());
    TQuarloStream s(q->SaveQuarloClassToBytes());
    EXPECT_EQ(q->ObjectCount(), 1);  // the result is attached again after storing, at its place
    // The result belongs two places behind the configuration among the query's children. Saving
    // must not move it, or code that relies on the child order would see a different tree.
    EXPECT_EQ(q->IndexOf(q->QueryResult()), q->IndexOf(q->QueryConfig()) + 2);
    auto r = TGClass_GQQuery::CreateRoot();
    r->LoadQuarloClassFromStream(s);
    if (kind == gqqet_sqlselect) {
      EXPECT_FALSE(r->IsExecuted());
      EXPECT_EQ(r->ObjectCount(), 0);
      // The reloaded SQL query still owns a result object, merely an empty one, so callers can use
      // it without a null check.
      ASSERT_NE(r->QueryResult(), nullptr);
    } else {
      EXPECT_TRUE(r->IsExecuted());
      ASSERT_EQ(r->ObjectCount(), 1);
      EXPECT_EQ(r->ObjectAt(0)->INVID(), QStringLiteral("P000120007???000"));
      EXPECT_EQ(r->QueryResult()->Projects()->ItemCount(), 1);
    }
  }
}

// Loads bad streams into a query named "Kept" and checks after each failure that the name is
// unchanged: a load must refuse the stream before it touches the target.
TEST_F(Query, StreamsOfOtherVersionsOrKindsAreRefusedAndChangeNothing) {
  auto q = TGClass_GQQuery::CreateRoot();
  q->SetQueryName(QStringLiteral("Kept"));
  auto source = TGClass_GQQuery::CreateRoot();
  source->SetQueryName(QStringLiteral("Other"));
  struct TCase {
    quint8 Version;
    const char* Error;
  } cases[] = {{6, "1627"}};
  for (const TCase& c : cases) {
    TQuarloStream s(WithVersion(*source, c.Version));
    EXPECT_EQ(QueryErrorOf([&] { q->LoadQuarloClassFromStream(s); }), QString::fromUtf8(c.Error)) << int(c.Version);
    EXPECT_EQ(q->QueryName(), QStringLiteral("Kept"));
  }
  // Versions 2 and lower hold a legacy object query: a current stream marked so is damaged.
  for (quint8 version : {quint8(2), quint8(1)}) {
    TQuarloStream s(WithVersion(*source, version));
    EXPECT_FALSE(QueryErrorOf([&] { q->LoadQuarloClassFromStream(s); }).isEmpty()) << int(version);
    EXPECT_EQ(q->QueryName(), QStringLiteral("Kept"));
    // The string mode is shared by the stream code and not part of one query. It must be back at 3
    // even though the load ended in an exception, or later streams would be read in the wrong
    // mode.
    EXPECT_EQ(StreamStringMode(), 3);
  }
  auto foreign = TGClass_PrjDefItem::CreateRoot();
  // A stream of another class fails with 1633, a different number from the 1627 of a version that
  // is too high.
  TQuarloStream other(TGClass_FavouredLayout::CreateRoot()->SaveQuarloClassToBytes());
  EXPECT_EQ(QueryErrorOf([&] { q->LoadQuarloClassFromStream(other); }), QStringLiteral("1633"));
  EXPECT_EQ(q->QueryName(), QStringLiteral("Kept"));
  // Versions 4 and 3 load; each query keeps the version it read.
  TQuarloStream v4(WithVersion(*source, 4));
  // This load succeeds and overwrites the name, so it has to come after the checks that expect
  // "Kept".
  q->LoadQuarloClassFromStream(v4);
  EXPECT_EQ(q->QueryName(), QStringLiteral("Other"));
  EXPECT_EQ(q->LoadedStreamVersion.VHi, 4);
  qint16 old = 0;
  // The identifier returned for a query carries the version it was loaded with, here 4. The two
  // checks after it show that a new query and the shared identifier stay at 5, so one old stream
  // doesn't change what others report.
  EXPECT_EQ(q->GetStmIdf(old).STM_LVHi, 4);
  EXPECT_EQ(old, 3606);
  EXPECT_EQ(TGClass_GQQuery::CreateRoot()->GetStmIdf(old).STM_LVHi, 5);
  EXPECT_EQ(SharedStmIdf(u"Quarlo30-LOCMESQUERY").STM_LVHi, 5);
}

TEST_F(Query, ResultFromObjectIDs) {
  auto q = TGClass_GQQuery::CreateRoot();
  // The first text has 15 characters instead of 16. The second has "$007" as its number, which the
  // plain integer reading would take as hexadecimal 7, so this check is stricter than
  // LocationIDOf.
  for (const QString& bad : {QStringLiteral("P000120007GW100"), QStringLiteral("P00012$007GW1001")})
    EXPECT_TRUE(QueryErrorOf([&] { q->MakeResultFromObjectID(QStringLiteral("DB"), bad, false); })
                    .startsWith(QStringLiteral("std:") + bad + QStringLiteral(" is not a valid Object-ID.")))
        << bad.toStdString();
  q->MakeResultFromObjectID(QStringLiteral("DB"), QStringLiteral("P000120007GW1001"), false);
  // Repeating an identifier adds a second object, since this call doesn't look for duplicates; the
  // project is still entered once.
  q->MakeResultFromObjectID(QStringLiteral("DB"), QStringLiteral("P000120007GW1001"), false);
  EXPECT_EQ(q->ObjectCount(), 2);
  EXPECT_EQ(q->QueryResult()->Projects()->ItemCount(), 1);
  EXPECT_EQ(q->QueryResultType(), gqqrt_mes);
  EXPECT_EQ(q->ObjectAt(0)->ObjectType(), tmofot_mespoint);
  EXPECT_THROW(q->ObjectAt(2), std::out_of_range);
  // Adding a location switches the result type to locations, although the two measuring points
  // remain in the list.
  q->MakeResultFromObjectID(QStringLiteral("DB"), QStringLiteral("P000120008???000"), false);
  q->MakeResultFromObjectID(QStringLiteral("DB"), QStringLiteral("P000990001???000"), false);
  EXPECT_EQ(q->QueryResultType(), gqqrt_loc);
  EXPECT_EQ(q->QueryResult()->Projects()->ItemCount(), 2);
  TStringList list;
  q->GetObjectList(gqqrt_loc, list);
  // A location is listed as project and number, without padding. Index 2 is the location added
  // after the two measuring points.
  EXPECT_EQ(list[2], QStringLiteral("P00012,8"));
  // AddResultObject: known objects and objects of unknown projects are refused.
  auto dest = TGClass_GQResult::CreateRoot();
  EXPECT_NE(q->AddResultObject(q->ObjectAt(0), dest.get()), nullptr);
  // Object 1 has the same identifier as object 0, which dest already holds, so it is refused.
  EXPECT_EQ(q->AddResultObject(q->ObjectAt(1), dest.get()), nullptr);
  EXPECT_EQ(dest->Objects()->Count(), 1);
  EXPECT_EQ(dest->Projects()->ItemCount(), 1);
  auto stranger = TGClass_GQResultObjects::CreateRoot();
  EXPECT_EQ(q->AddResultObject(stranger->AddLocationObject(QStringLiteral("ZZ0001"), 1, QString()), dest.get()), nullptr);
  // A whole project goes with its measuring points and its entry.
  EXPECT_TRUE(q->DeleteResultObj(QStringLiteral("P00012"), -1));
  EXPECT_EQ(q->ObjectCount(), 1);
  EXPECT_EQ(q->QueryResult()->Projects()->ItemCount(), 1);
  // Nothing of P00012 is left, and the return value says so.
  EXPECT_FALSE(q->DeleteResultObj(QStringLiteral("P00012"), -1));
  // Deleting the last object of a project by its number also removes the project's entry.
  EXPECT_TRUE(q->DeleteResultObj(QStringLiteral("P00099"), 1));
  EXPECT_EQ(q->QueryResult()->Projects()->ItemCount(), 0);
}

TEST_F(Query, SortingKeepsOrWritesTheOrder) {
  auto q = TGClass_GQQuery::CreateRoot();
  TGClass_GQResultObjects* o = q->QueryResult()->Objects();
  // Project and number are the same for the three objects, so the name alone decides the order.
  for (const char* n : {"b", "C", "a"}) o->AddLocationObject(QStringLiteral("P00001"), 1, QString::fromUtf8(n));
  const auto names = [&] {
    QStringList l;
    for (int i = 0; i < q->ObjectCount(); ++i) l << q->ObjectAt(i)->VisName();
    return l;
  };
  // Without a sort type the call leaves the order of insertion alone.
  q->ReSortResultObjects();
  EXPECT_EQ(names(), QStringList({"b", "C", "a"}));
  q->Queries()->SetSortType(gqsqs_AscSort);
  q->ReSortResultObjects();
  // The comparison is by character code, so the capital "C" (67) comes before "a" (97). A
  // comparison without regard to case would give a, b, C.
  EXPECT_EQ(names(), QStringList({"C", "a", "b"}));
  q->Queries()->SetSortType(gqsqs_DescSort);
  q->ReSortResultObjects();
  EXPECT_EQ(names(), QStringList({"b", "a", "C"}));
}

TEST_F(Query, LabelMacrosAndTypeQueries) {
  auto q = TGClass_GQQuery::CreateRoot();
  // With no single query there are no visuals to build from, and the macro is empty.
  EXPECT_EQ(q->GetQueryLabelMacro(false), QString());
  TGClass_GQSingleQuery* s = q->SingleQueries()->AddQuery();
  // The second argument is the text placed after the field, which is why " - " appears between the
  // two names in the macro.
  s->Visuals()->AddVisual(QStringLiteral("T.SHORTNAME"), QStringLiteral(" - "));
  s->Visuals()->AddVisual(QStringLiteral("T.LONGNAME"));
  EXPECT_EQ(q->GetQueryLabelMacro(false), QStringLiteral("{SHORTNAME} - {LONGNAME}"));
  EXPECT_EQ(q->GetQueryLabelMacro(true), QStringLiteral("{T.SHORTNAME} - {T.LONGNAME}"));
  q->SetQueryExecuteType(gqqet_group);
  // A group ignores the visuals and uses the short name, even when table names are asked for.
  EXPECT_EQ(q->GetQueryLabelMacro(true), QStringLiteral("{SHORTNAME}"));

  auto inv = TGClass_GQQuery::CreateRoot();
  inv->InitInvTypeQuery(QStringLiteral("GW1"), mprt_FilReg, QStringLiteral("QUARLO"));
  TGClass_GQSingleQuery* iq = inv->SingleQueries()->Query(0);
  EXPECT_EQ(iq->Tables()->TablesSelectAll(), QStringLiteral("QUARLO_LOC_FILREG.*,QUARLO_LOC_LOCREG.*"));
  TGClass_GQAnd* c = iq->Where()->Or(0)->And(0);
  EXPECT_EQ(c->FieldName(), QStringLiteral("QUARLO_LOC_FILREG.INVID"));
  // Five "_" and a "%" ask for at least five characters before the type, and three "_" for exactly
  // three after it. In P000120007GW1001 they cover "P0001", "20007" and "001"; in AB120007GW1001
  // they cover "AB120", "007" and "001". So the type is found from the end, whatever the length of
  // the project id.
  EXPECT_EQ(c->Condition(), QStringLiteral(" LIKE '_____%GW1___'"));
  EXPECT_EQ(iq->VisualMacro(),
            QStringLiteral("$QUARLO_LOC_LOCREG.SHORTNAME$ : $QUARLO_LOC_FILREG.INVNAME$ ($QUARLO_LOC_FILREG.INVZBEG$ - "
                           "$QUARLO_LOC_FILREG.INVZEND$$QUARLO_LOC_FILREG.INVZEND~US$)"));
  // The join needs both columns, because location numbers repeat from project to project.
  EXPECT_EQ(iq->TemplateDef()->TemplateJoin()->From(),
            QStringLiteral("QUARLO_LOC_LOCREG INNER JOIN QUARLO_LOC_FILREG ON (QUARLO_LOC_LOCREG.LOCID = "
                           "QUARLO_LOC_FILREG.LOCID) AND (QUARLO_LOC_LOCREG.PRJ_ID = QUARLO_LOC_FILREG.PRJ_ID)"));
  EXPECT_EQ(inv->QueryResultType(), gqqrt_mes);

  auto loc = TGClass_GQQuery::CreateRoot();
  loc->InitLocTypeQuery(QStringLiteral("BH"), QStringLiteral("QUARLO"));
  EXPECT_EQ(loc->SingleQueries()->Query(0)->Where()->Or(0)->And(0)->Condition(), QStringLiteral("='BH'"));
  // Descriptors and prefixes that would change the statement are refused.
  for (const auto& bad : {std::pair{"B'H", "QUARLO"}, std::pair{"BH;", "QUARLO"}, std::pair{"BH", "Q U"},
                          std::pair{"B%", "QUARLO"}}) {
    auto r = TGClass_GQQuery::CreateRoot();
    EXPECT_EQ(QueryErrorOf([&] { r->InitLocTypeQuery(QString::fromUtf8(bad.first), QString::fromUtf8(bad.second)); }),
              QStringLiteral("30041"))
        << bad.first;
    EXPECT_EQ(QueryErrorOf([&] {
                r->InitInvTypeQuery(QString::fromUtf8(bad.first), mprt_FilReg, QString::fromUtf8(bad.second));
              }),
              QStringLiteral("30041"))
        << bad.first;
    // The check must come before anything is built: after two refused calls the query still has no
    // single query.
    EXPECT_EQ(r->SingleQueries()->Count(), 0);
  }
}

TEST_F(Query, CapabilitiesAndTheTreeOfAQuery) {
  auto q = TGClass_GQQuery::CreateRoot();
  EXPECT_EQ(q->QueryName(), QStringLiteral("Unnamed"));
  EXPECT_FALSE(q->CanCreateLoc());
  EXPECT_TRUE(q->CanDuplicateLoc());
  EXPECT_TRUE(q->CanSEPExport());
  EXPECT_TRUE(q->CheckUserRestrictions());
  EXPECT_FALSE(q->HasEPSGField());
  q->SetQueryType(gqgqt_LocTypes);
  q->ObjectDescriptor = QStringLiteral("ABDBSEP3");
  // With location types and this descriptor the SEP export is off, though it was on for the fresh
  // query above. The export by location type takes over and matches the descriptor without regard
  // to case.
  EXPECT_FALSE(q->CanSEPExport());
  EXPECT_TRUE(q->CanLocTypeExport(QStringLiteral("abdbsep3")));
  q->SetQueryExecuteType(gqqet_group);
  EXPECT_FALSE(q->CanDuplicateLoc());
  EXPECT_FALSE(q->HasParams());
  // The single-query list is called after its query.
  EXPECT_EQ(q->SingleQueries()->GetUserClassName(), QStringLiteral("Templates"));
  q->SetQueryType(gqgqt_SysExecute);
  EXPECT_EQ(q->SingleQueries()->GetUserClassName(), QStringLiteral("Sub-query"));
  q->QueryWizzardActive = true;
  EXPECT_EQ(q->GetFrameClass(nullptr), TGFrame_QuerySimple::StaticClass());
}

TEST_F(Query, ConfigurationAndFavouredLayouts) {
  auto qom = TGClass_GQConfigQOM::CreateRoot();
  // An empty list hides nothing, whatever the id.
  for (int id : {0, 5, 7}) EXPECT_FALSE(qom->IsHiddenQueryMethod(id));
  // With its first entry the list turns into a list of what is shown: 5 stays visible, 6 and 0
  // become hidden. The list for result objects is separate and still empty, so 6 is not hidden
  // there.
  qom->MethodListQuery()->AddID(5);
  EXPECT_FALSE(qom->IsHiddenQueryMethod(5));
  EXPECT_TRUE(qom->IsHiddenQueryMethod(6));
  EXPECT_TRUE(qom->IsHiddenQueryMethod(0));
  EXPECT_FALSE(qom->IsHiddenResultObjectsMethod(6));

  QTemporaryDir dir;
  // The configuration has to exist before the program folder is read and before a layout path with
  // the root macro is resolved.
  InitQuarloConfig(dir.path());
  const QString root = QuarloConfig()->GetConfigSystem()->GetProgramDataFolder();
  // Trailing slashes are cut off because the expected path adds its own "/" before "lists".
  QString folder = root;
  while (folder.endsWith(u'/')) folder.chop(1);
  auto layouts = TGClass_FavouredLayouts::CreateRoot();
  EXPECT_EQ(layouts->FindStartLayout(), nullptr);
  TGClass_FavouredLayout* a = layouts->AddLayout(QStringLiteral("$%quarloRoot$/lists/Main.qll"));
  TGClass_FavouredLayout* b = layouts->AddLayout(QStringLiteral("F"), QStringLiteral("LAYOUT:Overview"));
  EXPECT_EQ(a->FavLayoutFileName(), folder + QStringLiteral("/lists/Main.qll"));
  // Without a layout name the file name serves, less its folder and extension.
  EXPECT_EQ(a->Layout(), QStringLiteral("Main"));
  EXPECT_EQ(b->GetCOMParameter(), QStringLiteral("LAYOUT:Overview|F"));
  // As long as no layout is marked, the first one is the start layout; a mark on a later one takes
  // precedence.
  EXPECT_EQ(layouts->FindStartLayout(), a);
  b->SetIsStartLayout(true);
  EXPECT_EQ(layouts->FindStartLayout(), b);
  // The text searched for has the form of the COM parameter, name, "|" and file, and is compared
  // without regard to case.
  EXPECT_EQ(layouts->HasLayout(QStringLiteral("layout:overview|f")), b);
  EXPECT_EQ(b->GetImageIndex(), 145);
  // The prefix of the name selects the image: 145 for "LAYOUT:", 266 for "REPORT:".
  b->SetFavLayoutName(QStringLiteral("REPORT:Sheet"));
  EXPECT_EQ(b->GetImageIndex(), 266);
  EXPECT_EQ(b->GetUserClassName(), QStringLiteral("F / REPORT:Sheet"));
  auto other = TGClass_FavouredLayouts::CreateRoot();
  other->AddLayout(QStringLiteral("$%QUARLOROOT$/Lists/main.QLL"));
  other->AddLayout(QStringLiteral("f"), QStringLiteral("report:sheet"));
  // The identity ignores upper and lower case in macro, path and names. It also leaves out the
  // start mark, which is set on b but on no layout of the other list.
  EXPECT_EQ(other->GetFullIdent(), layouts->GetFullIdent());
  auto fav = TGClass_FavouredQueryLayouts::CreateRoot();
  EXPECT_EQ(fav->QueryLayouts()->GetUserClassName(), QStringLiteral("For query"));
  EXPECT_EQ(fav->ResultLayouts()->GetUserClassName(), QStringLiteral("For results of the query"));
  // The configuration is shut down while its folder still exists; dir removes the folder when it
  // goes out of scope.
  DoneQuarloConfig();
}

namespace {
// Replaces the layout document, so no real file is needed. File name and failure switch are static
// because the tested code creates the instance through the factory and the test never holds it.
class TLayoutListDouble : public IQuarloLayoutListDocument {
 public:
  static inline QString LoadedFile;
  static inline bool Fail = false;
  void LoadFromFile(const QString& AFileName) override {
    // The name is noted before the possible throw, so it is known for a failed load too.
    LoadedFile = AFileName;
    if (Fail) throw EQuarloError::CreateRes(1686);
  }
  // Deliberately out of alphabetical order, so the test can tell sorted leaves from copied ones.
  QStringList LayoutNames() const override { return {QStringLiteral("Zeta"), QStringLiteral("Alpha")}; }
  QStringList ReportNames() const override { return {QStringLiteral("Sheet")}; }
};
}  // namespace

TEST_F(Query, LayoutChoiceTreeListsLayoutsAndReportsOfTheFile) {
  // The factory is global and is reset at the end of the test, so that later tests don't get this
  // double.
  SetLayoutListDocumentFactory([] { return std::make_unique<TLayoutListDouble>(); });
  auto l = TGClass_FavouredLayout::CreateRoot();
  l->SetFavLayoutFile(QStringLiteral("/x/list.qll"));
  auto tree = TGClass_QuarloTree::CreateRoot();
  // Starts with text to show that the call clears the hint and doesn't just leave it alone.
  QString hint = QStringLiteral("old");
  EXPECT_TRUE(l->BuildParameterTree(nullptr, 2, tree.get(), hint));
  EXPECT_TRUE(hint.isEmpty());
  EXPECT_EQ(TLayoutListDouble::LoadedFile, QStringLiteral("/x/list.qll"));
  TGClass_QuarloTreeNode* root = tree->RootNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), QStringLiteral("Layout list   [/x/list.qll]"));
  QStringList leaves;
  for (TGClass_QuarloTreeNode* n : tree->LeafNodes()) leaves << n->Text();
  // Layouts are sorted by name and come before the reports; the bracket holds the value with its
  // prefix.
  EXPECT_EQ(leaves, QStringList({"Alpha   [LAYOUT:Alpha]", "Zeta   [LAYOUT:Zeta]", "Sheet   [REPORT:Sheet]"}));
  TLayoutListDouble::Fail = true;
  auto failing = TGClass_QuarloTree::CreateRoot();
  // The error of the load passes through the tree building with its number unchanged.
  EXPECT_EQ(QueryErrorOf([&] { l->BuildParameterTree(nullptr, 2, failing.get(), hint); }), QStringLiteral("1686"));
  TLayoutListDouble::Fail = false;
  SetLayoutListDocumentFactory(nullptr);
}

TEST_F(Query, DefinitionsHoldOneQueryAndDefinitionItemsLoadRealQueries) {
  auto def = TGClass_GQQueryDef::CreateRoot();
  EXPECT_EQ(def->GQQuery(), nullptr);
  // release() hands the query over to the definition, which owns it from here on.
  def->SetGQQuery(TGClass_GQQuery::CreateRoot().release());
  TGClass_GQQuery* first = def->GQQuery();
  ASSERT_NE(first, nullptr);
  def->SetGQQuery(TGClass_GQQuery::CreateRoot().release());
  EXPECT_NE(def->GQQuery(), nullptr);
  int count = 0;
  // Counting the children proves that the second query replaced the first. Asking GQQuery() alone
  // wouldn't show a leftover one.
  for (TG_Object* item : def->Items())
    if (dynamic_cast<TGClass_GQQuery*>(item)) ++count;
  EXPECT_EQ(count, 1);

  // A definition item creates the query by its identifier and reads it through its interface.
  auto q = TGClass_GQQuery::CreateRoot();
  q->SetQueryName(QStringLiteral("Stored"));
  TQuarloStream s(q->SaveQuarloClassToBytes());
  auto item = TGClass_PrjDefItem::CreateRoot();
  item->LoadQueryStream(s);
  auto* loaded = dynamic_cast<TGClass_GQQuery*>(item->Obj_Data());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->QueryName(), QStringLiteral("Stored"));
  // The descriptor is set on the loaded query and read through the item, which shows that the item
  // asks its query and keeps no copy from loading.
  loaded->ObjectDescriptor = QStringLiteral("BH");
  EXPECT_EQ(item->QueryObjectDescriptor(), QStringLiteral("BH"));
}

TEST_F(Query, MapLayerConfigurationOfAnUnbuiltClassIsWrittenBackAsRead) {
  auto q = TGClass_GQQuery::CreateRoot();
  // The map-layer configuration (class 770) as the stream reader keeps it: a loaded node.
  TQuarloPtr<TG_QuarloLoaded> layer = TG_QuarloLoaded::CreateRoot();
  layer->LoadedQuarloClassID = 770;
  TG_Property* p = layer->AddPropertyCollectionItem(TG_PropertyString::StaticClass());
  p->SetIdent(1);
  p->SetVariantValue(TVariant(QStringLiteral("layer settings")));
  EXPECT_EQ(q->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent), nullptr);
  // The ident is what GetChildObject searches by, so it is set before the node joins the query,
  // which then owns it.
  layer->SetIdent(TGClass_GQQuery::EGISLayerConfigIdent);
  q->ReInsertObject(layer.release());
  const QByteArray first = q->SaveQuarloClassToBytes();

  auto r = TGClass_GQQuery::CreateRoot();
  TQuarloStream s(first);
  r->LoadQuarloClassFromStream(s);
  auto* kept = dynamic_cast<TG_QuarloLoaded*>(r->GetChildObject(TGClass_GQQuery::EGISLayerConfigIdent));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->LoadedQuarloClassID, 770);
  // The answer is the class id noted from the stream, not that of the placeholder node holding the
  // data.
  EXPECT_EQ(QueryClassIDOf(kept), 770);
  EXPECT_EQ(kept->GetPVString(1), QStringLiteral("layer settings"));
  // Saving again must give the same bytes; a lost property or a changed class id in the kept node
  // would show up here.
  EXPECT_EQ(r->SaveQuarloClassToBytes(), first);
}
