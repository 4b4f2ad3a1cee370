// The borehole log's layer-query frames: the operation frame lists the registry's files and
// the file's operations of the chosen kind, stores a chosen file with the program-data folder
// as the root macro (only a whole leading folder), resets the operation and posts 203 once;
// a file that cannot be read shows its error once and leaves the list empty. The single query
// without an object offers only its stored field; the geothermal options enable their edits
// by the display and open the interval dialog when the interval edit takes the focus.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QTemporaryDir>

#include "LayerQueryFramesTestSupport.h"
#include "objectmodel/Quarlo.Compare.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/queries/FRM_LogLayerQuery.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Execute.h"
#include "queries/TG_SVQ_Geothermic.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "ui/Quarlo.EditControls.h"

using namespace lqtest;

namespace {

// The tests run the frames against real query files: SetUp saves one query with a few operations
// into two temporary folders and has the global registry search both. The operation frame takes
// its file box from the registry and its operation box from the chosen file, and writes the choice
// into Log. The single query and geothermal frames work on other parts of the same Log. Files and
// folders must exist before the registry searches them, and a frame must be filled before an entry
// can be chosen. Posted() is emptied by reading, so each expectation counts the messages since the
// last one.
class LogLayerQueryFrames : public LayerQueryFrames {
 protected:
  void SetUp() override {
    LayerQueryFrames::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Data = Dir.path() + QStringLiteral("/QuarloData");
    // The name begins with the full name of the data folder on purpose: a plain comparison of
    // leading characters would take "QuarloData2/Foreign.QLQ" for a file inside "QuarloData".
    Other = Dir.path() + QStringLiteral("/QuarloData2");
    ASSERT_TRUE(QDir().mkpath(Data + QStringLiteral("/queries")));
    ASSERT_TRUE(QDir().mkpath(Other));
    QuarloConfig()->ConfigSystem()->SetProgramDataFolder(Data + u'/');
    Query->SetObjectTypeDesc(QStringLiteral("ABDBSEP3"));
    // The position within its kind becomes the number shown in brackets, starting at 1: "Sands
    // [1]", "Gravels [2]", and "Heat [1]" among the geothermal calculations. Changing the order
    // here changes the texts the tests look for.
    AddOperation(Query->Execute()->Classifications(), "Sands");
    AddOperation(Query->Execute()->Classifications(), "Gravels");
    AddOperation(Query->Execute()->Generalisations(), "Packets");
    AddItemOf<TGClass_SVQ_Geothermic>(Query->Execute()->Geothermics())->SetGeothermicName(QStringLiteral("Heat"));
    // Saved after the operations are added, as the files hold the state of this moment. Both get
    // the same bytes, so the tests tell them apart by path alone.
    Borehole = Write(Data + QStringLiteral("/queries/Borehole.QLQ"), Query->SaveQuarloClassToBytes());
    Foreign = Write(Other + QStringLiteral("/Foreign.QLQ"), Query->SaveQuarloClassToBytes());
    LoadGlobalLayerQueries();
    ASSERT_NE(GlobalLayerQueries(), nullptr);
    // The two folders are joined by a semicolon. The tests expect Borehole at index 0 and Foreign
    // at index 1.
    GlobalLayerQueries()->SearchFolders = Data + QStringLiteral("/queries;") + Other;
    GlobalLayerQueries()->DoNewSearch = true;
    Log = TGClass_LogLayerQuery::CreateRoot();
  }
  // Log goes first, then the registry, and the base fixture last, the reverse of SetUp.
  void TearDown() override {
    Log.reset();
    FreeGlobalLayerQueries();
    LayerQueryFrames::TearDown();
  }
  // Serves classifications and generalisations, whose entries share one class; the geothermal
  // calculation has a class of its own and is therefore added directly in SetUp.
  static void AddOperation(TG_Quarlo* AOperations, const char* AName) {
    auto* o = AddItemOf<TGClass_SVQ_Operation>(AOperations);
    o->SetOperationName(QString::fromUtf8(AName));
    o->IDs()->SetSeparatedIDs(QStringLiteral("0"), u',', false, false);
  }
  // Opening with WriteOnly empties an existing file or creates a missing one, so the same helper
  // can later put damaged bytes in place of a good query. The file is closed when f goes out of
  // scope, before the caller uses the returned path. The check is an EXPECT because the fatal
  // ASSERT form cannot be used in a function that returns a value.
  static QString Write(const QString& APath, const QByteArray& ABytes) {
    QFile f(APath);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return APath;
  }
  static QStringList Lines(const QComboBox* ACombo) {
    QStringList lines;
    for (int i = 0; i < ACombo->count(); ++i) lines << ACombo->itemText(i);
    return lines;
  }
  // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
  // sent by hand. This also makes choosing the current entry again count as a choice, which
  // setCurrentIndex alone would not report. A missing text gives index -1 and ends this helper,
  // but not the test that called it.
  static void Choose(QComboBox* ACombo, const QString& AText) {
    const int index = ACombo->findText(AText);
    ASSERT_GE(index, 0) << AText.toStdString();
    ACombo->setCurrentIndex(index);
    emit ACombo->activated(index);
  }
  TGClass_LogLayerQueryOperation* Operation() const { return Log->LayerQueryOperation(); }

