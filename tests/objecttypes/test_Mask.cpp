// Input masks: scaling, binding of input fields, validation options, searches, the mask
// file with its refused versions and its legacy form, and the legacy mask objects.
#include <gtest/gtest.h>

#include <QtEndian>

#include "base/StringList.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "objectmodel/TG_StringResources.h"
#include "legacy/Quarlo.LegacyMasks.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskFormat.h"
#include "support/LegacyBytes.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"

namespace {

// Bytes of a legacy mask file.
struct TMaskBytes : TLegacyBytesOf<TMaskBytes> {
  // One mask entry of a mask of version AHi (no validator unless given).
  TMaskBytes& Entry(quint8 AKind, qint16 l, qint16 t, qint16 w, qint16 h, const char* text,
                      const char* field, quint8 vtype = 0) {
    // The casts keep the bit pattern of a negative coordinate. The entry stops right after the
    // validator type, so a caller with a non-zero type must write the validator's data next and
    // then call EntryTail; without a validator EntryTail follows at once.
    U16(2020).U16(quint16(l)).U16(quint16(t)).U16(quint16(w)).U16(quint16(h));
    Byte(AKind).Str(text).Str(field).Byte(vtype);
    return *this;
  }
  // The rest of an entry after its validator.
  TMaskBytes& EntryTail(quint8 AHi, bool pflicht, bool disabled, quint8 charCase, quint8 align, quint8 border,
                          qint32 color) {
    // The layout depends on the version, and a reader has no field names to go by: one byte too
    // many or too few would shift everything after it. Version 1 ends after the two flags,
    // versions 2 and 3 add case, alignment, border and colour, and version 4 puts two more bytes
    // in between.
    Str("short").Str("long").Byte(pflicht).Byte(disabled);
    if (AHi > 1) Byte(charCase);
    if (AHi > 3) Byte(1).Byte(0);  // AsMemo, JoinFields
    if (AHi > 1) Byte(align).Byte(border).I32(color);
    return *this;
  }
};

// A legacy mask of version AHi.0: one page with a static text, a plain text, a frame, an
// edit with a dictionary drop-down validator, a radio button, a button and an unknown kind.
QByteArray LegacyMask(quint8 AHi) {
  TMaskBytes b;
  b.U16(2022).Str("Quarlo20-MASK").Byte(AHi).Byte(0);
  b.Fixed("MASKA", 9).Str("Mask A").I32(0);
  // Size and scaled flag exist from version 3 on. Older masks leave the reader to supply the size
  // and to do the scaling, which LegacyVersionsScaleAndReplacePlainTexts checks.
  if (AHi > 2) b.I32(600).I32(300).Byte(1);
  b.Str("Caption A");
  b.U16(SObjectID_TColl).I32(1);
  b.U16(2021).Str("Page 1").U16(0);
  // The count must match the number of entries written below; add or remove an entry and this 7
  // has to change with it.
  b.U16(SObjectID_TColl).I32(7);
  b.Entry(1, 10, 20, 100, 15, "Static", "").EntryTail(AHi, false, false, 0, 2, 1, 255);
  b.Entry(0, 11, 21, 101, 16, "Plain", "").EntryTail(AHi, false, false, 0, 0, 1, 0);
  b.Entry(2, 50, 60, 70, 80, "", "").EntryTail(AHi, false, false, 0, 1, 1, 0);
  b.Entry(3, 100, 40, 120, 20, "", "BEZ", 6);
  // The validator's own data goes between the entry and its tail; the 1 is the stored option value
  // of the dictionary.
  b.U16(1558).I32(1);
  b.EntryTail(AHi, true, true, 3, 1, 0, 0);
  // For a radio button and a button the border byte carries the ID: LegacyMaskConverts expects 7
  // and 9 back.
  b.Entry(5, 5, 5, 30, 10, "Radio", "").EntryTail(AHi, false, false, 0, 1, 7, 0);
  b.Entry(6, 200, 200, 40, 20, "Go", "").EntryTail(AHi, false, false, 0, 0, 9, 0);
  // The unknown kind is written in full, so the reader can take it off the stream before the
  // conversion drops it. As the last entry it also supplies the bytes that the damaged-file check
  // cuts off.
  b.Entry(9, 1, 1, 1, 1, "?", "").EntryTail(AHi, false, false, 0, 0, 0, 0);
  return b.B;
}

// Gives each test an empty mask and an empty table structure. Screen resolution, edit dimension
// and unit system are global settings, so they are put into a known state around every test and
// one test cannot change the sizes or limits seen by the next.
class Mask : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    RegisterLegacyStreamGroups();
    // At 96 dpi and edit dimension 0 the sizes come out unscaled, so a test that expects scaling
    // has to ask for it.
    SetMaskScreenDpi(96);
    SetMaskEditDimension(0);
    M = TGClass_Mask::CreateRoot();
    Structure = TGClass_TableStructure::CreateRoot();
  }
  void TearDown() override {
    SetMaskScreenDpi(std::nullopt);
    SetMaskEditDimension(0);
    // ValidationOptionsFollowTheValidator switches to the US unit system. If the name stayed set,
    // digit limits from a mask would also be ignored in later tests.
    SetCurrentUnitSystemName(QString());
  }
  // Only stores the field name. The link to a field definition comes later, from CreateEditInfo or
  // PrepareGeneralDataGrid, so the name may point to a field that does not exist.
  TGClass_MaskItem_Edit* Edit(TGClass_MaskPage* page, const char* field) {
    auto* e = AddItemOf<TGClass_MaskItem_Edit>(page->MaskItems());
    e->SetFieldName(QLatin1String(field));
    return e;
  }
  TQuarloPtr<TGClass_Mask> M;
  TQuarloPtr<TGClass_TableStructure> Structure;
};

