#pragma once
// Paper sizes and the page parameters of a graphic: one named paper size in centimetres,
// the list of paper sizes with the 22 built-in ones, the page parameters that hold a page's
// size (read and written as whole 1/100 cm) and the fixed paper-format table that ties page
// sizes to the printer's paper codes, with its look-ups.

#include <QString>
#include <array>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"

// --- paper-format table ------------------------------------------------------------------

struct TPaperFormatRow {
  const char* Name;
  qint32 Width;   // tenths of a millimetre
  qint32 Height;  // tenths of a millimetre
  qint32 Code;    // the printer interface's paper code
};
inline constexpr int PaperFormatCount = 13;
// Rows 0 to 6 are the DIN series (row 6 the unlimited size); look-ups by size or code use
// rows 0 to 11, never the EXECUTIVE row 12.
extern const std::array<TPaperFormatRow, PaperFormatCount> PaperFormatTable;
inline constexpr int PaperFormatA4 = 1;

// Both pairs agree after division by 10 and rounding to whole millimetres.
bool SamePaperSizeMM(qint32 A1, qint32 B1, qint32 A2, qint32 B2);
// Sizes in tenths of a millimetre. Orientation 2 (landscape) when Height < Width, else 1;
// Code -1 when no row of 0 to 11 matches in the page's orientation.
void FindPaperFormatCode(qint32 Width, qint32 Height, qint32& Code, qint32& Orientation);
// The first DIN row (0 to 6) the page fits in strictly, in portrait or landscape; Landscape
// only when it fitted in landscape and not in portrait; index 7 when none fits; a zero width
// gives index 0, portrait.
void FindDINPaperFormat(qint32 Width, qint32 Height, qint32& Index, bool& Landscape);

// --- one paper size ------------------------------------------------------------------------

class TGClass_PaperSize : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PaperSize, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name, ResStr(4721)),
                    (Real, 2, Width, 5.0),
                    (Real, 3, Height, 5.0),
                    (String, 4, GUnit, QStringLiteral("cm")),
                    (Bool, 5, IsUserDefined),
                    (Bool, 6, IsInGraphic))
 public:
  void InitRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 60; }
  TVariant GetSortValue() override;
  // Refuses a width or height that is not above 0 with message 8676.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  // The two dimensions in 1/1000 cm, rounded, smaller first, joined by "+": the same for
  // both orientations of a size.
  QString GetIdent() const;
  bool IsLandscape() const { return Width() > Height(); }
  // Swaps width and height when the wanted orientation differs (a square counts as
  // portrait); true when it swapped.
  bool SetPageAlign(bool ALandscape);

  // The entry exists only because a graphic uses it (not stored).
  bool IsGraphicOnly = false;

 protected:
  TGClass_PaperSize() = default;
};

// --- the list of paper sizes ---------------------------------------------------------------

class TGClass_PaperSizes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PaperSizes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_PaperSize, tcfb_hideworkbutton))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 443; }
  // 8754 inside page parameters, else 8750.
  qint32 GetHelpClassID(TG_Quarlo* ReferenzType) override;
  // Inside page parameters: the quick-setting frame while IsQVC, else the graphic's frame.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  QList<TGClass_PaperSize*> Sizes() const;
  TGClass_PaperSize* AddPaperSize(const QString& AName, double AWidth, double AHeight);
  // The 22 built-in sizes, in their fixed order (no duplicate check).
  void AddSystemPaperSizes();
  // The first item with exactly this ident; -1 when none or AIdent is shorter than 9.
  int GetIndexByIdent(const QString& AIdent) const;
  bool HasGraphicOnlyPaperSize() const;
  // The first item of exactly this width and height (cm), or nullptr.
  TGClass_PaperSize* Find(double AWidth, double AHeight) const;
  // Marks the sizes of AGraphicList that are here as used by the graphic and appends
  // graphic-only copies of the others.
  void AddGraphicPaperSizeList(const TGClass_PaperSizes* AGraphicList);
  // The page's own size: marked when listed, else appended as a graphic-only copy.
  void AddGraphicPaperSize(TGClass_PaperSize* APaperSize);
  // The built-in sizes, the graphic's list and the page's size, sorted by upper-case name.
  void PrepareForQVC(const TGClass_PaperSizes* AGraphicList, TGClass_PaperSize* AGraphicPaperSize);

  // The list is being edited as a quick-view setting (not stored).
  bool IsQVC = false;

 protected:
  TGClass_PaperSizes() = default;
};

// Frame keys of the paper-size list inside page parameters.
class TGFrame_QVC_PaperSizes : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_QVC_PaperSizes, TG_Quarlo)
 protected:
  TGFrame_QVC_PaperSizes() = default;
};
class TGFrame_Graphic_PaperSizes : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_Graphic_PaperSizes, TG_Quarlo)
 protected:
  TGFrame_Graphic_PaperSizes() = default;
};

// --- page parameters -----------------------------------------------------------------------

class TGClass_PageParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PageParams, TG_Quarlo)
  // The stored page size (3, 4) stands before the paper-size child, so that an older stream
  // without the child gets its paper size from it.
  QUARLO_PROPERTY_DECLS((Byte, 1, OldPageFormat, 1),
                        (Bool, 2, OldPageLandscape),
                        (Int32, 3, PrevPageSizeX, 2100),
                        (Int32, 4, PrevPageSizeY, 2970),
                        (Child, 5, PaperSize, TGClass_PaperSize),
                        (Bool, 6, AllowQuickConfig),
                        (Child, 7, PaperSizes, TGClass_PaperSizes),
                        (Bool, 8, QVC_AllowOrientationChange, true))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 60; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;
  // Refuses (1631) a stored paper size whose page size cannot be written.
  void AfterTGLoad() override;
  // Writes the paper code (low byte), the orientation and the page size into 1 to 4.
  void BeforeTGStore() override;

  TGClass_PaperSize* GetPaperSize() const { return PaperSize(); }
  TGClass_PaperSizes* GetPaperSizes() const { return PaperSizes(); }
  // The page size in 1/100 cm, read from and written to the paper size (no other store);
  // without a paper size the stored page size (3, 4) is read.
  qint32 GetPageSizeX() const;
  qint32 GetPageSizeY() const;
  void SetPageSizeX(qint32 Value);
  void SetPageSizeY(qint32 Value);
  // The paper code of the page size; -1 when none.
  qint32 GetDefaultPageFormat() const;
  // Rows 0 to 5 of the paper-format table (A5 to A0), swapped when Landscape; a larger index
  // changes nothing.
  void SetDefaultPageSizes(int AFormatIndex, bool Landscape);
  void SetOldPaperSize();

  TGClass_PaperSize* OldPaperSize() const { return FOldPaperSize.get(); }
  // The page size before the latest change, kept by the graphic document.
  qint32 OldPageSizeX = 0;
  qint32 OldPageSizeY = 0;

 protected:
  TGClass_PageParams() = default;

 private:
  TQuarloPtr<TGClass_PaperSize> FOldPaperSize;
};
