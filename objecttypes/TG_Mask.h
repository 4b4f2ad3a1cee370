#pragma once
// Input masks: designed data-entry forms for the records of one table structure, kept one
// per file "<descriptor>.QBM" in the system library folder. A mask holds pages, a page holds
// positioned items (labels, frames, buttons, radio buttons and input fields); each input
// field is bound by name to a field of the current table structure and carries one validator
// that becomes the field definition's validation options.
//
// The file is a class stream "Quarlo20-MASK" (version 6.0); files of version 4.x and older
// hold the legacy mask object, which is converted on load.

#include <QRect>
#include <QString>
#include <optional>

#include "graphics/primitives/TG_Fonts.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldValidate.h"
#include "tables/TG_TableStructure.h"

class TGClass_FieldDef;
class TGClass_IDList;
class TMasken;

// The kinds of masks under the names the mask registration uses (the same values as the
// table structures' kinds).
inline constexpr TQuarloMaskType qmaskt_GeneralData = gmaskt_GeneralData;
inline constexpr TQuarloMaskType qmaskt_GeneralDataWellDesign = gmaskt_GeneralDataWellDesign;
inline constexpr TQuarloMaskType qmaskt_GeneralDataLayerData = gmaskt_GeneralDataLayerData;
inline constexpr TQuarloMaskType qmaskt_GeneralDataDataSequence = gmaskt_GeneralDataDataSequence;
inline constexpr TQuarloMaskType qmaskt_GeneralDataPumpTest = gmaskt_GeneralDataPumpTest;
inline constexpr TQuarloMaskType qmaskt_LayerData = gmaskt_LayerData;
inline constexpr TQuarloMaskType qmaskt_SubLayerData = gmaskt_SubLayerData;
inline constexpr TQuarloMaskType qmaskt_FilterData = gmaskt_FilterData;
inline constexpr TQuarloMaskType qmaskt_GridData = gmaskt_GridData;
inline constexpr TQuarloMaskType qmaskt_GraphicAttributes = gmaskt_GraphicAttributes;
inline constexpr TQuarloMaskType qmaskt_Documents = gmaskt_Documents;
inline constexpr TQuarloMaskType qmaskt_SearchAndReplace = gmaskt_SearchAndReplace;
inline constexpr int MaskTypeCount = 12;

inline constexpr const char* MaskFileExtension = ".QBM";
inline constexpr double MaskScaleFactor = 1.25;
// "The maximum cannot be smaller or equal than the minimum!"
inline constexpr quint16 QX_MaskValidatorRange = 7326;

// ---------------------------------------------------------------------------------------
// Settings of the whole process

// The user setting "EditDimension" (1: masks that can scale are shown 1.25 times larger),
// read once at core start from "ChildWindows\LOCEDIT", section "EditOptions"; 0 before.
qint32 MaskEditDimension();
void SetMaskEditDimension(qint32 AValue);
// Reads the setting from the user settings into MaskEditDimension (default 0).
void ReadMaskEditDimension();
// Dots per inch of the screen the masks are shown on: the applied screen resolution unless
// set (tests, pictures); std::nullopt goes back to the screen's.
qint32 MaskScreenDpi();
void SetMaskScreenDpi(std::optional<qint32> ADpi);
// The name of the user's current unit system; empty while none is active.
QString CurrentUnitSystemName();
void SetCurrentUnitSystemName(const QString& AName);

// ---------------------------------------------------------------------------------------
// Geometry and the item classes

class TGClass_MaskItem_Position : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskItem_Position, TG_Quarlo)
  QUARLO_PROPERTIES((Int16, 1, Left),
                    (Int16, 2, Top),
                    (Int16, 3, Width),
                    (Int16, 4, Height))
 public:
  static constexpr quint16 ClassID = 1173;

  // Each value truncated to 16 bits.
  void SetBounds(qint32 ALeft, qint32 ATop, qint32 AWidth, qint32 AHeight);
  // Left, top, width and height (the last two members are the width and height, not the
  // edges).
  QRect UnscaledBounds() const;
  // The same after CheckScaleBounds.
  QRect Bounds(bool Scaled) const;
  // Scaled: each member times 1.25, rounded; then, whatever Scaled says, times the screen
  // factor (dots per inch / 96) when that is not 1. Rounding halves to even.
  static void CheckScaleBounds(QRect& ScaleBound, bool Scaled);
  // Left, top, left + width and top + height, unscaled.
  QRect BoundsRect() const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 24; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_MaskItem_Position() = default;
};

