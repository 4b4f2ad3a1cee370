#pragma once
// The records handed between an object that checks its content and the user interface
// that shows the outcome: the options and result of one validation (TTG_ValidInfo), the
// restriction of a dictionary code lookup it carries, and the input marks of an edit field
// (TSpellElement) that underline wrong or questionable parts of a typed text.

#include <QChar>
#include <QtGlobal>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QRect;
class TG_Quarlo;

// How a text field with a dictionary takes its input (derived from the field's option bits
// 6, 7, 17 and 18).
enum TVAL_InpFldType : quint8 {
  TV_NoDict, TVQC_Single, TVQC_Multi, TVQK_Single, TVQK_SingleNorm, TVQK_Multi, TVKK_NoEditC, TVKK_NoEditK,
  TVKK_EditK
};

class TDictionaryQueryRestriction {
 public:
  QString ClassNodes;
  QString CodeStartsWith;
  QString InputCategory;
  QString InputCategoryName;
  bool InputCategoryWarning = false;
  bool EmptyClass = false;

  void Clear();
  // The four texts and EmptyClass; InputCategoryWarning stays as it is.
  void Assign(const TDictionaryQueryRestriction& Source);
};

enum TTG_ValidLayerType : quint8 { rt_standard, rt_sep3, rt_ka4 };

struct TTG_ValidInfo {
  TTG_ValidInfo();
  TTG_ValidInfo(const TTG_ValidInfo&) = delete;
  TTG_ValidInfo& operator=(const TTG_ValidInfo&) = delete;

  // Set by the caller
  qint32 InFieldIndex = -1;
  QString InFieldLongName;
  qint32 InFieldMaxLen = 0;
  QString InFieldDictionary;
  const std::unique_ptr<TDictionaryQueryRestriction> InFieldDictionaryRestriction;
  bool InFieldLayerSEP1 = false;
  qint32 InFieldLayerSEP1Dict = 2;
  TTG_ValidLayerType InLayerValidType = rt_standard;
  bool InLayerSubLayer = false;
  double InLayerTop = 0;
  double InLayerBottom = 0;
  QString InLayerFieldData;
  qint32 MaskPageIdx = 0;
  qint32 MaskEntryIdx = 0;
  bool CheckReadOnlyFields = false;
  bool WithShowMessage = true;
  // Set by the check
  bool IsWarning = false;  // not reset by Clear
  bool ShowF1Text = false;
  bool IsValid = true;
  bool InvalidEmpty = false;
  TG_Quarlo* InvalidClass = nullptr;  // not owned
  QString ErrorMessage;
  qint32 ErrorStart = 0;
  qint32 ErrorLength = 0;
  qint32 ErrorNumber = 0;
  qint32 ErrorNumber2 = 0;
  QChar ErrorChar;
  qint32 ErrorNode = 0;
  void* ErrorRelNode = nullptr;  // not owned
  QString ErrorExtInfo;

  // Every field back to its default, except IsWarning.
  void Clear();
  // The nearest object at or above InvalidClass that is shown in the tree view; nullptr
  // without InvalidClass or when none is shown.
  TG_Quarlo* FindVisibleInvalidClass() const;
  // The message text of ErrorNumber (1855 names ErrorChar, 8894 InFieldMaxLen).
  QString ValidMessageByErrorNumber() const;
};

// ---------------------------------------------------------------------------------------
// Input marks

enum TSpellErrorType : quint8 { mispct_Error, mispct_InputCategoryWarning };

class TSpellElement {
 public:
  TSpellElement(qint32 AErrorPosition, TSpellErrorType AErrorType, const QString& AErrorString)
      : ErrorPosition(AErrorPosition), ErrorType(AErrorType), ErrorString(AErrorString) {}

  qint32 ErrorPosition;  // characters of the text before the marked part
  TSpellErrorType ErrorType;
  QString ErrorString;
};

// Colour values (red, green, blue) of the marks.
inline constexpr quint32 SpellErrorColor = 0x0000FF;           // red
inline constexpr quint32 SpellCategoryWarningColor = 13020235;  // red 75, green 172, blue 198

// One underline of a mark: from X1 to X2 (exclusive) on row Y, in a colour value.
struct TSpellMarkLine {
  int X1;
  int X2;
  int Y;
  quint32 Color;
};

class TQuarloEditSpellChecker {
 public:
  const QString& Content() const { return FContent; }
  void SetContent(const QString& Value) { FContent = Value; }
  qint32 CursorPos() const { return FCursorPos; }
  void SetCursorPos(qint32 Value) { FCursorPos = Value; }
  const std::vector<std::unique_ptr<TSpellElement>>& SpellElements() const { return FSpellElements; }
  void AddSpellElement(qint32 AErrorPosition, TSpellErrorType AErrorType, const QString& AErrorString);
  void ClearSpellElements() { FSpellElements.clear(); }

  // Underlines each mark one pixel below the top of TextUnderlineBounds, measured in the
  // painter's current font; a mark is cut at the right edge (exclusive: left + width) and
  // one starting at or beyond it is not drawn. The painter's pen is restored.
  void DrawSpellElements(QPainter* ACanvas, const QRect& TextUnderlineBounds) const;
  // The lines DrawSpellElements draws, with TextWidth measuring a text.
  std::vector<TSpellMarkLine> SpellMarkLines(const std::function<int(const QString&)>& TextWidth,
                                             const QRect& TextUnderlineBounds) const;

 private:
  QString FContent;
  qint32 FCursorPos = 0;
  std::vector<std::unique_ptr<TSpellElement>> FSpellElements;
};