TEST_F(Mask, NewItemsGetTheirDefaults) {
  TGClass_MaskPage* page = M->MaskPages()->AddPage();
  TGClass_MaskItem_Edit* e = Edit(page, "X");
  EXPECT_TRUE(e->Enabled());
  EXPECT_EQ(e->GetValidationType(), VNoV);
  ASSERT_NE(e->EditValidDictionary(), nullptr);
  EXPECT_EQ(e->EditValidDictionary()->GetDictionaryInputType(), TV_NoDict);
  auto* label = AddItemOf<TGClass_MaskItem_Label>(page->MaskItems());
  EXPECT_EQ(label->Font()->FontName(), QStringLiteral("Tahoma"));
  EXPECT_EQ(label->Border(), 1);
  EXPECT_EQ(label->GetImageIndex(), 21);
  // The image index depends on the state of the item and not just on its class: switching to
  // variable text changes it from 21 to 50.
  label->SetIsVarText(true);
  EXPECT_EQ(label->GetImageIndex(), 50);
  EXPECT_EQ(label->GetClassChangeMsg(), 201);
  EXPECT_EQ(M->MaskType, qmaskt_GeneralData);
  // A label loaded with another font keeps it.
  label->Font()->SetFontName(QStringLiteral("Courier"));
  // Loading into a fresh mask shows that the default font set for a new label does not overwrite
  // the stored one. The label has index 1 because the edit was added before it.
  auto copy = TGClass_Mask::CreateRoot();
  ASSERT_TRUE(copy->LoadQuarloClassFromBytes(M->SaveQuarloClassToBytes()));
  auto* loaded = ItemAs<TGClass_MaskItem_Label>(copy->MaskPages()->Page(0)->MaskItems(), 1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Font()->FontName(), QStringLiteral("Courier"));
  EXPECT_EQ(e->IsMemoEdit(), false);
  e->SetMultiline(true);
  EXPECT_TRUE(e->IsMemoEdit());
}