class TGClass_MaskItem_Basic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskItem_Basic, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Position, TGClass_MaskItem_Position, 1))
 public:
  static constexpr quint16 ClassID = 1170;
  TGClass_MaskItem_Position* GetPosition() const { return Position(); }

 protected:
  TGClass_MaskItem_Basic() = default;
  // The paste of the item classes: with tclpo_PasteClass every setting of ClipClass, the
  // position kept.
  void PasteKeepingPosition(TG_Quarlo* ClipClass, TClipInsertOption InsertOption);
};

class TGClass_MaskItem_Label : public TGClass_MaskItem_Basic {
  QUARLO_CLASS(TGClass_MaskItem_Label, TGClass_MaskItem_Basic)
  QUARLO_PROPERTY_DECLS((Child, 2, LabelLocalizeStrings, TGClass_LocalizeStrings),
                        (Child, 3, Font, TGClass_Font),
                        (Byte, 4, Border, 1),
                        (Bool, 5, IsVarText),
                        (String, 6, Field_Name))
 public:
  static constexpr quint16 ClassID = 634;

  TGClass_LocalizeStrings* GetLabelLocalizeStrings() const { return LabelLocalizeStrings(); }
  TGClass_Font* GetFont() const { return Font(); }

  // Run-time members (not stored).
  void* LabelComponent = nullptr;
  bool IsGroundDescriptionHeader = false;
  qint32 UGLPropertyGUID = 0;

  // A new label's font is "Tahoma".
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return IsVarText() ? 50 : 21; }
  quint16 GetClassChangeMsg() override { return 201; }
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override {
    PasteKeepingPosition(ClipClass, InsertOption);
  }

 protected:
  TGClass_MaskItem_Label() = default;
};

class TGClass_MaskItem_Bevel : public TGClass_MaskItem_Basic {
  QUARLO_CLASS(TGClass_MaskItem_Bevel, TGClass_MaskItem_Basic)
 public:
  static constexpr quint16 ClassID = 633;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 204; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_MaskItem_Bevel() = default;
};

class TGClass_MaskItem_Button : public TGClass_MaskItem_Basic {
  QUARLO_CLASS(TGClass_MaskItem_Button, TGClass_MaskItem_Basic)
  QUARLO_PROPERTIES((Child, 2, LabelLocalizeStrings, TGClass_LocalizeStrings),
                    (Byte, 3, ButtonID))
 public:
  static constexpr quint16 ClassID = 636;
  TGClass_LocalizeStrings* GetLabelLocalizeStrings() const { return LabelLocalizeStrings(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 15; }
  quint16 GetClassChangeMsg() override { return 201; }
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override {
    PasteKeepingPosition(ClipClass, InsertOption);
  }

 protected:
  TGClass_MaskItem_Button() = default;
};

class TGClass_MaskItem_Radio : public TGClass_MaskItem_Basic {
  QUARLO_CLASS(TGClass_MaskItem_Radio, TGClass_MaskItem_Basic)
  QUARLO_PROPERTIES((Child, 2, LabelLocalizeStrings, TGClass_LocalizeStrings),
                    (Byte, 3, RadioID),
                    (Bool, 4, Checked, false))
 public:
  static constexpr quint16 ClassID = 635;
  TGClass_LocalizeStrings* GetLabelLocalizeStrings() const { return LabelLocalizeStrings(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 201; }
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override {
    PasteKeepingPosition(ClipClass, InsertOption);
  }

 protected:
  TGClass_MaskItem_Radio() = default;
};

// ---------------------------------------------------------------------------------------
// Validators of an input field

class TGClass_MaskItem_EditValidRange : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskItem_EditValidRange, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, Min),
                    (Int32, 2, Max))
 public:
  static constexpr quint16 ClassID = 638;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  // Refused (message 7326) when Max is below Min; equal bounds pass.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_MaskItem_EditValidRange() = default;
};

class TGClass_MaskItem_EditValidFloat : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskItem_EditValidFloat, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, MinPreDecimals),
                    (Byte, 2, MaxPreDecimals),
                    (Byte, 3, MinDecimals),
                    (Byte, 4, MaxDecimals),
                    (Bool, 5, Signed))
 public:
  static constexpr quint16 ClassID = 639;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  // Refused (message 7326) when a maximum is below its minimum; equal counts pass.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_MaskItem_EditValidFloat() = default;
};

class TGClass_MaskItem_EditValidFormat : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskItem_EditValidFormat, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Format))
 public:
  static constexpr quint16 ClassID = 640;
  // The edit mask the field's options get: the pattern, literals kept ("1"), blank " ".
  QString EditMask() const { return Format() + QStringLiteral(";1; "); }
  // Whether AText (as saved, with the literals) fills the pattern; an empty pattern takes
  // every text.
  bool IsSatisfiedBy(const QString& AText) const;
  // Whether AText is the pattern's empty text.
  bool IsEmptyText(const QString& AText) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_MaskItem_EditValidFormat() = default;
};

