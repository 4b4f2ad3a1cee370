// The position frame of an element: filled from the stored form of a text placed on a page
// it changes and posts nothing; the labels follow the element class; the fix state, anchors
// and alignment buttons store what their tables say; the rectangle dialog limits, previews
// and answers; the object-frame variant locks and unlocks.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ElementFrameTestSupport.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/elements/FRM_BasicRectPos.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawText.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

class BasicRectPos : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Graphic = TGClass_Graphic::CreateRoot();
  }
  template <class T>
  T* Place(qint32 X, qint32 Y, qint32 W, qint32 H) {
    T* e = AddItemOf<T>(Graphic->GetGraphicObjects());
    e->SetBasicProperties(X, Y, W, H, 1);
    e->RemoveStyle(gs_Fixed);
    e->AddStyle(gs_MoveH | gs_MoveV | gs_ScaleH | gs_ScaleV);
    return e;
  }
  std::unique_ptr<TGFRM_BasicRectPos> FrameOf(TGClass_GraphicElementar* E) {
    return MakeRegisteredFrame<TGFRM_BasicRectPos>(E->GetBasic(), E->GetBasic(), "TGFRM_BasicRectPos", Host);
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  TFrameHost Host;
};

}  // namespace

TEST_F(BasicRectPos, FilledFromAStoredTextItChangesAndPostsNothing) {
  auto* text = AddItemOf<TGClass_DrawText>(Graphic->GetGraphicObjects());
  LoadFormFixture(*text, QStringLiteral("TGClass_DrawText"));
  const QByteArray before = text->SaveQuarloClassToBytes();
  auto frame = FrameOf(text);
  ASSERT_TRUE(frame);
  EXPECT_EQ(text->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  const TGClass_GraphicBasic* b = text->GetBasic();
  // The edits show the page record the element fills (a text: its anchor point).
  const TQL_ObjPKoord& p = text->GetGraphicPage()->ObjPosPoint;
  EXPECT_EQ(frame->REX1->Value(), p.ObjPointX1 / 100.0);
  EXPECT_EQ(frame->REY1->Value(), p.ObjPointY1 / 100.0);
  EXPECT_EQ(frame->LBX1->text(), QStringLiteral("anchor point  X / Y:"));
  EXPECT_TRUE(frame->LBY1->isHidden());
  EXPECT_TRUE(frame->PNAxis->isHidden()) << "a text has no axis lengths";
  EXPECT_EQ(frame->height(), frame->PNPos->height() + frame->PNFix->height() + frame->PNAnchors->height());
  EXPECT_TRUE(frame->SB_Anchor[b->AnchorType()]->isChecked());
  EXPECT_EQ(frame->cbx_dynamic->isChecked(), b->AnchorDynamic());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_BasicRectPos")).isEmpty());
}

TEST_F(BasicRectPos, LabelsFollowTheElementClass) {
  auto circle = FrameOf(Place<TGClass_DrawCircle>(500, 500, 200, 200));
  EXPECT_EQ(circle->LBX1->text(), QStringLiteral("X - centre:"));
  EXPECT_EQ(circle->LBX2->text(), QStringLiteral("Radius:"));
  EXPECT_TRUE(circle->REY2->isHidden());
  EXPECT_TRUE(circle->LBY2->isHidden());
  auto line = FrameOf(Place<TGClass_DrawLine>(100, 100, 300, 50));
  EXPECT_EQ(line->LBX1->text(), QStringLiteral("X1:"));
  EXPECT_EQ(line->LBY2->text(), QStringLiteral("Y2:"));
  auto rect = FrameOf(Place<TGClass_DrawRectangle>(100, 200, 300, 400));
  EXPECT_EQ(rect->LBX1->text(), QStringLiteral("X - left:"));
  EXPECT_EQ(rect->LBY2->text(), QStringLiteral("Height:"));
  EXPECT_EQ(rect->REX2->Value(), 3.0);
  EXPECT_EQ(rect->REY2->Value(), 4.0);
  EXPECT_FALSE(SaveTestPicture(*circle, QStringLiteral("TGFRM_BasicRectPos_Circle")).isEmpty());
}

// (element fixed before, radio button, code, fixed, vertically fixed, horizontally fixed).
TEST_F(BasicRectPos, FixStateTable) {
  struct Row {
    bool FixedBefore;
    int Button;  // 0 no, 1 all, 2 vertical, 3 horizontal
    qint64 Code;
    bool Fixed, Vert, Horz;
  };
  const Row rows[] = {
      {true, 0, 252, true, false, false},   {false, 0, 253, false, false, false},
      {false, 1, 251, false, false, false}, {true, 2, 253, false, true, false},
      {false, 3, 253, false, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(&r - rows));
    auto* e = Place<TGClass_DrawRectangle>(100, 100, 200, 200);
    if (r.FixedBefore) e->AddStyle(gs_Fixed);
    auto frame = FrameOf(e);
    Host.Clear();
    TQuarloRadioButton* const buttons[4] = {frame->RBNo, frame->RBAll, frame->RBVert, frame->RBHorz};
    if (buttons[r.Button]->isChecked()) buttons[(r.Button + 1) % 4]->setChecked(true);
    buttons[r.Button]->click();
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code});
    EXPECT_EQ(e->IsFixed(), r.Fixed);
    if (!r.Fixed) {
      EXPECT_EQ(e->GetFixedVertical(), r.Vert);
      EXPECT_EQ(e->GetFixedHorizontal(), r.Horz);
    }
    const bool all = r.Button == 1;
    EXPECT_EQ(frame->REX1->isEnabled(), !all && e->CanMoveH());
    EXPECT_EQ(frame->REY1->isEnabled(), !all && e->CanMoveV());
    EXPECT_EQ(frame->REX2->isEnabled(), !all && e->CanScaleH());
    EXPECT_EQ(frame->REY2->isEnabled(), !all && e->CanScaleV());
    EXPECT_EQ(frame->REXAxis->isEnabled(), frame->REX2->isEnabled());
    EXPECT_EQ(frame->REYAxis->isEnabled(), frame->REY2->isEnabled());
  }
}

