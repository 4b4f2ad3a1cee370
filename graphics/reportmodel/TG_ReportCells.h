#pragma once
// The cells of a computed report and their conditional designs. A report column keeps its
// designs in priority order; when the grid report is computed, each cell receives the font
// and background of the first design whose condition holds and keeps them in its own small
// design, which also carries the cell's width in the laid-out table. A cell further holds
// its text, the kind of frame lines it draws, an optional portal link and a document name.

#include <QString>
#include <QStringList>

#include "base/Quarlo.SQLText.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_QuarloTree;

// What a cell design's condition is tested against.
enum Tcdtype : quint8 { tcd_recordcondition = 0, tcd_resultcondition = 1, tcd_ConfidenceCondition = 2 };

// The drawing kind of a cell (stored ordinal).
enum TGReportCellType : quint8 {
  rpct_Simple = 0,
  rpct_SimpleLeft = 1,
  rpct_SimpleBottom = 2,
  rpct_Line = 3,
  rpct_EmptyLine = 4,
  rpct_Null = 5,
  rpct_SimpleBottomWide = 6,
  rpct_NewPage = 7,
  rpct_Picture = 8,
};
// The cell kinds that draw the line at their right edge (never after the last column) and
// along their bottom.
bool CellTypeHasRightLine(TGReportCellType AType);
bool CellTypeHasBottomLine(TGReportCellType AType);
// Whether the table drawing draws the right line of a cell of that kind in column ACol of
// ColCount columns: the last column draws none.
bool CellDrawsRightLine(TGReportCellType AType, int ACol, int ColCount);
// The same kind without its bottom line (rpct_Simple -> rpct_SimpleLeft, rpct_SimpleBottom
// -> rpct_Line) and with it again; other kinds stay.
TGReportCellType CellTypeWithoutBottomLine(TGReportCellType AType);
TGReportCellType CellTypeWithBottomLine(TGReportCellType AType);

// The lab-report row kind of a cell (run-time only).
enum TGReportLaborCellFlag : quint8 {
  grcf_ReportLaborParameterLine = 0,
  grcf_ReportLaborTextLineFixed = 1,
  grcf_ReportLaborNewPageFixed = 2,
  grcf_ReportLaborDynCaptionFixed = 3,
  grcf_ReportLaborTextLineRemove = 4,
  grcf_ReportLaborNewPageRemove = 5,
  grcf_ReportLaborDynCaptionRemove = 6,
};
bool IsLaborCellFlagDynCaption(TGReportLaborCellFlag AFlag);

// The report classes' shared steps: whether child Ident is made new by this declaration
// (neither present nor loaded); a non-empty key becoming the sign library of a
// background's fill sign, then the named library loaded (errors ignored).
bool IsNewReportChild(const TG_Quarlo& Owner, int Ident);
// The collection information of the report's lists of rows, parameters and designs: frame
// option 1, property-change code 203, hint 3256, no least number of items.
void ReportListCollectionInfo(TCollectionOptions& CollectionOptions);
void LoadSignOutLineSignLib(TGClass_SignOutLine* ABackground, const QString& AKey);
bool IsLaborCellFlagRemove(TGReportLaborCellFlag AFlag);

class TGClass_GReportCellDesign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportCellDesign, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, CellDesignName),
                        (Enum, 2, CellConditionType, Tcdtype, tcd_recordcondition),
                        (String, 3, Condition),
                        (Byte, 4, CellTextFormat, 2),
                        (Child, 5, Font, TGClass_Font, 1),
                        (Child, 6, BackGround, TGClass_SignOutLine, 2))
 public:
  void InitProperties() override;
  void InitHelp() override;
  // Sort identifier, ".) ", the name; else the condition cut to 15 characters and "...".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 142; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // 2 double, 4 date, 8 time stamp, anything else text.
  TQuarloFieldType CellFieldType() const { return CellValueTypeToFieldType(CellTextFormat()); }
  // The node "CALCPARS" with the placeholder "%CELLTEXT" for a result condition.
  void BuildCellTextParameters(TGClass_QuarloTree* Tree) const;

 protected:
  TGClass_GReportCellDesign() = default;
};

class TGClass_GReportCellDesigns : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportCellDesigns, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GReportCellDesign))
 public:
  QList<TGClass_GReportCellDesign*> Designs() const;
  TGClass_GReportCellDesign* AddDesign();
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 143; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  // The macro names of the record conditions, each once.
  void AddQueryFieldNames(QStringList& List) const;
  // A non-empty ChangeQUARDEF becomes the sign library of every background; then each
  // named library is loaded (errors ignored).
  void LoadSgnSymTabs(const QString& ChangeQUARDEF);

 protected:
  TGClass_GReportCellDesigns() = default;
};

class TGClass_GraphicCellDesign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GraphicCellDesign, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Word16, 1, CellWide),
                        (Child, 2, Font, TGClass_Font),
                        (Child, 3, BackGround, TGClass_SignOutLine))
 public:
  void InitProperties() override;
  // The design's font and background; the width stays.
  void AssignFromConditionCellDesign(TGClass_GReportCellDesign* ConditionCellDesign);

 protected:
  TGClass_GraphicCellDesign() = default;
};

class TGClass_GReportCell : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportCell, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, CellType, TGReportCellType, rpct_Simple),
                    (String, 2, CellText),
                    (String, 5, CellDocumentName))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;

  // Children 3 and 4 exist only once a computation made them: a stored one is not taken
  // over on load.
  TGClass_GraphicCellDesign* CellDesign() const { return ChildAs<TGClass_GraphicCellDesign>(this, 3); }
  TGClass_QLLinkParams* QLLinkParams() const { return ChildAs<TGClass_QLLinkParams>(this, 4); }
  TGClass_GraphicCellDesign* CellDesignNeeded();
  TGClass_QLLinkParams* QLLinkParamsNeeded();
  void RemoveQLLinkParams();

  bool IsDynCaption() const { return IsLaborCellFlagDynCaption(LaborCellFlag); }
  bool IsRepeatDynCaption() const { return IsDynCaption() && RepeatDynCaption; }
  // ProjectID: the first 6 characters of the text, INVID the text; "DBDEF" for "database".
  void GetDocumentLink(QString& ProjectID, QString& INVID) const;

  // run-time
  bool HasTrueLink = false;
  qint32 TrueLinkColor = 0;
  TGReportLaborCellFlag LaborCellFlag = grcf_ReportLaborParameterLine;
  bool RepeatDynCaption = false;

 protected:
  TGClass_GReportCell() = default;
};

class TGClass_GReportCells : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportCells, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GReportCell))
 public:
  int CellCount() const { return Count(); }
  TGClass_GReportCell* Cell(int Index) const;
  TGClass_GReportCell* AddCell();
  // A cell with text and a design of width AWide whose font aligns 0 left/top, 1 centre,
  // 2 right/bottom.
  TGClass_GReportCell* AddDesignCell(qint32 AWide, const QString& AText = QString(), quint8 HorAlign = 0,
                                     quint8 VerAlign = 0);

 protected:
  TGClass_GReportCells() = default;
};
