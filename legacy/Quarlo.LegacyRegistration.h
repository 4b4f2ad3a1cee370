#pragma once
// The fifteen registration groups of the legacy stream classes, each registering its
// classes under their class numbers in a fixed order, and the routine that runs them in
// their order at start-up. A group run a second time raises 3209 (the number is taken).

// The number of classes the fifteen groups register.
inline constexpr int LegacyStreamClassCount = 206;

void RegisterCollectionStreamClass();       // 1
void RegisterValidatorStreamClasses();      // 2
void RegisterObjectTypeStreamClasses();     // 3
void RegisterFilterStreamClasses();         // 4
void RegisterMaskStreamClasses();           // 5
void RegisterLocationStreamClasses();       // 6
void RegisterObjectQueryStreamClasses();    // 7
void RegisterDictionaryStreamClasses();     // 8
void RegisterInventoryStreamClasses();      // 9
void RegisterCompListStreamClasses();       // 10
void RegisterSelectionStreamClasses();      // 11
void RegisterDocumentTreeStreamClasses();   // 12
void RegisterSymbolStreamClasses();         // 13
void RegisterGraphicStreamClasses();        // 14
void RegisterLayerQueryStreamClasses();     // 15

// Runs the fifteen groups in their order.
void RegisterLegacyStreamGroups();
