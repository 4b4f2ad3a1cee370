#pragma once
// Start-up registration of the service configuration's classes.

// Registers the rows of QuarloServiceClassIDs.inc and attaches the classes that are built
// (the message stack of the object model's table among them). Needs the object model's
// tables first: use RegisterControllerClasses. Safe to run again.
void RegisterQuarloServiceClassIDs();

// The controller's one start-up routine for classes: the object model's
// (RegisterObjectModelClasses), then the service configuration's.
void RegisterControllerClasses();
