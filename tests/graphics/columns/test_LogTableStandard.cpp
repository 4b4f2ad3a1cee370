// The program's own picture source of the logs on a location object built in memory: the
// standard of a layer table is its description's language, and for a ground description
// whose borehole has a configured standard, that standard's symbol standard; a layer query
// over a ground description runs over the borehole's own layers.
#include <gtest/gtest.h>

#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/log/Quarlo.LogPictures.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_UGLConfigs.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_Model.h"
#include "ground/description/UGLModelTestSupport.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectFixture.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

using namespace objectfixture;

// Fixture with two distinguishable answers: the table's own language is 3, while the one
// configured standard (ID 1 under LOGSTD1) carries language 7. The Standard that TableInfo returns
// therefore shows which of the two sources was used. SetUp fills the configuration list,
// MakeLocation builds the object for one case, and TearDown undoes both.
class LogTableStandard : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicColumnClasses();
    RegisterGroundDescriptionClasses();
    if (!StringResources()) LoadAllStringResources();
    auto conf = TGClass_UGL_Conf::CreateRoot();
    auto* standard = AddItemOf<TGClass_UGL_Conf_Standard>(conf->UGL_Conf_Standards());
    standard->SetStandardID(1);
    standard->SetName(QStringLiteral("Std"));
    standard->SetClassLanguage(7);
    auto* file = new TUGLFile;
    file->UGL_Descriptor = QStringLiteral("LOGSTD1");
    // The file takes over the configuration here, so conf is empty afterwards; the standard has to
    // be filled in before this line.
    file->UGL_Conf = std::move(conf);
    UGLConfigs().Add(file);
  }
  void TearDown() override {
    // The wrapper goes first because it holds a plain pointer to the object, which must not
    // outlive it.
    loaded.reset();
    object.reset();
    // The configuration list is shared by the whole process, so the entry is removed by its
    // descriptor; otherwise the next test's SetUp would add LOGSTD1 a second time.
    UGLConfigs().DeleteUGL(QStringLiteral("LOGSTD1"));
  }
  // A location with a layer table of language 3, marked as a ground description when
  // AGround, whose borehole names the standard AStandardID.
  void MakeLocation(bool AGround, quint16 AStandardID) {
    object = MakeObject(QStringLiteral("ABDBSEP3"),
                        {{"LAYERS", 2, {"LOCID", "RECID", "DEPTHTO:N"}, "", AGround ? (1u << 10) : 0u}});
    TGClass_Table* table = object->TABLES_CreateObjectTable(QStringLiteral("LAYERS"));
    ASSERT_NE(table, nullptr);
    object->TABLES_FindDataStructure(QStringLiteral("LAYERS"))->Description()->SetTab_Language(3);
    if (AGround) {
      TQuarloPtr<TGClass_UGL_Borehole> borehole = TGClass_UGL_Borehole::CreateRoot();
      borehole->FSampleGD_Config_Descriptor = QStringLiteral("LOGSTD1");
      borehole->SetStandardID(AStandardID);
      // release() empties the local pointer, so the descriptor and the standard ID are set before
      // the borehole is handed to the table.
      table->SetTableClassData(borehole.release());
    }
    loaded = TGClass_LoadedQuarloObject::CreateRoot();
    loaded->LoadedObject = object.get();
    // The fixture's own pointer keeps the object, so the wrapper is told not to hold it.
    loaded->HoldQuarloObjectInstance = false;
  }
  TQuarloPtr<TGClass_QuarloObject> object;
  TQuarloPtr<TGClass_LoadedQuarloObject> loaded;
};

TEST_F(LogTableStandard, AGroundDescriptionWithAConfiguredStandardGivesItsSymbolStandard) {
  // The plain table is also given ID 1, but no borehole is made for it, so the ID has no effect
  // and 3 comes back. ID 9 matches no configured standard, so that ground description falls back
  // to 3 as well.
  const struct {
    const char* Case;
    bool Ground;
    quint16 StandardID;
    qint32 Standard;
  } cases[] = {
      {"a plain layer table", false, 1, 3},
      {"a ground description with its standard", true, 1, 7},
      {"a ground description whose standard is not configured", true, 9, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    MakeLocation(c.Ground, c.StandardID);
    const TLogTableInfo info = LogPicturesFromObjectGraphics().TableInfo(*loaded, QStringLiteral("LAYERS"),
                                                                         QStringLiteral("LAYERS"), QString());
    EXPECT_TRUE(info.Found);
    EXPECT_EQ(info.Standard, c.Standard);
  }
  // No such table: nothing found.
  EXPECT_FALSE(LogPicturesFromObjectGraphics()
                   .TableInfo(*loaded, QStringLiteral("OTHER"), QStringLiteral("OTHER"), QString())
                   .Found);
}

class LogGroundDescription : public UGLModelTest {};

TEST_F(LogGroundDescription, TheQueryTableHoldsTheBoreholesOwnLayers) {
  RegisterGraphicColumnClasses();
  // The borehole's layers end at 1 and 2.5; these are the DEPTHTO values expected below, in this
  // order.
  AddLayer(1);
  AddLayer(2.5, 20);
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("ABDBSEP3"), {{"LAYERS", 2, {"LOCID", "RECID", "DEPTHTO:N"}, "", 1u << 10}});
  TGClass_Table* table = object->TABLES_CreateObjectTable(QStringLiteral("LAYERS"));
  ASSERT_NE(table, nullptr);
  // Field 2 is DEPTHTO. The value 9 differs from both layer depths, so a query that read the
  // object's table would show up in the count or the values.
  AddRow(table, {{2, QStringLiteral("9")}});  // the borehole's own record, not a layer
  // Borehole is empty after this, so the layers must be added before it.
  table->SetTableClassData(Borehole.release());
  TQuarloPtr<TGClass_LoadedQuarloObject> loaded = TGClass_LoadedQuarloObject::CreateRoot();
  loaded->LoadedObject = object.get();
  loaded->HoldQuarloObjectInstance = false;
  TQuarloPtr<TGClass_Table> result = TGClass_Table::CreateRoot();
  LogPicturesFromObjectGraphics().GroundDescriptionTable(*loaded, QStringLiteral("LAYERS"), *table, *result);
  ASSERT_EQ(result->RecordCount(), 2);
  // The field is looked up by name because the result table gets its structure from the query and
  // need not share the object table's field order.
  const int to = result->FindFieldIndex(QStringLiteral("DEPTHTO"));
  ASSERT_GE(to, 0);
  EXPECT_EQ(result->GetRecord(0)->GetValue(to).toDouble(), 1.0);
  EXPECT_EQ(result->GetRecord(1)->GetValue(to).toDouble(), 2.5);
  EXPECT_EQ(table->RecordCount(), 1) << "the object's table stays as it was";
}

}  // namespace
