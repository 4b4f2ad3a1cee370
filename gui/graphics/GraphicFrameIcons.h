#pragma once
// The object frames of a graphic document draw their kind icons from the program's shared
// image list (the property pictures of ui/QuarloImages). InstallFrameIcons hands that list
// to the document's icon source; the program calls it once at start-up, after
// CreateGlobalImages.

void InstallFrameIcons();