TEST_F(BasicRectPos, AnchorsAndAlignment) {
  auto* e = Place<TGClass_DrawRectangle>(100, 100, 200, 200);
  auto frame = FrameOf(e);
  TGClass_GraphicBasic* b = e->GetBasic();
  // (anchor button, stored anchors, vertical buttons enabled, horizontal buttons enabled).
  struct Row {
    int Type;
    quint8 Anchors;
    bool Vert, Horz;
  };
  const Row rows[] = {{at_Top, 7, true, false},  {at_Bottom, 13, true, false}, {at_Left, 11, false, true},
                      {at_Right, 14, false, true}, {at_Center, 15, false, false}, {at_LeftTop, 3, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Type);
    b->SetCoordinateOrigin(4);
    Host.Clear();
    frame->SB_Anchor[r.Type]->click();
    EXPECT_EQ(b->Anchors(), r.Anchors);
    EXPECT_EQ(b->CoordinateOrigin(), 255);
    EXPECT_EQ(Host.Codes(), QList<qint64>{254});
    EXPECT_EQ(frame->btn_AlignTop->isEnabled(), r.Vert);
    EXPECT_EQ(frame->btn_AlignLeft->isEnabled(), r.Horz);
    EXPECT_EQ(frame->btn_AlignCenterVertical->isEnabled(), r.Vert || (!r.Horz && r.Anchors != 15));
  }
  // Anchored left and right: the top button stores 13; a second click removes the vertical part.
  frame->SB_Anchor[at_Top]->click();
  Host.Clear();
  frame->btn_AlignTop->click();
  EXPECT_EQ(b->CoordinateOrigin(), 13);
  EXPECT_TRUE(frame->btn_AlignTop->isChecked());
  frame->btn_AlignTop->click();
  EXPECT_EQ(b->CoordinateOrigin(), 255);
  EXPECT_FALSE(frame->btn_AlignTop->isChecked());
  EXPECT_TRUE(Host.Codes().isEmpty()) << "alignment posts no code";
  // Anchored left, top and bottom: the left button with both vertical anchors stores 11.
  frame->SB_Anchor[at_Left]->click();
  frame->btn_AlignLeft->click();
  EXPECT_EQ(b->CoordinateOrigin(), 11);
  // Dynamic positioning disables all six.
  frame->cbx_dynamic->click();
  EXPECT_TRUE(b->AnchorDynamic());
  for (QWidget* w : {frame->btn_AlignTop, frame->btn_AlignCenterVertical, frame->btn_AlignBottom, frame->btn_AlignLeft,
                     frame->btn_AlignCenterHorizontal, frame->btn_AlignRight})
    EXPECT_FALSE(w->isEnabled());
}