class TGClass_MaskItem_EditValidLookup : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskItem_EditValidLookup, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Strings, TGClass_StringList))
 public:
  static constexpr quint16 ClassID = 641;
  TGClass_StringList* GetStrings() const { return Strings(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 64; }

 protected:
  TGClass_MaskItem_EditValidLookup() = default;
};

class TGClass_MaskItem_EditValidDictionary : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskItem_EditValidDictionary, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, DictionaryInputType, TVAL_InpFldType, TV_NoDict))
 public:
  static constexpr quint16 ClassID = 570;
  TVAL_InpFldType GetDictionaryInputType() const { return DictionaryInputType(); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 169; }

 protected:
  TGClass_MaskItem_EditValidDictionary() = default;
};

// ---------------------------------------------------------------------------------------
// Input field

class TGClass_MaskItem_Edit : public TGClass_MaskItem_Basic {
  QUARLO_CLASS(TGClass_MaskItem_Edit, TGClass_MaskItem_Basic)
  QUARLO_PROPERTIES((String, 2, FieldName),
                    (Bool, 3, Required),
                    (Bool, 4, Enabled, true),
                    (Bool, 5, Multiline),
                    (Bool, 6, JoinFields),
                    (Plain(Enum), 7, CharCase, TMaskItem_Edit_CharCase, miechc_Normal),
                    (Plain(Enum), 8, ValidationType, TVAL_VType, VNoV),
                    (Child, 9, EditValidRange, TGClass_MaskItem_EditValidRange),
                    (Child, 10, EditValidFloat, TGClass_MaskItem_EditValidFloat),
                    (Child, 11, EditValidFormat, TGClass_MaskItem_EditValidFormat),
                    (Child, 12, EditValidLookup, TGClass_MaskItem_EditValidLookup),
                    (Child, 13, EditValidDictionary, TGClass_MaskItem_EditValidDictionary),
                    (Child, 14, ShortHelpLocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 15, LongHelpLocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 637;

  TMaskItem_Edit_CharCase GetCharCase() const { return TMaskItem_Edit_CharCase(GetPVByte(7)); }
  void SetCharCase(TMaskItem_Edit_CharCase V) { SetPVByte(7, quint8(V)); }
  TVAL_VType GetValidationType() const { return TVAL_VType(GetPVByte(8)); }
  void SetValidationType(TVAL_VType V) { SetPVByte(8, quint8(V)); }
  TGClass_MaskItem_EditValidRange* GetEditValidRange() const { return EditValidRange(); }
  TGClass_MaskItem_EditValidFloat* GetEditValidFloat() const { return EditValidFloat(); }
  TGClass_MaskItem_EditValidFormat* GetEditValidFormat() const { return EditValidFormat(); }
  TGClass_MaskItem_EditValidLookup* GetEditValidLookup() const { return EditValidLookup(); }
  TGClass_MaskItem_EditValidDictionary* GetEditValidDictionary() const { return EditValidDictionary(); }
  TGClass_LocalizeStrings* GetShortHelpLocalizeStrings() const { return ShortHelpLocalizeStrings(); }
  TGClass_LocalizeStrings* GetLongHelpLocalizeStrings() const { return LongHelpLocalizeStrings(); }
  // No validation and several lines.
  bool IsMemoEdit() const { return GetValidationType() == VNoV && Multiline(); }

  // Run-time members (not stored).
  TGClass_FieldDef* EditFieldDef = nullptr;  // the bound field, not owned
  void* EditComponent = nullptr;
  QString DictionaryError;
  bool SEPDictionary = false;
  qint32 MaskEditTabOrder = 0;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 38; }
  quint16 GetClassChangeMsg() override { return 201; }
  // Copies EditFieldDef only.
  void AssignRuntime(TG_Quarlo* Source) override;
  // The validator ValidationType selects (none for a pattern on a date or time-stamp field),
  // then the position and the two help texts.
  void TreeViewUI_CreateChildNodes() override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override {
    PasteKeepingPosition(ClipClass, InsertOption);
  }

 protected:
  TGClass_MaskItem_Edit() = default;
};

// ---------------------------------------------------------------------------------------
// Pages and the mask

class TGClass_MaskItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TG_Quarlo))  // any registered class, in stored order
 public:
  static constexpr quint16 ClassID = 642;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_MaskItems() = default;
};

class TGClass_MaskPage;