TEST_F(Mask, ScalingByEditDimensionAndScreen) {
  M->SetWidth(506);
  M->SetHeight(281);
  EXPECT_EQ(M->DisplayWidth(), 506);
  EXPECT_EQ(M->MaskFontSize(), 8);
  // Edit dimension 1 enlarges by 1.25: 281 becomes 351.25 -> 351 and the font size 8 becomes 10.
  // The stored width and height are not changed, as the 506 in the loop below shows.
  SetMaskEditDimension(1);
  EXPECT_EQ(M->DisplayWidth(), 632) << "632.5 rounds to even";
  EXPECT_EQ(M->DisplayHeight(), 351);
  EXPECT_EQ(M->MaskFontSize(), 10);
  // These four types keep their plain size although edit dimension 1 is still set, so the mask
  // type is checked before the scaling.
  for (TQuarloMaskType t : {qmaskt_GridData, qmaskt_GraphicAttributes, qmaskt_Documents, qmaskt_SearchAndReplace}) {
    M->MaskType = t;
    EXPECT_FALSE(M->ShouldScale()) << int(t);
    EXPECT_EQ(M->DisplayWidth(), 506) << int(t);
    EXPECT_EQ(M->MaskFontSize(), 8) << int(t);
  }
  M->MaskType = qmaskt_FilterData;
  EXPECT_TRUE(M->ShouldScale());

  auto pos = TGClass_MaskItem_Position::CreateRoot();
  // 70000 does not fit into 16 bits and wraps to 70000 - 65536 = 4464. The value is cut when it is
  // stored, so the unscaled bounds show it too.
  pos->SetBounds(10, 20, 70000, 8);
  EXPECT_EQ(pos->Width(), qint16(70000 & 0xFFFF)) << "truncated to 16 bits";
  EXPECT_EQ(pos->UnscaledBounds().width(), qint16(70000 & 0xFFFF));
  pos->SetBounds(10, 20, 30, 8);
  EXPECT_EQ(pos->Bounds(false), QRect(10, 20, 30, 8));
  // Each value is scaled and rounded to even by itself: 12.5 -> 12, 25, 37.5 -> 38 and 10.
  EXPECT_EQ(pos->Bounds(true), QRect(12, 25, 38, 10));
  // 144 dpi adds a factor of 144 / 96 = 1.5 after the first rounding. Multiplying in one step
  // would give 18.75 and round to 19, so the order of the two steps can be seen in the result.
  SetMaskScreenDpi(144);
  EXPECT_EQ(pos->Bounds(false).x(), 15);
  EXPECT_EQ(pos->Bounds(true).x(), 18) << "Round(12.5) = 12, then 12 x 1.5";
  EXPECT_EQ(pos->BoundsRect(), QRect(10, 20, 30, 8)) << "unscaled";
}

TEST_F(Mask, BindingSkipsLocidAndRecidAndDisablesReadOnlyFields) {
  TGClass_FieldDefs* defs = Structure->FieldDefs();
  // LOCID and RECID are real fields of the table here, so the null pointers below come from the
  // skipping and not from a failed search.
  defs->AddIntFieldDef(QStringLiteral("LOCID"));
  defs->AddIntFieldDef(QStringLiteral("RecId"));
  defs->AddTextFieldDef(QStringLiteral("NAME"), 20);
  defs->AddTextFieldDef(QStringLiteral("FIXED"), 20)->SetField_Def(QStringLiteral("$%ReadOnlyAfterCreate"));
  defs->AddTextFieldDef(QStringLiteral("OTHER"), 20)->SetField_Def(QStringLiteral("$%readonlyaftercreate"));
  TGClass_MaskPage* page = M->MaskPages()->AddPage();
  // The names differ in letter case from the definitions on purpose: field names are matched
  // without regard to case, while the read-only marker in the definition has to match exactly.
  TGClass_MaskItem_Edit* locid = Edit(page, "locid");
  TGClass_MaskItem_Edit* recid = Edit(page, "RECID");
  TGClass_MaskItem_Edit* name = Edit(page, "name");
  TGClass_MaskItem_Edit* fixed = Edit(page, "FIXED");
  TGClass_MaskItem_Edit* other = Edit(page, "OTHER");
  TGClass_MaskItem_Edit* missing = Edit(page, "NOSUCH");
  page->CreateEditInfo(Structure.get());
  EXPECT_EQ(locid->EditFieldDef, nullptr);
  EXPECT_EQ(recid->EditFieldDef, nullptr);
  EXPECT_EQ(name->EditFieldDef, defs->FindFieldDef(QStringLiteral("NAME")));
  EXPECT_EQ(missing->EditFieldDef, nullptr);
  // The read-only field is still bound and listed among the bound items; just its input is
  // switched off.
  EXPECT_FALSE(fixed->Enabled());
  EXPECT_TRUE(other->Enabled()) << "another letter case does not disable";
  EXPECT_TRUE(page->MaskPageAvail);
  EXPECT_EQ(page->BoundEditItems(), (QList<TGClass_MaskItem_Edit*>{name, fixed, other}));
  EXPECT_TRUE(page->HasEditField(QStringLiteral("Name")));
  EXPECT_FALSE(page->HasEditField(QStringLiteral("LOCID")));
  // Counts the edit items on the page whether they are bound or not, so LOCID, RECID and the
  // missing field are included.
  EXPECT_EQ(page->EditFieldCount(), 6);

  // A page whose bound fields are all disabled, or that binds none, is not available.
  name->SetEnabled(false);
  other->SetEnabled(false);
  page->CreateEditInfo(Structure.get());
  EXPECT_FALSE(page->MaskPageAvail);
  // Without a structure the earlier links are cleared, so a page can be prepared again without
  // keeping pointers into an old table.
  page->CreateEditInfo(nullptr);
  EXPECT_FALSE(page->MaskPageAvail);
  EXPECT_TRUE(page->BoundEditItems().isEmpty());
}

