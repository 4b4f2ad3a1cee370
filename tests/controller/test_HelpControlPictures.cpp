// The controls the help topics name, as the program registers them: every built one is
// pictured in help mode with no object attached, posts nothing and leaves no window behind;
// the help window shows a topic of each chapter group with its page and picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QSet>
#include <QTextBrowser>
#include <iostream>

#include "config/TG_QuarloConfig.h"
#include "controller/ServiceFrames.h"
#include "gui/queries/FRM_GQAnd.h"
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

void RegisterProgramControls() {
  RegisterControllerClasses();
  if (!StringResources()) LoadAllStringResources();
  UserLanguage = gstr_english;
  CreateGlobalImages();
  // As the program registers them: the service frames, then the query model's frames.
  RegisterServiceFrames(QuarloFrameClasses());
  RegisterQueryFrames(QuarloFrameClasses());
}
}  // namespace

TEST(HelpControlPictures, EveryBuiltControlOfTheTableIsPicturedInHelpModeAndPostsNothing) {
  RegisterProgramControls();
  TG_QuarloHelpRoot root;
  TPostWatch watch;
  qApp->installEventFilter(&watch);
  QMap<QString, int> missing;  // class name -> rows
  QSet<QString> built;
  int pictured = 0;
  for (const TQuarloHelpTopicRow& row : QuarloHelpTopicRows()) {
    const QString name = QString::fromLatin1(row.HelpCtrlClass);
    if (name.isEmpty()) continue;
    if (FindHelpControlClass(name).IsNull()) {
      ++missing[name];
      continue;
    }
    SCOPED_TRACE(row.HelpClassID);
    const QImage image = root.FindHelpClassByID(row.HelpClassID)->GetControlClassImage();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(HasContent(image)) << name.toStdString();
    ++pictured;
    if (!built.contains(name)) {
      built.insert(name);
      QDir().mkpath(TestPictureFolder());
      EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/help_control_%1.png").arg(name)));
    }
  }
  qApp->removeEventFilter(&watch);
  EXPECT_EQ(watch.Posted, 0);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
  // The rows the issue names.
  for (int id : {6331, 10396, 10401, 11091, 11284})
    EXPECT_TRUE(HasContent(root.FindHelpClassByID(id)->GetControlClassImage())) << id;
  EXPECT_TRUE(built.contains(QStringLiteral("TGFRM_Collection")));
  // What is pictured and what is still to be built.
  int missingRows = 0;
  for (int n : missing) missingRows += n;
  std::cout << "[ help controls ] pictured " << pictured << " rows of " << built.size() << " classes; "
            << missingRows << " rows of " << missing.size() << " classes not built:";
  for (auto it = missing.cbegin(); it != missing.cend(); ++it)
    std::cout << ' ' << it.key().toStdString() << '(' << it.value() << ')';
  std::cout << std::endl;
  EXPECT_EQ(pictured + missingRows, 753);
  FreeGlobalImages();
}

TEST(HelpControlPictures, TheHelpWindowShowsATopicOfEachChapterGroup) {
  RegisterProgramControls();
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
