#pragma once
// The owner of a graphic document's cross-section tool windows. It starts the document's
// master cross-section (made when the document has none) and shows the objects tool, or the
// line tool once the section holds objects, with the section as the tool's CurrentSection.
// The tools' change to a sibling (the document's message 36 with the tool number: 1
// objects, 2 line) and the section frame's change codes 230 (started: the objects or the
// line tool) and 231 (closed: the tools hide) come to the host.
#include <QObject>
#include <QPointer>
#include <memory>

#include "graphics/sections/TG_Section.h"

class QWidget;
class TGClass_Graphic;
class TTool_CrossSection_Line;
class TTool_CrossSection_Objects;

class TCrossSectionToolHost : public QObject {
  Q_OBJECT
 public:
  // Tool numbers of the document's message 36.
  static constexpr qint32 ToolObjects = 1;
  static constexpr qint32 ToolLine = 2;

  explicit TCrossSectionToolHost(TGClass_Graphic* AGraphic, QWidget* AToolOwner = nullptr);
  ~TCrossSectionToolHost() override;

  // The master cross-section started (a second start changes nothing), then the tool it
  // needs shown; the section.
  TGClass_Section* StartCrossSection();
  // Stops the section's work (asking through AFinishDialog when the section must); the tools
  // hide once it stopped. Whether it stopped.
  bool StopCrossSection(const TSectionFinishCallback& AFinishDialog);
  // Shows that tool (1 objects, 2 line) with the master cross-section and hides the other;
  // any other number shows nothing.
  void ShowTool(qint32 ATool);
  void HideTools();
  // The tool shown (0: none).
  qint32 ShownTool() const;

  TTool_CrossSection_Objects* ObjectsTool() const { return FObjects.get(); }
  TTool_CrossSection_Line* LineTool() const { return FLine.get(); }

 protected:
  bool event(QEvent* AEvent) override;

 private:
  // The tool a started section needs: the objects until it holds one, then the line.
  qint32 NeededTool(TGClass_Section* ASection) const;
  QPointer<QWidget> FToolOwner;
  TGClass_Graphic* FGraphic;
  std::unique_ptr<TTool_CrossSection_Objects> FObjects;
  std::unique_ptr<TTool_CrossSection_Line> FLine;
};
