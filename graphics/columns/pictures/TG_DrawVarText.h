#pragma once
// The variable text: a text element whose text is a template, expanded against the data of
// the object its frame shows (general data, calculated variables such as page numbers,
// measurement-data texts, the first record of a frame query), then drawn by the text
// element. A variable text with no data behind it shows its template or "?" on the screen
// only. A backslash of the template breaks the line; one from a database value stays.
//
// The start page number of a page macro lives in the template: "$%PRNBLATT@3$" counts from
// 3.

#include <optional>

#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/pages/TG_QLLinks.h"

class TGClass_QuarloObject;

class TGClass_DrawVarText : public TGClass_DrawText {
  QUARLO_CLASS(TGClass_DrawVarText, TGClass_DrawText)
  QUARLO_PROPERTIES((Child, 3, GraphicObjectLink, TGClass_GraphicObjectLink),
                    (Child, 4, ConditionLinks, TGClass_QLConditionLinks))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  // Basic and TextO; under TextO the data link first, and with portal output the portal links
  // and the render options.
  void TreeViewUI_CreateChildNodes() override;
  QString TabList_GetInfoHint(qint32 PropID) override;
  // The text parameters: the fields of the object's tables, its variables and the fields of
  // the data-source query; anything else: the portal link parameters.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  // The choices of the data link (the object manager query, the frame queries) and of a
  // link's quick setting (the destination layout's quick-view configurations).
  void TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) override;
  TG_Quarlo* GetGraphicObjectLink() override { return GraphicObjectLink(); }
  TG_Quarlo* GetConditionLinks() override { return ConditionLinks(); }
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  QString GetObjName() override;
  void SetParams() override {}
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;
  bool QView_SelectorParamChange(const QString& SelectorName, const QString& SelectorParam) override;
  void PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* LinkMapItems) override;
  void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, TStringList& List) override;
  void GetOutPutText(bool ForDrawToDevice) override;
  TColorRef GetConditionFontColor() override;

  void FinalFormatOutPutText();
  // A blank text (plain text of RTF) gives "?" on the screen only; true then.
  bool BlankTest(const QString& AText);
  void GetSetPrnActPage(qint32& APrnActPage, bool GetIt);
  QString Template() const;
  void SetTemplate(const QString& AText);

  TQuarloPtr<TGClass_QLLinkParams> QLLinkParams;
  qint32 ConditionFontColor = 0;
  // How often the template was expanded (for tests); an expansion kept and used again does
  // not count.
  qint32 ExpansionCount = 0;

  // What an expansion rests on: the object (with its type, which gives its language), a
  // stamp of its data, the template after the quick-view selectors with the text options and
  // the data link's query, and the macro context (the translation chosen, the unit system,
  // the object's type and identifiers in its frame, the font colour; the page numbers reach
  // only macros of their own, which are never kept). The expansion made is kept and used
  // again while this stays equal.
  struct TExpansionKey {
    const TGClass_QuarloObject* Object = nullptr;
    size_t DataStamp = 0;
    QString Text;
    QString QueryName;
    quint32 TextOptions = 0;
    qint32 Translation = 0;
    QString UnitSystem;
    qint32 ObjectType = 0;
    QString Invid, MesInvid;
    qint32 FontColor = 0;
    bool operator==(const TExpansionKey&) const = default;
  };
  // Forgets the kept expansion: the next one runs whatever the key.
  void InvalidateExpansion();

 protected:
  TGClass_DrawVarText() = default;

 private:
  bool NeedsExpansionOnDraw();
  void Expand();
  void CalculateLink();
  // Whether an expansion of AText (the template after the selectors) may be kept at all: not
  // with a macro of its own ("%": calculated, page and time variables), not with data of a
  // measurement engine or frame query, not with the portal's condition links.
  bool ExpansionKeepable(const QString& AText);

  std::optional<TExpansionKey> FKeptKey;
  QString FKeptText;
  bool FKeptScreenOnly = false;
  qint32 FKeptFontColor = 0;
};

// A stamp of the object's data: the record count of each of its tables and the values of
// the general data's records, with AAllTables the values of every table's records.
size_t VarTextObjectDataStamp(const TGClass_QuarloObject& AObject, bool AAllTables);

// The start page field of a page macro in ATemplate: reads (GetIt) or writes APrnActPage; the
// changed template. The keyword is found without regard to case in the template itself.
QString VarTextPrnActPage(const QString& ATemplate, qint32& APrnActPage, bool GetIt);
