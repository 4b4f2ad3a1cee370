// The frame of a user SQL query's field mapping: found for its class and by name, posting no
// code; one grid line per mapping under the titles "Database" and "Table structure"; a typed
// key another line has, or one that could not stand in SQL, is refused with image 93 and the
// reason, and the mapping keeps its text; a line added, typed or deleted is written back at
// once, and deleting the last line leaves the mapping empty.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "FramesTestSupport.h"
#include "frames/queries/FRM_UserSQLFieldMapping.h"
#include "support/TestPictures.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_QueryParts.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/QuarloValueListEditor.h"

using namespace framestest;

namespace {

class FieldMappingFrame : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterTableClasses();
    Mapping = TGClass_UserSQLFieldMapping::CreateRoot();
    Mapping->SetFieldMapping(QStringLiteral("LOC_X=LOC.LOCREG.XCOORD\r\nLOC_Y=LOC.LOCREG.YCOORD\r\n"));
    Frame = FrameFor<TGFRM_UserSQLFieldMapping>(Mapping.get());
    ASSERT_NE(Frame, nullptr);
    Frame->show();
    QApplication::processEvents();
  }
  // A key typed into grid row ARow and committed, as the cell's editor does.
  void TypeKey(int ARow, const QString& AKey) { Frame->FVLEditor->item(ARow - 1, 0)->setText(AKey); }
  void Press(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, AKey, AModifiers);
    QApplication::sendEvent(Frame->FVLEditor, &press);
  }
  TQuarloPtr<TGClass_UserSQLFieldMapping> Mapping;
  std::unique_ptr<TGFRM_UserSQLFieldMapping> Frame;
};

const QString kStored = QStringLiteral("LOC_X=LOC.LOCREG.XCOORD\r\nLOC_Y=LOC.LOCREG.YCOORD\r\n");

}  // namespace

TEST_F(FieldMappingFrame, IsFoundForItsClassAndByNameAndShowsOneLinePerMapping) {
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  TQ3PropertyFrameClass byClass = classes.FindClass(Mapping.get(), nullptr);
  ASSERT_NE(byClass, nullptr);
  EXPECT_EQ(byClass, DataTypeFrameClassByName(QStringLiteral("TGFRM_UserSQLFieldMapping")));
  TQuarloValueListEditor* grid = Frame->FVLEditor;
  EXPECT_EQ(grid->Strings(), QStringList({"LOC_X=LOC.LOCREG.XCOORD", "LOC_Y=LOC.LOCREG.YCOORD"}));
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Database"));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Table structure"));
  EXPECT_EQ(grid->columnWidth(0), 150);
  EXPECT_GE(grid->columnWidth(1), 105);
  EXPECT_EQ(grid->DefaultRowHeight(), 21);
  EXPECT_EQ(grid->KeyOptions(), keyEdit | keyAdd | keyDelete | keyUnique);
  EXPECT_FALSE(Frame->LBRefused->isVisible());
  EXPECT_EQ(Mapping->FieldMapping(), kStored) << "filling writes nothing";
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(FieldMappingFrame, ARepeatedKeyIsRefusedAndTheMappingKeepsItsText) {
  TypeKey(2, QStringLiteral("loc_x"));
  EXPECT_EQ(Frame->FVLEditor->Keys(2), QStringLiteral("LOC_Y"));
  EXPECT_EQ(Mapping->FieldMapping(), kStored);
  EXPECT_EQ(Frame->IMGRefused->ImageIndex(), FieldMappingRefusedImage);
  EXPECT_EQ(Frame->LBRefused->text(), QStringLiteral("The entry 'loc_x' already exists."));
  EXPECT_TRUE(Frame->LBRefused->isVisible());
  EXPECT_FALSE(SaveTestPicture(*Frame, QStringLiteral("TGFRM_UserSQLFieldMapping")).isEmpty());
  // A key of its own clears the message and is stored.
  TypeKey(2, QStringLiteral("LOC_Z"));
  EXPECT_EQ(Mapping->FieldMapping(), QStringLiteral("LOC_X=LOC.LOCREG.XCOORD\r\nLOC_Z=LOC.LOCREG.YCOORD\r\n"));
  EXPECT_FALSE(Frame->LBRefused->isVisible());
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(FieldMappingFrame, ADatabaseFieldThatCouldNotStandInSQLIsRefused) {
  for (const char* key : {"LOC X", "X;DROP TABLE LOC", "X'--", "\"LOC\"", "A.B.C", "1X"}) {
    SCOPED_TRACE(key);
    TypeKey(1, QString::fromLatin1(key));
    EXPECT_EQ(Frame->FVLEditor->Keys(1), QStringLiteral("LOC_X"));
    EXPECT_EQ(Mapping->FieldMapping(), kStored);
    EXPECT_EQ(Frame->IMGRefused->ImageIndex(), FieldMappingRefusedImage);
    EXPECT_EQ(Frame->LBRefused->text(),
              QStringLiteral("The name %1 is not a valid SQL name.").arg(QString::fromLatin1(key)));
  }
  TypeKey(1, QStringLiteral("LOCREG.XCOORD"));
  EXPECT_EQ(Mapping->FieldMapping(), QStringLiteral("LOCREG.XCOORD=LOC.LOCREG.XCOORD\r\nLOC_Y=LOC.LOCREG.YCOORD\r\n"));
  EXPECT_EQ(Frame->IMGRefused->ImageIndex(), -1);
}

TEST_F(FieldMappingFrame, AddedTypedAndDeletedLinesAreWrittenBackAndTheLastDeletedLeavesNothing) {
  Frame->FVLEditor->setCurrentCell(1, 1);
  Press(Qt::Key_Insert);
  ASSERT_EQ(Frame->FVLEditor->RowCount(), 4);
  EXPECT_EQ(Mapping->FieldMapping(), kStored) << "a line without key says nothing";
  TypeKey(3, QStringLiteral("LOC_Z"));
  Frame->FVLEditor->item(2, 1)->setText(QStringLiteral("LOC.LOCREG.ZCOORD"));
  EXPECT_EQ(Mapping->FieldMapping(), kStored + QStringLiteral("LOC_Z=LOC.LOCREG.ZCOORD\r\n"));
  for (int row : {2, 1}) {
    Frame->FVLEditor->setCurrentCell(row, 1);
    Press(Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(Mapping->FieldMapping(), QStringLiteral("LOC_X=LOC.LOCREG.XCOORD\r\n"));
  Frame->FVLEditor->setCurrentCell(0, 1);
  Press(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Frame->FVLEditor->RowCount(), 1);
  EXPECT_EQ(Mapping->FieldMapping(), QString());
  EXPECT_TRUE(Posted().isEmpty());
}
