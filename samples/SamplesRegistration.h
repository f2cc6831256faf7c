#pragma once
// Enters the sample screens, so that they can be made by class name (the screenshot tool shows
// them that way; no flow of the app reaches them).
void registerSamplesClasses();
