// The borehole log's frames: its data source, drawing type, table outline and filters, and its
// layer column with main layers, components, their areas and symbols and the restrictions of
// the component standards. Each is found through the registry, filled from stored forms
// without writing, and each user edit is stored in its property with its change code.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "../../base/FakeDialogs.h"
#include "../../objectmodel/FakeViewHandlers.h"
#include "ElementFrameTestSupport.h"
#include "base/FormatSettings.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_TranslationTypes.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_GWaterFrames.h"
#include "frames/elements/FRM_LogDocumentFrames.h"
#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_LogLayerFrames.h"
#include "frames/elements/FRM_LogSignFrames.h"
#include "frames/elements/FRM_LogTextFrames.h"
#include "frames/elements/FRM_SymbolLogFrames.h"
#include "frames/elements/FRM_SymbolSignOutLine.h"
#include "frames/elements/FRM_LineFrames.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "gui/graphics/TG_SignBox.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// Ids of the three test standards. They are shown in brackets in the lists, as in "Test NEN [90]",
// and some are stored through a quint8 cast, so a new id has to stay within 1 to 255. 0 is taken:
// it stands for the automatic standard. The tests also use 55 and 77 as ids that are not
// registered, so those two must stay free.
constexpr int kNenStandard = 90, kDinStandard = 91, kBrokenStandard = 92;

// Millimetres as the user types them in the current number format ("2.5" or "2,5").
QString Mm(const char* Text) {
  QString s = QString::fromLatin1(Text);
  // The test data is written with a dot, while the edits expect the separator of the current
  // format settings. With a comma set there, "2.5" becomes "2,5"; typing the dot unchanged would
  // tie the results to the locale of the machine.
  s.replace(u'.', QChar(FormatSettings().DecimalSeparator));
  return s;
}

// A displayed object whose symbol standard the test sets.
class TGClass_LogTestObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogTestObject, TG_Quarlo)
 public:
  // Gives the frames whatever standard the test last put in Language, so one object can play a
  // NEN, a DIN or an unregistered standard in turn. Frames read it while they are filled, so a
  // test sets it before it makes the frame.
  qint32 GetLanguageID() override { return Language; }
  qint32 Language = 0;

 protected:
  TGClass_LogTestObject() = default;
};

// A log element that shows Object (none while it is nullptr) and names its frame objects.
class TGClass_LogTestElement : public TGClass_DrawLog {
  QUARLO_CLASS(TGClass_LogTestElement, TGClass_DrawLog)
 public:
  // Any index but 0 has no object, even while Object is set. Code that asks for the wrong index
  // therefore gets nullptr and shows its "no object" state, which the label checks notice.
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Object : nullptr; }
  // The index is part of the name, so a hint such as "Well 3" proves that the frame asked for
  // object number 3 and not just for some name.
  QString DATA_GetObjectName(qint32 AIndex) override { return QStringLiteral("Well %1").arg(AIndex); }
  // A plain pointer: the element does not own the object. The tests point it at the fixture's
  // object, or at nullptr to play a log without data.
  TG_Quarlo* Object = nullptr;

 protected:
  TGClass_LogTestElement() = default;
};

// One user edit of a frame: the action, the stored value it must leave and its change code.
template <class F>
struct TEditRow {
  const char* Name;
  // Works on the frame passed in, not on a captured one, so the same row can be written before it
  // is known which frame instance runs it.
  std::function<void(F&)> Act;
  // Reads the property from the edited object after the action. It is a function and not a value,
  // since a value would be taken while the table is built, before any edit has run.
  std::function<qint64()> Stored;
  // Booleans, enums and numbers are all widened to qint64 so that one table can mix them: a
  // cleared check box is 0, the right alignment is 2, a width of 35 is 350.
  qint64 Value;
  qint64 Code;
};

// Runs each edit on Frame and checks the stored value and the one code posted.
template <class F>
void RunEditRows(F& Frame, TFrameHost& Host, const std::vector<TEditRow<F>>& Rows) {
  // The rows run in order on one frame and are not reset in between, so a later row starts from
  // what the earlier ones stored. Reordering a table can break it, for instance when one row
  // enables the box that the next row clicks.
  for (const TEditRow<F>& r : Rows) {
    // Drops the codes of the row before, and for the first row any codes posted while the frame
    // was made, so that the list compared below holds just this action's codes.
    Host.Clear();
    r.Act(Frame);
    EXPECT_EQ(r.Stored(), r.Value) << r.Name;
    // Comparing the whole list, not searching it, makes a missing code, a second code and a wrong
    // code all fail.
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code}) << r.Name;
  }
}

// A special-symbol column that shows Object (none while it is nullptr).
class TGClass_SymbolLogTestElement : public TGClass_DrawSymbolLog {
  QUARLO_CLASS(TGClass_SymbolLogTestElement, TGClass_DrawSymbolLog)
 public:
  // The same rule as in the log element: index 0 gives the object under test and any other index
  // gives none.
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override { return AIndex == 0 ? Object : nullptr; }
  TG_Quarlo* Object = nullptr;

 protected:
  TGClass_SymbolLogTestElement() = default;
};

// Builds the surroundings the frames read from: a temporary library folder, three registered
// standards, the sign and symbol registries, one log element and one object to display. The object
// is not attached to the element at first; a test that needs it sets element->Object itself. All
// frames of a test report to the same Host, so their change codes collect in one list.
class LogFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    // The three classes exist in this test alone and are registered without stored forms. This is
    // done before the first CreateRoot call on them further down.
    RegisterQuarloClassTable({{TGClass_LogTestObject::StaticClass(), QuarloNoForms, 60790},
                              {TGClass_LogTestElement::StaticClass(), QuarloNoForms, 60791},
                              {TGClass_SymbolLogTestElement::StaticClass(), QuarloNoForms, 60792}});
    // A failed ASSERT in SetUp ends it at once and skips the test body, but TearDown still runs.
    // TearDown therefore has to cope with an element that was never created.
    ASSERT_TRUE(Syslib.isValid());
    InitQuarloConfig(Syslib.path());
    // Makes the temporary folder the library folder, with the trailing slash added because
    // QTemporaryDir::path() gives none. The library files copied below are named after the
    // standards and are looked for here, so no installed library can influence a test.
    QuarloConfig()->ConfigSystem()->SyslibFolder = Syslib.path() + u'/';
    CreateTranslationTypesInstance();
    InitSignRegistry();
    InitSymbolRegistry();
    // Two installed standards with their libraries and one whose sign library is damaged.
    TGClass_TranslationTypes* types = TranslationTypesInstance();
    types->AddTranslationType(kNenStandard, QStringLiteral("Test NEN"), QStringLiteral("TSTNEN"),
                              QStringLiteral("TSTNEN"), tdbopt_Nen, gstr_english);
    types->AddTranslationType(kDinStandard, QStringLiteral("Test DIN"), QStringLiteral("TSTDIN"),
                              QStringLiteral("TSTDIN"), tdbopt_Din, gstr_english);
    // This standard gets a truncated sign library and no symbol library. As its sign file exists,
    // it appears in the list of standards, but choosing it fails while loading; that is the case
    // the failed-load test needs.
    types->AddTranslationType(kBrokenStandard, QStringLiteral("Broken"), QStringLiteral("BROKEN"),
                              QStringLiteral("BROKEN"), tdbopt_Din, gstr_english);
    const QString signs = QuarloFixturesFolder() + QStringLiteral("/signs/");
    // Both good standards receive copies of the same two files under their own names. They differ
    // in id, name and option, not in signs, so a test can tell which library was loaded by its
    // name alone.
    for (const char* name : {"TSTNEN", "TSTDIN"}) {
      // QFile::copy returns false when the source is missing or the target already exists.
      // Asserting it here stops with a clear cause; otherwise the standard would be missing from
      // the lists and later checks would fail for no visible reason.
      ASSERT_TRUE(QFile::copy(signs + "basic.SGN", Syslib.filePath(QLatin1String(name) + ".SGN")));
      ASSERT_TRUE(QFile::copy(signs + "basic.SYM", Syslib.filePath(QLatin1String(name) + ".SYM")));
    }
    ASSERT_TRUE(QFile::copy(signs + "truncated.SGN", Syslib.filePath("BROKEN.SGN")));
    // Created last, once the configuration, the standards and the registries are in place. Object
    // is still nullptr at this point, so the log starts without a displayed object.
    element = TGClass_LogTestElement::CreateRoot();
    object = TGClass_LogTestObject::CreateRoot();
  }
  void TearDown() override {
    // The element goes first, while the registries and standards it may refer to still exist. The
    // rest is then freed in the reverse order of SetUp, the configuration last.
    element.reset();
    FreeSymbolRegistry();
    FreeSignRegistry();
    FreeTranslationTypesInstance();
    DoneQuarloConfig();
  }
  // Asks the element again on each call instead of keeping a pointer. Loading a stored form renews
  // child nodes, so a pointer kept from before a load could refer to a node that is gone.
  TGClass_Log* Log() { return element->LogParams(); }
  TGClass_LogLayers* Layers() { return element->Graphic()->LogLayers(); }
  // A frame made through the registry for Object, filled.
  template <class TFrame>
  std::unique_ptr<TFrame> Frame(TG_Quarlo* Object, const char* Name) {
    // The frame is looked up in the registry as the program does it, then bound to Object and
    // filled. The caller owns the result. Anything posted while filling lands in Host, which is
    // why many tests check that Host is empty directly after this call.
    return MakeRegisteredFrame<TFrame>(Object, nullptr, Name, Host);
  }

  // Declared first, so it is destroyed last of the members: the folder and the copied libraries
  // stay on disk until the element, the object and the host are gone.
  QTemporaryDir Syslib;
  TQuarloPtr<TGClass_LogTestElement> element;
  TQuarloPtr<TGClass_LogTestObject> object;
  TFrameHost Host;
};

}  // namespace

// Every frame of the family for an object of each class it edits, and by its name.
TEST_F(LogFrames, EachFrameIsFoundForItsClassesAndByName) {
  // One pointer can be kept for the whole table here because this test loads no stored form, so
  // the nodes are not renewed under it.
  TGClass_SubLayers* sub = element->Graphic()->SubLayers();
  const struct {
    TG_Quarlo* Object;
    const char* Name;
  } rows[] = {
      {Log()->LogDataSource(), "TGFRM_LogDataSource"},
      {element->Graphic(), "TGFRM_LogDrawType"},
      {element->Graphic()->LogTable(), "TGFRM_LogTableType"},
      {element->Graphic()->LogSpecialElements()->LogFilters(), "TGFRM_LogFilters"},
      {Layers(), "TGFRM_LogLayers"},
      {element->Graphic()->MainLayers(), "TGFRM_LogMainLayers"},
      {sub, "TGFRM_LogSubLayers"},
      {sub->SubLayersRAVO()->SubLayersRAVOLayers(), "TGFRM_LogSubLayersArea"},
      {sub->SubLayersQ1()->SubLayersQ1Layers(), "TGFRM_LogSubLayersArea"},
      {sub->SubLayersQ3()->SubLayersQ3Layers(), "TGFRM_LogSubLayersArea"},
      {sub->SubLayersR1()->SubLayersR1Layers(), "TGFRM_LogSubLayersArea"},
      {sub->SubLayersZ1()->SubLayersZ1Layers(), "TGFRM_LogSubLayersArea"},
      {sub->SubLayersRAVO()->SubLayersRAVOSymbols(), "TGFRM_LogSubLayersSymbol"},
      {sub->SubLayersZ1()->SubLayersZ1Symbols(), "TGFRM_LogSubLayersSymbol"},
      {sub->SubLayersBISBAY()->SubLayersBISBAYParams(), "TGFRM_LogSubLayersBISBAYParams"},
      {sub->SubLayersQ1()->SubLayersQ1Interbedding()->SubLayersQ1InterbeddingParams(),
       "TGFRM_SubLayersQ1InterbeddingParams"},
      {element->Graphic()->MainLayers()->LayerSign(), "TGFRM_LogSign"},
      {element->Graphic()->MainLayers()->LayerSignLevel(), "TGFRM_LogSignLevel"},
      {sub->SubLayersR1()->SubLayersR1Layers()->LayerSignLevel(), "TGFRM_LogSignLevel"},
      {element->Graphic()->LogSpecialElements()->LogLines(), "TGFRM_LogLines"},
      {element->Graphic()->LogSpecialElements()->LogPlasticity(), "TGFRM_LogPlasticity"},
      {Log()->LogText(), "TGFRM_LogTextOptions"},
      {Log()->LogText()->LogTextMacro(), "TGFRM_LogTextMacro"},
      {Log()->LogBoreholeDocuments(), "TGFRM_LogBoreholeDocuments"},
      {Log()->LogBoreholeDocuments()->LogBoreholeDocumentsHeader(), "TGFRM_LogBoreholeDocumentsHeader"},
  };
  // A registry local to the test, filled by the same registration call the other tests rely on;
  // nothing registered elsewhere can make a lookup succeed.
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  for (const auto& r : rows) {
    const TQ3PropertyFrameClass found = classes.FindClass(r.Object, nullptr);
    // Needed besides the comparison below: if both the lookup by object and the lookup by name
    // found nothing, two null values would compare equal and the row would pass.
    EXPECT_NE(found, nullptr) << r.Name;
    // The lookup by class and the lookup by name must lead to the same frame class. For the
    // component areas, five object classes share one frame name, so each of them is checked on its
    // own.
    EXPECT_EQ(found, ElementFrameClassByName(QString::fromLatin1(r.Name))) << r.Name;
  }
}