TEST_F(Mask, ValidationOptionsFollowTheValidator) {
  TGClass_FieldDefs* defs = Structure->FieldDefs();
  defs->AddTextFieldDef(QStringLiteral("CODE"), 10);
  defs->AddDateFieldDef(QStringLiteral("WHEN"));
  defs->AddIntFieldDef(QStringLiteral("COUNT"));
  defs->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  defs->AddTextFieldDef(QStringLiteral("KIND"), 10);
  defs->AddMemoFieldDef(QStringLiteral("NOTE"));
  TGClass_MaskPage* page = M->MaskPages()->AddPage();
  TGClass_MaskItem_Edit* code = Edit(page, "CODE");
  // The seven items below cover six fields: a pattern on a text field and on a date, a range, a
  // decimal number, a lookup list, a joined memo, and a second item for CODE with a different
  // validator.
  code->SetValidationType(VPxPV);
  code->EditValidFormat()->SetFormat(QStringLiteral("00-00"));
  code->SetCharCase(miechc_Uppercase);
  code->SetRequired(true);
  TGClass_MaskItem_Edit* when = Edit(page, "WHEN");
  when->SetValidationType(VPxPV);
  when->EditValidFormat()->SetFormat(QStringLiteral("00"));
  TGClass_MaskItem_Edit* count = Edit(page, "COUNT");
  count->SetValidationType(VRangeV);
  count->EditValidRange()->SetMin(-5);
  count->EditValidRange()->SetMax(50);
  TGClass_MaskItem_Edit* depth = Edit(page, "DEPTH");
  depth->SetValidationType(VRealV);
  depth->EditValidFloat()->SetMaxPreDecimals(4);
  depth->EditValidFloat()->SetMaxDecimals(2);
  depth->EditValidFloat()->SetSigned(true);
  TGClass_MaskItem_Edit* kind = Edit(page, "KIND");
  kind->SetValidationType(VStrLV);
  // The doubled "b" is deliberate: three strings go in and two come out in the field's options.
  for (const char* s : {"b", "a", "b"}) kind->EditValidLookup()->Strings()->AddString(QLatin1String(s));
  TGClass_MaskItem_Edit* note = Edit(page, "NOTE");
  note->SetJoinFields(true);
  TGClass_MaskItem_Edit* second = Edit(page, "code");  // a second item for the same field
  second->SetValidationType(VRangeV);

  // The list starts empty and is filled with the fields handled. It ends at 6 for 7 edit items,
  // because the second item for CODE finds its field already there.
  auto indexes = TGClass_IDList::CreateRoot();
  M->PrepareGeneralDataGrid(Structure.get(), indexes.get());
  EXPECT_EQ(indexes->Count(), 6);
  const TGClass_FieldValidate* v = defs->FindFieldDef(QStringLiteral("CODE"))->ValidateOptions.get();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->ValidateType(), VPxPV) << "the first item of a field decides";
  // The field gets the complete edit mask: the pattern 00-00 with ";1; " added behind it.
  EXPECT_EQ(v->ValidatePicture(), QStringLiteral("00-00;1; "));
  EXPECT_EQ(v->InputCharCase(), miechc_Uppercase);
  // Required is set on the item but has to arrive at the field definition, where code that knows
  // nothing of the mask can read it.
  EXPECT_TRUE(defs->FindFieldDef(QStringLiteral("CODE"))->IsRequired());
  EXPECT_NE(defs->FindFieldDef(QStringLiteral("WHEN"))->ValidateOptions->ValidateType(), VPxPV)
      << "a pattern on a date field leaves the prepared type";
  const TGClass_FieldValidate* c = defs->FindFieldDef(QStringLiteral("COUNT"))->ValidateOptions.get();
  EXPECT_EQ(c->ValidateType(), VRangeV);
  EXPECT_EQ(c->ValidateRangeMin(), -5);
  EXPECT_EQ(c->ValidateRangeMax(), 50);
  const TGClass_FieldValidate* d = defs->FindFieldDef(QStringLiteral("DEPTH"))->ValidateOptions.get();
  EXPECT_EQ(d->ValidateType(), VRealV);
  EXPECT_EQ(d->ValidateFloatMaxPre(), 4);
  EXPECT_EQ(d->ValidateFloatMaxDec(), 2);
  EXPECT_TRUE(d->ValidateFloatSigned());
  const TGClass_FieldValidate* k = defs->FindFieldDef(QStringLiteral("KIND"))->ValidateOptions.get();
  EXPECT_EQ(k->ValidateType(), VStrLV);
  EXPECT_EQ(k->DictionaryLongItems().Count(), 2) << "the options' list keeps each text once";
  EXPECT_TRUE(defs->FindFieldDef(QStringLiteral("NOTE"))->ValidateOptions->ValidateJoinedMemoInput());
  EXPECT_FALSE(defs->FindFieldDef(QStringLiteral("CODE"))->IsReadOnly());

  // A floating-point field under an active unit system keeps the prepared digit limits.
  SetCurrentUnitSystemName(QStringLiteral("US"));
  depth->EditValidFloat()->SetMaxPreDecimals(9);
  auto again = TGClass_IDList::CreateRoot();
  M->PrepareGeneralDataGrid(Structure.get(), again.get());
  EXPECT_EQ(d->ValidateType(), VRealV);
  EXPECT_NE(d->ValidateFloatMaxPre(), 9);

  // Indexes the caller put in beforehand are skipped; a disabled item makes its field
  // read-only and keeps options the field already has.
  code->SetEnabled(false);
  code->EditValidFormat()->SetFormat(QStringLiteral("0"));
  auto preset = TGClass_IDList::CreateRoot();
  M->PrepareGeneralDataGrid(Structure.get(), preset.get());
  EXPECT_TRUE(defs->FindFieldDef(QStringLiteral("CODE"))->IsReadOnly());
  EXPECT_EQ(v->ValidatePicture(), QStringLiteral("00-00;1; "));
}

