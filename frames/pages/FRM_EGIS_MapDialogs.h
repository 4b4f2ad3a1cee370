#pragma once
// The two dialogs the map frames open: the style editor of a map layer and the chooser of a
// coordinate system. Each is reached through a narrow interface, so that a host (or a test)
// can put its own in place; the installed ones are the program's own dialogs.
#include <QString>

class QWidget;
class TGClass_EGIS_LayerElementar;
class TGClass_EGIS_Map;

// Edits the look of Layer's kit layer (its parameter list) in a modal dialog. True on OK.
class IEGISLayerStyleDialog {
 public:
  virtual ~IEGISLayerStyleDialog() = default;
  virtual bool Execute(TGClass_EGIS_LayerElementar& Layer, TGClass_EGIS_Map& Map, QWidget* Owner) = 0;
};

// Lets the user choose a coordinate system, starting at Current (0: none). True on OK with
// the chosen EPSG code in Chosen; Chosen is left alone on cancel.
class IEGISCoordinateSystemDialog {
 public:
  virtual ~IEGISCoordinateSystemDialog() = default;
  virtual bool Execute(qint32 Current, qint32& Chosen, QWidget* Owner) = 0;
};

// The installed dialogs (not owned); nullptr brings back the program's own.
void SetEGISLayerStyleDialog(IEGISLayerStyleDialog* Dialog);
IEGISLayerStyleDialog& EGISLayerStyleDialog();
void SetEGISCoordinateSystemDialog(IEGISCoordinateSystemDialog* Dialog);
IEGISCoordinateSystemDialog& EGISCoordinateSystemDialog();

// The text of a list entry of the coordinate-system chooser: the name, " [", the code, "]".
QString CoordinateSystemEntryText(qint32 EPSG, const QString& Name);
