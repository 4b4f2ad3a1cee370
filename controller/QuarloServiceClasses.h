#pragma once
// Start-up registration of the service configuration's classes.

// Registers the rows of QuarloServiceClassIDs.inc and attaches the classes that are built
// (the message stack of the object model's table among them). Needs the object model's
// tables first: use RegisterControllerClasses. Safe to run again.
void RegisterQuarloServiceClassIDs();

// Attaches the classes of the core configuration, the symbol standards, the document
// settings, the system configuration and the update list (their identifiers are in the
// object model's tables).
void RegisterCoreConfigurationClasses();

// The controller's one start-up routine for classes: the object model's
// (RegisterObjectModelClasses), then the service configuration's.
void RegisterControllerClasses();