// Each frame filled from the stored form of its class inside a log element writes and posts
// nothing (the layer column with the automatic width of a standard other than the stored one).
TEST_F(LogFrames, FilledFromStoredFormsTheyWriteNothing) {
  // Loading a stored form renews the children of the node: each row finds its node anew.
  TGClass_LogGraphic* (TGClass_LogTestElement::*graphic)() const = &TGClass_DrawLog::Graphic;
  // Fetches the graphic node through the member pointer at every call. The rows capture this
  // function by value, so a row that runs after the graphic form was loaded still reaches the
  // current node.
  auto g = [this, graphic] { return (element.get()->*graphic)(); };
  const struct {
    std::function<TG_Quarlo*()> Object;
    const char* Form;
  } rows[] = {
      {[this] { return Log()->LogDataSource(); }, "TGClass_LogDataSource"},
      {g, "TGClass_LogGraphic"},
      {[g] { return g()->LogTable(); }, "TGClass_LogTable"},
      {[g] { return g()->LogSpecialElements()->LogFilters(); }, "TGClass_LogFilters"},
      {[this] { return Layers(); }, "TGClass_LogLayers"},
      {[g] { return g()->MainLayers(); }, "TGClass_MainLayers"},
      {[g] { return g()->SubLayers(); }, "TGClass_SubLayers"},
      {[g] { return g()->SubLayers()->SubLayersRAVO()->SubLayersRAVOLayers(); }, "TGClass_SubLayersRAVOLayers"},
      {[g] { return g()->SubLayers()->SubLayersZ1()->SubLayersZ1Symbols(); }, "TGClass_SubLayersZ1Symbols"},
      {[g] { return g()->SubLayers()->SubLayersBISBAY()->SubLayersBISBAYParams(); }, "TGClass_SubLayersBISBAYParams"},
      {[g] { return g()->SubLayers()->SubLayersQ1()->SubLayersQ1Interbedding()->SubLayersQ1InterbeddingParams(); },
       "TGClass_SubLayersQ1InterbeddingParams"},
      {[g] { return g()->LogSpecialElements()->LogLines(); }, "TGClass_LogLines"},
      {[g] { return g()->LogSpecialElements()->LogPlasticity(); }, "TGClass_LogPlasticity"},
      {[this] { return Log()->LogText(); }, "TGClass_LogText"},
      {[this] { return Log()->LogText()->LogTextMacro(); }, "TGClass_LogTextMacro"},
      {[this] { return Log()->LogBoreholeDocuments(); }, "TGClass_LogBoreholeDocuments"},
      {[this] { return Log()->LogBoreholeDocuments()->LogBoreholeDocumentsHeader(); },
       "TGClass_LogBoreholeDocumentsHeader"},
  };
  // The displayed object has the standard whose automatic width is 200, so a frame that adopted a
  // width while being filled would change the stored bytes and be noticed below.
  object->Language = kNenStandard;
  element->Object = object.get();
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  for (const auto& r : rows) {
    TG_Quarlo* node = r.Object();
    LoadFormFixture(*node, QString::fromLatin1(r.Form));
    // The pointer from before the load may no longer be valid, so the node is fetched again before
    // it is compared, saved or bound to a frame.
    node = r.Object();
    if (node == Layers()) {
      // A user width: the automatic width of the displayed object's standard (200) is not asked.
      Layers()->SetLogTRC(0);
      // With the automatic width on, filling the frame stores the width of the standard by design,
      // as the next test shows. A user width takes that one permitted write out of this check.
      Layers()->SetLogWidthAuto(false);
      Layers()->SetLogWidth(100);
    }
    // The whole element is saved, not just the node, so a frame that wrote to a neighbouring or
    // parent node would be found too. The snapshot has to come after the form is loaded and the
    // width is set, and before the frame sees the node.
    const QByteArray before = element->SaveQuarloClassToBytes();
    const TQ3PropertyFrameClass cls = classes.FindClass(node, nullptr);
    ASSERT_NE(cls, nullptr) << r.Form;
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    // First the object, then the filling: SetupEdits reads from the object that was set here. The
    // handler is passed together with it so that a code posted during the filling would reach
    // Host.
    frame->SetPropertyClassObject(node, &Host.Handler);
    frame->SetupEdits();
    EXPECT_EQ(element->SaveQuarloClassToBytes(), before) << r.Form;
    // Host is not cleared between the rows. Once a frame has posted something, all later rows fail
    // as well, so the first failing form is the one to look at.
    EXPECT_TRUE(Host.Codes().isEmpty()) << r.Form;
  }
}

// An automatic width is kept in the column's width as soon as the frame is filled: the
// standard of the displayed object (200) or of the stored standard (100), without a code.
TEST_F(LogFrames, LayersFilledStoreTheAutomaticWidth) {
  object->Language = kNenStandard;
  const struct {
    TG_Quarlo* Object;
    // 0 means the automatic standard, in which case the displayed object decides; a stored
    // standard wins over the object. The third row shows this: the object has the standard with
    // 200, the stored one gives 100, and 100 is expected.
    int Stored;
    qint16 Width;
  } rows[] = {{object.get(), 0, 200}, {nullptr, 0, 100}, {object.get(), kDinStandard, 100}};
  TGClass_LogLayers* l = Layers();
  for (const auto& r : rows) {
    element->Object = r.Object;
    l->SetLogTRC(quint8(r.Stored));
    l->SetLogWidthAuto(true);
    // 150 is neither of the two automatic widths, so an expected 100 or 200 can only come from the
    // filling of the frame.
    l->SetLogWidth(150);
    Host.Clear();
    auto frame = Frame<TGFRM_LogLayers>(l, "TGFRM_LogLayers");
    EXPECT_EQ(l->LogWidth(), r.Width) << r.Stored;
    // The stored width is ten times the number shown: 200 appears as 20 and 100 as 10.
    EXPECT_EQ(frame->EdWidth->IntValue(), r.Width / 10);
    EXPECT_FALSE(frame->EdWidth->isEnabled());
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
}

// The layer column of a stored form inside a log element, as the user sees it.
TEST_F(LogFrames, LayersFilledFromTheirStoredForm) {
  // The form is loaded before the frame is made, and Layers() is called afresh for the frame,
  // since the load may have renewed nodes.
  LoadFormFixture(*Layers(), QStringLiteral("TGClass_LogLayers"));
  object->Language = kNenStandard;
  element->Object = object.get();
  auto frame = Frame<TGFRM_LogLayers>(Layers(), "TGFRM_LogLayers");
  ASSERT_TRUE(frame);
  // The frame must have found the displayed object through the element around the layers; the
  // label with the standard in use depends on it.
  EXPECT_EQ(frame->ASV, object.get());
  EXPECT_EQ(frame->CBDrawLayers->isChecked(), Layers()->DrawLayers());
  QStringList entries;
  for (int i = 0; i < frame->CBL_TRC->count(); ++i) entries << frame->CBL_TRC->itemText(i);
  // Only standards whose sign library is installed; the automatic entry first, then by name.
  EXPECT_EQ(entries, (QStringList{QStringLiteral("(Automatic)"), QStringLiteral("Broken [92]"),
                                  QStringLiteral("Test DIN [91]"), QStringLiteral("Test NEN [90]")}));
  EXPECT_EQ(frame->RBAutoWidth->isChecked(), Layers()->LogWidthAuto());
  // What is expected depends on the stored form. If it holds the automatic standard, the label
  // names the object's standard; if it holds a standard of its own, the label is empty. The text
  // has two spaces after the colon.
  EXPECT_EQ(frame->LBSelNorm->text(), Layers()->LogTRC() == 0 ? QStringLiteral("current:  Test NEN [90]") : QString())
      << int(Layers()->LogTRC());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogLayers")).isEmpty());

  // In help mode the frame has no object and shows fixed sample values, so nothing is filled or
  // stored here. The automatic entry is written without the parentheses it has in a filled list.
  TGFRM_LogLayers help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.CBL_TRC->currentText(), QStringLiteral("Automatic"));
  EXPECT_TRUE(help.RBAutoWidth->isChecked());
  EXPECT_FALSE(help.EdWidth->isEnabled());
  EXPECT_EQ(help.EdWidth->IntValue(), 10);
}

// --- document pictures ---------------------------------------------------------------------------

// Each box and spin edit stores its property with its code; the alignment buttons store 0 to 2.
TEST_F(LogFrames, DocumentsStoreTheirChoices) {
  TGClass_LogBoreholeDocuments* d = Log()->LogBoreholeDocuments();
  d->SetDisplayStatic(true);
  // Centre is the middle of the three values, so the clicks on left and on right below are both
  // real changes. A click on a button that is already checked would change nothing.
  d->SetAlign(Center);
  // A plain member and not a stored property: it is the range of the left pixel position. It is
  // set before the frame is filled, because without a range the position controls stay disabled;
  // 500 leaves room for the 120 typed below.
  d->MaxCutLeft = 500;
  auto frame = Frame<TGFRM_LogBoreholeDocuments>(d, "TGFRM_LogBoreholeDocuments");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->rbt_AlignCenter->isChecked());
  EXPECT_EQ(frame->ExecAsDialogMsg, 202);
  using Row = TEditRow<TGFRM_LogBoreholeDocuments>;
  // Most of these edits post 202, but the left pixel position posts 201. "Display static off"
  // expects 0 because the flag was set to true above.
  RunEditRows<TGFRM_LogBoreholeDocuments>(
      *frame, Host,
      {Row{"max width", [](auto& f) { f.cbx_MaxWidthScale->click(); }, [d] { return qint64(d->MaxWidthScale()); }, 1,
           202},
       Row{"display static off", [](auto& f) { f.cbx_DisplayStatic->click(); },
           [d] { return qint64(d->DisplayStatic()); }, 0, 202},
       Row{"align left", [](auto& f) { f.rbt_AlignLeft->click(); }, [d] { return qint64(d->Align()); }, 0, 202},
       Row{"align right", [](auto& f) { f.rbt_AlignRight->click(); }, [d] { return qint64(d->Align()); }, 2, 202},
       Row{"remove left pixel", [](auto& f) { Type(f.tbx_PosLeft, QStringLiteral("40")); },
           [d] { return qint64(d->PosLeft()); }, 40, 202},
       Row{"remove right pixel", [](auto& f) { Type(f.tbx_PosRight, QStringLiteral("30")); },
           [d] { return qint64(d->PosRight()); }, 30, 202},
       Row{"pixel-position left", [](auto& f) { Type(f.tbx_CutLeft, QStringLiteral("120")); },
           [d] { return qint64(d->CutLeft()); }, 120, 201}});
  // The spin edit moved the track bar silently.
  EXPECT_EQ(frame->TrackCutLeft->value(), 120);
  // Display static off disables the pixels to remove.
  EXPECT_FALSE(frame->tbx_PosLeft->isEnabled());
  EXPECT_FALSE(frame->lbl_PosRight->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogBoreholeDocuments")).isEmpty());
}