TEST_F(Mask, SearchesAndCategories) {
  TGClass_MaskPage* first = M->MaskPages()->AddPage();
  TGClass_MaskPage* second = M->MaskPages()->AddPage();
  // The label stands in front of the first edit, so FindFirstItem_Edit has to skip items of other
  // kinds instead of returning the first item.
  AddItemOf<TGClass_MaskItem_Label>(first->MaskItems());
  TGClass_MaskItem_Edit* a = Edit(first, "Alpha");
  TGClass_MaskItem_Edit* b = Edit(second, "BETA");
  // This button is left with its default ID of 0, which a search for 0 must find like an ID that
  // was set.
  auto* r0 = AddItemOf<TGClass_MaskItem_Radio>(second->MaskItems());
  auto* r3 = AddItemOf<TGClass_MaskItem_Radio>(second->MaskItems());
  r3->SetRadioID(3);
  EXPECT_EQ(M->FindItem_Edit(QStringLiteral("ALPHA")), a);
  EXPECT_EQ(M->FindItem_Edit(QStringLiteral("beta")), b);
  EXPECT_EQ(M->FindItem_Edit(QStringLiteral("GAMMA")), nullptr);
  EXPECT_EQ(M->FindFirstItem_Edit(), a);
  EXPECT_EQ(M->FindItem_Radio(0), r0);
  EXPECT_EQ(M->FindItem_Radio(3), r3);
  EXPECT_EQ(M->FindItem_Radio(4), nullptr);
  // The text is split at commas and each part is trimmed, which gives A1 and B2. The empty part
  // between the two commas is no category, so an empty name does not match. Comparison ignores
  // case but needs the whole name: "A" does not find A1.
  M->SetMaskCategories(QStringLiteral(" A1 ,, B2 "));
  EXPECT_TRUE(M->HasInputCategory(QStringLiteral("a1")));
  EXPECT_TRUE(M->HasInputCategory(QStringLiteral("B2")));
  EXPECT_FALSE(M->HasInputCategory(QString()));
  EXPECT_FALSE(M->HasInputCategory(QStringLiteral("A")));
  EXPECT_EQ(M->GetLanguageID(), -1) << "no registration above it";
}

