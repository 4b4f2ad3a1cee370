// The ground-description standard frames: each found by the registry, filling posts nothing,
// a table of edits (control, property, value as stored), the identifier limited to 0..100,
// a typed name changing only the current language; the dictionary files: the descriptor an
// eight-character code before any path is formed ("../X", "A/B" write nothing), an existing
// file answered No left as it was, a property without standard creating nothing, and Create
// writing the file and showing 5854.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "frames/queries/FRM_UGL_Conf.h"
#include "ground/description/TG_UGL_Conf.h"
#include "ground/description/TG_UGL_ConfItems.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

// Tests the frames of the ground-description standards on a small tree: a standard with one
// property and one ground type, which in turn has one property link. The system library folder
// points to a temporary directory, so the dictionary files that the create buttons write can be
// listed and read back. Edits are checked in the objects, and messages through Dialogs, whose
// Answer also stands for the user's reply to a question.
class UGLConfFrames : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    // A fatal failure in SetUp keeps googletest from running the test body, so no test writes
    // files without a valid temporary directory.
    ASSERT_TRUE(Syslib.isValid());
    QuarloConfig()->ConfigSystem()->SyslibFolder = Syslib.path() + u'/';
    Standards = TGClass_UGL_Conf_Standards::CreateRoot();
    Standard = AddItemOf<TGClass_UGL_Conf_Standard>(Standards.get());
    // Both dictionary descriptors set here have the eight characters that a file name needs, so
    // tests can create files without changing them first.
    Standard->SetName(QStringLiteral("BS 5930"));
    Standard->SetInterbeddedDictionary(QStringLiteral("BRSTINTB"));
    Property = AddItemOf<TGClass_UGL_Conf_Property>(Standard->UGL_Conf_Properties());
    Property->SetDictionary(QStringLiteral("BRSTPSTY"));
    // The two languages get different texts, so a test can tell which one a frame shows or
    // changes.
    Property->Name_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Hauptbodenart"));
    Property->Name_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Principal soil type"));
    GroundType = AddItemOf<TGClass_UGL_Conf_GroundType>(Standard->UGL_Conf_GroundTypes());
    Link = AddItemOf<TGClass_UGL_Conf_PropertyLink>(GroundType->UGL_Conf_PropertyLinks());
  }
  void TearDown() override {
    // The editor is set globally and the one set by a test captures that test's locals by
    // reference. Resetting it here, also after a failed test, keeps a later test from calling it.
    SetLocalizeStringsEditor(nullptr);
    FramesTest::TearDown();
  }
  // The path at which a dictionary is expected: the descriptor with .QSD in the temporary folder.
  QString Dictionary(const QString& ADescriptor) const { return Syslib.filePath(ADescriptor + QStringLiteral(".QSD")); }
  // Hidden files are listed too, so that a temporary file left behind by the writing would be
  // noticed.
  QStringList Files() const { return QDir(Syslib.path()).entryList(QDir::Files | QDir::Hidden); }

  // Each test gets a new, empty directory, which is removed together with the fixture. It is
  // declared first and therefore destroyed last, after the standards.
  QTemporaryDir Syslib;
  TQuarloPtr<TGClass_UGL_Conf_Standards> Standards;
  // This pointer and the three below refer to items in the tree that Standards holds, so they are
  // valid only as long as it is.
  TGClass_UGL_Conf_Standard* Standard = nullptr;
  TGClass_UGL_Conf_Property* Property = nullptr;
  TGClass_UGL_Conf_GroundType* GroundType = nullptr;
  TGClass_UGL_Conf_PropertyLink* Link = nullptr;
};

// Enters a text as the user would. A spin edit also needs UserChanged after setText, a line edit
// only the text. Any other control is left unchanged, which shows in the comparison with the
// stored value that follows.
void Type(QWidget* AControl, const QString& AText) {
  if (auto* spin = qobject_cast<TQuarloSpinEdit*>(AControl)) {
    spin->setText(AText);
    emit spin->UserChanged();
  } else if (auto* edit = qobject_cast<QLineEdit*>(AControl)) {
    edit->setText(AText);
  }
}

}  // namespace

