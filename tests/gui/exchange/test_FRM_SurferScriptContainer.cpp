// The frame of the gridding program's script container: path and switches stored as typed and
// reported to the host, the file chooser, and the interpreter started with an argument list, never
// through a shell.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "exchange/publication/PublicationClasses.h"
#include "exchange/publication/TG_Interpolation.h"
#include "gui/exchange/FRM_CommandScript.h"
#include "gui/exchange/FRM_SurferScriptContainer.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/PropertyChangeReceiver.h"
#include "support/TestPictures.h"
#include "ui/QuarloImages.h"

using namespace quarlo_test;

namespace {

// Answers the file chooser without a window. It notes the filter and the name the chooser starts
// from before it overwrites that name with Answer. An empty Answer, the default, counts as
// cancelled.
struct TFileAnswer : TNoDialogs {
  bool OpenFileName(TFileDialogRequest& request) override {
    Filters << request.Filters;
    Started << request.FileName;
    request.FileName = Answer;
    return !Answer.isEmpty();
  }
  QStringList Filters, Started;
  QString Answer;
};

// Opens the frame on the script container of an interpolation export, filled and with its posted
// messages delivered, so each test begins with a finished frame. Container belongs to Export and
// is not deleted here.
class SurferScriptContainerFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterPublicationClasses();
    Export = TGClass_InterpolationExport::CreateRoot();
    Container = Export->GetScriptContainer();
    Handler.MsgHandler = &Receiver;
    Handler.MsgIdent = QuarloPropertyChangeMessage();
    TQuarloFrameClasses classes;
    RegisterCommandScriptFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(Container, nullptr);
    // Ends SetUp if the registry gives another class, since the cast below would then be wrong.
    ASSERT_EQ(cls, FrameClassOf<TGFRM_SurferScriptContainer>());
    Frame.reset(static_cast<TGFRM_SurferScriptContainer*>(cls->Create(nullptr)));
    Frame->SetPropertyClassObject(Container, &Handler);
    Frame->SetupEdits();
    RunPosted();
    ASSERT_TRUE(Dir.isValid());
  }
  void TearDown() override {
    // The chooser test registers a local object that no longer exists here, so the pointer is
    // dropped before anything else is taken down.
    SetQuarloDialogs(nullptr);
    Frame.reset();
    RunPosted();
  }
  // Does not empty the list: the codes add up over a test, and one that wants a new count clears
  // Receiver.Codes itself.
  QList<qint64> Codes() {
    RunPosted();
    return Receiver.Codes;
  }
  // A file of the folder with the text, executable or not.
  QString MakeFile(const QString& AName, const QByteArray& AText, bool AExecutable) {
    const QString path = Dir.filePath(AName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText);
    f.close();
    // Given outright after the file is written, so the result does not depend on the rights a new
    // file gets by default. The execute right is what the interpreter test needs to switch.
    QFile::setPermissions(path, AExecutable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
  }

  TQuarloPtr<TGClass_InterpolationExport> Export;
  TGClass_SurferScriptContainer* Container = nullptr;
  TChangeReceiver Receiver;
  TQuarloFrameHandler Handler;
  std::unique_ptr<TGFRM_SurferScriptContainer> Frame;
  QTemporaryDir Dir;
};

TEST_F(SurferScriptContainerFrame, FillingPostsNothingAndEditsAreStoredAsTypedAndReported) {
  EXPECT_EQ(Frame->Edit_ScripterPath->text(),
            QStringLiteral("C:\\program files\\golden software\\surfer\\scripter\\scripter.exe"));
  EXPECT_EQ(Frame->Edit_ExecParam->text(), QStringLiteral("-x"));
  EXPECT_EQ(Frame->LB1->text(), QStringLiteral("Path to scripter.exe:"));
  EXPECT_EQ(Frame->LB2->text(), QStringLiteral("Execution parameters:"));
  EXPECT_TRUE(Codes().isEmpty());
  // Blanks at both ends and one inside the path: trimming or splitting anywhere on the way to the
  // container would show.
  const QString typed = QStringLiteral("  /opt/grid tools/scripter  ");
  Frame->Edit_ScripterPath->setText(typed);
  EXPECT_EQ(Container->ScripterPath(), typed) << "as typed, blanks kept";
  Frame->Edit_ExecParam->setText(QStringLiteral("-x  -q"));
  EXPECT_EQ(Container->ScripterExecuteParam(), QStringLiteral("-x  -q"));
  Frame->Edit_ScripterPath->setText(QString());
  EXPECT_TRUE(Container->ScripterPath().isEmpty()) << "an empty path is stored unchanged";
  // Three calls of setText, three codes; the emptied path counts as a change like the others.
  EXPECT_EQ(Codes(), (QList<qint64>{293, 293, 293})) << "each edit reaches the host as a change";
  EXPECT_FALSE(SaveTestPicture(*Frame, QStringLiteral("TGFRM_SurferScriptContainer")).isEmpty());
}