// The input fields of a page bound by the last CreateEditInfo, in order.
class TMaskItem_Edit_Enumerator {
 public:
  explicit TMaskItem_Edit_Enumerator(const TGClass_MaskPage* AMaskPage) : FMaskPage(AMaskPage) {}
  bool MoveNext();
  TGClass_MaskItem_Edit* Current() const;

 private:
  const TGClass_MaskPage* FMaskPage;
  int FIndex = -1;
};

class TGClass_MaskPage : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskPage, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, CaptionLocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 2, MaskItems, TGClass_MaskItems))
 public:
  static constexpr quint16 ClassID = 643;

  TGClass_LocalizeStrings* GetCaptionLocalizeStrings() const { return CaptionLocalizeStrings(); }
  TGClass_MaskItems* GetMaskItems() const { return MaskItems(); }
  TMaskItem_Edit_Enumerator GetEnumerator() const { return TMaskItem_Edit_Enumerator(this); }
  // The input fields bound by the last CreateEditInfo (what the enumerator yields).
  QList<TGClass_MaskItem_Edit*> BoundEditItems() const;

  // Binds every input field (LOCID and RECID never) to the field of that name; disables
  // fields whose dictionary cannot be used (a dictionary field records the load error
  // instead) and fields whose default is "$%ReadOnlyAfterCreate". MaskPageAvail: at least
  // one input field enabled.
  void CreateEditInfo(const TGClass_TableStructure* CurrentStructure);
  // The validation options of the item's bound field from its validator.
  void PrepareValidationOptions(const TGClass_TableStructure* ACurrentStructure,
                                TGClass_MaskItem_Edit* AMaskItem_Edit) const;
  bool HasEditField(const QString& FieldName) const;
  // Input fields, bound or not.
  int EditFieldCount() const;

  bool MaskPageAvail = true;  // run-time

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 107; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

 protected:
  TGClass_MaskPage() = default;
};

class TGClass_MaskPages : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MaskPages, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MaskPage))
 public:
  static constexpr quint16 ClassID = 644;
  TGClass_MaskPage* Page(int Index) const;
  TGClass_MaskPage* AddPage();
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_MaskPages() = default;
};

class TGClass_Mask : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_Mask, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Descriptor),
                    (String, 2, Name),
                    (Child, 3, CaptionLocalizeStrings, TGClass_LocalizeStrings),
                    (Int16, 4, Width),
                    (Int16, 5, Height),
                    (Child, 6, MaskPages, TGClass_MaskPages),
                    (String, 7, MaskCategories))
 public:
  static constexpr quint16 ClassID = 645;

  TGClass_MaskPages* GetMaskPages() const { return MaskPages(); }
  TGClass_LocalizeStrings* GetCaptionLocalizeStrings() const { return CaptionLocalizeStrings(); }

  // Run-time kind, set by the registration after a load.
  TQuarloMaskType MaskType = qmaskt_GeneralData;

  // Kinds 0 to 7 can scale; ShouldScale also needs EditDimension 1.
  bool CanScale() const { return quint8(MaskType) <= quint8(qmaskt_FilterData); }
  bool ShouldScale() const;
  qint32 DisplayWidth() const;
  qint32 DisplayHeight() const;
  qint32 MaskFontSize() const { return ShouldScale() ? 10 : 8; }

  // Searches over the pages and items in order; the first match.
  TGClass_MaskItem_Radio* FindItem_Radio(qint32 RadioID) const;
  TGClass_MaskItem_Edit* FindItem_Edit(const QString& FieldName) const;
  TGClass_MaskItem_Edit* FindFirstItem_Edit() const;
  // The comma-separated categories, trimmed, empty parts dropped; without regard to case.
  bool HasInputCategory(const QString& InputCategory) const;
  // Binds and prepares every page for one structure; the first input field of a field (or a
  // field index already in AFldIndexes) decides, later ones are skipped.
  void PrepareGeneralDataGrid(const TGClass_TableStructure* AStructure, TGClass_IDList* AFldIndexes);

  // The registration's language for this mask (-1 without a registration above it).
  qint32 GetLanguageID() override;
  QString GetUserClassName() override { return Name(); }
  qint32 GetImageIndex() override { return 107; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AssignRuntime(TG_Quarlo* Source) override;

  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;
  // A class stream (version above 4) or a legacy mask (4 and below), converted.
  void LoadQuarloClassFromStream(TQuarloStream& S) override;
  // The legacy mask into this one (texts under the mask's resource language).
  void ConvertLegacyMask(const TMasken& ALegacy);

 protected:
  TGClass_Mask() = default;
};
