#pragma once
// The columns of a report: each holds a text macro that yields the cell text of one record,
// its display parameters, its font, its conditional cell designs, its portal condition
// links and its legend label. The column definition decides whether the columns are made by
// hand or from the data source's fields, and fixes the table's width and placement.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "base/Ext_math.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_QuarloObject;
class TGClass_FieldDef;
class TGClass_Record;
class TGClass_TableStructure;

enum TReportColumnType : quint8 { rpcolt_Text = 0, rpcolt_Picture = 1 };
enum TGraphPictureType : quint8 {
  gpt_empty = 0,
  gpt_bmp = 1,
  gpt_metafile = 2,
  gpt_quarlo = 3,
  gpt_mcm = 4,
  gpt_Layoutlist = 5,
  gpt_adc = 6,
  gpt_classdata = 7,
  gpt_BarCode = 8,
};
enum TBarCodeSymbology : quint8 {
  CodeEAN13 = 0, CodeEAN8, CodeUPCA, CodeUPCE, Code128, CodeITFType, CodeInterleaved2Of5,
  Code39, Code39Extended, Code93, Code93Extended, CodeMSI, Code11, CodeQRCode,
};
// The four rotations of a bar code.
enum TBarCodeRotation : quint8 { ra0 = 0, raPlus90 = 1, raMinus90 = 2, ra180 = 3 };
enum TReportHorizontalAlign : quint8 { rha_Left = 0, rha_Center = 1, rha_Right = 2 };
enum TReportVerticalAlign : quint8 { rva_Top = 0, rva_Center = 1, rva_Bottom = 2 };
enum TReportColumDefinitionType : quint8 { rcdft_Manually = 0, rcdft_DataSource = 1 };
enum TReportColsAutoDefHeaderType : quint8 { rpcadh_Short = 0, rpcadh_Long = 1 };

// What the heading's tree node asks of the column parameters above it.
class IQuarloReportColParams {
 public:
  static constexpr const char* IID = "{6C0E3E7A-2B51-4C1B-9C58-0E4E5B1D7A21}";
  virtual ~IQuarloReportColParams() = default;
  virtual bool GetUseRTFColumnTitle() = 0;
};

class TGClass_PictureBarCodeOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureBarCodeOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, BarCodeSymbology, TBarCodeSymbology, CodeEAN13),
                    (Bool, 2, ShowText, true),
                    (Int16, 3, RotationAngle),
                    (Int32, 4, Color))
 public:
  QString GetUserClassName() override { return ResStr(3167); }
  qint32 GetImageIndex() override { return 531; }
  quint16 GetClassChangeMsg() override { return 201; }
  // From 2700 up raMinus90, from 1800 ra180, from 900 raPlus90, else ra0.
  TBarCodeRotation CXRotationAngle() const;
  void SetCXRotationAngle(TBarCodeRotation Value);

 protected:
  TGClass_PictureBarCodeOptions() = default;
};

class TGClass_ReportColHeaderText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportColHeaderText, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Title_LocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 2, TitleRTF_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  void InitHelp() override;
  QString GetUserClassName() override { return ResStr(3593); }
  qint32 GetImageIndex() override { return 188; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_ReportColHeaderText() = default;
};

// The tree node whose frame edits the content options of its column parameters; never
// stored.
class TGClass_ReportColContentOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportColContentOptions, TG_Quarlo)
 public:
  void InitHelp() override;
  QString GetUserClassName() override { return ResStr(1367); }
  qint32 GetImageIndex() override { return 431; }

 protected:
  TGClass_ReportColContentOptions() = default;
};