TEST_F(Mask, ValidatorChecksAndFormatPicture) {
  auto range = TGClass_MaskItem_EditValidRange::CreateRoot();
  TTG_ValidInfo info;
  range->SetMin(5);
  // Equal bounds allow exactly one value and are accepted; the check fails once the minimum is
  // above the maximum, here 5 against 4.
  range->SetMax(5);
  EXPECT_TRUE(range->ClassIsValid(range.get(), info)) << "equal bounds pass";
  range->SetMax(4);
  EXPECT_FALSE(range->ClassIsValid(range.get(), info));
  EXPECT_EQ(info.ErrorMessage, ResStr(QX_MaskValidatorRange));
  auto fl = TGClass_MaskItem_EditValidFloat::CreateRoot();
  // A second info object is used because the first already holds the error from the range check.
  TTG_ValidInfo info2;
  EXPECT_TRUE(fl->ClassIsValid(fl.get(), info2));
  fl->SetMinDecimals(3);
  fl->SetMaxDecimals(2);
  EXPECT_FALSE(fl->ClassIsValid(fl.get(), info2));

  // The format check hands the whole edit mask ("00-00;1; ") to the shared mask language.
  auto format = TGClass_MaskItem_EditValidFormat::CreateRoot();
  format->SetFormat(QStringLiteral("00-00"));
  // Each 0 in the pattern demands a digit, so both a letter and a missing last digit fail.
  EXPECT_TRUE(format->IsSatisfiedBy(QStringLiteral("12-34")));
  EXPECT_FALSE(format->IsSatisfiedBy(QStringLiteral("1a-34")));
  EXPECT_FALSE(format->IsSatisfiedBy(QStringLiteral("12-3")));
  // A text counts as empty when just the pattern's fixed dash is there and the digit places are
  // blank.
  EXPECT_TRUE(format->IsEmptyText(QStringLiteral("  -  ")));
  EXPECT_FALSE(format->IsEmptyText(QStringLiteral("12-34")));
  format->SetFormat(QString());
  EXPECT_TRUE(format->IsSatisfiedBy(QStringLiteral("anything"))) << "an empty pattern takes every text";
}

TEST_F(Mask, PasteKeepsThePosition) {
  TGClass_MaskPage* page = M->MaskPages()->AddPage();
  TGClass_MaskItem_Edit* target = Edit(page, "A");
  target->Position()->SetBounds(1, 2, 3, 4);
  TGClass_MaskItem_Edit* source = Edit(page, "B");
  source->Position()->SetBounds(9, 9, 9, 9);
  source->SetRequired(true);
  // The first paste uses another option and must change nothing. The class paste then takes over
  // field name and required flag but leaves the target where it is, so the copy does not land on
  // top of its source.
  target->ExecutePasteFromClipboard(source, tclpo_AddItems);
  EXPECT_EQ(target->FieldName(), QStringLiteral("A")) << "only a class paste acts";
  target->ExecutePasteFromClipboard(source, tclpo_PasteClass);
  EXPECT_EQ(target->FieldName(), QStringLiteral("B"));
  EXPECT_TRUE(target->Required());
  EXPECT_EQ(target->Position()->UnscaledBounds(), QRect(1, 2, 3, 4));
}

TEST_F(Mask, FileHeaderAndVersions) {
  M->SetDescriptor(QStringLiteral("MASKA"));
  M->MaskPages()->AddPage();
  const QByteArray bytes = M->SaveQuarloClassToBytes();
  // The bytes are the number 2022 with its low byte first, the name's length 13 in two bytes, the
  // 13 letters, then version 6 and 0: 2 + 2 + 13 + 2 = 19. The length is passed explicitly because
  // the zero bytes would otherwise end the string early.
  EXPECT_EQ(bytes.left(19), QByteArray("\xE6\x07\x0D\x00Quarlo20-MASK\x06\x00", 19));
  auto loaded = TGClass_Mask::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(loaded->Descriptor(), QStringLiteral("MASKA"));
  // Saving what was loaded must give the same bytes again, which covers every stored field without
  // naming it.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
  // 5.0 reads as a class stream; 6.1 and 7.0 are refused.
  QByteArray v5 = bytes;
  // Index 17 is the major version and index 18 the minor one, following the header layout checked
  // above.
  v5[17] = 5;
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(v5));
  EXPECT_EQ(loaded->Descriptor(), QStringLiteral("MASKA"));
  for (auto [hi, lo] : {std::pair{6, 1}, std::pair{7, 0}}) {
    QByteArray newer = bytes;
    newer[17] = char(hi);
    newer[18] = char(lo);
    EXPECT_EQ(ErrorOf([&] { loaded->LoadQuarloClassFromBytes(newer); }), QX_StreamVersionTooNew) << hi << lo;
    // The text mode is a global setting too, so a refused load has to leave it at 3 for whatever
    // is read next.
    EXPECT_EQ(StreamStringMode(), 3);
  }
  QByteArray foreign = bytes;
  // Index 5 is the second letter of the type name. The start number and the version stay correct,
  // so just the name can cause this error.
  foreign[5] = 'X';
  EXPECT_EQ(ErrorOf([&] { loaded->LoadQuarloClassFromBytes(foreign); }), QX_StreamWrongObjectType);
}

