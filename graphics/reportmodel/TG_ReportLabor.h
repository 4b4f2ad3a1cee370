/*
 * Models what a lab report prints for a group of samples as a tree of property objects. An ordered
 * collection holds the lines, and each line has a type tag plus a child object for each kind of
 * content that needs settings. The tag decides which child the report run reads, so the other
 * children do not affect the row. Text rows and dynamic captions share one text class, which
 * supplies both the wording and the style of a cell. The classes hold settings and tree captions,
 * while the run that walks the lines writes the cells.
 */
#pragma once
// The row definitions of a lab report (one row per measurement parameter, a spanning text
// row, a page break, all parameters of a measurement program, or a row of dynamic captions)
// and the column header settings of a report.

#include <QString>

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.Declare.h"

// The tag pairs with a child of TGClass_ReportLaborLine: parameter with LineParam, text with
// LineText, program with LineMesProg, captions with DynamicCaptions. A page break reads no child.
enum TGReportLaborLine : quint8 {
  rplb_MesParam = 0,
  rplb_Text = 1,
  rplb_NewPage = 2,
  rplb_MesProg = 3,
  rplb_DynamicCaptions = 4,
};

// ParameterName is the full name of a table field, data type and field joined by a colon. For
// "A:B" the data type is "A", and the run looks up the column by the whole "A:B".
class TGClass_ReportLaborLineParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLaborLineParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ParameterName))
 public:
  QString GetUserClassName() override { return ResStr(6157); }
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The part of ParameterName before its first ":"; empty without one.
  QString GetDatType() const;
  // The element's name of the parameter when an owner is a graphic element, else the name.
  QString GetUIMesParamName() const;

 protected:
  // The constructor is protected, so outside code gets instances through factories such as
  // AddItemOf.
  TGClass_ReportLaborLineParam() = default;
};

class TGClass_ReportLaborLineText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLaborLineText, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, TextParams, TGClass_TextParams),
                        (Child, 2, Font, TGClass_Font),
                        (Child, 3, BackGround, TGClass_SignOutLine))
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  void InitHelp() override;
  // The text with backslashes, carriage returns and tabs as blanks, cut to 30 characters
  // and "...".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 34; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_ReportLaborLineText() = default;
};

// One such line can yield many rows, one per parameter name the program lists. SignifikantAnzahl
// takes effect only with UseSignifikant on; otherwise the run passes 0 digits and prints the
// stored text.
class TGClass_ReportLaborLineMesProg : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLaborLineMesProg, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DatType),
                    (String, 2, MesProgName),
                    (Bool, 3, UseSignifikant),
                    (Byte, 4, SignifikantAnzahl, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 205; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_ReportLaborLineMesProg() = default;
};

// Captions match report columns by position: item 0 belongs to the first column. An empty or
// absent caption lets the caption to its left span that column too.
class TGClass_ReportLaborDynamicCaptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLaborDynamicCaptions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ReportLaborLineText))
 public:
  QString GetUserClassName() override { return ResStr(4067); }
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ReportLaborDynamicCaptions() = default;
};

// RemoveHeaders matters for text, page break and caption lines: their row is dropped when no
// parameter row directly follows it. Parameter and program lines ignore it.
class TGClass_ReportLaborLine : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLaborLine, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LineName),
                    (Enum, 2, LineType, TGReportLaborLine, rplb_MesParam),
                    (Child, 3, LineParam, TGClass_ReportLaborLineParam),
                    (Child, 4, LineText, TGClass_ReportLaborLineText),
                    (Child, 5, LineMesProg, TGClass_ReportLaborLineMesProg),
                    (Bool, 6, RemoveHeaders),
                    (Child, 7, DynamicCaptions, TGClass_ReportLaborDynamicCaptions),
                    (Bool, 8, RepeatDynamicCaptions))
 public:
  void InitHelp() override;
  // Sort identifier, ": ", the name; else what the line's type shows.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 206; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_ReportLaborLine() = default;
};

class TGClass_ReportLaborLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLaborLines, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ReportLaborLine))
 public:
  // The order of this list is the print order, and the prepared parameter values are matched to
  // rows by it.
  QList<TGClass_ReportLaborLine*> Lines() const { return ItemsOf<TGClass_ReportLaborLine>(this).ToList(); }
  TGClass_ReportLaborLine* AddLine() { return AddItemOf<TGClass_ReportLaborLine>(this); }
  QString GetUserClassName() override { return ResStr(3684); }
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void LoadSgnSymTabs(const QString& AKey);

 protected:
  TGClass_ReportLaborLines() = default;
};

class TGClass_GReportHeader : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GReportHeader, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawHeader, true),
                    (Bool, 2, RepeatHeader, true),
                    (Child, 3, Font, TGClass_Font),
                    (Child, 4, Design, TGClass_SignOutLine),
                    (Child, 5, Lines, TGClass_Line),
                    (Bool, 6, HeaderWithoutData))
 public:
  QString GetUserClassName() override { return ResStr(3590); }
  qint32 GetImageIndex() override { return 188; }
  quint16 GetClassChangeMsg() override { return 202; }
  void TreeViewUI_CreateChildNodes() override;
  void LoadSgnSymTabs(const QString& AKey);

 protected:
  TGClass_GReportHeader() = default;
};