// The rectangle dialog: (edit, typed text, preview sent, OK accepted, stored value).
TEST_F(BasicRectPos, RectangleDialogLimitsPreviewsAndAnswers) {
  auto* e = Place<TGClass_DrawRectangle>(100, 200, 300, 400);
  auto frame = FrameOf(e);
  const double a = Graphic->GetPageSizeX() * 1.5 / 100, b = Graphic->GetPageSizeY() * 1.5 / 100;
  TGClass_GraphicPage* page = e->GetGraphicPage();
  ASSERT_NE(page, nullptr);
  struct Row {
    int Edit;  // 0..3
    const char* Typed;
    bool Preview;
    bool Accepted;
    qint32 Stored;
  };
  const Row rows[] = {
      {0, "5", true, true, 500},      {2, "-7", true, true, 1},  // width at least 0.01 cm
      {0, "", false, false, 0},       // empty: no preview, OK refused
      {1, "-100000", true, true, -qint32(b * 100)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(int(&r - rows));
    Host.Clear();
    bool okClosed = false;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGRF_BasicRectPos&>(d);
      EXPECT_EQ(dlg.REX1->MinValue(), -a);
      EXPECT_EQ(dlg.REX2->MinValue(), 0.01);
      TQuarloSpinEdit* const edits[4] = {dlg.REX1, dlg.REY1, dlg.REX2, dlg.REY2};
      edits[r.Edit]->setText(QString::fromUtf8(r.Typed));
      emit edits[r.Edit]->textEdited(edits[r.Edit]->text());
      ClickOK(dlg);
      okClosed = d.result() == mrOk;
      if (!okClosed) ClickCancel(dlg);
      return d.result();
    });
    frame->EditPositionInDialog(r.Edit + 1);
    const QList<qint64> codes = Host.Codes();
    EXPECT_EQ(okClosed, r.Accepted);
    // A preview is sent, and removed again when the dialog closes.
    EXPECT_EQ(codes.count(255), r.Preview ? 2 : 0);
    EXPECT_EQ(codes.count(250), r.Accepted ? 1 : 0);
    if (r.Accepted) {
      const qint32 values[4] = {page->ObjPosPoint.ObjPointX1, page->ObjPosPoint.ObjPointY1,
                                page->ObjPosPoint.ObjPointX2, page->ObjPosPoint.ObjPointY2};
      EXPECT_EQ(values[r.Edit], r.Stored);
      EXPECT_EQ(page->ObjPosPoint.ChangeStatus, 2);
    }
    EXPECT_EQ(e->GetBasic()->XPos(), 100) << "the frame never writes the rectangle itself";
  }
  // OK without a change: False and no 250.
  Host.Clear();
  TModalAnswer unchanged([](QDialog& d) {
    ClickOK(static_cast<TGRF_BasicRectPos&>(d));
    return d.result();
  });
  frame->EditPositionInDialog(1);
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The four spins of the rectangle dialog, each given a value of its own: OK hands each back
// in its own corner value; a cancel after the same typing (by the Cancel button and by
// Escape) answers False, keeps all four, and still asks to remove the preview it showed.
TEST_F(BasicRectPos, EachSpinOfTheRectangleDialogGivesItsOwnValueAndACancelKeepsThemAll) {
  auto* e = Place<TGClass_DrawRectangle>(100, 200, 300, 400);
  auto frame = FrameOf(e);
  TGClass_GraphicPage* page = e->GetGraphicPage();
  ASSERT_NE(page, nullptr);
  enum TClose { kOK, kCancel, kEscape };
  for (TClose close : {kOK, kCancel, kEscape}) {
    SCOPED_TRACE(close == kOK ? "OK" : close == kCancel ? "Cancel" : "Escape");
    Host.Clear();
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGRF_BasicRectPos&>(d);
      const std::pair<TQuarloSpinEdit*, const char*> typed[] = {
          {dlg.REX1, "3"}, {dlg.REY1, "4"}, {dlg.REX2, "5"}, {dlg.REY2, "6"}};
      for (auto [edit, text] : typed) {
        edit->setText(QLatin1String(text));
        emit edit->textEdited(edit->text());
      }
      if (close == kOK) {
        ClickOK(dlg);
      } else if (close == kCancel) {
        ClickCancel(dlg);
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dlg, &press);
      }
      return d.result();
    });
    qint32 x1 = 100, y1 = 200, x2 = 300, y2 = 400;
    EXPECT_EQ(ExecuteRectPosDialog(frame.get(), Graphic.get(), e, x1, y1, x2, y2, 1, QPoint()), close == kOK);
    const QList<qint32> expected = close == kOK ? QList<qint32>{300, 400, 500, 600} : QList<qint32>{100, 200, 300, 400};
    EXPECT_EQ((QList<qint32>{x1, y1, x2, y2}), expected);
    // The previews of the typing, then the request to remove them (status 2) on closing.
    EXPECT_EQ(page->ObjPosPoint.ChangeStatus, 2);
    const QList<qint64> codes = Host.Codes();
    EXPECT_GE(codes.count(255), 2);
    EXPECT_EQ(codes.last(), 255) << "the last request removes the preview";
    EXPECT_EQ(e->GetBasic()->XPos(), 100) << "the dialog never writes the rectangle itself";
  }
}

