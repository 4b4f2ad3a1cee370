// The load and save buttons of the parameter selection and the import and export buttons of
// the measurement programs frame, clicked as a user does with a damaged file or into a folder
// that is not there: the error reaches the error box (the same box the program's error
// display shows), the model keeps its bytes and the checks their state, and the next click
// works.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <functional>

#include "FramesTestSupport.h"
#include "ParameterSelectionTestSupport.h"
#include "support/TestFiles.h"
#include "base/EXT_EXC.h"
#include "frames/queries/DLG_SelectParameters.h"
#include "frames/queries/FRM_MesPrograms.h"
#include "support/TestPictures.h"
#include "support/UserClick.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloConnect.h"

using namespace framestest;

namespace {

class ClickedHandlerErrors : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    Type = NewWaterDataType();
    ASSERT_TRUE(Dir.isValid());
  }
  QString File(const QString& AName) const { return Dir.filePath(AName); }
  // The text of the error box for what ARun raises, as the box shows it.
  QString BoxOf(const std::function<void()>& ARun) {
    const qsizetype before = Dialogs.Texts.size();
    try {
      ARun();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      ShowQuarloErrorBox(e);
    }
    return Dialogs.Texts.size() == before + 1 ? Dialogs.Texts.takeLast() : QString();
  }

  TQuarloPtr<TGClass_MeasurementDataType> Type;
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(ClickedHandlerErrors, ParameterSelectionLoadAndSave) {
  TDlgSelectParameters dialog;
  dialog.MeasurementDataTypes->AddClassCopyToCollection(Type.get());
  dialog.WithLoad = true;
  dialog.show();
  ASSERT_TRUE(dialog.btn_Load->isVisible());
  // A whole selection file, saved by the button.
  const QString whole = File(QStringLiteral("whole.qps"));
  SetChecked(dialog, {QStringLiteral("PH"), QStringLiteral("CA")});
  Dialogs.FileAnswer = whole;
  ClickAsUser(dialog.btn_Save);
  const QByteArray bytes = ReadFileBytes(whole);
  ASSERT_FALSE(bytes.isEmpty());
  ASSERT_TRUE(Dialogs.Texts.isEmpty());

  SetChecked(dialog, {QStringLiteral("TEMP")});
  const QByteArray model = dialog.MeasurementDataTypes->SaveQuarloClassToBytes();
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  QByteArray random(4096, '\0');
  for (int i = 0; i < random.size(); ++i) random[i] = char((i * 7919 + 13) % 251);
  const TCase cases[] = {
      {"cut in the middle", bytes.left(bytes.size() / 2)},
      {"random bytes", random},
      {"empty", QByteArray()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = File(QString::fromLatin1(c.Name).replace(u' ', u'_') + QStringLiteral(".qps"));
    WriteFileBytes(file, c.Bytes);
    const QString box = BoxOf([&] { dialog.LoadSelectionFile(file); });
    ASSERT_FALSE(box.isEmpty());
    Dialogs.FileAnswer = file;
    ClickAsUser(dialog.btn_Load);
    EXPECT_EQ(Dialogs.Texts, QStringList{box});
    EXPECT_EQ(Checked(dialog), QStringList{QStringLiteral("TEMP")});
    EXPECT_EQ(dialog.MeasurementDataTypes->SaveQuarloClassToBytes(), model);
    EXPECT_TRUE(dialog.isVisible());
    Dialogs.Texts.clear();
  }
  // The next click loads a whole file.
  Dialogs.FileAnswer = whole;
  ClickAsUser(dialog.btn_Load);
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  EXPECT_EQ(Checked(dialog), (QStringList{QStringLiteral("PH"), QStringLiteral("CA")}));

  // A save into a folder that is not there: the box, no file, the next save works.
  const QString nowhere = File(QStringLiteral("missing/selection.qps"));
  const QByteArray before = dialog.MeasurementDataTypes->SaveQuarloClassToBytes();
  const QString box = BoxOf([&] { dialog.SaveSelectionFile(nowhere); });
  ASSERT_FALSE(box.isEmpty());
  Dialogs.FileAnswer = nowhere;
  ClickAsUser(dialog.btn_Save);
  EXPECT_EQ(Dialogs.Texts, QStringList{box});
  EXPECT_FALSE(QFileInfo::exists(nowhere));
  EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("missing"))));
  EXPECT_EQ(dialog.MeasurementDataTypes->SaveQuarloClassToBytes(), before);
  Dialogs.Texts.clear();
  const QString again = File(QStringLiteral("again.qps"));
  Dialogs.FileAnswer = again;
  ClickAsUser(dialog.btn_Save);
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  EXPECT_EQ(ReadFileBytes(again), bytes);
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("ClickedHandlerErrors_SelectParameters")).isEmpty());
}