class TGClass_ReportColParams : public TG_Quarlo, public IQuarloReportColParams {
  QUARLO_CLASS(TGClass_ReportColParams, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, ColumnWidth, 400),
                    (Byte, 2, HorAlign),
                    (Byte, 3, VerAlign),
                    (Bool, 4, RemoveDuplicateEntrys),
                    (String, 5, ColumnName),
                    (Plain(String), 6, ColumnTitle),
                    (Byte, 7, CellTextFormat),
                    (Bool, 8, Visible, true),
                    (Bool, 9, RemoveDuplicateHorLines),
                    (Bool, 10, UseInFooter, true),
                    (Bool, 11, UseRTFColumnTitle),
                    (Plain(String), 12, ColumnTitleRTF),
                    (Bool, 13, RemoveEmptyColumn),
                    (String, 14, RemoveEmptyColumnString),
                    (Bool, 15, AutoRowHeight, true),
                    (Word16, 16, MinRowHeight, 80),
                    (Enum, 17, ReportColumnType, TReportColumnType, rpcolt_Text),
                    (Enum, 18, PictureType, TGraphPictureType, gpt_adc),
                    (String, 19, DocumentName),
                    (Child, 20, PictureBarCodeOptions, TGClass_PictureBarCodeOptions),
                    (Bool, 21, UseLineFromOtherColumn),
                    (Word16, 22, LineFromOtherColumn),
                    (Bool, 23, RemoveBetweenLines),
                    (Child, 24, ReportColHeaderText, TGClass_ReportColHeaderText))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override { return ResStr(1579); }
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  QString GetRTFText() override { return ColumnTitleRTF(); }
  void SetRTFText(const QString& Value) override;
  void TreeViewUI_CreateChildNodes() override;
  bool GetUseRTFColumnTitle() override { return UseRTFColumnTitle(); }

  // The heading in the user-interface language (the localized text when there is one).
  QString ColumnTitle() const;
  void SetColumnTitle(const QString& Value);
  QString ColumnTitleRTF() const;
  void SetColumnTitleRTF(const QString& Value);
  // The translated heading when set, else the rich-text or the plain heading.
  QString FinalTitle() const;
  void ResetTitleTranslation();

  // run-time
  TQuarloPtr<TGClass_ReportColContentOptions> ReportColContentOptions;
  qint32 ColumnWidthDynamic = 0;
  bool TitleTranslated = false;
  QString TranslatedTitle;
  bool IsEmptyColumn = false;

 protected:
  TGClass_ReportColParams() = default;
};

class TGClass_ReportColLegendText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportColLegendText, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, ShowAlways),
                    (Plain(String), 2, LegendText),
                    (Child, 3, LegendText_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override { return ResStr(3597); }
  qint32 GetImageIndex() override { return 21; }
  QString LegendText() const;
  void SetLegendText(const QString& Value);

 protected:
  TGClass_ReportColLegendText() = default;
};

class TGClass_ReportCol : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportCol, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, TextParams, TGClass_TextParams),
                    (Child, 2, ColParams, TGClass_ReportColParams),
                    (Child, 3, Font, TGClass_Font),
                    (Child, 4, CellDesigns, TGClass_GReportCellDesigns),
                    (Child, 5, ConditionLinks, TGClass_QLConditionLinks),
                    (Child, 6, ReportColLegendText, TGClass_ReportColLegendText))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  // Sort identifier, ": ", the column name; else the text cut to 40 characters and "...".
  QString GetUserClassName() override;
  QString GetClipboardName() override { return ResStr(3596); }
  qint32 GetImageIndex() override { return 34; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  QString Text() const;
  void SetText(const QString& Value);
  // An owner offers the graphic document and its portal output is on.
  bool PortalEnabled() const;
  // The nearest owning report definition is a basic report.
  bool IsInBasicReport() const;
  // The first matching design styles the cell; then its portal link, whose texts are expanded
  // against QuarloObject (for the frame object ObjectID, in UnitSystem) and the record.
  void CalculateCellDesignAndURL(TGClass_GReportCell* Cell, TGClass_QuarloObject* QuarloObject,
                                 const QString& ObjectID, TGClass_Record* Record,
                                 TGClass_TableStructure* TableStructure, bool KeepNumericNULL,
                                 const QString& UnitSystem);
  // The design of the first confidence design, for a footer cell; nothing without one.
  void CalculateCellConfidence(TGClass_GReportCell* Cell);

  // run-time (the footer calculation and the report element)
  QList<double> ColumnValues;
  QList<TGClass_GReportCell*> ColumnValuesCells;  // borrowed
  std::unique_ptr<TSummaryStatisticResults> SumStatisticResults;
  TQuarloPtr<TG_Quarlo> AutoColField;  // a copy of the field definition the column was made from

 protected:
  TGClass_ReportCol() = default;
};