TEST_F(Mask, LegacyMaskConverts) {
  auto m = TGClass_Mask::CreateRoot();
  ASSERT_TRUE(m->LoadQuarloClassFromBytes(LegacyMask(4)));
  // Old masks are read in another text mode, and after the conversion the mode has to be back at
  // 3.
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(m->Descriptor(), QStringLiteral("MASKA"));
  EXPECT_EQ(m->Name(), QStringLiteral("Mask A"));
  EXPECT_EQ(m->Width(), 600);
  EXPECT_EQ(m->Height(), 300);
  // The old format has a single text for each caption. It is stored under the mask's own resource
  // language, so the texts have to be read back with that language.
  const TResourceLanguage L = m->ResourceLanguage();
  EXPECT_EQ(m->CaptionLocalizeStrings()->GetString(L), QStringLiteral("Caption A"));
  ASSERT_EQ(m->MaskPages()->Count(), 1);
  TGClass_MaskPage* page = m->MaskPages()->Page(0);
  EXPECT_EQ(page->CaptionLocalizeStrings()->GetString(L), QStringLiteral("Page 1"));
  TGClass_MaskItems* items = page->MaskItems();
  // Seven entries were written and two are dropped, so the positions close up: the frame moves
  // from 2 to 1, the edit from 3 to 2, and the radio button and the button end at 3 and 4.
  ASSERT_EQ(items->Count(), 5) << "the plain text and the unknown kind give no item";
  auto* label = ItemAs<TGClass_MaskItem_Label>(items, 0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->LabelLocalizeStrings()->GetString(L), QStringLiteral("Static"));
  EXPECT_EQ(label->Font()->TextAlign(), 2);
  EXPECT_EQ(qint32(label->Font()->FontColor()), 255);
  EXPECT_EQ(label->Position()->UnscaledBounds(), QRect(10, 20, 100, 15));
  EXPECT_NE(ItemAs<TGClass_MaskItem_Bevel>(items, 1), nullptr);
  auto* edit = ItemAs<TGClass_MaskItem_Edit>(items, 2);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->FieldName(), QStringLiteral("BEZ"));
  // The old flag says disabled and the new property says enabled, so the value is turned round on
  // the way.
  EXPECT_FALSE(edit->Enabled());
  EXPECT_TRUE(edit->Required());
  // Comes from the memo byte, which only version 4 writes.
  EXPECT_TRUE(edit->Multiline());
  EXPECT_EQ(edit->GetCharCase(), miechc_Normal) << "case 3 keeps the default";
  EXPECT_EQ(edit->GetValidationType(), VDictComboV);
  // The stream holds option 1 alone, which would give type 2 according to
  // LegacyDictionaryInputTypes. The expected type belongs to 3, so the bit for 2 is added during
  // the conversion.
  EXPECT_EQ(edit->EditValidDictionary()->GetDictionaryInputType(), TVKK_EditK) << "options 1 | 2 give 8";
  EXPECT_EQ(edit->ShortHelpLocalizeStrings()->GetString(L), QStringLiteral("short"));
  auto* radio = ItemAs<TGClass_MaskItem_Radio>(items, 3);
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->RadioID(), 7);
  EXPECT_TRUE(radio->Checked());
  auto* button = ItemAs<TGClass_MaskItem_Button>(items, 4);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->ButtonID(), 9);
}

