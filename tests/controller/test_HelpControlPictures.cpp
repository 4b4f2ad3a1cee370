// The controls the help topics name, as the program registers them: every row of the data and
// graphic chapters finds its class and draws it, every other built one is pictured too, in
// help mode with no object attached, posting nothing and leaving no window behind; the help
// window shows a topic of each chapter group with its page and picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QSet>
#include <QTextBrowser>
#include <iostream>

#include "config/TG_QuarloConfig.h"
#include "controller/ProgramControls.h"
#include "controller/ServiceFrames.h"
#include "help/Dlg_QuarloHelp.h"
#include "help/QuarloHelpControls.h"
#include "help/QuarloHelper.h"
#include "objectmodel/TG_StringResources.h"
#include "service/QuarloServiceClasses.h"
#include "support/TestPictures.h"
#include "ui/Q3BFrame.h"
#include "ui/QuarloImages.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {
// Counts the property-change and node messages delivered anywhere in the program.
class TPostWatch : public QObject {
 public:
  int Posted = 0;
  bool eventFilter(QObject* Watched, QEvent* E) override {
    if (auto* m = dynamic_cast<TQuarloWindowMessage*>(E))
      if (m->WParam() == PCM_ObjectChanged || m->WParam() == PCM_NodeChanged) ++Posted;
    return QObject::eventFilter(Watched, E);
  }
};

// More than one colour: the control drew something.
bool HasContent(const QImage& Image) {
  if (Image.isNull() || Image.width() == 0 || Image.height() == 0) return false;
  const QRgb first = Image.pixel(0, 0);
  for (int y = 0; y < Image.height(); y += 2)
    for (int x = 0; x < Image.width(); x += 2)
      if (Image.pixel(x, y) != first) return true;
  return false;
}

void RegisterTheProgramsControls() {
  RegisterControllerClasses();
  if (!StringResources()) LoadAllStringResources();
  UserLanguage = gstr_english;
  CreateGlobalImages();
  // As the program registers them: its start-up registrations, then the main window's
  // service frames.
  RegisterProgramControls();
  RegisterServiceFrames(QuarloFrameClasses());
}

// The rows of the chapters of databases, projects, objects and measurement values, the
// graphic chapter's own row and its children from the file formats to the complex graphic
// elements, each with its whole subtree.
QSet<qint32> RowsOfTheGraphicAndDataChapters() {
  QSet<qint32> rows = {33};
  QList<qint32> open = {569, 67, 141, 3752, 3215, 1904, 1911, 498, 1378};
  while (!open.isEmpty()) {
    const qint32 id = open.takeLast();
    rows.insert(id);
    for (const TQuarloHelpTopicRow* child : QuarloHelpChildRows(id)) open.append(child->HelpClassID);
  }
  return rows;
}
}  // namespace

// Each row of these chapters names a class the program registers, and its picture shows the
// control; the other chapters' rows are pictured where their class is built.
TEST(HelpControlPictures, EveryControlOfTheGraphicAndDataChaptersIsPicturedInHelpModeAndPostsNothing) {
  RegisterTheProgramsControls();
  const QSet<qint32> strictRows = RowsOfTheGraphicAndDataChapters();
  TG_QuarloHelpRoot root;
  TPostWatch watch;
  qApp->installEventFilter(&watch);
  QMap<QString, int> missing;  // class name -> rows, of the other chapters
  QSet<QString> built;
  QSet<QString> pictures;
  int pictured = 0;
  int strict = 0;
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows()) {
    const QString name = QString::fromLatin1(row.HelpCtrlClass);
    if (name.isEmpty()) continue;
    const bool mustPicture = strictRows.contains(row.HelpClassID);
    strict += mustPicture;
    SCOPED_TRACE(QStringLiteral("help row %1, %2").arg(row.HelpClassID).arg(name).toStdString());
    if (FindHelpControlClass(name).IsNull()) {
      EXPECT_FALSE(mustPicture) << "no registration knows the class";
      if (!mustPicture) ++missing[name];
      continue;
    }
    const QImage image = root.FindHelpClassByID(row.HelpClassID)->GetControlClassImage();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(HasContent(image)) << "the picture is empty";
    ++pictured;
    // One picture of each class in each of its help modes.
    const QString picture =
        row.HelpCtrlClassMode > 1 ? QStringLiteral("%1_%2").arg(name).arg(row.HelpCtrlClassMode) : name;
    if (!pictures.contains(picture)) {
      pictures.insert(picture);
      QDir().mkpath(TestPictureFolder());
      EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/help_control_%1.png").arg(picture)));
    }
    built.insert(name);
  }
  qApp->removeEventFilter(&watch);
  EXPECT_EQ(strict, 494) << "the rows of these chapters that name a control";
  EXPECT_EQ(watch.Posted, 0);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
  // Rows of the service and configuration chapters.
  // And the document import's two dialogs (enclosed objects, registration of descriptions).
  for (int id : {6331, 10396, 10401, 11091, 11284, 2022, 2023})
    EXPECT_TRUE(HasContent(root.FindHelpClassByID(id)->GetControlClassImage())) << id;
  // What is pictured and what the other chapters still name but this program does not build.
  int missingRows = 0;
  for (int n : missing) missingRows += n;
  std::cout << "[ help controls ] pictured " << pictured << " rows of " << built.size() << " classes; "
            << missingRows << " rows of " << missing.size() << " classes of other chapters not built:";
  for (auto it = missing.cbegin(); it != missing.cend(); ++it)
    std::cout << ' ' << it.key().toStdString() << '(' << it.value() << ')';
  std::cout << std::endl;
  EXPECT_EQ(pictured + missingRows, 753);
  FreeGlobalImages();
}

TEST(HelpControlPictures, TheHelpWindowShowsATopicOfEachChapterGroup) {
  RegisterTheProgramsControls();
  InitQuarloConfig(QString());
  QuarloConfig()->LocalRTFFolder = QStringLiteral(QUARLO_HELP_ARCHIVES);
  CreateQuarloHelper();
  // Graphics, well design, measurement graphics, layouts, configuration, the service.
  for (int id : {1944, 1330, 621, 11387, 6331, 10396}) {
    SCOPED_TRACE(id);
    ShowQuarloHelp(id);
    TDlg_QuarloHelp* w = QuarloHelpWindow();
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->SelectedTopic());
    EXPECT_EQ(w->SelectedTopic()->HelpClassID, id);
    EXPECT_TRUE(w->FdxREC->toPlainText().startsWith(w->SelectedTopic()->HelpClassName()));
    EXPECT_TRUE(HasContent(w->CurrentClassImage));
    EXPECT_FALSE(SaveTestPicture(*w, QStringLiteral("help_window_%1").arg(id)).isEmpty());
  }
  FreeQuarloHelpWindow();
  FreeQuarloHelper();
  DoneQuarloConfig();
  FreeGlobalImages();
}