// Scaling to the frame scales to the widest picture too and locks that box and the alignment.
TEST_F(LogFrames, DocumentsScaleOnFrameSetsMaximumWidth) {
  TGClass_LogBoreholeDocuments* d = Log()->LogBoreholeDocuments();
  auto frame = Frame<TGFRM_LogBoreholeDocuments>(d, "TGFRM_LogBoreholeDocuments");
  // Scaling to the frame is offered only with the maximum width.
  EXPECT_FALSE(frame->cbx_AlignFull->isEnabled());
  // Setting the property alone does not reach the controls; the second SetupEdits call reads it
  // and enables the box for scaling to the frame.
  d->SetMaxWidthScale(true);
  frame->SetupEdits();
  ASSERT_TRUE(frame->cbx_AlignFull->isEnabled());
  // Puts the stored value back to false without filling the frame again, so the box stays enabled.
  // If MaxWidthScale is true after the click, the click itself has stored it.
  d->SetMaxWidthScale(false);
  frame->cbx_AlignFull->click();
  EXPECT_TRUE(d->AlignFull());
  EXPECT_TRUE(d->MaxWidthScale());
  EXPECT_TRUE(frame->cbx_MaxWidthScale->isChecked());
  // Two properties change with this click, yet one code is posted, so the listener redraws once.
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  for (QWidget* w : std::initializer_list<QWidget*>{frame->cbx_MaxWidthScale, frame->rbt_AlignLeft,
                                                    frame->rbt_AlignCenter, frame->rbt_AlignRight})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// The detail range comes from the drawing: before it the controls are off; a refresh with 7
// brings the range without storing; the track bar stores a new position only.
TEST_F(LogFrames, DocumentsDetailFollowsTheDrawnRange) {
  TGClass_LogBoreholeDocuments* d = Log()->LogBoreholeDocuments();
  d->SetCutLeft(50);
  // An alignment value for which none of the three buttons stands, so the filled frame must leave
  // all of them unchecked.
  d->SetAlign(UnFit);
  auto frame = Frame<TGFRM_LogBoreholeDocuments>(d, "TGFRM_LogBoreholeDocuments");
  for (TQuarloRadioButton* b : {frame->rbt_AlignLeft, frame->rbt_AlignCenter, frame->rbt_AlignRight})
    EXPECT_FALSE(b->isChecked());
  EXPECT_FALSE(frame->TrackCutLeft->isEnabled());
  EXPECT_FALSE(frame->tbx_CutLeft->isEnabled());
  const QByteArray before = element->SaveQuarloClassToBytes();
  // Plays the drawing, which fills in the range after the frame is already open. The frame learns
  // of it through the refresh call that follows, not from the member itself.
  d->MaxCutLeft = 1000;
  frame->RefreshPropertyFrameData(7);
  // The track bar gets a new maximum and value in the refresh. These changes must be made
  // silently, or the restored position 50 would be stored and posted as if the user had moved it.
  EXPECT_EQ(element->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame->TrackCutLeft->isEnabled());
  EXPECT_EQ(frame->TrackCutLeft->maximum(), 1000);
  EXPECT_EQ(frame->TrackCutLeft->value(), 50);
  EXPECT_EQ(frame->TrackCutLeft->pageStep(), 100);
  EXPECT_EQ(frame->tbx_CutLeft->IntValue(), 50);
  // The stored position again stores nothing.
  frame->TrackCutLeft->setValue(50);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // In contrast to the combo boxes, whose lists react to a user's activation alone, the track bar
  // stores any new value, even one set by the program. The spin edit follows to 300 without
  // storing a second time, hence the single code.
  frame->TrackCutLeft->setValue(300);
  EXPECT_EQ(d->CutLeft(), 300);
  EXPECT_EQ(frame->tbx_CutLeft->IntValue(), 300);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});

  TGFRM_LogBoreholeDocuments help(nullptr);
  // Without an object there is no stored alignment to show, so the help state checks the left one.
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.rbt_AlignLeft->isChecked());
}

// The header options depend on each other: with the header not drawn, the repeat box and the
// position edits are disabled. The test starts in that state and opens the controls step by step
// through the user's own clicks.
TEST_F(LogFrames, DocumentsHeaderStoresAndShowsThePixelRange) {
  TGClass_LogBoreholeDocumentsHeader* h = Log()->LogBoreholeDocuments()->LogBoreholeDocumentsHeader();
  // Not an edited property here but a value the frame just puts into its label text; 240 makes it
  // recognisable in the sentence below.
  h->Pixel = 240;
  h->SetDrawHeader(false);
  auto frame = Frame<TGFRM_LogBoreholeDocumentsHeader>(h, "TGFRM_LogBoreholeDocumentsHeader");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->ExecAsDialogMsg, 201);
  EXPECT_EQ(frame->lbl_Pixel->text(), QStringLiteral("In the document management the pixel range is set to 240 pixel."));
  EXPECT_FALSE(frame->cbx_RepeatHeader->isEnabled());
  EXPECT_FALSE(frame->tbx_PosTop->isEnabled());
  using Row = TEditRow<TGFRM_LogBoreholeDocumentsHeader>;
  // The order of the rows matters. The repeat box is disabled until "draw" has been clicked, and
  // in Qt a click on a disabled button does nothing, so "repeat off" cannot come first. That row
  // expects 0 because the repeat flag starts as true.
  RunEditRows<TGFRM_LogBoreholeDocumentsHeader>(
      *frame, Host,
      {Row{"draw", [](auto& f) { f.cbx_DrawHeader->click(); }, [h] { return qint64(h->DrawHeader()); }, 1, 201},
       Row{"repeat off", [](auto& f) { f.cbx_RepeatHeader->click(); }, [h] { return qint64(h->RepeatHeader()); }, 0,
           201},
       Row{"user range", [](auto& f) { f.cbx_UserSelection->click(); }, [h] { return qint64(h->UserSelection()); },
           1, 202},
       Row{"top", [](auto& f) { Type(f.tbx_PosTop, QStringLiteral("20")); },
           [h] { return qint64(h->PosTop()); }, 20, 202},
       Row{"bottom", [](auto& f) { Type(f.tbx_PosBottom, QStringLiteral("70")); },
           [h] { return qint64(h->PosBottom()); }, 70, 202}});
  EXPECT_TRUE(frame->cbx_RepeatHeader->isEnabled());
  EXPECT_TRUE(frame->tbx_PosBottom->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogBoreholeDocumentsHeader")).isEmpty());
}

// --- data source ---------------------------------------------------------------------------------

// (entry the user's choice shows, stored key, documents panel shown, log tree rebuilt)
TEST_F(LogFrames, DataSourceStoresTheKeyOfTheChosenEntry) {
  TGClass_LogDataSource* d = Log()->LogDataSource();
  d->SetDataSource(QStringLiteral("LAYTAB"));
  // Records the calls made to the tree view. The log is hooked into it so that a rebuild of its
  // branch can be counted.
  FakeTreeHandler tree;
  Log()->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_TRUE(d->TreeViewUI_HasConnection());
  auto frame = Frame<TGFRM_LogDataSource>(d, "TGFRM_LogDataSource");
  ASSERT_TRUE(frame);
  // isHidden tells whether a panel was switched off explicitly. The frame is never shown in this
  // test, so isVisible would be false for both panels and prove nothing.
  EXPECT_FALSE(frame->PNDefault->isHidden());
  EXPECT_TRUE(frame->PNDoc->isHidden());
  // One such entry appears in the tree's record each time the children of the log node are thrown
  // away to be built anew, so counting it counts the rebuilds.
  const QString logNode = QStringLiteral("DeleteChildren:") + Log()->GetUserClassName();
  const struct {
    const char* Entry;
    const char* Key;
    bool Documents;
    // The tree is rebuilt when the source changes to or from the documents, not on every new key.
    // From LAYTAB to automatic: no; automatic to >DOC: yes; >DOC to LAYTAB: yes; LAYTAB to
    // ABRT0001: no. The value belongs to the step from the row before, so the rows cannot be
    // reordered freely.
    bool Rebuilt;
  } rows[] = {
      {"(Automatic)", "", false, false},
      {"Documents [>DOC]", ">DOC", true, true},
      {"Layers [LAYTAB]", "LAYTAB", false, true},
      {"Piezometer number 1 [ABRT0001]", "ABRT0001", false, false},
      {"Layers [A [B] C]", "A [B] C", false, false},
      {"Layers without brackets", "", false, false},
      {"Layers A]", "", false, false},
  };
  for (const auto& r : rows) {
    tree.Log.clear();
    Host.Clear();
    frame->EDTable->setText(QString::fromUtf8(r.Entry));
    // The key is the text between the first opening bracket and the closing bracket at the end, so
    // "Layers [A [B] C]" gives "A [B] C". Without a complete pair, as in "Layers A]", the key is
    // empty, which means automatic.
    EXPECT_EQ(d->DataSource(), QString::fromUtf8(r.Key)) << r.Entry;
    EXPECT_EQ(frame->PNDoc->isHidden(), !r.Documents) << r.Entry;
    EXPECT_EQ(frame->PNDefault->isHidden(), r.Documents) << r.Entry;
    EXPECT_EQ(tree.Log.count(logNode), r.Rebuilt ? 1 : 0) << r.Entry << " " << tree.Log.join(u',').toStdString();
    // The code is posted for each changed text even when the key stays the same: the last two rows
    // both store an empty key and both post 203.
    EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << r.Entry;
  }
}

