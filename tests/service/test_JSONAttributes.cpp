// The JSON attribute tables of the controller's classes, made from their declaration rows,
// say what the tables written by hand for each class said.
#include <gtest/gtest.h>

#include "base/ProcessState.h"
#include "service/QuarloServiceClasses.h"
#include "service/TG_HTTP_Datapool.h"
#include "config/TG_MethodRestrictions.h"
#include "service/TG_PermissionToken.h"
#include "project/TG_QuarloDataset.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/Quarlo.JSON.h"

#include <vector>

namespace {

// One expected line of an attribute table. Name and Kind point at string literals, so a row owns
// nothing. Kind is the class name that the attribute reports through GClassName(), be it a plain
// property or a nested class.
struct TAttributeRow {
  int Ident;
  const char* Name;
  const char* Kind;
};

// The expected table of one class. The order of Rows counts, because the test compares the two
// tables position by position.
struct TClassAttributes {
  TG_QuarloClass Class;
  std::vector<TAttributeRow> Rows;
};

}  // namespace

// Registers the controller's classes, then looks up the attribute table of each class listed below
// and compares number, name and kind row by row. A class that gains, loses or reorders a declared
// attribute needs the same change here.
TEST(JSONAttributes, TablesFromTheDeclarationsMatchTheFormerHandWrittenTables) {
  ResetProcessState();
  RegisterControllerClasses();
  // The numbers are not positions: the data pool's go from 3 to 6 and from 8 to 11, so each row
  // states its own. Number 0 appears in the classes whose single row names the items they collect,
  // such as MethodRestriction in TGClass_MethodRestrictions.
  const TClassAttributes expected[] = {
      {TGClass_User::StaticClass(),
       {{1, "GUID", "TG_PropertyString"},
        {2, "DisplayName", "TG_PropertyString"},
        {3, "DesktopLogin", "TG_PropertyString"},
        {4, "AllowWebLogin", "TG_PropertyByte"},
        {5, "WebLogin", "TG_PropertyString"}}},
      {TGClass_UserRef::StaticClass(),
       {{1, "GUID", "TG_PropertyString"}}},
      {TGClass_UserGroup::StaticClass(),
       {{1, "GUID", "TG_PropertyString"},
        {2, "GroupName", "TG_PropertyString"},
        {3, "UserList", "TGClass_UserList"}}},
      {TGClass_UsersAndGroups::StaticClass(),
       {{1, "Users", "TGClass_Users"},
        {2, "UserGroups", "TGClass_UserGroups"}}},
      {TGClass_UserRestrictions::StaticClass(),
       {{1, "RestrictionsEnabled", "TG_PropertyByte"},
        {2, "UserGroupRefs", "TGClass_StringList"},
        {3, "SingleUserRefs", "TGClass_StringList"}}},
      {TGClass_HTTP_Datapool::StaticClass(),
       {{1, "Name", "TG_PropertyString"},
        {2, "DatapoolRoot", "TG_PropertyString"},
        {3, "DBAlias", "TG_PropertyString"},
        {6, "TmpFileFolder", "TG_PropertyString"},
        {7, "ImageToolsTemplate", "TG_PropertyString"},
        {8, "Layouts", "TGClass_QuarloConfigWebLayouts"},
        {11, "GUID", "TG_PropertyString"},
        {13, "CSV_OutputSettings", "TGClass_CSV_OutputSettings"},
        {14, "UserRestrictions", "TGClass_UserRestrictions"},
        {15, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}}},
      {TGClass_QuarloConfigWebLayout::StaticClass(),
       {{1, "URLName", "TG_PropertyString"},
        {2, "FileName", "TG_PropertyString"},
        {3, "IsStartLayout", "TG_PropertyByte"},
        {5, "GUID", "TG_PropertyString"},
        {6, "UserRestrictions", "TGClass_UserRestrictions"}}},
      {TGClass_MethodRestriction::StaticClass(),
       {{1, "MethodID", "TG_PropertyWord32"},
        {2, "UserRestrictions", "TGClass_UserRestrictions"}}},
      {TGClass_MethodRestrictions::StaticClass(),
       {{0, "MethodRestriction", "TGClass_MethodRestriction"}}},
      {TGClass_MethodRestrictionConfig::StaticClass(),
       {{1, "MethodRestrictions", "TGClass_MethodRestrictions"}}},
      {TGClass_Permission_Datapool::StaticClass(),
       {{1, "Name", "TG_PropertyString"},
        {2, "Layouts", "TGClass_StringList"},
        {3, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}}},
      {TGClass_Permission_WebApp::StaticClass(),
       {{1, "URLPathInfo", "TG_PropertyString"},
        {2, "DescriptionLocalizeStrings", "TGClass_LocalizeStrings"}}},
      {TGClass_Permission_Datapools::StaticClass(),
       {{0, "Permission_Datapool", "TGClass_Permission_Datapool"}}},
      {TGClass_Permission_WebApps::StaticClass(),
       {{0, "Permission_WebApp", "TGClass_Permission_WebApp"}}},
      {TGClass_Permission_Token::StaticClass(),
       {{1, "Permission_Datapools", "TGClass_Permission_Datapools"},
        {2, "Permission_WebApps", "TGClass_Permission_WebApps"},
        {3, "Permission_RawDataSets", "TGClass_StringList"},
        {4, "UserDisplayName", "TG_PropertyString"},
        {5, "UserLoginName", "TG_PropertyString"},
        {6, "Permission_Endpoints", "TGClass_StringList"}}},
      {TGClass_QuarloDataset::StaticClass(),
       {{1, "Descriptor", "TG_PropertyString"},
        {2, "DataFormat", "TG_PropertyByte"},
        {3, "Table", "TG_PropertyString"}}},
      {TGClass_QuarloDatasets::StaticClass(),
       {{0, "QuarloDataset", "TGClass_QuarloDataset"}}},
      {TGClass_QuarloDataContainer::StaticClass(),
       {{1, "QuarloDatasets", "TGClass_QuarloDatasets"}}},
      {TGClass_SystemDataActionResult::StaticClass(),
       {{1, "Success", "TG_PropertyByte"},
        {2, "ResultMessage", "TG_PropertyString"}}},
  };
  for (const TClassAttributes& c : expected) {
    // The rows don't name their class, so the trace adds it to the message of a failed comparison.
    SCOPED_TRACE(c.Class->Name);
    const QList<TQuarloAttribute>& attrs = QuarloAttributes(c.Class);
    // This has to be an ASSERT: the loop below runs to attrs.size() and uses the same index in
    // c.Rows, which would be read past its end if the table were longer. A mismatch ends the whole
    // test, so the classes after it are not compared.
    ASSERT_EQ(attrs.size(), qsizetype(c.Rows.size()));
    for (qsizetype i = 0; i < attrs.size(); ++i) {
      // The number is compared apart from the position. For the data pool, index 3 must give 6
      // (TmpFileFolder), not 4.
      EXPECT_EQ(attrs[i].StreamIdent(), c.Rows[i].Ident);
      // The names are compared with regard to case, so "Guid" would not pass for "GUID".
      EXPECT_EQ(attrs[i].PropertyName(), QLatin1String(c.Rows[i].Name));
      EXPECT_EQ(attrs[i].GClassName(), QLatin1String(c.Rows[i].Kind));
    }
  }
  // A class the service never exchanges as JSON has no table.
  EXPECT_TRUE(QuarloAttributes(TGClass_Users::StaticClass()).isEmpty());
  // The second reset takes back the registration made above, so that tests running later in the
  // same process don't build on it.
  ResetProcessState();
}