TEST_F(Mask, LegacyVersionsScaleAndReplacePlainTexts) {
  // Version 2 and below: 506 x 281, scaled by 0.8 (frames all four values, buttons none).
  TQuarloStream s2(LegacyMask(2));
  std::unique_ptr<TSObject> o2;
  {
    // The old object is read directly here and not through the mask class, so the test has to set
    // the text mode for old strings itself. The inner block ends the scope right after reading,
    // while o2 is declared outside and lives on for the checks.
    TStreamStringModeScope ansi(0);
    o2 = GetSObject(s2);
  }
  auto* m2 = dynamic_cast<TMasken*>(o2.get());
  ASSERT_NE(m2, nullptr);
  EXPECT_EQ(m2->Width, 506);
  EXPECT_EQ(m2->Height, 281);
  EXPECT_TRUE(m2->IsScaled);
  TMaske* page = m2->Page(0);
  ASSERT_NE(page, nullptr);
  // 10 x 0.8 = 8 and 100 x 0.8 = 80, while the height of 15 stays. The frame below it goes from 80
  // to 64.
  EXPECT_EQ(page->Entry(0)->Left, 8);
  EXPECT_EQ(page->Entry(0)->Width, 80);
  EXPECT_EQ(page->Entry(0)->Height, 15) << "a static text keeps its height";
  EXPECT_EQ(page->Entry(2)->Height, 64) << "a frame scales its height";
  EXPECT_EQ(page->Entry(5)->Left, 200) << "a button keeps its place";
  EXPECT_EQ(page->Entry(3)->Left, 80);
  EXPECT_EQ(page->CountEntryType(METext), 1) << "version 2 keeps plain texts";

  // Version 1: plain texts become static texts without border; no alignment is read.
  TQuarloStream s1(LegacyMask(1));
  std::unique_ptr<TSObject> o1;
  {
    TStreamStringModeScope ansi(0);
    o1 = GetSObject(s1);
  }
  auto* m1 = dynamic_cast<TMasken*>(o1.get());
  ASSERT_NE(m1, nullptr);
  EXPECT_EQ(m1->Page(0)->CountEntryType(METext), 0);
  // The replacement takes the place of the plain text at index 1, so the positions of the other
  // entries do not change.
  const TMEntry* replaced = m1->Page(0)->Entry(1);
  EXPECT_EQ(replaced->EType, MEStatic);
  EXPECT_EQ(replaced->EText, QStringLiteral("Plain"));
  EXPECT_EQ(replaced->Border, 0);
  EXPECT_EQ(replaced->Align, 1);
  // LegacyMask passes colour 255, but version 1 does not write it, so the defaults show: colour 0
  // and border 1. The border of 0 above is therefore set by the replacement itself.
  EXPECT_EQ(m1->Page(0)->Entry(0)->Color, 0);
  EXPECT_EQ(m1->Page(0)->Entry(0)->Border, 1);

  // A mask stored as scaled is not scaled again.
  TQuarloStream s4(LegacyMask(4));
  std::unique_ptr<TSObject> o4;
  {
    TStreamStringModeScope ansi(0);
    o4 = GetSObject(s4);
  }
  // Version 4 carries the scaled flag, so the left edge stays at 10 and does not become 8.
  EXPECT_EQ(dynamic_cast<TMasken*>(o4.get())->Page(0)->Entry(0)->Left, 10);

  // A damaged legacy mask raises and leaves the text mode as it was.
  auto m = TGClass_Mask::CreateRoot();
  // The stream ends with the four-byte colour of the last entry. Cutting three bytes leaves one of
  // them, so the error comes at the very end, after everything else has been read.
  const QByteArray full = LegacyMask(4);
  EXPECT_EQ(ErrorOf([&] { m->LoadQuarloClassFromBytes(full.left(full.size() - 3)); }), QX_StreamBadBlock);
  EXPECT_EQ(StreamStringMode(), 3);
}

TEST_F(Mask, LegacyDictionaryInputTypes) {
  const struct {
    qint32 options;
    quint8 type;
  } cases[] = {{-1, 0}, {0, 1}, {1, 2}, {8, 3}, {24, 4}, {9, 5}, {2, 7}, {3, 8}, {6, 6}};
  // The type is not the sum of the options: 1 gives 2 and 8 gives 3, but both together, 9, give 5.
  // That is why the combinations are listed one by one, including -1 and 0, which give different
  // types.
  for (const auto& c : cases) EXPECT_EQ(TVAL_DictValid(c.options).GetDictionaryInputType(), c.type) << c.options;
}

}  // namespace