// The object number group: disabled outside a multi-object frame; inside one its hint names
// the chosen object; the number is held to 1..65000.
TEST_F(LogFrames, DataSourceObjectNumberInsideAMultiObjectFrame) {
  TGClass_LogDataSource* d = Log()->LogDataSource();
  {
    // The inner block destroys this frame before the element is placed into a multi-object frame,
    // so the second frame below is filled from scratch with the new parent.
    auto frame = Frame<TGFRM_LogDataSource>(d, "TGFRM_LogDataSource");
    EXPECT_FALSE(frame->GBMultiFrame->isEnabled());
    EXPECT_FALSE(frame->EDIndex->isEnabled());
    EXPECT_FALSE(frame->LBIndex->isEnabled());
  }
  auto multi = TGClass_MObjectFrame::CreateRoot();
  // The parent link is all that makes the element part of a multi-object frame for this test. It
  // is a plain assignment, so it also has to be undone by hand at the end.
  element->ParentQuarlo = multi.get();
  d->SetMFrameObjIndex(3);
  auto frame = Frame<TGFRM_LogDataSource>(d, "TGFRM_LogDataSource");
  EXPECT_TRUE(frame->GBMultiFrame->isEnabled());
  EXPECT_TRUE(frame->EDIndex->isEnabled());
  // The name comes from the test element, which builds it from the index: object number 3 gives
  // "Well 3".
  EXPECT_EQ(frame->GBMultiFrame->toolTip(), QStringLiteral("Current: Well 3"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogDataSource")).isEmpty());
  EXPECT_EQ(frame->EDIndex->IntValue(), 3);
  const struct {
    const char* Typed;
    // The stored number is 16 bits wide and the edit limits the input before storing: 70000 would
    // not fit and becomes 65000, and 0 becomes 1 because object numbers start at 1 here.
    quint16 Stored;
  } rows[] = {{"7", 7}, {"70000", 65000}, {"0", 1}};
  for (const auto& r : rows) {
    Host.Clear();
    Type(frame->EDIndex, QString::fromLatin1(r.Typed));
    EXPECT_EQ(d->MFrameObjIndex(), r.Stored) << r.Typed;
    // The hint has to follow the stored number and not the typed one: after typing 70000 it names
    // Well 65000.
    EXPECT_EQ(frame->EDIndex->toolTip(), QStringLiteral("Current: Well %1").arg(r.Stored)) << r.Typed;
    EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << r.Typed;
  }
  // The local parent dies at the end of this test, while the element lives on until TearDown.
  // Without this line the element would be destroyed with a pointer to a parent that no longer
  // exists.
  element->ParentQuarlo = nullptr;
}

// The source of the signs and the document macro; the macro editor opens when the macro box
// gets the focus, and a cancelled editor changes nothing.
// The document macro opens its editor once for the user's click, Tab or Backtab, after the
// focus event; the focus coming back from the closed editor, from a window activated again or
// moved by the program opens none.
TEST_F(LogFrames, DataSourceMacroOpensOnTheUsersFocusOnly) {
  TGClass_LogDataSource* d = Log()->LogDataSource();
  auto frame = Frame<TGFRM_LogDataSource>(d, "TGFRM_LogDataSource");
  ASSERT_TRUE(frame);
  const QString before = d->DocumentSource();
  Host.Clear();
  // The helper plays the different ways the focus can arrive. The two checks after it make sure
  // that opening and closing the editor leaves the stored macro and the code list as they were.
  ExpectDialogOnUsersFocusOnly(frame->EDMacro);
  EXPECT_EQ(d->DocumentSource(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// Both radio buttons are clicked in turn, starting from the query source, so that each click is a
// change and posts its own code. The source is set to the documents so that the panel with the
// macro box is shown.
TEST_F(LogFrames, DataSourceSignSourceAndMacro) {
  TGClass_LogDataSource* d = Log()->LogDataSource();
  d->SetSignSourceType(dlogsst_query);
  d->SetDataSource(QStringLiteral(">DOC"));
  auto frame = Frame<TGFRM_LogDataSource>(d, "TGFRM_LogDataSource");
  EXPECT_TRUE(frame->RBQuery->isChecked());
  EXPECT_FALSE(frame->PNDoc->isHidden());
  frame->RBData->click();
  EXPECT_EQ(d->SignSourceType(), dlogsst_data);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  frame->RBQuery->click();
  EXPECT_EQ(d->SignSourceType(), dlogsst_query);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  // Setting the text is enough to store it, so a result that the macro editor writes into the box
  // takes the same path as typed text.
  frame->EDMacro->setText(QStringLiteral("$DOCS$"));
  EXPECT_EQ(d->DocumentSource(), QStringLiteral("$DOCS$"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  // The result 1 is the number of dialogs that opened. The macro set above must survive the
  // cancelled editor, and no code may be posted for it.
  EXPECT_EQ(FocusWithDialogsCancelled(frame->EDMacro), 1);
  EXPECT_EQ(d->DocumentSource(), QStringLiteral("$DOCS$"));
  EXPECT_TRUE(Host.Codes().isEmpty());

  TGFRM_LogDataSource help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.EDTable->text(), QStringLiteral("Automatic"));
  EXPECT_TRUE(help.RBData->isChecked());
  EXPECT_FALSE(help.EDIndex->isEnabled());
}

// --- drawing type, table outline, filters --------------------------------------------------------

TEST_F(LogFrames, DrawTypeStoresItsChoiceAndPosts211) {
  TGClass_LogGraphic* g = element->Graphic();
  // Starts from the table so that the click on the other button is a change; a click on the button
  // that is already checked would store and post nothing.
  g->SetDrawType(dlogdt_table);
  auto frame = Frame<TGFRM_LogDrawType>(g, "TGFRM_LogDrawType");
  EXPECT_TRUE(frame->RBTable->isChecked());
  frame->RBGraphic->click();
  EXPECT_EQ(g->DrawType(), dlogdt_Borhole);
  EXPECT_EQ(Host.Codes(), QList<qint64>{211});
  Host.Clear();
  frame->RBTable->click();
  EXPECT_EQ(g->DrawType(), dlogdt_table);
  EXPECT_EQ(Host.Codes(), QList<qint64>{211});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogDrawType")).isEmpty());
}

// A stored outline outside the list checks no button; each click stores its button's index.
TEST_F(LogFrames, TableTypeChecksTheStoredOutlineOnly) {
  TGClass_LogTable* t = element->Graphic()->LogTable();
  // Writes the raw byte of property 1, which lets the test store 7, a value for which the frame
  // has no button.
  t->SetPVByte(1, 7);
  auto frame = Frame<TGFRM_LogTableType>(t, "TGFRM_LogTableType");
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogTableType")).isEmpty());
  for (TQuarloRadioButton* b : {frame->RBTable, frame->RBRectangle, frame->RBRoundRectangle, frame->RBCircle})
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  // Guards against a frame that replaces an unknown value by a default while it is filled: a form
  // holding such a value must come through unchanged if the user just looks at it.
  EXPECT_EQ(t->GetPVByte(1), 7) << "filling stores nothing";
  const struct {
    TQuarloRadioButton* Button;
    TLogTableType Stored;
  } rows[] = {{frame->RBRoundRectangle, dlogtt_roundrectangle},
              {frame->RBCircle, dlogtt_circle},
              {frame->RBTable, dlogtt_table},
              {frame->RBRectangle, dlogtt_rectangle}};
  for (const auto& r : rows) {
    Host.Clear();
    r.Button->click();
    EXPECT_EQ(t->TableType(), r.Stored) << r.Button->objectName().toStdString();
    EXPECT_EQ(Host.Codes(), QList<qint64>{202});
    // Besides the stored value, the buttons must stay exclusive: after each click the clicked one
    // is checked and the other three are not, also for the first click, which starts with none
    // checked.
    for (TQuarloRadioButton* b : {frame->RBTable, frame->RBRectangle, frame->RBRoundRectangle, frame->RBCircle})
      EXPECT_EQ(b->isChecked(), b == r.Button);
  }
}

// The flag is set to true first so that the one click has a known direction: the box turns off,
// false is stored and 201 is posted.
TEST_F(LogFrames, FiltersStoreTheCheckBox) {
  TGClass_LogFilters* f = element->Graphic()->LogSpecialElements()->LogFilters();
  f->SetDrawFilters(true);
  auto frame = Frame<TGFRM_LogFilters>(f, "TGFRM_LogFilters");
  EXPECT_TRUE(frame->CBDrawFilters->isChecked());
  frame->CBDrawFilters->click();
  EXPECT_FALSE(f->DrawFilters());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogFilters")).isEmpty());
}

// --- the layer column ----------------------------------------------------------------------------

// Switching from the user's width to the automatic one: (standard, displayed object's standard,
// automatic width); 210 only when the stored width changes.
TEST_F(LogFrames, LayersAutomaticWidthFollowsTheStandard) {
  const struct {
    int Standard;
    int ObjectStandard;  // 0: no displayed object
    qint16 Width;
  } rows[] = {{kNenStandard, 0, 200}, {kDinStandard, 0, 100}, {77, 0, 100},
              {0, 0, 100},            {0, kNenStandard, 200}, {0, kDinStandard, 100}};
  TGClass_LogLayers* l = Layers();
  for (const auto& r : rows) {
    // Each standard is tried from two starting widths. From 150 the switch to automatic changes
    // the width and must post 210; from the automatic width itself, such as 200 for the first row,
    // the value stays and no code may be posted.
    for (const qint16 before : {qint16(150), r.Width}) {
      object->Language = r.ObjectStandard;
      element->Object = r.ObjectStandard ? object.get() : nullptr;
      // The id 77 is not registered. It gets 100, the same width as the DIN test standard, so an
      // unknown standard still leads to a usable width.
      l->SetLogTRC(quint8(r.Standard));
      l->SetLogWidthAuto(false);
      l->SetLogWidth(before);
      auto frame = Frame<TGFRM_LogLayers>(l, "TGFRM_LogLayers");
      EXPECT_TRUE(frame->EdWidth->isEnabled());
      EXPECT_EQ(frame->EdWidth->IntValue(), before / 10);
      Host.Clear();
      frame->RBAutoWidth->click();
      EXPECT_TRUE(l->LogWidthAuto());
      EXPECT_EQ(l->LogWidth(), r.Width) << r.Standard << " " << r.ObjectStandard;
      EXPECT_EQ(frame->EdWidth->IntValue(), r.Width / 10);
      EXPECT_FALSE(frame->EdWidth->isEnabled());
      const QList<qint64> codes = Host.Codes();
      // The width flag itself has no code of its own: what is posted is the change of the width,
      // so a switch that leaves the width alone is silent even though LogWidthAuto was stored.
      if (before != r.Width) EXPECT_EQ(codes, QList<qint64>{210}) << r.Standard << " " << r.ObjectStandard;
      else EXPECT_TRUE(codes.isEmpty()) << r.Standard << " " << r.ObjectStandard << ": the width stays";
      Host.Clear();
      frame->RBUserWidth->click();
      EXPECT_FALSE(l->LogWidthAuto());
      EXPECT_TRUE(frame->EdWidth->isEnabled());
      EXPECT_TRUE(Host.Codes().isEmpty()) << "back to the user's width posts nothing";
    }
  }
}

// The standard in use beside the automatic entry: the displayed object's, when it is listed.
TEST_F(LogFrames, LayersShowTheStandardOfTheDisplayedObject) {
  const struct {
    int Stored;
    TG_Quarlo* Object;
    // In the third row the object has standard 55, which is not registered and so not in the list;
    // the label stays empty. In the last row a standard is stored, so the object's standard is not
    // in use and is not shown either.
    int ObjectStandard;
    const char* Label;
  } rows[] = {{0, object.get(), kNenStandard, "current:  Test NEN [90]"},
              {0, nullptr, kNenStandard, ""},
              {0, object.get(), 55, ""},
              {kDinStandard, object.get(), kNenStandard, ""}};
  for (const auto& r : rows) {
    object->Language = r.ObjectStandard;
    element->Object = r.Object;
    Layers()->SetLogTRC(quint8(r.Stored));
    auto frame = Frame<TGFRM_LogLayers>(Layers(), "TGFRM_LogLayers");
    EXPECT_EQ(frame->LBSelNorm->text(), QString::fromLatin1(r.Label)) << r.Stored << " " << r.ObjectStandard;
    // Reads the id back out of the selected entry: "Test DIN [91]" gives 91 and the automatic
    // entry gives 0. It is compared with the stored value to show that the right entry is
    // selected.
    EXPECT_EQ(StandardIdOfEntry(frame->CBL_TRC->currentText()), r.Stored);
  }
}

// The user's choice of a standard loads its libraries, stores it and renews the width.
TEST_F(LogFrames, LayersChoosingAStandardLoadsItsLibraries) {
  TGClass_LogLayers* l = Layers();
  l->SetLogTRC(kDinStandard);
  auto frame = Frame<TGFRM_LogLayers>(l, "TGFRM_LogLayers");
  frame->CBL_TRC->setCurrentIndex(frame->CBL_TRC->findText(QStringLiteral("Test NEN [90]")));
  EXPECT_EQ(l->LogTRC(), kDinStandard) << "a change by the program is no choice";
  // Qt emits activated when the user picks an entry, but not for setCurrentIndex. The test
  // therefore has to do both steps itself: select the entry, then emit the signal the frame
  // listens to.
  emit frame->CBL_TRC->activated(frame->CBL_TRC->currentIndex());
  EXPECT_EQ(l->LogTRC(), kNenStandard);
  EXPECT_EQ(l->LogWidth(), 200);
  // The order is checked as well: 210 for the new width comes before 203 for the new standard. A
  // standard with the same width as before would post no 210.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{210, 203}));
  // The libraries were copied into the folder by SetUp but are not loaded until a standard needs
  // them; after the choice both registries must know the new one.
  EXPECT_NE(SignRegistry()->FindSignLib(QStringLiteral("TSTNEN")), nullptr);
  EXPECT_NE(SymbolRegistry()->FindSymbolLib(QStringLiteral("TSTNEN")), nullptr);
  Host.Clear();
  frame->CBL_TRC->setCurrentIndex(0);
  emit frame->CBL_TRC->activated(0);
  EXPECT_EQ(l->LogTRC(), 0);
  // With the automatic entry chosen and no displayed object, no standard can be asked, so the
  // width falls back to 100. This is a change from 200, which is why 210 is posted again.
  EXPECT_EQ(l->LogWidth(), 100);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{210, 203}));
}

// A sign library that cannot be loaded: the list returns to the automatic entry, the stored
// standard stays, nothing is posted, and the error reaches the user once.
TEST_F(LogFrames, LayersAFailedLibraryLoadStoresNothing) {
  TGClass_LogLayers* l = Layers();
  l->SetLogTRC(kDinStandard);
  l->SetLogWidthAuto(true);
  // 100 is the automatic width of the stored DIN standard. Filling the frame therefore changes
  // nothing, and a different width at the end could come only from the failed choice.
  l->SetLogWidth(100);
  auto frame = Frame<TGFRM_LogLayers>(l, "TGFRM_LogLayers");
  const int broken = frame->CBL_TRC->findText(QStringLiteral("Broken [92]"));
  // findText gives -1 for a missing entry, and 0 is the automatic entry. The index has to be above
  // 0, or the later return to entry 0 would not show.
  ASSERT_GT(broken, 0);
  frame->CBL_TRC->setCurrentIndex(broken);
  // Calling the handler directly lets the exception reach the test. When the same failure comes in
  // through the signal, further down, it must end as a message to the user instead.
  EXPECT_THROW(frame->CBL_TRCChange(), EQuarloError);
  EXPECT_EQ(frame->CBL_TRC->currentIndex(), 0);
  EXPECT_EQ(l->LogTRC(), kDinStandard);
  EXPECT_TRUE(Host.Codes().isEmpty());

  // Takes the place of the real message boxes, which would wait for a user. It has to exist before
  // the signal is emitted, and it counts what was shown.
  TFakeDialogs boxes;
  // The entry must be selected again because the first failure has moved the list back to the
  // automatic entry.
  frame->CBL_TRC->setCurrentIndex(broken);
  emit frame->CBL_TRC->activated(broken);
  EXPECT_EQ(boxes.Messages.size(), 1);
  EXPECT_EQ(frame->CBL_TRC->currentIndex(), 0);
  EXPECT_EQ(l->LogTRC(), kDinStandard) << "the return to the automatic entry stores nothing";
  EXPECT_EQ(l->LogWidth(), 100);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// (action, stored value, code) of the check box and the width of the layer column.
TEST_F(LogFrames, LayersDrawAndUserWidth) {
  TGClass_LogLayers* l = Layers();
  // With the automatic width on, the width edit is disabled and refilled from the standard, so the
  // rows below need the user's width.
  l->SetLogWidthAuto(false);
  auto frame = Frame<TGFRM_LogLayers>(l, "TGFRM_LogLayers");
  using F = TGFRM_LogLayers;
  // The typed number is multiplied by ten for storing: 35 gives 350. The input is limited before
  // that: 300 is held to 200 and stored as 2000.
  RunEditRows<F>(*frame, Host, {
      {"draw off", [](F& f) { f.CBDrawLayers->click(); }, [l] { return qint64(l->DrawLayers()); }, 0, 201},
      {"width 35", [](F& f) { Type(f.EdWidth, QStringLiteral("35")); }, [l] { return qint64(l->LogWidth()); }, 350, 210},
      {"width 300", [](F& f) { Type(f.EdWidth, QStringLiteral("300")); }, [l] { return qint64(l->LogWidth()); }, 2000,
       210},
  });
}

// The pen width is stored one lower than it is shown, so a stored 0 appears as 1 and a typed 50 is
// stored as 49. Typing 0 also ends at a stored 0 and never goes below it.
TEST_F(LogFrames, MainLayersPenWidthShowsOneMore) {
  TGClass_MainLayers* m = element->Graphic()->MainLayers();
  m->SetSignPenWidth(0);
  auto frame = Frame<TGFRM_LogMainLayers>(m, "TGFRM_LogMainLayers");
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogMainLayers")).isEmpty());
  EXPECT_EQ(frame->EdWidth->text(), QStringLiteral("1"));
  using F = TGFRM_LogMainLayers;
  RunEditRows<F>(*frame, Host, {
      {"pen 50", [](F& f) { Type(f.EdWidth, QStringLiteral("50")); }, [m] { return qint64(m->SignPenWidth()); }, 49, 293},
      {"pen 0", [](F& f) { Type(f.EdWidth, QStringLiteral("0")); }, [m] { return qint64(m->SignPenWidth()); }, 0, 293},
      {"main off", [](F& f) { f.CBDrawMainLayers->click(); }, [m] { return qint64(m->DrawMainLayers()); }, 0, 201},
      {"colours off", [](F& f) { f.CBDrawColors->click(); }, [m] { return qint64(m->DrawColors()); }, 0, 201},
      {"transparent", [](F& f) { f.CBTransparent->click(); }, [m] { return qint64(m->Transparent()); }, 1, 201},
  });
}

// The object types that decide the component standard: the last entry of the stored type is
// selected; a choice changes the stored type and posts nothing.
TEST_F(LogFrames, SubLayersListTheInstalledObjectTypes) {
  CreateSystemObjectTypeDefinitions();
  // Frees the global definitions when the test ends in any way, including the early return of a
  // failed ASSERT. It is declared before the frames, so C++ destroys it after them and the frames
  // never outlive the definitions.
  struct TFree {
    ~TFree() { FreeSystemObjectTypeDefinitions(); }
  } freeDefinitions;
  for (const char* code : {"ALGBRLP", "ABDBHLUG"}) {
    TGClass_ObjectType* t = SystemObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QLatin1String(code));
    t->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("Type ") + QLatin1String(code));
  }
  TGClass_SubLayers* s = element->Graphic()->SubLayers();
  s->SetConfigType(slcft_ravo);
  auto frame = Frame<TGFRM_LogSubLayers>(s, "TGFRM_LogSubLayers");
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogSubLayers")).isEmpty());
  // Two object types plus the empty entry at the top. It is an ASSERT because the steps below
  // select entries by number.
  ASSERT_EQ(frame->CBLocTypes->count(), 3);
  EXPECT_EQ(frame->CBLocTypes->currentText(), QStringLiteral("Type ALGBRLP [ALGBRLP]"));
  frame->CBLocTypes->setCurrentIndex(0);
  emit frame->CBLocTypes->activated(0);
  // Entry 0 stands for no object type, which is stored as its own value, slcft_empty, and not as
  // the standard selected before.
  EXPECT_EQ(s->ConfigType(), slcft_empty);
  frame->CBLocTypes->setCurrentIndex(1);
  emit frame->CBLocTypes->activated(1);
  EXPECT_EQ(s->ConfigType(), slcft_ravo);
  // The list has been used twice by now. The choice of a type is stored without a code, while the
  // check box clicked next posts 203.
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->CBDrawSubLayers->click();
  // Compared with the box and not with a fixed value, so the test does not depend on the default
  // of the flag.
  EXPECT_EQ(s->DrawSubLayers(), frame->CBDrawSubLayers->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});

  // Neither of the two installed types belongs to this standard, so the list falls back to its
  // first entry.
  s->SetConfigType(slcft_bisbay);
  auto other = Frame<TGFRM_LogSubLayers>(s, "TGFRM_LogSubLayers");
  EXPECT_EQ(other->CBLocTypes->currentIndex(), 0) << "no installed type of the stored standard";
}

// Offsets and sizes in millimetres over stored tenths; shown again as typed.
TEST_F(LogFrames, SubLayerAreasAndSymbolsStoreTenths) {
  TGClass_SubLayers* s = element->Graphic()->SubLayers();
  TGClass_SubLayersQ3Layers* area = s->SubLayersQ3()->SubLayersQ3Layers();
  auto a = Frame<TGFRM_LogSubLayersArea>(area, "TGFRM_LogSubLayersArea");
  EXPECT_FALSE(SaveTestPicture(*a, QStringLiteral("TGFRM_LogSubLayersArea")).isEmpty());
  Type(a->EDOffset, Mm("-2.5"));
  // The edit works in millimetres with one decimal and the property in tenths, so -2.5 becomes
  // -25; the sign is kept, as the offset may go to either side.
  EXPECT_EQ(area->XOffset(), -25);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  Host.Clear();
  Type(a->EDOffset, Mm("-250"));
  // The lower limit is -100 millimetres: -250 is held to it and stored as -1000.
  EXPECT_EQ(area->XOffset(), -1000) << "held to the box";
  Host.Clear();
  area->SetXOffset(-25);
  // The value was set behind the frame's back, so it has to be filled again before the text can
  // show the way back from tenths: -25 is written as -2.5.
  a->SetupEdits();
  EXPECT_EQ(a->EDOffset->text(), Mm("-2.5"));
  a->CBDrawSubLayersAreas->click();
  EXPECT_EQ(area->DrawLayers(), a->CBDrawSubLayersAreas->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});

  TGClass_SubLayersZ1Symbols* symbols = s->SubLayersZ1()->SubLayersZ1Symbols();
  auto y = Frame<TGFRM_LogSubLayersSymbol>(symbols, "TGFRM_LogSubLayersSymbol");
  EXPECT_FALSE(SaveTestPicture(*y, QStringLiteral("TGFRM_LogSubLayersSymbol")).isEmpty());
  using F = TGFRM_LogSubLayersSymbol;
  // "height 60" is held to 50 and stored as 500. The value expected by the "draw" row is worked
  // out while the table is built, before any row runs, so it is the opposite of the flag's
  // starting state; the lambda beside it reads the flag after the click.
  RunEditRows<F>(*y, Host, {
      {"width 4.5", [](F& f) { Type(f.EDX, Mm("4.5")); }, [symbols] { return qint64(symbols->XWide()); }, 45, 201},
      {"height 60", [](F& f) { Type(f.EDY, Mm("60")); }, [symbols] { return qint64(symbols->YWide()); }, 500, 201},
      {"offset -2.5", [](F& f) { Type(f.EDOffset, Mm("-2.5")); }, [symbols] { return qint64(symbols->XOffset()); }, -25, 201},
      {"draw", [](F& f) { f.CBDrawSymbols->click(); }, [symbols] { return qint64(symbols->DrawSymbols()); },
       qint64(!symbols->DrawSymbols()), 201},
  });

  // Given an object of another class the frames write nothing and still post.
  TGFRM_LogSubLayersArea stray(nullptr);
  // The area frame is given a symbol node, which is not the class it edits. The frame has to check
  // the class before it stores, since both kinds of node have an offset and could easily be
  // confused.
  stray.SetPropertyClassObject(symbols, &Host.Handler);
  stray.SetupEdits();
  const QByteArray before = element->SaveQuarloClassToBytes();
  Host.Clear();
  Type(stray.EDOffset, Mm("3"));
  EXPECT_EQ(element->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

// The restrictions of the two component standards; the minimum height in whole millimetres.
TEST_F(LogFrames, ComponentRestrictionsStoreTheirLimits) {
  TGClass_SubLayers* s = element->Graphic()->SubLayers();
  TGClass_SubLayersBISBAYParams* b = s->SubLayersBISBAY()->SubLayersBISBAYParams();
  // 75 tenths are not a whole number of millimetres. The frame shows 7, with the rest cut off and
  // not rounded up.
  b->SetMinBlockHeight(75);
  auto bf = Frame<TGFRM_LogSubLayersBISBAYParams>(b, "TGFRM_LogSubLayersBISBAYParams");
  EXPECT_FALSE(SaveTestPicture(*bf, QStringLiteral("TGFRM_LogSubLayersBISBAYParams")).isEmpty());
  EXPECT_EQ(bf->EDHeight->text(), QStringLiteral("7")) << "whole millimetres";
  using F = TGFRM_LogSubLayersBISBAYParams;
  // The first row types the 7 that is already shown, and this stores 70 in place of 75, so the cut
  // value becomes the stored one once the user edits it. The other limits: a height of 2 is held
  // to 5 and stored as 50, and a count of 1 is held to 2.
  RunEditRows<F>(*bf, Host, {
      {"height 7", [](F& f) { Type(f.EDHeight, QStringLiteral("7")); }, [b] { return qint64(b->MinBlockHeight()); }, 70, 203},
      {"height 2", [](F& f) { Type(f.EDHeight, QStringLiteral("2")); }, [b] { return qint64(b->MinBlockHeight()); }, 50, 203},
      {"count 12", [](F& f) { Type(f.EDAnzahl, QStringLiteral("12")); }, [b] { return qint64(b->MaxAnzahl()); }, 12, 203},
      {"count 1", [](F& f) { Type(f.EDAnzahl, QStringLiteral("1")); }, [b] { return qint64(b->MaxAnzahl()); }, 2, 203},
      {"share 30", [](F& f) { Type(f.EDMenge, QStringLiteral("30")); }, [b] { return qint64(b->MinProzent()); }, 30, 203},
  });

  TGClass_SubLayersQ1InterbeddingParams* q = s->SubLayersQ1()->SubLayersQ1Interbedding()->SubLayersQ1InterbeddingParams();
  auto qf = Frame<TGFRM_SubLayersQ1InterbeddingParams>(q, "TGFRM_SubLayersQ1InterbeddingParams");
  EXPECT_FALSE(SaveTestPicture(*qf, QStringLiteral("TGFRM_SubLayersQ1InterbeddingParams")).isEmpty());
  // This frame has no edit for the share, and the pointer says so by being null. Code that handles
  // both restriction frames together has to test EDMenge before using it.
  EXPECT_EQ(qf->EDMenge, nullptr);
  Host.Clear();
  Type(qf->EDHeight, QStringLiteral("7"));
  EXPECT_EQ(q->MinBlockHeight(), 70);
  Type(qf->EDAnzahl, QStringLiteral("4"));
  EXPECT_EQ(q->MaxAnzahl(), 4);
  // Host was cleared once before both edits, so two codes are expected here, one per edit.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
}

// --- fills, lines and consistency ----------------------------------------------------------------

// The rule in use beside the automatic sign type: by the displayed object's standard.
TEST_F(LogFrames, SignShowsTheMergeRuleOfTheDisplayedStandard) {
  // The label appears for the automatic sign type alone and needs a displayed object to ask for
  // its standard. A fixed type, as in the last row, leaves it empty even though the object has a
  // standard.
  TGClass_LayerSign* sign = element->Graphic()->MainLayers()->LayerSign();
  const struct {
    TLayerSignType Stored;
    int ObjectStandard;  // 0: no displayed object
    const char* Label;
  } rows[] = {{dlogst_auto, kNenStandard, "current:  in percent"},
              {dlogst_auto, kDinStandard, "current:  mixed"},
              {dlogst_auto, 0, ""},
              {dlogst_merge, kNenStandard, ""}};
  for (const auto& r : rows) {
    object->Language = r.ObjectStandard;
    element->Object = r.ObjectStandard ? object.get() : nullptr;
    sign->SetSignType(r.Stored);
    auto frame = Frame<TGFRM_LogSign>(sign, "TGFRM_LogSign");
    EXPECT_EQ(frame->LB1->text(), QString::fromLatin1(r.Label)) << r.ObjectStandard;
  }
}

// A stored type outside the list checks none; each button stores its type.
TEST_F(LogFrames, SignStoresTheChosenRule) {
  TGClass_LayerSign* sign = element->Graphic()->MainLayers()->LayerSign();
  // Stores the raw value 9 in property 1, which none of the six buttons stands for.
  sign->SetPVByte(1, 9);
  auto frame = Frame<TGFRM_LogSign>(sign, "TGFRM_LogSign");
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogSign")).isEmpty());
  for (TQuarloRadioButton* b : {frame->RBAuto, frame->RBMerge, frame->RBProzent, frame->RBProzentMain, frame->RBKopf,
                                frame->RBEcht})
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
  const struct {
    TQuarloRadioButton* Button;
    TLayerSignType Stored;
  } rows[] = {{frame->RBKopf, dlogst_firstmainprozent}, {frame->RBEcht, dlogst_mainprozent},
              {frame->RBAuto, dlogst_auto},             {frame->RBProzent, dlogst_nen}};
  for (const auto& r : rows) {
    Host.Clear();
    // The names of the buttons and of the stored values do not match word for word: RBKopf stores
    // dlogst_firstmainprozent, RBEcht stores dlogst_mainprozent and RBProzent stores dlogst_nen.
    // The table is the place to look this up.
    r.Button->click();
    EXPECT_EQ(sign->SignType(), r.Stored) << r.Button->objectName().toStdString();
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
}

// The same behaviour for the main layers' level and a component area's level.
TEST_F(LogFrames, SignLevelEnablesTheListsOfItsType) {
  TGClass_LayerSignLevel* levels[] = {
      element->Graphic()->MainLayers()->LayerSignLevel(),
      element->Graphic()->SubLayers()->SubLayersQ1()->SubLayersQ1Layers()->LayerSignLevel()};
  for (TGClass_LayerSignLevel* l : levels) {
    // The second pass uses the same Host, so the codes left from the first level have to go first.
    Host.Clear();
    l->SetLevelType(dlogsl_unique);
    // 5 lies above the highest entry, 3, and must select nothing. The background level is written
    // as raw property 3 with the value 2, which is a valid entry and shows as "Level 2".
    l->SetMergedLevel(5);
    l->SetPVByte(3, 2);
    auto frame = Frame<TGFRM_LogSignLevel>(l, "TGFRM_LogSignLevel");
    // The names cross over here: RBMerge is the button for dlogsl_unique, while RBDiff, clicked
    // below, stores dlogsl_merge. Follow the stored values and not the button names when changing
    // this.
    EXPECT_TRUE(frame->RBMerge->isChecked());
    EXPECT_EQ(frame->CBMergeLevel->currentIndex(), -1) << "a level above 3 selects none";
    EXPECT_EQ(frame->CBBackColor->currentText(), QStringLiteral("Level 2"));
    EXPECT_TRUE(frame->CBMergeLevel->isEnabled());
    EXPECT_FALSE(frame->CBBackColor->isEnabled());
    EXPECT_FALSE(frame->LBSign->isEnabled());
    frame->RBDiff->click();
    EXPECT_EQ(l->LevelType(), dlogsl_merge);
    // The two types use different lists. One level for the merged sign needs the merge list;
    // separate levels need the sign and the background list. The lists of the other type are
    // disabled, but their values stay stored.
    EXPECT_FALSE(frame->CBMergeLevel->isEnabled());
    EXPECT_TRUE(frame->CBBackColor->isEnabled());
    EXPECT_TRUE(frame->CBSign->isEnabled());
    EXPECT_TRUE(frame->LBBackColor->isEnabled());
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    const struct {
      TQuarloComboBox* List;
      // The numbers are the byte properties behind the lists: 2 is the merged level, 3 the
      // background and 4 the sign. The entry index is stored as it is, without an offset.
      int PropID;
      int Index;
    } rows[] = {{frame->CBSign, 4, 3}, {frame->CBBackColor, 3, 0}, {frame->CBMergeLevel, 2, 1}};
    for (const auto& r : rows) {
      Host.Clear();
      r.List->setCurrentIndex(r.Index);
      // The merge list is disabled at this point, which does not matter: the signal is emitted
      // directly, so the test checks the link between list and property and not whether a user
      // could reach it.
      emit r.List->activated(r.Index);
      EXPECT_EQ(l->GetPVByte(r.PropID), r.Index) << r.List->objectName().toStdString();
      EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    }
    // One picture is enough for both passes, as the frame is the same and the picture would get
    // the same name.
    if (l == levels[0]) {
      EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogSignLevel")).isEmpty());
    }
  }
}

// The frame holds one line frame for the centre line and one for the bottom line. Each must be
// bound to its own line object; swapped bindings would let the user edit the wrong line without
// any visible error.
TEST_F(LogFrames, LinesEditTheirTwoLines) {
  TGClass_LogLines* lines = element->Graphic()->LogSpecialElements()->LogLines();
  lines->SetDrawLines(false);
  auto frame = Frame<TGFRM_LogLines>(lines, "TGFRM_LogLines");
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogLines")).isEmpty());
  EXPECT_EQ(frame->CenterFrame->Line(), lines->CenterLine());
  EXPECT_EQ(frame->BottomFrame->Line(), lines->BottomLine());
  // The second line frame has to start below the end of the first one. With the first at y 40 and
  // 100 high, the second must be at 140 or lower.
  EXPECT_GT(frame->BottomFrame->y(), frame->CenterFrame->y() + frame->CenterFrame->height() - 1);
  frame->CBDrawLines->click();
  EXPECT_TRUE(lines->DrawLines());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

// Unchecking the band disables its legend box and keeps the stored legend flag.
TEST_F(LogFrames, PlasticityLegendFollowsTheBand) {
  TGClass_LogPlasticity* p = element->Graphic()->LogSpecialElements()->LogPlasticity();
  p->SetDrawPlasticity(true);
  p->SetShowInLegend(true);
  auto frame = Frame<TGFRM_LogPlasticity>(p, "TGFRM_LogPlasticity");
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogPlasticity")).isEmpty());
  EXPECT_EQ(frame->TypeFrame->Line(), p->LineType());
  EXPECT_TRUE(frame->CBLegend->isEnabled());
  // Turns the band off. Its legend box is disabled because there is nothing to explain, but the
  // stored flag is left alone, so turning the band on again brings the old choice back.
  frame->CBDrawPlasticity->click();
  EXPECT_FALSE(p->DrawPlasticity());
  EXPECT_FALSE(frame->CBLegend->isEnabled());
  EXPECT_TRUE(p->ShowInLegend());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  Host.Clear();
  frame->CBDrawPlasticity->click();
  EXPECT_TRUE(frame->CBLegend->isEnabled());
  frame->CBLegend->click();
  EXPECT_FALSE(p->ShowInLegend());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201}));
  p->SetDrawPlasticity(false);
  // The state has to be right from the filling too, not just after a click, so a second frame is
  // made with the band already off.
  auto off = Frame<TGFRM_LogPlasticity>(p, "TGFRM_LogPlasticity");
  EXPECT_FALSE(off->CBLegend->isEnabled());
}

// --- texts ---------------------------------------------------------------------------------------

// A log drawn as a table writes no depths: the depth box and its four controls are disabled.
TEST_F(LogFrames, TextOptionsFollowTheDrawingType) {
  TGClass_LogTextOptions* o = Log()->LogText()->LogTextOptions();
  o->SetDrawDepth(true);
  const struct {
    TLogDrawType Type;
    bool Depth;
  } rows[] = {{dlogdt_Borhole, true}, {dlogdt_table, false}};
  for (const auto& r : rows) {
    // Set before the frame is made, since the frame reads the drawing type while it is filled. The
    // type belongs to the graphic node and not to the text node the frame edits, so the frame has
    // to find the log above it.
    element->Graphic()->SetDrawType(r.Type);
    auto frame = Frame<TGFRM_LogTextOptions>(Log()->LogText(), "TGFRM_LogTextOptions");
    EXPECT_EQ(frame->LogProps, Log());
    // The casts bring the different control classes to one pointer type; without them the braced
    // list in the loop has no common element type and does not compile.
    for (QWidget* w : {static_cast<QWidget*>(frame->CBDepth), static_cast<QWidget*>(frame->CBDepthAbs),
                       static_cast<QWidget*>(frame->CBAngle), static_cast<QWidget*>(frame->CBSetDec),
                       static_cast<QWidget*>(frame->EdDecimals)})
      EXPECT_EQ(w->isEnabled(), r.Depth) << w->objectName().toStdString() << " " << int(r.Type);
    EXPECT_TRUE(frame->CBDepth->isChecked()) << "the stored flag is kept";
    if (r.Depth) {
      EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogTextOptions")).isEmpty());
    }
  }
}

// (action, stored value, code) of the text options.
TEST_F(LogFrames, TextOptionsStoreTheirChoices) {
  TGClass_LogTextOptions* o = Log()->LogText()->LogTextOptions();
  // 3 is the bottom alignment, as the checked button shows. Together with the rows below the
  // values are 1 for top, 2 for centre and 3 for bottom.
  o->SetTextAlignTRC(3);
  auto frame = Frame<TGFRM_LogTextOptions>(Log()->LogText(), "TGFRM_LogTextOptions");
  EXPECT_TRUE(frame->RBBottom->isChecked());
  using F = TGFRM_LogTextOptions;
  // The shared row runner is not used here because two of the rows need further checks directly
  // after their own step, before the next row changes the state.
  const struct {
    const char* Name;
    std::function<void(F&)> Act;
    std::function<qint64()> Stored;
    qint64 Value;
    qint64 Code;
  } rows[] = {
      {"to datum", [](F& f) { f.CBDepthAbs->click(); }, [o] { return qint64(o->AbsoluteDepth()); }, 1, 202},
      {"angle", [](F& f) { f.CBAngle->click(); }, [o] { return qint64(o->UseObjectAngle()); }, 1, 201},
      {"decimals 9", [](F& f) { Type(f.EdDecimals, QStringLiteral("9")); }, [o] { return qint64(o->Decimals()); }, 5,
       202},
      {"centre", [](F& f) { f.RBCenter->click(); }, [o] { return qint64(o->TextAlignTRC()); }, 2, 202},
      {"remarks on", [](F& f) { f.CBComp->click(); }, [o] { return qint64(o->TextAlignTRC()); }, 1, 203},
      {"remarks off", [](F& f) { f.CBComp->click(); }, [o] { return qint64(o->TextAlignTRC()); }, 1, 203},
      {"data off", [](F& f) { f.CBData->click(); }, [o] { return qint64(o->DrawData()); }, 0, 202},
  };
  // The rows build on each other. "centre" leaves the alignment at 2, "remarks on" must move it to
  // 1, and "remarks off" must leave it at 1 and not bring the 2 back. Decimals are held to 5, so a
  // typed 9 is stored as 5.
  for (const auto& r : rows) {
    Host.Clear();
    r.Act(*frame);
    EXPECT_EQ(r.Stored(), r.Value) << r.Name;
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code}) << r.Name;
    // Depth-related remarks need the text at the top, so turning them on selects that alignment
    // and locks all four buttons; turning them off just unlocks them.
    if (QLatin1String(r.Name) == QLatin1String("remarks on")) {
      EXPECT_TRUE(frame->RBTop->isChecked());
      EXPECT_TRUE(o->DepthRelatedComponents());
      for (TQuarloRadioButton* b : {frame->RBAlignAuto, frame->RBTop, frame->RBCenter, frame->RBBottom})
        EXPECT_FALSE(b->isEnabled());
    }
    if (QLatin1String(r.Name) == QLatin1String("remarks off")) {
      for (TQuarloRadioButton* b : {frame->RBAlignAuto, frame->RBTop, frame->RBCenter, frame->RBBottom})
        EXPECT_TRUE(b->isEnabled());
    }
  }
  EXPECT_FALSE(frame->CBComp->isEnabled()) << "no remarks without layer data";
}

