#pragma once
// What the tests of the layer-query frames share: the classes of dictionaries, queries and
// borehole logs, a layer query in memory, message boxes recorded with their captions, modal
// dialogs recorded by name (and answered by the test), object-type definitions with a layer
// table of two dictionary fields, and the pictures of a frame in English and German.
#include <QDialog>
#include <functional>

#include "FramesTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "frames/queries/LayerQueryFrameKit.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/QueryClasses.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "support/CaptionFit.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace lqtest {

class TCaptionDialogs : public framestest::TRecordedDialogs {
 public:
  QStringList Captions;
  int MessageDlg(const TMessageDlgRequest& request) override {
    Captions << request.Caption;
    return TRecordedDialogs::MessageDlg(request);
  }
};

// A message text without its blanks and line breaks (the message box wraps long texts, also
// inside a long word).
inline QString NoBlanks(const QString& AText) {
  QString text;
  for (const QChar c : AText)
    if (!c.isSpace()) text += c;
  return text;
}

class LayerQueryFrames : public framestest::FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterDictionaryClasses();
    RegisterQueryClasses();
    RegisterGraphicColumnClasses();
    SetQuarloDialogs(&Messages);
    SetQuarloModalRunner([this](QDialog& ADialog) {
      Modal << ADialog.objectName();
      return OnModal ? OnModal(ADialog) : int(QDialog::Rejected);
    });
    Query = TGClass_SVQ_LayerQuery::CreateRoot();
  }
  void TearDown() override {
    SetLayerQueryCodeSearch(nullptr);
    if (SystemObjectTypeDefinitions()) FreeSystemObjectTypeDefinitions();
    UserLanguage = gstr_english;
    FramesTest::TearDown();
  }

  // System object-type definitions: the type ABDBSEP3 with the layer table SEP3LAY (type 2)
  // of the fields PRJ_ID, LOCID, DEPTH, PETRO (dictionary S3PETRO) and FARBE (S3FARBE).
  void LoadObjectTypes(const QString& AType = QStringLiteral("ABDBSEP3")) {
    TGClass_ObjectTypeDefinitions* defs = CreateSystemObjectTypeDefinitions();
    TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("SEP3LAY"));
    s->Description()->SetTab_Type(2);
    s->FieldDefs()->AddTextFieldDef(QStringLiteral("PRJ_ID"), 20);
    s->FieldDefs()->AddTextFieldDef(QStringLiteral("LOCID"), 20);
    s->FieldDefs()->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    TGClass_FieldDef* petro = s->FieldDefs()->AddTextFieldDef(QStringLiteral("PETRO"), 200);
    petro->SetField_Dic(QStringLiteral("S3PETRO"));
    petro->SetField_Long(QStringLiteral("Petrography"));
    TGClass_FieldDef* colour = s->FieldDefs()->AddTextFieldDef(QStringLiteral("FARBE"), 200);
    colour->SetField_Dic(QStringLiteral("S3FARBE"));
    colour->SetField_Long(QStringLiteral("Colour"));
    defs->ObjectTypes()->AddObjectType(AType)->SetCoreTableDescriptors({QStringLiteral("SEP3LAY")});
    Query->SetObjectTypeDesc(AType);
  }

  // The frame laid out at the width a property panel gives it, its captions checked whole.
  template <class TFrame>
  void Picture(TFrame& AFrame, const QString& AName) {
    AFrame.resize(440, qMax(AFrame.height(), AFrame.FramePanel->sizeHint().height()));
    AFrame.FramePanel->setGeometry(AFrame.rect());
    EXPECT_FALSE(SaveTestPicture(AFrame, AName).isEmpty()) << AName.toStdString();
    EXPECT_EQ(CutCaptions(AFrame).join(u'\n'), QString()) << AName.toStdString();
  }
  // The frame for the object in English and in German, each saved as a picture.
  template <class TFrame>
  void Pictures(TG_Quarlo* AObject, const QString& AName, const std::function<void(TFrame&)>& APrepare = {}) {
    for (const auto language : {gstr_english, gstr_german}) {
      UserLanguage = language;
      auto frame = FrameFor<TFrame>(AObject);
      ASSERT_TRUE(frame);
      if (APrepare) APrepare(*frame);
      Picture(*frame, AName + (language == gstr_german ? QStringLiteral("-de") : QString()));
    }
    UserLanguage = gstr_english;
  }

  TCaptionDialogs Messages;
  QStringList Modal;
  std::function<int(QDialog&)> OnModal;
  TQuarloPtr<TGClass_SVQ_LayerQuery> Query;
};

}  // namespace lqtest