  // The folder and the query files in it are deleted when the fixture is destroyed, so each test
  // starts with fresh files.
  QTemporaryDir Dir;
  // Data and Other are kept without a closing slash; Borehole and Foreign are the full paths of
  // the files written.
  QString Data, Other, Borehole, Foreign;
  TQuarloPtr<TGClass_LogLayerQuery> Log;
};

}  // namespace

TEST_F(LogLayerQueryFrames, EachFrameIsFoundForItsClassAndByNameAndFillingPostsNothing) {
  const struct {
    TG_Quarlo* Object;
    const char* Name;
  } cases[] = {{Operation(), "TGFRM_LogLayerQueryOperation"},
               {Log->LayerSingleQuery(), "TGFRM_LogLayerSingleQuery"},
               {Operation()->GeothermicOptions(), "TGFRM_LogLayerQueryGeothermic"}};
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  // The full path is stored here, although choosing the same file would store the macro form. The
  // comparison of bytes below thus also shows that filling does not rewrite a path into the other
  // form.
  Operation()->SetOperationFile(Borehole);
  Operation()->SetOperationID(2);
  const QByteArray before = Log->SaveQuarloClassToBytes();
  for (const auto& c : cases) {
    TQ3PropertyFrameClass cls = classes.FindClass(c.Object, nullptr);
    EXPECT_NE(cls, nullptr) << c.Name;
    EXPECT_EQ(cls, DataTypeFrameClassByName(QString::fromLatin1(c.Name))) << c.Name;
    // EXPECT_NE lets the test run on, so a missing class must be skipped here before it is used;
    // the remaining cases are still checked.
    if (!cls) continue;
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    // The object has to be set before SetupEdits, which fills the controls from it.
    frame->SetPropertyClassObject(c.Object, &Handler);
    frame->SetupEdits();
  }
  EXPECT_EQ(Log->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(LogLayerQueryFrames, ThePathTakesTheRootMacroOnlyAsItsLeadingFolder) {
  // Each row gives the full path, the data folder and the expected stored text. The folder counts
  // with or without its closing separator, and the separator after the macro stays as it was in
  // the path, slash or backslash. With an empty folder there is nothing to replace, so the path
  // comes back unchanged.
  const struct {
    const char* Path;
    const char* Folder;
    const char* Stored;
  } cases[] = {
      {"/srv/QuarloData/q/a.QLQ", "/srv/QuarloData/", "$%QUARLOROOT$/q/a.QLQ"},
      {"/srv/quarlodata/a.QLQ", "/srv/QuarloData", "$%QUARLOROOT$/a.QLQ"},      // letter case ignored
      {"/srv/QuarloData2/a.QLQ", "/srv/QuarloData/", "/srv/QuarloData2/a.QLQ"},  // another folder
      {"/home/x/srv/QuarloData/a.QLQ", "/srv/QuarloData/", "/home/x/srv/QuarloData/a.QLQ"},
      {"C:\\Quarlo\\Data\\a.QLQ", "C:\\Quarlo\\Data\\", "$%QUARLOROOT$\\a.QLQ"},
      {"", "/srv/QuarloData/", ""},
      {"/srv/QuarloData/a.QLQ", "", "/srv/QuarloData/a.QLQ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LayerQueryRootMacroPath(QString::fromUtf8(c.Path), QString::fromUtf8(c.Folder)), QString::fromUtf8(c.Stored))
        << c.Path;
}

TEST_F(LogLayerQueryFrames, ChoosingAFileStoresItResetsTheOperationAndPostsOnce) {
  // A number other than 0 is needed beforehand, or the reset by choosing a file could not be seen.
  Operation()->SetOperationID(5);
  auto frame = FrameFor<TGFRM_LogLayerQueryOperation>(Operation());
  ASSERT_TRUE(frame);
  EXPECT_EQ(Lines(frame->CBFiles), QStringList({"Borehole [0]", "Foreign [1]"}));
  EXPECT_TRUE(Posted().isEmpty()) << "filling posts nothing";
  EXPECT_EQ(frame->CBOps->count(), 0);
  Choose(frame->CBFiles, QStringLiteral("Borehole [0]"));
  EXPECT_EQ(Operation()->OperationFile(), QStringLiteral("$%QUARLOROOT$/queries/Borehole.QLQ"));
  // The stored text keeps the macro, while GetOperationFileName() gives the real path back with
  // the data folder put in.
  EXPECT_EQ(Operation()->GetOperationFileName(), Borehole);
  EXPECT_EQ(Operation()->OperationID(), 0);
  EXPECT_EQ(Lines(frame->CBOps), QStringList({"Sands [1]", "Gravels [2]"}));
  // Choosing the file changes the path, the operation number and the operation box, but posts a
  // single message.
  EXPECT_EQ(Posted(), QList<qint64>{203}) << "once";
  Choose(frame->CBOps, QStringLiteral("Gravels [2]"));
  EXPECT_EQ(Operation()->OperationID(), 2);
  EXPECT_EQ(Posted(), QList<qint64>{203});
  frame->RBGeothermic->click();
  EXPECT_EQ(Operation()->OperationType(), dloglct_geothermic);
  // The number counts within one kind, so the 2 of "Gravels" would point past the single
  // geothermal entry if it were kept.
  EXPECT_EQ(Operation()->OperationID(), 0);
  EXPECT_EQ(Lines(frame->CBOps), QStringList{QStringLiteral("Heat [1]")}) << "the geothermal calculations";
  EXPECT_EQ(Posted(), QList<qint64>{203});
  Choose(frame->CBFiles, QStringLiteral("Foreign [1]"));
  EXPECT_EQ(Operation()->OperationFile(), Foreign) << "a folder that only begins like the data folder";

  // Filling again finds the stored file and the operation.
  Operation()->SetOperationID(1);
  // Filling works from the stored values alone: the path has to lead back to index 1 in the file
  // box, and number 1 to "Heat" because the geothermal kind is still set.
  frame->SetupEdits();
  EXPECT_EQ(frame->CBFiles->currentText(), QStringLiteral("Foreign [1]"));
  EXPECT_EQ(frame->CBOps->currentText(), QStringLiteral("Heat [1]"));
  EXPECT_TRUE(frame->RBGeothermic->isChecked());
}

TEST_F(LogLayerQueryFrames, TextWithoutAValidIndexStoresNoFile) {
  auto frame = FrameFor<TGFRM_LogLayerQueryOperation>(Operation());
  ASSERT_TRUE(frame);
  // A valid choice first, so that there is a stored file and a filled operation box for the typed
  // text to clear.
  Choose(frame->CBFiles, QStringLiteral("Borehole [0]"));
  // Three ways to miss: no brackets at all, a number beyond the two files at 0 and 1, and brackets
  // without a number.
  for (const char* typed : {"Borehole", "Borehole [7]", "x [a]"}) {
    frame->CBFiles->setEditText(QString::fromUtf8(typed));
    // QLineEdit emits textEdited for typing but not for text set from code, so the signal is sent
    // by hand.
    emit frame->CBFiles->lineEdit()->textEdited(frame->CBFiles->currentText());
    EXPECT_EQ(Operation()->OperationFile(), QString()) << typed;
    EXPECT_EQ(frame->CBOps->count(), 0) << typed;
  }
}

TEST_F(LogLayerQueryFrames, AnUnknownStoredFileIsShownAndKeepsItsOperation) {
  // This path is not among the registry's files. The frame puts it on top of the file box as it
  // stands, so that opening the frame does not lose it.
  Operation()->SetOperationFile(QStringLiteral("/elsewhere/Old.QLQ"));
  Operation()->SetOperationID(4);
  auto frame = FrameFor<TGFRM_LogLayerQueryOperation>(Operation());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CBFiles->itemText(0), QStringLiteral("/elsewhere/Old.QLQ"));
  EXPECT_EQ(frame->CBFiles->currentIndex(), 0);
  EXPECT_EQ(frame->CBOps->count(), 0);
  // With no operations to offer, the number cannot be matched to an entry, and it must still
  // survive the filling.
  EXPECT_EQ(Operation()->OperationID(), 4);
  EXPECT_TRUE(Messages.Texts.isEmpty());
}

TEST_F(LogLayerQueryFrames, AFileThatCannotBeReadShowsItsErrorOnce) {
  auto frame = FrameFor<TGFRM_LogLayerQueryOperation>(Operation());
  ASSERT_TRUE(frame);
  // Deleted after the frame was filled, so the file box still offers an entry whose file no longer
  // exists.
  ASSERT_TRUE(QFile::remove(Borehole));  // listed, then gone
  Choose(frame->CBFiles, QStringLiteral("Borehole [0]"));
  ASSERT_EQ(Messages.Texts.size(), 1);
  EXPECT_EQ(NoBlanks(Messages.Texts[0]), NoBlanks(ResStrFmt(3692, {Borehole})));
  EXPECT_EQ(frame->CBOps->count(), 0);
  // The choice is stored and posted even though the file could not be read.
  EXPECT_EQ(Posted(), QList<qint64>{203});
  // A damaged file: its own error, once; the frame goes on working.
  Write(Borehole, QByteArray("QLQ but not a layer query"));
  // The index is already the current one here, so it is the activated signal in Choose that makes
  // the frame read the file again.
  Choose(frame->CBFiles, QStringLiteral("Borehole [0]"));
  EXPECT_EQ(Messages.Texts.size(), 2);
  EXPECT_EQ(frame->CBOps->count(), 0);
  Choose(frame->CBFiles, QStringLiteral("Foreign [1]"));
  // The count stays at two, one for each failed choice: reading a good file adds no message.
  EXPECT_EQ(Messages.Texts.size(), 2);
  // Foreign holds the same query, so its two classifications, "Sands" and "Gravels", are offered.
  EXPECT_EQ(frame->CBOps->count(), 2);
}

TEST_F(LogLayerQueryFrames, ASingleQueryWithoutObjectOffersItsStoredField) {
  TGClass_LogLayerSingleQuery* q = Log->LayerSingleQuery();
  q->SetQueryField(QStringLiteral("SEP3LAY.PETRO"));
  q->SetQueryDefinition(QStringLiteral("S%"));
  auto frame = FrameFor<TGFRM_LogLayerSingleQuery>(q);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CurrentObject, nullptr);
  // The stored field is the sole entry and is selected, so the value stays visible even where no
  // object can supply a list of fields.
  EXPECT_EQ(Lines(frame->CBFields), QStringList{QStringLiteral("SEP3LAY.PETRO")});
  EXPECT_EQ(frame->CBFields->currentIndex(), 0);
  EXPECT_EQ(frame->EDCodes->text(), QStringLiteral("S%"));
  EXPECT_EQ(frame->FieldDictionary(), nullptr);
  frame->Bt_DictWild->click();
  frame->EDCodes->DoButtonClick();
  EXPECT_TRUE(Modal.isEmpty()) << "no dictionary: the buttons do nothing";
  EXPECT_TRUE(Messages.Texts.isEmpty());
  EXPECT_TRUE(Posted().isEmpty());
  // Blanks at the end are cut off before storing, while the one after the comma stays: "G%, S  "
  // becomes "G%, S".
  frame->EDCodes->setText(QStringLiteral("G%, S  "));
  EXPECT_EQ(q->QueryDefinition(), QStringLiteral("G%, S"));
  EXPECT_EQ(Posted(), QList<qint64>{203});
  // As with the files, the part in brackets is what gets stored; the caption before it is for the
  // reader.
  frame->CBFields->setEditText(QStringLiteral("Colour [SEP3LAY.FARBE]"));
  emit frame->CBFields->lineEdit()->textEdited(frame->CBFields->currentText());
  EXPECT_EQ(q->QueryField(), QStringLiteral("SEP3LAY.FARBE"));
  // Without brackets no field can be taken from the text, so the stored field is emptied rather
  // than left at its former value.
  frame->CBFields->setEditText(QStringLiteral("no brackets"));
  emit frame->CBFields->lineEdit()->textEdited(frame->CBFields->currentText());
  EXPECT_EQ(q->QueryField(), QString());
  EXPECT_EQ(Posted(), (QList<qint64>{203, 203}));
}

TEST_F(LogLayerQueryFrames, TheGeothermalOptionsEnableByDisplay) {
  TGClass_LogLayerQueryGeothermic* g = Operation()->GeothermicOptions();
  auto frame = FrameFor<TGFRM_LogLayerQueryGeothermic>(g);
  ASSERT_TRUE(frame);
  // The display by layers is the starting state, and it needs neither the intervals nor the end
  // depth, so both edits begin disabled.
  EXPECT_TRUE(frame->RB_Layers->isChecked());
  EXPECT_FALSE(frame->EDI->isEnabled());
  EXPECT_FALSE(frame->EDMaxDepth->isEnabled());
  frame->RB_Single->click();
  EXPECT_EQ(g->GeothermicDisplay(), lqgtd_SingleLog);
  EXPECT_TRUE(frame->EDMaxDepth->isEnabled());
  // The label is switched together with its edit, so the pair looks enabled or disabled as one.
  EXPECT_TRUE(frame->LBT->isEnabled());
  EXPECT_FALSE(frame->EDI->isEnabled());
  EXPECT_FALSE(frame->LBI->isEnabled());
  frame->RB_Intervalls->click();
  EXPECT_EQ(g->GeothermicDisplay(), lqgtd_Intervalls);
  EXPECT_TRUE(frame->EDI->isEnabled());
  EXPECT_FALSE(frame->EDMaxDepth->isEnabled());
  frame->RBSum->click();
  EXPECT_EQ(g->GeothermicText(), lqgtv_sum);
  // Two changes of display and one of the text option, each posted once.
  EXPECT_EQ(Posted(), (QList<qint64>{203, 203, 203}));
}

// Compared with the options of another log, the end depth that differs is red; the display
// options, equal, are not. The controls carry their property numbers.
TEST_F(LogLayerQueryFrames, TheGeothermalOptionsShowTheComparedValuesInRed) {
  TGClass_LogLayerQueryGeothermic* g = Operation()->GeothermicOptions();
  TQuarloPtr<TGClass_LogLayerQuery> compared = TGClass_LogLayerQuery::CreateRoot();
  TGClass_LogLayerQueryGeothermic* other = compared->LayerQueryOperation()->GeothermicOptions();
  // Set relative to the present end depth, so the two differ whatever the starting value is.
  other->SetEndDepth(g->EndDepth() + 5);
  // The compare information has to be there before the other object can be entered in it, and both
  // steps come before the frame is filled, since the filling sets the marks.
  Compare_QuarloCompareNeeded(g);
  g->Compare_CompareInfo()->SetCompareClass(other);
  auto frame = FrameFor<TGFRM_LogLayerQueryGeothermic>(g);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CompareMarks.Marked(), QList<QWidget*>{frame->EDMaxDepth});
  // Both display buttons carry number 1 because they edit the same property; the marks go by
  // property, not by control.
  const std::pair<QWidget*, int> tags[] = {{frame->RB_Layers, 1}, {frame->RB_Single, 1}, {frame->EDI, 2},
                                           {frame->EDMaxDepth, 3}, {frame->RBSum, 4}};
  for (const auto& [control, tag] : tags) EXPECT_EQ(control->property("Tag").toInt(), tag) << tag;
  // Cleared while the compared object still exists, so that g is not left pointing to it after the
  // test.
  Compare_QuarloCompareClear(g);
}

TEST_F(LogLayerQueryFrames, FocusOnTheIntervalsOpensTheirDialog) {
  TGClass_LogLayerQueryGeothermic* g = Operation()->GeothermicOptions();
  g->SetGeothermicDisplay(lqgtd_Intervalls);
  auto frame = FrameFor<TGFRM_LogLayerQueryGeothermic>(g);
  ASSERT_TRUE(frame);
  const QString stored = g->Intervalls();
  QString label;
  // OnModal answers in place of the user: it sees the dialog, notes the label and returns the
  // result the dialog is to end with.
  OnModal = [&](QDialog& ADialog) {
    if (auto* d = qobject_cast<TFRM_Dlg_String*>(&ADialog)) label = d->LB1->text();
    return int(mrCancel);
  };
  QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
  // sendEvent delivers the event before it returns, so a dialog opened directly by the handler
  // would already be counted in the next check. The frame puts the opening off until the event
  // loop runs, which processEvents does below.
  QApplication::sendEvent(frame->EDI, &focus);
  EXPECT_TRUE(Modal.isEmpty()) << "not inside the focus event";
  QCoreApplication::processEvents();
  EXPECT_EQ(Modal.size(), 1) << "right after it";
  EXPECT_EQ(label, ResStr(2284));
  EXPECT_EQ(g->Intervalls(), stored) << "cancel keeps the intervals";
  EXPECT_TRUE(Posted().isEmpty());
  // Qt gives this reason when a window becomes active again, as happens after a dialog closes.
  // Without the distinction, closing the interval dialog would open it anew each time.
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(frame->EDI, &back);
  QCoreApplication::processEvents();
  EXPECT_EQ(Modal.size(), 1) << "the focus coming back from the dialog opens nothing";
  OnModal = [&](QDialog& ADialog) {
    // The blanks around the text are there to show that the input is trimmed before it is stored.
    if (auto* d = qobject_cast<TFRM_Dlg_String*>(&ADialog)) d->EDString->setText(QStringLiteral(" 10,20,30 "));
    return int(mrOk);
  };
  // The button opens the dialog within the call, so no event processing is needed before the
  // checks.
  frame->EDI->DoButtonClick();
  EXPECT_EQ(g->Intervalls(), QStringLiteral("10,20,30"));
  EXPECT_EQ(Posted(), QList<qint64>{203});
}

TEST_F(LogLayerQueryFrames, Pictures) {
  // The macro form is resolved against the data folder set in SetUp, so the frame in the picture
  // finds the file and its first operation.
  Operation()->SetOperationFile(QStringLiteral("$%QUARLOROOT$/queries/Borehole.QLQ"));
  Operation()->SetOperationID(1);
  Pictures<TGFRM_LogLayerQueryOperation>(Operation(), QStringLiteral("TGFRM_LogLayerQueryOperation"));
  Log->LayerSingleQuery()->SetQueryField(QStringLiteral("SEP3LAY.PETRO"));
  Log->LayerSingleQuery()->SetQueryDefinition(QStringLiteral("S%,G%"));
  Pictures<TGFRM_LogLayerSingleQuery>(Log->LayerSingleQuery(), QStringLiteral("TGFRM_LogLayerSingleQuery"));
  Pictures<TGFRM_LogLayerQueryGeothermic>(Operation()->GeothermicOptions(), QStringLiteral("TGFRM_LogLayerQueryGeothermic"));
}