// The memo works with line feeds, the stored macro with single carriage returns. The text is
// converted when it is stored and back again when the frame is filled, and blanks and empty lines
// at the end are dropped.
TEST_F(LogFrames, TextMacroStoresLinesWithOneCarriageReturn) {
  TGClass_LogTextMacro* m = Log()->LogText()->LogTextMacro();
  m->SetTextType(TWB_WhatText::UserDef);
  auto frame = Frame<TGFRM_LogTextMacro>(m, "TGFRM_LogTextMacro");
  EXPECT_TRUE(frame->TextMemo->isEnabled());
  // The two line feeds and the blank at the end disappear, and the one between the fields becomes
  // a carriage return. One change of the text posts one code.
  frame->TextMemo->setPlainText(QStringLiteral("$DEPTH$\n$STRAT$ \n\n"));
  EXPECT_EQ(m->GetTextMacro(), QStringLiteral("$DEPTH$\r$STRAT$"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  frame->SetupEdits();
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("$DEPTH$\n$STRAT$"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_LogTextMacro")).isEmpty());
  const struct {
    const char* Shown;
    const char* Stored;
  } rows[] = {{"a\r\nb", "a\rb"}, {"a\r\n\r\n", "a"}, {"  ", ""}, {"a\n\nb", "a\r\rb"}};
  // The conversion on its own: a carriage return with line feed counts as one line end, an empty
  // line in the middle is kept as two carriage returns, and a text of blanks alone becomes empty.
  for (const auto& r : rows) EXPECT_EQ(StoredLogTextMacro(QString::fromLatin1(r.Shown)), QString::fromLatin1(r.Stored));
}

// Any type but "User" puts the log's default macro in place (empty without a displayed object);
// "User" keeps the stored macro and opens the memo.
TEST_F(LogFrames, TextMacroTypesOtherThanUserTakeTheDefault) {
  TGClass_LogTextMacro* m = Log()->LogText()->LogTextMacro();
  m->SetTextType(TWB_WhatText::UserDef);
  m->SetTextMacro(QStringLiteral("$OWN$"));
  auto frame = Frame<TGFRM_LogTextMacro>(m, "TGFRM_LogTextMacro");
  EXPECT_TRUE(frame->RBUser->isChecked());
  const struct {
    TQuarloRadioButton* Button;
    TWB_WhatText Type;
  } rows[] = {{frame->RBKlar, TWB_WhatText::Klartext}, {frame->RBCode, TWB_WhatText::SEP}, {frame->RBDIN, TWB_WhatText::DIN}};
  for (const auto& r : rows) {
    // Restores the user's macro before each click. Otherwise it would be empty from the first
    // button on, and the other two could pass without replacing anything.
    m->SetTextMacro(QStringLiteral("$OWN$"));
    Host.Clear();
    r.Button->click();
    EXPECT_EQ(m->TextType(), r.Type);
    // Empty because no object is displayed, so the log has no data from which to build a default
    // macro.
    EXPECT_EQ(m->GetTextMacro(), QString()) << r.Button->objectName().toStdString();
    EXPECT_TRUE(frame->TextMemo->toPlainText().isEmpty());
    EXPECT_FALSE(frame->TextMemo->isEnabled());
    EXPECT_FALSE(frame->BTCreate->isEnabled());
    EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << "the default macro is stored without a code of its own";
  }
  // Set directly in the object, not through the memo. The click on "User" must leave it as it is;
  // it changes the type and enables the memo, but puts no default in place.
  m->SetTextMacro(QStringLiteral("$OWN$"));
  frame->RBUser->click();
  EXPECT_EQ(m->GetTextMacro(), QStringLiteral("$OWN$"));
  EXPECT_TRUE(frame->TextMemo->isEnabled());
  // A raw type with no button of its own: none is checked, and the memo stays closed because the
  // type is not the user's.
  m->SetPVByte(1, 7);
  frame->SetupEdits();
  for (TQuarloRadioButton* b : {frame->RBKlar, frame->RBCode, frame->RBDIN, frame->RBUser}) EXPECT_FALSE(b->isChecked());
  EXPECT_FALSE(frame->TextMemo->isEnabled());
}

// The three options, through their boxes and their labels; "interpret reverse slash" is stored
// as its opposite.
TEST_F(LogFrames, TextMacroOptions) {
  TGClass_LogTextMacro* m = Log()->LogText()->LogTextMacro();
  // The box asks the opposite of what is stored: with the flag on, the box is unchecked, and the
  // click that checks it stores false.
  m->SetIgnoreBackSlashInDBFields(true);
  auto frame = Frame<TGFRM_LogTextMacro>(m, "TGFRM_LogTextMacro");
  EXPECT_FALSE(frame->CBUseBS->isChecked());
  frame->CBUseBS->click();
  EXPECT_FALSE(m->IgnoreBackSlashInDBFields());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  // A left button release inside the label; no button is held down any more, hence NoButton for
  // the state. sendEvent works through the event at once and does not take ownership, so one event
  // on the stack can be sent to all three labels.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(frame->LBIgnoreUnkown, &release);
  EXPECT_TRUE(m->IgnoreUnknownFields());
  QCoreApplication::sendEvent(frame->LBReduce, &release);
  EXPECT_EQ(m->Reduce(), frame->CBReduce->isChecked());
  // The box was checked by the click above, so the click on its label unchecks it and the stored
  // flag returns to true. The label has to act like the box itself, including the reversed
  // meaning.
  QCoreApplication::sendEvent(frame->LBUseBS, &release);
  EXPECT_TRUE(m->IgnoreBackSlashInDBFields());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

// --- groundwater ---------------------------------------------------------------------------------

class GWaterFrames : public LogFrames {
 protected:
  void SetUp() override {
    // The base class has to come first: it sets up the configuration, the standards and the
    // registries. The log element it creates as well is not used by the groundwater tests.
    LogFrames::SetUp();
    water = TGClass_DrawGWater::CreateRoot();
  }
  void TearDown() override {
    // The groundwater element is released before the base class frees the registries and the
    // configuration, in the reverse order of SetUp.
    water.reset();
    LogFrames::TearDown();
  }
  // Fetched through the element at each call, since loading a stored form can renew the nodes
  // below it.
  TGClass_GWater* Params() { return water->GWaterParams(); }
  TQuarloPtr<TGClass_DrawGWater> water;
};

// Each frame found for its class and filled from its stored form without writing.
TEST_F(GWaterFrames, FoundAndFilledFromStoredFormsWithoutWriting) {
  const struct {
    std::function<TG_Quarlo*()> Object;
    const char* Form;
    const char* Name;
  } rows[] = {{[this] { return Params()->GWaterDataSource(); }, "TGClass_GWaterSource", "TGFRM_GWaterDataSource"},
              {[this] { return Params()->GraphicOptions(); }, "TGClass_GWaterGraphicOptions", "TGFRM_GWaterGraphicOptions"},
              {[this] { return Params()->TextOptions(); }, "TGClass_GWaterTextOptions", "TGFRM_GWaterText"}};
  for (const auto& r : rows) {
    LoadFormFixture(*r.Object(), QString::fromLatin1(r.Form));
    // Taken after the form is loaded; the object is then fetched again for the frame, as the load
    // may have replaced nodes. The bytes cover the whole groundwater element and not just the
    // edited part.
    const QByteArray before = water->SaveQuarloClassToBytes();
    TQuarloFrameClasses classes;
    RegisterElementFrames(classes);
    const TQ3PropertyFrameClass cls = classes.FindClass(r.Object(), nullptr);
    ASSERT_NE(cls, nullptr) << r.Name;
    EXPECT_EQ(cls, ElementFrameClassByName(QString::fromLatin1(r.Name)));
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    frame->SetPropertyClassObject(r.Object(), &Host.Handler);
    frame->SetupEdits();
    EXPECT_EQ(water->SaveQuarloClassToBytes(), before) << r.Name;
    EXPECT_TRUE(Host.Codes().isEmpty()) << r.Name;
    EXPECT_FALSE(SaveTestPicture(*frame, QString::fromLatin1(r.Name)).isEmpty());
  }
}

// Without a displayed object: the automatic entry and the stored key last, selected; the
// label says there is no object. The object-number group is off outside a multi-object frame.
TEST_F(GWaterFrames, DataSourceKeepsAKeyTheObjectDoesNotOffer) {
  TGClass_GWaterSource* s = Params()->GWaterDataSource();
  // With no object displayed there is nothing that could offer this key. It still has to appear in
  // the list, or filling the frame would lose the user's stored choice.
  s->SetDataSource(QStringLiteral("GWCALC"));
  auto frame = Frame<TGFRM_GWaterDataSource>(s, "TGFRM_GWaterDataSource");
  ASSERT_EQ(frame->CBSources->count(), 2);
  EXPECT_EQ(frame->CBSources->itemText(0), QStringLiteral("(Automatic)"));
  // The object would supply the name in front of the brackets. Without it the entry consists of
  // the key alone, in the same bracket form, so it can be read back like any other entry.
  EXPECT_EQ(frame->CBSources->currentText(), QStringLiteral("[GWCALC]"));
  EXPECT_EQ(frame->CBSources->currentIndex(), 1);
  EXPECT_EQ(frame->LBSelTab->text(), QStringLiteral("no linked object"));
  EXPECT_FALSE(frame->GBMultiFrame->isEnabled());
  EXPECT_FALSE(frame->EDIndex->isEnabled());
  const struct {
    const char* Text;
    const char* Key;
  } rows[] = {{"(Automatic)", ""}, {"Water levels [GWTAB]", "GWTAB"}, {"typed without brackets", ""}};
  for (const auto& r : rows) {
    Host.Clear();
    // These texts are not all in the list, so the box has to take free text. The key is again what
    // stands in the brackets; text without brackets means automatic.
    frame->CBSources->setCurrentText(QString::fromLatin1(r.Text));
    EXPECT_EQ(s->DataSource(), QString::fromLatin1(r.Key)) << r.Text;
    EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << r.Text;
  }
  Host.Clear();
  Type(frame->EDIndex, QStringLiteral("4"));
  EXPECT_EQ(s->MFrameObjIndex(), 4);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// (box, property, code) of the drawing options, and the standard of the symbols.
TEST_F(GWaterFrames, GraphicOptionsStoreTheirBoxes) {
  TGClass_GWaterGraphicOptions* o = Params()->GraphicOptions();
  auto frame = Frame<TGFRM_GWaterGraphicOptions>(o, "TGFRM_GWaterGraphicOptions");
  const struct {
    TQuarloCheckBox* Box;
    int PropID;
    qint64 Code;
  } rows[] = {{frame->CBLegend, 11, 201},   {frame->CBSymbol, 5, 201},       {frame->CBSymDic, 7, 201},
              {frame->CBTicks, 1, 201},     {frame->CBTicksDic, 8, 201},     {frame->cbx_DrawToLeft, 6, 203},
              {frame->CBTxtDic, 9, 201},    {frame->CBAutoXWide, 2, 203}};
  for (const auto& r : rows) {
    Host.Clear();
    // Read before the click so that the check below works with any default: each box has to flip
    // its own property, identified by its number.
    const bool before = o->GetPVBoolean(r.PropID);
    r.Box->click();
    EXPECT_EQ(o->GetPVBoolean(r.PropID), !before) << r.Box->objectName().toStdString();
    // Most boxes post 201, but cbx_DrawToLeft and CBAutoXWide post 203, so the code cannot be
    // assumed from the control type.
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code}) << r.Box->objectName().toStdString();
  }
  Host.Clear();
  const int nen = frame->CBL_TRC->findText(QStringLiteral("Test NEN [90]"));
  frame->CBL_TRC->setCurrentIndex(nen);
  emit frame->CBL_TRC->activated(nen);
  EXPECT_EQ(o->Language(), kNenStandard);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  // Unlike the layer column, this frame only stores the standard's id. The registry must still not
  // know the library after the choice.
  EXPECT_EQ(SignRegistry()->FindSignLib(QStringLiteral("TSTNEN")), nullptr) << "no libraries are loaded here";
}

// "Show depth" off disables the datum, together and inclination boxes and keeps their values;
// the decimals are stored as typed.
TEST_F(GWaterFrames, TextDepthBoxesFollowShowDepth) {
  TGClass_GWaterTextOptions* t = Params()->TextOptions();
  t->SetDrawDepth(true);
  t->SetAbsoluteDepth(true);
  t->SetDepthAndAbsolute(true);
  auto frame = Frame<TGFRM_GWaterText>(t, "TGFRM_GWaterText");
  // The font is edited by an embedded frame that works directly on the text options' own font
  // object, so its changes do not pass through this frame's properties.
  EXPECT_EQ(frame->FontFrame->GetPropertyClassObject(), t->Schriftart());
  for (QWidget* w : {static_cast<QWidget*>(frame->CBDepthAbs), static_cast<QWidget*>(frame->cbx_DepthAndAbsolute),
                     static_cast<QWidget*>(frame->CBAngle)})
    EXPECT_TRUE(w->isEnabled());
  frame->CBDepth->click();
  EXPECT_FALSE(t->DrawDepth());
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  for (QWidget* w : {static_cast<QWidget*>(frame->CBDepthAbs), static_cast<QWidget*>(frame->cbx_DepthAndAbsolute),
                     static_cast<QWidget*>(frame->CBAngle)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(t->AbsoluteDepth());
  EXPECT_TRUE(t->DepthAndAbsolute());
  const struct {
    const char* Typed;
    quint8 Stored;
  } rows[] = {{"3", 3}, {"9", 9}, {"x", 0}};
  // There is no upper limit such as the 5 in the log's text options: 9 is stored as 9. Input that
  // is not a number is stored as 0.
  for (const auto& r : rows) {
    Host.Clear();
    Type(frame->EdKomma, QString::fromLatin1(r.Typed));
    EXPECT_EQ(t->Decimals(), r.Stored) << r.Typed;
    EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  }
  Host.Clear();
  frame->CBDataExt->click();
  EXPECT_EQ(t->DrawDataExt(), frame->CBDataExt->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
}

// --- special-symbol column -----------------------------------------------------------------------

TEST_F(LogFrames, SymbolLogSourceFilledFromItsStoredFormWritesNothing) {
  auto symbols = TGClass_SymbolLogTestElement::CreateRoot();
  TGClass_SymbolLogDataSource* s = symbols->SymbolLogParams()->SymbolLogDataSource();
  LoadFormFixture(*s, QStringLiteral("TGClass_SymbolLogDataSource"));
  // The load may have renewed the node, so the pointer from before it must not be used for the
  // frame.
  s = symbols->SymbolLogParams()->SymbolLogDataSource();
  const QByteArray before = symbols->SaveQuarloClassToBytes();
  auto frame = Frame<TGFRM_SymbolLogDataSource>(s, "TGFRM_SymbolLogDataSource");
  ASSERT_TRUE(frame);
  // The frame has to find the column element above the data source, because it is the element that
  // knows the displayed object.
  EXPECT_EQ(frame->FGraphicElementar, symbols.get());
  EXPECT_EQ(symbols->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->CBGroups->count(), 14);
  EXPECT_EQ(frame->LBSelTab->text(), QStringLiteral("no linked object"));
  EXPECT_FALSE(frame->GBMultiFrame->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SymbolLogDataSource")).isEmpty());
}

// Code 17 is no group; each group stores its code; sub-layer data and legend store their boxes.
TEST_F(LogFrames, SymbolLogSourceGroupsAndBoxes) {
  auto symbols = TGClass_SymbolLogTestElement::CreateRoot();
  TGClass_SymbolLogDataSource* s = symbols->SymbolLogParams()->SymbolLogDataSource();
  // 17 falls into a gap of the group codes: they run from 16 straight to 18 and on to 30, which
  // makes the 14 entries of the list.
  s->SetGroupCode(17);
  auto frame = Frame<TGFRM_SymbolLogDataSource>(s, "TGFRM_SymbolLogDataSource");
  EXPECT_EQ(frame->CBGroups->currentIndex(), -1);
  EXPECT_EQ(s->GroupCode(), 17) << "filling stores nothing";
  const struct {
    int Entry;
    qint16 Code;
  } rows[] = {{0, 16}, {1, 18}, {6, 23}, {13, 30}};
  // The first entry is code 16, and from the second on the code is the entry number plus 17: entry
  // 1 gives 18, entry 6 gives 23 and entry 13 gives 30.
  for (const auto& r : rows) {
    Host.Clear();
    frame->CBGroups->setCurrentIndex(r.Entry);
    emit frame->CBGroups->activated(r.Entry);
    EXPECT_EQ(s->GroupCode(), r.Code) << r.Entry;
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  EXPECT_EQ(frame->CBGroups->itemText(0), QStringLiteral("Soil strength"));
  // 14 is one past the last entry and falls back to 16, the code of the first one. The other
  // direction has no fallback: a code without an entry gives -1, so nothing is selected.
  EXPECT_EQ(SymbolGroupCodeOfEntry(14), 16);
  EXPECT_EQ(SymbolGroupEntryOfCode(17), -1);
  using F = TGFRM_SymbolLogDataSource;
  // The last row stores a text, which the qint64 column cannot hold, so its function compares the
  // key itself and 1 stands for a match.
  RunEditRows<F>(*frame, Host, {
      {"sub-layers", [](F& f) { f.CBSub->click(); }, [s] { return qint64(s->UseComponentData()); }, 1, 203},
      {"legend off", [](F& f) { f.CBLegend->click(); }, [s] { return qint64(s->ShowInLegend()); }, 0, 203},
      {"source", [](F& f) { f.CBSources->setCurrentText(QStringLiteral("Layers [LAYTAB]")); },
       [s] { return qint64(s->DataSource() == QStringLiteral("LAYTAB")); }, 1, 203},
  });
}

// The standard in use: the displayed object's while the stored one is automatic.
TEST_F(LogFrames, SymbolLogSourceShowsTheObjectsStandard) {
  auto symbols = TGClass_SymbolLogTestElement::CreateRoot();
  object->Language = kNenStandard;
  // The object has to be attached to this element and not to the fixture's log element, as the
  // frame asks the element around its own data source.
  symbols->Object = object.get();
  TGClass_SymbolLogDataSource* s = symbols->SymbolLogParams()->SymbolLogDataSource();
  s->SetSymbolLogTRC(0);
  auto frame = Frame<TGFRM_SymbolLogDataSource>(s, "TGFRM_SymbolLogDataSource");
  EXPECT_EQ(frame->LBSelNorm->text(), QStringLiteral("current:  Test NEN [90]"));
  const int din = frame->CBL_TRC->findText(QStringLiteral("Test DIN [91]"));
  frame->CBL_TRC->setCurrentIndex(din);
  emit frame->CBL_TRC->activated(din);
  EXPECT_EQ(s->SymbolLogTRC(), kDinStandard);
  // The label names the standard taken over from the object. Once the user has chosen one, nothing
  // is taken over and the label must be cleared at once, without the frame being filled again.
  EXPECT_TRUE(frame->LBSelNorm->text().isEmpty());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// --- fill sign with colours and outline ----------------------------------------------------------

// The sign outline of a tabular log: found through its frame key; from top to bottom the sign
// chooser, the colours, a bevel, the "Outline" label and the line; each bound to its part.
TEST_F(LogFrames, SignOutLineShowsItsThreePartsInOrder) {
  TGClass_SignOutLine* so = element->Graphic()->LogTable()->SignOutLine();
  TGClass_MergedSign* defs = so->Sign()->SignDefs();
  // Two different signs, neither of them the first, so the checks below can tell which one the
  // chooser shows and which one a choice replaces.
  defs->MainSign1()->SetIndex(2);
  defs->MainSign2()->SetIndex(5);
  auto frame = MakeRegisteredFrame<TGFRM_SymbolSignOutLine>(so, nullptr, "TGFRM_SymbolSignOutLine", Host);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SymbolSignOutLine")).isEmpty());
  // Each embedded frame has to work on its own part of the same object. If one were bound to the
  // wrong part, it could still look right but would store into something else.
  EXPECT_EQ(frame->SignFrame->GetPropertyClassObject(), defs);
  EXPECT_EQ(frame->ColorFrame->GetPropertyClassObject(), so->Sign()->Colors());
  EXPECT_EQ(frame->ConturFrame->GetPropertyClassObject(), so->OutLine());
  // These checks compare positions and not fixed numbers, so the parts may change their height as
  // long as each starts no higher than the end of the one above.
  EXPECT_LE(frame->SignFrame->BottomEnd(), frame->ColorFrame->y());
  EXPECT_LE(frame->ColorFrame->BottomEnd(), frame->BV2->y());
  EXPECT_LT(frame->BV2->y(), frame->LBContur->y());
  EXPECT_LE(frame->LBContur->y() + frame->LBContur->height(), frame->ConturFrame->y());
  EXPECT_EQ(frame->SignFrame->TheSignBox->SgnIndex(), 2);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // A sign chosen by the user: the first main sign only.
  ASSERT_TRUE(frame->SignFrame->TheSignBox->UserSelectCell(3, 0));
  const int chosen = frame->SignFrame->TheSignBox->SgnIndex();
  EXPECT_NE(chosen, 2);
  EXPECT_EQ(defs->MainSign1()->Index(), chosen);
  EXPECT_EQ(defs->MainSign2()->Index(), 5);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

// The frame is made directly here, without the registry, so the object, the handler and the
// filling have to be given by hand in that order.
TEST_F(LogFrames, SignColorsStoreTheBoxes) {
  TGClass_SignOutLine* so = element->Graphic()->LogTable()->SignOutLine();
  TGClass_SignColors* colors = so->Sign()->Colors();
  colors->SetBackColor(0x00FF00);
  TGFRM_SimpleSignColors frame(nullptr);
  frame.SetPropertyClassObject(colors, &Host.Handler);
  frame.SetupEdits();
  EXPECT_EQ(frame.BackColBox->GDIColor(), 0x00FF00u);
  frame.SignColBox->SetGDIColor(0x0000FF);
  // Setting the colour from the program is no user choice and posts nothing. The signal stands for
  // the user's change, and with it the colour is stored; together with the check box this makes
  // the two codes expected below.
  emit frame.SignColBox->UserChanged();
  EXPECT_EQ(colors->SignColor(), 0x0000FFu);
  frame.CBTrans->click();
  // The transparency flag is read through its property number, 4, and compared with the box, so
  // the result holds whatever the flag was before the click.
  EXPECT_EQ(colors->GetPVBoolean(4), frame.CBTrans->isChecked());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201}));
  TGFRM_SimpleSignColors help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.BackColBox->GDIColor(), 8701183u);
  EXPECT_EQ(help.SignColBox->GDIColor(), 0u);
  EXPECT_TRUE(help.CBTrans->isChecked());
}