// Types into the edits of all four frames and compares what the objects hold, because each edit
// has its own rule for blanks, case and range.
TEST_F(UGLConfFrames, EditsAreWrittenAsStoredAndPostNothing) {
  auto standard = FrameFor<TGFRM_UGL_Conf_Standard>(Standard);
  auto property = FrameFor<TGFRM_UGL_Conf_Property>(Property);
  auto groundType = FrameFor<TGFRM_UGL_Conf_GroundType>(GroundType);
  auto link = FrameFor<TGFRM_UGL_Conf_PropertyLink>(Link);
  ASSERT_TRUE(standard && property && groundType && link);
  EXPECT_EQ(standard->EDName->text(), QStringLiteral("BS 5930"));
  EXPECT_EQ(property->EDName->text(), QStringLiteral("Principal soil type"));
  EXPECT_EQ(standard->LBID->text(), QStringLiteral("ID:"));
  EXPECT_EQ(property->LBID->text(), QStringLiteral("GUID:"));
  EXPECT_EQ(link->CBMainVis->text(), QStringLiteral("Visible (Main-layer)"));
  EXPECT_TRUE(Posted().isEmpty());
  // Property is the number under which GetPVVariant returns the value, Typed the input and Stored
  // the text expected from the object.
  struct TCase {
    QWidget* Control;
    TG_Quarlo* Object;
    int Property;
    QString Typed;
    QString Stored;
  };
  // Identifiers are limited and not refused: 250 gives 100 and -3 gives 0. The name loses only its
  // trailing blanks, the code keeps all of its blanks, and the macro is trimmed and put in upper
  // case. A descriptor is treated like the macro, but its length is not checked here: " brst " is
  // stored as BRST, and the eight characters matter only when a file name is formed.
  const TCase cases[] = {
      {standard->EDGUID, Standard, 1, QStringLiteral("7"), QStringLiteral("7")},
      {standard->EDGUID, Standard, 1, QStringLiteral("250"), QStringLiteral("100")},
      {standard->EDGUID, Standard, 1, QStringLiteral("-3"), QStringLiteral("0")},
      {standard->EDName, Standard, 2, QStringLiteral(" BS 5930 2015  "), QStringLiteral(" BS 5930 2015")},
      {standard->EDDictIB, Standard, 5, QStringLiteral("brstint2"), QStringLiteral("BRSTINT2")},
      {standard->EDDictUS, Standard, 9, QStringLiteral("BRSTUS"), QStringLiteral("BRSTUS")},
      {property->EDGUID, Property, 1, QStringLiteral("101"), QStringLiteral("100")},
      {property->EDDictionary, Property, 3, QStringLiteral(" brst "), QStringLiteral("BRST")},
      {property->EDDelis, Property, 4, QStringLiteral(" ,-+ "), QStringLiteral(",-+")},
      {groundType->EDCode, GroundType, 3, QStringLiteral(" cm "), QStringLiteral(" cm ")},
      {groundType->EDMacro, GroundType, 5, QStringLiteral(" $1$x "), QStringLiteral("$1$X")},
      {link->EDGUID, Link, 1, QStringLiteral("12"), QStringLiteral("12")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Control->objectName().toStdString() + " " + c.Typed.toStdString());
    Type(c.Control, c.Typed);
    EXPECT_EQ(c.Object->GetPVVariant(c.Property).AsString(), c.Stored);
  }
  // Each click reverses its box, so the expected values also show the starting state: visible is
  // on and required is off, for main and sub-layers alike.
  for (TQuarloCheckBox* box : {link->CBMainVis, link->CBMainReq, link->CBSubVis, link->CBSubReq}) box->click();
  EXPECT_FALSE(Link->MainVisible());
  EXPECT_TRUE(Link->MainRequired());
  EXPECT_FALSE(Link->SubVisible());
  EXPECT_TRUE(Link->SubRequired());
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(UGLConfFrames, ATypedNameChangesOnlyTheCurrentLanguage) {
  for (const TResourceLanguage language : {gstr_english, gstr_german}) {
    // Set before the frame is built, so that filling and typing both use this language.
    UserLanguage = language;
    auto property = FrameFor<TGFRM_UGL_Conf_Property>(Property);
    Type(property->EDName, QStringLiteral("Typed %1").arg(int(language)));
  }
  UserLanguage = gstr_english;
  // Both languages are read after both rounds, so the German round is also shown to have left the
  // English text alone.
  EXPECT_EQ(Property->Name_LocalizeStrings()->GetString(gstr_english), QStringLiteral("Typed %1").arg(int(gstr_english)));
  EXPECT_EQ(Property->Name_LocalizeStrings()->GetString(gstr_german), QStringLiteral("Typed %1").arg(int(gstr_german)));
  // The three dots open the translations of the name.
  auto groundType = FrameFor<TGFRM_UGL_Conf_GroundType>(GroundType);
  TGClass_LocalizeStrings* edited = nullptr;
  // Stands in for the translation dialog: it changes the strings directly and returns true, as for
  // an accepted dialog.
  SetLocalizeStringsEditor([&](const QString& ACaption, TGClass_LocalizeStrings* AStrings, QPoint) {
    EXPECT_EQ(ACaption, QStringLiteral("Translations"));
    edited = AStrings;
    AStrings->SetString(gstr_english, QStringLiteral("Fine soil"));
    return true;
  });
  groundType->EDName->DoButtonClick();
  // The same object, not a copy: the editor works on the ground type's own strings, and the edit
  // then shows the new English text.
  EXPECT_EQ(edited, GroundType->Name_LocalizeStrings());
  EXPECT_EQ(groundType->EDName->text(), QStringLiteral("Fine soil"));
}

// Checks the rule first in the function that forms the file name and then through the create
// button, where the error has to appear as a message.
TEST_F(UGLConfFrames, TheDescriptorIsACodeBeforeAnyPathIsFormed) {
  struct TCase {
    const char* Descriptor;
    bool Valid;
  };
  // "BRSTINT" consists of allowed letters and fails only because it has seven characters. Lower
  // case is accepted and leads to the same upper-case file name as "BRSTINTB".
  const TCase cases[] = {{"../X", false}, {"A/B", false}, {"../../ETC/PASSWD", false}, {"BRSTINT", false},
                         {"brstintb", true}, {"BRSTINTB", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Descriptor);
    if (c.Valid) {
      EXPECT_EQ(UGLDictionaryFileName(QLatin1String(c.Descriptor)), Syslib.path() + QStringLiteral("/BRSTINTB.QSD"));
    } else {
      EXPECT_THROW(UGLDictionaryFileName(QLatin1String(c.Descriptor)), EQuarloError);
    }
  }
  auto standard = FrameFor<TGFRM_UGL_Conf_Standard>(Standard);
  for (const char* bad : {"../X", "A/B"}) {
    // Set on the object directly, so the button meets the descriptor exactly as it stands in the
    // table.
    Standard->SetInterbeddedDictionary(QLatin1String(bad));
    Dialogs.Texts.clear();
    standard->BTCreateIBClick();
    // value(0) gives an empty text if no message came, so the comparison fails instead of reading
    // past the end of the list.
    EXPECT_EQ(Dialogs.Texts.value(0).left(30), QStringLiteral("The descriptor must have a len"));
  }
  EXPECT_TRUE(Files().isEmpty());
  // "../X" joined to the folder would name X.QSD one level up, where Files() does not look, so
  // that folder is checked as well.
  EXPECT_TRUE(QDir(Syslib.path() + QStringLiteral("/..")).entryList({QStringLiteral("X.QSD")}).isEmpty());
}

TEST_F(UGLConfFrames, CreatingTheDictionaryFile) {
  auto standard = FrameFor<TGFRM_UGL_Conf_Standard>(Standard);
  standard->BTCreateIBClick();
  ASSERT_TRUE(QFile::exists(Dictionary(QStringLiteral("BRSTINTB"))));
  // simplified() turns line breaks and repeated blanks of the message into single blanks before
  // the comparison.
  EXPECT_EQ(Dialogs.Texts.value(0).simplified(), QStringLiteral("File %1 was created.").arg(Dictionary(QStringLiteral("BRSTINTB"))));
  EXPECT_EQ(Files(), QStringList{QStringLiteral("BRSTINTB.QSD")});  // no temporary file left
  // An existing file answered No stays as it was and nothing more is shown.
  {
    // The inner block closes the file at its end, so "kept" is on the disk before the button is
    // used again.
    QFile f(Dictionary(QStringLiteral("BRSTINTB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
  }
  Dialogs.Texts.clear();
  Dialogs.Answer = mrNo;
  standard->BTCreateIBClick();
  // Exactly one text, the question itself: after No there is no message about a created file.
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_TRUE(Dialogs.Texts[0].startsWith(QStringLiteral("A file with the name")));
  QFile f(Dictionary(QStringLiteral("BRSTINTB")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("kept"));
  // The property's dictionary; a property that no standard owns creates nothing.
  Dialogs.Answer = mrNone;
  auto property = FrameFor<TGFRM_UGL_Conf_Property>(Property);
  property->BTCreateClick();
  EXPECT_TRUE(QFile::exists(Dictionary(QStringLiteral("BRSTPSTY"))));
  // A property created as a root has no standard above it. Its descriptor has a valid length, so
  // it is the absent standard that prevents the file.
  auto loose = TGClass_UGL_Conf_Property::CreateRoot();
  loose->SetDictionary(QStringLiteral("BRSTLOOS"));
  auto looseFrame = FrameFor<TGFRM_UGL_Conf_Property>(loose.get());
  looseFrame->BTCreateClick();
  EXPECT_FALSE(QFile::exists(Dictionary(QStringLiteral("BRSTLOOS"))));
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(UGLConfFrames, Pictures) {
  auto standard = FrameFor<TGFRM_UGL_Conf_Standard>(Standard);
  auto property = FrameFor<TGFRM_UGL_Conf_Property>(Property);
  auto groundType = FrameFor<TGFRM_UGL_Conf_GroundType>(GroundType);
  auto link = FrameFor<TGFRM_UGL_Conf_PropertyLink>(Link);
  // The help mode is switched on before the pictures are saved, on frames that already show real
  // objects.
  for (TQ3PropertyFrame* f : std::initializer_list<TQ3PropertyFrame*>{standard.get(), property.get(),
                                                                        groundType.get(), link.get()})
    f->SetHelpCtrlClassMode(true);
  // The help mode may change what a frame displays but must not write into the object, so the name
  // is still the one from SetUp.
  EXPECT_EQ(Standard->Name(), QStringLiteral("BS 5930"));
  EXPECT_FALSE(SaveTestPicture(*standard, QStringLiteral("GFRM_UGL_Conf_Standard")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(*property, QStringLiteral("GFRM_UGL_Conf_Property")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(*groundType, QStringLiteral("GFRM_UGL_Conf_GroundType")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(*link, QStringLiteral("GFRM_UGL_Conf_PropertyLink")).isEmpty());
}