// Clicking or tabbing into a corner or an axis length opens its dialog once, after the focus
// event; the focus coming back from the closed dialog, from a window activated again or moved
// by the program opens none, so a closed dialog does not open itself again.
TEST_F(BasicRectPos, ACornerOrAxisLengthOpensItsDialogOnTheUsersFocusOnly) {
  auto* e = Place<TGClass_DrawRectangle>(100, 200, 300, 400);
  auto frame = FrameOf(e);
  Host.Clear();
  for (QWidget* edit : std::initializer_list<QWidget*>{frame->REX1, frame->REY1, frame->REX2, frame->REY2,
                                                       frame->REXAxis, frame->REYAxis})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_EQ(e->GetBasic()->XPos(), 100);
  EXPECT_EQ(Host.Codes().count(250), 0) << "every dialog was cancelled";
}

TEST_F(BasicRectPos, LineEndsMayGoNegative) {
  auto* line = Place<TGClass_DrawLine>(100, 100, 300, 50);
  auto frame = FrameOf(line);
  qint32 x1 = 100, y1 = 100, x2 = 400, y2 = 150;
  TModalAnswer answer([&](QDialog& d) {
    auto& dlg = static_cast<TGRF_BasicRectPos&>(d);
    EXPECT_LT(dlg.REX2->MinValue(), 0);
    dlg.REX2->setText(QStringLiteral("-3"));
    ClickOK(dlg);
    EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("TGRF_BasicRectPos")).isEmpty());
    return d.result();
  });
  EXPECT_TRUE(ExecuteRectPosDialog(frame.get(), Graphic.get(), line, x1, y1, x2, y2, 3, QPoint()));
  EXPECT_EQ(x2, -300);
}

TEST_F(BasicRectPos, ObjectFrameVariantLocksAndUnlocks) {
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  EXPECT_EQ(classes.FindClassType(TGFrame_ComplexGroupPos::StaticClass()), FrameClassOf<TGFRM_ComplexGroupPos>());
  EXPECT_EQ(ElementFrameClassByName(QStringLiteral("TGFRM_ComplexGroupPos")), FrameClassOf<TGFRM_ComplexGroupPos>());
  auto* e = Place<TGClass_DrawRectangle>(100, 100, 200, 200);
  TGFRM_ComplexGroupPos frame(nullptr);
  frame.SetPropertyClassObject(e->GetBasic(), &Host.Handler);
  frame.SetupEdits();
  EXPECT_TRUE(frame.PosFrame->PNAxis->isHidden());
  EXPECT_EQ(frame.PosFrame->objectName(), QStringLiteral("SubFramePos"));
  EXPECT_GE(frame.GrpFrame->y(), frame.PosFrame->BottomEnd() + 10);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame.GrpFrame->Btn_Lock->click();
  frame.GrpFrame->Btn_UnLock->click();
  EXPECT_EQ(Host.Codes(), (QList<qint64>{264, 265}));
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_ComplexGroupPos")).isEmpty());
}

TEST_F(BasicRectPos, HelpPicture) {
  TGFRM_BasicRectPos frame(nullptr);
  frame.SetHelpCtrlClassMode(true);
  EXPECT_EQ(frame.REX1->Value(), 10.1);
  EXPECT_TRUE(frame.RBNo->isChecked());
  EXPECT_TRUE(frame.PNAxis->isHidden());
  EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_BasicRectPos_Help")).isEmpty());
  // The topic's mode as the help hands it to the frame: each element kind's labels.
  const QString left = QStringLiteral("X - ") + ResStrColon(1017), centre = QStringLiteral("X - ") + ResStrColon(1018);
  struct {
    int Mode;
    QString X1, X2;
    bool Y2Shown;
  } modes[] = {{0, left, ResStrColon(1050), true},
               {1, QStringLiteral("X1:"), QStringLiteral("X2:"), true},
               {3, centre, ResStrColon(1050), true},
               {4, centre, ResStrColon(1246), false}};  // a circle: the radius, no fourth edit
  for (const auto& m : modes) {
    TGFRM_BasicRectPos help(nullptr);
    help.setProperty("HelpCtrlClassMode", m.Mode);
    help.SetHelpCtrlClassMode(true);
    EXPECT_EQ(help.LBX1->text(), m.X1) << m.Mode;
    EXPECT_EQ(help.LBX2->text(), m.X2) << m.Mode;
    EXPECT_EQ(help.REY2->isVisibleTo(&help), m.Y2Shown) << m.Mode;
  }
  TGFRM_BasicRectPos text(nullptr);
  text.setProperty("HelpCtrlClassMode", 2);
  text.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(text.LBX1->text().endsWith(QStringLiteral("X / Y:"))) << text.LBX1->text().toStdString();
  EXPECT_FALSE(text.REX2->isEnabled());
  EXPECT_FALSE(SaveTestPicture(text, QStringLiteral("TGFRM_BasicRectPos_Help2")).isEmpty());
}
