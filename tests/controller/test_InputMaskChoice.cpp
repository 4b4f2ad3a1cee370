// The mask choice installed behind the input mask registration: the dialog offers the
// registration's mask lines under the name of the mask kind, the mask last used selected, and
// the chosen mask is loaded through the registration.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/StringList.h"
#include "controller/InputMaskChoice.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "ui/DLG_SelectInputMask.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"

namespace {

// Runs ChooseInputMask against a registration of the masks A, B and NOFILE, of which A and B have
// a file in a temporary folder. Choose installs a modal runner that acts for the user: it notes
// the dialog's caption and first selection, then cancels or picks a row and presses OK. The tests
// compare the mask returned with what the registration holds afterwards.
class InputMaskChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
    R = TGClass_InputMaskRegistration::CreateRoot();
    R->MaskFolder = Dir.path() + u'/';
    for (const char* d : {"A", "B", "NOFILE"}) {
      R->AddRegistrationItem(QLatin1String(d), QStringLiteral("Name ") + QLatin1String(d), qmaskt_LayerData);
      R->AddToMaskLists(QStringLiteral("LAY"), QLatin1String(d));
      // NOFILE is registered and listed like the others but gets no file, so it can be chosen and
      // then fails to load.
      if (qstrcmp(d, "NOFILE") == 0) continue;
      auto m = TGClass_Mask::CreateRoot();
      m->SetName(QStringLiteral("Name ") + QLatin1String(d));
      m->SaveQuarloClassToFile(R->MaskFolder + QLatin1String(d) + QStringLiteral(".QBM"));
    }
    R->GetMaskNames(QStringLiteral("LAY"), qmaskt_LayerData, QString(), Lines);
  }
  void TearDown() override {
    // The runner refers to this fixture and to the argument of Choose, so it must not stay
    // installed after the test.
    SetQuarloModalRunner(nullptr);
    FreeStringResources();
  }
  // Chooses the row of ADescriptor (none when empty: Cancel) in the dialog.
  TGClass_Mask* Choose(const QString& ADescriptor) {
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_SelectInputMask&>(d);
      Caption = dialog.windowTitle();
      // Read before the selection is cleared below, as this is the row the dialog selected by
      // itself.
      Selected = dialog.SelectedDescriptor();
      if (ADescriptor.isEmpty()) return int(QDialog::Rejected);
      dialog.ListView->clearSelection();
      dialog.ListView->FindItemByDesc(ADescriptor)->setSelected(true);
      dialog.ButtonOk->click();
      return dialog.result();
    });
    return ChooseInputMask(R.get(), Lines, qmaskt_LayerData, QString());
  }
  QTemporaryDir Dir;
  TQuarloPtr<TGClass_InputMaskRegistration> R;
  TStringList Lines;
  QString Caption, Selected;
};

TEST_F(InputMaskChoice, TheChosenMaskIsLoadedThroughTheRegistration) {
  // B differs from the mask chosen next, so the test can tell the preselection (B) from the stored
  // choice afterwards (A).
  R->LastUsedMasks[qmaskt_LayerData] = QStringLiteral("B");
  TGClass_Mask* m = Choose(QStringLiteral("A"));
  EXPECT_EQ(Caption, ResStr(2155)) << "the name of the layer-data kind";
  EXPECT_EQ(Selected, QStringLiteral("B")) << "the mask last used of that kind is selected";
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Descriptor(), QStringLiteral("A"));
  // The same pointer comes back, so the registration holds the returned mask itself and not a
  // second copy.
  EXPECT_EQ(R->FindLoadQuarloMask(QStringLiteral("A")), m);
  EXPECT_EQ(R->LastUsedMasks[qmaskt_LayerData], QStringLiteral("A"));
}

TEST_F(InputMaskChoice, CancelOrAMaskThatDoesNotLoadGiveNone) {
  EXPECT_EQ(Choose(QString()), nullptr);
  EXPECT_EQ(Choose(QStringLiteral("NOFILE")), nullptr) << "the failure is shown, nothing is loaded";
  EXPECT_EQ(R->FindLoadQuarloMask(QStringLiteral("NOFILE")), nullptr);
}

}  // namespace