class TGClass_ReportCols : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportCols, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ReportCol))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override { return ResStr(3224); }
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  QList<TGClass_ReportCol*> Columns() const;
  int ColumnCount() const { return Count(); }
  TGClass_ReportCol* Column(int Index) const;
  TGClass_ReportCol* AddColumn();

  // One "$DEPTH$" column of width 200 in an empty collection; sort identifiers by position.
  // A borrowed-line index outside the collection is read as unused.
  void CheckAfterInit();
  // The widths of the first ColumnCount columns (all for 0 or more than the count, none when
  // negative), columns flagged empty left out.
  qint32 GetSumColWidth(qint32 ColumnCount) const;
  qint32 GetSumColWidthDynamic(qint32 ColumnCount) const;
  void GetColTextMacros(QStringList& List) const;
  void GetUsedDatTypes(QStringList& List) const;
  void AddQueryFieldNames(QStringList& List) const;
  bool RemoveDuplicateEntrysOnAllCols() const;
  void DisableDuplicateEntrysOnAllCols();
  void PrepareFootersCalculation();
  void ReleaseFootersCalculation();
  void LoadSgnSymTabs(const QString& ChangeQUARDEF);
  void ResetTitleTranslation();

  // Whether NewValue may become the column's LineFromOtherColumn: hint 10488 for itself,
  // 1339 outside the collection, 10489 for a cycle (image index 420 each time). The stored
  // value is the same afterwards.
  bool CanUseLineFromOtherColumn(TGClass_ReportCol* ReportCol, qint32 NewValue, qint32& ImageIndex,
                                 QString& HintMessage);
  bool CanUseLineFromOtherColumn(TGClass_ReportCol* ReportCol, qint32 NewValue);
  // Some column borrows lines and no column is part of a cycle.
  bool DoReportLineFromOtherColumn() const;
  // The column borrows no lines, or its chain of borrowed lines ends without a cycle. A
  // chain that leaves the collection counts as broken (false).
  bool HasNoCircularLineReference(const TGClass_ReportCol* ReportCol) const;

 protected:
  TGClass_ReportCols() = default;
};

class TGClass_ReportColsAutoDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportColsAutoDef, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, AutoDefHeaderType, TReportColsAutoDefHeaderType, rpcadh_Short),
                    (String, 2, StringFormat),
                    (String, 3, NumericFormat),
                    (String, 4, DateFormat),
                    (Bool, 5, RemoveTableNames),
                    (String, 6, DateTimeFormat))
 public:
  void InitHelp() override;
  QString GetUserClassName() override { return ResStr(1367); }
  qint32 GetImageIndex() override { return 45; }

 protected:
  TGClass_ReportColsAutoDef() = default;
};

class TGClass_ReportColsDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportColsDef, TG_Quarlo)
  QUARLO_PROPERTIES((Int32, 1, ReportWidthFixed, 1000),
                    (Bool, 2, UseReportWidthFixed),
                    (Enum, 3, ReportHorizontalAlign, TReportHorizontalAlign, rha_Left),
                    (Enum, 4, ReportVerticalAlign, TReportVerticalAlign, rva_Top),
                    (Enum, 5, ColumDefinitionType, TReportColumDefinitionType, rcdft_Manually),
                    (Child, 6, ReportColsAutoDef, TGClass_ReportColsAutoDef))
 public:
  void InitHelp() override;
  QString GetUserClassName() override { return ResStr(3224); }
  qint32 GetImageIndex() override { return 71; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_ReportColsDef() = default;
};