TEST_F(SurferScriptContainerFrame, TheChooserStartsFromTheTextAndStoresTheChosenFile) {
  TFileAnswer dialogs;
  SetQuarloDialogs(&dialogs);
  Frame->Edit_ScripterPath->setText(QStringLiteral("/opt/old/scripter"));
  RunPosted();
  // Drops the code of the edit above, so the one counted at the end can only come from the
  // chooser.
  Receiver.Codes.clear();
  // Answer is still empty, so this round is cancelled and has to leave the path alone.
  Frame->Edit_ScripterPath->DoButtonClick();
  EXPECT_EQ(Container->ScripterPath(), QStringLiteral("/opt/old/scripter")) << "cancelled";
  dialogs.Answer = QStringLiteral("/opt/new/scripter");
  Frame->Edit_ScripterPath->DoButtonClick();
  EXPECT_EQ(Frame->Edit_ScripterPath->text(), dialogs.Answer);
  EXPECT_EQ(Container->ScripterPath(), dialogs.Answer);
  // One code for two rounds: the cancelled one posted nothing.
  EXPECT_EQ(Codes(), QList<qint64>{293});
  ASSERT_FALSE(dialogs.Started.isEmpty());
  EXPECT_EQ(dialogs.Started.first(), QStringLiteral("/opt/old/scripter"));
  EXPECT_TRUE(dialogs.Filters.join(u'|').contains(QLatin1String("Executable file (*.exe)")));
}

TEST_F(SurferScriptContainerFrame, TheInterpreterGetsAnArgumentListAndNoShell) {
  const QString record = Dir.filePath(QStringLiteral("args.txt"));
  const QString planted = Dir.filePath(QStringLiteral("planted"));
  const QString program = MakeFile(QStringLiteral("scripter"),
                                   "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.toUtf8() +
                                       "'; done\nexit 3\n",
                                   true);
  Container->SetScripterPath(program);
  // Quotes hold "two words" together as one argument, while the semicolon is an ordinary
  // character. A shell would end the command there and run touch, which would create the planted
  // file.
  Container->SetScripterExecuteParam(QStringLiteral("-x \"two words\" ;touch ") + planted);
  // The script's name holds a blank and a shell substitution; it must arrive unchanged as the last
  // argument.
  const QString script = Dir.filePath(QStringLiteral("grid $(id).bas"));
  EXPECT_EQ(RunScriptInterpreter(*Container, script, 30000), 3);
  QFile f(record);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Every line ends with a line break, so the split leaves an empty part at the end, which is
  // skipped. Five arguments remain: four from the switches and the script's path.
  EXPECT_EQ(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("-x"), QStringLiteral("two words"), QStringLiteral(";touch"), planted, script}));
  EXPECT_FALSE(QFile::exists(planted)) << "no shell read the switches";

  // The same kind of script without the execute right. It would end with 0 if started, so it is
  // the exception, and not an exit code, that tells the refusal.
  Container->SetScripterPath(MakeFile(QStringLiteral("plain"), "#!/bin/sh\nexit 0\n", false));
  try {
    RunScriptInterpreter(*Container, script, 30000);
    ADD_FAILURE() << "a file that is not executable ran";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ScripterNotExecutable);
  }
}

TEST_F(SurferScriptContainerFrame, TheHelpPictureShowsTheDefaultsAndWritesNothing) {
  auto frame = std::make_unique<TGFRM_SurferScriptContainer>(nullptr);
  frame->SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame->Edit_ExecParam->text(), QStringLiteral("-x"));
  EXPECT_TRUE(frame->Edit_ScripterPath->text().endsWith(QLatin1String("scripter.exe")));
  // The fixture's frame has a container, unlike the one above. Switching it to the help form must
  // not report the example values as edits.
  Frame->SetHelpCtrlClassMode(true);
  EXPECT_TRUE(Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SurferScriptContainer_Help")).isEmpty());
}

}  // namespace