TEST_F(ClickedHandlerErrors, MeasurementProgramsImportAndExport) {
  TGClass_MesProgram* a = Type->MesPrograms()->AddProgram(QStringLiteral("Field"));
  for (const char* f : {"PH", "TEMP"}) a->FieldList()->AddString(QLatin1String(f));
  auto frame = FrameFor<TGFRM_MesPrograms>(Type->MesPrograms());
  ASSERT_TRUE(frame);
  frame->resize(320, 300);
  frame->show();
  ASSERT_TRUE(frame->btn_Import->isEnabled());
  const QByteArray model = Type->SaveQuarloClassToBytes();
  // A field line before the first program line: 7255, the programs as they were.
  const QString malformed = File(QStringLiteral("malformed.txt"));
  WriteFileBytes(malformed, "[FIELDLISTS]\r\nPH\r\n[A]\r\nCA\r\n");
  const QString box = BoxOf([&] { Type->MESPROGRAMS_Import(malformed); });
  EXPECT_TRUE(box.contains(ResStr(7255))) << box.toStdString();
  Dialogs.FileAnswer = malformed;
  ClickAsUser(frame->btn_Import);
  EXPECT_EQ(Dialogs.Texts, QStringList{box});
  EXPECT_EQ(Type->SaveQuarloClassToBytes(), model);
  EXPECT_TRUE(frame->isVisible());
  Dialogs.Texts.clear();
  // The next click imports a whole file.
  const QString good = File(QStringLiteral("good.txt"));
  WriteFileBytes(good, "[FIELDLISTS]\r\n[Ions]\r\nCA\r\n");
  Dialogs.FileAnswer = good;
  ClickAsUser(frame->btn_Import);
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  QStringList names;
  Type->MESPROGRAMS_GetList(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Field"), QStringLiteral("Ions")}));

  // An export into a folder that is not there: the box, no file, the next export works.
  const QByteArray imported = Type->SaveQuarloClassToBytes();
  const QString nowhere = File(QStringLiteral("missing/programs.txt"));
  const QString refused = BoxOf([&] { Type->MESPROGRAMS_Export(nowhere); });
  ASSERT_FALSE(refused.isEmpty());
  Dialogs.FileAnswer = nowhere;
  ClickAsUser(frame->btn_Export);
  EXPECT_EQ(Dialogs.Texts, QStringList{refused});
  EXPECT_FALSE(QFileInfo::exists(nowhere));
  EXPECT_EQ(Type->SaveQuarloClassToBytes(), imported);
  Dialogs.Texts.clear();
  const QString exported = File(QStringLiteral("programs.txt"));
  Dialogs.FileAnswer = exported;
  ClickAsUser(frame->btn_Export);
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
  EXPECT_TRUE(ReadFileBytes(exported).startsWith("[FIELDLISTS]"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("ClickedHandlerErrors_MesPrograms")).isEmpty());
}

namespace {

// A programs frame whose showing raises on request, as a damaged model's showing may.
class TRaisingProgramsFrame : public TGFRM_MesPrograms {
 public:
  using TGFRM_MesPrograms::TGFRM_MesPrograms;
  void SetupEdits() override {
    if (Raise) throw EQuarloError::CreateRes(7632);
    TGFRM_MesPrograms::SetupEdits();
  }
  bool Raise = false;
};

}  // namespace

// The frame is shown again after a failed import; when that showing raises too, the import's
// error reaches the user and the program goes on. The error box wraps long lines: texts are
// compared with their blanks made one.
TEST_F(ClickedHandlerErrors, AnImportFailingWhileItsShowingFailsTooShowsTheImportsError) {
  Type->MesPrograms()->AddProgram(QStringLiteral("Field"));
  TRaisingProgramsFrame frame(nullptr);
  frame.SetPropertyClassObject(Type->MesPrograms(), &Handler);
  frame.SetupEdits();
  frame.resize(320, 300);
  frame.show();
  ASSERT_TRUE(frame.btn_Import->isEnabled());
  const QByteArray model = Type->SaveQuarloClassToBytes();
  const QString malformed = File(QStringLiteral("malformed.txt"));
  WriteFileBytes(malformed, "[FIELDLISTS]\r\nPH\r\n[A]\r\nCA\r\n");
  Dialogs.FileAnswer = malformed;
  frame.Raise = true;
  ClickAsUser(frame.btn_Import);
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_TRUE(Dialogs.Texts[0].simplified().contains(ResStr(7255).simplified())) << Dialogs.Texts[0].toStdString();
  EXPECT_FALSE(Dialogs.Texts[0].simplified().contains(ResStr(7632).simplified())) << Dialogs.Texts[0].toStdString();
  EXPECT_EQ(Type->SaveQuarloClassToBytes(), model);
  // A showing that raises after a whole import is that click's error.
  Dialogs.Texts.clear();
  const QString good = File(QStringLiteral("good.txt"));
  WriteFileBytes(good, "[FIELDLISTS]\r\n[Ions]\r\nCA\r\n");
  Dialogs.FileAnswer = good;
  ClickAsUser(frame.btn_Import);
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_TRUE(Dialogs.Texts[0].simplified().contains(ResStr(7632).simplified())) << Dialogs.Texts[0].toStdString();
  frame.Raise = false;
  Dialogs.Texts.clear();
  ClickAsUser(frame.btn_Import);
  EXPECT_TRUE(Dialogs.Texts.isEmpty());
}
